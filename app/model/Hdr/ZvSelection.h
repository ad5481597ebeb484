#pragma once
// Selections: a membership test over one page with lazily built caches of derived results. A
// page keeps four of its own: the lassoed objects and all objects, of the page alone and with
// the pages of its tables.
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in.

#include "ZVObject.h"

class ZvSelection {
public:
    virtual ~ZvSelection() = default;

    // Drop every cache.
    virtual void Invalidate() const = 0;
    // Drop the chemical caches.
    virtual void InvalidateChemistry() const = 0;
    // Drop the cached molecule analyzers.
    virtual void InvalidateAnalyzer() const = 0;
    // Drop the charge bookkeeping.
    virtual void InvalidateChargeEffects() const = 0;
    // The selection's objects in drawing order (cached until invalidated).
    virtual const ZVOrderedObjects& RefreshCachedOrderedObjects() const = 0;
};

class ZvLassoedOnly : public ZvSelection {
public:
    // Drops the cached lasso rectangle and redraws it.
    virtual void InvalidateLassoRect() const = 0;
};

class ZvAllObjects : public ZvSelection {
};
