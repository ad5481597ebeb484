// Alternative groups: their layout, bounds and hits, rotation and flips with undo, the parser's
// members and valence, the atoms that name a group, and groups read back from exchange trees.

#include "AltGroupObject.h"
#include "GraphicObjectServices.h"
#include "TextObjectServices.h"

#include "AtomTestKit.h"
#include "ReadBackKit.h"
#include "RecordingPort.h"
#include "ScrapTextStyle.h"
#include "ZVXTestKit.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"

#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNamedAlternativeGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace testbed;
using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

Point Mid(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0}; }

// Installs the text, graphic and alternative group services for as long as the object lives, and
// keeps the ones they displace. As a plain struct it can serve as a member of fixtures with
// different bases.
struct Services {
    // The initialisers empty the three slots and save what was there before the body fills them.
    // Installing first would save the new services, and the destructor would then restore the
    // wrong ones.
    Services()
        : texts(ZvServices::TextObjects().Install(nullptr))
        , graphics(ZvServices::Graphics().Install(nullptr))
        , queries(ZvServices::Queries().Install(nullptr))
    {
        InstallTextObjectServices();
        InstallGraphicObjectServices();
        InstallAltGroupServices();
    }
    ~Services()
    {
        ZvServices::Queries().Install(queries);
        ZvServices::Graphics().Install(graphics);
        ZvServices::TextObjects().Install(texts);
    }
    std::shared_ptr<ZvTextObjectService> texts;
    std::shared_ptr<ZvGraphicService> graphics;
    std::shared_ptr<ZvQueryService> queries;
};

struct AltGroups : AtomPageTest {
    AltGroupObject& Group(const std::string& name, Point at = {1000, 1000, 0})
    {
        auto& group = dynamic_cast<AltGroupObject&>(*page.MakeAltGroup(at, -1));
        // The title is set without undo, so that a later PerformUndoSteps takes back only what the
        // test itself did and not the name.
        UndoDisabler noUndo(&document);
        group.SetText(name, false);
        return group;
    }
    // A member: an attachment point bonded (with the order) to an atom, both inside the frame.
    std::pair<ZVAtom*, ZVAtom*> Member(double x, double y, std::int8_t order = 1)
    {
        ZVAtom* point = AtomAt(x, y);
        // This type marks the atom as the attachment point. The parser reads the member's valence
        // from the bond at such a point, and without one it reports kNoAttachment.
        point->SetType(kAtomExternalConnection, kConnectionUnspecified);
        ZVAtom* atom = AtomAt(x + 100, y, point->GetOwnGroup());
        // The order passed here becomes the valence the parser finds: 1 for a single bond, 2 for a
        // double one.
        Bond(point, atom, order);
        return {point, atom};
    }
    // A member, so the services are in place before a test's body runs and are restored before the
    // base fixture is torn down.
    Services slots;
};

