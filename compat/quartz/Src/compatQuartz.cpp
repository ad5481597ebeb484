/*
 * Carries out Quartz-style drawing calls with Cairo. A context pairs a Cairo context with the
 * state that Cairo does not hold in this form, such as separate fill and stroke colours, a global
 * alpha and a shadow, and both are saved and restored in step. Colour and operator are handed to
 * Cairo just before painting, inside a Cairo save and restore. Numbers and transforms that would
 * put Cairo into a lasting error are mostly caught beforehand: they mark the path or the state as
 * spoiled, and painting is skipped until a new path or a restore. Contexts, images and layers
 * start with one reference, owned by their creator, and the counts are plain integers without
 * locking.
 */
#include "compatQuartz.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace compat {

namespace {

// The longest side accepted for a bitmap or a layer.
constexpr int kMaxPixels = 32767;

bool Finite(CGFloat v) { return std::isfinite(v); }

// Checks the first number and passes on the rest, down to the overload for one number.
template <class... T>
bool Finite(CGFloat v, T... rest)
{
    return std::isfinite(v) && Finite(rest...);
}

bool FiniteRect(const CGRect& r) { return Finite(r.origin.x, r.origin.y, r.size.width, r.size.height); }

struct Shadow {
    // Worked out when the shadow is set, so painting needs to test just this flag.
    bool on = false;
    CGSize offset;
    CGFloat blur = 0;
    CGColorRGBA color;
};

// What the context keeps beside Cairo's own state (which holds transform, clip, line settings and
// anti-aliasing); saved and restored together with it.
struct GState {
    CGColorRGBA fill;
    CGColorRGBA stroke;
    // Multiplied in when painting, not when a colour is set, so a later change also affects
    // colours chosen earlier.
    CGFloat alpha = 1;
    CGBlendMode blend = kCGBlendModeNormal;
    Shadow shadow;
    CGTextDrawingMode textMode = kCGTextFill;
    // A transform that Cairo could not take was asked for: draw nothing until restored.
    bool spoiled = false;
};

cairo_matrix_t ToCairo(const CGAffineTransform& t)
{
    // Both sides take x to a * x + c * y + tx, so the six numbers go over in the same order; Cairo
    // merely calls b yx and c xy.
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

CGAffineTransform FromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

// Cairo refuses a matrix without an inverse and its context then stays in error, so matrices are
// tested first. A scale by 0, for example, fails here.
bool Usable(const cairo_matrix_t& m)
{
    if (!Finite(m.xx, m.yx, m.xy, m.yy, m.x0, m.y0))
        return false;
    // Inverting overwrites its argument, so the test works on a copy.
    cairo_matrix_t copy = m;
    return cairo_matrix_invert(&copy) == CAIRO_STATUS_SUCCESS;
}

cairo_operator_t Operator(CGBlendMode mode)
{
    switch (mode) {
    case kCGBlendModeMultiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case kCGBlendModeLighten:
        return CAIRO_OPERATOR_LIGHTEN;
    // Modes without a case of their own are drawn as normal blending.
    default:
        return CAIRO_OPERATOR_OVER;
    }
}

CGFloat Unit(CGFloat v)
{
    // Written as a negation so that a NaN, for which every comparison is false, also becomes 0. So
    // -0.2 gives 0 and 1.5 gives 1.
    if (!(v > 0))
        return 0;
    return v > 1 ? 1 : v;
}

}  // namespace

// The Cairo context holds the reference that keeps the surface alive. The path, its spoiled mark,
// the text matrix and the text position are outside GState, so a restore leaves them as they are.
struct CGContext {
    int references = 1;
    cairo_t* cr = nullptr;
    cairo_matrix_t base;  // device from default user space
    std::function<void()> flush;
    GState state;
    std::vector<GState> saved;
    // Set when a point could not be added. The path is then incomplete and is dropped instead of
    // being painted in part.
    bool pathSpoiled = false;
    CGAffineTransform textMatrix;
    CGPoint textPosition;

