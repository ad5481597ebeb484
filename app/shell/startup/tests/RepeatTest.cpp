/*
 * Checks how FakeCommand repeats a move, resize or rotation on the lassoed objects, with its
 * amounts taken from the globals gLastParam1 and gLastParam2. The tools record each call and
 * really change the bounds, because the drawing-area checks depend on where an object ends up. A
 * move is refused beforehand, while a resize is carried out and then undone. Each test sets the
 * globals first and queues an alert answer before a command that will be refused.
 */
#include "Repeat.h"

#include "AppModelTestBed.h"
#include "CommandDispatch.h"

#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

namespace {

// The tools as Repeat uses them: the operations move the lassoed objects' bounds.
class MovingTools : public testbed::TestTools {
public:
    void MoveStructure(const ZVObjectSet<ZVObject*>& objects, double dx, double dy, bool) override
    {
        calls.push_back("move");
        for (ZVObject* object : objects)
            Shift(*object, dx, dy);
    }
    // Scales from the top left corner and ignores the given centre. With h 20, an object from 100
    // to 200 gets its right edge at 100 + 100 * 20 = 2100.
    void ResizeStructure(const ZvSelection& selection, double h, double v, const qk::PointTemplate3D<double>&) override
    {
        calls.push_back("resize");
        for (ZVObject* object : selection.GetObjects()) {
            auto& bounds = static_cast<testbed::TestObject*>(object)->bounds;
            bounds.right = bounds.left + (bounds.right - bounds.left) * h;
            bounds.bottom = bounds.top + (bounds.bottom - bounds.top) * v;
        }
    }
    void PerformRotate(const ZvSelection&, double, bool first, bool second) override
    {
        calls.push_back(std::string("rotate ") + (first ? "1" : "0") + (second ? "1" : "0"));
    }
    static void Shift(ZVObject& object, double dx, double dy)
    {
        auto& bounds = static_cast<testbed::TestObject&>(object).bounds;
        bounds = {bounds.top + dy, bounds.left + dx, bounds.bottom + dy, bounds.right + dx};
    }
    std::vector<std::string> calls;
};

// Undo is only counted: the bounds stay resized, so tests check the count and not the size.
class UndoingSelections : public testbed::TestSelections {
public:
    void PerformUndo(Document&) override { ++undos; }
    int undos = 0;
};

class Repeat : public ::testing::Test {
protected:
    Repeat()
    {
        compat::UseHeadlessBackend();
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        document.SetPageRect({0, 0, 1000, 1000});
        object = testbed::Make<testbed::TestObject>(page);
        object->bounds = {100, 100, 200, 200};
        object->SetLassoed(true);
        // The lassoed set is cached, so it must be invalidated after each change of the lasso or
        // the commands would work on the old one.
        page.LassoedOnly().Invalidate();
    }
    // The parameters are globals that outlive the fixture.
    ~Repeat() override
    {
        gLastParam1 = 0;
        gLastParam2 = 0;
    }

    testbed::TestServices services;
    std::shared_ptr<MovingTools> tools = std::make_shared<MovingTools>();
    testbed::ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    std::shared_ptr<UndoingSelections> selections = std::make_shared<UndoingSelections>();
    testbed::ScopedService<ZvSelectionService> selectionSlot{ZvServices::Selection(), selections};
    testbed::TestDocument document;
    Page& page = document.NewPage();
    testbed::TestObject* object = nullptr;
};

TEST_F(Repeat, AMoveThatWouldLeaveTheDrawingAreaShowsAlert674AndDoesNothing)
{
    // The right edge would go to 200 + 950 = 1150, past the page's 1000. The later 50 ends at 250
    // and is allowed.
    gLastParam1 = 950;
    gLastParam2 = 0;
    compat::GetHeadless().PushAnswer(1);
    FakeCommand(&document, kFakeMoveCommand);
    EXPECT_TRUE(tools->calls.empty());
    ASSERT_FALSE(compat::ShownAlerts().empty());
    EXPECT_EQ(object->bounds.left, 100);

    gLastParam1 = 50;
    FakeCommand(&document, kFakeMoveCommand);
    EXPECT_EQ(tools->calls, (std::vector<std::string>{"move"}));
    EXPECT_EQ(object->bounds.left, 150);
    EXPECT_EQ(tools->lassoModifications, 1);
    EXPECT_EQ(tools->scrolledTo.size(), 1u);
    EXPECT_EQ(selections->undos, 0);
}

TEST_F(Repeat, AResizeThatEndsOutsideIsUndoneWithAlert673AndTheLassoRestored)
{
    gLastParam1 = 20;
    gLastParam2 = 1;
    compat::GetHeadless().PushAnswer(1);
    // Alerts of earlier tests are not cleared by this fixture, so only the increase is checked.
    const std::size_t alerts = compat::ShownAlerts().size();
    FakeCommand(&document, kFakeResizeCommand);
    EXPECT_EQ(tools->calls, (std::vector<std::string>{"resize"}));
    EXPECT_EQ(selections->undos, 1);
    EXPECT_EQ(compat::ShownAlerts().size(), alerts + 1);
    EXPECT_TRUE(object->IsAnythingLassoed());
    EXPECT_TRUE(tools->scrolledTo.empty());
}

TEST_F(Repeat, RotationFlagsComeFromTheSecondParameterAndNothingLassoedDoesNothing)
{
    gLastParam1 = 0.5;
    // The fraction is dropped: 2 is binary 10, so the first flag is set and the second clear,
    // where 3 would set both.
    gLastParam2 = 2.7;
    FakeCommand(&document, kFakeRotateCommand);
    EXPECT_EQ(tools->calls, (std::vector<std::string>{"rotate 10"}));

    object->SetLassoed(false);
    page.LassoedOnly().Invalidate();
    tools->calls.clear();
    FakeCommand(&document, kFakeRotateCommand);
    FakeCommand(&document, kFakeMoveCommand);
    FakeCommand(nullptr, kFakeMoveCommand);
    EXPECT_TRUE(tools->calls.empty());
}

}  // namespace
