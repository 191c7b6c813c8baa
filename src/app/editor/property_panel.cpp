/*
 * Builds the element property panel as a four-row grid: X and Y spin edits with offset edits, then
 * the Visible and Input name and instance boxes. Mirror pushes the editor's state in with signals
 * blocked. User actions leave only through the Hooks callbacks, and each is skipped when unset.
 * Offset edits are filtered at key press, so a hook decides which characters they take and what
 * Enter does.
 */
#include "editor/property_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <limits>

#include "editing/editor_state.h"

namespace velk {
namespace {

// The Y spin edit: its up arrow subtracts 1, so that up moves the element up
// on the screen.
class UpwardSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // The step is negated, so the up arrow (steps +1) lowers Y by 1.
  void stepBy(int steps) override { QSpinBox::stepBy(-steps); }

 protected:
  // Follows the swapped direction: up is allowed while above the minimum and down while below the
  // maximum.
  StepEnabled stepEnabled() const override {
    StepEnabled enabled = StepNone;
    if (value() > minimum()) enabled |= StepUpEnabled;
    if (value() < maximum()) enabled |= StepDownEnabled;
    return enabled;
  }
};

QSpinBox* PositionSpin(QSpinBox* spin) {
  // The full int32 range means a mirrored position is never clamped. Keyboard tracking reports
  // every keystroke, so type_position sees each value as it is typed.
  spin->setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  spin->setKeyboardTracking(true);
  return spin;
}

}  // namespace

ElementPropertyPanel::ElementPropertyPanel(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  spins_ = {PositionSpin(new QSpinBox(this)), PositionSpin(new UpwardSpinBox(this))};
  for (const Axis axis : {Axis::kX, Axis::kY}) {
    const size_t i = Index(axis);
    const int line = static_cast<int>(i);
    spins_[i]->setAccessibleName(axis == Axis::kX ? "X" : "Y");
    offsets_[i] = new QLineEdit(this);
    offsets_[i]->setAccessibleName(axis == Axis::kX ? "X offset" : "Y offset");
    offsets_[i]->installEventFilter(this);
    grid->addWidget(new QLabel(axis == Axis::kX ? "X" : "Y", this), line, 0);
    grid->addWidget(spins_[i], line, 1);
    grid->addWidget(offsets_[i], line, 2);
    connect(spins_[i], &QSpinBox::valueChanged, this, [this, axis, i](int value) {
      // Only what the user types applies; the panel's own mirroring does not.
      if (spins_[i]->hasFocus() && hooks_.type_position) hooks_.type_position(axis, value);
    });
    connect(spins_[i], &QSpinBox::editingFinished, this, [this] {
      if (hooks_.end_typing) hooks_.end_typing();
    });
  }
  for (const PanelRow which : {PanelRow::kVisible, PanelRow::kInput}) {
    Row& row = rows_[Index(which)];
    // Visible and Input take grid rows 2 and 3, under the X and Y rows.
    const int line = 2 + static_cast<int>(Index(which));
    row.label = new QLabel(which == PanelRow::kVisible ? "Visible" : "Input", this);
    row.names = new QComboBox(this);
    row.instances = new QComboBox(this);
    row.names->setAccessibleName(row.label->text());
    row.instances->setAccessibleName(row.label->text() + " instance");
    row.instances->setFixedWidth(56);
    grid->addWidget(row.label, line, 0);
    grid->addWidget(row.names, line, 1);
    grid->addWidget(row.instances, line, 2);
    connect(row.names, &QComboBox::activated, this, [this, which](int entry) {
      if (hooks_.choose_entry) hooks_.choose_entry(which, entry);
    });
    connect(row.instances, &QComboBox::activated, this, [this, which](int item) {
      // The box lists 1, 2, ..., so index 0 is reported as instance 1.
      if (hooks_.choose_instance) hooks_.choose_instance(which, item + 1);
    });
  }
  grid->setColumnStretch(1, 1);
}

void ElementPropertyPanel::Mirror(const PropertyPanel& panel) {
  for (QSpinBox* spin : spins_) {
    const QSignalBlocker quiet(spin);
    // The blocker stops valueChanged, so a mirrored value never reaches type_position.
    spin->setValue(spin == spins_[0] ? panel.x : panel.y);
  }
  MirrorRow(rows_[0], panel.visible);
  MirrorRow(rows_[1], panel.input);
}

void ElementPropertyPanel::MirrorRow(Row& row, const NameRow& state) {
  const QSignalBlocker quiet_names(row.names);
  const QSignalBlocker quiet_instances(row.instances);
  // Refilled only when the entries changed: they do after an Open or a Build.
  bool same = row.names->count() == static_cast<int>(state.entries.size());
  for (int i = 0; same && i < row.names->count(); ++i)
    same = row.names->itemText(i) == QString::fromStdString(state.entries[static_cast<size_t>(i)].text);
  if (!same) {
    row.names->clear();
    for (const NameBoxEntry& entry : state.entries) row.names->addItem(QString::fromStdString(entry.text));
  }
  row.names->setCurrentIndex(state.entry);
  if (row.instances->count() != state.instance_count) {
    row.instances->clear();
    for (int n = 1; n <= state.instance_count; ++n) row.instances->addItem(QString::number(n));
  }
  // state.instance counts from 1, so instance 1 selects index 0.
  row.instances->setCurrentIndex(state.instance - 1);
  row.label->setVisible(state.shown);
  row.names->setVisible(state.shown);
  // The instance box needs both flags, so a shown row can still hide it.
  row.instances->setVisible(state.shown && state.instance_shown);
}

bool ElementPropertyPanel::SpinHasFocus() const { return spins_[0]->hasFocus() || spins_[1]->hasFocus(); }

bool ElementPropertyPanel::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the two offset edits are diverted; every other event goes to the default
  // filter.
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  for (const Axis axis : {Axis::kX, Axis::kY})
    if (watched == offsets_[Index(axis)]) return OffsetKey(axis, static_cast<QKeyEvent&>(*event));
  return QWidget::eventFilter(watched, event);
}

// True when the key is taken here and the edit must not see it.
bool ElementPropertyPanel::OffsetKey(Axis axis, QKeyEvent& key) {
  QLineEdit& edit = *offsets_[Index(axis)];
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    // Enter is always swallowed; the edit empties only when the hook accepts its non-empty text.
    if (!edit.text().isEmpty() && hooks_.enter_offset && hooks_.enter_offset(axis, edit.text().toStdString()))
      edit.clear();
    return true;
  }
  // Characters and Backspace pass the offset rule; keys that type nothing (arrows, Home) keep their meaning.
  const char typed = key.key() == Qt::Key_Backspace ? '\b' : key.text().size() == 1 ? key.text().at(0).toLatin1() : 0;
  if (key.key() != Qt::Key_Backspace && key.text().isEmpty()) return false;
  // The edit gets the key only when offset_key accepts it. A character that maps to 0, or a
  // missing hook, swallows the key. For example, '5' accepted by the hook returns false and is
  // typed.
  return !(typed != 0 && hooks_.offset_key && hooks_.offset_key(typed));
}

}  // namespace velk
