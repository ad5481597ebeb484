/*
 * Checks the conversions between caption runs, style vectors and raw scrap handles against exact
 * numbers. Heights and ascents come from fake fonts with fixed metrics and are checked again after
 * scaling into style vectors; hand-made styles go through a handle and back. A handle holds a
 * two-byte count followed by 20-byte elements, and the helpers can build blocks whose count and
 * size disagree. Size and byte-order conversions change such blocks in place, so the order of
 * those calls matters.
 */
#include "ScrapTextStyle.h"
#include "FontMetrics.h"
#include "HandleUtilities.h"
#include "ViewFontTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace viewtest;

namespace {

CaptionStyleElement StyleRun(std::int16_t start, std::int16_t font, double size, int face)
{
    CaptionStyleElement run;
    run.start = start;
    run.font = font;
    run.size = size;
    run.face = static_cast<std::int16_t>(face);
    run.color = ZVColor(kColorMethodForeground);
    return run;
}

// Colour, height and ascent keep the type's initial values; a test that needs them sets them
// afterwards.
ScrapTextStyle Scrap(std::int32_t start, std::int16_t font, double size, std::uint8_t face = 0)
{
    ScrapTextStyle style;
    style.start = start;
    style.font = font;
    style.size = size;
    style.face = face;
    return style;
}

// A raw style-scrap block with a count and n zeroed elements.
compat::Handle Block(std::int16_t count, std::size_t elements, std::size_t extra = 0)
{
    compat::Handle handle = Handle_New(static_cast<std::int32_t>(2 + 20 * elements + extra));
    // Clears the whole block, extra bytes included, so it has to come before the count is copied
    // in.
    std::memset(*handle, 0, compat::GetHandleSize(handle));
    std::memcpy(*handle, &count, 2);
    return handle;
}

// Writes in the machine's byte order: the start at byte 0 of element i, the size at byte 12. For i
// = 1 they land at bytes 22 and 34 of the block. Nothing is checked here, so i must lie inside the
// block.
void SetStart(compat::Handle handle, std::size_t i, std::int32_t start, std::int16_t size)
{
    std::memcpy(*handle + 2 + 20 * i, &start, 4);
    std::memcpy(*handle + 2 + 20 * i + 12, &size, 2);
}

}  // namespace

TEST_F(FakeFontsTest, HeightAndAscentOfRuns)
{
    const std::vector<CaptionStyleElement> runs{StyleRun(0, 21, 240, 0), StyleRun(1, 21, 240, 32),
                                                StyleRun(2, 21, 240, 64), StyleRun(3, 21, 240, 96)};
    double height[4], ascent[4];
    for (std::size_t i = 0; i < runs.size(); ++i)
        GetFontHeightAndAscent(nullptr, runs.begin() + static_cast<long>(i), height[i], ascent[i]);
    // Fixed metrics: ascent 0.8 s, descent 0.2 s, cap height 0.7 s, no leading (so one unit more).
    EXPECT_DOUBLE_EQ(ascent[0], 192);
    EXPECT_DOUBLE_EQ(height[0], 192 + 48 + 1);
    EXPECT_DOUBLE_EQ(ascent[1], ascent[0]);
    // The small font is three quarters of the size, 240 * 0.75 = 180, so the line grows by 36.
    EXPECT_DOUBLE_EQ(height[1], height[0] + 0.2 * 180);  // plus the small font's descent
    // The small cap height is 0.7 * 180 = 126. Half of it, with one unit added, comes off the full
    // cap height 168, which raises the baseline by 104.5; the small ascent 144 on top gives 248.5.
    EXPECT_DOUBLE_EQ(ascent[2], 168 - (126 + 1) * 0.5 + 144);
    EXPECT_DOUBLE_EQ(height[2], ascent[2] + 48 + 1);
    // Face 96 is bits 32 and 64 together, which cancel out: the run measures like plain text.
    EXPECT_DOUBLE_EQ(height[3], height[0]);

    // The scale divides the measures. A scale of 0 leaves them undivided, as the last check shows
    // with 241.
    const std::vector<ScrapTextStyle> scrap = CaptionStyleToScrapTextStyle(DocScale(20), runs);
    ASSERT_EQ(scrap.size(), 4u);
    // A run ends one before the next start, here 1 - 1 = 0; the last run has no successor and gets
    // the end-of-text marker.
    EXPECT_EQ(scrap[0].end, 0);
    EXPECT_EQ(scrap[3].end, kScrapStyleEndOfText);
    EXPECT_EQ(scrap[0].height, 12);  // 241 / 20 rounded
    EXPECT_EQ(scrap[0].ascent, 10);  // 9.6
    EXPECT_EQ(CaptionStyleToScrapTextStyle(DocScale(0), runs)[0].height, 241);
}

