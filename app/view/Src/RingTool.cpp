// The ring tool. Ring points are built side by side from the first side; placing a ring reuses
// the atoms and bonds already at its points, so a ring drawn onto a drawing fuses with it, and
// alternating double bonds follow the ones already there.

#include "RingTool.h"

#include "CurrentTool.h"
#include "DeferralGuards.h"
#include "DocScale.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "InputPolling.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "StructureTools.h"
#include "ToolState.h"
#include "ToolTrackersB.h"
#include "TrackingStatistics.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGraphic.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvGraphicService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

using RingToolPoint = qk::PointTemplate3D<double>;

constexpr std::int16_t kRingOptionKey = 11;
constexpr double kRingPi = std::numbers::pi;

// Turns of the two chair forms, as (sine, cosine) pairs; row 0 serves code 9, row 1 code 10.
constexpr double kSinChair[2][6] = {{-0.9645, 0.5096, -0.6953, -0.9645, 0.5096, -0.6953},
                                    {-0.6953, 0.5096, -0.9645, -0.6953, 0.5096, -0.9645}};
constexpr double kCosChair[2][6] = {{-0.2642, -0.8604, 0.71875, -0.2642, -0.8604, 0.71875},
                                    {0.71875, -0.8604, -0.2642, 0.71875, -0.8604, -0.2642}};

struct Turn {
    double c;
    double s;
};

int RingCode() { return GetRingCode(); }

bool IsChair() { return RingCode() >= 9; }

double Square(double v) { return v * v; }

double Distance2(const RingToolPoint& a, const RingToolPoint& b) { return Square(a.x - b.x) + Square(a.y - b.y); }

// The next ring point from the side just made; coordinates within a screen pixel of an earlier
// point take its value, so axis-aligned sides stay straight.
void NextSide(const Turn& turn, std::vector<RingToolPoint>& points, std::size_t i)
{
    // The side from last back to before is turned about last by the ring angle, which keeps its
    // length. For a hexagon from (0, 0) to (0, 30) the turn is (-0.5, -0.866) and the back vector
    // (0, -30), so the new point is (25.98, 45).
    const RingToolPoint& before = points[i - 2];
    const RingToolPoint& last = points[i - 1];
    const double bx = before.x - last.x;
    const double by = before.y - last.y;
    RingToolPoint p(last.x + bx * turn.c + by * turn.s, last.y - bx * turn.s + by * turn.c, last.z);
    for (std::size_t k = i; k-- > 0;) {
        if (std::fabs(p.x - points[k].x) < kScreenScale)
            p.x = points[k].x;
        else if (std::fabs(p.y - points[k].y) < kScreenScale)
            p.y = points[k].y;
    }
    points[i] = p;
}

// Expects points[0] and points[1] to hold the first side and turns to hold at least size - 2
// entries; whatever followed the second point is overwritten.
void Build(std::vector<RingToolPoint>& points, const std::vector<Turn>& turns, std::size_t size)
{
    points.resize(size);
    for (std::size_t i = 2; i < size; ++i)
        NextSide(turns[i - 2], points, i);
}

void CalcRegRing(int size, std::vector<RingToolPoint>& points)
{
    // The inner angle of a regular ring, 120 degrees for size 6 and 108 for size 5. The negative
    // sine puts the ring towards larger x when the first side runs towards larger y.
    const double alpha = (size - 2) * kRingPi / size;
    Build(points, std::vector<Turn>(static_cast<std::size_t>(size), {std::cos(alpha), -std::sin(alpha)}),
          static_cast<std::size_t>(size));
}

void CalcChair(std::vector<RingToolPoint>& points, int row, bool phase)
{
    std::vector<Turn> turns;
    // Each table row repeats after three entries, so starting at 1 gives the same sequence of
    // angles begun one corner later, and the four entries read still fit the row.
    const int first = phase ? 1 : 0;
    for (int i = first; i < first + 4; ++i)
        turns.push_back({kCosChair[row][i], kSinChair[row][i]});
    Build(points, turns, 6);
}

double BondLength(const Page& page) { return PageBondLength(page); }

double Spacing(const Page& page)
{
    // A negative setting is an absolute distance and becomes a fraction of the bond length: -3
    // with bonds of 30 gives 0.1. A positive one already is the fraction.
    double spacing = page.GetDrawSetting(kZVXProp_BondSpacing).AsDouble();
    if (spacing < 0) {
        const double length = BondLength(page);
        spacing = length != 0 ? -spacing / length : 0;
    }
    return spacing;
}

long PixelX(const DocScale& scale, double x) { return scale.InternToCurXCoord(x); }
long PixelY(const DocScale& scale, double y) { return scale.InternToCurYCoord(y); }

// The label character at the point (-1 for an atom without a label).
int HitChar(const ZVAtom& atom, const RingToolPoint& point)
{
    if (atom.GetLabel() == nullptr)
        return -1;
    int c = -1;
    atom.GetHitAtomPos(point, c, nullptr);
    return c;
}

RingToolPoint HitPoint(const ZVAtom& atom, const RingToolPoint& point)
{
    int c = -1;
    RingToolPoint hit = atom.GetPos();
    atom.GetHitAtomPos(point, c, &hit);
    return hit;
}

