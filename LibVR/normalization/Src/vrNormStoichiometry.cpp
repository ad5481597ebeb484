// Stoichiometry: identical fragments folded into one counted fragment (rule 63), or counted
// fragments written out as copies (rule 62).
#include "vrFragmentConsolidator.h"
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrConstraint.h"
#include "vrDelocAtom.h"
#include "vrFragInfo.h"
#include "vrGeom3d.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrSymmetry.h"
#include "vrVarAttachAtom.h"

#include <cmath>
#include <utility>

namespace {

constexpr unsigned kSymmetryOptions = 0x20000;

// Orders the group keys. Two fragments fall into one group exactly when their key sets compare as
// equal.
bool SetLess(const vrSet& a, const vrSet& b) { return vrSet::CompareLexicographically(a, b) < 0; }

void AddCount(vrMolecule& mol, const vrSet& atoms, const vrSet& bonds, double count)
{
    auto* p = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    p->SetAtoms(atoms);
    p->SetBonds(bonds);
    p->SetCount(count);
    mol.AddProperty(p);
}

}  // namespace

// Keeps plain pointers, so the molecule, the adjacency data and the protected set must outlive
// this object. Fragment numbers come from adj, so the molecule must not be renumbered between the
// steps. protectedAtoms may be null, which protects nothing.
vrFragmentConsolidator::vrFragmentConsolidator(vrMolecule& mol, const vrAdj& adj, const vrSet* protectedAtoms)
    : m_pMolecule(&mol)
    , m_pAdj(&adj)
    , m_otherPropertyAtoms(mol.GetNA())
    , m_pProtectedAtoms(protectedAtoms)
{
}

vrFragmentConsolidator::Groups vrFragmentConsolidator::MakeGroups() { return Groups(&SetLess); }

// Groups fragments in two stages, so that symmetry is fetched only when two fragments have the
// same number of counted atoms. For two ethanols and a water the counts are 3, 3 and 1: water gets
// no key, and the ethanols share a group if their atoms fall into the same orbits.
void vrFragmentConsolidator::IdentifyFragmentsWithIdenticalAtomOrbits(Groups& groups) const
{
    const vrMolecule& mol = *m_pMolecule;
    const int frags = m_pAdj->GetFragInfo()->GetNumFrags();
    std::map<int, std::vector<int>> byCount;
    for (int f = 0; f < frags; ++f) {
        const vrSet& atoms = m_pAdj->GetAtomsInFrag(f);
        int n = 0;
        // Explicit hydrogens are not counted, so drawing one does not move a fragment to another
        // size class.
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            n += m_pAdj->IsExplicitHydrogen(a) ? 0 : 1;
        byCount[n].push_back(f);
    }
    const vrSymmetry* symmetry = nullptr;
    for (const auto& [count, list] : byCount) {
        if (list.size() < 2)
            continue;
        if (!symmetry)
            symmetry = mol.GetSymmetry(kSymmetryOptions, 0);
        for (int f : list) {
            vrSet key(0);
            const vrSet& atoms = m_pAdj->GetAtomsInFrag(f);
            // The key is a set, so equivalent atoms add their orbit number once.
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                key.SetMem(symmetry->AtomsOrbitNumber(a));
            auto it = groups.try_emplace(key, vrSet(frags)).first;
            it->second.SetMem(f);
        }
    }
}

