// The text side of the drawing port, its display-list player and its theme widgets.
#include "CwPortMacCarbon.h"

#include "GraphicPrimitive.h"
#include "PortGuards.h"
#include "StCoreTextGuard.h"
#include "ZvServices.h"
#include "ZvTextLayoutService.h"

#include "compatText.h"
#include "compatTextEncoding.h"
#include "qkCharUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws and measures text, plays lists of drawing primitives and paints two small widgets on a
// Core Graphics context. Font setters store family, size and face and drop two cached attribute
// sets, which are built again on demand. String drawing passes those attributes to
// StCoreTextGuard, which converts the bytes and builds a line, then places the line with
// transforms and paints it through DrawLineInFace. RenderPrimitives turns list entries into path,
// state and text calls, and shares DrawCoreTextAtAngle with string drawing. Drawing entry points
// take their context from a StQuartzContext and stop when it gives none.
constexpr int kButt = 0;
constexpr int kRound = 1;
constexpr double kTextDegreesToRadians = 0.017453292519943295;
// The face values are single bits, so styles combine: outline with shadow is 8 + 16 = 24. They are
// tested with a mask, never by equality.
constexpr unsigned char kOutlineFace = 8;
constexpr unsigned char kShadowFace = 16;
constexpr unsigned char kSubscriptFace = 32;
constexpr unsigned char kSuperscriptFace = 64;
constexpr std::uint32_t kSymbolEncoding = 33;

// SetFont asks IsInstalled before it comes here; the other callers do not, so they count on the
// service being in place.
ZvTextLayoutService& TextLayout() { return ZvServices::TextLayout().Get(); }

// A null scale means the coordinates already are port coordinates and pass through unchanged.
compat::CGPoint ToPort(double x, double y, const DocScale* scale)
{
    if (!scale)
        return compat::CGPoint{x, y};
    return compat::CGPoint{scale->InternToPortXCoord(x), scale->InternToPortYCoord(y)};
}

// Both corners are converted and the size is their difference, so the scale's offset cancels out
// of the size. If a scale reverses an axis, that size comes out negative.
compat::CGRect InternRectToCGRect(const qk::RectTemplate<double>& r, const DocScale* scale)
{
    const compat::CGPoint a = ToPort(r.left, r.top, scale);
    const compat::CGPoint b = ToPort(r.right, r.bottom, scale);
    return compat::CGRectMake(a.x, a.y, b.x - a.x, b.y - a.y);
}

// Whether the shape's rectangle shows in the visible document area at all.
bool MeetsVisible(const qk::RectTemplate<double>& r, const qk::RectTemplate<double>& visible)
{
    const double top = std::max(r.top, visible.top);
    const double left = std::max(r.left, visible.left);
    // Clamping to top, and to left below, turns disjoint rectangles into an empty overlap instead
    // of a negative one. With r spanning 0 to 10 across and visible 20 to 30, left is 20 and right
    // is max(20, 10) = 20, so the width is 0 and the answer is false. Touching edges and shapes of
    // zero width or height also count as not visible.
    const double bottom = std::max(top, std::min(r.bottom, visible.bottom));
    const double right = std::max(left, std::min(r.right, visible.right));
    return right - left > 1e-10 && bottom - top > 1e-10;
}

// Adds the outline to the current path without painting it. The corner is in the same units as r,
// so a caller that scales the rectangle does not get a scaled radius from here.
void AddRoundRect(compat::CGContextRef c, const compat::CGRect& r, double corner)
{
    // Each axis is limited by itself, so corners may become elliptical: a 100 by 20 rectangle with
    // corner 15 gets w = 15 and h = 10.
    const double w = std::min(corner, r.size.width / 2), h = std::min(corner, r.size.height / 2);
    // Written as a negated test so that NaN, like zero or a negative size, falls back to the plain
    // rectangle.
    if (!(w > 0) || !(h > 0)) {
        CGContextAddRect(c, r);
        return;
    }
    const double x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    constexpr double k = 0.5522847498;  // quarter-circle control distance
    CGContextMoveToPoint(c, x0 + w, y0);
    CGContextAddLineToPoint(c, x1 - w, y0);
    // The control point lies k times the radius beyond the end of the straight edge; with w = 10
    // that is about 5.52 past x1 - w. The other three corners mirror this.
    CGContextAddCurveToPoint(c, x1 - w + k * w, y0, x1, y0 + h - k * h, x1, y0 + h);
    CGContextAddLineToPoint(c, x1, y1 - h);
    CGContextAddCurveToPoint(c, x1, y1 - h + k * h, x1 - w + k * w, y1, x1 - w, y1);
    CGContextAddLineToPoint(c, x0 + w, y1);
    CGContextAddCurveToPoint(c, x0 + w - k * w, y1, x0, y1 - h + k * h, x0, y1 - h);
    CGContextAddLineToPoint(c, x0, y0 + h);
    CGContextAddCurveToPoint(c, x0, y0 + h - k * h, x0 + w - k * w, y0, x0 + w, y0);
    CGContextClosePath(c);
}

