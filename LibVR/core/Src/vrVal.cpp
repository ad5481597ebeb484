/*
 * Works out how many bonds and hydrogens each atom of a molecule has, which valence it is expected
 * to have, and which bonds are dative without being drawn so. The constructor does the valence
 * part in passes over an adjacency: open atoms and bonds, drawn dative bonds, bond order sums,
 * then valences and implicit hydrogens, each pass using the earlier ones. Tacit dative bonds are
 * searched for once, on the first query that needs them, and added to the same dative record.
 * Records for rare cases are allocated on demand, and their getters give an empty set until then.
 */
#include "vrVal.h"

#include "qkPeriodicTable.h"
#include "vrAdj.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Query charges (a list of charges, any charge) count as no charge. No atom carries a charge
// below -4093; the bound keeps element-less-charge sums in range for whatever a file held.
int ChargeOf(const vrAtom& atom)
{
    const int charge = atom.GetCharge();
    return charge > 4093 ? 0 : std::max(charge, -4093);
}

// The override is stored as the valence plus one, so 0 means none and 1 demands a valence of zero.
bool HasOverride(const vrAtom& atom) { return atom.GetValenceOverride() > 0; }

// The required valence; 0 without an override.
int OverrideValue(const vrAtom& atom) { return HasOverride(atom) ? atom.GetValenceOverride() - 1 : 0; }

// Generic atom codes fall outside this range, so code that wants generic halogen, deuterium or
// tritium has to name them as well.
bool IsElement(int f) { return f >= 1 && f <= 112; }

bool IsMetal(int f) { return vrPeriodicTable::IsMetal(f); }

bool IsHalogen(int f) { return f == 9 || f == 17 || f == 35 || f == 53 || f == 85; }

bool IsAlkali(int f) { return f == 3 || f == 11 || f == 19 || f == 37 || f == 55 || f == 87; }

bool IsAlkalineEarth(int f) { return f == 4 || f == 12 || f == 20 || f == 38 || f == 56 || f == 88; }

bool IsNobleGas(int f) { return f == 2 || f == 10 || f == 18 || f == 36 || f == 54 || f == 86; }

bool IsChalcogenLike(int x) { return x == 8 || x == 16 || x == 34 || x == 52 || x == 84; }

// Elements whose lone pairs make them donors of dative bonds.
bool IsDonorElement(int x)
{
    switch (x) {
    case 7:
    case 15:
    case 33:
    case 51:
    case 8:
    case 16:
    case 34:
    case 52:
    case 9:
    case 17:
    case 35:
    case 53:
        return true;
    default:
        return false;
    }
}

// The number of bonding places a radical takes up. ComputeExpectedValence adds it before asking
// the table and subtracts it from the answer.
int RadicalAdjustment(vrRadicalCode radical)
{
    if (radical == vrRadical::Doublet)
        return 1;
    if (radical == vrRadical::Singlet || radical == vrRadical::Triplet)
        return 2;
    return 0;
}

// Unlike Period, this accepts the result of element minus charge, which can be zero, negative or
// above 124, and still gives a class that can be compared.
int PeriodClass(int x)
{
    if (x < 3)
        return 0;
    if (x <= 10)
        return 1;
    if (x < 19)
        return 2;
    if (x < 37)
        return 3;
    if (x < 55)
        return 4;
    if (x < 89)
        return 5;
    if (x < 125)
        return 6;
    return 7;
}

int Period(int f)
{
    if (f < 3)
        return 0;
    if (f <= 10)
        return 1;
    if (f <= 18)
        return 2;
    if (f <= 36)
        return 3;
    if (f <= 54)
        return 4;
    if (f <= 88)
        return 5;
    if (f <= 124)
        return 6;
    return -1;
}

// Whether a charged atom may be read as the element with as many electrons.
bool IsoCompatible(int f, int q, int v)
{
    if (q == 0)
        return true;
    if (!IsElement(f) || q > 4093)
        return false;
    if (q > 0 && IsHalogen(f) && (q > 1 || v > 2))
        return false;
    if (q < 0 && (IsAlkali(f) || IsAlkalineEarth(f)))
        return false;
    // The atom is read as element f - q, which must lie in the same class. N+ becomes 7 - 1 = 6,
    // carbon. A noble gas is let through from the neighbouring class, so that Na+ can become 11 -
    // 1 = 10, neon.
    const int x = f - q;
    if (!IsNobleGas(x) && PeriodClass(f) != PeriodClass(x))
        return false;
    // Charged atoms outside these ranges, such as iron, have no usable counterpart even within
    // their own class. Neutral atoms have already been accepted above.
    return (f >= 1 && f <= 20) || (f >= 31 && f <= 38) || (f >= 49 && f <= 56) || (f >= 81 && f <= 88);
}

// True when the element table cannot tell the valence of a charged metal, so that
// ComputeExpectedValence keeps the bonds the atom has. Light metals, below the mass limit, are
// left to the table.
bool IsUnpredictableChargedMetal(int f, int q, int v, bool metal)
{
    if (q == 0 || !metal)
        return false;
    if (qk::qkPeriodicTable::m_pActiveTable->GetMass(f).GetValue() < 39.9)
        return false;
    if (IsAlkali(f))
        return !(q == 1 && v == 0);
    // Charge and bonds must add up to two: Ca2+ without bonds and Ca+ with one bond are both
    // predictable.
    if (IsAlkalineEarth(f))
        return !((q == 1 || q == 2) && q + v == 2);
    if (f % 2 == 0)
        return true;
    if (IsHalogen(f))
        return v > 2 || q != 1;
    return true;
}

// The element can be zero or less after the charge is taken off, as for a proton with 1 - 1 = 0.
// Such a value has no table entry and gets valence 0.
int IntendedValence(int element, int usedValence)
{
    return element > 0 ? kvrPTable.GetIntendedValence(element, usedValence) : 0;
}

const qk::qkValenceList& ValencesOf(int f, int q)
{
    // The function returns a reference, so an unknown element needs an empty list that outlives
    // the call.
    static const qk::qkValenceList none;
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (!table->IsValid(f))
        return none;
    return table->GetElements()[static_cast<size_t>(f)].GetValences(q);
}

