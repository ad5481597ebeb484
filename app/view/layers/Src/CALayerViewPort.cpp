/*
 * Lets document drawing code work against a layer: invalidations mark the layer for redraw, while
 * highlights, overlays and the text caret go to the document layer found by walking up from
 * m_layer. The port finds that document layer anew at each call, so on a layer outside a document
 * those requests are dropped. CATrackAndHighlightPort is the variant for tracking and typing: it
 * can swallow invalidations, sends highlights straight to a given highlight layer and collects
 * them, so that the track pass can replay them once the tracker has run.
 */
#include "CALayerViewPort.h"

#include "DragTrackers.h"
#include "ZVDocumentLayer.h"
#include "ZVPrimitiveListLayer.h"

CALayerViewPort::CALayerViewPort(std::shared_ptr<compat::CALayer> layer, bool flipTextAndImages,
                                 compat::CGContextRef context)
    : m_layer(std::move(layer))
    , m_flipTextAndImages(flipTextAndImages)
{
    if (context)
        SetQuartzContext(context);
}

CALayerViewPort::~CALayerViewPort() { SetQuartzContext(nullptr); }

// The search starts at m_layer itself, so a port on the document layer and one on a sublayer both
// find it.
ZVDocumentLayer* CALayerViewPort::GetDocumentLayer() const
{
    for (compat::CALayer* layer = m_layer.get(); layer; layer = layer->Superlayer())
        if (auto* document = dynamic_cast<ZVDocumentLayer*>(layer))
            return document;
    return nullptr;
}

CwPortBase::LongRect CALayerViewPort::GetRect()
{
    if (!m_layer)
        return {};
    // The rectangle starts at 0, 0 whatever the frame's origin, in the order top, left, bottom,
    // right. Fractions are cut off: a frame 200.7 wide and 100.2 high gives bottom 100 and right
    // 200.
    const compat::CGRect frame = m_layer->Frame();
    return LongRect{0, 0, static_cast<long>(frame.size.height), static_cast<long>(frame.size.width)};
}

std::shared_ptr<DragTrackingHandler> CALayerViewPort::GetDragTracker(Page* page, const DoublePoint& point, bool copy,
                                                                     int count, bool allow)
{
    // The document layer prepares and draws the lasso drag on its own track pass.
    ZVDocumentLayer* document = GetDocumentLayer();
    if (!document)
        return {};
    // The system's drag and drop takes over only if the layer supports it, count is 0 and the
    // caller allows it. HandleMouseDraggedToPoint reads this choice back from the tracker and then
    // keeps no tracker of its own.
    const bool handOff = document->SupportsOSDrags() && count == 0 && allow;
    return std::make_shared<DragTrackingHandler>(page, point, copy, false, handOff);
}

void CALayerViewPort::InvalidateLayer(const LongRect* rect)
{
    if (!m_layer)
        return;
    // A null rectangle means the whole layer; otherwise one extra row below the bottom is redrawn
    // as well, so top 10 and bottom 20 give a height of 11.
    if (!rect)
        m_layer->SetNeedsDisplay();
    else
        m_layer->SetNeedsDisplayInRect(
            compat::CGRectMake(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top + 1));
}

// The rectangle is ignored and the whole layer redrawn; InvalidateRects is the call that keeps to
// the given areas.
void CALayerViewPort::InvalRect(const LongRect&) { InvalidateLayer(nullptr); }

void CALayerViewPort::InvalidateRects(const std::vector<LongRect>& rects)
{
    for (const LongRect& rect : rects)
        InvalidateLayer(&rect);
}

void CALayerViewPort::RedrawDocumentFrameAndGrid()
{
    if (ZVDocumentLayer* document = GetDocumentLayer()) {
        // The size is checked before the delegate hears of the rulers, so a needed layout has
        // already been requested by then.
        document->SyncPageSize();
        if (DocumentLayerDelegate* delegate = document->GetDocumentLayerDelegate())
            delegate->UpdateRulers(nullptr);
    }
}

void CALayerViewPort::EraseRect(const LongRect& rect)
{
    // Only a port made for a drawing pass has a context; without one there is nothing to clear.
    compat::CGContextRef context = GetQuartzContext();
    if (!context)
        return;
    compat::CGContextClearRect(
        context, compat::CGRectMake(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top + 1));
}

void CALayerViewPort::RenderPrimitives(const std::vector<GraphicPrimitive>& list, bool)
{
    ZVDocumentLayer* document = GetDocumentLayer();
    // Level 3 replays after levels 1 and 2, which ClipAndHighlightPrimitives fills, so this list
    // lands on top of them.
    if (ZVPrimitiveListLayer* highlight = document ? document->HighlightLayer() : nullptr)
        highlight->SetPrimitives(&list, 3);
}

