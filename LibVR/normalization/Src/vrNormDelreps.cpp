// Metal-bonded delocalized systems (rules 31-33): a metal drawn with sigma bonds to several atoms
// of a pi system, a radical system or a saturated ring gets one bond to a delocalized-system
// node standing for those atoms.
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrSetBondMarks.h"
#include "vrSmallestBoundingRect.h"
#include "vrVal.h"

#include "qkPeriodicTable.h"

#include <optional>

namespace {

// Finds groups of atoms around a metal that qualify for one shared bond, and rewrites one such
// group into a delocalized system. PerceiveNascentDelreps leaves the molecule alone and records
// candidates, each a metal, an atom set and a rule number, in m_nascentDelreps. The DoSigmaToMu
// methods read that list through SigmaToMu, so perception has to run before them. SigmaToMu hands
// matching candidates to CreateDelrep, which checks valences and then edits the molecule; the
// first success is logged and ends the call.
vrSet AllAtomsBut(int n, const vrSet& keep)
{
    vrSet s(n);
    if (n > 0)
        s.FillRange(0, n - 1);
    s -= keep;
    return s;
}

}  // namespace

// Rules 31 and 33 are searched metal by metal, so two metals on one ring give two candidates.
// Without metal atoms nothing is added.
void Normalizer::PerceiveNascentDelreps()
{
    const vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    if (pd.metalAtoms.IsEmpty())
        return;
    const vrAdj& adj = *mol.GetAdjInfo();
    const int na = mol.GetNA();
    vrSet u = pd.atomsInNonSingleBonds + mol.Alpha_BA(pd.delocalizedBonds);
    u.Resize(na);
    vrSet q = pd.cationAtoms + pd.anionAtoms + pd.doubletAtoms + pd.singletOrTripletAtoms;
    // Needs u while it still holds unsaturated atoms of other elements; the next line cuts it to
    // carbon, after which this difference would be empty.
    q += u - pd.carbonAtoms;
    u &= pd.carbonAtoms;
    q -= pd.metalAtoms;
    const vrSet charged = pd.cationAtoms + pd.anionAtoms;
    auto add = [&](int metal, const vrSet& atoms, int rule) { m_nascentDelreps.push_back({metal, atoms, rule}); };

    for (int f = pd.metalAtoms.NextMem(-1); f >= 0; f = pd.metalAtoms.NextMem(f)) {
        const vrSet g = mol.Alpha_AA(f);
        const vrSet ligands = g - pd.metalAtoms;
        vrSet l = g & (u + q);
        while (!l.IsEmpty()) {
            const int first = l.NextMem(-1);
            // Collects the ligands reachable from the first one without leaving the ligand set, so
            // two separate pi systems on one metal become two groups. Setting first explicitly
            // guarantees that l shrinks and the loop ends.
            vrSet t = adj.Path_AA(first, AllAtomsBut(na, ligands)) & ligands;
            t.SetMem(first);
            l -= t;
            // Two or more members that are neither unsaturated carbon nor charged reduce the group
            // to its unsaturated carbons; a single such member may stay.
            if ((t - u - charged).Count() >= 2)
                t &= u;
            vrSet w = mol.Alpha_AA(t) & ligands;
            w -= t;
            w -= pd.atomsInNonSingleBonds;
            // A saturated ligand beside the group joins it when it is the sole one; with two or
            // more there is no clear choice and none is added.
            if (w.Count() == 1)
                t += w;
            // A metal drawn to just two adjacent ring atoms can stand for the whole ring: with two
            // bonded atoms of a benzene ring, t grows from 2 atoms to 6. The ring must alternate
            // fully and must not contain the metal.
            if (t.Count() == 2) {
                const int a = t.NextMem(-1);
                const int b = t.NextMem(a);
                vrRingInfo* rings = mol.GetRingInfo(0);
                const int bond = adj.FindBond(a, b);
                if (bond >= 0 && rings->RingAtoms().IsMem(a) && rings->RingAtoms().IsMem(b)) {
                    const vrSet& alternating = mol.GetCyclicallyAlternatingBonds(true);
                    const vrSet bondRings = rings->GetBondsRings(bond, 0);
                    int only = -1;
                    int count = 0;
                    for (int r = bondRings.NextMem(-1); r >= 0; r = bondRings.NextMem(r)) {
                        const auto& ring = rings->GetRing(r);
                        if (!ring.atoms.IsMem(f) && alternating.Contains(ring.bonds)) {
                            only = r;
                            ++count;
                        }
                    }
                    // A bond shared by two qualifying rings, as at a naphthalene fusion, is
                    // ambiguous, so the pair stays as it is.
                    if (count == 1)
                        t = rings->GetRing(only).atoms;
                }
            }
            if (t.Count() < 2)
                continue;
            // A remaining pair needs a multiple bond between its atoms, or a charge on both of
            // them.
            if (t.Count() == 2) {
                const int a = t.NextMem(-1);
                const int b = t.NextMem(a);
                const int bond = adj.FindBond(a, b);
                const bool allSingle = bond < 0 || pd.singleBonds.IsMem(bond);
                if (allSingle && (t & charged).Count() < 2)
                    continue;
            }
            add(f, t, 31);
        }
        // Saturated rings of second-row atoms.
        vrSet r = g & mol.GetPD()->Row1Atoms();
        r -= pd.atomsInNonSingleBonds;
        while (!r.IsEmpty()) {
            const int b = r.NextMem(-1);
            vrSet c = adj.Path_AA(b, AllAtomsBut(na, r)) & r;
            c.SetMem(b);
            r -= c;
            // A connected group is one closed ring when it has at least three atoms and each has
            // exactly two neighbours inside it. The ends of an open chain have one, which rejects
            // the chain.
            bool cycle = c.Count() >= 3;
            for (int a = c.NextMem(-1); a >= 0 && cycle; a = c.NextMem(a))
                cycle = (mol.Alpha_AA(a) & c).Count() == 2;
            if (cycle)
                add(f, c, 33);
        }
    }

    // Radical systems: at most one, the one nearest to a candidate metal.
    vrSet rad = pd.doubletAtoms + pd.singletOrTripletAtoms;
    vrSet metals(na);
    for (int m = pd.metalAtoms.NextMem(-1); m >= 0; m = pd.metalAtoms.NextMem(m))
        if (qk::qkPeriodicTable::IsAlkaliOrAlkalineEarthOrTransitionMetal(vrNorm::Z(mol, m)))
            metals.SetMem(m);
    if (!rad.IsEmpty() && !metals.IsEmpty()) {
        const vrSet through = rad + (pd.carbonAtoms & pd.anionAtoms);
        std::optional<NascentDelrep> best;
        double bestDistance = 0.0;
        while (!rad.IsEmpty()) {
            const int c = rad.NextMem(-1);
            vrSet k = adj.Path_AA(c, AllAtomsBut(na, through)) & through;
            k.SetMem(c);
            rad -= k;
            // Radical systems of fewer than four atoms are passed over.
            if (k.Count() < 4)
                continue;
            for (int t = metals.NextMem(-1); t >= 0; t = metals.NextMem(t)) {
                k += mol.Alpha_AA(metals) & mol.Alpha_AA(k);
                k -= metals;
                vrPoint2D offset;
                const int a = vrClosestAtom(mol, t, &k, &offset);
                if (a < 0)
                    continue;
                // The squared distance is enough for comparing, and the strict test keeps the
                // earlier candidate on a tie.
                const double d = offset.x * offset.x + offset.y * offset.y;
                if (!best || d < bestDistance) {
                    best = NascentDelrep{t, k, 32};
                    bestDistance = d;
                }
            }
        }
        if (best)
            m_nascentDelreps.push_back(*best);
    }
    // The union outlives this step: RepairGroupsLate uses it to spare hydrogens on these atoms
    // when rule 31 is off.
    for (const NascentDelrep& r : m_nascentDelreps)
        m_asNascentDelrepAtoms += r.m_asAtoms;
}

