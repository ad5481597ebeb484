// What belongs to each reaction arrow: its initial reactant and product, the components that
// plus signs join to them, the joins of the plus signs themselves, and the conditions.

#include "RxnInterpreter.h"

#include "ZVArrow.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelection.h"

#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Bounds the recursion along plus signs. The growing set already stops cycles; this limits the
// depth of a very long chain.
constexpr int kMaxJoinDepth = 10000;

bool IsUnparsedCaption(const ZVObject* object)
{
    // Objects that are not text give false, so callers can pass whatever a row holds.
    const auto* text = dynamic_cast<const ZVText*>(object);
    return text != nullptr && !text->IsParseable();
}

double Closeness(const RxnPoint& point, const ZVObject* object)
{
    return RxnInterpreter::GetClosenessBetweenPointAndRect(point, RxnBounds(object));
}

double Diagonal(const RxnRect& r) { return std::hypot(r.right - r.left, r.bottom - r.top); }

// The cosine between the object's offset from the midpoint and the direction, in x and y; none
// for an object at the midpoint or an arrow without length.
std::optional<double> CosineFromMid(const RxnPoint& c, const RxnPoint& mid, const RxnPoint& d)
{
    const double ox = c.x - mid.x;
    const double oy = c.y - mid.y;
    const double lengths = std::hypot(ox, oy) * std::hypot(d.x, d.y);
    // An exact zero has to be caught here, because the product is the divisor below.
    if (lengths == 0)
        return std::nullopt;
    return (ox * d.x + oy * d.y) / lengths;
}

// The object's middle three fifths lie between the two values: it stands beside the arrow.
bool IsObjInHorizontalBandWithBuffer(double y1, double y2, const ZVObject* object)
{
    if (object == nullptr)
        return false;
    const RxnRect r = RxnBounds(object);
    // An object from 10 to 20 has a fifth of 2, so the band has to start above 12 and end below
    // 18, with y growing downwards.
    const double fifth = (r.bottom - r.top) / 5;
    return r.bottom < std::max(y1, y2) + fifth && r.top > std::min(y1, y2) - fifth;
}

double BondLengthOf(const ZVObject* object) { return object->GetDrawSetting(kZVXProp_BondLength).AsDouble(); }

bool InHalfOpen(const RxnRect& r, const RxnPoint& p)
{
    // The small tolerance keeps a point that sits on an edge from being lost to rounding.
    return r.left - 1e-10 <= p.x && p.x < r.right + 1e-10 && r.top - 1e-10 <= p.y && p.y < r.bottom + 1e-10;
}

RxnRect GrownRect(RxnRect r, double horizontal, double vertical)
{
    // The rectangle is passed by value, so the caller's copy keeps its size.
    r.left -= horizontal;
    r.right += horizontal;
    r.top -= vertical;
    r.bottom += vertical;
    return r;
}

}  // namespace

// ---- plus cells ----

