#pragma once
// One user action as the document can undo it: its steps in recording order, and the state the
// document was in when the action began (the lasso, the modified flag, the pages' analysis
// errors), which undoing it puts back. The document keeps closed records on its undo and redo
// stacks and builds one open record at a time (DocumentUndo.cpp).

#include "AnalysisError.h"
#include "LassoSubselections.h"
#include "UndoCommand.h"
#include "ZVObjectSet.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class Document;
class Page;
class ZVObject;

// The label of a record that names nothing in particular (and of an empty stack).
inline constexpr std::int32_t kUndoLabelNone = 200;

class SavedUndoRecord {
public:
    // Opens a record: label 200, and a snapshot of the document's lasso, modified flag, active
    // template and the error state of each page. Null gives an empty record.
    explicit SavedUndoRecord(Document* document);
    SavedUndoRecord(const SavedUndoRecord&) = delete;
    SavedUndoRecord& operator=(const SavedUndoRecord&) = delete;
    // Frees the remaining steps, first to last.
    virtual ~SavedUndoRecord();

    // Replays the steps last to first (each recording its inverse into the document's open
    // record), then puts back the lasso, the modified flag and the page errors of the snapshot
    // and redraws what changed.
    void Perform(Document* document);

    void AddStep(std::unique_ptr<UndoCommand> step) { m_steps.push_back(std::move(step)); }
    const std::vector<std::unique_ptr<UndoCommand>>& GetSteps() const { return m_steps; }
    std::int32_t GetLabel() const { return m_label; }
    void SetLabel(std::int32_t label) { m_label = label; }
    std::int32_t GetTemplateIndex() const { return m_templateIndex; }
    bool WasModified() const { return m_wasModified; }
    ZVObjectSet<ZVObject*>& NewObjects() { return m_newObjects; }
    const ZVObjectSet<ZVObject*>& LassoedObjects() const { return m_lassoed; }
    const qk::RectTemplate<long>& GetChangedArea() const { return m_changedArea; }
    void SetChangedArea(const qk::RectTemplate<long>& area) { m_changedArea = area; }

private:
    std::vector<std::unique_ptr<UndoCommand>> m_steps;
    ZVObjectSet<ZVObject*> m_newObjects;
    ZVObjectSet<ZVObject*> m_lassoed;
    SubselectionSet m_subselections;
    qk::RectTemplate<long> m_changedArea;
    std::int32_t m_templateIndex = 0;
    bool m_wasModified = false;
    std::map<Page*, std::vector<AnalysisError>> m_pageErrors;
    std::map<Page*, bool> m_pendingErrorChecks;
    std::int32_t m_label = kUndoLabelNone;
};

// Sets the lassoed state of each object it is applied to, skipping null and deleted objects.
class SetObjectLassoed {
public:
    explicit SetObjectLassoed(bool lassoed)
        : m_lassoed(lassoed)
    {
    }
    virtual ~SetObjectLassoed() = default;
    void operator()(ZVObject* object) const;

private:
    bool m_lassoed;
};

// The undo history of a document: closed records (newest at the back), the record being built,
// the histories set aside while the document autosaves, and the state of the live undo resetters.
struct UndoStacks {
    // What a live UndoResetter changed, to be put back when it ends.
    struct Reset {
        bool fromUndo = false;
        bool fromRedo = false;
        std::int32_t lifted = 0;
        bool suspended = false;  // nothing to join: recording is suspended instead
    };
    struct Aside {
        std::deque<std::unique_ptr<SavedUndoRecord>> undo;
        std::deque<std::unique_ptr<SavedUndoRecord>> redo;
        std::unique_ptr<SavedUndoRecord> open;
    };

    std::deque<std::unique_ptr<SavedUndoRecord>> undo;
    std::deque<std::unique_ptr<SavedUndoRecord>> redo;
    std::unique_ptr<SavedUndoRecord> open;
    std::vector<Aside> aside;
    std::vector<Reset> resets;
};
