// Bond ends: where a bond stops at a label, its points and half-width vectors, and the mitred
// corners where bonds meet at an unlabelled atom.

#include "BondGeometry.h"

#include "DocScale.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvFileTypeService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// An atom without a page counts as not being edited.
bool LabelBeingEdited(const ZVAtom* atom, const ZVText* label)
{
    const Page* page = atom->GetPage();
    return page != nullptr && const_cast<Page*>(page)->AllObjects().GetTitleBeingEdited() == label;
}

}  // namespace

// Centre of the label character the bond is attached to. It falls back to the atom's position when
// there is no character, the atom is not labelled, the label is being edited or the character's
// rectangle is empty.
BondPoint BondEndPos(const ZVAtom* atom, int charIndex)
{
    const ZVText* label = atom->GetLabel();
    if (charIndex < 0 || !atom->IsLabeled() || LabelBeingEdited(atom, label))
        return atom->GetPos();
    const qk::RectTemplate<double> r = label->GetCharRect(charIndex);
    if (!(r.right > r.left && r.bottom > r.top))
        return atom->GetPos();
    return BondPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
}

// Moves the end from P towards Q until it clears the label. The end is set to P first, so each
// early return leaves the bond running right up to P.
void CompBondEnd(const ZVAtom* atom, const ZVAtom*, int charIndex, int, const BondPoint& P, const BondPoint& Q,
                 BondPoint& end, double width)
{
    end = P;
    const ZVText* label = atom->GetLabel();
    if (label == nullptr || label->GetText().empty() || LabelBeingEdited(atom, label) || P == Q)
        return;
    const double e = qk::Distance2D(qk::PointTemplate2D<double>(P.x, P.y), qk::PointTemplate2D<double>(Q.x, Q.y));
    if (!(e > 0) || !std::isfinite(e))
        return;
    double dx = Q.x - P.x;
    double dy = Q.y - P.y;
    bool vertical = false;
    bool horizontal = false;
    // A direction within about 10 degrees of an axis is treated as lying on it, but only for
    // measuring the clearance. The end itself still moves along the true line from P to Q.
    if (dy != 0 && std::fabs(dx / dy) < 0.175) {
        dx = 0;
        vertical = true;
    } else if (dx != 0 && std::fabs(dy / dx) < 0.175) {
        dy = 0;
        horizontal = true;
    }
    double w = width;
    int index = charIndex;
    if (index < 0)
        index = label->GetSubObjectHit(P);
    if (index >= 0 && index < static_cast<int>(label->GetText().size())) {
        const qk::RectTemplate<double> r = label->GetCharRect(index);
        // For an axis-aligned bond the whole character's width or height must be cleared, not just
        // the bond's own width.
        if (vertical)
            w = std::max(w, r.right - r.left);
        else if (horizontal)
            w = std::max(w, r.bottom - r.top);
    }
    const double margin = atom->GetPropClipMargin();
    const double pixel =
        atom->GetScale() != nullptr && atom->GetScale()->scale > 0 ? atom->GetScale()->scale : kScreenScale;
    const std::optional<double> clearance =
        ZvServices::FileTypes()->GetMaxClipMargin(*label, P, BondPoint(dx, dy, 0), e, w / 2 + margin, pixel);
    if (!clearance)
        return;
    // The bond stops at least two pixels plus the margin from P. With pixel 0.5, clearance 0.4 and
    // margin 2, d is 3, so on a bond of length 10 the end moves 0.3 of the way. It can pass Q,
    // which CompBondEnds deals with.
    const double d = std::max(2 * pixel, *clearance) + margin;
    end = P + (Q - P) * (d / e);
}

// Computes the visible ends from the attachment points. The widths are computed first because the
// label clearance depends on them. If an atom is missing, the stored ends keep their former
// values.
void ZVBond::CompBondEnds() const
{
    if (m_begin == nullptr || m_end == nullptr)
        return;
    CompBondWidths();
    const BondPoint a = BondEndPos(m_begin, m_beginChar);
    const BondPoint b = BondEndPos(m_end, m_endChar);
    BondPoint start;
    BondPoint stop;
    CompBondEnd(m_begin, m_end, m_beginChar, m_endChar, a, b, start, m_beginWidth);
    CompBondEnd(m_end, m_begin, m_endChar, m_beginChar, b, a, stop, m_endWidth);
    // Clearances that overlap would draw the bond backwards: it shrinks to a point between them.
    if (Length2(start - a) > Length2(stop - a)) {
        // On a bond of length 10 with the start pushed to 7 and the stop to 4, both ends become
        // 5.5.
        const BondPoint middle = (start + stop) * 0.5;
        start = stop = middle;
    }
    m_visibleBegin = start;
    m_visibleEnd = stop;
}

