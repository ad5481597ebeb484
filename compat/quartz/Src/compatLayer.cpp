/*
 * Keeps a tree of rectangular layers, draws it into a graphics context, finds the layer under a
 * point and converts points between layers. A parent owns its sublayers through shared pointers,
 * while a sublayer holds a plain pointer back, which is cleared when it is removed or its parent
 * dies. A layer's frame lies in its parent's coordinates; its bounds have the same size with an
 * origin of their own, and may be flipped. Drawing runs from parent to sublayers with the opacity
 * multiplied on the way, and hit testing visits the layers in the opposite order. Layout is a
 * separate pass that has to run before drawing.
 */
#include "compatLayer.h"

#include <algorithm>
#include <cmath>

namespace compat {

namespace {

// The smallest rectangle around both. An empty one adds nothing, so a cleared dirty area at (0, 0)
// does not stretch the result to the origin: (0, 0, 10, 10) with (20, 5, 10, 10) gives (0, 0, 30,
// 15).
CGRect Union(const CGRect& a, const CGRect& b)
{
    if (a.size.width <= 0 || a.size.height <= 0)
        return b;
    if (b.size.width <= 0 || b.size.height <= 0)
        return a;
    const double x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
    const double x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

void AddRoundedRect(CGContextRef context, const CGRect& b, double radius)
{
    // No more than half the shorter side, or arcs of neighbouring corners would overlap: 100 by 20
    // with radius 15 is drawn with 10.
    const double r = std::min({radius, b.size.width / 2, b.size.height / 2});
    if (r <= 0) {
        CGContextAddRect(context, b);
        return;
    }
    const double x0 = b.origin.x, y0 = b.origin.y, x1 = x0 + b.size.width, y1 = y0 + b.size.height;
    constexpr double kPi = 3.14159265358979323846;
    CGContextBeginPath(context);
    // Starts at the low-y, high-x corner with rising angles. Each further arc is joined to the one
    // before by a straight line, which makes the sides.
    CGContextAddArc(context, x1 - r, y0 + r, r, -kPi / 2, 0, false);
    CGContextAddArc(context, x1 - r, y1 - r, r, 0, kPi / 2, false);
    CGContextAddArc(context, x0 + r, y1 - r, r, kPi / 2, kPi, false);
    CGContextAddArc(context, x0 + r, y0 + r, r, kPi, 3 * kPi / 2, false);
    CGContextClosePath(context);
}

}  // namespace

// Sublayers can outlive their parent when others share them, so their back pointers must not
// dangle.
CALayer::~CALayer()
{
    for (const auto& layer : m_sublayers)
        layer->m_superlayer = nullptr;
}

// The new frame is stored before the sublayers are resized, so the old size has to be passed
// along. A mere move leaves the sublayers alone.
void CALayer::SetFrame(const CGRect& frame)
{
    const CGSize old = m_frame.size;
    m_frame = frame;
    if (old.width != frame.size.width || old.height != frame.size.height)
        ResizeSublayersWithOldSize(old);
}

CGRect CALayer::Bounds() const
{
    return CGRectMake(m_boundsOrigin.x, m_boundsOrigin.y, m_frame.size.width, m_frame.size.height);
}

void CALayer::AddSublayer(std::shared_ptr<CALayer> layer) { InsertSublayer(std::move(layer), m_sublayers.size()); }

void CALayer::InsertSublayer(std::shared_ptr<CALayer> layer, std::size_t index)
{
    // A layer never becomes its own ancestor.
    if (!layer)
        return;
    // Starts at this layer itself, so adding a layer to itself is refused too.
    for (const CALayer* up = this; up; up = up->m_superlayer)
        if (up == layer.get())
            return;
    const auto keep = layer;
    // Has to come before the new parent is set, because removal nulls the back pointer. It may
    // also shorten this very list, so the index is limited afterwards: appending the first of 3
    // sublayers again passes index 3, which becomes 2.
    layer->RemoveFromSuperlayer();
    layer->m_superlayer = this;
    m_sublayers.insert(m_sublayers.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_sublayers.size())),
                       std::move(layer));
    SetNeedsLayout();
}

void CALayer::RemoveFromSuperlayer()
{
    CALayer* super = m_superlayer;
    if (!super)
        return;
    m_superlayer = nullptr;
    auto& list = super->m_sublayers;
    // The last reference may be the list's own: erase after the loop's use of `this`.
    std::shared_ptr<CALayer> self;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            self = *it;
            list.erase(it);
            break;
        }
}

CALayer* CALayer::RootLayer()
{
    CALayer* layer = this;
    while (layer->m_superlayer)
        layer = layer->m_superlayer;
    return layer;
}

