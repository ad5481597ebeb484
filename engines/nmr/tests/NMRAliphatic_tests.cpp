// Shell increments of aliphatic carbons with their steric, gamma and alpha corrections.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "NMRTestKit.h"

using nmrtest::TestMolecule;

namespace {

// An sp3 carbon observed through its attachment, and the three correction records, which match
// nothing here (xenon) and only carry their tables.
const char* const kSubstructures = "!carbon\n1 1 0 double\nC a-23\n1 0 1\n*\n"
                                   "steric corrections\n1 0 0\nXe a0\n*\n"
                                   "gamma corrections\n1 0 0\nXe a0\n*\n"
                                   "alpha corrections\n1 0 0\nXe a0\n*\n";

// Shell values in tenths of ppm: alpha, beta, gamma, delta, steric mark.
const char* const kShells =
    "carbon\n5\nCO\t200\t5000\t5000\t5000\t0\nC\t91\t94\t-25\t3\t1\nO\t490\t101\t-62\t3\t0\n*\n";

std::string Steric(bool coded)
{
    // Line k, column c holds 10 k + c + 1, so a sum names the cells it took.
    std::string text = "steric corrections\n4\n";
    for (int k = 0; k < 20; ++k) {
        text += "s" + std::to_string(k);
        for (int c = 0; c < 4; ++c)
            text += "\t" + std::to_string(coded ? 10 * k + c + 1 : 0);
        text += "\n";
    }
    return text + "*\n";
}

const char* const kGamma = "gamma corrections\n4\ng\t-50\t-7\t5000\t-20\n*\n";
const char* const kAlpha = "alpha corrections\n1\nCO\t-33\n\t-11\n*\n";

class NMRAliphatic : public ::testing::Test {
protected:
    void SetUp() override { Load(Steric(false), kAlpha); }
    void TearDown() override { nmrtest::ResetEngine(); }

    void Load(const std::string& steric, const std::string& alpha, const std::string& substructures = kSubstructures)
    {
        nmrtest::ResetEngine();
        folder.Write("substrkey.c13", substructures);
        folder.Write("incremkey.c13", kShells + steric + kGamma + alpha);
        folder.Write("substrkey0.h1", "methane\n1 0 0\nC a23\n*\n");
        folder.Write("incremkey0.h1", "!version 1\n");
        folder.Write("couplkey.h1", "couplings\n");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        LoadNMRData(folder.Path(), folder.Path());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }

    std::string Predict(TestMolecule& molecule, Spinquill::Results& results)
    {
        return CalcNMR(&molecule, 1, &results, 400.0, 0, true, false, 0, 0, 1001, 1.0);
    }

    nmrtest::DataFolder folder;
};

// A chain of carbons along x, zig-zag in y; the other atoms hang off it.
std::vector<int> Chain(TestMolecule& m, int n)
{
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) {
        ids.push_back(m.Atom("C", i * 1.3, (i % 2) * 0.75));
        if (i > 0)
            m.Bond(ids[i - 1], ids[i]);
    }
    return ids;
}

}  // namespace

// A carbon of the shift table's output and the protocol lines of its atom.
double Shift(const Spinquill::Results& results, int id)
{
    auto at = results.shifts.find(id);
    return at == results.shifts.end() ? 5000.0 : at->second.shift1;
}

TEST_F(NMRAliphatic, ShellsAddTheirLineValues)
{
    TestMolecule butane;
    const auto b = Chain(butane, 4);
    Spinquill::Results r1;
    ASSERT_EQ(Predict(butane, r1), "");
    EXPECT_NEAR(Shift(r1, b[0]), -2.3 + 9.1 + 9.4 - 2.5, 1e-9);
    EXPECT_NEAR(Shift(r1, b[1]), -2.3 + 2 * 9.1 + 9.4 - 1.1, 1e-9);  // the nameless alpha correction

    // Ethanol: the two-atom line explains the alpha carbon and its oxygen, so the oxygen is
    // no beta substituent; the methylene takes the alpha correction for C and O.
    TestMolecule ethanol;
    const auto e = Chain(ethanol, 2);
    const int o = ethanol.Atom("O", 2.6, 0);
    ethanol.Bond(e[1], o);
    Spinquill::Results r2;
    ASSERT_EQ(Predict(ethanol, r2), "");
    EXPECT_NEAR(Shift(r2, e[0]), -2.3 + 20.0, 1e-9);
    EXPECT_NEAR(Shift(r2, e[1]), -2.3 + 9.1 + 49.0 - 3.3, 1e-9);
    EXPECT_NE(r2.protocolText.find("1 alpha CO"), std::string::npos) << r2.protocolText;
    EXPECT_NE(r2.protocolText.find("-3.3      general corrections"), std::string::npos);
    EXPECT_EQ(r2.protocolText.find("beta O"), std::string::npos);

    // 1,1-Dichloropropane's methyl: no line explains the two chlorines of its gamma shell; they
    // are booked once, with count 2, and leave the estimate alone.
    TestMolecule chloro;
    const auto c = Chain(chloro, 3);
    chloro.Bond(c[2], chloro.Atom("Cl", 3.0, 1.5));
    chloro.Bond(c[2], chloro.Atom("Cl", 3.0, -1.5));
    Spinquill::Results r3;
    ASSERT_EQ(Predict(chloro, r3), "");
    EXPECT_NEAR(Shift(r3, c[0]), -2.3 + 9.1 + 9.4, 1e-9);
    EXPECT_NE(r3.protocolText.find("2 unknown gamma substituent(s)"), std::string::npos) << r3.protocolText;
}