    // With yUp, y is counted from the bottom: on a height of 100, user y 10 falls on device y 90.
    // The height must match the surface for the origin to sit on its lower edge.
    CGContext(cairo_surface_t* surface, CGFloat height, bool yUp)
    {
        cr = cairo_create(surface);
        if (yUp)
            cairo_matrix_init(&base, 1, 0, 0, -1, 0, height);
        else
            cairo_matrix_init_identity(&base);
        cairo_set_matrix(cr, &base);
        // Cairo would start with a width of 2, Quartz starts with 1.
        cairo_set_line_width(cr, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    }
    ~CGContext() { cairo_destroy(cr); }

    // An error in a Cairo context is permanent, so nothing can be drawn after one.
    bool CanDraw() const { return !state.spoiled && cairo_status(cr) == CAIRO_STATUS_SUCCESS; }

    // Clears a spoiled path; true when the path may be painted.
    bool TakePath()
    {
        if (pathSpoiled || !CanDraw()) {
            // Painting would have used up the path, so a refused one is removed as well and the
            // next starts empty.
            cairo_new_path(cr);
            pathSpoiled = false;
            return false;
        }
        return true;
    }

    void Transform(const cairo_matrix_t& t)
    {
        if (state.spoiled)
            return;
        cairo_matrix_t current;
        cairo_get_matrix(cr, &current);
        cairo_matrix_t next;
        // The new transform acts first and the current one after it: a move by 10 following a
        // scale of 2 shifts by 20 device units.
        cairo_matrix_multiply(&next, &t, &current);
        if (!Usable(next)) {
            // Cairo keeps its last good matrix. The mark is part of the saved state, so restoring
            // a state saved earlier lifts it.
            state.spoiled = true;
            return;
        }
        cairo_set_matrix(cr, &next);
    }

    void SetSource(CGPaint paint)
    {
        // Cairo has a single source for filling and stroking, so it is chosen anew for each
        // painting. The alphas multiply: 0.5 in the colour and 0.5 in the state paint with 0.25.
        const CGColorRGBA& c = paint == CGPaint::Fill ? state.fill : state.stroke;
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * state.alpha);
        cairo_set_operator(cr, Operator(state.blend));
    }

    // Runs `draw` once in the shadow's colour, moved by the shadow offset in default user space.
    void DrawShadow(const std::function<void(cairo_t*)>& draw)
    {
        if (!state.shadow.on)
            return;
        cairo_save(cr);
        double dx = state.shadow.offset.width;
        double dy = state.shadow.offset.height;
        // Through the base matrix and not the current one, so scaling or rotating the drawing
        // leaves the offset unchanged. On a y-up context the offset (0, -3) becomes 3 rows down.
        cairo_matrix_transform_distance(&base, &dx, &dy);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, dx, dy);
        cairo_matrix_t moved;
        // The shift comes second, so it acts in device space after the current transform.
        cairo_matrix_multiply(&moved, &m, &shift);
        cairo_set_matrix(cr, &moved);
        const CGColorRGBA& c = state.shadow.color;
        // Set before the callback runs: a callback that chose a source of its own would lose the
        // shadow's colour.
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * state.alpha);
        cairo_set_operator(cr, Operator(state.blend));
        draw(cr);
        cairo_restore(cr);
    }

    // Paints the current path with the fill or stroke paint (and its shadow); consumes it.
    void PaintPath(CGPaint paint, cairo_fill_rule_t rule)
    {
        if (!TakePath())
            return;
        // Filling and stroking consume the path, but it is needed for the shadow and again for the
        // shape. The copy is in user space, so under the shadow's matrix it lands moved.
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_new_path(cr);
        const auto draw = [&](cairo_t* c) {
            cairo_append_path(c, path);
            cairo_set_fill_rule(c, rule);
            if (paint == CGPaint::Fill)
                cairo_fill(c);
            else
                cairo_stroke(c);
        };
        // Keeps the source, the operator and the fill rule from reaching later drawing.
        cairo_save(cr);
        DrawShadow(draw);
        SetSource(paint);
        draw(cr);
        cairo_restore(cr);
        cairo_path_destroy(path);
    }

    // Runs `add` to make a path of its own, keeping the caller's current path.
    template <class F>
    void WithOwnPath(F add)
    {
        // The copy is in user coordinates, so the callback must leave the transform as it found
        // it, or the path would come back in another place.
        cairo_path_t* kept = cairo_copy_path(cr);
        const bool keptSpoiled = pathSpoiled;
        cairo_new_path(cr);
        pathSpoiled = false;
        add();
        cairo_new_path(cr);
        cairo_append_path(cr, kept);
        cairo_path_destroy(kept);
        // Put back last, since the callback may spoil its own path, which says nothing about the
        // caller's.
        pathSpoiled = keptSpoiled;
    }
};

// Owns one reference to its surface.
struct CGImage {
    int references = 1;
    cairo_surface_t* surface = nullptr;
    ~CGImage() { cairo_surface_destroy(surface); }
};

struct CGLayer {
    int references = 1;
    cairo_surface_t* surface = nullptr;
    // The size asked for, which may be fractional; the surface is rounded up to whole pixels.
    CGSize size;
    CGContextRef context = nullptr;
    ~CGLayer()
    {
        // If others retained the context it lives on, and keeps the surface through its own Cairo
        // reference.
        CGContextRelease(context);
        cairo_surface_destroy(surface);
    }
};

