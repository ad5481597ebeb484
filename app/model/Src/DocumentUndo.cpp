// The document's undo history: the undo and redo stacks, the open record that collects the steps
// of the current action, and undoing and redoing a record.

#include "CwDocument.h"
#include "Document.h"
#include "SavedUndoRecord.h"
#include "UndoCommand.h"
#include "ZVRects.h"
#include "ZvTemplateService.h"

#include <utility>

// ---- the stacks ----

bool CwDocument::UndoEnabled() const { return m_undo->open != nullptr || !m_undo->undo.empty(); }

bool CwDocument::RedoEnabled() const { return !m_undo->redo.empty(); }

std::int32_t CwDocument::UndoLabel() const
{
    if (m_undo->open)
        return m_undo->open->GetLabel();
    return m_undo->undo.empty() ? kUndoLabelNone : m_undo->undo.back()->GetLabel();
}

std::int32_t CwDocument::RedoLabel() const
{
    return m_undo->redo.empty() ? kUndoLabelNone : m_undo->redo.back()->GetLabel();
}

void CwDocument::SetUndoLabel(std::int32_t label)
{
    if (IsUndoDisabled())
        return;
    if (!m_undo->open)
        StartNewUndo();
    if (m_undo->open)
        m_undo->open->SetLabel(label);
}

SavedUndoRecord* CwDocument::GetUndoRecord() const { return m_undo->open.get(); }

namespace {

// A record without steps has nothing to undo: offering it would make Undo do nothing.
void PushRecord(std::deque<std::unique_ptr<SavedUndoRecord>>& stack, std::unique_ptr<SavedUndoRecord> record)
{
    if (record && !record->GetSteps().empty())
        stack.push_back(std::move(record));
}

std::unique_ptr<SavedUndoRecord> PopRecord(std::deque<std::unique_ptr<SavedUndoRecord>>& stack)
{
    if (stack.empty())
        return nullptr;
    std::unique_ptr<SavedUndoRecord> record = std::move(stack.back());
    stack.pop_back();
    return record;
}

}  // namespace

void CwDocument::PushUndoStack()
{
    if (m_undo->open)
        PushRecord(m_undo->undo, NewSavedUndoHandle());
}

void CwDocument::PushRedoStack()
{
    if (m_undo->open)
        PushRecord(m_undo->redo, NewSavedUndoHandle());
}

std::unique_ptr<SavedUndoRecord> CwDocument::PopUndoStack() { return PopRecord(m_undo->undo); }

std::unique_ptr<SavedUndoRecord> CwDocument::PopRedoStack() { return PopRecord(m_undo->redo); }

void CwDocument::EndRecordUndo()
{
    if (!IsUndoDisabled() && !IsReplayingUndo() && m_undo->open)
        PushUndoStack();
}

void CwDocument::CancelSavedUndo() { m_undo->open.reset(); }

void CwDocument::ClearRedoStack()
{
    while (!m_undo->redo.empty())
        m_undo->redo.pop_back();
}

void CwDocument::ClearUndoStack()
{
    m_undo->open.reset();
    while (!m_undo->undo.empty())
        m_undo->undo.pop_back();
    ClearRedoStack();
}

void CwDocument::SetUndoStacksAside()
{
    UndoStacks::Aside aside;
    aside.undo.swap(m_undo->undo);
    aside.redo.swap(m_undo->redo);
    aside.open = std::move(m_undo->open);
    m_undo->aside.push_back(std::move(aside));
}

void CwDocument::RestoreUndoStacks()
{
    if (m_undo->aside.empty())
        return;
    UndoStacks::Aside aside = std::move(m_undo->aside.back());
    m_undo->aside.pop_back();
    ClearUndoStack();
    m_undo->undo.swap(aside.undo);
    m_undo->redo.swap(aside.redo);
    m_undo->open = std::move(aside.open);
}

// ---- the open record ----

void Document::StartNewUndo()
{
    if (IsUndoDisabled())
        return;
    ClearRedoStack();
    // A record still open here was opened under another template: it is replaced, as the roads
    // that switch templates close it first.
    Undo().open = std::make_unique<SavedUndoRecord>(this);
    SetHotKeyObject(nullptr);
}

std::unique_ptr<SavedUndoRecord> Document::NewSavedUndoHandle()
{
    if (IsReplayingUndo() || !Undo().open)
        return nullptr;
    std::unique_ptr<SavedUndoRecord> record = std::move(Undo().open);
    record->SetChangedArea(GetUndoArea());
    if (GetMainPage() != nullptr)
        record->NewObjects() = NewObjects();
    ClearUndoArea();
    return record;
}

