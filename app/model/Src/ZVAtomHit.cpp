// The atom's marks, bounds, hit tests, cursors and attachment rank.

#include "DocScale.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvServices.h"
#include "ZvToolService.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures an atom's mark and decides from it what the pointer hits and which tools may act on the
// atom. CalcRankIndicator and CalcHDot derive sizes from the line width and label size; the bounds
// are built on both, and Near uses the first for external connections, so a changed size moves
// bounds and hit area together. Rectangles run top, left, bottom, right, with y growing downward.
// The hit tests first refuse an atom that will not draw. Attachment ranks are kept in the group's
// attachment order, not in the atom.
ZVObject::Rect Around(const ZVObject::Point& p, double halfWidth, double halfHeight)
{
    return {p.y - halfHeight, p.x - halfWidth, p.y + halfHeight, p.x + halfWidth};
}

}  // namespace

double ZVAtom::CalcRankIndicator() const
{
    // With a line width of 1 and a label size of 0.2 times kScreenScale this is 2 + 3 = 5, and 10
    // for a bead or a residue's connection. Round marks use it as a diameter, wavy ones as the
    // reach to each side.
    double r = 2 * GetPropLineWid() + 15 * GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble() / kScreenScale;
    if (m_connection == kConnectionPolymerBead || (m_type == kAtomExternalConnection && IsResidue()))
        r *= 2;
    return r;
}

double ZVAtom::CalcHDot() const
{
    if (m_type == kAtomExternalConnection)
        return CalcRankIndicator();
    double d = 2.5 * GetPropLineWid();
    if (m_type != kAtomHydrogenDash || GetBonds().empty())
        return d;
    // The dash goes to the side away from the steepest bonds.
    double down = 0;
    double up = 0;
    for (const ZVBond* bond : GetBonds()) {
        const ZVAtom* n = bond->OtherAtom(this);
        if (n == nullptr)
            continue;
        const double dx = n->m_position.x - m_position.x;
        const double dy = n->m_position.y - m_position.y;
        // A vertical bond would divide by zero below, so it gets a huge steepness instead; it
        // settles its side and ends the scan.
        if (dx == 0) {
            (dy >= 0 ? down : up) = 9999999;
            break;
        }
        const double steepness = std::fabs(dy / dx);
        double& side = dy >= 0 ? down : up;
        side = std::max(side, steepness);
    }
    // The sign carries the direction: negative means the dash points up. With line width 1 and one
    // neighbour at dx 10, dy 20, down is 2 and up is 0, so the result is -2.5. A tie, such as a
    // single horizontal bond, stays positive and points down.
    if (up < down)
        d = -d;
    return d;
}

ZVObject::Rect ZVAtom::GetBoundsWithoutTags() const
{
    if (GetLabel() != nullptr)
        return GetLabel()->GetBounds();
    const double lineWidth = GetPropLineWid();
    switch (m_type) {
    case kAtomHydrogenDot: {
        const double d = CalcHDot();
        return Around(m_position, d, d);
    }
    case kAtomHydrogenDash: {
        const double dot = CalcHDot();
        // Here h is the horizontal size and w the vertical one. Line width 1 gives a dot of 2.5
        // either way, so h is 4.5 and w is 12, laid above or below the position by the sign of
        // dot.
        const double h = std::fabs(dot) + 2;
        const double w = 2 * h + 2 + lineWidth;
        const double top = dot < 0 ? m_position.y - w : m_position.y;
        return {top, m_position.x - h / 2, top + w, m_position.x + h / 2};
    }
    case kAtomExternalConnection: {
        const double r = CalcRankIndicator();
        if (m_connection != kConnectionWavy)
            return Around(m_position, r / 2, r / 2);
        const ZVAtom* n = GetBonds().empty() ? nullptr : GetBonds().front()->OtherAtom(this);
        if (n == nullptr)
            return {0, 0, 0, 0};
        // The unit vector points from the neighbour to this atom. If the two coincide it stays
        // zero, which avoids a division by zero and shrinks the box to the position.
        double ux = m_position.x - n->m_position.x;
        double uy = m_position.y - n->m_position.y;
        const double length = std::hypot(ux, uy);
        if (length > 0) {
            ux /= length;
            uy /= length;
        }
        const double b = GetPropBoldWid();
        Rect rect;
        bool first = true;
        // Visits the four corners of a strip lying across the bond, r to each side and half the
        // bold width along it. For a horizontal bond with r 5 and bold width 2 the box is 10 tall
        // and 2 wide.
        for (const double across : {-1.0, 1.0})
            for (const double along : {-1.0, 1.0}) {
                const double x = m_position.x + across * uy * r + along * ux * b / 2;
                const double y = m_position.y - across * ux * r + along * uy * b / 2;
                // The first corner starts the box; uniting it with the untouched rect would pull
                // in a point that is not a corner.
                rect = first ? Rect{y, x, y, x} : UnionRect(rect, Rect{y, x, y, x});
                first = false;
            }
        return rect;
    }
    case kAtomMultiCenter:
        return Around(m_position, (2 * std::sqrt(3.0) + 0.5) * lineWidth, 4.5 * lineWidth);
    default: {
        // One unit toward the bonds (up and left without bonds).
        double sx = 0;
        double sy = 0;
        for (const ZVBond* bond : GetBonds())
            if (const ZVAtom* n = bond->OtherAtom(this)) {
                sx += n->m_position.x - m_position.x;
                sy += n->m_position.y - m_position.y;
            }
        // Starting from a bare point, one vertical and one horizontal side move by 1, so the box
        // has an area of 1 instead of none. A neighbour to the upper right moves right and top.
        Rect rect{m_position.y, m_position.x, m_position.y, m_position.x};
        (sx > 0 ? rect.right : rect.left) += sx > 0 ? 1 : -1;
        (sy > 0 ? rect.bottom : rect.top) += sy > 0 ? 1 : -1;
        return rect;
    }
    }
}

