#pragma once

#include <QDialog>
#include <array>

#include "can/can_inform.h"
#include "model/can_tables.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace velk {

// TfCanEdit, the channel editor: one TCAN_CH_Def edited in place. Every field
// but the name and the comment writes into the record as it changes, so the
// caller keeps a copy to put back when the dialog is not confirmed.
class TfCanEdit : public QDialog {
  Q_OBJECT

 public:
  explicit TfCanEdit(QWidget* parent = nullptr);

  // Shows the record under the caption "Can channel add" or "Can channel
  // edit" and runs the dialog; 1 when confirmed with Ok, else 0.
  int Edit(TCAN_CH_Def& record, bool adding);
  // Fills the fields from the record without running the dialog.
  void Load(TCAN_CH_Def& record, bool adding);

  void SetInform(CanInform inform) { inform_ = std::move(inform); }
  bool hex_mode() const { return hex_; }

  QLineEdit& comment() { return *comment_; }
  QLineEdit& name() { return *name_; }
  QLineEdit& id() { return *id_; }
  QRadioButton& standard() { return *standard_; }
  QRadioButton& extended() { return *extended_; }
  QRadioButton& ms_first() { return *ms_first_; }
  QRadioButton& ls_first() { return *ls_first_; }
  QComboBox& type() { return *type_; }
  QSpinBox& start_byte() { return *start_; }
  QCheckBox& frame_on() { return *frame_on_; }
  QSpinBox& frame_position() { return *frame_position_; }
  QSpinBox& frame_id() { return *frame_id_; }
  QLineEdit& frame_mask() { return *frame_mask_; }
  QLineEdit& data_mask() { return *data_mask_; }
  QSpinBox& multiplier() { return *multiplier_; }
  QSpinBox& divider() { return *divider_; }
  QSpinBox& offset() { return *offset_; }
  QCheckBox& timeout_on() { return *timeout_on_; }
  QSpinBox& timeout_time() { return *timeout_time_; }
  QSpinBox& timeout_value() { return *timeout_value_; }
  QLabel& test_box(size_t byte) { return *test_[byte]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void Show();
  void ShowId();
  void ShowTest();
  void LeaveId();
  void LeaveDataMask();
  void LeaveFrameMask();
  bool LeaveName();
  void Confirm();

  CanInform inform_;
  TCAN_CH_Def scratch_;
  TCAN_CH_Def* record_ = &scratch_;
  bool hex_ = true;      // the ID field's mode, kept from one opening to the next
  bool showing_ = false; // fields being filled: their change signals write nothing
  bool informing_ = false;

  QLineEdit* comment_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* id_ = nullptr;
  QRadioButton* standard_ = nullptr;
  QRadioButton* extended_ = nullptr;
  QRadioButton* ms_first_ = nullptr;
  QRadioButton* ls_first_ = nullptr;
  QComboBox* type_ = nullptr;
  QSpinBox* start_ = nullptr;
  QCheckBox* frame_on_ = nullptr;
  QSpinBox* frame_position_ = nullptr;
  QSpinBox* frame_id_ = nullptr;
  QLineEdit* frame_mask_ = nullptr;
  QLineEdit* data_mask_ = nullptr;
  QSpinBox* multiplier_ = nullptr;
  QSpinBox* divider_ = nullptr;
  QSpinBox* offset_ = nullptr;
  QCheckBox* timeout_on_ = nullptr;
  QSpinBox* timeout_time_ = nullptr;
  QSpinBox* timeout_value_ = nullptr;
  std::array<QLabel*, 8> test_{};
};

}  // namespace velk
