// Similarity vectors, the table lookup and the corrections they bring.

#include <gtest/gtest.h>

#include <map>

#include "NMRExchange.h"
#include "NMRResources.h"
#include "NMRSimilarity.h"
#include "NMRTestKit.h"

using nmrtest::TestMolecule;

namespace {

// The methyl record is the list's third entry, so a methyl vector starts with ring size 0 and
// substructure number 3.
const char* const kSimilarityProton = "hydroxy\n1 1 0\nO a150\n1 0 1\n*\n"
                                      "methylene\n1 2 0\nC a120\n1 0 1\n1 0 1\n*\n"
                                      "methyl\n1 1 0\nC a90\n1 0 1\n*\n"
                                      "methane\n1 0 0\nC a23\n*\n";
const char* const kSimilarityCarbon = "methyl\n1 1 0\nC a210\n1 0 1\n*\n"
                                      "methane\n1 0 0\nC a-23\n*\n";

class NMRSimilarity : public ::testing::Test {
protected:
    void SetUp() override
    {
        nmrtest::ResetEngine();
        folder.Write("substrkey0.h1", kSimilarityProton);
        folder.Write("incremkey0.h1", "!version 1\n");
        folder.Write("substrkey.c13", kSimilarityCarbon);
        folder.Write("incremkey.c13", "methyl\n1\nX 1\n*\n");
        folder.Write("couplkey.h1", "couplings\n");
        // Ethanol's methyl matches at two spheres (+0.10 ppm in chloroform); its methylene only at
        // one; methane has a line it never uses.
        folder.Write("similkey1.h1", "!version\n02C/OC/\t0.30 4 0.40 2\n03C/C/\t0.50 9 0.50 9\n");
        folder.Write("similkey2.h1", "!version\n03C/C/O/\t0.10 5 0.00 0\n");  // no DMSO cases
        folder.Write("similkey5.h1", "!version\n04C/\t0.50 5 0.50 5\n");
        Load();
        auto& stages = Spinquill::Stages();
        stages.searchSubstituents = [](NMRMolType*, SubstructureType*, int) { return 0; };
        const auto vectors = stages.similarityVectors;
        stages.similarityVectors = [this, vectors](NMRMolType* molecule, ExchangeType* exchange) {
            vectors(molecule, exchange);
            seen.clear();
            for (const auto& atom : exchange->a)
                seen[atom->id] = atom->simVector;
        };
        auto nothing = [](ExchangeType*, Spinquill::Molecule*) {};
        stages.correctCouplingConstants = nothing;
        stages.convertToOssen2 = [](ExchangeType*, std::vector<std::string>& lines, double, double, double, int,
                                    double) { lines.clear(); };
        stages.ossen = [](std::vector<std::string>&, Ossen_Plot*) { return 0; };
    }
    void TearDown() override { nmrtest::ResetEngine(); }

    void Load()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        LoadNMRData(folder.Path(), folder.Path());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
    std::string Predict(TestMolecule& molecule, int nucleus)
    {
        results = std::make_unique<Spinquill::Results>();
        return CalcNMR(&molecule, nucleus, results.get(), 400.0, 0, true, false, 0.0, 0.0, 1001, 1.0);
    }

    nmrtest::DataFolder folder;
    std::unique_ptr<Spinquill::Results> results;
    std::map<int, std::string> seen;
};

}  // namespace

TEST_F(NMRSimilarity, VectorsOfEthanolInBothModes)
{
    TestMolecule ethanol;
    const int o = ethanol.Atom("O"), methylene = ethanol.Atom("C"), methyl = ethanol.Atom("C");
    ethanol.Bond(o, methylene);
    ethanol.Bond(methylene, methyl);
    ASSERT_EQ(Predict(ethanol, 0), "");
    // The empty third to fifth spheres are dropped; groups under different first-sphere atoms
    // part with ",", here an empty second sphere under O and C.
    EXPECT_EQ(seen[methyl], "03C/C/O/");
    EXPECT_EQ(seen[methylene], "02C/OC/");
    EXPECT_EQ(seen[o], "01O/C/C/");
    ASSERT_EQ(Predict(ethanol, 1), "");
    EXPECT_EQ(seen[methyl], "01C/O/");  // 13C: no element and no "/" in the start code
}

