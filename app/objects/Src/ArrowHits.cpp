// Finding an arrow under the mouse: hits on the shaft, arc and heads, the numbered handles and
// their points, cursors, snapping onto other arrows while dragged, hover highlights, the shaft
// ends of double shafts, the half arrows of a curved equilibrium arrow, and the re-aiming of
// an attached arrow when its target's chemistry changes.

#include "ArrowObject.h"

#include "ArrowGeometry.h"

#include "Document.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PortGuards.h"
#include "RxnInterpreter.h"
#include "ToolState.h"
#include "ZVSpline.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"
#include "qkGeometry.h"

#include <cmath>
#include <numbers>

namespace {

using arrowgeom::BoundsCentre;
using arrowgeom::FullOr;
using arrowgeom::IsHead;
using arrowgeom::Length3;

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

// Translates between mouse positions, handle numbers and points on the arrow, and the remaining
// hover, cursor, snap and chemistry code builds on that. GetSubObjectHit turns a position into a
// handle number and GetSubObjectHitPoint turns a number back into a point, so the numbering must
// stay the same in both and in the cursor code. The field m_end has two roles: it is the tail of a
// straight arrow but the centre of the circle when arcAngle is not zero, which is why the tail is
// read through GetTailPoint. A curved equilibrium arrow is not measured directly;
// GetCurvedEquilibriumSubarrows fills two temporary arrows, and their answers are passed on.
constexpr ToolID kToolArrow = ToolID(1);
constexpr ToolID kToolEraser = ToolID(5);
constexpr ToolID kToolLasso = ToolID(6);
constexpr ToolID kToolPushElectrons = ToolID(40);

// Which barbs exist: head true and false sides, tail true and false sides.
struct Barbs {
    bool head[2];
    bool tail[2];
};

// Index 0 is the left half and index 1 the right, so loops over k pass k == 0 as the side flag of
// GetHeadBarb and GetTailBarb. Head barbs need only a non-zero head size, while tail barbs depend
// on HasHeads.
Barbs ExistingBarbs(const ZVArrowObject& a)
{
    const ArrowSettings& s = a.Settings();
    const bool sized = s.headSize != 0;
    const bool heads = a.HasHeads();
    return {{sized && FullOr(s.headPosition, kZVXArrowHeadPosition_HalfLeft),
             sized && FullOr(s.headPosition, kZVXArrowHeadPosition_HalfRight)},
            {heads && FullOr(s.tailPosition, kZVXArrowHeadPosition_HalfLeft),
             heads && FullOr(s.tailPosition, kZVXArrowHeadPosition_HalfRight)}};
}

}  // namespace

// The result is bound to this arrow's page but owned by the caller, and it disappears with the
// unique_ptr. It carries none of this arrow's settings until GetCurvedEquilibriumSubarrows copies
// them.
std::unique_ptr<ZVArrowObject> ZVArrowObject::TemporaryArrow() const
{
    return std::make_unique<ZVArrowObject>(GetPage());
}

// ---- handles ----

