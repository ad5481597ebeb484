// Text, display lists, highlights and the small rest of the drawing port, drawn into pixels with
// the text layer's double (fixed metrics: glyphs are boxes from 0.1 to 0.5 of the size along
// each 0.6 advance, from the baseline up to 0.7 of the size).
#include "GraphicPrimitive.h"
#include "PortTestKit.h"
#include "StCoreTextGuard.h"

#include "compatText.h"

#include <array>
#include <cstring>
#include <vector>

using namespace compat;
using porttest::PixelPort;

namespace {

using PortRect = qk::RectTemplate<long>;
// Arrays compare and print in EXPECT_EQ as they are. The order top, left, bottom, right is the one
// PortRect's constructor takes, so failures read like the expected rectangles.
std::array<long, 4> PortEdges(const PortRect& r) { return {r.top, r.left, r.bottom, r.right}; }
long Width(const PortRect& r) { return r.right - r.left; }
long Height(const PortRect& r) { return r.bottom - r.top; }

const ZVColor kPortBlack(RGBColor{0, 0, 0});

// Puts the text layer's double in place for the length of a test. Tests read its counters through
// layout, so both sides must hold the same object.
class PortText : public porttest::PortTest {
protected:
    // The switch is a call on the text layer, not a member, so it would stay on for later tests if
    // the destructor did not turn it off.
    PortText() { text::UseFixedMetrics(true); }
    ~PortText() override { text::UseFixedMetrics(false); }

    std::shared_ptr<porttest::TestTextLayout> layout = std::make_shared<porttest::TestTextLayout>();

private:
    // Must stay below layout: members are initialised in order of declaration, and this one is
    // built from layout.
    porttest::Scoped<ZvTextLayoutService> m_layout{ZvServices::TextLayout(), layout};
};

// The port's text encoding, which only fonts set.
struct EncodingField : CwPortMacCarbon {
    // Naming the member through the derived class gets past its access level, yet the pointer's
    // type belongs to CwPortMacCarbon. It can therefore be applied to a port that is not an
    // EncodingField.
    static std::uint32_t CwPortMacCarbon::*Get() { return &EncodingField::m_textEncoding; }
};

// A port that records the picture comments given to it.
class RecordingPort : public CwPortMacCarbon {
public:
    void InsertPictureComment(short kind, short size, const void* data) override
    {
        // Kinds pile up, one for each comment, while bytes keeps just the last comment's data. The
        // explicit size preserves zero bytes inside it.
        kinds.push_back(kind);
        bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
    }
    std::vector<short> kinds;
    std::string bytes;
};

// Arguments run top, left, bottom, right. The radius matters for round rectangles and can be left
// out elsewhere.
GraphicPrimitive RectOp(double top, double left, double bottom, double right, GraphicPrimitive::PrimitiveOperation op,
                        GraphicPrimitive::PrimitiveType kind = GraphicPrimitive::kRectangle, double radius = 0)
{
    return GraphicPrimitive(GraphicPrimitive::Rect(top, left, bottom, right), op, 1, kind, radius);
}

}  // namespace

