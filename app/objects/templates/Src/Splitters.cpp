/*
 * Adds, drags, draws and undoes the horizontal splitters of a page. The page holds the list, and
 * everything here changes it through AddSplitter and SetSplitters. TrackSplitter turns a press
 * near a splitter into a SplitterTracker, which rewrites that list on each move and records undo
 * only at the end. UndoSplitters copies the whole list when it is constructed, so it must be made
 * while the page still has the state to return to. Positions are in document units, and
 * DrawSplitters converts them to window coordinates.
 */
#include "Splitters.h"

#include "Cursors.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "PortGuards.h"
#include "ZVObject.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <algorithm>
#include <cmath>

namespace {

bool SplittersOn() { return ZvServices::Preferences()->GetPrefBool("splitters"); }

// Document units per window pixel of the page.
double UnitsPerPixel(const Page& page)
{
    const DocScale* scale = page.GetScale();
    // A missing or zero scale counts as 1.0; a factor of 0 would make the tolerance in
    // HittingSplitter 0, and its strict comparison would then match nothing.
    return scale && scale->scale != 0 ? scale->scale : 1.0;
}

bool Writable(const Page& page) { return page.GetDocument() && page.GetDocument()->Writable(); }

}  // namespace

// The enum's number is the index into the table, so the texts must stay in the order of the enum's
// values. Anything outside 0 to 10 gives an empty string.
std::string PageDefinitionToText(PageDefinition definition)
{
    static const char* const kTexts[] = {"Undefined",
                                         "Center",
                                         "TL,4",
                                         "ID Term",
                                         "Flush Left",
                                         "Flush Right",
                                         "Reaction-1-column",
                                         "Reaction-2-column",
                                         "Multi-Column, TL,4",
                                         "Multi-Column, Non-TL,4",
                                         "User Defined"};
    const auto value = static_cast<std::int32_t>(definition);
    if (value < 0 || value > 10)
        return {};
    return kTexts[value];
}

// ---- adding ----

void CreateSplitter(Document* document)
{
    if (!document || !document->Writable())
        return;
    Page* page = document->GetMainPage();
    if (!page)
        return;
    // Recorded before AddSplitter, because the command copies the page's list as it stands now.
    document->UndoByObject(std::make_unique<UndoSplitters>(page, kUndoAddSplitterLabel));

    qk::RectTemplate<double> visible = page->GetScale()->CurToInternRect(document->GetDrawingPaneRect());
    const ZvObjectsIntersectingRect inView(page, visible);
    qk::RectTemplate<double> objects;
    for (ZVObject* object : page->GetObjects())
        if (inView.Contains(object))
            objects = objects | object->GetBounds();
    // The new splitter goes below what is visible.
    if (!objects.IsNull(1e-10) && visible.bottom > objects.bottom)
        visible.top = objects.bottom;
    // Each splitter inside the remaining band pulls its top down, so the band ends up below the
    // lowest one whatever the list's order. With a view from 0 to 1000, objects ending at 400 and
    // a splitter at 500, the new one lands at 500 + 500 * 0.618 = 809.
    for (const Splitter& splitter : page->GetSplitters())
        if (splitter.position > visible.top && splitter.position < visible.bottom)
            visible.top = splitter.position;

    page->AddSplitter(Splitter(visible.top + (visible.bottom - visible.top) * 0.618, page->GetPageDefinition()));
    if (CwPortBase* port = page->GetPort())
        DrawSplitters(*port, *page);
    document->SetModified();
}

EnableStatus EnableIfSplittersAvailable(EnableVisitor* visitor)
{
    if (!SplittersOn())
        return kHidden;
    return visitor && visitor->GetDocument() ? kEnabled : kDisabled;
}

// ---- hit testing and dragging ----

std::size_t HittingSplitter(Page& page, const qk::PointTemplate3D<double>& point)
{
    const std::vector<Splitter>& splitters = page.GetSplitters();
    // The list's size stands for "no hit". Index 0 is left out of the search, so the first
    // splitter can't be dragged.
    if (splitters.size() < 2)
        return splitters.size();
    // The preference counts window pixels: a tolerance of 5 at 2 units per pixel reaches just
    // under 10 document units to either side.
    const double tolerance = ZvServices::Preferences()->GetPrefInteger("tolerance") * UnitsPerPixel(page);
    for (std::size_t i = 1; i < splitters.size(); ++i)
        if (std::fabs(splitters[i].position - point.y) < tolerance)
            return i;
    return splitters.size();
}

// Throws std::out_of_range if index is not in the page's list. m_height starts at the splitter's
// own position, so a press without vertical movement gives FinishTracking nothing to record.
SplitterTracker::SplitterTracker(const Point& start, Page* page, std::size_t index)
    : TrackingHandler(page, start, false, false)
    , m_dragged(page->GetSplitters().at(index))
    , m_saved(page->GetSplitters())
    , m_height(m_dragged.position)
{
}

std::shared_ptr<TrackingHandlerBase> SplitterTracker::SCreate(const Point& start, Page* page, std::size_t index)
{
    return std::make_shared<SplitterTrackerMac>(start, page, index);
}

