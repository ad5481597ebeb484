// The early repair pass (rule 50) and the salt pass (rules 45-47): ionic bonds drawn as covalent
// ones are cleaved into ions, hydrides and acidic protons released, terminal carbonyls cut off
// metals.
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrVal.h"

#include "qkPeriodicTable.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Gives a neutral nitrogen and its terminal chalcogen opposite charges, and breaks bonds to metals
// or odd-valence atoms into ions. The cleaving step asks one function whether a metal may lose
// bonds and another whether a given partner may leave. Meanwhile it edits charges and adds
// hydrogen atoms but merely marks bonds, which are deleted in one call at the end, so marked bond
// numbers stay usable until then. Log entries are written before that deletion and carry the
// earlier numbers.
constexpr int kCleave = 0;
constexpr int kKeep = 1;

bool IsSpecialCharge(int charge) { return charge > 4093; }

int HydrogenCount(const vrVal& val, int atom)
{
    return val.NumImplicitHydrogens(atom) + val.NumHydrogenNeighbours(atom);
}

// An override of 0 counts as none and is left alone. Others drop by the bond order lost, with a
// floor of 0: 4 lowered by 1 gives 3, and 1 lowered by 2 gives 0.
void LowerSaltOverride(vrAtom* atom, int by)
{
    if (atom->GetValenceOverride() != 0)
        atom->SetValenceOverride(std::max(0, atom->GetValenceOverride() - by));
}

}  // namespace

int NumBondedHalogens(int atom, const vrMolecule& mol, const vrAdj&)
{
    int n = 0;
    for (int x : vrNorm::Neighbours(mol, atom))
        n += vrNorm::IsHalogen(vrNorm::Z(mol, x)) ? 1 : 0;
    return n;
}

// Returns 1 if the metal may be cleaved and 0 if not, the reverse sense of kCleave and kKeep. The
// cleaving step passes strict, the merge step does not. With strict, an alkali metal may have one
// neighbour and an alkaline-earth metal two; otherwise the limits are 0 and 1.
int Normalize_CleaveIntoSalts_MetalShouldBeCleaved(const vrMolecule& mol, int metal, bool strict)
{
    const int z = vrNorm::Z(mol, metal);
    const int degree = vrNorm::Degree(mol, metal);
    if (vrNorm::IsAlkali(z))
        return degree <= (strict ? 1 : 0) ? 1 : 0;
    if (vrNorm::IsAlkalineEarth(z))
        return degree <= (strict ? 2 : 1) ? 1 : 0;
    if (!strict)
        return 1;
    int j = 0;
    int k = 0;
    for (int x : vrNorm::Neighbours(mol, metal)) {
        if (!vrNorm::IsChalcogen(vrNorm::Z(mol, x)))
            continue;
        const vrBondCode code = mol.GetBond(vrNorm::BondBetween(mol, metal, x))->GetCode();
        j += code == vrBondCodes::Double ? 1 : 0;
        k += code == vrBondCodes::Single ? 1 : 0;
    }
    const int charge = vrNorm::RealCharge(vrNorm::Charge(mol, metal));
    // With double- and single-bonded chalcogens together, the charge must be below -j to allow
    // cleaving. Three double bonds, one single bond and charge 0 give 0 >= -3, so the metal stays
    // whole.
    if (j > 0 && k > 0)
        return charge >= -j ? 0 : 1;
    // With double bonds alone, a charge from 1 - j to -1 keeps the metal whole. For j = 2 that is
    // just -1; for j = 1 the range is empty.
    if (j > 0)
        return (charge >= 1 - j && charge <= -1) ? 0 : 1;
    return 1;
}