void RxnPlusCell::Create(const ZVObjectSet<ZVObject*>& objects, const RxnRows& rows)
{
    // Decides what this plus sign joins. A horizontal pair is tried first, then a wrap to the next
    // or previous row, then a vertical pair. If no object is close enough, the cell keeps the kind
    // and ends it had.
    if (objects.empty())
        return;
    const RxnPoint p = RxnCenter(bounds);
    const auto closeness = [&p](const ZVObject* object) { return Closeness(p, object); };
    ZVObject* a = nullptr;
    ZVObject* b = nullptr;
    double bestA = 0;
    double bestB = 0;
    for (ZVObject* object : objects) {
        const double c = closeness(object);
        // Closeness is scaled by the object's own bond length: at 30 the object has to be closer
        // than 75. The negated comparison also drops a value that is not a number.
        if (!(c < 2.5 * BondLengthOf(object)))
            continue;
        const RxnRect r = RxnBounds(object);
        const double fifth = (r.bottom - r.top) / 5;
        if (r.top + fifth < p.y && p.y < r.bottom + fifth) {
            // a becomes the nearest object at about the height of the sign, and b the nearest one
            // above or below it. Either may stay null.
            if (a == nullptr || c < bestA) {
                a = object;
                bestA = c;
            }
        } else if (b == nullptr || c < bestB) {
            b = object;
            bestB = c;
        }
    }
    if (a == nullptr && b == nullptr)
        return;

    bool vertical = false;
    ZVObject* below = nullptr;
    if (a != nullptr && b != nullptr) {
        const RxnRect ra = RxnBounds(a);
        const double fifth = (ra.right - ra.left) / 5;
        // The sign has to lie over the middle three fifths of a's width before a vertical join is
        // considered: for a from 0 to 100, between 20 and 80.
        if (ra.left + fifth < p.x && p.x < ra.right - fifth) {
            vertical = true;
            const RxnRect rb = RxnBounds(b);
            double best = 0;
            for (ZVObject* object : objects) {
                const RxnRect r = RxnBounds(object);
                // The other end of a vertical join is the nearest object that shares some
                // horizontal extent with b. It may be a itself, and no distance limit applies.
                if (object == b || r.right < rb.left || r.left > rb.right)
                    continue;
                const double c = closeness(object);
                if (below == nullptr || c < best) {
                    below = object;
                    best = c;
                }
            }
        }
    }

    if (a != nullptr) {
        const RxnRect ra = RxnBounds(a);
        std::optional<double> best;
        ZVObject* partner = nullptr;
        for (ZVObject* object : objects) {
            const RxnRect r = RxnBounds(object);
            // A horizontal partner has to share some height with a.
            if (object == a || r.top > ra.bottom || r.bottom < ra.top)
                continue;
            const double c = closeness(object);
            if (best && !(c < *best))
                continue;
            // The distance is recorded even if the object then fails as a partner, so an object
            // farther away that comes later cannot take its place.
            best = c;
            // The sign's centre has to fall inside the rectangle around both objects, which rules
            // out two objects on the same side of it.
            if (c < 2.5 * BondLengthOf(object) && InHalfOpen(qk::operator|(ra, r), p))
                partner = object;
        }
        if (partner != nullptr) {
            kind = kPlusConnectHorizontal;
            first = a;
            second = partner;
            return;
        }

        // A plus sign at the end of a row joins on to the next row, one at its start to the last.
        const int row = RxnInterpreter::FindInWhichRow(p, rows);
        const int last = static_cast<int>(rows.size()) - 1;
        if (row >= 0) {
            if (row < last && rows[row]->IsRightOfAllObjArrowInRow(bounds)) {
                if (ZVObject* next = FindFirstObjIsFirstGraphInRow(rows, row + 1)) {
                    kind = kPlusConnectWrap;
                    first = a;
                    second = next;
                    return;
                }
            } else if (row > 0 && rows[row]->IsLeftOfAllObjArrowInRow(bounds)) {
                ZVObject* lastOfPrevious = RxnInterpreter::FindLastObjInRow(rows, row - 1);
                const RxnRow& previous = *rows[row - 1];
                // Collects how far right the previous row's last arrow and last plus sign reach.
                // If its last object ends before that, the row closes with an arrow or a sign, and
                // the join is left without a first end. Functions that follow joins skip such a
                // cell.
                RxnRect after;
                if (previous.lastArrow != nullptr)
                    after = RxnBounds(previous.lastArrow);
                if (previous.lastPlus != nullptr)
                    after = qk::operator|(after, previous.lastPlus->bounds);
                kind = kPlusConnectWrap;
                second = a;
                first = lastOfPrevious != nullptr && (after.IsEmpty() || RxnBounds(lastOfPrevious).right > after.right)
                    ? lastOfPrevious
                    : nullptr;
                return;
            }
        }
    }
    // Reached when neither a horizontal nor a wrap join was made. Without a vertical join only b
    // is noted, and it may be null.
    kind = vertical ? kPlusConnectVertical : kPlusConnectNone;
    first = b;
    second = vertical ? below : nullptr;
}

std::vector<std::pair<RxnPlusCell*, ZVObject*>> FindPlusCell(const ZVObject* object, const RxnPlusCells& plusCells,
                                                             const ZVObjectSet<ZVObject*>& collected,
                                                             ePlusConnectType filter)
{
    // Looks up the signs that have the object at one end and pairs each with the object at the
    // other end, unless that one is already collected. As a filter, kPlusConnectNone lets every
    // kind through.
    std::vector<std::pair<RxnPlusCell*, ZVObject*>> found;
    for (const std::unique_ptr<RxnPlusCell>& cell : plusCells) {
        if (filter != kPlusConnectNone && cell->kind != filter)
            continue;
        // The far end may be null for a sign with one open end, so callers test both ends or the
        // partner before using it.
        if (cell->first == object && collected.count(cell->second) == 0)
            found.emplace_back(cell.get(), cell->second);
        else if (cell->second == object && collected.count(cell->first) == 0)
            found.emplace_back(cell.get(), cell->first);
    }
    return found;
}

// ---- arrow cells: initial objects ----

RxnArrowCell::RxnArrowCell(ZVArrow* a)
    : arrow(a)
{
    bounds = RxnBounds(a);
}

bool RxnArrowCell::IsValid() const
{
    // The three sets must not share an object; empty sets pass. AssignAllConditions relies on this
    // before it takes a cell's components out of the candidates.
    const auto disjoint = [](const ZVObjectSet<ZVObject*>& x, const ZVObjectSet<ZVObject*>& y) {
        return std::none_of(x.begin(), x.end(), [&y](ZVObject* object) { return y.count(object) != 0; });
    };
    return disjoint(reactants, products) && disjoint(reactants, conditions) && disjoint(products, conditions);
}

