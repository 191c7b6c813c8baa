// The CAN windows offscreen: the channel list on a logic text of its own,
// the channel editor, the DBC import, the CAN debug window with its files.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "can/candump_reader.h"
#include "can/channel_editor.h"
#include "can/tf_can_edit.h"
#include "can/tf_can_list.h"
#include "can/tf_debug_can.h"
#include "can/tf_import_dbc.h"
#include "editor/main_window.h"
#include "model/project.h"
#include "script/parse_statement.h"
#include "script/references.h"

namespace velk {
namespace {

// A logic text that counts its write-backs: each replace is one undo step.
struct TextRig {
  // The logic text as the reader returns it and as the writer last stored it.
  std::vector<std::string> lines;
  // Counts writer calls. The tests use it to tell whether, and how often, a window wrote back.
  int replaced = 0;
  // The reader returns a copy of lines, and the writer replaces them and counts the call. Both
  // capture this, so the rig must outlive any window loaded from it.
  LogicTextAccess Access() {
    return {[this] { return lines; },
            [this](const std::vector<std::string>& text) {
              lines = text;
              ++replaced;
            }};
  }
};

// The window's own button of that text, not one of a dialog it owns.
QPushButton* Button(QWidget& window, const QString& text) {
  for (QPushButton* button : window.findChildren<QPushButton*>())
    if (button->text() == text && button->window() == &window) return button;
  return nullptr;
}

// Runs `step` once the next modal loop has started.
void WhenModal(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

void Leave(QWidget& field) {
  // A synthetic FocusOut sent straight to the field runs its on-leave handling without any real
  // focus change, which would not happen offscreen.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(&field, &out);
}

// Empty pieces are dropped, so a trace that ends in a newline gives no trailing empty line.
QStringList TraceLines(TfDebugCAN& window) { return window.trace_text().toPlainText().split('\n', Qt::SkipEmptyParts); }

}  // namespace

// Each test builds its own windows and rigs. Only the Log is shared across the run, so tests that
// read it first note its size and read only the lines added after that.
class CanWindowsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ListShowsTheBusChannelsAndAddProposesTheNextInstance();
  void OkRewritesEveryListedLineAsOneUndoStep();
  void DeleteCommentsTheLineOutAtOnce();
  void EditIsRestoredUnlessConfirmed();
  void AddIsRefusedOnAFullList();
  void EditorIdModesAndMasks();
  void EditorTestBoxes_data();
  void EditorTestBoxes();
  void EditorNameMessages_data();
  void EditorNameMessages();
  void EditorOnBoxesAndEscape();
  void DbcImportTicksFiltersAndGreys();
  void DebugSendTracesAndReachesTheChannel();
  void DebugFieldsTakeOnlyHexDigits();
  void DebugTraceFileReadsBackInVelkRun();
  void DebugLoadTraceReplaysAtItsTimes();
  void DebugTxListSendsAndRoundTrips();
  void DebugMenuTracesTheRunningDemosOutputs();

