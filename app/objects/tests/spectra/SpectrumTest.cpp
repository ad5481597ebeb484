// Spectra: peaks picked by kind, the abscissa's direction, default titles and copies.

#include "Spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks how each kind of spectrum picks peaks, smooths its trace, orders its abscissa, titles its
// axes and copies itself. The tests build spectra through one factory from synthetic traces,
// either sharp sticks or a smooth band. They then compare the peaks, reduced to low and high ends,
// with positions worked out from the first abscissa value and the step. Tables of cases run the
// same checks over several kinds, with a trace naming the failing entry.
struct Extent {
    double low;
    double high;
    bool operator==(const Extent&) const = default;
};

// Keeps the order of the picked peaks, so comparing two results checks the number of peaks, their
// order and their exact ends at once.
std::vector<Extent> Extents(const Spectrum& spectrum)
{
    std::vector<Extent> out;
    for (const SpectrumPeak& peak : spectrum.GetPeaks())
        out.push_back({peak.low, peak.high});
    return out;
}

// The kind is chosen by the template argument, but the result is a base pointer, so tests that
// need the concrete type must cast it back.
template <typename Kind>
std::unique_ptr<Spectrum> Made(std::vector<double> data, std::int32_t xUnits = 0, std::int32_t yUnits = 0,
                               double first = 0, double step = 1)
{
    auto spectrum = std::make_unique<Kind>();
    spectrum->SetXUnits(xUnits);
    spectrum->SetYUnits(yUnits);
    spectrum->SetFirstX(first);
    spectrum->SetStep(step);
    spectrum->SetData(std::move(data));
    return spectrum;
}

// 100 points on a baseline of 5 with spikes at 20 (two points rising to the top at 21) and 70.
std::vector<double> Sticks()
{
    std::vector<double> data(100, 5.0);
    data[20] = 8;
    data[21] = 9;
    data[70] = 12;
    return data;
}

// A smooth trace of 200 points with one band centred at point 100.
std::vector<double> Band(double base, double height)
{
    std::vector<double> data(200);
    // A negative height makes a dip: base 100 and height -60 reach 40 at point 100. Converting the
    // index to double before subtracting keeps points below 100 negative; unsigned arithmetic
    // would wrap.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = base + height * std::exp(-std::pow((static_cast<double>(i) - 100) / 8.0, 2));
    return data;
}

TEST(Spectrum, StickSpectraGiveOnePeakPerLineThreeStepsWide)
{
    // Each kind that picks lines finds the same two lines and no level-rule peaks.
    const std::vector<Extent> lines{{21 * 2 - 3, 21 * 2 + 3}, {70 * 2 - 3, 70 * 2 + 3}};
    // With a step of 2, point 21 lies at 42 and its peak runs from 39 to 45, one and a half steps
    // to either side. Point 20 also rises above the baseline but gives no peak of its own, because
    // its neighbour is higher.
    EXPECT_EQ(Extents(*Made<SpectrumNMR>(Sticks(), kSpectrumXHertz, 0, 0, 2)), lines);
    EXPECT_EQ(Extents(*Made<SpectrumMS>(Sticks(), kSpectrumXOther, 0, 0, 2)), lines);

    // A mass spectrum in m/z is a line spectrum even with little baseline; elsewhere it is not.
    std::vector<double> busy(30);
    // Points 1, 4, 7 up to 28 are lines, which makes ten peaks in thirty points.
    for (std::size_t i = 0; i < busy.size(); ++i)
        busy[i] = (i % 3 == 1) ? 10 : 0;
    const auto mass = Made<SpectrumMS>(busy, kSpectrumXMass);
    EXPECT_EQ(mass->GetPeaks().size(), 10u);
    const auto plain = Made<SpectrumGeneric>(busy);
    EXPECT_FALSE(plain->PickPeaksInLineSpectrum());
    EXPECT_TRUE(plain->GetPeaks().empty());
}

