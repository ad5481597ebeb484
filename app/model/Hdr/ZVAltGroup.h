#pragma once
// An alternative-group caption: its text is the group's name.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObjectSet.h"
#include "ZVText.h"

#include <cstdint>
#include <stdexcept>
#include <string>

class ZVAltGroup : public ZVText {
public:
    using ZVText::ZVText;
    bool IsAltGroup() const override { return true; }

    // The frame drawn around the member fragments, and the one around the name.
    virtual Rect GetGroupFrame() const = 0;
    virtual Rect GetTextFrame() const = 0;
    // The member fragments and everything they hold.
    virtual ZVObjectSet<ZVObject*> GetContentSet() const = 0;
    // The rectangle becomes the frame; the title box and the title ride on its top-left corner.
    virtual void ResizeToFrame(const Rect&) { Refuse("ResizeToFrame"); }
    // Records both boxes and the title as one undo step under the label.
    using ZVText::SaveResizeUndo;
    virtual void SaveResizeUndo(std::int32_t) { Refuse("SaveResizeUndo"); }

private:
    [[noreturn]] static void Refuse(const char* what)
    {
        throw std::logic_error(std::string("this alternative group has no ") + what);
    }
};
