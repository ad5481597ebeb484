// The functional-group pass (rules 22-44 and 51): charge-separated and dative drawings in metal
// complexes brought to one form, and groups drawn in uncommon ways repaired. The steps run in a
// fixed order; the first that changes something ends the pass.
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrMolecule_HydrogenSuppressed.h"
#include "vrPercep.h"
#include "vrSetBondMarks.h"
#include "vrVal.h"

#include "qkPeriodicTable.h"

#include <algorithm>
#include <vector>

namespace {

// Repairs charges, bond orders, valences and explicit hydrogens of functional groups and metal
// complexes, one kind of change per call. Normalize_FunctionalGroups runs steps 1 to 7, calls
// FixDiazoAndNitrogen for steps 8 to 12, goes on with 13 to 15 and ends in RepairGroupsLate for 16
// to 20. A typical step selects atoms from the percept sets, asks CanChangeChargeOrSBO whether
// they can take the change, edits them, logs the rule and returns true. The perceived sets and
// valence data a step holds describe the molecule before its edits, which is why a successful step
// ends the pass.
constexpr unsigned kFeaturelessHydrogenOptions = 0x1FFFB;

const char* Es(const vrSet& s) { return s.Count() > 1 ? "es" : ""; }

// Asks whether the atom can take a charge change dq together with a change ds in its sum of bond
// orders; it edits nothing. Callers test both partners of a shift before touching either.
bool CanChange(const vrMolecule& mol, int atom, int dq, int ds, bool strict)
{
    return CanChangeChargeOrSBO(mol, atom, dq, ds, strict);
}

// Works on the stored charge, and callers pair a plus with a minus so that the molecule's total
// charge is kept.
void AddCharge(vrMolecule& mol, int atom, int delta)
{
    vrAtom* a = mol.GetAtom(atom);
    a->SetCharge(a->GetCharge() + delta);
}

// Gives -1 for atoms that are not bonded, so a comparison with a real bond code simply fails.
int BondCode(const vrMolecule& mol, int a, int b)
{
    const int bond = vrNorm::BondBetween(mol, a, b);
    return bond < 0 ? -1 : mol.GetBond(bond)->GetCode();
}

// Raises or lowers the bond by one order; a dative bond counts as order 1.
void ShiftOrder(vrMolecule& mol, int bond, int by)
{
    SetOrder(mol, bond, vrNorm::BondOrder(mol.GetBond(bond)->GetCode()) + by);
}

// The valence in use: implicit hydrogens plus bond orders. Explicit hydrogens are already counted
// through their bonds, so a nitrogen with three implicit hydrogens and one single bond gives 3 + 1
// = 4.
int ValencePlusH(const vrVal& val, int atom) { return val.NumImplicitHydrogens(atom) + val.SumOfBondOrders(atom); }

// The override that fixes the atom's valence at v (stored as v + 1).
void FixValence(vrMolecule& mol, int atom, int v) { mol.GetAtom(atom)->SetValenceOverride(v + 1); }

// Zero means that no valence is fixed and stays zero. A valence of 4 is stored as 5, so one step
// down stores 4, which is a valence of 3.
void LowerGroupOverride(vrMolecule& mol, int atom)
{
    vrAtom* a = mol.GetAtom(atom);
    if (a->GetValenceOverride() != 0)
        a->SetValenceOverride(a->GetValenceOverride() - 1);
}

int CountNeighboursIn(const vrMolecule& mol, int atom, const vrSet& s) { return (mol.Alpha_AA(atom) & s).Count(); }

}  // namespace

