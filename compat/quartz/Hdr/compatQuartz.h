// Two-dimensional drawing contexts over Cairo, in the vocabulary the drawing ports were written in.
//
// A context draws into a Cairo surface (a window's backing surface, a bitmap, a layer, or any
// surface a caller brings, such as a PDF or PostScript surface). It keeps the conventions the
// ports rely on:
// - A context begun on a window or a bitmap has its user space y-up with the origin at the bottom
//   left of the surface; callers flip it (translate by the height, scale by (1, -1)) when they want
//   y to run down. A context made for a caller's surface chooses (CGContextCreateForSurface).
// - A layer's context starts with the identity transform; drawing a layer maps its user space
//   onto the destination's user space at the given point, so flips on both sides cancel.
// - Images and text lines are drawn upright in a y-up user space: in a y-down (flipped) space
//   they come out upside down unless the caller flips them, as the ports do.
// - The graphics state (transform, clip, fill and stroke colours, alpha, blend mode, shadow, line
//   width, cap, join, dash, anti-aliasing, text drawing mode) is saved and restored as a stack;
//   the current path, the text matrix and the text position are not part of it.
// - Colours are given as fractions 0 to 1 and reach Cairo unchanged.
//
// Bad numbers never reach Cairo, whose context would otherwise stop drawing for good: a path
// element with a coordinate that is not finite spoils the current path (the next fill, stroke or
// clip draws nothing and clears it); a transform that is not finite or not invertible (a scale by
// 0 included) spoils the graphics state, so that nothing is drawn until the state is restored; a
// width or dash that is not finite is ignored. The context stays usable throughout.
//
// Everything here runs on the main thread.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace compat {

using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
};

inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return CGRect{CGPoint{x, y}, CGSize{width, height}};
}
inline CGFloat CGRectGetMinX(const CGRect& r) { return r.size.width < 0 ? r.origin.x + r.size.width : r.origin.x; }
inline CGFloat CGRectGetMinY(const CGRect& r) { return r.size.height < 0 ? r.origin.y + r.size.height : r.origin.y; }
inline CGFloat CGRectGetMaxX(const CGRect& r) { return r.size.width < 0 ? r.origin.x : r.origin.x + r.size.width; }
inline CGFloat CGRectGetMaxY(const CGRect& r) { return r.size.height < 0 ? r.origin.y : r.origin.y + r.size.height; }

// x' = a x + c y + tx, y' = b x + d y + ty.
struct CGAffineTransform {
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

enum CGLineCap { kCGLineCapButt = 0, kCGLineCapRound = 1, kCGLineCapSquare = 2 };
enum CGLineJoin { kCGLineJoinMiter = 0, kCGLineJoinRound = 1, kCGLineJoinBevel = 2 };
enum CGBlendMode { kCGBlendModeNormal = 0, kCGBlendModeMultiply = 1, kCGBlendModeLighten = 5 };
enum CGTextDrawingMode {
    kCGTextFill = 0,
    kCGTextStroke = 1,
    kCGTextFillStroke = 2,
    kCGTextInvisible = 3,
};
enum CGPathDrawingMode {
    kCGPathFill = 0,
    kCGPathEOFill = 1,
    kCGPathStroke = 2,
    kCGPathFillStroke = 3,
    kCGPathEOFillStroke = 4,
};

struct CGColorRGBA {
    CGFloat red = 0, green = 0, blue = 0, alpha = 1;
};

// ---- contexts ----

struct CGContext;
using CGContextRef = CGContext*;

// Contexts are reference counted: a creator holds one reference; Release at 0 frees it. Both
// accept null.
CGContextRef CGContextRetain(CGContextRef context);
void CGContextRelease(CGContextRef context);

// A new transparent ARGB32 bitmap of whole pixels, y-up. Null for a size that is not positive,
// not finite or beyond 32767.
CGContextRef CGBitmapContextCreate(int width, int height);
// A context drawing into the caller's surface (which it references). yUp puts the origin at the
// bottom left of a surface `height` units high; otherwise user space is the surface's own space.
CGContextRef CGContextCreateForSurface(cairo_surface_t* surface, CGFloat height, bool yUp);
// The surface a context draws into (owned by the context).
cairo_surface_t* CGContextGetSurface(CGContextRef context);

void CGContextFlush(CGContextRef context);

// ---- graphics state ----

void CGContextSaveGState(CGContextRef context);
// Restores the last saved state; an unmatched restore does nothing.
void CGContextRestoreGState(CGContextRef context);

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef context, CGFloat radians);
void CGContextConcatCTM(CGContextRef context, const CGAffineTransform& transform);
// The transform from user space to the context's default user space.
CGAffineTransform CGContextGetCTM(CGContextRef context);
// The transform from user space to the surface's pixels (y down), for helpers that draw with
// Cairo directly.
CGAffineTransform CGContextGetDeviceTransform(CGContextRef context);