// Only bonds of order exactly 2 that lead to neither a nor b count. With a corner's two ring
// neighbours passed in, it tells whether the corner has a double bond pointing out of the ring.
bool HasDoubleBondExcept(const ZVAtom& atom, const ZVAtom* a, const ZVAtom* b)
{
    for (const ZVBond* bond : atom.GetBonds()) {
        const ZVAtom* other = bond->GetAtom1() == &atom ? bond->GetAtom2() : bond->GetAtom1();
        if (bond->GetOrder() == 2 && other != a && other != b)
            return true;
    }
    return false;
}

bool HasMultipleBond(const ZVAtom& atom)
{
    return std::any_of(atom.GetBonds().begin(), atom.GetBonds().end(),
                       [](const ZVBond* bond) { return bond->GetOrder() >= 2; });
}

// The parity rule of alternating bonds: floor(n / 2) double bonds on a free ring.
int ParityOrder(int p, int phase, int n)
{
    // The last side is double in phase 1 whatever its parity, and the test below keeps two sides
    // that meet at the seam of an odd ring from both being double. For n = 6 the double sides are
    // 0, 2, 4 or 1, 3, 5; for n = 5 they are 0, 2 or 1, 4.
    if (phase == 1 && p == n - 1)
        return 2;
    return p % 2 == phase && p + phase + 1 != n ? 2 : 1;
}

double FreeRingRotation(int subtype)
{
    switch (subtype) {
    case 13:
    case 17:
        return -18;
    case 14:
        return 162;
    case 16:
        return 180;
    case 18:
        return 30;
    default:
        return 0;
    }
}

// The bonds of the set equal the ring's.
bool SameBonds(const std::set<ZVBond*>& a, const ZVObjectSet<ZVBond*>& b)
{
    if (a.size() != b.size())
        return false;
    return std::all_of(a.begin(), a.end(), [&b](ZVBond* bond) { return b.count(bond) != 0; });
}

}  // namespace

// ---- ring geometry ----

int CurrentRingSize()
{
    const int code = RingCode();
    return code >= 3 && code < 9 ? code : 6;
}

// Grows the first side in points[0] and points[1] into the full ring, one entry per corner. Fewer
// than two points are left as they are, which PlaceRing notices by a size below 3.
void CalcRing(std::vector<RingToolPoint>& points, bool phase)
{
    if (points.size() < 2)
        return;
    const int code = RingCode();
    const int size = CurrentRingSize();
    if (code == 10) {
        CalcChair(points, 1, phase);
    } else if (code == 9) {
        CalcChair(points, 0, phase);
    } else {
        const int subtype = ZvServices::Tools()->GetCurrentToolSubType();
        if ((subtype == 15 || subtype == 16) && size == 5) {
            // These angles give a square with a peak and five equal sides. From (0, 0) and (0, 30)
            // the corners are (30, 30), (30, 0) and (15, -25.98), and the last is again 30 away
            // from the start.
            std::vector<Turn> turns;
            for (const double degrees : {90.0, 90.0, 150.0})
                turns.push_back({std::cos(degrees * kRingPi / 180), -std::sin(degrees * kRingPi / 180)});
            Build(points, turns, static_cast<std::size_t>(size));
        } else {
            CalcRegRing(size, points);
        }
    }
}

bool CalcRingCircle(double spacing, const std::vector<RingToolPoint>& points, RingToolPoint& centre, double& radius)
{
    const std::size_t n = points.size();
    centre = RingToolPoint();
    radius = 0;
    if (n < 3)
        return false;
    for (const RingToolPoint& p : points) {
        centre.x += p.x / static_cast<double>(n);
        centre.y += p.y / static_cast<double>(n);
        centre.z += p.z / static_cast<double>(n);
    }
    // The radius starts from the distance between the centre and the middle of a side, taking the
    // ring as regular with the first side's length. Six sides of 30 with a spacing of 0.1 give
    // 25.98 less 4, or 21.98.
    const double d = std::sqrt(Square(points[0].x - points[1].x) + Square(points[0].y - points[1].y) +
                               Square(points[0].z - points[1].z));
    const double angle = kRingPi / static_cast<double>(n);
    radius = d * std::cos(angle) / (2 * std::sin(angle)) - 4.0 / 3.0 * std::fabs(spacing) * d;
    if (radius > 0)
        return true;
    // When the gap uses up the whole radius, a small one made from the spacing alone takes its
    // place and the result is false. The callers here go by the radius, so they still draw a
    // circle unless the spacing is 0.
    radius = 4 * std::fabs(spacing);
    return false;
}

// Turns about the mean of the atoms' positions. The list must hold no null; PlaceRing passes only
// the corners that exist.
void RotateRing(double degrees, const std::vector<ZVAtom*>& atoms)
{
    if (atoms.empty())
        return;
    RingToolPoint centre;
    for (const ZVAtom* atom : atoms) {
        centre.x += atom->GetPos().x / static_cast<double>(atoms.size());
        centre.y += atom->GetPos().y / static_cast<double>(atoms.size());
    }
    const double a = degrees * kRingPi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Transformed, not merely placed: the bonds' drawing, the page's hit tree and the warnings
    // follow the atoms, so that the window shows the ring as it is stored.
    qk::MatrixTemplate2D<double> turn;
    turn.a = c;
    turn.b = s;
    turn.c = -s;
    turn.d = c;
    turn.e = centre.x - centre.x * c + centre.y * s;
    turn.f = centre.y - centre.x * s - centre.y * c;
    for (ZVAtom* atom : atoms)
        atom->Transform(turn);
}

