// Adding and editing elements in the real main window, offscreen: the Add
// menu, Edit from the keyboard and the popup, the element dialogs and the
// image choice answered from queued calls as a user answers them. Each case
// checks the model, the preview frame, the undo stack and the saved script.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <mutex>

#include "assets/image_library_window.h"
#include "editing/kind_table.h"
#include "editor/edit_document.h"
#include "editor/element_dialog.h"
#include "editor/element_list_view.h"
#include "editor/kind_icons.h"
#include "editor/main_window.h"
#include "emulation/page_view.h"
#include "model/project.h"

namespace velk {
namespace {

// One image, one font, two colours and a box far from where new elements stand.
constexpr char kFixture[] =
    "IMAGE_LOAD.1=\"icon_fuel.png\";\n"
    "FONT_LOAD.1=\"bold28.fon\";\n"
    "COLOR_PALETTE.1=0xFFFFFFFF;\n"
    "COLOR_PALETTE.2=0xFF0000FF;\n"
    "RECTANGLE=X:900|Y:500|W:50|H:50|COLOUR1:1;//Box\n"
    "GREND;\nEND;\n";

// The fixture without colours.
constexpr char kNoColours[] =
    "FONT_LOAD.1=\"bold28.fon\";\n"
    "RECTANGLE=X:900|Y:500|W:50|H:50;//Box\n"
    "GREND;\nEND;\n";

// Finds the menu whose menu-bar entry reads "&Add", mnemonic ampersand included; null when there
// is none.
QMenu* AddMenu(TForm1& window) {
  for (QAction* menu : window.menuBar()->actions())
    if (menu->text() == "&Add") return menu->menu();
  return nullptr;
}

// The entry of the Add menu named `text`.
QAction* AddMenuEntry(TForm1& window, const QString& text) {
  // Uses AddMenu's result without a check, so the Add menu must exist; null when no entry has this
  // text.
  for (QAction* action : AddMenu(window)->actions())
    if (action->text() == text) return action;
  return nullptr;
}

// Runs `answer` on the modal window once it is up; a modal loop that missed
// its answer is ended after a while, so that a test never hangs.
void WhenModal(std::function<void(QWidget&)> answer) {
  // The zero-delay timer fires inside the modal loop that the caller starts next, so the answer
  // must be queued before the trigger. It then polls up to ten seconds for a modal widget and
  // gives up without answering.
  QTimer::singleShot(0, [answer] {
    QWidget* modal = nullptr;
    if (!QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 10000)) return;
    // The QPointer lets the later timer see a dialog already destroyed; a modal that is no QDialog
    // gives null, and the fallback then does nothing.
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(modal);
    answer(*modal);
    // Ten seconds after the answer, a dialog still shown is rejected, so the caller's exec returns
    // and the test fails on its checks rather than hanging.
    QTimer::singleShot(10000, [dialog] {
      if (dialog && dialog->isVisible()) dialog->reject();
    });
  });
}

// Ctrl+E on the element list, where the user has the focus.
void PressEdit(TForm1& window) {
  // Offscreen, a closed dialog leaves the activation where it was.
  QApplication::setActiveWindow(&window);
  window.element_list().setFocus();
  QTest::keyClick(&window.element_list(), Qt::Key_E, Qt::ControlModifier);
}

// A field's text replaced by typing, as the user does: all selected, then the keys.
void Retype(QWidget* field, const QString& text) {
  // A missing field only warns and returns, so the case fails later on what it compares.
  if (!field) return qWarning("no such field");
  field->setFocus();
  // Ctrl+A selects the whole text first, so the typed keys replace it instead of adding to it.
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, text);
}

void Click(QWidget& window, const QString& text) {
  // Clicks the first push button whose text matches exactly; when none matches, nothing is
  // clicked.
  for (QPushButton* button : window.findChildren<QPushButton*>())
    if (button->text() == text) return QTest::mouseClick(button, Qt::LeftButton);
}

