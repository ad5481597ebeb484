// Plot sections, range sections and the line sort.

#include "LorimelPlot.h"
#include "LorimelSpinSystem.h"
#include "SimulatorTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace SimulatorTest;

namespace {

// Runs one plot section over the given lines. The scale converts Hz to the frequency unit, 1/400
// for ppm at 400 MHz. A caller that passes a subtitle gets it back changed; otherwise a local
// string takes the changes.
int Plot(const Lorimel::LineSet& lines, const std::string& section, Lorimel::PlotResult& plot, double scale = 1.0,
         std::string* subtitle = nullptr)
{
    // The limits are global and another test lowers one, so they are reset before each section is
    // read.
    Lorimel::gLimits = Lorimel::Limits();
    Lorimel::set_input_lines(Lines(section));
    std::string own = "Title";
    return Lorimel::prepare_plot(lines, scale, subtitle ? *subtitle : own, plot);
}

// Each triple is frequency, intensity and width; a width of 0 takes the width of the plot section
// instead.
Lorimel::LineSet Set(std::initializer_list<std::array<double, 3>> lines)
{
    Lorimel::LineSet set;
    for (const auto& l : lines)
        set.add(l[0], l[1], l[2]);
    return set;
}

// Gives the sample closest to x without interpolating, the earlier one on a tie. The plot needs at
// least one point, so callers assert success first.
double NearestY(const Lorimel::PlotResult& plot, double x)
{
    std::size_t best = 0;
    for (std::size_t k = 0; k < plot.x.size(); ++k)
        if (std::fabs(plot.x[k] - x) < std::fabs(plot.x[best] - x))
            best = k;
    return plot.y[best];
}

}  // namespace

TEST(Plot, AutomaticFrequencyLimits)
{
    Lorimel::PlotResult plot;
    EXPECT_EQ(Plot(Set({{1.0, 1.0, 0.0}}), "End\n", plot), -1016);  // no width to plot
    // Origin brings 0 into the range, so the single line at 1 now spans 0 to 1, and 0.02 is added
    // at both ends.
    ASSERT_EQ(Plot(Set({{1.0, 1.0, 0.0}}), "Origin\nEnd\n", plot), 0);
    // The margin is a float constant: 0.02f differs from 0.02 by about 4e-10, more than
    // EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(plot.x.front(), 0.0 - static_cast<double>(0.02f));
    EXPECT_DOUBLE_EQ(plot.x.back(), 1.0 + static_cast<double>(0.02f));
    EXPECT_EQ(plot.nPoints(), 2001);
    EXPECT_EQ(plot.lowerIntensity, 0.0);
}

TEST(Plot, LineShapesHaveTheirWidths)
{
    // Lorentz, default 2 Hz at 400 MHz: 0.005 ppm full width at half height.
    Lorimel::PlotResult plot;
    const double scale = 1.0 / 400.0;
    // 4001 points over 0.2 ppm are 0.00005 apart, so the half-height positions 1 +- 0.0025 fall on
    // samples.
    ASSERT_EQ(Plot(Set({{1.0, 1.0, 0.0}}), "Lower Frequency 0.9\nUpper Frequency 1.1\nPoints 4001\nEnd\n", plot, scale),
              0);
    EXPECT_NEAR(NearestY(plot, 1.0), 1.0, 1e-6);
    EXPECT_NEAR(NearestY(plot, 1.0025), 0.5, 0.01);
    EXPECT_NEAR(NearestY(plot, 0.9975), 0.5, 0.01);

    // A line of 4 Hz keeps its area: half the height.
    ASSERT_EQ(Plot(Set({{1.0, 1.0, 4.0}}), "Lower Frequency 0.9\nUpper Frequency 1.1\nPoints 4001\nEnd\n", plot, scale),
              0);
    // Twice the default width of 2 Hz halves the peak to 0.5. The full width is now 0.01 ppm, so
    // half of that height, 0.25, lies 0.005 from the centre.
    EXPECT_NEAR(NearestY(plot, 1.0), 0.5, 1e-6);
    EXPECT_NEAR(NearestY(plot, 1.005), 0.25, 0.01);

    // Gauss: half height at +- w/2 as well, and a faster fall beyond.
    ASSERT_EQ(Plot(Set({{10.0, 2.0, 0.0}}),
                   "Curve_type Gaussian\nHalfwidth 1\nLower Frequency 8\nUpper Frequency 12\n"
                   "Points 4001\nEnd\n",
                   plot),
              0);
    EXPECT_NEAR(NearestY(plot, 10.5), 1.0, 1e-3);
    // At twice the half-height distance a Gaussian has fallen to 2^-4, so 2 becomes 0.125; a
    // Lorentzian would still be at 2/5.
    EXPECT_NEAR(NearestY(plot, 11.0), 2.0 / 16.0, 1e-3);
    EXPECT_NEAR(plot.upperIntensity, 2.0, 1e-9);
}

