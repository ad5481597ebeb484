// Rectangles, ellipses and orbitals on a page: hits, transforms and their undo, styles, the
// exchange form and the ring circle that makes a ring aromatic.

#include "GraphicShapes.h"
#include "GraphicObjectServices.h"
#include "RecordingPort.h"
#include "RingKit.h"
#include "ShapeFrameKit.h"

#include "AnalysisServices.h"
#include "AtomTestKit.h"
#include "ModelServices.h"
#include "MoleculeAnalyzer.h"
#include "ZVObjectSet.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace testbed;

namespace {

using Point = ZVObject::Point;

struct GraphicShapes : AtomPageTest {
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    GraphicShapes()
        : previous(ZvServices::Graphics().Install(nullptr))
        , previousSelection(ZvServices::Selection().Install(nullptr))
    {
        InstallGraphicObjectServices();
        InstallUndoServices();
        InstallAnalysisServices();
    }
    ~GraphicShapes() override
    {
        ZvServices::Analysis().Install(nullptr);
        ZvServices::Graphics().Install(previous);
        ZvServices::Selection().Install(previousSelection);
    }
    ZVGraphicEllipse* Circle(Point centre, double r)
    {
        return Frame(page.MakeZVEllipse(-1), centre, Point(r, 0, 0), Point(0, r, 0));
    }
    // A hexagon of single bonds, radius 600 about the origin; the midpoints lie 519.6 out.
    std::vector<ZVBond*> Hexagon() { return RegularRing(*this, 6, 600); }
    ZVObjectSet<ZVBond*> Aromatic(const ZVObject& mark)
    {
        ZVObjectSet<ZVBond*> bonds;
        ZvServices::Graphics()->FindAromaticBonds(mark, page.AllObjects(), bonds);
        return bonds;
    }

