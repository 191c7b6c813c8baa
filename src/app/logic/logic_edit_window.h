#pragma once

#include <QMainWindow>
#include <QString>

#include "editor/options_file.h"

class QLabel;

namespace velk {

class EditDocument;
class LogicCodeEditor;
class LogicFindDialog;
class LogicLexer;
class SnippetList;

// TfLogicEdit, "LogicEdit": the logic text in a code editor with its
// colouring, Build (F5, closing, losing activation), the statement snippets
// and the two reference lists, the find dialog. The text is the window's
// until it hands it to the document: before every Build and whenever the main
// window is about to write or compare the script (StoreText).
class TfLogicEdit : public QMainWindow {
  Q_OBJECT

 public:
  // `placement` is FormLogicEdit's Top and Left.
  TfLogicEdit(EditDocument& document, Placement placement, QWidget* parent = nullptr);

  Placement CurrentPlacement() const { return {y(), x()}; }

  // After every Open: the project's logic text, with nothing to undo and no mark.
  void LoadText();
  // The text into the project's logic text when it changed since it was last handed over.
  void StoreText();
  // Build on the current text, its verdict in panel 0, the faulty line marked.
  void RunBuild();
  // The window lost activation: the real deactivation comes here.
  void LostActivation();

  QString Status() const;
  const QString& last_find_text() const { return last_find_text_; }
  LogicCodeEditor& editor() { return *editor_; }
  LogicLexer& lexer() { return *lexer_; }
  LogicFindDialog& find_dialog() { return *find_; }
  SnippetList& statements() { return *statements_; }
  SnippetList& left_references() { return *left_; }
  SnippetList& right_references() { return *right_; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildLayout();
  void SetUpEditor();
  void KeyUp(int key, Qt::KeyboardModifiers pressed_with);
  void HighlightCaretWord();
  void StartFind();
  void FindNext();
  void InsertStatement(int row, bool numbered_head);
  void InsertReference(const SnippetList& list, int row);
  void TakeFocusBack();

  EditDocument& document_;
  LogicCodeEditor* editor_ = nullptr;
  LogicLexer* lexer_ = nullptr;
  LogicFindDialog* find_ = nullptr;
  SnippetList* statements_ = nullptr;
  SnippetList* left_ = nullptr;
  SnippetList* right_ = nullptr;
  QLabel* status_ = nullptr;
  QString last_find_text_;
  bool text_changed_ = false;  // since the text was loaded or handed over
  bool building_ = false;
  bool asking_ = false;
};

}  // namespace velk
