#pragma once
// An atom of a structure.
// Declared here with what the rest of the model asks of it; a later issue of the model builds it.

#include "ZVObject.h"

class ZVAtom : public ZVObject {
public:
    using ZVObject::ZVObject;
};
