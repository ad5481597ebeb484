/*
 * Runs a mouse drag from press to release and draws its feedback without flicker. The loop in
 * SPerformTrackingRaw polls the mouse, turns the pointer into document units and, when the point,
 * a modifier key or the scroll position changed, has UseWorkBuffer rebuild the picture in an
 * offscreen buffer. OnMouseMove then runs, and CopyBuffer brings the changed area to the window.
 * While the pointer rests near an edge, AutoScroll moves the document through ScrAutoScrollRect.
 * The handlers share the lasso count and the autoscroll clock, which live at file level.
 */
#include "TrackingHandler.h"

#include "Cursors.h"
#include "CwOffscreenPort.h"
#include "CwPortBase.h"
#include "CwScrollbar.h"
#include "CwStatusBar.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentLayout.h"
#include "DocumentRulers.h"
#include "DocumentWindowDraw.h"
#include "DragTrackers.h"
#include "HeaderFooter.h"
#include "InputPolling.h"
#include "NumberText.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "ToolState.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"

#include "ZVXDrawingSettings.h"

#include "compatTicks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Number of live handlers that have a page. UseWorkBuffer sets it to zero for a moment when a
// handler wants the lasso drawn, then puts the old count back.
int lassoSuppressed = 0;

// Mouse_TrackLocationWithTimeout results.
constexpr std::uint16_t kTrackMouseUp = 2;
// Only this result and the timeout lead to autoscrolling, and only this one and the modifier
// result read a new pointer position.
constexpr std::uint16_t kTrackDragged = 5;
constexpr std::uint16_t kTrackModifiers = 6;
constexpr std::uint16_t kTrackTimedOut = 8;

// The comparison is exact, with no tolerance: it is meant to tell whether a point was replaced,
// not whether two points lie close together.
bool Differs(const qk::PointTemplate3D<double>& a, const qk::PointTemplate3D<double>& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

}  // namespace

int LassoSuppressedCount() { return lassoSuppressed; }

// The handler becomes valid here only if the page has a document. The fixed angle and length are
// saved so that the tracking loop can put them back, whatever the drag does to them.
TrackingHandlerBase::TrackingHandlerBase(Page* page, const Point& start, bool hideWarnings, bool drawLasso)
    : m_page(page)
    , m_start(start)
    , m_current(start)
    , m_previous(start)
    , m_drawLasso(drawLasso)
    , m_hideWarnings(hideWarnings)
    , m_savedFixedAng(gFixedAng)
    , m_savedFixedLen(gFixedLen)
{
    if (!m_page)
        return;
    // Counted before the document is looked up, because the destructor lowers the count on the
    // page alone. Moving this into the branch below would unbalance the two for a page without a
    // document.
    ++lassoSuppressed;
    if (Document* document = m_page->GetDocument()) {
        // The feedback is drawn over the document's offscreen picture: bring it up to date once.
        if (Page* main = document->GetMainPage(); main && document->GetWindow() && !document->OffscreenValid()) {
            SuppressStatusBar(true);
            main->DrawOffscreen(main->AllObjects());
            SuppressStatusBar(false);
        }
        // AutoScroll later holds the point within these bounds.
        m_bounds = document->GetPageRect();
        m_valid = true;
    }
}

TrackingHandlerBase::~TrackingHandlerBase()
{
    if (m_page)
        --lassoSuppressed;
}

Document* TrackingHandlerBase::GetDocument() const { return m_page ? m_page->GetDocument() : nullptr; }

void TrackingHandlerBase::SetNewPoint(const Point& point)
{
    if (Differs(point, m_current))
        m_current = point;
}

// Takes a window pixel and stores it in document units with z set to 0. Without a scale the
// current point stays as it was.
void TrackingHandlerBase::SetNewPoint(const qk::PointTemplate3D<long>& pixel)
{
    const DocScale* scale = m_page ? m_page->GetScale() : nullptr;
    if (!scale)
        return;
    const double x = scale->CurToInternXCoord(pixel.x);
    const double y = scale->CurToInternYCoord(pixel.y);
    if (x != m_current.x || y != m_current.y || m_current.z != 0)
        m_current = {x, y, 0};
}

