// Arrows written as exchange nodes, read into a fresh page through the document reader and
// written again: both forms agree, and the older graphic form rides along for old readers.

#include "ArrowObject.h"
#include "ArrowTestKit.h"
#include "ReadBackKit.h"

#include "ZVXTestKit.h"

#include "ZVXArrow.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXMLParser.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// Gathers the descendants of the wanted node type depth first, each match ahead of the matches
// beneath it; the object passed in is not tested itself. The pointers belong to the tree, so they
// are good only while the document lives.
template <class Node>
std::vector<Node*> NodesOf(const ZVXObject& object)
{
    std::vector<Node*> found;
    for (const auto& [tag, child] : object.Children()) {
        if (auto* node = dynamic_cast<Node*>(child))
            found.push_back(node);
        // Descends whether or not the child itself matched, so nodes nested inside a match are
        // found too.
        for (Node* inner : NodesOf<Node>(*child))
            found.push_back(inner);
    }
    return found;
}

// The text with every id and reference to one blanked.
std::string WithoutIDs(const std::string& xml)
{
    // Only the digits go: id="12" becomes id="", so an id that is there in one text and absent
    // from the other still shows as a difference.
    return std::regex_replace(xml, std::regex("(id|SupersededBy)=\"[0-9]+\""), "$1=\"\"");
}

class ArrowReadBack : public ReadBackTest {
protected:
    // As a member it is built before the test body runs, so the slot is filled before the first
    // arrow is made.
    ScopedService<ZvArrowService> arrows{ZvServices::Arrows(), std::make_shared<ArrowsWithTestCurves>()};
};

TEST_F(ArrowReadBack, ArrowsOfEveryKindWriteBackTheSame)
{
    Page& source = NewPage();
    // The preset goes on first and the ends are placed after it, head before tail. The arrow is
    // returned so that a call can set one more property on it.
    const auto add = [&source](std::int32_t preset, const Point& head, const Point& tail) {
        auto* arrow = ZVArrowObject::Of(source.MakeZVArrow(-1));
        arrow->ApplySubtype(preset);
        arrow->SetStartAndTail(head, tail);
        return arrow;
    };
    add(7, Point(0, 0, 0), Point(600, 0, 0));  // half-turn arc
    add(24, Point(1000, 0, 0), Point(2000, 0, 0));  // one-sided right
    add(139, Point(0, 800, 0), Point(1200, 800, 0));  // unbalanced equilibrium
    add(17, Point(0, 1600, 0), Point(1200, 1600, 0))->SetFadePercent(30);  // hollow block, faded
    add(131, Point(0, 2400, 0), Point(1200, 2400, 0))->SetDipole(true);  // no-go and dipole
    add(142, Point(0, 3200, 0), Point(600, 3200, 0));  // elliptical arc: its axes come back

    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    EXPECT_NE(xml.find("HeadSize=\"-2250\""), std::string::npos) << xml;
    // The fade of 30 percent is written in tenths of a percent, hence 300.
    EXPECT_NE(xml.find("FadePercent=\"300\""), std::string::npos) << xml;
    // The arrow node holds the half turn in whole degrees, unlike the graphic node, which counts
    // tenths.
    EXPECT_NE(xml.find("AngularSize=\"-180\""), std::string::npos) << xml;
    // Each arrow also goes out in the older form, marked as replaced by its arrow node.
    const std::vector<ZVXArrow*> nodes = NodesOf<ZVXArrow>(*first);
    const std::vector<ZVXGraphic*> older = NodesOf<ZVXGraphic>(*first);
    // The cast in NodesOf would also count derived types, so two counts of six show that neither
    // form is picked up as the other.
    ASSERT_EQ(nodes.size(), 6u);
    ASSERT_EQ(older.size(), 6u);
    for (const ZVXGraphic* graphic : older)
        EXPECT_NE(graphic->supersededBy, 0);

    Page& read = Read(*first);
    // Twelve nodes went in and six arrows come out: the superseded graphics must not be read as
    // arrows of their own.
    ASSERT_EQ(read.Arrows().size(), 6u);
    std::vector<std::int32_t> subtypes;
    for (const ZVArrow* arrow : read.Arrows())
        subtypes.push_back(arrow->GetSubtype());
    // The order matters as well as the content, because the loop below pairs source and read
    // arrows by index.
    EXPECT_EQ(subtypes, (std::vector<std::int32_t>{7, 24, 139, 17, 131, 142}));
    for (std::size_t i = 0; i < read.Arrows().size(); ++i) {
        const Point a = source.Arrows()[i]->GetTailPoint();
        const Point b = read.Arrows()[i]->GetTailPoint();
        EXPECT_NEAR(a.x, b.x, 0.01) << i;
        EXPECT_NEAR(a.y, b.y, 0.01) << i;
    }

    // Comparing the whole text of a second writing covers the attributes that no check above
    // names, such as the dipole mark and the axes of the elliptical arc.
    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    // The read arrows keep the ids of their nodes, so only the ids move.
    EXPECT_EQ(WithoutIDs(zvxkit::WriteXML(*second)), WithoutIDs(xml));
}