void Document::InstallSavedUndo(std::unique_ptr<SavedUndoRecord> record)
{
    if (!record)
        return;
    SavedUndoRecord& installed = *record;
    Undo().open = std::move(record);
    if (installed.GetTemplateIndex() >= 0 && installed.GetTemplateIndex() != m_activeTemplateIndex) {
        bool templatesChange = false;
        for (const auto& step : installed.GetSteps())
            templatesChange = templatesChange || step->AddsOrDeletesTemplate();
        if (!templatesChange) {
            const bool wasReplaying = IsReplayingUndo();
            SetReplayingUndo(true);
            ZvServices::Templates()->SelectTemplate(*this, installed.GetTemplateIndex());
            SetReplayingUndo(wasReplaying);
        }
    }
    AddToUndoArea(installed.GetChangedArea());
    NewObjects() = installed.NewObjects();
}

void Document::AddUndoStep(std::unique_ptr<UndoCommand>& step)
{
    if (!step || IsUndoDisabled())
        return;
    if (!Undo().open)
        StartNewUndo();
    if (!Undo().open)
        return;
    if (Undo().open->GetLabel() == kUndoLabelNone)
        Undo().open->SetLabel(step->GetLabel());
    if (Undo().open->GetTemplateIndex() != m_activeTemplateIndex)
        StartNewUndo();
    Undo().open->AddStep(std::move(step));
}

// ---- undo and redo ----

std::int16_t Document::PerformUndo()
{
    if (!UndoEnabled())
        return 0;
    // An open record is undone as it stands; otherwise the newest closed one is reopened.
    if (!Undo().open)
        InstallSavedUndo(PopUndoStack());
    std::unique_ptr<SavedUndoRecord> taken = std::move(Undo().open);
    // The inverse is collected without StartNewUndo, so the redo stack stays.
    Undo().open = std::make_unique<SavedUndoRecord>(this);
    Undo().open->SetLabel(taken->GetLabel());
    taken->Perform(this);
    if (!Undo().undo.empty())
        NewObjects() = Undo().undo.back()->NewObjects();
    PushRedoStack();
    if (!Undo().redo.empty())
        Undo().redo.back()->NewObjects() = taken->NewObjects();
    return 0;
}

std::int16_t Document::PerformRedo()
{
    if (!RedoEnabled())
        return 0;
    if (Undo().open)
        PushUndoStack();
    InstallSavedUndo(PopRedoStack());
    std::unique_ptr<SavedUndoRecord> taken = std::move(Undo().open);
    Undo().open = std::make_unique<SavedUndoRecord>(this);
    Undo().open->SetLabel(taken->GetLabel());
    taken->Perform(this);
    NewObjects() = taken->NewObjects();
    // The new record stays open until the next close; an Undo before then undoes it directly.
    return 0;
}

// ---- joining the newest record ----

namespace {

// Lowers the undo-disable count to 0 and answers by how much.
std::int32_t LiftUndoDisable(CwDocument& document)
{
    std::int32_t lifted = 0;
    while (document.IsUndoDisabled()) {
        document.LowerUndoDisableCount();
        ++lifted;
    }
    return lifted;
}

}  // namespace

void Document::ReopenLatestUndo()
{
    UndoStacks::Reset reset;
    if (!Undo().open) {
        std::unique_ptr<SavedUndoRecord> record = PopRedoStack();
        if (record) {
            reset.fromRedo = true;
        } else if ((record = PopUndoStack())) {
            reset.fromUndo = true;
        } else {
            // Nothing to join: what follows is not recorded at all.
            reset.suspended = true;
            RaiseUndoDisableCount();
            Undo().resets.push_back(reset);
            return;
        }
        Undo().open = std::move(record);
    }
    reset.lifted = LiftUndoDisable(*this);
    Undo().resets.push_back(reset);
}

void Document::CloseReopenedUndo()
{
    if (Undo().resets.empty())
        return;
    const UndoStacks::Reset reset = Undo().resets.back();
    Undo().resets.pop_back();
    if ((reset.fromRedo || reset.fromUndo) && Undo().open) {
        SavedUndoRecord& record = *Undo().open;
        if (!IsEmptyRect(GetUndoArea()))
            record.SetChangedArea(IsEmptyRect(record.GetChangedArea())
                                      ? GetUndoArea()
                                      : UnionRect(record.GetChangedArea(), GetUndoArea()));
        (reset.fromRedo ? Undo().redo : Undo().undo).push_back(std::move(Undo().open));
    }
    for (std::int32_t i = 0; i < reset.lifted; ++i)
        RaiseUndoDisableCount();
    if (reset.suspended)
        LowerUndoDisableCount();
}
