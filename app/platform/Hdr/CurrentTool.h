#pragma once
// The one current drawing tool and its subtype, shared by every document, and the last drawing
// tool other than the selection tool (for the Tab key's toggle). Main thread only.

#include <cstdint>

// The same opaque type the drawing objects are told tools by.
enum ToolID : std::int32_t;

inline constexpr ToolID kBondTool = static_cast<ToolID>(3);
inline constexpr ToolID kChainTool = static_cast<ToolID>(4);
inline constexpr ToolID kDeleteTool = static_cast<ToolID>(5);
inline constexpr ToolID kSelectionTool = static_cast<ToolID>(6);
inline constexpr ToolID kRingTool = static_cast<ToolID>(7);
inline constexpr ToolID kCurveTool = static_cast<ToolID>(8);
inline constexpr ToolID kTextTool = static_cast<ToolID>(11);
inline constexpr ToolID kAltGroupTool = static_cast<ToolID>(12);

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

// The selection tool's last subtype (-1 asks for it when the selection tool is chosen).
void SetLastLassoSubtype(std::int8_t subType);
std::int8_t GetLastLassoSubtype();

// The ring tool's ring size and whether it draws aromatic rings.
std::int16_t GetRingCode();
// Sets the ring code without choosing the ring tool (a hot key fuses one ring of its own size).
void SetRingCode(std::int16_t code);
bool GetDoAromatic();
// The cursors (and the ring tool's ring) of a tool with its subtype become current.
void ChooseToolCursors(ToolID tool, std::int16_t subType);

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
