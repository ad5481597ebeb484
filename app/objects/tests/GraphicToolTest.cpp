// The graphic tools on a page of real shapes: new rectangles, ovals, circles and orbitals
// dragged out, handles of existing shapes dragged, shapes dropped around atoms by a click, and
// clicks that find no shape.

#include "GraphicObjectServices.h"
#include "GraphicShapes.h"
#include "GraphicToolTracker.h"
#include "ShapeFrameKit.h"

#include "AtomTestKit.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "ZVXDrawingSettings.h"
#include "ZvTextLayoutService.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testbed;

namespace {

using Point = ZVObject::Point;

// Only x and y are compared, within tol on each axis, so a difference in z goes unnoticed.
void ExpectPoint(const Point& got, const Point& want, double tol = 1e-6)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// Cursors change only while no modal window runs.
struct NoModalWindow : ZvTextLayoutService {
    bool IsRunningMocalCocoaWindow() override { return false; }
};

// Swaps the graphics and text layout providers for the length of one test. Each Install hands back
// the provider it displaced, and the destructor installs those again, so later tests see the
// providers that were there before.
struct GraphicTool : AtomPageTest {
    GraphicTool()
        : previous(ZvServices::Graphics().Install(nullptr))
        , previousText(ZvServices::TextLayout().Install(std::make_shared<NoModalWindow>()))
    {
        // Runs after the initialiser list has saved the earlier provider; the other way round,
        // previous would hold the one installed here and the destructor would put that back.
        InstallGraphicObjectServices();
        // Both modes are globals that outlive a test, and a tracker's modifier keys can switch
        // gFixedAng, so they are cleared on the way in and again on the way out.
        gFixedAng = false;
        gFixedLen = false;
    }
    ~GraphicTool() override
    {
        gFixedAng = false;
        gFixedLen = false;
        ZvServices::Graphics().Install(previous);
        ZvServices::TextLayout().Install(previousText);
    }

    // Starts a new shape: the tool is set first because TrackGraphic is given no tool, and a null
    // graphic means nothing existing is being edited. With stillDown false the returned handle can
    // be null although the press was handled.
    TrackerHandle Press(std::int32_t tool, std::int16_t subtype, const Point& at, bool stillDown = true)
    {
        services.tools->currentTool = tool;
        services.tools->currentToolSubType = subtype;
        bool handled = false;
        TrackerHandle h = TrackGraphic(&page, nullptr, at, 0, false, false, false, stillDown, handled);
        EXPECT_TRUE(handled);
        return h;
    }
    // Starts dragging a handle of an existing shape, or tries a click on nothing when graphic is
    // null. The handled flag is dropped, so callers judge the outcome by whether a tracker comes
    // back.
    TrackerHandle Edit(ZVGraphic* graphic, const Point& at)
    {
        bool handled = false;
        return TrackGraphic(&page, graphic, at, 0, true, false, false, true, handled);
    }
    static GraphicTracker& Tracker(const TrackerHandle& h) { return dynamic_cast<GraphicTracker&>(*h); }
    // The point must be set before the move, since OnMouseMove takes no position of its own.
    static void Drag(const TrackerHandle& h, const Point& to)
    {
        h->SetNewPoint(to);
        h->OnMouseMove();
    }
    // EXPECT_EQ lets the test run on after a failure, so an empty page yields null here instead of
    // a call to front() on an empty list.
    ZVGraphic* Only()
    {
        EXPECT_EQ(page.Graphics().size(), 1u);
        return page.Graphics().empty() ? nullptr : page.Graphics().front();
    }

    std::shared_ptr<ZvGraphicService> previous;
    std::shared_ptr<ZvTextLayoutService> previousText;
};

TEST_F(GraphicTool, APlainClickOnABondedAtomPutsAnOvalAroundItBehindTheStructure)
{
    // The setting differs from the 600-unit bond drawn below so that the result shows which one
    // was used: half of 600 is 300, while the setting would have given 400.
    document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(800.0));
    ZVAtom* atom = AtomAt(5000, 5000);
    Bond(atom, AtomAt(5600, 5000));
    // The button is already up, so the oval is finished within the press and no tracker is
    // returned.
    const TrackerHandle h = Press(23, 0, atom->GetPos(), false);
    EXPECT_EQ(h, nullptr);
    ZVGraphic* oval = Only();
    ASSERT_NE(oval, nullptr);
    // The oval is centred on the atom's bounds, which need not be centred on the atom's position.
    const ZVObject::Rect b = atom->GetBoundsWithoutTags();
    ExpectPoint(oval->GetPos(), {(b.left + b.right) / 2, (b.top + b.bottom) / 2, 0});
    // Half the shorter of the bond and the setting, the minor axis 0.4 of it.
    ExpectPoint(oval->GetMajorAxis(), {300, 0, 0});
    ExpectPoint(oval->GetMinorAxis(), {0, 120, 0});
    // Being first in the page's object order is what puts the oval behind the atoms and the bond.
    EXPECT_EQ(*page.GetObjects().begin(), oval);
}

