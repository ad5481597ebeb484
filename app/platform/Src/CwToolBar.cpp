// Palettes: the registry, the two kinds, their windows, initialisation, showing, layout, bound
// values and the pop-up palettes of model palettes.
#include "CwToolBar.h"

#include "CwPortMacCarbon.h"
#include "EnableVisitor.h"
#include "PlatformHooks.h"
#include "PortGuards.h"
#include "PreferenceStore.h"
#include "WindowUtilities.h"
#include "ZvGuiModelService.h"
#include "ZvViewService.h"

#include "compatDialogs.h"
#include "compatResources.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Created by the first palette and deleted by the last one's destructor, so null means that no
// palette exists and lookups must check for it.
CwToolBar::Registry* CwToolBar::toolBarList = nullptr;
// Frame widths around the content of a floating palette, measured on a real window in
// MakeDialogWindow and shared by all palettes.
CwToolBar::ShortRect CwToolBar::frameMargins;

namespace {

// Re-entry guards of the initialisation, one for each kind.
bool sDialogRecursionGuard = false;
bool sModelRecursionGuard = false;

// The pixel height of a pop-up palette's banner strip.
constexpr short kBannerHeight = 10;

// The platform hooks of this system.
class CwToolBarCImplMac : public CwToolBarCImpl {
public:
    using CwToolBarCImpl::CwToolBarCImpl;
    void InitializeToolBar() override
    {
        m_palette->InitFloatingDialog();
        m_palette->InitDockedDialog();
    }
    void SetItemStatusText(int) override { }
    void CreateTips() override { }
    bool SaveDockedPosition(const std::string& section) override;
    void SaveSpecificToolbarsPosition(const std::string& section) override;
    ShortRect GetRectWithinDockedToolBarsDeflated() override
    {
        ShortRect r = Screen_GetRectWithinDockedToolBars(nullptr, nullptr, false, m_palette);
        return ShortRect(static_cast<short>(r.top + 20), static_cast<short>(r.left + 20),
                         static_cast<short>(r.bottom - 20), static_cast<short>(r.right - 20));
    }
    ShortRect GetRectIncludingDockedToolBarsInflated() override
    {
        ShortRect r = Screen_GetRectIncludingDockedToolBars();
        return ShortRect(static_cast<short>(r.top - 20), static_cast<short>(r.left - 20),
                         static_cast<short>(r.bottom + 20), static_cast<short>(r.right + 20));
    }
    bool IsRectSemiHiddenUp(int, int, int) override { return false; }
    bool IsRectSemiHiddenDown(int, int, int) override { return false; }
    bool IsRectSemiHiddenRight(int, int, int) override { return false; }
    bool IsRectSemiHiddenLeft(int, int, int) override { return false; }
    void ToggleHeight(bool) override { }
    ShortRect GetRectWithinDockedToolBars() override { return Screen_GetRectWithinDockedToolBars(); }
    ShortRect GetRectIncludingDockedToolBars() override { return Screen_GetRectIncludingDockedToolBars(); }
    ShortRect GetRectIncludingDockedToolBars(const ShortRect&, bool&) override
    {
        return Screen_GetRectIncludingDockedToolBars();
    }
    void ToggleHeightIfMinimized(bool, const std::string&) override { }
    bool IsPointInRect(const LongPoint& point) override
    {
        const CwWindow::LongRect r = m_palette->GetClientRect();
        // The left and top edges belong to the rectangle, the right and bottom edges do not, so a
        // point on a border shared by two rectangles falls into one of them.
        return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    }
    std::string GetPrefix() override { return IsPluginVersion() ? "Plugin" : "Application"; }
    void MoveToolbar(CwToolBar* palette, long x, long y, long extra) override
    {
        palette->MoveTo(CwWindow::LongPoint(x, y + extra, 0));
    }
    void CaptureChanged(const LongPoint&) override { }
    bool UseApplicationPrefix() override { return true; }
};

// Keeps the size and moves the corner to the origin: top 40, left 100, bottom 70, right 300
// becomes 0, 0, 30, 200.
CwToolBar::ShortRect SizeRect(const compat::Rect& r)
{
    return CwToolBar::ShortRect(0, 0, r.bottom - r.top, r.right - r.left);
}

}  // namespace

bool CwToolBarCImplMac::SaveDockedPosition(const std::string& section)
{
    // Dialog palettes store nothing here and answer true; a model palette answers false after both
    // coordinates are written.
    if (m_palette->IsDialogBased())
        return true;
    const CwToolBar::ShortPoint pos = m_palette->GetPos();
    WritePref("Palette Docked Horizontal Pos", static_cast<std::int32_t>(pos.x), section.c_str());
    WritePref("Palette Docked Vertical Pos", static_cast<std::int32_t>(pos.y), section.c_str());
    return false;
}

void CwToolBarCImplMac::SaveSpecificToolbarsPosition(const std::string& section)
{
    // GetPos answers (0, 0) for a dialog palette without a port, so this check keeps that answer
    // from overwriting a stored position.
    if (!m_palette->GetFloatingDialog() || !m_palette->GetPort())
        return;
    const CwToolBar::ShortPoint pos = m_palette->GetPos();
    WritePref("Palette Horizontal Pos", static_cast<std::int32_t>(pos.x), section.c_str());
    WritePref("Palette Vertical Pos", static_cast<std::int32_t>(pos.y), section.c_str());
}

