/*
 * Shows a document's top-level pages as a grid of thumbnails in a pane at the top of its window,
 * where the user scrolls, resizes and picks pages. Cell positions come from the document's rows,
 * columns and cell size and from the scroll bar's value; drawing, invalidation and hit testing
 * share these numbers. Scroll bar events pass through one shared client to the owning document and
 * end in HandleTemplateScrollByDelta. A mouse press enters at TrackTplPane, which hands it to the
 * split bar, the resize corner or SelectTemplate.
 */
#include "TemplateGridPane.h"

#include "Cursors.h"
#include "CwAlert.h"
#include "CwPict.h"
#include "CwPortBase.h"
#include "CwPortMacCarbon.h"
#include "CwScrollbar.h"
#include "Document.h"
#include "DocumentWindowDraw.h"
#include "InputPolling.h"
#include "Page.h"
#include "PortGuards.h"
#include "TemplatePane.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

#include "AppGlobals.h"
#include "compatWindows.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Read by DrawTplPalette alone: DrawAllTemplates and DrawTemplate still draw when this is off.
bool gDrawTplPalette = true;

// The pane height kept in the document includes this bar. With a height of 105 the cells get rows
// 0 to 100 and the bar 100 to 105.
constexpr long kSplitBarHeight = 5;
constexpr long kBarWidth = 15;
// Painting the same shape twice in this mode restores the pixels, which is how TrackSplitBar moves
// its bar without redrawing the window.
constexpr short kXorPenMode = 10;

long PaneHeight(const Document& d) { return d.GetTemplatePaneHeight(); }
long Rows(const Document& d) { return d.GetTemplateRows(); }
long Columns(const Document& d) { return d.GetTemplateColumns(); }
long CellWidth(const Document& d) { return d.GetTemplateCellWidth(); }
long CellHeight(const Document& d) { return d.GetTemplateCellHeight(); }

// Without a port this is an empty rectangle at the origin, so TplCursor then takes its point as
// already local.
qk::RectTemplate<long> PortRect(const Document& document)
{
    CwPortBase* port = document.GetPort();
    return port ? port->GetRect() : qk::RectTemplate<long>();
}

// A page that is not in the top-level list counts as index 0 and so gets the first cell.
int IndexOf(const Document& document, const Page& page)
{
    const std::vector<Page*>& pages = document.GetTopLevelPages();
    const auto it = std::find(pages.begin(), pages.end(), &page);
    return it == pages.end() ? 0 : static_cast<int>(it - pages.begin());
}

// The scroll bar reports to the one client, which finds the document that owns the bar.
class TemplateScroller : public CwScrollbarClient {
public:
    static TemplateScroller& Instance()
    {
        static TemplateScroller scroller;
        return scroller;
    }
    void HandleScrollbarUpArrow(CwPortBase*& port, ICwScrollbar* bar) override
    {
        if (Document* d = Owner(bar))
            HandleTemplateScrollbarUpArrow(*d, port);
    }
    void HandleScrollbarDownArrow(CwPortBase*& port, ICwScrollbar* bar) override
    {
        if (Document* d = Owner(bar))
            HandleTemplateScrollbarDownArrow(*d, port);
    }
    void HandleScrollbarPageUp(CwPortBase*& port, ICwScrollbar* bar) override
    {
        if (Document* d = Owner(bar))
            HandleTemplateScrollbarPageUp(*d, port);
    }
    void HandleScrollbarPageDown(CwPortBase*& port, ICwScrollbar* bar) override
    {
        if (Document* d = Owner(bar))
            HandleTemplateScrollbarPageDown(*d, port);
    }
    void HandleScrollbarThumbScroll(CwPortBase*& port, ICwScrollbar* bar) override
    {
        if (Document* d = Owner(bar))
            HandleTemplateScrollbarThumbScroll(*d, port);
    }

private:
    // The bar carries no link to its document, so the open documents are searched for it. An event
    // from a bar that none of them owns is dropped.
    static Document* Owner(ICwScrollbar* bar)
    {
        for (Document* d : gDocumentList)
            if (d->GetTemplateScrollBar().get() == bar)
                return d;
        return nullptr;
    }
};

