/*
 * Builds the native panels of XML toolbars and carries clicks, drags and enabling passes between
 * their button views and the toolbar model. A layout makes a view and a wrapper for each button
 * item and links them by tag; a click then finds its wrapper by tag and fires a command, opens a
 * menu or pops up another toolbar as a palette. While a palette is up, the controller remembers
 * its former place, tracks the mouse over it and finally restores it or leaves it torn off. Views
 * belong to the controller and wrappers point to them without owning them, so wrappers must be
 * unbound before views are removed.
 */
#include "MacXMLToolbar.h"

#include "CarbonMenus.h"
#include "CwToolBar.h"
#include "EnableVisitor.h"
#include "GuiContext.h"
#include "MacGraphic.h"
#include "PlatformHooks.h"
#include "PreferenceStore.h"
#include "ToolBarCollection.h"
#include "ZvServices.h"
#include "ZvTemplateService.h"
#include "ZvViewService.h"

#include "compatEvents.h"
#include "compatMenus.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>

namespace {
// Height of the grab band that a floating bar carries above its item area; docked bars are sized
// without it.
constexpr int kStrip = ToolbarContext::CocoaToolbarModel::kTitleStripHeight;
constexpr int kMaxPanelSide = ToolbarContext::CocoaToolbarModel::kMaxWindowSide;

int PanelSide(int pixels) { return std::clamp(pixels, 0, kMaxPanelSide); }

// Sums are formed in 64 bits and clamped here, because a plain cast to 16 bits would wrap: 40000
// becomes 32767 instead of a negative coordinate.
std::int16_t Coordinate(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}
}  // namespace

