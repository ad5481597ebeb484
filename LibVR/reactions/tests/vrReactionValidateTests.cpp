/*
 * Checks how Validate reports structural and atom-map problems in a reaction, what its repair
 * option leaves behind, and which problems stay fatal. Reactions are assembled through raw adders,
 * so that faults can be planted in them. Without repair, a problem goes to the error sink; with
 * repair, the patch sink gets a note with the original problem chained behind it. A passed full
 * run sets the Validated flag, which makes later runs skip the reaction's own checks, so the order
 * of edits and Validate calls matters.
 */
#include "vrReaction.h"

#include "vrSmilesTestMolecule.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A reaction of raw parts: components by line notation ("" for an empty molecule), units by
// component numbers, steps by unit numbers (reactants, products).
struct Raw {
    // Units refer to components by index and steps refer to units by index, so the three lists are
    // built in that order.
    Raw(const std::vector<std::string>& mols, const std::vector<std::vector<int>>& unitList,
        const std::vector<std::pair<int, int>>& stepList)
    {
        for (const std::string& m : mols)
            rxn.AddComponentRaw(m.empty() ? new vrMolecule() : MolFromLine(m).release());
        for (const auto& members : unitList) {
            vrReactionUnit* unit = rxn.AddUnitRaw();
            for (int c : members)
                unit->AddMolecule(rxn.GetComponent(c));
        }
        for (const auto& [from, to] : stepList) {
            vrReactionStep* step = rxn.AddStepRaw();
            // A negative number leaves that side of the step unset.
            if (from >= 0)
                step->SetReactants(rxn.GetUnit(from), false);
            if (to >= 0)
                step->SetProducts(rxn.GetUnit(to), false);
        }
    }
    vrComponentAtom At(int component, int atom) const { return {rxn.GetComponent(component), atom}; }

    vrReaction rxn;
};

// Owns the errors that Validate hands out through the two pointers. Entries reached through
// GetNext are only read by the tests, not deleted by them.
struct Sinks {
    ~Sinks()
    {
        delete errors;
        delete patches;
    }
    // Gives a null error a printable text, so that a missing report fails a comparison instead of
    // crashing the test.
    static std::string Text(const vrErr* e) { return e ? e->GetText() : "(none)"; }
    vrErr* errors = nullptr;
    vrErr* patches = nullptr;
};

class ReactionValidation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
};

struct Case {
    const char* name;
    // A factory rather than a ready reaction, because each case is built twice: repair changes the
    // reaction, and the second run must start from the unrepaired state.
    std::function<std::unique_ptr<Raw>()> make;
    std::string error;  // the first error without repair; "" when it passes
    std::string patchText;  // the patch note with repair
    std::function<void(const Raw&)> repaired;  // what the repair left
};

// The sound baseline: CC to C=C in one step, without an atom map. Cases plant a single version or
// map problem in it.
std::unique_ptr<Raw> OneStep()
{
    return std::make_unique<Raw>(std::vector<std::string>{"CC", "C=C"}, std::vector<std::vector<int>>{{0}, {1}},
                                 std::vector<std::pair<int, int>>{{0, 1}});
}

}  // namespace

