// How a bond answers the pointer: nearness, the hit end, tip lines.

#include "BondGeometry.h"

#include "ZVAtom.h"
#include "ZVBond.h"
#include "qkGeometry.h"

#include <cmath>

// The tests run from cheap to dear: the grown bounds, then the two atoms, and last the outline,
// which needs the ends and parts that Validate brings up to date. A bond that isn't drawn or lacks
// an atom is near nothing.
bool ZVBond::Near(const Point& point) const
{
    if (!WillDraw() || m_begin == nullptr || m_end == nullptr)
        return false;
    const double tolerance = GetInternTolerance();
    const Rect r = GetBounds();
    // The 1e-10 absorbs rounding, so a pointer exactly on an edge of the grown box still counts.
    if (!(r.left - tolerance <= point.x + 1e-10 && point.x < r.right + tolerance + 1e-10 &&
          r.top - tolerance <= point.y + 1e-10 && point.y < r.bottom + tolerance + 1e-10))
        return false;
    // Atoms (and their labels) win over the bond.
    if (m_begin->Near(point) || m_end->Near(point))
        return false;
    Validate();
    // These bonds are measured against the line between the visible ends, not their parts, so a
    // pointer over the gap between two dashes or hash marks still hits.
    if (m_order == 1 && !IsSequenceCurve(m_connectivity))
        return tolerance > qk::DistToLineSegment2D(point, m_visibleBegin, m_visibleEnd);
    // AddBondPart stores each path point three times, so a path of four points has 12 entries, and
    // steps of 3 walk its segments: 0 to 3, 3 to 6 and 6 to 9.
    if (m_order == 1 && m_parts.size() == 1 && m_parts.front().points.size() >= 12) {
        // Every third point of a curve lies on it.
        const BondPart& part = m_parts.front();
        for (std::size_t i = 0; i + 3 < part.points.size(); i += 3)
            if (qk::DistToLineSegment2D(point, part.points[i], part.points[i + 3]) < part.width + tolerance)
                return true;
        return false;
    }
    for (const BondPart& part : m_parts)
        if (qk::DistToLineSegment2D(point, part.start, part.end) < part.width + tolerance)
            return true;
    return false;
}

// Returns 0 for the begin end, 1 for the end end and -1 for neither. Only an end at a labelled
// atom can be hit, and the begin end wins when both are in reach.
int ZVBond::GetSubObjectHit(const Point& point) const
{
    if (!WillDraw() || m_begin == nullptr || m_end == nullptr)
        return -1;
    const double tolerance = GetInternTolerance();
    const auto within = [&](const Point& p) {
        return p.x > point.x - tolerance && p.x <= point.x + tolerance && p.y > point.y - tolerance &&
            p.y <= point.y + tolerance;
    };
    if (m_begin->IsLabeled() && within(m_visibleBegin))
        return 0;
    if (m_end->IsLabeled() && within(m_visibleEnd))
        return 1;
    return -1;
}

void ZVBond::GetTipStrings(std::vector<std::string>& lines) const
{
    ZVObject::GetTipStrings(lines);
    if (!WillDraw())
        return;
    if (m_order == 1) {
        static const char* const kOrders[] = {"Bond may be of any order", "Single or double bond",
                                              "Double or aromatic bond", "Single or aromatic bond"};
        // The range check guards the table index: type 15 gives entry 1, "Single or double bond".
        if (m_type >= 14 && m_type <= 17)
            lines.emplace_back(kOrders[m_type - 14]);
    }
    static const char* const kTopologies[] = {"Bond must be in a ring",
                                              "Bond must not be in a ring (is in a chain only)",
                                              "Bond may be in a ring or a chain"};
    if (m_topology >= 1 && m_topology <= 3)
        lines.emplace_back(kTopologies[m_topology - 1]);
    static const char* const kParticipations[] = {"Bond is part of the reaction center",
                                                  "Bond must be made or broken during the reaction",
                                                  "Bond type must change during the reaction",
                                                  "Bond must be made or its type changed during the reaction",
                                                  "Bond is not part of the reaction center",
                                                  "Bond does not change during the reaction",
                                                  "Bond's participation during the reaction is unknown"};
    if (m_participation >= 1 && m_participation <= 7)
        lines.emplace_back(kParticipations[m_participation - 1]);
}
