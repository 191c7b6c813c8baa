// The plot window, offscreen: cycles handed over through the render thread's
// own signal (a thread that is not started, so the test chooses the values),
// and once with the program's running render thread.
#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>
#include <cmath>
#include <memory>

#include "editor/main_window.h"
#include "emulation/build.h"
#include "emulation/debug_adc_window.h"
#include "emulation/plot_window.h"
#include "emulation/render.h"
#include "model/project.h"
#include "script/open_project.h"

namespace velk {
namespace {

// @level is twice ADC.1, @on names DI.3.
constexpr const char* kScript = "GREND;\n@level=MATH.1=ADC.1*2;\n@on=DI.3;\nEND;\n";

// A project opened from a script of the test's own, the plot window attached
// to a render thread that never starts: each cycle the test plays goes
// through the thread's signal and the connection the window made.
struct PlotRig {
  QTemporaryDir folder;
  std::unique_ptr<Project> project = std::make_unique<Project>();
  std::mutex model;
  Render render{*project, model};
  TfPlot window{*project, model};

  explicit PlotRig(const char* script = kScript) {
    Open(script);
    window.show();
  }
  void Open(const char* script) {
    const QString path = folder.filePath("scr.txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(script);
    file.close();
    OpenProject(*project, path.toStdString());
    window.Attach(&render);
  }
  QListWidgetItem* Item(const QString& name) {
    const QList<QListWidgetItem*> items = window.names().findItems(name, Qt::MatchExactly);
    return items.size() == 1 ? items.first() : nullptr;
  }
  void Check(const QString& name, bool on = true) { Item(name)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
  // A cycle as the render thread hands it over: the values of the slots the
  // window gave it, at the clock the cycle ran with.
  void Cycle(uint32_t clock_ms, const std::vector<float>& values) {
    const PlottedSlots slots = render.Plotted();
    RenderedCycle cycle;
    cycle.plotted.generation = slots.generation;
    cycle.plotted.count = slots.count;
    cycle.plotted.clock_ms = clock_ms;
    std::copy(values.begin(), values.end(), cycle.plotted.values.begin());
    Q_EMIT render.CycleDone(cycle);
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
  }
  QLineSeries& Series(int index) { return *qobject_cast<QLineSeries*>(window.chart().series().at(index)); }
  QValueAxis& TimeAxis() { return *qobject_cast<QValueAxis*>(window.chart().axes(Qt::Horizontal).first()); }
};

}  // namespace

class PlotWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ListsEveryWatchableNameAndHandsTheCheckedSlotsOver() {
    PlotRig rig;
    QVERIFY(rig.Item("@level") && rig.Item("@on") && rig.Item("ADC.8") && rig.Item("CAN2_CHANNEL.200"));
    QVERIFY(!rig.Item("LED.1"));  // an LED's colour is no value to plot
    rig.Check("@level");
    rig.Check("DI.3");
    QCOMPARE(rig.window.Plotted(), QStringList({"@level", "DI.3"}));
    const PlottedSlots slots = rig.render.Plotted();
    QCOMPARE(slots.count, size_t{2});
    QCOMPARE(slots.links[0], (Link{RowOf("MATH"), 1}));
    QCOMPARE(slots.links[1], (Link{RowOf("DI"), 3}));
    rig.Check("@level", false);
    QCOMPARE(rig.window.Plotted(), QStringList({"DI.3"}));
    QCOMPARE(rig.render.Plotted().links[0], (Link{RowOf("DI"), 3}));
    QCOMPARE(rig.window.chart().series().size(), 1);
    // A line that left frees its colour; no two lines share one.
    rig.Check("@level");
    rig.Check("ADC.1");
    rig.Check("DI.3", false);
    rig.Check("ADC.2");
    QCOMPARE(rig.window.Plotted(), QStringList({"@level", "ADC.1", "ADC.2"}));
    QSet<QRgb> colours;
    for (int line = 0; line < 3; ++line) colours.insert(rig.Series(line).pen().color().rgb());
    QCOMPARE(colours.size(), 3);
    rig.Check("@level", false);
    rig.Check("ADC.1", false);
    rig.Check("ADC.2", false);
    // The filter hides what does not hold its text, in either case.
    rig.window.filter().setText("lev");
    QVERIFY(!rig.Item("@level")->isHidden());
    QVERIFY(rig.Item("@on")->isHidden());
    rig.window.filter().setText("LEV");
    QVERIFY(!rig.Item("@level")->isHidden());
  }

