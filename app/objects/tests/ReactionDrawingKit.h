#pragma once
// The arrows and plus signs of reactions drawn on a test-bed page.

#include "AppModelTestBed.h"

#include <algorithm>

namespace testbed {

// A straight arrow from the tail to the head, with a full head at the head.
inline TestArrow* DrawnArrow(Page& page, const ZVObject::Point& tail, const ZVObject::Point& head)
{
    auto* arrow = Make<TestArrow>(page);
    arrow->tail = tail;
    arrow->head = head;
    arrow->bounds = {std::min(tail.y, head.y) - 50, std::min(tail.x, head.x) - 50, std::max(tail.y, head.y) + 50,
                     std::max(tail.x, head.x) + 50};
    return arrow;
}

// A plus symbol 100 wide centred at (x, y).
inline TestSymbol* DrawnPlus(Page& page, double x, double y)
{
    auto* symbol = Make<TestSymbol>(page);
    symbol->madeKind = 8;
    symbol->bounds = {y - 50, x - 50, y + 50, x + 50};
    return symbol;
}

}  // namespace testbed
