#include "emulation/plot_axis.h"

#include <cmath>

namespace velk {

double NiceStep(double span) {
  const double rough = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  const double fraction = rough / power;
  return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
}

PlotAxisRange NiceAxisRange(double low, double high) {
  const double span = high - low;
  const double pad = span > 0 ? span / 20 : 1;
  low -= pad;
  high += pad;
  const double step = NiceStep(high - low);
  return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

bool AxisServes(const PlotAxisRange& axis, double low, double high) {
  return low >= axis.low && high <= axis.high && (high - low) * 4 >= axis.high - axis.low;
}

}  // namespace velk
