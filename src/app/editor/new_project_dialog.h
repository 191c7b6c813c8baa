#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace velk {

// "New Project": the folder of the new project (typed, or chosen with "...")
// and its script's name, "scr.txt" at first. It only collects them; Ok is
// enabled while both are filled.
class NewProjectDialog : public QDialog {
  Q_OBJECT

 public:
  NewProjectDialog(const QString& folder, QWidget* parent = nullptr);

  QString folder() const;
  QString name() const;
  QLineEdit& folder_edit() { return *folder_; }
  QLineEdit& name_edit() { return *name_; }
  QPushButton& ok_button() { return *ok_; }

 private:
  void ChooseFolder();
  void UpdateOk();

  QLineEdit* folder_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace velk