TEST_F(NMRSimilarity, NeighbourCodes)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, double>> atoms;  // atom 1 is the methyl
        std::vector<std::array<int, 3>> bonds;
        const char* vector;
    } cases[] = {
        {"chloroethane", {{"C", 0}, {"C", 0}, {"Cl", 0}}, {{1, 2, 1}, {2, 3, 1}}, "03C/C/Cl/"},
        {"propene", {{"C", 0}, {"C", 0}, {"C", 0}}, {{1, 2, 1}, {2, 3, 2}}, "03C/C2/C2/"},
        {"acetate", {{"C", 0}, {"C", 0}, {"O", 0}, {"O", -1}}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}, "03C/C2/O2O-1/"},
        {"ethylammonium", {{"C", 0}, {"C", 0}, {"N", 1}}, {{1, 2, 1}, {2, 3, 1}}, "03C/C/N+1/"},
    };
    for (const auto& c : cases) {
        TestMolecule molecule;
        for (const auto& [label, charge] : c.atoms)
            molecule.Atom(label, 0, 0, charge);
        for (const auto& b : c.bonds)
            molecule.Bond(b[0], b[1], b[2]);
        Predict(molecule, 0);
        EXPECT_EQ(seen[1], c.vector) << c.name;
    }
}

TEST_F(NMRSimilarity, EqualNeighboursSortByTheirOwnSurroundings)
{
    // Isobutyl chloride's methine carries two methyls and a CH2Cl; 2-methylbutane's methyls are
    // symmetry-equivalent and get one vector.
    TestMolecule molecule;
    const int ch = molecule.Atom("C"), me1 = molecule.Atom("C"), me2 = molecule.Atom("C");
    const int ch2 = molecule.Atom("C"), cl = molecule.Atom("Cl");
    molecule.Bond(ch, me1);
    molecule.Bond(ch, me2);
    molecule.Bond(ch, ch2);
    molecule.Bond(ch2, cl);
    Predict(molecule, 0);
    // The CH2Cl branch has the deeper sphere, so it sorts first among the three carbons.
    EXPECT_EQ(seen[ch].substr(seen[ch].find('/')), "/CCC/Cl,,/");
    EXPECT_EQ(seen[me1], seen[me2]);
    // The methyl's third sphere: Cl under the CH2, nothing under the other methyl.
    EXPECT_EQ(seen[me1].substr(seen[me1].find('/')), "/C/CC/Cl;/");
}

TEST_F(NMRSimilarity, CorrectionsByLevelAndSolvent)
{
    TestMolecule ethanol;
    const int o = ethanol.Atom("O"), methylene = ethanol.Atom("C"), methyl = ethanol.Atom("C");
    ethanol.Bond(o, methylene);
    ethanol.Bond(methylene, methyl);
    ASSERT_EQ(Predict(ethanol, 0), "");
    // Two spheres: the methyl takes +0.10; the methylene's one-sphere match leaves its good
    // estimate alone.
    EXPECT_DOUBLE_EQ(results->shifts[methyl].shift1, 1.00);
    EXPECT_DOUBLE_EQ(results->shifts[methylene].shift1, 1.20);
    EXPECT_NE(results->protocolText.find("general corrections"), std::string::npos);

    // Switching the system data off leaves every estimate as it was.
    ASSERT_EQ(CalcNMR(&ethanol, 0, results.get(), 400.0, 0, false, false, 0.0, 0.0, 1001, 1.0), "");
    EXPECT_DOUBLE_EQ(results->shifts[methyl].shift1, 0.90);

    // A molecule that is one substructure is never corrected.
    TestMolecule methane;
    methane.Atom("C");
    ASSERT_EQ(Predict(methane, 0), "");
    EXPECT_EQ(seen[1], "04C/");
    EXPECT_DOUBLE_EQ(results->shifts[1].shift1, 0.23);
}

