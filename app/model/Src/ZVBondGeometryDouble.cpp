// Double bonds: the side of the second line (into rings, towards substituents, centred for
// allenes and lone bonds) and the four end points of the two lines.

#include "BondGeometry.h"

#include "AtomBondTable.h"
#include "AtomGeometry.h"
#include "DocScale.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVXDrawingSettings.h"
#include "ZvGraphicService.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives the zero vector for a zero length, so callers can scale the result without a check of
// their own. The z part is dropped.
BondPoint Unit(const BondPoint& v)
{
    const double length = std::hypot(v.x, v.y);
    if (!(length > 0))
        return BondPoint(0, 0, 0);
    return BondPoint(v.x / length, v.y / length, 0);
}

// The distance from q to the line through f and g.
double DistanceToLine(const BondPoint& q, const BondPoint& f, const BondPoint& g)
{
    const double length = std::hypot(g.x - f.x, g.y - f.y);
    if (!(length > 0))
        return std::hypot(q.x - f.x, q.y - f.y);
    return std::fabs(Cross(g - f, q - f)) / length;
}

// The nearest neighbours on both sides of a double bond, at its first atom (1) and its second (2).
// Left and right are taken looking from the first atom to the second, and null means no usable
// neighbour on that side.
struct Appendages {
    const ZVAtom* l1 = nullptr;
    const ZVAtom* r1 = nullptr;
    const ZVAtom* l2 = nullptr;
    const ZVAtom* r2 = nullptr;
    // Attachment character of the connecting bond at the neighbour, later passed to CharPoint to
    // aim at the right letter.
    int l1Index = -1;
    int r1Index = -1;
    int l2Index = -1;
    int r2Index = -1;
};

Appendages FindAll(const ZVBond* bond)
{
    Appendages a;
    FindAppendages(bond->GetAtom1(), bond, a.l1, a.r1, a.l1Index, a.r1Index);
    // Seen from the second atom the bond points the other way, so the outputs are passed in
    // exchanged order. For a bond from (0,0) to (10,0), l1 and l2 then both lie at smaller y.
    FindAppendages(bond->GetAtom2(), bond, a.r2, a.l2, a.r2Index, a.l2Index);
    return a;
}

int DoubleBondsAt(const ZVAtom* atom)
{
    return static_cast<int>(std::count_if(atom->GetBonds().begin(), atom->GetBonds().end(),
                                          [](const ZVBond* b) { return b->GetOrder() == 2; }));
}

int BondsAt(const ZVAtom* atom) { return static_cast<int>(atom->GetBonds().size()); }

// With neighbours on both sides at both ends and no ring to say more: the side whose neighbours
// carry more double bonds, then more bonds.
std::int8_t CountingRule(const Appendages& a)
{
    // All four neighbours must exist here, since each is dereferenced. One double bond on the left
    // against two on the right gives 1, the right side; a full tie ends as 0, the left.
    const int left = DoubleBondsAt(a.l1) + DoubleBondsAt(a.l2);
    const int right = DoubleBondsAt(a.r1) + DoubleBondsAt(a.r2);
    if (left < right)
        return 1;
    if (left > right)
        return 0;
    return BondsAt(a.l1) + BondsAt(a.l2) < BondsAt(a.r1) + BondsAt(a.r2) ? 1 : 0;
}

// The side the group's rings decide: into the ring with more multiple bonds for a fusion bond,
// else the side whose neighbour bonds are ring bonds. -1 when the rings say nothing.
int RingRule(const ZVBond* bond, const Appendages& a)
{
    const vrMolecule* molecule = nullptr;
    const DerivedAtomBondTable* table = nullptr;
    if (!GroupChemistry(bond, molecule, table))
        return -1;
    const int index = table->bondMap[bond];
    // A bond without a table index has no ring information, so the caller falls back to counting.
    if (index < 0)
        return -1;
    const ZVAtom* begin = bond->GetAtom1();
    const ZVAtom* end = bond->GetAtom2();
    // The table index of the bond between two drawn atoms (-1 for none).
    const auto indexOf = [table](const ZVAtom* x, const ZVAtom* y) {
        const ZVBond* b = BondBetween(x, y, -1, -1);
        return b != nullptr ? table->bondMap[b] : -1;
    };
    return RingSideOfBond(*molecule, index, indexOf(begin, a.l1), indexOf(end, a.l2), indexOf(begin, a.r1),
                          indexOf(end, a.r2));
}