bool WindowShowing(const Document& document)
{
    compat::Window* window = document.GetWindow();
    // Windows here are never minimised: shown is enough.
    return window && window->IsVisible();
}

// The progress display of the thumbnails, closed on every way out when this call opened it.
class TemplateProgress {
public:
    // A result of 0 from NewStatusBar means this call opened the display. Any other result leaves
    // m_opened false, and the destructor then leaves the display alone.
    explicit TemplateProgress(const Document& document)
        : m_opened(ZvServices::Platform()->NewStatusBar(kTemplateProgressString,
                                                        document.TotalObjectsInAllTopLevelPages()) == 0)
    {
    }
    ~TemplateProgress()
    {
        if (m_opened)
            ZvServices::Platform()->CloseStatusBar(0);
    }
    // A copy would close the same display a second time.
    TemplateProgress(const TemplateProgress&) = delete;
    TemplateProgress& operator=(const TemplateProgress&) = delete;

private:
    bool m_opened;
};

}  // namespace

// ---- geometry ----

qk::RectTemplate<long> TemplatePaneRect(const Document& document, const qk::RectTemplate<long>& port)
{
    // The order is top, left, bottom, right. A port of {0, 0, 600, 815} with a pane height of 105
    // gives {0, 0, 100, 800}: no split bar, no scroll bar column.
    return {port.top, port.left, port.top + PaneHeight(document) - kSplitBarHeight, port.right - kBarWidth};
}

long TemplateScrollOffset(const Document& document)
{
    const std::shared_ptr<ICwScrollbar>& bar = document.GetTemplateScrollBar();
    return bar ? bar->GetValue() : 0;
}

// Pages fill the grid row by row. With 3 columns, cells 60 wide and 50 high and a scroll of 20,
// page 4 sits in row 1, column 1 and gets top 30, left 60, bottom 79, right 119. The pixel taken
// off the right and bottom is where DrawAllTemplates puts the grid lines. A page without a
// document, or a document without columns, gives an empty rectangle and avoids a division by zero.
qk::RectTemplate<long> GetTplRect(const Page& page)
{
    const Document* document = page.GetDocument();
    if (!document || Columns(*document) <= 0)
        return {};
    const long index = IndexOf(*document, page);
    const long columns = Columns(*document);
    const long top = (index / columns) * CellHeight(*document) - TemplateScrollOffset(*document);
    const long left = (index % columns) * CellWidth(*document);
    return {top, left, top + CellHeight(*document) - 1, left + CellWidth(*document) - 1};
}

bool ResizingPalette(const Document& document, const qk::PointTemplate3D<long>& point)
{
    // Half the preferred tolerance widens the 5-pixel corner on both sides. With a tolerance of 4,
    // a grid 180 by 100 and a scroll of 20, the corner takes x from 173 to 181 and y from 73 to
    // 81. It belongs to the grid, not to the pane, so it scrolls along with the cells.
    const long t = ZvServices::Preferences()->GetPrefInteger("tolerance") / 2;
    const long width = Columns(document) * CellWidth(document);
    const long height = Rows(document) * CellHeight(document);
    const long s = TemplateScrollOffset(document);
    return point.x >= width - 5 - t && point.x < width + t && point.y >= height - s - 5 - t && point.y < height - s + t;
}

// ---- invalidation ----

void InvalAllTemplates(Document& document)
{
    // Only the repaint depends on a visible window. The cached pictures below are dropped in
    // either case, so a hidden document does not come back with old thumbnails.
    if (CwPortBase* port = document.GetPort(); port && WindowShowing(document))
        port->InvalRect({0, 0, Rows(document) * CellHeight(document) - TemplateScrollOffset(document),
                         Columns(document) * CellWidth(document)});
    for (Page* page : document.GetTopLevelPages())
        page->InvalidateTemplatePict();
    document.SetTemplatePicture(nullptr);
}

void InvalTemplate(Page& page, CwPortBase& port)
{
    // Only this page's cell is repainted, but the document's own template picture goes too, since
    // it would no longer match the page.
    port.InvalRect(GetTplRect(page));
    page.InvalidateTemplatePict();
    if (Document* document = page.GetDocument())
        document->SetTemplatePicture(nullptr);
}

// ---- drawing ----

