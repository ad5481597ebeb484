#pragma once
// The normalization driver: label expansion, then cycles of rule passes over the request's
// molecule until one changes nothing (at most 100), with the renumbering of every cycle carried
// into the request.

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
    struct NascentDelrep {
        vrSet m_atoms;
        vrSet m_bonds;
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
