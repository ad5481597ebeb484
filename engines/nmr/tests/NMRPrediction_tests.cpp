#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NMRExchange.h"
#include "NMRShiftMolecule.h"
#include "NMRTestKit.h"

using nmrtest::TestMolecule;

namespace {

// Small key files of open base shifts (tenths of ppm for 13C, hundredths for 1H), and
// stand-ins for the substituent, symmetry, similarity, coupling and simulator stages: every
// explicit proton gets a 7 Hz coupling to the first carbon.
const char* const kCarbon = "!benzene\n6 6 0 benzene\nC a1285\nC a1285\nC a1285\nC a1285\nC a1285\nC a1285\n"
                            "1 2 4\n2 3 4\n3 4 4\n4 5 4\n5 6 4\n6 1 4\n*\n"
                            "methyl\n1 1 0\nC a210\n1 0 1\n*\n"
                            "nitrile\n2 2 0\nC a1190\nN\n1 2 3\n1 0 1\n*\n"
                            "methane\n1 0 0\nC a-23\n*\n";
const char* const kNMRPredictionProton = "methyl\n1 1 0\nC a90\n1 0 1\n*\n"
                                         "methylene\n1 2 0\nC a120\n1 0 1\n1 0 1\n*\n"
                                         "phosphino\n1 1 0\nP a300\n1 0 1\n*\n"
                                         "hydroxy\n1 1 0\nO a150\n1 0 1\n*\n"
                                         "methane\n1 0 0\nC a23\n*\n";

class NMRPrediction : public ::testing::Test {
protected:
    void SetUp() override
    {
        nmrtest::ResetEngine();
        folder.Write("substrkey.c13", kCarbon);
        folder.Write("incremkey.c13", "methyl\n1\nX 1\n*\n");
        folder.Write("substrkey0.h1", kNMRPredictionProton);
        folder.Write("incremkey0.h1", "!version 1\n");
        folder.Write("couplkey.h1", "couplings\nH-CH2-CH-H\t7.0\nH-CH-CH2-H\t7.0\n");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        LoadNMRData(folder.Path(), folder.Path());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        auto& stages = Spinquill::Stages();
        stages.searchSubstituents = [this](NMRMolType*, SubstructureType*, int) {
            ++substituentRuns;
            return 0;
        };
        auto nothing = [](NMRMolType*, ExchangeType*) {};
        stages.similarityVectors = nothing;
        stages.similarityCorrections = nothing;
        stages.createReverseSimVector = [](const std::string& v) { return v; };
        stages.diastereotopicSimVector = [](const std::string&) { return false; };
        stages.findExchangeHIndex = [](ExchangeType*, int) { return -1; };
        stages.estimateCouplingConstants = [this](NMRMolType*, ExchangeType* exchange) {
            ++couplingRuns;
            int carbon = -1;
            for (int i = 0; i < exchange->nAtoms() && carbon < 0; ++i)
                if (exchange->a[i]->atomicNumber == 6)
                    carbon = i;
            for (auto& atom : exchange->a)
                if (atom->atomicNumber == 1 && carbon >= 0)
                    atom->coupl[0] = {carbon, "H-X-C-H", 7.0};
        };
        stages.correctCouplingConstants = [](ExchangeType*, Spinquill::Molecule*) {};
        stages.convertToOssen2 = [this](ExchangeType* exchange, std::vector<std::string>& lines, double, double, double,
                                        int, double) {
            lines = {"spin system"};
            atomsSeenBySimulator = exchange->nAtoms();
        };
        stages.ossen = [](std::vector<std::string>& lines, Ossen_Plot* plot) {
            plot->nPoints = static_cast<int>(lines.size());
            return 0;
        };
    }
    void TearDown() override { nmrtest::ResetEngine(); }

    std::string Predict(TestMolecule& molecule, int nucleus)
    {
        return CalcNMR(&molecule, nucleus, &results, 400.0, 0, true, false, 0.0, 0.0, 5001, 0.8);
    }

    nmrtest::DataFolder folder;
    Spinquill::Results results;
    int couplingRuns = 0;
    int substituentRuns = 0;
    int atomsSeenBySimulator = 0;
};

}  // namespace

