/*
 * Runs the normalization passes over a molecule, cycle after cycle, until a cycle finds nothing to
 * change. A cycle ends at the first pass that reports a change, so the next one starts again from
 * the tidy pass on the altered molecule. The renumbering of each changing cycle is folded into
 * maps for the whole run, which reach the caller through vrNormalizationInfo. Exceptions from the
 * passes and too many cycles become an error and a false result.
 */
#include "vrNormalize.h"

#include "compatErrorLog.h"
#include "vrFormula.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrReaction.h"
#include "vrSuperatomExpansion.h"

#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int kNormalizeMaxCycles = 100;
constexpr int kElementListCode = 221;

// One table shared by the whole process. While it is empty, Normalize_Main runs the built-in
// passes.
std::vector<Normalizer::Pass>& PassTable()
{
    static std::vector<Normalizer::Pass> table;
    return table;
}

// Carries one cycle's renumbering into the run's: the first becomes the run's map, later ones
// renumber it further.
void Fold(std::vector<int>& accumulated, const std::vector<int>& cycle)
{
    if (accumulated.empty())
        accumulated = cycle;
    else if (!cycle.empty())
        vrRemap_Key_Reverse(accumulated, cycle);
}

bool IsComponentOf(const vrReaction& rxn, const vrMolecule* mol)
{
    for (int i = 0; i < rxn.GetComponentCount(); ++i)
        if (rxn.GetComponent(i) == mol)
            return true;
    return false;
}

// A copy is needed because the passes alter the molecule while the earlier formula must survive
// for the comparison. Gives null when the molecule has no formula.
std::unique_ptr<vrFormula> CopyFormula(const vrMolecule& mol)
{
    const vrFormula* f = mol.GetFormula(true, true);
    return f ? std::make_unique<vrFormula>(*f) : nullptr;
}

// Clears the maps so that a failed run hands out no partial renumbering. It returns false so that
// callers can return its result directly.
bool Fail(vrNormalizationInfo& info, vrErr** err, vrErr* chain)
{
    info.m_atomMap.clear();
    info.m_bondMap.clear();
    SetFRE(err, chain);
    return false;
}

}  // namespace

// Composes two renumberings in place. Keys {1, 0, 2} with map {2, 0, 1} become {0, 2, 1}: the
// first key 1 is looked up as map[1] = 0. Keys outside the map, such as -1, stay as they are.
void vrRemap_Key_Reverse(std::vector<int>& keys, const std::vector<int>& map)
{
    const int n = static_cast<int>(map.size());
    for (int& k : keys)
        if (k >= 0 && k < n)
            k = map[static_cast<size_t>(k)];
}

// Normalize_Main builds a new Normalizer for each cycle, so the counts and atom sets describe the
// molecule at the start of that cycle, not of the run.
Normalizer::Normalizer(vrNormalizationInfo& info)
    : m_pInfo(&info)
    , m_pMolecule(info.m_pMolecule)
    , m_nAtomsAtStart(m_pMolecule->GetNA())
    , m_nBondsAtStart(m_pMolecule->GetNB())
    , m_asNonRadical(m_nAtomsAtStart)
    , m_bInUseAsQuery(m_pMolecule->GetFlags().IsSet(vrMolFlags::InUseAsQuery))
    , m_asNascentDelrepAtoms(m_nAtomsAtStart)
{
    const vrPercep* pd = m_pMolecule->GetPD();
    m_asNonRadical.FillRange(0, m_nAtomsAtStart - 1);
    m_asNonRadical -= pd->doubletAtoms;
    m_asNonRadical -= pd->singletOrTripletAtoms;
}

// Returns the former table so that a test can put it back; passing an empty table restores the
// built-in passes.
std::vector<Normalizer::Pass> Normalizer::SetPassTableForTesting(std::vector<Pass> passes)
{
    return std::exchange(PassTable(), std::move(passes));
}

bool Normalizer::Normalize_Main(vrNormalizationInfo& info)
{
    Normalizer n(info);
    if (!PassTable().empty()) {
        for (const Pass& pass : PassTable())
            if (pass(n))
                return true;
        return false;
    }
    if (n.Normalize_Tidy())
        return true;
    // Rule sets before version 35 had the tidy pass only.
    if (info.m_nVersion < 35)
        return false;
    // The order is part of the behaviour: || stops at the first pass that returns true, and the
    // later ones wait until the earlier ones find nothing to do.
    return n.Normalize_Repair_Early() || n.Normalize_CleaveIntoSalts() || n.Normalize_FunctionalGroups() ||
        n.Normalize_Repair_Late() || n.Normalize_Tautomerize() || n.Normalize_Protonic() ||
        n.Normalize_ReduceMetals() || n.Normalize_ConsolidateOrExpandStoichiometry();
}

