/*
 * Implements a tree of rectangular layers that can be laid out, hit-tested and drawn. A superlayer
 * shares ownership of its sublayers, while each sublayer keeps a plain pointer back, which has to
 * be cleared whenever the two part. Frames are given in the superlayer's coordinates, so drawing
 * and hit-testing shift by the frame origin at each level. Both sort siblings by depth, in
 * opposite directions, so the layer drawn last is the first to be hit.
 */
#include "PluginLayer.h"

#include <algorithm>
#include <cmath>

// Sublayers can outlive this layer when others share them, so their back pointers must not be left
// pointing here.
PluginLayer::~PluginLayer()
{
    for (const auto& layer : m_sublayers)
        layer->m_superlayer = nullptr;
}

void PluginLayer::SetFrame(const compat::CGRect& frame)
{
    const compat::CGSize old = m_frame.size;
    m_frame = frame;
    // A mere move leaves the sublayers alone. The new frame is already in place at this point, so
    // the old size has to be handed over.
    if (old.width != frame.size.width || old.height != frame.size.height)
        ResizeSublayersWithOldSize(old);
}

compat::CGRect PluginLayer::Bounds() const { return compat::CGRectMake(0, 0, m_frame.size.width, m_frame.size.height); }

void PluginLayer::AddSublayer(std::shared_ptr<PluginLayer> layer)
{
    InsertSublayer(std::move(layer), m_sublayers.size());
}

void PluginLayer::InsertSublayer(std::shared_ptr<PluginLayer> layer, std::size_t index)
{
    if (!layer)
        return;
    // Detaching comes before the index is limited, because the layer may already be in this very
    // list. Moving one of three sublayers to index 3 leaves two after the removal, so the index
    // becomes 2, the end.
    layer->RemoveFromSuperlayer();
    layer->m_superlayer = this;
    m_sublayers.insert(m_sublayers.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_sublayers.size())),
                       std::move(layer));
    SetNeedsLayout();
}

void PluginLayer::RemoveFromSuperlayer()
{
    PluginLayer* super = m_superlayer;
    if (!super)
        return;
    // Cleared before the erase, which may release the last reference to this layer; no member is
    // used after that.
    m_superlayer = nullptr;
    auto& list = super->m_sublayers;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& layer) { return layer.get() == this; }),
               list.end());
}

void PluginLayer::SetNeedsLayout()
{
    m_needsLayout = true;
    ++m_layoutRequests;
}

void PluginLayer::SetNeedsDisplay()
{
    m_needsDisplay = true;
    ++m_displayRequests;
}

void PluginLayer::LayoutIfNeeded()
{
    if (m_needsLayout) {
        // Reset before the layout runs, so a request made during it stays set for the next call.
        m_needsLayout = false;
        LayoutSublayers();
    }
    // Copied: a layout may add or remove sublayers.
    const auto sublayers = m_sublayers;
    for (const auto& layer : sublayers)
        layer->LayoutIfNeeded();
}

// Takes a point in the layer's own coordinates. The left and top edges are inside and the right
// and bottom ones outside, so a layer without size contains no point.
bool PluginLayer::ContainsPoint(const compat::CGPoint& point) const
{
    const compat::CGRect b = Bounds();
    return point.x >= b.origin.x && point.x < b.origin.x + b.size.width && point.y >= b.origin.y &&
        point.y < b.origin.y + b.size.height;
}

PluginLayer* PluginLayer::HitTest(const compat::CGPoint& point)
{
    // The point arrives in the superlayer's coordinates. Parts of a sublayer that stick out of
    // this layer cannot be hit, since the test against the own bounds comes first.
    const compat::CGPoint local{point.x - m_frame.origin.x, point.y - m_frame.origin.y};
    if (!ContainsPoint(local))
        return nullptr;
    // Upper layers first: the greater depth, and among equal depths the later sibling.
    std::vector<std::shared_ptr<PluginLayer>> ordered(m_sublayers.rbegin(), m_sublayers.rend());
    // The list was reversed beforehand and the sort is stable: siblings A, B, C with depths 0, 1,
    // 0 are tried as B, C, A.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& x, const auto& y) { return x->ZPosition() > y->ZPosition(); });
    for (const auto& layer : ordered)
        if (PluginLayer* hit = layer->HitTest(local))
            return hit;
    return this;
}

