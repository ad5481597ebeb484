// Plot maps, their ticks, and the tick texts of the gel-plate scales.

#include "NumericScale.h"
#include "SXMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

TEST(SXMap, MapsEitherWayAndKeepsItsScaleOverAnEmptyRange)
{
    SXMap map;
    EXPECT_FALSE(map.IsDefined());
    // With no ranges set there is no scale to divide by, and the answer is 0.
    EXPECT_EQ(map.PhysicaltoLogical(10), 0);
    // Ordinates: the physical range runs from the bottom edge up to the top edge.
    map.SetPhysical(300, 100);
    map.SetLogical(0, 10);
    EXPECT_TRUE(map.IsDefined());
    // The scale is (100 - 300) / (10 - 0) = -20, so 2.5 lands at 300 - 50 = 250, and the way back
    // divides by the same -20.
    EXPECT_EQ(map.LogicalToPhysical(0), 300);
    EXPECT_EQ(map.LogicalToPhysical(10), 100);
    EXPECT_EQ(map.LogicalToPhysical(2.5), 250);
    EXPECT_EQ(map.PhysicaltoLogical(250), 2.5);
    map.SetLogical(4, 4);
    EXPECT_FALSE(map.IsDefined());
    // A scale for the range 4 to 4 would need a division by zero; the map counts as undefined and
    // the earlier -20 stays.
    EXPECT_EQ(map.GetScale(), -20);
}

TEST(SXMap, OneTwoFiveValues)
{
    struct Case {
        double x;
        double value;
        int exponent;
    };
    // The value is the largest 1, 2 or 5 times a power of ten that is not above the size of x, and
    // that power is returned. The sign is dropped, so -3 gives 2, and an exact power such as 0.001
    // stays itself.
    const Case cases[] = {{0.037, 0.02, -2}, {740, 500, 2},      {-3, 2, 0},      {0, 0, 0},
                          {1000, 1000, 3},   {0.001, 0.001, -3}, {1999, 1000, 3}, {9.99, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        double value = -1;
        EXPECT_EQ(SXMap::NearestSmaller125(c.x, value), c.exponent);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(SXMap, AbscissaAndOrdinateTicks)
{
    struct Case {
        double physical;
        double low;
        double high;
        int count;
        double first;
        double minor;
        int decimals;
        double major;
    };
    // In the first case 4000 / 3 = 1333 gives major steps of 1000 and minor ones of 500. In the
    // fourth, 0.94 / 2 = 0.47 gives 0.2 and 0.1, and the first multiple of 0.1 above 1.03 is 1.1.
    // An empty range gives zero steps, so a caller must not loop by them.
    const Case cases[] = {
        {4500, 0, 4000, -1, 0, 500, 0, 1000},  // three major ticks asked for by the width
        {100, 0, 0.5, 1, 0, 0.1, 1, 0.2},  // one tick: twice the 1-2-5 value of half the range
        {4500, 4000, 400, -1, 500, 500, 0, 1000},  // a range running down; the first tick above its low end
        {3000, 1.03, 1.97, 2, 1.1, 0.1, 1, 0.2},  // two ticks: the 1-2-5 value of half the range
        {3000, 3, 3, 4, 3, 0, 0, 0},  // an empty range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        SXMap map;
        map.SetPhysical(0, c.physical);
        map.SetLogical(c.low, c.high);
        double first = -1;
        double minor = -1;
        double major = -1;
        int decimals = -1;
        map.GetTickData(first, minor, decimals, major, c.count);
        EXPECT_NEAR(first, c.first, 1e-12);
        EXPECT_NEAR(minor, c.minor, 1e-12);
        EXPECT_EQ(decimals, c.decimals);
        EXPECT_NEAR(major, c.major, 1e-12);
    }

    SXMap ordinates;
    ordinates.SetPhysical(300, 0);
    ordinates.SetLogical(0, 10);
    double first = -1;
    double step = -1;
    double last = -1;
    ordinates.GetTickData(first, step, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(step, 2);
    // The last tick lies one step beyond the top of the range: 10 + 2 = 12.
    EXPECT_EQ(last, 12);
    ordinates.SetLogical(5, 5);
    ordinates.GetTickData(first, step, last);
    EXPECT_EQ(step, 0);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 5);
}

TEST(NiceScale, NiceNumbersRoundedOrNot)
{
    // With rounding the result is a nearby 1, 2, 5 or 10 times a power of ten; without it, the
    // next one up. So 0.065, or 6.5 hundredths, gives 5 or 10 hundredths.
    EXPECT_EQ(NiceScale::NiceNum(1.4, true), 1);
    EXPECT_EQ(NiceScale::NiceNum(1.4, false), 2);
    EXPECT_EQ(NiceScale::NiceNum(0.065, true), 0.05);
    EXPECT_DOUBLE_EQ(NiceScale::NiceNum(0.065, false), 0.1);
    EXPECT_EQ(NiceScale::NiceNum(700, true), 1000);
    EXPECT_EQ(NiceScale::NiceNum(0, true), 0);
}

TEST(NumericScale, TickTextsOfTheGelScales)
{
    LinearScale linear;
    PowerScale power;
    FractionScale fraction;
    fraction.SetRange(10, 1000);
    // The text is the logarithm, and log10(100) is 2; 0 has no logarithm, so its text is empty.
    EXPECT_EQ(linear.GetTextAtPosition(100), "2.00");
    EXPECT_EQ(linear.GetTextAtPosition(0), "");
    EXPECT_EQ(power.GetTextAtPosition(97.4), "97");
    // On the logarithmic scale 100 is midway between 10 and 1000: (2 - 1) / (3 - 1) = 0.5.
    EXPECT_EQ(fraction.GetTextAtPosition(100), "0.50");
    EXPECT_EQ(fraction.GetTextAtPosition(-1), "");
    EXPECT_EQ(linear.GetName(), "log(Mass/kDa)");
    EXPECT_EQ(power.GetName(), "Mass(kDa)");
    EXPECT_EQ(fraction.GetName(), "Distance");
    EXPECT_EQ(power.GetUnit(), " kDa");
    EXPECT_EQ(linear.GetUnit(), "");
    EXPECT_FALSE(fraction.ShowAtBothSides());
    EXPECT_TRUE(fraction.HasUnit());
    EXPECT_EQ(NumericScale::GetFormatString(2), "%.2f");

    double low = -1;
    double high = -1;
    power.GetLogRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_DOUBLE_EQ(high, std::log10(5.0));
    power.SetRange(100, -1);
    power.GetLogRange(low, high);
    EXPECT_EQ(low, 2);
    // The high bound of -1 has no logarithm, and 5 is given in its place.
    EXPECT_EQ(high, 5);
}

}  // namespace
