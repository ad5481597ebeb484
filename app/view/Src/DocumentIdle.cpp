/*
 * Does the application's background work between user events. One pass of App_IdleTasks checks
 * some of the front document's objects, redraws its offscreen picture if that is out of date, then
 * gives the listed documents their own tasks: changed chemistry, the sequence highlight and
 * autosave. After that come the bond index and the draw tasks. lValidateObjects carries a request
 * for validation from one pass to the next, and the pass answers true while work is left, so that
 * the caller can ask for another.
 */
#include "DocumentIdle.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "CwPortBase.h"
#include "CwStatusBar.h"
#include "Document.h"
#include "DrawTask.h"
#include "GraphicPrimitive.h"
#include "Page.h"
#include "PageDraw.h"
#include "SequenceHandler.h"
#include "WatchCursorTimer.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVXDrawingSettings.h"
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

// Stays set across passes until the front document's validation answers 0, or until a pass finds
// no front document. A minimised front window leaves the request waiting.
bool lValidateObjects = false;

void NeedToValidateObjects() { lValidateObjects = true; }

namespace {

// Suppresses the progress window for its lifetime.
class StatusBarSuppression {
public:
    StatusBarSuppression() { SuppressStatusBar(true); }
    ~StatusBarSuppression() { SuppressStatusBar(false); }
    StatusBarSuppression(const StatusBarSuppression&) = delete;
    StatusBarSuppression& operator=(const StatusBarSuppression&) = delete;
};

// When it holds a value, Now() returns that instead of the system time, so an autosave interval
// can be stepped through without waiting. An empty value goes back to the real clock.
std::optional<double> gIdleClock;

// The result counts in seconds: Autosave adds minutes * 60 to an earlier reading and compares the
// sum with a new one.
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
    // Only a reference is kept, so the document has to outlive the guard.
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

// Saves a modified document once its interval has run out. A document with a file of its own is
// saved through that file. An untitled one borrows a temporary file as its current file for the
// length of the save, and then gets its name, its lack of a file and its modified state back.
void Autosave(Document& document)
{
    auto& prefs = ZvServices::Preferences();
    if (!prefs->GetPrefBool("autoSave") || !document.IsModified())
        return;
    const double now = Now();
    // The clamp keeps odd preference values usable: 0 becomes 1 minute, 500 becomes 99.
    const double minutes = std::clamp(prefs->GetPrefDouble("autoSaveMinutes"), 1.0, 99.0);
    const double clean = document.GetCleanTime();
    // A document whose clean time was never set counts from now.
    if (std::isnan(clean)) {
        document.SetCleanTime(now);
        return;
    }
    // The comparison includes the limit: with a clean time of 1000 and 10 minutes, a pass at 1600
    // still returns, and the first one later than that saves.
    if (clean + minutes * 60 >= now)
        return;
    {
        // The guards go in reverse order at the closing brace, undo stacks first, and also when
        // the save throws.
        RecentFilesFrozen frozen;
        UndoSetAside aside(document);
        // The temporary file is made once. Later autosaves find it in GetAutosaveFile() and write
        // to the same one.
        if (!document.GetCurFile() && !document.GetAutosaveFile()) {
            auto temp = std::make_unique<CwFile>();
            if (CwFile::GetTempFile(*temp) == 0)
                document.SetAutosaveFile(std::move(temp));
        }
        // Read before the temporary file becomes the current one, so that the name put back below
        // is the document's own.
        const std::string name = document.GetName();
        bool moved = false;
        if (!document.GetCurFile() && document.GetAutosaveFile()) {
            document.SetCurFile(*document.GetAutosaveFile());
            // Has to follow SetCurFile, whose argument is the very object that this call lets go.
            document.SetAutosaveFile(nullptr);
            moved = true;
        }
        // Whatever the save answers, the document is put back as it was and waits a full interval
        // before the next try.
        try {
            document.SaveCurrent(false, true, 0);
        } catch (...) {
            // The exception is passed on when the document saved to its own file. With a borrowed
            // file it is swallowed, because the steps below still have to put the document back.
            if (!moved)
                throw;
        }
        if (moved) {
            // The copy is taken while the document still has its current file, which is cleared a
            // few lines down.
            if (CwFile* file = document.GetCurFile())
                document.SetAutosaveFile(std::make_unique<CwFile>(*file));
            document.SetName(name);
            // Forgets the record of the file; the file itself stays on disk for the next autosave.
            document.SetCurFile(std::unique_ptr<CwFile>());
            // The temporary copy is no save of the user's own. The document must still count as
            // modified, which is also what gets it past the IsModified() test at the next
            // interval.
            document.SetModified();
        }
    }
    // The clock is read again, so the time the save itself took does not eat into the next
    // interval.
    document.SetCleanTime(Now());
}

}  // namespace

