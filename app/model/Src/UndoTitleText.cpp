/*
 * Restores a text's styles and bytes from a snapshot taken at construction, first recording the
 * current ones for redo.
 */
#include "UndoTitleText.h"

#include "Document.h"
#include "ZVText.h"

UndoTitleText::UndoTitleText(ZVText* text)
    : UndoCommand(DocumentOf(text), 210)
    , m_text(text)
    , m_styles(text->GetStyles())
    , m_bytes(text->GetText())
{
}

void UndoTitleText::Perform()
{
    UndoByObject(std::make_unique<UndoTitleText>(m_text));
    m_text->SetStyles(m_styles);
    m_text->SetText(m_bytes, false);
}
