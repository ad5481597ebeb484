#pragma once
// The 3-D geometry objects of queries: points, lines, planes, centroids and normals computed
// from atoms and from one another, and the constraints (distances, angles, exclusion spheres)
// measured between them. Each recomputes itself from its basis objects whenever it is validated,
// so it follows its atoms when they move.

#include "GeometryBasis.h"
#include "ZVGeometry.h"

#include <array>
#include <memory>
#include <vector>

class Page;
class ZVSpline;
class ZVGraphicEllipse;

// One bond length of the drawing stands for this many angstroms.
inline constexpr double kAngstromsPerFixedLen = 1.523;

// The object of the kind, not yet on the page; null for a code naming no kind.
std::unique_ptr<ZVGeometry> MakeGeometryObject(Page* page, ZVXGeometricFeature feature);
std::unique_ptr<ZVConstraint> MakeConstraintObject(Page* page, ZVXConstraintType kind);

// A plane's corners (in order round the rectangle) and unit normal as last computed; false for
// an object that is no geometry plane.
bool GetPlaneFrame(const ZVObject* object, std::array<ZVObject::Point, 4>& corners, ZVObject::Point& normal);

// Places a new geometry object or constraint just behind the lowest of its basis objects in the
// drawing order, keeping the others' order (each step recorded).
void MoveGeometryBehindBasisObjs(ZVGeometry* geometry, const std::vector<ZVObject*>& basis);
void MoveConstraintBehindBasisObjs(ZVConstraint* constraint, const std::vector<ZVObject*>& basis);

// The points of a distance: P1-P2 is measured, P0-P1 and P2-P3 extend it (coinciding when there
// is nothing to extend). For a point and a line, the foot on the line (in the drawing plane) and
// the line's middle; for a point and a plane, the foot on the plane and its centre.
void CalcPointsFromGeometries(const std::vector<ZVObject*>& basis, ZVObject::Point& p0, ZVObject::Point& p1,
                              ZVObject::Point& p2, ZVObject::Point& p3);

// The vertex A and arm points B and C of an angle figure over three points, four points (a
// dihedral), two lines or two planes, and the auxiliary points D to G of the dihedral figure.
// False, with nothing computed, for any other basis.
bool CalcAngleFromGeometries(const std::vector<ZVObject*>& basis, double bondLength, ZVObject::Point& a,
                             ZVObject::Point& b, ZVObject::Point& c, ZVObject::Point& d, ZVObject::Point& e,
                             ZVObject::Point& f, ZVObject::Point& g);

// The figures a constraint draws (tests and highlighting): the angle's curve, the sphere's three
// ellipses; null or empty before the first validation.
const ZVSpline* GetAngleFigure(const ZVConstraint* constraint);
std::vector<const ZVGraphicEllipse*> GetSphereFigure(const ZVConstraint* constraint);
// The four points of a distance constraint as last computed.
std::array<ZVObject::Point, 4> GetDistancePoints(const ZVConstraint* constraint);
