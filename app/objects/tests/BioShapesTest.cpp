// Biological shapes on a page: outlines fitted to the frame, handles and their drags, flips,
// drawing, the tRNA's hollow tube, and the exchange node.

#include "BioShapes.h"
#include "BioObjectServices.h"
#include "GraphicObjectServices.h"

#include "ReadBackKit.h"
#include "RecordingPort.h"

#include "DocScale.h"
#include "ZVXBioShape.h"
#include "ZVXDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// Make places a shape of any kind by its centre and half axes. Setting these does not hand out
// finished curves, so tests that read curves or handles call Validate first, or a method that
// brings the outline up to date.
class BioShapes : public ReadBackTest {
protected:
    BioShapes()
    {
        InstallBioObjectServices();
        InstallGraphicObjectServices();
    }

    // The axes are vectors from the centre, so the default frame is 800 wide and 400 high.
    BioShapeObject& Make(ZVXBioShapeType kind, Point centre = {1000, 1000, 0}, Point major = {400, 0, 0},
                         Point minor = {0, 200, 0})
    {
        auto* shape = dynamic_cast<BioShapeObject*>(page.MakeZVBioShapeBase(kind, -1));
        EXPECT_NE(shape, nullptr);
        shape->SetCenter(centre);
        shape->SetMajorAxis(major);
        shape->SetMinorAxis(minor);
        return *shape;
    }

    // A page without a scale counts one unit as a pixel.
    double PixelSize() const { return page.GetScale() ? page.GetScale()->scale : 1.0; }

    Page& page = NewPage();
};

// The union of the curves' drawn points, in the shape's own frame (major axis along +x).
qk::RectTemplate<double> FrameExtent(const BioShapeObject& shape)
{
    const Point c = shape.GetPos();
    const Point a = shape.GetMajorAxis();
    const double angle = std::atan2(a.y, a.x);
    // The rectangle starts inside out, so the first point sets all four sides. If the shape has no
    // drawn points it stays that way, and the comparisons with the frame fail.
    qk::RectTemplate<double> r(1e300, 1e300, -1e300, -1e300);
    for (const auto& curve : shape.Curves())
        for (const Point& p : curve->GetDrawnPoints()) {
            // Turns the point back by the angle of the major axis. With the axis (300, -300) the
            // angle is -45 degrees, and the axis end itself maps to x = 424.26, y = 0.
            const double x = (p.x - c.x) * std::cos(angle) + (p.y - c.y) * std::sin(angle);
            const double y = -(p.x - c.x) * std::sin(angle) + (p.y - c.y) * std::cos(angle);
            r.left = std::min(r.left, x);
            r.right = std::max(r.right, x);
            r.top = std::min(r.top, y);
            r.bottom = std::max(r.bottom, y);
        }
    return r;
}

TEST_F(BioShapes, TheFactoryPicksTheClassByKind)
{
    EXPECT_EQ(page.MakeZVBioShapeBase(kZVXBioShapeType_Undefined, -1), nullptr);
    EXPECT_NE(dynamic_cast<ZVGraphictRNA*>(page.MakeZVBioShapeBase(kZVXBioShapeType_tRNA, -1)), nullptr);
    EXPECT_NE(dynamic_cast<ZVMitochondrion*>(page.MakeZVBioShapeBase(kZVXBioShapeType_Mitochondrion, -1)), nullptr);
    // Kind 42 has no entry of its own and still gets the generic class. The second check in the
    // loop makes sure that none of these kinds ends up as the tRNA class.
    for (int kind : {1, 2, 3, 7, 10, 18, 20, 21, 42}) {
        auto* shape = page.MakeZVBioShapeBase(ZVXBioShapeType(kind), -1);
        EXPECT_NE(dynamic_cast<ZVBioShape*>(shape), nullptr) << kind;
        EXPECT_EQ(dynamic_cast<ZVGraphictRNA*>(shape), nullptr) << kind;
    }
    auto& enzyme = Make(kZVXBioShapeType_1SubstrateEnzyme);
    ASSERT_EQ(enzyme.Params().size(), 2u);
    EXPECT_NE(enzyme.Provider(), nullptr);
    EXPECT_EQ(Make(kZVXBioShapeType_Receptor).Params().size(), 6u);
    EXPECT_EQ(Make(kZVXBioShapeType_GProteinGamma).Params().size(), 3u);
    EXPECT_TRUE(Make(kZVXBioShapeType_Cloud).Params().empty());
    EXPECT_EQ(enzyme.GetFadePercent(), 30);
}

TEST_F(BioShapes, OutlinesFillTheFrameOfTheAxes)
{
    // The second pair is turned by 45 degrees and stays perpendicular, with half lengths of 424.26
    // and 212.13, so a fit that works just for level axes would fail.
    const Point major[] = {{400, 0, 0}, {300, -300, 0}};
    const Point minor[] = {{0, 200, 0}, {150, 150, 0}};
    // Kinds 11 to 16 are left out. Among them is the DNA, kind 15, whose height comes from its
    // first parameter and not from the minor axis.
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19, 20, 21}) {
        for (int turn = 0; turn < 2; ++turn) {
            auto& shape = Make(ZVXBioShapeType(kind), {1000, 1000, 0}, major[turn], minor[turn]);
            shape.Validate();
            const double halfW = std::hypot(major[turn].x, major[turn].y);
            const double halfH = std::hypot(minor[turn].x, minor[turn].y);
            const qk::RectTemplate<double> r = FrameExtent(shape);
            // Drawn points sit on the outline; the fit is exact up to a pixel of flattening.
            const double slack = 2 * PixelSize() + 1e-6;
            EXPECT_NEAR(r.left, -halfW, slack) << kind << " turn " << turn;
            EXPECT_NEAR(r.right, halfW, slack) << kind << " turn " << turn;
            EXPECT_NEAR(r.top, -halfH, slack) << kind << " turn " << turn;
            EXPECT_NEAR(r.bottom, halfH, slack) << kind << " turn " << turn;
        }
    }
}

