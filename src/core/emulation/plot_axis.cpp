#include "emulation/plot_axis.h"

#include <algorithm>
#include <cmath>

namespace velk {

double NiceStep(double span) {
  const double rough = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  const double fraction = rough / power;
  return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
}

PlotAxisRange NiceAxisRange(double low, double high) {
  if (!std::isfinite(low) || !std::isfinite(high)) return {};
  const double span = high - low;
  // Around a large constant a unit would vanish in the value's rounding and
  // leave the axis no span at all.
  const double pad = span > 0 ? span / 20 : std::max(1.0, std::max(std::abs(low), std::abs(high)) / 20);
  low -= pad;
  high += pad;
  const double step = NiceStep(high - low);
  return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

bool AxisServes(const PlotAxisRange& axis, double low, double high) {
  return low >= axis.low && high <= axis.high && (high - low) * 4 >= axis.high - axis.low;
}

}  // namespace velk
