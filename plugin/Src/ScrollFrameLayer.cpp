/*
 * Lays out a scrollable drawing from two rulers, two scroll bars and one content layer, and turns
 * mouse events into scrolling or into events for the content. SetLayout places the rulers and bars
 * and works out their visibility and limits; LayoutSublayers then positions the content from the
 * bars' values and the bounds that SetLayout recorded. The document is reached through the content
 * layer, so nothing is measured before AddContentLayer has run. Rulers and bars have to exist by
 * then, because SetLayout gives up without them. A first click is held on a timer before the
 * content hears of it.
 */
#include "ScrollFrameLayer.h"

#include "Cursors.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZvSelection.h"

#include "compatInput.h"

#include <algorithm>
#include <cmath>

namespace {

// A strip along one edge moves the middle of the remaining area by half the strip's thickness. A
// 15-unit ruler at the left, for example, shifts the middle 7.5 units to the right.
constexpr double kHalfThickness = 7.5;

}  // namespace

// Converts the page's rectangle through the page's own scale, so the result changes with the zoom.
// Without a document, main page or scale the answer is a default rectangle, which spares the
// callers those checks.
qk::RectTemplate<long> PluginContentLayer::PageBounds() const
{
    Document* document = GetDocument();
    Page* page = document ? document->GetMainPage() : nullptr;
    if (!page || !page->GetScale())
        return {};
    return page->GetScale()->InternToCurRect(page->GetPageInternRectInContainingCoords());
}

std::shared_ptr<ScrollFrameLayer> ScrollFrameLayer::Layer() { return std::make_shared<ScrollFrameLayer>(); }

// The timer's callback captures this layer, so a pending timer has to be removed before the layer
// goes away.
ScrollFrameLayer::~ScrollFrameLayer() { InvalidateClickTimer(); }

void ScrollFrameLayer::SetupRulers()
{
    m_topRuler = RulerLayer::Layer();
    AddSublayer(m_topRuler);
    m_leftRuler = RulerLayer::Layer();
    m_leftRuler->SetLeft(true);
    AddSublayer(m_leftRuler);
}

void ScrollFrameLayer::SetupScrollBars()
{
    m_vertical = ScrollBarLayer::Layer();
    AddSublayer(m_vertical);
    m_horizontal = ScrollBarLayer::Layer();
    m_horizontal->SetHorizontal(true);
    AddSublayer(m_horizontal);
}

// Hands the document to the rulers that already exist, so SetupRulers has to run first for them to
// get one. m_content is set before CenterContent because GetDocument looks the document up through
// it. A null layer leaves the frame without content.
void ScrollFrameLayer::AddContentLayer(std::shared_ptr<PluginContentLayer> layer)
{
    m_content = std::move(layer);
    if (!m_content)
        return;
    for (RulerLayer* ruler : {m_topRuler.get(), m_leftRuler.get()})
        if (ruler)
            ruler->SetDocument(m_content->GetDocument());
    // Below the rulers and bars.
    InsertSublayer(m_content, 0);
    m_content->SetNeedsDisplay();
    CenterContent();
}

// The wrapper gets a raw pointer to the bar and callbacks that capture this frame, so it must not
// be used after the frame is destroyed. The page's edge is read afresh on each callback, which
// keeps it right after a zoom.
std::unique_ptr<ScrollBarLayerWrapper> ScrollFrameLayer::HorizontalScrollBarWrapper()
{
    return std::make_unique<ScrollBarLayerWrapper>(
        m_horizontal.get(), [this] { return m_content ? static_cast<double>(m_content->PageBounds().left) : 0.0; },
        [this] { CenterContentIfMoved(); });
}

std::unique_ptr<ScrollBarLayerWrapper> ScrollFrameLayer::VerticalScrollBarWrapper()
{
    return std::make_unique<ScrollBarLayerWrapper>(
        m_vertical.get(), [this] { return m_content ? static_cast<double>(m_content->PageBounds().top) : 0.0; },
        [this] { CenterContentIfMoved(); });
}

