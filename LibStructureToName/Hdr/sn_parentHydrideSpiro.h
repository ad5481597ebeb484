#pragma once
// SNParentHydrideSpiro: ring blocks joined in a chain by spiro atoms. Monocycles alone
// (spiro[4.5]decane, dispiro[4.2.4<sup>8</sup>.2<sup>5</sup>]tetradecane) are numbered by the walks
// through every bond once that start next to the spiro atom of a smallest terminal ring; those of
// the lowest descriptor are kept. A system with a von Baeyer block is a union of components, each
// named and numbered as a parent of its own (spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane]).

#include "sn_parentHydrideRing.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vrMolecule;
class SNNamedObjectSubset;

class SNParentHydrideSpiro : public SNParentHydrideRing {
public:
    SNParentHydrideSpiro(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydrideSpiro(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);
    ~SNParentHydrideSpiro() override;

    const vrSet& GetSpiroAtoms(bool) const override { return inheritedSpiroAtoms; }
    // Monocycles alone take none; a union places it in the blocks whose components cite it
    // (indene's, not cyclohexane's), under each numbering of the whole.
    bool UseIndicatedHydrogen() const override { return !spiroComponents.empty(); }
    bool UseIndicatedHydrogenInRingBlock(const int& block) const override
    {
        return !spiroComponents.empty() && indicatedHydrogenBlocks.IsMem(block);
    }
    // The ring blocks whose components cite indicated or added hydrogen or hydro prefixes.
    const vrSet& GetIndicatedHydrogenBlocks() const
    {
        GetNumberingChoices();
        return indicatedHydrogenBlocks;
    }
    bool MinimizeUnsaturationLocants() const override { return true; }
    // Monocycles: the bare descriptor ("4.5"), which the name assembly completes. A union of
    // components: the whole bracketed name ("spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane]",
    // "2,2'-spirobi[bicyclo[2.2.1]heptane]").
    const std::string& GetName(bool&, bool&, std::string&, std::string&, std::string&) override;
    void GetPossibleChains() const override;
    // The number of different component names; 0 for a spiro system of monocycles.
    int GetUniqueSpiroSegNamesCount() const override;
    // A union of components, each named and numbered on its own.
    bool HasComponents() const
    {
        GetNumberingChoices();
        return !spiroComponents.empty();
    }
    // The heteroatoms of the von Baeyer components, named by replacement prefixes in front of
    // the whole union ("7-oxaspiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane]").
    const vrSet& GetReplacedHeteroatoms() const
    {
        GetNumberingChoices();
        return replacedHeteroatoms;
    }
    // The components in citation order: each the block alone as a named object of its own.
    const std::vector<std::unique_ptr<SNNamedObjectSubset>>& GetSpiroComponents() const { return spiroComponents; }
    // The sequence a numbering of the union was joined from: every component's numbering in turn,
    // so every spiro atom twice (the numbering itself holds each atom once). Null for a numbering
    // the union did not make.
    const std::vector<int>* GetJoinedComponentOrder(const SNHydrideNumberingChoice& choice) const;
    // A numbering of the union asked through its components: each component's numbering within
    // it answers the same question, in this parent's atoms. Null gives nothing; a numbering made
    // of no components' numberings throws "Spiro problems".
    using SNParentHydrideRing::GetBridgeheadAtoms;
    using SNParentHydrideRing::GetChainBridgeAtoms;
    using SNParentHydrideRing::GetFusionAtoms;
    using SNParentHydrideRing::GetInteriorAtoms;
    vrSet GetChainBridgeAtoms(const SNHydrideNumberingChoice* choice) const override;
    vrSet GetBridgeheadAtoms(const SNHydrideNumberingChoice* choice) const override;
    vrSet GetFusionAtoms(const SNHydrideNumberingChoice* choice) const override;
    vrSet GetInteriorAtoms(const SNHydrideNumberingChoice* choice) const override;
    // The rings of the molecule that stand for the components' base rings under the numbering,
    // cached per numbering; 1226 when composite rings run out of their limit.
    const vrSet* GetBaseRingSet(const SNHydrideNumberingChoice* choice) const override;

private:
    // The components of a union, named and numbered, joined into numberings of the whole system
    // with the lowest spiro atom locants.
    void GetBridgedFusedSpiroChains() const;
    // The numbering each component takes within a numbering of the union.
    std::vector<const SNHydrideNumberingChoice*> ComponentChoices(const SNHydrideNumberingChoice& choice) const;
    // A question of the components under a numbering, gathered in this parent's atoms; without
    // components, the parent's own answer.
    using ChoiceQuery = vrSet (SNParentHydride::*)(const SNHydrideNumberingChoice*) const;
    using PlainQuery = const vrSet& (SNParentHydride::*)() const;
    vrSet FromComponents(const SNHydrideNumberingChoice* choice, ChoiceQuery query, PlainQuery plain) const;

    // Monocycles: the descriptor of the numberings kept; components: the spiro atom locants in
    // chain order, two per spiro atom.
    mutable std::list<SNLocant> spiroLocants;
    mutable std::vector<std::unique_ptr<SNNamedObjectSubset>> spiroComponents;
    mutable std::vector<std::unique_ptr<vrMolecule>> componentMolecules;
    mutable std::vector<std::string> componentTexts;  // per component, as the name cites it
    // Per component: its numberings, each its atoms in order with their locants, as atoms of
    // this parent's molecule.
    mutable std::vector<std::vector<std::vector<std::pair<int, SNLocant>>>> componentNumberings;
    // Per numbering of the union (its atom order): the index of each component's numbering, and
    // the joined sequence of those numberings.
    mutable std::map<std::vector<int>, std::vector<size_t>> componentPicks;
    mutable std::map<std::vector<int>, std::vector<int>> joinedOrders;
    mutable std::map<std::vector<int>, vrSet> baseRingSets;
    mutable vrSet replacedHeteroatoms;
    mutable vrSet indicatedHydrogenBlocks;
};

// Whether a spiro system with polycyclic blocks is a union this namer names from its components:
// every block a carbocycle, a saturated heteromonocycle, a [1,3]dioxole-like ring, a von Baeyer
// system or a named fused system met at one or two spiro atoms whose name cites no more of its
// hydrogenation than the union's numbering places (`SNIsMancudeSpiroFusedBlock`), at least one
// block polycyclic. Other spiro systems with polycyclic blocks have no name here.
bool SNIsSpiroComponentUnion(const vrMolecule& mol, const vrSet& atoms, const SNParentOwner* owner = nullptr);
// The kind of a ring block taken alone: one that holds two spiro atoms of a larger system is no
// spiro system by itself.
molecularBaseType SNRingBlockKindAlone(const vrMolecule& mol, const vrSet& block);

// Whether the union's monocycle is a five-membered ring whose one double bond joins the two
// carbons beyond the chalcogens on either side of the spiro atom ("[1,3]dithiole").
bool SNSpiroUnionMancudeRing(const vrMolecule& mol, const vrSet& ring, int spiroAtom);
// Whether the union's monocycle is a five- or six-membered heteromonocycle (N, O, S) with a ring
// double bond: cited by its mancude name, its hydrogenation placed by the union.
bool SNSpiroUnionHydrogenatedRing(const vrMolecule& mol, const vrSet& ring);
// The mancude name of a saturated heteromonocycle name ("isoxazolidine" -> "isoxazole",
// "thiane" -> "thiopyran"); empty when it has none here.
std::string SNSpiroUnionMancudeText(const std::string& saturated);

// A component's name as a spiro or fusion name cites it, its leading locants in brackets:
// "1,3-benzodioxole" as "[1,3]benzodioxole", "1,5-naphthyridine" as "[1,5]naphthyridine".
std::string SNSpiroComponentText(const std::string& name);
// A spiro union's name whose last component ends in "e" inside the closing bracket loses that
// "e" before a suffix beginning with a vowel ("spiro[cyclohexane-1,3'-indolin]-2'-one"):
// whether the name ended so and lost it.
bool SNElideSpiroBracketE(std::string& name);
// Whether the first component name is cited before the second: alphabetical order of the
// letters, locants and brackets left out.
bool SNSpiroComponentFirst(const std::string& first, const std::string& second);