TEST_F(PortText, PixelTextStandsOnItsBaselineAndMovesOnlyThePen)
{
    PixelPort port(80, 60);
    port->SetForeColor(kPortBlack);
    port->SetFont(1500, 20, 0);
    port->MovePenAbs(3L, 4L);
    // Empty text must leave the pen alone as well as the pixels: it stays at 3 and does not jump
    // to the text's start at 10.
    port->DrawText("", CwPortBase::LongPoint(10, 30, 0), 0);
    EXPECT_EQ(port->GetPenLocX(), 3);
    EXPECT_EQ(PortEdges(port.Ink()), PortEdges(PortRect()));

    port->DrawText("H", CwPortBase::LongPoint(10, 30, 0), 0);
    // At size 20 the box starts at 10 + 2 = 12, ends at 10 + 10 = 20 and rises 0.7 * 20 = 14 above
    // the baseline at 30.
    EXPECT_EQ(PortEdges(port.Ink()), PortEdges(PortRect(16, 12, 30, 20)));  // box 2..10 along, 14 up
    // The pen ends at the start of the text, not behind it; adding the advance of 12 would give
    // 22.
    EXPECT_EQ(port->GetPenLocX(), 10);
    EXPECT_EQ(port->GetPenLocY(), 30);
    EXPECT_EQ(port->GetFontHeight(), port->GetFontAscent() + port->GetFontDescent());
    // Two advances of 0.6 * 20 = 12. Widths count whole advances, so they are larger than the ink.
    EXPECT_DOUBLE_EQ(port->GetTextWidth("HH"), 24);
    EXPECT_DOUBLE_EQ(port->GetCharWidth('H'), 12);
}

TEST_F(PortText, AngleZeroTakesThePortsRotation)
{
    // The ink of "HHH" runs from 2 to 24 + 10 = 34, so it is 32 long. Turned by 45 degrees, a 32
    // by 14 box spans (32 + 14) * 0.707, about 33, both ways.
    const struct {
        double rotation, angle;
        long width, height;
    } cases[] = {
        {0, 0, 32, 14},  // "HHH": three boxes of 8 on a 12 pitch, 14 high
        {90, 0, 14, 32},
        {0, 90, 14, 32},
        {90, 45, 33, 33},
    };
    for (const auto& c : cases) {
        // A new port for each case, since ink left from the case before would widen the measured
        // box.
        PixelPort port(120, 120);
        port->SetFont(1500, 20, 0);
        port->SetRotationAngle(c.rotation);
        port->DrawText("HHH", CwPortBase::LongPoint(60, 60, 0), c.angle);
        const PortRect ink = port.Ink();
        // Turned edges cover pixels partly, so the ink may be a pixel or so larger than the box on
        // each side.
        EXPECT_NEAR(Width(ink), c.width, 2) << c.rotation << " " << c.angle;
        EXPECT_NEAR(Height(ink), c.height, 2) << c.rotation << " " << c.angle;
    }
}

TEST_F(PortText, SubscriptAndSuperscriptTogetherStayOnTheBaseline)
{
    // Glyph boxes stand on the baseline, so the bottom of the ink shows how far a face shifts the
    // text from 40.
    const auto bottom = [](unsigned char face) {
        PixelPort port(60, 60);
        port->SetFont(1500, 20, face);
        port->DrawText("H", CwPortBase::LongPoint(10, 40, 0), 0);
        return port.Ink().bottom;
    };
    EXPECT_EQ(bottom(0), 40);
    // 0x60 is both shift bits, 0x20 and 0x40, set together. The two unequal shifts must not be
    // added up, or the text would end up off the line.
    EXPECT_EQ(bottom(0x60), 40);
    EXPECT_GT(bottom(0x20), 40);  // lowered by 4/3 of the descent
    EXPECT_LT(bottom(0x40), 40);  // raised by half the ascent
    // Outline strokes the boxes: their inside stays white.
    PixelPort outline(60, 60);
    outline->SetFont(1500, 40, 8);
    outline->DrawText("H", CwPortBase::LongPoint(10, 50, 0), 0);
    // At size 40 the box spans 14 to 30 across and 22 to 50 down, so (22, 40) is well inside, away
    // from the stroked edges.
    EXPECT_EQ(outline.At(22, 40), 0xFFFFFFFFu);
    // Without this, a port that drew nothing would pass the white pixel test too.
    EXPECT_NE(outline.Ink().right, 0);
}