  // A Build makes the name table again: a plotted @name follows its slot, a
  // name that is gone leaves, and the new names are offered.
  void APlottedNameFollowsItsSlotAfterABuild() {
    PlotRig rig;
    rig.Check("@level");
    rig.Check("@on");
    rig.project->logic_text = {"MATH.1=ADC.1*5;", "@level=MATH.2=ADC.1*3;", "@added=DI.4;", "END;"};
    QCOMPARE(QString::fromStdString(Build(*rig.project).status), QString("Logic:Ok"));
    rig.window.FollowNames();
    QCOMPARE(rig.window.Plotted(), QStringList({"@level"}));  // @on names nothing now
    QCOMPARE(rig.render.Plotted().count, size_t{1});
    QCOMPARE(rig.render.Plotted().links[0], (Link{RowOf("MATH"), 2}));
    QVERIFY(rig.Item("@added"));
    QVERIFY(!rig.Item("@on"));
  }

  void TheSeriesAfterNCycles() {
    PlotRig rig;
    // Two cycles a bucket, one rising and one falling line: every value is a point.
    rig.window.window_seconds().setValue(10);
    rig.Check("@level");
    rig.Check("ADC.2");
    constexpr uint32_t kCycles = 40;  // a multiple of four: the chart is brought up to date at the last one
    for (uint32_t k = 0; k <= kCycles; ++k) rig.Cycle(k * 50, {k * 1.5f, -static_cast<float>(k)});
    QCOMPARE(rig.window.history().samples().size(), size_t{kCycles + 1});
    for (int line = 0; line < 2; ++line) {
      const QList<QPointF> points = rig.Series(line).points();
      QCOMPARE(points.size(), static_cast<qsizetype>(kCycles));  // the newest bucket is still open
      for (uint32_t k = 0; k < kCycles; ++k) {
        QCOMPARE(points[k].x(), k * 0.05);
        QCOMPARE(points[k].y(), line == 0 ? k * 1.5 : -static_cast<double>(k));
      }
    }
    QCOMPARE(rig.TimeAxis().min(), 0.0);
    QCOMPARE(rig.TimeAxis().max(), 10.0);
    // Values of a choice the window has left behind are not recorded.
    RenderedCycle stale;
    stale.plotted.generation = rig.render.Plotted().generation - 1;
    stale.plotted.count = 2;
    stale.plotted.clock_ms = 99999;
    Q_EMIT rig.render.CycleDone(stale);
    QCoreApplication::sendPostedEvents(&rig.window, QEvent::MetaCall);
    QCOMPARE(rig.window.history().samples().back().clock_ms, kCycles * 50);
  }

  void ANameAddedLaterHasNoPast() {
    PlotRig rig;
    rig.window.window_seconds().setValue(10);
    rig.Check("@level");
    for (uint32_t k = 0; k < 8; ++k) rig.Cycle(k * 50, {static_cast<float>(k)});
    rig.Check("@on");
    for (uint32_t k = 8; k <= 16; ++k) rig.Cycle(k * 50, {static_cast<float>(k), static_cast<float>(k % 2)});
    QCOMPARE(rig.Series(0).count(), 16);
    QCOMPARE(rig.Series(1).count(), 8);
    QCOMPARE(rig.Series(1).at(0).x(), 0.4);
  }

