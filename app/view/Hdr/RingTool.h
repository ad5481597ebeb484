#pragma once
// The ring tool: a ring dragged from an atom (its first side follows the mouse), dropped at a
// click on paper or an atom, or fused onto a clicked bond; and the aromatic circle of a ring.

#include "TrackingHandler.h"

#include <cstdint>
#include <memory>
#include <vector>

class CwPortBase;
class Page;
class ZVAtom;
class ZVBond;
class ZVGraphicEllipse;

// The alert of a ring that changed nothing.
inline constexpr std::int16_t kRingChangedNothing = 601;

class RingTracker : public TrackingHandler {
public:
    RingTracker(const Point& point, ZVAtom* start, bool shift, bool command, bool created);
    ~RingTracker() override;

    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;

    // The ring's points as last computed (point 0 the start atom's).
    const std::vector<Point>& GetPoints() const { return m_points; }
    ZVAtom* GetEndAtom() const { return m_end; }

private:
    void DrawPreview();

    ZVAtom* m_start;
    bool m_created;
    ZVAtom* m_end = nullptr;
    bool m_phase;
    bool m_circle;
    bool m_option = false;
    int m_size;
    bool m_moved = false;
    std::vector<Point> m_points;
};

std::shared_ptr<TrackingHandlerBase> TrackRing(ZVAtom* atom, const qk::PointTemplate3D<double>& point, bool shift,
                                               bool command, bool created);
// A click with the ring tool on paper or an atom; 0 or an alert id.
std::int16_t DropRing(Page& page, const qk::PointTemplate3D<double>& point, bool shift, bool option, bool command);
// A click on a bond: the ring is built on the bond's less crowded side; 0 or an alert id.
std::int16_t FuseRing(ZVBond& bond, bool shift, bool command);
// Places the ring whose first side runs from a to b; 0 or an alert id.
std::int16_t PlaceRing(Page& page, CwPortBase* port, const qk::PointTemplate3D<double>& a,
                       const qk::PointTemplate3D<double>& b, bool phase, bool circle, bool newAtomRequired);

// The ring size of the current ring code (a chair has six atoms).
int CurrentRingSize();
// Fills in the ring's points after the first side (points 0 and 1) for the current ring code.
void CalcRing(std::vector<qk::PointTemplate3D<double>>& points, bool phase);
// The circle inside a ring of the points: false when its radius is not positive.
bool CalcRingCircle(double spacing, const std::vector<qk::PointTemplate3D<double>>& points,
                    qk::PointTemplate3D<double>& centre, double& radius);
// An aromatic circle in the ring of the atoms (in ring order); null when none was made (with
// check, a circle already at the centre stops it).
ZVGraphicEllipse* AddCircleToRing(const std::vector<ZVAtom*>& atoms, bool check);
// Turns the atoms about their centroid.
void RotateRing(double degrees, const std::vector<ZVAtom*>& atoms);
// How many neighbours of a and b lie on the side where the ring on a->b would go.
int NumAdjacentRingAtoms(Page& page, const qk::PointTemplate3D<double>& a, const qk::PointTemplate3D<double>& b,
                         bool phase);
