#pragma once
// Fusion names of ortho-fused ring systems that have no retained name of their own
// (furo[3,2-b]pyridine, naphtho[2,3-b]thiophene, benzo[a]anthracene): the components, the base
// component and its attached components, the fusion descriptors, and the peripheral numbering of
// the whole system from its standard orientation.

#include "sn_locant.h"
#include "vrSet.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class qkTimeout_Base;
class vrMolecule;
class vrRingInfo;
class vrSetArray;
class SNNamedObjectSubset;
class SNParentHydrideFusedRing;
class SNParentHydrideRing;

// The locants of one fusion: the attached component's own numbers (first) and the locants of
// the component it is fused to (second: peripheral bond letters of a base, numbers of a
// lower-order component), both in the order of the fusion path.
using SNFusionLocantPair = std::pair<std::vector<SNLocant>, std::vector<SNLocant>>;

// A peripheral bond letter of a base component as a locant: "b", "c'" (the second of several
// bases), "aa" past the 26th bond.
SNLocant SNFusionLetterLocant(int letterIndex, int primes);
// Fusion locant order: numbers before letters, numbers by locant order, letters by their place
// along the base's periphery and then by their primes (a' before b).
bool SNFusionLocantLess(const SNLocant& a, const SNLocant& b);
bool SNFusionLocantListLess(const std::vector<SNLocant>& a, const std::vector<SNLocant>& b);
// Two components' cited pairs position by position, each pair by the lower component's locants
// and then the attached component's; a vector that is the start of the other goes first.
// Negative when a goes first, positive when b does, 0 when equal.
int SNCompareFusionLocantVectors(const std::vector<SNFusionLocantPair>& a, const std::vector<SNFusionLocantPair>& b);

class COMPONENT_CANDIDATE;

// A fusion descriptor: the pairs cited for one attached component, with the component they
// belong to; the search adds what the descriptor text needs (the component it is fused to and
// its order of attachment).
struct FUSIONLOCANTS {
    FUSIONLOCANTS(std::vector<SNFusionLocantPair> locants, const COMPONENT_CANDIDATE* component)
        : locants(std::move(locants))
        , component(component)
    {
    }
    std::vector<SNFusionLocantPair> locants;
    const COMPONENT_CANDIDATE* component = nullptr;
    const COMPONENT_CANDIDATE* attachedTo = nullptr;
    int attachmentOrder = 0;
};

// One numbering of a component: its locant per molecule atom and its periphery in letter order
// (the bond from periphery[i] to periphery[i + 1] carries letter i).
struct SNComponentNumbering {
    std::map<int, SNLocant> locants;
    std::vector<int> periphery;
};

// A set of rings of a fused system that may serve as a component of its fusion name (a single
// ring, a retained fused system, a benzo-heterocycle).
class COMPONENT_CANDIDATE {
public:
    // The candidate of a ring parent's system; ringSizes holds the size of every ring that meets
    // the parent's atoms (all zero without a parent).
    explicit COMPONENT_CANDIDATE(const SNParentHydrideRing* ringParent);
    // The same for a ring system given by its atoms, where no parent object stands behind it.
    COMPONENT_CANDIDATE(const vrMolecule& mol, const vrSet& systemAtoms);
    virtual ~COMPONENT_CANDIDATE() = default;
    COMPONENT_CANDIDATE(const COMPONENT_CANDIDATE&) = default;
    COMPONENT_CANDIDATE& operator=(const COMPONENT_CANDIDATE&) = default;

    // Prepares the candidate as a base component: its name as one ("pyridine", "[8]annulene",
    // "[1,3]benzodioxole") and its numberings. Nothing happens when it is prepared so already.
    void InitializeAsParent();
    // Prepares it as a component fused to parent: its fusion prefix ("pyrido", "benzo"). atoms:
    // the atoms of all the base components together where it is fused to several, else empty.
    // Nothing happens when it is already attached to that parent.
    void InitializeAsAttachedTo(const COMPONENT_CANDIDATE& parent, const vrSet& atoms);

    // 1 when a is the senior base component, 0 when b is, 2 when neither is.
    static int CompareAsParent(const COMPONENT_CANDIDATE* a, const COMPONENT_CANDIDATE* b);
    // Equal ring sets, or the same fusion parent (or none) and equally senior.
    bool operator==(const COMPONENT_CANDIDATE& other) const;

