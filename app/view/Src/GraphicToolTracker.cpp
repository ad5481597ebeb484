// The graphic tools' tracker and their mouse-down entry.

#include "GraphicToolTracker.h"

#include "Cursors.h"
#include "DocScale.h"
#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "ToolState.h"
#include "TrackingStatistics.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGraphic.h"
#include "ZVXDrawingSettings.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>

namespace {

using GraphicToolPoint = TrackingHandlerBase::Point;
using Matrix = qk::MatrixTemplate3D<double>;

constexpr std::int16_t kGraphicToolOptionKey = 11;
constexpr std::int16_t kResizeCursor = 135;
constexpr short kNoGraphicAlert = 604;
constexpr std::int32_t kRectangleTool = 22;
constexpr std::int32_t kOvalTool = 23;
constexpr std::int32_t kCircleTool = 24;
constexpr std::int32_t kOrbitalTool = 25;
constexpr std::int32_t kSigmaOrbitalTool = 26;
constexpr std::int32_t kSOrbitalTool = 27;
// Handles numbered from here up mean the outline itself: OnMouseMove then gives both axes the
// cursor's distance from the centre instead of moving one end or corner.
constexpr int kOutlineHandle = 360;

// Leaves z out, so a tilted axis measures shorter here than in space; OnMouseMove therefore
// measures mostly after mapping into the shape's plane.
double Length2D(const GraphicToolPoint& p) { return std::hypot(p.x, p.y); }

// The foot of the perpendicular from p on the unbounded line through a and b (a itself when the
// line has no direction).
GraphicToolPoint NearestOnLine(const GraphicToolPoint& p, const GraphicToolPoint& a, const GraphicToolPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 == 0)
        return a;
    // t is not clamped to 0..1, so a drag may pass either end. With a = (0,0), b = (10,0) and p =
    // (3,4), t is 0.3 and the foot is (3,0).
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / d2;
    return GraphicToolPoint(a.x + t * dx, a.y + t * dy, a.z);
}

GraphicToolPoint Mid(const GraphicToolPoint& a, const GraphicToolPoint& b) { return (a + b) * 0.5; }

// Points are rows: p * M.
Matrix RotationX(double angle)
{
    // Only the y-z block is filled in, so this relies on a fresh Matrix being the identity. With
    // rows, z becomes y * sin + z * cos, so an angle of -atan2(z, y) brings z to 0 and y to the
    // full length.
    Matrix m;
    m.m[1][1] = std::cos(angle);
    m.m[1][2] = std::sin(angle);
    m.m[2][1] = -std::sin(angle);
    m.m[2][2] = std::cos(angle);
    return m;
}

GraphicToolPoint RotateAbout(const GraphicToolPoint& p, const GraphicToolPoint& centre, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double x = p.x - centre.x;
    const double y = p.y - centre.y;
    return GraphicToolPoint(centre.x + x * c - y * s, centre.y + x * s + y * c, p.z);
}

bool IsPlainShape(const ZVGraphic& g) { return g.IsOval() || g.IsCircle() || g.IsRect() || g.IsOrbital(); }

// A missing page gives 0, which makes the default orbital sizes and the fixed length 0 as well
// rather than failing.
double BondLength(const Page* page) { return page != nullptr ? PageBondLength(*page) : 0.0; }

}  // namespace

