#pragma once
// Typing into the text being edited in a document window: the keys while a text is edited (and
// while none is), the typing steps of undo and the end of editing.

#include "ScrapTextStyle.h"
#include "ToolState.h"
#include "UndoCommand.h"

#include <cstdint>
#include <string>
#include <vector>

class Document;
class ZVText;

// Undo key codes of typing.
inline constexpr int kUndoLabelTyping = 210;
inline constexpr int kUndoLabelEndLabelEditing = 204;
inline constexpr int kUndoLabelEndCaptionEditing = 229;

// The edited text as its editor held it: characters, runs, line starts and selection.
class UndoTyping : public UndoCommand {
public:
    UndoTyping(Document* document, int label);
    void Perform() override;

private:
    ZVText* m_text = nullptr;
    std::int16_t m_selStart = 0;
    std::int16_t m_selEnd = 0;
    std::string m_chars;
    std::vector<ScrapTextStyle> m_styles;
    std::vector<std::uint16_t> m_lineStarts;
};

// The document's own key handling; true when the key was used. typeIt is set when the caller
// is to type the key into the edited text (through TitleKey).
bool HandleDocumentKey(Document& document, std::uint16_t key, bool command, bool shift, bool option, bool& typeIt);
// Types the key into the edited text, or moves the caret for an arrow key.
void TitleKey(Document& document, std::uint16_t key, bool shift, bool option);
// Records the edited text for undo: on the document for a caption, on the atom (with its bonds'
// properties) for a label. Nothing when no text is edited.
void SaveTypingForUndo(Document& document, int label);
// Ends the text editing of every page of the document.
void EndDocumentEditing(Document* document);
// Undoing the end of editing: the tool comes back and the text is edited again.
void PerformUndoEndEditing(ZVText& text, std::int32_t tool, std::int16_t subtype);
