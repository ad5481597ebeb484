#pragma once
// SNNamedObjectFinder: perceives the characteristic groups of a named object's molecule, the
// atoms no parent may hold, and chooses the principal kind with its matches. It also holds the
// candidate parents of a choice and the seniority rules and criteria that thin them: each
// criterion keeps the candidates best on one property and, for a locant property, narrows
// their numberings to the best ones. The perception passes look at single atoms and their
// surroundings; each files SNQueryMatch records (anchor atom as the first atom, the group's
// atoms as matched atoms) under the group's kind.

#include "sn_basetype.h"
#include "sn_querygroup.h"

#include "vrSet.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SNFunctionalGroupMatch;
class SNFunctionalNameSyntax;
class SNNamedObject;
class SNHydrideNumberingChoice;
class SNLocant;
class SNParentHydride;
class SNParentSubstituent;
class vrMolecule;
class vrSetArray;
class vrSymmetry;

// A working list of candidate parents, in seniority order as the rules leave it.
using SNCandidateList = std::list<SNParentHydride*>;
// Atom sequences of candidate parents: chains from end to end, ring blocks in index order.
using SNAtomSequenceList = std::list<std::vector<int>>;

// Turns an atom colouring into a set array: the non-empty colours in increasing order, each
// sized to setSize. False when every colour was empty.
bool AtomColorMapToSetArray(int setSize, const std::map<int, vrSet>& colours, vrSetArray& out);

// Orders element signatures (element number to count, highest element first): the higher
// element first, at one element the higher count, and a longer signature before its prefix.
struct ISOTOPESORT {
    bool operator()(const std::map<int, int, std::greater<int>>& a,
                    const std::map<int, int, std::greater<int>>& b) const;
};

class SNNamedObjectFinder {
public:
    SNNamedObjectFinder(const SNNamedObject* named, bool ringRulesOnly);
    virtual ~SNNamedObjectFinder();
    SNNamedObjectFinder(const SNNamedObjectFinder&) = delete;
    SNNamedObjectFinder& operator=(const SNNamedObjectFinder&) = delete;

    void GetAtomicTopology();
    void FindHeteroAtoms();
    // Adds the atoms of groups that are always cited as prefixes or whole (nitro, nitroso,
    // isocyanide, azide, isocyanates, cyanates) and of halogens in oxo acid form.
    void FindForbiddenSubstituents(const vrMolecule& mol, vrSet& forbidden) const;
    vrSet* GetRequiredBaseAtoms();

    // The principal kind and its best ranked matches; false (kind untouched) when the molecule
    // has no characteristic group that counts.
    bool ChoosePrincipalGroup(molecularBaseType& kind, std::vector<SNQueryMatch>& matches);
    // The principal kind (out) and the first parent for it: a chain or ring that carries its
    // matches, or an empty parent holding them; the scratch map comes back empty. Returns whether
    // the last chain search it ran recognised a peptide chain.
    bool FindFunctionalGroup(SNGroupMatches& matches, molecularBaseType& kind);
    // The candidates of the candidate list that carry principal matches move to `out`, most
    // senior first; the others stay.
    void PrioritizeAtomicChains(SNCandidateList& out, const SNFunctionalNameSyntax* syntax,
                                const std::vector<SNQueryMatch>& matches);
    // Gives the parent and its duplicate chains the principal matches that lie on them.
    void GetFunctionalMatchesOnChain(const SNFunctionalNameSyntax* syntax, const std::vector<SNQueryMatch>& matches,
                                     SNParentHydride* parent);
    // The group matches that lie on the candidate atoms and avoid the principal atoms (both
    // empty for no restriction), one copy per distinct match.
    void GetFunctionalGroupsByType(const vrMolecule& mol, SNGroupMatches& out, const vrSet& candidate,
                                   const vrSet& principal);
    void ApplyChainAndPGRestrictions(const vrSet& candidate, const vrSet& principal, SNGroupMatches& out) const;

    // Acid centres with their arms, classified by kind, joined when bonded, with the anhydride
    // links between them; may add the atoms of nitrogen acids to the forbidden atoms.
    void GetAcidMatches(const vrMolecule& mol, SNGroupMatches& matches);
    void GetDoublyBondedChalcogenMatches(const vrMolecule& mol, SNGroupMatches& matches) const;
    void GetChalcogenMatches(const vrMolecule& mol, SNGroupMatches& matches) const;
    void GetNitrogenMatches(const vrMolecule& mol, SNGroupMatches& matches) const;
    void GetChargeMatches(const vrMolecule& mol, SNGroupMatches& matches) const;

    bool IsNeighborInSet(const vrSet& set, int atom, int* out) const;

