#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>
#include <string>

class QLineEdit;

namespace velk {

// TfGroup: the name of a group (Create to group, Edit group, a group's
// paste). The Name field with Ok and Cancel; Ok or Enter gives the name,
// Cancel, Esc or closing give nothing. Every change of the field is taken
// into the window's name buffer when it is not empty and fits a group
// record (99 bytes of UTF-8); an emptied field leaves the last such name
// there, so Ok never gives an empty name once one was typed.
class TfGroup : public QDialog {
  Q_OBJECT

 public:
  explicit TfGroup(QWidget* parent = nullptr);

  // Shows the window modally with `caption` and `text` in the Name field,
  // placed at `pointer` (PlaceAtPointer); the name in the buffer on Ok.
  std::optional<std::string> Ask(const QString& caption, const QString& text, QPoint pointer,
                                 bool keep_corner_on_screen = false);

  QLineEdit& name_field() { return *name_; }

 private:
  void NameChanged(const QString& text);

  QLineEdit* name_ = nullptr;
  std::string buffer_;  // the last non-empty name that fits a group record, UTF-8
};

}  // namespace velk
