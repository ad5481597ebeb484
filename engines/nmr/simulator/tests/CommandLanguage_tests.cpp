// Whole simulator runs: the header lines, the commands, the table enlargement and the plot.

#include "LorimelSpinSystem.h"
#include "Ossen.h"
#include "OssenInput.h"
#include "SimulatorTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace SimulatorTest;

namespace {

const std::string kHeader = "Test run\nIsotope H\nUnit ppm     400 MHz machine frequency\n";
// Has no Exit, so a text that stops here ends through the end of the input.
const std::string kPlot = "Plot\nOrigin\nPoints 2001\nEnd\n";

// Goes through Ossen, so every simulation starts with fresh limits.
int Simulate(const std::string& text, Ossen_Plot& plot) { return Ossen(Lines(text), plot); }

// The point of highest intensity, in plot units.
double PeakX(const Ossen_Plot& plot)
{
    auto top = std::max_element(plot.intensities.begin(), plot.intensities.end());
    double k = static_cast<double>(top - plot.intensities.begin());
    // nPoints points span nPoints - 1 steps. The plot must hold at least two points; among equal
    // maxima the first counts.
    return plot.firstX + k * (plot.lastX - plot.firstX) / (plot.nPoints - 1);
}

// A folder of its own for tests that read or write files in the current folder.
struct TempFolder {
    // Must be recorded before the constructor changes the folder. The current folder belongs to
    // the whole process, so tests using this cannot run side by side in threads.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path path;
    TempFolder()
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char name[] = "/tmp/lorimel-XXXXXX";
        path = mkdtemp(name);
        std::filesystem::current_path(path);
    }
    ~TempFolder()
    {
        // Leaves the folder before deleting it.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }
};

}  // namespace

TEST(CommandLanguage, SingletIsPlottedAtItsShift)
{
    Ossen_Plot plot;
    ASSERT_EQ(Simulate(kHeader + "Shifts one proton\nH1 7.26\nEnd\nCompute\n" + kPlot + "Exit\n", plot), 0);
    EXPECT_EQ(plot.nPoints, 2001);
    EXPECT_EQ(plot.intensities.size(), 2001u);
    EXPECT_EQ(plot.frequency, 400.0);
    // The automatic window reaches 2 percent of the highest frequency beyond zero and beyond the
    // line. Input numbers pass through float, so the expected values do as well.
    EXPECT_DOUBLE_EQ(plot.firstX, -static_cast<double>(0.02f) * static_cast<double>(7.26f));
    EXPECT_NEAR(plot.lastX, static_cast<double>(7.26f) * (1 + static_cast<double>(0.02f)), 1e-12);
    // The window is 1.04 * 7.26 wide over 2000 steps, about 0.0038 each, so the tolerance is a
    // little more than one step.
    EXPECT_NEAR(PeakX(plot), 7.26, 0.005);
    EXPECT_EQ(plot.title, "one proton");
    EXPECT_EQ(plot.lowerIntensity, 0.0);
}

TEST(CommandLanguage, KeywordsCountOnFourLettersInAnyCase)
{
    Ossen_Plot plot;
    EXPECT_EQ(Simulate("T\nisotopes H\nunits PPM 300\nshifts\nH1 2\nEND\nCOMPUTE\nplot local\norigin\nend\n", plot), 0);
    EXPECT_GT(plot.nPoints, 0);
    // Isotope letters are case-sensitive.
    EXPECT_EQ(Simulate("T\nIsotope h\nUnit ppm 300\n", plot), -1015);
    EXPECT_EQ(plot.nPoints, 0);
}

TEST(CommandLanguage, HertzRunKeepsFrequenciesInHertz)
{
    Ossen_Plot plot;
    ASSERT_EQ(Simulate("T\nIsotope H\nUnit Hz\nShifts\nH1 100\nH2 300\nEnd\nCouplings\n1 2 10\nEnd\nCompute\n"
                       "Plot Global\nLower Frequency 0\nUpper Frequency 400\nPoints 4001\nEnd\n",
                       plot),
              0);
    EXPECT_EQ(plot.frequency, -1.0);
    EXPECT_EQ(plot.title, "T");
    std::vector<double> maxima;  // local maxima above half the highest point
    for (int k = 1; k + 1 < plot.nPoints; ++k)
        if (plot.intensities[k] > plot.intensities[k - 1] && plot.intensities[k] >= plot.intensities[k + 1] &&
            plot.intensities[k] > 0.3)
            maxima.push_back(k * 0.1);
    // Two coupled protons give four lines. With 200 Hz between the shifts and a coupling of 10,
    // they lie at 200 ± 100.12 ± 5, so the outer ones are near 94.9 and 305.1.
    ASSERT_EQ(maxima.size(), 4u);
    EXPECT_NEAR(maxima[0], 95.0 - 0.1, 0.5);
    EXPECT_NEAR(maxima[3], 305.0 + 0.1, 0.5);
}

