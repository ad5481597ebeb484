/*
 * Works out which brackets of a selection belong together, which atoms they hold and which bonds
 * they cut. The constructor does all the analysis in a fixed order: crossing bonds, inside atoms,
 * comparison of every two brackets, group forming in two rounds, then a tree of groups. Each step
 * reads what the one before it stored in the AnalysedBracket records, so the steps cannot be
 * swapped. The remaining public methods read the finished result. Records point at one another
 * with raw pointers, which stay good because m_brackets holds each record in its own heap
 * allocation.
 */
#include "BracketAnalysis.h"

#include "BracketObject.h"
#include "BracketedGroup.h"
#include "ChargeEffects.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectTag.h"
#include "ZVSymbol.h"
#include "ZvSelection.h"

#include "ZVXDrawingSettings.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr double kSlack = 1e-10;

double Dist2(const Point& a, const Point& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The third corner of the equilateral triangle on q and p, on the inner side: the centre of a
// parenthesis's circle.
Point ParenCentre(const Point& p, const Point& q)
{
    // This turns the vector from q to p by +60 degrees and adds it to q. For q = (0, 0) and p =
    // (10, 0) the centre is (5, 8.66), at distance 10 from both, so the chord length is also the
    // radius.
    const double c = 0.5;
    const double s = std::sqrt(3.0) / 2;
    const Point v = p - q;
    return Point(q.x + v.x * c - v.y * s, q.y + v.x * s + v.y * c, q.z);
}

bool Inside(const Rect& r, double x, double y)
{
    return r.left <= x + kSlack && x < r.right + kSlack && r.top <= y + kSlack && y < r.bottom + kSlack;
}

double Cross(const Point& o, const Point& a, const Point& b)
{
    // The sign tells on which side of the line from o to a the point b lies, and 0 means that the
    // three are in line.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Proper crossing only: segments that share or touch at an end do not cross.
bool SegmentsCross(const Point& a1, const Point& a2, const Point& b1, const Point& b2)
{
    const double d1 = Cross(a1, a2, b1);
    const double d2 = Cross(a1, a2, b2);
    const double d3 = Cross(b1, b2, a1);
    const double d4 = Cross(b1, b2, a2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Unlike SegmentsCross, this also accepts an end lying exactly on the other segment, and therefore
// overlapping segments on one line.
bool SegmentTouches(const Point& a1, const Point& a2, const Point& b1, const Point& b2)
{
    if (SegmentsCross(a1, a2, b1, b2))
        return true;
    auto on = [](const Point& o, const Point& a, const Point& p) {
        return Cross(o, a, p) == 0 && std::min(o.x, a.x) <= p.x && p.x <= std::max(o.x, a.x) &&
            std::min(o.y, a.y) <= p.y && p.y <= std::max(o.y, a.y);
    };
    return on(a1, a2, b1) || on(a1, a2, b2) || on(b1, b2, a1) || on(b1, b2, a2);
}

// Rejects segments wholly beyond one side, accepts those with an end inside, and tests the four
// edges last, which catches a segment that passes right through with both ends outside. The
// constructor uses it as a cheap filter before the exact crossing test.
bool RectMeetsSegment(const Rect& r, const Point& a, const Point& b)
{
    if ((a.y < r.top && b.y < r.top) || (a.y > r.bottom && b.y > r.bottom) || (a.x < r.left && b.x < r.left) ||
        (a.x > r.right && b.x > r.right))
        return false;
    if (Inside(r, a.x, a.y) || Inside(r, b.x, b.y))
        return true;
    const Point tl(r.left, r.top, 0), tr(r.right, r.top, 0), br(r.right, r.bottom, 0), bl(r.left, r.bottom, 0);
    return SegmentTouches(a, b, tl, tr) || SegmentTouches(a, b, tr, br) || SegmentTouches(a, b, br, bl) ||
        SegmentTouches(a, b, bl, tl);
}

// The points where the infinite line through a and b meets the circle.
int CircleLine(const Point& c, double radius, const Point& a, const Point& b, Point out[2])
{
    // Solves for t in a + t * (b - a) at distance radius from c. For c = (0, 0), radius 5, a =
    // (-10, 3) and b = (10, 3), t is 0.3 and 0.7, giving x = -4 and x = 4. A tangent line or a
    // line of no length returns 0 and leaves out unset, so the result is either 0 or 2.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double fx = a.x - c.x;
    const double fy = a.y - c.y;
    const double A = dx * dx + dy * dy;
    if (A == 0)
        return 0;
    const double B = 2 * (fx * dx + fy * dy);
    const double C = fx * fx + fy * fy - radius * radius;
    const double disc = B * B - 4 * A * C;
    if (disc <= 0)
        return 0;
    const double root = std::sqrt(disc);
    for (int i = 0; i < 2; ++i) {
        const double t = (-B + (i == 0 ? -root : root)) / (2 * A);
        out[i] = Point(a.x + t * dx, a.y + t * dy, 0);
    }
    return 2;
}

bool StrictlyBetween(const Point& p, const Point& a, const Point& b)
{
    // The dot product measures how far p lies along a to b, scaled by the length of ab, so it has
    // to fall between 0 and the squared length. That suffices because the points passed in already
    // lie on the line.
    const double t = (b.x - a.x) * (p.x - a.x) + (b.y - a.y) * (p.y - a.y);
    return t > 0 && t < Dist2(a, b);
}

bool Contains(const std::vector<AnalysedBracket*>& v, const AnalysedBracket* x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

void Intersect(ZVObjectSet<ZVAtom*>& a, const ZVObjectSet<ZVAtom*>& b) { a.Intersection(b); }

}  // namespace

// Positive on the inner side, negative on the outer side and 0 on the line of the bracket. With P
// = (10, 0) and Q = (0, 0), the point (5, 3) gives 30. Swapping P and Q swaps the sides.
double AnalysedBracket::Side(const Point& r) const
{
    const Point m = Mid();
    return (m.x - r.x) * (P.y - Q.y) - (m.y - r.y) * (P.x - Q.x);
}

// By the law of cosines, the sums are positive when the angles at P and at Q are both acute, so
// the foot of the perpendicular from r falls strictly between them. For P = (10, 0) and Q = (0,
// 0), r = (12, 7) gives 100 + 53 - 193 = -40 and fails. A bracket of no length fails for every
// point.
bool AnalysedBracket::FootBetweenEnds(const Point& r) const
{
    const double chord2 = Dist2(P, Q);
    return chord2 + Dist2(r, P) - Dist2(r, Q) > 0 && Dist2(r, Q) + chord2 - Dist2(r, P) > 0;
}

BracketAnalyzer::BracketAnalyzer(const ZvSelection& selection)
    : m_selection(selection)
{
    for (ZVBracket* bracket : selection.RefreshCachedBrackets())
        if (const ZVBracketObject* object = ZVBracketObject::Of(bracket))
            m_brackets.push_back(
                std::make_unique<AnalysedBracket>(object, object->GetEndPoint(), object->GetStartPoint()));
    if (m_brackets.empty())
        return;
    const ZVObjectSet<ZVBond*> bonds = selection.RefreshCachedBonds();
    for (const std::unique_ptr<AnalysedBracket>& x : m_brackets) {
        // Validating also brings the usage tag, whose text gives the repeat count, up to date.
        x->bracket->Validate();
        const Rect box = x->bracket->GetBoundsWithoutTags();
        const double chord2 = Dist2(x->P, x->Q);
        const double d = std::sqrt(chord2);
        const Point c = ParenCentre(x->P, x->Q);
        for (ZVBond* bond : bonds) {
            ZVAtom* atom1 = bond->GetAtom1();
            ZVAtom* atom2 = bond->GetAtom2();
            if (atom1 == nullptr || atom2 == nullptr || !RectMeetsSegment(box, atom1->GetPos(), atom2->GetPos()))
                continue;
            const Point a1 = atom1->CharPoint(bond);
            const Point a2 = atom2->CharPoint(bond);
            if (x->bracket->GetBracketType() == kZVXBracketType_Round) {
                Point meets[2];
                if (CircleLine(c, d, a1, a2, meets) != 2)
                    continue;
                // The circle's radius equals the chord, so a point on it that is nearer than one
                // chord to both ends lies on the 60 degree arc that is drawn. The break keeps a
                // bond that meets the arc twice from being added twice.
                for (const Point& m : meets)
                    if (StrictlyBetween(m, a1, a2) && chord2 > Dist2(m, x->P) && chord2 > Dist2(m, x->Q)) {
                        AddBond(*x, bond, a1, a2);
                        break;
                    }
            } else if (SegmentsCross(x->Q, x->P, a1, a2)) {
                AddBond(*x, bond, a1, a2);
            }
        }
    }
    // All inside sets must be complete before any two brackets are compared, because
    // CheckForPairWith intersects the sets of both.
    for (const std::unique_ptr<AnalysedBracket>& x : m_brackets)
        FindInsideAtoms(*x);
    for (std::size_t i = 0; i < m_brackets.size(); ++i)
        for (std::size_t j = i + 1; j < m_brackets.size(); ++j)
            CheckForPairWith(*m_brackets[i], *m_brackets[j]);
    // Brackets cut by bonds are grouped first. The second round, which goes by distance, then
    // skips them because their groupMembers are filled.
    FindAllTruePairs(false);
    FindAllTruePairs(true);
    // MakeGroup sets the group pointer of every member, so the other members of a group are passed
    // over here. Brackets with an enclosing owner are left to the recursion in MakeGroup.
    for (const std::unique_ptr<AnalysedBracket>& x : m_brackets)
        if (x->enclosingOwner == nullptr && x->group == nullptr && !x->groupMembers.empty())
            m_groups.push_back(MakeGroup(*x));
}

void BracketAnalyzer::AddBond(AnalysedBracket& x, ZVBond* bond, const Point& a1, const Point& a2)
{
    x.crossingBonds.insert(bond);
    bool firstInner;
    if (x.bracket->GetBracketType() == kZVXBracketType_Round) {
        const Point c = ParenCentre(x.P, x.Q);
        firstInner = Dist2(a2, c) > Dist2(a1, c);
    } else {
        // Negative when the first atom is the one further towards the inner side. With P = (10,
        // 0), Q = (0, 0), a1 = (5, 3) and a2 = (5, -4), k is -(7 * 10) = -70, so atom 1 is the
        // inner one.
        const double k = (a1.x - a2.x) * (x.P.y - x.Q.y) - (a1.y - a2.y) * (x.P.x - x.Q.x);
        firstInner = k < 0;
    }
    x.innerAtoms.insert(firstInner ? bond->GetAtom1() : bond->GetAtom2());
    x.outerAtoms.insert(firstInner ? bond->GetAtom2() : bond->GetAtom1());
}

// A bracket that cuts bonds gets its atoms by following the structure from its inner atoms,
// whatever their position, and keeps those in the selection. One that cuts none falls back on
// geometry: atoms on the inner side, between the ends, at any distance.
void BracketAnalyzer::FindInsideAtoms(AnalysedBracket& x)
{
    if (!x.crossingBonds.empty()) {
        for (ZVAtom* inner : x.innerAtoms)
            if (x.insideAtoms.count(inner) == 0)
                inner->GetAtomsInSameStructure(x.insideAtoms, x.outerAtoms, {});
        Intersect(x.insideAtoms, m_selection.RefreshCachedAtoms());
        return;
    }
    for (ZVAtom* atom : m_selection.RefreshCachedAtoms()) {
        const Point r = atom->GetPos();
        if (x.Side(r) > 0 && x.FootBetweenEnds(r))
            x.insideAtoms.insert(atom);
    }
}

// Two brackets that both cut bonds are judged by their atoms. If x holds B, C, D and y holds A, B,
// C, they overlap in part and become candidates for a pair; if one set contains the other, the
// smaller bracket is nested in the larger. Equal sets are decided by which side of x the middle of
// y lies on.
void BracketAnalyzer::CheckForPairWith(AnalysedBracket& x, AnalysedBracket& y)
{
    auto pair = [&] {
        x.pairCandidates.push_back(&y);
        y.pairCandidates.push_back(&x);
    };
    if (!x.crossingBonds.empty() && !y.crossingBonds.empty()) {
        ZVObjectSet<ZVAtom*> shared = x.insideAtoms;
        shared.Intersection(y.insideAtoms);
        if (shared.empty())
            return;
        const bool allX = shared == x.insideAtoms;
        const bool allY = shared == y.insideAtoms;
        if (allX && allY) {
            if (x.Side(y.Mid()) < 0)
                y.nested.push_back(&x);
            else
                x.nested.push_back(&y);
        } else if (allX) {
            y.nested.push_back(&x);
        } else if (allY) {
            x.nested.push_back(&y);
        } else {
            pair();
        }
        return;
    }
    // With at least one bracket that cuts no bond, direction decides. Brackets facing each other
    // are candidates, one that faces the other's back encloses it, and two back to back have no
    // relation.
    if (!x.FootBetweenEnds(y.Mid()) && !y.FootBetweenEnds(x.Mid()))
        return;
    const bool sX = x.Side(y.Mid()) > 0;
    const bool sY = y.Side(x.Mid()) > 0;
    if (sX && sY)
        pair();
    else if (sX)
        x.nested.push_back(&y);
    else if (sY)
        y.nested.push_back(&x);
}

namespace {

// True when x encloses a bracket that could itself pair with y and has not been tried yet; y is
// then left for that inner bracket. FindTruePairs fills groupInsideAtoms when it tries a bracket
// holding atoms, which lifts the block for a later pass.
bool InnerPairedWith(const AnalysedBracket& x, const AnalysedBracket& y)
{
    return std::any_of(x.nested.begin(), x.nested.end(), [&y](const AnalysedBracket* n) {
        return n->groupInsideAtoms.empty() && Contains(y.pairCandidates, n);
    });
}

}  // namespace

// Candidates fall into two kinds. If both brackets cut bonds, y joins the group at once when
// collect is set; otherwise candidates compete by the distance between middles and the nearest is
// reported. The return value 0 also stands for none, so found has to be checked before best is
// used as an index into pairCandidates.
double BracketAnalyzer::FindDistanceToClosestPair(AnalysedBracket& x, bool allowUncrossed, bool* found,
                                                  std::size_t* best, bool collect)
{
    const Point c = x.Mid();
    bool have = false;
    double bestDistance = 0;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < x.pairCandidates.size(); ++i) {
        AnalysedBracket* y = x.pairCandidates[i];
        if (y->bracket->GetBracketType() != x.bracket->GetBracketType())
            continue;
        if (!allowUncrossed && (x.crossingBonds.empty() || y->crossingBonds.empty()))
            continue;
        if (InnerPairedWith(x, *y) || InnerPairedWith(*y, x) || !y->groupMembers.empty())
            continue;
        if (x.crossingBonds.empty() || y->crossingBonds.empty()) {
            const double distance = std::sqrt(Dist2(c, y->Mid()));
            if (!have || distance < bestDistance) {
                have = true;
                bestDistance = distance;
                bestIndex = i;
            }
        } else if (collect) {
            x.groupMembers.push_back(y);
            x.groupInsideAtoms.Intersection(y->insideAtoms);
        }
    }
    if (found != nullptr)
        *found = have;
    if (best != nullptr)
        *best = bestIndex;
    return have ? bestDistance : 0;
}

bool BracketAnalyzer::FindTruePairs(AnalysedBracket& x, bool allowUncrossed)
{
    // Returning false for a bracket that already has a group is what lets the repeated passes in
    // FindAllTruePairs come to an end.
    if (!x.groupMembers.empty())
        return false;
    x.groupInsideAtoms = x.insideAtoms;
    bool found = false;
    std::size_t best = 0;
    FindDistanceToClosestPair(x, allowUncrossed, &found, &best, true);
    if (!x.crossingBonds.empty()) {
        ZVObjectSet<ZVAtom*> inner = x.innerAtoms;
        ZVObjectSet<ZVAtom*> outer = x.outerAtoms;
        for (const AnalysedBracket* member : x.groupMembers) {
            inner.Union(member->innerAtoms);
            outer.Union(member->outerAtoms);
        }
        // The walk is repeated with the inner and outer atoms of all members, since one bracket
        // alone does not know where its partners end the group.
        x.insideAtoms.clear();
        for (ZVAtom* atom : inner)
            if (x.insideAtoms.count(atom) == 0)
                atom->GetAtomsInSameStructure(x.insideAtoms, outer, {});
        x.groupInsideAtoms.Intersection(x.insideAtoms);
    }
    if (found) {
        AnalysedBracket* partner = x.pairCandidates[best];
        x.groupMembers.push_back(partner);
        x.groupInsideAtoms.Intersection(partner->insideAtoms);
    }
    if (x.groupMembers.empty())
        return false;
    x.groupMembers.push_back(&x);
    for (AnalysedBracket* z : x.groupMembers) {
        if (z != &x) {
            z->groupMembers = x.groupMembers;
            z->groupInsideAtoms = x.groupInsideAtoms;
        }
        // A bracket nested in one member that is also a candidate of a member lies within the
        // group, so it gets x as its owner. An owner already set is kept.
        for (AnalysedBracket* n : z->nested)
            if (n->enclosingOwner == nullptr &&
                std::any_of(x.groupMembers.begin(), x.groupMembers.end(),
                            [n](const AnalysedBracket* m) { return Contains(m->pairCandidates, n); }))
                n->enclosingOwner = &x;
    }
    return true;
}

void BracketAnalyzer::FindAllTruePairs(bool allowUncrossed)
{
    if (allowUncrossed) {
        std::vector<std::pair<double, AnalysedBracket*>> keyed;
        for (const std::unique_ptr<AnalysedBracket>& x : m_brackets)
            keyed.emplace_back(FindDistanceToClosestPair(*x, true, nullptr, nullptr, false), x.get());
        std::vector<std::size_t> order(m_brackets.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Nearest pairs get the first chance to form, and equal distances keep their order. The
        // keys are indexed by the old positions, so sorting has to finish before the records are
        // moved. Moving the unique_ptrs leaves the records where they are, so pointers between
        // them still hold.
        std::stable_sort(order.begin(), order.end(),
                         [&keyed](std::size_t a, std::size_t b) { return keyed[a].first < keyed[b].first; });
        std::vector<std::unique_ptr<AnalysedBracket>> sorted;
        for (std::size_t i : order)
            sorted.push_back(std::move(m_brackets[i]));
        m_brackets = std::move(sorted);
    }
    // Each pass that forms a group may free others to pair; the passes end when none forms.
    for (bool formed = true; formed;) {
        formed = false;
        // FindTruePairs stands before the || on purpose: with the operands swapped, the first
        // group formed would stop the remaining brackets of the pass from being tried.
        for (const std::unique_ptr<AnalysedBracket>& x : m_brackets)
            formed = FindTruePairs(*x, allowUncrossed) || formed;
    }
}

std::unique_ptr<AnalysedGroup> BracketAnalyzer::MakeGroup(AnalysedBracket& founder)
{
    auto group = std::make_unique<AnalysedGroup>();
    group->members = founder.groupMembers;
    int crossed = 0;
    for (AnalysedBracket* member : group->members) {
        member->group = group.get();
        for (ZVBond* bond : member->crossingBonds)
            group->crossingBonds.emplace_back(
                bond, member->innerAtoms.count(bond->GetAtom1()) != 0 ? bond->GetAtom1() : bond->GetAtom2());
        if (!member->crossingBonds.empty())
            ++crossed;
    }
    group->singleCrossedMember = crossed == 1;
    // The members were marked with this group above, so the recursion cannot pick them up again,
    // and each child takes its own members out of the search.
    for (const std::unique_ptr<AnalysedBracket>& z : m_brackets)
        if (z->group == nullptr && z->enclosingOwner != nullptr && Contains(group->members, z->enclosingOwner))
            group->children.push_back(MakeGroup(*z));
    return group;
}

std::vector<const AnalysedBracket*> BracketAnalyzer::BracketsOf(const ZVObject* bracket) const
{
    std::vector<const AnalysedBracket*> found;
    for (const std::unique_ptr<AnalysedBracket>& x : m_brackets)
        if (x->bracket == bracket)
            found.push_back(x.get());
    return found;
}

// Picks the bracket whose chord is nearest to p and returns its group's brackets and shared atoms.
// A bracket without a group yields its atoms but not itself, and an analysis without brackets
// yields an empty set.
ZVObjectSet<ZVObject*> BracketAnalyzer::GetObjectsForBracket(const Point& p) const
{
    ZVObjectSet<ZVObject*> objects;
    const AnalysedBracket* nearest = nullptr;
    double best = 0;
    for (const std::unique_ptr<AnalysedBracket>& x : m_brackets) {
        const double d = qk::DistToLineSegment2D(p, x->Q, x->P);
        if (nearest == nullptr || d < best) {
            nearest = x.get();
            best = d;
        }
    }
    if (nearest == nullptr)
        return objects;
    for (const AnalysedBracket* member : nearest->groupMembers)
        objects.insert(const_cast<ZVBracketObject*>(member->bracket));
    for (ZVAtom* atom : nearest->groupInsideAtoms)
        objects.insert(atom);
    return objects;
}

ZVObjectSet<ZVObject*> BracketAnalyzer::GetEnclosingBracketsAndCharges(const ZVObjectSet<ZVObject*>& objects) const
{
    ZVObjectSet<ZVObject*> result;
    const Page* page = m_selection.GetPage();
    for (const std::unique_ptr<AnalysedBracket>& x : m_brackets) {
        // The test for an empty set is needed because all_of is true for no atoms, which would
        // report every empty bracket as enclosed.
        if (x->groupInsideAtoms.empty() ||
            !std::all_of(x->groupInsideAtoms.begin(), x->groupInsideAtoms.end(),
                         [&objects](ZVAtom* atom) { return objects.count(atom) != 0; }))
            continue;
        auto* bracket = const_cast<ZVBracketObject*>(x->bracket);
        result.insert(bracket);
        const Rect bounds = bracket->GetBounds();
        const Point start = bracket->GetStartPoint();
        // Only an upright bracket with its end below its start goes on, which makes it a
        // right-hand one with its start at the top. Free charges and radicals within one bond
        // length of that corner, in x and in y, are taken as belonging to it.
        if (!(bounds.bottom - bounds.top > bounds.right - bounds.left && bracket->GetEndPoint().y > start.y) ||
            page == nullptr)
            continue;
        const double reach = page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
        const ChargeEffects& charges = m_selection.GetChargeEffects();
        for (ZVSymbol* symbol : m_selection.RefreshCachedSymbols()) {
            if (!symbol->IsChargeOrRadical() || result.count(symbol) != 0 ||
                charges.GetAssignedObject(symbol) != nullptr)
                continue;
            const Point p = symbol->GetPos();
            if (start.x - reach <= p.x && p.x <= start.x + reach && start.y - reach <= p.y && p.y <= start.y + reach)
                result.insert(symbol);
        }
    }
    return result;
}

void BracketAnalyzer::GetMultsAndRepeats(std::map<const ZVAtom*, double>& atoms,
                                         std::map<CrossingBond, double>& bonds) const
{
    for (const std::unique_ptr<AnalysedBracket>& x : m_brackets) {
        if (x->bracket->GetUsage() != kZVXBracketUsage_MultipleGroup)
            continue;
        const ZVObjectTag* tag = x->bracket->GetTag("bracketusage");
        if (tag == nullptr)
            continue;
        std::string text = tag->GetText();
        // A decimal comma is read as a point, and the classic locale keeps the user's settings out
        // of it, so "2,5" gives 2.5. Text such as "n" leaves n at 0 and the bracket is skipped.
        std::replace(text.begin(), text.end(), ',', '.');
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        double n = 0;
        in >> n;
        if (!(n > 0))
            continue;
        for (ZVAtom* atom : x->groupInsideAtoms) {
            // emplace leaves an existing entry alone, so factors multiply: an atom held by
            // brackets reading 2 and 3 ends at 6.
            auto [it, added] = atoms.emplace(atom, 1.0);
            it->second *= n;
        }
        if (x->group == nullptr || !x->group->singleCrossedMember)
            continue;
        for (const auto& [bond, inner] : x->group->crossingBonds) {
            const ZVAtom* outer = bond->GetAtom1() == inner ? bond->GetAtom2()
                : bond->GetAtom2() == inner                 ? bond->GetAtom1()
                                                            : nullptr;
            auto [it, added] = bonds.emplace(CrossingBond(bond, outer), 1.0);
            it->second *= n;
        }
    }
}

namespace {

// Copies the analysis into a BracketedGroup tree that does not depend on the analyzer's own
// records, recursing once for each nested group.
void ToModel(const AnalysedGroup& group, BracketedGroup& out)
{
    for (const AnalysedBracket* member : group.members) {
        ParsedBracket parsed;
        parsed.bracket = member->bracket;
        parsed.usage = member->bracket->GetUsage();
        parsed.repeatPattern = member->bracket->GetRepeatPattern();
        parsed.flipType = member->bracket->GetFlipType();
        for (ZVAtom* atom : member->groupInsideAtoms)
            parsed.insideAtoms.insert(atom);
        parsed.crossingBonds.assign(member->crossingBonds.begin(), member->crossingBonds.end());
        out.brackets.push_back(std::move(parsed));
    }
    for (const std::unique_ptr<AnalysedGroup>& child : group.children) {
        auto nested = std::make_unique<BracketedGroup>();
        ToModel(*child, *nested);
        out.nested.push_back(std::move(nested));
    }
}

}  // namespace

std::vector<std::shared_ptr<const BracketedGroup>> BracketAnalyzer::ModelGroups() const
{
    std::vector<std::shared_ptr<const BracketedGroup>> groups;
    for (const std::unique_ptr<AnalysedGroup>& group : m_groups) {
        auto out = std::make_shared<BracketedGroup>();
        ToModel(*group, *out);
        groups.push_back(std::move(out));
    }
    return groups;
}