ZVObject::Point ZVArrowObject::GetSubObjectHitPoint(int i) const
{
    const ArrowSettings& s = m_settings;
    if (i == 1)
        return GetTailPoint();
    if (i == 0)
        return m_head;
    // The middle handle is withheld for wavy shafts and for spaced shafts with angle heads. A
    // request for 2 then runs on to one of the fallbacks below and gives the head point.
    if (i == 2 && !s.wavy && !(IsDoubleShafted() && s.headType == kZVXArrowHeadType_Angle) &&
        !(s.shaftSpacing != 0 && !IsEquilibriumForm() && s.headType == kZVXArrowHeadType_Angle))
        return GetMidPoint();
    if (s.headSize <= 0)
        return m_head;
    // The straight case asks GetShaftEnd for 9 to 12, and GetShaftEnd sends the curved case back
    // here. Both test IsCurvedEquilibrium, and that shared test is what keeps the two from calling
    // each other without end.
    if (!IsCurvedEquilibrium()) {
        const bool heads = HasHeads();
        switch (i) {
        case 3:
            return s.shaftSpacing == 0 || IsEquilibriumForm() ? GetHeadBase() : m_head;
        case 4:
            return FullOr(s.headPosition, kZVXArrowHeadPosition_HalfLeft) ? GetHeadBarb(true) : m_head;
        case 5:
            return FullOr(s.headPosition, kZVXArrowHeadPosition_HalfRight) ? GetHeadBarb(false) : m_head;
        case 6:
            return heads && IsHead(s.tailPosition) ? GetTailBase() : m_head;
        case 7:
            return heads && FullOr(s.tailPosition, kZVXArrowHeadPosition_HalfLeft) ? GetTailBarb(true) : m_head;
        case 8:
            return heads && FullOr(s.tailPosition, kZVXArrowHeadPosition_HalfRight) ? GetTailBarb(false) : m_head;
        case 9:
            return GetShaftEnd(true, true);
        case 10:
            return GetShaftEnd(true, false);
        case 11:
            return GetShaftEnd(false, true);
        case 12:
            return GetShaftEnd(false, false);
        default:
            return m_head;
        }
    }
    // Declared before the temporary arrows so that it is destroyed after them: their setup, use
    // and destruction all happen while it is in force.
    const UndoDisabler quiet(DocumentOf(this));
    const std::unique_ptr<ZVArrowObject> a = TemporaryArrow();
    const std::unique_ptr<ZVArrowObject> b = TemporaryArrow();
    GetCurvedEquilibriumSubarrows(*a, *b);
    const bool left = s.headPosition == kZVXArrowHeadPosition_HalfLeft;
    switch (i) {
    case 3:
        return left ? a->GetHeadBase() : b->GetHeadBase();
    case 4:
        return left ? a->GetHeadBarb(true) : m_head;
    case 5:
        return left ? m_head : b->GetHeadBarb(false);
    case 6:
        return left ? b->GetTailBase() : a->GetTailBase();
    case 7:
        return left ? b->GetTailBarb(true) : m_head;
    case 8:
        return left ? m_head : a->GetTailBarb(false);
    // Handles 9 and 12 are the two ends of the first sub-arrow, 10 and 11 those of the second.
    // GetShaftEnd pairs the straight shafts the same way.
    case 9:
        return a->GetHeadPoint();
    case 10:
        return b->GetHeadPoint();
    case 11:
        return b->GetTailPoint();
    case 12:
        return a->GetTailPoint();
    default:
        return m_head;
    }
}

// Picks the shaft ends that can be dragged to change the ratio, and returns how many of the two
// outputs were set. A ratio of 0.5 with a right half head gives handle 9 alone, a ratio of 2 gives
// handle 11 alone, and a ratio of exactly 1 gives both 9 and 11. With a return of 0 neither output
// is touched.
int ZVArrowObject::GetEquilibriumAdjustmentPoints(Point& first, Point& second) const
{
    if (!IsEquilibriumForm())
        return 0;
    const double r = m_settings.equilibriumRatio;
    const bool right = m_settings.headPosition == kZVXArrowHeadPosition_HalfRight;
    if (r < 1) {
        first = GetSubObjectHitPoint(right ? 9 : 12);
        return 1;
    }
    if (r > 1) {
        first = GetSubObjectHitPoint(right ? 11 : 10);
        return 1;
    }
    first = GetSubObjectHitPoint(right ? 9 : 10);
    second = GetSubObjectHitPoint(right ? 11 : 12);
    return 2;
}

