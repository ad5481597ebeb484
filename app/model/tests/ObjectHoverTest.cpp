#include "AppModelTestBed.h"

#include "CwPoly.h"
#include "GraphicPrimitive.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

struct HoverTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    RecordingHighlighter highlighter;

    // One document unit per pixel unless a test says otherwise.
    HoverTest() { page.GetScale()->scale = 1; }

    TestObject* Object(Rect bounds = {0, 0, 10, 10})
    {
        auto* object = Make<TestObject>(page);
        object->bounds = bounds;
        return object;
    }
};

TEST_F(HoverTest, HoveringFramesTheObjectOrMarksItsAdjustmentPoints)
{
    auto* plain = Object({10, 20, 30, 40});
    plain->OnHover(highlighter, false, false, false);
    EXPECT_EQ(highlighter.log, std::vector<std::string>{"frame"});
    EXPECT_EQ(highlighter.frames[0].left, 20);
    EXPECT_EQ(highlighter.frames[0].bottom, 30);

    highlighter.log.clear();
    page.GetScale()->scale = 2;
    auto* adjustable = Object();
    adjustable->adjustmentPoints = {Point(100, 50, 0), Point(0, 0, 0)};
    adjustable->OnHover(highlighter, false, false, false);
    EXPECT_EQ(highlighter.log, (std::vector<std::string>{"primitive", "primitive"}));
    const GraphicPrimitive& circle = highlighter.primitives[0];
    EXPECT_EQ(circle.kind, GraphicPrimitive::kOval);
    EXPECT_EQ(circle.operation, GraphicPrimitive::kStroke);
    EXPECT_EQ(circle.width, 2);
    // Three pixels of two units round the point.
    EXPECT_EQ(circle.rect.left, 94);
    EXPECT_EQ(circle.rect.top, 44);
    EXPECT_EQ(circle.rect.right, 106);
    EXPECT_EQ(circle.rect.bottom, 56);
}

TEST_F(HoverTest, TheParentChainIsHighlightedOutermostFirst)
{
    auto* outer = Object({0, 0, 300, 300});
    auto* middle = Object({0, 0, 200, 200});
    auto* inner = Object({0, 0, 100, 100});
    middle->SetParent(outer);
    inner->SetParent(middle);
    inner->OnHover(highlighter, false, false, false);
    ASSERT_EQ(highlighter.frames.size(), 3u);
    EXPECT_EQ(highlighter.frames[0].right, 300);
    EXPECT_EQ(highlighter.frames[1].right, 200);
    EXPECT_EQ(highlighter.frames[2].right, 100);
}

// The pick square reaches the tolerance to the left and one unit more to the right; an adjustment
// point is hit only strictly within the tolerance.
TEST_F(HoverTest, HitRegionsFollowTheTolerance)
{
    auto* object = Object();
    object->position = {100, 100, 0};
    const CwPoly pick = object->GetPickRegion();
    EXPECT_TRUE(pick.IsInside(105.5, 100));
    EXPECT_FALSE(pick.IsInside(94.5, 100));
    EXPECT_TRUE(pick.IsInside(100, 105.5));
    EXPECT_FALSE(pick.IsInside(100, 94.5));

    const CwPoly highlight = object->GetHighlightRegion({0, 0, 0});
    const Rect b = highlight.GetBounds();
    EXPECT_EQ(b.left, -5);
    EXPECT_EQ(b.top, -5);
    EXPECT_EQ(b.right, 6);
    EXPECT_EQ(b.bottom, 6);

    object->adjustmentPoints = {Point(10, 10, 0)};
    EXPECT_FALSE(object->IsHittingAdjustmentPoint({15, 10, 0}, false, false));
    EXPECT_TRUE(object->IsHittingAdjustmentPoint({14.9, 5.1, 0}, false, false));
    services.preferences->values["tolerance"] = ZVVariant(10);
    EXPECT_TRUE(object->IsHittingAdjustmentPoint({15, 10, 0}, false, false));
    EXPECT_FALSE(object->GetPickRegion().IsInside(89.5, 100));
    EXPECT_TRUE(object->GetPickRegion().IsInside(90.5, 100));
}