    std::shared_ptr<ZvGraphicService> previous;
    std::shared_ptr<ZvSelectionService> previousSelection;
};

void ExpectShapePointNear(const Point& a, const Point& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

TEST_F(GraphicShapes, HitsInsideOutsideAndOnTheOutline)
{
    const double r = 1000;
    ZVGraphicRectangle* frame = Frame(page.MakeZVRectangle(-1), Point(0, 0, 0), Point(r, 0, 0), Point(0, r / 2, 0));
    ZVGraphicRectangle* block =
        Frame(page.MakeZVRectangle(-1), Point(10 * r, 0, 0), Point(r, 0, 0), Point(0, r / 2, 0));
    block->SetStylesFromSubtype(8);
    ZVGraphicEllipse* ring = Circle(Point(0, 10 * r, 0), r);
    const double t = frame->GetInternTolerance();
    ASSERT_LT(3 * t, r / 2);
    const double diagonal = r / std::sqrt(2.0);
    struct Case {
        const ZVObject* shape;
        Point at;
        bool near;
    };
    const Case cases[] = {
        {frame, Point(r, 0, 0), true},  // on the right edge
        {frame, Point(r + t / 2, 20, 0), true},  // just outside, within tolerance
        {frame, Point(r + 2 * t, 20, 0), false},  // beyond tolerance
        {frame, Point(0, 0, 0), false},  // inside an open frame
        {block, Point(10 * r, 0, 0), true},  // inside a filled one
        {block, Point(11 * r + 2 * t, 0, 0), false},  // outside it
        {ring, Point(r, 10 * r, 0), true},  // on the circle
        {ring, Point(diagonal, 10 * r + diagonal, 0), true},
        {ring, Point(0, 10 * r, 0), false},  // the centre of an open circle
        {ring, Point(0.9 * r, 10.9 * r, 0), false},  // in the circle's box, off the curve
        {ring, Point(0, 11 * r + t / 2, 0), true},  // within tolerance of the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shape->Near(c.at), c.near) << c.at.x << ", " << c.at.y;
    const ZVObject::Rect bounds = ring->GetBoundsWithoutTags();
    const double half = ring->GetPropLineWid() / 2;
    EXPECT_NEAR(bounds.left, -r - half, 1e-6);
    EXPECT_NEAR(bounds.bottom, 11 * r + half, 1e-6);
}

TEST_F(GraphicShapes, FlipRotateAndScaleMoveTheFrameAndUndoRestoresItExactly)
{
    ZVGraphicRectangle* box = Frame(page.MakeZVRectangle(-1), Point(4, 0, 0), Point(10, 2, 0), Point(0, 5, 0));
    ZVGraphicShape* shape = ShapeOf(box);
    document.undoSteps.clear();

    box->Flip(FlipType(0), Point(10, 0, 0), false);
    ExpectShapePointNear(shape->GetCenter(), Point(16, 0, 0));
    ExpectShapePointNear(shape->GetMajorAxis(), Point(-10, 2, 0));
    ExpectShapePointNear(shape->GetMinorAxis(), Point(0, 5, 0));

    // A quarter turn about the origin, then a doubling.
    qk::MatrixTemplate2D<double> turn;
    turn.a = 0;
    turn.b = 1;
    turn.c = -1;
    turn.d = 0;
    box->Transform(turn);
    ExpectShapePointNear(shape->GetCenter(), Point(0, 16, 0));
    ExpectShapePointNear(shape->GetMajorAxis(), Point(-2, -10, 0));
    qk::MatrixTemplate2D<double> twice;
    twice.a = twice.d = 2;
    box->Transform(twice);
    ExpectShapePointNear(shape->GetCenter(), Point(0, 32, 0));
    ExpectShapePointNear(shape->GetMinorAxis(), Point(-10, 0, 0));

    document.PerformUndoSteps();
    EXPECT_EQ(shape->GetCenter(), Point(4, 0, 0));
    EXPECT_EQ(shape->GetMajorAxis(), Point(10, 2, 0));
    EXPECT_EQ(shape->GetMinorAxis(), Point(0, 5, 0));
}

TEST_F(GraphicShapes, PointsProjectAlongTheDepthOntoATiltedPlane)
{
    // The plane through the x axis and (0, 3, 4).
    ZVGraphicRectangle* tilted = Frame(page.MakeZVRectangle(-1), Point(0, 0, 0), Point(100, 0, 0), Point(0, 30, 40));
    EXPECT_TRUE(tilted->CanBeFlattened());
    ExpectShapePointNear(ShapeOf(tilted)->PointToObjectPlane(Point(10, 30, 0)), Point(10, 30, 40));
    // The minor axis end maps to its perpendicular length in the plane.
    ShapeOf(tilted)->CalculateMatrixes();
    ExpectShapePointNear(ShapeOf(tilted)->PageToPlane() * Point(0, 30, 40), Point(0, 50, 0));

    // A flat object keeps the point, through the matrices or not.
    ZVGraphicRectangle* flat = Frame(page.MakeZVRectangle(-1), Point(5, 5, 0), Point(100, 20, 0), Point(-3, 40, 0));
    EXPECT_FALSE(flat->CanBeFlattened());
    ExpectShapePointNear(ShapeOf(flat)->PointToObjectPlane(Point(60, -70, 0)), Point(60, -70, 0));

    // An ellipse asks for a square plane: its minor axis end lies |major| from the centre.
    ZVGraphicEllipse* oval = Frame(page.MakeZVEllipse(-1), Point(0, 0, 0), Point(0, 100, 0), Point(-40, 0, 0));
    ShapeOf(oval)->CalculateMatrixes();
    ExpectShapePointNear(ShapeOf(oval)->PageToPlane() * Point(0, 100, 0), Point(100, 0, 0));
    ExpectShapePointNear(ShapeOf(oval)->PageToPlane() * Point(-40, 0, 0), Point(0, 100, 0));
}

TEST_F(GraphicShapes, UndoOfAResizeGivesBackTheAxes)
{
    ZVGraphicEllipse* oval = Frame(page.MakeZVEllipse(-1), Point(0, 0, 0), Point(100, 0, 0), Point(0, 40, 0));
    document.undoSteps.clear();
    oval->SetMajorAxisEnd(Point(250, 0, 0));
    oval->SetMinorAxisEnd(Point(0, 60, 0));
    // Setting what is there already records nothing.
    oval->SetMinorAxisEnd(Point(0, 60, 0));
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{203, 203}));
    EXPECT_NEAR(oval->GetBoundsWithoutTags().right, 250 + oval->GetPropLineWid() / 2, 1e-6);
    document.PerformUndoSteps();
    EXPECT_EQ(ShapeOf(oval)->GetMajorAxis(), Point(100, 0, 0));
    EXPECT_EQ(ShapeOf(oval)->GetMinorAxis(), Point(0, 40, 0));
    EXPECT_NEAR(oval->GetBoundsWithoutTags().right, 100 + oval->GetPropLineWid() / 2, 1e-6);
}

TEST_F(GraphicShapes, StylesExcludeEachOtherAndUndoStepByStep)
{
    ZVGraphicRectangle* box = page.MakeZVRectangle(-1);
    ZVGraphicShape* shape = ShapeOf(box);
    shape->SetFilled(true);
    document.undoSteps.clear();
    box->SetShaded(true);
    EXPECT_TRUE(shape->IsShadedStyle());
    EXPECT_FALSE(shape->IsFilledStyle());
    EXPECT_EQ(document.undoSteps.size(), 2u);
    document.PerformUndoSteps();
    EXPECT_TRUE(shape->IsFilledStyle());
    EXPECT_FALSE(shape->IsShadedStyle());

    document.undoSteps.clear();
    shape->SetFadePercent(120);
    shape->SetFadePercent(-1);
    EXPECT_TRUE(document.undoSteps.empty());
    shape->SetShadowed(true);
    EXPECT_EQ(shape->GetShadowRatio(), 4.0);
    shape->SetShadowRatio(0);
    EXPECT_FALSE(shape->IsShadowed());

    // Rounded, shaded and bold: radius 6 line widths, written as 600.
    ZVGraphicRectangle* rounded = page.MakeZVRectangle(-1);
    rounded->SetStylesFromSubtype(37);
    EXPECT_EQ(ShapeOf(rounded)->GetSubtype(), 37);
    EXPECT_EQ(GetCornerRadius(*rounded), 6.0);
    // The palette follows it.
    rounded->SetPaletteTool();
    EXPECT_EQ(services.tools->lastTool, (std::pair<std::int32_t, std::int16_t>{22, 37}));
}

TEST_F(GraphicShapes, ADeletedShapeComesBackByUndo)
{
    ZVGraphicEllipse* circle = Circle(Point(0, 0, 0), 300);
    document.undoSteps.clear();
    circle->Delete();
    EXPECT_TRUE(page.Graphics().empty());
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{207}));
    document.PerformUndoSteps();
    ASSERT_EQ(page.Graphics().size(), 1u);
    EXPECT_EQ(page.Graphics().front(), circle);
    EXPECT_FALSE(circle->IsDeleted());
}