    // ---- Candidates ----
    // The finder owns the candidates it is given; the working lists below only point at them.
    SNParentHydride* AdoptCandidate(std::unique_ptr<SNParentHydride> candidate);
    SNCandidateList& GetCandidateList() { return m_candidateList; }
    SNParentHydride* GetBaseGroup() const { return m_baseGroup; }
    void SetBaseGroup(SNParentHydride* candidate) { m_baseGroup = candidate; }
    // For a caller that only wants to know which candidate wins and numbers it again itself: a
    // lone candidate left is not narrowed any further.
    void SetChoiceOnly(bool on) { m_choiceOnly = on; }
    // Hands the base group to the caller, who owns it from then on (null when none).
    std::unique_ptr<SNParentHydride> ReleaseBaseGroup();
    // Takes the candidate off the list (when given) and off the finder's list, and destroys it.
    void RemoveFromConsideration(SNParentHydride* candidate, SNCandidateList* list);
    // Destroys the candidates of the list but the base group and its duplicate chains.
    void DisposeAtomicChains(SNCandidateList& list);

    // ---- Base group ----
    // Chooses the parent of the named object; the caller owns it (null when none was chosen).
    // With `choiceOnly` the caller numbers the parent again itself: a lone candidate is not
    // narrowed and the parent finds no substituents.
    static std::unique_ptr<SNParentHydride> IdentifyBaseGroup(SNNamedObject* named, bool& peptidesFound,
                                                              bool ringRulesOnly, bool choiceOnly = false);
    bool FindBaseGroup();
    // For a caller that chose the principal kind on this finder (ChoosePrincipalGroup): the
    // parent the finder chooses, as IdentifyBaseGroup's choice-only answer, on the groups it
    // perceived then; the caller owns it (null when none).
    std::unique_ptr<SNParentHydride> IdentifyBaseGroupChoice(bool& peptidesFound);
    // The same choice for a caller with a parent of its own to fall back on: null where the
    // finder refuses; only the time limit passes through.
    std::unique_ptr<SNParentHydride> IdentifyBaseGroupChoiceOrNone();
    // That choice for a caller that tests it against several forms of parent: it is searched
    // for once and kept until IdentifyBaseGroupChoiceOrNone hands it over or it is dropped, as
    // each search costs about as much as the rest of the parent's choice (null where the finder
    // refuses).
    const SNParentHydride* PeekBaseGroupChoiceOrNone();
    void DropKeptBaseGroupChoice()
    {
        m_keptChoice.reset();
        m_choiceKept = false;
    }

    // ---- Chain candidates ----
    // Collects the candidate sequences of the molecule and hands them to the pruning step; the
    // list is emptied first. Returns whether a peptide chain was recognised.
    bool FindAtomicChains(const molecularBaseType& kind, SNCandidateList& candidates, const vrSet* extra);
    void FindLongestLocalChain(const int& start, const int& from, const vrSet& forbidden,
                               SNAtomSequenceList& sequences);
    void FindLongestLocalChain(const int& start, const int& from, const vrSet& forbidden, SNAtomSequenceList& sequences,
                               std::vector<int>& path);
    // Moves the sequence into the list (an empty one is dropped).
    void InsertAtomicChain(std::vector<int>& sequence, SNAtomSequenceList& sequences);
    // The candidates that sit on the molecule's symmetry so that a symmetric name can be built
    // on them, most senior first; they stay owned by the candidate list.
    void GetSymmetricOverrideChain(const SNCandidateList& candidates, SNCandidateList& chosen);
    // Screens the sequences, trims them by characteristic groups, drops those inside longer
    // ones and makes one candidate parent per survivor.
    bool CleanupChainCandidateList(const molecularBaseType& kind, SNAtomSequenceList& sequences,
                                   SNCandidateList& candidates);

    // ---- Parent seniority rules ----
    // Thins the list by the preselections and the rule lists; returns its front.
    SNParentHydride* GetHighPriorityChain(SNCandidateList& list, bool principalPreselection);
    void ApplyPriorityRules(SNCandidateList* list);
    void ApplyRingPriorityRules(SNCandidateList* list);

