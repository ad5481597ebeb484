#pragma once
// One trial placement of a bridge in scratch coordinates, and how badly it crowds the atoms
// already drawn: the peeled-bridge search rates scales and rotations of a bridge with it.

#include "qkMatrixTemplate.h"
#include "vrPoint2D.h"
#include "vrSet.h"

#include <vector>

class SDG;
class vrRingTransit;

class RD_BridgeCongestionEnvironment {
public:
    // Lays the bridge atoms between a1 and a2 as an open polygon of bonds of the given length,
    // turned about the middle of a1-a2 by the rotation; the context keeps its drawing.
    // `outline` (with its `turn`) is the open polygon an earlier trial drew for the same span,
    // bond count and length: the polygon does not depend on the rotation, so it is taken as is.
    RD_BridgeCongestionEnvironment(SDG& sdg, int ring, vrRingTransit& walk, int a1, int a2, const vrSet& bridge,
                                   const vrSet& context, double bondLength, double rotation,
                                   const std::vector<vrPoint2D>* outline = nullptr, double turn = 0.0);

    // The crowding of the bridge's bonds against the context's; the overlap count goes out.
    double ComputeCongestion(int& overlaps);
    // The same with the bridge's and the context's bonds given: trials of one span share them.
    double ComputeCongestion(int& overlaps, const vrSet& bridgeBonds, const vrSet& contextBonds);
    // The bonds the congestion weighs: the context's among themselves, the bridge's to a1 and a2.
    void CongestionBonds(vrSet& bridgeBonds, vrSet& contextBonds) const;
    // Bonded bridgeheads, or drawn bonds meeting a1 and a2 at equal angles (within 2 degrees).
    bool IsSymmetric() const;
    // Worth a search: congestion above 20, and a short bridge, a small ring or an overlap.
    bool IsCongested() const;

    int m_ring;
    vrRingTransit* m_walk;
    vrPoint2D m_p1;
    vrPoint2D m_p2;
    std::vector<vrPoint2D> m_points;
    int m_k;
    double m_bondLength;
    const vrSet* m_bridge;
    vrSet m_context;
    int m_a1;
    int m_a2;
    double m_congestion = 0.0;
    int m_overlaps = 0;
    std::vector<vrPoint2D> m_trial;
    double m_turn = 0.0;
    qk::MatrixTemplate2D<double> m_transform;
    SDG* m_sdg;
};
