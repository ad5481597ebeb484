// The phosphite tautomer (rule 59), neutralization with protons (rule 60) and the reduction of
// metal cations (rule 61).
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrVal.h"

#include <utility>
#include <vector>

// Shifts protons or charge in three passes: a phosphite with a hydrogen-bearing neighbour becomes
// its P=O form, protons are added or removed to cancel charges, and metal cations are set to zero.
// A pass leaves early if its category or rule is off, picks atoms from perception sets, edits the
// molecule and returns true when an atom changed. If atoms were compacted, the changed set is
// mapped to the new numbering before it is logged.
bool Normalizer::Normalize_Tautomerize()
{
    if (!m_pInfo->IsAnyRuleActiveInCategory(kvrNormCat_Tautomerize))
        return false;
    vrMolecule& mol = *m_pMolecule;
    const vrSet phosphorus = mol.GetAtomsOfType(15, false);
    if (!m_pInfo->IsRuleActive(59) || phosphorus.IsEmpty())
        return false;
    const vrPercep& pd = *mol.GetPD();
    // A phosphorus next to a neutral chalcogen that has a double bond is no candidate, which
    // leaves out atoms that already have their P=O.
    vrSet d = pd.chalcogenAtoms & pd.neutralAtoms & pd.atomsInDoubleBonds;
    vrSet e = pd.chalcogenAtoms & pd.atomsInSingleBonds;
    e -= pd.cationAtoms;
    std::vector<int> candidates;
    for (int p = phosphorus.NextMem(-1); p >= 0; p = phosphorus.NextMem(p)) {
        const vrSet around = mol.Alpha_AA(p);
        const int n = (around & e).Count();
        if (n >= 3 && n <= 100 && !around.Intersects(d))
            candidates.push_back(p);
    }
    vrSet changed(mol.GetNA());
    for (int p : candidates) {
        const vrVal& val = *mol.GetValenceInfo();
        // Dative bonds from phosphorus do not count: three single bonds give 3 - 0 = 3, and a sum
        // of 4 with one dative bond gives 4 - 1 = 3. Both pass.
        if (val.SumOfBondOrders(p) - val.NumActualDativeBondsFrom(p) != 3)
            continue;
        const vrSet r = mol.Alpha_AA(p) & e;
        int u = -1;
        for (int x = r.NextMem(-1); x >= 0 && u < 0; x = r.NextMem(x))
            if (val.NumImplicitHydrogens(x) > 0)
                u = x;
        // A drawn hydrogen is considered when no neighbour has an implicit one. This search starts
        // at the highest atom number, the one above at the lowest.
        if (u < 0)
            for (int x = r.LastMem(); x >= 0; x = r.PrevMem(x))
                if (val.NumHydrogenNeighbours(x) > 0) {
                    u = x;
                    break;
                }
        if (u < 0)
            continue;
        const int b = vrNorm::BondBetween(mol, p, u);
        const int hydrogensOnP = val.NumImplicitHydrogens(p);
        vrSet transfer(mol.GetNA());
        // True means the hydrogen has left u, and the phosphorus gets it as an implicit one. False
        // with a filled set names a drawn hydrogen, whose bond is moved from u to p. False with an
        // empty set leaves this phosphorus alone.
        if (ConsumeOrTransferHydrogenOnAtom(mol, 0, u, &transfer)) {
            mol.Modified();
            mol.GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(&mol, p, hydrogensOnP + 1);
        } else if (!transfer.IsEmpty()) {
            const int h = transfer.NextMem(-1);
            vrChangeBondedAtom(mol, vrNorm::BondBetween(mol, h, u), u, p, false);
        } else {
            continue;
        }
        // For P(OR)3 the orders become 2 + 1 + 1, and the hydrogen brings the phosphorus to 5.
        SetOrder(mol, b, vrBondCodes::Double);
        mol.Modified();
        changed.SetMem(p);
    }
    if (changed.IsEmpty())
        return false;
    // Deleted hydrogen atoms leave no empty slots.
    if (mol.Compress(&m_pInfo->m_atomMap, &m_pInfo->m_bondMap))
        changed = vrApplyMapToSet(changed, m_pInfo->m_atomMap, -1);
    Log(59, changed, vrSet::kNullSet,
        new vrErr(".i.#Changed P(OR)3 to RP(=O)(OR)2 on atom%s %s", vrNorm::Plural(changed),
                  changed.SetToText().c_str()));
    return true;
}

