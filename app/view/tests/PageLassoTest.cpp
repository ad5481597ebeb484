/*
 * Exercises the lasso from its box size and margin to clearing, tool choice, drawing and resize
 * handles, and then the crossing test for bond segments. Clearing a lasso hands its objects to the
 * document's set of new objects, a state that several tests share with the lassoing calls. The
 * later lasso tests install a tool service that forwards to the real page and document functions,
 * so a clear started by either one runs the code under test. Recording ports keep what would be
 * drawn.
 */
#include "PageLasso.h"
#include "BondCrossings.h"
#include "TrackerGeometry.h"

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

TEST(PageLasso, BoxesGrowToTheMinimumLassoSize)
{
    struct Case {
        long width;
        long grownWidth;
    };
    // A side shorter than 9 pixels grows at both ends by what it lacks: 1 lacks 8 and becomes 1 +
    // 2 * 8 = 17, and 8 becomes 8 + 2 * 1 = 10. From 9 on it is left alone. The box may thus end
    // up larger than the minimum.
    for (const Case& c : {Case{1, 17}, Case{8, 10}, Case{9, 9}, Case{30, 30}}) {
        qk::RectTemplate<long> box;
        box.top = 0, box.left = 0, box.bottom = 20, box.right = c.width;
        const bool changed = EnforceMinimumLassoSize(box);
        EXPECT_EQ(box.right - box.left, c.grownWidth) << c.width;
        // The return value tells whether the box was altered; the height of 20 is already large
        // enough and plays no part.
        EXPECT_EQ(changed, c.grownWidth != c.width) << c.width;
    }
    // Document units: 9 pixels at 20 units a pixel is 180.
    const DocScale scale(20.0);
    qk::RectTemplate<double> box;
    box.left = 0, box.right = 60, box.top = 0, box.bottom = 400;
    // The same rule in document units: 60 lacks 120 of the 180, so the width becomes 60 + 2 * 120
    // = 300. The height of 400 stays.
    EXPECT_TRUE(EnforceMinimumLassoSize(box, &scale));
    EXPECT_DOUBLE_EQ(box.right - box.left, 300);
}

TEST(PageLasso, TheMarginIsOneAndAHalfTolerancesOnlyWhereAsked)
{
    TestServices services;
    services.preferences->values["tolerance"] = ZVVariant(5);
    EXPECT_EQ(GetLassoMargin(false), 0);
    // One and a half times 5 is 7.5, and the fraction is dropped.
    EXPECT_EQ(GetLassoMargin(true), 7);
    // With this preference on, the margin applies even when the caller does not ask for it.
    services.preferences->vosk = true;
    EXPECT_EQ(GetLassoMargin(false), 7);
}

TEST(PageLasso, ClearingTheLassoMakesTheLassoedObjectsTheNewOnes)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    auto* c = Make<TestAtom>(page);
    a->SetLassoed(true);
    b->SetLassoed(true);
    // An earlier new object is present so that the test can tell replacing from adding: it must be
    // gone after the clear.
    document.NewObjects() = {c};

    PageNothingLassoed(page);
    EXPECT_FALSE(a->IsAnythingLassoed());
    EXPECT_FALSE(b->IsAnythingLassoed());
    EXPECT_EQ(document.NewObjects(), (ZVObjectSet<ZVObject*>{a, b}));

    // Nothing lassoed: the new objects stay as they are.
    PageNothingLassoed(page);
    // A second clear finds an empty lasso. Were the set replaced regardless, the objects
    // remembered by the first clear would be lost.
    EXPECT_EQ(document.NewObjects(), (ZVObjectSet<ZVObject*>{a, b}));
}

TEST(PageLasso, ANewObjectOfAnotherPageStartsANewSet)
{
    TestServices services;
    TestDocument document;
    Page& first = document.NewPage();
    Page& second = document.NewPage();
    auto* a = Make<TestAtom>(first);
    auto* b = Make<TestAtom>(first);
    auto* c = Make<TestAtom>(second);
    document.NewObjects().clear();
    DocumentAddNewObject(document, a);
    DocumentAddNewObject(document, b);
    // A null object is ignored, so the set stays at two.
    DocumentAddNewObject(document, nullptr);
    EXPECT_EQ(document.NewObjects().size(), 2u);
    // The set holds objects of one page at a time, so an object on the second page drops both
    // objects of the first.
    DocumentAddNewObject(document, c);
    EXPECT_EQ(document.NewObjects(), (ZVObjectSet<ZVObject*>{c}));
}

