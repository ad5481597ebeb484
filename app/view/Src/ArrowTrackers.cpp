// The arrow tool: a new arrow drawn from the press (a straight one or an arc), the ends of
// existing arrows dragged, arrows reversed or given another preset by a click on their body,
// snapping to other arrows, and the choice among the trackers that reshape an arrow.

#include "ToolTrackersB.h"

#include "ArrowShaping.h"
#include "Cursors.h"
#include "TrackingStatistics.h"

#include "Document.h"
#include "InputPolling.h"
#include "ObjectHighlighters.h"
#include "Page.h"
#include "RxnScheme.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVGroupLikeThing.h"
#include "ZVXDrawingSettings.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include <cmath>
#include <numbers>

namespace {

constexpr std::int16_t kArrowOptionKey = 11;
constexpr std::int32_t kArrowTool = 1;
constexpr std::int32_t kArrowSelectionTool = 6;
constexpr std::int32_t kArrowPlasmidMapTool = 36;
constexpr std::int32_t kArrowElectronPushTool = 40;
constexpr std::int16_t kArrowDrawCursor = 136;
// The elliptical 270-degree arcs, one each way, count as one preset.
constexpr std::int32_t kArcClockwise = 142;
constexpr std::int32_t kArcCounterClockwise = 143;

// The two arcs match each other as well as themselves, so with preset 142 chosen a click on an
// arrow of preset 143 counts as the same preset, and TrackArrow reverses it instead of applying
// the preset.
bool SamePreset(std::int32_t a, std::int32_t b)
{
    const auto arc = [](std::int32_t p) { return p == kArcClockwise || p == kArcCounterClockwise; };
    return a == b || (arc(a) && arc(b));
}

// Head, tail and middle by hit code (an arrow that cannot say is taken as straight).
TrackPoint HitPoint(const ZVArrow& arrow, int code)
{
    // ArrowShaping answers for every code itself. In the fallback below, any code other than 0 and
    // 1 gives the midpoint, so callers should pass only end and middle codes;
    // TryToSetPointToLineEnd filters to 0 through 2 first.
    if (const auto* shaping = dynamic_cast<const ArrowShaping*>(&arrow))
        return shaping->GetSubObjectHitPoint(code);
    const TrackPoint head = arrow.GetHeadPoint();
    const TrackPoint tail = arrow.GetTailPoint();
    if (code == 0)
        return head;
    if (code == 1)
        return tail;
    return (head + tail) * 0.5;
}

// The objects of every reaction step of the page that the arrow belongs to, with what their
// groups hold.
ZVObjectSet<ZVObject*> ReactionStepObjects(Page* page, const ZVArrow* arrow)
{
    // A set, because one object can be named by several steps or also be held by a group; it is
    // still selected once.
    ZVObjectSet<ZVObject*> objects;
    for (const auto& scheme : ZvServices::Reactions()->GetReactionSchemes(page->AllObjects())) {
        if (!scheme)
            continue;
        for (const auto& step : scheme->steps) {
            if (!step || step->arrow != arrow)
                continue;
            // The arrow itself is listed first, so the result is empty only when no step uses this
            // arrow. The double click in TrackArrow relies on that to tell whether there is
            // anything to select.
            std::vector<ZVObject*> named{step->arrow};
            for (const auto& [component, signs] : step->plusses)
                named.insert(named.end(), signs.begin(), signs.end());
            for (const auto* role :
                 {&step->reactants, &step->products, &step->objectsAboveArrow, &step->objectsBelowArrow})
                named.insert(named.end(), role->begin(), role->end());
            for (ZVObject* object : named) {
                if (object == nullptr)
                    continue;
                objects.insert(object);
                if (const auto* group = dynamic_cast<const ZVGroupLikeThing*>(object))
                    group->GetAllContainedObjects(objects);
            }
        }
    }
    return objects;
}

void GrowDirtyArrow(TrackingHandlerBase& tracker, const ZVArrow& arrow)
{
    // The margin is twice the hit tolerance on each side: with a tolerance of 3, bounds from 10 to
    // 50 become 4 to 56. The result is united with the dirty rectangle, so areas from earlier
    // moves stay in it.
    const double grow = 2 * arrow.GetInternTolerance();
    const TrackingHandlerBase::Rect b = arrow.GetBounds();
    tracker.DirtyRect() = qk::operator|
        (tracker.DirtyRect(), TrackingHandlerBase::Rect{b.top - grow, b.left - grow, b.bottom + grow, b.right + grow});
}

}  // namespace

