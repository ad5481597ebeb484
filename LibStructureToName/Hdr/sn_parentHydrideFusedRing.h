#pragma once
// SNParentHydrideFusedRing: an ortho-fused ring system named by its retained name (naphthalene,
// quinoline, 1H-indole ...) or else by a fusion name (furo[3,2-b]pyridine). A retained system's
// numberings are its fixed peripheral numbering laid onto the ring block in every way the block's
// symmetry allows; a fusion-named system's are the peripheral numberings its orientation rules
// leave. The lowest-locant rules choose among them as for any other parent.

#include "sn_exception.h"
#include "sn_fusionNames.h"
#include "sn_parentHydrideRing.h"

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SNParentHydrideFusedRing : public SNParentHydrideRing {
public:
    SNParentHydrideFusedRing(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydrideFusedRing(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);

    ~SNParentHydrideFusedRing() override;
    SNParentHydrideFusedRing(const SNParentHydrideFusedRing&) = delete;
    SNParentHydrideFusedRing& operator=(const SNParentHydrideFusedRing&) = delete;

    void UpdateChainData() override;
    void UpdateAssemblyData();
    // The parent's name, formed once: the retained, benzo or fusion name, or the saturated form
    // (indoline, chromane). The locants that belong to the name itself (1,7-phenanthroline,
    // 3,1-benzoxazine) go to heterocycleLocants with their "-", on every call, since the caller
    // keeps no copy of them; retained is set for a retained name, second cleared.
    const std::string& GetName(bool& retained, bool& second, std::string& suffix1, std::string& suffix2,
                               std::string& heterocycleLocants) override;
    // Multiplied as a substituent with bis, tris ... once its name holds named sub-systems of two
    // kinds, or two of one kind: a fusion name with descriptors enters both kinds.
    bool UseKisMultiplicityPrefix() override;
    // The atoms of its ring blocks on no peripheral bond (a bond of one ring only): pyrene's two
    // central carbons. Worked out while none is known.
    using SNParentHydrideRing::GetInteriorAtoms;
    const vrSet& GetInteriorAtoms() const override;
    // The rings in the longest horizontal row of the ring set (ring perception indices); an empty
    // set stands for the rings of the parent's first ring block. Kept per ring set.
    int GetMaxMembersInHzRow(const vrSet& ringSet) const;
    // Lets go of what an earlier formation of the name left: the named sub-systems (their keys
    // stay), the component candidates and the chosen components.
    void CleanupSecondaryRingSystems();
    // Of the fusion name the component search chose (empty for other names): its components,
    // senior first, and its fusion locants, the attached numbers sorted and the lower
    // components' locants in citation order.
    const std::vector<const COMPONENT_CANDIDATE*>& GetChosenComponents() const { return chosenComponents; }
    const std::list<SNLocant>& GetFusionNumberLocants() const { return fusionNumberLocants; }
    const std::list<SNLocant>& GetFusionLetterLocants() const { return fusionLetterLocants; }
    bool MinimizeUnsaturationLocants() const override { return false; }
    // The rings of the fused system, whatever the numbering; kept once worked out.
    const vrSet* GetBaseRingSet(const SNHydrideNumberingChoice* choice) const override;
    // The numberings of the block: the fixed numbering of purine or the steroid skeleton, else the
    // peripheral numberings of the ring block with its interior atoms placed.
    void GetPossibleChains() const override;
    // Installs the fixed numbering of purine or of the all-carbon steroid skeleton and answers
    // true; false for any other system (1125, 1145 when a recognised system cannot be walked).
    bool CheckForSpecialNumberingCases() const;
    const SNNumberingChoices* GetInitialNumberingOrder() const override { return &initialNumberingOrder; }
    bool UseIndicatedHydrogen() const override
    {
        return useIndicatedHydrogen && SNParentHydrideRing::UseIndicatedHydrogen();
    }

    // A fusion component's name as a base component ("[1,3]oxazole", "[1,5]naphthyridine") or,
    // with asParent false, as a prefix ("[1,3]oxazolo"); the benzo-heterocycle's the same way
    // ("[1,3]benzodioxole", "[1,3]benzodioxolo"), whose locants stand in brackets even alone.
    static std::string GetHeterocycleFusionName(const COMPONENT_CANDIDATE& component, bool asParent);
    static std::string GetBenzoHeterocycleFusionName(const COMPONENT_CANDIDATE& component, bool asParent);

    // The built-in fusion parent that the rings (ring perception indices) form: appends the rings
    // its match covers with the parent's place in the table, or an empty set with that place when
    // it matches them in two ways that symmetry does not relate; appends nothing when no parent
    // matches. Throws 1240 past the time limit. The fusion search runs on the block's molecule
    // before any parent object of it exists, so this takes the molecule.
    static void GetParentRingSet(const vrMolecule& mol, const vrSet& ringSet,
                                 std::vector<std::pair<vrSet, int>>& parents);

    // The retained or fusion name without indicated hydrogen; empty when the block has none.
    const std::string& GetRetainedName() const { return retainedName; }
    // "indoline", "isoindoline", "chromane" or "isochromane" when only the benzene ring of the
    // retained system is unsaturated; they take no hydro prefixes or indicated hydrogen.
    const std::string& GetSaturatedName() const { return saturatedName; }
    // Whether the name is the carbon skeleton's, read with replacement prefixes ("2-oxa").
    bool UsesReplacementPrefixes() const { return replacement; }
    // The replacement prefixes of the parent's own heteroatoms with their locants ("2-oxa",
    // "1-oxa-3-aza"), written when the name is formed; empty for a name of another kind.
    const std::string& GetReplacementPrefixText() const { return replacementPrefixText; }
    // Of a name sought from components: each benzene ring (ring perception index) with the
    // candidate ring sets that hold it; let go of with the candidates.
    const std::map<int, std::vector<vrSet>>& GetBenzeneRingSets() const { return benzeneRingSets; }
    // Whether the name is benzo + heteroring rather than a retained name ("1-benzofuran" in the
    // fusion-name style).
    virtual bool IsBenzoHeterocycleNotTrivial() const { return isBenzoHeterocycleName; }
    // The atom of the first numbering that takes indicated hydrogen (1H-indene), the lowest of
    // several; -1 for none.
    int GetIndicatedHydrogenAtom() const;
    // Every atom of the first numbering that takes indicated hydrogen, lowest locant first
    // ("2H,4H-1,3-benzodioxine").
    std::vector<int> GetIndicatedHydrogenAtoms() const;
    // The atoms of the first numbering whose added hydrogen the ring ketones cite with their
    // suffix ("1(2H)", "2,4(1H,3H)"); empty for none.
    vrSet GetAddedHydrogenAtoms() const;
    // The exocyclic chalcogens of the ring ketones the hydrogenation state leaves out; only the
    // principal group's ketones may be left out so.
    const vrSet& GetKetoneOxygens() const { return ketoneOxygens; }
    // The ring thiones that stay thioxo prefixes beside a ring ketone of oxygen by the suffix.
    const vrSet& GetThioxoSulfurs() const { return thioxoSulfurs; }
    // The atoms of the first numbering cited with "hydro" prefixes (1,2,3,4-tetrahydro).
    vrSet GetHydroAtoms() const;
    // Whether the block is the retained system with hydro prefixes and indicated hydrogen only.
    bool IsNameable() const { return nameable; }
    // Beside a senior group the ring ketones are oxo prefixes on positions of the hydro parent
    // (9,10-dioxo-9,10-dihydroanthracene) instead of leaving the ring by the suffix; the named
    // object says which, before the numbering is chosen. Where an imine is the principal group a
    // ring imine leaves the ring by the suffix as a ketone would.
    void SetKetonesArePrefixes(bool prefixes, bool imines = false);
    bool KetonesArePrefixes() const { return ketonePrefixes; }
    // Lowest locants of the numberings' indicated hydrogen, then of their added hydrogen and
    // hydro prefixes.
    void FindLowestIndicatedHydrogen();
    void FindLowestHydro();
    // Whether the name cites no indicated hydrogen, added hydrogen or hydro prefix whatever the
    // numbering (a mancude system).
    bool CitesNoHydrogen() const
    {
        return !IsRingAssembly() && !mappings.empty() && saturatedCarriers.IsEmpty() && indicatedCandidates.IsEmpty() &&
            addedSets.empty();
    }

private:
    struct Placement {
        vrSet prefix, suffix, hydro;
    };
    // The first numbering's placement.
    Placement FirstPlacement() const;

    // The candidate atom sequences of the block's periphery in numbering order, interior atoms
    // placed, each with its locants.
    std::vector<std::pair<std::vector<int>, SNLocantMap>> PeripheralNumberings() const;

    std::string ReplacementPrefixes() const;

    // The numberings GetPossibleChains made, before the lowest-locant rules chose among them.
    mutable SNNumberingChoices initialNumberingOrder;
    std::string retainedName;
    // The component search of the fusion name, shared with the ring block's record, owns every
    // candidate it made; the lists below point into it.
    std::shared_ptr<const SNFusionSearchRecord> search;
    std::vector<const COMPONENT_CANDIDATE*> candidates;
    std::vector<const COMPONENT_CANDIDATE*> benzoHeterocycleCandidates;
    std::vector<const COMPONENT_CANDIDATE*> chosenComponents;
    std::map<int, std::vector<vrSet>> benzeneRingSets;
    std::string replacementPrefixText;
    std::list<SNLocant> fusionNumberLocants;
    std::list<SNLocant> fusionLetterLocants;
    // The locants GetName moved from the front of the name.
    std::string nameLocants;
    // The chain atom count GetInteriorAtoms last computed its set for; -1 before it has.
    mutable int interiorComputedFor = -1;
    // GetMaxMembersInHzRow's answers by ring set.
    mutable std::vector<std::pair<vrSet, int>> maxMembersInHzRow;
    // Named sub-systems by kind; owned.
    std::map<std::string, std::vector<SNNamedObjectSubset*>> secondaryRingSystems;
    bool useIndicatedHydrogen = true;
    std::string saturatedName;
    bool replacement = false;
    bool isBenzoHeterocycleName = false;
    int retainedIndex = -1;
    SNFusionTemplate layout;
    // Why the block has no name, given when its numberings are asked for.
    std::optional<SNException> refusal;
    bool nameable = false;
    vrSet carriers;
    vrSet saturatedCarriers;
    // The saturated positions whose indicated hydrogen leaves the others in hydro pairs.
    vrSet indicatedCandidates;
    // The smallest sets of positions whose added hydrogen the ketones may cite.
    std::vector<vrSet> addedSets;
    // A lone ketone of a parent that needs indicated hydrogen elsewhere: each indicated hydrogen
    // with an added-hydrogen set it leaves pairable (2H-1,4-benzothiazin-3(4H)-one).
    std::vector<std::pair<int, vrSet>> indicatedWithAdded;
    vrSet ketoneOxygens;
    vrSet thioxoSulfurs;
    // The hydrogenation state with ketones by the suffix [0], as oxo prefixes [1] and as oxo
    // prefixes beside imines by the suffix [2]; the members above hold the one in use.
    struct State {
        vrSet carriers;
        vrSet saturatedCarriers;
        vrSet indicatedCandidates;
        std::vector<vrSet> addedSets;
        std::vector<std::pair<int, vrSet>> indicatedWithAdded;
        bool nameable = false;
    };
    State states[3];
    bool hasRingImine = false;
    bool imineSuffixes = false;
    bool ketonePrefixes = false;
    int stateInUse = 0;
    // Each a molecule atom per template position.
    std::vector<std::vector<int>> mappings;
};

// A fused system made of some of the rings of a larger block (the base of a bridged fused
// name), named and numbered as if it stood alone; every set and mapping holds molecule atoms.
struct SNFusedSubsystem {
    std::string name;  // retained or fusion name, without indicated hydrogen
    SNFusionTemplate layout;
    std::vector<std::vector<int>> mappings;  // a molecule atom per layout position
    vrSet carriers;  // positions that carry a double bond in the mancude system
    vrSet saturated;  // carriers that carry none here
    vrSet indicatedCandidates;  // saturated positions that may take the indicated hydrogen
    int doubleBonds = 0;
    bool nameable = false;
    // Positions that take their double bond from a one-carbon bridge (=CH-) across the system:
    // like full bridgeheads they hold none inside it.
    vrSet methenoEnds;
    // Bridgeheads that leave its mancude form more than one position without a double bond: how
    // many (3a,8a-methanoazulene needs two; 4 stands for four or more).
    int severalIndicated = 0;
    bool blockedBridgeheads = false;
    // The name is the carbon skeleton's, read with replacement prefixes for the heteroatoms;
    // its numberings are those that give the heteroatoms the lowest locants.
    bool replacement = false;
    // The name is benzo + heteroring, in the fusion-name style.
    bool benzoHeterocycle = false;
    // Of a name made by fusion: its fusion locants (the number side sorted, the letter side as
    // cited) and its components, senior first, in the molecule's atoms (their rings and ring
    // sizes are still those of the system cut out alone).
    std::vector<SNLocant> fusionNumberLocants;
    std::vector<SNLocant> fusionLetterLocants;
    std::vector<COMPONENT_CANDIDATE> chosenComponents;
    // The exocyclic chalcogens of its ring ketones. The state above is the one with the ketones
    // by the suffix (suffixState); beside a senior group, and in a substituent, they are oxo
    // prefixes on positions of the hydro parent (oxoState): 1,3-dioxo-1,3,3a,4,7,7a-hexahydro-
    // 2H-4,7-methanoisoindol-2-yl.
    vrSet ketoneOxygens;
    // Ketones in pairs by the suffix on a system that needs indicated hydrogen: each place of the
    // indicated hydrogen with the added hydrogen it leaves the ketones (2,3,3a,4,7,7a-hexahydro-
    // 1H-4,7-methanoisoindole-1,3-dione's 1H with 2H); empty where the places stand alone.
    std::vector<std::pair<int, vrSet>> indicatedWithAdded;
    struct State {
        vrSet carriers, saturated, indicatedCandidates;
        bool nameable = false;
        std::vector<std::pair<int, vrSet>> indicatedWithAdded;
    };
    State suffixState, oxoState;
    void Use(const State& state)
    {
        carriers = state.carriers;
        saturated = state.saturated;
        indicatedCandidates = state.indicatedCandidates;
        nameable = state.nameable;
        indicatedWithAdded = state.indicatedWithAdded;
    }
    State Current() const { return {carriers, saturated, indicatedCandidates, nameable, indicatedWithAdded}; }
};
// Ketones in pairs on a fused parent that needs indicated hydrogen: each place of the mancude
// parent's indicated hydrogen (the carriers with the ketone positions) that the structure leaves
// saturated or a ketone takes, with the added hydrogen the ketone left without its partner cites
// (none where the ketones pair up); the carriers and saturated positions are those without the
// ketones. Empty where no place serves.
std::vector<std::pair<int, vrSet>> SNIndicatedPlacesBesideKetonePairs(const vrMolecule& mol,
                                                                      const vrSet& mancudeCarriers,
                                                                      const vrSet& carriers, const vrSet& saturated,
                                                                      const vrSet& ketonePositions);

// The fixed numbering of a ring block (of the molecule's ring information) that is purine or, with
// no heteroatoms, the steroid skeleton: a plain number for every atom of it; empty for any other
// block. 1125 or 1145 when a recognised system cannot be walked.
SNLocantMap SNSpecialNumbering(const vrMolecule& mol, int block, bool heteroatoms);

// Empty when the atoms form no fused system with a name (or only a replacement name, unless
// those are allowed).
std::optional<SNFusedSubsystem> SNNameFusedSubsystem(const vrMolecule& mol, const vrSet& atoms,
                                                     bool allowReplacement = false);

// What the atoms are as a fused parent: the retained system they match (its index, -1 for none,
// with every mapping onto it), else their fusion name, else why they have none.
struct SNFusedBlockMatch {
    int retainedIndex = -1;
    std::vector<std::vector<int>> mappings;  // onto the retained system
    SNFusedSystemName fusion;  // without a retained system
    std::optional<SNException> refusal;  // the fusion name's refusal
    mutable std::optional<bool> named;  // IsNamedFusedRingBlock's answer, once asked
    // The block's peripheral numberings (atom sequence and locants), once asked for.
    mutable std::optional<std::vector<std::pair<std::vector<int>, SNLocantMap>>> peripheralNumberings;
};
// Worked out once per atom set of the owner's molecule and kept by the owner, which lives as
// long as that molecule; without an owner of this molecule, worked out afresh.
std::shared_ptr<const SNFusedBlockMatch> SNMatchFusedBlock(const vrMolecule& mol, const vrSet& atoms,
                                                           const SNParentOwner* owner);

// Whether a fused block of a spiro union, met at one spiro atom or two, has a name that cites
// nothing of its hydrogenation but what the union's numbering places: mancude but for the spiro
// atoms (indene beside cyclohexane), so that the union names it as a component of its own.
bool SNIsMancudeSpiroFusedBlock(const vrMolecule& mol, const vrSet& block, int spiroAtom,
                                const SNParentOwner* owner = nullptr, int otherSpiroAtom = -1);
// Whether the atoms are one ortho-fused ring block with a retained name, mancude or with hydro
// prefixes.
bool IsNamedFusedRingBlock(const vrMolecule& mol, const vrSet& atoms, const SNParentOwner* owner = nullptr);
// Throws the reason a fused block without a retained name cannot take a fusion name, or that its
// fusion name has no form for the hydrogenation drawn; returns when there is none to give.
void SNRefuseUnnamedFusedBlock(const vrMolecule& mol, const vrSet& atoms, const SNParentOwner* owner = nullptr);
