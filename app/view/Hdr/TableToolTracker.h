#pragma once
// The table tool: drags out a new table by its corner, resizes a table by a corner or an edge,
// and moves its inner grid lines. A click without a drag opens the place-table dialog instead.

#include "ToolTrackersB.h"

#include <cstdint>
#include <vector>

class ZVTable;

class TableToolTracker : public OneObjectTrackingHandler {
public:
    // Grabs, clockwise from the top-right corner; 0 none.
    enum Grab : int {
        kNoGrab = 0,
        kTopRight = 1,
        kRight = 2,
        kBottomRight = 3,
        kBottom = 4,
        kBottomLeft = 5,
        kLeft = 6,
        kTopLeft = 7,
        kTop = 8,
    };
    // Smallest side of a table, in document units (10 points).
    static constexpr double kMinimum = 200;

    // A table that was not made for this drag hands its geometry to the undo step first. Shift is
    // the state of the key when the drag starts.
    TableToolTracker(ZVTable* table, const Point& point, bool created, bool shift);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    // A new table's corner grab follows the direction of the drag.
    void UpdateGrabCorner();

    // Whether the document was modified before the table was made for this drag.
    void SetModifiedBefore(bool modified) { m_wasModified = modified; }

    bool IsResizing() const { return m_resizing; }
    int GetGrab() const { return m_grab; }

private:
    void Resize();
    void MoveLines();

    ZVTable* m_table;
    bool m_resizing = true;
    bool m_created;
    int m_grab = kNoGrab;
    Point m_startPosition;
    Rect m_startBounds;
    Rect m_bounds;
    Rect m_applied;
    std::vector<double> m_startColumns;
    std::vector<double> m_startRows;
    int m_column = -1;
    int m_row = -1;
    bool m_shift;
    bool m_wasModified = false;
};
