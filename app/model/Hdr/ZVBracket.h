#pragma once
// A bracket around part of a structure.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

class ZVBracket : public ZVObject {
public:
    using ZVObject::ZVObject;
};
