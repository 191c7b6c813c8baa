#pragma once

#include <QCheckBox>
#include <QSize>
#include <QSlider>
#include <QString>
#include <QWidget>
#include <array>
#include <mutex>
#include <vector>

namespace velk {

struct Project;

// One track bar of the window: its label, range, first position, the scale
// of a position and the input it writes.
struct DebugSlider {
  const char* label;
  int minimum;
  int maximum;
  int initial;
  long double scale;
  const char* input;
};

// The window's track bars, top to bottom.
const std::vector<DebugSlider>& DebugSliders();

// A track bar's value at a position as its input receives it, with the
// decimals its scale gives ("2.50" for ADC 3 at 250, "14.7" for VELK_AFR at 147).
QString SliderValueText(const DebugSlider& slider, int position);

// TfDebugADC, "ADC debug": track bars and check boxes that write the
// display's inputs the moment they change, under the model lock.
class TfDebugADC : public QWidget {
  Q_OBJECT

 public:
  // Writes every track bar's first position to its input, so that the bars
  // and the values agree from the start.
  TfDebugADC(Project& project, std::mutex& model, QWidget* parent = nullptr);

  // The client area of the rows; the window is as large where the screen allows.
  static constexpr QSize kClientSize{466, 728};

  QSlider& slider(size_t row) { return *sliders_[row]; }
  QCheckBox& check_box(size_t index) { return *boxes_[index]; }

 Q_SIGNALS:
  // An input was written; the lock is released by then.
  void InputWritten();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FitOnScreen();
  void WriteSlider(size_t row);
  void WriteBox(size_t index);

  Project& project_;
  std::mutex& model_;
  QWidget* content_;
  std::vector<QSlider*> sliders_;
  std::array<QCheckBox*, 9> boxes_{};
};

}  // namespace velk
