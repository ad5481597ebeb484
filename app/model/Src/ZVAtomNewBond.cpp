// Where a new bond goes from an atom: the free side of a label character, the zigzag of a chain,
// the widest gap between the bonds there; and the atom found under a point.

#include "BondDirections.h"
#include "BondGeometry.h"

#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kNewBondTwoPi = 2 * std::numbers::pi;

// Process-wide: the side of the zigzag a chain end continues on.
int gChainAngleSign = 1;

ZVObject::Point CharCentre(const ZVText* label, int index)
{
    const qk::RectTemplate<double> r = label->GetCharRect(index);
    return ZVObject::Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
}

// The middle of the first strictly widest positive gap between the directions; 0 for none.
double BisectLargestGap(std::vector<double> directions)
{
    // An empty list must leave here, as front() is read below.
    if (directions.empty())
        return 0;
    std::sort(directions.begin(), directions.end());
    // The first direction is repeated a full turn later, so that the gap across the wrap competes
    // too. Directions 0 and pi/2 leave gaps of pi/2 and 3pi/2, and the result is 5pi/4; a single
    // direction gives its opposite.
    directions.push_back(directions.front() + kNewBondTwoPi);
    double best = 0;
    double middle = 0;
    for (std::size_t i = 0; i + 1 < directions.size(); ++i) {
        const double gap = directions[i + 1] - directions[i];
        if (gap > best) {
            best = gap;
            middle = (directions[i] + directions[i + 1]) / 2;
        }
    }
    if (middle > kNewBondTwoPi)
        middle -= kNewBondTwoPi;
    return middle;
}

}  // namespace

// Flips the side for all later chain ends in the process, since CalcBestPosition multiplies the
// chain angle by this sign.
void InvertChainAngle() { gChainAngleSign = -gChainAngleSign; }

int ChainAngleSign() { return gChainAngleSign; }

// True when a bond is tied to a character after the first. A bond on character 0 is reported only
// through zeroAttached, which is set but never cleared, so the caller must start it at false; a
// negative index counts as neither.
bool ZVAtom::HasMultiAttachedLabel(bool* zeroAttached) const
{
    bool multi = false;
    for (const ZVBond* bond : GetBonds()) {
        const int c = bond->AttachmentAt(this);
        if (c > 0)
            multi = true;
        else if (c == 0 && zeroAttached != nullptr)
            *zeroAttached = true;
    }
    return multi;
}

// Leaves charIndex at -1 when the atom as a whole is meant, and then hitPoint is the atom's
// position rather than a character's centre.
void ZVAtom::GetHitAtomPos(const Point& point, int& charIndex, Point* hitPoint) const
{
    const ZVText* label = GetLabel();
    charIndex = label != nullptr ? label->GetSubObjectHit(point) : -1;
    if (label != nullptr && charIndex >= 0 && !HasMultiAttachedLabel(nullptr)) {
        // The character that stands for the atom: the last one of a label drawn to the right or
        // above, else the first.
        const int last = static_cast<int>(label->GetText().size()) - 1;
        // For a three-character label drawn to the right, a hit on index 2 becomes -1, while a hit
        // on index 0 stays a character hit. Once a bond is tied to a later character, this folding
        // is off and hits keep their index.
        const bool fromEnd = m_type == kAtomLabelRight || m_type == kAtomLabelAbove;
        if (charIndex == (fromEnd ? last : 0))
            charIndex = -1;
    }
    if (hitPoint != nullptr)
        *hitPoint = charIndex >= 0 ? CharCentre(label, charIndex) : m_position;
}