// Connects the tool service to the real lasso functions and logs each tool chosen, so a test can
// see both that a tool was selected and that none was.
class LassoTools : public TestTools {
public:
    void SelectNewTool(Document&, int tool, int subType) override
    {
        currentTool = tool;
        currentToolSubType = static_cast<std::int16_t>(subType);
        selected.push_back(tool);
    }
    void NothingLassoed(Page& page) override { PageNothingLassoed(page); }
    void NothingLassoedInDocument(Document& document) override { DocumentNothingLassoed(document); }
    void ModifiedLasso(Page& page) override { PageModifiedLasso(page); }
    std::vector<int> selected;
};

class LassoHighlightPort : public RecordingPort {
public:
    using RecordingPort::RecordingPort;
    // Keeps the list and the flag for the test in place of drawing them; the clip is not recorded.
    void ClipAndHighlightPrimitives(const std::vector<GraphicPrimitive>& list, LongRect&, bool flag) override
    {
        drawn.push_back(list);
        obliterate.push_back(flag);
    }
    std::vector<std::vector<GraphicPrimitive>> drawn;
    std::vector<bool> obliterate;
};

// Clears its lasso for real.
class LassoDocument : public TestDocument {
public:
    void NothingLassoed() override { Document::NothingLassoed(); }
};

struct LassoingTest : ::testing::Test {
    LassoingTest() { services.preferences->values["tolerance"] = ZVVariant(3); }
    TestServices services;
    std::shared_ptr<LassoTools> tools = std::make_shared<LassoTools>();
    // The slot is filled before the document and its page are built, and as a later member the
    // document is destroyed while the slot still holds these tools.
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    LassoDocument document;
    Page& page = document.NewPage();
};

TEST_F(LassoingTest, LassoingAllNewOrGivenObjectsChoosesTheLassoTool)
{
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    auto* c = Make<TestAtom>(page);
    c->SetDeleted(true);
    page.LassoAllObjects();
    // Exactly one selection, of tool 6, is expected, however many objects are lassoed.
    EXPECT_EQ(tools->selected, std::vector<int>{6});
    EXPECT_TRUE(a->IsAnythingLassoed() && b->IsAnythingLassoed());
    // Deleted objects stay out of the lasso even when everything is asked for.
    EXPECT_FALSE(c->IsAnythingLassoed());

    // The new objects become the lasso and stay the new objects (clearing the old lasso would
    // have made a and b the new ones).
    c->SetDeleted(false);
    document.NewObjects() = {c};
    document.LassoNewObjects();
    EXPECT_FALSE(a->IsAnythingLassoed());
    EXPECT_TRUE(c->IsAnythingLassoed());
    EXPECT_EQ(document.NewObjects(), (ZVObjectSet<ZVObject*>{c}));

    // Already the lasso: nothing is cleared; an empty set only clears.
    document.LassoObjectsInSet({c}, true);
    EXPECT_TRUE(c->IsAnythingLassoed());
    // The log is emptied so that the last check speaks for the empty set alone, which clears the
    // lasso without choosing a tool.
    tools->selected.clear();
    document.LassoObjectsInSet({}, true);
    EXPECT_FALSE(c->IsAnythingLassoed());
    EXPECT_TRUE(tools->selected.empty());
}

TEST_F(LassoingTest, TheLassoDrawsWhenItHoldsObjectsAndNotWhileSuppressed)
{
    LassoHighlightPort port;
    // With nothing lassoed the port is not called at all, not even with an empty list.
    DrawLasso(&page, port);
    EXPECT_TRUE(port.drawn.empty());
    auto* a = Make<TestAtom>(page);
    a->bounds = {0, 0, 200, 200};
    a->SetLassoed(true);
    DrawLasso(&page, port);
    ASSERT_EQ(port.drawn.size(), 1u);
    EXPECT_TRUE(port.obliterate[0]);
    EXPECT_EQ(port.GetPage(), nullptr);  // the port's page is put back
}