// Starts a drag of one handle: settles the shape's starting axes, the angle and length constraints
// and the anchor, then builds the matrices that let OnMouseMove work in the plane of the shape.
// The graphic must not be null, since the base is given its hit point before the body runs.
GraphicTracker::GraphicTracker(ZVGraphic* graphic, int handle, bool editing)
    : OneObjectTrackingHandler(graphic, graphic->PointToObjectPlane(graphic->GetSubObjectHitPoint(handle)), true, false)
    , m_graphic(graphic)
    , m_handle(handle)
    , m_editing(editing)
{
    // The key state at the start is kept so that KeyModifiersChanged can tell a real change from a
    // repeat. gFixedLen is a global, so clearing it here outlasts this tracker.
    m_option = KB_TestKeyDown(kGraphicToolOptionKey);
    if (m_option)
        gFixedLen = false;
    const double bondLength = BondLength(GetPage());
    if (m_editing) {
        // Taken before the first move, because FinishTracking must report the area the shape used
        // to cover even after it has moved or shrunk.
        m_startBounds = m_graphic->GetBounds();
    } else if (m_graphic->IsOrbital() && !m_graphic->IsOval() && !m_graphic->IsCircle()) {
        // A lobe orbital starts pointing up, at its usual size.
        const double r = 0.3 * bondLength;
        // y grows downwards, so the negative major axis points up. At a bond length of 30, r is 9
        // and both axes are 18 long.
        m_graphic->SetMinorAxis(GraphicToolPoint(2 * r, 0, 0));
        m_graphic->SetMajorAxis(GraphicToolPoint(0, -2 * r, 0));
        SetNewPoint(m_graphic->GetPos() + m_graphic->GetMajorAxis());
    } else if (m_graphic->IsOrbital()) {
        const double r = 0.3 * bondLength;
        m_graphic->SetMajorAxis(GraphicToolPoint(2 * r, 0, 0));
        // At a bond length of 30 the major axis is 18 and the minor axis 18 for a circle or 7.2
        // for an oval.
        m_graphic->SetMinorAxis(GraphicToolPoint(0, m_graphic->IsCircle() ? 2 * r : 2 * r * 0.4, 0));
        SetNewPoint(m_graphic->GetPos() + m_graphic->GetMajorAxis());
    } else if (Length2D(m_graphic->GetMajorAxis()) == 0 || Length2D(m_graphic->GetMinorAxis()) == 0) {
        // Unit axes give the plane mapping and NearestOnLine a direction to work with; with a zero
        // axis the foot of the perpendicular would stay at the centre and the shape could not
        // grow.
        m_graphic->SetMajorAxis(GraphicToolPoint(1, 0, 0));
        m_graphic->SetMinorAxis(GraphicToolPoint(0, 1, 0));
    }
    m_isOrbital = m_graphic->IsOrbital();
    // The angle can be constrained only while an end of the major axis, handle 1 or 2, is dragged,
    // as that is the drag that may turn the shape.
    m_angleConstrainable =
        ((m_isOrbital && !m_graphic->IsFlatCircle()) || m_graphic->IsOval()) && (m_handle == 1 || m_handle == 2);
    m_fixedLength = bondLength;
    // A constraint the shape or handle cannot take is switched off in the global itself; one that
    // is already off is not switched on.
    if (gFixedAng)
        gFixedAng = m_angleConstrainable;
    if (gFixedLen) {
        gFixedLen = m_isOrbital;
        // 0.6 bond lengths equals the 2 * 0.3 used for a new orbital above, so a fixed-length drag
        // keeps the usual size.
        m_fixedLength = 0.6 * bondLength;
    }
    if (m_editing)
        Cursor_SetCursor(kResizeCursor);
    // Read after the adjustments above, so that releasing the option key returns to what this
    // shape can really use.
    m_startFixedAng = gFixedAng;
    m_startFixedLen = gFixedLen;

    const GraphicToolPoint c = m_graphic->GetPos();
    const GraphicToolPoint a = m_graphic->GetMajorAxis();
    const GraphicToolPoint b = m_graphic->GetMinorAxis();
    // A rectangle grows from the handle facing the dragged one, which stays put: 1 pairs with 2, 3
    // with 4, 5 with 8 and 6 with 7. Other shapes grow around their centre. The anchor is taken
    // once, before any move changes the shape.
    if (m_graphic->IsRect() && m_handle >= 1 && m_handle <= 8) {
        static constexpr int kOpposite[9] = {0, 2, 1, 4, 3, 8, 7, 6, 5};
        m_anchor = m_graphic->GetSubObjectHitPoint(kOpposite[m_handle]);
    } else {
        m_anchor = c;
    }

    // Into the shape's plane about its centre: the major axis along +x, the minor in x-y.
    Matrix m = qk::Translation3D<double>(-c.x, -c.y, -c.z);
    // Two turns lay the major axis along +x: the first, about x, removes its z and the second,
    // about z, removes its y. A flat axis such as (0,-18,0) needs just the second.
    if (a.y != 0 || a.z != 0) {
        if (a.z != 0)
            m *= RotationX(-std::atan2(a.z, a.y));
        const GraphicToolPoint end = m * (c + a);
        if (end.y != 0)
            m *= qk::RotationZ3D<double>(-std::atan2(end.y, end.x));
    }
    // The minor axis is measured after the major one is in place; the remaining turn about x moves
    // it into the plane without disturbing the major axis, which lies along x.
    const GraphicToolPoint minorEnd = m * (c + b);
    if (minorEnd.z != 0)
        m *= RotationX(-std::atan2(minorEnd.z, minorEnd.y));
    // The centre gets its x and y back but z stays 0, so mapped points share the plane z = 0. A
    // centre (100,50) with a major axis of 18 maps its end to (118,50).
    m *= qk::Translation3D<double>(c.x, c.y, 0);
    m_toPlane = m;
    m_fromPlane = m.GetInverseMatrix();
}

