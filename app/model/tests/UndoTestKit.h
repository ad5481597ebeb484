#pragma once
// A test document whose steps reach its own undo history, and the model's undo members in the
// selection slot, so that tests undo and redo real records as the program does.

#include "AppModelTestBed.h"

#include "ModelServices.h"
#include "ZvSelectionService.h"

namespace testbed {

// Steps reach the document's own history through the selection slot, as in the program.
class UndoDocument : public TestDocument {
public:
    void UndoByObject(std::unique_ptr<UndoCommand> step) override { Document::UndoByObject(std::move(step)); }
    void BeginUndoReset() override { Document::BeginUndoReset(); }
    void EndUndoReset() override { Document::EndUndoReset(); }
    void SaveSettingsForUndo() override { Document::SaveSettingsForUndo(); }
};

// The model's own undo members in the selection slot for the test's life.
class ModelUndoSlot {
public:
    ModelUndoSlot()
        : m_previous(ZvServices::Selection().Install(nullptr))
    {
        InstallUndoServices();
    }
    ~ModelUndoSlot() { ZvServices::Selection().Install(m_previous); }
    ModelUndoSlot(const ModelUndoSlot&) = delete;
    ModelUndoSlot& operator=(const ModelUndoSlot&) = delete;

private:
    std::shared_ptr<ZvSelectionService> m_previous;
};

}  // namespace testbed
