// Rectangles, ellipses and orbitals written as exchange graphics, read into a fresh page, drawn
// and written again.

#include "GraphicObjectServices.h"
#include "GraphicShapes.h"
#include "ShapeFrameKit.h"

#include "ReadBackKit.h"
#include "RecordingPort.h"
#include "ZVXTestKit.h"

#include "ZVXDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// The first graphic node of the tree, depth first.
ZVXGraphic* FirstGraphic(const ZVXObject& object)
{
    // Tests a child before going into it. The object passed in is not tested itself, and a tree
    // without graphics gives null.
    for (const auto& [tag, child] : object.Children()) {
        if (auto* graphic = dynamic_cast<ZVXGraphic*>(child))
            return graphic;
        if (ZVXGraphic* found = FirstGraphic(*child))
            return found;
    }
    return nullptr;
}

class GraphicShapesReadBack : public ReadBackTest {
protected:
    // Installed before each test body, since the page makes and reads its shapes through this
    // provider.
    GraphicShapesReadBack() { InstallGraphicObjectServices(); }
};

TEST_F(GraphicShapesReadBack, ShapesReadDrawAndWriteBackTheSame)
{
    Page& source = NewPage();
    ZVGraphicRectangle* box = Frame(source.MakeZVRectangle(-1), Point(100, 200, 0), Point(80, 0, 0), Point(0, 40, 0));
    // This style has rounded corners of 6 line widths, which the exchange form writes in
    // hundredths as 600.
    box->SetStylesFromSubtype(37);
    ZVGraphicEllipse* circle = Frame(source.MakeZVEllipse(-1), Point(400, 200, 0), Point(60, 0, 0), Point(0, 60, 0));
    ShapeOf(circle)->SetFadePercent(30);
    ZVGraphicEllipse* s = Frame(source.MakeZVEllipse(-1), Point(600, 200, 0), Point(30, 0, 0), Point(0, 12, 0));
    // Marks the ellipse as an orbital, so it counts as one below although its class is still
    // ZVGraphicEllipse.
    SetOrbitalEllipse(*s, true);
    s->SetShaded(true);
    ZVGraphicOrbital* p = source.MakeZVOrbital(ZVXOrbitalType(515), -1);
    Frame(p, Point(800, 200, 0), Point(0, -50, 0), Point(0, 0, 0));

    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    EXPECT_NE(xml.find("CornerRadius=\"600\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("FadePercent=\"300\""), std::string::npos) << xml;
    // A fade of 30 percent is written in tenths as 300. Shapes without a fade must leave the
    // attribute out, not write the full 1000.
    EXPECT_EQ(xml.find("FadePercent=\"1000\""), std::string::npos) << xml;

    Page& read = Read(*first);
    ASSERT_EQ(read.Graphics().size(), 4u);
    int orbitals = 0;
    for (ZVGraphic* graphic : read.Graphics())
        orbitals += graphic->IsOrbital() ? 1 : 0;
    // The marked ellipse and the lobed orbital.
    EXPECT_EQ(orbitals, 2);

    // Each draws between the picture comments: the rectangle and the lobes through their curves,
    // the faded circle and the shaded upright oval with the port's ovals.
    for (ZVGraphic* graphic : read.Graphics()) {
        RecordingPort port;
        CwPortBase* portRef = &port;
        graphic->DrawGraphicQD(portRef);
        const std::vector<std::string> names = port.Names();
        ASSERT_FALSE(names.empty());
        EXPECT_GE(std::count(names.begin(), names.end(), "comment"), 2);
        EXPECT_EQ(names.back(), "comment");
        // Decided by class and not by IsOrbital, because the s orbital is an ellipse and is
        // painted with ovals like the circle.
        const bool ovals = dynamic_cast<ZVGraphicEllipse*>(graphic) != nullptr;
        // Compares two truth values, so it fails when curves are missing from a rectangle or lobe
        // and also when they turn up in an ellipse.
        EXPECT_EQ(std::count(names.begin(), names.end(), "beziers") > 0, !ovals);
        EXPECT_EQ(std::count(names.begin(), names.end(), "paint oval") > 0, ovals);
    }

    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    // The whole text is compared, so an attribute lost, added or rounded differently on the way
    // through the page shows up here.
    EXPECT_EQ(zvxkit::WriteXML(*second), xml);
    EXPECT_EQ(zvxkit::WriteBinary(*second), zvxkit::WriteBinary(*first));
}

TEST_F(GraphicShapesReadBack, AnOvalFromTwoPointsGetsAShortMinorAxis)
{
    // No frame points: the head and tail give the centre and the major axis end.
    Page& source = NewPage();
    ZVGraphicEllipse* oval = Frame(source.MakeZVEllipse(-1), Point(0, 0, 0), Point(10, 0, 0), Point(0, 4, 0));
    ShapeOf(oval)->SetMajorAxis(Point(10, 0, 0));
    const std::unique_ptr<ZVXDocument> written = Written(source);
    ASSERT_TRUE(written);
    ZVXGraphic* node = FirstGraphic(*written);
    ASSERT_NE(node, nullptr);
    // Without the centre and the bounding box the reader has to fall back on the two points set
    // below.
    node->Center3D.present = false;
    node->boundingBox.present = false;
    node->Head3D.Set(ZVXPoint3D{0, 0, 0});
    // The node holds exchange units, so the page length of 10 is converted; reading turns it back
    // into a major axis of 10.
    node->Tail3D.Set(ZVXPoint3D{ToExchange(10), 0, 0});
    Page& read = Read(*written);
    ASSERT_EQ(read.Graphics().size(), 1u);
    const ZVGraphicShape* shape = ShapeOf(read.Graphics().front());
    // Compared exactly, as zero passes through the unit conversion unchanged, while the axes below
    // get a small slack.
    EXPECT_EQ(shape->GetCenter(), Point(0, 0, 0));
    EXPECT_NEAR(shape->GetMajorAxis().x, 10, 1e-3);
    EXPECT_NEAR(shape->GetMinorAxis().y, 4, 1e-3);
}

}  // namespace
