#pragma once

#include <QAbstractListModel>
#include <vector>

#include "editing/element_row_look.h"

namespace velk {

struct EditorState;
struct Project;

// The element list's rows as the delegate paints them: one ElementRowLook
// per entry of the editor's row map, taken from the project under the model
// lock (the caller holds it) so that painting never reads the model.
class ElementListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The row's ElementRowLook, for the delegate.
  static constexpr int kLookRole = Qt::UserRole + 1;

  explicit ElementListModel(QObject* parent = nullptr);

  // Lists the rows afresh: the view starts again at the top.
  void Rebuild(const Project& project, const EditorState& state);
  // Takes the renewed row map while keeping the view where it is: missing
  // rows come at the end, surplus rows go from the top, every row repainted.
  void Refresh(const Project& project, const EditorState& state);
  // After a preview cycle only the HI/LO texts can change: rows first..last
  // (the visible ones) are read again and only those that changed repaint.
  void RefreshLevels(const Project& project, const EditorState& state, int first, int last);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  void Read(const Project& project, const EditorState& state);

  std::vector<ElementRowLook> rows_;
};

}  // namespace velk

Q_DECLARE_METATYPE(velk::ElementRowLook)