// Decides whether the bond between metal m and neighbour x is ionic. The first test that applies
// gives the answer, so the order of the tests matters.
int Normalize_CleaveIntoSalts_PairShouldBeCleaved(const vrMolecule& mol, const vrNormalizationInfo*, int m, int x, bool)
{
    const vrVal& val = *mol.GetValenceInfo();
    const vrAtom* xa = mol.GetAtom(x);
    int zx = xa->GetElement();
    // A generic halogen, or a query list that holds a halogen, is judged as chlorine from here on.
    if (zx == vrGenericTypes::Halogen)
        zx = 17;
    else if (const auto* q = dynamic_cast<const vrQueryAtom*>(xa); q && zx == vrGenericTypes::List) {
        for (int h : {9, 17, 35, 53, 85})
            if (q->GetFlexType().IsMem(h))
                zx = 17;
    }
    const int zm = vrNorm::Z(mol, m);
    const int qx = xa->GetCharge();
    const int qm = vrNorm::RealCharge(vrNorm::Charge(mol, m));
    if (IsSpecialCharge(qx))
        return kKeep;
    // Bonds cut earlier in the sweep are still present, so a chloride already at -1 is seen here.
    // Cl-Mg-Cl therefore loses one chloride in this call and keeps the second. Chalcogen partners
    // skip this test.
    if (!vrNorm::IsChalcogen(zx)) {
        for (int n : vrNorm::Neighbours(mol, m))
            if (vrNorm::RealCharge(vrNorm::Charge(mol, n)) < 0)
                return kKeep;
    }
    const bool alkaliOrEarth = vrNorm::IsAlkali(zm) || vrNorm::IsAlkalineEarth(zm);
    if (alkaliOrEarth) {
        // An alkali metal must be neutral. An alkaline-earth metal may also be at +1, as magnesium
        // is once the first oxygen of HO-Mg-OH has been split off.
        if (vrNorm::IsAlkali(zm) ? qm != 0 : (qm != 0 && qm != 1))
            return kKeep;
        if (vrNorm::IsTransition(zx))
            return kCleave;
    }
    if (qx < 0 && val.ValenceInUse(x) == 0)
        return kKeep;
    const int sx = val.SumOfBondOrders(x) + val.NumImplicitHydrogens(x);
    if (val.AtomsWithNonStandardValence().IsMem(x) && vrNorm::HasElementEntry(zx)) {
        // t is the valence left to x without a single bond, checked against its valences at one
        // charge lower. If sx is 2 and the preferred valence is 3, t is 1 and v at least 3, so the
        // pair is kept.
        const int t = sx - 1;
        const auto& el = qk::qkPeriodicTable::m_pActiveTable->GetElements()[static_cast<size_t>(zx)];
        const qk::qkValenceList& list = el.GetValences(qx - 1);
        const int first = list.GetPreferred();
        const int v = std::max(first, list.FindSmallest(t));
        if (v != t)
            return kKeep;
        if (vrNorm::IsGroup13(zx) && mol.GetBond(vrNorm::BondBetween(mol, m, x))->GetCode() == vrBondCodes::Single)
            return kCleave;
    }
    if (!vrNorm::IsGroup14(zx) && !vrNorm::IsGroup15(zx) && !vrNorm::IsChalcogen(zx) && !vrNorm::IsHalogen(zx))
        return kKeep;
    if (qm >= 0) {
        if (alkaliOrEarth)
            return kCleave;
    } else {
        // A negative metal must end neutral: x has to be one of its neutral, single-bonded
        // chalcogens, and their number must match the charge. At -2 with two oxygens the sum is 0;
        // after the first cut it is -1 + 1, still 0.
        vrSet s(mol.GetNA());
        for (int n : vrNorm::Neighbours(mol, m)) {
            const int b = vrNorm::BondBetween(mol, m, n);
            if (vrNorm::IsChalcogen(vrNorm::Z(mol, n)) && vrNorm::RealCharge(vrNorm::Charge(mol, n)) == 0 &&
                mol.GetBond(b)->GetCode() == vrBondCodes::Single)
                s.SetMem(n);
        }
        if (!s.IsMem(x) || qm + s.Count() != 0)
            return kKeep;
        if (!CanChangeChargeOrSBO(mol, m, s.Count(), -s.Count(), false))
            return kKeep;
        if (alkaliOrEarth)
            return kCleave;
    }
    if (!mol.GetPD()->metalAtoms.IsMem(m) || zm == 32)
        return kKeep;
    if (zm == 22 && (val.CoordinationNumber(m) == 3 || val.CoordinationNumber(m) == 4))
        return kKeep;
    // The partner must be at its usual valence with this bond counted: 2 for the oxygen of M-OH
    // (one bond, one implicit hydrogen), 1 for a halogen, 3 for group 15.
    if (vrNorm::IsChalcogen(zx) && sx == 2)
        return kCleave;
    if (vrNorm::IsHalogen(zx) && sx == 1)
        return kCleave;
    if (vrNorm::IsGroup15(zx) && sx == 3)
        return (zm > zx || !vrNorm::IsGroup15(zm)) ? kCleave : kKeep;
    return kKeep;
}

