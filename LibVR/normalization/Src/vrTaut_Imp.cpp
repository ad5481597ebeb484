// The short tautomeric shifts (negative charge, positive charge, hydrogen over a three-atom
// path), the driver that repeats them, ring closure, merging and the finishing counts.

#include "vrTaut_Imp.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAromaticityPerceiver.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrKekule.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrTautHelpers.h"
#include "vrVal.h"

#include <algorithm>

std::function<void()> vrTaut_Imp::s_onPathStepForTesting;

// Counts atoms rather than bonds: each atom touched by a double, triple or delocalized bond is
// marked once, and the total is halved, rounding down. Butadiene's two double bonds mark four
// atoms and give 2, a benzene ring gives 3, but allene's two double bonds share their middle atom,
// so three atoms give 1. Bonds in the optional excluded set are passed over.
int CountUnsaturations(const vrMolecule& mol, const vrSet& bonds, const vrSet* excluded)
{
    vrSet atoms(mol.GetNA());
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        if (excluded && excluded->IsMem(b))
            continue;
        const vrBond* bond = b < mol.GetNB() ? mol.GetBond(b) : nullptr;
        if (!bond)
            continue;
        const int code = bond->GetCode();
        if (code == vrBondCodes::Double || code == vrBondCodes::Triple || code == vrBondCodes::Deloc) {
            atoms.SetMem(bond->GetAtom1());
            atoms.SetMem(bond->GetAtom2());
        }
    }
    return atoms.Count() / 2;
}

void vrMergeTautomericRegion(vrTautomericRegion& t, const vrTautomericRegion& s)
{
    t.m_bsDelocalized += s.m_bsDelocalized;
    t.m_asFocal += s.m_asFocal;
    t.m_asFocalH += s.m_asFocalH;
    t.m_asFocalCharge += s.m_asFocalCharge;
    t.m_asNonHyflips += s.m_asNonHyflips;
    // An atom that was the centre of a path in one region may be an end point in the other. Being
    // an end point wins, so this subtraction has to come after both unions. The bond, hydrogen and
    // charge counts are not merged here; FinishTRs computes them afresh once its own merging is
    // done.
    t.m_asNonHyflips -= t.m_asFocal;
}

vrTaut_Imp::vrTaut_Imp(const vrMolecule& mol, unsigned flags) { SetMolecule(mol, flags); }

vrTaut_Imp::~vrTaut_Imp() { ReleaseCopy(); }

void vrTaut_Imp::ReleaseCopy()
{
    // Only a copy made by SetMolecule is deleted; otherwise the pointer refers to the caller's
    // molecule. Clearing both fields afterwards makes a repeated call do nothing, which matters
    // because SetMolecule and the destructor both come through here.
    if (m_bOwnsMolecule)
        delete m_pTautMolecule;
    m_pTautMolecule = nullptr;
    m_bOwnsMolecule = false;
}

void vrTaut_Imp::SetMolecule(const vrMolecule& mol, unsigned flags)
{
    ReleaseCopy();
    // Clearing this flag lets the next IdentifyTautomericRegions run again for the new molecule.
    // The shared bond and atom sets are not touched here, as that method rebuilds them at its
    // start.
    m_bIdentified = false;
    m_bTimedOut = false;
    m_regions.clear();
    m_pTautMolecule = &mol;
    m_nFlags = flags & 0xFF;
    bool delocalized = false;
    for (int b = 0; b < mol.GetNB() && !delocalized; ++b)
        delocalized = mol.GetBond(b) && mol.GetBond(b)->GetCode() == vrBondCodes::Deloc;
    // Without a delocalized bond the caller's own molecule is used directly and not owned, so it
    // has to outlive its use by this object.
    if (!delocalized)
        return;
    // The shifts are read from single and double bonds: a drawn aromatic system gets one
    // Kekule structure on a copy, whatever the assignment answers.
    vrMolecule* copy = mol.Clone(0);
    m_pTautMolecule = copy;
    m_bOwnsMolecule = true;
    qkTimeout limit(kKekuleLimitMs, false);
    vrDekekInfo request(*copy, kvrDekek_Default, &limit, false);
    vrDekekulize(request);
}

