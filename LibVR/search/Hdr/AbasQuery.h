#pragma once
// One prepared query component: a data source over the component plus what the matcher needs
// beyond the raw structure (hydrogen-like, ignorable and link-node atoms, per-atom ranges, bond
// masks, query reaction centres, symmetry, atom and fragment priorities) and the search path with
// its stereo and link-node checkpoints.

#include "EnhancedStereoData.h"
#include "vrMolSource.h"
#include "vrSearchOptions.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class AbasQuery;
class qkTimeout_Base;
class vrReaction;
class vrStereoModel_Dbd;
class vrStereoModel_Tet;
class vrSymmetry;

// What orders the query atoms: the rarest kinds first.
struct AtomPriorityDescription {
    AtomPriorityDescription(const AbasQuery& query, int atom, bool inRxnCtr, const vrSymmetry& symmetry,
                            const vrSearchOptions& options);

    int m_type = 0;  // hydrogen stored as 0, carbon as 1
    int m_minDegree = 0;
    bool m_notLinkNode = true;
    bool m_plainType = true;
    bool m_stereo = false;
    bool m_isotope = false;
    bool m_charged = false;
    bool m_radical = false;
    bool m_inRxnCtr = false;
    bool m_genericOrLinkNode = false;
    bool m_multipleBonds = false;
    int m_atom = -1;
    int m_symmetricNeighbours = 0;

    bool operator<(const AtomPriorityDescription& other) const;
};

// Whether a comes before b; stereo-early weighs stereo right after the plain-type key.
struct CompareAtomPriorityCharacteristics {
    bool m_stereoEarly = false;
    bool operator()(const AtomPriorityDescription& a, const AtomPriorityDescription& b) const;
};

struct FragmentPriorityDescription {
    FragmentPriorityDescription(int frag, const vrSet& atoms, const vrSet& rxnCtrAtoms, const AbasQuery& query,
                                const vrSymmetry& symmetry, const vrSearchOptions& options);

    int m_frag = -1;
    std::vector<AtomPriorityDescription> m_atoms;
    vrSet m_types;
    int m_origin = -1;

    bool operator<(const FragmentPriorityDescription& other) const;
};

// Whether a query bond's reaction-centre mark accepts the target bond's mark (7: none).
bool RxnCenterMarksAgree(int queryMark, int targetMark);
// The valence an atom of that element and charge would have uncharged.
int FindNeutralValence(int element, int valence, int charge);

class AbasQuery : public vrMolSource {
public:
    struct CheckpointInfo {
        enum Kind { kTetrahedral = 0, kDoubleBond = 1, kLinkNode = 2 };
        int m_position = -1;
        int m_kind = kTetrahedral;
        int m_index = -1;  // the centre atom, the double bond or the link node
    };

    // Throws vrErr2 2167 when a plain bond at a link node is not single.
    AbasQuery(const vrMolecule& component, const vrReaction* reaction, bool useInPlace, const vrSearchOptions& options,
              bool tetStereoNeeded, bool aromaticTolerance, EnhancedStereoData& shared,
              std::vector<int>& targetFeatureless, const vrSet& domainT, qkTimeout_Base* timeout, Target_Common* target,
              unsigned short version);
    ~AbasQuery() override;

    bool HasStoichiometry() const override;
    const vrSet& ReactantAtoms() const override;
    const vrSet& ProductAtoms() const override;
    const vrSet& RxnCtrAtomsOverall() const override;
    const vrSet& RxnCtrBondsOverall() const override;

    void MakeQHRanges(const vrSearchOptions& options);
    void FindSimpleAtoms(bool noSimple, bool exactHydrogens);
    const vrSymmetry* GetSymmetry() const;
    void PrepNewT(bool independentFragments, bool fractionalTargetStoichiometry);

    // The search path.
    void PrepStereoTet(const vrSet& tetOfInterest);
    void PrepStereoDB(const vrSet& dbOfInterest);
    void ConstructPath(const vrSearchOptions& options, bool tetNeeded, bool dbNeeded, const vrSet& dbOfInterest);
    int PickOriginAtomInFragment(const FragmentPriorityDescription& description, const vrSet& candidates) const;