TEST_F(LassoingTest, ResizeHandlesLieOnTheCornersOfALassoedObjectsBox)
{
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    a->bounds = {1000, 1000, 2000, 2000};
    // The second object lies far off, so a box around both would have its corners elsewhere. The
    // hits below therefore show that handles belong to the box of a single object.
    b->bounds = {5000, 5000, 5100, 5100};
    a->SetLassoed(true);
    b->SetLassoed(true);
    ASSERT_TRUE(page.LassoedOnly().CanResize());
    const DocScale& scale = *page.GetScale();
    const auto pixel = [&](double x, double y) {
        // The hit test takes whole pixels, so points in document units go through the page's scale
        // first.
        return qk::PointTemplate3D<long>(scale.InternToCurXCoord(x), scale.InternToCurYCoord(y), 0);
    };
    // A pixel outside the corner, within the tolerance of 3 pixels.
    const double s = scale.scale;
    // A hit is reported as 100 plus the corner's code, which keeps it apart from 0 for no handle.
    // y grows downwards, so 1000 - s lies above the box.
    EXPECT_EQ(PageResizing(page, pixel(2000 + s, 1000 - s)), 100 + qk::kTopRight);
    EXPECT_EQ(PageResizing(page, pixel(1000 - s, 2000 + s)), 100 + qk::kBottomLeft);
    EXPECT_EQ(PageResizing(page, pixel(2000, 1000)), 0);  // on the object itself
    // Five pixels from the corner is more than the 3 allowed.
    EXPECT_EQ(PageResizing(page, pixel(2000 + 5 * s, 1000)), 0);  // beyond the tolerance
    tools->currentToolSubType = 2;  // a subtype above 1 offers no handles
    EXPECT_EQ(PageResizing(page, pixel(2000 + s, 1000 - s)), 0);
    a->SetLassoed(false);
    b->SetLassoed(false);
    // The subtype is put back so that the missing lasso is the only reason left for the 0.
    tools->currentToolSubType = 0;
    EXPECT_EQ(PageResizing(page, pixel(2000 + s, 1000 - s)), 0);
}

TEST(BondCrossings, SegmentsCrossStrictlyOrWithinTheTolerance)
{
    struct Case {
        Point p1, p2, p3, p4;
        double tol;
        bool cross;
        const char* what;
    };
    // The first two points form one segment and the last two the other. Without a tolerance,
    // touching is not crossing. In the fourth and fifth rows the end (5, 1) is 1 away from the
    // line along y = 0: that is no crossing at tolerance 0 but one at 2.
    const Case cases[] = {
        {{0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}, 0, true, "an X"},
        {{0, 0, 0}, {10, 10, 0}, {10, 10, 0}, {20, 0, 0}, 0, false, "a shared end"},
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {15, 0, 0}, 0, false, "collinear overlap"},
        {{0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, 11, 0}, 0, false, "an end 1 away, no tolerance"},
        {{0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, 11, 0}, 2, true, "an end 1 away, tolerance 2"},
        {{0, 0, 0}, {0, 0, 0}, {0, 10, 0}, {10, 0, 0}, 0, false, "a degenerate segment"},
        {{0, 0, 0}, {10, 0, 0}, {20, -5, 0}, {20, 5, 0}, 0, false, "boxes apart"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrossCheckPoints(c.p1, c.p2, c.p3, c.p4, c.tol), c.cross) << c.what;
}

TEST(BondCrossings, TheDeferralIsACounter)
{
    EXPECT_FALSE(IsCrossCheckDeferred());
    DeferCrossCheck(1);
    DeferCrossCheck(1);
    // After two raises and one drop the count is 1, so checking stays deferred; a plain flag would
    // already be off. Raises and drops must balance, because the count is held by no object and
    // would carry over into later tests.
    DeferCrossCheck(-1);
    EXPECT_TRUE(IsCrossCheckDeferred());
    DeferCrossCheck(-1);
    EXPECT_FALSE(IsCrossCheckDeferred());
}

}  // namespace
