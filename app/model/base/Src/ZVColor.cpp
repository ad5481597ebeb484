/*
 * Turns colours into text and back, and compares them. The constructors take 16-bit channels,
 * table entries, fractions or the text form, and Serialize writes what the string constructor
 * reads. Equality and ordering look at the method first and at the channels only when both sides
 * are RGB.
 */
#include "ZVColor.h"

#include "ZVXColorTable.h"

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
    // The cast drops the fraction: 0.5 gives 32767.5 and so 32767. The two tests above keep the
    // product within 0 to 65535, because converting a double that is out of range is undefined.
    return static_cast<std::uint16_t>(fraction * 65535);
}

// One group of four characters, read as strtol reads it in base 16 (leading blanks, a sign and
// a "0x" are taken; reading stops at the first other character). The long is kept modulo 2^16.
std::uint16_t HexGroup(const std::string& text, std::size_t first)
{
    // substr throws when first lies past the end, so the caller has to check the length before it
    // asks for a group.
    const std::string group = text.substr(first, 4);
    return static_cast<std::uint16_t>(std::strtol(group.c_str(), nullptr, 16));
}

} // namespace

ZVColor::ZVColor(const RGBColor& rgb) : red(rgb.red), green(rgb.green), blue(rgb.blue), method(kColorMethodRGB) {}

ZVColor::ZVColor(const ZVXColor& entry)
    : red(entry.red), green(entry.green), blue(entry.blue), method(kColorMethodRGB)
{
}

ZVColor::ZVColor(double r, double g, double b, double a)
    : red(FractionToChannel(r)), green(FractionToChannel(g)), blue(FractionToChannel(b)), method(kColorMethodRGB),
      alpha(FractionToChannel(a))
{
}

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

bool ZVColor::operator==(const ZVColor& other) const
{
    if (method != other.method)
        return false;
    if (method != kColorMethodRGB)
        return true;
    // Alpha is left out here while operator< counts it, so two colours can be equal and still be
    // separate keys in a std::set.
    return red == other.red && green == other.green && blue == other.blue;
}

bool ZVColor::operator<(const ZVColor& other) const
{
    if (method != other.method)
        return method < other.method;
    if (method != kColorMethodRGB)
        return false;
    return std::tie(red, green, blue, alpha) < std::tie(other.red, other.green, other.blue, other.alpha);
}
