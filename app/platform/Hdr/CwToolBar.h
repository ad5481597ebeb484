#pragma once
// Palettes (tool bars): small windows of buttons that float above the documents or dock at an
// edge of the main screen. A dialog palette is made from a dialog resource ('DLOG' and 'DITL' of
// its resource id) and is either top level or a pop-up palette bound to an item of its owner
// window; it never docks. A model palette drives the window of a tool bar model of the GUI
// description and is that model's docking delegate. Every live palette is in one registry. Each
// palette keeps its place and state in the preferences under "ToolBars:<name>:<section>".
// Main thread only.

#include "CwWindow.h"
#include "ToolbarLayout.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CwToolBar;
class CwToolBarCImpl;
class GridToolBar;

// The saved state of one palette; a fresh one holds the defaults every reader starts from.
class ToolBarState {
public:
    virtual ~ToolBarState() = default;
    bool visible = false;
    bool floating = true;
    bool minimized = false;
    bool horizontal = false;
    std::int16_t floatX = -100;
    std::int16_t floatY = -100;
    std::int32_t dockedX = -100;
    std::int32_t dockedY = -100;
    std::int32_t subpaletteItem = -1;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A snapshot of the docked palettes by side, each side in insertion order.
class DockRectList {
public:
    enum DockPosition : int { kNotSet = -1, kNone = 0, kLeft = 1, kTop = 2, kRight = 3, kBottom = 4 };
    enum DockMode : int { kDockMode0 = 0, kDockMode1 = 1 };
    using ShortRect = qk::RectTemplate<short>;
    struct Entry {
        ShortRect rect;
        CwToolBar* palette = nullptr;
    };

    virtual ~DockRectList() = default;

    // At the palette's side, or without one at the side the rectangle belongs to.
    void Add(const ShortRect& rect, CwToolBar* palette);
    void Add(const ShortRect& rect, CwToolBar* palette, DockPosition side);
    int GetRectCount() const;
    int GetRectCount(DockPosition side) const;
    // The union of a side's rectangles; all zero for none.
    ShortRect GetFrame(DockPosition side) const;
    bool Overlaps(const ShortRect& rect, const CwToolBar* except) const;
    CwToolBar* GetOverlapToolBar(const ShortRect& rect) const;
    bool OverlapsAtPosition(const ShortRect& rect, DockPosition side) const;
    ShortRect GetOverlapRectAtPosition(const ShortRect& rect, DockPosition side) const;
    // The side of the main screen a rectangle belongs to by its shape and distances.
    static DockPosition GetDockingSide(const ShortRect& rect, CwWindowRef window, CwWindowRef window2);
    // Places rect at its side beside or below the palettes docked there; returns the side.
    DockPosition FindPlace(DockMode mode, ShortRect& rect, const ShortRect& frame, bool useOwnSide, CwToolBar* palette,
                           CwWindowRef window, CwWindowRef window2);
    // Whether a side's palettes form unbroken rows or columns from the frame's edge.
    bool DockedRectsTouchBorder(DockPosition side, const ShortRect& frame) const;
    // Docks a side's palettes again, from the screen edge inwards, offset by (dx, dy).
    void OffsetRects(DockPosition side, short dx, short dy, bool findPlace);
    // Redoes every side that does not touch the border; false when nothing is docked.
    bool PushDockedRectsToFrame(const ShortRect& frame);
    const std::map<DockPosition, std::vector<Entry>>& Entries() const { return m_entries; }

private:
    std::map<DockPosition, std::vector<Entry>> m_entries;
};

// The edge of a model for a docking side and back (left 4, top 1, right 2, bottom 3).
ToolbarLayout::EdgeType EdgeForDockPosition(DockRectList::DockPosition side);
DockRectList::DockPosition DockPositionForEdge(ToolbarLayout::EdgeType edge);

// The platform hooks of a palette.
class CwToolBarCImpl {
public:
    using ShortRect = qk::RectTemplate<short>;
    using LongPoint = qk::PointTemplate3D<long>;
    explicit CwToolBarCImpl(CwToolBar* palette)
        : m_palette(palette)
    {
    }
    virtual ~CwToolBarCImpl() = default;
    static std::shared_ptr<CwToolBarCImpl> SCreate(CwToolBar* palette);

