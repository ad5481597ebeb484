/*
 * Drives the port through its pixels and its state: colours, scales, shapes, the guards that
 * restore pen and clip, offscreen copies, line widths and system colours. PixelPort gives a port
 * with a small picture that At, Rows and Ink read back, while CountingPort records calls instead.
 * Tests set the fixture's model and preferences before the calls that depend on them. Rectangles
 * are top, left, bottom, right. An integer rectangle is painted without its top row, or one row
 * lower if it is one pixel high, and many expected numbers build on this.
 */
#include "CwOffscreenPort.h"
#include "CwPoly.h"
#include "PortGuards.h"
#include "PortTestKit.h"

#include "compatColors.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace porttest;

namespace {

// Channels have 16 bits here, while the pixels read back below are 8 bits each in the order alpha,
// red, green, blue: black is 0xFF000000.
const ZVColor kBlack(RGBColor{0, 0, 0});
const ZVColor kWhite(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});

class PortBasics : public PortTest { };

TEST_F(PortBasics, ColoursResolveAgainstTheDefaults)
{
    PixelPort port(4, 4);
    EXPECT_EQ(port->GetForeColor(), ZVColor(kColorMethodNone));
    EXPECT_EQ(port->GetForeColor().red, 0);
    EXPECT_EQ(port->GetDefaultBGColor(), kWhite);
    EXPECT_EQ(port->GetDefaultFGColor(), kBlack);
    EXPECT_EQ(port->GetBackColor().red, 0xFFFF);  // method 2 on a fresh port: the white default

    // A colour with the foreground method holds no fixed value. It is resolved when it is read, so
    // a default set afterwards still shows through. The explicit 0x4444 below ignores the next
    // change of the default.
    port->SetForeColor(ZVColor(kColorMethodForeground));
    port->SetDefaultFGColor(ZVColor(RGBColor{0x1111, 0x2222, 0x3333}));
    EXPECT_EQ(port->GetForeColor().green, 0x2222);
    EXPECT_EQ(port->GetForeColor().method, kColorMethodForeground);
    port->SetForeColor(ZVColor(RGBColor{0x4444, 0, 0}));
    port->SetDefaultFGColor(ZVColor(RGBColor{0x9999, 0x9999, 0x9999}));
    EXPECT_EQ(port->GetForeColor().red, 0x4444);

    port->ChoosePenColor(kBlack, true);
    EXPECT_EQ(port->GetForeColor(), ZVColor(RGBColor{0xFFFF, 0, 0}));
    // The complement is chosen against the resolved back colour: on the dark default 0x1000 it is
    // white. The back colour itself keeps its method and does not become explicit.
    port->SetDefaultBGColor(ZVColor(RGBColor{0x1000, 0x1000, 0x1000}));
    port->SetComplementColor();
    EXPECT_EQ(port->GetForeColor(), kWhite);
    EXPECT_EQ(port->GetBackColor().method, kColorMethodBackground);
}

