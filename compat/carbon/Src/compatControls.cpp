/*
 * Draws and tracks scroll bars inside windows. A static list owns the controls; callers hold raw
 * pointers, which the functions that take one look up in the list before use. Measure turns
 * bounds, range and value into pixel positions, and drawing, hit testing and dragging all rest on
 * it, so they agree. The setters that change the look clamp where needed and only invalidate,
 * while HandleControlClick runs its own event loop and draws straight into the surface. A control
 * whose window is gone stays listed, without an owner, until DisposeControl.
 */
#include "compatControls.h"

#include "compatBackend.h"
#include "compatEvents.h"
#include "compatInput.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace compat {

class Control {
public:
    // The weak pointer tells whether the window still exists; rawWindow is only compared with it,
    // never dereferenced on its own.
    std::weak_ptr<Window> window;
    Window* rawWindow = nullptr;
    Rect bounds;
    std::int32_t value = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    // The visible amount, in the units of value. It sets the thumb's share of the track; zero or
    // less gives the shortest thumb.
    std::int32_t viewSize = 0;
    // When true the value follows the thumb during a drag; when false it changes once, when
    // tracking ends.
    bool live = true;
    bool visible = true;
    ControlPartCode hilite = 0;
    ControlPartCode pressed = kControlNoPart;  // drawn darker while tracked
    void* reference = nullptr;
    ControlActionProc action;
};

namespace {

// Seconds before a held arrow or page area starts to repeat, then between repeats.
constexpr double kFirstRepeat = 0.3;
constexpr double kRepeat = 0.05;
// Seconds without a mouse event after which tracking gives up, even if the button still reads as
// down.
constexpr double kStuckButton = 600;
constexpr int kMinThumb = 16;

// Each control is allocated on its own, so a ControlRef stays good when the vector grows. The
// order is creation order, which drawing and hit testing use as back to front.
std::vector<std::unique_ptr<Control>>& Controls()
{
    static std::vector<std::unique_ptr<Control>> controls;
    return controls;
}

// Null once the window has been destroyed. The lock ends on return, so the result does not keep
// the window alive.
Window* Owner(const Control& c)
{
    const auto live = c.window.lock();
    return live.get() == c.rawWindow ? live.get() : nullptr;
}

// A square control counts as vertical.
bool Horizontal(const Control& c) { return c.bounds.Width() > c.bounds.Height(); }

// The bar along its length: where the arrows end, where the thumb lies.
struct Geometry {
    int start = 0, end = 0;  // the bar's length, along its axis
    int trackStart = 0, trackEnd = 0;  // between the arrows
    int thumbStart = 0, thumbEnd = 0;  // equal when there is no thumb
};

// Example: a vertical bar 16 wide from 0 to 200, range 0 to 100, value 50, view size 20. The
// arrows take 16 each, so the track is 16 to 184, 168 long. The thumb is 168 * 20 / 120 = 28,
// leaving 140 of travel, and lies from 86 to 114.
Geometry Measure(const Control& c)
{
    Geometry g;
    const bool h = Horizontal(c);
    g.start = h ? c.bounds.left : c.bounds.top;
    g.end = h ? c.bounds.right : c.bounds.bottom;
    const int thickness = h ? c.bounds.Height() : c.bounds.Width();
    const int length = std::max(0, g.end - g.start);
    // Arrows are square until the bar is shorter than two of them; then they share its length and
    // no track is left.
    const int arrow = std::min(thickness, length / 2);
    g.trackStart = g.start + arrow;
    g.trackEnd = g.end - arrow;
    const double range = static_cast<double>(c.maximum) - c.minimum;
    const int track = g.trackEnd - g.trackStart;
    g.thumbStart = g.thumbEnd = g.trackStart;
    // Nothing to scroll, no room or an inactive control: the thumb stays empty at the start of the
    // track.
    if (range <= 0 || track <= 0 || c.hilite == kControlInactivePart)
        return g;
    const double view = std::max<double>(0, c.viewSize);
    int thumb = static_cast<int>(std::lround(track * view / (range + view)));
    // The lower limit is itself capped at the track length, because std::clamp needs its low bound
    // not to exceed the high one. A 10-pixel track gets a 10-pixel thumb.
    thumb = std::clamp(thumb, std::min(kMinThumb, track), track);
    const int travel = track - thumb;
    g.thumbStart = g.trackStart + static_cast<int>(std::lround(travel * ((c.value - c.minimum) / range)));
    g.thumbEnd = g.thumbStart + thumb;
    return g;
}

int Along(const Control& c, Point p) { return Horizontal(c) ? p.x : p.y; }

// The inverse of the thumb placement in Measure. With the bar above, a thumb start of 100 gives
// (100 - 16) / 140 = 0.6 and so the value 60; positions beyond the track stop at the minimum or
// maximum.
std::int32_t ValueAt(const Control& c, int thumbStart)
{
    const Geometry g = Measure(c);
    const int travel = (g.trackEnd - g.trackStart) - (g.thumbEnd - g.thumbStart);
    // The thumb fills the track, so a position says nothing about the value.
    if (travel <= 0)
        return c.value;
    const double range = static_cast<double>(c.maximum) - c.minimum;
    const double fraction = std::clamp(static_cast<double>(thumbStart - g.trackStart) / travel, 0.0, 1.0);
    return static_cast<std::int32_t>(c.minimum + std::lround(fraction * range));
}

// The minimum wins over the maximum. To move a range of 0 to 10 down to -30 to -20, set the
// minimum first: a maximum of -20 set first would be raised back to 0 and stay there.
void Clamp(Control& c)
{
    c.maximum = std::max(c.maximum, c.minimum);
    c.value = std::clamp(c.value, c.minimum, c.maximum);
}

void FillBox(cairo_t* cr, const Control& c, int from, int to, double gray)
{
    if (to <= from)
        return;
    if (Horizontal(c))
        cairo_rectangle(cr, from, c.bounds.top, to - from, c.bounds.Height());
    else
        cairo_rectangle(cr, c.bounds.left, from, c.bounds.Width(), to - from);
    cairo_set_source_rgb(cr, gray, gray, gray);
    cairo_fill(cr);
}

void Arrow(cairo_t* cr, const Control& c, int from, int to, bool forward, double gray)
{
    if (to <= from)
        return;
    const bool h = Horizontal(c);
    const double mid = (from + to) / 2.0;
    const double across = h ? (c.bounds.top + c.bounds.bottom) / 2.0 : (c.bounds.left + c.bounds.right) / 2.0;
    // For a box from 184 to 200 the size is 4 and the middle 192, so a forward arrow has its tip
    // at 196 and its base at 188.
    const double size = std::max(1.0, (to - from) / 4.0);
    const double tip = forward ? size : -size;
    const auto point = [&](double along, double side) {
        if (h)
            cairo_line_to(cr, along, across + side);
        else
            cairo_line_to(cr, across + side, along);
    };
    // With an empty path the first cairo_line_to acts as a move, so the triangle starts at its
    // tip.
    cairo_new_path(cr);
    point(mid + tip, 0);
    point(mid - tip, -size);
    point(mid - tip, size);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, gray, gray, gray);
    cairo_fill(cr);
}