    const vrSearchOptions& GetOptions() const { return m_options; }
    const vrMolecule& GetComponent() const { return *m_component; }

    // Pairwise tests of the search.
    bool AtomMatch(int queryAtom, int targetAtom) const;
    bool AtomMatch_Type(int queryAtom, int queryType, int targetAtom, int targetType) const;
    bool FlexMatch_AtomList(const vrSet& list, int targetAtom, int targetType) const;
    bool BondMatch(int queryBond, int targetBond) const;
    bool AtomsMatch(vrSet queryAtoms, vrSet targetAtoms) const;
    bool DoesTargetAtomMatchQueryImplicitHydrogen(int targetAtom) const;
    bool DoesQueryAtomMatchImplicitHydrogen(int queryAtom, bool isotopeTests, bool strictAbundance) const;

    // Matching state of the current fragment.
    void SetUpNewFragmentState(bool independentFragments, const std::vector<double>& targetStoichiometry,
                               const std::vector<int>& targetFragOfAtom, const vrSetArray* targetFragAtoms);
    void ResetMatchState(int targetAtoms, int targetBonds);
    bool IsCurrentFragmentEmpty() const;
    void MapStart(int targetAtom);
    void UnmapStart();
    void IncrementPath(int targetAtom, int targetBond);
    void DecrementPath();
    bool TreatCheckpoint();
    bool tet_matches(int queryAtom);
    bool sp2_matches(int queryBond);
    bool LinkNode_matches(int linkNode);
    bool EnhancedStereoVerdict(int queryAtom, int targetAtom, bool plain);
    bool DoOneSp2Side(int targetDoubleBond, int queryEndAtom, int targetEndAtom, int querySubstituent1,
                      int querySubstituent2, int& querySubForFirst, int& querySubForSecond) const;
    // Target atoms mapped to the given query atoms in the current fragment, or over all positions.
    vrSet qToTa_Frag(const vrSet& queryAtoms) const;
    vrSet qToTa_All(const vrSet& queryAtoms) const;
    int TargetOfQueryAtomInFragment(int queryAtom) const;
    int TargetBondOfQueryBondInFragment(int queryBond) const;
    bool IsPositionRingClosure(int position) const { return m_pathRingClosures[static_cast<size_t>(position)] >= 0; }
    bool PreventExcessiveMappingToRs() const;
    bool HasDifferingConstraintsOrQueryAtom(int queryAtom) const;
    bool CheckTautomericRegions();
    bool Check3dConstraints() const;
    bool RxnCtrAtomsSound(const vrSet& queryAtoms, const vrSet& targetAtoms) const;
    bool RxnCtrBondsSound(const std::vector<vrRxnCenterMark>& queryMarks,
                          const std::vector<vrRxnCenterMark>& targetMarks) const;
    bool CheckIgnoredHydrogensAreNonIsotopic() const;
    void Get_Q_To_T_AtomMap(std::vector<int>& map) const;
    void Get_Q_To_T_BondMap(std::vector<int>& map) const;
    const vrMolOrMstSource& T() const { return *m_target->m_source; }
    const Target_Common& TargetHolder() const { return *m_target; }
    bool IsLinkNode(int atom) const { return m_asLinkNodes.IsMem(atom); }

    // Prepared data.
    vrSet m_asHydrogenLike;
    vrSet m_asTerminalH;
    vrSet m_asIgnorableH;
    vrSet m_bsIgnorableH;
    vrSet m_asGeom3d;
    vrSet m_asLinkNodes;
    vrSet m_bsLinkNodes;
    vrSet m_asCouldBeH;
    vrSet m_asIgnored;
    vrSet m_bsIgnored;
    vrSet m_bsAnyOrList;
    std::vector<unsigned> m_bondTypeMasks;
    std::vector<int> m_minDegree;
    std::vector<std::pair<int, int>> m_hCountRanges;
    std::vector<std::pair<int, int>> m_subCountRanges;
    std::vector<std::pair<int, int>> m_ringBondRanges;
    vrSet m_asNoHydrogens;
    std::vector<std::vector<std::pair<int, int>>> m_fragHydrogens;
    vrSet m_bsStereoLigands;
    vrSet m_asQueryRxnCtr;
    vrSet m_bsQueryRxnCtr;
    std::vector<int> m_simpleAtoms;
    bool m_exactFeatures = false;
    bool m_tautomeric = false;
    bool m_aromaticTolerance = false;
    bool m_needUnsaturation = false;
    bool m_isotopeTests = false;
    bool m_isReactant = false;
    bool m_isProduct = false;
    unsigned short m_version = 65535;

