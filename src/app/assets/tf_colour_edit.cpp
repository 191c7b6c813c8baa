/*
 * channels_ is the single source of the colour. Each slider or spin box change writes its channel
 * through SetChannel, then Update pushes all four values back into every control and redraws the
 * preview as the word over the backdrop. StartAdd or StartEdit resets channels_ before the dialog
 * runs, and Word gives the result that the colour list applies.
 */
#include "assets/tf_colour_edit.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "assets/colour_swatch.h"

namespace velk {
namespace {

constexpr int kWidth = 333;
constexpr int kHeight = 253;
// The preview spans the width less two 8-pixel margins, 333 − 16 = 317, and is 68 high. Rows start
// at 86 and are 34 apart, so the Opacity row sits at 188.
constexpr QRect kPreview(8, 8, kWidth - 16, 68);
constexpr int kFirstRow = 86;
constexpr int kRowStep = 34;

// Indexes 0 to 2 map to red, green and blue, and every other index, including kOpacity (3), maps
// to opacity.
uint8_t& Field(ColourChannels& channels, int channel) {
  switch (channel) {
    case 0: return channels.red;
    case 1: return channels.green;
    case 2: return channels.blue;
    default: return channels.opacity;
  }
}

}  // namespace

// The Update call at the end fills the controls and the preview even before any Start call.
TfColourEdit::TfColourEdit(QWidget* parent) : QDialog(parent) {
  setObjectName("ColourEdit");
  setWindowTitle("ColourEdit");
  setFixedSize(kWidth, kHeight);
  preview_ = new QLabel(this);
  preview_->setObjectName("preview");
  preview_->setAccessibleName("Preview");
  preview_->setGeometry(kPreview);
  AddRow(kRed, "Red", kFirstRow);
  AddRow(kGreen, "Green", kFirstRow + kRowStep);
  AddRow(kBlue, "Blue", kFirstRow + 2 * kRowStep);
  AddRow(kOpacity, "Opacity", kFirstRow + 3 * kRowStep);

  auto* ok = new QPushButton("Ok", this);
  ok->setGeometry(kWidth - 170, kHeight - 33, 75, 25);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setGeometry(kWidth - 83, kHeight - 33, 75, 25);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  Update();
}

// The slider and spin box share the range 0 to 255 and both call SetChannel, so each follows the
// other through Update. Object names are the lowercased label plus _bar or _box, for example
// red_bar and red_box.
void TfColourEdit::AddRow(Channel channel, const char* text, int y) {
  auto* label = new QLabel(text, this);
  label->setGeometry(8, y, 52, 24);
  auto* slider = new QSlider(Qt::Horizontal, this);
  slider->setRange(0, 255);
  slider->setGeometry(62, y, 186, 24);
  auto* spin = new QSpinBox(this);
  spin->setRange(0, 255);
  spin->setGeometry(256, y, 69, 24);
  const QString name = QString(text).toLower();
  slider->setObjectName(name + "_bar");
  slider->setAccessibleName(text);
  spin->setObjectName(name + "_box");
  spin->setAccessibleName(text);
  label->setBuddy(spin);
  connect(slider, &QSlider::valueChanged, this, [this, channel](int value) { SetChannel(channel, value); });
  connect(spin, &QSpinBox::valueChanged, this, [this, channel](int value) { SetChannel(channel, value); });
  sliders_[channel] = slider;
  spins_[channel] = spin;
}

void TfColourEdit::StartAdd() {
  setWindowTitle("Add new colour");
  // Starts from ColourChannels' default values, then shows them in every control.
  channels_ = ColourChannels{};
  Update();
}

void TfColourEdit::StartEdit(uint32_t word) {
  setWindowTitle("Edit colour");
  channels_ = ColourChannelsOf(word);
  Update();
}

void TfColourEdit::SetChannel(Channel channel, int value) {
  // The controls' range keeps value within 0 to 255, so the cast never wraps.
  Field(channels_, channel) = static_cast<uint8_t>(value);
  Update();
}

void TfColourEdit::Update() {
  for (int channel = 0; channel < kChannels; ++channel) {
    const int value = Field(channels_, channel);
    // Setting the controls must not call back into SetChannel.
    const QSignalBlocker slider_quiet(sliders_[channel]);
    const QSignalBlocker spin_quiet(spins_[channel]);
    sliders_[channel]->setValue(value);
    spins_[channel]->setValue(value);
  }
  // The preview is rendered at the label's own 317 × 68, so no scaling takes place.
  preview_->setPixmap(QPixmap::fromImage(ColourOverBackdrop(kPreview.size(), Word())));
}

}  // namespace velk
