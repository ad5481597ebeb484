// Spectra of small spin systems against the patterns a chemist knows, each computed here from
// its closed form.

#include "SimulatorTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace SimulatorTest;

namespace {

void ExpectPeaks(const std::vector<Peak>& got, const std::vector<Peak>& want, double hzTolerance, double relTolerance)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].frequency, want[i].frequency, hzTolerance) << "peak " << i;
        EXPECT_NEAR(got[i].intensity, want[i].intensity, relTolerance * want[i].intensity) << "peak " << i;
    }
}

}  // namespace

TEST(SpinSystemSpectra, IsolatedProtonAndEquivalentPairGiveOneLine)
{
    // A single proton at 1.5 ppm, 400 MHz: one line at 600 Hz of intensity 1.
    Calculated one = Calculate("H1 1.5\nEnd\nCompute\n");
    ASSERT_EQ(one.readCode, 0);
    ASSERT_EQ(one.code, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_NEAR(one.lines[0].frequency, 1.5f * 400.0, 1e-6);
    EXPECT_NEAR(one.lines[0].intensity, 1.0, 1e-9);

    // A2: coupling between equivalent protons is invisible; two lines of intensity 1 coincide.
    Calculated a2 = Calculate("H1 2.0\nH2 2.0\nEnd\nCouplings\n1 2 7.0\nEnd\nCompute\n");
    ASSERT_EQ(a2.code, 0);
    ASSERT_EQ(a2.lines.size(), 2u);
    for (const auto& line : a2.lines) {
        EXPECT_NEAR(line.frequency, 800.0, 1e-4);
        EXPECT_NEAR(line.intensity, 1.0, 1e-6);
    }
}

TEST(SpinSystemSpectra, WeaklyCoupledPairGivesTwoDoublets)
{
    // AX: J = 7 Hz against 1200 Hz shift difference.
    Calculated ax = Calculate("H1 1.0\nH2 4.0\nEnd\nCouplings\n1 2 7.0\nEnd\nCompute\n");
    ASSERT_EQ(ax.code, 0);
    std::vector<Peak> peaks = Merge(ax.lines);
    const double a = 400.0, x = 1600.0;
    ExpectPeaks(peaks, {{a - 3.5, 0.5}, {a + 3.5, 0.5}, {x - 3.5, 0.5}, {x + 3.5, 0.5}}, 0.05, 0.02);
    EXPECT_NEAR(ax.total(), 2.0, 1e-9);
}

TEST(SpinSystemSpectra, StronglyCoupledPairShowsTheRoofEffect)
{
    struct Case {
        double deltaA, deltaB, j;  // ppm, ppm, Hz at 400 MHz
    };
    for (Case c : {Case{2.00, 2.05, 10.0}, Case{7.20, 7.25, 8.0}, Case{3.0, 3.5, 15.0}}) {
        SCOPED_TRACE(c.j);
        std::string block = "H1 " + std::to_string(c.deltaA) + "\nH2 " + std::to_string(c.deltaB) +
            "\nEnd\nCouplings\n1 2 " + std::to_string(c.j) + "\nEnd\nCompute\n";
        Calculated ab = Calculate(block);
        ASSERT_EQ(ab.code, 0);
        // Textbook AB quartet: tan 2 theta = J / (nuA - nuB); lines at the centre +- (D +- J) / 2.
        const double nuA = static_cast<float>(c.deltaA) * 400.0, nuB = static_cast<float>(c.deltaB) * 400.0;
        const double j = static_cast<float>(c.j);
        const double D = std::sqrt((nuA - nuB) * (nuA - nuB) + j * j);
        const double s2 = j / D;  // sin 2 theta
        const double centre = (nuA + nuB) / 2;
        std::vector<Peak> want = {{centre - (D + j) / 2, (1 - s2) / 2},
                                  {centre - (D - j) / 2, (1 + s2) / 2},
                                  {centre + (D - j) / 2, (1 + s2) / 2},
                                  {centre + (D + j) / 2, (1 - s2) / 2}};
        std::vector<Peak> got = Merge(ab.lines);
        ExpectPeaks(got, want, 1e-3, 1e-4);
        EXPECT_NEAR(got[0].intensity / got[1].intensity, (1 - s2) / (1 + s2), 1e-4);
        EXPECT_NEAR(ab.total(), 2.0, 1e-9);
    }
}

TEST(SpinSystemSpectra, EthylGroupGivesQuartetAndTriplet)
{
    const double ch2 = 4.0 * 400.0, ch3 = 1.0 * 400.0, j = 7.0;
    const std::vector<Peak> firstOrder = {
        {ch3 - j, 0.75},       {ch3, 1.5},           {ch3 + j, 0.75}, {ch2 - 1.5 * j, 0.25}, {ch2 - 0.5 * j, 0.75},
        {ch2 + 0.5 * j, 0.75}, {ch2 + 1.5 * j, 0.25}};
    // As composite groups and as five separate protons: the same first-order A2X3 pattern.
    Calculated groups = Calculate("CH3 1.0\nCH2 4.0\nEnd\nCouplings\n1 2 7.0\nEnd\nCompute\n");
    ASSERT_EQ(groups.code, 0);
    // Second order leaves only splittings of about J^2 / (shift difference), 0.04 Hz here.
    ExpectPeaks(Merge(groups.lines, 0.2), firstOrder, 0.1, 0.03);
    EXPECT_NEAR(groups.total(), 5.0, 1e-9);

    Calculated protons = Calculate("H1 1.0\nH2 1.0\nH3 1.0\nH4 4.0\nH5 4.0\nEnd\nCouplings\n"
                                   "1 4 7.0\n1 5 7.0\n2 4 7.0\n2 5 7.0\n3 4 7.0\n3 5 7.0\nEnd\nCompute\n");
    ASSERT_EQ(protons.code, 0);
    ExpectPeaks(Merge(protons.lines, 0.2), Merge(groups.lines, 0.2), 1e-3, 1e-3);
}

TEST(SpinSystemSpectra, CompositeGroupMatchesExplicitProtonsWhenStronglyCoupled)
{
    // A2B with the A2 pair close to B: second order, yet a CH2 group and two equal protons
    // must give one spectrum.
    Calculated group = Calculate("CH2 2.00\nH2 2.03\nEnd\nCouplings\n1 2 6.0\nEnd\nCompute\n");
    Calculated pair =
        Calculate("H1 2.00\nH2 2.00\nH3 2.03\nEnd\nCouplings\n1 2 -12.0\n1 3 6.0\n2 3 6.0\nEnd\nCompute\n");
    ASSERT_EQ(group.code, 0);
    ASSERT_EQ(pair.code, 0);
    ExpectPeaks(Merge(group.lines, 1e-3), Merge(pair.lines, 1e-3), 1e-4, 1e-4);
    // The transitions too weak to keep still count towards the normalisation.
    EXPECT_NEAR(group.total(), 3.0, 0.01);
    EXPECT_LT(group.total(), 3.0);
}

TEST(SpinSystemSpectra, MethylAloneGivesItsFourTransitions)
{
    Calculated methyl = Calculate("CH3 1.0\nEnd\nCompute\n");
    ASSERT_EQ(methyl.code, 0);
    ASSERT_EQ(methyl.lines.size(), 4u);
    std::vector<double> intensities;
    for (const auto& line : methyl.lines) {
        EXPECT_NEAR(line.frequency, 400.0, 1e-6);
        intensities.push_back(line.intensity);
    }
    std::sort(intensities.begin(), intensities.end());
    const std::vector<double> want = {0.5, 0.75, 0.75, 1.0};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(intensities[i], want[i], 1e-9);
}

TEST(SpinSystemSpectra, OtherIsotopeSplitsWithoutLinesOfItsOwn)
{
    // H-F style coupling to a spin-1/2 nucleus of another kind: a doublet J apart, no X lines.
    Calculated hx = Calculate("H1 2.0\nX1 0\nEnd\nCouplings\n1 2 48.0\nEnd\nCompute\n");
    ASSERT_EQ(hx.code, 0);
    ExpectPeaks(Merge(hx.lines), {{800.0 - 24.0, 0.5}, {800.0 + 24.0, 0.5}}, 1e-4, 1e-6);

    // A CH2 group coupled to X: its spin-0 state gives nothing, the total is still 2.
    Calculated ch2x = Calculate("CH2 2.0\nX1 0\nEnd\nCouplings\n1 2 10.0\nEnd\nCompute\n");
    ASSERT_EQ(ch2x.code, 0);
    ExpectPeaks(Merge(ch2x.lines), {{795.0, 1.0}, {805.0, 1.0}}, 1e-4, 1e-6);
}

TEST(SpinSystemSpectra, DeuteriumSplitsIntoThreeEqualLines)
{
    // A spin-1 partner of another isotope: a 1:1:1 triplet J apart.
    Calculated hd = Calculate("H1 2.0\nD1 1.0\nEnd\nCouplings\n1 2 2.5\nEnd\nCompute\n");
    ASSERT_EQ(hd.code, 0);
    ExpectPeaks(Merge(hd.lines), {{797.5, 1.0 / 3}, {800.0, 1.0 / 3}, {802.5, 1.0 / 3}}, 1e-4, 1e-6);
}

TEST(SpinSystemSpectra, DipolarCouplingSplitsAnEquivalentPairByThreeTimesD)
{
    // Secular dipolar coupling between like spins: transitions at nu +- 3D/2.
    Calculated pair = Calculate("H1 2.0\nH2 2.0\nEnd\nDipolar\nRead\n1 2 100.0\nEnd\nCompute\n");
    ASSERT_EQ(pair.readCode, 0);
    ASSERT_EQ(pair.code, 0);
    ExpectPeaks(Merge(pair.lines), {{800.0 - 150.0, 1.0}, {800.0 + 150.0, 1.0}}, 1e-4, 1e-6);
}

TEST(SpinSystemSpectra, SymmetryOptionMarksAntisymmetricLinesOnly)
{
    const std::string block = "H1 1.0\nH2 1.0\nH3 3.0\nEnd\nCouplings\n1 3 7.0\n2 3 7.0\nEnd\n";
    Calculated plain = Calculate(block + "Compute\n");
    Calculated marked = Calculate(block + "Symmetry\nCompute\n");
    ASSERT_EQ(plain.code, 0);
    ASSERT_EQ(marked.code, 0);
    ASSERT_EQ(plain.lines.size(), marked.lines.size());
    int negative = 0;
    for (std::size_t i = 0; i < plain.lines.size(); ++i) {
        EXPECT_NEAR(plain.lines[i].frequency, marked.lines[i].frequency, 1e-9);
        EXPECT_NEAR(plain.lines[i].intensity, marked.lines[i].intensity, 1e-9);
        negative += marked.lines[i].lineNumber < 0;
        EXPECT_GT(plain.lines[i].lineNumber, 0);
    }
    EXPECT_GT(negative, 0);
}

TEST(SpinSystemSpectra, EmptySystemGivesNoLines)
{
    Lorimel::gLimits = Lorimel::Limits();
    Lorimel::SpinSystem none;
    none.allocate(Lorimel::gLimits.Dim_4);
    std::vector<Lorimel::CalcLine> lines = {Lorimel::CalcLine{}};
    std::vector<double> energies;
    EXPECT_EQ(Lorimel::beregn(none, 1.0, 0.01, lines, energies), 0);
    EXPECT_TRUE(lines.empty());
}

TEST(SpinSystemSpectra, LimitsAreReportedByTheirCodes)
{
    struct Case {
        int Lorimel::Limits::*limit;
        int value;
        int code;
    };
    // Four coupled protons: 5 blocks, largest 6, 16 functions, squares 1+16+36+16+1 = 70, 32 lines.
    const std::string block = "H1 1.0\nH2 1.1\nH3 1.2\nH4 1.3\nEnd\nCouplings\n1 2 7\n2 3 7\n3 4 7\nEnd\nCompute\n";
    for (Case c : {Case{&Lorimel::Limits::Dim_6, 4, -1106}, Case{&Lorimel::Limits::Dim_1, 5, -1101},
                   Case{&Lorimel::Limits::Dim_2, 69, -1102}, Case{&Lorimel::Limits::Dim_7, 15, -1107},
                   Case{&Lorimel::Limits::Dim_3, 3, -1103}}) {
        Lorimel::gLimits = Lorimel::Limits();
        Lorimel::set_input_lines(Lines(block));
        Lorimel::SpinSystem sys;
        ASSERT_EQ(Lorimel::input(sys, 'H', 'H', 400.0), 0);
        Lorimel::gLimits.*c.limit = c.value;
        std::vector<Lorimel::CalcLine> lines;
        std::vector<double> energies;
        EXPECT_EQ(Lorimel::beregn(sys, 1.0, 0.01, lines, energies), c.code) << c.value;
    }
    Lorimel::gLimits = Lorimel::Limits();
}