void EnableDrawTplPalette(bool on) { gDrawTplPalette = on; }
bool IsDrawTplPaletteEnabled() { return gDrawTplPalette; }

void DrawTplPalette(Document& document, CwPortBase& port)
{
    if (!gDrawTplPalette)
        return;
    ClipRegionRestore clip(&port);
    // Cells can reach below the pane when it is not a whole number of rows high. The clip keeps
    // them and the grid lines off the split bar and the page under it.
    port.SetClipRect(TemplatePaneRect(document, port.GetRect()));
    DrawAllTemplates(document, port, true);
}

std::int16_t DrawAllTemplates(Document& document, CwPortBase& port, bool highlightCurrent)
{
    TemplateProgress progress(document);
    // With no pages the status stays 0, and the empty grid is still ruled.
    std::int16_t status = 0;
    for (Page* page : document.GetTopLevelPages())
        status = DrawTemplate(*page, port, highlightCurrent);
    if (status != 0)
        return status;

    // The grid lines need a known pen and the document's colours, whatever state the thumbnails
    // left in the port.
    port.ResetPenState();
    port.SetForeColor(document.GetForegroundColor());
    port.SetBackColor(document.GetBackgroundColor());
    const long s = TemplateScrollOffset(document);
    const long width = Columns(document) * CellWidth(document);
    const long height = Rows(document) * CellHeight(document);
    for (long i = 1; i <= Rows(document); ++i) {
        // Each line lies on the last pixel row of its cells: with a height of 50 and a scroll of
        // 20, the first is at y 29. Only the vertical position scrolls, so x below has no such
        // offset.
        const long y = i * CellHeight(document) - 1 - s;
        port.MovePenAbs(0L, y);
        port.DrawLineAbs(width - 1, y);
    }
    for (long j = 1; j <= Columns(document); ++j) {
        const long x = j * CellWidth(document) - 1;
        port.MovePenAbs(x, 0L);
        port.DrawLineAbs(x, height - 1);
    }
    return 0;
}

std::int16_t DrawTemplate(Page& page, CwPortBase& port, bool highlightCurrent)
{
    CwPict* picture = page.GetTemplatePict();
    // A page without a picture is reported before anything is erased, so what is on the screen
    // stays.
    if (!picture)
        return -108;
    Document* document = page.GetDocument();
    const qk::RectTemplate<long> cell = GetTplRect(page);
    const qk::RectTemplate<long> p = port.GetRect();
    qk::RectTemplate<long> drawn = cell;
    // The part of the cell inside the pane. With a pane height of 105, a cell from 80 to 129 is
    // cut to 80 to 100, so that erasing it spares the split bar.
    drawn.top = std::max(drawn.top, p.top);
    drawn.bottom = std::min(drawn.bottom, p.top + PaneHeight(*document) - kSplitBarHeight);
    // A cell scrolled fully out of view is no error.
    if (drawn.bottom <= drawn.top || drawn.right <= drawn.left)
        return 0;
    port.EraseRect(drawn);
    ClipRegionRestore clip(&port);
    port.SetClipRect(drawn);
    // The picture is scaled to the whole cell, not to the visible part, so a half-scrolled
    // thumbnail is cut off by the clip and not squeezed.
    const qk::RectTemplate<long> frame = picture->CalcScaledFrame(cell);
    if (frame.right > frame.left && frame.bottom > frame.top)
        picture->Draw(&port, frame, {frame.left, frame.top, 0}, 0);
    // The cell was erased above, so drawing the main page again with highlightCurrent false is
    // enough to take its highlight away.
    if (highlightCurrent && document->GetMainPage() == &page)
        port.HiliteRect(cell);
    return 0;
}

// Puts nothing on a port: it asks for each page's picture under one progress display and ignores
// the result, so a page without one does not stop the rest and the return value is 0.
std::int16_t DrawAllTemplateBits(Document& document)
{
    TemplateProgress progress(document);
    for (Page* page : document.GetTopLevelPages())
        page->GetTemplatePict();
    return 0;
}