// Builds the sets on the first call and hands out the stored ones after that. It also fills
// m_otherPropertyAtoms as a side effect, so it has to run before that member is read;
// ExcludeFragmentsThatCannotBeMerged calls it first for this reason.
const std::vector<vrSet>& vrFragmentConsolidator::GetSetsReferencingFragAtoms() const
{
    if (m_referencingSets)
        return *m_referencingSets;
    m_referencingSets = std::make_unique<std::vector<vrSet>>();
    std::vector<vrSet>& sets = *m_referencingSets;
    const vrMolecule& mol = *m_pMolecule;
    const vrSet& pseudo = m_pAdj->GetPseudoAtoms();
    for (int a = pseudo.NextMem(-1); a >= 0; a = pseudo.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (!atom)
            continue;
        vrSet s(mol.GetNA());
        if (const auto* g = dynamic_cast<const vrGeom3d*>(atom))
            s = g->FindAtomsReferenced();
        else if (const auto* v = dynamic_cast<const vrVarAttachAtom*>(atom))
            s = v->GetAtoms();
        else if (const auto* d = dynamic_cast<const vrDelocAtom*>(atom))
            s = m_pAdj->JoiningAtoms(d->GetBonds());
        else
            continue;
        // The pseudo atom joins the atoms it refers to, so a fragment holding just one side of the
        // link is seen as tied to another fragment.
        s.SetMem(a);
        sets.push_back(std::move(s));
    }
    for (const vrConstraint& c : mol.GetConstraints())
        sets.push_back(c.FindAtomsReferenced());
    // Properties depth first, the most recently met nested list first.
    std::vector<const vrMoleculePropertyList*> lists{&mol.GetProperties()};
    while (!lists.empty()) {
        const vrMoleculePropertyList* list = lists.back();
        lists.pop_back();
        for (const auto& p : *list) {
            sets.push_back(p->GetAtoms());
            // Stoichiometry does not bar a merge, because Consolidate clears these properties and
            // writes new counts.
            if (!p->IsStoichiometry())
                m_otherPropertyAtoms += p->GetAtoms();
        }
        for (const auto& p : *list)
            if (!p->GetNested().empty())
                lists.push_back(&p->GetNested());
    }
    return sets;
}

// Takes out fragments that something else depends on. A set that crosses the fragment's border
// bars it: a constraint on atoms 2 and 9 touches fragment {1, 2, 3} without lying inside it. Query
// atoms, query bonds and properties other than stoichiometry bar it as well.
void vrFragmentConsolidator::ExcludeFragmentsThatCannotBeMerged(Groups& groups) const
{
    const vrMolecule& mol = *m_pMolecule;
    const std::vector<vrSet>& referencing = GetSetsReferencingFragAtoms();
    for (auto& [key, frags] : groups) {
        if (frags.Count() < 2)
            continue;
        for (int f = frags.NextMem(-1); f >= 0; f = frags.NextMem(f)) {
            const vrSet& atoms = m_pAdj->GetAtomsInFrag(f);
            const vrSet& bonds = m_pAdj->GetBondsInFrag(f);
            bool leave = false;
            for (const vrSet& r : referencing)
                if (r.Intersects(atoms) && !atoms.Contains(r))
                    leave = true;
            leave |= m_otherPropertyAtoms.Intersects(atoms);
            for (int a = atoms.NextMem(-1); a >= 0 && !leave; a = atoms.NextMem(a))
                leave = mol.GetAtom(a)->IsQuery();
            // A protected atom ends the whole group, whereas the other reasons take out one
            // fragment and let the rest still merge.
            if (!leave && m_pProtectedAtoms && m_pProtectedAtoms->Intersects(atoms)) {
                frags.clear();
                break;
            }
            for (int b = bonds.NextMem(-1); b >= 0 && !leave; b = bonds.NextMem(b))
                leave = mol.GetBond(b)->IsQuery();
            if (leave)
                frags.SetMem(f, false);
        }
    }
    // A group that has shrunk to one fragment has no partner left to merge with.
    std::erase_if(groups, [](const auto& entry) { return entry.second.Count() <= 1; });
}

// Folds each group into its lowest-numbered fragment and adds up the counts: members counted 1, 2
// and 1 leave one fragment counted 4. The atoms of the others are only collected in remove;
// deleting them is up to the caller, which keeps the fragment numbers valid throughout.
bool vrFragmentConsolidator::Consolidate(vrSet& remove)
{
    Groups groups = MakeGroups();
    IdentifyFragmentsWithIdenticalAtomOrbits(groups);
    ExcludeFragmentsThatCannotBeMerged(groups);
    if (groups.empty())
        return false;
    const int frags = m_pAdj->GetFragInfo()->GetNumFrags();
    std::vector<double> counts(static_cast<size_t>(frags));
    for (int f = 0; f < frags; ++f)
        counts[static_cast<size_t>(f)] = m_pAdj->GetStoichiometryOfFrag(f);
    for (const auto& [key, members] : groups) {
        const int keep = members.NextMem(-1);
        for (int f = members.NextMem(keep); f >= 0; f = members.NextMem(f)) {
            remove += m_pAdj->GetAtomsInFrag(f);
            counts[static_cast<size_t>(keep)] += counts[static_cast<size_t>(f)];
        }
    }
    // The fragments' atom and bond sets are read before the properties change.
    std::vector<std::pair<vrSet, vrSet>> fragSets;
    for (int f = 0; f < frags; ++f)
        fragSets.emplace_back(m_pAdj->GetAtomsInFrag(f), m_pAdj->GetBondsInFrag(f));
    m_pMolecule->ClearStoichiometry();
    // A count of 1 is what a fragment has without a property, so none is written for it.
    for (int f = 0; f < frags; ++f)
        if (counts[static_cast<size_t>(f)] != 1.0)
            AddCount(*m_pMolecule, fragSets[static_cast<size_t>(f)].first, fragSets[static_cast<size_t>(f)].second,
                     counts[static_cast<size_t>(f)]);
    return !remove.IsEmpty();
}

