// The program's main window, driven offscreen through the same code as its
// menu commands.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/main_window.h"
#include "editor/options_file.h"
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

namespace velk {

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  QString Options() const { return folder_.filePath("Options.ini"); }
  QString Demo() const { return QString(VELK_DEMO) + "/scr.txt"; }
  // A script of the test's own in the temporary folder.
  QString WriteScriptFile(const QString& name, const QByteArray& text) const {
    const QString path = folder_.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
  }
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
    const auto clock = [&project, &model] {
      std::lock_guard lock(model);
      return project.clock_ms;
    };
    QTRY_VERIFY_WITH_TIMEOUT(clock() > 500, 5000);
    QCoreApplication::processEvents();  // what was handed over before the clock passed 500
    const auto until = delivered() + 2;
    QTRY_VERIFY_WITH_TIMEOUT(delivered() >= until, 5000);
  }

 private Q_SLOTS:
  void StartsLockedWithTheBaseCaption() {
    TForm1 window(Options());
    QCOMPARE(window.windowTitle(), QString("KVX Velk Editor v0.58b"));
    QVERIFY(window.editing_locked());
    QVERIFY(!window.rendering());
    QCOMPARE(window.minimumSize(), QSize(955, 460));
  }

  void ThePreviewShowsWhatVelkRenderDraws() {
    TForm1 window(Options());
    window.OpenScript(Demo());
    QVERIFY(window.rendering());
    QVERIFY(!window.editing_locked());
    QCOMPARE(window.windowTitle(), "KVX Velk Editor v0.58b   " + Demo());
    QVERIFY(window.StatusText(2).startsWith("RAM Size = "));
    // Page 3 does not depend on the clock: with every input at 0 it is the same frame whatever the time.
    window.SelectPage(3);
    WaitCycles(window, 3);
    const QImage shown = window.page_view().preview();
    QCOMPARE(shown.size(), QSize(1025, 600));  // zoom position 10: z = 1
    const QString out = folder_.filePath("page3.png");
    // The inputs as the debug inputs window and the missing Options.ini leave them.
    QStringList render = {"render", Demo(), "--page", "3", "-o", out};
    for (const char* set : {"ADC.8=5", "VELK_RPM=900", "VELK_OILP=2.5", "VELK_ENGT=90", "VELK_OILT=50", "VELK_FUELP=3.2",
                            "VELK_AFR=14.7", "VELK_FUELL=20", "VELK_MAP=20", "DI.1=1", "DI.2=1", "DI.3=1", "DI.4=1", "DI.5=1"})
      render << "--set" << set;
    QCOMPARE(QProcess::execute(VELK_BINARY, render), 0);
    const QImage drawn = QImage(out).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(0, 0, 1024, 600), drawn);
    size_t all = 0;
    for (int page = 1; page <= 10; ++page) all += window.project().Page(page).count();
    QCOMPARE(window.StatusText(1), QString("GR Element = %1/%2").arg(window.project().Page(3).count()).arg(all));
    QVERIFY(window.StatusText(0).startsWith("updat T: "));
  }

  void TheZoomScalesThePreviewAndShowsTheScrollBars() {
    TForm1 window(Options());
    window.resize(1311, 752);
    window.show();
    window.OpenScript(Demo());
    QCOMPARE(window.ZoomLabel(), QString("100%"));
    window.SelectZoom(15);
    QCOMPARE(window.ZoomLabel(), QString("200%"));
    WaitCycles(window, 2);
    PageView& view = window.page_view();
    QCOMPARE(view.preview().size(), QSize(2050, 1200));
    QCOMPARE(view.horizontalScrollBar()->maximum(), 2050 + 20 - view.viewport()->width());
    QCOMPARE(view.verticalScrollBar()->maximum(), 1200 + 20 - view.viewport()->height());
    window.SelectZoom(0);
    QCOMPARE(window.ZoomLabel(), QString("50%"));
    WaitCycles(window, 2);
    QCOMPARE(view.preview().size(), QSize(512, 300));
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
  }

  void AnInputChangeShowsWithinTwoCycles() {
    TForm1 window(Options());
    window.OpenScript(Demo());
    window.SelectPage(3);
    WaitCycles(window, 2);
    const QRgb high_beam_tile = window.page_view().preview().pixel(700, 305);
    window.debug_inputs().show();
    QVERIFY(window.debug_inputs().check_box(1).isChecked());  // DI.2 as Options.ini left it: on
    window.debug_inputs().check_box(1).click();
    WaitCycles(window, 2);
    QVERIFY(window.page_view().preview().pixel(700, 305) != high_beam_tile);
  }

  void AStillPageIsNotShownAgainAndAChangeIsShownAtOnce() {
    TForm1 window(Options());
    window.resize(1311, 752);
    window.show();
    window.OpenScript(Demo());
    window.SelectPage(3);  // no timer, no time of day on it
    WaitForStillDemo(window.project(), window.model(), [&window] { return window.cycles_shown(); });
    PageView& view = window.page_view();
    const int previews = view.previews_shown();
    WaitCycles(window, 5);
    QCOMPARE(view.previews_shown(), previews);
    // A change shows in the next cycle that reads the model after it; the
    // cycle under way when it was made may have read it before.
    window.debug_inputs().show();                 // its boxes as the inputs are: DI.2 on
    window.debug_inputs().check_box(1).click();  // DI.2 off: the high beam tile goes dark
    WaitCycles(window, 2);
    QCOMPARE(view.previews_shown(), previews + 1);
    window.SelectZoom(15);
    WaitCycles(window, 2);
    QCOMPARE(view.previews_shown(), previews + 2);
    QCOMPARE(view.preview().size(), QSize(2050, 1200));
    // Back to the zoom of a picture shown before: a picture is still due.
    window.SelectZoom(10);
    WaitCycles(window, 2);
    QCOMPARE(view.previews_shown(), previews + 3);
    QCOMPARE(view.preview().size(), QSize(1025, 600));
  }

  void TheRenderThreadCarriesOnlyWhatChanged() {
    Project project;
    std::mutex model;
    QCOMPARE(OpenProject(project, Demo().toStdString()).code, 0);
    std::vector<RenderedCycle> cycles;
    QObject receiver;  // gone before the vector, and with it the cycles still queued for it
    Render render(project, model);
    connect(&render, &Render::CycleDone, &receiver, [&cycles](const RenderedCycle& cycle) { cycles.push_back(cycle); },
            Qt::QueuedConnection);
    EditorView view;
    view.page = 3;
    render.SetView(view);
    render.start();
    WaitForStillDemo(project, model, [&cycles] { return cycles.size(); });
    const size_t still = cycles.size();
    QTRY_VERIFY_WITH_TIMEOUT(cycles.size() >= still + 4, 5000);
    QVERIFY(!cycles[0].preview.isNull() && cycles[0].leds);  // the first cycle carries everything
    for (size_t i = still; i < cycles.size(); ++i) {
      QVERIFY2(cycles[i].preview.isNull() && !cycles[i].leds, qPrintable(QString("cycle %1").arg(i)));
      QCOMPARE(cycles[i].page_elements, static_cast<int>(project.Page(3).count()));  // the status figures stay
      QVERIFY(cycles[i].all_elements > cycles[i].page_elements);
    }
    const size_t before = cycles.size();
    {
      std::lock_guard lock(model);
      *project.Analogue(ResolveAnalogue(project, "VELK_RPM")) = 7300;  // shift lights and peak rpm
    }
    render.Wake();
    QTRY_VERIFY_WITH_TIMEOUT(cycles.size() >= before + 2, 5000);
    const auto changed = [&cycles, before](auto carried) {  // in one of the two cycles after the change
      const auto first = cycles.begin() + static_cast<std::ptrdiff_t>(before);
      return std::any_of(first, first + 2, carried);
    };
    QVERIFY(changed([](const RenderedCycle& c) { return !c.preview.isNull(); }));
    QVERIFY(changed([](const RenderedCycle& c) { return c.leds && (*c.leds)[9] == 0xFF0000u; }));
  }

  void CtrlWheelStepsTheZoom_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("expected");
    QTest::newRow("a notch up, a larger picture") << 10 << 120 << true << 11;
    QTest::newRow("two notches down") << 10 << -240 << true << 8;
    QTest::newRow("half a notch: not yet") << 10 << 60 << true << 10;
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
    view.ShowPreview(QImage(2050, 1200, QImage::Format_RGB32));  // scroll bars, as at 200 %
    const QPointF at(100, 100);
    QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QCOMPARE(window.ZoomLabel(), QString("%1%").arg(static_cast<int>(100 / ZoomDivisor(expected))));
    QCOMPARE(view.verticalScrollBar()->value() > 0, !ctrl);
  }

  void TheDebugInputsWriteTheirScaledValues_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("input");
    QTest::addColumn<float>("value");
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
    QCOMPARE(QString(DebugSliders()[static_cast<size_t>(row)].input), input);
    window.debug_inputs().slider(static_cast<size_t>(row)).setValue(position);
    std::lock_guard lock(window.model());
    QCOMPARE(*window.project().Analogue(ResolveAnalogue(window.project(), input.toStdString())), value);
  }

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
    QCOMPARE(window.debug_inputs().size(), QSize(466, 728));
  }

  void TheDebugBoxesShowTheInputsAndWriteThem() {
    const QString options = folder_.filePath("di.ini");
    velk::Options saved;
    saved.debug_di = {false, true, false, true, false};
    WriteOptions(options, saved);
    TForm1 window(options);
    TfDebugADC& debug = window.debug_inputs();
    debug.show();
    for (size_t i = 0; i < 5; ++i) QCOMPARE(debug.check_box(i).isChecked(), saved.debug_di[i]);
    debug.check_box(5).click();  // alarm_oil_p
    QCOMPARE(*window.project().Digital(ResolveDigital(window.project(), "ALARM_OILP")), uint8_t{1});
    debug.close();
    debug.show();  // as they were left
    QVERIFY(debug.check_box(5).isChecked());
    QVERIFY(!debug.check_box(0).isChecked());
  }

  void SavesAndReopensTheSameProject() {
    const QTemporaryDir copy;
    for (const QString& name : QDir(VELK_DEMO).entryList(QDir::Files)) QFile::copy(QString(VELK_DEMO) + "/" + name, copy.filePath(name));
    TForm1 window(Options());
    window.OpenScript(copy.filePath("scr.txt"));
    const QString saved = copy.filePath("saved.txt");
    QVERIFY(window.SaveScript(saved, true));
    QCOMPARE(window.windowTitle(), "KVX Velk Editor v0.58b   " + saved);
    QFile original(copy.filePath("scr.txt"));
    QFile written(saved);
    QVERIFY(original.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), original.readAll());
    window.OpenScript(saved);  // while the preview runs
    QVERIFY(window.rendering());
    std::lock_guard lock(window.model());
    QVERIFY(!HasUnsavedChanges(window.project()));
  }

  void ALockedProjectIsNotSaved() {
    TForm1 window(Options());
    QVERIFY(!window.SaveScript(folder_.filePath("never.txt"), false));
    QVERIFY(!QFile::exists(folder_.filePath("never.txt")));
  }

  void AFailedOpenShowsTheLogAndStartsNoPreview() {
    const QString script = WriteScriptFile("broken.txt", "RECTANGLE=STYLE:DOTTED;\nGREND;\nEND;\n");
    TForm1 window(Options());
    window.OpenScript(script);
    QVERIFY(!window.rendering());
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
  void OptionsRoundTrip() {
    QFETCH(bool, maximized);
    const QString path = folder_.filePath(QString("options-%1.ini").arg(maximized));
    velk::Options before;
    before.main = QRect(10, 20, 1000, 700);
    WriteOptions(path, before);
    velk::Options options;
    options.maximized = maximized;
    options.main = QRect(1, 2, 3, 4);
    options.scale = 13;
    options.dragging_with_shift = true;
    options.debug_di = {true, false, true, false, true};
    options.can_list = {7, 8};
    WriteOptions(path, options);
    const velk::Options read = ReadOptions(path);
    QCOMPARE(read.maximized, maximized);
    // A maximised window keeps the last normal placement in the file.
    QCOMPARE(read.main, maximized ? QRect(10, 20, 1000, 700) : QRect(1, 2, 3, 4));
    QCOMPARE(read.scale, 13);
    QVERIFY(read.dragging_with_shift);
    QVERIFY(read.debug_di == options.debug_di);
    QCOMPARE(read.can_list.top, 7);
  }

  void AMissingOptionsFileGivesTheDefaults() {
    const velk::Options read = ReadOptions(folder_.filePath("missing.ini"));
    QCOMPARE(read.main, QRect(0, 0, 1311, 752));
    QCOMPARE(read.scale, 10);
    QVERIFY(!read.maximized && !read.dragging_with_shift);
    QVERIFY((read.debug_di == std::array<bool, 5>{true, true, true, true, true}));
    QCOMPARE(read.image_lib, QRect(100, 100, 680, 675));
  }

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
      window.project().Page(1).elements[0].x += 1;
    }
    QString asked;
    QTimer::singleShot(100, [&asked, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      asked = box->text();
      box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
    });
    QCOMPARE(window.close(), closes);
    QCOMPARE(asked, QString("Do you want to save the changes to the project?"));
    QCOMPARE(QFile::exists(options), closes);  // Cancel ends the exit before Options.ini
    QCOMPARE(window.rendering(), !closes);
  }

  void TheGridStaysAcrossAnOpen() {
    TForm1 window(Options());
    window.OpenScript(Demo());
    for (QAction* action : window.findChildren<QAction*>())
      if (action->text() == "40") action->trigger();
    WaitCycles(window, 2);
    window.OpenScript(Demo());
    WaitCycles(window, 2);
    QCOMPARE(window.page_view().preview().pixel(40, 7), qRgb(0x80, 0x80, 0x80));  // a vertical grid line
  }

  void TheMenusOpenWithTheEditingLock() {
    const QString script = WriteScriptFile("no_grend.txt", "RECTANGLE=W:1|H:1;\nEND;\n");
    TForm1 window(Options());
    const auto menu = [&window](const QString& title) {
      for (QMenu* menu : window.findChildren<QMenu*>())
        if (menu->title() == title) return menu->isEnabled();
      return false;
    };
    for (const char* title : {"Add", "Library", "Logic", "debug"}) QVERIFY2(!menu(title), title);
    QVERIFY(menu("File") && menu("Options"));
    window.OpenScript(script);  // no GREND; line: the lock stays
    QVERIFY(window.rendering());
    QVERIFY(window.editing_locked());
    QVERIFY(!menu("debug"));
    QVERIFY(!window.SaveScript(folder_.filePath("locked.txt"), true));
    window.OpenScript(Demo());
    QVERIFY(!window.editing_locked());
    for (const char* title : {"Add", "Library", "Logic", "debug"}) QVERIFY2(menu(title), title);
  }

  void TheLedStripBlendsEachLed() {
    std::array<uint32_t, kLedCount> colours{};
    colours[0] = 0x00FF00;
    colours[9] = 0xFF0000;
    const QImage strip = DrawLedStrip(colours, QColor(0x10, 0x20, 0x30));
    QCOMPARE(strip.size(), QSize(300, 25));
    QCOMPARE(strip.pixel(12, 12), qRgb(0, 0xFF, 0));        // the lamp, opaque
    QCOMPARE(strip.pixel(270 + 12, 12), qRgb(0xFF, 0, 0));  // LED 10 at 30 x 9
    QCOMPARE(strip.pixel(30 + 12, 12), qRgb(0, 0, 0));      // an LED without colour is black
    QCOMPARE(strip.pixel(27, 12), qRgb(0x10, 0x20, 0x30));  // the face between the LEDs
    const QRgb edge = strip.pixel(1, 12);  // the lamp's soft edge: between face and colour
    QVERIFY(qGreen(edge) > 0x20 && qGreen(edge) < 0xFF);
  }

  void EscapeClosesTheLog() {
    TForm1 window(Options());
    window.log_window().show();
    QTest::keyClick(&window.log_window(), Qt::Key_Escape);
    QVERIFY(!window.log_window().isVisible());
  }

  void TheHelpPageHasItsFixedLines() {
    const QStringList lines = HelpLines();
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