// The first arrow in the list that is hit wins, not the nearest one, so the order of the list
// matters. Codes 0 to 2 snap (head, tail, middle); other codes pass on to the next arrow. The
// point is overwritten only on a hit, and null means it is unchanged.
ZVArrow* TryToSetPointToLineEnd(const std::vector<ZVArrow*>& arrows, TrackPoint& point)
{
    for (ZVArrow* arrow : arrows) {
        const int code = arrow->GetSubObjectHit(point);
        if (code >= 0 && code <= 2) {
            point = HitPoint(*arrow, code);
            return arrow;
        }
    }
    return nullptr;
}

// The tracking starts from the end being dragged rather than from the mouse position, and the
// opposite end becomes the anchor that all later geometry is measured from. The angle switch is
// saved so that the Option key can invert it during the drag.
ArrowTracker::ArrowTracker(ZVArrow* arrow, bool moveEnd)
    : OneObjectTrackingHandler(arrow, moveEnd ? arrow->GetTailPoint() : arrow->GetHeadPoint(), true, false)
    , m_arrow(arrow)
    , m_moveEnd(moveEnd)
    , m_savedFixedAng(gFixedAng)
    , m_anchor(moveEnd ? arrow->GetHeadPoint() : arrow->GetTailPoint())
{
    const TrackPoint head = arrow->GetHeadPoint();
    const TrackPoint tail = arrow->GetTailPoint();
    // A new arrow arrives with head and tail on the same point, so a zero length here means it was
    // made by this press. FinishTracking uses the flag to tell a plain click from an existing
    // arrow collapsed onto itself.
    m_wasDrawn = head.x != tail.x || head.y != tail.y || head.z != tail.z;
    if (m_wasDrawn)
        m_startBounds = arrow->GetBounds();
    // Arrows never take the fixed bond length; the mouse loop puts the switch back.
    gFixedLen = false;
    // The dragged arrow is left out, since it would otherwise snap to its own end under the mouse.
    for (ZVArrow* other : GetPage()->Arrows())
        if (other != arrow && !other->IsDeleted())
            m_snapping.push_back(other);
    if (m_wasDrawn)
        Cursor_SetCursor(kArrowDrawCursor);
    // Read at the press so that KeyModifiersChanged reports only a real change from this state.
    m_option = KB_TestKeyDown(kArrowOptionKey);
}

bool ArrowTracker::KeyModifiersChanged(bool, bool option, bool, bool)
{
    const bool changed = option != m_option;
    m_option = option;
    // An exclusive or: Option inverts the saved switch. If fixed angles were on, holding Option
    // turns them off and releasing it turns them on again; if they were off, it works the other
    // way round.
    gFixedAng = option != m_savedFixedAng;
    return changed;
}