ControlPartCode PartAt(const Control& c, Point p)
{
    if (!c.bounds.Contains(p) || c.hilite == kControlInactivePart)
        return kControlNoPart;
    const Geometry g = Measure(c);
    const int at = Along(c, p);
    if (at < g.trackStart)
        return kControlUpButtonPart;
    // Ends are exclusive: a point at trackEnd already belongs to the arrow, and one at thumbEnd to
    // the page area.
    if (at >= g.trackEnd)
        return kControlDownButtonPart;
    if (g.thumbEnd == g.thumbStart)
        return kControlNoPart;
    if (at < g.thumbStart)
        return kControlPageUpPart;
    if (at >= g.thumbEnd)
        return kControlPageDownPart;
    return kControlIndicatorPart;
}

Point ToLocal(Window& window, Point global)
{
    const Rect content = window.Bounds(WindowRegion::Content);
    return Point{static_cast<std::int16_t>(global.x - content.left), static_cast<std::int16_t>(global.y - content.top)};
}

}  // namespace

ControlRef CreateScrollBarControl(WindowRef window, const Rect& bounds, std::int32_t value, std::int32_t minimum,
                                  std::int32_t maximum, std::int32_t viewSize, bool liveTracking,
                                  ControlActionProc action)
{
    if (!window)
        return nullptr;
    auto control = std::make_unique<Control>();
    control->window = window->weak_from_this();
    control->rawWindow = window;
    control->bounds = bounds;
    control->minimum = minimum;
    control->maximum = maximum;
    control->value = value;
    control->viewSize = viewSize;
    control->live = liveTracking;
    control->action = std::move(action);
    Clamp(*control);
    Controls().push_back(std::move(control));
    return Controls().back().get();
}

