// Moving the editing between captions: the four searches and what Tab makes or selects.

#include "AppModelTestBed.h"

#include "CaptionNavigation.h"
#include "ZvTextObjectService.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using PixelRect = qk::RectTemplate<long>;

// New captions, the caption that starts editing and placement, recorded.
class CaptionRecorder : public ZvTextObjectService {
public:
    // The caption it is asked to match is ignored, so any style, width or justification a test
    // later finds in the new text was not copied here. Ownership goes to the caller; made keeps
    // only a raw pointer, good while the page still holds the text.
    std::unique_ptr<ZVText> MakeCaptionText(Page* page, const ZVText*) override
    {
        auto text = std::make_unique<TestText>(page);
        made.push_back(text.get());
        return text;
    }
    // Only records the choice. The page's edited text is left as it was, so a test sees what
    // TitleTab and its callback did to it.
    short SelectText(ZVText& text) override
    {
        selected.push_back(&text);
        return 0;
    }
    void SetTitlePosition(ZVText& text, const qk::PointTemplate3D<double>& at) override { text.SetPos(at); }
    std::vector<ZVText*> made;
    std::vector<ZVText*> selected;
};

class CaptionNavigation : public ::testing::Test {
protected:
    CaptionNavigation()
    {
        page = &document.NewPage();
        // Rectangles run top, left, bottom, right: 12000 units across at 20 units per pixel are
        // the 600 pixels, and 16000 down are 800, the same as the drawing pane below.
        document.SetPageRectOnly({0, 0, 16000, 12000});  // 600 pixels wide at 100 %
        document.drawingPane = {0, 0, 800, 600};
    }
    // A caption with pixel bounds; its baseline starts at the bottom left less 2 pixels.
    TestText& Caption(const PixelRect& px)
    {
        TestText& text = *Make<TestText>(*page);
        // Tests give pixels and the model keeps units, 20 to a pixel. Caption({50, 50, 60, 100})
        // gets top 1000 and left 1000, and its baseline lands at (60 - 2) * 20 = 1160.
        text.bounds = {px.top * 20.0, px.left * 20.0, px.bottom * 20.0, px.right * 20.0};
        text.position = {px.left * 20.0, (px.bottom - 2) * 20.0, 0};
        CaptionStyleElement run;
        run.font = 3;
        run.size = 240;
        run.face = 1;
        text.styles = {run};
        text.StoreWrapWidth(3000);
        return text;
    }
    // Puts the caption in editing first, because TitleTab takes its starting point from the page.
    // The callback stands for the end of editing: it counts the call and clears the edited text.
    short Tab(TestText& edited, int direction)
    {
        page->SetEditedText(&edited, nullptr);
        return TitleTab(*page, direction, [this] { ++endings, page->SetEditedText(nullptr, nullptr); });
    }

    TestServices services;
    std::shared_ptr<CaptionRecorder> captions = std::make_shared<CaptionRecorder>();
    // Declared after captions because members are built in order and the slot is initialised from
    // that pointer.
    ScopedService<ZvTextObjectService> slot{ZvServices::TextObjects(), captions};
    TestDocument document;
    Page* page = nullptr;
    int endings = 0;
};

TEST(CaptionSearch, ReachesAtLeast144PixelsOrToThePaneEdge)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    TestText& far = *Make<TestText>(page);
    TestText& near = *Make<TestText>(page);
    const PixelRect r{0, 0, 10, 10};
    // The candidate begins 160 - 10 = 150 pixels right of r, past the 144 limit. A pane ending at
    // 100 does not help, one ending at 200 extends the reach and the caption is found.
    const std::vector<CaptionCandidate> at150{{&far, {0, 160, 10, 200}}};
    EXPECT_EQ(FindCaptionIn(kCaptionRight, at150, nullptr, r, {0, 0, 100, 100}), nullptr);
    EXPECT_EQ(FindCaptionIn(kCaptionRight, at150, nullptr, r, {0, 0, 100, 200}), &far);
    // 154 - 10 is exactly 144, so the limit itself still counts, even with the pane ending at 100.
    const std::vector<CaptionCandidate> at144{{&near, {0, 154, 10, 200}}};
    EXPECT_EQ(FindCaptionIn(kCaptionRight, at144, nullptr, r, {0, 0, 100, 100}), &near);

    // The nearest wins, later candidates win ties, the excluded and the not overlapping are skipped.
    const std::vector<CaptionCandidate> row{{&far, {0, 40, 10, 60}}, {&near, {0, 40, 10, 50}}};
    // Both start at 40, a gap of 30 pixels, so order decides and the later entry is taken. The
    // empty pane does not matter, as 30 lies well within 144.
    EXPECT_EQ(FindCaptionIn(kCaptionRight, row, nullptr, r, {}), &near);
    EXPECT_EQ(FindCaptionIn(kCaptionRight, row, &near, r, {}), &far);
    // This one spans 30 to 40 vertically and r spans 0 to 10, so they share no row and a search to
    // the right passes it by.
    const std::vector<CaptionCandidate> lower{{&far, {30, 40, 40, 60}}};
    EXPECT_EQ(FindCaptionIn(kCaptionRight, lower, nullptr, r, {}), nullptr);
    EXPECT_EQ(FindCaptionIn(kCaptionDown, {{&far, {20, 10, 30, 40}}}, nullptr, r, {}), &far);  // touching across
    EXPECT_EQ(FindCaptionIn(kCaptionUp, {{&far, {-30, 0, -20, 10}}}, nullptr, r, {}), &far);
    EXPECT_EQ(FindCaptionIn(kCaptionLeft, {{&far, {0, -30, 10, -20}}}, nullptr, r, {}), &far);
}