void DrawSplitBar(Document& document, CwPortBase& port)
{
    if (!document.IsTemplate())
        return;
    const qk::RectTemplate<long> p = port.GetRect();
    const long h = PaneHeight(document);
    // The frame starts one pixel left of the port, which keeps its left edge out of sight. The
    // part under the scroll bar column is then filled solid.
    port.FrameRect({h - kSplitBarHeight, p.left - 1, h, p.right});
    port.PaintRect(CwPortBase::LongRect{h - kSplitBarHeight, p.right - kBarWidth, h, p.right});
}

void MakeTemplatePict(Document& document, CwPortBase* port)
{
    const std::int16_t saved = document.GetTemplatePaneHeight();
    // DrawTemplate cuts cells off at the pane height less the split bar. The height is raised for
    // this one picture so that all rows fit: 2 rows of 50 need 105. The user's own height is put
    // back below.
    document.SetTemplatePaneHeight(static_cast<std::int16_t>(Rows(document) * CellHeight(document) + kSplitBarHeight));
    DrawTemplates(document, port,
                  {0, 0, Rows(document) * CellHeight(document), Columns(document) * CellWidth(document)});
    document.SetTemplatePaneHeight(saved);
}

// ---- scroll bar ----

void NewTplScrollBar(Document& document)
{
    CwPortBase* port = document.GetPort();
    if (!port)
        return;
    const qk::RectTemplate<long> p = port->GetRect();
    const long h = PaneHeight(document);
    // The bar starts with an empty range, which SetTplScrollBarMax fills in at the end. That call
    // reads the bar from the document, so the bar must be stored there first.
    document.SetTemplateScrollBar(port->MakeScrollbar(&TemplateScroller::Instance(),
                                                      {-1, p.right - kBarWidth, h - 4, p.right + 1}, 0, 0, 0, false));
    // The document's main vertical bar is shortened to start where the pane ends, so the two share
    // the right-hand column.
    if (const std::shared_ptr<ICwScrollbar>& main = document.GetVScrollBar())
        main->SetRect({h - 1, p.right - kBarWidth, p.bottom - 14, p.right + 1});
    SetTplScrollBarMax(document);
}

void SetTplScrollBarMax(Document& document)
{
    const std::shared_ptr<ICwScrollbar>& bar = document.GetTemplateScrollBar();
    if (!bar)
        return;
    // The range ends at the full grid height plus 5: 4 rows of 50 give 205. A negative total
    // counts as 0.
    const auto sum = static_cast<std::int16_t>(Rows(document) * CellHeight(document) + 5);
    const long max = std::max<long>(0, sum);
    bar->SetMin(0);
    bar->SetMax(max);
    bar->SetViewSize(PaneHeight(document));
    // After the grid has shrunk, the old value can lie past the new end, and the cells would be
    // drawn at an offset the bar cannot show.
    if (bar->GetValue() > max)
        bar->SetValue(max);
}

// ---- scrolling ----

void HandleTemplateScrollByDelta(Document& document, CwPortBase* port, long delta)
{
    // The one path for all scroll events. A delta of 0 keeps the bar's value and just redraws,
    // which is what thumb dragging needs, as the bar has moved by then.
    const std::shared_ptr<ICwScrollbar>& bar = document.GetTemplateScrollBar();
    if (!bar)
        return;
    // The upper bound is raised to the minimum if need be, because std::clamp is undefined when
    // its bounds are reversed. A value of 180 moved by 50 with a maximum of 205 stops at 205.
    const long value = std::clamp(bar->GetValue() + delta, bar->GetMin(), std::max(bar->GetMin(), bar->GetMax()));
    bar->SetValue(value);
    CwPortBase* target = port ? port : document.GetPort();
    if (!target)
        return;
    qk::RectTemplate<long> pane = target->GetRect();
    pane.bottom = pane.top + PaneHeight(document) - kSplitBarHeight;
    target->InvalRect(pane);
    DocWindow_Draw(&document, *target);
    Cursor_ArrowCursor();
}

void HandleTemplateScrollbarUpArrow(Document& d, CwPortBase* port)
{
    HandleTemplateScrollByDelta(d, port, -CellHeight(d));
}
void HandleTemplateScrollbarDownArrow(Document& d, CwPortBase* port)
{
    HandleTemplateScrollByDelta(d, port, CellHeight(d));
}

