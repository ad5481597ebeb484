/*
 * Pins down the colour value type: its text form, its comparison and ordering, its constructors,
 * the operations that derive new colours, and the conversion to and from hue, saturation and
 * lightness. Most tests run a table of inputs against exact 16-bit channels, so a change in
 * rounding or truncation shows up as a failure. Text and colour pass through the public
 * constructors and fields only, and no state is kept between tests.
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
    // The length decides first: 12 digits give three channels with full alpha, 16 give alpha too,
    // and 13 give no colour. The two names must match in case. Within a group of four, "12G4"
    // stops at G and gives 0x12, "zzzz" gives 0, "0x1F" is taken with its prefix, and " -01" is
    // -1, which becomes 0xFFFF in 16 bits.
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
    // Alpha is written even when it was not in the text read, so 12 digits come back as 16.
    EXPECT_EQ(ZVColor(std::string("FFFF00000000")).Serialize(), "FFFF00000000FFFF");
    EXPECT_EQ(ZVColor().Serialize(), "");
    EXPECT_EQ(ZVColor(std::string("")), ZVColor());
    EXPECT_EQ(ZVColor(kColorMethodForeground).Serialize(), "FOREGRND");
    EXPECT_EQ(ZVColor(kColorMethodBackground).Serialize(), "BACKGRND");
    // Serialize must reproduce its own output exactly, here through two rounds of reading and
    // writing.
    for (const char* text : {"0001ABCD00FF7FFF", "FOREGRND", "BACKGRND"})
        EXPECT_EQ(ZVColor(ZVColor(std::string(text)).Serialize()).Serialize(), text);
}

TEST(ZVColor, ComparesMethodAndChannelsButOrdersByAlphaToo)
{
    ZVColor a(RGBColor{1, 2, 3});
    ZVColor b = a;
    // Equality ignores alpha while the order uses it, so a and b are equal and yet both stay in a
    // set. Code that looks colours up in ordered containers must not rely on == to predict what
    // counts as a duplicate.
    b.alpha = 0x8000;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(b < a);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((std::set<ZVColor>{a, b}.size()), 2u);

    ZVColor foreground(kColorMethodForeground), otherForeground(kColorMethodForeground);
    // The channels of a foreground reference count neither for equality nor for the order.
    otherForeground.red = 7;
    EXPECT_EQ(foreground, otherForeground);
    EXPECT_FALSE(foreground < otherForeground || otherForeground < foreground);
    // Both have zero channels; the method alone tells black from no colour.
    EXPECT_NE(ZVColor(RGBColor{}), ZVColor(kColorMethodNone));
    EXPECT_TRUE(ZVColor(kColorMethodRGB) < ZVColor(kColorMethodBackground));
    // Green decides before blue: 0 against 1 outweighs 9 against 0.
    EXPECT_TRUE(ZVColor(RGBColor{1, 0, 9}) < ZVColor(RGBColor{1, 1, 0}));
}

TEST(ZVColor, ConstructsFromRecordsAndFractions)
{
    // The record's numbers are taken over unscaled, and alpha, which is not given, becomes full.
    const ZVColor fromTable(ZVXColor{10, 20, 30});
    EXPECT_EQ(fromTable.method, kColorMethodRGB);
    EXPECT_EQ(fromTable.blue, 30);
    EXPECT_EQ(fromTable.alpha, 0xFFFF);

    const ZVColor fractions(0.5, 1.0, 0.0, 0.25);
    EXPECT_EQ(fractions.red, 32767);  // 32767.5 truncated
    EXPECT_EQ(fractions.green, 0xFFFF);
    // 0.25 * 65535 is 16383.75, truncated like the red channel.
    EXPECT_EQ(fractions.alpha, 16383);
    // Outside 0 to 1 the nearer end, not a number 0: no conversion out of range.
    const ZVColor outside(2.0, -1.0, std::nan(""), 1.5);
    EXPECT_EQ(outside.red, 0xFFFF);
    EXPECT_EQ(outside.green, 0);
    EXPECT_EQ(outside.blue, 0);
    EXPECT_EQ(outside.alpha, 0xFFFF);
}

struct ChannelsCase {
    const char* what;
    ZVColor result;
    std::uint16_t red, green, blue, alpha;
};

// Works on its own copy, so the shared colours of a test stay unchanged when a case needs another
// alpha.
ZVColor WithAlpha(ZVColor color, std::uint16_t alpha)
{
    color.alpha = alpha;
    return color;
}

TEST(ZVColor, FadesBlendsContrastsAndComplements)
{
    const ZVColor black(RGBColor{0, 0, 0});
    const ZVColor white(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    const ZVColor red(RGBColor{0xFFFF, 0, 0});
    // Results are worked out in bytes and each byte is doubled into 16 bits, so 0x80 becomes
    // 0x8080. Fading black by 50 fits 255 - 255 * 50 / 100 = 128, or 0x80; by 200 it gives -255,
    // whose low byte is 1. An even blend of black and white is 127.5, truncated to 0x7F. Fade,
    // ContrastGray and Complement keep alpha, whereas Blend returns full alpha whatever its
    // operands hold. ContrastGray exchanges its light 0xDD and dark 0x88 for greys from 0xB0 to
    // 0xD0, both ends included.
    const ChannelsCase cases[] = {
        {"fade 0 is white", WithAlpha(ZVColor(RGBColor{0x1234, 0x8000, 0}), 0x4000).Fade(0), 0xFFFF, 0xFFFF, 0xFFFF,
         0x4000},
        {"fade 50 of white starts from black", white.Fade(50), 0x8080, 0x8080, 0x8080, 0xFFFF},
        {"fade 100 keeps the high byte", ZVColor(RGBColor{0x1234, 0xFF00, 0x00FF}).Fade(100), 0x1212, 0xFFFF, 0,
         0xFFFF},
        {"fade of a reference uses its channels", ZVColor(kColorMethodForeground).Fade(50), 0x8080, 0x8080, 0x8080,
         0xFFFF},
        {"fade beyond 100 wraps the byte", ZVColor(RGBColor{0, 0, 0}).Fade(200), 0x0101, 0x0101, 0x0101, 0xFFFF},
        {"blend black and white", black.Blend(white, 0.5), 0x7F7F, 0x7F7F, 0x7F7F, 0xFFFF},
        {"blend weight 1 is this", WithAlpha(red, 5).Blend(white, 1), 0xFFFF, 0, 0, 0xFFFF},
        {"blend weight 0 is the other", red.Blend(WithAlpha(black, 5), 0), 0, 0, 0, 0xFFFF},
        {"blend outside 0 to 1 is clamped", white.Blend(black, 3), 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
        {"blend with no weight is the other", white.Blend(red, std::nan("")), 0xFFFF, 0, 0, 0xFFFF},
        {"contrast of black, light", WithAlpha(black, 9).ContrastGray(true), 0xDDDD, 0xDDDD, 0xDDDD, 9},
        {"contrast of black, dark", black.ContrastGray(false), 0x8888, 0x8888, 0x8888, 0xFFFF},
        {"contrast of 0xC0 grey swaps", ZVColor(RGBColor{0xC000, 0xC000, 0xC000}).ContrastGray(true), 0x8888, 0x8888,
         0x8888, 0xFFFF},
        {"contrast of 0xB0 grey swaps", ZVColor(RGBColor{0xB0FF, 0xB000, 0xB000}).ContrastGray(false), 0xDDDD, 0xDDDD,
         0xDDDD, 0xFFFF},
        {"contrast of 0xD0 grey swaps", ZVColor(RGBColor{0xD000, 0xD000, 0xD000}).ContrastGray(true), 0x8888, 0x8888,
         0x8888, 0xFFFF},
        {"contrast of 0xAF grey does not", ZVColor(RGBColor{0xAF00, 0xAF00, 0xAF00}).ContrastGray(true), 0xDDDD, 0xDDDD,
         0xDDDD, 0xFFFF},
        {"contrast of 0xD1 grey does not", ZVColor(RGBColor{0xD100, 0xD100, 0xD100}).ContrastGray(true), 0xDDDD, 0xDDDD,
         0xDDDD, 0xFFFF},
        {"complement of red is cyan", WithAlpha(red, 0x1234).Complement(), 0, 0xFFFF, 0xFFFF, 0x1234},
        // A grey is its own complement at whole-percent lightness (40 %); 0x80 would come back as 0x7F.
        {"complement of a grey is itself", ZVColor(RGBColor{0x6666, 0x6666, 0x6666}).Complement(), 0x6666, 0x6666,
         0x6666, 0xFFFF},
        {"complement ignores the method", ZVColor(kColorMethodBackground).Complement(), 0, 0, 0, 0xFFFF},
    };
    for (const ChannelsCase& c : cases) {
        // Even a colour that started as a foreground or background reference comes out as plain
        // RGB.
        EXPECT_EQ(c.result.method, kColorMethodRGB) << c.what;
        EXPECT_EQ(c.result.red, c.red) << c.what;
        EXPECT_EQ(c.result.green, c.green) << c.what;
        EXPECT_EQ(c.result.blue, c.blue) << c.what;
        EXPECT_EQ(c.result.alpha, c.alpha) << c.what;
    }
}

TEST(ZVColor, ConvertsBetweenRGBAndHSL)
{
    // Hue, saturation and lightness each span 0 to 65535. In the last case the high bytes are 128,
    // 64 and 64: saturation is 64 / 192, a third, or 21845, and lightness is 96 / 255, or 24672.
    struct Case {
        RGBColor rgb;
        std::uint16_t hue, saturation, lightness;
    } const cases[] = {
        {{0xFFFF, 0, 0}, 0, 0xFFFF, 32767},
        {{0, 0xFFFF, 0}, 21845, 0xFFFF, 32767},  // a third of a turn
        {{0, 0, 0xFFFF}, 43690, 0xFFFF, 32767},
        {{0xFFFF, 0, 0x8000}, 60052, 0xFFFF, 32767},  // negative sixths wrap to the end
        {{0xC000, 0xC000, 0xC000}, 0, 0, 0xC0C0},  // a grey: lightness exactly 0xC0C0
        {{0x80FF, 0x4000, 0x4000}, 0, 21845, 24672},  // only the high bytes count
    };
    for (const Case& c : cases) {
        const HSLColor hsl = Color_RGBToHSL(c.rgb);
        EXPECT_EQ(hsl.hue, c.hue) << c.rgb.red << " " << c.rgb.green << " " << c.rgb.blue;
        EXPECT_EQ(hsl.saturation, c.saturation) << c.rgb.red;
        EXPECT_EQ(hsl.lightness, c.lightness) << c.rgb.red;
    }
    // Back again: whole percent of saturation and lightness, every channel a multiple of 257.
    const RGBColor yellow = Color_HSLToRGB(HSLColor{10922, 0xFFFF, 32767});
    // Hue 10922 is a sixth of a turn, where red and green are both full.
    EXPECT_EQ(yellow.red, 0xFFFF);
    EXPECT_EQ(yellow.green, 0xFFFF);
    EXPECT_EQ(yellow.blue, 0);
    // A hue of a full turn (360 degrees) is red like 0.
    const RGBColor turn = Color_HSLToRGB(HSLColor{0xFFFF, 0xFFFF, 32767});
    EXPECT_EQ(turn.red, 0xFFFF);
    EXPECT_EQ(turn.green, 0);
    EXPECT_EQ(turn.blue, 0);
    // With saturation 0 the hue has no influence, so all channels come out alike.
    const RGBColor gray = Color_HSLToRGB(HSLColor{12345, 0, 0x8000});
    EXPECT_EQ(gray.red, 0x7F7F);  // lightness 50 %: 127.5 truncated
    EXPECT_EQ(gray.red, gray.blue);
}

}  // namespace
