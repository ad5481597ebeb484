#pragma once
// The base of pictures and spectra on a page.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

class ZVPictLikeThing : public ZVObject {
public:
    using ZVObject::ZVObject;

    // Where the content is drawn (document units).
    virtual void SetInternalRect(const Rect& rect) = 0;
    virtual Rect GetInternalRect() const = 0;

    // In and out of the page's list of picture-like objects.
    void AddToPage(Page& page) override;
    void RemoveFromPage() override;

protected:
    // Leaves the page as a deleted picture-like object: an undo step that puts it back is
    // recorded, or, with undo disabled, the object is destroyed.
    void DeleteWithUndo();
};
