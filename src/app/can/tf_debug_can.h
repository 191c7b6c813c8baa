#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <mutex>
#include <vector>

#include "can/can_frame.h"
#include "can/candump_reader.h"
#include "can/trace_log.h"
#include "can/tx_list.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace velk {

class Log;
struct Project;

// TfDebugCAN, "CAN debug": one frame handed to the emulation as received on
// bus 1, the trace of those frames and of the frames the project's CAN
// outputs send, the transmit list (frames sent once or periodically), and
// the File menu: the trace saved as a can-utils log or such a log replayed,
// the transmit list saved and loaded.
class TfDebugCAN : public QMainWindow {
  Q_OBJECT

 public:
  TfDebugCAN(Project& project, std::mutex& model, QWidget* parent = nullptr);

  // The File menu's file dialogs; a test gives the file.
  using ChooseFile = std::function<QString(const QString& caption, bool save)>;
  void SetChooseFile(ChooseFile choose) { choose_file_ = std::move(choose); }

  // "send": the frame the fields describe.
  void Send();
  // A frame to the emulation as received on bus 1, traced when Trace is ticked.
  void Inject(const CanFrame& frame);
  // A frame a CAN output sent (`bus` 0 for CAN1), at the emulated clock.
  void ReportTransmitted(const velk::CanFrame& frame, int bus, quint32 clock_ms);

  bool SaveTrace(const QString& path);
  bool LoadTrace(const QString& path);
  void StopReplay();
  bool SaveTxList(const QString& path);
  bool LoadTxList(const QString& path);
  // The transmit list's buttons: a row from the fields, a row back into the
  // fields, the selected row removed; a row sent once.
  void AddTxRow();
  void CopyTxRow();
  void DeleteTxRow();
  void SendTxRow(int row);
  // One step of the timer: the replay's and the periodic rows' due frames.
  void Tick();

  QLineEdit& id() { return *id_; }
  QComboBox& dlc() { return *dlc_; }
  QLineEdit& byte(size_t index) { return *bytes_[index]; }
  QCheckBox& trace() { return *trace_; }
  QCheckBox& extended_id() { return *extended_; }
  QComboBox& mode() { return *mode_; }
  QLineEdit& period() { return *period_; }
  QPlainTextEdit& trace_text() { return *trace_text_; }
  QTableWidget& tx_grid() { return *tx_grid_; }
  QProgressBar& progress() { return *progress_; }
  const CanTraceLog& trace_log() const { return trace_log_; }
  const std::vector<TxEntry>& tx_entries() const { return tx_; }
  bool replaying() const { return replay_next_ < replay_.frames.size(); }

 Q_SIGNALS:
  // A frame reached the model; the lock is released by then.
  void FrameInjected();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenu();
  void BuildLayout();
  void AddTraceLine(const QString& line, const TraceFrame& frame);
  void ClearTrace();
  void ShowTxRows();
  void UpdateTimer();
  void ReportWarnings(const QString& file, const std::vector<std::string>& warnings);
  bool WriteFile(const QString& path, const std::string& bytes);
  uint32_t Clock();

  Project& project_;
  std::mutex& model_;
  ChooseFile choose_file_;
  CanTraceLog trace_log_;
  std::vector<TxEntry> tx_;
  CandumpLog replay_;
  size_t replay_next_ = 0;
  uint32_t replay_start_ = 0;  // the emulated clock when the replay began

  QLineEdit* id_ = nullptr;
  QComboBox* dlc_ = nullptr;
  std::array<QLineEdit*, 8> bytes_{};
  QCheckBox* trace_ = nullptr;
  QCheckBox* extended_ = nullptr;
  QComboBox* mode_ = nullptr;
  QLineEdit* period_ = nullptr;
  QLineEdit* comment_ = nullptr;
  QPlainTextEdit* trace_text_ = nullptr;
  QTableWidget* tx_grid_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* stop_ = nullptr;
  QLabel* status_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace velk
