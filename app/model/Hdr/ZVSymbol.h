#pragma once
// A symbol: charge, radical, lone pair, dagger, relative-stereo mark.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

class ZVSymbol : public ZVObject {
public:
    using ZVObject::ZVObject;

    // The symbol keeps its size when the drawing is scaled.
    virtual bool IsOneSize() const = 0;
    // The two points that place it (document units).
    virtual Point GetStartPoint() const = 0;
    virtual Point GetEndPoint() const = 0;
    virtual void SetStartAndEnd(const Point& start, const Point& end) = 0;
};

// The relative-stereo marks (Racemic, Absolute, Relative).
class ZVSymbolRelStereo : public ZVSymbol {
public:
    using ZVSymbol::ZVSymbol;
};
