// The program's main window, driven offscreen through the same code as its
// menu commands.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <functional>
#include <QWheelEvent>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "assets/tf_font.h"
#include "command_line.h"
#include "editor/main_window.h"
#include "editor/options_file.h"
#include "editor/script_dialog.h"
#include "editor/window_placement.h"
#include "emulation/debug_adc_window.h"
#include "emulation/led_strip.h"
#include "emulation/page_view.h"
#include "emulation/render.h"
#include "logic/help_window.h"
#include "logic/log_window.h"
#include "model/project.h"
#include "script/open_project.h"
#include "script/references.h"
#include "script/save_project.h"
#include "support/message_boxes.h"

namespace velk {

using test::Answering;

// Qt Test fixture: each private slot is one test, run in declaration order on a single object that
// QTEST_MAIN creates. folder_ therefore lives for the whole run, so a file one test writes there
// is still there for the next. Tests that need a fresh options file pick a name of their own
// rather than Options().
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Removed with everything in it when the test object is destroyed after the last test.
  QTemporaryDir folder_;
  // Tests treat this file as absent, so each window built on it starts from the defaults that
  // AMissingOptionsFileGivesTheDefaults checks. The comments at the preview tests rely on that
  // too.
  QString Options() const { return folder_.filePath("Options.ini"); }
  // VELK_DEMO is a string macro naming the demo project's folder; its script is scr.txt.
  QString Demo() const { return QString(VELK_DEMO) + "/scr.txt"; }
  // A script of the test's own in the temporary folder.
  QString WriteScriptFile(const QString& name, const QByteArray& text) const {
    // The path is returned even if the file could not be opened, in which case nothing was written
    // and the later open of the script fails on its own.
    const QString path = folder_.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
  }
  // Returns the first QAction anywhere below the window whose text matches exactly, mnemonic '&'
  // included, or nullptr. Callers dereference the result directly, so a renamed action stops the
  // test at that call.
  static QAction* Action(const QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>())
      if (action->text() == text) return action;
    return nullptr;
  }
  // A copy of the demo project in a folder of its own.
  static void CopyDemo(const QString& folder) {
    // Only plain files are copied, not subfolders; QFile::copy returns false without overwriting
    // when a target already exists.
    for (const QString& name : QDir(VELK_DEMO).entryList(QDir::Files))
      QFile::copy(QString(VELK_DEMO) + "/" + name, QDir(folder).filePath(name));
  }
  // Waits for `cycles` more cycles than have been shown so far, not for a total. For example, with
  // 7 shown and cycles = 2 it waits until 9. QTRY polls the event loop, which is where queued
  // cycles reach the window. A timeout records the failure and returns from this helper only.
  static void WaitCycles(TForm1& window, int cycles) {
    const int until = window.cycles_shown() + cycles;
    QTRY_VERIFY_WITH_TIMEOUT(window.cycles_shown() >= until, 5000);
  }
  // The demo's pages stand still at still inputs once its CAN channels have
  // timed out: in the first cycle past 500 ms of the emulated clock, which the
  // next cycle's logic and drawing see. `delivered` counts the cycles the
  // window has had; every cycle drawn by then has reached it on return.
  template <typename Count>
  static void WaitForStillDemo(Project& project, std::mutex& model, Count delivered) {
    // clock_ms is read under the same mutex the tests hold when they edit the project, because the
    // rendering side advances it.
    const auto clock = [&project, &model] {
      std::lock_guard lock(model);
      return project.clock_ms;
    };
    // The emulated clock has passed the 500 ms after which the CAN channels count as timed out.
    QTRY_VERIFY_WITH_TIMEOUT(clock() > 500, 5000);
    // Delivers any cycles already queued, so the count taken next includes everything drawn before
    // the clock passed 500.
    QCoreApplication::processEvents();  // what was handed over before the clock passed 500
    // Two more cycles: the one that first sees the timeout, and the next one, whose logic and
    // drawing read its result. With 40 delivered here, the wait ends at 42.
    const auto until = delivered() + 2;
    QTRY_VERIFY_WITH_TIMEOUT(delivered() >= until, 5000);
  }

 private Q_SLOTS:
  // A window with no project open: the base caption, editing locked, no rendering, and a fixed
  // minimum size.
  void StartsLockedWithTheBaseCaption() {
    TForm1 window(Options());
    QCOMPARE(window.windowTitle(), QString("KVX Velk Editor v0.58b"));
    QVERIFY(window.editing_locked());
    QVERIFY(!window.rendering());
    QCOMPARE(window.minimumSize(), QSize(955, 460));
  }

  // The window's preview must be pixel-equal to what the separate render program draws for the
  // same page and the same inputs.
  void ThePreviewShowsWhatVelkRenderDraws() {
    TForm1 window(Options());
    // A successful open both starts rendering and lifts the editing lock, and the caption gains
    // three spaces and the script's path.
    window.OpenScript(Demo());
    QVERIFY(window.rendering());
    QVERIFY(!window.editing_locked());
    QCOMPARE(window.windowTitle(), "KVX Velk Editor v0.58b   " + Demo());
    QVERIFY(window.StatusText(2).startsWith("RAM Size = "));
    // Page 3 does not depend on the clock: with every input at 0 it is the same frame whatever the time.
    window.SelectPage(3);
    // Three cycles, so that at least one whole cycle has been drawn after the page was selected.
    WaitCycles(window, 3);
    const QImage shown = window.page_view().preview();
    // The preview is one pixel wider than the image the render program writes, so only its left
    // 1024 columns are compared below.
    QCOMPARE(shown.size(), QSize(1025, 600));  // zoom position 10: z = 1
    const QString out = folder_.filePath("page3.png");
    // The inputs as the debug inputs window and the missing Options.ini leave them.
    QStringList render = {"render", Demo(), "--page", "3", "-o", out};
    for (const char* set : {"ADC.8=5", "VELK_RPM=900", "VELK_OILP=2.5", "VELK_ENGT=90", "VELK_OILT=50", "VELK_FUELP=3.2",
                            "VELK_AFR=14.7", "VELK_FUELL=20", "VELK_MAP=20", "DI.1=1", "DI.2=1", "DI.3=1", "DI.4=1", "DI.5=1"})
      render << "--set" << set;
    // QProcess::execute returns the exit code, or a negative value if the program could not start
    // or crashed; only 0 passes.
    QCOMPARE(QProcess::execute(VELK_BINARY, render), 0);
    // The PNG is read back in the 32-bit RGB format before it is compared with the preview.
    const QImage drawn = QImage(out).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(0, 0, 1024, 600), drawn);
    // Elements summed over pages 1 to 10; status field 1 shows the selected page's count over this
    // total.
    size_t all = 0;
    for (int page = 1; page <= 10; ++page) all += window.project().Page(page).count();
    QCOMPARE(window.StatusText(1), QString("GR Element = %1/%2").arg(window.project().Page(3).count()).arg(all));
    QVERIFY(window.StatusText(0).startsWith("updat T: "));
  }

  // Zoom positions map to scales: 10 is 100 %, 15 is 200 %, 0 is 50 %. The scroll ranges follow
  // the scaled picture.
  void TheZoomScalesThePreviewAndShowsTheScrollBars() {
    TForm1 window(Options());
    window.resize(1311, 752);
    window.show();
    window.OpenScript(Demo());
    QCOMPARE(window.ZoomLabel(), QString("100%"));
    window.SelectZoom(15);
    QCOMPARE(window.ZoomLabel(), QString("200%"));
    // Cycles drawn at the old zoom may still wait in the queue of a loaded machine.
    PageView& view = window.page_view();
    // 2050 x 1200 is the 1025 x 600 picture at 200 %. QTRY waits because older cycles may still be
    // delivered first.
    QTRY_COMPARE_WITH_TIMEOUT(view.preview().size(), QSize(2050, 1200), 5000);
    // The scroll range covers the picture plus 20 pixels, less the visible width. For example, a
    // 1000-wide viewport gives 2050 + 20 - 1000 = 1070.
    QCOMPARE(view.horizontalScrollBar()->maximum(), 2050 + 20 - view.viewport()->width());
    QCOMPARE(view.verticalScrollBar()->maximum(), 1200 + 20 - view.viewport()->height());
    window.SelectZoom(0);
    QCOMPARE(window.ZoomLabel(), QString("50%"));
    // At 50 % the picture is 512 x 300, which fits, so the horizontal range is 0.
    QTRY_COMPARE_WITH_TIMEOUT(view.preview().size(), QSize(512, 300), 5000);
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
  }

  void AnInputChangeShowsWithinTwoCycles() {
    TForm1 window(Options());
    window.OpenScript(Demo());
    window.SelectPage(3);
    WaitCycles(window, 2);
    // The colour at this point, sampled before the input changes; afterwards the test checks only
    // that it differs, not what it becomes.
    const QRgb high_beam_tile = window.page_view().preview().pixel(700, 305);
    window.debug_inputs().show();
    QVERIFY(window.debug_inputs().check_box(1).isChecked());  // DI.2 as Options.ini left it: on
    // The click unchecks DI.2, which the window writes into the project's digital input.
    window.debug_inputs().check_box(1).click();
    WaitCycles(window, 2);
    QVERIFY(window.page_view().preview().pixel(700, 305) != high_beam_tile);
  }

  // previews_shown counts pictures actually handed to the view. An unchanged frame must leave it
  // alone, while an input change or a zoom change each add exactly one.
  void AStillPageIsNotShownAgainAndAChangeIsShownAtOnce() {
    TForm1 window(Options());
    window.resize(1311, 752);
    window.show();
    window.OpenScript(Demo());
    window.SelectPage(3);  // no timer, no time of day on it
    WaitForStillDemo(window.project(), window.model(), [&window] { return window.cycles_shown(); });
    PageView& view = window.page_view();
    const int previews = view.previews_shown();
    // Five cycles at still inputs after the demo has settled: the count must not move.
    WaitCycles(window, 5);
    QCOMPARE(view.previews_shown(), previews);
    // A change shows in the next cycle that reads the model after it; the
    // cycle under way when it was made may have read it before.
    window.debug_inputs().show();                 // its boxes as the inputs are: DI.2 on
    window.debug_inputs().check_box(1).click();  // DI.2 off: the high beam tile goes dark
    WaitCycles(window, 2);
    // Exactly one new picture for the input change within the two cycles.
    QCOMPARE(view.previews_shown(), previews + 1);
    window.SelectZoom(15);
    WaitCycles(window, 2);
    QCOMPARE(view.previews_shown(), previews + 2);
    QCOMPARE(view.preview().size(), QSize(2050, 1200));
    // Back to the zoom of a picture shown before: a picture is still due.
    window.SelectZoom(10);
    // Returning to zoom 10 still counts as a new picture, though a 1025 x 600 picture was shown
    // earlier.
    WaitCycles(window, 2);
    QCOMPARE(view.previews_shown(), previews + 3);
    QCOMPARE(view.preview().size(), QSize(1025, 600));
  }

  // Drives Render directly, without a window. Once the page stands still, a cycle carries only the
  // status figures, and a change in an input brings back the preview and the LED colours.
  void TheRenderThreadCarriesOnlyWhatChanged() {
    Project project;
    std::mutex model;
    // Code 0 is a successful open.
    QCOMPARE(OpenProject(project, Demo().toStdString()).code, 0);
    std::vector<RenderedCycle> cycles;
    QObject receiver;  // gone before the vector, and with it the cycles still queued for it
    Render render(project, model);
    // The queued connection runs the lambda in this thread's event loop, which QTRY spins. cycles
    // is therefore only touched by the test thread.
    connect(&render, &Render::CycleDone, &receiver, [&cycles](const RenderedCycle& cycle) { cycles.push_back(cycle); },
            Qt::QueuedConnection);
    EditorView view;
    // The view the render is told to draw: page 3, other fields as EditorView defaults them.
    view.page = 3;
    render.SetView(view);
    render.start();
    WaitForStillDemo(project, model, [&cycles] { return cycles.size(); });
    // The number of cycles delivered when the demo became still. Every cycle from here on should
    // carry no picture.
    const size_t still = cycles.size();
    QTRY_VERIFY_WITH_TIMEOUT(cycles.size() >= still + 4, 5000);
    // The first cycle has no earlier frame to compare with, so it holds both the picture and the
    // LEDs.
    QVERIFY(!cycles[0].preview.isNull() && cycles[0].leds);  // the first cycle carries everything
    for (size_t i = still; i < cycles.size(); ++i) {
      QVERIFY2(cycles[i].preview.isNull() && !cycles[i].leds, qPrintable(QString("cycle %1").arg(i)));
      QCOMPARE(cycles[i].page_elements, static_cast<int>(project.Page(3).count()));  // the status figures stay
      // all_elements counts every page, so it exceeds the count of page 3 alone.
      QVERIFY(cycles[i].all_elements > cycles[i].page_elements);
    }
    const size_t before = cycles.size();
    {
      std::lock_guard lock(model);
      *project.Analogue(ResolveAnalogue(project, "VELK_RPM")) = 7300;  // shift lights and peak rpm
    }
    render.Wake();
    QTRY_VERIFY_WITH_TIMEOUT(cycles.size() >= before + 2, 5000);
    // The change may show in either of the two cycles after `before`, because the cycle under way
    // when it was made may have read the old value.
    const auto changed = [&cycles, before](auto carried) {  // in one of the two cycles after the change
      const auto first = cycles.begin() + static_cast<std::ptrdiff_t>(before);
      return std::any_of(first, first + 2, carried);
    };
    QVERIFY(changed([](const RenderedCycle& c) { return !c.preview.isNull(); }));
    // LED index 9, the tenth, lit red once rpm is at 7300.
    QVERIFY(changed([](const RenderedCycle& c) { return c.leds && (*c.leds)[9] == 0xFF0000u; }));
  }

  // delta is in Qt's eighths of a degree, so 120 is one notch. position and expected are zoom
  // positions.
  void CtrlWheelStepsTheZoom_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("expected");
    QTest::newRow("a notch up, a larger picture") << 10 << 120 << true << 11;
    // Two notches down step the zoom twice: 10 to 8.
    QTest::newRow("two notches down") << 10 << -240 << true << 8;
    // Half a notch is not enough for a step, so the position stays at 10.
    QTest::newRow("half a notch: not yet") << 10 << 60 << true << 10;
    // 15 is the top position (200 %) and 0 the bottom (50 %); the zoom stops there.
    QTest::newRow("held at 200 %") << 15 << 120 << true << 15;
    QTest::newRow("held at 50 %") << 0 << -360 << true << 0;
    QTest::newRow("without Ctrl the wheel scrolls") << 15 << -120 << false << 15;
  }
  void CtrlWheelStepsTheZoom() {
    QFETCH(int, position);
    QFETCH(int, delta);
    QFETCH(bool, ctrl);
    QFETCH(int, expected);
    TForm1 window(Options());
    window.resize(1311, 752);
    window.show();
    window.SelectZoom(position);
    PageView& view = window.page_view();
    // A blank picture of the 200 % size gives the view scroll bars without any project open.
    view.ShowPreview(QImage(2050, 1200, QImage::Format_RGB32));  // scroll bars, as at 200 %
    const QPointF at(100, 100);
    // Only the vertical angle delta is set; pixelDelta is empty and the event is not inverted.
    QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the viewport, the widget under the cursor inside the scroll area.
    QApplication::sendEvent(view.viewport(), &wheel);
    // The label is 100 / ZoomDivisor(position), with a divisor of 0.5 at 15, 1 at 10 and 2 at 0.
    // That gives "200%", "100%" and "50%".
    QCOMPARE(window.ZoomLabel(), QString("%1%").arg(static_cast<int>(100 / ZoomDivisor(expected))));
    // With Ctrl the wheel only zooms and the view stays at the top; without it the wheel scrolls
    // down.
    QCOMPARE(view.verticalScrollBar()->value() > 0, !ctrl);
  }

  // row indexes DebugSliders(), checked against input at the test's start. position is the
  // slider's integer value and value the float the project should hold.
  void TheDebugInputsWriteTheirScaledValues_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("input");
    QTest::addColumn<float>("value");
    // ADC sliders hold hundredths, so 250 is 2.5 and 1234 is 12.34. VELK_AFR holds tenths, so 147
    // is 14.7. VELK_ENGT is whole degrees.
    QTest::newRow("ADC 3") << 2 << 250 << "ADC.3" << 2.5f;
    QTest::newRow("ADC Vbat") << 7 << 1234 << "ADC.8" << 12.34f;
    QTest::newRow("VELK_AFR") << 16 << 147 << "VELK_AFR" << 14.7f;
    QTest::newRow("VELK_ENGT below 0") << 12 << -40 << "VELK_ENGT" << -40.0f;
  }
  void TheDebugInputsWriteTheirScaledValues() {
    QFETCH(int, row);
    QFETCH(int, position);
    QFETCH(QString, input);
    QFETCH(float, value);
    TForm1 window(Options());
    // Catches a reordered slider table before the row is used.
    QCOMPARE(QString(DebugSliders()[static_cast<size_t>(row)].input), input);
    // The project is read right after setValue, so the write must happen before setValue returns.
    window.debug_inputs().slider(static_cast<size_t>(row)).setValue(position);
    std::lock_guard lock(window.model());
    // QCOMPARE on floats compares fuzzily, so 12.34f and the scaled slider value need not match
    // bit for bit.
    QCOMPARE(*window.project().Analogue(ResolveAnalogue(window.project(), input.toStdString())), value);
  }

  // Slider ranges and the values the project holds before anything is moved, for 14 of the 19
  // rows.
  void TheDebugInputsStartAtTheirFirstPositions_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<float>("value");
    QTest::newRow("ADC 1") << "ADC.1" << 0 << 500 << 0.0f;
    QTest::newRow("ADC 7") << "ADC.7" << 0 << 500 << 0.0f;
    QTest::newRow("ADC Vbat") << "ADC.8" << 0 << 2000 << 5.0f;
    QTest::newRow("VELK_RPM") << "VELK_RPM" << 0 << 10000 << 900.0f;
    QTest::newRow("VELK_GEAR") << "VELK_GEAR" << 0 << 10 << 0.0f;
    QTest::newRow("VELK_SPEED") << "VELK_SPEED" << 0 << 350 << 0.0f;
    QTest::newRow("VELK_OILP") << "VELK_OILP" << 0 << 100 << 2.5f;
    QTest::newRow("VELK_ENGT") << "VELK_ENGT" << -40 << 130 << 90.0f;
    QTest::newRow("VELK_OILT") << "VELK_OILT" << -40 << 130 << 50.0f;
    QTest::newRow("VELK_FUELP") << "VELK_FUELP" << 0 << 100 << 3.2f;
    QTest::newRow("VELK_AIRT") << "VELK_AIRT" << -40 << 130 << 0.0f;
    // In tenths, as in TheDebugInputsWriteTheirScaledValues: 90 to 200 is an AFR of 9.0 to 20.0.
    QTest::newRow("VELK_AFR") << "VELK_AFR" << 90 << 200 << 14.7f;
    QTest::newRow("VELK_FUELL") << "VELK_FUELL" << 0 << 100 << 20.0f;
    QTest::newRow("VELK_MAP") << "VELK_MAP" << 0 << 300 << 20.0f;
  }
  void TheDebugInputsStartAtTheirFirstPositions() {
    QFETCH(QString, input);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(float, value);
    TForm1 window(Options());
    const std::vector<DebugSlider>& sliders = DebugSliders();
    QCOMPARE(sliders.size(), size_t{19});
    size_t row = 0;
    while (row < sliders.size() && input != sliders[row].input) ++row;
    QVERIFY(row < sliders.size());
    QCOMPARE(window.debug_inputs().slider(row).minimum(), minimum);
    QCOMPARE(window.debug_inputs().slider(row).maximum(), maximum);
    QCOMPARE(*window.project().Analogue(ResolveAnalogue(window.project(), input.toStdString())), value);
    QCOMPARE(window.debug_inputs().windowTitle(), QString("ADC debug"));
    // The rows' fixed content size inside the scroll area.
    QCOMPARE(window.debug_inputs().findChild<QScrollArea*>()->widget()->size(), QSize(466, 728));
  }

  // The saved DI pattern alternates, so a box left at the all-true default would show up.
  void TheDebugBoxesShowTheInputsAndWriteThem() {
    const QString options = folder_.filePath("di.ini");
    velk::Options saved;
    saved.debug_di = {false, true, false, true, false};
    WriteOptions(options, saved);
    TForm1 window(options);
    TfDebugADC& debug = window.debug_inputs();
    debug.show();
    // Boxes 0 to 4 mirror DI.1 to DI.5 as Options.ini saved them.
    for (size_t i = 0; i < 5; ++i) QCOMPARE(debug.check_box(i).isChecked(), saved.debug_di[i]);
    // Box 5 is the first box after the five DI ones, and it writes ALARM_OILP.
    debug.check_box(5).click();  // alarm_oil_p
    // A checked box writes 1 into the digital input.
    QCOMPARE(*window.project().Digital(ResolveDigital(window.project(), "ALARM_OILP")), uint8_t{1});
    debug.close();
    // The boxes keep their states across close and show: the clicked one stays on, and box 0 stays
    // off as saved.
    debug.show();  // as they were left
    QVERIFY(debug.check_box(5).isChecked());
    QVERIFY(!debug.check_box(0).isChecked());
  }

  void SavesAndReopensTheSameProject() {
    const QTemporaryDir copy;
    // A private copy of the demo, so the save cannot touch the demo folder itself.
    for (const QString& name : QDir(VELK_DEMO).entryList(QDir::Files)) QFile::copy(QString(VELK_DEMO) + "/" + name, copy.filePath(name));
    TForm1 window(Options());
    window.OpenScript(copy.filePath("scr.txt"));
    const QString saved = copy.filePath("saved.txt");
    // After a successful save the caption names the new file.
    QVERIFY(window.SaveScript(saved, true));
    QCOMPARE(window.windowTitle(), "KVX Velk Editor v0.58b   " + saved);
    QFile original(copy.filePath("scr.txt"));
    QFile written(saved);
    QVERIFY(original.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly));
    // Saving an unedited project writes the script back byte for byte.
    QCOMPARE(written.readAll(), original.readAll());
    // Opening while the preview of the same project is running.
    window.OpenScript(saved);  // while the preview runs
    QVERIFY(window.rendering());
    std::lock_guard lock(window.model());
    // A freshly opened project has no unsaved changes.
    QVERIFY(!HasUnsavedChanges(window.project()));
  }

  // With no project open the editing lock holds, so the save is refused and no file is created.
  void ALockedProjectIsNotSaved() {
    TForm1 window(Options());
    QVERIFY(!window.SaveScript(folder_.filePath("never.txt"), false));
    QVERIFY(!QFile::exists(folder_.filePath("never.txt")));
  }

  void AFailedOpenShowsTheLogAndStartsNoPreview() {
    // A script that the open rejects, though it ends with GREND; and END;.
    const QString script = WriteScriptFile("broken.txt", "RECTANGLE=STYLE:DOTTED;\nGREND;\nEND;\n");
    TForm1 window(Options());
    window.OpenScript(script);
    QVERIFY(!window.rendering());
    // No project file is kept after a failed open, the caption drops back to the base one and the
    // log window is shown.
    QVERIFY(window.project_file().isEmpty());
    QCOMPARE(window.windowTitle(), QString("KVX Velk Editor v0.58b"));
    QVERIFY(window.log_window().isVisible());
    QTRY_VERIFY(window.log_window().Text().endsWith("System/Logic Error "));  // appended through the event loop
    QVERIFY(!window.editing_locked());  // the script has its GREND; line
  }

  void OptionsRoundTrip_data() {
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal") << false;
    QTest::newRow("maximized") << true;
  }
  // Every field written is read back as written.
  void OptionsRoundTrip() {
    QFETCH(bool, maximized);
    const QString path = folder_.filePath(QString("options-%1.ini").arg(maximized));
    velk::Options options;
    options.maximized = maximized;
    options.main = QRect(1, 2, 3, 4);
    options.scale = 13;
    options.dragging_with_shift = true;
    options.debug_di = {true, false, true, false, true};
    // Only the first of the two values, read back as top, is checked.
    options.can_list = {7, 8};
    QVERIFY(WriteOptions(path, options));
    const velk::Options read = ReadOptions(path);
    QCOMPARE(read.maximized, maximized);
    QCOMPARE(read.main, QRect(1, 2, 3, 4));
    QCOMPARE(read.scale, 13);
    QVERIFY(read.dragging_with_shift);
    QVERIFY(read.debug_di == options.debug_di);
    QCOMPARE(read.can_list.top, 7);
  }

  // Defaults when the file does not exist: window 1311 x 752 at the origin, zoom position 10, all
  // DI boxes on, image library at 100, 100.
  void AMissingOptionsFileGivesTheDefaults() {
    const velk::Options read = ReadOptions(folder_.filePath("missing.ini"));
    QCOMPARE(read.main, QRect(0, 0, 1311, 752));
    QCOMPARE(read.scale, 10);
    QVERIFY(!read.maximized && !read.dragging_with_shift);
    QVERIFY((read.debug_di == std::array<bool, 5>{true, true, true, true, true}));
    QCOMPARE(read.image_lib, QRect(100, 100, 680, 675));
  }

  // Closing a window on an unchanged project writes the options file, with the zoom at its default
  // position 10.
  void ClosingWritesOptions() {
    const QString path = folder_.filePath("closing.ini");
    {
      TForm1 window(path);
      window.OpenScript(Demo());
      WaitCycles(window, 1);
      QVERIFY(window.close());  // nothing changed: no question
    }
    QVERIFY(QFile::exists(path));
    QCOMPARE(ReadOptions(path).scale, 10);
  }

  // The answer is stored as an int, the column's type, and cast back to a button when it is
  // clicked.
  void AChangedProjectAsksBeforeClosing_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Cancel keeps the window") << int(QMessageBox::Cancel) << false;
    QTest::newRow("No closes without saving") << int(QMessageBox::No) << true;
  }
  void AChangedProjectAsksBeforeClosing() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    const QString options = folder_.filePath(QString("asked-%1.ini").arg(answer));
    TForm1 window(options);
    window.OpenScript(Demo());
    WaitCycles(window, 1);
    {
      std::lock_guard lock(window.model());
      // Moving one element by a pixel gives the project unsaved changes.
      window.project().Page(1).elements[0].x += 1;
    }
    QString asked;
    // close() shows a modal box and waits. The timer fires inside that box's event loop, reads its
    // text and clicks the chosen button. If no box is up, asked stays empty and the comparison
    // below fails.
    QTimer::singleShot(100, [&asked, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      asked = box->text();
      box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
    });
    QCOMPARE(window.close(), closes);
    QCOMPARE(asked, QString("Do you want to save the changes to the project?"));
    QCOMPARE(QFile::exists(options), closes);  // Cancel ends the exit before Options.ini
    // Rendering goes on only when Cancel kept the window open.
    QCOMPARE(window.rendering(), !closes);
  }

  void TheGridStaysAcrossAnOpen() {
    TForm1 window(Options());
    window.OpenScript(Demo());
    // Triggers every action labelled "40", the grid spacing.
    for (QAction* action : window.findChildren<QAction*>())
      if (action->text() == "40") action->trigger();
    WaitCycles(window, 2);
    window.OpenScript(Demo());
    WaitCycles(window, 2);
    // At zoom 1 with a 40 pixel grid, x = 40 lies on a vertical grid line, so it is grey after the
    // second open too.
    QCOMPARE(window.page_view().preview().pixel(40, 7), qRgb(0x80, 0x80, 0x80));  // a vertical grid line
  }

  void TheMenusOpenWithTheEditingLock() {
    const QString script = WriteScriptFile("no_grend.txt", "RECTANGLE=W:1|H:1;\nEND;\n");
    TForm1 window(Options());
    // Menu titles carry the '&' mnemonic. A title that is not found reads as disabled, so a
    // missing menu fails the enabled checks.
    const auto menu = [&window](const QString& title) {
      for (QMenu* menu : window.findChildren<QMenu*>())
        if (menu->title() == "&" + title) return menu->isEnabled();
      return false;
    };
    for (const char* title : {"Add", "Library", "debug"}) QVERIFY2(!menu(title), title);
    QVERIFY(menu("File") && menu("Options"));
    QVERIFY(!Action(window, "Save Project")->isEnabled());
    QVERIFY(!Action(window, "Save Project As...")->isEnabled());
    window.OpenScript(script);  // no GREND; line: the lock stays
    QVERIFY(window.rendering());
    QVERIFY(window.editing_locked());
    QVERIFY(!menu("debug"));
    // The lock also refuses a save.
    QVERIFY(!window.SaveScript(folder_.filePath("locked.txt"), true));
    window.OpenScript(Demo());
    QVERIFY(!window.editing_locked());
    for (const char* title : {"Add", "Library", "debug"}) QVERIFY2(menu(title), title);
    QVERIFY(Action(window, "Save Project")->isEnabled());
    QVERIFY(Action(window, "Save Project As...")->isEnabled());
  }

  // The strip is 300 x 25 with each LED in a 30 pixel cell, so LED i is centred near x = 30 * i +
  // 12, y = 12.
  void TheLedStripBlendsEachLed() {
    std::array<uint32_t, kLedCount> colours{};
    colours[0] = 0x00FF00;
    colours[9] = 0xFF0000;
    const QImage strip = DrawLedStrip(colours, QColor(0x10, 0x20, 0x30));
    QCOMPARE(strip.size(), QSize(300, 25));
    QCOMPARE(strip.pixel(12, 12), qRgb(0, 0xFF, 0));        // the lamp, opaque
    QCOMPARE(strip.pixel(270 + 12, 12), qRgb(0xFF, 0, 0));  // LED 10 at 30 x 9
    QCOMPARE(strip.pixel(30 + 12, 12), qRgb(0, 0, 0));      // an LED without colour is black
    // x = 27 lies between two lamps, where the face colour shows.
    QCOMPARE(strip.pixel(27, 12), qRgb(0x10, 0x20, 0x30));  // the face between the LEDs
    const QRgb edge = strip.pixel(1, 12);  // the lamp's soft edge: between face and colour
    // Near the lamp's edge the green lies strictly between the face's 0x20 and the lamp's full
    // 0xFF.
    QVERIFY(qGreen(edge) > 0x20 && qGreen(edge) < 0xFF);
  }

  void YesWithAFailedSaveKeepsTheWindowOpen() {
    QTemporaryDir copy;
    CopyDemo(copy.path());
    const QString options = folder_.filePath("failed-save.ini");
    TForm1 window(options);
    window.OpenScript(copy.filePath("scr.txt"));
    WaitCycles(window, 1);
    {
      std::lock_guard lock(window.model());
      window.project().Page(1).elements[0].x += 1;
    }
    // With the folder gone the save fails. Yes answers the save question and Ok the error box that
    // follows; asked receives both texts in order.
    QVERIFY(copy.remove());  // the project's folder is gone: the save cannot be written
    QStringList asked;
    // Starts true, so a close that never ran fails the check below.
    bool closed = true;
    Answering({QMessageBox::Yes, QMessageBox::Ok}, asked, [&] { closed = window.close(); });
    QVERIFY(!closed);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0), QString("Do you want to save the changes to the project?"));
    // The reason names the script, not a temporary file beside it.
    QVERIFY2(asked.at(1).contains(copy.filePath("scr.txt") + ":") && !asked.at(1).contains(".saving-"),
             qPrintable(asked.at(1)));
    QVERIFY(window.rendering());
    QVERIFY(!QFile::exists(options));  // the exit did not happen
    // The same asked list is reused; only the result of the close is checked this time.
    Answering({QMessageBox::No}, asked, [&] { closed = window.close(); });  // No still ends the program
    QVERIFY(closed);
  }

  // A maximised start keeps the saved normal rectangle, and after un-maximising the window sits
  // where a normal start from that rectangle would put it.
  void StartingMaximisedKeepsTheNormalPlacement() {
    const QString path = folder_.filePath("maximised.ini");
    velk::Options saved;
    saved.maximized = true;
    saved.main = QRect(30, 40, 960, 500);
    QVERIFY(WriteOptions(path, saved));
    {
      TForm1 window(path);
      window.show();
      QVERIFY(window.isMaximized());
      QVERIFY(window.close());
    }
    velk::Options read = ReadOptions(path);  // maximised at exit: the normal placement stays
    QVERIFY(read.maximized);
    QCOMPARE(read.main, QRect(30, 40, 960, 500));
    // Un-maximising returns to where a window started from the same placement without Maximized.
    saved.maximized = false;
    const QString normal_path = folder_.filePath("normal.ini");
    QVERIFY(WriteOptions(normal_path, saved));
    TForm1 normal(normal_path);
    normal.show();
    // The reference placement comes from a real normal start, because the saved rectangle may be
    // pulled onto this machine's screens.
    const QRect placement(normal.pos(), normal.size());
    TForm1 window(path);
    window.show();
    QVERIFY(window.isMaximized());
    window.showNormal();
    // QTRY because the window system applies showNormal asynchronously.
    QTRY_COMPARE(QRect(window.pos(), window.size()), placement);
    QVERIFY(window.close());
    read = ReadOptions(path);
    QVERIFY(!read.maximized);
    QCOMPARE(read.main, placement);
  }

  // After a failed open nothing of the previous project remains: no caption, no picture, no status
  // and no lit LEDs.
  void AFailedOpenLeavesNothingOfTheOldProjectOnScreen() {
    const QString broken = WriteScriptFile("broken-after.txt", "RECTANGLE=STYLE:DOTTED;\nGREND;\nEND;\n");
    TForm1 window(Options());
    window.resize(1100, 700);
    window.show();
    window.OpenScript(Demo());
    WaitCycles(window, 2);
    QVERIFY(!window.StatusText(0).isEmpty());
    window.OpenScript(broken);
    QCOMPARE(window.windowTitle(), QString("KVX Velk Editor v0.58b"));  // no caption names the old script
    QVERIFY(window.page_view().preview().isNull());
    const QImage canvas = window.page_view().viewport()->grab().toImage();
    // The empty view paints a mid-grey background.
    QCOMPARE(canvas.pixelColor(60, 60), QColor(128, 128, 128));
    QCOMPARE(window.StatusText(0), QString());
    QCOMPARE(window.StatusText(1), QString());
    QTest::qWait(120);  // a frame of the stopped preview still queued is not shown
    QVERIFY(window.page_view().preview().isNull());
    const QImage strip = window.findChild<QLabel*>("LedStrip")->pixmap().toImage();
    // Row 12 runs through the lamps' centres; every fifth pixel must be black.
    for (int x = 0; x < strip.width(); x += 5) QCOMPARE(strip.pixelColor(x, 12), QColor(Qt::black));
  }

  // The screens are 1920 x 1040 at the origin and 1280 x 768 to its right.
  void APlacementIsPulledOntoTheScreens_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("placed");
    // Two screens side by side, the second smaller.
    QTest::newRow("inside stays") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
    // The window is pulled back onto the second screen against its right and bottom edges: x =
    // 1920 + 1280 - 800 = 2400 and y = 768 - 600 = 168.
    QTest::newRow("on a monitor that is gone") << QRect(5000, 200, 800, 600) << QRect(2400, 168, 800, 600);
    // Pulled down to the top edge, y = 0; x stays as it is.
    QTest::newRow("above the screens") << QRect(300, -900, 800, 600) << QRect(300, 0, 800, 600);
    // Shrunk to the first screen's full 1920 x 1040.
    QTest::newRow("larger than the screen") << QRect(0, 0, 2500, 1400) << QRect(0, 0, 1920, 1040);
    // Pulled right to the left edge, x = 0.
    QTest::newRow("half off the left edge") << QRect(-400, 10, 800, 600) << QRect(0, 10, 800, 600);
    // Too wide for the second screen, so the width becomes 1280 at x = 1920. The height fits, and
    // y moves up to 768 - 752 = 16.
    QTest::newRow("on the second screen") << QRect(2000, 100, 1311, 752) << QRect(1920, 16, 1280, 752);
  }
  void APlacementIsPulledOntoTheScreens() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceOnScreens(wanted, {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 768)}), placed);
  }

  void TheScriptDialogsStartInTheProjectFolder() {
    QTemporaryDir copy;
    CopyDemo(copy.path());
    QFileDialog open;
    open.setOption(QFileDialog::DontUseNativeDialog);
    SetUpScriptDialog(open, QFileDialog::AcceptOpen, copy.path());
    QCOMPARE(open.directory().absolutePath(), copy.path());
    // The filter shows a Windows project's SCR.TXT as well as scr.txt.
    QCOMPARE(open.nameFilters(), QStringList({"txt (*.txt *.TXT)"}));
    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    SetUpScriptDialog(save, QFileDialog::AcceptSave, copy.path());
    QCOMPARE(save.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(save.defaultSuffix(), QString("txt"));  // "dash" becomes dash.txt, never dash.scr.txt
    // The save dialog starts with the project's scr.txt selected.
    QCOMPARE(save.selectedFiles().value(0), copy.filePath("scr.txt"));
    TForm1 window(Options());
    window.OpenScript(copy.filePath("scr.txt"));
    QString folder;
    // A zero timeout still fires only once the modal dialog's event loop runs. There it reads the
    // dialog's folder and rejects the dialog, which lets trigger() return.
    QTimer::singleShot(0, [&folder] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
      }
    });
    Action(window, "Save Project As...")->trigger();
    QCOMPARE(folder, copy.path());
  }

  void TheLibraryWindowsListTheProjectOpenNow() {
    TForm1 window(Options());
    window.OpenScript(Demo());
    auto* fonts = window.findChild<TfFont*>();
    QVERIFY(fonts);
    fonts->show();  // made at start-up, before any project
    // The font window was built before any project; shown now, it lists the fonts of the project
    // open now.
    QCOMPARE(fonts->list()->count(), static_cast<int>(window.project().fonts.names.size()));
    QVERIFY(fonts->list()->count() > 0);
    fonts->close();
  }

  // The image library's rectangle is written back as it was read, even though the window never
  // showed it.
  void TheImageLibrarysPlacementIsKept() {
    const QString path = folder_.filePath("image-lib.ini");
    velk::Options saved;
    saved.image_lib = QRect(120, 130, 700, 560);
    QVERIFY(WriteOptions(path, saved));
    {
      TForm1 window(path);
      QVERIFY(window.close());
    }
    QCOMPARE(ReadOptions(path).image_lib, QRect(120, 130, 700, 560));
  }

  void ASavedPlacementOffTheScreenIsPulledOntoIt() {
    const QString path = folder_.filePath("far.ini");
    velk::Options saved;
    saved.main = QRect(5000, 4000, 1311, 752);  // on a monitor that is gone
    QVERIFY(WriteOptions(path, saved));
    TForm1 window(path);
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    // Only the window's top-left corner is checked against the available area of its screen.
    QVERIFY2(screen.contains(window.pos()), "the window opens out of reach");
  }

  void TheMenuBarAnswersF10AndAlt() {
    TForm1 window(Options());
    window.show();
    // Key events need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QCOMPARE(qobject_cast<QMenu*>(QApplication::activePopupWidget())->title(), QString("&File"));
    QApplication::activePopupWidget()->close();
    QTest::keyClick(&window, Qt::Key_F10);
    // F10 makes the first menu bar entry active.
    QCOMPARE(window.menuBar()->activeAction(), window.menuBar()->actions().value(0));
  }

  void ARelativeScriptIsOpenedByItsFullPath() {
    const QString before = QDir::currentPath();
    QTemporaryDir copy;
    CopyDemo(copy.path());
    // The current directory is restored right after OpenScript, before any check that could stop
    // the test, so later tests are unaffected.
    QDir::setCurrent(copy.path());
    TForm1 window(Options());
    window.OpenScript("scr.txt");
    QDir::setCurrent(before);
    const QString full = QDir(copy.path()).filePath("scr.txt");
    QCOMPARE(window.project_file(), full);
    QCOMPARE(window.windowTitle(), "KVX Velk Editor v0.58b   " + full);
    // The project folder is kept with a trailing slash.
    QCOMPARE(QString::fromStdString(window.project().folder), copy.path() + "/");
  }

  // Each row reads the arguments in one of two passes: before_qt true is the pass before Qt has
  // taken its own options. status is the expected exit status, 0 after help or version and 64 for
  // arguments that are rejected.
  void TheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("before_qt");
    QTest::addColumn<int>("status");  // -1: the program goes on
    QTest::addColumn<QString>("script");
    QTest::newRow("nothing") << QStringList{} << false << -1 << "";
    // A relative script is resolved against the directory passed in, here /work/p.
    QTest::newRow("a relative script") << QStringList{"demo/scr.txt"} << false << -1 << "/work/p/demo/scr.txt";
    // The script path is cleaned of its ".." part.
    QTest::newRow("an absolute script") << QStringList{"/x/../y/scr.txt"} << false << -1 << "/y/scr.txt";
    QTest::newRow("help") << QStringList{"--help"} << true << 0 << "";
    QTest::newRow("version after a script") << QStringList{"scr.txt", "--version"} << false << 0 << "";
    // "--" ends the options, so "--help" after it is a script name.
    QTest::newRow("a name that looks like an option") << QStringList{"--", "--help"} << false << -1 << "/work/p/--help";
    QTest::newRow("an unknown option") << QStringList{"--maximised"} << false << 64 << "";
    QTest::newRow("an unknown option before Qt") << QStringList{"a.txt", "--maximised"} << true << 64 << "";
    // Before Qt, -platform and its value are left to Qt. A script name is not taken up in this
    // pass, so the expected script is empty.
    QTest::newRow("Qt's options are Qt's") << QStringList{"-platform", "xcb", "a.txt"} << true << -1 << "";
    QTest::newRow("a short option left after Qt") << QStringList{"-x"} << false << 64 << "";
    QTest::newRow("two scripts") << QStringList{"a.txt", "b.txt"} << false << 64 << "";
  }
  void TheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, before_qt);
    QFETCH(int, status);
    QFETCH(QString, script);
    const CommandLine line = ReadCommandLine(arguments, "/work/p", before_qt);
    // An empty exit_status means the program goes on, compared here as -1.
    QCOMPARE(line.exit_status.value_or(-1), status);
    if (status == -1) QCOMPARE(line.script, script);
    // Help and version write only to standard output; rejected arguments write only to standard
    // error, prefixed with the program name.
    if (status == 0) QVERIFY(!line.out.isEmpty() && line.err.isEmpty());
    if (status == 64) QVERIFY(line.err.startsWith("velk7: ") && line.out.isEmpty());
  }

  void HelpAndVersionAnswerOnStdoutWithoutADisplay() {
    for (const char* option : {"--help", "--version"}) {
      QProcess program;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      // With no display and no platform named, help and version must still answer, so they are
      // handled before anything needs a display.
      environment.remove("DISPLAY");
      environment.remove("QT_QPA_PLATFORM");
      program.setProcessEnvironment(environment);
      program.start(VELK7_BINARY, {option});
      QVERIFY(program.waitForFinished(10000));
      QCOMPARE(program.exitCode(), 0);
      QVERIFY(program.readAllStandardOutput().startsWith(option == QString("--help") ? "usage: velk7" : "velk7 "));
    }
  }

  // Sections and keys in a fixed order, with defaults filled in for every window not set. Recent
  // projects are numbered from 1 and quoted.
  void OptionsAreWrittenInTheProgramsOrder() {
    velk::Options options;
    options.main = QRect(5, 6, 1200, 700);
    options.debug_di = {true, false, true, true, false};
    options.recent = {"/p/b/scr.txt", "/p/a/scr.txt"};
    const std::string expected =
        "[FormMain]\nMaximized=0\nTop=6\nLeft=5\nWidth=1200\nHeight=700\nScale=10\nDraggingWithShift=0\n"
        "\n[FormCANList]\nTop=100\nLeft=100\n"
        "\n[FormLogicEdit]\nTop=100\nLeft=100\n"
        "\n[FormDebugADC]\nDI.1=1\nDI.2=0\nDI.3=1\nDI.4=1\nDI.5=0\n"
        "\n[FormImageLib]\nTop=100\nLeft=100\nWidth=680\nHeight=675\n"
        "\n[RecentProjects]\nFile1=\"/p/b/scr.txt\"\nFile2=\"/p/a/scr.txt\"\n";
    QCOMPARE(OptionsText(options), expected);
  }

  // Values that are not whole numbers fall back to their defaults. "wide" and "12x" give 1311 x
  // 752, an empty Scale gives 10, and DI.2=off stays on. Top=7 is read, and Left, absent, stays 0.
  void AKeyThatIsNotANumberReadsAsItsDefault() {
    const QString path = WriteScriptFile("words.ini",
                                         "[FormMain]\nWidth=wide\nHeight=12x\nScale=\nTop=7\n[FormDebugADC]\nDI.2=off\n");
    const velk::Options read = ReadOptions(path);
    QCOMPARE(read.main, QRect(0, 7, 1311, 752));
    QCOMPARE(read.scale, 10);
    QVERIFY(read.debug_di[1]);
  }

  void TheLogicCommandIsOnTheMenuBarAndTheSelectorOffersSwap() {
    TForm1 window(Options());
    QAction* logic = nullptr;
    for (QAction* action : window.menuBar()->actions())
      if (action->text() == "Lo&gic") logic = action;
    QVERIFY(logic);
    // Logic has no submenu, and it stays disabled until a project is open.
    QVERIFY(logic->menu() == nullptr);  // a command, not an empty menu
    QVERIFY(!logic->isEnabled());       // until a project is open
    auto* selector = window.findChild<QComboBox*>();
    // The page selector's right-click menu is built from its actions, here only SWAP.
    QCOMPARE(selector->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(selector->actions().size(), 1);
    QCOMPARE(selector->actions().first()->text(), QString("SWAP"));
  }

  void ToolWindowsStayWithTheMainWindowAndFitTheScreen() {
    TForm1 window(Options());
    QCOMPARE(window.log_window().windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    TfDebugADC& debug = window.debug_inputs();
    QCOMPARE(debug.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(debug.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(debug.windowFlags() & Qt::WindowCloseButtonHint);
    debug.show();
    const QRect screen = debug.screen()->availableGeometry();
    QVERIFY2(screen.contains(debug.frameGeometry()), "the window leaves the screen");
    // Where the screen is lower than the rows, they scroll.
    auto* scroll = debug.findChild<QScrollArea*>();
    QCOMPARE(scroll->widget()->size(), QSize(466, 728));
    // The rows scroll vertically only when the window is shorter than their 728 pixels.
    QCOMPARE(debug.height() < 728, scroll->verticalScrollBar()->maximum() > 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);  // the rows always fit across
  }

  void TheSliderTellsItsValue_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    // Text follows the slider's scale: hundredths print with two decimals, tenths with one, and
    // whole units as integers.
    QTest::newRow("ADC 3") << 2 << 250 << "2.50";
    QTest::newRow("VELK_AFR") << 16 << 147 << "14.7";
    QTest::newRow("VELK_ENGT") << 12 << -40 << "-40";
    QTest::newRow("VELK_RPM") << 8 << 6500 << "6500";
  }
  void TheSliderTellsItsValue() {
    QFETCH(int, row);
    QFETCH(int, position);
    QFETCH(QString, text);
    QCOMPARE(SliderValueText(DebugSliders()[static_cast<size_t>(row)], position), text);
    TForm1 window(Options());
    QSlider& slider = window.debug_inputs().slider(static_cast<size_t>(row));
    slider.setValue(position);
    // Moving the slider puts the same text in its tooltip.
    QCOMPARE(slider.toolTip(), text);
  }

  void ConventionsOfTheDesktop() {
    TForm1 window(Options());
    QCOMPARE(Action(window, "Save Project As...")->shortcut(), QKeySequence("Ctrl+Shift+S"));
    QCOMPARE(Action(window, "Quit")->shortcut(), QKeySequence("Ctrl+Q"));
    QStringList titles;
    for (QAction* action : window.menuBar()->actions()) titles << action->text();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Add", "&Library", "Lo&gic", "&debug", "&Options"}));
    window.show();
    // Quit closes the window on an unchanged session without asking, so it is no longer visible.
    Action(window, "Quit")->trigger();
    QVERIFY(!window.isVisible());
  }

  void DroppingAScriptOpensIt() {
    TForm1 window(Options());
    window.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Demo())});
    // Dragging a .txt file in must be accepted before the drop is sent.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QCOMPARE(window.project_file(), Demo());
    QVERIFY(window.rendering());
    QMimeData picture;
    picture.setUrls({QUrl::fromLocalFile(QString(VELK_DEMO) + "/logo.png")});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    // Cleared before sending, so only the window could accept it; a PNG is refused.
    refused.setAccepted(false);
    QApplication::sendEvent(&window, &refused);
    QVERIFY(!refused.isAccepted());
  }

  void OpeningAnotherProjectAsksAboutUnsavedChanges() {
    TForm1 window(Options());
    window.show();
    window.OpenScript(Demo());
    {
      std::lock_guard lock(window.model());
      window.project().Page(1).elements[0].x += 1;
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Demo())});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QStringList asked;
    // The drop of another script asks about the unsaved changes first; Cancel leaves the edited
    // project open.
    Answering({QMessageBox::Cancel}, asked, [&] { QApplication::sendEvent(&window, &drop); });
    QCOMPARE(asked, QStringList({"Do you want to save the changes to the project?"}));
    std::lock_guard lock(window.model());
    QVERIFY(HasUnsavedChanges(window.project()));  // Cancel kept the edited project
  }

  void EscapeClosesTheLog() {
    TForm1 window(Options());
    window.log_window().show();
    // Escape sent to the log window hides it.
    QTest::keyClick(&window.log_window(), Qt::Key_Escape);
    QVERIFY(!window.log_window().isVisible());
  }

  void TheHelpPageHasItsFixedLines() {
    const QStringList lines = HelpLines();
    // The help text has 25 lines. The first, the tenth (its first 40 characters) and the 22nd are
    // checked exactly.
    QCOMPARE(lines.size(), 25);
    QCOMPARE(lines.first(), QString("AXIS.1=4.95|4.906|4.831|4.708|4.520|4.25|3.893|3.456|2.967|2.461|2.005|1.598|1.240|0.967|0.762|0.348;"));
    QCOMPARE(lines.at(9).left(40), QString("TIM.1 = HI:1000 | LO:500  | ENABLE:DI.1;"));
    QCOMPARE(lines.at(21), QString("//Источник получения времени: TIME_HHMM и TIME_HHMMSS"));
    TfHelp help;
    QCOMPARE(help.windowTitle(), QString("fHelp"));
  }
};

}  // namespace velk

QTEST_MAIN(velk::MainWindowTest)
#include "main_window_test.moc"
