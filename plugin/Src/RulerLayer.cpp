#include "RulerLayer.h"

#include "CwPortMacCarbon.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentRulers.h"
#include "GraphicPrimitive.h"
#include "Page.h"

#include <cairo.h>

#include <vector>

std::shared_ptr<RulerLayer> RulerLayer::Layer() { return std::make_shared<RulerLayer>(); }

void RulerLayer::SetHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    SetBackground({1, 1, 1, hidden ? 0.0 : 1.0});
    SetNeedsLayout();
}

void RulerLayer::LayoutSublayers()
{
    SetOpacity(m_hidden ? 0.0f : 1.0f);
    if (!m_hidden)
        SetFlipped(true);
    SetNeedsDisplay();
}

void RulerLayer::DrawInContext(compat::CGContextRef context)
{
    compat::CGContextSaveGState(context);
    const compat::CGRect b = Bounds();
    compat::CGContextPaintWith(context, compat::CGPaint::Fill, [&b](cairo_t* cr, bool shadow) {
        if (shadow)
            return;
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
        cairo_fill(cr);
        cairo_restore(cr);
    });
    compat::CGContextClipToRect(context, b);
    Page* page = m_document ? m_document->GetMainPage() : nullptr;
    const DocScale* scale = page ? page->GetScale() : nullptr;
    if (scale) {
        CwPortMacCarbon port;
        port.SetQuartzContext(context);
        port.SetScale(scale);
        port.SetThematicFont(kSmallSystemFont);
        port.SetFontSize(10.0);
        const auto measurer = port.MakeFontMeasurer();
        const qk::RectTemplate<long> r(static_cast<long>(b.origin.y), static_cast<long>(b.origin.x),
                                       static_cast<long>(b.origin.y + b.size.height),
                                       static_cast<long>(b.origin.x + b.size.width));
        std::vector<GraphicPrimitive> list;
        if (m_left)
            FillLeftRulerPrimitives(*m_document, r, measurer, *scale, list);
        else
            FillTopRulerPrimitives(*m_document, r, measurer, *scale, list);
        port.RenderPrimitives(list, false);
        port.SetQuartzContext(nullptr);
    }
    compat::CGContextRestoreGState(context);
}
