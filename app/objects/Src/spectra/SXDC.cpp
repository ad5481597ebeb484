/*
 * Draws lines and text given in plane coordinates to one of three outputs. Map turns each point
 * into page coordinates, and the drawing calls then choose the highlighter first, the PostScript
 * sink second and the port last. For the highlighter, MoveTo and LineTo collect points in m_stroke
 * until StrokeHighlight hands them over as one primitive; the other two receive each call at once.
 * Text is measured with the port even when the sink does the drawing.
 */
#include "SXDC.h"

#include "CwPortBase.h"
#include "Document.h"
#include "GraphicPrimitive.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PostScriptSink.h"
#include "ZVObject.h"

#include "ZVXDrawingSettings.h"

#include <cmath>
#include <numbers>

SXLabelFont::SXLabelFont(const ZVObject& object)
    : font(static_cast<short>(object.GetDrawSetting(kZVXProp_LabelStyleFont).AsInt()))
    , face(static_cast<unsigned char>(object.GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 0x9F))
{
    double pixels = object.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    const DocScale* scale = object.GetScale();
    // Divided here because DrawText multiplies by the scale again for the sink. A missing or zero
    // scale leaves the size as it is.
    if (scale && scale->scale != 0)
        pixels /= scale->scale;
    size = RoundAwayFromZero(pixels, pixels);
}

SXDC::SXDC(const Page* page, CwPortBase* port, const Point& origin, PostScriptSink* sink, int mode, short font,
           double size, unsigned char face)
    : m_origin(origin)
    , m_sink(sink)
    , m_page(page)
    , m_port(port)
    , m_mode(mode)
    , m_font(font)
    , m_size(size)
    , m_face(face)
{
}

SXDC::SXDC(const ObjectHighlighterBase* highlighter, const Point& origin, int mode, short font, double size,
           unsigned char face)
    : m_origin(origin)
    , m_highlighter(highlighter)
    , m_mode(mode)
    , m_font(font)
    , m_size(size)
    , m_face(face)
{
}

// The first and second vectors say where one unit of u and of v leads. With origin (100, 200),
// first (1, 0) and second (0, -1), the point (10, 5) maps to (110, 195).
SXDC::Point SXDC::Map(double u, double v) const
{
    return Point(m_origin.x + u * m_first.x + v * m_second.x, m_origin.y + u * m_first.y + v * m_second.y,
                 m_origin.z + u * m_first.z + v * m_second.z);
}

// Falls back to 1 without a page or with a zero scale, so callers can multiply without a check.
double SXDC::ScaleFactor() const
{
    const DocScale* scale = m_page ? m_page->GetScale() : nullptr;
    return scale && scale->scale != 0 ? scale->scale : 1.0;
}

void SXDC::MoveTo(double u, double v)
{
    const Point p = Map(u, v);
    if (m_highlighter) {
        // A new start ends the stroke collected so far; otherwise the two paths would be joined by
        // a line.
        StrokeHighlight();
        m_stroke.push_back(p);
    } else if (m_sink) {
        m_sink->PSpoint(m_page ? m_page->GetScale() : nullptr, p);
        m_sink->PSstrn(18);
        m_sink->PSchar(13);
    } else if (m_port) {
        m_port->MovePenAbs(p.x, p.y);
    }
}

// True for more means that the path goes on, so the stroke is held back until its last point. The
// port draws each segment at once and has no use for it.
void SXDC::LineTo(double u, double v, bool more)
{
    const Point p = Map(u, v);
    if (m_highlighter) {
        m_stroke.push_back(p);
        if (!more)
            StrokeHighlight();
    } else if (m_sink) {
        m_sink->PSpoint(m_page ? m_page->GetScale() : nullptr, p);
        m_sink->PSstrn(19);
        if (!more)
            m_sink->PSstrn(16);
        m_sink->PSchar(13);
    } else if (m_port) {
        m_port->DrawLineAbs(p.x, p.y);
    }
}

void SXDC::StrokeHighlight()
{
    // A lone point makes no line and is dropped; the list is emptied either way, ready for the
    // next path.
    if (m_highlighter && m_stroke.size() >= 2)
        m_highlighter->AddPrimitive(
            GraphicPrimitive(m_stroke, GraphicPrimitive::kStroke, 1, GraphicPrimitive::kPolygon, true));
    m_stroke.clear();
}

void SXDC::PSstrn(int n)
{
    if (m_highlighter) {
        // 16 is what LineTo sends to the sink behind a path's last point, so for the highlighter
        // it strokes the pending points. Other numbers do nothing there.
        if (n == 16)
            StrokeHighlight();
    } else if (m_sink) {
        m_sink->PSstrn(n);
    }
}

void SXDC::SetPenSize(int n)
{
    if (m_highlighter)
        return;
    if (m_sink) {
        m_sink->PSnum(n);
        m_sink->PSstrn(35);
    } else if (m_port) {
        // A negative size becomes 0 first, since the cast to unsigned would make it huge.
        m_port->SetPenSize(static_cast<unsigned>(n > 0 ? n : 0));
    }
}