// The smallest listed valence of at least x, or the usual valence when that is larger (or
// when none is large enough).
int SmallestOrUsual(const qk::qkValenceList& list, int x)
{
    // With valences 3 and 5 and a usual valence of 3, x = 4 gives 5 and x = 2 gives 3. For x = 6
    // nothing is large enough and the result is 3, below x; the search for dative bonds reads that
    // shortfall as excess bonds.
    const int smallest = list.FindSmallest(x);
    if (smallest < 0)
        return list.GetPreferred();
    return std::max(smallest, list.GetPreferred());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

vrValDativeInfo::vrValDativeInfo(int numAtoms, int numBonds)
    : m_bondsThatShouldBeDative(numBonds)
    , m_received(static_cast<size_t>(numAtoms), 0)
    , m_given(static_cast<size_t>(numAtoms), 0)
    , m_drawnReceived(static_cast<size_t>(numAtoms), 0)
    , m_drawnGiven(static_cast<size_t>(numAtoms), 0)
{
}

vrValRareInfo::vrValRareInfo(int numAtoms, int numBonds)
    : m_nonStandardAtoms(numAtoms)
    , m_indeterminateAtoms(numAtoms)
    , m_indeterminateBonds(numBonds)
    , m_atomsNotNeedingOverride(numAtoms)
{
}

// Allocates the record on first use, so call it only to set something. Readers test m_rareInfo
// themselves and treat a missing record as empty sets.
vrValRareInfo& vrVal::Rare()
{
    if (!m_rareInfo)
        m_rareInfo = std::make_unique<vrValRareInfo>(m_numAtoms, m_numBonds);
    return *m_rareInfo;
}

// Const because the tacit dative bonds are found from const queries. Creating the record also
// turns off the quick answer in GetIsovalentType, so it should be called only when there is a
// dative bond to note.
vrValDativeInfo& vrVal::Dative() const
{
    if (!m_dativeInfo)
        m_dativeInfo = std::make_unique<vrValDativeInfo>(m_numAtoms, m_numBonds);
    return *m_dativeInfo;
}

// ---------------------------------------------------------------------------------------------
// Construction

// Inline: the valence passes read an atom for every atom and neighbour.
inline const vrAtom* vrVal::Atom(int i) const { return i >= 0 && i < m_numAtoms ? m_mol->GetAtom(i) : nullptr; }

// Takes the results from source but the molecule and adjacency from adj, so both must number the
// same atoms and bonds alike. The records are copied deeply. The flag for the tacit search travels
// with the dative counts; without it the copy would search again and count those bonds twice.
vrVal::vrVal(const vrVal& source, const vrAdj& adj)
    : m_mol(adj.GetMolecule())
    , m_numAtoms(source.m_numAtoms)
    , m_numBonds(source.m_numBonds)
    , m_adj(&adj)
    , m_sumOfBondOrders(source.m_sumOfBondOrders)
    , m_valence(source.m_valence)
    , m_hydrogens(source.m_hydrogens)
    , m_hydrogensInfo(source.m_hydrogensInfo ? std::make_unique<vrValHydrogensInfo>(*source.m_hydrogensInfo) : nullptr)
    , m_dativeInfo(source.m_dativeInfo ? std::make_unique<vrValDativeInfo>(*source.m_dativeInfo) : nullptr)
    , m_rareInfo(source.m_rareInfo ? std::make_unique<vrValRareInfo>(*source.m_rareInfo) : nullptr)
    , m_tacitDativeIdentified(source.m_tacitDativeIdentified)
{
}

std::unique_ptr<vrVal> vrVal::CopyFor(const vrAdj& adj) const { return std::unique_ptr<vrVal>(new vrVal(*this, adj)); }

// The passes must stay in this order. ComputeExpectedValence reads the indeterminate atoms, the
// drawn dative counts and the bond order sum, and the implicit hydrogens follow from its result.
vrVal::vrVal(const vrAdj& adj)
    : m_mol(adj.GetMolecule())
    , m_numAtoms(adj.GetNumAtoms())
    , m_numBonds(adj.GetNumBonds())
    , m_adj(&adj)
    , m_sumOfBondOrders(static_cast<size_t>(m_numAtoms), 0)
    , m_valence(static_cast<size_t>(m_numAtoms), 0)
    , m_hydrogens(static_cast<size_t>(m_numAtoms), 0)
{
    for (int i = 0; i < m_numAtoms; ++i) {
        const vrAtom* atom = Atom(i);
        if (!atom)
            continue;
        if (IndeterminateImplicitHydrogensOnAtom(i))
            Rare().m_indeterminateAtoms.SetMem(i);
        if (atom->GetElement() != 1)
            continue;
        if (!m_hydrogensInfo) {
            m_hydrogensInfo = std::make_unique<vrValHydrogensInfo>();
            m_hydrogensInfo->m_hydrogenAtoms.EmptyAndResize(m_numAtoms);
            m_hydrogensInfo->m_hydrogenBonds.EmptyAndResize(m_numBonds);
            m_hydrogensInfo->m_featurelessHydrogens.EmptyAndResize(m_numAtoms);
        }
        m_hydrogensInfo->m_hydrogenAtoms.SetMem(i);
        const vrAdj::Atchs& list = m_adj->GetAtchs(i);
        for (int k = 0; k < list.Count(); ++k)
            m_hydrogensInfo->m_hydrogenBonds.SetMem(list.Bond(k));
        if (m_adj->IsExplicitHydrogen(i))
            m_hydrogensInfo->m_featurelessHydrogens.SetMem(i);
    }

    bool anyDative = false;
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = m_mol->GetBond(b);
        // Noted before the continue below, because a dative bond need not be indeterminate and
        // would otherwise be missed.
        anyDative = anyDative || (bond && bond->GetCode() == vrBondCodes::Dative);
        if (!bond || !IndeterminateImplicitHydrogensOnBond(b))
            continue;
        vrValRareInfo& rare = Rare();
        rare.m_indeterminateBonds.SetMem(b);
        // An open bond order leaves the hydrogen count of both its ends open.
        rare.m_indeterminateAtoms.SetMem(bond->GetAtom1());
        rare.m_indeterminateAtoms.SetMem(bond->GetAtom2());
    }

    for (int i = 0; i < m_numAtoms; ++i) {
        if (!Atom(i))
            continue;
        // Drawn dative bonds are counted only when the molecule has one.
        if (anyDative)
            CountDrawnDativeBonds(i);
        m_sumOfBondOrders[Index(i)] = ComputeSumOfBondOrders(i);
    }

    for (int i = 0; i < m_numAtoms; ++i) {
        const vrAtom* atom = Atom(i);
        if (!atom)
            continue;
        const int expected = ComputeExpectedValence(i);
        // The low byte holds the valence that decides the implicit hydrogens, which is the
        // override where there is one. The next byte holds the expected valence. Override 3 with
        // expected valence 4 is stored as 0x0403.
        const unsigned long low = HasOverride(*atom) ? static_cast<unsigned long>(OverrideValue(*atom) & 0xFF)
                                                     : static_cast<unsigned long>(expected & 0xFF);
        m_valence[Index(i)] = (static_cast<unsigned long>(expected & 0xFF) << 8) | low;

        const vrAdj::Atchs& list = m_adj->GetAtchs(i);
        int hydrogenNeighbours = 0;
        for (int k = 0; k < list.Count(); ++k)
            if (const vrAtom* n = Atom(list.Atom(k)); n && n->GetElement() == 1)
                ++hydrogenNeighbours;
        // Each count has four bits, so more than 15 hydrogen neighbours would spill into the
        // implicit count.
        hydrogenNeighbours = std::min(hydrogenNeighbours, 15);
        const int f = atom->GetElement();
        int implicit = 0;
        // Implicit hydrogens fill the gap between valence and bonds: valence 4 with bond order sum
        // 3 leaves one. An atom with more bonds than its valence gets none. Atoms of other codes
        // keep zero.
        if (IsElement(f) || f == vrGenericTypes::Halogen || f == vrGenericTypes::Deuterium ||
            f == vrGenericTypes::Tritium)
            implicit = std::clamp(static_cast<signed char>(low) - m_sumOfBondOrders[Index(i)], 0, 15);
        // One hydrogen neighbour and two implicit hydrogens give 1 + 16 * 2 = 33.
        m_hydrogens[Index(i)] = static_cast<unsigned char>(hydrogenNeighbours + 16 * implicit);
    }
}

