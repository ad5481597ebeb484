#include "MenuTitles.h"

#include "AppMenus.h"
#include "FolderMenus.h"
#include "MainMenu.h"

#include "AnalysisError.h"
#include "CommandStash.h"
#include "CwDocument.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "GuiContext.h"
#include "GuiMenus.h"
#include "GuiStatusBroadcaster.h"
#include "GuiUpdate.h"
#include "Page.h"
#include "PlatformHooks.h"
#include "ResourceStrings.h"
#include "TextStyleCommands.h"
#include "ZVAtom.h"
#include "ZVText.h"
#include "ZvContextMenuService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTemplateService.h"
#include "ZvViewService.h"

#include <optional>
#include <string>

using ToolbarContext::Context;
using ToolbarContext::StatusBroadcaster;

namespace {

constexpr CommandNumber kFlipHorizontalCommand = 239;
constexpr CommandNumber kFlipVerticalCommand = 240;

// A missing source (no GUI description) takes nothing.
void Publish(const char* tag, const std::optional<std::string>& text)
{
    if (const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(tag); source != 0)
        StatusBroadcaster::SSetSourcedString(source, text);
}

std::optional<std::string> Localized(const char* name) { return Context::SGetLocalizedText(name); }

Document* FrontDocument() { return ZvServices::View()->FrontDocument(); }

// The undo and redo titles for the labels found now; a label stays as it was when its stack has
// emptied meanwhile.
void SetUndoAndRedoTitles(Document* document, std::int32_t& undoLabel, std::int32_t& redoLabel)
{
    if (document && document == FrontDocument()) {
        if (document->UndoEnabled())
            undoLabel = document->UndoLabel();
        if (document->RedoEnabled()) {
            redoLabel = document->RedoLabel();
            if (redoLabel != kNothingUndoLabel)
                CommandHandler::SSetLastCommand(0);
        }
    }
    SetUndoItemText(document, kUndoItemString, kUndoCommand, undoLabel);
    SetUndoItemText(document, kRedoItemString, kRedoCommand, redoLabel);
    // Something to redo: Repeat would repeat an undone command.
    if (redoLabel != kNothingUndoLabel)
        CommandHandler::SSetLastCommand(0);
}

void SetContextTitles()
{
    Page* page = ZvServices::ContextMenus()->GetContextMenuPage();
    if (!page)
        return;
    int warnings = 0;
    for (const AnalysisError& error : page->GetAnalysisErrors())
        if (error.object && page->LassoedOnly().Contains(error.object) && error.object->ShouldHighlightError(error))
            ++warnings;
    Publish(gExplainWarningsTitle,
            Localized(warnings == 1 ? "MenuItem_Explain_This_Warning" : "MenuItem_Explain_Warnings"));

    const ZVAtom* atom = page->GetLastLabelledAtom();
    if (atom && atom->IsLabeled() && atom->GetLabel())
        Publish(
            gRepeatLastLabelTitle,
            Context::SGetLocalizedFormattedText(Localized("MenuItem_Repeat_Last_Label"), atom->GetLabel()->GetText()));
    else
        Publish(gRepeatLastLabelTitle, Localized("MenuItem_Repeat_Last_Label_Default"));
}

void SetFileTitles(Document* document)
{
    std::optional<std::string> save = Localized("MenuItem_File_Save");
    // An empty, changed plain document is saved as stationery (documents are never edited out of
    // place here).
    if (document && document->IsModified() && (document->GetParentType() == 0 || document->GetParentType() == 1) &&
        document->EmptyDocument())
        save = Localized("MenuItem_Save_Stationery");
    Publish(gCloseTitle, Localized("MenuItem_File_Close"));
    Publish(gSaveTitle, save);
    Publish(gSaveAsTitle, Localized("MenuItem_File_Save_As"));
    Publish(gQuitTitle, Localized("MenuItem_File_Quit"));
}

}  // namespace

void SetUndoItemText(Document* document, std::int16_t stringID, CommandNumber command, std::int32_t label)
{
    std::string title = Rsrc_GetString(stringID);
    if (document && document == FrontDocument()) {
        // A label without a text of its own adds nothing, not a lone blank.
        const std::string labelText =
            label >= INT16_MIN && label <= INT16_MAX ? Rsrc_GetString(static_cast<std::int16_t>(label)) : std::string();
        if (!labelText.empty())
            title += " " + labelText;
    }
    Publish(command == kUndoCommand ? gUndoTitle : gRedoTitle, title);
}

void SetHorizonalFlipTitles(Document* document)
{
    EnableVisitor visitor(document, nullptr, nullptr);
    const bool chemical = EnableVisitor::SGetCommandStatus(&visitor, kFlipHorizontalCommand) == kEnabled &&
        EnableVisitor::SGetCommandStatus(&visitor, kFlipVerticalCommand) == kDisabled;
    Publish(gFlipHorizontalTitle,
            Localized(chemical ? "MenuItem_Object_FlipHorizontal_Chemical" : "MenuItem_Object_FlipHorizontal_Normal"));
    Publish(gRotateHorizontalTitle,
            Localized(chemical ? "MenuItem_Object_Rotate180Horizontal_Chemical"
                               : "MenuItem_Object_Rotate180Horizontal_Normal"));
}

void App_SetMenus(Document* document, bool enable)
{
    if (IsHandlingPopup() || !HasContext() || sMenusChecked)
        return;
    sMenusChecked = true;
    std::int32_t undoLabel = kNothingUndoLabel;
    std::int32_t redoLabel = kNothingUndoLabel;
    SetUndoAndRedoTitles(document, undoLabel, redoLabel);
    SetWindowMenu(document);
    SetHorizonalFlipTitles(document);
    // The custom font size: the size and faces in use.
    UpdateStrings(document);
    SetCustomFontSizeText(document);
    SetContextTitles();
    ZvServices::Templates()->SUpdateTemplatesMenuIfNeeded();
    // The steps above may have closed an undo record or changed the stacks.
    SetUndoAndRedoTitles(document, undoLabel, redoLabel);
    SetFileTitles(document);
    ReDrawMenu();
    // Our menus are not tied to their sources: they take the new titles and lists now.
    RefreshMainMenus();
    if (enable) {
        EnableVisitor visitor(document, nullptr, nullptr);
        ToolbarContext::MenuBar::SAccept(visitor, 0x7FFFFFFF);
        UpdateAutomatedItems();
    }
}
