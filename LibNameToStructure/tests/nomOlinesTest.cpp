// Five-membered rings with one double bond named by its position ("2-pyrroline").
#include "NameToStruct.h"
#include "nomNameTestKit.h"
#include "nomToken.h"

#include <string>

namespace {

// The fixture adds nothing of its own: Check and Smiles, used by the test below, come from the
// shared NameTest base, so these names go through the whole engine.
class OlineNamesTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(OlineNamesTest, TheLocantPlacesTheDoubleBondAndRingNitrogensKeepTheirHydrogen)
{
    // The locant gives the first atom of the double bond, counted from the heteroatom. In
    // "C1CC=CN1" for "2-pyrroline" the nitrogen is 1 and the double bond joins 2 and 3; with
    // locant 1 it joins the nitrogen itself to carbon 2.
    const Case cases[] = {
        {"1-pyrroline", "C1CC=NC1"},
        {"2-pyrroline", "C1CC=CN1"},
        {"3-pyrroline", "C1C=CCN1"},
        {"2-imidazoline", "C1CN=CN1"},
        {"2-pyrazoline", "C1CC=NN1"},
        {"2-oxazoline", "C1COC=N1"},
        {"2-thiazoline", "C1CSC=N1"},
        // Without a locant the double bond starts at position 2.
        {"imidazoline", "C1CN=CN1"},
        // Groups go on the ring as numbered.
        {"2-methyl-2-imidazoline", "CC1=NCCN1"},
        {"1-methyl-2-pyrroline", "CN1CCC=C1"},
        {"1-phenyl-3-pyrroline", "C1C=CCN1c1ccccc1"},
        {"3-methyl-2-pyrazoline", "CC1=NNCC1"},
        {"2-phenyl-2-oxazoline", "C1COC(=N1)c1ccccc1"},
        {"2,4,4-trimethyl-2-oxazoline", "CC1=NC(C)(C)CO1"},
        {"2-(2-imidazolin-2-yl)pyridine", "C1CN=C(N1)c1ccccn1"},
        {"1-(2-pyrrolin-1-yl)ethanone", "CC(=O)N1CCC=C1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A five-membered ring has no position 7, so the name must fail, which shows as a leading "!".
    EXPECT_EQ(Smiles("7-pyrroline").substr(0, 1), "!");
}

// The pass alone: the first run takes only rings whose bond a locant places.
class OlinePassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    // Builds the ring with the nitrogen as atom 0 and locant i + 1 on atom i. Its bonds all start
    // single, so a double bond found later was set by FixOlines.
    static LigandNode* Ring(TempSegment& list)
    {
        auto* t = new LigandNode("pyrrolin", kTypeRoot, kSubOline);
        for (int e : {7, 6, 6, 6, 6})
            t->mol.AddAtom(vrMolecule::MakeAtom(e, 0.0, 0.0, 0.0));
        for (int i = 0; i < 5; ++i) {
            // The remainder closes the ring: at i = 4 the bond goes from atom 4 back to atom 0.
            t->CreateBond(i, (i + 1) % 5, 1, false);
            t->AddLocant(std::to_string(i + 1), i);
            t->rootAtoms.SetMem(i);
        }
        list.Append(t);
        return t;
    }

    static int DoubleBonds(const nomToken& t)
    {
        int n = 0;
        for (int i = 0; i < t.mol.GetNB(); ++i)
            n += t.BondOrder(i) != 1;
        return n;
    }
};

TEST_F(OlinePassTest, ALocantIsTakenInTheFirstRunAndTheRestWaitsForTheSecond)
{
    TempSegment located;
    auto* locant = new LigandNode("3", kTypeOrdinal, kSubUnknown);
    located.Append(locant);
    LigandNode* ring = Ring(located);
    located.FixOlines(true);
    EXPECT_EQ(located.first, ring);
    // The locant token is used up and its text moves into the ring's name, which leaves the ring
    // first in the list.
    EXPECT_EQ(ring->name, "pyrrolin-3-");
    EXPECT_EQ(ring->subtype, kSubHeterocyc);
    EXPECT_EQ(DoubleBonds(*ring), 1);
    // Locant 3 is atom 2, and the double bond runs on to atom 3.
    EXPECT_NE(ring->BondOrder(ring->FindBond(2, 3)), 1);

    TempSegment bare;
    LigandNode* waiting = Ring(bare);
    bare.FixOlines(true);
    EXPECT_EQ(waiting->subtype, kSubOline);
    EXPECT_EQ(DoubleBonds(*waiting), 0);
    // The second run falls back to position 2, so the bond between atoms 1 and 2 becomes double.
    bare.FixOlines(false);
    EXPECT_EQ(waiting->subtype, kSubHeterocyc);
    EXPECT_NE(waiting->BondOrder(waiting->FindBond(1, 2)), 1);
}

}  // namespace
