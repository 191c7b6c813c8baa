/*
 * Plots chosen values against emulated time. Names ticked in the filtered list become traces, each
 * with a line series, an envelope and points waiting to be drawn. Attach connects the render's
 * CycleDone. Each accepted cycle is appended to history_ and fed through every trace's envelope,
 * and the closed points reach the series in batches at Flush. Rebuild lays every line out again
 * from history_ when the window length, the slots or the run change. SendPlotted tells the render
 * which links to sample under a new generation number, which ShowCycle uses to drop cycles of an
 * older choice.
 */
#include "emulation/plot_window.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "emulation/plot_axis.h"
#include "emulation/render.h"
#include "emulation/watched_values.h"
#include "model/project.h"
#include "script/write_file.h"

namespace velk {
namespace {

constexpr int kShortestWindowSeconds = 10;

// Example: 2500 ms gives 2.5 s, the unit of the time axis.
double Seconds(uint32_t clock_ms) { return clock_ms / 1000.0; }

// The name as the project spells it: its bytes, which a QString need not keep.
std::string NameOf(const QListWidgetItem& item) { return item.data(Qt::UserRole).toByteArray().toStdString(); }

// Sixteen lines that stay apart: the hues a fifth of the circle on from each
// other, light and dark in turn.
QColor TraceColour(size_t index) {
  // index * 5 % kMaxPlotted picks a slot, and slot * 360 / kMaxPlotted its hue in degrees;
  // multiplying before dividing keeps the integer division from losing the fraction.
  const int hue = static_cast<int>(index * 5 % kMaxPlotted * 360 / kMaxPlotted);
  // Even indices get value 200 and odd ones 140, the light and dark turns.
  return QColor::fromHsv(hue, 230, index % 2 == 0 ? 200 : 140);
}

// Read back as a PlotAxisRange so FitValueAxis can compare the shown range with the wanted one.
PlotAxisRange AxisRangeOf(const QValueAxis& axis) {
  return {axis.min(), axis.max(), axis.tickInterval()};
}

}  // namespace

// The axes are parented to the chart, and the QChartView made below takes ownership of the chart.
TfPlot::TfPlot(Project& project, std::mutex& model, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      project_(project),
      model_(model),
      filter_(new QLineEdit(this)),
      names_(new QListWidget(this)),
      note_(new QLabel(this)),
      seconds_(new QSpinBox(this)),
      pause_(new QPushButton("Pause", this)),
      save_(new QPushButton("Save CSV", this)),
      chart_(new QChart),
      time_axis_(new QValueAxis(chart_)),
      value_axis_(new QValueAxis(chart_)) {
  setObjectName("TfPlot");
  setWindowTitle("Plot");
  resize(980, 560);

  filter_->setPlaceholderText("Filter");
  filter_->setAccessibleName("Filter names");
  filter_->setClearButtonEnabled(true);
  connect(filter_, &QLineEdit::textChanged, this, &TfPlot::FilterNames);
  names_->setAccessibleName("Names");
  names_->setFixedWidth(220);
  // itemChanged also fires when code sets a check state, so ListNames and the undo in NameChecked
  // block the list's signals.
  connect(names_, &QListWidget::itemChanged, this, &TfPlot::NameChecked);
  note_->setWordWrap(true);
  note_->setFixedWidth(220);
  auto* picker = new QVBoxLayout;
  picker->addWidget(filter_);
  picker->addWidget(names_, 1);
  picker->addWidget(note_);

  time_axis_->setTitleText("emulated time, s");
  // Labels at whole steps that scroll with time, rather than new fractions at every move.
  time_axis_->setTickType(QValueAxis::TicksDynamic);
  time_axis_->setTickAnchor(0);
  time_axis_->setLabelFormat("%g");
  value_axis_->setTickType(QValueAxis::TicksDynamic);
  value_axis_->setTickAnchor(0);
  value_axis_->setLabelFormat("%g");
  chart_->addAxis(time_axis_, Qt::AlignBottom);
  chart_->addAxis(value_axis_, Qt::AlignLeft);
  chart_->legend()->setAlignment(Qt::AlignTop);
  chart_->setMargins(QMargins(4, 4, 4, 4));
  auto* view = new QChartView(chart_, this);
  view->setAccessibleName("Chart");

  // The window runs from kShortestWindowSeconds up to the longest history in whole seconds; each
  // change rebuilds the lines.
  seconds_->setRange(kShortestWindowSeconds, kLongestPlotMs / 1000);
  seconds_->setValue(30);
  seconds_->setSuffix(" s");
  seconds_->setAccessibleName("Window");
  connect(seconds_, &QSpinBox::valueChanged, this, &TfPlot::ChooseWindow);
  // While Pause is checked ShowCycle drops every cycle, so paused time adds no samples to
  // history_.
  pause_->setCheckable(true);
  connect(save_, &QPushButton::clicked, this, &TfPlot::ChooseCsvFile);
  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel("Window", this));
  controls->addWidget(seconds_);
  controls->addStretch();
  controls->addWidget(pause_);
  controls->addWidget(save_);
  auto* plot = new QVBoxLayout;
  plot->addWidget(view, 1);
  plot->addLayout(controls);

  auto* columns = new QHBoxLayout(this);
  columns->addLayout(picker);
  columns->addLayout(plot, 1);
  // Lays the axes out for time 0 before any sample: the time axis spans 0 to the window, the value
  // axis the unit range.
  MoveAxes(0);
}

void TfPlot::Attach(Render* render) {
  // The previous render's connections to this window go first. UniqueConnection keeps a repeated
  // Attach of the same render from connecting ShowCycle twice. Queued delivery runs ShowCycle in
  // this window's thread.
  if (render_ && render_ != render) disconnect(render_, nullptr, this, nullptr);
  render_ = render;
  if (render)
    connect(render, &Render::CycleDone, this, &TfPlot::ShowCycle,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
  // A new render starts a new run: history is dropped, the traces are resolved again and the lines
  // are rebuilt.
  history_.Clear();
  FollowNames();
  Rebuild();
}

void TfPlot::FollowNames() {
  std::vector<std::string> names;
  bool moved = false;
  {
    std::lock_guard lock(model_);
    // Names and links are read under one lock, so the list and the links describe the same project
    // state.
    names = WatchableNames(project_);
    for (Trace& trace : traces_) {
      const Link link = ResolveWatched(project_, trace.name);
      moved = moved || link != trace.link;
      trace.link = link;
    }
  }
  // Counting down keeps the indices still to be checked valid while RemoveTrace erases entries.
  for (size_t i = traces_.size(); i-- > 0;)
    if (traces_[i].link.Empty()) RemoveTrace(i);
  // Samples of a name's old slot would join its new slot's on one line.
  if (moved) {
    history_.Clear();
    Rebuild();
  }
  // ListNames takes each tick from traces_, so the list follows the removals above.
  ListNames(names);
  SendPlotted();
}

QStringList TfPlot::Plotted() const {
  QStringList names;
  for (const Trace& trace : traces_) names << QString::fromStdString(trace.name);
  return names;
}

void TfPlot::ListNames(const std::vector<std::string>& names) {
  const QSignalBlocker quiet(names_);
  names_->clear();
  for (const std::string& name : names) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), names_);
    // The item keeps the name's bytes, which NameOf reads back instead of the display text.
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    const bool plotted = std::any_of(traces_.begin(), traces_.end(), [&](const Trace& t) { return t.name == name; });
    item->setCheckState(plotted ? Qt::Checked : Qt::Unchecked);
  }
  // Applies the current filter to the new rows.
  FilterNames(filter_->text());
}

