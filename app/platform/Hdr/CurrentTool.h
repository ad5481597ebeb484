#pragma once
// The one current drawing tool and its subtype, shared by every document, and the last drawing
// tool other than the selection tool (for the Tab key's toggle). Main thread only.

#include <cstdint>

using ToolID = std::int32_t;

inline constexpr ToolID kBondTool = 3;
inline constexpr ToolID kChainTool = 4;
inline constexpr ToolID kDeleteTool = 5;
inline constexpr ToolID kSelectionTool = 6;
inline constexpr ToolID kRingTool = 7;
inline constexpr ToolID kCurveTool = 8;
inline constexpr ToolID kTextTool = 11;
inline constexpr ToolID kAltGroupTool = 12;

// Stores both and marks the GUI stale when either changes.
void SetCurrentToolAndSubType(ToolID tool, std::int16_t subType);
ToolID GetCurrentTool();
std::int16_t GetCurrentToolSubType();
std::int16_t GetCurrentCursor();
std::int16_t GetOptionCursor();
// The last tool chosen other than the selection tool.
void SetLastTool(ToolID tool, std::int16_t subType);
ToolID GetLastTool();
std::int16_t GetLastSubType();

// Borrows a tool for a scope; nothing but the tool and its subtype is touched.
class StCurrentToolRestorer {
public:
    StCurrentToolRestorer(ToolID tool, std::int16_t subType);
    ~StCurrentToolRestorer();
    StCurrentToolRestorer(const StCurrentToolRestorer&) = delete;
    StCurrentToolRestorer& operator=(const StCurrentToolRestorer&) = delete;

private:
    ToolID m_tool;
    std::int16_t m_subType;
};

// Back to the start values (bond tool, subtype 1); for tests.
void ResetCurrentToolForTesting();
