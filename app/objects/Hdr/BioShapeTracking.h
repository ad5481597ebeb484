#pragma once
// The mouse with the biological tools: dragging a handle of a shape changes one parameter;
// dragging elsewhere lays out a new shape of the tool's kind, and a plain click gives it a
// default size about the click.

#include "ToolTrackersB.h"

class BioShapeObject;
class ZVBioShapeBase;

// The press of a biological tool on a shape (or, with no shape, on empty space).
TrackerHandle TrackBioShapeObject(Page* page, ZVBioShapeBase* shape, const TrackPoint& point, int clicks, bool shift,
                                  bool option, bool command, bool stillDown, bool& handled);

class ZVBioShapeBaseTracker : public OneObjectTrackingHandler {
public:
    ZVBioShapeBaseTracker(BioShapeObject& shape, const Point& point);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    int Hit() const { return m_hit; }

private:
    BioShapeObject* m_shape;
    int m_hit;
    bool m_optionDown = false;
    bool m_shiftDown = false;
    bool m_moved = false;
};
