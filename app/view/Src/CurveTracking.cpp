/*
 * Turns a mouse press on a curve into an edit: selecting, starting, extending, dragging,
 * duplicating or deleting anchors. SplineHit classifies the press as a small code and a point
 * index, TrackSpline acts on that code, and MoveSpline wraps a drag in a tracker that changes the
 * curve on each mouse move. Control points come in threes, handle, anchor, handle, so anchors sit
 * at indices 1, 4, 7 and so on, and the index arithmetic here relies on it. The shared extend mode
 * decides which end grows and which outer handle can be grabbed. Undo is saved before existing
 * points are changed.
 */
#include "CurveTracking.h"
#include "MassFragmentationTrackers.h"

#include "CurveEditingState.h"
#include "Document.h"
#include "InputPolling.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "ToolTrackers.h"
#include "TrackingStatistics.h"
#include "ZVSpline.h"
#include "ZvArrowService.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

constexpr std::int32_t kToolMassSpectrum = 39;
constexpr std::int16_t kShiftKey = 19;

// Length of one screen pixel in the object's coordinates. A missing or zero scale gives 1.0, so
// tolerances built on it never collapse to nothing.
double PixelOf(const ZVObject& object)
{
    const DocScale* scale = object.GetScale();
    return scale && scale->scale != 0 ? scale->scale : 1.0;
}

Document* DocumentOfPage(const Page* page) { return page ? page->GetDocument() : nullptr; }

// The curve being edited according to the document, which is asked separately from the page's
// GetCurrentSpline. Null when the page, document or object list is missing.
ZVSpline* DocumentCurve(const Page* page)
{
    const Document* document = DocumentOfPage(page);
    ZvAllObjects* all = document ? document->AllObjects() : nullptr;
    return all ? all->GetCurSpline() : nullptr;
}

void Deselect(const Page* page)
{
    if (Document* document = DocumentOfPage(page))
        ZvServices::Arrows()->DeselectSpline(*document);
}

void Unite(Rect& r, const Point& p)
{
    r.top = std::min(r.top, p.y);
    r.left = std::min(r.left, p.x);
    r.bottom = std::max(r.bottom, p.y);
    r.right = std::max(r.right, p.x);
}

void Unite(Rect& r, const Rect& other)
{
    Unite(r, Point(other.left, other.top, 0));
    Unite(r, Point(other.right, other.bottom, 0));
}

// True only when both width and height are zero; a flat line with some length is not empty. The
// tracker uses this to tell a dirty rectangle that has not been filled yet.
bool Empty(const Rect& r) { return r.top == r.bottom && r.left == r.right; }

int AnchorCount(const ZVSpline& curve) { return static_cast<int>(curve.GetControlPoints().size() / 3); }

// The new curve's style becomes the style of the next one.
void CopyStyleToCurrentObject(const ZVSpline& c)
{
    // Faded, filled and shaded clear each other only when set to true, so the one flag that is on
    // survives the later calls that pass false.
    SetCurObjBold(c.IsBold());
    SetCurObjFaded(c.IsFaded());
    SetCurObjDashed(c.IsDashed());
    SetCurObjFilled(c.IsFilled());
    SetCurObjShaded(c.IsShaded());
    SetCurObjClosed(c.IsClosed());
    SetCurObjDoubled(c.IsDoubled());
    SetCurObjArrowheadStart(c.GetHeadPositionAtStart());
    SetCurObjArrowheadEnd(c.GetHeadPositionAtEnd());
}

}  // namespace

