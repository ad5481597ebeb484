/*
 * Checks font metrics, text widths and text boxes, mostly on fake fonts with round proportions and
 * at the end on real ones. Font_GetMetrics returns record pointers, and comparing them shows
 * whether two requests share one cached record. Measurers are built from those records. The counts
 * of fonts created and lines typeset show whether a result was computed again or served from a
 * cache.
 */
#include "FontMetrics.h"
#include "ViewFontTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using namespace viewtest;

TEST_F(FakeFontsTest, MetricsBySize)
{
    // At this small size no font is created and the measures come from the size alone: ascent and
    // cap height equal it, the x-height is half of it (5.5 / 2 = 2.75), descent and leading are 0.
    const FontMetricRec* small = Font_GetMetrics(21, 5.5, 0);
    EXPECT_EQ(small->size, 5.5);
    EXPECT_EQ(small->capHeight, 5.5);
    EXPECT_EQ(small->xHeight, 2.75);
    EXPECT_EQ(small->ascent, 5.5);
    EXPECT_EQ(small->descent, 0);
    EXPECT_EQ(small->leading, 0);
    EXPECT_EQ(fonts->created, 0);

    // Here the fraction is dropped, not rounded: 12.7 becomes 12, not 13. Both requests therefore
    // share one record and one created font, while 5.5 above kept its fraction.
    const FontMetricRec* twelve = Font_GetMetrics(21, 12.7, 0);
    EXPECT_EQ(twelve->size, 12);
    EXPECT_DOUBLE_EQ(twelve->ascent, 0.8 * 12);
    EXPECT_EQ(Font_GetMetrics(21, 12, 0), twelve);
    EXPECT_EQ(fonts->created, 1);

    const FontMetricRec* thousand = Font_GetMetrics(21, 1000, 0);
    // Each measure must be exactly twice that of size 1000. Exact comparison is fair here, because
    // doubling a floating-point number loses no bits.
    const FontMetricRec* big = Font_GetMetrics(21, 2000, 0);
    EXPECT_EQ(big->size, 2000);
    EXPECT_EQ(big->ascent, 2 * thousand->ascent);
    EXPECT_EQ(big->descent, 2 * thousand->descent);
    EXPECT_EQ(big->capHeight, 2 * thousand->capHeight);
    EXPECT_EQ(big->xHeight, 2 * thousand->xHeight);
    EXPECT_EQ(big->maxAdvance, 2 * thousand->maxAdvance);

    // An id without a font measures as id 21 and keeps its own id.
    fonts->known.erase("Times");
    const FontMetricRec* orphan = Font_GetMetrics(900, 12, 0);
    EXPECT_EQ(orphan->font, 900);
    EXPECT_EQ(orphan->ascent, twelve->ascent);
    EXPECT_EQ(orphan->capHeight, twelve->capHeight);
}

TEST_F(FakeFontsTest, SizesThatAreNotNumbersDoNotBreakTheCache)
{
    // NaN compares unequal to everything, itself included, so as a cache key it could never be
    // found again or would upset the order of a sorted map. It and both infinities must end up on
    // the record of size 0.
    const FontMetricRec* nan = Font_GetMetrics(21, std::numeric_limits<double>::quiet_NaN(), 0);
    EXPECT_EQ(nan->size, 0);
    EXPECT_EQ(Font_GetMetrics(21, std::numeric_limits<double>::infinity(), 0), nan);
    EXPECT_EQ(Font_GetMetrics(21, -std::numeric_limits<double>::infinity(), 0), nan);
    const FontMetricRec* ten = Font_GetMetrics(21, 10, 0);
    const FontMetricRec* nine = Font_GetMetrics(21, 9, 0);
    // Asking again for 10 and 9 shows that entries added after the NaN request can still be found.
    EXPECT_EQ(Font_GetMetrics(21, 10, 0), ten);
    EXPECT_EQ(Font_GetMetrics(21, 9, 0), nine);
    EXPECT_EQ(Font_GetMetrics(21, 0, 0), nan);
    // The width cache keys by the record too.
    auto measurer = CwFontMeasurerBase::SCreate(*nan);
    EXPECT_EQ(measurer->GetTextWidth("a"), 0);
    // A character of the fake font advances 0.6 of the size, so 10 gives 6.
    EXPECT_DOUBLE_EQ(CwFontMeasurerBase::SCreate(*ten)->GetTextWidth("a"), 6);
}