namespace XMLToolbars {

namespace {

// One command at a time in the plug-in: taken when a command is asked for, given back after it ran.
std::mutex& CommandInProgress()
{
    static std::mutex lock;
    return lock;
}

// A null text and a text without a string both come back as an empty string, so callers need just
// one test.
std::string TextOf(const std::shared_ptr<ToolbarContext::UserViewableText>& text)
{
    if (!text)
        return {};
    return text->GetUserViewableString().value_or(std::string());
}

// The image is borrowed: the graphic keeps the reference, and callers must not release it.
compat::CGImageRef ImageOf(const std::shared_ptr<ToolbarContext::Graphic>& graphic)
{
    auto* mac = dynamic_cast<ToolbarContext::MacGraphic*>(graphic.get());
    return mac ? mac->GetNativeImage() : nullptr;
}

}  // namespace

// ---- MacButtonWrapper ----

MacButtonWrapper::~MacButtonWrapper() = default;

// Builds the menu on first use and then returns the cached one. The pointer belongs to m_menu. On
// failure nothing is cached, so the next call tries again.
ToolbarContext::CarbonMenuWrapper* MacButtonWrapper::GetMenu()
{
    if (m_menu)
        return m_menu.get();
    const std::shared_ptr<ToolbarContext::XMLMenu> xml = GetAppropriateMenu();
    compat::MenuRef menu = nullptr;
    if (!xml || compat::CreateNewMenu(0, 0, menu) != compat::noErr || !menu)
        return nullptr;
    // The wrapper keeps its own reference to the native menu.
    m_menu = std::make_shared<ToolbarContext::CarbonMenuWrapper>(menu, xml, 0, true);
    compat::ReleaseMenu(menu);
    m_menu->Build(nullptr);
    return m_menu.get();
}

// Returns false only when there is no menu to show; dismissing the menu without a choice still
// counts as handled. The menu is rebuilt and run through an enabling pass each time, so it
// reflects the current front document.
bool MacButtonWrapper::PopUpMenu()
{
    ToolbarContext::CarbonMenuWrapper* wrapper = GetMenu();
    if (!wrapper)
        return false;
    EnableVisitor visitor(ZvServices::View()->FrontDocument(), nullptr, nullptr);
    wrapper->Build(&visitor);
    wrapper->Accept(visitor, INT_MAX);
    compat::MenuRef menu = wrapper->GetNativeMenu();
    const compat::Rect button = GetScreenRect();
    // A menu button keeps its pressed look while its menu is up.
    if (m_view)
        m_view->SetPressed(true);
    Changed();
    const std::uint32_t choice = compat::PopUpMenuSelect(menu, button.bottom, button.left, 0);
    if (m_view)
        m_view->SetPressed(false);
    // The choice packs the menu ID in the high 16 bits and the item index in the low 16:
    // 0x00850003 means item 3 of menu 133. Index 0 means that nothing was chosen.
    Changed();
    // A hidden item's command may have gone from the menu meanwhile: ask the menu it came from.
    const auto item = static_cast<compat::MenuItemIndex>(choice & 0xFFFF);
    if (item == 0)
        return true;
    CommandNumber command = 0;
    const auto menuID = static_cast<compat::MenuID>(choice >> 16);
    // The item may come from a submenu, whose ID differs from that of the button's own menu, so
    // the menu is then looked up by ID.
    compat::MenuRef chosen = compat::GetMenuID(menu) == menuID ? menu : compat::GetMenuHandle(menuID);
    compat::MenuCommand id = 0;
    if (chosen && compat::GetMenuItemCommandID(chosen, item, id) == compat::noErr)
        command = id;
    if (command != 0 && command != static_cast<CommandNumber>(-1))
        ToolbarContext::Command::SFire(command, compat::GetMenuItemText(chosen, item), 0, nullptr);
    return true;
}

// Binds the wrapper to a view, or unbinds it when given null. A new view first receives the
// current enabled, toggled and visible state, since the change handlers act only on later changes.
void MacButtonWrapper::SetButton(ToolbarButtonView* view)
{
    m_view = view;
    if (m_view) {
        m_view->SetEnabled(IsEnabled());
        m_view->SetState(IsToggledOn() ? 1 : 0);
        m_view->SetHidden(!IsVisible());
    }
    ConnectToSources();
}

void MacButtonWrapper::SyncToggleState()
{
    if (!m_view)
        return;
    m_view->SetState(IsToggledOn() ? 1 : 0);
    Changed();
}

// Works out whether the button is enabled, stores that as 1 for enabled or 2 for disabled, and
// returns it so that the containing bar can combine results. A sub-toolbar that cannot be found,
// on a button without its own command, leaves it disabled.
bool MacButtonWrapper::Accept(EnableVisitor& visitor, int depth)
{
    bool result = false;
    if (const std::string sub = GetSubToolbarID(); !sub.empty()) {
        // This palette is always reported as enabled, without asking the visitor or looking the
        // toolbar up.
        if (sub == "TemplatesToolBarID") {
            Enable(1);
            return true;
        }
        const auto toolbar = ToolbarContext::Context::SGetToolbarByID(sub);
        // A button with a command of its own is as enabled as the command; one without is as
        // enabled as its palette.
        const bool own = GetCommandID() != 0;
        if (own)
            result = visitor.VisitEnableable(this);
        // The palette is visited even when the button's own command decides the result, so that
        // its buttons are updated in the same pass.
        if (toolbar) {
            const bool palette = toolbar->Accept(visitor, depth - 1);
            if (!own)
                result = palette;
        }
    } else if (ToolbarContext::CarbonMenuWrapper* menu =
                   dynamic_cast<MenuToolbarButton*>(m_view) ? GetMenu() : nullptr) {
        // A menu button is as enabled as its menu; its own status is not used.
        visitor.VisitEnableable(this);
        result = menu->Accept(visitor, depth);
    } else {
        result = visitor.VisitEnableable(this);
    }
    Enable(result ? 1 : 2);
    return result;
}

// Brings tip and toggle mark in line with the enabled state. A disabled button shows neither; once
// enabled again it gets both back from the item, not from what the view showed before.
void MacButtonWrapper::HandleEnableChange()
{
    if (!m_view)
        return;
    m_view->SetEnabled(IsEnabled());
    if (IsEnabled()) {
        if (const std::string tip = TextOf(GetAppropriateTooltip(false)); !tip.empty())
            m_view->SetToolTip(tip);
        SyncToggleState();
    } else {
        // The view keeps its last tip for hovering.
        m_view->SetToolTip({});
        m_view->SetState(0);
    }
    Changed();
}

void MacButtonWrapper::HandleVisibilityChange()
{
    if (!m_view)
        return;
    m_view->SetHidden(!IsVisible());
    Changed();
}

// Title changes are ignored in title mode 0, in which the layout sets no title either. An image
// change also reapplies the enabled state to the view.
void MacButtonWrapper::HandleDataSourceChange(std::uint32_t, ToolbarContext::DataSourceType type)
{
    if (!m_view)
        return;
    if (type == ToolbarContext::kDataSourceString) {
        if (GetTitleMode() == 0)
            return;
        m_view->SetTitle(TextOf(GetAppropriateTitle()));
        Changed();
    } else if (type == ToolbarContext::kDataSourceImage) {
        m_view->SetImage(ImageOf(GetAppropriateGraphic()));
        HandleEnableChange();
        Changed();
    }
}

// View frames are relative to the window content, so the content origin is added: a button at left
// 30 in content starting at 100 lies at 130 on screen. An unbound button or a bar without a window
// gives an empty rectangle.
compat::Rect MacButtonWrapper::GetScreenRect() const
{
    const auto* toolbar = dynamic_cast<const ToolbarModel*>(
        ToolbarContext::Context::SGetToolbarByID(GetItem() ? GetItem()->GetParentToolbarID() : std::string()).get());
    const auto* cocoa = dynamic_cast<const ToolbarContext::CocoaToolbarModel*>(toolbar);
    if (!m_view || !cocoa || !cocoa->GetController() || !cocoa->GetController()->Window())
        return {};
    const compat::Rect content = cocoa->GetController()->Window()->Bounds(compat::WindowRegion::Content);
    const compat::Rect& f = m_view->Frame();
    return {static_cast<std::int16_t>(f.top + content.top), static_cast<std::int16_t>(f.left + content.left),
            static_cast<std::int16_t>(f.bottom + content.top), static_cast<std::int16_t>(f.right + content.left)};
}

void MacButtonWrapper::RolloverHighLight(bool on)
{
    if (!m_view)
        return;
    m_view->SetBordered(on);
    Changed();
}

// ---- firing ----

void FireCommandNow(MacButtonWrapper& wrapper, const std::string& uiElements, int index)
{
    wrapper.FireCommands(uiElements, index);
    wrapper.SyncToggleState();
}

// Outside the plug-in version the command has already run when this returns true; in the plug-in,
// true means only that it was handed to a zero-delay timer. The timer holds the wrapper by shared
// pointer, so a new layout that empties the bar's list in the meantime does not destroy it.
bool FireDelayedCommand(const std::shared_ptr<MacButtonWrapper>& wrapper, const std::string& uiElements, int index)
{
    if (!wrapper)
        return false;
    if (!IsPluginVersion()) {
        FireCommandNow(*wrapper, uiElements, index);
        return true;
    }
    if (!CommandInProgress().try_lock())
        return false;
    compat::InstallEventLoopTimer(0, 0, [wrapper, uiElements, index](compat::EventLoopTimerRef timer) {
        compat::RemoveEventLoopTimer(timer);
        FireCommandNow(*wrapper, uiElements, index);
        CommandInProgress().unlock();
    });
    return true;
}

// ---- MacXMLToolbar ----

MacXMLToolbar::~MacXMLToolbar()
{
    // The views go with the controller; the wrappers must not outlive their binding to them.
    for (const auto& wrapper : m_wrappers)
        wrapper->SetButton(nullptr);
    m_wrappers.clear();
    DestroyNativeToolbarController();
}

// Does nothing if a controller exists, so an existing window and its buttons survive repeated
// calls.
void MacXMLToolbar::CreateNativeToolbarController()
{
    if (!m_controller)
        m_controller = std::make_unique<MacXMLToolbarNative>(this);
}

void MacXMLToolbar::CreateNativeToolbar(const ToolbarLayout::LayoutPoint& location, bool floating)
{
    CreateNativeToolbarController();
    const compat::Rect r = CalculateRect(GetOrientation());
    const int width = PanelSide(r.Width());
    const int height = PanelSide(r.Height() + (floating ? kStrip : 0));
    // The item area sits at the location; a floating bar's grab band lies above it.
    const std::int64_t top = std::int64_t{location.v} - (floating ? kStrip : 0);
    const compat::Rect content{Coordinate(top), Coordinate(location.h), Coordinate(top + height),
                               Coordinate(std::int64_t{location.h} + width)};
    compat::WindowRef window = MacToolbarNativeController::MakePanel(content, MacToolbarNativeController::kUtility);
    if (!window)
        return;
    if (const std::optional<std::string> title = GetTitle())
        window->SetTitle(*title);
    m_controller->SetWindow(window, MacToolbarNativeController::kUtility);
    SetLocation(location, false);
}

// Showing the bar runs a full enabling pass against the front document before the redraw, so
// buttons do not appear with a stale state. Hiding skips this.
void MacXMLToolbar::Show(bool show)
{
    CocoaToolbarModel::Show(show);
    if (show && m_controller) {
        EnableVisitor visitor(ZvServices::View()->FrontDocument(), nullptr, nullptr);
        Accept(visitor, INT_MAX);
        m_controller->Redraw();
    }
}

// Returns whether any button is enabled. With a positive depth every button is visited and
// updated; at depth 0 or below the first enabled one settles the answer and the rest are left as
// they were.
bool MacXMLToolbar::Accept(EnableVisitor& visitor, int depth)
{
    if (!m_controller)
        return ToolbarModel::Accept(visitor, depth);
    bool any = false;
    // A copy: an enabling pass may lay the bar out again.
    const std::vector<std::shared_ptr<MacButtonWrapper>> wrappers = m_wrappers;
    for (const auto& wrapper : wrappers) {
        if (wrapper->Accept(visitor, depth - 1)) {
            any = true;
            if (depth <= 0)
                break;
        }
    }
    return any;
}

// Tags are the 1-based item positions given out by LayoutWindow. Wrappers without a view, such as
// a menu button that has no menu, are passed over.
std::shared_ptr<MacButtonWrapper> MacXMLToolbar::GetButtonWrapperWithTag(int tag) const
{
    for (const auto& wrapper : m_wrappers)
        if (wrapper->GetButton() && wrapper->GetButton()->Tag() == tag)
            return wrapper;
    return nullptr;
}

// Disabled views count as no hit, so popup tracking can neither highlight nor fire them.
std::shared_ptr<MacButtonWrapper> MacXMLToolbar::FindButtonAtPoint(const ToolbarLayout::LayoutPoint& point) const
{
    if (!m_controller)
        return nullptr;
    ToolbarButtonView* view =
        m_controller->ButtonAt({static_cast<std::int16_t>(point.h), static_cast<std::int16_t>(point.v)});
    if (!view || !view->IsEnabled())
        return nullptr;
    for (const auto& wrapper : m_wrappers)
        if (wrapper->GetButton() == view)
            return wrapper;
    return nullptr;
}

}  // namespace XMLToolbars

