/*
 * An atom type that stands for a delocalized group of bonds, kept as a set of bond numbers along
 * with a charge and bond counts. The set has to follow every renumbering of the bonds.
 */
#include "vrDelocAtom.h"

#include "vrOutput.h"

#include <algorithm>

vrDelocAtom::vrDelocAtom()
    : vrAtom(kType, 0.0, 0.0, 0.0)
{
}

vrDelocAtom::vrDelocAtom(const vrSet& bonds, int charge, double x, double y)
    : vrAtom(kType, x, y, 0.0)
    , m_bonds(bonds)
{
    SetCharge(charge);
}

vrDelocAtom::vrDelocAtom(const vrDelocAtom& other)
    : vrAtom(other)
    , m_bonds(other.m_bonds)
    , m_externSbo(other.m_externSbo)
    , m_internSingle(other.m_internSingle)
    , m_internDouble(other.m_internDouble)
{
}

vrDelocAtom& vrDelocAtom::operator=(const vrDelocAtom& other)
{
    if (this == &other)
        return *this;
    vrAtom::operator=(other);
    m_bonds = other.m_bonds;
    m_externSbo = other.m_externSbo;
    m_internSingle = other.m_internSingle;
    m_internDouble = other.m_internDouble;
    return *this;
}

vrDelocAtom::~vrDelocAtom() = default;

// The caller owns the new object.
vrAtom* vrDelocAtom::Clone() const { return new vrDelocAtom(*this); }

bool vrDelocAtom::OnChangeExternalBondNumbering(const std::vector<int>& oldToNew)
{
    // Also protects max_element below, whose result cannot be dereferenced for an empty range.
    if (oldToNew.empty())
        return false;
    vrSet mapped = vrApplyMapToSet(m_bonds, oldToNew);
    const int largest = *std::max_element(oldToNew.begin(), oldToNew.end());
    // Fits the set's size to the new numbering, but only when no member would be cut off. If every
    // bond is gone, largest is -1 and the size becomes 0.
    if (largest >= mapped.LastMem())
        mapped.Resize(std::max(largest + 1, 0));
    // Compared before the move, which leaves mapped without a dependable value.
    const bool changed = !(mapped == m_bonds);
    m_bonds = std::move(mapped);
    return changed;
}

void vrDelocAtom::Dump() const
{
    vrOut << "Deloc bds = " << m_bonds.SetToText() << "; Chg = " << GetCharge() << "; Intern #sb= " << m_internSingle
          << ", #db= " << m_internDouble;
    if (m_externSbo != 0)
        vrOut << "; Extern sbo= " << m_externSbo;
    vrOut << "\n";
}