// Compares addresses without dereferencing, so a pointer to a control already disposed of may be
// passed.
bool IsValidControl(ControlRef control)
{
    return control && std::any_of(Controls().begin(), Controls().end(), [control](const auto& owned) {
               return owned.get() == control;
           });
}

void DisposeControl(ControlRef control)
{
    auto& all = Controls();
    all.erase(std::remove_if(all.begin(), all.end(), [control](const auto& owned) { return owned.get() == control; }),
              all.end());
}

WindowRef GetControlOwner(ControlRef control) { return IsValidControl(control) ? Owner(*control) : nullptr; }

std::int32_t GetControl32BitValue(ControlRef control) { return IsValidControl(control) ? control->value : 0; }
std::int32_t GetControl32BitMinimum(ControlRef control) { return IsValidControl(control) ? control->minimum : 0; }
std::int32_t GetControl32BitMaximum(ControlRef control) { return IsValidControl(control) ? control->maximum : 0; }
std::int32_t GetControlViewSize(ControlRef control) { return IsValidControl(control) ? control->viewSize : 0; }

void SetControl32BitValue(ControlRef control, std::int32_t value)
{
    if (!IsValidControl(control))
        return;
    control->value = value;
    Clamp(*control);
    InvalControl(control);
}

void SetControl32BitMinimum(ControlRef control, std::int32_t minimum)
{
    if (!IsValidControl(control))
        return;
    control->minimum = minimum;
    Clamp(*control);
    InvalControl(control);
}

void SetControl32BitMaximum(ControlRef control, std::int32_t maximum)
{
    if (!IsValidControl(control))
        return;
    control->maximum = maximum;
    Clamp(*control);
    InvalControl(control);
}

void SetControlViewSize(ControlRef control, std::int32_t viewSize)
{
    if (!IsValidControl(control))
        return;
    control->viewSize = viewSize;
    InvalControl(control);
}

void HiliteControl(ControlRef control, ControlPartCode hilite)
{
    if (!IsValidControl(control))
        return;
    control->hilite = hilite;
    InvalControl(control);
}

ControlPartCode GetControlHilite(ControlRef control) { return IsValidControl(control) ? control->hilite : 0; }

Rect GetControlBounds(ControlRef control) { return IsValidControl(control) ? control->bounds : Rect{}; }

void SetControlBounds(ControlRef control, const Rect& bounds)
{
    if (!IsValidControl(control))
        return;
    // Invalidates both the old and the new place; with only the second, the old image would stay
    // on the surface.
    InvalControl(control);
    control->bounds = bounds;
    InvalControl(control);
}

void SetControlReference(ControlRef control, void* reference)
{
    if (IsValidControl(control))
        control->reference = reference;
}

void* GetControlReference(ControlRef control) { return IsValidControl(control) ? control->reference : nullptr; }

void SetControlAction(ControlRef control, ControlActionProc action)
{
    if (IsValidControl(control))
        control->action = std::move(action);
}

bool IsControlVisible(ControlRef control) { return IsValidControl(control) && control->visible; }

void SetControlVisibility(ControlRef control, bool visible, bool draw)
{
    if (!IsValidControl(control))
        return;
    // Hiding paints nothing here. Invalidation ignores visibility, so the window's draw handlers
    // get the chance to repaint the area.
    control->visible = visible;
    if (draw)
        InvalControl(control);
}

void InvalControl(ControlRef control)
{
    if (Window* window = GetControlOwner(control))
        window->InvalRect(control->bounds);
}

ControlPartCode TestControl(ControlRef control, Point local)
{
    return IsValidControl(control) && Owner(*control) ? PartAt(*control, local) : kControlNoPart;
}

ControlRef FindControlUnderMouse(Point local, WindowRef window, ControlPartCode* part)
{
    if (part)
        *part = kControlNoPart;
    const auto& all = Controls();
    // Newest first, the reverse of DrawControls, so where controls overlap the one drawn on top is
    // found.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Control& c = **it;
        // The test for a null window matters: controls whose window is gone have a null owner too
        // and would match it. An inactive control is still returned, with kControlNoPart.
        if (Owner(c) != window || !window || !c.visible || !c.bounds.Contains(local))
            continue;
        if (part)
            *part = PartAt(c, local);
        return &c;
    }
    return nullptr;
}