// Expects the atoms in ring order, since neighbours in the list are taken as sides. Gives null if
// the ring yields no radius or, with check set, if an ellipse of whatever size already sits at its
// centre.
ZVGraphicEllipse* AddCircleToRing(const std::vector<ZVAtom*>& atoms, bool check)
{
    if (atoms.size() < 3 || atoms[0] == nullptr)
        return nullptr;
    Page* page = atoms[0]->GetPage();
    if (page == nullptr)
        return nullptr;
    std::vector<RingToolPoint> points;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        ZVAtom* atom = atoms[i];
        ZVAtom* next = atoms[(i + 1) % atoms.size()];
        // A missing atom or bond just leaves out a point; with fewer than three points the radius
        // is 0 and no circle is made.
        if (atom == nullptr || next == nullptr)
            continue;
        if (const ZVBond* bond = BondBetween(atom, next, -1, -1))
            points.push_back(atom->CharPoint(bond));
    }
    RingToolPoint centre;
    double radius = 0;
    CalcRingCircle(Spacing(*page), points, centre, radius);
    if (radius <= 0)
        return nullptr;
    if (check)
        for (ZVObject* object : page->GetObjects()) {
            const auto* ellipse = dynamic_cast<const ZVGraphicEllipse*>(object);
            if (ellipse == nullptr || object->IsDeleted())
                continue;
            const RingToolPoint at = object->GetPos();
            const double tolerance = object->GetInternTolerance();
            if (std::fabs(at.x - centre.x) <= tolerance && std::fabs(at.y - centre.y) <= tolerance &&
                std::fabs(at.z - centre.z) <= tolerance)
                return nullptr;
        }
    ZVGraphicEllipse* circle = page->MakeZVEllipse(-1);
    if (circle == nullptr)
        return nullptr;
    circle->SetPos(centre);
    const bool tilted = std::any_of(points.begin(), points.end(), [](const RingToolPoint& p) { return p.z != 0; });
    RingToolPoint major(radius, 0, 0);
    RingToolPoint minor(0, radius, 0);
    if (tilted && points.size() >= 3) {
        // Axes in the ring's own plane: one towards the first point, one across it.
        RingToolPoint u(points[0].x - centre.x, points[0].y - centre.y, points[0].z - centre.z);
        const RingToolPoint w(points[1].x - centre.x, points[1].y - centre.y, points[1].z - centre.z);
        // u cross w stands upright on the ring's plane, and normal cross u below lies in that
        // plane at right angles to u. If the first two points line up with the centre, normal is
        // zero and the flat axes stay.
        RingToolPoint normal(u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x);
        const double ul = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
        const double nl = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        if (ul > 0 && nl > 0) {
            u = RingToolPoint(u.x / ul, u.y / ul, u.z / ul);
            normal = RingToolPoint(normal.x / nl, normal.y / nl, normal.z / nl);
            const RingToolPoint v(normal.y * u.z - normal.z * u.y, normal.z * u.x - normal.x * u.z,
                                  normal.x * u.y - normal.y * u.x);
            major = RingToolPoint(u.x * radius, u.y * radius, u.z * radius);
            minor = RingToolPoint(v.x * radius, v.y * radius, v.z * radius);
        }
    }
    circle->SetMajorAxis(major);
    circle->SetMinorAxis(minor);
    if (ZVGroupLikeThing* group = atoms[0]->GetOwnGroup())
        circle->SetGroup(group);
    return circle;
}

int NumAdjacentRingAtoms(Page& page, const RingToolPoint& a, const RingToolPoint& b, bool phase)
{
    std::vector<RingToolPoint> points{a, b};
    CalcRing(points, phase);
    const std::size_t n = points.size();
    if (n < 3)
        return 0;
    const RingToolPoint r1 = points[n - 1];
    const RingToolPoint r2 = points[2];
    const ZVAtom* atomA = page.FindZVAtom(a, nullptr);
    const ZVAtom* atomB = page.FindZVAtom(b, nullptr);
    if (atomA == nullptr || atomB == nullptr)
        return 0;
    // By the law of cosines the tests below hold when the angle between a neighbour and the next
    // ring side is under 90 degrees, so the neighbour leans into the ring. With sides of 1, a
    // neighbour at 60 degrees gives 1 + 1 > 1 and counts, while at 120 degrees 1 + 1 > 3 fails.
    const double side = Distance2(r1, a);
    int count = 0;
    for (const ZVBond* bond : atomA->GetBonds()) {
        const ZVAtom* x = bond->GetAtom1() == atomA ? bond->GetAtom2() : bond->GetAtom1();
        if (x != atomB && Distance2(x->GetPos(), a) + side > Distance2(x->GetPos(), r1))
            ++count;
    }
    for (const ZVBond* bond : atomB->GetBonds()) {
        const ZVAtom* y = bond->GetAtom1() == atomB ? bond->GetAtom2() : bond->GetAtom1();
        if (y != atomA && Distance2(y->GetPos(), b) + side > Distance2(y->GetPos(), r2))
            ++count;
    }
    return count;
}

// ---- placing ----

