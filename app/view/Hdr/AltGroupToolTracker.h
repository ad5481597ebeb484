#pragma once
// The alternative-group tool: a new group's frame dragged open from its top-left corner, or with
// shift an existing group resized by its frame's bottom-right corner. Main thread only.

#include "ToolTrackersB.h"

class ZVAltGroup;

class AltGroupTracker : public OneObjectTrackingHandler {
public:
    AltGroupTracker(const Point& point, ZVAltGroup* group);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;

    ZVAltGroup* GetGroup() const { return m_group; }

private:
    // The point on the start diagonal as far from the anchor as the mouse.
    Point Proportional(const Point& p) const;
    bool ShiftDown() const;

    ZVAltGroup* m_group;
    Point m_anchor;
    Point m_far;
    double m_diagonal = 0;
    bool m_hadFrame = false;
    bool m_shift = false;
    Rect m_startBounds;
    Rect m_previousFrame;
};
