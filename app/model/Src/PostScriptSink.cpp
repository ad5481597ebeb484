/*
 * Turns drawing calls into PostScript text, gathered in m_buffer and handed to SendBuffer by
 * Flush. Operators are named by their index in a string resource list, and operands are written
 * before them. The sink also remembers the widths and colour it last wrote, so that callers can
 * skip output that would change nothing; PSGSave and PSGRestore keep that memory in step with the
 * interpreter's own state. PSInit comes before any drawing and PSDone after it, to send the
 * trailer and what is left in the buffer.
 */
#include "PostScriptSink.h"

#include "DocSettings.h"
#include "Document.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "ZVObject.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The operator names and the procedure set.
constexpr std::int16_t kOperatorList = 256;
// Lines are at most this long, line end included.
constexpr std::size_t kMaxLine = 4096;
// PostScript reals are single precision: larger magnitudes would not read back.
constexpr double kLargestNumber = 3.4e38;

// Characters that end a PostScript token by themselves, so that text next to one needs no
// separator.
bool IsDelimiter(char c)
{
    switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '/':
    case '%':
    case '{':
    case '}':
    case '[':
    case ']':
    case ' ':
    case '\r':
    case '\n':
        return true;
    default:
        return false;
    }
}

// A scale of 0 stands for no scale and leaves the value unchanged.
double Unscaled(double value, double scale) { return scale != 0 ? value / scale : value; }

// The four widths of a settings map, in output units of the scale; the bold width falls back to
// three line widths when it is 0.
void WidthsFrom(double clip, double bold, double line, double hash, double scale, PSSettings& s)
{
    s.clipWidth = PSNearest(Unscaled(clip, scale));
    s.boldWidth = PSNearest(bold != 0 ? Unscaled(bold, scale) : Unscaled(3 * line, scale));
    s.lineWidth = PSNearest(Unscaled(line, scale));
    s.hashSpacing = PSNearest(Unscaled(hash, scale));
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. NaN gives 0, and values beyond the
// 32-bit range stop at its ends, because casting them directly would be undefined.
std::int32_t PSNearest(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

// ---- PSSettings ----

PSSettings PSSettings::Defaults()
{
    // A setting missing from the default map counts as 0 for a width, while a colour keeps the
    // value PSSettings starts with.
    DocSettings settings;
    SetDefaultSettings(&settings);
    PSSettings s;
    const auto value = [&](ZVXDatumID id) {
        const auto found = settings.settings.find(id);
        return found == settings.settings.end() ? 0.0 : found->second.AsDouble();
    };
    const auto colour = [&](ZVXDatumID id, const ZVColor& fallback) {
        const auto found = settings.settings.find(id);
        return found == settings.settings.end() ? fallback : found->second.GetColor();
    };
    s.foregroundColor = colour(kZVXProp_ForegroundColor, s.foregroundColor);
    s.backgroundColor = colour(kZVXProp_BackgroundColor, s.backgroundColor);
    WidthsFrom(value(kZVXProp_MarginWidth), value(kZVXProp_BoldWidth), value(kZVXProp_LineWidth),
               value(kZVXProp_HashSpacing), kScreenScale, s);
    return s;
}

PSSettings::PSSettings(const Document* doc)
    : document(doc)
{
    // Without a document the members keep their initial values.
    if (doc == nullptr)
        return;
    foregroundColor = doc->GetForegroundColor();
    backgroundColor = doc->GetBackgroundColor();
    const Page* main = doc->GetMainPage();
    const double scale = main && main->GetScale() ? main->GetScale()->scale : kScreenScale;
    WidthsFrom(doc->GetDrawSetting(kZVXProp_MarginWidth).AsDouble(), doc->GetDrawSetting(kZVXProp_BoldWidth).AsDouble(),
               doc->GetDrawSetting(kZVXProp_LineWidth).AsDouble(), doc->GetDrawSetting(kZVXProp_HashSpacing).AsDouble(),
               scale, *this);
}

// The snapshot PSGSave pushes and RestoreState later reads back. It takes the colours, the widths
// and the last colour written, but no document.
PSSettings::PSSettings(const PostScriptSink& sink)
    : foregroundColor(sink.GetForegroundColorSetting())
    , backgroundColor(sink.GetBackgroundColorSetting())
    , lastColor(sink.GetColor())
    , clipWidth(sink.GetClipWidth())
    , boldWidth(sink.GetBoldWidth())
    , lineWidth(sink.GetLineWidth())
    , hashSpacing(sink.GetHashSpacing())
    , hasLastColor(sink.HasLastColor())
{
}

// ---- text ----

std::string PostScriptSink::OperatorText(int index)
{
    // List entries count from 1. An index outside the 16-bit range gives empty text, which
    // PSstring ignores.
    if (index < 1 || index > std::numeric_limits<std::int16_t>::max())
        return {};
    return Rsrc_GetStringFromList(kOperatorList, static_cast<std::int16_t>(index));
}

// Writes up to six significant digits and a trailing space, so 0.25 becomes "0.25 ". The space is
// a delimiter, which lets the next number or operator follow without a line end.
std::string PostScriptSink::FormatNumber(double value)
{
    if (std::isnan(value))
        value = 0;
    value = std::clamp(value, -kLargestNumber, kLargestNumber);
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, end.ptr) + ' ';
}

void PostScriptSink::PSchar(char c)
{
    // Flushing here keeps two characters free for the longest line end.
    if (m_buffer.size() >= kMaxLine - 2)
        Flush();
    if (c == 13)
        m_buffer += EOLText(m_eol);
    else
        m_buffer += c;
}

void PostScriptSink::PSstring(const std::string& text)
{
    if (text.empty())
        return;
    // Text that does not fit starts a new line. Otherwise a line end goes between two tokens that
    // would run together: "def" straight after "x" would be read as the single name "xdef".
    if (m_buffer.size() + text.size() + 2 >= kMaxLine)
        Flush();
    else if (!m_buffer.empty() && !IsDelimiter(m_buffer.back()) && !IsDelimiter(text.front()))
        m_buffer += EOLText(m_eol);
    // A piece of 4093 characters, a backslash and a two-character line end make exactly kMaxLine.
    // A text of 5000 characters goes out as pieces of 4093 and 907.
    constexpr std::size_t piece = kMaxLine - 3;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        m_buffer.append(text, at, piece);
        if (at + piece < text.size()) {
            m_buffer += '\\';
            Flush();
        }
    }
}

