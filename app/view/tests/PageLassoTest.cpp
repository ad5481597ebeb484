#include "PageLasso.h"
#include "BondCrossings.h"

#include "AppModelTestBed.h"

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
    for (const Case& c : {Case{1, 17}, Case{8, 10}, Case{9, 9}, Case{30, 30}}) {
        qk::RectTemplate<long> box;
        box.top = 0, box.left = 0, box.bottom = 20, box.right = c.width;
        const bool changed = EnforceMinimumLassoSize(box);
        EXPECT_EQ(box.right - box.left, c.grownWidth) << c.width;
        EXPECT_EQ(changed, c.grownWidth != c.width) << c.width;
    }
    // Document units: 9 pixels at 20 units a pixel is 180.
    const DocScale scale(20.0);
    qk::RectTemplate<double> box;
    box.left = 0, box.right = 60, box.top = 0, box.bottom = 400;
    EXPECT_TRUE(EnforceMinimumLassoSize(box, &scale));
    EXPECT_DOUBLE_EQ(box.right - box.left, 300);
}

TEST(PageLasso, TheMarginIsOneAndAHalfTolerancesOnlyWhereAsked)
{
    TestServices services;
    services.preferences->values["tolerance"] = ZVVariant(5);
    EXPECT_EQ(GetLassoMargin(false), 0);
    EXPECT_EQ(GetLassoMargin(true), 7);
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
    document.NewObjects() = {c};

    PageNothingLassoed(page);
    EXPECT_FALSE(a->IsAnythingLassoed());
    EXPECT_FALSE(b->IsAnythingLassoed());
    EXPECT_EQ(document.NewObjects(), (ZVObjectSet<ZVObject*>{a, b}));

    // Nothing lassoed: the new objects stay as they are.
    PageNothingLassoed(page);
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
    DocumentAddNewObject(document, nullptr);
    EXPECT_EQ(document.NewObjects().size(), 2u);
    DocumentAddNewObject(document, c);
    EXPECT_EQ(document.NewObjects(), (ZVObjectSet<ZVObject*>{c}));
}

TEST(BondCrossings, SegmentsCrossStrictlyOrWithinTheTolerance)
{
    struct Case {
        Point p1, p2, p3, p4;
        double tol;
        bool cross;
        const char* what;
    };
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
    DeferCrossCheck(-1);
    EXPECT_TRUE(IsCrossCheckDeferred());
    DeferCrossCheck(-1);
    EXPECT_FALSE(IsCrossCheckDeferred());
}

}  // namespace