// Each outline goes out as a curve (operator 14, its flags after the point count); a lobe with an
// open interior is first filled with the background.
TEST_F(GraphicShapes, PostScriptWritesEachOutlineAsACurveAndFillsStyledOnes)
{
    const auto count = [](const std::vector<std::string>& log, const char* what) {
        return std::count(log.begin(), log.end(), what);
    };
    RecordingPsSink sink;
    ZVGraphicRectangle* box = Frame(page.MakeZVRectangle(-1), Point(0, 0, 0), Point(100, 0, 0), Point(0, 50, 0));
    box->DrawGraphicPS(&sink);
    EXPECT_EQ(count(sink.log, "op 14"), 1);
    EXPECT_EQ(count(sink.log, "num 129"), 0);
    EXPECT_EQ(sink.log.front(), "gsave");
    EXPECT_EQ(sink.log.back(), "grestore");

    sink.log.clear();
    ZVGraphicOrbital* p = page.MakeZVOrbital(ZVXOrbitalType(515), -1);
    p->DrawGraphicPS(&sink);
    EXPECT_TRUE(sink.log.empty());
    ShapeOf(p)->SetMajorAxis(Point(100, 0, 0));
    p->DrawGraphicPS(&sink);
    EXPECT_EQ(count(sink.log, "op 14"), 3);
    EXPECT_EQ(count(sink.log, "num 129"), 2);  // the filled lobe, and the background of the open one
}

