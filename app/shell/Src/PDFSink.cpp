/*
 * Carries out numbered PostScript-like drawing operators on a graphics context, which is either
 * the caller's or one over a cairo PDF surface that streams into a shared string. Operands wait on
 * the base class's stack, and PSstrn pops them and makes the matching context calls. StartPage and
 * EndPage bracket each page, setting up and dropping its size, clip and y-down coordinates. Text
 * starts at the path's current point and moves it along, using font attributes cached until the
 * style or text scaling changes. The document is complete only after the destructor has finished
 * the surface.
 */
#include "PDFSink.h"

#include "StCoreTextGuard.h"
#include "ZvTextLayoutService.h"

#include "compatText.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Operator angles come in degrees, while the context calls take radians.
constexpr double kDegrees = std::numbers::pi / 180.0;

// The closure is the string held by m_pdf. Cairo keeps the bare pointer and writes through it
// until the surface is finished, so that string must not be replaced or freed earlier.
cairo_status_t AppendToBuffer(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Decides whether the cached text attributes still hold, so a style field that affects them has to
// be compared here too.
bool SameStyle(const CaptionStyleElement& a, const CaptionStyleElement& b)
{
    return a.font == b.font && a.size == b.size && a.face == b.face && a.color == b.color;
}

// The creator named in the PDF's information dictionary.
const std::string& Creator()
{
    static const std::string creator = std::string("Zelvane ") + TOLVARINE_VERSION_TEXT;
    return creator;
}

}  // namespace

PDFSink::PDFSink(const compat::CGRect& rect, compat::CGContextRef context)
{
    // With a caller's context the sink only retains it: there is no surface and no buffer, and the
    // code that sizes pages is skipped.
    if (context) {
        m_context = compat::CGContextRetain(context);
        return;
    }
    m_pdf = std::make_shared<std::string>();
    // An empty rectangle still gets a surface of one point by one point.
    const double width = std::max(rect.size.width, 1.0);
    const double height = std::max(rect.size.height, 1.0);
    m_surface = cairo_pdf_surface_create_for_stream(AppendToBuffer, m_pdf.get(), width, height);
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, Creator().c_str());
    m_context = compat::CGContextCreateForSurface(m_surface, height, true);
    m_pageOrigin[0] = static_cast<float>(rect.origin.x);
    m_pageOrigin[1] = static_cast<float>(rect.origin.y);
    // No translation by the origin here: each page starts from a fresh state and StartPage lays
    // its own rectangle's corner at the page's corner (kept, it would move the drawing off again).
    m_creationHeight = height;
}

PDFSink::~PDFSink()
{
    // The context goes before the surface it draws on. The buffer is a member, so it is still
    // alive while the surface writes its last bytes into it.
    compat::CGContextRelease(m_context);
    if (m_surface) {
        // Finishing the surface writes the end of the document into the buffer.
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
    }
}

void PDFSink::SetLastColor(const ZVColor& color)
{
    StackMachineGraphicSink::SetLastColor(color);
    // Text follows the drawing colour. Going through PSTextStyle drops the cached attributes, and
    // the test avoids that when the colour is the same.
    if (!(color == GetTextStyle().color)) {
        CaptionStyleElement style = GetTextStyle();
        style.color = color;
        PSTextStyle(style);
    }
}

void PDFSink::PSInit(const PSSettings& settings, const PixelRect& pixels)
{
    StackMachineGraphicSink::PSInit(settings, pixels);
    if (m_context && GetLineWidth() > 0)
        SetPenSize(static_cast<unsigned>(GetLineWidth()));
}

void PDFSink::PSGSave()
{
    // The path, and with it the current point, is not part of the graphics state, so it is kept on
    // a stack of its own. An entry is pushed even when there is no point, which keeps saves and
    // restores paired.
    SavedPoint saved;
    if (m_context && !compat::CGContextIsPathEmpty(m_context)) {
        saved.hasPoint = true;
        saved.point = compat::CGContextGetPathCurrentPoint(m_context);
    }
    m_savedPoints.push_back(saved);
    StackMachineGraphicSink::PSGSave();
}