// Adds a chain of straight lines to the current path; fewer than two points add nothing. The
// closing segment comes from closed, so the first point need not be repeated at the end.
void AddPoints(compat::CGContextRef c, const std::vector<GraphicPrimitive::Point>& points, const DocScale* scale,
               bool closed)
{
    if (points.size() < 2)
        return;
    const compat::CGPoint first = ToPort(points[0].x, points[0].y, scale);
    CGContextMoveToPoint(c, first.x, first.y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const compat::CGPoint p = ToPort(points[i].x, points[i].y, scale);
        CGContextAddLineToPoint(c, p.x, p.y);
    }
    if (closed)
        CGContextClosePath(c);
}

// Triples of incoming control, anchor and outgoing control; an open chain.
void AddBeziers(compat::CGContextRef c, const std::vector<GraphicPrimitive::Point>& points, const DocScale* scale)
{
    if (points.size() < 3)
        return;
    // The path starts at the first anchor, index 1. The incoming control at index 0 has no curve
    // before it and is never read.
    const compat::CGPoint start = ToPort(points[1].x, points[1].y, scale);
    CGContextMoveToPoint(c, start.x, start.y);
    // k walks over the anchors 4, 7, 10 and so on. For six points there is one curve: from anchor
    // 1 through controls 2 and 3 to anchor 4, leaving the last outgoing control 5 unused. Three
    // points give a move and no curve.
    for (std::size_t k = 4; k + 0 < points.size(); k += 3) {
        const compat::CGPoint c1 = ToPort(points[k - 2].x, points[k - 2].y, scale);
        const compat::CGPoint c2 = ToPort(points[k - 1].x, points[k - 1].y, scale);
        const compat::CGPoint to = ToPort(points[k].x, points[k].y, scale);
        CGContextAddCurveToPoint(c, c1.x, c1.y, c2.x, c2.y, to.x, to.y);
    }
}

}  // namespace

// ---- StCoreTextGuard ----

StCoreTextGuard::StCoreTextGuard(std::string text, std::shared_ptr<const TextAttributes> attributes, short fontId)
    : m_attributes(std::move(attributes))
    , m_fontId(fontId)
    , m_text(std::move(text))
{
}

// With the Unicode text already set, GetCFString never runs a conversion for this guard, so no
// font id is needed.
StCoreTextGuard::StCoreTextGuard(std::u16string text, std::shared_ptr<const TextAttributes> attributes)
    : m_attributes(std::move(attributes))
    , m_unicode(std::move(text))
{
}

StCoreTextGuard::~StCoreTextGuard() = default;

// Converts the byte text on first use and keeps the result. The returned reference points into the
// guard, so it must not outlive it, and SetCFString may change what it shows.
const std::u16string& StCoreTextGuard::GetCFString()
{
    if (!m_unicode) {
        m_line.reset();
        std::optional<std::u16string> converted;
        if (m_attributes && !m_text.empty())
            converted = TextLayout().ConvertForAttributes(m_text, *m_attributes, m_fontId);
        // A failed conversion is stored as an empty string, as are empty text and missing
        // attributes. The optional then has a value, so later calls do not try again.
        m_unicode = converted ? std::move(*converted) : std::u16string();
    }
    return *m_unicode;
}

