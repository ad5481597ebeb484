/*
 * Converts styled text between three shapes: bytes with numbered-font style runs, UTF-16 text with
 * attribute runs, and RTF. Going in, each style run becomes a set of font attributes, its bytes
 * are decoded with that font, and the result is appended as a run. Going out, neighbouring
 * characters of equal attributes are gathered, encoded together, and described by a style whose
 * start is a byte offset. One table of Unicode subscript and superscript forms serves both
 * directions. Attribute runs are expected in ascending order without gaps, which Append keeps up
 * and the lookups by index depend on.
 */
#include "AttributedString.h"

#include "HandleUtilities.h"
#include "RTF.h"
#include "ViewUnicode.h"
#include "ZVXTextEncoding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Compares fonts by description, not by pointer, so two separately created references to the same
// face count as equal. Two null references are equal; a null and a font are not.
bool SameFont(const PlatformFontRef& a, const PlatformFontRef& b)
{
    if (!a || !b)
        return !a && !b;
    return a->familyName == b->familyName && a->size == b->size && a->traits == b->traits && a->shear == b->shear;
}

bool SameColor(const std::optional<compat::CGColorRGBA>& a, const std::optional<compat::CGColorRGBA>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->red == b->red && a->green == b->green && a->blue == b->blue && a->alpha == b->alpha;
}

bool SameSize(const std::optional<compat::CGSize>& a, const std::optional<compat::CGSize>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->width == b->width && a->height == b->height;
}

}  // namespace

// Exact comparison, floating-point fields included. AttributedStringToScrapTextStyle uses it to
// decide how far one style reaches, so a field left out here would let differing text merge into
// one style.
bool operator==(const FontAttributes& a, const FontAttributes& b)
{
    return SameColor(a.foreground, b.foreground) && a.ligatures == b.ligatures && a.underline == b.underline &&
        SameSize(a.shadowOffset, b.shadowOffset) && a.strokeWidth == b.strokeWidth && a.obliqueness == b.obliqueness &&
        a.superscript == b.superscript && SameFont(a.font, b.font);
}

// Adds text as one new run and does not merge it with an equal neighbour. Empty text adds no run,
// so callers may append a failed or empty stretch without checking first.
void AttributedString::Append(const std::u16string& more, const FontAttributes& attributes)
{
    if (more.empty())
        return;
    // The start is the length before the text grows, so this line has to come before the append.
    // With "ab" stored, adding "cde" records start 2 and length 3.
    runs.push_back({text.size(), more.size(), attributes});
    text += more;
}

// Returns the first run that ends beyond the index, which is right only for ascending runs without
// gaps. An index at or past the end gets the last run's attributes, and null comes back only when
// there are no runs.
const FontAttributes* AttributedString::AttributesAt(std::size_t index) const
{
    for (const AttributedRun& run : runs)
        if (index < run.start + run.length)
            return &run.attributes;
    return runs.empty() ? nullptr : &runs.back().attributes;
}

void AddFontAttributesToDictionary(const CaptionStyleElement& style, FontAttributes& attributes)
{
    // Channels as stored, whatever the colour's method.
    const auto channel = [](std::uint16_t value) { return static_cast<double>(value >> 8) / 255.0; };
    // Only the high byte of a 16-bit channel counts: 0xFFFF gives 255 / 255 = 1.0, and 0x8000
    // gives 128 / 255, about 0.502.
    attributes.foreground = {channel(style.color.red), channel(style.color.green), channel(style.color.blue),
                             channel(style.color.alpha)};
    attributes.ligatures = false;
    // The face is a bit set: 1 bold, 2 italic, 4 underline, 8 outline, 16 shadow, 32 subscript, 64
    // superscript. AttributedStringToScrapTextStyle builds the same bits back, so the two must
    // change together.
    const int face = style.face;
    if (face & 4)
        attributes.underline = true;
    if (face & 16)
        attributes.shadowOffset = compat::CGSize{3, -3};
    if (face & 8)
        attributes.strokeWidth = 3.0;
    const PlatformFontRef font =
        GetNSFontFromQuickDraw(style.font, static_cast<std::uint8_t>(face), static_cast<float>(style.size));
    // The font of an italic request is already slanted where the family has no italic; the
    // attribute tells readers of the string so.
    if (font && (face & 2) && !font->traits.italic)
        attributes.obliqueness = 0.35;
    // Bits 32 and 64 are tested as a pair. When both are set (96, a formula) neither branch
    // applies and the baseline stays unset here, because it varies within the run and
    // ScrapTextStyleToNSAttributedString sets it for each stretch.
    if ((face & 0x60) == 64)
        attributes.superscript = 1;
    else if ((face & 0x60) == 32)
        attributes.superscript = -1;
    attributes.font = font;
}