// Returns true as soon as one step has changed the molecule and false when none did, so the caller
// can repeat until nothing is left to do. Steps look up their own rule numbers, and an inactive
// rule leaves its step out.
bool Normalizer::Normalize_FunctionalGroups()
{
    if (!m_pInfo->IsAnyRuleActiveInCategory(kvrNormCat_FunctionalGroups))
        return false;
    const vrNormalizationInfo& info = *m_pInfo;
    vrMolecule& mol = *m_pMolecule;
    auto active = [&](int r) { return info.IsRuleActive(static_cast<vrNormalizationRule>(r)); };
    const int na = mol.GetNA();
    vrSet changedAtoms(na);
    vrSet changedBonds(mol.GetNB());
    // A step that changes the molecule returns at once: the normalizer then starts all passes
    // again, so no later step reads charges or valences from before the change.

    // Step 1, rule 34: inverted charges in complexes.
    if (active(34) && !mol.GetPD()->anionAtoms.IsEmpty()) {
        const vrPercep& pd = *mol.GetPD();
        const vrVal& val = *mol.GetValenceInfo();
        const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
        // Compares the atom with the neutral element that has as many electrons. Boron with four
        // bonds and a new charge of -1 is looked up as 5 + 1 = 6, carbon, whose valence 4 matches
        // the four bonds.
        auto fits = [&](int atom, int newCharge) {
            const int sbo = val.SumOfBondOrders(atom);
            return table.GetIntendedValence(vrNorm::Z(mol, atom) - newCharge, sbo) == sbo;
        };
        for (int a = pd.cationAtoms.NextMem(-1); a >= 0; a = pd.cationAtoms.NextMem(a)) {
            // A cation whose valence already agrees with its charge is left alone, and one with
            // several anionic neighbours has no unique partner. The anion is held to the same two
            // conditions below.
            if (ValencePlusH(val, a) == val.ExpectedValence(a) || CountNeighboursIn(mol, a, pd.anionAtoms) > 1)
                continue;
            for (int b : vrNorm::Neighbours(mol, a)) {
                if (!pd.anionAtoms.IsMem(b) || ValencePlusH(val, b) == val.ExpectedValence(b) ||
                    CountNeighboursIn(mol, b, pd.cationAtoms) > 1)
                    continue;
                const int qa = vrNorm::RealCharge(vrNorm::Charge(mol, a));
                const int qb = vrNorm::RealCharge(vrNorm::Charge(mol, b));
                // Twice the smaller charge swaps the signs: +1 and -1 give s = 2 and end as -1 and
                // +1. With +2 and -1, s is again 2 and the result is 0 and +1; the sum is the same
                // either way.
                const int s = 2 * std::min(-qb, qa);
                if (!CanChange(mol, a, -s, 0, true) || !CanChange(mol, b, s, 0, true))
                    continue;
                // One of the two atoms fitting its new charge is enough.
                if (!fits(a, qa - s) && !fits(b, qb + s))
                    continue;
                AddCharge(mol, a, -s);
                AddCharge(mol, b, s);
                changedAtoms.SetMem(a);
                changedAtoms.SetMem(b);
                // The charge of a has been moved, so a second partner must not be tried with it.
                break;
            }
        }
        if (!changedAtoms.IsEmpty()) {
            Log(34, changedAtoms, vrSet::kNullSet,
                new vrErr(".i.#Inverted charges in complex%s associated with atom%s %s", Es(changedAtoms),
                          vrNorm::Plural(changedAtoms), changedAtoms.SetToText().c_str()));
            return true;
        }
    }

    // Step 2, rule 35: charges merged in complexes.
    if (active(35)) {
        const vrPercep& pd = *mol.GetPD();
        const vrVal& val = *mol.GetValenceInfo();
        // First the bridges: a halide or hydride at -1 between two atoms passes its charge to one
        // of them.
        for (int x = pd.anionAtoms.NextMem(-1); x >= 0; x = pd.anionAtoms.NextMem(x)) {
            const int zx = vrNorm::Z(mol, x);
            if (vrNorm::Degree(mol, x) != 2 || vrNorm::Charge(mol, x) != -1 || !(zx == 1 || vrNorm::IsHalogen(zx)))
                continue;
            const std::vector<int> nb = vrNorm::Neighbours(mol, x);
            // The first neighbour is the default. The second takes over when the first was already
            // changed by an earlier bridge, or when only the second is positive. Two chlorides
            // bridging the same two cations thus neutralize one cation each.
            int p = nb[0];
            if (changedAtoms.IsMem(nb[0]) ||
                (vrNorm::RealCharge(vrNorm::Charge(mol, nb[0])) < 1 &&
                 vrNorm::RealCharge(vrNorm::Charge(mol, nb[1])) > 0))
                p = nb[1];
            if (!CanChange(mol, p, -1, 0, false))
                continue;
            AddCharge(mol, p, -1);
            mol.GetAtom(x)->SetCharge(0);
            // A neutral halogen or hydrogen with two bonds exceeds its usual valence of 1, so the
            // valence is fixed at 2.
            FixValence(mol, x, 2);
            changedAtoms.SetMem(p);
            changedAtoms.SetMem(x);
        }
        // Then cations with anionic neighbours. The charge is read again because the bridge loop
        // may already have used it up, while the percept set still lists the atom.
        for (int c = pd.cationAtoms.NextMem(-1); c >= 0; c = pd.cationAtoms.NextMem(c)) {
            if (vrNorm::RealCharge(vrNorm::Charge(mol, c)) <= 0)
                continue;
            std::vector<int> ligands;
            for (int l : vrNorm::Neighbours(mol, c)) {
                const int zl = vrNorm::Z(mol, l);
                if (!pd.anionAtoms.IsMem(l) || zl < 1 || zl > 112)
                    continue;
                // A carbanion on a metal is merged only if its valence is above the expected one;
                // otherwise its charge belongs to the carbon as drawn.
                if (pd.metalAtoms.IsMem(c) && zl == 6 && !(ValencePlusH(val, l) > val.ExpectedValence(l)))
                    continue;
                // Two different elements of which the ligand is a metal are merged only when their
                // charges cancel exactly, such as +1 with -1.
                if (pd.metalAtoms.IsMem(l) && zl != vrNorm::Z(mol, c) &&
                    vrNorm::RealCharge(vrNorm::Charge(mol, l)) + vrNorm::RealCharge(vrNorm::Charge(mol, c)) != 0)
                    continue;
                // The ligand may have to serve several cations, so it is tested for the largest
                // total it could give up: a charge of -2 beside three cations gives k = 2.
                const int k =
                    std::min(-vrNorm::RealCharge(vrNorm::Charge(mol, l)), CountNeighboursIn(mol, l, pd.cationAtoms));
                if (!CanChange(mol, l, k, 0, true))
                    continue;
                ligands.push_back(l);
            }
            // Sorting makes the order of merging depend on atom numbers and not on the neighbour
            // list. The centre must be able to take one unit from every ligand together; otherwise
            // it is skipped as a whole.
            std::sort(ligands.begin(), ligands.end());
            if (ligands.empty() || !CanChange(mol, c, -static_cast<int>(ligands.size()), 0, true))
                continue;
            // The valence has to be read before the charges move, because the fix after the loop
            // restores exactly this value.
            const int before = ValencePlusH(val, c);
            const bool atOrBelow = before <= val.ExpectedValence(c);
            changedAtoms.SetMem(c);
            for (int l : ligands) {
                AddCharge(mol, l, 1);
                AddCharge(mol, c, -1);
                changedAtoms.SetMem(l);
                // A ligand shared by several cationic metals ends the merging at this centre; the
                // next pass sees the new charges and decides about the rest.
                if (CountNeighboursIn(mol, l, pd.metalAtoms & pd.cationAtoms) > 1)
                    break;
            }
            // A new charge can bring a new expected valence and with it other implicit hydrogens.
            // Fixing the old value keeps the hydrogen count, but only for a centre that was not
            // above its expected valence.
            if (atOrBelow && ValenceMatters(vrNorm::Z(mol, c), vrNorm::RealCharge(vrNorm::Charge(mol, c))))
                FixValence(mol, c, before);
        }
        if (!changedAtoms.IsEmpty()) {
            Log(35, changedAtoms, vrSet::kNullSet,
                new vrErr(".i.#Merged charges in complex%s centered on atom%s %s", Es(changedAtoms),
                          vrNorm::Plural(changedAtoms), changedAtoms.SetToText().c_str()));
            return true;
        }
    }

    // Step 3, rules 36 and 37.
    if (active(36) && DoXMinusToX(false))
        return true;
    if (active(37) && DoXPlusToX(false))
        return true;

    // Step 4, rule 38: zwitterions next to a metal become dative bonds.
    if (active(38) && !mol.GetPD()->anionAtoms.IsEmpty()) {
        const vrPercep& pd = *mol.GetPD();
        // Looks for a donor at plus next to a metal at minus, joined by a single bond: D(+)-M(-)
        // becomes D->M without the two charges. The donor is tested with -1 in bond order too,
        // since a dative bond does not use up its valence.
        for (int d = pd.cationAtoms.NextMem(-1); d >= 0; d = pd.cationAtoms.NextMem(d)) {
            if (pd.metalAtoms.IsMem(d) || CountNeighboursIn(mol, d, pd.anionAtoms) > 1 ||
                !CanChange(mol, d, -1, -1, false))
                continue;
            for (int m : vrNorm::Neighbours(mol, d)) {
                if (!pd.metalAtoms.IsMem(m) || !pd.anionAtoms.IsMem(m) || BondCode(mol, d, m) != vrBondCodes::Single ||
                    !CanChange(mol, m, 1, -1, true))
                    continue;
                AddCharge(mol, d, -1);
                AddCharge(mol, m, 1);
                vrBond* bond = mol.GetBond(vrNorm::BondBetween(mol, d, m));
                SetOrder(mol, vrNorm::BondBetween(mol, d, m), vrBondCodes::Dative);
                // Atom 1 of a dative bond is the donor and atom 2 the acceptor. Steps 6 and 18
                // read the direction from this order, so swapping the atoms would reverse the
                // bond's meaning.
                bond->SetAtom1(d);
                bond->SetAtom2(m);
                changedAtoms.SetMem(d);
                changedAtoms.SetMem(m);
                break;
            }
        }
        if (!changedAtoms.IsEmpty()) {
            mol.Modified();
            Log(38, changedAtoms, vrSet::kNullSet,
                new vrErr(".i.#Converted zwitterions to dative bonds in complex%s associated with atom%s %s",
                          Es(changedAtoms), vrNorm::Plural(changedAtoms), changedAtoms.SetToText().c_str()));
            return true;
        }
    }

    // Step 5, rule 40: bonds that should be dative; charge shifts between donors and recipients.
    if (active(40)) {
        const vrVal& val = *mol.GetValenceInfo();
        // Has to run first, since the set of bonds and the donor-recipient map read below are its
        // results.
        val.IdentifyTacitDativeBonds();
        const std::multimap<int, int>* conversions = val.GetDativeConversions();
        if (!val.BondsThatShouldBeDative().IsEmpty() && conversions && !conversions->empty()) {
            std::vector<std::pair<int, int>> shifts;
            const int style = val.DativeBondStyle();
            for (auto [donor, recipient] : *conversions) {
                // With rule 30 active, a negative donor gives its charge to the recipient instead
                // of getting a dative bond: -1 beside +1 become 0 and 0, and the bond stays as
                // drawn.
                if (active(30) && vrNorm::RealCharge(vrNorm::Charge(mol, donor)) < 0 &&
                    CanChange(mol, donor, 1, 0, false) && CanChange(mol, recipient, -1, 0, true)) {
                    shifts.emplace_back(donor, recipient);
                    continue;
                }
                const int b = vrNorm::BondBetween(mol, donor, recipient);
                if (b < 0)
                    continue;
                changedBonds.SetMem(b);
                SetOrder(mol, b, vrBondCodes::Dative);
                vrBond* bond = mol.GetBond(b);
                // A mark equal to the style used for drawing dative bonds has done its work once
                // the bond code itself says dative.
                if (style != 0 && bond->GetGStereo() == style)
                    bond->SetGStereo(vrGStereo::NoStereo);
                // Turning the bond round to start at the donor would invert its stereo meaning, as
                // up seen from one end is down seen from the other. The mark is therefore
                // exchanged along with the atoms.
                if (bond->GetAtom1() != donor) {
                    bond->SetAtom1(donor);
                    bond->SetAtom2(recipient);
                    const vrGStereoCode mark = bond->GetGStereo();
                    if (mark == vrGStereo::Up || mark == vrGStereo::WedgeHollow)
                        bond->SetGStereo(vrGStereo::Down);
                    else if (mark == vrGStereo::Down)
                        bond->SetGStereo(vrGStereo::Up);
                }
            }
            // The shifts wait until the loop is over, so that its tests saw the charges as drawn
            // and not a half-edited mixture.
            for (auto [donor, recipient] : shifts) {
                AddCharge(mol, donor, 1);
                AddCharge(mol, recipient, -1);
                changedAtoms.SetMem(donor);
                changedAtoms.SetMem(recipient);
            }
            if (!changedBonds.IsEmpty() || !changedAtoms.IsEmpty()) {
                mol.Modified();
                // The two kinds of change are logged apart, bonds under rule 40 and shifted
                // charges under rule 35.
                if (!changedBonds.IsEmpty())
                    Log(40, vrSet::kNullSet, changedBonds,
                        new vrErr(".i.#Converted plain bond%s %s to dative.", vrNorm::Plural(changedBonds),
                                  changedBonds.SetToText().c_str()));
                if (!changedAtoms.IsEmpty())
                    Log(35, changedAtoms, vrSet::kNullSet,
                        new vrErr(".i.#Merged charges in complex%s centered on atom%s %s", Es(changedAtoms),
                                  vrNorm::Plural(changedAtoms), changedAtoms.SetToText().c_str()));
                return true;
            }
        }
        const vrPercep& pd = *mol.GetPD();
        // Reached when no conversion was made above. The search is worthwhile only with an anion
        // present, or with a metal next to a cation that is not itself a metal somewhere in the
        // molecule.
        if (!pd.anionAtoms.IsEmpty() || (!pd.metalAtoms.IsEmpty() && !(pd.cationAtoms - pd.metalAtoms).IsEmpty())) {
            vrSet donors(na);
            vrSet recipients(na);
            if (val.IdentifyPossiblyDativeDonorsAndRecipients(donors, recipients, true)) {
                for (int r = recipients.NextMem(-1); r >= 0; r = recipients.NextMem(r)) {
                    for (int p : vrNorm::Neighbours(mol, r)) {
                        // A donor already in changedAtoms is skipped, so it gives its charge away
                        // once, while a recipient may take from several donors.
                        if (!pd.cationAtoms.IsMem(p) || !donors.IsMem(p) || changedAtoms.IsMem(p) ||
                            BondCode(mol, r, p) != vrBondCodes::Single)
                            continue;
                        // A donor that has an anionic neighbour is kept for that anion and not
                        // spent on a recipient without negative charge.
                        if (!pd.anionAtoms.IsMem(r) && CountNeighboursIn(mol, p, pd.anionAtoms) > 0)
                            continue;
                        // Both valences are read before the charges change and then fixed, which
                        // keeps the implicit hydrogens. For H3N(+)-M(-) the nitrogen ends neutral
                        // with valence 4, stored as 5.
                        const int vp = ValencePlusH(val, p);
                        const int vr = ValencePlusH(val, r);
                        AddCharge(mol, p, -1);
                        AddCharge(mol, r, 1);
                        FixValence(mol, p, vp);
                        FixValence(mol, r, vr);
                        changedAtoms.SetMem(p);
                        changedAtoms.SetMem(r);
                    }
                }
                if (!changedAtoms.IsEmpty()) {
                    Log(35, changedAtoms, vrSet::kNullSet,
                        new vrErr(".i.#Merged charges in complex%s centered on atom%s %s", Es(changedAtoms),
                                  vrNorm::Plural(changedAtoms), changedAtoms.SetToText().c_str()));
                    return true;
                }
            }
        }
    }

    // Step 6, rule 42: dative bonds to metals discarded (reached only when step 5 changed nothing).
    if (active(42) && !mol.GetPD()->dativeBonds.IsEmpty()) {
        const vrPercep& pd = *mol.GetPD();
        const vrVal& val = *mol.GetValenceInfo();
        vrSet bonds(mol.GetNB());
        // Bonds are only collected here, because deleting one inside the loop could renumber those
        // still to be visited.
        for (int b = pd.dativeBonds.NextMem(-1); b >= 0 && b < mol.GetNB(); b = pd.dativeBonds.NextMem(b)) {
            const vrBond* bond = mol.GetBond(b);
            const int donor = bond->GetAtom1();
            const int acceptor = bond->GetAtom2();
            if (!pd.metalAtoms.IsMem(acceptor))
                continue;
            // A fixed donor valence includes the dative bond and must drop with it; if the atom
            // cannot lose that order, the bond stays.
            if (mol.GetAtom(donor)->GetValenceOverride() != 0) {
                if (!CanChange(mol, donor, 0, -1, false))
                    continue;
                LowerGroupOverride(mol, donor);
            }
            if (mol.GetAtom(acceptor)->GetValenceOverride() != 0)
                LowerGroupOverride(mol, acceptor);
            else if (ValenceMatters(vrNorm::Z(mol, acceptor), vrNorm::RealCharge(vrNorm::Charge(mol, acceptor))) &&
                     ValencePlusH(val, acceptor) == val.ExpectedValence(acceptor))
                FixValence(mol, acceptor, val.SumOfBondOrders(acceptor) - 1);
            bonds.SetMem(b);
        }
        if (!bonds.IsEmpty()) {
            // Updates the caller's atom and bond maps for the deletion. The log entry that follows
            // names the bonds by their numbers before it.
            mol.DeleteAB(vrSet::kNullSet, bonds, 1, 1, &m_pInfo->m_atomMap, &m_pInfo->m_bondMap);
            Log(42, vrSet::kNullSet, bonds,
                new vrErr(".i.#Discarded dative bond%s %s", vrNorm::Plural(bonds), bonds.SetToText().c_str()));
            return true;
        }
    }

    // Step 7, rule 22: delocalized bonds to fixed ones.
    if (active(22) && !mol.GetPD()->delocalizedBonds.IsEmpty()) {
        bool unsolved = false;
        // A missing valence record is treated as a change as well: the molecule was modified, so
        // the steps below must not go on with what was perceived earlier.
        if (Dekek(true, unsolved) || !mol.PeekValenceInfo())
            return true;
    }

    // Steps 8 to 12 run at this point, ahead of the charge merging of rule 30, so diazo and
    // nitro-like groups get their own treatment first.
    if (FixDiazoAndNitrogen())
        return true;

    // Step 13, rule 30: charges merged by raising a bond order.
    if (active(30)) {
        bool any = false;
        for (int p = 0; p < mol.GetNA(); ++p) {
            // Fetched anew for each atom because Modified is called further down in this loop.
            const vrPercep& pd = *mol.GetPD();
            if (!pd.cationAtoms.IsMem(p))
                continue;
            const bool metal = pd.metalAtoms.IsMem(p);
            vrSet e(na);
            vrSet zset(na);
            for (int n : vrNorm::Neighbours(mol, p)) {
                // The partner must carry exactly -1 and be neither hydrogen, halogen nor metal. At
                // a metal it must also be terminal, and a triple bond cannot be raised further.
                const int zn = vrNorm::Z(mol, n);
                if (vrNorm::Charge(mol, n) != -1 || zn == 1 || vrNorm::IsHalogen(zn) || pd.metalAtoms.IsMem(n) ||
                    (metal && vrNorm::Degree(mol, n) != 1) || vrNorm::BondOrder(BondCode(mol, p, n)) > 2)
                    continue;
                // Two kinds of partner: e can lose its charge by gaining a bond order, zset by
                // giving one up. R3P(+)-O(-) belongs to the first kind and becomes R3P=O, the
                // order going from 1 to 2.
                if (CanChange(mol, n, 1, 1, false))
                    e.SetMem(n);
                else if (CanChange(mol, n, 1, -1, false) && CanChange(mol, p, -1, -1, false))
                    zset.SetMem(n);
            }
            // Drops the most electronegative partners until the centre could accept those that
            // remain: three candidates are tested as -3 and +3, then two as -2 and +2. The atoms
            // best able to hold a negative charge are thus the first to keep it.
            while (!e.IsEmpty() && !CanChange(mol, p, -e.Count(), e.Count(), false))
                e.SetMem(MostElectronegativeFrom(e), false);
            // At most one partner of each kind is merged per centre; others wait for the next
            // pass.
            for (int k = 0; k < 2; ++k) {
                const int m = (k == 0 ? e : zset).NextMem(-1);
                if (m < 0)
                    continue;
                const int b = vrNorm::BondBetween(mol, p, m);
                AddCharge(mol, p, -1);
                AddCharge(mol, m, 1);
                // A stereo mark is moved to another bond while this one still has its old order.
                vrShiftStereoMarkAwayFromBond(mol, b, false);
                ShiftOrder(mol, b, k == 0 ? 1 : -1);
                changedAtoms.SetMem(p);
                mol.Modified();
                any = true;
            }
        }
        if (any) {
            Log(30, changedAtoms, vrSet::kNullSet,
                new vrErr(".i.#Merged charges in complex%s centered on atom%s %s, increasing bond order",
                          Es(changedAtoms), vrNorm::Plural(changedAtoms), changedAtoms.SetToText().c_str()));
            return true;
        }
    }

    // Step 14, rule 30: charge pairs moved around a centre.
    if (active(30) && !mol.GetPD()->cationAtoms.IsEmpty() && !mol.GetPD()->anionAtoms.IsEmpty()) {
        const vrPercep& pd = *mol.GetPD();
        for (int c = 0; c < na; ++c) {
            if (!mol.GetAtom(c))
                continue;
            // Both sets are local copies, so atoms can be struck off below as soon as their charge
            // is gone.
            vrSet pos = mol.Alpha_AA(c) & pd.cationAtoms;
            vrSet neg = mol.Alpha_AA(c) & pd.anionAtoms;
            if (pos.IsEmpty() || neg.IsEmpty())
                continue;
            for (int d = pos.NextMem(-1); d >= 0; d = pos.NextMem(d)) {
                if (vrNorm::Z(mol, d) == 7 || !ValenceMatters(vrNorm::Z(mol, d), 0))
                    continue;
                for (int u = neg.NextMem(-1); u >= 0; u = neg.NextMem(u)) {
                    if (!ValenceMatters(vrNorm::Z(mol, u), 0))
                        continue;
                    const int b1 = vrNorm::BondBetween(mol, c, u);
                    const int b2 = vrNorm::BondBetween(mol, c, d);
                    const int o1 = vrNorm::BondOrder(mol.GetBond(b1)->GetCode());
                    const int o2 = vrNorm::BondOrder(mol.GetBond(b2)->GetCode());
                    // The centre keeps its sum of bond orders in both cases. Here u(-)=c-d(+)
                    // becomes u-c=d, and 2 + 1 turns into 1 + 2; the other branch does the
                    // reverse, as in O(-)-C=S(+) to O=C-S.
                    if ((o1 == 2 || o1 == 3) && (o2 == 1 || o2 == 2) && CanChange(mol, u, 1, -1, false) &&
                        CanChange(mol, d, -1, 1, false)) {
                        AddCharge(mol, u, 1);
                        AddCharge(mol, d, -1);
                        ShiftOrder(mol, b1, -1);
                        ShiftOrder(mol, b2, 1);
                        changedAtoms.SetMem(u);
                        changedAtoms.SetMem(d);
                    } else if ((o1 == 1 || o1 == 2) && (o2 == 2 || o2 == 3) && CanChange(mol, u, 1, 1, false) &&
                               CanChange(mol, d, -1, -1, false)) {
                        AddCharge(mol, u, 1);
                        AddCharge(mol, d, -1);
                        ShiftOrder(mol, b1, 1);
                        ShiftOrder(mol, b2, -1);
                        // This branch records bonds where the first records atoms, so the test
                        // after the loops has to look at both sets.
                        changedBonds.SetMem(b1);
                        changedBonds.SetMem(b2);
                    } else {
                        continue;
                    }
                    mol.Modified();
                    // An atom with charge left, such as one that started at -2, remains available
                    // for another partner.
                    if (vrNorm::RealCharge(vrNorm::Charge(mol, u)) >= 0)
                        neg.SetMem(u, false);
                    // Once d is neutral it has nothing left to give, and the search goes on with
                    // the next cation.
                    if (vrNorm::RealCharge(vrNorm::Charge(mol, d)) <= 0) {
                        pos.SetMem(d, false);
                        break;
                    }
                }
            }
        }
        if (!changedAtoms.IsEmpty() || !changedBonds.IsEmpty()) {
            Log(30, changedAtoms, changedBonds,
                new vrErr(".i.#Merged charges in complex%s centered on atom%s %s/bonds%s %s, increasing bond order",
                          Es(changedAtoms), vrNorm::Plural(changedAtoms), changedAtoms.SetToText().c_str(),
                          vrNorm::Plural(changedBonds), changedBonds.SetToText().c_str()));
            return true;
        }
    }

    // Step 15, rules 31-33: metal-bonded delocalized systems.
    PerceiveNascentDelreps();
    {
        // Perception runs even if rules 31 to 33 are off, because step 17 needs the atom set it
        // fills. An active repair rule makes CreateDelrep skip its valence checks, so drawings
        // with faulty valences are converted too.
        const bool skipChecks = info.IsAnyRuleActiveInCategory(kvrNormCat_Repair);
        if ((active(31) && DoSigmaToMuUnsaturated(skipChecks)) || (active(32) && DoSigmaToMuRadical(skipChecks)) ||
            (active(33) && DoSigmaToMuSaturated(skipChecks)))
            return true;
    }

    // Nothing has changed up to here, so the result of the late steps is the result of the pass.
    return RepairGroupsLate();
}