void SetIdleClockForTesting(std::optional<double> now) { gIdleClock = now; }

// With force set, a document that is not visible gets its idle tasks too.
void DocumentOnIdle(Document& document, bool force)
{
    if (!force && !CwDocument::SIsDocumentVisible(&document))
        return;
    HandleIdleTasks(document);
}

void HandleIdleTasks(Document& document)
{
    // Chemistry waits while the watch cursor shows. The highlight and the autosave below do not.
    if (!WatchCursorTimer::WatchShowing()) {
        if (const ZvSelection* all = document.AllObjects()) {
            // The list is copied, so the loop does not lean on the cached one while chemistry is
            // being processed.
            const std::vector<Page*> pages = all->RefreshCachedPages();
            for (Page* page : pages) {
                if (!page || page->AllObjects().Count() == 0 || page->AllObjects().GetTer())
                    continue;
                ZvServices::Model()->ProcessSomeChangedChemistry(*page);
                const auto lasso = page->LassoedOnly().GetLassoRect();
                // One side without extent is enough: a lasso 0 wide and 20 high encloses nothing,
                // so its centroid goes back to the origin.
                if (std::fabs(lasso.right - lasso.left) < 1e-10 || std::fabs(lasso.bottom - lasso.top) < 1e-10)
                    page->LassoedOnly().SetCentroid({0, 0, 0});
            }
        }
    }
    GenerateActiveSequenceHighlights(document);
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
    // A changed area without width is replaced, not united: its zero corner would stretch the
    // result to the origin. With validated {50, 60, 80, 90} (top, left, bottom, right), a union
    // with zeros would give {0, 0, 80, 90}.
    document.SetChangedArea(changed.right - changed.left <= 0 ? validated : unite(changed, validated));
    const qk::RectTemplate<long> offscreen = document.GetOffscreenChangedArea();
    document.SetOffscreenChangedArea(empty(offscreen) ? validated : unite(offscreen, validated));
    // Comes last, once both areas have taken the rectangle in. Leaving it set would merge the same
    // area again on the next pass.
    document.ClearPendingRedraw();
}

void InvalidatePane(Document& document)
{
    if (CwPortBase* port = document.GetPort())
        ZvServices::Platform()->InvalRect(*port, document.GetDrawingPaneRect());
}

}  // namespace