// Scrolling lives in the bars' values, and the document's origin is meant to stay at (0, 0). If
// something has moved it, it is zeroed and the content centred again; otherwise the bars keep
// their values.
void ScrollFrameLayer::CenterContentIfMoved()
{
    Document* document = GetDocument();
    Page* page = document ? document->GetMainPage() : nullptr;
    DocScale* scale = page ? page->GetScale() : nullptr;
    if (scale && (scale->documentOrigin.x != 0 || scale->documentOrigin.y != 0)) {
        scale->documentOrigin.x = 0;
        scale->documentOrigin.y = 0;
        CenterContent();
    }
}

Document* ScrollFrameLayer::GetDocument() const { return m_content ? m_content->GetDocument() : nullptr; }

// Recomputes what depends on the scale or on the extent of the objects: the frames, what is
// hidden, and each bar's range and proportion. The content itself is placed later, by the layout
// pass requested at the end.
void ScrollFrameLayer::SetLayout()
{
    if (m_vertical)
        m_vertical->SetHidden(false);
    if (m_horizontal)
        m_horizontal->SetHidden(false);
    Document* document = GetDocument();
    Page* page = document ? document->GetMainPage() : nullptr;
    DocScale* scale = page ? page->GetScale() : nullptr;
    ZvAllObjects* all = document ? document->AllObjects() : nullptr;
    if (!scale || !all || !m_vertical || !m_horizontal || !m_topRuler || !m_leftRuler)
        return;
    // The origin is cleared before PageBounds is read, so that the recorded bounds belong to an
    // unshifted document. The recorded scale stops LayoutSublayers from calling back in here on
    // each pass.
    scale->documentOrigin.x = 0;
    scale->documentOrigin.y = 0;
    m_lastScaleSeen = scale->scale;
    m_lastBoundsSeen = m_content->PageBounds();

    const compat::CGRect f = Frame();
    const long top = static_cast<long>(f.origin.y);
    const long bottom = static_cast<long>(f.origin.y + f.size.height);
    const long left = static_cast<long>(f.origin.x);
    const long right = static_cast<long>(f.origin.x + f.size.width);
    const double H = static_cast<double>(bottom - top);
    const double W = static_cast<double>(right - left);
    m_topRuler->SetFrame(compat::CGRectMake(0, H - kThickness, W, kThickness));
    m_leftRuler->SetFrame(compat::CGRectMake(0, 0, kThickness, H - kThickness));
    m_vertical->SetFrame(compat::CGRectMake(W - kThickness, kThickness, kThickness, H - kThickness));
    m_horizontal->SetFrame(compat::CGRectMake(0, 0, W - kThickness, kThickness));

    const qk::RectTemplate<long> c = all->GetObjectsCurRect();
    const long cH = c.bottom - c.top;
    const long cW = c.right - c.left;
    const bool rulersHidden = !document->ShowRulers();
    // The rulers' visibility has to be settled first, since a shown ruler takes its thickness off
    // the room the objects must fit into.
    m_topRuler->SetHidden(rulersHidden);
    m_leftRuler->SetHidden(rulersHidden);
    const long t2 = top + (m_topRuler->Hidden() ? 0 : static_cast<long>(kThickness));
    const long l2 = left + (m_leftRuler->Hidden() ? 0 : static_cast<long>(kThickness));
    // Both extents must be zero to count as empty. A flat drawing, with a height of 0 and some
    // width, can still need the horizontal bar.
    const bool nothing = cW == 0 && cH == 0;
    m_vertical->SetHidden(nothing || cH <= bottom - t2);
    const long vb = m_vertical->Hidden() ? bottom : bottom - static_cast<long>(kThickness);
    m_horizontal->SetHidden(nothing || cW <= right - l2);
    // Both follow the vertical bar.
    const long hr = m_vertical->Hidden() ? right : right - static_cast<long>(kThickness);
    m_topRuler->SetNeedsLayout();
    m_leftRuler->SetNeedsLayout();

    const qk::PointTemplate3D<long> p = PreferredVisibleCenter();
    // Half of what does not fit lies on either side of the preferred centre. With H of 600, cH of
    // 900 and p.y of 450, eV is 150 and the range is 300 to 600 before the allowances for ruler
    // and bar. When the objects fit, eV is 0.
    const float eV = static_cast<float>(std::max(static_cast<double>(cH) - H, 0.0)) / 2;
    m_vertical->SetMinimumValue(static_cast<float>(top - t2) + (static_cast<float>(p.y) - eV));
    m_vertical->SetMaximumValue(static_cast<float>(bottom - vb) + (static_cast<float>(p.y) + eV));
    m_vertical->SetCurrentValue(m_vertical->CurrentValue());
    // The visible share of the objects, for example 600 / 900 = 0.67. A height of 0 would mean a
    // division by zero, so it gives 1.
    m_vertical->SetPercentageValue(cH > 0 ? static_cast<float>(H / static_cast<double>(cH)) : 1.0f);
    const float eH = static_cast<float>(std::max(static_cast<double>(cW) - W, 0.0)) / 2;
    m_horizontal->SetMinimumValue(static_cast<float>(left - l2) + (static_cast<float>(p.x) - eH));
    m_horizontal->SetMaximumValue(static_cast<float>(right - hr) + (static_cast<float>(p.x) + eH));
    m_horizontal->SetCurrentValue(m_horizontal->CurrentValue());
    m_horizontal->SetPercentageValue(cW > 0 ? static_cast<float>(W / static_cast<double>(cW)) : 1.0f);

    // This empty frame lasts only until LayoutSublayers sets the real one. m_content cannot be
    // null here, because the document was found through it.
    m_content->SetFrame(compat::CGRectMake(0, 0, 0, 0));
    SetNeedsLayout();
}

