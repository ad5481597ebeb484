// Reading SHIFts blocks into the spin-system description, with dipolar couplings from geometry.

#include "SimulatorTestKit.h"

#include <gtest/gtest.h>

using namespace SimulatorTest;

namespace {

// Returns the reader's code, 0 on success, and leaves the parsed system in sys. It stops before
// the calculation, so the tests look at the description itself.
int Read(const std::string& block, Lorimel::SpinSystem& sys, char observed = 'H', char irradiated = 'H',
         double mhz = 400.0)
{
    // The limits are global and other tests lower them, so each read starts again from the
    // defaults.
    Lorimel::gLimits = Lorimel::Limits();
    Lorimel::set_input_lines(Lines(block));
    return Lorimel::input(sys, observed, irradiated, mhz);
}

}  // namespace

// Checks that a group counts as one entry carrying the spin of all its protons, for names followed
// by either a space or a tab.
TEST(SpinSystemReader, CompositeGroupsAndCouplings)
{
    Lorimel::SpinSystem sys;
    ASSERT_EQ(Read("CH3 1.2 ! methyl\nCH2\t3.5\nEnd of Shifts\nCouplings\n1 2 7.0\nEnd\nCompute\n", sys), 0);
    EXPECT_EQ(sys.nGroups, 2);
    EXPECT_EQ(sys.twiceSpin[1], 3);
    EXPECT_EQ(sys.twiceSpin[2], 2);
    EXPECT_EQ(sys.composite[1], 2);
    EXPECT_EQ(sys.composite[2], 2);
    EXPECT_EQ(sys.isotope[1], 1);
    EXPECT_EQ(sys.isotope[2], 1);
    // Between groups of one isotope the upper entry holds J and the mirrored entry half of it,
    // here 7.0 and 3.5.
    EXPECT_EQ(sys.j(1, 2), static_cast<double>(7.0f));
    EXPECT_EQ(sys.j(2, 1), 3.5);
    EXPECT_EQ(sys.spinType[1], 3);
    EXPECT_EQ(sys.observedSpins, 5);
    // Shifts are parsed in single precision and stored in Hz: 3.5 ppm at 400 MHz gives 1400.
    EXPECT_DOUBLE_EQ(sys.shift[2], static_cast<double>(3.5f) * 400.0);
    EXPECT_EQ(sys.speciesCount, 1);
}

TEST(SpinSystemReader, CouplingLineForms)
{
    // Either order of partners fills the same entries, and a hyphen only separates them: in "1 -2
    // 7.5" it is not a minus sign.
    for (const char* line : {"1 2 7.5", "2 1 7.5", "1-2 7.5", "2 - 1 7.5", "1 -2 7.5"}) {
        Lorimel::SpinSystem sys;
        ASSERT_EQ(Read(std::string("H1 1\nH2 2\nEnd\nCouplings\n") + line + "\nEnd\nCompute\n", sys), 0) << line;
        EXPECT_EQ(sys.j(1, 2), 7.5) << line;
        EXPECT_EQ(sys.j(2, 1), 3.75) << line;
    }
    // Unlike isotopes: no half-value entry; a dummy nucleus has shift 0 at any frequency.
    Lorimel::SpinSystem hx;
    ASSERT_EQ(Read("H1 1\nX1\t0\nEnd\nCouplings\n1 2 50\nEnd\nCompute\n", hx), 0);
    EXPECT_EQ(hx.j(1, 2), 50.0);
    EXPECT_EQ(hx.j(2, 1), 0.0);
    EXPECT_EQ(hx.shift[2], 0.0);
    EXPECT_EQ(hx.speciesCount, 2);
    EXPECT_EQ(hx.species[2], 2);
}

TEST(SpinSystemReader, OptionsInAnyOrder)
{
    Lorimel::SpinSystem sys;
    // Couplings may come twice when another option stands between; directly repeated it fails with
    // -1013, as the error table below shows. Group 4 is the deuterium, the only one here whose
    // quadrupolar value is kept.
    ASSERT_EQ(Read("H1 1\nH2 2\nH3 3\nD1 1\nEnd\nCouplings\n1 2 5\nEnd\nSymmetry\nCouplings\n2 3 6\nEnd\n"
                   "Quadrupolar\n1 99\n4 120\nEnd\nCompute\n",
                   sys),
              0);
    EXPECT_EQ(sys.j(1, 2), 5.0);
    EXPECT_EQ(sys.j(2, 3), 6.0);
    EXPECT_TRUE(sys.symmetry);
    EXPECT_EQ(sys.quad[1], 0.0);  // spin-1/2: ignored
    EXPECT_EQ(sys.quad[4], 120.0);
    EXPECT_EQ(sys.species[4], 2);
    EXPECT_EQ(sys.spinType[2], 2);

    Lorimel::SpinSystem truncated;
    // Names are cut to five characters, while the leading H still selects the nucleus.
    ASSERT_EQ(Read("Hlongname 1\nEnd\nCompute\n", truncated), 0);
    EXPECT_EQ(truncated.name[1], "Hlong");
}

