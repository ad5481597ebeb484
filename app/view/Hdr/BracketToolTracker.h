#pragma once
// The bracket tool: single brackets or a pair around a rectangle dragged out, an end of an
// existing bracket dragged, a bracket flipped by a click, and a crossing bracket put across a
// bond by a click on it. Main thread only.

#include "ToolTrackersB.h"

#include "ZVXGraphic.h"

class ZVBracket;

class BracketTracker : public OneObjectTrackingHandler {
public:
    BracketTracker(ZVBracket* bracket, ZVXBracketType kind, bool pairMode, bool fixedAnglesAllowed, bool draggingEnd);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;

    ZVBracket* GetBracket() const { return m_bracket; }
    const Point& GetAnchor() const { return m_anchor; }

private:
    // Sets the bracket across the bond, off the brackets already there, facing out.
    void PlaceAcrossBond(ZVBond& bond);

    ZVBracket* m_bracket;
    ZVXBracketType m_kind;
    bool m_draggingEnd;
    bool m_keep = false;
    bool m_startFixedAng = false;
    bool m_option = false;
    bool m_shift = false;
    bool m_constrained = false;
    Point m_anchor;
    Rect m_startBounds;
    bool m_hasExtent = false;
    bool m_pairMode;
    bool m_fixedAnglesAllowed;
};
