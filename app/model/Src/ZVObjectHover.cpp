// What every object shows while the pointer is over it (a frame, its adjustment points, its
// errors in a tip), the feedback of a lassoed object, and the polygons that hit testing uses.

#include "ZVObject.h"

#include "CwPoly.h"
#include "DocScale.h"
#include "Document.h"
#include "GraphicPrimitive.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "ZVGroupLikeThing.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvToolService.h"

#include <cmath>
#include <memory>

// Draws what an object shows under the pointer or the lasso and builds the regions it is hit by.
// OnEnter draws the hover feedback and the assignment flag and then puts up the tip; OnExit
// invalidates the highlights, draws the flags again with the opposite switch and drops the tip.
// The tip sits in one slot shared by all objects, so whichever object is left empties it. Screen
// distances such as the tolerance are multiplied by the scale factor to become document lengths.
class CwPopupTip;

namespace {

// The tip window that is showing, shared by all documents: at most one at a time.
std::shared_ptr<CwPopupTip>& PopupTipSlot()
{
    // Built on first use and returned by reference, so that callers can replace or reset the
    // shared pointer in place.
    static std::shared_ptr<CwPopupTip> tip;
    return tip;
}

int Tolerance() { return ZvServices::Preferences()->GetPrefInteger("tolerance"); }

double Factor(const DocScale* scale) { return scale ? scale->scale : 1.0; }

// The first corner is repeated as the fifth point, which closes the outline.
CwPoly Square(double left, double top, double right, double bottom, const DocScale* scale)
{
    using P = CwPoly::Point;
    return CwPoly({P(left, top, 0), P(right, top, 0), P(right, bottom, 0), P(left, bottom, 0), P(left, top, 0)}, scale);
}

}  // namespace

bool IsPopupTipShowing() { return static_cast<bool>(PopupTipSlot()); }

void ZVObject::OnEnter(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c)
{
    OnHover(highlighter, a, b, c);
    if (Document* document = m_page ? m_page->GetDocument() : nullptr)
        document->DrawObjectAssignmentFlag(highlighter, this, false);
    DisplayPopupTip();
}

// The frame is only the fallback: an object that has adjustment points for these switches shows
// the points and no frame.
void ZVObject::OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool) const
{
    if (!DrawAdjustmentPoints(highlighter, a, b))
        Highlight(highlighter);
}

void ZVObject::OnExit(const ObjectHighlighterBase& highlighter, bool, bool, bool)
{
    InvalidateSelectionHighlights();
    if (Document* document = m_page ? m_page->GetDocument() : nullptr) {
        document->DrawObjectAssignmentFlag(highlighter, this, true);
        document->DrawObjectAssignmentFlag(highlighter, GetFragment(), true);
    }
    PopupTipSlot().reset();
    SetSubIndexOfHit(SubIndex(-1));
}

void ZVObject::Highlight(const ObjectHighlighterBase& highlighter) const
{
    // The parent goes first, so the highlight of a nested object is drawn after those of the
    // parents around it.
    if (m_parent != nullptr)
        m_parent->Highlight(highlighter);
    HighlightObject(highlighter);
}

void ZVObject::HighlightObject(const ObjectHighlighterBase& highlighter) const { highlighter.Frame(GetBounds()); }

void ZVObject::DrawAssignmentFlag(const ObjectHighlighterBase& highlighter, const std::set<ZVObjectTag*>&) const
{
    Highlight(highlighter);
}

bool ZVObject::DrawAdjustmentPoints(const ObjectHighlighterBase& highlighter, bool a, bool b) const
{
    std::vector<Point> points;
    GetAdjustmentPoints(a, b, points);
    const double f = Factor(m_scale);
    for (const Point& p : points) {
        // Rect takes top, left, bottom, right, so y comes before x. With a factor of 2 the circle
        // reaches 6 units each way and is 12 across.
        const Rect circle{p.y - 3 * f, p.x - 3 * f, p.y + 3 * f, p.x + 3 * f};
        highlighter.AddPrimitive(GraphicPrimitive(circle, GraphicPrimitive::kStroke, 2, GraphicPrimitive::kOval, 0));
    }
    // OnHover relies on this result to decide whether the frame is still needed.
    return !points.empty();
}

bool ZVObject::IsHittingAdjustmentPoint(const Point& point, bool a, bool b) const
{
    std::vector<Point> points;
    GetAdjustmentPoints(a, b, points);
    // The reach is a square, not a circle, and its edge is outside: with tolerance 5 and factor 2,
    // a point 9.9 away on both axes hits and one 10 away misses.
    const double reach = Tolerance() * Factor(m_scale);
    for (const Point& q : points)
        if (std::fabs(q.x - point.x) < reach && std::fabs(q.y - point.y) < reach)
            return true;
    return false;
}