// Recomputes the shape from the cursor. The centre v, major end t and minor end u are worked out
// in the shape's plane, mapped back and stored. Each move starts from the axes the previous move
// left in the graphic, not from those at the start of the drag.
void GraphicTracker::OnMouseMove()
{
    ZVGraphic& g = *m_graphic;
    GraphicToolPoint p = GetCurrentPoint();
    const GraphicToolPoint position = g.GetPos();
    const double tol = g.GetInternTolerance();
    bool snapped = false;
    // Close to the centre in both directions the point becomes the centre itself, which gives a
    // zero axis for most drags; the checks further down then leave the shape as it was.
    if (std::fabs(p.x - position.x) < tol && std::fabs(p.y - position.y) < tol) {
        p = position;
        snapped = true;
    } else if (!g.IsRect()) {
        // Shapes other than rectangles also snap level or upright with the centre. The level test
        // comes first, so a point near both lines takes the centre's y.
        if (std::fabs(p.y - position.y) <= 4 * kScreenScale) {
            p.y = position.y;
            snapped = true;
        } else if (std::fabs(p.x - position.x) <= 4 * kScreenScale) {
            p.x = position.x;
            snapped = true;
        }
    }
    if (snapped)
        SetNewPoint(p);

    // The major end from before this move is kept, as the minor axis is later scaled and turned by
    // comparing the new major axis with it.
    const GraphicToolPoint oldMajorEnd = m_toPlane * (position + g.GetMajorAxis());
    GraphicToolPoint t = oldMajorEnd;
    GraphicToolPoint u = m_toPlane * (position + g.GetMinorAxis());
    GraphicToolPoint v = m_toPlane * position;
    const GraphicToolPoint w = m_toPlane * m_anchor;
    const GraphicToolPoint c = m_toPlane * g.PointToObjectPlane(p);
    bool rotateMinor = false;
    const bool rect = g.IsRect();

    if (gFixedAng || gFixedLen) {
        // A local copy is passed, so m_fixedLength keeps its value for the next move whatever the
        // call does with its argument.
        double length = m_fixedLength;
        t = FixedAngleScale(c, v, length);
        rotateMinor = true;
    } else if (m_handle < kOutlineHandle) {
        // The cursor is split into its feet on the two axis lines, so dragging one axis ignores
        // movement across it.
        const GraphicToolPoint s = NearestOnLine(c, v, t);
        const GraphicToolPoint sm = NearestOnLine(c, v, u);
        GraphicToolPoint major = t - v;
        GraphicToolPoint minor = u - v;
        if (m_handle >= 1 && m_handle <= 4) {
            rotateMinor = !rect && (m_handle == 1 || m_handle == 2);
            // The centre must move before the axis is measured, since the axis is half the new
            // width. With the anchor at -10 and the cursor's foot at 30, v becomes 10 and major
            // 20.
            if (rect)
                v = Mid(w, m_handle <= 2 ? s : sm);
            switch (m_handle) {
            case 1:
                major = s - v;
                break;
            case 2:
                major = v - s;
                break;
            case 3:
                minor = sm - v;
                break;
            default:
                minor = v - sm;
                break;
            }
        } else {
            // Each axis is half the distance between the feet of the anchor and the cursor. A
            // rectangle anchored at (0,0) and dragged to (40,20) gets axes of 20 and 10 and its
            // centre at (20,10).
            const GraphicToolPoint am = NearestOnLine(w, v, u);
            const GraphicToolPoint a = NearestOnLine(w, v, t);
            major = (s - a) * 0.5;
            minor = (sm - am) * 0.5;
            // Handles 7 and 8 lie on the negative major side, 6 and 8 on the negative minor side.
            // The sign change keeps the axes pointing the way they did, so the handle numbers stay
            // with their corners.
            if (m_handle == 7 || m_handle == 8)
                major = major * -1.0;
            if (m_handle == 6 || m_handle == 8)
                minor = minor * -1.0;
            if (rect)
                v = Mid(w, c);
        }
        t = v + major;
        u = v + minor;
    } else {
        // Both axes take the cursor's distance d from the centre and keep their directions. An
        // axis too short to have a direction is left alone, which also avoids dividing by zero.
        const double d = Length2D(c - v);
        const GraphicToolPoint major = t - v;
        const GraphicToolPoint minor = u - v;
        if (Length2D(major) > 1e-10)
            t = v + major * (d / Length2D(major));
        if (Length2D(minor) > 1e-10)
            u = v + minor * (d / Length2D(minor));
    }

    // With shift, a new rectangle becomes a square, while an edited one keeps its proportions: if
    // the graphic still holds axes of 20 and 10 and the major is now 30, the minor becomes 15.
    if (m_shift && rect && m_handle >= 5 && m_handle <= 8) {
        const double majorNow = Length2D(t - v);
        double wanted = majorNow;
        bool change = true;
        if (m_editing) {
            const double before = Length2D(g.GetMajorAxis());
            change = before != 0;
            if (change)
                wanted = majorNow * Length2D(g.GetMinorAxis()) / before;
        }
        const GraphicToolPoint minor = u - v;
        const double have = Length2D(minor);
        if (change && have > 1e-10) {
            const GraphicToolPoint wantedMinor = minor * (wanted / have);
            // The corner opposite the dragged one stays: the centre moves along the minor axis
            // by the change, towards the dragged corner's side.
            const double side = (m_handle == 6 || m_handle == 8) ? -1.0 : 1.0;
            // For handle 5 with a minor of 10 and a wanted 15, the centre moves by 5, and the far
            // edge stays where it was: (v + 5) - 15 is v - 10.
            const GraphicToolPoint delta = (wantedMinor - minor) * side;
            v = v + delta;
            t = t + delta;
            u = v + wantedMinor;
        }
    }

    MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(position, p);

    bool apply = true;
    if (rotateMinor) {
        // A major axis of no length has no angle to turn to and would scale the minor to nothing,
        // so this move changes nothing in the shape.
        if (t.x == v.x && t.y == v.y && t.z == v.z) {
            apply = false;
        } else {
            // The minor axis follows the major one in length and direction, which keeps the
            // proportions and the angle between them: a major going from 20 to 30 takes a minor of
            // 8 to 12. Dragging through the centre gives a half turn.
            const double before = Length2D(oldMajorEnd - v);
            if (before > 0)
                u = v + (u - v) * (Length2D(t - v) / before);
            const double turn = std::atan2(t.y - v.y, t.x - v.x) - std::atan2(oldMajorEnd.y - v.y, oldMajorEnd.x - v.x);
            if (turn != 0)
                u = RotateAbout(u, v, turn);
        }
    }
    if (apply) {
        const GraphicToolPoint pv = m_fromPlane * v;
        const GraphicToolPoint pt = m_fromPlane * t;
        const GraphicToolPoint pu = m_fromPlane * u;
        const auto apart = [](const GraphicToolPoint& a, const GraphicToolPoint& b) {
            return std::fabs(a.x - b.x) >= 1e-8 || std::fabs(a.y - b.y) >= 1e-8;
        };
        // Both ends must stay clear of the centre in x or y, otherwise the old geometry is kept.
        // Position and axes are set together, as the axes are stored relative to the centre.
        if (apart(pv, pt) && apart(pv, pu)) {
            g.SetPos(pv);
            g.SetMajorAxis(pt - pv);
            g.SetMinorAxis(pu - pv);
        }
        g.Validate();
        if (CwPortBase* port = GetPort())
            g.Draw(port, nullptr);
    }
    // The dirty area grows by union and is updated even when the shape did not change. The box
    // around the cursor reaches two tolerances each way.
    const Rect b = g.GetBounds();
    const double grow = 2 * g.GetInternTolerance();
    DirtyRect() = qk::operator|(DirtyRect(), b);
    DirtyRect() = qk::operator|(DirtyRect(), Rect{p.y - grow, p.x - grow, p.y + grow, p.x + grow});
}