// ---- MacXMLToolbarNative ----

using XMLToolbars::MacButtonWrapper;
using XMLToolbars::XMLToolbarButton;

MacXMLToolbarNative::MacXMLToolbarNative(XMLToolbars::MacXMLToolbar* model)
    : MacToolbarNativeController(model)
    , m_xmlModel(model)
{
}

// Rebuilds the bar from its items; no view or wrapper from the previous layout is reused. Callers
// must size the window first, because its content height determines where the items go.
void MacXMLToolbarNative::LayoutWindow(bool floating, bool horizontal)
{
    compat::WindowRef window = Window();
    if (!window)
        return;
    // This is the model's own list, changed in place. The old wrappers let go of their views
    // before RemoveAllButtons takes those views away.
    auto& wrappers = m_xmlModel->ButtonWrappers();
    for (const auto& wrapper : wrappers)
        wrapper->SetButton(nullptr);
    wrappers.clear();
    RemoveAllButtons();
    const ToolbarLayout::Orientation orientation = horizontal ? ToolbarLayout::kHorizontal : ToolbarLayout::kVertical;
    const XMLToolbars::CellGrid grid = m_xmlModel->GetCellGeometries(orientation);
    const compat::Rect r = m_xmlModel->CalculateRect(orientation);
    // The item area is the bottom of the content; the grab band is above it.
    const int offset = std::max(0, window->Bounds(compat::WindowRegion::Content).Height() - r.Height());
    const auto& items = m_xmlModel->GetItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::shared_ptr<XMLToolbars::XMLToolbarItem>& item = items[i];
        // Tags count all items, separators and banners included, so the third item has tag 3
        // whatever precedes it. HandleButtonDown treats tags below 1 as no button.
        const int tag = static_cast<int>(i) + 1;
        const XMLToolbars::ToolbarCellGeometry l = m_xmlModel->GetItemLocation(grid, item.get());
        const std::int64_t top = std::int64_t{offset} + l.y;
        const compat::Rect frame{Coordinate(top), Coordinate(l.x), Coordinate(top + l.height),
                                 Coordinate(std::int64_t{l.x} + l.width)};
        std::string tip;
        if (item->IsEnabled())
            if (const auto tooltip = item->GetAppropriateTooltip(false))
                tip = tooltip->GetUserViewableString().value_or(std::string());
        if (const auto button = std::dynamic_pointer_cast<XMLToolbarButton>(item)) {
            auto wrapper = std::make_shared<MacButtonWrapper>(item);
            const int style = wrapper->GetButtonStyle(orientation);
            std::unique_ptr<ToolbarButtonView> view;
            if (style == XMLToolbarButton::kSubToolbar) {
                view = std::make_unique<SubToolbarButton>(frame);
            } else if (style == XMLToolbarButton::kMenu) {
                // A menu button without a menu leaves a gap.
                if (wrapper->GetAppropriateMenu())
                    view = std::make_unique<MenuToolbarButton>(frame);
            } else {
                view = std::make_unique<RollOverButton>(frame);
            }
            if (view) {
                if (const auto title = wrapper->GetAppropriateTitle(); title && wrapper->GetTitleMode() != 0)
                    view->SetTitle(title->GetUserViewableString().value_or(std::string()));
                // These styles act on the press instead of the release, which a popup needs if it
                // is to be tracked while the button is still held.
                if (style == XMLToolbarButton::kActionOnPush || style == XMLToolbarButton::kSubToolbar ||
                    style == XMLToolbarButton::kMenu)
                    view->SetSendOn(ToolbarButtonView::SendOn::MouseDown);
                if (auto* graphic = dynamic_cast<ToolbarContext::MacGraphic*>(wrapper->GetAppropriateGraphic().get()))
                    view->SetImage(graphic->GetNativeImage());
                view->SetToolTip(tip);
                view->SetTag(tag);
                view->action = [this](ToolbarButtonView& sender) { HandleButtonDown(sender); };
                // Ownership of the view moves to the controller here; the wrapper is bound to the
                // pointer that AddButton returns.
                ToolbarButtonView* added = AddButton(std::move(view));
                wrapper->SetRedraw([this] { Redraw(); });
                wrapper->SetButton(added);
            }
            // The wrapper is kept even without a view; the methods that touch the view check for
            // null.
            wrappers.push_back(wrapper);
        } else if (std::dynamic_pointer_cast<XMLToolbars::XMLToolbarSeparator>(item)) {
            AddSeparator(frame);
        } else if (std::dynamic_pointer_cast<XMLToolbars::XMLToolbarBanner>(item)) {
            auto banner = std::make_unique<ToolbarButtonView>(frame);
            if (auto* graphic = dynamic_cast<ToolbarContext::MacGraphic*>(item->GetAppropriateGraphic().get()))
                banner->SetImage(graphic->GetNativeImage());
            banner->SetToolTip(tip);
            // A banner is a button view used as a picture. It gets no wrapper and no tag, and
            // being disabled it is never found by FindButtonAtPoint.
            banner->SetEnabled(false);
            AddButton(std::move(banner));
        }
    }
    MacToolbarNativeController::LayoutWindow(floating, horizontal);
}

