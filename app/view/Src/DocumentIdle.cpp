#include "DocumentIdle.h"

#include "CwFile.h"
#include "Document.h"
#include "Page.h"
#include "WatchCursorTimer.h"
#include "ZvModelService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"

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