TEST_F(HoverTest, EnteringShowsTheErrorsInATipAndLeavingTakesItAway)
{
    auto* object = Object();
    page.AnalysisErrors() = {AnalysisError(object, 1, "Unexpected valence")};
    object->SetSubIndexOfHit(SubIndex(3));
    object->OnEnter(highlighter, false, false, false);
    EXPECT_EQ(highlighter.log, std::vector<std::string>{"frame"});
    ASSERT_EQ(document.assignmentFlags.size(), 1u);
    EXPECT_EQ(document.assignmentFlags[0], std::make_pair(static_cast<ZVObject*>(object), false));
    ASSERT_EQ(services.platform->tips.size(), 1u);
    EXPECT_EQ(services.platform->tips[0].lines, std::vector<std::string>{"Unexpected valence"});
    EXPECT_TRUE(IsPopupTipShowing());

    object->OnExit(highlighter, false, false, false);
    EXPECT_EQ(object->GetSubIndexOfHit(), -1);
    EXPECT_FALSE(IsPopupTipShowing());
    EXPECT_TRUE(services.platform->tips[0].window.expired());
    // The object's flag and its fragment's (none) are erased.
    EXPECT_EQ(document.assignmentFlags.size(), 3u);
    EXPECT_EQ(document.assignmentFlags[1], std::make_pair(static_cast<ZVObject*>(object), true));
    EXPECT_EQ(document.assignmentFlags[2], std::make_pair(static_cast<ZVObject*>(nullptr), true));

    // With the error's preference off there is nothing to tell.
    services.preferences->values["showWarnValence"] = ZVVariant(false);
    object->OnEnter(highlighter, false, false, false);
    EXPECT_EQ(services.platform->tips.size(), 1u);
    EXPECT_FALSE(IsPopupTipShowing());
}

TEST_F(HoverTest, LeavingInvalidatesTheHighlightedArea)
{
    document.SetPort(TestPort());
    auto* object = Object({0, 0, 100, 100});
    const PixelRect bounds = object->GetCurBounds();
    object->OnExit(highlighter, false, false, false);
    ASSERT_EQ(services.platform->invalidated.size(), 1u);
    const PixelRect r = services.platform->invalidated[0].second;
    // Grown by twice the tolerance plus the line width: 2 * 5 + 20 pixels at a factor of 1.
    EXPECT_EQ(r.left, bounds.left - 30);
    EXPECT_EQ(r.top, bounds.top - 30);
    EXPECT_EQ(r.right, bounds.right + 30);
    EXPECT_EQ(r.bottom, bounds.bottom + 30);
}

// A lassoed object shows hit boxes at its corners when it scales and at its sides when it
// distorts, and a frame always.
TEST_F(HoverTest, LassoFeedbackShowsTheHandlesTheObjectHas)
{
    struct Case {
        bool scales;
        bool distorts;
        std::size_t boxes;
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 4}, Case{true, true, 8}}) {
        RecordingHighlighter lasso;
        auto* object = Object({0, 0, 100, 100});
        if (!c.scales)
            object->GetSelectedSet().Insert(2);
        object->distortable = c.distorts;
        object->DrawLassoHighlight(lasso);
        EXPECT_EQ(lasso.hitBoxes.size(), c.boxes);
        ASSERT_EQ(lasso.frames.size(), 1u);
        EXPECT_EQ(lasso.log.back(), "frame");
        // The lasso margin (0 here) leaves the bounds; the frame starts one unit in.
        EXPECT_EQ(lasso.frames[0].left, 1);
        EXPECT_EQ(lasso.frames[0].top, 1);
        EXPECT_EQ(lasso.frames[0].right, 100);
        if (c.boxes == 8) {
            EXPECT_EQ(lasso.hitBoxes[3].first, Point(100, 100, 0));
            EXPECT_EQ(lasso.hitBoxes[4].first, Point(50, 0, 0));
            EXPECT_EQ(lasso.hitBoxes[7].first, Point(100, 50, 0));
        }
    }
}

// A small object's lasso frame is grown to the minimum size about its middle.
TEST_F(HoverTest, TheLassoFrameHasAMinimumSize)
{
    auto* object = Object({0, 0, 2, 2});
    services.tools->marginOtherwise = 1;
    object->DrawLassoHighlight(highlighter);
    ASSERT_EQ(highlighter.frames.size(), 1u);
    const Rect r = highlighter.frames[0];
    EXPECT_EQ(r.right - r.left + 1, 9);
    EXPECT_EQ(r.bottom - r.top + 1, 9);
}

// The bounds as a closed polygon; an object is in a polygon by its position.
TEST_F(HoverTest, ObjectsAreInAPolygonByTheirPosition)
{
    auto* object = Object({10, 20, 30, 40});
    const CwPoly bounds = object->GetBoundsAsPoly();
    ASSERT_EQ(bounds.points.size(), 5u);
    EXPECT_EQ(bounds.points.front(), Point(20, 30, 0));  // left, bottom
    EXPECT_EQ(bounds.points.back(), Point(20, 30, 0));
    EXPECT_EQ(bounds.points[2], Point(40, 10, 0));  // right, top
    object->position = {25, 15, 0};
    EXPECT_TRUE(object->IsInPolygon(bounds));
    object->position = {45, 15, 0};
    EXPECT_FALSE(object->IsInPolygon(bounds));
    EXPECT_TRUE(object->IsInPolygon(bounds, Rect{12, 22, 28, 38}));
    EXPECT_FALSE(object->IsInPolygon(bounds, Rect{12, 22, 28, 48}));
}

}  // namespace