// The origin is the top of the whole panel, band included, unlike the location in
// CreateNativeToolbar, which is the top of the item area. Bounds are set before the layout because
// LayoutWindow reads them.
void MacXMLToolbarNative::ReLayoutWindowAtOrigin(const compat::Point& origin, ToolbarLayout::EdgeType edge)
{
    compat::WindowRef window = Window();
    if (!window)
        return;
    const bool floating = edge == ToolbarLayout::kEdgeNone;
    const compat::Rect r = m_xmlModel->CalculateRect(m_xmlModel->GetOrientation());
    const int height = PanelSide(r.Height() + (floating ? kStrip : 0));
    window->SetBounds({origin.y, origin.x, Coordinate(std::int64_t{origin.y} + height),
                       Coordinate(std::int64_t{origin.x} + PanelSide(r.Width()))});
    LayoutWindow(floating, m_xmlModel->GetOrientation() == ToolbarLayout::kHorizontal);
}

// Returns true if the template service handled the click, even with command 0, where there is
// nothing to fire. False tells HandleButtonDown to open the button's own menu instead.
bool MacXMLToolbarNative::PopUpSubtoolMenu(XMLToolbars::MacButtonWrapper& wrapper)
{
    const std::shared_ptr<XMLToolbars::XMLToolbarItem>& item = wrapper.GetItem();
    if (!item || item->GetUniqueID().empty())
        return false;
    const compat::Rect button = wrapper.GetScreenRect();
    const std::optional<std::uint32_t> command =
        ZvServices::Templates()->PopUpSubtoolMenu(item->GetUniqueID(), button.bottom, button.left);
    if (!command)
        return false;
    if (*command != 0)
        ToolbarContext::Command::SFire(*command, {}, 0, nullptr);
    return true;
}

