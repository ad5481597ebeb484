/*
 * Runs the native side of a toolbar window: it paints the panel, turns window and mouse events
 * into button actions or drags, and reports place and orientation back to the model. SetWindow
 * hooks HandleEvent to the window, and the mouse methods behind it share m_pressed,
 * m_trackingPopup and m_trackingDrag to decide who owns a gesture. A drag goes from MouseDown
 * through WindowWantsToMouseTo, which asks the docking layout for a snapped rectangle, to a last
 * call with complete set on MouseUp. The controller owns its window and buttons, while m_pressed
 * and m_hovered merely point into the button list.
 */
#include "CocoaToolbarModel.h"

#include <algorithm>
#include <cstdlib>

using ToolbarContext::CocoaToolbarModel;

namespace {

constexpr int kStrip = CocoaToolbarModel::kTitleStripHeight;
constexpr int kCloseBoxSize = 11;

// The two grey shadings of the drawn title strip, from the top down.
void FillStrip(cairo_t* cr, int width, bool hilited)
{
    // The strip darkens by 0.15 over its height: from 0.9 to 0.75 normally, from 0.6 to 0.45 when
    // hilited.
    const double top = hilited ? 0.6 : 0.9;
    cairo_pattern_t* shading = cairo_pattern_create_linear(0, 0, 0, kStrip);
    cairo_pattern_add_color_stop_rgba(shading, 0, top, top, top, 1);
    cairo_pattern_add_color_stop_rgba(shading, 1, top - 0.15, top - 0.15, top - 0.15, 1);
    cairo_rectangle(cr, 0, 0, width, kStrip);
    cairo_set_source(cr, shading);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops just the one from its
    // creation.
    cairo_pattern_destroy(shading);
}

// The text cut at the tail with an ellipsis so that it fits the width.
std::string FitText(cairo_t* cr, const std::string& text, double width)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    if (extents.x_advance <= width)
        return text;
    std::string cut = text;
    while (!cut.empty()) {
        // Drop a whole UTF-8 character.
        do
            cut.pop_back();
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80);
        if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0xC0)
            cut.pop_back();
        // The ellipsis is measured together with the text that remains. Once the text is used up
        // the ellipsis is tried alone, and if even that is too wide the result is empty.
        const std::string candidate = cut + "\u2026";
        cairo_text_extents(cr, candidate.c_str(), &extents);
        if (extents.x_advance <= width)
            return candidate;
    }
    return {};
}

}  // namespace

MacToolbarNativeController::MacToolbarNativeController(CocoaToolbarModel* model)
    : m_model(model)
{
}

MacToolbarNativeController::~MacToolbarNativeController()
{
    // The timer's callback captures this, so the timer has to go before the object does.
    StopTicking();
    m_buttons.clear();
    if (m_window)
        compat::DisposeWindow(m_window);
}

// Only builds the window. It delivers no events here and is not owned by the controller until it
// is passed to SetWindow.
compat::WindowRef MacToolbarNativeController::MakePanel(const compat::Rect& content, unsigned styleMask)
{
    const compat::WindowClass windowClass =
        (styleMask & kTitled) ? compat::WindowClass::Floating : compat::WindowClass::Toolbar;
    return compat::CreateNewWindow(windowClass, compat::kWindowNoActivatesAttribute, content);
}

// Takes ownership of the window and disposes the one held before; null just lets go of the old
// one. Passing the current window again changes nothing, not even the style mask.
void MacToolbarNativeController::SetWindow(compat::WindowRef window, unsigned styleMask)
{
    if (window == m_window)
        return;
    m_pressed = m_hovered = nullptr;
    if (m_window)
        compat::DisposeWindow(m_window);
    m_window = window;
    m_styleMask = styleMask;
    if (!m_window)
        return;
    m_window->SetRefCon(this);
    // Each kind listed here has its case in HandleEvent, so a new one has to be added in both
    // places. The handler captures this, which ties its use to the controller's lifetime.
    compat::InstallEventHandler(
        m_window->Target(),
        {{compat::kEventClassMouse, compat::kEventMouseDown},
         {compat::kEventClassMouse, compat::kEventMouseUp},
         {compat::kEventClassMouse, compat::kEventMouseDragged},
         {compat::kEventClassMouse, compat::kEventMouseMoved},
         {compat::kEventClassWindow, compat::kEventWindowDrawContent},
         {compat::kEventClassWindow, compat::kEventWindowClose},
         {compat::kEventClassWindow, compat::kEventWindowDispose},
         {compat::kEventClassWindow, compat::kEventWindowBoundsChanged}},
        [this](compat::EventHandlerCallRef next, compat::Event& event) { return HandleEvent(next, event); });
}

