/*
 * Holds a color as 16-bit channels plus a method that says whether those channels count or the
 * foreground or background color is meant. Text, fractions and table entries are turned into
 * channels on construction, and Serialize writes the text form back. The derived colors work on
 * the high byte of each channel and widen the result again, with ContrastGray and Complement going
 * through HSL.
 */
#include "ZVColor.h"

#include "ZVXColorTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

std::uint16_t FractionToChannel(double fraction)
{
    if (!(fraction > 0))  // also not a number
        return 0;
    if (fraction >= 1)
        return 0xFFFF;
    // Truncates: 0.5 gives 32767.
    return static_cast<std::uint16_t>(fraction * 65535);
}

// One group of four characters, read as strtol reads it in base 16 (leading blanks, a sign and
// a "0x" are taken; reading stops at the first other character). The long is kept modulo 2^16.
std::uint16_t HexGroup(const std::string& text, std::size_t first)
{
    const std::string group = text.substr(first, 4);
    return static_cast<std::uint16_t>(std::strtol(group.c_str(), nullptr, 16));
}

std::uint8_t HighByte(std::uint16_t channel) { return static_cast<std::uint8_t>(channel >> 8); }

// Multiplying by 257 repeats the byte in both halves, so 0x80 becomes 0x8080 and 255 reaches the
// full 0xFFFF.
std::uint16_t Widen(int byte) { return static_cast<std::uint16_t>(byte * 257); }

// A fraction 0 to 1 as a 16-bit field, truncated.
std::uint16_t ToField(double fraction) { return FractionToChannel(fraction); }

// One channel of an HSL to RGB conversion, hue in degrees.
double HSLToRGB_Value(double m1, double m2, double hue)
{
    // One correction is enough, because callers pass a hue of 0 to 360 shifted by at most 120
    // either way.
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    if (hue < 60)
        return m1 + (m2 - m1) * hue / 60;
    if (hue < 180)
        return m2;
    if (hue < 240)
        return m1 + (m2 - m1) * (240 - hue) / 60;
    return m1;
}

// A value 0 to 1 as a channel: trunc(x * 255) widened.
std::uint16_t UnitToChannel(double x)
{
    const double byte = std::trunc(x * 255);
    if (!(byte > 0))
        return 0;
    return Widen(byte >= 255 ? 255 : static_cast<int>(byte));
}

}  // namespace

HSLColor Color_RGBToHSL(const RGBColor& rgb)
{
    const double r = HighByte(rgb.red) / 255.0;
    const double g = HighByte(rgb.green) / 255.0;
    const double b = HighByte(rgb.blue) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double h = 0;
    double s = 0;
    // Equal channels mean gray: hue and saturation stay 0, and the divisions below, which would be
    // by zero for black and white, are skipped.
    if (max != min) {
        const double d = max - min;
        s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
        if (r == max)
            h = (g - b) / d;
        else if (g == max)
            h = 2 + (b - r) / d;
        else
            h = 4 + (r - g) / d;
        h /= 6;
        // The red case can go negative: magenta gives (0 - 1) / 1 / 6, which wraps to 5/6 of a
        // turn.
        if (h < 0)
            h += 1;
    }
    return HSLColor{ToField(h), ToField(s), ToField(l)};
}

RGBColor Color_HSLToRGB(const HSLColor& hsl)
{
    // Saturation and lightness are rounded to whole percents and the hue to hundredths of a
    // degree, so a round trip is not exact: gray 0x8080 has lightness 50.2%, is taken as 50% and
    // comes back as 0x7F7F.
    const double s = std::trunc(hsl.saturation / 65535.0 * 100 + 0.5) / 100;
    const double l = std::trunc(hsl.lightness / 65535.0 * 100 + 0.5) / 100;
    const double h = std::trunc(hsl.hue / 65535.0 * 360 * 100 + 0.5) / 100;
    const double m2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    double r = l;
    double g = l;
    double b = l;
    if (s != 0) {
        const double m1 = 2 * l - m2;
        r = HSLToRGB_Value(m1, m2, h + 120);
        g = HSLToRGB_Value(m1, m2, h);
        b = HSLToRGB_Value(m1, m2, h - 120);
    }
    return RGBColor{UnitToChannel(r), UnitToChannel(g), UnitToChannel(b)};
}

ZVColor::ZVColor(const RGBColor& rgb)
    : red(rgb.red)
    , green(rgb.green)
    , blue(rgb.blue)
    , method(kColorMethodRGB)
{
}

ZVColor::ZVColor(const ZVXColor& entry)
    : red(entry.red)
    , green(entry.green)
    , blue(entry.blue)
    , method(kColorMethodRGB)
{
}

ZVColor::ZVColor(double r, double g, double b, double a)
    : red(FractionToChannel(r))
    , green(FractionToChannel(g))
    , blue(FractionToChannel(b))
    , method(kColorMethodRGB)
    , alpha(FractionToChannel(a))
{
}