void ZVObject::DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    ZvToolService& tools = ZvServices::Tools().Get();
    const double f = Factor(m_scale);
    const double margin = tools.GetLassoMargin(false) * f;
    Rect r = GetBounds();
    r.top -= margin;
    r.left -= margin;
    r.bottom += margin;
    r.right += margin;
    // Comes after the margin and before the boxes, so that the hit boxes and the frame are both
    // placed on the final rectangle.
    tools.EnforceMinimumLassoSize(r, m_scale);
    if (CanScale()) {
        for (const Point& corner : {Point(r.left, r.top, 0), Point(r.right, r.top, 0), Point(r.left, r.bottom, 0),
                                    Point(r.right, r.bottom, 0)})
            highlighter.DrawOneHitBox(corner, 0);
    }
    // Independent of the corners above: an object that can both scale and distort gets eight
    // boxes.
    if (CanDistort()) {
        const double midX = (r.left + r.right) / 2;
        const double midY = (r.top + r.bottom) / 2;
        for (const Point& side :
             {Point(midX, r.top, 0), Point(midX, r.bottom, 0), Point(r.left, midY, 0), Point(r.right, midY, 0)})
            highlighter.DrawOneHitBox(side, 0);
    }
    // Moved only after the hit boxes are drawn, so the boxes keep the unshifted corners while the
    // frame starts one unit further in.
    r.top += 1.0;
    r.left += 1.0;
    highlighter.Frame(r);
}

void ZVObject::InvalidateHighlighting()
{
    qk::RectTemplate<long> r = GetCurBounds();
    ZvServices::Tools()->EnforceMinimumLassoSize(r);
    const double f = Factor(m_scale);
    // The margin is summed in document units and then divided by the factor to match the bounds,
    // which are in current coordinates. Tolerance 5, factor 2 and line width 4 give 24, then 12. A
    // factor of 0 skips the division.
    double m = 2 * Tolerance() * f + GetPropLineWid();
    if (f != 0)
        m /= f;
    const long grow = std::lround(m);
    r.top -= grow;
    r.left -= grow;
    r.bottom += grow;
    r.right += grow;
    if (CwPortBase* port = m_page ? m_page->GetPort() : nullptr)
        ZvServices::Platform()->InvalRect(*port, r);
}

CwPoly ZVObject::GetPickRegion() const
{
    const Point p = GetPos();
    const DocScale* pageScale = m_page ? m_page->GetScale() : nullptr;
    // Cut to a whole number: tolerance 3 at page scale 1.5 gives 4, so a position of 10 yields a
    // box from 6 to 15, one unit more on the right and bottom.
    const double b = std::trunc(Tolerance() * Factor(pageScale));
    return Square(p.x - b, p.y - b, p.x + b + 1, p.y + b + 1, m_scale);
}

CwPoly ZVObject::GetHighlightRegion(const Point& p) const
{
    const double f = Factor(m_scale);
    const double t = Tolerance();
    // Here the extra unit is scaled too: tolerance 3, factor 2 and a coordinate of 10 give 4 to
    // 18.
    return Square(p.x - t * f, p.y - t * f, p.x + (t + 1) * f, p.y + (t + 1) * f, m_scale);
}

void ZVObject::GetTipStrings(std::vector<std::string>& lines) const
{
    // IsInError is asked last, so a page without analysis errors costs no further work. Lines
    // already in the vector are kept.
    if (m_page == nullptr || m_page->GetAnalysisErrors().empty() || !IsInError(true))
        return;
    for (const AnalysisError* error : GetErrors(true))
        lines.push_back(error->message);
}

void ZVObject::DisplayPopupTip()
{
    std::vector<std::string> lines;
    GetTipStrings(lines);
    if (lines.empty() || m_page == nullptr)
        return;
    const qk::RectTemplate<long> beside = m_page->GetScale()->InternToCurRect(GetPickRegion().GetBounds());
    CwPortBase* port = m_page->GetPort();
    std::shared_ptr<CwPopupTip>& slot = PopupTipSlot();
    // The present tip is passed in and the result takes its place, so the slot still holds at most
    // one.
    slot = ZvServices::Platform()->CreatePopupTip(port, beside, lines, slot);
}

// ---- polygons ----

CwPoly ZVObject::GetBoundsAsPoly(const Rect& r) const
{
    using P = CwPoly::Point;
    return CwPoly({P(r.left, r.bottom, 0), P(r.left, r.top, 0), P(r.right, r.top, 0), P(r.right, r.bottom, 0),
                   P(r.left, r.bottom, 0)},
                  m_scale);
}

CwPoly ZVObject::GetBoundsAsPoly() const { return GetBoundsAsPoly(GetBounds()); }

bool ZVObject::IsInPolygon(const CwPoly& polygon) const
{
    const Point p = GetPos();
    return polygon.IsInside(p.x, p.y);
}

bool ZVObject::IsInPolygon(const CwPoly& polygon, const qk::RectTemplate<long>& rect) const
{
    // Without a scale the rectangle cannot be converted to document units, so the answer is no.
    if (m_scale == nullptr)
        return false;
    return IsInPolygon(polygon, m_scale->CurToInternRect(rect));
}

bool ZVObject::IsInPolygon(const CwPoly& polygon, const Rect& rect) const { return polygon.IsInside(rect); }
