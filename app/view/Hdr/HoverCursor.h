#pragma once
// Hover feedback and the cursor shape over a document window: while the mouse moves without a
// button down, the cursor follows what lies under it with the current tool and modifier keys,
// and one object at a time is hovered (entered and left). Main thread only.

#include "qkPointTemplate.h"

#include <cstdint>
#include <optional>

class Document;
class ZVObject;

// The cursor of a lasso resize handle (Page::Resizing's answer) with the selection tool; none
// when the point is on no handle that has one.
std::optional<std::int16_t> ResizeHandleCursor(int resizing, bool option);

// The cursor of the selection tool over a lassoed object (sub-type 0, 1 or 2); 0 with Shift
// (other than sub-type 2) means the object's own cursor is kept.
std::int16_t LassoedObjectCursor(int subType, bool shift, bool option);

// Makes the object the hovered one: the previous one is left first (with its recorded hit
// sub-index in force), the same object with the same sub-index keeps its highlight untouched.
void UpdateObjectHit(Document& document, ZVObject* object, bool shift, bool option);

// The cursor and hover for the mouse at the window point with the key states.
void DocWindow_AdjustCursor(Document& document, const qk::PointTemplate3D<short>& point, bool shift, bool option,
                            bool command, bool shift2);
