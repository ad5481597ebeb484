#pragma once
// The undo step recorded when the editing of a text ends: the text with the tool (and subtype)
// it was edited with, under the label of an atom label's edit (204) or of any other text's (229).

#include "UndoCommand.h"

#include <cstdint>

class ZVText;

class UndoEndEditing : public UndoCommand {
public:
    static constexpr std::int32_t kLabelOfAtomLabel = 204;
    static constexpr std::int32_t kLabelOfText = 229;

    explicit UndoEndEditing(ZVText& text);
    void Perform() override;

    ZVText* GetText() const { return m_text; }
    std::int32_t GetTool() const { return m_tool; }
    std::int16_t GetToolSubType() const { return m_subtype; }

private:
    ZVText* m_text;
    std::int32_t m_tool;
    std::int16_t m_subtype;
};