void PDFSink::PSGRestore()
{
    // The state is restored first because the saved point is expressed in the coordinates that
    // were in force at the save. A restore without a matching save finds the list empty and moves
    // nothing.
    StackMachineGraphicSink::PSGRestore();
    if (m_savedPoints.empty())
        return;
    const SavedPoint saved = m_savedPoints.back();
    m_savedPoints.pop_back();
    if (saved.hasPoint)
        compat::CGContextMoveToPoint(m_context, saved.point.x, saved.point.y);
}

void PDFSink::PSTextStyle(const CaptionStyleElement& style)
{
    // The comparison has to come before the base class call, which replaces the style it is
    // compared with.
    if (!SameStyle(style, GetTextStyle()))
        m_textAttributes.reset();
    StackMachineGraphicSink::PSTextStyle(style);
}

// A text scaling of 20 is neutral; at 10, a coordinate of 40 becomes 20.
double PDFSink::ScaleTextCoordinate(double value) const
{
    return m_textScaling != 20 ? value * m_textScaling / 20 : value;
}

void PDFSink::SetTextScaling(double scaling)
{
    if (scaling != m_textScaling) {
        m_textScaling = scaling;
        // The cached attributes hold a font size already multiplied by the old scaling.
        m_textAttributes.reset();
    }
}

void PDFSink::SetupLineWidth(double width)
{
    compat::CGContextSetLineWidth(m_context, std::max(width, GetMinimumLineWidth()));
}

// The rectangle is in points and scale applies only to what is drawn afterwards. The first row is
// cut off: a rectangle of top 0, left 0, bottom 101, right 50 gives y = 1 and a page 50 wide and
// 100 high. A height of 1 is left alone so that it does not become zero.
void PDFSink::StartPage(const PixelRect& rect, float scale)
{
    if (!m_context)
        return;
    const double x = rect.left;
    const double y = rect.top + 1;
    const double width = rect.right - rect.left;
    double height = rect.bottom - rect.top;
    if (height >= 2)
        height -= 1;
    m_pageOrigin[0] = static_cast<float>(x);
    m_pageOrigin[1] = static_cast<float>(y);
    // EndPage undoes this save, which removes the clip and the transforms of the page together.
    compat::CGContextSaveGState(m_context);
    if (m_surface) {
        // Cairo accepts a new page size only before anything is drawn on the page. If the first
        // box was 800 high and this page is 600, the shift of 200 below brings the origin back to
        // the page's bottom edge.
        cairo_pdf_surface_set_size(m_surface, std::max(width, 1.0), std::max(height, 1.0));
        // The context's y-up origin was laid at the first media box's height.
        compat::CGContextTranslateCTM(m_context, 0, m_creationHeight - height);
    }
    m_pageOpen = true;
    // The clip is set while the origin is still at the page's corner; after the next two calls the
    // same numbers would mean another area.
    compat::CGContextClipToRect(m_context, compat::CGRectMake(0, 0, width, height));
    // Flips the axis so that y runs down. In the example of a page 100 high with y = 1 and scale
    // 1, a drawn y of 1 lands at 100, the top edge, and 101 lands at 0, the bottom.
    compat::CGContextTranslateCTM(m_context, -x, height + y);
    compat::CGContextScaleCTM(m_context, scale, -scale);
}

void PDFSink::EndPage()
{
    // Without the flag, a second call or one with no StartPage before it would emit a page and
    // restore a state that was never saved.
    if (!m_context || !m_pageOpen)
        return;
    m_pageOpen = false;
    cairo_surface_show_page(compat::CGContextGetSurface(m_context));
    compat::CGContextRestoreGState(m_context);
    compat::CGContextFlush(m_context);
}

// ---- pictures ----

