/*
 * Records the edited text with the tool and subtype current at construction, so that Perform can
 * hand them to the text object service later.
 */
#include "UndoEndEditing.h"

#include "Document.h"
#include "ZVAtom.h"
#include "ZVText.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

namespace {

std::int32_t LabelFor(const ZVText& text)
{
    const auto* atom = dynamic_cast<const ZVAtom*>(text.GetLabelAtom());
    // Having a label atom is not enough: that atom must also point back to this very text.
    return atom != nullptr && atom->GetLabel() == &text ? UndoEndEditing::kLabelOfAtomLabel
                                                        : UndoEndEditing::kLabelOfText;
}

}  // namespace

UndoEndEditing::UndoEndEditing(ZVText& text)
    : UndoCommand(DocumentOf(&text), LabelFor(text))
    , m_text(&text)
    , m_tool(ZvServices::Tools()->GetCurrentTool())
    , m_subtype(ZvServices::Tools()->GetCurrentToolSubType())
{
}

void UndoEndEditing::Perform() { ZvServices::TextObjects()->PerformUndoEndEditing(*m_text, m_tool, m_subtype); }
