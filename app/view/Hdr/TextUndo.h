#pragma once
// Undo steps of one property of a text: its style runs, justification, wrap width and line
// height (the characters with their runs are UndoTitleText's). Each is made before the change
// with the value the text has then; performing it records the inverse step and puts the value
// back.

#include "CaptionStyleElement.h"
#include "UndoCommand.h"

#include <vector>

class ZVText;

class UndoTextStyles : public UndoCommand {
public:
    UndoTextStyles(ZVText* text, int label);
    void Perform() override;

private:
    ZVText* m_text;
    std::vector<CaptionStyleElement> m_styles;
};

class UndoTextJust : public UndoCommand {
public:
    // A label keeps its atom's alignment as an editor justification code.
    explicit UndoTextJust(ZVText* text);
    void Perform() override;
    int GetSavedJustification() const { return m_justification; }

private:
    ZVText* m_text;
    signed char m_justification;
};

class UndoTextWidth : public UndoCommand {
public:
    explicit UndoTextWidth(ZVText* text);
    // For a creator that knows the width to go back to.
    UndoTextWidth(ZVText* text, int width);
    void Perform() override;

private:
    ZVText* m_text;
    double m_width;
};

class UndoLineHeight : public UndoCommand {
public:
    explicit UndoLineHeight(ZVText* text);
    void Perform() override;

private:
    ZVText* m_text;
    std::int32_t m_lineHeight;
};

// After a width or line-height change: the editor of the edited text redraws its frame, any other
// text is invalidated.
void InvalEditRec(ZVText& text);
