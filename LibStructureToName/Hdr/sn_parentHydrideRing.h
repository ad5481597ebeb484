#pragma once
// SNParentHydrideRing: what every cyclic parent shares (its ring blocks, the ring-assembly and
// benzene tests, the mancude double-bond count with its cache, the indicated-hydrogen locant
// rules); SNParentHydrideMonocycle: a single ring, numbered from its senior heteroatoms or its
// substituted positions. Also the walks that turn start atoms into ring numberings and the
// combination of component numberings into numberings of an assembly.

#include "sn_parentHydride.h"
#include "sn_structutils.h"

#include <functional>
#include <list>
#include <map>
#include <vector>

class SNParentHydrideRing : public SNParentHydride {
public:
    SNParentHydrideRing(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydrideRing(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);
    ~SNParentHydrideRing() override;

    void Initialize() override { UpdateChainData(); }
    bool UseKisMultiplicityPrefix() override;
    bool IsSaturated() override;
    bool IsRing() const override { return true; }
    bool MinimizeUnsaturationLocants() const override;
    void FindLowestHydroLocants(std::list<SNLocant>* lowest) override;
    // Indicated hydrogen of the first numbering, its hydro atoms made "hydro" substituents where
    // the parent cites them so.
    void AssignIndicatedHydrogens() override;
    // A numbering's own placement where the parent makes it (phanes, bead by bead); the
    // numbering's generic placement otherwise.
    virtual void AssignIndicatedHydrogens(SNHydrideNumberingChoice&) const { }
    // Takes the "hydro" substituents out again (a lone hydrogen isotope stays).
    void CleanupIndicatedHydrogens() override;
    void ReassignIndicatedHydrogens() override;
    void CleanupSubstituents() const override;
    vrSet GetHydroSubstituentAtoms() const override;
    // A fused or bridged fused parent named by its retained or fusion name, or a spiro union of
    // named components, citing its indicated hydrogen.
    bool CitesHydroAsSubstituents() const override;
    void FindLowestIndicatedHydrogenLocants(std::list<SNLocant>* lowest) override;
    void FindLowestSuffixIndicatedHydrogenLocants(std::list<SNLocant>* lowest) override;
    bool IsBenzene() const override { return isBenzene; }
    int GetNumRingBlocks() const override { return ringBlocks.Count(); }
    bool IsRingAssembly() const override { return isRingAssembly; }
    bool IsBenzeneAssembly() const override { return IsBenzene() && IsRingAssembly(); }
    bool UseIndicatedHydrogen() const override;
    const vrSet& GetRingBlocks() const override { return ringBlocks; }
    const vrSet& GetAssemblyEndpointRings() const override { return assemblyEndpointRings; }
    const vrSet& GetPrefixIndicatedHydrogenAtoms() const override;
    const vrSet& GetSuffixIndicatedHydrogenAtoms() const override;
    const vrSet& GetAssemblyEquivalentAtoms(int atom) const override;
    void SetIsRingAssembly(bool on) override { isRingAssembly = on; }
    void UpdateChainData() override;
    void GetPossibleChains() const override = 0;

    virtual bool IsPorphyrin() const { return false; }
    // The mancude count of the candidate bonds, cached by the bond set alone.
    virtual int GetDoubleBondsMaxCount(const vrSet& rings, const vrSet& bonds, const vrSet& unused,
                                       const vrSet* standardAtoms) const;
    // One set of `wanted` pairwise non-adjacent atoms whose removal keeps the count at target.
    virtual bool TakeCombis(const vrSet& rings, vrSet& chosen, const vrSet& atoms, const vrSet& bonds,
                            const vrSet& candidates, int wanted, int target, std::vector<vrSet>& results,
                            const std::vector<int>& order, int start, const vrSet* standardAtoms) const;

protected:
    // The numberings of a ring assembly: every concatenation of one numbering per component.
    // With componentLocants each component keeps its own parent's locants, primed once for each
    // component before it (a fused component's locants need not run along its atom order).
    void GetPossibleRingAssemblyChains(bool componentLocants = false) const;
    // Classes of atoms of a block and of the block joined to it that the symmetry of the two
    // together makes equivalent.
    void AddAssemblyEquivalentAtoms(const vrSet& atoms, const vrSet& joining, int otherBlock, bool carbonOnly,
                                    int firstBlockRings);
    // One lowest-list filter over an atom set read from each numbering.
    void FindLowestChoiceAtomLocants(const vrSet& (SNHydrideNumberingChoice::*atomsOf)() const,
                                     std::list<SNLocant>* lowest);
    void FindLowestChoiceAtomLocants(const std::function<vrSet(const SNHydrideNumberingChoice&)>& atomsOf,
                                     std::list<SNLocant>* lowest);

    mutable std::map<vrSet, int, SNSetOrder> doubleBondCountCache;
    // The base ring set, kept once a monocycle or fused parent has worked it out.
    mutable vrSet baseRingSet;
    // The atoms of a numbering that take hydro prefixes, as the parent cites them.
    virtual vrSet HydroPrefixAtoms(const SNHydrideNumberingChoice& choice) const { return choice.GetHydroAtoms(); }
    mutable bool hydroSubstituentsAssigned = false;
    // The atoms the hydro substituents were made on.
    vrSet hydroSubstituentAtoms;
    bool isBenzene = false;
    bool isRingAssembly = false;
    bool isSaturated = true;
    bool saturationKnown = false;
    vrSet ringBlocks;
    vrSet assemblyEndpointRings;
    std::vector<vrSet> assemblyEquivalentAtoms;
    mutable std::list<SNParentHydride*> assemblyComponents;
    // An assembly of alike fused components named with indicated hydrogen: it cites their hydro
    // positions and indicated hydrogen itself.
    mutable bool assemblyOfHydrogenatedComponents = false;
};

// The hydrogen of a heteromonocycle's saturated ring positions as one numbering cites it.
struct SNMonocycleHydrogens {
    int indicated = -1;  // the indicated hydrogen, -1 for none
    bool several = false;  // more than one indicated hydrogen, which the name cannot cite
    vrSet added;  // added hydrogen, cited with the suffix of the ring ketones
    vrSet hydro;  // hydro prefixes
    vrSet ketones;  // ring atoms doubly bonded to the principal group
};

class SNParentHydrideMonocycle : public SNParentHydrideRing {
public:
    SNParentHydrideMonocycle(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydrideMonocycle(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);

    bool UseIndicatedHydrogen() const override;
    // The rings within the parent's atoms, kept once asked, when a numbering is given and the
    // parent cites indicated hydrogen; null otherwise.
    const vrSet* GetBaseRingSet(const SNHydrideNumberingChoice* choice) const override;
    void GetPossibleChains() const override;
    // A heteroring whose numbering places its hydrogen cites its hydro prefixes with the others.
    bool CitesHydroAsSubstituents() const override;
    // An assembly of six-membered carbocycles, one of them a benzene ring, the others partly
    // hydrogenated benzene rings, joined by single bonds: a hydro derivative of the mancude
    // assembly ("2,3,4,5-tetrahydro-1,1'-biphenyl").
    bool IsHydrogenatedBenzeneAssembly() const;

    // A single heteroring with ring double bonds whose indicated hydrogen its numberings place.
    bool PlacesMonocycleHydrogens() const;
    // What the first numbering places (its own sets, read as the name cites them); false when
    // the parent places none.
    bool GetMonocycleHydrogens(SNMonocycleHydrogens& out) const;
    // Lowest locants, each numbering with what it places: to the indicated hydrogen, or to the
    // added hydrogen and hydro prefixes together.
    void FindLowestPlacedIndicatedHydrogenLocants();
    void FindLowestAddedAndHydroLocants();

protected:
    vrSet HydroPrefixAtoms(const SNHydrideNumberingChoice& choice) const override;

private:
    void FindLowestPlacedLocants(vrSet (*atomsOf)(const SNMonocycleHydrogens&));
    SNMonocycleHydrogens ReadMonocycleHydrogens(const SNHydrideNumberingChoice& choice) const;
};

// The mancude count: the most double bonds, no two at one atom, that the candidate bonds of the
// rings can carry given the atoms' valences; -1 for no rings.
int GetDoubleBondsMaxCount(const vrMolecule& mol, const vrSet& rings, const vrSet& bonds, const vrSet& unused,
                           const vrSet& systemAtoms, const vrSet& systemBonds, const vrSet* standardAtoms);
// Greedy matching from the free ends inward; adds the double bonds it places to count.
void GetAllRingBondsCombinations3(const vrMolecule& mol, std::map<int, vrSet>& degrees, const vrSet& atoms,
                                  const vrSet& bonds, int& count);

// Ring numberings walked from start atoms, one per start atom and allowed direction.
void GenerateAtomSequences(const SNParentOwner& owner, const SNParentHydride& parent, const vrSet& startAtoms,
                           const vrSet& firstBonds, SNNumberingChoices& choices, bool fusionAtomFlag);
bool IsValidSequenceAtom(const vrMolecule& mol, const SNParentHydride& parent, const vrSet& firstBonds, int previous,
                         int atom);
void BuildChainSequence(const vrMolecule& mol, const SNParentHydride& parent, const vrSet& startAtoms,
                        const vrSet& firstBonds, int from, int to, SNAtomSequences& sequences, const vrSet* visited,
                        bool fusionAtomFlag);
// Every concatenation of one numbering per component, in component order and (reversal, at the
// top) in reverse order; the component lists are consumed.
void EnumeratePossibleFusionChainSequences(const SNParentHydride* parent, std::vector<SNNumberingChoices>& components,
                                           SNNumberingChoices& out, bool reversal, int depth);