TEST_F(BioShapes, HandlesAreHitStrictlyWithinTheTolerance)
{
    auto& receptor = Make(kZVXBioShapeType_Receptor);
    receptor.Validate();
    ASSERT_EQ(receptor.Controls().size(), 1u);
    const Point h = receptor.Controls()[0].position;
    // The reach is the shape's tolerance plus one pixel, measured separately in x and y. A point
    // 0.99 of it away in both directions is hit although its distance is about 1.4 times the
    // reach, while a point exactly at the reach on one axis is missed.
    const double tolerance = receptor.GetInternTolerance() + PixelSize();
    // The first handle answers with 3, the same number that ControlPointChanged takes to identify
    // it.
    EXPECT_EQ(receptor.GetSubObjectHit(h), 3);
    EXPECT_EQ(receptor.GetSubObjectHit(h + Point(tolerance * 0.99, -tolerance * 0.99, 0)), 3);
    EXPECT_EQ(receptor.GetSubObjectHit(h + Point(tolerance, 0, 0)), 0);
    EXPECT_EQ(receptor.GetSubObjectHit(h + Point(0, -tolerance, 0)), 0);
    std::vector<Point> adjustment;
    receptor.GetAdjustmentPoints(false, false, adjustment);
    ASSERT_EQ(adjustment.size(), 1u);
    EXPECT_EQ(adjustment[0], h);
    // A shape without length has no handles to hit.
    auto& flat = Make(kZVXBioShapeType_Receptor, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    // The tested point is the centre of the collapsed shape, where its handles would fall, so a
    // result of 0 shows that they are left out and not just far away.
    EXPECT_EQ(flat.GetSubObjectHit(Point(0, 0, 0)), 0);
    // Kinds without control words have no handles.
    auto& twoSubstrate = Make(kZVXBioShapeType_2SubstrateEnzyme);
    twoSubstrate.Validate();
    EXPECT_TRUE(twoSubstrate.Controls().empty());
}

TEST_F(BioShapes, MoveDirectionsFollowTheScreenOctantOfTheMajorAxis)
{
    const Point c(0, 0, 0);
    // Octants count anticlockwise on the screen from the right, with y growing downwards: right 0,
    // up 2, left 4, down 6. The handle's direction is added and wraps at 8, so an axis pointing
    // down with direction 3 gives 6 + 3 = 9, which is 1. A slight slant such as (10, 1) is rounded
    // to the nearest octant.
    struct Case {
        Point axisEnd;
        int direction;
        int octant;
    } cases[] = {
        {{10, 0, 0}, 0, 0},   {{0, -10, 0}, 0, 2}, {{-10, 0, 0}, 0, 4}, {{0, 10, 0}, 0, 6},
        {{10, -10, 0}, 0, 1}, {{10, 0, 0}, 2, 2},  {{0, 10, 0}, 3, 1},  {{10, 1, 0}, 0, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ControlMoveDirection(k.axisEnd, c, k.direction), k.octant) << k.axisEnd.x << "," << k.axisEnd.y;
    // Axis up, direction 0: the upward mouse movement.
    EXPECT_EQ(ParamChange({0, -10, 0}, c, 0, {3, 5, 0}, {0, 12, 0}), 7);
    // The new point comes before the old one in the arguments. With the axis to the right the
    // change is the x movement, 3 - 0.
    EXPECT_EQ(ParamChange({10, 0, 0}, c, 0, {3, 5, 0}, {0, 12, 0}), 3);
    // A diagonal octant takes the mean of the two movements: 4 to the right and 2 upwards give 3.
    // Direction 5 is the opposite octant, so the same movement counts as -3.
    EXPECT_EQ(ParamChange({10, 0, 0}, c, 1, {4, 0, 0}, {0, 2, 0}), 3);
    EXPECT_EQ(ParamChange({10, 0, 0}, c, 5, {4, 0, 0}, {0, 2, 0}), -3);
}

TEST_F(BioShapes, DraggingAHandleChangesItsParameterWithinItsLimits)
{
    // The receptor's handle drives its second parameter; the axis points up on the screen.
    auto& receptor = Make(kZVXBioShapeType_Receptor, {1000, 1000, 0}, {0, -400, 0}, {200, 0, 0});
    receptor.Validate();
    // The mouse goes from y = 1000 to y = 900, which is 100 along the upward axis, so the default
    // of 500 becomes 600.
    receptor.ControlPointChanged(3, {1000, 900, 0}, {1000, 1000, 0});
    EXPECT_EQ(receptor.Params()[1].value, 600);
    // Changing a parameter makes the outline stale, and it is rebuilt on the next validation.
    EXPECT_FALSE(receptor.IsValid());
    // A drag of 1000 against the axis would give 600 - 1000 = -400, and the lower limit turns that
    // into 0.
    receptor.ControlPointChanged(3, {1000, 2000, 0}, {1000, 1000, 0});
    EXPECT_EQ(receptor.Params()[1].value, 0);
    // The other five parameters must keep their defaults, 2000 for the first and 1000 for the
    // rest, which shows that the handle touches nothing but its own.
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u})
        EXPECT_EQ(receptor.Params()[i].value, i == 0 ? 2000 : 1000);
    // No handle: nothing changes.
    receptor.ControlPointChanged(2, {0, 0, 0}, {1000, 1000, 0});
    EXPECT_EQ(receptor.Params()[1].value, 0);
}