FontAttributes GetFontAttributesDictionary(const CaptionStyleElement& style)
{
    FontAttributes attributes;
    AddFontAttributesToDictionary(style, attributes);
    return attributes;
}

// The run is stored directly and not through Append, so even empty text keeps one zero-length run,
// and AttributesAt can still report its attributes.
AttributedString GetAttributedString(const FontAttributes& attributes, const std::u16string& text)
{
    AttributedString string;
    string.text = text;
    string.runs.push_back({0, text.size(), attributes});
    return string;
}

std::optional<std::u16string> SConvertSTDStringWithFontOrFontID(const std::string& bytes, const PlatformFont* font,
                                                                FontID id)
{
    // A font with the Webdings encoding skips the id-based conversion and is decoded through the
    // font itself. For other fonts the id picks the encoding, being looked up from the font when
    // it is kNoFont, and the font is the fallback when that conversion gives nothing.
    if (!FontUsesWebdingsEncoding(font)) {
        if (id == kNoFont)
            id = SGetQuickdrawFontIDFromFont(font);
        if (auto converted = ConvertUsingQuickDrawEncoding(bytes, GetEncodingFromQuickDrawFontID(id)))
            return converted;
    }
    return ConvertUsingNSFont(bytes, font);
}

std::unique_ptr<compat::text::TextLine> MakeTextLine(const AttributedString& string)
{
    std::vector<compat::text::TextRun> runs;
    for (const AttributedRun& run : string.runs) {
        const FontAttributes& a = run.attributes;
        // One run without a usable font rejects the whole line, so a caller gets either a complete
        // line or null. A string without runs gives null as well.
        if (!a.font || !a.font->font)
            return nullptr;
        compat::text::TextRun made;
        made.start = run.start;
        made.length = run.length;
        made.font = a.font->font;
        made.color = a.foreground;
        made.underline = a.underline;
        // The shift grows with the font size and takes its sign from the attribute: negative for
        // subscript, positive for superscript, zero when unset.
        made.baselineShift = a.superscript.value_or(0) * kSuperscriptShift * a.font->size;
        runs.push_back(std::move(made));
    }
    if (runs.empty())
        return nullptr;
    return compat::text::TextLine::Create(string.text, runs);
}

// ---- subscript and superscript forms ----

namespace {

// Pairs a Unicode form with its plain character; the baseline is -1 for a subscript and 1 for a
// superscript, the same values the superscript attribute uses.
struct SuperSubForm {
    char16_t form;
    char plain;
    int baseline;
};

// The subscript forms, then the superscript forms other than the asterisk (which is its own).
constexpr SuperSubForm kSuperSubChars[] = {
    {0x208D, '(', -1}, {0x208E, ')', -1}, {0x208A, '+', -1}, {0x208B, '-', -1}, {0x2080, '0', -1}, {0x2081, '1', -1},
    {0x2082, '2', -1}, {0x2083, '3', -1}, {0x2084, '4', -1}, {0x2085, '5', -1}, {0x2086, '6', -1}, {0x2087, '7', -1},
    {0x2088, '8', -1}, {0x2089, '9', -1}, {0x208C, '=', -1}, {0x2090, 'a', -1}, {0x2091, 'e', -1}, {0x2092, 'o', -1},
    {0x2093, 'x', -1}, {0x207D, '(', 1},  {0x207E, ')', 1},  {0x207A, '+', 1},  {0x207B, '-', 1},  {0x2070, '0', 1},
    {0x00B9, '1', 1},  {0x00B2, '2', 1},  {0x00B3, '3', 1},  {0x2074, '4', 1},  {0x2075, '5', 1},  {0x2076, '6', 1},
    {0x2077, '7', 1},  {0x2078, '8', 1},  {0x2079, '9', 1},  {0x207C, '=', 1},  {0x207F, 'n', 1},
};

// Returns a pointer into the constant table, so it stays valid for the life of the program, or
// null for a character that is not a form.
const SuperSubForm* FindForm(char16_t c)
{
    for (const SuperSubForm& entry : kSuperSubChars)
        if (entry.form == c)
            return &entry;
    return nullptr;
}

// Converts the bytes of a run with the font of its attributes and its id.
std::optional<std::u16string> ConvertRun(const std::string& bytes, const FontAttributes& attributes, FontID id)
{
    return SConvertSTDStringWithFontOrFontID(bytes, attributes.font.get(), id);
}

// Truncates toward zero and clamps, since converting an out-of-range double to an integer is
// undefined. NaN becomes 0; -2.7 becomes -2.
std::int32_t SaturateToInt32(double value)
{
    if (!(value == value))
        return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// Turns document units into whole points, dropping the fraction and clamping to 16 bits. NaN
// becomes 0.
std::int16_t WholePoints(double documentUnits)
{
    const double points = std::trunc(documentUnits / kScreenScale);
    if (!(points == points))
        return 0;
    return static_cast<std::int16_t>(std::clamp(points, -32768.0, 32767.0));
}

}  // namespace

// Returns 0 when there is no such form, which makes the caller keep the plain text with a baseline
// attribute. Letters are few: a, e, o and x have subscripts here.
char16_t FindSubscriptEquivalent(char c)
{
    if (c == '*')
        return 0;
    for (const SuperSubForm& entry : kSuperSubChars)
        if (entry.baseline < 0 && entry.plain == c)
            return entry.form;
    return 0;
}

// The asterisk stands for itself, so a run such as "2*" can be converted whole. It is not in the
// table, so the reverse direction leaves an asterisk as it is.
char16_t FindSuperscriptEquivalent(char c)
{
    if (c == '*')
        return u'*';
    for (const SuperSubForm& entry : kSuperSubChars)
        if (entry.baseline > 0 && entry.plain == c)
            return entry.form;
    return 0;
}

const std::u16string& MakeSuperSubCharacterSet()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::u16string set = [] {
        std::u16string made;
        for (const SuperSubForm& entry : kSuperSubChars)
            made += entry.form;
        return made;
    }();
    return set;
}

