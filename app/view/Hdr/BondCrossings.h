#pragma once
// Bond crossings: the segment test, recording the crossings of a new bond, and the switch that
// lets a batch of new bonds wait for the check. Main thread only.

#include "qkPointTemplate.h"

class ZVBond;

// Whether p1-p2 crosses p3-p4 (2-D): strictly inside both, or an end within tol of the other
// segment. Shared ends, degenerate and nearly parallel segments never cross.
bool CrossCheckPoints(const qk::PointTemplate3D<double>& p1, const qk::PointTemplate3D<double>& p2,
                      const qk::PointTemplate3D<double>& p3, const qk::PointTemplate3D<double>& p4, double tol);
// Records every crossing of the bond with the bonds near it; never throws.
void CrossCheckBond(ZVBond& bond);

// While raised, new bonds are not checked at once.
bool IsCrossCheckDeferred();
// +1 raises, -1 lowers.
void DeferCrossCheck(int step);
