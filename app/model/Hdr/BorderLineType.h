#pragma once
// The border style of one side of a table cell.

#include "ZVColor.h"

#include <cstdint>

class Page;

class BorderLineType {
public:
    // Solid, the page's line width, the document's foreground colour, no mixed mark.
    explicit BorderLineType(const Page* page);
    BorderLineType(const BorderLineType&) = default;
    BorderLineType& operator=(const BorderLineType&) = default;
    virtual ~BorderLineType() = default;

    std::int16_t status = 1;  // 1 solid, 0 dashed
    double width = 0;  // document units
    ZVColor color;
    bool mixed = false;
};