AttributedString GetAttributedStringFromStyleString(const StyledString<char>& string, double scale)
{
    AttributedString out;
    const std::string& text = string.text;
    if (text.empty())
        return out;
    const auto& runs = string.styles;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const CaptionStyleElement& run = runs[i];
        // The early return for empty text keeps size() - 1 from wrapping around. A style starting
        // outside the text is skipped.
        if (run.start < 0 || static_cast<std::size_t>(run.start) > text.size() - 1)
            continue;
        const std::size_t begin = static_cast<std::size_t>(run.start);
        std::size_t end = text.size();
        // A run ends where the next style starts: starts 0, 1, 2 over "H2O" give one character
        // each. If the next start is smaller than this one it is no boundary, and the run reaches
        // the end of the text. Equal starts make an empty stretch, which Append drops.
        if (i + 1 < runs.size() && runs[i + 1].start >= run.start)
            end = std::min(end, static_cast<std::size_t>(runs[i + 1].start));
        const std::string bytes = text.substr(begin, end - begin);
        CaptionStyleElement scaled = run;
        // A size of 24 at scale 2 asks for a 12-point font. A scale of 0 means no scaling and
        // avoids the division.
        if (scale != 0)
            scaled.size = run.size / scale;
        FontAttributes attributes = GetFontAttributesDictionary(scaled);
        auto converted = ConvertRun(bytes, attributes, run.font);
        if (!converted)
            continue;
        const int kind = run.face & 0x60;
        // Replacement is all or nothing. Superscript "2+" becomes the two raised forms, while
        // superscript "2a" stops at the letter, leaves one form for two bytes, and so keeps its
        // plain text and its baseline attribute.
        if ((kind == 32 || kind == 64) && !bytes.empty()) {
            std::u16string forms;
            for (const char c : bytes) {
                const char16_t form = kind == 32 ? FindSubscriptEquivalent(c) : FindSuperscriptEquivalent(c);
                if (!form)
                    break;
                forms += form;
            }
            if (forms.size() == bytes.size()) {
                *converted = forms;
                // The forms are already raised or lowered, so keeping the attribute would shift
                // them a second time.
                attributes.superscript.reset();
            }
        }
        out.Append(*converted, attributes);
    }
    return out;
}

