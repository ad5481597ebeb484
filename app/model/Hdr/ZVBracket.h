#pragma once
// A bracket around part of a structure.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

#include "ZVXGraphic.h"

#include <stdexcept>
#include <string>

class ZVBracket : public ZVObject {
public:
    using ZVObject::ZVObject;

    virtual ZVXBracketType GetBracketType() const = 0;
    // The two ends the bracket is drawn between (document units).
    virtual Point GetStartPoint() const = 0;
    virtual Point GetEndPoint() const = 0;
    virtual void SetStartAndEnd(const Point& start, const Point& end) = 0;
    // Labels (true) or unlabels with "*" the outer one-bond atoms of the bonds crossing it.
    virtual void ChangeStarAtomForBracket(bool) const { Refuse("ChangeStarAtomForBracket"); }
    // What the bracketed part means, as the reader sets it (each an undo step); removing a tag
    // leaves the tag that shows the old value to be rebuilt.
    virtual void SetBracketUsageRaw(ZVXBracketUsage) { Refuse("SetBracketUsageRaw"); }
    virtual void SetPolymerRepeatPattern(ZVXPolymerRepeatPattern, bool) { Refuse("SetPolymerRepeatPattern"); }
    virtual void SetPolymerFlipType(ZVXPolymerFlipType, bool) { Refuse("SetPolymerFlipType"); }

private:
    [[noreturn]] static void Refuse(const char* what)
    {
        throw std::logic_error(std::string("this bracket has no ") + what);
    }
};
