#include "emulation/debug_adc_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QCursor>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <QToolTip>

#include "editor/window_placement.h"

#include "model/project.h"
#include "script/references.h"

namespace velk {
namespace {

struct DebugBox {
  const char* label;
  const char* input;
};

// The five DI boxes, then the four alarms.
constexpr std::array<DebugBox, 9> kBoxes = {{{"DI.1", "DI.1"},
                                             {"DI.2", "DI.2"},
                                             {"DI.3", "DI.3"},
                                             {"DI.4", "DI.4"},
                                             {"DI.5", "DI.5"},
                                             {"alarm_oil_p", "ALARM_OILP"},
                                             {"alarm_eng_t", "ALARM_ENGT"},
                                             {"alarm_vbat", "ALARM_VBAT"},
                                             {"alarm_oil_t", "ALARM_OILT"}}};

}  // namespace

const std::vector<DebugSlider>& DebugSliders() {
  static const std::vector<DebugSlider> sliders = {
      {"ADC 1", 0, 500, 0, 0.01L, "ADC.1"},          {"ADC 2", 0, 500, 0, 0.01L, "ADC.2"},
      {"ADC 3", 0, 500, 0, 0.01L, "ADC.3"},          {"ADC 4", 0, 500, 0, 0.01L, "ADC.4"},
      {"ADC 5", 0, 500, 0, 0.01L, "ADC.5"},          {"ADC 6", 0, 500, 0, 0.01L, "ADC.6"},
      {"ADC 7", 0, 500, 0, 0.01L, "ADC.7"},          {"ADC Vbat", 0, 2000, 500, 0.01L, "ADC.8"},
      {"VELK_RPM", 0, 10000, 900, 1, "VELK_RPM"},    {"VELK_GEAR", 0, 10, 0, 1, "VELK_GEAR"},
      {"VELK_SPEED", 0, 350, 0, 1, "VELK_SPEED"},    {"VELK_OILP", 0, 100, 25, 0.1L, "VELK_OILP"},
      {"VELK_ENGT", -40, 130, 90, 1, "VELK_ENGT"},   {"VELK_OILT", -40, 130, 50, 1, "VELK_OILT"},
      {"VELK_FUELP", 0, 100, 32, 0.1L, "VELK_FUELP"}, {"VELK_AIRT", -40, 130, 0, 1, "VELK_AIRT"},
      {"VELK_AFR", 90, 200, 147, 0.1L, "VELK_AFR"},  {"VELK_FUELL", 0, 100, 20, 1, "VELK_FUELL"},
      {"VELK_MAP", 0, 300, 20, 1, "VELK_MAP"},
  };
  return sliders;
}

QString SliderValueText(const DebugSlider& slider, int position) {
  const auto value = static_cast<double>(static_cast<float>(static_cast<long double>(position) * slider.scale));
  const int decimals = slider.scale < 0.1L ? 2 : slider.scale < 1 ? 1 : 0;
  return QString::number(value, 'f', decimals);
}

TfDebugADC::TfDebugADC(Project& project, std::mutex& model, QWidget* parent)
    // A tool window over the main window: only a close button and the system menu.
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      project_(project),
      model_(model),
      content_(new QWidget) {
  setObjectName("TfDebugADC");
  setWindowTitle("ADC debug");
  content_->setFixedSize(kClientSize);
  // On a screen smaller than the window's client area the rows scroll.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  auto* grid = new QGridLayout(content_);
  const std::vector<DebugSlider>& rows = DebugSliders();
  for (size_t row = 0; row < rows.size(); ++row) {
    auto* slider = new QSlider(Qt::Horizontal, content_);
    slider->setRange(rows[row].minimum, rows[row].maximum);
    slider->setValue(rows[row].initial);
    grid->addWidget(new QLabel(rows[row].label, content_), static_cast<int>(row), 0);
    grid->addWidget(slider, static_cast<int>(row), 1);
    connect(slider, &QSlider::valueChanged, this, [this, row] { WriteSlider(row); });
    // While it moves, the bar tells its value in the input's own scale (2.50 for ADC 3 at 250).
    connect(slider, &QSlider::sliderMoved, this, [slider, row](int position) {
      QToolTip::showText(QCursor::pos(), SliderValueText(DebugSliders()[row], position), slider);
    });
    sliders_.push_back(slider);
    WriteSlider(row);
  }
  for (size_t line = 0; line < 2; ++line) {
    auto* boxes = new QHBoxLayout;
    for (size_t i = line * 5; i < (line == 0 ? 5 : kBoxes.size()); ++i) {
      boxes_[i] = new QCheckBox(kBoxes[i].label, content_);
      connect(boxes_[i], &QCheckBox::clicked, this, [this, i] { WriteBox(i); });
      boxes->addWidget(boxes_[i]);
    }
    grid->addLayout(boxes, static_cast<int>(rows.size() + line), 0, 1, 2);
  }
}

void TfDebugADC::FitOnScreen() {
  // The client area where the screen holds it with the window's frame, else
  // as much as it holds, with room for the vertical scroll bar; the frame is
  // known once the window exists. A window that fits stays where the window
  // system put it.
  create();
  const QMargins frame = windowHandle()->frameMargins();
  const QRect wanted(pos(), kClientSize.grownBy(frame));
  QRect placed = PlaceOnScreens(wanted);
  if (placed.height() < wanted.height())
    placed.setWidth(std::min(placed.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                             PlaceOnScreens(placed.adjusted(0, 0, 1000, 0)).width()));
  setFixedSize(placed.size().shrunkBy(frame));
  if (placed.topLeft() != wanted.topLeft()) move(placed.topLeft());  // a window's position is its frame's
}

void TfDebugADC::WriteSlider(size_t row) {
  const DebugSlider& slider = DebugSliders()[row];
  sliders_[row]->setToolTip(SliderValueText(slider, sliders_[row]->value()));
  // The scaled value is computed in extended precision and kept as a 32-bit real.
  const auto value = static_cast<float>(static_cast<long double>(sliders_[row]->value()) * slider.scale);
  {
    std::lock_guard lock(model_);
    if (float* input = project_.Analogue(ResolveAnalogue(project_, slider.input))) *input = value;
  }
  Q_EMIT InputWritten();
}

void TfDebugADC::WriteBox(size_t index) {
  {
    std::lock_guard lock(model_);
    if (uint8_t* input = project_.Digital(ResolveDigital(project_, kBoxes[index].input)))
      *input = boxes_[index]->isChecked() ? 1 : 0;
  }
  Q_EMIT InputWritten();
}

void TfDebugADC::showEvent(QShowEvent* event) {
  FitOnScreen();
  {
    std::lock_guard lock(model_);
    for (size_t i = 0; i < kBoxes.size(); ++i) {
      const uint8_t* input = project_.Digital(ResolveDigital(project_, kBoxes[i].input));
      boxes_[i]->setChecked(input && *input == 1);
    }
  }
  QWidget::showEvent(event);
}

}  // namespace velk