TEST_F(PortText, DocumentUnitTextFollowsTheScale)
{
    PixelPort port(80, 60);
    DocScale scale(0.5);  // half a document unit per pixel
    port->SetScale(&scale);
    port->SetFont(1500, 10, 0);
    // The DoublePoint overload takes document units, where the LongPoint one takes pixels.
    // Dividing by 0.5 turns (5, 15) into (10, 30).
    port->DrawText("H", CwPortBase::DoublePoint(5, 15, 0), 0);
    // The size is taken in pixels (times the units per pixel): 10 pixels high at any scale.
    // The start (5, 15) is the pixel (10, 30); the box runs from 1 to 5 along, 7 up.
    const PortRect ink = port.Ink();
    EXPECT_NEAR(ink.bottom, 30, 1);
    EXPECT_NEAR(ink.top, 23, 1);
    EXPECT_NEAR(ink.left, 11, 1);
    EXPECT_NEAR(ink.right, 15, 1);
    EXPECT_DOUBLE_EQ(port->GetTextFudge(), 0.5);

    PixelPort unscaled(20, 20);
    // Document units mean nothing without a scale, so this overload draws nothing on a port that
    // has none.
    unscaled->DrawText("H", CwPortBase::DoublePoint(5, 15, 0), 0);
    EXPECT_EQ(PortEdges(unscaled.Ink()), PortEdges(PortRect()));
}

TEST_F(PortText, AttributeCachesLastUntilTheFontChanges)
{
    PixelPort port(40, 40);
    port->SetFont(1500, 12, 0);
    // The text and place stay the same throughout, so a change in the build count comes from the
    // port's settings alone.
    const auto draw = [&] { port->DrawText("a", CwPortBase::LongPoint(5, 20, 0), 0); };
    draw();
    draw();
    EXPECT_EQ(layout->attributeBuilds, 1);
    // Setting a value the port already has must not drop the cached attributes; the count stays at
    // 1 after the next draw.
    port->SetFontSize(12);
    port->SetFontFace(0);
    draw();
    EXPECT_EQ(layout->attributeBuilds, 1);
    port->SetFontFace(1);
    draw();
    EXPECT_EQ(layout->attributeBuilds, 2);
    // The colour is part of the attributes, so setting it costs a new build just as a new face
    // does.
    port->SetForeColor(kPortBlack);
    draw();
    EXPECT_EQ(layout->attributeBuilds, 3);
    const CaptionStyleElement style = port->GetTextStyle();
    EXPECT_EQ(style.font, 1500);
    EXPECT_EQ(style.face, 1);
    // A size of 0 never reaches the style, which still reads 12.
    port->SetFontSize(0);
    EXPECT_EQ(port->GetTextStyle().size, 12);
}

