// The logic editor window in the real main window, offscreen: opened from
// the Logic entry, Build on F5, on closing and on losing activation, the keys,
// the find dialog, the word-at-caret highlight and the colouring read back as
// the editor's style bytes, the snippets and references, the elements
// relinked after a Build with the main window's rows and undo steps, and
// scripts nobody here wrote by hand.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <mutex>

#include "can/tf_can_list.h"
#include "editing/editor_state.h"
#include "editing/logic_colouring.h"
#include "editing/property_edits.h"
#include "editor/edit_document.h"
#include "editor/main_window.h"
#include "logic/logic_code_editor.h"
#include "logic/logic_edit_window.h"
#include "logic/logic_find_dialog.h"
#include "logic/logic_lexer.h"
#include "logic/snippet_list.h"
#include "model/project.h"
#include "script/references.h"
#include "support/message_boxes.h"
#include "support/window_rig.h"

namespace velk {
namespace {

// One element switched by TIM.1, which the logic calls @Fan.
constexpr char kFixture[] =
    "COLOR_PALETTE.1=0xFFFFFFFF;\n"
    "RECTANGLE=X:100|Y:100|W:50|H:50|COLOUR1:1|ENABLE:TIM.1;//Fan lamp\n"
    "GREND;\n"
    "@Fan=TIM.1=HI:200|LO:200|ENABLE:HI;\n"
    "@Speed=MATH.1=ADC.1*2;\n"
    "END;\n";
const QString kFanLogic = "@Fan=TIM.1=HI:200|LO:200|ENABLE:HI;\n@Speed=MATH.1=ADC.1*2;\nEND;";

using test::Boxes;

int MarkedLine(const LogicCodeEditor& editor) { return editor.markerFindNext(0, ~0u); }

// The style of every byte of `line`, one letter each as the core's tests
// write them: . default, c comment, n number, d "text", s 'text',
// h highlight, D digital, A analogue, O output, U user name.
QString StylesOf(const LogicCodeEditor& editor, int line) {
  const long start = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  QString letters;
  for (long at = start; at < end; ++at) {
    const long style = editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(at));
    letters += style >= 0 && style < kLogicStyleCount ? QChar(".cndshDAOU"[style]) : QChar('?');
  }
  return letters;
}

// The caret put where the mouse clicks, on byte `column` of `line`.
void ClickAt(LogicCodeEditor& editor, int line, int column) {
  const long position =
      editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) + column;
  const QPoint point(static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)),
                     static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)) +
                         2);
  QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, point + QPoint(1, 0));
}

void DoubleClickRow(SnippetList& list, int row, Qt::KeyboardModifiers modifiers = {}) {
  list.scrollToItem(list.item(row));
  const QPoint at = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, modifiers, at);
}

QStringList Rows(const SnippetList& list) {
  QStringList rows;
  for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
  return rows;
}

}  // namespace

class LogicEditorTest : public QObject {
  Q_OBJECT

 private:
  test::ScriptFolder folder_;

