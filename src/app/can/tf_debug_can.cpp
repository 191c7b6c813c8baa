/*
 * Feeds CAN frames into the emulated project as received on bus 1 and keeps a trace of frames in
 * both directions. Send, the transmit list's rows and a replayed candump log all end in Inject,
 * which calls ReceiveCanFrame under the model mutex, emits FrameInjected after unlocking, and
 * traces the frame while Trace is ticked. ReportTransmitted traces the frames the project sends. A
 * QTimer firing every kTickMs drives Tick, which delivers the replay's due frames and the due
 * periodic rows against the project's clock_ms. UpdateTimer keeps the timer running only while the
 * window is visible and a periodic row or a replay exists. The File menu saves and loads the trace
 * and the transmit list, and status_ carries each outcome.
 */
#include "can/tf_debug_can.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "can/frame_text.h"
#include "emulation/can_input.h"
#include "model/project.h"
#include "script/write_file.h"

namespace velk {
namespace {

// Frames that fall due between ticks go out on the next tick, so timing is no finer than this
// interval.
constexpr int kTickMs = 10;
// Limits an extended identifier to 29 bits.
constexpr uint32_t kExtendedIdMask = 0x1FFFFFFF;

// Parses base 16 with no ok flag, so empty or invalid text gives 0; for example "FF" gives 255.
uint32_t HexValue(const QLineEdit& field) { return field.text().toUInt(nullptr, 16); }

QString FrameId(const CanFrame& frame) {
  // Pads to 8 digits for extended and 3 for standard; for example, standard id 0x12 gives "012".
  return QString("%1").arg(frame.id, frame.extended ? 8 : 3, 16, QChar('0')).toUpper();
}

QString FrameData(const CanFrame& frame) {
  QStringList bytes;
  // Bounded by both length and the array size, so a length above the array's size never reads past
  // its end.
  for (size_t i = 0; i < std::min<size_t>(frame.length, frame.data.size()); ++i)
    bytes << QString("%1").arg(frame.data[i], 2, 16, QChar('0')).toUpper();
  return bytes.join(' ');
}

QLineEdit* HexField(const QString& text, int digits, QWidget* parent) {
  auto* field = new QLineEdit(text, parent);
  field->setMaxLength(digits);
  // The pattern allows up to `digits` hex characters, and an empty field is allowed while typing.
  field->setValidator(new QRegularExpressionValidator(QRegularExpression(QString("[0-9A-Fa-f]{0,%1}").arg(digits)), field));
  return field;
}

}  // namespace

TfDebugCAN::TfDebugCAN(Project& project, std::mutex& model, QWidget* parent)
    : QMainWindow(parent, Qt::Tool), project_(project), model_(model), timer_(new QTimer(this)) {
  setObjectName("TfDebugCAN");
  setWindowTitle("CAN debug");
  // The filter follows the caption, so the captions set in BuildMenu decide which file type is
  // offered.
  choose_file_ = [this](const QString& caption, bool save) {
    const QString filter = caption.contains("Trace") ? "can-utils logs (*.log);;All files (*)"
                                                     : "Transmit lists (*.txt);;All files (*)";
    return save ? QFileDialog::getSaveFileName(this, caption, {}, filter)
                : QFileDialog::getOpenFileName(this, caption, {}, filter);
  };
  BuildMenu();
  BuildLayout();
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &TfDebugCAN::Tick);
}

void TfDebugCAN::BuildMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  // Builds a menu slot that asks for a path and runs the member on it. A cancelled dialog does
  // nothing, and on failure the warning repeats the status_ text the member has just set.
  const auto with_file = [this](const QString& caption, bool save, bool (TfDebugCAN::*action)(const QString&)) {
    return [this, caption, save, action] {
      const QString path = choose_file_(caption, save);
      if (!path.isEmpty() && !(this->*action)(path))
        QMessageBox::warning(this, windowTitle(), caption + ": " + status_->text());
    };
  };
  file->addAction("Save Tx List", this, with_file("Save Tx List", true, &TfDebugCAN::SaveTxList));
  file->addAction("Load Tx List", this, with_file("Load Tx List", false, &TfDebugCAN::LoadTxList));
  file->addAction("Save Trace", this, with_file("Save Trace", true, &TfDebugCAN::SaveTrace));
  file->addAction("Load Trace", this, with_file("Load Trace", false, &TfDebugCAN::LoadTrace));
}

