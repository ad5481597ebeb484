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
    EXPECT_EQ(gui->guiInvalidations, 2);
    EXPECT_EQ(GetCurrentTool(), kSelectionTool);
}

TEST_F(CurrentTool, ABorrowedToolIsGivenBackAndLeavesTheLastToolAlone)
{
    SetLastTool(kRingTool, 6);
    {
        const StCurrentToolRestorer borrow(kTextTool, 0);
        EXPECT_EQ(GetCurrentTool(), kTextTool);
    }
    EXPECT_EQ(GetCurrentTool(), kBondTool);
    EXPECT_EQ(GetCurrentToolSubType(), 1);
    EXPECT_EQ(GetLastTool(), kRingTool);
    EXPECT_EQ(GetLastSubType(), 6);
}

}  // namespace
