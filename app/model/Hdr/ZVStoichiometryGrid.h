#pragma once
// A stoichiometry grid under a reaction.
// Declared here with what the drawing-object model and the columns ask of it; the grid object of
// the reactions subsystem (ZVStoichiometryGridObject) fills it in. Without columns every member
// below answers nothing.

#include "ZVObject.h"

#include <cstdint>
#include <vector>

class CReactionComponent;

// The row kinds of a grid (the columns' own subsystem lists them).
enum PropertyType : std::int32_t;

class ZVStoichiometryGrid : public ZVObject {
public:
    using ZVObject::ZVObject;

    // ---- what the columns, cells and their undo steps ask of their grid ----

    // The column of the index, or null.
    virtual CReactionComponent* GetComponent(long index) const;
    // Every column, in ascending index order.
    virtual std::vector<CReactionComponent*> GetComponents() const;
    // The text of the cell (its sub-index) changed; a user edit (undo steps count as one) records
    // the earlier value, marks the cell entered and recalculates.
    virtual void OnPropertyChange(int cellId, bool userEdit);
    virtual void SetColumnVisibility(int columnIndex, bool visible);
    virtual void SetPropertyTypeVisibility(PropertyType type, int columnIndex, bool visible);

    // The tallest column (bottom - top), shown or not; 0 without columns.
    double GetMaxComponentHeight() const;
    // Resizes the column named by bits 8-15 of the sub-index by a drag of its right edge (edge
    // bit 2), keeping it wider than the hit tolerance and narrower than half the page.
    void ShiftColumnEdge(int subIndex, int delta);
};