// Covers steps 8 to 12 and returns true after the first of them that changed something; false lets
// the caller go on with step 13 on an unchanged molecule.
bool Normalizer::FixDiazoAndNitrogen()
{
    const vrNormalizationInfo& info = *m_pInfo;
    vrMolecule& mol = *m_pMolecule;
    auto active = [&](int r) { return info.IsRuleActive(static_cast<vrNormalizationRule>(r)); };
    const int na = mol.GetNA();

    // Step 8, rules 23 and 27: the charge within a diazo group.
    if (active(23) || active(27)) {
        const vrPercep& pd = *mol.GetPD();
        // The centre is the middle nitrogen of X(-)-N(+)#N: positive, with a triple and a single
        // bond but no double one. The result is X=N(+)=N(-), and the centre's bond orders change
        // from 1 + 3 to 2 + 2.
        vrSet centres = pd.nitrogenAtoms & pd.cationAtoms & pd.atomsInTripleBonds & pd.atomsInSingleBonds;
        centres -= pd.atomsInDoubleBonds;
        bool any = false;
        for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
            int a = -1;
            for (int n : vrNorm::Neighbours(mol, c))
                if (vrNorm::RealCharge(vrNorm::Charge(mol, n)) < 0) {
                    a = n;
                    break;
                }
            if (a < 0 || !CanChangeChargeOrSBO(mol, a, 1, 1, false))
                continue;
            const int za = vrNorm::Z(mol, a);
            // The atom giving up its charge decides the rule: nitrogen, as in an azide, needs rule
            // 27, other elements need rule 23, and chalcogens are left out.
            if (vrNorm::IsChalcogen(za) || (za == 7 && !active(27)) || (za != 7 && !active(23)))
                continue;
            int t = -1;
            for (int n : vrNorm::Neighbours(mol, c))
                if (vrNorm::Charge(mol, n) == 0) {
                    t = n;
                    break;
                }
            if (t < 0 || !CanChangeChargeOrSBO(mol, t, -1, -1, false))
                continue;
            const int bt = vrNorm::BondBetween(mol, c, t);
            const int ba = vrNorm::BondBetween(mol, c, a);
            const int code = mol.GetBond(bt)->GetCode();
            // Makes sure that the neutral neighbour found is the far end of the triple bond, since
            // this is the bond that is lowered.
            if (code < vrBondCodes::Triple)
                continue;
            AddCharge(mol, a, 1);
            AddCharge(mol, t, -1);
            ShiftOrder(mol, ba, 1);
            ShiftOrder(mol, bt, -1);
            vrSet bonds(mol.GetNB());
            bonds.SetMem(ba);
            bonds.SetMem(bt);
            Log(23, vrMakeSet(a, t), bonds, new vrErr(".i.#Moved charge within diazo atom %d", t));
            any = true;
        }
        if (any)
            return true;
    }

    // Step 9, rule 24: a neutral R2C=N#N becomes a zwitterion.
    if (active(24)) {
        const vrPercep& pd = *mol.GetPD();
        vrSet centres = pd.nitrogenAtoms & pd.neutralAtoms & pd.atomsInTripleBonds & pd.atomsInDoubleBonds;
        centres -= pd.atomsInSingleBonds;
        bool any = false;
        for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
            // With a double and a triple bond and nothing else, the neutral centre has 2 + 3 = 5
            // bond orders. Lowering the triple bond gives R2C=N(+)=N(-), where the centre has 4.
            if (vrNorm::Degree(mol, c) != 2)
                continue;
            for (int t : vrNorm::Neighbours(mol, c)) {
                const int b = vrNorm::BondBetween(mol, c, t);
                // The other end must be a neutral nitrogen too; a triple bond to carbon does not
                // qualify.
                if (mol.GetBond(b)->GetCode() != vrBondCodes::Triple || vrNorm::Z(mol, t) != 7 ||
                    vrNorm::Charge(mol, t) != 0)
                    continue;
                AddCharge(mol, c, 1);
                AddCharge(mol, t, -1);
                SetOrder(mol, b, vrBondCodes::Double);
                vrSet bonds(mol.GetNB());
                bonds.SetMem(b);
                Log(24, vrMakeSet(c, t), bonds, new vrErr(".i.#Created diazo zwitterion (atom %d)", c));
                any = true;
                break;
            }
        }
        if (any)
            return true;
    }

    // Step 10, rules 25 and 26.
    if (active(25) && DoNeutralDiazo(false))
        return true;
    if (active(26) && DoIsonitrile(false))
        return true;

    // Step 11, rules 28 and 51: pentavalent nitrogen.
    if (active(28) || active(51)) {
        const vrPercep& pd = *mol.GetPD();
        const vrVal& val = *mol.GetValenceInfo();
        const vrSet candidates = pd.nitrogenAtoms & pd.neutralAtoms & m_asNonRadical;
        const vrSet& arom = mol.GetAromaticOrGraphicallyDelocBonds();
        const vrSet& ringAtoms = mol.GetRingInfo(0)->RingAtoms();
        for (int n = candidates.NextMem(-1); n >= 0; n = candidates.NextMem(n)) {
            // Counts implicit hydrogens with the bonds, so both R-N(=O)=O with 1 + 2 + 2 and
            // H2N(R)=O with 2 + 1 + 2 arrive here.
            if (ValencePlusH(val, n) != 5)
                continue;
            vrSet partners(na);
            // The first round ignores aromatic or delocalized bonds, and the second admits them
            // only if the first found no partner. Breaking up an aromatic system is thus the last
            // resort.
            for (int attempt = 0; attempt < 2 && partners.IsEmpty(); ++attempt)
                for (int p : vrNorm::Neighbours(mol, n)) {
                    const int b = vrNorm::BondBetween(mol, n, p);
                    if (mol.GetBond(b)->GetCode() != vrBondCodes::Double || (attempt == 0 && arom.IsMem(b)))
                        continue;
                    if (CanChangeChargeOrSBO(mol, p, -1, -1, true))
                        partners.SetMem(p);
                }
            if (partners.IsEmpty())
                continue;
            // Partners are ranked: chalcogens before nitrogen, nitrogen before the rest.
            vrSet preferred(na);
            for (int p = partners.NextMem(-1); p >= 0; p = partners.NextMem(p))
                if (vrNorm::IsChalcogen(vrNorm::Z(mol, p)))
                    preferred.SetMem(p);
            if (preferred.IsEmpty())
                for (int p = partners.NextMem(-1); p >= 0; p = partners.NextMem(p))
                    if (vrNorm::Z(mol, p) == 7)
                        preferred.SetMem(p);
            if (!preferred.IsEmpty())
                partners = preferred;
            // With ring atoms and others to choose from, the ring atoms drop out. If all partners
            // lie in rings they stay, so the set cannot become empty here.
            if (partners.Count() > 1 && !ringAtoms.Contains(partners))
                partners -= ringAtoms;
            // On a tie the lowest atom number wins, so in R-N(=O)=O the first oxygen gets the
            // charge and the result is R-N(+)(=O)-O(-).
            const int partner = MostElectronegativeFrom(partners);
            // A sum of 3 means that the real bonds are regular and two implicit hydrogens make up
            // the 5. That case needs no charges, just the removal of the fixed valence.
            if (val.SumOfBondOrders(n) != 3) {
                mol.GetAtom(n)->SetValenceOverride(0);
                AddCharge(mol, n, 1);
                AddCharge(mol, partner, -1);
                SetOrder(mol, vrNorm::BondBetween(mol, n, partner), vrBondCodes::Single);
                Log(28, vrMakeSet(n), vrSet::kNullSet,
                    new vrErr(".i.#Converted pentavalent nitrogen %d to trivalent zwitterion.", n));
                return true;
            }
            if (active(51)) {
                // Without the override the hydrogen count follows from the element again, and a
                // neutral nitrogen with three bond orders needs none.
                mol.GetAtom(n)->SetValenceOverride(0);
                Log(51, vrMakeSet(n), vrSet::kNullSet,
                    new vrErr(".i.#Removed two erroneous implicit hydrogens (from atom #%d): H2N(R)=O -> N(R)=O", n));
                return true;
            }
            break;
        }
    }

    // Step 12, rule 29: carbenes and nitrenes.
    if (active(29) && !mol.GetPD()->singletOrTripletAtoms.IsEmpty()) {
        const vrPercep& pd = *mol.GetPD();
        const vrSet centres = (pd.carbonAtoms + pd.nitrogenAtoms) & pd.neutralAtoms & pd.singletOrTripletAtoms;
        vrSet taken(na);
        vrSet found(na);
        // Pairs are collected first and edited afterwards, so the tests for later centres see the
        // molecule as drawn. The taken set keeps two carbenes from claiming the same partner.
        std::vector<std::pair<int, int>> pairs;
        for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
            int best = -1;
            for (int p : vrNorm::Neighbours(mol, c)) {
                const int zp = vrNorm::Z(mol, p);
                if (BondCode(mol, c, p) != vrBondCodes::Single || !(zp == 7 || vrNorm::IsChalcogen(zp)) ||
                    vrNorm::Charge(mol, p) != 0 || !m_asNonRadical.IsMem(p) || taken.IsMem(p))
                    continue;
                // The lowest atomic number wins, so nitrogen (7) is preferred to oxygen (8) and
                // oxygen to sulfur (16).
                if (best < 0 || zp < vrNorm::Z(mol, best))
                    best = p;
            }
            if (best < 0)
                continue;
            found.SetMem(c);
            taken.SetMem(best);
            pairs.emplace_back(c, best);
        }
        if (!pairs.empty()) {
            // The partner shares a lone pair: R2N-C with a carbene carbon becomes R2N(+)=C(-). The
            // radical mark is cleared because the negative charge now accounts for the two
            // electrons.
            for (auto [c, p] : pairs) {
                ShiftOrder(mol, vrNorm::BondBetween(mol, c, p), 1);
                AddCharge(mol, c, -1);
                AddCharge(mol, p, 1);
                mol.GetAtom(c)->SetRadical(vrRadical::NoRadical);
            }
            Log(29, found, vrSet::kNullSet,
                new vrErr(".i.#Converted carbene/nitrene atom%s %s to zwitterion.", vrNorm::Plural(found),
                          found.SetToText().c_str()));
            return true;
        }
    }
    return false;
}

