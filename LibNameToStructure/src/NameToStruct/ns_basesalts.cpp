// Salts of a base with an acid named by the acid's anion word after the base's own name.
#include "nomBaseSalts.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <algorithm>

namespace {

int Element(const nomToken& t, int atom) { return t.mol.GetAtom(atom)->GetElement(); }

bool IsChalcogen(int e) { return e == 8 || e == 16 || e == 34 || e == 52; }

// An atom doubly bonded to a chalcogen (an acyl carbon, a sulfonyl sulfur), and how many
// nitrogens it carries.
bool IsAcylCentre(const nomToken& t, int a, int& nitrogens)
{
    bool acyl = false;
    nitrogens = 0;
    for (int i = 0; i < t.Natch(a); ++i) {
        const int b = t.Aatch(a, i);
        if (IsChalcogen(Element(t, b)) && t.BondOrder(t.Batch(a, i)) == 2)
            acyl = true;
        if (Element(t, b) == 7)
            ++nitrogens;
    }
    return acyl;
}

// The anion's sites: its offered bonds, its marked acid oxygens, its negative terminal atoms.
bool SitesAreChalcogens(const LigandNode& n)
{
    int sites = 0;
    for (const auto& point : n.attachOut) {
        const int atom = point.first;
        if (atom < 0 || atom >= n.NumAtoms() || !IsChalcogen(Element(n, atom)))
            return false;
        ++sites;
    }
    for (const auto& point : n.attachIn) {
        const int atom = point.first;
        if (atom < 0 || atom >= n.NumAtoms() || !IsChalcogen(Element(n, atom)))
            return false;
        ++sites;
    }
    for (int a = 0; a < n.NumAtoms(); ++a)
        if (n.mol.GetAtom(a)->GetCharge() < 0) {
            if (!IsChalcogen(Element(n, a)) || n.Natch(a) != 1)
                return false;
            ++sites;
        }
    return sites > 0;
}

}  // namespace

bool nomIsAnionAfterWholeParent(const LigandNode* base, const LigandNode* anion)
{
    if (!base || !anion || anion->prev != base || (anion->delimBefore != ' ' && !anion->spacedAnion))
        return false;
    if (anion->multiplier != 1 || anion->explicitMultiplier || anion->subtype == kSubOxide ||
        anion->subtype == kSubHydrochloride)
        return false;
    // The anion's word must be finished ("octadec-9-enoate" still waits for its bond) and be
    // no salt or ester word's part.
    if (anion->next &&
        (anion->next->delimBefore != ' ' || anion->next->type == kTypeSalt || anion->next->type == kTypeEster))
        return false;
    if (!base->IsRootLike() || base->HasAttachOut() || base->IsMetal() || base->multiplier != 1 ||
        base->subtype == kSubHydrochloride || base->subtype == kSubNonmetal || base->NumAtoms() < 2)
        return false;
    if (base->TotalCharge() != 0 || base->ZwitterionCount() > 0)
        return false;
    // The base is a word of its own: a group or locant of its word still waiting before it
    // leaves it no whole compound.
    if (base->prev && base->delimBefore != ' ')
        return false;
    return SitesAreChalcogens(*anion);
}

bool nomIsAnionAtLocantOfWholeParent(const LigandNode* anion)
{
    if (!anion || anion->subtype == kSubOxide || !anion->prev || !anion->prev->IsUnknownOrOrdinal())
        return false;
    const LigandNode* o = anion->prev;
    while (o->prev && o->prev->IsUnknownOrOrdinal() && o->delimBefore != ' ')
        o = o->prev;
    const LigandNode* parent = o->prev;
    if (o->delimBefore != ' ' || !parent || !parent->IsRootLike() || parent->HasAttachOut() || parent->IsMetal() ||
        parent->TotalCharge() != 0 || parent->NumAtoms() < 2 || (parent->prev && parent->delimBefore != ' '))
        return false;
    return SitesAreChalcogens(*anion);
}