std::int16_t PlaceRing(Page& page, CwPortBase*, const RingToolPoint& a, const RingToolPoint& b, bool phase, bool circle,
                       bool newAtomRequired)
{
    // Only the first side comes from the caller; the ring is rebuilt here. Returns 0 when
    // something was drawn or altered and kRingChangedNothing otherwise, which lets DropRing and
    // FuseRing try another side.
    std::vector<RingToolPoint> points{a, b};
    CalcRing(points, phase);
    const int n = static_cast<int>(points.size());
    if (n < 3)
        return kRingChangedNothing;
    const bool aromatic = GetDoAromatic();
    // atoms, made and chars run in parallel by ring corner. If an atom cannot be made, its entry
    // and those after it stay null, and the later steps skip them.
    std::vector<ZVAtom*> atoms(static_cast<std::size_t>(n), nullptr);
    std::vector<bool> made(static_cast<std::size_t>(n), false);
    std::vector<int> chars(static_cast<std::size_t>(n), -1);
    std::vector<ZVBond*> touched;
    bool allNew = true;
    bool changed = false;
    bool anyMade = false;
    {
        UpdateDeferral defer;
        for (int k = 0; k < n; ++k) {
            ZVAtom* found = page.FindZVAtom(points[k], nullptr);
            // An atom serves one corner at most. Where two corners find the same atom, the later
            // one gets a new atom, so no side runs from an atom to itself.
            if (found != nullptr && std::find(atoms.begin(), atoms.begin() + k, found) != atoms.begin() + k)
                found = nullptr;
            if (found != nullptr) {
                allNew = false;
                // Corners less than a unit apart in x line up exactly, so that a nearly upright
                // bond to an atom already drawn stands upright instead of leaning by a rounding.
                if (k > 0 && atoms[k - 1] != nullptr) {
                    ZVAtom* previous = atoms[k - 1];
                    if (std::fabs(previous->GetPos().x - found->GetPos().x) < 1.0) {
                        RingToolPoint p = previous->GetPos();
                        p.x = found->GetPos().x;
                        previous->SetRawPosition(p);
                    } else if (k == n - 1 && atoms[0] != nullptr &&
                               std::fabs(atoms[0]->GetPos().x - found->GetPos().x) < 1.0) {
                        RingToolPoint p = found->GetPos();
                        p.x = atoms[0]->GetPos().x;
                        found->SetRawPosition(p);
                    }
                } else if (k == 0 && found->GetBonds().empty()) {
                    changed = true;
                }
                atoms[k] = found;
            } else {
                ZVAtom* atom = page.MakeZVAtom(points[k], nullptr, -1);
                if (atom == nullptr)
                    break;
                atoms[k] = atom;
                made[k] = true;
                anyMade = true;
                changed = true;
            }
            chars[k] = HitChar(*atoms[k], points[k]);
        }
        // Every corner lies on an atom already there. This comes before any bond is touched, so
        // the caller can go on to another side.
        if (newAtomRequired && !anyMade)
            return kRingChangedNothing;

        // The alternation start and phase: fused onto reused double bonds, they follow them.
        int start = 0;
        int f = phase ? 1 : 0;
        const int reused =
            static_cast<int>(std::count_if(atoms.begin(), atoms.end(), [](ZVAtom* x) { return x != nullptr; })) -
            static_cast<int>(std::count(made.begin(), made.end(), true));
        if (aromatic && !circle && reused >= 2) {
            // The scan starts where reused and new corners meet, so that a run of reused corners
            // is entered at its first side, not in its middle. The first side whose ends are both
            // reused and both carry a multiple bond starts the alternation.
            int s0 = 0;
            for (int k = 0; k < n; ++k)
                if (made[k] != made[(k + 1) % n]) {
                    s0 = k;
                    break;
                }
            int candidate = -1;
            for (int j = 0; j < n && candidate < 0; ++j) {
                const int k = (s0 + j) % n;
                ZVAtom* x = atoms[k];
                ZVAtom* y = atoms[(k + 1) % n];
                if (x != nullptr && y != nullptr && !made[k] && !made[(k + 1) % n] && HasMultipleBond(*x) &&
                    HasMultipleBond(*y))
                    candidate = k;
            }
            const bool bonded01 =
                atoms[0] != nullptr && atoms[1] != nullptr && BondBetween(atoms[0], atoms[1], -1, -1) != nullptr;
            if (candidate >= 0) {
                start = candidate;
                // If corners 0 and 1 were already bonded, the parity is carried over to the new
                // start: with n = 6, phase 0 and candidate 1, f is 1, and p = 1, 3, 5 are again
                // ring sides 2, 4, 0. Otherwise f = 0 favours a double bond at the candidate side
                // itself.
                f = bonded01 ? (phase ? 1 : 0) ^ (candidate % 2) : 0;
            }
        }
        for (int p = 0; p < n; ++p) {
            const int ia = (start + p) % n;
            const int ib = (ia + 1) % n;
            ZVAtom* atomA = atoms[ia];
            ZVAtom* atomB = atoms[ib];
            if (atomA == nullptr || atomB == nullptr)
                continue;
            int order = 1;
            if (aromatic && !circle) {
                const ZVAtom* before = atoms[(ia + n - 1) % n];
                const ZVAtom* after = atoms[(ib + 1) % n];
                // The ring neighbours are excepted so that the ring's own double bonds do not
                // count. When just one end has a double bond leading out, parity still decides
                // unless the free end has no bonds yet or the other end has exactly two.
                const bool dA = HasDoubleBondExcept(*atomA, before, atomB);
                const bool eB = HasDoubleBondExcept(*atomB, atomA, after);
                if (!dA && !eB) {
                    order = ParityOrder(p, f, n);
                } else if (!dA) {
                    order = atomA->GetBonds().empty() || atomB->GetBonds().size() == 2 ? 1 : ParityOrder(p, f, n);
                } else if (eB) {
                    order = 1;
                    // With both ends of the first side taken, f = 0 moves the first double side to
                    // p = 2. By parity a ring of six then gets 2 and 4, while f = 1 would give 1
                    // and 5, right beside the taken corners.
                    if (p == 0)
                        f = 0;
                } else if (atomB->GetBonds().empty() || atomA->GetBonds().size() == 2) {
                    order = 1;
                } else {
                    order = ParityOrder(p, f, n);
                }
            }
            const std::int8_t display = order == 1 ? 1 : 0;
            if (ZVBond* existing = BondBetween(atomA, atomB, -1, -1)) {
                if (circle) {
                    if (existing->GetOrder() != 1 || existing->GetType() != 1) {
                        existing->SetTypeAndOrder(1, 1, true);
                        touched.push_back(existing);
                        changed = true;
                    }
                } else if (aromatic &&
                           (existing->GetOrder() != order ||
                            (existing->GetOrder() == 2 && (existing->GetType() & 8) == 0 &&
                             existing->GetType() != display))) {
                    // The type depends on the direction of the bond, so one stored from atomB to
                    // atomA takes the reversed type.
                    const std::int8_t type = existing->GetAtom1() == atomB ? ReverseType(display, order) : display;
                    existing->SetTypeAndOrder(type, static_cast<std::int8_t>(order), true);
                    touched.push_back(existing);
                    changed = true;
                }
                continue;
            }
            ZVBond* bond =
                page.MakeZVBond(atomA, atomB, static_cast<std::int8_t>(order), display,
                                static_cast<std::int8_t>(chars[ia]), static_cast<std::int8_t>(chars[ib]), -1);
            if (bond == nullptr)
                break;
            touched.push_back(bond);
            changed = true;
        }
        for (ZVAtom* atom : atoms) {
            if (atom == nullptr)
                continue;
            if (atom->GetBonds().size() < 4)
                atom->AdjustTerminalCarbonDisplay();
            // Reported before the hydrogens change, so that the area under the old text counts as
            // modified too.
            if (const ZVText* label = atom->GetLabel())
                page.ModifiedRect(label->GetBounds());
            atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
            atom->Invalidate();
        }
    }
    std::vector<ZVAtom*> ring;
    for (ZVAtom* atom : atoms)
        if (atom != nullptr) {
            atom->Validate();
            ring.push_back(atom);
        }
    for (ZVBond* bond : touched)
        bond->ModifiedBounds();

    if (!circle) {
        // A ring drawn over an aromatic ring takes the place of its circle.
        std::set<ZVBond*> ringBonds;
        for (int k = 0; k < n; ++k)
            if (atoms[k] != nullptr && atoms[(k + 1) % n] != nullptr)
                if (ZVBond* bond = BondBetween(atoms[k], atoms[(k + 1) % n], -1, -1))
                    ringBonds.insert(bond);
        // Collected first, so that nothing is deleted while the page's objects are being walked.
        std::vector<ZVGraphic*> graphics;
        std::vector<ZVSpline*> curves;
        for (ZVObject* object : page.GetObjects()) {
            if (object == nullptr || object->IsDeleted())
                continue;
            if (auto* graphic = dynamic_cast<ZVGraphic*>(object))
                graphics.push_back(graphic);
            else if (auto* curve = dynamic_cast<ZVSpline*>(object))
                curves.push_back(curve);
        }
        for (ZVGraphic* graphic : graphics) {
            ZVObjectSet<ZVBond*> marked;
            ZvServices::Graphics()->FindAromaticBonds(*graphic, page.AllObjects(), marked);
            // The marked bonds must be exactly the ring's sides, so the circle of a neighbouring
            // ring stays. Only the first match goes.
            if (!marked.empty() && SameBonds(ringBonds, marked)) {
                graphic->Delete();
                changed = true;
                break;
            }
        }
        for (ZVSpline* curve : curves) {
            const std::set<ZVBond*> marked = curve->FindAromaticBonds(page.AllObjects(), false, nullptr);
            if (!marked.empty() && marked == ringBonds) {
                curve->Delete();
                changed = true;
                break;
            }
        }
        if (!changed)
            return kRingChangedNothing;
    } else {
        // Comes after the bonds, because the circle takes its points from bonded neighbours.
        // Getting no circle counts as no change only if the atoms and bonds did not change either.
        ZVGraphicEllipse* made = AddCircleToRing(ring, true);
        if (made != nullptr)
            made->ModifiedBounds();
        else if (!changed)
            return kRingChangedNothing;
    }
    // Only a free ring is turned; turning one that reuses atoms would move them against the rest
    // of the drawing.
    if (allNew) {
        const double degrees = FreeRingRotation(ZvServices::Tools()->GetCurrentToolSubType());
        if (degrees != 0)
            RotateRing(degrees, ring);
    }
    if (!ring.empty())
        ring.front()->ModifiedStructure();
    return 0;
}

