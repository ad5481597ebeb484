/*
 * Runs a dialog either as an application-modal window or as a sheet attached to a document's
 * window, and keeps track of which sheets belong to which document. DoModal builds the window,
 * fills the items, passes the interaction gate and shows the dialog; with no document it then
 * blocks in a modal loop, otherwise it returns at once. From there EventProc drives the closing:
 * each control hit goes through CheckItemForExit, which validates input and decides whether the
 * dialog ends. The process functions at the end are a small in-program model of front and current
 * process, steered by the suspended flag, the drop point and an override for tests.
 */
#include "CwModal.h"

#include "AppGlobals.h"
#include "Cursors.h"
#include "CwAlert.h"
#include "CwPortMacCarbon.h"
#include "ErrorReporting.h"
#include "IdleTimer.h"
#include "WindowUtilities.h"
#include "ZvModelService.h"

#include "compatDialogs.h"
#include "compatEvents.h"

#include <array>
#include <map>

namespace {

constexpr compat::OSErr kNotificationUnavailableDuringDrop = -610;

// A function-local static is built on first use, so the map is ready whatever the initialisation
// order of other globals. The next two accessors work the same way.
std::map<const Document*, std::set<CwModal*>>& SheetSets()
{
    static std::map<const Document*, std::set<CwModal*>> sets;
    return sets;
}

std::optional<compat::OSErr>& FrontProcessResultForTesting()
{
    static std::optional<compat::OSErr> result;
    return result;
}

std::optional<compat::Point>& DropPoint()
{
    static std::optional<compat::Point> point;
    return point;
}

}  // namespace

// Looking up a document with no sheets inserts an empty set for it. The reference holds only until
// the document's last dialog is destroyed, because the destructor erases a set that has become
// empty.
std::set<CwModal*>& GetOpenSheets(const Document* document) { return SheetSets()[document]; }

CwWindowRef GetDocumentWindow(const Document* document)
{
    if (!document)
        return nullptr;
    CwPortBase* port = ZvServices::Model()->DocumentPort(*document);
    return port ? port->GetWindow() : nullptr;
}

// ---- the dialog -------------------------------------------------------------------------------

CwModal::CwModal(short resourceId)
    : CwWindow(resourceId)
{
}

// Unregisters before Destroy, so the sheet set does not keep a pointer to a dying dialog. It uses
// find instead of GetOpenSheets, which would create an entry just to remove it.
CwModal::~CwModal()
{
    if (m_sheetDocument) {
        auto& sets = SheetSets();
        if (const auto found = sets.find(m_sheetDocument); found != sets.end()) {
            found->second.erase(this);
            if (found->second.empty())
                sets.erase(found);
        }
    }
    Destroy();
}

void CwModal::ParamText(const std::string& t0, const std::string& t1, const std::string& t2, const std::string& t3)
{
    m_paramTexts.insert(m_paramTexts.end(), {t0, t1, t2, t3});
}

// Needs the port, so DoModal calls it only after CreateAllWindows; without one it does nothing.
void CwModal::MoveToCenter()
{
    if (!GetPort())
        return;
    CwPortBase::ShortRect r = GetPort()->CurToGlobalRect(GetPort()->GetRect());
    CenterRect(r);
    MoveTo(LongPoint(r.left, r.top, 0));
}

