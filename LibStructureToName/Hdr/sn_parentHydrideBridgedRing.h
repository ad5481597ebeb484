#pragma once
// SNParentHydrideBridgedRing: a polycyclic system named by the von Baeyer rules
// (bicyclo[2.2.1]heptane, tricyclo[3.3.1.1<sup>3,7</sup>]decane). The main ring, main bridge
// and secondary bridges are chosen by the descriptor's rules over every candidate; the numberings
// of the best descriptor are kept for the lowest-locant rules to choose from.

#include "sn_parentHydrideRing.h"
#include "vrRingInfo.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SNParentHydrideBridgedRing : public SNParentHydrideRing {
public:
    SNParentHydrideBridgedRing(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydrideBridgedRing(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);

    // A ring of the system that may serve as main ring.
    struct MAINRING_CANDIDATE {
        int ring = -1;  // in the ring information's list while the system was analysed
        int size = 0;
        int ringHeteroatoms = 0;
        int multipleBonds = 0;
        // Over the system atoms outside the ring with three or more system neighbours: the
        // neighbours beyond two.
        int branching = 0;
        // Larger ring first, then less branching outside it, more heteroatoms, more multiple bonds.
        struct BEST_MAINRING {
            bool operator()(const MAINRING_CANDIDATE& a, const MAINRING_CANDIDATE& b) const;
        };
    };

    // A bridge across a main ring candidate.
    struct BRIDGE_INFO {
        bool isMain = false;  // on working copies only
        bool isDependent = false;  // leaves and rejoins another bridge
        vrSet atoms;  // bridgeheads excluded
        vrSet bonds;  // those to the bridgeheads included
        vrSet bridgeheads;
        vrSet branch1Atoms;  // interior atoms of the main ring segments between the bridgeheads
        vrSet branch2Atoms;
        int asymmetry = 1000000;  // how unevenly the bridge divides the main ring
        int lowLocant = 0;  // bridgehead locants in the numbering at hand (unnumbered: kUnnumbered)
        int highLocant = 0;
        std::vector<int> branch1Path;  // lowest-index bridgehead to the other, both included
        std::vector<int> branch2Path;  // highest-index bridgehead back to the lowest-index one
        std::vector<int> path;  // bridgehead to bridgehead, both included
        // Same size, asymmetry and dependence (whether main is not compared).
        bool operator==(const BRIDGE_INFO& other) const;
        // Independent first, then larger, then dividing the main ring more evenly.
        struct BEST_MAINBRIDGE {
            bool operator()(const BRIDGE_INFO& a, const BRIDGE_INFO& b) const;
        };
        // The main bridge first, then independent, larger, lower bridgehead locants.
        struct SORT_SECONDARY_BRIDGES {
            bool operator()(const BRIDGE_INFO& a, const BRIDGE_INFO& b) const;
        };
    };
    static constexpr int kUnnumbered = 1 << 30;

    // The von Baeyer descriptor of one numbering; lower sorts first.
    struct BRIDGED_RING {
        int rings = 0;
        int largerBranch = 0;
        int smallerBranch = 0;
        int mainBridge = 0;
        std::vector<int> secondarySizes;  // in citation order
        std::vector<std::pair<int, int>> secondaryLocants;
        const SNHydrideNumberingChoice* choice = nullptr;
        bool operator<(const BRIDGED_RING& other) const;
        bool operator==(const BRIDGED_RING& other) const;
    };

    void UpdateChainData() override;
    bool UseIndicatedHydrogen() const override { return false; }
    using SNParentHydrideRing::GetBridgeAtoms;
    using SNParentHydrideRing::GetBridgeheadAtoms;
    using SNParentHydrideRing::GetBridgeSegments;
    const vrSet& GetBridgeAtoms() const override { return bridgeAtoms; }
    const vrSet& GetBridgeheadAtoms() const override { return bridgeheadAtoms; }
    const std::map<int, vrSet>& GetBridgeSegments() const override { return bridgeSegmentMap; }
    // The ring-count prefix and bracketed descriptor: "bicyclo[2.2.1]".
    const std::string& GetName(bool&, bool&, std::string&, std::string&, std::string&) override;
    void GetPossibleChains() const override;
    std::vector<vrSet> GetKekuleFormsOf(const vrSet& bonds) const override;
    // The double bonds of the Kekule form of lowest locants under the numbering in force (the
    // drawing's before the numberings are made).
    const std::map<int, vrSet>& GetUnsaturatedBonds() const override;

    const std::vector<MAINRING_CANDIDATE>& GetMainRingCandidates() const { return mainRingCandidates; }
    const std::map<int, std::vector<std::vector<BRIDGE_INFO>>>& GetBridgeCombinations() const
    {
        return bridgeCombinations;
    }

private:
    // The main ring candidates of the system and, for each, the ways its bridges can be chosen.
    void AnnexMainRingInBridgedSystem();
    // The bridges across one main ring candidate, grouped into their possible combinations.
    std::vector<std::vector<BRIDGE_INFO>> FindBridgeCombinations(const vrRingInfo::vrRing& mainRing,
                                                                 const vrSet& systemAtoms,
                                                                 const vrSet& systemBonds) const;

    vrSet bridgeAtoms;  // a von Baeyer system names no bridge atoms apart
    vrSet bridgeheadAtoms;
    std::map<int, vrSet> bridgeSegmentMap;
    std::vector<MAINRING_CANDIDATE> mainRingCandidates;
    // The numbering traces main bridge paths into these.
    mutable std::map<int, std::vector<std::vector<BRIDGE_INFO>>> bridgeCombinations;
    mutable std::list<BRIDGED_RING> bridgedRings;
    // The double bonds of each Kekule form of the benzene-like rings, the drawing's first, and
    // the bonds of those rings; one form when they allow no other.
    mutable std::vector<vrSet> kekuleForms;
    mutable vrSet kekuleBonds;
    mutable bool kekuleFormsFound = false;
    mutable std::map<int, vrSet> formBonds;
    mutable std::vector<int> formOrder;  // the numbering formBonds was found for
    mutable bool formBondsFound = false;
    void FindKekuleForms() const;
};