std::int16_t DropRing(Page& page, const RingToolPoint& point, bool shift, bool option, bool command)
{
    const double length = BondLength(page);
    const bool circle = command && !IsChair();
    RingToolPoint p0;
    RingToolPoint p1;
    if (ZVAtom* atom = page.FindZVAtom(point, nullptr)) {
        ZVAtom* anchor = atom;
        p0 = HitPoint(*atom, point);
        // On an atom with two or more bonds a bond is sprouted and the ring put on its far end,
        // instead of sharing just the clicked atom. A far end with further bonds was there before,
        // so the sprout is taken away and the clicked atom stays the anchor.
        if ((option || ZvServices::Preferences()->GetPrefBool("sproutRingsInsteadOfSpiro")) &&
            atom->GetBonds().size() >= 2) {
            if (ZVBond* sprout = DropBond(page, atom, point, false)) {
                ZVAtom* far = sprout->GetAtom1() == atom ? sprout->GetAtom2() : sprout->GetAtom1();
                if (far->GetBonds().size() == 1) {
                    sprout->SetTypeAndOrder(1, 1, true);
                    anchor = far;
                    p0 = HitPoint(*far, far->GetPos());
                } else {
                    sprout->Delete();
                }
            }
        }
        // A copy, since placing a ring adds bonds to the anchor and the loops below still use this
        // list.
        const std::vector<ZVBond*> bonds = anchor->GetBonds();
        if (bonds.empty()) {
            p1 = RingToolPoint(p0.x, p0.y + length, p0.z);
        } else if (bonds.size() >= 3) {
            // A crowded atom offers no clear free direction, so the ring is tried on both sides of
            // each bond, and the first try that adds an atom ends the search.
            std::int16_t error = kRingChangedNothing;
            for (ZVBond* bond : bonds) {
                const ZVAtom* far = bond->GetAtom1() == anchor ? bond->GetAtom2() : bond->GetAtom1();
                const RingToolPoint q = far->CharPoint(bond);
                error = PlaceRing(page, page.GetPort(), p0, q, shift, circle, true);
                if (error == 0)
                    return 0;
                error = PlaceRing(page, page.GetPort(), q, p0, shift, circle, true);
                if (error == 0)
                    return 0;
            }
            return error;
        } else {
            // Sums up to a direction away from the neighbours. A single bond is simply carried on;
            // of two, each counts with half the standard length, so that a long bond does not pull
            // the result its way.
            RingToolPoint direction;
            for (const ZVBond* bond : bonds) {
                const ZVAtom* far = bond->GetAtom1() == anchor ? bond->GetAtom2() : bond->GetAtom1();
                const RingToolPoint from = far->CharPoint(bond);
                const RingToolPoint to = anchor->CharPoint(bond);
                RingToolPoint v(to.x - from.x, to.y - from.y, 0);
                if (bonds.size() == 2) {
                    v = qk::FixedScale2D(v, RingToolPoint(), length);
                    v = RingToolPoint(v.x / 2, v.y / 2, 0);
                }
                direction.x += v.x;
                direction.y += v.y;
            }
            p1 = RingToolPoint(p0.x + direction.x, p0.y + direction.y, p0.z);
            std::vector<RingToolPoint> points{p0, p1};
            CalcRing(points, shift);
            const std::size_t n = points.size();
            // The trial ring has its first side along the outward direction, so its bisector is
            // off by half the ring angle. m, midway between the anchor's ring neighbours, lies on
            // that bisector, and its mirror image across the first side gives the side to use: for
            // a hexagon, 60 degrees the other way, which brings the bisector onto the outward
            // direction.
            RingToolPoint m((points[1].x + points[n - 1].x) / 2, (points[1].y + points[n - 1].y) / 2, p0.z);
            // The ring's bisector at the anchor goes along the outward direction.
            if (std::fabs(p0.x - p1.x) < kScreenScale) {
                m.x = 2 * p0.x - m.x;
            } else {
                const double dx = p1.x - p0.x;
                const double dy = p1.y - p0.y;
                const double t = ((m.x - p0.x) * dx + (m.y - p0.y) * dy) / (dx * dx + dy * dy);
                const RingToolPoint foot(p0.x + t * dx, p0.y + t * dy, p0.z);
                m = RingToolPoint(2 * foot.x - m.x, 2 * foot.y - m.y, p0.z);
            }
            p1 = qk::FixedScale2D(m, p0, length);
        }
    } else {
        p0 = point;
        const int code = RingCode();
        if (code == 9)
            p1 = RingToolPoint(p0.x + 0.5 * length, p0.y + 0.866025 * length, p0.z);
        else if (code == 10)
            p1 = RingToolPoint(p0.x - 0.5 * length, p0.y + 0.866025 * length, p0.z);
        else
            p1 = RingToolPoint(p0.x, p0.y + length, p0.z);
        std::vector<RingToolPoint> points{p0, p1};
        CalcRing(points, shift);
        // The trial ring shows how far its mean lies from p0, and the side is then shifted to
        // centre the ring on the point. For a hexagon from (0, 0) to (0, 30) the mean is (25.98,
        // 15), so p0 becomes the point less that much.
        RingToolPoint mean;
        for (const RingToolPoint& p : points) {
            mean.x += p.x / static_cast<double>(points.size());
            mean.y += p.y / static_cast<double>(points.size());
        }
        const RingToolPoint side(p1.x - p0.x, p1.y - p0.y, 0);
        p0 = RingToolPoint(p0.x + point.x - mean.x, p0.y + point.y - mean.y, p0.z);
        p1 = RingToolPoint(p0.x + side.x, p0.y + side.y, p0.z);
    }
    return PlaceRing(page, page.GetPort(), p0, p1, shift, circle, false);
}