// The checks all come before the first edit, so a false return leaves the molecule untouched and
// the caller can try another candidate. With skipChecks the loop only sums charges, and multiple
// stays empty.
bool Normalizer::CreateDelrep(int metal, const vrSet& atoms, bool skipChecks)
{
    vrMolecule& mol = *m_pMolecule;
    const vrVal& val = *mol.GetValenceInfo();
    int sum = 0;
    vrSet multiple(mol.GetNA());
    for (int b = atoms.NextMem(-1); b >= 0; b = atoms.NextMem(b)) {
        const int charge = vrNorm::Charge(mol, b);
        sum += vrNorm::RealCharge(charge);
        if (skipChecks)
            continue;
        const int sbo = val.SumOfBondOrders(b);
        const int d = vrNorm::Degree(mol, b);
        if (vrNorm::RealCharge(charge) != 0 && !CanChangeChargeOrSBO(mol, b, -charge, sbo == d ? 1 : 0, false))
            return false;
        if (sbo != d)
            multiple.SetMem(b);
        // One above the expected valence is the mark of the extra sigma bond to the metal: a ring
        // CH with bond orders 1, 2 and 1 and one implicit hydrogen gives 1 + 4 - 4 = 1.
        if (val.NumImplicitHydrogens(b) + sbo - val.ExpectedValence(b) == 1)
            continue;
        if (sbo != d || !(vrNorm::IsGroup14(vrNorm::Z(mol, b)) || vrNorm::IsGroup15(vrNorm::Z(mol, b))))
            return false;
    }
    // The group's net charge moves to the metal, since its atoms are set to 0 below. A ring at -1
    // on a metal at +2 leaves the metal at +1, and the total is unchanged.
    if (sum != 0) {
        if (!skipChecks && !CanChangeChargeOrSBO(mol, metal, sum, 0, false))
            return false;
        mol.GetAtom(metal)->SetCharge(mol.GetAtom(metal)->GetCharge() + sum);
    }
    const vrAdj& adj = *mol.GetAdjInfo();
    vrSet mb(mol.GetNB());
    for (int b = atoms.NextMem(-1); b >= 0; b = atoms.NextMem(b))
        if (const int bond = adj.FindBond(metal, b); bond >= 0)
            mb.SetMem(bond);
    const vrSet pb = adj.JoiningBonds(atoms);
    for (int b = atoms.NextMem(-1); b >= 0; b = atoms.NextMem(b)) {
        mol.GetAtom(b)->SetCharge(0);
        mol.GetAtom(b)->SetRadical(vrRadical::NoRadical);
    }
    // Stereo marks are moved away before the order changes. Bonds coded above Double keep their
    // code.
    for (int b = pb.NextMem(-1); b >= 0; b = pb.NextMem(b)) {
        vrShiftStereoMarkAwayFromBond(mol, b, false);
        if (mol.GetBond(b)->GetCode() <= vrBondCodes::Double)
            SetOrder(mol, b, vrBondCodes::Deloc);
    }
    mol.Modified();
    const int node = mol.AddDelocalizedSystem(pb, 0, kvrErrThrow);
    vrExtents3D box;
    vrSmallestBoundingRect(mol, box, &atoms);
    // The node sits at the centre of the box around the group's atoms.
    mol.GetAtom(node)->SetPos(
        vrPoint3D((box.left + box.right) / 2, (box.top + box.bottom) / 2, (box.zmin + box.zmax) / 2));
    mol.AddBond(vrMolecule::MakeBond(metal, node, vrBondCodes::Single));
    mol.Modified();
    if (!mb.IsEmpty()) {
        // Deletion comes last because it can renumber bonds, while pb and mb hold the old numbers.
        // No atom is deleted, so the atom numbers in multiple remain usable.
        mol.DeleteAB(vrSet::kNullSet, mb, 1, 1, &m_pInfo->m_atomMap, &m_pInfo->m_bondMap);
        std::vector<int>& bondMap = m_pInfo->m_bondMap;
        for (int b = mb.NextMem(-1); b >= 0; b = mb.NextMem(b))
            if (b < static_cast<int>(bondMap.size()))
                bondMap[static_cast<size_t>(b)] = -1;
    }
    // These atoms lost their sigma bond to the metal, so a fixed valence drops by one with it.
    for (int b = multiple.NextMem(-1); b >= 0; b = multiple.NextMem(b))
        if (vrAtom* a = mol.GetAtom(b); a && a->GetValenceOverride() > 0)
            a->SetValenceOverride(a->GetValenceOverride() - 1);
    return true;
}