TEST(CommandLanguage, OtherObservedIsotopeIsPlottedAtItsOwnShift)
{
    // 13C observed at 75 MHz machine frequency: a line at 77 ppm lies at 77 ppm.
    Ossen_Plot plot;
    ASSERT_EQ(Simulate("T\nIsotope C\nUnit ppm 75\nShifts\nC1 77.0\nEnd\nCompute\n"
                       "Plot\nLower Frequency 70\nUpper Frequency 80\nPoints 10001\nEnd\n",
                       plot),
              0);
    // 10000 steps over 10 ppm are 0.001 each, so the peak may be off by two steps.
    EXPECT_NEAR(PeakX(plot), 77.0, 0.002);
    // Two isotopes cannot share a ppm scale.
    EXPECT_EQ(Simulate("T\nIsotope H C\nUnit ppm 75\n", plot), -1015);
}

TEST(CommandLanguage, TooManyGroupsEnlargeTheLimitAndRunAgain)
{
    // One proton among ten spinless dummy nuclei: eleven groups, one more than a run starts with.
    std::string block = "Shifts\nH1 2.0\n";
    for (int g = 2; g <= 11; ++g)
        block += "X0 0\n";
    block += "End\nCompute\n";
    const std::string text = kHeader + block + kPlot;

    Ossen_Plot first;
    // Ossen_FixDim neither resets nor enlarges the limits, so the test sets the starting state
    // itself.
    Lorimel::gLimits = Lorimel::Limits();
    EXPECT_EQ(Ossen_FixDim(Lines(text), first), -1104);
    EXPECT_EQ(first.nPoints, 0);

    Ossen_Plot enlarged, direct;
    ASSERT_EQ(Ossen(Lines(text), enlarged), 0);
    // One doubling from 10 is enough for eleven groups.
    EXPECT_EQ(Lorimel::gLimits.Dim_4, 20);
    Lorimel::gLimits = Lorimel::Limits();
    Lorimel::gLimits.Dim_4 = 20;
    ASSERT_EQ(Ossen_FixDim(Lines(text), direct), 0);
    // Exact equality is intended: a repeated run must carry nothing over from the attempt that
    // failed.
    EXPECT_EQ(enlarged.intensities, direct.intensities);
    EXPECT_NEAR(PeakX(enlarged), 2.0, 0.002);
}

TEST(CommandLanguage, CalculationLimitsEnlargeToo)
{
    // Eight coupled protons need 12870 eigenvector values: the storage doubles twice.
    std::string text = kHeader + "Shifts\n";
    for (int g = 1; g <= 8; ++g)
        text += "H" + std::to_string(g) + " " + std::to_string(1.0 + 0.1 * g) + "\n";
    text += "End\nCouplings\n1 2 7\n2 3 7\n3 4 7\n4 5 7\n5 6 7\n6 7 7\n7 8 7\nEnd\nCompute\n" + kPlot;
    Ossen_Plot plot;
    ASSERT_EQ(Ossen(Lines(text), plot), 0);
    // 12870 is the sum of the squared binomials of 8. A start of 6000 grows to 12000, still too
    // small, and then to 24000.
    EXPECT_EQ(Lorimel::gLimits.Dim_2, 24000);
    Ossen_Plot reference;
    Lorimel::gLimits = Lorimel::Limits();
    Lorimel::gLimits.Dim_2 = 24000;
    ASSERT_EQ(Ossen_FixDim(Lines(text), reference), 0);
    EXPECT_EQ(plot.intensities, reference.intensities);
}