// Area to redraw for a curve with its handles. It starts from the curve's own bounds, adds the
// control points that apply, and widens the result by 4 pixels on each side.
Rect ControlBounds(const ZVSpline& curve)
{
    Rect r = curve.GetBounds();
    const std::vector<Point>& p = curve.GetControlPoints();
    std::size_t first = 0;
    std::size_t last = p.size();
    // An open curve has no segment beyond its ends, so the outermost handles are left out unless
    // that end is being extended. With 6 points and the mode off, points 1 to 4 are used.
    if (!curve.IsClosed() && !curve.IsShaded()) {
        const ExtendedSplineState mode = GetExtendSplineMode();
        if (mode != kExtendSplineAtStart)
            first = 1;
        if (mode != kExtendSplineAtEnd)
            last = p.size() - 1;
    }
    // Trimming can leave nothing, as with a single point, where first is 1 and last is 0; point 0
    // is then used.
    if (last <= first && !p.empty()) {
        first = 0;
        last = 1;
    }
    // The second bound is needed for an empty list on an open curve, where size() - 1 wraps round
    // to a huge value.
    for (std::size_t i = first; i < last && i < p.size(); ++i)
        Unite(r, p[i]);
    const double grow = 4 * PixelOf(curve);
    r.top -= grow;
    r.left -= grow;
    r.bottom += grow;
    r.right += grow;
    return r;
}

// Classifies a press. -1 leaves it to others, 0 is empty space, 1 is a curve to select, 2 adds an
// anchor at the extending end, 3 drags the point at *index, 4 extends from or duplicates an
// anchor, 5 deletes one. *index matters only for codes 2 to 5.
int SplineHit(const Page* page, ZVSpline* spline, const Point& point, bool shift, bool option, int* index)
{
    ZVSpline* current = page ? page->GetCurrentSpline() : nullptr;
    if (current == nullptr)
        return option ? -1 : (spline ? 1 : 0);
    if (spline && spline != current)
        return 1;
    const std::vector<Point>& p = current->GetControlPoints();
    const int n = static_cast<int>(p.size());
    // A point is hit when the press is less than 3 pixels away on each axis, so the target is a
    // square, not a circle.
    const double t = 3 * PixelOf(*current);
    const auto near = [&](int i) {
        return i >= 0 && i < n && std::abs(point.x - p[static_cast<std::size_t>(i)].x) < t &&
            std::abs(point.y - p[static_cast<std::size_t>(i)].y) < t;
    };
    const bool fragmentation = current->IsMassFragmentation();
    int hit = -1;
    // Anchors are tried from the last to the first, so the later one wins where two overlap.
    // Unless shift, option or a fragmentation line puts the anchor first, its handles are tested
    // before it; otherwise a handle lying on its anchor could not be pulled out.
    for (int a = n - 2; a >= 1 && hit < 0; a -= 3) {
        *index = a;
        if ((option || fragmentation) && near(a)) {
            hit = a;
        } else if (shift && near(a)) {
            hit = a;
        } else if (shift && option) {
            // Shift with option deletes, which applies to anchors only, so the handles are
            // skipped.
            continue;
        } else if ((a != 1 || current->IsShaded()) && near(a - 1)) {
            hit = a - 1;
        } else if (!(a == n - 2 && !current->IsClosed() && GetExtendSplineMode() != kExtendSplineAtEnd) &&
                   near(a + 1)) {
            hit = a + 1;
        } else if (current->IsClosed() && a == 1 && near(0)) {
            hit = 0;
        } else if (!option && near(a)) {
            hit = a;
        }
    }
    if (hit >= 0) {
        *index = hit;
        if (shift && option)
            return 5;
        // Option works on anchors, whose index leaves remainder 1 when divided by 3; on a handle
        // the press is declined.
        if (option && hit % 3 != 1)
            return -1;
        if (fragmentation && ZvServices::Tools()->GetCurrentTool() == kToolMassSpectrum) {
            if (hit == 1 || hit == n - 2)
                return shift ? 3 : 4;
            return 3;
        }
        return option ? 4 : 3;
    }
    // A press away from the points while extending adds an anchor, even if another part of the
    // same curve lies under it.
    if (IsInExtendSplineMode()) {
        *index = GetExtendSplineMode() == kExtendSplineAtStart ? 1 : n - 2;
        return 2;
    }
    if (option)
        return -1;
    return spline ? 1 : 0;
}

