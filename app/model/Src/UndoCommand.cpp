/*
 * Passes undo steps to the document and suspends undo through a counter that an UndoDisabler
 * raises when built and lowers once, at the latest when destroyed.
 */
#include "UndoCommand.h"

#include "Document.h"
#include "Page.h"
#include "ZVObject.h"

#include <utility>

void UndoCommand::UndoByObject(std::unique_ptr<UndoCommand> step)
{
    if (auto* document = dynamic_cast<Document*>(m_document))
        document->UndoByObject(std::move(step));
}

Document* DocumentOf(const ZVObject* object)
{
    const Page* page = object ? object->GetPage() : nullptr;
    return page ? page->GetDocument() : nullptr;
}

UndoDisabler::UndoDisabler(Document* document)
    : m_document(document)
{
    if (m_document != nullptr)
        m_document->RaiseUndoDisableCount();
}

UndoDisabler::UndoDisabler(ZVObject* object)
    : UndoDisabler(DocumentOf(object))
{
}

UndoDisabler::~UndoDisabler() { EnableUndo(); }

UndoDisabler& UndoDisabler::EnableUndo()
{
    if (m_active && m_document != nullptr)
        m_document->LowerUndoDisableCount();
    // Clearing the flag keeps the destructor from lowering the count again after an explicit
    // EnableUndo.
    m_active = false;
    return *this;
}