// An empty list is ignored, so a list that was set earlier cannot be cleared through this call.
void TrackingHandlerBase::SetObjectsToRedraw(const std::vector<ZVObject*>& objects)
{
    if (!objects.empty())
        m_redraw = objects;
}

std::int16_t TrackingHandlerBase::SPerformTracking(std::shared_ptr<TrackingHandlerBase>& tracker)
{
    return SPerformTrackingRaw(tracker.get());
}

// Returns 0 on success, kTrackerMemoryError for a null or invalid tracker, and otherwise the
// nonzero status of FinishTracking. If the button is already up on entry, the loop is skipped but
// FinishTracking still runs.
std::int16_t TrackingHandlerBase::SPerformTrackingRaw(TrackingHandlerBase* t)
{
    if (!t)
        return kTrackerMemoryError;
    if (!t->IsValid()) {
        t->SetError(kTrackerMemoryError);
        return kTrackerMemoryError;
    }
    if (t->m_cursorHidden)
        Cursor_HideCursor();
    CwPortBase* port = t->m_page->GetPort();
    // One feedback step. The buffer is rebuilt first, which wipes the last feedback, and the dirty
    // area is emptied before OnMouseMove so that it describes this step alone when CopyBuffer
    // reads it.
    const auto move = [t] {
        t->UseWorkBuffer(false);
        t->m_dirty = {};
        t->PrepareMouseMove();
        t->OnMouseMove();
        // Set once and not cleared in this function, so a drag that returns to its start still
        // counts as moved.
        if (Differs(t->m_current, t->m_previous))
            t->m_moved = true;
        t->CopyBuffer();
    };
    if (Mouse_IsDown()) {
        for (;;) {
            t->BeginMouseLoop();
            // A port that reads no events gives no release point: the pointer stands for it.
            const CwPortBase::LongPoint pointer = port ? port->GetMousePos() : CwPortBase::LongPoint(0, 0, 0);
            long x = pointer.x;
            long y = pointer.y;
            const std::uint16_t result = Mouse_TrackLocationWithTimeout(port, 3, &x, &y);
            if (result == kTrackMouseUp) {
                // The drag ends where the button came up, which the pointer may have left by the
                // time the release is read (a quick drag).
                if (port)
                    t->SetNewPoint(CwPortBase::LongPoint(x, y, 0));
                // The last step is drawn only if the release point differs from the last one
                // handled. EndMouseLoop follows in both cases.
                if (Differs(t->m_current, t->m_previous))
                    move();
                t->EndMouseLoop();
                break;
            }
            if ((result == kTrackDragged || result == kTrackModifiers) && port)
                t->SetNewPoint(port->GetMousePos());
            bool scrolled = false;
            // A timeout scrolls too, so the document keeps moving while the pointer is held still
            // near an edge.
            if (result == kTrackDragged || result == kTrackTimedOut)
                scrolled = t->AutoScroll();
            bool keys = false;
            if (result == kTrackModifiers) {
                const bool shift = KB_TestKeyDown(19);
                keys = t->KeyModifiersChanged(KB_TestKeyDown(17), KB_TestKeyDown(11), shift, shift);
            }
            if (scrolled || Differs(t->m_current, t->m_previous) || keys)
                move();
            // Updated after move(), which compares the two points to decide whether the drag has
            // moved.
            t->m_previous = t->m_current;
        }
    }
    if (t->m_cursorHidden)
        Cursor_ShowCursor();
    // Restored before FinishTracking, which therefore sees the fixed length and angle from the
    // time the handler was built, not those of the last mouse step.
    gFixedLen = t->m_savedFixedLen;
    gFixedAng = t->m_savedFixedAng;
    const std::int16_t status = t->FinishTracking();
    Cursor_ShowCursor();
    if (status != 0) {
        t->SetError(status);
        return status;
    }
    return 0;
}

TrackingHandler::TrackingHandler(Page* page, const Point& start, bool hideWarnings, bool drawLasso)
    : TrackingHandlerBase(page, start, hideWarnings, drawLasso)
{
}

// A port handed in through SetPort belongs to the caller and is left alone; only a buffer made by
// GetPort is disposed of.
TrackingHandler::~TrackingHandler()
{
    if (m_ownsPort)
        DisposeTempGWorld(m_port);
}