// ---- contexts ----

CGContextRef CGContextRetain(CGContextRef context)
{
    if (context)
        ++context->references;
    return context;
}

void CGContextRelease(CGContextRef context)
{
    if (context && --context->references == 0)
        delete context;
}

// A y-up context on a new transparent bitmap, with one reference for the caller.
CGContextRef CGBitmapContextCreate(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxPixels || height > kMaxPixels)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure Cairo returns an error surface instead of null, and that still has to be
    // destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto* context = new CGContext(surface, height, true);
    cairo_surface_destroy(surface);  // the Cairo context keeps it
    return context;
}

// The surface stays the caller's; the context adds a reference of its own. The height is used only
// with yUp, so it is checked only then.
CGContextRef CGContextCreateForSurface(cairo_surface_t* surface, CGFloat height, bool yUp)
{
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || (yUp && !Finite(height)))
        return nullptr;
    return new CGContext(surface, height, yUp);
}

// A borrowed pointer: a caller that keeps it beyond the context must reference it.
cairo_surface_t* CGContextGetSurface(CGContextRef context) { return context ? cairo_get_target(context->cr) : nullptr; }

void CGContextFlush(CGContextRef context)
{
    if (!context)
        return;
    // Finishes Cairo's pending drawing first, so the callback finds complete pixels.
    cairo_surface_flush(cairo_get_target(context->cr));
    if (context->flush)
        context->flush();
}

namespace detail {

// Expects an image surface, because the height for the y-up base is read from it. The callback
// runs at each CGContextFlush.
CGContextRef MakeWindowContext(cairo_surface_t* surface, std::function<void()> flush)
{
    if (!surface)
        return nullptr;
    auto* context = new CGContext(surface, cairo_image_surface_get_height(surface), true);
    context->flush = std::move(flush);
    return context;
}

}  // namespace detail

// ---- graphics state ----

void CGContextSaveGState(CGContextRef context)
{
    if (!context)
        return;
    // Both stacks grow together. A bare cairo_save left open between here and the restore would
    // pair the two wrongly.
    cairo_save(context->cr);
    context->saved.push_back(context->state);
}

void CGContextRestoreGState(CGContextRef context)
{
    // A restore without a save is ignored here, since Cairo would treat it as a lasting error.
    if (!context || context->saved.empty())
        return;
    // The path is not part of the state; Cairo's restore keeps it too.
    cairo_restore(context->cr);
    // Also brings back the spoiled mark as it was at the save, so drawing works again if the fault
    // came later.
    context->state = context->saved.back();
    context->saved.pop_back();
}

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty)
{
    if (!context)
        return;
    cairo_matrix_t t;
    cairo_matrix_init_translate(&t, tx, ty);
    context->Transform(t);
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy)
{
    if (!context)
        return;
    cairo_matrix_t t;
    cairo_matrix_init_scale(&t, sx, sy);
    context->Transform(t);
}

void CGContextRotateCTM(CGContextRef context, CGFloat radians)
{
    if (!context)
        return;
    if (!Finite(radians)) {
        context->state.spoiled = true;
        return;
    }
    cairo_matrix_t t;
    cairo_matrix_init_rotate(&t, radians);
    context->Transform(t);
}

void CGContextConcatCTM(CGContextRef context, const CGAffineTransform& transform)
{
    if (context)
        context->Transform(ToCairo(transform));
}

CGAffineTransform CGContextGetCTM(CGContextRef context)
{
    if (!context)
        return {};
    cairo_matrix_t m;
    cairo_get_matrix(context->cr, &m);
    // The base is divided out, so a fresh context reports the identity whichever way its y axis
    // runs.
    cairo_matrix_t inverse = context->base;
    cairo_matrix_invert(&inverse);
    cairo_matrix_t out;
    cairo_matrix_multiply(&out, &m, &inverse);
    return FromCairo(out);
}

// Keeps the base in: a fresh y-up context 100 high gives d = -1 and ty = 100.
CGAffineTransform CGContextGetDeviceTransform(CGContextRef context)
{
    if (!context)
        return {};
    cairo_matrix_t m;
    cairo_get_matrix(context->cr, &m);
    return FromCairo(m);
}