TEST_F(GraphicTool, APressOnAnAtomDrawsATrackedOval)
{
    ZVAtom* atom = AtomAt(5000, 5000);
    const TrackerHandle h = Press(23, 0, atom->GetPos());
    ASSERT_NE(h, nullptr);
    // The mouse also moves 600 down, which a new oval ignores: 1000 across gives a major half-axis
    // of 1000 and a minor one of 400.
    Drag(h, {6000, 5600, 0});
    EXPECT_EQ(h->FinishTracking(), 0);
    ZVGraphic* oval = Only();
    ExpectPoint(oval->GetPos(), {5000, 5000, 0});
    // A new oval stays horizontal with the minor half-axis 0.4 of the major one.
    ExpectPoint(oval->GetMajorAxis(), {1000, 0, 0});
    ExpectPoint(oval->GetMinorAxis(), {0, 400, 0});
}

TEST_F(GraphicTool, ANewCircleTakesTheHorizontalRadiusNearItsCentreLine)
{
    const TrackerHandle h = Press(24, 1, {5000, 5000, 0});
    ASSERT_NE(h, nullptr);
    // The small vertical offset is dropped, so the radius is exactly 800 and not the slightly
    // longer distance to the mouse.
    Drag(h, {5800, 5000 + 3 * kScreenScale, 0});
    ZVGraphic* circle = Only();
    EXPECT_NEAR(std::hypot(circle->GetMajorAxis().x, circle->GetMajorAxis().y), 800, 1e-6);
    EXPECT_NEAR(std::hypot(circle->GetMinorAxis().x, circle->GetMinorAxis().y), 800, 1e-6);
    // Well off the centre line the radius is the full distance from the centre: 600 across and 800
    // down give 1000.
    Drag(h, {5600, 5800, 0});
    EXPECT_NEAR(std::hypot(circle->GetMajorAxis().x, circle->GetMajorAxis().y), 1000, 1e-6);
    EXPECT_TRUE(circle->IsFlatCircle());
}

TEST_F(GraphicTool, ARectangleIsDraggedFromItsPressAndTooSmallALeaveNothing)
{
    const TrackerHandle h = Press(22, 0, {1000, 1000, 0});
    ASSERT_NE(h, nullptr);
    Drag(h, {3001, 2001, 0});
    ZVGraphic* rect = Only();
    // The far corner follows the mouse; the anchor is the press less one unit.
    ExpectPoint(rect->GetSubObjectHitPoint(5), {3001, 2001, 0});
    ExpectPoint(rect->GetSubObjectHitPoint(8), {999, 999, 0});
    EXPECT_EQ(h->FinishTracking(), 0);
    EXPECT_EQ(page.Graphics().size(), 1u);

    const TrackerHandle small = Press(22, 0, {8000, 8000, 0});
    // A drag of only 40 units each way still finishes with 0, but the new shape is gone and the
    // count stays at the one rectangle above.
    Drag(small, {8040, 8040, 0});
    EXPECT_EQ(small->FinishTracking(), 0);
    EXPECT_EQ(page.Graphics().size(), 1u);
}

TEST_F(GraphicTool, ShiftOnACornerKeepsTheProportionsAndTheOppositeCorner)
{
    // A new rectangle becomes a square.
    const TrackerHandle h = Press(22, 0, {1000, 1000, 0});
    // The key state is given before the first move, so the constraint already applies to that
    // drag.
    h->KeyModifiersChanged(false, false, true, true);
    // Unconstrained, the sides would be 2002 and 802, measured from the anchor at 999.
    Drag(h, {3001, 1801, 0});
    ZVGraphic* square = Only();
    EXPECT_NEAR(std::hypot(square->GetMajorAxis().x, square->GetMajorAxis().y),
                std::hypot(square->GetMinorAxis().x, square->GetMinorAxis().y), 1e-6);
    ExpectPoint(square->GetSubObjectHitPoint(8), {999, 999, 0});
    h->FinishTracking();
    square->Delete();

    // An existing 2:1 rectangle, dragged by each corner.
    for (int corner = 5; corner <= 8; ++corner) {
        SCOPED_TRACE(corner);
        auto* rect = Frame(page.MakeZVRectangle(-1), Point(5000, 5000, 0), Point(1000, 0, 0), Point(0, 500, 0));
        // Indexed by handle number: corners 5 and 8 face each other, as do 6 and 7. The leading
        // zeros are never read because the loop starts at 5.
        static constexpr int kOpposite[9] = {0, 0, 0, 0, 0, 8, 7, 6, 5};
        // Both points are read before the drag, which moves the shape and its handles.
        const Point fixed = rect->GetSubObjectHitPoint(kOpposite[corner]);
        const Point grab = rect->GetSubObjectHitPoint(corner);
        const TrackerHandle e = Edit(rect, grab);
        ASSERT_NE(e, nullptr);
        e->KeyModifiersChanged(false, false, true, true);
        // Stretches the corner's offset from the centre unevenly, from 1000 by 500 to 1500 by 600.
        // That is 2.5:1, so the 2:1 result below can only come from the constraint.
        const Point out((grab.x - 5000) * 1.5 + 5000, (grab.y - 5000) * 1.2 + 5000, 0);
        Drag(e, out);
        EXPECT_NEAR(std::hypot(rect->GetMajorAxis().x, rect->GetMajorAxis().y),
                    2 * std::hypot(rect->GetMinorAxis().x, rect->GetMinorAxis().y), 1e-6);
        ExpectPoint(rect->GetSubObjectHitPoint(kOpposite[corner]), fixed);
        EXPECT_EQ(e->FinishTracking(), 0);
        rect->Delete();
    }
}

