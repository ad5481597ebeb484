// The text tool's click: which text it edits (a caption, a tag, an atom's label, made when
// missing, or a new caption), and a double click that selects what a property caption describes.

#include "TextToolTracker.h"

#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "ZVAtom.h"
#include "ZVChemicalProperty.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include <vector>

// Set by SelectText when a click hits neither a caption nor a tag, before it looks for an atom or
// makes a new caption.
bool gTypingCharacters = false;

namespace {

// A gesture that starts on an old text begins a fresh group of new objects.
void ForgetNewObjectsUnless(Document* document, const ZVObject* a, const ZVObject* b = nullptr)
{
    if (document == nullptr)
        return;
    auto& fresh = document->NewObjects();
    const auto holds = [&fresh](const ZVObject* o) {
        return o != nullptr && fresh.count(const_cast<ZVObject*>(o)) != 0;
    };
    // The group survives if either object belongs to it, so clicking the label of a newly made
    // atom does not start a new group.
    if (!holds(a) && !holds(b))
        fresh.clear();
}

// Ends editing on the document's pages, not just the clicked one; a page without a document ends
// its own.
void EndDocumentEditing(Page& page)
{
    Document* document = page.GetDocument();
    if (document == nullptr) {
        if (page.GetEditedText() != nullptr)
            page.EndEditing();
        return;
    }
    for (Page* each : document->GetPages())
        if (each->GetEditedText() != nullptr)
            each->EndEditing();
}

}  // namespace

// Compares by identity, skips deleted properties and gives null when no property shows this text.
ZVChemicalProperty* PropertyDisplayedBy(const Page& page, const ZVText& text)
{
    for (ZVChemicalProperty* property : const_cast<Page&>(page).ChemicalProperties())
        if (property != nullptr && !property->IsDeleted() && property->GetDisplay() == &text)
            return property;
    return nullptr;
}

// Ends the running edit, then selects the given text. With a null text it looks under the point
// for a caption, then a tag, then an atom, and makes a new caption last, so the order decides
// which of several overlapping objects wins.
void SelectText(Page* page, ZVText* text, const qk::PointTemplate3D<double>& point)
{
    if (page == nullptr)
        return;
    EndDocumentEditing(*page);
    Document* document = page->GetDocument();
    if (text == nullptr) {
        if (ZVText* caption = page->FindTitle(point)) {
            text = caption;
            ForgetNewObjectsUnless(document, caption, caption->GetLabelAtom());
        } else if (ZVObjectTag* tag = page->FindObjectTag(point)) {
            text = tag;
            ForgetNewObjectsUnless(document, tag->GetOwner());
        } else {
            gTypingCharacters = true;
            if (ZVAtom* atom = page->FindZVAtom(point, nullptr)) {
                // Asked before the label is made, which files the atom as new.
                ForgetNewObjectsUnless(document, atom);
                text = atom->GetLabel();
                if (text == nullptr)
                    text = atom->MakeLabel(nullptr);
            } else if ((text = page->MakeZVTitle(nullptr, -1)) != nullptr) {
                ZvServices::TextObjects()->SetTitleDefaults(*text, point);
            }
            if (text == nullptr)
                return;
        }
        // A text found or made here is drawn before it is selected; a text passed in skips this
        // step.
        text->Invalidate();
        if (CwPortBase* port = page->GetPort())
            text->Draw(port, nullptr);
    }
    text->Select();
}

// Clicks above 0 select at once and return an empty handle. Otherwise the text or sequence tool
// must be current, and a handle comes back only if the press opened an edit and the button is
// still down. handled tells the caller whether the click was used up, even when the handle is
// empty.
TrackerHandle TrackText(Page* page, ZVText* text, const TrackPoint& point, int clicks, bool shift, bool option,
                        bool command, bool stillDown, bool& handled)
{
    handled = false;
    if (page == nullptr)
        return {};
    if (clicks > 0) {
        handled = true;
        if (text == nullptr) {
            SelectText(page, nullptr, point);
        } else if (ZVChemicalProperty* property = PropertyDisplayedBy(*page, *text)) {
            text->SetLassoed(true);
            if (property->IsActive()) {
                // Collected first, so that lassoing does not run while the page's objects are
                // being walked.
                std::vector<ZVObject*> basis;
                for (ZVObject* object : page->GetObjects())
                    if (object != nullptr && property->HasBasisObject(object))
                        basis.push_back(object);
                for (ZVObject* object : basis)
                    object->SetLassoed(true);
            }
        } else if (text->GetGroup(false) != nullptr) {
            // The group's own double click handles it.
            handled = false;
        } else {
            SelectText(page, text, point);
        }
        return {};
    }
    const int tool = ZvServices::Tools()->GetCurrentTool();
    if (tool != toolid::kText && tool != toolid::kSequence)
        return {};
    handled = true;
    const ZVText* before = page->GetEditedText();
    SelectText(page, text, point);
    // If the edited text is the same as before, this press started no new edit and there is
    // nothing to go on tracking.
    if (page->GetEditedText() == before || !stillDown)
        return {};
    // The press that started the editing goes on to place the caret or drag a selection.
    Document* document = page->GetDocument();
    const DocScale* scale = page->GetScale();
    if (document == nullptr || scale == nullptr)
        return {};
    // The tracker point is in document units, while TrackWindow takes window coordinates.
    const WindowPoint where(scale->InternToCurXCoord(point.x), scale->InternToCurYCoord(point.y), 0);
    return TrackWindow(*document, where, 0, shift, option, command, stillDown);
}