// Builds the line on first use and keeps ownership of it. The pointer is good until the guard dies
// or SetCFString brings a different text. Null means there was no text, no attributes or no line
// made, so callers must test it.
compat::text::TextLine* StCoreTextGuard::GetCoreTextLine()
{
    if (!m_line) {
        const std::u16string& unicode = GetCFString();
        if (unicode.empty() || !m_attributes)
            return nullptr;
        m_line = TextLayout().MakeTextLine(unicode, *m_attributes);
    }
    return m_line.get();
}

void StCoreTextGuard::SetCFString(const std::u16string& text)
{
    // Equal text keeps the line already built, and pointers to it stay valid. Different text must
    // drop the line, or GetCoreTextLine would go on returning the old wording.
    if (m_unicode && *m_unicode == text)
        return;
    m_line.reset();
    m_unicode = text;
}

// ---- fonts ----

void CwPortMacCarbon::SetFont(short family, double size, unsigned char face)
{
    m_fontFamily = family;
    m_fontSize = size;
    m_fontFace = face;
    // Family 23 takes the symbol encoding directly, without a name lookup. For other families the
    // encoding falls back to 0 when the service is not installed or the name gives none.
    if (family == 23) {
        m_textEncoding = kSymbolEncoding;
    } else {
        // From the family's name when the text layer knows it, else the script's (Roman here).
        std::optional<compat::TextEncoding> encoding;
        if (ZvServices::TextLayout().IsInstalled())
            encoding = compat::FontFamilyTextEncoding(TextLayout().FontIDToName(family));
        m_textEncoding = encoding ? static_cast<std::uint32_t>(*encoding) : 0;
    }
    InvalidateCoreTextFontAttributes();
}

void CwPortMacCarbon::SetFontSize(double size)
{
    // An unchanged size leaves both cached attribute sets in use. The text encoding is not touched
    // here because SetFont derives it from the family alone.
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    InvalidateCoreTextFontAttributes();
}

void CwPortMacCarbon::SetFontFace(unsigned char face)
{
    if (face == m_fontFace)
        return;
    m_fontFace = face;
    InvalidateCoreTextFontAttributes();
}

void CwPortMacCarbon::SetThematicFont(SpecialFonts font)
{
    switch (font) {
    case kSmallSystemFont:
        SetThemeFont(compat::text::UIFont::SmallSystem);
        break;
    case kMenuItemFont:
        SetThemeFont(compat::text::UIFont::MenuItem);
        break;
    default:
        SetThemeFont(compat::text::UIFont::System);
        break;
    }
}

void CwPortMacCarbon::SetThemeFont(compat::text::UIFont which)
{
    const compat::text::UIFontChoice choice = compat::text::GetUIFont(which);
    // Without a family name or a positive size the port keeps its current font; the negated test
    // also turns away NaN.
    if (choice.family.empty() || !(choice.size > 0))
        return;
    SetFont(TextLayout().FontNameToID(choice.family), choice.size, 0);
}

void CwPortMacCarbon::SetUIFont() { SetFont(GetAppFont(), 12.0, 0); }

void CwPortMacCarbon::SetAppFont() { SetFont(GetAppFont(), 12.0, 0); }

short CwPortMacCarbon::GetAppFont()
{
    return TextLayout().FontNameToID(compat::text::GetUIFont(compat::text::UIFont::Application).family);
}

double CwPortMacCarbon::GetFontAscent()
{
    return TextLayout().GetFontMetrics(m_fontFamily, m_fontSize, m_fontFace).ascent;
}
double CwPortMacCarbon::GetFontDescent()
{
    return TextLayout().GetFontMetrics(m_fontFamily, m_fontSize, m_fontFace).descent;
}
double CwPortMacCarbon::GetFontLeading()
{
    return TextLayout().GetFontMetrics(m_fontFamily, m_fontSize, m_fontFace).leading;
}
double CwPortMacCarbon::GetFontCapHeight()
{
    return TextLayout().GetFontMetrics(m_fontFamily, m_fontSize, m_fontFace).capHeight;
}
// Leading is left out: ascent 9, descent 3 and leading 1 give 12, not 13.
double CwPortMacCarbon::GetFontHeight()
{
    const FontMetricValues m = TextLayout().GetFontMetrics(m_fontFamily, m_fontSize, m_fontFace);
    return m.ascent + m.descent;
}