void TfDebugCAN::BuildLayout() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("ID(hex)", central), 0, 0);
  id_ = HexField("000", 3, central);
  id_->setAccessibleName("ID(hex)");
  id_->setFixedWidth(90);
  grid->addWidget(id_, 1, 0);
  grid->addWidget(new QLabel("DLC", central), 0, 1);
  dlc_ = new QComboBox(central);
  for (int n = 1; n <= 8; ++n) dlc_->addItem(QString::number(n));
  // Index 7 is DLC 8, since the DLC is always the index plus one.
  dlc_->setCurrentIndex(7);
  dlc_->setAccessibleName("DLC");
  grid->addWidget(dlc_, 1, 1);
  auto* ruler = new QLabel("     0|     1|      2|     3|     4|     5|      6|     7|", central);
  grid->addWidget(ruler, 0, 2);
  auto* byte_row = new QHBoxLayout;
  for (size_t i = 0; i < bytes_.size(); ++i) {
    bytes_[i] = HexField("00", 2, central);
    bytes_[i]->setFixedWidth(32);
    bytes_[i]->setAccessibleName(QString("Byte %1").arg(i));
    byte_row->addWidget(bytes_[i]);
  }
  byte_row->addStretch();
  grid->addLayout(byte_row, 1, 2);
  extended_ = new QCheckBox("EXT ID", central);
  grid->addWidget(extended_, 1, 3);
  grid->setColumnStretch(4, 1);
  column->addLayout(grid);
  // An extended identifier takes eight digits; a standard one three.
  connect(extended_, &QCheckBox::toggled, this, [this](bool on) {
    // setMaxLength cuts longer text, so turning EXT ID off shortens, for example, "12345678" to
    // "123".
    const int digits = on ? 8 : 3;
    id_->setValidator(new QRegularExpressionValidator(QRegularExpression(QString("[0-9A-Fa-f]{0,%1}").arg(digits)), id_));
    id_->setMaxLength(digits);
  });

  auto* actions = new QHBoxLayout;
  auto* send = new QPushButton("send", central);
  trace_ = new QCheckBox("Trace", central);
  auto* clear = new QPushButton("Clear", central);
  actions->addWidget(send);
  actions->addWidget(trace_);
  actions->addWidget(clear);
  actions->addWidget(new QLabel("Comment", central));
  comment_ = new QLineEdit(central);  // a note of the user's own
  comment_->setAccessibleName("Comment");
  actions->addWidget(comment_, 1);
  column->addLayout(actions);
  connect(send, &QPushButton::clicked, this, &TfDebugCAN::Send);
  connect(clear, &QPushButton::clicked, this, &TfDebugCAN::ClearTrace);

  trace_text_ = new QPlainTextEdit(central);
  trace_text_->setReadOnly(true);
  trace_text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  trace_text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  trace_text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The box keeps only the newest kMaxTraceLines lines.
  trace_text_->setMaximumBlockCount(static_cast<int>(kMaxTraceLines));
  trace_text_->setAccessibleName("Trace");
  column->addWidget(trace_text_, 2);

  auto* tx = new QGroupBox("Transmit list", central);
  auto* tx_column = new QVBoxLayout(tx);
  // Column 4 holds a combo box widget per row instead of an item; ShowTxRows sets it.
  tx_grid_ = new QTableWidget(0, 6, tx);
  tx_grid_->setHorizontalHeaderLabels({"ID", "EXT ID", "DLC", "Data", "mode", "period(ms)"});
  tx_grid_->horizontalHeader()->setStretchLastSection(true);
  tx_grid_->setColumnWidth(3, 190);
  tx_grid_->verticalHeader()->setDefaultSectionSize(22);
  tx_grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tx_grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  tx_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tx_grid_->setToolTip("Double-click a row, or press Enter on it, to send its frame once");
  connect(tx_grid_, &QTableWidget::activated, this, [this](const QModelIndex& index) { SendTxRow(index.row()); });
  tx_column->addWidget(tx_grid_);
  auto* tx_buttons = new QHBoxLayout;
  const std::pair<const char*, void (TfDebugCAN::*)()> buttons[] = {
      {"Add", &TfDebugCAN::AddTxRow}, {"Copy", &TfDebugCAN::CopyTxRow}, {"Delete", &TfDebugCAN::DeleteTxRow}};
  for (const auto& [text, action] : buttons) {
    auto* button = new QPushButton(text, tx);
    connect(button, &QPushButton::clicked, this, action);
    tx_buttons->addWidget(button);
  }
  // mode_ and period_ only set up the next row AddTxRow creates; rows already in the list have
  // their own mode combo.
  mode_ = new QComboBox(tx);
  mode_->addItems({"off", "periodic"});
  mode_->setAccessibleName("mode");
  tx_buttons->addWidget(mode_);
  tx_buttons->addWidget(new QLabel("period(ms)", tx));
  period_ = new QLineEdit("100", tx);
  period_->setMaxLength(7);
  // Only digits are accepted here, and AddTxRow checks the range through ParseTxPeriod.
  period_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,7}"), period_));
  period_->setAccessibleName("period(ms)");
  period_->setFixedWidth(70);
  tx_buttons->addWidget(period_);
  tx_buttons->addStretch();
  tx_column->addLayout(tx_buttons);
  column->addWidget(tx, 1);
  setCentralWidget(central);

  // status_ holds the message of the last file or list action, and BuildMenu's warning reads it
  // back.
  status_ = new QLabel(this);
  progress_ = new QProgressBar(this);
  progress_->setAccessibleName("Trace replay");
  // The progress bar and Stop are shown only while LoadTrace's replay runs.
  progress_->hide();
  stop_ = new QPushButton("Stop", this);
  stop_->hide();
  connect(stop_, &QPushButton::clicked, this, &TfDebugCAN::StopReplay);
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(progress_);
  statusBar()->addPermanentWidget(stop_);
  resize(760, 620);
}

