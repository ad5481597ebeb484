/*
 * Decides which stored stereo codes and which drawn wedges add nothing to what is already known.
 * IdentifyUnnecessaryNonGraphStereo compares the codes kept in atom and bond flags with those the
 * drawing gives by itself, and ClearUnnecessaryNonGraphStereo erases the ones it lists.
 * FindUnnecessaryStereomarks looks at the drawing instead, for wedges whose two ends are both
 * incapable of stereo. These searches rest on the graphical stereo data and find nothing when it
 * is absent.
 */
#include "vrStereo.h"

#include "vrAdj.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrVal.h"

namespace {

// The generic "any metal" atom type.

bool IsDouble(const vrMolecule& mol, int bond)
{
    const vrBond* b = mol.GetBond(bond);
    return b && b->GetCode() == vrBondCodes::Double;
}

bool IsMetalAtom(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    return a && vrPeriodicTable::IsMetal(a->GetElement());
}

}  // namespace

vrStereo::vrStereo(const vrMolecule& mol)
    : vrCommonStereoAnalysis_Interface(mol.GetNA(), mol.GetNB())
    , m_specifiedNonAromaticBonds(mol.GetNB())
    , m_mol(&mol)
{
}

// Carries the results over to another molecule object. The helper pointers are fetched from mol,
// not copied, as other's belong to its own molecule; codes and sets are indexed by atom and bond,
// so mol must be numbered the same way.
vrStereo::vrStereo(const vrStereo& other, const vrMolecule& mol)
    : vrObject(other)
    , vrCommonStereoAnalysis_Interface(other)
    , m_specifiedNonAromaticBonds(other.m_specifiedNonAromaticBonds)
    , m_mol(&mol)
    , m_adj(other.m_adj ? mol.GetAdjInfo() : nullptr)
    , m_val(mol.PeekValenceInfo())
    , m_rings(other.m_rings ? mol.GetRingInfo(vrRingInfo::kPerceiveAll) : nullptr)
    , m_graphicalStereo(other.m_graphicalStereo ? mol.PeekGraphicalStereo() : nullptr)
{
}

std::unique_ptr<vrStereo> vrStereo::CopyFor(const vrMolecule&) const { return nullptr; }

void vrStereo::FindIncapableBySymmetry(const vrSymmetry&, vrSet&, vrSet&) const { }

// Both sets are emptied and sized first, so a caller gets usable results on the early return as
// well.
void vrStereo::IdentifyUnnecessaryNonGraphStereo(vrSet& atoms, vrSet& bonds) const
{
    atoms.EmptyAndResize(m_numAtoms);
    bonds.EmptyAndResize(m_numBonds);
    if (!m_graphicalStereo)
        return;
    const vrGraphicalStereo& drawn = *m_graphicalStereo;
    const std::vector<vrStereoCode>& drawnAtomCodes = drawn.GetDrawingOnlyAtomCodes();
    for (int a = 0; a < m_numAtoms; ++a) {
        const vrAtom* atom = m_mol->GetAtom(a);
        const vrStereoCodeNG code = atom ? atom->GetFlags().GetStereoNG() : vrStereoCodesNG::NoValue;
        if (code == vrStereoCodesNG::NoValue)
            continue;
        // A stored code is redundant if the atom is incapable of stereo, or if the drawing alone
        // yields the same code; a capable atom whose code differs keeps it.
        if (m_atoms.GetCode(a) == vrStereoCodes::Incapable ||
            (static_cast<size_t>(a) < drawnAtomCodes.size() && code == drawnAtomCodes[static_cast<size_t>(a)]))
            atoms.SetMem(a);
    }
    const std::vector<vrStereoCode>& drawnBondCodes = drawn.GetDrawingOnlyBondCodes();
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = m_mol->GetBond(b);
        const vrStereoCodeNG code = bond ? bond->GetFlags().GetStereoNG() : vrStereoCodesNG::NoValue;
        if (code == vrStereoCodesNG::NoValue)
            continue;
        // Where a substituent and the double bond are collinear the drawing cannot speak for
        // the bond, so its code is kept; a small ring says cis by itself.
        if (drawn.GetGeminalCollinearBonds().IsMem(b) && !drawn.GetSmallRingCisBonds().IsMem(b))
            continue;
        if (m_bonds.GetCode(b) == vrStereoCodes::Incapable ||
            (static_cast<size_t>(b) < drawnBondCodes.size() && code == drawnBondCodes[static_cast<size_t>(b)]))
            bonds.SetMem(b);
    }
}

