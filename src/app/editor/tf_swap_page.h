#pragma once

#include <QDialog>
#include <optional>
#include <utility>

class QComboBox;
class QPushButton;

namespace velk {

// TfSwapPage ("Swap Page"): two page boxes "1" ... "10", preset to 1 and 2
// when the window is made and kept between uses, and "Swap". Swap with the
// same page in both boxes does nothing and leaves the window open.
class TfSwapPage : public QDialog {
  Q_OBJECT

 public:
  explicit TfSwapPage(QWidget* parent = nullptr);

  // Shows the window modally; the two pages after Swap, nothing after Esc
  // or closing.
  std::optional<std::pair<int, int>> Ask();

  QComboBox& first() { return *first_; }
  QComboBox& second() { return *second_; }
  QPushButton& swap_button() { return *swap_; }

 private:
  void SwapClicked();

  QComboBox* first_ = nullptr;
  QComboBox* second_ = nullptr;
  QPushButton* swap_ = nullptr;
};

}  // namespace velk