std::shared_ptr<CwToolBarCImpl> CwToolBarCImpl::SCreate(CwToolBar* palette)
{
    return std::make_shared<CwToolBarCImplMac>(palette);
}

// ---- construction and registry ----------------------------------------------------------------

CwToolBar::CwToolBar(short resourceId)
    : CwWindow(resourceId)
{
    CommonInit();
}

// A null model still gives a registered palette, but title, sizes and state then stay at their
// defaults. With a model, the state starts from the model's own settings, and its width and height
// are those of the default orientation.
CwToolBar::CwToolBar(std::shared_ptr<ToolbarContext::NativeWindowModel> model)
    : CwWindow(-1)
    , m_nativeModel(std::move(model))
{
    CommonInit();
    if (!m_nativeModel)
        return;
    if (const auto title = m_nativeModel->GetTitle())
        SetTitle(*title);
    const compat::Rect vertical = m_nativeModel->CalculateRect(ToolbarLayout::kVertical);
    const compat::Rect horizontal = m_nativeModel->CalculateRect(ToolbarLayout::kHorizontal);
    m_verticalSize = {vertical.Width(), vertical.Height()};
    m_horizontalSize = {horizontal.Width(), horizontal.Height()};
    m_defaultHorizontal = m_nativeModel->GetDefaultOrientation() == ToolbarLayout::kHorizontal;
    m_nativeModel->SetDockingDelegate(this);
    const compat::Rect own = m_nativeModel->CalculateRect(m_nativeModel->GetDefaultOrientation());
    m_state.visible = m_nativeModel->GetStartShowing();
    m_state.floating = m_nativeModel->GetStartFloating();
    m_state.horizontal = m_defaultHorizontal;
    m_state.floatX = static_cast<std::int16_t>(m_nativeModel->GetLocation().h);
    m_state.floatY = static_cast<std::int16_t>(m_nativeModel->GetLocation().v);
    m_state.dockedX = -1;
    m_state.dockedY = -1;
    m_state.width = own.Width();
    m_state.height = own.Height();
}

// The part shared by both constructors. The palette enters the registry first, and m_impl is
// assigned before its InitializeToolBar runs, since that calls back into this palette. The
// constructor is still running then, so virtual calls from here do not reach the overrides of
// derived classes.
void CwToolBar::CommonInit()
{
    // The comma expression in the static's initialiser installs the provider once, with the first
    // palette, however many follow.
    static const bool providerInstalled = (InstallDockedPalettesProvider(), true);
    (void)providerInstalled;
    if (!toolBarList)
        toolBarList = new Registry;
    (*toolBarList)[this] = ToolBarState();
    SetMainWindow(nullptr, nullptr, nullptr, nullptr);
    m_impl = CwToolBarCImpl::SCreate(this);
    m_impl->InitializeToolBar();
}

CwToolBar::~CwToolBar()
{
    UnbindFromOwner();
    // The qualified name fixes which version runs. Overrides in derived classes are out of reach
    // by now, so such a class has to undo its own work in its own destructor.
    CwToolBar::Destroy();
    if (toolBarList) {
        toolBarList->erase(this);
        if (toolBarList->empty()) {
            delete toolBarList;
            toolBarList = nullptr;
        }
    }
    // Another palette may have become the model's delegate since construction, so the entry is
    // cleared only if it still points here; otherwise the other palette would lose its callbacks.
    if (m_nativeModel && m_nativeModel->GetDockingDelegate() == this)
        m_nativeModel->SetDockingDelegate(nullptr);
    m_tearPopup.reset();
}

CwToolBar* CwToolBar::FindToolBar(const void* palette)
{
    if (!toolBarList || !palette)
        return nullptr;
    // The argument is compared and not dereferenced, so a pointer whose palette may be gone can be
    // checked here: the destructor has taken that palette out of the registry.
    for (const auto& [registered, state] : *toolBarList)
        if (registered == palette)
            return registered;
    return nullptr;
}

// A torn-off pop-up looks for the lasting palette of its own ID through this, and passes itself as
// the exception so that it does not find itself.
CwToolBar* CwToolBar::FindToolBarByID(const std::string& id, const CwToolBar* except)
{
    if (!toolBarList)
        return nullptr;
    for (const auto& [registered, state] : *toolBarList)
        if (registered != except && registered->GetUniqueID() == id)
            return registered;
    return nullptr;
}

std::string CwToolBar::GetUniqueID() { return m_nativeModel ? m_nativeModel->GetUniqueID() : std::string(); }

std::vector<CwToolBar*> CwToolBar::SRegisteredToolBars()
{
    std::vector<CwToolBar*> palettes;
    if (toolBarList)
        for (const auto& [registered, state] : *toolBarList)
            palettes.push_back(registered);
    return palettes;
}

