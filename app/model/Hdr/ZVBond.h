#pragma once
// A bond between two atoms.
// Declared here with what the rest of the model asks of it; a later issue of the model builds it.

#include "ZVObject.h"

class ZVBond : public ZVObject {
public:
    using ZVObject::ZVObject;
};