void PDFSink::PSimage(compat::CGImageRef image, const qk::RectTemplate<double>& rect, double angle)
{
    if (!m_context || !image)
        return;
    // The image is placed by its centre so that it turns about its middle: left 10 and right 30
    // give a width of 20, an origin at 20 and a drawing that starts at -10. The angle is passed on
    // in radians, unlike the operators' degrees.
    const double top = ScaleTextCoordinate(rect.top), left = ScaleTextCoordinate(rect.left);
    const double w = ScaleTextCoordinate(rect.right) - left;
    const double h = ScaleTextCoordinate(rect.bottom) - top;
    compat::CGContextSaveGState(m_context);
    compat::CGContextTranslateCTM(m_context, left + w / 2, top + h / 2);
    compat::CGContextRotateCTM(m_context, angle);
    // Images are drawn upright in a y-up space; the page runs y down.
    compat::CGContextScaleCTM(m_context, 1, -1);
    compat::CGContextDrawImage(m_context, compat::CGRectMake(-w / 2, -h / 2, w, h), image);
    compat::CGContextRestoreGState(m_context);
}

// ---- text ----

std::shared_ptr<const TextAttributes> PDFSink::GetTextAttributes()
{
    // The result is built once and kept until PSTextStyle or SetTextScaling drops it. A null
    // result is not kept in effect, so the next call tries again.
    if (m_textAttributes)
        return m_textAttributes;
    CaptionStyleElement style = GetTextStyle();
    // Bit 16 is the shadow, which DrawTextAtCurrentPoint puts on through the context, so the font
    // attributes are built without it.
    style.face = static_cast<std::int16_t>(style.face & ~16);
    // Lowered (32) and raised (64) text is set at three quarters of its size: 12 becomes 9, and a
    // text scaling of 10 then makes it 4.5.
    if (style.face & (32 | 64))
        style.size *= 0.75;
    if (GetTextStyle().size == 0)
        style.size = 12 / m_textScaling;
    else if (m_textScaling != 20)
        style.size *= m_textScaling / 20;
    // These two methods refer to a colour the sink holds, so the real colour is looked up before
    // the attributes are made.
    if (style.color.method == kColorMethodBackground)
        style.color = GetBackgroundColor();
    else if (style.color.method == kColorMethodForeground)
        style.color = GetForegroundColor();
    m_textAttributes = ZvServices::TextLayout()->GetFontAttributesDictionary(style);
    return m_textAttributes;
}

// Draws with the baseline at the current point and then moves the point right by the text's width
// plus 1 plus extra: from x = 10, a width of 25 and an extra of 2 lead to 38. The new y is 0, so
// callers place a line by moving the origin, as operator 29 does. The context must not be null;
// PSstrn tests that before it gets here.
void PDFSink::DrawTextAtCurrentPoint(const std::string& text, double extra)
{
    const auto attributes = GetTextAttributes();
    StCoreTextGuard guard(text, attributes, GetTextStyle().font);
    compat::text::TextLine* line = attributes ? guard.GetCoreTextLine() : nullptr;
    const compat::CGPoint start = compat::CGContextGetPathCurrentPoint(m_context);
    if (!line) {
        // Text that gives no line still moves the point by the fixed part, without any width.
        compat::CGContextMoveToPoint(m_context, start.x + 1 + extra, 0);
        return;
    }
    const compat::text::TypographicBounds bounds = line->GetTypographicBounds();
    const int face = GetTextStyle().face;
    double shift = 0;
    // A positive shift moves the text down the page. The bounds belong to the font already cut to
    // three quarters, so 4 / 3 brings the descent back to that of full-size text.
    if (face & 32)
        shift = bounds.descent * 4 / 3;
    else if (face & 64)
        shift = -0.5 * bounds.ascent;
    compat::CGContextSaveGState(m_context);
    // Lines are drawn upright in a y-up space.
    compat::CGContextScaleCTM(m_context, 1, -1);
    if (face & 16)
        compat::CGContextSetShadow(m_context, compat::CGSize{1, -1}, 0.5);
    compat::CGContextSetTextPosition(m_context, 0, 0);
    // Measured with the text position at zero, so ink.origin.x is the gap before the first mark.
    // Taking it off below puts the ink itself at start.x: with a gap of 0.5 and a start of 10, the
    // text's origin goes to 9.5.
    const compat::CGRect ink = line->GetImageBounds(m_context);
    compat::CGContextTranslateCTM(m_context, start.x - ink.origin.x, -start.y - shift);
    compat::CGContextSetTextPosition(m_context, 0, 0);
    line->Draw(m_context);
    compat::CGContextRestoreGState(m_context);
    // This has to follow the restore, since the point is meant in the page's y-down coordinates
    // and not in the flipped ones.
    compat::CGContextMoveToPoint(m_context, start.x + bounds.width + 1 + extra, 0);
}