    virtual void InitializeToolBar() = 0;
    virtual void SetItemStatusText(int item) = 0;
    virtual void CreateTips() = 0;
    virtual bool SaveDockedPosition(const std::string& section) = 0;
    virtual void SaveSpecificToolbarsPosition(const std::string& section) = 0;
    virtual ShortRect GetRectWithinDockedToolBarsDeflated() = 0;
    virtual ShortRect GetRectIncludingDockedToolBarsInflated() = 0;
    virtual bool IsRectSemiHiddenUp(int edge, int coordinate, int extent) = 0;
    virtual bool IsRectSemiHiddenDown(int edge, int coordinate, int extent) = 0;
    virtual bool IsRectSemiHiddenRight(int edge, int coordinate, int extent) = 0;
    virtual bool IsRectSemiHiddenLeft(int edge, int coordinate, int extent) = 0;
    virtual void ToggleHeight(bool minimized) = 0;
    virtual ShortRect GetRectWithinDockedToolBars() = 0;
    virtual ShortRect GetRectIncludingDockedToolBars() = 0;
    virtual ShortRect GetRectIncludingDockedToolBars(const ShortRect& rect, bool& flag) = 0;
    virtual void ToggleHeightIfMinimized(bool minimized, const std::string& section) = 0;
    virtual bool IsPointInRect(const LongPoint& point) = 0;
    virtual std::string GetPrefix() = 0;
    virtual void MoveToolbar(CwToolBar* palette, long x, long y, long extra) = 0;
    virtual void CaptureChanged(const LongPoint& point) = 0;
    virtual bool UseApplicationPrefix() = 0;

protected:
    CwToolBar* m_palette;
};

class CwToolBar : public CwWindow, public ToolbarLayout::DockingDelegate {
public:
    // 0 floating palette window, 1 docked (made by no road: dialog palettes never dock), 2 pop-up.
    enum DialogTypeEnum : int { kFloatingPalette = 0, kDockedPalette = 1, kPopupPalette = 2 };
    using ShortRect = qk::RectTemplate<short>;
    using ShortPoint = qk::PointTemplate3D<short>;

    // A dialog palette of that resource.
    explicit CwToolBar(short resourceId);
    // A model palette.
    explicit CwToolBar(std::shared_ptr<ToolbarContext::NativeWindowModel> model);
    ~CwToolBar() override;

    // ---- registry ----
    // The palette when it is registered, else null.
    static CwToolBar* FindToolBar(const void* palette);
    // The first registered palette (pointer order) of that unique id other than except.
    CwToolBar* FindToolBarByID(const std::string& id, const CwToolBar* except);
    virtual std::string GetUniqueID();
    // The live palettes in registry order; empty without a registry.
    static std::vector<CwToolBar*> SRegisteredToolBars();
    static bool SHasRegistry() { return toolBarList != nullptr; }
    static void DocWindowActivated(void* document);
    virtual void OnDocWindowActivated(void*) { }
    int ChildLevel();
    void SetMainWindow(void* object, CwWindowRef window, CwWindowRef window2, CwWindowRef window3);
    void* GetMainObject() const { return m_mainObject; }

    // ---- kind ----
    std::shared_ptr<ToolbarContext::NativeWindowModel> GetNativeModel() const { return m_nativeModel; }
    bool IsDialogBased() const { return !m_nativeModel; }
    bool IsToolBar() override { return true; }
    virtual bool HasBanner() { return m_owner != nullptr; }
    virtual bool DrawCaption() { return true; }
    virtual bool CanResize() { return false; }
    virtual bool CanMove(const LongPoint&) { return true; }
    virtual int GetCurrentSubtool() { return -1; }
    virtual void SetCurrentSubtool(int, bool) { }
    virtual bool GetItemVisibleInOrientation(int, bool) { return true; }
    bool IsInitialized() const { return m_isInitialized; }
    void SetIntialized(bool initialized) { m_isInitialized = initialized; }
    void SetDefaultHorizontalOrientation(bool horizontal) { m_defaultHorizontal = horizontal; }
    bool GetDefaultHorizontalOrientation() const { return m_defaultHorizontal; }
    virtual bool IsDockable();
    bool IsFloating() const { return m_isFloating; }
    bool IsHorizontal() const { return m_isHorizontal; }
    DockRectList::DockPosition GetDockingSide() const { return m_dockingSide; }
    const ToolBarState& GetOwnState() const { return m_state; }
    ToolBarState& OwnState() { return m_state; }
    CwToolBarCImpl& GetImpl() { return *m_impl; }
    // The palette this one was torn off from, and its torn-off copy; none in the base.
    virtual CwToolBar* GetTornOffFrom() { return nullptr; }
    virtual CwToolBar* GetTornOffCopy() { return nullptr; }