// Adds up the frame origins up to and including the topmost layer's: (1, 1) in a layer at (10, 5)
// whose superlayer is at (100, 0) becomes (111, 6).
compat::CGPoint PluginLayer::ToRoot(compat::CGPoint point) const
{
    for (const PluginLayer* layer = this; layer; layer = layer->m_superlayer) {
        point.x += layer->m_frame.origin.x;
        point.y += layer->m_frame.origin.y;
    }
    return point;
}

compat::CGPoint PluginLayer::ConvertPointToLayer(const compat::CGPoint& point, const PluginLayer* other) const
{
    const compat::CGPoint root = ToRoot(point);
    // A null target means the coordinates outside the topmost layer, so nothing is subtracted.
    const compat::CGPoint origin = other ? other->ToRoot({0, 0}) : compat::CGPoint{0, 0};
    return {root.x - origin.x, root.y - origin.y};
}

void PluginLayer::Render(compat::CGContextRef context)
{
    if (!context)
        return;
    m_needsDisplay = false;
    // Paired with the restore at the end, so the shift, alpha and flip do not leak into siblings
    // drawn next.
    compat::CGContextSaveGState(context);
    compat::CGContextTranslateCTM(context, m_frame.origin.x, m_frame.origin.y);
    compat::CGContextSetAlpha(context, m_opacity);
    const compat::CGRect b = Bounds();
    if (m_background.alpha > 0 && m_opacity > 0) {
        compat::CGContextSetRGBFillColor(context, m_background.red, m_background.green, m_background.blue,
                                         m_background.alpha);
        // The radius is limited to half the shorter side so that the corner arcs cannot overlap:
        // 30 on a 100 by 40 layer becomes 20.
        const double r = std::min({m_cornerRadius, b.size.width / 2, b.size.height / 2});
        if (r > 0) {
            const double x0 = b.origin.x, y0 = b.origin.y, x1 = x0 + b.size.width, y1 = y0 + b.size.height;
            constexpr double kPi = 3.14159265358979323846;
            compat::CGContextBeginPath(context);
            // The four arcs run from -90 to 270 degrees, and Quartz joins the end of one to the
            // start of the next with a straight line, which forms the sides.
            compat::CGContextAddArc(context, x1 - r, y0 + r, r, -kPi / 2, 0, false);
            compat::CGContextAddArc(context, x1 - r, y1 - r, r, 0, kPi / 2, false);
            compat::CGContextAddArc(context, x0 + r, y1 - r, r, kPi / 2, kPi, false);
            compat::CGContextAddArc(context, x0 + r, y0 + r, r, kPi, 3 * kPi / 2, false);
            compat::CGContextClosePath(context);
            compat::CGContextFillPath(context);
        } else {
            compat::CGContextFillRect(context, b);
        }
    }
    if (m_flipped) {
        // Turns the y axis round within the layer, so y = 0 lands at the height and y = height at
        // 0. The background was filled before and is not affected.
        compat::CGContextTranslateCTM(context, 0, b.size.height);
        compat::CGContextScaleCTM(context, 1, -1);
    }
    if (m_opacity > 0)
        DrawInContext(context);
    auto ordered = m_sublayers;
    // Lowest depth first, so higher layers paint over lower ones; the stable sort keeps siblings
    // of equal depth in list order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->ZPosition() < b->ZPosition(); });
    for (const auto& layer : ordered)
        if (m_opacity > 0)
            layer->Render(context);
    compat::CGContextRestoreGState(context);
}