TEST_F(BioShapes, TheEnzymeProviderKeepsTheOutlineWellFormedWhenTheSizesCross)
{
    auto& crossed = Make(kZVXBioShapeType_1SubstrateEnzyme);
    // The first size is larger than the second here. The provider hands them to the script in
    // order, so 1500 and 1000 must draw the same outline as 1000 and 1500.
    crossed.SetParamValues({1500, 1000});
    auto& ordered = Make(kZVXBioShapeType_1SubstrateEnzyme);
    ordered.SetParamValues({1000, 1500});
    crossed.Validate();
    ordered.Validate();
    ASSERT_EQ(crossed.Curves().size(), ordered.Curves().size());
    for (std::size_t i = 0; i < crossed.Curves().size(); ++i) {
        const auto& a = crossed.Curves()[i]->GetControlPoints();
        const auto& b = ordered.Curves()[i]->GetControlPoints();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            EXPECT_NEAR(a[k].x, b[k].x, 1e-6);
            EXPECT_NEAR(a[k].y, b[k].y, 1e-6);
        }
    }
}

TEST_F(BioShapes, AFlipAboutTheOwnCentreLeavesTheShapeInPlace)
{
    auto& cloud = Make(kZVXBioShapeType_Cloud);
    const ZVObject::Rect before = cloud.GetBoundsWithoutTags();
    // The centre is taken from the bounds and not from the shape's position, since the mirror has
    // to map the drawn extent onto itself.
    const Point centre((before.left + before.right) / 2, (before.top + before.bottom) / 2, 0);
    cloud.Flip(FlipType(0), centre, false);
    EXPECT_TRUE(cloud.GetBoundsWithoutTags().IsEqual(before, 1e-6));
    cloud.Flip(FlipType(0), centre + Point(100, 0, 0), false);
    EXPECT_NEAR(cloud.GetBoundsWithoutTags().left, before.left + 200, 1e-6);
    // Flip type 1 mirrors vertically. The line lies 50 above the centre, so the shape moves up by
    // 100; its earlier sideways move does not matter here.
    cloud.Flip(FlipType(1), centre + Point(0, -50, 0), false);
    EXPECT_NEAR(cloud.GetBoundsWithoutTags().top, before.top - 100, 1e-6);
}

TEST_F(BioShapes, BoundsUniteTheCurvesAndGrowWhenBold)
{
    auto& shape = Make(kZVXBioShapeType_Golgi);
    const ZVObject::Rect plain = shape.GetBoundsWithoutTags();
    ZVObject::Rect curves;
    // Unites the curves' own bounds independently, so the shape's rectangle is compared with
    // something it did not compute itself.
    for (const auto& curve : shape.Curves())
        curves = curves | curve->GetBoundsWithoutTags();
    EXPECT_TRUE(plain.IsEqual(curves, 1e-9));
    shape.SetBold(true);
    const double bold = shape.GetPropBoldWid();
    const ZVObject::Rect grown = shape.GetBoundsWithoutTags();
    // Bold adds its width on each side, so left and top shrink by it while right and bottom grow.
    EXPECT_NEAR(grown.left, plain.left - bold, 1e-9);
    EXPECT_NEAR(grown.bottom, plain.bottom + bold, 1e-9);
}

TEST_F(BioShapes, ToolsThatTrackAShape)
{
    auto& receptor = Make(kZVXBioShapeType_Receptor);
    receptor.Validate();
    const Point handle = receptor.Controls()[0].position;
    const Point away = receptor.GetPos() + Point(-350, 0, 0);
    // The same two points are tried with each tool. Tool 30 tracks the shape at both, tool 6 at
    // the handle alone, and the other three at neither.
    struct Case {
        int tool;
        bool atHandle;
        bool away;
    } cases[] = {{30, true, true}, {6, true, false}, {5, false, false}, {31, false, false}, {1, false, false}};
    for (const Case& c : cases) {
        services.tools->currentTool = c.tool;
        EXPECT_EQ(receptor.WillTrack(handle, 1, false, false, false, false), c.atHandle) << c.tool;
        EXPECT_EQ(receptor.WillTrack(away, 1, false, false, false, false), c.away) << c.tool;
    }
    // Being hit and being tracked are separate questions: tool 5 hits the shape here although
    // WillTrack refused it in the table above.
    EXPECT_TRUE(receptor.IsHitByTool(ToolID(5), away, false, false));
    EXPECT_FALSE(receptor.IsHitByTool(ToolID(33), away, false, false));
    short cursor = 0;
    receptor.UpdateCursor(cursor, ToolID(30), handle, false, false);
    // The cursor over a handle depends on the direction in which that handle moves, so turning the
    // major axis may call for a different number.
    EXPECT_EQ(cursor, 323);  // the receptor's handle moves along a horizontal axis
    receptor.UpdateCursor(cursor, ToolID(30), away, false, false);
    EXPECT_EQ(cursor, 2);
}

