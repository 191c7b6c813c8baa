/*
 * The CAN channel editor shows one TCAN_CH_Def and writes into it in place. Load points record_ at
 * the caller's record and Show fills every control with showing_ set, so the change signals, each
 * wrapped by the changed helper, write nothing while the dialog fills itself. A change by the user
 * writes one channel field and calls Show again, which updates the enabled states and the Test
 * bytes. The identifier and masks are read by an event filter when their fields lose focus, and by
 * Ok. The comment is written only by Ok, and after exec record_ points back at scratch_.
 */
#include "can/tf_can_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "can/channel_editor.h"
#include "can/channel_list.h"

namespace velk {
namespace {

constexpr int kMaxNameCharacters = 64;

QString HexMask(uint32_t value, int digits) { return QString::fromStdString(HexText(value, digits)); }

QSpinBox* Spin(int minimum, int maximum, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(minimum, maximum);
  return spin;
}

// The "Value" spin's whole number for a timeout value, which a channel line
// may give as any real: truncated and held to the spin's range.
int WholeNumber(float value) {
  // NaN has no whole number and shows as 0; clamping in double before the cast keeps the
  // conversion defined, so 3e10 becomes INT_MAX and -7.9 truncates to -7.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

// Leaving a field for another control of the dialog; a window that loses
// activation (a message box, the dialog closing) leaves nothing.
bool IsFocusOut(QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  // Focus lost because the window went inactive or a popup opened, such as a combo's list, is not
  // a leaving of the field, so a message box raised from LeaveName does not cause another read.
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TfCanEdit::TfCanEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      inform_([this](const QString& text) { QMessageBox::information(this, windowTitle(), text); }) {
  setObjectName("TfCanEdit");
  setWindowTitle("Can channel edit");
  BuildLayout();
  // With SetFixedSize the dialog takes its layout's size hint and cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfCanEdit::BuildLayout() {
  auto* column = new QVBoxLayout(this);
  auto* comment_row = new QFormLayout;
  comment_ = new QLineEdit(this);
  comment_row->addRow("Comment", comment_);
  column->addLayout(comment_row);

  auto* can = new QGroupBox("CAN_", this);
  auto* can_form = new QFormLayout(can);
  name_ = new QLineEdit(can);
  name_->setMaxLength(kMaxNameCharacters);
  can_form->addRow("Channel name", name_);
  id_ = new QLineEdit(can);
  can_form->addRow("ID", id_);
  standard_ = new QRadioButton("STD", can);
  extended_ = new QRadioButton("EXT", can);
  auto* format_row = new QHBoxLayout;
  format_row->addWidget(standard_);
  format_row->addWidget(extended_);
  can_form->addRow("Format", format_row);
  ms_first_ = new QRadioButton("MS First (Big endian)", can);
  ls_first_ = new QRadioButton("LS First (Little endian)", can);
  auto* order_row = new QVBoxLayout;
  order_row->addWidget(ms_first_);
  order_row->addWidget(ls_first_);
  can_form->addRow("Byte order", order_row);
  // Two groups, so that each pair excludes only its own.
  for (const auto& pair : {std::array<QRadioButton*, 2>{standard_, extended_}, std::array<QRadioButton*, 2>{ms_first_, ls_first_}}) {
    auto* group = new QButtonGroup(can);
    group->addButton(pair[0]);
    group->addButton(pair[1]);
  }
  type_ = new QComboBox(can);
  type_->addItems({"8bit unsigned", "8bit signed", "16bit unsigned", "16bit signed", "32bit unsigned", "32bit signed"});
  can_form->addRow("Type", type_);
  start_ = Spin(0, 7, can);
  can_form->addRow("Start byte", start_);
  // CAN_ and Data on the left, Frame and Timeout on the right, Test below.
  auto* groups = new QGridLayout;
  groups->addWidget(can, 0, 0);
  column->addLayout(groups);

  auto* frame = new QGroupBox("Frame", this);
  auto* frame_form = new QFormLayout(frame);
  frame_on_ = new QCheckBox("On", frame);
  frame_form->addRow(frame_on_);
  frame_position_ = Spin(0, 7, frame);
  frame_form->addRow("ID position", frame_position_);
  frame_id_ = Spin(0, 255, frame);
  frame_form->addRow("ID", frame_id_);
  frame_mask_ = new QLineEdit(frame);
  frame_form->addRow("Mask", frame_mask_);
  groups->addWidget(frame, 0, 1);

  auto* data = new QGroupBox("Data", this);
  auto* data_form = new QFormLayout(data);
  data_mask_ = new QLineEdit(data);
  data_form->addRow("Mask", data_mask_);
  multiplier_ = Spin(1, INT_MAX, data);
  data_form->addRow("Multiplier", multiplier_);
  divider_ = Spin(1, INT_MAX, data);
  data_form->addRow("Divider", divider_);
  offset_ = Spin(INT_MIN, INT_MAX, data);
  data_form->addRow("Offset", offset_);
  groups->addWidget(data, 1, 0);

  auto* timeout = new QGroupBox("Timeout", this);
  auto* timeout_form = new QFormLayout(timeout);
  timeout_on_ = new QCheckBox("On", timeout);
  timeout_form->addRow(timeout_on_);
  timeout_time_ = Spin(0, INT_MAX, timeout);
  timeout_form->addRow("Time", timeout_time_);
  timeout_value_ = Spin(INT_MIN, INT_MAX, timeout);
  timeout_form->addRow("Value", timeout_value_);
  groups->addWidget(timeout, 1, 1);

  auto* test = new QGroupBox("Test", this);
  auto* test_grid = new QGridLayout(test);
  // test_ has 8 boxes, one per data byte 0 to 7, each with its byte number above it.
  for (size_t byte = 0; byte < test_.size(); ++byte) {
    const int at = static_cast<int>(byte);
    test_grid->addWidget(new QLabel(QString::number(at), test), 0, at, Qt::AlignHCenter);
    test_[byte] = new QLabel(test);
    test_[byte]->setFixedSize(24, 24);
    test_[byte]->setAlignment(Qt::AlignCenter);
    test_[byte]->setAutoFillBackground(true);
    test_[byte]->setFrameShape(QFrame::Box);
    test_grid->addWidget(test_[byte], 1, at);
  }
  groups->addWidget(test, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("Ok", this);
  auto* cancel = new QPushButton("Cancel", this);
  ok->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  column->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TfCanEdit::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // These four text fields are filtered so that leaving them, and the H, B and Enter keys, reach
  // eventFilter.
  for (QLineEdit* field : {name_, id_, data_mask_, frame_mask_}) field->installEventFilter(this);

  // The fields write into the record as they change; the list keeps the copy.
  const auto changed = [this](auto&& write) {
    // Each slot writes through record_, so it edits whichever record Load set; showing_ drops the
    // signals Show causes itself. Show after the write updates the other controls: unchecking the
    // Timeout "On" box stores 0, and Show then disables Time and Value.
    return [this, write](auto value) {
      if (showing_) return;
      write(record_->channel, value);
      Show();
    };
  };
  connect(standard_, &QRadioButton::toggled, this, changed([](CanChannel& c, bool on) {
            // format 1 is STD and 2 is EXT. Only standard_ is connected: checking either button of
            // the pair toggles standard_, so one slot covers both. The id is passed through
            // MaskChannelId again with the new format's extended flag.
            c.format = on ? 1 : 2;
            c.id = MaskChannelId(c.id, !on);
          }));
  // As with the format, one connected button covers the pair: byte_order 1 is LS first, 0 is MS
  // first.
  connect(ls_first_, &QRadioButton::toggled, this, changed([](CanChannel& c, bool on) { c.byte_order = on ? 1 : 0; }));
  connect(type_, &QComboBox::currentIndexChanged, this,
          changed([](CanChannel& c, int index) { c.data_type = static_cast<uint8_t>(index); }));
  connect(start_, &QSpinBox::valueChanged, this,
          changed([](CanChannel& c, int byte) { c.start_pos = static_cast<uint8_t>(byte); }));
  connect(frame_on_, &QCheckBox::toggled, this,
          changed([](CanChannel& c, bool on) { c.frame_id_pos = on ? 1 : 0; }));
  connect(frame_position_, &QSpinBox::valueChanged, this,
          changed([](CanChannel& c, int position) { c.frame_id_pos = static_cast<uint8_t>(position + 1); }));
  connect(frame_id_, &QSpinBox::valueChanged, this,
          changed([](CanChannel& c, int id) { c.frame_id = static_cast<uint8_t>(id); }));
  connect(multiplier_, &QSpinBox::valueChanged, this, changed([](CanChannel& c, int value) { c.multiplier = value; }));
  connect(divider_, &QSpinBox::valueChanged, this, changed([](CanChannel& c, int value) { c.divider = value; }));
  connect(offset_, &QSpinBox::valueChanged, this, changed([](CanChannel& c, int value) { c.offset = value; }));
  // Checking the box stores 500 in timeout; unchecking stores 0, which Show reads as off.
  connect(timeout_on_, &QCheckBox::toggled, this, changed([](CanChannel& c, bool on) { c.timeout = on ? 500 : 0; }));
  connect(timeout_time_, &QSpinBox::valueChanged, this, changed([](CanChannel& c, int ms) { c.timeout = ms; }));
  connect(timeout_value_, &QSpinBox::valueChanged, this,
          changed([](CanChannel& c, int value) { c.timeout_data_value = static_cast<float>(value); }));
}

int TfCanEdit::Edit(TCAN_CH_Def& record, bool adding) {
  Load(record, adding);
  const int result = exec();
  // Pointing back at scratch_ after exec means signals from the widgets, which outlive the call,
  // can no longer write into the caller's record.
  record_ = &scratch_;
  return result;
}

void TfCanEdit::Load(TCAN_CH_Def& record, bool adding) {
  record_ = &record;
  setWindowTitle(adding ? "Can channel add" : "Can channel edit");
  showing_ = true;
  comment_->setText(QString::fromStdString(record.comment));
  name_->setText(QString::fromStdString(record.name));
  showing_ = false;
  Show();
  // The focus put there is no leaving of the field that had it.
  showing_ = true;
  comment_->setFocus();
  showing_ = false;
}

void TfCanEdit::Show() {
  showing_ = true;
  const CanChannel& c = record_->channel;
  const bool standard = c.format == 1;
  standard_->setChecked(standard);
  extended_->setChecked(!standard);
  ms_first_->setChecked(c.byte_order != 1);
  ls_first_->setChecked(c.byte_order == 1);
  // The combo has six entries, so any data type above 5 shows as the last, "32bit signed".
  type_->setCurrentIndex(std::min<int>(c.data_type, 5));
  start_->setValue(c.start_pos);
  const bool frame_check = c.frame_id_pos != 0;
  frame_on_->setChecked(frame_check);
  // When the frame is off, the disabled position spin shows 0.
  frame_position_->setValue(frame_check ? c.frame_id_pos - 1 : 0);
  frame_id_->setValue(c.frame_id);
  // The frame mask is shown in 2 hex digits and the data mask, below, in 1.
  frame_mask_->setText(HexMask(c.frame_id_mask, 2));
  for (QWidget* field : std::initializer_list<QWidget*>{frame_position_, frame_id_, frame_mask_})
    field->setEnabled(frame_check);
  data_mask_->setText(HexMask(c.data_mask, 1));
  multiplier_->setValue(c.multiplier);
  divider_->setValue(c.divider);
  offset_->setValue(c.offset);
  const bool timeout = c.timeout != 0;
  timeout_on_->setChecked(timeout);
  timeout_time_->setValue(c.timeout);
  timeout_value_->setValue(WholeNumber(c.timeout_data_value));
  timeout_time_->setEnabled(timeout);
  timeout_value_->setEnabled(timeout);
  ShowId();
  ShowTest();
  showing_ = false;
}

void TfCanEdit::ShowId() {
  const CanChannel& c = record_->channel;
  // hex_ chooses the base of the text, and the format decides whether the id is given as extended.
  id_->setText(QString::fromStdString(ChannelIdText(c.id, c.format != 1, hex_)));
}

void TfCanEdit::ShowTest() {
  // A negative significance marks a byte the channel does not use, shown grey with "X"; a used
  // byte is white with its number.
  const std::array<int, 8> significance = TestByteSignificance(record_->channel);
  for (size_t byte = 0; byte < test_.size(); ++byte) {
    QLabel& box = *test_[byte];
    const bool used = significance[byte] >= 0;
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, used ? QColor(Qt::white) : QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, Qt::black);
    box.setPalette(palette);
    box.setText(used ? QString::number(significance[byte]) : "X");
    // The accessible name carries the text, since the colour alone tells used bytes from unused
    // ones.
    box.setAccessibleName(QString("Byte %1: %2").arg(byte).arg(box.text()));
  }
}

bool TfCanEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == id_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // H turns hex_ on and B turns it off; the key is consumed, so the letter never enters the
    // field.
    if (key == Qt::Key_H || key == Qt::Key_B) {
      hex_ = key == Qt::Key_H;
      ShowId();
      return true;
    }
  }
  // Enter in the data mask reads it and leaves the dialog open: Ok stays a choice.
  if (watched == data_mask_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      LeaveDataMask();
      return true;
    }
  }
  // showing_ keeps focus moves made by Load from reading a field; informing_ keeps the name check
  // from running again while its own message is shown.
  if (IsFocusOut(event) && !showing_) {
    if (watched == id_) LeaveId();
    else if (watched == data_mask_) LeaveDataMask();
    else if (watched == frame_mask_) LeaveFrameMask();
    else if (watched == name_ && !informing_) LeaveName();
  }
  // The event still goes on to the default handling, so the field loses focus as usual.
  return QDialog::eventFilter(watched, event);
}

void TfCanEdit::LeaveId() {
  // A text that is no number keeps the identifier it had.
  if (const std::optional<EditorNumber> number = ParseEditorNumber(id_->text().toStdString())) {
    // The base the number was typed in becomes the display mode, so a number typed in hex stays
    // shown in hex.
    hex_ = number->hex;
    CanChannel& c = record_->channel;
    // The same MaskChannelId call as the format buttons use, with the current format.
    c.id = MaskChannelId(number->value, c.format != 1);
  }
  // Rewriting the field makes a text that did not parse show the stored id again.
  ShowId();
}

void TfCanEdit::LeaveDataMask() {
  if (const std::optional<EditorNumber> number = ParseEditorNumber(data_mask_->text().toStdString()))
    record_->channel.data_mask = number->value;
  // The field is rewritten from the stored mask, so a text that did not parse shows the old mask
  // again.
  data_mask_->setText(HexMask(record_->channel.data_mask, 1));
}

void TfCanEdit::LeaveFrameMask() {
  if (const std::optional<EditorNumber> number = ParseEditorNumber(frame_mask_->text().toStdString()))
    record_->channel.frame_id_mask = static_cast<uint8_t>(number->value);
  frame_mask_->setText(HexMask(record_->channel.frame_id_mask, 2));
}

bool TfCanEdit::LeaveName() {
  const std::string name = name_->text().toStdString();
  const std::string_view message = ChannelNameLeaveMessage(name);
  // An empty message means the name is accepted; otherwise it is told, the focus returns to the
  // name, and false tells the caller the name was refused.
  if (message.empty()) {
    record_->name = name;
    return true;
  }
  informing_ = true;
  inform_(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  informing_ = false;
  name_->setFocus();
  return false;
}

void TfCanEdit::Confirm() {
  // Ok reads the fields as leaving them would, whichever has the focus.
  LeaveId();
  LeaveDataMask();
  LeaveFrameMask();
  const std::string name = name_->text().toStdString();
  // Ok uses its own check, ChannelNameOkMessage; a non-empty message keeps the dialog open with
  // neither the name nor the comment written.
  const std::string_view message = ChannelNameOkMessage(name);
  if (!message.empty()) {
    informing_ = true;
    inform_(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    informing_ = false;
    name_->setFocus();
    return;
  }
  record_->name = name;
  // The comment is written only here, so Cancel never changes it.
  record_->comment = comment_->text().toStdString();
  // accept makes exec, and so Edit, return 1.
  accept();
}

}  // namespace velk
