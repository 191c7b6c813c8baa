// Groups, the clipboard and the page tools in their windows, offscreen:
// TfGroup, TfAddToGroup, TfSwapPage and TfEnableList on their own, then the
// main window's keys, popup and page selector driving them, with the model,
// the list and the clipboard checked after each. A dialog is answered from
// the event loop that shows it.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <memory>
#include <mutex>

#include "editing/clipboard_payload.h"
#include "editing/element_list.h"
#include "editor/clipboard_mime.h"
#include "editor/edit_document.h"
#include "editor/element_list_view.h"
#include "editor/main_window.h"
#include "editor/tf_add_to_group.h"
#include "editor/tf_enable_list.h"
#include "editor/tf_group.h"
#include "editor/tf_swap_page.h"
#include "model/project.h"

namespace velk {
namespace {

// Page 1: 0 "First" (ENABLE DI.3), 1 the GROUP entry "Pair" of a closed group
// holding 2 "Member A" and 3 "Member B", 4 "Loose"; rows First, Pair, Loose.
// Page 3: "Third".
constexpr char kFixture[] =
    "COLOR_PALETTE.1=0xFFFFFFFF;\n"
    "RECTANGLE=X:100|Y:100|W:100|H:80|COLOUR1:1|ENABLE:DI.3;//First\n"
    "RECTANGLE=X:400|Y:100|W:60|H:40|COLOUR1:1|GROUP:\"Pair\";//Member A\n"
    "RECTANGLE=X:500|Y:120|W:60|H:40|COLOUR1:1|GROUP:\"Pair\";//Member B\n"
    "RECTANGLE=X:700|Y:300|W:50|H:50|COLOUR1:1;//Loose\n"
    "RECTANGLE=PAGE:3|X:10|Y:10|W:50|H:50|COLOUR1:1;//Third\n"
    "GREND;\nEND;\n";
// With Pair closed, page 1 shows three rows.
constexpr int kRowFirst = 0;
constexpr int kRowPair = 1;
constexpr int kRowLoose = 2;

// Acts on the next modal window once it is up, from the event loop that
// shows it; gives up after five seconds, and when it goes out of scope.
class OnModal {
 public:
  // Every 5 ms, from whatever event loop is running, the timer looks for an active modal widget;
  // the action runs once, on the first one found, even if it is not the expected kind, and after 5
  // s without one the timer stops.
  explicit OnModal(std::function<void(QWidget&)> act) {
    clock_.start();
    // The lambda captures this, so the object must stay in place while its timer runs; a member
    // timer also stops with it.
    QObject::connect(&timer_, &QTimer::timeout, [this, act = std::move(act)] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        timer_.stop();
        seen_ = true;
        act(*modal);
      } else if (clock_.elapsed() > 5000) {
        timer_.stop();
      }
    });
    timer_.start(5);
  }
  // Tells whether any modal window appeared.
  bool seen() const { return seen_; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  bool seen_ = false;
};

// What a message box said; it is answered with `answer`.
struct Box {
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};
// Held by pointer so that the captured this stays valid for the caller's scope; seen must outlive
// it.
std::unique_ptr<OnModal> Answer(Box& seen, QMessageBox::StandardButton answer = QMessageBox::Ok) {
  return std::make_unique<OnModal>([&seen, answer](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    // Any other modal is left alone, and the action does not run again because the timer has
    // already stopped.
    if (!box) return;
    seen = {box->text(), box->icon()};
    // Clicking the answer's button closes the box with that answer; the box must have that button.
    box->button(answer)->click();
  });
}

// Types `name` into the group window's Name field, then Ok (or Cancel).
std::unique_ptr<OnModal> Name(const QString& name, bool ok = true, QString* proposed = nullptr,
                              QPoint* at = nullptr) {
  // Captures by value, so proposed and at must outlive the returned object.
  return std::make_unique<OnModal>([=](QWidget& modal) {
    auto* window = qobject_cast<TfGroup*>(&modal);
    if (!window) return;
    // What the field holds before typing is the name the window proposed.
    if (proposed) *proposed = window->name_field().text();
    if (at) *at = window->pos();
    // Selecting everything first makes the insert replace the whole field.
    window->name_field().selectAll();
    window->name_field().insert(name);  // as typed, Cyrillic too
    if (ok) QTest::keyClick(&window->name_field(), Qt::Key_Return);
    else window->reject();
  });
}

}  // namespace

class GroupWindowsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  int scripts_ = 0;

  QString Options() const { return folder_.filePath("Options.ini"); }
  QString Fixture() {
    // Each call writes a new numbered script (scr1.txt, scr2.txt, ...) with the fixture.
    const QString path = folder_.filePath(QString("scr%1.txt").arg(++scripts_));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(kFixture);
    return path;
  }
  // The window is shown at a fixed size and must become active before the script is opened; the
  // start succeeds once it has shown a cycle within 5 s.
  static bool Start(TForm1& window, const QString& script) {
    window.resize(1311, 752);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    window.OpenScript(script);
    return QTest::qWaitFor([&] { return window.cycles_shown() > 0; }, 5000);
  }
  // A key as the user presses it: to the control with the focus, else the
  // window. Offscreen, no window manager gives the main window back its
  // activation when a dialog closes; here the user would click it.
  static void Press(TForm1& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    if (QApplication::activeWindow() != &window) {
      window.activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), &window);
    }
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, key, modifiers);
  }
  static void ClickRow(TForm1& window, int row) {
    ElementListView& list = window.element_list();
    // Clicks the centre of the row's rectangle in the view's viewport.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 0)).center());
  }
  // The comments of a page's elements, GROUP entries by their name.
  static QStringList Order(TForm1& window, int page = 1) {
    // The project is read under the window's model lock.
    std::lock_guard lock(window.model());
    QStringList order;
    for (const Struct_gr_element& element : window.project().Page(page).elements)
      order << QString::fromStdString(element.comment);
    return order;
  }
  static int GroupOf(TForm1& window, const QString& comment, int page = 1) {
    std::lock_guard lock(window.model());
    for (const Struct_gr_element& element : window.project().Page(page).elements)
      if (QString::fromStdString(element.comment) == comment) return element.group_number;
    return -1;
  }
  static QByteArray Clipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Empty when the clipboard has no data or none in the payload format.
    return data ? data->data(PayloadMimeType()) : QByteArray();
  }

 private Q_SLOTS:
  void theGroupWindowGivesTheLastNameThatFitsAGroup() {
    TfGroup window;
    const QPoint pointer(600, 400);
    std::optional<std::string> name;
    QPoint at;
    {
      const auto typed = Name("Gauge", true, nullptr, &at);
      // Name answers the window with "Gauge" and also records where the window stood.
      name = window.Ask("Create to group", "GroupName", pointer);
    }
    QCOMPARE(window.windowTitle(), QString("Create to group"));
    QCOMPARE(name, std::optional<std::string>("Gauge"));
    // For example, with the pointer at (600, 400) and a width w, the window stands at x = 600 -
    // w/2, y = 400.
    QCOMPARE(at, QPoint(pointer.x() - window.width() / 2, pointer.y()));  // centre and top at the pointer

    // Sets the field directly and accepts, so whatever is typed is judged by the window's accept
    // alone.
    const auto keep = [&](const QString& typed) {
      const OnModal answer([&](QWidget&) {
        window.name_field().setText(typed);
        window.accept();
      });
      return window.Ask("Edit group", "Дверь", pointer);
    };
    QCOMPARE(keep(""), std::optional<std::string>("Дверь"));  // an emptied field keeps the last name
    // Past a record's 99 bytes the field itself is cut, so the name is what it shows.
    QCOMPARE(keep(QString(100, 'x')), std::optional<std::string>(std::string(99, 'x')));
    QCOMPARE(window.name_field().text(), QString(99, 'x'));
    QCOMPARE(keep("A|B//C"), std::optional<std::string>("AB/C"));  // what its quotes cannot hold
    // Exactly 99 bytes are kept whole.
    QCOMPARE(keep(QString(99, 'x')), std::optional<std::string>(std::string(99, 'x')));
    {
      const OnModal escape([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
      // Escape answers with no name.
      QCOMPARE(window.Ask("Edit group", "Дверь", pointer), std::nullopt);
    }
    {
      const auto cancel = Name("Other", false);
      // Cancel also answers with no name, whatever was typed.
      QCOMPARE(window.Ask("Edit group", "Дверь", pointer), std::nullopt);
    }
  }

  void theGroupChoiceGivesTheChosenRow() {
    TfAddToGroup window;
    const QStringList entries = {"Pair", "Lamps", "Remove from group"};
    int first_row = -1;
    {
      const OnModal choose([&](QWidget&) {
        // The list opens on row 0; two Downs reach row 2, "Remove from group", and Return chooses
        // it.
        first_row = window.list().currentRow();
        QTest::keyClick(&window.list(), Qt::Key_Down);
        QTest::keyClick(&window.list(), Qt::Key_Down);
        QTest::keyClick(&window.list(), Qt::Key_Return);
      });
      QCOMPARE(window.Choose(entries, {300, 300}), std::optional<int>(2));
    }
    QCOMPARE(window.windowTitle(), QString("Add to group"));
    QCOMPARE(first_row, 0);
    const OnModal escape([&](QWidget&) { QTest::keyClick(&window.list(), Qt::Key_Escape); });
    QCOMPARE(window.Choose(entries, {300, 300}), std::nullopt);
  }

  void theSwapWindowStaysOpenForTheSamePage() {
    TfSwapPage window;
    QCOMPARE(window.windowTitle(), QString("Swap Page"));
    // Pages default to 1 and 2, and each box offers ten pages.
    QCOMPARE(window.first().currentText(), QString("1"));
    QCOMPARE(window.second().currentText(), QString("2"));
    QCOMPARE(window.first().count(), 10);
    bool open_after_same = false;
    {
      const OnModal swap([&](QWidget&) {
        // Index 0 makes both pages 1: that swap keeps the window open; index 9 then chooses page
        // 10, and Ask returns (1, 10).
        window.second().setCurrentIndex(0);
        window.swap_button().click();
        open_after_same = window.isVisible();
        window.second().setCurrentIndex(9);
        window.swap_button().click();
      });
      QCOMPARE(window.Ask(), std::optional(std::pair(1, 10)));
    }
    QVERIFY(open_after_same);
    QCOMPARE(window.second().currentText(), QString("10"));  // kept for the next use
    const OnModal escape([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    QCOMPARE(window.Ask(), std::nullopt);
  }

  void theEnableListAcceptsOnEnterOnly() {
    TfEnableList window;
    const QStringList entries = {"@door", "HI", "LO", "DI"};
    QString chosen;
    {
      const OnModal enter([&](QWidget&) {
        chosen = window.list().currentItem() ? window.list().currentItem()->text() : QString();
        QTest::keyClick(&window.list(), Qt::Key_Return);
      });
      // Run with 3 starts on "DI", and Return accepts it.
      QVERIFY(window.Run(entries, 3));
    }
    QCOMPARE(chosen, QString("DI"));
    const OnModal escape([&](QWidget&) { QTest::keyClick(&window.list(), Qt::Key_Escape); });
    // With -1 no entry is preset, and Escape makes Run return false.
    QVERIFY(!window.Run(entries, -1));
  }

  void shiftGMakesAGroupOfTheSelectedElement() {
    TForm1 window(Options());
    QVERIFY(Start(window, Fixture()));
    // Loose is selected, and the pointer is placed where the group window will appear.
    ClickRow(window, kRowLoose);
    QCursor::setPos(600, 400);
    {
      QString proposed;
      const auto typed = Name("Box", true, &proposed);
      Press(window, Qt::Key_G, Qt::ShiftModifier);
      QVERIFY(typed->seen());
      QCOMPARE(proposed, QString("GroupName"));
    }
    // The new entry, Box, is inserted before Loose, and Loose joins group 2.
    QCOMPARE(Order(window), (QStringList{"First", "Pair", "Member A", "Member B", "Box", "Loose"}));
    QCOMPARE(window.group_window().windowTitle(), QString("Create to group"));
    // Three rows: First, Pair and the closed Box.
    QCOMPARE(window.editor().rows.size(), 3u);  // the new group is closed
    QCOMPARE(window.editor().selected_row, kRowLoose);
    QCOMPARE(GroupOf(window, "Loose"), 2);
    Press(window, Qt::Key_Backspace, Qt::AltModifier);  // Edit ▸ Undo
    QCOMPARE(Order(window), (QStringList{"First", "Pair", "Member A", "Member B", "Loose"}));

    Box seen;
    {
      std::lock_guard lock(window.model());
      // At 100 the create is refused with an information box, and no element is added.
      window.project().next_group = 100;
    }
    const auto told = Answer(seen);
    Press(window, Qt::Key_G, Qt::ShiftModifier);
    QCOMPARE(seen.text, QString("Достигнут лимит по группам"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(Order(window).size(), 5);
  }

  void ctrlGJoinsTheChosenGroupOrTellsThatThereIsNone() {
    TForm1 window(Options());
    QVERIFY(Start(window, Fixture()));
    ClickRow(window, kRowFirst);
    {
      QStringList offered;
      const OnModal choose([&](QWidget& modal) {
        auto& chooser = static_cast<TfAddToGroup&>(modal);
        for (int i = 0; i < chooser.list().count(); ++i) offered << chooser.list().item(i)->text();
        // Accepting as it opens chooses the first row, Pair, the only group offered, since First
        // belongs to none.
        chooser.accept();
      });
      Press(window, Qt::Key_G, Qt::ControlModifier);
      QCOMPARE(offered, QStringList{"Pair"});
    }
    // From above: the first member, in the group now open.
    QCOMPARE(Order(window), (QStringList{"Pair", "First", "Member A", "Member B", "Loose"}));
    // First is now in group 1, and Pair is open, so all five rows show.
    QCOMPARE(GroupOf(window, "First"), 1);
    QCOMPARE(window.editor().rows.size(), 5u);

    // Page 3 has no groups, so Ctrl+G only tells that there are none.
    window.SelectPage(3);
    ClickRow(window, 0);
    Box seen;
    const auto told = Answer(seen);
    Press(window, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(seen.text, QString("Нет созданных групп"));
  }

  void thePopupOffersThePagesGroupsAndRemoveForAMember() {
    TForm1 window(Options());
    QVERIFY(Start(window, Fixture()));
    // The popup is found by its "Create to group" action.
    QMenu* popup = nullptr;
    for (QMenu* menu : window.findChildren<QMenu*>())
      for (QAction* action : menu->actions())
        if (action->text() == "Create to group") popup = menu;
    QVERIFY(popup);
    const auto submenu = [&]() -> QMenu* {
      // The popup is shown so that its submenu is built for the current selection, then hidden.
      popup->popup({200, 200});
      QMenu* found = nullptr;
      for (QAction* action : popup->actions())
        if (action->text() == "Add to group2") found = action->menu();
      popup->hide();
      return found;
    };
    const auto texts = [](QMenu* menu) {
      QStringList list;
      for (QAction* action : menu->actions()) list << action->text();
      return list;
    };
    ClickRow(window, kRowPair);
    QVERIFY(!submenu());  // a GROUP entry joins nothing
    // Once Pair is opened, the rows are First, Pair, Member A, Member B, Loose, so row 3 is Member
    // B.
    window.document().DoubleClickRow(kRowPair);  // open Pair
    ClickRow(window, kRowPair + 2);              // Member B
    QMenu* offered = submenu();
    QVERIFY(offered);
    QCOMPARE(texts(offered), (QStringList{"Pair", "Remove from group"}));
    // The last action, "Remove from group", puts Member B before the Pair entry.
    offered->actions().last()->trigger();
    QCOMPARE(Order(window), (QStringList{"First", "Member B", "Pair", "Member A", "Loose"}));
    // Loose is now row 4.
    ClickRow(window, kRowLoose + 2);  // Loose, below Member B and Member A
    QCOMPARE(texts(submenu()), QStringList{"Pair"});  // made anew: no "Remove" for a loose element
  }

  void deletingAGroupEntryAsksFirst() {
    TForm1 window(Options());
    QVERIFY(Start(window, Fixture()));
    ClickRow(window, kRowPair);
    Box seen;
    {
      // Delete on a GROUP entry asks first; answered No, all five elements stay.
      const auto no = Answer(seen, QMessageBox::No);
      Press(window, Qt::Key_Delete);
    }
    QCOMPARE(seen.text, QString("Delete all elements with group?"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(Order(window).size(), 5);
    {
      const auto yes = Answer(seen, QMessageBox::Yes);
      Press(window, Qt::Key_Delete);
    }
    QCOMPARE(Order(window), (QStringList{"First", "Loose"}));  // the closed group's members too
    QCOMPARE(window.document().undo_stack().undoText(), QString("Delete group"));
  }

  void copyAndPasteAGroupThroughTheClipboard() {
    TForm1 window(Options());
    QVERIFY(Start(window, Fixture()));
    ClickRow(window, kRowPair);
    Press(window, Qt::Key_C, Qt::ControlModifier);
    const QByteArray copied = Clipboard();
    // A copy is one fixed-size block, and for a group the flag byte at kGroupFlagOffset is 1.
    QCOMPARE(copied.size(), static_cast<qsizetype>(kPayloadSize));
    QCOMPARE(copied.at(static_cast<qsizetype>(kGroupFlagOffset)), '\1');

    window.SelectPage(3);
    ClickRow(window, 0);
    // At (0, 0) the window placed at the pointer would go off the screen.
    QCursor::setPos(0, 0);
    QString proposed;
    QPoint at;
    {
      const auto typed = Name("Copy", true, &proposed, &at);
      Press(window, Qt::Key_V, Qt::ControlModifier);
    }
    // The proposed name is the group's name followed by _add_1.
    QCOMPARE(proposed, QString("Pair_add_1"));
    QVERIFY(at.x() >= 1 && at.y() >= 1);  // the paste's window keeps its corner on the screen
    QCOMPARE(Order(window, 3), (QStringList{"Copy", "Member A", "Member B", "Third"}));
    // The pasted group takes number 2 on page 3, and its entry, row 0, is selected.
    QCOMPARE(GroupOf(window, "Member B", 3), 2);
    QCOMPARE(window.editor().selected_row, 0);

    // A copy the payload cannot carry is refused and leaves the clipboard alone.
    window.SelectPage(1);
    ClickRow(window, kRowPair);
    // 40 bytes is more than the 35 a copy can carry.
    window.document().RenameGroup(std::string(40, 'n'));
    Box seen;
    {
      const auto told = Answer(seen);
      Press(window, Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(seen.text, QString("A group name of more than 35 bytes cannot be copied."));
    QCOMPARE(Clipboard(), copied);
  }

  void aPasteTakesOnlyAWholeValidBlockAndAnAcceptedLogic() {
    TForm1 window(Options());
    QVERIFY(Start(window, Fixture()));
    ClickRow(window, kRowFirst);
    Press(window, Qt::Key_C, Qt::ControlModifier);
    QByteArray block = Clipboard();
    QCOMPARE(block.size(), static_cast<qsizetype>(kPayloadSize));
    ClickRow(window, kRowLoose);

    // Another program's block under the format: said why, nothing pasted.
    block[static_cast<qsizetype>(kRecordsOffset + 72)] = 4;  // a kind that no element has
    // The clipboard takes ownership of the mime data.
    auto* data = new QMimeData;
    data->setData(PayloadMimeType(), block);
    QGuiApplication::clipboard()->setMimeData(data);
    Box seen;
    {
      const auto told = Answer(seen);
      Press(window, Qt::Key_V, Qt::ControlModifier);
    }
    // Elements of the copy are numbered from 1 in the message.
    QCOMPARE(seen.text, QString("Element 1 of the copy is of a kind this program does not know."));
    QCOMPARE(Order(window).size(), 5);

    // Text on the clipboard is no copy of elements: nothing at all happens.
    QGuiApplication::clipboard()->setText("RECTANGLE=W:5|H:5;");
    {
      // Any dialog would be rejected at once; none may appear.
      const OnModal nothing([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
      Press(window, Qt::Key_V, Qt::ControlModifier);
      QVERIFY(!nothing.seen());
    }
    ClickRow(window, kRowFirst);
    Press(window, Qt::Key_C, Qt::ControlModifier);
    {
      std::lock_guard lock(window.model());
      // Without an accepted logic Ctrl+V pastes nothing; once the logic is accepted again, the
      // copy of First goes in before Loose.
      window.project().logic_valid = false;
    }
    Press(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Order(window).size(), 5);
    {
      std::lock_guard lock(window.model());
      window.project().logic_valid = true;
    }
    ClickRow(window, kRowLoose);
    Press(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Order(window), (QStringList{"First", "Pair", "Member A", "Member B", "First", "Loose"}));
  }

  void swapFromThePageSelectorShowsTheOtherPageAtOnce() {
    TForm1 window(Options());
    QVERIFY(Start(window, Fixture()));
    QAction* swap = nullptr;
    // The SWAP action is found among the combo boxes' actions.
    for (QComboBox* box : window.findChildren<QComboBox*>())
      for (QAction* action : box->actions())
        if (action->text() == "SWAP") swap = action;
    QVERIFY(swap);
    {
      const OnModal choose([&](QWidget&) {
        TfSwapPage& pages = window.swap_page_window();
        // Index 2 is page 3.
        pages.second().setCurrentIndex(2);
        pages.swap_button().click();
      });
      swap->trigger();
    }
    // The pages trade their elements: page 1 now holds Third, and page 3 holds the old page 1.
    QCOMPARE(Order(window, 1), QStringList{"Third"});
    QCOMPARE(Order(window, 3), (QStringList{"First", "Pair", "Member A", "Member B", "Loose"}));
    // Page 1 now shows one row.
    QCOMPARE(window.editor().rows.size(), 1u);
    {
      std::lock_guard lock(window.model());
      // Group 1's record moves to page 3, and Third's page field now reads 1.
      QCOMPARE(window.project().groups[1].page, 3);
      QCOMPARE(window.project().Page(1).elements[0].page, 1);
    }
    // Without an accepted logic the command does nothing.
    {
      std::lock_guard lock(window.model());
      window.project().logic_valid = false;
    }
    // With the logic not accepted, triggering SWAP must show no dialog.
    const OnModal nothing([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    swap->trigger();
    QVERIFY(!nothing.seen());
  }

  void shiftEListsTheVisibleEntriesWithTheEnableInputChosen() {
    TForm1 window(Options());
    QVERIFY(Start(window, Fixture()));
    // First's ENABLE input is DI.3, so the list opens on DI.
    ClickRow(window, kRowFirst);
    QString chosen;
    {
      const OnModal enter([&](QWidget&) {
        QListWidget& list = window.enable_list_window().list();
        chosen = list.currentItem() ? list.currentItem()->text() : QString();
        QTest::keyClick(&list, Qt::Key_Return);
      });
      Press(window, Qt::Key_E, Qt::ShiftModifier);
      QVERIFY(enter.seen());
    }
    QCOMPARE(chosen, QString("DI"));
    QCOMPARE(window.document().undo_stack().count(), 0);  // the rows were the element's own
  }

  void editingAGroupEntryRenamesOnOkOnly() {
    TForm1 window(Options());
    QVERIFY(Start(window, Fixture()));
    ClickRow(window, kRowPair);
    {
      const auto cancelled = Name("Never", false);
      // The group window opens titled "Edit group"; Cancel leaves the name as it was.
      window.EditGroupEntry();
    }
    QCOMPARE(window.group_window().windowTitle(), QString("Edit group"));
    QCOMPARE(Order(window).value(1), QString("Pair"));
    {
      const auto renamed = Name("Пара");
      window.EditGroupEntry();
    }
    QCOMPARE(Order(window).value(1), QString("Пара"));
    std::lock_guard lock(window.model());
    // The group record's name changes too, not only the entry's comment.
    QCOMPARE(QString::fromStdString(window.project().groups[1].name), QString("Пара"));
  }
};

}  // namespace velk

// QTEST_MAIN makes the QApplication that the windows, clipboard and modal timers need.
QTEST_MAIN(velk::GroupWindowsTest)
#include "group_windows_test.moc"