TEST_F(BioShapes, DrawingBracketsTheCurvesWithPictureComments)
{
    auto& shape = Make(kZVXBioShapeType_GProteinAlpha);
    RecordingPort port;
    CwPortBase* p = &port;
    shape.DrawGraphicQD(p);
    const std::vector<std::string> names = port.Names();
    ASSERT_FALSE(names.empty());
    // The pair of comments has to enclose all the drawing, so they are looked for at the very ends
    // of the recorded list, and the count above 2 shows that something lies between them.
    EXPECT_EQ(port.ops.front().name, "comment");
    EXPECT_EQ(port.ops.front().values.at(0), 140);
    EXPECT_EQ(port.ops.back().name, "comment");
    EXPECT_EQ(port.ops.back().values.at(0), 141);
    EXPECT_GT(names.size(), 2u);
    port.Clear();
    shape.SetVisible(false);
    shape.DrawGraphicQD(p);
    // A hidden shape must not leave even the two bracketing comments behind.
    EXPECT_TRUE(port.ops.empty());
}

TEST_F(BioShapes, TheTRNAIsAnOpenTubeWithTicksAndAHollowInTheBackground)
{
    auto& trna = Make(kZVXBioShapeType_tRNA);
    EXPECT_FALSE(trna.IsFilled());
    EXPECT_FALSE(trna.IsClosed());
    trna.SetDrawSetting(ZVXDatumID(769), ZVVariant(ZVColor(1.0, 0.0, 0.0, 1.0)));
    trna.Validate();
    // The outer tube comes first, then 20 ticks, and the hollow last, so the hollow is painted
    // over what was drawn before it.
    ASSERT_EQ(trna.Curves().size(), 22u);
    // AddShape gives an outline of 70 points 72; the closing segment is dropped.
    EXPECT_EQ(trna.Curves().front()->GetControlPoints().size(), 69u);
    EXPECT_EQ(trna.Curves().back()->GetControlPoints().size(), 69u);
    for (std::size_t i = 1; i + 1 < trna.Curves().size(); ++i) {
        const auto& tick = trna.Curves()[i]->GetControlPoints();
        // Six control points with the ends repeated mean that the handles coincide with their
        // points, so a tick is a straight line.
        ASSERT_EQ(tick.size(), 6u);
        EXPECT_EQ(tick[0], tick[2]);
        EXPECT_EQ(tick[3], tick[5]);
    }
    RecordingPort port;
    CwPortBase* p = &port;
    trna.DrawGraphicQD(p);
    // Colours and widths are checked after drawing, since they belong to the drawing pass. The
    // hollow takes the document's background colour, so it hides the middle of the tube.
    EXPECT_EQ(trna.Curves().back()->GetColor(), trna.GetPage()->GetDocument()->GetBackgroundColor());
    EXPECT_EQ(trna.Curves().front()->GetColor(), trna.GetColor());
    // With line width L and bold width B, the tube is 2L + B wide and the hollow B. That leaves
    // (2L + B - B) / 2 = L visible on each side, so the two widths have to change together.
    EXPECT_NEAR(trna.Curves().front()->GetPropLineWid(), 2 * trna.GetPropLineWid() + trna.GetPropBoldWid(), 1e-9);
    EXPECT_NEAR(trna.Curves().back()->GetPropLineWid(), trna.GetPropBoldWid(), 1e-9);
    EXPECT_FALSE(trna.Curves().front()->IsClosed());
}

TEST_F(BioShapes, AFilledMitochondrionFillsOnlyItsOuterMembrane)
{
    auto& mito = Make(kZVXBioShapeType_Mitochondrion);
    mito.SetFilled(true);
    RecordingPort port;
    CwPortBase* p = &port;
    mito.DrawGraphicQD(p);
    ASSERT_EQ(mito.Curves().size(), 2u);
    // The outer membrane is the first curve and the inner folds the second. If the folds were
    // filled too, they would cover the inside of the organelle.
    EXPECT_TRUE(mito.Curves()[0]->IsFilled());
    EXPECT_FALSE(mito.Curves()[1]->IsFilled());
    EXPECT_EQ(mito.Curves()[1]->GetFadePercent(), 15);
    // The folds stay closed, so unlike the tRNA outline they keep their closing segment: 109
    // outline points become 111 control points.
    EXPECT_EQ(mito.Curves()[1]->GetControlPoints().size(), 111u);
}

