/*
 * These tests lay out captions and atom labels with fixed font metrics, draw them, and compare the
 * recorded operations with numbers worked out from those metrics. The drawing tests send texts to
 * a recording port and read back its operations, the character rectangles cached in the text, or
 * the label's bitmap. The PostScript tests write to a sink instead and look for runs of
 * consecutive log lines. Laying out must come before DrawTitleInPlace, which is why the tests go
 * through Laid first. Positions are in units of which 240 make the 12-point font size and 20 make
 * one PostScript pixel.
 */
#include "TextLayoutKit.h"

#include "ModelServices.h"
#include "PageDraw.h"
#include "RecordingPort.h"
#include "ZVTextImpl.h"
#include "ZvModelService.h"

#include <algorithm>

namespace viewtest {
namespace {

using Rect = qk::RectTemplate<double>;

struct TextDraw : DrawnLayoutTestOf<testbed::RecordingPort> {
    void TearDown() override
    {
        // The flag is global, so it is reset here even when a failed assertion ends a test early;
        // otherwise later tests would draw small text in full.
        gAlwaysDraw = false;
        DrawnLayoutTestOf::TearDown();
    }
    // The recorded operation of the text, or null.
    const testbed::RecordingPort::Op* TextOp(const std::string& s) const { return port.First("text " + s); }
};

TEST_F(TextDraw, SmallTextIsGreekedOnScreenButDrawnForOutput)
{
    // At this scale the 240-unit text counts as too small to read, and one filled polygon stands
    // in for its characters.
    page.GetScale()->scale = 80;
    LaidText& text = Caption("ab");
    const auto drawer = Laid(text);
    drawer->DrawTitleInPlace(&port, nullptr, false);
    EXPECT_EQ(port.Count("paint poly"), 1);
    EXPECT_EQ(TextOp("ab"), nullptr);

    // Without clearing, the polygon of the first pass would still be counted in the second.
    port.Clear();
    gAlwaysDraw = true;
    drawer->DrawTitleInPlace(&port, nullptr, false);
    EXPECT_EQ(port.Count("paint poly"), 0);
    EXPECT_NE(TextOp("ab"), nullptr);
}

TEST_F(TextDraw, GreekedNarrowCharacterIsAtLeastAPixelWide)
{
    page.GetScale()->scale = 80;
    // At size 60 the advance is 60 / 240 * 144 = 36 units, less than half of the 80-unit pixel, so
    // the bar's minimum width decides the result.
    LaidText& text = Caption("i", {1000, 1000, 0}, {Run(0, 0, 60)});
    Laid(text)->DrawTitleInPlace(&port, nullptr, false);
    const auto* bar = port.First("paint poly");
    ASSERT_NE(bar, nullptr);
    double left = 1e9;
    double right = -1e9;
    // The polygon's values alternate x and y, so a step of two visits the x coordinates and yields
    // the bar's horizontal extent.
    for (std::size_t k = 0; k < bar->values.size(); k += 2) {
        left = std::min(left, bar->values[k]);
        right = std::max(right, bar->values[k]);
    }
    EXPECT_GE(right - left, 80);
}

TEST_F(TextDraw, FullJustificationStretchesAllButTheLastLine)
{
    LaidText& text = Caption("a b\rccc dd\rx");
    text.SetJustification(2);
    Laid(text)->DrawTitleInPlace(&port, nullptr, false);
    // The first line gets the 432 its blank lacks; the widest line and the last are as typed.
    ASSERT_NE(TextOp("b"), nullptr);
    // The first line is 3 * 144 = 432 wide and the widest 6 * 144 = 864. The difference of 432
    // goes to the single blank, which puts "b" at 1720 instead of 1288.
    EXPECT_DOUBLE_EQ(TextOp("b")->values[0], 1000 + 144 + 144 + 432);
    ASSERT_NE(TextOp("dd"), nullptr);
    EXPECT_DOUBLE_EQ(TextOp("dd")->values[0], 1000 + 4 * 144);
    ASSERT_NE(TextOp("x"), nullptr);
    EXPECT_DOUBLE_EQ(TextOp("x")->values[0], 1000);
    // The widened blank: an upper rectangle 576 wide, and in the second list an empty one at the
    // right edge of the character before it.
    const Rect blank = text.CharRects()[1];
    EXPECT_DOUBLE_EQ(blank.left, 1144);
    EXPECT_DOUBLE_EQ(blank.right, 1144 + 576);
    EXPECT_DOUBLE_EQ(blank.top, 1000 - 168);
    EXPECT_DOUBLE_EQ(blank.bottom, 1000);
    // The two rectangle lists treat a widened blank differently: the first covers the whole gap,
    // the second keeps a zero-width box, so code using one cannot assume the other's widths.
    const Rect full = text.LineCharRects()[1];
    EXPECT_DOUBLE_EQ(full.left, text.LineCharRects()[0].right);
    EXPECT_DOUBLE_EQ(full.right, full.left);
    EXPECT_DOUBLE_EQ(full.top, text.LineCharRects()[0].top);
}

TEST_F(TextDraw, LoweredAndRaisedStretches)
{
    // One run with face 96 covers the whole caption, yet the digit is lowered and the plus sign
    // raised while the letters stay on the baseline. The shift is therefore chosen per stretch of
    // characters, not per run.
    LaidText& text = Caption("H2 Na+", {1000, 1000, 0}, {Run(0, 96)});
    Laid(text)->DrawTitleInPlace(&port, nullptr, false);
    ASSERT_NE(TextOp("2"), nullptr);
    // Lowered by the descent of the run's font, raised by half its cap height.
    EXPECT_DOUBLE_EQ(TextOp("2")->values[1], 1000 + 48);
    ASSERT_NE(TextOp("+"), nullptr);
    // Half the cap height of 168 is 84, and y grows downwards, so raising subtracts.
    EXPECT_DOUBLE_EQ(TextOp("+")->values[1], 1000 - 84);
    EXPECT_DOUBLE_EQ(TextOp("H")->values[1], 1000);
}

TEST_F(TextDraw, CharacterRectanglesFollowTheCharacters)
{
    LaidText& text = Caption("ab\rc");
    Laid(text)->DrawTitleInPlace(&port, nullptr, false);
    const auto& upper = text.CharRects();
    const auto& full = text.LineCharRects();
    // The return keeps an entry of its own, so indexes match the stored bytes and "c" is found at
    // 3, not 2.
    ASSERT_EQ(upper.size(), 4u);
    EXPECT_DOUBLE_EQ(upper[0].left, 1000);
    EXPECT_DOUBLE_EQ(upper[1].left, 1144);
    EXPECT_DOUBLE_EQ(upper[0].bottom, 1000);
    EXPECT_DOUBLE_EQ(upper[0].top, 1000 - 168);
    EXPECT_DOUBLE_EQ(full[0].bottom, 1000);
    // The return has no box of its own: an empty rectangle at the right edge before it.
    EXPECT_DOUBLE_EQ(upper[2].left, upper[1].right);
    EXPECT_DOUBLE_EQ(upper[2].right, upper[1].right);
    EXPECT_DOUBLE_EQ(upper[3].left, 1000);
    EXPECT_GT(upper[3].top, upper[0].top);
}

// Two runs that differ in colour alone are enough to bypass the bitmap: both letters reach the
// port as text and the caption ends up with no bits.
TEST_F(TextDraw, MulticolouredCaptionOnScreenIsDrawnDirectly)
{
    CaptionStyleElement red = Run(1);
    red.color = ZVColor(RGBColor{0xFFFF, 0, 0});
    LaidText& text = Caption("ab", {1000, 1000, 0}, {Run(0), red});
    CwPortBase* p = &port;
    DrawTitle(text, p, false, false);
    EXPECT_NE(TextOp("a"), nullptr);
    EXPECT_NE(TextOp("b"), nullptr);
    EXPECT_FALSE(text.HasBits());
}

TEST_F(TextDraw, OutputIsOneCommentedGroupAndLeavesTheFlag)
{
    LaidText& text = Caption("ab");
    CwPortBase* p = &port;
    DrawNonGraphicQD(text, p);
    // Drawing for output must not leave the global flag set, or screen drawing afterwards would
    // stop greeking small text.
    EXPECT_FALSE(gAlwaysDraw);
    EXPECT_NE(TextOp("ab"), nullptr);
    std::vector<double> comments;
    for (const auto& op : port.ops)
        if (op.name == "comment")
            comments.push_back(op.values[0]);
    // The order matters as much as the values: the pair 152 and 153 sits inside the pair 140 and
    // 141, and one caption produces exactly one such group.
    EXPECT_EQ(comments, (std::vector<double>{140, 152, 153, 141}));
}

TEST_F(TextDraw, LabelsAreDrawnThroughTheirBitmaps)
{
    ZVAtom* atom = Atom(5000, 5000, kAtomLabelLeft);
    LaidText& label = Label(atom, "N");
    // Validating is what creates the bitmap here; the raster is then kept so that the later draw
    // can be shown to reuse the same object.
    label.Validate();
    ASSERT_TRUE(label.HasBits());
    const auto raster = label.GetRasterImage();
    // The ink of N lands in the bitmap.
    bool inked = false;
    // The top byte of a pixel is non-zero where something was drawn, so one such pixel proves the
    // label left ink.
    for (long row = 0; row < raster->Height(); ++row)
        for (long col = 0; col < raster->Width(); ++col)
            inked = inked || (raster->GetRowPixels(row)[col] >> 24) != 0;
    EXPECT_TRUE(inked);
    // Validating again leaves the bitmap alone.
    port.Clear();
    CwPortBase* p = &port;
    DrawTitle(label, p, true, false);
    EXPECT_EQ(label.GetRasterImage(), raster);
    EXPECT_TRUE(port.ops.empty());
}

// Copies the raster row by row, Width() pixels from each, so that two separate rasters can be
// compared by content rather than by address.
std::vector<std::uint32_t> Pixels(RasterImage& raster)
{
    std::vector<std::uint32_t> pixels;
    for (long row = 0; row < raster.Height(); ++row)
        pixels.insert(pixels.end(), raster.GetRowPixels(row), raster.GetRowPixels(row) + raster.Width());
    return pixels;
}

TEST_F(TextDraw, EqualLabelsElsewhereGetTheFirstOnesDrawingInTheirOwnPlace)
{
    for (const std::string text : {"O", "OH", "NH2"}) {
        // Apart by a fraction of a pixel too: the copy keeps the first one's pixels, and every
        // box moves with the label.
        ZVAtom* first = Atom(5000, 5000, kAtomLabelLeft);
        ZVAtom* second = Atom(7000.3, 6000.7, kAtomLabelLeft);
        LaidText& a = Label(first, text);
        LaidText& b = Label(second, text);
        a.Validate();
        ASSERT_TRUE(a.HasBits()) << text;
        CwPortBase* p = &port;
        DrawTitle(b, p, false, false);
        ASSERT_TRUE(b.HasBits()) << text;
        // The second label owns a separate raster with equal pixels, so the copy is not shared
        // between the two texts.
        EXPECT_NE(b.GetRasterImage(), a.GetRasterImage()) << text;
        EXPECT_EQ(Pixels(*b.GetRasterImage()), Pixels(*a.GetRasterImage())) << text;
        const Rect ra = a.GetTextBounds();
        const Rect rb = b.GetTextBounds();
        EXPECT_NEAR(rb.left - ra.left, 2000.3, 1e-6) << text;
        EXPECT_NEAR(rb.top - ra.top, 1000.7, 1e-6) << text;
        EXPECT_NEAR(b.GetPos().x - a.GetPos().x, 2000.3, 1e-6) << text;
        ASSERT_EQ(b.CharRects().size(), text.size());
        ASSERT_EQ(b.LineCharRects().size(), text.size());
        for (std::size_t k = 0; k < text.size(); ++k) {
            EXPECT_NEAR(b.CharRects()[k].left - a.CharRects()[k].left, 2000.3, 1e-6) << text << k;
            EXPECT_NEAR(b.LineCharRects()[k].top - a.LineCharRects()[k].top, 1000.7, 1e-6) << text << k;
        }
        // The bitmap's own rectangle must have moved too: it still has to span the second label's
        // bounds from left to right.
        const Rect internal = b.GetRasterImage()->GetInternalRect();
        EXPECT_LE(internal.left, rb.left + 1e-6) << text;
        EXPECT_GE(internal.right, rb.right - 1e-6) << text;
    }
}

TEST_F(TextDraw, RectanglesOfALongReversedLabelMapBackToTheirStoredBytes)
{
    ZVAtom* atom = Atom(6000, 5000, kAtomLabelRight);
    // Each capital is an atom of its own, so the reversal moves 300 pieces. Displayed positions
    // run up to 299, beyond what an 8-bit map entry could hold.
    const std::string text = "O" + std::string(299, 'H');
    LaidText& label = Label(atom, text, {Run(0, 0, 20)});
    label.SetLabelPlaced(true);
    const auto drawer = Laid(label);
    ASSERT_EQ(drawer->charMap.size(), 300u);
    ASSERT_EQ(drawer->lineEnds.size(), 1u);
    drawer->DrawTitleInPlace(&port, nullptr, false);
    const auto& upper = label.CharRects();
    ASSERT_EQ(upper.size(), 300u);
    // Shown reversed: stored byte k is displayed at 299 - k, 12 units per character.
    for (int k = 0; k < 300; ++k)
        EXPECT_DOUBLE_EQ(upper[k].left - upper[299].left, (299 - k) * 12.0) << k;
}

TEST_F(TextDraw, ReanchoringWithThePortsWidths)
{
    ZVAtom* atom = Atom(5000, 5000, kAtomLabelLeft);
    LaidText& label = Label(atom, "2HC");
    const auto drawer = Laid(label);
    const double x = label.GetPos().x;
    // The port needs the label's font and size before it is asked for widths.
    port.SetFont(kFont, kSize, 0);
    EXPECT_TRUE(drawer->CalculateWidthWithOutlineFonts(&port, false));
    EXPECT_DOUBLE_EQ(label.GetPos().x, x);
    gHasOutlineFonts = false;
    const bool outline = drawer->CalculateWidthWithOutlineFonts(&port, false);
    // The global is restored right after the call, before anything is checked, so the other tests
    // keep outline fonts.
    gHasOutlineFonts = true;
    EXPECT_FALSE(outline);
    // Half the port's width of the anchor "2".
    EXPECT_DOUBLE_EQ(label.GetPos().x, x - 72);
}

// Uses no fixture, so the services are declared first and, as locals are destroyed in reverse
// order, outlive the document and the text.
TEST(ZVTextImplMacTest, ConstantAnswersAndTheBitmap)
{
    testbed::TestServices services;
    testbed::TestDocument document;
    Page& page = document.NewPage();
    LaidText text(&page);
    ZVTextImplMac impl(&text);
    EXPECT_FALSE(impl.HasBitmap());
    testbed::RecordingPort port;
    impl.DrawBitmap(&port, Rect());
    EXPECT_TRUE(port.ops.empty());
    EXPECT_TRUE(impl.GetUseOSRotation());

    auto drawer = TitleDrawer::SCreate(&text, true);
    for (const bool via : {false, true}) {
        drawer->drawViaBitmap = via;
        // The answer follows the drawer's flag rather than any state of the text, hence the check
        // with both values.
        EXPECT_EQ(impl.SavesBitmap(drawer), via);
    }
    std::string bytes = "abc";
    std::vector<CaptionStyleElement> runs(1);
    EXPECT_FALSE(impl.DoConvertText(&text, kFontConvertNone, bytes, &runs));
    EXPECT_EQ(bytes, "abc");
    EXPECT_EQ(runs.size(), 1u);
}

// ---- PostScript ----

struct SelfUnderliningSink : testbed::RecordingPsSink {
    // With this answer DrawNonGraphicPS leaves the underline to the sink and strokes none itself.
    bool HasTextUnderlining() const override { return true; }
};

struct TextPostScript : LayoutTest {
    void SetUp() override
    {
        LayoutTest::SetUp();
        // A sink without this flag receives nothing, so the log would stay empty and the checks on
        // it would fail.
        sink.nonGraphic = true;
    }
    // Whether the log holds the lines in this order, one after the other.
    static bool Holds(const std::vector<std::string>& log, const std::vector<std::string>& lines)
    {
        // The lines must be adjacent: an extra entry between two of them makes the search fail.
        return std::search(log.begin(), log.end(), lines.begin(), lines.end()) != log.end();
    }
    testbed::RecordingPsSink sink;
};

TEST_F(TextPostScript, TextBlockAndTabs)
{
    LaidText& text = Caption("a\tb");
    DrawNonGraphicPS(text, &sink);
    // The caption's position of 1000 units becomes 1000 / 20 = 50 pixels.
    EXPECT_TRUE(Holds(sink.log, {"gsave", "num 0", "point 50 50", "op 28", "char 13"}))
        << ::testing::PrintToString(sink.log);
    // The tab's 144 units are 7.2 pixels, written rounded.
    EXPECT_TRUE(
        Holds(sink.log, {"string a", "op 30", "num 7", "num 0", "op 56", "style 21 240 0", "string b", "op 30"}))
        << ::testing::PrintToString(sink.log);
    EXPECT_EQ(sink.log.back(), "grestore");
}

TEST_F(TextPostScript, JustifiedLinesWidenTheirBlanks)
{
    LaidText& text = Caption("a b\rccc dd\rx");
    text.SetJustification(2);
    DrawNonGraphicPS(text, &sink);
    // 432 extra units for the one blank: 21.6 pixels, written 22.
    EXPECT_TRUE(Holds(sink.log, {"string a ", "num 22", "op 37", "style 21 240 0", "string b", "num 22", "op 37"}))
        << ::testing::PrintToString(sink.log);
    EXPECT_TRUE(Holds(sink.log, {"string x", "op 30"}));
    // Three lines need two line breaks, so op 29 appears twice.
    EXPECT_EQ(std::count(sink.log.begin(), sink.log.end(), "op 29"), 2);
}

TEST_F(TextPostScript, UnderlinedSubscript)
{
    LaidText& text = Caption("ab", {1000, 1000, 0}, {Run(0, 32 | 4)});
    // Half the 168-unit band is 84; times 0.75 that gives 63 units, or 3.15 pixels, the upward
    // offset in the log.
    DrawNonGraphicPS(text, &sink);
    // The underscore's band (ink from the baseline to 168 up) at its middle, 0.75 of it.
    EXPECT_TRUE(Holds(sink.log,
                      {"style 21 240 36", "string ab", "op 30", "gsave", "num 63", "op 35", "point 0 -3.15", "op 56",
                       "point -9.9 0", "op 57", "stroke", "grestore"}))
        << ::testing::PrintToString(sink.log);

    SelfUnderliningSink underlining;
    underlining.nonGraphic = true;
    DrawNonGraphicPS(text, &underlining);
    EXPECT_EQ(std::count(underlining.log.begin(), underlining.log.end(), "stroke"), 0);
}

TEST_F(TextPostScript, LeavesTheStoredLayoutAndNeedsANonGraphicSink)
{
    ZVAtom* atom = Atom(5000, 5000, kAtomLabelRight);
    LaidText& label = Label(atom, "OH");
    Laid(label);
    const Rect bounds = label.GetTextBounds();
    // Moving the raw position after layout puts it out of step with the cached bounds, so a layout
    // written back while drawing would show up in one of the two.
    label.SetRawPosition({1, 2, 0});
    DrawNonGraphicPS(label, &sink);
    EXPECT_DOUBLE_EQ(label.GetTextBounds().left, bounds.left);
    EXPECT_DOUBLE_EQ(label.GetTextBounds().bottom, bounds.bottom);
    EXPECT_DOUBLE_EQ(label.GetPos().x, 1);
    EXPECT_DOUBLE_EQ(label.GetPos().y, 2);

    testbed::RecordingPsSink graphic;
    DrawNonGraphicPS(label, &graphic);
    EXPECT_TRUE(graphic.log.empty());
}

}  // namespace
}  // namespace viewtest