TEST_F(PortBasics, EnsureContrastTurnsCloseColoursBlackOrWhite)
{
    PixelPort port(1, 1);
    // The contrast is the sum of the differences between the high bytes of the three channels.
    // 0x00FF has the high byte 0, so the third case gives 34 + 33 + 33 = 100 and keeps its colour.
    // The last gives 34 + 33 + 32 = 99, one too few, and turns white on the dark ground.
    struct Case {
        ZVColor color, against, expected;
    } const cases[] = {
        {ZVColor(RGBColor{0xEEEE, 0xEEEE, 0xEEEE}), ZVColor(RGBColor{0xEEEE, 0xEEEE, 0xEEEE}), kBlack},
        {ZVColor(RGBColor{0x2000, 0x2000, 0x2000}), ZVColor(RGBColor{0x2000, 0x2000, 0x2000}), kWhite},
        // High bytes differ by 34, 33 and 33: a sum of 100 is contrast enough.
        {ZVColor(RGBColor{0x2200, 0x2100, 0x2100}), ZVColor(RGBColor{0x00FF, 0x00FF, 0x00FF}),
         ZVColor(RGBColor{0x2200, 0x2100, 0x2100})},
        {ZVColor(RGBColor{0x2200, 0x2100, 0x2000}), ZVColor(RGBColor{0x0000, 0x0000, 0x0000}), kWhite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(port->EnsureContrast(c.color, c.against), c.expected) << c.color.Serialize();
}

// Counts invalidations and polygon paints. Made without a context, it lets a test follow the
// sequence of calls and colours where no pixels exist.
class CountingPort : public CwPortMacCarbon {
public:
    void InvalRect(const LongRect&) override { ++invalidations; }
    void PaintPolygon(const std::vector<DoublePoint>& points) override
    {
        ++paints;
        // The colour is noted at the time of the call, since Fade changes the fore colour between
        // paints and puts the first one back at the end.
        colours.push_back(GetForeColor());
        CwPortMacCarbon::PaintPolygon(points);
    }
    int invalidations = 0;
    int paints = 0;
    std::vector<ZVColor> colours;
};

TEST_F(PortBasics, ScalesAndInvalidationLists)
{
    CountingPort port;
    port.InvalidateRects({});
    EXPECT_EQ(port.invalidations, 0);
    // Each rectangle is passed on by itself, without merging, so two rectangles give two calls and
    // an empty list none.
    port.InvalidateRects({{0, 0, 1, 1}, {2, 2, 3, 3}});
    EXPECT_EQ(port.invalidations, 2);

    EXPECT_EQ(port.GetScale(), nullptr);
    DocScale own(10);
    port.SetScale(&own);
    own.scale = 99;  // a copy was taken
    ASSERT_NE(port.GetScale(), nullptr);
    EXPECT_EQ(port.GetScale()->scale, 10);
    DocScale pageScale(40);
    // A page's scale is handed out by address, not copied, and goes before the port's own. The
    // port falls back to its own scale of 10 when the page has none or there is no page.
    model->pageScales[PageKey(1)] = &pageScale;
    port.SetPage(PageKey(1));
    EXPECT_EQ(port.GetScale(), &pageScale);
    port.SetPage(PageKey(2));  // a page without a scale
    EXPECT_EQ(port.GetScale()->scale, 10);
    port.SetPage(nullptr);
    EXPECT_EQ(port.GetScale()->scale, 10);
}

// ---- pixels ----

class PortPixels : public PortTest { };

TEST_F(PortPixels, RectanglesLandOnTheirPixels)
{
    // The ink field holds the edges of the pixels expected to change, with bottom and right
    // exclusive. Erasing is done in black, as erasing to white would leave nothing to see on the
    // white picture.
    struct Case {
        const char* what;
        std::function<void(CwPortMacCarbon&)> draw;
        qk::RectTemplate<long> ink;
    } const cases[] = {
        {"paint: rows 3-6, columns 2-6",
         [](CwPortMacCarbon& p) { p.PaintRect(qk::RectTemplate<long>(2, 2, 7, 7)); },
         {3, 2, 7, 7}},
        {"one pixel high stays one high (one lower, as every rectangle)",
         [](CwPortMacCarbon& p) { p.PaintRect(qk::RectTemplate<long>(4, 1, 5, 9)); },
         {5, 1, 6, 9}},
        {"erase: one more on every side",
         [](CwPortMacCarbon& p) {
             p.SetBackColor(ZVColor(RGBColor{0, 0, 0}));
             p.EraseRect(qk::RectTemplate<long>(2, 2, 7, 7));
         },
         {2, 1, 8, 8}},
        {"erase all",
         [](CwPortMacCarbon& p) {
             p.SetBackColor(ZVColor(RGBColor{0, 0, 0}));
             p.Erase();
         },
         {0, 0, 12, 12}},
        {"document units through the scale",
         [](CwPortMacCarbon& p) {
             static DocScale scale(20);
             p.SetScale(&scale);
             // A scale of 20 units to the pixel turns 40, 60, 100, 120 into 2, 3, 5, 6. Rectangles
             // in document units keep their top row, unlike the integer ones above.
             p.PaintRect(qk::RectTemplate<double>(40, 60, 100, 120));
         },
         {2, 3, 5, 6}},
    };
    for (const Case& c : cases) {
        // A new port for each case keeps the ink of one from widening the edges of the next.
        PixelPort port(12, 12);
        port->SetForeColor(kBlack);
        c.draw(*port.port);
        const auto ink = port.Ink();
        EXPECT_EQ(ink.top, c.ink.top) << c.what;
        EXPECT_EQ(ink.left, c.ink.left) << c.what;
        EXPECT_EQ(ink.bottom, c.ink.bottom) << c.what;
        EXPECT_EQ(ink.right, c.ink.right) << c.what;
    }
}

TEST_F(PortPixels, RoundRectangleCorners)
{
    // From 1 to 20 would be 19 rows, but the top one is not painted, which leaves 18. Half of 24
    // by 18 is the corner limit of 12 by 9 used below.
    const qk::RectTemplate<long> box(1, 1, 20, 25);  // drawn 24 wide and 18 high
    const auto draw = [&](long w, long h) {
        auto port = std::make_unique<PixelPort>(30, 24);
        (*port)->SetForeColor(kBlack);
        (*port)->PaintRoundRect(box, w, h);
        return port;
    };
    const auto plain = std::make_unique<PixelPort>(30, 24);
    (*plain)->SetForeColor(kBlack);
    (*plain)->PaintRect(box);
    // A corner size of 1 or 0 in either direction gives a plain rectangle. The 8 by 8 case shows
    // that larger corners do change the picture, so the equal ones mean something.
    EXPECT_EQ(draw(1, 8)->Rows(), plain->Rows());
    EXPECT_EQ(draw(8, 0)->Rows(), plain->Rows());
    EXPECT_NE(draw(8, 8)->Rows(), plain->Rows());
    // Corners larger than the rectangle become half its size in that direction.
    EXPECT_EQ(draw(100, 100)->Rows(), draw(12, 9)->Rows());
    // Each direction is limited on its own: 100 becomes 12 while the 4 stays.
    EXPECT_EQ(draw(100, 4)->Rows(), draw(12, 4)->Rows());
}

TEST_F(PortPixels, DashedLinesAndTheirEnds)
{
    // A thick dashed line from x 0 to 20 on row 10: round ends reach past each dash's end.
    const auto line = [&](bool relative, bool round) {
        auto port = std::make_unique<PixelPort>(24, 20);
        (*port)->SetForeColor(kBlack);
        (*port)->SetPenSize(4);
        (*port)->UseRoundLineEnds(round);
        (*port)->UseDashedLine(5);
        (*port)->MovePenAbs(2L, 10L);
        if (relative)
            (*port)->DrawLineRel(18L, 0L);
        else
            (*port)->DrawLineAbs(20L, 10L);
        // The pen starts at x 2, so the first dash covers 2 to 7. A round end adds half the pen
        // size, 2, and reaches x 9, which covers pixel 8; a flat end stops at 7 and leaves it
        // white. Both ways of drawing end at x 20, so only the treatment of the ends can differ.
        return port->At(8, 11);  // one pixel past the first dash's end (x 7), on the line
    };
    EXPECT_EQ(line(true, true), 0xFF000000u);  // DrawLineRel keeps round ends when dashed
    EXPECT_EQ(line(true, false), 0xFFFFFFFFu);
    EXPECT_EQ(line(false, true), 0xFFFFFFFFu);  // DrawLineAbs does not
}

TEST_F(PortPixels, FramesCoverWholePixelsOnlyAndFollowTheThemeBrush)
{
    preferences->antialiased = true;
    PixelPort port(12, 12);
    EXPECT_TRUE(port->IsAntiAliased());
    port->SetForeColor(kBlack);
    port->FrameRect(qk::RectTemplate<long>(2, 2, 9, 9));
    const std::string rows = port.Rows();
    EXPECT_EQ(rows.find('o'), std::string::npos) << rows;
    // Without this check an empty picture would pass the one before it.
    EXPECT_NE(rows.find('#'), std::string::npos);

    PixelPort brushed(12, 12);
    brushed->SetThemeBrush(14);
    brushed->FrameRect(qk::RectTemplate<long>(2, 2, 9, 9));
    // One row below the top of the ink, at its left edge, the pixel belongs to the frame's left
    // side and not to a corner.
    const std::uint32_t brush = brushed.At(brushed.Ink().left, brushed.Ink().top + 1);
    EXPECT_NE(brush, 0xFF000000u);
    // Setting a fore colour drops the theme brush, so the second frame covers the first one in
    // red.
    brushed->SetForeColor(ZVColor(RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(brushed->GetThemeBrush(), 0);
    brushed->FrameRect(qk::RectTemplate<long>(2, 2, 9, 9));
    EXPECT_EQ(brushed.At(brushed.Ink().left, brushed.Ink().top + 1), 0xFFFF0000u);
}

TEST_F(PortPixels, ShadowsAndFades)
{
    preferences->shadowRatio = 0.5;
    PixelPort port(10, 10);
    port->SetForeColor(kBlack);
    CwPoly square({{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}});
    port->ShadowPolygon(square, 1.0);
    // Alpha 0.5 * 65535 = 32767 reaches Cairo as 127/255: black over white gives 128.
    EXPECT_EQ(port.At(4, 4), 0xFF808080u);
    // The square from 2 to 8 is drawn from 1 to 7, and pixel 7 begins where it ends.
    EXPECT_EQ(port.At(7, 7), 0xFFFFFFFFu);  // moved up and left by 1

    PixelPort none(10, 10);
    none->SetForeColor(kBlack);
    // An offset of zero would put the shadow under the curve itself, and nothing is drawn. The
    // same curve with an offset of 1 leaves ink.
    none->DrawBezierShadowAbs({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {5, 5, 0}, {8, 2, 0}, {9, 1, 0}}, {0, 0, 0});
    EXPECT_EQ(none.Ink().right, 0);
    none->DrawBezierShadowAbs({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {5, 5, 0}, {8, 2, 0}, {9, 1, 0}}, {1, 1, 0});
    EXPECT_NE(none.Ink().right, 0);

    // The fade paints the whole polygon once, then one step fewer than its step count.
    for (const auto& [depth, paints] : {std::pair{40.0, 32}, std::pair{1.0, 1}, std::pair{5.0, 5}}) {
        CountingPort counting;
        CwPortBase* base = &counting;
        counting.SetForeColor(ZVColor(RGBColor{0xFFFF, 0, 0}));
        CwPoly big({{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {0, 100, 0}});
        big.Fade(base, depth);
        // The step count follows the depth but stops at 32: depth 40 gives 1 + 31 paints, depth 5
        // gives 1 + 4, and depth 1 only the first.
        EXPECT_EQ(counting.paints, paints) << depth;
        EXPECT_EQ(counting.GetForeColor(), ZVColor(RGBColor{0xFFFF, 0, 0}));
        if (paints > 1) {
            EXPECT_EQ(counting.colours.front(), ZVColor(RGBColor{0xFFFF, 0, 0}));
            EXPECT_GT(counting.colours.back().green, counting.colours[1].green);  // towards the white back
        }
    }
}

// Every operation leaves the context's state as it found it; none lets a bad number reach Cairo.
TEST_F(PortPixels, OperationsLeaveTheStateAndSurviveBadNumbers)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    PixelPort port(20, 20);
    DocScale scale(2);
    port->SetScale(&scale);
    port->SetForeColor(kBlack);
    port->SetPenSize(2);
    port->UseDashedLine(3);
    compat::CGContextRef c = port->GetQuartzContext();
    // This fill is set on the context directly, past the port. An operation that changes the fill
    // without saving and restoring the state would leave another green than 0.5, which is exact in
    // binary and can be compared as such.
    compat::CGContextSetRGBFillColor(c, 0.25, 0.5, 0.75, 1);
    const auto before = compat::CGContextGetCTM(c);
    const auto clip = compat::CGContextGetClipBoundingBox(c);
    CwPoly poly({{1, 1, 0}, {30, 2, 0}, {20, 30, 0}});
    const std::vector<std::function<void()>> operations = {
        [&] { port->FrameRect(qk::RectTemplate<long>(1, 1, 5, 5)); },
        [&] { port->PaintRect(qk::RectTemplate<double>(1, 1, nan, 5)); },
        [&] { port->FrameOval(qk::RectTemplate<double>(0, 0, inf, 10)); },
        [&] { port->PaintOval(qk::RectTemplate<double>(2, 2, 10, 10)); },
        [&] { port->FrameRoundRect(qk::RectTemplate<double>(2, 2, 30, 30), 8.0, 8.0); },
        [&] { port->FrameArc(qk::RectTemplate<double>(2, 2, 30, 30), 10, 200); },
        [&] { port->DrawLineAbs(nan, 4.0); },
        [&] { port->DrawLineAbs(10.0, 4.0); },
        [&] { port->FramePolygon(poly.points); },
        [&] {
            port->ErasePolygon({{0, 0, 0}, {nan, 1, 0}, {3, 3, 0}});
        },
        [&] {
            port->DrawBeziersAbs({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {inf, 3, 0}, {4, 4, 0}, {5, 5, 0}}, true);
        },
        [&] {
            port->ShadowOval(qk::RectTemplate<double>(2, 2, 10, 10), {1, 1, 0});
        },
        [&] { port->RenderPolygonGradient(poly, 12); },
        [&] {
            port->FillRadialGradientPolygon({{0, 0, 0}, {9, 0, 0}, {9, 9, 0}}, {4, 4, 0}, 6, kBlack, kWhite, false);
        },
    };
    // All operations share one context, and the state is compared after each. The first index
    // reported is therefore the one that left something behind; later ones may only inherit it.
    for (std::size_t i = 0; i < operations.size(); ++i) {
        operations[i]();
        const auto after = compat::CGContextGetCTM(c);
        EXPECT_EQ(after.d, before.d) << i;
        EXPECT_EQ(after.ty, before.ty) << i;
        EXPECT_EQ(compat::CGContextGetClipBoundingBox(c).size.width, clip.size.width) << i;
        EXPECT_EQ(compat::CGContextGetFillColor(c).green, 0.5) << i;
    }
    // A bad scale draws nothing, and the next operation draws as usual.
    PixelPort fresh(20, 20);
    DocScale bad(nan);
    fresh->SetScale(&bad);
    fresh->SetForeColor(kBlack);
    // Cairo keeps a context in its error state once it has been given an invalid matrix, and
    // ignores later drawing. The paint with the good scale would then leave no ink either, so it
    // proves that the NaN was stopped before.
    fresh->PaintRect(qk::RectTemplate<double>(0, 0, 10, 10));
    EXPECT_EQ(fresh.Ink().right, 0);
    DocScale good(1);
    fresh->SetScale(&good);
    fresh->PaintRect(qk::RectTemplate<double>(0, 0, 10, 10));
    EXPECT_EQ(fresh.Ink().right, 10);
}

TEST_F(PortPixels, NoContextDrawsNothing)
{
    CwPortMacCarbon port;
    port.PaintRect(qk::RectTemplate<long>(0, 0, 5, 5));
    port.DrawLineAbs(5L, 5L);
    // The pen still moves without a context, so code that asks for its position gets the same
    // answer as when drawing.
    EXPECT_EQ(port.GetPenLocX(), 5);
    EXPECT_EQ(port.GetRect().right, 0);
}

// ---- guards, offscreen ports and the line-width helpers ----

class PortGuardsTest : public PortTest { };

TEST_F(PortGuardsTest, PenStateRestoreKeepsDashEndsAndColourOnly)
{
    PixelPort port(4, 4);
    port->SetForeColor(kBlack);
    port->UseDashedLine(4);
    {
        // The guard restores at the end of this block. Dash, line ends and fore colour return,
        // while pen size and back colour keep what was set inside, so callers must put those back
        // themselves.
        PenStateRestore keep(port.Base());
        port->SetPenSize(7);
        port->UseDashedLine(0);
        port->UseRoundLineEnds(true);
        port->SetForeColor(kWhite);
        port->SetBackColor(kBlack);
    }
    EXPECT_EQ(port->GetPenSize(), 7);
    EXPECT_EQ(port->GetDashLength(), 4);
    EXPECT_FALSE(port->GetRoundLineEnds());
    EXPECT_EQ(port->GetForeColor(), kBlack);
    EXPECT_EQ(port->GetBackColor(), kBlack);

    {
        ClipRegionRestore keep(port.Base());
        port->SetClipRect(qk::RectTemplate<long>(1, 1, 2, 2));
        EXPECT_LT(port->GetClipRect().right, 4);
        // Within the block the clip cannot be widened again, not even by asking for everything.
        // Only the end of the guard brings the full width of 4 back.
        port->ClipToAll();  // a clip only shrinks
        EXPECT_LT(port->GetClipRect().right, 4);
    }
    EXPECT_EQ(port->GetClipRect().right, 4);
    // A null port is accepted, both when the guard is made and when it ends.
    ClipRegionRestore nothing(nullptr);
}

TEST_F(PortGuardsTest, OffscreenPortsCopyExactly)
{
    PixelPort window(30, 30);
    CwPortBase* parent = window.Base();
    CwPortBase* offscreen = nullptr;
    EXPECT_EQ(NewTempGWorld(parent, offscreen, 0, qk::RectTemplate<long>(5, 5, 15, 15)), 0);
    ASSERT_NE(offscreen, nullptr);
    // The offscreen port keeps the owner's coordinates: its right edge is 15, not its width of 10.
    EXPECT_EQ(offscreen->GetRect().right, 15);
    // A checker pattern of the owner's coordinates 5..14.
    offscreen->SetForeColor(kBlack);
    for (long y = 5; y < 15; ++y)
        for (long x = 5; x < 15; ++x)
            if ((x + y) % 3 == 0)
                offscreen->PaintRect(qk::RectTemplate<long>(y - 1, x, y + 1, x + 1));
    BitMap_Copy(offscreen, parent, qk::RectTemplate<long>(5, 5, 15, 15), qk::RectTemplate<long>(10, 12, 20, 22), 0,
                nullptr);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 12 && x < 22 && y >= 10 && y < 20;
            // The copy moves everything by 7 to the right and 5 down, so this goes back to the
            // source position. Pixel (14, 10) comes from (7, 5), whose sum 12 divides by 3, and is
            // black.
            const bool black = inside && ((x - 7 + y - 5) % 3 == 0);
            ASSERT_EQ(window.At(x, y), black ? 0xFF000000u : 0xFFFFFFFFu) << x << "," << y;
        }
    // To itself, from nothing, or from a port that is not offscreen: nothing.
    const std::string before = window.Rows();
    BitMap_Copy(offscreen, offscreen, qk::RectTemplate<long>(5, 5, 15, 15), qk::RectTemplate<long>(0, 0, 10, 10), 0,
                nullptr);
    CwPortBase* null = nullptr;
    BitMap_Copy(null, parent, qk::RectTemplate<long>(0, 0, 5, 5), qk::RectTemplate<long>(0, 0, 5, 5), 0, nullptr);
    PixelPort other(30, 30);
    other->SetForeColor(kBlack);
    // With this source black, a copy that wrongly took place would show in the window's rows.
    other->PaintRect(qk::RectTemplate<long>(0, 0, 30, 30));
    CwPortBase* otherBase = other.Base();
    BitMap_Copy(otherBase, parent, qk::RectTemplate<long>(0, 0, 5, 5), qk::RectTemplate<long>(0, 0, 5, 5), 0, nullptr);
    EXPECT_EQ(window.Rows(), before);
    DisposeTempGWorld(offscreen);
    // Disposing also clears the caller's pointer, so it cannot be used by mistake afterwards.
    EXPECT_EQ(offscreen, nullptr);
    DisposeAllTempGWorlds();

    // A parent without a context gives a port without a layer, which draws and copies nothing.
    CwPortMacCarbon bare;
    CwPortBase* bareBase = &bare;
    CwOffscreenPort empty(bareBase, qk::RectTemplate<long>(0, 0, 10, 10));
    EXPECT_FALSE(empty.HasLayer());
    empty.PaintRect(qk::RectTemplate<long>(0, 0, 10, 10));
    empty.BlitIntoPort(parent, qk::RectTemplate<long>(0, 0, 10, 10), qk::RectTemplate<long>(0, 0, 10, 10), 0);
    EXPECT_EQ(window.Rows(), before);
}

TEST_F(PortGuardsTest, FadeOfAFlatPolygonOnlyRestoresTheForeColour)
{
    CountingPort port;
    CwPortBase* base = &port;
    port.SetForeColor(ZVColor(kColorMethodForeground));
    // Taking 2 from the top and the bottom of a height of 4 leaves 0. Fade then skips even the
    // first paint of the whole polygon, and the fore colour keeps its method instead of becoming
    // an explicit colour.
    CwPoly thin({{0, 0, 0}, {100, 0, 0}, {100, 4, 0}, {0, 4, 0}});  // deflated by 2: no height left
    thin.Fade(base, 10);
    EXPECT_EQ(port.paints, 0);
    EXPECT_EQ(port.GetForeColor().method, kColorMethodForeground);
}

TEST_F(PortGuardsTest, PenSizesForLines)
{
    PixelPort port(2, 2);
    CwPortBase* base = port.Base();
    DocScale scale(20);
    port->SetScale(&scale);
    // The pen is the width in pixels, divided by sqrt 2 for a diagonal. At 20 units to the pixel,
    // 31.9 is 1.595 and stays 1, while 32 is 1.6 and rounds to 2. The sign and length of the
    // direction do not matter.
    struct Case {
        double width, dx, dy;
        int pen;
    } const cases[] = {
        {31.9, 1, 0, 1},  // below 1.6 pixels' worth (32 units)
        {32, 1, 0, 2},  // 1.6 pixels rounded
        {100, 0, 5, 5},  {100, 1, 1, 4},  // 45 degrees: 100 / (sqrt 2 * 20) = 3.54
        {200, -3, 3, 7},  // 7.07
    };
    for (const Case& c : cases) {
        MyPenSize(base, c.width, c.dx, c.dy);
        EXPECT_EQ(port->GetPenSize(), c.pen) << c.width << " " << c.dx << " " << c.dy;
    }
    CwPortBase* none = nullptr;
    MyPenSize(none, 100, 1, 0);

    using P = qk::PointTemplate3D<double>;
    P end(5, 50, 0);
    TakePixelOff(P(5, 0, 0), P(5, 50, 0), 1, end);
    EXPECT_EQ(end.x, 5);
    EXPECT_EQ(end.y, 49);
    P right(50, 0, 0);
    TakePixelOff(P(0, 0, 0), P(50, 0, 0), 1, right);
    EXPECT_EQ(right.x, 49);
    EXPECT_EQ(right.y, 0);
    P diagonal(10, 10, 0);
    // Both coordinates move by the full 2, rather than the end moving 2 along the line, which
    // would give about 8.59.
    TakePixelOff(P(0, 0, 0), P(10, 10, 0), 2, diagonal);
    EXPECT_EQ(diagonal.x, 8);
    EXPECT_EQ(diagonal.y, 8);
    P shortLine(1, 1, 0);
    // A line of length 1 is too short to lose 2, so its end stays where it is.
    TakePixelOff(P(0, 0, 0), P(1, 0, 0), 2, shortLine);
    EXPECT_EQ(shortLine.x, 1);
}

TEST_F(PortGuardsTest, SystemColoursComeFromTheTheme)
{
    compat::SetThemeColorsForTesting(
        compat::ThemeColors{{0xFFFF, 0xFFFF, 0xFFFF}, {0x1000, 0x2000, 0x3000}, {0xF000, 0xF000, 0xF000}});
    SystemColors::Update();
    // A gray or dark colour that the theme gives as pure white is replaced by 0xBBBB. Other values
    // pass through unchanged, as 0xC100 does below.
    EXPECT_EQ(SystemColors::grayPixel.red, 0xBBBB);
    EXPECT_EQ(SystemColors::darkPixel.blue, 0x3000);
    EXPECT_EQ(SystemColors::whitePixel.green, 0xF000);
    compat::SetThemeColorsForTesting(
        compat::ThemeColors{{0xC000, 0xC100, 0xC200}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}});
    SystemColors::Update();
    EXPECT_EQ(SystemColors::grayPixel.green, 0xC100);
    EXPECT_EQ(SystemColors::darkPixel.red, 0xBBBB);
    // The theme override is shared by the whole process, so it is taken away again at the end.
    compat::SetThemeColorsForTesting(std::nullopt);
}

TEST_F(PortGuardsTest, ThePointColourComesFromTheChooser)
{
    PixelPort port(2, 2);
    ZVColor color(RGBColor{1, 2, 3});
    color.alpha = 5;
    // The answer is queued before the call, so no dialog has to be shown. An empty answer stands
    // for cancelling.
    compat::PushColorPickerAnswer(compat::RGBColor16{0x1111, 0x2222, 0x3333});
    EXPECT_TRUE(port->GetPointColor({10, 10, 0}, color, {}));
    EXPECT_EQ(color, ZVColor(RGBColor{0x1111, 0x2222, 0x3333}));
    EXPECT_EQ(color.alpha, 0xFFFF);
    compat::PushColorPickerAnswer(std::nullopt);
    color.alpha = 7;
    EXPECT_FALSE(port->GetPointColor({10, 10, 0}, color, {}));
    EXPECT_EQ(color.red, 0x1111);  // unchanged, but written back explicit and opaque
    EXPECT_EQ(color.alpha, 0xFFFF);
}

}  // namespace
