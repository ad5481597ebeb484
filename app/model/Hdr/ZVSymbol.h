#pragma once
// A symbol: charge, radical, lone pair, dagger, relative-stereo mark.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

class ZVSymbol : public ZVObject {
public:
    using ZVObject::ZVObject;
};

// The relative-stereo marks (Racemic, Absolute, Relative).
class ZVSymbolRelStereo : public ZVSymbol {
public:
    using ZVSymbol::ZVSymbol;
};
