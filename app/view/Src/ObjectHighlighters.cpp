/*
 * Gathers drawing primitives in a list and hands them over when the highlighter is destroyed, so
 * nothing is drawn before its scope ends. The constructor puts the scale first, the const drawing
 * methods append to the list, and the destructor either copies it to the caller's vector or sends
 * it clipped to the port. The hit box classes add plain boxes and polygons, while the error class
 * turns a shape's edges into zig-zag lines. Sizes meant in pixels are multiplied by the scale to
 * get document units.
 */
#include "ObjectHighlighters.h"

#include "CwPortBase.h"
#include "DocScale.h"
#include "LaterErrors.h"
#include "Page.h"
#include "PageLasso.h"
#include "ZVRects.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = ObjectHighlighter::Point;
using Rect = ObjectHighlighter::Rect;

// Zig-zag points come about one per two pixels, so this caps an edge at roughly 50,000 points.
constexpr double kMaxZigZagPixels = 100000;

Rect Grown(const Rect& r, double by) { return {r.top - by, r.left - by, r.bottom + by, r.right + by}; }

// Rectangles that do not meet would give an inverted result, such as top 20 and bottom 10; a
// default rectangle is returned instead.
qk::RectTemplate<long> Intersection(const qk::RectTemplate<long>& a, const qk::RectTemplate<long>& b)
{
    const qk::RectTemplate<long> r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                                   std::min(a.right, b.right)};
    return IsEmptyRect(r) ? qk::RectTemplate<long>{} : r;
}

}  // namespace

ZVColor ErrorHighlightColor() { return ZVColor(RGBColor{0xFFFF, 0x4444, 0x4444}); }

// The destructor still uses the port and the collecting vector, so both must outlive the
// highlighter.
ObjectHighlighter::ObjectHighlighter(Page* page, CwPortBase* port, std::vector<GraphicPrimitive>* collect)
    : m_page(page)
    , m_port(port)
    , m_collect(collect)
{
    // Everything after this is in the page's document units.
    if (const DocScale* scale = GetScale())
        m_list.emplace_back(scale);
}

ObjectHighlighter::~ObjectHighlighter()
{
    // A list holding only the constructor's scale means nothing was drawn; emptying it lets the
    // tests below treat it so.
    if (m_list.size() == 1 && m_list.front().operation == GraphicPrimitive::kPushScale)
        m_list.clear();
    // The highlighter often ends while an error unwinds the drawing step; drawing may fail too,
    // and must not end the program.
    try {
        if (m_port && !m_invalid.empty())
            m_port->InvalidateRects(m_invalid);
        // Collecting wins over drawing: with a vector given, the port gets the invalid rectangles
        // above but no primitives.
        if (m_collect) {
            m_collect->insert(m_collect->end(), m_list.begin(), m_list.end());
            return;
        }
        if (!m_port || !m_drawOnDestruct || (m_list.empty() && m_unchanged))
            return;
        // An empty list drawn this way clears the highlights of ports that keep a highlight layer.
        const qk::RectTemplate<long> pageRect =
            m_page && !m_list.empty() ? m_page->GetCurRect() : qk::RectTemplate<long>{};
        qk::RectTemplate<long> clip = Intersection(pageRect, m_port->GetVisibleClipRect());
        m_port->ClipAndHighlightPrimitives(m_list, clip, ShouldObliterateOtherHighlights());
    } catch (...) {
        ReportCurrentErrorLater();
    }
}

// The page's scale takes precedence over the port's, and the result is null when neither has one.
const DocScale* ObjectHighlighter::GetScale() const
{
    if (m_page && m_page->GetScale())
        return m_page->GetScale();
    return m_port ? m_port->GetScale() : nullptr;
}

// Document units per pixel. Zero means there is no scale, so test for it before dividing.
double ObjectHighlighter::PerPixel() const
{
    const DocScale* scale = GetScale();
    return scale ? scale->scale : 0;
}

int ObjectHighlighter::GetTolerance() const { return ZvServices::Preferences()->GetPrefInteger("tolerance"); }

// About half the tolerance, rounded up: 5 gives 3, and 0 still gives a pen of 1.
int ObjectHighlighter::GetPenSize() const { return std::max(1, (GetTolerance() + 1) / 2); }

