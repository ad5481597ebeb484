#pragma once
// SNParentHydride: the chain or ring system a name is built on. It holds the parent's atoms and
// bonds, its candidate numberings and the lowest-locant rules that narrow them, its principal
// group, the copies of it a multiplicative name cites (duplicate chains) and the substituents
// that hang on it. MakeParentHydride picks the class for a kind, detected from the topology
// when not given.

#include "sn_basetype.h"
#include "sn_fixedlocants.h"
#include "sn_hydrideNumberingChoice.h"
#include "sn_locant.h"
#include "sn_parentOwner.h"
#include "vrSet.h"

#include <list>
#include <map>
#include <string>
#include <vector>

class qkTimeout_Base;
class vrMolecule;
class vrSymmetry;

using SNAtomSequences = std::vector<std::vector<int>>;
using SNNumberingChoices = std::list<SNHydrideNumberingChoice>;
// A locant list to the atom sequences of the numberings that give it, lowest list first.
struct SNLocantListOrder {
    bool operator()(const std::list<SNLocant>& a, const std::list<SNLocant>& b) const;
};
using SNLocantKeyMap = std::map<std::list<SNLocant>, SNAtomSequences, SNLocantListOrder>;
using SNSubstituentMap = std::map<int, std::vector<SNParentSubstituent*>>;

