// The biological tools with the mouse: creating drags normalised or not, tiny drags, fixed
// angles, plain clicks at the default size, and handle drags with their undo.

#include "BioShapeTracking.h"
#include "BioObjectServices.h"
#include "BioShapes.h"

#include "AppModelTestBed.h"
#include "ToolState.h"
#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// Drag plays a complete mouse gesture through the tool's entry point. The fixed-angle switch is a
// global, so its value is saved when the fixture is built and put back in the destructor;
// otherwise a test that changes it would affect later ones.
class BioShapeTracking : public ::testing::Test {
protected:
    BioShapeTracking() { InstallBioObjectServices(); }
    ~BioShapeTracking() override { gFixedAng = savedFixedAngle; }

    // A press with the tool on empty space, dragged to the point and released.
    BioShapeObject* Drag(int tool, ZVXBioShapeType kind, const Point& from, const Point& to, bool option = false)
    {
        // The tool and the kind are not arguments of the tracking call, so they have to be in the
        // tool state before the press.
        services.tools->currentTool = tool;
        services.tools->currentToolSubType = static_cast<std::int16_t>(kind);
        bool handled = false;
        auto tracker = std::dynamic_pointer_cast<ZVBioShapeBaseTracker>(
            TrackBioShapeObject(&page, nullptr, from, 1, false, false, false, true, handled));
        EXPECT_TRUE(handled);
        if (!tracker)
            return nullptr;
        auto* shape = dynamic_cast<BioShapeObject*>(tracker->GetObject());
        // The modifier state is set before the move, so it is in force when the new point is
        // worked out.
        tracker->KeyModifiersChanged(false, option, false, false);
        // A gesture that ends where it began sends no move at all. That is how the tests make a
        // plain click, which gives a shape of default size.
        if (to != from) {
            tracker->SetNewPoint(to);
            tracker->OnMouseMove();
        }
        EXPECT_EQ(tracker->FinishTracking(), 0);
        return shape;
    }

    double BondLength() const { return page.GetDrawSetting(kZVXProp_BondLength).AsDouble(); }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    bool savedFixedAngle = gFixedAng;
};

TEST_F(BioShapeTracking, GenericDragsAreNormalisedToARectangle)
{
    // From (1000, 1000) to (3000, 2000) the centre is (2000, 1500) and the half axes are 1000 and
    // 500. The reverse drag must give the same axes, with the minor one pointing to smaller y.
    auto* down = Drag(30, kZVXBioShapeType_Cloud, {1000, 1000, 0}, {3000, 2000, 0});
    auto* up = Drag(30, kZVXBioShapeType_Cloud, {3000, 2000, 0}, {1000, 1000, 0});
    ASSERT_TRUE(down && up);
    EXPECT_EQ(down->GetPos(), Point(2000, 1500, 0));
    EXPECT_EQ(up->GetPos(), down->GetPos());
    EXPECT_EQ(up->GetMajorAxis(), down->GetMajorAxis());
    EXPECT_EQ(up->GetMinorAxis(), down->GetMinorAxis());
    EXPECT_EQ(down->GetMajorAxis(), Point(1000, 0, 0));
    EXPECT_EQ(down->GetMinorAxis(), Point(0, -500, 0));
    EXPECT_EQ(document.NewObjects().count(up), 1u);
    EXPECT_EQ(page.Graphics().size(), 2u);
}

TEST_F(BioShapeTracking, AZeroHeightDragStillGivesAShapeOfTheTolerance)
{
    auto* shape = Drag(30, kZVXBioShapeType_RibosomeA, {1000, 1000, 0}, {3000, 1000, 0});
    ASSERT_NE(shape, nullptr);
    // The full height becomes the tolerance, so the half axis is half of it and never zero.
    EXPECT_NEAR(std::hypot(shape->GetMinorAxis().x, shape->GetMinorAxis().y), shape->GetInternTolerance() / 2, 1e-9);
}

TEST_F(BioShapeTracking, DNARunsFromTheStartPointAndSnapsUnlessOptionIsDown)
{
    gFixedAng = false;
    auto* left = Drag(31, kZVXBioShapeType_DNA, {3000, 1000, 0}, {1000, 1000, 0});
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetPos(), Point(2000, 1000, 0));
    // Unlike the generic kinds, a DNA drag to the left keeps its direction: the major axis ends at
    // the release point. The minor axis is just a unit vector.
    EXPECT_EQ(left->GetMajorAxisEnd(), Point(1000, 1000, 0));
    EXPECT_EQ(left->GetMinorAxis(), Point(0, 1, 0));

    gFixedAng = true;
    const Point start(1000, 1000, 0);
    const Point end(3000, 1100, 0);  // about 3 degrees off the horizontal
    auto* snapped = Drag(31, kZVXBioShapeType_DNA, start, end);
    auto* free = Drag(31, kZVXBioShapeType_DNA, start, end, true);
    ASSERT_TRUE(snapped && free);
    // The drag rises 100 over 2000, about 2.9 degrees, and snaps to 0. With option down the end
    // stays exactly where the mouse was.
    EXPECT_NEAR(snapped->GetMajorAxisEnd().y, 1000, 1e-6);
    EXPECT_EQ(free->GetMajorAxisEnd(), end);
}