double CwPortMacCarbon::GetTextWidth(const std::string& text)
{
    return TextLayout().GetTextWidth(m_fontFamily, m_fontSize, m_fontFace, text);
}

// The character is measured as a string of its own, so adding up such widths takes no account of
// kerning between neighbours.
double CwPortMacCarbon::GetCharWidth(unsigned char c) { return GetTextWidth(std::string(1, static_cast<char>(c))); }

// The port's scale factor, or 0 when the port has no scale. Callers multiply font sizes by it, so
// 0 stands for no scale, not for unscaled.
double CwPortMacCarbon::GetTextFudge()
{
    const DocScale* scale = GetScale();
    return scale ? scale->scale : 0;
}

CaptionStyleElement CwPortMacCarbon::GetTextStyle()
{
    CaptionStyleElement style;
    style.start = 0;
    style.font = m_fontFamily;
    // A size of 0 is the preferred size of the script's font, 12 points here.
    style.size = m_fontSize == 0 ? 12.0 : m_fontSize;
    style.face = m_fontFace;
    style.color = GetForeColor();
    return style;
}

// Attributes at the plain font size. They are built from the whole text style, foreground colour
// included, and reused until InvalidateCoreTextFontAttributes runs. The shared pointer keeps an
// old set alive for a holder after the port has dropped it.
std::shared_ptr<const TextAttributes> CwPortMacCarbon::GetCoreTextAttributes()
{
    if (!m_pixelAttributes)
        m_pixelAttributes = TextLayout().GetFontAttributesDictionary(GetTextStyle());
    return m_pixelAttributes;
}

std::shared_ptr<const TextAttributes> CwPortMacCarbon::GetInternCoreTextAttributes()
{
    if (!m_internAttributes) {
        CaptionStyleElement style = GetTextStyle();
        const DocScale* scale = GetScale();
        // Size 12 at scale 2 asks for 24; a missing or zero scale leaves the size alone. The scale
        // is read only while the cache is empty, so a new scale shows after the next invalidation.
        if (scale && scale->scale != 0)
            style.size *= scale->scale;
        m_internAttributes = TextLayout().GetFontAttributesDictionary(style);
    }
    return m_internAttributes;
}

// Both sets derive from the same font state and must go together, or the two DrawText overloads
// would draw in different fonts.
void CwPortMacCarbon::InvalidateCoreTextFontAttributes()
{
    m_pixelAttributes.reset();
    m_internAttributes.reset();
}

// ---- text drawing ----

void CwPortMacCarbon::DrawCoreTextAtAngle(compat::text::TextLine* line, compat::CGContextRef context, double radians)
{
    if (!line || !context)
        return;
    // The subscript, superscript and shadow bits come from the port's current face, not from the
    // line, so they also apply to lines built elsewhere.
    const CaptionStyleElement style = GetTextStyle();
    CGContextSaveGState(context);
    const compat::text::TypographicBounds bounds = line->GetTypographicBounds();
    const auto face = static_cast<unsigned char>(style.face);
    double shift = 0;
    const bool sub = face & kSubscriptFace, super = face & kSuperscriptFace;
    // Subscript gives a positive shift and superscript a negative one; with both bits set they
    // cancel and the baseline stays. The translation below uses -shift, so an ascent of 10 in
    // superscript gives shift -5 and moves the text by +5 in y.
    if (sub && !super)
        shift = bounds.descent * 4 / 3;
    else if (super && !sub)
        shift = bounds.ascent * -0.5;
    if (face & kShadowFace)
        CGContextSetShadow(context, compat::CGSize{3, 3}, 1);
    // The shift comes before the rotation, so it follows the caller's y axis even when the text
    // itself is turned.
    CGContextTranslateCTM(context, 0, -shift);
    CGContextSetTextPosition(context, 0, 0);
    CGContextRotateCTM(context, radians);
    line->Draw(context);
    CGContextRestoreGState(context);
}

// Chooses stroked glyphs for the outline face and filled ones otherwise. The mode is set outside
// the save and restore in DrawCoreTextAtAngle, so it has to be put back to fill by hand at the
// end.
void CwPortMacCarbon::DrawLineInFace(compat::text::TextLine* line, compat::CGContextRef context, double radians)
{
    if (m_fontFace & kOutlineFace) {
        CGContextSetTextDrawingMode(context, compat::kCGTextStroke);
        DrawCoreTextAtAngle(line, context, radians);
    } else {
        CGContextSetTextDrawingMode(context, compat::kCGTextFill);
        DrawCoreTextAtAngle(line, context, radians);
    }
    CGContextSetTextDrawingMode(context, compat::kCGTextFill);
}