TEST_F(NMRPrediction, CarbonShiftsAndHydrogenCounts)
{
    // p-Tolunitrile with aromatic bonds: hydrogens come from valences, with the 4.5 of
    // a carbon with three aromatic bonds taken as 4.
    TestMolecule toluene;
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(toluene.Atom("C", i, i % 2));
    for (int i = 0; i < 6; ++i)
        toluene.Bond(ring[i], ring[(i + 1) % 6], 4);
    const int methyl = toluene.Atom("C");
    toluene.Bond(ring[0], methyl);
    const int nitrile = toluene.Atom("C");
    const int nitrogen = toluene.Atom("N");
    toluene.Bond(ring[3], nitrile);
    toluene.Bond(nitrile, nitrogen, 3);
    EXPECT_EQ(Predict(toluene, 1), "");
    ASSERT_EQ(results.shifts.size(), 8u);
    EXPECT_EQ(couplingRuns, 0);
    EXPECT_EQ(results.plot->nPoints, 0);
    EXPECT_NE(results.protocolText.find("\nCH3 "), std::string::npos);
    EXPECT_NE(results.protocolText.find("\nCH  "), std::string::npos);
    EXPECT_NE(results.protocolText.find("   128.5      benzene"), std::string::npos);
    EXPECT_NE(results.protocolText.find("    21.0      methyl"), std::string::npos);
    EXPECT_NE(results.protocolText.find("   119.0      nitrile"), std::string::npos);
    EXPECT_EQ(substituentRuns, 1);
    EXPECT_EQ(results.shifts.count(nitrogen), 0u);
    // Substituted ring carbons carry no hydrogen.
    size_t quaternary = 0;
    for (size_t at = results.protocolText.find("\nC   "); at != std::string::npos;
         at = results.protocolText.find("\nC   ", at + 1))
        ++quaternary;
    EXPECT_EQ(quaternary, 3u);
}

TEST_F(NMRPrediction, LoneCarbonIsRelabelled)
{
    TestMolecule methane;
    methane.Atom("C");
    EXPECT_EQ(Predict(methane, 1), "");
    EXPECT_NE(results.protocolText.find("\nCH4 -2.3      "), std::string::npos);
    EXPECT_DOUBLE_EQ(results.shifts[1].shift1, -2.3);
}

TEST_F(NMRPrediction, BadStructures)
{
    struct NMRPredictionCase {
        std::vector<const char*> labels;
        std::vector<std::array<int, 3>> bonds;
        const char* status;
    } const cases[] = {
        {{"H", "H"}, {{1, 2, 1}}, "Estimation not possible!"},
        {{"C", "L"}, {{1, 2, 1}}, "Spinquill cannot calculate shifts for structures containing atom lists!"},
        {{"C", "Xx"}, {{1, 2, 1}}, "Unknown atom label 'Xx' encountered in molecule!"},
        {{"O", "C", "C", "C"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}, "Found valence of O is not supported!"},
        {{"N", "C", "C", "C", "C"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}, ""},
    };
    for (const NMRPredictionCase& c : cases) {
        TestMolecule molecule;
        for (const char* label : c.labels)
            molecule.Atom(label);
        for (const auto& bond : c.bonds)
            molecule.Bond(bond[0], bond[1], bond[2]);
        Spinquill::Results fresh;
        EXPECT_EQ(CalcNMR(&molecule, 1, &fresh, 400.0, 0, true, false, 0, 0, 5001, 0.8), c.status) << c.status;
        EXPECT_EQ(fresh.shifts.empty(), *c.status != '\0') << c.status;
    }
}

TEST_F(NMRPrediction, MissingStageIsNamed)
{
    TestMolecule ethane;
    ethane.Bond(ethane.Atom("C"), ethane.Atom("C"));
    Spinquill::Stages().estimateCouplingConstants = nullptr;
    EXPECT_EQ(Predict(ethane, 0), "The coupling constant estimation is not available in this build!");
    EXPECT_TRUE(results.shifts.empty());
    // The methyl record has an increment table, so its match needs the substituent method.
    Spinquill::Stages().searchSubstituents = nullptr;
    EXPECT_EQ(Predict(ethane, 1), "The substituent increment method is not available in this build!");
    EXPECT_TRUE(results.shifts.empty());
}

TEST_F(NMRPrediction, PhosphorusHydrogensJoinTheSpectrumOnly)
{
    TestMolecule phosphine;
    const int carbon = phosphine.Atom("C");
    const int phosphorus = phosphine.Atom("P");
    phosphine.Bond(carbon, phosphorus);
    EXPECT_EQ(Predict(phosphine, 0), "");
    EXPECT_EQ(atomsSeenBySimulator, 4);
    EXPECT_EQ(results.plot->nPoints, 1);
    // The two protons on P have peaks of their own (7 Hz to a CH3: 31 Hz); the methyl group,
    // without couplings of its own, has none.
    ASSERT_EQ(results.plot->nPeaks, 2);
    EXPECT_EQ(results.plot->peakIds[0], 3);
    EXPECT_EQ(results.plot->peakIds[1], 4);
    EXPECT_DOUBLE_EQ(results.plot->peakRanges[0], 31.0);
    // P is back to two nuclei and no explicit hydrogen is left to draw.
    EXPECT_TRUE(results.sproutedAtoms.empty());
    EXPECT_EQ(results.shifts.size(), 2u);
    EXPECT_DOUBLE_EQ(results.shifts[phosphorus].shift1, results.shifts[phosphorus].shift2);
    EXPECT_NE(results.protocolText.find("\n\t                   1\t  7.0\t\tH-X-C-H\n"), std::string::npos);
}