// The simple paths from the start atom through the first bond over the allowed bonds, each ending
// at the first bond that touches a stop atom or where it cannot go on; a path that runs into
// itself ends in -1. With no current path each search starts a new path in the list.
void FindPathB(const vrMolecule& mol, int start, int bond, const vrSet& stops, const vrSet& allowed, vrSet& visited,
               std::vector<std::vector<int>>* paths, std::vector<int>* current);
// Bit 0: the rings form one ortho-fused system (no two share more than one bond, and rings
// sharing one bond join them all).
int GetFRSProperties(const vrRingInfo& rings, const vrSet& ringSet);
// The longest bridge of the element alone that is a simple bridge; 0 for an element not listed.
int GetMaximumSimpleHeteroatomBridgeLength(int element);
// Adds the sequence's atoms and the bonds between consecutive atoms to the sets.
void GetSetFromChain(const vrMolecule& mol, const std::vector<int>& chain, vrSet& atoms, vrSet& bonds);

// Whether the atoms hold two rings of five or more atoms that share exactly one bond: a fused
// system that a bridged fused name would bridge. Without one, a bridged system takes a von
// Baeyer name.
bool HasOrthoFusedPair(const vrMolecule& mol, const vrSet& atoms);

struct SNFusedSubsystem;

// SNParentHydrideBridgedFusedRing: a fused ring system that carries bridges
// (1,4-dihydro-1,4-methanonaphthalene, 9,10-dihydro-9,10-ethanoanthracene, 1,4-epoxynaphthalene).
// The block is cut into the largest fused system that can be named and the bridges left over;
// the fused system keeps its own numbering and the bridge atoms follow its highest number.
class vrSetArray;

class SNParentHydrideBridgedFusedRing : public SNParentHydrideRing {
public:
    // Classification bits of a bridge or fragment.
    enum : int {
        kPolyvalent = 0x1,
        kBivalent = 0x2,
        kSimpleHetero = 0x4,
        kSimple = 0x8,
        kCyclic = 0x10,
        kOneRing = 0x20,
        kOneAtom = 0x80,
        kPolyvalentChain = 0x100,
        kIrregular = 0x200,
    };

