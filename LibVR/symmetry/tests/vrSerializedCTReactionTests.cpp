#include "vrSerializedCT.h"
#include "vrSerializedCTWriter.h"

#include "vrCanonicalTestSupport.h"
#include "vrPackerTestSupport.h"
#include "vrReaction.h"
#include "vrSmilesTestMolecule.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SerializedReaction : public ::testing::Test {
protected:
    CodePerceptionsInstalled m_installed;
};

// A reaction of raw steps over units; each unit holds the molecules named by their component
// numbers, so that one molecule may stand in two units.
struct Scheme {
    struct Step {
        int reactants = -1;
        int products = -1;
        bool equilibrium = false;
        int above = -1;
    };
    Scheme(const std::vector<const char*>& molecules, const std::vector<std::vector<int>>& units,
           const std::vector<Step>& steps)
    {
        for (const char* line : molecules)
            rxn.AddComponentRaw(MolFromLine(line).release());
        std::vector<vrReactionUnit*> made;
        for (const std::vector<int>& members : units) {
            made.push_back(rxn.AddUnitRaw());
            for (int m : members)
                made.back()->AddMolecule(rxn.GetComponent(m));
        }
        const auto unit = [&](int u) { return u < 0 ? nullptr : made[static_cast<size_t>(u)]; };
        for (const Step& s : steps) {
            vrReactionStep* step = rxn.AddStepRaw();
            step->SetReactants(unit(s.reactants), false);
            step->SetMoleculesAboveArrow(unit(s.above), false);
            step->SetProducts(unit(s.products), false);
            step->SetEquilibrium(s.equilibrium);
        }
    }
    vrReaction rxn;
};

// A reaction written through a code object, as its callers do.
struct Written {
    Written(const vrReaction& rxn, unsigned short version = 0, bool canonical = true)
        : code(version, 0, true, !canonical, canonical)
    {
        code.GetWriter().SetStructure(rxn, nullptr);
    }
    const cSerCtiOut& Writer() const { return code.GetWriter(); }
    // The lead glob after the atom and bond totals: where the reaction fields start.
    std::string ReactionFields() const
    {
        vrStreamPacker totals;
        vrSerializeAtomBondCounts(totals, Writer().GetTotalAtoms(), Writer().GetTotalBonds());
        return BitsOf(Writer().GetLeadGlob()).substr(Bits(totals).size());
    }
    int RepeatRecords() const
    {
        int n = 0;
        for (const vrVecWithBitCount& record : Writer().GetRecords())
            n += BitsOf(record).at(0) == '1';
        return n;
    }
    vrSerCtOut code;
};

std::string PackedSet(const vrSet& set, int width = 7)
{
    vrStreamPacker p;
    vrPackSet(p, set, width);
    return Bits(p);
}

}  // namespace

TEST_F(SerializedReaction, MissingProductsLeaveAnEmptyLastGroup)
{
    // The lead glob after the totals: one role bit per fragment (1: a new unit starts), the
    // missing-products bit, the non-linear bit, then no equilibrium and no no-go steps.
    struct Case {
        const char* name;
        Scheme scheme;
        const char* fields;
    } cases[] = {
        {"no products", Scheme({"C"}, {{0}}, {{0, -1}}),
         "0"
         "1"
         "0"
         "00"},
        {"empty products", Scheme({"C"}, {{0}, {}}, {{0, 1}}),
         "0"
         "1"
         "0"
         "00"},
        {"no step", Scheme({"C"}, {{0}}, {}),
         "1"
         "1"
         "0"
         "00"},
        {"products", Scheme({"C", "O"}, {{0}, {1}}, {{0, 1}}),
         "01"
         "0"
         "0"
         "00"},
    };
    for (const Case& c : cases) {
        const Written w(c.scheme.rxn);
        ASSERT_TRUE(w.code.IsValid()) << c.name;
        EXPECT_EQ(c.fields, w.ReactionFields()) << c.name;
    }
}

TEST_F(SerializedReaction, AMoleculeInTwoUnitsIsWrittenOnceAfterwardsAsAReference)
{
    // CC -> O -> CC with the very same ethane in the first and the last unit: not linear.
    Scheme s({"CC", "O"}, {{0}, {1}, {0}}, {{0, 1}, {1, 2}});
    ASSERT_FALSE(s.rxn.IsLinearReaction());
    const Written now(s.rxn);
    EXPECT_TRUE(now.Writer().IsNonLinearReaction());
    EXPECT_EQ(3, now.Writer().GetMoleculeCount());
    ASSERT_EQ(3u, now.Writer().GetRecords().size());
    EXPECT_EQ(1, now.RepeatRecords());
    EXPECT_EQ(3, now.Writer().GetTotalAtoms()) << "the repeat counts once";
    EXPECT_EQ(1, now.Writer().GetTotalBonds());

    // Before version 29 a reaction has no references: the molecule's record is written twice.
    const Written older(s.rxn, 28);
    EXPECT_FALSE(older.Writer().IsNonLinearReaction());
    std::vector<std::string> records;
    for (const vrVecWithBitCount& record : older.Writer().GetRecords())
        records.push_back(BitsOf(record));
    ASSERT_EQ(3u, records.size());
    std::sort(records.begin(), records.end());
    EXPECT_TRUE(records[0] == records[1] || records[1] == records[2]);
}