namespace {
long PageStep(const Document& d)
{
    // Pages by the rows that fit less one, so one row stays in view. A pane of 205 with cells of
    // 50 holds 4 rows and gives (205 - 50 - 5) / 50 = 3 rows, or 150. A small pane still moves one
    // row, and a cell height of 0 moves nothing.
    const long cell = CellHeight(d);
    return cell <= 0 ? 0 : cell * std::max(1L, (PaneHeight(d) - cell - kSplitBarHeight) / cell);
}
}  // namespace

void HandleTemplateScrollbarPageUp(Document& d, CwPortBase* port)
{
    HandleTemplateScrollByDelta(d, port, -PageStep(d));
}
void HandleTemplateScrollbarPageDown(Document& d, CwPortBase* port)
{
    HandleTemplateScrollByDelta(d, port, PageStep(d));
}
void HandleTemplateScrollbarThumbScroll(Document& d, CwPortBase* port) { HandleTemplateScrollByDelta(d, port, 0); }

// ---- mouse ----

std::int16_t TplCursor(Document& document, const qk::PointTemplate3D<long>& point, bool)
{
    const qk::RectTemplate<long> p = PortRect(document);
    // The pane functions count from the port's corner, so its origin is taken off first. From the
    // split bar's top edge down the answer is the split cursor, with no lower limit here.
    const qk::PointTemplate3D<long> local(point.x - p.left, point.y - p.top, 0);
    if (local.y < PaneHeight(document) - kSplitBarHeight)
        return ResizingPalette(document, local) ? kTemplateResizeCursor : 0;
    return kTemplateSplitCursor;
}

void TrackTplPane(Document& document, const qk::PointTemplate3D<long>& point)
{
    // The split bar is tested first because it covers cells and the resize corner when the grid is
    // taller than the pane.
    if (point.y >= PaneHeight(document) - kSplitBarHeight) {
        TrackSplitBar(document, point);
        return;
    }
    if (ResizingPalette(document, point)) {
        TrackResizeTplPalette(document, point);
        return;
    }
    if (!document.GetTemplateScrollBar())
        return;
    const long s = TemplateScrollOffset(document);
    const long columns = Columns(document);
    const long rows = Rows(document);
    // Negative positions are ruled out before the division, which rounds towards zero: -10 / 60 is
    // 0 and would count as the first column. At x 70, y 30 with a scroll of 20, 3 columns and
    // cells of 60 by 50, column 1 and row 1 give index 4. A cell without a page is turned away by
    // SelectTemplate.
    if (CellWidth(document) > 0 && CellHeight(document) > 0 && point.x >= 0 && point.y + s >= 0 &&
        point.x < columns * CellWidth(document) && point.y + s < rows * CellHeight(document)) {
        const long column = std::min(point.x / CellWidth(document), columns - 1);
        const long row = std::min((point.y + s) / CellHeight(document), rows - 1);
        SelectTemplate(document, static_cast<std::int32_t>(row * columns + column));
    } else {
        PlayMacAlertSound(5);
    }
}

