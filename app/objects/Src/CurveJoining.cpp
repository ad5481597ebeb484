// Joining open curves into one: the closest pair of ends first, ends that nearly touch fused
// into one smooth anchor, farther ends bridged by a new Bezier segment.

#include "StructureCommands.h"

#include "ZVSpline.h"
#include "ZvSelection.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Point = ZVObject::Point;
using Points = std::vector<Point>;

// One candidate pairing of two curve ends: end 2k is the start of curve k, 2k+1 its end.
class DistDef {
public:
    // The higher end number comes first. Numbers of -1 later mark a pairing as dropped.
    DistDef(double d, std::int16_t high, std::int16_t low)
        : distance(d)
        , j(high)
        , i(low)
    {
    }
    virtual ~DistDef() = default;
    double distance;
    std::int16_t j;
    std::int16_t i;
};

double Length2D(const Point& v) { return std::hypot(v.x, v.y); }

// The point at the given 2-D distance from the anchor in the direction of p (z of p kept).
Point RescaledJoinHandle(const Point& p, const Point& anchor, double length)
{
    return qk::FixedScale2D(p, anchor, length);
}

bool Same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A point list starts and ends with a handle, and the anchor is the point next to it. This moves
// the outermost handle to distance h from its anchor and keeps its direction.
void SetOuterHandle(Points& points, bool atStart, double h)
{
    if (points.size() < 2)
        return;
    if (atStart)
        points[0] = RescaledJoinHandle(points[0], points[1], h);
    else
        points[points.size() - 1] = RescaledJoinHandle(points[points.size() - 1], points[points.size() - 2], h);
}

Point AnchorOf(const Points& points, bool atStart)
{
    if (points.size() < 2)
        return points.empty() ? Point() : points.front();
    return atStart ? points[1] : points[points.size() - 2];
}

}  // namespace