void CGContextSetShouldAntialias(CGContextRef context, bool antialias);
void CGContextSetLineWidth(CGContextRef context, CGFloat width);
void CGContextSetLineCap(CGContextRef context, CGLineCap cap);
void CGContextSetLineJoin(CGContextRef context, CGLineJoin join);
void CGContextSetMiterLimit(CGContextRef context, CGFloat limit);
// No lengths (or only zeros) make the line solid.
void CGContextSetLineDash(CGContextRef context, CGFloat phase, const CGFloat* lengths, std::size_t count);
void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
CGColorRGBA CGContextGetFillColor(CGContextRef context);
CGColorRGBA CGContextGetStrokeColor(CGContextRef context);
// A global alpha that multiplies every paint.
void CGContextSetAlpha(CGContextRef context, CGFloat alpha);
void CGContextSetBlendMode(CGContextRef context, CGBlendMode mode);
// Every paint is first repeated in the shadow colour, moved by the offset in the context's
// default user space (unaffected by the transform). The blur is recorded but not rendered: the
// shadow is a sharp copy. A zero offset with no colour alpha turns the shadow off.
void CGContextSetShadowWithColor(CGContextRef context, CGSize offset, CGFloat blur, CGColorRGBA color);
// Black at a third opacity, as the default shadow colour.
void CGContextSetShadow(CGContextRef context, CGSize offset, CGFloat blur);

// ---- paths ----

void CGContextBeginPath(CGContextRef context);
void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y);
void CGContextAddCurveToPoint(CGContextRef context, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x,
                              CGFloat y);
// An arc of the circle about (x, y); angles in radians from the x axis towards the y axis;
// clockwise 0 runs towards growing angles. A line joins the current point to the arc's start.
void CGContextAddArc(CGContextRef context, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                     int clockwise);
void CGContextAddRect(CGContextRef context, const CGRect& rect);
void CGContextAddEllipseInRect(CGContextRef context, const CGRect& rect);
void CGContextClosePath(CGContextRef context);
bool CGContextIsPathEmpty(CGContextRef context);
// The path's current point in user space; (0, 0) when the path has none.
CGPoint CGContextGetPathCurrentPoint(CGContextRef context);

// Painting consumes the current path.
void CGContextFillPath(CGContextRef context);
void CGContextEOFillPath(CGContextRef context);
void CGContextStrokePath(CGContextRef context);
void CGContextDrawPath(CGContextRef context, CGPathDrawingMode mode);
void CGContextFillRect(CGContextRef context, const CGRect& rect);
void CGContextStrokeRect(CGContextRef context, const CGRect& rect);
void CGContextFillEllipseInRect(CGContextRef context, const CGRect& rect);
void CGContextStrokeEllipseInRect(CGContextRef context, const CGRect& rect);
// Paints the whole clip area.
void CGContextFillClip(CGContextRef context);

// A radial shading between the circle (c0, r0) and the circle (c1, r1), colours interpolated
// per channel; nothing beyond either circle.
void CGContextDrawRadialShading(CGContextRef context, CGPoint c0, CGFloat r0, CGColorRGBA color0, CGPoint c1,
                                CGFloat r1, CGColorRGBA color1);