// Tracks the press until the button is released, the control or its window goes, or the mouse
// stays quiet too long. Returns the part first pressed, even if the mouse was released elsewhere.
ControlPartCode HandleControlClick(ControlRef control, Point local, std::uint32_t, ControlActionProc action)
{
    if (!IsValidControl(control) || !Owner(*control))
        return kControlNoPart;
    const ControlPartCode part = PartAt(*control, local);
    if (part == kControlNoPart)
        return kControlNoPart;
    if (!action)
        action = control->action;
    Window* window = Owner(*control);
    // The distance from the thumb's start to the press, kept through the drag so the thumb does
    // not jump. Pressing at 90 on a thumb that starts at 86 gives 4; dragging to 104 then puts the
    // start at 100.
    const int grab = Along(*control, local) - Measure(*control).thumbStart;
    Point mouse = local;
    // The action may dispose of the control, so validity is checked on entry here and again after
    // each report.
    const auto report = [&] {
        if (!IsValidControl(control))
            return;
        if (part == kControlIndicatorPart) {
            if (control->live)
                control->value = ValueAt(*control, Along(*control, mouse) - grab);
            // Without live tracking the action still runs during the drag, but sees the old value.
            if (action)
                action(control, part);
        } else if (PartAt(*control, mouse) == part && action) {
            action(control, part);
        }
    };
    control->pressed = part;
    Draw1Control(control);
    // Reported once before the loop, so a click whose button is already up still acts.
    report();
    double waitFor = part == kControlIndicatorPart ? kRepeat : kFirstRepeat;
    double quietSince = GetCurrentEventTime();
    const std::vector<EventTypeSpec> mouseTypes{{kEventClassMouse, kEventMouseUp},
                                                {kEventClassMouse, kEventMouseDragged}};
    while (IsValidControl(control) && Owner(*control) == window && (GetCurrentButtonState() & 1)) {
        Event event;
        const OSStatus status = ReceiveNextEvent(mouseTypes, waitFor, true, event);
        if (status == noErr) {
            quietSince = event.time;
            mouse = ToLocal(*window, event.mouseLocation);
            // Leaves before the report, so the release itself triggers no action; mouse already
            // holds its position for the final value below.
            if (event.kind == kEventMouseUp)
                break;
        } else if (GetCurrentEventTime() - quietSince > kStuckButton) {
            break;
        }
        // The first timeout ends the long initial delay, and later waits are short.
        if (part != kControlIndicatorPart && status != noErr)
            waitFor = kRepeat;
        report();
        Draw1Control(control);
    }
    if (IsValidControl(control)) {
        if (part == kControlIndicatorPart && !control->live)
            control->value = ValueAt(*control, Along(*control, mouse) - grab);
        control->pressed = kControlNoPart;
        Draw1Control(control);
    }
    return part;
}

void Draw1Control(ControlRef control)
{
    if (!IsValidControl(control) || !control->visible)
        return;
    Window* window = Owner(*control);
    if (!window || control->bounds.IsEmpty())
        return;
    const Control& c = *control;
    cairo_t* cr = cairo_create(window->Surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const Geometry g = Measure(c);
    const bool inactive = c.hilite == kControlInactivePart;
    FillBox(cr, c, g.start, g.end, 0.92);  // the track
    FillBox(cr, c, g.start, g.trackStart, c.pressed == kControlUpButtonPart ? 0.70 : 0.85);
    FillBox(cr, c, g.trackEnd, g.end, c.pressed == kControlDownButtonPart ? 0.70 : 0.85);
    FillBox(cr, c, g.thumbStart, g.thumbEnd, c.pressed == kControlIndicatorPart ? 0.45 : 0.60);
    Arrow(cr, c, g.start, g.trackStart, false, inactive ? 0.70 : 0.25);
    Arrow(cr, c, g.trackEnd, g.end, true, inactive ? 0.70 : 0.25);
    cairo_destroy(cr);
    // Tracking draws outside the window's draw event, so the changed part has to be shown
    // explicitly.
    PresentWindowSurface(window, c.bounds);
}

void DrawControls(WindowRef window)
{
    for (const auto& c : Controls())
        if (Owner(*c) == window && window)
            Draw1Control(c.get());
}

}  // namespace compat
