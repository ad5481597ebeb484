/*
 * Keeps a reaction as a list of owned component molecules, plus steps, units and an atom map that
 * refer to those molecules by plain pointer. Questions about the whole reaction, such as its atom
 * count or whether it is empty, are answered by going over the components. Molecules enter through
 * AddComponentRaw, either alone or with a role in the first step. Each one holds a link back to
 * the reaction, which is cut before the reaction lets go of it.
 */
#include "vrReaction.h"

#include <algorithm>

bool vrReactionUnit::Contains(const vrMolecule* molecule) const
{
    return std::find(m_molecules.begin(), m_molecules.end(), molecule) != m_molecules.end();
}

// Gives each non-null molecule the full set of its atom indices, so a molecule of 3 atoms gets {0,
// 1, 2}. One without atoms still gets an entry, with an empty set.
vrSetPerMolecule vrReactionUnit::GetAtoms() const
{
    vrSetPerMolecule atoms;
    for (const vrMolecule* mol : m_molecules) {
        if (!mol)
            continue;
        vrSet& set = atoms[mol];
        set.EmptyAndResize(mol->GetNA());
        if (mol->GetNA() > 0)
            set.FillRange(0, mol->GetNA() - 1);
    }
    return atoms;
}

void vrReactionStep::Set(Role role, vrReactionUnit* unit, bool owned)
{
    m_units[role] = unit;
    // An owned unit is deleted with the step or when another replaces it. Passing the unit that
    // the role already owns as not owned leaves the ownership as it was.
    if (owned)
        m_owned[role].reset(unit);
    else if (m_owned[role].get() != unit)
        m_owned[role].reset();
}

vrReaction::vrReaction() = default;

vrReaction::~vrReaction()
{
    // Components must not tell a half-destroyed reaction about their end.
    for (auto& mol : m_components)
        mol->SetOwningReaction(nullptr);
}

void vrReaction::Modified()
{
    DeleteFormula();
    CountChange();
}

vrMoleculeOrReaction* vrReaction::CloneByTransfer()
{
    auto* other = new vrReaction();
    other->SwapBase(*this);
    return other;
}

bool vrReaction::IsStructureViable(ViableFlags flags, vrErr** errors) const
{
    // The loop goes on after a failure so that every component can report its errors; Validate
    // does the same.
    bool viable = true;
    for (const auto& mol : m_components)
        if (!mol->IsStructureViable(flags, errors))
            viable = false;
    return viable;
}

bool vrReaction::IsEmpty() const
{
    // A reaction without components counts as empty too.
    return std::all_of(m_components.begin(), m_components.end(), [](const auto& mol) { return mol->IsEmpty(); });
}

int vrReaction::GetNA() const
{
    int n = 0;
    for (const auto& mol : m_components)
        n += mol->GetNA();
    return n;
}

int vrReaction::GetNB() const
{
    int n = 0;
    for (const auto& mol : m_components)
        n += mol->GetNB();
    return n;
}

void vrReaction::Empty()
{
    // The map, steps and units point at the components, so they go first and nothing is left
    // referring to a destroyed molecule.
    m_atomMap.clear();
    m_steps.clear();
    m_units.clear();
    for (auto& mol : m_components)
        mol->SetOwningReaction(nullptr);
    m_components.clear();
    vrMoleculeOrReaction::Empty();
}

const vrMolecule* vrReaction::GetNextComponent(const vrMolecule* previous) const
{
    if (!previous)
        return m_components.empty() ? nullptr : m_components.front().get();
    // Every step of a walk searches the list from the front again. A molecule that is not a
    // component ends the walk.
    const int i = ComponentIndex(previous);
    if (i < 0 || i + 1 >= GetComponentCount())
        return nullptr;
    return m_components[static_cast<size_t>(i) + 1].get();
}

// atomMap gives the new index for each old one, or -1 for a deleted atom. With the map 0, -1, 1 a
// pair on atom 2 moves to atom 1, while a pair with atom 1 on either side is dropped.
void vrReaction::UpdateRemappedComponent(vrMolecule* component, const std::vector<int>& atomMap,
                                         const std::vector<int>*)
{
    // An empty map means the component was emptied: its pairs go.
    const auto remap = [&](vrComponentAtom& a) {
        if (a.m_mol != component)
            return true;
        if (a.m_index < 0 || a.m_index >= static_cast<int>(atomMap.size()) || atomMap[a.m_index] < 0)
            return false;
        a.m_index = atomMap[a.m_index];
        return true;
    };
    std::vector<AtomPair> kept;
    for (AtomPair pair : m_atomMap)
        if (remap(pair.first) && remap(pair.second))
            kept.push_back(pair);
    m_atomMap.swap(kept);
    Modified();
}