TEST(ScrapTextStyle, Conversions)
{
    EXPECT_TRUE(CaptionStyleToScrapTextStyle(DocScale(20), {}).empty());
    compat::Handle empty = ScrapTextStyleToScrapTextStyleHandle({});
    // No styles still make a handle, holding just the count.
    ASSERT_EQ(compat::GetHandleSize(empty), 2u);
    EXPECT_TRUE(StScrpHandleToScrapTextStyleVector(empty).empty());
    Handle_Dispose(empty);

    // Of runs starting at one offset the last survives; size 0 takes the caption size.
    ScrapTextStyle third = Scrap(3, 22, 0, 1);
    const std::vector<CaptionStyleElement> runs =
        ScrpStyleToCaptionStyle(180, {Scrap(0, 21, 240), Scrap(3, 20, 200), third});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].font, 22);
    EXPECT_EQ(runs[1].size, 180);
    EXPECT_EQ(runs[1].face, 1);
    // A start beyond what a caption run holds ends the list instead of wrapping negative.
    EXPECT_EQ(ScrpStyleToCaptionStyle(180, {Scrap(0, 21, 240), Scrap(40000, 21, 240), Scrap(5, 21, 240)}).size(), 1u);

    // Handle round trip; the last element runs to the end.
    ScrapTextStyle coloured = Scrap(5, 20, 180.9, 64);
    coloured.height = 14;
    coloured.ascent = 11;
    coloured.color = ZVColor(RGBColor{0xFFFF, 0x8000, 0x0001});
    compat::Handle handle = ScrapTextStyleToScrapTextStyleHandle({Scrap(0, 21, 240, 1), coloured});
    ASSERT_EQ(compat::GetHandleSize(handle), 42u);
    const std::vector<ScrapTextStyle> back = StScrpHandleToScrapTextStyleVector(handle);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].end, 4);
    EXPECT_EQ(back[1].start, 5);
    EXPECT_EQ(back[1].end, kScrapStyleEndOfText);
    // The size is stored as a whole 16-bit number, so 180.9 loses its fraction.
    EXPECT_EQ(back[1].size, 180);
    EXPECT_EQ(back[1].height, 14);
    EXPECT_EQ(back[1].ascent, 11);
    EXPECT_EQ(back[1].face, 64);
    EXPECT_EQ(back[1].color, coloured.color);
    EXPECT_EQ(back[1].color.method, kColorMethodRGB);

    // Size forms and byte order.
    SetStart(handle, 0, 0, 250);
    SetStart(handle, 1, 5, 12);
    InternToScreenStyleScrap(handle);
    // 250 / 20 = 12.5 becomes 12, and 12 * 20 then gives 240: the fraction does not come back.
    EXPECT_EQ(StScrpHandleToScrapTextStyleVector(handle)[0].size, 12);
    ScreenToInternStyleScrap(handle);
    EXPECT_EQ(StScrpHandleToScrapTextStyleVector(handle)[0].size, 240);
    // Taken after the size conversions, so the two byte swaps below must restore exactly these
    // bytes.
    const std::vector<char> before(*handle, *handle + 42);
    ConvertInternalClipboardStylesEndianess(*handle, 42, true);
    EXPECT_EQ((*handle)[1], 2);  // the count, big-endian
    EXPECT_EQ((*handle)[2 + 3], 0);  // the start of element 0, big-endian
    ConvertInternalClipboardStylesEndianess(*handle, 42, false);
    EXPECT_EQ(std::vector<char>(*handle, *handle + 42), before);
    Handle_Dispose(handle);
}

