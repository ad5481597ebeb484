// Moving the lassoed objects with the arrow keys: the drag tracker runs from the keyboard, one
// step at once, the next after the key-repeat threshold and then at half the repeat rate, until
// the key goes up.

#include "Page.h"

#include "CwPortBase.h"
#include "Document.h"
#include "InputPolling.h"
#include "ZVRects.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include "compatInput.h"
#include "compatTicks.h"

#include <algorithm>
#include <cstdint>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

constexpr std::int16_t kLeftArrow = 28;
constexpr std::int16_t kRightArrow = 29;
constexpr std::int16_t kUpArrow = 30;
constexpr std::int16_t kDownArrow = 31;
constexpr std::int16_t kOptionKey = 11;

constexpr double kOptionStepFactor = 10;

// Tick counts wrap round: compare them by their difference.
bool TickBefore(std::uint32_t tick, std::uint32_t deadline) { return static_cast<std::int32_t>(tick - deadline) < 0; }

std::uint32_t LaterTick(std::uint32_t a, std::uint32_t b) { return TickBefore(a, b) ? b : a; }

// r cut to the other rectangle, never inverted: an empty cut keeps its top-left corner.
Rect ClampedIntersection(const Rect& r, const Rect& to)
{
    Rect out;
    out.top = std::max(r.top, to.top);
    out.left = std::max(r.left, to.left);
    out.bottom = std::max(std::min(r.bottom, to.bottom), out.top);
    out.right = std::max(std::min(r.right, to.right), out.left);
    return out;
}

// The port's clip is set to the drawing pane while the move draws and put back afterwards.
class ClipToPane {
public:
    ClipToPane(CwPortBase* port, const qk::RectTemplate<long>& pane)
        : m_port(port)
    {
        if (m_port == nullptr)
            return;
        m_saved = m_port->GetClipRect();
        m_port->SetClipRect(pane);
    }
    ~ClipToPane()
    {
        if (m_port != nullptr)
            m_port->SetClipRect(m_saved);
    }
    ClipToPane(const ClipToPane&) = delete;
    ClipToPane& operator=(const ClipToPane&) = delete;

private:
    CwPortBase* m_port;
    qk::RectTemplate<long> m_saved{};
};

}  // namespace

void Page::NudgeStructure(std::int16_t key, bool option, std::uint32_t keyTick)
{
    if (key < kLeftArrow || key > kDownArrow)
        return;
    const double step = m_scale->scale;

    Rect area = m_lassoed->GetLassoRect();
    if (m_document != nullptr)
        area = ClampedIntersection(area, m_scale->CurToInternRect(m_document->GetContentArea()));
    area = ClampedIntersection(area, GetPageInternRectInOwnCoords());
    Point grab((area.left + area.right) / 2, (area.top + area.bottom) / 2, 0);
    double dx = 0;
    double dy = 0;
    switch (key) {
    case kLeftArrow:
        grab.x = area.left;
        dx = -step;
        break;
    case kRightArrow:
        grab.x = area.right;
        dx = step;
        break;
    case kUpArrow:
        grab.y = area.top;
        dy = -step;
        break;
    default:
        grab.y = area.bottom;
        dy = step;
        break;
    }

    ZvToolService& tools = ZvServices::Tools().Get();
    const std::shared_ptr<DragTrackingHandler> handler = tools.PrepareDragTracker(this, grab, false);
    if (!handler)
        return;
    CwPortBase* port = GetPort();
    {
        const ClipToPane clip(port,
                              m_document != nullptr ? m_document->GetDrawingPaneRect() : qk::RectTemplate<long>{});
        tools.RunDragLasso(*handler);
        const std::uint32_t repeatHalf = compat::LMGetKeyRepThresh() / 2;
        std::uint32_t deadline = keyTick + compat::LMGetKeyThresh();
        for (;;) {
            const double factor = option ? kOptionStepFactor : 1;
            tools.NudgeDragLasso(*handler, dx * factor, dy * factor);
            if (port != nullptr)
                port->FlushBuffer();
            bool down = false;
            while ((down = KB_TestKeyDown(key)) && TickBefore(compat::TickCount(), deadline)) { }
            if (!down)
                break;
            deadline = LaterTick(deadline + repeatHalf, compat::TickCount());
            option = KB_TestKeyDown(kOptionKey);
        }
    }
    tools.FinishDragLasso(*handler, true, true);
}