    // The pairs cited for this component. With fusionDescriptors, citedPrefix and multiplicity
    // they are scratch state of the combination being named: a candidate serves many trial
    // names, so the search sets them for one combination, sorts and gathers by them, and empties
    // them again (multiplicity back to 1) before the next.
    std::vector<SNFusionLocantPair> fusionLocants;
    std::vector<SNFusionLocantPair> secondFusionLocants;
    std::vector<int> atomMapA, atomMapB, bondMapA, bondMapB;
    SNParentHydrideFusedRing* fusedParent = nullptr;
    vrSet rings;  // ring perception indices
    SNNamedObjectSubset* namedObject = nullptr;  // not owned
    int parentQueryIndex = -1;  // the preferred fusion parent it is, -1 for none
    vrSetArray* bondSets = nullptr;
    std::string componentName;  // as base component, without indicated hydrogen
    std::string prefixName;  // as attached component
    // The prefix text of the component with the components attached to it ("benzo[4,5]thieno"),
    // which the citation order reads; empty for a component that carries none.
    std::string citedPrefix;
    bool isCarbocyclicMonocycle = false;
    bool isBenzoHeterocycle = false;  // a benzene ring and a heteroring named as one
    // The descriptors of the components attached to this one, deepest first, gathered for the
    // citation; the first one's component is its representative.
    std::list<FUSIONLOCANTS> fusionDescriptors;
    std::list<FUSIONLOCANTS> otherDescriptors;
    int attachmentOrder = 0;
    int multiplicity = 1;
    const SNParentHydrideRing* ringParent = nullptr;
    std::vector<int> ringSizes;  // by ring index: atoms of each ring that meets the system
    bool initialized = false;  // its names and numberings are made
    const COMPONENT_CANDIDATE* lastAttachedTo = nullptr;
    // Prepared as a base component, or as attached to that component (null when not).
    bool initializedAsParent = false;
    const COMPONENT_CANDIDATE* attachedTo = nullptr;

    // The fields above as the search names them: the ring parent given at construction, the
    // fused parent that owns the candidate, the named object, the position of the preferred
    // fusion parent it matched, the prefix it is cited by and its order of attachment.
    const SNParentHydrideRing* sourceRing() const { return ringParent; }
    SNParentHydrideFusedRing*& ownerRing() { return fusedParent; }
    SNNamedObjectSubset* namedComponent() const { return namedObject; }
    int& fusionParentRank() { return parentQueryIndex; }
    int fusionParentRank() const { return parentQueryIndex; }
    const std::string& fusionPrefix() const { return prefixName; }
    int& order() { return attachmentOrder; }
    int order() const { return attachmentOrder; }

    // The component of the first gathered descriptor, or the candidate itself without any.
    const COMPONENT_CANDIDATE* Representative() const
    {
        return fusionDescriptors.empty() ? this : fusionDescriptors.front().component;
    }

    // Citation order of sibling attached components: alphabetical prefixes (each with the
    // components attached to it, multiplied where its first one stands for several), then
    // their fusion locants.
    struct SORT_FOR_NAMING {
        bool operator()(const COMPONENT_CANDIDATE* a, const COMPONENT_CANDIDATE* b) const;
    };
    // Order that brings identical sibling components together: single carbocycles other than
    // benzene by ring size, then by name, then by fusion locants.
    struct SORT_FOR_MULTIPLICITY {
        bool operator()(const COMPONENT_CANDIDATE* a, const COMPONENT_CANDIDATE* b) const;
    };

    // What the search works with besides: the molecule, the component's atoms and bonds, whether
    // its name is a generated one (multiplied with "bis"), the rings in its longest horizontal
    // row, and its numberings (the first is the one its heteroatom locants are read from).
    const vrMolecule* molecule = nullptr;
    vrSet atoms;
    vrSet bonds;
    bool hantzschWidman = false;
    int rowLength = 1;
    std::vector<SNComponentNumbering> numberings;
    // A retained system's name as its creator matched it ("1,5-naphthyridine"), its numberings
    // given with it; empty for the others, which their preparation names and numbers.
    std::string retainedName;
    // The component's own name and the heteroatom locants cited in front of it ("naphthyridine"
    // with "1,5-", "oxazole" with none), from which its names in the fusion name are made.
    std::string baseName;
    std::string baseNameLocants;

private:
    void Prepare();
};

// Senior first: a before b when their ring sets differ and a is the senior base component.
struct Component_Sort {
    bool operator()(const COMPONENT_CANDIDATE* a, const COMPONENT_CANDIDATE* b) const
    {
        return a->rings != b->rings && COMPONENT_CANDIDATE::CompareAsParent(a, b) == 1;
    }
};
// Lists of components position by position: the first position where one is senior decides.
struct ComponentVector_Sort {
    bool operator()(const std::vector<const COMPONENT_CANDIDATE*>& a,
                    const std::vector<const COMPONENT_CANDIDATE*>& b) const;
};
// Lists of the same length whose components are equal position by position.
struct ComponentVector_Equal {
    bool operator()(const std::vector<const COMPONENT_CANDIDATE*>& a,
                    const std::vector<const COMPONENT_CANDIDATE*>& b) const;
};
// The largest sets of the candidates no two of which share a bond, each set once (its members
// in the candidates' order). An empty list starts from the single candidates; otherwise the
// sets given grow.
void GetIndependentCombinations(const vrRingInfo& info, const std::vector<const COMPONENT_CANDIDATE*>& candidates,
                                std::vector<std::vector<const COMPONENT_CANDIDATE*>>& combinations);
// The pairs of one component fused to several base components: first lists, then second lists.
struct SORT_LOCANTS_FOR_MULTIPARENT {
    bool operator()(const SNFusionLocantPair& a, const SNFusionLocantPair& b) const
    {
        if (a.first != b.first)
            return SNFusionLocantListLess(a.first, b.first);
        return SNFusionLocantListLess(a.second, b.second);
    }
};