// Builds the tracker for dragging one control point of the document's current curve, which must
// therefore be selected first. Returns null without a curve or for an index outside its points.
std::shared_ptr<TrackingHandlerBase> MoveSpline(Page* page, int index, bool firstDrag, Point* newAnchor)
{
    ZVSpline* curve = DocumentCurve(page);
    if (curve == nullptr || index < 0 || index >= static_cast<int>(curve->GetControlPoints().size()))
        return nullptr;
    Point start = curve->GetControlPoints()[static_cast<std::size_t>(index)];
    // A freshly added anchor is where the drag begins, as its slot in the curve may not hold the
    // new position yet.
    if (newAnchor && !firstDrag && IsInExtendSplineMode())
        start = *newAnchor;
    // A fragmentation line's structure is analysed again when the bonds it crosses change.
    if (curve->IsMassFragmentation())
        return std::make_shared<FragmentationLineTracker>(start, curve, index, firstDrag, newAnchor);
    return std::make_shared<SplineTracker>(start, curve, index, firstDrag, newAnchor);
}

// Removes an anchor with its two handles, or the whole curve when fewer than three anchors exist.
// In the second case the caller's pointer becomes null and must be tested before further use.
void DeleteSplinePoint(ZVSpline*& spline, int index, bool notify)
{
    Page* page = spline->GetPage();
    if (AnchorCount(*spline) >= 3) {
        if (notify)
            spline->Modified();
        // The old bounds are invalidated here and the new ones after the change, because the curve
        // may shrink away from area it covered.
        if (page)
            page->InvalWindow(spline->GetBounds());
        spline->SaveSplineForUndo();
        std::vector<Point> points = spline->GetControlPoints();
        // Index 4 of 9 points removes points 3, 4 and 5. An index without a neighbour on both
        // sides removes nothing.
        if (index >= 1 && index + 1 < static_cast<int>(points.size()))
            points.erase(points.begin() + (index - 1), points.begin() + (index + 2));
        spline->SetControlPoints(std::move(points));
        if (notify)
            spline->Modified();
        if (page)
            page->InvalWindow(spline->GetBounds());
        return;
    }
    Deselect(page);
    spline->Delete();
    spline = nullptr;
}