bool ZVAtom::Near(const Point& p) const
{
    if (!WillDraw())
        return false;
    // A miss on the label is not final; the tests around the position still run.
    if (GetLabel() != nullptr && GetLabel()->Near(p))
        return true;
    const double tolerance = GetInternTolerance();
    if (m_type == kAtomExternalConnection) {
        const double r = CalcRankIndicator();
        const ZVAtom* n = GetBonds().empty() ? nullptr : GetBonds().front()->OtherAtom(this);
        if (m_connection != kConnectionWavy || n == nullptr)
            return std::hypot(p.x - m_position.x, p.y - m_position.y) <= r / 2 + tolerance;
        double ux = m_position.x - n->m_position.x;
        double uy = m_position.y - n->m_position.y;
        const double length = std::hypot(ux, uy);
        if (length > 0) {
            ux /= length;
            uy /= length;
        }
        // The same crosswise line that the wavy bounds enclose, from r on one side to r on the
        // other, tested as a segment with half the line width added to the tolerance.
        const Point a(m_position.x - uy * r, m_position.y + ux * r, 0);
        const Point b(m_position.x + uy * r, m_position.y - ux * r, 0);
        return qk::DistToLineSegment2D(p, a, b) <= GetPropLineWid() / 2 + tolerance;
    }
    return std::fabs(p.x - m_position.x) <= tolerance && std::fabs(p.y - m_position.y) <= tolerance;
}

bool ZVAtom::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    if (!WillDraw())
        return false;
    // While its label is being edited the atom takes no hits from any tool.
    if (Page* page = GetPage(); page != nullptr && GetLabel() != nullptr && page->GetEditedText() == m_label)
        return false;
    const std::int32_t t = tool;
    const auto subtype = [] { return ZvServices::Tools()->GetCurrentToolSubType(); };
    // The order of these tests matters: tool 2 is settled here for every external connection,
    // before the bead, residue and catch-all cases can answer.
    if (m_type == kAtomExternalConnection && t == 2) {
        const std::int16_t s = subtype();
        return s >= 116 && s <= 125;
    }
    if (m_type == kAtomExternalConnection && m_connection == kConnectionPolymerBead)
        return t == 3 || t == 5 || t == 6 || t == 7 || t == 9;
    if (IsResidue())
        return t == 38 || t == 11 || (t == 3 && subtype() == 1) || t == 22 || t == 23 || t == 24 || t == 5 || t == 7 ||
            t == 6;
    if (m_type == kAtomExternalConnection)
        return true;
    if (t != 2)
        return true;
    const std::int16_t s = subtype();
    if (s == 118)
        return m_type != kAtomMultiCenter;
    // These subtypes need exactly one bond, while 120 to 123 below also take two. An atom with
    // three bonds therefore refuses 117 and 121 but accepts 118, unless it is a multi-center.
    if (s == 116 || s == 117 || s == 119 || s == 124 || s == 125)
        return GetBonds().size() == 1 && m_type != kAtomMultiCenter;
    if (s >= 120 && s <= 123)
        return (GetBonds().size() == 1 || GetBonds().size() == 2) && m_type != kAtomMultiCenter;
    return m_type != kAtomExternalConnection && m_type != kAtomMultiCenter;
}

bool ZVAtom::WillTrack(const Point& point, int tool, bool shiftDown, bool optionDown, bool, bool) const
{
    return IsHitByTool(static_cast<ToolID>(tool), point, shiftDown, optionDown);
}

void ZVAtom::UpdateCursor(short& cursor, ToolID tool, const Point&, bool, bool) const
{
    // The caller's cursor is left as it was during editing, and also when neither tool below
    // applies.
    if (Page* page = GetPage(); page != nullptr && GetLabel() != nullptr && page->GetEditedText() == m_label)
        return;
    if (tool == static_cast<ToolID>(11) && m_type != kAtomExternalConnection)
        cursor = 307;
    else if (tool == static_cast<ToolID>(38))
        cursor = 302;
}

int ZVAtom::GetSubObjectHit(const Point& point) const
{
    if (!WillDraw() || GetLabel() == nullptr)
        return -1;
    return GetLabel()->GetSubObjectHit(point);
}

void ZVAtom::SetSubIndexOfHit(const SubIndex& hit)
{
    ZVObject::SetSubIndexOfHit(hit);
    if (GetLabel() != nullptr)
        GetLabel()->SetSubIndexOfHit(hit);
}

int ZVAtom::GetAttachmentRank() const
{
    // The value -1 stands both for an atom that is no attachment point and for one without a
    // group.
    if (!IsAttachmentPoint())
        return -1;
    const ZVGroupLikeThing* group = GetGroup(true);
    return group ? group->GetAttachmentOrder().GetOrder(this) : -1;
}

void ZVAtom::InvalidateRank() const
{
    if (!IsAttachmentPoint())
        return;
    if (const ZVGroupLikeThing* group = GetGroup(true))
        group->GetAttachmentOrder().InvalidateRank(this);
}
