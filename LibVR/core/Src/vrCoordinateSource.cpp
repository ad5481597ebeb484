/*
 * Gives uniform access to positions by index, either straight from a molecule's atoms or with
 * geometry objects evaluated to points, lines and planes. Geometry evaluation receives the source
 * itself and may ask it for other members, so results are cached per index, and a busy flag stops
 * objects that refer to each other from recursing forever.
 */
#include "vrCoordinateSource.h"

#include "vrGeom3d.h"
#include "vrGeometryPosition.h"
#include "vrMolecule.h"

namespace {

// The position read for an index that has no atom.
const vrPoint3D kNowhere;

}  // namespace

vrCoordinateSource::~vrCoordinateSource() = default;

// The base setters do nothing, so a read-only source need not override them.
void vrCoordinateSource::SetXY(int, const vrPoint2D&) { }

void vrCoordinateSource::SetXYZ(int, const vrPoint3D&) { }

vrPoint2D vrCoordinateSource_Mol::GetXY(int atom) const
{
    const vrPoint3D& p = GetXYZ(atom);
    return vrPoint2D(p.x, p.y);
}

const vrPoint3D& vrCoordinateSource_Mol::GetXYZ(int atom) const
{
    const vrAtom* a = atom >= 0 && atom < m_mol->GetNA() ? m_mol->GetAtom(atom) : nullptr;
    // The function returns a reference, so a bad index needs an object that outlives the call.
    return a ? a->GetPos() : kNowhere;
}

void vrCoordinateSource_Mol::SetXY(int atom, const vrPoint2D& p)
{
    // Without a writable molecule, or with an index out of range, the write is silently dropped.
    if (m_writable && atom >= 0 && atom < m_writable->GetNA())
        if (vrAtom* a = m_writable->GetAtom(atom)) {
            a->GetPos().x = p.x;
            a->GetPos().y = p.y;
        }
}

void vrCoordinateSource_Mol::SetXYZ(int atom, const vrPoint3D& p)
{
    if (m_writable && atom >= 0 && atom < m_writable->GetNA())
        if (vrAtom* a = m_writable->GetAtom(atom))
            a->SetPos(p);
}

int vrCoordinateSource_Mol::GetNA() const { return m_mol->GetNA(); }

vrCoordinateSource_Geom::vrCoordinateSource_Geom(const vrCoordinateSource& source, int count)
    : vrCoordinateSource_Geom(count < 0 ? source.GetNA() : count)
{
    // Only the address is kept, so the source must outlive this object.
    m_source = &source;
}

vrCoordinateSource_Geom::vrCoordinateSource_Geom(int count)
    : m_count(count < 0 ? 0 : count)
    , m_flags(static_cast<size_t>(m_count), 0)
{
}

vrCoordinateSource_Geom::~vrCoordinateSource_Geom() = default;

const vrGeom3d* vrCoordinateSource_Geom::Geometry(int i) const
{
    const vrAtom* atom = GetAtom(i);
    // The type code is checked before the static cast, which does no checking itself. Any other
    // atom gives null and is treated as a plain point.
    return atom && atom->ObjType() == 12 ? static_cast<const vrGeom3d*>(atom) : nullptr;
}

// Marks an index as being evaluated. False means it is already in progress further up the call
// chain, so the caller must return an empty result; each success is paired with Leave.
bool vrCoordinateSource_Geom::Enter(int i)
{
    unsigned char& flags = m_flags[static_cast<size_t>(i)];
    if (flags & kBusy)
        return false;
    flags |= kBusy;
    return true;
}

vrPoint3D vrCoordinateSource_Geom::GetPoint(int i)
{
    if (!InRange(i))
        return vrPoint3D();
    const size_t k = static_cast<size_t>(i);
    if (m_flags[k] & kPoint)
        return m_points[k];
    const vrGeom3d* geom = Geometry(i);
    vrPoint3D point;
    if (!geom) {
        point = m_source->GetXYZ(i);
    } else {
        if (!Enter(i))
            return vrPoint3D();
        point = vrGeometryPositionAsPoint(*geom, *this);
        Leave(i);
    }
    // Sized on the first store, so a source asked only for points never allocates lines or planes.
    m_points.resize(static_cast<size_t>(m_count));
    m_points[k] = point;
    m_flags[k] |= kPoint;
    return point;
}

vrSegment vrCoordinateSource_Geom::GetLine(int i)
{
    if (!InRange(i))
        return vrSegment();
    const size_t k = static_cast<size_t>(i);
    if (m_flags[k] & kLine)
        return m_lines[k];
    const vrGeom3d* geom = Geometry(i);
    vrSegment line;
    if (geom) {
        if (!Enter(i))
            return vrSegment();
        line = vrGeometryPositionAsLine(*geom, *this);
        Leave(i);
    }
    m_lines.resize(static_cast<size_t>(m_count));
    // A plain atom reaches this too, and its default segment is cached like a real result.
    m_lines[k] = line;
    m_flags[k] |= kLine;
    return line;
}

vrPlane vrCoordinateSource_Geom::GetPlane(int i, std::vector<vrPoint3D>* corners)
{
    if (!InRange(i)) {
        if (corners)
            corners->clear();
        return vrPlane();
    }
    const size_t k = static_cast<size_t>(i);
    // Two flags are needed because a plane may have been computed without its corners. A later
    // request for corners then evaluates again instead of returning an empty list.
    if ((m_flags[k] & (kPlane | kPlanePoints)) != (kPlane | kPlanePoints)) {
        const vrGeom3d* geom = Geometry(i);
        vrPlane plane;
        std::vector<vrPoint3D> points;
        if (geom) {
            if (!Enter(i)) {
                if (corners)
                    corners->clear();
                return vrPlane();
            }
            plane = vrGeometryPositionAsPlane(*geom, *this, corners ? &points : nullptr);
            Leave(i);
        }
        m_planes.resize(static_cast<size_t>(m_count));
        m_planePoints.resize(static_cast<size_t>(m_count));
        m_planes[k] = plane;
        m_flags[k] |= kPlane;
        if (corners) {
            m_planePoints[k] = std::move(points);
            m_flags[k] |= kPlanePoints;
        }
    }
    if (corners)
        *corners = m_planePoints[k];
    return m_planes[k];
}

void vrCoordinateSource_Geom::Uncache()
{
    // Drops the cached flags but keeps the busy ones, so recursion is still caught if this is
    // called during an evaluation. The stored values remain until overwritten.
    for (unsigned char& f : m_flags)
        f &= kBusy;
}

vrCoordinateSource_Geom_Mol::vrCoordinateSource_Geom_Mol(const vrMolecule& mol)
    : vrCoordinateSource_Geom(mol.GetNA())
    , m_mol(mol)
    , m_molSource(mol)
{
    // Set in the body because m_molSource is a member and does not exist yet while the base class
    // is constructed.
    SetSource(m_molSource);
}

const vrAtom* vrCoordinateSource_Geom_Mol::GetAtom(int i) const
{
    return i >= 0 && i < m_mol.GetNA() ? m_mol.GetAtom(i) : nullptr;
}