// Turns the metal's hydrogens into separate ions. Implicit ones become new unbonded atoms; for
// drawn ones the charges are set here and the bond is marked in cleaved, which the caller has to
// delete.
void CleaveMetalHydrides(int metal, vrMolecule& mol, const vrAdj& adj, const vrVal& val, vrSet& changed, vrSet& cleaved)
{
    if (HydrogenCount(val, metal) == 0)
        return;
    vrAtom* m = mol.GetAtom(metal);
    m->SetValenceOverride(0);
    // s is the charge the metal gains per hydrogen: +1 with release of H-, or -1 with release of
    // H+ for a transition metal with two or more halogens. A neutral magnesium with two implicit
    // hydrogens ends at +2 beside two hydrides.
    const int s = (vrNorm::IsTransition(m->GetElement()) && NumBondedHalogens(metal, mol, adj) >= 2) ? -1 : 1;
    const int n = val.NumImplicitHydrogens(metal);
    m->SetCharge(m->GetCharge() + s * n);
    for (int k = 0; k < n; ++k) {
        const vrPoint3D& p = mol.GetAtom(metal)->GetPos();
        vrAtom* h = vrMolecule::MakeAtom(1, p.x, p.y, p.z);
        h->SetCharge(-s);
        mol.AddAtom(h);
        changed.SetMem(metal);
    }
    const vrAdj::Atchs& list = adj.GetAtchs(metal);
    for (int k = 0; k < list.Count(); ++k) {
        const int d = list.Atom(k);
        // A hydrogen that is charged or bridges to a second atom stays bonded.
        if (vrNorm::Z(mol, d) != 1 || vrNorm::Charge(mol, d) != 0 || adj.GetAtchs(d).Count() != 1)
            continue;
        mol.GetAtom(metal)->SetCharge(mol.GetAtom(metal)->GetCharge() + s);
        mol.GetAtom(d)->SetCharge(-s);
        cleaved.SetMem(list.Bond(k));
        changed.SetMem(metal);
    }
}

// Gives a neutral nitrogen with bond orders summing to 4 a charge of +1 and its terminal chalcogen
// -1. C=N(C)-O has 2 + 1 + 1 = 4 at nitrogen and becomes C=N+(C)-O-, with the net charge
// unchanged.
bool Normalizer::Normalize_Repair_Early()
{
    if (!m_pInfo->IsAnyRuleActiveInCategory(kvrNormCat_Repair) || !m_pInfo->IsRuleActive(50))
        return false;
    vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    const vrVal& val = *mol.GetValenceInfo();
    const vrSet candidates = pd.nitrogenAtoms & pd.neutralAtoms & m_asNonRadical;
    bool any = false;
    for (int n = candidates.NextMem(-1); n >= 0; n = candidates.NextMem(n)) {
        const int sbo = val.SumOfBondOrders(n);
        if (sbo != 4 || sbo + val.NumImplicitHydrogens(n) == 5)
            continue;
        int x = -1;
        int count = 0;
        for (int c : vrNorm::Neighbours(mol, n)) {
            const vrBondCode code = mol.GetBond(vrNorm::BondBetween(mol, n, c))->GetCode();
            if (vrNorm::IsChalcogen(vrNorm::Z(mol, c)) && vrNorm::Z(mol, c) != 84 && vrNorm::Charge(mol, c) == 0 &&
                m_asNonRadical.IsMem(c) && (code == vrBondCodes::Single || code == vrBondCodes::Dative) &&
                vrNorm::Degree(mol, c) < 2) {
                x = c;
                ++count;
            }
        }
        // Two matching neighbours would leave the choice open, so nothing is changed then.
        if (count != 1)
            continue;
        mol.GetAtom(n)->SetCharge(1);
        mol.GetAtom(x)->SetCharge(-1);
        const int b = vrNorm::BondBetween(mol, n, x);
        if (mol.GetBond(b)->GetCode() == vrBondCodes::Dative)
            SetOrder(mol, b, vrBondCodes::Single);
        Log(50, vrMakeSet(n, x), vrSet::kNullSet,
            new vrErr(".i.#Converted N-O (atoms %d-%d) to trivalent zwitterion.", n, x));
        any = true;
    }
    return any;
}

