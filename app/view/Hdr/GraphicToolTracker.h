#pragma once
// The graphic tools: rectangles, ovals, circles and orbitals dragged out on the page, the handles
// of existing ones dragged, and a shape dropped around an atom by a plain click. The tracker
// works in the shape's own plane, where the major axis lies along x, so tilted shapes resize
// like flat ones. Main thread only.

#include "ToolTrackersB.h"

#include "qkMatrixTemplate.h"

class ZVGraphic;

class GraphicTracker : public OneObjectTrackingHandler {
public:
    // handle: the number GetSubObjectHit gives (5 for a new rectangle's far corner, 1 for an
    // oval's or orbital's major end, 360 for a new circle's outline).
    GraphicTracker(ZVGraphic* graphic, int handle, bool editing);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;

    ZVGraphic* GetGraphic() const { return m_graphic; }
    const Point& GetAnchor() const { return m_anchor; }

private:
    ZVGraphic* m_graphic;
    int m_handle;
    bool m_editing;
    bool m_keep = false;
    bool m_startFixedAng = false;
    bool m_startFixedLen = false;
    bool m_option = false;
    bool m_shift = false;
    bool m_angleConstrainable = false;
    bool m_isOrbital = false;
    double m_fixedLength = 0;
    Rect m_startBounds;
    Point m_anchor;
    qk::MatrixTemplate3D<double> m_toPlane;
    qk::MatrixTemplate3D<double> m_fromPlane;
};
