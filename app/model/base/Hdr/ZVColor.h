#pragma once
// The editor's one colour type: an explicit red, green, blue and alpha, or a reference to the
// document's foreground or background colour that is resolved only when drawn.

#include <cstdint>
#include <string>

struct ZVXColor;

// What a colour stands for.
enum ColorMethod : std::int32_t {
    kColorMethodNone = 0,        // no colour given; the channels are not used
    kColorMethodRGB = 1,         // the explicit channels
    kColorMethodBackground = 2,  // the document's background colour
    kColorMethodForeground = 3,  // the document's foreground colour
};

// A platform colour record: three 16-bit channels, no alpha.
struct RGBColor {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

class ZVColor {
public:
    ZVColor() = default;
    explicit ZVColor(ColorMethod method) : method(method) {}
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