// Styles are cut into runs by the same rules as in GetAttributedStringFromStyleString, but sizes
// arrive in document units. The kinds hold one entry per byte of text and are read only for
// formula styles.
AttributedString ScrapTextStyleToNSAttributedString(const std::string& bytes, const std::vector<ScrapTextStyle>& styles,
                                                    const std::vector<std::uint8_t>& kinds)
{
    AttributedString out;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const ScrapTextStyle& style = styles[i];
        if (style.start < 0 || static_cast<std::size_t>(style.start) >= bytes.size())
            continue;
        CaptionStyleElement run;
        run.font = style.font;
        run.face = style.face;
        run.color = style.color;
        run.size = WholePoints(style.size);
        FontAttributes attributes = GetFontAttributesDictionary(run);
        const std::size_t begin = static_cast<std::size_t>(style.start);
        std::size_t end = bytes.size();
        if (i + 1 < styles.size() && styles[i + 1].start >= style.start)
            end = std::min(end, static_cast<std::size_t>(styles[i + 1].start));
        if ((style.face & 0x60) == 96) {
            // A formula: stretches of equal position kinds, each on its own baseline.
            std::size_t at = begin;
            while (at < end) {
                // Bytes beyond the end of kinds count as kind 0, on the normal baseline. For "H2O"
                // with kinds 0, 32, 0 the loop appends three runs with baselines 0, -1 and 0.
                const std::uint8_t kind = at < kinds.size() ? kinds[at] : 0;
                std::size_t stop = at + 1;
                while (stop < end && (stop < kinds.size() ? kinds[stop] : 0) == kind)
                    ++stop;
                attributes.superscript = (kind & 0x60) == 32 ? -1 : (kind & 0x60) == 64 ? 1 : 0;
                // A stretch that cannot be converted is left out, and the loop goes on with the
                // next one.
                if (const auto converted = ConvertRun(bytes.substr(at, stop - at), attributes, style.font))
                    out.Append(*converted, attributes);
                at = stop;
            }
        } else if (const auto converted = ConvertRun(bytes.substr(begin, end - begin), attributes, style.font)) {
            out.Append(*converted, attributes);
        }
    }
    return out;
}

std::optional<AttributedString> ScrapTextStyleToAttributedString(const std::string& bytes,
                                                                 const std::vector<ScrapTextStyle>& styles,
                                                                 const std::vector<std::uint8_t>& kinds)
{
    if (bytes.empty())
        return AttributedString{};
    return ScrapTextStyleToNSAttributedString(bytes, styles, kinds);
}

compat::Handle StrapTextStyleToRTFHandle(const std::string& bytes, const std::vector<ScrapTextStyle>& styles,
                                         const std::vector<std::uint8_t>& kinds)
{
    const std::string rtf = WriteRTF(ScrapTextStyleToNSAttributedString(bytes, styles, kinds));
    // The handle is sized to the RTF exactly, with no terminating zero, so a reader has to use the
    // handle's size. It passes to the caller, and is null if allocation failed.
    compat::Handle handle = Handle_New(static_cast<std::int32_t>(rtf.size()));
    if (handle)
        std::memcpy(*handle, rtf.data(), rtf.size());
    return handle;
}

std::string AttributedStringToRTF(const AttributedString* string) { return string ? WriteRTF(*string) : std::string(); }

// Replaces forms by plain characters with a baseline attribute, splitting runs where needed: "x²"
// in one run becomes "x" with its old attributes and "2" with superscript 1. The form's baseline
// overrides one the run already had.
AttributedString AttributedStringByReplacingSubAndSuperscriptedCharacters(const AttributedString& string)
{
    if (string.text.find_first_of(MakeSuperSubCharacterSet()) == std::u16string::npos)
        return string;
    AttributedString out;
    for (const AttributedRun& run : string.runs) {
        std::u16string pending;
        for (std::size_t i = run.start; i < run.start + run.length && i < string.text.size(); ++i) {
            const char16_t c = string.text[i];
            if (const SuperSubForm* form = FindForm(c)) {
                // Plain characters gathered so far go out before the form, which keeps the text in
                // order.
                out.Append(pending, run.attributes);
                pending.clear();
                FontAttributes shifted = run.attributes;
                shifted.superscript = form->baseline;
                out.Append(std::u16string(1, static_cast<char16_t>(form->plain)), shifted);
            } else {
                pending += c;
            }
        }
        out.Append(pending, run.attributes);
    }
    return out;
}