// clock_ms is read under the model mutex, because the emulation shares project_.
uint32_t TfDebugCAN::Clock() {
  std::lock_guard lock(model_);
  return project_.clock_ms;
}

void TfDebugCAN::Send() {
  CanFrame frame;
  frame.extended = extended_->isChecked() ? 1 : 0;
  // Extended ids are masked to 29 bits, so "FFFFFFFF" gives 0x1FFFFFFF; standard ids are taken as
  // typed.
  frame.id = frame.extended ? HexValue(*id_) & kExtendedIdMask : HexValue(*id_);
  frame.length = static_cast<uint8_t>(dlc_->currentIndex() + 1);
  // All eight byte fields are copied whatever the DLC, and length alone says how many bytes count.
  for (size_t i = 0; i < bytes_.size(); ++i) frame.data[i] = static_cast<uint8_t>(HexValue(*bytes_[i]));
  Inject(frame);
}

void TfDebugCAN::Inject(const CanFrame& frame) {
  // The clock is read inside the same lock as the receive, so the trace time matches the moment
  // the frame reached the model.
  uint32_t clock = 0;
  {
    std::lock_guard lock(model_);
    ReceiveCanFrame(project_, frame);
    clock = project_.clock_ms;
  }
  // Emitted after the lock scope, so a connected slot can take the mutex without deadlocking on
  // it.
  Q_EMIT FrameInjected();
  if (trace_->isChecked())
    AddTraceLine(QString::fromStdString(ReceivedFrameText(frame)), TraceFrame{clock, frame, 0, 'R'});
}

void TfDebugCAN::ReportTransmitted(const CanFrame& frame, int bus, quint32 clock_ms) {
  if (!trace_->isChecked()) return;
  AddTraceLine(QString::fromStdString(TransmittedFrameText(frame, bus)), TraceFrame{clock_ms, frame, bus, 'T'});
}

void TfDebugCAN::AddTraceLine(const QString& line, const TraceFrame& frame) {
  // The box and the log drop their oldest lines alike past kMaxTraceLines.
  trace_text_->appendPlainText(line);
  trace_log_.Add(frame);
}

void TfDebugCAN::ClearTrace() {
  // Both the box and the log are cleared together, so they keep the same frames.
  trace_text_->clear();
  trace_log_.frames.clear();
}

void TfDebugCAN::closeEvent(QCloseEvent* event) {
  // Nothing reaches the trace or the emulation from a closed window.
  trace_->setChecked(false);
  StopReplay();
  timer_->stop();
  QMainWindow::closeEvent(event);
}

void TfDebugCAN::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Reopening the window restarts the timer if periodic rows or a replay remain.
  UpdateTimer();
}

void TfDebugCAN::UpdateTimer() {
  bool periodic = false;
  for (const TxEntry& entry : tx_) periodic = periodic || entry.periodic;
  // A hidden window keeps the timer stopped even when periodic rows exist.
  if ((periodic || replaying()) && isVisible()) {
    if (!timer_->isActive()) timer_->start();
  } else {
    timer_->stop();
  }
}

