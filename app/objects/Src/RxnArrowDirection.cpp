// An arrow as a drawn reaction reads it, the closeness of points to rectangles and the orderings
// along an arrow.

#include "RxnInterpreter.h"

#include "ZVArrow.h"
#include "ZVXArrowHead.h"

#include <cmath>

double gdMedianBondLength = 0;

bool RxnDrawsHead(std::int32_t position)
{
    return position == kZVXArrowHeadPosition_Full || position == kZVXArrowHeadPosition_HalfLeft ||
        position == kZVXArrowHeadPosition_HalfRight;
}

// ---- the arrow as it reads ----

bool ZVArrow::IsReversed() const
{
    // True only when the sole drawn head sits at the tail end; an arrow with drawn heads at both
    // ends still reads forward.
    return GetHeadSize() != 0 && !RxnDrawsHead(GetHeadPositionAtHead()) && RxnDrawsHead(GetHeadPositionAtTail());
}

bool ZVArrow::IsStraightWithHead() const
{
    return GetArcAngle() == 0 && GetHeadSize() != 0 &&
        !(GetHeadPositionAtHead() == kZVXArrowHeadPosition_None &&
          GetHeadPositionAtTail() == kZVXArrowHeadPosition_None);
}

// This is the end the arrow points to: GetApparentDirection subtracts the tail from it, so the
// vector runs from tail to tip.
ZVObject::Point ZVArrow::GetApparentStartPoint() const { return IsReversed() ? GetEndPoint() : GetHeadPoint(); }

ZVObject::Point ZVArrow::GetApparentEndPoint() const { return IsReversed() ? GetHeadPoint() : GetEndPoint(); }

ZVObject::Point ZVArrow::GetApparentTailPoint() const { return IsReversed() ? GetHeadPoint() : GetTailPoint(); }

ZVObject::Point ZVArrow::GetApparentDirection() const { return GetApparentStartPoint() - GetApparentTailPoint(); }

// Returns 0 for a missing, curved or headless arrow, 1 for a nearly horizontal and 2 for a nearly
// vertical one, 3 and 4 for slanted arrows pointing down and up, as y grows downward.
int FindArrowDirection(const ZVArrow* arrow)
{
    if (arrow == nullptr || arrow->GetArcAngle() != 0 || arrow->GetHeadSize() == 0 ||
        (arrow->GetHeadPositionAtHead() == kZVXArrowHeadPosition_None &&
         arrow->GetHeadPositionAtTail() == kZVXArrowHeadPosition_None))
        return 0;
    const RxnPoint d = arrow->GetApparentDirection();
    // The zero test guards the division; fabs drops the sign, so leftward and rightward arrows
    // both give 1.
    if (d.x != 0 && std::fabs(d.y / d.x) <= dHorizontalTan)
        return 1;
    if (d.y != 0 && std::fabs(d.x / d.y) <= dHorizontalTan)
        return 2;
    if (d.y > 0)
        return 3;
    if (d.y < 0)
        return 4;
    // Reached when both components are zero, so an arrow without length counts as horizontal.
    return 1;
}

// ---- measures ----

RxnRect RxnBounds(const ZVObject* object) { return object->GetBounds(); }

RxnPoint RxnCenter(const RxnRect& rect)
{
    return RxnPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 0);
}

RxnPoint RxnCenter(const ZVObject* object) { return RxnCenter(RxnBounds(object)); }

// Distance from p to r, negative inside. With r spanning 0 to 10 both ways, (3, 5) gives -3, the
// nearest side, and (13, 14) gives sqrt(9 + 16) = 5.
double RxnInterpreter::GetClosenessBetweenPointAndRect(const RxnPoint& p, const RxnRect& r)
{
    if (r.top < p.y && p.y < r.bottom && r.left <= p.x && p.x <= r.right)
        return -std::min(
            {std::fabs(p.x - r.left), std::fabs(p.x - r.right), std::fabs(p.y - r.top), std::fabs(p.y - r.bottom)});
    const double dx = std::max({r.left - p.x, 0.0, p.x - r.right});
    const double dy = std::max({r.top - p.y, 0.0, p.y - r.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

// ---- ordering along an arrow ----

bool CompareZvObjForRxnArrow::operator()(const ZVObject* a, const ZVObject* b) const
{
    const RxnRect ra = RxnBounds(a);
    const RxnRect rb = RxnBounds(b);
    if (m_arrow == nullptr)
        return ra.left < rb.left || (ra.left == rb.left && ra.top < rb.top);
    if (m_byCloseness) {
        const RxnPoint mid = m_arrow->GetMidPoint();
        return RxnInterpreter::GetClosenessBetweenPointAndRect(mid, ra) <
            RxnInterpreter::GetClosenessBetweenPointAndRect(mid, rb);
    }
    int rowA = -1;
    int rowB = -1;
    // m_rows must be non-null here even when there are no rows; an empty list leaves both indices
    // at -1, so the order falls through to x.
    if (!m_rows->empty()) {
        rowA = RxnInterpreter::FindInWhichRow(a, *m_rows);
        rowB = RxnInterpreter::FindInWhichRow(b, *m_rows);
        if (rowA < 0 || rowB < 0)
            return false;
    }
    const RxnPoint d = m_arrow->GetApparentDirection();
    const RxnPoint ca = RxnCenter(ra);
    const RxnPoint cb = RxnCenter(rb);
    // A vertical arrow orders by y alone, along its direction, without comparing row numbers.
    if (FindArrowDirection(m_arrow) == 2) {
        if (d.y > 0)
            return ca.y < cb.y;
        if (d.y < 0)
            return ca.y > cb.y;
        return false;
    }
    // Rows outrank position, for slanted arrows too. Within one row the order follows the arrow,
    // so a leftward arrow puts the rightmost centre first.
    if (rowA != rowB)
        return rowA < rowB;
    if (d.x > 0)
        return ca.x < cb.x;
    if (d.x < 0)
        return ca.x > cb.x;
    return false;
}
