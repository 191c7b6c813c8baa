#pragma once

#include <QImage>
#include <QThread>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "can/can_frame.h"
#include "emulation/cycle_pause.h"
#include "emulation/emulator.h"
#include "emulation/plot_history.h"
#include "model/link.h"

namespace velk {

struct Project;

// The slots the plot window follows, in its columns' order. `generation` is
// the window's number for this choice; the values come back with it, so that
// the window knows the values of an earlier choice that were still queued.
struct PlottedSlots {
  std::array<Link, kMaxPlotted> links{};
  size_t count = 0;
  int generation = 0;
};

// What the plotted slots held after a cycle's logic, and the clock the cycle
// ran with.
struct PlottedValues {
  std::array<float, kMaxPlotted> values{};
  size_t count = 0;
  int generation = 0;
  uint32_t clock_ms = 0;
};

// One finished cycle, for the windows: the frame scaled to the zoom, the LED
// colours and the status texts' figures. What did not change since the last
// cycle that carried it is left out, and the window keeps showing that.
struct RenderedCycle {
  // Null when the frame and the scale are those of the last preview.
  QImage preview;
  // None when the colours are those of the last cycle that carried them.
  std::optional<std::array<uint32_t, kLedCount>> leds;
  int elapsed_ms = 0;
  int page_elements = 0;
  int all_elements = 0;
  // Every cycle: read while the cycle holds the model lock anyway.
  PlottedValues plotted;
};

// The emulation thread: one emulator cycle at least every 50 ms on the
// project, under the model lock, then the frame scaled to the zoom handed to
// the user-interface thread. Widgets are never touched here.
class Render : public QThread {
  Q_OBJECT

 public:
  Render(Project& project, std::mutex& model, QObject* parent = nullptr);
  ~Render() override;

  // What the editor shows; read at the start of every cycle. Each ends the
  // pause, so the change shows in the next cycle.
  void SetView(const EditorView& view);
  void SetZoomDivisor(double zoom);
  // Screen pixels per window unit of the page view: the preview carries it,
  // so that at 100 % one device pixel is one screen pixel.
  void SetDevicePixelRatio(double ratio);
  // The slots whose values every cycle hands over from now on.
  void SetPlotted(const PlottedSlots& plotted);
  PlottedSlots Plotted();
  // Ends the pause after a change of the model made under the lock (call it
  // once the lock is released), so the change is drawn in the next cycle.
  void Wake();
  // Asks the thread to end; it looks at the request at the start of a cycle.
  void Terminate();

 Q_SIGNALS:
  void CycleDone(const velk::RenderedCycle& cycle);
  // A CAN output sent a frame (`bus` 0 for CAN1) at the emulated clock; for
  // the CAN debug trace, which takes it queued.
  void FrameSent(const velk::CanFrame& frame, int bus, quint32 clock_ms);

 protected:
  void run() override;

 private:
  struct Scale {
    double zoom = 0;  // none before the first preview
    double ratio = 1;
    bool operator==(const Scale&) const = default;
  };

  Project& project_;
  std::mutex& model_;
  std::mutex view_mutex_;
  EditorView view_;
  Scale scale_{1.0, 1.0};
  PlottedSlots plotted_;
  CyclePause pause_;
  std::atomic<bool> terminate_{false};
};

}  // namespace velk

Q_DECLARE_METATYPE(velk::RenderedCycle)
Q_DECLARE_METATYPE(velk::CanFrame)
