#include "CurrentTool.h"

#include "ZvGuiModelService.h"

namespace {

ToolID gCurrentToolID = kBondTool;
std::int16_t gCurrentToolSubType = 1;
ToolID gLastTool = kBondTool;
std::int16_t gLastSubType = 1;
std::int16_t gCurrentCursor = 2;
std::int16_t gOptionCursor = 0;

}  // namespace

void SetCurrentToolAndSubType(ToolID tool, std::int16_t subType)
{
    if (tool == gCurrentToolID && subType == gCurrentToolSubType)
        return;
    gCurrentToolID = tool;
    gCurrentToolSubType = subType;
    ZvServices::GuiModel()->App_InvalGUI();
}

ToolID GetCurrentTool() { return gCurrentToolID; }
std::int16_t GetCurrentToolSubType() { return gCurrentToolSubType; }
std::int16_t GetCurrentCursor() { return gCurrentCursor; }
std::int16_t GetOptionCursor() { return gOptionCursor; }

void SetLastTool(ToolID tool, std::int16_t subType)
{
    gLastTool = tool;
    gLastSubType = subType;
}

ToolID GetLastTool() { return gLastTool; }
std::int16_t GetLastSubType() { return gLastSubType; }

StCurrentToolRestorer::StCurrentToolRestorer(ToolID tool, std::int16_t subType)
    : m_tool(gCurrentToolID)
    , m_subType(gCurrentToolSubType)
{
    SetCurrentToolAndSubType(tool, subType);
}

StCurrentToolRestorer::~StCurrentToolRestorer() { SetCurrentToolAndSubType(m_tool, m_subType); }

void ResetCurrentToolForTesting()
{
    gCurrentToolID = kBondTool;
    gCurrentToolSubType = 1;
    gLastTool = kBondTool;
    gLastSubType = 1;
    gCurrentCursor = 2;
    gOptionCursor = 0;
}