TEST(SpinSystemReader, SpeciesFollowTheObservedAndIrradiatedIsotopes)
{
    // Observing 13C next to protons and fluorine: C becomes species 1, the rest close up.
    Lorimel::SpinSystem sys;
    // The frequency passed in is that of the proton, so the carbon shift is scaled by its ratio:
    // 77 ppm * 0.25147 * 100 MHz is about 1936 Hz.
    ASSERT_EQ(Read("C1 77\nH1 1\nF1 -70\nEnd\nCompute\n", sys, 'C', 'C', 100.0), 0);
    EXPECT_EQ(sys.species[1], 1);
    EXPECT_EQ(sys.speciesCount, 3);
    EXPECT_EQ(sys.observedSpins, 1);
    // Only distinctness is required of H and F; which of them gets 2 and which 3 is left open.
    EXPECT_NE(sys.species[2], sys.species[3]);
    EXPECT_DOUBLE_EQ(sys.shift[1], static_cast<double>(77.0f) * static_cast<double>(0.25147f) * 100.0);

    // Observing H with C irradiated: C takes species 2, F moves up.
    Lorimel::SpinSystem irr;
    ASSERT_EQ(Read("F1 1\nC1 2\nH1 3\nEnd\nCompute\n", irr, 'H', 'C'), 0);
    EXPECT_EQ(irr.species[3], 1);
    EXPECT_EQ(irr.species[2], 2);
    EXPECT_EQ(irr.species[1], 3);
    EXPECT_EQ(irr.irradiatedSpins, 1);

    // NO_X joins the second species to the first.
    Lorimel::SpinSystem joined;
    ASSERT_EQ(Read("H1 1\nC1 2\nEnd\nNO_X\nCompute\n", joined), 0);
    EXPECT_EQ(joined.speciesCount, 1);
    EXPECT_EQ(joined.species[2], 1);
}

TEST(SpinSystemReader, ErrorsGiveTheirCodes)
{
    // Left without its End line so that a case can append an eleventh group or close the list at
    // exactly ten.
    const std::string tenGroups = "H1 1\nH2 1\nH3 1\nH4 1\nH5 1\nH6 1\nH7 1\nH8 1\nH9 1\nH10 1\n";
    struct Case {
        const char* name;
        std::string block;
        char observed;
        int code;
    };
    // The code tells which kind of item failed: -1011 a number, -1012 a group index, -1013 a
    // keyword, -1014 a nucleus name. Running out of input follows the same rule: in the nucleus
    // list it gives -1011, where a keyword is due -1013.
    const std::vector<Case> cases = {
        {"ten groups fit", tenGroups + "End\nCompute\n", 'H', 0},
        {"eleventh group", tenGroups + "H11 1\nEnd\nCompute\n", 'H', -1104},
        {"missing shift", "H1\nEnd\nCompute\n", 'H', -1011},
        {"unreadable shift", "H1 abc\nEnd\nCompute\n", 'H', -1011},
        {"infinite shift", "H1 1e999\nEnd\nCompute\n", 'H', -1011},
        {"CH4 is no group", "CH4 1\nEnd\nCompute\n", 'H', -1014},
        {"unknown letter", "Q1 1\nEnd\nCompute\n", 'H', -1014},
        {"X3 unknown", "X3 1\nEnd\nCompute\n", 'H', -1014},
        {"lower-case name", "h1 1\nEnd\nCompute\n", 'H', -1014},
        {"observed isotope absent", "F1 1\nEnd\nCompute\n", 'H', -1015},
        {"five species", "H1 1\nC1 1\nF1 1\nD1 1\nP1 1\nEnd\nCompute\n", 'H', -1017},
        {"couplings twice in a row", "H1 1\nH2 2\nEnd\nCouplings\nEnd\nCouplings\nEnd\nCompute\n", 'H', -1013},
        {"unknown option", "H1 1\nEnd\nIterate\nCompute\n", 'H', -1013},
        {"end in keyword position", "H1 1\nEnd\nEnd\nCompute\n", 'H', -1013},
        {"block cut short", "H1 1\nEnd\nCouplings\nEnd\n", 'H', -1013},
        {"nucleus lines cut short", "H1 1\n", 'H', -1011},
        {"partner unreadable", "H1 1\nH2 2\nEnd\nCouplings\nx 2 5\nEnd\nCompute\n", 'H', -1012},
        {"partner out of range", "H1 1\nH2 2\nEnd\nCouplings\n1 3 5\nEnd\nCompute\n", 'H', -1012},
        {"constant missing", "H1 1\nH2 2\nEnd\nCouplings\n1 2\nEnd\nCompute\n", 'H', -1011},
        {"quadrupolar group out of range", "D1 1\nEnd\nQuadrupolar\n0 5\nEnd\nCompute\n", 'D', -1012},
        {"dipolar without read or calculate", "H1 1\nEnd\nDipolar\nList\nCompute\n", 'H', -1002},
        {"decoupling of no kind", "H1 1\nEnd\nDecoupling\nSome\nCompute\n", 'H', -1002},
        {"irradiation list too long", "H1 1\nEnd\nDecoupling\nHetero\n1 2\n3 4\nEnd\nCompute\n", 'H', -1108},
    };
    for (const Case& c : cases) {
        Lorimel::SpinSystem sys;
        // The observed isotope is also passed as the irradiated one, so the deuterium case gets
        // past the isotope check and fails on its group index 0.
        EXPECT_EQ(Read(c.block, sys, c.observed, c.observed), c.code) << c.name;
    }
}

