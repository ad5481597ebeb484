#pragma once
// Plane and space geometry of the chemistry core: vector operations (directions, crossings,
// perpendicular feet, projections), 3D angles, dihedrals and rotations of point lists, and
// atom-based distances, angles and moves of a molecule. Angles are radians, counterclockwise
// from +x with y up, directions in 0 .. 2π.
//
// The functions that move atoms only change positions: the caller tells the molecule when its
// batch of changes is done (OnChangeCoords), since derived data that it holds would die.

#include "vrPoint2D.h"
#include "vrPoint3D.h"

#include <cmath>
#include <vector>

class vrMolecule;
class vrSet;

// Whether z differences count.
enum Dimensions2or3 : int { k2Dimensions = 0, k3Dimensions = 1 };

// A point and a direction.
struct vrLine {
    vrPoint3D point;
    vrPoint3D direction;
};

// Two end points; as a line, from start to end.
struct vrSegment {
    vrPoint3D start;
    vrPoint3D end;
};

// A point on the plane and its normal.
struct vrPlane {
    vrPoint3D point;
    vrPoint3D normal;
};

// ---- Vector operations ----

// The direction of (x, y) in 0 .. 2π. Both components within 1e-4 of 0 have no direction: 0,
// with *noDirection true.
double vrAtan2(double y, double x, bool* noDirection = nullptr);

// The lines P + t·D and Q + u·E. False when they are parallel (cross product below 1e-7), the
// outputs then untouched; otherwise the crossing and both parameters. Outputs may be null.
// Inline: the layout's overlap potential asks it for every pair of bonds that come near.
inline bool vrLinesIntersect2D(const vrPoint2D& p, const vrPoint2D& d, const vrPoint2D& q, const vrPoint2D& e,
                               vrPoint2D* crossing, double* t, double* u)
{
    const double c = d.x * e.y - d.y * e.x;
    if (std::fabs(c) < 1e-7)
        return false;
    const vrPoint2D qp(q.x - p.x, q.y - p.y);
    const double tt = (qp.x * e.y - qp.y * e.x) / c;
    const double uu = (qp.x * d.y - qp.y * d.x) / c;
    if (crossing)
        *crossing = vrPoint2D(p.x + tt * d.x, p.y + tt * d.y);
    if (t)
        *t = tt;
    if (u)
        *u = uu;
    return true;
}

// The segments from P along D and from Q along E cross, each parameter within -τ .. 1 + τ.
bool vrSegmentsIntersect(const vrPoint2D& p, const vrPoint2D& d, const vrPoint2D& q, const vrPoint2D& e,
                         vrPoint2D* crossing, double tolerance);

// The perpendicular from p to the line P + t·D (foot − p), with the foot and the parameters of
// the crossing; (0, 0) when D has no length. Outputs may be null.
vrPoint2D vrPointToLine(const vrPoint2D& p, const vrPoint2D& linePoint, const vrPoint2D& direction, vrPoint2D* foot,
                        double* t, double* u);

// The perpendicular from p to a line with a unit direction (foot − p).
vrPoint3D vrPointToLine3D(const vrPoint3D& p, const vrLine& line, vrPoint3D* foot = nullptr);

// The displacement from p to its projection on a plane with a unit normal.
vrPoint3D vrPointToPlane(const vrPoint3D& p, const vrPlane& plane);

// Both end points projected onto the plane.
vrSegment vrProjectionOfSegmentOntoPlane(const vrSegment& segment, const vrPlane& plane);

// ---- 3D operations on points ----

// The angle at b between b→a and b→c, 0 to π; 2π (no angle) when either vector is null.
double vrAtoAtoA_Angle(const vrPoint3D& a, const vrPoint3D& b, const vrPoint3D& c);

// The angle between two directions, 0 to π.
double vrLineToLine_Angle(const vrPoint3D& d1, const vrPoint3D& d2);

// The turns that bring the direction onto the z axis: φ = atan2(y, x) and θ = the angle from
// +z. Always true.
bool vrGetRotationOfLineToZAxis(const vrPoint3D& direction, double& phi, double& theta);

// The dihedral angle of p1-p2-p3-p4 (qk::GetDihedral3D). Always true.
bool vrDihedral(const vrPoint3D& p1, const vrPoint3D& p2, const vrPoint3D& p3, const vrPoint3D& p4, double& angle);

// Right-handed turns of the points about the centre (the origin when null): about y, about z,
// and about y by angleB followed by z by angleA.
void vrRotatePoints_Y(std::vector<vrPoint3D>& points, double angle, const vrPoint3D* centre = nullptr);
void vrRotatePoints_Z(std::vector<vrPoint3D>& points, double angle, const vrPoint3D* centre = nullptr);
void vrRotatePoints(std::vector<vrPoint3D>& points, double angleA, double angleB, const vrPoint3D* centre = nullptr);

// ---- Atoms of a molecule (by index; a null set means all atoms) ----

double vrDistAASquared(const vrMolecule& mol, int a, int b, Dimensions2or3 dims);
double vrBondDistSquared(const vrMolecule& mol, int bond, Dimensions2or3 dims);
double vrBondDist(const vrMolecule& mol, int bond, Dimensions2or3 dims);

// The direction from atom a to atom b, 0 .. 2π.
double vrAtoA_Angle(const vrMolecule& mol, int a, int b);
// The counterclockwise angle from the direction centre→a to centre→b, 0 .. 2π.
double vrAtoAtoA_Angle(const vrMolecule& mol, int a, int centre, int b);

// The mean distance from each atom to its nearest atom of higher index in the set; 1e-50 for
// one atom or none.
double vrGetAverageAtomSeparation(const vrMolecule& mol, const vrSet* atoms, Dimensions2or3 dims);
// The same over points in the order given (atoms of several molecules, one after the other).
double vrGetAverageSeparation(const std::vector<vrPoint3D>& points, Dimensions2or3 dims);

// Moves the atoms; nothing when the offset is null within 1e-10.
void vrTranslate(vrMolecule& mol, const vrPoint3D& offset, const vrSet* atoms);
// Turns x and y of the atoms counterclockwise about the centre; nothing for the angle 0.
void vrRotate_Z(vrMolecule& mol, const vrPoint2D& centre, double angle, const vrSet* atoms);
// Mirrors the atoms across the vertical line through the centre.
void vrRecflect_Y(vrMolecule& mol, const vrPoint2D& centre, const vrSet* atoms);

// The atom of the set nearest (in x and y) to the point, ties to the lower index, or -1; the
// offset receives point − atom position of the winner.
int vrClosestAtom(const vrMolecule& mol, const vrPoint2D& point, const vrSet* atoms, vrPoint2D* offset = nullptr);
// The same from an atom's position; the atom itself is a candidate when it is in the set.
int vrClosestAtom(const vrMolecule& mol, int atom, const vrSet* atoms, vrPoint2D* offset = nullptr);