TEST_F(FakeFontsTest, MeasurersAreRemadeOnlyForAnotherFont)
{
    const auto measurer = CwFontMeasurerBase::SCreate(*Font_GetMetrics(21, 12, 0));
    EXPECT_EQ(CwFontMeasurerBase::SUpdate(measurer, *Font_GetMetrics(21, 12, 0)), measurer);
    // Each of these records differs from the measurer's in one argument only: size, font id or the
    // third one. Any single difference must lead to a new measurer.
    for (const FontMetricRec* other :
         {Font_GetMetrics(21, 13, 0), Font_GetMetrics(20, 12, 0), Font_GetMetrics(21, 12, 1)})
        EXPECT_NE(CwFontMeasurerBase::SUpdate(measurer, *other), measurer);
    // With no measurer to keep, the update makes one.
    EXPECT_NE(CwFontMeasurerBase::SUpdate(nullptr, *Font_GetMetrics(21, 12, 0)), nullptr);
}

TEST_F(FakeFontsTest, WidthsAndTheirCache)
{
    const auto measurer = CwFontMeasurerBase::SCreate(*Font_GetMetrics(21, 100, 0));
    // The count is read first and later compared as a difference, so lines typeset earlier do not
    // matter.
    const long lines = LinesTypesetForTesting();
    // The empty string has width 0 and is answered without typesetting a line.
    EXPECT_EQ(measurer->GetTextWidth(""), 0);
    EXPECT_EQ(LinesTypesetForTesting(), lines);
    EXPECT_DOUBLE_EQ(measurer->GetTextWidth("ab"), 120);
    // Served from the cache, for another measurer of the same font too.
    const auto twin = CwFontMeasurerBase::SCreate(*Font_GetMetrics(21, 100, 0));
    EXPECT_DOUBLE_EQ(twin->GetTextWidth("ab"), 120);
    EXPECT_DOUBLE_EQ(twin->GetCharWidth('K'), 60);
    EXPECT_DOUBLE_EQ(twin->GetTabWidth(), 60);
    // One line for "ab" leaves one for the character and tab widths together. The repeated "ab"
    // adds none.
    EXPECT_EQ(LinesTypesetForTesting(), lines + 2);
    // Longer strings are measured each time, trailing spaces counted once more.
    EXPECT_DOUBLE_EQ(measurer->GetTextWidth("abc "), 300);
    EXPECT_EQ(measurer->GetTextStart("abc"), 0);
}

TEST_F(FakeFontsTest, Boxes)
{
    CwFontMeasurerCarbon measurer(*Font_GetMetrics(21, 100, 0));
    // "ab": ink from 10 to 110, baseline at 80, cap height 70.
    const Rect box = measurer.MeasureTextBox("ab");
    EXPECT_DOUBLE_EQ(box.top, 10);
    EXPECT_DOUBLE_EQ(box.left, 0);
    EXPECT_DOUBLE_EQ(box.bottom, 80);
    EXPECT_DOUBLE_EQ(box.right, 110);
    // This variant starts at the ink, and its right edge is the ink's end plus one space: 110 + 60
    // = 170.
    const Rect trailing = measurer.MeasureTextBoxWithTrailingSpaces("ab ");
    EXPECT_DOUBLE_EQ(trailing.left, 10);
    EXPECT_DOUBLE_EQ(trailing.right, 170);
    EXPECT_DOUBLE_EQ(measurer.GetTopRelativeToBaseline("ab"), 70);
    EXPECT_DOUBLE_EQ(measurer.GetBottomRelativeToBaseline("ab"), 0);
    // Spaces have no ink.
    const Rect spaces = measurer.MeasureTextBox("   ");
    EXPECT_DOUBLE_EQ(spaces.top, 80);
    EXPECT_DOUBLE_EQ(spaces.bottom, 80);
    EXPECT_DOUBLE_EQ(spaces.left, 0);
    EXPECT_DOUBLE_EQ(spaces.right, 0);
    EXPECT_DOUBLE_EQ(measurer.MeasureTextBoxWithTrailingSpaces("   ").right, 180);
    // One box per byte.
    const std::vector<Rect> rects = measurer.MeasureTextRectsWithTrailingSpaces("a\x8E"
                                                                                "b");
    ASSERT_EQ(rects.size(), 3u);
    for (const Rect& r : rects) {
        EXPECT_DOUBLE_EQ(r.top, 10);
        EXPECT_DOUBLE_EQ(r.bottom, 80);
        EXPECT_EQ(r.left, 0);
    }
    EXPECT_DOUBLE_EQ(rects[0].right, 60);
    // The empty string still yields one box, so a caller finds an element at index 0.
    EXPECT_DOUBLE_EQ(measurer.MeasureTextRectsWithTrailingSpaces("").size(), 1);
    // A wide string against the record's ascent.
    const Rect wide = measurer.MeasureWideTextBox(u"ab ");
    EXPECT_DOUBLE_EQ(wide.top, 0);
    EXPECT_DOUBLE_EQ(wide.bottom, 100);
    // Three advances make 180, and the trailing space counted once more brings it to 240.
    EXPECT_DOUBLE_EQ(wide.right, 240);
}