void SplitterTracker::OnMouseMove()
{
    Page* page = GetPage();
    if (DirtyRect().IsNull(1e-10)) {
        if (GetCurrentPoint().y == GetPreviousPoint().y)
            return;
        qk::RectTemplate<double> visible = page->GetScale()->CurToInternRect(page->GetDocument()->GetDrawingPaneRect());
        visible.top = GetPreviousPoint().y - 100;
        visible.bottom = GetPreviousPoint().y + 100;
        DirtyRect() = visible;
    }
    const qk::RectTemplate<double> bounds = page->GetPageInternRectInOwnCoords();
    Point p = GetCurrentPoint();
    // Only the top is clamped. Below the bottom of the page the splitter is left out of the list,
    // which is how a drag removes it.
    p.y = std::max(p.y, bounds.top);
    SetNewPoint(p);
    m_height = p.y;

    // Each move starts again from the list saved at the press, so a splitter dragged off the page
    // comes back when the pointer returns.
    std::vector<Splitter> list = m_saved;
    const auto dragged =
        std::find_if(list.begin(), list.end(), [&](const Splitter& s) { return s.position == m_dragged.position; });
    if (dragged != list.end())
        list.erase(dragged);
    page->SetSplitters(list);
    if (p.y >= bounds.top && p.y <= bounds.bottom)
        page->AddSplitter(Splitter(p.y, m_dragged.definition));
}

std::int16_t SplitterTracker::FinishTracking()
{
    ChangeCursor();
    if (m_height != m_dragged.position) {
        Page* page = GetPage();
        const std::vector<Splitter> now = page->GetSplitters();
        // The saved list goes back for a moment so that UndoSplitters copies the state from before
        // the drag; the dragged result is then put in place again.
        page->SetSplitters(m_saved);
        const std::int32_t label = now.size() == m_saved.size() ? kUndoMoveSplitterLabel : kUndoRemoveSplitterLabel;
        page->GetDocument()->UndoByObject(std::make_unique<UndoSplitters>(page, label));
        page->SetSplitters(now);
        page->GetDocument()->SetModified();
    }
    return 0;
}

void SplitterTrackerMac::ChangeCursor() { Cursor_ShowCursor(); }

std::shared_ptr<TrackingHandlerBase> TrackSplitter(Page* page, const qk::PointTemplate3D<double>& point)
{
    if (!page || !SplittersOn() || !Writable(*page))
        return nullptr;
    const std::size_t hit = HittingSplitter(*page, point);
    if (hit >= page->GetSplitters().size())
        return nullptr;
    return SplitterTracker::SCreate(point, page, hit);
}

// ---- undo ----

UndoSplitters::UndoSplitters(Page* page, std::int32_t label)
    : UndoCommand(page->GetDocument(), label)
    , m_document(page->GetDocument())
    , m_page(page)
    , m_splitters(page->GetSplitters())
{
}

void UndoSplitters::Perform()
{
    // The current list is captured before it is overwritten, so performing the new command brings
    // it back.
    UndoByObject(std::make_unique<UndoSplitters>(m_page, GetLabel()));
    m_page->SetSplitters(m_splitters);
    if (m_document)
        m_document->SetModified();
}

// ---- drawing ----

void DrawSplitters(CwPortBase& port, Page& page)
{
    if (!SplittersOn())
        return;
    std::vector<qk::RectTemplate<double>> objects;
    for (ZVObject* object : page.GetObjects())
        if (!object->GetOwnGroup())
            objects.push_back(object->GetBounds());

    CwPortBase* target = &port;
    PenStateRestore pen(target);
    const Page* previousPage = port.GetPage();
    port.SetPage(&page);
    port.ResetPenState();
    port.SetUIFont();
    port.SetFontSize(9);

    const qk::RectTemplate<long> pane =
        page.GetDocument() ? page.GetDocument()->GetDrawingPaneRect() : qk::RectTemplate<long>(port.GetRect());
    const std::vector<Splitter> splitters = page.GetSplitters();
    const ZVColor blue(RGBColor{0, 0, 0xFFFF});
    const ZVColor red(RGBColor{0xFFFF, 0, 0});
    long previousLabel = -1;
    for (auto it = splitters.rbegin(); it != splitters.rend(); ++it) {
        const double position = it->position;
        const long y = page.GetScale()->InternToCurYCoord(position);
        const bool cuts = std::any_of(objects.begin(), objects.end(), [&](const qk::RectTemplate<double>& r) {
            return position > r.top && position < r.bottom;
        });
        port.SetForeColor(cuts ? blue : red);
        const std::string label = PageDefinitionToText(it->definition);
        // A splitter at position 0 gets a label but no line.
        if (y > 0 && position != 0) {
            port.MovePenAbs(pane.left + static_cast<long>(port.GetTextWidth(label)) + 2, y);
            port.DrawLineAbs(pane.right, y);
        }
        const long labelHeight = std::max(y, pane.top + 5);
        // A label closer than 6 to the last one drawn is dropped. The start value of -1 still lets
        // the smallest label height through when the pane's top is 0, since 5 - (-1) is 6.
        if (std::labs(labelHeight - previousLabel) >= 6) {
            port.DrawText(label, CwPortBase::LongPoint(pane.left + 1, labelHeight + 5, 0), 0);
            previousLabel = labelHeight;
        }
    }
    port.SetPage(previousPage);
}

void RegisterSplitterCommands()
{
    CommandStash& stash = CommandStash::Instance();
    stash.Add(&EnableIfSplittersAvailable);
    stash.Add(kAddSplitterCommand, "addSplitter",
              new VoidCommandHandlerDoc(kAddSplitterCommand, "addSplitter", &CreateSplitter,
                                        &EnableIfSplittersAvailable, nullptr));
}