void CwToolBar::DocWindowActivated(void* document)
{
    // The loop runs over a copy of the registry, so a handler that creates a palette does not
    // disturb it; the new palette is simply not called this time.
    for (CwToolBar* palette : SRegisteredToolBars())
        palette->OnDocWindowActivated(document);
}

// A palette without an owner is at level 0 and each owner up the chain adds one: a pop-up opened
// from another pop-up of a floating palette is at 2.
int CwToolBar::ChildLevel()
{
    int level = 0;
    for (CwWindow* owner = GetOwnerWindow(); owner; owner = owner->GetOwnerWindow())
        ++level;
    return level;
}

void CwToolBar::SetMainWindow(void* object, CwWindowRef window, CwWindowRef window2, CwWindowRef window3)
{
    m_mainObject = object;
    m_mainWindow = window;
    m_mainWindow2 = window2;
    m_mainWindow3 = window3;
    // The new object and its windows travel down through nested pop-ups. One that already has this
    // object is skipped together with the pop-ups below it.
    for (const auto& [item, info] : GetPopups())
        if (info.palette && info.palette->m_mainObject != object)
            info.palette->SetMainWindow(object, window, window2, window3);
}

bool CwToolBar::IsDockable() { return m_nativeModel ? m_nativeModel->IsDockable() : false; }

// ---- windows ----------------------------------------------------------------------------------

void CwToolBar::MakeToolBar()
{
    if (!IsDialogBased())
        return;
    MakeDialogWindow(kFloatingPalette);
    PrepareItemDrawProcs();
    // Kept apart from the native dialog, because the two can differ later; Destroy compares them.
    // MakePopupBar leaves this field alone.
    m_floatingDialog = GetNativeDialog();
}

void CwToolBar::MakePopupBar()
{
    if (!IsDialogBased())
        return;
    MakeDialogWindow(kPopupPalette);
    PrepareItemDrawProcs();
}

// Builds window, port, items and event handler from the two resources stored under the palette's
// ID. If either is missing or cannot be decoded, the method returns without setting a dialog, so
// callers have to check GetNativeDialog afterwards.
void CwToolBar::MakeDialogWindow(DialogTypeEnum type)
{
    const compat::Handle templateBytes = compat::GetResource(compat::kDialogTemplateResType, GetResourceId());
    if (!templateBytes)
        return;
    auto dialog = compat::DecodeDialogTemplate(std::string_view(*templateBytes, compat::GetHandleSize(templateBytes)));
    const compat::Handle itemBytes = compat::GetResource(compat::kDialogItemListResType, GetResourceId());
    if (!dialog || !itemBytes)
        return;
    // A copy of the item list: the palette moves its items.
    const auto items = compat::DecodeDialogItemList(std::string_view(*itemBytes, compat::GetHandleSize(itemBytes)));
    if (!items)
        return;
    const int templateWidth = dialog->bounds.Width();
    // A pop-up window is made taller by the banner strip. Its items move down by the same amount
    // further on, once the dialog exists and they can be addressed.
    if (type == kPopupPalette)
        dialog->bounds.bottom = static_cast<std::int16_t>(dialog->bounds.bottom + kBannerHeight);
    dialog->title = CutUtf8Text(GetTitle(), 255);
    dialog->goAway = true;
    const compat::WindowClass windowClass =
        type == kFloatingPalette ? compat::WindowClass::Floating : compat::WindowClass::Plain;
    const compat::DialogRef made = compat::NewDialogFromTemplates(*dialog, *items, windowClass);
    SetNativeDialog(made);
    const CwWindowRef window = made->Window();
    ReplacePort(CwPortMacCarbon::SCreate(window));
    // The event handler installed below finds its palette through this value, so it must be set
    // before events arrive.
    window->SetRefCon(this);
    switch (type) {
    case kPopupPalette: {
        window->SetGroup(compat::WindowClass::Floating);
        window->ChangeAttributes(compat::kWindowNoActivatesAttribute, 0);
        window->SetKind(8);
        std::vector<int> numbers;
        GetItemIdentifiers(numbers);
        // Makes room for the banner above the items: one from 4 to 20 goes to 14 to 30. Leaving
        // this out would put the top items under the strip.
        for (const int item : numbers) {
            LongRect r = GetItemCurRect(item);
            r.top += kBannerHeight;
            r.bottom += kBannerHeight;
            SetItemRect(item, r);
        }
        break;
    }
    case kFloatingPalette: {
        window->SetGroup(compat::WindowClass::Floating);
        window->SetKind(8);
        // Measured with the first floating window and then reused. The margins are the distances
        // between the outer structure and the content: a structure top of 100 and a content top of
        // 122 give 22 at the top.
        if (frameMargins.IsNull(0)) {
            const compat::Rect structure = window->Bounds(compat::WindowRegion::Structure);
            const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
            frameMargins = ShortRect(static_cast<short>(content.top - structure.top),
                                     static_cast<short>(content.left - structure.left),
                                     static_cast<short>(structure.bottom - content.bottom),
                                     static_cast<short>(structure.right - content.right));
        }
        // A narrow palette has no room for its title.
        window->SetTitle(templateWidth >= 100 ? dialog->title : std::string());
        break;
    }
    case kDockedPalette:
        window->SetGroup(compat::WindowClass::Toolbar);
        window->SetKind(8);
        window->ChangeAttributes(compat::kWindowNoShadowAttribute, 0);
        break;
    }
    CollectDITL();
    window->ChangeAttributes(compat::kWindowHideOnSuspendAttribute, 0);
    SetEventHandler(compat::InstallEventHandler(window->Target(),
                                                {{compat::kEventClassWindow, compat::kEventWindowClose},
                                                 {compat::kEventClassWindow, compat::kEventWindowActivated},
                                                 {compat::kEventClassWindow, compat::kEventWindowDeactivated},
                                                 {compat::kEventClassWindow, compat::kEventWindowBoundsChanging},
                                                 {compat::kEventClassWindow, compat::kEventWindowDragStarted},
                                                 {compat::kEventClassWindow, compat::kEventWindowDragCompleted},
                                                 {compat::kEventClassWindow, compat::kEventWindowDrawContent},
                                                 {compat::kEventClassWindow, compat::kEventWindowGetClickActivation},
                                                 {compat::kEventClassMouse, compat::kEventMouseMoved},
                                                 {compat::kEventClassMouse, compat::kEventMouseDragged},
                                                 {compat::kEventClassMouse, compat::kEventMouseDown},
                                                 {compat::kEventClassMouse, compat::kEventMouseUp},
                                                 {compat::kEventClassControl, compat::kEventControlClick},
                                                 {compat::kEventClassControl, compat::kEventControlValueFieldChanged},
                                                 {compat::kEventClassControl, compat::kEventControlHit}},
                                                [](compat::EventHandlerCallRef next, compat::Event& event) {
                                                    // The handler captures nothing and reads the palette
                                                    // from the event's window, so an event without a
                                                    // window passes null on.
                                                    return ToolBarEventHandler(
                                                        next, event, event.window ? event.window->RefCon() : nullptr);
                                                }));
    long width = 0, height = 0;
    GetClientSize(width, height);
    m_state.width = static_cast<std::int32_t>(width);
    m_state.height = static_cast<std::int32_t>(height);
    // The palette must be strictly wider than high to count as horizontal; a square one counts as
    // vertical here.
    m_isHorizontal = width > height;
    MakeAppFrontmost();
}