// Makes the work buffer on first use and returns the same one afterwards. If the allocation fails
// the handler is marked invalid and null is returned; m_port stays null, so a later call tries
// again. Callers must test for null.
CwPortBase* TrackingHandler::GetPort()
{
    if (m_port)
        return m_port;
    Document* document = GetDocument();
    CwPortBase* window = document ? document->GetPort() : nullptr;
    if (!window)
        return nullptr;
    CwPortBase* buffer = nullptr;
    if (NewTempGWorld(window, buffer, 0, document->GetContentArea()) != 0 || !buffer) {
        SetInvalid();
        return nullptr;
    }
    m_port = buffer;
    m_ownsPort = true;
    // A new buffer takes over the window's default colours and is erased with them, so that it
    // starts as plain background.
    buffer->SetPage(GetPage());
    buffer->SetDefaultFGColor(window->GetDefaultFGColor());
    buffer->SetDefaultBGColor(window->GetDefaultBGColor());
    buffer->SetForeColor(window->GetDefaultFGColor());
    buffer->SetBackColor(window->GetDefaultBGColor());
    buffer->EraseRect(buffer->GetRect());
    return buffer;
}

// Releases a buffer this handler made itself before taking the given port, which it then uses
// without owning.
void TrackingHandler::SetPort(CwPortBase*& port)
{
    if (m_ownsPort)
        DisposeTempGWorld(m_port);
    m_port = port;
    m_ownsPort = false;
}

namespace {

using LongRect = qk::RectTemplate<long>;

// The part of r inside `within`; an empty overlap keeps the larger top and left.
LongRect ClippedTo(const LongRect& r, const LongRect& within)
{
    LongRect c;
    c.top = std::max(r.top, within.top);
    c.left = std::max(r.left, within.left);
    // The lower edge is never above the upper one. With r spanning 0 to 10 and `within` spanning
    // 20 to 50, top is 20 and bottom is max(20, 10) = 20: an empty rect, not an inverted one.
    c.bottom = std::max(c.top, std::min(r.bottom, within.bottom));
    c.right = std::max(c.left, std::min(r.right, within.right));
    return c;
}

// A rect counts as null when either its width or its height vanishes. Feedback for a purely
// horizontal or vertical line must therefore report an area with some thickness, or CopyBuffer
// takes it for nothing.
bool IsNullRect(const qk::RectTemplate<double>& r)
{
    return std::fabs(r.right - r.left) <= 1e-10 || std::fabs(r.bottom - r.top) <= 1e-10;
}

bool SameRect(const qk::RectTemplate<double>& a, const qk::RectTemplate<double>& b)
{
    return std::fabs(a.top - b.top) <= 1e-10 && std::fabs(a.left - b.left) <= 1e-10 &&
        std::fabs(a.bottom - b.bottom) <= 1e-10 && std::fabs(a.right - b.right) <= 1e-10;
}

// Document units to pixels, rounded outward.
LongRect OutwardPixels(const DocScale& scale, const qk::RectTemplate<double>& r)
{
    // With origin 0 and scale 0.5, an extent from 10.2 to 20.1 gives 20.4 and 40.2, so pixels 20
    // to 41. A scale of zero is replaced by 1 to avoid dividing by it.
    const qk::PointTemplate3D<double>& o = scale.documentOrigin;
    const double s = scale.scale != 0 ? scale.scale : 1;
    return {static_cast<long>(std::floor((r.top - o.y) / s)), static_cast<long>(std::floor((r.left - o.x) / s)),
            static_cast<long>(std::ceil((r.bottom - o.y) / s)), static_cast<long>(std::ceil((r.right - o.x) / s))};
}

// Puts a preference back when it goes.
class PrefBoolRestorer {
public:
    // Keeps the key pointer, not a copy of the text, so the string must outlive the object; a
    // literal does.
    explicit PrefBoolRestorer(const char* key)
        : m_key(key)
        , m_value(ZvServices::Preferences()->GetPrefBool(key))
    {
    }
    ~PrefBoolRestorer() { ZvServices::Preferences()->SetPrefBool(m_key, m_value); }
    PrefBoolRestorer(const PrefBoolRestorer&) = delete;
    PrefBoolRestorer& operator=(const PrefBoolRestorer&) = delete;

private:
    const char* m_key;
    bool m_value;
};

}  // namespace