TEST_F(BioShapes, TheExchangeNodeCarriesFrameStylesAndTheKindsSizes)
{
    auto& receptor = Make(kZVXBioShapeType_Receptor, {1000, 2000, 0}, {400, 0, 0}, {0, 200, 0});
    receptor.SetDashed(true);
    receptor.SetShaded(true);
    // The counter for new ids is passed by reference and shared by the three writes below, so
    // objects created along the way do not reuse a number.
    std::int32_t next = 100;
    auto node = receptor.WriteZVX(page.AllObjects(), next);
    auto* shape = dynamic_cast<ZVXBioShape*>(node.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetID(), receptor.GetID());
    EXPECT_EQ(shape->BioShapeType, kZVXBioShapeType_Receptor);
    // The fade is written in tenths of a percent, so the default of 30 becomes 300.
    EXPECT_EQ(shape->FadePercent.value, 300);
    EXPECT_EQ(shape->fillType, kZVXFillType_Shaded);
    EXPECT_EQ(shape->lineType, kZVXLineType_Dashed);
    EXPECT_EQ(shape->position3D.value.x, 1000 * 65536 / 20);
    EXPECT_EQ(shape->position3D.value.y, 2000 * 65536 / 20);
    // The node stores the end of the axis as a point: 1000 + 400 = 1400. Likewise the minor axis
    // ends at 2000 + 200 = 2200.
    EXPECT_EQ(shape->MajorAxisEnd3D.value.x, 1400 * 65536 / 20);
    EXPECT_EQ(shape->MinorAxisEnd3D.value.y, 2200 * 65536 / 20);
    EXPECT_TRUE(shape->boundingBox.present);
    ASSERT_TRUE(shape->NeckWidth.present);
    EXPECT_EQ(shape->NeckWidth.value, 500 * 65536 / 20);
    // Sizes that belong to another kind are left absent and not written as 0, so a reader can tell
    // a missing size from a real zero.
    EXPECT_FALSE(shape->EnzymeReceptorSize.present);

    auto& enzyme = Make(kZVXBioShapeType_1SubstrateEnzyme);
    enzyme.SetBold(true);
    enzyme.SetFilled(true);
    auto enzymeNode = enzyme.WriteZVX(page.AllObjects(), next);
    auto* e = dynamic_cast<ZVXBioShape*>(enzymeNode.get());
    EXPECT_EQ(e->EnzymeReceptorSize.value, 500 * 65536 / 20);
    EXPECT_EQ(e->fillType, kZVXFillType_Solid);
    EXPECT_EQ(e->lineType, kZVXLineType_Bold);
    auto plainNode = Make(kZVXBioShapeType_Cloud).WriteZVX(page.AllObjects(), next);
    EXPECT_EQ(dynamic_cast<ZVXBioShape*>(plainNode.get())->fillType, kZVXFillType_None);
}

TEST_F(BioShapes, DeletingIsUndoneAndStyleChangesAreRecorded)
{
    auto& shape = Make(kZVXBioShapeType_Cloud);
    auto& document = static_cast<TestDocument&>(*page.GetDocument());
    document.undoSteps.clear();
    shape.SetBold(true);
    ASSERT_EQ(document.undoSteps.size(), 1u);
    document.PerformUndoSteps();
    EXPECT_FALSE(shape.IsBold());
    // Drops whatever the first undo left behind, so that the next PerformUndoSteps concerns the
    // deletion alone.
    document.undoSteps.clear();
    shape.Delete();
    // The object still exists after deletion and is merely taken off the page's list. Undo puts
    // the same object back, so references to it remain valid.
    EXPECT_TRUE(shape.IsDeleted());
    EXPECT_EQ(std::count(page.Graphics().begin(), page.Graphics().end(), &shape), 0);
    document.PerformUndoSteps();
    EXPECT_FALSE(shape.IsDeleted());
    EXPECT_EQ(std::count(page.Graphics().begin(), page.Graphics().end(), &shape), 1);
}

}  // namespace

