#pragma once
// A small tree of drawing layers composited with Cairo, shared by the application's
// layer-backed document view and the plug-in's layer view. Each layer has a frame in its
// superlayer's coordinates, its own coordinates from (0, 0) to the frame's size (y up; a
// geometry-flipped layer runs y down from its top left, for its own drawing and its
// sublayers), a background, a border, an opacity, a depth among its siblings, a name and a
// hidden flag. Layout and redraw are asked for and run later (LayoutIfNeeded, Render); a layer
// draws itself in DrawInContext, by default through its delegate. Main thread only.

#include "compatQuartz.h"

#include <memory>
#include <string>
#include <vector>

namespace compat {

class CALayer;

// What an owner does for a layer it serves: draw its content (in the layer's own coordinates,
// the context clipped to its bounds).
class CALayerDelegate {
public:
    virtual ~CALayerDelegate() = default;
    virtual void DrawLayerInContext(CALayer& layer, CGContextRef context) = 0;
};

class CALayer {
public:
    struct Color {
        double red = 0, green = 0, blue = 0, alpha = 0;
    };

    CALayer() = default;
    virtual ~CALayer();
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    const CGRect& Frame() const { return m_frame; }
    // A new size lays the sublayers out again.
    void SetFrame(const CGRect& frame);
    // The layer's own coordinates: the bounds origin (at the frame's corner: bottom left, or
    // top left when flipped) and the frame's size.
    CGRect Bounds() const;
    const CGPoint& BoundsOrigin() const { return m_boundsOrigin; }
    void SetBoundsOrigin(const CGPoint& origin) { m_boundsOrigin = origin; }

    bool IsHidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }
    float Opacity() const { return m_opacity; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    bool IsOpaque() const { return m_opaque; }
    void SetOpaque(bool opaque) { m_opaque = opaque; }
    const Color& Background() const { return m_background; }
    void SetBackground(const Color& color) { m_background = color; }
    const Color& BorderColor() const { return m_borderColor; }
    void SetBorderColor(const Color& color) { m_borderColor = color; }
    double BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(double width) { m_borderWidth = width; }
    double CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(double radius) { m_cornerRadius = radius; }
    // A sharp copy of the background in black at this opacity, moved by the offset (y up).
    float ShadowOpacity() const { return m_shadowOpacity; }
    void SetShadowOpacity(float opacity) { m_shadowOpacity = opacity; }
    const CGSize& ShadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(const CGSize& offset) { m_shadowOffset = offset; }
    double ZPosition() const { return m_z; }
    void SetZPosition(double z) { m_z = z; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // A flip by (1, -1) about the layer's middle: its own coordinates run y down.
    bool IsFlipped() const { return m_flipped; }
    void SetFlipped(bool flipped) { m_flipped = flipped; }

    CALayerDelegate* Delegate() const { return m_delegate; }
    // Not owned.
    void SetDelegate(CALayerDelegate* delegate) { m_delegate = delegate; }

    void AddSublayer(std::shared_ptr<CALayer> layer);
    // At the index among the sublayers (0 the lowest; past the end: on top).
    void InsertSublayer(std::shared_ptr<CALayer> layer, std::size_t index);
    void RemoveFromSuperlayer();
    CALayer* Superlayer() const { return m_superlayer; }
    // The top of this layer's tree.
    CALayer* RootLayer();
    const std::vector<std::shared_ptr<CALayer>>& Sublayers() const { return m_sublayers; }

    void SetNeedsLayout();
    virtual void SetNeedsDisplay();
    // Marks a part (own coordinates) for redrawing; the parts add up until the next Render.
    void SetNeedsDisplayInRect(const CGRect& rect);
    bool NeedsLayout() const { return m_needsLayout; }
    bool NeedsDisplay() const { return m_needsDisplay; }
    // The union of the parts marked since the last Render (the bounds after SetNeedsDisplay).
    const CGRect& DirtyRect() const { return m_dirty; }
    // How often a layout and a redraw were asked for.
    int LayoutRequests() const { return m_layoutRequests; }
    int DisplayRequests() const { return m_displayRequests; }
    // How often the layer drew its content.
    int DrawCount() const { return m_drawCount; }
    // Runs the pending layouts of this layer and its sublayers, top down.
    void LayoutIfNeeded();
    virtual void LayoutSublayers() { }
    // Called with the old size when the frame's size changed.
    virtual void ResizeSublayersWithOldSize(const CGSize&) { SetNeedsLayout(); }

    // The deepest shown layer (this one or below, upper siblings first) whose bounds hold the
    // point, given in the superlayer's coordinates; null when none does.
    virtual CALayer* HitTest(const CGPoint& point);
    // Whether the point, in the layer's own coordinates, lies in its bounds.
    bool ContainsPoint(const CGPoint& point) const;
    // A point of this layer's coordinates in the other layer's (both in one tree; null: the
    // coordinates of this tree's root's superlayer).
    CGPoint ConvertPointToLayer(const CGPoint& point, const CALayer* other) const;
    CGPoint ConvertPointFromLayer(const CGPoint& point, const CALayer* other) const;
    CGRect ConvertRectToLayer(const CGRect& rect, const CALayer* other) const;

    // Paints the tree into the context in this layer's superlayer's coordinates; hidden layers
    // and their sublayers are left out.
    void Render(CGContextRef context);
    virtual void DrawInContext(CGContextRef context);

    // Composites the tree of `root` into a new transparent bitmap of the root's frame size
    // (whole pixels, y up like every bitmap context; the root's origin at the bitmap's bottom
    // left). The caller releases it. Null for an empty frame.
    static CGContextRef RenderToBitmap(CALayer& root);

private:
    CGPoint ToSuper(const CGPoint& point) const;
    CGPoint FromSuper(const CGPoint& point) const;
    void RenderWithAlpha(CGContextRef context, double alpha);

    CGRect m_frame{};
    CGPoint m_boundsOrigin{};
    bool m_hidden = false;
    float m_opacity = 1;
    bool m_opaque = false;
    Color m_background{};
    Color m_borderColor{};
    double m_borderWidth = 0;
    double m_cornerRadius = 0;
    float m_shadowOpacity = 0;
    CGSize m_shadowOffset{0, -3};
    double m_z = 0;
    std::string m_name;
    bool m_flipped = false;
    CALayerDelegate* m_delegate = nullptr;
    CALayer* m_superlayer = nullptr;
    std::vector<std::shared_ptr<CALayer>> m_sublayers;
    bool m_needsLayout = true;
    bool m_needsDisplay = true;
    CGRect m_dirty{};
    int m_layoutRequests = 0;
    int m_displayRequests = 0;
    int m_drawCount = 0;
};

}  // namespace compat
