/*
 * Builds and runs the logic text editor window: the code editor beside the snippet lists, a status
 * label holding the build verdict, and a find dialog. Text moves between the document and the
 * editor through LoadText and StoreText, and text_changed_ decides whether a store happens.
 * RunBuild stores the text, builds, marks the rejected line and refreshes the lexer's names. It
 * runs on F5, on closing, before a numbered statement is inserted, and when activation leaves for
 * a window this one does not own. building_ stops re-entry into RunBuild, and asking_ keeps a lost
 * activation during the exit question from starting a build.
 */
#include "logic/logic_edit_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "editing/logic_reference_lists.h"
#include "editing/logic_snippets.h"
#include "editing/logic_text.h"
#include "editing/logic_words.h"
#include "editor/edit_document.h"
#include "editor/window_placement.h"
#include "logic/logic_code_editor.h"
#include "logic/logic_completions.h"
#include "logic/logic_find_dialog.h"
#include "logic/logic_lexer.h"
#include "logic/snippet_list.h"

namespace velk {
namespace {

// Marker number of the red circle drawn at the line a build rejects.
constexpr int kFaultMarker = 1;
// Margin 1 holds symbols, while margin 0 holds the line numbers.
constexpr int kMarkerMargin = 1;
constexpr QSize kWindowSize{1100, 700};

QString FromBytes(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Digits, letters, the keypad, space, punctuation, Backspace and Delete:
// keys that change the text, after which the last verdict no longer holds.
bool TypesOrErases(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return true;
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // Qt gives character keys codes below Key_Escape that equal their character, for example Key_A
  // is 0x41, so isPrint picks out the printable ones.
  return key < Qt::Key_Escape && QChar::isPrint(static_cast<char32_t>(key));
}

// Whether `window` is this window or one of its own (the find dialog, a message box).
bool OwnedBy(const QWidget* window, const QWidget* owner) {
  // Walks up the parent chain to the top; the find dialog is parented to this window, and its
  // message box to the find dialog.
  for (const QWidget* widget = window; widget; widget = widget->parentWidget())
    if (widget == owner) return true;
  return false;
}

}  // namespace

TfLogicEdit::TfLogicEdit(EditDocument& document, Placement placement, QWidget* parent)
    : QMainWindow(parent, Qt::Window), document_(document) {
  setObjectName("TfLogicEdit");
  setWindowTitle("LogicEdit");
  BuildLayout();
  SetUpEditor();
  // Top and Left are the frame's, as pos() gives them back.
  const QRect placed = PlaceOnScreens(QRect(QPoint(placement.left, placement.top), kWindowSize));
  resize(placed.size());
  move(placed.topLeft());
}

void TfLogicEdit::BuildLayout() {
  // The CAN channel lists and the logger setup come in their own windows.
  for (const char* entry : {"CAN1_RX", "CAN2_RX", "Logger Setup"}) menuBar()->addAction(entry)->setEnabled(false);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  auto* hint = new QLabel("Press F5 to update logic", central);
  QFont bold = hint->font();
  bold.setBold(true);
  hint->setFont(bold);
  column->addWidget(hint);

  auto* body = new QSplitter(Qt::Horizontal, central);
  editor_ = new LogicCodeEditor(body);
  editor_->setAccessibleName("Logic text");
  auto* lists = new QSplitter(Qt::Vertical, body);
  statements_ = new SnippetList(lists);
  statements_->setAccessibleName("Statement snippets");
  auto* references = new QSplitter(Qt::Horizontal, lists);
  left_ = new SnippetList(references);
  left_->setAccessibleName("Values and inputs");
  right_ = new SnippetList(references);
  right_->setAccessibleName("Logic blocks and requests");
  // At first the editor takes about three quarters of the width and the lists one quarter.
  body->setStretchFactor(0, 3);
  body->setStretchFactor(1, 1);
  column->addWidget(body, 1);
  setCentralWidget(central);

  // Rows of this list are indexes into kStatementSnippets, which InsertStatement relies on.
  for (std::string_view snippet : kStatementSnippets) statements_->addItem(FromBytes(snippet));
  connect(statements_, &SnippetList::Chosen, this, &TfLogicEdit::InsertStatement);
  connect(left_, &SnippetList::Chosen, this, [this](int row) { InsertReference(*left_, row); });
  connect(right_, &SnippetList::Chosen, this, [this](int row) { InsertReference(*right_, row); });

  status_ = new QLabel(this);
  status_->setFixedWidth(600);
  status_->setAccessibleName("Build verdict");
  auto* second = new QLabel(this);
  second->setFixedWidth(50);
  statusBar()->addWidget(status_);
  statusBar()->addWidget(second);

  find_ = new LogicFindDialog(this);
  connect(find_, &LogicFindDialog::FindNext, this, &TfLogicEdit::FindNext);
}

void TfLogicEdit::SetUpEditor() {
  lexer_ = new LogicLexer(editor_);
  editor_->setLexer(lexer_);
  new LogicCompletions(lexer_);  // the lexer owns it
  editor_->setAutoCompletionSource(QsciScintilla::AcsAPIs);
  editor_->setAutoCompletionCaseSensitivity(true);
  editor_->setAutoCompletionThreshold(-1);  // Ctrl+Space shows the list
  editor_->setMarginType(0, QsciScintilla::NumberMargin);
  editor_->setMarginsFont(lexer_->defaultFont(kLogicDefault));
  editor_->setMarginWidth(0, QString("00000"));  // four digits and a gap
  editor_->setMarginType(kMarkerMargin, QsciScintilla::SymbolMargin);
  editor_->setMarginWidth(kMarkerMargin, 14);
  // Only the fault marker, bit 1 of the mask, is shown in the symbol margin.
  editor_->setMarginMarkerMask(kMarkerMargin, 1 << kFaultMarker);
  editor_->markerDefine(QsciScintilla::Circle, kFaultMarker);
  editor_->setMarkerBackgroundColor(Qt::red, kFaultMarker);
  editor_->setMarkerForegroundColor(QColor(128, 0, 0), kFaultMarker);
  editor_->setTabWidth(4);
  editor_->setEdgeMode(QsciScintilla::EdgeLine);
  editor_->setEdgeColumn(250);
  editor_->setWrapMode(QsciScintilla::WrapNone);
  // Any change, whether typed or inserted, marks the text for StoreText.
  connect(editor_, &QsciScintilla::textChanged, this, [this] { text_changed_ = true; });
  connect(editor_, &LogicCodeEditor::KeyUp, this, &TfLogicEdit::KeyUp);
  connect(editor_, &LogicCodeEditor::MouseUp, this, &TfLogicEdit::HighlightCaretWord);
}

void TfLogicEdit::LoadText() {
  editor_->SetBytes(JoinLogicText(document_.LogicText()));
  lexer_->Refill(document_.UserNames());  // the new project's names, no word at the caret yet
  editor_->markerDeleteAll(kFaultMarker);
  status_->clear();
  // Cleared after SetBytes, whose own textChanged signal would otherwise mark the freshly loaded
  // text as changed.
  text_changed_ = false;
}

void TfLogicEdit::StoreText() {
  // Text that has not changed is not stored again.
  if (!text_changed_) return;
  document_.StoreLogicText(SplitLogicText(editor_->Bytes()));
  text_changed_ = false;
}

void TfLogicEdit::RunBuild() {
  // Stops a nested build while one is running; LostActivation checks the same flag.
  if (building_) return;
  building_ = true;
  StoreText();
  std::vector<std::string> user_names;
  // BuildLogic fills user_names; a negative marked_line in the result puts no marker.
  const BuildResult result = document_.BuildLogic(user_names);
  editor_->markerDeleteAll(kFaultMarker);
  status_->setText(QString::fromStdString(result.status));
  // Lines the editor control breaks where the script did not (a lone CR) can
  // leave it fewer lines than Build counted.
  const int marked = std::min(result.marked_line, editor_->lines() - 1);
  if (marked >= 0) editor_->markerAdd(marked, kFaultMarker);
  // When the build relinked, the lexer takes the new names and the caret stays where it is.
  // Otherwise focus and caret go to the marked line, if there is one.
  if (result.relinked) {
    lexer_->SetUserNames(user_names);
  } else if (marked >= 0) {
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->PutCaretAtLine(marked);
  }
  building_ = false;
}

QString TfLogicEdit::Status() const { return status_->text(); }

void TfLogicEdit::KeyUp(int key, Qt::KeyboardModifiers pressed_with) {
  // Meta is masked out here, so Meta+F5 still builds.
  const Qt::KeyboardModifiers modifiers = pressed_with & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  // F5 is not printable, so it never clears the verdict. Ctrl+F fails TypesOrErases because of
  // Control and so reaches the find branch.
  if (key == Qt::Key_F5 && modifiers == Qt::NoModifier) RunBuild();
  else if (TypesOrErases(key, pressed_with)) status_->clear();
  else if (key == Qt::Key_F && modifiers == Qt::ControlModifier) StartFind();
  // Every key-up re-highlights, because keys such as the arrows move the caret without changing
  // the text.
  HighlightCaretWord();
}

void TfLogicEdit::HighlightCaretWord() {
  lexer_->SetHighlight(WordAt(editor_->LineBytes(editor_->CaretLine()), editor_->CaretColumn()));
}

void TfLogicEdit::StartFind() {
  // With no selection, the previous search text is offered again.
  if (editor_->hasSelectedText()) last_find_text_ = editor_->selectedText();
  find_->Start(last_find_text_);
}

void TfLogicEdit::FindNext() {
  last_find_text_ = find_->text();
  // Backwards from the selection's start, so that a found text is not found again.
  int line = -1;
  int index = -1;
  // A forward search, or one with no selection, passes -1 and -1, so findFirst starts at the
  // caret.
  if (!find_->forward() && editor_->hasSelectedText()) {
    int to_line = 0;
    int to_index = 0;
    editor_->getSelection(&line, &index, &to_line, &to_index);
  }
  // There is no wrap-around: the search stops at the document's end or start and then reports not
  // found.
  const bool found = editor_->findFirst(last_find_text_, false, find_->match_case(), find_->whole_word(), false,
                                        find_->forward(), line, index);
  if (found) {
    HighlightCaretWord();
    return;
  }
  // The message box is parented to the find dialog, so it appears over that dialog.
  QMessageBox::information(find_, "Velk7", "Finished searching the document. The search item was not found.");
}

void TfLogicEdit::InsertStatement(int row, bool numbered_head) {
  // Rows out of range are ignored.
  if (row < 0 || static_cast<size_t>(row) >= kStatementSnippets.size()) return;
  const std::string_view snippet = kStatementSnippets[static_cast<size_t>(row)];
  // Where the caret was: a Build that rejects a line puts the caret there.
  const int line = editor_->CaretLine();
  std::string text(snippet);
  if (numbered_head) {
    RunBuild();  // the block tables as the text declares them
    text = document_.NumberedHead(snippet);
  }
  editor_->InsertLineBefore(line, text);
  editor_->setFocus(Qt::OtherFocusReason);
  HighlightCaretWord();
}

void TfLogicEdit::InsertReference(const SnippetList& list, int row) {
  const QListWidgetItem* item = list.item(row);
  if (!item) return;
  // Inserted as the item's UTF-8 text, in place of any selection.
  editor_->InsertAtCaret(item->text().toStdString());
  editor_->setFocus(Qt::OtherFocusReason);
  HighlightCaretWord();
}

bool TfLogicEdit::event(QEvent* event) {
  // Checked before the base handler, and the event still reaches QMainWindow afterwards.
  if (event->type() == QEvent::WindowDeactivate) LostActivation();
  return QMainWindow::event(event);
}

void TfLogicEdit::LostActivation() {
  // A hidden window, a running build or the open exit question each skip the build.
  if (!isVisible() || building_ || asking_) return;
  // Activation that goes to a box or a dialog (ours or the window's own) or to
  // another program leaves the editing as it is: taking the focus back from
  // them would fight them for it.
  const QWidget* now = QApplication::activeWindow();
  if (!now || QApplication::activeModalWidget() || OwnedBy(now, this)) return;
  RunBuild();
  // Deferred to the event loop so the activation change completes first; the window then takes
  // activation back while the logic is invalid.
  if (!document_.LogicValid()) QTimer::singleShot(0, this, &TfLogicEdit::TakeFocusBack);
}

void TfLogicEdit::TakeFocusBack() {
  // The window may have been hidden between posting this call and running it.
  if (!isVisible()) return;
  raise();
  activateWindow();
  editor_->setFocus(Qt::ActiveWindowFocusReason);
}

void TfLogicEdit::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Names and reference lists are refilled on every show, so they follow the current project.
  lexer_->Refill(document_.UserNames());
  const LogicReferenceLists lists = MakeLogicReferenceLists();
  left_->clear();
  right_->clear();
  for (const std::string& name : lists.left) left_->addItem(QString::fromStdString(name));
  for (const std::string& name : lists.right) right_->addItem(QString::fromStdString(name));
}

void TfLogicEdit::closeEvent(QCloseEvent* event) {
  // Every close builds first, and a valid result closes at once without asking.
  RunBuild();
  if (document_.LogicValid()) {
    event->accept();
    return;
  }
  // Set for the duration of the modal question, so the deactivation it causes does not start a
  // build.
  asking_ = true;
  const auto answer = QMessageBox::question(this, "Velk7", "There is a mistake in the logic, are you sure you want to exit?",
                                            QMessageBox::Yes | QMessageBox::Cancel);
  asking_ = false;
  // Cancel, Escape or closing the box all keep the window open.
  if (answer == QMessageBox::Yes) event->accept();
  else event->ignore();
}

}  // namespace velk