void PDFSink::DrawString(const std::string& text, bool stroke)
{
    compat::CGContextSetTextDrawingMode(m_context, stroke ? compat::kCGTextStroke : compat::kCGTextFill);
    DrawTextAtCurrentPoint(text, 0);
    // Goes back to filling so that a stroked string does not change the text drawn after it.
    compat::CGContextSetTextDrawingMode(m_context, compat::kCGTextFill);
}

void PDFSink::RenderExtraSpaceText(int n)
{
    // The extra width was pushed after the text, so it comes off first.
    const double extra = PopDouble();
    const std::string text = PopString();
    const bool stroke = n == 51 || (GetTextStyle().face & 8) != 0;
    compat::CGContextSetTextDrawingMode(m_context, stroke ? compat::kCGTextStroke : compat::kCGTextFill);
    if (text.find(' ') == std::string::npos) {
        DrawTextAtCurrentPoint(text, 0);
    } else {
        // Each piece keeps its blank at the end, so that the extra width falls after it: "a b c"
        // is drawn as "a ", "b " and "c". Each piece is a separate draw, which also adds the fixed
        // step of 1.
        std::size_t from = 0;
        for (std::size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', from)) {
            DrawTextAtCurrentPoint(text.substr(from, blank + 1 - from), extra);
            from = blank + 1;
        }
        if (from < text.size())
            DrawTextAtCurrentPoint(text.substr(from), extra);
    }
    compat::CGContextSetTextDrawingMode(m_context, compat::kCGTextFill);
}

void PDFSink::RenderAlignedText()
{
    // Draws nothing: it moves the point left by the text's width, so that the same text drawn next
    // ends where the point was. From x = 100, a width of 30 gives 70. The string is used up, so it
    // must be pushed again for drawing, and without a line the point stays put.
    const std::string text = PopString();
    const auto attributes = GetTextAttributes();
    StCoreTextGuard guard(text, attributes, GetTextStyle().font);
    compat::text::TextLine* line = attributes ? guard.GetCoreTextLine() : nullptr;
    if (!line)
        return;
    const compat::CGPoint p = compat::CGContextGetPathCurrentPoint(m_context);
    compat::CGContextMoveToPoint(m_context, p.x - line->GetTypographicBounds().width, p.y);
}

// ---- operators ----

void PDFSink::Spline()
{
    // The stack holds six numbers per segment, then the count, the end point x0, y0 and the flags
    // on top. It is checked twice because the number of segment values is known only once the
    // count has been popped.
    if (!Needs(4))
        return;
    const auto flags = static_cast<unsigned>(PopDouble());
    const double y0 = PopDouble();
    const double x0 = PopDouble();
    const double count = PopDouble();
    // The negated test turns away a NaN count as well as a negative one before it is converted to
    // an unsigned number.
    if (!(count >= 0) || !Needs(static_cast<std::size_t>(count) * 6))
        return;
    const auto n = static_cast<std::size_t>(count);
    struct Segment {
        Point a, b, c;
    };
    std::vector<Segment> segments(n);
    // Popping runs backwards, so segments[0] is the one pushed last.
    for (Segment& s : segments) {
        s.c.y = PopDouble();
        s.c.x = PopDouble();
        s.a.y = PopDouble();
        s.a.x = PopDouble();
        s.b.y = PopDouble();
        s.b.x = PopDouble();
    }
    std::vector<Point> points;
    if (n > 0) {
        // Puts the points back into the order they were pushed, 3 * n + 1 in all. For n = 2 that
        // is c1, a1, b1, c0, a0, b0 and then x0, y0, each segment ending where the next one
        // starts.
        points.push_back(segments[n - 1].c);
        for (std::size_t k = n; k-- > 0;) {
            points.push_back(segments[k].a);
            points.push_back(segments[k].b);
            points.push_back(k == 0 ? Point(x0, y0, 0) : segments[k - 1].c);
        }
    }
    DrawSpline(flags, points);
    // Clears the path, so nothing left over from the spline joins the next figure.
    compat::CGContextBeginPath(m_context);
}