TEST_F(NMRAliphatic, StericCorrectionsByRingClassHydrogensAndBranching)
{
    struct Case {
        const char* what;
        int ring;  // atoms in the ring, 0 for a chain
        int observed;  // index of the observed atom
        double steric;  // ppm the coded table adds
    } const cases[] = {
        // Methylcyclohexane's C2 (a CH2 of a six-ring): line 17, columns 2 (C1, three
        // neighbours) and 1 (C3, two).
        {"methylcyclohexane C2", 6, 1, (173 + 172) / 10.0},
        // Isobutane's methyl: line 0, column 2 for the CH with three neighbours.
        {"isobutane CH3", 0, 1, 3 / 10.0},
        // Methylcyclopentane's C1 (CH of a five-ring): line 14; methyl column 0, ring CH2 column 1, twice.
        {"methylcyclopentane C1", 5, 0, (141 + 2 * 142) / 10.0},
    };
    for (const Case& c : cases) {
        auto build = [&](TestMolecule& m) {
            std::vector<int> atoms;
            if (c.ring > 0) {
                for (int i = 0; i < c.ring; ++i)
                    atoms.push_back(m.Atom("C", std::cos(6.283 * i / c.ring), std::sin(6.283 * i / c.ring)));
                for (int i = 0; i < c.ring; ++i)
                    m.Bond(atoms[i], atoms[(i + 1) % c.ring]);
                m.Bond(atoms[0], m.Atom("C", 2, 0));
            } else {
                const int center = m.Atom("C");
                for (int i = 0; i < 3; ++i) {
                    atoms.push_back(m.Atom("C", i - 1.0, 1.0));
                    m.Bond(center, atoms.back());
                }
                atoms.insert(atoms.begin(), center);
            }
            return atoms[c.observed];
        };
        TestMolecule plain, coded;
        const int a = build(plain);
        build(coded);
        Spinquill::Results without, with;
        Load(Steric(false), kAlpha);
        ASSERT_EQ(Predict(plain, without), "") << c.what;
        Load(Steric(true), kAlpha);
        ASSERT_EQ(Predict(coded, with), "") << c.what;
        EXPECT_NEAR(Shift(with, a) - Shift(without, a), c.steric, 1e-9) << c.what;
    }
}

TEST_F(NMRAliphatic, GammaCorrectionAcrossADoubleBondFollowsTheDrawing)
{
    struct Case {
        const char* what;
        double ax, ay, dy;
        double correction;
    } const cases[] = {
        {"cis", -0.65, 1.1, 1.1, -5.0},
        {"trans", -0.65, 1.1, -1.1, -2.0},
        {"on the axis", -1.3, 0.0, 1.1, -5.0},
    };
    for (const Case& c : cases) {
        TestMolecule butene;
        const int a = butene.Atom("C", c.ax, c.ay);
        const int b = butene.Atom("C", 0, 0);
        const int cc = butene.Atom("C", 1.3, 0);
        const int d = butene.Atom("C", 1.95, c.dy);
        butene.Bond(a, b);
        butene.Bond(b, cc, 2);
        butene.Bond(cc, d);
        Spinquill::Results results;
        const std::string message = Predict(butene, results);
        // Only an A on the double-bond axis leaves the configuration open; the warning does
        // not stop the prediction.
        EXPECT_EQ(message.empty(), c.ax != -1.3) << c.what << message;
        EXPECT_NEAR(Shift(results, a), -2.3 + 9.1 + 9.4 - 2.5 + c.correction, 1e-9) << c.what;
    }
}

TEST_F(NMRAliphatic, BrokenOrMissingCorrectionTablesEndThePrediction)
{
    TestMolecule propane;
    Chain(propane, 3);
    const std::string bad = "Error encountered while reading 'increm.c13'!";
    const std::string records = "!carbon\n1 1 0 double\nC a-23\n1 0 1\n*\n";
    const std::string steric = "steric corrections\n1 0 0\nXe a0\n*\n";
    const std::string gamma = "gamma corrections\n1 0 0\nXe a0\n*\n";
    struct Case {
        std::string alpha;
        std::string substructures;
        std::string message;
    } const cases[] = {
        {"alpha corrections\n1\nCCCCO\t-33\n*\n", kSubstructures, bad},  // five symbols
        {"alpha corrections\n1\nCH\t-33\n*\n", kSubstructures, bad},
        {"alpha corrections\n1\nCQ\t-33\n*\n", kSubstructures, bad},
        {"alpha corrections\n1\nc\t-33\n*\n", kSubstructures, bad},
        {kAlpha, records, "Table of steric corrections is missing in the increment file!"},
        {kAlpha, records + steric + "alpha corrections\n1 0 0\nXe a0\n*\n",
         "Table of gamma corrections is missing in the increment file!"},
        {kAlpha, records + steric + gamma, "Table of alpha corrections is missing in the increment file!"},
    };
    for (const Case& c : cases) {
        Load(Steric(false), c.alpha, c.substructures);
        Spinquill::Results results;
        EXPECT_EQ(Predict(propane, results), c.message) << c.alpha << c.substructures;
        EXPECT_TRUE(results.shifts.empty());
    }
    // A methyl-only molecule never reaches the alpha corrections, so their table may be absent.
    Load(Steric(false), kAlpha, records + steric + gamma);
    TestMolecule ethane;
    Chain(ethane, 2);
    Spinquill::Results results;
    EXPECT_EQ(Predict(ethane, results), "");
}
