// Validation of a reaction's arrangement, mapping version, centres and atom map, with repairs.

#include "vrReaction.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxComponents = 1000;

// The one reporting step of every check. Without permission the error goes to the error sink
// and the caller must not repair (false). With it the error is wrapped in a patch note; only
// the first patch reaches a sink that already holds one.
bool OnValidateError(vrErr*& error, vrErr** errors, vrErr** patches, bool* patched, bool mayPatch,
                     const char* patchText)
{
    if (!mayPatch) {
        SetFRE(errors, error);
        error = nullptr;
        return false;
    }
    vrErr* note = error->Chain("%s", patchText ? patchText : "Patched");
    error = nullptr;
    if (FREisPointer(patches) && *patches)
        delete note;
    else
        SetFRE(patches, note);
    *patched = true;
    return true;
}

}  // namespace

bool vrReaction::Validate(unsigned options, vrErr** errors, vrErr** patches, bool* patched)
{
    bool ownPatched = false;
    bool* const anyPatch = patched ? patched : &ownPatched;
    const bool mayPatch = (options & kValidateRepair) != 0;
    const auto note = [&](vrErr* error, const char* patchText = nullptr) {
        return OnValidateError(error, errors, patches, anyPatch, mayPatch, patchText);
    };

    // 1. The shared checks and every component's.
    {
        bool basePatched = false;
        if (!vrMoleculeOrReaction::Validate(options, errors, patches, &basePatched))
            return false;
        *anyPatch = *anyPatch || basePatched;
    }
    for (auto& mol : m_components) {
        bool componentPatched = false;
        const bool valid = mol->Validate(options, errors, patches, &componentPatched);
        *anyPatch = *anyPatch || componentPatched;
        if (!valid)
            return false;
    }
    // 2. Nothing changed since the last success.
    if (GetFlags().IsSet(vrMolFlags::Validated))
        return true;

    // 3. Empty components; an empty intermediate alone in its unit stands for a step's
    // placeholder.
    for (int i = 0; i < GetComponentCount();) {
        const vrMolecule* mol = GetComponent(i);
        const bool empty = !mol || mol->IsEmpty();
        const bool placeholder = empty && IsIntermed(mol) &&
            std::any_of(m_units.begin(), m_units.end(),
                        [&](const auto& u) { return u->Count() == 1 && u->GetMolecules()[0] == mol; });
        if (!empty || placeholder) {
            ++i;
            continue;
        }
        if (note(new vrErr(2067), "Deleted"))
            DeleteComponent(mol);
        else
            ++i;
    }

    // 4. A step whose products are also on its reactant side.
    for (int i = 0; i < GetStepCount();) {
        const vrReactionStep& step = *m_steps[static_cast<size_t>(i)];
        const vrReactionUnit* products = step.GetProducts();
        if (products && !products->IsEmpty() &&
            (products == step.GetReactants() || products == step.GetMoleculesAboveArrow() ||
             products == step.GetMoleculesBelowArrow())) {
            if (!note(new vrErr("Reaction step contains the same units as both reactants and products")))
                return false;
            DeleteStep(i);
            continue;
        }
        ++i;
    }

    // 5. Identical steps.
    const auto sameSlots = [](const vrReactionStep& a, const vrReactionStep& b) {
        return a.GetReactants() == b.GetReactants() && a.GetMoleculesAboveArrow() == b.GetMoleculesAboveArrow() &&
            a.GetMoleculesBelowArrow() == b.GetMoleculesBelowArrow() && a.GetProducts() == b.GetProducts();
    };
    for (int i = 0; i < GetStepCount(); ++i)
        for (int j = i + 1; j < GetStepCount();) {
            if (!sameSlots(*m_steps[static_cast<size_t>(i)], *m_steps[static_cast<size_t>(j)])) {
                ++j;
                continue;
            }
            if (!note(new vrErr("Reaction contains two identical steps")))
                return false;
            DeleteStep(j);
        }

    // 6. A molecule twice in one unit.
    for (auto& unit : m_units)
        for (int k = 1; k < unit->Count();) {
            const auto& mols = unit->GetMolecules();
            if (std::find(mols.begin(), mols.begin() + k, mols[static_cast<size_t>(k)]) == mols.begin() + k) {
                ++k;
                continue;
            }
            if (!note(new vrErr("Reaction unit contains the same component more than once")))
                return false;
            unit->RemoveAt(k);
            DropArrangementCaches();
        }

    // 7. Units that no step uses (empty ones among them).
    {
        std::set<const vrReactionUnit*> used;
        for (const auto& step : m_steps)
            for (const vrReactionUnit* u : {step->GetReactants(), step->GetMoleculesAboveArrow(),
                                            step->GetMoleculesBelowArrow(), step->GetProducts()})
                if (u && !u->IsEmpty())
                    used.insert(u);
        const bool differ = used.size() != m_units.size() ||
            std::any_of(m_units.begin(), m_units.end(), [&](const auto& u) { return !used.count(u.get()); });
        if (differ) {
            if (!note(new vrErr("Reaction steps contained %d units, but there are %d units total",
                                static_cast<int>(used.size()), GetUnitCount())))
                return false;
            for (int u = GetUnitCount(); u-- > 0;)
                if (!used.count(m_units[static_cast<size_t>(u)].get()))
                    DeleteUnit(u);
        }
    }

    // 8. Size.
    if (GetComponentCount() > kMaxComponents) {
        SetFRE(errors, new vrErr(2061));
        return false;
    }

    // 9. Mapping version.
    if (m_mappingVersion != 0 && vrQuantumMappingVersion(m_mappingVersion, 0) != m_mappingVersion) {
        if (!note(new vrErr("Reaction center version not quantized (%d)", static_cast<int>(m_mappingVersion))))
            return false;
        m_mappingVersion = static_cast<unsigned short>(vrQuantumMappingVersion(m_mappingVersion, 0));
    }

    // 10. The atoms of centre bonds belong to the centre.
    if (m_bCentersPerceived)
        for (OneReactionCenter& centre : m_centers)
            for (HalfReactionCenter* half : {&centre.m_reactant, &centre.m_product}) {
                const vrMolecule* mol = half->m_component;
                if (!mol)
                    continue;
                const vrSet ends = mol->Alpha_BA(half->m_bonds);
                if (half->m_atoms.Contains(ends))
                    continue;
                if (!note(new vrErr("Atoms adjacent to reaction center (RC) bonds should be in RC also")))
                    return false;
                half->m_atoms += ends;
            }

    if (options & kValidateSkipMapAndSteps)
        return true;

    // 11. The atom map: legal members, reciprocity, no atom mapped to itself. Only the first
    // problem of reciprocity or self-mapping is reported; later ones are mended silently.
    {
        bool reciprocityReported = false;
        std::vector<vrComponentAtom> keys;
        keys.reserve(m_atomMap.size());
        for (const auto& [key, set] : m_atomMap)
            keys.push_back(key);
        for (const vrComponentAtom& a : keys) {
            const auto entry = m_atomMap.find(a);
            // A repair that dropped a generated map leaves nothing to look at.
            if (entry == m_atomMap.end())
                continue;
            const AtomSet members = entry->second;
            std::set<vrComponentAtom> removals;
            std::set<std::pair<vrComponentAtom, vrComponentAtom>> additions;
            bool reciprocityChecked = false;
            for (const vrComponentAtom& t : members) {
                // A key naming no atom is as bad as such a member; it has nothing to keep.
                if (!a.IsLegal()) {
                    if (!note(new vrErr(2096, a.m_index, t.m_index)))
                        return false;
                    removals.insert(t);
                    continue;
                }
                if (!t.IsLegal()) {
                    if (!note(new vrErr(2096, a.m_index, t.m_index)))
                        return false;
                    removals.insert(t);
                }
                // Every member must map back to the key. Nothing changes the map before the key is
                // done, so one look, in the first member's turn, finds all there is.
                if (!std::exchange(reciprocityChecked, true))
                    for (const vrComponentAtom& u : members) {
                        // An illegal member is reported in its own turn; it has no map of its own.
                        if (!u.IsLegal() || GetAtomMap(u).count(a))
                            continue;
                        if (!reciprocityReported || !mayPatch) {
                            reciprocityReported = true;
                            if (!note(new vrErr(2097, a.m_index, u.m_index)))
                                return false;
                        }
                        additions.insert({u, a});
                    }
                if (!(options & kValidateNoSelfMapCheck) && t == a) {
                    if (!reciprocityReported || !mayPatch) {
                        reciprocityReported = true;
                        if (!note(new vrErr(2099, a.m_index)))
                            return false;
                    }
                    removals.insert(t);
                }
            }
            if (!removals.empty()) {
                AtomSet& live = m_atomMap[a];
                for (const vrComponentAtom& t : removals)
                    live.erase(t);
                if (live.empty())
                    m_atomMap.erase(a);
                Modified(false);
            }
            if (!additions.empty()) {
                for (const auto& [u, b] : additions)
                    AddSingleAtomMapping(u, b);
                Modified(false);
            }
        }
    }

    // 12. A reaction needs a step; nothing mends that, so it fails even where repairs are
    // allowed (readers then take the components apart).
    if (m_steps.empty()) {
        note(new vrErr(2068));
        return false;
    }
    FlagValidated(true);
    return true;
}
