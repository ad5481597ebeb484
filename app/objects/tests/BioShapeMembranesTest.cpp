// Membranes: the elliptical-arc and spacing geometry, ornaments drawn along the base curve, their
// bounds and hits, the handles and the scaling of the sizes.

#include "BioObjectServices.h"
#include "BioShapes.h"
#include "GraphicObjectServices.h"
#include "GraphicShapes.h"

#include "ReadBackKit.h"
#include "RecordingPort.h"

#include "DocScale.h"
#include "ZVXBioShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

constexpr double kPi = std::numbers::pi;

class Membranes : public ReadBackTest {
protected:
    Membranes()
    {
        InstallBioObjectServices();
        InstallGraphicObjectServices();
    }

    // A membrane about the centre; the line runs from centre - major to centre + major.
    ZVOrnamentedShape& Make(ZVXBioShapeType kind, double size, Point major = {500, 0, 0}, Point minor = {0, 1, 0})
    {
        auto* shape = dynamic_cast<ZVOrnamentedShape*>(page.MakeZVBioShapeBase(kind, -1));
        EXPECT_NE(shape, nullptr);
        shape->SetCenter({2000, 2000, 0});
        shape->SetMajorAxis(major);
        shape->SetMinorAxis(minor);
        std::vector<double> values = shape->ParamValues();
        values[0] = size;
        shape->SetParamValues(values);
        return *shape;
    }

    // The heads drawn: circles, framed by the port's ovals.
    static int Heads(const RecordingPort& port) { return port.Count("frame oval"); }
    static int WavyTails(const RecordingPort& port)
    {
        int n = 0;
        for (const auto& op : port.ops)
            n += op.name == "beziers" && !op.values.empty() && op.values.back() == 0;
        return n;
    }

    Page& page = NewPage();
};

std::vector<double> Xs(const std::vector<BioPoint>& points)
{
    std::vector<double> xs;
    for (const BioPoint& p : points)
        xs.push_back(p.x);
    return xs;
}

TEST(MembraneGeometry, OrnamentsFitAWholeNumberOfSpacingsAlongTheCurve)
{
    struct Case {
        const char* what;
        std::vector<BioPoint> polyline;
        double spacing;
        std::vector<double> xs;
    };
    const std::vector<BioPoint> square = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}, {0, 0, 0}};
    const Case cases[] = {
        {"exactly four sizes: five, at both ends",
         {{0, 0, 0}, {400, 0, 0}, {1000, 0, 0}},
         250,
         {0, 250, 500, 750, 1000}},
        {"4.4 sizes: five at a stretched spacing", {{0, 0, 0}, {1100, 0, 0}}, 250, {0, 275, 550, 825, 1100}},
        {"under one size: the second past the end", {{0, 0, 0}, {200, 0, 0}}, 250, {0, 250}},
        {"closed: one spacing in, the start not doubled", square, 1000, {1000, 1000, 0, 0}},
        {"a single point", {{5, 5, 0}}, 250, {}},
        {"no spacing", {{0, 0, 0}, {1000, 0, 0}}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<BioPoint> points;
        std::vector<double> slopes;
        EquiDistancePoints(c.polyline, c.spacing, points, slopes);
        const std::vector<double> xs = Xs(points);
        ASSERT_EQ(xs.size(), c.xs.size()) << c.what;
        ASSERT_EQ(slopes.size(), points.size()) << c.what;
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-9) << c.what << " at " << i;
    }
    std::vector<BioPoint> points;
    std::vector<double> slopes;
    EquiDistancePoints(square, 1000, points, slopes);
    EXPECT_EQ(slopes[0], 1000000.0);  // along a vertical side
    EXPECT_EQ(slopes[1], 0.0);
}

