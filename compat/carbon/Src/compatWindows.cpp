/*
 * Keeps the program's windows as backend-independent objects, each with an off-screen cairo
 * surface, a region still to be redrawn and a native counterpart that is told of changes.
 * WindowRegistry holds the owning pointers in shared state, front to back, while the rest of the
 * code passes raw WindowRef pointers that FindShared checks against that list. Changes are made in
 * the Window first and then passed to the native side, so the backend reads the new values.
 * Activation goes through SetActiveWindow, which sends the events. Disposal runs in a fixed order,
 * because event handlers may call back into this code halfway through.
 */
#include "compatBackend.h"

#include <algorithm>
#include <limits>

namespace compat {

namespace {

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give a negative
// coordinate.
std::int16_t ClampWindowCoord16(int value)
{
    return static_cast<std::int16_t>(
        std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

cairo_rectangle_int_t ToCairo(const Rect& r)
{
    // Cairo takes a position and a size, so an inverted rectangle is turned into an empty one here
    // rather than passed on with a negative size.
    return cairo_rectangle_int_t{r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height())};
}

bool InFloatingLayer(WindowClass group)
{
    return group == WindowClass::Floating || group == WindowClass::Toolbar || group == WindowClass::Utility;
}

}  // namespace

// The native window is still null here; WindowRegistry::Create attaches it afterwards. Inverted
// bounds are collapsed to zero size before the surface is made, so widths and heights taken from
// m_content are not negative.
Window::Window(WindowClass windowClass, std::uint32_t attributes, const Rect& content)
    : m_class(windowClass)
    , m_group(windowClass)
    , m_attributes(attributes)
    , m_content(content)
    , m_target(&GetApplicationEventTarget())
    , m_invalid(cairo_region_create())
{
    m_content.right = std::max(m_content.left, m_content.right);
    m_content.bottom = std::max(m_content.top, m_content.bottom);
    MakeSurface(m_content.Width(), m_content.Height());
}

Window::~Window() = default;

// Builds a surface of the new size, white all over, and copies the old picture to its top left
// corner. Growing from 100x100 to 150x120 keeps the old pixels and leaves the added strips white;
// shrinking cuts off the rest. The old surface is released at the end, so a surface pointer
// fetched before a resize must not be used after it.
void Window::MakeSurface(int width, int height)
{
    // A zero-sized window still gets a surface, so that drawing code never sees null.
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (m_surface) {
        cairo_set_source_surface(cr, m_surface.get(), 0, 0);
        cairo_paint(cr);
    }
    // The context holds a reference to the old surface as its source, so it has to go before that
    // surface can be freed.
    cairo_destroy(cr);
    m_surface = std::move(surface);
}

Rect Window::Bounds(WindowRegion region) const
{
    // Without a native window there is no frame to ask about, and the structure is taken to be the
    // content.
    if (region == WindowRegion::Structure && m_native)
        return m_native->StructureBounds(m_content);
    return m_content;
}

void Window::SetBounds(const Rect& content)
{
    Rect bounds = content;
    bounds.right = std::max(bounds.left, bounds.right);
    bounds.bottom = std::max(bounds.top, bounds.bottom);
    // Compared before m_content is overwritten. A pure move therefore keeps the surface and the
    // invalid region as they are.
    const bool resized = bounds.Width() != m_content.Width() || bounds.Height() != m_content.Height();
    // Must be set before InvalAll, which clips against m_content and would otherwise use the old
    // size.
    m_content = bounds;
    if (resized) {
        MakeSurface(bounds.Width(), bounds.Height());
        // Drop what lies outside the new size, then ask for a full redraw.
        const cairo_rectangle_int_t all{0, 0, bounds.Width(), bounds.Height()};
        cairo_region_intersect_rectangle(m_invalid.get(), &all);
        InvalAll();
        if (m_native)
            m_native->SurfaceChanged();
    }
    if (m_native)
        m_native->SetBounds(m_content);
}

void Window::Move(std::int16_t left, std::int16_t top)
{
    // Rect takes top before left, the reverse of this method's parameters. Clamping the far edges
    // can shrink a window: a height of 200 moved to top 32700 ends at 32767 and leaves 67 rows,
    // which SetBounds then treats as a resize.
    SetBounds(
        Rect{top, left, ClampWindowCoord16(top + m_content.Height()), ClampWindowCoord16(left + m_content.Width())});
}

void Window::Size(std::int16_t width, std::int16_t height)
{
    // The top left corner stays put, and a negative width or height counts as zero.
    SetBounds(Rect{m_content.top, m_content.left, ClampWindowCoord16(m_content.top + std::max<int>(0, height)),
                   ClampWindowCoord16(m_content.left + std::max<int>(0, width))});
}

void Window::Show()
{
    if (m_visible)
        return;
    m_visible = true;
    if (m_native)
        m_native->SetVisible(true);
}

void Window::Hide()
{
    if (!m_visible)
        return;
    m_visible = false;
    if (m_native)
        m_native->SetVisible(false);
    // Sends the deactivation event after m_visible is cleared, so its handler sees the window
    // already hidden. No other window is activated in its place.
    if (detail::State().active == this)
        detail::SetActiveWindow(nullptr);
}

void Window::SetTitle(std::string titleUtf8)
{
    m_title = std::move(titleUtf8);
    if (m_native)
        m_native->SetTitle(m_title);
}

void Window::SetProperty(FourCharCode creator, FourCharCode tag, std::string bytes)
{
    m_properties[{creator, tag}] = std::move(bytes);
}

std::optional<std::string> Window::GetProperty(FourCharCode creator, FourCharCode tag) const
{
    // An absent property gives nullopt, which callers can tell from a property stored with no
    // bytes. The caller gets a copy.
    const auto found = m_properties.find({creator, tag});
    if (found == m_properties.end())
        return std::nullopt;
    return found->second;
}

void Window::RemoveProperty(FourCharCode creator, FourCharCode tag) { m_properties.erase({creator, tag}); }

void Window::SetHelpTag(std::optional<HelpTag> tag)
{
    // Setting an equal tag again is dropped here, so the native side is told only of real changes.
    if (tag == m_helpTag)
        return;
    m_helpTag = std::move(tag);
    if (m_native)
        m_native->HelpTagChanged();
}

void Window::ChangeAttributes(std::uint32_t set, std::uint32_t clear)
{
    // Clearing is applied last, so a bit present in both arguments ends up off. With attributes
    // 0001, set 0110 and clear 0011, the result is 0100.
    m_attributes = (m_attributes | set) & ~clear;
    if (m_native)
        m_native->StyleChanged();
}

void Window::SetGroup(WindowClass group)
{
    // Moves the window between layers without touching m_class or its place in the registry.
    // GetWindowList reads the group each time, so the new layer takes effect at once.
    m_group = group;
    if (m_native)
        m_native->StyleChanged();
}

bool Window::IsFloating() const { return InFloatingLayer(m_group); }

void Window::SetModality(WindowModality modality)
{
    m_modality = modality;
    if (m_native)
        m_native->StyleChanged();
}

void Window::InvalRect(const Rect& local)
{
    cairo_rectangle_int_t r = ToCairo(local);
    // Only the content can be invalid.
    const int right = std::min(r.x + r.width, m_content.Width());
    const int bottom = std::min(r.y + r.height, m_content.Height());
    r.x = std::max(0, r.x);
    r.y = std::max(0, r.y);
    r.width = right - r.x;
    r.height = bottom - r.y;
    if (r.width > 0 && r.height > 0)
        cairo_region_union_rectangle(m_invalid.get(), &r);
}

void Window::ValidRect(const Rect& local)
{
    const cairo_rectangle_int_t r = ToCairo(local);
    // Needs no clipping to the content, since subtracting an area that is not in the region
    // changes nothing.
    if (r.width > 0 && r.height > 0)
        cairo_region_subtract_rectangle(m_invalid.get(), &r);
}

void Window::InvalAll()
{
    InvalRect(Rect{0, 0, ClampWindowCoord16(m_content.Height()), ClampWindowCoord16(m_content.Width())});
}

bool Window::HasInvalidArea() const { return !cairo_region_is_empty(m_invalid.get()); }

Rect Window::InvalidBounds() const
{
    // The result is the box around the whole region, so it may take in valid parts lying between
    // separate invalid ones. An empty region gives an empty Rect.
    if (!HasInvalidArea())
        return Rect{};
    cairo_rectangle_int_t r;
    cairo_region_get_extents(m_invalid.get(), &r);
    return Rect{ClampWindowCoord16(r.y), ClampWindowCoord16(r.x), ClampWindowCoord16(r.y + r.height),
                ClampWindowCoord16(r.x + r.width)};
}

bool Window::IsInvalid(Point local) const { return cairo_region_contains_point(m_invalid.get(), local.x, local.y); }

// The registry of windows, front to back.
class WindowRegistry {
public:
    static WindowRef Create(WindowClass windowClass, std::uint32_t attributes, const Rect& content)
    {
        auto& state = detail::State();
        std::shared_ptr<Window> window(new Window(windowClass, attributes, content));
        window->m_serial = state.nextWindowSerial++;
        // The native window is made once the Window has its serial, and before the Window enters
        // the list, so windows found in the list have a native side.
        window->m_native = detail::ActiveBackendImpl().MakeNative(*window);
        // Being first in the list puts a new window in front of its own layer. It is neither shown
        // nor activated here.
        state.windows.insert(state.windows.begin(), window);
        window->m_native->CursorChanged();
        return window.get();
    }