bool RxnArrowCell::IsOverlap(const ZVArrow* a, const ZVArrow* b)
{
    const RxnRect ra = RxnBounds(a);
    const RxnRect rb = RxnBounds(b);
    // Only the horizontal extents are compared, so arrows stacked one above the other overlap
    // however far apart they are. Touching edges count too.
    return ra.left <= rb.right && rb.left <= ra.right;
}

void RxnArrowCell::AssignInitObjs(const RxnRows& rows, const ZVObjectSet<ZVArrow*>& arrows)
{
    // The searches below index into the rows, so there has to be at least one.
    if (rows.empty())
        return;
    if (FindArrowDirection(arrow) == 1)
        AssignInitObjsForHArrow(rows, arrows);
    else
        AssignInitObjsForNonHArrow(rows);
}

int RxnInterpreter::FindEstimateBeginRow(const RxnRows& rows, const ZVArrow* arrow)
{
    // Estimates the row in which the arrow begins. A horizontal arrow is placed by its middle
    // height, a downward one by its top and an upward one by its bottom. One row or none gives 0,
    // so a caller has to check that a row exists before using the index.
    const int n = static_cast<int>(rows.size());
    const bool horizontal = FindArrowDirection(arrow) == 1;
    const RxnRect r = RxnBounds(arrow);
    if (!horizontal && arrow->GetApparentDirection().y <= 0) {
        if (n <= 1)
            return 0;
        // An upward arrow is matched against row bottoms. With bottoms at 80, 180 and 280, an
        // arrow ending at 190 lies below row 1 and gets row 2.
        for (int j = n - 1; j >= 1; --j)
            if (rows[j - 1]->bounds.bottom < r.bottom && (j == n - 1 || r.bottom <= rows[j]->bounds.bottom))
                return j;
        return 0;
    }
    const double y = horizontal ? (r.top + r.bottom) / 2 : r.top;
    if (n <= 1 || y < rows[1]->bounds.top)
        return 0;
    // With row tops at 0, 100 and 200, a height of 150 gives row 1. Heights past the last top fall
    // through to the last row.
    for (int i = 0; i + 1 < n; ++i)
        if (rows[i]->bounds.top <= y && y < rows[i + 1]->bounds.top)
            return i;
    return n - 1;
}

int RxnInterpreter::FindEstimateEndRow(const RxnRows& rows, const ZVArrow* arrow)
{
    // The counterpart for the arrow's other end: a downward arrow is placed by its bottom and an
    // upward one by its top. Unlike the begin row, an empty list gives -1.
    const int n = static_cast<int>(rows.size());
    if (n == 0)
        return -1;
    const bool horizontal = FindArrowDirection(arrow) == 1;
    const RxnRect r = RxnBounds(arrow);
    if (!horizontal && arrow->GetApparentDirection().y <= 0) {
        const double t = r.top;
        // Walks up from the last row to the one whose top lies above the arrow's top and whose
        // successor starts below it. With tops at 0, 100 and 200, an arrow top at 150 gives row 1.
        for (int j = n - 1; j > 0; --j) {
            if (j == n - 1 ? rows[j]->bounds.top < t : (rows[j]->bounds.top < t && t < rows[j + 1]->bounds.top))
                return j;
        }
        return 0;
    }
    const double y = horizontal ? (r.top + r.bottom) / 2 : r.bottom;
    if (y < rows[0]->bounds.bottom)
        return 0;
    for (int i = 1; i < n; ++i)
        if (rows[i - 1]->bounds.bottom < y && y < rows[i]->bounds.bottom)
            return i;
    return n - 1;
}

bool RxnArrowCell::hasNonOverlapHorizontalArrowBetween(const ZVObject* object, const RxnRow& row,
                                                       const ZVObjectSet<ZVArrow*>& arrows) const
{
    if (object == nullptr)
        return false;
    // Tells whether another horizontal arrow separates the object from this one, in which case the
    // object belongs to that arrow. The span tested covers both in height and runs, for an object
    // to one side, only as far as its centre.
    const RxnRect o = RxnBounds(object);
    const RxnRect a = RxnBounds(arrow);
    const double cx = RxnCenter(o).x;
    const double top = std::min(o.top, a.top);
    const double bottom = std::max(o.bottom, a.bottom);
    double from = std::min(a.left, o.left);
    double to = std::max(a.right, o.right);
    // For an arrow from 100 to 200 and an object centred at 300, the span is 100 to 300, so an
    // arrow beyond the object's centre does not count as between.
    if (cx > a.right) {
        from = a.left;
        to = cx;
    } else if (cx < a.left) {
        from = cx;
        to = a.right;
    }
    const double bandLow = std::min(row.bounds.top, row.bounds.bottom);
    const double bandHigh = std::max(row.bounds.top, row.bounds.bottom);
    for (const ZVArrow* other : arrows) {
        // Arrows that share horizontal extent with this one, such as a stacked pair, serve the
        // same neighbours and do not separate them.
        if (other == arrow || FindArrowDirection(other) != 1 || IsOverlap(other, arrow))
            continue;
        const RxnRect r = RxnBounds(other);
        const RxnPoint mid = other->GetMidPoint();
        // An arrow in this row that passes over or under the object's centre claims it as well,
        // even if its midpoint is outside the span.
        if (r.left <= cx && cx <= r.right && bandLow <= mid.y && mid.y <= bandHigh)
            return true;
        if (from <= mid.x && mid.x <= to && top <= mid.y && mid.y <= bottom)
            return true;
    }
    return false;
}