TEST_F(GraphicTool, DraggingAnOvalsMajorEndKeepsItsRatioAndFollowsTheFixedAngleMode)
{
    auto* oval = Frame(page.MakeZVEllipse(-1), Point(5000, 5000, 0), Point(1000, 0, 0), Point(0, 500, 0));
    {
        const TrackerHandle e = Edit(oval, {6000, 5000, 0});
        ASSERT_NE(e, nullptr);
        // Free: only the length follows the mouse.
        Drag(e, {6600, 6000, 0});
        // The mouse is 1600 across and 1000 down from the centre, but only the part along the axis
        // counts; the full distance would be about 1887. The minor axis follows at half, 800.
        ExpectPoint(oval->GetMajorAxis(), {1600, 0, 0});
        ExpectPoint(oval->GetMinorAxis(), {0, 800, 0});
        e->FinishTracking();
    }
    {
        gFixedAng = true;
        const TrackerHandle e = Edit(oval, {6600, 5000, 0});
        ASSERT_NE(e, nullptr);
        // The direction snaps to 15-degree steps; the axes keep their ratio and stay square.
        Drag(e, {5000 + 1000 * std::cos(0.5), 5000 + 1000 * std::sin(0.5), 0});
        // The mouse direction of 0.5 radians is about 28.6 degrees, and the nearest step is 30.
        const Point a = oval->GetMajorAxis();
        const Point b = oval->GetMinorAxis();
        EXPECT_NEAR(std::atan2(a.y, a.x), 30 * std::numbers::pi / 180, 1e-9);
        EXPECT_NEAR(std::hypot(b.x, b.y) / std::hypot(a.x, a.y), 0.5, 1e-9);
        EXPECT_NEAR(a.x * b.x + a.y * b.y, 0, 1e-6);
        // Option while fixed angles are on turns them off; releasing it puts them back.
        EXPECT_TRUE(e->KeyModifiersChanged(false, true, false, false));
        EXPECT_FALSE(gFixedAng);
        EXPECT_TRUE(e->KeyModifiersChanged(false, false, false, false));
        EXPECT_TRUE(gFixedAng);
    }
    gFixedAng = false;
    // The oval is now tilted, so the end of its major axis is asked for instead of written out.
    const TrackerHandle e = Edit(oval, oval->GetSubObjectHitPoint(1));
    ASSERT_NE(e, nullptr);
    e->KeyModifiersChanged(false, true, false, false);
    // Option inverts whichever mode is set, so here it turns fixed angles on. The fixture's
    // destructor clears the flag afterwards.
    EXPECT_TRUE(gFixedAng);
}

TEST_F(GraphicTool, AnOrbitalPressedOnAnAtomSitsOnItAndJoinsItsGroup)
{
    ZVAtom* atom = AtomAt(5000, 5000);
    Bond(atom, AtomAt(5600, 5000));
    const TrackerHandle h = Press(25, 3, atom->GetPos());
    ASSERT_NE(h, nullptr);
    // The orbital exists as soon as the button goes down, before any move.
    ZVGraphic* orbital = Only();
    EXPECT_TRUE(orbital->IsOrbital());
    ExpectPoint(orbital->GetPos(), atom->GetPos());
    EXPECT_EQ(orbital->GetOwnGroup(), atom->GetOwnGroup());
    // A lobe starts pointing up at 0.6 of a bond.
    ExpectPoint(orbital->GetMajorAxis(), {0, -360, 0});
    // Finishing without a drag keeps the orbital, unlike a rectangle left too small.
    EXPECT_EQ(h->FinishTracking(), 0);
    EXPECT_EQ(page.Graphics().size(), 1u);
}

TEST_F(GraphicTool, EditClicksThatFindNoShapeBeepTwiceThenAlert)
{
    // The first two misses beep and the next two raise alert 604 without a beep.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Edit(nullptr, {100, 100, 0}), nullptr);
    EXPECT_EQ(services.platform->beeps, 2);
    EXPECT_EQ(services.platform->stringAlerts, (std::vector<short>{604, 604}));
    // A hit resets the count.
    auto* rect = Frame(page.MakeZVRectangle(-1), Point(5000, 5000, 0), Point(1000, 0, 0), Point(0, 500, 0));
    EXPECT_NE(Edit(rect, {6000, 5500, 0}), nullptr);
    EXPECT_EQ(Edit(nullptr, {100, 100, 0}), nullptr);
    // One more beep shows that counting began again; without the reset this miss would have raised
    // a third alert.
    EXPECT_EQ(services.platform->beeps, 3);
}

}  // namespace
