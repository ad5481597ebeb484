/*
 * Checks how numbers and lengths become text: rounding and trimming of decimals, the locale's
 * decimal separator, and the form of each length unit.
 */
#include "NumberText.h"

#include "PlatformTestSupport.h"
#include "ResourceStrings.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NumberText, FormatsTrimsAndLocalises)
{
    EXPECT_EQ(FormatFloatingPoint(2, 2.5, false), "2.5");
    EXPECT_EQ(FormatFloatingPoint(3, 2.0, false), "2");
    EXPECT_EQ(FormatFloatingPoint(3, 0.0, false), "0");
    // The last argument keeps trailing zeros; without it 2.50 becomes 2.5, and 2.000 loses its
    // separator too.
    EXPECT_EQ(FormatFloatingPoint(2, 2.5, true), "2.50");
    EXPECT_EQ(FormatFloatingPoint(0, 100.0, false), "100");  // no decimals: never trimmed
    EXPECT_EQ(FormatFloatingPoint(2, -1.005e3, false), "-1005");
    EXPECT_EQ(Uninternationalize("1.5", true, false, false), "1.5");
}

TEST(NumberText, FollowsTheLocaleSeparators)
{
    // The setting must stay in force for the whole test, because the separators follow the locale
    // at the time of the call.
    const platformtest::EnvVar all("LC_ALL", "de_DE.UTF-8");
    if (IU_GetIntlChar(0) != ',')
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(FormatFloatingPoint(2, 1.5, false), "1,5");
    // Only the point with a digit before it is replaced; the one in ".5" stays.
    EXPECT_EQ(Internationalize("1.5;.5", true, false, false), "1,5;.5");
    EXPECT_EQ(Uninternationalize("1,5", true, false, false), "1.5");
    EXPECT_EQ(InternCoordToString(1, 2160), "1,5 in");
}

TEST(NumberText, LengthsInTheirUnits)
{
    struct Row {
        double value;
        char unit;
        const char* text;
    };
    // Unit 4 is picas and points: 250 / 20 = 12.5 points, written 1p0.5. An unknown unit such as 9
    // falls back to iu.
    const Row rows[] = {
        {1440, 1, "1 in"},  {2160, 1, "1.5 in"}, {1440, 2, "2.54 cm"}, {20, 3, "1 pt"},
        {30, 3, "1.5 pt"},  {250, 4, "1p0.5"},   {1440, 4, "6p0"},     {-30, 4, "0p-1.5"},
        {100, 5, "100 px"}, {100, 0, "100 iu"},  {100, 9, "100 iu"},   {0, 1, "0 in"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(InternCoordToString(r.unit, r.value), r.text) << r.value << " in unit " << int(r.unit);
    EXPECT_EQ(InternCoordToString(1, std::numeric_limits<double>::lowest()), "");  // a missing value
}

}  // namespace