// The indices come from the analysed molecule and are applied to mol, so both need the same
// numbering. Returns false when there was nothing to clear.
bool vrStereo::ClearUnnecessaryNonGraphStereo(vrMolecule& mol) const
{
    vrSet atoms, bonds;
    IdentifyUnnecessaryNonGraphStereo(atoms, bonds);
    if (atoms.IsEmpty() && bonds.IsEmpty())
        return false;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (vrAtom* atom = mol.GetAtom(a))
            atom->GetFlags().SetStereoNG(vrStereoCodesNG::NoValue);
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        if (vrBond* bond = mol.GetBond(b))
            bond->GetFlags().SetStereoNG(vrStereoCodesNG::NoValue);
    return true;
}

vrSet vrStereo::FindUnnecessaryStereomarks(std::vector<std::pair<int, int>>* pairs) const
{
    vrSet marks(m_numBonds);
    if (pairs)
        pairs->clear();
    if (!m_graphicalStereo)
        return marks;
    const vrGraphicalStereo& drawn = *m_graphicalStereo;
    const vrMolecule& mol = *m_mol;
    const vrAdj& adj = *m_adj;
    const vrVal& val = m_val ? *m_val : *m_mol->GetValenceInfo();
    const vrSet incapable = GetIncapableAtoms();
    const vrSet biaryl = drawn.GetBondsPossiblyContributingToHinderedBiarylStereo();
    const vrSet& reversed = drawn.GetReversedHashedWedges();

    // The two ends and the middle of an allene-like chain express axial stereo with their marks.
    const auto inCumulene = [&](int b) {
        const vrAdj::Atchs& at = adj.GetAtchs(b);
        if (at.Count() == 0)
            return false;
        // The middle atom of a chain: exactly two neighbours, both bonds double.
        if (IsDouble(mol, at.Bond(0)) && at.Count() == 2 && val.CoordinationNumber(b) == 2 && IsDouble(mol, at.Bond(1)))
            return true;
        // An end atom is recognised one step further on: its doubly bonded neighbour must have
        // just two neighbours and a second double bond.
        for (int k = 0; k < at.Count(); ++k) {
            if (!IsDouble(mol, at.Bond(k)))
                continue;
            const int n = at.Atom(k);
            const vrAdj::Atchs& nat = adj.GetAtchs(n);
            if (nat.Count() != 2 || val.CoordinationNumber(n) != 2)
                continue;
            const int other = nat.Bond(0) == at.Bond(k) ? nat.Bond(1) : nat.Bond(0);
            if (IsDouble(mol, other))
                return true;
        }
        return false;
    };

    const vrSet candidates = drawn.GetNarrowEndAtoms() & incapable;
    for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b)) {
        if (b >= m_numAtoms)
            break;
        const int coordination = val.CoordinationNumber(b);
        if (coordination <= 3 && inCumulene(b))
            continue;
        // Marks at these atoms may carry meaning although the atom is incapable, so high
        // coordination, metals and possible hindered biaryl axes are left alone.
        if (coordination > 4 || IsMetalAtom(mol, b) || biaryl.Intersects(adj.Alpha_AB(b)))
            continue;
        const vrAdj::Atchs& at = adj.GetAtchs(b);
        for (int k = 0; k < at.Count(); ++k) {
            const int h = at.Bond(k);
            const vrBond* bond = mol.GetBond(h);
            const vrGStereoCode mark = bond->GetGStereo();
            if (mark != vrGStereo::Up && mark != vrGStereo::Down)
                continue;
            // The narrow end is atom 1, or atom 2 for a reversed hashed wedge. Accepting a bond
            // only from that end means it is judged once and cannot enter pairs twice.
            const int narrow = reversed.IsMem(h) ? bond->GetAtom2() : bond->GetAtom1();
            if (narrow != b)
                continue;
            const int w = at.Atom(k);
            const vrAtom* wide = mol.GetAtom(w);
            if (!wide || IsMetalAtom(mol, w) || wide->GetElement() == vrGenericTypes::Metal)
                continue;
            // The wide end must be incapable too, with a coordination of at most four; otherwise
            // the mark might describe that atom. The pair holds the bond and its narrow atom.
            if (incapable.IsMem(w) && val.CoordinationNumber(w) <= 4) {
                marks.SetMem(h);
                if (pairs)
                    pairs->emplace_back(h, b);
            }
        }
    }
    return marks;
}