// An empty filter shows every row, since every string contains the empty string.
void TfPlot::FilterNames(const QString& text) {
  for (int row = 0; row < names_->count(); ++row)
    names_->item(row)->setHidden(!names_->item(row)->text().contains(text, Qt::CaseInsensitive));
}

void TfPlot::NameChecked(QListWidgetItem* item) {
  note_->clear();
  const std::string name = NameOf(*item);
  if (item->checkState() == Qt::Checked) {
    // A check that AddTrace refuses is undone with signals blocked, so NameChecked is not entered
    // again, and the note keeps AddTrace's reason.
    if (AddTrace(name)) return;
    const QSignalBlocker quiet(names_);
    item->setCheckState(Qt::Unchecked);
    return;
  }
  // Unchecked: the trace with that name goes; a name with no trace changes nothing.
  for (size_t i = 0; i < traces_.size(); ++i) {
    if (traces_[i].name != name) continue;
    RemoveTrace(i);
    return;
  }
}

bool TfPlot::AddTrace(const std::string& name) {
  // The limit is checked before resolving, so a full chart reports the limit rather than the name.
  if (traces_.size() == kMaxPlotted) {
    note_->setText(QString("At most %1 values are plotted at once.").arg(kMaxPlotted));
    return false;
  }
  Link link;
  {
    std::lock_guard lock(model_);
    link = ResolveWatched(project_, name);
  }
  // An empty link means the name does not resolve in this project.
  if (link.Empty()) {
    note_->setText(QString::fromStdString(name) + " names no value of this project.");
    return false;
  }
  auto* series = new QLineSeries(chart_);
  series->setName(QString::fromStdString(name));
  // A cosmetic one-pixel pen: painted as plain lines, where any other pen is
  // stroked into an outline first, at a cost that grows with every point.
  QPen pen(FreeColour(), 1);
  pen.setCosmetic(true);
  series->setPen(pen);
  chart_->addSeries(series);
  series->attachAxis(time_axis_);
  series->attachAxis(value_axis_);
  // The trace's position in traces_ is also its column in history_ samples and its slot in the
  // render's values. Its envelope buckets by the current window length.
  traces_.push_back(Trace{name, link, series, PlotEnvelope(PlotBucketMs(WindowMs())), {}});
  SendPlotted();
  return true;
}