void TfDebugCAN::Tick() {
  // The clock is read once, so the replay and the transmit rows in one tick use the same time.
  const uint32_t clock = Clock();
  if (replaying()) {
    // A Build resets the clock: the replay goes on from there.
    const uint32_t done = replay_next_ > 0 ? replay_.frames[replay_next_ - 1].ms : 0;
    if (clock < replay_start_ + done) replay_start_ = clock - done;
    while (replaying() && replay_.frames[replay_next_].ms <= clock - replay_start_) Inject(replay_.frames[replay_next_++].frame);
    progress_->setValue(static_cast<int>(replay_next_));
    // Once the last frame is out, StopReplay reports how many frames were replayed and hides the
    // progress bar.
    if (!replaying()) StopReplay();
  }
  // Each entry index DueTxEntries returns for this clock is injected once.
  for (const size_t i : DueTxEntries(tx_, clock)) Inject(tx_[i].frame);
  // Stops the timer once no periodic row and no replay remain.
  UpdateTimer();
}

bool TfDebugCAN::WriteFile(const QString& path, const std::string& bytes) {
  std::string error;
  // The error text goes to status_, where the menu's warning picks it up.
  if (!WriteFileAtomically(path.toStdString(), bytes, error)) {
    status_->setText(QString::fromStdString(error));
    return false;
  }
  return true;
}

void TfDebugCAN::ReportWarnings(const QString& file, const std::vector<std::string>& warnings) {
  // Each warning goes to the project log, prefixed with the file's path.
  for (const std::string& warning : warnings) project_.log.AppendLog(file.toStdString() + ": " + warning);
}

bool TfDebugCAN::SaveTrace(const QString& path) {
  if (!WriteFile(path, CandumpLogText(trace_log_))) return false;
  status_->setText(QString("%1 frames saved").arg(trace_log_.frames.size()));
  return true;
}

