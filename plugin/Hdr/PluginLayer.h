#pragma once
// A small layer tree for the plug-in's layer-backed view: each layer has a frame in its
// superlayer's coordinates (origin at the bottom left, y up), a background colour with a corner
// radius, an opacity, a depth among its siblings and a name; layout and redraw are requested and
// run later (LayoutIfNeeded, Render), and rendering paints the tree with Cairo through a drawing
// context. Main thread only.

#include "compatQuartz.h"

#include <memory>
#include <string>
#include <vector>

class PluginLayer {
public:
    struct Color {
        double red = 0, green = 0, blue = 0, alpha = 0;
    };

    PluginLayer() = default;
    virtual ~PluginLayer();
    PluginLayer(const PluginLayer&) = delete;
    PluginLayer& operator=(const PluginLayer&) = delete;

    const compat::CGRect& Frame() const { return m_frame; }
    // A new size lays the sublayers out again.
    void SetFrame(const compat::CGRect& frame);
    // The layer's own coordinates: (0, 0) and the frame's size.
    compat::CGRect Bounds() const;

    float Opacity() const { return m_opacity; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    const Color& Background() const { return m_background; }
    void SetBackground(const Color& color) { m_background = color; }
    double CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(double radius) { m_cornerRadius = radius; }
    double ZPosition() const { return m_z; }
    void SetZPosition(double z) { m_z = z; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // A flip by (1, -1) about the layer's middle for layers that draw y-down.
    bool IsFlipped() const { return m_flipped; }
    void SetFlipped(bool flipped) { m_flipped = flipped; }

    void AddSublayer(std::shared_ptr<PluginLayer> layer);
    // At the index among the sublayers (0 the lowest; past the end: on top).
    void InsertSublayer(std::shared_ptr<PluginLayer> layer, std::size_t index);
    void RemoveFromSuperlayer();
    PluginLayer* Superlayer() const { return m_superlayer; }
    const std::vector<std::shared_ptr<PluginLayer>>& Sublayers() const { return m_sublayers; }

    void SetNeedsLayout();
    virtual void SetNeedsDisplay();
    bool NeedsLayout() const { return m_needsLayout; }
    bool NeedsDisplay() const { return m_needsDisplay; }
    // How often a layout and a redraw were asked for.
    int LayoutRequests() const { return m_layoutRequests; }
    int DisplayRequests() const { return m_displayRequests; }
    // Runs the pending layouts of this layer and its sublayers, top down.
    void LayoutIfNeeded();
    virtual void LayoutSublayers() { }
    // Called with the old size when the frame's size changed.
    virtual void ResizeSublayersWithOldSize(const compat::CGSize&) { SetNeedsLayout(); }

    // The deepest layer (this one or below, upper siblings first) whose bounds hold the point,
    // given in the superlayer's coordinates; null when none does.
    virtual PluginLayer* HitTest(const compat::CGPoint& point);
    bool ContainsPoint(const compat::CGPoint& point) const;
    // A point of this layer's coordinates in the other layer's (both in one tree).
    compat::CGPoint ConvertPointToLayer(const compat::CGPoint& point, const PluginLayer* other) const;

    // Paints the tree into the context in this layer's superlayer's coordinates.
    void Render(compat::CGContextRef context);
    virtual void DrawInContext(compat::CGContextRef) { }

private:
    compat::CGPoint ToRoot(compat::CGPoint point) const;

    compat::CGRect m_frame{};
    float m_opacity = 1;
    Color m_background{};
    double m_cornerRadius = 0;
    double m_z = 0;
    std::string m_name;
    bool m_flipped = false;
    PluginLayer* m_superlayer = nullptr;
    std::vector<std::shared_ptr<PluginLayer>> m_sublayers;
    bool m_needsLayout = true;
    bool m_needsDisplay = true;
    int m_layoutRequests = 0;
    int m_displayRequests = 0;
};