// Gathers the direction of each bond, adds the caller's extra ones and leaves the choice to
// FindLargestAngleAroundPoint, which also gets the directions of multiple and special bonds as a
// separate list.
double ZVAtom::FindLargestAngle(double* gap, const std::vector<double>* extraAngles) const
{
    std::vector<double> directions;
    if (extraAngles != nullptr)
        directions = *extraAngles;
    std::vector<double> multiples;
    for (const ZVBond* bond : GetBonds()) {
        const ZVAtom* other = bond->OtherAtom(this);
        if (other == nullptr)
            continue;
        // Each end is measured from the character its bond is tied to, but only while that label
        // is valid; otherwise the atom's position stands in.
        const Point a = GetLabel() != nullptr && GetLabel()->IsValid() ? CharPoint(bond) : m_position;
        const Point b =
            other->GetLabel() != nullptr && other->GetLabel()->IsValid() ? other->CharPoint(bond) : other->GetPos();
        const double direction = std::atan2(b.y - a.y, b.x - a.x);
        directions.push_back(direction);
        if (bond->GetOrder() != 1 || bond->GetType() > 1)
            multiples.push_back(direction);
    }
    return FindLargestAngleAroundPoint(gap, directions, &multiples);
}

// Puts the new bond's end at the given length from the atom or the hit character. Without extra
// angles, an atom with no bond or one bond has rules of its own; the rest goes by the widest free
// gap. charIndex is an output, filled by GetHitAtomPos before it is used.
void ZVAtom::CalcBestPosition(const Point& point, double length, int& charIndex, Point& position, int order,
                              const std::vector<double>* extraAngles) const
{
    Point d;
    GetHitAtomPos(point, charIndex, &d);
    const bool noExtra = extraAngles == nullptr || extraAngles->empty();
    const std::vector<ZVBond*>& bonds = GetBonds();
    if (bonds.empty() && noExtra) {
        // Y grows downwards, so a first bond points straight down.
        position = Point(d.x, d.y + length, d.z);
        return;
    }
    if (bonds.size() == 1 && noExtra) {
        const ZVBond* bond = bonds.front();
        const ZVAtom* neighbour = bond->OtherAtom(this);
        Point t3;
        Point t4;
        BondEnds(bond, t3, t4, this);
        // Orders adding up to 3 or less bend, such as single with double. Double with double, or
        // single with triple, makes 4 and goes straight on.
        if (charIndex < 0 && order + bond->GetOrder() < 4) {
            // Theta points from this atom back to its neighbour, so turning by the chain angle
            // from it gives the angle between the two bonds.
            const double theta = std::atan2(t4.y - t3.y, t4.x - t3.x);
            double beta = gChainAngleSign * GetPropChainAngle() * std::numbers::pi / 180;
            const ZVBond* next = nullptr;
            // Only a neighbour with exactly two bonds shows which way the chain came; a chain end
            // or a branch uses the octant rule below.
            if (neighbour != nullptr && neighbour->GetBonds().size() == 2)
                next = neighbour->GetBonds()[0] == bond ? neighbour->GetBonds()[1] : neighbour->GetBonds()[0];
            if (next != nullptr) {
                // Zigzag: away from the side the chain came from.
                Point c;
                Point e;
                BondEnds(next, c, e, neighbour);
                // The sign of the cross product tells on which side the previous bond lies. With
                // sign 1, angle 120, the neighbour at (0,0), this atom at (1,0) and the previous
                // atom at (-0.5,0.87), the value is -0.87, beta becomes -120 degrees and the bond
                // leaves at 300 degrees, opposite the previous atom.
                if ((t3.y - t4.y) * (e.x - c.x) - (t3.x - t4.x) * (e.y - c.y) < 0)
                    beta = -beta;
            } else if (static_cast<long long>(std::trunc((theta / std::numbers::pi + 1) * 4)) % 2 == 0) {
                // Theta falls into one of the 45-degree octants, and even ones flip the turn. A
                // neighbour straight to the left gives theta pi and octant 8, so with sign 1 and
                // angle 120 the new bond points up and to the right.
                beta = -beta;
            }
            position = Point(d.x + length * std::cos(theta - beta), d.y + length * std::sin(theta - beta), d.z);
            return;
        }
        if (charIndex < 0) {
            // A triple bond or two double bonds meeting: straight on.
            const double span = std::hypot(t3.x - t4.x, t3.y - t4.y);
            // Ends that coincide have no direction; straight down is used instead of dividing by
            // zero.
            const Point u = span > 0 ? (t3 - t4) * (1 / span) : Point(0, 1, 0);
            position = Point(d.x + u.x * length, d.y + u.y * length, d.z);
            return;
        }
        // A hit character implies a label, because GetHitAtomPos gives -1 without one.
        const ZVText* label = GetLabel();
        const qk::RectTemplate<double> hit = label->GetCharRect(charIndex);
        // Finds whether another character reaches further left or right than the hit one, which
        // decides if the side of the label is free.
        bool leftmost = true;
        bool rightmost = true;
        for (int i = 0; i < static_cast<int>(label->GetText().size()); ++i) {
            if (i == charIndex)
                continue;
            const qk::RectTemplate<double> r = label->GetCharRect(i);
            if (r.left < hit.left)
                leftmost = false;
            if (r.right > hit.right)
                rightmost = false;
        }
        const bool right = label->GetDrawSetting(kZVXProp_LabelJustification).AsInt() == kZVXTextJustification_Right;
        const Point n = neighbour != nullptr ? neighbour->GetPos() : m_position;
        // On the label's open end the bond runs level, away from the neighbour. Elsewhere the text
        // is in the way, so it runs vertically: up when the neighbour is level or lower, else
        // down.
        if ((!right && rightmost) || (right && leftmost))
            position = Point(d.x + (d.x > n.x ? length : -length), d.y, d.z);
        else
            position = Point(d.x, d.y + (n.y >= d.y ? -length : length), d.z);
        return;
    }

    const bool multi = HasMultiAttachedLabel(nullptr);
    const bool characterLevel = multi || charIndex >= 0;
    double phi = 0;
    // Residues and atoms with a single bond skip the character geometry, even when a character was
    // hit.
    if (characterLevel && !IsResidue() && bonds.size() >= 2) {
        const ZVText* label = GetLabel();
        std::vector<double> directions;
        const bool everyBond = label == nullptr || charIndex < 0;
        // Bonds tied to no character are counted for character 0, unless the hit character's
        // centre lies within a quarter of its width from the atom's position; then they are
        // counted for the hit one.
        int unsetGoesTo = 0;
        double charWidth = 0;
        qk::RectTemplate<double> hit;
        if (!everyBond) {
            hit = label->GetCharRect(charIndex);
            charWidth = hit.right - hit.left;
            const Point centre = CharCentre(label, charIndex);
            if (std::hypot(centre.x - m_position.x, centre.y - m_position.y) <= charWidth / 4)
                unsetGoesTo = charIndex;
        }
        for (const ZVBond* bond : bonds) {
            int c = bond->AttachmentAt(this);
            if (c < 0)
                c = unsetGoesTo;
            if (!everyBond && c != charIndex)
                continue;
            Point here;
            Point there;
            BondEnds(bond, here, there, this);
            directions.push_back(std::atan2(there.y - here.y, there.x - here.x));
        }
        // Text reaching past the hit character counts as a taken direction. With text on both
        // sides and a bond going down, the directions are 0, pi/2 and pi, so the widest gap is
        // centred on 3pi/2, straight up.
        if (!everyBond) {
            const qk::RectTemplate<double> all = label->GetBoundsWithoutTags();
            const double charHeight = hit.bottom - hit.top;
            if (all.right - hit.right > charWidth / 2)
                directions.push_back(0);
            if (hit.top - all.top > charHeight / 2)
                directions.push_back(-std::numbers::pi / 2);
            if (hit.left - all.left > charWidth / 2)
                directions.push_back(std::numbers::pi);
            if (all.bottom - hit.bottom > charWidth / 2)
                directions.push_back(std::numbers::pi / 2);
        }
        phi = BisectLargestGap(directions);
    } else {
        phi = FindLargestAngle(nullptr, extraAngles);
    }
    const ZVText* label = GetLabel();
    // The first and last characters are left out, as they have an open side that phi can use.
    if (characterLevel && label != nullptr && charIndex > 0 &&
        charIndex < static_cast<int>(label->GetText().size()) - 1) {
        // A middle character: straight up or down, unless that lands on this atom or a neighbour.
        const Point candidate(d.x, d.y + (std::sin(phi) > 0.5 ? length : -length), d.z);
        const ZVAtom* there = GetPage() != nullptr ? GetPage()->FindZVAtom(candidate, nullptr) : nullptr;
        // Landing on an atom that is not bonded to this one does not block the spot.
        const bool blocked = there != nullptr && (there == this || BondBetween(this, there, -1, -1) != nullptr);
        if (!blocked) {
            position = candidate;
            return;
        }
    }
    // Also the way out for a blocked middle character, which then follows phi after all.
    position = Point(d.x + length * std::cos(phi), d.y + length * std::sin(phi), d.z);
}

