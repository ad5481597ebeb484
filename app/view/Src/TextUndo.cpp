/*
 * Holds the undo commands for a caption's styles, justification, wrap width and line height, and
 * the refresh they share with other callers. A command copies the old value when it is built, so
 * it has to be built before the text changes, or be handed the old value. Perform first registers
 * a command holding the present value, which makes redo work, and then puts the old one back; the
 * justification command leaves its work to SetTextJust.
 */
#include "TextUndo.h"

#include "Document.h"
#include "Page.h"
#include "ScrapTextStyle.h"
#include "Ter.h"
#include "ZVAtom.h"
#include "ZVText.h"
#include "ZvTextObjectService.h"

#include "ZVXDrawingSettings.h"

namespace {

constexpr int kUndoTextJust = 221;
constexpr int kUndoTextWidth = 223;
constexpr int kUndoLineHeight = 224;

// The justification of an atom label follows from the atom's type, so the draw setting is read
// only for other texts.
int SavedJustification(const ZVText& text)
{
    if (const auto* atom = dynamic_cast<const ZVAtom*>(text.GetLabelAtom()))
        return AtomTypeToTEJust(atom->GetAtomType());
    return text.GetDrawSetting(kZVXProp_CaptionJustification).AsInt();
}

}  // namespace

// A text under edit is shown by its editor, which has to be told to lay out and repaint; other
// texts are just invalidated.
void InvalEditRec(ZVText& text)
{
    Page* page = text.GetPage();
    Ter* editor = page != nullptr && page->GetEditedText() == &text ? page->GetTextEditor() : nullptr;
    if (editor == nullptr) {
        text.Invalidate();
        return;
    }
    editor->SetModified(true, true);
    editor->RepaintWhenConvenient();
}

UndoTextStyles::UndoTextStyles(ZVText* text, int label)
    : UndoCommand(DocumentOf(text), label)
    , m_text(text)
    , m_styles(text->GetStyles())
{
}

void UndoTextStyles::Perform()
{
    // Must come before SetStyles, because the new command copies the styles the text has now.
    m_text->UndoByObject(std::make_unique<UndoTextStyles>(m_text, GetLabel()));
    m_text->SetStyles(m_styles);
}

UndoTextJust::UndoTextJust(ZVText* text)
    : UndoCommand(DocumentOf(text), kUndoTextJust)
    , m_text(text)
    , m_justification(static_cast<signed char>(SavedJustification(*text)))
{
}

void UndoTextJust::Perform() { ZvServices::TextObjects()->SetTextJust(*m_text, m_justification); }

UndoTextWidth::UndoTextWidth(ZVText* text)
    : UndoCommand(DocumentOf(text), kUndoTextWidth)
    , m_text(text)
    , m_width(text->GetWrapWidth())
{
}

// For callers that have already changed the width, such as the resize tracker, which passes the
// width from before the drag.
UndoTextWidth::UndoTextWidth(ZVText* text, int width)
    : UndoCommand(DocumentOf(text), kUndoTextWidth)
    , m_text(text)
    , m_width(width)
{
}

void UndoTextWidth::Perform()
{
    UndoByObject(std::make_unique<UndoTextWidth>(m_text));
    m_text->SetWrapWidth(m_width);
    InvalEditRec(*m_text);
}

UndoLineHeight::UndoLineHeight(ZVText* text)
    : UndoCommand(DocumentOf(text), kUndoLineHeight)
    , m_text(text)
    , m_lineHeight(static_cast<std::int32_t>(text->GetLineHeight()))
{
}

void UndoLineHeight::Perform()
{
    UndoByObject(std::make_unique<UndoLineHeight>(m_text));
    m_text->SetLineHeight(m_lineHeight);
    InvalEditRec(*m_text);
}
