#pragma once
// Drawing ports bound to layers. A layer port draws into the context of the layer's drawing
// pass (none outside one); what a window port would do on the screen (invalidation, highlights,
// the text cursor, drag tracking, the frame and grid) becomes messages to the layers of the
// document layer above it. The track-and-highlight port routes highlight and tracking feedback
// into the highlight layer and collects one pass's highlights.

#include "CwPortMacCarbon.h"
#include "GraphicPrimitive.h"

#include "compatLayer.h"

#include <memory>
#include <vector>

class ZVDocumentLayer;
class ZVPrimitiveListLayer;

class CALayerViewPort : public CwPortMacCarbon {
public:
    // The layer is held for the port's life; the context (retained) when given.
    CALayerViewPort(std::shared_ptr<compat::CALayer> layer, bool flipTextAndImages, compat::CGContextRef context);
    ~CALayerViewPort() override;

    compat::CALayer* Layer() const { return m_layer.get(); }
    // The first document layer from the port's layer up its superlayers; null when none.
    ZVDocumentLayer* GetDocumentLayer() const;
    void* PluginInstance() const { return m_pluginInstance; }
    void SetPluginInstance(void* instance) { m_pluginInstance = instance; }

    // The layer frame in the port's own coordinates: (0, 0) to the frame's size.
    LongRect GetClipRect() override { return GetRect(); }
    LongRect GetRect() override;
    CwWindowRef GetWindow() override { return nullptr; }
    std::shared_ptr<DragTrackingHandler> GetDragTracker(Page* page, const DoublePoint& point, bool copy, int count,
                                                        bool allow) override;
    void InvalRect(const LongRect& rect) override;
    void InvalidateRects(const std::vector<LongRect>& rects) override;
    void RedrawDocumentFrameAndGrid() override;
    bool IsNativelyDoubleBuffered() override { return true; }
    bool UseOSDragAndDrop() override { return false; }
    void EraseRect(const LongRect& rect) override;
    void RenderPrimitives(const std::vector<GraphicPrimitive>& list, bool highlight) override;
    void ClipAndHighlightPrimitives(const std::vector<GraphicPrimitive>& list, LongRect& clip,
                                    bool obliterate) override;
    void InvalidateHighlightLayer() override;
    bool HasTextCursorBlinkingSupport() override { return true; }
    void DrawTextCursorInRectangle(const LongRect& rect, const ZVColor& color) override;
    void HideTextCursor() override;
    bool NeedsToFlipTextAndImages() override { return m_flipTextAndImages; }
    // The list to the port's own layer when it is a primitive list layer, else to the first
    // layer above that takes highlighting primitives; the rectangles are not used.
    void SetOverlayPrimitives(const std::vector<GraphicPrimitive>& list, int level);

    // The platform port's own primitive renderer, for layers that replay lists.
    void DrawPrimitivesDirectly(const std::vector<GraphicPrimitive>& list, bool highlight)
    {
        CwPortMacCarbon::RenderPrimitives(list, highlight);
    }

protected:
    void InvalidateLayer(const LongRect* rect);

private:
    std::shared_ptr<compat::CALayer> m_layer;
    void* m_pluginInstance = nullptr;
    bool m_flipTextAndImages;
};

class CATrackAndHighlightPort : public CALayerViewPort {
public:
    CATrackAndHighlightPort(std::shared_ptr<compat::CALayer> layer, compat::CGContextRef context,
                            bool passInvalidations, ZVPrimitiveListLayer* highlightLayer);

    void InvalRect(const LongRect& rect) override;
    void InvalidateRects(const std::vector<LongRect>& rects) override;
    void RenderPrimitives(const std::vector<GraphicPrimitive>& list, bool highlight) override;
    void ClipAndHighlightPrimitives(const std::vector<GraphicPrimitive>& list, LongRect& clip,
                                    bool obliterate) override;

    const std::vector<GraphicPrimitive>& CollectedPrimitives() const { return m_collected; }
    bool IsObliterated() const { return m_obliterated; }

private:
    std::vector<GraphicPrimitive> m_collected;
    bool m_obliterated = false;
    bool m_passInvalidations;
    ZVPrimitiveListLayer* m_highlightLayer;
};
