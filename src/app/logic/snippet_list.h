#pragma once

#include <QListWidget>

namespace velk {

// One of the logic editor's three snippet lists. A double-click on an entry,
// or Enter on the current one, chooses it (Shift held or not); leaving the
// list clears its selection.
class SnippetList : public QListWidget {
  Q_OBJECT

 public:
  explicit SnippetList(QWidget* parent = nullptr);

 Q_SIGNALS:
  void Chosen(int row, bool shift);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace velk