TEST_F(AltGroups, ANewGroupLaysItsBoxesOutUnderAndBesideItsTitle)
{
    AltGroupObject& group = Group("R1", {1000, 2000, 0});
    group.SetDrawSetting(kZVXProp_LineWidth, ZVVariant(1.0));
    {
        // Laid out again with a line width of 1, as the page would give it.
        UndoDisabler noUndo(&document);
        group.PlaceAt({1000, 2000, 0});
    }
    double a = 0;
    double h = 0;
    GetFirstLineMetrics(group, a, h);
    // The expected boxes are computed from these two numbers, so they must be real metrics and not
    // the zeros set above.
    ASSERT_GT(h, a);
    ASSERT_GT(a, 0);
    // The title box is a line plus 100 on each side and the pen; the frame a square twice its
    // height under it; the title's first line ends 100.5 above the frame.
    EXPECT_EQ(Sides(group.GetTextFrame()), Sides(Rect(2000 - h - 201, 1000, 2000, 1000 + 201 + a)));
    // The 201 is the margin of 100 twice plus the line width of 1. With a line height of 200 the
    // title box would be 401 high and the frame 802 on each side.
    const double side = 2 * (h + 201);
    EXPECT_EQ(Sides(group.GetGroupFrame()), Sides(Rect(2000, 1000, 2000 + side, 1000 + side)));
    // The text starts after the margin of 100 and half the line width. Vertically the position is
    // the first line's baseline, so the part of the line below it, h - a, comes off as well.
    EXPECT_DOUBLE_EQ(group.GetPos().x, 1100.5);
    EXPECT_DOUBLE_EQ(group.GetPos().y, 2000 - (h - a) - 100.5);
    // The bounds take in title and frame and grow by one line width on each side: the left goes
    // from 1000 to 999 and the top from 2000 - h - 201 to 2000 - h - 202.
    EXPECT_EQ(Sides(group.GetBoundsWithoutTags()), Sides(Rect(2000 - h - 202, 999, 2001 + side, 1001 + side)));
    // The bounds for containment leave out the title. They begin at 1999, one line width above the
    // frame.
    EXPECT_EQ(Sides(group.GetBoundsForContainment()), Sides(Rect(1999, 999, 2001 + side, 1001 + side)));
    EXPECT_TRUE(group.IsAltGroup());
    EXPECT_FALSE(group.IsParseable());
    EXPECT_TRUE(group.ValidSetting(kZVXProp_LineWidth));
    EXPECT_FALSE(group.ValidSetting(kZVXProp_InterpretChemically));
    ASSERT_EQ(group.GetStyles().size(), 1u);
    // The mask demands both bits of 96, that is 32 and 64, and leaves the other bits of the face
    // open.
    EXPECT_EQ(group.GetStyles()[0].face & 96, 96);
}

TEST_F(AltGroups, HitsAreOnTheTitleStripAndTheFrameOutlineButNotInsideTheFrame)
{
    AltGroupObject& group = Group("R1", {1000, 2000, 0});
    const Rect g = group.GetGroupFrame();
    // The points near an edge are set off by fractions or multiples of the tolerance, so the cases
    // hold whatever its value: half of it still hits, three times misses.
    const double t = group.GetInternTolerance();
    const struct {
        Point p;
        bool near;
    } cases[] = {
        {{1050, 1900, 0}, true},  // on the title
        {{g.left, (g.top + g.bottom) / 2, 0}, true},  // on the left edge
        {{g.right + t / 2, (g.top + g.bottom) / 2, 0}, true},  // just outside the right edge
        {{(g.left + g.right) / 2, g.bottom - t / 2, 0}, true},  // just inside the bottom edge
        {{(g.left + g.right) / 2, (g.top + g.bottom) / 2, 0}, false},  // well inside
        {{g.right + 3 * t, g.bottom + 3 * t, 0}, false},  // outside
    };
    for (const auto& c : cases)
        EXPECT_EQ(group.Near(c.p), c.near) << c.p.x << "," << c.p.y;
    // The middle of the frame is not near the group, yet tools 12 and 5 hit it there while tool 1
    // does not. What counts as a hit depends on the tool.
    EXPECT_TRUE(group.IsHitByTool(ToolID(12), Mid(g), false, false));
    EXPECT_TRUE(group.IsHitByTool(ToolID(5), Mid(g), false, false));
    EXPECT_FALSE(group.IsHitByTool(ToolID(1), Mid(g), false, false));
}