vrVal::~vrVal() = default;

// The first atom of a dative bond gives and the second receives. The constructor calls this for
// each atom, so a bond is counted once at each end. Drawn bonds enter both pairs of counts,
// whereas tacit ones found later raise only m_given and m_received.
void vrVal::CountDrawnDativeBonds(int atom)
{
    const vrAdj::Atchs& list = m_adj->GetAtchs(atom);
    for (int k = 0; k < list.Count(); ++k) {
        const vrBond* bond = m_mol->GetBond(list.Bond(k));
        if (!bond || bond->GetCode() != vrBondCodes::Dative)
            continue;
        vrValDativeInfo& dative = Dative();
        if (bond->GetAtom1() == atom) {
            ++dative.m_given[Index(atom)];
            ++dative.m_drawnGiven[Index(atom)];
        } else {
            ++dative.m_received[Index(atom)];
            ++dative.m_drawnReceived[Index(atom)];
        }
    }
}

namespace {

// Each delocalized bond counts one, and the atom gets one more unit for its share of the
// delocalized double bonds, except pyrrole-type nitrogen and its kin and furan-type
// chalcogens.
int vrVal_BondOrderSum(const vrMolecule& mol, const vrAdj& adj, int atom)
{
    const int numAtoms = adj.GetNumAtoms();
    const auto atomAt = [&mol, numAtoms](int i) { return i >= 0 && i < numAtoms ? mol.GetAtom(i) : nullptr; };
    const vrAdj::Atchs& list = adj.GetAtchs(atom);
    int s = 0;
    bool multiple = false;
    bool anyDeloc = false;
    for (int k = 0; k < list.Count(); ++k) {
        const vrBond* bond = mol.GetBond(list.Bond(k));
        // A missing bond counts as one of unknown order and adds 1, like every code outside single
        // to quadruple.
        const int code = bond ? bond->GetCode() : vrBondCodes::Any;
        if (code >= vrBondCodes::Single && code <= vrBondCodes::Quadruple) {
            s += code;
            multiple = multiple || code >= vrBondCodes::Double;
        } else {
            s += 1;
        }
        anyDeloc = anyDeloc || code == vrBondCodes::Deloc;
    }
    // The neighbours matter only next to a delocalized bond.
    if (!anyDeloc)
        return s;
    bool delocToNonChalcogen = false;
    bool boronOrMetalNeighbour = false;
    for (int k = 0; k < list.Count(); ++k) {
        const vrBond* bond = mol.GetBond(list.Bond(k));
        const int code = bond ? bond->GetCode() : vrBondCodes::Any;
        const vrAtom* n = atomAt(list.Atom(k));
        if (!n)
            continue;
        // Neighbours are judged by electron count, so a nitrogen anion counts as 7 + 1 = 8, an
        // oxygen.
        const int x = n->GetElement() - ChargeOf(*n);
        if (code == vrBondCodes::Deloc && !IsChalcogenLike(x))
            delocToNonChalcogen = true;
        if (x == 5 || (IsElement(x) && IsMetal(x)))
            boronOrMetalNeighbour = true;
    }
    // An atom whose delocalized bonds lead only to chalcogen-like neighbours gets no extra unit. A
    // benzene carbon passes this test with s = 2 and ends at 3, which leaves room for one
    // hydrogen.
    if (!delocToNonChalcogen)
        return s;

    const vrAtom& a = *atomAt(atom);
    const int e = a.GetElement() - ChargeOf(a);
    // This is 0 without an override. As s is at least 1 here, the comparison below can match only
    // a real override.
    const int v = OverrideValue(a);
    if (v == s)
        return s == 5 && multiple ? 4 : s;
    // Furan oxygen keeps its sum of 2. The heavier chalcogens gain a unit only when an override
    // asks for a higher valence: sulfur with two delocalized bonds gives 2, but 3 when its
    // override is 4 or 6.
    if (IsChalcogenLike(e) && (s == 2 || s == 4 || s > 5)) {
        if (s == 2)
            return e == 8 ? 2 : (v == 4 || v == 6 ? 3 : 2);
        if (s == 4)
            return e == 8 ? 4 : (v == 6 ? 5 : 4);
        return s;
    }
    // A pyrrole nitrogen with a drawn substituent has s = 3 and keeps it, since its lone pair
    // serves the ring. Pyridine nitrogen has s = 2, passes by this branch and becomes 3. N+ counts
    // as carbon here and so also gains the unit.
    if ((s == 3 || s >= 5) && (e == 5 || e == 7 || e == 15 || e == 33 || e == 51)) {
        if (boronOrMetalNeighbour)
            return s + 1;
        return s == 3 && e != 7 && v == 5 ? 4 : s;
    }
    return s + 1;
}

}  // namespace