std::int16_t FuseRing(ZVBond& bond, bool shift, bool command)
{
    Page* page = bond.GetPage();
    if (page == nullptr)
        return kRingChangedNothing;
    const RingToolPoint a = bond.GetAtom1()->CharPoint(&bond);
    const RingToolPoint b = bond.GetAtom2()->CharPoint(&bond);
    const bool circle = command && !IsChair();
    // Going from a to b puts the ring on one side of the bond and from b to a on the other, so the
    // counts tell which side is less crowded.
    const int ab = NumAdjacentRingAtoms(*page, a, b, shift);
    const int ba = NumAdjacentRingAtoms(*page, b, a, shift);
    bool forward = ab < ba;
    if (ab == ba) {
        // On a tie, a regular ring goes towards larger y at a bond more flat than steep and
        // towards larger x at the others, whatever the order of the bond's atoms.
        if (std::fabs(a.x - b.x) > std::fabs(a.y - b.y))
            forward = a.x > b.x;
        else
            forward = a.y < b.y;
    }
    const RingToolPoint& first = forward ? a : b;
    const RingToolPoint& second = forward ? b : a;
    // First the better side, then the other, each only if it adds an atom. If both fail, the
    // better side is tried again without that demand, since reused corners may still need bonds or
    // other orders.
    if (PlaceRing(*page, page->GetPort(), first, second, shift, circle, true) == 0)
        return 0;
    if (PlaceRing(*page, page->GetPort(), second, first, shift, circle, true) == 0)
        return 0;
    return PlaceRing(*page, page->GetPort(), first, second, shift, circle, false);
}