void RxnArrowCell::AssignInitObjsForHArrow(const RxnRows& rows, const ZVObjectSet<ZVArrow*>& arrows)
{
    // Picks the nearest object on each side of a horizontal arrow from the arrow's own row. An
    // object level with the shaft is preferred to a nearer one that is not. Only a side that stays
    // empty looks to a neighbouring row.
    const int n = static_cast<int>(rows.size());
    const int r = RxnInterpreter::FindEstimateBeginRow(rows, arrow);
    const RxnRow& row = *rows[r];
    const RxnPoint s = arrow->GetApparentStartPoint();
    const RxnPoint t = arrow->GetApparentTailPoint();
    const RxnPoint d = arrow->GetApparentDirection();
    const RxnPoint mid = arrow->GetMidPoint();
    // An arrow without length has no sides, so the cell is left without initial objects.
    if (row.objects.empty() || std::hypot(d.x, d.y) == 0)
        return;
    const RxnPoint head = arrow->GetHeadPoint();
    const RxnPoint tail = arrow->GetTailPoint();
    const double median = gdMedianBondLength;

    struct Best {
        ZVObject* object = nullptr;
        double distance = 0;
        void Offer(ZVObject* o, double dist)
        {
            // The strict comparison keeps the object offered first when distances are equal.
            if (object == nullptr || dist < distance) {
                object = o;
                distance = dist;
            }
        }
    };
    Best product, alignedProduct, reactant, alignedReactant;
    for (ZVObject* object : row.objects) {
        if (IsUnparsedCaption(object))
            continue;
        const RxnRect bounds = RxnBounds(object);
        const RxnPoint c = RxnCenter(bounds);
        // Above or below the shaft: a condition, not a component.
        if (qk::PointBetween(c, head, tail))
            continue;
        // Objects centred within the horizontal extent of the shaft are left out at any height.
        if (c.x >= std::min(s.x, t.x) && c.x <= std::max(s.x, t.x))
            continue;
        const std::optional<double> cosine = CosineFromMid(c, mid, d);
        if (!cosine || *cosine == 0)
            continue;
        const double limit = std::max(2 * median, Diagonal(bounds));
        const bool headSide = *cosine > 0;
        // The apparent start point serves as the product end and the apparent tail point as the
        // reactant end. Swapping them would measure each side from the far end of the arrow.
        const double distance = RxnInterpreter::GetClosenessBetweenPointAndRect(headSide ? s : t, bounds);
        // The limit grows with the object: with a median bond length of 30 and a diagonal of 50 it
        // is 60, so distances up to 270 are accepted.
        if (!(distance / limit <= 4.5))
            continue;
        Best& aligned = headSide ? alignedProduct : alignedReactant;
        if ((aligned.object == nullptr || distance < aligned.distance) && bounds.top <= mid.y &&
            mid.y <= bounds.bottom && !hasNonOverlapHorizontalArrowBetween(object, row, arrows))
            aligned.Offer(object, distance);
        (headSide ? product : reactant).Offer(object, distance);
    }
    // The level object wins even if another one is nearer; the plain nearest is the fallback.
    initProduct = alignedProduct.object != nullptr ? alignedProduct.object : product.object;
    productRow = initProduct != nullptr ? r : -1;
    initReactant = alignedReactant.object != nullptr ? alignedReactant.object : reactant.object;
    reactantRow = initReactant != nullptr ? r : -1;

    // The fallback was chosen without the test for arrows in between, so it is made here. A
    // blocked object leaves the side empty instead of giving way to the next nearest.
    if (initReactant != nullptr && hasNonOverlapHorizontalArrowBetween(initReactant, *rows[reactantRow], arrows)) {
        initReactant = nullptr;
        reactantRow = -1;
    }
    if (initProduct != nullptr && hasNonOverlapHorizontalArrowBetween(initProduct, *rows[productRow], arrows)) {
        initProduct = nullptr;
        productRow = -1;
    }

    if (CONSIDERARROWWRAPUP) {
        // An arrow that opens its row may take its reactant from the end of the row before, and
        // one that closes its row its product from the start of the next. An arrow in row 2 can
        // thus have reactantRow 1.
        if (row.IsArrowFirstGraph(arrow) && initReactant == nullptr && r > 0) {
            initReactant = RxnInterpreter::FindLastObjIsLastGraphInRow(rows, r - 1);
            reactantRow = initReactant != nullptr ? r - 1 : -1;
        }
        if (row.IsArrowLastGraph(arrow) && initProduct == nullptr && r < n - 1) {
            initProduct = FindFirstObjIsFirstGraphInRow(rows, r + 1);
            productRow = initProduct != nullptr ? r + 1 : -1;
        }
    }
    // The cell is listed under the arrow's own row, even if the object was found in a neighbouring
    // one.
    if (initReactant != nullptr)
        rows[r]->reactantArrowCells.push_back(this);
    if (initProduct != nullptr)
        rows[r]->productArrowCells.push_back(this);
}