// Carries out a press and returns a tracker if a drag should follow, otherwise null. The handled
// flag tells the caller whether the press was taken, since null alone does not say so.
TrackerHandle TrackSpline(Page* page, ZVSpline* spline, const TrackPoint& point, int clicks, bool shift, bool option,
                          bool, bool stillDown, bool& handled)
{
    handled = false;
    if (spline && !spline->WillTrack(point, clicks, shift, option, false, stillDown))
        return nullptr;
    handled = true;
    int index = 0;
    int code = SplineHit(page, spline, point, shift, option, &index);
    ZVSpline* curve = spline;
    ZVSpline* current = page->GetCurrentSpline();
    // SplineHit answers 1 as soon as another curve lies under the pointer, which would hide the
    // current curve's points. A second test against the current curve lets its codes 2 to 5 win,
    // and also fills in the curve when nothing was under the pointer.
    if (current && current != spline) {
        int other = 0;
        const int again = SplineHit(page, current, point, shift, option, &other);
        if (again >= 2 && again <= 5) {
            code = again;
            index = other;
            curve = current;
        }
    }
    Document* document = page->GetDocument();
    TrackerHandle result;
    switch (code) {
    case -1:
        handled = false;
        break;
    case 0:
    case 1: {
        // The curve edited so far is let go before another is selected or created.
        if (ZVSpline* edited = DocumentCurve(page); edited && edited != curve)
            Deselect(page);
        if (curve) {
            curve->Select();
        } else {
            curve = page->MakeZVSpline(-1);
            curve->AppendCorner(point);
            curve->Select();
            if (page->GetCurrentSpline() == curve) {
                SetExtendSplineMode(document, kExtendSplineAtEnd);
                if (!stillDown) {
                    curve->Modified();
                    page->ModifiedRect(ControlBounds(*curve));
                } else {
                    // With the button still down, the drag pulls out the handle after the first
                    // anchor, at index 2.
                    result = MoveSpline(page, 2, true, nullptr);
                }
            }
        }
        CopyStyleToCurrentObject(*curve);
        break;
    }
    case 2: {
        curve->SaveSplineForUndo();
        // A lone anchor has no distinct start and end, so growth goes to the end whatever the mode
        // was.
        if (AnchorCount(*curve) == 1) {
            SetExtendSplineMode(document, kExtendSplineAtEnd);
            index = 1;
        }
        std::vector<Point> work = curve->GetControlPoints();
        const int n = static_cast<int>(work.size());
        work.insert(work.end(), 3, Point());
        // Growing at the start keeps index 1 and moves all old points up by three. At the end of a
        // 6-point curve index is 4, so the new anchor is 7 and its triple fills slots 6 to 8.
        const int newIndex = index == 1 && AnchorCount(*curve) > 1 ? 1 : index + 3;
        // Copying runs from the top down so that no point is overwritten before it has been moved.
        for (int j = n - 1; j >= newIndex - 1; --j)
            work[static_cast<std::size_t>(j + 3)] = work[static_cast<std::size_t>(j)];
        // On a plain click both handles lie on the anchor, which makes a corner. During a drag the
        // tracker's constructor fills the new triple instead.
        if (!stillDown)
            for (int j = newIndex - 1; j <= newIndex + 1; ++j)
                work[static_cast<std::size_t>(j)] = point;
        curve->SetControlPoints(std::move(work));
        if (!stillDown) {
            curve->Invalidate();
            page->ModifiedRect(ControlBounds(*curve));
            curve->Modified();
        } else {
            Point anchor = point;
            // The outer handle of the new anchor is dragged, index 0 at the start or newIndex + 1
            // at the end. SplineTracker reads the local anchor while it is constructed and keeps
            // no pointer to it.
            result = MoveSpline(page, newIndex == 1 ? newIndex - 1 : newIndex + 1, false, &anchor);
        }
        break;
    }
    case 3:
        // Code 3 needs a drag; a click already released on a point has nothing to move.
        if (!stillDown) {
            ZvServices::Platform()->PlayAlertSound();
        } else {
            if (current)
                current->SaveSplineForUndo();
            result = MoveSpline(page, index, false, nullptr);
        }
        break;
    case 4: {
        curve->SaveSplineForUndo();
        const int n = static_cast<int>(curve->GetControlPoints().size());
        const bool open = !curve->IsClosed() && !curve->IsShaded();
        // An end anchor of an open curve is not duplicated: extending resumes from that end, and a
        // held button drags its outer handle.
        if (open && (index == 1 || index == n - 2)) {
            int outer = index + 1;
            if (index == 1 && AnchorCount(*curve) > 1) {
                SetExtendSplineMode(document, kExtendSplineAtStart);
                outer = index - 1;
            } else {
                SetExtendSplineMode(document, kExtendSplineAtEnd);
            }
            if (stillDown)
                result = MoveSpline(page, outer, false, nullptr);
            curve->Modified();
            break;
        }
        // Any other anchor is duplicated.
        const std::vector<Point>& old = curve->GetControlPoints();
        std::vector<Point> work = old;
        work.insert(work.end(), 3, Point());
        for (int j = n - 1; j >= index - 1; --j)
            work[static_cast<std::size_t>(j + 3)] = work[static_cast<std::size_t>(j)];
        // Only the points from the clicked triple upwards were copied three places up, so that
        // triple now exists twice. For index 4 the copies have their anchors at 4 and 7, and 7 is
        // the one that moves.
        const int newIndex = index == 1 ? 1 : index + 3;
        if (!stillDown) {
            const Point clicked = old[static_cast<std::size_t>(index)];
            Point d;
            // Without a drag the copy is offset so that it does not cover the original. At either
            // end it continues outwards by the distance to the neighbour, so anchors at x 10 and
            // 20 give 30 when the last is clicked; in between it goes halfway to the next anchor.
            // A lone anchor has no neighbour and gets no offset.
            if (newIndex == 1) {
                if (index + 3 < n)
                    d = clicked - old[static_cast<std::size_t>(index + 3)];
            } else if (newIndex == n + 3 - 2) {
                d = clicked - old[static_cast<std::size_t>(index - 3)];
            } else {
                d = (old[static_cast<std::size_t>(index + 3)] - clicked) * 0.5;
            }
            for (int j = newIndex - 1; j <= newIndex + 1; ++j)
                work[static_cast<std::size_t>(j)] += d;
            curve->SetControlPoints(std::move(work));
            curve->Modified();
        } else {
            curve->SetControlPoints(std::move(work));
            result = MoveSpline(page, newIndex, false, nullptr);
        }
        break;
    }
    case 5:
        DeleteSplinePoint(curve, index, true);
        break;
    default:
        break;
    }
    // A nonzero click count finishes extending. The null test is needed because code 5 may have
    // deleted the curve.
    if (clicks != 0 && IsInExtendSplineMode() && curve)
        Deselect(page);
    return result;
}

