/*
 * Extends plain atoms and bonds with query conditions: sets of flexible types and charges, minimum
 * and maximum ranges, and a bond topology. For atoms, operator= does all the copying: the copy
 * constructor goes through it and Clone goes through the copy constructor, so a new atom field has
 * to be added there. Bonds name their fields in both the copy constructor and operator=.
 */
#include "vrQueryAtom.h"

vrQueryAtom::vrQueryAtom() = default;

vrQueryAtom::vrQueryAtom(int element)
    : vrAtom(element, 0.0, 0.0, 0.0)
{
}

vrQueryAtom::vrQueryAtom(const vrAtom& atom)
    : vrAtom(atom)
{
}

vrQueryAtom::vrQueryAtom(const vrQueryAtom& other)
    : vrAtom()
{
    *this = other;
}

vrQueryAtom& vrQueryAtom::operator=(const vrQueryAtom& other)
{
    if (this == &other)
        return *this;
    vrAtom::operator=(other);
    // The setters, not plain assignment, bring both sets to their proper sizes.
    SetFlexType(other.m_flexTypes);
    SetFlexCharge(other.m_flexCharges);
    m_hMin = other.m_hMin;
    m_hMax = other.m_hMax;
    m_substMin = other.m_substMin;
    m_substMax = other.m_substMax;
    m_unsaturation = other.m_unsaturation;
    m_substCountKind = other.m_substCountKind;
    m_ringBondMin = other.m_ringBondMin;
    m_ringBondMax = other.m_ringBondMax;
    m_repeatMin = other.m_repeatMin;
    m_repeatMax = other.m_repeatMax;
    return *this;
}

vrQueryAtom::~vrQueryAtom() = default;

vrAtom* vrQueryAtom::Clone() const { return new vrQueryAtom(*this); }

void vrQueryAtom::SetFlexType(const vrSet& types)
{
    m_flexTypes = types;
    m_flexTypes.Resize(kFlexTypeSize);
}

void vrQueryAtom::SetFlexCharge(const vrSet& charges)
{
    m_flexCharges = charges;
    // Charges {2, 5} leave a set of size 6.
    m_flexCharges.Resize(charges.IsEmpty() ? 0 : charges.LastMem() + 1);
}

bool vrQueryAtom::ShouldBeQueryAtomType() const
{
    // A range counts here only through its minimum, so a condition must have its minimum set to be
    // noticed.
    return GetElement() == 221 || !m_flexTypes.IsEmpty() || m_hMin != kvrUnsetRange || m_substMin != kvrUnsetRange ||
        !m_flexCharges.IsEmpty() || m_unsaturation != kUnsatAny || m_ringBondMin != kvrUnsetRange ||
        m_repeatMin != kvrUnsetRange;
}

bool vrQueryAtom::QueryCouldMatchH() const
{
    if (GetElement() == 229)
        return true;
    // Element 221 needs member 1 in its type set, while 229 matches without one.
    return GetElement() == 221 && m_flexTypes.IsMem(1);
}

vrQueryBond::vrQueryBond(const vrBond& bond)
    : vrBond(bond)
{
}

vrQueryBond::vrQueryBond(const vrQueryBond& other)
    : vrBond(static_cast<const vrBond&>(other))
    , m_flexTypes(other.m_flexTypes)
    , m_topology(other.m_topology)
{
}

vrQueryBond& vrQueryBond::operator=(const vrQueryBond& other)
{
    if (this == &other)
        return *this;
    vrBond::operator=(other);
    m_flexTypes = other.m_flexTypes;
    m_topology = other.m_topology;
    return *this;
}

vrQueryBond::~vrQueryBond() = default;

vrBond* vrQueryBond::Clone() const { return new vrQueryBond(*this); }
