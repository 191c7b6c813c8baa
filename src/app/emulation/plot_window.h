#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "emulation/plot_envelope.h"
#include "emulation/plot_history.h"
#include "model/link.h"

class QChart;
class QLabel;
class QLineEdit;
class QLineSeries;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QValueAxis;

namespace velk {

class Render;
struct Project;
struct RenderedCycle;

// The chart is brought up to date once per this many emulated milliseconds,
// or once per bucket where a bucket is longer (a line's newest bucket shows
// once it closes, so drawing more often would only scroll): the chart lays out
// and paints every line whenever its time axis moves, which per cycle would
// cost the user-interface thread more than the cycle itself.
inline constexpr uint32_t kPlotFlushMs = 200;

// TfPlot, "Plot": the values of chosen references and @names over emulated
// time, the last 10 to 300 seconds, as lines on a chart. The render thread
// reads the chosen slots in every cycle while it holds the model lock anyway
// and hands their values over with the cycle; the window never takes the lock
// for them. Pause stops recording; "Save CSV" writes what the window shows.
class TfPlot : public QWidget {
  Q_OBJECT

 public:
  TfPlot(Project& project, std::mutex& model, QWidget* parent = nullptr);

  // After every open: the project's names listed afresh, the plotted ones kept
  // where they still name a slot, the plot emptied; `render` (none when the
  // logic was refused) hands the values over from now on.
  void Attach(Render* render);
  // After a Build, which renames and moves @names: the names listed afresh,
  // a plotted name following its slot (its line starting again where the
  // slot changed) or leaving when it names none.
  void FollowNames();
  // The CSV of the samples in the window (PlotCsv); a file that cannot be
  // written is told in a message. False then.
  bool SaveCsv(const QString& path);

  QLineEdit& filter() { return *filter_; }
  QListWidget& names() { return *names_; }
  QSpinBox& window_seconds() { return *seconds_; }
  QPushButton& pause_button() { return *pause_; }
  QLabel& note() { return *note_; }
  QChart& chart() { return *chart_; }
  QStringList Plotted() const;
  const PlotHistory& history() const { return history_; }

 public Q_SLOTS:
  // A cycle of the render thread: its values recorded and, every
  // kPlotFlushMs, put on the chart.
  void ShowCycle(const velk::RenderedCycle& cycle);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // One plotted name: its slot, its line and the points not on it yet.
  struct Trace {
    std::string name;
    Link link;
    QLineSeries* series = nullptr;
    PlotEnvelope envelope{1};
    QList<QPointF> pending;
  };

  void ListNames(const std::vector<std::string>& names);
  void FilterNames(const QString& text);
  void NameChecked(QListWidgetItem* item);
  bool AddTrace(const std::string& name);
  // The first of the sixteen colours no line has: a line that left frees its colour.
  QColor FreeColour() const;
  void RemoveTrace(size_t index);
  void SendPlotted();
  void ChooseWindow(int seconds);
  void ChooseCsvFile();
  void Record(const RenderedCycle& cycle);
  // The pending points onto the lines, what fell out of the window off them,
  // then the axes moved: every line laid out once.
  void Flush(uint32_t clock_ms);
  // The lines drawn again from the history: after a change of the window, or
  // when the window is shown after recording hidden.
  void Rebuild();
  void MoveAxes(uint32_t clock_ms);
  void FitValueAxis();
  uint32_t WindowMs() const;

  Project& project_;
  std::mutex& model_;
  QPointer<Render> render_;
  int generation_ = 0;
  std::vector<Trace> traces_;
  PlotHistory history_;
  bool flushed_ = false;  // since the lines were last emptied
  uint32_t last_flush_ms_ = 0;
  bool stale_ = false;  // recorded while hidden: the lines miss samples

  QLineEdit* filter_;
  QListWidget* names_;
  QLabel* note_;
  QSpinBox* seconds_;
  QPushButton* pause_;
  QPushButton* save_;
  QChart* chart_;
  QValueAxis* time_axis_;
  QValueAxis* value_axis_;
};

}  // namespace velk