TEST(SpinSystemReader, DipolarCouplingsFromGeometry)
{
    // Coupling in Hz of two protons 1 Angstrom apart along z. Other cases scale it by (3 cos^2 -
    // 1) / 2, which is -1/2 along x, by the ratio of a dummy nucleus, and by r^-3.
    const double dzz = -120067.0;
    struct Case {
        const char* name;
        std::string block;
        double want;
        double ratio2;
    };
    // Each atom row ends in a ratio after x, y and z. The 0.7 given for a proton must have no
    // effect, otherwise the dummy case would yield 0.35 * dzz instead of 0.5 * dzz.
    const std::vector<Case> cases = {
        {"pair along z", "H1 1\nH2 2\nEnd\nDipolar\nCalculate\n1 0 0 0 0\n0 0 0 1\n0 0 1 1\nCompute\n", dzz, 1.0},
        {"pair along x", "H1 1\nH2 2\nEnd\nDipolar\nCalculate\n1 0 0 0 0\n0 0 0 1\n1 0 0 1\nCompute\n", -dzz / 2, 1.0},
        {"dummy with its own ratio", "H1 1\nX1 0\nEnd\nDipolar\nCalculate\n1 0 0 0 0\n0 0 0 0.7\n0 0 1 0.5\nCompute\n",
         dzz * 0.5, 0.5},
        {"two at one place", "H1 1\nH2 2\nEnd\nDipolar\nCalculate\n1 0 0 0 0\n0 0 0 1\n0 0 0 1\nCompute\n", 0.0, 1.0},
    };
    for (const Case& c : cases) {
        Lorimel::SpinSystem sys;
        ASSERT_EQ(Read(c.block, sys), 0) << c.name;
        // The absolute term keeps the tolerance above zero for the coincident atoms, whose
        // expected coupling is 0.
        EXPECT_NEAR(sys.d(1, 2), c.want, 1e-6 * std::fabs(c.want) + 1e-9) << c.name;
        // Dipolar couplings follow the storage rule of J: half in the mirrored entry for like
        // isotopes, 0 for unlike ones.
        EXPECT_EQ(sys.d(2, 1), sys.isotope[1] == sys.isotope[2] ? sys.d(1, 2) / 2 : 0.0) << c.name;
        EXPECT_NEAR(sys.ratio[1], 1.0, 1e-12) << c.name;  // a proton's own factor is kept
        EXPECT_NEAR(sys.ratio[2], c.ratio2, 1e-7) << c.name;
    }

    // Closer than 0.5 Angstrom: warned, still computed (r^-3 law).
    std::vector<std::string> reports;
    // The lambda refers to the local vector, hence the reset to nullptr right after the read.
    Lorimel::set_report_sink([&](const std::string& text) { reports.push_back(text); });
    Lorimel::SpinSystem close;
    ASSERT_EQ(Read("H1 1\nH2 2\nEnd\nDipolar\nCalculate\n1 0 0 0 0\n0 0 0 1\n0 0 0.4 1\nCompute\n", close), 0);
    Lorimel::set_report_sink(nullptr);
    // 0.4 cubed is 0.064, so the coupling grows to about -1.88 million Hz, and the tolerance of 1
    // Hz is still a tight relative check.
    EXPECT_NEAR(close.d(1, 2), dzz / (0.4f * 0.4f * 0.4f), 1.0);
    bool warned = false;
    // One exact match, newline included, is enough; further reports do not matter.
    for (const auto& r : reports)
        warned |= r == "Warning: The distance between atoms 1 and 2 is less than 0.5 Angstrom\n";
    EXPECT_TRUE(warned);
}