bool vrNormalize(vrNormalizationInfo& info, vrErr** err)
{
    if (info.m_nVersion == 0)
        info.m_nVersion = 65535;
    info.m_atomMap.clear();
    info.m_bondMap.clear();
    info.m_bChanged = false;

    vrMolecule& mol = *info.m_pMolecule;
    if (mol.GetFlags().IsSet(vrMolFlags::Normalized))
        return true;

    // Labels are expanded whatever the rules: the passes work on atoms.
    mol.GetPD();
    // Perception is refreshed after each expansion, and the loop asks again until no label is left
    // to expand.
    while (vrExplodeAnySuperatomsPresent(mol, &info.m_atomMap, &info.m_bondMap, true)) {
        LogChange(info, 0, vrSet::kNullSet, vrSet::kNullSet, new vrErr(".i.#Expanded labels"), false);
        info.m_bChanged = true;
        mol.GetPD();
    }
    // Tested after the expansion, so labels are expanded even when normalization is switched off.
    // This exit leaves the molecule without the Normalized flag.
    if (!vrGlob().m_normalize || mol.GetFlags().IsSet(vrMolFlags::DontNormalize))
        return true;

    std::unique_ptr<vrFormula> formulaBefore = CopyFormula(mol);
    std::vector<int> atomMap;
    std::vector<int> bondMap;
    auto* rxn = dynamic_cast<vrReaction*>(mol.GetOwningReaction());

    for (int cycle = 1;; ++cycle) {
        try {
            if (!Normalizer::Normalize_Main(info))
                break;
            info.m_bChanged = true;
            Fold(atomMap, info.m_atomMap);
            Fold(bondMap, info.m_bondMap);
            if (rxn && !IsComponentOf(*rxn, &mol)) {
                // A pass moved the molecule out of its reaction: it is no longer ours to finish.
                info.m_atomMap = std::move(atomMap);
                info.m_bondMap = std::move(bondMap);
                return true;
            }
            // The selected atoms must follow the renumbering, or the next cycle would work on the
            // wrong ones. An empty map means that nothing was renumbered.
            if (!info.m_asAtoms.IsEmpty() && !info.m_atomMap.empty())
                info.m_asAtoms = vrApplyMapToSet(info.m_asAtoms, info.m_atomMap, -1);
            // Cleared so that the next cycle reports its own renumbering only; otherwise Fold
            // would apply this one twice.
            info.m_atomMap.clear();
            info.m_bondMap.clear();
            mol.Modified();
            if (rxn)
                rxn->Modified(false);
        } catch (vrErr2& e) {
            // The released error may be null, in which case a plain message takes its place.
            vrErr* chain = e.ReleaseErr();
            return Fail(info, err, chain ? chain->Chain("Normalization failed.") : new vrErr("Normalization failed."));
        } catch (...) {
            vrErr* cause = new vrErr("%s", compat::CurrentErrorText().c_str());
            return Fail(info, err, cause->Chain("Normalization failed."));
        }
        // Reached only after a cycle that changed something, so it stops passes that keep undoing
        // each other. Up to 99 changing cycles can succeed, with the 100th finding nothing; a
        // change in the 100th is a failure.
        if (cycle == kNormalizeMaxCycles)
            return Fail(info, err, new vrErr("Normalization failed"));
    }

    // Set even when nothing changed, so that a later vrNormalize call returns at once.
    mol.FlagNormalized(true);
    if (!info.m_bChanged)
        return true;
    info.m_atomMap = std::move(atomMap);
    info.m_bondMap = std::move(bondMap);

    std::unique_ptr<vrFormula> formulaAfter = CopyFormula(mol);
    if (!formulaBefore || !formulaAfter)
        return true;
    // A changed formula only raises a warning; the result is still true.
    const std::string before = formulaBefore->GetFormula();
    const std::string after = formulaAfter->GetFormula();
    // Element-list atoms have no fixed formula, so a change there says nothing.
    if (before != after && formulaBefore->GetCount(kElementListCode, 0) < 0.99)
        vrShowAndDelete(".w.Warning: MF changed from %s to %s during normalization", before.c_str(), after.c_str());
    return true;
}
