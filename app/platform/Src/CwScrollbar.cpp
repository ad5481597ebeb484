/*
 * Wraps a native scrollbar control and turns its tracking callbacks into calls on a client. The
 * control keeps a pointer back to its wrapper; TrackCarbonScrollbar reads it and hands the part to
 * HandleTrack, which finds or builds a port for the control's window and calls the client. Range,
 * value and bounds live in the control, so the getters ask it each time, while visibility is kept
 * here. StartTrack sets the client before passing the click on, because the callbacks use it.
 */
#include "CwScrollbar.h"

#include "CwPortMacCarbon.h"
#include "DocumentWindows.h"
#include "ZvModelService.h"

#include <algorithm>
#include <limits>

namespace {

// Cut to 16 bits, as the control's bounds hold them.
std::int16_t Cut16(long v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

// Clamps instead of cutting, so a value beyond 32 bits stops at the nearer end and keeps its sign:
// 3000000000 becomes 2147483647.
std::int32_t To32(long v)
{
    return static_cast<std::int32_t>(
        std::clamp<long>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

compat::Rect CutRect(const qk::RectTemplate<long>& r)
{
    return compat::Rect{Cut16(r.top), Cut16(r.left), Cut16(r.bottom), Cut16(r.right)};
}

}  // namespace

CarbonScrollbar::CarbonScrollbar(CwScrollbarClient* client, CwPortBase*& port, const qk::RectTemplate<long>& rect,
                                 long min, long max, long value, bool horizontal)
    : m_horizontal(horizontal)
    , m_client(client)
{
    CwWindowRef window = port ? port->GetWindow() : nullptr;
    const long length = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    m_control = CreateScrollBarControl(window, CutRect(rect), To32(value), To32(min), To32(max), To32(length), true,
                                       TrackCarbonScrollbar);
    // The callback casts this reference back to a CarbonScrollbar, so the object has to stay at
    // its address while the control exists.
    if (m_control)
        SetControlReference(m_control, this);
}

CarbonScrollbar::~CarbonScrollbar() { DisposeControl(m_control); }

long CarbonScrollbar::GetMax() { return GetControl32BitMaximum(m_control); }
long CarbonScrollbar::GetMin() { return GetControl32BitMinimum(m_control); }
long CarbonScrollbar::GetValue() { return GetControl32BitValue(m_control); }

void CarbonScrollbar::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // The control itself is not hidden: Draw checks this flag, and the invalidation asks for the
    // redraw that makes the change show.
    m_visible = visible;
    InvalControl(m_control);
}

bool CarbonScrollbar::IsEnabled() { return GetControlHilite(m_control) != compat::kControlInactivePart; }

void CarbonScrollbar::SetEnabled(bool enabled) { HiliteControl(m_control, enabled ? 0 : compat::kControlInactivePart); }

void CarbonScrollbar::SetMax(long max) { SetControl32BitMaximum(m_control, To32(max)); }
void CarbonScrollbar::SetMin(long min) { SetControl32BitMinimum(m_control, To32(min)); }
void CarbonScrollbar::SetValue(long value) { SetControl32BitValue(m_control, To32(value)); }
void CarbonScrollbar::SetViewSize(long size) { SetControlViewSize(m_control, To32(size)); }

qk::RectTemplate<long> CarbonScrollbar::GetRect()
{
    const compat::Rect r = GetControlBounds(m_control);
    return qk::RectTemplate<long>(r.top, r.left, r.bottom, r.right);
}

void CarbonScrollbar::SetRect(const qk::RectTemplate<long>& rect) { SetControlBounds(m_control, CutRect(rect)); }

bool CarbonScrollbar::HitTest(const qk::PointTemplate3D<long>& point)
{
    CwWindowRef window = GetControlOwner(m_control);
    if (!window)
        return false;
    return FindControlUnderMouse(compat::Point{Cut16(point.x), Cut16(point.y)}, window, nullptr) == m_control;
}

void CarbonScrollbar::StartTrack(CwScrollbarClient* client, CwPortBase*&, const qk::PointTemplate3D<long>& point)
{
    m_client = client;
    HandleControlClick(m_control, compat::Point{Cut16(point.x), Cut16(point.y)}, 0);
}

void CarbonScrollbar::Draw(CwPortBase*&)
{
    if (m_visible)
        Draw1Control(m_control);
}

void CarbonScrollbar::HandleTrack(compat::ControlPartCode part)
{
    CwWindowRef window = GetControlOwner(m_control);
    if (!m_client || !window || !GetWindowPort(window))
        return;
    CwPortBase* port = nullptr;
    std::unique_ptr<CwPortMacCarbon> temporary;
    Document* document = WindowToDocument(window);
    if (document)
        port = ZvServices::Model()->DocumentPort(*document);
    // Without a document port the window gets one for this call alone, at the scale of the main
    // page if there is one. It is freed on return, so a client must not keep the pointer.
    if (!port) {
        temporary.reset(CwPortMacCarbon::SCreate(window));
        if (document) {
            if (const DocScale* scale = ZvServices::Model()->MainPageScale(*document))
                temporary->SetScale(scale);
        }
        port = temporary.get();
    }
    compat::CGContextRef context = nullptr;
    auto* quartz = dynamic_cast<CwPortMacCarbon*>(port);
    if (quartz && !quartz->GetQuartzContext() && QDBeginCGContext(GetWindowPort(window), &context) == compat::noErr &&
        context) {
        // Quartz counts y upward from the bottom left. Moving by the content height and flipping
        // gives y downward from the top: at height 400, y 0 lands at 400 and y 400 at 0.
        CGContextTranslateCTM(context, 0, window->Bounds(compat::WindowRegion::Content).Height());
        CGContextScaleCTM(context, 1, -1);
    }
    // Declared after temporary and so destroyed before it, while the port it was given still
    // exists.
    StQuartzContextSetter setter(port, context);
    switch (part) {
    case compat::kControlUpButtonPart:
        m_client->HandleScrollbarUpArrow(port, this);
        break;
    case compat::kControlDownButtonPart:
        m_client->HandleScrollbarDownArrow(port, this);
        break;
    case compat::kControlPageUpPart:
        m_client->HandleScrollbarPageUp(port, this);
        break;
    case compat::kControlPageDownPart:
        m_client->HandleScrollbarPageDown(port, this);
        break;
    case compat::kControlIndicatorPart:
        m_client->HandleScrollbarThumbScroll(port, this);
        break;
    default:
        break;
    }
}

void TrackCarbonScrollbar(compat::ControlRef control, compat::ControlPartCode part)
{
    // A control without a reference is ignored; the constructor can store one only after the
    // control has been created.
    if (auto* bar = static_cast<CarbonScrollbar*>(GetControlReference(control)))
        bar->HandleTrack(part);
}
