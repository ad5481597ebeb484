// Connections between sequence residues drawn as paths rather than lines: bridged (a bulge over
// a level pair, else a step), staggered (down one column and up the next) and cyclic (a loop
// under the chain that closes it).

#include "BondGeometry.h"

#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Rect = ZVObject::Rect;

double LabelRotation(const ZVAtom* atom)
{
    const ZVText* label = atom->GetLabel();
    return label != nullptr ? label->GetRotation() : 0;
}

// The vector scaled to the length (unchanged when it has none).
BondPoint ScaledTo(const BondPoint& v, double length)
{
    // A vector without length has no direction to scale and would divide by zero.
    const double d = std::hypot(v.x, v.y);
    if (!(d > 0))
        return v;
    return {v.x * length / d, v.y * length / d, 0};
}

// The median length of the bonds of the fragment, else the page's bond length.
double MedianBondLength(const ZVGroupLikeThing* fragment, const ZVObject* fallback)
{
    // Bonds lacking an atom and bonds of zero length are left out, so they can't drag the median
    // down.
    std::vector<double> lengths;
    if (fragment != nullptr) {
        ZVObjectSet<ZVObject*> members;
        fragment->GetAllContainedObjects(members);
        for (ZVObject* member : members)
            if (const auto* bond = dynamic_cast<const ZVBond*>(member);
                bond != nullptr && bond->GetAtom1() != nullptr && bond->GetAtom2() != nullptr) {
                const BondPoint a = bond->GetAtom1()->GetPos();
                const BondPoint b = bond->GetAtom2()->GetPos();
                const double d = std::hypot(a.x - b.x, a.y - b.y);
                if (d > 0)
                    lengths.push_back(d);
            }
    }
    if (lengths.empty())
        return fallback->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    // A partial sort is enough, as only the middle element is read. For an even count it is the
    // upper of the two: 10, 12, 14 and 20 give 14.
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}

// The box of the atoms of the atom's expanded residue, when it has one.
bool ExpandedResidueBounds(const ZVAtom* atom, Rect& box)
{
    // Returns false and leaves the box alone if there is no expanded residue or none of the page's
    // atoms belongs to it. An atom with an expanded residue must be on a page.
    const ZVChemicalProperty* residue = atom->GetExpandedResidue();
    if (residue == nullptr)
        return false;
    bool any = false;
    for (ZVAtom* member : atom->GetPage()->Atoms()) {
        if (!residue->HasBasisObject(member))
            continue;
        const Rect r = member->GetBounds();
        if (!any) {
            box = r;
            any = true;
        }
        box.top = std::min(box.top, r.top);
        box.left = std::min(box.left, r.left);
        box.bottom = std::max(box.bottom, r.bottom);
        box.right = std::max(box.right, r.right);
    }
    return any;
}

// The side of the expanded residue replaces the atom's own, so that a path clears the whole drawn
// residue and not just the atom.
double ResidueLeft(const ZVAtom* atom, double otherwise)
{
    Rect box;
    return ExpandedResidueBounds(atom, box) ? box.left : otherwise;
}

double ResidueRight(const ZVAtom* atom, double otherwise)
{
    Rect box;
    return ExpandedResidueBounds(atom, box) ? box.right : otherwise;
}

void PlainLine(const ZVBond* bond, const BondPoint& start, const BondPoint& end, const BondPoint& d1,
               const BondPoint& d2)
{
    CompBondPoly(bond, start, end, d1, d2, false, false);
}

// Some other bond at the atom (not to the bond's other atom) reaches between the bond's points:
// of that bond, its far point when its other point is one of the bond's points, else its near one.
bool NeighbourBetween(const ZVBond* bond, const ZVAtom* atom, const BondPoint& p1, const BondPoint& p2)
{
    const ZVAtom* other = bond->OtherAtom(atom);
    for (const ZVBond* b : atom->GetBonds()) {
        // Bonds joining the same two atoms are passed over here; CompBondCyclic counts those
        // separately.
        if (b == bond || b->OtherAtom(atom) == other)
            continue;
        BondPoint near;
        BondPoint far;
        BondEnds(b, near, far, atom);
        const bool shared = (near.x == p1.x && near.y == p1.y) || (near.x == p2.x && near.y == p2.y);
        if (qk::PointBetween(shared ? far : near, p1, p2))
            return true;
    }
    return false;
}

}  // namespace

