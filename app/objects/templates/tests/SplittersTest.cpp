/*
 * Checks how splitters on a page are found, dragged, created, undone and drawn. The fixture sets
 * the preference and the hit tolerance before a page's splitters are first asked for. Drags run
 * through a tracker from hit to finish, and results are read from the splitter positions and the
 * document's undo labels. Drawing goes to a recording port whose operations are examined in order.
 * Positions are in page units, 20 to the pixel.
 */
#include "Splitters.h"

#include "AppModelTestBed.h"
#include "Page.h"
#include "RecordingPort.h"

#include <gtest/gtest.h>

namespace {

using testbed::TestDocument;
using testbed::TestServices;
using Point = qk::PointTemplate3D<double>;

// Keeps the page's own order, so comparing with a list checks the sorting as well as the values.
std::vector<double> Positions(Page& page)
{
    std::vector<double> out;
    for (const Splitter& s : page.GetSplitters())
        out.push_back(s.position);
    return out;
}

class SplittersTest : public ::testing::Test {
protected:
    SplittersTest()
    {
        services.preferences->values["splitters"] = ZVVariant(true);
        services.preferences->values["tolerance"] = ZVVariant(5);
        page.SetInternRect({0, 0, 10000, 8000});
    }
    // A page with its top splitter and splitters at the heights given, all centred.
    void AddSplitters(std::initializer_list<double> heights)
    {
        // Brings the top splitter at 0 into being before others are added. Tests count on it being
        // at index 0.
        page.GetSplitters();
        for (double h : heights)
            page.AddSplitter(Splitter(h, kPageDefinitionCenter));
    }
    // A drag from the height to the height, ended as the mouse-up ends it.
    std::int16_t Drag(double from, double to)
    {
        auto tracker = TrackSplitter(&page, Point(100, from, 0));
        // An ASSERT would need a void function, so the failure is recorded here and the null
        // tracker is handled by hand. The -1 differs from the 0 of a drag that succeeds.
        EXPECT_TRUE(tracker);
        if (!tracker)
            return -1;
        // The point is set before the move is handled, and finishing comes last, since that is
        // when the undo step is checked.
        tracker->SetNewPoint(Point(100, to, 0));
        tracker->OnMouseMove();
        return tracker->FinishTracking();
    }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

TEST(PageDefinitionTextTest, EveryValueAndOutsideTheTable)
{
    // Covers each value from 0 to 10, plus one beyond either end of the table, where the text is
    // empty.
    const std::pair<int, const char*> rows[] = {
        {0, "Undefined"},
        {1, "Center"},
        {2, "TL,4"},
        {3, "ID Term"},
        {4, "Flush Left"},
        {5, "Flush Right"},
        {6, "Reaction-1-column"},
        {7, "Reaction-2-column"},
        {8, "Multi-Column, TL,4"},
        {9, "Multi-Column, Non-TL,4"},
        {10, "User Defined"},
        {11, ""},
        {-1, ""},
    };
    for (const auto& [value, text] : rows)
        EXPECT_EQ(PageDefinitionToText(static_cast<PageDefinition>(value)), text) << value;
}

TEST_F(SplittersTest, TopSplitterIsNeverHitAndTheSecondIsWithinTolerance)
{
    // With the preference on a fresh page has one splitter at 0, which cannot be dragged.
    EXPECT_EQ(Positions(page), std::vector<double>{0});
    // The result is an index into the splitters, and their count means no hit. With one splitter a
    // miss is 1, and with two it is 2, while 1 is then the second splitter.
    EXPECT_EQ(HittingSplitter(page, Point(0, 0, 0)), 1u);
    EXPECT_FALSE(TrackSplitter(&page, Point(0, 0, 0)));

    AddSplitters({2000});
    // Tolerance 5 pixels at 20 units per pixel: strictly within 100 units.
    EXPECT_EQ(HittingSplitter(page, Point(0, 0, 0)), 2u);
    // 99 units away on either side is a hit, and exactly 100 is a miss.
    EXPECT_EQ(HittingSplitter(page, Point(0, 1901, 0)), 1u);
    EXPECT_EQ(HittingSplitter(page, Point(0, 2099, 0)), 1u);
    EXPECT_EQ(HittingSplitter(page, Point(0, 2100, 0)), 2u);
}

TEST_F(SplittersTest, PreferenceOffOrReadOnlyStartsNoDrag)
{
    AddSplitters({2000});
    services.preferences->values["splitters"] = ZVVariant(false);
    // The point lies right on the splitter at 2000, so it is the preference that prevents the
    // drag.
    EXPECT_FALSE(TrackSplitter(&page, Point(0, 2000, 0)));
    EXPECT_EQ(EnableIfSplittersAvailable(nullptr), kHidden);
}

TEST_F(SplittersTest, DraggingMovesResortsAndKeepsTheDefinition)
{
    page.GetSplitters();
    page.AddSplitter(Splitter(2000, kPageDefinitionFlushLeft));
    page.AddSplitter(Splitter(4000, kPageDefinitionFlushRight));
    EXPECT_EQ(Drag(2000, 5000), 0);
    // The dragged splitter passes the one at 4000 and moves from index 1 to index 2, taking its
    // Flush Left definition with it.
    EXPECT_EQ(Positions(page), (std::vector<double>{0, 4000, 5000}));
    EXPECT_EQ(page.GetSplitters()[2].definition, kPageDefinitionFlushLeft);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{kUndoMoveSplitterLabel});
    document.PerformUndoSteps();
    EXPECT_EQ(Positions(page), (std::vector<double>{0, 2000, 4000}));
    // Undo recorded its redo.
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{kUndoMoveSplitterLabel});
}

