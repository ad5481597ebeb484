/*
 * Does plane and space geometry on loose points and on the atoms of a molecule: angles,
 * projections, crossings, turns, mirrors, spacing and nearest atom. Functions with an optional
 * atom set first hand it to vrDefaultToAllAtoms, then walk it with NextMem and skip indices that
 * AtomAt rejects. Turns of point lists end in RotateXYZ, while turns and mirrors of atoms end in
 * TurnOrMirror, which changes x and y only. Angles are in radians, and the coordinates are changed
 * in place.
 */
#include "vrGeometry.h"

#include "qkGeometry.h"
#include "qkRealNum.h"
#include "vrDefaultToAllAtoms.h"
#include "vrMolecule.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kGeometryTwoPi = 2.0 * std::numbers::pi;
constexpr double kGeometryNoLength = 1e-10;

// acos that rounding cannot push out of its domain.
double SafeAcos(double c) { return std::acos(c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c)); }

// Brings a result of atan2, or a difference of two angles in 0 to 2 pi, into that range: -pi/2
// becomes 3 pi/2. One turn is added at most, so the input must lie above -2 pi.
double Positive(double angle) { return angle < 0.0 ? angle + kGeometryTwoPi : angle; }

// An index outside the molecule gives null, so a set sized for more atoms than the molecule has
// can still be walked.
const vrAtom* AtomAt(const vrMolecule& mol, int i) { return i >= 0 && i < mol.GetNA() ? mol.GetAtom(i) : nullptr; }

vrAtom* AtomAt(vrMolecule& mol, int i) { return i >= 0 && i < mol.GetNA() ? mol.GetAtom(i) : nullptr; }

// Rotation, vertical mirror or horizontal mirror of the atoms' x and y about a centre, in that
// order of precedence.
void TurnOrMirror(vrMolecule& mol, const vrPoint2D& centre, double angle, bool topToBottom, bool leftToRight,
                  const vrSet* atoms)
{
    // Must come before the loop, which dereferences atoms without a null check; being a named
    // object, it lives until the walk is over.
    vrDefaultToAllAtoms all(mol, atoms);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int i = atoms->NextMem(-1); i >= 0; i = atoms->NextMem(i)) {
        vrAtom* atom = AtomAt(mol, i);
        if (!atom)
            continue;
        vrPoint3D& p = atom->GetPos();
        // Both offsets are taken before p is written: p refers to the atom's own position, and the
        // new y still needs the old x.
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        if (angle != 0.0) {
            // Counterclockwise with y pointing up: for a quarter turn, an atom at (1, 0) from the
            // centre goes to (0, 1).
            p.x = centre.x + dx * c - dy * s;
            p.y = centre.y + dx * s + dy * c;
        } else if (topToBottom) {
            p.y = centre.y - dy;
        } else if (leftToRight) {
            p.x = centre.x - dx;
        }
    }
}

// Right-handed turns about x, y and z in that order, about the centre.
void RotateXYZ(std::vector<vrPoint3D>& points, double ax, double ay, double az, const vrPoint3D* centre)
{
    const vrPoint3D c = centre ? *centre : vrPoint3D();
    const double cx = std::cos(ax), sx = std::sin(ax);
    const double cy = std::cos(ay), sy = std::sin(ay);
    const double cz = std::cos(az), sz = std::sin(az);
    for (vrPoint3D& p : points) {
        vrPoint3D d = p - c;
        // The three turns are applied one after another to the offset from the centre, and
        // changing their order changes the result. For the turn about y, a quarter turn takes (0,
        // 0, 1) to (1, 0, 0).
        vrPoint3D r(d.x, d.y * cx - d.z * sx, d.y * sx + d.z * cx);
        d = vrPoint3D(r.x * cy + r.z * sy, r.y, -r.x * sy + r.z * cy);
        r = vrPoint3D(d.x * cz - d.y * sz, d.x * sz + d.y * cz, d.z);
        p = r + c;
    }
}

}  // namespace

double vrAtan2(double y, double x, bool* noDirection)
{
    // When both components are within 1e-4 of zero the vector counts as having no direction. The
    // 0.0 returned then looks like a true angle along x, so only noDirection tells the two apart.
    if (std::fabs(y) > 1e-4 || std::fabs(x) > 1e-4) {
        if (noDirection)
            *noDirection = false;
        return Positive(std::atan2(y, x));
    }
    if (noDirection)
        *noDirection = true;
    return 0.0;
}

bool vrSegmentsIntersect(const vrPoint2D& p, const vrPoint2D& d, const vrPoint2D& q, const vrPoint2D& e,
                         vrPoint2D* crossing, double tolerance)
{
    double t = 0.0;
    double u = 0.0;
    // crossing is handed to the line test before the ranges are checked, so a caller should read
    // it only when the result is true.
    if (!vrLinesIntersect2D(p, d, q, e, crossing, &t, &u))
        return false;
    // t and u are fractions along d and e, 0 at the start and 1 at the end. The tolerance is
    // therefore a fraction too: 0.01 on a segment 50 long lets the crossing lie 0.5 beyond an end.
    return t >= -tolerance && t <= 1.0 + tolerance && u >= -tolerance && u <= 1.0 + tolerance;
}