bool Normalizer::Normalize_Protonic()
{
    if (!m_pInfo->IsAnyRuleActiveInCategory(kvrNormCat_Protonic) || !m_pInfo->IsRuleActive(60))
        return false;
    vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    vrSet negative = pd.GetLonePairAtoms() & pd.anionAtoms;
    negative -= pd.carbonAtoms;
    const vrSet positive = pd.cationAtoms;
    vrSet changed(mol.GetNA());
    for (int a = negative.NextMem(-1); a >= 0; a = negative.NextMem(a)) {
        vrAtom* atom = mol.GetAtom(a);
        // Atoms at -1 go to 0, while one at -2 is skipped. Values above 4093 are kept out of the
        // arithmetic.
        if (atom->GetCharge() > 4093 || atom->GetCharge() < -1)
            continue;
        atom->SetCharge(atom->GetCharge() + 1);
        changed.SetMem(a);
        // The counter is net: one proton added here and one removed below leave it unchanged.
        ++m_pInfo->m_nNetProtonsAdded;
    }
    bool deleted = false;
    for (int a = positive.NextMem(-1); a >= 0; a = positive.NextMem(a)) {
        const vrVal& val = *mol.GetValenceInfo();
        if (val.NumImplicitHydrogens(a) + val.NumHydrogenNeighbours(a) == 0 || vrNorm::Z(mol, a) == 6 ||
            mol.GetAtom(a)->GetCharge() > 4093)
            continue;
        // Must be read before the hydrogen is taken. With no implicit hydrogen, the one removed is
        // a drawn atom, and the molecule needs compacting afterwards.
        const bool explicitOnly = val.NumImplicitHydrogens(a) == 0;
        if (!ConsumeOrTransferHydrogenOnAtom(mol, 0, a))
            continue;
        deleted |= explicitOnly;
        mol.GetAtom(a)->SetCharge(mol.GetAtom(a)->GetCharge() - 1);
        mol.Modified();
        changed.SetMem(a);
        --m_pInfo->m_nNetProtonsAdded;
    }
    if (changed.IsEmpty())
        return false;
    // Deleted hydrogen atoms leave empty slots; the request's maps record where atoms went.
    if (deleted && mol.Compress(&m_pInfo->m_atomMap, &m_pInfo->m_bondMap))
        changed = vrApplyMapToSet(changed, m_pInfo->m_atomMap, -1);
    Log(60, changed, vrSet::kNullSet,
        new vrErr(".i.#Added or removed proton%s to atom%s %s to neutralize charge", vrNorm::Plural(changed),
                  vrNorm::Plural(changed), changed.SetToText().c_str()));
    return true;
}

bool Normalizer::Normalize_ReduceMetals()
{
    if (!m_pInfo->IsAnyRuleActiveInCategory(kvrNormCat_ReduceMetals) || !m_pInfo->IsRuleActive(61))
        return false;
    vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    const vrSet metals = pd.metalAtoms & pd.cationAtoms;
    vrSet changed(mol.GetNA());
    std::vector<std::pair<int, int>> hydrogens;
    for (int m = metals.NextMem(-1); m >= 0; m = metals.NextMem(m)) {
        vrAtom* atom = mol.GetAtom(m);
        if (atom->GetCharge() > 4093)
            continue;
        // The count is noted while the metal still has its charge, since the neutral atom could be
        // given a different one. The removed charges add up: Ca2+ and Na+ make 3.
        hydrogens.emplace_back(m, mol.GetValenceInfo()->NumImplicitHydrogens(m));
        m_pInfo->m_nMetalChargeRemoved += atom->GetCharge();
        atom->SetCharge(0);
        changed.SetMem(m);
    }
    if (changed.IsEmpty())
        return false;
    // The neutral metal keeps the hydrogens it had: otherwise a bonded metal (CH3-Mg) would gain
    // a hydride that the salt pass releases and this pass reduces again, cycle after cycle.
    mol.Modified();
    for (auto [m, count] : hydrogens)
        if (mol.GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(&mol, m, count))
            mol.Modified();
    Log(61, changed, vrSet::kNullSet,
        new vrErr(".i.#Reduced metal atom%s %s to neutral charge", vrNorm::Plural(changed),
                  changed.SetToText().c_str()));
    return true;
}
