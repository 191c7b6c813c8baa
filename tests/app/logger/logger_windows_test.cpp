// The logger windows offscreen, driven as a user drives them: double-clicks
// on the grid's cells, typing into the in-place text boxes, keys on the
// drop-downs, the input pop-up answered from a timer, the buttons clicked.
// The logic text lives in the test behind the window's access hooks; what Ok
// hands back is checked line by line and built as the logic editor builds.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "editing/editor_state.h"
#include "editing/logic_text.h"
#include "editor/edit_document.h"
#include "emulation/build.h"
#include "logger/logger_grid.h"
#include "logger/logger_item_model.h"
#include "logger/source_picker_boxes.h"
#include "logger/tf_log_select.h"
#include "logger/tf_logger_setup.h"
#include "logic/logic_code_editor.h"
#include "logic/logic_edit_window.h"
#include "model/input_references.h"
#include "model/project.h"
#include "script/open_project.h"

namespace velk {

namespace {

using Lines = std::vector<std::string>;
using C = LoggerColumn;

// Two items apart, a LOGGER_SETUP between them, blanks outside and inside quotes.
const Lines kText = {
    "@ign=DI.1;",
    "TIM.1=HI:100|LO:100|ENABLE:HI;",
    "LOGGER_ITEM = NAME:\"Oil temp\" | UNIT:\"C\" | RATE:10 | DATA_TYPE:U8 | INPUT:ADC.2 | DECIMAL:1 | MIN:0 |"
    " MAX:150; // sump",
    "LOGGER_SETUP=ENABLE:DI.2;",
    "TIM.2=HI:1|LO:1|ENABLE:@ign;",
    "LOGGER_ITEM=NAME:\"Ign  state\"|UNIT:\"\"|RATE:1|INPUT:@ign|MIN:0|MAX:1;",
    "END;",
};

const Lines kWrittenBack = {
    "@ign=DI.1;",
    "TIM.1=HI:100|LO:100|ENABLE:HI;",
    "LOGGER_SETUP=ENABLE:DI.2;",
    "LOGGER_ITEM=NAME:\"Oil temp\"|UNIT:\"C\"|RATE:10|DATA_TYPE:U16|INPUT:ADC.2|DECIMAL:1|MAX:150.0|MIN:0.0; // sump",
    "LOGGER_ITEM=NAME:\"Ign  state\"|UNIT:\"\"|RATE:1|DATA_TYPE:BIT|INPUT:@ign|DECIMAL:0|MAX:1|MIN:0;",
    "TIM.2=HI:1|LO:1|ENABLE:@ign;",
    "END;",
};

QPushButton* Button(const QWidget& window, const QString& text) {
  for (QPushButton* button : window.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// What the user does in a list: an entry picked by its text.
void Pick(QComboBox& box, const QString& text) {
  const int index = box.findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  box.setCurrentIndex(index);
  Q_EMIT box.activated(index);
}

QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

QString BuildVerdict(const Lines& text) {
  auto project = std::make_unique<Project>();
  project->logic_text = text;
  return QString::fromStdString(Build(*project).status);
}

}  // namespace

class LoggerWindowsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Project> project_;
  std::mutex model_;
  std::unique_ptr<EditorState> state_;
  std::unique_ptr<EditDocument> document_;
  std::unique_ptr<TfLoggerSetup> window_;
  Lines text_;
  int replaced_ = 0;

  // The project as Build leaves it for `text` (so its @names are known), then
  // the window shown over that text; active unless a message comes up over it.
  bool Open(const Lines& text, bool active = true) {
    text_ = text;
    project_->logic_text = text;
    if (Build(*project_).status != "Logic:Ok") return false;
    LogicTextAccess access{[this] { return text_; },
                           [this](const Lines& lines) {
                             text_ = lines;
                             ++replaced_;
                           }};
    window_ = std::make_unique<TfLoggerSetup>(*document_, std::move(access));
    window_->show();
    if (!active) return QTest::qWaitForWindowExposed(window_.get());
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
  }
  QTableView& Grid() { return window_->grid(); }
  QModelIndex At(int row, C column) { return window_->items().index(row, static_cast<int>(column)); }
  QString Cell(int row, C column) { return At(row, column).data().toString(); }
  QPoint CentreOf(int row, C column) { return Grid().visualRect(At(row, column)).center(); }
  // A double-click as the window system delivers one: a click, then the
  // second press as a double-click.
  void DoubleClick(int row, C column) {
    Click(row, column);
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CentreOf(row, column));
  }
  void Click(int row, C column) { QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CentreOf(row, column)); }
  QWidget* EditorOf(int row, C column) { return Grid().indexWidget(At(row, column)); }
  QString Memory() { return window_->memory().text(); }
  // Runs `act` on the first modal window that comes up after this call; a
  // poll left waiting ends with its test.
  void WhenModal(std::function<void(QWidget&)> act) {
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, [poll, act] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      poll->stop();
      poll->deleteLater();
      act(*modal);
    });
    poll->start(5);
  }
  Link Enable() {
    std::lock_guard lock(model_);
    return project_->device.logger_enable;
  }

 private Q_SLOTS:
  void init() {
    project_ = std::make_unique<Project>();
    state_ = std::make_unique<EditorState>();
    document_ = std::make_unique<EditDocument>(*project_, model_, *state_);
    replaced_ = 0;
  }
  void cleanup() {
    qDeleteAll(findChildren<QTimer*>());
    window_.reset();
    document_.reset();
  }

  void showsTheItemsAndTheEnableInput() {
    QVERIFY(Open(kText));
    QCOMPARE(window_->windowTitle(), QString("Logger Setup"));
    QStringList headers;
    for (int column = 0; column < window_->items().columnCount(); ++column)
      headers << window_->items().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headers, QStringList({"Name", "Unit", "Rate", "Type", "Input", "Decimal", "Min", "Max", "Comment"}));
    for (const char* text : {"Ok", "Close", "Add", "Delete"}) QVERIFY2(Button(*window_, text), text);
    QCOMPARE(window_->items().rowCount(), 2);
    QStringList first;
    QStringList second;
    for (int column = 0; column < 9; ++column) {
      first << Cell(0, static_cast<C>(column));
      second << Cell(1, static_cast<C>(column));
    }
    // The type is chosen again whatever the text said; DI.1 shows by its @name.
    QCOMPARE(first, QStringList({"Oil temp", "C", "10", "U16", "ADC.2", "1", "0.0", "150.0", " sump"}));
    QCOMPARE(second, QStringList({"Ign  state", "", "1", "BIT", "@ign", "0", "0", "1", ""}));
    QCOMPARE(Memory(), QString("RAM size: 0.08mb"));  // 10 x 2 + 1 x 2 bytes a second

    // The enable list: every digital source in table order, DI.2 preselected.
    QStringList digital;
    for (const InputReference& reference : kInputReferences)
      if (reference.kind == ValueKind::Digital) digital << QString::fromUtf8(reference.name);
    SourcePickerBoxes& enable = window_->enable();
    QCOMPARE(Items(enable.names()), digital);
    QCOMPARE(enable.names().currentText(), QString("DI"));
    QVERIFY(enable.instances().isVisible());
    QCOMPARE(Items(enable.instances()), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(enable.instances().currentText(), QString("2"));
    QCOMPARE(Enable(), (Link{RowOf("DI"), 2}));  // read from the text's LOGGER_SETUP line
    QCOMPARE(enable.names().accessibleName(), QString("Enable"));
    QCOMPARE(Grid().accessibleName(), QString("Logger items"));
  }

  void okWritesOneBlockWhereTheFirstLoggerLineStood() {
    QVERIFY(Open(kText));
    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QCOMPARE(window_->result(), 1);
    QCOMPARE(replaced_, 1);
    QCOMPARE(text_, kWrittenBack);
    QCOMPARE(BuildVerdict(text_), QString("Logic:Ok"));

    // Written back as it stands, Ok hands over the same text again (the logic
    // editor makes no undo step of it).
    QVERIFY(Open(text_));
    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QCOMPARE(text_, kWrittenBack);
  }

  void addGivesTheDefaultItemAtTheStartOfATextWithoutLoggerLines() {
    QVERIFY(Open({"TIM.1=HI:100|LO:100|ENABLE:HI;", "END;"}));
    QCOMPARE(window_->items().rowCount(), 0);
    QCOMPARE(Memory(), QString("RAM size: 0.00mb"));
    // No enable input was ever chosen: the list shows its first source.
    QCOMPARE(window_->enable().names().currentText(), QString("HI"));
    QVERIFY(!window_->enable().instances().isVisible());
    QVERIFY(Enable().Empty());

    QTest::mouseClick(Button(*window_, "Add"), Qt::LeftButton);
    QCOMPARE(window_->items().rowCount(), 1);
    QCOMPARE(Cell(0, C::kName), QString("name"));
    QCOMPARE(Cell(0, C::kType), QString("S32"));
    QCOMPARE(Cell(0, C::kInput), QString("VELK_RPM"));
    QCOMPARE(Memory(), QString("RAM size: 0.14mb"));
    QCOMPARE(replaced_, 0);  // the text waits for Ok

    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QCOMPARE(text_, (Lines{"LOGGER_SETUP=ENABLE:HI;",
                           "LOGGER_ITEM=NAME:\"name\"|UNIT:\"unit\"|RATE:10|DATA_TYPE:S32|INPUT:VELK_RPM|DECIMAL:0|"
                           "MAX:32767|MIN:-32767;",
                           "TIM.1=HI:100|LO:100|ENABLE:HI;", "END;"}));
    QCOMPARE(BuildVerdict(text_), QString("Logic:Ok"));
  }

  void deleteRemovesTheSelectedItem() {
    QVERIFY(Open(kText));
    QTest::mouseClick(Button(*window_, "Delete"), Qt::LeftButton);  // no row selected yet
    QCOMPARE(window_->items().rowCount(), 2);
    Click(0, C::kUnit);
    QTest::mouseClick(Button(*window_, "Delete"), Qt::LeftButton);
    QCOMPARE(window_->items().rowCount(), 1);
    QCOMPARE(Cell(0, C::kName), QString("Ign  state"));
    QCOMPARE(Memory(), QString("RAM size: 0.01mb"));
    QCOMPARE(replaced_, 0);
    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QCOMPARE(text_, (Lines{kWrittenBack[0], kWrittenBack[1], kWrittenBack[2], kWrittenBack[4], kWrittenBack[5],
                           kWrittenBack[6]}));
  }

  // Restored after it was minimised, the window keeps what was edited: only
  // a new showing reads the text again.
  void aRestoredWindowKeepsItsEdits() {
    QVERIFY(Open(kText));
    QTest::mouseClick(Button(*window_, "Add"), Qt::LeftButton);
    QCOMPARE(window_->items().rowCount(), 3);
    window_->showMinimized();
    QTRY_VERIFY(window_->isMinimized());
    window_->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(window_->items().rowCount(), 3);
    window_->hide();
    window_->show();
    QCOMPARE(window_->items().rowCount(), 2);
  }

  void typeAndMemoryFollowTheItem_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("memory");
    QTest::newRow("U16 below 65535 with decimals 1")
        << "LOGGER_ITEM=NAME:\"a\"|RATE:10|INPUT:ADC.1|DECIMAL:1|MIN:0|MAX:6553.4;" << "U16" << "RAM size: 0.07mb";
    QTest::newRow("U32 at 65535 with decimals 1")
        << "LOGGER_ITEM=NAME:\"a\"|RATE:10|INPUT:ADC.1|DECIMAL:1|MIN:0|MAX:6553.5;" << "U32" << "RAM size: 0.14mb";
    QTest::newRow("DI.1 as BIT at 2 bytes")
        << "LOGGER_ITEM=NAME:\"a\"|RATE:100|INPUT:DI.1|DECIMAL:1|MIN:0|MAX:6553.5;" << "BIT" << "RAM size: 0.69mb";
    QTest::newRow("S16") << "LOGGER_ITEM=NAME:\"a\"|RATE:50|INPUT:ADC.1|MIN:-40|MAX:150;" << "S16"
                         << "RAM size: 0.34mb";
  }
  void typeAndMemoryFollowTheItem() {
    QFETCH(QString, line);
    QFETCH(QString, type);
    QFETCH(QString, memory);
    QVERIFY(Open({line.toStdString(), "END;"}));
    QCOMPARE(Cell(0, C::kType), type);
    QCOMPARE(Memory(), memory);
    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QVERIFY(text_[1].find("|DATA_TYPE:" + type.toStdString() + "|") != std::string::npos);
    QCOMPARE(BuildVerdict(text_), QString("Logic:Ok"));
  }

  void textBoxCommits_data() {
    QTest::addColumn<int>("how");  // 0 Enter, 1 leaving the box, 2 another cell chosen
    QTest::newRow("by Enter") << 0;
    QTest::newRow("by leaving it") << 1;
    QTest::newRow("by another cell") << 2;
  }
  void textBoxCommits() {
    QFETCH(int, how);
    QVERIFY(Open(kText));
    DoubleClick(0, C::kMax);
    auto* box = qobject_cast<QLineEdit*>(EditorOf(0, C::kMax));
    QVERIFY(box);
    QCOMPARE(box->text(), QString("150.0"));  // with the item's decimals
    QTRY_COMPARE(QApplication::focusWidget(), box);
    box->selectAll();
    QTest::keyClicks(box, "6553.5");
    if (how == 0) QTest::keyClick(box, Qt::Key_Return);
    if (how == 1) window_->enable().names().setFocus();
    if (how == 2) Click(1, C::kComment);
    QTRY_VERIFY(!EditorOf(0, C::kMax));
    QCOMPARE(Cell(0, C::kMax), QString("6553.5"));
    QCOMPARE(Cell(0, C::kType), QString("U32"));  // every commit chooses the type again
    QCOMPARE(Memory(), QString("RAM size: 0.14mb"));  // 10 x 4 + 1 x 2 bytes a second
    QVERIFY(window_->isVisible());  // Enter belongs to the box, not to Ok
    QCOMPARE(replaced_, 0);
  }

  void textBoxesKeepWhatTheStatementCanCarry() {
    QVERIFY(Open(kText));
    const auto type_into = [&](C column, const QString& text) {
      DoubleClick(1, column);
      auto* box = qobject_cast<QLineEdit*>(EditorOf(1, column));
      QVERIFY(box);
      box->selectAll();
      QTest::keyClicks(box, text);
      QTest::keyClick(box, Qt::Key_Return);
      QTRY_VERIFY(!EditorOf(1, column));
    };
    type_into(C::kName, "Ign \"on\" | key; state 1234567890123456789012345");
    type_into(C::kUnit, "km/h");
    type_into(C::kMin, "abc");  // not a number: the cell stays
    type_into(C::kComment, "from the key");
    QCOMPARE(Cell(1, C::kName), QString("Ign on  key state 1234567890123"));
    QCOMPARE(Cell(1, C::kMin), QString("0"));
    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(text_[4]),
             QString("LOGGER_ITEM=NAME:\"Ign on  key state 1234567890123\"|UNIT:\"km/h\"|RATE:1|DATA_TYPE:BIT|"
                     "INPUT:@ign|DECIMAL:0|MAX:1|MIN:0; //from the key"));
    QCOMPARE(BuildVerdict(text_), QString("Logic:Ok"));
  }

  void dropDownsCommitAtOnce() {
    QVERIFY(Open(kText));
    DoubleClick(0, C::kRate);
    auto* rate = qobject_cast<QComboBox*>(EditorOf(0, C::kRate));
    QVERIFY(rate);
    QCOMPARE(Items(*rate), QStringList({"1", "2", "5", "10", "20", "25", "50", "100"}));
    QCOMPARE(rate->currentText(), QString("10"));
    QTest::keyClick(rate, Qt::Key_Down);  // a choice, no Enter and no leaving
    QTRY_VERIFY(!EditorOf(0, C::kRate));
    QCOMPARE(Cell(0, C::kRate), QString("20"));
    QCOMPARE(Memory(), QString("RAM size: 0.14mb"));

    DoubleClick(0, C::kDecimal);
    auto* decimal = qobject_cast<QComboBox*>(EditorOf(0, C::kDecimal));
    QVERIFY(decimal);
    QCOMPARE(Items(*decimal), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(decimal->currentText(), QString("1"));
    QTest::keyClick(decimal, Qt::Key_Down);
    QTRY_VERIFY(!EditorOf(0, C::kDecimal));
    QCOMPARE(Cell(0, C::kDecimal), QString("2"));
    QCOMPARE(Cell(0, C::kMax), QString("150.00"));
    QCOMPARE(Cell(0, C::kType), QString("U16"));  // 15000 stays below 65535

    // The type is never edited; F2 opens the current cell as a double-click does.
    DoubleClick(0, C::kType);
    for (int column = 0; column < 9; ++column) QVERIFY(!EditorOf(0, static_cast<C>(column)));
    Click(1, C::kUnit);
    QTest::keyClick(Grid().viewport(), Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit*>(EditorOf(1, C::kUnit)));
  }

  void inputPopUpOkAndClose() {
    QVERIFY(Open(kText));
    const QRect cell = Grid().visualRect(At(0, C::kInput));
    const QPoint below = Grid().viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
    QStringList names;
    QString chosen;
    Link kept;
    bool frameless = false;
    QPoint at;
    WhenModal([&](QWidget& modal) {
      auto* select = qobject_cast<TfLogSelect*>(&modal);
      QVERIFY(select);
      frameless = select->windowFlags().testFlag(Qt::FramelessWindowHint);
      at = select->pos();
      names = Items(select->boxes().names());
      chosen = select->boxes().names().currentText() + "." + select->boxes().instances().currentText();
      Pick(select->boxes().names(), "DI");
      QCOMPARE(select->boxes().instances().currentText(), QString("1"));
      Pick(select->boxes().instances(), "3");
      kept = select->kept();
      QTest::mouseClick(Button(*select, "Ok"), Qt::LeftButton);
    });
    DoubleClick(0, C::kInput);
    QVERIFY(frameless);
    QCOMPARE(at, below);
    QCOMPARE(chosen, QString("ADC.2"));
    // The @names bound to a value first, then every family of the table.
    QCOMPARE(names.size(), 1 + static_cast<int>(kInputReferences.size()));
    QCOMPARE(names.first(), QString("@ign"));
    QCOMPARE(names.at(1), QString("VELK_RPM"));
    QCOMPARE(kept, (Link{RowOf("DI"), 3}));
    QCOMPARE(Cell(0, C::kInput), QString("DI.3"));
    QCOMPARE(Cell(0, C::kType), QString("BIT"));
    QCOMPARE(Memory(), QString("RAM size: 0.08mb"));

    // Close gives the input back unchanged, whatever was picked.
    WhenModal([&](QWidget& modal) {
      auto* select = qobject_cast<TfLogSelect*>(&modal);
      QVERIFY(select);
      chosen = select->boxes().names().currentText();
      QVERIFY(!select->boxes().instances().isVisible());
      Pick(select->boxes().names(), "ADC");
      QTest::mouseClick(Button(*select, "Close"), Qt::LeftButton);
    });
    DoubleClick(1, C::kInput);
    QCOMPARE(chosen, QString("@ign"));
    QCOMPARE(Cell(1, C::kInput), QString("@ign"));

    // An @name chosen is written by its name.
    WhenModal([&](QWidget& modal) {
      auto* select = qobject_cast<TfLogSelect*>(&modal);
      QVERIFY(select);
      Pick(select->boxes().names(), "@ign");
      QTest::mouseClick(Button(*select, "Ok"), Qt::LeftButton);
    });
    DoubleClick(0, C::kInput);
    QCOMPARE(Cell(0, C::kInput), QString("@ign"));
    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QVERIFY(text_[3].find("|INPUT:@ign|") != std::string::npos);
    QCOMPARE(BuildVerdict(text_), QString("Logic:Ok"));
  }

  void enableIsSetAtOnceAndIsOneUndoStep() {
    QVERIFY(Open(kText));
    QUndoStack& undo = document_->undo_stack();
    SourcePickerBoxes& enable = window_->enable();
    Pick(enable.names(), "TIM");
    QCOMPARE(Enable(), (Link{RowOf("TIM"), 1}));  // 1 preselected after a change
    QCOMPARE(enable.instances().currentText(), QString("1"));
    QCOMPARE(enable.instances().count(), 50);
    Pick(enable.instances(), "4");
    QCOMPARE(Enable(), (Link{RowOf("TIM"), 4}));
    Pick(enable.names(), "LOGGER_ST");
    QVERIFY(!enable.instances().isVisible());
    QCOMPARE(Enable(), (Link{RowOf("LOGGER_ST"), 1}));
    QCOMPARE(undo.count(), 1);  // one showing's choice is one step

    // Close leaves the text; the choice stays, and undoes apart from the text.
    QTest::mouseClick(Button(*window_, "Close"), Qt::LeftButton);
    QCOMPARE(window_->result(), 0);
    QCOMPARE(replaced_, 0);
    QCOMPARE(text_, kText);
    QCOMPARE(Enable(), (Link{RowOf("LOGGER_ST"), 1}));
    undo.undo();
    QCOMPARE(Enable(), (Link{RowOf("DI"), 2}));
    undo.redo();
    QCOMPARE(Enable(), (Link{RowOf("LOGGER_ST"), 1}));

    // The next showing reads the text again; a choice and Ok write it.
    window_->show();
    QCOMPARE(enable.names().currentText(), QString("DI"));
    Pick(enable.names(), "BUTTON");
    Pick(enable.instances(), "8");
    QCOMPARE(undo.count(), 2);
    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(text_[2]), QString("LOGGER_SETUP=ENABLE:BUTTON.8;"));
    QCOMPARE(BuildVerdict(text_), QString("Logic:Ok"));

    // A showing that comes back to where it started leaves no step.
    window_->show();
    Pick(enable.names(), "HI");
    Pick(enable.names(), "BUTTON");
    Pick(enable.instances(), "8");
    QCOMPARE(undo.count(), 2);
  }

  void linesPastTheBoundsAreToldAndKept() {
    Lines text;
    for (int i = 0; i < 201; ++i) text.push_back("LOGGER_ITEM=NAME:\"i" + std::to_string(i) + "\"|RATE:1|INPUT:ADC.1;");
    text.push_back("END;");
    QString told;
    WhenModal([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      QVERIFY(box);
      told = box->text();
      box->accept();
    });
    QVERIFY(Open(text, false));
    QTRY_VERIFY(!told.isEmpty());
    QCOMPARE(told, QString("Logger lines left in the text as they stand (more than 200 items, a statement over "
                           "399 characters, or an item the logger cannot read): line 201."));
    QCOMPARE(window_->items().rowCount(), 200);

    WhenModal([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      QVERIFY(box);
      told = box->text();
      box->accept();
    });
    QTest::mouseClick(Button(*window_, "Add"), Qt::LeftButton);
    QCOMPARE(told, QString("The logger holds at most 200 items."));
    QCOMPARE(window_->items().rowCount(), 200);

    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QCOMPARE(text_.size(), 203u);  // LOGGER_SETUP, 200 items, the one left out, END
    QCOMPARE(text_[201], text[200]);
    QCOMPARE(BuildVerdict(text_), QString("Logic:Ok"));
  }

  // The logic editor's "Logger Setup" opens the window over the editor's own
  // text; Ok's rewrite is one step of the editor's undo.
  void openedFromTheLogicEditorAsOneUndoStep() {
    project_->logic_text = kText;
    QCOMPARE(QString::fromStdString(Build(*project_).status), QString("Logic:Ok"));
    TfLogicEdit logic(*document_, Placement{}, Placement{});
    logic.LoadText();
    logic.show();
    // Typed into the editor, not built yet: the window reads what stands there.
    logic.editor().InsertLineBefore(0, "TIM.3=HI:5|LO:5|ENABLE:HI;");
    QAction* entry = nullptr;
    for (QAction* action : logic.menuBar()->actions())
      if (action->text() == "Logger Setup") entry = action;
    QVERIFY(entry && entry->isEnabled());
    int rows = -1;
    WhenModal([&](QWidget& modal) {
      auto* setup = qobject_cast<TfLoggerSetup*>(&modal);
      QVERIFY(setup);
      rows = setup->items().rowCount();
      QTest::mouseClick(Button(*setup, "Add"), Qt::LeftButton);
      QTest::mouseClick(Button(*setup, "Ok"), Qt::LeftButton);
    });
    entry->trigger();
    QCOMPARE(rows, 2);
    Lines typed = kText;
    typed.insert(typed.begin(), "TIM.3=HI:5|LO:5|ENABLE:HI;");
    Lines written = kWrittenBack;
    written.insert(written.begin(), typed.front());
    written.insert(written.begin() + 6,
                   "LOGGER_ITEM=NAME:\"name\"|UNIT:\"unit\"|RATE:10|DATA_TYPE:S32|INPUT:VELK_RPM|DECIMAL:0|"
                   "MAX:32767|MIN:-32767;");
    QCOMPARE(SplitLogicText(logic.editor().Bytes()), written);
    logic.editor().undo();
    QCOMPARE(SplitLogicText(logic.editor().Bytes()), typed);
    logic.editor().redo();
    QCOMPARE(SplitLogicText(logic.editor().Bytes()), written);
    logic.RunBuild();
    QCOMPARE(logic.Status(), QString("Logic:Ok"));
  }

  // The demo's own logic text, with a change in each editor, builds after Ok.
  void theDemoBuildsAfterOk() {
    OpenProject(*project_, VELK_DEMO "/scr.txt");
    QVERIFY(Open(project_->logic_text));
    QCOMPARE(window_->items().rowCount(), 5);
    QCOMPARE(Memory(), QString("RAM size: 0.21mb"));
    Pick(window_->enable().names(), "KEYPAD_TOGGLE");
    QTest::mouseClick(Button(*window_, "Add"), Qt::LeftButton);
    DoubleClick(5, C::kDecimal);
    auto* decimal = qobject_cast<QComboBox*>(EditorOf(5, C::kDecimal));
    QVERIFY(decimal);
    QTest::keyClick(decimal, Qt::Key_Down);
    QTRY_COMPARE(Cell(5, C::kMax), QString("32767.0"));
    QTest::mouseClick(Button(*window_, "Ok"), Qt::LeftButton);
    QCOMPARE(replaced_, 1);
    // Built over the demo's own model, as the logic editor builds it.
    project_->logic_text = text_;
    QCOMPARE(QString::fromStdString(Build(*project_).status), QString("Logic:Ok"));
    const auto setup = std::find(text_.begin(), text_.end(), "LOGGER_SETUP=ENABLE:KEYPAD_TOGGLE.1;");
    QVERIFY(setup != text_.end());
    QVERIFY((setup + 6)->starts_with("LOGGER_ITEM=NAME:\"name\"|UNIT:\"unit\"|RATE:10|DATA_TYPE:S32|"));
  }
};

}  // namespace velk

QTEST_MAIN(velk::LoggerWindowsTest)
#include "logger_windows_test.moc"
