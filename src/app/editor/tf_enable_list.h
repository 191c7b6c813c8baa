#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace velk {

// TfEnableList: one list box filling the window with the entries of the
// Visible name box, the element's ENABLE input chosen. Enter closes it with
// result 1, Esc or any other way with 0.
class TfEnableList : public QDialog {
  Q_OBJECT

 public:
  explicit TfEnableList(QWidget* parent = nullptr);

  // Shows `entries` with `chosen` (-1 none) selected, modally; true after Enter.
  bool Run(const QStringList& entries, int chosen);

  QListWidget& list() { return *list_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace velk
