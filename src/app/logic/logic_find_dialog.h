#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace velk {

// The find dialog bound to the logic editor: the text, whole words, case and
// direction. It only collects them: Find Next asks the window to search.
class LogicFindDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LogicFindDialog(QWidget* parent = nullptr);

  // Shows the dialog (modeless) with `text` to find, selected.
  void Start(const QString& text);

  QString text() const;
  bool whole_word() const;
  bool match_case() const;
  bool forward() const;
  QLineEdit& text_edit() { return *text_; }

 Q_SIGNALS:
  void FindNext();

 private:
  QLineEdit* text_;
  QCheckBox* whole_word_;
  QCheckBox* match_case_;
  QRadioButton* down_;
};

}  // namespace velk