// Operands come off in the reverse of the order they were pushed. Operators that take operands ask
// Needs first and do nothing when the stack is too short, and a number with no case is ignored.
// Without a context nothing is popped at all.
void PDFSink::PSstrn(int n)
{
    if (!m_context)
        return;
    compat::CGContextRef c = m_context;
    switch (n) {
    case 1:
        compat::CGContextRestoreGState(c);
        break;
    case 2:
        compat::CGContextSaveGState(c);
        break;
    case 4:
    case 5:
    case 44:
        if (Needs(3)) {
            const double size = PopDouble();
            const double y = PopDouble();
            const double x = PopDouble();
            if (n == 4)
                DrawHDash(x, y, size);
            else if (n == 5)
                DrawHDot(x, y, size);
            else
                DrawMulticenter(x, y, size);
        }
        break;
    case 14:
        Spline();
        break;
    case 15: {
        // Dashes and gaps have the same length: a hash spacing of 3 gives 3 on and 3 off.
        const compat::CGFloat lengths[2] = {static_cast<double>(GetHashSpacing()),
                                            static_cast<double>(GetHashSpacing())};
        compat::CGContextSetLineDash(c, 0, lengths, 2);
        break;
    }
    case 16:
        compat::CGContextStrokePath(c);
        break;
    case 17:
        compat::CGContextBeginPath(c);
        break;
    case 18:
    case 19:
    case 56:
    case 57:
    case 61:
    case 62:
        if (Needs(2)) {
            const double y = PopDouble();
            const double x = PopDouble();
            // Operators 56 and 57 count from this point: with the point at 10, 5 and operands 3
            // and -2, they go to 13, 3.
            const compat::CGPoint p = compat::CGContextGetPathCurrentPoint(c);
            if (n == 18)
                compat::CGContextMoveToPoint(c, x, y);
            else if (n == 19)
                compat::CGContextAddLineToPoint(c, x, y);
            else if (n == 56)
                compat::CGContextMoveToPoint(c, p.x + x, p.y + y);
            else if (n == 57)
                compat::CGContextAddLineToPoint(c, p.x + x, p.y + y);
            else if (n == 61)
                compat::CGContextTranslateCTM(c, x, y);
            else
                compat::CGContextScaleCTM(c, x, y);
        }
        break;
    case 20:
        compat::CGContextClosePath(c);
        break;
    case 23:
        if (Needs(1)) {
            const double s = PopDouble();
            compat::CGContextSetMiterLimit(c, 4);
            compat::CGContextScaleCTM(c, s, s);
            SetupLineWidth(GetLineWidth());
        }
        break;
    case 28:
        if (Needs(3)) {
            const double y = PopDouble();
            const double x = PopDouble();
            const double angle = PopDouble();
            // The saved state is still open when the operator ends, so a later restore has to
            // close it. The point is set to the origin after turning, so that text starts there in
            // the rotated coordinates.
            compat::CGContextSaveGState(c);
            compat::CGContextTranslateCTM(c, x, y);
            compat::CGContextRotateCTM(c, angle * kDegrees);
            compat::CGContextMoveToPoint(c, 0, 0);
        }
        break;
    case 29:
        if (Needs(1)) {
            // Starts a new text line by moving the origin down, not the point, because drawing
            // text puts the point's y back to 0.
            compat::CGContextTranslateCTM(c, 0, ScaleTextCoordinate(PopDouble()));
            compat::CGContextMoveToPoint(c, 0, 0);
        }
        break;
    case 30:
    case 50:
        if (Needs(1))
            DrawString(PopString(), n == 50 || (GetTextStyle().face & 8) != 0);
        break;
    case 33:
    case 67:
        if (Needs(3)) {
            // Components run from 0 to 65535 and are brought to 0 to 1. Operator 33 sets both fill
            // and stroke; 67 sets only the fill and paints the whole draw rectangle with it,
            // dropping any path under construction.
            const double b = PopDouble() / 65535;
            const double g = PopDouble() / 65535;
            const double r = PopDouble() / 65535;
            compat::CGContextSetRGBFillColor(c, r, g, b, 1);
            if (n == 33) {
                compat::CGContextSetRGBStrokeColor(c, r, g, b, 1);
            } else {
                const PixelRect d = GetDrawRect();
                compat::CGContextBeginPath(c);
                compat::CGContextAddRect(c, compat::CGRectMake(d.left, d.top, d.right - d.left, d.bottom - d.top));
                compat::CGContextFillPath(c);
            }
        }
        break;
    case 35:
        if (Needs(1))
            SetupLineWidth(PopDouble());
        break;
    case 36:
        compat::CGContextFillPath(c);
        break;
    case 37:
    case 51:
    case 52:
        if (Needs(2))
            RenderExtraSpaceText(n);
        break;
    case 45:
        if (Needs(4)) {
            const double d = PopDouble();
            const double cc = PopDouble();
            const double b = PopDouble();
            const double a = PopDouble();
            // The arguments go in another order than they were pushed: the last operand becomes
            // the flag in front, and the third comes before the first two.
            DrawAttachmentPoint(d != 0, cc, a, b);
        }
        break;
    case 48:
        if (Needs(1)) {
            // The grey level is used as it stands, from 0 to 1, unlike the 16-bit components of
            // operator 33.
            const double g = PopDouble();
            compat::CGContextSetRGBFillColor(c, g, g, g, 1);
            compat::CGContextSetRGBStrokeColor(c, g, g, g, 1);
        }
        break;
    case 49:
        if (Needs(4)) {
            const double d = PopDouble();
            const double cc = PopDouble();
            const double b = PopDouble();
            const double a = PopDouble();
            DrawAtomMapBackground(a, b, cc, d);
        }
        break;
    case 53:
        if (Needs(3)) {
            const double w = PopDouble();
            const double d = PopDouble();
            const std::string text = PopString();
            // The width stays set for later strokes. The text is outlined at d to the right of and
            // below the current point.
            SetupLineWidth(w);
            const compat::CGPoint p = compat::CGContextGetPathCurrentPoint(c);
            compat::CGContextMoveToPoint(c, p.x + d, p.y + d);
            DrawString(text, true);
        }
        break;
    case 54:
        compat::CGContextClip(c);
        break;
    case 55:
    case 63:
        compat::CGContextFlush(c);
        break;
    case 58:
        if (Needs(6)) {
            double v[6];
            // Filled from the end, so v has the operands in the order they were pushed. All six
            // are popped even when the curve is then left out.
            for (int i = 5; i >= 0; --i)
                v[i] = PopDouble();
            // One NaN control point would leave the path's current point undefined for all that is drawn after it.
            if (std::all_of(std::begin(v), std::end(v), [](double x) { return !std::isnan(x); }))
                compat::CGContextAddCurveToPoint(c, v[0], v[1], v[2], v[3], v[4], v[5]);
        }
        break;
    case 59:
        if (Needs(5)) {
            const double r = PopDouble();
            const double y2 = PopDouble();
            const double x2 = PopDouble();
            const double y1 = PopDouble();
            const double x1 = PopDouble();
            ArcToPoint(x1, y1, x2, y2, r);
        }
        break;
    case 60:
        if (Needs(5)) {
            const double a2 = PopDouble();
            const double a1 = PopDouble();
            const double r = PopDouble();
            const double y = PopDouble();
            const double x = PopDouble();
            // Angles grow from x towards y of the drawing space, as in PostScript's arc, so that
            // 0 to 360 is the whole circle.
            compat::CGContextAddArc(c, x, y, r, a1 * kDegrees, a2 * kDegrees, 0);
        }
        break;
    case 64:
        if (Needs(4)) {
            const double k = PopDouble();
            const double yy = PopDouble();
            const double m = PopDouble();
            const double cy = PopDouble();
            // Turns cyan, magenta, yellow and black from 0 to 1 into red, green and blue. A cyan
            // of 0.2 with a black of 0.5 gives a red of 0.8 * 0.5 = 0.4, and a black of 1 gives
            // black whatever the rest is.
            const double r = (1 - cy) * (1 - k);
            const double g = (1 - m) * (1 - k);
            const double b = (1 - yy) * (1 - k);
            compat::CGContextSetRGBFillColor(c, r, g, b, 1);
            compat::CGContextSetRGBStrokeColor(c, r, g, b, 1);
        }
        break;
    case 65:
        PushBool(true);
        break;
    case 66:
        PushBool(false);
        break;
    case 68:
        if (Needs(1))
            RenderAlignedText();
        break;
    case 69:
        compat::CGContextEOClip(c);
        break;
    default:
        break;
    }
}