TEST_F(AltGroups, ATitleWiderThanTheFrameWidensTheBoundsTheHitsAndTheOutline)
{
    AltGroupObject& group = Group("R1");
    const double lw = group.GetPropLineWid();
    {
        UndoDisabler noUndo(&document);
        group.SetWrapWidth(3000);
        // The frame size is worked out again after the wrap width has changed, since the title box
        // has to follow the new width.
        group.SetFrameRectSize();
    }
    const Rect t = group.GetTextFrame();
    const Rect g = group.GetGroupFrame();
    ASSERT_GT(t.right, g.right);
    EXPECT_DOUBLE_EQ(t.bottom, g.top);
    EXPECT_DOUBLE_EQ(t.left, g.left);
    // The wrap width of 3000 gains the margin of 100 on both sides and one line width.
    EXPECT_DOUBLE_EQ(t.right, t.left + 3000 + 200 + lw);
    // The bounds reach to the farther of the box edge and the text's own extent. With a line width
    // of 1 the box ends 3201 from the left, but the text position plus 3200 lies at 3300.5, so the
    // text decides.
    EXPECT_DOUBLE_EQ(group.GetBoundsWithoutTags().right, std::max(t.right, group.GetPos().x + 3200) + lw);
    // The point lies to the right of the frame but still within the title box, so hits must follow
    // the wider of the two.
    EXPECT_TRUE(group.Near({t.right - 1, (t.top + t.bottom) / 2, 0}));

    RecordingPort port;
    CwPortBase* ref = &port;
    group.DrawGraphicQD(ref);
    double widest = 0;
    for (const RecordingPort::Op& op : port.ops)
        if (op.name == "line")
            widest = std::max(widest, op.values.at(2));
    // The line runs half its width inside the box, so that its outer side falls on the box edge.
    EXPECT_DOUBLE_EQ(widest, t.right - lw / 2);
}