// The argument is not used. The result tells whether another pass is wanted: true while the front
// document has validation or offscreen drawing left, or while a draw task is pending.
bool App_IdleTasks(bool)
{
    // A showing status bar or a held mouse selection skips the whole pass, autosave included.
    if (ZvServices::Platform()->StatusBarShowing() ||
        ZvServices::FrontEnd()->MouseSelectionTrackingStatistics_SIsHeld())
        return false;
    Document* front = ZvServices::View()->FrontDocument();
    if (!front) {
        lValidateObjects = false;
    } else {
        // The open undo step is closed before validation gets to the objects.
        ZvServices::Selection()->EndRecordUndo(*front);
        if (lValidateObjects && !Minimised(*front)) {
            // Starts at 0 so that a document without objects counts as fully validated and the
            // request is dropped.
            int result = 0;
            if (const ZvSelection* all = front->AllObjects()) {
                result = all->ValidateSomeObjects(5, false);
                // The second round runs only when the first has nothing left to report, so 0 after
                // this line means that both are done.
                if (result == 0)
                    result = all->ValidateSomeObjects(5, true);
            }
            const qk::RectTemplate<long> validated = front->GetPendingRedrawRect();
            if (result == 0) {
                lValidateObjects = false;
                if (validated.right > validated.left && validated.bottom > validated.top)
                    MergeValidatedArea(*front);
            } else if (result == -1) {
                // On -1 the area is merged but the request stays set, so the next pass goes on
                // validating. Other non-zero results leave the pending area alone until a later
                // pass.
                MergeValidatedArea(*front);
            }
        }
        const bool outOfDate = !front->OffscreenValid();
        if (!ZvServices::Shell()->IsGreetingWindowUp() && !gSuspended && (outOfDate || gCurRedraw) &&
            !Minimised(*front)) {
            // A valid offscreen picture is not drawn again here. Only the pane is invalidated,
            // when gCurRedraw asks for it.
            if (!outOfDate) {
                if (front->IsResponsibleForDrawingEnvironment())
                    InvalidatePane(*front);
            } else if (Page* main = front->GetMainPage()) {
                // Remembered because the pending area is cleared after the drawing. Putting it
                // back leaves just what was pending before, without what the drawing itself may
                // have added.
                const qk::RectTemplate<long> validated = front->GetPendingRedrawRect();
                {
                    // A long offscreen redraw in the background shows no progress window.
                    const StatusBarSuppression quiet;
                    main->DrawOffscreen(main->AllObjects());
                }
                front->ClearPendingRedraw();
                if (validated.right > validated.left && validated.bottom > validated.top)
                    front->AddToPendingRedraw(validated);
                InvalidatePane(*front);
            }
        }
    }
    // A document's idle work may change the list, so the loop runs over a copy. Each pointer is
    // looked up in the live list before it is used, as a closed document's pointer must not be
    // followed.
    const std::vector<Document*> documents(gDocumentList.begin(), gDocumentList.end());
    for (Document* document : documents)
        if (gDocumentList.count(document))
            DocumentOnIdle(*document, false);
    Idle();
    DoDrawTask(1);

    // Asked for again, since the tasks above may have changed which document is in front.
    front = ZvServices::View()->FrontDocument();
    // A minimised document is left out: the steps above pass it over, so its request would call
    // for passes without end.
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
    // Pages are taken in list order, so a later page waits until those before it have no bonds
    // left to index.
    for (Page* page : front->AllObjects()->RefreshCachedPages())
        if (page && !page->BondsAwaitingIndex().empty()) {
            // One page and at most five bonds a pass, so that idle time stays short.
            page->AddBondsToTreeFromSet(page->BondsAwaitingIndex(), 5);
            return;
        }
}

// ---- the active residue's highlight ----

namespace {

// The colour of the active residue's marks.
const ZVColor kRGBHot(RGBColor{0xFFFF, 0x3333, 0x0000});

// Gives the rectangle around the drawn shapes. Entries that only set state or colour are passed
// over, and a list without shapes gives the zero rectangle that NullRect recognises.
qk::RectTemplate<double> ListBounds(const std::vector<GraphicPrimitive>& list)
{
    qk::RectTemplate<double> bounds{};
    // Without this flag the first shape would be united with the zero rectangle, and the bounds
    // would reach to the origin.
    bool any = false;
    for (const GraphicPrimitive& p : list) {
        if (p.kind != GraphicPrimitive::kPolygon && p.kind != GraphicPrimitive::kRoundedRectangle)
            continue;
        const qk::RectTemplate<double> r = p.GetRect();
        bounds = any ? qk::RectTemplate<double>{std::min(bounds.top, r.top), std::min(bounds.left, r.left),
                                                std::max(bounds.bottom, r.bottom), std::max(bounds.right, r.right)}
                     : r;
        any = true;
    }
    return bounds;
}

// Tests the four edges against zero, not the extent: an empty rectangle at {5, 5, 5, 5} is not
// null.
bool NullRect(const qk::RectTemplate<double>& r)
{
    return std::fabs(r.top) < 1e-10 && std::fabs(r.left) < 1e-10 && std::fabs(r.bottom) < 1e-10 &&
        std::fabs(r.right) < 1e-10;
}

bool SameRect(const qk::RectTemplate<double>& a, const qk::RectTemplate<double>& b)
{
    return std::fabs(a.top - b.top) < 1e-10 && std::fabs(a.left - b.left) < 1e-10 &&
        std::fabs(a.bottom - b.bottom) < 1e-10 && std::fabs(a.right - b.right) < 1e-10;
}

}  // namespace