void CGContextSetShouldAntialias(CGContextRef context, bool antialias)
{
    if (context)
        cairo_set_antialias(context->cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CGContextSetLineWidth(CGContextRef context, CGFloat width)
{
    // A bad width leaves the last one in force; 0 is accepted.
    if (context && Finite(width) && width >= 0)
        cairo_set_line_width(context->cr, width);
}

void CGContextSetLineCap(CGContextRef context, CGLineCap cap)
{
    if (!context)
        return;
    cairo_set_line_cap(context->cr,
                       cap == kCGLineCapRound        ? CAIRO_LINE_CAP_ROUND
                           : cap == kCGLineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                     : CAIRO_LINE_CAP_BUTT);
}

void CGContextSetLineJoin(CGContextRef context, CGLineJoin join)
{
    if (!context)
        return;
    cairo_set_line_join(context->cr,
                        join == kCGLineJoinRound       ? CAIRO_LINE_JOIN_ROUND
                            : join == kCGLineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                       : CAIRO_LINE_JOIN_MITER);
}

void CGContextSetMiterLimit(CGContextRef context, CGFloat limit)
{
    if (context && Finite(limit))
        cairo_set_miter_limit(context->cr, limit);
}

void CGContextSetLineDash(CGContextRef context, CGFloat phase, const CGFloat* lengths, std::size_t count)
{
    if (!context)
        return;
    std::vector<double> dashes;
    bool any = false;
    // Lengths are gathered first and handed over at the end, so a bad entry leaves the earlier
    // dash untouched. Null lengths or a count of 0 give a solid line.
    for (std::size_t i = 0; lengths && i < count; ++i) {
        if (!Finite(lengths[i]) || lengths[i] < 0)
            return;  // ignored: Cairo refuses such a dash for good
        any = any || lengths[i] > 0;
        dashes.push_back(lengths[i]);
    }
    // Cairo takes a pattern of zeros only as an error, so it becomes a solid line. With a good
    // pattern the phase is the distance already used: lengths 4 and 2 with phase 1 begin with 3
    // drawn units.
    if (!any || !Finite(phase)) {
        cairo_set_dash(context->cr, nullptr, 0, 0);
        return;
    }
    cairo_set_dash(context->cr, dashes.data(), static_cast<int>(dashes.size()), phase);
}

void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    if (context)
        context->state.fill = CGColorRGBA{Unit(red), Unit(green), Unit(blue), Unit(alpha)};
}

void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    if (context)
        context->state.stroke = CGColorRGBA{Unit(red), Unit(green), Unit(blue), Unit(alpha)};
}

CGColorRGBA CGContextGetFillColor(CGContextRef context) { return context ? context->state.fill : CGColorRGBA{}; }

CGColorRGBA CGContextGetStrokeColor(CGContextRef context) { return context ? context->state.stroke : CGColorRGBA{}; }

void CGContextSetAlpha(CGContextRef context, CGFloat alpha)
{
    if (context)
        context->state.alpha = Unit(alpha);
}

void CGContextSetBlendMode(CGContextRef context, CGBlendMode mode)
{
    if (context)
        context->state.blend = mode;
}

void CGContextSetShadowWithColor(CGContextRef context, CGSize offset, CGFloat blur, CGColorRGBA color)
{
    if (!context)
        return;
    Shadow& shadow = context->state.shadow;
    // An offset that cannot be used switches the shadow off.
    if (!Finite(offset.width, offset.height)) {
        shadow = Shadow{};
        return;
    }
    shadow.offset = offset;
    shadow.blur = Finite(blur) ? blur : 0;
    shadow.color = CGColorRGBA{Unit(color.red), Unit(color.green), Unit(color.blue), Unit(color.alpha)};
    // A transparent colour, or no offset together with no blur, counts as no shadow and saves the
    // extra drawing pass. Passing alpha 0 is thus a way to switch it off.
    shadow.on = shadow.color.alpha > 0 && (offset.width != 0 || offset.height != 0 || shadow.blur > 0);
}

void CGContextSetShadow(CGContextRef context, CGSize offset, CGFloat blur)
{
    // Black at one third opacity when the caller names no colour.
    CGContextSetShadowWithColor(context, offset, blur, CGColorRGBA{0, 0, 0, 1.0 / 3});
}

// ---- paths ----

void CGContextBeginPath(CGContextRef context)
{
    if (!context)
        return;
    cairo_new_path(context->cr);
    // A new path is the way out of a spoiled path, but not out of a spoiled state, which needs a
    // restore.
    context->pathSpoiled = false;
}

void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y)
{
    if (!context)
        return;
    // Cairo applies the transform as points are added. After a refused transform they would land
    // in the wrong place, so the whole path is given up.
    if (!Finite(x, y) || context->state.spoiled) {
        context->pathSpoiled = true;
        return;
    }
    cairo_move_to(context->cr, x, y);
}

