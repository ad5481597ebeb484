// The drag record and the crossing of the program's windows by a drag, shared by the drag
// functions and the backends. Internal to CompatCarbon.
#pragma once

#include "compatDrag.h"

#include <functional>
#include <string>
#include <vector>

namespace compat {

struct DragFlavor {
    FlavorType type = 0;
    FlavorFlags flags = 0;
    bool hasData = false;
    std::string data;
};

struct DragItem {
    DragItemRef reference = 0;
    std::vector<DragFlavor> flavours;
    Rect bounds{};
};

struct Drag {
    std::vector<DragItem> items;
    DragSendDataProc send;
    DragInputProc input;
    Point mouse{};
    Point pinned{};
    Point origin{};
    std::uint32_t modifiers = 0;
    std::uint32_t downModifiers = 0;
    std::uint32_t upModifiers = 0;
    DragAttributes attributes = 0;
    // The window an outgoing drag started from; null for a drag from another program.
    WindowRef sender = nullptr;
    bool outgoing = false;
    // Reads a flavour of a drag from another program (GTK); false when it cannot be had.
    std::function<bool(DragItemRef, FlavorType, std::string&)> fetch;
    std::string dropFolder;

    DragItem* Item(DragItemRef reference);
    DragFlavor* Flavour(DragItemRef reference, FlavorType type);
};

namespace detail {

bool IsLiveDrag(DragRef drag);
// A drag record owned by the caller (a drag from another program), registered while it lives.
DragRef NewForeignDrag();

// One pass of a drag over the program's windows: tracking messages as the pointer moves, the drop
// to the receive handler of the window under it, and leaving at the end.
class DragCrossing {
public:
    explicit DragCrossing(Drag& drag)
        : m_drag(drag)
    {
    }
    ~DragCrossing() { Leave(); }
    DragCrossing(const DragCrossing&) = delete;
    DragCrossing& operator=(const DragCrossing&) = delete;

    // The pointer moves to the global point (through the drag's input procedure first); the
    // window under it is the target window, or `target` when given (GTK knows the window).
    void MoveTo(Point global, std::uint32_t modifiers, WindowRef target = nullptr, bool targetKnown = false);
    // The drop at the pointer: the receive handler's answer; dragNotAcceptedErr over no window or
    // a window without a receive handler.
    OSStatus Drop();
    // Leaves the window the drag is over.
    void Leave();
    WindowRef Over() const { return m_over; }

private:
    Drag& m_drag;
    WindowRef m_over = nullptr;
};

}  // namespace detail
}  // namespace compat