// Rounds the corner at x1, y1 between the current point and x2, y2, as PostScript's arcto does.
// The path ends at the second tangent point, not at x2, y2.
void PDFSink::ArcToPoint(double x1, double y1, double x2, double y2, double radius)
{
    compat::CGContextRef c = m_context;
    const compat::CGPoint p0 = compat::CGContextGetPathCurrentPoint(c);
    const double ax = p0.x - x1, ay = p0.y - y1;
    const double bx = x2 - x1, by = y2 - y1;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    const double cross = ax * by - ay * bx;
    // With a leg of no length, no radius or both legs on one line there is no circle to fit, and
    // the divisions below would fail, so a straight line to the corner is drawn.
    if (la == 0 || lb == 0 || radius == 0 || cross == 0) {
        compat::CGContextAddLineToPoint(c, x1, y1);
        return;
    }
    // The circle touching both legs: its tangent points lie at the same distance from the corner.
    const double cosTheta = (ax * bx + ay * by) / (la * lb);
    // Half the angle between the legs. Rounding can push the cosine slightly past 1, where acos
    // would give NaN, hence the clamp.
    const double half = std::acos(std::clamp(cosTheta, -1.0, 1.0)) / 2;
    // From 0, 0 round a corner at 10, 0 towards 10, 10 with radius 2, half is 45 degrees and d is
    // 2, so the tangent points are 8, 0 and 10, 2.
    const double d = std::fabs(radius) / std::tan(half);
    const double t1x = x1 + ax / la * d, t1y = y1 + ay / la * d;
    const double t2x = x1 + bx / lb * d, t2y = y1 + by / lb * d;
    // The two unit vectors add up to the line that halves the angle, and the centre lies on it: 8,
    // 2 in the same example. The sum cannot be zero, as legs on one line were dealt with above.
    const double bisx = ax / la + bx / lb, bisy = ay / la + by / lb;
    const double lbis = std::hypot(bisx, bisy);
    const double dc = std::fabs(radius) / std::sin(half);
    const double cx = x1 + bisx / lbis * dc, cy = y1 + bisy / lbis * dc;
    const double start = std::atan2(t1y - cy, t1x - cx);
    const double end = std::atan2(t2y - cy, t2x - cx);
    compat::CGContextAddLineToPoint(c, t1x, t1y);
    double sweep = end - start;
    // Brings the sweep within half a turn either way, so that the arc takes the short way round. A
    // start of 170 and an end of -170 degrees give -340, which becomes 20; the sign then picks the
    // direction.
    while (sweep > std::numbers::pi)
        sweep -= 2 * std::numbers::pi;
    while (sweep < -std::numbers::pi)
        sweep += 2 * std::numbers::pi;
    compat::CGContextAddArc(c, cx, cy, std::fabs(radius), start, end, sweep >= 0 ? 0 : 1);
}