    // A bridge of a candidate, or one fragment of a bridge (a run of one element).
    struct BFRS_BRIDGE {
        mutable std::string name;  // the prefix as cited (a whole bridge: built on demand)
        int kind = 0;
        int polyvalentCount = 0;
        std::map<int, std::vector<int>> fragmentValences;  // attachment bonds -> sum of their orders
        bool symmetric = false;  // a composite bridge that reads the same from both ends
        std::vector<SNLocant> locants;  // bridgehead locants, descending (numbering order)
        std::vector<SNLocant> attachmentLocants;  // as cited before the prefix
        std::string bridgeName;  // a fragment's prefix without "epi"
        int position = 0;  // place along its composite bridge, 0 cited first
        vrSet atoms;
        vrSet bonds;
        vrSet attachmentAtoms;
        vrSet attachmentBonds;
        std::vector<BFRS_BRIDGE> fragments;
        // A fragment's own molecule with its number maps (parent to fragment, fragment to
        // parent), whether it is a ring, and the object that names it.
        std::shared_ptr<vrMolecule> molecule;
        std::vector<int> atomToFragment, bondToFragment, fragmentToAtom, fragmentToBond;
        bool ring = false;
        std::shared_ptr<SNParentSubstituent> namedObject;
        // The bridges that hang on this one when it is the main path of a branched bridge.
        std::vector<BFRS_BRIDGE> dependents;
        // Of a bridge: for each branched chain part, the main paths through it that tie as best.
        std::vector<std::vector<BFRS_BRIDGE>> mainPathChoices;
        // The record with its prefix filled in: the fragments' prefixes in citation order.
        const BFRS_BRIDGE& GetName() const;
    };

    // One candidate fused system with its bridges.
    struct FRS_AND_BRIDGES {
        SNNumberingChoices numberingChoices;
        std::shared_ptr<const SNFusedSubsystem> fusedSystem;
        vrSet fusedAtoms;
        std::vector<vrSet> ringBonds;  // of the fused system's rings
        // Rings in its longest horizontal row; 0 when unknown (a composite ring among its rings).
        int rowLength = 0;
        // The preferred fusion parent its fused system is (-1 for none), found when first asked.
        mutable int fusionParentRank = -2;
        std::vector<BFRS_BRIDGE> bridges;
        int polyvalentCount = 0;
        int dependentCount = 0;  // bridges that hang on other bridges
        int dependentAtomCount = 0;
        std::map<int, std::vector<int>> fragmentValences;
        vrSet bridgeAtoms;
        vrSet bridgeBonds;
        vrSet bridgeheads;
        std::map<int, std::pair<int, int>> atomFragment;  // bridge atom -> (bridge, fragment)
        std::vector<SNLocant> locants;  // the bridge-locant key of its numberings
        // The preferred cut of the block first (CompareAllBridges).
        bool operator<(const FRS_AND_BRIDGES& other) const { return CompareAllBridges(*this, other) == 0; }
    };

    // Sort orders: whether the first argument comes before the second.
    struct BEST_DEPENDENT {  // the preferred main path of a branched bridge first
        bool operator()(const BFRS_BRIDGE& a, const BFRS_BRIDGE& b) const { return Compare2BridgeCombis(a, b) == 0; }
    };
    struct COMPOSITE_MEMBERS_CHAIN {  // fragments along their composite bridge
        bool operator()(const BFRS_BRIDGE& a, const BFRS_BRIDGE& b) const { return a.position < b.position; }
    };
    struct GREATER_ATT_LOCANTS {  // numbering order: greater bridgehead locants first
        bool operator()(const BFRS_BRIDGE& a, const BFRS_BRIDGE& b) const { return !CompareAttLocants2(a, b); }
    };
    struct BEST_ATT_LOCANTS3 {  // citation order: by name, then lower attachment locants
        bool operator()(const BFRS_BRIDGE& a, const BFRS_BRIDGE& b) const { return !CompareAttLocants3(a, b); }
    };
    struct BEST_ATT_LOCANTS {  // candidates by their bridge-locant keys, lowest first
        bool operator()(const FRS_AND_BRIDGES& a, const FRS_AND_BRIDGES& b) const;
    };
    // The preferred fused system to carry the bridges first. The candidates do not hold their
    // molecule, so the order keeps the one whose atoms they are.
    struct SORT_FOR_SELECTING_BEST_FRS_FOR_BRIDGING {
        const vrMolecule& mol;
        bool operator()(const FRS_AND_BRIDGES& a, const FRS_AND_BRIDGES& b) const
        {
            return CompareTwoFRSForBridging(mol, a, b) == 0;
        }
    };

