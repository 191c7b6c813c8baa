#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "editing/palette_edits.h"

class QLabel;
class QSlider;
class QSpinBox;

namespace velk {

// The colour editor ("ColourEdit"): a preview over the backdrop and a track
// bar with a spin box beside it for each of red, green, blue and opacity.
// It only collects a colour word; the colour list applies it. Ok is 1,
// Cancel and Escape 0 (nothing to apply).
class TfColourEdit : public QDialog {
  Q_OBJECT

 public:
  explicit TfColourEdit(QWidget* parent = nullptr);

  // "Add new colour": black, opaque.
  void StartAdd();
  // "Edit colour": the channels of the entry's word.
  void StartEdit(uint32_t word);

  ColourChannels Channels() const { return channels_; }
  // What Ok hands back: opacity << 24 | blue << 16 | green << 8 | red.
  uint32_t Word() const { return ColourWord(channels_); }

 private:
  enum Channel { kRed, kGreen, kBlue, kOpacity, kChannels };

  void AddRow(Channel channel, const char* text, int y);
  // A track bar or a spin box changed: the channel takes the value, then
  // every control and the preview show the channels.
  void SetChannel(Channel channel, int value);
  void Update();

  ColourChannels channels_;
  QLabel* preview_;
  std::array<QSlider*, kChannels> sliders_{};
  std::array<QSpinBox*, kChannels> spins_{};
};

}  // namespace velk
