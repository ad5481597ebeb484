// Moving the lassoed objects with a held arrow key, driven by the headless keyboard and clock.

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include "compatHeadless.h"
#include "compatInput.h"
#include "compatPlatform.h"
#include "compatTicks.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// The drag tracker's part, recorded: where it starts, each step (tick and offset), the finish.
class NudgeTools : public TestTools {
public:
    std::shared_ptr<DragTrackingHandler> PrepareDragTracker(Page*, const Point& p, bool copy) override
    {
        grab = p;
        copied = copy;
        if (!prepares)
            return {};
        // The handler is only passed back to this double, never used by the page.
        return std::shared_ptr<DragTrackingHandler>(token, reinterpret_cast<DragTrackingHandler*>(token.get()));
    }
    void RunDragLasso(DragTrackingHandler&) override { ++starts; }
    void NudgeDragLasso(DragTrackingHandler&, double dx, double dy) override
    {
        steps.push_back({compat::TickCount(), dx, dy});
    }
    void FinishDragLasso(DragTrackingHandler&, bool stay, bool apply) override
    {
        ++finishes;
        finishedApplied = stay && apply;
    }

    struct Step {
        std::uint32_t tick;
        double dx;
        double dy;
    };
    bool prepares = true;
    Point grab;
    bool copied = true;
    int starts = 0;
    std::vector<Step> steps;
    int finishes = 0;
    bool finishedApplied = false;
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

struct PageNudgeTest : ::testing::Test {
    compat::Headless& headless = compat::UseHeadlessBackend();
    TestServices services;
    std::shared_ptr<NudgeTools> tools = std::make_shared<NudgeTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    RecordingPort port;
    TestDocument document;
    Page& page = document.NewPage();
    TestObject* object = nullptr;

    PageNudgeTest()
    {
        port.rect = port.clip = {0, 0, 1000, 1000};
        document.SetPort(&port);
        document.drawingPane = {0, 0, 900, 900};
        page.GetScale()->scale = 0.5;
        page.SetInternRect({0, 0, 1000, 1000});
        object = Make<TestObject>(page);
        object->bounds = {100, 100, 200, 300};
        object->SetLassoed(true);
        tools->marginAlways = tools->marginOtherwise = 0;
        // A threshold of 30 ticks, repeats every 10 (the page waits half of that).
        headless.SetKeyRepeat(0.5, 10.0 / 60.0);
    }
};

TEST_F(PageNudgeTest, HoldingAnArrowMovesAPixelPerRepeatAndFinishesOnceAtTheRelease)
{
    const std::uint32_t pressed = compat::TickCount();
    headless.HoldKeyForPolls(compat::kKeyCodeRightArrow, 44);
    page.NudgeStructure(29, false, pressed);

    EXPECT_EQ(tools->starts, 1);
    EXPECT_FALSE(tools->copied);
    // The threshold of 30 ticks passes at the 30th poll and the option key is read (a poll of its
    // own); later repeats come at half the repeat rate; the 44th poll is the last with the key down.
    std::vector<std::uint32_t> ticks;
    for (const auto& step : tools->steps)
        ticks.push_back(step.tick - pressed);
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{0, 31, 36, 41}));
    for (const auto& step : tools->steps) {
        EXPECT_DOUBLE_EQ(step.dx, 0.5) << "one pixel in document units";
        EXPECT_DOUBLE_EQ(step.dy, 0);
    }
    EXPECT_EQ(tools->finishes, 1);
    EXPECT_TRUE(tools->finishedApplied) << "one move with undo";
    EXPECT_FALSE(compat::GetKeys().test(compat::kKeyCodeRightArrow));
    EXPECT_EQ(port.clip.bottom, 1000) << "the clip is put back";
    EXPECT_EQ(port.clip.right, 1000);
}

TEST_F(PageNudgeTest, TheOptionKeyMovesTenPixelsAndIsReadAgainAtEachRepeat)
{
    headless.SetModifiers(compat::optionKey);
    headless.HoldKeyForPolls(compat::kKeyCodeUpArrow, 40);
    page.NudgeStructure(30, false, compat::TickCount());
    ASSERT_GE(tools->steps.size(), 2u);
    EXPECT_DOUBLE_EQ(tools->steps[0].dy, -0.5) << "the first step takes the option state it was given";
    for (std::size_t i = 1; i < tools->steps.size(); ++i)
        EXPECT_DOUBLE_EQ(tools->steps[i].dy, -5) << "step " << i;
}

TEST_F(PageNudgeTest, TheGrabPointIsTheEdgeOfTheLassoOnTheSideOfTheMove)
{
    // The lasso is the objects' rectangle (no margin): (100, 100, 200, 300).
    struct Case {
        std::int16_t key;
        std::uint32_t code;
        Point grab;
    };
    const Case cases[] = {
        {28, compat::kKeyCodeLeftArrow, {100, 150, 0}},
        {29, compat::kKeyCodeRightArrow, {300, 150, 0}},
        {30, compat::kKeyCodeUpArrow, {200, 100, 0}},
        {31, compat::kKeyCodeDownArrow, {200, 200, 0}},
    };
    for (const Case& c : cases) {
        headless.HoldKeyForPolls(c.code, 1);
        page.NudgeStructure(c.key, false, compat::TickCount());
        EXPECT_EQ(tools->grab, c.grab) << c.key;
    }
    EXPECT_EQ(tools->finishes, 4);

    // A lasso reaching out of the window is grabbed at the visible edge.
    object->bounds = {100, 100, 200, 5000};
    page.LassoedOnly().Invalidate();
    const double visibleRight = page.GetScale()->CurToInternRect(document.GetContentArea()).right;
    ASSERT_LT(visibleRight, 5000);
    headless.HoldKeyForPolls(compat::kKeyCodeRightArrow, 1);
    page.NudgeStructure(29, false, compat::TickCount());
    EXPECT_EQ(tools->grab, Point(visibleRight, 150, 0));
}

TEST_F(PageNudgeTest, OtherKeysAndAHandlerThatCannotPrepareMoveNothing)
{
    page.NudgeStructure(27, false, 0);
    page.NudgeStructure(32, false, 0);
    EXPECT_FALSE(tools->copied == false) << "no handler was asked for";
    tools->prepares = false;
    headless.HoldKeyForPolls(compat::kKeyCodeLeftArrow, 3);
    page.NudgeStructure(28, false, compat::TickCount());
    EXPECT_EQ(tools->starts, 0);
    EXPECT_TRUE(tools->steps.empty());
    EXPECT_EQ(tools->finishes, 0);
    headless.ReleaseKey(compat::kKeyCodeLeftArrow);
}

}  // namespace