void CwPortMacCarbon::DrawText(const std::string& text, const LongPoint& start, double angle)
{
    if (text.empty())
        return;
    // The pen moves to the start point before the context is fetched, so it moves even when
    // nothing can be drawn. The DoublePoint overload leaves the pen alone.
    MovePenAbs(start.x, start.y);
    // An angle of 0 means "use the port's rotation", so a caller cannot ask for level text this
    // way while the port is rotated.
    if (angle == 0)
        angle = GetRotationAngle();
    StQuartzContext guard(this);
    // Round caps are used for solid lines only, since a round cap would reach into the gaps of a
    // dashed line.
    compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kRound : kButt, false);
    if (!c)
        return;
    // The guard owns the line it returns, so it must stay in scope until the drawing below is
    // done.
    StCoreTextGuard line(text, GetCoreTextAttributes(), m_fontFamily);
    compat::text::TextLine* made = line.GetCoreTextLine();
    if (!made)
        return;
    CGContextSaveGState(c);
    double radians = angle != 0 ? angle * kTextDegreesToRadians : 0;
    const double x = static_cast<double>(start.x), y = static_cast<double>(start.y);
    // The vertical flip keeps glyphs upright where y runs downwards. After it, translating by -y
    // lands at +y: start (30, 40) becomes (30, -40) in flipped axes, which is (30, 40) outside.
    // The flip also reverses the sense of rotation, hence the negated angle.
    if (NeedsToFlipTextAndImages()) {
        CGContextScaleCTM(c, 1, -1);
        radians = -radians;
        CGContextTranslateCTM(c, x, -y);
    } else {
        const FontMetricValues m = TextLayout().GetFontMetrics(m_fontFamily, m_fontSize * GetTextFudge(), m_fontFace);
        CGContextTranslateCTM(c, x, -y - (m.ascent - m.descent));
    }
    DrawLineInFace(made, c, radians);
    CGContextRestoreGState(c);
}

void CwPortMacCarbon::DrawText(const std::string& text, const DoublePoint& start, double angle)
{
    if (text.empty())
        return;
    if (angle == 0)
        angle = GetRotationAngle();
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kRound : kButt, true);
    if (!c)
        return;
    StCoreTextGuard line(text, GetInternCoreTextAttributes(), m_fontFamily);
    compat::text::TextLine* made = line.GetCoreTextLine();
    if (!made || !GetScale())
        return;
    // Image bounds include the context's text position, so that is subtracted to leave the gap
    // between the origin and the first ink.
    const compat::CGRect image = made->GetImageBounds(c);
    const double bearing = image.origin.x - CGContextGetTextPosition(c).x;
    CGContextSaveGState(c);
    // A gap of 1 or more is taken out so the ink itself begins at start.x: with start.x 50, a gap
    // of 1.5 gives 48.5, while 0.4 leaves 50.
    CGContextTranslateCTM(c, bearing >= 1 ? start.x - bearing : start.x, start.y);
    // Core Graphics does not keep the text matrix in the saved graphics state, so it is held here
    // and put back separately.
    const compat::CGAffineTransform textMatrix = CGContextGetTextMatrix(c);
    double radians = angle != 0 ? angle * kTextDegreesToRadians : 0;
    // The origin has already moved to the start point, so here the flip turns about that point and
    // needs no -y.
    if (NeedsToFlipTextAndImages()) {
        CGContextScaleCTM(c, 1, -1);
        radians = -radians;
    } else {
        const FontMetricValues m = TextLayout().GetFontMetrics(m_fontFamily, m_fontSize * GetTextFudge(), m_fontFace);
        CGContextTranslateCTM(c, 0, -(m.ascent - m.descent));
    }
    if (m_antiAlias)
        CGContextTranslateCTM(c, 0, GetTextFudge() * 0.5);
    DrawLineInFace(made, c, radians);
    CGContextSetTextMatrix(c, textMatrix);
    CGContextRestoreGState(c);
}

