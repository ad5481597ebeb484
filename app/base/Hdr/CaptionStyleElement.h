#pragma once
// One style run of a text: where it starts, its font, size, face and colour.

#include "ZVColor.h"

#include <cstdint>

struct CaptionStyleElement {
    std::int16_t start = 0;  // byte offset of the run
    std::int16_t font = 0;  // font id (23 is the Symbol font)
    double size = 0;  // document units (20 to the point)
    // 1 bold, 2 italic, 4 underline, 8 outline, 16 shadow, 32 subscript, 64 superscript; 96 the
    // formula face
    std::int16_t face = 0;
    ZVColor color;

    // Field by field; colours compare as ZVColor does (alpha not at all).
    bool operator==(const CaptionStyleElement& other) const
    {
        return start == other.start && font == other.font && size == other.size && face == other.face &&
            color == other.color;
    }
};