TEST_F(FakeFontsTest, AShortStringIsTypesetOncePerFont)
{
    CwFontMeasurerCarbon first(*Font_GetMetrics(21, 100, 0));
    const long lines = LinesTypesetForTesting();
    const Rect box = first.MeasureTextBox("OH");
    // Another measurer of the same font measures it without typesetting; another size does not.
    CwFontMeasurerCarbon twin(*Font_GetMetrics(21, 100, 0));
    const Rect again = twin.MeasureTextBox("OH");
    EXPECT_EQ(again.top, box.top);
    EXPECT_EQ(again.bottom, box.bottom);
    EXPECT_EQ(again.right, box.right);
    EXPECT_DOUBLE_EQ(twin.GetTopRelativeToBaseline("OH"), first.GetTopRelativeToBaseline("OH"));
    // Two boxes and two baseline queries from two measurers cost one line in total.
    EXPECT_EQ(LinesTypesetForTesting(), lines + 1);
    CwFontMeasurerCarbon larger(*Font_GetMetrics(21, 200, 0));
    EXPECT_DOUBLE_EQ(larger.MeasureTextBox("OH").right, 2 * box.right);
    EXPECT_EQ(LinesTypesetForTesting(), lines + 2);
}

TEST_F(FakeFontsTest, OneLineServesTheSameString)
{
    CwFontMeasurerCarbon measurer(*Font_GetMetrics(21, 100, 0));
    const long lines = LinesTypesetForTesting();
    measurer.MeasureTextBox("abc");
    measurer.MeasureTextRectsWithTrailingSpaces("abc");
    measurer.GetTextWidth("abc");
    // The box, the rectangles and the width of one string all come from the same typeset line.
    EXPECT_EQ(LinesTypesetForTesting(), lines + 1);
}

TEST_F(RealFontsTest, InkBelowTheBaseline)
{
    CwFontMeasurerCarbon measurer(*Font_GetMetrics(Font_NameToID("DejaVu Sans"), 100, 0));
    const Rect above = measurer.MeasureAboveBaselineBox("_");
    // A string without ink has its top on the baseline, so a space gives the baseline's position.
    // The underscore lies wholly below it, which leaves the above-baseline box with no height.
    const double A = measurer.MeasureTextBox(" ").top;
    EXPECT_DOUBLE_EQ(above.top, A);
    EXPECT_DOUBLE_EQ(above.bottom, A);
    EXPECT_GT(measurer.MeasureTextBox("_").bottom, A);
}

// Reference values from the fonts' own tables (tools/data/make_font_metrics.py).
TEST_F(RealFontsTest, MetricsAgreeWithTheFontTables)
{
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/font_metrics.txt");
    ASSERT_TRUE(in) << "font_metrics.txt";
    std::string line;
    int families = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string family;
        // A line holds the family name and then five numbers, separated by bars: ascent, descent,
        // leading, cap height and x-height. stod throws on an empty or non-numeric field, so a
        // malformed line fails the test.
        std::getline(fields, family, '|');
        double value[5];
        for (double& v : value) {
            std::string text;
            std::getline(fields, text, '|');
            v = std::stod(text);
        }
        const FontID id = Font_NameToID(family);
        ASSERT_NE(id, kNoFont) << family;
        // At size 1000 the tolerance of 1 is a thousandth of the size.
        const FontMetricRec* m = Font_GetMetrics(id, 1000, 0);
        EXPECT_NEAR(m->ascent, value[0], 1) << family;
        EXPECT_NEAR(m->descent, value[1], 1) << family;
        EXPECT_NEAR(m->leading, value[2], 1) << family;
        EXPECT_NEAR(m->capHeight, value[3], 1) << family;
        EXPECT_NEAR(m->xHeight, value[4], 1) << family;
        ++families;
    }
    // The count keeps a file without data lines from passing with nothing compared.
    EXPECT_EQ(families, 2);
}
