#pragma once
// A table: every cell holds a page of its own, so pages nest.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

#include <vector>

class ZVTable : public ZVObject {
public:
    using ZVObject::ZVObject;

    // Edges from the table's top left.
    virtual const std::vector<double>& GetColumnEdges() const = 0;
    virtual const std::vector<double>& GetRowEdges() const = 0;
    // The cell pages in cell order (a cell may have none). The list comes from files and may be
    // shorter than the edges say.
    virtual const std::vector<Page*>& GetCellPages() const = 0;
};
