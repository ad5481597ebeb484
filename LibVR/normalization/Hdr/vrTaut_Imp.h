#pragma once
// vrTaut_Imp: the working state of one tautomer analysis and the rule engine behind it. It finds
// short shifts (a negative charge, a positive charge or a hydrogen moving between the ends of a
// three-atom path), then longer ones along alternating paths, closes regions over alternating
// rings, merges regions that touch and fills in each region's counts. Only the analysis
// (vrPerceivedTautomerAnalysis) and tests reach it.

#include "vrObject.h"
#include "vrSet.h"
#include "vrTautomericRegion.h"

#include <functional>
#include <vector>

class vrMolecule;

class vrTaut_Imp : public vrObject {
public:
    // The bit of the flags that switches the proton search off and lets only charged atoms
    // start an extended path.
    static constexpr unsigned kChargedOnly = 4;
    // The time limits of the Kekule copy and of the extended search, in milliseconds.
    static constexpr int kKekuleLimitMs = 5000;
    static constexpr int kExtendedLimitMs = 1000;

    vrTaut_Imp(const vrMolecule& mol, unsigned flags);
    ~vrTaut_Imp() override;
    vrTaut_Imp(const vrTaut_Imp&) = delete;
    vrTaut_Imp& operator=(const vrTaut_Imp&) = delete;

    // Starts over on the molecule; one with delocalized bonds is analysed on a private copy
    // given a Kekule structure.
    void SetMolecule(const vrMolecule& mol, unsigned flags);

    void IdentifyTautomericRegions();
    bool IdentifyInitialPerceptionSets(vrSet& centres, vrSet& termini, vrSet& anions, vrSet& cations);
    bool IdentifySomeAnionicShifts(vrSet& anions, vrSet& centres, vrSet& termini);
    bool IdentifySomeCationicShifts(vrSet& cations, vrSet& centres, vrSet& collected);
    bool IdentifySomeProtonShifts(vrSet& termini, vrSet& centres, vrSet& collected);
    bool IdentifySomeExtendedShifts(vrSet& termini, vrSet& cations, vrSet& anions, vrSet& centres, vrSet& collected);
    bool MightExtendTaut(const vrSet& atoms, const vrSet& p, const vrSet& q) const;
    bool CanIncreaseOrder(int bond, int centre, int end, int chargeChange, const vrSet& collected) const;
    bool CanDecreaseOrder(int bond, int end, int chargeChange) const;
    bool IsPossibleTerminus(int atom) const;
    void AddOneRegion(vrTautomericRegion& region, vrSet& centres);
    void MergeOverlappingRegions();
    void MergeOverlappingRegions(vrTautomericRegion& region);
    bool FinishTRs();

    // The first region (list order) holding the bond, or -1.
    int FirstRegionHolding(int bond) const;

    // Called at every step of the extended path search, so that a test can move the clock.
    static std::function<void()> s_onPathStepForTesting;

    const vrMolecule* m_pTautMolecule = nullptr;
    bool m_bOwnsMolecule = false;
    unsigned m_nFlags = 0;
    vrSet m_bsCyclicallyAlternating;
    vrSet m_bsAllTautomeric;
    vrSet m_asAllFocal;
    std::vector<vrTautomericRegion> m_regions;
    bool m_bIdentified = false;
    bool m_bTimedOut = false;

private:
    void ReleaseCopy();
    void RecordRegion(vrTautomericRegion& region, int b1, int b2, bool merge);
    void CloseOverAlternatingRings();
    void SpreadHydrogenEndsAroundRings();
};

// The atoms on bonds of order code 2, 3 or 6 among the bonds (less the excluded), halved.
int CountUnsaturations(const vrMolecule& mol, const vrSet& bonds, const vrSet* excluded);
// Merges region s into region t: sets united, then t's centres lose every end point.
void vrMergeTautomericRegion(vrTautomericRegion& t, const vrTautomericRegion& s);
