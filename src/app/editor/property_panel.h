#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "editing/name_rows.h"
#include "editing/property_edits.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace velk {

struct PropertyPanel;

// The property panel under the element list: X and Y spin edits with an
// offset edit beside each, and the Visible and Input rows (a name box and an
// instance box each). It mirrors the editor's PropertyPanel and reports what
// the user does through its hooks; it keeps no state of its own.
class ElementPropertyPanel : public QWidget {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<void(Axis, int32_t)> type_position;          // a spin edit changed while focused
    std::function<void()> end_typing;                           // a spin edit's editing finished
    std::function<bool(char)> offset_key;                       // may an offset edit take this key
    std::function<bool(Axis, const std::string&)> enter_offset;  // Enter: true empties the edit
    std::function<void(PanelRow, int)> choose_entry;            // a name box's entry picked
    std::function<void(PanelRow, int)> choose_instance;         // an instance box's number picked (1..)
  };

  explicit ElementPropertyPanel(QWidget* parent = nullptr);

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  // Shows the editor's panel without reporting it back.
  void Mirror(const PropertyPanel& panel);
  // Whether one of the two spin edits has the keyboard focus.
  bool SpinHasFocus() const;

  QSpinBox& spin(Axis axis) { return *spins_[Index(axis)]; }
  QLineEdit& offset(Axis axis) { return *offsets_[Index(axis)]; }
  QComboBox& names(PanelRow row) { return *rows_[Index(row)].names; }
  QComboBox& instances(PanelRow row) { return *rows_[Index(row)].instances; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QLabel* label = nullptr;
    QComboBox* names = nullptr;
    QComboBox* instances = nullptr;
  };
  static size_t Index(Axis axis) { return axis == Axis::kX ? 0 : 1; }
  static size_t Index(PanelRow row) { return row == PanelRow::kVisible ? 0 : 1; }
  void MirrorRow(Row& row, const NameRow& state);
  bool OffsetKey(Axis axis, QKeyEvent& key);

  Hooks hooks_;
  std::array<QSpinBox*, 2> spins_{};
  std::array<QLineEdit*, 2> offsets_{};
  std::array<Row, 2> rows_{};
};

}  // namespace velk