void ArrowTracker::OnMouseMove()
{
    TrackPoint c = GetCurrentPoint();
    const bool snapped = TryToSetPointToLineEnd(m_snapping, c) != nullptr;
    // A snapped end keeps exactly the position of the other arrow's point, so neither the
    // straightening nor the fixed angle below is applied to it.
    if (snapped) {
        SetNewPoint(c);
    } else {
        // The tolerance is a number of pixels, multiplied by the page's scale before it is
        // compared with page coordinates.
        const double t = TolerancePixels() * GetPage()->GetScale()->scale;
        const TrackPoint& a = m_anchor;
        // The collapse is tested first because a point close to the anchor on both axes would also
        // pass the two straightening tests. Those pull a nearly level arrow to the anchor's y, or
        // a nearly upright one to its x.
        if (std::fabs(c.x - a.x) < t && std::fabs(c.y - a.y) < t)
            c = a;  // the arrow collapses
        else if (std::fabs(c.y - a.y) <= 4 * kScreenScale)
            c.y = a.y;
        else if (std::fabs(c.x - a.x) <= 4 * kScreenScale)
            c.x = a.x;
        SetNewPoint(c);
        if (gFixedAng) {
            double anyLength = 0;
            SetNewPoint(FixedAngleScale(GetCurrentPoint(), a, anyLength));
        }
    }
    MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(m_anchor, GetCurrentPoint());
    c = GetCurrentPoint();
    auto* shaping = dynamic_cast<ArrowShaping*>(m_arrow);
    const double arc = m_arrow->GetArcAngle();
    if (arc != 0 && shaping != nullptr) {
        // An arc keeps the circle's centre as its end point: the centre is found from the chord
        // between the moving end and the anchor and the arc's sweep.
        const TrackPoint& a = m_anchor;
        // When the tail is dragged the head stays where it is; otherwise the head is the point
        // being dragged.
        const TrackPoint head = m_moveEnd ? m_arrow->GetHeadPoint() : c;
        const TrackPoint mid = (c + a) * 0.5;
        shaping->SetStartAndEnd(head, mid);
        const double dx = c.x - a.x;
        const double dy = c.y - a.y;
        const double l = std::hypot(dx, dy);
        // The unit normal to the chord. A chord of almost no length would divide by zero, so the
        // raw difference is used instead and the centre stays practically on the midpoint.
        const TrackPoint n = l > 1e-10 ? TrackPoint(dy / l, -dx / l, 0) : TrackPoint(dy, -dx, 0);
        const double theta = m_moveEnd ? -arc : arc;
        // The centre lies on the normal at half the chord times tan(phi) from the midpoint. For a
        // dragged head, a chord of 100 and an arc of 90 degrees, phi is 45 degrees, the distance
        // 50 and the radius about 70.7. An arc of 180 gives phi 0 and the centre on the chord.
        // Dragging the tail turns the chord and so its normal round, and the negated angle cancels
        // that, keeping the centre on the same side.
        const double phi = (std::numbers::pi - theta * std::numbers::pi / 180) / 2;
        shaping->SetStartAndEnd(head, mid + n * (l / 2 * std::tan(phi)));
    } else if (m_moveEnd) {
        m_arrow->SetHeadAndTail(m_arrow->GetHeadPoint(), c);
    } else {
        m_arrow->SetHeadAndTail(c, m_arrow->GetTailPoint());
    }
    // Validated after the new ends are set and before the arrow is drawn and its bounds are read
    // for the dirty rectangle.
    m_arrow->Validate();
    if (CwPortBase* port = GetPort()) {
        m_arrow->Draw(port, nullptr);
        if (snapped) {
            HitBoxHighlighter highlighter(GetPage(), port);
            // The box round the snap point may reach outside the arrow's bounds, so it joins the
            // dirty rectangle separately.
            const Rect box = highlighter.HitBox(c, 0);
            DirtyRect() = qk::operator|(DirtyRect(), box);
        }
    }
    GrowDirtyArrow(*this, *m_arrow);
}

// Ends close together on both axes are settled here without the base class: an arrow that was
// dragged is deleted, and a mere click gets a default arrow. Any other result goes through the
// base class.
std::int16_t ArrowTracker::FinishTracking()
{
    Page* page = GetPage();
    const TrackPoint c = GetCurrentPoint();
    const double near = m_arrow->GetInternTolerance();
    if (std::fabs(c.x - m_anchor.x) <= near && std::fabs(c.y - m_anchor.y) <= near) {
        if (m_wasDrawn || Moved()) {
            // Dragged onto its own other end, or drawn back to nothing.
            if (m_wasDrawn)
                page->ModifiedRect(m_startBounds);
            m_arrow->Delete();
        } else {
            // A click: an arrow two bond lengths long pointing right from the click.
            const TrackPoint s = GetStartPoint();
            // With a bond length of 30 the head lands 60 to the right of the click, and the tail
            // stays on the click.
            const double length = 2 * page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
            m_arrow->SetHeadAndTail({s.x + length, s.y, s.z}, s);
            m_arrow->ModifiedBounds();
        }
        return 0;
    }
    // The arrow has moved away from the area it covered at the press, so that area is marked too.
    if (m_wasDrawn)
        page->ModifiedRect(m_startBounds);
    const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
    m_arrow->Invalidate();
    return result;
}