bool Normalizer::Normalize_CleaveIntoSalts()
{
    if (!m_pInfo->IsAnyRuleActiveInCategory(kvrNormCat_Salts))
        return false;
    const vrMolecule& mol = *m_pMolecule;
    if (mol.GetPD()->metalAtoms.IsEmpty() && mol.GetValenceInfo()->AtomsWithNonStandardValence().IsEmpty())
        return false;
    // The first step that reports a change ends the call, so no more than one of the three alters
    // the molecule.
    return Normalize_CleaveIntoSalts_Merge() || Normalize_CleaveIntoSalts_Cleave() ||
        Normalize_CleaveMetalCarbonyls_Cleave();
}

bool Normalizer::Normalize_CleaveIntoSalts_Cleave()
{
    if (!m_pInfo->IsRuleActive(45))
        return false;
    vrMolecule& mol = *m_pMolecule;
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrVal& val = *mol.GetValenceInfo();
    const vrPercep& pd = *mol.GetPD();
    vrSet changed(mol.GetNA());
    vrSet cleaved(mol.GetNB());
    std::map<std::pair<int, int>, std::pair<vrSet, vrSet>> record;
    // Pairs are grouped by their two elements, so that they share one log message. A new entry
    // starts with sets of size 0, which get the molecule's size on first use.
    auto note = [&](int a, int b) {
        auto& entry = record[{vrNorm::Z(mol, a), vrNorm::Z(mol, b)}];
        if (entry.first.Size() == 0)
            entry = {vrSet(mol.GetNA()), vrSet(mol.GetNA())};
        entry.first.SetMem(a);
        entry.second.SetMem(b);
    };
    const vrSet& shouldBeDative = val.BondsThatShouldBeDative();

    // Hydrides.
    for (int m = pd.metalAtoms.NextMem(-1); m >= 0; m = pd.metalAtoms.NextMem(m))
        if (qk::qkPeriodicTable::IsAlkaliOrAlkalineEarthOrTransitionMetal(vrNorm::Z(mol, m)))
            CleaveMetalHydrides(m, mol, adj, val, changed, cleaved);

    // Atoms of non-standard valence.
    const vrSet nonStandard = val.AtomsWithNonStandardValence();
    for (int l = nonStandard.NextMem(-1); l >= 0; l = nonStandard.NextMem(l)) {
        vrAtom* la = mol.GetAtom(l);
        // Acidic protons of hypervalent atoms.
        if (HydrogenCount(val, l) > 0 && CanChangeChargeOrSBO(mol, l, -1, -1, false) &&
            vrNorm::RealCharge(la->GetCharge()) <= 0 && NumBondedHalogens(l, mol, adj) > 0) {
            // A drawn hydrogen on a plain single bond is preferred. Otherwise one implicit
            // hydrogen becomes an atom at l's position, and l's override drops by 1 to match.
            // Either way l loses one proton, not more.
            int h = -1;
            const vrAdj::Atchs& list = adj.GetAtchs(l);
            for (int k = 0; k < list.Count() && h < 0; ++k) {
                const vrBond* bond = mol.GetBond(list.Bond(k));
                if (adj.IsExplicitHydrogen(list.Atom(k)) && bond->GetCode() == vrBondCodes::Single &&
                    !bond->IsQuery()) {
                    h = list.Atom(k);
                    cleaved.SetMem(list.Bond(k));
                }
            }
            if (h < 0 && val.NumImplicitHydrogens(l) > 0) {
                const vrPoint3D p = la->GetPos();
                h = mol.AddAtom(vrMolecule::MakeAtom(1, p.x, p.y, p.z));
                la = mol.GetAtom(l);
                LowerSaltOverride(la, 1);
            }
            if (h >= 0) {
                la->SetCharge(la->GetCharge() - 1);
                mol.GetAtom(h)->SetCharge(1);
                changed.SetMem(l);
            }
        }
        // An ionic pair drawn bonded.
        if (!changed.IsMem(l) && vrNorm::RealCharge(la->GetCharge()) > 0 &&
            CanChangeChargeOrSBO(mol, l, 0, -1, false)) {
            // Both charges are already in place, so the bond is marked and no charge is moved.
            for (int n : vrNorm::Neighbours(mol, l))
                if (vrNorm::RealCharge(vrNorm::Charge(mol, n)) < 0 && CanChangeChargeOrSBO(mol, n, 0, -1, false)) {
                    changed.SetMem(l);
                    cleaved.SetMem(vrNorm::BondBetween(mol, l, n));
                    note(l, n);
                    break;
                }
        }
        // A covalent bond to a chalcogen or metal that should be ionic.
        if (CanChangeChargeOrSBO(mol, l, 1, -1, false) && la->GetCharge() == 0 && m_asNonRadical.IsMem(l)) {
            // A five-valent nitrogen with no metal attached is skipped if a double-bonded
            // neighbour can take a negative charge. A nitro group drawn C-N(=O)=O, with 1 + 2 + 2
            // = 5, is therefore not split here.
            if (vrNorm::Z(mol, l) == 7 && val.NumImplicitHydrogens(l) + val.SumOfBondOrders(l) == 5 &&
                vrNorm::Degree(mol, l) > 0) {
                bool metalNeighbour = false;
                bool doubleCanGive = false;
                for (int n : vrNorm::Neighbours(mol, l)) {
                    metalNeighbour |= pd.metalAtoms.IsMem(n);
                    if (mol.GetBond(vrNorm::BondBetween(mol, l, n))->GetCode() == vrBondCodes::Double &&
                        CanChangeChargeOrSBO(mol, n, -1, -1, true))
                        doubleCanGive = true;
                }
                if (!metalNeighbour && doubleCanGive)
                    continue;
            }
            // The first suitable partner ends the search, so l gains just +1. In H4N-OH the
            // nitrogen counts 4 + 1 = 5; it ends at +1 and the oxygen at -1.
            for (int p : vrNorm::Neighbours(mol, l)) {
                const int b = vrNorm::BondBetween(mol, l, p);
                if (nonStandard.IsMem(p) || !(vrNorm::IsChalcogen(vrNorm::Z(mol, p)) || pd.metalAtoms.IsMem(p)) ||
                    !CanChangeChargeOrSBO(mol, p, -1, -1, false) || mol.GetBond(b)->GetCode() != vrBondCodes::Single ||
                    shouldBeDative.IsMem(b))
                    continue;
                LowerSaltOverride(la, 1);
                la->SetCharge(la->GetCharge() + 1);
                mol.GetAtom(p)->SetCharge(mol.GetAtom(p)->GetCharge() - 1);
                changed.SetMem(l);
                cleaved.SetMem(b);
                note(l, p);
                break;
            }
        }
    }

    // Metals: alkali and alkaline-earth first; every metal when nothing changed so far.
    for (int sweep = 1; sweep <= 2; ++sweep) {
        if (sweep == 2 && !changed.IsEmpty())
            break;
        const vrSet metals = mol.GetPD()->metalAtoms;
        for (int o = metals.NextMem(-1); o >= 0; o = metals.NextMem(o)) {
            const int zo = vrNorm::Z(mol, o);
            if (sweep == 1 && !vrNorm::IsAlkali(zo) && !vrNorm::IsAlkalineEarth(zo))
                continue;
            if (Normalize_CleaveIntoSalts_MetalShouldBeCleaved(mol, o, true) != 1)
                continue;
            std::vector<int> partners;
            for (int x : vrNorm::Neighbours(mol, o)) {
                const int zx = vrNorm::Z(mol, x);
                if (zx != 6 && zx != 1)
                    partners.push_back(x);
            }
            // Cutting one bond changes the charges by which later pairs are judged, so ascending
            // atom numbers keep the result independent of the neighbour list's order.
            std::sort(partners.begin(), partners.end());
            for (int x : partners) {
                const int b = vrNorm::BondBetween(mol, o, x);
                const vrBondCode code = mol.GetBond(b)->GetCode();
                if (cleaved.IsMem(b) || code < vrBondCodes::Single || code > vrBondCodes::Quadruple)
                    continue;
                if (Normalize_CleaveIntoSalts_PairShouldBeCleaved(mol, m_pInfo, o, x, false) != kCleave)
                    continue;
                if (!changed.IsMem(o))
                    CleaveMetalHydrides(o, mol, *mol.GetAdjInfo(), *mol.GetValenceInfo(), changed, cleaved);
                changed.SetMem(o);
                cleaved.SetMem(b);
                note(o, x);
                LowerSaltOverride(mol.GetAtom(o), code);
                LowerSaltOverride(mol.GetAtom(x), code);
                // A bond that should be dative is cut without moving charge. Otherwise the bond
                // order moves: Ca=O gives Ca2+ and O2-.
                if (!shouldBeDative.IsMem(b)) {
                    mol.GetAtom(o)->SetCharge(mol.GetAtom(o)->GetCharge() + code);
                    mol.GetAtom(x)->SetCharge(mol.GetAtom(x)->GetCharge() - code);
                }
            }
        }
    }
    if (changed.IsEmpty())
        return false;

    for (const auto& [elements, sets] : record) {
        const vrSet atoms = sets.first + sets.second;
        vrSet bonds(mol.GetNB());
        for (int b = cleaved.NextMem(-1); b >= 0; b = cleaved.NextMem(b))
            if (atoms.IsMem(mol.GetBond(b)->GetAtom1()) && atoms.IsMem(mol.GetBond(b)->GetAtom2()))
                bonds.SetMem(b);
        Log(45, atoms, bonds,
            new vrErr(".i.#Cleaved bond%s from (%s) atom%s %s to (%s) atom%s %s", vrNorm::Plural(bonds),
                      vrNorm::Symbol(elements.first).c_str(), vrNorm::Plural(sets.first),
                      sets.first.SetToText().c_str(), vrNorm::Symbol(elements.second).c_str(),
                      vrNorm::Plural(sets.second), sets.second.SetToText().c_str()));
    }
    // DeleteAB records the renumbering in the request's maps. If charges or hydrogens changed but
    // no bond was cut, Modified() is called instead.
    if (!cleaved.IsEmpty())
        mol.DeleteAB(vrSet::kNullSet, cleaved, 1, 1, &m_pInfo->m_atomMap, &m_pInfo->m_bondMap);
    else
        mol.Modified();
    return true;
}

