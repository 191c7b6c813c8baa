#pragma once

#include <QListView>

namespace velk {

class ElementListModel;

// The element list: 18-pixel rows painted by ElementRowDelegate over an
// ElementListModel. It reports what the user does to a row; the window runs
// the editing operation and mirrors the state back through SelectRow.
class ElementListView : public QListView {
  Q_OBJECT

 public:
  explicit ElementListView(ElementListModel& model, QWidget* parent = nullptr);

  // Shows `row` (-1 none) as the selected row without reporting it.
  void ShowSelectedRow(int row);
  // The rows that are on screen now, first and last (-1, -2 when none).
  std::pair<int, int> VisibleRows() const;

 Q_SIGNALS:
  // The left button released over a row (-1: the empty space), or Up/Down released.
  void RowChosen(int row);
  void RowDoubleClicked(int row);
  void PopupAt(QPoint global);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyboardSearch(const QString& search) override;
};

}  // namespace velk