void RxnArrowCell::AssignInitObjsForNonHArrow(const RxnRows& rows)
{
    const int begin = RxnInterpreter::FindEstimateBeginRow(rows, arrow);
    const int end = RxnInterpreter::FindEstimateEndRow(rows, arrow);
    // The two searches also set reactantRow and productRow, which the registration below reads.
    initReactant = FindInitReactant(rows, begin);
    initProduct = FindInitProduct(rows, end);
    if (reactantRow >= 0)
        rows[reactantRow]->reactantArrowCells.push_back(this);
    if (productRow >= 0)
        rows[productRow]->productArrowCells.push_back(this);
    // Rows strictly between the two ends are told that the arrow passes through them: ends in rows
    // 1 and 4 mark rows 2 and 3.
    if (reactantRow >= 0 && productRow >= 0 && std::abs(reactantRow - productRow) >= 2)
        for (int i = std::min(reactantRow, productRow) + 1; i < std::max(reactantRow, productRow); ++i)
            rows[i]->passingArrowCells.push_back(this);
}

namespace {

// The nearest object on one side of a non-horizontal arrow within 1.5 of its limit, in its own
// row (away from the shaft) and then in the neighbouring row; a nearer object beyond the limit
// blocks farther ones.
struct SideSearch {
    RxnPoint start;
    RxnPoint tail;
    RxnPoint direction;
    RxnPoint mid;
    RxnPoint from;  // the end the side is measured from
    bool headSide;
    // The count and best distance carry over from the first pass to the second, so an object in
    // the neighbouring row has to be nearer than what the arrow's own row offered.
    int count = 0;
    double best = 0;
    ZVObject* found = nullptr;
    int foundRow = -1;

    void Pass(const RxnRow& row, int index, bool ownRow)
    {
        for (ZVObject* object : row.objects) {
            if (IsUnparsedCaption(object))
                continue;
            const RxnRect bounds = RxnBounds(object);
            const RxnPoint c = RxnCenter(bounds);
            // The test against the shaft applies only to the arrow's own row; in the neighbouring
            // row objects are judged by side and distance alone.
            if (ownRow &&
                (qk::PointBetween(c, start, tail) || IsObjInHorizontalBandWithBuffer(start.y, tail.y, object)))
                continue;
            const std::optional<double> cosine = CosineFromMid(c, mid, direction);
            // A cosine of exactly zero, level with the midpoint across the arrow, belongs to
            // neither side.
            if (!cosine || !(headSide ? *cosine > 0 : *cosine < 0))
                continue;
            const double distance = RxnInterpreter::GetClosenessBetweenPointAndRect(from, bounds);
            if (count == 0 || distance < best) {
                // With a median bond length of 30 and a diagonal of 80 the limit is 80, so the
                // object may be up to 120 away.
                if (distance / std::max(2 * gdMedianBondLength, Diagonal(bounds)) <= 1.5) {
                    found = object;
                    foundRow = index;
                }
                ++count;
                best = distance;
            }
        }
    }
};

ZVObject* SearchSide(const RxnRows& rows, int r, SideSearch& search, int neighbourStep)
{
    const int n = static_cast<int>(rows.size());
    if (r < 0 || r >= n)
        return nullptr;
    // The own row goes first, and its result sets the distance that the neighbour has to beat. A
    // step of 0 searches no second row.
    search.Pass(*rows[r], r, true);
    const int next = r + neighbourStep;
    if (n > 1 && neighbourStep != 0 && next >= 0 && next < n)
        search.Pass(*rows[next], next, false);
    return search.found;
}

}  // namespace