// ---- the tracker ----

SplineTracker::SplineTracker(const Point& start, ZVSpline* spline, int index, bool firstDrag, Point* newAnchor)
    : OneObjectTrackingHandler(spline, start, true, false)
    , m_spline(spline)
    , m_work(spline->GetControlPoints())
    , m_index(index)
    , m_firstDrag(firstDrag)
    , m_kind((index + 2) % 3)
{
    // The cursor stays hidden for the drag; FinishTracking shows it again.
    SetCursorVisibility(false);
    spline->Validate();
    const int n = static_cast<int>(m_work.size());
    if (IsInExtendSplineMode() && !firstDrag && newAnchor) {
        // A new anchor starts with its whole triple at one place. Index 0 fills points 0 to 2, and
        // index 8 fills 6 to 8.
        const int from = GetExtendSplineMode() == kExtendSplineAtStart || index < 2 ? 0 : index - 2;
        for (int j = from; j <= from + 2 && j < n; ++j)
            m_work[static_cast<std::size_t>(j)] = *newAnchor;
    }
    // Neighbours wrap round for closed curves: with 9 points, index 1 minus 3 is -2 and becomes 7,
    // the last anchor. The clamp keeps very short lists in range.
    const auto wrap = [n](int i) {
        if (i < 0)
            i += n;
        if (i >= n)
            i -= n;
        return std::clamp(i, 0, std::max(0, n - 1));
    };
    m_prev3 = wrap(index - 3);
    m_prev2 = wrap(index - 2);
    m_prev1 = wrap(index - 1);
    m_next1 = wrap(index + 1);
    m_next2 = wrap(index + 2);
    m_next3 = wrap(index + 3);
    // m_kind is 0 for an anchor, 1 for the handle after it and 2 for the handle before it.
    // Mirroring the neighbours for kind 2 means that for either handle m_prev1 is the anchor and
    // m_prev2 the opposite handle, so the move code needs one path.
    if (m_kind == 2) {
        m_prev1 = m_next1;
        m_prev2 = m_next2;
        m_prev3 = m_next3;
    }
    const Point& a = m_work[static_cast<std::size_t>(m_prev2)];
    const Point& b = m_work[static_cast<std::size_t>(m_prev1)];
    m_oppositeLength = std::hypot(a.x - b.x, a.y - b.y);
    if (m_kind != 0)
        MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(b, start);
    m_constrain = KB_TestKeyDown(kShiftKey);
    // While extending, the opposite handle moves by the same step the other way. Otherwise it
    // keeps m_oppositeLength and only turns.
    m_mirrorDrag = IsInExtendSplineMode() && m_kind != 0;
    if (Page* page = spline->GetPage(); page && page->GetCurrentSpline() != spline)
        Deselect(page);
}

// Keeps the axis with the larger movement from the start and freezes the other. From (0, 0), (5,
// 3) becomes (5, 0); on a tie the movement is vertical.
SplineTracker::Point SplineTracker::Constrained(const Point& p) const
{
    const Point& s = GetStartPoint();
    if (std::abs(p.y - s.y) < std::abs(p.x - s.x))
        return Point(p.x, s.y, p.z);
    return Point(s.x, p.y, p.z);
}