    // ---- Seniority criteria, in the order the rule lists call them ----
    void MaximizeNumberOfHeteroAtoms(SNCandidateList* list);
    void MaximizeNumberOfSkeletalAtoms(SNCandidateList* list);
    void MaximizeNumberOfSeniorAcyclicHeteroatoms(SNCandidateList* list);
    void MaximizeNumberOfMultipleBonds(SNCandidateList* list);
    void MaximizeNumberOfDoubleBonds(SNCandidateList* list);
    void GetAllHeteroAtomLowestLocants(SNCandidateList* list);
    void GetPrioritizedHeteroAtomLowestLocants(SNCandidateList* list, const std::map<int, int>& priority);
    void MinimizeRadicalLocants(SNCandidateList* list);
    void MinimizeAnionLocants(SNCandidateList* list);
    void MinimizeCationLocants(SNCandidateList* list);
    void MinimizeAttachmentLocants(SNCandidateList* list);
    void MinimizePrincipalGroupLocants(SNCandidateList* list);
    void MinimizeIndicatedHydrogenLocants(SNCandidateList* list);
    void MinimizeSuffixIndicatedHydrogenLocants(SNCandidateList* list);
    void MinimizeHydroLocants(SNCandidateList* list);
    void MinimizeMultipleBondLocants(SNCandidateList* list);
    void MaximizeNumberOfSubstituents(SNCandidateList* list);
    void MinimizeLocantsOfSubstituents(SNCandidateList* list);
    void MinimizeAlphabetizationOfSubstituents(SNCandidateList* list);
    void MinimizeLocantsOfAlphabeticalSubstituents(SNCandidateList* list);
    void MinimizeLocantsOfAlphabeticalSubstituents2(SNCandidateList* list);
    void MaximizeNumberOfAtomsWithNonstandardBondingNumbers(SNCandidateList* list);
    void MinimizeLocantsOfAtomsWithNonstandardBondingNumbers(SNCandidateList* list);
    void MaximizeNumberOfIsotopes(SNCandidateList* list);
    void MinimizeLocantsOfIsotopes(SNCandidateList* list);
    void MaximizeNumberOfStereoBonds(SNCandidateList* list, const int& code);
    void MinimizeLocantsOfStereoBonds(SNCandidateList* list, const int& code);
    void MaximizeNumberOfStereoAtoms(SNCandidateList* list, const int& code);
    void MinimizeLocantsOfStereoAtoms(SNCandidateList* list, const int& code);

    // Narrow both candidates to their maps and compare their sorted atom (bond) locants: the
    // lower one's current numbering is appended to the winners, both (first, second) on a tie.
    void GetChainLowAtomLocants(SNParentHydride& first, SNParentHydride& second, std::map<int, int>& firstMap,
                                std::map<int, int>& secondMap, std::vector<SNHydrideNumberingChoice>& winners) const;
    void GetChainLowBondLocants(SNParentHydride& first, SNParentHydride& second, const vrSet& firstBonds,
                                const vrSet& secondBonds, std::vector<SNHydrideNumberingChoice>& winners) const;

    const SNGroupMatches& GetGroupMatches() const { return m_groupMatches; }
    const vrSet& GetForbiddenSubstituentAtoms() const { return m_forbidden; }
    const std::map<int, int>& GetEndPoints() const { return m_endPoints; }
    const vrSet& GetHeteroAtoms() const { return m_heteroAtoms; }

private:
    // FindBaseGroup, its peptide mark raised on the named object, which keeps it for its life.
    bool FindBaseGroupMarkingPeptides();
    // What the filing of principal matches reads of a parent: its atoms with its duplicate
    // chains', its own, each duplicate chain's, its kind and the first atom of its first
    // numbering (asked for only when the filing needs it; none for a ring).
    struct MatchHolder {
        const vrSet* allAtoms = nullptr;
        const vrSet* ownAtoms = nullptr;
        std::vector<const vrSet*> duplicateAtoms;
        bool ring = false;
        bool heterochain = false;
        std::function<int()> firstNumberedAtom;
    };
    // The principal matches such a parent carries, filed by the atoms of the parent or duplicate
    // chain that holds each (empty key: held by no skeleton).
    std::map<std::vector<int>, std::vector<SNFunctionalGroupMatch>>
    FileMatchesOn(const SNFunctionalNameSyntax* syntax, const std::vector<SNQueryMatch>& matches,
                  const MatchHolder& holder);
    // The principal kind and its ranked matches among the perceived ones (kind None when
    // nothing qualifies); false when the molecule's charges sit on no group.
    bool PickPrincipalKind(const SNGroupMatches& found, molecularBaseType& kind, std::vector<SNQueryMatch>& matches);
    // Takes the parent as the base group (the finder keeps owning it, off the candidate list).
    SNParentHydride* TakeAsBaseGroup(std::unique_ptr<SNParentHydride> parent);
    // An empty base group made when there is none.
    SNParentHydride* EnsureBaseGroup();
    // An empty base group carrying several matches of the kind becomes a multiplicative parent
    // (a holder with one duplicate chain per match) or the best single-match parent.
    void SplitSkeletonlessGroups(molecularBaseType kind, bool& result);
    // Whether the molecule maps the two matches onto each other; their atom sets come back as
    // the comparison used them, and the symmetry it was perceived on.
    bool MatchesPairSymmetrically(molecularBaseType kind, vrSet& first, vrSet& second,
                                  std::unique_ptr<vrSymmetry>& symmetry) const;
    // Two alike ring systems joined by one bond become one ring-assembly candidate; assemblies of
    // more than two blocks give way to their longest chains of blocks.
    void MergeRingAssemblyCandidates(SNCandidateList& candidates);
    // Alike candidates that sit symmetrically on either side of a linking unit: the second
    // becomes a duplicate chain of the first, whose plain copy stays a candidate too. The units
    // are the atom sets that may link two parents; carrierReach is the principal groups' reach
    // (PruningCarrierReach), which the caller has.
    void FindSymmetricRepeats(molecularBaseType kind, const std::vector<SNQueryMatch>& principal,
                              const vrSet& principalAtoms, const vrSet& carrierReach, std::vector<vrSet> units,
                              SNCandidateList& candidates);
    // Most senior first; equally senior multiplied candidates that repeat the same duplicates
    // take each other as duplicates too.
    void SortAndJoinRepeats(molecularBaseType kind, const std::vector<SNQueryMatch>& principal,
                            const vrSet& principalAtoms, SNCandidateList& candidates);
    // A fresh candidate over the same atoms and numberings, with the principal matches on it.
    SNParentHydride* FreshRepeatCopy(const SNParentHydride& of, molecularBaseType kind,
                                     const std::vector<SNQueryMatch>& principal) const;
    // Hands the candidate over to a new owner: the finder forgets it without destroying it.
    void DisownCandidate(SNParentHydride* candidate);
    bool IsSubstituentContext() const;
    const vrSet& AttachmentAtoms() const;
    // The atom's counterpart in the outermost molecule (-1 when it has none) and that molecule's
    // named object; its valence.
    int OutermostAtom(int atom, const SNNamedObject** outermost) const;
    int OutermostValence(int atom) const;
    // Whether the atom's counterpart in the outermost molecule has a non-standard valence.
    bool OutermostIsNonStandard(int atom);