TEST(CommandLanguage, LineListsRangesAndGlobalPlots)
{
    Ossen_Plot plot;
    // The writer's form: two Read blocks, a Shifts block with its Range, then Plot Range.
    const std::string text =
        "Spinquill Spectrum\nIsotope H\nUnit ppm     400 MHz machine frequency\n\n"
        "Read\n1.20\t3\t0.5\t!CH3\nEnd of Read\n\n"
        "Shifts\nH1\t2.00\t!1\nH2\t4.00\t!2\nEnd of Shifts\n\nCouplings\n1-2\t7.0\nEnd of Couplings\n"
        "Compute\n\nRange\nLower Frequency 1.9\nUpper Frequency 2.1\nIntegral Multiplier 2\n"
        "End of Range\n\n"
        "Plot Range\nCurve_type Lorentz\nHalfwidth 0.8\nPoints 5001\nOrigin\nEnd\n";
    ASSERT_EQ(Simulate(text, plot), 0);
    EXPECT_EQ(plot.title, "Spinquill Spectrum");
    EXPECT_EQ(plot.nPoints, 5001);
    // The list line and the doublet of H1's window, doubled; H2's lines lie outside the window.
    auto at = [&](double x) {
        // The inverse of PeakX: turns a position into the index of the nearest point.
        int k = static_cast<int>(std::lround((x - plot.firstX) / (plot.lastX - plot.firstX) * (plot.nPoints - 1)));
        return plot.intensities[k];
    };
    // The window ends 2 percent above the highest line. That line is the doublet's upper half near
    // 2.00875, so the end lies near 2.049, within the tolerance around 2.04.
    EXPECT_NEAR(plot.lastX, 2.0 * (1 + static_cast<double>(0.02f)), 0.01);
    EXPECT_GT(at(1.2), 2.5);
    // 7 Hz at 400 MHz split the line by 3.5 / 400 = 0.00875 ppm to either side of 2.0. The next
    // check wants a dip between the two halves.
    EXPECT_GT(at(2.0 - 3.5 / 400), 0.9);
    EXPECT_LT(at(2.0), at(2.0 - 3.5 / 400));

    // PLOT RANGE without range lines ends the run with an empty plot and code 0.
    EXPECT_EQ(Simulate(kHeader + "Plot Range\nEnd\n", plot), 0);
    EXPECT_EQ(plot.nPoints, 0);
    // PLOT GLOBAL after CLEAr has nothing to plot.
    EXPECT_EQ(Simulate(kHeader + "Read\n1.0 1\nEnd\nClear\nPlot Global\nOrigin\nEnd\n", plot), -1016);
    EXPECT_EQ(plot.nPoints, 0);
    EXPECT_TRUE(plot.intensities.empty());
}