// Takes the position CalcBestPosition finds and turns it into a step along one axis, measured from
// the given point and not from the atom.
void ZVAtom::CalcLonePairBestPosition(const Point& point, double length, int& charIndex, Point& position, int order,
                                      const std::vector<double>* extraAngles) const
{
    std::vector<double> snapped;
    const std::vector<double>* extra = extraAngles;
    if (extraAngles != nullptr) {
        // Works on a copy, so the caller's angles stay as they were. Neighbours are added as axis
        // directions: an offset of (3,1) counts as straight right, and a tie counts as vertical.
        snapped = *extraAngles;
        for (const ZVBond* bond : GetBonds()) {
            const ZVAtom* other = bond->OtherAtom(this);
            if (other == nullptr)
                continue;
            const double dx = other->GetPos().x - m_position.x;
            const double dy = other->GetPos().y - m_position.y;
            if (std::fabs(dx) > std::fabs(dy))
                snapped.push_back(dx > 0 ? 0 : std::numbers::pi);
            else
                snapped.push_back(dy > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
        }
        extra = &snapped;
    }
    Point best;
    CalcBestPosition(point, length, charIndex, best, order, extra);
    const double dx = best.x - point.x;
    const double dy = best.y - point.y;
    // Only the computed direction decides the sign, so a negative length must not turn it round.
    const double l = std::fabs(length);
    // With the best position at (4,-9) from the point and length 10, the result lies 10 straight
    // above the point. A tie goes sideways.
    if (std::fabs(dy) > std::fabs(dx))
        position = Point(point.x, point.y + (dy > 0 ? l : -l), point.z);
    else
        position = Point(point.x + (dx > 0 ? l : -l), point.y, point.z);
}

// Labelled atoms are searched first, so one of them wins over an unlabelled atom near the same
// point, wherever they stand in the list. Within a pass the last object in the list wins. Atoms
// that are not drawn, such as hidden termini, cannot be found.
ZVAtom* Page::FindZVAtom(const qk::PointTemplate3D<double>& point, const ZVAtom* skip) const
{
    for (const bool labelled : {true, false})
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
            auto* atom = dynamic_cast<ZVAtom*>(*it);
            if (atom == nullptr || atom == skip || atom->IsLabeled() != labelled || !atom->WillDraw())
                continue;
            // These kinds of external connection are passed over, so a point near one can still
            // find another atom.
            if (atom->GetAtomType() == kAtomExternalConnection) {
                const std::int32_t kind = atom->GetExternalConnectionType();
                if (kind == 0 || kind == 1 || kind == 2 || kind == kConnectionWavy)
                    continue;
            }
            if (atom->Near(point))
                return atom;
        }
    return nullptr;
}