    // ---- windows ----
    void MakeToolBar();
    void MakePopupBar();
    virtual void MakeDialogWindow(DialogTypeEnum type);
    virtual CwPortBase* AssociateWithXMLToolbar();
    virtual void InitializeToolBar(bool create);
    void Destroy() override;
    void InitFloatingDialog() { m_floatingDialog = nullptr; }
    void InitDockedDialog() { }
    compat::DialogRef GetFloatingDialog() const { return m_floatingDialog; }
    // The structure widths of the first floating palette window (title bar on top).
    static const ShortRect& GetFrameMargins() { return frameMargins; }

    // ---- showing ----
    void Show(bool show) override;
    void Show(int item, bool show) override { CwWindow::Show(item, show); }
    virtual bool ToggleShowing() override;
    using CwWindow::IsVisible;
    bool IsVisible() override;
    virtual bool IsVirtuallyVisible();
    void BringToFront() override;
    void UpdateWindowNow();

    // ---- geometry ----
    void GetClientSize(long& width, long& height) override;
    void SetClientSize(long width, long height, bool animate) override;
    LongRect GetGlobalRect() override;
    ShortRect GetDialogBounds();
    ShortPoint GetPos();
    void MoveTo(const LongPoint& point) override;
    virtual void SetBounds(const ShortRect& rect);
    void SetItemRect(int item, const LongRect& rect) override { CwWindow::SetItemRect(item, rect); }

    // ---- items ----
    void OnInitDialog() override;
    void RecalcButtonState();
    // Lays a model palette out in the orientation; a dialog palette only notes it.
    virtual void SetButtonPositionsHorizontal(bool horizontal, void* extra);
    int GetDefaultItem() override;
    void SetHighlighted(int item) override;
    void OnTimer(const LongPoint& mouse) override;
    void CheckAssigns();
    void ValidateContent() override;
    compat::OSStatus EventProc(compat::EventHandlerCallRef callRef, compat::Event& event) override;
    void OnMouseDblClick(const LongPoint& point) override;
    virtual void FinishDragging(const ShortRect&, const LongPoint&) { }
    // A click on an item: self-drawn and disabled items are tracked by the palette (a quick
    // release counts at the press point); noErr when handled.
    compat::OSStatus ControlClick(int item, compat::Point global, std::uint32_t modifiers);

    // ---- banner and pop-ups ----
    bool IsInBanner(const LongPoint& local);
    void ActivateBanner(bool active);
    bool IsBannerActive() const { return m_isBannerActive; }
    virtual void DrawBanner();
    // The one-pixel frame of a floating palette window (theme brush 27).
    void DrawFrame();
    virtual void TearOff() { }
    bool HandlePopupRequest(const compat::Rect& anchor, const std::string& toolbarID) override;
    bool HandlePopupMouseMove(const ToolbarLayout::LayoutPoint& point) override;
    bool IsMouseOverPopup(const ToolbarLayout::LayoutPoint& point) override;
    bool HandlePopupFinish(const ToolbarLayout::LayoutPoint& point) override;
    void SetTearPopup(std::shared_ptr<CwToolBar> palette) { m_tearPopup = std::move(palette); }

    // ---- templates ----
    // The button that asks for the templates pop-up, and the pseudo-item that stands for it.
    static constexpr const char* kTemplatesToolBarID = "TemplatesToolBarID";
    static constexpr int kTemplateItem = 26;
    using OrderedTemplates = std::map<std::uint32_t, GridToolBar*>;
    // The template palettes by command: none here, where the templates button shows the menu of
    // the template palettes instead.
    static OrderedTemplates GetOrderedTemplates() { return {}; }
    // Offers the template palettes for the template item; nothing is made of them here.
    virtual void SelectFromTemplate(int, const OrderedTemplates&) { }
    // Where the templates button was when it last asked, in the palette's own coordinates.
    const LongRect& GetTemplateItemRect() const { return m_templateItemRect; }
    const std::shared_ptr<CwToolBar>& GetTearPopup() const { return m_tearPopup; }

