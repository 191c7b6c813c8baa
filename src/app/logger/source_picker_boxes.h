#pragma once

#include <QWidget>

#include "logger/logger_sources.h"

class QComboBox;

namespace velk {

// A name list and its instance list over a SourcePicker: the instance list
// holds "1" to the entry's count and is shown only for an entry of several
// instances. What the user picks goes to the picker; Chosen says so.
class SourcePickerBoxes : public QWidget {
  Q_OBJECT

 public:
  // `name` is what assistive technology calls the name list; the instance
  // list is `name` and " instance".
  SourcePickerBoxes(const QString& name, QWidget* parent = nullptr);

  // Fills the lists from `picker` and shows its choice.
  void Show(SourcePicker picker);
  const SourcePicker& picker() const { return picker_; }

  QComboBox& names() { return *names_; }
  QComboBox& instances() { return *instances_; }

 Q_SIGNALS:
  // The user picked an entry or an instance.
  void Chosen();

 private:
  void PickEntry(int entry);
  void PickInstance(int item);
  void ShowInstances();

  SourcePicker picker_;
  QComboBox* names_;
  QComboBox* instances_;
};

}  // namespace velk
