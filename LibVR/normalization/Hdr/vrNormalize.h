#pragma once
// The normalization driver: label expansion, then cycles of rule passes over the request's
// molecule until one changes nothing (at most 100), with the renumbering of every cycle carried
// into the request.

#include "vrMoleculeProperty.h"
#include "vrNormalizationInfo.h"

#include <functional>
#include <vector>

class vrMolecule;

// Normalizes the request's molecule in place. True on success (also when nothing was to do);
// false on failure, reported through the sink (null shows, kvrErrDiscard, kvrErrThrow, or a
// pointer that collects the chain).
bool vrNormalize(vrNormalizationInfo& info, vrErr** err);

// Each entry k of the keys in 0..map length-1 becomes map[k]; others stay.
void vrRemap_Key_Reverse(std::vector<int>& keys, const std::vector<int>& map);

// The working object of one cycle.
class Normalizer {
public:
    // A metal drawn bonded to several atoms of one pi, radical or saturated-ring system.
    struct NascentDelrep {
        int m_nMetal = -1;
        vrSet m_asAtoms;
        int m_rule = 0;  // 31 pi system, 32 radical system, 33 saturated ring
    };
    using Pass = std::function<bool(Normalizer&)>;

    explicit Normalizer(vrNormalizationInfo& info);
    Normalizer(const Normalizer&) = delete;
    Normalizer& operator=(const Normalizer&) = delete;

    // One cycle: the passes in order, stopping at the first that reports a change (true).
    static bool Normalize_Main(vrNormalizationInfo& info);

    // The passes; each answers whether the molecule changed so that another cycle is needed.
    bool Normalize_Tidy();
    bool Normalize_Repair_Early();
    bool Normalize_CleaveIntoSalts();
    bool Normalize_FunctionalGroups();
    bool Normalize_Repair_Late();
    bool Normalize_Tautomerize();
    bool Normalize_Protonic();
    bool Normalize_ReduceMetals();
    bool Normalize_ConsolidateOrExpandStoichiometry();

    // Shared repair steps; each answers whether it changed (and logged) something.
    int MostElectronegativeFrom(const vrSet& atoms) const;
    bool Dekek(bool strict, bool& unsolved);
    bool Do_StripEither(const vrSet& bonds, vrNormalizationRule rule);
    bool DoXMinusToX(bool late);
    bool DoXPlusToX(bool late);
    bool DoNeutralDiazo(bool late);
    bool DoIsonitrile(bool late);

    // Parts of the tidy pass.
    bool StripEitherMarks();
    bool TidyEnhancedStereo();
    bool LowerHighValentAromatics();

    // Parts of the functional-group pass: diazo groups, pentavalent nitrogen and carbenes; then
    // chalcogen charges, needless hydrogens, dative bonds, metal carbonyls and iminium ions.
    bool FixDiazoAndNitrogen();
    bool RepairGroupsLate();

    // Molecule properties under rules 15-20; atoms of groups counted 0 are added to `discard`.
    void TidyMoleculeProperties(vrMoleculePropertyList& list, vrSet& discard, bool& changed);

    // The salt steps.
    bool Normalize_CleaveIntoSalts_Merge();
    bool Normalize_CleaveIntoSalts_Cleave();
    bool Normalize_CleaveMetalCarbonyls_Cleave();

    // Metal-bonded delocalized systems.
    void PerceiveNascentDelreps();
    bool CreateDelrep(int metal, const vrSet& atoms, bool skipChecks);
    bool DoSigmaToMuUnsaturated(bool skipChecks);
    bool DoSigmaToMuRadical(bool skipChecks);
    bool DoSigmaToMuSaturated(bool skipChecks);

    // Records a change under the rule, reporting it as a change of the molecule.
    void Log(vrNormalizationRule rule, const vrSet& atoms, const vrSet& bonds, vrErr* message);

    // Replaces the passes of every cycle (an empty table restores the built-in order) and
    // returns the table it replaced. For tests of the driver.
    static std::vector<Pass> SetPassTableForTesting(std::vector<Pass> passes);

    vrNormalizationInfo* m_pInfo;
    vrMolecule* m_pMolecule;
    int m_nAtomsAtStart;
    int m_nBondsAtStart;
    vrSet m_asNonRadical;
    bool m_bInUseAsQuery;
    std::vector<NascentDelrep> m_nascentDelreps;
    vrSet m_asNascentDelrepAtoms;
};
