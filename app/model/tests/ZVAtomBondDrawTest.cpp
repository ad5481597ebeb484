// Atoms and bonds drawn on a recording port and into a recording PostScript sink.

#include "AtomTestKit.h"
#include "RecordingPort.h"

#include "PageDraw.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testbed;

namespace {

using P = ZVObject::Point;

// Draws go to two recorders: the port keeps screen calls with their values and the sink keeps
// PostScript calls as text lines. Both start empty in each test and fill up across draws, so a
// test that draws more than once clears them or looks from the end of the log.
struct DrawTest : AtomPageTest {
    RecordingPort port;
    // The drawing calls take the port through this base pointer, while the tests read the results
    // back from the port member, which is the same object.
    CwPortBase* portRef = &port;
    RecordingPsSink sink;

    // Makes an atom on the page and stores its type, then its connection kind. The kind only
    // matters for external connection atoms, so other types leave it at 0.
    ZVAtom* Typed(double x, double y, std::int32_t type, std::int32_t kind = 0)
    {
        ZVAtom* atom = AtomAt(x, y);
        atom->StoreAtomType(type);
        atom->StoreExternalConnectionType(kind);
        return atom;
    }
    void SetSetting(ZVXDatumID id, const ZVVariant& value) { document.SetDrawSetting(id, value); }
    // Counts entries equal to the whole string, so an operator logged with operands is not found
    // by its name alone.
    int Logged(const std::string& entry) const
    {
        return static_cast<int>(std::count(sink.log.begin(), sink.log.end(), entry));
    }
};

// ---- atoms ----

TEST_F(DrawTest, OnlyAtomsWithMarksTakePartInThePasses)
{
    // An unmarked carbon answers no to both passes, and a full draw with port and sink at hand
    // must agree by recording nothing in either.
    ZVAtom* carbon = AtomAt(0, 0);
    EXPECT_FALSE(carbon->DrawWithGraphic());
    EXPECT_FALSE(carbon->DrawWithNonGraphic());
    carbon->Draw(portRef, &sink);
    EXPECT_TRUE(port.ops.empty());
    EXPECT_TRUE(sink.log.empty());

    EXPECT_TRUE(Typed(0, 0, kAtomHydrogenDot)->DrawWithGraphic());
    // The rank of a diamond is text, shown only with "showAttachRank".
    ZVAtom* diamond = Typed(0, 0, kAtomExternalConnection, kConnectionDiamond);
    EXPECT_TRUE(diamond->DrawWithGraphic());
    EXPECT_TRUE(diamond->DrawWithNonGraphic());
    services.preferences->values["showAttachRank"] = ZVVariant(false);
    EXPECT_FALSE(diamond->DrawWithNonGraphic());
    // The preference is still off here: a star is text too, but unlike the diamond's rank it does
    // not depend on "showAttachRank".
    EXPECT_TRUE(Typed(0, 0, kAtomExternalConnection, kConnectionStar)->DrawWithNonGraphic());
}

TEST_F(DrawTest, HydrogenDashBarsInWholePixels)
{
    // The only bond goes straight down: the bars stand above the atom.
    ZVAtom* dash = Typed(200, 200, kAtomHydrogenDash);
    Bond(dash, AtomAt(200, 800));
    // Negative is upwards, since y grows down the page. The bar checks below rely on this side
    // being chosen.
    ASSERT_LT(dash->CalcHDot(), 0);
    dash->DrawGraphicQD(portRef);
    // The atom's colour is the document's, so the port's fore colour is put back afterwards.
    EXPECT_EQ(
        port.Names(),
        (std::vector<std::string>{"fore colour", "comment", "paint rect", "paint rect", "comment", "fore colour"}));
    // Comments 140 and 141 open and close the group around the two bars, at the places the name
    // list above fixes.
    EXPECT_EQ(port.ops[1].values.front(), 140);
    EXPECT_EQ(port.ops[4].values.front(), 141);
    for (const RecordingPort::Op& op : port.ops) {
        if (op.name == "paint rect") {
            // Rectangle values run top, left, bottom, right, in pixels. At 20 units to the pixel
            // the atom's y of 200 is row 10, so no bar's bottom may pass 10.
            EXPECT_LE(op.values[2], 10) << "bar reaches below the atom's pixel row";
        }
    }

    // Under half a pixel of line width the bars stay a pixel thick.
    SetSetting(kZVXProp_LineWidth, ZVVariant(5.0));
    port.Clear();
    dash->DrawGraphicQD(portRef);
    const RecordingPort::Op* bar = port.First("paint rect");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->values[2] - bar->values[0], 1);
}