void TrackSplitBar(Document& document, const qk::PointTemplate3D<long>& point)
{
    CwPortBase* port = document.GetPort();
    if (!port)
        return;
    const qk::RectTemplate<long> p = port->GetRect();
    const long h = PaneHeight(document);
    long d = 0;
    {
        // The inner block ends the clip before the moved bar is painted below.
        ClipRegionRestore clip(port);
        port->SetClipRect({p.top, p.left, p.bottom, p.right - kBarWidth});
        const DrawMode mode = port->GetPenMode();
        port->SetPenMode(kXorPenMode);
        const auto bar = [&](long offset) {
            port->PaintRect(CwPortBase::LongRect{h - kSplitBarHeight + offset, p.left, h + offset, p.right});
        };
        // The first copy lies over the bar itself. From here on one copy is on the screen at a
        // time, and it must be painted again at the same offset to remove it.
        bar(0);
        long last = point.y;
        for (;;) {
            // A timeout ends the drag like a release does, at the last position seen.
            const std::uint16_t result = Mouse_TrackLocationWithTimeout(port, 600);
            if (result == kMouseTrackingMouseUp || result == kMouseTrackingTimedOut)
                break;
            const long y = port->GetMousePos().y;
            if (y == last)
                continue;
            // The XOR copy moves with the pointer; only the final height matters.
            bar(last - point.y);
            bar(y - point.y);
            last = y;
        }
        bar(last - point.y);
        port->SetPenMode(mode);
        // The change in height: a press at y 102 and a release at 152 give 50, and a pane of 105
        // becomes 155.
        d = last - point.y;
    }
    if (d != 0) {
        PenStateRestore pen(port);
        port->SetForeColor(ZVColor(RGBColor{0xC000, 0xC000, 0xC000}));
        // Moving up, grey fills the strip from the new height to the old one. Moving down, it runs
        // from the top of the old bar to the new height.
        if (d < 0)
            port->PaintRect(CwPortBase::LongRect{h + d, p.left, h, p.right - 14});
        else
            port->PaintRect(CwPortBase::LongRect{h - kSplitBarHeight, p.left, h + d, p.right - 14});
        port->SetForeColor(ZVColor(RGBColor{0, 0, 0}));
        document.SetTemplatePaneHeight(static_cast<std::int16_t>(h + d));
        // This reads the pane height for the bar's view size, so it has to follow the new height.
        SetTplScrollBarMax(document);
        document.SetMySize();
        port->InvalAll();
    }
    DrawTplPalette(document, *port);
    port->ClipToAll();
}

void TrackResizeTplPalette(Document& document, const qk::PointTemplate3D<long>& point)
{
    CwPortBase* port = document.GetPort();
    if (!port)
        return;
    Cursor_HideCursor();
    const long width = Columns(document) * CellWidth(document);
    const long height = Rows(document) * CellHeight(document);
    const qk::RectTemplate<long> pane = TemplatePaneRect(document, port->GetRect());
    ClipRegionRestore clip(port);
    port->SetClipRect(pane);
    // Passes the distance from the pointer to the grid's corner along with the size: a press at
    // 175, 95 on a grid of 180 by 100 gives 5, 5.
    TrackResize(document, *port, {width, height}, pane, {width - point.x, height - point.y}, {0, 0, height, width});
}

// ---- picking ----

void InvertCurTemplate(Document& document, CwPortBase& port, bool highlight)
{
    // Nothing is inverted: the main page's cell is drawn afresh with or without its highlight. It
    // works on whatever page is the main one at the time of the call.
    Page* main = document.GetMainPage();
    if (!main)
        return;
    ClipRegionRestore clip(&port);
    port.SetClipRect(TemplatePaneRect(document, port.GetRect()));
    DrawTemplate(*main, port, highlight);
}

void SelectTemplate(Document& document, std::int32_t index)
{
    const std::vector<Page*>& pages = document.GetTopLevelPages();
    // An index without a page, such as an empty cell of the grid, and the page already shown both
    // change nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size() || index == document.GetMainPageIndex())
        return;
    CwPortBase* port = document.GetPort();
    // The old cell must lose its highlight before SetMainPageIndex, since afterwards the call
    // would draw the new page.
    if (port)
        InvertCurTemplate(document, *port, false);

    Page* old = document.GetMainPage();
    if (old) {
        // Text editing and the current spline belong to the page being left, so they end while it
        // is still the main one.
        if (old->GetEditedText())
            old->EndEditing();
        old->SetCurrentSpline(nullptr);
    }
    document.NothingLassoed();
    DrawAllTemplateBits(document);
    // Replaying undo switches pages through here as well, and must not record new steps while it
    // does.
    if (!document.IsReplayingUndo())
        document.PushUndoStack();
    document.NewObjects().clear();
    document.SetHotKeyObject(nullptr);

    Page* next = pages[static_cast<std::size_t>(index)];
    // The new page takes over the old one's rectangle.
    if (old)
        next->SetInternRect(old->GetPageInternRectInContainingCoords());
    document.SetMainPageIndex(index);
    document.SetActiveTemplateIndex(index);
    if (port) {
        port->SetPage(next);
        document.DoScrolling(port, nullptr, nullptr);
    }
    document.OffscreenInvalidate();
    // The main page is now the new one, so this call highlights its cell.
    if (port)
        InvertCurTemplate(document, *port, true);
    document.SetZoomText("");
}