// Returns the lowest index of a region that holds the bond, or -1 if none does. The index holds
// only until the next merge, because merging erases entries from m_regions and moves the later
// ones down.
int vrTaut_Imp::FirstRegionHolding(int bond) const
{
    for (size_t r = 0; r < m_regions.size(); ++r)
        if (m_regions[r].m_bsDelocalized.IsMem(bond))
            return static_cast<int>(r);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Driver

void vrTaut_Imp::IdentifyTautomericRegions()
{
    if (m_bIdentified)
        return;
    // Set before any work, so a molecule that leaves early for lack of centres or end points also
    // counts as done and is not searched again.
    m_bIdentified = true;
    const vrMolecule& mol = *m_pTautMolecule;
    m_bsAllTautomeric = vrSet(mol.GetNB());
    m_asAllFocal = vrSet(mol.GetNA());
    m_bsCyclicallyAlternating = vrSet(mol.GetNB());
    vrSet centres(mol.GetNA()), termini(mol.GetNA()), anions(mol.GetNA()), cations(mol.GetNA());
    // End points of cationic shifts wait here instead of going straight into m_asAllFocal, because
    // CanIncreaseOrder and the proton search treat the two sets differently. They join
    // m_asAllFocal once the inner passes have ended.
    vrSet collected(mol.GetNA());
    if (!IdentifyInitialPerceptionSets(centres, termini, anions, cations))
        return;
    // Every pass that finds something adds a bond, an end point or an alternating ring, so the
    // passes are bounded; the cap only guards against a rule combination that undoes itself.
    const long cap = 8L * (mol.GetNA() + mol.GetNB()) + 64;
    // The counter is not reset between rounds of the outer loop, so the cap covers them all
    // together. With 6 atoms and 6 bonds it is 8 * 12 + 64 = 160 passes.
    long passes = 0;
    for (;;) {
        for (; passes < cap; ++passes) {
            bool found = IdentifySomeAnionicShifts(anions, centres, termini);
            // The call stands to the left of the || so that it runs even when the anionic search
            // has already found something. Proton shifts are tried only in a pass where neither
            // charge search found a path, and the extended search only when the short ones have
            // nothing left to add.
            found = IdentifySomeCationicShifts(cations, centres, collected) || found;
            if (found)
                continue;
            if (!(m_nFlags & kChargedOnly) && IdentifySomeProtonShifts(termini, centres, collected))
                continue;
            if (!IdentifySomeExtendedShifts(termini, cations, anions, centres, collected))
                break;
        }
        m_asAllFocal += collected;
        if (!m_bsAllTautomeric.IsEmpty()) {
            CloseOverAlternatingRings();
            SpreadHydrogenEndsAroundRings();
        }
        // FinishTRs answers true only when it has added bonds to m_bsCyclicallyAlternating.
        // CanDecreaseOrder accepts such bonds whatever their drawn order, so paths refused earlier
        // may now pass and the searches start another round.
        if (!FinishTRs() || passes >= cap)
            break;
    }
}

void vrTaut_Imp::CloseOverAlternatingRings()
{
    const vrMolecule& mol = *m_pTautMolecule;
    const vrRingInfo* info = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    if (!info)
        return;
    std::vector<const vrSet*> rings;
    for (int r = 0; r < info->GetNumRings(); ++r)
        if (m_bsCyclicallyAlternating.Contains(info->GetRing(r).bonds))
            rings.push_back(&info->GetRing(r).bonds);
    // Taking in one ring can bring a fused neighbour into contact: in naphthalene the first ring
    // adds the shared bond, and through it the region now touches the second ring. The loop
    // therefore repeats until a whole sweep adds nothing.
    bool added = true;
    while (added) {
        added = false;
        for (const vrSet* ring : rings) {
            if (!ring->Intersects(m_bsAllTautomeric))
                continue;
            for (vrTautomericRegion& region : m_regions) {
                if (region.m_bsDelocalized.Intersects(*ring) && !region.m_bsDelocalized.Contains(*ring)) {
                    region.m_bsDelocalized += *ring;
                    m_bsAllTautomeric += *ring;
                    added = true;
                }
            }
        }
        // Merging erases entries of m_regions, so it waits until the loops over the regions have
        // ended. Two regions that took in the same ring now share its bonds and become one here.
        if (added)
            MergeOverlappingRegions();
    }
}

// A hydrogen that reaches a ring carbon of a region can go on round the ring, two atoms at a
// step, to every ring carbon that has a hydrogen (phenol's para carbon, a 1,5 shift, as well as
// its ortho carbons). The extended search never walks a ring the region already holds whole.
void vrTaut_Imp::SpreadHydrogenEndsAroundRings()
{
    const vrMolecule& mol = *m_pTautMolecule;
    const vrRingInfo* info = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    if (!info)
        return;
    const vrAdj& adj = *mol.GetAdjInfo();
    for (vrTautomericRegion& region : m_regions) {
        for (int r = 0; r < info->GetNumRings(); ++r) {
            const vrRingInfo::vrRing& ring = info->GetRing(r);
            if (!region.m_bsDelocalized.Contains(ring.bonds) || !m_bsCyclicallyAlternating.Contains(ring.bonds))
                continue;
            bool grown = true;
            while (grown) {
                grown = false;
                // This is a snapshot of the hydrogen end points in the ring. Ends added below are
                // not in it, so grown forces another round in which the walk goes on from them.
                const vrSet ends = region.m_asFocalH & ring.atoms;
                for (int f = ends.NextMem(-1); f >= 0; f = ends.NextMem(f)) {
                    const vrAdj::Atchs& ft = adj.GetAtchs(f);
                    for (int i = 0; i < ft.Count(); ++i) {
                        if (!ring.bonds.IsMem(ft.Bond(i)))
                            continue;
                        // Two ring bonds are taken per step, from f over its neighbour to y. In a
                        // six-membered ring a walk starting at position 2 reaches 4 and 6 and
                        // never 3 or 5, which gives phenol its ortho and para carbons but not the
                        // meta ones.
                        const vrAdj::Atchs& xt = adj.GetAtchs(ft.Atom(i));
                        for (int j = 0; j < xt.Count(); ++j) {
                            const int y = xt.Atom(j);
                            // Only a neutral carbon with a hydrogen becomes a new end point. A
                            // substituted carbon without one is neither added nor used as a
                            // starting point, so the walk can get past it only from the other side
                            // of the ring.
                            if (y == f || !ring.bonds.IsMem(xt.Bond(j)) || region.m_asFocal.IsMem(y) ||
                                mol.GetAtom(y)->GetElement() != 6 || vrTautHelpers::Charge(mol, y) != 0 ||
                                vrTautHelpers::Hydrogens(mol, y) == 0)
                                continue;
                            region.m_asFocal.SetMem(y);
                            region.m_asFocalH.SetMem(y);
                            // An end point must not stay marked as a fixed centre, the same rule
                            // that vrMergeTautomericRegion keeps. The region's sets and
                            // m_asAllFocal are updated together.
                            region.m_asNonHyflips.SetMem(y, false);
                            m_asAllFocal.SetMem(y);
                            grown = true;
                        }
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Initial sets and the order tests

bool vrTaut_Imp::IdentifyInitialPerceptionSets(vrSet& centres, vrSet& termini, vrSet& anions, vrSet& cations)
{
    const vrMolecule& mol = *m_pTautMolecule;
    bool allSingle = true;
    for (int b = 0; b < mol.GetNB() && allSingle; ++b)
        allSingle = !mol.GetBond(b) || mol.GetBond(b)->GetCode() == vrBondCodes::Single;
    // With no multiple or delocalized bond there is no order to move, so the driver stops without
    // regions. Empty bond slots count as single here.
    if (allSingle)
        return false;
    m_bsCyclicallyAlternating = mol.GetCyclicallyAlternatingBonds(true);
    m_bsCyclicallyAlternating.Resize(mol.GetNB());
    const vrPercep& pd = *mol.GetPD();
    const vrAdj& adj = *mol.GetAdjInfo();
    // A centre is the middle atom of a three-atom path, so it needs a multiple bond and at least
    // two neighbours, one for each side.
    for (int a = pd.atomsInNonSingleBonds.NextMem(-1); a >= 0; a = pd.atomsInNonSingleBonds.NextMem(a))
        if (a < mol.GetNA() && adj.GetAtchs(a).Count() >= 2)
            centres.SetMem(a);
    if (centres.IsEmpty())
        return false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (!atom)
            continue;
        if (IsPossibleTerminus(a))
            termini.SetMem(a);
        const int z = atom->GetElement();
        if (z == 6 || z == 7 || vrTautHelpers::IsChalcogen(z)) {
            if (atom->GetCharge() == -1)
                anions.SetMem(a);
            else if (atom->GetCharge() == 1)
                cations.SetMem(a);
        }
    }
    return !(termini.IsEmpty() && anions.IsEmpty() && cations.IsEmpty());
}

// Only nitrogen and the elements 8, 16, 34 and 52 can qualify. One is ruled out when it has no
// hydrogen and both its neighbour count and its bond orders have reached the limits. A sulfoxide
// sulfur with three neighbours and orders adding up to 4 is out (limit 4), while a carbonyl oxygen
// with one neighbour stays in.
bool vrTaut_Imp::IsPossibleTerminus(int atom) const
{
    const vrMolecule& mol = *m_pTautMolecule;
    const vrAtom* a = mol.GetAtom(atom);
    if (!a)
        return false;
    const int z = a->GetElement();
    const int limit = z == 7 ? 5 : (z == 8 || z == 16 || z == 34 || z == 52) ? 4 : 0;
    if (limit == 0)
        return false;
    const vrVal& val = *mol.GetValenceInfo();
    const bool saturated = mol.GetAdjInfo()->GetAtchs(atom).Count() >= limit - 1 &&
        val.SumOfBondOrders(atom) >= limit && vrTautHelpers::Hydrogens(mol, atom) == 0;
    return !saturated;
}

bool vrTaut_Imp::CanDecreaseOrder(int bond, int end, int chargeChange) const
{
    // A bond already in a region or in an alternating ring can be single in one form and double in
    // another, so its drawn order no longer counts and the charge test is skipped too.
    if (m_bsAllTautomeric.IsMem(bond) || m_bsCyclicallyAlternating.IsMem(bond))
        return true;
    const vrMolecule& mol = *m_pTautMolecule;
    const int charge = vrTautHelpers::Charge(mol, end);
    // An end that already carries a charge of the sign it would gain can take part only if it has
    // an implicit hydrogen.
    if (vrTautHelpers::SameSign(chargeChange, charge) && mol.GetValenceInfo()->NumImplicitHydrogens(end) == 0)
        return false;
    const int code = mol.GetBond(bond)->GetCode();
    return code == vrBondCodes::Double || code == vrBondCodes::Triple;
}

bool vrTaut_Imp::CanIncreaseOrder(int bond, int centre, int end, int chargeChange, const vrSet& collected) const
{
    const vrMolecule& mol = *m_pTautMolecule;
    const vrVal& val = *mol.GetValenceInfo();
    const vrPercep& pd = *mol.GetPD();
    const vrAdj& adj = *mol.GetAdjInfo();
    if (mol.GetBond(bond)->GetCode() == vrBondCodes::Dative || val.BondsThatShouldBeDative().IsMem(bond))
        return false;
    const int charge = vrTautHelpers::Charge(mol, end);
    if (vrTautHelpers::SameSign(charge, chargeChange) && val.NumImplicitHydrogens(end) == 0)
        return false;
    const int z = mol.GetAtom(end)->GetElement();
    const bool chalcogen = vrTautHelpers::IsChalcogen(z);
    const int hydrogens = vrTautHelpers::Hydrogens(mol, end);
    const vrAdj::Atchs& at = adj.GetAtchs(end);
    if (chalcogen || z == 7) {
        const int target = chalcogen ? 2 : 3;
        // Hydrogens plus bond orders give the valence in use, compared with 2 for a chalcogen and
        // 3 for nitrogen. An amide NH with one implicit hydrogen and two single bonds gives 1 + 2
        // = 3; having a hydrogen to give up, it is accepted at once if it is not yet a known end
        // point.
        const int v = val.NumImplicitHydrogens(end) + val.SumOfBondOrders(end);
        if (!m_asAllFocal.IsMem(end) && !pd.nonSingleBonds.IsMem(bond) && !pd.atomsInNonSingleBonds.IsMem(end) &&
            v == target && (chargeChange > 0 || hydrogens > 0 || charge > 0))
            return true;
        if (chalcogen && v > 3 && hydrogens == 0)
            return false;
        // Refuses a neutral atom whose valence is filled by neighbours alone. An ester oxygen has
        // two neighbours, no hydrogen and v = 2, so it cannot gain order unless it is already a
        // known end point; a chalcogen is refused even then if it is also in collected.
        if (v <= target && chargeChange <= 0 && charge <= 0 && hydrogens == 0 && at.Count() == target) {
            if (!m_asAllFocal.IsMem(end))
                return false;
            if (chalcogen && collected.IsMem(end))
                return false;
        }
    }
    // Without a hydrogen and not yet an end point, the atom can gain order only by cancelling its
    // own charge, as when -1 meets a change of +1, or by turning a dative bond it donates into a
    // full one.
    if (hydrogens == 0 && !m_asAllFocal.IsMem(end)) {
        if (chargeChange != 0 && charge == -chargeChange && (z == 6 || chargeChange > 0))
            return true;
        const int orders = val.SumOfBondOrders(end);
        return val.NumDativeBondsFrom(end) > 0 && ((z == 7 && orders == 3) || (chalcogen && orders == 2));
    }
    if (m_asAllFocal.IsMem(end) || collected.IsMem(end) || !pd.atomsInNonSingleBonds.IsMem(end))
        return true;
    int nonSingle = 0, tautomeric = 0;
    for (int k = 0; k < at.Count(); ++k) {
        nonSingle += pd.nonSingleBonds.IsMem(at.Bond(k)) ? 1 : 0;
        tautomeric += m_bsAllTautomeric.IsMem(at.Bond(k)) ? 1 : 0;
    }
    // A double bond may still rise to a triple one at an atom whose only multiple bond it is, if
    // the centre has just two neighbours. In HN=C=O this lets the N=C bond rise while C=O falls,
    // giving N≡C-OH.
    if (pd.doubleBonds.IsMem(bond) && adj.GetAtchs(centre).Count() == 2 && nonSingle == 1)
        return true;
    if (tautomeric != 1) {
        int centreTautomeric = 0;
        const vrAdj::Atchs& mt = adj.GetAtchs(centre);
        for (int k = 0; k < mt.Count(); ++k)
            centreTautomeric += m_bsAllTautomeric.IsMem(mt.Bond(k)) ? 1 : 0;
        if (!(m_bsAllTautomeric.IsMem(bond) && centreTautomeric == 1))
            return false;
    }
    const int first = FirstRegionHolding(bond);
    if (first >= 0 && m_regions[static_cast<size_t>(first)].m_asNonHyflips.IsMem(end))
        return false;
    // Any other multiple bond at this end that lies outside the regions is fixed, and would leave
    // the atom with too many bonds if this one rose as well.
    for (int k = 0; k < at.Count(); ++k) {
        const int other = at.Bond(k);
        if (other != bond && pd.nonSingleBonds.IsMem(other) && !m_bsAllTautomeric.IsMem(other))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The short searches

void vrTaut_Imp::RecordRegion(vrTautomericRegion& region, int b1, int b2, bool merge)
{
    region.m_bsDelocalized.SetMem(b1);
    region.m_bsDelocalized.SetMem(b2);
    m_bsAllTautomeric.SetMem(b1);
    m_bsAllTautomeric.SetMem(b2);
    m_regions.push_back(region);
    // Merging is asked for only when one of the two bonds was already tautomeric; otherwise no
    // earlier region can share a bond with this one. The callers work that out in the argument,
    // before the two bonds are added above, since afterwards the answer would always be yes.
    if (merge)
        MergeOverlappingRegions();
}

// Follows a-b-c from an anion a, over a centre b, to an atom c whose bond to b can lose order
// while c takes the negative charge. In a carboxylate the charged oxygen leads to the carbonyl
// oxygen, and both C-O bonds form the region.
bool vrTaut_Imp::IdentifySomeAnionicShifts(vrSet& anions, vrSet& centres, vrSet& /*termini*/)
{
    const vrMolecule& mol = *m_pTautMolecule;
    const vrAdj& adj = *mol.GetAdjInfo();
    bool found = false;
    for (int a = anions.NextMem(-1); a >= 0; a = anions.NextMem(a)) {
        const int za = mol.GetAtom(a)->GetElement();
        const vrAdj::Atchs& at = adj.GetAtchs(a);
        for (int i = 0; i < at.Count(); ++i) {
            const int b = at.Atom(i), b1 = at.Bond(i);
            if (!centres.IsMem(b))
                continue;
            const vrAdj::Atchs& bt = adj.GetAtchs(b);
            for (int j = 0; j < bt.Count(); ++j) {
                const int c = bt.Atom(j), b2 = bt.Bond(j);
                if (c == a)
                    continue;
                // A path that is already held whole by one region is not news. Without this test
                // it would be recorded again in each pass, and the driver would run on until its
                // cap.
                if (anions.IsMem(c) && m_bsAllTautomeric.IsMem(b1) && m_bsAllTautomeric.IsMem(b2) &&
                    FirstRegionHolding(b1) == FirstRegionHolding(b2))
                    continue;
                const int zc = mol.GetAtom(c)->GetElement();
                if (vrTautHelpers::IsTransitionMetal(zc))
                    continue;
                if (vrTautHelpers::Charge(mol, c) > 0 && !vrTautHelpers::IsPnictogen(za) &&
                    !vrTautHelpers::IsChalcogen(za))
                    continue;
                if (!CanDecreaseOrder(b2, c, -1))
                    continue;
                vrTautomericRegion region;
                region.m_asFocal.SetMem(a);
                region.m_asFocal.SetMem(c);
                region.m_asFocalCharge = region.m_asFocal;
                region.m_asNonHyflips.SetMem(b);
                RecordRegion(region, b1, b2, m_bsAllTautomeric.IsMem(b1) || m_bsAllTautomeric.IsMem(b2));
                centres.SetMem(a);
                centres.SetMem(c);
                m_asAllFocal.SetMem(a);
                m_asAllFocal.SetMem(c);
                // The new end point can carry the charge onward. A higher-numbered atom is still
                // reached in this loop, a lower-numbered one in the next pass.
                anions.SetMem(c);
                found = true;
            }
        }
    }
    return found;
}

// Two cases share this loop. A carbon cation stands next to a double bond, as in C+-C=C, so the
// far bond must lose order. A heteroatom cation is itself multiply bonded, as in N+=C-N, so the
// far bond must gain order as the neutral atom takes the charge.
bool vrTaut_Imp::IdentifySomeCationicShifts(vrSet& cations, vrSet& centres, vrSet& collected)
{
    const vrMolecule& mol = *m_pTautMolecule;
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrPercep& pd = *mol.GetPD();
    bool found = false;
    for (int a = cations.NextMem(-1); a >= 0; a = cations.NextMem(a)) {
        const bool carbon = mol.GetAtom(a)->GetElement() == 6;
        const vrAdj::Atchs& at = adj.GetAtchs(a);
        for (int i = 0; i < at.Count(); ++i) {
            const int b = at.Atom(i), b1 = at.Bond(i);
            if (!centres.IsMem(b))
                continue;
            const bool known = m_bsAllTautomeric.IsMem(b1) || m_bsCyclicallyAlternating.IsMem(b1);
            if (!known && (carbon ? !pd.singleBonds.IsMem(b1) : !pd.nonSingleBonds.IsMem(b1)))
                continue;
            const vrAdj::Atchs& bt = adj.GetAtchs(b);
            for (int j = 0; j < bt.Count(); ++j) {
                const int c = bt.Atom(j), b2 = bt.Bond(j);
                if (c == a)
                    continue;
                const int zc = mol.GetAtom(c)->GetElement();
                // The charge moves from carbon to carbon or from heteroatom to heteroatom, never
                // between the two kinds.
                if ((zc == 6) != carbon)
                    continue;
                if (vrTautHelpers::Charge(mol, c) < 0 && !vrTautHelpers::IsGroup14(zc) &&
                    !vrTautHelpers::IsPnictogen(zc) && !vrTautHelpers::IsChalcogen(zc))
                    continue;
                if (cations.IsMem(c) && m_bsAllTautomeric.IsMem(b1) && m_bsAllTautomeric.IsMem(b2) &&
                    FirstRegionHolding(b1) == FirstRegionHolding(b2))
                    continue;
                if (carbon ? !CanDecreaseOrder(b2, c, 1) : !CanIncreaseOrder(b2, b, c, 1, collected))
                    continue;
                vrTautomericRegion region;
                region.m_asFocal.SetMem(a);
                region.m_asFocal.SetMem(c);
                region.m_asFocalCharge = region.m_asFocal;
                region.m_asNonHyflips.SetMem(b);
                RecordRegion(region, b1, b2, m_bsAllTautomeric.IsMem(b1) || m_bsAllTautomeric.IsMem(b2));
                centres.SetMem(a);
                centres.SetMem(c);
                collected.SetMem(a);
                collected.SetMem(c);
                cations.SetMem(c);
                found = true;
            }
        }
    }
    return found;
}

bool vrTaut_Imp::IdentifySomeProtonShifts(vrSet& termini, vrSet& centres, vrSet& collected)
{
    const vrMolecule& mol = *m_pTautMolecule;
    const vrAdj& adj = *mol.GetAdjInfo();
    bool found = false;
    auto z = [&](int atom) { return mol.GetAtom(atom)->GetElement(); };
    // A group-14 atom stands in for a terminus next to a real one of another group.
    auto standsIn = [&](int candidate, int terminus, int terminusBond) {
        if (termini.IsMem(candidate) || !vrTautHelpers::IsGroup14(z(candidate)) ||
            vrTautHelpers::IsGroup14(z(terminus)))
            return false;
        return !(vrTautHelpers::Charge(mol, terminus) == 1 && !m_asAllFocal.IsMem(terminus) &&
                 m_bsCyclicallyAlternating.IsMem(terminusBond));
    };
    for (int m = centres.NextMem(-1); m >= 0; m = centres.NextMem(m)) {
        const vrAdj::Atchs& mt = adj.GetAtchs(m);
        // Around a centre with up to three neighbours all accepted pairs go into one region, so
        // the three nitrogens of guanidine end up together. With four or more neighbours each pair
        // is added at once, and the later pairs are tested against sets that already include it.
        const bool crowded = mt.Count() >= 4;
        vrTautomericRegion pending;
        for (int i = 0; i < mt.Count(); ++i) {
            const int x = mt.Atom(i), bx = mt.Bond(i);
            for (int j = i + 1; j < mt.Count(); ++j) {
                const int y = mt.Atom(j), by = mt.Bond(j);
                const bool tx = termini.IsMem(x), ty = termini.IsMem(y);
                if (!(tx && ty) && !(tx && standsIn(y, x, bx)) && !(ty && standsIn(x, y, by)))
                    continue;
                // A path that lies wholly in alternating ring bonds and touches no known end point
                // is skipped. CanDecreaseOrder accepts such bonds freely, so a plain aromatic ring
                // could otherwise pass as tautomeric.
                if (m_bsCyclicallyAlternating.IsMem(bx) && m_bsCyclicallyAlternating.IsMem(by) &&
                    !m_asAllFocal.IsMem(x) && !m_asAllFocal.IsMem(y))
                    continue;
                if (m_bsAllTautomeric.IsMem(bx) && m_bsAllTautomeric.IsMem(by) && centres.IsMem(x) &&
                    centres.IsMem(y)) {
                    auto bare = [&](int atom) {
                        return collected.IsMem(atom) && vrTautHelpers::Hydrogens(mol, atom) == 0 &&
                            !m_asAllFocal.IsMem(atom);
                    };
                    if ((m_asAllFocal.IsMem(x) && m_asAllFocal.IsMem(y)) || (bare(x) && bare(y))) {
                        const int q = FirstRegionHolding(bx);
                        if (q >= 0) {
                            const vrTautomericRegion& region = m_regions[static_cast<size_t>(q)];
                            // A pair already inside one region is skipped only if neither atom is
                            // still marked as a fixed centre there. Otherwise it goes on to the
                            // order tests, since recording it could turn that centre into an end
                            // point.
                            if (!region.m_asNonHyflips.IsMem(x) && !region.m_asNonHyflips.IsMem(y) &&
                                FirstRegionHolding(by) == q)
                                continue;
                        }
                    }
                }
                if (vrTautHelpers::IsTransitionMetal(z(m)) &&
                    (vrTautHelpers::IsGroup14(z(x)) || vrTautHelpers::IsGroup14(z(y))))
                    continue;
                // A hydrogen shift raises one bond while it lowers the other, so one direction has
                // to pass both tests. Which atom holds the hydrogen now does not matter, and both
                // are recorded as hydrogen ends.
                if (!(CanIncreaseOrder(bx, m, x, 0, collected) && CanDecreaseOrder(by, y, 0)) &&
                    !(CanDecreaseOrder(bx, x, 0) && CanIncreaseOrder(by, m, y, 0, collected)))
                    continue;
                pending.m_bsDelocalized.SetMem(bx);
                pending.m_bsDelocalized.SetMem(by);
                pending.m_asFocal.SetMem(x);
                pending.m_asFocal.SetMem(y);
                pending.m_asFocalH.SetMem(x);
                pending.m_asFocalH.SetMem(y);
                if (!pending.m_asFocal.IsMem(m))
                    pending.m_asNonHyflips.SetMem(m);
                if (crowded) {
                    AddOneRegion(pending, centres);
                    pending = vrTautomericRegion();
                    found = true;
                }
            }
        }
        if (!pending.m_bsDelocalized.IsEmpty()) {
            AddOneRegion(pending, centres);
            found = true;
        }
    }
    return found;
}

// ---------------------------------------------------------------------------------------------
// Adding and merging

void vrTaut_Imp::AddOneRegion(vrTautomericRegion& region, vrSet& centres)
{
    // Has to be read before the union on the next line, which would make the region overlap the
    // shared set in every case.
    const bool met = region.m_bsDelocalized.Intersects(m_bsAllTautomeric);
    m_bsAllTautomeric += region.m_bsDelocalized;
    centres += region.m_asFocal;
    m_asAllFocal += region.m_asFocal;
    if (met)
        MergeOverlappingRegions(region);
    m_regions.push_back(region);
}

// Absorbs each stored region that shares a bond with the given one, which must not itself be in
// m_regions yet or it would find itself. The search restarts after each merge because the grown
// region may now reach others.
void vrTaut_Imp::MergeOverlappingRegions(vrTautomericRegion& region)
{
    for (;;) {
        auto q = std::find_if(m_regions.begin(), m_regions.end(), [&](const vrTautomericRegion& r) {
            return r.m_bsDelocalized.Intersects(region.m_bsDelocalized);
        });
        if (q == m_regions.end())
            return;
        vrMergeTautomericRegion(region, *q);
        m_regions.erase(q);
    }
}

void vrTaut_Imp::MergeOverlappingRegions()
{
    // Going down from the end, a region is folded into a lower one and erased, which leaves the
    // lower indexes valid. One sweep is enough: with bonds {1,2}, {3,4} and {2,3}, the third joins
    // the second to give {2,3,4}, which then joins the first.
    for (size_t i = m_regions.size(); i-- > 1;) {
        for (size_t j = i; j-- > 0;) {
            if (m_regions[j].m_bsDelocalized.Intersects(m_regions[i].m_bsDelocalized)) {
                vrMergeTautomericRegion(m_regions[j], m_regions[i]);
                m_regions.erase(m_regions.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Finishing

bool vrTaut_Imp::FinishTRs()
{
    if (m_regions.empty())
        return false;
    const vrMolecule& mol = *m_pTautMolecule;
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrPercep& pd = *mol.GetPD();

    // Regions that touch in an atom are one region.
    std::vector<vrSet> atoms;
    // The atom sets run parallel to m_regions, so both lists are grown and erased at the same
    // index below.
    for (const vrTautomericRegion& r : m_regions)
        atoms.push_back(mol.Alpha_BA(r.m_bsDelocalized));
    for (size_t i = m_regions.size(); i-- > 1;) {
        for (size_t j = i; j-- > 0;) {
            if (atoms[j].Intersects(atoms[i])) {
                vrMergeTautomericRegion(m_regions[j], m_regions[i]);
                atoms[j] += atoms[i];
                m_regions.erase(m_regions.begin() + static_cast<std::ptrdiff_t>(i));
                atoms.erase(atoms.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }

    for (vrTautomericRegion& r : m_regions) {
        // The driver may call this method once per round, and regions may have grown or merged
        // since, so the counts start from zero. A double bond adds 1 to m_nDb and a triple one 2.
        r.m_nSb = r.m_nDb = r.m_nMig = r.m_nChg = 0;
        for (int b = r.m_bsDelocalized.NextMem(-1); b >= 0; b = r.m_bsDelocalized.NextMem(b)) {
            const int code = mol.GetBond(b)->GetCode();
            if (code == vrBondCodes::Single || code == vrBondCodes::Dative)
                ++r.m_nSb;
            else if (code >= vrBondCodes::Double && code <= vrBondCodes::Quadruple)
                r.m_nDb += code - 1;
        }
        r.m_asAcceptor.EmptyAndResize(mol.GetNA());
        r.m_asHaveMigratingHydrogen.EmptyAndResize(mol.GetNA());
        for (int e = r.m_asFocal.NextMem(-1); e >= 0; e = r.m_asFocal.NextMem(e)) {
            const int q = vrTautHelpers::Charge(mol, e);
            // Only the sign of the charge is used, so an end with +2 adds 1. Values of 4094 and
            // above add nothing.
            int s = r.m_asFocalCharge.IsMem(e) && q != 0 && q < 4094 ? (q > 0 ? 1 : -1) : 0;
            bool h = r.m_asFocalH.IsMem(e) && vrTautHelpers::Hydrogens(mol, e) > 0;
            if (pd.atomsInNonSingleBonds.IsMem(e) && (h || s < 0)) {
                // A hydrogen or negative charge on a multiply bonded end point moves only
                // through an allene-like centre whose two bonds both lie in the region.
                const vrAdj::Atchs& et = adj.GetAtchs(e);
                int nonSingle = 0;
                bool through = false;
                for (int k = 0; k < et.Count(); ++k) {
                    const int bond = et.Bond(k);
                    if (!pd.nonSingleBonds.IsMem(bond))
                        continue;
                    ++nonSingle;
                    const vrAdj::Atchs& nt = adj.GetAtchs(et.Atom(k));
                    if (nt.Count() != 2)
                        continue;
                    bool ok = true;
                    for (int l = 0; l < 2; ++l)
                        ok = ok && r.m_asFocal.IsMem(nt.Atom(l)) && r.m_bsDelocalized.IsMem(nt.Bond(l)) &&
                            pd.nonSingleBonds.IsMem(nt.Bond(l));
                    through = through || ok;
                }
                // In an amidine HN=C-NH2 the centre has three neighbours, so the hydrogen on the
                // doubly bonded nitrogen is not counted and only the NH2 end counts. In HN=C=O the
                // centre has two neighbours, both end points, and the hydrogen does count.
                if (!(nonSingle == 1 && through)) {
                    h = false;
                    s = std::max(s, 0);
                }
            }
            // Counts end points that hold a movable hydrogen, not hydrogens: an NH2 group adds 1.
            r.m_nMig += h ? 1 : 0;
            r.m_nChg += s;
            if (h)
                r.m_asHaveMigratingHydrogen.SetMem(e);
        }
        r.m_asAcceptor = r.m_asFocal;
    }

    // Rings that tautomerism makes alternating.
    const vrRingInfo* info = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    if (!info)
        return false;
    vrSet ringBonds = info->RingBonds();
    vrSet ringAtoms = info->RingAtoms();
    const vrSet& alternatingOrDeloc = mol.GetCyclicallyAlternatingOrGraphicallyDelocBonds();
    // Nothing is left to find if no tautomeric bond lies in a ring, or if the tautomeric bonds
    // already alternating or delocalized are at least as many as those in rings.
    if (!ringBonds.Intersects(m_bsAllTautomeric) ||
        m_bsAllTautomeric.IntersectionSize(alternatingOrDeloc) >= m_bsAllTautomeric.IntersectionSize(ringBonds))
        return false;
    const vrSet candidates = m_bsAllTautomeric + pd.delocalizedBonds;
    vrAromaticityPerceiver perceiver(mol, candidates, true, false);
    vrSet result(mol.GetNB());
    perceiver.FindPossiblyCabAB(ringAtoms, ringBonds, true, &m_bsAllTautomeric);
    perceiver.RemoveChains(ringAtoms, ringBonds, &m_bsAllTautomeric);
    perceiver.FindAromaticSystems(ringAtoms, ringBonds, result);
    if (alternatingOrDeloc.Contains(result) || m_bsCyclicallyAlternating.Contains(result))
        return false;

    bool grown = false;
    vrSet remaining = result;
    // Splits the result into connected pieces by spreading from one bond to its neighbours. The
    // frontier leaves remaining before the next one is gathered, so no bond is visited twice and
    // the loop ends.
    while (!remaining.IsEmpty()) {
        vrSet piece(mol.GetNB());
        vrSet frontier = vrMakeSet(remaining.NextMem(-1));
        while (!frontier.IsEmpty()) {
            piece += frontier;
            remaining -= frontier;
            vrSet next(mol.GetNB());
            for (int b = frontier.NextMem(-1); b >= 0; b = frontier.NextMem(b))
                next += adj.Alpha_BB(b) & remaining;
            frontier = next;
        }
        if (m_bsCyclicallyAlternating.Contains(piece))
            continue;
        const int joining = adj.JoiningAtoms(piece).Count();
        // A piece needs one double bond for every two atoms. The ring of 2-pyridone joins 6 atoms
        // and needs 3, but its two C=C bonds supply only 2, so the deficit starts at 1.
        int deficit = joining / 2 - CountUnsaturations(mol, piece, nullptr);
        for (const vrTautomericRegion& r : m_regions) {
            if (!r.m_bsDelocalized.Intersects(piece))
                continue;
            const vrSet u = r.m_bsDelocalized & piece;
            const int half = (u.Count() + 1) / 2;
            const int have = CountUnsaturations(mol, u, nullptr);
            // A region can lend the ring no more than its ring part lacks and no more than it has
            // outside. For 2-pyridone with the region O=C-N, one ring bond gives half = 1 and have
            // = 0, and the C=O outside supplies 1, so the deficit falls to 0 and the ring counts
            // as alternating.
            if (have < half)
                deficit -= std::min(half - have, CountUnsaturations(mol, r.m_bsDelocalized, &piece));
        }
        if (deficit <= 0) {
            m_bsCyclicallyAlternating += piece;
            grown = true;
        }
    }
    return grown;
}
