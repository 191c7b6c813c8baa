#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "logic/logic_text_access.h"

class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace velk {

class EditDocument;
class LoggerItemModel;
class SourcePickerBoxes;
class TfLogSelect;

// TfLoggerSetup, "Logger Setup": the logger lines of the logic editor's text.
// Each showing reads the text again (ReadLoggerText, which also takes the
// enable input of its LOGGER_SETUP line) and tells the lines it leaves
// there. "Enable" with its list and instance list sets the logger's enable
// input at once, an undo step of the document (one per showing); the memory
// label follows the grid. A double-click (or F2) on a cell edits it in
// place, the Input cell through TfLogSelect just below it. "Ok" writes the
// block back as one undo step of the logic text and closes; "Close" closes
// without writing; "Add" and "Delete" change only the window's table.
class TfLoggerSetup : public QDialog {
  Q_OBJECT

 public:
  TfLoggerSetup(EditDocument& document, LogicTextAccess text, QWidget* parent = nullptr);
  ~TfLoggerSetup() override;

  // Shows the window modally: 1 after Ok, 0 after Close, Escape or closing.
  int Run() { return exec(); }

  void Ok();
  void Add();
  void Delete();
  // The in-place editor of a cell, or the input pop-up for an Input cell.
  void EditCell(const QModelIndex& index);

  LoggerItemModel& items() { return *items_; }
  QTableView& grid() { return *grid_; }
  SourcePickerBoxes& enable() { return *enable_; }
  TfLogSelect& input_select() { return *input_select_; }
  const QLabel& memory() const { return *memory_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Read();
  void SetEnable();
  void ChooseInput(const QModelIndex& index);

  EditDocument& document_;
  LogicTextAccess text_;
  std::vector<std::string> lines_;  // the text as this showing read it
  int showing_ = 0;
  SourcePickerBoxes* enable_;
  QLabel* memory_;
  QTableView* grid_;
  LoggerItemModel* items_;
  TfLogSelect* input_select_;
};

}  // namespace velk