// With moveEnd set, an existing arrow's end is dragged and nothing is created. Without it, a
// finished click on an arrow's body changes that arrow, and every other press makes a new one. An
// empty handle means there is nothing to track.
TrackerHandle TrackArrow(Page* page, const TrackPoint& point, ZVArrow* arrow, bool moveEnd)
{
    if (moveEnd) {
        int code = arrow != nullptr ? arrow->GetSubObjectHit(point) : -1;
        if (code == -1) {
            arrow = nullptr;
            // Searched from the back of the list, so of two overlapping arrows the later one is
            // taken.
            for (auto it = page->Arrows().rbegin(); it != page->Arrows().rend(); ++it)
                if (int h = (*it)->GetSubObjectHit(point); h != -1) {
                    arrow = *it;
                    code = h;
                    break;
                }
            if (arrow == nullptr)
                return {};
        }
        // Only code 1 drags the tail; any other code drags the head.
        return std::make_shared<ArrowTracker>(arrow, code == 1);
    }
    Document* document = page->GetDocument();
    if (document != nullptr)
        document->NewObjects().clear();
    ZVObject* under = page->FindObject(point, nullptr);
    auto* underArrow = dynamic_cast<ZVArrow*>(under);
    const std::int32_t subtype = ZvServices::Tools()->GetCurrentToolSubType();
    // The mouse being up already means a click. A press still held over an arrow goes on to draw a
    // new one, and so does a click on a head or tail.
    if (underArrow != nullptr && !Mouse_IsDown()) {
        const int code = underArrow->GetSubObjectHit(point);
        if (code != 0 && code != 1) {
            // A click on the body: reversed, or given the tool's preset with its ends kept.
            underArrow->ModifiedBounds();
            // Both ends are read before the preset is applied, because they are put back
            // afterwards.
            const TrackPoint head = underArrow->GetHeadPoint();
            const TrackPoint tail = underArrow->GetTailPoint();
            auto* shaping = dynamic_cast<ArrowShaping*>(underArrow);
            if (SamePreset(underArrow->GetSubtype(), subtype)) {
                const double arc = underArrow->GetArcAngle();
                // For an arc the end point is the centre, so it is kept while the old tail becomes
                // the start and the sweep changes sign, for example from 90 to -90.
                if (arc != 0 && shaping != nullptr) {
                    // The same circle run the other way: the heads change sides with it.
                    shaping->SetStartAndEnd(tail, underArrow->GetEndPoint());
                    shaping->SetArcAngle(-arc);
                    shaping->FlipHead();
                } else {
                    underArrow->SetHeadAndTail(tail, head);
                }
            } else {
                // Read before ApplySubtype and set again after it, so the new preset does not
                // decide whether the arrow is a dipole.
                const bool dipole = shaping != nullptr && shaping->IsDipole();
                underArrow->ApplySubtype(subtype);
                if (shaping != nullptr)
                    shaping->SetDipole(dipole);
                underArrow->SetHeadAndTail(head, tail);
            }
            underArrow->ModifiedBounds();
            if (document != nullptr)
                document->AddNewObject(underArrow);
            return {};
        }
    }
    ZVArrow* made = page->MakeZVArrow(-1);
    if (made == nullptr)
        return {};
    TrackPoint p = point;
    {
        // The setup of the new arrow is kept out of the undo record until the end of this block.
        UndoDisabler quiet(made);
        made->ApplySubtype(subtype);
        // A press on an arrow can snap only to that arrow, and a press on empty paper to any other
        // arrow. On any other object the list stays empty and the point is left alone.
        std::vector<ZVArrow*> snapping;
        if (underArrow != nullptr)
            snapping.push_back(underArrow);
        else if (under == nullptr)
            for (ZVArrow* other : page->Arrows())
                if (other != made)
                    snapping.push_back(other);
        TryToSetPointToLineEnd(snapping, p);
        if (under != nullptr)
            p.z = under->GetPos().z;
        // Head and tail coincide on purpose: the ArrowTracker constructor reads this as an arrow
        // not yet drawn. The tracker then drags the head while the tail stays here.
        made->SetHeadAndTail(p, p);
    }
    return std::make_shared<ArrowTracker>(made, false);
}