void PostScriptSink::Flush()
{
    if (m_buffer.empty())
        return;
    if (!EndsWith(m_buffer, EOLText(m_eol)))
        m_buffer += EOLText(m_eol);
    NormalizeEOL(m_buffer, m_eol);
    // The buffer is emptied before SendBuffer runs, so anything added during that call starts
    // afresh instead of joining the line being sent.
    std::string line;
    line.swap(m_buffer);
    SendBuffer(line);
}

// A PostScript comment runs to the end of its line. The line end before it puts the %% at the
// start of a line, and the one after it keeps the next token from being swallowed.
void PostScriptSink::PScomment(const std::string& text)
{
    PSchar(13);
    PSstring("%%" + text);
    PSchar(13);
}

void PostScriptSink::PSstrn(int index) { PSstring(OperatorText(index)); }

void PostScriptSink::PSbool(bool value) { PSstrn(value ? 65 : 66); }

void PostScriptSink::PSnum(double value) { PSstring(FormatNumber(value)); }

// Writes a string literal, with parentheses and backslashes escaped and bytes outside printable
// ASCII as octal: byte 233 becomes \351. All three digits are written even for small values, so a
// digit that follows in the text is not read as part of the escape.
void PostScriptSink::PSParenString(const std::string& text)
{
    Flush();
    PSchar('(');
    static const char* const kDigits = "01234567";
    for (const char ch : text) {
        // The 7 leaves room for the longest escape (4), the continuation backslash (1) and the
        // line end (2). The break falls between characters, never inside an escape, and PostScript
        // ignores a backslash followed by a line end within a string. Characters go straight into
        // m_buffer because a flush from PSchar would break the line without that backslash.
        if (m_buffer.size() >= kMaxLine - 7) {
            m_buffer += '\\';
            Flush();
        }
        const auto b = static_cast<unsigned char>(ch);
        if (b == '(' || b == ')' || b == '\\') {
            m_buffer += '\\';
            m_buffer += ch;
        } else if (b >= 32 && b <= 126) {
            m_buffer += ch;
        } else {
            // The vertical tab goes out as a backspace, as it always has.
            const unsigned v = b == 11 ? 8 : b;
            m_buffer += '\\';
            m_buffer += kDigits[(v >> 6) & 7];
            m_buffer += kDigits[(v >> 3) & 7];
            m_buffer += kDigits[v & 7];
        }
    }
    PSchar(')');
}

// ---- colours and settings ----

void PostScriptSink::SetLastColor(const ZVColor& color)
{
    m_lastColor = color;
    m_hasLastColor = true;
}