// Pairs with PSGRestore. With a port as the output, neither does anything.
void SXDC::PSGSave()
{
    if (m_highlighter)
        m_highlighter->AddPrimitive(GraphicPrimitive(GraphicPrimitive::kSaveState));
    else if (m_sink)
        m_sink->PSGSave();
}

void SXDC::PSGRestore()
{
    if (m_highlighter)
        m_highlighter->AddPrimitive(GraphicPrimitive(GraphicPrimitive::kRestoreState));
    else if (m_sink)
        m_sink->PSGRestore();
}

void SXDC::SetForeColor(const ZVColor& color)
{
    if (m_highlighter)
        return;
    if (m_sink)
        m_sink->SetForeColor(color);
    else if (m_port)
        m_port->SetForeColor(color);
}

ZVColor SXDC::GetForeColor() const
{
    if (m_sink)
        return m_sink->GetColor();
    if (m_port)
        return m_port->GetForeColor();
    return {};
}

// The argument is ignored: the font, size and face given at construction are set on the port. It
// has to run before text is measured, as the axes do.
void SXDC::SetTextSize(double)
{
    if (m_port)
        m_port->SetFont(m_font, m_size, m_face);
}

double SXDC::GetFontHeight() const
{
    const DocScale* scale = m_page ? m_page->GetScale() : nullptr;
    if (!scale || scale->scale == 0 || !m_port)
        return 12;
    // The ascent is cut to a whole number before scaling; without a port or a usable scale the
    // height is 12.
    return std::trunc(m_port->GetFontAscent()) * scale->scale;
}

// Returns the text's unrotated width and height even when the mode or the highlighter means
// nothing is drawn, since the axes use them for layout. A hAlign of 1 starts the text at the
// point, 2 centres it and 3 ends it there.
SXTextExtent SXDC::DrawText(double x, int hAlign, double y, int vAlign, const std::string& text, double angle,
                            const ZVColor& color)
{
    SXTextExtent extent;
    extent.width = m_port ? std::trunc(m_port->GetTextWidth(text)) * ScaleFactor() : 0;
    extent.height = GetFontHeight();
    // A mirrored plane turns the text round: start and end change places.
    if (m_first.x * m_second.y - m_first.y * m_second.x < 0) {
        // The sign of the cross product shows the mirroring; the angle must be reversed along with
        // the alignment.
        if (hAlign == 1)
            hAlign = 3;
        else if (hAlign == 3)
            hAlign = 1;
        angle = -angle;
    }
    double dx = 0;
    if (hAlign == 3)
        dx = -extent.width;
    else if (hAlign == 2)
        dx = -extent.width / 2;
    double dy = 0;
    if (vAlign == 2)
        dy = 0.5 * extent.height;
    else if (vAlign == 4)
        dy = 0.75 * extent.height;
    const double a = angle * std::numbers::pi / 180;
    // The alignment offset turns with the text. For a width of 40, centred at 90 degrees, dx = -20
    // becomes rx = 0 and ry = -20, so a vertical title stays centred.
    const double rx = dx * std::cos(a) - dy * std::sin(a);
    const double ry = dx * std::sin(a) + dy * std::cos(a);
    const Point base = Map(x, y);
    const Point anchor(base.x + rx * m_first.x + ry * m_second.x, base.y + rx * m_first.y + ry * m_second.y, 0);
    // Measured from the plane's second axis: if it points along (0, 1), atan2 gives 90 and the
    // text is drawn at angle itself; a turned plane adds its own turn.
    const double drawn = std::atan2(m_second.y, m_second.x) * 180 / std::numbers::pi - 90 + angle;

    if (m_highlighter)
        return extent;
    if (m_sink) {
        if (m_mode == kSXDrawText || m_mode == kSXDrawBoth) {
            const DocScale* scale = m_page ? m_page->GetScale() : nullptr;
            m_sink->PSstrn(2);
            m_sink->PSnum(drawn);
            m_sink->PSpoint(scale, anchor);
            m_sink->PSstrn(28);
            m_sink->PSchar(13);
            m_sink->PScolor(color);
            // The document's label font and face take precedence over those given at construction,
            // which serve when there is no page or document.
            const Document* document = m_page ? m_page->GetDocument() : nullptr;
            const short font =
                document ? static_cast<short>(document->GetDrawSetting(kZVXProp_LabelStyleFont).AsInt()) : m_font;
            const unsigned char face = document
                ? static_cast<unsigned char>(document->GetDrawSetting(kZVXProp_LabelStyleFace).AsInt())
                : m_face;
            const double size = (m_port ? std::trunc(m_port->GetFontSize()) : m_size) * ScaleFactor();
            m_sink->PSTextStyle(font, size, static_cast<unsigned char>(face & 0x9F));
            m_sink->PSParenString(text);
            m_sink->PSstrn(30);
            m_sink->PSstrn(1);
        }
    } else if (m_port && (m_mode == kSXDrawText || m_mode == kSXDrawBoth)) {
        m_port->DrawText(text, anchor, drawn);
    }
    return extent;
}
