#include "emulation/render.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "emulation/frame_buffer.h"
#include "emulation/logic_cycle.h"
#include "emulation/watched_values.h"
#include "model/project.h"

namespace velk {
namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

int ElementCount(const Project& project, int page) {
  return page >= 1 && page <= static_cast<int>(kPageCount) ? static_cast<int>(project.Page(page).count()) : 0;
}

// Comparing the words costs a fraction of scaling them and of the window's
// repaint, which a still page then does without.
bool SameFrame(const FrameBuffer& a, const FrameBuffer& b) {
  return std::memcmp(a.Data(), b.Data(), sizeof(uint32_t) * kFrameWidth * kScreenHeight) == 0;
}

QImage Preview(const FrameBuffer& frame, double zoom, double ratio) {
  // The words are 0xFFRRGGBB, as Format_RGB32 reads them.
  const QImage picture(reinterpret_cast<const uchar*>(frame.Data()), kFrameWidth, kScreenHeight, kFrameWidth * 4,
                       QImage::Format_RGB32);
  const PreviewSize size = PreviewSizeFor(zoom);
  QImage preview = size.width == kFrameWidth && size.height == kScreenHeight
                       ? picture.copy()
                       : picture.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  preview.setDevicePixelRatio(ratio);  // here, while the picture has no other owner to copy it for
  return preview;
}

// A few loads of a fixed array, within the cycle's hold of the lock: the plot
// never takes the lock for its values.
void ReadPlotted(const Project& project, const PlottedSlots& slots, PlottedValues& values) {
  values.generation = slots.generation;
  values.count = slots.count;
  for (size_t i = 0; i < slots.count; ++i) values.values[i] = WatchedValue(project, slots.links[i]);
}

}  // namespace

Render::Render(Project& project, std::mutex& model, QObject* parent) : QThread(parent), project_(project), model_(model) {
  qRegisterMetaType<RenderedCycle>();
  qRegisterMetaType<CanFrame>();
}

Render::~Render() {
  Terminate();
  wait();
}

void Render::SetView(const EditorView& view) {
  {
    std::lock_guard lock(view_mutex_);
    view_ = view;
  }
  Wake();
}

void Render::SetZoomDivisor(double zoom) {
  {
    std::lock_guard lock(view_mutex_);
    scale_.zoom = zoom;
  }
  Wake();
}

void Render::SetDevicePixelRatio(double ratio) {
  {
    std::lock_guard lock(view_mutex_);
    scale_.ratio = ratio;
  }
  Wake();
}

void Render::SetPlotted(const PlottedSlots& plotted) {
  std::lock_guard lock(view_mutex_);
  plotted_ = plotted;
}

PlottedSlots Render::Plotted() {
  std::lock_guard lock(view_mutex_);
  return plotted_;
}

void Render::Wake() { pause_.Wake(); }

void Render::Terminate() {
  terminate_ = true;
  Wake();
}

void Render::run() {
  auto frame = std::make_unique<FrameBuffer>();
  auto shown = std::make_unique<FrameBuffer>();  // the frame of the last preview
  Scale shown_scale{0, 0};
  std::optional<std::array<uint32_t, kLedCount>> shown_leds;
  while (!terminate_) {
    const std::tm local = LocalNow();
    const auto start = std::chrono::steady_clock::now();
    EditorView view;
    Scale scale;
    PlottedSlots plotted;
    {
      std::lock_guard lock(view_mutex_);
      view = view_;
      scale = scale_;
      plotted = plotted_;
    }
    RenderedCycle cycle;
    std::array<uint32_t, kLedCount> leds{};
    {
      std::lock_guard lock(model_);
      cycle.plotted.clock_ms = project_.clock_ms;  // the clock the cycle runs with
      const CanTransmitter transmit = [this](const CanFrame& sent, int bus) {
        Q_EMIT FrameSent(sent, bus, project_.clock_ms);
      };
      leds = RunEmulatorCycle(*frame, project_, view, local, transmit);
      cycle.page_elements = ElementCount(project_, view.page);
      for (int page = 1; page <= static_cast<int>(kPageCount); ++page) cycle.all_elements += ElementCount(project_, page);
      ReadPlotted(project_, plotted, cycle.plotted);
    }
    if (scale != shown_scale || !SameFrame(*frame, *shown)) {
      cycle.preview = Preview(*frame, scale.zoom, scale.ratio);
      std::swap(frame, shown);  // every cycle draws its frame afresh, so the other buffer will do
      shown_scale = scale;
    }
    if (leds != shown_leds) cycle.leds = shown_leds = leds;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    cycle.elapsed_ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    Q_EMIT CycleDone(cycle);
    const CycleTiming timing = NextCycleTiming(static_cast<uint32_t>(cycle.elapsed_ms));
    const PauseResult pause = pause_.Pause(timing.sleep_ms);
    std::lock_guard lock(model_);
    SetClock(project_, project_.clock_ms + AdvanceAfterPause(timing, pause));
  }
}

}  // namespace velk
