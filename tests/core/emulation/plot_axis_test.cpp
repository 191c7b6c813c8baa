#include "emulation/plot_axis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velk {
namespace {

struct AxisCase {
  double low;
  double high;
  PlotAxisRange axis;
};

class NiceAxisRangeTest : public testing::TestWithParam<AxisCase> {};

TEST_P(NiceAxisRangeTest, WholeStepsAroundThePaddedValues) {
  const AxisCase& c = GetParam();
  const PlotAxisRange axis = NiceAxisRange(c.low, c.high);
  EXPECT_DOUBLE_EQ(axis.low, c.axis.low);
  EXPECT_DOUBLE_EQ(axis.high, c.axis.high);
  EXPECT_DOUBLE_EQ(axis.step, c.axis.step);
  EXPECT_LT(axis.low, c.low);
  EXPECT_GT(axis.high, c.high);
}

INSTANTIATE_TEST_SUITE_P(Values, NiceAxisRangeTest,
                         testing::Values(AxisCase{0, 6220, {-2000, 8000, 2000}},  // an engine's speed
                                         AxisCase{0, 1, {-0.5, 1.5, 0.5}},        // a digital input
                                         AxisCase{5, 5, {4, 6, 0.5}},             // a constant
                                         AxisCase{-40, -38, {-40.5, -37.5, 0.5}},
                                         AxisCase{12.1, 14.6, {11, 15, 1}},
                                         AxisCase{1e16, 1e16, {9.4e15, 1.06e16, 2e14}},  // a unit would vanish
                                         AxisCase{-1e16, -1e16, {-1.06e16, -9.4e15, 2e14}}));

// A value that is no number (a division by zero in the logic) gets the unit
// range rather than an axis without ends or steps.
TEST(NiceAxisRange, ValuesThatAreNotFiniteGetTheUnitRange) {
  EXPECT_EQ(NiceAxisRange(0, INFINITY), PlotAxisRange{});
  EXPECT_EQ(NiceAxisRange(-INFINITY, 5), PlotAxisRange{});
  EXPECT_EQ(NiceAxisRange(NAN, NAN), PlotAxisRange{});
}

TEST(NiceStep, AboutFiveStepsOfOneTwoOrFive) {
  EXPECT_DOUBLE_EQ(NiceStep(10), 2);   // the shortest time window, in seconds
  EXPECT_DOUBLE_EQ(NiceStep(30), 10);
  EXPECT_DOUBLE_EQ(NiceStep(300), 100);
  EXPECT_DOUBLE_EQ(NiceStep(0.2), 0.05);
}

TEST(AxisServes, WhileItHoldsTheValuesAndTheyFillAQuarter) {
  const PlotAxisRange axis{0, 100, 20};
  EXPECT_TRUE(AxisServes(axis, 0, 100));
  EXPECT_TRUE(AxisServes(axis, 40, 65));
  EXPECT_FALSE(AxisServes(axis, 40, 64));   // less than a quarter
  EXPECT_FALSE(AxisServes(axis, -1, 50));   // below
  EXPECT_FALSE(AxisServes(axis, 50, 100.5));  // above
}

}  // namespace
}  // namespace velk