void MacToolbarNativeController::CreateWindowAtPoint(const ToolbarLayout::LayoutPoint& point, bool floating)
{
    m_model->CreateNativeToolbar(point, floating);
    LayoutWindow(floating, m_model->GetOrientation() == ToolbarLayout::kHorizontal);
}

// The orientation argument is ignored. A floating panel only updates its strip and close box
// flags, while a docked one gives up the strip and leaves the bounds to the model.
void MacToolbarNativeController::LayoutWindow(bool floating, bool)
{
    if (!m_window)
        return;
    if (floating) {
        // Only a borderless window gets a drawn strip; a titled one has the system's bar.
        m_hasTitleStrip = m_styleMask == kBorderless;
        m_titleStripCloseBox = m_hasTitleStrip && m_model->IsCloseable();
    } else {
        m_hasTitleStrip = false;
        m_model->HandleBoundsChangeRequest();
    }
    Redraw();
}

// The origin is not used: WindowWantsToMouseTo has already moved the window when it calls this. An
// edge of kEdgeNone means floating.
void MacToolbarNativeController::ReLayoutWindowAtOrigin(const compat::Point&, ToolbarLayout::EdgeType edge)
{
    LayoutWindow(edge == ToolbarLayout::kEdgeNone, m_model->GetOrientation() == ToolbarLayout::kHorizontal);
}

bool MacToolbarNativeController::HandleRightClick(const ToolbarLayout::LayoutPoint& point)
{
    if (ToolbarLayout::DockingDelegate* delegate = m_model->GetDockingDelegate())
        return delegate->HandleRightMouseClick(point);
    return false;
}

// The anchor is in content coordinates, as MouseDown computes it. True marks the start of a drag;
// WindowWantsToMouseTo passes false to get the layout of the drag under way.
void MacToolbarNativeController::WindowStartingToDrag(const ToolbarLayout::LayoutPoint& anchor)
{
    m_model->GetDraggingLayout(true, anchor);
}

// Follows one mouse position in global coordinates. The docking layout fills in the rectangle,
// anchor and edge. The model gets the anchor and dock position on each call, but a relayout waits
// until the edge or size changes or the drag ends.
void MacToolbarNativeController::WindowWantsToMouseTo(const compat::Point& mouse, bool complete)
{
    if (!m_window)
        return;
    ToolbarLayout::DockingDelegate* layout = m_model->GetDraggingLayout(false, {});
    if (!layout)
        return;
    const compat::Rect frame = m_window->Bounds(compat::WindowRegion::Content);
    const ToolbarLayout::EdgeType startEdge = m_model->GetDockPosition();
    compat::Rect r;
    ToolbarLayout::LayoutPoint anchor = m_model->GetDragAnchor();
    ToolbarLayout::EdgeType edge = startEdge;
    layout->CalculateSnappedRect(m_model->GetDefaultOrientation() == ToolbarLayout::kHorizontal, startEdge,
                                 {mouse.x, mouse.y}, r, anchor, edge);
    m_model->SetDragAnchor(anchor);
    // A floating toolbar goes back to its default orientation, a docked one follows the direction
    // of its edge.
    const bool floating = edge == ToolbarLayout::kEdgeNone;
    const ToolbarLayout::Orientation orientation = floating
        ? m_model->GetDefaultOrientation()
        : (ToolbarLayout::DockingDelegate::SEdgeIsHorizontal(edge, true) ? ToolbarLayout::kHorizontal
                                                                         : ToolbarLayout::kVertical);
    if (floating)
        r.bottom = static_cast<std::int16_t>(r.bottom + kStrip);
    // Stored before the window moves, because WindowDidMove reads the dock position when the
    // bounds change and would otherwise record the location by the old edge.
    m_model->SetDockPosition(edge);
    // Size differences of up to 2 pixels count as unchanged: on the same edge, a frame 200 wide
    // against a new width of 202 gives no relayout, against 203 it does.
    const bool changed =
        edge != startEdge || std::abs(frame.Width() - r.Width()) > 2 || std::abs(frame.Height() - r.Height()) > 2;
    if (r.left != frame.left || r.top != frame.top)
        m_window->Move(r.left, r.top);
    if (changed || complete) {
        if (m_model->GetOrientation() != orientation)
            m_model->SetOrientation(orientation);
        ReLayoutWindowAtOrigin({r.left, r.top}, edge);
        // The stored location lies below the strip: with r.top at 100, a floating panel is
        // recorded at 100 + kStrip and a docked one at 100.
        m_model->SetLocation({r.left, r.top + (floating ? kStrip : 0)}, true);
    }
    if (complete)
        layout->HandleDragComplete(edge, r);
}

