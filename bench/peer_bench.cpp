// The same pixel work done by QPainter on a QImage, the peer figure beside
// ours, and memset of the frame as the floor.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstring>
#include <functional>
#include <memory>

#include "emulation/frame_buffer.h"

namespace velk::bench {
namespace {

// A 100 × 100 green picture whose alpha rises from left to right: 255 * x / 99 gives 0 at x = 0,
// 128 at x = 50 and 255 at x = 99.
QImage FadePicture() {
  QImage picture(100, 100, QImage::Format_ARGB32);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) picture.setPixel(x, y, qRgba(0x40, 0xC0, 0x20, 255 * x / 99));
  return picture;
}

// A 300 × 40 red strip whose alpha climbs 60 per row from both edges and is clamped at 255: rows 0
// to 4 get 0, 60, 120, 180 and 240, and rows 5 to 34 are opaque.
QImage NeedlePicture() {
  QImage picture(300, 40, QImage::Format_ARGB32);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 300; ++x) picture.setPixel(x, y, qRgba(0xFF, 0x30, 0x30, std::min(std::min(y, 39 - y) * 60, 255)));
  return picture;
}

// The target is filled black once, so each iteration paints over the last one's result. A new
// QPainter in every iteration puts its begin and end inside the timing. Items are iterations ×
// pixels, so the reported rate is pixels per second.
void Paint(benchmark::State& state, QImage::Format format, long pixels, const std::function<void(QPainter&)>& work) {
  QImage target(1024, 600, format);
  target.fill(Qt::black);
  for (auto _ : state) {
    QPainter painter(&target);
    work(painter);
  }
  state.SetItemsProcessed(state.iterations() * pixels);
  benchmark::DoNotOptimize(target.constBits());
}

// Registers two benchmarks for each piece of work, Peer/<name>/RGB32 and Peer/<name>/RGB888. The
// format, pixel count and work are captured by value.
void RegisterPeer(const char* name, long pixels, std::function<void(QPainter&)> work) {
  for (const auto& [format, label] : {std::pair{QImage::Format_RGB32, "RGB32"}, std::pair{QImage::Format_RGB888, "RGB888"}})
    benchmark::RegisterBenchmark((std::string("Peer/") + name + "/" + label).c_str(),
                                 [format = format, pixels, work](benchmark::State& state) { Paint(state, format, pixels, work); });
}

// This initialiser runs during static initialisation, so every peer benchmark is registered before
// the benchmark runner starts.
const bool kRegistered = [] {
  RegisterPeer("OpaqueFill", 1024 * 600, [](QPainter& p) { p.fillRect(0, 0, 1024, 600, QColor(0xFF, 0x30, 0x30)); });
  RegisterPeer("AlphaFill", 1024 * 600, [](QPainter& p) { p.fillRect(0, 0, 1024, 600, QColor(0xFF, 0x80, 0x40, 0x80)); });
  RegisterPeer("ShadedRectangle", 1024 * 600, [](QPainter& p) {
    QLinearGradient shade(0, 0, 0, 600);
    shade.setColorAt(0, QColor(0xFF, 0x8A, 0x1E));
    shade.setColorAt(1, QColor(0x3A, 0xA0, 0xFF));
    p.fillRect(0, 0, 1024, 600, shade);
  });
  RegisterPeer("ImageWithAlpha", 100 * 100, [picture = FadePicture()](QPainter& p) { p.drawImage(300, 200, picture); });
  // Each iteration copies and tints the mask again, so the tint is timed too. SourceIn keeps the
  // copy's alpha and takes the fill's colour.
  RegisterPeer("RecolouredImage", 100 * 100, [mask = FadePicture()](QPainter& p) {
    QImage tinted = mask;  // the picture's alpha in one colour, then laid over
    QPainter tint(&tinted);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(tinted.rect(), QColor(0xFF, 0xC0, 0x20));
    tint.end();
    p.drawImage(300, 200, tinted);
  });
  // The needle is turned 30 degrees about the frame's centre, with its drawing origin 20 pixels up
  // and left of that point.
  RegisterPeer("RotatedNeedle", 300 * 40, [needle = NeedlePicture()](QPainter& p) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(512, 300);
    p.rotate(30);
    p.drawImage(-20, -20, needle);
  });
  // The arc lies on a 185-pixel radius around (512, 300). Its angles are in sixteenths of a
  // degree: it starts at -60° and sweeps 300°.
  RegisterPeer("RingArc", 29060, [](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0x8A, 0x1E), 30, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(512 - 185, 300 - 185, 370, 370), -60 * 16, 300 * 16);
  });
  RegisterPeer("Text", 30 * 19 * 260, [](QPainter& p) {
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font("DejaVu Sans");
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(Qt::white);
    for (int i = 0; i < 30; ++i) p.drawText(20, i * 19 + 16, "Oil pressure 4.2 bar, OK");
  });
  return true;
}();

// Writes kFrameWidth × kScreenHeight × 4 bytes from the first row onward, which treats the rows as
// one block. ClobberMemory keeps the writes from being dropped, and the 1024 × 600 item count lets
// this rate sit beside the peers'.
void MemsetFrame(benchmark::State& state) {
  auto frame = std::make_unique<FrameBuffer>();
  for (auto _ : state) {
    std::memset(frame->Row(0), 0x30, size_t{kFrameWidth} * kScreenHeight * 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1024 * 600);
}
BENCHMARK(MemsetFrame)->Name("Floor/MemsetFrame");

}  // namespace
}  // namespace velk::bench