// The port is replaced on each call, so a pointer to an earlier port must not be used afterwards.
// A model without a native window leaves no port, and callers check the result for null.
CwPortBase* CwToolBar::AssociateWithXMLToolbar()
{
    compat::Window* window = m_nativeModel ? m_nativeModel->GetNativeWindow() : nullptr;
    ReplacePort(window ? CwPortMacCarbon::SCreate(window) : nullptr);
    return GetPort();
}

// Can be called again at any time: a dialog palette makes its window only while it has none and
// runs its setup steps only on the first call, whereas a model palette goes back to its saved
// position on each call that the guard lets through.
void CwToolBar::InitializeToolBar(bool create)
{
    const bool wasInitialized = m_isInitialized;
    // Set before the work starts, so that a Show reached from the steps below does not begin
    // initialising a model palette again.
    m_isInitialized = true;
    // Positions are read by section, so a palette with a main object does not share its place with
    // those of the plug-in or the application.
    const std::string section = m_mainObject ? "InPlace" : (IsPluginVersion() ? "Plugin" : "Application");
    if (IsDialogBased()) {
        if (!GetNativeDialog() && create) {
            // An owner makes the palette a pop-up with a banner strip; without one it becomes a
            // floating palette with a window title.
            if (GetOwnerWindow())
                MakePopupBar();
            else
                MakeToolBar();
            ToolBarState state;
            // The guard is shared by all dialog palettes. One that is created while another
            // restores its position still gets its window, but skips the reading of its own
            // position and the idle call.
            if (!sDialogRecursionGuard) {
                sDialogRecursionGuard = true;
                ReadSavedPosition(section, state);
                MoveToSavedPosition(section, state);
                OnIdle();
                sDialogRecursionGuard = false;
            }
        }
        // Comes after the window has been made, as these steps work on its items. OnInitDialog is
        // last because it fits the window to the items that are there by then.
        if (!wasInitialized && GetNativeDialog()) {
            CollectStaticItems();
            SetAssigns();
            SetEditTextFilters();
            OnInitDialog();
        }
        return;
    }
    if (!sModelRecursionGuard) {
        sModelRecursionGuard = true;
        ToolBarState state;
        ReadSavedPosition(section, state);
        MoveToSavedPosition(section, state);
        sModelRecursionGuard = false;
    }
}

void CwToolBar::Destroy()
{
    if (IsDialogBased()) {
        // When both fields name the same dialog, it is left to CwWindow::Destroy below. Disposing
        // of it here as well would release it twice.
        if (m_floatingDialog && m_floatingDialog != GetNativeDialog())
            compat::DisposeDialog(m_floatingDialog);
        m_floatingDialog = nullptr;
    } else if (m_nativeModel) {
        m_nativeModel->Show(false);
    }
    CwWindow::Destroy();
}

// ---- showing ----------------------------------------------------------------------------------

