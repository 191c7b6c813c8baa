/*
 * Two drop-downs over a SourcePicker: entry names and, when the picker shows an instance, the
 * instance numbers 1 to its count. Show loads a picker and fills both lists; the user's picks
 * change the picker and then emit Chosen.
 */
#include "logger/source_picker_boxes.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace velk {

SourcePickerBoxes::SourcePickerBoxes(const QString& name, QWidget* parent) : QWidget(parent) {
  names_ = new QComboBox(this);
  names_->setObjectName("names");
  names_->setAccessibleName(name);
  names_->setMaxVisibleItems(20);
  names_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  instances_ = new QComboBox(this);
  instances_->setObjectName("instances");
  instances_->setAccessibleName(name + " instance");
  instances_->setMaxVisibleItems(20);
  instances_->setMinimumContentsLength(3);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(names_);
  layout->addWidget(instances_);
  // Only the user's choices: filling the lists says nothing.
  connect(names_, &QComboBox::activated, this, &SourcePickerBoxes::PickEntry);
  connect(instances_, &QComboBox::activated, this, &SourcePickerBoxes::PickInstance);
}

void SourcePickerBoxes::Show(SourcePicker picker) {
  picker_ = std::move(picker);
  names_->clear();
  for (const SourceEntry& entry : picker_.entries) names_->addItem(QString::fromStdString(entry.name));
  // Setting the index programmatically emits no activated, so showing a picker sends no Chosen.
  names_->setCurrentIndex(picker_.entry);
  // Emptying the list makes ShowInstances refill it even when the new count equals the old list's.
  instances_->clear();
  ShowInstances();
}

void SourcePickerBoxes::PickEntry(int entry) {
  ChooseSourceEntry(picker_, entry);
  ShowInstances();
  Q_EMIT Chosen();
}

void SourcePickerBoxes::PickInstance(int item) {
  // List item 0 is instance 1, so item 2 picks instance 3.
  ChooseSourceInstance(picker_, item + 1);
  Q_EMIT Chosen();
}

void SourcePickerBoxes::ShowInstances() {
  const int count = picker_.InstanceShown() ? picker_.InstanceCount() : 0;
  // Refilled only when the count changes, so the list is kept between entries with equal counts;
  // the current index is set either way.
  if (instances_->count() != count) {
    instances_->clear();
    for (int instance = 1; instance <= count; ++instance) instances_->addItem(QString::number(instance));
  }
  // Instance 0 gives index -1, no entry chosen; a count of 0 hides the box.
  instances_->setCurrentIndex(picker_.instance - 1);
  instances_->setVisible(count > 0);
}

}  // namespace velk