vrPoint2D vrPointToLine(const vrPoint2D& p, const vrPoint2D& linePoint, const vrPoint2D& direction, vrPoint2D* foot,
                        double* t, double* u)
{
    vrPoint2D crossing;
    // The direction turned by a quarter, (1, 0) to (0, -1), so that the line through p along it
    // meets the given line at the foot of the perpendicular.
    const vrPoint2D normal(direction.y, -direction.x);
    // On failure foot is left unwritten, and the default vector returned does not by itself tell
    // the caller that there was no crossing.
    if (!vrLinesIntersect2D(linePoint, direction, p, normal, &crossing, t, u))
        return vrPoint2D();
    if (foot)
        *foot = crossing;
    return vrPoint2D(crossing.x - p.x, crossing.y - p.y);
}

vrPoint3D vrPointToLine3D(const vrPoint3D& p, const vrLine& line, vrPoint3D* foot)
{
    // This is the distance along the line only if line.direction has unit length, as it is not
    // normalized here. For p = (3, 4, 0) and the x axis, s is 3, the foot (3, 0, 0) and the result
    // (0, -4, 0).
    const double s = qk::Dot(p - line.point, line.direction);
    const vrPoint3D f = line.point + line.direction * s;
    if (foot)
        *foot = f;
    return f - p;
}

vrPoint3D vrPointToPlane(const vrPoint3D& p, const vrPlane& plane)
{
    vrPoint3D d = plane.normal;
    // The dot product is the signed distance from p to the plane, given a unit normal. With normal
    // (0, 0, 1), a plane at height 2 and p at height 5 it is -3, so the offset points down.
    d.ScaleTo(qk::Dot(plane.point - p, plane.normal));
    return d;
}

vrSegment vrProjectionOfSegmentOntoPlane(const vrSegment& segment, const vrPlane& plane)
{
    return vrSegment{segment.start + vrPointToPlane(segment.start, plane),
                     segment.end + vrPointToPlane(segment.end, plane)};
}

double vrAtoAtoA_Angle(const vrPoint3D& a, const vrPoint3D& b, const vrPoint3D& c)
{
    vrPoint3D v1 = a - b;
    vrPoint3D v2 = c - b;
    // With an end on top of b there is no angle. 2 pi marks this, as acos yields 0 to pi and
    // cannot produce it.
    if (v1.IsNull(kGeometryNoLength) || v2.IsNull(kGeometryNoLength))
        return kGeometryTwoPi;
    v1.Normalize();
    v2.Normalize();
    return SafeAcos(qk::Dot(v1, v2));
}

double vrLineToLine_Angle(const vrPoint3D& d1, const vrPoint3D& d2)
{
    vrPoint3D a = d1;
    vrPoint3D b = d2;
    a.Normalize();
    b.Normalize();
    // Directions count, not just the lines: two opposite vectors give pi, not 0.
    return SafeAcos(qk::Dot(a, b));
}

bool vrGetRotationOfLineToZAxis(const vrPoint3D& direction, double& phi, double& theta)
{
    vrPoint3D d = direction;
    d.Normalize();
    // phi is the heading in the xy plane and theta the tilt away from z, 0 to pi because the root
    // is not negative. Turning the z axis about y by theta and then about z by phi gives the
    // direction; (1, 0, 0) has phi 0 and theta pi/2.
    phi = std::atan2(d.y, d.x);
    theta = std::atan2(std::sqrt(d.x * d.x + d.y * d.y), d.z);
    return true;
}

bool vrDihedral(const vrPoint3D& p1, const vrPoint3D& p2, const vrPoint3D& p3, const vrPoint3D& p4, double& angle)
{
    angle = qk::GetDihedral3D(p1, p2, p3, p4);
    return true;
}

void vrRotatePoints_Y(std::vector<vrPoint3D>& points, double angle, const vrPoint3D* centre)
{
    RotateXYZ(points, 0.0, angle, 0.0, centre);
}

void vrRotatePoints_Z(std::vector<vrPoint3D>& points, double angle, const vrPoint3D* centre)
{
    RotateXYZ(points, 0.0, 0.0, angle, centre);
}

void vrRotatePoints(std::vector<vrPoint3D>& points, double angleA, double angleB, const vrPoint3D* centre)
{
    // angleB about y is applied first although it comes second in the list. This fits the phi and
    // theta of vrGetRotationOfLineToZAxis, passed in that order.
    RotateXYZ(points, 0.0, angleB, angleA, centre);
}

double vrDistAASquared(const vrMolecule& mol, int a, int b, Dimensions2or3 dims)
{
    // The atoms are used unchecked, so both indices must name existing atoms.
    const vrPoint3D d = mol.GetAtom(a)->GetPos() - mol.GetAtom(b)->GetPos();
    return d.x * d.x + d.y * d.y + (dims == k3Dimensions ? d.z * d.z : 0.0);
}

