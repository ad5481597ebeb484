/*
 * Runs an open dialog and reports its course to the handler's own methods as navigation events.
 * ShowGetDialog sends a start event, forwards pop-up changes while the dialog is up, then sends
 * the user's action and a terminate event. HandleNavEvent maps each selector to one method. The
 * constructor asks for user interaction, and the destructor restores the front process if that
 * succeeded.
 */
#include "NavigationHandler.h"

#include "CwFile.h"

#include "compatCarbonTypes.h"

#include <filesystem>

NavigationHandler::NavigationHandler()
    : m_defaultType(compat::FourCC("ZVTS"))
    , m_requestedType(compat::FourCC("ZVTS"))
{
    m_interaction = InteractWithUser(m_front, m_wasFront);
}

NavigationHandler::~NavigationHandler()
{
    // Only a successful request is undone; otherwise the front process is left as it is.
    if (m_interaction == 0)
        RestoreFrontProcess(m_front, m_wasFront);
}

// Returns 0 for cancel as well as open; the outcome arrives through DoUserOpen or DoUserCancel.
compat::OSErr NavigationHandler::ShowGetDialog(const NavDialogCreationOptions& options, FinderFileType requested,
                                               const CwFile* start)
{
    m_requestedType = requested;
    compat::OpenDialogRequest request;
    request.title = options.clientName;
    request.popupNames = options.popupExtension;
    request.startFolder = options.startFolder;
    // A start file that can be resolved overrides the folder from the options: "/a/b/c.txt" opens
    // the dialog in "/a/b".
    if (start) {
        FSRef ref;
        if (start->GetFileFSRef(&ref) == 0)
            request.startFolder = std::filesystem::path(ref.path).parent_path().string();
    }
    NavCBRec record;
    HandleNavEvent(kNavCBStart, record);
    // Read after the start event, so that a Start method can still choose the initial pop-up
    // entry.
    request.initialIndex = m_initialIndex;
    // Both callbacks capture this and are used while the dialog runs, so the handler has to
    // outlive the call.
    request.filter = [this](const std::string& path, bool folder) { return Filter(path, folder); };
    request.popupChanged = [this](int index) {
        NavCBRec popup;
        popup.popupIndex = index;
        HandleNavEvent(kNavCBPopupMenuSelect, popup);
    };
    const compat::OpenDialogReply reply = compat::RunOpenDialog(request);
    NavCBRec action;
    action.userAction = reply.accepted ? kNavUserActionOpen : kNavUserActionCancel;
    action.reply.validRecord = reply.accepted;
    action.reply.selection = reply.paths;
    HandleNavEvent(kNavCBUserAction, action);
    HandleNavEvent(kNavCBTerminate, record);
    return 0;
}

void NavigationHandler::HandleNavEvent(int selector, NavCBRec& record)
{
    switch (selector) {
    case kNavCBEvent:
        HandleEvent(record);
        break;
    case kNavCBCustomize:
        Customize();
        break;
    case kNavCBStart:
        Start();
        break;
    case kNavCBTerminate:
        Terminate();
        break;
    case kNavCBAdjustRect:
        AdjustRect();
        break;
    case kNavCBNewLocation:
        NewLocation();
        break;
    case kNavCBShowDesktop:
        ShowDesktop();
        break;
    case kNavCBSelectEntry:
        SelectEntry();
        break;
    // The specific method runs first, then the general event method gets the same record.
    // Selectors without a case are ignored.
    case kNavCBPopupMenuSelect:
        PopupMenuSelect(record.popupIndex);
        HandleEvent(record);
        break;
    case kNavCBAccept:
        DoAccept();
        break;
    case kNavCBCancel:
        DoCancel();
        break;
    case kNavCBAdjustPreview:
        AdjustPreview(record.previewShown);
        break;
    case kNavCBUserAction:
        switch (record.userAction) {
        case kNavUserActionCancel:
            DoUserCancel();
            break;
        case kNavUserActionOpen:
            DoUserOpen(record.reply);
            break;
        case kNavUserActionSaveAs:
            DoUserSaveAs(record.reply);
            break;
        case kNavUserActionChoose:
            DoUserChoose(record.reply);
            break;
        case kNavUserActionNewFolder:
            DoUserNewFolder();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}
