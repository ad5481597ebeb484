#pragma once
// The dialog the user must answer before going on: application-modal (DoModal runs the modal
// loop and returns the item that closed it) or a sheet on a document window (DoModal returns 0
// at once and the dialog deletes itself when an exit item closes it; it must then be made with
// new). Item 1 is OK: it reads the items back, checks them and commits the dialog model; item 2
// is Cancel. Also the gate through which every dialog and alert asks whether it may interact with
// the user. Headless, an answer scripted with Headless::PushAnswer is taken as the item hit.
// Main thread only.

#include "CwWindow.h"

#include "compatCarbonTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Document;

class CwModal : public CwWindow {
public:
    explicit CwModal(short resourceId);
    ~CwModal() override;

    virtual void Initialize() { }
    // Whether an item other than 1 and 2 closes the dialog.
    virtual bool ExitOnItemHit(int) { return false; }
    // Null document: application-modal, the result is the item that closed it; a document: a
    // sheet on its window, the result is 0. 1 without showing anything when no interaction is
    // possible.
    virtual short DoModal(Document* document, int = 0);
    virtual void SetupView() { }
    virtual int GetItem(int item) { return item + m_itemOffset; }
    virtual void LoadEmbeddedDialog(int) { }
    virtual void ClearTabDialogRefs() { }

    void Show(bool on) override;
    void Show(int item, bool on) override { CwWindow::Show(item, on); }
    bool HasValue(int item) override { return CwWindow::HasValue(GetItem(item)); }
    bool CheckItemForExit(int item) override;
    void MoveAssignsToOwner() override;
    compat::OSStatus EventProc(compat::EventHandlerCallRef callRef, compat::Event& event) override;

    // Appends four texts; the first four replace "^0" to "^3" in the dialog's static texts (each
    // cut to 255 bytes, back to a whole UTF-8 character).
    void ParamText(const std::string& t0, const std::string& t1, const std::string& t2, const std::string& t3);
    const std::vector<std::string>& GetParamTexts() const { return m_paramTexts; }
    // Centres the window on the main screen less the docked palettes, a third of the free height
    // above it.
    void MoveToCenter();
    void EndMessageLoop(CwWindowRef) { }
    // The window whose bindings MoveAssignsToOwner extends.
    void SetOwnerWindow(CwWindow* owner) { m_owner = owner; }

protected:
    Document* m_sheetDocument = nullptr;
    bool m_deleteOnClose = false;
    std::vector<std::string> m_paramTexts;
    std::int32_t m_itemOffset = 0;
};

// The dialogs open as sheets on a document (empty for none).
std::set<CwModal*>& GetOpenSheets(const Document* document);
// The window of a document (through its port), or null.
CwWindowRef GetDocumentWindow(const Document* document);

// ---- processes ----

// A process: ours is kCurrentProcess; our program is in front when one of its windows has the
// focus and it is not suspended.
struct ProcessSerialNumber {
    std::uint32_t highLongOfPSN = 0;
    std::uint32_t lowLongOfPSN = 0;
    friend bool operator==(const ProcessSerialNumber&, const ProcessSerialNumber&) = default;
};
inline constexpr ProcessSerialNumber kNoProcess{0, 0};
inline constexpr ProcessSerialNumber kCurrentProcess{0, 2};

compat::OSErr GetFrontProcess(ProcessSerialNumber& front);
compat::OSErr GetCurrentProcess(ProcessSerialNumber& current);
// Bringing our process to the front presents our front window; another process cannot be
// brought forward from here (the window manager decides), which answers noErr.
compat::OSErr SetFrontProcess(const ProcessSerialNumber& process);
// Tests: what SetFrontProcess answers instead (none: the normal behaviour).
void SetFrontProcessResultForTesting(std::optional<compat::OSErr> result);

// While a drop of a drag is being received, where (the drag layer sets it around its receive
// handler); false when none is in progress.
bool Drag_GetDropPoint(compat::Point* where);
void Drag_SetDropPoint(std::optional<compat::Point> where);

// ---- the interaction gate ----

// Asks whether the program may interact with the user now, bringing it to the front when it is
// in the background: 0, or the error of bringing it forward (-610 during a drop). The caller hands
// `front` and `wasFront` to RestoreFrontProcess afterwards.
compat::OSErr InteractWithUser(ProcessSerialNumber& front, bool& wasFront);
compat::OSErr ForceFrontProcess(ProcessSerialNumber& front, bool& wasFront);
compat::OSErr RestoreFrontProcess(const ProcessSerialNumber& front, bool wasFront);
