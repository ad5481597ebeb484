// The alternative-group tool's tracker and its mouse-down entry.

#include "AltGroupToolTracker.h"

#include "DocScale.h"
#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "TrackingStatistics.h"
#include "ZVAltGroup.h"
#include "ZvPlatformService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = TrackingHandlerBase::Point;
using Rect = TrackingHandlerBase::Rect;

constexpr std::int16_t kShiftKey = 19;
constexpr std::int32_t kResizeUndoLabel = 205;
constexpr std::int16_t kCancelled = -128;

// The hit distance in page units: a pixel count times the page's scale, or times 1 when the page
// has no scale.
double Tolerance(const Page& page)
{
    const DocScale* scale = page.GetScale();
    return TolerancePixels() * (scale != nullptr ? scale->scale : 1.0);
}

bool OnPage(Page& page, const ZVAltGroup* group)
{
    const std::vector<ZVText*>& texts = page.Texts();
    return !group->IsDeleted() && std::find(texts.begin(), texts.end(), group) != texts.end();
}

}  // namespace

// The top-left corner of the frame is the fixed anchor for the whole drag. A diagonal of zero
// means the group has no frame yet, and then neither a resize undo step is saved nor shift obeyed.
AltGroupTracker::AltGroupTracker(const Point& point, ZVAltGroup* group)
    : OneObjectTrackingHandler(group, point, false, false)
    , m_group(group)
{
    m_startBounds = group->GetBounds();
    const Rect f = group->GetGroupFrame();
    m_anchor = Point(f.left, f.top, 0);
    m_far = Point(f.right, f.bottom, 0);
    m_diagonal = std::hypot(m_far.x - m_anchor.x, m_far.y - m_anchor.y);
    m_hadFrame = m_diagonal != 0;
    m_previousFrame = f;
    if (m_hadFrame)
        group->SaveResizeUndo(kResizeUndoLabel);
}

// Keeps the frame's proportions by laying the pointer's distance from the anchor along the
// starting diagonal. With the anchor at 0,0 and the far corner at 40,30 the diagonal is 50; a
// pointer at 60,80 is 100 away, so the corner lands at 80,60.
Point AltGroupTracker::Proportional(const Point& p) const
{
    if (m_diagonal == 0)
        return p;
    const double d = std::hypot(p.x - m_anchor.x, p.y - m_anchor.y);
    return m_anchor + (m_far - m_anchor) * (d / m_diagonal);
}

bool AltGroupTracker::ShiftDown() const { return m_shift || KB_TestKeyDown(kShiftKey); }

void AltGroupTracker::OnMouseMove()
{
    ZVAltGroup& g = *m_group;
    const Point& a = m_anchor;
    const double tol = Tolerance(*GetPage());
    Point p = GetCurrentPoint();
    // Close to the anchor the point becomes the anchor itself, which closes the frame; the
    // equality test further down then leaves it undrawn.
    if (std::fabs(p.x - a.x) < tol && std::fabs(p.y - a.y) < tol)
        p = a;
    const bool proportional = m_hadFrame && ShiftDown();
    if (proportional)
        p = Proportional(p);
    SetCursorVisibility(proportional);
    SetNewPoint(p);
    MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(a, p);

    if (p.x >= a.x && p.y >= a.y) {
        // With the top-left corner unchanged the title stays where it is.
        g.ResizeToFrame(Rect{a.y, a.x, p.y, p.x});
    } else {
        // The pointer has crossed the anchor, so the anchor becomes the right or bottom edge. With
        // the anchor at 100,100 and the pointer at 60,150 the frame runs from 60 to 100 across,
        // its bottom is 150 and its top stays as in the previous frame.
        Rect frame = m_previousFrame;
        if (p.x < a.x) {
            frame.left = p.x;
            frame.right = a.x;
        } else {
            frame.right = p.x;
        }
        if (p.y < a.y) {
            frame.top = p.y;
            frame.bottom = a.y;
        } else {
            frame.bottom = p.y;
        }
        g.ResizeToFrame(frame);
    }
    // Read back from the group rather than taken from the pointer, so the next move starts from
    // the frame the group really has.
    m_previousFrame = g.GetGroupFrame();
    g.Invalidate();
    if (p == a)
        return;
    if (CwPortBase* port = GetPort())
        g.Draw(port, nullptr);
    DirtyRect() = qk::operator|(DirtyRect(), g.GetBounds());
}

