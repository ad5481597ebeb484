#pragma once
// A page's record of the styles in use (shown for the selection in menus and palettes).
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVColor.h"

#include <cstdint>
#include <set>

class ZvStatusStyle {
public:
    virtual ~ZvStatusStyle() = default;
    // Marks the record stale and invalidates the menus.
    virtual void Invalidate() const = 0;
    // Rebuilds the sets when stale.
    virtual void ValidateAllStyles() const { }
    // The font ids, sizes (document units) and colours in use; null while stale or unknown.
    virtual const std::set<std::int16_t>* Fonts() const { return nullptr; }
    virtual const std::set<double>* Sizes() const { return nullptr; }
    virtual const std::set<ZVColor>* Colors() const { return nullptr; }
};
