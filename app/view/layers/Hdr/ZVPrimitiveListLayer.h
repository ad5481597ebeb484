#pragma once
// A layer that replays recorded drawing: lists of graphic primitives keyed by a level, drawn in
// ascending level order whenever the layer draws. Grids, rulers, highlights and tracking
// feedback are recorded once and replayed here, so hover and drag feedback never redraw the
// page underneath.

#include "GraphicPrimitive.h"

#include "compatLayer.h"

#include <map>
#include <memory>
#include <vector>

class ZVPrimitiveListLayer : public compat::CALayer {
public:
    using PrimitiveMap = std::map<int, std::vector<GraphicPrimitive>>;

    ZVPrimitiveListLayer() = default;
    ~ZVPrimitiveListLayer() override;

    // Stores the scale (document units per pixel; 0: the screen scale) and redraws when it
    // changed (a NaN always counts as changed).
    void SetScale(double scale);
    double RenderingScale() const { return m_renderingScale; }
    void SetUseFlippedDrawing(bool flipped) { m_useFlippedDrawing = flipped; }
    bool UseFlippedDrawing() const { return m_useFlippedDrawing; }
    void SetUseHighlightColors(bool use);
    bool UseHighlightColors() const { return m_useHighlightColors; }

    // Replaces the list at the level; an empty (or null) list removes the level. Asks for a
    // redraw unless the old and the new list were both empty.
    void SetPrimitives(const std::vector<GraphicPrimitive>* list, int level);
    // Drops every level (the map itself) and redraws; an existing empty map stays.
    void ClearPrimitives();
    PrimitiveMap* Primitives() const { return m_primitives; }
    // Neither copies nor frees.
    void SetPrimitiveMap(PrimitiveMap* map) { m_primitives = map; }

    void DrawInContext(compat::CGContextRef context) override;

private:
    PrimitiveMap* m_primitives = nullptr;
    bool m_useHighlightColors = false;
    double m_renderingScale = 0;
    bool m_useFlippedDrawing = false;
};