int vrVal::ComputeSumOfBondOrders(int atom) const { return vrVal_BondOrderSum(*m_mol, *m_adj, atom); }

// Needs only the adjacency and its molecule, not a computed vrVal. An adjacency without a molecule
// gives 0.
int vrVal::SumOfBondOrdersIn(const vrAdj& adj, int atom)
{
    const vrMolecule* mol = adj.GetMolecule();
    return mol ? vrVal_BondOrderSum(*mol, adj, atom) : 0;
}

// A neutral hydrogen or halogen with exactly two neighbours, both boron or metal, as in diborane.
// An index out of range gives false.
bool vrVal::IsBridgingHydrogenOrHalogen(int atom) const
{
    const vrAtom* a = Atom(atom);
    if (!a || a->GetCharge() != 0)
        return false;
    const int f = a->GetElement();
    // The raw stored value is tested: hydrogen may have no override or a valence of 0 or 1, while
    // a halogen must carry an explicit valence of 1, stored as 2.
    const int stored = a->GetValenceOverride();
    const bool hydrogen = f == 1 && stored >= 0 && stored <= 2;
    const bool halogen = IsHalogen(f) && stored == 2;
    if (!hydrogen && !halogen)
        return false;
    const vrAdj::Atchs& list = m_adj->GetAtchs(atom);
    if (list.Count() != 2)
        return false;
    for (int k = 0; k < 2; ++k) {
        const vrAtom* n = Atom(list.Atom(k));
        if (!n || !(n->GetElement() == 5 || IsMetal(n->GetElement())))
            return false;
    }
    return true;
}

bool vrVal::HasBridgingNeighbour(int atom) const
{
    const vrAdj::Atchs& list = m_adj->GetAtchs(atom);
    for (int k = 0; k < list.Count(); ++k)
        if (IsBridgingHydrogenOrHalogen(list.Atom(k)))
            return true;
    return false;
}

