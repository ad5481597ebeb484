#include "FlpCanon.h"
#include "FlpErrors.h"
#include "FlpPerceptionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace flp;
using flp::testing::ReadKekule;

namespace {
std::string Unique(const std::string& smiles)
{
    EXPECT_EQ(ReadKekule(smiles), 1) << smiles;
    cangen_();
    return std::string(Trimmed(ssblk1.usmiles));
}
}  // namespace

TEST(FlpPerceptionCanon, OneTextWhateverTheInputOrder)
{
    struct Case {
        std::vector<const char*> inputs;
        const char* unique;
    } const cases[] = {
        {{"OC", "CO"}, "CO"},
        {{"CCO", "OCC", "C(O)C"}, "CCO"},
        {{"CC(=O)O", "OC(C)=O", "O=C(O)C"}, "CC(O)=O"},
        {{"C1=CC=CC=C1", "C1C=CC=CC=1"}, "c1ccccc1"},
        {{"C1=CCCCC1", "C1CCC=CC1", "C1CC=CCC1"}, "C1CCC=CC1"},
        {{"C1=CC=CN1", "N1C=CC=C1"}, "c1cc[nH]c1"},
        {{"CC1=CC=CC=C1", "C1=CC=C(C)C=C1"}, "Cc1ccccc1"},
        {{"C1CCC2(C1)CCCCC2", "C1CCCC2(C1)CCCC2"}, "C1CCC2(CC1)CCCC2"},
        {{"O=C1C=CC=CN1", "N1C(=O)C=CC=C1"}, "O=c1cccc[nH]1"},
        {{"O.CC", "CC.O"}, "O.CC"},
        {{"[Na+].[Cl-]", "[Cl-].[Na+]"}, "[Na+].[Cl-]"},
    };
    for (const Case& c : cases)
        for (const char* in : c.inputs)
            EXPECT_EQ(Unique(in), c.unique) << in;
}

