#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Wm600.h"

namespace {

constexpr double kUntouched = -777.0;

double Convert(int32_t from, double value, int32_t to, double mass = 0)
{
    double result = kUntouched;
    Wm600::Unit_recalculation(from, value, to, result, mass);
    return result;
}

TEST(UnitRecalculation, EachConvertedPair)
{
    struct Case {
        int32_t from;
        double value;
        int32_t to;
        double mass;
        double expected;
    };
    std::vector<Case> const cases = {
        {1, 760, 6, 0, 10332.336},  // a standard atmosphere on the engine's pressure scale
        {6, 10332.336, 1, 0, 760},   {2, 1000, 7, 100, 10},  // 1000 mg/L of molar mass 100 is 10 mol/m3 ...
        {2, 1000, 8, 100, 2},  // ... and 0.01 mol/L
        {7, 10, 2, 100, 1000},       {7, 10, 8, 0, 2},          {8, 2, 2, 100, 1000}, {8, 2, 7, 0, 10},
        {3, 0, 4, 0, 0.024466189},  // log(1/H) 0: H equals RT
        {3, 0, 5, 0, 252.73573237},  // 10330, not 101325, to the atmosphere
        {3, 2, 4, 0, 0.00024466189}, {4, 0.024466189, 3, 0, 0}, {4, 1, 5, 0, 10330},  {5, 252.73573237, 3, 0, 0},
        {5, 10330, 4, 0, 1},
    };
    for (Case const& c : cases)
        EXPECT_NEAR(Convert(c.from, c.value, c.to, c.mass), c.expected, 1e-6 * std::max(1.0, std::abs(c.expected)))
            << c.from << " -> " << c.to << " of " << c.value;
}

TEST(UnitRecalculation, PairsWithoutAConversionLeaveTheResult)
{
    struct Pair {
        int32_t from, to;
    };
    for (Pair p : {Pair{1, 1}, Pair{3, 3}, Pair{8, 8}, Pair{1, 2}, Pair{1, 3}, Pair{2, 6}, Pair{3, 6}, Pair{6, 4},
                   Pair{3, 9}, Pair{9, 3}, Pair{10, 1}, Pair{0, 4}, Pair{-1, 6}, Pair{1, 0}, Pair{9, 10}})
        EXPECT_EQ(Convert(p.from, 5.0, p.to, 100), kUntouched) << p.from << " -> " << p.to;
}

TEST(UnitRecalculation, ValuesOutsideAConversionsRangeGiveNoValue)
{
    EXPECT_TRUE(std::isnan(Convert(2, 0, 8, 100)));  // no logarithm of a zero solubility
    EXPECT_TRUE(std::isnan(Convert(2, 1000, 8, 0)));  // nor of a missing molar mass
    EXPECT_TRUE(std::isnan(Convert(2, 1000, 7, 0)));
    EXPECT_TRUE(std::isnan(Convert(8, 1, 2, -5)));
    EXPECT_TRUE(std::isnan(Convert(7, -1, 8)));
    EXPECT_TRUE(std::isnan(Convert(4, 0, 3)));
    EXPECT_TRUE(std::isnan(Convert(5, -2, 3)));
    EXPECT_TRUE(std::isnan(Convert(3, -400, 4)));  // 10^400 past a double
    EXPECT_TRUE(std::isnan(Convert(8, -400, 7)));
    EXPECT_EQ(Convert(3, 400, 4), 0.0);  // a vanishing constant is still a value
}

}  // namespace