// Turns the option key into constraint changes and reports whether option or shift differs from
// before; the shift state is read by the next OnMouseMove.
bool GraphicTracker::KeyModifiersChanged(bool, bool option, bool, bool shift)
{
    const bool changed = option != m_option || shift != m_shift;
    m_option = option;
    m_shift = shift;
    if (option) {
        // Option reverses the starting state as a whole. If nothing was fixed, it fixes what the
        // shape allows; if angle or length was fixed, it frees both. Releasing it puts the
        // starting values back.
        const bool neither = !m_startFixedAng && !m_startFixedLen;
        if (m_angleConstrainable)
            gFixedAng = neither;
        if (m_isOrbital)
            gFixedLen = neither;
    } else {
        gFixedAng = m_startFixedAng;
        gFixedLen = m_startFixedLen;
    }
    return changed;
}

// Ends the drag by keeping the shape if at least one axis reaches the tolerance, so a long thin
// shape survives. Otherwise the shape is deleted, an edited one too, and 0 is returned without
// calling the base.
std::int16_t GraphicTracker::FinishTracking()
{
    Page* page = GetPage();
    const double tol = ZvServices::Preferences()->GetPrefDouble("tolerance") * kScreenScale;
    if (Length2D(m_graphic->GetMajorAxis()) >= tol || Length2D(m_graphic->GetMinorAxis()) >= tol) {
        if (m_editing && page != nullptr)
            page->ModifiedRect(m_startBounds);
        m_keep = true;
        const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
        m_graphic->Invalidate();
        return result;
    }
    // Too small to keep.
    if (m_editing && page != nullptr)
        page->ModifiedRect(m_startBounds);
    m_graphic->Delete();
    return 0;
}

