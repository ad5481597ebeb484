#include "PageDefinitions.h"

#include "AppModelTestBed.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "ZvContextMenuService.h"

#include <gtest/gtest.h>

namespace {

using Point = qk::PointTemplate3D<double>;

// Answers with whatever the test last stored. The page starts as null, which stands for a command
// given without a context click.
class ContextClick : public ZvContextMenuService {
public:
    Page* GetContextMenuPage() override { return page; }
    Point GetContextClickPoint() override { return point; }
    Page* page = nullptr;
    Point point;
};

class PageDefinitionsTest : public ::testing::Test {
protected:
    PageDefinitionsTest()
    {
        services.preferences->values["splitters"] = ZVVariant(true);
        page.SetInternRect({0, 0, 10000, 8000});
        // Called for its effect, with the result dropped: the list begins with a top splitter at
        // 0, and the one at 3000 follows it, so tests start with two Center sections.
        page.GetSplitters();
        page.AddSplitter(Splitter(3000, kPageDefinitionCenter));
    }
    std::vector<int> Definitions()
    {
        std::vector<int> out;
        for (const Splitter& s : page.GetSplitters())
            out.push_back(s.definition);
        return out;
    }

    testbed::TestServices services;
    testbed::TestDocument document;
    Page& page = document.NewPage();
    // Shared with the service slot, so a test can change the page and point after installation. It
    // must be declared before the slot, which is initialised from it.
    std::shared_ptr<ContextClick> click = std::make_shared<ContextClick>();
    testbed::ScopedService<ZvContextMenuService> clickSlot{ZvServices::ContextMenus(), click};
};

TEST_F(PageDefinitionsTest, PageDefinitionSetsThePageAndEverySplitter)
{
    PageDefinitionMenu(&document, 920);
    EXPECT_EQ(page.GetPageDefinition(), kPageDefinitionMultiColumnTL4);
    EXPECT_EQ(Definitions(), (std::vector<int>{8, 8}));
    // The page and both splitters changed, but the command counts as a single modification.
    EXPECT_EQ(document.modifications, 1);

    // Only the item of the current definition carries the mark.
    EnableVisitor visitor(&document, &page, nullptr);
    // The second value is the mark: 2 for a marked item, 0 for an unmarked one. A null visitor
    // leaves the enabled state as passed in and gives no mark.
    EXPECT_EQ(SelectIfCurrentPageUsesGivenDefinition(&visitor, 920, kEnabled), (SelectionResult{kEnabled, 2}));
    EXPECT_EQ(SelectIfCurrentPageUsesGivenDefinition(&visitor, 913, kEnabled), (SelectionResult{kEnabled, 0}));
    EXPECT_EQ(SelectIfCurrentPageUsesGivenDefinition(nullptr, 920, kEnabled), (SelectionResult{kEnabled, 0}));
}

TEST_F(PageDefinitionsTest, IndividualDefinitionActsOnTheSectionOfTheContextClick)
{
    click->page = &page;
    // The rows build on each other: {1, 1} becomes {1, 4}, then {5, 4}, then {5, 10}. Changing
    // their order changes the expected lists.
    const std::tuple<double, CommandNumber, std::vector<int>> rows[] = {
        {3000, 926, {1, 4}},  // on the second splitter: its section
        {2999, 927, {5, 4}},  // just above it: the top section
        {5000, 1024, {5, 10}},  // "User Defined"
        {5000, 1025, {5, 10}},  // the dummy changes nothing
    };
    for (const auto& [y, command, expected] : rows) {
        click->point = Point(0, y, 0);
        IndividualDefinitionMenu(&document, command);
        EXPECT_EQ(Definitions(), expected) << command;
    }
    // The marks follow the section under the point.
    EnableVisitor visitor(&document, &page, nullptr, Point(0, 4000, 0));
    // 4000 lies below the splitter at 3000, so the second section, now 10, decides the mark. The 5
    // that command 927 set belongs to the top section.
    EXPECT_EQ(SelectIfShowingReactionIndividualViewOnly(&visitor, 1024, kEnabled).selection, 2);
    EXPECT_EQ(SelectIfShowingReactionIndividualViewOnly(&visitor, 927, kEnabled).selection, 0);
}

TEST_F(PageDefinitionsTest, WithoutAContextPageNothingChanges)
{
    IndividualDefinitionMenu(&document, 923);
    EXPECT_EQ(Definitions(), (std::vector<int>{1, 1}));
    EXPECT_EQ(document.modifications, 0);
}

TEST_F(PageDefinitionsTest, EnablingFollowsThePreferenceAndTheDocument)
{
    EnableVisitor withDocument(&document, &page, nullptr);
    EXPECT_EQ(EnableIfDocumentOpenAndSplitterAvailable(&withDocument), kEnabled);
    EnableVisitor without(nullptr, nullptr, nullptr);
    EXPECT_EQ(EnableIfDocumentOpenAndSplitterAvailable(&without), kDisabled);
    services.preferences->values["splitters"] = ZVVariant(false);
    EnableVisitor off(&document, &page, nullptr);
    // A missing document disables the item, while the preference being off hides it even with a
    // document open.
    EXPECT_EQ(EnableIfDocumentOpenAndSplitterAvailable(&off), kHidden);
}

TEST_F(PageDefinitionsTest, SideFileListsTheSections)
{
    page.SetSplitters({Splitter(0, kPageDefinitionCenter), Splitter(3000, kPageDefinitionIDTerm)});
    EXPECT_EQ(VoskSideFileText(page),
              "Tab Count Not Available\n________________________\n\n"
              "Section 1\tCenter\nSection 2\tID Term\n");

    // With one splitter the count of 6.9677419-point tabs across the objects, rounded up.
    page.SetSplitters({Splitter(0, kPageDefinitionFlushLeft)});
    auto* object = testbed::Make<testbed::TestObject>(page);
    // The sides are top, left, bottom, right: 1500 - 100 = 1400 units, at 20 units to the point,
    // is 70 points.
    object->bounds = {0, 100, 500, 1500};  // 70 points: 10.05 tabs
    EXPECT_EQ(VoskSideFileText(page), "Tab Count = 11\n________________________\n\nSection 1\tFlush Left\n");
}

TEST(VoskSideFileNameTest, DropsOnlyTheLastExtension)
{
    EXPECT_EQ(VoskSideFileName("Drawing.zvx"), "Drawing.txt");
    EXPECT_EQ(VoskSideFileName("a.b.zvx"), "a.b.txt");
    // A name without a dot has nothing to drop and just gains the extension.
    EXPECT_EQ(VoskSideFileName("Plain"), "Plain.txt");
}

}  // namespace