 private:
  Log log_;
};

void CanWindowsTest::ListShowsTheBusChannelsAndAddProposesTheNextInstance() {
  // Only CAN1 lines before END are listed. That is instance 1, and instance 5 under the name @Oil.
  // The CAN2 line and instance 9 past END are skipped.
  TextRig text{{"CAN1_CHANNEL.1=STD_ID:0x186|TIMEOUT:500|TIMEOUT_DATA_VALUE:2.5;", "CAN2_CHANNEL.3=STD_ID:0x100;",
                "@Oil=CAN1_CHANNEL.5=EXT_ID:0x18FEF100|BYTE_ORDER:LS|DATA_TYPE:S16; //oil", "END;",
                "CAN1_CHANNEL.9=STD_ID:0x1;"}};
  TfCanList list(log_, {});
  list.Load(0, text.Access());
  QCOMPARE(list.windowTitle(), QString("CAN1_CHANNEL"));
  QTableWidget& grid = list.grid();
  QCOMPARE(grid.columnCount(), 16);
  QCOMPARE(grid.rowCount(), 2);  // not CAN2, not past END
  // Column 10 is the timeout time and 11 its data value. Column 12 reads OFF for @Oil, which has
  // no TIMEOUT entry, and column 15 holds the comment with its slashes stripped.
  QCOMPARE(grid.horizontalHeaderItem(10)->text(), QString("Timeout"));
  QCOMPARE(grid.item(0, 0)->text(), QString("CAN1_CHANNEL.1"));
  QCOMPARE(grid.item(0, 2)->text(), QString("0x186"));
  QCOMPARE(grid.item(0, 11)->text(), QString("2.5"));
  QCOMPARE(grid.item(1, 0)->text(), QString("@Oil"));
  QCOMPARE(grid.item(1, 2)->text(), QString("0x18FEF100"));
  QCOMPARE(grid.item(1, 5)->text(), QString("S16"));
  QCOMPARE(grid.item(1, 12)->text(), QString("OFF"));
  QCOMPARE(grid.item(1, 15)->text(), QString("oil"));

  // The editor is owned by the list, so the Ok is looked up in the editor's own window.
  WhenModal([&] {
    QCOMPARE(list.editor().windowTitle(), QString("Can channel add"));
    QCOMPARE(list.editor().id().text(), QString("0x700"));
    Button(list.editor(), "Ok")->click();
  });
  Button(list, "Add")->click();
  QCOMPARE(grid.rowCount(), 3);
  // The new row gets instance 6, one past the highest listed instance, 5.
  QCOMPARE(grid.item(2, 0)->text(), QString("CAN1_CHANNEL.6"));
  QCOMPARE(grid.currentRow(), 2);
  QCOMPARE(text.replaced, 0);  // nothing reaches the text before Ok

  // The other bus, and a list without entries: no rows, no header.
  list.Load(1, {[] { return std::vector<std::string>{"END;"}; }, {}});
  QCOMPARE(list.windowTitle(), QString("CAN2_CHANNEL"));
  QCOMPARE(grid.rowCount(), 0);
  QVERIFY(grid.horizontalHeader()->isHidden());
}

void CanWindowsTest::OkRewritesEveryListedLineAsOneUndoStep() {
  TextRig text{{"MATH.1=ADC.1*2;",
                "CAN1_CHANNEL.1=STD_ID:0x186|MULTIPLIER:1|DIVIDER:1|OFFSET:0|DATA_MASK:0xFFFFFFFF; // keep me",
                "CAN1_CHANNEL.2=STD_ID:0x1|DATA_TYPE:BAD;", "END;"}};
  TfCanList list(log_, {});
  list.Load(0, text.Access());
  WhenModal([&] { Button(list.editor(), "Ok")->click(); });
  // Add() returns only after the queued answer has clicked the editor's Ok.
  list.Add();
  Button(list, "Ok")->click();
  QCOMPARE(text.replaced, 1);
  // On Ok, listed lines are rewritten without their default fields but with byte order, start and
  // type spelled out, and trailing comments are kept. The added row takes instance 2, which is
  // free because the unread line is not listed, and is written right after the last listed line.
  const std::vector<std::string> expected = {
      "MATH.1=ADC.1*2;",
      "CAN1_CHANNEL.1=STD_ID:0x186|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U8; // keep me",
      "CAN1_CHANNEL.2=STD_ID:0x700|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U16;",
      "CAN1_CHANNEL.2=STD_ID:0x1|DATA_TYPE:BAD;",  // not listed, left as it was
      "END;"};
  QCOMPARE(text.lines, expected);
}

void CanWindowsTest::DeleteCommentsTheLineOutAtOnce() {
  TextRig text{{"CAN1_CHANNEL.1=STD_ID:0x186;", "CAN1_CHANNEL.2=STD_ID:0x187;", "END;"}};
  TfCanList list(log_, {});
  list.Load(0, text.Access());
  list.grid().selectRow(0);
  // Delete writes at once: the text is replaced here, before any Ok.
  Button(list, "Delete")->click();
  QCOMPARE(text.replaced, 1);
  QCOMPARE(text.lines[0], std::string("//CAN1_CHANNEL.1=STD_ID:0x186;"));
  QCOMPARE(list.grid().rowCount(), 1);
  QCOMPARE(list.grid().item(0, 0)->text(), QString("CAN1_CHANNEL.2"));
  Button(list, "Close")->click();
  // Close after a delete must not write a second time, and the remaining line must be left as it
  // was.
  QCOMPARE(text.lines[0], std::string("//CAN1_CHANNEL.1=STD_ID:0x186;"));
  QCOMPARE(text.lines[1], std::string("CAN1_CHANNEL.2=STD_ID:0x187;"));
  QCOMPARE(text.replaced, 1);
}

void CanWindowsTest::EditIsRestoredUnlessConfirmed() {
  TextRig text{{"CAN1_CHANNEL.1=STD_ID:0x186;", "END;"}};
  TfCanList list(log_, {});
  list.Load(0, text.Access());
  // The button text is captured by value and the list by reference. EditRow blocks until the
  // queued answer clicks, so both are still alive when it runs.
  const auto edit_type = [&](const char* button) {
    WhenModal([&list, button] {
      QCOMPARE(list.editor().windowTitle(), QString("Can channel edit"));
      // Type index 3 is S16, and the Ok case checks that below.
      list.editor().type().setCurrentIndex(3);
      list.editor().comment().setText("new");
      Button(list.editor(), button)->click();
    });
    list.EditRow(0);
  };
  edit_type("Cancel");
  // After Cancel, the row is back to its U8 type and empty comment.
  QCOMPARE(list.grid().item(0, 5)->text(), QString("U8"));
  QCOMPARE(list.grid().item(0, 15)->text(), QString(""));
  edit_type("Ok");
  QCOMPARE(list.grid().item(0, 5)->text(), QString("S16"));
  QCOMPARE(list.grid().item(0, 15)->text(), QString("new"));
}

void CanWindowsTest::AddIsRefusedOnAFullList() {
  TextRig text;
  for (int i = 1; i <= 201; ++i) text.lines.push_back("CAN1_CHANNEL." + std::to_string(std::min(i, 200)) + "=STD_ID:0x1;");
  text.lines.push_back("END;");
  TfCanList list(log_, {});
  QStringList messages;
  list.SetInform([&](const QString& message) { messages << message; });
  list.Load(0, text.Access());
  QCOMPARE(list.grid().rowCount(), 200);
  // Exactly one message reports the single line left out.
  QCOMPARE(messages.size(), 1);
  QVERIFY2(messages[0].startsWith("1 more channel lines of CAN1_CHANNEL are not listed"), qPrintable(messages[0]));
  list.Add();  // refused before the editor opens: no modal loop to answer
  QCOMPARE(messages.size(), 2);
  QCOMPARE(messages[1], QString("The channel list holds at most 200 channels."));
  QCOMPARE(list.grid().rowCount(), 200);
}

void CanWindowsTest::EditorIdModesAndMasks() {
  TfCanEdit editor;
  // Load binds the editor to this record: the checks read record directly, and it changes as each
  // field is left.
  TCAN_CH_Def record = DefaultCanChannel();
  record.channel.id = 0x600;
  editor.Load(record, false);
  QCOMPARE(editor.id().text(), QString("0x600"));
  // Key B switches the field to decimal, showing 0x600 as 1536. Shift+H switches it back to hex.
  QTest::keyClick(&editor.id(), Qt::Key_B);
  QCOMPARE(editor.id().text(), QString("1536"));
  QTest::keyClick(&editor.id(), Qt::Key_H, Qt::ShiftModifier);
  QCOMPARE(editor.id().text(), QString("0x600"));

  // A standard identifier keeps 11 bits; a typed decimal switches the mode.
  editor.id().setText("0x7FF0");
  Leave(editor.id());
  // 0x7FF0 kept to 11 bits is 0x7F0.
  QCOMPARE(record.channel.id, 0x7F0u);
  QCOMPARE(editor.id().text(), QString("0x7F0"));
  editor.id().setText("2047");
  Leave(editor.id());
  QVERIFY(!editor.hex_mode());
  QCOMPARE(editor.id().text(), QString("2047"));
  editor.id().setText("oops");
  Leave(editor.id());
  QCOMPARE(record.channel.id, 2047u);  // no number: the value it had
  editor.extended().setChecked(true);
  // Once extended is ticked, all 29 bits of 0x18FEF100 are kept.
  editor.id().setText("0x18FEF100");
  Leave(editor.id());
  QCOMPARE(record.channel.id, 0x18FEF100u);
  QCOMPARE(editor.id().text(), QString("0x18FEF100"));
  QTest::keyClick(&editor.id(), Qt::Key_H);
  editor.standard().setChecked(true);
  // Going back to standard keeps the low 11 bits of 0x18FEF100, which are 0x100.
  QCOMPARE(record.channel.id, 0x100u);  // the format masks it too
  QCOMPARE(editor.id().text(), QString("0x100"));

  // The data mask is read on leaving and on Enter, which leaves the dialog
  // open; the frame mask keeps 8 bits.
  editor.show();
  editor.data_mask().setText("0xFF0");
  QTest::keyClick(&editor.data_mask(), Qt::Key_Return);
  QCOMPARE(record.channel.data_mask, 0xFF0u);
  QVERIFY(editor.isVisible());
  editor.data_mask().setText("4095");
  Leave(editor.data_mask());
  QCOMPARE(record.channel.data_mask, 4095u);
  // The decimal entry is shown back in hex because the H key above left the fields in hex mode.
  QCOMPARE(editor.data_mask().text(), QString("0xFFF"));
  editor.frame_mask().setText("0x1F0");
  Leave(editor.frame_mask());
  // 0x1F0 kept to 8 bits is 0xF0.
  QCOMPARE(record.channel.frame_id_mask, uint8_t{0xF0});
  QCOMPARE(editor.frame_mask().text(), QString("0xF0"));
  // The mode stays for the next opening.
  TCAN_CH_Def other = DefaultCanChannel();
  QTest::keyClick(&editor.id(), Qt::Key_B);
  editor.Load(other, true);
  // B switched to decimal before the load, so the new record's identifier shows as 1792, which is
  // 0x700.
  QCOMPARE(editor.id().text(), QString("1792"));
}

// Type indexes are 0 for U8, 2 for U16, 3 for S16, 4 for U32 and 5 for S32, and order 1 is LS
// first. In boxes, each character is one frame byte: X where the value has no byte, else the digit
// shown there. MS first counts down, LS first up, and a value that runs past byte 7 is cut.
void CanWindowsTest::EditorTestBoxes_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<int>("order");
  QTest::addColumn<int>("start");
  QTest::addColumn<QString>("boxes");
  QTest::newRow("U8 at 3") << 0 << 0 << 3 << "XXX0XXXX";
  QTest::newRow("S16 MS at 0") << 3 << 0 << 0 << "10XXXXXX";
  QTest::newRow("U16 LS at 6") << 2 << 1 << 6 << "XXXXXX01";
  QTest::newRow("U32 MS at 2") << 4 << 0 << 2 << "XX3210XX";
  QTest::newRow("S32 LS at 6, cut at byte 7") << 5 << 1 << 6 << "XXXXXX01";
}

