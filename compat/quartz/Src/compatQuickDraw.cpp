/*
 * Keeps one registry of drawing ports, with one port per window made on demand and offscreen
 * worlds backed by cairo image surfaces, and opens CG contexts that draw on either. Lookups
 * compare a port's address with the registry before reading through it, so a world already
 * disposed of is turned away without being touched. The current port and device are plain stored
 * values that drawing here never consults. A context from QDBeginCGContext goes back through
 * QDEndCGContext, which flushes it before letting it go.
 */
#include "compatQuickDraw.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace compat {

struct GrafPort {
    // Weak, so a port never keeps its window alive; once the window is gone the port stops being
    // valid.
    std::weak_ptr<Window> window;  // window ports
    cairo_surface_t* surface = nullptr;  // offscreen worlds
    // Empty on a window port until SetPortBounds, and GetPortBounds then works from the content
    // size. A world has it from creation on, which is why it is dereferenced unchecked there.
    std::optional<Rect> bounds;  // set by SetPortBounds, or a world's size
};

struct GDevice { };

namespace {

struct Ports {
    // Entries stay after their window is gone, so an old port pointer can still be looked up and
    // answered with null.
    std::map<Window*, std::unique_ptr<GrafPort>> windowPorts;
    std::set<GrafPort*> worlds;
    CGrafPtr current = nullptr;
    GDHandle currentDevice = nullptr;
    GDevice mainDevice;
};

Ports& P()
{
    static Ports ports;
    return ports;
}

bool IsWorld(CGrafPtr port) { return port && P().worlds.count(port) != 0; }

bool IsWindowPort(CGrafPtr port)
{
    if (!port)
        return false;
    for (const auto& [window, owned] : P().windowPorts)
        if (owned.get() == port)
            return true;
    return false;
}

}  // namespace

CGrafPtr GetWindowPort(WindowRef window)
{
    if (!window)
        return nullptr;
    auto& slot = P().windowPorts[window];
    if (!slot)
        slot = std::make_unique<GrafPort>();
    // Null both for a slot just made and for one whose window has died, so both take the refresh
    // below.
    const auto live = slot->window.lock();
    if (live.get() != window) {
        // A new window at the address of one that is gone takes the port over afresh.
        slot->window = window->weak_from_this();
        slot->bounds.reset();
    }
    return slot.get();
}

WindowRef GetWindowFromPort(CGrafPtr port)
{
    if (!IsWindowPort(port))
        return nullptr;
    return port->window.lock().get();
}

bool IsValidPort(CGrafPtr port) { return IsWorld(port) || GetWindowFromPort(port) != nullptr; }

Rect GetPortBounds(CGrafPtr port)
{
    if (IsWorld(port))
        return *port->bounds;
    const WindowRef window = GetWindowFromPort(port);
    if (!window)
        return {};
    if (port->bounds)
        return *port->bounds;
    // Content moved to the origin: top 100, left 100, bottom 110, right 120 gives {0, 0, 10, 20}.
    const Rect content = window->Bounds(WindowRegion::Content);
    return Rect{0, 0, static_cast<std::int16_t>(content.Height()), static_cast<std::int16_t>(content.Width())};
}

void SetPortBounds(CGrafPtr port, const Rect& bounds)
{
    if (IsWorld(port)) {
        // A world keeps its size; only its origin moves.
        const Rect old = *port->bounds;
        // A 4 by 4 world given top 10 and left 20 becomes {10, 20, 14, 24}, whatever bottom and
        // right were passed.
        port->bounds = Rect{bounds.top, bounds.left, static_cast<std::int16_t>(bounds.top + old.Height()),
                            static_cast<std::int16_t>(bounds.left + old.Width())};
    } else if (GetWindowFromPort(port)) {
        port->bounds = bounds;
    }
}

CGrafPtr NewGWorld(const Rect& bounds)
{
    if (bounds.IsEmpty())
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bounds.Width(), bounds.Height());
    // cairo reports failure through the status of the returned surface, not through a null
    // pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto* world = new GrafPort;
    world->surface = surface;
    world->bounds = bounds;
    P().worlds.insert(world);
    return world;
}

void DisposeGWorld(CGrafPtr world)
{
    if (!IsWorld(world))
        return;
    P().worlds.erase(world);
    // Cleared before the delete, so GetGWorld cannot hand out a freed world.
    if (P().current == world) {
        P().current = nullptr;
        P().currentDevice = nullptr;
    }
    cairo_surface_destroy(world->surface);
    delete world;
}

cairo_surface_t* GetGWorldSurface(CGrafPtr world) { return IsWorld(world) ? world->surface : nullptr; }

void GetGWorld(CGrafPtr* port, GDHandle* device)
{
    if (port)
        *port = P().current;
    if (device)
        *device = P().currentDevice;
}

void SetGWorld(CGrafPtr port, GDHandle device)
{
    P().current = port;
    P().currentDevice = device;
}

GDHandle GetMainDevice() { return &P().mainDevice; }

OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context)
{
    if (!context)
        return paramErr;
    *context = nullptr;
    if (IsWorld(port)) {
        *context = CGContextCreateForSurface(port->surface, cairo_image_surface_get_height(port->surface), true);
        return *context ? noErr : paramErr;
    }
    const WindowRef window = GetWindowFromPort(port);
    if (!window)
        return paramErr;
    // The window's surface of this moment: a later size change makes a new one, which this
    // context does not reach.
    std::weak_ptr<Window> weak = window->weak_from_this();
    *context = detail::MakeWindowContext(window->Surface(), [weak] {
        // The weak capture lets the window die while a context is still open; presenting is then
        // skipped.
        if (const auto live = weak.lock()) {
            const Rect content = live->Bounds(WindowRegion::Content);
            PresentWindowSurface(
                live.get(),
                Rect{0, 0, static_cast<std::int16_t>(content.Height()), static_cast<std::int16_t>(content.Width())});
        }
    });
    return *context ? noErr : paramErr;
}

OSStatus QDEndCGContext(CGrafPtr, CGContextRef* context)
{
    if (!context)
        return paramErr;
    CGContextFlush(*context);
    CGContextRelease(*context);
    *context = nullptr;
    return noErr;
}

}  // namespace compat