void CALayer::SetNeedsLayout()
{
    m_needsLayout = true;
    // Counts the requests, not the layouts: several requests before a pass lead to one layout.
    ++m_layoutRequests;
}

void CALayer::SetNeedsDisplay()
{
    m_needsDisplay = true;
    m_dirty = Bounds();
    ++m_displayRequests;
}

void CALayer::SetNeedsDisplayInRect(const CGRect& rect)
{
    m_needsDisplay = true;
    // Grows the area already dirty, where SetNeedsDisplay replaces it by the whole bounds.
    m_dirty = Union(m_dirty, rect);
    ++m_displayRequests;
}

void CALayer::LayoutIfNeeded()
{
    if (m_needsLayout) {
        // Cleared before the layout runs, so a request made during the layout stays for the next
        // pass.
        m_needsLayout = false;
        LayoutSublayers();
    }
    // Copied: a layout may add or remove sublayers.
    const auto sublayers = m_sublayers;
    for (const auto& layer : sublayers)
        layer->LayoutIfNeeded();
}

// The low edges belong to the layer and the high ones do not, so layers side by side do not both
// claim a point on their common edge.
bool CALayer::ContainsPoint(const CGPoint& point) const
{
    const CGRect b = Bounds();
    return point.x >= b.origin.x && point.x < b.origin.x + b.size.width && point.y >= b.origin.y &&
        point.y < b.origin.y + b.size.height;
}

// From bounds coordinates to the parent's. Flipped, with frame (10, 20, 100, 50) and bounds origin
// (0, 0), the point (5, 10) becomes (15, 60), as 50 - 10 + 20 is 60.
CGPoint CALayer::ToSuper(const CGPoint& point) const
{
    const double y = point.y - m_boundsOrigin.y;
    return {point.x - m_boundsOrigin.x + m_frame.origin.x,
            (m_flipped ? m_frame.size.height - y : y) + m_frame.origin.y};
}

// Undoes ToSuper. Mirroring within the height is its own inverse, so the same expression serves
// both ways.
CGPoint CALayer::FromSuper(const CGPoint& point) const
{
    const double y = point.y - m_frame.origin.y;
    return {point.x - m_frame.origin.x + m_boundsOrigin.x,
            (m_flipped ? m_frame.size.height - y : y) + m_boundsOrigin.y};
}

// The point is in the parent's coordinates. A point outside the bounds ends the search here, so a
// sublayer that sticks out of its parent is not hit there.
CALayer* CALayer::HitTest(const CGPoint& point)
{
    if (m_hidden)
        return nullptr;
    const CGPoint local = FromSuper(point);
    if (!ContainsPoint(local))
        return nullptr;
    // Upper layers first: the greater depth, and among equal depths the later sibling.
    std::vector<std::shared_ptr<CALayer>> ordered(m_sublayers.rbegin(), m_sublayers.rend());
    // The list was copied in reverse, and the stable sort keeps that order among equals: A, B, C
    // with depths 0, 1, 0 are tried as B, C, A.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& x, const auto& y) { return x->ZPosition() > y->ZPosition(); });
    for (const auto& layer : ordered)
        if (CALayer* hit = layer->HitTest(local))
            return hit;
    return this;
}

CGPoint CALayer::ConvertPointToLayer(const CGPoint& point, const CALayer* other) const
{
    CGPoint root = point;
    // Goes one step beyond the root, into the space its frame lies in. That space is the result
    // when no other layer is given.
    for (const CALayer* layer = this; layer; layer = layer->m_superlayer)
        root = layer->ToSuper(root);
    if (!other)
        return root;
    std::vector<const CALayer*> chain;
    for (const CALayer* layer = other; layer; layer = layer->m_superlayer)
        chain.push_back(layer);
    // The way down must begin at the root, so the chain collected upwards is walked backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        root = (*it)->FromSuper(root);
    return root;
}

CGPoint CALayer::ConvertPointFromLayer(const CGPoint& point, const CALayer* other) const
{
    if (other)
        return other->ConvertPointToLayer(point, this);
    CGPoint result = point;
    std::vector<const CALayer*> chain;
    for (const CALayer* layer = this; layer; layer = layer->m_superlayer)
        chain.push_back(layer);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        result = (*it)->FromSuper(result);
    return result;
}