class SNParentHydride {
public:
    explicit SNParentHydride(const SNParentOwner* owner);
    SNParentHydride(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydride(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);
    SNParentHydride(const SNParentHydride&) = delete;
    SNParentHydride& operator=(const SNParentHydride&) = delete;
    virtual ~SNParentHydride();

    // Kind detection from the topology: 101 to 108, never 109.
    static molecularBaseType DetermineChainType(const vrMolecule& mol, const vrSet& atoms);

    virtual void Initialize() { }
    virtual bool IsTypeDetectedRight() { return true; }
    virtual bool UseKisMultiplicityPrefix() { return HasSubstituents(); }
    virtual bool IsSaturated() { return false; }
    virtual bool IsRing() const { return false; }
    virtual const vrSet& GetInteriorAtoms() const { return interiorAtoms; }
    virtual bool UseSkeletalReplacement() const { return skeletalReplacement; }
    virtual bool MinimizeUnsaturationLocants() const;
    void StereoHandled() { stereoHandled = true; }
    virtual const std::string& GetName(bool& retained, bool& flag, std::string& suffix1, std::string& suffix2,
                                       std::string& heteroLocants);
    const vrSet& GetPotentialStereoAtoms() const { return potentialStereoAtoms; }
    const vrSet& GetPotentialStereoBonds() const { return potentialStereoBonds; }
    virtual const std::map<int, vrSet>& GetUnsaturatedBonds() const;
    // The given multiple bonds in every Kekule form of the parent's benzene-like rings, the
    // given set first; only it when the rings allow no other form.
    virtual std::vector<vrSet> GetKekuleFormsOf(const vrSet& bonds) const { return {bonds}; }
    virtual std::string GetDehydroPrefix() const { return {}; }
    virtual SNLocant GetAtomLocant(const int& atom) const;
    virtual SNLocant GetBondLocant(const int& bond) const;
    virtual void FindLowestHydroLocants(std::list<SNLocant>*) { }
    virtual void FindLowestIndicatedHydrogenLocants(std::list<SNLocant>*) { }
    virtual void FindLowestSuffixIndicatedHydrogenLocants(std::list<SNLocant>*) { }
    const SNStereoAtomMap& GetStereoAtoms() const { return stereoAtoms; }
    const SNStereoBondMap& GetStereoBonds() const { return stereoBonds; }
    virtual bool IsBenzene() const { return false; }
    virtual int GetNumRingBlocks() const { return 0; }
    virtual bool IsRingAssembly() const { return false; }
    virtual int GetNumRingAssemblyBlocks() const;
    virtual bool IsBenzeneAssembly() const { return false; }
    virtual bool UseIndicatedHydrogen() const { return false; }
    virtual const vrSet& GetRingBlocks() const { return emptySet; }
    virtual const vrSet& GetSpiroAtoms(bool own) const;
    virtual const vrSet& GetBridgeAtoms() const { return emptySet; }
    virtual const vrSet& GetChainBridgeAtoms() const { return emptySet; }
    virtual const vrSet& GetBridgeheadAtoms() const { return emptySet; }
    virtual const vrSet& GetFusionAtoms() const { return fusionAtoms; }
    virtual vrSet GetChainBridgeAtoms(const SNHydrideNumberingChoice*) const { return GetChainBridgeAtoms(); }
    virtual vrSet GetBridgeheadAtoms(const SNHydrideNumberingChoice*) const { return GetBridgeheadAtoms(); }
    virtual vrSet GetFusionAtoms(const SNHydrideNumberingChoice*) const { return GetFusionAtoms(); }
    virtual vrSet GetInteriorAtoms(const SNHydrideNumberingChoice*) const { return GetInteriorAtoms(); }
    // The fused parent's numberings as made, before the lowest-locant rules; none elsewhere.
    virtual const SNNumberingChoices* GetInitialNumberingOrder() const { return nullptr; }
    virtual const vrSet* GetBaseRingSet(const SNHydrideNumberingChoice*) const { return nullptr; }
    virtual const vrSet& GetAssemblyEndpointRings() const { return emptySet; }
    virtual const vrSet& GetPrefixIndicatedHydrogenAtoms() const { return emptySet; }
    virtual const vrSet& GetSuffixIndicatedHydrogenAtoms() const { return emptySet; }
    virtual const vrSet& GetAssemblyEquivalentAtoms(int atom) const;
    virtual const std::map<int, vrSet>& GetBridgeSegments() const { return bridgeSegments; }
    virtual bool UseIndicatedHydrogenInRingBlock(const int&) const { return UseIndicatedHydrogen(); }
    virtual const std::vector<vrSet>& GetSpiroSegments() const { return spiroSegments; }
    virtual int GetUniqueSpiroSegNamesCount() const { return 0; }
    virtual void SetIsRingAssembly(bool) { }
    virtual void AssignIndicatedHydrogens() { }
    virtual void CleanupIndicatedHydrogens() { }
    virtual void ReassignIndicatedHydrogens() { }
    // Whether the parent's hydro prefixes are substituents of it, cited with the other prefixes
    // (no ring namer writes them into its base name).
    virtual bool CitesHydroAsSubstituents() const { return false; }
    // The atoms those substituents stand on in the first numbering; empty where there are none.
    virtual vrSet GetHydroSubstituentAtoms() const { return vrSet(); }
    virtual void FigureOutIndicatedHydrogens() { }
    virtual void UpdateChainData();
    virtual void CleanupSubstituents() const;
    virtual void GetStereochemicalInfo() const;
    virtual void GetPossibleChains() const;
    virtual void GenerateNumberingChoices() const;
    // The longest chains of ring blocks of an assembly or spiro system, each in path order.
    virtual void GenerateRingBlocksChainNumChoices() const;
    virtual void RemoveUnwantedNumberingChoices(const SNLocantKeyMap& keys) const;

    // Seniority of candidate parents: principal groups, then duplicate chains, then size.
    bool operator>(const SNParentHydride& other) const;
    int rank() const;
    qkTimeout_Base* GetTimeout() const;

    // Lowest-locant rules; each keeps the numberings giving the lowest list, never all lost.
    void RegenerateNumberingChoices();
    void FindLowestAtomLocants(const std::map<int, int>& counts, bool pairJunctions);
    // The heteroatoms lowest together, then element by element in the ring's or chain's seniority
    // order.
    void FindLowestHeteroatomLocants();
    void FindLowestBondLocants(const vrSet& bonds);
    // How a bridged or spiro system's bonds compare under the numbering, lowest first: the count
    // of compound locants among them, then each bond's pair of locants in ascending order.
    std::list<SNLocant> BridgedBondKey(const SNHydrideNumberingChoice& choice, const vrSet& bonds) const;
    void FindLowestSubstituentLocants(std::list<SNLocant>* lowest);
    void FindLowestGlobalLocants();
    // Numberings still tied take the stereo rule last: lower locants to Z, then E bonds, then to
    // R, r, S and s centres, so that the drawing's atom order never picks the name.
    void FindLowestStereoLocants();
    void FindLowestAlphabeticalSubstituentLocants(std::list<SNLocant>* lowest);
    // Alphabetization name to the parent atoms carrying substituents of that name.
    void LoadLocantsAlphabeticallyBySubstituentName(std::map<std::string, std::multimap<int, int>>& out,
                                                    bool multiAttachedOnly) const;
    using SNSubstituentsByName = std::map<std::string, std::vector<const SNParentSubstituent*>>;
    // Substituents in citation groups (first: hydrogen, single, hydro; second: multiply attached;
    // third: cited in front), one map of full names per alphabetization name.
    void LoadSubstituentsByAlphabeticalCitationName(std::vector<SNSubstituentsByName>& first,
                                                    std::vector<SNSubstituentsByName>& second,
                                                    std::vector<SNSubstituentsByName>& third) const;

    // Principal group and duplicate chains; ownership passes to this parent.
    void AddPrincipalGroup(SNPrincipalGroup* group);
    void ClearPrincipalGroup();
    const SNPrincipalGroup* GetPrincipalGroup() const { return principalGroup; }
    vrSet GetAllPrincipalAtoms() const;
    void GetAllPrincipalAtoms(vrSet& atoms) const;
    void AddDuplicateChain(SNParentHydride* other, const std::vector<std::pair<int, int>>& pairs);
    // Pairs each atom with the first free atom of the other chain in its symmetry class.
    void AddDuplicateChain(SNParentHydride* other, const vrSymmetry& symmetry);
    const std::vector<SNParentHydride*>& GetDuplicateChains() const { return duplicateChains; }
    const vrSet& GetMultiplicativeEquivalentAtoms(int atom) const;
    const vrSet* GetSilentMultiplicativeEquivalentAtoms(int atom) const;
    void AddAtomsForTrivialName(const vrSet& atoms);

    void FindSubstituents() const;
    bool HasSubstituents() const;
    // The same, the hydro prefixes of the parent left out.
    bool HasSubstituentsBesideHydro() const;
    void SetHasSubstituentsMark() { hasSubstituentsMark = true; }
    const SNSubstituentMap& GetSubstituents() const { return substituents; }
    static SNParentSubstituent* BuildSubstituentFromAtom(const SNParentOwner* owner, int atom, const vrSet& barrier,
                                                         int bond);
    void FindUnsaturatedBonds() const;

    // Ring blocks and their chains.
    const SNAtomSequences& GetRingBlockChains() const { return ringBlockChains; }
    // The components of an assembly: blocks joined through spiro atoms make one.
    void GetGroupsOfRingBlocks(std::vector<vrSet>& out) const;
    // One candidate parent per longest chain of components (the caller owns them).
    void GetLongestRBChainsHydrides(const SNParentOwner* owner, std::list<SNParentHydride*>& out) const;
    bool IsSimpleMonocyclicRing() const;
    static void AddNeighborsToRBChain(SNAtomSequences& chains, const std::map<int, std::vector<int>>& adjacency,
                                      int block, int depth);

    // The lowest locant the atom can be cited under.
    SNLocant GetParentAtomLocant(int atom, bool withAssemblyEquivalents) const;
    void SetFixedLocants(const SNFixedLocants& fixed);

    const vrSet& GetChainAtoms() const { return chainAtoms; }
    const vrSet& GetChainBonds() const { return chainBonds; }
    const vrSet& GetHeteroatoms() const { return heteroatoms; }
    const vrSet& GetAllChainAtoms() const { return allChainAtoms; }
    void GetAllChainAtoms(vrSet& out) const;
    void GetAllChainBonds(vrSet& out) const;
    molecularBaseType GetBaseType() const { return baseType; }
    const vrMolecule& GetMolecule() const { return *molecule; }
    const SNParentOwner* GetOwner() const { return owner; }
    int GetDoubleBondCount() const { return doubleBondCount; }
    int GetTripleBondCount() const { return tripleBondCount; }
    bool HasAnion() const { return hasAnion; }
    bool HasCation() const { return hasCation; }
    bool HasRadical() const { return hasRadical; }
    bool HasStereo() const { return hasStereo; }
    // Generates the numbering choices when they are pending.
    const SNNumberingChoices& GetNumberingChoices() const;

protected:
    void FinishConstruction();
    // Files the choice under its list (an empty list files nothing) and keeps the lowest.
    void FilterByLists(const std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>>& lists,
                       std::list<SNLocant>* lowest) const;

    std::string name;
    mutable SNNumberingChoices numberingChoices;
    vrSet interiorAtoms;
    vrSet fusionAtoms;
    mutable vrSet inheritedSpiroAtoms;
    vrSet emptySet;
    std::map<int, vrSet> bridgeSegments;
    std::vector<vrSet> spiroSegments;
    molecularBaseType baseType = baseTypeNone;
    bool hasAnion = false;
    bool hasCation = false;
    bool hasRadical = false;
    mutable bool hasStereo = true;
    bool stereoHandled = false;
    mutable vrSet potentialStereoAtoms;
    mutable vrSet potentialStereoBonds;
    mutable SNStereoAtomMap stereoAtoms;
    mutable SNStereoBondMap stereoBonds;
    int doubleBondCount = 0;
    int tripleBondCount = 0;
    mutable bool unsaturatedBondsFound = false;
    mutable std::map<int, vrSet> unsaturatedBonds;
    mutable bool choicesPending = true;
    bool trivialNameAtomsAdded = false;
    mutable SNAtomSequences ringBlockChains;
    bool skeletalReplacement = false;
    vrSet chainAtoms;
    vrSet chainBonds;
    vrSet heteroatoms;
    vrSet allChainAtoms;
    vrSet allChainBonds;
    const vrMolecule* molecule;
    const SNParentOwner* owner;
    SNPrincipalGroup* principalGroup = nullptr;
    bool hasSubstituentsMark = false;
    mutable bool substituentsFound = false;
    mutable SNSubstituentMap substituents;
    std::vector<SNParentHydride*> duplicateChains;
    std::map<int, vrSet> equivalentAtoms;

private:
    void Register();
    void RefreshAfterChange();
    // Guards the base chain numbering against re-entering itself.
    mutable bool generating = false;
};

// An acyclic parent: numbered from one end or the other.
// Sorts candidate parents by their seniority, best first.
template <typename T>
struct SNGreater;
template <>
struct SNGreater<SNParentHydride*> {
    bool operator()(const SNParentHydride* a, const SNParentHydride* b) const { return *a > *b; }
};

class SNParentHydrideChain : public SNParentHydride {
public:
    SNParentHydrideChain(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydrideChain(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);
};

// 2 when the atoms are a phane: one ring block whose large ring runs through mancude beads
// joined by chains; 0 otherwise.
int DetectPhanes2(const vrMolecule& mol, const vrSet& atoms);

// The factory: null for a null owner or a kind outside 101-109 (109: detected). The caller owns
// the parent; an exception from its construction deletes it and passes on.
SNParentHydride* MakeParentHydride(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
SNParentHydride* MakeParentHydride(const SNParentOwner* owner, const std::vector<int>& sequence);
SNParentHydride* MakeParentHydride(const SNParentOwner* owner, const SNAtomSequences& sequences);

// Primed locants for the symmetry-equivalent atoms of the other matches of repeated principal
// groups (the parent's own, then its duplicate chains'), added to the map.
void SetupCustomMultiplicativeLocants(const vrSymmetry& symmetry, const SNParentHydride& parent, SNLocantMap& locants);
// Whether a name part beginning with the character takes a hyphen before it.
bool NeedsAHyphen(char c);

// The bond between two atoms, -1 when they are not bonded or either is not an atom.
int SNFindBond(const vrMolecule& mol, int atom1, int atom2);
// Bond order 1, 2 or 3 of a bond code (aromatic counts 1 here, as in a Kekule form).
int SNBondOrder(const vrMolecule& mol, int bond);