void CwToolBar::Show(bool show)
{
    if (!IsDialogBased()) {
        // A model palette restores its saved position at its first showing only. Later calls skip
        // this, so a palette the user has moved does not jump back when it is shown again.
        if (show && !m_isInitialized)
            InitializeToolBar(true);
        SetVisibleFlag(show);
        m_nativeModel->Show(show);
        return;
    }
    CwWindow* owner = GetOwnerWindow();
    if (show) {
        InitializeToolBar(true);
        // A palette with an owner is left where it was put, since pop-ups are placed next to the
        // button that opens them.
        if (!owner && GetPort()) {
            // A palette whose top strip lies outside the usable area (under the menu bar, beyond a
            // docked palette) comes back onto the screen.
            const LongRect client = GetClientRect();
            const ShortRect strip =
                GetPort()->CurToGlobalRect(LongRect(client.top, client.left, client.top + 10, client.right));
            const ShortRect area = Screen_GetRectWithinDockedToolBars();
            // The cut is the part of the strip inside the usable area, and any difference from the
            // strip means that some of it lies outside. With the strip starting at -5 and the area
            // at 0 the cut starts at 0, so the palette moves to 50 right of and 50 below the
            // area's corner.
            const ShortRect cut(std::max(strip.top, area.top), std::max(strip.left, area.left),
                                std::min(strip.bottom, area.bottom), std::min(strip.right, area.right));
            if (!cut.IsEqual(strip, 0))
                MoveTo(LongPoint(area.left + 50, area.top + 50, 0));
        }
    }
    const CwWindowRef window = GetWindow();
    if (owner) {
        if (show) {
            // A pop-up of a modal owner joins the modal group before it appears, so that it is
            // layered with its owner. Hiding puts it back into the floating group that it was
            // created in.
            const CwWindowRef ownerWindow = owner->GetWindow();
            if (window && ownerWindow &&
                (ownerWindow->Class() == compat::WindowClass::Modal ||
                 ownerWindow->Class() == compat::WindowClass::MovableModal ||
                 ownerWindow->Modality() != compat::WindowModality::None))
                window->SetGroup(compat::WindowClass::Modal);
            CwWindow::Show(true);
            DrawBanner();
        } else {
            if (window && window->Group() == compat::WindowClass::Modal)
                window->SetGroup(compat::WindowClass::Floating);
            CwWindow::Show(false);
        }
        return;
    }
    CwWindow::Show(show);
    if (show)
        DrawBanner();
}

bool CwToolBar::ToggleShowing()
{
    Show(!IsVisible());
    return true;
}

bool CwToolBar::IsVisible()
{
    if (!IsDialogBased())
        return m_nativeModel->IsShowing();
    const CwWindowRef window = GetWindow();
    return window && window->IsVisible();
}

// A model palette can count here although its model is not showing: CwWindow's own visible state,
// which Show sets through SetVisibleFlag, is asked as well. A dialog palette has no such second
// state.
bool CwToolBar::IsVirtuallyVisible()
{
    if (IsVisible())
        return true;
    return IsDialogBased() ? false : CwWindow::IsVisible();
}

void CwToolBar::BringToFront()
{
    if (IsDialogBased())
        CwWindow::BringToFront();
    else
        m_nativeModel->BringToFront();
}

void CwToolBar::UpdateWindowNow()
{
    if (!GetPort())
        return;
    // Draws at once instead of waiting for a draw event. The status bar depends on this, since a
    // long operation may not return to the event loop soon. The palette's port is current during
    // the drawing, and the banner comes last, over the items.
    ZvPortStack current(GetPort());
    if (const CwWindowRef window = GetWindow())
        window->InvalAll();
    DrawAll();
    DrawBanner();
}

// ---- geometry ---------------------------------------------------------------------------------

void CwToolBar::GetClientSize(long& width, long& height)
{
    if (IsDialogBased()) {
        CwWindow::GetClientSize(width, height);
        return;
    }
    // The size follows the model's present orientation, so the result changes after
    // SetButtonPositionsHorizontal has turned the palette.
    const compat::Rect r = m_nativeModel->CalculateRect(m_nativeModel->GetOrientation());
    width = r.Width();
    height = r.Height();
}

void CwToolBar::SetClientSize(long width, long height, bool)
{
    const CwWindowRef window = GetWindow();
    // Model palettes work out their own size, so a request for one is ignored, as it is for a
    // palette that is not floating or has no window.
    if (!IsDialogBased() || !m_isFloating || !window)
        return;
    // No window transition here: the new size shows at once.
    Wind_Resize(window, static_cast<short>(width), static_cast<short>(height), true);
    window->InvalAll();
}

CwWindow::LongRect CwToolBar::GetGlobalRect()
{
    if (IsDialogBased())
        return CwWindow::GetGlobalRect();
    // Position and size are put together from two model calls. A location of h 100 and v 50 with a
    // size of 200 by 40 gives left 100, top 50, right 300, bottom 90.
    const ShortPoint pos = GetPos();
    const compat::Rect r = m_nativeModel->CalculateRect(m_nativeModel->GetDefaultOrientation());
    return LongRect(pos.y, pos.x, pos.y + r.Height(), pos.x + r.Width());
}