// Appends to the vector without clearing it, and adds nothing unless the current tool is the lasso
// or the arrow tool.
void ZVArrowObject::GetAdjustmentPoints(bool firstFlag, bool secondFlag, std::vector<Point>& points) const
{
    const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
    if (tool != kToolLasso && tool != kToolArrow)
        return;
    // In this mode the ratio points replace the ordinary handles. The first point can be pushed
    // unchecked because the equilibrium form was just tested, so the count is 1 or 2.
    if (secondFlag && IsEquilibriumForm()) {
        Point a;
        Point b;
        const int n = GetEquilibriumAdjustmentPoints(a, b);
        points.push_back(a);
        if (n == 2)
            points.push_back(b);
        return;
    }
    if (tool == kToolArrow && firstFlag)
        return;
    const Barbs barbs = ExistingBarbs(*this);
    const auto addBarbs = [&] {
        if (barbs.head[0])
            points.push_back(GetHeadBarb(true));
        if (barbs.head[1])
            points.push_back(GetHeadBarb(false));
    };
    const auto addTailBarbs = [&] {
        if (barbs.tail[0])
            points.push_back(GetTailBarb(true));
        if (barbs.tail[1])
            points.push_back(GetTailBarb(false));
    };
    // An attached arrow offers its barbs only, just as GetSubObjectHit reports nothing but barbs
    // for it.
    if (IsAttached()) {
        addBarbs();
        addTailBarbs();
        return;
    }
    const ArrowSettings& s = m_settings;
    points.push_back(GetTailPoint());
    if (!s.wavy && !(s.shaftSpacing != 0 && !IsEquilibriumForm() && s.headType == kZVXArrowHeadType_Angle))
        points.push_back(GetMidPoint());
    points.push_back(m_head);
    // A base handle makes sense where one head sits on one shaft, or on an equilibrium pair; other
    // spaced shafts get none.
    const bool plain = s.shaftSpacing == 0 || IsEquilibriumForm();
    if (s.headSize != 0 && plain && IsHead(s.headPosition))
        points.push_back(GetHeadBase());
    addBarbs();
    if (s.headSize != 0 && plain && HasHeads() && IsHead(s.tailPosition))
        points.push_back(GetTailBase());
    addTailBarbs();
}

// ---- hits ----

bool ZVArrowObject::Near(const Point& p) const
{
    const double tol = GetInternTolerance();
    const Rect b = GetBounds();
    // Everything below is reached only inside the widened bounds, so a part drawn outside
    // GetBounds can never be hit. The 1e-10 absorbs rounding for points lying exactly on the edge.
    if (!(b.left - tol <= p.x + 1e-10 && p.x < b.right + tol + 1e-10 && b.top - tol <= p.y + 1e-10 &&
          p.y < b.bottom + tol + 1e-10))
        return false;
    const ArrowSettings& s = m_settings;
    const auto near = [tol](const Point& a, const Point& c) {
        return std::fabs(a.x - c.x) <= tol && std::fabs(a.y - c.y) <= tol;
    };
    if (s.arcAngle != 0) {
        if (near(p, m_head) || near(p, GetTailPoint()))
            return true;
        if (m_block && m_block->Near(p))
            return true;
        // The two sub-arrows decide alone here. The return also skips the arrow's own arc and the
        // m_headEnd and m_tailEnd tests at the bottom.
        if (IsEquilibriumForm()) {
            const UndoDisabler quiet(DocumentOf(this));
            const std::unique_ptr<ZVArrowObject> first = TemporaryArrow();
            const std::unique_ptr<ZVArrowObject> second = TemporaryArrow();
            GetCurvedEquilibriumSubarrows(*first, *second);
            return first->Near(p) || second->Near(p);
        }
        if (m_arc) {
            if (m_arc->Near(p))
                return true;
        } else {
            // Without an arc object the hit is worked out from the circle around m_end: the
            // distance to the centre must match the head's radius within the tolerance, and the
            // direction must lie within the swept angle.
            const double r1 = std::hypot(p.x - m_end.x, p.y - m_end.y);
            const double r2 = std::hypot(m_head.x - m_end.x, m_head.y - m_end.y);
            if (std::fabs(r1 - r2) <= tol) {
                double a = std::atan2(p.y - m_end.y, p.x - m_end.x);
                const double h = std::atan2(m_head.y - m_end.y, m_head.x - m_end.x);
                const double e = h + s.arcAngle * std::numbers::pi / 180;
                const double lo = std::min(h, e);
                const double hi = std::max(h, e);
                // atan2 yields -180 to 180 degrees, while the sweep may run past that. With the
                // head at 170 degrees and an arc of 40 the range is 170 to 210; a point at -170 is
                // lifted to 190 and counts as a hit. A point outside the sweep ends up below lo
                // after the second loop and fails.
                while (a < lo)
                    a += 2 * std::numbers::pi;
                while (a > hi)
                    a -= 2 * std::numbers::pi;
                if (lo <= a && a <= hi)
                    return true;
            }
        }
    } else {
        // Spacing takes precedence over wavy, and wavy over bold. The chosen width is allowed on
        // each side of the centre line, on top of the tolerance.
        const double w = s.shaftSpacing > 0 ? s.shaftSpacing * GetPropLineWid()
            : s.wavy                        ? GetPropBoldWid() + GetPropLineWid()
            : s.bold                        ? GetPropBoldWid()
                                            : GetPropLineWid();
        if (qk::DistToLineSegment2D(p, m_head, m_end) <= w + tol)
            return true;
        // For double shafts the barb lines are tested here one by one. A hollow head also has
        // edges running from the barbs back to its base, so those count too.
        if (IsDoubleShafted() && s.headSize != 0) {
            const Barbs barbs = ExistingBarbs(*this);
            const Point tail = GetTailPoint();
            const bool hollow = s.headType == kZVXArrowHeadType_Hollow;
            for (int k = 0; k < 2; ++k) {
                if (barbs.head[k]) {
                    const Point barb = GetHeadBarb(k == 0);
                    if (qk::DistToLineSegment2D(p, barb, m_head) <= tol ||
                        (hollow && qk::DistToLineSegment2D(p, barb, GetHeadBase()) <= tol))
                        return true;
                }
                if (barbs.tail[k]) {
                    const Point barb = GetTailBarb(k == 0);
                    if (qk::DistToLineSegment2D(p, barb, tail) <= tol ||
                        (hollow && qk::DistToLineSegment2D(p, barb, GetTailBase()) <= tol))
                        return true;
                }
            }
        }
    }
    if (m_headEnd && m_headEnd->Near(p, tol))
        return true;
    return m_tailEnd && m_tailEnd->Near(p, tol);
}