// Clipboard data whose count disagrees with its block: only whole elements inside it are read.
TEST(ScrapTextStyle, CountsBeyondTheBlock)
{
    struct Case {
        std::int16_t count;
        std::size_t elements;
        std::size_t extra;
        std::size_t read;
    };
    // A negative count reads nothing, and a count too large stops at the block's end. With count 3
    // and 19 extra bytes, the third element is one byte short, so two are read.
    const Case cases[] = {{-3, 2, 0, 0}, {5, 2, 0, 2}, {3, 2, 19, 2}, {32767, 0, 1, 0}, {1, 1, 0, 1}};
    for (const Case& c : cases) {
        compat::Handle handle = Block(c.count, c.elements, c.extra);
        for (std::size_t i = 0; i < c.elements; ++i)
            SetStart(handle, i, static_cast<std::int32_t>(i), 240);
        EXPECT_EQ(StScrpHandleToScrapTextStyleVector(handle).size(), c.read) << c.count;
        // These in-place calls have no expectations of their own; they must get through the
        // mismatched block without leaving it.
        InternToScreenStyleScrap(handle);
        ScreenToInternStyleScrap(handle);
        const std::size_t size = compat::GetHandleSize(handle);
        ConvertInternalClipboardStylesEndianess(*handle, size, true);
        ConvertInternalClipboardStylesEndianess(*handle, size, false);
        Handle_Dispose(handle);
    }
    EXPECT_TRUE(StScrpHandleToScrapTextStyleVector(nullptr).empty());
    // One byte cannot even hold the count.
    compat::Handle tiny = Handle_New(1);
    EXPECT_TRUE(StScrpHandleToScrapTextStyleVector(tiny).empty());
    ConvertInternalClipboardStylesEndianess(*tiny, 1, false);
    Handle_Dispose(tiny);
}

TEST(ScrapTextStyle, CodesAndSizeSteps)
{
    const std::pair<int, int> toAtom[] = {{-1, 9}, {0, 7}, {1, 8}, {2, 7}, {3, 13}, {4, 7}, {5, 15}, {99, 7}};
    for (const auto& [just, atom] : toAtom)
        EXPECT_EQ(TEJustToAtomType(just), atom) << just;
    // Not an exact reverse of the table above: 14 gives 4 although 4 gives 7, and 125 reads like
    // 13.
    const std::pair<int, int> toJust[] = {{7, 0}, {8, 1}, {9, -1}, {13, 3}, {125, 3}, {14, 4}, {15, 5}, {0, 0}};
    for (const auto& [atom, just] : toJust)
        EXPECT_EQ(AtomTypeToTEJust(atom), just) << atom;
    EXPECT_EQ(QDStyleToExtendStyle(0), 256);
    // 97 is 64 + 32 + 1: the two position bits together become 512 and the 1 stays, giving 513.
    // With one of them alone, as in 33, the value is unchanged.
    EXPECT_EQ(QDStyleToExtendStyle(97), 513);
    EXPECT_EQ(QDStyleToExtendStyle(33), 33);
    const std::pair<long, long> next[] = {{1, 3}, {9, 10}, {10, 12}, {12, 14}, {20, 24}, {72, 80}, {100, 120}};
    for (const auto& [size, step] : next)
        EXPECT_EQ(FontMgr_NextSize(size), step) << size;
    // The steps follow a list of sizes, not a fixed distance. Size 1 gives 2 even here, so a step
    // down can return more than it was given.
    const std::pair<long, long> prev[] = {{1, 2}, {10, 9}, {12, 10}, {24, 20}, {48, 40}, {20, 18}};
    for (const auto& [size, step] : prev) {
        EXPECT_EQ(FontMgr_PrevSize(size), step) << size;
        EXPECT_EQ(FontMgr_PrevSize(size), step) << size;  // no state kept between calls
    }
}
