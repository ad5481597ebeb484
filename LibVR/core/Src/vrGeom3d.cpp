/*
 * Implements an atom that stands for a derived geometric object, such as a centroid, line, plane
 * or normal, and keeps its references to other atoms up to date. Depending on the geometry type,
 * the references live in two basis indices, in an atom set or in the centroid points. The
 * renumbering overloads rewrite them and return whether the object counts as changed, while
 * FindAtomsReferenced picks the one store that applies to the type.
 */
#include "vrGeom3d.h"

namespace {

// An index that is negative or beyond the table maps to -1, the same value that marks an unset
// basis.
int MapIndex(const std::vector<int>& oldToNew, int i)
{
    return i >= 0 && i < static_cast<int>(oldToNew.size()) ? oldToNew[static_cast<size_t>(i)] : -1;
}

bool IsBasisType(vrGeom3d::GeometryType t)
{
    return t == vrGeom3d::kPointFromPointPointDistance || t == vrGeom3d::kPointFromPointPointPercentage ||
        t == vrGeom3d::kPointFromPointNormalDistance || t == vrGeom3d::kPlaneFromPointLine ||
        t == vrGeom3d::kNormalFromPointPlane;
}

}  // namespace

vrGeom3d::vrGeom3d(GeometryType type)
    : vrAtom(kType, 0.0, 0.0, 0.0)
    , m_geomType(type)
{
}

// Members are listed by hand here and in operator=, so a new field must be added to both or
// copies, including those from Clone, will lose it.
vrGeom3d::vrGeom3d(const vrGeom3d& other)
    : vrAtom(other)
    , m_geomType(other.m_geomType)
    , m_basis1(other.m_basis1)
    , m_basis2(other.m_basis2)
    , m_value(other.m_value)
    , m_atoms(other.m_atoms)
    , m_centroidPoints(other.m_centroidPoints)
{
}

vrGeom3d& vrGeom3d::operator=(const vrGeom3d& other)
{
    if (this == &other)
        return *this;
    vrAtom::operator=(other);
    m_geomType = other.m_geomType;
    m_basis1 = other.m_basis1;
    m_basis2 = other.m_basis2;
    m_value = other.m_value;
    m_atoms = other.m_atoms;
    m_centroidPoints = other.m_centroidPoints;
    return *this;
}

vrGeom3d::~vrGeom3d() = default;

vrAtom* vrGeom3d::Clone() const { return new vrGeom3d(*this); }

// The table is indexed by old number. With {1, -1, 0}, a basis of 2 becomes 0 and a basis of 1
// becomes -1, after which later calls skip it.
bool vrGeom3d::OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew)
{
    bool changed = false;
    for (int* basis : {&m_basis1, &m_basis2}) {
        if (*basis == -1)
            continue;
        const int now = MapIndex(oldToNew, *basis);
        changed |= now != *basis;
        *basis = now;
    }
    if (!m_atoms.IsEmpty()) {
        // A fitted line or plane is recomputed whatever the mapping.
        m_atoms = vrApplyMapToSet(m_atoms, oldToNew);
        changed = true;
    }
    if (m_geomType == kCentroidFromPoints) {
        m_centroidPoints.OnChangeExternalAtomNumbering(oldToNew);
        changed = true;
    }
    return changed;
}

bool vrGeom3d::OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew)
{
    bool changed = false;
    for (int* basis : {&m_basis1, &m_basis2}) {
        if (*basis == -1)
            continue;
        // Unlike the table overload, a basis index absent from the map keeps its number and does
        // not count as a change.
        if (auto it = oldToNew.find(*basis); it != oldToNew.end()) {
            *basis = it->second;
            changed = true;
        }
    }
    if (!m_atoms.IsEmpty()) {
        m_atoms = vrApplyMapToSet(m_atoms, oldToNew);
        changed = true;
    }
    if (m_geomType == kCentroidFromPoints)
        changed |= m_centroidPoints.OnChangeExternalAtomNumbering(oldToNew);
    return changed;
}

bool vrGeom3d::OnChangeExternalAtomNumbering(int atom, const vrSet& replacement)
{
    bool changed = false;
    if (m_atoms.IsMem(atom)) {
        // The old atom goes out before the replacement comes in, so it survives if the replacement
        // contains it. An empty replacement just removes it.
        m_atoms.SetMem(atom, false);
        m_atoms += replacement;
        changed = true;
    }
    if (m_geomType == kCentroidFromPoints)
        changed |= m_centroidPoints.OnChangeExternalAtomNumbering(atom, replacement);
    return changed;
}

// The type decides which store is read: the two basis indices, the centroid's own points, or
// m_atoms for the remaining types.
vrSet vrGeom3d::FindAtomsReferenced() const
{
    if (IsBasisType(m_geomType)) {
        vrSet s;
        s.SetMem(m_basis1);
        s.SetMem(m_basis2);
        return s;
    }
    if (m_geomType == kCentroidFromPoints)
        return m_centroidPoints.GetAtoms();
    return m_atoms;
}

std::string vrGeom3d::GeomRefType(const vrAtom* atom)
{
    // The IsGeom3D test is what permits the cast below. A null pointer or an ordinary atom skips
    // the switch and is reported as "point".
    if (atom && atom->IsGeom3D()) {
        switch (static_cast<const vrGeom3d*>(atom)->m_geomType) {
        case kLineFromPoints:
            return "line";
        case kPlaneFromPoints:
        case kPlaneFromPointLine:
            return "plane";
        default:
            break;
        }
    }
    return "point";
}
