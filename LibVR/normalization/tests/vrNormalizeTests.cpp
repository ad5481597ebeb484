/*
 * Checks which rules a normalization request selects, and how the driver behind vrNormalize
 * repeats its passes, composes renumbering and reports failure. Request tests build a
 * vrNormalizationInfo and read its rules, categories or change log without running a pass. Driver
 * tests typically swap the pass table for one small pass, call vrNormalize, then inspect the maps,
 * flags and changes left in the info and the molecule. The pass table, the alert hook and two
 * normalization settings are global, so a test that changes them has to use the fixture, whose
 * teardown puts them back.
 */
#include "vrNormalize.h"

#include "vrGlobals.h"
#include "vrMolBuilder.h"
#include "vrMolecule.h"
#include "vrReaction.h"
#include "vrSmilesTestMolecule.h"
#include "vrStartup.h"
#include "vrSuperatom.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using V = std::vector<int>;

vrSet NormalizeRules(std::initializer_list<int> members) { return MakeSet(kvrNormRuleCount, members); }

// Both ends are included: RuleRange(0, 46) holds rules 0 and 46.
vrSet RuleRange(int from, int to)
{
    vrSet s(kvrNormRuleCount);
    s.FillRange(from, to);
    return s;
}

// Asks the info about one rule at a time, so the result reflects what a pass would be told. It
// stops below kvrNormRuleCount, which is why rule 64 is tested separately.
vrSet ActiveRules(const vrNormalizationInfo& info)
{
    vrSet s(kvrNormRuleCount);
    for (int r = 0; r < kvrNormRuleCount; ++r)
        if (info.IsRuleActive(static_cast<vrNormalizationRule>(r)))
            s.SetMem(r);
    return s;
}

// Restores the globals, the pass table and the alert hook that a test changes.
class NormalizeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vrInstallCoreServices();
        s_alerts.clear();
        // The lambda captures nothing and reaches the test through the static s_alerts. Returning
        // the flow it was given leaves the caller's control flow unchanged.
        vrVarnesse::pAlert = [](vrErr* err, unsigned, vrFlowType flow, bool*) -> vrFlowType {
            s_alerts.push_back(err->GetText());
            return flow;
        };
    }
    void TearDown() override
    {
        Normalizer::SetPassTableForTesting({});
        vrVarnesse::pAlert = nullptr;
        vrGlob().m_normalize = m_savedNormalize;
        vrGlob().m_activeNormalizationRules = m_savedRules;
    }

    // A pass table of one pass that changes the molecule while the function says so.
    static void OnePass(std::function<bool(Normalizer&)> pass)
    {
        Normalizer::SetPassTableForTesting({std::move(pass)});
    }

    // A pass that deletes the given atom of the molecule on its first call and does nothing then.
    static Normalizer::Pass DeleteAtomOnce(int atom, int* calls)
    {
        // The counter belongs to the test and must outlive the pass. A completed run leaves it at
        // 2: one call that deletes, then one that reports no change and so ends the cycles.
        return [atom, calls](Normalizer& n) {
            if ((*calls)++ > 0)
                return false;
            // Passing the info's own maps lets the deletion write its renumbering where the driver
            // picks it up after the pass.
            n.m_pMolecule->DeleteAB(vrMakeSet(atom), vrSet::kNullSet, 1, 1, &n.m_pInfo->m_atomMap,
                                    &n.m_pInfo->m_bondMap);
            return true;
        };
    }

    static inline std::vector<std::string> s_alerts;
    // These initializers run when the fixture is constructed, before SetUp and the test body, so
    // they hold the values from before the test's changes.
    bool m_savedNormalize = vrGlob().m_normalize;
    vrSet m_savedRules = vrGlob().m_activeNormalizationRules;
};

// An oxygen (0) bonded to a methyl label (1).
std::unique_ptr<vrMolecule> OxygenWithLabel()
{
    // The label's content is a carbon bonded to a connection point. Expansion leaves only the
    // carbon, so the outer molecule has two atoms both before and after.
    vrMolecule inner;
    inner.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    inner.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, 1, 0, 0));
    inner.AddBond(vrMolecule::MakeBond(0, 1, 1));
    inner.Modified();
    auto mol = std::make_unique<vrMolecule>();
    mol->AddAtom(vrMolecule::MakeAtom(8, 0, 0, 0));
    auto* super = new vrSuperatom(inner, 1);
    super->AddLink({0, 1, 0});
    super->SetPos({1.5, 0, 0});
    mol->AddAtom(super);
    mol->AddBond(vrMolecule::MakeBond(0, 1, 1));
    mol->Modified();
    return mol;
}

