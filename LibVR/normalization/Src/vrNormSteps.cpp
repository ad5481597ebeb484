/*
 * Gives the normalization rules their shared helpers: element classes and lookups by atomic
 * number, reads of atoms and bonds, and the edits that change a bond code or use up a hydrogen.
 * The lookups for element, charge and electronegativity answer 0 where there is no atom or table
 * entry, so a result can be passed on without a null test. CanChangeChargeOrSBO only answers
 * whether an atom can take a change, while SetOrder and ConsumeOrTransferHydrogenOnAtom edit the
 * molecule and move a nonzero valence override in opposite directions.
 */
#include "vrNormSteps.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrReaction.h"
#include "vrVal.h"

#include "qkPeriodicTable.h"

#include <algorithm>

namespace vrNorm {

namespace {

bool InRanges(int z, std::initializer_list<std::pair<int, int>> ranges)
{
    for (auto [lo, hi] : ranges)
        if (z >= lo && z <= hi)
            return true;
    return false;
}

bool OneOf(int z, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), z) != values.end();
}

const qk::qkPeriodicTable& Table() { return *qk::qkPeriodicTable::m_pActiveTable; }

}  // namespace

bool IsAlkali(int z) { return OneOf(z, {3, 11, 19, 37, 55, 87}); }
bool IsAlkalineEarth(int z) { return OneOf(z, {4, 12, 20, 38, 56, 88}); }
// Group 12, the lanthanides and the actinides count as transition metals too: zinc (30), cerium
// (58) and uranium (92) give true, and ValenceMatters then answers false for them.
bool IsTransition(int z) { return InRanges(z, {{21, 30}, {39, 48}, {57, 80}, {89, 112}}); }
bool IsGroup13(int z) { return OneOf(z, {5, 13, 31, 49, 81}); }
bool IsGroup14(int z) { return OneOf(z, {6, 14, 32, 50, 82}); }
bool IsGroup15(int z) { return OneOf(z, {7, 15, 33, 51, 83}); }
bool IsChalcogen(int z) { return OneOf(z, {8, 16, 34, 52, 84}); }
bool IsHalogen(int z) { return OneOf(z, {9, 17, 35, 53, 85}); }
// Takes an electron count, not an atomic number: a chloride ion is tested as 17 - (-1) = 18.
bool IsNobleGasNumber(int n) { return OneOf(n, {2, 10, 18, 36, 54, 86}); }

int RealCharge(int charge) { return charge >= kvrFlexibleCharge ? 0 : charge; }

bool HasElementEntry(int z) { return z >= 1 && Table().IsValid(z); }

double Pauling(int z)
{
    return HasElementEntry(z) ? Table().GetElements()[static_cast<size_t>(z)].m_electronegativity.GetValue() : 0.0;
}

const std::string& Symbol(int z) { return Table().GetSymbol(z); }

const char* Plural(const vrSet& s) { return s.Count() > 1 ? "s" : ""; }

int BondOrder(vrBondCode code)
{
    // Works because the codes from Single to Quadruple run in sequence and equal the order itself.
    // Dative counts as 1 below, and a code outside both cases gives 0.
    if (code >= vrBondCodes::Single && code <= vrBondCodes::Quadruple)
        return code;
    return code == vrBondCodes::Dative ? 1 : 0;
}

int Z(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    return a ? a->GetElement() : 0;
}

int Charge(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    return a ? a->GetCharge() : 0;
}

std::vector<int> Neighbours(const vrMolecule& mol, int atom)
{
    const vrAdj::Atchs& list = mol.GetAdjInfo()->GetAtchs(atom);
    return std::vector<int>(list.Atoms(), list.Atoms() + list.Count());
}

int Degree(const vrMolecule& mol, int atom) { return mol.GetAdjInfo()->GetAtchs(atom).Count(); }

int BondBetween(const vrMolecule& mol, int a, int b) { return mol.GetAdjInfo()->FindBond(a, b); }

int Other(const vrMolecule& mol, int bond, int atom)
{
    const vrBond* b = mol.GetBond(bond);
    // An atom that is on neither end gets the first end back, so pass one of the two ends.
    return b->GetAtom1() == atom ? b->GetAtom2() : b->GetAtom1();
}

}  // namespace vrNorm

namespace {

void RaiseOverride(vrAtom* atom)
{
    if (atom && atom->GetValenceOverride() != 0)
        atom->SetValenceOverride(atom->GetValenceOverride() + 1);
}

// The "changed" marks of the bonds joining the mapped partners of the two atoms go too.
void ClearMappedChangedMarks(vrMolecule& mol, vrReaction& rxn, int a1, int a2)
{
    if (!rxn.AreCentersPerceived())
        rxn.PerceiveReactionCentersAsNeeded(0, 0, nullptr);
    const vrReaction::AtomSet& m1 = rxn.GetAtomMap(vrComponentAtom{&mol, a1});
    const vrReaction::AtomSet& m2 = rxn.GetAtomMap(vrComponentAtom{&mol, a2});
    for (const vrComponentAtom& p : m1)
        for (const vrComponentAtom& q : m2) {
            // Two partners can share a bond only within one molecule, so pairs from different
            // molecules are passed over.
            if (p.m_mol != q.m_mol || !p.m_mol)
                continue;
            auto* other = const_cast<vrMolecule*>(p.m_mol);
            const int b = vrFindBond(*other, p.m_index, q.m_index);
            if (b >= 0 && other->GetBond(b)->GetRxnCenter() == vrRxnCenter::Changed)
                other->GetBond(b)->SetRxnCenter(vrRxnCenter::NoMark);
        }
}

}  // namespace