// Cuts M-C#O when the carbon's two neighbours are the metal and a terminal chalcogen, and leaves
// C- and O+ joined by the triple bond. Those charges cancel, and the metal's own is not touched.
bool Normalizer::Normalize_CleaveMetalCarbonyls_Cleave()
{
    if (!m_pInfo->IsRuleActive(46))
        return false;
    vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    const vrVal& val = *mol.GetValenceInfo();
    vrSet bonds(mol.GetNB());
    vrSet carbons(mol.GetNA());
    vrSet chalcogens(mol.GetNA());
    auto plain = [&](int a) {
        return vrNorm::Charge(mol, a) == 0 && m_asNonRadical.IsMem(a) && val.NumImplicitHydrogens(a) == 0;
    };
    for (int m = pd.metalAtoms.NextMem(-1); m >= 0; m = pd.metalAtoms.NextMem(m)) {
        // These sets are per metal and join the shared ones if the metal can lose all its carbonyl
        // bonds together. Four are tested as a change of -4, and a refusal keeps all four.
        vrSet mb(mol.GetNB());
        vrSet mc(mol.GetNA());
        vrSet mo(mol.GetNA());
        for (int c : vrNorm::Neighbours(mol, m)) {
            const int b = vrNorm::BondBetween(mol, m, c);
            if (mol.GetBond(b)->GetCode() != vrBondCodes::Single || vrNorm::Z(mol, c) != 6 || !plain(c) ||
                vrNorm::Degree(mol, c) != 2)
                continue;
            for (int o : vrNorm::Neighbours(mol, c)) {
                if (o == m)
                    continue;
                if (mol.GetBond(vrNorm::BondBetween(mol, c, o))->GetCode() == vrBondCodes::Triple &&
                    vrNorm::IsChalcogen(vrNorm::Z(mol, o)) && plain(o) && vrNorm::Degree(mol, o) == 1) {
                    mb.SetMem(b);
                    mc.SetMem(c);
                    mo.SetMem(o);
                }
            }
        }
        if (mb.IsEmpty() || !CanChangeChargeOrSBO(mol, m, 0, -mb.Count(), true))
            continue;
        for (int c = mc.NextMem(-1); c >= 0; c = mc.NextMem(c))
            mol.GetAtom(c)->SetCharge(-1);
        for (int o = mo.NextMem(-1); o >= 0; o = mo.NextMem(o))
            mol.GetAtom(o)->SetCharge(1);
        bonds += mb;
        carbons += mc;
        chalcogens += mo;
    }
    if (bonds.IsEmpty())
        return false;
    Log(46, carbons, bonds,
        new vrErr(".i.#Cleaved bond%s %s from metals to carbonyl carbon%s %s", vrNorm::Plural(bonds),
                  bonds.SetToText().c_str(), vrNorm::Plural(carbons), carbons.SetToText().c_str()));
    mol.DeleteAB(vrSet::kNullSet, bonds, 1, 1, &m_pInfo->m_atomMap, &m_pInfo->m_bondMap);
    return true;
}