TEST(NormalizationRequest, RuleSelectionByVersionAndSwitches)
{
    auto mol = MakeMol(1, {});
    struct NormalizeCase {
        const char* what;
        unsigned short version;
        std::function<void(vrNormalizationInfo&)> change;
        vrSet expected;
    };
    // Version 0 asks for the newest rules. The numbered versions below select different sets, and
    // not simply shorter ones: version 20 has rule 48, which the newest set lacks.
    const vrSet newest = RuleRange(0, 46) + NormalizeRules({63});
    const NormalizeCase cases[] = {
        {"newest", 0, nullptr, newest},
        {"structure-to-name selection", 0,
         [](vrNormalizationInfo& i) {
             // Rule 62 is not in the newest set, so disabling it has no effect; 45 and 42 do drop
             // out.
             for (int r : {45, 42, 62})
                 i.DisableRule(static_cast<vrNormalizationRule>(r));
             i.EnableRule(63);
         },
         RuleRange(0, 41) + NormalizeRules({43, 44, 46, 63})},
        {"version 60", 60, nullptr, RuleRange(0, 44) - NormalizeRules({34, 37, 38, 42})},
        {"version 69", 69, nullptr, RuleRange(0, 44) - NormalizeRules({34, 37, 38, 42})},
        {"version 20", 20, nullptr, RuleRange(0, 44) + NormalizeRules({48})},
        {"version 75", 75, nullptr, RuleRange(0, 46)},
        {"enable after disable", 0,
         [](vrNormalizationInfo& i) {
             i.DisableRule(30);
             i.EnableRule(30);
         },
         newest},
        {"empty selection", 0, [](vrNormalizationInfo& i) { i.SetActiveRules(vrSet(0)); }, vrSet(kvrNormRuleCount)},
        {"exact selection", 0,
         [](vrNormalizationInfo& i) {
             // SetActiveRules replaces the selection instead of adding to it, so none of the
             // version's rules remain.
             i.SetActiveRules(NormalizeRules({5, 60}));
         },
         NormalizeRules({5, 60})},
        {"rules outside 0-63 ignored", 0,
         [](vrNormalizationInfo& i) {
             i.EnableRule(64);
             i.EnableRule(1000);
         },
         newest},
    };
    for (const NormalizeCase& c : cases) {
        vrNormalizationInfo info(*mol, vrSet::kNullSet, c.version);
        if (c.change)
            c.change(info);
        // Comparing the text form checks the members and makes a mismatch readable in the test
        // output.
        EXPECT_EQ(c.expected.SetToText(), ActiveRules(info).SetToText()) << c.what;
        EXPECT_FALSE(info.IsRuleActive(64)) << c.what;
    }
    vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
    // A requested version of 0 is stored as 9999. The category mask 18 is 16 + 2, so bits 1 and 4
    // are set.
    EXPECT_EQ(9999, info.m_nVersion);
    EXPECT_EQ(18, info.m_nCategories);
}

TEST(NormalizationRequest, CategoriesEnumerateTheirRules)
{
    EXPECT_EQ("0-63", vrNorm_EnumerateRulesInCategories(0x1FF).SetToText());
    EXPECT_EQ("empty", vrNorm_EnumerateRulesInCategories(1).SetToText());
    EXPECT_EQ("empty", vrNorm_EnumerateRulesInCategories(0xFE00).SetToText());
    // 0x260 sets bits 5, 6 and 9. The line above shows that bits 9 and up contribute nothing, so
    // rules 59 and 60 come from bits 5 and 6.
    EXPECT_EQ("59,60", vrNorm_EnumerateRulesInCategories(0x260).SetToText());
    EXPECT_EQ("0-21,45-47", vrNorm_EnumerateRulesInCategories(6).SetToText());
    EXPECT_EQ("empty", vrNorm_RuleDescription::RulesInCategory(3).SetToText());
}

TEST_F(NormalizeTest, DefaultRuleSetOfTheGlobalsReplacesTheSelection)
{
    auto mol = MakeMol(1, {});
    // Has to be set before the info is constructed, since the selection is made there. The set
    // wins over version 60, and the category mask is then 0.
    vrGlob().m_activeNormalizationRules = NormalizeRules({2, 50});
    vrNormalizationInfo info(*mol, vrSet::kNullSet, 60);
    EXPECT_EQ(0, info.m_nCategories);
    EXPECT_EQ("2,50", ActiveRules(info).SetToText());
}

