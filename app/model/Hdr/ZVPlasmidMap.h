#pragma once
// A plasmid map with its regions and markers.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

class ZVPlasmidMap : public ZVObject {
public:
    using ZVObject::ZVObject;
};