void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y)
{
    if (!context)
        return;
    if (!Finite(x, y) || context->state.spoiled) {
        context->pathSpoiled = true;
        return;
    }
    if (cairo_has_current_point(context->cr))
        cairo_line_to(context->cr, x, y);
    else
        cairo_move_to(context->cr, x, y);
}

void CGContextAddCurveToPoint(CGContextRef context, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x,
                              CGFloat y)
{
    if (!context)
        return;
    if (!Finite(cp1x, cp1y, cp2x, cp2y, x, y) || context->state.spoiled) {
        context->pathSpoiled = true;
        return;
    }
    // A curve needs a starting point; without one it starts at its first control point.
    if (!cairo_has_current_point(context->cr))
        cairo_move_to(context->cr, cp1x, cp1y);
    cairo_curve_to(context->cr, cp1x, cp1y, cp2x, cp2y, x, y);
}

void CGContextAddArc(CGContextRef context, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                     int clockwise)
{
    if (!context)
        return;
    if (!Finite(x, y, radius, startAngle, endAngle) || context->state.spoiled) {
        context->pathSpoiled = true;
        return;
    }
    // The directions are those seen with y up: from 0 to a quarter turn, the counterclockwise arc
    // covers 90 degrees and the clockwise one 270. An existing current point is joined to the
    // start of the arc by a line.
    if (clockwise)
        cairo_arc_negative(context->cr, x, y, std::fabs(radius), startAngle, endAngle);
    else
        cairo_arc(context->cr, x, y, std::fabs(radius), startAngle, endAngle);
}

