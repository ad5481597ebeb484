/*
 * Checks how the molecules of a reaction step are merged into one large molecule per side, the
 * gestalt, and how the perception data is built from a pair of them. Stoichiometric factors decide
 * how many copies go in, and an origin for each merged atom leads back to its component. The
 * gestalts must be filled from the step before the perception data is constructed from them. Known
 * atom pairs of the reaction are translated into a path over gestalt atoms, converted back, and
 * checked for faults.
 */
#include "vrAAMapperPerception.h"

#include "vrMolBuilder.h"
#include "vrMoleculeProperty.h"
#include "vrReaction.h"
#include "vrStartup.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class AAMapperPerception : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the core services are in place for all of
    // them.
    static void SetUpTestSuite() { vrInstallCoreServices(); }
};

// A molecule whose atoms form one multiple group of the given count.
std::unique_ptr<vrMolecule> WithFactor(std::unique_ptr<vrMolecule> mol, double count, const vrSet& atoms)
{
    auto* group = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    group->SetAtoms(atoms);
    group->SetCount(count);
    // The group is handed to the molecule and is not deleted here.
    mol->AddProperty(group);
    mol->Modified();
    return mol;
}

vrSet AtomsOf(int size, std::initializer_list<int> atoms) { return MakeSet(size, atoms); }

size_t CountOccurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

int MergedCopies(vrMolecule& mol)
{
    vrGestalt g;
    g.MergeMolecule(mol);
    // This is a meaningful number when all fragments are repeated equally often. An empty molecule
    // gives 0, which also avoids dividing by zero.
    return mol.GetNA() ? g.m_molecule.GetNA() / mol.GetNA() : 0;
}

TEST_F(AAMapperPerception, StoichiometryDecidesHowOftenAMoleculeIsMerged)
{
    struct Case {
        double factor;
        // The factor is rounded to a number of copies: 2.4 gives 2 copies or 4 atoms, 2.5 gives 3
        // copies or 6 atoms. A huge factor stops at 100 copies, and infinity or NaN counts as 1.
        int atomsMerged;  // of a two-atom fragment
    } cases[] = {{1, 2},           {2, 4}, {2.4, 4}, {2.5, 6}, {1e9, 200}, {std::numeric_limits<double>::infinity(), 2},
                 {std::nan(""), 2}};
    for (const auto& c : cases) {
        auto mol = WithFactor(MakeMol(2, {{0, 1}}), c.factor, AtomsOf(2, {0, 1}));
        vrGestalt g;
        g.MergeMolecule(*mol);
        EXPECT_EQ(c.atomsMerged, g.m_molecule.GetNA()) << c.factor;
        EXPECT_EQ(g.m_molecule.GetNA(), static_cast<int>(g.m_origins.size()));
    }

    // A single atom in large excess is a reagent, not merged; at 5.0 it still is.
    auto water = WithFactor(MakeMol(1, {}, 8), 6, AtomsOf(1, {0}));
    EXPECT_EQ(0, MergedCopies(*water));
    auto five = WithFactor(MakeMol(1, {}, 8), 5, AtomsOf(1, {0}));
    EXPECT_EQ(5, MergedCopies(*five));

    // Fragments with factors 1 and 3: whole once, then the second fragment twice more.
    auto two = WithFactor(MakeMol(4, {{0, 1}, {2, 3}}), 3, AtomsOf(4, {2, 3}));
    vrGestalt g;
    g.MergeMolecule(*two);
    // The four atoms go in once, and the two atoms of the second fragment twice more: 4 + 2 * 2 =
    // 8.
    EXPECT_EQ(8, g.m_molecule.GetNA());
    std::map<vrComponentAtom, vrSet> toGestalt;
    g.GetMapComponentAtomToGestalt(toGestalt);
    // A component atom maps to a set because it may have several copies: atom 0 was merged once,
    // atom 3 three times.
    EXPECT_EQ(1, toGestalt[(vrComponentAtom{two.get(), 0})].Count());
    EXPECT_EQ(3, toGestalt[(vrComponentAtom{two.get(), 3})].Count());
}