TEST_F(PortText, EncodingsAndStringTests)
{
    PixelPort port(10, 10);
    // The family decides how bytes are read. Under family 23 the byte 0xF0 becomes a private-use
    // character, which has no portable meaning; under 1500 the same byte passes.
    port->SetFont(23, 12, 0);
    EXPECT_EQ(port->GetTextEncoding(), 33u);
    EXPECT_FALSE(port->StringCanBeConvertedPortably("\xF0"));  // U+F8FF in this double
    port->SetFont(1500, 12, 0);
    EXPECT_TRUE(port->StringCanBeConvertedPortably("\xF0"));

    // A UTF-8 port, as no family of the double gives one.
    port.port.get()->*EncodingField::Get() = 0x08000100;
    // The two tests are independent: a control character such as 0x01 is still portable, and a
    // private-use character is not a control character. The rows sit on both ends of the range
    // U+E000 to U+F8FF and just past it. 0x7F counts as a control character although it lies above
    // the printable ones.
    const struct {
        const char* text;
        bool portable;
        bool control;
    } cases[] = {
        {"", true, false},
        {"abc", true, false},
        {"\xEF\xA3\xBF", false, false},  // U+F8FF, the end of the private-use range
        {"\xEF\xA4\x80", true, false},  // U+F900, past it
        {"\xEE\x80\x80", false, false},  // U+E000
        {"a\tb\r\n", true, false},  // white space only
        {"a\x01", true, true},
        {"\x7F", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(port->StringCanBeConvertedPortably(c.text), c.portable) << c.text;
        EXPECT_EQ(port->StringContainsNonWhiteSpaceControlCharacters(c.text), c.control) << c.text;
    }
}

TEST_F(PortText, ThemeAndApplicationFontsGoThroughTheirFamilies)
{
    PixelPort port(10, 10);
    port->SetThematicFont(kSmallSystemFont);
    // Has to stop the test on failure, as the next line reads names[0].
    ASSERT_EQ(layout->names.size(), 1u);
    EXPECT_EQ(layout->names[0], text::GetUIFont(text::UIFont::SmallSystem).family);
    EXPECT_EQ(port->GetFontFamily(), 1500);
    EXPECT_EQ(port->GetFontSize(), text::GetUIFont(text::UIFont::SmallSystem).size);
    // Called after the theme font on purpose: size and face must be replaced, not kept from the
    // font before.
    port->SetAppFont();
    EXPECT_EQ(port->GetFontSize(), 12);
    EXPECT_EQ(port->GetFontFace(), 0);
}

TEST_F(PortText, CoreTextGuardBuildsItsLineOnFirstUse)
{
    const auto attributes = layout->GetFontAttributesDictionary(CaptionStyleElement{0, 1500, 12, 0, kPortBlack});
    // Building the object lays out nothing; the line is made by the first GetCoreTextLine and then
    // kept.
    StCoreTextGuard unicode(u"abc", attributes);
    EXPECT_FALSE(unicode.HasCachedLine());
    ASSERT_NE(unicode.GetCoreTextLine(), nullptr);
    EXPECT_TRUE(unicode.HasCachedLine());
    // Setting equal text keeps the line, while different text drops it. The next request then
    // builds one from the new text, so a stale line is not handed out.
    unicode.SetCFString(u"abc");
    EXPECT_TRUE(unicode.HasCachedLine());
    unicode.SetCFString(u"abcd");
    EXPECT_FALSE(unicode.HasCachedLine());
    EXPECT_EQ(unicode.GetCoreTextLine()->Text(), u"abcd");

    // Text given as bytes needs the font family as well, to be converted to UTF-16.
    StCoreTextGuard bytes("xy", attributes, 1500);
    EXPECT_EQ(bytes.GetCFString(), u"xy");
    // Empty text gives a null line, and so do null attributes below, so callers have to test the
    // result before using it.
    StCoreTextGuard empty("", attributes, 1500);
    EXPECT_EQ(empty.GetCoreTextLine(), nullptr);
    StCoreTextGuard none("xy", nullptr, 1500);
    EXPECT_EQ(none.GetCoreTextLine(), nullptr);
}

TEST_F(PortText, DisplayListsSkipShapesOutsideTheVisibleArea)
{
    // The port covers 0 to 40 both ways. The first shape lies past the bottom right corner, the
    // second before the top left one, and the oval starts at 45, right of the edge.
    PixelPort port(40, 40);
    port->SetForeColor(kPortBlack);
    // Shapes that miss the port skip their operations too: the stroke and fill after them
    // have no path of their own.
    port->RenderPrimitives({RectOp(50, 50, 60, 60, GraphicPrimitive::kFill),
                            RectOp(-20, -20, -10, -10, GraphicPrimitive::kStroke),
                            RectOp(0, 45, 10, 60, GraphicPrimitive::kFill, GraphicPrimitive::kOval)},
                           false);
    EXPECT_EQ(PortEdges(port.Ink()), PortEdges(PortRect()));

    // The same port still draws a shape that is inside, so skipping the earlier ones left nothing
    // behind that blocks later operations.
    port->RenderPrimitives({RectOp(10, 10, 20, 20, GraphicPrimitive::kFill)}, false);
    EXPECT_EQ(PortEdges(port.Ink()), PortEdges(PortRect(10, 10, 20, 20)));
}

TEST_F(PortText, DisplayListScalesColoursDashesAndCorners)
{
    PixelPort port(60, 60);
    // Half a unit per pixel doubles lengths on the way to pixels: 5 units become 10 pixels.
    DocScale half(0.5);
    port->SetScale(&half);
    DocScale unit(1.0);
    const ZVColor red(RGBColor{0xFFFF, 0, 0});
    port->RenderPrimitives(
        {
            GraphicPrimitive(red, GraphicPrimitive::kSetFillColor),
            GraphicPrimitive(static_cast<const DocScale*>(nullptr)),  // push, keeps the port's scale
            RectOp(0, 0, 5, 5, GraphicPrimitive::kFill),  // 10 pixels
            GraphicPrimitive(GraphicPrimitive::kPopScale),
            GraphicPrimitive(&unit),  // push the unit scale
            RectOp(20, 20, 30, 30, GraphicPrimitive::kFill),  // 10 pixels at 20
            GraphicPrimitive(GraphicPrimitive::kPopScale),
            GraphicPrimitive(GraphicPrimitive::kPopScale),  // unpaired: ignored
            RectOp(20, 0, 25, 5, GraphicPrimitive::kFill),  // the port's scale again: 40..50
        },
        false);
    EXPECT_EQ(port.At(5, 5), 0xFFFF0000u);
    // Under the port's own scale this rectangle would fall on 40 to 60 and leave (25, 25) white.
    EXPECT_EQ(port.At(25, 25), 0xFFFF0000u);
    EXPECT_EQ(port.At(35, 35), 0xFFFFFFFFu);
    // Shows that the extra pop left the port's scale in force. With the unit scale the last
    // rectangle would cover rows 20 to 25 and miss row 45.
    EXPECT_EQ(port.At(5, 45), 0xFFFF0000u);

    // A round rectangle with corner 0 covers its corners like a rectangle; a dash of 0 ends
    // dashing, so the second line is solid.
    PixelPort shapes(60, 60);
    // This port has no scale, so coordinates are pixels. A primitive built from a lone double sets
    // the dash, which holds for the strokes after it until another one changes it.
    shapes->RenderPrimitives({RectOp(5, 5, 25, 25, GraphicPrimitive::kFill, GraphicPrimitive::kRoundedRectangle, 0),
                              RectOp(5, 30, 25, 50, GraphicPrimitive::kFill, GraphicPrimitive::kRoundedRectangle, 8),
                              GraphicPrimitive(4.0),
                              GraphicPrimitive(std::vector<GraphicPrimitive::Point>{{0, 35, 0}, {60, 35, 0}},
                                               GraphicPrimitive::kStroke, 2, GraphicPrimitive::kPolygon, false),
                              GraphicPrimitive(0.0),
                              GraphicPrimitive(std::vector<GraphicPrimitive::Point>{{0, 45, 0}, {60, 45, 0}},
                                               GraphicPrimitive::kStroke, 2, GraphicPrimitive::kPolygon, false)},
                             false);
    EXPECT_EQ(shapes.At(5, 5), 0xFF000000u);
    // (30, 5) is the second shape's corner pixel, which a radius of 8 cuts away.
    EXPECT_EQ(shapes.At(30, 5), 0xFFFFFFFFu);
    std::string dashed, solid;
    // Reads one pixel row through each line, from edge to edge. A single gap proves dashing, while
    // the solid line must have none in all 60 pixels.
    for (int x = 0; x < 60; ++x) {
        dashed += shapes.At(x, 35) == 0xFF000000u ? '#' : '.';
        solid += shapes.At(x, 45) == 0xFF000000u ? '#' : '.';
    }
    EXPECT_NE(dashed.find('.'), std::string::npos);
    EXPECT_EQ(solid, std::string(60, '#'));
}

TEST_F(PortText, DisplayListTextAndStateSaves)
{
    PixelPort port(80, 60);
    port->SetFont(1500, 20, 0);
    // The second restore has no save to match and must be harmless: the text after it still draws
    // with the port's font.
    port->RenderPrimitives({GraphicPrimitive(GraphicPrimitive::kSaveState),
                            GraphicPrimitive(GraphicPrimitive::kRestoreState),
                            GraphicPrimitive(GraphicPrimitive::kRestoreState),  // nothing left to restore
                            GraphicPrimitive(std::string("H"), GraphicPrimitive::Rect(30, 10, 30, 10)),
                            GraphicPrimitive(std::string(), GraphicPrimitive::Rect(30, 40, 30, 40))},
                           false);
    // The rectangle's top and left serve as baseline and start, giving the same ink as "H" drawn
    // directly at (10, 30). Ink from the empty string at 40 would have moved the right edge.
    EXPECT_EQ(PortEdges(port.Ink()), PortEdges(PortRect(16, 12, 30, 20)));
}

TEST_F(PortText, HighlightsMultiplyOnLightAndLightenOnDark)
{
    const auto highlighted = [](const ZVColor& back) {
        PixelPort port(20, 20);
        port->SetBackColor(back);
        // Fills all the pixels with the background first, as the highlight is blended with what is
        // already there.
        port->EraseRect(PortRect(0, 0, 20, 20));
        port->HilightPrimitives({RectOp(0, 0, 20, 20, GraphicPrimitive::kFill)});
        return port.At(10, 10);
    };
    // Multiplying with white leaves the highlight's own colour, 0xAAAAFF.
    EXPECT_EQ(highlighted(ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF})), 0xFFAAAAFFu);
    const std::uint32_t dark = highlighted(ZVColor(RGBColor{0, 0, 0}));
    EXPECT_NEAR(static_cast<int>((dark >> 16) & 0xFF), 0x80, 2);  // 0.75 of 0xAA
    EXPECT_NEAR(static_cast<int>(dark & 0xFF), 0xBF, 2);  // 0.75 of 0xFF
    // A dark channel alone is enough.
    const std::uint32_t green = highlighted(ZVColor(RGBColor{0xFFFF, 0x1000, 0xFFFF}));
    EXPECT_NEAR(static_cast<int>((green >> 16) & 0xFF), 0xFF, 2);  // lighten keeps the lighter red
}