// Appends to text and styles without clearing them, so style starts count from the beginning of
// whatever text already holds. The loop takes the longest stretch of equal attributes, even across
// run borders, and writes at most one style for it.
std::int16_t AttributedStringToScrapTextStyle(const AttributedString& string, std::string& text,
                                              std::vector<ScrapTextStyle>& styles)
{
    const AttributedString s = AttributedStringByReplacingSubAndSuperscriptedCharacters(string);
    std::u16string characters = s.text;
    // One character replaces one character, so the run positions in s still fit the changed text.
    std::replace(characters.begin(), characters.end(), u'\n', u'\r');
    // AttributesAt for rising indices: the run found last is where the next search begins.
    std::size_t r = 0;
    const auto attributesAt = [&](std::size_t index) -> const FontAttributes* {
        // The position r only moves forward, so the indices asked for must not go down.
        while (r < s.runs.size() && index >= s.runs[r].start + s.runs[r].length)
            ++r;
        if (r < s.runs.size())
            return &s.runs[r].attributes;
        return s.runs.empty() ? nullptr : &s.runs.back().attributes;
    };
    std::size_t t = 0;
    while (t < characters.size()) {
        const FontAttributes* attributes = attributesAt(t);
        if (!attributes)
            break;
        std::size_t n = 1;
        while (t + n < characters.size() && *attributesAt(t + n) == *attributes)
            ++n;
        const PlatformFont* font = attributes->font.get();
        FontID id = SGetQuickdrawFontIDFromFont(font);
        const compat::TextEncoding encoding = SGetBestEncoding(font, id);
        if (id == kNoFont)
            id = FindFontWithEncoding(encoding);
        const std::u16string run = characters.substr(t, n);
        std::string bytes;
        // The first character decides for the whole stretch. In this range the low byte is the
        // font's own character code: 0xF041 gives 0x41.
        if (FontUsesWebdingsEncoding(font) && run[0] >= 0xF021 && run[0] <= 0xF11F) {
            for (const char16_t c : run)
                bytes += static_cast<char>(c & 0xFF);
        } else {
            const std::string utf8 = view::Utf16ToUtf8(view::Composed(run)).value_or(std::string());
            bytes = UnicodeToString({}, static_cast<ZVXCharSet>(static_cast<int>(encoding) + 10000), utf8);
        }
        // A stretch that encodes to nothing gets no style, yet the loop still moves past it.
        if (!bytes.empty()) {
            ScrapTextStyle style;
            // Taken before the bytes are appended. It counts bytes, which can differ from the
            // character index t in multi-byte encodings.
            style.start = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
            text += bytes;
            style.font = id;
            const double points = font ? font->size : 0;
            style.size = points * kScreenScale;
            if (attributes->foreground) {
                const auto channel = [](double v) {
                    // Clamped first, as a value outside 0 to 1 would not fit 16 bits. 1.0 gives
                    // 65535 and 0.5 gives 32767.
                    return static_cast<std::uint16_t>(std::clamp(v, 0.0, 1.0) * 65535);
                };
                style.color =
                    ZVColor(RGBColor{channel(attributes->foreground->red), channel(attributes->foreground->green),
                                     channel(attributes->foreground->blue)});
            }
            std::uint8_t face = 0;
            // Italic is set for a true italic font and also for a slanted upright one, which is
            // how AddFontAttributesToDictionary marks a family without an italic.
            if ((font && font->traits.italic) || attributes->obliqueness.value_or(0) != 0)
                face |= 2;
            if (font && font->traits.bold)
                face |= 1;
            if (attributes->underline)
                face |= 4;
            // Only a width above 1 counts as outline; the 3.0 written for an outline face passes.
            if (attributes->strokeWidth && *attributes->strokeWidth > 1)
                face |= 8;
            if (attributes->shadowOffset &&
                (attributes->shadowOffset->width != 0 || attributes->shadowOffset->height != 0))
                face |= 16;
            if (attributes->superscript.value_or(0) < 0)
                face |= 32;
            else if (attributes->superscript.value_or(0) > 0)
                face |= 64;
            style.face = face;
            // The size test keeps the division below from dividing by zero. Without a usable font
            // the ascent and height keep their initial values.
            if (font && font->font && font->size > 0) {
                // The font at points x kScreenScale: metrics scale linearly with the size.
                const compat::text::FontMetrics m = font->font->Metrics();
                const double k = points * kScreenScale / font->size;
                style.ascent = SaturateToInt32(m.ascent * k);
                style.height = SaturateToInt32((m.ascent + m.descent) * k);
            }
            styles.push_back(style);
        }
        t += n;
    }
    return 0;
}

// A null handle, or data that ReadRTF does not accept, returns 0 and leaves both outputs
// untouched. When reading breaks off midway, the part already read is still appended and -50 tells
// the caller that it is incomplete.
std::int16_t RTFHandleToTextAndStyle(compat::Handle rtf, std::string& text, std::vector<ScrapTextStyle>& styles)
{
    if (!rtf || !*rtf)
        return 0;
    // This is a view of the handle's own memory, so the handle must not be resized or freed while
    // ReadRTF runs.
    const std::string_view bytes(*rtf, compat::GetHandleSize(rtf));
    try {
        const std::optional<AttributedString> read = ReadRTF(bytes);
        if (!read)
            return 0;
        return AttributedStringToScrapTextStyle(*read, text, styles);
    } catch (const RTFReadError& error) {
        AttributedStringToScrapTextStyle(error.partial, text, styles);
        return -50;
    }
}
