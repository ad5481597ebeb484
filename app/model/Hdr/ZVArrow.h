#pragma once
// An arrow; it may join two objects, which it names by id.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

#include <cstdint>

class ZVArrow : public ZVObject {
public:
    using ZVObject::ZVObject;

    // The ids of the two objects the arrow joins, -1 when unset.
    virtual std::int32_t GetArrowSource() const = 0;
    virtual std::int32_t GetArrowTarget() const = 0;
};