// Image row `row` of the image choice double-clicked.
void PickImage(QWidget& picker, int row) {
  auto* list = picker.findChild<QListWidget*>();
  // The row's centre in viewport coordinates; a click selects the row before the double-click
  // chooses it.
  const QPoint at = list->visualItemRect(list->item(row)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The image choice: `name` typed into its Name field, then image row `row` chosen.
void ChooseImage(QWidget& picker, const QString& name, int row) {
  // The picker's first QLineEdit is taken as its Name field.
  Retype(picker.findChild<QLineEdit*>(), name);
  PickImage(picker, row);
}

}  // namespace

// Each case opens its own main window on a new script in one shared temporary folder, which also
// holds the demo image and font that the fixture loads.
class AddEditWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  // Numbers the scripts scr1.txt, scr2.txt and so on, so no case opens another's file.
  int scripts_ = 0;

  QString WriteScript(const QByteArray& text) {
    const QString path = folder_.filePath(QString("scr%1.txt").arg(++scripts_));
    QFile file(path);
    // The path is returned even when the file could not be opened.
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
  }
  static bool Start(TForm1& window, const QString& script) {
    window.resize(1311, 752);
    window.show();
    window.activateWindow();
    // Start returns false when the window does not become active within QTest's default wait.
    if (!QTest::qWaitForWindowActive(&window)) return false;
    window.OpenScript(script);
    window.element_list().setFocus();  // where Ctrl+E is pressed
    // A shown cycle means the preview drew the opened project at least once; the wait lasts five
    // seconds at most.
    return QTest::qWaitFor([&] { return window.cycles_shown() > 0; }, 5000);
  }
  static std::vector<Struct_gr_element> Elements(TForm1& window) {
    // Page 1 is copied while the model's lock is held, so the caller compares a snapshot without
    // holding the lock.
    std::lock_guard lock(window.model());
    return window.project().Page(1).elements;
  }
  // The preview once the render thread drew the model as it is now.
  static QImage SettledPreview(TForm1& window) {
    const int shown = window.cycles_shown();
    // Waits until the count is at least two past the current one, so one whole cycle began after
    // this call; an empty image after ten seconds.
    if (!QTest::qWaitFor([&] { return window.cycles_shown() > shown + 1; }, 10000)) return {};
    return window.page_view().preview();
  }
  static QString SavedLine(TForm1& window, const QString& comment) {
    // The copy goes to a throw-away folder, so the case's own script file stays as it was.
    const QTemporaryDir copy;
    const QString path = copy.filePath("scr.txt");
    if (!window.SaveScript(path, true)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Lines are split on CR LF, as the writer ends them; the first one ending in "//" and the
    // comment is returned, or an empty string.
    for (const QString& line : QString::fromUtf8(file.readAll()).split("\r\n"))
      if (line.endsWith("//" + comment)) return line;
    return {};
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // The fixture's IMAGE_LOAD and FONT_LOAD name these files, so they are copied from the demo
    // folder beside the scripts.
    for (const char* file : {"icon_fuel.png", "bold28.fon"})
      QVERIFY(QFile::copy(QString(VELK_DEMO) + "/" + file, folder_.filePath(file)));
  }

  void everyKindIsAddedThroughItsDialog_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("start");  // the saved line's beginning
    // Text to Rectangle start at 0,0, the arrow at 512,300, and ticks and bars at 100,100; each
    // new element is on page 1 and enabled HI.
    QTest::newRow("Text") << "Text" << uint(kKindText) << "Add text" << "TEXT=PAGE:1|ENABLE:HI|X:0|Y:0|";
    QTest::newRow("Digt") << "Digt" << uint(kKindDigt) << "Add digt" << "DIGT=PAGE:1|ENABLE:HI|X:0|Y:0|";
    QTest::newRow("Image") << "Image" << uint(kKindImage) << "Image select" << "IMAGE=PAGE:1|ENABLE:HI|X:0|Y:0|";
    QTest::newRow("Rectangle") << "Rectangle" << uint(kKindRectangle) << "Add rect"
                               << "RECTANGLE=PAGE:1|ENABLE:HI|X:0|Y:0|W:50|H:50|";
    QTest::newRow("Pictogram") << "Pictogram" << uint(kKindPictogram) << "Add pictogramm"
                               << "PICTOGRAM=PAGE:1|ENABLE:HI|X:0|Y:0|";
    QTest::newRow("Arrow") << "Arrow" << uint(kKindArrow) << "Add arrow" << "ARROW=PAGE:1|ENABLE:HI|X:512|Y:300|";
    QTest::newRow("Ticks") << "Ticks" << uint(kKindTicks) << "Add ticks" << "TICKS=PAGE:1|ENABLE:HI|X:100|Y:100|";
    QTest::newRow("Bar T") << "Bar T" << uint(kKindBarT) << "Add bar T" << "BAR_T=PAGE:1|ENABLE:HI|X:100|Y:100|";
    QTest::newRow("Bar L") << "Bar L" << uint(kKindBarL) << "Add bar L" << "BAR_L=PAGE:1|ENABLE:HI|X:100|Y:100|";
    QTest::newRow("Bar S") << "Bar S" << uint(kKindBarS) << "Add bar S" << "BAR_S=PAGE:1|ENABLE:HI|X:100|Y:100|";
  }
  void everyKindIsAddedThroughItsDialog() {
    QFETCH(QString, entry);
    QFETCH(uint, kind);
    QFETCH(QString, caption);
    QFETCH(QString, start);
    TForm1 window(folder_.filePath("Options.ini"));
    QVERIFY(Start(window, WriteScript(kFixture)));
    // The baseline preview, drawn from the fixture alone.
    const QImage before = SettledPreview(window);
    QAction* add = AddMenuEntry(window, entry);
    QVERIFY(add && add->isEnabled());

    QString seen_caption;
    // Answered before the trigger, which runs the dialog modally and returns only once it closed;
    // an Image add goes through the image choice instead of a dialog with a "name" field.
    WhenModal([&](QWidget& modal) {
      seen_caption = modal.windowTitle();
      if (kind == kKindImage) return ChooseImage(modal, "New " + entry, 0);
      Retype(modal.findChild<QLineEdit*>("name"), "New " + entry);
      Click(modal, "Ok");
    });
    add->trigger();
    QCOMPARE(seen_caption, caption);
    const std::vector<Struct_gr_element> elements = Elements(window);
    // The new element plus the fixture's box.
    QCOMPARE(elements.size(), size_t{2});
    QCOMPARE(elements[0].kind, kind);  // first on the page: nothing was selected
    QCOMPARE(QString::fromStdString(elements[0].comment), "New " + entry);
    QCOMPARE(window.document().undo_stack().count(), 1);
    // SavedLine is called again for the failure message, so a mismatch prints the line that was
    // saved.
    QVERIFY2(SavedLine(window, "New " + entry).startsWith(start), qPrintable(SavedLine(window, "New " + entry)));
    QVERIFY(SettledPreview(window) != before);

    window.document().undo_stack().undo();
    QCOMPARE(Elements(window).size(), size_t{1});
    // One undo removes the add, and the preview matches the baseline exactly.
    QCOMPARE(SettledPreview(window), before);
  }

  // Every kind's Edit: Cancel leaves the element as it was, Ok is one step
  // that the saved script shows.
  void everyKindIsEditedInItsDialog_data() {
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Text") << uint(kKindText) << "Edit text";
    QTest::newRow("Digt") << uint(kKindDigt) << "Edit digt";
    QTest::newRow("Image") << uint(kKindImage) << "Image select";
    QTest::newRow("Rectangle") << uint(kKindRectangle) << "Edit rect";
    QTest::newRow("Pictogram") << uint(kKindPictogram) << "Edit pictogram";
    QTest::newRow("Arrow") << uint(kKindArrow) << "Edit arrow";
    QTest::newRow("Ticks") << uint(kKindTicks) << "Edit ticks";
    QTest::newRow("Bar T") << uint(kKindBarT) << "Edit bar T";
    QTest::newRow("Bar L") << uint(kKindBarL) << "Edit bar L";
    QTest::newRow("Bar S") << uint(kKindBarS) << "Edit bar S";
  }
  void everyKindIsEditedInItsDialog() {
    QFETCH(uint, kind);
    QFETCH(QString, caption);
    TForm1 window(folder_.filePath("Options.ini"));
    QVERIFY(Start(window, WriteScript(kFixture)));
    EditDocument& document = window.document();
    QVERIFY(!document.BeginAdd(kind));
    // The element is added through the document without a dialog, which leaves one step on the
    // undo stack.
    QVERIFY(document.AddElement(kind, document.NewParams(kind), "Original"));
    const Struct_gr_element added = Elements(window)[0];
    // Makes an answer for a name and for Ok or Cancel: the image choice is confirmed by choosing
    // row 0 or cancelled with Escape after typing; other dialogs use the "name" field and the
    // button.
    const auto answer = [kind](const QString& name, bool ok) {
      return [kind, name, ok](QWidget& modal) {
        if (kind == kKindImage) {
          if (ok) return ChooseImage(modal, name, 0);
          Retype(modal.findChild<QLineEdit*>(), name);
          return QTest::keyClick(&modal, Qt::Key_Escape);
        }
        Retype(modal.findChild<QLineEdit*>("name"), name);
        Click(modal, ok ? "Ok" : "Cancel");
      };
    };
    QString seen;
    // Cancel first: the name typed before Cancel must leave the element equal to the added one.
    WhenModal([&, cancel = answer("Dropped", false)](QWidget& modal) {
      seen = modal.windowTitle();
      cancel(modal);
    });
    PressEdit(window);
    QCOMPARE(seen, caption);
    QVERIFY(Elements(window)[0] == added);
    QCOMPARE(document.undo_stack().count(), 1);  // the add alone

    WhenModal(answer("Renamed", true));
    PressEdit(window);
    QCOMPARE(Elements(window)[0].comment, std::string("Renamed"));
    // Ok with only the name changed keeps the parameters equal and adds one undo step.
    QVERIFY(Elements(window)[0].params == added.params);
    QCOMPARE(document.undo_stack().count(), 2);
    // The saved line begins with the kind's script keyword, as kElementKeywords gives it.
    QVERIFY(SavedLine(window, "Renamed").startsWith(QString::fromUtf8(kElementKeywords[kind].data()) + "="));
    document.undo_stack().undo();
    QVERIFY(Elements(window)[0] == added);
  }

  void cancelAddsNothing() {
    TForm1 window(folder_.filePath("Options.ini"));
    QVERIFY(Start(window, WriteScript(kFixture)));
    WhenModal([](QWidget& modal) {
      Retype(modal.findChild<QLineEdit*>("name"), "Never");
      // Escape ends the dialog as Cancel does, so the typed name is dropped.
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    AddMenuEntry(window, "Arrow")->trigger();
    QCOMPARE(Elements(window).size(), size_t{1});
    QCOMPARE(window.document().undo_stack().count(), 0);
    // The image choice is refused the same way.
    WhenModal([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });  // the image choice
    AddMenuEntry(window, "Image")->trigger();
    QCOMPARE(Elements(window).size(), size_t{1});
  }

  void anEmptyColourLibraryRefusesTheAdd() {
    TForm1 window(folder_.filePath("Options.ini"));
    QVERIFY(Start(window, WriteScript(kNoColours)));
    QString told;
    // Only a message box is answered; any other modal dialog is left to the ten-second reject.
    WhenModal([&](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        told = box->text();
        box->accept();
      }
    });
    AddMenuEntry(window, "Text")->trigger();
    // The message must match word for word, and the fixture's box stays the only element.
    QCOMPARE(told, QString("Color library is empty!"));
    QCOMPARE(Elements(window).size(), size_t{1});
  }

  void anEmptyFontLibraryRefusesTextAndDigt() {
    TForm1 window(folder_.filePath("Options.ini"));
    // A palette but no fonts, so only the font library is empty.
    QVERIFY(Start(window, WriteScript("COLOR_PALETTE.1=0xFFFFFFFF;\nGREND;\nEND;\n")));
    for (const QString entry : {"Text", "Digt"}) {
      QString told;
      // Each pass queues its own answer, since one WhenModal serves one modal.
      WhenModal([&](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
          told = box->text();
          box->accept();
        }
      });
      AddMenuEntry(window, entry)->trigger();
      QCOMPARE(told, QString("Font library is empty!"));
    }
    // The script has no element, so after both refusals the page is still empty.
    QVERIFY(Elements(window).empty());
  }

  // The image choice's Name field holds one line, as the element dialogs'
  // Name does, and offers no Delete: the asking element holds image numbers.
  void theImageChoiceKeepsTheNameOneLineAndHasNoDelete() {
    TForm1 window(folder_.filePath("Options.ini"));
    QVERIFY(Start(window, WriteScript(kFixture)));
    bool delete_enabled = true;
    WhenModal([&](QWidget& modal) {
      for (QPushButton* button : modal.findChildren<QPushButton*>())
        if (button->text() == "Delete") delete_enabled = button->isEnabled();
      auto* name = modal.findChild<QLineEdit*>();
      name->setFocus();
      // The pasted text holds a line break that the field drops, giving "Fuellamp".
      QApplication::clipboard()->setText("Fuel\nlamp");
      QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
      PickImage(modal, 0);
    });
    AddMenuEntry(window, "Image")->trigger();
    QVERIFY(!delete_enabled);
    QCOMPARE(Elements(window)[0].comment, std::string("Fuellamp"));
  }

  // The dialog edits the element's own record: the preview and the list
  // follow every change; Cancel puts record and comment back, Ok is one step.
  void editShowsEveryChangeAndCancelPutsItBack() {
    TForm1 window(folder_.filePath("Options.ini"));
    QVERIFY(Start(window, WriteScript(kFixture)));
    const QImage before = SettledPreview(window);
    const Struct_gr_element box = Elements(window)[0];
    // Selects the box, so Ctrl+E edits it.
    window.document().SelectRow(0);

    QString live_name;
    bool live_drawn = false;
    WhenModal([&](QWidget& modal) {
      QCOMPARE(modal.windowTitle(), QString("Edit rect"));
      Retype(modal.findChild<QLineEdit*>("name"), "Wide box");
      // The width field is found by object name as a plain QWidget and typed into like the name.
      Retype(modal.findChild<QWidget*>("w"), "120");
      // Read while the dialog is still open: the record already holds the typed name, and the
      // preview has redrawn.
      live_name = QString::fromStdString(Elements(window)[0].comment);
      live_drawn = SettledPreview(window) != before;
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    PressEdit(window);
    QCOMPARE(live_name, QString("Wide box"));
    QVERIFY(live_drawn);
    // Escape put back the record and the comment, and left no undo step.
    QVERIFY(Elements(window)[0] == box);
    QCOMPARE(window.document().undo_stack().count(), 0);

    WhenModal([&](QWidget& modal) {
      Retype(modal.findChild<QWidget*>("w"), "120");
      // Return in the width field accepts the dialog, which this case counts as one step.
      QTest::keyClick(modal.findChild<QWidget*>("w"), Qt::Key_Return);
    });
    PressEdit(window);
    QCOMPARE(std::get<RectangleParams>(Elements(window)[0].params).w, 120);
    QCOMPARE(window.document().undo_stack().count(), 1);
    // The saved box line shows the new width between its other fields.
    QVERIFY(SavedLine(window, "Box").contains("|W:120|"));
    window.document().undo_stack().undo();
    QVERIFY(Elements(window)[0] == box);
  }

  // An IMAGE element is edited through the image choice: without a chosen
  // image, neither its image nor its comment changes.
  void anImageIsEditedThroughTheImageChoice() {
    TForm1 window(folder_.filePath("Options.ini"));
    // A lone IMAGE element whose comment is "Fuel".
    QVERIFY(Start(window, WriteScript(QByteArray("IMAGE_LOAD.1=\"icon_fuel.png\";\n"
                                                 "IMAGE=X:10|Y:10|IMAGE:1;//Fuel\n"
                                                 "GREND;\nEND;\n"))));
    window.document().SelectRow(0);
    WhenModal([](QWidget& modal) {
      Retype(modal.findChild<QLineEdit*>(), "Typed and dropped");
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    PressEdit(window);
    QCOMPARE(Elements(window)[0].comment, std::string("Fuel"));
    QCOMPARE(window.document().undo_stack().count(), 0);

    QString preselected_name;
    WhenModal([&](QWidget& modal) {
      // The Name field comes up holding the element's comment.
      preselected_name = modal.findChild<QLineEdit*>()->text();
      ChooseImage(modal, "Fuel lamp", 0);
    });
    PressEdit(window);
    QCOMPARE(preselected_name, QString("Fuel"));
    QCOMPARE(Elements(window)[0].comment, std::string("Fuel lamp"));
    QCOMPARE(window.document().undo_stack().count(), 1);
  }

  // A double-click on an element's row edits it; the popup's Edit... too.
  void doubleClickAndThePopupOpenTheDialog() {
    TForm1 window(folder_.filePath("Options.ini"));
    QVERIFY(Start(window, WriteScript(kFixture)));
    ElementListView& list = window.element_list();
    // Centre of the first row, the fixture's box.
    const QPoint row = list.visualRect(list.model()->index(0, 0)).center();
    QString caption;
    WhenModal([&](QWidget& modal) {
      caption = modal.windowTitle();
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
    // A click to select the row, then the double-click that opens the edit.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
    QCOMPARE(caption, QString("Edit rect"));

    caption.clear();
    QAction* edit = nullptr;
    // Takes the last action in the window with this text.
    for (QAction* action : window.findChildren<QAction*>())
      if (action->text() == "Edit...") edit = action;
    QVERIFY(edit && edit->isEnabled());
    WhenModal([&](QWidget& modal) {
      caption = modal.windowTitle();
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    edit->trigger();
    QCOMPARE(caption, QString("Edit rect"));
  }

  // The tool buttons run the Add menu's commands in its order, each with its kind's picture.
  void theToolButtonsShowTheirKinds() {
    TForm1 window(folder_.filePath("Options.ini"));
    const QList<QAction*> tools = window.findChild<QToolBar*>()->actions();
    const QList<QAction*> entries = AddMenu(window)->actions();
    // Ten tools, one for each kind the Add menu lists.
    QCOMPARE(tools.size(), 10);
    const std::array<uint32_t, 10> kinds = {kKindText,  kKindDigt,  kKindImage, kKindRectangle, kKindPictogram,
                                            kKindArrow, kKindTicks, kKindBarT,  kKindBarL,      kKindBarS};
    for (int i = 0; i < 10; ++i) {
      QCOMPARE(tools[i]->text(), entries[i]->text());
      // Both pictures are converted to ARGB32 at 16 by 16, so they compare pixel by pixel whatever
      // their stored formats.
      const QImage shown = tools[i]->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
      const QImage drawn = KindIcon(KindIconIndex(kinds[static_cast<size_t>(i)])).toImage().convertToFormat(QImage::Format_ARGB32);
      QVERIFY2(shown == drawn, qPrintable(tools[i]->text()));
    }
  }

  void theAddsWaitForAnOpenProject() {
    TForm1 window(folder_.filePath("Options.ini"));
    window.show();
    // No project is opened here, so the Add menu and every tool must be disabled.
    QVERIFY(!AddMenu(window)->isEnabled());
    for (QAction* action : window.findChild<QToolBar*>()->actions()) QVERIFY(!action->isEnabled());
    AddMenuEntry(window, "Bar S")->trigger();  // a shortcut that reached it all the same
    // Neither an undo step nor a modal dialog may follow the trigger.
    QCOMPARE(window.document().undo_stack().count(), 0);
    QVERIFY(!QApplication::activeModalWidget());
  }
};

}  // namespace velk

// QTEST_MAIN makes the QApplication the windows need and runs every private slot as a case.
QTEST_MAIN(velk::AddEditWindowTest)
#include "add_edit_window_test.moc"