TEST_F(DrawTest, HydrogenDotIntoPostScript)
{
    ZVAtom* dot = Typed(100, 200, kAtomHydrogenDot);
    dot->DrawGraphicPS(&sink);
    ASSERT_EQ(sink.log.size(), 6u);
    EXPECT_EQ(sink.log[0], "gsave");
    // Only the start of the entry is compared, so the test does not depend on the colour's values.
    EXPECT_EQ(sink.log[1].rfind("colour", 0), 0u);
    // The centre is the atom's position divided by 20: 100 gives 5 and 200 gives 10.
    EXPECT_EQ(sink.log[2], "point 5 10");
    EXPECT_EQ(sink.log[3], "num 3");  // 2.5 pixels, rounded away from zero
    EXPECT_EQ(sink.log[4], "op 5");
    EXPECT_EQ(sink.log[5], "grestore");
}

TEST_F(DrawTest, AttachmentDiamondIsFilledAndItsRankShowsInTheBackground)
{
    ZVAtom* point = Typed(100, 100, kAtomExternalConnection, kConnectionDiamond);
    point->DrawGraphicQD(portRef);
    EXPECT_EQ(port.Count("paint poly"), 1);
    EXPECT_EQ(port.Count("frame poly"), 0);

    point->DrawNonGraphicQD(portRef);
    ASSERT_EQ(services.view->rankIndicators.size(), 1u);
    EXPECT_EQ(services.view->rankIndicators[0].invert, 0);
    EXPECT_EQ(services.view->rankIndicators[0].text, "1");

    sink.nonGraphic = true;
    point->DrawNonGraphicPS(&sink);
    // The number's colour is the background; the remembered colour comes back after it.
    const auto number = std::find(sink.log.begin(), sink.log.end(), "string 1");
    ASSERT_NE(number, sink.log.end());
    // The background colour is set two entries before the number, with one other entry in between.
    EXPECT_EQ(*(number - 2), "colour 0 0 0 2");
    EXPECT_EQ(sink.log.back(), "colour 0 0 0 3");
}

TEST_F(DrawTest, ShapedConnectionPointsDrawTemporaryShapes)
{
    // The drawing code makes and drops the arrow itself, so the test can only reach it through the
    // factory's hook, at the moment it is made.
    services.factories->onMade = [](ZVObject& made) {
        if (auto* arrow = dynamic_cast<TestArrow*>(&made))
            arrow->takesAllSettings = true;
    };
    std::vector<ShapeDrawing>& drawn = services.factories->shapeDrawings;

    ZVAtom* bead = Typed(100, 100, kAtomExternalConnection, kConnectionPolymerBead);
    double r = bead->CalcRankIndicator();
    bead->DrawGraphicQD(portRef);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].what, "ZVGraphicEllipse to port");
    EXPECT_TRUE(drawn[0].shaded);
    EXPECT_EQ(drawn[0].centre, P(100, 100, 0));
    // The axis ends lie r / 2 from the centre, so the bead is a circle with the rank indicator's
    // size as its diameter.
    EXPECT_EQ(drawn[0].majorEnd, P(100 - r / 2, 100, 0));
    EXPECT_EQ(drawn[0].minorEnd, P(100, 100 - r / 2, 0));

    // The bond runs up to the wavy point: the wavy line lies across it, at half the bold width.
    drawn.clear();
    ZVAtom* wavy = Typed(100, 100, kAtomExternalConnection, kConnectionWavy);
    Bond(AtomAt(100, 400), wavy);
    r = wavy->CalcRankIndicator();
    wavy->DrawGraphicQD(portRef);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].what, "ZVArrow to port");
    EXPECT_TRUE(drawn[0].wavy);
    // For an arrow, centre and majorEnd hold the line's two ends. The bond is vertical, so the
    // line is horizontal, 2r long, with its middle on the atom.
    EXPECT_EQ(drawn[0].centre, P(100 - r, 100, 0));
    EXPECT_EQ(drawn[0].majorEnd, P(100 + r, 100, 0));
    EXPECT_DOUBLE_EQ(drawn[0].boldWidth, page.GetDrawSetting(kZVXProp_BoldWidth).AsDouble() / 2);

    // A residue mark is a faded diamond; the hot-key atom gets an inner one on screen only.
    drawn.clear();
    ZVAtom* residue = Typed(100, 100, kAtomExternalConnection, kConnectionPeptide);
    document.SetHotKeyObject(residue);
    r = residue->CalcRankIndicator();
    residue->DrawGraphicQD(portRef);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].faded && drawn[1].faded);
    EXPECT_EQ(drawn[0].majorEnd, P(100 - r / 4, 100 - r / 6, 0));
    EXPECT_EQ(drawn[0].minorEnd, P(100 + r / 4, 100 - r / 6, 0));
    // The inner diamond has half the outer one's offsets: r / 4 and r / 6 become r / 8 and r / 12.
    EXPECT_EQ(drawn[1].majorEnd, P(100 - r / 8, 100 - r / 12, 0));
    EXPECT_EQ(drawn[1].minorEnd, P(100 + r / 8, 100 - r / 12, 0));
    drawn.clear();
    residue->DrawGraphicPS(&sink);
    // The residue is still the hot-key atom, yet the sink gets a single shape.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].what, "ZVGraphicRectangle to sink");
    EXPECT_EQ(drawn[0].colour, residue->GetColor());
    EXPECT_EQ(sink.log.front(), "gsave");
    EXPECT_EQ(sink.log.back(), "grestore");

    // The shapes went with their drawing.
    for (ZVObject* object : page.GetRegistry())
        EXPECT_TRUE(dynamic_cast<ZVGraphic*>(object) == nullptr && dynamic_cast<ZVArrow*>(object) == nullptr);
}