void CanWindowsTest::EditorTestBoxes() {
  QFETCH(int, type);
  QFETCH(int, order);
  QFETCH(int, start);
  QFETCH(QString, boxes);
  TfCanEdit editor;
  TCAN_CH_Def record = DefaultCanChannel();
  editor.Load(record, true);
  editor.type().setCurrentIndex(type);
  (order == 1 ? editor.ls_first() : editor.ms_first()).setChecked(true);
  editor.start_byte().setValue(start);
  QString shown;
  for (size_t byte = 0; byte < 8; ++byte) {
    const QLabel& box = editor.test_box(byte);
    shown += box.text();
    // Unused bytes must be grey 192 and used ones white.
    const QColor expected = box.text() == "X" ? QColor(192, 192, 192) : QColor(Qt::white);
    QCOMPARE(box.palette().color(QPalette::Window), expected);
  }
  QCOMPARE(shown, boxes);
  // The record's data type follows the combo index and its start position follows the spin box.
  QCOMPARE(int{record.channel.data_type}, type);
  QCOMPARE(int{record.channel.start_pos}, start);
}

void CanWindowsTest::EditorNameMessages_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("on_leaving");
  QTest::addColumn<QString>("on_ok");
  // An empty name draws the '@' message on leaving but is still accepted on Ok. A name of "@a"
  // passes on leaving and fails only on Ok.
  const QString at = "The name must start with the '@' symbol.";
  QTest::newRow("empty") << "" << at << "";
  QTest::newRow("no @") << "Oil" << at << at;
  QTest::newRow("short") << "@a" << "" << "Not enough characters in the name";
  QTest::newRow("fine") << "@Oil" << ""
                        << "";
  // 63 x characters after the @ make 64 characters, which is too many.
  QTest::newRow("long") << "@" + QString(63, 'x') << "" << "Too many characters in the name";
}