TEST(Spectrum, BandsAreFoundAboveOrBelowATenthOfTheRange)
{
    struct Case {
        const char* name;
        std::unique_ptr<Spectrum> spectrum;
    };
    Case cases[] = {
        {"infrared absorbance peak", Made<SpectrumIR>(Band(0, 1), kSpectrumXWavenumbers, kSpectrumYAbsorbance)},
        {"infrared transmittance dip",
         Made<SpectrumIR>(Band(100, -60), kSpectrumXWavenumbers, kSpectrumYPercentTransmittance)},
        // Absorbance bands rise in UV/visible spectra too; transmittance bands dip.
        {"UV/visible absorbance peak", Made<SpectrumUVVis>(Band(0, 2), 0, kSpectrumYAbsorbance)},
        {"UV/visible transmittance dip", Made<SpectrumUVVis>(Band(90, -50), 0, kSpectrumYTransmittance)},
        {"NMR level", Made<SpectrumNMR>(Band(0, 50), kSpectrumXHertz)},
        {"mass spectrum level", Made<SpectrumMS>(Band(1, 50), kSpectrumXOther)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An assertion rather than an expectation, because the next line indexes the first peak
        // and must not run on an empty list.
        ASSERT_EQ(c.spectrum->GetPeaks().size(), 1u);
        const SpectrumPeak& peak = c.spectrum->GetPeaks()[0];
        EXPECT_LT(peak.low, 100);
        EXPECT_GT(peak.high, 100);
        // The band falls to a tenth of its height about 12 points from its centre, so these outer
        // bounds leave room for smoothing and for lower thresholds.
        EXPECT_GT(peak.low, 70);
        EXPECT_LT(peak.high, 130);
    }
    // An infrared band drawn the wrong way (absorbance dip read as transmittance) is the baseline.
    const auto inverted = Made<SpectrumIR>(Band(100, -60), 0, kSpectrumYAbsorbance);
    // The dip splits the baseline in two, so one peak starts at the first point and the other ends
    // at the last, 199.
    ASSERT_EQ(inverted->GetPeaks().size(), 2u);
    EXPECT_EQ(inverted->GetPeaks()[0].low, 0);
    EXPECT_EQ(inverted->GetPeaks()[1].high, 199);
}

TEST(Spectrum, NarrowedNmrPeaksAndOrderedExtents)
{
    // A plateau from 40 to 59 (smoothing spreads it); NMR peaks start one point late and end
    // two points early, mass-spectrum peaks do not. A negative step still stores low <= high.
    std::vector<double> data(100, 0.0);
    for (int i = 40; i < 60; ++i)
        data[static_cast<std::size_t>(i)] = 10;
    const std::vector<double> smoothed = BoxCarSmooth(data);
    // The expected ends are derived from the smoothed trace itself. The plateau's 20 points in a
    // 21-point window peak at 200/21, about 9.52, so the threshold is about 0.19.
    const double threshold = *std::max_element(smoothed.begin(), smoothed.end()) * 0.02;
    int open = -1;
    int close = -1;
    // Finds the first point above the threshold and the first one after it that is not. One
    // plateau point in the window gives 10/21, about 0.48, so the run opens at 30 and closes at
    // 70.
    for (int i = 0; i < 100; ++i) {
        const bool in = smoothed[static_cast<std::size_t>(i)] > threshold;
        if (in && open < 0)
            open = i;
        if (!in && open >= 0 && close < 0)
            close = i;
    }
    const auto nmr = Made<SpectrumNMR>(data, kSpectrumXHertz);
    // With those indices the peak runs from 31 to 68.
    EXPECT_EQ(Extents(*nmr), (std::vector<Extent>{{open + 1.0, close - 2.0}}));
    const auto downward = Made<SpectrumNMR>(data, kSpectrumXHertz, 0, 99, -1);
    // Here point i lies at 99 - i, so the later point supplies the low end and the two ends swap
    // places.
    EXPECT_EQ(Extents(*downward), (std::vector<Extent>{{99.0 - (close - 2), 99.0 - (open + 1)}}));
}

TEST(Spectrum, SmoothingAveragesTwentyOnePointsAndCutsTheWindowAtTheEnds)
{
    std::vector<double> ramp(30);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<double>(i);
    // The window reaches ten points to each side, and the sum is divided by the points really in
    // it: 55/11 at the start, 264/11 at the end.
    const std::vector<double> smoothed = BoxCarSmooth(ramp);
    EXPECT_DOUBLE_EQ(smoothed[0], 5.0);  // points 0..10
    EXPECT_DOUBLE_EQ(smoothed[15], 15.0);  // points 5..25
    EXPECT_DOUBLE_EQ(smoothed[29], 24.0);  // points 19..29
    // Short traces are smoothed over what there is.
    EXPECT_EQ(BoxCarSmooth({4, 8}), (std::vector<double>{6, 6}));
    EXPECT_TRUE(BoxCarSmooth({}).empty());
    EXPECT_TRUE(Made<SpectrumIR>({})->GetPeaks().empty());
}

TEST(Spectrum, RegularizeMakesTheStepPositive)
{
    // The points lie at 10, 8, 6 and 4. Reversing the data and starting at 4 with step 2 leaves
    // every value at its old abscissa, so the value 1 is still at 10.
    auto spectrum = Made<SpectrumGeneric>({1, 2, 3, 4}, 0, 0, 10, -2);
    spectrum->Regularize();
    EXPECT_EQ(spectrum->GetData(), (std::vector<double>{4, 3, 2, 1}));
    EXPECT_EQ(spectrum->GetFirstX(), 4);
    EXPECT_EQ(spectrum->GetStep(), 2);
    EXPECT_EQ(spectrum->X(3), 10);
    // A second call finds a positive step and must not reverse again.
    spectrum->Regularize();
    EXPECT_EQ(spectrum->GetFirstX(), 4);
}

TEST(Spectrum, AxisDirectionAndDefaultTitles)
{
    struct Case {
        std::unique_ptr<Spectrum> spectrum;
        bool lowToHigh;
        // No value means the axis has no title at all, which differs from an empty title.
        std::optional<std::string> x;
        std::optional<std::string> y;
        bool yLabeled;
    };
    const auto none = std::nullopt;
    // Direction and wording depend on kind and unit together: NMR runs high to low in parts per
    // million but low to high in hertz, and the same unit reads "PPM" there and "ppm" in a mass
    // spectrum.
    Case cases[] = {
        {Made<SpectrumIR>({1}, kSpectrumXWavenumbers, kSpectrumYPercentTransmittance), false, "Wavenumbers",
         "% Transmittance", true},
        {Made<SpectrumUVVis>({1}, kSpectrumXOther, kSpectrumYOther), true, "", "", true},
        {Made<SpectrumUVVis>({1001}, kSpectrumXMicrons, kSpectrumYAbsorbance), true, "Microns", "Absorbance", false},
        {Made<SpectrumNMR>({1}, kSpectrumXPartsPerMillion, kSpectrumYArbitrary), false, "PPM", "Arbitrary Units",
         false},
        {Made<SpectrumNMR>({1}, kSpectrumXHertz, kSpectrumYOther), true, "Hz", "", false},
        {Made<SpectrumMS>({1}, kSpectrumXMass, kSpectrumYOther), true, "m/z", none, false},
        {Made<SpectrumMS>({1}, kSpectrumXPartsPerMillion, kSpectrumYArbitrary), true, "ppm", "Arbitrary Units", true},
        {Made<SpectrumGeneric>({1}, kSpectrumXHertz, kSpectrumYOther), true, "Unknown", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spectrum->TypeName());
        EXPECT_EQ(c.spectrum->IsXAxisLowToHigh(), c.lowToHigh);
        EXPECT_EQ(c.spectrum->GetXAxisLabel(), c.x);
        EXPECT_EQ(c.spectrum->GetYAxisLabel(), c.y);
        EXPECT_EQ(c.spectrum->IsYAxisLabeled(), c.yLabeled);
        // A title derived from the units does not count as one that was set.
        EXPECT_FALSE(c.spectrum->HasNonDefaultXAxisLabel());
    }
    auto titled = Made<SpectrumMS>({1}, kSpectrumXMass, kSpectrumYOther);
    // This combination has no ordinate title by default, so all three answers below come from the
    // title set here.
    titled->SetYAxisLabel("Counts");
    EXPECT_EQ(titled->GetYAxisLabel(), "Counts");
    EXPECT_TRUE(titled->IsYAxisLabeled());
    EXPECT_TRUE(titled->HasNonDefaultYAxisLabel());
}

TEST(Spectrum, AssignmentKeepsTheTitlesAndCloneCopiesThem)
{
    auto source = Made<SpectrumNMR>(Sticks(), kSpectrumXHertz, kSpectrumYArbitrary, 3, 0.5);
    source->SetXAxisLabel("Shift");
    SpectrumNMR target;
    // Each object gets its own title on a different axis, so the checks can tell a kept title from
    // a copied one.
    target.SetYAxisLabel("Mine");
    target = static_cast<const SpectrumNMR&>(*source);
    EXPECT_EQ(target.GetData(), source->GetData());
    EXPECT_EQ(target.GetFirstX(), 3);
    EXPECT_EQ(target.GetStep(), 0.5);
    EXPECT_EQ(target.GetXUnits(), kSpectrumXHertz);
    EXPECT_EQ(Extents(target), Extents(*source));
    // The target had no abscissa title of its own, so it shows the default for the copied units,
    // not the source's "Shift".
    EXPECT_EQ(target.GetXAxisLabel(), "Hz");
    EXPECT_EQ(target.GetYAxisLabel(), "Mine");

    Spectrum& self = target;
    // Assigning an object to itself through a base reference must leave its data intact.
    self = target;
    EXPECT_EQ(target.GetData(), source->GetData());

    const std::unique_ptr<Spectrum> clone = source->Clone();
    // Cloning through the base pointer must still produce the concrete kind.
    EXPECT_NE(dynamic_cast<SpectrumNMR*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetXAxisLabel(), "Shift");
    EXPECT_EQ(clone->GetData(), source->GetData());
}

}  // namespace
