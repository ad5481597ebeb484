/*
 * Remembers a document's lasso selection, modified flag and error-check state when an undo record
 * is made, and returns to them on undo. Perform replays the stored steps under a guard that marks
 * the document as replaying, then restores the selection. Redraw areas, the modified flag and the
 * pages' analysis errors follow once the guard has ended, since they depend on what the replay
 * left behind.
 */
#include "SavedUndoRecord.h"

#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "UndoCommand.h"
#include "WatchCursorTimer.h"
#include "ZVObject.h"
#include "ZVRects.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::int32_t kLassoTool = 6;

// What needs a redraw around the selection: the text being edited with its resize handle, else
// the lasso rectangle in window pixels.
std::optional<qk::RectTemplate<long>> SelectionArea(const Document& document, bool withLasso)
{
    const ZvAllObjects* all = document.AllObjects();
    // An open text editor takes precedence, so the lasso is not considered while text is being
    // edited.
    if (Ter* editor = all ? all->GetTer() : nullptr)
        return ZvServices::TextLayout()->GetEditorBoundsWithResizeHandle(*editor);
    const ZvLassoedOnly* lasso = document.LassoedOnly();
    if (!withLasso || lasso == nullptr || lasso->GetNumItemsLassoed() == 0)
        return std::nullopt;
    const Page* page = lasso->GetPageOfLasso();
    const DocScale* scale = page ? page->GetScale() : nullptr;
    if (scale == nullptr)
        return std::nullopt;
    return scale->InternToCurRect(lasso->GetLassoRect());
}

bool IsListed(const std::vector<Page*>& pages, Page* page)
{
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// Raised for the replay and lowered on every way out: a step that throws must not leave the
// document replaying, which would keep every later record open for good.
class ReplayScope {
public:
    explicit ReplayScope(Document& document)
        : m_document(document)
    {
        m_document.SetReplayingUndo(true);
        // A count rather than a flag, so deferrals nest and updates stay held until the outermost
        // one ends.
        ++gDeferUpdate;
    }
    ~ReplayScope()
    {
        m_document.SetReplayingUndo(false);
        --gDeferUpdate;
    }
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;

private:
    Document& m_document;
};

}  // namespace

SavedUndoRecord::SavedUndoRecord(Document* document)
{
    if (document == nullptr)
        return;
    if (const ZvLassoedOnly* lasso = document->LassoedOnly()) {
        m_lassoed = lasso->RefreshCachedAllSelectableObjects();
        // The page of the first lassoed object supplies the subselections; with nothing lassoed,
        // none are saved.
        if (!m_lassoed.empty())
            if (const Page* page = (*m_lassoed.begin())->GetPage())
                SaveLassoedSubselections(m_subselections, *page, false);
    }
    m_templateIndex = document->GetActiveTemplateIndex();
    m_wasModified = document->IsModified();
    for (Page* page : document->GetPages()) {
        m_pendingErrorChecks[page] = page->IsTimeToCheckForErrors();
        m_pageErrors[page] = page->GetAnalysisErrors();
    }
}

SavedUndoRecord::~SavedUndoRecord()
{
    // Steps that were never replayed are released from first to last, while the record's other
    // members still exist.
    for (auto& step : m_steps)
        step.reset();
}

void SavedUndoRecord::Perform(Document* document)
{
    if (document == nullptr)
        return;
    // Measured before the replay, because the steps can change the selection and its old place
    // must be redrawn as well.
    const std::optional<qk::RectTemplate<long>> before = SelectionArea(*document, true);
    {
        WatchCursorTimer watch(1);
        ReplayScope replay(*document);
        while (!m_steps.empty()) {
            // Steps run last to first: A, B, C are undone as C, B, A. Each is taken off the list
            // before it runs, so one that throws is freed and cannot be replayed again.
            std::unique_ptr<UndoCommand> step = std::move(m_steps.back());
            m_steps.pop_back();
            step->Perform();
        }
        if (const ZvLassoedOnly* lasso = document->LassoedOnly()) {
            const ZVObjectSet<ZVObject*> now = lasso->RefreshCachedAllSelectableObjects();
            // Clearing comes before setting, since an object in both sets has to end up lassoed.
            // Subselections follow once their objects are lassoed again.
            std::for_each(now.begin(), now.end(), SetObjectLassoed(false));
            std::for_each(m_lassoed.begin(), m_lassoed.end(), SetObjectLassoed(true));
            RestoreLassoedSubselections(m_subselections);
            if (lasso->GetNumItemsLassoed() > 0 && ZvServices::Tools()->GetCurrentTool() != kLassoTool)
                ZvServices::Tools()->SelectNewTool(*document, kLassoTool, -1);
        }
    }

    const long tolerance = ZvServices::Preferences()->GetPrefInteger("tolerance");
    // The undo area is read after the replay and widened by the tolerance preference.
    document->ModifiedRect(GrownRect(document->GetUndoArea(), tolerance));
    if (before)
        document->ModifiedRect(*before);
    if (const std::optional<qk::RectTemplate<long>> editing = SelectionArea(*document, false))
        document->ModifiedRect(*editing);
    document->CheckDataChange(false);

    // Compared after CheckDataChange, so that its effect on the flag is corrected too. When the
    // flag already matches, the pending change event is left alone.
    if (m_wasModified != document->IsModified()) {
        if (m_wasModified) {
            document->SetModified();
        } else {
            // Back at the saved state: clearing the flag outside a replay would drop the history.
            document->SetReplayingUndo(true);
            document->ClearModified();
            document->SetReplayingUndo(false);
        }
        document->ClearDataChangedEvent();
    }

    const std::vector<Page*> pages = document->GetPages();
    for (auto& [page, errors] : m_pageErrors)
        if (IsListed(pages, page))
            page->AnalysisErrors() = errors;
    for (const auto& [page, due] : m_pendingErrorChecks)
        if (due && IsListed(pages, page))
            page->SetTimeToCheckForErrors(true);
}

void SetObjectLassoed::operator()(ZVObject* object) const
{
    // The recorded set can contain objects deleted since, and these are skipped.
    if (object != nullptr && !object->IsDeleted())
        object->SetLassoed(m_lassoed);
}