void CanWindowsTest::EditorNameMessages() {
  QFETCH(QString, name);
  QFETCH(QString, on_leaving);
  QFETCH(QString, on_ok);
  TfCanEdit editor;
  QStringList messages;
  editor.SetInform([&](const QString& message) { messages << message; });
  TCAN_CH_Def record = DefaultCanChannel();
  record.name = "@Before";
  editor.Load(record, false);
  editor.name().setText(name);
  Leave(editor.name());
  QCOMPARE(messages.value(0), on_leaving);
  messages.clear();
  editor.comment().setText("note");
  Button(editor, "Ok")->click();
  QCOMPARE(messages.value(0), on_ok);
  // result() is 1 when Ok accepted the dialog and 0 when it stayed open.
  QCOMPARE(editor.result(), on_ok.isEmpty() ? 1 : 0);
  if (on_ok.isEmpty()) {
    QCOMPARE(QString::fromStdString(record.name), name);
    QCOMPARE(record.comment, std::string("note"));
  } else {
    // Even the comment typed before Ok stays unstored when the name is refused.
    QCOMPARE(record.comment, std::string());  // the dialog stays open, nothing stored
  }
}

void CanWindowsTest::EditorOnBoxesAndEscape() {
  TfCanEdit editor;
  TCAN_CH_Def record = DefaultCanChannel();
  editor.Load(record, true);
  QVERIFY(!editor.frame_position().isEnabled());
  // Ticking frame on stores position 1 and enables the spin box. The stored position is the box
  // value plus one, so 4 gives 5, and unticking stores 0.
  editor.frame_on().setChecked(true);
  QCOMPARE(int{record.channel.frame_id_pos}, 1);
  QVERIFY(editor.frame_position().isEnabled());
  editor.frame_position().setValue(4);
  QCOMPARE(int{record.channel.frame_id_pos}, 5);
  editor.frame_on().setChecked(false);
  QCOMPARE(int{record.channel.frame_id_pos}, 0);
  editor.timeout_on().setChecked(true);
  // Ticking timeout on fills in 500 ms in both the record and the box. Unticking stores 0.
  QCOMPARE(record.channel.timeout, 500);
  QCOMPARE(editor.timeout_time().value(), 500);
  editor.timeout_value().setValue(-40);
  QCOMPARE(record.channel.timeout_data_value, -40.0f);
  editor.timeout_on().setChecked(false);
  QCOMPARE(record.channel.timeout, 0);

  WhenModal([&] { QTest::keyClick(&editor, Qt::Key_Escape); });
  // Edit() runs the dialog modally, and Escape makes it return 0.
  QCOMPARE(editor.Edit(record, false), 0);
}