// The automatic position code; styled bonds (bold, dashed second line) are never centred when
// the style counts.
std::int8_t AutomaticPosition(const ZVBond* bond, const Appendages& a, bool styleCounts)
{
    // Tested before any neighbour rule, so an allene stays centred whatever its substituents are.
    if (IsAllene(bond->GetAtom1()) || IsAllene(bond->GetAtom2()))
        return 2;
    if (a.l1 && a.r1 && a.l2 && a.r2) {
        const int ring = RingRule(bond, a);
        return ring >= 0 ? static_cast<std::int8_t>(ring) : CountingRule(a);
    }
    // A lone left neighbour at the first atom settles the side, even if the second atom has its
    // only neighbour on the right.
    if (a.l1 && !a.r1)
        return 0;
    const bool styled = styleCounts && (bond->GetType() & (kDoubleBold | kDoubleSecondDashed)) != 0;
    // Each end has either both neighbours or none here, and the case of four was handled above. A
    // bond with two neighbours at one end and none at the other is centred, as is a lone bond. A
    // styled bond falls through and gets a side.
    if ((!a.l1 == !a.r1) && (!a.l1 || !a.l2) && (!a.l2 == !a.r2) && !styled)
        return 2;
    // Right wins with right neighbours at both ends, or with none on the left at all, which also
    // covers a styled lone bond.
    if ((a.r1 && a.r2) || (!a.l1 && !a.l2))
        return 1;
    return 0;
}

}  // namespace

// Cosine of the angle at the vertex, from the law of cosines: squared sides 9, 16 and 25 give 0.
// An arm shorter than one unit also gives 0, as if at a right angle, which keeps the division away
// from zero.
double BondCosine(const BondPoint& vertex, const BondPoint& a, const BondPoint& b)
{
    const double va = (a.x - vertex.x) * (a.x - vertex.x) + (a.y - vertex.y) * (a.y - vertex.y);
    const double vb = (b.x - vertex.x) * (b.x - vertex.x) + (b.y - vertex.y) * (b.y - vertex.y);
    if (va < 1 || vb < 1)
        return 0;
    const double ab = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    return (va + vb - ab) / (2 * std::sqrt(va) * std::sqrt(vb));
}

// Picks, on each side of the bond, the neighbour making the smallest angle with it. Both outputs
// stay null when the bond is attached to a character of the atom's label.
void FindAppendages(const ZVAtom* atom, const ZVBond* bond, const ZVAtom*& sideA, const ZVAtom*& sideB, int& indexA,
                    int& indexB)
{
    sideA = sideB = nullptr;
    indexA = indexB = -1;
    if (atom == nullptr || atom->GetBonds().empty())
        return;
    if (atom->GetLabel() != nullptr && bond->AttachmentAt(atom) >= 0)
        return;
    const ZVAtom* other = bond->OtherAtom(atom);
    if (other == nullptr)
        return;
    const BondPoint q = atom->GetPos();
    const BondPoint o = other->GetPos();
    double bestA = 0;
    double bestB = 0;
    for (const ZVBond* b : atom->GetBonds()) {
        if (b == bond)
            continue;
        const ZVAtom* n = b->OtherAtom(atom);
        if (n == nullptr)
            continue;
        const BondPoint np = n->GetPos();
        const double c = BondCosine(q, o, np);
        // Leaves out neighbours within about 15 degrees of the bond or beyond about 167 degrees,
        // where the side is too uncertain to use.
        if (!(c > -0.9767 && c <= 0.966))
            continue;
        if (Cross(o - q, np - q) < 0) {
            // The null test is needed because a first neighbour at 120 degrees has cosine -0.5 and
            // would lose to the initial 0.
            if (sideA == nullptr || c > bestA) {
                sideA = n;
                bestA = c;
                indexA = b->AttachmentAt(n);
            }
        } else if (sideB == nullptr || c > bestB) {
            sideB = n;
            bestB = c;
            indexB = b->AttachmentAt(n);
        }
    }
}

bool IsAllene(const ZVAtom* atom)
{
    if (atom == nullptr)
        return false;
    const ZVAtom* ends[2] = {nullptr, nullptr};
    int count = 0;
    for (const ZVBond* b : atom->GetBonds()) {
        if (b->GetOrder() != 2)
            continue;
        // Counting goes on past two while the array is written at most twice, so an atom with
        // three double bonds is rejected below.
        if (count < 2)
            ends[count] = b->OtherAtom(atom);
        ++count;
    }
    if (count != 2 || ends[0] == nullptr || ends[1] == nullptr)
        return false;
    // The limit is the cosine of 170 degrees, so the two double bonds must be nearly straight.
    return BondCosine(atom->GetPos(), ends[0]->GetPos(), ends[1]->GetPos()) < -0.9848;
}

