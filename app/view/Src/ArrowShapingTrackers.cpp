// Reshaping arrows: bending an arc by its ends or its middle, resizing a head, changing the
// ratio of an equilibrium arrow's halves, and drawing electron-pushing arrows between objects.

#include "ToolTrackersB.h"

#include "ArrowShaping.h"
#include "Cursors.h"
#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "TrackingStatistics.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectUndo.h"
#include "ZVXDrawingSettings.h"
#include "ZvToolService.h"

#include "qkGeometry.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr std::int16_t kShapingOptionKey = 11;
constexpr std::int32_t kShapingElectronPushTool = 40;
constexpr std::int16_t kAdjustCursor = 135;
constexpr std::int16_t kShapingDrawCursor = 136;
constexpr double kShapingPi = std::numbers::pi;

// Electron-pushing presets: the 180-degree arcs, clockwise or (with option) counter-clockwise.
constexpr std::int32_t kPairClockwise = 7;
constexpr std::int32_t kPairCounterClockwise = 13;
constexpr std::int32_t kSingleClockwise = 28;
constexpr std::int32_t kSingleCounterClockwise = 32;

using Point = TrackingHandlerBase::Point;
using Rect = TrackingHandlerBase::Rect;

// Throws std::bad_cast for an arrow that cannot be shaped. The functions that start the trackers
// test the cast with a pointer first, so the trackers can use this without checking.
ArrowShaping& Shaping(ZVArrow* arrow) { return dynamic_cast<ArrowShaping&>(*arrow); }

// The arrow's bounds grown by twice its hit tolerance join the area to repaint.
void GrowDirtyShaping(TrackingHandlerBase& tracker, const ZVArrow& arrow)
{
    const double grow = 2 * arrow.GetInternTolerance();
    const Rect b = arrow.GetBounds();
    tracker.DirtyRect() =
        qk::operator|(tracker.DirtyRect(), Rect{b.top - grow, b.left - grow, b.bottom + grow, b.right + grow});
}

// Validates first, so that both the drawing and the bounds read for the repaint area follow the
// shape just set. Without a port nothing is drawn, but the area still grows.
void DrawArrow(TrackingHandlerBase& tracker, const ZVArrow& arrow)
{
    arrow.Validate();
    if (CwPortBase* port = tracker.GetPort())
        arrow.Draw(port, nullptr);
    GrowDirtyShaping(tracker, arrow);
}

// Tests a square, not a circle: with d at 4, offsets of 3 and 3 pass although the points are about
// 4.24 apart.
bool WithinBoth(const Point& a, const Point& b, double d)
{
    return std::fabs(a.x - b.x) < d && std::fabs(a.y - b.y) < d;
}

Point BoundsCentre(const ZVObject& object)
{
    const Rect r = object.GetBoundsWithoutTags();
    return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
}

// In radians from -pi to pi. The difference of two such angles can therefore be a full turn off,
// which the arc code corrects by the sign it wants.
double Angle(const Point& v) { return std::atan2(v.y, v.x); }

// The vector in the plane at the given length; one of no length stays as it is.
Point Rescaled(Point v, double length)
{
    const double l = std::hypot(v.x, v.y);
    return l > 1e-10 ? Point(v.x * length / l, v.y * length / l, 0) : v;
}

// The sweeps an arc snaps to, within six degrees.
double SnapSweep(double e)
{
    // The windows do not overlap, so the order of the targets does not matter: 176 degrees becomes
    // 180, while 100 lies between the windows of 90 and 120 and stays.
    for (const double target : {3 * kShapingPi / 2, kShapingPi, 2 * kShapingPi / 3, kShapingPi / 2, -3 * kShapingPi / 2,
                                -kShapingPi, -2 * kShapingPi / 3, -kShapingPi / 2})
        if (std::fabs(e - target) < kShapingPi / 30)
            return target;
    return e;
}

}  // namespace

// Mirrors the arc across its chord: a sweep of 90 becomes -90 with head and tail in place. The
// arrow must be one that Shaping accepts.
void FlipBow(ZVArrow& arrow)
{
    // Negating the sweep alone would turn the tail about the centre away from where it was.
    const Point head = arrow.GetHeadPoint();
    const Point tail = arrow.GetTailPoint();
    Shaping(&arrow).SetArcAngle(-arrow.GetArcAngle());
    arrow.SetHeadAndTail(head, tail);
}

// ---- electron-pushing arrows ----

