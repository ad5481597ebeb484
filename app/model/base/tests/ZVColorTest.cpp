/*
 * Checks the text form, the comparisons and the conversions of ZVColor against worked values. A
 * table covers accepted and rejected texts; the later tests cover writing and reading back,
 * equality against ordering, and construction from records and fractions. Each test builds its own
 * colours, so they share no state and can run in any order.
 */
#include "ZVColor.h"

#include "ZVXColorTable.h"

#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <string>

namespace {

struct TextCase {
    const char* text;
    ColorMethod method;
    std::uint16_t red, green, blue, alpha;
};

TEST(ZVColor, ReadsTheTextForm)
{
    // In the last row the first group is a blank, a minus sign and 01, which reads as -1 and
    // becomes 0xFFFF modulo 2^16. Rejected texts keep the method none and the initial channels,
    // with alpha 0xFFFF.
    const TextCase cases[] = {
        {"FOREGRND", kColorMethodForeground, 0, 0, 0, 0xFFFF},
        {"BACKGRND", kColorMethodBackground, 0, 0, 0, 0xFFFF},
        {"foregrnd", kColorMethodNone, 0, 0, 0, 0xFFFF},
        {"FFFF00000000", kColorMethodRGB, 0xFFFF, 0, 0, 0xFFFF},
        {"00001234ABCD8000", kColorMethodRGB, 0, 0x1234, 0xABCD, 0x8000},
        {"FFFF000000000", kColorMethodNone, 0, 0, 0, 0xFFFF},  // 13 characters
        {"", kColorMethodNone, 0, 0, 0, 0xFFFF},
        // Each group is read as strtol reads it: up to its first character that is no digit.
        {"12G4zzzz0x1F", kColorMethodRGB, 0x12, 0, 0x1F, 0xFFFF},
        {" -01FFFF0000", kColorMethodRGB, 0xFFFF, 0xFFFF, 0, 0xFFFF},
    };
    for (const TextCase& c : cases) {
        const ZVColor color{std::string(c.text)};
        EXPECT_EQ(color.method, c.method) << c.text;
        EXPECT_EQ(color.red, c.red) << c.text;
        EXPECT_EQ(color.green, c.green) << c.text;
        EXPECT_EQ(color.blue, c.blue) << c.text;
        EXPECT_EQ(color.alpha, c.alpha) << c.text;
    }
}

TEST(ZVColor, WritesTheTextFormThatReadsBack)
{
    // Twelve digits carry no alpha, so the initial 0xFFFF is written out as the last four.
    EXPECT_EQ(ZVColor(std::string("FFFF00000000")).Serialize(), "FFFF00000000FFFF");
    EXPECT_EQ(ZVColor().Serialize(), "");
    EXPECT_EQ(ZVColor(std::string("")), ZVColor());
    EXPECT_EQ(ZVColor(kColorMethodForeground).Serialize(), "FOREGRND");
    EXPECT_EQ(ZVColor(kColorMethodBackground).Serialize(), "BACKGRND");
    for (const char* text : {"0001ABCD00FF7FFF", "FOREGRND", "BACKGRND"})
        EXPECT_EQ(ZVColor(ZVColor(std::string(text)).Serialize()).Serialize(), text);
}

TEST(ZVColor, ComparesMethodAndChannelsButOrdersByAlphaToo)
{
    ZVColor a(RGBColor{1, 2, 3});
    ZVColor b = a;
    b.alpha = 0x8000;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(b < a);
    // The set uses operator< alone, so it keeps both although a == b.
    EXPECT_EQ((std::set<ZVColor>{a, b}.size()), 2u);

    ZVColor foreground(kColorMethodForeground), otherForeground(kColorMethodForeground);
    // The channels of a colour that is not RGB play no part in either comparison.
    otherForeground.red = 7;
    EXPECT_EQ(foreground, otherForeground);
    EXPECT_FALSE(foreground < otherForeground || otherForeground < foreground);
    EXPECT_NE(ZVColor(RGBColor{}), ZVColor(kColorMethodNone));
    EXPECT_TRUE(ZVColor(kColorMethodRGB) < ZVColor(kColorMethodBackground));
    // Green decides, 0 before 1, so the larger blue on the left does not count.
    EXPECT_TRUE(ZVColor(RGBColor{1, 0, 9}) < ZVColor(RGBColor{1, 1, 0}));
}

TEST(ZVColor, ConstructsFromRecordsAndFractions)
{
    const ZVColor fromTable(ZVXColor{10, 20, 30});
    EXPECT_EQ(fromTable.method, kColorMethodRGB);
    EXPECT_EQ(fromTable.blue, 30);
    EXPECT_EQ(fromTable.alpha, 0xFFFF);

    const ZVColor fractions(0.5, 1.0, 0.0, 0.25);
    EXPECT_EQ(fractions.red, 32767);  // 32767.5 truncated
    EXPECT_EQ(fractions.green, 0xFFFF);
    // 0.25 * 65535 is 16383.75, cut to 16383.
    EXPECT_EQ(fractions.alpha, 16383);
    // Outside 0 to 1 the nearer end, not a number 0: no conversion out of range.
    const ZVColor outside(2.0, -1.0, std::nan(""), 1.5);
    EXPECT_EQ(outside.red, 0xFFFF);
    EXPECT_EQ(outside.green, 0);
    EXPECT_EQ(outside.blue, 0);
    EXPECT_EQ(outside.alpha, 0xFFFF);
}

} // namespace