// Draws the step: straight down from the upper label, across at half height, and down to the lower
// label. With atoms at (0,0) and (20,40), a label bottom at 5, a label top at 35 and margin 2, the
// points are (0,7), (0,20), (20,20) and (20,33).
void CompBondBridgedSigmoid(const ZVBond* bond, const ZVAtom* upper, const ZVAtom* lower)
{
    const double margin = bond->GetPropClipMargin();
    const BondPoint u = upper->GetPos();
    const BondPoint l = lower->GetPos();
    const double midY = (u.y + l.y) / 2;
    AddBondPart(bond,
                {BondPoint(u.x, upper->GetBounds().bottom + margin, 0), BondPoint(u.x, midY, 0),
                 BondPoint(l.x, midY, 0), BondPoint(l.x, lower->GetBounds().top - margin, 0)});
}

void CompBondBridged(const ZVBond* bond)
{
    const ZVAtom* begin = bond->GetAtom1();
    const ZVAtom* end = bond->GetAtom2();
    const BondPoint b = begin->GetPos();
    const BondPoint e = end->GetPos();
    const double dx = e.x - b.x;
    const double dy = e.y - b.y;
    // The label's rotation is taken off, so "level" is judged relative to the text, not the page.
    const double theta = std::trunc(std::atan2(dy, dx) * 180 / std::numbers::pi) - LabelRotation(begin);
    // The remainder folds both level directions together: up to 9 degrees, and 175 to 184, count
    // as level. So 178 leaves 3 and bulges, while 90 and 170 make a step.
    if (std::fmod(std::fabs(theta), 175.0) > 9) {
        // The upper atom has the smaller y; on a tie the end atom.
        if (b.y < e.y)
            CompBondBridgedSigmoid(bond, begin, end);
        else
            CompBondBridgedSigmoid(bond, end, begin);
        return;
    }
    // A nearly level pair: bulge upwards.
    const BondPoint up = dx > 0 ? BondPoint(dy, -dx, 0) : BondPoint(-dy, dx, 0);
    const BondPoint near = ScaledTo(up, 3 * bond->GetPropClipMargin());
    // Half the median bond length, but at least the hash spacing, so the bulge keeps some height
    // among very short bonds. With dx 20, dy 0, margin 2 and median 30, the path starts 6 above
    // the atoms and runs 15 above them.
    const double rise = std::max(MedianBondLength(begin->GetFragment(), bond) / 2, bond->GetPropHashSpacing());
    const BondPoint far = ScaledTo(up, rise);
    AddBondPart(bond, {b + near, b + far, e + far, e + near});
}

void CompBondStaggered(const ZVBond* bond, const BondPoint& start, const BondPoint& end, const BondPoint& d1,
                       const BondPoint& d2)
{
    const ZVAtom* from = bond->GetAtom1();
    const ZVAtom* to = bond->GetAtom2();
    // The path leaves from the atom that names this bond as its link to the adjacent tail,
    // whichever atom is stored first. Only the local pair is swapped; start and end keep their
    // order for the plain line.
    if (from->GetBondToAdjacentTail() != bond)
        std::swap(from, to);
    const ZVGroupLikeThing* fragment = bond->GetFragment();
    const double h = MedianBondLength(fragment, bond);
    const BondPoint f = from->GetPos();
    const BondPoint t = to->GetPos();
    const bool rotated = from->GetLabel() != nullptr && to->GetLabel() != nullptr &&
        (std::fabs(LabelRotation(from)) > 20 || std::fabs(LabelRotation(to)) > 20);
    // A straight line serves when both atoms are labelled and a label is turned by more than 20
    // degrees, when the atoms are close (within about 42 for a median of 30), or when they are
    // almost level, with no room for a turn.
    if (rotated || std::hypot(f.x - t.x, f.y - t.y) <= std::sqrt(2.0) * h || std::fabs(f.y - t.y) <= h / 2) {
        PlainLine(bond, start, end, d1, d2);
        return;
    }
    const double margin = bond->GetPropClipMargin();
    const double midY = (f.y + t.y) / 2;
    // The path goes out on the left of one atom and comes in on the right of the other. With h 10,
    // margin 2, a left side at 50 and a right side at 20, fromX is 48, outX 45, toX 22 and backX
    // 25, unless an expanded residue pushes the outer columns further.
    const double fromX = from->GetBounds().left - margin;
    const double outX = ResidueLeft(from, fromX) - 0.3 * h;
    const double toX = to->GetBounds().right + margin;
    const double backX = ResidueRight(to, toX) + 0.3 * h;
    AddBondPart(bond,
                {BondPoint(fromX, f.y, 0), BondPoint(outX, f.y, 0), BondPoint(outX, midY, 0), BondPoint(backX, midY, 0),
                 BondPoint(backX, t.y, 0), BondPoint(toX, t.y, 0)});
}

