// The charge and group repairs that the functional-group pass and the late repair pass share,
// each logged under the rule of the pass that calls it.
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrKekule.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrVal.h"

#include <map>
#include <vector>

namespace {

// A charge of exactly one sign at a valid element, with exactly one neighbour.
std::map<int, vrSet> GroupByNeighbour(const vrMolecule& mol, const std::vector<int>& halides)
{
    std::map<int, vrSet> groups;
    for (int x : halides) {
        const int n = vrNorm::Neighbours(mol, x).front();
        // try_emplace leaves an existing set alone, so two halogens on one neighbour are judged
        // together. front() is valid because both callers keep just atoms of degree 1.
        auto it = groups.try_emplace(n, vrSet(mol.GetNA())).first;
        it->second.SetMem(x);
    }
    return groups;
}

// Moves the charge (sign -1 or +1) of each kept halogen onto its one neighbour, grouped by neighbour,
// leaving out the most electronegative ones while the neighbour cannot take them all; the atoms
// changed.
template <class ChooseMostElectronegative>
vrSet MoveHalogenCharges(vrMolecule& mol, const std::vector<int>& kept, int sign, ChooseMostElectronegative choose)
{
    vrSet changed(mol.GetNA());
    for (auto& [n, group] : GroupByNeighbour(mol, kept)) {
        // The group is tested at its full size. Three chlorides on an atom that can take no more
        // than -2 fail at -3; one is dropped, -2 passes and two move. A group that never passes
        // ends empty and changes nothing.
        while (!group.IsEmpty() && !CanChangeChargeOrSBO(mol, n, sign * group.Count(), 0, true))
            group.SetMem(choose(group), false);
        for (int x = group.NextMem(-1); x >= 0; x = group.NextMem(x)) {
            mol.GetAtom(n)->SetCharge(mol.GetAtom(n)->GetCharge() + sign);
            mol.GetAtom(x)->SetCharge(0);
            changed.SetMem(n);
            changed.SetMem(x);
        }
    }
    return changed;
}

}  // namespace

void Normalizer::Log(vrNormalizationRule rule, const vrSet& atoms, const vrSet& bonds, vrErr* message)
{
    LogChange(*m_pInfo, rule, atoms, bonds, message, true);
}

// Turns delocalized bonds into fixed ones and returns true if any was solved. The solver's failure
// flag goes to unsolved separately, so a caller has to look at both.
bool Normalizer::Dekek(bool strict, bool& unsolved)
{
    vrMolecule& mol = *m_pMolecule;
    const vrVal& val = *mol.GetValenceInfo();
    // Hydrogen counts of odd-valence atoms are noted before the bonds change, because they could
    // come out differently from the new bond orders. Overrides pin them back afterwards.
    std::vector<std::pair<int, int>> recorded;
    const vrSet& nonStandard = val.AtomsWithNonStandardValence();
    for (int a = nonStandard.NextMem(-1); a >= 0; a = nonStandard.NextMem(a))
        recorded.emplace_back(a, val.NumImplicitHydrogens(a));

    vrDekekInfo request(mol, strict ? 2060u : 12u, nullptr, true);
    // For a query, just the ring bonds are handed to the solver.
    if (m_bInUseAsQuery)
        request.m_bonds = mol.GetRingInfo(0)->RingBonds();
    vrDekekulize(request);
    unsolved = request.m_failed;
    if (!request.m_solvedAny)
        return false;
    if (!recorded.empty()) {
        mol.Modified();
        const vrVal& now = *mol.GetValenceInfo();
        for (auto [a, h] : recorded)
            now.SetValenceOverrideForImplicitHydrogenCount(&mol, a, h);
    }
    const vrSet& bonds = request.m_bondsSolved;
    Log(22, vrSet::kNullSet, bonds,
        new vrErr(".i.#Converted delocalized bond%s %s to fixed.", vrNorm::Plural(bonds), bonds.SetToText().c_str()));
    return true;
}

