#pragma once
// vrReaction: a reaction of the chemistry core, as far as the converters between exchange
// documents, SMILES and the core need it: component molecules it owns, ordered steps whose
// reactant, above-arrow, below-arrow and product units name components, reversible and no-go
// markers per step, and an atom-to-atom map of component atom pairs.

#include "vrMolecule.h"
#include "vrMoleculeOrReaction.h"
#include "vrStatistics.h"

#include <memory>
#include <utility>
#include <vector>

// One side of a step: component molecules of the reaction (not owned), in order.
class vrReactionUnit
{
public:
    const std::vector<vrMolecule*>& GetMolecules() const { return m_molecules; }
    void AddMolecule(vrMolecule* molecule) { m_molecules.push_back(molecule); }
    bool Contains(const vrMolecule* molecule) const;
    // Every atom of every molecule of the unit.
    vrSetPerMolecule GetAtoms() const;

private:
    std::vector<vrMolecule*> m_molecules;
};

class vrReactionStep
{
public:
    vrReactionStep() = default;
    vrReactionStep(const vrReactionStep&) = delete;
    vrReactionStep& operator=(const vrReactionStep&) = delete;

    // A unit may be shared between steps (the reaction owns it) or owned by the step.
    void SetReactants(vrReactionUnit* unit, bool owned) { Set(Reactants, unit, owned); }
    void SetMoleculesAboveArrow(vrReactionUnit* unit, bool owned) { Set(AboveArrow, unit, owned); }
    void SetMoleculesBelowArrow(vrReactionUnit* unit, bool owned) { Set(BelowArrow, unit, owned); }
    void SetProducts(vrReactionUnit* unit, bool owned) { Set(Products, unit, owned); }
    // Null when the step has no such unit.
    const vrReactionUnit* GetReactants() const { return m_units[Reactants]; }
    const vrReactionUnit* GetMoleculesAboveArrow() const { return m_units[AboveArrow]; }
    const vrReactionUnit* GetMoleculesBelowArrow() const { return m_units[BelowArrow]; }
    const vrReactionUnit* GetProducts() const { return m_units[Products]; }

    bool IsReversible() const { return m_reversible; }
    void SetReversible(bool on) { m_reversible = on; }
    bool IsNoGo() const { return m_noGo; }
    void SetNoGo(bool on) { m_noGo = on; }

private:
    enum Role { Reactants, AboveArrow, BelowArrow, Products, RoleCount };
    void Set(Role role, vrReactionUnit* unit, bool owned);

    vrReactionUnit* m_units[RoleCount] = {};
    std::unique_ptr<vrReactionUnit> m_owned[RoleCount];
    bool m_reversible = false;
    bool m_noGo = false;
};

class vrReaction : public vrMoleculeOrReaction
{
public:
    // Roles of AddComponentUsingComponentMask.
    static constexpr unsigned kReactantMask = 1;
    static constexpr unsigned kProductMask = 2;
    static constexpr unsigned kAboveArrowMask = 32;

    using AtomPair = std::pair<vrComponentAtom, vrComponentAtom>;

    vrReaction();
    vrReaction(const vrReaction&) = delete;
    vrReaction& operator=(const vrReaction&) = delete;
    ~vrReaction() override;

    int ObjType() const override { return 8; }
    bool IsRxn() const override { return true; }
    void Modified() override;
    vrMoleculeOrReaction* CloneByTransfer() override;
    bool IsStructureViable(ViableFlags flags, vrErr** errors) const override;
    // True when no component holds an atom.
    bool IsEmpty() const override;
    int GetNA() const override;
    int GetNB() const override;
    // Removes components, steps, units and the atom map; the base part as Empty() of the base.
    void Empty() override;
    const vrMolecule* GetNextComponent(const vrMolecule* previous) const override;
    void UpdateRemappedComponent(vrMolecule* component, const std::vector<int>& atomMap,
                                 const std::vector<int>* bondMap) override;
    bool HasAaMap() const override { return !m_atomMap.empty(); }
    // The base checks, then every component's.
    bool Validate(unsigned options, vrErr** errors, vrErr** warnings, bool* patched = nullptr) override;

    // ---- Components ----
    // Takes ownership of the molecule, which then names this reaction; returns its index.
    int AddComponentRaw(vrMolecule* molecule);
    // Adds the molecule as a component and puts it into the first step (made when there is
    // none) by role: reactant (1), product (2) or above the arrow (32); any other mask leaves
    // it outside every step.
    int AddComponentUsingComponentMask(vrMolecule* molecule, unsigned mask);
    int GetComponentCount() const { return static_cast<int>(m_components.size()); }
    vrMolecule* GetComponent(int i) const { return m_components[static_cast<size_t>(i)].get(); }
    // -1 when the molecule is no component of this reaction.
    int ComponentIndex(const vrMolecule* molecule) const;
    // The reaction's own: removes the component's atom pairs and deletes it.
    void DeleteComponent(vrMolecule* molecule);

    // ---- Steps and units ----
    vrReactionStep* AddStepRaw();
    // A new empty unit owned by the reaction, for steps to share.
    vrReactionUnit* AddUnitRaw();
    const std::vector<std::unique_ptr<vrReactionStep>>& GetSteps() const { return m_steps; }

    // ---- Atom-to-atom map ----
    // Appends the pair; a pair already present (either way round) is not added twice. Both
    // atoms must lie in components of this reaction.
    void AddAtomMapping(const vrComponentAtom& a, const vrComponentAtom& b);
    // The pairs in the order they were added.
    const std::vector<AtomPair>& GetAtomMapping() const { return m_atomMap; }
    // The atoms mapped to the given one, in map order.
    std::vector<vrComponentAtom> GetAtomMap(const vrComponentAtom& atom) const;

private:
    std::vector<std::unique_ptr<vrMolecule>> m_components;
    std::vector<std::unique_ptr<vrReactionStep>> m_steps;
    std::vector<std::unique_ptr<vrReactionUnit>> m_units;
    std::vector<AtomPair> m_atomMap;
};