// The first colour in TraceColour order that no trace's pen uses, so a removed trace's colour is
// the first to be reused.
QColor TfPlot::FreeColour() const {
  for (size_t index = 0; index < kMaxPlotted; ++index) {
    const QColor colour = TraceColour(index);
    if (std::none_of(traces_.begin(), traces_.end(),
                     [&](const Trace& trace) { return trace.series->pen().color() == colour; }))
      return colour;
  }
  return TraceColour(0);  // sixteen lines have them all, and a seventeenth is refused before
}

// Series, trace and history column go at the same index, which keeps traces_ and the columns of
// history_ aligned. The render then hears of the new slots.
void TfPlot::RemoveTrace(size_t index) {
  chart_->removeSeries(traces_[index].series);
  delete traces_[index].series;
  traces_.erase(traces_.begin() + static_cast<std::ptrdiff_t>(index));
  history_.RemoveColumn(index);
  SendPlotted();
}

void TfPlot::SendPlotted() {
  // Values of the previous choice may still wait in the queue; the new number
  // tells them apart.
  PlottedSlots plotted;
  plotted.generation = ++generation_;
  plotted.count = traces_.size();
  for (size_t i = 0; i < traces_.size(); ++i) plotted.links[i] = traces_[i].link;
  // Without a render the choice stays here, and the next Attach sends it through FollowNames.
  if (render_) render_->SetPlotted(plotted);
}

// Example: 30 s gives 30000 ms.
uint32_t TfPlot::WindowMs() const { return static_cast<uint32_t>(seconds_->value()) * 1000; }

void TfPlot::ChooseWindow(int) { Rebuild(); }

void TfPlot::ShowCycle(const RenderedCycle& cycle) {
  const PlottedValues& plotted = cycle.plotted;
  // Dropped while paused, for a cycle sampled under an older choice, or with nothing plotted.
  if (pause_->isChecked() || plotted.generation != generation_ || traces_.empty()) return;
  Record(cycle);
}

void TfPlot::Record(const RenderedCycle& cycle) {
  const uint32_t clock = cycle.plotted.clock_ms;
  PlotSample sample;
  sample.clock_ms = clock;
  // Only the first traces_.size() values belong to the current choice.
  std::copy_n(cycle.plotted.values.begin(), traces_.size(), sample.values.begin());
  const bool restarted = history_.Append(sample) == PlotAppend::kRestarted;
  // Hidden: the sample stays in history_, but no line work is done until showEvent rebuilds.
  if (!isVisible()) {
    stale_ = true;  // laid out when the window is shown again
    return;
  }
  if (restarted) {
    Rebuild();  // the lines of the earlier run go
    return;
  }
  std::vector<PlotPoint> closed;
  for (size_t i = 0; i < traces_.size(); ++i) {
    closed.clear();
    // The envelope hands back the points of the buckets it closed; they wait in pending until the
    // next Flush.
    traces_[i].envelope.Add({clock, sample.values[i]}, closed);
    for (const PlotPoint& point : closed) traces_[i].pending.append(QPointF(Seconds(point.clock_ms), point.value));
  }
  // The first sample after a rebuild with no history flushes at once. Later ones wait at least the
  // longer of kPlotFlushMs and one bucket.
  if (!flushed_ || clock - last_flush_ms_ >= std::max(kPlotFlushMs, PlotBucketMs(WindowMs()))) Flush(clock);
}