bool AltGroupTracker::KeyModifiersChanged(bool, bool, bool, bool shift)
{
    m_shift = shift;
    if (!m_hadFrame)
        return false;
    const Point& p = GetCurrentPoint();
    // Pressing shift matters when the point is off the diagonal, releasing it when the point is on
    // it.
    return p != Proportional(p) ? shift : !shift;
}

std::int16_t AltGroupTracker::FinishTracking()
{
    Page* page = GetPage();
    const double tol = Tolerance(*page);
    const Point& p = GetCurrentPoint();
    if (std::fabs(p.x - m_anchor.x) < tol && std::fabs(p.y - m_anchor.y) < tol) {
        // The frame was never opened: no group, and a group made by this press leaves no undo
        // step either.
        Document* document = page->GetDocument();
        const bool made = document != nullptr && document->NewObjects().count(m_group) != 0;
        if (m_hadFrame)
            page->ModifiedRect(qk::operator|(m_group->GetBounds(), m_startBounds));
        // A group that was there before keeps the undo step saved by the constructor, so its
        // removal can be undone.
        if ((!m_hadFrame || made) && document != nullptr)
            document->CancelSavedUndo();
        m_group->RemoveTitleFromPage();
        return kCancelled;
    }
    if (m_hadFrame)
        page->ModifiedRect(m_startBounds);
    const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
    // The group is looked up again because finishing may have taken it off the page.
    if (!ShiftDown() && OnPage(*page, m_group))
        m_group->Select();
    return result;
}

TrackerHandle TrackAltGroup(Page* page, ZVAltGroup* group, const TrackPoint& point, int clicks, bool shift, bool option,
                            bool command, bool stillDown, bool& handled)
{
    // Only a tool that is neither the group tool nor the text tool sets this back to false; a
    // press that starts no tracker still counts as handled.
    handled = true;
    if (page == nullptr)
        return {};
    const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
    const std::int16_t subtype = ZvServices::Tools()->GetCurrentToolSubType();
    if (tool == toolid::kText && subtype != 0)
        return TrackText(page, page->GetEditedText(), point, clicks, shift, option, command, stillDown, handled);
    if (tool != toolid::kAltGroup && tool != toolid::kText) {
        handled = false;
        return {};
    }
    page->EndEditing();
    if (shift) {
        if (group == nullptr) {
            ZvServices::Platform()->PlayAlertSound();
            return {};
        }
        const double tol = Tolerance(*page);
        const Rect f = group->GetGroupFrame();
        // With shift, a drag starts only from the bottom-right corner of an existing frame;
        // elsewhere the press does nothing.
        if (!(std::fabs(point.x - f.right) < tol && std::fabs(point.y - f.bottom) < tol))
            return {};
    } else {
        // Emptied before a group can be made, so that FinishTracking does not take a group from an
        // earlier press for one made by this press.
        if (Document* document = page->GetDocument())
            document->NewObjects().clear();
        const bool existing = group != nullptr;
        if (!existing)
            group = page->MakeAltGroup(point, -1);
        if (group == nullptr)
            return {};
        if (stillDown) {
            if (existing) {
                // Saved before the frame jumps to the pointer, so that the step holds the old
                // frame.
                group->SaveResizeUndo(kResizeUndoLabel);
                const Rect f = group->GetGroupFrame();
                group->ResizeToFrame(Rect{f.top, f.left, point.y, point.x});
            }
        } else if (CwPortBase* port = page->GetPort()) {
            group->Draw(port, nullptr);
        }
    }
    if (stillDown)
        return std::make_shared<AltGroupTracker>(point, group);
    if (!shift && OnPage(*page, group))
        group->Select();
    return {};
}