void CALayerViewPort::ClipAndHighlightPrimitives(const std::vector<GraphicPrimitive>& list, LongRect&, bool obliterate)
{
    ZVDocumentLayer* document = GetDocumentLayer();
    ZVPrimitiveListLayer* highlight = document ? document->HighlightLayer() : nullptr;
    if (!highlight)
        return;
    highlight->SetUseHighlightColors(true);
    highlight->SetPrimitives(&list, obliterate ? 2 : 1);
    highlight->SetNeedsDisplay();
}

void CALayerViewPort::InvalidateHighlightLayer()
{
    if (ZVDocumentLayer* document = GetDocumentLayer())
        document->InvalidateHighlightLayer();
}

void CALayerViewPort::DrawTextCursorInRectangle(const LongRect& rect, const ZVColor& color)
{
    ZVDocumentLayer* document = GetDocumentLayer();
    if (!document)
        return;
    // The high byte of each 16-bit channel.
    const compat::CALayer::Color caret{(color.red >> 8) / 255.0, (color.green >> 8) / 255.0, (color.blue >> 8) / 255.0,
                                       (color.alpha >> 8) / 255.0};
    // The caret is a layer of its own, so showing, moving or hiding it does not redraw the page.
    document->ShowTextCursorInRectangle(
        compat::CGRectMake(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), caret);
}

void CALayerViewPort::HideTextCursor()
{
    if (ZVDocumentLayer* document = GetDocumentLayer())
        document->HideTextCursor();
}

void CALayerViewPort::SetOverlayPrimitives(const std::vector<GraphicPrimitive>& list, int level)
{
    // A port on a primitive list layer records there directly. For other layers the search for a
    // document layer begins at the superlayer, and without one the list is dropped.
    if (auto* own = dynamic_cast<ZVPrimitiveListLayer*>(m_layer.get())) {
        own->SetUseHighlightColors(true);
        own->SetPrimitives(&list, level);
        return;
    }
    for (compat::CALayer* layer = m_layer ? m_layer->Superlayer() : nullptr; layer; layer = layer->Superlayer())
        if (auto* document = dynamic_cast<ZVDocumentLayer*>(layer)) {
            document->SetHighlightingPrimitives(list, level);
            return;
        }
}

CATrackAndHighlightPort::CATrackAndHighlightPort(std::shared_ptr<compat::CALayer> layer, compat::CGContextRef context,
                                                 bool passInvalidations, ZVPrimitiveListLayer* highlightLayer)
    : CALayerViewPort(std::move(layer), true, context)
    , m_passInvalidations(passInvalidations)
    , m_highlightLayer(highlightLayer)
{
}

void CATrackAndHighlightPort::InvalRect(const LongRect& rect)
{
    // With passing off, what a tracker invalidates while it draws does not mark the layer dirty
    // again.
    if (m_passInvalidations)
        CALayerViewPort::InvalRect(rect);
}

void CATrackAndHighlightPort::InvalidateRects(const std::vector<LongRect>& rects)
{
    if (m_passInvalidations)
        CALayerViewPort::InvalidateRects(rects);
}

void CATrackAndHighlightPort::RenderPrimitives(const std::vector<GraphicPrimitive>& list, bool)
{
    if (!m_highlightLayer)
        return;
    m_highlightLayer->SetPrimitives(&list, 1);
    m_highlightLayer->SetNeedsDisplay();
}

void CATrackAndHighlightPort::ClipAndHighlightPrimitives(const std::vector<GraphicPrimitive>& list, LongRect&,
                                                         bool obliterate)
{
    // The first obliterating list throws away what was collected before, and from then on only
    // obliterating lists are added. Lists A (plain), B (obliterating), C (plain) and D
    // (obliterating) leave B and D.
    if (obliterate) {
        if (!m_obliterated) {
            m_collected.clear();
            m_obliterated = true;
        }
        m_collected.insert(m_collected.end(), list.begin(), list.end());
    } else if (!m_obliterated) {
        m_collected.insert(m_collected.end(), list.begin(), list.end());
    }
    if (!m_highlightLayer)
        return;
    // An empty plain list means no highlight at all, so level 2 is cleared too and no earlier
    // obliterating list stays visible.
    if (list.empty() && !obliterate) {
        m_highlightLayer->SetPrimitives(nullptr, 1);
        m_highlightLayer->SetPrimitives(nullptr, 2);
    }
    m_highlightLayer->SetPrimitives(&list, obliterate ? 2 : 1);
    m_highlightLayer->SetNeedsDisplay();
}