CwToolBar::ShortRect CwToolBar::GetDialogBounds()
{
    if (!IsDialogBased()) {
        const compat::Rect r = m_nativeModel->GetScreenRect();
        return ShortRect(r.top, r.left, r.bottom, r.right);
    }
    return GetPort() ? GetPort()->CurToGlobalRect(GetPort()->GetRect()) : ShortRect();
}

CwToolBar::ShortPoint CwToolBar::GetPos()
{
    if (!IsDialogBased())
        return ShortPoint(static_cast<short>(m_nativeModel->GetLocation().h),
                          static_cast<short>(m_nativeModel->GetLocation().v), 0);
    if (!GetPort())
        return ShortPoint(0, 0, 0);
    const LongRect r = GetPort()->GetRect();
    return GetPort()->CurToGlobalPoint(LongPoint(r.left, r.top, 0));
}

void CwToolBar::MoveTo(const LongPoint& point)
{
    if (IsDialogBased())
        CwWindow::MoveTo(point);
    else
        m_nativeModel->SetLocation({static_cast<std::int32_t>(point.x), static_cast<std::int32_t>(point.y)}, true);
}

void CwToolBar::SetBounds(const ShortRect& rect)
{
    if (!IsDialogBased()) {
        m_nativeModel->SetBounds(compat::Rect{rect.top, rect.left, rect.bottom, rect.right});
        return;
    }
    if (const CwWindowRef window = GetWindow())
        window->SetBounds(compat::Rect{rect.top, rect.left, rect.bottom, rect.right});
}

// ---- items ------------------------------------------------------------------------------------

void CwToolBar::OnInitDialog()
{
    if (!IsDialogBased()) {
        m_isHorizontal = m_nativeModel->GetOrientation() == ToolbarLayout::kHorizontal;
        CwWindow::OnInitDialog();
        return;
    }
    m_impl->CreateTips();
    const LongRect client = GetClientRect();
    // The orientation is judged by the window's shape as loaded, because it decides which items
    // count in the measurement that then sets the final size.
    const bool horizontal = client.right - client.left >= client.bottom - client.top;
    std::vector<int> items;
    GetItemIdentifiers(items);
    if (!items.empty()) {
        LongRect all;
        bool first = true;
        for (const int item : items) {
            if (!GetItemVisibleInOrientation(item, horizontal))
                continue;
            const LongRect r = GetItemCurRect(item);
            if (first) {
                all = r;
                first = false;
            } else if (r.right >= 0 && r.bottom >= 0) {
                // An item that lies wholly left of or above the origin is not joined, so one
                // parked out of sight does not stretch the palette.
                all = all | r;
            }
        }
        // The margins right of and below the items are those left of and above them; a pop-up
        // palette's banner strip is not repeated at the bottom.
        const long width = first ? 0 : std::max(0L, all.left + all.right);
        // Items from left 6 to right 94 give a width of 100. In a pop-up with items from 14 to 44
        // the height is 14 + 44 - 10 = 48, which leaves 4 below them, the same as between strip
        // and items. The lower limit of 0 guards against negative coordinates.
        const long height = first ? 0 : std::max(0L, all.top + all.bottom - (GetOwnerWindow() ? kBannerHeight : 0));
        SetClientSize(width, height, false);
    }
    CwWindow::OnInitDialog();
}

void CwToolBar::RecalcButtonState()
{
    if (!IsDialogBased())
        return;
    std::vector<int> items;
    GetItemIdentifiers(items);
    LongRect all;
    bool any = false;
    for (const int item : items) {
        if (!CwWindow::IsVisible(item))
            continue;
        all = any ? (all | GetItemCurRect(item)) : GetItemCurRect(item);
        any = true;
    }
    // Judged by the joined rectangle of the visible items, not by the window. If none is visible,
    // the previous orientation stays.
    if (any)
        m_isHorizontal = all.right - all.left > all.bottom - all.top;
}

void CwToolBar::SetButtonPositionsHorizontal(bool horizontal, void*)
{
    if (IsDialogBased()) {
        m_isHorizontal = horizontal;
        return;
    }
    const ToolbarLayout::Orientation wanted = horizontal ? ToolbarLayout::kHorizontal : ToolbarLayout::kVertical;
    // The model is told only of a real change; setting the same orientation again would make it
    // repeat work for nothing. A dialog palette just records the wish, since its items are placed
    // elsewhere.
    if (m_nativeModel->GetOrientation() != wanted)
        m_nativeModel->SetOrientation(wanted);
    m_isHorizontal = horizontal;
}

int CwToolBar::GetDefaultItem()
{
    if (!IsDialogBased())
        return -1;
    // A remembered subpalette item goes before the first static item. -1 stands for no item, both
    // in this field and in the result.
    if (m_state.subpaletteItem != -1)
        return m_state.subpaletteItem;
    const std::vector<int> items = GetStaticItemNumbers();
    return items.empty() ? -1 : items.front();
}

void CwToolBar::SetHighlighted(int item)
{
    if (!IsDialogBased())
        return;
    CwWindow::SetHighlighted(item);
    m_impl->SetItemStatusText(item);
}