void MacToolbarNativeController::WindowDidMove()
{
    if (!m_window)
        return;
    const compat::Rect content = m_window->Bounds(compat::WindowRegion::Content);
    int y = content.top;
    // Without a system title bar a floating window's content begins with the strip, so the strip
    // is stepped over to get the same kind of location that a drag stores.
    if ((m_styleMask & kTitled) == 0 && m_model->GetDockPosition() == ToolbarLayout::kEdgeNone)
        y += kStrip;
    m_model->SetLocation({content.left, y}, false);
}

void MacToolbarNativeController::WindowWillClose()
{
    // The window stays for a later show; the model remembers that it is closed.
    StopTicking();
    m_model->SetStartShowing(false);
    if (m_window)
        m_window->Hide();
}

// A notice about a window that has already been replaced is ignored. The current one is only
// forgotten, not disposed a second time.
void MacToolbarNativeController::WindowDisposed(compat::WindowRef window)
{
    // Disposed beneath us (a backend switch, a context that went): let go, so that the next
    // showing builds a new window instead of using a dead one.
    if (window != m_window)
        return;
    StopTicking();
    m_pressed = m_hovered = nullptr;
    // A drag begun in the dead window must not carry on in the next one.
    m_trackingDrag = m_hasDragged = false;
    m_window = nullptr;
}

void MacToolbarNativeController::ApplicationTerminating()
{
    if (!m_window)
        return;
    StopTicking();
    m_window->Hide();
    m_model->SetTerminating(true);
}

void MacToolbarNativeController::StartTicking()
{
    if (m_pollingTimer)
        return;
    m_pollingTimer = compat::InstallEventLoopTimer(0.2, 0.2, [this](compat::EventLoopTimerRef) { UpdateTicks(); });
}

void MacToolbarNativeController::StopTicking()
{
    if (!m_pollingTimer)
        return;
    compat::RemoveEventLoopTimer(m_pollingTimer);
    // A null timer is what lets StartTicking install a new one.
    m_pollingTimer = nullptr;
}

void MacToolbarNativeController::SetTitleStripHilited(bool hilited)
{
    if (hilited == m_titleStripHilited)
        return;
    m_titleStripHilited = hilited;
    Redraw();
}

// Takes ownership of the button, which must not be null because drawing and hit testing
// dereference it unchecked. The returned pointer survives later additions, since growing the list
// moves only the owning pointers; it ends with RemoveAllButtons or the controller.
ToolbarButtonView* MacToolbarNativeController::AddButton(std::unique_ptr<ToolbarButtonView> button)
{
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
}

void MacToolbarNativeController::RemoveAllButtons()
{
    // Both point at buttons owned by the list and would dangle once it is cleared.
    m_pressed = m_hovered = nullptr;
    m_buttons.clear();
    m_separators.clear();
}

// Takes a global point and makes it local to the content: with the content's left at 300, a global
// x of 312 becomes 12. Disabled buttons are found too, so callers have to check for them; hidden
// ones are passed over.
ToolbarButtonView* MacToolbarNativeController::ButtonAt(compat::Point global) const
{
    if (!m_window)
        return nullptr;
    const compat::Rect content = m_window->Bounds(compat::WindowRegion::Content);
    const compat::Point local{static_cast<std::int16_t>(global.x - content.left),
                              static_cast<std::int16_t>(global.y - content.top)};
    // Searched backwards because the button drawn last lies on top where two overlap.
    for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it)
        if (!(*it)->IsHidden() && (*it)->Contains(local))
            return it->get();
    return nullptr;
}

// The order is top, left, bottom, right, so the box runs from 2 to 13 downwards and from 1 to 12
// across.
compat::Rect MacToolbarNativeController::CloseBoxRect() const { return {2, 1, 2 + kCloseBoxSize, 1 + kCloseBoxSize}; }