    // ---- docking ----
    void CalculateSnappedRect(bool horizontal, ToolbarLayout::EdgeType edge, const ToolbarLayout::LayoutPoint& pointer,
                              compat::Rect& rect, ToolbarLayout::LayoutPoint& grabOffset,
                              ToolbarLayout::EdgeType& outEdge) override;
    void HandleDragComplete(ToolbarLayout::EdgeType edge, const compat::Rect& rect) override;
    void SetIsFloating(bool floating);
    void SetDockingSide(DockRectList::DockPosition side);
    ShortPoint GetDockPosition() { return ShortPoint(0, 0, 0); }
    bool IsDockingAllowed();
    static bool IsDockingAllowedTargetSpecific() { return true; }
    static std::unique_ptr<DockRectList> CollectDockedRects(const CwToolBar* except);
    ShortRect FindDockingPlace(const ShortRect& rect, DockRectList::DockPosition& side);
    void Dock();
    void Dock(ShortRect rect, DockRectList::DockMode mode, bool keepSide, bool findPlace);
    void Float();
    void Float(const ShortRect& rect, bool pushDocked);
    virtual void AdjustDocumentWindowsToAvoidRect(const ShortRect& rect);
    bool IsCloseToMain(const ShortPoint& point);
    bool IsCloseToMain(const ShortRect& rect);
    bool IsCloseToMain(const ShortPoint& point, const ShortRect& rect)
    {
        return IsCloseToMain(point) || IsCloseToMain(rect);
    }
    bool WantsToBeHorizontal(const ShortPoint& point, const ShortRect& rect);
    bool ShouldBeHorizontal(const ShortPoint& point, const ShortRect& rect);
    void RotateToolBarRectAroundPoint(const ShortPoint& point, ShortRect& rect);
    ShortRect CheckToolBarRotation(short x, short y, ShortRect rect);

    // ---- saved positions ----
    static std::string SGetPreferenceSection(const std::string& name, const std::string& section,
                                             bool useApplicationPrefix, const std::string& extra);
    virtual std::string GetPreferenceSection(const std::string& section);
    std::string GetPreferenceSectionTargetSpecific(const std::string&) { return {}; }
    void SavePreferences(const std::string& section, bool visible, bool floating);
    void ReadSavedPosition(const std::string& section, ToolBarState& state);
    static void SReadSavedPosition(const std::string& section, ToolBarState& state);
    virtual void MoveToSavedPosition(const std::string& section, const ToolBarState& state);

    // The registry's key type: only the keys are used.
    using Registry = std::map<CwToolBar*, ToolBarState>;

private:
    void CommonInit();
    static Registry* toolBarList;
    static ShortRect frameMargins;

    std::int32_t m_minimized = 0;
    ToolBarState m_state;
    void* m_mainObject = nullptr;
    CwWindowRef m_mainWindow = nullptr;
    CwWindowRef m_mainWindow2 = nullptr;
    CwWindowRef m_mainWindow3 = nullptr;
    bool m_isInitialized = false;
    bool m_isFloating = true;
    bool m_isBannerActive = false;
    bool m_defaultHorizontal = true;
    bool m_isHorizontal = false;
    DockRectList::DockPosition m_dockingSide = DockRectList::kNotSet;
    std::shared_ptr<CwToolBar> m_tearPopup;
    LongRect m_templateItemRect;
    std::shared_ptr<CwToolBarCImpl> m_impl;
    std::pair<std::int32_t, std::int32_t> m_horizontalSize{-1, -1};
    std::pair<std::int32_t, std::int32_t> m_verticalSize{-1, -1};
    std::shared_ptr<ToolbarContext::NativeWindowModel> m_nativeModel;
    compat::DialogRef m_floatingDialog = nullptr;
};

// The main screen's rectangle (the arguments are not used).
qk::RectTemplate<short> Screen_GetRectIncludingDockedToolBars(CwWindowRef window = nullptr,
                                                              CwWindowRef window2 = nullptr, bool extra = false);
// The screen that overlaps rect most, less the palettes docked on the main screen; all zero when
// no screen overlaps it.
qk::RectTemplate<short> Screen_FindBoundsWithinDockedToolBars(const qk::RectTemplate<short>& rect,
                                                              const CwToolBar* except);

// Tells the free-screen-area computations about the docked palettes of the registry.
void InstallDockedPalettesProvider();

// The event handler of dialog palette windows: the palette's EventProc, for a registered palette.
compat::OSStatus ToolBarEventHandler(compat::EventHandlerCallRef callRef, compat::Event& event, void* userData);
// The help tag of a palette item: its hot rectangle (global), the texts of the palette's string
// list (the long form from the list of id + 20000 when there is one) and the side (10: outside,
// bottom, right aligned).
struct PaletteHelpTag : compat::Window::HelpTag {
    std::string longText;
    std::int16_t listId = 0;
    std::int16_t longListId = 0;
    int item = 0;
    int side = 10;
};
// The help tag of the item under the global point of a palette window: none for a dispose
// request (1), a window that is no registered palette, no item, or an item beyond the palette's
// string list.
std::optional<PaletteHelpTag> myHMWindowContentProcPtr(CwWindowRef window, compat::Point global, int request = 0);

// Command 103 "toggleToolbarDocking": docks or floats the tool bar named by its auxiliary data.
inline constexpr std::uint32_t kToggleToolbarDocking = 103;
void RegisterToolbarDockingCommand();
int EnableIfToolbarDockable(EnableVisitor* visitor);
void ToggleToolbarDocking(std::uint32_t command);
