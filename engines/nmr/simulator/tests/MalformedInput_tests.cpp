// Cut and damaged simulator texts end with one of the simulator's codes: never a crash or hang.

#include "Ossen.h"
#include "SimulatorTestKit.h"

#include <gtest/gtest.h>

#include <set>

using namespace SimulatorTest;

namespace {

// The sample text goes through line lists, both ways of writing a coupling ("1-2" and "1 3 48"),
// symmetry, dipolar and quadrupolar sections, ranges, and a second system after Clear. The tests
// below only cut or damage this text, so a section absent here gets no coverage from them.
const std::string kFullText = "Spinquill Spectrum\n"
                              "Isotope H\n"
                              "Unit ppm     400 MHz machine frequency\n"
                              "Read\n1.20\t3\t0.5\t!CH3\nEnd of Read\n"
                              "Shifts ABX\nCH2\t2.00\nH1\t2.10\nX1\t0\t!F\nEnd of Shifts\n"
                              "Couplings\n1-2\t7.0\n1 3 48\nEnd of Couplings\n"
                              "Symmetry\nDipolar\nRead\n1 2 0.5\nEnd\n"
                              "Compute\n"
                              "Range\nLower Frequency 1.9\nUpper Frequency 2.2\nIntegral Multiplier 1.5\nEnd of Range\n"
                              "Plot Range\nCurve_type Lorentz\nHalfwidth 0.8\nPoints 501\nOrigin\nThreshold 0.001\n"
                              "Subtitle cut\nEnd\n"
                              "Plot Global\nCurve Line\nLower Intensity 0\nEnd\n"
                              "Clear\n"
                              "Shifts\nH1 1\nD1 2\nEnd\nCouplings\n1 2 3\nEnd\nQuadrupolar\n2 50\nEnd\nCompute\n"
                              "Plot\nCurve Gaussian\nEnd\n"
                              "Exit\n";

// Codes are matched exactly, so a new return value of Ossen fails these tests until it is listed.
// The -1109 and -1111 that the plot tests get from direct calls are not in the set.
const std::set<int> kCodes = {0,     -10,   -1001, -1002, -1004, -1005, -1006, -1011,
                              -1012, -1013, -1014, -1015, -1016, -1017, -1108};

void ExpectKnownCode(const std::string& text)
{
    // A fresh plot for each text keeps points of an earlier run from being taken for this one's.
    Ossen_Plot plot;
    int code = Ossen(Lines(text), plot);
    EXPECT_TRUE(kCodes.count(code)) << code << " for:\n" << text;
    if (code != 0) {
        EXPECT_EQ(plot.nPoints, 0);
    } else {
        EXPECT_EQ(static_cast<int>(plot.intensities.size()), plot.nPoints);
    }
}

}  // namespace

// The damage tests accept failure codes, so they would still pass if the undamaged text stopped
// early; this test rules that out.
TEST(MalformedInput, FullTextRuns)
{
    Ossen_Plot plot;
    ASSERT_EQ(Ossen(Lines(kFullText), plot), 0);
    EXPECT_GT(plot.nPoints, 0);
    EXPECT_EQ(plot.title, "Spinquill Spectrum");
}

TEST(MalformedInput, EveryTruncation)
{
    // Cuts fall inside words and numbers as well as between lines: n = 0 is the empty text, and
    // "400 MHz" is also read as "40" and "4".
    for (std::size_t n = 0; n < kFullText.size(); ++n)
        ExpectKnownCode(kFullText.substr(0, n));
}

TEST(MalformedInput, DamagedLines)
{
    const std::vector<std::string> lines = Lines(kFullText);
    // 1e999 exceeds the range of a double and the row of nines a 64-bit integer, while 2000000000
    // still fits a 32-bit int and so tests the size asked for, not the parsing.
    const std::vector<std::string> damage = {"",
                                             "End",
                                             "Compute",
                                             "EOF",
                                             "1e999 5",
                                             "-",
                                             "!!",
                                             "nan nan nan",
                                             "99999999999999999999 1 2",
                                             "Points 2000000000",
                                             "\t \t"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const std::string& d : damage) {
            std::vector<std::string> copy = lines;
            copy[i] = d;
            std::string text;
            for (const auto& l : copy)
                text += l + "\n";
            ExpectKnownCode(text);
        }
        // Each line cut to its first word, and its words doubled.
        std::vector<std::string> cut = lines, doubled = lines;
        // Without a blank, find_first_of gives npos and substr keeps the whole line, so one-word
        // lines stay as they are.
        cut[i] = lines[i].substr(0, lines[i].find_first_of(" \t"));
        doubled[i] = lines[i] + " " + lines[i];
        for (const auto* variant : {&cut, &doubled}) {
            std::string text;
            for (const auto& l : *variant)
                text += l + "\n";
            ExpectKnownCode(text);
        }
    }
}
