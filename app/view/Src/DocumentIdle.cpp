#include "DocumentIdle.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "Document.h"
#include "DrawTask.h"
#include "Page.h"
#include "PageDraw.h"
#include "WatchCursorTimer.h"
#include "ZvFrontEndService.h"
#include "ZvModelService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "TimeRec.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

bool lValidateObjects = false;

void NeedToValidateObjects() { lValidateObjects = true; }

namespace {

std::optional<double> gIdleClock;

double Now() { return gIdleClock ? *gIdleClock : TimeRec::CurrentTime().GetAbsoluteTime(); }

// Recent files stay as they are while the guard lives.
class RecentFilesFrozen {
public:
    RecentFilesFrozen() { ZvServices::Shell()->SetMRUDisabled(true); }
    ~RecentFilesFrozen() { ZvServices::Shell()->SetMRUDisabled(false); }
    RecentFilesFrozen(const RecentFilesFrozen&) = delete;
    RecentFilesFrozen& operator=(const RecentFilesFrozen&) = delete;
};

// The undo and redo history is out of the save's reach while the guard lives.
class UndoSetAside {
public:
    explicit UndoSetAside(Document& document)
        : m_document(document)
    {
        ZvServices::Selection()->SetUndoStacksAside(document);
    }
    ~UndoSetAside() { ZvServices::Selection()->RestoreUndoStacks(m_document); }
    UndoSetAside(const UndoSetAside&) = delete;
    UndoSetAside& operator=(const UndoSetAside&) = delete;

private:
    Document& m_document;
};

void Autosave(Document& document)
{
    auto& prefs = ZvServices::Preferences();
    if (!prefs->GetPrefBool("autoSave") || !document.IsModified())
        return;
    const double now = Now();
    const double minutes = std::clamp(prefs->GetPrefDouble("autoSaveMinutes"), 1.0, 99.0);
    const double clean = document.GetCleanTime();
    // A document whose clean time was never set counts from now.
    if (std::isnan(clean)) {
        document.SetCleanTime(now);
        return;
    }
    if (clean + minutes * 60 >= now)
        return;
    {
        RecentFilesFrozen frozen;
        UndoSetAside aside(document);
        if (!document.GetCurFile() && !document.GetAutosaveFile()) {
            auto temp = std::make_unique<CwFile>();
            if (CwFile::GetTempFile(*temp) == 0)
                document.SetAutosaveFile(std::move(temp));
        }
        const std::string name = document.GetName();
        bool moved = false;
        if (!document.GetCurFile() && document.GetAutosaveFile()) {
            document.SetCurFile(*document.GetAutosaveFile());
            document.SetAutosaveFile(nullptr);
            moved = true;
        }
        // Whatever the save answers, the document is put back as it was and waits a full interval
        // before the next try.
        try {
            document.SaveCurrent(false, true, 0);
        } catch (...) {
            if (!moved)
                throw;
        }
        if (moved) {
            if (CwFile* file = document.GetCurFile())
                document.SetAutosaveFile(std::make_unique<CwFile>(*file));
            document.SetName(name);
            // Forgets the record of the file; the file itself stays on disk for the next autosave.
            document.SetCurFile(std::unique_ptr<CwFile>());
            document.SetModified();
        }
    }
    document.SetCleanTime(Now());
}

}  // namespace

void SetIdleClockForTesting(std::optional<double> now) { gIdleClock = now; }

void DocumentOnIdle(Document& document, bool force)
{
    if (!force && !CwDocument::SIsDocumentVisible(&document))
        return;
    HandleIdleTasks(document);
}

void HandleIdleTasks(Document& document)
{
    if (!WatchCursorTimer::WatchShowing()) {
        if (const ZvSelection* all = document.AllObjects()) {
            const std::vector<Page*> pages = all->RefreshCachedPages();
            for (Page* page : pages) {
                if (!page || page->AllObjects().Count() == 0 || page->AllObjects().GetTer())
                    continue;
                ZvServices::Model()->ProcessSomeChangedChemistry(*page);
                const auto lasso = page->LassoedOnly().GetLassoRect();
                if (std::fabs(lasso.right - lasso.left) < 1e-10 || std::fabs(lasso.bottom - lasso.top) < 1e-10)
                    page->LassoedOnly().SetCentroid({0, 0, 0});
            }
        }
    }
    Autosave(document);
}