  QString Options() const { return folder_.Options(); }
  QString WriteScript(const QByteArray& text) { return folder_.Write(text); }
  // Whether `window` became the application's active window. A window made
  // for another counts as active with it (QWindow::isActive), so
  // qWaitForWindowActive cannot tell them apart.
  static bool WaitActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
  }
  // The main window with `script` open, the logic editor shown by Ctrl+L and active.
  static TfLogicEdit* Start(TForm1& window, const QString& script) {
    window.resize(1311, 752);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return nullptr;
    window.OpenScript(script);
    window.activateWindow();  // from the log window a failed open shows
    if (!WaitActive(&window)) return nullptr;
    ShowLogic(window);
    TfLogicEdit& logic = window.logic_editor();
    if (!WaitActive(&logic)) return nullptr;
    logic.editor().setFocus();
    return &logic;
  }
  // Ctrl+L where the main window's keys go.
  static void ShowLogic(TForm1& window) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_L, Qt::ControlModifier);
  }
  // New text as a paste would bring it.
  static void Paste(LogicCodeEditor& editor, const QString& text) {
    editor.selectAll();
    editor.replaceSelectedText(text);
  }
  static std::vector<std::string> LogicLines(TForm1& window) {
    std::lock_guard lock(window.model());
    return window.project().logic_text;
  }
  static Link Enable(TForm1& window) {
    std::lock_guard lock(window.model());
    return window.project().Page(1).elements[0].enable;
  }
  static QStringList VisibleEntries(TForm1& window) {
    QStringList entries;
    for (const NameBoxEntry& entry : window.editor().panel.visible.entries) entries << QString::fromStdString(entry.text);
    return entries;
  }

 private Q_SLOTS:
  void init() { QVERIFY(folder_.valid()); }

  void theLogicEntryShowsTheWindowWithItsControls() {
    TForm1 window(Options());
    QVERIFY(!window.findChild<QMenuBar*>()->actions().value(4)->isEnabled());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    QCOMPARE(logic->windowTitle(), QString("LogicEdit"));
    QStringList entries;
    for (const QAction* action : logic->menuBar()->actions()) {
      entries << action->text();
      QVERIFY(action->isEnabled());
    }
    QCOMPARE(entries, (QStringList{"CAN1_RX", "CAN2_RX", "Logger Setup"}));
    QLabel* hint = nullptr;
    for (QLabel* label : logic->findChildren<QLabel*>())
      if (label->text() == "Press F5 to update logic") hint = label;
    QVERIFY(hint && hint->font().bold());
    QList<int> panels;
    for (const QLabel* panel : logic->statusBar()->findChildren<QLabel*>()) panels << panel->width();
    QCOMPARE(panels, (QList<int>{600, 50}));

    LogicCodeEditor& editor = logic->editor();
    QCOMPARE(editor.text(), kFanLogic);
    QCOMPARE(editor.tabWidth(), 4);
    QCOMPARE(editor.edgeColumn(), 250);
    QCOMPARE(editor.edgeMode(), QsciScintilla::EdgeLine);
    QCOMPARE(editor.wrapMode(), QsciScintilla::WrapNone);
    QCOMPARE(editor.marginType(0), QsciScintilla::NumberMargin);
    const QFontInfo face(logic->lexer().defaultFont(kLogicDefault));
    QVERIFY(face.fixedPitch());

    QCOMPARE(logic->statements().count(), 23);
    QCOMPARE(logic->statements().item(8)->text(), QString("NOT.x=AND.1;"));
    QCOMPARE(Rows(logic->left_references()).first(), QString("VELK_RPM"));
    QCOMPARE(Rows(logic->left_references()).last(), QString("KEYPAD_TOGGLE.x"));
    QCOMPARE(Rows(logic->right_references()).size(), 20);
  }

  void placementComesFromAndGoesToOptions() {
    QFile options(Options());
    QVERIFY(options.open(QIODevice::WriteOnly));
    options.write("[FormLogicEdit]\nTop=40\nLeft=0\n");
    options.close();
    {
      TForm1 window(Options());
      TfLogicEdit* logic = Start(window, WriteScript(kFixture));
      QVERIFY(logic);
      // The window is as wide as the offscreen screen: only Top has room to show.
      QCOMPARE(logic->pos(), QPoint(0, 40));
      logic->move(300, 250);
      window.close();
    }
    QVERIFY(options.open(QIODevice::ReadOnly));
    QVERIFY(options.readAll().contains("[FormLogicEdit]\nTop=250\nLeft=300\n"));
  }

  // CAN1_RX and CAN2_RX open the channel list of their bus over the text as it
  // stands in the editor, built or not; the list's Delete is one step of the
  // editor's undo, and the list's place goes to Options.ini.
  void canEntriesOpenTheChannelListOfTheirBus() {
    {
      TForm1 window(Options());
      TfLogicEdit* logic = Start(window, WriteScript(kFixture));
      QVERIFY(logic);
      // Ok over a list it did not change leaves the text, and nothing to undo.
      test::WhenModal([](QWidget& modal) { static_cast<TfCanList&>(modal).button("Ok").click(); });
      logic->menuBar()->actions().value(0)->trigger();
      QCOMPARE(logic->editor().text(), kFanLogic);
      QVERIFY(!logic->editor().isUndoAvailable());

      logic->editor().InsertLineBefore(0, "@Oil=CAN2_CHANNEL.3=STD_ID:0x100;");
      logic->editor().InsertLineBefore(0, "CAN1_CHANNEL.1=STD_ID:0x186;");
      const std::string typed(logic->editor().Bytes());
      QAction* entries[2] = {logic->menuBar()->actions().value(0), logic->menuBar()->actions().value(1)};
      QStringList seen;
      for (QAction* entry : entries) {
        test::WhenModal([&](QWidget& modal) {
          auto* list = qobject_cast<TfCanList*>(&modal);
          QVERIFY(list);
          seen << list->windowTitle() << list->grid().item(0, 0)->text() << QString::number(list->grid().rowCount());
          list->reject();
        });
        entry->trigger();
      }
      QCOMPARE(seen, (QStringList{"CAN1_CHANNEL", "CAN1_CHANNEL.1", "1", "CAN2_CHANNEL", "@Oil", "1"}));
      QCOMPARE(std::string(logic->editor().Bytes()), typed);

      test::WhenModal([](QWidget& modal) {
        auto& list = static_cast<TfCanList&>(modal);
        list.grid().selectRow(0);
        list.button("Delete").click();
        list.move(120, 90);
        list.reject();
      });
      entries[1]->trigger();
      QCOMPARE(logic->editor().LineBytes(1), std::string_view("//@Oil=CAN2_CHANNEL.3=STD_ID:0x100;"));
      logic->editor().undo();
      QCOMPARE(std::string(logic->editor().Bytes()), typed);
      Boxes leave(QMessageBox::No);  // the typed channels are not saved
      window.close();
    }
    QFile options(Options());
    QVERIFY(options.open(QIODevice::ReadOnly));
    QVERIFY(options.readAll().contains("[FormCANList]\nTop=90\nLeft=120\n"));
  }

  void buildVerdicts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<int>("marked");
    QTest::addColumn<bool>("caret");  // the caret at the start of the marked line
    QTest::newRow("no semicolon") << "TIM.1=HI:200|LO:200|ENABLE:HI\nEND;" << "Logic:ERR = No \";\"" << 0 << true;
    QTest::newRow("extra") << "// x\nTIM.1=HI:200;|LO:200;\nEND;"
                           << "Logic:ERR = something extra after \";\"" << 1 << true;
    QTest::newRow("blanks and comment") << "AND.1 = TIM.1 | DI.1 ; // comment\n \t \n// only\nEND;" << "Logic:Ok" << -1
                                        << false;
    QTest::newRow("END bare") << "TIM.1=HI:1|LO:1;\nEND" << "Logic:Ok" << -1 << false;
    QTest::newRow("END spaced") << "E N D ;\nTIM.1=not parsed" << "Logic:Ok" << -1 << false;
    QTest::newRow("end lower case") << "TIM.1=HI:1|LO:1;\nend;\nEND;" << "Logic:ERR = " << 1 << true;
    QTest::newRow("declared twice") << "TIM.1=HI:1|LO:1;\nTIM.1=HI:2|LO:2;\nEND;"
                                    << "Logic:ERR = Элемент уже был объявлен" << 1 << true;
    QTest::newRow("no END") << "TIM.1=HI:1|LO:1;\n@x=DI.1;\n// last" << "Logic:ERR" << 2 << false;
    QTest::newRow("empty") << "" << "Logic:ERR" << -1 << false;
  }
  void buildVerdicts() {
    QFETCH(QString, text);
    QFETCH(QString, verdict);
    QFETCH(int, marked);
    QFETCH(bool, caret);
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    Paste(editor, text);
    editor.setCursorPosition(0, 3);
    editor.markerAdd(0, 1);  // a mark of an earlier Build goes
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(logic->Status(), verdict);
    QCOMPARE(MarkedLine(editor), marked);
    QCOMPARE(editor.text(), text);  // Build changes no text
    int line = 0;
    int index = 0;
    editor.getCursorPosition(&line, &index);
    if (caret) QCOMPARE(QPoint(index, line), QPoint(0, marked));
    std::lock_guard lock(window.model());
    QCOMPARE(window.project().logic_valid, verdict == "Logic:Ok");
  }

  void keysTypingEmptiesTheVerdictTabIsSwallowedCtrlSpaceCompletes() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    Paste(editor, "TIM.1=HI:1\nEND;");
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(logic->Status(), QString("Logic:ERR = No \";\""));
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Shift, Qt::Key_Home, Qt::Key_F4}) {
      QTest::keyClick(&editor, key);
      QVERIFY2(!logic->Status().isEmpty(), "a key that neither types nor erases keeps the verdict");
    }
    QTest::keyClick(&editor, Qt::Key_Tab);
    QCOMPARE(editor.text(), QString("TIM.1=HI:1\nEND;"));
    QVERIFY(!logic->Status().isEmpty());
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::keyClick(&editor, Qt::Key_Semicolon);
    QCOMPARE(logic->Status(), QString());
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(logic->Status(), QString("Logic:Ok"));
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QCOMPARE(logic->Status(), QString());
    QTest::keyClick(&editor, Qt::Key_F5);
    QTest::keyClick(&editor, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(logic->Status(), QString());

    editor.setCursorPosition(1, 0);
    QTest::keyClicks(&editor, "CAN1_");
    QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(editor.isListActive());
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.text(1), QString("CAN1_CHANNELEND;"));
  }

  void ctrlFStartsTheFindDialogWithTheLastFindText() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    Paste(editor, "AND.1=TIM.1|DI.1;\nAND.2=TIM.2|DI.2;\nEND;");
    editor.setSelection(0, 6, 0, 9);  // "TIM"
    QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
    LogicFindDialog& find = logic->find_dialog();
    QTRY_VERIFY(find.isVisible());
    QCOMPARE(find.text(), QString("TIM"));
    QCOMPARE(logic->last_find_text(), QString("TIM"));
    Q_EMIT find.FindNext();
    int line = 0;
    int index = 0;
    int to_line = 0;
    int to_index = 0;
    editor.getSelection(&line, &index, &to_line, &to_index);
    QCOMPARE(QList<int>({line, index, to_index}), QList<int>({1, 6, 9}));

    find.text_edit().setText("NOWHERE");
    {
      Boxes boxes;
      Q_EMIT find.FindNext();
      QCOMPARE(boxes.told, QStringList{"Finished searching the document. The search item was not found."});
    }
    QCOMPARE(logic->last_find_text(), QString("NOWHERE"));
    find.close();
    // Ctrl let go before F, as people and xdotool do: still Ctrl+F, and no typing.
    Paste(editor, "TIM.1=HI:1\nEND;");
    QTest::keyClick(&editor, Qt::Key_F5);
    QVERIFY(!logic->Status().isEmpty());
    editor.setCursorPosition(1, 0);
    QTest::keyPress(&editor, Qt::Key_Control);
    QTest::keyPress(&editor, Qt::Key_F, Qt::ControlModifier);
    QTest::keyRelease(&editor, Qt::Key_Control);
    QTest::keyRelease(&editor, Qt::Key_F);
    QTRY_VERIFY(find.isVisible());
    QCOMPARE(find.text(), QString("NOWHERE"));
    QVERIFY(!logic->Status().isEmpty());
  }

  // The colouring of a sample line, every style in it, as the editor's style
  // bytes; the @names after a Build; and the word at the caret as the only
  // highlight, moved by a click and by keys without the rest of the text
  // styled again.
  void colouringAndTheWordAtTheCaret() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    Paste(editor,
          "@Pump=AND.1=TIM.1|ALARM_OILP; // TIM\n"
          "LED.1=COLOR:0x00FF00|ENABLE:@Pump;\n"
          "END;\n"
          "TIMER \"a\"|'b'|ADC.1|axis|AUX|1.5");
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(logic->Status(), QString("Logic:Ok"));
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    QCOMPARE(StylesOf(editor, 0), QString("UUUUU.DDD.n.DDD.n.DDDDDDDDDD..cccccc"));
    QCOMPARE(StylesOf(editor, 1), QString("OOO.n.......nnnnnnnn........UUUUU."));
    QCOMPARE(StylesOf(editor, 3), QString("......ddd.sss.AAA.n.OOOO.OOO.nnn"));

    ClickAt(editor, 0, 13);  // in "TIM"
    QCOMPARE(logic->lexer().words().highlight(), std::string("TIM"));
    QCOMPARE(StylesOf(editor, 0), QString("UUUUU.DDD.n.hhh.n.DDDDDDDDDD..cccccc"));
    QCOMPARE(StylesOf(editor, 3).left(6), QString("......"));  // TIMER is another word
    QTest::keyClick(&editor, Qt::Key_End);  // after the comment's "TIM": a word of its own, still in a comment
    QTest::keyClick(&editor, Qt::Key_Down);
    QTest::keyClick(&editor, Qt::Key_Home);
    QCOMPARE(logic->lexer().words().highlight(), std::string("LED"));
    QCOMPARE(StylesOf(editor, 0), QString("UUUUU.DDD.n.DDD.n.DDDDDDDDDD..cccccc"));
    QCOMPARE(StylesOf(editor, 1).left(4), QString("hhh."));
    ClickAt(editor, 1, 30);  // on "@Pump"
    QCOMPARE(logic->lexer().words().highlight(), std::string("@Pump"));
    QCOMPARE(StylesOf(editor, 0).left(6), QString("hhhhh."));
    QCOMPARE(StylesOf(editor, 1).left(4), QString("OOO."));
  }

  // A line above the view takes the word at the caret when it is scrolled to.
  void theHighlightReachesLinesAboveTheViewWhenTheyAreShown() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    QString text = "TIM.1=HI:1|LO:1;\n";
    for (int i = 0; i < 300; ++i) text += "// a comment line\n";
    Paste(editor, text + "AND.1=TIM.1|DI.1;");
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    ClickAt(editor, 0, 7);  // "HI" first
    QCOMPARE(logic->lexer().words().highlight(), std::string("HI"));
    editor.setCursorPosition(301, 0);
    editor.ensureLineVisible(301);
    QVERIFY(editor.firstVisibleLine() > 0);
    ClickAt(editor, 301, 7);  // in "TIM"
    QCOMPARE(logic->lexer().words().highlight(), std::string("TIM"));
    QTRY_COMPARE(StylesOf(editor, 301).left(12), QString("DDD.n.hhh.n."));  // once painted
    editor.setFirstVisibleLine(0);
    QTRY_COMPARE(StylesOf(editor, 0).left(6), QString("hhh.n."));
  }

  // The highlight leaves a word below the line a key changed, where the
  // editor has yet to style again and paints nothing new by itself.
  void theHighlightLeavesWordsBelowATypedLine() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    Paste(editor, "@a=MATH.1=ADC.3*20;\n// c\n@b=MATH.2=ADC.3*20;\nEND;");
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    ClickAt(editor, 0, 11);  // in "ADC"
    QCOMPARE(StylesOf(editor, 2), QString("...AAAA.n.hhh.n.nn."));
    QTest::keyClick(&editor, Qt::Key_Q);
    QCOMPARE(logic->lexer().words().highlight(), std::string("AqDC"));
    QCOMPARE(StylesOf(editor, 2), QString("...AAAA.n.AAA.n.nn."));
  }

  void statementSnippetsAndNumberedHeads() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    Paste(editor, "AND.1=HI|LO;\nAND.2=HI|LO;\nEND;");
    editor.setCursorPosition(2, 2);
    DoubleClickRow(logic->statements(), 5, Qt::ShiftModifier);  // AND.X=TIM.1|COMPARE.1;
    QCOMPARE(editor.text(), QString("AND.1=HI|LO;\nAND.2=HI|LO;\nAND.3=\nEND;"));
    QCOMPARE(logic->Status(), QString("Logic:Ok"));  // Build ran first

    editor.setCursorPosition(0, 4);
    DoubleClickRow(logic->statements(), 21);  // IGNITION_HOLD=DI.x, as it stands
    QCOMPARE(editor.text(0), QString("IGNITION_HOLD=DI.x\n"));
    QCOMPARE(editor.text(1), QString("AND.1=HI|LO;\n"));
    editor.setCursorPosition(4, 0);
    DoubleClickRow(logic->statements(), 7, Qt::ShiftModifier);  // TIM: no numbered head
    QCOMPARE(editor.text(4), QString("TIM.X=HI:200|LO:200|ENABLE:HI;\n"));
    // One undo step each, the editor's own.
    editor.undo();
    editor.undo();
    editor.undo();
    QCOMPARE(editor.text(), QString("AND.1=HI|LO;\nAND.2=HI|LO;\nEND;"));
  }

  void referencesGoInAtTheCaretAndLeavingAListClearsIt() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    Paste(editor, "AND.1=XX|LO;");
    editor.setSelection(0, 6, 0, 8);
    SnippetList& right = logic->right_references();
    DoubleClickRow(right, Rows(right).indexOf("DI.x"));
    QCOMPARE(editor.text(), QString("AND.1=DI.x|LO;"));
    editor.setCursorPosition(0, 0);
    SnippetList& left = logic->left_references();
    DoubleClickRow(left, 0);
    QCOMPARE(editor.text(), QString("VELK_RPMAND.1=DI.x|LO;"));

    left.setFocus();
    QTest::mouseClick(left.viewport(), Qt::LeftButton, {}, left.visualItemRect(left.item(3)).center());
    QCOMPARE(left.selectedItems().size(), 1);
    editor.setFocus();
    QTRY_VERIFY(left.selectedItems().isEmpty());
  }

  void closingBuildsAndAsksAboutAFaultyLogic() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    Paste(logic->editor(), "TIM.1=HI:1\nEND;");
    {
      Boxes cancel(QMessageBox::Cancel);
      logic->close();
      QCOMPARE(cancel.told, QStringList{"There is a mistake in the logic, are you sure you want to exit?"});
    }
    QVERIFY(logic->isVisible());
    QCOMPARE(logic->Status(), QString("Logic:ERR = No \";\""));
    {
      Boxes yes(QMessageBox::Yes);
      logic->close();
      QCOMPARE(yes.told.size(), 1);
    }
    QVERIFY(!logic->isVisible());
    QCOMPARE(LogicLines(window), (std::vector<std::string>{"TIM.1=HI:1", "END;"}));  // in place, faulty

    ShowLogic(window);
    QVERIFY(WaitActive(logic));
    Paste(logic->editor(), kFanLogic);
    Boxes none;
    logic->close();
    QVERIFY(none.told.isEmpty());
    QVERIFY(!logic->isVisible());
    QCOMPARE(logic->Status(), QString("Logic:Ok"));
  }

  // Activation that goes to the main window builds; a faulty logic takes it
  // back. Going to the window's own find dialog builds nothing.
  void losingActivationBuilds() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    Paste(editor, kFanLogic + "\n");
    window.activateWindow();
    QVERIFY(WaitActive(&window));
    QCOMPARE(logic->Status(), QString("Logic:Ok"));
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&window));

    logic->activateWindow();
    QVERIFY(WaitActive(logic));
    Paste(editor, "TIM.1=HI:1\nEND;");
    window.activateWindow();
    QTRY_COMPARE(logic->Status(), QString("Logic:ERR = No \";\""));
    QVERIFY(WaitActive(logic));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&editor));

    QTest::keyClick(&editor, Qt::Key_X);
    QCOMPARE(logic->Status(), QString());
    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(WaitActive(&logic->find_dialog()));
    QTest::qWait(50);
    QCOMPARE(logic->Status(), QString());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&logic->find_dialog()));
  }

  // @name following: an element switched through @Fan follows it
  // to another block and falls back to HI when @Fan is gone; the main
  // window's rows follow the names. Undo keeps its steps over a Build that
  // changed no link and forgets them over one that did.
  void elementsFollowTheirNamesAndUndoForgetsStaleLinks() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(logic->Status(), QString("Logic:Ok"));
    window.document().SelectRow(0);
    window.document().TypePosition(Axis::kX, 120);
    QCOMPARE(window.document().undo_stack().count(), 1);
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(window.document().undo_stack().count(), 1);  // nothing changed
    Paste(editor, "@Fan=TIM.1=HI:200|LO:200|ENABLE:HI;\n@Spare=DI.6;\nBROKEN LINE;\nEND;");
    QTest::keyClick(&editor, Qt::Key_F5);
    QVERIFY(logic->Status() != QString("Logic:Ok"));
    QCOMPARE(window.document().undo_stack().count(), 1);  // a rejected Build relinks nothing

    Paste(editor, "@Fan=TIM.2=HI:200|LO:200|ENABLE:HI;\n@Pump=DI.3;\nEND;");
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(logic->Status(), QString("Logic:Ok"));
    QCOMPARE(Enable(window), (Link{RowOf("TIM"), 2}));
    QCOMPARE(window.document().undo_stack().count(), 0);
    QVERIFY(VisibleEntries(window).contains("@Pump"));
    QCOMPARE(window.editor().panel.visible.entries[static_cast<size_t>(window.editor().panel.visible.entry)].text,
             std::string("@Fan"));

    Paste(editor, "@Pump=DI.3;\nEND;");
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(Enable(window), kLinkHi);
    QVERIFY(!VisibleEntries(window).contains("@Fan"));
    QCOMPARE(window.editor().panel.visible.entries[static_cast<size_t>(window.editor().panel.visible.entry)].text,
             std::string("HI"));
  }

  void saveWritesTheTextAsTyped() {
    TForm1 window(Options());
    const QString script = WriteScript(kFixture);
    TfLogicEdit* logic = Start(window, script);
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    editor.setCursorPosition(2, 0);
    QTest::keyClicks(&editor, "// not built yet");
    QTest::keyClick(&editor, Qt::Key_Return);
    QVERIFY(window.SaveScript(script, false));
    QFile file(script);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith("@Speed=MATH.1=ADC.1*2;\r\n// not built yet\r\nEND;\r\n"));
  }

  // A script written elsewhere: a 5000-byte line, NUL bytes, bytes that are
  // no UTF-8, 10000 lines and no END (the loader refuses the long line, the
  // editor still holds it all). Build reads it all, and a save keeps every
  // byte of the lines the user did not touch.
  void scriptsWrittenElsewhere() {
    QByteArray text(kFixture);
    text.chop(5);  // its END;
    text += "// " + QByteArray(5000, 'x') + "\n";
    static constexpr char kOdd[] = "// nul \0 and \xff\xfe bytes";
    const QByteArray odd(kOdd, sizeof kOdd - 1);
    text += odd + "\n";
    for (int i = 0; i < 10000; ++i) text += i % 2 ? " \t \n" : "// line " + QByteArray::number(i) + "\n";
    text += "AND.1=HI|LO;\n";
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(text));
    QVERIFY(logic);
    LogicCodeEditor& editor = logic->editor();
    QCOMPARE(editor.lines(), 2 + 2 + 10000 + 1);
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(logic->Status(), QString("Logic:ERR"));
    QCOMPARE(MarkedLine(editor), editor.lines() - 1);
    editor.setCursorPosition(editor.lines() - 1, 12);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, "END;");
    QTest::keyClick(&editor, Qt::Key_F5);
    QCOMPARE(logic->Status(), QString("Logic:Ok"));
    QCOMPARE(MarkedLine(editor), -1);

    const QString saved = folder_.FilePath("saved.txt");
    QVERIFY(window.SaveScript(saved, true));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.contains("\r\n// " + QByteArray(5000, 'x') + "\r\n"));
    QVERIFY(written.contains("\r\n" + odd + "\r\n"));
    QVERIFY(written.endsWith("// line 9998\r\n \t \r\nAND.1=HI|LO;\r\nEND;\r\n"));
  }

  // Build again and again while the preview draws the page: every cycle
  // either skips the logic or runs a whole one.
  void buildWhileThePreviewDraws() {
    TForm1 window(Options());
    TfLogicEdit* logic = Start(window, WriteScript(kFixture));
    QVERIFY(logic);
    QVERIFY(window.rendering());
    LogicCodeEditor& editor = logic->editor();
    for (int round = 0; round < 40; ++round) {
      Paste(editor, round % 2 ? kFanLogic : QString("@Fan=TIM.1=HI:1|LO:1;\nTIM.2=garbage;\nEND;"));
      QTest::keyClick(&editor, Qt::Key_F5);
      QTest::qWait(3);
    }
    const int shown = window.cycles_shown();
    QTRY_VERIFY(window.cycles_shown() > shown + 2);
    QCOMPARE(logic->Status(), QString("Logic:Ok"));
    std::lock_guard lock(window.model());
    QVERIFY(window.project().logic_valid);
    QCOMPARE(window.project().names.size(), size_t{2});
  }
};

}  // namespace velk

QTEST_MAIN(velk::LogicEditorTest)
#include "logic_editor_test.moc"