TEST(SimilarityTable, LookupCutsTheVectorByLevelAndReadsTheSolventColumns)
{
    auto& resources = Spinquill::ResourceManager::GetInstance();
    const int savedSolvent = resources.solventSet;
    SimilarityData table(1);
    auto level = [&](int n, std::string text) {
        SimilarityData::LevelData data;
        data.level = n;
        data.length = static_cast<int>(text.size());
        data.data = std::move(text);
        table.levels.push_back(std::move(data));
    };
    // Sorted lines of a versioned block: c[,c2] k d[,d2] j.
    level(1, "!version\n01C/A/\t0.1 3 0.2 4\n01C/B/\t0.3,0.5 2 0 0\n01C/D/\t1 1 2 2\n01O/B/\t0.7 0 0.8 6\n");
    level(3, "!version\n01C/B/x/y/\t-0.25 7 -0.5 1\n");
    EXPECT_EQ(table.GetLength(2), -1);
    EXPECT_EQ(table.FindSimVector("01C/B/z/", 2, true), nullptr);

    double c = 5000, c2 = 5000;
    int cases = 0;
    resources.solventSet = 0;
    EXPECT_EQ(table.GetSimCorrectionTerms("01C/B/x/y/q/", false, true, c, c2, cases), 3);
    EXPECT_DOUBLE_EQ(c, -0.25);
    EXPECT_EQ(cases, 7);
    EXPECT_EQ(table.GetSimCorrectionTerms("01C/B/x/z/", false, true, c, c2, cases), 1);
    EXPECT_DOUBLE_EQ(c, 0.3);
    EXPECT_DOUBLE_EQ(c2, 0.5);
    for (const char* vector : {"01C/A/", "01C/D/q/"}) {
        c = 5000;
        EXPECT_EQ(table.GetSimCorrectionTerms(vector, true, true, c, c2, cases), 1) << vector;
        EXPECT_NE(c, 5000.0) << vector;
        EXPECT_EQ(c2, 5000.0) << vector;
    }
    // Chloroform without cases: strict finds nothing and leaves the outputs; otherwise DMSO's.
    c = 42;
    EXPECT_EQ(table.GetSimCorrectionTerms("01O/B/", true, true, c, c2, cases), -1);
    EXPECT_EQ(c, 42);
    EXPECT_EQ(table.GetSimCorrectionTerms("01O/B/", false, true, c, c2, cases), 1);
    EXPECT_DOUBLE_EQ(c, 0.8);
    resources.solventSet = 1;
    EXPECT_EQ(table.GetSimCorrectionTerms("01O/B/", true, true, c, c2, cases), 1);
    EXPECT_DOUBLE_EQ(c, 0.8);
    EXPECT_EQ(table.GetSimCorrectionTerms("01C/B/", true, true, c, c2, cases), -1);
    EXPECT_EQ(table.GetSimCorrectionTerms("01C/E/", false, true, c, c2, cases), -1);
    resources.solventSet = savedSolvent;

    // One column without a version line; a two-column search refuses such a block.
    SimilarityData carbon(7);
    SimilarityData::LevelData data;
    data.level = 1;
    data.data = "01C/\t1.5 3\n01O/\t-2 1\n";
    data.length = static_cast<int>(data.data.size());
    carbon.levels.push_back(data);
    EXPECT_EQ(carbon.GetSimCorrectionTerms("01O/C/", false, false, c, c2, cases), 1);
    EXPECT_DOUBLE_EQ(c, -2);
    EXPECT_EQ(carbon.FindSimVector("01C/", 1, true), nullptr);
}

TEST(SimilarityText, ReverseDiastereotopicAndClean)
{
    const std::string vector = "06eqC/C*<C/*>C*<Ceq/ax/";
    std::string reverse = vector;
    CreateReverseSimVector(reverse);
    EXPECT_EQ(reverse, "06axC/C*<C/*<C*>Ceq/ax/");
    CreateReverseSimVector(reverse);
    EXPECT_EQ(reverse, vector);
    EXPECT_TRUE(DiastereotopicSimVector("01dC/C/"));
    EXPECT_FALSE(DiastereotopicSimVector("01C/Cd/"));

    const struct {
        std::string in, out;
    } cases[] = {{"01C/**C***/**O***////", "01C/C/O/"}, {"02C/OC/,////", "02C/OC/"}, {"/", "/"}, {"07", "07"}};
    for (auto c : cases) {
        SimVector::cleanVector(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}
