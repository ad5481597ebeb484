// R-group logic: the text of each condition, the text rebuilt from the rows, what an entered
// condition must hold, and R-logic texts read back from exchange trees.

#include "AltGroupObject.h"
#include "RLogicDialog.h"
#include "RLogicDialogModel.h"
#include "RLogicObject.h"
#include "TextObjectServices.h"

#include "DialogScriptKit.h"
#include "ReadBackKit.h"
#include "ZVXTestKit.h"

#include "EnableVisitor.h"
#include "ZvSelection.h"

#include "ZVXDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace testbed;

TEST(RLogicText, EachConditionReadsAsItsOneLineAndMultiLineForms)
{
    const std::vector<RLogicItem> items{{"R1", "1", "R2", false}, {"R2", ">0", "", false}};
    const struct {
        RLogicItem item;
        bool multiLine;
        std::string text;
    } cases[] = {
        {{"R1", "1-3", "", true}, false, "R1 =1-3 (RestH) "},
        {{"R1", "1", "R2", false}, false, "IF R1 =1 THEN R2"},
        {{"R1", "1", "R2", false}, true, "IF R1 =1\rTHEN R2 >0\r"},
        {{"R3", "", "", false}, true, "R3 =\r"},
        {{"R1", "<2", "R9", false}, true, "IF R1 <2\rTHEN R9\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRLogicString(c.item, c.multiLine, items), c.text) << c.text;
}

TEST(RLogicText, AnEnteredConditionNeedsAGroupOtherThanItsThenGroupAndAPlainOccurrence)
{
    const std::vector<RLogicItem> items{{"R1", ">0", "", false}};
    const struct {
        RLogicItem entry;
        bool groupChanged;
        bool valid;
    } cases[] = {
        {{"R2", "1-3, 5", "", false}, true, true},
        {{"R2", "", "", false}, true, true},
        {{"R2", "2;3", "", false}, false, false},
        {{"R2", "a", "", false}, false, false},
        {{"", "1", "", false}, false, false},
        {{"R2", "1", "R2", false}, false, false},
        // A group that already has a condition: refused when chosen, not when typing after.
        {{"R1", "1", "", false}, true, false},
        {{"R1", "1", "", false}, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidRLogicEntry(c.entry, items, c.groupChanged), c.valid)
            << c.entry.group << " " << c.entry.occurrence;
}

class RLogicReadBack : public ReadBackTest {
protected:
    RLogicReadBack()
        : texts(ZvServices::TextObjects().Install(nullptr))
        , queries(ZvServices::Queries().Install(nullptr))
    {
        InstallTextObjectServices();
        InstallAltGroupServices();
    }
    ~RLogicReadBack() override
    {
        ZvServices::Queries().Install(queries);
        ZvServices::TextObjects().Install(texts);
    }
    std::shared_ptr<ZvTextObjectService> texts;
    std::shared_ptr<ZvQueryService> queries;
};

TEST_F(RLogicReadBack, ATextIsRebuiltFromItsRowsAndReadsBackWithThem)
{
    Page& source = NewPage();
    auto* logic = dynamic_cast<RLogicObject*>(source.MakeZVRLogic(-1));
    ASSERT_NE(logic, nullptr);
    EXPECT_FALSE(logic->IsEditable());
    EXPECT_EQ(source.RLogicTexts(), std::vector<ZVRLogic*>{logic});
    // R2 is only the THEN target of R1: its occurrence shows in the THEN line, not on its own.
    logic->SetItems({{"R1", "1", "R2", false}, {"R2", ">0", "", false}, {"R3", "1-3", "", true}});
    {
        UndoDisabler noUndo(source.GetDocument());
        logic->Update();
    }
    EXPECT_EQ(logic->GetText(), "IF R1 =1\rTHEN R2 >0\rR3 =1-3 (RestH)\r");

    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    Page& read = Read(*first);
    ASSERT_EQ(read.RLogicTexts().size(), 1u);
    const ZVRLogic* back = read.RLogicTexts().front();
    EXPECT_EQ(back->GetItems(), logic->GetItems());
    EXPECT_EQ(back->GetText(), logic->GetText());
    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    // Rows are numbered from the writer's counter, so only their values are compared.
    const std::string again = zvxkit::WriteXML(*second);
    for (const char* row : {"RLogicGroup=\"R1\"", "RLogicOccurrence=\"&gt;0\"", "RLogicRestH=\"yes\""})
        EXPECT_NE(again.find(row), std::string::npos) << row;
}

TEST_F(RLogicReadBack, TheDialogListsLassoedConditionsOnceAndAppliesTheListToEveryLassoedText)
{
    Page& page = NewPage();
    RLogicDialogModel none(&page);
    EXPECT_EQ(none.GroupChoices(), std::vector<std::string>{""});
    EXPECT_FALSE(none.HasGroups());
    EXPECT_FALSE(none.CanAdd(true));
    EnableVisitor visitor(page.GetDocument(), &page, nullptr);
    EXPECT_EQ(EnableIfRLogicCreatable(&visitor), kDisabled);

    ZVAltGroup* r1 = page.MakeAltGroup(ZVObject::Point(0, 0, 0), -1);
    ZVAltGroup* r2 = page.MakeAltGroup(ZVObject::Point(3000, 0, 0), -1);
    auto* first = dynamic_cast<RLogicObject*>(page.MakeZVRLogic(-1));
    auto* second = dynamic_cast<RLogicObject*>(page.MakeZVRLogic(-1));
    {
        UndoDisabler noUndo(page.GetDocument());
        r1->SetText("R1", false);
        r2->SetText("R2", false);
        first->SetItems({{"R1", ">0", "", false}, {"R2", "1", "", false}});
        second->SetItems({{"R1", ">0", "", false}, {"R2", "2", "", true}});
        first->SetLassoed(true);
        second->SetLassoed(true);
    }
    EXPECT_EQ(EnableIfRLogicCreatable(&visitor), kEnabled);

    RLogicDialogModel dialog(&page);
    EXPECT_EQ(dialog.GroupChoices().size(), 3u);
    EXPECT_EQ(dialog.ListRows().size(), 3u);  // R1 once, and both R2 conditions
    EXPECT_EQ(dialog.entry.occurrence, ">0");

    // R1 already has a condition: refused when chosen; an invalid entry changes nothing.
    dialog.entry.group = "R1";
    EXPECT_FALSE(dialog.CanAdd(true));
    dialog.entry = {"R2", "2;3", "", false};
    EXPECT_FALSE(dialog.Add());
    EXPECT_EQ(dialog.Items().size(), 3u);

    dialog.ChooseRow(0);
    ASSERT_TRUE(dialog.CanEdit());
    dialog.entry.occurrence = "1-3";
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(dialog.Items()[0].occurrence, "1-3");
    dialog.ChooseRow(2);
    dialog.Delete();
    ASSERT_EQ(dialog.Items().size(), 2u);

    UndoDisabler noUndo(page.GetDocument());
    dialog.Apply();
    EXPECT_EQ(first->GetItems(), dialog.Items());
    EXPECT_EQ(second->GetItems(), dialog.Items());
    // The lassoed texts are read in no fixed order, so either R2 condition may be the one left.
    EXPECT_EQ(second->GetText(), "R1 =1-3\r" + GetRLogicString(dialog.Items()[1], true, dialog.Items()));

    // With nothing lassoed the list goes to a new text at the centre of the page rectangle.
    first->SetLassoed(false);
    second->SetLassoed(false);
    RLogicDialogModel fresh(&page);
    fresh.entry = {"R1", "1", "R2", false};
    ASSERT_TRUE(fresh.Add());
    fresh.Apply();
    ASSERT_EQ(page.RLogicTexts().size(), 3u);
    const ZVRLogic* made = page.RLogicTexts().back();
    EXPECT_EQ(made->GetItems(), fresh.Items());
    const qk::RectTemplate<double>& r = page.GetDocument()->GetPageRect();
    EXPECT_DOUBLE_EQ(made->GetPos().x, (r.left + r.right) / 2);
    EXPECT_DOUBLE_EQ(made->GetPos().y, (r.top + r.bottom) / 2);
}

// Chooses the entry of a pop-up item and tells its window, as a choice does.
void Choose(compat::DialogRef dialog, int item, const std::string& text)
{
    const std::vector<std::string>& rows = dialog->Item(item)->Rows();
    const auto found = std::find(rows.begin(), rows.end(), text);
    ASSERT_NE(found, rows.end()) << text;
    dialog->Item(item)->SetValue(static_cast<std::int16_t>(found - rows.begin() + 1));
    compat::HitDialogItem(dialog->Item(item));
}

TEST_F(RLogicReadBack, TheQueryWindowChecksEachEntryAddsItAndPlacesTheListAsANewText)
{
    dialogscript::UseProgramResources();
    const dialogscript::WindowlessDocuments windowless;
    const dialogscript::IdleWithoutView idle;
    Page& page = NewPage();
    {
        UndoDisabler noUndo(page.GetDocument());
        page.MakeAltGroup(ZVObject::Point(0, 0, 0), -1)->SetText("R1", false);
        page.MakeAltGroup(ZVObject::Point(3000, 0, 0), -1)->SetText("R2", false);
    }
    using D = RLogicDialog;
    const bool closed =
        dialogscript::Run([&] { ContextRLogicMenu(page.LassoedOnly(), kRLogicQueryCommand); },
                          {[](compat::DialogRef dialog) {
                               ASSERT_NE(dialog, nullptr);
                               EXPECT_EQ(dialog->Item(D::kGroupItem)->Rows().size(), 3u);
                               EXPECT_EQ(dialog->Item(D::kThenGroupItem)->Rows().back(), "");
                               EXPECT_EQ(dialog->Item(D::kOccurrenceItem)->Text(), ">0");
                               EXPECT_FALSE(dialog->Item(1)->IsActive());  // nothing to give yet
                               Choose(dialog, D::kGroupItem, "R1");
                               EXPECT_TRUE(dialog->Item(D::kAddItem)->IsActive());
                               dialogscript::Type(dialog, D::kOccurrenceItem, "2;3");
                               EXPECT_FALSE(dialog->Item(D::kAddItem)->IsActive());
                               dialogscript::Type(dialog, D::kOccurrenceItem, "1-3, 5");
                               EXPECT_TRUE(dialog->Item(D::kAddItem)->IsActive());
                               compat::HitDialogItem(dialog->Item(D::kAddItem));
                               ASSERT_EQ(dialog->Item(D::kListItem)->Rows(), std::vector<std::string>{"R1 =1-3, 5 "});
                               EXPECT_TRUE(dialog->Item(1)->IsActive());
                               // A group that has a condition already cannot be added again.
                               Choose(dialog, D::kGroupItem, "R1");
                               EXPECT_FALSE(dialog->Item(D::kAddItem)->IsActive());
                               // The same group after IF and THEN: refused aloud, the list stays.
                               Choose(dialog, D::kGroupItem, "R2");
                               Choose(dialog, D::kThenGroupItem, "R2");
                               compat::GetHeadless().PushAnswer(1);
                               compat::HitDialogItem(dialog->Item(D::kAddItem));
                           },
                           [](compat::DialogRef dialog) {
                               EXPECT_EQ(dialog->Item(D::kListItem)->Rows().size(), 1u);
                               // The listed condition comes back into the fields when its row is chosen.
                               dialog->Item(D::kListItem)->SetSelectedRow(0);
                               compat::HitDialogItem(dialog->Item(D::kListItem));
                               EXPECT_EQ(dialog->Item(D::kOccurrenceItem)->Text(), "1-3, 5");
                               EXPECT_TRUE(dialog->Item(D::kDeleteItem)->IsActive());
                               compat::HitDialogItem(dialog->Item(1));
                           }});
    EXPECT_TRUE(closed);
    ASSERT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_EQ(compat::ShownAlerts().front().message, kInvalidRLogicEntry);
    ASSERT_EQ(page.RLogicTexts().size(), 1u);
    EXPECT_EQ(page.RLogicTexts().front()->GetItems(), (std::vector<RLogicItem>{{"R1", "1-3, 5", "", false}}));
    EXPECT_EQ(page.RLogicTexts().front()->GetText(), "R1 =1-3, 5\r");
}

TEST_F(RLogicReadBack, WithoutAlternativeGroupsTheWindowOffersOnlyTheEmptyEntry)
{
    dialogscript::UseProgramResources();
    const dialogscript::WindowlessDocuments windowless;
    Page& page = NewPage();
    using D = RLogicDialog;
    EXPECT_TRUE(dialogscript::Run([&] { ContextRLogicMenu(page.LassoedOnly(), kRLogicQueryCommand); },
                                  {[](compat::DialogRef dialog) {
                                      ASSERT_NE(dialog, nullptr);
                                      EXPECT_EQ(dialog->Item(D::kGroupItem)->Rows(), std::vector<std::string>{""});
                                      for (const int item : {D::kAddItem, D::kEditItem, D::kDeleteItem})
                                          EXPECT_FALSE(dialog->Item(item)->IsActive()) << item;
                                      compat::HitDialogItem(dialog->Item(2));
                                  }}));
    EXPECT_TRUE(page.RLogicTexts().empty());
}

}  // namespace