// Dispatches a click by button style: a menu style tries the template menu and then the button's
// own, a sub-toolbar style opens a palette, and any other style fires the command. A sub-toolbar
// that is not a MacXMLToolbar goes to the docking delegate, and a button that names its own bar
// does nothing.
void MacXMLToolbarNative::HandleButtonDown(ToolbarButtonView& sender)
{
    // The tip stays off while the click is handled.
    const std::string tip = sender.ToolTip();
    sender.SetToolTip({});
    const int tag = sender.Tag();
    const int count = static_cast<int>(m_xmlModel->GetItems().size());
    const std::shared_ptr<MacButtonWrapper> wrapper =
        tag >= 1 && tag <= count ? m_xmlModel->GetButtonWrapperWithTag(tag) : nullptr;
    if (wrapper) {
        const int style = wrapper->GetButtonStyle(m_xmlModel->GetOrientation());
        if (style == XMLToolbarButton::kMenu) {
            if (!PopUpSubtoolMenu(*wrapper))
                wrapper->PopUpMenu();
        } else if (style != XMLToolbarButton::kSubToolbar) {
            XMLToolbars::FireDelayedCommand(wrapper, sender.Title(), 0);
        } else if (const auto palette = std::dynamic_pointer_cast<XMLToolbars::MacXMLToolbar>(
                       ToolbarContext::Context::SGetToolbarByID(wrapper->GetSubToolbarID()))) {
            if (palette.get() != m_xmlModel)
                PopUp(palette, wrapper);
        } else if (ToolbarLayout::DockingDelegate* delegate = m_xmlModel->GetDockingDelegate()) {
            delegate->HandlePopupRequest(wrapper->GetScreenRect(), wrapper->GetSubToolbarID());
        }
    }
    sender.SetToolTip(tip);
}