// The port's own ovals draw flat circles and upright undashed ellipses; other shapes go through a
// styled curve (dashes, shadows).
TEST_F(GraphicShapes, PortOvalsDrawFlatCirclesAndUprightUndashedEllipsesOnly)
{
    const auto draw = [](ZVGraphic* graphic) {
        RecordingPort port;
        CwPortBase* ref = &port;
        graphic->DrawGraphicQD(ref);
        return port.Names();
    };
    const auto count = [](const std::vector<std::string>& names, const char* what) {
        return std::count(names.begin(), names.end(), what);
    };
    ZVGraphicEllipse* circle = Circle(Point(0, 0, 0), 300);
    circle->SetFilled(true);
    std::vector<std::string> names = draw(circle);
    EXPECT_EQ(count(names, "paint oval"), 1);
    EXPECT_EQ(count(names, "frame oval"), 0);  // a filled flat circle has no outline

    ZVGraphicEllipse* oval = Frame(page.MakeZVEllipse(-1), Point(2000, 0, 0), Point(300, 0, 0), Point(0, 100, 0));
    oval->SetFilled(true);
    names = draw(oval);
    EXPECT_EQ(count(names, "paint oval"), 1);
    EXPECT_EQ(count(names, "frame oval"), 1);
    oval->SetFilled(false);
    ShapeOf(oval)->SetDashed(true);
    names = draw(oval);
    EXPECT_EQ(count(names, "frame oval"), 0);
    EXPECT_GE(count(names, "beziers"), 1);

    ZVGraphicEllipse* orbital = Circle(Point(0, 4000, 0), 300);
    orbital->SetOrbitalFlag(true);
    names = draw(orbital);
    const auto erase = std::find(names.begin(), names.end(), "erase oval");
    ASSERT_NE(erase, names.end());
    EXPECT_NE(std::find(erase, names.end(), "frame oval"), names.end());

    ZVGraphicRectangle* box = Frame(page.MakeZVRectangle(-1), Point(0, 8000, 0), Point(100, 0, 0), Point(0, 50, 0));
    ShapeOf(box)->SetShadowed(true);
    EXPECT_EQ(count(draw(box), "bezier shadow"), 1);

    RecordingPsSink sink;
    ShapeOf(oval)->SetMajorAxis(Point(0, 0, 0));
    oval->DrawGraphicPS(&sink);
    EXPECT_TRUE(sink.log.empty());
}

TEST_F(GraphicShapes, AnEllipseIsACircleWithinOnePercent)
{
    ZVGraphicEllipse* e = Frame(page.MakeZVEllipse(-1), Point(0, 0, 0), Point(100, 0, 0), Point(0, 100.5, 0));
    EXPECT_TRUE(IsFlatCircle(*e));
    EXPECT_NEAR(GetEccentricity(*e), 1.005, 1e-12);
    e->SetMinorAxis(Point(0, 102, 0));
    EXPECT_FALSE(IsCircle(*e));
    EXPECT_EQ(ShapeOf(e)->GetPaletteToolID(), ToolID(23));
}