namespace {

// Stops after one success, because the remaining candidates were perceived on the molecule as it
// was before the edit.
bool SigmaToMu(Normalizer& n, int rule, bool skipChecks)
{
    for (const Normalizer::NascentDelrep& r : n.m_nascentDelreps) {
        if (r.m_rule != rule || !n.CreateDelrep(r.m_nMetal, r.m_asAtoms, skipChecks))
            continue;
        vrSet atoms = r.m_asAtoms;
        atoms.SetMem(r.m_nMetal);
        const std::string text = r.m_asAtoms.SetToText();
        vrErr* message = nullptr;
        if (rule == 31)
            message = new vrErr(".i.#Created bonding from metal atom %d to PI bond system (atoms %s)", r.m_nMetal,
                                text.c_str());
        else if (rule == 32)
            message = new vrErr(".i.#Created bonding from metal atom %d to (radical) PI bond system (atoms %s)",
                                r.m_nMetal, text.c_str());
        else
            message =
                new vrErr(".i.#Created bonding from metal atom %d to ring system (atoms %s)", r.m_nMetal, text.c_str());
        n.Log(static_cast<vrNormalizationRule>(rule), atoms, vrSet::kNullSet, message);
        return true;
    }
    return false;
}

}  // namespace

bool Normalizer::DoSigmaToMuUnsaturated(bool skipChecks) { return SigmaToMu(*this, 31, skipChecks); }

bool Normalizer::DoSigmaToMuRadical(bool skipChecks) { return SigmaToMu(*this, 32, skipChecks); }

bool Normalizer::DoSigmaToMuSaturated(bool skipChecks) { return SigmaToMu(*this, 33, skipChecks); }