// Returns -1 when there is no native dialog, 1 when it leaves before showing, 0 once a sheet is
// up, and the last control item after a modal loop. A sheet's answer therefore never comes from
// this return value. With a document the dialog deletes itself on closing, so it must have been
// created with new.
short CwModal::DoModal(Document* document, int)
{
    m_deleteOnClose = document != nullptr;
    m_sheetDocument = document;
    if (document)
        GetOpenSheets(document).insert(this);
    const StIdleTimerPause idle;
    CreateAllWindows(0, 0);
    const compat::DialogRef dialog = GetNativeDialog();
    if (!dialog) {
        // No dialog resource: nothing to show, and no exit item will delete the dialog.
        if (document)
            GetOpenSheets(document).erase(this);
        m_deleteOnClose = false;
        return -1;
    }
    MoveToCenter();
    if (!GetTitle().empty())
        Wind_SetTitle(GetWindow(), GetTitle());
    if (!m_paramTexts.empty()) {
        // Only the first four stored texts are used, each cut to a limit of 255; slots without a
        // text stay empty.
        std::array<std::string, 4> texts;
        for (std::size_t i = 0; i < texts.size() && i < m_paramTexts.size(); ++i)
            texts[i] = CutUtf8Text(m_paramTexts[i], 255);
        compat::ParamText(texts);
    }
    PrepareItemDrawProcs();
    std::vector<int> items;
    GetItemIdentifiers(items);
    for (const int item : items)
        ItemType(item);
    // If item 1 is a button it is the default, and it also serves as cancel unless item 2 is a
    // visible button. A dialog with a single button thus gets 1 for both; if neither is a button,
    // both are 0.
    const bool firstIsButton = ItemType(1) == ItemTypeButton;
    dialog->SetDefaultItem(firstIsButton ? 1 : 0);
    if (ItemType(2) == ItemTypeButton && IsVisible(2))
        dialog->SetCancelItem(2);
    else
        dialog->SetCancelItem(firstIsButton ? 1 : 0);

    ZvPortStack current(GetPort());
    // Read before the items are filled, so that SetAssigns and OnInitDialog cannot change which
    // item gets the focus below.
    const int focus = GetFocus();
    for (const int item : items) {
        const ItemTypeEnum kind = ItemType(item);
        if (HasListStrings(item) && (kind == ItemTypeList || kind == ItemTypePopup))
            while (ListGetCount(item) != 0)
                ListRemove(item, 0);
    }
    SetAssigns();
    SetEditTextFilters();
    OnInitDialog();
    CollectIndeterminateCheckMarks();
    if (gInHighLevelEvent != 0 && !Drag_GetDropPoint(nullptr))
        return 1;
    if (focus > 0)
        MoveFocus(focus);
    else
        MoveFocus(true);

    ProcessSerialNumber front;
    bool wasFront = false;
    if (InteractWithUser(front, wasFront) != compat::noErr)
        return 1;
    // Declared only after the gate has succeeded, so the early returns above restore nothing. For
    // a modal dialog it runs when the loop ends, for a sheet as soon as DoModal returns.
    struct RestoreFront {
        ProcessSerialNumber& front;
        bool& wasFront;
        ~RestoreFront() { RestoreFrontProcess(front, wasFront); }
    } restore{front, wasFront};

    BringToFront();
    Show(true);
    GetPort()->InvalAll();
    const CwWindowRef window = GetWindow();
    compat::PostScriptedAnswer(dialog);
    if (!document) {
        compat::RunAppModalLoopForWindow(window);
        return static_cast<short>(GetLastControlItem());
    }
    return 0;
}

// The base class goes first, since the item tested here is read after it has handled the event.
// The result is kept in a local because the object may be gone by the return; nothing after the
// delete may touch a member.
compat::OSStatus CwModal::EventProc(compat::EventHandlerCallRef callRef, compat::Event& event)
{
    const compat::OSStatus result = CwWindow::EventProc(callRef, event);
    if (event.eventClass == compat::kEventClassControl && event.kind == compat::kEventControlHit &&
        GetLastControlItem() > 0 && CheckItemForExit(GetLastControlItem())) {
        if (!m_sheetDocument)
            compat::QuitAppModalLoopForWindow(GetWindow());
        Show(false);
        ClearTabDialogRefs();
        if (m_deleteOnClose)
            delete this;
    }
    return result;
}

// Item 1 and items accepted by ExitOnItemHit must pass both checks, and a failure keeps the dialog
// open. Item 2 skips the checks unless ExitOnItemHit also accepts it. For example, an accepted
// item 5 is validated and closes the dialog, but only item 1 commits the model.
bool CwModal::CheckItemForExit(int item)
{
    const bool exits = ExitOnItemHit(item);
    if (item == 1 || exits) {
        GetAssigns();
        if (!IsInputCorrect(true))
            return false;
        if (CheckLimits() != 0) {
            PlayMacAlertSound(0);
            return false;
        }
        if (item == 1 && GetDialogModel())
            GetDialogModel()->Commit();
    }
    if (item == 1 || item == 2 || exits) {
        EndMessageLoop(GetWindow());
        return true;
    }
    return false;
}

