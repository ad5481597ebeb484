#pragma once
// The layer the layer-backed view hands to the browser: the document's content layer with two
// rulers along its top and left edges and two scroll bars along its right and bottom edges. It
// derives the scroll ranges, thumb proportions and visibility from the drawing's size at the
// current zoom, places the content from the scroll values, centres and zooms the drawing to fit,
// and routes the mouse (plug-in coordinates, y down) to a scroll bar or to the content, holding a
// single click on the content back until the double-click interval has passed.

#include "PluginLayer.h"
#include "RulerLayer.h"
#include "ScrollBarLayer.h"

#include "compatEvents.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>

class Document;

// The drawing inside the frame: its document, the page's bounds in current coordinates, and the
// mouse as the document's view receives it.
class PluginContentLayer : public PluginLayer {
public:
    virtual Document* GetDocument() const = 0;
    // The main page's rectangle in current (pixel) coordinates.
    virtual qk::RectTemplate<long> PageBounds() const;
    virtual void HandleMouseClick(const compat::CGPoint&, std::uint32_t /*modifiers*/, std::uint32_t /*count*/) { }
    virtual void HandleMouseUp(const compat::CGPoint&, std::uint32_t) { }
    virtual void HandleMouseDragged(const compat::CGPoint&, const compat::CGPoint&, std::uint32_t) { }
    virtual void HandleMouseDragCompleted(const compat::CGPoint&, const compat::CGPoint&, std::uint32_t) { }
    virtual void HandleMouseMoved(const compat::CGPoint&, std::uint32_t) { }
    virtual void InvalidateTracker() { }
    virtual void UpdatePrimitiveLists() { }
};

class ScrollFrameLayer : public PluginLayer {
public:
    static constexpr double kThickness = 15;

    static std::shared_ptr<ScrollFrameLayer> Layer();
    ~ScrollFrameLayer() override;

    void SetupRulers();
    void SetupScrollBars();
    // Puts the content below the rulers, gives it to them, and centres it.
    void AddContentLayer(std::shared_ptr<PluginContentLayer> layer);

    RulerLayer* TopRuler() const { return m_topRuler.get(); }
    RulerLayer* LeftRuler() const { return m_leftRuler.get(); }
    ScrollBarLayer* VerticalScroller() const { return m_vertical.get(); }
    ScrollBarLayer* HorizontalScroller() const { return m_horizontal.get(); }
    PluginContentLayer* ContentLayer() const { return m_content.get(); }
    // The caller owns each new adapter.
    std::unique_ptr<ScrollBarLayerWrapper> HorizontalScrollBarWrapper();
    std::unique_ptr<ScrollBarLayerWrapper> VerticalScrollBarWrapper();

    // Ranges, proportions and visibility of the bars and rulers from the drawing's size.
    void SetLayout();
    // Places the content from the scroll values.
    void LayoutSublayers() override;
    void ResizeSublayersWithOldSize(const compat::CGSize& old) override;
    // Scroll values at the preferred centre, then the ranges anew.
    void CenterContent();
    // Shrinks a drawing larger than the drawable area to fit it; one that fits goes to 100 %.
    void ZoomToFit();
    // The middle of the page's objects (or an interesting centre of an empty page), in current
    // coordinates.
    qk::PointTemplate3D<long> PreferredVisibleCenter() const;
    // The frame less the rulers and the shown scroll bars.
    compat::CGRect DrawableFrame() const;

    // A plug-in point (y down) in this frame's coordinates (y up).
    compat::CGPoint FlipPoint(const compat::CGPoint& point) const;
    compat::CGPoint ConvertPointToViewLayer(const compat::CGPoint& point) const;
    // The bar whose strip holds the plug-in point (hidden bars too), or null.
    ScrollBarLayer* GetScrollBarForPoint(const compat::CGPoint& point) const;
    void DoVerticalScroll(long delta);

    // The mouse, in plug-in coordinates.
    void HandleMouseClick(const compat::CGPoint& point, std::uint32_t modifiers, std::uint32_t count);
    void HandleMouseUp(const compat::CGPoint& point, std::uint32_t modifiers);
    bool HandleMouseDragged(const compat::CGPoint& point, const compat::CGPoint& start, std::uint32_t modifiers);
    void HandleMouseDragCompleted(const compat::CGPoint& point, const compat::CGPoint& start, std::uint32_t modifiers);
    void HandleMouseMoved(const compat::CGPoint& point, std::uint32_t modifiers);

    bool IsClickPending() const { return m_clickTimer != nullptr; }

private:
    Document* GetDocument() const;
    // A page origin moved elsewhere goes back to (0, 0) and the content is centred again.
    void CenterContentIfMoved();
    void InvalidateClickTimer();
    void WaitForDoubleClickTime();
    void HandleSingleClick(const compat::CGPoint& point, std::uint32_t modifiers);
    compat::CGPoint ToLayer(const compat::CGPoint& framePoint, const PluginLayer* layer) const;

    std::shared_ptr<RulerLayer> m_topRuler;
    std::shared_ptr<RulerLayer> m_leftRuler;
    std::shared_ptr<ScrollBarLayer> m_vertical;
    std::shared_ptr<ScrollBarLayer> m_horizontal;
    std::shared_ptr<PluginContentLayer> m_content;
    ScrollBarLayer* m_target = nullptr;  // null: the content
    compat::EventLoopTimerRef m_clickTimer = nullptr;
    compat::CGPoint m_heldPoint{};
    std::uint32_t m_heldModifiers = 0;
    bool m_mouseUpSeen = false;
    qk::RectTemplate<long> m_lastBoundsSeen{};
    double m_lastScaleSeen = 0;
};