// Ethanol -> acetaldehyde with a reagent that also appears among the products.
struct StepFixture {
    StepFixture()
    {
        auto ethanol = MakeMol(3, {{0, 1}, {1, 2}});
        ethanol->GetAtom(2)->SetElement(8);
        ethanol->Modified();
        auto aldehyde = MakeMol(3, {{0, 1}, {1, 2}});
        aldehyde->GetAtom(2)->SetElement(8);
        aldehyde->Modified();
        // The pointers returned by the reaction are the ones to keep; the local molecules are
        // freed when the constructor ends.
        r = rxn.AddComponentUsingComponentMask(ethanol.get(), vrReaction::kReactantMask);
        p = rxn.AddComponentUsingComponentMask(aldehyde.get(), vrReaction::kProductMask);
        step = rxn.GetStep(0);
    }
    vrReaction rxn;
    vrMolecule* r;
    vrMolecule* p;
    vrReactionStep* step;
};

TEST_F(AAMapperPerception, GestaltsLeaveOutMoleculesOnBothSides)
{
    StepFixture f;
    auto catalyst = MakeMol(2, {{0, 1}}, 7);
    vrMolecule* both = f.rxn.AddComponentUsingComponentMask(catalyst.get(), vrReaction::kReactantMask);
    // The same molecule object now stands on both sides of the step, which is what excludes it: 3
    // atoms are merged per side instead of 5.
    f.step->GetProducts()->AddMolecule(both);
    vrGestalt reactants, products;
    reactants.UseReactants(f.step);
    products.UseProducts(f.step);
    EXPECT_EQ(3, reactants.m_molecule.GetNA());
    EXPECT_EQ(3, products.m_molecule.GetNA());
    // Ethanol's atoms come first on the reactant side, so gestalt atom 0 must lead back to that
    // molecule.
    EXPECT_EQ(f.r, reactants.m_origins.at(0).m_mol);
    EXPECT_EQ(f.p, products.m_origins.at(2).m_mol);

    PerceptionData data(f.rxn, f.step, reactants, products, 78);
    EXPECT_TRUE(data.m_kpmByRxn.empty());  // no atom map
    EXPECT_TRUE(data.m_knownPartialPath.IsEmpty());
    EXPECT_EQ(1, data.m_reactantFragments.Count());
    EXPECT_EQ(3u, data.m_typesR.size());
    // Carbon and oxygen must not share a type.
    EXPECT_NE(data.m_typesR[0], data.m_typesR[2]);
}

