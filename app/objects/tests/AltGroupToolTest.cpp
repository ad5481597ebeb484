// The alternative-group tool on a page of real groups: frames dragged open from the press either
// way, presses released on the spot, shift-resizing by the bottom-right corner in proportion, and
// shift-clicks that find no corner.

#include "AltGroupObject.h"
#include "AltGroupToolTracker.h"
#include "GraphicObjectServices.h"
#include "TextObjectServices.h"

#include "AtomTestKit.h"
#include "ModelServices.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "ZvTextLayoutService.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace testbed;
using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

// Rect lists its sides as top, left, bottom, right, while Point gives x first. {2000, 2000, 3000,
// 4000} is therefore 2000 wide and 1000 high, with its bottom-right corner at the point (4000,
// 3000).
void ExpectFrame(const Rect& got, const Rect& want)
{
    EXPECT_NEAR(got.top, want.top, 1e-6);
    EXPECT_NEAR(got.left, want.left, 1e-6);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-6);
    EXPECT_NEAR(got.right, want.right, 1e-6);
}

// Install hands back the service it replaces, so the initialisers empty the three slots and keep
// the earlier occupants until the destructor returns them.
struct AltGroupTool : AtomPageTest {
    AltGroupTool()
        : texts(ZvServices::TextObjects().Install(nullptr))
        , graphics(ZvServices::Graphics().Install(nullptr))
        , queries(ZvServices::Queries().Install(nullptr))
    {
        // These installs must follow the initialisers: run earlier, they would overwrite the
        // services that are to be put back.
        InstallTextObjectServices();
        InstallGraphicObjectServices();
        InstallAltGroupServices();
        InstallUndoServices();
        services.tools->currentTool = toolid::kAltGroup;
        services.tools->currentToolSubType = 0;
    }
    ~AltGroupTool() override
    {
        ZvServices::Queries().Install(queries);
        ZvServices::Graphics().Install(graphics);
        ZvServices::TextObjects().Install(texts);
    }
    // Returns a null handle when the press starts no tracking, but expects the press to be
    // reported as handled even then. Callers that go on to drag must check the handle first.
    TrackerHandle Press(const Point& at, ZVAltGroup* group = nullptr, bool shift = false, bool stillDown = true)
    {
        bool handled = false;
        TrackerHandle h = TrackAltGroup(&page, group, at, 0, shift, false, false, stillDown, handled);
        EXPECT_TRUE(handled);
        return h;
    }
    // The point is set before the move is reported, because OnMouseMove takes no position of its
    // own. The handle must not be null.
    static void Drag(const TrackerHandle& h, const Point& to)
    {
        h->SetNewPoint(to);
        h->OnMouseMove();
    }
    // Deleted groups are filtered out here, so the counts in the tests cover live groups only.
    std::vector<ZVAltGroup*> Groups()
    {
        std::vector<ZVAltGroup*> out;
        for (ZVText* text : page.Texts())
            if (auto* g = dynamic_cast<ZVAltGroup*>(text); g != nullptr && !g->IsDeleted())
                out.push_back(g);
        return out;
    }

    std::shared_ptr<ZvTextObjectService> texts;
    std::shared_ptr<ZvGraphicService> graphics;
    std::shared_ptr<ZvQueryService> queries;
};

TEST_F(AltGroupTool, AFrameIsDraggedOpenFromThePressEitherWay)
{
    struct Case {
        Point to;
        Rect frame;
    };
    // The second drag ends up and to the left of the press. Its frame still has top 1500 above
    // bottom 2000 and left 1000 before right 2000, with the press as the bottom-right corner.
    for (const Case& c :
         {Case{{6000, 4000, 0}, {2000, 2000, 4000, 6000}}, Case{{1000, 1500, 0}, {1500, 1000, 2000, 2000}}}) {
        const TrackerHandle h = Press({2000, 2000, 0});
        ASSERT_NE(h, nullptr);
        auto& tracker = dynamic_cast<AltGroupTracker&>(*h);
        Drag(h, c.to);
        ExpectFrame(tracker.GetGroup()->GetGroupFrame(), c.frame);
        // Released with shift: the group is kept without starting to edit its name.
        h->KeyModifiersChanged(false, false, true, true);
        EXPECT_EQ(h->FinishTracking(), 0);
        EXPECT_EQ(Groups().back(), tracker.GetGroup());
    }
    // Both passes press at the same point, and the first group outlives the second drag.
    EXPECT_EQ(Groups().size(), 2u);
}

TEST_F(AltGroupTool, APressReleasedOnTheSpotLeavesNoGroup)
{
    const TrackerHandle h = Press({2000, 2000, 0});
    ASSERT_NE(h, nullptr);
    // A move of 30 units each way still counts as staying on the spot.
    Drag(h, {2030, 2030, 0});
    EXPECT_EQ(h->FinishTracking(), -128);
    EXPECT_TRUE(Groups().empty());
}

TEST_F(AltGroupTool, ShiftResizesByTheBottomRightCornerInProportion)
{
    ZVAltGroup* group = page.MakeAltGroup(Point(2000, 2000, 0), -1);
    group->ResizeToFrame(Rect{2000, 2000, 3000, 4000});
    // Far from the corner nothing happens.
    EXPECT_EQ(Press({3000, 2500, 0}, group, true), nullptr);
    const TrackerHandle h = Press({4000, 3000, 0}, group, true);
    ASSERT_NE(h, nullptr);
    h->KeyModifiersChanged(false, false, true, true);
    // Followed freely, the pointer would make the frame 4000 by 1500, a ratio of about 2.67. Only
    // a resize that keeps the original 2000 by 1000 shape gives 2.0.
    Drag(h, {6000, 3500, 0});
    const Rect f = group->GetGroupFrame();
    EXPECT_NEAR(f.left, 2000, 1e-6);
    EXPECT_NEAR(f.top, 2000, 1e-6);
    EXPECT_NEAR((f.right - f.left) / (f.bottom - f.top), 2.0, 1e-9);
    EXPECT_GT(f.right, 4000);
}

TEST_F(AltGroupTool, AShiftClickWithoutAGroupBeeps)
{
    EXPECT_EQ(Press({2000, 2000, 0}, nullptr, true), nullptr);
    EXPECT_EQ(services.platform->beeps, 1);
    EXPECT_TRUE(Groups().empty());
}

}  // namespace