    // The removal protocols of the criteria. Max: the largest value stays. Pairwise: the
    // lowest atom locants of each candidate's map (or the one map for all) stay. List: the
    // lowest list a narrowing operation returns stays.
    template <typename Value>
    void KeepLargest(SNCandidateList* list, Value value, int start = 0);
    template <typename MapOf>
    void KeepLowestAtomLocants(SNCandidateList* list, MapOf mapOf, bool assemblyMode = false);
    void KeepLowestLocantList(SNCandidateList* list, void (SNParentHydride::*operation)(std::list<SNLocant>*));
    void RemoveAheadOf(SNCandidateList* list, SNCandidateList::iterator at);
    // Skeletal atoms of the outermost molecule whose bonding number is not the standard one.
    bool HasNonstandardBondingNumber(int atom, int* shiftedElement, int* valence);
    // The substituents of the candidate in citation groups (front-cited, multiply attached, prefixes).
    struct CitationGroups {
        std::vector<std::map<std::string, std::vector<const SNParentSubstituent*>>> prefixes, multiple, front;
    };
    CitationGroups LoadCitationGroups(const SNParentHydride& candidate) const;

    // One walk per start atom and symmetry class of the arrival atom.
    void WalkOnce(int start, int from, const vrSet& forbidden, SNAtomSequenceList& sequences);
    // The arrival atoms walked from each start atom.
    std::map<int, std::vector<int>> m_walkRecord;
    // Perceived on the first arrival atom that another of its element may share a class with.
    const vrSymmetry* m_walkSymmetry = nullptr;
    bool m_walkSymmetryAsked = false;

    bool m_ringRulesOnly = false;
    bool m_choiceOnly = false;
    // Set while the principal-group search collects its candidates, which it ranks by the
    // principal groups each carries: ring blocks that carry fewer than another are not built.
    bool m_rankedChainSearch = false;
    std::list<std::unique_ptr<SNParentHydride>> m_owned;
    SNCandidateList m_candidateList;
    SNParentHydride* m_baseGroup = nullptr;
    // The atom sets of the chains the chain pruning recognised as peptide chains.
    std::vector<vrSet> m_peptideChainSets;
    std::map<const SNParentHydride*, CitationGroups> m_citationCache;
    std::map<int, bool> m_nonstandardCache;
    // The outermost molecule's atoms of non-standard valence, found on the first question.
    bool m_outermostNonStandardKnown = false;
    vrSet m_outermostNonStandard;
    std::map<int, int> m_endPoints;
    vrSet m_heteroAtoms;
    vrSet m_requiredBaseAtoms;
    vrSet m_barredPrincipalAtoms;
    vrSet m_forbidden;
    SNGroupMatches m_groupMatches;
    bool m_groupMatchesFound = false;
    const SNNamedObject* m_named;
    // PeekBaseGroupChoiceOrNone's answer, not yet handed over.
    std::unique_ptr<SNParentHydride> m_keptChoice;
    bool m_choiceKept = false;
};