void CanWindowsTest::DbcImportTicksFiltersAndGreys() {
  QTemporaryDir folder;
  const QString path = folder.filePath("small.dbc");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // BO_ 256 is identifier 0x100. Temp sits at bit 16 with 8 bits, @1 (little-endian in DBC) and
  // offset -40. The bad SG_ line is reported by the reader, and SIG_VALTYPE_ marks Ratio as a
  // 32-bit float that cannot be imported.
  file.write("BO_ 256 Engine: 8 ECU\n"
             " SG_ Rpm : 0|16@1+ (0.125,0) [0|8000] \"rpm\" Dash\n"
             " SG_ Temp : 16|8@1+ (1,-40) [0|0] \"C\" Dash\n"
             " SG_ Ratio : 32|32@1- (1,0) [0|0] \"\" Dash\n"
             "SG_ bad line\n"
             "SIG_VALTYPE_ 256 Ratio : 1;\n");
  file.close();
  TextRig text{{"CAN1_CHANNEL.4=STD_ID:0x1;", "END;"}};
  TfCanList list(log_, {});
  list.SetChooseFile([&] { return path; });
  list.Load(0, text.Access());
  // The Log's size before the import, so Lines(log_before) returns only what the import adds.
  const size_t log_before = log_.Size();
  WhenModal([&] {
    Tf_ImportDBC& import = list.importer();
    QTableWidget& grid = import.grid();
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.item(0, 2)->text(), QString("0x100"));
    // The float is greyed with its reason, and no box.
    QVERIFY(!(grid.item(2, 0)->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(!(grid.item(2, 1)->flags() & Qt::ItemIsEnabled));
    QCOMPARE(grid.item(2, 3)->text(), QString("a 32-bit floating-point value (SIG_VALTYPE_ 1)"));
    // The header box ticks every shown signal that can be imported, then clears them.
    import.ToggleAll();
    QCOMPARE(grid.item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(grid.item(1, 0)->checkState(), Qt::Checked);
    import.ToggleAll();
    QCOMPARE(grid.item(1, 0)->checkState(), Qt::Unchecked);
    import.activateWindow();
    // Ctrl+T reaches the dialog only once it is the active window.
    QVERIFY(QTest::qWaitForWindowActive(&import));
    QTest::keySequence(&import, QKeySequence("Ctrl+T"));  // the header box from the keyboard
    QCOMPARE(grid.item(1, 0)->checkState(), Qt::Checked);
    import.ToggleAll();
    import.filter().setText("tem");
    QVERIFY(grid.isRowHidden(0));
    QVERIFY(!grid.isRowHidden(1));
    import.ToggleAll();
    QCOMPARE(grid.item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(grid.item(1, 0)->checkState(), Qt::Checked);
    grid.setCurrentItem(nullptr);
    grid.item(1, 0)->setCheckState(Qt::Unchecked);
    // With no current item, ticking a box must make its row current.
    grid.item(1, 0)->setCheckState(Qt::Checked);  // ticking selects the row
    QCOMPARE(grid.currentRow(), 1);
    Button(import, "Import")->click();
  });
  Button(list, "DBC")->click();
  QCOMPARE(list.grid().rowCount(), 2);
  QCOMPARE(list.grid().item(1, 0)->text(), QString("@Temp"));
  // The imported row takes instance 5, one past the 4 already in the text.
  QCOMPARE(list.list().entries[1].instance, 5);
  // The reader's diagnostics reach the Log too.
  const std::vector<std::string> logged = log_.Lines(log_before);
  QCOMPARE(logged.size(), size_t{1});
  QCOMPARE(logged[0], std::string("Error: Invalid SG_ format in line: SG_ bad line"));
  Button(list, "Ok")->click();
  // Bit 16 becomes start byte 2, the 8 bits become U8, and @1 becomes LS. The line goes after the
  // existing line, before END.
  QCOMPARE(text.lines[1], std::string("@Temp=CAN1_CHANNEL.5=STD_ID:0x100|BYTE_ORDER:LS|START_POS:2|DATA_TYPE:U8|OFFSET:-40;"));
}

void CanWindowsTest::DebugSendTracesAndReachesTheChannel() {
  auto project = std::make_unique<Project>();
  QCOMPARE(ParseStatement(*project, "CAN1_CHANNEL.1=STD_ID:0x186|DATA_TYPE:U16|BYTE_ORDER:MS"), 0);
  std::mutex model;
  TfDebugCAN window(*project, model);
  // Counts FrameInjected emissions, which must happen on every send, traced or not.
  QSignalSpy injected(&window, &TfDebugCAN::FrameInjected);
  QCOMPARE(window.id().text(), QString("000"));
  QCOMPARE(window.dlc().currentText(), QString("8"));
  window.id().setText("186");
  // DLC index n selects n + 1 bytes, so index 1 gives the DLC=2 seen in the trace.
  window.dlc().setCurrentIndex(1);
  window.byte(0).setText("12");
  window.byte(1).setText("AB");
  Button(window, "send")->click();  // Trace unticked: no line
  QCOMPARE(window.trace_text().toPlainText(), QString());
  // With U16 in MS order, bytes 12 AB give 0x12AB.
  QCOMPARE(*project->Analogue(ResolveAnalogue(*project, "CAN1_CHANNEL.1")), float{0x12AB});
  QCOMPARE(injected.count(), 1);

  window.trace().setChecked(true);
  window.byte(1).setText("CD");
  project->clock_ms = 1500;
  Button(window, "send")->click();
  // Bus index 1 shows as TX2. A reported transmission joins the same trace as the injected frame.
  window.ReportTransmitted(CanFrame{0x185, 0, 8, {1, 2, 3, 4, 5, 6, 7, 0xFF}}, 1, 1550);
  QCOMPARE(TraceLines(window), QStringList({"RX  ID=0x186  DLC=2  12 CD ", "TX2  ID=0x185  DLC=8  01 02 03 04 05 06 07 FF "}));
  QCOMPARE(*project->Analogue(ResolveAnalogue(*project, "CAN1_CHANNEL.1")), float{0x12CD});
  QCOMPARE(window.trace_log().frames.size(), size_t{2});
  // A sent frame is stamped with the project clock at sending, 1500 ms.
  QCOMPARE(window.trace_log().frames[0].ms, 1500u);

  Button(window, "Clear")->click();
  QCOMPARE(window.trace_text().toPlainText(), QString());
  QCOMPARE(window.trace_log().frames.size(), size_t{0});
  window.show();
  // Closing the window unticks Trace, so reports afterwards add no line.
  window.close();
  QVERIFY(!window.trace().isChecked());
  window.ReportTransmitted(CanFrame{0x185, 0, 1, {}}, 0, 0);
  QCOMPARE(window.trace_text().toPlainText(), QString());
}

void CanWindowsTest::DebugFieldsTakeOnlyHexDigits() {
  auto project = std::make_unique<Project>();
  std::mutex model;
  TfDebugCAN window(*project, model);
  window.id().clear();
  // Non-hex keys are dropped, and a standard identifier holds three digits, so "1g2F3" leaves
  // "12F".
  QTest::keyClicks(&window.id(), "1g2F3");
  QCOMPARE(window.id().text(), QString("12F"));
  window.id().selectAll();
  QTest::keyClicks(&window.id(), "7");
  QCOMPARE(window.id().text(), QString("7"));
  window.byte(3).clear();
  QTest::keyClicks(&window.byte(3), "a-b9");
  // A data byte holds two hex digits and keeps their case as typed.
  QCOMPARE(window.byte(3).text(), QString("ab"));
  // With EXT ID an extended identifier of eight digits.
  window.extended_id().setChecked(true);
  window.id().clear();
  // An extended identifier holds eight digits, so the ninth is dropped.
  QTest::keyClicks(&window.id(), "18FEF1001");
  QCOMPARE(window.id().text(), QString("18FEF100"));
  window.trace().setChecked(true);
  Button(window, "send")->click();
  // The traced frame carries the extended flag and the full 29-bit identifier.
  QCOMPARE(window.trace_log().frames.back().frame.extended, uint8_t{1});
  QCOMPARE(window.trace_log().frames.back().frame.id, 0x18FEF100u);
}

void CanWindowsTest::DebugTraceFileReadsBackInVelkRun() {
  QTemporaryDir folder;
  QFile script(folder.filePath("scr.txt"));
  QVERIFY(script.open(QIODevice::WriteOnly));
  script.write("GREND;\n@v=CAN1_CHANNEL.1=STD_ID:0x186|DATA_TYPE:U8;\nEND;\n");
  script.close();
  auto project = std::make_unique<Project>();
  QCOMPARE(ParseStatement(*project, "CAN1_CHANNEL.1=STD_ID:0x186|DATA_TYPE:U8"), 0);
  std::mutex model;
  TfDebugCAN window(*project, model);
  window.trace().setChecked(true);
  window.id().setText("186");
  // Clock and byte 0 for each send. The DLC is still 8, so every frame is padded with zero bytes
  // in the file.
  const std::pair<uint32_t, const char*> sends[] = {{1000, "11"}, {1100, "22"}, {1250, "33"}};
  for (const auto& [clock, value] : sends) {
    project->clock_ms = clock;
    window.byte(0).setText(value);
    window.Send();
  }
  // Bus index 1 is written as can1 with T, while the injected frames are can0 with R.
  window.ReportTransmitted(CanFrame{0x185, 0, 1, {0x44}}, 1, 1300);
  const QString trace = folder.filePath("trace.log");
  QVERIFY(window.SaveTrace(trace));
  QFile saved(trace);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  // Each line is the time in seconds, the interface, then id#data in hex and the direction. For
  // example, 1100 ms becomes 1.100000.
  QCOMPARE(QString(saved.readAll()), QString("(1.000000) can0 186#1100000000000000 R\n"
                                             "(1.100000) can0 186#2200000000000000 R\n"
                                             "(1.250000) can0 186#3300000000000000 R\n"
                                             "(1.300000) can1 185#44 T\n"));
  // velk run replays the same frames at the same times: 0x11 from 0 ms,
  // 0x22 from 100 ms, 0x33 from 250 ms after the first; the frame bus 2 sent
  // comes in on bus 1 too, where no channel takes 0x185.
  QProcess run;
  run.start(VELK_BINARY, {"run", script.fileName(), "--candump", trace, "--cycles", "7", "--step-ms", "50", "--watch",
                          "@v"});
  QVERIFY(run.waitForFinished(30000));
  QCOMPARE(run.exitCode(), 0);
  const QStringList rows = QString(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  // A row is written every 50 ms for clocks 0 to 300. The values 17, 34 and 51 are 0x11, 0x22 and
  // 0x33, taken at 0, 100 and 250 ms after the first frame.
  QCOMPARE(rows, QStringList({"clock\t@v", "0\t17", "50\t17", "100\t34", "150\t34", "200\t34", "250\t51", "300\t51"}));
}

void CanWindowsTest::DebugLoadTraceReplaysAtItsTimes() {
  QTemporaryDir folder;
  const QString path = folder.filePath("drive.log");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // There are four readable frames, one of them on vcan0 marked T and with nine decimals. "not a
  // line" is the one malformed line.
  file.write("(5.000000) can0 186#01 R\n(5.100000) can0 186#02\n(5.100000000) vcan0 186#03 T\nnot a line\n"
             "(5.300000) can0 186#04\n");
  file.close();
  auto project = std::make_unique<Project>();
  QCOMPARE(ParseStatement(*project, "CAN1_CHANNEL.1=STD_ID:0x186|DATA_TYPE:U8"), 0);
  std::mutex model;
  TfDebugCAN window(*project, model);
  const auto value = [&] { return *project->Analogue(ResolveAnalogue(*project, "CAN1_CHANNEL.1")); };
  // The replay is anchored to the clock at load time: the frame at 5.0 s plays at 2000 ms, and
  // those at 5.1 s play at 2100 ms.
  project->clock_ms = 2000;
  const size_t log_before = project->log.Size();
  QVERIFY(window.LoadTrace(path));
  QCOMPARE(project->log.Lines(log_before).size(), size_t{1});  // the malformed line, in the Log
  QVERIFY(window.replaying());
  QCOMPARE(window.progress().maximum(), 4);
  window.Tick();
  QCOMPARE(value(), 1.0f);
  project->clock_ms = 2099;
  window.Tick();
  QCOMPARE(value(), 1.0f);
  project->clock_ms = 2100;
  window.Tick();
  // At 2100 both 5.1 s frames play in one tick. The T frame, value 3, is the last one applied, and
  // progress reaches 3 of 4.
  QCOMPARE(value(), 3.0f);
  QCOMPARE(window.progress().value(), 3);
  window.StopReplay();  // Stop: the last frame never comes
  QVERIFY(!window.replaying());
  project->clock_ms = 2400;
  window.Tick();
  // The 5.3 s frame was due at 2300, but after StopReplay a later tick applies nothing.
  QCOMPARE(value(), 3.0f);
}

void CanWindowsTest::DebugTxListSendsAndRoundTrips() {
  auto project = std::make_unique<Project>();
  QCOMPARE(ParseStatement(*project, "CAN1_CHANNEL.1=STD_ID:0x186|DATA_TYPE:U8"), 0);
  std::mutex model;
  TfDebugCAN window(*project, model);
  window.trace().setChecked(true);
  window.id().setText("186");
  window.dlc().setCurrentIndex(0);
  window.byte(0).setText("05");
  Button(window, "Add")->click();
  window.byte(0).setText("06");
  // Mode index 1 makes the second row periodic at 250 ms, while the first keeps mode 0 and is sent
  // only by hand.
  window.mode().setCurrentIndex(1);
  window.period().setText("250");
  Button(window, "Add")->click();
  QCOMPARE(window.tx_grid().rowCount(), 2);
  // Column 3 holds the data, column 4 the mode combo and column 5 the period.
  QCOMPARE(window.tx_grid().item(1, 3)->text(), QString("06"));
  QCOMPARE(window.tx_grid().item(1, 5)->text(), QString("250"));

  // The periodic row at once, then every 250 ms of the emulated clock; the
  // other only when its row is double-clicked.
  project->clock_ms = 1000;
  // The periodic row sends at the first tick, 1000. At 1200 only 200 ms have passed, so nothing is
  // sent. It sends again at 1250.
  window.Tick();
  project->clock_ms = 1200;
  window.Tick();
  project->clock_ms = 1250;
  window.Tick();
  window.SendTxRow(0);
  QCOMPARE(TraceLines(window), QStringList({"RX  ID=0x186  DLC=1  06 ", "RX  ID=0x186  DLC=1  06 ", "RX  ID=0x186  DLC=1  05 "}));
  // Switched off in its row, it sends no more.
  auto* mode = qobject_cast<QComboBox*>(window.tx_grid().cellWidget(1, 4));
  QVERIFY(mode);
  // Setting the row's own combo to mode 0 stops the periodic sending, so the tick at 1600, 350 ms
  // on, adds no line.
  mode->setCurrentIndex(0);
  project->clock_ms = 1600;
  window.Tick();
  QCOMPARE(TraceLines(window).size(), 3);

  QTemporaryDir folder;
  const QString path = folder.filePath("tx.txt");
  QVERIFY(window.SaveTxList(path));
  TfDebugCAN other(*project, model);
  QVERIFY(other.LoadTxList(path));
  QCOMPARE(other.tx_grid().rowCount(), 2);
  // The round trip is compared through WriteTxList, so the reloaded entries must serialise exactly
  // as the saved ones.
  QCOMPARE(WriteTxList(other.tx_entries()), WriteTxList(window.tx_entries()));
  other.tx_grid().selectRow(1);
  // Copy loads the selected row back into the send fields, and Delete then removes that selected
  // row.
  Button(other, "Copy")->click();
  QCOMPARE(other.byte(0).text(), QString("06"));
  QCOMPARE(other.period().text(), QString("250"));
  Button(other, "Delete")->click();
  QCOMPARE(other.tx_grid().rowCount(), 1);

  // A file without a single frame (a trace chosen by mistake) keeps the rows.
  const QString trace = folder.filePath("trace.log");
  QFile wrong(trace);
  QVERIFY(wrong.open(QIODevice::WriteOnly));
  wrong.write("(1.000000) can0 186#06 R\n");
  wrong.close();
  // A candump line holds no transmit entry. LoadTxList returns false and keeps the row already
  // there.
  QVERIFY(!other.LoadTxList(trace));
  QCOMPARE(other.tx_grid().rowCount(), 1);
  QCOMPARE(other.tx_entries().size(), size_t{1});
}

// The real program: debug > CAN shows the window, and the render thread's
// CAN output frames reach its trace.
void CanWindowsTest::DebugMenuTracesTheRunningDemosOutputs() {
  QTemporaryDir folder;
  // The ini path points into the temporary folder, so the run writes its options there.
  TForm1 window(folder.filePath("Options.ini"));
  window.OpenScript(VELK_DEMO "/scr.txt");
  QAction* can = nullptr;
  // Looks through the menu bar for the "&debug" menu and, within it, the action whose text is
  // "CAN".
  for (QAction* menu : window.menuBar()->actions())
    if (menu->menu() && menu->text() == "&debug")
      for (QAction* action : menu->menu()->actions())
        if (action->text() == "CAN") can = action;
  QVERIFY(can);
  QVERIFY(can->isEnabled());
  can->trigger();
  QVERIFY(window.debug_can().isVisible());
  window.debug_can().trace().setChecked(true);
  // Bus index 0 shows as TX1. The test waits up to 5 s for at least two such lines with identifier
  // 0x400 and DLC 4.
  QTRY_VERIFY_WITH_TIMEOUT(TraceLines(window.debug_can()).filter("TX1  ID=0x400  DLC=4  ").size() >= 2, 5000);
}

}  // namespace velk

// QTEST_MAIN builds the QApplication and runs every private slot declared in the class as a test.
// The moc include is needed because the class is defined in this .cpp.
QTEST_MAIN(velk::CanWindowsTest)
#include "can_windows_test.moc"