TEST_F(CaptionNavigation, TabInALoneCaptionMakesOne20PixelsRightInItsStyle)
{
    TestText& c = Caption({50, 50, 60, 100});
    c.SetJust(2);
    Tab(c, kCaptionRight);
    EXPECT_EQ(endings, 1);
    ASSERT_EQ(captions->made.size(), 1u);
    auto& made = static_cast<TestText&>(*captions->made[0]);
    EXPECT_DOUBLE_EQ(made.position.x, 120 * 20.0);  // the right edge plus 20 pixels
    EXPECT_DOUBLE_EQ(made.position.y, c.position.y);  // same baseline
    ASSERT_EQ(made.styles.size(), 1u);
    EXPECT_EQ(made.styles[0].size, 240);
    EXPECT_EQ(made.styles[0].face, 1);
    EXPECT_EQ(made.wrapWidth, 3000);
    EXPECT_EQ(made.lineHeight, c.GetLineHeight());
    EXPECT_EQ(made.justification, c.GetDrawSetting(kZVXProp_CaptionJustification).AsInt());
    EXPECT_EQ(captions->selected, (std::vector<ZVText*>{&made}));
}

TEST_F(CaptionNavigation, TabKeepsTheGapOfTheCaptionToTheLeft)
{
    // The left neighbour ends at 20 and the edited caption starts at 50, a gap of 30. The new
    // caption repeats it from the right edge: 100 + 30 = 130, not the 120 of a lone caption.
    Caption({50, 0, 60, 20});
    TestText& c = Caption({50, 50, 60, 100});
    Tab(c, kCaptionRight);
    ASSERT_EQ(captions->made.size(), 1u);
    EXPECT_DOUBLE_EQ(captions->made[0]->GetPos().x, 130 * 20.0);  // 30 pixels, as on the left
}

TEST_F(CaptionNavigation, TabNearThePageEdgeGoesToTheCaptionBelowTheRowsFirst)
{
    TestText& first = Caption({50, 100, 60, 150});
    TestText& below = Caption({100, 100, 110, 150});
    // Its right edge is at 580 of 600 pixels, so even the plain 20 pixel step would start a new
    // caption on the page edge. The expected target lies under first, at 100 to 150, and shares no
    // column with this caption.
    TestText& last = Caption({50, 500, 60, 580});  // 40 pixels past it would leave the page
    Tab(last, kCaptionRight);
    EXPECT_TRUE(captions->made.empty());
    EXPECT_EQ(captions->selected, (std::vector<ZVText*>{&below}));
    (void)first;
}

TEST_F(CaptionNavigation, TabSelectsTheNextCaptionOfTheRow)
{
    TestText& c = Caption({50, 50, 60, 100});
    // It starts 100 pixels past the edge of c, within the 144 pixel reach, so it is selected and
    // no caption is made.
    TestText& next = Caption({50, 200, 60, 250});
    Tab(c, kCaptionRight);
    EXPECT_EQ(captions->selected, (std::vector<ZVText*>{&next}));
}

TEST_F(CaptionNavigation, ShiftTabWithNothingToTheLeftBeepsAndEditsNothing)
{
    TestText& c = Caption({50, 50, 60, 100});
    const int beeps = services.platform->beeps;
    EXPECT_EQ(Tab(c, kCaptionLeft), 0);
    EXPECT_EQ(services.platform->beeps, beeps + 1);
    EXPECT_TRUE(captions->selected.empty());
    EXPECT_EQ(page->GetEditedText(), nullptr);
}

TEST_F(CaptionNavigation, DownMakesACaption20PixelsBelow)
{
    TestText& c = Caption({50, 50, 60, 100});
    Tab(c, kCaptionDown);
    ASSERT_EQ(captions->made.size(), 1u);
    EXPECT_DOUBLE_EQ(captions->made[0]->GetPos().x, c.position.x);
    // The step counts from the bottom edge, 60 + 20 = 80. Counted from the baseline at 58 it would
    // give 78.
    EXPECT_DOUBLE_EQ(captions->made[0]->GetPos().y, 80 * 20.0);
}

// The grid's cells answer Tab themselves.
class GridReactions : public TestReactions {
public:
    void OnTabEntered(ZVStoichiometryGrid& grid, int direction, int cell) override
    {
        entered.push_back({&grid, direction, cell});
    }
    struct Entered {
        ZVStoichiometryGrid* grid;
        int direction;
        int cell;
        bool operator==(const Entered&) const = default;
    };
    std::vector<Entered> entered;
};

TEST_F(CaptionNavigation, TabInAStoichiometryGridCellMovesWithinTheGrid)
{
    auto reactions = std::make_shared<GridReactions>();
    ScopedService<ZvReactionService> reactionSlot{ZvServices::Reactions(), reactions};
    auto* grid = static_cast<TestObjectOf<ZVStoichiometryGrid>*>(page->MakeZVStoichiometryGrid(-1));
    // The tag's text is what names the cell: "12" arrives at the grid's handler as cell 12.
    TestTag* cell = TestTag::Attach(*grid, "12");
    page->SetEditedText(cell, nullptr);
    EXPECT_EQ(TitleTab(*page, kCaptionRight, [this] { ++endings; }), 0);
    EXPECT_EQ(reactions->entered, (std::vector<GridReactions::Entered>{{grid, kCaptionRight, 12}}));
    EXPECT_EQ(endings, 0);  // the grid ends the editing itself
    EXPECT_TRUE(captions->made.empty());
    // The callback never ran, so the cell is still the edited text and the test ends the editing
    // itself.
    page->SetEditedText(nullptr, nullptr);
}

}  // namespace