void CGContextAddRect(CGContextRef context, const CGRect& rect)
{
    if (!context)
        return;
    if (!FiniteRect(rect) || context->state.spoiled) {
        context->pathSpoiled = true;
        return;
    }
    cairo_rectangle(context->cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void CGContextAddEllipseInRect(CGContextRef context, const CGRect& rect)
{
    if (!context)
        return;
    if (!FiniteRect(rect) || context->state.spoiled) {
        context->pathSpoiled = true;
        return;
    }
    const double rx = rect.size.width / 2;
    const double ry = rect.size.height / 2;
    cairo_t* cr = context->cr;
    // Treated apart because scaling by a zero radius would leave Cairo with a matrix it cannot
    // invert.
    if (rx == 0 || ry == 0) {
        // A flat ellipse is a line: the path of its two extremes.
        cairo_move_to(cr, rect.origin.x, rect.origin.y);
        cairo_line_to(cr, rect.origin.x + rect.size.width, rect.origin.y + rect.size.height);
        cairo_close_path(cr);
        return;
    }
    cairo_matrix_t kept;
    cairo_get_matrix(cr, &kept);
    // A unit circle is stretched into place: the rectangle (0, 0, 40, 20) gives the centre (20,
    // 10) and the scales 20 and 10.
    cairo_translate(cr, rect.origin.x + rx, rect.origin.y + ry);
    cairo_scale(cr, rx, ry);
    // Without this, a line would run from the caller's current point to the start of the ellipse.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Put back before any stroke, so the pen is not stretched along with the circle. The points
    // already added keep their places.
    cairo_set_matrix(cr, &kept);
}

void CGContextClosePath(CGContextRef context)
{
    if (context && cairo_has_current_point(context->cr))
        cairo_close_path(context->cr);
}

bool CGContextIsPathEmpty(CGContextRef context)
{
    if (!context)
        return true;
    // Something was added, though it could not be kept, so the path does not count as empty.
    if (context->pathSpoiled)
        return false;
    cairo_path_t* path = cairo_copy_path(context->cr);
    const bool empty = path->num_data == 0;
    cairo_path_destroy(path);
    return empty;
}

CGPoint CGContextGetPathCurrentPoint(CGContextRef context)
{
    // Without a current point the answer is (0, 0), which looks the same as a real point at the
    // origin.
    if (!context || !cairo_has_current_point(context->cr))
        return CGPoint{};
    CGPoint p;
    cairo_get_current_point(context->cr, &p.x, &p.y);
    return p;
}

void CGContextFillPath(CGContextRef context)
{
    if (context)
        context->PaintPath(CGPaint::Fill, CAIRO_FILL_RULE_WINDING);
}

void CGContextEOFillPath(CGContextRef context)
{
    if (context)
        context->PaintPath(CGPaint::Fill, CAIRO_FILL_RULE_EVEN_ODD);
}

void CGContextStrokePath(CGContextRef context)
{
    // The fill rule has no effect on a stroke.
    if (context)
        context->PaintPath(CGPaint::Stroke, CAIRO_FILL_RULE_WINDING);
}

void CGContextDrawPath(CGContextRef context, CGPathDrawingMode mode)
{
    if (!context)
        return;
    if (mode == kCGPathStroke) {
        CGContextStrokePath(context);
        return;
    }
    const cairo_fill_rule_t rule =
        (mode == kCGPathEOFill || mode == kCGPathEOFillStroke) ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
    if (mode == kCGPathFill || mode == kCGPathEOFill) {
        context->PaintPath(CGPaint::Fill, rule);
        return;
    }
    // Tested before copying, so a spoiled path is dropped once and neither pass runs.
    if (!context->TakePath())
        return;
    // The fill consumes the path, so a copy is put back for the stroke. The stroke comes second
    // and covers the edge of the fill by half its line width.
    cairo_path_t* path = cairo_copy_path(context->cr);
    context->PaintPath(CGPaint::Fill, rule);
    cairo_append_path(context->cr, path);
    cairo_path_destroy(path);
    context->PaintPath(CGPaint::Stroke, rule);
}

void CGContextBeginTransparencyLayer(CGContextRef context)
{
    if (!context)
        return;
    // Saved before the group begins and restored after it ends, so changes made inside do not leak
    // out. Drawing goes to a temporary surface until the matching end call.
    CGContextSaveGState(context);
    cairo_push_group(context->cr);
}

void CGContextEndTransparencyLayer(CGContextRef context)
{
    if (!context)
        return;
    // Needs a group that was begun: ending one too many is a lasting error in Cairo. Clip and
    // transform are back to those at the beginning when the group is painted.
    cairo_pop_group_to_source(context->cr);
    cairo_paint(context->cr);
    CGContextRestoreGState(context);
}

void CGContextClearRect(CGContextRef context, const CGRect& rect)
{
    if (!context || !FiniteRect(rect))
        return;
    cairo_t* cr = context->cr;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    // Makes the pixels transparent, whatever the fill colour, alpha and blend mode are. Inside a
    // transparency layer just that layer's own pixels are cleared.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

void CGContextFillRect(CGContextRef context, const CGRect& rect)
{
    if (!context)
        return;
    // Drawn on a path of its own, so a path the caller is still building survives.
    context->WithOwnPath([&] {
        CGContextAddRect(context, rect);
        CGContextFillPath(context);
    });
}

void CGContextStrokeRect(CGContextRef context, const CGRect& rect)
{
    if (!context)
        return;
    context->WithOwnPath([&] {
        CGContextAddRect(context, rect);
        CGContextStrokePath(context);
    });
}

void CGContextFillEllipseInRect(CGContextRef context, const CGRect& rect)
{
    if (!context)
        return;
    context->WithOwnPath([&] {
        CGContextAddEllipseInRect(context, rect);
        CGContextFillPath(context);
    });
}

void CGContextStrokeEllipseInRect(CGContextRef context, const CGRect& rect)
{
    if (!context)
        return;
    // A rectangle without width or height still shows, as the stroke of a straight line.
    context->WithOwnPath([&] {
        CGContextAddEllipseInRect(context, rect);
        CGContextStrokePath(context);
    });
}

// Needs no path: the clip is the shape, and without a clip the whole surface is filled.
void CGContextFillClip(CGContextRef context)
{
    if (!context || !context->CanDraw())
        return;
    cairo_save(context->cr);
    context->DrawShadow([](cairo_t* cr) { cairo_paint(cr); });
    context->SetSource(CGPaint::Fill);
    cairo_paint(context->cr);
    cairo_restore(context->cr);
}

void CGContextDrawRadialShading(CGContextRef context, CGPoint c0, CGFloat r0, CGColorRGBA color0, CGPoint c1,
                                CGFloat r1, CGColorRGBA color1)
{
    // Negative radii are refused along with numbers that are not finite. Here a bad value only
    // skips this one call and spoils nothing.
    if (!context || !context->CanDraw() || !Finite(c0.x, c0.y, r0, c1.x, c1.y, r1) || r0 < 0 || r1 < 0)
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_radial(c0.x, c0.y, r0, c1.x, c1.y, r1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, Unit(color0.red), Unit(color0.green), Unit(color0.blue),
                                      Unit(color0.alpha));
    cairo_pattern_add_color_stop_rgba(pattern, 1, Unit(color1.red), Unit(color1.green), Unit(color1.blue),
                                      Unit(color1.alpha));
    // Nothing is painted beyond the first and the last circle, so what lies there stays visible.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    cairo_save(context->cr);
    cairo_set_source(context->cr, pattern);
    cairo_set_operator(context->cr, Operator(context->state.blend));
    // The state's alpha is applied to the shading as a whole, so the two stops keep the alphas
    // they were given.
    cairo_paint_with_alpha(context->cr, context->state.alpha);
    cairo_restore(context->cr);
    cairo_pattern_destroy(pattern);
}

// ---- clipping ----

namespace {

void ClipWith(CGContextRef context, cairo_fill_rule_t rule)
{
    if (!context)
        return;
    if (!context->TakePath()) {
        // What cannot be drawn cannot be a clip either: nothing is drawn until the restore.
        context->state.spoiled = true;
        return;
    }
    cairo_set_fill_rule(context->cr, rule);
    // Cuts down the clip already in force and uses up the path. The clip grows again only through
    // a restore.
    cairo_clip(context->cr);
}

}  // namespace

void CGContextClip(CGContextRef context) { ClipWith(context, CAIRO_FILL_RULE_WINDING); }

void CGContextEOClip(CGContextRef context) { ClipWith(context, CAIRO_FILL_RULE_EVEN_ODD); }

void CGContextClipToRect(CGContextRef context, const CGRect& rect)
{
    if (!context)
        return;
    // A rectangle that is not finite spoils the inner path, and CGContextClip turns that into a
    // spoiled state. Later drawing is then left out instead of going unclipped; the caller's path
    // is kept either way.
    context->WithOwnPath([&] {
        CGContextAddRect(context, rect);
        CGContextClip(context);
    });
}

CGRect CGContextGetClipBoundingBox(CGContextRef context)
{
    if (!context || !context->CanDraw())
        return {};
    double x1, y1, x2, y2;
    // In current user space and upright there, so under a rotation the box can be larger than the
    // clip itself.
    cairo_clip_extents(context->cr, &x1, &y1, &x2, &y2);
    // An empty clip gives a size of 0 and not a negative one.
    if (!(x2 > x1) || !(y2 > y1))
        return CGRectMake(x1, y1, 0, 0);
    return CGRectMake(x1, y1, x2 - x1, y2 - y1);
}

// ---- text state ----

void CGContextSetTextDrawingMode(CGContextRef context, CGTextDrawingMode mode)
{
    if (context)
        context->state.textMode = mode;
}

CGTextDrawingMode CGContextGetTextDrawingMode(CGContextRef context)
{
    return context ? context->state.textMode : kCGTextFill;
}

void CGContextSetTextMatrix(CGContextRef context, const CGAffineTransform& matrix)
{
    // A matrix without an inverse is ignored and the last one stays, whereas a bad transform of
    // the context stops the drawing.
    if (context && Usable(ToCairo(matrix)))
        context->textMatrix = matrix;
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef context)
{
    return context ? context->textMatrix : CGAffineTransform{};
}

void CGContextSetTextPosition(CGContextRef context, CGFloat x, CGFloat y)
{
    if (context && Finite(x, y))
        context->textPosition = CGPoint{x, y};
}

CGPoint CGContextGetTextPosition(CGContextRef context) { return context ? context->textPosition : CGPoint{}; }

void CGContextPaintWith(CGContextRef context, CGPaint paint, const std::function<void(cairo_t*, bool shadow)>& draw)
{
    if (!context || !context->CanDraw())
        return;
    cairo_save(context->cr);
    // The callback runs a second time when a shadow is on, so it must be repeatable. Colour and
    // operator are set before each run, and the flag tells it which run it is in.
    context->DrawShadow([&](cairo_t* cr) { draw(cr, true); });
    context->SetSource(paint);
    draw(context->cr, false);
    cairo_restore(context->cr);
}

// ---- images ----

CGImageRef CGImageRetain(CGImageRef image)
{
    if (image)
        ++image->references;
    return image;
}

void CGImageRelease(CGImageRef image)
{
    if (image && --image->references == 0)
        delete image;
}

CGImageRef CGImageCreateWithSurface(cairo_surface_t* surface)
{
    // Sizes are read from the surface later on, and Cairo reports them only for image surfaces.
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE || cairo_image_surface_get_width(surface) <= 0 ||
        cairo_image_surface_get_height(surface) <= 0)
        return nullptr;
    auto* image = new CGImage;
    // Shared and not copied: later drawing on the surface shows in the image.
    // CGBitmapContextCreateImage passes a copy for this reason, which makes a snapshot.
    image->surface = cairo_surface_reference(surface);
    return image;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef context)
{
    cairo_surface_t* source = CGContextGetSurface(context);
    if (!source || cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    // Pending drawing has to reach the pixels before they are read.
    cairo_surface_flush(source);
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, source, 0, 0);
    // Replaces the pixels instead of blending them, so transparency is copied as it is.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    CGImageRef image = CGImageCreateWithSurface(copy);
    // The image has its own reference by now, or the creation failed; either way this one is given
    // up.
    cairo_surface_destroy(copy);
    return image;
}

std::size_t CGImageGetWidth(CGImageRef image)
{
    return image ? static_cast<std::size_t>(cairo_image_surface_get_width(image->surface)) : 0;
}

std::size_t CGImageGetHeight(CGImageRef image)
{
    return image ? static_cast<std::size_t>(cairo_image_surface_get_height(image->surface)) : 0;
}

cairo_surface_t* CGImageGetSurface(CGImageRef image) { return image ? image->surface : nullptr; }

void CGContextDrawImage(CGContextRef context, const CGRect& rect, CGImageRef image)
{
    if (!context || !image || !context->CanDraw() || !FiniteRect(rect) || rect.size.width == 0 || rect.size.height == 0)
        return;
    cairo_t* cr = context->cr;
    cairo_save(cr);
    // Image rows run from the top while user space runs y-up, so the origin goes to the upper edge
    // and y is mirrored. An image 10 by 10 in (0, 0, 20, 20) gets the scales 2 and -2: row 0 lies
    // at y 20 and the last row ends at y 0.
    cairo_translate(cr, rect.origin.x, rect.origin.y + rect.size.height);
    cairo_scale(cr, rect.size.width / static_cast<double>(CGImageGetWidth(image)),
                -rect.size.height / static_cast<double>(CGImageGetHeight(image)));
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (Usable(m)) {
        cairo_set_source_surface(cr, image->surface, 0, 0);
        cairo_set_operator(cr, Operator(context->state.blend));
        cairo_paint_with_alpha(cr, context->state.alpha);
    }
    cairo_restore(cr);
}

// ---- layers ----

CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size)
{
    // The context is only checked for null; nothing of its state or resolution goes into the
    // layer.
    if (!context || !Finite(size.width, size.height) || size.width <= 0 || size.height <= 0 ||
        size.width > kMaxPixels || size.height > kMaxPixels)
        return nullptr;
    // The limit was checked before and is a whole number, so rounding up cannot pass it: 10.5
    // becomes 11.
    const int width = static_cast<int>(std::ceil(size.width));
    const int height = static_cast<int>(std::ceil(size.height));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto* layer = new CGLayer;
    layer->surface = surface;
    layer->size = size;
    // Not flipped: y 0 is the first row, and CGContextDrawLayerInRect puts that row at the
    // rectangle's origin. Content drawn y-up in the layer therefore stands upright in a y-up
    // context.
    layer->context = new CGContext(surface, height, false);
    return layer;
}

CGLayerRef CGLayerRetain(CGLayerRef layer)
{
    if (layer)
        ++layer->references;
    return layer;
}

void CGLayerRelease(CGLayerRef layer)
{
    if (layer && --layer->references == 0)
        delete layer;
}

// Borrowed from the layer: the caller must not release it without a retain of its own.
CGContextRef CGLayerGetContext(CGLayerRef layer) { return layer ? layer->context : nullptr; }

CGSize CGLayerGetSize(CGLayerRef layer) { return layer ? layer->size : CGSize{}; }

void CGContextDrawLayerInRect(CGContextRef context, const CGRect& rect, CGLayerRef layer)
{
    if (!context || !layer || !context->CanDraw() || !FiniteRect(rect) || rect.size.width == 0 || rect.size.height == 0)
        return;
    // Drawing made through the layer's context may still be pending.
    cairo_surface_flush(layer->surface);
    cairo_t* cr = context->cr;
    cairo_save(cr);
    cairo_translate(cr, rect.origin.x, rect.origin.y);
    // Divides by the size asked for and not the pixel size, so a layer 10.5 wide drawn at its own
    // size has a scale of exactly 1 though its surface is 11 wide.
    cairo_scale(cr, rect.size.width / layer->size.width, rect.size.height / layer->size.height);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (Usable(m)) {
        cairo_set_source_surface(cr, layer->surface, 0, 0);
        cairo_set_operator(cr, Operator(context->state.blend));
        cairo_paint_with_alpha(cr, context->state.alpha);
    }
    cairo_restore(cr);
}

void CGContextDrawLayerAtPoint(CGContextRef context, CGPoint point, CGLayerRef layer)
{
    // Checked here because the layer's size is read before the call that tests the other
    // arguments.
    if (!layer)
        return;
    CGContextDrawLayerInRect(context, CGRect{point, layer->size}, layer);
}

}  // namespace compat