void SetOrder(vrMolecule& mol, int bond, vrBondCode code)
{
    vrBond* b = mol.GetBond(bond);
    const vrBondCode old = b->GetCode();
    if (old == code)
        return;
    b->SetCode(code);
    // Single to dative keeps the order at 1 (see BondOrder), so the overrides stay. Other changes
    // raise a nonzero override by one; 0 means no override and stays 0.
    if (!(old == vrBondCodes::Single && code == vrBondCodes::Dative)) {
        RaiseOverride(mol.GetAtom(b->GetAtom1()));
        RaiseOverride(mol.GetAtom(b->GetAtom2()));
    }
    if (b->GetRxnCenter() == vrRxnCenter::Changed) {
        b->SetRxnCenter(vrRxnCenter::NoMark);
        if (auto* rxn = dynamic_cast<vrReaction*>(mol.GetOwningReaction()))
            ClearMappedChangedMarks(mol, *rxn, b->GetAtom1(), b->GetAtom2());
    }
}

bool ValenceMatters(int element, int charge)
{
    if (vrNorm::IsTransition(element))
        return false;
    // The electron count decides, not the element alone: neutral gallium (31) matters, but Ga3+
    // has 28 electrons, falls outside the ranges and gives false.
    const int e = element - charge;
    return e < 21 || (e >= 31 && e <= 38) || (e >= 49 && e <= 56) || (e >= 81 && e <= 88) || e > 112;
}

bool CanChangeChargeOrSBO(const vrMolecule& mol, int atom, int dq, int ds, bool strict)
{
    if (dq == 0 && ds == 0)
        return true;
    const vrAtom* a = mol.GetAtom(atom);
    if (!a)
        return false;
    const int z = a->GetElement();
    if (!vrNorm::HasElementEntry(z))
        return false;
    const qk::qkElement& el = qk::qkPeriodicTable::m_pActiveTable->GetElements()[static_cast<size_t>(z)];
    const vrVal& val = *mol.GetValenceInfo();
    const int charge = vrNorm::RealCharge(a->GetCharge());
    const int sbo = val.SumOfBondOrders(atom);
    const int ih = val.NumImplicitHydrogens(atom);
    const bool hasOverride = a->GetValenceOverride() != 0;
    if (hasOverride) {
        if (ds == 0)
            return true;
        if (ds < 0) {
            if (dq < 0 && vrNorm::IsNobleGasNumber(z - charge))
                return false;
            const int v = el.GetValences(charge + dq).FindSmallest(sbo + ds);
            if (v >= 0 && v == sbo + ih - 1)
                return true;
        }
    }
    if (z > 112)
        return false;
    // Dative bonds shift the charge used for the valence lookup: a neutral atom with one dative
    // bond going out is looked up as +1, one with a bond coming in as -1.
    const int g = charge - val.NumActualDativeBondsTo(atom) + val.NumActualDativeBondsFrom(atom);
    if (!ValenceMatters(z, g) && (dq == 0 || !ValenceMatters(z, g + dq)))
        return true;
    if (ih > 0 && !hasOverride && !(dq != 0 && ds != 0))
        return false;
    const int now = el.GetValences(g).FindSmallest(sbo + ih);
    const int next = el.GetValences(g + dq).FindSmallest(sbo + ds);
    if (now < 0 && next < 0 && !strict)
        return !ValenceMatters(z, g);
    if (now >= 0 && next < 0)
        return false;
    // The hydrogens implied after the change must equal the present ones. With sbo 1, ih 2, dq +1
    // and ds +1, a next of 4 passes (4 - 2 = 2), while a next of 3 would lose a hydrogen and
    // fails.
    return ih == std::max(0, next - (sbo + ds));
}

bool ConsumeOrTransferHydrogenOnAtom(vrMolecule& mol, int, int atom, vrSet* transfer)
{
    if (transfer)
        transfer->clear();
    vrAtom* a = mol.GetAtom(atom);
    const vrVal& val = *mol.GetValenceInfo();
    // Implicit hydrogens have no atom to delete. An override fixes the count, so it is lowered by
    // one; without an override nothing is edited.
    if (val.NumImplicitHydrogens(atom) > 0) {
        if (a->GetValenceOverride() != 0)
            a->SetValenceOverride(a->GetValenceOverride() - 1);
        return true;
    }
    if (a->GetValenceOverride() != 0)
        return false;
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrAdj::Atchs& list = adj.GetAtchs(atom);
    int plain = -1;
    int any = -1;
    for (int k = 0; k < list.Count(); ++k) {
        const int h = list.Atom(k);
        const vrAtom* ha = mol.GetAtom(h);
        if (!ha || ha->GetElement() != 1)
            continue;
        // The lowest index wins, so the choice does not depend on the order of the neighbour list.
        if (any < 0 || h < any)
            any = h;
        if (adj.IsExplicitHydrogen(h) && (plain < 0 || h < plain))
            plain = h;
    }
    if (plain >= 0) {
        // The slot stays empty until the pass compresses the molecule.
        mol.DeleteAB(vrMakeSet(plain), vrSet::kNullSet, 1, 0);
        return true;
    }
    // A hydrogen that does not pass IsExplicitHydrogen is not deleted here; the caller gets its
    // index and decides.
    if (transfer && any >= 0)
        transfer->SetMem(any);
    return false;
}