ZVObject* RxnArrowCell::FindInitReactant(const RxnRows& rows, int r)
{
    // Searches backwards from the tail and stores the object and its row in the cell, as well as
    // returning the object. Both are reset when nothing is found, to null and -1.
    const RxnPoint d = arrow->GetApparentDirection();
    SideSearch search{arrow->GetApparentStartPoint(), arrow->GetApparentTailPoint(), d,
                      arrow->GetMidPoint(),           arrow->GetApparentTailPoint(), false};
    // The neighbouring row on the tail side.
    const int step = d.y > 0 ? -1 : (d.y < 0 ? 1 : 0);
    SearchSide(rows, r, search, step);
    initReactant = search.found;
    reactantRow = search.foundRow;
    return initReactant;
}

ZVObject* RxnArrowCell::FindInitProduct(const RxnRows& rows, int r)
{
    const RxnPoint apparent = arrow->GetApparentDirection();
    RxnPoint d = apparent;
    RxnPoint t = arrow->GetApparentTailPoint();
    RxnPoint mid = arrow->GetMidPoint();
    // A curved arrow reads along its head: a straight stand-in of the same length.
    if (arrow->GetArcAngle() != 0) {
        // The head decides which end the curve points to; without one drawn at the head position,
        // the tail end is used.
        const bool headAtHead = arrow->GetHeadSize() != 0 && RxnDrawsHead(arrow->GetHeadPositionAtHead());
        const RxnPoint end = headAtHead ? arrow->GetHeadPoint() : arrow->GetTailPoint();
        RxnPoint v =
            headAtHead ? arrow->GetHeadPoint() - arrow->GetHeadBase() : arrow->GetTailPoint() - arrow->GetTailBase();
        const double length = std::hypot(v.x, v.y);
        if (length > 1e-10) {
            const double scale = std::hypot(apparent.x, apparent.y) / length;
            v.x *= scale;
            v.y *= scale;
        }
        d = v;
        t = end - v;
        mid = end - v * 0.5;
    }
    SideSearch search{arrow->GetApparentStartPoint(), t, d, mid, arrow->GetApparentStartPoint(), true};
    // The neighbouring row follows the arrow's overall direction, even when a curved arrow has its
    // side judged by the direction of its head.
    const int step = apparent.y > 0 ? 1 : (apparent.y < 0 ? -1 : 0);
    SearchSide(rows, r, search, step);
    initProduct = search.found;
    productRow = search.foundRow;
    return initProduct;
}

namespace {

// The first cell of the row that holds the object.
RxnObjCell* CellHolding(const RxnRows& rows, int row, const ZVObject* object)
{
    if (object == nullptr || row < 0 || row >= static_cast<int>(rows.size()))
        return nullptr;
    for (const std::unique_ptr<RxnObjCell>& cell : rows[row]->objCells)
        if (std::find(cell->objects.begin(), cell->objects.end(), object) != cell->objects.end())
            return cell.get();
    return nullptr;
}

}  // namespace

void RxnArrowCell::FindProductCell(const RxnRows& rows)
{
    // The cell pointer changes only on a match; otherwise it keeps its earlier value. The initial
    // objects have to be assigned first.
    if (RxnObjCell* cell = CellHolding(rows, productRow, initProduct))
        productCell = cell;
}

void RxnArrowCell::FindReactantCell(const RxnRows& rows)
{
    if (RxnObjCell* cell = CellHolding(rows, reactantRow, initReactant))
        reactantCell = cell;
}

// ---- arrow cells: components ----

namespace {

void FindAllObjsConnectedByPlusWrapUp(const RxnRows& rows, const RxnPlusCells& plusCells, ZVObject* object,
                                      ZVObjectSet<ZVObject*>& set, int depth)
{
    // Takes in the whole cell that holds the object and then follows wrap joins out of each
    // member, so a side can run over several rows.
    const RxnObjCell* cell = RxnInterpreter::FindObjCell(object, rows);
    if (cell == nullptr || depth > kMaxJoinDepth)
        return;
    set.insert(cell->objects.begin(), cell->objects.end());
    for (ZVObject* member : cell->objects)
        for (const auto& [plus, partner] : FindPlusCell(member, plusCells, set, kPlusConnectWrap))
            if (plus->first != nullptr && plus->second != nullptr && set.count(partner) == 0) {
                // The partner is recorded before the recursion, and the set is tested again for
                // each pair, because an earlier branch may have reached the same object after the
                // list was made.
                set.insert(partner);
                FindAllObjsConnectedByPlusWrapUp(rows, plusCells, partner, set, depth + 1);
            }
}

void FindAllObjConnectedByPlusVertical(const RxnPlusCells& plusCells, ZVObject* object, ZVObjectSet<ZVObject*>& set,
                                       int depth)
{
    // Follows vertical joins only, adding each object as it is reached, so a column of joined
    // objects ends up in the set.
    set.insert(object);
    if (depth > kMaxJoinDepth)
        return;
    for (const auto& [plus, partner] : FindPlusCell(object, plusCells, set, kPlusConnectNone))
        if (plus->first != nullptr && plus->second != nullptr && plus->kind == kPlusConnectVertical &&
            set.count(partner) == 0) {
            set.insert(partner);
            FindAllObjConnectedByPlusVertical(plusCells, partner, set, depth + 1);
        }
}

}  // namespace