// Rebuilds the buffer from back to front: the document's offscreen picture, the cross hair, the
// guides, the objects to redraw, then what DrawOtherStuff adds. With keepPicture the blanking area
// is not erased and no objects are redrawn.
void TrackingHandler::UseWorkBuffer(bool keepPicture)
{
    CwPortBase* buffer = GetPort();
    Document* document = GetDocument();
    if (!buffer || !document)
        return;
    const LongRect pane = document->GetDrawingPaneRect();
    CwPortBase* map = document->GetOffscreenWorld();
    if (!map)
        return;
    const LongRect c = ClippedTo(document->GetOffscreenRect(), pane);
    Page* page = GetPage();
    const DocScale* scale = page->GetScale();
    const Rect* blanking = GetBlankingRect();
    // If the blanking rect is the whole page, copying the picture would be wasted, as all of it
    // would be erased again.
    if (!keepPicture && blanking && page == document->GetMainPage() && SameRect(*blanking, document->GetPageRect())) {
        // Everything moves: nothing of the picture is kept.
        buffer->SetForeColor(buffer->GetDefaultFGColor());
        buffer->SetBackColor(buffer->GetDefaultBGColor());
        buffer->EraseRect(buffer->GetRect());
        DrawXHair(*document, *buffer, nullptr);
    } else {
        buffer->SetForeColor(ZVColor(kColorMethodForeground));
        buffer->SetBackColor(ZVColor(kColorMethodBackground));
        map->SetForeColor(ZVColor(kColorMethodForeground));
        map->SetBackColor(ZVColor(kColorMethodBackground));
        BitMap_Copy(map, buffer, c, c, 8, nullptr);
        // The default background must be back before the erasing. The four strips surround the
        // copied area without overlapping: for a pane of 0,0,100,200 (top, left, bottom, right)
        // and a copy of 10,20,90,180 they are 0,0,10,200, then 90,0,100,200, then 10,180,90,200
        // and 10,0,90,20.
        buffer->SetBackColor(buffer->GetDefaultBGColor());
        // What the picture does not cover is background.
        buffer->EraseRect({pane.top, pane.left, c.top, pane.right});
        buffer->EraseRect({c.bottom, pane.left, pane.bottom, pane.right});
        buffer->EraseRect({c.top, c.right, c.bottom, pane.right});
        buffer->EraseRect({c.top, pane.left, c.bottom, c.left});
        // Takes the old image out of the blanking rect, then restores the cross hair that was
        // erased with it.
        if (!keepPicture && blanking && scale) {
            buffer->EraseRect(scale->InternToCurRect(*blanking));
            if (document->IsResponsibleForDrawingEnvironment())
                DrawXHair(*document, *buffer, blanking);
        }
    }
    DrawGuides(*document, *buffer);
    // Objects named by SetObjectsToRedraw are drawn again after the erasing above, which may have
    // cut into them.
    if (!keepPicture && !GetObjectsToRedraw().empty()) {
        ZVObjectSet<ZVObject*> objects(GetObjectsToRedraw().begin(), GetObjectsToRedraw().end());
        const ZvSetSelection redraw(page, objects, false);
        page->DrawManyObjects(buffer, nullptr, redraw, blanking, nullptr);
    }
    // Must be built before the preference is changed, since it records the value it will write
    // back when this function ends.
    PrefBoolRestorer warnings("showChemicalWarnings");
    if (HidesWarnings())
        ZvServices::Preferences()->SetPrefBool("showChemicalWarnings", false);
    // Handlers can be nested, so the count is saved and put back rather than set to a fixed
    // number.
    const int suppressed = lassoSuppressed;
    if (DrawsLasso())
        lassoSuppressed = 0;
    DrawOtherStuff(*document, *buffer, DrawsLasso());
    lassoSuppressed = suppressed;
}

