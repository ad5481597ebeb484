// Finding objects under a point, the centre a view goes to and the scale that fits a page.

#include "AppModelTestBed.h"

#include "DocScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testbed;

namespace {

using P = ZVObject::Point;

struct PageFindTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();

    // An object near every point of its bounds.
    TestObject* At(const ZVObject::Rect& bounds, bool acceptsTools = false)
    {
        TestObject* object = Make<TestObject>(page);
        object->bounds = bounds;
        object->nearInBounds = true;
        object->hitByTools = acceptsTools;
        return object;
    }
};

TEST_F(PageFindTest, TheLastAnswerIsCachedForItsPoint)
{
    TestObject* back = At({0, 0, 100, 100});
    TestObject* front = Make<TestObject>(page);  // asked, never near
    const P p(50, 50, 0);
    EXPECT_EQ(page.FindObject(p, nullptr), back);
    EXPECT_EQ(front->nearCalls, 1);
    // Again at the same point: only the cached object is asked.
    EXPECT_EQ(page.FindObject(p, nullptr), back);
    EXPECT_EQ(front->nearCalls, 1);
    EXPECT_EQ(back->nearCalls, 2);
    // Hidden since: a new walk, and the miss is cached too.
    back->SetVisible(false);
    EXPECT_EQ(page.FindObject(p, nullptr), nullptr);
    EXPECT_EQ(front->nearCalls, 2);
    EXPECT_EQ(page.FindObject(p, nullptr), nullptr);
    EXPECT_EQ(front->nearCalls, 2);

    // Only the skipped object is hit: no answer and nothing cached.
    back->SetVisible(true);
    EXPECT_EQ(page.FindObject(P(60, 60, 0), back), nullptr);
    EXPECT_EQ(page.GetLastHitObject(), nullptr);
    EXPECT_EQ(page.GetLastHitPoint().x, std::numeric_limits<double>::max());
}

TEST_F(PageFindTest, ToolsGetTheFrontObjectOrTheOneBehindIt)
{
    const ZVObject::Rect r{0, 0, 100, 100};
    const P p(50, 50, 0);
    TestObject* back = At(r, true);
    TestObject* middle = At(r, true);
    TestObject* front = At(r, true);
    const ToolID tool = static_cast<ToolID>(3);
    EXPECT_EQ(page.FindObjectForTool(p, tool, false, false), front);
    front->hitByTools = false;
    EXPECT_EQ(page.FindObjectForTool(p, tool, false, false), middle);
    // Past two refusals nobody is asked, even one that would accept.
    middle->hitByTools = false;
    EXPECT_EQ(page.FindObjectForTool(p, tool, false, false), nullptr);
    EXPECT_TRUE(back->hitByTools);
}

TEST_F(PageFindTest, TagsAndTextsUnderAPoint)
{
    TestObject* owner = At({0, 0, 100, 100});
    auto* tag = new TestTag(&page, "number");
    tag->bounds = {200, 200, 300, 300};
    tag->nearInBounds = true;
    tag->text = "7";
    owner->SetTag("number", tag, true);
    EXPECT_EQ(page.FindObjectTag(P(250, 250, 0)), tag);
    EXPECT_EQ(page.FindObjectTag(P(50, 50, 0)), nullptr);
    // Without an object under the point its tag answers.
    EXPECT_EQ(page.FindObjectOrTag(P(250, 250, 0), nullptr), tag);
    EXPECT_EQ(page.FindObjectOrTag(P(50, 50, 0), nullptr), owner);

    TestText* text = Make<TestText>(page);
    text->bounds = {400, 400, 500, 500};
    text->nearInBounds = true;
    EXPECT_EQ(page.FindTitle(P(450, 450, 0)), text);
    EXPECT_EQ(page.FindTitle(P(50, 50, 0)), nullptr);
    EXPECT_EQ(page.FindTable(P(450, 450, 0)), nullptr);  // no tables: no search

    TestObject* other = At({1000, 1000, 1100, 1100});
    auto* same = new TestTag(&page, "number");
    same->text = "7";
    other->SetTag("number", same, true);
    EXPECT_EQ(page.GetMatchingTagSet(*tag), (ZVObjectSet<ZVObject*>{owner, other}));
}

TEST_F(PageFindTest, TheInterestingCentre)
{
    page.SetInternRect({0, 0, 15840, 12240});
    // Nothing on the page: its middle.
    EXPECT_EQ(page.FindInterestingCenter(), P(6120, 7920, 0));
    TestObject* object = At({100, 200, 300, 400});
    EXPECT_EQ(page.FindInterestingCenter(), P(300, 200, 0));
    // The edited text, unless something is lassoed.
    TestText* text = Make<TestText>(page);
    text->bounds = {1000, 1000, 1200, 1400};
    page.SetEditedText(text, reinterpret_cast<Ter*>(text));
    EXPECT_EQ(page.FindInterestingCenter(), P(1200, 1100, 0));
    object->SetLassoed(true);
    EXPECT_EQ(page.FindInterestingCenter(), P(300, 200, 0));
    page.SetEditedText(nullptr, nullptr);
}

TEST(PageFitScale, FitsThePageIntoTheWindow)
{
    struct Case {
        qk::RectTemplate<long> window;
        qk::RectTemplate<double> page;
        double scale;
    };
    const qk::RectTemplate<double> letter{0, 0, 15840, 12240};
    for (const Case& c : {
             // 765 x 565 pixels free for 612 x 792 points: 71 %.
             Case{{0, 0, 600, 800}, letter, 20 / 0.71},
             // Narrower than the borders, or a page under a pixel: 1 %, never a division by 0.
             Case{{0, 0, 600, 30}, letter, 2000},
             Case{{0, 0, 600, 800}, {0, 0, 10, 10}, 20 / 565.0},
         }) {
        const double scale = PageFitScale(c.window, c.page);
        EXPECT_TRUE(std::isfinite(scale) && scale > 0);
        EXPECT_NEAR(scale, c.scale, 1e-9) << c.window.right;
    }
}

}  // namespace
