#pragma once

#include <cstdint>

namespace velk {

// The value axis of the plot: its ends and the step of its labels.
struct PlotAxisRange {
  double low = 0;
  double high = 1;
  double step = 0.2;
  friend bool operator==(const PlotAxisRange&, const PlotAxisRange&) = default;
};

// A step of 1, 2 or 5 times a power of ten that cuts `span` (above 0) into
// about five.
double NiceStep(double span);

// The axis for values from `low` to `high`: a twentieth of their span added
// on each side (around a constant a unit, or a twentieth of the value when
// that is more), then widened to whole steps of 1, 2 or 5 times a power of
// ten, about five of them. Values that are not finite get the unit range.
PlotAxisRange NiceAxisRange(double low, double high);

// Whether the axis still serves the values: it holds them, and they fill at
// least a quarter of it. Until then it stays, so the labels do not move with
// every new value.
bool AxisServes(const PlotAxisRange& axis, double low, double high);

}  // namespace velk
