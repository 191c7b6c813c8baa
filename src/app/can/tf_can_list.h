#pragma once

#include <QDialog>
#include <functional>

#include "can/channel_list.h"
#include "can/can_inform.h"
#include "logic/logic_text_access.h"
#include "editor/options_file.h"

class QPushButton;
class QTableWidget;

namespace velk {

class Log;
class TfCanEdit;
class Tf_ImportDBC;

// TfCanList, the CAN channel list of one bus: the bus's channel lines of the
// logic editor's text in a grid, edited through TfCanEdit, imported from DBC
// files through Tf_ImportDBC, written back by Ok as one undo step of that
// text. Delete comments a line out at once, also one undo step.
class TfCanList : public QDialog {
  Q_OBJECT

 public:
  // `log` receives the DBC reader's diagnostics beside stderr; `placement`
  // is FormCANList's Top and Left.
  TfCanList(Log& log, Placement placement, QWidget* parent = nullptr);

  // Reads the bus's channels (0 CAN1, 1 CAN2) out of the text and runs the
  // list; 1 when closed with Ok.
  int Run(size_t bus, const LogicTextAccess& text);
  // The same without running the dialog, for a caller that shows it itself.
  void Load(size_t bus, const LogicTextAccess& text);

  Placement CurrentPlacement() const { return {y(), x()}; }
  void SetInform(CanInform inform);
  // The DBC button's file dialog; a test gives the file.
  void SetChooseFile(std::function<QString()> choose) { choose_file_ = std::move(choose); }

  const CanChannelList& list() const { return list_; }
  QTableWidget& grid() { return *grid_; }
  TfCanEdit& editor() { return *editor_; }
  Tf_ImportDBC& importer() { return *importer_; }
  QPushButton& button(const QString& text);

  void Add();
  void EditRow(int row);
  void DeleteSelected();
  void ImportDbc();
  void WriteBack();

 private:
  void Refresh();

  Log& log_;
  CanInform inform_;
  std::function<QString()> choose_file_;
  LogicTextAccess text_;
  CanChannelList list_;
  QTableWidget* grid_ = nullptr;
  TfCanEdit* editor_ = nullptr;
  Tf_ImportDBC* importer_ = nullptr;
};

}  // namespace velk