void RxnArrowCell::FindAllBoundedObjs(const RxnRows& rows, const RxnPlusCells& plusCells, ZVObject* object,
                                      ZVObjectSet<ZVObject*>& set) const
{
    // Collects what the object is joined to, but does not add the object itself. A horizontal join
    // gives just the partner, while wrap and vertical joins are followed further.
    for (const auto& [plus, partner] : FindPlusCell(object, plusCells, set, kPlusConnectNone)) {
        // A sign with one open end joins nothing; without this test a null partner could enter the
        // set.
        if (plus->first == nullptr || plus->second == nullptr)
            continue;
        set.insert(partner);
        // Only a straight arrow with a head follows a wrap beyond its first partner.
        if (plus->kind == kPlusConnectWrap && arrow->IsStraightWithHead())
            FindAllObjsConnectedByPlusWrapUp(rows, plusCells, partner, set, 0);
        else if (plus->kind == kPlusConnectVertical)
            FindAllObjConnectedByPlusVertical(plusCells, partner, set, 0);
    }
}

void RxnArrowCell::FindAllComponents(const RxnRows& rows, const RxnPlusCells& plusCells, const RxnObjCell* cell,
                                     ZVObject* init, ZVObjectSet<ZVObject*>& out) const
{
    // Without a cell to expand, the initial object is the whole side.
    if (cell == nullptr) {
        if (init != nullptr)
            out.insert(init);
        return;
    }
    if (init != nullptr) {
        // Tries the joins on a copy. If a non-horizontal arrow's initial object brings in nothing
        // new, it stands alone and its neighbours in the cell are not drawn in.
        ZVObjectSet<ZVObject*> scratch = out;
        FindAllBoundedObjs(rows, plusCells, init, scratch);
        if (FindArrowDirection(arrow) != 1 && scratch.size() == out.size()) {
            out.insert(init);
            return;
        }
    }
    const RxnPoint s = arrow->GetApparentStartPoint();
    const RxnPoint t = arrow->GetApparentTailPoint();
    const double median = gdMedianBondLength;
    for (ZVObject* object : cell->objects) {
        // Text is not taken from the cell directly, though it can still enter through a plus sign.
        if (dynamic_cast<const ZVText*>(object) != nullptr)
            continue;
        ZVObjectSet<ZVObject*> partners;
        FindAllBoundedObjs(rows, plusCells, object, partners);
        // An object joined by a plus sign is kept wherever it stands; only unjoined ones are
        // tested against the shaft.
        if (partners.empty()) {
            // Beside the shaft: a condition, not a component.
            const RxnRect own = object->GetBoundsWithoutTags();
            const RxnPoint c = RxnCenter(own);
            const RxnRect box = GrownRect(bounds, std::max((own.bottom - own.top) / 2, median),
                                          std::max((own.right - own.left) / 2, median));
            if (qk::PointBetween(c, s, t) && InHalfOpen(box, c))
                continue;
        }
        out.insert(object);
        FindAllBoundedObjs(rows, plusCells, object, out);
    }
    // Without plus signs a side is the chain of objects near the arrow, nearest first.
    if (plusCells.empty() && !out.empty()) {
        std::vector<ZVObject*> sorted(out.begin(), out.end());
        RxnSort(sorted, CompareZvObjForRxnArrow(arrow, rows, true));
        out.clear();
        // The permitted gap is twice the arrow's longer dimension: an arrow 100 wide and 10 high
        // reaches 200 in each direction.
        const double g = 2 * std::max(bounds.right - bounds.left, bounds.bottom - bounds.top);
        RxnRect reach = GrownRect(bounds, g, g);
        for (ZVObject* object : sorted) {
            const RxnRect r = RxnBounds(object);
            // The first object out of reach ends the chain. Each accepted object becomes the base
            // for the next reach, so a side can extend well beyond the arrow's own.
            if (!r.Overlaps(reach))
                break;
            out.insert(object);
            reach = GrownRect(r, g, g);
        }
    }
}

// ---- arrow cells: validation ----