TEST_F(GraphicShapes, ACircleInsideAHexagonMakesBenzene)
{
    const std::vector<ZVBond*> ring = Hexagon();
    // A substituent: its bond's midpoint lies beyond its ring atom.
    ZVAtom* methyl = AtomAt(1200, 0, ring.front()->GetAtom1()->GetOwnGroup());
    Bond(ring.front()->GetAtom1(), methyl);
    EXPECT_EQ(MoleculeAnalyzer(page.AllObjects(), 0, 0, 0, 0).GetFormula(), "C7H14");

    ZVGraphicEllipse* circle = Circle(Point(0, 0, 0), 300);
    const ZVObjectSet<ZVBond*> marked = Aromatic(*circle);
    EXPECT_EQ(marked, ZVObjectSet<ZVBond*>(ring.begin(), ring.end()));
    EXPECT_EQ(circle->GetOwnGroup(), ring.front()->GetOwnGroup());
    EXPECT_EQ(MoleculeAnalyzer(page.AllObjects(), 0, 0, 0, 0).GetFormula(), "C7H8");

    // A filled circle, or one too small to reach the ring's bonds, marks nothing.
    ZVGraphicEllipse* dot = Circle(Point(0, 0, 0), 100);
    EXPECT_TRUE(Aromatic(*dot).empty());
    circle->SetFilled(true);
    EXPECT_TRUE(Aromatic(*circle).empty());
}

// Structures drawn over one another: a circle in a hexagon also catches a bond of another
// structure drawn across the ring's edge. It joins the hexagon, whichever structure was made
// first and whichever it was in before; with as many bonds of each it keeps its own, else it
// joins the one made first.
TEST_F(GraphicShapes, ACircleOverTwoStructuresJoinsTheOneThatHoldsMostOfItsRing)
{
    const auto hexagon = [&](double x0) {
        std::vector<ZVAtom*> atoms;
        for (int k = 0; k < 6; ++k)
            atoms.push_back(AtomAt(x0 + 600 * std::cos(k * std::numbers::pi / 3),
                                   600 * std::sin(k * std::numbers::pi / 3),
                                   atoms.empty() ? nullptr : atoms[0]->GetOwnGroup()));
        for (int k = 0; k < 6; ++k)
            Bond(atoms[k], atoms[(k + 1) % 6]);
        return atoms[0]->GetOwnGroup();
    };
    // Its midpoint 560 from the centre, between the ring bonds' 519.6 and the marking limit.
    const auto crossing = [&](double x0) {
        ZVAtom* a = AtomAt(x0 + 560, -400);
        Bond(a, AtomAt(x0 + 560, 400, a->GetOwnGroup()));
        return a->GetOwnGroup();
    };
    for (const bool crossingFirst : {true, false})
        for (const bool circleInCrossing : {false, true}) {
            SCOPED_TRACE(std::to_string(crossingFirst) + std::to_string(circleInCrossing));
            const double x0 = 5000.0 * (2 * crossingFirst + circleInCrossing);
            ZVGroupLikeThing* other = crossingFirst ? crossing(x0) : nullptr;
            ZVGroupLikeThing* ring = hexagon(x0);
            if (!crossingFirst)
                other = crossing(x0);
            ZVGraphicEllipse* circle = Circle(Point(x0, 0, 0), 300);
            circle->SetGroup(circleInCrossing ? other : nullptr);
            EXPECT_EQ(Aromatic(*circle).size(), 7u);
            EXPECT_EQ(circle->GetOwnGroup(), ring);
        }

    // Two half rings of two structures, three bonds each.
    const auto half = [&](double x0, int from) {
        std::vector<ZVAtom*> atoms;
        for (int k = from; k <= from + 3; ++k)
            atoms.push_back(AtomAt(x0 + 600 * std::cos(k * std::numbers::pi / 3),
                                   20000 + 600 * std::sin(k * std::numbers::pi / 3),
                                   atoms.empty() ? nullptr : atoms[0]->GetOwnGroup()));
        for (std::size_t k = 0; k + 1 < atoms.size(); ++k)
            Bond(atoms[k], atoms[k + 1]);
        return atoms[0]->GetOwnGroup();
    };
    ZVGroupLikeThing* upper = half(0, 0);
    ZVGroupLikeThing* lower = half(0, 3);
    ZVGraphicEllipse* kept = Circle(Point(0, 20000, 0), 300);
    kept->SetGroup(lower);
    EXPECT_EQ(Aromatic(*kept).size(), 6u);
    EXPECT_EQ(kept->GetOwnGroup(), lower);
    kept->SetGroup(nullptr);
    Aromatic(*kept);
    EXPECT_EQ(kept->GetOwnGroup(), upper);
}