// Covers steps 16 to 20 and relies on m_asNascentDelrepAtoms being filled beforehand. As in the
// steps before, the first change ends the call with true.
bool Normalizer::RepairGroupsLate()
{
    const vrNormalizationInfo& info = *m_pInfo;
    vrMolecule& mol = *m_pMolecule;
    auto active = [&](int r) { return info.IsRuleActive(static_cast<vrNormalizationRule>(r)); };
    const int na = mol.GetNA();

    // Step 16, rule 36: a negative charge moved onto doubly bonded terminal chalcogens.
    if (active(36)) {
        const vrPercep& pd = *mol.GetPD();
        vrSet atoms(na);
        vrSet bonds(mol.GetNB());
        for (int x = pd.anionAtoms.NextMem(-1); x >= 0; x = pd.anionAtoms.NextMem(x)) {
            vrSet chalcogens(na);
            for (int c : vrNorm::Neighbours(mol, x))
                if (vrNorm::IsChalcogen(vrNorm::Z(mol, c)) && vrNorm::Z(mol, c) != 84 && vrNorm::Degree(mol, c) <= 1 &&
                    BondCode(mol, x, c) == vrBondCodes::Double)
                    chalcogens.SetMem(c);
            // The charge is moved entirely or not at all, so there must be at least as many
            // chalcogens as negative units.
            const int negative = -vrNorm::RealCharge(vrNorm::Charge(mol, x));
            if (negative <= 0 || chalcogens.Count() < negative)
                continue;
            const int k = std::min(chalcogens.Count(), negative);
            if (!CanChangeChargeOrSBO(mol, x, k, -k, false))
                continue;
            // The most electronegative chalcogen comes first and takes one unit, its double bond
            // becoming single; one that cannot take it is passed over. For X(-)(=O)=O one oxygen
            // ends at -1, X at 0, and the second double bond is kept.
            while (!chalcogens.IsEmpty() && vrNorm::RealCharge(vrNorm::Charge(mol, x)) < 0) {
                const int c = MostElectronegativeFrom(chalcogens);
                chalcogens.SetMem(c, false);
                if (!CanChangeChargeOrSBO(mol, c, -1, -1, false))
                    continue;
                const int b = vrNorm::BondBetween(mol, x, c);
                AddCharge(mol, c, -1);
                AddCharge(mol, x, 1);
                SetOrder(mol, b, vrBondCodes::Single);
                atoms.SetMem(c);
                atoms.SetMem(x);
                bonds.SetMem(b);
            }
        }
        if (!atoms.IsEmpty()) {
            Log(36, atoms, bonds,
                new vrErr(".w.#Migrated negative charge to doubly-bonded chalcogen%s %s", vrNorm::Plural(atoms),
                          atoms.SetToText().c_str()));
            return true;
        }
    }

    // Step 17, rule 39: explicit hydrogens that say nothing.
    if (active(39) && !mol.GetFlags().IsSet(vrMolFlags::HasOpenValences) && !m_bInUseAsQuery &&
        !mol.GetPD()->hydrogenAtoms.IsEmpty()) {
        // One atom off the plane z = 0 is enough to keep the hydrogens, since their positions in a
        // 3D structure carry information.
        bool flat = true;
        for (int a = 0; a < na && flat; ++a)
            if (const vrAtom* atom = mol.GetAtom(a))
                flat = atom->GetPos().z == 0.0;
        if (flat) {
            // When the caller has chosen particular atoms, that choice is handed to the search; an
            // empty set is passed as null.
            vrSet hydrogens = vrFindFeaturelessHydrogens(mol, kFeaturelessHydrogenOptions,
                                                         info.m_asAtoms.IsEmpty() ? nullptr : &info.m_asAtoms);
            // With rule 31 off, the atoms of a possible metal-bonded system were left as drawn, so
            // the hydrogens on them stay as well.
            if (!active(31))
                hydrogens -= mol.Alpha_AA(m_asNascentDelrepAtoms);
            if (!hydrogens.IsEmpty()) {
                // Removing atoms renumbers the others, which is recorded in both maps; the log
                // entry keeps the numbers from before.
                vrRemoveFeaturelessHydrogens(mol, hydrogens, &m_pInfo->m_atomMap, &m_pInfo->m_bondMap);
                Log(39, hydrogens, vrSet::kNullSet,
                    new vrErr(".i.#Deleting unnecessary hydrogen atom%s %s", vrNorm::Plural(hydrogens),
                              hydrogens.SetToText().c_str()));
                return true;
            }
        }
    }

    // Step 18, rule 41: dative bonds that are double bonds.
    if (active(41) && !mol.GetPD()->dativeBonds.IsEmpty()) {
        const vrPercep& pd = *mol.GetPD();
        const vrVal& val = *mol.GetValenceInfo();
        vrSet bonds(mol.GetNB());
        vrSet atoms(na);
        for (int b = pd.dativeBonds.NextMem(-1); b >= 0 && b < mol.GetNB(); b = pd.dativeBonds.NextMem(b)) {
            const vrBond* bond = mol.GetBond(b);
            const int donor = bond->GetAtom1();
            const int acceptor = bond->GetAtom2();
            const int zd = vrNorm::Z(mol, donor);
            // Both ends must be neutral and the acceptor must not be a metal, as dative bonds to
            // metals are a matter for step 6.
            if (vrNorm::Charge(mol, donor) != 0 || vrNorm::Charge(mol, acceptor) != 0 || pd.metalAtoms.IsMem(acceptor))
                continue;
            // Oxygen is excluded as a donor, while the heavier chalcogens and group 15 qualify.
            // R3P->O becomes R3P=O with no charge changed.
            if (!(vrNorm::IsGroup15(zd) || (vrNorm::IsChalcogen(zd) && zd != 8)))
                continue;
            if (!(CanChangeChargeOrSBO(mol, donor, -1, 1, false) || (zd == 7 && ValencePlusH(val, donor) == 4)) ||
                !CanChangeChargeOrSBO(mol, acceptor, 1, 1, false))
                continue;
            bonds.SetMem(b);
            atoms.SetMem(donor);
            atoms.SetMem(acceptor);
        }
        if (!bonds.IsEmpty()) {
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                SetOrder(mol, b, vrBondCodes::Double);
            Log(41, atoms, bonds,
                new vrErr(".i.#Converted dative bond%s %s to double", vrNorm::Plural(bonds),
                          bonds.SetToText().c_str()));
            return true;
        }
    }

    // Step 19, rule 43: M-C=O drawn for M-C#O.
    if (active(43)) {
        const vrPercep& pd = *mol.GetPD();
        const vrVal& val = *mol.GetValenceInfo();
        vrSet toTriple(mol.GetNB());
        vrSet toSingle(mol.GetNB());
        // The outer atom of the carbonyl: a neutral chalcogen that is no radical and has one
        // neighbour and no implicit hydrogen.
        auto plainTerminal = [&](int y) {
            return vrNorm::IsChalcogen(vrNorm::Z(mol, y)) && vrNorm::Charge(mol, y) == 0 && m_asNonRadical.IsMem(y) &&
                vrNorm::Degree(mol, y) == 1 && val.NumImplicitHydrogens(y) == 0;
        };
        for (int m = pd.metalAtoms.NextMem(-1); m >= 0; m = pd.metalAtoms.NextMem(m))
            for (int c : vrNorm::Neighbours(mol, m)) {
                if (vrNorm::Z(mol, c) != 6 || vrNorm::Charge(mol, c) != 0 || !m_asNonRadical.IsMem(c) ||
                    vrNorm::Degree(mol, c) != 2 || val.NumImplicitHydrogens(c) != 0)
                    continue;
                const std::vector<int> nb = vrNorm::Neighbours(mol, c);
                const int y = nb[0] == m ? nb[1] : nb[0];
                if (!plainTerminal(y))
                    continue;
                const int mc = vrNorm::BondBetween(mol, m, c);
                const int order = vrNorm::BondOrder(mol.GetBond(mc)->GetCode());
                // A multiple metal-carbon bond must come down to single to make room: M=C=O
                // becomes M-C#O, and the carbon goes from 2 + 2 to 1 + 3. The metal is asked about
                // a change of 1 - 2 = -1.
                if (mol.GetBond(mc)->GetCode() != vrBondCodes::Single) {
                    if (!CanChangeChargeOrSBO(mol, m, 0, 1 - order, true))
                        continue;
                    toSingle.SetMem(mc);
                }
                const int cy = vrNorm::BondBetween(mol, c, y);
                if (mol.GetBond(cy)->GetCode() != vrBondCodes::Triple)
                    toTriple.SetMem(cy);
            }
        const vrSet& nonStandard = val.AtomsWithNonStandardValence();
        // Second source: a carbon monoxide that is not bound to a metal. C=O becomes C(-)#O(+),
        // which gives both atoms three bond orders and a charge to match.
        for (int c = nonStandard.NextMem(-1); c >= 0; c = nonStandard.NextMem(c)) {
            if (vrNorm::Z(mol, c) != 6 || vrNorm::Charge(mol, c) != 0 || !m_asNonRadical.IsMem(c) ||
                vrNorm::Degree(mol, c) != 1 || val.NumImplicitHydrogens(c) != 0)
                continue;
            const int y = vrNorm::Neighbours(mol, c).front();
            const int cy = vrNorm::BondBetween(mol, c, y);
            if (!plainTerminal(y) || mol.GetBond(cy)->GetCode() == vrBondCodes::Triple)
                continue;
            toTriple.SetMem(cy);
            AddCharge(mol, c, -1);
            AddCharge(mol, y, 1);
            mol.GetAtom(c)->SetValenceOverride(0);
        }
        if (!toTriple.IsEmpty() || !toSingle.IsEmpty()) {
            for (int b = toTriple.NextMem(-1); b >= 0; b = toTriple.NextMem(b)) {
                SetOrder(mol, b, vrBondCodes::Triple);
                const vrBond* bond = mol.GetBond(b);
                auto heavy = [&](int a) {
                    const int z = vrNorm::Z(mol, a);
                    return z == 16 || z == 34 || z == 52 || z == 84;
                };
                // Sulfur and its heavier relatives get their valence fixed at 3 to go with the
                // triple bond; oxygen is left without an override.
                if (heavy(bond->GetAtom1()))
                    FixValence(mol, bond->GetAtom1(), 3);
                else if (heavy(bond->GetAtom2()))
                    FixValence(mol, bond->GetAtom2(), 3);
            }
            for (int b = toSingle.NextMem(-1); b >= 0; b = toSingle.NextMem(b))
                SetOrder(mol, b, vrBondCodes::Single);
            const vrSet all = toTriple + toSingle;
            Log(43, vrSet::kNullSet, all,
                new vrErr(".i.#Converted M--C==O bond%s %s to M--C##O.", vrNorm::Plural(all), all.SetToText().c_str()));
            return true;
        }
    }

    // Step 20, rule 44: R2C(+)-NR2 to R2C=N(+)R2, one pair per pass.
    if (active(44)) {
        const vrPercep& pd = *mol.GetPD();
        const vrVal& val = *mol.GetValenceInfo();
        vrSet carbons = pd.cationAtoms & pd.carbonAtoms;
        // A carbon whose valence is already irregular is left out, since its positive charge is no
        // sound sign of a missing bond.
        carbons -= val.AtomsWithNonStandardValence();
        const vrSet& shouldBeDative = val.BondsThatShouldBeDative();
        for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c)) {
            if (vrNorm::Charge(mol, c) != 1)
                continue;
            for (int n : vrNorm::Neighbours(mol, c)) {
                const int b = vrNorm::BondBetween(mol, c, n);
                // The nitrogen needs a valence of exactly 3 to have a lone pair to share, and the
                // bond must have room for one more order. Bonds marked as dative candidates are
                // not raised.
                if (vrNorm::Z(mol, n) != 7 || vrNorm::Charge(mol, n) != 0 || ValencePlusH(val, n) != 3 ||
                    vrNorm::BondOrder(mol.GetBond(b)->GetCode()) > 2 || shouldBeDative.IsMem(b))
                    continue;
                // Carbon goes from +1 with three bond orders to neutral with four, and nitrogen
                // from neutral with three to +1 with four. A bond that was double turns triple in
                // the same way.
                mol.GetAtom(n)->SetCharge(1);
                mol.GetAtom(c)->SetCharge(0);
                vrShiftStereoMarkAwayFromBond(mol, b, false);
                ShiftOrder(mol, b, 1);
                Log(44, vrMakeSet(c, n), vrSet::kNullSet,
                    new vrErr(".i.#Converted R2C(+)-NR2 to R2C=N(+)R2 (%d-%d)", c, n));
                return true;
            }
        }
    }
    return false;
}
