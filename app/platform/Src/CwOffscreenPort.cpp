#include "CwOffscreenPort.h"

#include <cmath>

namespace {

// The layer's margin in pixels: the erase reaches a pixel past the rectangle, and a parent whose
// pixel rectangles sit at a sub-pixel offset one more.
constexpr double kMargin = 2;

bool IsTranslation(const compat::CGAffineTransform& t) { return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1; }

}  // namespace

CwOffscreenPort::CwOffscreenPort(CwPortBase*& parent, const LongRect& rect)
    : m_rect(rect)
{
    m_parent = parent;
    auto* quartz = dynamic_cast<CwPortMacCarbon*>(parent);
    compat::CGContextRef context = quartz ? quartz->GetQuartzContext() : nullptr;
    if (!context)
        return;
    // Drawn under the parent's sub-pixel offset, the layer's pixels are the ones the parent would
    // have drawn, and its copy lands on whole pixels without resampling.
    const compat::CGAffineTransform t = CGContextGetCTM(context);
    if (IsTranslation(t) && std::isfinite(t.tx) && std::isfinite(t.ty)) {
        m_subPixelX = t.tx - std::floor(t.tx);
        m_subPixelY = t.ty - std::floor(t.ty);
    }
    m_layer = CGLayerCreateWithContext(context,
                                       compat::CGSize{static_cast<double>(rect.right - rect.left) + 2 * kMargin,
                                                      static_cast<double>(rect.bottom - rect.top) + 2 * kMargin});
}

CwOffscreenPort::~CwOffscreenPort() { CGLayerRelease(m_layer); }

compat::CGContextRef CwOffscreenPort::GetQuartzContext()
{
    if (!m_layer)
        return nullptr;
    compat::CGContextRef context = CGLayerGetContext(m_layer);
    if (!m_placed) {
        const compat::CGAffineTransform t = CGContextGetCTM(context);
        if (IsTranslation(t) && t.tx == 0 && t.ty == 0)
            CGContextTranslateCTM(context, kMargin + m_subPixelX - static_cast<double>(m_rect.left),
                                  kMargin + m_subPixelY - static_cast<double>(m_rect.top));
        m_placed = true;
    }
    return context;
}

compat::CGContextRef CwOffscreenPort::GetRawQuartzContext() { return GetQuartzContext(); }

void CwOffscreenPort::BlitIntoPort(CwPortBase*& destination, const LongRect& source, const LongRect& target, short)
{
    auto* quartz = dynamic_cast<CwPortMacCarbon*>(destination);
    compat::CGContextRef into = quartz ? quartz->GetQuartzContext() : nullptr;
    if (!m_layer || !into)
        return;
    CGContextFlush(GetQuartzContext());
    // The layer's first pixel in the destination's coordinates, moved onto a whole device pixel.
    compat::CGPoint at{static_cast<double>(target.left - source.left + m_rect.left) - kMargin - m_subPixelX,
                       static_cast<double>(target.top - source.top + m_rect.top) - kMargin - m_subPixelY};
    const compat::CGAffineTransform t = CGContextGetCTM(into);
    if (IsTranslation(t) && std::isfinite(t.tx) && std::isfinite(t.ty)) {
        at.x = std::round(at.x + t.tx) - t.tx;
        at.y = std::round(at.y + t.ty) - t.ty;
    }
    // The source rectangle's pixels and the margin around them, whole pixels only.
    const double left = at.x + static_cast<double>(source.left - m_rect.left);
    const double top = at.y + static_cast<double>(source.top - m_rect.top);
    const compat::CGRect clip =
        compat::CGRectMake(left, top, static_cast<double>(source.right - source.left) + 2 * kMargin,
                           static_cast<double>(source.bottom - source.top) + 2 * kMargin);
    CGContextSaveGState(into);
    CGContextClipToRect(into, clip);
    CGContextDrawLayerAtPoint(into, at, m_layer);
    CGContextRestoreGState(into);
}

short NewTempGWorld(CwPortBase*& port, CwPortBase*& result, int, const qk::RectTemplate<long>& rect)
{
    result = new CwOffscreenPort(port, rect);
    return 0;
}

void DisposeTempGWorld(CwPortBase*& port)
{
    delete port;
    port = nullptr;
}

void DisposeAllTempGWorlds() { }

void BitMap_Copy(CwPortBase*& source, CwPortBase*& destination, const qk::RectTemplate<long>& sourceRect,
                 const qk::RectTemplate<long>& destinationRect, short mode, void*)
{
    if (!source || source == destination)
        return;
    if (auto* offscreen = dynamic_cast<CwOffscreenPort*>(source))
        offscreen->BlitIntoPort(destination, sourceRect, destinationRect, mode);
}