namespace {

bool IsConnectedVerticalByPlus(const ZVObject* object, const ZVObjectSet<ZVObject*>& set, const RxnPlusCells& plusCells)
{
    // The object and its vertical partner both have to be in the set. One that is absent from it
    // counts as not joined there.
    if (object == nullptr || set.count(const_cast<ZVObject*>(object)) == 0)
        return false;
    for (const auto& [plus, partner] : FindPlusCell(object, plusCells, {}, kPlusConnectVertical))
        if (partner != nullptr && set.count(partner) != 0)
            return true;
    return false;
}

// Empties the side when its initial object is joined vertically into the other side, else drops
// the objects that are; answers whether nothing had to go.
bool ValidateSide(ZVObject* init, ZVObjectSet<ZVObject*>& side, const ZVObjectSet<ZVObject*>& other,
                  const RxnPlusCells& plusCells)
{
    // The initial object anchors its side, so once it belongs to the other side the rest goes with
    // it.
    if (IsConnectedVerticalByPlus(init, other, plusCells)) {
        side.clear();
        return false;
    }
    bool none = true;
    for (auto it = side.begin(); it != side.end();)
        if (IsConnectedVerticalByPlus(*it, other, plusCells)) {
            // Erasing returns the next position, so the iterator is advanced only in the other
            // branch.
            it = side.erase(it);
            none = false;
        } else {
            ++it;
        }
    return none;
}

}  // namespace

bool RxnArrowCell::ValidateProduct(const RxnPlusCells& plusCells)
{
    return ValidateSide(initProduct, products, reactants, plusCells);
}

bool RxnArrowCell::ValidateReactant(const RxnPlusCells& plusCells)
{
    return ValidateSide(initReactant, reactants, products, plusCells);
}

void RxnArrowCell::Validate(const RxnRows& rows, const RxnPlusCells& plusCells)
{
    const int n = static_cast<int>(rows.size());
    // Only horizontal arrows are validated; for others both sides stay as collected.
    if (n == 0 || FindArrowDirection(arrow) != 1)
        return;
    // The product side is checked when the arrow reaches at least as far right as the last object
    // in the reactant's row. If anything is removed there, the reactant side is left alone, so one
    // conflict does not strip both sides.
    if (reactantRow >= 0 && reactantRow < n && rows[reactantRow]->lastObj != nullptr &&
        bounds.right >= RxnBounds(rows[reactantRow]->lastObj).right)
        if (!ValidateProduct(plusCells))
            return;
    if (productRow >= 0 && productRow < n && rows[productRow]->firstObj != nullptr &&
        RxnBounds(rows[productRow]->firstObj).left >= bounds.left)
        ValidateReactant(plusCells);
}

// ---- conditions ----

void RxnInterpreter::AssignAllConditions(const ZvSelection& selection)
{
    // Runs after the sides have been filled. Objects and captions other than a plain "+" are
    // candidates, less the components of valid cells; those of an invalid cell stay in and may
    // become conditions.
    ZVObjectSet<ZVObject*> candidates = objects;
    for (ZVText* caption : selection.RefreshCachedTitles())
        if (caption->GetText() != "+")
            candidates.insert(caption);
    for (const std::unique_ptr<RxnArrowCell>& cell : arrowCells)
        if (cell->IsValid()) {
            candidates.Subtract(cell->reactants);
            candidates.Subtract(cell->products);
        }
    std::map<ZVArrow*, RxnArrowCell*> cells;
    for (const std::unique_ptr<RxnArrowCell>& cell : arrowCells)
        cells[cell->arrow] = cell.get();
    // Each candidate goes to at most one arrow, and one that lies beside no shaft is dropped.
    for (ZVObject* candidate : candidates)
        if (RxnArrowCell* cell = FindCellForCondition(candidate, arrows, cells))
            cell->conditions.insert(candidate);
}

RxnArrowCell* RxnInterpreter::FindCellForCondition(const ZVObject* object, const ZVObjectSet<ZVArrow*>& arrows,
                                                   const std::map<ZVArrow*, RxnArrowCell*>& cells)
{
    const RxnRect bounds = RxnBounds(object);
    const RxnPoint c = RxnCenter(bounds);
    RxnArrowCell* best = nullptr;
    double bestDistance = 0;
    for (ZVArrow* arrow : arrows) {
        // Only beside the shaft.
        if (!qk::PointBetween(c, arrow->GetHeadPoint(), arrow->GetTailPoint()))
            continue;
        // The distance runs from the object's point nearest the arrow's middle to the shaft, so a
        // large object is judged by its near side. It is squared, which is enough for comparing
        // arrows.
        const RxnPoint nearest = bounds.GetNearestPoint(arrow->GetMidPoint());
        const double d =
            qk::DistSquaredToLineSegment2D(nearest, arrow->GetApparentStartPoint(), arrow->GetApparentTailPoint());
        const auto found = cells.find(arrow);
        // An arrow without a cell is passed over even if it is the nearest. On equal distances the
        // arrow met first keeps the object.
        if (found != cells.end() && (best == nullptr || d < bestDistance)) {
            best = found->second;
            bestDistance = d;
        }
    }
    return best;
}
