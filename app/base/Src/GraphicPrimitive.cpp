/*
 * Describes one drawing step as a plain record whose kind and operation tell which of its other
 * fields carry meaning. Each constructor fills the fields for one sort of step, such as a shape, a
 * text, a color, a dash or a scale, and leaves the rest at their defaults. GetRect gives the
 * extent from the points or from the stored rectangle.
 */
#include "GraphicPrimitive.h"

#include <algorithm>

GraphicPrimitive::GraphicPrimitive(const Rect& rect, PrimitiveOperation operation, std::int32_t width,
                                   PrimitiveType kind, double radius)
    : kind(kind)
    , operation(operation)
    , rect(rect)
    , width(width)
    , radius(radius)
{
}

GraphicPrimitive::GraphicPrimitive(const std::vector<Point>& points, PrimitiveOperation operation, std::int32_t width,
                                   PrimitiveType kind, bool closed)
    : kind(kind)
    , operation(operation)
    , points(points)
    , width(width)
    , closed(closed)
{
}

GraphicPrimitive::GraphicPrimitive(PrimitiveOperation operation)
    : kind(kNone)
    , operation(operation)
{
}

GraphicPrimitive::GraphicPrimitive(const std::string& text, const Rect& rect)
    : kind(kText)
    , operation(kDrawText)
    , text(text)
    , rect(rect)
{
}

GraphicPrimitive::GraphicPrimitive(const StyledString<char>& text, const Rect& rect)
    : kind(kStyledText)
    , operation(kDrawText)
    , styledText(text)
    , rect(rect)
{
}

GraphicPrimitive::GraphicPrimitive(double dashLength)
    : kind(kNone)
    , operation(kDash)
{
    // The dash length has no field of its own and travels in rect.top, so a reader must check for
    // kDash before taking rect as an area.
    rect.top = dashLength;
}

GraphicPrimitive::GraphicPrimitive(const ZVColor& color, PrimitiveOperation operation)
    : kind(kColor)
    , operation(operation)
    , color(color)
    , closed(false)
{
}

// Stores the pointer, not a copy, so the DocScale must outlive the primitive.
GraphicPrimitive::GraphicPrimitive(const DocScale* scale)
    : kind(kNone)
    , operation(kPushScale)
    , closed(false)
    , scale(scale)
{
}

GraphicPrimitive::Rect GraphicPrimitive::GetRect() const
{
    // Only kPolygon is measured by its points; other kinds use rect even if they were built from
    // points. Fewer than two points give an empty rectangle.
    if (kind == kPolygon) {
        if (points.size() < 2)
            return {};
        Rect bounds{points[0].y, points[0].x, points[0].y, points[0].x};
        for (const Point& p : points) {
            bounds.top = std::min(bounds.top, p.y);
            bounds.left = std::min(bounds.left, p.x);
            bounds.bottom = std::max(bounds.bottom, p.y);
            bounds.right = std::max(bounds.right, p.x);
        }
        return bounds;
    }
    // Puts the edges in order, so a rectangle given with top 8 and bottom 3 comes back as 3 and 8.
    return {std::min(rect.top, rect.bottom), std::min(rect.left, rect.right), std::max(rect.top, rect.bottom),
            std::max(rect.left, rect.right)};
}
