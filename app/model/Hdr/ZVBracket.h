#pragma once
// A bracket around part of a structure.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

#include "ZVXGraphic.h"

class ZVBracket : public ZVObject {
public:
    using ZVObject::ZVObject;

    virtual ZVXBracketType GetBracketType() const = 0;
    // The two ends the bracket is drawn between (document units).
    virtual Point GetStartPoint() const = 0;
    virtual Point GetEndPoint() const = 0;
    virtual void SetStartAndEnd(const Point& start, const Point& end) = 0;
};