// Redraw calls this outside any draw event, so window and surface are both checked here;
// DrawContent relies on that check.
void MacToolbarNativeController::Paint()
{
    if (!m_window || !m_window->Surface())
        return;
    cairo_t* cr = cairo_create(m_window->Surface());
    DrawContent(cr);
    cairo_destroy(cr);
}

// Paints into the surface at once, then marks the whole window so that the new content gets shown.
void MacToolbarNativeController::Redraw()
{
    Paint();
    if (m_window)
        m_window->InvalAll();
}

void MacToolbarNativeController::DrawContent(cairo_t* cr)
{
    const compat::Rect content = m_window->Bounds(compat::WindowRegion::Content);
    const int width = content.Width(), height = content.Height();
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    // The frame of the content, one pixel inside its bounds.
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_set_line_width(cr, 1);
    // The half pixel centres the one-pixel stroke on whole pixels and keeps it sharp. At a width
    // of 100 the sides run at 1.5 and 98.5, which fills columns 1 and 98.
    cairo_rectangle(cr, 1.5, 1.5, width - 3, height - 3);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.62, 0.62, 0.62);
    for (const compat::Rect& line : m_separators) {
        // A separator of no width or height is still drawn one pixel thick.
        cairo_rectangle(cr, line.left, line.top, std::max(1, line.Width()), std::max(1, line.Height()));
        cairo_fill(cr);
    }
    // Later buttons cover earlier ones, and the strip comes last so that it covers them all.
    for (const auto& button : m_buttons)
        button->Draw(cr);
    if (m_hasTitleStrip)
        DrawTitleStrip(cr, width);
    cairo_restore(cr);
}

void MacToolbarNativeController::DrawTitleStrip(cairo_t* cr, int width) const
{
    const std::string& title = m_window->Title();
    if (title.empty())
        return;
    cairo_save(cr);
    FillStrip(cr, width, m_titleStripHilited);
    double left = 0;
    if (m_titleStripCloseBox) {
        const compat::Rect box = CloseBoxRect();
        cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, box.left + 2, box.top + 2);
        cairo_line_to(cr, box.right - 2, box.bottom - 2);
        cairo_move_to(cr, box.right - 2, box.top + 2);
        cairo_line_to(cr, box.left + 2, box.bottom - 2);
        cairo_stroke(cr);
        left = box.right;
    }
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, title.c_str(), &extents);
    // Centred, but never left of the close box.
    const double x = std::max(left, width / 2.0 - extents.x_advance / 2);
    // The text may run to 2 pixels before the right edge. At a width of 100, a title of 60 starts
    // at 20 and fits; one of 120 would start at -10, so beside a close box it starts at 12 and is
    // cut to 86.
    const std::string shown = FitText(cr, title, width - x - 2);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x, kStrip - 4);
    cairo_show_text(cr, shown.c_str());
    cairo_restore(cr);
}

compat::OSStatus MacToolbarNativeController::HandleEvent(compat::EventHandlerCallRef next, compat::Event& event)
{
    // Event kinds are numbered per class, so the class is tested first. Everything else is taken
    // as a mouse event, the only other class installed.
    if (event.eventClass == compat::kEventClassWindow) {
        switch (event.kind) {
        case compat::kEventWindowDrawContent:
            Paint();
            return compat::noErr;
        case compat::kEventWindowClose:
            WindowWillClose();
            return compat::noErr;
        case compat::kEventWindowDispose:
            WindowDisposed(event.window);
            return compat::noErr;
        case compat::kEventWindowBoundsChanged:
            // The rest of the handler chain runs first, so that WindowDidMove reads the bounds
            // after the default handling.
            compat::CallNextEventHandler(next, event);
            WindowDidMove();
            return compat::noErr;
        default:
            return compat::eventNotHandledErr;
        }
    }
    switch (event.kind) {
    case compat::kEventMouseDown:
        MouseDown(event);
        return compat::noErr;
    case compat::kEventMouseDragged:
        MouseDragged(event);
        return compat::noErr;
    case compat::kEventMouseUp:
        MouseUp(event);
        return compat::noErr;
    case compat::kEventMouseMoved:
        MouseMoved(event);
        return compat::noErr;
    default:
        return compat::eventNotHandledErr;
    }
}