void PostScriptSink::PScolor(const ZVColor& color)
{
    if (m_hasLastColor && color == m_lastColor)
        return;
    // Foreground and background are symbolic colours, replaced here by the sink's current ones
    // before any components are written.
    ZVColor c = color;
    if (c.method == kColorMethodForeground)
        c = m_foreground;
    else if (c.method == kColorMethodBackground)
        c = m_background;
    if (UseRGB()) {
        PSnum(c.red);
        PSnum(c.green);
        PSnum(c.blue);
        PSstrn(33);
    } else {
        // The largest component becomes v, and the others are written as their relative distance
        // below it. Components of 0.2, 0.4 and 0.8 give 0.75, 0.5, 0 and then v = 0.8. Black has v
        // = 0, where the parts are set to 0 to avoid dividing by zero.
        const double r = c.red / 65535.0;
        const double g = c.green / 65535.0;
        const double b = c.blue / 65535.0;
        const double v = std::max({r, g, b});
        const auto part = [v](double x) { return v != 0 ? (v - x) / v : 0.0; };
        PSnum(part(r));
        PSnum(part(g));
        PSnum(part(b));
        PSnum(v);
        PSstrn(64);
    }
    SetLastColor(c);
}

void PostScriptSink::SetPenSize(unsigned width)
{
    PSnum(width);
    PSstring("D sl/lW x");
}

void PostScriptSink::WriteDrawSettings()
{
    // The line width is -1 while unknown, which would turn into a huge unsigned number without the
    // max.
    SetPenSize(static_cast<unsigned>(std::max(m_lineWidth, 0)));
    PSnum(m_clipWidth);
    PSstring("/cW x");
    PSnum(m_boldWidth);
    PSstring("/bW x");
    PSnum(m_hashSpacing);
    PSstring("/hS x");
}

// Rounds the object's widths just as UpdateDrawSettings does before storing them, so differences
// that vanish in output units cause no rewrite: at scale 20, widths of 20 and 22 both give 1.
bool PostScriptSink::NeedToUpdateDrawSettings(const ZVObject& object) const
{
    const double s = object.GetScale() ? object.GetScale()->scale : 0;
    return PSNearest(Unscaled(object.GetPropLineWid(), s)) != m_lineWidth ||
        PSNearest(Unscaled(object.GetPropClipMargin(), s)) != m_clipWidth ||
        PSNearest(Unscaled(object.GetPropBoldWid(), s)) != m_boldWidth ||
        PSNearest(Unscaled(object.GetPropHashSpacing(), s)) != m_hashSpacing;
}

void PostScriptSink::UpdateDrawSettings(const ZVObject& object)
{
    const double s = object.GetScale() ? object.GetScale()->scale : 0;
    SetWidths(PSNearest(Unscaled(object.GetPropClipMargin(), s)), PSNearest(Unscaled(object.GetPropBoldWid(), s)),
              PSNearest(Unscaled(object.GetPropLineWid(), s)), PSNearest(Unscaled(object.GetPropHashSpacing(), s)));
    WriteDrawSettings();
}

void PostScriptSink::SendPSProcs(std::int16_t listId)
{
    // PSstring puts a line end between two entries whenever their tokens would otherwise touch.
    for (const std::string& line : Rsrc_GetStringList(listId))
        PSstring(line);
}

// ---- state ----

void PostScriptSink::PSInit(const PSSettings& settings, const PixelRect& pixels)
{
    // Later calls do nothing, so the prologue goes out once per sink.
    if (m_initialised)
        return;
    m_initialised = true;
    m_foreground = settings.foregroundColor;
    m_background = settings.background.value_or(settings.backgroundColor);
    // The procedures go out first. The begin that follows makes the named dictionary current, so
    // the width definitions written next land in it.
    PSProcs();
    PSstring("divizeve30 begin");
    PSchar(13);
    SetWidths(settings.clipWidth, settings.boldWidth, settings.lineWidth, settings.hashSpacing);
    PSstring("/cW " + std::to_string(m_clipWidth) + " def/bW " + std::to_string(m_boldWidth) + " def/lW " +
             std::to_string(m_lineWidth) + " def/hS " + std::to_string(m_hashSpacing) + " def/sh true def");
    // InitFonts works on a copy, so the caller's settings stay as they were passed.
    PSSettings copy = settings;
    InitFonts(pixels, copy);
    // Traces the page rectangle corner by corner: left top, right top, right bottom, left bottom.
    PSnum(pixels.left);
    PSnum(pixels.top);
    PSstrn(18);
    PSnum(pixels.right);
    PSnum(pixels.top);
    PSstrn(19);
    PSnum(pixels.right);
    PSnum(pixels.bottom);
    PSstrn(19);
    PSnum(pixels.left);
    PSnum(pixels.bottom);
    PSstrn(19);
    PSstrn(20);
    PSstrn(54);
    PSstrn(17);
    if (m_background.alpha != 0 && m_drawBackground) {
        PSnum(m_background.red);
        PSnum(m_background.green);
        PSnum(m_background.blue);
        PSstrn(67);
        PSchar(13);
    }
    Flush();
    // From here on the widths and colour count as unknown. No rounded width of 0 or more equals
    // -1, so the first object is found to need its settings written, and the first PScolor writes
    // its colour whatever it is.
    SetWidths(-1, -1, -1, -1);
    m_hasLastColor = false;
}