// Copies the buffer to the window over the union of the area shown last time and the area drawn
// now. The first part removes the old feedback from the screen, the second shows the new.
void TrackingHandler::CopyBuffer()
{
    if (!m_port)
        return;
    Document* document = GetDocument();
    CwPortBase* window = document ? document->GetPort() : nullptr;
    const DocScale* scale = GetPage()->GetScale();
    Rect& copied = CopiedRect();
    const Rect& dirty = DirtyRect();
    copied = IsNullRect(copied) ? dirty : (IsNullRect(dirty) ? copied : qk::operator|(copied, dirty));
    if (window && window != m_port && scale && !IsNullRect(copied)) {
        // Grown by the line width, so that thick lines are copied whole.
        const Page* main = document->GetMainPage();
        // Line width in pixels, rounded to the nearest whole number, plus one. A width of 1 at
        // scale 0.25 is 4 pixels: 4.5 truncates to 4, and the margin is 5.
        const double w = main ? main->GetDrawSetting(kZVXProp_LineWidth).AsDouble() : 0;
        const double s = main ? main->GetScale()->scale : 0;
        const double widthPixels = s != 0 ? w / s : w;
        const long e = static_cast<long>(std::trunc(widthPixels + 0.5 * ((w > 0) - (w < 0)))) + 1;
        LongRect r = OutwardPixels(*scale, copied);
        r = {r.top - e, r.left - e, r.bottom + e, r.right + e};
        r = ClippedTo(r, document->GetDrawingPaneRect());
        window->SetForeColor(ZVColor(kColorMethodForeground));
        window->SetBackColor(ZVColor(kColorMethodBackground));
        CwPortBase* source = m_port;
        BitMap_Copy(source, window, r, r, 8, nullptr);
        window->SetBackColor(window->GetDefaultBGColor());
    }
    // Only this step's area is remembered, not the union; otherwise the copied area would keep
    // growing through the drag.
    copied = dirty;
}

// Draws a label with its baseline at the given document point and returns its pixel box. The box
// is also added to the dirty area, without which CopyBuffer might not bring the label to the
// window.
qk::RectTemplate<long> TrackingHandler::DrawTextLabel(const std::string& text, const Point& position, int justification)
{
    CwPortBase* buffer = GetPort();
    Document* document = GetDocument();
    const DocScale* scale = GetPage()->GetScale();
    if (!buffer || !document || !scale)
        return {};
    buffer->SetThematicFont(kSystemFont);
    buffer->SetFontSize(12);
    buffer->SetForeColor(buffer->GetDefaultFGColor());
    const std::string shown = Internationalize(text, true, false, false);
    const long w = static_cast<long>(buffer->GetTextWidth(shown));
    const double h = buffer->GetFontCapHeight();
    long x = scale->InternToCurXCoord(position.x);
    double y = scale->InternToCurYCoord(position.y);
    // For a width of 40 at x = 100, justification 1 starts the text at 80 (centred), -1 at 60
    // (ending at the point) and other values at 100.
    if (justification == 1)
        x -= w / 2;
    else if (justification == -1)
        x -= w;
    const LongRect pane = document->GetDrawingPaneRect();
    // The label is pushed down from the pane's top edge and left from its right edge. The other
    // two edges are not checked.
    if (pane.top + h > y)
        y = std::trunc(pane.top + h);
    if (x > pane.right - w)
        x = pane.right - w;
    buffer->DrawText(shown, qk::PointTemplate3D<double>{static_cast<double>(x), y, 0}, 0);
    const LongRect label{static_cast<long>(std::trunc(y - (h + 1))), x, static_cast<long>(y), x + w};
    const Rect inUnits = scale->CurToInternRect(label);
    DirtyRect() = IsNullRect(DirtyRect()) ? inUnits : qk::operator|(DirtyRect(), inUnits);
    return label;
}

