#pragma once
// The platform half of an open document: its modified state, its undo bookkeeping state and
// the pixel areas to redraw. What the window and the shell do with them is reached through
// their service slots.

#include "qkRectTemplate.h"

#include <cstdint>

class CwDocument {
public:
    CwDocument() = default;
    CwDocument(const CwDocument&) = delete;
    CwDocument& operator=(const CwDocument&) = delete;
    virtual ~CwDocument() = default;

    // Marks the document modified and adds the pixel rectangle to its areas to redraw.
    virtual void ModifiedRect(const qk::RectTemplate<long>& rect);
    // Disposes of the document's offscreen port.
    virtual void DisposeOffscreen();

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified) { m_modified = modified; }

    // Undo recording is suspended while the count is above 0 (UndoDisabler raises it).
    std::int32_t GetUndoDisableCount() const { return m_undoDisableCount; }
    void RaiseUndoDisableCount() { ++m_undoDisableCount; }
    void LowerUndoDisableCount() { --m_undoDisableCount; }
    bool IsUndoDisabled() const { return m_undoDisableCount > 0; }
    // Raised while an undo record is replayed.
    bool IsReplayingUndo() const { return m_replaying; }
    void SetReplayingUndo(bool replaying) { m_replaying = replaying; }
    // The undo-label id of the record being built, else of the newest record; 200 when there
    // is nothing to undo.
    std::int32_t UndoLabel() const { return m_undoLabel; }
    void SetUndoLabel(std::int32_t label) { m_undoLabel = label; }
    // The union of the pixel areas reported while an undo record is replayed.
    const qk::RectTemplate<long>& GetUndoArea() const { return m_undoArea; }
    void AddToUndoArea(const qk::RectTemplate<long>& rect);

private:
    bool m_modified = false;
    std::int32_t m_undoDisableCount = 0;
    bool m_replaying = false;
    std::int32_t m_undoLabel = 200;
    qk::RectTemplate<long> m_undoArea;
};