// Turns the bars' values into the content's frame. With a frame 800 wide, recorded bounds from 100
// to 500 and a horizontal value of 340, x starts as 400 + (300 - 340) = 360, so raising the value
// moves the content left. Vertically the subtraction is turned round, and a larger value gives a
// larger y.
void ScrollFrameLayer::LayoutSublayers()
{
    Document* document = GetDocument();
    Page* page = document ? document->GetMainPage() : nullptr;
    if (!page || !m_content || !m_vertical || !m_horizontal || !m_topRuler || !m_leftRuler)
        return;
    // After a zoom the recorded bounds and the bars' limits are stale. SetLayout stores the new
    // scale, so this runs once for each change.
    if (const DocScale* scale = page->GetScale(); scale && scale->scale != m_lastScaleSeen)
        SetLayout();
    const float halfW = static_cast<float>(Frame().size.width) / 2;
    const float halfH = static_cast<float>(Frame().size.height) / 2;
    const float hv = m_horizontal->CurrentValue();
    const float vv = m_vertical->CurrentValue();
    const long cx = (m_lastBoundsSeen.left + m_lastBoundsSeen.right) / 2;
    const long cy = (m_lastBoundsSeen.top + m_lastBoundsSeen.bottom) / 2;
    double x = halfW + (static_cast<float>(cx) - hv);
    double y = (vv - static_cast<float>(cy)) + halfH;
    if (!m_topRuler->Hidden())
        y -= kHalfThickness;
    if (!m_leftRuler->Hidden())
        x += kHalfThickness;
    if (!m_vertical->Hidden())
        y += kHalfThickness;
    if (!m_horizontal->Hidden())
        x -= kHalfThickness;
    m_content->SetFlipped(true);
    m_content->SetFrame(compat::CGRectMake(x, y, static_cast<double>(m_lastBoundsSeen.right - m_lastBoundsSeen.left),
                                           static_cast<double>(m_lastBoundsSeen.bottom - m_lastBoundsSeen.top)));
    SetNeedsDisplay();
}