// The two words set only the method. Twelve characters give the three channels and leave alpha at
// its default, sixteen include alpha, and any other length leaves the whole color at its defaults.
ZVColor::ZVColor(const std::string& text)
{
    if (text == "FOREGRND") {
        method = kColorMethodForeground;
    } else if (text == "BACKGRND") {
        method = kColorMethodBackground;
    } else if (text.size() == 12 || text.size() == 16) {
        method = kColorMethodRGB;
        red = HexGroup(text, 0);
        green = HexGroup(text, 4);
        blue = HexGroup(text, 8);
        if (text.size() == 16)
            alpha = HexGroup(text, 12);
    }
}

std::string ZVColor::Serialize() const
{
    switch (method) {
    case kColorMethodRGB: {
        // Four groups of four digits and the terminator. The constructor from text reads this form
        // back.
        char digits[17];
        std::snprintf(digits, sizeof digits, "%04X%04X%04X%04X", unsigned(red), unsigned(green), unsigned(blue),
                      unsigned(alpha));
        return digits;
    }
    case kColorMethodBackground:
        return "BACKGRND";
    case kColorMethodForeground:
        return "FOREGRND";
    default:
        return {};
    }
}

ZVColor ZVColor::Fade(int percent) const
{
    ZVColor from = *this;
    // White has no distance from white to scale, so it would not change at any percentage; it is
    // faded as black instead, and 50 percent gives 0x8080.
    if (from.method == kColorMethodRGB && from.red == 0xFFFF && from.green == 0xFFFF && from.blue == 0xFFFF)
        from = ZVColor(RGBColor{0, 0, 0});
    // 64-bit products: a percentage far outside 0 to 100 must not overflow.
    const auto fade = [percent](std::uint16_t channel) {
        // Scales the distance from white: 100 percent keeps the byte and 0 gives white. A byte of
        // 55 at 50 percent has 200 * 50 / 100 = 100 left and becomes 155.
        const std::int64_t t = (255 - std::int64_t(HighByte(channel))) * percent / 100;
        return Widen(static_cast<int>((255 - t) & 0xFF));
    };
    ZVColor out(RGBColor{fade(from.red), fade(from.green), fade(from.blue)});
    out.alpha = from.alpha;
    return out;
}

// The weight is the share of this color: 200 blended with 100 at 0.25 gives 125. The result is an
// RGB color that takes its alpha from neither side.
ZVColor ZVColor::Blend(const ZVColor& other, double weight) const
{
    const auto blend = [weight](std::uint16_t mine, std::uint16_t theirs) {
        const double s = HighByte(mine);
        const double o = HighByte(theirs);
        const double value = std::trunc(o + (s - o) * weight);
        // A weight that is not a number yields the other color's byte, since clamp would pass it
        // on to the integer cast.
        if (std::isnan(value))
            return Widen(static_cast<int>(o));
        return Widen(static_cast<int>(std::clamp(value, 0.0, 255.0)));
    };
    return ZVColor(RGBColor{blend(red, other.red), blend(green, other.green), blend(blue, other.blue)});
}

ZVColor ZVColor::ContrastGray(bool light) const
{
    const int lightness = Color_RGBToHSL(RGBColor{red, green, blue}).lightness;
    const bool far = std::abs(lightness - 0xC0C0) > 0x1010;
    // Lightness within 0x1010 of 0xC0C0 swaps the two grays. On black, light gives 0xDDDD and dark
    // 0x8888; at lightness 0xC0C0, light gives 0x8888 and dark 0xDDDD.
    const std::uint16_t gray = (far == light) ? 0xDDDD : 0x8888;
    ZVColor out(RGBColor{gray, gray, gray});
    out.alpha = alpha;
    return out;
}

ZVColor ZVColor::Complement() const
{
    HSLColor hsl = Color_RGBToHSL(RGBColor{red, green, blue});
    // Flipping the top bit turns the hue by half a circle without overflow: 0x2000 becomes 0xA000
    // and 0xA000 becomes 0x2000.
    hsl.hue = static_cast<std::uint16_t>(hsl.hue ^ 0x8000);
    ZVColor out(Color_HSLToRGB(hsl));
    out.alpha = alpha;
    return out;
}

bool ZVColor::operator==(const ZVColor& other) const
{
    if (method != other.method)
        return false;
    // Outside RGB the method alone identifies the color, so leftover channel values do not count.
    if (method != kColorMethodRGB)
        return true;
    return red == other.red && green == other.green && blue == other.blue;
}

bool ZVColor::operator<(const ZVColor& other) const
{
    if (method != other.method)
        return method < other.method;
    if (method != kColorMethodRGB)
        return false;
    // Alpha takes part in the order but not in ==, so an ordered set keeps two colors apart that
    // differ in alpha alone.
    return std::tie(red, green, blue, alpha) < std::tie(other.red, other.green, other.blue, other.alpha);
}