TEST(MembraneGeometry, HeadsStandAcrossTheCurveAtTheElementSize)
{
    BioPoint a;
    BioPoint b;
    CalcOrnamentCenters({100, 100, 0}, 0, 30, a, b);
    EXPECT_EQ(a, BioPoint(100, 130, 0));
    EXPECT_EQ(b, BioPoint(100, 70, 0));
    CalcOrnamentCenters({0, 0, 0}, 1, 30, a, b);
    EXPECT_GT(a.x, 0);  // on the side of larger x
    EXPECT_NEAR(std::hypot(a.x, a.y), 30, 1e-9);
    EXPECT_NEAR(a.x + a.y, 0, 1e-9);  // perpendicular to the slope
    EXPECT_EQ(b, BioPoint(-a.x, -a.y, 0));
    CalcOrnamentCenters({0, 0, 0}, 1000000, 30, a, b);
    EXPECT_NEAR(a.x, 30, 1e-6);

    BioPoint out;
    EXPECT_EQ(CircleIntersectsLine2DCloser({0, 0, 0}, 10, {0, 0, 0}, {100, 0, 0}, out), 2);
    EXPECT_NEAR(out.x, 10, 1e-9);
    EXPECT_EQ(CircleIntersectsLine2DCloser({0, 0, 0}, 10, {0, 0, 0}, {-100, 0, 0}, out), 2);
    EXPECT_NEAR(out.x, -10, 1e-9);
    EXPECT_EQ(CircleIntersectsLine2DCloser({0, 0, 0}, 10, {0, 50, 0}, {100, 50, 0}, out), 0);
    EXPECT_EQ(out, BioPoint());
}

TEST(MembraneGeometry, EllipticalArcsRunFromTheStartForwardToTheEnd)
{
    struct Case {
        double a0, a1;
        std::size_t points;
        double start, end;
    };
    const Case cases[] = {
        {0, 0, 4, 0, 0.02},  // a tiny visible arc
        {0, kPi / 2, 10, 0, kPi / 2},  // three segments
        {0, 2 * kPi, 28, 0, 2 * kPi},  // a full turn in nine
        {3, 1, 19, 3, 1 + 2 * kPi},  // the end raised by a turn: six segments
        {-kPi / 2, 0, 10, 3 * kPi / 2, 2 * kPi},  // a negative start taken once round
        {1, 1.5, 4, 1, 1.5},
    };
    const double rx = 1200;
    const double ry = 900;
    for (const Case& c : cases) {
        ShapeDescr arc;
        CalcRotatedEllipticalArc(rx, ry, c.a0, c.a1, arc);
        ASSERT_EQ(arc.points.size(), c.points) << c.a0 << " " << c.a1;
        EXPECT_NEAR(arc.points.front().x, rx * std::cos(c.start), 1e-6);
        EXPECT_NEAR(arc.points.front().y, ry * std::sin(c.start), 1e-6);
        EXPECT_NEAR(arc.points.back().x, rx * std::cos(c.end), 1e-6);
        EXPECT_NEAR(arc.points.back().y, ry * std::sin(c.end), 1e-6);
        // Every anchor lies on the ellipse.
        for (std::size_t i = 0; i < arc.points.size(); i += 3) {
            const BioPoint& p = arc.points[i];
            EXPECT_NEAR(p.x * p.x / (rx * rx) + p.y * p.y / (ry * ry), 1, 1e-9);
        }
    }
    // The cubic keeps to the curve between its anchors too.
    const std::vector<BioPoint> q = CalcSmallRotatedEllipticalArc(1000, 1000, 0, kPi / 4);
    const BioPoint mid = (q[0] + q[1] * 3 + q[2] * 3 + q[3]) * 0.125;
    EXPECT_NEAR(std::hypot(mid.x, mid.y), 1000, 0.1);
    // Endless angles give nothing rather than a loop.
    ShapeDescr none;
    CalcRotatedEllipticalArc(rx, ry, 0, std::numeric_limits<double>::infinity(), none);
    EXPECT_TRUE(none.points.empty());
}

TEST_F(Membranes, TheFactoryGivesEachKindItsSizesAndHandles)
{
    struct Case {
        ZVXBioShapeType kind;
        std::size_t params;
        std::size_t handles;
    };
    for (const Case& c : {Case{kZVXBioShapeType_MembraneLine, 1, 1}, Case{kZVXBioShapeType_MembraneArc, 5, 3},
                          Case{kZVXBioShapeType_MembraneEllipse, 5, 1}, Case{kZVXBioShapeType_MembraneMicelle, 5, 1}}) {
        auto* shape = dynamic_cast<ZVOrnamentedShape*>(page.MakeZVBioShapeBase(c.kind, -1));
        ASSERT_NE(shape, nullptr) << c.kind;
        EXPECT_EQ(shape->Params().size(), c.params) << c.kind;
        EXPECT_EQ(shape->Controls().size(), c.handles) << c.kind;
        EXPECT_EQ(shape->GetPaletteTool(), biotool::kMembrane);
        EXPECT_TRUE(shape->CanDistort());
        EXPECT_GE(shape->ElementSize(), 20);
        EXPECT_NEAR(shape->ElementSize(), std::max(20.0, shape->GetDrawSetting(kZVXProp_BondLength).AsDouble() / 3),
                    1e-9);
    }
    auto& arc = Make(kZVXBioShapeType_MembraneArc, 40);
    EXPECT_EQ(arc.Params()[2].value, 900);
    EXPECT_EQ(arc.Params()[4].value, kPi / 2);
    EXPECT_EQ(arc.Params()[3].min, -2 * kPi);
    auto& micelle = Make(kZVXBioShapeType_MembraneMicelle, 40);
    EXPECT_EQ(micelle.Params()[2].value, 1200);
    EXPECT_EQ(micelle.Params()[4].value, 2 * kPi);
    // The element size has a floor.
    auto& line = Make(kZVXBioShapeType_MembraneLine, 5);
    EXPECT_EQ(line.ElementSize(), 20);
}

