#pragma once
// The reaction-map tool (13): a drag from a reactant atom to a product atom maps the two by hand;
// with "autoRxnMap" on the rest of their step is then mapped automatically. Releasing away from
// any acceptable atom unmaps the atom the drag began on. Main thread only.

#include "ToolTrackers.h"

class ZVArrow;
class ZVAtom;

class ReactionToolTracker : public TrackingHandler {
public:
    // The feedback arrow is a page object for the drag only.
    ReactionToolTracker(const Point& point, ZVAtom* atom, bool startAtomIsNew);
    ~ReactionToolTracker() override;
    void OnMouseMove() override;
    // 0, or -128 when the user declined to map atoms of different elements.
    std::int16_t FinishTracking() override;

    ZVAtom* GetTargetAtom() const { return m_targetAtom; }

private:
    ZVArrow* m_arrow = nullptr;
    ZVAtom* m_startAtom;
    ZVAtom* m_targetAtom = nullptr;
    bool m_startAtomIsNew;
};

// A tracker for a mouse-down on the atom; without one the alert sounds and nothing tracks.
TrackerHandle TrackReactionTool(Page* page, ZVAtom* atom, const TrackPoint& point, int clicks, bool shift, bool option,
                                bool command, bool stillDown, bool startAtomIsNew);
