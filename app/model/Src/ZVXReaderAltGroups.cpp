// Alternative groups and R-group logic from the exchange tree.

#include "ZVXReader.h"

#include "Page.h"
#include "UndoCommand.h"
#include "ZVAltGroup.h"
#include "ZVRLogic.h"
#include "ZvQueryService.h"
#include "ZvServices.h"

#include "ZVXNamedAlternativeGroup.h"
#include "ZVXRLogic.h"
#include "ZVXText.h"

#include <algorithm>

namespace {

// Returns the rectangle with left no greater than right and top no greater than bottom; left 30
// and right 10 come back as 10 and 30. Each axis is handled on its own.
ZVXReader::Rect Normalised(ZVXReader::Rect r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

}  // namespace

ZVObject* ZVXReader::BuildZVAltGroup(const ZVXNamedAlternativeGroup* tree, Page* page, bool placed)
{
    ZVAltGroup* group = page->MakeAltGroup(static_cast<const ZVAltGroup*>(nullptr), tree->GetID());
    if (group == nullptr)
        return nullptr;
    group->SetGroup(CurrentGroup());
    {
        // Undo recording is off while this scope lasts, so the braces limit it to the colour
        // change.
        UndoDisabler noUndo(page->GetDocument());
        SetColor(tree, group);
    }
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, group);
    // The first text child is the name; the others are the members, built as any other object.
    bool named = false;
    // The flag is set by the first text child; text children after it match neither branch and are
    // passed over.
    for (const auto& [tag, child] : tree->Children()) {
        const auto* text = dynamic_cast<const ZVXText*>(child);
        if (text != nullptr && !named) {
            named = true;
            BuildZVTitle(text, page, placed, group, false);
        } else if (text == nullptr) {
            BuildZVObject(child, page, placed, false);
        }
    }
    // Both frames are settled after the children are built, so a fallback to the group's current
    // frame sees the title and members in place.
    const Rect textFrame = tree->TextFrame.present
        ? Normalised(ConvertToPageCoords(tree->TextFrame.value, placed, false))
        : group->GetTextFrame();
    const Rect frame = tree->GroupFrame.present ? Normalised(ConvertToPageCoords(tree->GroupFrame.value, placed, false))
                                                : group->GetGroupFrame();
    {
        UndoDisabler noUndo(page->GetDocument());
        ZvServices::Queries()->SetAltGroupFrames(*group, textFrame, frame);
        // The size is worked out here when the file gave no text frame; a frame from the file is
        // kept as given.
        if (!tree->TextFrame.present)
            ZvServices::Queries()->SetFrameRectSize(*group);
    }
    BuildZVTags(tree, group, page, placed);
    group->Invalidate();
    return group;
}

ZVObject* ZVXReader::BuildZVRLogic(const ZVXRLogic* tree, Page* page, bool placed)
{
    ZVRLogic* logic = page->MakeZVRLogic(tree->GetID());
    if (logic == nullptr)
        return nullptr;
    logic->SetGroup(CurrentGroup());
    // The text's own reading takes the rows and rebuilds the text from them.
    BuildZVTitle(tree, page, placed, logic, false);
    // Fallback for a title reading that left no rows: the items are then brought up to date
    // through the query service.
    if (logic->GetItems().empty())
        ZvServices::Queries()->UpdateRLogic(*logic);
    return logic;
}