void TfPlot::Flush(uint32_t clock_ms) {
  // Left edge of the window in seconds, 0 until the clock passes the window length. Example: clock
  // 45000 with a 30 s window gives 15 s.
  const double left = Seconds(clock_ms > WindowMs() ? clock_ms - WindowMs() : 0);
  // Each appended or removed point would lay its line out again; when the
  // time axis moves next, as it does whenever time went on, that lays out
  // every line once.
  const bool axis_moves = time_axis_->max() != std::max(Seconds(clock_ms), Seconds(WindowMs()));
  for (Trace& trace : traces_) {
    // A blocker on nullptr blocks nothing, so the series signals its changes only when the axis
    // will not move.
    const QSignalBlocker quiet(axis_moves ? trace.series : nullptr);
    trace.series->append(trace.pending);
    trace.pending.clear();
    // The last point before the window stays, so the line reaches its edge.
    int old = 0;
    while (old + 1 < trace.series->count() && trace.series->at(old + 1).x() <= left) ++old;
    if (old > 0) trace.series->removePoints(0, old);
  }
  MoveAxes(clock_ms);
  flushed_ = true;
  last_flush_ms_ = clock_ms;
}

void TfPlot::Rebuild() {
  stale_ = false;
  flushed_ = false;
  // The envelope starts fresh at the current bucket. Only samples from one bucket before the
  // window onward are fed to it.
  const uint32_t bucket = PlotBucketMs(WindowMs());
  const auto& samples = history_.samples();
  const uint32_t newest = samples.empty() ? 0 : samples.back().clock_ms;
  // A bucket more than the window, so the line reaches the left edge.
  const uint32_t first = newest > WindowMs() + bucket ? newest - WindowMs() - bucket : 0;
  std::vector<PlotPoint> closed;
  for (size_t i = 0; i < traces_.size(); ++i) {
    Trace& trace = traces_[i];
    trace.envelope = PlotEnvelope(bucket);
    trace.pending.clear();
    QList<QPointF> points;
    for (const PlotSample& sample : samples) {
      if (sample.clock_ms < first) continue;
      closed.clear();
      trace.envelope.Add({sample.clock_ms, sample.values[i]}, closed);
      for (const PlotPoint& point : closed) points.append(QPointF(Seconds(point.clock_ms), point.value));
    }
    // One replace per series sets all its points in a single call.
    trace.series->replace(points);
  }
  MoveAxes(newest);
  // With no samples, the next Record flushes at once; otherwise flush timing continues from the
  // newest clock.
  flushed_ = !samples.empty();
  last_flush_ms_ = newest;
}

void TfPlot::MoveAxes(uint32_t clock_ms) {
  // The line enters on the left once the window is full; until then time runs from 0.
  const uint32_t right = std::max(clock_ms, WindowMs());
  time_axis_->setTickInterval(NiceStep(Seconds(WindowMs())));
  time_axis_->setRange(Seconds(right - WindowMs()), Seconds(right));
  FitValueAxis();
}

void TfPlot::FitValueAxis() {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  // Takes the lowest and highest values across every point now in every series.
  for (const Trace& trace : traces_)
    for (const QPointF& point : trace.series->points()) {
      low = std::min(low, point.y());
      high = std::max(high, point.y());
    }
  if (low > high) {
    low = 0;  // no line yet: the unit range
    high = 1;
  }
  const PlotAxisRange shown = AxisRangeOf(*value_axis_);
  const PlotAxisRange wanted = NiceAxisRange(low, high);
  // The axis is reset only when AxisServes rejects the shown range for low to high and
  // NiceAxisRange gives a different one.
  if (AxisServes(shown, low, high) || wanted == shown) return;
  value_axis_->setTickInterval(wanted.step);
  value_axis_->setRange(wanted.low, wanted.high);
}

void TfPlot::ChooseCsvFile() {
  const QString folder = QString::fromStdString(project_.folder);
  const QString path = QFileDialog::getSaveFileName(this, "Save CSV", folder + "plot.csv", "CSV files (*.csv)");
  // An empty path means the dialog was cancelled.
  if (!path.isEmpty()) SaveCsv(path);
}

bool TfPlot::SaveCsv(const QString& path) {
  std::vector<std::string> names;
  for (const Trace& trace : traces_) names.push_back(trace.name);
  std::string error;
  // The CSV is built from all of history_ with the trace names in column order. On failure the
  // error text is shown and false is returned.
  if (WriteFileAtomically(path.toStdString(), PlotCsv(history_, names, WindowMs()), error)) return true;
  QMessageBox::warning(this, "Plot", "The plot was not saved: " + QString::fromStdString(error));
  return false;
}

void TfPlot::showEvent(QShowEvent* event) {
  // Catches up on samples recorded while the window was hidden.
  if (stale_) Rebuild();
  QWidget::showEvent(event);
}

}  // namespace velk