void ObjectHighlighter::SetHighlightColor(const ZVColor& color) const
{
    m_color = color;
    // The color is remembered but adds no primitive, so whatever is drawn next keeps the color set
    // before it.
    if (color.method == kColorMethodNone)
        return;
    m_list.emplace_back(color, GraphicPrimitive::kSetStrokeColor);
    m_list.emplace_back(color, GraphicPrimitive::kSetFillColor);
}

void ObjectHighlighter::FillRect(const Rect& rect) const
{
    if (GetScale())
        m_list.emplace_back(rect, GraphicPrimitive::kFill, 1, GraphicPrimitive::kRectangle, 0.0);
}

void ObjectHighlighter::Frame(const std::vector<Point>& points) const
{
    m_list.emplace_back(points, GraphicPrimitive::kStroke, GetPenSize(), GraphicPrimitive::kPolygon, true);
}

Rect ObjectHighlighter::HitBox(const Point& point, double size) const
{
    const double s = PerPixel();
    const double pixels = s != 0 ? size / s : size;
    // Rounds to the nearest whole pixel, with halves away from zero for either sign.
    const long whole = static_cast<long>(std::trunc(pixels + (size < 0 ? -0.5 : 0.5)));
    // At 0.5 units per pixel, size 10 is 20 pixels; half of that plus a tolerance of 5 is 15
    // pixels, or 7.5 units each way. Without a scale this is 0 and the box shrinks to the point.
    const double half = static_cast<double>(whole / 2 + GetTolerance()) * s;
    Rect box{point.y - half, point.x - half, point.y + half, point.x + half};
    // Without anti-aliasing the last row and column of a fill are not painted.
    if (m_port && !m_port->IsAntiAliased()) {
        box.bottom += 1;
        box.right += 1;
    }
    FillRect(box);
    return box;
}

std::vector<Point> ObjectHighlighter::SegmentHitBox(Point a, Point b, long width, bool whole) const
{
    if (!GetScale())
        return {};
    const double s = PerPixel();
    Point e(b.x - a.x, b.y - a.y, 0);
    // Pulls each end in by a quarter, so a segment from 0 to 8 gets a box from 2 to 6. With the
    // full vector the two ends merely swap places and the box spans the whole segment.
    if (!whole)
        e = Point(e.x * 0.25, e.y * 0.25, 0);
    // Straightens a nearly vertical segment so its box stands upright. The test follows the
    // quartering, so a segment that is not whole snaps when it is under four pixels across.
    if (std::abs(e.x) < s) {
        a.x = b.x = (a.x + b.x) / 2;
        e.x = 0;
    }
    if (std::abs(e.y) < s) {
        a.y = b.y = (a.y + b.y) / 2;
        e.y = 0;
    }
    const long w = s != 0 ? static_cast<long>(std::trunc(static_cast<double>(width) * kScreenScale / s)) : 0;
    // This is the distance from the segment to each side, so the box is twice as thick. A width
    // that truncates to zero pixels falls back to the tolerance.
    const double h = w != 0 ? static_cast<double>(w) * s : GetTolerance() * s;
    // The segment's direction turned by 90 degrees, taken after the snapping above so the sides
    // stay parallel to the straightened line.
    const double dx = b.y - a.y;
    const double dy = -(b.x - a.x);
    const double length = std::hypot(dx, dy);
    // A segment of no length has no side: its box is a line.
    const Point n = length > 0 ? Point(dx / length * h, dy / length * h, 0) : Point(0, 0, 0);
    const std::vector<Point> points{
        Point(a.x + e.x + n.x, a.y + e.y + n.y, 0), Point(b.x - e.x + n.x, b.y - e.y + n.y, 0),
        Point(b.x - e.x - n.x, b.y - e.y - n.y, 0), Point(a.x + e.x - n.x, a.y + e.y - n.y, 0),
        Point(a.x + e.x + n.x, a.y + e.y + n.y, 0)};
    Fill(points);
    return points;
}

// ---- hit boxes ----

