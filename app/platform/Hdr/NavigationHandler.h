// The base of the program's open dialogs: it asks leave to interact with the user (and gives the
// front back when it dies), shows the toolkit's file chooser, and turns what happens there into
// virtual operations that the dialogs of the program override. A handler shows one dialog.
#pragma once

#include "CwModal.h"

#include "compatFileDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

class CwFile;

using FinderFileType = std::uint32_t;

// What a handler is asked to show: the title and the names of the format pop-up.
struct NavDialogCreationOptions {
    std::string clientName;
    std::vector<std::string> popupExtension;
    // The folder the dialog starts in when no start file is given; empty: the toolkit's choice.
    std::string startFolder = {};
};

// The chosen items of a confirmed dialog, in order.
struct NavReplyRecord {
    bool validRecord = false;
    std::vector<std::string> selection;
};

// The selectors of the dialog's events, and the user actions of selector 12.
enum NavEventSelector : int {
    kNavCBEvent = 0,
    kNavCBCustomize = 1,
    kNavCBStart = 2,
    kNavCBTerminate = 3,
    kNavCBAdjustRect = 4,
    kNavCBNewLocation = 5,
    kNavCBShowDesktop = 6,
    kNavCBSelectEntry = 7,
    kNavCBPopupMenuSelect = 8,
    kNavCBAccept = 9,
    kNavCBCancel = 10,
    kNavCBAdjustPreview = 11,
    kNavCBUserAction = 12,
};
enum NavUserAction : int {
    kNavUserActionCancel = 1,
    kNavUserActionOpen = 2,
    kNavUserActionSaveAs = 3,
    kNavUserActionChoose = 4,
    kNavUserActionNewFolder = 5,
};

// One event of the dialog: its pop-up item (selector 8), its preview flag (11), its user action
// and reply (12).
struct NavCBRec {
    int popupIndex = -1;
    bool previewShown = false;
    int userAction = 0;
    NavReplyRecord reply;
};

class NavigationHandler {
public:
    NavigationHandler();
    virtual ~NavigationHandler();
    NavigationHandler(const NavigationHandler&) = delete;
    NavigationHandler& operator=(const NavigationHandler&) = delete;

    // Shows the dialog (starting in the start file's folder when given) and runs it; what the
    // user does reaches the operations below meanwhile. The dialog's status (0 also when
    // cancelled).
    compat::OSErr ShowGetDialog(const NavDialogCreationOptions& options, FinderFileType requested, const CwFile* start);
    // One event of the dialog, dispatched to its operation.
    void HandleNavEvent(int selector, NavCBRec& record);

    virtual void HandleEvent(NavCBRec& record) = 0;
    virtual void Customize() { }
    virtual void Start() { }
    virtual void Terminate() { }
    virtual void AdjustRect() { }
    virtual void NewLocation() { }
    virtual void ShowDesktop() { }
    virtual void SelectEntry() { }
    virtual void PopupMenuSelect(int /*index*/) { }
    virtual void DoAccept() { }
    virtual void DoCancel() { }
    virtual void AdjustPreview(bool /*shown*/) { }
    virtual void DoUserSaveAs(const NavReplyRecord&) { }
    virtual void DoUserOpen(const NavReplyRecord&) { }
    virtual void DoUserChoose(const NavReplyRecord&) { }
    virtual void DoUserCancel() { }
    virtual void DoUserNewFolder() { }
    // Whether the item is listed; every item by default.
    virtual bool Filter(const std::string& /*path*/, bool /*folder*/) { return true; }
    virtual bool Preview() { return false; }

    const std::vector<FinderFileType>& GetFileTypes() const { return m_fileTypes; }
    FinderFileType GetRequestedType() const { return m_requestedType; }
    FinderFileType GetDefaultType() const { return m_defaultType; }

protected:
    // The pop-up item the dialog starts with (Start may choose it).
    void SelectPopupItem(int index) { m_initialIndex = index; }
    std::vector<FinderFileType> m_fileTypes;

private:
    ProcessSerialNumber m_front;
    bool m_wasFront = false;
    compat::OSErr m_interaction = 0;
    FinderFileType m_defaultType;
    FinderFileType m_requestedType;
    int m_initialIndex = 0;
};