  void PauseStopsAppending() {
    PlotRig rig;
    rig.window.window_seconds().setValue(10);
    rig.Check("@level");
    for (uint32_t k = 0; k <= 4; ++k) rig.Cycle(k * 50, {static_cast<float>(k)});
    QCOMPARE(rig.Series(0).count(), 4);
    QTest::mouseClick(&rig.window.pause_button(), Qt::LeftButton);
    for (uint32_t k = 5; k <= 40; ++k) rig.Cycle(k * 50, {static_cast<float>(k)});
    QCOMPARE(rig.window.history().samples().size(), size_t{5});
    QCOMPARE(rig.Series(0).count(), 4);
    QTest::mouseClick(&rig.window.pause_button(), Qt::LeftButton);
    for (uint32_t k = 41; k <= 48; ++k) rig.Cycle(k * 50, {static_cast<float>(k)});
    QCOMPARE(rig.window.history().samples().size(), size_t{13});
    QVERIFY(rig.Series(0).count() > 4);
    for (const QPointF& point : rig.Series(0).points()) QVERIFY(point.y() <= 4 || point.y() >= 41);
  }

  void TheTimeWindowDropsOldPoints() {
    PlotRig rig;
    rig.window.window_seconds().setValue(10);
    rig.Check("@level");
    for (uint32_t k = 0; k <= 600; ++k) rig.Cycle(k * 50, {static_cast<float>(k)});  // 30 s
    const QList<QPointF> points = rig.Series(0).points();
    // One point before the window stays, so the line reaches its edge.
    QVERIFY(points[0].x() <= 20.0);
    QVERIFY(points[1].x() > 20.0);
    QCOMPARE(points.last().x(), 29.95);
    QCOMPARE(rig.TimeAxis().min(), 20.0);
    QCOMPARE(rig.TimeAxis().max(), 30.0);
    // The history keeps the longest window: a wider window shows the past again.
    rig.window.window_seconds().setValue(300);
    QCOMPARE(rig.Series(0).at(0).x(), 0.0);
    QCOMPARE(rig.TimeAxis().min(), 0.0);
    QCOMPARE(rig.TimeAxis().max(), 300.0);
    // A clock that went back (Build starts it again) begins the lines anew.
    rig.window.window_seconds().setValue(10);
    for (uint32_t k = 0; k <= 4; ++k) rig.Cycle(k * 50, {-1.0f - static_cast<float>(k)});
    QCOMPARE(rig.window.history().samples().size(), size_t{5});
    QCOMPARE(rig.Series(0).count(), 4);
    for (const QPointF& point : rig.Series(0).points()) QVERIFY(point.y() < 0);
    QCOMPARE(rig.TimeAxis().min(), 0.0);
  }

  void SixteenLinesStayBoundedOverFiveMinutes() {
    PlotRig rig;
    rig.window.window_seconds().setValue(300);
    for (int i = 1; i <= 16; ++i) rig.Check(QString("CAN1_CHANNEL.%1").arg(i));
    QCOMPARE(rig.window.chart().series().size(), 16);
    std::vector<float> values(16);
    constexpr uint32_t kEnd = 321000;  // the chart is brought up to date every 3 s, a bucket, and at this clock
    for (uint32_t clock = 0; clock <= kEnd; clock += 50) {
      for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(std::sin(clock * 0.001 + i));
      rig.Cycle(clock, values);
    }
    QCOMPARE(rig.window.history().samples().front().clock_ms, kEnd - kLongestPlotMs);
    for (int line = 0; line < 16; ++line) {
      const QList<QPointF> points = rig.Series(line).points();
      QVERIFY2(points.size() <= static_cast<qsizetype>(2 * kPlotBuckets + 3), qPrintable(QString::number(points.size())));
      QVERIFY(points[1].x() > (kEnd - kLongestPlotMs) / 1000.0);
    }
    // A seventeenth is refused, and says why.
    rig.Check("CAN1_CHANNEL.17");
    QCOMPARE(rig.Item("CAN1_CHANNEL.17")->checkState(), Qt::Unchecked);
    QCOMPARE(rig.window.Plotted().size(), 16);
    QCOMPARE(rig.window.note().text(), QString("At most 16 values are plotted at once."));
  }

