#include "VoskLayout.h"

#include "DocScale.h"
#include "ErrorReporting.h"
#include "VoskKit.h"

#include <gtest/gtest.h>

namespace {

using namespace vosktest;

class VoskLayoutTest : public VoskPage { };

TEST_F(VoskLayoutTest, GroupsAreOrderedByRowsThenLeftToRight)
{
    Group* lowLeft = MakeGroup({2000, 100, 2500, 500});
    Group* topRight = MakeGroup({1000.5, 3000, 1500, 3500});
    Group* topLeft = MakeGroup({1000, 200, 1500, 700});  // within a unit of topRight: one row
    Group* nested = MakeGroup({2100, 200, 2200, 300});
    nested->SetGroup(lowLeft);
    EXPECT_EQ(SortedTopLevelGroups(page), (std::vector<ZVGroupLikeThing*>{topLeft, topRight, lowLeft}));
    EXPECT_TRUE(CompareGroups(topLeft, topRight));
    EXPECT_FALSE(CompareGroups(topRight, topLeft));
}

TEST_F(VoskLayoutTest, OneColumnDefinitionsPlaceTheGroupAcrossThePage)
{
    // The page is 8000 wide; the group 2000 wide at x = 3000.
    const std::pair<PageDefinition, double> cases[] = {
        {kPageDefinitionCenter, 3000},      {kPageDefinitionTL4, 362},         {kPageDefinitionIDTerm, 3000},
        {kPageDefinitionFlushLeft, 2},      {kPageDefinitionFlushRight, 5998}, {kPageDefinitionReaction1, 2},
        {kPageDefinitionUserDefined, 3000},
    };
    for (const auto& [definition, left] : cases) {
        Group* group = MakeGroup({1000, 3000, 2000, 5000});
        Splitters({{0, definition}});
        ASSERT_EQ(VoskRepositionGroupsBetweenSplitters(page), 0) << definition;
        EXPECT_EQ(group->GetBoundsWithoutTags().left, left) << definition;
        EXPECT_EQ(group->GetBoundsWithoutTags().top, 1000) << definition;
        page.KillAllObjects();
    }
}

TEST_F(VoskLayoutTest, TwoColumnsAlignTheRightGroupWithTheLeftOne)
{
    page.SetVoskPageDefinition(kPageDefinitionMultiColumnTL4);
    Splitters({{0, kPageDefinitionMultiColumnTL4}});
    Group* left = MakeGroup({1000, 100, 2000, 2100});
    Group* right = MakeGroup({1300, 5000, 2300, 7000});
    Group* straddling = MakeGroup({3000, 4000, 3500, 5000});  // in both halves: placed once, on the left
    Term* leftTerm = Term::Attach(*left, "idterm", {0, 0, 100, 200});
    Term* rightTerm = Term::Attach(*right, "idterm", {0, 0, 100, 200});
    page.ChangeScale(40);
    ASSERT_EQ(VoskRepositionGroupsBetweenSplitters(page), 0);
    EXPECT_EQ(page.GetScale()->scale, 40);
    EXPECT_EQ(Sides(left->GetBoundsWithoutTags()), Sides({1000, 362, 2000, 2362}));
    // The right column's group aligns with the last left-column group, here the straddling one:
    // the higher top wins.
    EXPECT_EQ(Sides(right->GetBoundsWithoutTags()), Sides({1300, 4762, 2300, 6762}));
    EXPECT_EQ(Sides(straddling->GetBoundsWithoutTags()), Sides({1300, 362, 1800, 1362}));
    // The terms sit on their groups' tops, the left column's ending at 4598, the right's at 8998;
    // side by side, the lower term comes up to the other's height.
    EXPECT_EQ(Sides(leftTerm->GetBounds()), Sides({900, 4398, 1000, 4598}));
    EXPECT_EQ(Sides(rightTerm->GetBounds()), Sides({900, 8798, 1000, 8998}));
    EXPECT_TRUE(leftTerm->IsVisible());
}

TEST_F(VoskLayoutTest, ATooWideGroupStopsATwoColumnLayout)
{
    const std::pair<PageDefinition, int> cases[] = {{kPageDefinitionMultiColumnTL4, kVoskGroupTooWide},
                                                    {kPageDefinitionMultiColumnNonTL4, 0}};
    for (const auto& [definition, status] : cases) {
        Splitters({{0, definition}});
        Group* group = MakeGroup({1000, 100, 2000, 4400});  // 4300 wide
        page.ChangeScale(40);
        EXPECT_EQ(VoskRepositionGroupsBetweenSplitters(page), status) << definition;
        EXPECT_EQ(page.GetScale()->scale, 40);
        EXPECT_EQ(group->GetBoundsWithoutTags().left, status ? 100 : 2) << definition;
        page.KillAllObjects();
    }
    EXPECT_EQ(GetOneStringError(), "Sorry, a multi-column group is too wide.");
}

TEST_F(VoskLayoutTest, OneHeadingSurvivesAboveTheTopmostGroup)
{
    Splitters({{0, kPageDefinitionUserDefined}});
    Group* lower = MakeGroup({3000, 1000, 4000, 3000});
    Group* upper = MakeGroup({1000, 1000, 2000, 3000});
    Term* first = Term::Attach(*lower, "heading", {0, 0, 100, 400}, "Scheme 1");
    Term* second = Term::Attach(*upper, "heading", {0, 0, 100, 400}, "Scheme 2");
    ASSERT_EQ(VoskRepositionGroupsBetweenSplitters(page), 0);
    EXPECT_EQ(lower->GetTag("heading"), nullptr);
    ZVObjectTag* kept = upper->GetTag("heading");
    ASSERT_TRUE(kept == first || kept == second);
    EXPECT_EQ(kept->GetOwner(), upper);
    // 150 above the group, centred on half the rightmost group edge (the margin is narrow).
    EXPECT_EQ(Sides(kept->GetBounds()), Sides({750, 1300, 850, 1700}));
}

TEST_F(VoskLayoutTest, IDTermsLineUpAndATermCloseToItsGroupIsLifted)
{
    Splitters({{0, kPageDefinitionFlushLeft}});
    document.SetPrintMargins({720, 720, 720, 5760});  // wide: the ID column ends at 4318
    Group* wide = MakeGroup({1000, 0, 2000, 4300});
    Group* narrow = MakeGroup({3000, 0, 4000, 1000});
    Term* wideTerm = Term::Attach(*wide, "idterm", {0, 0, 100, 200});
    Term* narrowTerm = Term::Attach(*narrow, "idterm", {0, 0, 100, 200});
    ASSERT_EQ(VoskRepositionGroupsBetweenSplitters(page), 0);
    EXPECT_EQ(Sides(narrowTerm->GetBounds()), Sides({2900, 4118, 3000, 4318}));
    // Its left edge within 149 of the group's right edge (4302): lifted by 150.
    EXPECT_EQ(Sides(wideTerm->GetBounds()), Sides({750, 4118, 850, 4318}));
}

TEST_F(VoskLayoutTest, ObjectsComeBelowTheTopAndSplittersClearOfGroups)
{
    // No groups: only the top margin and the first splitter.
    Block* loose = MakeBlock({-500, 100, 500, 600});
    Splitters({{3000, kPageDefinitionCenter}});
    ASSERT_EQ(VoskRepositionGroupsBetweenSplitters(page), 0);
    EXPECT_EQ(loose->bounds.top, 1);
    EXPECT_EQ(page.GetSplitters().front().position, 0);
    page.KillAllObjects();

    // A splitter through a group moves below it (plus the tolerance) and pushes what lies below;
    // a "User Defined" one stays.
    Group* cut = MakeGroup({1000, 100, 2000, 600});
    Group* below = MakeGroup({4000, 100, 5000, 600});
    Splitters({{0, kPageDefinitionUserDefined}, {1500, kPageDefinitionUserDefined}, {3000, kPageDefinitionCenter}});
    ASSERT_EQ(VoskRepositionGroupsBetweenSplitters(page), 0);
    EXPECT_EQ(page.GetSplitters()[1].position, 1500);
    EXPECT_EQ(below->GetBoundsWithoutTags().top, 4000);

    page.SetSplitters({Splitter(0, kPageDefinitionUserDefined), Splitter(1500, kPageDefinitionFlushRight),
                       Splitter(3000, kPageDefinitionUserDefined)});
    ASSERT_EQ(VoskRepositionGroupsBetweenSplitters(page), 0);
    const std::vector<Splitter>& lines = page.GetSplitters();
    EXPECT_EQ(lines[1].position, 2100);  // 2000 + 5 pixels of 20 units
    EXPECT_EQ(lines[2].position, 3600);
    EXPECT_EQ(below->GetBoundsWithoutTags().top, 4600);
    EXPECT_EQ(cut->GetBoundsWithoutTags().top, 1000);
}

}  // namespace