// Clears the mark from the given bonds that exist and have it, leaving other stereo values as they
// are. If none has it, nothing is logged.
bool Normalizer::Do_StripEither(const vrSet& bonds, vrNormalizationRule rule)
{
    vrSet stripped(bonds.Size());
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        vrBond* bond = m_pMolecule->GetBond(b);
        if (bond && bond->GetGStereo() == vrGStereo::Either) {
            bond->SetGStereo(vrGStereo::NoStereo);
            stripped.SetMem(b);
        }
    }
    if (stripped.IsEmpty())
        return false;
    Log(rule, vrSet::kNullSet, stripped,
        new vrErr(".i.#Removed inconsequential \"either\" bond marking from %s bond%s %s.",
                  rule == 11 ? "double" : "single", vrNorm::Plural(stripped), stripped.SetToText().c_str()));
    return true;
}

// Moves -1 from a terminal atom to its neighbour if one more than its atomic number is a noble
// gas, as with chlorine, 17 + 1 = 18. The late flag picks the rule and message, not the atoms.
bool Normalizer::DoXMinusToX(bool late)
{
    vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    std::vector<int> kept;
    for (int x = pd.anionAtoms.NextMem(-1); x >= 0; x = pd.anionAtoms.NextMem(x)) {
        const int zx = vrNorm::Z(mol, x);
        if (vrNorm::Degree(mol, x) != 1 || !vrNorm::HasElementEntry(zx) || vrNorm::Charge(mol, x) != -1 ||
            !vrNorm::IsNobleGasNumber(zx + 1))
            continue;
        const int n = vrNorm::Neighbours(mol, x).front();
        const int zn = vrNorm::Z(mol, n);
        if (!vrNorm::HasElementEntry(zn))
            continue;
        // e is the electron count of the neighbour after taking the charge. Neutral aluminium
        // gives 13 + 1 = 14 and is accepted. Neutral chlorine gives 18, a closed shell, and then x
        // must be the less electronegative: bromide passes, fluoride does not.
        const int e = zn - vrNorm::RealCharge(vrNorm::Charge(mol, n)) + 1;
        if (e % 2 == 0 && vrNorm::IsNobleGasNumber(e) && !(vrNorm::Pauling(zx) < vrNorm::Pauling(zn)))
            continue;
        kept.push_back(x);
    }
    const vrSet changed =
        MoveHalogenCharges(mol, kept, -1, [this](const vrSet& group) { return MostElectronegativeFrom(group); });
    if (changed.IsEmpty())
        return false;
    const std::string text = changed.SetToText();
    if (late)
        Log(55, changed, vrSet::kNullSet,
            new vrErr(".w.#Cleared negative charge from bonded halogen%s %s", vrNorm::Plural(changed), text.c_str()));
    else
        Log(36, changed, vrSet::kNullSet,
            new vrErr(".w.#Moved negative charge on halogen%s %s to adjacent metal", vrNorm::Plural(changed),
                      text.c_str()));
    return true;
}

bool Normalizer::DoXPlusToX(bool late)
{
    vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    std::vector<int> kept;
    for (int x = pd.cationAtoms.NextMem(-1); x >= 0; x = pd.cationAtoms.NextMem(x)) {
        const int zx = vrNorm::Z(mol, x);
        if (vrNorm::Degree(mol, x) != 1 || !vrNorm::HasElementEntry(zx))
            continue;
        const int c = vrNorm::RealCharge(vrNorm::Charge(mol, x));
        // d is the electron count of x. It must be a noble gas count at +1, as for sodium with 11
        // - 1 = 10, or not above zero, as for a proton with 1 - 1 = 0. Chlorine at +1 has 16 and
        // is skipped.
        const int d = zx - c;
        if (d > 0 && !(c == 1 && vrNorm::IsNobleGasNumber(d)))
            continue;
        const int n = vrNorm::Neighbours(mol, x).front();
        const int zn = vrNorm::Z(mol, n);
        if (!vrNorm::HasElementEntry(zn))
            continue;
        // The neighbour loses electrons here, so c is subtracted. Neutral oxygen gives 8 - 1 = 7
        // and passes. Neutral sodium beside K+ gives 10 and is refused, because sodium is the more
        // electronegative of the two.
        const int e = zn - vrNorm::RealCharge(vrNorm::Charge(mol, n)) - c;
        if (e % 2 == 0 && vrNorm::IsNobleGasNumber(e) && !(vrNorm::Pauling(zn) < vrNorm::Pauling(zx)))
            continue;
        kept.push_back(x);
    }
    const vrSet changed =
        MoveHalogenCharges(mol, kept, +1, [this](const vrSet& group) { return MostElectronegativeFrom(group); });
    if (changed.IsEmpty())
        return false;
    const std::string text = changed.SetToText();
    if (late)
        Log(56, changed, vrSet::kNullSet,
            new vrErr(".w.#Cleared positive charge from bonded halogen%s %s", vrNorm::Plural(changed), text.c_str()));
    else
        Log(37, changed, vrSet::kNullSet,
            new vrErr(".w.#Moved positive charge on halogen%s %s to adjacent metal", vrNorm::Plural(changed),
                      text.c_str()));
    return true;
}

