// The tags of lines and planes fitted to points (their RMS deviation) and of the distance, angle
// and exclusion-sphere constraints (their range), and where those tags go.

#include "ZVGeometry.h"

#include "ObjectTags.h"
#include "UndoCommand.h"
#include "ZVObjectTag.h"

#include "ZVXDrawingSettings.h"
#include "qkStringUtils.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace {

using Point = qk::PointTemplate3D<double>;

Point Scaled(const Point& p, double factor) { return {p.x * factor, p.y * factor, p.z * factor}; }

double HalfFirstRunSizeOfTag(const ZVObjectTag* tag)
{
    const auto& styles = tag->GetStyles();
    return styles.empty() ? 0 : styles.front().size / 2;
}

// The normal of the segment p2 -> p1 turned a quarter turn in the plane (not finite for a
// segment of no length, which leaves automatic tags where they are).
Point Normal(const Point& p1, const Point& p2)
{
    const double length = std::hypot(p1.x - p2.x, p1.y - p2.y);
    const Point u{(p1.x - p2.x) / length, (p1.y - p2.y) / length, (p1.z - p2.z) / length};
    return {-u.y, u.x, u.z};
}

// The deviation tag of a fitted line or plane and the placement of the owner's tags along p1-p2.
// With `othersAlways`, the other visible tags are placed whenever there are any.
void DeviationTags(const ZVObject* owner, const std::string& text, const Point& p1, const Point& p2, bool othersAlways)
{
    ZVObjectTag* tag = owner->GetTag("deviation");
    if (NewTagTextNeeded(tag, text))
        tag = NewTagText(owner, tag, "deviation", text);
    const Point n = Normal(p1, p2);
    std::vector<ZVObjectTag*> others;
    bool deviationListed = false;
    if (tag != nullptr && tag->IsVisible()) {
        if (tag->GetPositioning() != kPositioningAuto) {
            others.push_back(tag);
            deviationListed = true;
        } else {
            PositionTagNearLine(tag, p1, p2, 1, Scaled(n, HalfFirstRunSizeOfTag(tag)));
        }
    }
    if (!othersAlways && text.empty() && !deviationListed)
        return;
    for (ZVObjectTag* other : owner->GetTags())
        if (other->IsVisible() && other->GetName() != "deviation")
            others.push_back(other);
    if (!text.empty() || !others.empty())
        PositionOtherTagsNearLine(owner, p1, p2, n, others);
}

// The range tag of a constraint and the placement of the constraint's tags round the centre.
void RangeTags(const ZVConstraint* constraint, const char* kind, const char* unit, const Point& centre,
               std::vector<double>* angles)
{
    ZVObjectTag* tag = constraint->GetTag(kind);
    const std::string text = qk::BuildNumericRange(constraint->GetLowerValue(), constraint->GetUpperValue(), unit);
    if (NewTagTextNeeded(tag, text))
        tag = NewTagText(constraint, tag, kind, text);
    std::vector<ZVObjectTag*> listed;
    if (tag != nullptr && tag->IsVisible())
        listed.push_back(tag);
    for (ZVObjectTag* other : constraint->GetTags())
        if (other->IsVisible() && other->GetName() != kind)
            listed.push_back(other);
    if (!text.empty() || !listed.empty())
        PositionOtherTagsNearPoint(constraint, centre, listed, angles);
}

Point Midpoint(const Point& a, const Point& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// The two directions along the segment a-b.
void SegmentAngles(const Point& a, const Point& b, std::vector<double>& angles)
{
    angles.push_back(std::atan2(a.y - b.y, a.x - b.x));
    angles.push_back(std::atan2(b.y - a.y, b.x - a.x));
}

// The tag rectangle round a centre given as a small square of the line width or the tolerance.
qk::RectTemplate<double> TagRectRound(const ZVConstraint* constraint, const Point& centre, double width, double* angle,
                                      std::vector<double>* angles, std::vector<ZVText*>* placed)
{
    const double theta = GetTagTheta(centre, angle, angles, placed);
    const double half =
        std::max(constraint->GetDrawSetting(kZVXProp_LineWidth).AsDouble(), constraint->GetInternTolerance());
    const qk::RectTemplate<double> around{centre.y - half, centre.x - half, centre.y + half, centre.x + half};
    return constraint->ZVObject::GetTagRect(width, around, theta);
}

}  // namespace

void ZVGeometryLineFromPoints::CalcTags() const
{
    UndoDisabler noUndo(const_cast<ZVGeometryLineFromPoints*>(this));
    std::string text;
    if (GetBasisObjects().size() > 2)
        text = qk::NumToStr(GetRMSDeviation(), nullptr) + " RMS";
    DeviationTags(this, text, GetEndPoint1(), GetEndPoint2(), true);
}

void ZVGeometryPlaneFromPoints::CalcTags() const
{
    UndoDisabler noUndo(const_cast<ZVGeometryPlaneFromPoints*>(this));
    std::string text;
    if (GetBasisObjects().size() > 3)
        text = qk::NumToStr(GetRMSDeviation(), nullptr) + " RMS";
    // Of the corners round the plane, the two left after dropping, three at a time, either the
    // first (when the third lies right of both) or the third.
    const std::array<Point, 4> corners = GetCorners();
    std::list<Point> points(corners.begin(), corners.end());
    points.push_back(corners[0]);
    while (points.size() > 2) {
        auto first = points.begin();
        auto second = std::next(first);
        auto third = std::next(second);
        if (third->x > first->x && third->x > second->x)
            points.erase(first);
        else
            points.erase(third);
    }
    DeviationTags(this, text, points.front(), points.back(), false);
}

void ZVConstraintDistance::CalcTags() const
{
    if (GetBasisObjects().size() != 2)
        return;
    UndoDisabler noUndo(const_cast<ZVConstraintDistance*>(this));
    const Point a = GetPoint1();
    const Point b = GetPoint2();
    std::vector<double> angles;
    SegmentAngles(a, b, angles);
    RangeTags(this, "distance", kDistanceUnit, Midpoint(a, b), &angles);
}

ZVObject::Rect ZVConstraintDistance::GetTagRect(const std::string&, double width, double* angle,
                                                std::vector<double>* angles, std::vector<ZVText*>* placed) const
{
    return TagRectRound(this, Midpoint(GetPoint1(), GetPoint2()), width, angle, angles, placed);
}

void ZVConstraintAngle::CalcTags() const
{
    UndoDisabler noUndo(const_cast<ZVConstraintAngle*>(this));
    const Point a = GetPoint1();
    const Point b = GetPoint2();
    const Point c = GetPos();
    std::vector<double> angles;
    SegmentAngles(a, b, angles);
    angles.push_back(std::atan2(a.y - c.y, a.x - c.x));
    angles.push_back(std::atan2(b.y - c.y, b.x - c.x));
    RangeTags(this, "angle", kAngleUnit, c, &angles);
}

ZVObject::Rect ZVConstraintAngle::GetTagRect(const std::string&, double width, double* angle,
                                             std::vector<double>* angles, std::vector<ZVText*>* placed) const
{
    return TagRectRound(this, GetPos(), width, angle, angles, placed);
}

void ZVConstraintSphere::CalcTags() const
{
    UndoDisabler noUndo(const_cast<ZVConstraintSphere*>(this));
    RangeTags(this, "distance", kDistanceUnit, GetPos(), nullptr);
}