TEST_F(Membranes, ALineCarriesPairedHeadsWithBrokenTailsFromEndToEnd)
{
    auto& line = Make(kZVXBioShapeType_MembraneLine, 250);
    RecordingPort port;
    CwPortBase* p = &port;
    line.DrawGraphicQD(p);
    // 1000 long: five ornaments, two heads and two tails of two pieces each.
    EXPECT_EQ(Heads(port), 10);
    EXPECT_EQ(port.Count("line"), 20);
    EXPECT_EQ(line.Curves().size(), 1u);

    // Heads stand 250 above and below the line, radius 125: the bounds take them in.
    const qk::RectTemplate<double> b = line.GetBoundsWithoutTags();
    EXPECT_NEAR(b.left, 1500 - 125, 1e-6);
    EXPECT_NEAR(b.right, 2500 + 125, 1e-6);
    EXPECT_NEAR(b.top, 2001 - 375, 1e-6);
    EXPECT_NEAR(b.bottom, 2001 + 375, 1e-6);
    line.SetBold(true);
    const double bold = line.GetPropBoldWid();
    EXPECT_NEAR(line.GetBoundsWithoutTags().top, 2001 - 375 - bold, 1e-6);

    // Near a head, near a tail, between two ornaments, far off.
    EXPECT_TRUE(line.Near({1750, 2001 + 250 + 100, 0}));
    EXPECT_TRUE(line.Near({2000, 2001 + 60, 0}));
    EXPECT_FALSE(line.Near({1875, 2001, 0}));
    EXPECT_FALSE(line.Near({2000, 3000, 0}));
    // The size handle sits mid-line.
    EXPECT_EQ(line.GetSubObjectHit({2000, 2001, 0}), 3);
}

TEST_F(Membranes, TheMicelleHasOneOutwardHeadPerOrnamentAndAWavyTail)
{
    auto& micelle = Make(kZVXBioShapeType_MembraneMicelle, 40, {500, 0, 0}, {0, 0, 0});
    micelle.Validate();
    ASSERT_EQ(micelle.Curves().size(), 1u);
    // A circle of 1.2 times the major axis about the centre.
    for (const Point& q : micelle.Curves()[0]->GetDrawnPoints())
        EXPECT_NEAR(std::hypot(q.x - 2000, q.y - 2000), 600, 1);
    RecordingPort port;
    CwPortBase* p = &port;
    micelle.DrawGraphicQD(p);
    std::vector<BioPoint> points;
    std::vector<double> slopes;
    EquiDistancePoints(micelle.Curves()[0]->GetDrawnPoints(), 40, points, slopes);
    ASSERT_GT(points.size(), 50u);
    EXPECT_EQ(Heads(port), static_cast<int>(points.size()));
    EXPECT_EQ(WavyTails(port), static_cast<int>(points.size()));
    EXPECT_EQ(port.Count("line"), 0);
    // The heads are outside the circle: the bounds reach 600 + 40 + 20 from the centre.
    const qk::RectTemplate<double> b = micelle.GetBoundsWithoutTags();
    EXPECT_NEAR(b.right - 2000, 660, 2);
}