TEST(NormalizationRequest, LogChangeRecordsTextRuleAndSets)
{
    auto mol = MakeMol(3, {{0, 1}, {1, 2}});
    vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
    // The leading ".i." is stripped from the stored text. The last argument decides whether
    // m_bChanged is raised; the entry is recorded either way.
    LogChange(info, 1, vrSet::kNullSet, vrSet::kNullSet, new vrErr(".i.#Removed empty R-group table"), false);
    EXPECT_FALSE(info.m_bChanged);
    // A null error is allowed and gives an entry with empty text.
    LogChange(info, 36, MakeSet(3, {0, 2}), MakeSet(2, {1}), nullptr, true);
    EXPECT_TRUE(info.m_bChanged);
    ASSERT_EQ(2u, info.m_changes.size());
    EXPECT_EQ(1u, info.m_changes[0].m_rule);
    EXPECT_EQ("#Removed empty R-group table", info.m_changes[0].m_text);
    EXPECT_TRUE(info.m_changes[0].m_asAtoms.IsEmpty());
    EXPECT_EQ(36u, info.m_changes[1].m_rule);
    EXPECT_EQ("", info.m_changes[1].m_text);
    EXPECT_EQ("0,2", info.m_changes[1].m_asAtoms.SetToText());
    EXPECT_EQ("1", info.m_changes[1].m_bsBonds.SetToText());
}

TEST(NormalizationDriver, RemapKeyReverseLeavesKeysOutsideTheMap)
{
    V keys{-1, 0, 1, 2, 3, 7};
    // Each key that is a valid index is replaced by the map's value there: 0 becomes 5, 1 becomes
    // -1, 2 becomes 0. Keys -1, 3 and 7 lie outside the three entries and stay.
    vrRemap_Key_Reverse(keys, {5, -1, 0});
    EXPECT_EQ((V{-1, 5, -1, 0, 3, 7}), keys);
}

TEST_F(NormalizeTest, FlaggedMoleculeIsLeftUntouched)
{
    auto mol = OxygenWithLabel();
    mol->FlagNormalized(true);
    int calls = 0;
    OnePass([&calls](Normalizer&) { return ++calls, false; });
    vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
    EXPECT_TRUE(vrNormalize(info, kvrErrThrow));
    EXPECT_EQ(2, mol->GetNA());
    EXPECT_EQ(0, calls);
    EXPECT_TRUE(info.m_changes.empty());
}

TEST_F(NormalizeTest, WithoutRulePassesOnlyLabelsAreExpanded)
{
    for (bool viaFlag : {false, true}) {
        auto mol = OxygenWithLabel();
        if (viaFlag)
            mol->FlagDontNormalize(true);
        else
            vrGlob().m_normalize = false;
        int calls = 0;
        OnePass([&calls](Normalizer&) { return ++calls, false; });
        vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
        EXPECT_TRUE(vrNormalize(info, kvrErrThrow));
        EXPECT_EQ(0, calls);
        EXPECT_EQ(2, mol->GetNA());
        // The atom count is 2 either way, so the carbon at index 1 is what shows that the label
        // was expanded.
        EXPECT_EQ(6, mol->GetAtom(1)->GetElement());
        ASSERT_EQ(1u, info.m_changes.size());
        EXPECT_EQ(0u, info.m_changes[0].m_rule);
        EXPECT_EQ("#Expanded labels", info.m_changes[0].m_text);
        EXPECT_TRUE(info.m_bChanged);
        EXPECT_FALSE(mol->GetFlags().IsSet(vrMolFlags::Normalized));
        // Needed before the second round, so that the molecule's own flag is the only thing
        // switching the passes off there.
        vrGlob().m_normalize = true;
    }
}

TEST_F(NormalizeTest, ExpandedLabelsWithoutCycleChangeLeaveNoMaps)
{
    auto mol = OxygenWithLabel();
    vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
    EXPECT_TRUE(vrNormalize(info, kvrErrThrow));
    EXPECT_TRUE(info.m_bChanged);
    EXPECT_TRUE(info.m_atomMap.empty());
    EXPECT_TRUE(info.m_bondMap.empty());
    EXPECT_TRUE(mol->GetFlags().IsSet(vrMolFlags::Normalized));
    // A second run on the normalized molecule does nothing.
    EXPECT_TRUE(vrNormalize(info, kvrErrThrow));
    // The info is reused: m_bChanged is reset for the new run, while m_changes keeps the entry
    // from the first.
    EXPECT_FALSE(info.m_bChanged);
    EXPECT_EQ(1u, info.m_changes.size());
}

