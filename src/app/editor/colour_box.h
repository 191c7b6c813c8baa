#pragma once

#include <QComboBox>
#include <cstdint>
#include <vector>

namespace velk {

// A colour box of the element dialogs: "Color 1" … "Color N" for the palette's
// words, each row with its 18 × 18 swatch over the colour library's backdrop
// (ColourRowDelegate), and the chosen entry drawn the same way in the closed box.
class ColourBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ColourBox(QWidget* parent = nullptr);

  void SetColours(const std::vector<uint32_t>& words);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace velk
