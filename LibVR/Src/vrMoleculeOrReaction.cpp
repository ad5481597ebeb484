/*
 * Implements what molecules and reactions share: emptying, assignment and swapping of the base
 * data, and tests and bond statistics over a whole structure. The structure-wide methods walk the
 * components through the virtual GetNextComponent, so one loop serves both kinds of object. Both
 * length statistics draw on one helper that gathers squared lengths, and the Angstrom test builds
 * on the median.
 */
#include "vrMoleculeOrReaction.h"

#include "vrAdj.h"
#include "vrMolecule.h"
#include "vrPercep.h"

#include "qkRealNum.h"

#include <algorithm>
#include <cmath>
#include <utility>

vrMoleculeOrReaction::~vrMoleculeOrReaction() = default;

void vrMoleculeOrReaction::UpdateRemappedComponent(vrMolecule*, const std::vector<int>&,
                                                   const std::vector<int>*)
{
}

void vrMoleculeOrReaction::Empty()
{
    m_name.clear();
    Modified();
}

vrMoleculeOrReaction& vrMoleculeOrReaction::operator=(const vrMoleculeOrReaction& other)
{
    // Without this test, Empty would wipe the name and structure before they could be copied.
    if (this == &other)
        return *this;
    // The call is virtual, so a derived object also drops its own contents here. It must precede
    // the copying, since it clears the name.
    Empty();
    m_name = other.m_name;
    m_flags = other.m_flags;
    // The counter advances instead of being copied; a copied value could equal the old one and
    // hide the change from caches.
    ++m_changeCount;
    m_timeout = nullptr;
    return *this;
}

void vrMoleculeOrReaction::SwapBase(vrMoleculeOrReaction& other)
{
    std::swap(m_name, other.m_name);
    std::swap(m_flags, other.m_flags);
}

const vrMolecule* vrMoleculeOrReaction::GetNextComponent(const vrMolecule*) const
{
    // Null ends each component loop before its first pass, so an object without components holds
    // no query atoms and yields no bond lengths.
    return nullptr;
}

bool vrMoleculeOrReaction::ContainsQueryAtomsOrBonds() const
{
    for (const vrMolecule* mol = GetNextComponent(nullptr); mol; mol = GetNextComponent(mol)) {
        for (int i = 0; i < mol->GetNA(); ++i)
            if (const vrAtom* a = mol->GetAtom(i); a && a->IsQuery())
                return true;
        for (int i = 0; i < mol->GetNB(); ++i)
            if (const vrBond* b = mol->GetBond(i); b && b->IsQuery())
                return true;
    }
    return false;
}