TEST_F(NormalizeTest, DeletionIsCarriedIntoMapsAndAtomSet)
{
    auto mol = MakeMol(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    int calls = 0;
    OnePass(DeleteAtomOnce(2, &calls));
    vrNormalizationInfo info(*mol, MakeSet(5, {4}), 0);
    EXPECT_TRUE(vrNormalize(info, kvrErrThrow));
    EXPECT_EQ(2, calls);
    // Maps go from old index to new, with -1 for deleted. Without atom 2, atoms 3 and 4 become 2
    // and 3; bonds 1 and 2 vanish with it, and bond 3 becomes 1. The atom set {4} follows to {3}.
    EXPECT_EQ((V{0, 1, -1, 2, 3}), info.m_atomMap);
    EXPECT_EQ((V{0, -1, -1, 1}), info.m_bondMap);
    EXPECT_EQ("3", info.m_asAtoms.SetToText());
    EXPECT_TRUE(info.m_bChanged);
    EXPECT_TRUE(mol->GetFlags().IsSet(vrMolFlags::Normalized));
    EXPECT_EQ(4, mol->GetNA());
}

TEST_F(NormalizeTest, RenumberingOfTwoCyclesComposes)
{
    auto mol = MakeMol(5, {});
    int calls = 0;
    OnePass([&calls](Normalizer& n) {
        ++calls;
        if (calls > 2)
            return false;
        // First cycle deletes atom 1, the second atom 0 of what is left.
        n.m_pMolecule->DeleteAB(vrMakeSet(calls == 1 ? 1 : 0), vrSet::kNullSet, 1, 1, &n.m_pInfo->m_atomMap,
                                &n.m_pInfo->m_bondMap);
        return true;
    });
    vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
    EXPECT_TRUE(vrNormalize(info, kvrErrThrow));
    // The first cycle gives {0, -1, 1, 2, 3}. The second deletes what is now atom 0 and lowers the
    // rest by one, so original atom 2 goes 2, 1, 0. The result refers to the original numbering,
    // not to that of the last cycle.
    EXPECT_EQ((V{-1, -1, 0, 1, 2}), info.m_atomMap);
}

TEST_F(NormalizeTest, EndlessChangeFailsAfterOneHundredCycles)
{
    auto mol = MakeMol(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    int calls = 0;
    OnePass([&calls](Normalizer& n) {
        ++calls;
        // An identity map gives the driver something to discard, which makes the check for an
        // empty map after the failure meaningful.
        n.m_pInfo->m_atomMap = {0, 1, 2, 3, 4};
        return true;
    });
    vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
    vrErr* err = nullptr;
    EXPECT_FALSE(vrNormalize(info, &err));
    EXPECT_EQ(100, calls);
    ASSERT_NE(nullptr, err);
    EXPECT_EQ("Normalization failed", err->GetText());
    EXPECT_EQ(nullptr, err->GetNext());
    // An error handed out through the pointer belongs to the caller.
    delete err;
    EXPECT_TRUE(info.m_atomMap.empty());
    EXPECT_FALSE(mol->GetFlags().IsSet(vrMolFlags::Normalized));
}

TEST_F(NormalizeTest, ExceptionsInACycleFailKeepingTheChanges)
{
    for (bool coreError : {true, false}) {
        auto mol = MakeMol(3, {{0, 1}, {1, 2}});
        int calls = 0;
        OnePass([&calls, coreError](Normalizer& n) -> bool {
            // The first cycle succeeds and the second throws, so the failure arrives when the
            // molecule has already been changed.
            if (calls++ == 0) {
                n.m_pMolecule->DeleteAB(vrMakeSet(0), vrSet::kNullSet, 1, 1, &n.m_pInfo->m_atomMap,
                                        &n.m_pInfo->m_bondMap);
                return true;
            }
            if (coreError)
                vrErr::Throw("Bond %d is odd", 1);
            throw std::runtime_error("Time limit");
        });
        vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
        vrErr* err = nullptr;
        EXPECT_FALSE(vrNormalize(info, &err));
        ASSERT_NE(nullptr, err);
        // This summary ends in a period and has the cause chained behind it; reaching the cycle
        // limit gives the text without a period and no next error.
        EXPECT_EQ("Normalization failed.", err->GetText());
        // Either failure's own text follows the summary.
        ASSERT_NE(nullptr, err->GetNext());
        EXPECT_EQ(coreError ? "Bond 1 is odd" : "Time limit", err->GetNext()->GetText());
        delete err;
        // The deletion from the first cycle is not rolled back. The molecule stays changed but is
        // not flagged as normalized.
        EXPECT_EQ(2, mol->GetNA());
        EXPECT_FALSE(mol->GetFlags().IsSet(vrMolFlags::Normalized));
    }
}

TEST_F(NormalizeTest, FailureFollowsTheSinkConvention)
{
    // Never settles, so each run below ends at the cycle limit. A failed run leaves the Normalized
    // flag unset, so the same molecule can be run again.
    OnePass([](Normalizer&) { return true; });
    auto mol = MakeMol(2, {{0, 1}});
    vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
    EXPECT_FALSE(vrNormalize(info, kvrErrDiscard));
    EXPECT_TRUE(s_alerts.empty());
    ThrownError thrown = CatchVrErr([&] { vrNormalize(info, kvrErrThrow); });
    EXPECT_TRUE(thrown.thrown);
    EXPECT_EQ("Normalization failed", thrown.text);
    EXPECT_FALSE(vrNormalize(info, nullptr));
    // One alert after three failures: only the null sink goes through the alert hook, while
    // discarding and throwing bypass it.
    ASSERT_EQ(1u, s_alerts.size());
    EXPECT_EQ("Normalization failed", s_alerts[0]);
}

TEST_F(NormalizeTest, ComponentLeavingItsReactionEndsTheRun)
{
    vrReaction rxn;
    vrMolecule* mol =
        rxn.AddComponentUsingComponentMask(MakeMol(4, {{0, 1}, {1, 2}, {2, 3}}).release(), 1, kTakeOwnership);
    ASSERT_NE(nullptr, mol);
    int calls = 0;
    OnePass([&calls, &rxn](Normalizer& n) {
        ++calls;
        n.m_pMolecule->DeleteAB(vrMakeSet(2), vrSet::kNullSet, 1, 1, &n.m_pInfo->m_atomMap, &n.m_pInfo->m_bondMap);
        // Must follow the deletion, because the molecule may no longer be used once it has left
        // the reaction. For the same reason the checks below look at the info and the reaction,
        // not at mol.
        rxn.DeleteComponent(n.m_pMolecule);
        return true;
    });
    vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
    EXPECT_TRUE(vrNormalize(info, kvrErrThrow));
    // The pass reported a change, yet no second cycle follows. The map from the only cycle is
    // still delivered.
    EXPECT_EQ(1, calls);
    EXPECT_EQ((V{0, 1, -1, 2}), info.m_atomMap);
    EXPECT_EQ(0, rxn.GetComponentCount());
}

TEST_F(NormalizeTest, FormulaChangeIsShownUnlessElementListsAreDrawn)
{
    for (bool elementList : {false, true}) {
        // SetUp runs once per test, not once per round, so alerts from the first round have to be
        // dropped here.
        s_alerts.clear();
        auto mol = MolFromLine("CCO");
        if (elementList) {
            mol->AddAtom(vrMolecule::MakeAtom(221, 0, 0, 0));
            mol->Modified();
        }
        int calls = 0;
        // Atom 2 is the oxygen of CCO, so the formula goes from C2H6O to C2H6. In the second round
        // the added atom has index 3 and the same oxygen is deleted, but no warning appears.
        OnePass(DeleteAtomOnce(2, &calls));
        vrNormalizationInfo info(*mol, vrSet::kNullSet, 0);
        vrErr* err = nullptr;
        EXPECT_TRUE(vrNormalize(info, &err));
        // The formula warning goes to the alert hook and not to the caller's error pointer, and
        // the run still counts as successful.
        EXPECT_EQ(nullptr, err);
        if (elementList) {
            EXPECT_TRUE(s_alerts.empty());
        } else {
            ASSERT_EQ(1u, s_alerts.size());
            EXPECT_EQ("Warning: MF changed from C2H6O to C2H6 during normalization", s_alerts[0]);
        }
    }
}

}  // namespace