// Moves Y by h and slides it along the parallel to XY until it meets the line through C and Y, so
// the shifted line ends on the neighbour's line. With X (10,0), Y (0,0), C (-5,-5) and h (0,-1), a
// is 10 and c is -50, giving (-1,-1). When C, X and Y are in line, no such point exists and Y is
// simply shifted.
void SymmetricalEnd(const BondPoint& X, const BondPoint& Y, const BondPoint& C, const BondPoint& h, BondPoint& out)
{
    const double c = (Y.y - C.y) * (Y.x - X.x) - (Y.x - C.x) * (Y.y - X.y);
    const double a = (Y.x - X.x) * h.y - (Y.y - X.y) * h.x;
    if (Y.x != C.x && c != 0)
        out = BondPoint(Y.x + (Y.x - C.x) * a / c, Y.y + (Y.y - C.y) * a / c, h.z);
    else if (Y.x == C.x && Y.x != X.x)
        out = BondPoint(Y.x, Y.y + h.y - (Y.y - X.y) * h.x / (Y.x - X.x), h.z);
    else
        out = BondPoint(Y.x + h.x, Y.y + h.y, h.z);
}

// For a user-placed bond this returns the whole type with its flags, otherwise a bare position
// code from 0 to 2. Bold and dashed styles are ignored here, unlike in the position that gets
// stored, so the two can differ.
std::int8_t GetDoubleBondType(const ZVBond* bond)
{
    if (bond->GetType() & kDoubleUserPlaced)
        return bond->GetType();
    return AutomaticPosition(bond, FindAll(bond), false);
}