void CwToolBar::OnTimer(const LongPoint& mouse)
{
    CwWindow::OnTimer(mouse);
    if (IsDialogBased())
        CheckAssigns();
}

// Copies the bound variables into the items, one way only, on every timer call. Values are
// compared first, so an item that is up to date is not set again. The maps hold pointers, so a
// bound variable has to outlive its binding.
void CwToolBar::CheckAssigns()
{
    for (const auto& [item, variable] : m_texts)
        if (GetItemText(item) != *variable)
            SetItemText(item, *variable);
    for (const auto& [item, variable] : m_integers) {
        // One map serves two uses of an integer: the selected entry of a list or pop-up, and the
        // number in a text or progress item. Items of other kinds are passed over.
        const ItemTypeEnum kind = ItemType(item);
        if (kind == ItemTypeList || kind == ItemTypePopup) {
            if (ListGetSelect(item) != *variable)
                ListSetSelect(item, *variable);
        } else if (kind == ItemTypeEditText || kind == ItemTypeProgress) {
            if (GetItemInt(item) != *variable)
                SetItemInt(item, *variable);
        }
    }
    for (const auto& [item, variable] : m_decimals) {
        const double shown = GetItemDouble(item);
        // A NaN on either side counts as different, so the item is set again on each call while
        // its variable is NaN.
        if (std::isunordered(shown, *variable) || shown != *variable)
            SetItemDouble(item, *variable, 2);
    }
    for (const auto& [item, variable] : m_checkMarks)
        if (GetCheck(item) != *variable)
            SetCheck(item, *variable);
    for (const auto& [range, variable] : m_radioGroups)
        if (GetRadio(range.first, range.second) != *variable)
            SetRadio(range.first, range.second, *variable);
    for (const auto& [item, variable] : m_enableFlags)
        if (IsEnabled(item) != *variable)
            Enable(item, *variable);
}

void CwToolBar::ValidateContent()
{
    if (IsDialogBased())
        return;
    // The counterpart of the enable flags in CheckAssigns: the items of a model palette are
    // visited with the front document as the measure of what is available.
    EnableVisitor visitor(ZvServices::View()->FrontDocument(), nullptr, nullptr);
    m_nativeModel->Accept(visitor, INT_MAX);
}

// ---- banner -----------------------------------------------------------------------------------

bool CwToolBar::IsInBanner(const LongPoint& local)
{
    if (!GetOwnerWindow())
        return false;
    long width = 0, height = 0;
    GetClientSize(width, height);
    // Matches the strip that DrawBanner paints. For a width of 100 the hits are x from 1 to 97 and
    // y from 1 to 8, just inside the rectangle from 1, 1 to 98, 9.
    return 0 < local.x && local.x < width - 2 && 1 <= local.y && local.y <= 8;
}

void CwToolBar::ActivateBanner(bool active)
{
    // Mouse moves can ask for the same state many times over; redrawing only on a change avoids
    // flicker.
    if (m_isBannerActive == active)
        return;
    m_isBannerActive = active;
    DrawBanner();
}

void CwToolBar::DrawBanner()
{
    // Returns quietly when there is no strip to paint, so that Show and UpdateWindowNow can call
    // it without checking the kind of palette first.
    if (!HasBanner() || !GetOwnerWindow() || !GetNativeDialog())
        return;
    long width = 0, height = 0;
    GetClientSize(width, height);
    const bool active = m_isBannerActive;
    DrawInWindowContext([&](CwPortMacCarbon& port) { port.BannerRect(LongRect(1, 1, 9, width - 2), active); });
}

void CwToolBar::DrawFrame()
{
    DrawInWindowContext([](CwPortMacCarbon& port) {
        port.SetThemeBrush(27);
        port.FrameRect(port.GetRect());
        // The brush is set back so that later drawing in this port does not take on the frame's.
        port.SetThemeBrush(0);
    });
}

// ---- pop-up palettes of a model palette -------------------------------------------------------

