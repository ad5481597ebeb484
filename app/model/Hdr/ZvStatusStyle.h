#pragma once
// A page's record of the styles in use (shown for the selection in menus and palettes).
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

class ZvStatusStyle {
public:
    virtual ~ZvStatusStyle() = default;
    // Marks the record stale and invalidates the menus.
    virtual void Invalidate() const = 0;
};