TEST_F(NMRPrediction, AddedProtonsNeverTakeAnInputId)
{
    // Ids 1 and 3: the first proton added to P would take id 3 by its position.
    TestMolecule phosphine;
    const int carbon = phosphine.Atom("C");
    const int phosphorus = phosphine.Atom("P", 0, 0, 0, 3);
    phosphine.Bond(carbon, phosphorus);
    EXPECT_EQ(Predict(phosphine, 0), "");
    ASSERT_EQ(results.plot->nPeaks, 2);
    EXPECT_NE(results.plot->peakIds[0], carbon);
    EXPECT_NE(results.plot->peakIds[0], phosphorus);
    EXPECT_NE(results.plot->peakIds[1], phosphorus);
    EXPECT_NE(results.plot->peakIds[0], results.plot->peakIds[1]);
}

TEST_F(NMRPrediction, DiastereotopicMethylene)
{
    // 2-Chloropropan-1-ol: the CH2 next to the stereocentre splits by 2 x 0.125 ppm; in
    // ethanol it stays one signal.
    auto alcohol = [](bool chloro, bool explicitHydrogens) {
        auto molecule = std::make_unique<TestMolecule>();
        const int o = molecule->Atom("O"), c1 = molecule->Atom("C"), c2 = molecule->Atom("C");
        molecule->Bond(o, c1);
        molecule->Bond(c1, c2);
        if (chloro) {
            molecule->Bond(c2, molecule->Atom("C"));
            molecule->Bond(c2, molecule->Atom("Cl"));
        }
        if (explicitHydrogens) {
            molecule->Bond(c1, molecule->Atom("H"));
            molecule->Bond(c1, molecule->Atom("H"));
        }
        return molecule;
    };
    // Couplings only at the methylene, so that it has a peak.
    Spinquill::Stages().estimateCouplingConstants = [](NMRMolType*, ExchangeType* exchange) {
        for (auto& atom : exchange->a)
            if (atom->nH == 2)
                atom->coupl[0] = {0, "H-C-C-H", 7.0};
    };
    auto molecule = alcohol(true, false);
    EXPECT_EQ(Predict(*molecule, 0), "");
    const Spinquill::ShiftValue methylene = results.shifts[2];
    EXPECT_DOUBLE_EQ(methylene.shift1, 1.325);
    EXPECT_DOUBLE_EQ(methylene.shift2, 1.075);
    ASSERT_EQ(results.plot->nPeaks, 2);
    EXPECT_DOUBLE_EQ(results.plot->peakShifts[1] - results.plot->peakShifts[0], 0.25);
    EXPECT_EQ(results.plot->peakRanges[0], results.plot->peakRanges[1]);

    auto ethanol = alcohol(false, false);
    Spinquill::Results plain;
    EXPECT_EQ(CalcNMR(ethanol.get(), 0, &plain, 400.0, 0, true, false, 0, 0, 5001, 0.8), "");
    EXPECT_EQ(plain.shifts[2].shift1, plain.shifts[2].shift2);
    EXPECT_EQ(plain.plot->nPeaks, 1);

    // Drawn protons take the carbon's shift and split around it.
    auto drawn = alcohol(true, true);
    Spinquill::Results split;
    EXPECT_EQ(CalcNMR(drawn.get(), 0, &split, 400.0, 0, true, false, 0, 0, 5001, 0.8), "");
    EXPECT_EQ(split.shifts.count(2), 0u);
    ASSERT_EQ(split.shifts.count(6), 1u);
    ASSERT_EQ(split.shifts.count(7), 1u);
    EXPECT_DOUBLE_EQ(split.shifts[6].shift1 + split.shifts[7].shift1, 2.4);
    EXPECT_NEAR(std::abs(split.shifts[6].shift1 - split.shifts[7].shift1), 0.25, 1e-12);
}

