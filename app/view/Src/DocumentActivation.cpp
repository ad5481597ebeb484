/*
 * Raises document windows and switches their state as they become active or inactive.
 * SelectMyWindow either asks the window system to select a window or, if it is already in front,
 * runs ActvtMyWindow directly. Activation and DeActvtMyWindow mirror each other on the caption
 * editor's cursor timer and on the visibility of the document's controls.
 */
#include "DocumentActivation.h"

#include "AppGlobals.h"
#include "Cursors.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "DocumentRulers.h"
#include "Page.h"
#include "PlatformHooks.h"
#include "PortGuards.h"
#include "Ter.h"
#include "WindowUtilities.h"
#include "ZvContextMenuService.h"
#include "ZvSelectionService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "compatWindows.h"

namespace {

constexpr int kLassoTool = 6;
constexpr int kWindowActivatedReason = 13;

// Gives the editor of the first page that has one, or null when no page does, so callers test the
// result before touching a timer.
Ter* EditedCaption(const Document& document)
{
    for (Page* page : document.GetPages())
        if (Ter* editor = page->GetTextEditor())
            return editor;
    return nullptr;
}

void EndCaptionEditing(Document& document)
{
    if (!document.IsEditingTitle())
        return;
    for (Page* page : document.GetPages())
        page->EndEditing();
}

bool AnythingLassoed(const Document& document)
{
    for (Page* page : document.GetPages())
        if (page->IsAnythingLassoed())
            return true;
    return false;
}

}  // namespace

void SelectMyWindow(compat::Window* window)
{
    const Document* document = WindowToDocument(window);
    CwPortBase* port = document ? document->GetPort() : nullptr;
    const short kind = port ? port->GetKind() : 0;
    // Kind 0 also stands for a window without a document or port, so such windows leave here
    // before being shown.
    if (kind == 0 || kind == kInvisibleDocumentKind)
        return;
    window->Show();
    if (!gSuspended && FrontDocWindow() == window)
        ActvtMyWindow(window);
    else
        compat::SelectWindow(window);
}

void ActvtMyWindow(compat::Window* window)
{
    if (Document* document = WindowToDocument(window)) {
        for (Document* other : gDocumentList)
            if (other != document)
                other->OffscreenInvalidate();
        // Activating the document that is already in front skips this block, so a caption being
        // edited there stays open and its undo record is not ended.
        if (document != ZvServices::View()->FrontDocument()) {
            EndCaptionEditing(*document);
            ZvServices::Selection()->EndRecordUndo(*document);
        }
        if (window->IsVisible())
            document->SetMyControlsVisibility(true);  // windows are never collapsed here
        // The lasso is chosen again only if something is lassoed, another tool is current and no
        // context menu page is set.
        if (AnythingLassoed(*document) && ZvServices::Tools()->GetCurrentTool() != kLassoTool &&
            !ZvServices::ContextMenus()->GetContextMenuPage())
            ZvServices::Tools()->SelectNewTool(*document, kLassoTool, -1);
        if (Ter* editor = EditedCaption(*document)) {
            editor->StartCursorTimer();
            editor->SetModified(false, true);
        }
    }
    ZvServices::View()->NeedToValidateObjects();
    // The Window menu lists no documents of its own here, so nothing follows a menu rebuild.
    (void)ShouldApp_SetMenus(kWindowActivatedReason);
}

void DeActvtMyWindow(compat::Window* window)
{
    Document* document = WindowToDocument(window);
    CwPortBase* port = document ? document->GetPort() : nullptr;
    if (!port)
        return;
    ZvServices::View()->UpdateObjectHit(*document, nullptr, false, false);
    if (Ter* editor = EditedCaption(*document))
        editor->StopCursorTimer();
    port->ResetPenState();
    if (document->ShowRulers())
        TrackRulers(*document, -1, -1);
    {
        // Both guards live until the inner block closes, so the pen and clip changes made while
        // hiding the controls do not outlast it.
        PenStateRestore pen(port);
        ClipRegionRestore clip(port);
        port->ResetPenState();
        if (document->GetHScrollBar() && document->GetVScrollBar())
            document->SetMyControlsVisibility(false);
    }
    Cursor_InitCursor();
}