TEST_F(BioShapeTracking, APlainClickMakesAShapeOneBondLengthHighAboutTheClick)
{
    const Point click(5000, 4000, 0);
    struct Case {
        ZVXBioShapeType kind;
        int tool;
        // Expected height in bond lengths, which is 1 or 2 depending on the kind.
        double heights;
    } cases[] = {{kZVXBioShapeType_Receptor, 30, 1},
                 {kZVXBioShapeType_Cloud, 30, 2},
                 {kZVXBioShapeType_Mitochondrion, 34, 2},
                 {kZVXBioShapeType_tRNA, 35, 1},
                 {kZVXBioShapeType_MembraneLine, 33, 1}};
    for (const Case& c : cases) {
        auto* shape = Drag(c.tool, c.kind, click, click);
        ASSERT_NE(shape, nullptr) << c.kind;
        const ZVObject::Rect b = shape->GetBoundsWithoutTags();
        // About: the frame is scaled, and the refitted curves' stroke allowance is not.
        EXPECT_NEAR(b.bottom - b.top, c.heights * BondLength(), 0.06 * c.heights * BondLength()) << c.kind;
        EXPECT_NEAR((b.left + b.right) / 2, click.x, 0.02 * BondLength()) << c.kind;
        EXPECT_NEAR((b.top + b.bottom) / 2, click.y, 0.02 * BondLength()) << c.kind;
    }
    // A DNA click keeps its ribbons' real sizes.
    auto* dna = Drag(31, kZVXBioShapeType_DNA, click, click);
    ASSERT_NE(dna, nullptr);
    EXPECT_DOUBLE_EQ(dna->Params()[0].value, BondLength());
}

TEST_F(BioShapeTracking, AMembraneArcTakesTheQuarterOfItsDragDirection)
{
    const double pi = std::numbers::pi;
    // From (2000, 1000), moves whose x and y changes share a sign give the quarter from 0 to pi /
    // 2, and moves with opposite signs give the one from 3 pi / 2 to 2 pi. Dragging to (3000, 0)
    // is +1000 and -1000, hence the second.
    struct Case {
        Point to;
        double start, end;
    } cases[] = {{{3000, 2000, 0}, 0, pi / 2},
                 {{1000, 0, 0}, 0, pi / 2},
                 {{3000, 0, 0}, 3 * pi / 2, 2 * pi},
                 {{1000, 2000, 0}, 3 * pi / 2, 2 * pi}};
    for (const Case& c : cases) {
        auto* arc = Drag(33, kZVXBioShapeType_MembraneArc, {2000, 1000, 0}, c.to);
        ASSERT_NE(arc, nullptr);
        ASSERT_EQ(arc->Params().size(), 5u);
        EXPECT_DOUBLE_EQ(arc->Params()[3].value, c.start) << c.to.x << " " << c.to.y;
        EXPECT_DOUBLE_EQ(arc->Params()[4].value, c.end) << c.to.x << " " << c.to.y;
    }
}

TEST_F(BioShapeTracking, AHandleDragChangesItsParameterAndUndoAndRedoRestoreIt)
{
    auto& receptor = dynamic_cast<BioShapeObject&>(*page.MakeZVBioShapeBase(kZVXBioShapeType_Receptor, -1));
    receptor.SetCenter({1000, 1000, 0});
    receptor.SetMajorAxis({400, 0, 0});
    receptor.SetMinorAxis({0, 200, 0});
    receptor.Validate();
    const Point handle = receptor.Controls()[0].position;
    services.tools->currentTool = 30;
    // Emptied so that the count below shows the step recorded by the press itself, before the
    // parameter changes.
    document.undoSteps.clear();
    bool handled = false;
    auto tracker = std::dynamic_pointer_cast<ZVBioShapeBaseTracker>(
        TrackBioShapeObject(&page, &receptor, handle, 1, false, false, false, true, handled));
    ASSERT_TRUE(tracker && handled);
    EXPECT_EQ(tracker->GetObject(), &receptor);
    EXPECT_EQ(tracker->Hit(), 3);
    ASSERT_EQ(document.undoSteps.size(), 1u);
    tracker->SetNewPoint(handle + Point(37.5, 0, 0));
    tracker->OnMouseMove();
    tracker->FinishTracking();
    // The receptor's second parameter starts at 500 and its handle runs along the horizontal axis,
    // so a move of 37.5 gives 537.5.
    EXPECT_EQ(receptor.Params()[1].value, 537.5);
    EXPECT_EQ(page.Graphics().size(), 1u);

    document.PerformUndoSteps();
    EXPECT_EQ(receptor.Params()[1].value, 500);
    // Performing the undo leaves a step that leads back, so a second call acts as redo.
    document.PerformUndoSteps();
    EXPECT_EQ(receptor.Params()[1].value, 537.5);

    // The lasso takes only handles; the delete tool never tracks.
    services.tools->currentTool = 6;
    // The flag is still true from the press above, so the call has to clear it itself for the
    // check to pass.
    TrackBioShapeObject(&page, &receptor, receptor.GetPos() + Point(-350, 0, 0), 1, false, false, false, true, handled);
    EXPECT_FALSE(handled);
}

}  // namespace