bool TrackingHandler::AutoScroll()
{
    Page* page = GetPage();
    Document* document = GetDocument();
    DocScale* scale = page ? page->GetScale() : nullptr;
    if (!document || !scale)
        return false;
    // The pixel is taken before scrolling, because afterwards the same document point lies at
    // another pixel.
    const qk::PointTemplate3D<long> p(scale->InternToCurXCoord(GetCurrentPoint().x),
                                      scale->InternToCurYCoord(GetCurrentPoint().y), 0);
    const std::vector<ZVObject*>& still = GetNonMovingObjects();
    // Declared outside the branch because the reference below may refer to it until the scrolling
    // is done. With no list of non-moving objects, all the page's objects are redrawn.
    std::optional<ZvSetSelection> nonMoving;
    if (!still.empty())
        nonMoving.emplace(page, ZVObjectSet<ZVObject*>(still.begin(), still.end()), false);
    const ZvSelection& selection = nonMoving ? static_cast<const ZvSelection&>(*nonMoving) : page->AllObjects();
    if (!ScrAutoScrollRect(p, {p.y, p.x, p.y, p.x}, nullptr, false, selection))
        return false;
    // The same pixel now shows another point of the document, kept within the page.
    SetNewPoint(p);
    SetNewPoint(qk::GetNearestPoint(GetBounds(), GetCurrentPoint()));
    if (document->ShowRulers())
        TrackRulers(*document, static_cast<int>(p.x), static_cast<int>(p.y));
    if (CwPortBase* port = page->GetPort())
        port->ValidateRect(port->GetRect());
    return true;
}

// The flag lets one hide match one show, so repeated calls with the same value do nothing.
void TrackingHandler::SetCursorVisibility(bool visible)
{
    if (visible && m_cursorHidden) {
        Cursor_ShowCursor();
        m_cursorHidden = false;
    } else if (!visible && !m_cursorHidden) {
        Cursor_HideCursor();
        m_cursorHidden = true;
    }
}

namespace {

// When the last autoscroll step was first asked for (ticks); 0 for none.
std::uint32_t lAutoScrollTime = 0;

// One bar's step towards keeping [low, high] inside the hot margins [mLow, mHigh] of the view
// [vLow, vHigh].
long ScrollStep(ICwScrollbar* bar, long low, long high, long mLow, long mHigh, long vLow, long vHigh, bool immediate)
{
    // A missing or disabled bar gives no step, so that axis stays where it is.
    if (!bar || !bar->IsEnabled())
        return 0;
    long step = 0;
    // Unless immediate, the step is 1 up to 8 pixels past the margin and 16 beyond that: with
    // mHigh 500, 508 gives 1 and 509 gives 16. The bar's range then limits it, so at value 95 of
    // 100 a step of 16 becomes 5.
    if (high > mHigh) {
        step = immediate ? high - vHigh : (high > mHigh + 8 ? 16 : 1);
        step = std::min(step, bar->GetMax() - bar->GetValue());
    } else if (low < mLow) {
        step = immediate ? low - vLow : (low < mLow - 8 ? -16 : -1);
        step = std::max(step, bar->GetMin() - bar->GetValue());
    }
    return step;
}

// Keeps one axis of `keep` inside the view when it is too wide for it.
void FitAxis(long& low, long& high, long vLow, long vHigh, long paneLow, long paneHigh)
{
    // Without this, a rect wider than the view would ask for scrolling it can never satisfy. With
    // a view of 0 to 100, a keep of 40 to 180 is cut to 40 to 100.
    if (high - low <= vHigh - vLow)
        return;
    if (high < vHigh)
        low = vLow;
    else if (low > vLow)
        high = vHigh;
    else if (high - low > paneHigh - paneLow) {
        low = vLow;
        high = vHigh;
    }
}

}  // namespace

