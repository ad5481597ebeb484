/*
 * Manages the native window of a toolbar: creating it on demand, placing it, showing it and
 * supplying the layout used while it is dragged. The window belongs to a controller object that
 * may not exist yet, so most methods first check for both controller and window. Showing a hidden
 * toolbar is the path that creates the window, moves it back on screen if needed, redraws it and
 * starts its ticks. Hiding reverses the last steps, and destroying the controller hides first.
 */
#include "CocoaToolbarModel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace ToolbarContext {

namespace {

compat::Rect Intersection(const compat::Rect& a, const compat::Rect& b)
{
    compat::Rect r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                   std::min(a.right, b.right)};
    // Rectangles that do not meet can have two negative sides, whose product would look like a
    // real overlap: -5 by -4 gives 20. The zero rectangle makes the callers' area 0.
    if (r.IsEmpty())
        return {};
    return r;
}

bool ContainsRect(const compat::Rect& outer, const compat::Rect& inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
        inner.bottom <= outer.bottom;
}

compat::Rect AtOrigin(const compat::Rect& r)
{
    return {0, 0, static_cast<std::int16_t>(r.Height()), static_cast<std::int16_t>(r.Width())};
}

}  // namespace

CocoaToolbarModel::CocoaToolbarModel() = default;

CocoaToolbarModel::CocoaToolbarModel(std::string nibName)
    : m_nibName(std::move(nibName))
{
}

CocoaToolbarModel::~CocoaToolbarModel() { DestroyNativeToolbarController(); }

void CocoaToolbarModel::CreateNativeToolbarController()
{
    if (!m_controller)
        m_controller = std::make_unique<MacToolbarNativeController>(this);
}

// Tells whether a window already exists and creates none itself. With a nib name set it still
// makes the controller, but the answer stays false.
bool CocoaToolbarModel::LoadNativeToolbarController()
{
    // Windows described by resource files do not exist on this platform: a model that names one
    // gets no window from it.
    if ((m_controller && m_controller->Window()) || m_nibName.empty())
        return m_controller && m_controller->Window();
    CreateNativeToolbarController();
    return false;
}

void CocoaToolbarModel::CreateNativeToolbar(const ToolbarLayout::LayoutPoint& location, bool)
{
    // Without an existing window the location is not stored and nothing is resized.
    if (!LoadNativeToolbarController())
        return;
    SetLocation(location, false);
    HandleBoundsChangeRequest();
}

// Creates the controller and window on first use, hence the const_cast. Group and attributes are
// set just once, when the window is made. Callers must allow for a null result.
compat::Window* CocoaToolbarModel::GetNativeWindow() const
{
    auto* self = const_cast<CocoaToolbarModel*>(this);
    if (!m_controller || !m_controller->Window()) {
        self->CreateNativeToolbarController();
        m_controller->CreateWindowAtPoint(m_controller->Location(), GetStartFloating());
        if (compat::WindowRef window = m_controller->Window()) {
            window->SetGroup(compat::WindowClass::Toolbar);
            window->ChangeAttributes(compat::kWindowNoActivatesAttribute, 0);
        }
    }
    return m_controller->Window();
}

void CocoaToolbarModel::DestroyNativeToolbarController()
{
    if (!m_controller)
        return;
    // Hiding has to come before the reset, because Show stops the ticks and hides the window
    // through the controller.
    Show(false);
    m_controller.reset();
}

