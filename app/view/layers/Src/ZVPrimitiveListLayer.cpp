/*
 * Keeps lists of graphic primitives under integer levels and paints them through a temporary view
 * port over the Quartz context it is handed. The setters store state and request a redisplay when
 * that state counts as changed; DrawInContext later reads the map, scale and colour flag they
 * left. The layer owns the map, which is made by the first SetPrimitives call and is null again
 * after a clear that removed something.
 */
#include "ZVPrimitiveListLayer.h"

#include "CALayerViewPort.h"
#include "DocScale.h"
#include "ZVColor.h"

#include <cmath>

ZVPrimitiveListLayer::~ZVPrimitiveListLayer() { delete m_primitives; }

void ZVPrimitiveListLayer::SetScale(double scale)
{
    // A NaN never equals itself, so it always counts as a change.
    if (scale == m_renderingScale)
        return;
    m_renderingScale = scale;
    SetNeedsDisplay();
}

void ZVPrimitiveListLayer::SetUseHighlightColors(bool use)
{
    if (use == m_useHighlightColors)
        return;
    m_useHighlightColors = use;
    SetNeedsDisplay();
}

void ZVPrimitiveListLayer::SetPrimitives(const std::vector<GraphicPrimitive>* list, int level)
{
    if (!m_primitives)
        m_primitives = new PrimitiveMap;
    const bool newEmpty = !list || list->empty();
    bool oldEmpty = true;
    const auto found = m_primitives->find(level);
    if (found != m_primitives->end()) {
        oldEmpty = found->second.empty();
        m_primitives->erase(found);
    }
    // The old entry has to go first, since emplace leaves an existing key as it is.
    if (!newEmpty)
        m_primitives->emplace(level, *list);
    // Only empty to empty is skipped; a non-empty list replaced by an equal one still redraws.
    if (!(oldEmpty && newEmpty))
        SetNeedsDisplay();
}

void ZVPrimitiveListLayer::ClearPrimitives()
{
    if (!m_primitives || m_primitives->empty())
        return;
    delete m_primitives;
    m_primitives = nullptr;
    SetNeedsDisplay();
}

void ZVPrimitiveListLayer::DrawInContext(compat::CGContextRef context)
{
    compat::CGContextSaveGState(context);
    const compat::CGRect bounds = Bounds();
    // Clearing comes before the test for primitives, so an emptied layer loses its old picture.
    compat::CGContextClearRect(context, bounds);
    compat::CGContextClipToRect(context, bounds);
    if (m_primitives && !m_primitives->empty()) {
        // The port holds the layer for its life only: a non-owning handle.
        CALayerViewPort port(std::shared_ptr<compat::CALayer>(std::shared_ptr<compat::CALayer>{}, this),
                             !m_useFlippedDrawing, context);
        DocScale scale(m_renderingScale != 0 ? m_renderingScale : kScreenScale);
        port.SetScale(&scale);
        port.SetThematicFont(kSmallSystemFont);
        port.SetFontSize(10);
        port.SetForeColor(ZVColor(0.0, 0.0, 0.0, 1.0));
        for (const auto& [level, list] : *m_primitives)
            port.DrawPrimitivesDirectly(list, m_useHighlightColors);
    }
    compat::CGContextRestoreGState(context);
}