TEST_F(ArrowReadBack, TheOlderFormSnapsArcsAndSizesToItsOwnPresets)
{
    Page& page = NewPage();
    struct Case {
        std::int32_t preset;
        double arc;
        std::int16_t angular;
        std::int16_t headSize;
        ZVXArrowType type;
    };
    // Arcs go in as degrees and are expected back in tenths, snapped to a preset: 135 becomes 120
    // and so 1200, 100 becomes 90 and so 900. With a full head the sign is kept, so -100 gives
    // -900.
    const Case cases[] = {
        {13, 135, 1200, 1000, kZVXArrowType_FullHead},
        {13, 100, 900, 1000, kZVXArrowType_FullHead},
        {13, -100, -900, 1000, kZVXArrowType_FullHead},
        {36, -180, 1800, 0, kZVXArrowType_NoHead},  // a headless arc: the angle negated
        {16, 0, 0, 1200, kZVXArrowType_RetroSynthetic},
        {10, 0, 0, 600, kZVXArrowType_RetroSynthetic},
        {17, 0, 0, 1200, kZVXArrowType_Hollow},
    };
    for (const Case& c : cases) {
        auto* arrow = ZVArrowObject::Of(page.MakeZVArrow(-1));
        arrow->ApplySubtype(c.preset);
        // Set after the preset so that the case's own angle is the one written; preset 13 is used
        // with three different angles.
        arrow->SetArcAngle(c.arc);
        arrow->SetStartAndTail(Point(0, 0, 0), Point(1000, 0, 0));
        std::int32_t id = 100;
        const std::unique_ptr<ZVXObject> written = arrow->WriteZVXSuperseded(page.AllObjects(), id);
        const auto* node = dynamic_cast<const ZVXGraphic*>(written.get());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->AngularSize, c.angular) << c.preset << " " << c.arc;
        EXPECT_EQ(node->HeadSize, c.headSize) << c.preset << " " << c.arc;
        EXPECT_EQ(node->ArrowType, c.type) << c.preset << " " << c.arc;
        // The flag is apart from the value, so this tells an unset point from one at the origin.
        EXPECT_FALSE(node->Head3D.present);
    }
}

TEST_F(ArrowReadBack, AbsentAttributesTakeTheNodesDefaults)
{
    ZVXMLParser parser;
    // The node gives its head type and size, fade and both ends. Ratio, centre size and head width
    // are left out, so the checks on them below see the defaults.
    ASSERT_EQ(parser.parseString("<?xml version=\"1.0\"?><ZVXML><page id=\"1\">"
                                 "<arrow id=\"2\" ArrowheadHead=\"Full\" HeadSize=\"1000\" FadePercent=\"-300\""
                                 " Head3D=\"10 0 0\" Tail3D=\"100 0 0\"/>"
                                 "</page></ZVXML>"),
              1);
    const std::unique_ptr<ZVXDocument> tree(parser.ReleaseDocument());
    ASSERT_TRUE(tree);
    Page& page = Read(*tree);
    ASSERT_EQ(page.Arrows().size(), 1u);
    const auto* arrow = ZVArrowObject::Of(page.Arrows().front());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetEquilibriumRatio(), 1.0);
    // The sign of -300 is dropped and the tenths become whole percents.
    EXPECT_EQ(arrow->GetFadePercent(), 30);
    // Head sizes are stored in hundredths, so 1000 reads as 10; the defaults below come to 0.875
    // and 0.25 of that.
    EXPECT_EQ(arrow->GetHeadSize(), 10);
    EXPECT_EQ(arrow->Settings().headCenterSize, 8.75);
    EXPECT_EQ(arrow->Settings().headWidth, 2.5);
    EXPECT_EQ(arrow->GetHeadPositionStart(), kZVXArrowHeadPosition_Full);
    // The XML names no preset, so the subtype has to be worked out from the attributes.
    EXPECT_EQ(arrow->GetSubtype(), 2);
    // Node coordinates are scaled by 20 on reading: 10 becomes 200 and 100 becomes 2000.
    EXPECT_NEAR(arrow->GetHeadPoint().x, 200, 1e-9);
    EXPECT_NEAR(arrow->GetTailPoint().x, 2000, 1e-9);
}

}  // namespace