// ---- clipping ----

// Intersect the clip with the current path (non-zero or even-odd) and consume the path.
void CGContextClip(CGContextRef context);
void CGContextEOClip(CGContextRef context);
void CGContextClipToRect(CGContextRef context, const CGRect& rect);
// The clip's bounding box in user space; an empty rectangle when nothing can be drawn.
CGRect CGContextGetClipBoundingBox(CGContextRef context);

// ---- text state (used by compat/text) ----

void CGContextSetTextDrawingMode(CGContextRef context, CGTextDrawingMode mode);
CGTextDrawingMode CGContextGetTextDrawingMode(CGContextRef context);
void CGContextSetTextMatrix(CGContextRef context, const CGAffineTransform& matrix);
CGAffineTransform CGContextGetTextMatrix(CGContextRef context);
void CGContextSetTextPosition(CGContextRef context, CGFloat x, CGFloat y);
CGPoint CGContextGetTextPosition(CGContextRef context);

enum class CGPaint { Fill, Stroke };
// For helpers that draw with Cairo themselves (text): unless the state forbids drawing, runs
// `draw` with the Cairo context set to the fill or stroke paint (colour, alpha, blend mode, line
// settings) and the context's transform, first for the shadow (shadow true: the source is the
// shadow colour, which colours of the drawing's own must not replace). `draw` must leave the
// Cairo state as it found it.
void CGContextPaintWith(CGContextRef context, CGPaint paint, const std::function<void(cairo_t*, bool shadow)>& draw);

// ---- images ----

struct CGImage;
using CGImageRef = CGImage*;

CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);
// An image sharing the pixels of an image surface (which it references). Null for a surface
// that is not an image surface or has no pixels.
CGImageRef CGImageCreateWithSurface(cairo_surface_t* surface);
// A copy of what a bitmap context holds.
CGImageRef CGBitmapContextCreateImage(CGContextRef context);
std::size_t CGImageGetWidth(CGImageRef image);
std::size_t CGImageGetHeight(CGImageRef image);
cairo_surface_t* CGImageGetSurface(CGImageRef image);
// The image scaled into the rectangle, its first row at the rectangle's larger y (upright in a
// y-up space).
void CGContextDrawImage(CGContextRef context, const CGRect& rect, CGImageRef image);

// ---- transparency layers ----

// Until the matching end, drawing goes to a transparent group of its own (saving the graphics
// state first), so clearing inside it erases only what the group holds; the end composites the
// group onto what lies below and restores the state.
void CGContextBeginTransparencyLayer(CGContextRef context);
void CGContextEndTransparencyLayer(CGContextRef context);
// Clears the rectangle (user space, within the clip) to transparent: inside a transparency
// layer only the layer's own drawing.
void CGContextClearRect(CGContextRef context, const CGRect& rect);

// ---- layers ----

struct CGLayer;
using CGLayerRef = CGLayer*;

// A transparent offscreen layer of the given size (rounded up to whole pixels) that draws like
// the context it was made for. Null for a size that is not positive, not finite or beyond 32767
// pixels, or without a context.
CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size);
CGLayerRef CGLayerRetain(CGLayerRef layer);
void CGLayerRelease(CGLayerRef layer);
// The layer's own context (owned by the layer).
CGContextRef CGLayerGetContext(CGLayerRef layer);
CGSize CGLayerGetSize(CGLayerRef layer);
// The layer's user-space origin lands on the point of the destination's user space.
void CGContextDrawLayerAtPoint(CGContextRef context, CGPoint point, CGLayerRef layer);
void CGContextDrawLayerInRect(CGContextRef context, const CGRect& rect, CGLayerRef layer);

// ---- for compat's own window contexts ----

namespace detail {
// A context over a window's backing surface: y-up, the flush shows the surface on the screen.
CGContextRef MakeWindowContext(cairo_surface_t* surface, std::function<void()> flush);
}

}  // namespace compat
