#pragma once
// An alternative-group caption: its text is the group's name.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObjectSet.h"
#include "ZVText.h"

class ZVAltGroup : public ZVText {
public:
    using ZVText::ZVText;
    bool IsAltGroup() const override { return true; }

    // The frame drawn around the member fragments, and the one around the name.
    virtual Rect GetGroupFrame() const = 0;
    virtual Rect GetTextFrame() const = 0;
    // The member fragments and everything they hold.
    virtual ZVObjectSet<ZVObject*> GetContentSet() const = 0;
};