TEST_F(AAMapperPerception, KnownPartialMapKeepsRedundantPairsAndAlertsOnce)
{
    StepFixture f;
    f.rxn.AddSingleAtomMapping(vrComponentAtom{f.r, 0}, vrComponentAtom{f.p, 0});
    // Mapping reactant atom 0 a second time makes the known map redundant on purpose.
    f.rxn.AddSingleAtomMapping(vrComponentAtom{f.r, 0}, vrComponentAtom{f.p, 1});
    f.rxn.AddSingleAtomMapping(vrComponentAtom{f.r, 2}, vrComponentAtom{f.p, 2});
    vrGestalt reactants, products;
    reactants.UseReactants(f.step);
    products.UseProducts(f.step);
    std::string alerts;
    {
        // Output is captured inside this block, and the variable for the text is declared outside
        // so that it can be checked after the block has ended.
        CaptureVrOut out;
        vrPushNonInteractive quiet;
        PerceptionData data(f.rxn, f.step, reactants, products, 78);
        // The text is taken right after construction, so the count at the end covers the alerts
        // raised there and not the hand-made lists below.
        alerts = out.Text();
        ASSERT_EQ(3, data.m_knownPartialPath.Count());
        // (0,0) is a seed; (0,1) is reached from no earlier pair through bonds on both sides
        // ((0,0) shares its reactant atom); (2,2) is not bonded to 0 on the reactant side.
        for (const auto& e : data.m_knownPartialPath.Entries())
            EXPECT_EQ(-1, e.m_reactantBond);
        // Both pairs of atom 0 stay in the path, but the later one decides its partner.
        EXPECT_EQ(1, data.m_knownPartialPath.ProductOf(0));

        std::vector<vrSimpleAtomPair> rxnPairs;
        std::vector<vrSimplePair> gestaltPairs;
        // The way back has two stages, from path entries to pairs of gestalt atoms and from those
        // to component atoms. Redundant pairs survive both, so three come out.
        data.ConvertPathToGestaltMap(data.m_knownPartialPath, gestaltPairs);
        data.ConvertPathToRxnGestaltMap(gestaltPairs, rxnPairs);
        EXPECT_EQ(3u, rxnPairs.size());
        EXPECT_EQ((vrComponentAtom{f.r, 0}), rxnPairs[0].m_reactant);
        EXPECT_EQ((vrComponentAtom{f.p, 0}), rxnPairs[0].m_product);

        // Hand-made lists: the first fault is reported to the sink.
        struct Case {
            // In the faulty lists atom 7 does not exist in a molecule of three atoms, the second
            // pair has its sides swapped, and the last list uses product atom 0 twice.
            std::vector<vrSimpleAtomPair> pairs;
            const char* fault;
        } cases[] = {
            {{{{f.r, 0}, {f.p, 0}}, {{f.r, 1}, {f.p, 1}}}, nullptr},
            {{{{f.r, 7}, {f.p, 0}}}, "KPM contains nonsensical atom numbers"},
            {{{{f.p, 0}, {f.r, 0}}}, "KPM contains nonsensical reactant/product pair"},
            {{{{f.r, 0}, {f.p, 0}}, {{f.r, 1}, {f.p, 0}}}, "KPM contains redundant entries"},
        };
        for (const auto& c : cases) {
            vrErr* collected = nullptr;
            EXPECT_EQ(c.fault == nullptr, data.CheckMapByRxn(f.step, c.pairs, &collected));
            if (c.fault) {
                ASSERT_NE(nullptr, collected);
                EXPECT_EQ(c.fault, collected->GetText());
                // No second entry may follow, as checking ends with the first fault.
                EXPECT_EQ(nullptr, collected->GetNext());
            }
            // The collected errors belong to the caller; for the list without a fault the pointer
            // is null and deleting it does nothing.
            delete collected;
        }
    }
    EXPECT_EQ(1u, CountOccurrences(alerts, "$>KPM contains redundant entries")) << alerts;
}

TEST_F(AAMapperPerception, KnownPairBondedToAnEarlierOneTakesItsBonds)
{
    StepFixture f;
    // Atom 2 is mapped before atom 1, so the order of the pairs, not of the atoms, decides which
    // one is the start.
    f.rxn.AddSingleAtomMapping(vrComponentAtom{f.r, 2}, vrComponentAtom{f.p, 2});
    f.rxn.AddSingleAtomMapping(vrComponentAtom{f.r, 1}, vrComponentAtom{f.p, 1});
    vrGestalt reactants, products;
    reactants.UseReactants(f.step);
    products.UseProducts(f.step);
    PerceptionData data(f.rxn, f.step, reactants, products, 78);
    ASSERT_EQ(2, data.m_knownPartialPath.Count());
    EXPECT_EQ(-1, data.m_knownPartialPath[0].m_reactantBond);
    // Bond 1 joins atoms 1 and 2 in both molecules, so the second pair is reached from the first
    // through bond 1 on either side.
    EXPECT_EQ(1, data.m_knownPartialPath[1].m_reactantBond);
    EXPECT_EQ(1, data.m_knownPartialPath[1].m_productBond);
    // Both ends of reactant bond 1 are mapped, and their partners are joined by product bond 1.
    EXPECT_EQ(1, data.R_to_P_bond(data.m_knownPartialPath, 1));
    EXPECT_EQ(-1, data.R_to_P_bond(data.m_knownPartialPath, 0));  // atom 0 unmapped
    // A bond number outside the molecule gives -1 as well.
    EXPECT_EQ(-1, data.R_to_P_bond(data.m_knownPartialPath, 9));
}

}  // namespace
