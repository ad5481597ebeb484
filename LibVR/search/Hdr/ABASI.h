#pragma once
// The matcher behind ABAS: the prepared query components, the target holder, the matching state
// they share and the hit maps of the last accepted hit.

#include "ABAS.h"
#include "AbasQuery.h"
#include "EnhancedStereoData.h"
#include "vrSetArray.h"

#include <memory>
#include <set>
#include <vector>

class vrMolecule;
class vrReaction;

class ABASI {
public:
    ABASI(const vrMoleculeOrReaction& query, bool useInPlace, const vrSearchOptions& options, Target_Common* target,
          unsigned short version, qkTimeout_Base* timeout, bool allowSymmetryPruning);
    ~ABASI();
    ABASI(const ABASI&) = delete;
    ABASI& operator=(const ABASI&) = delete;

    bool ssMatches(const vrMoleculeOrReaction& target, AbasHitCallback callback, void* userData,
                   const vrSet* targetAtoms, const vrSet* targetBonds);
    const AbasHitMapPerComponent& GetHitMap() const { return m_hitMapView; }

    const vrSearchOptions& Options() const { return m_options; }
    unsigned short Version() const { return m_version; }
    const std::vector<std::unique_ptr<AbasQuery>>& Queries() const { return m_queries; }

private:
    struct FragmentSave;

    bool ssMatch();
    void PrepNewT();
    void ComputeStereoOfInterest_Q(const vrMolecule& component, vrSet& tet, vrSet& db) const;

    // The loop; true means the search is to end (a hit accepted without callback).
    bool AdvanceToNextFragment();
    bool IncrementFragment();
    bool StartIntoFragment();
    bool ssMapFragment();
    bool RestrictTargetDomain(vrSet& candidates);
    bool VerifyFragmentAndAdvanceToNext();
    bool VerifyAndFinalizeEntireHit();
    bool AllFragmentsExamined() const;
    void PareTargetAtoms(const AbasQuery& query, int queryAtom, const std::vector<int>& pathTargets, vrSet& out) const;

    // Hit verification.
    bool VerifyFragHit_Stoichiometry();
    bool VerifyComponentHit_RxnCentersAndTopology();
    bool VerifyComponentHit_RxnCentersAndTopology(bool checkCentres, bool strict);
    bool VerifyEntireHit();
    bool VerifyEntireHit_AllFragmentsUsed();

    void GenerateHitMap();

    bool m_hitFound = false;
    std::vector<AbasHitMap> m_hitMaps;
    AbasHitMapPerComponent m_hitMapView{m_hitMaps.end(), m_hitMaps.end()};
    bool m_tetStereoNeeded = false;
    bool m_dbStereoNeeded = false;
    bool m_targetMustHaveTet = false;
    bool m_targetMustHaveDb = false;
    EnhancedStereoData m_enhancedStereo;
    const vrReaction* m_queryReaction = nullptr;
    std::vector<std::unique_ptr<AbasQuery>> m_queries;
    std::vector<vrSet> m_queryTetSets;
    std::vector<vrSet> m_queryDbSets;
    int m_curQueryIndex = 0;
    AbasQuery* m_curQuery = nullptr;
    std::unique_ptr<Target_Common> m_target;
    unsigned short m_version = 65535;
    vrSet m_asDomainT;
    vrSet m_bsDomainT;
    bool m_domainGiven = false;
    bool m_needUnsaturation = false;
    bool m_exactHydrogens = false;
    bool m_isotopeTests = false;
    bool m_independentFragments = false;
    std::vector<int> m_targetFeatureless;
    // Per target atom its ring bonds, -1 until a hit asks.
    std::vector<int> m_targetRingBonds;
    int m_numQueryFrags = 0;
    // Target fragments with their remaining stoichiometry; empty unless query or target has any.
    vrSetArray m_targetFragAtoms;
    std::vector<int> m_targetFragOfAtom;
    std::vector<double> m_targetStoichiometry;
    bool m_queryHasRxnCenterMarks = false;
    std::set<const vrMolecule*> m_stepMolsWithoutProducts;
    std::set<const vrMolecule*> m_productsWithoutReactants;
    vrSearchOptions m_options;
    AbasHitCallback m_callback = nullptr;
    void* m_userData = nullptr;
    qkTimeout_Base* m_timeout = nullptr;
    std::unique_ptr<qkTimeout_Base> m_ownTimeout;
    bool m_allowSymmetryPruning = true;
    bool m_symmetryPruning = false;
    bool m_stop = false;
    bool m_fragHitVerified = false;
    bool m_abandon = false;
    // The path as the last branch left it, for symmetry pruning after a backtrack.
    std::vector<int> m_savedPath;
    bool m_pathSaved = false;
};