TEST(Plot, ThresholdDropsWeakLinesAndSticksKeepLinesInside)
{
    const auto lines = Set({{1.0, 1.0, 0.0}, {3.0, 0.005, 0.0}});
    Lorimel::PlotResult all, cut;
    const std::string window = "Halfwidth 0.1\nLower Frequency 0\nUpper Frequency 4\nPoints 401\n";
    ASSERT_EQ(Plot(lines, window + "End\n", all), 0);
    ASSERT_EQ(Plot(lines, window + "Threshold 0.01\nEnd\n", cut), 0);
    // Without a threshold every point gets every line (the strong line's tail included); with
    // it the weak line is gone and the strong one stops where it falls below 0.01.
    EXPECT_NEAR(NearestY(all, 3.0), 0.005 + 1.0 / (1 + 400.0 * 4.0), 1e-9);
    // The strong line has a half width of 0.05 and drops below 0.01 about 0.5 from its centre, far
    // short of 3.0. The weak line peaks at 0.005, under the threshold, so the sum is exactly 0.
    EXPECT_EQ(NearestY(cut, 3.0), 0.0);
    EXPECT_NEAR(NearestY(cut, 1.0), 1.0, 1e-9);

    Lorimel::PlotResult sticks;
    ASSERT_EQ(Plot(Set({{1.0, 1.0, 0.0}, {5.0, 2.0, 0.0}, {2.0, 0.5, 0.0}}),
                   "Curve Line\nLower Frequency 0.5\nUpper Frequency 3\nEnd\n", sticks),
              0);
    ASSERT_EQ(sticks.nPoints(), 4);
    // The window limits become end points of zero height around the two lines inside. The line at
    // 5 is dropped, and its height of 2 does not count for the upper intensity either.
    EXPECT_EQ(sticks.x, (std::vector<double>{static_cast<float>(0.5), 1.0, 2.0, 3.0}));
    EXPECT_EQ(sticks.y, (std::vector<double>{0.0, 1.0, 0.5, 0.0}));
    EXPECT_EQ(sticks.upperIntensity, 1.0);
}

TEST(Plot, SubtitlesAppendWithinCapacity)
{
    Lorimel::PlotResult plot;
    std::string subtitle = "Spin system";
    ASSERT_EQ(
        Plot(Set({{1.0, 1.0, 0.0}}), "  Subtitle of ethyl ! comment\nSubt more\nOrigin\nEnd\n", plot, 1.0, &subtitle),
        0);
    // The keyword is recognised after leading blanks and in the short form "Subt". Text after "!"
    // is kept here, not cut off as a comment.
    EXPECT_EQ(subtitle, "Spin system of ethyl ! comment more");
    std::string full(250, 'x');
    ASSERT_EQ(Plot(Set({{1.0, 1.0, 0.0}}), "Subtitle 0123456789\nOrigin\nEnd\n", plot, 1.0, &full), 0);
    // Of the 11 characters to append, blank included, only 4 fit after the 250 already there.
    EXPECT_EQ(full.size(), 254u);
}

