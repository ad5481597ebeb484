/*
 * Keeps the atom references of a geometric constraint valid while the atoms of the structure are
 * renumbered or replaced. References live in two places, the fixed slots of m_basis, where -1
 * means unused, and the set m_atoms, and each renumbering method updates both.
 */
#include "vrConstraint.h"

namespace {

int MapIndex(const std::vector<int>& oldToNew, int i)
{
    // An index beyond the map counts as deleted: with the map {2, 0}, index 1 becomes 0 and index
    // 5 becomes -1.
    return i >= 0 && i < static_cast<int>(oldToNew.size()) ? oldToNew[static_cast<size_t>(i)] : -1;
}

}  // namespace

int vrConstraint::NumAtomsDefined(int type)
{
    switch (type) {
    case kDistancePointPoint:
    case kDistancePointLine:
    case kDistancePointPlane:
    case kAngleLineLine:
    case kAnglePlanePlane:
        return 2;
    case kAnglePointPointPoint:
        return 3;
    case kDihedral:
        return 4;
    case kExclusionSphere:
        return 1;
    default:
        return 0;
    }
}

bool vrConstraint::MightChangeExternalAtomNumbering(const std::vector<int>& oldToNew) const
{
    for (int b : m_basis)
        if (b != -1 && MapIndex(oldToNew, b) != b)
            return true;
    if (m_atoms.IsEmpty())
        return false;
    for (int m = m_atoms.NextMem(-1); m >= 0; m = m_atoms.NextMem(m))
        if (MapIndex(oldToNew, m) != m)
            return true;
    return false;
}

bool vrConstraint::OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew)
{
    // Has to be asked before the loop below overwrites the old numbers it compares.
    const bool changed = MightChangeExternalAtomNumbering(oldToNew);
    for (int& b : m_basis)
        if (b != -1)
            b = MapIndex(oldToNew, b);
    if (!m_atoms.IsEmpty())
        m_atoms = vrApplyMapToSet(m_atoms, oldToNew);
    return changed;
}

// Unlike the vector overload, an atom missing from the map keeps its number here.
bool vrConstraint::OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew)
{
    for (int& b : m_basis)
        if (b != -1)
            if (auto it = oldToNew.find(b); it != oldToNew.end())
                b = it->second;
    if (!m_atoms.IsEmpty()) {
        // Filled as a separate set because changing m_atoms in place would mix old and new
        // numbers, for example when 1 and 2 trade places.
        vrSet mapped(m_atoms.Size());
        for (int m = m_atoms.NextMem(-1); m >= 0; m = m_atoms.NextMem(m)) {
            auto it = oldToNew.find(m);
            mapped.SetMem(it != oldToNew.end() && it->second != -1 ? it->second : m);
        }
        m_atoms = std::move(mapped);
    }
    return true;
}

bool vrConstraint::OnChangeExternalAtomNumbering(int atom, const vrSet& replacement)
{
    bool changed = false;
    // A basis slot holds a single atom, so it takes the first member of the replacement, while
    // m_atoms takes all of them.
    const int first = replacement.NextMem(-1);
    for (int& b : m_basis)
        if (b == atom && b != first) {
            b = first;
            changed = true;
        }
    if (m_atoms.IsMem(atom)) {
        // Removed before the union, so that atom stays a member if the replacement contains it.
        m_atoms.SetMem(atom, false);
        m_atoms += replacement;
        return true;
    }
    return changed;
}

vrSet vrConstraint::FindAtomsReferenced() const
{
    vrSet s = m_atoms;
    const int t = m_type;
    // The range tests depend on the numeric order of the type constants; renumbering them changes
    // which basis slots are read.
    if (t >= kExclusionSphere && t <= kDistancePointPoint)
        s.SetMem(m_basis[0]);
    if (t >= kDihedral && t <= kDistancePointPoint)
        s.SetMem(m_basis[1]);
    if (t == kDihedral || t == kAnglePointPointPoint)
        s.SetMem(m_basis[2]);
    if (t == kDihedral)
        s.SetMem(m_basis[3]);
    return s;
}