void CwPortMacCarbon::DrawChar(char c, const LongPoint& start, double angle)
{
    DrawText(std::string(1, c), start, angle);
}

void CwPortMacCarbon::DrawChar(char c, const DoublePoint& start, double angle)
{
    DrawText(std::string(1, c), start, angle);
}

// Empty text and text that cannot be converted both give false, so false does not prove the text
// was readable.
bool CwPortMacCarbon::StringContainsNonWhiteSpaceControlCharacters(const std::string& text)
{
    if (text.empty())
        return false;
    const std::optional<std::u16string> unicode = TextLayout().ConvertUsingQuickDrawEncoding(text, m_textEncoding);
    return unicode && std::any_of(unicode->begin(), unicode->end(), [](char16_t u) {
               return qk::IsNonWhiteSpaceControlCharacter(u);
           });
}

// Tells whether the text converts without landing in Unicode's private use area, U+E000 to U+F8FF,
// whose meaning depends on the font or platform. U+00E9 passes and U+F8FF does not. Empty text
// passes; a failed or empty conversion does not.
bool CwPortMacCarbon::StringCanBeConvertedPortably(const std::string& text)
{
    if (text.empty())
        return true;
    const std::optional<std::u16string> unicode = TextLayout().ConvertUsingQuickDrawEncoding(text, m_textEncoding);
    if (!unicode || unicode->empty())
        return false;
    return std::none_of(unicode->begin(), unicode->end(), [](char16_t u) { return u >= 0xE000 && u <= 0xF8FF; });
}

// ---- display lists ----