void ScrollFrameLayer::ResizeSublayersWithOldSize(const compat::CGSize& old)
{
    PluginLayer::ResizeSublayersWithOldSize(old);
    SetNeedsLayout();
}

// The point that centring aims for, in current coordinates: the middle of the rectangle round the
// objects, or a point chosen by the page when there are none. SetLayout builds the bars' ranges
// round it and CenterContent starts the bars on it, so the two agree.
qk::PointTemplate3D<long> ScrollFrameLayer::PreferredVisibleCenter() const
{
    Document* document = GetDocument();
    Page* page = document ? document->GetMainPage() : nullptr;
    ZvAllObjects* all = document ? document->AllObjects() : nullptr;
    if (!page || !all || !page->GetScale())
        return {0, 0, 0};
    qk::PointTemplate3D<double> centre;
    if (!all->GetObjects().empty()) {
        const qk::RectTemplate<double> r = all->GetObjectsRect();
        centre = {(r.left + r.right) * 0.5, (r.top + r.bottom) * 0.5, 0};
    } else {
        centre = page->FindInterestingCenter();
    }
    const DocScale& scale = *page->GetScale();
    return {scale.InternToCurXCoord(centre.x), scale.InternToCurYCoord(centre.y), 0};
}

compat::CGRect ScrollFrameLayer::DrawableFrame() const
{
    compat::CGRect d = Frame();
    Document* document = GetDocument();
    if (document && document->ShowRulers()) {
        d.origin.y += kThickness;
        d.size.height -= kThickness;
        d.origin.x += kThickness;
        d.size.width -= kThickness;
    }
    if (m_vertical && !m_vertical->Hidden())
        d.size.height -= kThickness;
    if (m_horizontal && !m_horizontal->Hidden())
        d.size.width -= kThickness;
    return d;
}

// Gives up the present scroll position and puts both bars on the preferred centre. The origin is
// zeroed before that centre is worked out, and the values are set before SetLayout, which passes
// them through the bars again under the new limits.
void ScrollFrameLayer::CenterContent()
{
    if (m_horizontal)
        m_horizontal->Reset();
    if (m_vertical)
        m_vertical->Reset();
    Document* document = GetDocument();
    Page* page = document ? document->GetMainPage() : nullptr;
    if (!page || !page->GetScale())
        return;
    page->GetScale()->documentOrigin.x = 0;
    page->GetScale()->documentOrigin.y = 0;
    const qk::PointTemplate3D<long> p = PreferredVisibleCenter();
    if (m_horizontal)
        m_horizontal->SetCurrentValue(static_cast<float>(p.x));
    if (m_vertical)
        m_vertical->SetCurrentValue(static_cast<float>(p.y));
    // A page was found, so m_content is set: GetDocument answers null without it.
    m_content->InvalidateTracker();
    SetLayout();
    // A made-up move to (0, 0) goes through the same hit test as a real one, now that the layers
    // have been laid out anew.
    HandleMouseMoved({0, 0}, 0);
}