TEST(Plot, SectionErrors)
{
    struct Case {
        const char* section;
        int code;
    };
    // Two lines at different frequencies give the automatic limits a width, so -1016 below comes
    // from the value under test.
    const auto lines = Set({{1.0, 1.0, 0.0}, {2.0, 1.0, 0.0}});
    // An unknown word gives -1013, a missing End -1002, a value out of range -1016, a word in
    // place of a number -1012, no number at all -1011 and too many points -1109. Device is
    // accepted.
    for (Case c :
         {Case{"Color red\nEnd\n", -1013}, Case{"Curve_type Bars\nEnd\n", -1013}, Case{"Lower Bound 1\nEnd\n", -1013},
          Case{"Points 100\n", -1002}, Case{"Threshold 0\nEnd\n", -1016}, Case{"Halfwidth -1\nEnd\n", -1016},
          Case{"Points 0\nEnd\n", -1016}, Case{"Points many\nEnd\n", -1012}, Case{"Halfwidth\nEnd\n", -1011},
          Case{"Lower Frequency 3\nUpper Frequency 2\nEnd\n", -1016},
          Case{"Lower Intensity 5\nUpper Intensity 1\nEnd\n", -1016}, Case{"Points 40000\nEnd\n", -1109},
          Case{"Device screen\nEnd\n", 0}}) {
        Lorimel::PlotResult plot;
        EXPECT_EQ(Plot(lines, c.section, plot), c.code) << c.section;
    }
}

TEST(Plot, RangeSectionsSelectTheWindow)
{
    const auto last = Set({{0.5, 1.0, 0.0}, {1.0, 1.0, 0.0}, {1.5, 2.0, 0.0}, {2.0, 0.5, 0.0}, {2.5, 1.0, 0.0}});
    Lorimel::LineSet range;
    Lorimel::set_input_lines(Lines("Lower Frequency 1.0\nUpper Frequency 2.0\nIntegral Multiplier 2\nEnd\n"));
    ASSERT_EQ(Lorimel::save_range(last, range, 1), 0);
    // Both limits are inclusive: the lines at exactly 1.0 and 2.0 stay. The multiplier scales
    // intensities only.
    EXPECT_EQ(range.frequency, (std::vector<double>{1.0, 1.5, 2.0}));
    EXPECT_EQ(range.intensity, (std::vector<double>{2.0, 4.0, 1.0}));

    struct Case {
        const char* section;
        int code;
    };
    // The first case has its End but no upper frequency and still gives -1002. Intensity limits,
    // valid in a plot section, are unknown words here.
    for (Case c : {Case{"Integral Multiplier 2\nLower Frequency 1\nEnd\n", -1002},
                   Case{"Lower Intensity 1\nUpper Frequency 2\nEnd\n", -1013}, Case{"Threshold -1\nEnd\n", -1016},
                   Case{"Lower Frequency 1\n", -1002}}) {
        Lorimel::LineSet out;
        Lorimel::set_input_lines(Lines(c.section));
        EXPECT_EQ(Lorimel::save_range(last, out, 2), c.code) << c.section;
    }

    // Lines added before the set overflows stay counted.
    Lorimel::gLimits = Lorimel::Limits();
    // All five lines lie in the window, so the third one no longer fits.
    Lorimel::gLimits.Dim_11 = 2;
    Lorimel::LineSet small;
    Lorimel::set_input_lines(Lines("Lower Frequency 0\nUpper Frequency 3\nEnd\n"));
    EXPECT_EQ(Lorimel::save_range(last, small, 1), -1111);
    EXPECT_EQ(small.count(), 2);
    // Restores the global limits for tests that do not go through Plot.
    Lorimel::gLimits = Lorimel::Limits();
}

TEST(Plot, SortCarriesAllThreeArrays)
{
    auto one = Set({{3.0, 1.0, 2.0}});
    Lorimel::sort_lines(one);
    EXPECT_EQ(one.frequency, (std::vector<double>{3.0}));

    Lorimel::LineSet lines;
    for (int i = 0; i < 37; ++i) {
        // Gives unsorted values, starting 0, 7.31, 3.62, 10.93. The other two arrays are fixed
        // multiples, so an entry moved without its partners would break the ratio.
        double f = std::fmod(i * 7.31, 11.0);
        lines.add(f, f * 2, f * 3);
    }
    Lorimel::sort_lines(lines);
    for (int i = 0; i < lines.count(); ++i) {
        if (i > 0) {
            EXPECT_LE(lines.frequency[i - 1], lines.frequency[i]);
        }
        // Exact comparison works because both sides double the same stored value.
        EXPECT_EQ(lines.intensity[i], lines.frequency[i] * 2);
        EXPECT_EQ(lines.halfWidth[i], lines.frequency[i] * 3);
    }
}