void PostScriptSink::PSDone()
{
    // The flush comes last so that trailer text still in the buffer is sent too.
    SendTrailer();
    Flush();
}

void PostScriptSink::PSEnter()
{
    // Forgets what was last written, as at the end of PSInit, so that widths and colour are
    // written anew instead of being taken as already set.
    SetWidths(-1, -1, -1, -1);
    m_hasLastColor = false;
}

// Resets only the sink's memory and writes nothing; the operator PSGRestore sends does the same
// for the interpreter.
void PostScriptSink::RestoreState(const PSSettings& s)
{
    m_foreground = s.foregroundColor;
    m_background = s.backgroundColor;
    m_lastColor = s.lastColor;
    SetWidths(s.clipWidth, s.boldWidth, s.lineWidth, s.hashSpacing);
    m_hasLastColor = s.hasLastColor;
}

// Calls nest, and PSGRestore takes back the latest snapshot first. Without the snapshot, PScolor
// could skip a colour that the interpreter had dropped on restoring.
void PostScriptSink::PSGSave()
{
    PSstrn(2);
    m_saved.emplace_back(*this);
}

void PostScriptSink::PSGRestore()
{
    if (!m_saved.empty()) {
        RestoreState(m_saved.back());
        m_saved.pop_back();
    }
    PSstrn(1);
}

// ---- paths ----

void PostScriptSink::PSpoint(long x, long y)
{
    PSnum(static_cast<double>(x));
    PSnum(static_cast<double>(y));
}

void PostScriptSink::PSpoint(const DocScale* scale, const Point& point)
{
    // Without a scale the internal coordinates are only rounded; otherwise the scale converts them
    // to current coordinates.
    if (scale == nullptr) {
        PSnum(PSNearest(point.x));
        PSnum(PSNearest(point.y));
        return;
    }
    PSnum(scale->InternToCurXCoord(point.x));
    PSnum(scale->InternToCurYCoord(point.y));
}

void PostScriptSink::MovePenAbs(long x, long y)
{
    PSpoint(x, y);
    PSstrn(18);
}

void PostScriptSink::MovePenRel(long dx, long dy)
{
    PSpoint(dx, dy);
    PSstrn(56);
}

void PostScriptSink::DrawLineAbs(long x, long y)
{
    PSpoint(x, y);
    PSstrn(19);
    PSstrn(16);
}

void PostScriptSink::DrawLineRel(long dx, long dy)
{
    PSpoint(dx, dy);
    PSstrn(57);
    PSstrn(16);
}

void PostScriptSink::MovePenAbs(const DocScale* scale, const Point& point)
{
    PSpoint(scale, point);
    PSstrn(18);
}

void PostScriptSink::DrawLineAbs(const DocScale* scale, const Point& point)
{
    PSpoint(scale, point);
    PSstrn(19);
    PSstrn(16);
}

// Builds the path only, without the entry 16 that DrawLineAbs adds, so the caller decides what
// happens to it.
void PostScriptSink::PSpoly(const DocScale* scale, const std::vector<Point>& points, bool closed)
{
    PSchar(13);
    PSstrn(17);
    std::size_t count = points.size();
    // A last point that repeats the first is left out, since closing the path leads back there: a
    // square given as five points writes four and then closes. Testing count first keeps front and
    // back off an empty list.
    if (count > 0 && points.back().x == points.front().x && points.back().y == points.front().y &&
        points.back().z == points.front().z)
        --count;
    for (std::size_t i = 0; i < count; ++i) {
        PSpoint(scale, points[i]);
        PSstrn(i == 0 ? 18 : 19);
    }
    if (closed)
        PSstrn(20);
}

void PostScriptSink::PSRectPath(const PixelRect& rect)
{
    PSstrn(17);
    MovePenAbs(rect.left, rect.top);
    // The sides are written point by point because DrawLineAbs would put entry 16 after each one
    // and interrupt the path.
    PSpoint(rect.right, rect.top);
    PSstrn(19);
    PSpoint(rect.right, rect.bottom);
    PSstrn(19);
    PSpoint(rect.left, rect.bottom);
    PSstrn(19);
    PSstrn(20);
}

void PostScriptSink::PSCirclePath(const DocScale* scale, const Point& centre, double radius)
{
    PSstrn(17);
    PSpoint(scale, centre);
    // The radius is brought to output units like the widths: 200 at scale 20 gives 10, and without
    // a scale it is only rounded. The angles 0 and 360 make the full circle.
    PSnum(PSNearest(Unscaled(radius, scale ? scale->scale : 0)));
    PSnum(0);
    PSnum(360);
    PSstrn(60);
    PSstrn(20);
}
