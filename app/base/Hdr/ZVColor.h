#pragma once
// The editor's one colour type: an explicit red, green, blue and alpha, or a reference to the
// document's foreground or background colour that is resolved only when drawn.

#include <cstdint>
#include <string>

struct ZVXColor;

// What a colour stands for.
enum ColorMethod : std::int32_t {
    kColorMethodNone = 0,  // no colour given; the channels are not used
    kColorMethodRGB = 1,  // the explicit channels
    kColorMethodBackground = 2,  // the document's background colour
    kColorMethodForeground = 3,  // the document's foreground colour
};

// A platform colour record: three 16-bit channels, no alpha.
struct RGBColor {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

// Hue, saturation and lightness, 0 to 65535 each; hue h stands for h * 360 / 65535 degrees.
struct HSLColor {
    std::uint16_t hue = 0;
    std::uint16_t saturation = 0;
    std::uint16_t lightness = 0;
};

// From the high byte of each channel; lightness 0x8000 is the middle.
HSLColor Color_RGBToHSL(const RGBColor& rgb);
// Saturation and lightness are taken to whole percent and the hue to hundredths of a degree
// before converting, so every channel comes out as a multiple of 257.
RGBColor Color_HSLToRGB(const HSLColor& hsl);

class ZVColor {
public:
    ZVColor() = default;
    explicit ZVColor(ColorMethod method)
        : method(method)
    {
    }
    ZVColor(const ZVColor&) = default;
    ZVColor& operator=(const ZVColor&) = default;
    explicit ZVColor(const RGBColor& rgb);
    explicit ZVColor(const ZVXColor& entry);
    // Fractions 0 to 1 times 65535, truncated; a fraction outside 0 to 1 is taken as the nearer
    // end and one that is not a number as 0.
    ZVColor(double red, double green, double blue, double alpha);
    // The text form: "FOREGRND", "BACKGRND", or 12 or 16 hexadecimal digits in groups of four
    // (red, green, blue and alpha), each group read by strtol's rules; anything else has no
    // method.
    explicit ZVColor(const std::string& text);
    virtual ~ZVColor() = default;

    // "%04X%04X%04X%04X" for an explicit colour, the two keywords, or "" without a method.
    std::string Serialize() const;

    // The colour laid at percent % strength on white (100: itself at 8-bit precision, 0: white).
    // Explicit white fades from black, so that it becomes grey instead of staying white; a
    // foreground or background reference fades from its stored channels. Alpha is kept.
    ZVColor Fade(int percent) const;
    // Weight parts of this colour and 1 - weight parts of the other, per 8-bit channel; explicit
    // and opaque whatever the inputs. A weight outside 0 to 1 extrapolates, clamped to the
    // channel's range (a weight that is not a number gives the other colour).
    ZVColor Blend(const ZVColor& other, double weight) const;
    // An explicit grey that stands out against this colour: the light grey 0xDDDD (light) or
    // the grey 0x8888, swapped for colours whose lightness lies within 0x1010 of 0xC0C0. Keeps
    // this colour's alpha.
    ZVColor ContrastGray(bool light) const;
    // The hue turned by half a circle; explicit, with this colour's alpha. A grey is its own
    // complement.
    ZVColor Complement() const;

    // Equal methods, and for explicit colours equal red, green and blue (alpha is not compared).
    bool operator==(const ZVColor& other) const;
    bool operator!=(const ZVColor& other) const { return !(*this == other); }
    // By method; explicit colours then by red, green, blue and alpha.
    bool operator<(const ZVColor& other) const;

    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    ColorMethod method = kColorMethodNone;
    std::uint16_t alpha = 0xFFFF;
};