// Scrolls towards bringing `keep` into view and returns true only if a scrollbar really moved. A
// null `visible` stands for the whole drawing pane; otherwise the rect is shifted along with the
// contents. Calls that are not immediate are slowed down by lAutoScrollTime and may return false
// although a scroll is due.
bool ScrAutoScrollRect(const qk::PointTemplate3D<long>& point, LongRect keep, LongRect* visible, bool immediate,
                       const ZvSelection& selection)
{
    const std::uint32_t now = compat::TickCount();
    Page* selectionPage = const_cast<Page*>(selection.GetPage());
    Document* document = selectionPage ? selectionPage->GetDocument() : nullptr;
    Page* main = document ? document->GetMainPage() : nullptr;
    CwPortBase* port = document ? document->GetPort() : nullptr;
    ICwScrollbar* hBar = document ? document->GetHScrollBar().get() : nullptr;
    ICwScrollbar* vBar = document ? document->GetVScrollBar().get() : nullptr;
    if (!main || !port || (!hBar && !vBar))
        return false;
    const long border = GetMinDocumentBorder(document);
    LongRect e = main->GetScale()->InternToCurRect(document->GetPageRect());
    e = {e.top - border, e.left - border, e.bottom + border, e.right + border};
    keep.top = std::max(keep.top, e.top);
    keep.left = std::max(keep.left, e.left);
    keep.bottom = std::max(std::min(keep.bottom, e.bottom), keep.top);
    keep.right = std::max(std::min(keep.right, e.right), keep.left);
    const LongRect pane = document->GetDrawingPaneRect();
    const LongRect v = visible ? ClippedTo(*visible, pane) : pane;
    FitAxis(keep.left, keep.right, v.left, v.right, pane.left, pane.right);
    FitAxis(keep.top, keep.bottom, v.top, v.bottom, pane.top, pane.bottom);
    // The hot margins: 16 pixels inside the port's edges, measured from the point.
    LongRect m = port->GetRect();
    // Distances from the point to the four sides of `keep`. A distance of 0 moves the margin in by
    // 17 pixels, 10 by 7, and more than 16 not at all. AutoScroll passes a rect with no size at
    // the point itself.
    const long d[4] = {point.y - keep.top, point.x - keep.left, keep.bottom - point.y, keep.right - point.x};
    if (d[0] <= 16)
        m.top += 17 - d[0];
    if (d[1] <= 16)
        m.left += 17 - d[1];
    if (d[2] <= 16)
        m.bottom -= 17 - d[2];
    if (d[3] <= 16)
        m.right -= 17 - d[3];
    const long dv = ScrollStep(vBar, keep.top, keep.bottom, m.top, m.bottom, v.top, v.bottom, immediate);
    const long dh = ScrollStep(hBar, keep.left, keep.right, m.left, m.right, v.left, v.right, immediate);
    // Nothing to do, so the clock is cleared and the next approach to an edge waits afresh.
    if (dv == 0 && dh == 0) {
        lAutoScrollTime = 0;
        return false;
    }
    if (!immediate) {
        // The first request only starts the clock. Started at tick 100, calls at 101 and 102 do
        // nothing and one at 103 scrolls; the clock is then cleared, so the next step has to wait
        // again.
        if (lAutoScrollTime == 0) {
            lAutoScrollTime = now;
            return false;
        }
        if (now < lAutoScrollTime + 3)
            return false;
    }
    long changedH = 0;
    long changedV = 0;
    {
        // The block ends the clip restorer's life before the clip is set to the pane below; in the
        // other order the restorer would undo that clip.
        ClipRegionRestore clip(port);
        if (document->ShowRulers()) {
            // Minus one stands for no mark. Marks still showing are taken off the rulers before
            // the contents move.
            if (document->GetRulerTick(0) != -1 || document->GetRulerTick(1) != -1)
                TrackRulers(*document, -1, -1);
            if (document->GetRulerBox(0) != -1 || document->GetRulerBox(1) != -1 || document->GetRulerBox(2) != -1 ||
                document->GetRulerBox(3) != -1)
                TrackRulerBox(*document, {-1, -1, -1, -1});
        }
        // Returns the change read back from the bar, not the step asked for, so later code follows
        // what really happened.
        const auto apply = [](ICwScrollbar* bar, long step) {
            if (!bar || step == 0)
                return 0L;
            const long before = bar->GetValue();
            bar->SetValue(before + step);
            return bar->GetValue() - before;
        };
        changedH = apply(hBar, dh);
        changedV = apply(vBar, dv);
        if (changedH != 0 || changedV != 0) {
            const long zero = 0;
            // A null pointer is passed for an axis that changed and a pointer to zero for one that
            // did not.
            document->DoScrolling(port, changedH != 0 ? nullptr : &zero, changedV != 0 ? nullptr : &zero);
            // Only the given selection is drawn into the offscreen picture, which is how a drag
            // keeps its moving objects out of it.
            if (!gCurRedraw)
                main->DrawOffscreen(selection);
            DrawPageBorders(*document, *port);
            // Contents move against the bar: a change of 5 takes a top of 100 to 95.
            if (visible)
                *visible = {visible->top - changedV, visible->left - changedH, visible->bottom - changedV,
                            visible->right - changedH};
        }
    }
    port->SetClipRect(pane);
    lAutoScrollTime = 0;
    return changedH != 0 || changedV != 0;
}