  void SaveCsvWritesTheWindowsSamples() {
    PlotRig rig;
    rig.window.window_seconds().setValue(10);
    rig.Check("@level");
    rig.Check("DI.3");
    rig.Cycle(0, {0.5f, 0});  // more than 10 s before the newest: outside the window
    rig.Cycle(10050, {0.1f, 1});
    rig.Cycle(12345, {6220, 0});
    const QString path = rig.folder.filePath("plot.csv");
    QVERIFY(rig.window.SaveCsv(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("time,@level,DI.3\n10.050,0.1,1\n12.345,6220,0\n"));
  }

  void SaveCsvToAFolderThatIsNotThereSaysSo() {
    PlotRig rig;
    rig.Check("@level");
    rig.Cycle(0, {1});
    const QString path = rig.folder.filePath("missing/plot.csv");
    QString told;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        told = box->text();
        box->button(QMessageBox::Ok)->click();
      }
    });
    timer.start(20);
    QVERIFY(!rig.window.SaveCsv(path));
    QVERIFY2(told.startsWith("The plot was not saved: cannot write " + path + ": "), qPrintable(told));
    QVERIFY(!QFile::exists(path));
  }

  void ANewOpenKeepsTheNamesThatStillNameASlot() {
    PlotRig rig;
    rig.Check("@level");
    rig.Check("@on");
    rig.Check("ADC.2");
    rig.Cycle(0, {1, 1, 1});
    // The next project names MATH.2 @level and has no @on.
    rig.Open("GREND;\nMATH.1=ADC.1;\n@level=MATH.2=ADC.1*3;\nEND;\n");
    QCOMPARE(rig.window.Plotted(), QStringList({"@level", "ADC.2"}));
    QCOMPARE(rig.render.Plotted().links[0], (Link{RowOf("MATH"), 2}));
    QCOMPARE(rig.Item("@level")->checkState(), Qt::Checked);
    QVERIFY(!rig.Item("@on"));
    QVERIFY(rig.window.history().samples().empty());
  }

  void TheRunningRenderThreadHandsItsValuesOver() {
    QTemporaryDir folder;
    TForm1 window(folder.filePath("Options.ini"));
    window.show();
    window.OpenScript(QString(VELK_DEMO) + "/scr.txt");
    QAction* plot_action = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
      if (action->text() == "Plot") plot_action = action;
    QVERIFY(plot_action && plot_action->isEnabled());
    plot_action->trigger();
    auto* plot = window.findChild<TfPlot*>();
    QVERIFY(plot && plot->isVisible());
    for (const char* name : {"TIME_TIC", "DI.1"})
      plot->names().findItems(name, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    QTRY_VERIFY_WITH_TIMEOUT(plot->history().samples().size() >= 10, 5000);
    // TIME_TIC is the clock as a real: each value came from the cycle whose clock it carries.
    for (const PlotSample& sample : plot->history().samples()) {
      QCOMPARE(sample.values[0], static_cast<float>(sample.clock_ms));
      QCOMPARE(sample.values[1], 1.0f);  // the debug inputs start switched on
    }
    window.debug_inputs().show();  // its boxes show the inputs from then on
    window.debug_inputs().check_box(0).click();  // DI.1 off
    QTRY_VERIFY_WITH_TIMEOUT(plot->history().samples().back().values[1] == 0.0f, 5000);
    const auto* line = qobject_cast<QLineSeries*>(plot->chart().series().at(0));
    QTRY_VERIFY_WITH_TIMEOUT(line->count() >= 5, 5000);
    for (const QPointF& point : line->points()) QCOMPARE(point.y(), std::round(point.x() * 1000));
  }
};

}  // namespace velk

QTEST_MAIN(velk::PlotWindowTest)
#include "plot_window_test.moc"