void SplineTracker::OnMouseMove()
{
    Point p = GetCurrentPoint();
    if (m_constrain)
        p = Constrained(p);
    const int n = static_cast<int>(m_work.size());
    const double tolerance = m_spline->GetInternTolerance();
    const double pixel = PixelOf(*m_spline);
    const auto within = [tolerance](const Point& a, const Point& b) {
        return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance;
    };
    const auto at = [this](int i) -> Point& { return m_work[static_cast<std::size_t>(i)]; };
    const bool closed = m_spline->IsClosed() || m_spline->IsShaded();
    if (m_kind == 0) {
        // An anchor snaps onto its neighbouring anchors. On an open curve the first has no
        // previous and the last no next, and without these tests the wrapped indices would join
        // the two ends.
        if ((closed || m_index > 2) && within(p, at(m_prev3)))
            p = Point(at(m_prev3).x, at(m_prev3).y, p.z);
        if (!(!closed && m_index >= n - 3) && within(p, at(m_next3)))
            p = Point(at(m_next3).x, at(m_next3).y, p.z);
    } else {
        const Point& anchor = at(m_prev1);
        if (within(p, anchor))
            p = Point(anchor.x, anchor.y, p.z);
        // Within one pixel of the anchor's axis the handle becomes exactly horizontal or vertical.
        if (std::abs(p.x - anchor.x) <= pixel)
            p.x = anchor.x;
        if (std::abs(p.y - anchor.y) <= pixel)
            p.y = anchor.y;
    }
    SetNewPoint(p);
    // m_work still holds the previous move's result, so d is the step since then, not since the
    // start of the drag.
    const Point old = at(m_index);
    const Point d(p.x - old.x, p.y - old.y, 0);
    if (m_kind == 0) {
        at(m_prev1) += d;
        at(m_next1) += d;
    } else if (m_mirrorDrag) {
        at(m_prev2) -= d;
    } else {
        const Point a = at(m_prev1);
        const double length = m_oppositeLength;
        Point& opposite = at(m_prev2);
        // For an anchor at (10, 10), a length of 5 and the handle at (7, 10), the opposite handle
        // goes to (15, 10). With the handle exactly on its anchor there is no direction, so the
        // opposite one stays put.
        if (p.x != a.x && p.y != a.y)
            opposite = qk::FixedScale2D(Point(2 * a.x - p.x, 2 * a.y - p.y, opposite.z), a, length);
        else if (p.y == a.y && p.x != a.x)
            opposite = Point(p.x < a.x ? a.x + length : a.x - length, p.y, opposite.z);
        else if (p.x == a.x && p.y != a.y)
            opposite = Point(p.x, p.y < a.y ? a.y + length : a.y - length, opposite.z);
    }
    at(m_index) = p;
    if (m_kind != 0)
        MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(at(m_prev1), p);
    m_spline->SetControlPoints(m_work);
    CwPortBase* port = GetPort();
    if (!m_firstDrag && port)
        m_spline->Draw(port, nullptr);
    if (Page* page = m_spline->GetPage()) {
        // The dragged curve is the page's current one only while its points are drawn. The
        // previous one is restored below, so no return may be added in between.
        ZVSpline* previous = page->GetCurrentSpline();
        page->SetCurrentSpline(m_spline);
        if (port) {
            std::unique_ptr<ObjectHighlighterBase> highlighter =
                ZvServices::Tools()->MakeHighlighter(kLassoHighlighter, *page, port, nullptr);
            m_spline->DrawAdjustmentPoints(*highlighter, false, false);
        }
        Rect& dirty = DirtyRect();
        if (Empty(dirty))
            dirty = ControlBounds(*m_spline);
        else
            Unite(dirty, ControlBounds(*m_spline));
        page->SetCurrentSpline(previous);
    }
}

// Records the area the curve covers before it changes; OnMouseMove adds the area afterwards, so
// both get redrawn.
void SplineTracker::PrepareMouseMove()
{
    Rect& dirty = DirtyRect();
    if (Empty(dirty))
        dirty = ControlBounds(*m_spline);
    else
        Unite(dirty, ControlBounds(*m_spline));
}

bool SplineTracker::KeyModifiersChanged(bool, bool, bool, bool shift)
{
    const bool before = m_constrain;
    if (shift) {
        m_constrain = true;
        if (m_kind != 0)
            SetNewPoint(Constrained(GetCurrentPoint()));
    } else {
        // Releasing shift ends the constraint, except for a fragmentation line, which is then
        // constrained. The return value says whether the state changed.
        m_constrain = m_spline->IsMassFragmentation();
    }
    return before != m_constrain;
}

std::int16_t SplineTracker::FinishTracking()
{
    SetCursorVisibility(true);
    m_spline->Select();
    return 0;
}