// The bounds, both end points and, for a curved arrow, the arc itself must all be inside. A curved
// arrow that has no m_arc is reported as not inside.
bool ZVArrowObject::IsInPolygon(const CwPoly& poly) const
{
    const Rect b = GetBounds();
    if (!poly.IsInside(b) || !poly.IsInside(m_head.x, m_head.y))
        return false;
    const Point tail = GetTailPoint();
    if (!poly.IsInside(tail.x, tail.y))
        return false;
    return m_settings.arcAngle == 0 || (m_arc && m_arc->IsInPolygon(poly));
}

bool ZVArrowObject::IsHitByTool(ToolID tool, const Point&, bool shift, bool) const
{
    switch (tool) {
    case kToolPushElectrons:
        return IsAttached();
    case kToolEraser:
    case kToolLasso:
        return true;
    case kToolArrow:
        // Shift with an existing lasso or sub-selection leaves the arrow unhit by the arrow tool.
        return !(shift && (IsAnythingLassoed() || GetNumSubselected() > 0));
    default:
        return false;
    }
}

// Returns the first handle whose box contains the point, or -1. Handles can overlap on short
// arrows, so the order of the tests is the priority: the ends win over the middle, and head barbs
// win over the head base.
int ZVArrowObject::GetSubObjectHit(const Point& p) const
{
    // The box is one pixel wider than the general tolerance, and each axis is compared separately,
    // so the area is a square. UpdateCursor repeats this size for the ratio points; change both
    // together.
    const double t = GetInternTolerance() + PixelSize();
    const auto hits = [&](const Point& h) { return std::fabs(h.x - p.x) < t && std::fabs(h.y - p.y) < t; };
    const Barbs barbs = ExistingBarbs(*this);
    // Returns the first handle number plus k, so the left barb must be numbered directly before
    // the right one: 4 and 5 at the head, 7 and 8 at the tail.
    const auto barbHit = [&](bool headEnd, int first) -> int {
        const bool* exists = headEnd ? barbs.head : barbs.tail;
        for (int k = 0; k < 2; ++k)
            if (exists[k] && hits(headEnd ? GetHeadBarb(k == 0) : GetTailBarb(k == 0)))
                return first + k;
        return -1;
    };
    if (IsAttached()) {
        const int h = barbHit(true, 4);
        return h >= 0 ? h : barbHit(false, 7);
    }
    const ArrowSettings& s = m_settings;
    if (hits(m_head))
        return 0;
    if (hits(GetTailPoint()))
        return 1;
    if (!s.wavy && !(IsDoubleShafted() && s.headType == kZVXArrowHeadType_Angle) && hits(GetMidPoint()))
        return 2;
    if (!HasHeads())
        return -1;
    if (const int h = barbHit(true, 4); h >= 0)
        return h;
    const bool equilibrium = IsEquilibriumForm();
    if (IsHead(s.headPosition) && (s.shaftSpacing == 0 || equilibrium) && hits(GetHeadBase()))
        return 3;
    if (const int h = barbHit(false, 7); h >= 0)
        return h;
    if (IsHead(s.tailPosition) && hits(GetTailBase()))
        return 6;
    // A ratio of exactly 1 passes both this test and the next, so the head end is tried first and
    // the tail end after it.
    if (equilibrium && s.equilibriumRatio >= 1) {
        const bool right = s.headPosition == kZVXArrowHeadPosition_HalfRight;
        if (hits(GetShaftEnd(true, right)))
            return right ? 9 : 10;
    }
    if (equilibrium && s.equilibriumRatio <= 1) {
        const bool right = s.tailPosition == kZVXArrowHeadPosition_HalfRight;
        if (hits(GetShaftEnd(false, right)))
            return right ? 11 : 12;
    }
    return -1;
}