// Tries the right of the button, then the left, each first extending down from the button's top
// and then up from it; the last place is taken without a test. For a button from 100 to 130 with
// top 200 and a palette 80 by 60, these are (130, 200), (20, 200), (130, 140) and (20, 140). The
// result is the item area's corner, while the fit test includes the band above it.
compat::Point MacXMLToolbarNative::PopupLocation(const compat::Rect& button, int width, int height,
                                                 const compat::Rect& screen)
{
    const int sx = button.right, sy = button.top, bw = button.Width();
    const int full = height + kStrip;
    const auto fits = [&](int left, int top) {
        return left >= screen.left && top >= screen.top && left + width <= screen.right && top + full <= screen.bottom;
    };
    const auto at = [](int x, int y) {
        return compat::Point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    };
    // The band of the palette lies above its item area.
    if (fits(sx, sy - kStrip))
        return at(sx, sy);
    if (fits(sx - width - bw, sy - kStrip))
        return at(sx - width - bw, sy);
    if (fits(sx, sy - full))
        return at(sx, sy - height);
    return at(sx - width - bw, sy - height);
}

// Shows another bar as a temporary palette next to the button, undocked, and records what EndPopup
// needs to put it back.
void MacXMLToolbarNative::PopUp(const std::shared_ptr<XMLToolbars::MacXMLToolbar>& palette,
                                const std::shared_ptr<MacButtonWrapper>& from)
{
    // The earlier popup must be undone before the state is saved below. Otherwise, reopening the
    // same palette would record its temporary place as the one to restore.
    if (m_subToolbar)
        EndPopup(false);
    const compat::Rect button = from->GetScreenRect();
    const compat::Rect size = palette->CalculateRect(palette->GetDefaultOrientation());
    compat::Rect screen{};
    const std::vector<compat::Screen> screens = compat::GetScreens();
    for (const compat::Screen& candidate : screens)
        if (candidate.frame.Contains({button.left, button.top}))
            screen = candidate.frame;
    // If no screen contains the button's corner, the first one is used.
    if (screen.IsEmpty() && !screens.empty())
        screen = screens.front().frame;
    const compat::Point at = PopupLocation(button, size.Width(), size.Height(), screen);
    m_subWasShowing = palette->IsShowing();
    m_subLocation = palette->GetLocation();
    m_subEdge = palette->GetDockPosition();
    palette->SetDockPosition(ToolbarLayout::kEdgeNone);
    palette->SetLocation({at.x, at.y}, true);
    if (palette->HasNativeWindow())
        palette->HandleBoundsChangeRequest();
    palette->Show(true);
    if (ToolbarLayout::DockingDelegate* delegate = palette->GetDockingDelegate())
        delegate->ValidateContent();
    m_subToolbar = palette;
    m_popupFrom = from;
    SetTrackingPopup(true);
}