// Gives the visible ends with the one at the given atom first. With a null atom, or a bond that
// has the same atom at both ends, the stored order is kept.
void BondEnds(const ZVBond* bond, BondPoint& first, BondPoint& second, const ZVAtom* atom)
{
    bond->Validate();
    first = bond->GetVisibleBegin();
    second = bond->GetVisibleEnd();
    if (atom != nullptr && atom == bond->GetAtom2() && atom != bond->GetAtom1())
        std::swap(first, second);
}

// Returns the ends and half-width vectors, computing only the ends when the bond is not valid. It
// does not call Validate, so it can be used while another bond is being validated.
void GetBondInfo(const ZVBond* bond, BondPoint& p1, BondPoint& p2, BondPoint& d1, BondPoint& d2)
{
    if (!bond->IsValid())
        bond->CompBondEnds();
    p1 = bond->GetVisibleBegin();
    p2 = bond->GetVisibleEnd();
    d1 = BondPoint(0, 0, 0);
    d2 = BondPoint(0, 0, 0);
    LineDelta(p1.x, p1.y, p2.x, p2.y, bond->GetBeginWidth(), &d1);
    LineDelta(p2.x, p2.y, p1.x, p1.y, bond->GetEndWidth(), &d2);
    // The two vectors are computed in opposite directions along the line, so one may need turning
    // for both to point to the same side.
    if (d1.x * d2.x + d1.y * d2.y < 0)
        d2 = d2 * -1.0;
    const std::int8_t type = bond->GetType();
    if (bond->GetOrder() != 1 || type < 3 || type > 5)
        return;
    // A hashed bond leaves a hash spacing free at a centre where other bonds meet.
    const double length = std::trunc(std::hypot(p2.x - p1.x, p2.y - p1.y));
    if (length == 0 || !std::isfinite(length))
        return;
    const double h = bond->GetPropHashSpacing();
    // Both shifts are measured from saved ends, so moving the first does not alter the second. On
    // a length of 20 with hash spacing 2, an end moves by a tenth of the bond.
    const BondPoint a = p1;
    const BondPoint b = p2;
    const auto moves = [](const ZVAtom* atom) { return atom->GetLabel() == nullptr && atom->GetBonds().size() >= 2; };
    if (moves(bond->GetAtom1()))
        p1 = a + (b - a) * (h / length);
    if (moves(bond->GetAtom2()))
        p2 = b + (a - b) * (h / length);
}

