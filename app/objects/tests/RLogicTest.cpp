// R-group logic: the text of each condition, the text rebuilt from the rows, what an entered
// condition must hold, and R-logic texts read back from exchange trees.

#include "AltGroupObject.h"
#include "RLogicObject.h"
#include "TextObjectServices.h"

#include "ReadBackKit.h"
#include "ZVXTestKit.h"

#include "ZVXDocument.h"

#include <gtest/gtest.h>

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

}  // namespace