    SNParentHydrideBridgedFusedRing(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    ~SNParentHydrideBridgedFusedRing() override;

    void Initialize() override;
    bool IsTypeDetectedRight() override { return typeDetectedRight; }
    void UpdateChainData() override;
    void GetPossibleChains() const override;
    bool MinimizeUnsaturationLocants() const override { return false; }
    // The bridge prefixes in citation order with the fused system's name.
    const std::string& GetName(bool&, bool& second, std::string&, std::string&, std::string&) override;
    bool UseIndicatedHydrogen() const override;
    // The first candidate's fused system is named as its carbon skeleton with replacement
    // prefixes: its bridges are then named as carbon bridges and every heteroatom by its prefix.
    bool UseSkeletalReplacement() const override;
    using SNParentHydrideRing::GetBridgeAtoms;
    using SNParentHydrideRing::GetBridgeheadAtoms;
    using SNParentHydrideRing::GetChainBridgeAtoms;
    using SNParentHydrideRing::GetFusionAtoms;
    using SNParentHydrideRing::GetInteriorAtoms;
    const vrSet& GetBridgeAtoms() const override;
    const vrSet& GetChainBridgeAtoms() const override;
    const vrSet& GetBridgeheadAtoms() const override;
    const vrSet& GetFusionAtoms() const override;
    const vrSet& GetInteriorAtoms() const override;
    vrSet GetChainBridgeAtoms(const SNHydrideNumberingChoice* choice) const override;
    vrSet GetBridgeheadAtoms(const SNHydrideNumberingChoice* choice) const override;
    vrSet GetFusionAtoms(const SNHydrideNumberingChoice* choice) const override;
    vrSet GetInteriorAtoms(const SNHydrideNumberingChoice* choice) const override;
    const vrSet* GetBaseRingSet(const SNHydrideNumberingChoice* choice) const override;

    // Hydrogenation of the fused system under the first numbering, as for a fused parent.
    int GetIndicatedHydrogenAtom() const;
    // Every indicated hydrogen of the first numbering (two where the mancude form needs two).
    std::vector<int> GetIndicatedHydrogenAtoms() const;
    // The atoms of the first numbering whose added hydrogen the ring ketones cite with their
    // suffix ("1,3(2H)"); empty for none.
    vrSet GetAddedHydrogenAtoms() const;
    vrSet GetHydroAtoms() const;
    bool IsNameable() const;
    // The mancude form needs indicated hydrogens the name cannot state (three or more, or two
    // that no pair of saturated positions takes).
    bool NeedsSeveralIndicatedHydrogens() const;
    // Beside a senior group, and in a substituent, the fused system's ring ketones are oxo
    // prefixes on positions of the hydro parent instead of leaving it by the suffix; the named
    // object says which before the numbering is chosen.
    void SetKetonesArePrefixes(bool prefixes);
    bool KetonesArePrefixes() const { return ketonePrefixes; }
    // The exocyclic chalcogens of the first candidate's ring ketones.
    vrSet GetKetoneOxygens() const;
    void FindLowestIndicatedHydrogen();
    void FindLowestHydro();
    // The saturated atoms of the numbering's ring bridges, cited as hydro beside the fused
    // system's own.
    vrSet RingBridgeHydroAtoms(const SNHydrideNumberingChoice& choice) const;
    // The fused systems may be made of composite rings, which the ring perception holds only
    // while the numberings place their hydrogen (their base ring sets name them); true when this
    // call made them, for ReleaseBaseRings.
    bool HoldBaseRings() const;
    void ReleaseBaseRings() const;

    const std::vector<FRS_AND_BRIDGES>& GetCandidates() const { return candidates; }
    // Drops the candidates none of whose numberings the lowest-locant rules have kept.
    void RemoveDeprecatedNumChoices() const;

    // Comparisons: 0 when the first is preferred, 1 the second, 2 a tie.
    // Two fused systems of one block as the base of the bridges: more rings, more ring atoms,
    // fewer heteroatoms, larger rings at the first difference of the ascending sizes, more
    // rings in a horizontal row (where both are known), lower fusion locants (number side, then
    // letter side), senior components, more double bonds.
    static int CompareTwoFRSForBridging(const vrMolecule& mol, const FRS_AND_BRIDGES& a, const FRS_AND_BRIDGES& b);
    // Of that comparison: the components of the two fusion names position by position by their
    // seniority as base components; two names without components (retained names) compare the
    // whole systems so.
    static int CompareComponentsForBridging(const vrMolecule& mol, const FRS_AND_BRIDGES& a, const FRS_AND_BRIDGES& b);
    static int CompareAllBridges(const FRS_AND_BRIDGES& a, const FRS_AND_BRIDGES& b);
    // Two main paths of one branched bridge, each with the bridges that hang on it.
    static int Compare2BridgeCombis(const BFRS_BRIDGE& a, const BFRS_BRIDGE& b);
    // 1 when the first fragment's end is cited first, 0 the second's, 2 a tie. Two ring
    // fragments must be fused rings, monocycles or carbocycles (else 1239).
    static int Compare2BridgesForCitation(const BFRS_BRIDGE& a, const BFRS_BRIDGE& b, const vrMolecule& mol);
    // True when a does not come before b: greater bridgehead locants first, then by name.
    static bool CompareAttLocants2(const BFRS_BRIDGE& a, const BFRS_BRIDGE& b);
    // True when a does not come before b: by name, then lower attachment locants first.
    static bool CompareAttLocants3(const BFRS_BRIDGE& a, const BFRS_BRIDGE& b);
    static bool IsBridgeBivalent(const vrMolecule& mol, const vrSet& attachmentBonds);
    // A chain part of a bridge: an unbranched one is cut into fragments of the bridge; a branched
    // one gives a main path between each pair of its terminal ends, with the branches left
    // hanging from it as its dependents. The index is handed on to the branches only.
    void ParseBranches(const vrSet& part, BFRS_BRIDGE& bridge, std::vector<BFRS_BRIDGE>& mainPaths, int index,
                       bool skeletal) const;
    // The totals of a candidate's bridges: of a branched bridge those of the first main path of
    // each choice with its dependents, of another bridge its own.
    static void CountBridges(FRS_AND_BRIDGES& entry);
    // The failure path of the analysis while the working list holds candidate systems: the list
    // lets go of them (an entry already made shares its system and frees it with the parent),
    // then the error is thrown.
    [[noreturn]] static void ReleaseMemoryAndThrowException(std::vector<FRS_AND_BRIDGES>& working, int code);
    // The prefix form of a fragment's own name ("ethane" -> "ethano", "oxy" -> "oxy" with epi).
    static void MakeCorrectBridgeName(const BFRS_BRIDGE& fragment, const std::string& given, bool hetero,
                                      bool notBivalent, int element, std::string& out, bool& epiWanted);

    // The classification bits of a bridge, fragment or path from its atoms and attachment bonds.
    void AnalyzeBridge(BFRS_BRIDGE& part, bool skeletal) const;

private:
    void DissectChainByFragments(BFRS_BRIDGE& bridge, const vrSet& chain, const vrSet& ends, bool skeletal) const;
    void NameFragments(FRS_AND_BRIDGES& entry) const;
    std::string FragmentBaseName(const BFRS_BRIDGE& fragment) const;
    // The fragment's name from its own named object, else from FragmentBaseName.
    std::string FragmentName(const BFRS_BRIDGE& fragment, bool bivalent, const vrSetArray* lowLocantAtoms) const;
    // The fragment's bridge object, bonded to its attachment atoms.
    void MakeFragmentObject(BFRS_BRIDGE& fragment) const;
    // Its bridge name and prefix, named with the given atoms numbered low.
    void NameFragment(BFRS_BRIDGE& fragment, const vrSetArray* lowLocantAtoms, bool skeletal) const;
    // The fragment's molecule, its maps and its named object, which FragmentName names.
    void BuildFragmentObject(BFRS_BRIDGE& fragment, bool skeletal) const;
    void BuildBridges(FRS_AND_BRIDGES& entry, const vrSet& blockAtoms, const vrSet& blockBonds,
                      std::vector<FRS_AND_BRIDGES>& working) const;
    const FRS_AND_BRIDGES* CandidateOf(const SNHydrideNumberingChoice* choice) const;
    // The first numbering, its hydrogen placed.
    const SNHydrideNumberingChoice* PlacedFirstChoice() const;
    // The candidate whose fused system the first numbering numbers: the one source of what the
    // name cites (its hydrogenation, ketones and replacement); null for none.
    const FRS_AND_BRIDGES* FirstCandidate() const;

    mutable vrSet bridgeAtomsCache;
    mutable vrSet bridgeheadAtomsCache;
    mutable int numberingChoiceCount = 0;
    bool useIndicatedHydrogen = true;
    bool typeDetectedRight = true;
    bool ketonePrefixes = false;
    mutable vrSet chainBridgeAtomsCache;
    mutable vrSet fusionAtomsCache;
    mutable vrSet interiorAtomsCache;
    mutable std::vector<FRS_AND_BRIDGES> candidates;
    // The composite-ring level the candidate fused systems were found with; 0 for none.
    int compositeLevel = 0;
    // The ring set GetBaseRingSet gives last.
    mutable vrSet baseRingSetCache;
};
