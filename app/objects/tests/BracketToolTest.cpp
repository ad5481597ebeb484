// The bracket tool on a page of real brackets and bonds: pairs and single brackets dragged out,
// the square constraint, flipping by a click, crossing brackets put on bonds, and clicks and
// drags that leave nothing.

#include "BracketObject.h"
#include "BracketToolTracker.h"
#include "GraphicObjectServices.h"

#include "AnalysisServices.h"
#include "AtomTestKit.h"
#include "ModelServices.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "ZvTextLayoutService.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

using Point = ZVObject::Point;

// Cursors change only while no modal window runs.
struct BracketToolNoModalWindow : ZvTextLayoutService {
    bool IsRunningMocalCocoaWindow() override { return false; }
};

// Compares the ends in order, so a bracket in the right place but facing the other way fails. The
// z values are not looked at.
void ExpectEnds(const ZVBracket& bracket, const Point& start, const Point& end)
{
    EXPECT_NEAR(bracket.GetStartPoint().x, start.x, 1e-6);
    EXPECT_NEAR(bracket.GetStartPoint().y, start.y, 1e-6);
    EXPECT_NEAR(bracket.GetEndPoint().x, end.x, 1e-6);
    EXPECT_NEAR(bracket.GetEndPoint().y, end.y, 1e-6);
}

// Plays a mouse gesture on a page of real brackets: Press starts a tracker, Drag moves it, and the
// test calls FinishTracking to let go. A click is a Press finished without a Drag.
struct BracketTool : AtomPageTest {
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    // The initializers empty or replace the service slots and keep what was in them before the
    // body installs its own. The two gFixed flags are global, so they are cleared in case
    // something that ran earlier left them set and would constrain a drag.
    BracketTool()
        : previous(ZvServices::Graphics().Install(nullptr))
        , previousText(ZvServices::TextLayout().Install(std::make_shared<BracketToolNoModalWindow>()))
    {
        InstallGraphicObjectServices();
        InstallUndoServices();
        InstallAnalysisServices();
        services.tools->currentTool = toolid::kBracket;
        gFixedAng = false;
        gFixedLen = false;
    }
    ~BracketTool() override
    {
        gFixedAng = false;
        ZvServices::Analysis().Install(nullptr);
        ZvServices::Graphics().Install(previous);
        ZvServices::TextLayout().Install(previousText);
    }
    // The subtype travels through the shared tool state and not as an argument, so it must be set
    // before TrackBracket runs. The tests use 1 for pairs and 3 for single brackets.
    TrackerHandle Press(std::int16_t subtype, const Point& at, ZVBracket* on = nullptr)
    {
        services.tools->currentToolSubType = subtype;
        bool handled = false;
        TrackerHandle h = TrackBracket(&page, on, at, 0, false, false, false, true, handled);
        EXPECT_TRUE(handled);
        return h;
    }
    // OnMouseMove takes no point, so the new position has to be stored first.
    static void Drag(const TrackerHandle& h, const Point& to)
    {
        h->SetNewPoint(to);
        h->OnMouseMove();
    }
    ZVBracket* BracketFrom(Point start, Point end)
    {
        ZVBracket* bracket = page.MakeZVBracket(kZVXBracketType_Square, -1);
        bracket->SetStartAndEnd(start, end);
        return bracket;
    }

    std::shared_ptr<ZvGraphicService> previous;
    std::shared_ptr<ZvTextLayoutService> previousText;
};

