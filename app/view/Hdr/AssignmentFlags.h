#pragma once
// The assignment flags of a hovered object: the objects that share one of its assignment tags
// (a spectrum's peaks and the atoms or objects assigned to them) show their marks while the
// object is under the mouse, and lose them when it is left. Main thread only.

class ObjectHighlighterBase;
class ZVObject;

// Draws the flags of the objects linked to the object through the highlighter, or, when only
// invalidating, invalidates the area round each of them; nothing for a null object.
void DrawObjectAssignmentFlag(const ObjectHighlighterBase& highlighter, ZVObject* object, bool invalidateOnly);