// A fused system laid out position by position: its periphery in numbering order, then its
// interior atoms (the other bonds close the rings), an element and a locant per position.
struct SNFusionTemplate {
    int peripheral = -1;  // the number of peripheral positions
    std::vector<int> elements;
    std::vector<SNLocant> locants;
    std::vector<std::pair<int, int>> bonds;
    std::vector<int> degree;
};

// A retained fused system that may serve as a fusion component, matched onto some rings.
struct SNRetainedFusionMatch {
    std::string name;
    const SNFusionTemplate* system = nullptr;
    std::vector<std::vector<int>> mappings;  // a molecule atom per template position
};

// The retained systems the atoms form (every match onto them), or an empty match.
SNRetainedFusionMatch SNMatchRetainedFusedSystem(const vrMolecule& mol, const vrSet& atoms, bool componentsOnly);

// The position of the first preferred fusion parent whose structure the atoms form, -1 for none.
int SNFusionParentRank(const vrMolecule& mol, const vrSet& atoms);

// The rings in the longest horizontal row of the given perceived rings: one more than the
// longest chain of ortho-fused rings the ring perception lists, 1 when it lists none.
int GetMaxMembersInHzRow(const vrMolecule& mol, const vrSet& ringIndices);

// What the fusion search leaves of the name it chose, kept with the ring block for the fused
// parents of it: every candidate it made (their addresses stay fixed), the benzo-heterocycles
// among them, the chosen name's components senior first, its fusion locants (the attached
// numbers sorted, the lower components' letters and numbers in citation order) and how many
// fusion descriptors the name cites.
struct SNFusionSearchRecord {
    std::vector<COMPONENT_CANDIDATE> candidates;
    std::vector<const COMPONENT_CANDIDATE*> benzoHeterocycleCandidates;
    std::vector<const COMPONENT_CANDIDATE*> chosenComponents;
    std::list<SNLocant> fusionNumberLocants;
    std::list<SNLocant> fusionLetterLocants;
    int descriptors = 0;
};

struct SNFusedSystemName {
    std::string name;  // without indicated hydrogen, with italic letter locants
    // The name is that of the all-carbon skeleton, to be read with replacement prefixes for the
    // heteroatoms ("2-oxa..."), as when no fusion name covers the system.
    bool replacement = false;
    // The name is benzo + heteroring ("1,3-benzoxazole"), in the fusion-name style.
    bool benzoHeterocycle = false;
    SNFusionTemplate layout;
    std::vector<std::vector<int>> numberings;  // a molecule atom per layout position
    // Every peripheral numbering of the whole system with its locants, which its fused parent
    // chooses from; empty for a fixed numbering and for a replacement name (its skeleton's).
    std::vector<std::pair<std::vector<int>, std::map<int, SNLocant>>> peripheral;
    // Null for a retained, benzo or replacement name, which no component search chose.
    std::shared_ptr<const SNFusionSearchRecord> search;
    // Of a name sought from components (a replacement name's too): each benzene ring of the
    // system (ring perception index) with the candidate ring sets that hold it: the ring alone,
    // the preferred fusion parents over it in the fusion-name style, the benzofurans otherwise.
    std::map<int, std::vector<vrSet>> benzeneRingSets;
};

// Names one ring block (every atom a member of its rings) by fusion nomenclature and numbers
// it; throws an SNException when the system is outside what is named.
SNFusedSystemName SNNameFusedSystem(const vrMolecule& mol, const vrSet& atoms);

// The block's first atom that is no spiro atom (a spiro atom's ring block may be the other
// ring's); -1 where every atom is one.
int SNFirstNonSpiroAtom(const vrRingInfo& rings, const vrSet& atoms);

// The connected ortho-fused combinations of the given rings (ring perception indices), by the
// number of rings in them (1 holds every single ring): a combination grows only by a ring that
// shares exactly one bond with one of its rings and none of two or more bonds with any. Throws
// 1133 for a ring that shares no bond with another, 1240 when the time limit passes; the last
// argument is not read.
void GetFusedRingCombinations(const vrSet& ringSet, const vrRingInfo& info, std::map<int, std::vector<vrSet>>& result,
                              const qkTimeout_Base* timeout, bool unused = false);
// One size step of the former and the sizes after it: grows every combination of this size by one
// ring. produced holds every combination made so far (by their rings in increasing order).
int GetAdjRingCombinations(int size, const vrRingInfo& info, const vrSet& ringSet,
                           const std::map<int, vrSet>& orthoNeighbours, const std::map<int, vrSet>& multipleNeighbours,
                           std::map<int, std::vector<vrSet>>& result, std::vector<vrSet>& current,
                           std::map<std::vector<int>, bool>& produced, const qkTimeout_Base* timeout);

// Turns a component name into its prefix form ("pyrido", "thieno", "[1,3]oxazolo", "naphtho");
// quinoline and isoquinoline take their short forms quino and isoquino.
void PrefixizeRingNameEnding(std::string& name);