TEST_F(BracketTool, APairIsDraggedOutAsTwoBracketsOnTheSidesOfTheRectangle)
{
    const TrackerHandle h = Press(1, {1000, 1000, 0});
    ASSERT_NE(h, nullptr);
    Drag(h, {3000, 2200, 0});
    EXPECT_EQ(h->FinishTracking(), 0);
    ASSERT_EQ(page.Brackets().size(), 2u);
    for (const ZVBracket* b : page.Brackets())
        EXPECT_EQ(b->GetBracketType(), kZVXBracketType_Square);
    // The rectangle spans 1000..3000 by 1000..2200. The right side comes first, running towards
    // larger y, and the left side second, running back, so the two face each other.
    ExpectEnds(*page.Brackets()[0], {3000, 1000, 0}, {3000, 2200, 0});
    ExpectEnds(*page.Brackets()[1], {1000, 2200, 0}, {1000, 1000, 0});
}

TEST_F(BracketTool, ShiftInPairModeMovesTheMouseOntoTheDiagonal)
{
    struct Case {
        Point mouse;
        Point want;
    };
    // From (1000, 1000) the mouse goes 2000 sideways and 600 in y. The sideways distance is cut to
    // 600 and keeps its sign: 1000 + 600 = 1600, or 1000 - 600 = 400.
    for (const Case& c : {Case{{3000, 1600, 0}, {1600, 1600, 0}}, Case{{-1000, 1600, 0}, {400, 1600, 0}}}) {
        const TrackerHandle h = Press(1, {1000, 1000, 0});
        ASSERT_NE(h, nullptr);
        h->KeyModifiersChanged(false, false, true, true);
        Drag(h, c.mouse);
        EXPECT_NEAR(h->GetCurrentPoint().x, c.want.x, 1e-6);
        EXPECT_NEAR(h->GetCurrentPoint().y, c.want.y, 1e-6);
    }
}

TEST_F(BracketTool, AClickOnABracketReversesItAndLeavesNoNewOne)
{
    ZVBracket* old = BracketFrom({5000, 4000, 0}, {5000, 6000, 0});
    // The point is the middle of the old bracket, which is not passed in, so the tool has to find
    // it from the position alone.
    const TrackerHandle h = Press(3, {5000, 5000, 0});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->FinishTracking(), 0);
    ASSERT_EQ(page.Brackets().size(), 1u);
    EXPECT_EQ(page.Brackets().front(), old);
    ExpectEnds(*old, {5000, 6000, 0}, {5000, 4000, 0});
}

TEST_F(BracketTool, AClickOnAHorizontalBondPutsABondLongBracketAcrossIt)
{
    ZVAtom* centre = AtomAt(0, 0);
    ZVAtom* methyl = AtomAt(600, 0);
    Bond(centre, methyl);
    // A second bond on the centre leaves the methyl as the one terminal atom of the clicked bond,
    // which decides the facing of the new bracket.
    Bond(centre, AtomAt(-300, 520));
    const TrackerHandle h = Press(3, {300, 0, 0});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->FinishTracking(), 0);
    ASSERT_EQ(page.Brackets().size(), 1u);
    // Vertical, centred on the bond; the terminal atom lies to the right, so no swap.
    ExpectEnds(*page.Brackets().front(), {300, -300, 0}, {300, 300, 0});
}

TEST_F(BracketTool, AClickOnEmptySpaceLeavesNoObject)
{
    const TrackerHandle h = Press(3, {5000, 5000, 0});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->FinishTracking(), 0);
    EXPECT_TRUE(page.Brackets().empty());
    // Looks at every kind of object, so a leftover that is no bracket is caught too.
    EXPECT_TRUE(page.GetObjects().empty());
}

TEST_F(BracketTool, AnEndDraggedOntoTheOtherDeletesTheBracket)
{
    ZVBracket* bracket = BracketFrom({5000, 4000, 0}, {5000, 6000, 0});
    const TrackerHandle h = Press(3, {5000, 6000, 0}, bracket);
    ASSERT_NE(h, nullptr);
    // Let go 30 units off in x and in y, about 42 from the start point: the ends need not coincide
    // for the bracket to be dropped.
    Drag(h, {5030, 4030, 0});
    EXPECT_EQ(h->FinishTracking(), 0);
    EXPECT_TRUE(page.Brackets().empty());
}

}  // namespace