CGRect CALayer::ConvertRectToLayer(const CGRect& rect, const CALayer* other) const
{
    // Two opposite corners are enough, since the conversions only move and mirror. A flip can swap
    // which corner is lower, hence the minimum and the absolute size.
    const CGPoint a = ConvertPointToLayer(rect.origin, other);
    const CGPoint b = ConvertPointToLayer({rect.origin.x + rect.size.width, rect.origin.y + rect.size.height}, other);
    return CGRectMake(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

void CALayer::DrawInContext(CGContextRef context)
{
    if (m_delegate)
        m_delegate->DrawLayerInContext(*this, context);
}

void CALayer::Render(CGContextRef context) { RenderWithAlpha(context, 1); }

void CALayer::RenderWithAlpha(CGContextRef context, double alpha)
{
    if (!context || m_hidden)
        return;
    // Reset before the opacity test: a fully transparent layer counts as displayed, while a hidden
    // one stays dirty.
    m_needsDisplay = false;
    m_dirty = CGRect{};
    const double opacity = alpha * m_opacity;
    if (opacity <= 0)
        return;
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, m_frame.origin.x, m_frame.origin.y);
    CGContextSetAlpha(context, opacity);
    const CGRect frameRect = CGRectMake(0, 0, m_frame.size.width, m_frame.size.height);
    // Drawn before the flip, so the shadow offset follows the parent's axes even in a flipped
    // layer.
    if (m_background.alpha > 0 && m_shadowOpacity > 0) {
        CGContextSetRGBFillColor(context, 0, 0, 0, m_shadowOpacity);
        AddRoundedRect(
            context,
            CGRectMake(m_shadowOffset.width, m_shadowOffset.height, frameRect.size.width, frameRect.size.height),
            m_cornerRadius);
        CGContextFillPath(context);
    }
    if (m_flipped) {
        // Maps y to height - y as ToSuper does: in a layer 50 high, 10 lands at 40.
        CGContextTranslateCTM(context, 0, frameRect.size.height);
        CGContextScaleCTM(context, 1, -1);
    }
    CGContextTranslateCTM(context, -m_boundsOrigin.x, -m_boundsOrigin.y);
    const CGRect b = Bounds();
    if (m_background.alpha > 0) {
        CGContextSetRGBFillColor(context, m_background.red, m_background.green, m_background.blue, m_background.alpha);
        AddRoundedRect(context, b, m_cornerRadius);
        CGContextFillPath(context);
    }
    // The content has a backing of its own: clearing in it never erases the layers below.
    CGContextSaveGState(context);
    // Holds for the content alone. Sublayers and border are drawn after the restore and may reach
    // outside this clip.
    CGContextClipToRect(context, b);
    CGContextBeginTransparencyLayer(context);
    ++m_drawCount;
    DrawInContext(context);
    CGContextEndTransparencyLayer(context);
    CGContextRestoreGState(context);
    // Lowest depth first, and the later sibling on top among equals, so that what is drawn last is
    // what HitTest finds first.
    auto ordered = m_sublayers;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& x, const auto& y) { return x->ZPosition() < y->ZPosition(); });
    for (const auto& layer : ordered)
        layer->RenderWithAlpha(context, opacity);
    // The border lies over the content and the sublayers, inside the bounds.
    if (m_borderWidth > 0 && m_borderColor.alpha > 0) {
        CGContextSetRGBStrokeColor(context, m_borderColor.red, m_borderColor.green, m_borderColor.blue,
                                   m_borderColor.alpha);
        CGContextSetLineWidth(context, m_borderWidth);
        // A stroke is centred on its path, so the path moves in by half the width: a border of 2
        // on 100 by 50 strokes (1, 1, 98, 48).
        const double h = m_borderWidth / 2;
        CGContextStrokeRect(
            context,
            CGRectMake(b.origin.x + h, b.origin.y + h, b.size.width - m_borderWidth, b.size.height - m_borderWidth));
    }
    CGContextRestoreGState(context);
}

// The caller owns the returned context. Fractional sizes round up, and a size the bitmap cannot
// have gives null.
CGContextRef CALayer::RenderToBitmap(CALayer& root)
{
    const int width = static_cast<int>(std::ceil(root.m_frame.size.width));
    const int height = static_cast<int>(std::ceil(root.m_frame.size.height));
    CGContextRef context = CGBitmapContextCreate(width, height);
    if (!context)
        return nullptr;
    root.LayoutIfNeeded();
    CGContextSaveGState(context);
    // Cancels the move to the frame's origin in RenderWithAlpha, so the root fills the bitmap
    // wherever its frame lies.
    CGContextTranslateCTM(context, -root.m_frame.origin.x, -root.m_frame.origin.y);
    root.Render(context);
    CGContextRestoreGState(context);
    CGContextFlush(context);
    return context;
}

}  // namespace compat