TrackerHandle TrackElectronPushArrow(Page* page, ZVArrow*, const TrackPoint& point, int, bool, bool option, bool, bool)
{
    if (Document* document = page->GetDocument())
        document->NewObjects().clear();
    ZVObject* source = page->FindObject(point, nullptr);
    // An arrow cannot be a source, and the object found must also accept a hit by this tool at the
    // point.
    if (source == nullptr || dynamic_cast<ZVArrow*>(source) != nullptr ||
        !source->IsHitByTool(static_cast<ToolID>(kShapingElectronPushTool), point, false, false))
        return {};
    ZVArrow* arrow = page->MakeZVArrow(-1);
    if (arrow == nullptr)
        return {};
    auto* shaping = dynamic_cast<ArrowShaping*>(arrow);
    if (shaping == nullptr) {
        arrow->Delete();
        return {};
    }
    // Setting up the arrow records no undo steps; its creation is recorded once, in
    // FinishTracking, when it has found a target.
    const UndoDisabler quiet(arrow);
    const bool single = ZvServices::Tools()->GetCurrentToolSubType() == 1;
    arrow->ApplySubtype(single ? (option ? kSingleCounterClockwise : kSingleClockwise)
                               : (option ? kPairCounterClockwise : kPairClockwise));
    shaping->SetHeadSize(4);
    shaping->SetHeadCenterSize(4);
    const Point p = BoundsCentre(*source);
    // Start and end share the centre of the source, so the arrow has no extent until the pointer
    // moves.
    shaping->SetStartAndEnd(p, p);
    shaping->SetStartAndEnd(p, p);
    // The tracker needs the source's ID to refuse it as a target and to look for an atom shared
    // with the target.
    arrow->SetArrowSource(source->GetID());
    return std::make_shared<ElectronPushArrowTracker>(arrow);
}

ElectronPushArrowTracker::ElectronPushArrowTracker(ZVArrow* arrow)
    : OneObjectTrackingHandler(arrow, arrow->GetHeadPoint(), true, false)
    , m_arrow(arrow)
    , m_savedFixedAng(gFixedAng)
    , m_anchor(arrow->GetTailPoint())
{
    const Point head = arrow->GetHeadPoint();
    const Point end = arrow->GetEndPoint();
    // An arrow whose head and end coincide has nothing on the page yet, so there are no old bounds
    // to repaint later.
    m_wasDrawn = head.x != end.x || head.y != end.y || head.z != end.z;
    if (m_wasDrawn)
        m_startBounds = arrow->GetBounds();
    gFixedLen = false;
    // The member initialiser has already kept the old value, which FinishTracking puts back on
    // both of its ways out.
    gFixedAng = false;
    m_option = KB_TestKeyDown(kShapingOptionKey);
}

ElectronPushArrowTracker::~ElectronPushArrowTracker() = default;

bool ElectronPushArrowTracker::KeyModifiersChanged(bool, bool option, bool, bool)
{
    // Flips only on a real change. A repeated event with the same key state would otherwise turn
    // the bow back again.
    if (option == m_option)
        return false;
    m_option = option;
    FlipBow(*m_arrow);
    return true;
}

// For an arrow between two bonds that meet at an atom, keeps the bow from crowding that atom.
// Source and target must be set before the call; if either is not a bond, or they share no atom,
// nothing changes.
void ElectronPushArrowTracker::BowAwayFromSharedAtom()
{
    Page* page = GetPage();
    const auto* from = dynamic_cast<const ZVBond*>(page->GetObjectByID(m_arrow->GetArrowSource()));
    const auto* to = dynamic_cast<const ZVBond*>(page->GetObjectByID(m_arrow->GetArrowTarget()));
    if (from == nullptr || to == nullptr)
        return;
    const ZVAtom* shared = nullptr;
    if (to->GetAtom1() == from->GetAtom1())
        shared = to->GetAtom1();
    else if (from->GetAtom1() == to->GetAtom2())
        shared = from->GetAtom1();
    else if (from->GetAtom2() == to->GetAtom1() || from->GetAtom2() == to->GetAtom2())
        shared = from->GetAtom2();
    if (shared == nullptr)
        return;
    const Point a = shared->GetPos();
    const Point m = m_arrow->GetMidPoint();
    // With a bond length of 30, a middle 10 from the atom is nearer than 15 and the bow flips; at
    // 20 it stays.
    if (std::hypot(a.x - m.x, a.y - m.y) < from->GetDrawSetting(kZVXProp_BondLength).AsDouble() / 2)
        FlipBow(*m_arrow);
}

