#include "emulation/render.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include "emulation/frame_buffer.h"
#include "emulation/logic_cycle.h"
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

}  // namespace

Render::Render(Project& project, std::mutex& model, QObject* parent) : QThread(parent), project_(project), model_(model) {
  qRegisterMetaType<RenderedCycle>();
}

Render::~Render() {
  Terminate();
  wait();
}

void Render::SetView(const EditorView& view) {
  std::lock_guard lock(view_mutex_);
  view_ = view;
}

void Render::SetZoomDivisor(double zoom) {
  std::lock_guard lock(view_mutex_);
  zoom_ = zoom;
}

void Render::Terminate() { terminate_ = true; }

void Render::run() {
  auto frame = std::make_unique<FrameBuffer>();
  while (!terminate_) {
    const std::tm local = LocalNow();
    const auto start = std::chrono::steady_clock::now();
    EditorView view;
    double zoom = 1.0;
    {
      std::lock_guard lock(view_mutex_);
      view = view_;
      zoom = zoom_;
    }
    RenderedCycle cycle;
    {
      std::lock_guard lock(model_);
      cycle.leds = RunEmulatorCycle(*frame, project_, view, local, {});
      cycle.page_elements = ElementCount(project_, view.page);
      for (int page = 1; page <= static_cast<int>(kPageCount); ++page) cycle.all_elements += ElementCount(project_, page);
    }
    // The words are 0xFFRRGGBB, as Format_RGB32 reads them.
    const QImage picture(reinterpret_cast<const uchar*>(frame->Data()), kFrameWidth, kScreenHeight,
                         kFrameWidth * 4, QImage::Format_RGB32);
    const PreviewSize size = PreviewSizeFor(zoom);
    cycle.preview = size.width == kFrameWidth && size.height == kScreenHeight
                        ? picture.copy()
                        : picture.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    cycle.elapsed_ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    Q_EMIT CycleDone(cycle);
    const CycleTiming timing = NextCycleTiming(static_cast<uint32_t>(cycle.elapsed_ms));
    if (timing.sleep_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timing.sleep_ms));
    std::lock_guard lock(model_);
    SetClock(project_, project_.clock_ms + timing.advance_ms);
  }
}

}  // namespace velk
