#pragma once
// The two bond-breaking tools: a line dragged across a structure cuts the bonds it crosses, and
// the result is drawn next to the structure as a reaction step with a new arrow: the pieces give
// the intact copy (dissociative) or the intact structure gives the pieces (retrosynthetic). Every
// atom of the copy carries the map number of the atom it was copied from. Main thread only.

#include "TrackingHandler.h"
#include "ZVObjectSet.h"

#include <vector>

class ZVBond;

class RxnBreakBondTracker : public TrackingHandler {
public:
    // The option key held at the start draws a freehand line.
    RxnBreakBondTracker(const Point& point, Page* page, bool retrosynthetic);
    ~RxnBreakBondTracker() override;

    // The line follows the pointer; the bonds it crosses are found again.
    void OnMouseMove() override;
    // The option key switches to a freehand line, fixing the corner reached; releasing it goes
    // back to straight segments. True when the feedback must be redrawn.
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    // Cuts the crossed bonds and builds the step; 0.
    std::int16_t FinishTracking() override;

    const std::vector<Point>& GetPath() const { return m_path; }
    const ZVObjectSet<ZVBond*>& GetCutBonds() const { return m_cutBonds; }

private:
    double Tolerance() const;
    void FindCutBonds();
    void Cut();

    std::vector<Point> m_path;
    bool m_freehand;
    bool m_retrosynthetic;
    ZVObjectSet<ZVBond*> m_cutBonds;
    Rect m_drawn;
    bool m_drewBefore = false;
};

// Left to right by the left edge of the bounds: true when q lies further right than p.
bool CompareZvObjectByLeft(const ZVObject* p, const ZVObject* q);

std::shared_ptr<TrackingHandlerBase> MakeFragmentationTracker(Page* page, const qk::PointTemplate3D<double>& point,
                                                              bool retrosynthetic);