void ElectronPushArrowTracker::OnMouseMove()
{
    Page* page = GetPage();
    ArrowShaping& shaping = Shaping(m_arrow);
    Point c = GetCurrentPoint();
    ZVObject* target = page->FindObject(c, m_arrow);
    if (target != nullptr && target->IsHitByTool(static_cast<ToolID>(kShapingElectronPushTool), c, false, false) &&
        target->GetID() != m_arrow->GetArrowSource()) {
        // Set before the bow is checked, since the check looks the target up by this ID.
        m_arrow->SetArrowTarget(target->GetID());
        shaping.SetDashed(false);
        if (Document* document = page->GetDocument())
            m_arrow->SetColor(document->GetForegroundColor());
        c = BoundsCentre(*target);
        BowAwayFromSharedAtom();
    } else {
        // The value -1 stands for no target. FinishTracking tests for it, and until then the arrow
        // shows dashed and grey.
        m_arrow->SetArrowTarget(-1);
        shaping.SetDashed(true);
        m_arrow->SetColor(ZVColor(RGBColor{0x8888, 0x8888, 0x8888}));
    }
    // Runs after the bow check, so that check judged the arrow as the previous move left it. This
    // is why FinishTracking checks the bow again on the final position.
    shaping.AlignWithTarget(m_anchor, c);
    DrawArrow(*this, *m_arrow);
}

std::int16_t ElectronPushArrowTracker::FinishTracking()
{
    Page* page = GetPage();
    gFixedAng = m_savedFixedAng;
    if (m_arrow->GetArrowTarget() == -1) {
        // Released over nothing it can push to.
        page->ModifiedRect(m_startBounds);
        m_arrow->Delete();
        return 0;
    }
    BowAwayFromSharedAtom();
    const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
    m_arrow->Invalidate();
    // Recorded only for an arrow that is kept, so a release without a target leaves no creation
    // step.
    if (!m_arrow->IsUndoDisabled())
        m_arrow->UndoByObject(std::make_unique<UndoCreateObject>(m_arrow));
    return result;
}

// ---- bending arcs ----

TrackerHandle TrackAdjustArc(Page*, ZVArrow* arrow, const TrackPoint& point, int, bool, bool, bool, bool)
{
    if (arrow == nullptr || dynamic_cast<ArrowShaping*>(arrow) == nullptr)
        return {};
    // Code 0 drags the head, 1 the tail and 2 the middle of the arc; other parts of the arrow do
    // not start this tracker.
    const int code = arrow->GetSubObjectHit(point);
    if (code < 0 || code > 2)
        return {};
    return std::make_shared<AdjustArcTracker>(arrow, point, code);
}

AdjustArcTracker::AdjustArcTracker(ZVArrow* arrow, const Point& point, int code)
    : OneObjectTrackingHandler(arrow, point, true, false)
    , m_arrow(arrow)
    , m_code(code)
    , m_startBounds(arrow->GetBounds())
    , m_startAngle(arrow->GetArcAngle())
{
    Cursor_SetCursor(kAdjustCursor);
}

AdjustArcTracker::~AdjustArcTracker() = default;