void vrMoleculeOrReaction::Scale(double factor)
{
    // GetNextComponent hands out const pointers; the cast is acceptable because this method is
    // itself non-const.
    for (const vrMolecule* mol = GetNextComponent(nullptr); mol; mol = GetNextComponent(mol))
        const_cast<vrMolecule*>(mol)->Scale(factor, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Coordinate tests and bond-length statistics

namespace {

// Squared lengths of the given bonds (null: all) of every component, skipping empty slots.
template <class Component>
std::vector<double> SquaredBondLengths(const Component& next, const vrSet* bonds,
                                       vrMoleculeOrReaction::Dimensions2or3 dims)
{
    // Squares suffice for both callers: the root mean square sums them directly, and ordering by
    // square equals ordering by length, so one root at the end is enough.
    std::vector<double> lengths;
    for (const vrMolecule* mol = next(nullptr); mol; mol = next(mol)) {
        for (int j = 0; j < mol->GetNB(); ++j) {
            // Set members are indices within a component: member 3 selects bond 3 of each
            // component that has one.
            if (bonds && !bonds->IsMem(j))
                continue;
            const vrBond* bond = mol->GetBond(j);
            if (!bond)
                continue;
            const int a1 = bond->GetAtom1();
            const int a2 = bond->GetAtom2();
            // GetAtom does not check its index, so the range tests must come before the tests for
            // empty slots.
            if (a1 < 0 || a2 < 0 || a1 >= mol->GetNA() || a2 >= mol->GetNA() || !mol->GetAtom(a1) ||
                !mol->GetAtom(a2))
                continue;
            const vrPoint3D& p = mol->GetAtom(a1)->GetPos();
            const vrPoint3D& q = mol->GetAtom(a2)->GetPos();
            const double dx = p.x - q.x;
            const double dy = p.y - q.y;
            const double dz = dims == vrMoleculeOrReaction::kDimensions3 ? p.z - q.z : 0.0;
            lengths.push_back(dx * dx + dy * dy + dz * dz);
        }
    }
    return lengths;
}

} // namespace

bool vrMoleculeOrReaction::HasCoordinates() const
{
    for (const vrMolecule* mol = GetNextComponent(nullptr); mol; mol = GetNextComponent(mol))
        if (mol->GetNB() == 0 || !mol->GetAdjInfo()->HasDegenerateCoordinates())
            return true;
    return false;
}

bool vrMoleculeOrReaction::HasZCoordinates() const
{
    for (const vrMolecule* mol = GetNextComponent(nullptr); mol; mol = GetNextComponent(mol))
        for (int i = 0; i < mol->GetNA(); ++i)
            if (const vrAtom* atom = mol->GetAtom(i); atom && atom->GetPos().z != 0.0)
                return true;
    return false;
}

double vrMoleculeOrReaction::GetAvgBondLength(const vrSet* bonds, Dimensions2or3 dims) const
{
    const auto next = [this](const vrMolecule* m) { return GetNextComponent(m); };
    const std::vector<double> lengths = SquaredBondLengths(next, bonds, dims);
    double sum = 0.0;
    for (double l : lengths)
        sum += l;
    // The tiny positive result keeps a caller that divides by the length from dividing by zero.
    // Otherwise lengths 3 and 4 give the root of 25 / 2, about 3.54.
    if (lengths.empty() || sum <= 0.0)
        return qkRealNum::SMALL_VALUE;
    return std::sqrt(sum / static_cast<double>(lengths.size()));
}

double vrMoleculeOrReaction::MedianBondLength(const vrSet* bonds, Dimensions2or3 dims) const
{
    const auto next = [this](const vrMolecule* m) { return GetNextComponent(m); };
    std::vector<double> lengths = SquaredBondLengths(next, bonds, dims);
    if (lengths.empty())
        return GetAvgBondLength(bonds, dims);
    // For an even count this is the upper of the two middle places: lengths 1, 1, 1.5 and 2 give
    // index 2, hence 1.5.
    const size_t middle = lengths.size() / 2;
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(middle), lengths.end());
    const double median = std::sqrt(lengths[middle]);
    // The median is 0 when more than half of the bonds have no length. Squares 0, 0 and 4 then
    // fall back to the root of 4 / 3, about 1.15.
    return median > qkRealNum::SMALL_VALUE ? median : GetAvgBondLength(bonds, dims);
}

int vrMoleculeOrReaction::IsInAngstroms(bool* hasZ, double* median) const
{
    // Both optional outputs are filled before any return, so they hold values even when the result
    // is 0.
    if (hasZ)
        *hasZ = HasZCoordinates();
    const double m = MedianBondLength(nullptr, kDimensions3);
    if (median)
        *median = m;
    int bondSlots = 0;
    int metalBonds = 0;
    for (const vrMolecule* mol = GetNextComponent(nullptr); mol; mol = GetNextComponent(mol)) {
        bondSlots += mol->GetNB();
        if (mol->GetNB() == 0)
            continue;
        const vrSet& metals = mol->GetPD()->metalAtoms;
        if (metals.IsEmpty())
            continue;
        // A bond between two metal atoms counts once, which keeps the fraction below at 1 or less.
        for (int j = 0; j < mol->GetNB(); ++j)
            if (const vrBond* b = mol->GetBond(j); b && (metals.IsMem(b->GetAtom1()) || metals.IsMem(b->GetAtom2())))
                ++metalBonds;
    }
    // Must stay ahead of the division by the slot count.
    if (bondSlots == 0)
        return 0;
    const double f = static_cast<double>(metalBonds) / bondSlots;
    // Metal bonds run longer, so their share shifts and widens the accepted range; fewer than
    // three bonds get wider limits. One metal bond in four gives f = 0.25 and a range of 0.975 to
    // 2.5; a single bond without metal gives 0.5 to 3.0.
    const bool inRange = bondSlots >= 3 ? (0.3 * f + 0.9 <= m && m <= 2.0 * f + 2.0)
                                        : (0.3 * f + 0.5 <= m && m <= 2.0 * f + 3.0);
    return inRange ? 1 : -1;
}