// Rule 63 takes precedence: once it is active each path in its block returns, and rule 62 is not
// reached even if both are on.
bool Normalizer::Normalize_ConsolidateOrExpandStoichiometry()
{
    vrMolecule& mol = *m_pMolecule;
    vrNormalizationInfo& info = *m_pInfo;
    if (info.IsRuleActive(63)) {
        const vrAdj& adj = *mol.GetAdjInfo();
        if (adj.GetFragInfo()->GetNumFrags() < 2)
            return false;
        vrFragmentConsolidator consolidator(mol, adj, &info.m_asAtoms);
        vrSet remove(mol.GetNA());
        if (!consolidator.Consolidate(remove))
            return false;
        mol.DeleteAB(remove, vrSet::kNullSet, 1, 1, &info.m_atomMap, &info.m_bondMap);
        Log(63, remove, vrSet::kNullSet,
            new vrErr(".i.#Created stoichiometry removing duplicate atom%s %s", vrNorm::Plural(remove),
                      remove.SetToText().c_str()));
        return true;
    }
    if (!info.IsRuleActive(62))
        return false;

    const vrAdj& adj = *mol.GetAdjInfo();
    const int frags = adj.GetFragInfo()->GetNumFrags();
    struct Counted {
        vrSet atoms;
        vrSet bonds;
        double count;
    };
    std::vector<Counted> counted;
    bool expandable = false;
    for (int f = 0; f < frags; ++f) {
        const double c = adj.GetStoichiometryOfFrag(f);
        // Written as a negation so that a count that is not a number is skipped along with counts
        // of 1 and less.
        if (!(c > 1))
            continue;
        counted.push_back({adj.GetAtomsInFrag(f), adj.GetBondsInFrag(f), c});
        // A count that is not finite, or whose copies would pass the repeat limit, stays a count.
        expandable |= std::isfinite(c) && c - 1 <= vrGlob().m_maxBracketRepeat;
    }
    if (!expandable)
        return false;
    const int n = mol.GetNA();
    mol.ClearStoichiometry();
    mol.Modified();
    for (Counted& frag : counted) {
        double c = frag.count;
        if (std::isfinite(c) && c - 1 <= vrGlob().m_maxBracketRepeat) {
            // Each copy takes 1 off the count, and the original keeps the rest: 3 gives two copies
            // and leaves 1, while 2.5 gives two copies and leaves 0.5.
            while (c > 1) {
                vrMolecule copy(mol, frag.atoms, &frag.bonds);
                mol.Merge(copy, vrMolecule::kMoveAtoms, nullptr, nullptr, nullptr, vrMolecule::kMergeKeepUnmodified);
                c -= 1;
            }
        }
        // Needed for counts too large to expand as well, since ClearStoichiometry has wiped them;
        // they go back in full.
        AddCount(mol, frag.atoms, frag.bonds, c);
    }
    mol.Modified();
    vrSet added(mol.GetNA());
    // Relies on merged atoms being appended: with 5 atoms before and 15 after, the new ones are 5
    // to 14.
    added.FillRange(n, mol.GetNA() - 1);
    Log(62, added, vrSet::kNullSet,
        new vrErr(".i.#Expanded stoichiometry creating new atom%s %s", vrNorm::Plural(added),
                  added.SetToText().c_str()));
    return true;
}