TrackerHandle TrackArrow(Page* page, ZVArrow* arrow, const TrackPoint& point, int clicks, bool shift, bool option,
                         bool command, bool stillDown, bool& handled)
{
    // True with an empty handle means the press was used up; the branches that leave it to the
    // caller set it to false.
    handled = true;
    if (arrow == nullptr)
        return TrackArrow(page, point, nullptr, false);
    const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
    auto* shaping = dynamic_cast<ArrowShaping*>(arrow);
    // No drag starts from a repeated click, so everything below this block deals with a first
    // press.
    if (clicks != 0) {
        if (tool == kArrowSelectionTool) {
            // A double click selects the reaction step the arrow stands for.
            const ZVObjectSet<ZVObject*> objects = ReactionStepObjects(page, arrow);
            if (objects.empty())
                handled = false;
            else if (Document* document = page->GetDocument())
                document->LassoObjectsInSet(objects, !shift);
        } else if (tool == kArrowElectronPushTool && shaping != nullptr) {
            // The curve of an attached arrow goes over to the other side.
            const bool attached = arrow->GetArrowSource() != -1 || arrow->GetArrowTarget() != -1;
            // Both ids must lead to objects on the page; an arrow attached at one end only is left
            // as it is.
            if (attached && page->GetObjectByID(arrow->GetArrowSource()) != nullptr &&
                page->GetObjectByID(arrow->GetArrowTarget()) != nullptr) {
                arrow->ModifiedBounds();
                FlipBow(*arrow);
                arrow->ModifiedBounds();
            }
        }
        return {};
    }
    if (arrow->IsAnythingLassoed()) {
        handled = false;
        return {};
    }
    const int code = arrow->GetSubObjectHit(point);
    // Tested before the arc case below, so Shift lets the end of an arc be dragged freely, where a
    // plain drag would go to TrackAdjustArc.
    if (shift && (tool == kArrowSelectionTool || (option && tool == kArrowTool)) && (code == 0 || code == 1))
        return TrackArrow(page, point, arrow, true);
    if (!(tool == kArrowSelectionTool || (tool == kArrowTool && !shift) || tool == kArrowPlasmidMapTool)) {
        handled = false;
        return {};
    }
    const bool equilibrium = shaping != nullptr && shaping->IsEquilibriumForm();
    // Comes before the tests of the hit code, so with Option any part of an equilibrium arrow
    // starts this tracker.
    if (option && equilibrium)
        return TrackEquilibrium(page, arrow, point, clicks, shift, option, command, stillDown);
    // Codes 3 to 8 reshape the head, but only if it has a size and at least one end shows a head.
    if (code > 2) {
        const bool headless = arrow->GetHeadPositionAtHead() == kZVXArrowHeadPosition_None &&
            arrow->GetHeadPositionAtTail() == kZVXArrowHeadPosition_None;
        if (arrow->GetHeadSize() != 0 && !headless && code <= 8)
            return TrackArrowHead(page, arrow, point, clicks, shift, option, command, stillDown);
        handled = false;
        return {};
    }
    // The middle of a wavy shaft or of a double shaft with angle heads has nothing to bend.
    if (code == 2 && shaping != nullptr &&
        (shaping->IsWavy() ||
         (shaping->GetShaftSpacing() != 0 && !equilibrium && shaping->GetArrowHeadType() == kZVXArrowHeadType_Angle))) {
        handled = false;
        return {};
    }
    // An arc goes to TrackAdjustArc even when pressed at an end, a straight arrow only when
    // pressed in the middle.
    if (arrow->GetArcAngle() != 0 || code == 2) {
        // Only an arrow that can take an arc is bent.
        if (shaping == nullptr) {
            handled = false;
            return {};
        }
        return TrackAdjustArc(page, arrow, point, clicks, shift, option, command, stillDown);
    }
    return TrackArrow(page, point, arrow, true);
}