TEST_F(ReactionValidation, EachCheckReportsAndRepairs)
{
    const std::vector<Case> cases = {
        {"identical steps",
         [] {
             return std::make_unique<Raw>(std::vector<std::string>{"CC", "C=C"},
                                          std::vector<std::vector<int>>{{0}, {1}},
                                          std::vector<std::pair<int, int>>{{0, 1}, {0, 1}});
         },
         "Reaction contains two identical steps", "Patched", [](const Raw& r) { EXPECT_EQ(1, r.rxn.GetStepCount()); }},
        {"products are the reactants",
         [] {
             // The second step has unit 1 on both sides; repair drops that step and keeps the
             // first.
             return std::make_unique<Raw>(std::vector<std::string>{"CC", "C=C"},
                                          std::vector<std::vector<int>>{{0}, {1}},
                                          std::vector<std::pair<int, int>>{{0, 1}, {1, 1}});
         },
         "Reaction step contains the same units as both reactants and products", "Patched",
         [](const Raw& r) { EXPECT_EQ(1, r.rxn.GetStepCount()); }},
        {"a molecule twice in a unit",
         [] {
             return std::make_unique<Raw>(std::vector<std::string>{"CC", "C=C"},
                                          std::vector<std::vector<int>>{{0, 0}, {1}},
                                          std::vector<std::pair<int, int>>{{0, 1}});
         },
         "Reaction unit contains the same component more than once", "Patched",
         [](const Raw& r) { EXPECT_EQ(1, r.rxn.GetUnit(0)->Count()); }},
        {"a stray empty unit",
         [] {
             // Unit 2 is empty and no step uses it, hence 2 units in steps against 3 in total.
             return std::make_unique<Raw>(std::vector<std::string>{"CC", "C=C"},
                                          std::vector<std::vector<int>>{{0}, {1}, {}},
                                          std::vector<std::pair<int, int>>{{0, 1}});
         },
         "Reaction steps contained 2 units, but there are 3 units total", "Patched",
         [](const Raw& r) { EXPECT_EQ(2, r.rxn.GetUnitCount()); }},
        {"version 30",
         [] {
             auto r = OneStep();
             // 30 is not an accepted version, and repair sets it to 23. The next case shows that
             // 45 is accepted and left as it is.
             r->rxn.SetMappingVersion(30);
             return r;
         },
         "Reaction center version not quantized (30)", "Patched",
         [](const Raw& r) { EXPECT_EQ(23, r.rxn.GetMappingVersion()); }},
        {"version 45",
         [] {
             auto r = OneStep();
             r->rxn.SetMappingVersion(45);
             return r;
         },
         "", "", [](const Raw& r) { EXPECT_EQ(45, r.rxn.GetMappingVersion()); }},
        {"a map entry not reciprocated",
         [] {
             auto r = std::make_unique<Raw>(std::vector<std::string>{"CCCCCC", "CCCCCC"},
                                            std::vector<std::vector<int>>{{0}, {1}},
                                            std::vector<std::pair<int, int>>{{0, 1}});
             // Only the forward entry is written. Repair completes the pair by adding the reverse
             // entry instead of dropping the forward one.
             r->rxn.AddOneWayMappingForTesting(r->At(0, 5), r->At(1, 5));
             return r;
         },
         "Atom 5's map to atom 5 is not reciprocated.", "Patched",
         [](const Raw& r) { EXPECT_EQ(1u, r.rxn.GetAtomMap(r.At(1, 5)).count(r.At(0, 5))); }},
        {"an atom mapped to itself",
         [] {
             auto r = OneStep();
             // This is the only map entry, so once repair removes it the reaction has no map at
             // all.
             r->rxn.AddSingleAtomMapping(r->At(0, 1), r->At(0, 1));
             return r;
         },
         "Atom 1 is mapped to itself.", "Patched", [](const Raw& r) { EXPECT_FALSE(r.rxn.HasAaMap()); }},
        {"members past their component",
         [] {
             auto r = OneStep();
             // C=C has only atoms 0 and 1, so both targets are out of range. The report names the
             // first, 7, but repair must remove both for the map to end up empty.
             r->rxn.AddOneWayMappingForTesting(r->At(0, 0), r->At(1, 7));
             r->rxn.AddOneWayMappingForTesting(r->At(0, 0), r->At(1, 9));
             return r;
         },
         "Atom 0 is mapped to an illegal atom [7].", "Patched", [](const Raw& r) { EXPECT_FALSE(r.rxn.HasAaMap()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto raw = c.make();
            Sinks s;
            // An empty expected error means the reaction must pass, so one table covers sound and
            // faulty cases.
            EXPECT_EQ(c.error.empty(), raw->rxn.Validate(0, &s.errors, &s.patches));
            EXPECT_EQ(c.error.empty() ? "(none)" : c.error, Sinks::Text(s.errors));
            // Without the repair option nothing may be patched, whatever was found.
            EXPECT_EQ(nullptr, s.patches);
        }
        auto raw = c.make();
        Sinks s;
        bool patched = false;
        EXPECT_TRUE(raw->rxn.Validate(vrReaction::kValidateRepair, &s.errors, &s.patches, &patched));
        // A mended problem is not an error: it is moved to the patch chain and the error sink
        // stays null.
        EXPECT_EQ(nullptr, s.errors);
        EXPECT_EQ(!c.error.empty(), patched);
        if (!c.error.empty()) {
            // ASSERT, not EXPECT, because the next lines dereference the pointer.
            ASSERT_NE(nullptr, s.patches);
            EXPECT_EQ(c.patchText, s.patches->GetText());
            // The note itself says only what was done; the problem that caused it is the next
            // entry in the chain.
            EXPECT_EQ(c.error, Sinks::Text(s.patches->GetNext()));
        }
        c.repaired(*raw);
        // Holds for the sound case too, since a full run that passes sets the flag whether or not
        // it patched anything.
        EXPECT_TRUE(raw->rxn.GetFlags().IsSet(vrMolFlags::Validated));
    }
}

TEST_F(ReactionValidation, EmptyComponentsAreReportedButAnIntermediatePlaceholderPasses)
{
    {
        Raw r({"CC", "", "C=C"}, {{0, 1}, {2}}, {{0, 1}});
        Sinks s;
        // The check records and goes on: the rest of the reaction is sound.
        EXPECT_TRUE(r.rxn.Validate(0, &s.errors, &s.patches));
        EXPECT_EQ("Reaction contains empty starting material or product.", Sinks::Text(s.errors));
        // The empty component is reported but stays in place, as repair was not asked for.
        EXPECT_EQ(3, r.rxn.GetComponentCount());
    }
    {
        Raw r({"CC", "", "C=C"}, {{0, 1}, {2}}, {{0, 1}});
        Sinks s;
        EXPECT_TRUE(r.rxn.Validate(vrReaction::kValidateRepair, &s.errors, &s.patches));
        ASSERT_NE(nullptr, s.patches);
        // The note differs from the other repairs because the component itself is removed, taking
        // the count from 3 to 2.
        EXPECT_EQ("Deleted", s.patches->GetText());
        EXPECT_EQ(2, r.rxn.GetComponentCount());
    }
    {
        // Here the empty component is the product of the first step and the reactant of the
        // second, so it is neither a starting material nor a final product.
        Raw r({"CC", "", "C=C"}, {{0}, {1}, {2}}, {{0, 1}, {1, 2}});
        Sinks s;
        EXPECT_TRUE(r.rxn.Validate(0, &s.errors, &s.patches));
        EXPECT_EQ(nullptr, s.errors);
    }
}

TEST_F(ReactionValidation, FailuresThatNoRepairMends)
{
    // No steps: reported like every problem, but never valid.
    for (unsigned options : {0u, vrReaction::kValidateRepair}) {
        Raw r({"CC"}, {}, {});
        Sinks s;
        EXPECT_FALSE(r.rxn.Validate(options, &s.errors, &s.patches));
        // With repair the problem is still chained behind a patch note, even though the run as a
        // whole fails.
        const vrErr* reported = options ? (s.patches ? s.patches->GetNext() : nullptr) : s.errors;
        EXPECT_EQ("Reaction contains no steps.", Sinks::Text(reported));
    }
    // Too many components; one fewer is fine.
    for (int n : {1001, 1000}) {
        Raw r({"C", "C"}, {{0}, {1}}, {{0, 1}});
        // The pair above counts as the first two, so the loop starts at 2 and ends with n
        // components. The added ones belong to no unit, which does not stop the 1000 case from
        // passing.
        for (int i = 2; i < n; ++i)
            r.rxn.AddComponentRaw(MolFromLine("C").release());
        Sinks s;
        EXPECT_EQ(n == 1000, r.rxn.Validate(vrReaction::kValidateRepair, &s.errors, &s.patches)) << n;
        // This failure goes to the error sink even with repair on, unlike the missing steps above.
        EXPECT_EQ(n == 1000 ? "(none)" : "Structure is fatally corrupt.", Sinks::Text(s.errors));
    }
}

TEST_F(ReactionValidation, ValidatedFlagFirstPatchOnlyAndSkippingTheMapChecks)
{
    {
        auto r = OneStep();
        ASSERT_TRUE(r->rxn.Validate(0, nullptr, nullptr));
        // Until something clears the flag, the reaction's own checks are not run again.
        r->rxn.SetMappingVersion(30);
        Sinks s;
        EXPECT_TRUE(r->rxn.Validate(0, &s.errors, &s.patches));
        EXPECT_EQ(nullptr, s.errors);
    }
    {
        // Two problems repaired: only the first patch note reaches the sink.
        Raw r({"CC", "C=C"}, {{0}, {1}}, {{0, 1}, {0, 1}});
        r.rxn.SetMappingVersion(30);
        Sinks s;
        EXPECT_TRUE(r.rxn.Validate(vrReaction::kValidateRepair, &s.errors, &s.patches));
        ASSERT_NE(nullptr, s.patches);
        EXPECT_EQ("Reaction contains two identical steps", Sinks::Text(s.patches->GetNext()));
        // The chain ends after the first note and its problem. The version was repaired as well,
        // as the next check shows, but leaves no entry.
        EXPECT_EQ(nullptr, s.patches->GetNext()->GetNext());
        EXPECT_EQ(23, r.rxn.GetMappingVersion());
    }
    {
        // Skipping the map and step checks passes a reaction without steps, not validated.
        Raw r({"CC"}, {}, {});
        // Together with the missing steps this plants two problems, and the skip option must pass
        // over both.
        r.rxn.AddSingleAtomMapping(r.At(0, 0), r.At(0, 0));
        Sinks s;
        EXPECT_TRUE(r.rxn.Validate(vrReaction::kValidateSkipMapAndSteps, &s.errors, &s.patches));
        // The flag stays clear, so a later full run still makes the checks skipped here.
        EXPECT_FALSE(r.rxn.GetFlags().IsSet(vrMolFlags::Validated));
    }
    {
        // Self-mapping may be allowed.
        auto r = OneStep();
        r->rxn.AddSingleAtomMapping(r->At(0, 0), r->At(0, 0));
        EXPECT_TRUE(r->rxn.Validate(vrReaction::kValidateNoSelfMapCheck, nullptr, nullptr));
    }
}

TEST_F(ReactionValidation, CentreBondsBringTheirAtoms)
{
    // Mapping both carbons of CC onto C=C makes the one bond change from single to double, which
    // gives exactly one reaction centre.
    auto r = OneStep();
    r->rxn.AddAtomMapping(r->At(0, 0), r->At(1, 0));
    r->rxn.AddAtomMapping(r->At(0, 1), r->At(1, 1));
    r->rxn.PerceiveReactionCentersAsNeeded(0, 0, nullptr);
    ASSERT_EQ(1u, r->rxn.GetCenters().size());
    // Leaves the centre's bond without its end atoms, which is the mismatch to be found.
    r->rxn.GetCenters()[0].m_reactant.m_atoms.clear();
    Sinks s;
    EXPECT_FALSE(r->rxn.Validate(0, &s.errors, &s.patches));
    EXPECT_EQ("Atoms adjacent to reaction center (RC) bonds should be in RC also", Sinks::Text(s.errors));
    // The failed run above did not mark the reaction as validated, so the same object is checked
    // again here.
    EXPECT_TRUE(r->rxn.Validate(vrReaction::kValidateRepair, nullptr, &s.patches));
    // The atoms are rebuilt from the bond that was kept: its ends are atoms 0 and 1.
    EXPECT_EQ("0,1", r->rxn.GetCenters()[0].m_reactant.m_atoms.SetToText());
}
