// The caption menu's "editSelectedText": the selection's text for editing, or the R-group logic
// dialog for an R-logic text (which is never edited in place).

#include "ContextCommands.h"

#include "CwAlert.h"
#include "CwPortBase.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "RLogicDialog.h"
#include "ZVText.h"
#include "ZvSelection.h"

namespace contextmenu {

namespace {

constexpr CommandNumber kEditSelectedText = 480;
constexpr CommandStatus kNothingToEdit = -128;

// An R-logic text counts: the command opens its dialog instead of the editor.
bool CanBeEdited(const ZVText& text) { return text.IsEditable() || text.IsRLogic(); }

// The order sets the priority: titles, then atom labels, then the first selectable object if it is
// a text, then text items. With several candidates the first of its set is taken, and null means
// there is nothing to edit.
ZVText* TextToEdit(const ZvSelection& selection)
{
    if (const auto& titles = selection.RefreshCachedTitles(); !titles.empty())
        return *titles.begin();
    if (const auto& labels = selection.RefreshCachedAtomLabels(); !labels.empty())
        return *labels.begin();
    if (const auto& selectable = selection.RefreshCachedAllSelectableObjects(); !selectable.empty())
        if (auto* text = dynamic_cast<ZVText*>(*selectable.begin()))
            return text;
    if (const auto& items = selection.RefreshCachedTextItems(); !items.empty())
        return *items.begin();
    return nullptr;
}

}  // namespace

EnableStatus EnableIfEditableTextOrLabelsSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection == nullptr)
        return kDisabled;
    const auto& selectable = selection->RefreshCachedAllSelectableObjects();
    // Exactly one selectable object is required, although TextToEdit would accept more and take
    // the first.
    if (selectable.size() != 1)
        return kDisabled;
    ZVObject* object = *selectable.begin();
    if (const auto* text = dynamic_cast<const ZVText*>(object))
        return CanBeEdited(*text) ? kEnabled : kDisabled;
    // An object that isn't a text can still qualify through a selected part of it, provided the
    // selection then has exactly one text item.
    if (!object->GetSelectedSet().HasNumbers())
        return kDisabled;
    const auto& items = selection->RefreshCachedTextItems();
    if (items.size() != 1)
        return kDisabled;
    return CanBeEdited(**items.begin()) ? kEnabled : kDisabled;
}

CommandStatus ContextCaptionMenu(const ZvSelection& selection, CommandNumber command)
{
    if (command != kEditSelectedText)
        return 0;
    // The text is found before NothingLassoed below, which may empty the very selection that was
    // passed in. Looking it up afterwards could find nothing.
    ZVText* text = TextToEdit(selection);
    if (text == nullptr) {
        PlayMacAlertSound(0);
        return kNothingToEdit;
    }
    // Tested before the selection is touched, so the dialog command still receives it as the user
    // left it.
    if (text->IsRLogic()) {
        ContextRLogicMenu(selection, command);
        return 0;
    }
    if (Page* page = selection.GetPage()) {
        // The old selection is cleared first and the text selected last; in the other order the
        // clearing would undo the new selection. The whole drawing pane is invalidated in between,
        // so the old selection marks are redrawn as well.
        page->NothingLassoed();
        Document* document = page->GetDocument();
        if (CwPortBase* port = page->GetPort(); port != nullptr && document != nullptr)
            port->InvalRect(document->GetDrawingPaneRect());
    }
    text->Select();
    return 0;
}

}  // namespace contextmenu