// The cursor is left as the caller set it whenever no case applies, for instance when no handle is
// hit or the hit is a shaft end, 9 to 12.
void ZVArrowObject::UpdateCursor(short& cursor, ToolID tool, const Point& p, bool shift, bool option) const
{
    // The push-electrons tool, and the arrow tool without shift, go straight to the handle tests.
    // Otherwise the current tool must be lasso or arrow and the point must be on an adjustment
    // point.
    if (!(tool == kToolPushElectrons || (tool == kToolArrow && !shift))) {
        const std::int32_t current = ZvServices::Tools()->GetCurrentTool();
        if ((current != kToolLasso && current != kToolArrow) || !IsHittingAdjustmentPoint(p, shift, option))
            return;
    }
    // With option held only the ratio points matter. The count is checked before each point
    // because an arrow that is not an equilibrium leaves both unset.
    if (option) {
        Point a;
        Point b;
        const int n = GetEquilibriumAdjustmentPoints(a, b);
        const double t = GetInternTolerance() + PixelSize();
        const auto hits = [&](const Point& h) { return std::fabs(h.x - p.x) < t && std::fabs(h.y - p.y) < t; };
        if ((n >= 1 && hits(a)) || (n >= 2 && hits(b)))
            cursor = 135;
        return;
    }
    const int h = GetSubObjectHit(p);
    if (h == 0 || h == 1) {
        cursor = 136;
    } else if (h == 2) {
        cursor = 135;
    } else if (HasHeads()) {
        const Barbs barbs = ExistingBarbs(*this);
        if (h == 3 && (m_settings.shaftSpacing == 0 || IsEquilibriumForm()))
            cursor = 135;
        else if ((h == 4 && barbs.head[0]) || (h == 5 && barbs.head[1]) || (h == 7 && barbs.tail[0]) ||
                 (h == 8 && barbs.tail[1]))
            cursor = 136;
        else if (h == 6 && IsHead(m_settings.tailPosition))
            cursor = 135;
    }
}

// Returns the extra move to add to delta so that the head, tail or middle lands on a handle of
// another arrow, or a zero point when nothing is in reach. If the tail would land at (98, 51) and
// hits a head at (100, 50), the result is (2, -1).
ZVObject::Point ZVArrowObject::SnapWhenDragging(const Point& delta) const
{
    Page* page = GetPage();
    if (!page || page->Arrows().size() < 2)
        return {};
    // The search area is this arrow's bounds at the dragged position, grown by twice the
    // tolerance. It only filters out distant arrows; the real decision is made by GetSubObjectHit.
    const double grow = 2 * GetInternTolerance();
    Rect search = GetBounds();
    // The Rect constructor takes top, left, bottom, right, so y values come before x values.
    search = Rect(search.top - grow + delta.y, search.left - grow + delta.x, search.bottom + grow + delta.y,
                  search.right + grow + delta.x);
    for (ZVArrow* other : page->Arrows()) {
        auto* arrow = Of(other);
        if (!arrow || arrow == this || arrow->IsDeleted() || !arrow->GetBounds().Overlaps(search))
            continue;
        for (const Point& from : {m_head, GetTailPoint(), GetMidPoint()}) {
            const Point q = from + delta;
            const int k = arrow->GetSubObjectHit(q);
            // Only ends and middles attract. An attached arrow reports just barbs or -1 and so
            // never attracts. The first match wins, not the nearest, so the result depends on the
            // order of the page's arrows.
            if (k >= 0 && k <= 2)
                return arrow->GetSubObjectHitPoint(k) - q;
        }
    }
    return {};
}