namespace {

using namespace testbed;

// The length passed in is the full major axis, of which half goes to each side of the centre. The
// minor axis is a unit vector, since the height of the helix comes from its parameters.
class DNAShapes : public BioShapes {
protected:
    ZVGraphicDNA& MakeDNA(double length)
    {
        auto& dna =
            dynamic_cast<ZVGraphicDNA&>(Make(kZVXBioShapeType_DNA, {1000, 1000, 0}, {length / 2, 0, 0}, {0, 1, 0}));
        dna.Validate();
        return dna;
    }
};

TEST_F(DNAShapes, ParametersComeFromTheBondLength)
{
    auto& dna = MakeDNA(100);
    const double bl = dna.GetDrawSetting(ZVXDatumID(0x0805)).AsDouble();
    ASSERT_EQ(dna.Params().size(), 4u);
    // In order, the parameters are the wave height, the length of one segment, the ribbon width
    // and the offset between the strands.
    EXPECT_DOUBLE_EQ(dna.Params()[0].value, bl);
    EXPECT_DOUBLE_EQ(dna.Params()[1].value, 0.66 * bl);
    EXPECT_DOUBLE_EQ(dna.Params()[2].value, 0.25 * bl);
    EXPECT_DOUBLE_EQ(dna.Params()[3].value, 0.25 * bl);
    // The segment length decides how many segments fit on the axis, so its lower limit stays above
    // zero. The offset has no such role and may be 0.
    EXPECT_DOUBLE_EQ(dna.Params()[1].min, 0.1 * bl);
    EXPECT_EQ(dna.Params()[3].min, 0);
    EXPECT_EQ(dna.Controls().size(), 4u);
}

TEST_F(DNAShapes, SegmentsAlternateBetweenTheStrandsAndReturnToTheirStart)
{
    // A major axis shorter than half a segment still gives one rising and one falling segment.
    auto& tiny = MakeDNA(10);
    EXPECT_EQ(tiny.Curves().size(), 2u);
    for (int n : {3, 4}) {
        // A helix of no length serves as a probe: its parameters are read first, and the axis of
        // the real one is then built from them.
        auto& dna = MakeDNA(0);
        const double l = dna.Params()[1].value;
        const double h = dna.Params()[0].value;
        const double f = dna.Params()[3].value;
        // The extra half segment keeps the division away from a whole number, so rounding errors
        // cannot change the count. For n = 3 the axis is 3.5 segments long and holds three rising
        // and three falling ones, six curves in all.
        auto& sized = MakeDNA(n * l + l / 2);
        ASSERT_EQ(sized.Curves().size(), static_cast<std::size_t>(2 * n)) << n;
        // The script's origin sits at the start of the major axis, one unit down the minor axis.
        const Point origin = sized.GetPos() - sized.GetMajorAxis() + sized.GetMinorAxis();
        // Rising segments are stored first, at 0 to n - 1, and falling ones after them, at n to 2n
        // - 1. The offset is added to odd rising and even falling segments, which together form
        // strand 1, so that strand is shifted as a whole against the other.
        for (int i = 0; i < n; ++i) {
            const Point rising = sized.Curves()[static_cast<std::size_t>(i)]->GetControlPoints()[0];
            EXPECT_NEAR(rising.x, origin.x + i * l + (i % 2 == 1 ? f : 0), 1e-9) << n << " rising " << i;
            EXPECT_NEAR(rising.y, origin.y, 1e-9);
            const Point falling = sized.Curves()[static_cast<std::size_t>(n + i)]->GetControlPoints()[0];
            EXPECT_NEAR(falling.x, origin.x + i * l + (i % 2 == 0 ? f : 0), 1e-9) << n << " falling " << i;
            // A falling segment starts at the top of the wave, and as y grows downwards the height
            // is subtracted.
            EXPECT_NEAR(falling.y, origin.y - h, 1e-9);
        }
        // Rising segments at even places and falling ones at odd places make strand 0.
        for (int k = 0; k < 2 * n; ++k) {
            const int i = k % n;
            const bool strand0 = k < n ? i % 2 == 0 : i % 2 == 1;
            // With n = 4 all eight curves are compared, with n = 3 the three rising ones.
            if (n % 2 == 0 || k < n) {
                EXPECT_EQ(sized.CurveId(static_cast<std::size_t>(k)), strand0 ? 0 : 0x10000) << n << " " << k;
            }
        }
    }
}

TEST_F(DNAShapes, StrandsAreColouredAndSelectedAsParts)
{
    auto& dna = MakeDNA(2000);
    const ZVColor red(1.0, 0.0, 0.0, 1.0);
    const ZVColor blue(0.0, 0.0, 1.0, 1.0);
    // With nothing selected the colour goes to the shape and to both strands.
    dna.SetColor(red);
    EXPECT_EQ(dna.GetHelixColor(0), red);
    EXPECT_EQ(dna.GetHelixColor(1), red);
    // Parts are selected by the same number that CurveId gives, so 0x10000 is strand 1. The colour
    // then goes to that strand, and the shape's own colour stays red.
    dna.GetSelectedSet().Insert(0x10000);
    dna.SetColor(blue);
    EXPECT_EQ(dna.GetHelixColor(0), red);
    EXPECT_EQ(dna.GetHelixColor(1), blue);
    EXPECT_EQ(dna.GetColor(), red);
    EXPECT_EQ(dna.GetSelectedColorSet(), std::set<ZVColor>{blue});
    EXPECT_TRUE(dna.GetSubselectionBounds().IsEqual(dna.GetStrandBounds(1), 1e-9));
    dna.GetSelectedSet().Clear();
    EXPECT_EQ(dna.GetSelectedColorSet(), (std::set<ZVColor>{red, blue}));
    // An index beyond the two strands falls back to the document's foreground colour.
    EXPECT_EQ(dna.GetHelixColor(5), dna.GetPage()->GetDocument()->GetForegroundColor());

    // A lasso round the whole helix, or round parts of both strands, takes the whole helix.
    const Rect all = dna.GetBoundsWithoutTags();
    const auto box = [&](const Rect& r) {
        return CwPoly({Point(r.left - 1, r.top - 1, 0), Point(r.right + 1, r.top - 1, 0),
                       Point(r.right + 1, r.bottom + 1, 0), Point(r.left - 1, r.bottom + 1, 0)},
                      dna.GetScale());
    };
    // An empty result here stands for the whole helix, not for a lasso that caught nothing.
    EXPECT_TRUE(dna.GetSubObjectsInPolygon(box(all)).IsNothing());
    const Rect first = dna.Curves()[0]->GetBoundsWithoutTags() | dna.Curves()[1]->GetBoundsWithoutTags();
    EXPECT_TRUE(dna.GetSubObjectsInPolygon(box(first)).IsNothing());
    // The box encloses a single rising segment at an odd place, which belongs to strand 1, so that
    // strand alone is reported.
    const SubIndex& one = dna.GetSubObjectsInPolygon(box(dna.Curves()[1]->GetBoundsWithoutTags()));
    EXPECT_EQ(one.Numbers(), std::set<int>{0x10000});
    EXPECT_FALSE(dna.CtrlPtSelectsWholeObject());
}

TEST_F(DNAShapes, HitsNameTheStrandInTheHighBits)
{
    auto& dna = MakeDNA(2000);
    // Inside the first falling segment's ribbon (strand 1 when n is even): its S-curve midpoint
    // moved half a ribbon width along the axis.
    const std::size_t n = dna.Curves().size() / 2;
    const double d = dna.Params()[2].value;
    const auto& rising = dna.Curves()[1]->GetControlPoints();
    const Point mid = (rising[1] + rising[4]) * 0.5 + Point(d / 2, 0, 0);
    // The low 16 bits are masked off because they may carry more detail about the hit; the strand
    // is what remains.
    EXPECT_EQ(dna.GetSubObjectHit(mid) & ~0xFFFF, dna.CurveId(1)) << n;
    EXPECT_EQ(dna.GetSubObjectHit(Point(-5000, -5000, 0)), 0);
}

TEST_F(DNAShapes, ScalingScalesTheLengthsAndIsUndone)
{
    auto& dna = MakeDNA(2000);
    const std::vector<double> before = dna.ParamValues();
    auto& document = static_cast<TestDocument&>(*page.GetDocument());
    document.undoSteps.clear();
    // The matrix doubles both directions, so all four lengths double, the offset included.
    dna.Transform(BioMatrix{2, 0, 0, 2, 0, 0});
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_DOUBLE_EQ(dna.Params()[i].value, 2 * before[i]);
    dna.Validate();
    EXPECT_EQ(dna.Curves().size() % 2, 0u);
    document.PerformUndoSteps();
    // The parameters have to return together with the axes; otherwise the undone helix would have
    // a different number of segments.
    EXPECT_EQ(dna.ParamValues(), before);
}

TEST_F(DNAShapes, TheExchangeNodeCarriesTheWaveAndTheStrandColours)
{
    auto& dna = MakeDNA(2000);
    std::int32_t next = 100;
    auto node = dna.WriteZVX(page.AllObjects(), next);
    auto* shape = dynamic_cast<ZVXBioShape*>(node.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->DNAWaveHeight.value, static_cast<std::int32_t>(dna.Params()[0].value * 65536 / 20));
    // The node stores a whole wave, one rising and one falling segment, so the segment length is
    // doubled on writing. The cast cuts off the fraction after the multiplication, and the order
    // matters for an exact match.
    EXPECT_EQ(shape->DNAWaveLength.value, static_cast<std::int32_t>(2 * dna.Params()[1].value * 65536 / 20));
    EXPECT_EQ(shape->DNAWaveOffset.value, static_cast<std::int32_t>(dna.Params()[3].value * 65536 / 20));
    // One curve child for each strand carries its colour.
    EXPECT_EQ(shape->Children().size(), 2u);
}

}  // namespace

