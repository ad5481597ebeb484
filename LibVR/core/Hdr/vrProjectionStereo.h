#pragma once
// Stereocentres drawn in the older projection conventions (Haworth rings, perspective rings
// such as chairs, Fischer chains) are read by steps of the drawn-stereo perception
// (vrGraphicalStereo). This header holds what those steps share: the reading of one drawn mark
// as seen from an atom, and the angle tests on 2D directions.

#include <numbers>
#include <vector>

class vrCircularlyOrderedSubstituents;
class vrMolecule;

// The drawn mark of the bond between atom and neighbour as seen from atom: 0 no bond or no
// stereo mark, 1 toward the viewer, 2 away from the viewer, 3 either. A wedge seen from its wide
// end points away; a hash points away from either end.
int DirectedStereoType(const vrMolecule& mol, int atom, int neighbour);

namespace vrProjection {

constexpr double kDegree = std::numbers::pi / 180.0;

// Directions in radians (0 .. 2π) against limits in degrees, both limits included.
inline bool InDegrees(double direction, double low, double high)
{
    return direction >= low * kDegree && direction <= high * kDegree;
}

// Within ten degrees of straight up or straight down.
inline bool IsNearVertical(double direction)
{
    return InDegrees(direction, 80.0, 100.0) || InDegrees(direction, 260.0, 280.0);
}

inline int Wrap(int k, int n) { return ((k % n) + n) % n; }

// A ring drawn without area: two atoms next to each other in the ring drawn on one spot, or every
// ring atom within the tolerance of one line. Such a drawing shows no ring shape to read
// projections from (a chain of atoms laid out on a line, say).
bool IsFlatRing(const vrMolecule& mol, const std::vector<int>& ringAtomsInOrder, double tolerance);

// Brings the atom to the front of the circular order; the parity flips when that rotation is odd.
void RotateToFront(vrCircularlyOrderedSubstituents& order, int atom, bool& parity);
// The clockwise width (0 .. 2π) of the gap after the entry at a position of a clockwise order.
double GapWidth(const vrCircularlyOrderedSubstituents& order, int position);

}  // namespace vrProjection