void JoinCurves(const ZvSelection& selection)
{
    std::vector<ZVSpline*> curves;
    // Closed curves have no free ends; shaded curves and members of an integral group are left
    // alone as well.
    for (ZVSpline* curve : selection.RefreshCachedSplines())
        if (!curve->IsClosed() && !curve->IsShaded() && curve->GetIntegralGroup() == nullptr)
            curves.push_back(curve);
    const int g = static_cast<int>(curves.size());
    if (g < 2)
        return;

    // The joined curve keeps a style only if all the curves share it. Arrowheads that differ
    // between curves become none, and one curve without spacing sets the spacing to zero.
    bool bold = true, dashed = true, filled = true, spaced = true;
    ZVXArrowHeadPosition atStart = curves.front()->GetHeadPositionAtStart();
    ZVXArrowHeadPosition atEnd = curves.front()->GetHeadPositionAtEnd();
    for (ZVSpline* curve : curves) {
        bold = bold && curve->IsBold();
        dashed = dashed && curve->IsDashed();
        filled = filled && curve->IsFilled();
        spaced = spaced && curve->GetSpacing() > 0;
        if (curve->GetHeadPositionAtStart() != atStart)
            atStart = kZVXArrowHeadPosition_None;
        if (curve->GetHeadPositionAtEnd() != atEnd)
            atEnd = kZVXArrowHeadPosition_None;
    }
    const double spacing = spaced ? curves.back()->GetSpacing() : 0.0;

    // The points are copied before the curves are deleted; from here on the joining works on these
    // lists alone.
    std::vector<Points> lists;
    for (ZVSpline* curve : curves)
        lists.push_back(curve->GetControlPoints());
    // The last curve survives and takes the result. Its state is saved for undo before anything in
    // it changes.
    ZVSpline* joined = curves.back();
    const double tolerance = joined->GetInternTolerance();
    for (int k = 0; k + 1 < g; ++k)
        curves[static_cast<size_t>(k)]->Delete();
    joined->SaveSplineForUndo();

    std::vector<DistDef> entries;
    for (int a = 0; a < 2 * g; ++a)
        for (int b = a + 1; b < 2 * g; ++b) {
            // The two ends of one curve are never paired, as that would close it. Three curves
            // have six ends, which gives 15 pairs less 3, so 12 entries.
            if (a / 2 == b / 2)
                continue;
            const Point pa = AnchorOf(lists[static_cast<size_t>(a / 2)], a % 2 == 0);
            const Point pb = AnchorOf(lists[static_cast<size_t>(b / 2)], b % 2 == 0);
            const double dx = pa.x - pb.x, dy = pa.y - pb.y;
            entries.emplace_back(dx * dx + dy * dy, static_cast<std::int16_t>(b), static_cast<std::int16_t>(a));
        }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DistDef& x, const DistDef& y) { return x.distance < y.distance; });

    size_t next = 0;
    int last = -1;
    for (int merge = 0; merge < g - 1; ++merge) {
        while (next < entries.size() && entries[next].j == -1)
            ++next;
        if (next >= entries.size())
            break;
        const int j = entries[next].j;
        const int i = entries[next].i;
        // Half the gap becomes the length of both facing handles. With anchors 20 apart each
        // handle reaches 10, and handle, handle and far anchor form the bridging Bezier segment.
        const double h = std::sqrt(entries[next].distance) * 0.5;
        ++next;
        Points& m = lists[static_cast<size_t>(j / 2)];
        Points n = lists[static_cast<size_t>(i / 2)];
        SetOuterHandle(m, j % 2 == 0, h);
        SetOuterHandle(n, i % 2 == 0, h);
        // Two starts or two ends cannot follow each other directly, so n is turned round to let
        // the joined ends meet.
        if (j % 2 == i % 2)
            std::reverse(n.begin(), n.end());
        Points merged;
        // Here k is the index of the first point after the seam: the anchors to be joined are at k
        // - 2 and k + 1, with their facing handles between them.
        size_t k = 0;
        if (j % 2 == 0) {
            merged = n;
            k = n.size();
            merged.insert(merged.end(), m.begin(), m.end());
        } else {
            merged = m;
            k = m.size();
            merged.insert(merged.end(), n.begin(), n.end());
        }
        // Ends are fused when the gap is at most twice the tolerance. Each side moves half the gap
        // with its anchor and both handles: for a gap of (2, 0) the first three points shift by +1
        // and the next three by -1, so the anchors coincide.
        if (h <= tolerance && k >= 3 && k + 2 < merged.size()) {
            const Point d = (merged[k + 1] - merged[k - 2]) * 0.5;
            for (size_t p = k - 3; p < k; ++p)
                merged[p] = merged[p] + d;
            for (size_t p = k; p < k + 3; ++p)
                merged[p] = merged[p] - d;
            const Point anchor = merged[k - 2];
            // A handle lying on its anchor has no direction to smooth, so such a joint keeps its
            // handles as they are.
            if (!Same(merged[k - 3], merged[k - 2]) && !Same(merged[k + 2], merged[k + 1])) {
                const double a = Length2D(merged[k - 3] - anchor);
                const double b = Length2D(merged[k + 2] - anchor);
                // The slots at k and k - 1 are about to be erased and serve as scratch space for
                // the mirrored handles. Averaging each outer handle with the mirror of the other
                // makes them opposite while each keeps its length. Handles at (-3, 0) and (0, 3)
                // from the anchor become about (-2.1, -2.1) and (2.1, 2.1).
                merged[k] = RescaledJoinHandle(anchor - (merged[k + 2] - anchor), anchor, a);
                merged[k - 1] = RescaledJoinHandle(anchor - (merged[k - 3] - anchor), anchor, b);
                merged[k - 3] = RescaledJoinHandle((merged[k - 3] + merged[k]) * 0.5, anchor, a);
                merged[k + 2] = RescaledJoinHandle((merged[k + 2] + merged[k - 1]) * 0.5, anchor, b);
            }
            // Drops both facing handles and the second anchor, leaving handle, anchor, handle.
            merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(k - 1),
                         merged.begin() + static_cast<std::ptrdiff_t>(k + 2));
        }
        lists[static_cast<size_t>(j / 2)] = std::move(merged);
        lists[static_cast<size_t>(i / 2)].clear();
        last = j / 2;
        // The free end of n now takes the place of end j, while the free end of m keeps its
        // number. Joining end 3 to end 0, for example, makes the former end 1 the new end 3.
        const int farN = i ^ 1, farM = j ^ 1;
        for (size_t e = next; e < entries.size(); ++e) {
            DistDef& entry = entries[e];
            if (entry.j == -1)
                continue;
            if (entry.j == j || entry.j == i || entry.i == j || entry.i == i) {
                entry.j = -1;
                entry.i = -1;
                continue;
            }
            if (entry.j == farN || entry.i == farN) {
                const int other = entry.j == farN ? entry.i : entry.j;
                // These two are now the ends of the same curve, so pairing them would close it.
                if (other == farM)
                    entry.j = -1;
                else if (entry.j == farN)
                    entry.j = static_cast<std::int16_t>(j);
                else
                    entry.i = static_cast<std::int16_t>(j);
            }
        }
    }
    // The result of the last merge holds all the curves joined so far.
    if (last >= 0)
        joined->SetControlPoints(lists[static_cast<size_t>(last)]);
    joined->SetBold(bold);
    joined->SetDashed(dashed);
    joined->SetFilled(filled);
    joined->SetShaded(false);
    joined->SetSpacing(spacing);
    joined->SetHeadPositionAtStart(atStart);
    joined->SetHeadPositionAtEnd(atEnd);
    joined->Invalidate();
}