bool Normalizer::Normalize_CleaveIntoSalts_Merge()
{
    if (!m_pInfo->IsRuleActive(47))
        return false;
    vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    const vrSet cations = pd.metalAtoms & pd.cationAtoms;
    if (cations.IsEmpty())
        return false;
    vrSet anions = (pd.carbonAtoms + pd.nitrogenAtoms) & pd.anionAtoms;
    if (anions.IsEmpty())
        return false;
    const vrSet& arom = mol.GetAromaticOrGraphicallyDelocBonds();
    const vrSet carbons = anions & pd.carbonAtoms;
    // A carbanion next to a metal, or with an aromatic or delocalized bond, is dropped. Nitrogen
    // anions are not filtered.
    for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c))
        if (mol.Alpha_AA(c).Intersects(pd.metalAtoms) || mol.Alpha_AB(c).Intersects(arom))
            anions.SetMem(c, false);
    vrSet candidates(mol.GetNA());
    // The looser limits apply: an alkali cation must have no neighbour, an alkaline-earth one at
    // most one, and other metals pass.
    for (int m = cations.NextMem(-1); m >= 0; m = cations.NextMem(m))
        if (Normalize_CleaveIntoSalts_MetalShouldBeCleaved(mol, m, false) == 1)
            candidates.SetMem(m);
    if (candidates.IsEmpty() || anions.IsEmpty())
        return false;
    // A pair is joined only on the classification's answer "join", which no pair gets: metal
    // salts drawn as separate ions stay as drawn.
    return false;
}
