#include "guide_scenes.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <cstdio>
#include <optional>

#include "can/tf_can_list.h"
#include "can/tf_debug_can.h"
#include "can/tf_import_dbc.h"
#include "editor/element_list_view.h"
#include "editor/main_window.h"
#include "logic/logic_code_editor.h"
#include "logic/logic_edit_window.h"
#include "screen_shots.h"
#include "window_driving.h"

namespace velk::guide {
namespace {

// The main window where the pictures have it: at the screen's corner, as
// big as it opens without an Options.ini.
constexpr QRect kMainWindow(0, 0, 1311, 752);
// The zoom position that fits the page beside the CAN debug window.
constexpr int kZoomTwoThirds = 5;

// The preview has drawn `cycles` more frames since the call.
bool CyclesShown(TForm1& window, int cycles) {
  const int until = window.cycles_shown() + cycles;
  return WaitFor([&] { return window.cycles_shown() >= until; });
}

// Where the list shows the row whose text is `label`, scrolled into view;
// nothing when the list has no such row.
std::optional<QPoint> RowPoint(TForm1& window, const QString& label) {
  ElementListView& list = window.element_list();
  for (int row = 0; row < list.model()->rowCount(); ++row) {
    const QModelIndex index = list.model()->index(row, 0);
    if (index.data(Qt::DisplayRole).toString() != label) continue;
    list.scrollTo(index);
    return list.visualRect(index).center();
  }
  return std::nullopt;
}

bool ClickRow(TForm1& window, const QString& label) {
  const std::optional<QPoint> point = RowPoint(window, label);
  if (point) QTest::mouseClick(window.element_list().viewport(), Qt::LeftButton, {}, *point);
  return point.has_value();
}

bool Trigger(QAction* action) {
  if (!action) return false;
  action->trigger();
  return true;
}

// A menu entry that opens the modal window `title`, taken as `name`.
bool TakeModal(Stage& stage, QAction* entry, const QString& title, const QString& name) {
  return WithModal([entry] { Trigger(entry); }, title, [&](QWidget&) { return stage.shots.Take(name); });
}

// The logic editor shown through the menu bar's Logic, as the user opens it.
bool ShowLogicEditor(TForm1& window) {
  if (!Trigger(MenuEntry(*window.menuBar(), "", "Logic"))) return false;
  return WaitFor([&] { return window.logic_editor().isVisible(); });
}

bool OpenDemo(Stage& stage) {
  TForm1& window = stage.window;
  window.setGeometry(kMainWindow);
  window.show();
  window.OpenScript(stage.demo + "/scr.txt");
  return CyclesShown(window, 3) && stage.shots.Take("open_demo");
}

// An element chosen in the list: marked on the canvas, its place and inputs in the panel.
bool SelectElement(Stage& stage) {
  if (!ClickRow(stage.window, "Gear")) return false;
  return CyclesShown(stage.window, 2) && stage.shots.Take("edit_page");
}

// Edit (Ctrl+E) on the selected element: its dialog.
bool ElementDialog(Stage& stage) {
  ElementListView& list = stage.window.element_list();
  return WithModal([&] { QTest::keyClick(&list, Qt::Key_E, Qt::ControlModifier); }, "Edit digt",
                   [&](QWidget&) { return stage.shots.Take("element_dialog"); });
}

// A group's entry opened in the list by a double-click, and Edit on it: the group's name.
bool Group(Stage& stage) {
  ElementListView& list = stage.window.element_list();
  const std::optional<QPoint> entry = RowPoint(stage.window, "Scale");
  if (!entry) return false;
  // The click selects the entry (its members marked), the double-click opens it.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, *entry);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, *entry);
  return WithModal([&] { QTest::keyClick(&list, Qt::Key_E, Qt::ControlModifier); }, "Edit group",
                   [&](QWidget&) { return stage.shots.Take("group"); });
}

bool Libraries(Stage& stage) {
  const QMenuBar& bar = *stage.window.menuBar();
  return TakeModal(stage, MenuEntry(bar, "Library", "Images"), "Image Lib", "library_images") &&
         TakeModal(stage, MenuEntry(bar, "Library", "Font"), "Font", "library_fonts") &&
         TakeModal(stage, MenuEntry(bar, "Library", "Colour"), "ColourStyle", "library_colours");
}

// Logic, then F5: the verdict in the editor's status bar.
bool LogicBuild(Stage& stage) {
  TfLogicEdit& logic = stage.window.logic_editor();
  if (!ShowLogicEditor(stage.window)) return false;
  QTest::keyClick(&logic.editor(), Qt::Key_F5);
  return WaitFor([&] { return logic.Status().startsWith("Logic:Ok"); }) && stage.shots.Take("logic_build");
}

// CAN1_RX: the bus's channel list; DBC: the import of the demo's engine.dbc,
// every signal ticked and imported into the list, which Close then leaves
// out of the logic text.
bool CanChannels(Stage& stage) {
  TfLogicEdit& logic = stage.window.logic_editor();
  TfCanList& list = logic.can_list();
  list.SetChooseFile([dbc = stage.demo + "/engine.dbc"] { return dbc; });
  const auto import = [&](QWidget& window) {
    auto* importer = qobject_cast<Tf_ImportDBC*>(&window);
    if (!importer) return false;
    importer->ToggleAll();  // the header box
    if (!stage.shots.Take("dbc_import")) return false;
    importer->Import();
    return true;
  };
  const auto channels = [&](QWidget&) {
    return stage.shots.Take("can_channels") && WithModal([&] { list.button("DBC").click(); }, "Import DBC", import) &&
           stage.shots.Take("can_channels_imported");
  };
  return WithModal([&] { Trigger(MenuEntry(*logic.menuBar(), "", "CAN1_RX")); }, "CAN1_CHANNEL", channels);
}

// debug ▸ CAN with Trace ticked, File ▸ Load Trace replaying the demo's
// drive.log: the trace and the gauges that follow it, caught half-way.
bool CanDebug(Stage& stage) {
  TForm1& window = stage.window;
  window.logic_editor().close();
  window.SelectZoom(kZoomTwoThirds);
  TfDebugCAN& can = window.debug_can();
  if (!Trigger(MenuEntry(*window.menuBar(), "debug", "CAN")) || !WaitFor([&] { return can.isVisible(); }))
    return false;
  can.setGeometry(QRect(0, 520, 1000, 380));
  can.SetChooseFile([log = stage.demo + "/drive.log"](const QString&, bool) { return log; });
  QTest::mouseClick(&can.trace(), Qt::LeftButton);
  if (!can.trace().isChecked() || !Trigger(MenuEntry(*can.menuBar(), "File", "Load Trace"))) return false;
  QProgressBar& progress = can.progress();
  const bool halfway = WaitFor([&] { return progress.value() * 2 >= progress.maximum(); }, 15000);
  const bool taken = halfway && CyclesShown(window, 1) && stage.shots.Take("can_debug");
  can.close();
  window.SelectZoom(10);
  return taken;
}

// The logic editor's Logger Setup.
bool Logger(Stage& stage) {
  TfLogicEdit& logic = stage.window.logic_editor();
  if (!ShowLogicEditor(stage.window)) return false;
  const bool taken = TakeModal(stage, MenuEntry(*logic.menuBar(), "", "Logger Setup"), "Logger Setup", "logger_setup");
  logic.close();
  return taken;
}

// File ▸ Save Project, then debug ▸ DebSave: the package written beside the
// script, and its message. Unsaved changes would first bring DebSave's question.
bool Package(Stage& stage) {
  const QMenuBar& bar = *stage.window.menuBar();
  if (!Trigger(MenuEntry(bar, "File", "Save Project"))) return false;
  // The message is titled "Velk7" either way: only its text tells a written package.
  return WithModal([&] { Trigger(MenuEntry(bar, "debug", "DebSave")); }, "Velk7", [&](QWidget& window) {
    const auto* message = qobject_cast<QMessageBox*>(&window);
    if (!message || !message->text().startsWith("Package written")) {
      std::fprintf(stderr, "guide_shots: DebSave wrote no package: %s\n", message ? qPrintable(message->text()) : "");
      return false;
    }
    return stage.shots.Take("package");
  });
}

struct Scene {
  const char* name;
  bool (*run)(Stage&);
};

constexpr Scene kScenes[] = {
    {"open the demo", OpenDemo},  {"select an element", SelectElement}, {"element dialog", ElementDialog},
    {"group", Group},             {"libraries", Libraries},             {"logic and Build", LogicBuild},
    {"CAN channels", CanChannels}, {"CAN debug", CanDebug},              {"logger", Logger},
    {"package", Package},
};

}  // namespace

int RunGuideScenes(Stage& stage) {
  int failed = 0;
  for (const Scene& scene : kScenes) {
    if (scene.run(stage)) continue;
    std::fprintf(stderr, "guide_shots: scene \"%s\" failed\n", scene.name);
    ++failed;
  }
  return failed;
}

}  // namespace velk::guide