// ---- highlights ----

void ZVArrowObject::HighlightObject(const ObjectHighlighterBase& h) const
{
    const int part = GetSubIndexOfHit();
    if (part >= 0 && part <= 2)
        h.DrawOneHitBox(GetSubObjectHitPoint(part), 0);
    else
        ZVArrow::HighlightObject(h);
}

// When no part is hit the index falls through to the head point, so the error is framed there.
void ZVArrowObject::HighlightError(const ObjectHighlighterBase& h) const
{
    h.Frame(GetHighlightRegion(GetSubObjectHitPoint(GetSubIndexOfHit())));
}

namespace {

// Every reaction step of the page read with this arrow.
template <class Each>
void ForEachStepOf(const ZVArrowObject& arrow, Each each)
{
    Page* page = arrow.GetPage();
    if (!page || !ZvServices::Preferences()->GetPrefBool("showRxnInterpretation"))
        return;
    const RxnInterpreter* reading = page->AllObjects().GetRxnInterpreter();
    if (!reading)
        return;
    for (const RxnReactionStep& step : reading->GetAllRxnReactionStep())
        if (step.arrow == &arrow)
            each(step);
}

}  // namespace

// The base class reacts first. An attached arrow under the push-electrons tool marks its source
// and target; in the other cases the objects of its reaction steps are framed.
void ZVArrowObject::OnEnter(const ObjectHighlighterBase& h, bool a, bool b, bool c)
{
    ZVArrow::OnEnter(h, a, b, c);
    if (ZvServices::Tools()->GetCurrentTool() == kToolPushElectrons && IsAttached()) {
        HighlightLinkedObjects(h);
        return;
    }
    // The highlighter draws in one colour, so the four roles are framed alike.
    ForEachStepOf(*this, [&h](const RxnReactionStep& step) {
        for (const auto* list : {&step.reactants, &step.products, &step.objectsAboveArrow, &step.objectsBelowArrow})
            for (const ZVObject* object : *list)
                h.Frame(object->GetBounds());
    });
}

// Branches on the same conditions as OnEnter, so that the objects marked there are the ones
// invalidated here. A change to one must be made in the other.
void ZVArrowObject::OnExit(const ObjectHighlighterBase& h, bool a, bool b, bool c)
{
    ZVArrow::OnExit(h, a, b, c);
    if (ZvServices::Tools()->GetCurrentTool() == kToolPushElectrons && IsAttached()) {
        UnHighlightLinkedObjects();
        return;
    }
    ForEachStepOf(*this, [](const RxnReactionStep& step) {
        for (const auto* list : {&step.reactants, &step.products, &step.objectsAboveArrow, &step.objectsBelowArrow})
            for (ZVObject* object : *list)
                object->InvalidateHighlighting();
    });
}

void ZVArrowObject::HighlightLinkedObjects(const ObjectHighlighterBase& h)
{
    Page* page = GetPage();
    if (!IsAttached() || !page)
        return;
    // The lasso selection is dropped before the linked objects are marked, so hovering in this
    // mode changes the selection.
    page->NothingLassoed();
    // Links are held as object ids and looked up afresh each time; an id that no longer resolves
    // is skipped.
    for (std::int32_t id : {m_source, m_target})
        if (ZVObject* object = page->GetObjectByID(id))
            object->Highlight(h);
}

void ZVArrowObject::UnHighlightLinkedObjects()
{
    Page* page = GetPage();
    if (!IsAttached() || !page)
        return;
    for (std::int32_t id : {m_source, m_target})
        if (ZVObject* object = page->GetObjectByID(id))
            object->InvalidateHighlighting();
}