TEST(CommandLanguage, SavedLinesAreSortedWithTheirWidths)
{
    TempFolder folder;
    Ossen_Plot plot;
    // The lines are given in falling order and only the first has a width, so the file shows both
    // the sorting and the width moving with its line.
    ASSERT_EQ(Simulate(kHeader + "Read\n2.0 1 4\n1.0 3\nEnd\nSave lines.txt\n", plot), 0);
    std::ifstream in("lines.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "!!\n" + Lorimel::format("%17.8e%17.8e\n", 1.0, 3.0) +
                  Lorimel::format("%17.8e%17.8e%17.8e\n", 2.0, 1.0, 4.0));

    // A line list from a file: the end of the file ends the list.
    std::ofstream("list.txt") << "! peaks\n\n1.5 2 0\n2.5 1\n";
    ASSERT_EQ(Simulate(kHeader + "Read list.txt\nSave saved.txt\n", plot), 0);
    std::ifstream saved("saved.txt");
    std::string lines((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // The "!!" line and two spectral lines; the comment and the blank line of the list leave no
    // trace.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3);
}

TEST(CommandLanguage, EmptyLineListReadsTheInputFile)
{
    TempFolder folder;
    Ossen_Plot plot;
    EXPECT_EQ(Ossen({}, plot), -1002);  // no file: the title is EOF and no isotope line follows
    // Written to the temporary folder, which is the current one while folder lives; the second
    // call then finds the header and a complete run.
    std::ofstream("input_file.txt") << kHeader << "Shifts\nH1 1\nEnd\nCompute\n" << kPlot;
    EXPECT_EQ(Ossen({}, plot), 0);
    EXPECT_GT(plot.nPoints, 0);
}

TEST(CommandLanguage, ErrorsGiveTheirCodesAndEmptyThePlot)
{
    struct Case {
        const char* name;
        std::string text;
        int code;
    };
    const std::vector<Case> cases = {
        {"no isotope line", "T\nUnit ppm 400\n", -1002},
        {"unknown isotope", "T\nIsotope N\nUnit ppm 400\n", -1015},
        {"unknown irradiated isotope", "T\nIsotope H Q\nUnit ppm 400\n", -1015},
        {"no unit line", "T\nIsotope H\nShifts\n", -1002},
        {"unknown unit", "T\nIsotope H\nUnit kHz\n", -1002},
        {"frequency missing", "T\nIsotope H\nUnit ppm\n", -1011},
        {"frequency not positive", "T\nIsotope H\nUnit ppm -400\n", -1002},
        {"illegal command", kHeader + "Iterate\n", -1013},
        {"unknown plot set", kHeader + "Read\n1 1\nEnd\nPlot Everything\nEnd\n", -1013},
        {"local plot before any calculation", kHeader + "Plot\nOrigin\nEnd\n", -1016},
        {"unreadable list line", kHeader + "Read\n1.0 x\nEnd\n", -10},
        {"list file missing", kHeader + "Read /nonexistent/list.txt\n", -1005},
        {"save file not writable", kHeader + "Save /nonexistent/out.txt\n", -1005},
        {"decoupling", kHeader + "Shifts\nH1 1\nEnd\nDecoupling Homonuclear\n1 1\nEnd\nCompute\n", -1006},
        {"bad spin system", kHeader + "Shifts\nZ1 1\nEnd\nCompute\n", -1014},
        {"plot section cut short", kHeader + "Shifts\nH1 1\nEnd\nCompute\nPlot\nOrigin\n", -1002},
        {"text without exit", kHeader + "Shifts\nH1 1\nEnd\nCompute\n", 0},
    };
    for (const Case& c : cases) {
        Ossen_Plot plot;
        // Fills the plot first; otherwise the checks for an empty plot would pass even if an error
        // left it untouched.
        ASSERT_EQ(Simulate(kHeader + "Shifts\nH1 1\nEnd\nCompute\n" + kPlot, plot), 0);
        ASSERT_GT(plot.nPoints, 0);
        EXPECT_EQ(Simulate(c.text, plot), c.code) << c.name;
        // The entry with code 0 contains no Plot command, so its plot keeps the earlier points and
        // is left out here.
        if (c.code != 0) {
            EXPECT_EQ(plot.nPoints, 0) << c.name;
            EXPECT_TRUE(plot.title.empty()) << c.name;
        }
    }
}

TEST(CommandLanguage, NumbersAreHeldInSinglePrecision)
{
    std::string text = "7.26 rest";
    bool error = false;
    double value = Lorimel::next_float(text, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(value, static_cast<double>(7.26f));
    // Guards against a check that would hold trivially: 7.26 has no exact float, so the narrowed
    // value must differ.
    EXPECT_NE(value, 7.26);
    EXPECT_EQ(text, "rest");
}

TEST(CommandLanguage, LineReaderCleansAndCutsComments)
{
    // The first two lines vanish, one empty and one only a comment. The third mixes tabs, repeated
    // blanks, a comment and a newline.
    Lorimel::set_input_lines({"", "  ! only a comment", "\tShifts   of \t the ring  ! note\n"});
    std::string raw, cleaned, keyword;
    Lorimel::read_keyword(raw, cleaned, keyword);
    EXPECT_EQ(keyword, "SHIF");
    EXPECT_EQ(cleaned, "of the ring");
    EXPECT_EQ(raw, "\tShifts   of \t the ring  ! note");
    Lorimel::read_line(raw, cleaned);
    EXPECT_EQ(raw, "EOF");
    EXPECT_EQ(cleaned, "EOF");
    // Asking again past the end must give the same answer, since callers may read on after the
    // first "EOF".
    Lorimel::read_line(raw, cleaned);
    EXPECT_EQ(cleaned, "EOF");
}

TEST(CommandLanguage, NumbersIgnoreTheUserLocale)
{
    // Copied into a string because later setlocale calls may overwrite the returned text.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool comma = false;
    // The empty name asks for the locale set in the environment, tried before the named ones. The
    // search stops at the first with a decimal comma.
    for (const char* name : {"", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) && std::string(std::localeconv()->decimal_point) == ",") {
            comma = true;
            break;
        }
    if (!comma) {
        // GTEST_SKIP leaves the test at once, so the locale is restored before it.
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma";
    }
    TempFolder folder;
    Ossen_Plot plot;
    // Uses EXPECT, not ASSERT, so that a failure still reaches the line that restores the locale
    // for later tests.
    EXPECT_EQ(Simulate(kHeader + "Shifts\nH1 7.26\nEnd\nCompute\n" + kPlot + "Read\n1.5 2\nEnd\nSave out.txt\n", plot),
              0);
    EXPECT_NEAR(PeakX(plot), 7.26, 0.005);
    std::ifstream in("out.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    // The listed 1.5 must come back as written: a reader expecting a comma would stop at the point
    // and take 1.
    EXPECT_NE(text.find("1.50000000e+00"), std::string::npos) << text;
    EXPECT_EQ(NumToStr(1.2, -1, 2), "1.20");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberText, WidthAndPrecision)
{
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {NumToStr(7.26, 3, 2), "7.26"},  // a longer text is kept whole
        {NumToStr(8.5, 4, 1), " 8.5"},  {NumToStr(1.5), "1.500000"}, {NumToStr(-0.125, 8, 3), "  -0.125"},
        {NumToStr(42), "42"},           {NumToStr(-7, 4), "  -7"},   {NumToStr(3, -1, 1), "3.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}