namespace {

// Stores the automatic position bits for these neighbours (the caller checked the user's bit).
void StoreAutomaticPosition(const ZVBond* bond, const Appendages& a)
{
    const std::int8_t type = bond->GetType();
    const std::int8_t position = AutomaticPosition(bond, a, true);
    // The low two bits hold the position, and the style flags above them must survive the update.
    const auto updated = static_cast<std::int8_t>((type & ~3) | position);
    // Stopping when nothing changed avoids invalidating the labelled atoms on every pass.
    if (updated == type)
        return;
    bond->StoreAutomaticDisplay(updated);
    // Label placement depends on the side of the second line.
    for (const ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
        if (atom != nullptr && atom->IsLabeled())
            atom->Invalidate();
}

}  // namespace

void UpdateDoubleBondPosition(const ZVBond* bond)
{
    if (!(bond->GetType() & kDoubleUserPlaced))
        StoreAutomaticPosition(bond, FindAll(bond));
}

// Returns one line in points 0 and 1 and the other in 2 and 3, with the starts at even places. An
// automatic position is refreshed first. The visible ends are read as they stand, so they must
// already be computed.
void ComputeDoubleBondEntry(const ZVBond* bond, std::array<BondPoint, 4>& points)
{
    Appendages a = FindAll(bond);
    if (!(bond->GetType() & kDoubleUserPlaced))
        StoreAutomaticPosition(bond, a);
    const ZVAtom* begin = bond->GetAtom1();
    const ZVAtom* end = bond->GetAtom2();
    // Neighbours at a labelled end are dropped only after they have helped choose the side. From
    // here on they would shape the line ends, which a label keeps apart from its neighbours.
    if (begin->IsLabeled())
        a.l1 = a.r1 = nullptr;
    if (end->IsLabeled())
        a.l2 = a.r2 = nullptr;
    const BondPoint s0 = bond->GetVisibleBegin();
    const BondPoint e0 = bond->GetVisibleEnd();
    const BondPoint cb = begin->CharPoint(bond);
    const BondPoint ce = end->CharPoint(bond);
    const double R = std::hypot(ce.x - cb.x, ce.y - cb.y);
    // R is a divisor below, so a bond this short collapses to one point.
    if (!(R > kScreenScale)) {
        points = {s0, s0, s0, s0};
        return;
    }
    const std::int8_t type = bond->GetType();
    const double lineWidth = bond->GetPropLineWid();
    const double boldExtra = (type & kDoubleBold) ? (bond->GetPropBoldWid() - lineWidth) / 2 : 0;
    double s = bond->GetPropBondSpacing();
    // With a spacing setting that is not negative, the gap is at least 2.5 line widths: spacing 2
    // with line width 1 becomes 2.5.
    if (bond->GetDrawSetting(kZVXProp_BondSpacing).AsDouble() >= 0)
        s = std::max(s, 2.5 * lineWidth);
    s += boldExtra;
    const double dx = ce.x - cb.x;
    const double dy = ce.y - cb.y;
    const BondPoint left(dy, -dx, 0);
    const int position = type & 3;

    if (position == kDoubleCentered) {
        s -= boldExtra;
        // The vector left has length R, so h is half the spacing long. A bold second line moves
        // out by its extra half-width as well: with s 4 and boldExtra 1.5, the lines lie 2 and 3.5
        // from the axis.
        const BondPoint h = left * (s / (2 * R));
        const BondPoint h2 = (type & kDoubleBold) ? left * (-(s + 2 * boldExtra) / (2 * R)) : h * -1.0;
        points = {s0 + h, e0 + h, s0 + h2, e0 + h2};
        if (a.l1)
            SymmetricalEnd(e0, s0, a.l1->CharPoint(a.l1Index), h, points[0]);
        if (a.l2)
            SymmetricalEnd(s0, e0, a.l2->CharPoint(a.l2Index), h, points[1]);
        if (a.r1)
            SymmetricalEnd(e0, s0, a.r1->CharPoint(a.r1Index), h2, points[2]);
        if (a.r2)
            SymmetricalEnd(s0, e0, a.r2->CharPoint(a.r2Index), h2, points[3]);
    } else {
        const bool onRight = position == 1;
        const ZVAtom* firstApp = onRight ? a.r1 : a.l1;
        int firstIndex = onRight ? a.r1Index : a.l1Index;
        const ZVAtom* secondApp = onRight ? a.r2 : a.l2;
        int secondIndex = onRight ? a.r2Index : a.l2Index;
        BondPoint F = s0;
        BondPoint G = e0;
        BondPoint cF = cb;
        BondPoint cG = ce;
        // With a neighbour only at the second atom, the work is done from that end, and the
        // results are exchanged back before they are stored.
        const bool swapped = firstApp == nullptr && secondApp != nullptr;
        if (swapped) {
            std::swap(F, G);
            std::swap(cF, cG);
            firstApp = secondApp;
            firstIndex = secondIndex;
            secondApp = nullptr;
        }
        BondPoint boldDelta(0, 0, 0);
        LineDelta(F.x, F.y, G.x, G.y, bond->GetPropBoldWid(), &boldDelta);
        const auto onBisector = [&](const BondPoint& from, const BondPoint& to, const ZVAtom* n, int index,
                                    const BondPoint& shift) {
            // Adding two vectors of equal length R, one along the neighbour and one along the
            // bond, gives a point on the bisector of the angle. For a bond from (0,0) to (10,0)
            // and a neighbour at 120 degrees, q is 8.66 from the bond; with s 2 it is scaled back
            // to about 1.15 along and 2 aside.
            const BondPoint q = from + Unit(n->CharPoint(index) - from) * R + shift;
            const double d = DistanceToLine(q, from, to);
            // A neighbour in line with the bond leaves no distance to scale by, so the bold
            // half-width offset is used.
            if (!(d > 0) || !std::isfinite(d))
                return from + boldDelta;
            return from + (q - from) * (s / d);
        };
        BondPoint first;
        BondPoint second;
        const double sigma = onRight ? -1 : 1;
        const BondPoint side = Unit(left) * (sigma * s);
        if (firstApp == nullptr) {
            first = F + side;
            second = G + side;
        } else {
            first = onBisector(F, G, firstApp, firstIndex, cG - cF);
            if (secondApp != nullptr) {
                second = onBisector(G, F, secondApp, secondIndex, cF - cG);
            } else if (G.y == F.y) {
                second = BondPoint(G.x, G.y + (first.y - F.y), G.z);
            } else if (G.x == F.x) {
                second = BondPoint(G.x + (first.x - F.x), G.y, G.z);
            } else {
                // Of the two points at distance s from G, the one nearer to the parallel through
                // first is taken, which keeps the second line on one side of the bond. The two
                // branches above get the same result directly for horizontal and vertical bonds.
                const BondPoint u = Unit(BondPoint(G.y - F.y, F.x - G.x, 0)) * s;
                const BondPoint direction = G - F;
                const BondPoint plus = G + u;
                const BondPoint minus = G - u;
                const bool usePlus =
                    std::fabs(Cross(direction, minus - first)) > std::fabs(Cross(direction, plus - first));
                second = usePlus ? plus : minus;
            }
        }
        if (swapped)
            std::swap(first, second);
        points = {s0, e0, first, second};
    }
    // Exchanging the ends makes the two lines cross, each starting on one side and ending on the
    // other.
    if (type & kDoubleWavy)
        std::swap(points[1], points[3]);
}