bool TfDebugCAN::LoadTrace(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    status_->setText(file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  CandumpLog log = ReadCandump(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  ReportWarnings(path, log.warnings);
  // With no frames, any replay already running goes on untouched.
  if (log.frames.empty()) {
    status_->setText("no frame to replay");
    return false;
  }
  // A replay in progress is stopped, with its status set, before the new log replaces it.
  StopReplay();
  replay_ = std::move(log);
  replay_next_ = 0;
  // The new replay's frame times count from the clock as it stands now.
  replay_start_ = Clock();
  progress_->setRange(0, static_cast<int>(replay_.frames.size()));
  progress_->setValue(0);
  progress_->show();
  stop_->show();
  // Replayed frames go through Inject, so they reach the emulation as received on bus 1.
  status_->setText(QString("replaying %1 frames into CAN1").arg(replay_.frames.size()));
  UpdateTimer();
  return true;
}

void TfDebugCAN::StopReplay() {
  // The status text depends on whether every frame was delivered before stopping.
  if (replaying()) status_->setText(QString("replay stopped after %1 frames").arg(replay_next_));
  else if (!replay_.frames.empty()) status_->setText(QString("%1 frames replayed").arg(replay_.frames.size()));
  // An empty log makes replaying() false, which UpdateTimer then sees.
  replay_ = {};
  replay_next_ = 0;
  progress_->hide();
  stop_->hide();
  UpdateTimer();
}

bool TfDebugCAN::SaveTxList(const QString& path) {
  if (!WriteFile(path, WriteTxList(tx_))) return false;
  status_->setText(QString("%1 frames saved").arg(tx_.size()));
  return true;
}

bool TfDebugCAN::LoadTxList(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    status_->setText(file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  TxListFile read = ReadTxList(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  ReportWarnings(path, read.warnings);
  // A file of no frame at all (a trace chosen by mistake) keeps the rows there.
  if (read.entries.empty() && !read.warnings.empty()) {
    status_->setText(QString("No frames loaded, %1 lines skipped (see the Log)").arg(read.warnings.size()));
    return false;
  }
  tx_ = std::move(read.entries);
  ShowTxRows();
  status_->setText(read.warnings.empty() ? QString("%1 frames loaded").arg(tx_.size())
                                         : QString("%1 frames loaded, %2 lines skipped (see the Log)")
                                               .arg(tx_.size())
                                               .arg(read.warnings.size()));
  return true;
}

void TfDebugCAN::ShowTxRows() {
  // Every row, combo box included, is rebuilt from tx_.
  tx_grid_->setRowCount(static_cast<int>(tx_.size()));
  for (size_t i = 0; i < tx_.size(); ++i) {
    const TxEntry& entry = tx_[i];
    const int row = static_cast<int>(i);
    tx_grid_->setItem(row, 0, new QTableWidgetItem(FrameId(entry.frame)));
    tx_grid_->setItem(row, 1, new QTableWidgetItem(entry.frame.extended ? "EXT" : ""));
    tx_grid_->setItem(row, 2, new QTableWidgetItem(QString::number(entry.frame.length)));
    tx_grid_->setItem(row, 3, new QTableWidgetItem(FrameData(entry.frame)));
    auto* mode = new QComboBox(tx_grid_);
    mode->addItems({"off", "periodic"});
    mode->setCurrentIndex(entry.periodic ? 1 : 0);
    mode->setAccessibleName(QString("mode of row %1").arg(row + 1));
    // The slot finds its row by comparing cell widgets, because deleting rows shifts indices and a
    // captured row number would go stale.
    connect(mode, &QComboBox::currentIndexChanged, this, [this, mode](int index) {
      for (size_t r = 0; r < tx_.size(); ++r) {
        if (tx_grid_->cellWidget(static_cast<int>(r), 4) != mode) continue;
        tx_[r].periodic = index == 1;
        // Changing the mode also clears the row's sent flag.
        tx_[r].sent = false;
      }
      UpdateTimer();
    });
    tx_grid_->setCellWidget(row, 4, mode);
    tx_grid_->setItem(row, 5, new QTableWidgetItem(QString::number(entry.period_ms)));
  }
  // The timer follows whatever periodic rows the rebuilt list holds.
  UpdateTimer();
}

void TfDebugCAN::AddTxRow() {
  if (tx_.size() >= kMaxTxEntries) {
    status_->setText(QString("the transmit list holds at most %1 frames").arg(kMaxTxEntries));
    return;
  }
  TxEntry entry;
  // The period must parse to 1..kMaxTxPeriodMs, or no row is added.
  if (!ParseTxPeriod(period_->text().toStdString(), entry.period_ms)) {
    status_->setText(QString("period(ms) must be 1 to %1").arg(kMaxTxPeriodMs));
    return;
  }
  entry.frame.extended = extended_->isChecked() ? 1 : 0;
  entry.frame.id = entry.frame.extended ? HexValue(*id_) & kExtendedIdMask : HexValue(*id_);
  entry.frame.length = static_cast<uint8_t>(dlc_->currentIndex() + 1);
  for (size_t i = 0; i < bytes_.size(); ++i) entry.frame.data[i] = static_cast<uint8_t>(HexValue(*bytes_[i]));
  entry.periodic = mode_->currentIndex() == 1;
  tx_.push_back(entry);
  ShowTxRows();
  tx_grid_->selectRow(static_cast<int>(tx_.size()) - 1);
}

void TfDebugCAN::CopyTxRow() {
  const int row = tx_grid_->currentRow();
  if (row < 0 || row >= static_cast<int>(tx_.size())) return;
  const TxEntry& entry = tx_[static_cast<size_t>(row)];
  // EXT ID is set before the id text, so its handler widens the field first and an 8-digit id is
  // not cut to 3.
  extended_->setChecked(entry.frame.extended != 0);
  id_->setText(FrameId(entry.frame));
  // Clamped into 1..8 for the combo index; for example, length 0 selects DLC 1.
  dlc_->setCurrentIndex(std::clamp<int>(entry.frame.length, 1, 8) - 1);
  for (size_t i = 0; i < bytes_.size(); ++i)
    bytes_[i]->setText(QString("%1").arg(entry.frame.data[i], 2, 16, QChar('0')).toUpper());
  mode_->setCurrentIndex(entry.periodic ? 1 : 0);
  period_->setText(QString::number(entry.period_ms));
}

void TfDebugCAN::DeleteTxRow() {
  const int row = tx_grid_->currentRow();
  if (row < 0 || row >= static_cast<int>(tx_.size())) return;
  // ShowTxRows rebuilds the grid and updates the timer, which stops if the last periodic row is
  // gone.
  tx_.erase(tx_.begin() + row);
  ShowTxRows();
}

void TfDebugCAN::SendTxRow(int row) {
  if (row < 0 || row >= static_cast<int>(tx_.size())) return;
  // Sends the row's frame once and leaves its periodic mode unchanged.
  Inject(tx_[static_cast<size_t>(row)].frame);
}

}  // namespace velk