// Returns true once the menu has been shown, whether or not anything was chosen, and false if no
// menu is defined for this use or it cannot be created.
bool MacXMLToolbarNative::HandleRightClick(const ToolbarLayout::LayoutPoint& point)
{
    const std::shared_ptr<ToolbarContext::XMLMenu> xml = ToolbarContext::XMLMenu::SGetMenuForUsage("toolbarClick");
    if (!xml)
        return false;
    EnableVisitor visitor(ZvServices::View()->FrontDocument(), nullptr, nullptr);
    // The docking item says what it will do, and to which bar.
    const bool floating = m_xmlModel->GetDockPosition() == ToolbarLayout::kEdgeNone;
    // Must come before the menu is built and enabled, so that the command already carries its text
    // and toolbar ID. A floating bar gets the text for docking, a docked one the text for
    // floating.
    ToolbarContext::Command::SSetAuxDataForCommand(
        kToggleToolbarDocking,
        AuxData::SCreate(ToolbarContext::Context::SGetLocalizedText(floating ? "MenuItem_DockToolbar_Dock"
                                                                             : "MenuItem_DockToolbar_Float"),
                         {{"toolbarID", m_xmlModel->GetUniqueID()}}, nullptr));
    compat::MenuRef menu = nullptr;
    if (compat::CreateNewMenu(0, 0, menu) != compat::noErr || !menu)
        return false;
    {
        // The inner block ends the wrapper's life before the local menu reference is released
        // below.
        ToolbarContext::CarbonMenuWrapper wrapper(menu, xml, 0, false);
        wrapper.Build(&visitor);
        wrapper.Accept(visitor, INT_MAX);
        const std::uint32_t choice =
            compat::PopUpMenuSelect(menu, static_cast<std::int16_t>(point.v), static_cast<std::int16_t>(point.h), 0);
        if (const auto item = static_cast<compat::MenuItemIndex>(choice & 0xFFFF))
            if (const CommandNumber command = wrapper.GetCommandIDForIndex(item))
                ToolbarContext::Command::SFire(command, compat::GetMenuItemText(menu, item), 0, nullptr);
    }
    compat::ReleaseMenu(menu);
    return true;
}

// Follows the mouse while a palette is up. It either switches to another button's palette or moves
// the highlight within the current one.
void MacXMLToolbarNative::MouseDraggedTo(const compat::Point& global)
{
    if (!m_subToolbar)
        return;
    // Sliding onto another sub-toolbar button of this bar (not covered by the palette) switches to
    // its palette.
    const bool overPalette = m_subToolbar->GetScreenRect().Contains(global);
    if (const std::shared_ptr<MacButtonWrapper> other =
            overPalette ? nullptr : m_xmlModel->FindButtonAtPoint({global.x, global.y});
        other && other != m_popupFrom &&
        other->GetButtonStyle(m_xmlModel->GetOrientation()) == XMLToolbarButton::kSubToolbar) {
        if (const auto palette = std::dynamic_pointer_cast<XMLToolbars::MacXMLToolbar>(
                ToolbarContext::Context::SGetToolbarByID(other->GetSubToolbarID()));
            palette && palette.get() != m_xmlModel) {
            PopUp(palette, other);
            // PopUp has replaced the palette and cleared the highlight, so the rest of this step
            // would work on outdated state.
            return;
        }
    }
    const std::shared_ptr<MacButtonWrapper> over = m_subToolbar->FindButtonAtPoint({global.x, global.y});
    // Moving within the same button, or over none as before, changes nothing and causes no redraw.
    if (over == m_popupHighlight)
        return;
    if (m_popupHighlight)
        m_popupHighlight->RolloverHighLight(false);
    m_popupHighlight = over;
    if (over)
        over->RolloverHighLight(true);
}

// Settles the popup when the mouse is released: over a palette button it fires that button, over
// the rest of the palette it leaves it standing, and elsewhere it puts the palette back. Released
// on the button that opened it, the button's own commands fire.
void MacXMLToolbarNative::CompletePopup(const compat::Point& global)
{
    if (!m_subToolbar)
        return;
    // Copies are needed because EndPopup clears both members.
    const std::shared_ptr<XMLToolbars::MacXMLToolbar> palette = m_subToolbar;
    const std::shared_ptr<MacButtonWrapper> from = m_popupFrom;
    // The hit tests on the palette come before EndPopup, which may hide or move it.
    if (const std::shared_ptr<MacButtonWrapper> chosen = palette->FindButtonAtPoint({global.x, global.y})) {
        EndPopup(false);
        XMLToolbars::FireDelayedCommand(chosen, chosen->GetButton() ? chosen->GetButton()->Title() : std::string(), 0);
        return;
    }
    // Released over its band, the palette is torn off and stays.
    const bool tornOff = palette->PointIsOverToolbar({global.x, global.y});
    EndPopup(tornOff);
    if (!tornOff && m_xmlModel->FindButtonAtPoint({global.x, global.y}) == from)
        from->FireCommands(from->GetButton() ? from->GetButton()->Title() : std::string(), 0);
}