void AdjustArcTracker::OnMouseMove()
{
    ArrowShaping& shaping = Shaping(m_arrow);
    // The circle is worked out in the arrow's own plane.
    const Point m = shaping.PageToArrowPlane(GetCurrentPoint());
    const Point s = shaping.PageToArrowPlane(m_arrow->GetHeadPoint());
    const Point c = shaping.PageToArrowPlane(m_arrow->GetEndPoint());
    const Point t = shaping.PageToArrowPlane(m_arrow->GetTailPoint());
    const Point sPage = m_arrow->GetHeadPoint();
    const Point tPage = m_arrow->GetTailPoint();
    // For an arc the end point is the centre of its circle, so this is the radius; for a straight
    // arrow the end point is the tail.
    const double r = qk::Distance3D(s, c);
    const Point v = Rescaled(m - c, r);

    double e = 0;
    bool straightened = false;
    if (m_code == 2) {
        const Point onChord = qk::NearestPointOnLine2D(m, s, t, true, true);
        // A middle dragged to within a tenth of the hit tolerance of the chord makes the arrow
        // straight.
        if (std::hypot(m.x - onChord.x, m.y - onChord.y) < m_arrow->GetInternTolerance() / 10) {
            straightened = true;
        } else {
            const Point mid = (s + t) * 0.5;
            const Point u(t.y - s.y, s.x - t.x, 0);
            // The pointer is moved onto the perpendicular through the middle of the chord, so only
            // its height over the chord counts and the bow stays symmetrical.
            const Point moved = qk::NearestPointOnLine2D(m, mid, mid + u, true, true);
            const Point sm = (s + moved) * 0.5;
            const Point w(moved.y - s.y, s.x - moved.x, 0);
            Point d(std::nan(""), 0, 0);
            // The perpendiculars through the middles of two chords meet at the centre of the
            // circle through head, moved point and tail. With the head at 0,0, the tail at 10,0
            // and the pointer at 7,5, the moved point is 5,5 and the centre 5,0.
            qk::FindIntersection2D(mid, mid + u, sm, sm + w, &d);
            if (std::isnan(d.x))
                return;  // no circle through the three points: the arrow stays as it is
            e = Angle(t - d) - Angle(s - d);
            const Point far = mid + u - moved;
            const Point off = moved - mid;
            // True when the pointer is on the side of the chord that u points to, which decides
            // the sign of the sweep. In the same example u is 0,-10: a pointer at height 5 gives
            // -180 degrees and one at -5 gives 180.
            const bool uSide = far.x * far.x + far.y * far.y <= u.x * u.x + u.y * u.y + off.x * off.x + off.y * off.y;
            if (uSide) {
                if (e < 0)
                    e += 2 * kShapingPi;
            } else if (e > 0) {
                e -= 2 * kShapingPi;
            }
        }
    } else {
        e = m_code == 0 ? Angle(t - c) - Angle(v) : Angle(v) - Angle(s - c);
        // Keeps the direction the arc had when the drag began: with a start of 90 degrees, a raw
        // difference of -200 becomes 160.
        if (e < 0 && m_startAngle > 0)
            e += 2 * kShapingPi;
        else if (e > 0 && m_startAngle < 0)
            e -= 2 * kShapingPi;
    }

    if (straightened) {
        // The angle goes to zero first, so that the second point is then taken as the tail and not
        // as a centre.
        shaping.SetArcAngle(0);
        shaping.SetStartAndEnd(sPage, tPage);
    } else {
        e = SnapSweep(e);
        const double theta = e * 180 / kShapingPi;
        // The centre is worked out anew from the snapped sweep so that head and tail stay put. Its
        // distance from the middle of the chord is half the chord times the tangent of half of 180
        // degrees less the sweep: for a chord of 10, a sweep of 90 gives 5 and one of 180 gives 0.
        // A zero sweep is kept out because its centre would be infinitely far away.
        if (m_code == 2 && e != 0) {
            const double chord = std::hypot(s.x - t.x, s.y - t.y);
            Point n(s.y - t.y, -(s.x - t.x), 0);
            if (chord > 1e-10)
                n = n * (1 / chord);
            const Point centre = (s + t) * 0.5 + n * (chord / 2 * std::tan((kShapingPi - e) / 2));
            // A straight arrow needs a sweep before its end point can stand for a centre.
            if (m_arrow->GetArcAngle() == 0)
                shaping.SetArcAngle(theta);
            shaping.SetStartAndEnd(sPage, shaping.ArrowPlaneToPage(centre));
        } else if (m_code == 0) {
            // The tail and the centre stay, and the head is placed the snapped sweep back from the
            // tail: with the tail at 90 degrees and a sweep of 60 the head goes to 30.
            const double alpha = Angle(t - c);
            const Point head(c.x + r * std::cos(alpha - e), c.y + r * std::sin(alpha - e), c.z);
            shaping.SetStartAndEnd(shaping.ArrowPlaneToPage(head), m_arrow->GetEndPoint());
        }
        // For code 1 this is the only change: the head and the centre stay, and the tail follows
        // from the sweep.
        shaping.SetArcAngle(theta);
    }

    MouseSelectionTrackingStatistics::SUpdateAngle(e);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f\xA1", m_arrow->GetArcAngle());
    const Point arcMid = m_arrow->GetMidPoint();
    // The label goes halfway between the middles of the arc and the chord, which puts it inside
    // the bow.
    const Point chordMid = (m_arrow->GetHeadPoint() + m_arrow->GetTailPoint()) * 0.5;
    DrawTextLabel(text, (arcMid + chordMid) * 0.5, 1);
    DrawArrow(*this, *m_arrow);
}

std::int16_t AdjustArcTracker::FinishTracking()
{
    Page* page = GetPage();
    page->ModifiedRect(m_startBounds);
    const Point head = m_arrow->GetHeadPoint();
    const Point tail = m_arrow->GetTailPoint();
    const double near = m_arrow->GetInternTolerance();
    // The sweep is tested too because the ends of a nearly full circle also meet: an arc of 350
    // degrees is kept.
    if (std::fabs(head.x - tail.x) <= near && std::fabs(head.y - tail.y) <= near &&
        std::fabs(m_arrow->GetArcAngle()) < 180) {
        // An arc bent until its ends meet is gone.
        m_arrow->Delete();
        return 0;
    }
    const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
    m_arrow->Invalidate();
    return result;
}