TEST_F(SerializedReaction, StepsOfLinearAndNonLinearReactions)
{
    // A linear A -> B <=> C: no step records, the equilibrium set holds the second step.
    Scheme linear({"C", "CC", "CCC"}, {{0}, {1}, {2}}, {{0, 1}, {1, 2, true}});
    const Written w(linear.rxn);
    EXPECT_TRUE(w.Writer().GetStepRecords().empty());
    EXPECT_EQ("1", w.Writer().GetEquilibriumSteps().SetToText());
    EXPECT_EQ("011"
              "0"
              "0"
              "1" +
                  PackedSet(MakeSet(7, {1})) + "0",
              w.ReactionFields());

    // Beyond seven steps the step sets grow as wide as the steps, so the last step's mark is
    // written like any other: a chain of nine steps whose last one runs both ways.
    std::vector<const char*> chain;
    std::vector<std::vector<int>> units;
    std::vector<Scheme::Step> steps;
    for (int i = 0; i < 10; ++i) {
        chain.push_back(i % 2 ? "CC" : "C");
        units.push_back({i});
        if (i > 0)
            steps.push_back({i - 1, i, i == 9});
    }
    Scheme nine(chain, units, steps);
    const Written long9(nine.rxn);
    EXPECT_EQ("8", long9.Writer().GetEquilibriumSteps().SetToText());
    const std::string tail = "1" + PackedSet(MakeSet(9, {8}), 9) + "0";
    const std::string fields = long9.ReactionFields();
    ASSERT_GT(fields.size(), tail.size());
    EXPECT_EQ(tail, fields.substr(fields.size() - tail.size()));

    // The plain writer numbers the units of a non-linear reaction in reaction order (from 1, 0
    // for no unit) and writes one record per step: A -> B and A -> C branch.
    Scheme branched({"C", "CC", "CCC"}, {{0}, {1}, {2}}, {{0, 1}, {0, 2, true}});
    const Written plain(branched.rxn, 0, false);
    EXPECT_TRUE(plain.Writer().IsNonLinearReaction());
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 0, 0, 2}, {1, 0, 0, 3}}), plain.Writer().GetStepRecords());
    EXPECT_EQ("1", plain.Writer().GetEquilibriumSteps().SetToText());
}

TEST_F(SerializedReaction, AReagentAboveTheArrowHasItsOwnRole)
{
    vrReaction rxn;
    rxn.AddComponentUsingComponentMask(MolFromLine("CC").release(), vrReaction::kReactantMask, kTakeOwnership);
    rxn.AddComponentUsingComponentMask(MolFromLine("O").release(), vrReaction::kAboveArrowMask, kTakeOwnership);
    rxn.AddComponentUsingComponentMask(MolFromLine("CCO").release(), vrReaction::kProductMask, kTakeOwnership);
    struct Case {
        unsigned short version;
        bool canonical;
        const char* roles;  // the lead glob's role fields, one per fragment
    } cases[] = {
        // The canonical writer's bit says only "a new unit starts": role 2 is not 1.
        {31, true,
         "0"
         "0"
         "1"},
        {27, true,
         "0"
         "1"
         "1"},
        // The plain writer writes the code itself: 0, 2, 1 in two bits each after a 1.
        {31, false,
         "100"
         "110"
         "101"},
    };
    for (const Case& c : cases) {
        const Written w(rxn, c.version, c.canonical);
        const std::string fields = w.ReactionFields();
        EXPECT_EQ(c.roles, fields.substr(0, std::string(c.roles).size())) << c.version << c.canonical;
    }
}

TEST_F(SerializedReaction, TheCanonicalCodeDoesNotShowTheOrderOfAdding)
{
    const auto code = [](const char* first, const char* second) {
        vrReaction rxn;
        rxn.AddComponentUsingComponentMask(MolFromLine(first).release(), vrReaction::kReactantMask, kTakeOwnership);
        rxn.AddComponentUsingComponentMask(MolFromLine(second).release(), vrReaction::kReactantMask, kTakeOwnership);
        rxn.AddComponentUsingComponentMask(MolFromLine("CCOC(C)=O").release(), vrReaction::kProductMask,
                                           kTakeOwnership);
        const Written w(rxn);
        return HexOf(w.code.BinaryRepresentation());
    };
    const std::string forward = code("CCO", "CC(O)=O");
    EXPECT_FALSE(forward.empty());
    EXPECT_EQ(forward, code("CC(O)=O", "CCO"));
    EXPECT_NE(forward, code("CCO", "CCC(O)=O"));
}