// Ends tracking and drops the popup state. With keep set, the palette stays as the popup left it;
// otherwise visibility, docking and location return to the values saved by PopUp, and the window
// is moved only if it was showing before.
void MacXMLToolbarNative::EndPopup(bool keep)
{
    SetTrackingPopup(false);
    if (m_popupHighlight)
        m_popupHighlight->RolloverHighLight(false);
    m_popupHighlight = nullptr;
    const std::shared_ptr<XMLToolbars::MacXMLToolbar> palette = std::move(m_subToolbar);
    m_subToolbar = nullptr;
    m_popupFrom = nullptr;
    if (!palette || keep)
        return;
    palette->Show(m_subWasShowing);
    palette->SetDockPosition(m_subEdge);
    palette->SetLocation(m_subLocation, true);
    if (m_subWasShowing)
        palette->HandleBoundsChangeRequest();
}

namespace {

// A floating bar that would come up over the front document window goes beside it instead (left
// when the screen has room there, else right), so that neither hides the other.
void MoveBesideFrontDocument(XMLToolbars::MacXMLToolbar& toolbar)
{
    compat::WindowRef document = compat::FrontNonFloatingWindow();
    compat::WindowRef own = toolbar.GetNativeWindow();
    if (!document || !own || toolbar.GetDockPosition() != ToolbarLayout::kEdgeNone)
        return;
    const compat::Rect d = document->Bounds(compat::WindowRegion::Structure);
    const compat::Rect t = own->Bounds(compat::WindowRegion::Structure);
    // Bars that merely touch the document's edge do not overlap it and stay where they are.
    if (t.right <= d.left || d.right <= t.left || t.bottom <= d.top || d.bottom <= t.top)
        return;
    const std::vector<compat::Screen> screens = compat::GetScreens();
    if (screens.empty())
        return;
    compat::Rect area = screens.front().visibleFrame;
    for (const compat::Screen& screen : screens)
        if (screen.frame.Contains({d.left, d.top}))
            area = screen.visibleFrame;
    constexpr int kGap = 4;
    int x = 0;
    // With the document's left edge at 300 and a bar 100 wide, x is 196, so the bar ends at 296
    // and leaves the gap of 4. If neither side has room, the bar is not moved.
    if (d.left - kGap - t.Width() >= area.left)
        x = d.left - kGap - t.Width();
    else if (d.right + kGap + t.Width() <= area.right)
        x = d.right + kGap;
    else
        return;
    // x is where the window's outer left edge should go, but SetLocation takes the item area's
    // position, so the distance between the two is added: outer edge 50 and location 53 turn 196
    // into 199.
    toolbar.SetLocation({x + toolbar.GetLocation().h - t.left, toolbar.GetLocation().v}, true);
    toolbar.HandleBoundsChangeRequest();
}

}  // namespace

// Creates and shows the application's toolbars and returns how many are visible, or 0 without a
// current context. Bars are moved only after being shown, because the overlap test needs their
// native windows.
int ShowStartingXMLToolbars()
{
    if (!ToolbarContext::Context::SGetCurrentContext())
        return 0;
    ToolBarCollection* collection = CreateAppToolBars();
    ShowAppToolBars(nullptr, true, true, false);
    int shown = 0;
    for (ZvToolBar* palette : collection->GetToolBars()) {
        if (!palette->IsVisible())
            continue;
        ++shown;
        // Only a toolbar that was never placed is moved out of the first document's way.
        auto* toolbar = dynamic_cast<XMLToolbars::MacXMLToolbar*>(palette->GetNativeModel().get());
        // The default of -1 stands for a preference that was never stored, so a bar with a saved
        // visibility keeps its place.
        if (toolbar && ReadPrefLong("Palette Visible", -1, palette->GetPreferenceSection("Application").c_str()) == -1)
            MoveBesideFrontDocument(*toolbar);
    }
    return shown;
}
