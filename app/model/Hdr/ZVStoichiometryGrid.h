#pragma once
// A stoichiometry grid under a reaction.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

class ZVStoichiometryGrid : public ZVObject {
public:
    using ZVObject::ZVObject;
};