    static void Dispose(WindowRef window)
    {
        auto& state = detail::State();
        // This shared pointer keeps the window alive until the function ends, even after the list
        // lets go of it. The lookup also comes before any use of the pointer, so an unknown window
        // is ignored without being read.
        const auto shared = detail::FindShared(window);
        if (!shared || window->m_disposed)
            return;
        // Set before the event goes out, so a handler that disposes of the same window again
        // returns at the check above.
        window->m_disposed = true;
        {
            Event going = detail::NewEvent(kEventClassWindow, kEventWindowDispose, window);
            SendEventToEventTarget(going, window->Target());
        }
        detail::ActiveBackendImpl().WindowDisposed(*window);
        // Done while the window is still listed, because SetActiveWindow sends the deactivation
        // event only to a window that FindShared can find.
        window->Hide();
        std::erase_if(state.windows, [&](const auto& w) { return w.get() == window; });
        // Queued events hold raw window pointers and must not outlive the window.
        std::erase_if(state.queue, [&](const detail::QueuedEvent& q) { return q.event.window == window; });
        // Hide returns early for a window that was not visible, so the active pointer may still
        // need clearing here.
        if (state.active == window)
            state.active = nullptr;
        if (state.mouseCapture == window)
            state.mouseCapture = nullptr;
        // A modal loop for the window cannot go on without it.
        if (std::find(state.modalLoops.begin(), state.modalLoops.end(), window) != state.modalLoops.end() &&
            std::find(state.modalQuits.begin(), state.modalQuits.end(), window) == state.modalQuits.end())
            state.modalQuits.push_back(window);
        detail::ForgetDragHandlers(window);
        window->m_native.reset();
    }