// Finds C=N=N drawn without charges and makes it C=N+=N-. The inner nitrogen is known by its bond
// order sum of 4, the outer one by having a single neighbour.
bool Normalizer::DoNeutralDiazo(bool late)
{
    vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    vrSet s = pd.nitrogenAtoms & pd.neutralAtoms & m_asNonRadical & pd.atomsInDoubleBonds;
    s -= pd.atomsInSingleBonds;
    s -= pd.atomsInTripleBonds;
    if (s.IsEmpty())
        return false;
    vrSet t(mol.GetNA());
    for (int a = s.NextMem(-1); a >= 0; a = s.NextMem(a))
        if (mol.Alpha_AA(a).Intersects(s))
            t.SetMem(a);
    const vrVal& val = *mol.GetValenceInfo();
    bool any = false;
    for (int m = t.NextMem(-1); m >= 0; m = t.NextMem(m)) {
        if (val.SumOfBondOrders(m) != 4)
            continue;
        const vrSet k = mol.Alpha_AA(m) & t;
        // In N=N=N the middle atom has two possible partners, so neither is chosen and both leave
        // t.
        if (k.Count() != 1) {
            t -= k;
            continue;
        }
        const int e = k.NextMem(-1);
        if (vrNorm::Degree(mol, e) != 1 || val.NumHydrogenNeighbours(e) != 0)
            continue;
        // A terminal =N without implicit hydrogens gives 0 + 2 = 2, which the early pass insists
        // on. The late pass also takes one that is credited with hydrogens.
        if (!late && val.NumImplicitHydrogens(e) + val.SumOfBondOrders(e) != 2)
            continue;
        const vrSet pair = vrMakeSet(m, e);
        vrSet outside = mol.Alpha_AA(pair);
        outside -= pair;
        if (outside.Count() != 1)
            continue;
        mol.GetAtom(m)->SetCharge(1);
        mol.GetAtom(e)->SetCharge(-1);
        t -= pair;
        Log(late ? 52 : 25, pair, vrSet::kNullSet,
            new vrErr(".i.#Supplied charges to diazo with neutral atoms %d and %d.", m, e));
        any = true;
    }
    return any;
}

// Gives R-N#C the charges R-N+#C-, for request versions from 34 on. A nitrile is not caught: its
// nitrogen has no single bond and is missing from b.
bool Normalizer::DoIsonitrile(bool late)
{
    vrMolecule& mol = *m_pMolecule;
    const vrPercep& pd = *mol.GetPD();
    vrSet b = pd.nitrogenAtoms & pd.neutralAtoms & m_asNonRadical & pd.atomsInTripleBonds & pd.atomsInSingleBonds;
    b -= pd.atomsInDoubleBonds;
    if (m_pInfo->m_nVersion < 34 || b.IsEmpty())
        return false;
    vrSet c = mol.Alpha_AA(b) & pd.carbonAtoms & pd.neutralAtoms & pd.atomsInTripleBonds;
    const vrVal& val = *mol.GetValenceInfo();
    bool any = false;
    for (int d = c.NextMem(-1); d >= 0; d = c.NextMem(d)) {
        // With one neighbour, the carbon's triple bond can only lead to the nitrogen, so g below
        // is that nitrogen.
        if (vrNorm::Degree(mol, d) != 1 || val.NumHydrogenNeighbours(d) != 0)
            continue;
        if (!late && val.NumImplicitHydrogens(d) + val.SumOfBondOrders(d) != 3)
            continue;
        const int g = vrNorm::Neighbours(mol, d).front();
        mol.GetAtom(d)->SetCharge(-1);
        mol.GetAtom(g)->SetCharge(1);
        Log(late ? 53 : 26, vrMakeSet(g, d), vrSet::kNullSet,
            new vrErr(".i.#Supplied charges to isonitrile with neutral atoms %d (N) and %d (C)", g, d));
        any = true;
    }
    return any;
}