TEST_F(DrawTest, AStarMarkLeavesAnUnmodifiedDocumentUnmodified)
{
    ZVAtom* star = Typed(300, 200, kAtomExternalConnection, kConnectionStar);
    star->DrawGraphicQD(portRef);
    EXPECT_EQ(port.Count("paint poly"), 0);  // no diamond under a star

    std::vector<std::string> drawn;
    // Laying the temporary text out marks the document modified, as a real text may.
    services.labels->onLabelMade = [&](TestText& text) {
        // The hook runs when the star's text is drawn, which proves both that it was drawn and
        // that the modified flag was raised during the drawing.
        text.onDraw = [&](const TestText& t) {
            drawn.push_back(t.GetText() + " font " + std::to_string(t.GetStyles().at(0).font));
            document.SetModified();
        };
    };
    // Building the atom may have marked the document, so the flag is cleared just before the draw
    // under test.
    document.SetModifiedFlag(false);
    star->DrawNonGraphicQD(portRef);
    EXPECT_EQ(drawn, std::vector<std::string>{"* font 23"});
    EXPECT_FALSE(document.IsModified());

    // A document modified before stays so; PostScript draws the same star.
    document.SetModifiedFlag(true);
    sink.nonGraphic = true;
    star->DrawNonGraphicPS(&sink);
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DrawTest, ALoneMultiCentreAtomDrawsItsNodesMarker)
{
    int alive = 0;
    ZVAtom* atom = Typed(100, 200, kAtomMultiCenter);
    TestMultiCenterNode node(alive, atom);
    atom->SetMultiCenterNode(&node);
    EXPECT_TRUE(atom->DrawWithGraphic());
    atom->DrawGraphicQD(portRef);
    EXPECT_EQ(node.log, std::vector<std::string>{"marker on port"});

    node.variable = true;
    atom->DrawGraphicPS(&sink);
    const double lineWidth = page.GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    // Only the last six entries are compared, so whatever the marker logs before them is left
    // open.
    const std::vector<std::string> tail(sink.log.end() - 6, sink.log.end());
    // The line width appears twice: rounded to pixels before op 44, then in document units as the
    // dot's size. A width of 20 would give "num 1" and later "num 20".
    EXPECT_EQ(tail,
              (std::vector<std::string>{"num " + std::to_string(static_cast<int>(std::round(lineWidth / 20))), "op 44",
                                        "point 5 10", "num " + std::to_string(int(lineWidth)), "op 5", "grestore"}));
    // The node is a local of this test and dies before the fixture's page, so the atom must let go
    // of it first.
    atom->SetMultiCenterNode(nullptr);
}

// ---- bonds ----

TEST_F(DrawTest, BondsOfCoincidentAtomsDrawNothing)
{
    ZVBond* bond = Bond(AtomAt(50, 50), AtomAt(50, 50));
    bond->Validate();
    bond->DrawGraphicQD(portRef);
    EXPECT_TRUE(port.ops.empty());
}