bool CwToolBar::HandlePopupRequest(const compat::Rect& anchor, const std::string& toolbarID)
{
    if (toolbarID == kTemplatesToolBarID && !IsDialogBased()) {
        // The template item takes the button's place; no palette is bound to it, so tracking it
        // shows nothing.
        if (CwPortBase* port = AssociateWithXMLToolbar()) {
            // Only the corner is converted from screen to port coordinates. The anchor's width and
            // height are added unchanged, so a button of 24 by 16 keeps that size.
            const LongPoint corner = port->GlobalToCurPoint(ShortPoint(anchor.left, anchor.top, 0));
            m_templateItemRect = LongRect(corner.y, corner.x, corner.y + anchor.bottom - anchor.top,
                                          corner.x + anchor.right - anchor.left);
        }
        SelectFromTemplate(kTemplateItem, GetOrderedTemplates());
        TrackPopup(kTemplateItem);
        return true;
    }
    // -1 means no item, so a pop-up belonging to an item is dismissed before the torn-off kind
    // opens; the two are not meant to be up together.
    ShowPopup(-1);
    const std::shared_ptr<ToolbarContext::NativeWindowModel> model = ZvServices::GuiModel()->SGetToolbarByID(toolbarID);
    // The pop-up gets a clone, so the lasting palette with this ID keeps its own window, place and
    // delegate. An unknown ID gives no clone, and the request is refused with m_tearPopup left as
    // it was.
    const std::shared_ptr<ToolbarContext::NativeWindowModel> clone = model ? model->Clone() : nullptr;
    if (!clone)
        return false;
    auto popup = std::make_shared<CwToolBar>(clone);
    popup->SetOwnerWindow(this);
    ShortRect size = SizeRect(clone->CalculateRect(clone->GetDefaultOrientation()));
    const ShortRect placed = FindPlaceForPopup(ShortRect(anchor.top, anchor.left, anchor.bottom, anchor.right), size);
    // The assignment also lets go of an earlier pop-up that was never finished, before the new one
    // is set up.
    m_tearPopup = popup;
    // The order matters. Initialising can restore a saved position, so the move to the anchor has
    // to follow it. The pop-up stays hidden while it is moved and its items are enabled for the
    // front document, and is shown last, so nothing is seen jumping or changing.
    popup->InitializeToolBar(true);
    popup->Show(false);
    popup->MoveTo(LongPoint(placed.left, placed.top, 0));
    popup->ValidateContent();
    popup->BringToFront();
    popup->Show(true);
    return true;
}

bool CwToolBar::HandlePopupMouseMove(const ToolbarLayout::LayoutPoint& point)
{
    // Returns true if a torn-off pop-up has taken the move. A pop-up bound to an item also gets
    // the move, in its own port's coordinates, but the answer is then false.
    if (m_tearPopup) {
        m_tearPopup->GetNativeModel()->HandleMousePopupMove(point);
        const ShortPoint origin = m_tearPopup->GetPos();
        // Screen coordinates become local ones by taking off the pop-up's corner: a mouse at 340,
        // 205 over a pop-up at 300, 200 is at 40, 5, which lies in the banner.
        const LongPoint local(point.h - origin.x, point.v - origin.y, 0);
        CwToolBar* other = FindToolBarByID(m_tearPopup->GetUniqueID(), m_tearPopup.get());
        // The banner lights up only if a release there could open something. When the lasting
        // palette of this ID is already visible, HandlePopupFinish does nothing with it, so the
        // banner stays dark.
        const bool active = m_tearPopup->IsInBanner(local) && (!other || !other->IsVisible());
        if (active != m_tearPopup->m_isBannerActive) {
            m_tearPopup->m_isBannerActive = active;
            m_tearPopup->DrawBanner();
        }
        return true;
    }
    if (GetCurrentPopup() != -1)
        if (CwToolBar* shown = GetPopupWindow(GetCurrentPopup()); shown && shown->GetPort())
            shown->OnMouseMove(shown->GetPort()->GlobalToCurPoint(
                CwPortBase::ShortPoint(static_cast<short>(point.h), static_cast<short>(point.v), 0)));
    return false;
}

bool CwToolBar::IsMouseOverPopup(const ToolbarLayout::LayoutPoint& point)
{
    if (!m_tearPopup)
        return false;
    const LongRect r = m_tearPopup->GetGlobalRect();
    // Uses the same edge rule as IsPointInRect: a point on the right or bottom edge is already
    // outside.
    return point.h >= r.left && point.h < r.right && point.v >= r.top && point.v < r.bottom;
}

bool CwToolBar::HandlePopupFinish(const ToolbarLayout::LayoutPoint& point)
{
    // Without a torn-off pop-up the release goes to the platform hook, and false tells the caller
    // that it was not used up here.
    if (!m_tearPopup) {
        if (GetCurrentPopup() != -1 && GetPort())
            m_impl->CaptureChanged(GetPort()->GlobalToCurPoint(
                CwPortBase::ShortPoint(static_cast<short>(point.h), static_cast<short>(point.v), 0)));
        return false;
    }
    // The model learns of the release while the pop-up still exists. After that the banner is
    // checked, and the pop-up is dropped at the very end, because its position and ID are needed
    // until then.
    m_tearPopup->GetNativeModel()->HandleMousePopupComplete(point, true);
    const ShortPoint origin = m_tearPopup->GetPos();
    const LongPoint local(point.h - origin.x, point.v - origin.y, 0);
    CwToolBar* other = FindToolBarByID(m_tearPopup->GetUniqueID(), m_tearPopup.get());
    if (m_tearPopup->IsInBanner(local) && other && !other->IsVisible()) {
        // Released over the banner: the palette of that tool bar opens where the pop-up was.
        other->InitializeToolBar(true);
        // Initialising has just restored the saved position, so the move has to come after it to
        // win. If this palette has a banner, the new one opens 10 lower, for instance at 210 for a
        // pop-up at 200.
        m_impl->MoveToolbar(other, origin.x, origin.y, HasBanner() ? kBannerHeight : 0);
        other->BringToFront();
        other->Show(true);
    }
    // Done wherever the mouse was released, so a pop-up lives for one press of the button; what
    // stays open is the lasting palette and not the clone.
    m_tearPopup.reset();
    return true;
}