TEST_F(SerializedReaction, ThePlainWritersTrailCarriesPairsCentresAndTheAtomMap)
{
    const auto marksOf = [](vrStreamPacker& p, const std::vector<std::pair<int, int>>& marks, int totalBonds) {
        p._Compactly(static_cast<uint32_t>(marks.size()), 7, 2);
        for (const auto& [bond, mark] : marks) {
            p._Compactly(static_cast<uint32_t>(bond), static_cast<uint32_t>(totalBonds), 1);
            p.Append_Word(3, static_cast<uint8_t>(mark));
        }
    };
    {
        // No map: the one pair with empty sets and the reactant's own mark, then a 0 bit.
        Scheme s({"CC", "O"}, {{0}, {1}}, {{0, 1}});
        s.rxn.GetComponent(0)->GetBond(0)->SetRxnCenter(4);
        const Written w(s.rxn, 0, false);
        ASSERT_TRUE(w.code.IsValid());
        const int atoms = w.Writer().GetTotalAtoms();
        vrStreamPacker p;
        p._Compactly(1, 2, 3);
        p._Compactly(1, 2, 1);
        p._Compactly(2, 2, 1);
        p._Boolean(false);
        vrPackSet(p, vrSet(atoms), atoms);
        vrPackSet(p, vrSet(atoms), atoms);
        marksOf(p, {{w.Writer().MI_ComponentBond_to_CanonicalIndex_W_or_F(*s.rxn.GetComponent(0), 0, nullptr), 4}},
                w.Writer().GetTotalBonds());
        p._Boolean(false);
        EXPECT_EQ(Bits(p), BitsOf(w.Writer().GetTrailGlob()));
    }
    // Ethane and water to ethylene and water, ethane mapped: the centre's record first, then
    // the unmapped pair with empty sets, then each written atom's next partner.
    Scheme s({"CC", "O", "C=C"}, {{0, 1}, {2}}, {{0, 1}});
    const vrMolecule& ethane = *s.rxn.GetComponent(0);
    const vrMolecule& ethylene = *s.rxn.GetComponent(2);
    for (int i = 0; i < 2; ++i)
        s.rxn.AddAtomMapping({&ethane, i}, {&ethylene, i});
    const Written w(s.rxn, 0, false);
    ASSERT_TRUE(s.rxn.AreCentersPerceived());
    const cSerCtiOut& out = w.Writer();
    const int atoms = out.GetTotalAtoms();
    const int bonds = out.GetTotalBonds();
    const auto written = [&](const vrMolecule& mol) {
        return out.MI_ComponentAtom_to_CanonicalIndex_W_or_F(mol, MakeSet(2, {0, 1}), nullptr);
    };
    vrStreamPacker p;
    p._Compactly(2, 3, 3);
    p._Compactly(1, 3, 1);
    p._Compactly(3, 3, 1);
    p._Boolean(false);
    vrPackSet(p, written(ethane), atoms);
    vrPackSet(p, written(ethylene), atoms);
    const int b0 = out.MI_ComponentBond_to_CanonicalIndex_W_or_F(ethane, 0, nullptr);
    const int b1 = out.MI_ComponentBond_to_CanonicalIndex_W_or_F(ethylene, 0, nullptr);
    marksOf(p, {{std::min(b0, b1), 3}, {std::max(b0, b1), 3}}, bonds);
    p._Compactly(2, 3, 1);
    p._Compactly(3, 3, 1);
    p._Boolean(false);
    vrPackSet(p, vrSet(atoms), atoms);
    vrPackSet(p, vrSet(atoms), atoms);
    marksOf(p, {}, bonds);
    p._Boolean(true);
    std::vector<int> partner(static_cast<size_t>(atoms), -1);
    for (int i = 0; i < 2; ++i) {
        const int a = out.MI_ComponentAtom_to_CanonicalIndex_W_or_F(ethane, i, nullptr);
        const int b = out.MI_ComponentAtom_to_CanonicalIndex_W_or_F(ethylene, i, nullptr);
        partner[static_cast<size_t>(std::min(a, b))] = std::max(a, b);
    }
    for (int j : partner)
        if (p._Boolean(j >= 0))
            p._KnownCeiling(static_cast<uint32_t>(j), static_cast<uint32_t>(atoms - 1));
    EXPECT_EQ(Bits(p), BitsOf(out.GetTrailGlob()));
}