// ---- the tracker ----

RingTracker::RingTracker(const RingToolPoint& point, ZVAtom* start, bool shift, bool command, bool created)
    : TrackingHandler(start->GetPage(), point, true, false)
    , m_start(start)
    , m_created(created)
    , m_phase(shift)
    , m_circle(command && !IsChair())
    , m_size(CurrentRingSize())
{
    const RingToolPoint hit = HitPoint(*start, point);
    m_points = {hit, hit};
    // shift and command arrive as arguments but option does not, so a key already held at the
    // start is looked up here.
    if (KB_TestKeyDown(kRingOptionKey))
        KeyModifiersChanged(command, true, shift, shift);
}

// Cleans up a start atom that was made for this drag and is unused. An undo may have taken it off
// the page already, so that is checked first.
RingTracker::~RingTracker()
{
    try {
        if (m_created && GetPage() != nullptr && GetPage()->IsOnPage(m_start))
            GetPage()->CleanUpUnusedAtom(true, m_start);
    } catch (...) {
        // A destructor reports nothing: what is left is an atom the user can erase.
    }
}

bool RingTracker::KeyModifiersChanged(bool command, bool option, bool shift, bool)
{
    const bool circle = command && !IsChair();
    const bool changed = circle != m_circle || option != m_option || shift != m_phase;
    m_circle = circle;
    m_option = option;
    m_phase = shift;
    ApplyOptionToFixedGeometry(option, SavedFixedLength(), SavedFixedAngle());
    return changed;
}

void RingTracker::OnMouseMove()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    RingToolPoint p = GetCurrentPoint();
    if (m_start->Near(p)) {
        m_end = m_start;
    } else {
        m_end = page->FindZVAtom(p, nullptr);
        // With no atom under the pointer, the fixed angle or length moves the point, which may
        // then land on an atom, hence the second search.
        if (m_end == nullptr && (gFixedAng || gFixedLen)) {
            double length = BondLength(*page);
            p = FixedAngleScale(p, m_points[0], length);
            SetNewPoint(p);
            m_end = page->FindZVAtom(p, nullptr);
        }
        if (m_end != nullptr) {
            p = HitPoint(*m_end, p);
            SetNewPoint(p);
        }
    }
    // Back at the start the ring folds up to nothing. m_moved stays set from earlier moves, so a
    // release here places no ring, while a plain click, which leaves it unset, drops one.
    if (m_end == m_start) {
        MouseSelectionTrackingStatistics::SClear(true);
        m_points.resize(2);
        m_points[1] = m_points[0];
    } else {
        MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(m_points[0], p);
        m_points.resize(2);
        m_points[1] = p;
        m_moved = true;
        CalcRing(m_points, m_phase);
        DrawPreview();
    }
    CwPortBase* port = GetPort();
    if (auto highlighter = ZvServices::Tools()->MakeHighlighter(kHitBoxHighlighter, *page, port, nullptr)) {
        m_start->Hilite(*highlighter, -1);
        DirtyRect() = qk::operator|(DirtyRect(), m_start->GetHiliteRect(-1));
        // Shows which corners would reuse an atom, by the same lookup PlaceRing makes; a corner
        // without one only widens the dirty area.
        if (m_end != m_start)
            for (std::size_t i = 1; i < m_points.size(); ++i) {
                const RingToolPoint& q = m_points[i];
                if (ZVAtom* atom = page->FindZVAtom(q, nullptr)) {
                    atom->Hilite(*highlighter, -1);
                    DirtyRect() = qk::operator|(DirtyRect(), atom->GetHiliteRect(-1));
                } else {
                    DirtyRect() =
                        qk::operator|(DirtyRect(), qk::RectTemplate<double>{q.y - 1, q.x - 1, q.y + 1, q.x + 1});
                }
            }
    }
}