TEST_F(AltGroups, RotationKeepsTheBoxesUprightAndOneUndoPutsThemBack)
{
    AltGroupObject& group = Group("R1");
    const Rect t0 = group.GetTextFrame();
    const Rect g0 = group.GetGroupFrame();
    const Point c = Mid(g0);
    const double s = g0.right - g0.left;
    const double a = M_PI / 4;
    qk::MatrixTemplate2D<double> turn{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
    // The shifts e and f are solved so that the frame's centre maps onto itself. The matrix then
    // turns by 45 degrees about that point and not about the origin.
    turn.e = c.x - turn.a * c.x - turn.c * c.y;
    turn.f = c.y - turn.b * c.x - turn.d * c.y;
    document.SetUndoLabel(219);
    group.Transform(turn);
    const Rect g = group.GetGroupFrame();
    // The frame stays an upright square and grows to enclose the turned one: a side of 1000
    // becomes about 1414, around the same centre.
    EXPECT_NEAR(g.right - g.left, s * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(g.bottom - g.top, s * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(Mid(g).x, c.x, 1e-9);
    EXPECT_NEAR(Mid(g).y, c.y, 1e-9);
    const Rect t = group.GetTextFrame();
    // The title box is neither turned nor stretched. It keeps its width and is set anew on the top
    // left corner of the larger frame.
    EXPECT_NEAR(t.left, g.left, 1e-9);
    EXPECT_NEAR(t.bottom, g.top, 1e-9);
    EXPECT_NEAR(t.right - t.left, t0.right - t0.left, 1e-9);

    // One call brings back both boxes, although the title was placed as a result of the frame's
    // change.
    document.PerformUndoSteps();
    EXPECT_EQ(Sides(group.GetGroupFrame()), Sides(g0));
    EXPECT_EQ(Sides(group.GetTextFrame()), Sides(t0));

    // Scaling takes the frame along; a plain move carries both boxes.
    document.SetUndoLabel(205);
    group.Transform(qk::MatrixTemplate2D<double>{2, 0, 0, 2, 0, 0});
    // The matrix scales about the origin, so the position doubles along with the size.
    EXPECT_EQ(Sides(group.GetGroupFrame()), Sides(Rect(2 * g0.top, 2 * g0.left, 2 * g0.bottom, 2 * g0.right)));
    EXPECT_DOUBLE_EQ(group.GetTextFrame().bottom, group.GetGroupFrame().top);
    const Rect scaled = group.GetGroupFrame();
    document.SetUndoLabel(200);
    // The last two entries are the shifts in x and y: left and right gain 30, top and bottom gain
    // 40.
    group.Transform(qk::MatrixTemplate2D<double>{1, 0, 0, 1, 30, 40});
    EXPECT_EQ(Sides(group.GetGroupFrame()),
              Sides(Rect(scaled.top + 40, scaled.left + 30, scaled.bottom + 40, scaled.right + 30)));
}

TEST_F(AltGroups, AHorizontalFlipSwapsALeftTitleToRightAndStaysInPlaceAboutItsOwnCentre)
{
    AltGroupObject& group = Group("R1");
    const Rect g0 = group.GetGroupFrame();
    const Rect t0 = group.GetTextFrame();
    // The axis lies in the middle of the wider of title and frame, which share their left edge.
    // Flipping about the frame's own middle would shift a group whose title sticks out.
    const double middle = g0.left + (std::max(t0.right, g0.right) - g0.left) / 2;
    ASSERT_EQ(group.GetDrawSetting(kZVXProp_CaptionJustification).AsInt(), 0);
    group.Flip(FlipType(0), {middle, 0, 0}, false);
    EXPECT_EQ(group.GetDrawSetting(kZVXProp_CaptionJustification).AsInt(), -1);
    EXPECT_EQ(Sides(group.GetGroupFrame()), Sides(g0));

    // An axis 500 away from the group's middle mirrors the group to twice that distance, hence the
    // 1000.
    group.Flip(FlipType(0), {middle + 500, 0, 0}, false);
    EXPECT_DOUBLE_EQ(group.GetGroupFrame().left, g0.left + 1000);
    document.PerformUndoSteps();
    EXPECT_EQ(Sides(group.GetGroupFrame()), Sides(g0));
    // The value is what it was before the first flip, which had set it to -1.
    EXPECT_EQ(group.GetDrawSetting(kZVXProp_CaptionJustification).AsInt(), 0);
}

TEST_F(AltGroups, TheParserFindsEachMemberWithItsValenceOrNamesWhatIsWrong)
{
    // Members are drawn at the frame's left; the frame is made large enough for three.
    auto frameFor = [](AltGroupObject& group) {
        const Rect g = group.GetGroupFrame();
        // The top left corner stays and only the far sides move, so positions counted from g.left
        // and g.top remain valid. The frame is read again afterwards, as the tests need what the
        // group really took.
        group.ResizeToFrame(Rect(g.top, g.left, g.top + 3000, g.left + 3000));
        return group.GetGroupFrame();
    };
    {
        // Placed far below the next group, so that the members drawn for that one do not land in
        // this frame.
        AltGroupObject& empty = Group("R1", {0, 10000, 0});
        frameFor(empty);
        EXPECT_EQ(AltGroupParser(&empty).status, AltGroupParser::kNoMember);
    }
    AltGroupObject& group = Group("R2");
    const Rect g = frameFor(group);
    Member(g.left + 300, g.top + 500, 1);
    Member(g.left + 300, g.top + 1500, 1);
    {
        AltGroupParser parser(&group);
        EXPECT_EQ(parser.status, 0);
        EXPECT_EQ(parser.valence, 1);
        // Each member is a fragment of its own. A fragment can hold more than atoms, such as the
        // bond, so the check counts just the atoms: the attachment point and its neighbour.
        ASSERT_EQ(parser.fragments.size(), 2u);
        for (const auto& fragment : parser.fragments)
            EXPECT_EQ(std::count_if(fragment->begin(), fragment->end(),
                                    [](ZVObject* o) { return dynamic_cast<ZVAtom*>(o) != nullptr; }),
                      2);
    }
    // A member straddling the right edge is refused, the others still found.
    ZVAtom* tail = Member(g.right - 400, g.top + 2500, 1).second;
    // The member's atom is 300 inside the right edge and this one 200 beyond it, so the bond
    // between them crosses the frame.
    ZVAtom* across = AtomAt(g.right + 200, g.top + 2500, tail->GetOwnGroup());
    Bond(tail, across);
    {
        AltGroupParser parser(&group);
        EXPECT_EQ(parser.status, AltGroupParser::kReachesOutside);
        // The refused member is not among the fragments, but the two whole ones are still
        // delivered next to the error status.
        EXPECT_EQ(parser.fragments.size(), 2u);
    }
    // A single- and a double-bonded member.
    AltGroupObject& mixed = Group("R3", {20000, 1000, 0});
    const Rect m = frameFor(mixed);
    Member(m.left + 300, m.top + 500, 1);
    // Each member is valid alone. The orders 1 and 2 disagree, so there is no single valence for
    // the group.
    Member(m.left + 300, m.top + 1500, 2);
    EXPECT_EQ(AltGroupParser(&mixed).status, AltGroupParser::kValenceDiffers);
}

TEST_F(AltGroups, AMemberWithoutAnAttachmentPointHasNoValence)
{
    AltGroupObject& group = Group("R1");
    const Rect g = group.GetGroupFrame();
    // Both atoms keep their ordinary type, so the fragment lies inside the frame but has nothing
    // that marks where it attaches.
    ZVAtom* a = AtomAt(g.left + 200, g.top + 300);
    Bond(a, AtomAt(g.left + 400, g.top + 300, a->GetOwnGroup()));
    EXPECT_EQ(AltGroupParser(&group).status, AltGroupParser::kNoAttachment);
    // A null group is allowed and is answered with a status of its own.
    EXPECT_EQ(AltGroupParser(nullptr).status, AltGroupParser::kNoGroup);
}

TEST_F(AltGroups, AnAtomNamesTheGroupWhoseTitleEqualsItsLabelAndARenameMarksThePageAgain)
{
    AltGroupObject& group = Group("R1");
    ZVAtom* node = AtomAt(5000, 5000);
    ZVText* label = node->MakeLabel(nullptr);
    ASSERT_NE(label, nullptr);
    {
        UndoDisabler noUndo(&document);
        label->SetText("R1", false);
    }
    // Nothing ties the atom to the group explicitly; the link comes from the label's text being
    // equal to the title.
    EXPECT_EQ(node->GetQueryFields().altGroup, &group);

    UndoDisabler noUndo(&document);
    group.SetText("R9", false);
    // Only the group's title has changed and the atom was not touched. An answer remembered from
    // before the rename would still point to the group.
    EXPECT_EQ(node->GetQueryFields().altGroup, nullptr);
    label->SetText("R9", false);
    EXPECT_EQ(node->GetQueryFields().altGroup, &group);
    label->SetText("R10", false);
    EXPECT_EQ(node->GetQueryFields().altGroup, nullptr);
}

// The opening tag that starts with the text, whole.
std::string Element(const std::string& xml, const std::string& start)
{
    const std::size_t at = xml.find(start);
    // The result stops before the closing bracket. Text that does not occur gives an empty string,
    // and without a bracket the rest of the document is returned.
    return at == std::string::npos ? std::string() : xml.substr(at, xml.find('>', at) - at);
}
// The node positions in document order.
std::vector<std::string> Positions(const std::string& xml)
{
    std::vector<std::string> found;
    for (std::size_t at = xml.find(" p=\""); at != std::string::npos; at = xml.find(" p=\"", at + 1))
        found.push_back(xml.substr(at, xml.find('"', at + 4) - at));
    return found;
}
int Count(const std::string& xml, const std::string& what)
{
    int n = 0;
    // The search goes on one character further each time, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (std::size_t at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1))
        ++n;
    return n;
}

// Gives the same services to tests built on the read-back base, which write a page to an exchange
// tree and read it into another page.
class AltGroupReadBack : public ReadBackTest {
protected:
    Services slots;
};

TEST_F(AltGroupReadBack, AGroupWithItsMembersReadsDrawsHitsAndWritesBackTheSame)
{
    Page& source = NewPage();
    auto* group = dynamic_cast<AltGroupObject*>(source.MakeAltGroup(Point(1000, 2000, 0), -1));
    ASSERT_NE(group, nullptr);
    {
        // Naming and sizing the group are preparation only and are kept out of the undo steps.
        UndoDisabler noUndo(source.GetDocument());
        group->SetText("R1", false);
        group->SetFrameRectSize();
        const Rect g = group->GetGroupFrame();
        group->ResizeToFrame(Rect(g.top, g.left, g.top + 2000, g.left + 2000));
    }
    const Rect g = group->GetGroupFrame();
    // The frame is 2000 high, so rows at 500 and 1500 lie well inside it, as do the atoms at 300
    // and 900 from its left.
    for (double y : {g.top + 500, g.top + 1500}) {
        ZVAtom* point = source.MakeZVAtom(Point(g.left + 300, y, 0), nullptr, -1);
        point->SetType(kAtomExternalConnection, kConnectionUnspecified);
        ZVAtom* atom = source.MakeZVAtom(Point(g.left + 900, y, 0), point->GetOwnGroup(), -1);
        source.MakeZVBond(point, atom, 1, 1, -1, -1, -1);
    }
    // Checked before writing, so that a wrong status after the read can be put down to the round
    // trip and not to the drawing.
    ASSERT_EQ(AltGroupParser(group).status, 0);

    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    // The valence is never set in this test. It is in the written text because the two
    // single-bonded members agree on it.
    EXPECT_NE(xml.find("Valence=\"1\""), std::string::npos) << xml;

    Page& read = Read(*first);
    const ZVObjectSet<ZVAltGroup*>& groups = read.AllObjects().RefreshCachedAltGroups();
    ASSERT_EQ(groups.size(), 1u);
    auto* back = dynamic_cast<AltGroupObject*>(*groups.begin());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetText(), "R1");
    // The frame must come back exactly, whereas the title box below is allowed a difference of
    // 1e-3, because fixed point numbers in steps of 1/65536 round it.
    EXPECT_EQ(Sides(back->GetGroupFrame()), Sides(g));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Sides(back->GetTextFrame())[i], Sides(group->GetTextFrame())[i], 1e-3);  // 16.16 points
    AltGroupParser parser(back);
    EXPECT_EQ(parser.status, 0);
    EXPECT_EQ(parser.fragments.size(), 2u);
    // The group read back answers hits like a newly made one: on the frame's edge, but not in its
    // middle.
    EXPECT_TRUE(back->Near({g.left, Mid(g).y, 0}));
    EXPECT_FALSE(back->Near(Mid(g)));

    RecordingPort port;
    CwPortBase* ref = &port;
    back->DrawGraphicQD(ref);
    EXPECT_EQ(port.Count("line"), 6);

    // Writing what was just read closes the circle: the second text is compared with the first.
    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    // The group node and its members come back the same; stacking numbers and the font ids of
    // the test's font table are renumbered by the read.
    const std::string again = zvxkit::WriteXML(*second);
    EXPECT_EQ(Element(again, "<altgroup"), Element(xml, "<altgroup"));
    // Members come in the order the parser finds them, which is not the drawing's order.
    std::vector<std::string> before = Positions(xml);
    std::vector<std::string> after = Positions(again);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // Sorting drops the order but keeps repeated positions, so a lost, added or shifted node would
    // still show.
    EXPECT_EQ(after, before);
    EXPECT_EQ(Count(again, "<fragment"), 2);
    // One attachment point for each of the two fragments, so the atom type has survived the round
    // trip as well.
    EXPECT_EQ(Count(again, "NodeType=\"ExternalConnectionPoint\""), 2);
}

}  // namespace