// Re-aims the arrow from the centre of its source to the centre of the changed object. It acts
// only when that object is the target and the document is already marked as modified; a change to
// the source is ignored.
void ZVArrowObject::OnChemistryChange(const ZVObject* changed)
{
    Page* page = GetPage();
    Document* document = page ? page->GetDocument() : nullptr;
    if (!document || !document->IsModified() || !changed || changed->GetID() != m_target)
        return;
    // The fixed angle and fixed length switches are globals. They are turned off so that the arrow
    // can take whatever angle and length the new centres need, and must be put back on every way
    // out, including an exception from the alignment.
    const bool angle = gFixedAng;
    const bool length = gFixedLen;
    gFixedAng = gFixedLen = false;
    try {
        ModifiedBounds();
        if (const ZVObject* source = page->GetObjectByID(m_source))
            AlignWithTarget(BoundsCentre(source->GetBounds()), BoundsCentre(changed->GetBounds()));
    } catch (...) {
        gFixedAng = angle;
        gFixedLen = length;
        throw;
    }
    gFixedAng = angle;
    gFixedLen = length;
}

// ---- shaft ends and sub-arrows ----

ZVObject::Point ZVArrowObject::GetShaftEnd(bool atHeadEnd, bool side) const
{
    const ArrowSettings& s = m_settings;
    if (IsCurvedEquilibrium())
        return GetSubObjectHitPoint(atHeadEnd ? (side ? 9 : 10) : (side ? 11 : 12));
    const Point tail = GetTailPoint();
    if (s.shaftSpacing == 0)
        return atHeadEnd ? m_head : tail;
    const Point v = m_head - tail;
    Point n(-v.y, v.x, 0);
    const double l = std::hypot(v.x, v.y);
    // When head and tail coincide there is no direction to scale, so n stays practically zero and
    // the ends fall on the arrow's own points.
    if (l > 1e-10)
        n = n * (s.shaftSpacing * GetPropLineWid() / 2 / l);
    if (side)
        n = n * -1;
    const Point fallback = atHeadEnd ? m_head + n : tail - n;
    if (s.arcAngle != 0 || !IsEquilibriumForm() || s.equilibriumRatio == 1)
        return fallback;
    const bool angle = s.headType == kZVXArrowHeadType_Angle;
    const double r = s.equilibriumRatio;
    if (r < 1) {
        // A ratio below 1 shortens the shaft of handles 9 and 12 equally at both ends. For a
        // length of 100 and a ratio of 0.5 the offset is 25, so that shaft runs from 25 to 75. An
        // end moves only if its half head is on that side or the heads are angles.
        const Point off = (m_head - tail) * ((1 - r) / 2);
        if (atHeadEnd && side && (s.headPosition == kZVXArrowHeadPosition_HalfRight || angle))
            return m_head - off + n;
        if (!atHeadEnd && !side && (s.tailPosition == kZVXArrowHeadPosition_HalfLeft || angle))
            return tail + off - n;
        return fallback;
    }
    // Above 1 the other shaft, handles 10 and 11, is shortened by the inverse ratio, measured from
    // the tail to the head base. With 90 between them and a ratio of 2, each end moves by 22.5.
    const Point off = (GetHeadBase() - tail) * ((1 - 1 / r) / 2);
    if (atHeadEnd && !side && (s.headPosition == kZVXArrowHeadPosition_HalfLeft || angle))
        return m_head - off + n;
    if (!atHeadEnd && side && (s.tailPosition == kZVXArrowHeadPosition_HalfRight || angle))
        return tail + off - n;
    return fallback;
}

namespace {

// The 2-D map that takes a to a2 and b to b2 (a rotation, scale and move).
qk::MatrixTemplate2D<double> MapTwoPoints(const Point& a, const Point& b, const Point& a2, const Point& b2)
{
    const double ux = b.x - a.x;
    const double uy = b.y - a.y;
    const double vx = b2.x - a2.x;
    const double vy = b2.y - a2.y;
    const double l2 = ux * ux + uy * uy;
    qk::MatrixTemplate2D<double> m;
    // Coinciding source points define no rotation or scale, so only the move is set and the
    // division by l2 is avoided.
    if (l2 == 0) {
        m.e = a2.x - a.x;
        m.f = a2.y - a.y;
        return m;
    }
    // These are the cosine and sine already multiplied by the scale. Taking (0, 0) and (1, 0) to
    // (5, 5) and (5, 7) gives 0 and 2: a quarter turn at double size, followed by a move of (5,
    // 5).
    const double cosk = (ux * vx + uy * vy) / l2;
    const double sink = (ux * vy - uy * vx) / l2;
    m.a = cosk;
    m.b = sink;
    m.c = -sink;
    m.d = cosk;
    m.e = a2.x - (cosk * a.x - sink * a.y);
    m.f = a2.y - (sink * a.x + cosk * a.y);
    return m;
}

}  // namespace