bool IsMiteredBond(const ZVBond* bond)
{
    switch (bond->GetOrder()) {
    case 3:
    case 4:
        return true;
    case 2:
        // The position bits of a bond that is not valid may be stale, so they are refreshed before
        // the test for centring.
        if (!bond->IsValid())
            UpdateDoubleBondPosition(bond);
        return (bond->GetType() & 3) != kDoubleCentered;
    case 1:
        switch (bond->GetType()) {
        // Type 0 draws as the plain line of type 1.
        case 0:
        case 1:
        case 2:
        case 6:
        case 7:
        case 8:
        case 14:
        case 15:
        case 16:
        case 17:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// Finds the first mitred bond on either side when turning round the atom from the bond to other.
// With a single candidate both outputs usually name the same bond; at a labelled or terminal atom
// both stay null.
void FindNearEnds(const ZVAtom* atom, const ZVAtom* other, const ZVBond*& next, const ZVBond*& previous)
{
    next = nullptr;
    previous = nullptr;
    const BondPoint a = atom->GetPos();
    const BondPoint o = other->GetPos();
    if (SameXY(a, o) || atom->GetBonds().size() < 2 || atom->GetLabel() != nullptr)
        return;
    constexpr double kTwoPi = 2 * std::numbers::pi;
    const double theta0 = std::atan2(o.y - a.y, o.x - a.x);
    double nextTheta = 0;
    double previousTheta = 0;
    for (const ZVBond* bond : atom->GetBonds()) {
        const ZVAtom* far = bond->OtherAtom(atom);
        if (far == nullptr || far == other || !IsMiteredBond(bond))
            continue;
        const BondPoint f = far->GetPos();
        double theta = std::atan2(f.y - a.y, f.x - a.x);
        // Angles are brought into one full turn starting at this bond. For a bond at 0 degrees, a
        // neighbour at -120 becomes 240, so against one at 120 it is previous and the other is
        // next.
        if (theta < theta0)
            theta += kTwoPi;
        if (theta < theta0 + kTwoPi && (next == nullptr || theta < nextTheta)) {
            next = bond;
            nextTheta = theta;
        }
        if (theta - kTwoPi > theta0 - kTwoPi && (previous == nullptr || theta > previousTheta)) {
            previous = bond;
            previousTheta = theta;
        }
    }
}

// Finds the corner where this bond's edge meets the neighbour's edge. The corner is set on every
// path, with P + D as the plain form. True is returned only when a usable neighbour exists but its
// edge meets ours nowhere, so false also covers having no neighbour.
bool FindOneDelta(const ZVAtom* atom, const ZVBond* near, const BondPoint& P, const BondPoint& Q, const BondPoint& D,
                  const BondPoint& E, BondPoint& corner)
{
    corner = P + D;
    if (near == nullptr)
        return false;
    BondPoint n0;
    BondPoint n1;
    BondPoint nd0;
    BondPoint nd1;
    // The neighbour's ends without validating it: validating from inside a validation would
    // recurse through the whole structure.
    GetBondInfo(near, n0, n1, nd0, nd1);
    if (atom == near->GetAtom2() && atom != near->GetAtom1()) {
        std::swap(n0, n1);
        std::swap(nd0, nd1);
    }
    // A neighbour whose end was moved away from P, for example by a label or a hash gap, does not
    // share the corner.
    if (!SameXY(n0, P) || Length2(Q - P) == 0 || Length2(n1 - n0) == 0)
        return false;
    const double w = near->GetPropLineWid();
    const double straight = Length2(n0 - Q);
    // For a neighbour in line with the bond, stepping sideways hardly changes the distance to Q,
    // so the plain corner stays. With length 100, line width 1 and a half-width of 0.5, in line
    // gives 10004.25 against 10000; at a right angle one side gives 9904.25 and mitring goes on.
    if (Length2(n0 - nd1 - Q) + 4 * w * w > straight && Length2(n0 + nd1 - Q) + 4 * w * w > straight)
        return false;
    double c1 = std::trunc(Cross(Q - P, D));
    const double c2 = Cross(n1 - n0, nd1);
    if (c2 < 0)
        c1 = -c1;
    // Both bonds leave from P, so the edges that face each other lie on opposite turning sides.
    // The neighbour's vectors are flipped when they lie on the same side as D.
    if (c1 > 0) {
        nd0 = nd0 * -1.0;
        nd1 = nd1 * -1.0;
    }
    // The near end's delta pairs with the far point and the far delta with the near point.
    const BondPoint a1 = P + D;
    const BondPoint a2 = Q + E;
    const BondPoint b1 = n0 + nd1;
    const BondPoint b2 = n1 + nd0;
    BondPoint crossing;
    if (qk::FindIntersection2D(a1, a2, b1, b2, &crossing)) {
        corner = crossing;
        return false;
    }
    // On the outer side of a bend the edges meet beyond P, so both are extended backwards by their
    // own length: an edge from (0,1) to (10,1) now starts at (-10,1).
    if (qk::FindIntersection2D(a1 * 2.0 - a2, a2, b1 * 2.0 - b2, b2, &crossing)) {
        corner = crossing;
        return false;
    }
    corner = P + D;
    return true;
}

bool FindDeltas(const ZVAtom* atom, const ZVAtom* other, const BondPoint& P, const BondPoint& Q, BondPoint D,
                BondPoint E, BondPoint& first, BondPoint& second)
{
    const ZVBond* next = nullptr;
    const ZVBond* previous = nullptr;
    // An end pulled back from the atom has no neighbours to mitre with and gets plain corners.
    if (SameXY(atom->GetPos(), P))
        FindNearEnds(atom, other, next, previous);
    // D is turned to the side of increasing angle so that first belongs to next and second to
    // previous. E turns with it, or the edge would cross the bond.
    if (Cross(Q - P, D) < 0) {
        D = D * -1.0;
        E = E * -1.0;
    }
    const bool firstFailed = FindOneDelta(atom, next, P, Q, D, E, first);
    const bool secondFailed = FindOneDelta(atom, previous, P, Q, D * -1.0, E * -1.0, second);
    // False needs the same neighbour, or none, on both sides and no failed corner. Two different
    // neighbours give true even when both corners were found.
    return next != previous || firstFailed || secondFailed;
}
