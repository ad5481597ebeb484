// The arrow tool: a new arrow drawn from the press, the ends of existing arrows dragged, arrows
// reversed or given another preset by a click on their body, and snapping to other arrows.

#include "ToolTrackersB.h"

#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVXDrawingSettings.h"
#include "ZvPreferenceService.h"
#include "ZvToolService.h"

#include <cmath>

namespace {

constexpr std::int16_t kOptionKey = 11;
constexpr std::int32_t kArrowTool = 1;
constexpr std::int32_t kSelectionTool = 6;
constexpr std::int32_t kPlasmidMapTool = 36;
// The elliptical 270-degree arcs, one each way, count as one preset.
constexpr std::int32_t kArcClockwise = 142;
constexpr std::int32_t kArcCounterClockwise = 143;

bool SamePreset(std::int32_t a, std::int32_t b)
{
    const auto arc = [](std::int32_t p) { return p == kArcClockwise || p == kArcCounterClockwise; };
    return a == b || (arc(a) && arc(b));
}

// Head, tail and middle of a straight arrow, by hit code.
TrackPoint HitPoint(const ZVArrow& arrow, int code)
{
    const TrackPoint head = arrow.GetHeadPoint();
    const TrackPoint tail = arrow.GetTailPoint();
    if (code == 0)
        return head;
    if (code == 1)
        return tail;
    return (head + tail) * 0.5;
}

}  // namespace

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

ArrowTracker::ArrowTracker(ZVArrow* arrow, bool moveEnd)
    : OneObjectTrackingHandler(arrow, moveEnd ? arrow->GetTailPoint() : arrow->GetHeadPoint(), true, false)
    , m_arrow(arrow)
    , m_moveEnd(moveEnd)
    , m_savedFixedAng(gFixedAng)
    , m_anchor(moveEnd ? arrow->GetHeadPoint() : arrow->GetTailPoint())
{
    const TrackPoint head = arrow->GetHeadPoint();
    const TrackPoint tail = arrow->GetTailPoint();
    m_wasDrawn = head.x != tail.x || head.y != tail.y || head.z != tail.z;
    if (m_wasDrawn)
        m_startBounds = arrow->GetBounds();
    // Arrows never take the fixed bond length; the mouse loop puts the switch back.
    gFixedLen = false;
    for (ZVArrow* other : GetPage()->Arrows())
        if (other != arrow && !other->IsDeleted())
            m_snapping.push_back(other);
    m_option = KB_TestKeyDown(kOptionKey);
}

bool ArrowTracker::KeyModifiersChanged(bool, bool option, bool, bool)
{
    const bool changed = option != m_option;
    m_option = option;
    gFixedAng = option != m_savedFixedAng;
    return changed;
}

void ArrowTracker::OnMouseMove()
{
    TrackPoint c = GetCurrentPoint();
    const bool snapped = TryToSetPointToLineEnd(m_snapping, c) != nullptr;
    if (snapped) {
        SetNewPoint(c);
    } else {
        const double t = TolerancePixels() * GetPage()->GetScale()->scale;
        const TrackPoint& a = m_anchor;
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
    if (m_moveEnd)
        m_arrow->SetHeadAndTail(m_arrow->GetHeadPoint(), GetCurrentPoint());
    else
        m_arrow->SetHeadAndTail(GetCurrentPoint(), m_arrow->GetTailPoint());
    m_arrow->Validate();
    if (CwPortBase* port = GetPort())
        m_arrow->Draw(port, nullptr);
    const double grow = 2 * m_arrow->GetInternTolerance();
    const Rect b = m_arrow->GetBounds();
    DirtyRect() = qk::operator|(DirtyRect(), Rect{b.top - grow, b.left - grow, b.bottom + grow, b.right + grow});
}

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
            const double length = 2 * page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
            m_arrow->SetHeadAndTail({s.x + length, s.y, s.z}, s);
            m_arrow->ModifiedBounds();
        }
        return 0;
    }
    if (m_wasDrawn)
        page->ModifiedRect(m_startBounds);
    const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
    m_arrow->Invalidate();
    return result;
}

TrackerHandle TrackArrow(Page* page, const TrackPoint& point, ZVArrow* arrow, bool moveEnd)
{
    if (moveEnd) {
        int code = arrow != nullptr ? arrow->GetSubObjectHit(point) : -1;
        if (code == -1) {
            arrow = nullptr;
            for (auto it = page->Arrows().rbegin(); it != page->Arrows().rend(); ++it)
                if (int h = (*it)->GetSubObjectHit(point); h != -1) {
                    arrow = *it;
                    code = h;
                    break;
                }
            if (arrow == nullptr)
                return {};
        }
        return std::make_shared<ArrowTracker>(arrow, code == 1);
    }
    Document* document = page->GetDocument();
    if (document != nullptr)
        document->NewObjects().clear();
    ZVObject* under = page->FindObject(point, nullptr);
    auto* underArrow = dynamic_cast<ZVArrow*>(under);
    const std::int32_t subtype = ZvServices::Tools()->GetCurrentToolSubType();
    if (underArrow != nullptr && !Mouse_IsDown()) {
        const int code = underArrow->GetSubObjectHit(point);
        if (code != 0 && code != 1) {
            // A click on the body: reversed, or given the tool's preset with its ends kept.
            underArrow->ModifiedBounds();
            const TrackPoint head = underArrow->GetHeadPoint();
            const TrackPoint tail = underArrow->GetTailPoint();
            if (SamePreset(underArrow->GetSubtype(), subtype)) {
                underArrow->SetHeadAndTail(tail, head);
            } else {
                underArrow->ApplySubtype(subtype);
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
        UndoDisabler quiet(made);
        made->ApplySubtype(subtype);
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
        made->SetHeadAndTail(p, p);
    }
    return std::make_shared<ArrowTracker>(made, false);
}

TrackerHandle TrackArrow(Page* page, ZVArrow* arrow, const TrackPoint& point, int clicks, bool shift, bool option, bool,
                         bool, bool& handled)
{
    handled = true;
    if (arrow == nullptr)
        return TrackArrow(page, point, nullptr, false);
    const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
    if (clicks != 0)
        return {};
    if (arrow->IsAnythingLassoed()) {
        handled = false;
        return {};
    }
    const int code = arrow->GetSubObjectHit(point);
    if (shift && (tool == kSelectionTool || (option && tool == kArrowTool)) && (code == 0 || code == 1))
        return TrackArrow(page, point, arrow, true);
    if (!(tool == kSelectionTool || (tool == kArrowTool && !shift) || tool == kPlasmidMapTool)) {
        handled = false;
        return {};
    }
    if (code >= 2) {
        // Heads, the middle and the halves of equilibrium arrows are reshaped by the arrow's own
        // handles, which straight arrows do not have.
        handled = false;
        return {};
    }
    return TrackArrow(page, point, arrow, true);
}