// Sets up two single-shaft arrows on concentric arcs, the first carrying only the head-end head
// and the second only the tail-end head. The arguments are overwritten, so they should be
// temporaries, and callers hold an UndoDisabler around the call.
void ZVArrowObject::GetCurvedEquilibriumSubarrows(ZVArrowObject& first, ZVArrowObject& second) const
{
    const ArrowSettings& s = m_settings;
    for (ZVArrowObject* a : {&first, &second}) {
        a->SetDrawSettings(GetOwnDrawSettings());
        a->SetDashed(s.dashed);
        a->SetBold(s.bold, false);
        a->SetArcAngle(s.arcAngle);
        // Each part stands for one shaft of the pair, so the spacing is spent on the offset
        // between them and not passed on.
        a->SetShaftSpacing(0);
        a->SetArrowHeadType(s.headType);
        a->SetHeadCenterSize(s.headCenterSize);
        a->SetHeadSize(s.headSize);
        a->SetHeadWidth(s.headWidth);
    }
    Point u = m_head - m_end;
    if (Length3(u) > 1e-10)
        u = u * (1 / Length3(u));
    // Each arc is shifted along the radius by half the spacing. With centre (0, 0), head (50, 0),
    // spacing 4, line width 1 and a positive arc angle, the first starts at (48, 0) and the second
    // at (52, 0). A negative angle swaps them.
    const double f = s.shaftSpacing * GetPropLineWid() / 2;
    const double sign = s.arcAngle > 0 ? -1 : 1;
    const Point h1 = m_head + u * (f * sign);
    const Point h2 = m_head - u * (f * sign);
    const double r = s.equilibriumRatio;
    if (r == 1) {
        // Start is the head end in these setters, and the end argument is the centre of the arc,
        // not the tail.
        first.SetStartAndEnd(h1, m_end);
        first.SetHeadPositionTail(kZVXArrowHeadPosition_None);
        first.SetHeadPositionStart(s.headPosition);
        second.SetStartAndEnd(h2, m_end);
        second.SetHeadPositionStart(kZVXArrowHeadPosition_None);
        second.SetHeadPositionTail(s.tailPosition);
    } else {
        first.SetArcAngle(s.arcAngle);
        first.SetStartAndEnd(h1, m_end);
        first.SetHeadPositionTail(kZVXArrowHeadPosition_None);
        first.SetHeadPositionStart(s.headPosition);
        const Point m = GetMidPoint();
        Point w = m - m_end;
        if (Length3(w) > 1e-10)
            w = w * (1 / Length3(w));
        const Point t(w.x * f * sign, w.y * f * sign, 0);
        if (std::fabs(r) < 1) {
            // The angle must be reduced before the midpoint is read for the map. With 90 degrees
            // and a ratio of 0.5 the arc becomes 45 degrees; the map then keeps its centre and
            // turns its middle onto the middle of the whole arrow, so it is shortened evenly at
            // both ends.
            first.SetArcAngle(std::fabs(r) * s.arcAngle);
            first.Transform(MapTwoPoints(first.GetEndPoint(), first.GetMidPoint(), m_end, m + t));
            second.SetArcAngle(s.arcAngle);
            second.SetStartAndEnd(h2, m_end);
            second.SetHeadPositionStart(kZVXArrowHeadPosition_None);
            second.SetHeadPositionTail(s.tailPosition);
        } else {
            first.SetArcAngle(s.arcAngle);
            first.SetStartAndEnd(h1, m_end);
            second.SetStartAndEnd(h2, m_end);
            second.SetHeadPositionStart(kZVXArrowHeadPosition_None);
            second.SetHeadPositionTail(s.tailPosition);
            // Above 1 the second arc is the short one. The same method applies with the inverse
            // ratio, and t is subtracted because this arc lies on the other side of the radius.
            second.SetArcAngle(s.arcAngle / std::fabs(r));
            second.Transform(MapTwoPoints(second.GetEndPoint(), second.GetMidPoint(), m_end, m - t));
        }
    }
    first.Validate();
    second.Validate();
}