void RingTracker::DrawPreview()
{
    Page* page = GetPage();
    CwPortBase* port = GetPort();
    for (const RingToolPoint& q : m_points)
        DirtyRect() = qk::operator|(DirtyRect(), qk::RectTemplate<double>{q.y - 1, q.x - 1, q.y + 1, q.x + 1});
    if (port == nullptr || page->GetScale() == nullptr || m_points.size() < 3 ||
        (m_points[1].x == m_points[0].x && m_points[1].y == m_points[0].y))
        return;
    const DocScale& scale = *page->GetScale();
    const double width = page->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    const double perPixel = scale.scale != 0 ? scale.scale : 1.0;
    port->SetPenSize(static_cast<unsigned>(std::max(1L, std::lround(width / perPixel))));
    port->MovePenAbs(PixelX(scale, m_points[0].x), PixelY(scale, m_points[0].y));
    // Runs one step past the last corner, where the modulo leads back to corner 0 and closes the
    // outline.
    for (std::size_t i = 1; i <= m_points.size(); ++i) {
        const RingToolPoint& q = m_points[i % m_points.size()];
        port->DrawLineAbs(PixelX(scale, q.x), PixelY(scale, q.y));
    }
    const int n = static_cast<int>(m_points.size());
    if (m_circle) {
        RingToolPoint centre;
        double radius = 0;
        CalcRingCircle(Spacing(*page), m_points, centre, radius);
        if (radius > 0) {
            const double r = radius + width / 2;
            port->FrameOval(CwPortBase::DoubleRect(PixelY(scale, centre.y - r), PixelX(scale, centre.x - r),
                                                   PixelY(scale, centre.y + r), PixelX(scale, centre.x + r)));
        }
    } else if (GetDoAromatic()) {
        // The inner lines of the alternating double bonds.
        std::vector<RingToolPoint> inner(m_points.size());
        for (int i = 0; i < n; ++i) {
            const RingToolPoint& q = m_points[i];
            const RingToolPoint& l = m_points[(i + n - 1) % n];
            const RingToolPoint& r = m_points[(i + 1) % n];
            // Each inner corner lies a third of the way to the middle between its neighbours, less
            // half a line width. In a hexagon with sides of 30, corner (0, 0) between (0, 30) and
            // (25.98, -15) moves to (4.33, 2.5) before the width comes off.
            const RingToolPoint mid((l.x + r.x) / 2, (l.y + r.y) / 2, q.z);
            inner[i] = RingToolPoint(q.x + (mid.x - q.x) / 3 - width / 2, q.y + (mid.y - q.y) / 3 - width / 2, q.z);
        }
        const int phase = m_phase ? 1 : 0;
        for (int j = 0; j <= n; ++j) {
            // Adding n keeps the index from going negative when phase is 1 and j is 0. With n = 6
            // and phase 0 the pen is set at 0, 2, 4 and draws to 1, 3, 5, the sides ParityOrder
            // makes double.
            const int i = ((j - phase) % n + n) % n;
            const RingToolPoint& q = inner[i];
            if (j == 0 || i % 2 == phase)
                port->MovePenAbs(PixelX(scale, q.x), PixelY(scale, q.y));
            else
                port->DrawLineAbs(PixelX(scale, q.x), PixelY(scale, q.y));
        }
    }
    if (m_end != nullptr)
        m_end->Draw(port, nullptr);
    m_start->Draw(port, nullptr);
}

std::int16_t RingTracker::FinishTracking()
{
    Page* page = GetPage();
    std::int16_t error = 0;
    // A release without movement is a click and leaves the position to DropRing. After a drag only
    // the first side is handed on, and PlaceRing works out the rest again.
    if (m_moved) {
        if (m_end == m_start)
            return 0;
        error = PlaceRing(*page, GetPort(), m_points[0], m_points[1], m_phase, m_circle, false);
    } else {
        error = DropRing(*page, m_start->GetPos(), m_phase, m_option, m_circle);
    }
    // A ring that changed nothing arrives here as an error as well. The function still returns 0;
    // the error travels through SetError.
    if (error != 0) {
        SetError(error);
        ReportError(1, error, page->GetDocument());
    }
    // CheckAttachments may undo the last step and so take an atom off the page, which is why m_end
    // is tested only after the first check.
    CheckAttachments(page->IsOnPage(m_start) ? m_start : nullptr);
    if (m_end != nullptr && m_end != m_start && page->IsOnPage(m_end))
        CheckAttachments(m_end);
    return 0;
}

std::shared_ptr<TrackingHandlerBase> TrackRing(ZVAtom* atom, const RingToolPoint& point, bool shift, bool command,
                                               bool created)
{
    // The tracker uses the atom, and FinishTracking its page, without a check, so a null for
    // either gives no tracker at all.
    if (atom == nullptr || atom->GetPage() == nullptr)
        return {};
    return std::make_shared<RingTracker>(point, atom, shift, command, created);
}