// Tries the claims on a click in a fixed order: right click, close box, button, and last a drag of
// the panel.
void MacToolbarNativeController::MouseDown(const compat::Event& event)
{
    const compat::Point global = event.mouseLocation;
    // A control-click is a right click.
    if (event.mouseButton == 2 || (event.modifiers & compat::controlKey)) {
        HandleRightClick({global.x, global.y});
        return;
    }
    const compat::Rect content = m_window->Bounds(compat::WindowRegion::Content);
    const compat::Point local{static_cast<std::int16_t>(global.x - content.left),
                              static_cast<std::int16_t>(global.y - content.top)};
    if (m_titleStripCloseBox && CloseBoxRect().Contains(local)) {
        WindowWillClose();
        return;
    }
    if (ToolbarButtonView* button = ButtonAt(global)) {
        // A disabled button still swallows the click, so pressing it does not start a drag.
        if (!button->IsEnabled())
            return;
        // Such a button acts at once and never becomes m_pressed, so the release does not trigger
        // it again.
        if (button->GetSendOn() == ToolbarButtonView::SendOn::MouseDown) {
            button->SendAction();
            Redraw();
            return;
        }
        m_pressed = button;
        button->SetPressed(true);
        Redraw();
        return;
    }
    m_trackingDrag = true;
    // Until the mouse really moves this is a plain click, and MouseUp then skips the end of the
    // drag.
    m_hasDragged = false;
    WindowStartingToDrag({local.x, local.y});
}

void MacToolbarNativeController::MouseDragged(const compat::Event& event)
{
    const compat::Point global = event.mouseLocation;
    if (m_pressed) {
        // A held button keeps the gesture even when the mouse leaves it: it pops up outside and
        // goes down again inside, with a redraw only when that state flips.
        const bool inside = ButtonAt(global) == m_pressed;
        if (inside != m_pressed->IsPressed()) {
            m_pressed->SetPressed(inside);
            Redraw();
        }
        return;
    }
    if (m_trackingPopup) {
        MouseDraggedTo(global);
        return;
    }
    if (m_trackingDrag) {
        WindowWantsToMouseTo(global, false);
        m_hasDragged = true;
    }
}

void MacToolbarNativeController::MouseUp(const compat::Event& event)
{
    const compat::Point global = event.mouseLocation;
    if (ToolbarButtonView* button = m_pressed) {
        // The button is let go and its state reset before the action runs, and it is not touched
        // afterwards, so an action may remove the buttons.
        m_pressed = nullptr;
        const bool inside = ButtonAt(global) == button;
        button->SetPressed(false);
        if (inside)
            button->SendAction();
        Redraw();
        return;
    }
    if (m_trackingPopup) {
        m_trackingPopup = false;
        CompletePopup(global);
        return;
    }
    // Only a drag that moved gets the completing call, which lays out the panel once more and
    // tells the docking layout that the drag is over.
    if (m_trackingDrag && m_hasDragged)
        WindowWantsToMouseTo(global, true);
    m_trackingDrag = false;
}

void MacToolbarNativeController::MouseMoved(const compat::Event& event)
{
    ToolbarButtonView* button = ButtonAt(event.mouseLocation);
    if (button == m_hovered)
        return;
    // The cast gives null both for no button and for a button without roll-over, so neither case
    // needs a test of its own.
    auto* before = dynamic_cast<RollOverButton*>(m_hovered);
    if (before)
        before->Highlight(false);
    m_hovered = button;
    if (auto* now = dynamic_cast<RollOverButton*>(button); now && now->IsEnabled())
        now->Highlight(true);
    if (button && !button->ShownToolTip().empty()) {
        // Button frames are relative to the content but the tag's rectangle is global: a frame
        // left of 10 in content at 300 becomes 310.
        const compat::Rect content = m_window->Bounds(compat::WindowRegion::Content);
        const compat::Rect& f = button->Frame();
        m_window->SetHelpTag(compat::Window::HelpTag{
            {static_cast<std::int16_t>(f.top + content.top), static_cast<std::int16_t>(f.left + content.left),
             static_cast<std::int16_t>(f.bottom + content.top), static_cast<std::int16_t>(f.right + content.left)},
            button->ShownToolTip()});
    } else {
        m_window->SetHelpTag(std::nullopt);
    }
    // Reached once on leaving the buttons, because further moves over empty space return early
    // with m_hovered already null.
    if (!button)
        MouseExited();
    Redraw();
}
