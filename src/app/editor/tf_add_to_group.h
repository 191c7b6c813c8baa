#pragma once

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <optional>

class QListWidget;

namespace velk {

// TfAddToGroup ("Add to group"): one list box that the caller fills with the
// page's groups (and "Remove from group"), with Ok and Cancel.
class TfAddToGroup : public QDialog {
  Q_OBJECT

 public:
  explicit TfAddToGroup(QWidget* parent = nullptr);

  // Shows `entries` with the first selected, modally, placed at `pointer`;
  // the chosen row on Ok or Enter, nothing on Cancel, Esc or closing.
  std::optional<int> Choose(const QStringList& entries, QPoint pointer);

  QListWidget& list() { return *list_; }

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace velk