void HitBoxHighlighter::Box(Rect rect, GraphicPrimitive::PrimitiveOperation operation) const
{
    const DocScale* scale = GetScale();
    if (!scale)
        return;
    // The minimum size applies to the object's own rectangle; the frame outset is added on top of
    // it.
    EnforceMinimumLassoSize(rect, scale);
    rect = Grown(rect, GetFrameOutset());
    AddPrimitive(GraphicPrimitive(rect, operation, operation == GraphicPrimitive::kFill ? 1 : GetPenSize(),
                                  GraphicPrimitive::kRectangle, 0.0));
}

void HitBoxHighlighter::Fill(const Rect& rect) const { Box(rect, GraphicPrimitive::kFill); }

void HitBoxHighlighter::Frame(const Rect& rect) const { Box(rect, GraphicPrimitive::kStroke); }

void HitBoxHighlighter::Fill(const std::vector<Point>& points) const
{
    AddPrimitive(GraphicPrimitive(points, GraphicPrimitive::kFill, 1, GraphicPrimitive::kPolygon, true));
}

void HitBoxHighlighter::Frame(const CwPoly& region) const
{
    // Inflates a copy, so the caller's region keeps its size.
    CwPoly grown = region;
    grown.Inflate(GetPenSize(), GetPenSize());
    ObjectHighlighter::Frame(grown.points);
}

LassoHighlighter::LassoHighlighter(Page* page, CwPortBase* port, std::vector<GraphicPrimitive>* collect)
    : HitBoxHighlighter(page, port, collect)
{
    // The base destructor passes this flag to the port along with the primitives.
    SetObliterateOthers(true);
}

// ---- errors ----

void ErrorHighlighter::SetPen() const
{
    // At most the scale is in the list before the first fill, so the colors are added once. Call
    // this before adding other primitives, or the colors are left out.
    if (GetPrimitives().size() <= 1) {
        AddPrimitive(GraphicPrimitive(ErrorHighlightColor(), GraphicPrimitive::kSetFillColor));
        AddPrimitive(GraphicPrimitive(ErrorHighlightColor(), GraphicPrimitive::kSetStrokeColor));
    }
}

void ErrorHighlighter::Fill(const Rect& r) const
{
    // Inverted rectangles are dropped, but one of zero width or height still passes and is marked
    // as a line.
    if (r.left > r.right || r.top > r.bottom)
        return;
    Fill(std::vector<Point>{Point(r.left, r.top, 0), Point(r.right, r.top, 0), Point(r.right, r.bottom, 0),
                            Point(r.left, r.bottom, 0), Point(r.left, r.top, 0)});
}

void ErrorHighlighter::Fill(const std::vector<Point>& points) const
{
    const double s = PerPixel();
    // Without a scale there are no pixels to step by.
    if (points.size() < 2 || !(s > 0))
        return;
    SetPen();
    const double d = std::trunc(s);
    std::vector<Point> zigzag;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        // The corner is kept even when the edge is skipped below, so such an edge is still joined
        // by a straight line.
        zigzag.push_back(a);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // An edge of no finite or sensible pixel length (coordinates read from a file) gets no
        // zig-zag, so a huge shape cannot stall drawing.
        if (!std::isfinite(length) || length / s > kMaxZigZagPixels)
            continue;
        // For an edge 10 pixels long m is 7, so k runs 1, 3, up to 11. The last lies past the end,
        // which leaves five points.
        const long m = length / s > 0 ? static_cast<long>(std::trunc(length / s * 0.5 + 2)) : 1;
        double offset = d;
        for (long k = 1; k < 2 * m - 1; k += 2) {
            const double t = std::trunc(static_cast<double>(k) * s);
            Point p = a;
            if (t <= length) {
                const double f = length > 0 ? t / length : 0;
                const Point side = CwPoly::GetNormal(a, b, offset);
                p = Point(a.x + (b.x - a.x) * f + side.x, a.y + (b.y - a.y) * f + side.y, 0);
                // Changing sides after each placed point is what makes the line zig-zag.
                offset = -offset;
            }
            // A step past the end of the edge left p equal to the corner, which is already in the
            // list.
            if (!(p == a))
                zigzag.push_back(p);
        }
    }
    AddPrimitive(GraphicPrimitive(zigzag, GraphicPrimitive::kStroke, 1, GraphicPrimitive::kPolygon, true));
}