TEST_F(GraphicShapes, MovingALoneLassoedCircleOutOfTheRingLeavesItsGroup)
{
    const std::vector<ZVBond*> ring = Hexagon();
    ZVGraphicEllipse* circle = Circle(Point(0, 0, 0), 300);
    ASSERT_EQ(Aromatic(*circle).size(), 6u);
    ASSERT_NE(circle->GetOwnGroup(), nullptr);
    circle->SetLassoed(true);
    qk::MatrixTemplate2D<double> away;
    away.e = 5000;
    circle->Transform(away);
    EXPECT_EQ(circle->GetOwnGroup(), nullptr);
    EXPECT_TRUE(Aromatic(*circle).empty());
    EXPECT_EQ(MoleculeAnalyzer(page.AllObjects(), 0, 0, 0, 0).GetFormula(), "C6H12");
}

TEST_F(GraphicShapes, BenzeneOfSixCarbonsAndACircleIsC6H6)
{
    Hexagon();
    Circle(Point(0, 0, 0), 300);
    EXPECT_EQ(MoleculeAnalyzer(page.AllObjects(), 0, 0, 0, 0).GetFormula(), "C6H6");
}

TEST_F(GraphicShapes, OrbitalLobesFollowTheMajorAxis)
{
    ZVGraphicOrbital* p = page.MakeZVOrbital(ZVXOrbitalType(3), -1);
    ASSERT_NE(p, nullptr);
    ShapeOf(p)->SetMajorAxis(Point(100, 0, 0));
    p->Validate();
    const std::vector<ZVGraphicShape::Outline>& lobes = ShapeOf(p)->Outlines();
    ASSERT_EQ(lobes.size(), 2u);
    ExpectShapePointNear(lobes[0].points[7], Point(100, 0, 0));
    ExpectShapePointNear(lobes[0].points[4], Point(66.75, -29.124, 0));
    ExpectShapePointNear(lobes[0].points[10], Point(66.75, 29.124, 0));
    ExpectShapePointNear(lobes[1].points[7], Point(-100, 0, 0));
    EXPECT_TRUE(lobes[0].shaded);
    EXPECT_FALSE(lobes[1].shaded || lobes[1].filled);

    // The small lobe of a hybrid reaches 0.4 of the axis on the far side; dxy lobes meet in cusps.
    ZVGraphicOrbital* sp = page.MakeZVOrbital(ZVXOrbitalType(4), -1);
    ShapeOf(sp)->SetMajorAxis(Point(100, 0, 0));
    sp->Validate();
    ExpectShapePointNear(ShapeOf(sp)->Outlines()[0].points[7], Point(-40, 0, 0));
    ZVGraphicOrbital* dxy = page.MakeZVOrbital(ZVXOrbitalType(8), -1);
    ShapeOf(dxy)->SetMajorAxis(Point(0, 5000, 0));
    dxy->Validate();
    ASSERT_EQ(ShapeOf(dxy)->Outlines().size(), 4u);
    for (const ZVGraphicShape::Outline& lobe : ShapeOf(dxy)->Outlines())
        ExpectShapePointNear(lobe.points[0], Point(0, 0, 0));
    EXPECT_EQ(dxy->GetSubObjectHit(Point(0, -5000, 0)), 2);
    EXPECT_EQ(dxy->GetSubObjectHit(Point(0, 5000, 0)), 1);
    ShapeOf(p)->SetMajorAxis(Point(5000, 0, 0));
    EXPECT_EQ(p->GetSubObjectHit(Point(-5000, 0, 0)), -1);
    EXPECT_EQ(page.MakeZVOrbital(ZVXOrbitalType(9), -1), nullptr);
}

}  // namespace