namespace {

using namespace testbed;

// Lengths are given in pitches, one pitch being a cylinder's width plus the distance to the next.
// The sizes are read from a probe helix, which stays on the page beside the one under test.
class HelixShapes : public BioShapes {
protected:
    ZVGraphicHelixProtein& MakeHelix(double pitches)
    {
        auto& probe = dynamic_cast<ZVGraphicHelixProtein&>(Make(kZVXBioShapeType_HelixProtein));
        const double pitch = probe.Params()[0].value + probe.Params()[2].value;
        auto& helix = dynamic_cast<ZVGraphicHelixProtein&>(
            Make(kZVXBioShapeType_HelixProtein, {1000, 1000, 0}, {pitches * pitch / 2, 0, 0}, {0, 1, 0}));
        helix.Validate();
        return helix;
    }
};

TEST_F(HelixShapes, TheLengthDecidesCylindersLinksAndTails)
{
    // The count is the whole number of pitches, but at least 1, so 0.2 still gives a cylinder. The
    // curves number three for each cylinder and one more when the count is odd: 7 gives 22, 6
    // gives 18 and 1 gives 4.
    struct Case {
        double pitches;
        int cylinders;
        int upper;  // upper links and the end tail
    } cases[] = {{7.5, 7, 4}, {6.5, 6, 3}, {8.5, 8, 4}, {1.2, 1, 1}, {0.2, 1, 1}};
    for (const Case& c : cases) {
        auto& helix = MakeHelix(c.pitches);
        EXPECT_EQ(helix.CylinderCount(), c.cylinders) << c.pitches;
        EXPECT_EQ(helix.UpperCount(), c.upper) << c.pitches;
        EXPECT_EQ(helix.Curves().size(), static_cast<std::size_t>(3 * c.cylinders + (c.cylinders % 2 == 1 ? 1 : 0)))
            << c.pitches;
    }
    // Seven cylinders raise the second upper link by the extra height; six do not.
    auto& seven = MakeHelix(7.5);
    auto& six = MakeHelix(6.5);
    const double extra = seven.Params()[4].value;
    const auto height = [](const SplineCurve& curve) {
        const ZVObject::Rect r = curve.GetBoundsWithoutTags();
        return r.bottom - r.top;
    };
    // The first link serves as the yardstick. With seven cylinders the second is taller by exactly
    // the fifth parameter, and the third is level with the first again.
    EXPECT_NEAR(height(*seven.Curves()[1]) - height(*seven.Curves()[0]), extra, 1e-6);
    EXPECT_NEAR(height(*seven.Curves()[2]) - height(*seven.Curves()[0]), 0, 1e-6);
    EXPECT_NEAR(height(*six.Curves()[1]) - height(*six.Curves()[0]), 0, 1e-6);
    // The upper parts of the seven-cylinder helix take places 0 to 3, so the cylinders begin at
    // place 4.
    EXPECT_TRUE(seven.IsCylinder(seven.CurveId(4)));
    EXPECT_FALSE(seven.IsCylinder(seven.CurveId(3)));
}

TEST_F(HelixShapes, StylingOneCylinderKeepsTheOthersAndSurvivesLengthening)
{
    auto& helix = MakeHelix(3.5);
    // The upper links come first in the curve list, so the first cylinder is found at the index
    // UpperCount returns.
    const std::int32_t cylinder = helix.CurveId(static_cast<std::size_t>(helix.UpperCount()));
    ASSERT_TRUE(helix.IsCylinder(cylinder));
    helix.GetSelectedSet().Insert(cylinder);
    helix.SetBold(true);
    // Styling a selected part must leave the helix's own flag alone.
    EXPECT_FALSE(helix.IsBold());
    ASSERT_GE(helix.CylinderStyles().size(), 3u);
    EXPECT_TRUE(helix.CylinderStyles()[0]->IsBold());
    EXPECT_FALSE(helix.CylinderStyles()[1]->IsBold());
    helix.GetSelectedSet().Clear();
    // Doubling the axis makes 3.5 pitches into 7, which changes the number of links and moves the
    // cylinders to later places. Styles are therefore kept by cylinder and not by curve index, and
    // the lookups below ask for UpperCount again.
    helix.SetMajorAxis(helix.GetMajorAxis() * 2);
    helix.Validate();
    RecordingPort port;
    CwPortBase* p = &port;
    helix.DrawGraphicQD(p);
    EXPECT_TRUE(helix.CylinderStyles()[0]->IsBold());
    EXPECT_TRUE(helix.Curves()[static_cast<std::size_t>(helix.UpperCount())]->IsBold());
    EXPECT_FALSE(helix.Curves()[static_cast<std::size_t>(helix.UpperCount()) + 2]->IsBold());
    // Without a selection the style goes to every part and the helix.
    helix.SetDashed(true);
    // The cleared selection is what makes this call reach the helix itself as well as its parts.
    EXPECT_TRUE(helix.IsDashed());
    EXPECT_TRUE(helix.CylinderStyles()[1]->IsDashedFlag());
}

TEST_F(HelixShapes, NarrowingTheCylindersLowersTheLinkWidthLimitAndScalingFollowsTheAxes)
{
    auto& helix = MakeHelix(3.5);
    ASSERT_EQ(helix.Controls().size(), 4u);
    const double d = helix.Params()[3].value;
    // Handle 1 drives the cylinder width along the axis.
    helix.ControlPointChanged(3, {0, 0, 0}, {helix.Params()[0].value - d / 2, 0, 0});
    EXPECT_NEAR(helix.Params()[0].value, d / 2, 1e-9);
    EXPECT_NEAR(helix.Params()[3].max, d / 2, 1e-9);
    // Lowering the limit does not rewrite the stored link width, which is still d although its
    // maximum is now d / 2.
    EXPECT_EQ(helix.Params()[3].value, d);

    auto& scaled = MakeHelix(3.5);
    const std::vector<double> before = scaled.ParamValues();
    // The matrix stretches the major direction alone. The cylinder height, parameter 1, lies
    // across it and keeps its value, while the others double up to their maximum.
    scaled.Transform(BioMatrix{2, 0, 0, 1, 0, 0});
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(scaled.Params()[i].value, i == 1 ? before[i] : std::min(2 * before[i], scaled.Params()[i].max),
                    1e-9)
            << i;
}

TEST_F(HelixShapes, PartsAreHitAndLassoedByTheirPositions)
{
    auto& helix = MakeHelix(2.5);
    const ZVObject::Rect all = helix.GetBoundsWithoutTags();
    const auto box = [&](const ZVObject::Rect& r) {
        return CwPoly({Point(r.left - 1, r.top - 1, 0), Point(r.right + 1, r.top - 1, 0),
                       Point(r.right + 1, r.bottom + 1, 0), Point(r.left - 1, r.bottom + 1, 0)},
                      helix.GetScale());
    };
    // Enclosing the whole helix gives its own object id in place of a list of parts, unlike the
    // DNA, which reports nothing in that case.
    EXPECT_EQ(helix.GetSubObjectsInPolygon(box(all)).Numbers(), std::set<int>{helix.GetID()});
    const std::size_t body = static_cast<std::size_t>(helix.UpperCount());
    const SubIndex& one = helix.GetSubObjectsInPolygon(box(helix.Curves()[body]->GetBoundsWithoutTags()));
    // Links may also fall inside the box around a cylinder, so the check asks whether the cylinder
    // is among the results and not whether it is alone.
    EXPECT_EQ(one.Numbers().count(helix.CurveId(body)), 1u);
    const ZVObject::Rect b = helix.Curves()[body]->GetBoundsWithoutTags();
    const Point inside((b.left + b.right) / 2, (b.top + b.bottom) / 2, 0);
    // The hit may carry further bits, so it is tested for bits in common with the cylinder's
    // number and not for equality.
    EXPECT_NE(helix.GetSubObjectHit(inside) & helix.CurveId(body), 0);
}

}  // namespace
