#pragma once

#include <QDialog>
#include <vector>

#include "can/channel_list.h"
#include "can/dbc_reader.h"
#include "can/can_inform.h"

class QLineEdit;
class QTableWidget;

namespace velk {

class Log;

// Tf_ImportDBC, "Import DBC": the signals of a DBC file with check boxes;
// Import appends one channel per ticked signal to the list. A signal that no
// channel decodes exactly is shown greyed with the reason, and a filter over
// the names finds a signal among thousands.
class Tf_ImportDBC : public QDialog {
  Q_OBJECT

 public:
  Tf_ImportDBC(Log& log, QWidget* parent = nullptr);

  // Shows the file's signals and runs the window; 1 after Import.
  int Run(const DbcDatabase& dbc, CanChannelList& list);
  void Load(const DbcDatabase& dbc, CanChannelList& list);

  void SetInform(CanInform inform) { inform_ = std::move(inform); }
  QTableWidget& grid() { return *grid_; }
  QLineEdit& filter() { return *filter_; }
  // The header box: ticks every shown signal that can be imported, or clears
  // them when all are ticked.
  void ToggleAll();
  void Import();

 private:
  void Filter(const QString& text);
  void ShowHeaderBox();

  Log& log_;
  CanInform inform_;
  const DbcDatabase* dbc_ = nullptr;
  CanChannelList* list_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit* filter_ = nullptr;
};

// The reader's and the import's diagnostics where a user sees them: stderr,
// and the Log window, line by line.
void ReportCanDiagnostics(Log& log, const std::string& diagnostics);

}  // namespace velk