// Chooses a scale from the size of the objects, then centres them even if the scale stays the
// same. Both sizes are compared with DrawableFrame, so the result depends on which rulers and bars
// are showing.
void ScrollFrameLayer::ZoomToFit()
{
    Document* document = GetDocument();
    Page* page = document ? document->GetMainPage() : nullptr;
    ZvAllObjects* all = document ? document->AllObjects() : nullptr;
    if (!page || !all || !page->GetScale())
        return;
    const qk::RectTemplate<double> R = all->GetObjectsRect();
    const DocScale at100(kScreenScale);
    const qk::RectTemplate<long> r100 = at100.CurToScreenRect(at100.InternToCurRect(R));
    const compat::CGRect D = DrawableFrame();
    const double old = page->GetScale()->scale;
    double wanted = old;
    // Both comparisons are strict. In an area of 800 by 600 a drawing of 400 by 300 passes, while
    // one exactly 800 wide does not and is measured at the present scale instead.
    if (D.size.width > r100.right - r100.left && D.size.height > r100.bottom - r100.top) {
        wanted = kScreenScale;
    } else {
        const DocScale own(old);
        const qk::RectTemplate<long> r = own.CurToScreenRect(own.InternToCurRect(R));
        const float f = std::max(static_cast<float>(r.right - r.left) / static_cast<float>(D.size.width),
                                 static_cast<float>(r.bottom - r.top) / static_cast<float>(D.size.height));
        // Only an overflow at the present scale changes it, so a drawing that is already zoomed
        // far enough to fit keeps its zoom.
        if (r.right - r.left > D.size.width || r.bottom - r.top > D.size.height)
            wanted = f * kScreenScale;
    }
    if (wanted != old) {
        if (m_horizontal)
            m_horizontal->Reset();
        if (m_vertical)
            m_vertical->Reset();
        // The page's origin follows the scale, and the document shows it as its zoom.
        page->ChangeScale(wanted);
    }
    CenterContent();
    if (m_content)
        m_content->UpdatePrimitiveLists();
    SetNeedsLayout();
}

// Turns the vertical direction round: in a frame 600 high, y of 10 becomes 590, and 590 becomes 10
// again. The public mouse handlers take unflipped points, while ToLayer and HandleSingleClick
// expect flipped ones, so flipping twice would undo the conversion.
compat::CGPoint ScrollFrameLayer::FlipPoint(const compat::CGPoint& point) const
{
    return {point.x, static_cast<float>(Frame().size.height) - point.y};
}

compat::CGPoint ScrollFrameLayer::ToLayer(const compat::CGPoint& framePoint, const PluginLayer* layer) const
{
    return ConvertPointToLayer(framePoint, layer);
}

compat::CGPoint ScrollFrameLayer::ConvertPointToViewLayer(const compat::CGPoint& point) const
{
    return ToLayer(FlipPoint(point), m_content.get());
}

// The vertical bar is tested first and wins if both contain the point.
ScrollBarLayer* ScrollFrameLayer::GetScrollBarForPoint(const compat::CGPoint& point) const
{
    const compat::CGPoint q = FlipPoint(point);
    for (ScrollBarLayer* bar : {m_vertical.get(), m_horizontal.get()})
        if (bar && bar->ContainsPoint(ToLayer(q, bar)))
            return bar;
    return nullptr;
}

// A positive delta lowers the bar's value. While the bar is hidden the delta is ignored.
void ScrollFrameLayer::DoVerticalScroll(long delta)
{
    if (!m_vertical || m_vertical->Hidden())
        return;
    m_vertical->SetCurrentValue(m_vertical->CurrentValue() - static_cast<float>(delta));
    SetNeedsLayout();
}

// The pointer is cleared along with the timer, because HandleMouseUp reads a null m_clickTimer as
// no click being held.
void ScrollFrameLayer::InvalidateClickTimer()
{
    if (m_clickTimer)
        compat::RemoveEventLoopTimer(m_clickTimer);
    m_clickTimer = nullptr;
}

// Runs when the double-click interval ends. The timer is dropped first, so that a button released
// later finds m_clickTimer null and HandleMouseUp delivers the click itself.
void ScrollFrameLayer::WaitForDoubleClickTime()
{
    const compat::CGPoint point = m_heldPoint;
    const std::uint32_t modifiers = m_heldModifiers;
    InvalidateClickTimer();
    // A button still down when the interval ends delivers nothing.
    if (m_mouseUpSeen) {
        HandleSingleClick(point, modifiers);
        m_mouseUpSeen = false;
    }
}

void ScrollFrameLayer::HandleSingleClick(const compat::CGPoint& point, std::uint32_t modifiers)
{
    InvalidateClickTimer();
    // A single click reaches the drawing as a mouse up.
    if (m_content)
        m_content->HandleMouseUp(ToLayer(point, m_content.get()), modifiers);
}