// ---- the application's idle pass ----

namespace {

bool Minimised(const Document& document) { return ZvServices::Platform()->IsWindowCollapsed(document.GetWindow()); }

// The changed areas take in what validation changed, which is then emptied.
void MergeValidatedArea(Document& document)
{
    const qk::RectTemplate<long> validated = document.GetPendingRedrawRect();
    const auto empty = [](const qk::RectTemplate<long>& r) { return r.right <= r.left || r.bottom <= r.top; };
    const auto unite = [](const qk::RectTemplate<long>& a, const qk::RectTemplate<long>& b) {
        return qk::RectTemplate<long>{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                                      std::max(a.right, b.right)};
    };
    const qk::RectTemplate<long> changed = document.GetChangedArea();
    document.SetChangedArea(changed.right - changed.left <= 0 ? validated : unite(changed, validated));
    const qk::RectTemplate<long> offscreen = document.GetOffscreenChangedArea();
    document.SetOffscreenChangedArea(empty(offscreen) ? validated : unite(offscreen, validated));
    document.ClearPendingRedraw();
}

void InvalidatePane(Document& document)
{
    if (CwPortBase* port = document.GetPort())
        ZvServices::Platform()->InvalRect(*port, document.GetDrawingPaneRect());
}

}  // namespace

bool App_IdleTasks(bool)
{
    if (ZvServices::Platform()->StatusBarShowing() ||
        ZvServices::FrontEnd()->MouseSelectionTrackingStatistics_SIsHeld())
        return false;
    Document* front = ZvServices::View()->FrontDocument();
    if (!front) {
        lValidateObjects = false;
    } else {
        ZvServices::Selection()->EndRecordUndo(*front);
        if (lValidateObjects && !Minimised(*front)) {
            int result = 0;
            if (const ZvSelection* all = front->AllObjects()) {
                result = all->ValidateSomeObjects(5, false);
                if (result == 0)
                    result = all->ValidateSomeObjects(5, true);
            }
            const qk::RectTemplate<long> validated = front->GetPendingRedrawRect();
            if (result == 0) {
                lValidateObjects = false;
                if (validated.right > validated.left && validated.bottom > validated.top)
                    MergeValidatedArea(*front);
            } else if (result == -1) {
                MergeValidatedArea(*front);
            }
        }
        const bool outOfDate = !front->OffscreenValid();
        if (!ZvServices::Shell()->IsGreetingWindowUp() && !gSuspended && (outOfDate || gCurRedraw) &&
            !Minimised(*front)) {
            if (!outOfDate) {
                if (front->IsResponsibleForDrawingEnvironment())
                    InvalidatePane(*front);
            } else if (Page* main = front->GetMainPage()) {
                const qk::RectTemplate<long> validated = front->GetPendingRedrawRect();
                main->DrawOffscreen(main->AllObjects());
                front->ClearPendingRedraw();
                if (validated.right > validated.left && validated.bottom > validated.top)
                    front->AddToPendingRedraw(validated);
                InvalidatePane(*front);
            }
        }
    }
    const std::vector<Document*> documents(gDocumentList.begin(), gDocumentList.end());
    for (Document* document : documents)
        if (gDocumentList.count(document))
            DocumentOnIdle(*document, false);
    Idle();
    DoDrawTask(1);

    front = ZvServices::View()->FrontDocument();
    if (front && !Minimised(*front) && (lValidateObjects || !front->OffscreenValid()))
        return true;
    return IsDrawTaskPending();
}

void Idle()
{
    if (gSuspended)
        return;
    Document* front = ZvServices::View()->FrontDocument();
    if (!front || front->IsTemplate() || !front->AllObjects())
        return;
    for (Page* page : front->AllObjects()->RefreshCachedPages())
        if (page && !page->BondsAwaitingIndex().empty()) {
            ZvServices::Tools()->AddBondsToTreeFromSet(*page);
            return;
        }
}