    static std::uint64_t Serial(const Window& window) { return window.m_serial; }

    static void BringToFront(WindowRef window)
    {
        auto& windows = detail::State().windows;
        const auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == window; });
        if (it == windows.end())
            return;
        // Moves one window to the front and keeps the order of the others: A B C D with C chosen
        // becomes C A B D.
        std::rotate(windows.begin(), it, it + 1);
    }

    static void PutBehind(WindowRef window, WindowRef behind)
    {
        auto& windows = detail::State().windows;
        const auto find = [&](WindowRef w) {
            return std::find_if(windows.begin(), windows.end(), [&](const auto& p) { return p.get() == w; });
        };
        const auto it = find(window);
        if (it == windows.end() || find(behind) == windows.end())
            return;
        // The copy keeps the window alive between erase and insert. The erase invalidates
        // iterators, so the position of behind is looked up again. The two windows must differ, or
        // that second lookup would find nothing; SendBehind checks this first.
        std::shared_ptr<Window> moved = *it;
        windows.erase(it);
        windows.insert(find(behind) + 1, std::move(moved));
    }
};

WindowRef CreateNewWindow(WindowClass windowClass, std::uint32_t attributes, const Rect& content)
{
    return WindowRegistry::Create(windowClass, attributes, content);
}

void DisposeWindow(WindowRef window) { WindowRegistry::Dispose(window); }

