/*
 * Keeps a flat object's place in space as a centre point and two axis vectors relative to it, and
 * moves, flips, flattens or transforms the three together. Each change records undo before it
 * touches them, because the undo command copies the values it finds. From the same vectors it
 * derives a cached matrix that lays the plane flat at z = 0, and its inverse. PointToObjectPlane
 * uses the pair to carry a point onto the plane.
 */
#include "PlanarFrame.h"

#include "Document.h"
#include "Page.h"
#include "ZVAtomUndo.h"
#include "ZVObjectUndo.h"

#include <cmath>
#include <utility>

namespace {

using Point = ZVObject::Point;
using Matrix = qk::MatrixTemplate3D<double>;

double VectorLength(const Point& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }
double PlaneLength(const Point& p) { return std::hypot(p.x, p.y); }

// Sets only the rotation cells and relies on a new Matrix being the identity. Points act as row
// vectors, so y' = y cos + z sin, and theta = atan2(z, y) brings z to 0.
Matrix RotateX(double theta)
{
    Matrix r;
    r.m[1][1] = std::cos(theta);
    r.m[1][2] = -std::sin(theta);
    r.m[2][1] = std::sin(theta);
    r.m[2][2] = std::cos(theta);
    return r;
}

Matrix RotateZ(double theta)
{
    Matrix r;
    r.m[0][0] = std::cos(theta);
    r.m[0][1] = -std::sin(theta);
    r.m[1][0] = std::sin(theta);
    r.m[1][1] = std::cos(theta);
    return r;
}

}  // namespace

// Copies the centre and axes as they are now, so it must be constructed before the change. The
// object is held by pointer and must still exist when Perform runs.
UndoMovePlanarObject::UndoMovePlanarObject(PlanarAccess& object, std::int32_t label)
    : UndoCommand(DocumentOf(&object.Object()), label)
    , m_object(&object)
    , m_centre(object.GetCenter())
    , m_major(object.GetMajorAxis())
    , m_minor(object.GetMinorAxis())
{
}

void UndoMovePlanarObject::Perform()
{
    m_object->SetCenter(m_centre);
    m_object->SetMajorAxis(m_major);
    m_object->SetMinorAxis(m_minor);
    m_object->Object().ChemistryChanged();
    m_object->Object().Invalidate();
}

void ZVPlanarFrame::SetCenter(const Point& centre)
{
    if (centre == m_centre)
        return;
    RecordUndo<UndoMoveObject>(Object(), &Object());
    m_centre = centre;
    Object().Invalidate();
}

void ZVPlanarFrame::SetMajorAxis(const Point& axis)
{
    if (axis == m_major)
        return;
    RecordUndo<UndoMovePlanarObject>(Object(), *this, kUndoLabelMove);
    m_major = axis;
    Object().Invalidate();
}

void ZVPlanarFrame::SetMinorAxis(const Point& axis)
{
    if (axis == m_minor)
        return;
    RecordUndo<UndoMovePlanarObject>(Object(), *this, kUndoLabelMove);
    m_minor = axis;
    Object().Invalidate();
}