// Returns the top-left corner the window should have. A window whose title strip lies wholly in
// the visible part of its own screen stays put, even if its lower part hangs off. Otherwise it
// moves to the screen whose visible area it overlaps most, or, with no overlap at all, to the
// vertically nearest screen edge.
compat::Point CocoaToolbarModel::KeepOnScreen(const compat::Rect& w, const std::vector<compat::Screen>& screens)
{
    const compat::Point origin{w.left, w.top};
    const compat::Rect strip{w.top, w.left, static_cast<std::int16_t>(w.top + kTitleStripHeight), w.right};
    // The window's own screen is the one it overlaps most (the first of equals).
    const compat::Screen* own = nullptr;
    long ownArea = 0;
    for (const compat::Screen& screen : screens) {
        // The full frame decides which screen owns the window, while the visible frame decides
        // whether the strip can be reached.
        const compat::Rect i = Intersection(screen.frame, w);
        if (const long area = static_cast<long>(i.Width()) * i.Height(); area > ownArea) {
            ownArea = area;
            own = &screen;
        }
    }
    if (own && ContainsRect(own->visibleFrame, strip))
        return origin;
    long bestArea = 0;
    long bestDistance = INT_MAX;
    bool found = false;
    compat::Point result = origin;
    for (const compat::Screen& screen : screens) {
        const compat::Rect& v = screen.visibleFrame;
        const compat::Rect i = Intersection(v, w);
        const long area = static_cast<long>(i.Width()) * i.Height();
        // The strict comparison lets the first of equal overlaps win. An overlap also replaces any
        // position chosen earlier by distance.
        if (area > 0 && area > bestArea) {
            bestArea = area;
            // With a visible range of 0 to 1000, a window from 900 to 1100 overlaps by 100 of its
            // 200, so x becomes 900 - 100 = 800. A window from -50 to 150 has its left edge cut,
            // so x becomes 0.
            found = true;
            // Pull the part that sticks out back over the edge it crosses.
            result.x = i.left == w.left
                ? static_cast<std::int16_t>(w.Width() > i.Width() ? w.left - (w.Width() - i.Width()) : w.left)
                : i.left;
            result.y = i.top == w.top
                ? static_cast<std::int16_t>(w.Height() > i.Height() ? w.top - (w.Height() - i.Height()) : w.top)
                : i.top;
        } else if (bestArea == 0) {
            // Reached only while no screen has overlapped the window. For a visible range of 0 to
            // 800 and a window from 900 to 1000, the top distance is 900 and the bottom distance
            // 200, so the window lands at y = 800 - 100 = 700. Horizontal distance plays no part
            // in the choice of screen; x is merely shifted towards the visible range.
            const long bottomDistance = std::labs(static_cast<long>(w.bottom) - v.bottom);
            const long topDistance = std::labs(static_cast<long>(w.top) - v.top);
            std::int16_t x = w.left;
            if (v.left > w.left)
                x = v.left;
            else if (w.left + w.Width() > v.right)
                x = static_cast<std::int16_t>(v.right - w.Width());
            if (topDistance < bestDistance && topDistance < bottomDistance) {
                bestDistance = topDistance;
                found = true;
                result = {x, v.top};
            } else if (bottomDistance < bestDistance) {
                bestDistance = bottomDistance;
                found = true;
                result = {x, static_cast<std::int16_t>(v.bottom - w.Height())};
            }
        }
    }
    // With an empty screen list the window keeps its position.
    return found ? result : origin;
}

void CocoaToolbarModel::Show(bool show)
{
    if (IsShowing() && !show) {
        m_controller->StopTicking();
        m_controller->Window()->Hide();
    } else if (!IsShowing() && show) {
        compat::WindowRef window = GetNativeWindow();
        if (!window)
            return;
        const compat::Rect frame = window->Bounds(compat::WindowRegion::Structure);
        // The position is corrected while the window is still hidden, so it does not appear in one
        // place and then jump.
        const compat::Point origin = KeepOnScreen(frame, compat::GetScreens());
        if (origin.x != frame.left || origin.y != frame.top) {
            const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
            // The correction is worked out on the outer frame but Move is given content
            // coordinates, so only the difference is applied. With the frame at -30, the content
            // at -25 and a target of 0, the content goes to -25 + 0 + 30 = 5.
            window->Move(static_cast<std::int16_t>(content.left + origin.x - frame.left),
                         static_cast<std::int16_t>(content.top + origin.y - frame.top));
            m_controller->WindowDidMove();
        }
        // Redrawing before Show means the window appears with current contents.
        m_controller->Redraw();
        window->Show();
        if (m_controller->HasTicks())
            m_controller->StartTicking();
    }
}

bool CocoaToolbarModel::IsShowing() const
{
    // While m_terminating is set the toolbar counts as showing, so Show(true) does nothing.
    if (m_terminating)
        return true;
    return m_controller && m_controller->Window() && m_controller->Window()->IsVisible();
}