void CwModal::Show(bool on)
{
    const CwWindowRef window = GetWindow();
    if (on) {
        if (m_sheetDocument) {
            compat::ShowSheetWindow(window, GetDocumentWindow(m_sheetDocument));
        } else {
            // A modal window is drawn before it becomes visible; a sheet is handed straight to its
            // document's window.
            OnIdle();
            DrawAll();
            Wind_Show(window);
        }
        StartTimer();
    } else {
        if (m_sheetDocument)
            compat::HideSheetWindow(window);
        else
            Wind_Hide(window);
        StopTimer();
    }
    SetVisibleFlag(on);
}

// Registers this dialog's bindings, list strings and limits with the owner as well; its own tables
// are left unchanged.
void CwModal::MoveAssignsToOwner()
{
    if (!m_owner)
        return;
    for (const auto& [item, variable] : m_texts)
        m_owner->AssignText(item, variable);
    for (const auto& [item, variable] : m_integers)
        m_owner->AssignInt(item, variable);
    for (const auto& [item, variable] : m_decimals)
        m_owner->AssignDouble(item, variable);
    for (const auto& [item, variable] : m_checkMarks)
        m_owner->AssignCheck(item, variable);
    for (const auto& [range, variable] : m_radioGroups)
        m_owner->Assign(range.first, range.second, variable);
    for (const auto& [item, variable] : m_enableFlags)
        m_owner->AssignEnable(item, variable);
    for (const auto& [item, strings] : m_listStrings)
        for (const auto& text : strings)
            m_owner->AddStringWide(item, text.get());
    for (const auto& [item, limits] : m_limits)
        m_owner->SetLimits(item, limits.minimum, limits.maximum);
}

// ---- processes --------------------------------------------------------------------------------

compat::OSErr GetFrontProcess(ProcessSerialNumber& front)
{
    front = !gSuspended && compat::ActiveWindow() ? kCurrentProcess : kNoProcess;
    return compat::noErr;
}

compat::OSErr GetCurrentProcess(ProcessSerialNumber& current)
{
    current = kCurrentProcess;
    return compat::noErr;
}

compat::OSErr SetFrontProcess(const ProcessSerialNumber& process)
{
    // A result set for tests replaces the whole call, so no window is selected either.
    if (FrontProcessResultForTesting())
        return *FrontProcessResultForTesting();
    // For another process nothing happens and the call still reports success.
    if (process == kCurrentProcess)
        if (const CwWindowRef window = compat::FrontWindow())
            compat::SelectWindow(window);
    return compat::noErr;
}

void SetFrontProcessResultForTesting(std::optional<compat::OSErr> result) { FrontProcessResultForTesting() = result; }

bool Drag_GetDropPoint(compat::Point* where)
{
    if (DropPoint() && where)
        *where = *DropPoint();
    return DropPoint().has_value();
}

void Drag_SetDropPoint(std::optional<compat::Point> where) { DropPoint() = where; }

// ---- the interaction gate ---------------------------------------------------------------------

compat::OSErr InteractWithUser(ProcessSerialNumber& front, bool& wasFront)
{
    // There is no scripting interaction level to ask here: a scripting event may always interact.
    wasFront = true;
    compat::OSErr result = compat::noErr;
    // When not suspended, front is left unwritten and wasFront stays true, which makes
    // RestoreFrontProcess return without using front.
    if (gSuspended) {
        result = ForceFrontProcess(front, wasFront);
        // The system's notification is not available here; the error stands.
        if (result != compat::noErr && Drag_GetDropPoint(nullptr))
            result = kNotificationUnavailableDuringDrop;
    }
    Cursor_InitCursor();
    return result;
}

compat::OSErr ForceFrontProcess(ProcessSerialNumber& front, bool& wasFront)
{
    ProcessSerialNumber current;
    compat::OSErr result = GetFrontProcess(front);
    if (result == compat::noErr)
        result = GetCurrentProcess(current);
    if (result != compat::noErr)
        return result;
    wasFront = front == current;
    // During a drop the front process is left alone, even when wasFront is false.
    if (Drag_GetDropPoint(nullptr) || wasFront)
        return compat::noErr;
    return SetFrontProcess(current);
}

compat::OSErr RestoreFrontProcess(const ProcessSerialNumber& front, bool wasFront)
{
    return wasFront ? compat::noErr : SetFrontProcess(front);
}
