#pragma once

#include <QImage>
#include <QThread>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "emulation/emulator.h"

namespace velk {

struct Project;

// One finished cycle, for the windows: the frame scaled to the zoom, the LED
// colours and the status texts' figures.
struct RenderedCycle {
  QImage preview;
  std::array<uint32_t, kLedCount> leds{};
  int elapsed_ms = 0;
  int page_elements = 0;
  int all_elements = 0;
};

// The emulation thread: one emulator cycle at least every 50 ms on the
// project, under the model lock, then the frame scaled to the zoom handed to
// the user-interface thread. Widgets are never touched here.
class Render : public QThread {
  Q_OBJECT

 public:
  Render(Project& project, std::mutex& model, QObject* parent = nullptr);
  ~Render() override;

  // What the editor shows; read at the start of every cycle.
  void SetView(const EditorView& view);
  void SetZoomDivisor(double zoom);
  // Asks the thread to end; it looks at the request at the start of a cycle.
  void Terminate();

 Q_SIGNALS:
  void CycleDone(const velk::RenderedCycle& cycle);

 protected:
  void run() override;

 private:
  Project& project_;
  std::mutex& model_;
  std::mutex view_mutex_;
  EditorView view_;
  double zoom_ = 1.0;
  std::atomic<bool> terminate_{false};
};

}  // namespace velk

Q_DECLARE_METATYPE(velk::RenderedCycle)