bool vrReaction::Validate(unsigned options, vrErr** errors, vrErr** warnings, bool* patched)
{
    if (!vrMoleculeOrReaction::Validate(options, errors, warnings, patched))
        return false;
    bool valid = true;
    for (auto& mol : m_components) {
        bool componentPatched = false;
        if (!mol->Validate(options, errors, warnings, &componentPatched))
            valid = false;
        // This loop raises the flag but never lowers it, so a patch in an early component is not
        // lost when a later one needs none.
        if (patched && componentPatched)
            *patched = true;
    }
    return valid;
}

// Takes ownership, so the molecule must come from new and have no other owner. The result is its
// index in the component list.
int vrReaction::AddComponentRaw(vrMolecule* molecule)
{
    molecule->SetOwningReaction(this);
    m_components.emplace_back(molecule);
    Modified();
    return GetComponentCount() - 1;
}

int vrReaction::AddComponentUsingComponentMask(vrMolecule* molecule, unsigned mask)
{
    const int index = AddComponentRaw(molecule);
    // Exactly one of the three role masks places the molecule. With any other value, a combination
    // included, it becomes a component without a role.
    if (mask != kReactantMask && mask != kProductMask && mask != kAboveArrowMask)
        return index;
    if (m_steps.empty())
        AddStepRaw();
    vrReactionStep& step = *m_steps.front();
    const vrReactionUnit* present = mask == kReactantMask  ? step.GetReactants()
                                    : mask == kProductMask ? step.GetProducts()
                                                           : step.GetMoleculesAboveArrow();
    vrReactionUnit* unit = const_cast<vrReactionUnit*>(present);
    if (!unit) {
        unit = AddUnitRaw();
        // The step only borrows the unit, because m_units owns it already; a second owner would
        // delete it twice.
        if (mask == kReactantMask)
            step.SetReactants(unit, false);
        else if (mask == kProductMask)
            step.SetProducts(unit, false);
        else
            step.SetMoleculesAboveArrow(unit, false);
    }
    unit->AddMolecule(molecule);
    return index;
}

int vrReaction::ComponentIndex(const vrMolecule* molecule) const
{
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i].get() == molecule)
            return static_cast<int>(i);
    return -1;
}

void vrReaction::DeleteComponent(vrMolecule* molecule)
{
    const int i = ComponentIndex(molecule);
    if (i < 0)
        return;
    // Pairs identify atoms by molecule pointer, so those that name this molecule are dropped while
    // the pointer is still good.
    std::erase_if(m_atomMap, [&](const AtomPair& p) { return p.first.m_mol == molecule || p.second.m_mol == molecule; });
    m_components[static_cast<size_t>(i)]->SetOwningReaction(nullptr);
    m_components.erase(m_components.begin() + i);
    Modified();
}

// The step has its own allocation, so the returned pointer survives growth of m_steps and is good
// until Empty or the end of the reaction. AddUnitRaw works alike.
vrReactionStep* vrReaction::AddStepRaw()
{
    m_steps.push_back(std::make_unique<vrReactionStep>());
    return m_steps.back().get();
}

vrReactionUnit* vrReaction::AddUnitRaw()
{
    m_units.push_back(std::make_unique<vrReactionUnit>());
    return m_units.back().get();
}

// A pair has no direction: adding (b, a) after (a, b) changes nothing. One atom may still belong
// to several pairs.
void vrReaction::AddAtomMapping(const vrComponentAtom& a, const vrComponentAtom& b)
{
    for (const AtomPair& p : m_atomMap) {
        const bool same = p.first.m_mol == a.m_mol && p.first.m_index == a.m_index && p.second.m_mol == b.m_mol &&
                          p.second.m_index == b.m_index;
        const bool swapped = p.first.m_mol == b.m_mol && p.first.m_index == b.m_index &&
                             p.second.m_mol == a.m_mol && p.second.m_index == a.m_index;
        if (same || swapped)
            return;
    }
    m_atomMap.emplace_back(a, b);
}

// Returns direct partners only. With the pairs a-b and b-c, asking for a gives b, and asking for b
// gives a and c.
std::vector<vrComponentAtom> vrReaction::GetAtomMap(const vrComponentAtom& atom) const
{
    std::vector<vrComponentAtom> partners;
    for (const AtomPair& p : m_atomMap) {
        if (p.first.m_mol == atom.m_mol && p.first.m_index == atom.m_index)
            partners.push_back(p.second);
        else if (p.second.m_mol == atom.m_mol && p.second.m_index == atom.m_index)
            partners.push_back(p.first);
    }
    return partners;
}