TEST(FlpPerceptionCanon, RanksFromTheInitialKeys)
{
    ASSERT_EQ(ReadKekule("OC"), 1);
    EXPECT_EQ(ginord_(1), 10108001);
    EXPECT_EQ(ginord_(2), 10106003);
    zcanon_();
    EXPECT_EQ(zorder(2), 1);
    EXPECT_EQ(zorder(1), 2);

    // Benzene's atoms start in one class; the tie breaks leave six different ranks.
    ASSERT_EQ(ReadKekule("C1=CC=CC=C1"), 1);
    zcanon_();
    std::vector<int> ranks;
    for (int a = 1; a <= 6; ++a)
        ranks.push_back(zorder(a));
    std::sort(ranks.begin(), ranks.end());
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    zgenes_();
    std::vector<int> order;
    for (int p = 1; p <= 6; ++p)
        order.push_back(uniqat(p));
    EXPECT_EQ(zorder(order[0]), 1);  // the text starts at the lowest rank
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(FlpPerceptionCanon, AtomTokens)
{
    struct Case {
        const char* input;
        const char* unique;
    } const cases[] = {
        {"[NH4+]", "[NH4+]"},
        {"[13CH4]", "[13CH4]"},
        {"C[O-]", "C[O-]"},
        {"[O-2]", "[O-2]"},
        {"C[CH]C", "C[CH]C"},  // fewer hydrogens than the default
        {"C[N+](C)(C)C", "C[N+](C)(C)C"},
        {"CS(=O)(=O)C", "CS(C)(=O)=O"},
        {"C*", "*C"},
        {"[Fe]", "[Fe]"},
        {"C#N", "C#N"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unique(c.input), c.unique) << c.input;
}

TEST(FlpPerceptionCanon, DefaultHydrogens)
{
    struct Case {
        const char* smiles;
        int atom;
        int hydrogens;
    } const cases[] = {
        {"C", 1, 4},           {"CC=O", 2, 1},      {"C#N", 2, 0},          {"CN(C)C", 2, 0},
        {"CS(=O)(=O)C", 2, 0}, {"CSC", 2, 0},       {"C1=CC=CN1", 5, 0},    {"C1=CC=NC=C1", 4, 0},
        {"C1=CC=CC=C1", 1, 1}, {"C1=CC=CS1", 5, 0}, {"OC1=CC=CC=C1", 2, 0}, {"CP(C)(C)(C)C", 2, 0},
        {"[Na]", 1, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ReadKekule(c.smiles), 1) << c.smiles;
        EXPECT_EQ(normh_(c.atom), c.hydrogens) << c.smiles << " atom " << c.atom;
    }
}

TEST(FlpPerceptionCanon, RingClosureDigits)
{
    // Ten rings in one part number their closures on: the tenth is written %10.
    std::string chain;
    for (int i = 0; i < 10; ++i)
        chain += "C1CC1";
    const std::string u = Unique(chain);
    EXPECT_NE(u.find("C9CC9"), std::string::npos) << u;
    EXPECT_NE(u.find("C%10CC%10"), std::string::npos) << u;

    // The written text reads back as the same structure and gives the same text again: every
    // closure digit pairs the right atoms, every branch closes.
    for (const char* s : {"C1CCC2(C1)CCCCC2", "C1C2CC3CC1CC(C2)C3", "C1CC11CC1", "C12C3C4C1C5C2C3C45",
                          "C12C3C4C5C1C6C2C3C4C56", "C1CC2CCC1C2", "CC(C)(C)C1CCC(CC1)C(C)(C)C", "O=S1(=O)CC=CC1"}) {
        const std::string once = Unique(s);
        const int atoms = natoms, rings = rrblok.nrings;
        EXPECT_EQ(Unique(once), once) << s;
        EXPECT_EQ(natoms, atoms) << s;
        EXPECT_EQ(rrblok.nrings, rings) << s;
    }
}

TEST(FlpPerceptionCanon, PartsAndFailures)
{
    // The part holding the lowest rank comes first.
    EXPECT_EQ(Unique("CCC.O"), "O.CCC");

    // A part number with no atoms cannot be rooted: the text stays blank.
    error0_();
    ASSERT_EQ(ReadKekule("CC"), 1);
    nparts = 2;
    cangen_();
    EXPECT_EQ(lenstr_(ssblk1.usmiles), 0);
    EXPECT_EQ(QueuedMessage(1), "ERROR   (ZGENES) FAILED TO FIND A ROOT; SMILES blank.");
}

TEST(FlpPerceptionCanon, TextTooLongForTheField)
{
    // 256 atoms in 32 rings write more than 256 characters: no text rather than a cut one.
    std::string full;
    for (int i = 0; i < 32; ++i)
        full += "C1CCCCCCC1";
    ASSERT_EQ(ReadKekule(full), 1);
    error0_();
    cangen_();
    EXPECT_EQ(lenstr_(ssblk1.usmiles), 0);
    EXPECT_EQ(QueuedMessage(1), "ERROR   (ZGENES) UNIQUE SMILES TOO LONG; SMILES blank.");
    std::vector<int> ranks;
    for (int a = 1; a <= natoms; ++a)
        ranks.push_back(zorder(a));
    std::sort(ranks.begin(), ranks.end());
    EXPECT_EQ(std::adjacent_find(ranks.begin(), ranks.end()), ranks.end());
}

TEST(FlpPerceptionCanon, BiggestPart)
{
    struct Case {
        const char* input;
        const char* kept;
    } const cases[] = {
        {"O.NCN", "NCN"},
        {"NO.ON", "NO"},  // equal sizes: the first part
        {"CC.OCCO.C", "OCCO"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ReadKekule(c.input), 1);
        // As the driver does: the work area's own smiles field.
        ssblk1.smiles = Fixed(c.input, kSmilesLength);
        std::string& smiles = ssblk1.smiles;
        int ok = -1, changed = -1;
        bigone_(ok, changed, smiles);
        EXPECT_EQ(ok, 1) << c.input;
        EXPECT_EQ(changed, 1) << c.input;
        EXPECT_EQ(nparts, 1) << c.input;
        EXPECT_EQ(std::string(Trimmed(ssblk1.usmiles)), c.kept) << c.input;
        EXPECT_EQ(smiles.size(), static_cast<size_t>(kSmilesLength));
    }

    // One part: nothing to do and nothing touched.
    ASSERT_EQ(ReadKekule("CCO"), 1);
    std::string smiles = Fixed("CCO", kSmilesLength);
    int ok = -1, changed = -1;
    bigone_(ok, changed, smiles);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(natoms, 3);

    error0_();
    natoms = 0;
    bigone_(ok, changed, smiles);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(QueuedMessage(1), "ERROR   (BIGONE) NULL INITIAL STRUCTURE.");
}