// Finds or makes the shape for a mouse-down and returns a tracker for it. An empty result with
// handled true means the click was used up with nothing to drag; handled is false only when the
// given graphic declines to track.
TrackerHandle TrackGraphic(Page* page, ZVGraphic* graphic, const TrackPoint& point, int, bool editExisting, bool, bool,
                           bool stillDown, bool& handled)
{
    if (graphic != nullptr && !graphic->WillTrack(point, 0, editExisting, false, false, false)) {
        handled = false;
        return {};
    }
    handled = true;
    if (page == nullptr)
        return {};
    int handle = -1;
    bool editing = editExisting;
    if (editExisting) {
        // Consecutive edit clicks that find no shape: two beeps, then the alert.
        static int misses = 0;
        // The count is static, so it runs across pages and documents. The first two misses beep
        // and the third and later ones show the alert, until a click that comes with a graphic
        // resets it.
        if (graphic == nullptr) {
            ++misses;
            if (misses < 3) {
                ZvServices::Platform()->PlayAlertSound();
            } else {
                const std::string empty[4];
                ZvServices::Platform()->StringAlert(2, kNoGraphicAlert, page->GetDocument(), empty);
            }
            return {};
        }
        misses = 0;
        // If the given graphic has no part under the point, the page's shapes are searched from
        // last to first, and the first one hit replaces it along with its handle.
        handle = graphic->GetSubObjectHit(point);
        if (handle == -1) {
            graphic = nullptr;
            const std::vector<ZVGraphic*>& graphics = page->Graphics();
            for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
                if (*it == nullptr || (*it)->IsDeleted() || !IsPlainShape(**it))
                    continue;
                if (const int h = (*it)->GetSubObjectHit(point); h != -1) {
                    graphic = *it;
                    handle = h;
                    break;
                }
            }
            if (graphic == nullptr)
                return {};
        }
    } else {
        // Emptied before a shape is made, so that objects listed by an earlier creation do not
        // remain beside it.
        if (Document* document = page->GetDocument())
            document->NewObjects().clear();
        const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
        const std::int16_t subtype = ZvServices::Tools()->GetCurrentToolSubType();
        if (tool == kOrbitalTool) {
            graphic = page->MakeZVOrbital(static_cast<ZVXOrbitalType>(subtype), -1);
            handle = 1;
        } else if (tool == kOvalTool || tool == kCircleTool || tool == kSigmaOrbitalTool || tool == kSOrbitalTool) {
            graphic = page->MakeZVEllipse(-1);
            if (graphic != nullptr)
                graphic->SetStylesFromSubtype(subtype);
            // Circles and s orbitals are dragged by the outline, ovals and sigma orbitals by the
            // major end, and tools not named here make a rectangle dragged by corner 5.
            handle = (tool == kCircleTool || tool == kSOrbitalTool) ? kOutlineHandle : 1;
        } else {
            graphic = page->MakeZVRectangle(-1);
            if (graphic != nullptr)
                graphic->SetStylesFromSubtype(subtype);
            handle = 5;
        }
        if (graphic == nullptr)
            return {};
        const bool oval = tool == kOvalTool || tool == kSigmaOrbitalTool;
        graphic->SetPos(point);
        graphic->SetMajorAxis(GraphicToolPoint(1, 0, 0));
        // The ratio of 0.4 survives the drag, because handle 1 scales both axes alike: an oval
        // pulled out to 50 gets a minor axis of 20.
        graphic->SetMinorAxis(GraphicToolPoint(0, oval ? 0.4 : 1, 0));
        // The new shape itself lies under the point: look past it.
        auto* atom = dynamic_cast<ZVAtom*>(page->FindObject(point, graphic));
        if (graphic->IsOrbital() && tool == kOrbitalTool && atom != nullptr) {
            // An orbital drawn on an atom belongs to it.
            int charIndex = -1;
            // Starts as the atom's own position, which stands if GetHitAtomPos leaves it
            // unchanged.
            GraphicToolPoint at = atom->GetPos();
            atom->GetHitAtomPos(point, charIndex, &at);
            graphic->Invalidate();
            graphic->SetPos(at);
            graphic->SetGroupWithUndo(atom->GetOwnGroup());
        } else if (atom != nullptr && !stillDown) {
            // A plain click on an atom puts the shape around it, behind the structure.
            graphic->Invalidate();
            graphic->SendToBack();
            const ZVObject::Rect bounds = atom->GetBoundsWithoutTags();
            graphic->SetPos(GraphicToolPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, 0));
            // The size is half a bond length, or half the shortest bond of the atom if that is
            // less. With a bond length of 30 and neighbours at 24 and 40, e is 12.
            double e = BondLength(page) / 2;
            for (const ZVBond* bond : atom->GetBonds()) {
                const ZVAtom* other = bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
                if (other == nullptr)
                    continue;
                const GraphicToolPoint d = other->GetPos() - atom->GetPos();
                e = std::min(e, Length2D(d) / 2);
            }
            // A labelled atom gets a rectangle fitted to its bounds plus the tolerance; without a
            // label the rectangle tool gives a square of half-width e.
            if (tool == kRectangleTool && atom->GetLabel() != nullptr) {
                const double grow = graphic->GetInternTolerance();
                graphic->SetMajorAxis(GraphicToolPoint((bounds.right - bounds.left) / 2 + grow, 0, 0));
                graphic->SetMinorAxis(GraphicToolPoint(0, (bounds.bottom - bounds.top) / 2 + grow, 0));
            } else {
                graphic->SetMajorAxis(GraphicToolPoint(e, 0, 0));
                graphic->SetMinorAxis(GraphicToolPoint(0, tool == kOvalTool ? 0.4 * e : e, 0));
            }
            graphic->Invalidate();
            graphic->ModifiedBounds();
            // The shape is finished, so no tracker is returned and the size set here is final for
            // this click.
            return {};
        }
        editing = false;
    }
    if (graphic == nullptr || handle == -1)
        return {};
    return std::make_shared<GraphicTracker>(graphic, handle, editing);
}
