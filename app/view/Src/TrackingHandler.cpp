#include "TrackingHandler.h"

#include "Cursors.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentWindowDraw.h"
#include "InputPolling.h"
#include "Page.h"
#include "PortGuards.h"

#include <cmath>

namespace {

int lassoSuppressed = 0;

// Mouse_TrackLocationWithTimeout results.
constexpr std::uint16_t kTrackMouseUp = 2;
constexpr std::uint16_t kTrackDragged = 5;
constexpr std::uint16_t kTrackModifiers = 6;
constexpr std::uint16_t kTrackTimedOut = 8;

bool Differs(const qk::PointTemplate3D<double>& a, const qk::PointTemplate3D<double>& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

}  // namespace

int LassoSuppressedCount() { return lassoSuppressed; }

TrackingHandlerBase::TrackingHandlerBase(Page* page, const Point& start, bool hideWarnings, bool drawLasso)
    : m_page(page)
    , m_start(start)
    , m_current(start)
    , m_previous(start)
    , m_drawLasso(drawLasso)
    , m_hideWarnings(hideWarnings)
{
    if (!m_page)
        return;
    ++lassoSuppressed;
    if (Document* document = m_page->GetDocument()) {
        m_bounds = document->GetPageRect();
        m_valid = true;
    }
}

TrackingHandlerBase::~TrackingHandlerBase()
{
    if (m_page)
        --lassoSuppressed;
}

Document* TrackingHandlerBase::GetDocument() const { return m_page ? m_page->GetDocument() : nullptr; }

void TrackingHandlerBase::SetNewPoint(const Point& point)
{
    if (Differs(point, m_current))
        m_current = point;
}

void TrackingHandlerBase::SetNewPoint(const qk::PointTemplate3D<long>& pixel)
{
    const DocScale* scale = m_page ? m_page->GetScale() : nullptr;
    if (!scale)
        return;
    const double x = scale->CurToInternXCoord(pixel.x);
    const double y = scale->CurToInternYCoord(pixel.y);
    if (x != m_current.x || y != m_current.y || m_current.z != 0)
        m_current = {x, y, 0};
}

void TrackingHandlerBase::SetObjectsToRedraw(const std::vector<ZVObject*>& objects)
{
    if (!objects.empty())
        m_redraw = objects;
}

std::int16_t TrackingHandlerBase::SPerformTracking(std::shared_ptr<TrackingHandlerBase>& tracker)
{
    return SPerformTrackingRaw(tracker.get());
}

std::int16_t TrackingHandlerBase::SPerformTrackingRaw(TrackingHandlerBase* t)
{
    if (!t)
        return kTrackerMemoryError;
    if (!t->IsValid()) {
        t->SetError(kTrackerMemoryError);
        return kTrackerMemoryError;
    }
    if (t->m_cursorHidden)
        Cursor_HideCursor();
    CwPortBase* port = t->m_page->GetPort();
    if (Mouse_IsDown()) {
        for (;;) {
            t->BeginMouseLoop();
            const std::uint16_t result = Mouse_TrackLocationWithTimeout(port, 3);
            if (result == kTrackMouseUp) {
                t->EndMouseLoop();
                break;
            }
            if ((result == kTrackDragged || result == kTrackModifiers) && port)
                t->SetNewPoint(port->GetMousePos());
            bool scrolled = false;
            if (result == kTrackDragged || result == kTrackTimedOut)
                scrolled = t->AutoScroll();
            bool keys = false;
            if (result == kTrackModifiers) {
                const bool shift = KB_TestKeyDown(19);
                keys = t->KeyModifiersChanged(KB_TestKeyDown(17), KB_TestKeyDown(11), shift, shift);
            }
            if (scrolled || Differs(t->m_current, t->m_previous) || keys) {
                t->UseWorkBuffer(false);
                t->m_dirty = {};
                t->PrepareMouseMove();
                t->OnMouseMove();
                if (Differs(t->m_current, t->m_previous))
                    t->m_moved = true;
                t->CopyBuffer();
            }
            t->m_previous = t->m_current;
        }
    }
    if (t->m_cursorHidden)
        Cursor_ShowCursor();
    const std::int16_t status = t->FinishTracking();
    Cursor_ShowCursor();
    if (status != 0) {
        t->SetError(status);
        return status;
    }
    return 0;
}

TrackingHandler::TrackingHandler(Page* page, const Point& start, bool hideWarnings, bool drawLasso)
    : TrackingHandlerBase(page, start, hideWarnings, drawLasso)
{
}

CwPortBase* TrackingHandler::GetPort()
{
    if (m_port)
        return m_port;
    return GetPage() ? GetPage()->GetPort() : nullptr;
}

void TrackingHandler::UseWorkBuffer(bool)
{
    // Puts the document's current picture back, so that this pass's feedback replaces the last.
    Document* document = GetDocument();
    CwPortBase* port = GetPort();
    if (document && port && !m_port)
        DocWindow_Draw(document, *port);
}

void TrackingHandler::CopyBuffer() { CopiedRect() = DirtyRect(); }

qk::RectTemplate<long> TrackingHandler::DrawTextLabel(const std::string&, const Point&, int) { return {}; }

bool TrackingHandler::AutoScroll() { return false; }

void TrackingHandler::SetCursorVisibility(bool visible)
{
    if (visible && m_cursorHidden) {
        Cursor_ShowCursor();
        m_cursorHidden = false;
    } else if (!visible && !m_cursorHidden) {
        Cursor_HideCursor();
        m_cursorHidden = true;
    }
}
