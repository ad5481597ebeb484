// Spectra made from peak lists: where the peaks land and where the spectrum goes on the page.

#include "AppModelTestBed.h"

#include "SpectrumFromPeaks.h"
#include "ZVArrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testbed;

namespace {

std::optional<SynthesizedSpectrum> Synthesize(const std::vector<double>& x, const std::vector<double>& y,
                                              const std::vector<int>& kinds, int m)
{
    return SynthesizeSpectrum(x.size(), x.data(), y.data(), kinds.data(), m);
}

TEST(SpectrumFromPeaks, PeaksLandOnTheNearestPoint)
{
    const std::optional<SynthesizedSpectrum> s = Synthesize({1.0, 7.0}, {2, 5}, {0, 3}, 1000);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->step, 7.35 / 999);
    EXPECT_EQ(s->firstX, 0);
    ASSERT_EQ(s->data.size(), 1000u);
    EXPECT_EQ(s->data[951], 5);
    EXPECT_EQ(s->data[136], 2);
    double total = 0;
    for (const double v : s->data)
        total += v;
    EXPECT_EQ(total, 7);

    // Two peaks in one point add up; a peak of kind 4 or more takes no part.
    const std::optional<SynthesizedSpectrum> sum = Synthesize({7.0, 6.999, 3.0}, {1, 2, 9}, {0, 1, 4}, 1000);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->data[951], 3);
    EXPECT_DOUBLE_EQ(sum->step, 7.35 / 999);
}

TEST(SpectrumFromPeaks, BadListsAddNothingOrStayInside)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Synthesize({1.0, 2.0}, {1, 1}, {4, 5}, 1000));  // no peak takes part
    EXPECT_FALSE(Synthesize({1.0}, {1}, {0}, 1));  // one point spans nothing
    EXPECT_FALSE(Synthesize({}, {}, {}, 1000));
    EXPECT_FALSE(Synthesize({nan}, {1}, {0}, 1000));

    // Below 0: counted from the first x, inside the data.
    const std::optional<SynthesizedSpectrum> negative = Synthesize({-2.0, 8.0, nan}, {1, 1, 1}, {0, 0, 0}, 101);
    ASSERT_TRUE(negative);
    EXPECT_DOUBLE_EQ(negative->firstX, -2.1);
    EXPECT_DOUBLE_EQ(negative->step, 10.5 / 100);
    EXPECT_EQ(negative->data[1], 1);  // -2.0 is one step from -2.1
    EXPECT_EQ(negative->data[96], 1);

    // One peak at 0 spans nothing: a span of 1.
    const std::optional<SynthesizedSpectrum> zero = Synthesize({0.0}, {4}, {0}, 11);
    ASSERT_TRUE(zero);
    EXPECT_DOUBLE_EQ(zero->step, 0.1);
    EXPECT_EQ(zero->data[0], 4);
}

TEST(SpectrumFromPeaks, TheSpectrumGoesUnderThePageObjects)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    Make<TestObject>(page)->bounds = {0, 1000, 2000, 3000};
    const std::vector<double> x{1.0, 7.0};
    const std::vector<double> y{1, 1};
    const std::vector<int> kinds{0, 0};
    services.factories->spectrumBounds = {0, 0, 300, 400};
    AddSynthesizedSpectrum(page, 2, x.data(), y.data(), kinds.data(), 1000);
    ASSERT_EQ(page.PictLikeThings().size(), 1u);
    auto* spectrum = dynamic_cast<TestSpectrum*>(page.PictLikeThings().front());
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(spectrum->data.size(), 1000u);
    EXPECT_EQ(spectrum->xUnit, 5);
    EXPECT_EQ(services.tools->centredOnVisiblePage, (std::vector<ZVObject*>{spectrum}));
    EXPECT_EQ(spectrum->internalRect.top, 2100);
    EXPECT_EQ(spectrum->internalRect.left, 1800);
    EXPECT_EQ(spectrum->internalRect.bottom, 2400);
    EXPECT_EQ(spectrum->internalRect.right, 2200);

    // Nothing takes part: nothing made.
    const std::vector<int> none{4, 4};
    AddSynthesizedSpectrum(page, 2, x.data(), y.data(), none.data(), 1000);
    EXPECT_EQ(page.PictLikeThings().size(), 1u);
}

TEST(ArrowMidPointTest, TheOffsetMovesXAndYOnly)
{
    ZVObject::Point p(10, 20, 30);
    ZVObject::Point& same = ZVArrowGetMidPointImpl(p, 5);
    EXPECT_EQ(&same, &p);
    EXPECT_EQ(p, ZVObject::Point(15, 25, 30));
}

}  // namespace