std::uint64_t WindowSerialForDump(const Window& window) { return WindowRegistry::Serial(window); }

// Two passes put the floating layer ahead of the others, each layer keeping its registry order.
// The list is a snapshot, so a caller may dispose of windows while walking it.
std::vector<WindowRef> GetWindowList()
{
    std::vector<WindowRef> list;
    for (const auto& window : detail::State().windows)
        if (window->IsFloating())
            list.push_back(window.get());
    for (const auto& window : detail::State().windows)
        if (!window->IsFloating())
            list.push_back(window.get());
    return list;
}

WindowRef FrontWindow()
{
    for (WindowRef window : GetWindowList())
        if (window->IsVisible())
            return window;
    return nullptr;
}

WindowRef FrontNonFloatingWindow()
{
    for (WindowRef window : GetWindowList())
        if (window->IsVisible() && !window->IsFloating())
            return window;
    return nullptr;
}

void SelectWindow(WindowRef window)
{
    // Unknown windows are ignored. The order and the native stacking are changed before
    // activation, so handlers of the activation events already find the window in front.
    if (!detail::FindShared(window))
        return;
    WindowRegistry::BringToFront(window);
    if (window->Native())
        window->Native()->Raise();
    detail::SetActiveWindow(window);
}

void SendBehind(WindowRef window, WindowRef behind)
{
    if (window == behind || !detail::FindShared(window) || !detail::FindShared(behind))
        return;
    WindowRegistry::PutBehind(window, behind);
    if (window->Native() && behind->Native())
        window->Native()->RestackBelow(*behind->Native());
}

WindowRef ActiveWindow() { return detail::State().active; }

void* ToolkitWindowOf(WindowRef window)
{
    if (!window || !detail::FindShared(window) || !window->Native())
        return nullptr;
    return window->Native()->ToolkitWindow();
}

WindowRef FindWindowAt(Point global)
{
    // Walks front to back, so the topmost visible window wins where several overlap. Only the
    // content counts; a point on the frame does not match.
    for (WindowRef window : GetWindowList())
        if (window->IsVisible() && window->Bounds(WindowRegion::Content).Contains(global))
            return window;
    return nullptr;
}

std::vector<Screen> GetScreens() { return detail::ActiveBackendImpl().Screens(); }

namespace detail {

std::shared_ptr<Window> FindShared(Window* window)
{
    if (!window)
        return nullptr;
    // Compares addresses without reading through the argument, which lets callers pass a pointer
    // whose window may already be gone.
    for (const auto& w : State().windows)
        if (w.get() == window)
            return w;
    return nullptr;
}

void SetActiveWindow(Window* window)
{
    auto& state = State();
    Window* previous = state.active;
    if (previous == window)
        return;
    // Stored before either event is sent, so handlers that ask for the active window get the new
    // one, and activating it again from a handler does nothing. The old window hears first, and a
    // null window sends only the deactivation.
    state.active = window;
    if (previous && FindShared(previous)) {
        Event event = NewEvent(kEventClassWindow, kEventWindowDeactivated, previous);
        SendEvent(event);
    }
    if (window) {
        Event event = NewEvent(kEventClassWindow, kEventWindowActivated, window);
        SendEvent(event);
    }
}

}  // namespace detail
void PresentWindowSurface(WindowRef window, const Rect& local)
{
    // Only passes the surface on to the native window; the invalid region is left untouched.
    if (window && window->IsVisible() && window->Native() && !local.IsEmpty())
        window->Native()->Present(local);
}

}  // namespace compat
