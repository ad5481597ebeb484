#pragma once

#include <cstdint>
#include <string_view>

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