void ZVPlanarFrame::CalculateMatrixes() const
{
    if (!m_stale)
        return;
    Matrix m;
    m.m[3][0] -= m_centre.x;
    m.m[3][1] -= m_centre.y;
    m.m[3][2] -= m_centre.z;
    const Point a = m_major;
    // Turns the major axis onto +x: (3, 0, 4) goes about x to (3, 4, 0), then about z to (5, 0,
    // 0).
    if (!(a.y == 0 && a.z == 0)) {
        if (a.z != 0)
            m *= RotateX(std::atan2(a.z, a.y));
        const Point e = m * GetMajorAxisEnd();
        if (e.y != 0)
            m *= RotateZ(std::atan2(e.y, e.x));
    }
    const Point f = m * GetMinorAxisEnd();
    if (f.z != 0)
        m *= RotateX(std::atan2(f.z, f.y));
    Point g = m * GetMinorAxisEnd();
    // After the rotations the minor axis may still lean in x. The shear subtracts g.x / g.y times
    // y, which sets it upright without moving the major axis.
    if (g.x != 0) {
        Matrix shear;
        shear.m[1][0] = std::tan(-std::atan2(g.x, g.y));
        m *= shear;
    }
    if (MakeSquareWhenTransforming()) {
        g = m * GetMinorAxisEnd();
        const double d = std::hypot(g.x, g.y);
        if (d != 0) {
            const double k = VectorLength(a) / d;
            for (int r = 0; r < 4; ++r)
                m.m[r][1] *= k;
        }
    }
    // Only x and y of the centre are put back, so the plane stays at z = 0, which
    // PointToObjectPlane depends on.
    m.m[3][0] += m_centre.x;
    m.m[3][1] += m_centre.y;
    m_toPlane = m;
    m_toPage = m.GetInverseMatrix();
    m_stale = false;
}

ZVPlanarFrame::Point ZVPlanarFrame::PointToObjectPlane(const Point& p) const
{
    if (m_centre.z == p.z && m_major.z == 0 && m_minor.z == 0 && PlaneLength(m_major) == PlaneLength(m_minor))
        return p;
    CalculateMatrixes();
    // Follows the page's z direction through p to where it meets z = 0. With a.z = 50 and d.z =
    // 100, half of d is subtracted.
    Point a = m_toPlane * p;
    const Point b = m_toPlane * Point(p.x, p.y, p.z + 100);
    Point d = b - a;
    if (d.z != 0)
        d = d * (a.z / d.z);
    a = a - d;
    return m_toPage * a;
}

void ZVPlanarFrame::FlipFrame(FlipType type, const Point& about, bool depth)
{
    RecordUndo<UndoMovePlanarObject>(Object(), *this, kUndoLabelFlip);
    if (type != 0) {
        m_centre.y = 2 * about.y - m_centre.y;
        m_major.y = -m_major.y;
        m_minor.y = -m_minor.y;
    } else {
        m_centre.x = 2 * about.x - m_centre.x;
        m_major.x = -m_major.x;
        m_minor.x = -m_minor.x;
    }
    if (depth) {
        m_centre.z = 2 * about.z - m_centre.z;
        m_major.z = -m_major.z;
        m_minor.z = -m_minor.z;
    }
}

void ZVPlanarFrame::FlattenFrame()
{
    Point c = m_centre;
    Point a = m_major;
    Point b = m_minor;
    c.z = a.z = b.z = 0;
    SetCenter(c);
    SetMajorAxis(a);
    SetMinorAxis(b);
}

void ZVPlanarFrame::TransformFrame(const qk::MatrixTemplate2D<double>& t)
{
    RecordUndo<UndoMovePlanarObject>(Object(), *this, kUndoLabelMove);
    Object().Invalidate();
    const auto apply = [&t](double x, double y) { return std::pair(t.a * x + t.c * y + t.e, t.b * x + t.d * y + t.f); };
    const Point old = m_centre;
    const auto [cx, cy] = apply(old.x, old.y);
    for (Point* axis : {&m_major, &m_minor}) {
        const auto [ex, ey] = apply(old.x + axis->x, old.y + axis->y);
        axis->x = ex - cx;
        axis->y = ey - cy;
    }
    m_centre.x = cx;
    m_centre.y = cy;
    Object().Invalidate();
}

void ZVPlanarFrame::TransformFrame(const qk::MatrixTemplate3D<double>& t)
{
    RecordUndo<UndoMovePlanarObject>(Object(), *this, kUndoLabelMove);
    Object().Invalidate();
    // Both axes need the old centre, so m_centre is assigned last.
    const Point c = t * m_centre;
    m_major = t * (m_centre + m_major) - c;
    m_minor = t * (m_centre + m_minor) - c;
    m_centre = c;
    Object().Invalidate();
}
