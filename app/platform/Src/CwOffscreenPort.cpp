#include "CwOffscreenPort.h"

using namespace compat;

CwOffscreenPort::CwOffscreenPort(CwPortBase*& parent, const LongRect& rect)
    : m_rect(rect)
{
    m_parent = parent;
    auto* quartz = dynamic_cast<CwPortMacCarbon*>(parent);
    CGContextRef context = quartz ? quartz->GetQuartzContext() : nullptr;
    if (context)
        m_layer = CGLayerCreateWithContext(
            context, CGSize{static_cast<double>(rect.right - rect.left), static_cast<double>(rect.bottom - rect.top)});
}

CwOffscreenPort::~CwOffscreenPort() { CGLayerRelease(m_layer); }

CGContextRef CwOffscreenPort::GetQuartzContext()
{
    if (!m_layer)
        return nullptr;
    CGContextRef context = CGLayerGetContext(m_layer);
    if (!m_placed) {
        const CGAffineTransform t = CGContextGetCTM(context);
        if (t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0)
            CGContextTranslateCTM(context, -static_cast<double>(m_rect.left), -static_cast<double>(m_rect.top));
        m_placed = true;
    }
    return context;
}

CGContextRef CwOffscreenPort::GetRawQuartzContext() { return GetQuartzContext(); }

void CwOffscreenPort::BlitIntoPort(CwPortBase*& destination, const LongRect& source, const LongRect& target, short)
{
    auto* quartz = dynamic_cast<CwPortMacCarbon*>(destination);
    CGContextRef into = quartz ? quartz->GetQuartzContext() : nullptr;
    if (!m_layer || !into)
        return;
    CGContextFlush(GetQuartzContext());
    CGContextSaveGState(into);
    CGRect clip = CurRectToCGRect(target);
    clip.origin.y -= 1;
    clip.size.height += 1;
    CGContextClipToRect(into, clip);
    const CGPoint at{static_cast<double>(target.left - source.left + m_rect.left),
                     static_cast<double>(target.top - source.top + m_rect.top)};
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