void CwPortMacCarbon::RenderPrimitives(const std::vector<GraphicPrimitive>& list, bool highlight)
{
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, m_dash, m_dash == 0 ? kRound : kButt, false);
    if (!c)
        return;
    PenStateRestore pen(this);
    const DocScale* portScale = GetScale();
    const LongRect portRect = GetRect();
    // Shapes are tested against this in document units, before scaling. Without a port scale the
    // port rectangle is used as it stands.
    const DoubleRect visible = portScale
        ? portScale->CurToInternRect(portRect)
        : DoubleRect(static_cast<double>(portRect.top), static_cast<double>(portRect.left),
                     static_cast<double>(portRect.bottom), static_cast<double>(portRect.right));
    const DocScale* current = portScale;
    // A stack of borrowed pointers: the port and the primitives must keep their scales alive while
    // the list plays.
    std::vector<const DocScale*> scales;
    // A colour entry only stores its value here; a later fill or stroke colour operation applies
    // it. Because the kind is handled before the operation, one primitive can do both.
    ZVColor colour;
    int savedStates = 0;
    // These are only the starting colours. Colour operations in the list replace them, in
    // highlight mode too.
    if (highlight) {
        SetupHighlightColor(c, true);
        SetupHighlightColor(c, false);
    } else {
        SetFillColorForContext(c, GetForeColor());
        SetStrokeColorForContext(c, GetForeColor());
    }
    if (m_fontFace & kOutlineFace) {
        CGContextSetTextDrawingMode(c, compat::kCGTextStroke);
        SetStrokeColorForContext(c, GetForeColor());
    }

    for (const GraphicPrimitive& p : list) {
        bool skip = false;
        // The first switch gathers geometry or a colour, the second acts on it. Path pieces pile
        // up in the context until a stroke, fill, erase or clip uses them, so several shapes can
        // form one path.
        switch (p.kind) {
        case GraphicPrimitive::kRectangle:
        case GraphicPrimitive::kRoundedRectangle:
        case GraphicPrimitive::kOval: {
            if (!MeetsVisible(p.rect, visible)) {
                skip = true;
                break;
            }
            const compat::CGRect r = InternRectToCGRect(p.rect, current);
            if (p.kind == GraphicPrimitive::kOval)
                CGContextAddEllipseInRect(c, r);
            else if (p.kind == GraphicPrimitive::kRoundedRectangle && p.radius > 0)
                AddRoundRect(c, r, p.radius);
            else
                CGContextAddRect(c, r);
            break;
        }
        case GraphicPrimitive::kPolygon:
            AddPoints(c, p.points, current, p.closed);
            break;
        case GraphicPrimitive::kBezierPath:
            AddBeziers(c, p.points, current);
            break;
        case GraphicPrimitive::kColor:
            colour = p.color;
            break;
        default:
            break;
        }
        // A shape out of view must drop its operation as well, or that would act on whatever path
        // earlier entries had left pending.
        if (skip)
            continue;

        switch (p.operation) {
        case GraphicPrimitive::kStroke:
            // The width is used as given; neither the port's scale nor a pushed one is applied to
            // it.
            CGContextSetLineWidth(c, p.width);
            CGContextStrokePath(c);
            break;
        case GraphicPrimitive::kFill:
            CGContextFillPath(c);
            break;
        case GraphicPrimitive::kErase:
            // The save keeps the list's fill colour from being lost to the background colour. The
            // pending path is not part of the saved state, so it is still there to fill.
            CGContextSaveGState(c);
            SetFillColorForContext(c, GetBackColor());
            CGContextFillPath(c);
            CGContextRestoreGState(c);
            break;
        case GraphicPrimitive::kClip:
            // The even-odd rule means that a rectangle inside another in the same path clips to
            // the ring between them.
            CGContextEOClip(c);
            break;
        case GraphicPrimitive::kDrawText:
            if (p.kind == GraphicPrimitive::kText || p.kind == GraphicPrimitive::kStyledText)
                RenderTextPrimitive(p, c, current);
            break;
        case GraphicPrimitive::kSetFillColor:
            SetFillColorForContext(c, colour);
            break;
        case GraphicPrimitive::kSetStrokeColor:
            SetStrokeColorForContext(c, colour);
            break;
        case GraphicPrimitive::kDash: {
            // The dash length travels in the top field of the rectangle. A value of 3 gives 3 on
            // and 3 off; 0 returns to solid lines.
            const double length = p.rect.top;
            if (length == 0) {
                CGContextSetLineDash(c, 0, nullptr, 0);
            } else {
                const compat::CGFloat lengths[2] = {length, length};
                CGContextSetLineDash(c, 0, lengths, 2);
            }
            break;
        }
        case GraphicPrimitive::kPushScale:
            // The push happens even when the primitive has no scale, so that its matching pop
            // stays balanced.
            scales.push_back(current);
            if (p.scale)
                current = p.scale;
            break;
        case GraphicPrimitive::kPopScale:
            // A pop without its push keeps the current scale.
            if (!scales.empty()) {
                current = scales.back();
                scales.pop_back();
            }
            break;
        case GraphicPrimitive::kSaveState:
            CGContextSaveGState(c);
            ++savedStates;
            break;
        case GraphicPrimitive::kRestoreState:
            // Only what the list saved: the guard's own state stays for the guard.
            if (savedStates > 0) {
                CGContextRestoreGState(c);
                --savedStates;
            }
            break;
        default:
            break;
        }
    }
    // Closes the saves the list left open: with savedStates at 2 this restores twice. The guard
    // then gets the context back at the depth it handed it out.
    while (savedStates-- > 0)
        CGContextRestoreGState(c);
}

// Draws one text entry of a list without rotation; the port's rotation angle is not consulted.
// Plain text is converted with the port's encoding and uses the port's font attributes, while
// styled text brings its own runs and is given the scale factor.
void CwPortMacCarbon::RenderTextPrimitive(const GraphicPrimitive& p, compat::CGContextRef c, const DocScale* current)
{
    const DocScale* portScale = GetScale();
    // The position goes through the port's own scale. The list's current scale only enters the
    // baseline correction when text is not flipped.
    const double x = portScale ? portScale->InternToPortXCoord(p.rect.left) : p.rect.left;
    // Negated ahead of the flip below: a port y of 40 becomes -40, which the flipped axis puts
    // back at 40.
    double y = -(portScale ? portScale->InternToPortYCoord(p.rect.top) : p.rect.top);
    std::unique_ptr<compat::text::TextLine> line;
    if (p.kind == GraphicPrimitive::kStyledText) {
        line = TextLayout().MakeStyledTextLine(p.styledText, GetTextFudge());
    } else {
        // Empty or unconvertible text leaves here, before any context state is saved, so no
        // restore is owed.
        if (p.text.empty())
            return;
        const std::optional<std::u16string> unicode =
            TextLayout().ConvertUsingQuickDrawEncoding(p.text, m_textEncoding);
        if (!unicode || unicode->empty())
            return;
        line = TextLayout().MakeTextLine(*unicode, *GetCoreTextAttributes());
    }
    if (!line)
        return;
    CGContextSaveGState(c);
    CGContextSetTextDrawingMode(c, compat::kCGTextFill);
    const compat::CGAffineTransform textMatrix = CGContextGetTextMatrix(c);
    CGContextSetTextMatrix(c, compat::CGAffineTransform{});
    if (NeedsToFlipTextAndImages()) {
        CGContextScaleCTM(c, 1, -1);
    } else {
        const double factor = current ? current->scale : 0;
        const FontMetricValues m = TextLayout().GetFontMetrics(m_fontFamily, m_fontSize * factor, m_fontFace);
        y -= m.ascent - m.descent;
    }
    CGContextTranslateCTM(c, x, y);
    DrawCoreTextAtAngle(line.get(), c, 0);
    CGContextSetTextMatrix(c, textMatrix);
    CGContextRestoreGState(c);
}

