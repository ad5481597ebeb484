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
              const std::vector<int>& targetFeatureless, const vrSet& domainT, qkTimeout_Base* timeout,
              Target_Common* target, unsigned short version);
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
    const std::vector<int>& m_targetFeatureless;
    const vrSet& m_domainT;
    qkTimeout_Base* m_timeout;
    Target_Common* m_target;
    mutable std::unique_ptr<vrSymmetry> m_ownSymmetry;
    mutable const vrSymmetry* m_symmetry = nullptr;
};