TEST_F(PortText, CreatorCommentCarriesTheSignatureAndTheFrame)
{
    RecordingPort port;
    // The values exercise the byte order and the sign: 300 must be written as 01 2C, high byte
    // first, and -4 as FF FC.
    port.InsertPictureCreatorComment(PortRect(1, 2, 300, -4));
    ASSERT_EQ(port.kinds, std::vector<short>{498});
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    const std::string expected("ZVTD\0\0\0\x01\0\x02\x01\x2C\xFF\xFC\x47\x72\x89\x70\x68\xAF\x62\x6A", 22);
    EXPECT_EQ(port.bytes, expected);
}

TEST_F(PortText, WidgetsAndPopUpsWithoutAWindow)
{
    PixelPort port(60, 40);
    port->BannerRect(PortRect(0, 0, 40, 60), true);
    EXPECT_EQ(PortEdges(port.Ink()), PortEdges(PortRect(0, 0, 40, 60)));
    PixelPort arrow(20, 20);
    arrow->DrawPopupArrow(PortRect(0, 0, 20, 20), 0);
    const PortRect ink = arrow.Ink();
    // The arrow keeps within three pixels of the middle row, 10. Blank ink has top 0 and would
    // fail here, so this also proves that something was drawn.
    EXPECT_GE(ink.top, 7);
    EXPECT_LE(ink.bottom, 13);
    // With no window to measure from, the mouse position reads as 0.
    EXPECT_EQ(port->GetMousePos().x, 0);
    port->InvalRect(PortRect(0, 0, 5, 5));  // no window: nothing
}