// ---- heads ----

TrackerHandle TrackArrowHead(Page*, ZVArrow* arrow, const TrackPoint& point, int, bool, bool, bool, bool)
{
    if (arrow == nullptr || dynamic_cast<ArrowShaping*>(arrow) == nullptr)
        return {};
    const int code = arrow->GetSubObjectHit(point);
    // Codes 3 to 8 are the handles of the heads; the lower ones belong to TrackAdjustArc.
    if (code < 3 || code > 8)
        return {};
    return std::make_shared<ArrowHeadTracker>(arrow, point, code);
}

ArrowHeadTracker::ArrowHeadTracker(ZVArrow* arrow, const Point& point, int code)
    : OneObjectTrackingHandler(arrow, point, true, false)
    , m_arrow(arrow)
    , m_code(code)
    , m_startBounds(arrow->GetBounds())
{
    // The bases slide along the shaft; the barbs are dragged freely.
    Cursor_SetCursor(code == 3 || code == 6 ? kAdjustCursor : kShapingDrawCursor);
}

ArrowHeadTracker::~ArrowHeadTracker() = default;

void ArrowHeadTracker::OnMouseMove()
{
    // The code chosen at the press is used for the whole drag, so the pointer may leave the handle
    // without switching to another.
    Shaping(m_arrow).ComputeHeadSize(m_code, GetCurrentPoint());
    DrawArrow(*this, *m_arrow);
}

std::int16_t ArrowHeadTracker::FinishTracking()
{
    // The area from before the drag is repainted as well, since a head that shrank no longer
    // covers it.
    GetPage()->ModifiedRect(m_startBounds);
    const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
    m_arrow->Invalidate();
    return result;
}

// ---- equilibrium halves ----

TrackerHandle TrackEquilibrium(Page* page, ZVArrow* arrow, const TrackPoint& point, int, bool, bool, bool, bool)
{
    auto* shaping = dynamic_cast<ArrowShaping*>(arrow);
    if (arrow == nullptr || shaping == nullptr)
        return {};
    Point first;
    Point second;
    const int count = shaping->GetEquilibriumAdjustmentPoints(first, second);
    if (count == 0)
        return {};
    const double d = arrow->GetInternTolerance() + page->GetScale()->scale;
    // The second point is compared only when the count is 2, as it is not known to be filled in
    // otherwise.
    if (!WithinBoth(point, first, d) && !(count == 2 && WithinBoth(point, second, d)))
        return {};
    // Tells which half is being dragged, and so which way up OnMouseMove forms the ratio.
    const bool side = WithinBoth(point, shaping->GetSubObjectHitPoint(9), d) ||
        WithinBoth(point, shaping->GetSubObjectHitPoint(12), d);
    return std::make_shared<EquilibriumTracker>(arrow, point, side);
}

EquilibriumTracker::EquilibriumTracker(ZVArrow* arrow, const Point& point, bool side)
    : OneObjectTrackingHandler(arrow, point, true, false)
    , m_arrow(arrow)
    , m_side(side)
    , m_startBounds(arrow->GetBounds())
{
    Cursor_SetCursor(kAdjustCursor);
}

EquilibriumTracker::~EquilibriumTracker() = default;

void EquilibriumTracker::OnMouseMove()
{
    const Point head = m_arrow->GetHeadPoint();
    const Point tail = m_arrow->GetTailPoint();
    // Only the position along the shaft counts; moving the pointer sideways changes nothing.
    const Point q = qk::NearestPointOnLine2D(GetCurrentPoint(), head, tail, true, true);
    const Point mid = m_arrow->GetMidPoint();
    const double a = std::hypot(q.x - mid.x, q.y - mid.y);
    const double b = std::hypot(head.x - tail.x, head.y - tail.y) / 2;
    // The shorter half never gets shorter than the line.
    const double c = std::max(std::min(a, b), m_arrow->GetPropLineWid());
    // With half the length at 50 and the pointer 20 from the middle, the ratio is 0.4 for one side
    // and 2.5 for the other. An arrow of no length is left alone, which also avoids dividing by
    // zero.
    if (b > 0 && c > 0)
        Shaping(m_arrow).SetEquilibriumRatio(m_side ? c / b : b / c);
    DrawArrow(*this, *m_arrow);
}

std::int16_t EquilibriumTracker::FinishTracking()
{
    GetPage()->ModifiedRect(m_startBounds);
    const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
    m_arrow->Invalidate();
    return result;
}
