#pragma once
// One step of a display list: a shape, a text, a colour, a pen setting or a change of drawing
// state, kept as a plain value so that lists can be built in one place (rulers, hover and lasso
// feedback, adjustment points, curve handles) and played later by a drawing port.
//
// Shapes are in document units and converted by the player with its current scale; widths and
// radii are port pixels.

#include "DocScale.h"
#include "StyledString.h"
#include "ZVColor.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

class GraphicPrimitive {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    // What the player adds to its current path before it carries out the operation.
    enum PrimitiveType : std::int32_t {
        kRectangle = 0,
        kRoundedRectangle = 1,  // a radius of 0 or less is a plain rectangle
        kOval = 2,  // inscribed in the rectangle
        kPolygon = 3,  // closed back to the first point when `closed` is set
        kBezierPath = 4,  // triples (incoming control, anchor, outgoing control); never closed
        kText = 5,
        kStyledText = 6,
        kColor = 7,  // its colour becomes the player's current colour
        kNone = 8,  // carries only its operation
    };

    // What the player does after adding the primitive; other values do nothing.
    enum PrimitiveOperation : std::int32_t {
        kStroke = 0,  // with a line of `width` pixels
        kFill = 1,  // non-zero winding
        kErase = 2,  // fill with the port's back colour
        kClip = 3,  // even-odd rule
        kDrawText = 4,  // at the rectangle's left and top
        kSetFillColor = 5,  // to the current colour
        kSetStrokeColor = 6,
        kDash = 7,  // dashes and gaps of the length kept in rect.top; 0 ends dashing
        kPushScale = 8,
        kPopScale = 9,
        kSaveState = 10,
        kRestoreState = 11,
    };

    // A rectangle, rounded rectangle or oval.
    GraphicPrimitive(const Rect& rect, PrimitiveOperation operation, std::int32_t width, PrimitiveType kind,
                     double radius);
    // A polygon or Bezier path (the points are copied).
    GraphicPrimitive(const std::vector<Point>& points, PrimitiveOperation operation, std::int32_t width,
                     PrimitiveType kind, bool closed);
    // An operation alone (kind none).
    explicit GraphicPrimitive(PrimitiveOperation operation);
    // A plain text placed at the rectangle's left and top.
    GraphicPrimitive(const std::string& text, const Rect& rect);
    GraphicPrimitive(const StyledString<char>& text, const Rect& rect);
    // A dash primitive of that length in pixels (0 ends dashing).
    explicit GraphicPrimitive(double dashLength);
    // A colour primitive; the operation is 5 (fill) or 6 (stroke).
    GraphicPrimitive(const ZVColor& color, PrimitiveOperation operation);
    // Makes the scale current (none keeps the current one); not owned.
    explicit GraphicPrimitive(const DocScale* scale);
    GraphicPrimitive(const GraphicPrimitive&) = default;
    GraphicPrimitive& operator=(const GraphicPrimitive&) = default;
    virtual ~GraphicPrimitive() = default;

    // The bounding rectangle in document units: of the points for a polygon (all zeros with fewer
    // than two), else the rectangle put in order (a Bezier path has none of its own).
    Rect GetRect() const;

    PrimitiveType kind;
    PrimitiveOperation operation;
    std::vector<Point> points;
    std::string text;
    StyledString<char> styledText;
    Rect rect;
    ZVColor color;
    std::int32_t width = 0;
    double radius = 0;
    bool closed = true;
    const DocScale* scale = nullptr;
};