TEST_F(Membranes, HandlesChangeTheSizeAndTheArcsAngles)
{
    auto& line = Make(kZVXBioShapeType_MembraneLine, 100);
    line.ControlPointChanged(3, {2030, 2001, 0}, {2000, 2001, 0});
    EXPECT_EQ(line.ElementSize(), 130);
    line.ControlPointChanged(3, {1000, 2001, 0}, {2000, 2001, 0});
    EXPECT_EQ(line.ElementSize(), 20);
    line.ControlPointChanged(4, {0, 0, 0}, {2000, 2001, 0});  // no such handle
    EXPECT_EQ(line.ElementSize(), 20);

    // An arc about (2000, 2000) with its major axis along +x: the screen's up is a positive angle.
    auto& arc = Make(kZVXBioShapeType_MembraneArc, 40, {600, 0, 0}, {0, 450, 0});
    arc.Validate();
    ASSERT_EQ(arc.Controls().size(), 3u);
    // The start handle sits on the curve at the start angle (0: the major axis end).
    EXPECT_NEAR(arc.Controls()[1].position.x, 2600, 1e-6);
    EXPECT_NEAR(arc.Controls()[1].position.y, 2000, 1e-6);
    arc.ControlPointChanged(4, {2000, 1000, 0}, {2600, 2000, 0});
    EXPECT_NEAR(arc.Params()[3].value, kPi / 2, 1e-12);
    // Dragged past the end: both stay in range and the arc runs on round to the end.
    arc.ControlPointChanged(4, {1000, 2000 + 1, 0}, {2000, 1000, 0});
    EXPECT_NEAR(arc.Params()[3].value, -kPi + 0.0, 0.01);
    for (const ZVPParam& angle : {arc.Params()[3], arc.Params()[4]}) {
        EXPECT_GE(angle.value, -2 * kPi);
        EXPECT_LE(angle.value, 2 * kPi);
    }
    arc.Validate();
    const std::vector<Point> drawn = arc.Curves()[0]->GetDrawnPoints();
    ASSERT_FALSE(drawn.empty());
    // From the left end (the start taken once round to π) under the bottom and round to the top.
    EXPECT_NEAR(drawn.front().x, 1400, 1);
    EXPECT_NEAR(drawn.back().x, 2000, 1);
    EXPECT_NEAR(drawn.back().y, 1550, 1);
    arc.ControlPointChanged(5, {2000, 2450, 0}, {2000, 1550, 0});
    EXPECT_NEAR(arc.Params()[4].value, -kPi / 2, 1e-12);
}

TEST_F(Membranes, ScalingScalesTheSizesAndIsUndone)
{
    auto& ellipse = Make(kZVXBioShapeType_MembraneEllipse, 40, {600, 0, 0}, {0, 450, 0});
    auto& micelle = Make(kZVXBioShapeType_MembraneMicelle, 40);
    qk::MatrixTemplate2D<double> m{2, 0, 0, 3, 0, 0};
    ellipse.Transform(m);
    micelle.Transform(m);
    EXPECT_EQ(ellipse.ElementSize(), 80);
    EXPECT_EQ(ellipse.Params()[1].value, 2400);
    EXPECT_EQ(ellipse.Params()[2].value, 2700);
    EXPECT_EQ(micelle.ElementSize(), 80);
    EXPECT_EQ(micelle.Params()[1].value, 1200);
    const auto& document = dynamic_cast<TestDocument&>(*page.GetDocument());
    EXPECT_FALSE(document.UndoLabels().empty());
    dynamic_cast<TestDocument&>(*page.GetDocument()).PerformUndoSteps();
    EXPECT_EQ(ellipse.ElementSize(), 40);
    EXPECT_EQ(ellipse.Params()[1].value, 1200);
}

TEST_F(Membranes, ScreenAndPostScriptDrawTheSameTailsAndHeadsInTheShapesStyle)
{
    auto& line = Make(kZVXBioShapeType_MembraneLine, 250);
    line.SetFilled(true);
    line.SetColor(ZVColor(1.0, 0.0, 0.0, 1.0));
    RecordingPort port;
    CwPortBase* p = &port;
    line.DrawGraphicQD(p);
    EXPECT_TRUE(ShapeOf(&const_cast<ZVGraphicEllipse&>(line.OrnamentOval()))->IsFilledStyle());
    EXPECT_EQ(line.OrnamentOval().GetColor(), ZVColor(1.0, 0.0, 0.0, 1.0));
    RecordingPsSink sink;
    line.DrawGraphicPS(&sink);
    // Each tail pair starts afresh, so that pen and colour are stated again.
    EXPECT_GE(std::count(sink.log.begin(), sink.log.end(), "enter"), 10);
}

}  // namespace
