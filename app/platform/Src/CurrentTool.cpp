/*
 * Holds the current drawing tool, the last tool used and the cursor numbers and ring settings that
 * go with a tool. The state is global to the process, and the functions here are the way to reach
 * it. Selecting a tool and choosing its cursors are separate steps: neither function calls the
 * other, so a caller that wants both must make both calls.
 */
#include "CurrentTool.h"

#include "ZvGuiModelService.h"

namespace {

ToolID gCurrentToolID = kBondTool;
std::int16_t gCurrentToolSubType = 1;
ToolID gLastTool = kBondTool;
std::int16_t gLastSubType = 1;
std::int16_t gCurrentCursor = 2;
std::int16_t gOptionCursor = 0;
std::int8_t lLastLassoSubtype = 0;
std::int16_t gRingCode = 0;
bool gDoAromatic = false;

}  // namespace

void SetCurrentToolAndSubType(ToolID tool, std::int16_t subType)
{
    // Selecting the same pair again does not invalidate the GUI.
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

void SetLastLassoSubtype(std::int8_t subType) { lLastLassoSubtype = subType; }
std::int8_t GetLastLassoSubtype() { return lLastLassoSubtype; }
std::int16_t GetRingCode() { return gRingCode; }

void SetRingCode(std::int16_t code) { gRingCode = code; }
bool GetDoAromatic() { return gDoAromatic; }

// Works out the cursors from its arguments and leaves the current tool alone. The aromatic flag is
// cleared for every tool, while the ring code keeps its last value until a ring tool is chosen
// again.
void ChooseToolCursors(ToolID tool, std::int16_t subType)
{
    gDoAromatic = false;
    if (tool == kBondTool) {
        gCurrentCursor = 2;
        // The bond tool's own option cursors follow its plain subtypes.
        gOptionCursor =
            subType >= 4096 || (subType >= 14 && subType <= 17) ? 200 : static_cast<std::int16_t>(subType + 199);
        return;
    }
    if (tool == kRingTool) {
        std::int16_t code = subType;
        bool aromatic = false;
        // The special subtypes must be tested before the general case from 11 up. Subtype 12
        // reaches that case: code 6, aromatic, cursor 262, option cursor 276. Subtype 13 is caught
        // earlier and gives code 5, aromatic, cursor 261.
        if (subType >= 15 && subType <= 17) {
            code = 5;
        } else if (subType == 18) {
            code = 3;
        } else if (subType == 13 || subType == 14) {
            code = 5;
            aromatic = true;
        } else if (subType >= 11) {
            code = static_cast<std::int16_t>(subType - 6);
            aromatic = true;
        }
        gRingCode = code;
        gDoAromatic = aromatic;
        gCurrentCursor = static_cast<std::int16_t>(code + 256);
        gOptionCursor = code == 9 || code == 10 ? 267 : static_cast<std::int16_t>(code + 270);
        return;
    }
    gOptionCursor = 0;
    switch (tool) {
    case kChainTool:
        gCurrentCursor = 302;
        break;
    case kDeleteTool:
        gCurrentCursor = 301;
        break;
    case kSelectionTool:
        gCurrentCursor = 300;
        break;
    case kTextTool:
        gCurrentCursor = 304;
        break;
    default:
        gCurrentCursor = 2;
    }
}

// The old pair is saved in the initializers, before the body overwrites it. Nested restorers must
// end in reverse order, as scopes do. Cursors and the last tool are not restored.
StCurrentToolRestorer::StCurrentToolRestorer(ToolID tool, std::int16_t subType)
    : m_tool(gCurrentToolID)
    , m_subType(gCurrentToolSubType)
{
    SetCurrentToolAndSubType(tool, subType);
}

StCurrentToolRestorer::~StCurrentToolRestorer() { SetCurrentToolAndSubType(m_tool, m_subType); }

// Writes the variables directly, so the GUI is not invalidated. The values must match the
// initializers at the top.
void ResetCurrentToolForTesting()
{
    gCurrentToolID = kBondTool;
    gCurrentToolSubType = 1;
    gLastTool = kBondTool;
    gLastSubType = 1;
    gCurrentCursor = 2;
    gOptionCursor = 0;
    lLastLassoSubtype = 0;
    gRingCode = 0;
    gDoAromatic = false;
}
