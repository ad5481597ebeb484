#pragma once
// A graphic shape: rectangle, ellipse, orbital, biological shape.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

class ZVGraphic : public ZVObject {
public:
    using ZVObject::ZVObject;
};