double vrBondDistSquared(const vrMolecule& mol, int bond, Dimensions2or3 dims)
{
    const vrBond* b = mol.GetBond(bond);
    return vrDistAASquared(mol, b->GetAtom1(), b->GetAtom2(), dims);
}

double vrBondDist(const vrMolecule& mol, int bond, Dimensions2or3 dims)
{
    return std::sqrt(vrBondDistSquared(mol, bond, dims));
}

double vrAtoA_Angle(const vrMolecule& mol, int a, int b)
{
    const vrPoint3D& pa = mol.GetAtom(a)->GetPos();
    const vrPoint3D& pb = mol.GetAtom(b)->GetPos();
    return Positive(std::atan2(pb.y - pa.y, pb.x - pa.x));
}

double vrAtoAtoA_Angle(const vrMolecule& mol, int a, int centre, int b)
{
    // The turn from a to b about the centre, 0 to 2 pi, seen in x and y. Swapping a and b gives
    // the rest of the circle, unlike the overload on points. Headings of 350 and 10 degrees give
    // -340, which becomes 20.
    return Positive(vrAtoA_Angle(mol, centre, b) - vrAtoA_Angle(mol, centre, a));
}

double vrGetAverageAtomSeparation(const vrMolecule& mol, const vrSet* atoms, Dimensions2or3 dims)
{
    vrDefaultToAllAtoms all(mol, atoms);
    std::vector<vrPoint3D> points;
    for (int i = atoms->NextMem(-1); i >= 0; i = atoms->NextMem(i))
        if (const vrAtom* atom = AtomAt(mol, i))
            points.push_back(atom->GetPos());
    return vrGetAverageSeparation(points, dims);
}

double vrGetAverageSeparation(const std::vector<vrPoint3D>& points, Dimensions2or3 dims)
{
    const size_t n = points.size();
    // One point or none has no separation; returning here also keeps n - 1 from being zero or
    // wrapping round below.
    if (n <= 1)
        return qkRealNum::SMALL_VALUE;
    double sum = 0.0;
    // Each point looks only at the points after it, so the last adds nothing, n - 1 distances are
    // averaged and the order of the points matters. Points at 0, 1 and 3 on a line give 1 and 2,
    // hence 1.5.
    for (size_t k = 0; k + 1 < n; ++k) {
        double nearest = 1e50;
        for (size_t j = k + 1; j < n; ++j) {
            const vrPoint3D d = points[k] - points[j];
            const double squared = d.x * d.x + d.y * d.y + (dims == k3Dimensions ? d.z * d.z : 0.0);
            nearest = std::min(nearest, std::sqrt(squared));
        }
        sum += nearest;
    }
    return sum / static_cast<double>(n - 1);
}

void vrTranslate(vrMolecule& mol, const vrPoint3D& offset, const vrSet* atoms)
{
    if (offset.IsNull(kGeometryNoLength))
        return;
    vrDefaultToAllAtoms all(mol, atoms);
    for (int i = atoms->NextMem(-1); i >= 0; i = atoms->NextMem(i))
        if (vrAtom* atom = AtomAt(mol, i))
            atom->GetPos() += offset;
}

void vrRotate_Z(vrMolecule& mol, const vrPoint2D& centre, double angle, const vrSet* atoms)
{
    // TurnOrMirror would leave the atoms where they are for a zero angle as well; this saves the
    // walk.
    if (angle == 0.0)
        return;
    TurnOrMirror(mol, centre, angle, false, false, atoms);
}

void vrRecflect_Y(vrMolecule& mol, const vrPoint2D& centre, const vrSet* atoms)
{
    // The zero angle is what selects the mirror in TurnOrMirror. With the centre at x = 5, an atom
    // at 7 goes to 3.
    TurnOrMirror(mol, centre, 0.0, false, true, atoms);
}

int vrClosestAtom(const vrMolecule& mol, const vrPoint2D& point, const vrSet* atoms, vrPoint2D* offset)
{
    vrDefaultToAllAtoms all(mol, atoms);
    int best = -1;
    double bestDistance = 0.0;
    vrPoint2D bestOffset;
    for (int i = atoms->NextMem(-1); i >= 0; i = atoms->NextMem(i)) {
        const vrAtom* atom = AtomAt(mol, i);
        if (!atom)
            continue;
        const vrPoint2D d(point.x - atom->GetPos().x, point.y - atom->GetPos().y);
        const double distance = d.x * d.x + d.y * d.y;
        // Squared distances suffice for comparing. The strict test keeps the atom met first when
        // two are equally near.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            bestOffset = d;
        }
    }
    // The offset runs from the atom to the point. With no atom found it is left as it was and -1
    // is returned.
    if (best >= 0 && offset)
        *offset = bestOffset;
    return best;
}

int vrClosestAtom(const vrMolecule& mol, int atom, const vrSet* atoms, vrPoint2D* offset)
{
    const vrPoint3D& p = mol.GetAtom(atom)->GetPos();
    // The atom itself is not left out: if the set holds it, its distance of zero wins unless an
    // atom met earlier has the same x and y.
    return vrClosestAtom(mol, vrPoint2D(p.x, p.y), atoms, offset);
}
