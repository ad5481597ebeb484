// Substituent increments of a matched substructure: the plain and alpha/beta models.

#include <gtest/gtest.h>

#include "NMRTestKit.h"

using nmrtest::TestMolecule;

namespace {

// Benzene with its positions lettered from the attachment atom (ipso a, ortho b, meta c, para d)
// and the open methyl increments in tenths of ppm: toluene's ring carbons at 137.8, 129.2,
// 128.4 and 125.6 ppm.
const char* const kCarbon = "!benzene\n6 7 0 simple\nC a1285\nC b1285\nC c1285\nC d1285\nC c1285\nC b1285\n"
                            "1 2 4\n2 3 4\n3 4 4\n4 5 4\n5 6 4\n6 1 4\n1 0 1\n*\n"
                            "methyl\n1 1 0\nC a210\n1 0 1\n*\n"
                            "methane\n1 0 0\nC a-23\n*\n";
const char* const kIncrements = "benzene\n4\nC\t93\t7\t-1\t-29\n*\n";

class NMRIncrements : public ::testing::Test {
protected:
    void SetUp() override
    {
        nmrtest::ResetEngine();
        folder.Write("substrkey.c13", kCarbon);
        folder.Write("incremkey.c13", kIncrements);
        folder.Write("substrkey0.h1", "methane\n1 0 0\nC a23\n*\n");
        folder.Write("incremkey0.h1", "!version 1\n");
        folder.Write("couplkey.h1", "couplings\n");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        LoadNMRData(folder.Path(), folder.Path());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override { nmrtest::ResetEngine(); }

    nmrtest::DataFolder folder;
};

}  // namespace

TEST_F(NMRIncrements, TolueneRingCarbonsTakeTheMethylIncrements)
{
    TestMolecule toluene;
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(toluene.Atom("C", i, i % 2));
    for (int i = 0; i < 6; ++i)
        toluene.Bond(ring[i], ring[(i + 1) % 6], 4);
    const int methyl = toluene.Atom("C");
    toluene.Bond(ring[0], methyl);
    Spinquill::Results results;
    ASSERT_EQ(CalcNMR(&toluene, 1, &results, 400.0, 0, true, false, 0, 0, 1001, 1.0), "");
    EXPECT_NEAR(results.shifts[ring[0]].shift1, 137.8, 1e-9);
    EXPECT_NEAR(results.shifts[ring[1]].shift1, 129.2, 1e-9);
    EXPECT_NEAR(results.shifts[ring[5]].shift1, 129.2, 1e-9);
    EXPECT_NEAR(results.shifts[ring[2]].shift1, 128.4, 1e-9);
    EXPECT_NEAR(results.shifts[ring[3]].shift1, 125.6, 1e-9);
    EXPECT_NE(results.protocolText.find("1 C"), std::string::npos) << results.protocolText;

    // Xylene: two methyls, one entry each at their own positions; para-xylene's ring CH is
    // ortho to one methyl and meta to the other.
    TestMolecule xylene;
    ring.clear();
    for (int i = 0; i < 6; ++i)
        ring.push_back(xylene.Atom("C", i, i % 2));
    for (int i = 0; i < 6; ++i)
        xylene.Bond(ring[i], ring[(i + 1) % 6], 4);
    xylene.Bond(ring[0], xylene.Atom("C"));
    xylene.Bond(ring[3], xylene.Atom("C"));
    Spinquill::Results para;
    ASSERT_EQ(CalcNMR(&xylene, 1, &para, 400.0, 0, true, false, 0, 0, 1001, 1.0), "");
    EXPECT_NEAR(para.shifts[ring[0]].shift1, 128.5 + 9.3 - 2.9, 1e-9);
    EXPECT_NEAR(para.shifts[ring[1]].shift1, 128.5 + 0.7 - 0.1, 1e-9);
}

TEST_F(NMRIncrements, UnknownSubstituentIsBookedNotGuessed)
{
    // Chlorobenzene: no line explains Cl, so the ring keeps its base shift and the protocol
    // says so.
    TestMolecule molecule;
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(molecule.Atom("C", i, i % 2));
    for (int i = 0; i < 6; ++i)
        molecule.Bond(ring[i], ring[(i + 1) % 6], 4);
    molecule.Bond(ring[0], molecule.Atom("Cl"));
    Spinquill::Results results;
    ASSERT_EQ(CalcNMR(&molecule, 1, &results, 400.0, 0, true, false, 0, 0, 1001, 1.0), "");
    EXPECT_NEAR(results.shifts[ring[1]].shift1, 128.5, 1e-9);
    EXPECT_NE(results.protocolText.find("increment(s) not found"), std::string::npos) << results.protocolText;
}

TEST_F(NMRIncrements, AlphaBetaTableNeedsTwoColumns)
{
    nmrtest::ResetEngine();
    nmrtest::DataFolder other;
    other.Write("substrkey.c13", "methyl\n1 1 0 alpha\nC a-23\n1 0 1\n*\n");
    other.Write("incremkey.c13", "methyl\n3\nC\t91\t94\t-25\n*\n");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    LoadNMRData(other.Path(), other.Path());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    TestMolecule ethane;
    ethane.Bond(ethane.Atom("C"), ethane.Atom("C"));
    Spinquill::Results results;
    EXPECT_EQ(CalcNMR(&ethane, 1, &results, 400.0, 0, true, false, 0, 0, 1001, 1.0),
              "Error in 'increm.c13': 2 increment columns needed with 'alpha'!");
    EXPECT_TRUE(results.shifts.empty());
}
