#pragma once
// The free direction round a point: where a new bond, a tag or a label goes beside what is
// already there. Angles are radians of atan2(dy, dx) in page coordinates (y down): 0 points
// right, pi/2 down, -pi/2 up.

#include <vector>

// The direction of the widest free sector among the directions (sorted in place, the first
// plus 2 pi appended; directions that are not finite are dropped first). Gaps within 3 degrees
// of the widest count as equal: with avoid directions given, one whose opposite lies inside such
// a gap wins it; without, one pointing up on the page wins over one pointing down. The result is
// the middle of the gap, or its start plus the io angle when that is given and smaller than the
// gap, in [0, 2 pi); the io angle then receives the gap. No directions: 0, io unchanged.
double FindLargestAngleAroundPoint(double* io, std::vector<double>& angles, const std::vector<double>* avoid);

// Flips the side of the zigzag that a second bond on a chain end takes (process-wide, +1 at
// start).
void InvertChainAngle();
// +1 or -1.
int ChainAngleSign();