void CocoaToolbarModel::BringToFront()
{
    if (m_controller && m_controller->Window()) {
        compat::WindowRef window = m_controller->Window();
        // Ordering to the front of its own layer without taking activation.
        const std::vector<compat::WindowRef> list = compat::GetWindowList();
        if (!list.empty() && list.front() != window)
            compat::SendBehind(list.front(), window);
    }
}

compat::Rect CocoaToolbarModel::GetScreenRect() const
{
    if (!m_controller || !m_controller->Window())
        return {};
    return m_controller->Window()->Bounds(compat::WindowRegion::Structure);
}

// A live window's content size wins over the stored one and is moved to the origin. The
// orientation is ignored, so both orientations give the same size.
compat::Rect CocoaToolbarModel::CalculateRect(ToolbarLayout::Orientation) const
{
    if (m_controller && m_controller->Window())
        return AtOrigin(m_controller->Window()->Bounds(compat::WindowRegion::Content));
    return m_contentSize;
}

void CocoaToolbarModel::HandleBoundsChangeRequest()
{
    if (!m_controller || !m_controller->Window())
        return;
    const compat::Rect size = CalculateRect(GetOrientation());
    // Sums are made in 64 bits and then limited to the 16-bit range of a Rect. A sum of 32900
    // becomes 32767 instead of wrapping to a negative coordinate.
    const auto coordinate = [](std::int64_t value) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
    };
    std::int64_t top = GetLocation().v;
    const std::int64_t left = GetLocation().h;
    // The bottom is fixed before the top is raised for the grab band, so the band adds height
    // above the contents and leaves their lower edge where it was.
    const std::int64_t bottom = top + std::min(size.Height(), kMaxWindowSide);
    // A floating window without a title bar grows upwards by its grab band.
    if (GetDockPosition() == ToolbarLayout::kEdgeNone &&
        (m_controller->GetStyleMask() & MacToolbarNativeController::kTitled) == 0)
        top -= kTitleStripHeight;
    const compat::Rect content{coordinate(top), coordinate(left), coordinate(bottom),
                               coordinate(left + std::min(size.Width(), kMaxWindowSide))};
    m_controller->Window()->SetBounds(content);
    m_controller->Redraw();
}

void CocoaToolbarModel::SetDockPosition(ToolbarLayout::EdgeType edge)
{
    // The base class is called only for a real change of edge.
    if (edge != GetDockPosition())
        NativeWindowModel::SetDockPosition(edge);
}

void CocoaToolbarModel::SetLocation(const ToolbarLayout::LayoutPoint& point, bool notify)
{
    NativeWindowModel::SetLocation(point, notify);
}

// A docking delegate takes precedence. Without one, a snap layout is built from the visible screen
// areas at the start of a drag and reused until the next start, so screen changes during the drag
// have no effect on it. The model owns that layout, and a new start replaces it, so callers must
// not keep the pointer from one drag to the next.
ToolbarLayout::DockingDelegate* CocoaToolbarModel::GetDraggingLayout(bool starting,
                                                                     const ToolbarLayout::LayoutPoint& anchor)
{
    if (starting)
        m_dragAnchor = anchor;
    if (ToolbarLayout::DockingDelegate* delegate = GetDockingDelegate())
        return delegate;
    // A call in mid-drag with no layout yet falls through and builds one.
    if (!starting && m_snapLayout)
        return m_snapLayout.get();
    std::vector<compat::Rect> frames;
    for (const compat::Screen& screen : compat::GetScreens())
        frames.push_back(screen.visibleFrame);
    m_snapLayout = ToolbarLayout::SnapLayout::SCreate(frames, CalculateRect(ToolbarLayout::kHorizontal),
                                                      CalculateRect(ToolbarLayout::kVertical));
    return m_snapLayout.get();
}

bool CocoaToolbarModel::PointIsOverToolbar(const ToolbarLayout::LayoutPoint& point) const
{
    // Only a floating toolbar has a grab strip; it is the top kTitleStripHeight of the outer
    // frame, edges included.
    if (GetDockPosition() != ToolbarLayout::kEdgeNone)
        return false;
    const compat::Rect r = GetScreenRect();
    return point.h >= r.left && point.h <= r.right && point.v >= r.top && point.v <= r.top + kTitleStripHeight;
}

}  // namespace ToolbarContext