// Only the x of a counts. Those of b and c are overwritten, in the caller's points too, while the
// y values are used as given. With a at (100, 0), b.y 20, c.y 10 and width 5, the line runs (100,
// 0), (105, 10), (100, 20).
void DrawChevron(std::vector<GraphicPrimitive>& list, const GraphicPrimitive::Point& a, GraphicPrimitive::Point& b,
                 GraphicPrimitive::Point& c, double width)
{
    c.x = a.x + width;
    b.x = a.x;
    list.emplace_back(GraphicPrimitive::kSaveState);
    list.emplace_back(kRGBHot, GraphicPrimitive::kSetStrokeColor);
    list.emplace_back(std::vector<GraphicPrimitive::Point>{a, c, b}, GraphicPrimitive::kStroke, 2,
                      GraphicPrimitive::kPolygon, false);
    list.emplace_back(GraphicPrimitive::kRestoreState);
}

// Rebuilds the highlight from scratch on each call, but repaints only when its bounds have
// changed, since this runs for every idle document.
void GenerateActiveSequenceHighlights(Document& document)
{
    std::vector<GraphicPrimitive>& list = document.SequenceHighlight();
    // Measured before the list is cleared. Afterwards nothing would tell where the old marks
    // stand.
    const qk::RectTemplate<double> before = ListBounds(list);
    list.clear();
    Page* main = document.GetMainPage();
    SequenceHandler* handler = document.GetSequenceHandler();
    ZVAtom* residue = handler ? handler->GetActiveSequenceResidue() : nullptr;
    // If one of these conditions fails, the list stays empty and the code at the end erases the
    // old marks.
    if (main && residue && !document.IsEditingTitle() && !main->AllObjects().GetTer() &&
        ZvServices::Tools()->GetCurrentTool() == kSequenceTool && residue->GetScale()) {
        const DocScale& scale = *residue->GetScale();
        qk::RectTemplate<long> pixels = residue->GetCurBounds();
        // The margin is added in pixels, before the conversion, so it looks equally wide at every
        // zoom.
        pixels = {pixels.top - 3, pixels.left - 3, pixels.bottom + 3, pixels.right + 3};
        qk::RectTemplate<double> r = scale.CurToInternRect(pixels);
        if (CwPortBase* port = document.GetPort())
            port->SetForeColor(kRGBHot);
        list.emplace_back(&scale);
        if (handler->GetBiopolymerEditMode() != 0) {
            list.emplace_back(GraphicPrimitive::kSaveState);
            list.emplace_back(kRGBHot, GraphicPrimitive::kSetStrokeColor);
            list.emplace_back(r, GraphicPrimitive::kStroke, 1, GraphicPrimitive::kRoundedRectangle,
                              residue->GetInternTolerance());
            list.emplace_back(GraphicPrimitive::kRestoreState);
        } else {
            // Two chevrons ahead of the residue.
            const double h = (r.bottom - r.top) * 0.2;
            r = {r.top + h, r.left + h, r.bottom - h, r.right - h};
            GraphicPrimitive::Point a{r.right, r.top, 0};
            GraphicPrimitive::Point b{r.right, r.bottom, 0};
            GraphicPrimitive::Point c{r.right, (r.top + r.bottom) * 0.5, 0};
            const double w = (r.bottom - r.top) * 0.25;
            if (ZVBond* bond = residue->GetBondToAdjacentHead()) {
                // Validated before the atoms' positions are read for the midpoint, where the
                // chevrons go.
                bond->Validate();
                a.x = (bond->GetAtom1()->GetPos().x + bond->GetAtom2()->GetPos().x) / 2;
            } else {
                a.x = r.right + 50;
            }
            DrawChevron(list, a, b, c, w);
            // The second chevron stands three line widths further right. Moving a.x is enough, as
            // DrawChevron derives the other two points from it.
            a.x += 3 * document.GetDrawSetting(kZVXProp_LineWidth).AsDouble();
            DrawChevron(list, a, b, c, w);
        }
    }
    const qk::RectTemplate<double> after = ListBounds(list);
    if (SameRect(before, after) || !main)
        return;
    // New and old places are both repainted, otherwise a highlight that moved would leave its old
    // marks behind.
    if (!NullRect(after))
        main->InvalWindow(after);
    if (!NullRect(before))
        main->InvalWindow(before);
}
