#pragma once
// The interface through which objects draw hover, lasso, error and assignment feedback.
// Declared here with what the drawing-object model asks of it; the tools' subsystem fills it in.

#include "GraphicPrimitive.h"

#include "CwPoly.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

class ObjectHighlighterBase {
public:
    virtual ~ObjectHighlighterBase() = default;

    // A frame round a rectangle in document units.
    virtual void Frame(const qk::RectTemplate<double>& rect) const = 0;
    // A frame round a region (a closed polygon on its own scale).
    virtual void Frame(const CwPoly& region) const = 0;
    // A filled rectangle in document units.
    virtual void Fill(const qk::RectTemplate<double>& rect) const = 0;
    // A hit box (the square handle of a lassoed object) at a point; size 0 is the standard one.
    virtual void DrawOneHitBox(const qk::PointTemplate3D<double>& point, int size) const = 0;
    // A hit box along the segment from a to b, the tolerance (pixels) wide on each side.
    virtual void DrawOneHitBox(const qk::PointTemplate3D<double>& a, const qk::PointTemplate3D<double>& b,
                               int tolerance, bool flag) const = 0;
    virtual void AddPrimitive(const GraphicPrimitive& primitive) const = 0;
};