TEST_F(DrawTest, ThinPartsAreRoundEndedLinesButCurvesStayCurves)
{
    page.GetScale()->scale = 100;  // line width 20 is a fifth of a pixel
    ZVBond* plain = Bond(AtomAt(0, 0), AtomAt(600, 0));
    plain->Validate();
    plain->DrawGraphicQD(portRef);
    EXPECT_EQ(port.Count("line"), 1);
    EXPECT_EQ(port.First("round ends")->values.front(), 1);
    EXPECT_EQ(port.Count("paint poly"), 0);

    port.Clear();
    ZVBond* wavy = Bond(AtomAt(0, 1000), AtomAt(600, 1000), 1, 9);
    wavy->Validate();
    ASSERT_FALSE(wavy->GetParts().empty());
    wavy->DrawGraphicQD(portRef);
    // The wavy bond is just as thin at this scale, but replacing its parts by straight lines would
    // lose the wave.
    EXPECT_EQ(port.Count("line"), 0);
    EXPECT_GE(port.Count("beziers"), 1);
}

TEST_F(DrawTest, SeveralPartsAreBracketedByComments)
{
    struct Case {
        std::int8_t order;
        bool bracketed;
    };
    double y = 0;
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        port.Clear();
        ZVBond* bond = Bond(AtomAt(0, y), AtomAt(600, y), c.order);
        y += 1000;
        bond->Validate();
        bond->DrawGraphicQD(portRef);
        // The order is cast to int for the message, as an int8_t would be printed as a character.
        EXPECT_EQ(port.Count("comment"), c.bracketed ? 2 : 0) << int(c.order);
        if (c.bracketed) {
            EXPECT_EQ(port.First("comment")->values.front(), 140);
            EXPECT_EQ(port.ops.back().values.front(), 141);
        }
    }
}

TEST_F(DrawTest, InPostScriptOnlyHollowWedgesAreStroked)
{
    ZVBond* hollow = Bond(AtomAt(0, 0), AtomAt(600, 0), 1, 10);
    hollow->DrawGraphicPS(&sink);
    // One stroke is expected for each part the bond built, so the test does not fix how many parts
    // a wedge has.
    EXPECT_EQ(Logged("stroke"), static_cast<int>(hollow->GetParts().size()));
    EXPECT_EQ(Logged("fill"), 0);

    sink.log.clear();
    ZVBond* solid = Bond(AtomAt(0, 1000), AtomAt(600, 1000), 1, 7);
    solid->DrawGraphicPS(&sink);
    EXPECT_EQ(Logged("fill"), static_cast<int>(solid->GetParts().size()));
    EXPECT_EQ(Logged("stroke"), 0);
    EXPECT_EQ(Logged("gsave"), Logged("grestore"));
}

TEST_F(DrawTest, AnInvalidBondOffScreenDrawsOneStandInLine)
{
    // The line width in whole pixels, at least one.
    for (const auto& [width, pixels] : {std::pair{60.0, 3.0}, std::pair{4.0, 1.0}}) {
        // A fresh document for each width keeps the setting away from the fixture's page. The port
        // is shared, so it is cleared before each draw.
        TestDocument other;
        Page& onOther = other.NewPage();
        other.SetDrawSetting(kZVXProp_LineWidth, ZVVariant(width));
        ZVBond* bond = onOther.MakeZVBond(onOther.MakeZVAtom(P(0, 0, 0), nullptr, -1),
                                          onOther.MakeZVAtom(P(600, 0, 0), nullptr, -1), 1, 1, -1, -1, -1);
        bond->Invalidate();
        ASSERT_FALSE(bond->IsValid());
        port.Clear();
        bond->DrawGraphicQD(portRef);
        EXPECT_FALSE(bond->IsValid());
        EXPECT_EQ(port.Count("line"), 1);
        EXPECT_EQ(port.First("pen size")->values.front(), pixels) << width;
        // The line's ends are recorded in document units, 600 and not 30, while the pen size above
        // is in pixels.
        EXPECT_EQ(port.First("line")->values, (std::vector<double>{0, 0, 600, 0}));
    }
}

TEST_F(DrawTest, PrintedBondsKeepTheirTagsWithoutRankNumbers)
{
    ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(600, 0));
    std::vector<std::string> log;
    auto* tag = new TestTag(&page, "custom");
    tag->drawLog = &log;
    bond->SetTag("custom", tag, true);
    // Switching rank numbers off must not switch off the whole text pass: the tag still reaches
    // the sink, once.
    services.preferences->values["showAttachRank"] = ZVVariant(false);
    sink.nonGraphic = true;
    bond->DrawNonGraphicPS(&sink);
    EXPECT_EQ(log, std::vector<std::string>{"text to sink"});
}

}  // namespace