// Returns the valence the atom should have and marks unusual atoms in the rare record on the way.
// The normal path asks the table about the element with as many electrons; the rest keep the
// larger of bonds and override.
int vrVal::ComputeExpectedValence(int i)
{
    const vrAtom& atom = *Atom(i);
    const int drawnGiven = m_dativeInfo ? m_dativeInfo->m_drawnGiven[Index(i)] : 0;
    const int drawnReceived = m_dativeInfo ? m_dativeInfo->m_drawnReceived[Index(i)] : 0;
    const int s = m_sumOfBondOrders[Index(i)];
    const bool hasOverride = HasOverride(atom);
    const int v = OverrideValue(atom);
    const int r = std::max(s, v);
    const int f = atom.GetElement();
    // A drawn dative bond given counts like a positive charge and one received like a negative
    // one. A neutral nitrogen giving one has q = 1 and e = 6, and is looked up as carbon.
    const int q = ChargeOf(atom) + drawnGiven - drawnReceived;
    const int e = f - q;
    const bool metal = IsMetal(f);
    const int l = RadicalAdjustment(atom.GetRadical());
    const bool indeterminate = m_rareInfo && m_rareInfo->m_indeterminateAtoms.IsMem(i);

    // The atom type itself leaves the hydrogens open. Without an override r is just the bond order
    // sum, so no implicit hydrogens follow.
    if (indeterminate && atom.IsIndeterminateHFromAtomType()) {
        if (f >= 128 && f <= 218 && s >= v && hasOverride)
            Rare().m_atomsNotNeedingOverride.SetMem(i);
        return r;
    }

    const bool isoCompatible = IsoCompatible(f, q, r);
    if (isoCompatible && !vrGlob().m_unpredictableValence.IsMem(f) && !IsUnpredictableChargedMetal(f, q, r, metal)) {
        // A radical takes up places like bonds do. A bare carbon doublet has o = 0 + 1; if the
        // table answers 4, the method returns 4 - 1 = 3, and three hydrogens follow.
        const int o = r + l;
        int t = IntendedValence(e, o);
        // An ion with a noble gas shell, such as chloride, should form no bonds. If it has some
        // that the table does not match, zero makes it over-valent below.
        if (t != o && q != 0 && IsNobleGas(e))
            t = 0;
        int valence = t;
        bool overValent = false;
        // The atom has more bonds than the table allows. Bridged boron and metals, aluminium next
        // to a metal, and the bridging atoms themselves are accepted with a raised valence. In the
        // remaining cases valence stays below o, the atom is marked, and the hydrogen count is
        // held at zero.
        if (IsElement(f) && t < o) {
            auto hasMetalNeighbour = [this, i] {
                const vrAdj::Atchs& list = m_adj->GetAtchs(i);
                for (int k = 0; k < list.Count(); ++k)
                    if (const vrAtom* n = Atom(list.Atom(k)); n && IsMetal(n->GetElement()))
                        return true;
                return false;
            };
            if (f == 5 && r >= 4 && HasBridgingNeighbour(i))
                valence = r;
            else if (f == 13 && r == 4 && hasMetalNeighbour())
                valence = 4;
            else if (IsBridgingHydrogenOrHalogen(i))
                valence = 2;
            else if ((f == 5 || metal) && o - t == 1 && HasBridgingNeighbour(i))
                valence = t + 1;
            else
                overValent = true;
        }
        // An override below the element's usual valence marks the atom too.
        const bool nonStandard = overValent || (o - valence < 0 && hasOverride && !indeterminate);
        if (nonStandard) {
            // Either the bonds exceed the valence, or an override asks for less than usual, such
            // as a carbon held at valence 2.
            Rare().m_nonStandardAtoms.SetMem(i);
        } else if (v >= 1 && valence == IntendedValence(e, s + l) && drawnGiven == 0 && drawnReceived == 0 && !metal &&
                   !indeterminate && !(e >= 0 && vrGlob().m_metals.IsMem(e)) &&
                   !AtomIsHeteroWithAdjacentDelocalizedBond(i)) {
            // The table gives the same valence from the drawn bonds alone, so the override adds
            // nothing. Metals, dative bonds and heteroatoms beside a delocalized bond are
            // excluded, as is an override of zero.
            Rare().m_atomsNotNeedingOverride.SetMem(i);
        }
        return valence - l;
    }

    // Valence not predicted from the element table: the atom keeps what it has.
    if ((isoCompatible && r == qk::qkPeriodicTable::DefaultValence(e)) || (r == 0 && metal))
        return r;
    // Up to argon an unpredicted valence is marked as non-standard. Bromine, iodine and astatine
    // are marked only for a charge of at least 2 that exceeds r, so charge 3 with r = 2 is marked
    // and charge 1 is not.
    bool nonStandard = false;
    if (Period(f) < 3)
        nonStandard = true;
    else if (f % 2 == 1 && (f == 35 || f == 53 || f == 85))
        nonStandard = q >= 2 && q > r;
    if (nonStandard)
        Rare().m_nonStandardAtoms.SetMem(i);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Queries

int vrVal::ExpectedValence(int atom) const { return static_cast<signed char>((m_valence[Index(atom)] >> 8) & 0xFF); }

// Hydrogens drawn as atoms are already among the neighbours, so only the implicit ones are added.
int vrVal::CoordinationNumber(int atom) const { return NumImplicitHydrogens(atom) + m_adj->GetAtchs(atom).Count(); }

// Only a hint to the processor; no result depends on it. At most the first 1024 bytes of each list
// are fetched in steps of 64, which is 16 requests a list.
void vrVal::PrefetchAtomLists() const
{
    const auto fetch = [](const void* from, size_t bytes) {
        const char* const p = static_cast<const char*>(from);
        for (size_t at = 0; at < bytes && at < 1024; at += 64)
            __builtin_prefetch(p + at);
    };
    fetch(m_sumOfBondOrders.data(), m_sumOfBondOrders.size() * sizeof(int));
    fetch(m_valence.data(), m_valence.size() * sizeof(unsigned long));
    fetch(m_hydrogens.data(), m_hydrogens.size());
}

// Like the other set getters here, it returns a reference, and a molecule without the record
// shares the null set.
const vrSet& vrVal::HydrogenAtoms() const
{
    return m_hydrogensInfo ? m_hydrogensInfo->m_hydrogenAtoms : vrSet::kNullSet;
}

const vrSet& vrVal::HydrogenBonds() const
{
    return m_hydrogensInfo ? m_hydrogensInfo->m_hydrogenBonds : vrSet::kNullSet;
}

const vrSet& vrVal::FeaturelessHydrogenAtoms() const
{
    return m_hydrogensInfo ? m_hydrogensInfo->m_featurelessHydrogens : vrSet::kNullSet;
}

const vrSet& vrVal::AtomsWithNonStandardValence() const
{
    return m_rareInfo ? m_rareInfo->m_nonStandardAtoms : vrSet::kNullSet;
}

const vrSet& vrVal::GetIndeterminateAtoms() const
{
    return m_rareInfo ? m_rareInfo->m_indeterminateAtoms : vrSet::kNullSet;
}

const vrSet& vrVal::AtomsNotNeedingValenceOverride() const
{
    return m_rareInfo ? m_rareInfo->m_atomsNotNeedingOverride : vrSet::kNullSet;
}

// A molecule flagged as having open valences makes every atom indeterminate, whatever its own
// record says.
bool vrVal::AtomHasIndeterminateValence(int atom) const
{
    if (m_mol->GetFlags().IsSet(vrMolFlags::HasOpenValences))
        return true;
    return m_rareInfo && m_rareInfo->m_indeterminateAtoms.IsMem(atom);
}

bool vrVal::IndeterminateImplicitHydrogensOnAtom(int atom) const
{
    const vrAtom* a = Atom(atom);
    if (!a)
        return false;
    // The cast is valid only behind this test. A flexible type, a limit on hydrogens or
    // substituents, or a link node leaves the hydrogen count open.
    if (a->IsQuery()) {
        const auto* q = static_cast<const vrQueryAtom*>(a);
        if (!q->GetFlexType().IsEmpty() || q->GetHCountMin() != kvrUnsetRange ||
            q->GetSubstituentCountMin() != kvrUnsetRange || q->IsLinkNode())
            return true;
    }
    // Charges above 4093 are query charges, which ChargeOf reads as zero, so the real charge and
    // with it the hydrogen count stay unknown.
    return a->IsIndeterminateHFromAtomType() || a->GetCharge() > 4093;
}

bool vrVal::IndeterminateImplicitHydrogensOnBond(int bond) const
{
    const vrBond* b = bond >= 0 && bond < m_numBonds ? m_mol->GetBond(bond) : nullptr;
    if (!b)
        return false;
    // Bonds of any order or a list of orders have no definite order to add to the sum.
    if (b->GetCode() == vrBondCodes::Any || b->GetCode() == vrBondCodes::List)
        return true;
    return b->IsQuery() && !static_cast<const vrQueryBond*>(b)->GetFlexType().IsEmpty();
}

// Writes an override to mol, whose atoms must be numbered as in this object, and returns whether
// it changed anything. The counts held here stay as they were, so the new hydrogen count shows
// only in a vrVal built afterwards.
bool vrVal::SetValenceOverrideForImplicitHydrogenCount(vrMolecule* mol, int atom, int count) const
{
    count = std::max(count, 0);
    vrAtom* a = mol ? mol->GetAtom(atom) : nullptr;
    if (!a || NumImplicitHydrogens(atom) == count)
        return false;
    // For bond order sum 2 and one wanted hydrogen this stores 2 + 1 + 1 = 4, a valence of 3,
    // which leaves 3 - 2 = 1. The wider type keeps a huge count from overflowing before it is cut
    // to the int range.
    const long long stored = static_cast<long long>(m_sumOfBondOrders[Index(atom)]) + count + 1;
    a->SetValenceOverride(static_cast<int>(std::min<long long>(stored, std::numeric_limits<int>::max())));
    return true;
}

// Keeps overrides on atoms such as pyrrole nitrogen from being marked as unnecessary in
// ComputeExpectedValence. Carbon, oxygen and sulfur always give false.
bool vrVal::AtomIsHeteroWithAdjacentDelocalizedBond(int atom) const
{
    const vrAtom* a = Atom(atom);
    if (!a)
        return false;
    const int f = a->GetElement();
    if (f == 6 || f == 8 || f == 16)
        return false;
    const vrAdj::Atchs& list = m_adj->GetAtchs(atom);
    for (int k = 0; k < list.Count(); ++k)
        if (const vrBond* b = m_mol->GetBond(list.Bond(k)); b && b->GetCode() == vrBondCodes::Deloc)
            return true;
    return false;
}

namespace {

// The element with as many electrons as an atom of element f, charge q (its dative bonds
// counted) and bond order sum s, its radical taken into account; -1 when there is none.
// Out of line: the common case below then saves no registers.
[[gnu::noinline]] int IsovalentElement(int f, int q, int s, vrRadicalCode radical, int* defaultValence, int* isoElement)
{
    if (!IsoCompatible(f, q, s))
        return -1;
    int x = f - q;
    // Set before the radical is taken into account, while defaultValence below belongs to the
    // shifted element. Neither is written when the result is -1.
    if (isoElement)
        *isoElement = x;
    // An unpaired electron takes away one bond, so a carbon doublet moves from 6 to 7 and acts
    // like nitrogen with three. Alkali and alkaline earth metals lose a bond by moving down
    // instead, as 12 to 11.
    if (radical >= vrRadical::Doublet && radical <= vrRadical::Triplet) {
        const int g = radical == vrRadical::Doublet ? 1 : 2;
        x = IsAlkali(x) || IsAlkalineEarth(x) ? x - g : x + g;
    }
    if (defaultValence)
        *defaultValence = qk::qkPeriodicTable::DefaultValence(x);
    return x;
}

}  // namespace

// Returns -1 for a missing atom or one without a counterpart. The quick path is open only after
// the tacit search has run and left no dative record; until then the full path runs the search.
int vrVal::GetIsovalentType(int atom, int* defaultValence, int* isoElement) const
{
    const vrAtom* a = Atom(atom);
    if (!a)
        return -1;
    // Called per atom by the code writer and the symmetry: most atoms (no dative counts,
    // uncharged, no radical, nothing else asked) are the element itself, answered without the
    // general path's frame.
    if (__builtin_expect(!m_tacitDativeIdentified || m_dativeInfo || defaultValence || isoElement, 0))
        return IsovalentTypeInFull(*a, atom, defaultValence, isoElement);
    const vrRadicalCode radical = a->GetRadical();
    if (ChargeOf(*a) == 0 && !(radical >= vrRadical::Doublet && radical <= vrRadical::Triplet))
        return a->GetElement();
    return IsovalentElement(a->GetElement(), ChargeOf(*a), m_sumOfBondOrders[Index(atom)], radical, nullptr, nullptr);
}

[[gnu::noinline]] int vrVal::IsovalentTypeInFull(const vrAtom& a, int atom, int* defaultValence, int* isoElement) const
{
    // The dative counts are read in place once the tacit bonds are known, not through the
    // checked getters.
    IdentifyTacitDativeBonds();
    const size_t i = Index(atom);
    int q = ChargeOf(a);
    // Both totals include the drawn and the tacit bonds. Giving counts like a positive charge and
    // receiving like a negative one, as in ComputeExpectedValence.
    if (m_dativeInfo)
        q += m_dativeInfo->m_given[i] - m_dativeInfo->m_received[i];
    const int f = a.GetElement();
    const vrRadicalCode radical = a.GetRadical();
    if (q == 0 && !defaultValence && !isoElement && !(radical >= vrRadical::Doublet && radical <= vrRadical::Triplet))
        return f;
    return IsovalentElement(f, q, m_sumOfBondOrders[i], radical, defaultValence, isoElement);
}

// ---------------------------------------------------------------------------------------------
// Dative bonds

int vrVal::NumDativeBondsFrom(int atom) const
{
    // The search must come first, since it may create the record tested on the next line. The
    // result covers drawn and tacit bonds.
    IdentifyTacitDativeBonds();
    if (!m_dativeInfo || atom < 0 || atom >= m_numAtoms)
        return 0;
    return m_dativeInfo->m_given[Index(atom)];
}

int vrVal::NumDativeBondsTo(int atom) const
{
    IdentifyTacitDativeBonds();
    if (!m_dativeInfo || atom < 0 || atom >= m_numAtoms)
        return 0;
    return m_dativeInfo->m_received[Index(atom)];
}

// Counts only the bonds drawn as dative and therefore does not start the tacit search.
int vrVal::NumActualDativeBondsFrom(int atom) const
{
    if (!m_dativeInfo || atom < 0 || atom >= m_numAtoms)
        return 0;
    return m_dativeInfo->m_drawnGiven[Index(atom)];
}

int vrVal::NumActualDativeBondsTo(int atom) const
{
    if (!m_dativeInfo || atom < 0 || atom >= m_numAtoms)
        return 0;
    return m_dativeInfo->m_drawnReceived[Index(atom)];
}

// Holds the bonds found by the tacit search, not those already drawn as dative.
const vrSet& vrVal::BondsThatShouldBeDative() const
{
    IdentifyTacitDativeBonds();
    return m_dativeInfo ? m_dativeInfo->m_bondsThatShouldBeDative : vrSet::kNullSet;
}

int vrVal::DativeBondStyle() const
{
    IdentifyTacitDativeBonds();
    return m_dativeInfo ? m_dativeInfo->m_style : 0;
}

// Does not start the search itself. It maps donors to recipients for the conversions recorded so
// far, and is null while there is no dative record.
const std::multimap<int, int>* vrVal::GetDativeConversions() const
{
    return m_dativeInfo ? &m_dativeInfo->m_conversions : nullptr;
}

// Raises the totals but not the drawn counts, so NumActualDativeBondsFrom and
// NumActualDativeBondsTo keep describing the drawing. A second call for the same bond would count
// it twice.
void vrVal::ReconsiderAsDativeBond(int donor, int recipient, int bond) const
{
    vrValDativeInfo& dative = Dative();
    dative.m_bondsThatShouldBeDative.SetMem(bond);
    dative.m_conversions.emplace(donor, recipient);
    ++dative.m_given[Index(donor)];
    ++dative.m_received[Index(recipient)];
}

// Collects atoms with more bonds than their listed valences explain: boron and metals as
// recipients, elements with lone pairs as donors. In simple mode charges are left out of the
// valence lookup and implicit hydrogens count as bonds. Returns true only when both sets have
// members; the sets are filled either way.
bool vrVal::IdentifyPossiblyDativeDonorsAndRecipients(vrSet& donors, vrSet& recipients, bool simple) const
{
    donors.EmptyAndResize(m_numAtoms);
    recipients.EmptyAndResize(m_numAtoms);
    std::vector<int> excess(static_cast<size_t>(m_numAtoms), 0);

    for (int i = 0; i < m_numAtoms; ++i) {
        const vrAtom* atom = Atom(i);
        if (!atom || atom->GetRadical() != vrRadical::NoRadical)
            continue;
        // A generic halogen is judged as chlorine.
        int f = atom->GetElement();
        if (f == vrGenericTypes::Halogen)
            f = 17;
        if (!IsElement(f))
            continue;
        const int drawnGiven = m_dativeInfo ? m_dativeInfo->m_drawnGiven[Index(i)] : 0;
        const int drawnReceived = m_dativeInfo ? m_dativeInfo->m_drawnReceived[Index(i)] : 0;
        const int q = (simple ? 0 : ChargeOf(*atom)) + drawnGiven - drawnReceived;
        const qk::qkValenceList& list = ValencesOf(f, q);
        const int s = m_sumOfBondOrders[Index(i)];
        const int implicit = NumImplicitHydrogens(i);
        const int h = SmallestOrUsual(list, s);
        int t;
        if (HasOverride(*atom))
            t = std::max(s, OverrideValue(*atom));
        else if (simple)
            t = std::max(s + implicit, h);
        else
            t = std::max(s, h);
        // The excess is what the atom uses beyond its listed valence. If a nitrogen has only 3
        // listed, four bonds give h = 3, t = 4 and an excess of 1.
        int more = t - h;
        if (more <= 0) {
            // A higher listed valence can hide a dative bond. With 3 and 5 listed, four bonds give
            // h = t = 5 and no excess. If there are no implicit hydrogens and one bond fewer would
            // be exactly a listed valence, the atom is still a candidate with an excess of 1.
            if (implicit != 0 || SmallestOrUsual(list, s - 1) != s - 1)
                continue;
            more = 1;
        }
        if (f == 5 || IsMetal(f)) {
            recipients.SetMem(i);
            continue;
        }
        if (!IsDonorElement(f - q))
            continue;
        // Five bonds are an ordinary valence for these elements and no sign of a dative bond.
        if (!simple && (f == 15 || f == 33 || f == 51 || f == 83) && t >= 5)
            continue;
        if (ChargeOf(*atom) > 0) {
            // A positive atom beside a negative one is part of a charge-separated pair, so its
            // extra bond is already accounted for.
            bool anionNeighbour = false;
            const vrAdj::Atchs& list2 = m_adj->GetAtchs(i);
            for (int k = 0; k < list2.Count() && !anionNeighbour; ++k)
                if (const vrAtom* n = Atom(list2.Atom(k)); n && ChargeOf(*n) < 0)
                    anionNeighbour = true;
            if (anionNeighbour)
                continue;
        }
        donors.SetMem(i);
        excess[Index(i)] = more;
    }

    for (int d = donors.NextMem(-1); d >= 0; d = donors.NextMem(d)) {
        const vrAdj::Atchs& list = m_adj->GetAtchs(d);
        int recipientNeighbours = 0;
        for (int k = 0; k < list.Count(); ++k)
            if (recipients.IsMem(list.Atom(k)))
                ++recipientNeighbours;
        // Each excess bond needs a recipient of its own. An excess of 2 with one recipient
        // neighbour cannot be explained by dative bonds, so the atom is dropped.
        if (excess[Index(d)] > recipientNeighbours)
            donors.SetMem(d, false);
    }
    return !donors.IsEmpty() && !recipients.IsEmpty();
}

void vrVal::IdentifyTacitDativeBonds() const
{
    if (m_tacitDativeIdentified)
        return;
    // Set before the early return below, so that a molecule without such bonds is not searched
    // again, and so that the counts are never added twice.
    m_tacitDativeIdentified = true;

    // Ligands double-bonded to a metal with more bonds than they allow; a ligand doubly bound
    // to two metals is left alone.
    std::map<int, int> metalPairs;
    vrSet blocked(m_numAtoms);
    for (int m = 0; m < m_numAtoms; ++m) {
        const vrAtom* metal = Atom(m);
        if (!metal || !IsMetal(metal->GetElement()))
            continue;
        const vrAdj::Atchs& list = m_adj->GetAtchs(m);
        for (int k = 0; k < list.Count(); ++k) {
            const vrBond* bond = m_mol->GetBond(list.Bond(k));
            const int l = list.Atom(k);
            const vrAtom* ligand = Atom(l);
            if (!bond || bond->GetCode() != vrBondCodes::Double || !ligand || ligand->GetElement() > 53)
                continue;
            const int f = ligand->GetElement();
            // Water drawn with a double bond to a metal has 2 + 2 = 4 and is a candidate, while a
            // bare oxo ligand has 2 and keeps its double bond. An amine with three substituents
            // and such a bond has 5, above the limit of 4.
            const int total = NumImplicitHydrogens(l) + m_sumOfBondOrders[Index(l)];
            const bool candidate = ((f == 7 || f == 15 || f == 33 || f == 51) && total > 4) ||
                ((f == 8 || f == 16 || f == 34 || f == 52) && total >= 4);
            if (!candidate || blocked.IsMem(l))
                continue;
            // A second metal for the same ligand removes the pair already found and blocks the
            // ligand, so a third metal cannot bring it back.
            if (auto it = metalPairs.find(l); it != metalPairs.end() && it->second != m) {
                metalPairs.erase(it);
                blocked.SetMem(l);
                continue;
            }
            metalPairs[l] = m;
        }
    }

    vrSet donors;
    vrSet recipients;
    const bool found = IdentifyPossiblyDativeDonorsAndRecipients(donors, recipients, false);
    if (!found && metalPairs.empty())
        return;

    std::vector<std::pair<int, int>> pairs(metalPairs.begin(), metalPairs.end());
    for (int d = donors.NextMem(-1); d >= 0; d = donors.NextMem(d)) {
        const vrAdj::Atchs& list = m_adj->GetAtchs(d);
        // A donor with one singly bonded recipient is settled at once. One with none is dropped,
        // and one with several stays in donors for the loop at the end.
        int only = -1;
        int count = 0;
        for (int k = 0; k < list.Count(); ++k) {
            const vrBond* bond = m_mol->GetBond(list.Bond(k));
            if (!recipients.IsMem(list.Atom(k)) || !bond || bond->GetCode() != vrBondCodes::Single)
                continue;
            only = list.Atom(k);
            ++count;
        }
        if (count == 0)
            donors.SetMem(d, false);
        else if (count == 1)
            pairs.emplace_back(d, only);
    }
    // Puts the metal pairs and the donor pairs into one order by donor, which is the order the
    // conversions are recorded in.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });

    std::vector<int> styles;
    for (const auto& [donor, recipient] : pairs) {
        const int b = m_adj->FindBond(donor, recipient);
        if (b < 0)
            continue;
        styles.push_back(m_mol->GetBond(b)->GetGStereo());
        ReconsiderAsDativeBond(donor, recipient, b);
        donors.SetMem(donor, false);
    }
    // The style is kept only when all converted bonds share it. Wedges and the like describe
    // stereo, not a way of drawing dative bonds, so they count as no style.
    int style = 0;
    if (!styles.empty() && std::all_of(styles.begin(), styles.end(), [&](int s) { return s == styles.front(); }))
        style = styles.front();
    if (style == vrGStereo::Up || style == vrGStereo::Down || style == vrGStereo::Either ||
        style == vrGStereo::WedgeHollow)
        style = 0;
    // The record exists only when a dative bond was drawn or converted.
    if (m_dativeInfo)
        m_dativeInfo->m_style = style;

    // The donors left over go to their recipients one at a time, a bond drawn in the common
    // style first.
    while (!donors.IsEmpty()) {
        // Each pass offers every remaining recipient one donor, which spreads the donors over the
        // recipients. A donor leaves the set once used, so it gives one bond here, and the loop
        // ends when a pass places none.
        bool marked = false;
        for (int p = recipients.NextMem(-1); p >= 0 && !donors.IsEmpty(); p = recipients.NextMem(p)) {
            const vrAdj::Atchs& list = m_adj->GetAtchs(p);
            int chosen = -1;
            int last = -1;
            for (int k = 0; k < list.Count(); ++k) {
                const vrBond* bond = m_mol->GetBond(list.Bond(k));
                if (!donors.IsMem(list.Atom(k)) || !bond || bond->GetCode() != vrBondCodes::Single)
                    continue;
                if (chosen < 0 && bond->GetGStereo() == style)
                    chosen = k;
                last = k;
            }
            // Without a bond in the common style, the last suitable neighbour is taken.
            if (chosen < 0)
                chosen = last;
            // Donors are only ever removed, so a recipient with no suitable one now will not get
            // one in a later pass.
            if (chosen < 0) {
                recipients.SetMem(p, false);
                continue;
            }
            ReconsiderAsDativeBond(list.Atom(chosen), p, list.Bond(chosen));
            donors.SetMem(list.Atom(chosen), false);
            marked = true;
        }
        if (!marked)
            break;
    }
}

// ---------------------------------------------------------------------------------------------

int vrChargeChangesValence(int element, int charge, int valence, vrRadicalCode radical, int& change)
{
    // Tells how charge and radical change the valence of an element. The result is 1 when the
    // change is a known one, 0 when it is only the general estimate, and -1 for a query charge or
    // an unknown element. The radical part is always a loss of one or two.
    int c = 0;
    if (radical == vrRadical::Doublet)
        c = -1;
    else if (radical == vrRadical::Singlet || radical == vrRadical::Triplet)
        c = -2;
    change = 0;
    if (charge == 0 && radical == vrRadical::NoRadical)
        return 1;
    // Stored ahead of the checks, so that change holds the radical part even when the result is
    // -1.
    change = c;
    if (charge > 4093 || !IsElement(element))
        return -1;
    if (charge == 0)
        return 1;
    const int q = charge;
    if (IsoCompatible(element, q, valence)) {
        switch (element) {
        case 6:
        case 14:
        case 32:
        case 50:
        case 82:
            if (q > 0 && q <= 4) {
                // Carbon and its group lose a bond for each charge of either sign: both C+ and C-
                // go from 4 to 3.
                change = c - q;
                return 1;
            }
            if (q < 0 && q >= -4) {
                change = c + q;
                return 1;
            }
            break;
        case 7:
        case 15:
        case 33:
        case 51:
        case 83:
            if (q > 0 || q >= -3) {
                // Groups with lone pairs gain with positive charge and lose with negative. N+
                // gives +1, from 3 to 4, and N- gives -1, from 3 to 2.
                change = c + q;
                return 1;
            }
            break;
        case 8:
        case 16:
        case 34:
        case 52:
        case 84:
            if (q > 0 || q >= -2) {
                change = c + q;
                return 1;
            }
            break;
        case 9:
        case 17:
        case 35:
        case 53:
        case 85:
            if (q == 1 || q == -1) {
                change = c + q;
                return 1;
            }
            break;
        default:
            break;
        }
    }
    // Any other case loses one place per unit of charge, whatever its sign. Na+ without a radical
    // gives -1 here, with result 0.
    const long long magnitude = q < 0 ? -static_cast<long long>(q) : q;
    change = static_cast<int>(std::max<long long>(c - magnitude, std::numeric_limits<int>::min()));
    return 0;
}