namespace {

// A hydroxy oxygen on a nitrogen by a single bond: the nitrogen is a hydroxylamine's, which
// takes a proton as an amine does ("hydroxylamine hydrogen sulfate").
bool IsHydroxyOnNitrogen(const nomToken& t, int n, int i)
{
    const int o = t.Aatch(n, i);
    if (t.BondOrder(t.Batch(n, i)) != 1 || t.mol.GetAtom(o)->GetCharge() != 0)
        return false;
    for (int j = 0; j < t.Natch(o); ++j)
        if (t.Aatch(o, j) != n && Element(t, t.Aatch(o, j)) != 1)
            return false;
    return true;
}

bool IsBaseNitrogen(const nomToken& t, int a)
{
    if (Element(t, a) != 7 || t.mol.GetAtom(a)->GetCharge() != 0)
        return false;
    // One hydroxy on a nitrogen of single bonds only: an oxime's nitrogen is no base.
    int hydroxy = -1;
    for (int i = 0; i < t.Natch(a); ++i) {
        if (t.BondOrder(t.Batch(a, i)) != 1)
            hydroxy = -2;
        else if (hydroxy == -1 && Element(t, t.Aatch(a, i)) == 8 && IsHydroxyOnNitrogen(t, a, i))
            hydroxy = t.Aatch(a, i);
    }
    for (int i = 0; i < t.Natch(a); ++i) {
        const int b = t.Aatch(a, i);
        if (b == hydroxy)
            continue;
        int nitrogens = 0;
        if (Element(t, b) == 8 || t.mol.GetAtom(b)->GetCharge() != 0 ||
            (IsAcylCentre(t, b, nitrogens) && !(Element(t, b) == 6 && nitrogens >= 2)))
            return false;
    }
    return true;
}

// The base's proton-taking groups: its base nitrogens, those on one carbon (an amidine, a
// guanidine, a urea) counted once.
int BaseGroups(const nomToken& t)
{
    int groups = 0;
    vrSet counted;
    for (int a = 0; a < t.NumAtoms(); ++a) {
        if (!IsBaseNitrogen(t, a) || counted.IsMem(a))
            continue;
        ++groups;
        counted.SetMem(a);
        for (int i = 0; i < t.Natch(a); ++i) {
            const int c = t.Aatch(a, i);
            if (Element(t, c) != 6 || t.IsInRing(c))
                continue;
            for (int j = 0; j < t.Natch(c); ++j)
                if (IsBaseNitrogen(t, t.Aatch(c, j)))
                    counted.SetMem(t.Aatch(c, j));
        }
    }
    return groups;
}

}  // namespace

bool nomHasBaseNitrogen(const nomToken& t)
{
    // The "oxime" word is its ketone's =NOH, not yet a compound: "acetone oxime acetate" is no
    // hydroxylamine's salt.
    if (t.subtype == kSubOxime)
        return false;
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (IsBaseNitrogen(t, a))
            return true;
    return false;
}

void nomTakeBaseForEachAcidHydrogen(LigandNode* base, const LigandNode* anion)
{
    const int sites =
        static_cast<int>(anion->attachOut.size() + anion->attachIn.size()) + std::max(0, -anion->TotalCharge());
    if (sites < 2 || BaseGroups(*base) != 1)
        return;
    // Only the mineral acids (sulfate, carbonate): an amine's maleate, fumarate or oxalate is as
    // often the hydrogen salt, so those stay one to one.
    for (int a = 0; a < anion->NumAtoms(); ++a)
        if (Element(*anion, a) == 6)
            for (int i = 0; i < anion->Natch(a); ++i)
                if (!IsChalcogen(Element(*anion, anion->Aatch(a, i))))
                    return;
    // One base for each proton the anion has given up ("pyridine phosphate" is 3:1).
    const nomToken copy(*base);
    for (int more = 1; more < sites; ++more) {
        nomToken again(copy);
        base->MergeIon(again);
    }
    base->mol.Modified();
}

bool nomIsSaltOfBase(const LigandNode* base, const LigandNode* anion)
{
    return nomIsAnionAfterWholeParent(base, anion) && nomHasBaseNitrogen(*base);
}

void nomMakeAcidOfBase(LigandNode* anion)
{
    anion->attachOut.clear();
    anion->attachIn.clear();
    // Only the anion's own charge: the charged pair of a nitrate's nitrogen stays.
    for (int a = 0; a < anion->NumAtoms() && anion->TotalCharge() < 0; ++a)
        if (anion->mol.GetAtom(a)->GetCharge() < 0 && anion->Natch(a) == 1 && IsChalcogen(Element(*anion, a)))
            anion->SetAtomCharge(a, 0, 1);
    anion->freedAcidAnion = false;
    anion->anionWithPrefixes = false;
    anion->type = kTypeRoot;
    anion->subtype = kSubHydrochloride;
    anion->mol.Modified();
}