// ---- theme widgets ----

void CwPortMacCarbon::BannerRect(const LongRect& rect, bool active)
{
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, 0, kButt, true);
    if (!c || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // A small utility-window frame: a title bar 20 high with a close box at its left.
    const double left = static_cast<double>(rect.left), top = static_cast<double>(rect.top);
    const double width = static_cast<double>(rect.right - rect.left);
    const double height = static_cast<double>(rect.bottom - rect.top);
    // The title bar shrinks with a low frame, and the close box with it. Height 20 gives a box of
    // 12 set 4 down; height 10 gives a title of 10 and a box of 4 set 3 down.
    const double title = std::min(20.0, height);
    const double shade = active ? 0.80 : 0.92;
    CGContextSetRGBFillColor(c, shade, shade, shade, 1);
    CGContextFillRect(c, compat::CGRectMake(left, top, width, title));
    CGContextSetRGBStrokeColor(c, 0.45, 0.45, 0.45, 1);
    CGContextSetLineWidth(c, 1);
    // The half-unit inset centres the 1-wide line inside the frame's edge; drawn on the edge
    // itself it would spill half its width outside.
    CGContextStrokeRect(c, compat::CGRectMake(left + 0.5, top + 0.5, width - 1, height - 1));
    CGContextMoveToPoint(c, left, top + title - 0.5);
    CGContextAddLineToPoint(c, left + width, top + title - 0.5);
    CGContextStrokePath(c);
    const double box = std::min(12.0, title - 6);
    // A title of 6 or less leaves no room for a box, and the frame must be wider than the box plus
    // 8 to hold it with its left margin of 6.
    if (box > 0 && width > box + 8) {
        const compat::CGRect close = compat::CGRectMake(left + 6, top + (title - box) / 2, box, box);
        if (active)
            CGContextSetRGBFillColor(c, 0.93, 0.33, 0.30, 1);
        else
            CGContextSetRGBFillColor(c, 0.75, 0.75, 0.75, 1);
        CGContextFillEllipseInRect(c, close);
        CGContextStrokeEllipseInRect(c, close);
    }
}

void CwPortMacCarbon::DrawPopupArrow(const LongRect& rect, int state)
{
    StQuartzContext guard(this);
    compat::CGContextRef c = guard.GetContext(m_antiAlias, 0, kButt, true);
    if (!c || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // A downward triangle 7 wide and 4 high, centred; grey when not active (state 0).
    const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
    // State 0 paints black, and any other state a mid grey of 0.55.
    const double g = state == 0 ? 0.0 : 0.55;
    CGContextSetRGBFillColor(c, g, g, g, 1);
    // The points lie evenly around the centre: for a centre of (10, 10) they are (6.5, 8), (13.5,
    // 8) and (10, 12). The size is fixed, so a smaller rectangle does not shrink the arrow.
    CGContextMoveToPoint(c, cx - 3.5, cy - 2);
    CGContextAddLineToPoint(c, cx + 3.5, cy - 2);
    CGContextAddLineToPoint(c, cx, cy + 2);
    CGContextClosePath(c);
    CGContextFillPath(c);
}