// A press on a bar is handled here and not passed to the content; on the thumb it also records the
// bar as m_target, so that the drags that follow go there. Elsewhere a first click is only held,
// with its flipped point and modifiers, while a higher count goes straight to the content.
void ScrollFrameLayer::HandleMouseClick(const compat::CGPoint& point, std::uint32_t modifiers, std::uint32_t count)
{
    const compat::CGPoint q = FlipPoint(point);
    ScrollBarLayer* bar = GetScrollBarForPoint(point);
    m_target = nullptr;
    if (bar) {
        const compat::CGPoint local = ToLayer(q, bar);
        switch (bar->PartForClick(local)) {
        case ScrollBarLayer::kThumb:
            bar->HandleMouseClickAtPoint(local);
            m_target = bar;
            break;
        case ScrollBarLayer::kAfterThumb:
            bar->PageDown();
            SetNeedsLayout();
            break;
        case ScrollBarLayer::kBeforeThumb:
            bar->PageUp();
            SetNeedsLayout();
            break;
        default:
            break;
        }
        return;
    }
    if (count == 1) {
        m_mouseUpSeen = false;
        InvalidateClickTimer();
        m_heldPoint = q;
        m_heldModifiers = modifiers;
        m_clickTimer = compat::InstallEventLoopTimer(compat::GetDoubleClickTime(), 0,
                                                     [this](compat::EventLoopTimerRef) { WaitForDoubleClickTime(); });
        return;
    }
    if (m_content)
        m_content->HandleMouseClick(ToLayer(q, m_content.get()), modifiers, count);
}

// While the timer runs, the release is only noted, and WaitForDoubleClickTime delivers the click
// at the held point. Once the timer has run out, the click is delivered from here, at the point of
// release.
void ScrollFrameLayer::HandleMouseUp(const compat::CGPoint& point, std::uint32_t modifiers)
{
    const compat::CGPoint q = FlipPoint(point);
    m_mouseUpSeen = true;
    if (m_target) {
        // A scroll bar takes no mouse up of its own.
    } else if (m_content && !m_clickTimer) {
        HandleSingleClick(q, modifiers);
    }
    m_target = nullptr;
    SetNeedsLayout();
}

// m_target decides where the drag goes, so a thumb keeps it even when the pointer leaves the bar.
// The answer is true even if nothing took the drag.
bool ScrollFrameLayer::HandleMouseDragged(const compat::CGPoint& point, const compat::CGPoint& start,
                                          std::uint32_t modifiers)
{
    if (m_target) {
        m_target->HandleMouseDraggedToPoint(ToLayer(FlipPoint(point), m_target));
    } else if (m_content) {
        m_content->HandleMouseDragged(ToLayer(FlipPoint(point), m_content.get()),
                                      ToLayer(FlipPoint(start), m_content.get()), modifiers);
    }
    return true;
}

void ScrollFrameLayer::HandleMouseDragCompleted(const compat::CGPoint& point, const compat::CGPoint& start,
                                                std::uint32_t modifiers)
{
    // A bar does nothing at the end of a drag; the content finishes its own.
    if (!m_target && m_content)
        m_content->HandleMouseDragCompleted(ToLayer(FlipPoint(point), m_content.get()),
                                            ToLayer(FlipPoint(start), m_content.get()), modifiers);
    SetNeedsLayout();
}

// Over a bar the arrow is set and the content is not told of the move, so it cannot put its own
// cursor there.
void ScrollFrameLayer::HandleMouseMoved(const compat::CGPoint& point, std::uint32_t modifiers)
{
    if (GetScrollBarForPoint(point)) {
        Cursor_SetCursor(kArrowCursor);
        return;
    }
    if (m_content)
        m_content->HandleMouseMoved(ConvertPointToViewLayer(point), modifiers);
}
