#pragma once
// A test document whose steps reach its own undo history, and the model's undo members in the
// selection slot, so that tests undo and redo real records as the program does.

#include "AppModelTestBed.h"

#include "ModelServices.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvSelectionService.h"

#include <algorithm>
#include <array>
#include <vector>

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

// What a page's drawing holds, to compare before and after undo and redo: the atoms' places and
// the bonds' orders and types, each sorted.
struct PageSnapshot {
    std::vector<std::array<double, 2>> atoms;
    std::vector<std::array<int, 2>> bonds;  // order, type
    bool operator==(const PageSnapshot&) const = default;
};

inline PageSnapshot TakeSnapshot(Page& page)
{
    PageSnapshot s;
    for (ZVAtom* atom : page.Atoms())
        if (page.IsOnPage(atom))
            s.atoms.push_back({atom->GetPos().x, atom->GetPos().y});
    for (ZVBond* bond : page.Bonds())
        if (page.IsOnPage(bond))
            s.bonds.push_back({bond->GetOrder(), bond->GetType()});
    std::sort(s.atoms.begin(), s.atoms.end());
    std::sort(s.bonds.begin(), s.bonds.end());
    return s;
}

}  // namespace testbed