TEST_F(SplittersTest, DraggingAboveTheTopStopsThereAndBelowTheBottomRemoves)
{
    AddSplitters({2000});
    Drag(2000, -500);
    // The position is held at 0, leaving two splitters at the same place. Neither is merged or
    // removed.
    EXPECT_EQ(Positions(page), (std::vector<double>{0, 0}));
    // Dropped so that the label check below sees the removal alone.
    document.undoSteps.clear();

    // Emptying the list lets AddSplitters start again from a new top splitter.
    page.SetSplitters({});
    AddSplitters({2000});
    // The page is 10000 units high, so 12000 is past its bottom and the splitter is removed
    // instead of being held at the edge.
    Drag(2000, 12000);
    EXPECT_EQ(Positions(page), std::vector<double>{0});
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{kUndoRemoveSplitterLabel});
    document.PerformUndoSteps();
    EXPECT_EQ(Positions(page), (std::vector<double>{0, 2000}));
}

TEST_F(SplittersTest, DragEndingWhereItBeganRecordsNothing)
{
    AddSplitters({2000});
    Drag(2000, 2000);
    EXPECT_TRUE(document.undoSteps.empty());
    EXPECT_EQ(document.modifications, 0);
}

TEST_F(SplittersTest, NewSplitterGoesMostOfTheWayFromTheObjectsToTheVisibleBottom)
{
    // The pane shows 0..12000 units; the objects end at 4000.
    auto* object = testbed::Make<testbed::TestObject>(page);
    object->bounds = {1000, 1000, 4000, 3000};
    // Leaves the undo label of the new splitter as the one thing the check below can find.
    document.undoSteps.clear();
    CreateSplitter(&document);
    ASSERT_EQ(page.GetSplitters().size(), 2u);
    // The new splitter goes 0.618 of the way down the free space: 12000 - 4000 = 8000, so 4000 +
    // 4944 = 8944.
    EXPECT_DOUBLE_EQ(page.GetSplitters()[1].position, 4000 + 8000 * 0.618);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{kUndoAddSplitterLabel});

    // A visible splitter below the objects is the start instead.
    page.SetSplitters({});
    AddSplitters({6000});
    CreateSplitter(&document);
    // The splitter at 6000 is lower than the objects' end at 4000, so the free space is 6000 and
    // the result is 6000 + 3708 = 9708. It sorts last, at index 2.
    EXPECT_DOUBLE_EQ(page.GetSplitters()[2].position, 6000 + 6000 * 0.618);
}

TEST_F(SplittersTest, LabelsCloserThanSixPixelsShowOnlyTheLowerOne)
{
    // Set before the top splitter is made, so that its label reads Undefined and can be told apart
    // from the Center ones.
    page.SetVoskPageDefinition(kPageDefinitionUndefined);
    AddSplitters({2000, 2100});  // 100 and 105 pixels
    testbed::RecordingPort port;
    DrawSplitters(port, page);
    // Drawn last to first: the 105-pixel label, the 100-pixel one skipped, the top one at 5.
    EXPECT_EQ(port.Count("text Center"), 1);
    // Text is placed 5 pixels below the label's position: 105 gives 110, and the top label at 5
    // gives 10.
    EXPECT_EQ(port.First("text Center")->values[1], 110);
    EXPECT_EQ(port.First("text Undefined")->values[1], 10);
    // The top splitter has a label but no line.
    EXPECT_EQ(port.Count("line"), 2);
}

TEST_F(SplittersTest, ObjectsCutBySplittersTurnThemBlue)
{
    auto* object = testbed::Make<testbed::TestObject>(page);
    // The object reaches from 1000 to 3000, so the splitter at 2000 cuts it and the one at 5000
    // does not.
    object->bounds = {1000, 1000, 3000, 3000};
    AddSplitters({2000, 5000});
    testbed::RecordingPort port;
    DrawSplitters(port, page);
    // Each line with the fore colour set before it (red, green, blue components).
    std::vector<std::pair<double, std::vector<double>>> lines;
    std::vector<double> fore;
    // The colour is remembered as operations go by, so each line is paired with the last colour
    // set before it.
    for (const auto& op : port.ops) {
        if (op.name == "fore colour")
            fore.assign(op.values.begin(), op.values.begin() + 3);
        else if (op.name == "line")
            lines.emplace_back(op.values[1], fore);
    }
    ASSERT_EQ(lines.size(), 2u);
    // Lines are drawn last to first: 5000 / 20 = 250 comes first in red, then 2000 / 20 = 100 in
    // blue.
    EXPECT_EQ(lines[0], (std::pair<double, std::vector<double>>{250, {0xFFFF, 0, 0}}));
    EXPECT_EQ(lines[1], (std::pair<double, std::vector<double>>{100, {0, 0, 0xFFFF}}));
}

}  // namespace
