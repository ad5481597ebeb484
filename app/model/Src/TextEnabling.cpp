/*
 * Decides whether commands are enabled, from the visitor's selection, its clicked object and the
 * text being edited. Compound predicates run simpler ones through TestCallback and judge the
 * result with IsEnabled. Several pass the inner status on unchanged, so that kEnabledUncached is
 * not turned into kEnabled on the way.
 */
#include "TextEnabling.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "ZVText.h"
#include "ZvSelection.h"

namespace {

// Comparing with kEnabled alone would treat an uncached yes as a no.
bool IsEnabled(EnableStatus status) { return status == kEnabled || status == kEnabledUncached; }

// The visitor's page, else its document's main page.
const Page* VisitedPage(EnableVisitor* visitor)
{
    if (const Page* page = visitor->GetPage())
        return page;
    const Document* document = visitor->GetDocument();
    return document != nullptr ? document->GetMainPage() : nullptr;
}

const ZVText* EditedText(const Page* page)
{
    return page != nullptr ? page->AllObjects().GetTitleBeingEdited() : nullptr;
}

}  // namespace

EnableStatus EnableIfSelection(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    return selection != nullptr && selection->Count() >= 1 ? kEnabled : kDisabled;
}

EnableStatus EnableIfTextObjectSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    if (selection == nullptr)
        return kDisabled;
    // A click inside the text being edited disables this test whatever is selected.
    // EnableIfTextSelected then falls back to EnableIfTextBeingEdited.
    if (const ZVObject* clicked = visitor->GetClickedObject())
        if (const Page* page = clicked->GetPage(); page != nullptr && page->GetEditedText() == clicked)
            return kDisabled;
    return selection->RefreshCachedTextItems().empty() ? kDisabled : kEnabled;
}

EnableStatus EnableIfTextBeingEdited(EnableVisitor* visitor)
{
    const Document* document = visitor->GetDocument();
    if (document == nullptr || document->AllObjects() == nullptr)
        return kDisabled;
    return document->AllObjects()->GetTitleBeingEdited() != nullptr ? kEnabled : kDisabled;
}

EnableStatus EnableIfTextSelected(EnableVisitor* visitor)
{
    const EnableStatus selected = visitor->TestCallback(EnableIfTextObjectSelected);
    if (IsEnabled(selected))
        return selected;
    return visitor->TestCallback(EnableIfTextBeingEdited);
}

EnableStatus EnableIfTextIncludesCaption(EnableVisitor* visitor)
{
    const EnableStatus inner = visitor->TestCallback(EnableIfTextSelected);
    if (!IsEnabled(inner))
        return inner;
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    if (selection != nullptr && !selection->RefreshCachedTitles().empty())
        return inner;
    const ZVText* edited = EditedText(VisitedPage(visitor));
    // A text with a label atom is an atom label and not a caption. This matters when no title is
    // selected and the edited text has to decide.
    if (edited == nullptr || edited->GetLabelAtom() != nullptr)
        return kDisabled;
    return inner;
}

EnableStatus EnableIfTextIncludesAtomLabel(EnableVisitor* visitor)
{
    const EnableStatus inner = visitor->TestCallback(EnableIfTextSelected);
    if (!IsEnabled(inner))
        return inner;
    const Page* page = VisitedPage(visitor);
    if (page == nullptr)
        return kDisabled;
    // Looks at the page's lassoed objects, not at the visitor's active selection, before falling
    // back to the edited text.
    if (!page->LassoedOnly().RefreshCachedAtomLabels().empty())
        return kEnabled;
    const ZVText* edited = EditedText(page);
    return edited != nullptr && edited->GetLabelAtom() != nullptr ? kEnabled : kDisabled;
}

EnableStatus EnableIfTextOrAtomLabelSelected(EnableVisitor* visitor)
{
    const EnableStatus inner = visitor->TestCallback(EnableIfTextSelected);
    if (!IsEnabled(inner))
        return inner;
    // The caption test goes first and its status is returned if enabled; otherwise the atom label
    // test has the final word.
    const EnableStatus caption = visitor->TestCallback(EnableIfTextIncludesCaption);
    if (IsEnabled(caption))
        return caption;
    return visitor->TestCallback(EnableIfTextIncludesAtomLabel);
}

EnableStatus EnableIfTextOrObjectsSelected(EnableVisitor* visitor)
{
    const EnableStatus objects = visitor->TestCallback(EnableIfSelection);
    if (IsEnabled(objects))
        return objects;
    return visitor->TestCallback(EnableIfTextSelected);
}

EnableStatus EnableIfSelectionButIncomplete(EnableVisitor* visitor)
{
    Document* document = visitor->GetDocument();
    const ZvSelection* lassoed = document != nullptr ? document->LassoedOnly() : nullptr;
    // Wants some objects but not the whole set: out of five, lassoing one to four enables the
    // command, while none or five disables it.
    return lassoed != nullptr && lassoed->Count() >= 1 && !lassoed->ContainsAllObjects() ? kEnabled : kDisabled;
}

EnableStatus EnableIfMultipleGroupsSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    // Two groups are needed here, while EnableIfGroupSelected is satisfied by any grouped object.
    return selection != nullptr && selection->GetNumGroups() >= 2 ? kEnabled : kDisabled;
}

EnableStatus EnableIfGroupSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    return selection != nullptr && selection->IsAnyObjectGrouped() ? kEnabled : kDisabled;
}
