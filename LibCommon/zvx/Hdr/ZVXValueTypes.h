#pragma once

#include <cstdint>
#include <string_view>

// An attribute value written only when its presence flag is set: the one form of an optional
// value in the exchange objects. Reading sets the flag; code that fills an object sets value and
// flag together with Set. Unlike std::optional it keeps its value while absent, which is what
// a reader of the object gets for an attribute not given (a sequence's termini shown, a border
// one unit wide) and what some writers still use (a style written whenever its font is set).
template <class T>
struct ZVXFlagged {
    T value{};
    bool present = false;

    void Set(const T& newValue)
    {
        value = newValue;
        present = true;
    }
    friend bool operator==(const ZVXFlagged&, const ZVXFlagged&) = default;
};

// Coordinates are signed 32-bit fixed point: the value times 65536.
using ZVXCoordinate = std::int32_t;

struct ZVXPoint2D {
    ZVXCoordinate x = 0;
    ZVXCoordinate y = 0;
    friend bool operator==(const ZVXPoint2D&, const ZVXPoint2D&) = default;
};

struct ZVXPoint3D {
    ZVXCoordinate x = 0;
    ZVXCoordinate y = 0;
    ZVXCoordinate z = 0;
    friend bool operator==(const ZVXPoint3D&, const ZVXPoint3D&) = default;
};

struct ZVXRectangle {
    ZVXCoordinate top = 0;
    ZVXCoordinate left = 0;
    ZVXCoordinate bottom = 0;
    ZVXCoordinate right = 0;
    friend bool operator==(const ZVXRectangle&, const ZVXRectangle&) = default;
};

// Font, face, size and colour of a label or caption style; a font of 0xFFFF means "not set".
struct ZVXFontStyle {
    std::uint16_t font = 0xFFFF;
    std::uint16_t face = 0;
    std::uint16_t size = 0;
    std::uint16_t color = 0xFFFF;
    friend bool operator==(const ZVXFontStyle&, const ZVXFontStyle&) = default;
};

// Whitespace-separated numbers of ZVXML text to fixed point. Numbers are read independently of
// the current locale; a missing number reads as 0, and values beyond the 32-bit range are
// clamped to it.
ZVXPoint2D StringToZVXPoint2D(std::string_view text);  // x y
ZVXPoint3D StringToZVXPoint3D(std::string_view text);  // x y z
ZVXRectangle StringToZVXRectangle(std::string_view text);  // left top right bottom