namespace {

// Local maxima of a spectrum above a fraction of its top, as (ppm, height).
std::vector<std::pair<double, double>> Lines(const Ossen_Plot& plot, double fraction)
{
    std::vector<std::pair<double, double>> found;
    if (plot.nPoints < 3)
        return found;
    const double top = *std::max_element(plot.intensities.begin(), plot.intensities.end());
    for (int k = 1; k + 1 < plot.nPoints; ++k)
        if (plot.intensities[k] > plot.intensities[k - 1] && plot.intensities[k] >= plot.intensities[k + 1] &&
            plot.intensities[k] > fraction * top)
            found.emplace_back(plot.firstX + k * (plot.lastX - plot.firstX) / (plot.nPoints - 1), plot.intensities[k]);
    return found;
}

}  // namespace

TEST_F(NMRPrediction, EthylGroupGivesQuartetAndTripletThroughTheSimulator)
{
    // Ethanol through the built-in coupling and simulator stages, with a 7 Hz vicinal coupling
    // in the table: the stand-in shifts (0.90 and 1.20 ppm) become a 1:2:1 triplet and a
    // 1:3:3:1 quartet, the hydroxy proton a singlet.
    auto& stages = Spinquill::Stages();
    const Spinquill::PredictionStages builtIn = Spinquill::BuiltInStages();
    stages.estimateCouplingConstants = builtIn.estimateCouplingConstants;
    stages.correctCouplingConstants = builtIn.correctCouplingConstants;
    stages.convertToOssen2 = builtIn.convertToOssen2;
    stages.ossen = builtIn.ossen;
    TestMolecule ethanol;
    const int o = ethanol.Atom("O"), c1 = ethanol.Atom("C"), c2 = ethanol.Atom("C");
    ethanol.Bond(o, c1);
    ethanol.Bond(c1, c2);
    EXPECT_EQ(CalcNMR(&ethanol, 0, &results, 400.0, 0, true, false, 0.5, 2.0, 8001, 1.5), "");
    EXPECT_DOUBLE_EQ(results.shifts[c1].shift1, 1.20);
    EXPECT_DOUBLE_EQ(results.shifts[c2].shift1, 0.90);
    const Ossen_Plot& plot = *results.plot;
    ASSERT_EQ(plot.nPoints, 8001);

    std::vector<std::pair<double, double>> quartet, triplet, singlet;
    for (const auto& line : Lines(plot, 0.05))
        (std::fabs(line.first - 1.20) < 0.04       ? quartet
             : std::fabs(line.first - 0.90) < 0.04 ? triplet
                                                   : singlet)
            .push_back(line);
    ASSERT_EQ(quartet.size(), 4u);
    ASSERT_EQ(triplet.size(), 3u);
    const double j = 7.0 / 400.0;
    for (std::size_t k = 1; k < quartet.size(); ++k)
        EXPECT_NEAR(std::fabs(quartet[k].first - quartet[k - 1].first), j, 0.001);
    EXPECT_NEAR(std::fabs(triplet[2].first - triplet[0].first), 2 * j, 0.001);
    EXPECT_NEAR((quartet[0].first + quartet[3].first) / 2, 1.20, 0.002);
    EXPECT_NEAR(triplet[1].first, 0.90, 0.002);
    // First-order intensities, with a little roof effect at a shift difference of 17 J (whose
    // second-order splittings of about 0.4 Hz hide under the 1.5 Hz line width).
    EXPECT_NEAR((quartet[1].second + quartet[2].second) / (quartet[0].second + quartet[3].second), 3.0, 0.3);
    EXPECT_NEAR(2 * triplet[1].second / (triplet[0].second + triplet[2].second), 2.0, 0.2);
    // The roof leans towards the partner multiplet.
    EXPECT_GT(quartet[0].second, quartet[3].second);
    EXPECT_GT(triplet[2].second, triplet[0].second);
    // The hydroxy proton (1.50 ppm) stands alone.
    ASSERT_EQ(singlet.size(), 1u);
    EXPECT_NEAR(singlet[0].first, 1.50, 0.002);

    // The peak list names the two coupled groups at their shifts with their multiplet widths.
    ASSERT_EQ(plot.nPeaks, 2);
    EXPECT_EQ(plot.peakIds[0], c1);
    EXPECT_DOUBLE_EQ(plot.peakShifts[0], 1.20);
    EXPECT_DOUBLE_EQ(plot.peakRanges[0], 7.0 * 3 + 10);
    EXPECT_EQ(plot.peakIds[1], c2);
    EXPECT_DOUBLE_EQ(plot.peakRanges[1], 7.0 * 2 + 10);
}
