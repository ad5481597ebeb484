#pragma once
// The border style of one side of a table cell.

#include "ZVColor.h"

#include "ZVXBorder.h"

#include <cstdint>
#include <memory>

class Page;

class BorderLineType {
public:
    // Solid, the page's line width, the document's foreground colour, no mixed mark.
    explicit BorderLineType(const Page* page);
    BorderLineType(const BorderLineType&) = default;
    BorderLineType& operator=(const BorderLineType&) = default;
    virtual ~BorderLineType() = default;

    // Differs in status, width, colour or the mixed mark.
    bool operator!=(const BorderLineType& other) const;
    // The line as a border node of the side, with the counter's next id: dashed only when so, the
    // width, and the colour when it is explicit.
    std::unique_ptr<ZVXBorder> WriteZVX(ZVXSideType side, std::int32_t& nextID) const;

    std::int16_t status = 1;  // 1 solid, 0 dashed
    double width = 0;  // document units
    ZVColor color;
    bool mixed = false;
};
