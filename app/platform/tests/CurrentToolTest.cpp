/*
 * Tests the shared current tool, the last tool and the cursors chosen for each tool. The fixture
 * installs a counting GUI service and resets the tool state before every test, then resets it
 * again and puts the earlier service back, so no test sees another's tool. The tests change tools
 * and compare the getters with the number of invalidations counted.
 */
#include "CurrentTool.h"

#include "ZvGuiModelService.h"

#include <gtest/gtest.h>

namespace {

class CountingGui : public ZvGuiModelService {
public:
    void App_InvalGUI() override { ++guiInvalidations; }
    int guiInvalidations = 0;
};

class CurrentTool : public ::testing::Test {
protected:
    CurrentTool()
        : gui(std::make_shared<CountingGui>())
        , m_previous(ZvServices::GuiModel().Install(gui))
    {
        ResetCurrentToolForTesting();
    }
    ~CurrentTool() override
    {
        ResetCurrentToolForTesting();
        ZvServices::GuiModel().Install(m_previous);
    }
    // Declared before m_previous because members are initialized in declaration order, and
    // m_previous comes from installing gui.
    std::shared_ptr<CountingGui> gui;

private:
    std::shared_ptr<ZvGuiModelService> m_previous;
};

TEST_F(CurrentTool, StartsWithTheBondToolAndMarksTheGUIStaleOnlyOnAChange)
{
    EXPECT_EQ(GetCurrentTool(), kBondTool);
    EXPECT_EQ(GetCurrentToolSubType(), 1);
    SetCurrentToolAndSubType(kBondTool, 1);
    EXPECT_EQ(gui->guiInvalidations, 0);
    SetCurrentToolAndSubType(kBondTool, 2);
    SetCurrentToolAndSubType(kSelectionTool, 2);
    // One invalidation for the new subtype under the same tool, one for the new tool under the
    // same subtype.
    EXPECT_EQ(gui->guiInvalidations, 2);
    EXPECT_EQ(GetCurrentTool(), kSelectionTool);
}

TEST_F(CurrentTool, ABorrowedToolIsGivenBackAndLeavesTheLastToolAlone)
{
    SetLastTool(kRingTool, 6);
    {
        // The inner block ends the borrowing: the destructor brings back bond tool, subtype 1.
        const StCurrentToolRestorer borrow(kTextTool, 0);
        EXPECT_EQ(GetCurrentTool(), kTextTool);
    }
    EXPECT_EQ(GetCurrentTool(), kBondTool);
    EXPECT_EQ(GetCurrentToolSubType(), 1);
    EXPECT_EQ(GetLastTool(), kRingTool);
    EXPECT_EQ(GetLastSubType(), 6);
}

TEST_F(CurrentTool, BorrowingTheCurrentToolDoesNotRefreshTheGUI)
{
    {
        const StCurrentToolRestorer borrow(kBondTool, 1);
    }
    EXPECT_EQ(gui->guiInvalidations, 0);
}

TEST_F(CurrentTool, EachToolChoosesItsCursorsAndTheRingToolItsRing)
{
    struct Case {
        ToolID tool;
        std::int16_t subType;
        std::int16_t cursor, optionCursor, ringCode;
        bool aromatic;
    };
    const Case cases[] = {
        {kBondTool, 1, 2, 200, 0, false},     {kBondTool, 5, 2, 204, 0, false},      {kBondTool, 15, 2, 200, 0, false},
        {kBondTool, 4096, 2, 200, 0, false},  {kRingTool, 6, 262, 276, 6, false},    {kRingTool, 9, 265, 267, 9, false},
        {kRingTool, 10, 266, 267, 10, false}, {kRingTool, 12, 262, 276, 6, true},    {kRingTool, 13, 261, 275, 5, true},
        {kRingTool, 16, 261, 275, 5, false},  {kRingTool, 18, 259, 273, 3, false},   {kChainTool, 0, 302, 0, 3, false},
        {kDeleteTool, 0, 301, 0, 3, false},   {kSelectionTool, 1, 300, 0, 3, false}, {kTextTool, 0, 304, 0, 3, false},
        {kCurveTool, 0, 2, 0, 3, false},
    };
    // The state isn't reset between rows, so order matters: ring subtype 16 follows the aromatic
    // 13 and must clear the flag while keeping cursors 261 and 275.
    for (const Case& c : cases) {
        ChooseToolCursors(c.tool, c.subType);
        EXPECT_EQ(GetCurrentCursor(), c.cursor) << c.tool << "/" << c.subType;
        EXPECT_EQ(GetOptionCursor(), c.optionCursor) << c.tool << "/" << c.subType;
        if (c.tool == kRingTool) {
            EXPECT_EQ(GetRingCode(), c.ringCode) << c.subType;
        }
        EXPECT_EQ(GetDoAromatic(), c.aromatic) << c.tool << "/" << c.subType;
    }
}

}  // namespace