// Draws a plain line where that reads clearly, and otherwise a loop out to the left of one atom,
// under the chain and back in on the right of the other.
void CompBondCyclic(const ZVBond* bond, const BondPoint& start, const BondPoint& end, const BondPoint& d1,
                    const BondPoint& d2)
{
    const ZVAtom* first = bond->GetAtom1();
    const ZVAtom* second = bond->GetAtom2();
    // The left atom starts as first, since the loop leaves on its left.
    if (second->GetPos().x < first->GetPos().x)
        std::swap(first, second);
    for (const ZVBond* b : first->GetBonds())
        if (b != bond) {
            // If the chain goes on to the left of this atom, the loop would run into it there, so
            // the two change places. Only the first other bond is looked at, and the break must
            // follow the swap because the loop still walks the former atom's bonds.
            if (const ZVAtom* n = b->OtherAtom(first); n != nullptr && n->GetPos().x < first->GetPos().x)
                std::swap(first, second);
            break;
        }
    const BondPoint a = first->GetPos();
    const BondPoint c = second->GetPos();
    const double bondLength = bond->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    const ZVGroupLikeThing* fragment = first->GetFragment();
    // This bond counts itself, so more than 1 means that another bond already joins the two atoms
    // and a straight line would lie on top of it.
    int joining = 0;
    for (const ZVBond* b : first->GetBonds())
        if (b->OtherAtom(first) == second)
            ++joining;
    // Any one reason is enough: the atoms are over a bond length apart, tolerance allowed for, and
    // in a fragment; they are joined twice; or a neighbouring bond reaches into the line.
    const bool loop = (std::hypot(a.x - c.x, a.y - c.y) - bond->GetInternTolerance() > bondLength && fragment) ||
        joining > 1 || NeighbourBetween(bond, bond->GetAtom1(), start, end) ||
        NeighbourBetween(bond, bond->GetAtom2(), start, end);
    if (!loop) {
        PlainLine(bond, start, end, d1, d2);
        return;
    }
    // Residues use half the bond length as their clearance: with 30, the sides stand 15 out and
    // the floor lies 3.75 below the lowest atom.
    const double step = first->IsResidue() && second->IsResidue() ? bondLength / 2 : bondLength;
    // The loop runs under every atom of the chain.
    double bottom = std::max(a.y, c.y);
    if (fragment != nullptr) {
        ZVObjectSet<ZVObject*> members;
        fragment->GetAllContainedObjects(members);
        for (ZVObject* member : members)
            if (const auto* atom = dynamic_cast<const ZVAtom*>(member))
                bottom = std::max(bottom, atom->GetBounds().bottom);
    }
    bottom += step / 4;
    const double margin = bond->GetPropClipMargin();
    // The clip margin keeps the line off a label's text; an unlabelled atom has none, and the line
    // starts right at its bounds.
    const double firstX = first->GetBounds().left - (first->GetLabel() ? margin : 0);
    const double outX = ResidueLeft(first, firstX) - step;
    const double secondX = second->GetBounds().right + (second->GetLabel() ? margin : 0);
    const double backX = ResidueRight(second, secondX) + step;
    AddBondPart(bond,
                {BondPoint(firstX, a.y, 0), BondPoint(outX, a.y, 0), BondPoint(outX, bottom, 0),
                 BondPoint(backX, bottom, 0), BondPoint(backX, c.y, 0), BondPoint(secondX, c.y, 0)});
    // Reached only when a loop was drawn, since the plain line returned earlier.
    if (fragment != nullptr)
        fragment->Invalidate();
}
