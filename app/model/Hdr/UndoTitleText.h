#pragma once
// The undo step of a text's characters and style runs.

#include "CaptionStyleElement.h"
#include "UndoCommand.h"

#include <string>
#include <vector>

class ZVText;

class UndoTitleText : public UndoCommand {
public:
    // Keeps the text's runs and characters as they are now.
    explicit UndoTitleText(ZVText* text);
    // Records the present state as the inverse step, then puts the kept runs and characters
    // back (runs first).
    void Perform() override;

private:
    ZVText* m_text;
    std::vector<CaptionStyleElement> m_styles;
    std::string m_bytes;
};