    // The path and its checkpoints.
    std::vector<FragmentPriorityDescription> m_fragPriorities;
    std::vector<int> m_atomFragOrdinals;
    std::vector<int> m_atomRanks;
    std::vector<int> m_pathQueryAtoms;
    std::vector<int> m_pathParents;
    std::vector<int> m_pathRingClosures;
    std::vector<int> m_stepQueryBonds;
    std::vector<int> m_fragPathCounts;
    std::vector<int> m_fragStepCounts;
    int m_numPositions = 0;
    int m_numSteps = 0;
    std::vector<CheckpointInfo> m_checkpoints;
    std::vector<std::pair<int, int>> m_checkpointRanges;
    std::map<int, std::unique_ptr<vrStereoModel_Tet>> m_tetModels;
    std::map<int, std::unique_ptr<vrStereoModel_Dbd>> m_dbModels;
    std::vector<vrSet> m_hNeighbourPositions;

    // Matching state the path sizes: target atom per position, target bond per step, the saved
    // enhanced-stereo data per position, and the stoichiometry per fragment.
    std::vector<int> m_pathTargetAtoms;
    std::vector<int> m_pathTargetBonds;
    std::vector<std::unique_ptr<EnhancedStereoData>> m_savedEnhancedStereo;
    std::vector<double> m_fragStoichiometry;

    int m_curFragment = -1;
    int m_curFragmentNumber = -1;
    int m_depth = 0;
    int m_bondDepth = 0;
    int m_fragStartPos = 0;
    int m_fragStartStep = 0;
    int m_fragEndPos = 0;
    int m_fragEndStep = 0;
    std::vector<int> m_targetToQuery;
    vrSet m_asUsedT;
    vrSet m_bsUsedT;
    vrSet m_asFragQ;
    vrSet m_bsFragQ;
    vrSet m_asPieceT;
    bool m_strictAbundance = false;  // set by the frame: exact hydrogen matching
    vrSet m_queryAlternating;  // query bonds read as aromatic
    vrSet m_targetAlternating;  // target bonds read as aromatic, per target
    // Per link node of the current hit: the target atoms and bonds its expansion covered.
    std::map<int, std::pair<vrSet, vrSet>> m_linkLumps;

private:
    void CollectQueryReactionCentres(const vrMolecule& component, const vrReaction& reaction);
    void ConstructPath_AddAtom(int atom);
    void AddStereoCheckpoint(int bond, const vrSet& placedBonds, vrSet& tetDone, vrSet& dbDone,
                             const vrSet& dbOfInterest, bool tetNeeded, bool dbNeeded);
    void MassageCheckpoints();
    vrSet ConstraintAtoms() const;

    vrSearchOptions m_options;
    const vrMolecule* m_component;
    EnhancedStereoData& m_sharedEnhancedStereo;
    // Per target atom 1 when featureless, 0 when not, -1 until a match asks.
    std::vector<int>& m_targetFeatureless;
    const vrSet& m_domainT;
    qkTimeout_Base* m_timeout;
    Target_Common* m_target;
    mutable std::unique_ptr<vrSymmetry> m_ownSymmetry;
    mutable const vrSymmetry* m_symmetry = nullptr;
    mutable vrSet m_constrainedOrQueryAtoms;
    mutable bool m_constraintNotesMade = false;

public:
    // Per query atom: whether symmetry pruning may apply to it (-1 not known yet).
    mutable std::vector<signed char> m_pareable;
};
