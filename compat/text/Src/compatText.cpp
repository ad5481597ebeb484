#include "compatText.h"
#include "compatTextEncoding.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace compat::text {

namespace {

// Read at each call rather than stored in a font or line, so switching it also changes how fonts
// and lines made earlier measure and draw.
bool gFixed = false;

// One font map and context for every measurement: 72 dpi, no hinting, no rounding, so that a
// font at size s measures exactly s / 1000 of the same font at 1000.
struct PangoWorld {
    // There is no destructor: the single instance in World() keeps both objects for the life of
    // the process.
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;

    PangoWorld()
    {
        // A new map rather than Pango's default one, so the resolution set here affects nothing
        // else that uses Pango.
        map = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);
    }
};

PangoWorld& World()
{
    static PangoWorld world;
    return world;
}

std::string Lower(std::string s)
{
    // The cast matters for UTF-8 bytes above 0x7F: where char is signed they are negative, and
    // tolower is undefined for such values.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// NaN, infinities, zero and negative sizes all become 0. The upper limit keeps the size in Pango
// units, 1e5 * 1024 = 102400000, within an int.
double CleanSize(double size) { return std::isfinite(size) && size > 0 ? std::min(size, 1e5) : 0; }

// UTF-16 to UTF-8, with the byte offset of every UTF-16 index (and of the end).
std::string ToUtf8(const std::u16string& text, std::vector<int>& offsets)
{
    std::string out;
    offsets.assign(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        offsets[i] = static_cast<int>(out.size());
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
            // Both halves of a pair get the offset at which their character starts. For "a", a
            // pair and "b", the offsets are 0, 1, 1, 5, and 6 for the end.
            offsets[i] = static_cast<int>(out.size());
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        compat::AppendUTF8(out, c);
    }
    offsets[text.size()] = static_cast<int>(out.size());
    return out;
}

double FromPango(int units) { return static_cast<double>(units) / PANGO_SCALE; }

}  // namespace

// ---- families ----

void UseFixedMetrics(bool fixed) { gFixed = fixed; }
bool UsesFixedMetrics() { return gFixed; }

std::vector<std::string> FontFamilies()
{
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(World().map, &families, &count);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i)
        names.insert(pango_font_family_get_name(families[i]));
    // Only the array is the caller's to free; the families belong to the font map.
    g_free(families);
    return {names.begin(), names.end()};
}

// Compares installed names only and resolves no alias, so it can be false for a name for which
// MatchFamily still finds a family. Each call lists the families again.
bool IsFamilyInstalled(const std::string& family)
{
    const std::string wanted = Lower(family);
    for (const std::string& name : FontFamilies())
        if (Lower(name) == wanted)
            return true;
    return false;
}

std::string MatchFamily(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // FcFontMatch expects a pattern that has been through both substitutions: the first applies
    // the configuration's rules, aliases among them, and the second fills in defaults for what the
    // pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string name;
    FcChar8* found = nullptr;
    // The string belongs to the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found)
        name = reinterpret_cast<const char*>(found);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return name;
}

std::string FamilyOfPostScriptName(const std::string& postScriptName)
{
    if (postScriptName.empty())
        return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(postScriptName.c_str()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Listing selects only fonts that carry this name and substitutes nothing, so an unknown name
    // gives an empty set, not the nearest font.
    FcFontSet* fonts = FcFontList(nullptr, pattern, wanted);
    std::string name;
    FcChar8* found = nullptr;
    if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &found) == FcResultMatch &&
        found)
        name = reinterpret_cast<const char*>(found);
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return name;
}

// ---- fonts ----

struct Font::Impl {
    // Owned, and used by TextLine::Create for every layout built with this font.
    PangoFontDescription* description = nullptr;
    PangoFont* font = nullptr;  // null for size 0
    ~Impl()
    {
        if (font)
            g_object_unref(font);
        if (description)
            pango_font_description_free(description);
    }
};

FontRef Font::Create(const std::string& family, double size, FontStyle style)
{
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<Font> font(new Font);
    font->m_requested = family;
    font->m_size = CleanSize(size);
    font->m_style = style;
    font->m_impl = std::make_unique<Impl>();
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family.c_str());
    pango_font_description_set_weight(description, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Pango needs a size to choose a face; a size-0 font measures with the face of size 1 scaled by 0.
    pango_font_description_set_absolute_size(description,
                                             std::max(1.0, font->m_size) * static_cast<double>(PANGO_SCALE));
    // Impl owns the description from here on; the size set again further down reaches this same
    // object.
    font->m_impl->description = description;
    PangoFont* loaded = pango_font_map_load_font(World().map, World().context, description);
    // Stands when no face is loaded or the face reports no family; otherwise the name of the
    // loaded face replaces it.
    font->m_family = family;
    if (loaded) {
        PangoFontDescription* actual = pango_font_describe(loaded);
        if (const char* name = pango_font_description_get_family(actual))
            font->m_family = name;
        // Semibold and heavier faces count as bold, and oblique ones count as italic.
        font->m_faceStyle.bold = pango_font_description_get_weight(actual) >= PANGO_WEIGHT_SEMIBOLD;
        font->m_faceStyle.italic = pango_font_description_get_style(actual) != PANGO_STYLE_NORMAL;
        pango_font_description_free(actual);
        font->m_impl->font = loaded;
    }
    // A size-0 font lays out at the smallest size Pango knows, which draws nothing visible.
    pango_font_description_set_absolute_size(description,
                                             font->m_size > 0 ? font->m_size * static_cast<double>(PANGO_SCALE) : 1.0);
    return font;
}

// Defined here because deleting the unique_ptr needs the complete Impl.
Font::~Font() = default;

// Starts from the requested family and style, not from those of the face found, so the same
// request is matched again.
FontRef Font::WithSize(double size) const { return Create(m_requested, size, m_style); }

std::string Font::PostScriptName() const
{
    if (!m_impl->font)
        return {};
    // Borrowed from the PangoFont, so it must not be destroyed here.
    hb_font_t* hb = pango_font_get_hb_font(m_impl->font);
    if (!hb)
        return {};
    // Holds 255 bytes and the terminator; a longer name is cut short.
    char buffer[256];
    unsigned int length = sizeof buffer;
    if (hb_ot_name_get_utf8(hb_font_get_face(hb), HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length,
                            buffer) == 0)
        return {};
    return buffer;
}

FontMetrics Font::Metrics() const
{
    FontMetrics m;
    const double s = m_size;
    // Needs no loaded face, and a size of 0 gives zeros throughout because each value is a
    // multiple of s.
    if (gFixed) {
        m.ascent = kFixedAscent * s;
        m.descent = kFixedDescent * s;
        m.capHeight = kFixedCapHeight * s;
        m.xHeight = kFixedXHeight * s;
        m.underlinePosition = 0.1 * s;
        m.underlineThickness = 0.05 * s;
        m.maxAdvance = kFixedAdvance * s;
        return m;
    }
    if (!m_impl->font || s == 0)
        return m;
    hb_font_t* pangoHb = pango_font_get_hb_font(m_impl->font);
    if (!pangoHb)
        return m;
    // The face in its own units: the tables' values scale exactly with the size.
    hb_face_t* face = hb_font_get_face(pangoHb);
    // A new HarfBuzz font is scaled to the face's units per em, so it answers in font units
    // whatever size Pango loaded. With 1000 units per em and size 12, perUnit is 0.012 and an
    // ascender of 800 becomes 9.6 points.
    hb_font_t* raw = hb_font_create(face);
    const double perUnit = s / static_cast<double>(std::max(1u, hb_face_get_upem(face)));
    // Leaves out untouched when the font has no such value, so a missing metric stays 0.
    const auto get = [&](hb_ot_metrics_tag_t tag, double& out) {
        hb_position_t value = 0;
        if (!hb_ot_metrics_get_position(raw, tag, &value))
            return false;
        out = value * perUnit;
        return true;
    };
    double value = 0;
    if (get(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, value))
        m.ascent = value;
    // Font tables measure upwards, so a descender of -200 units at 0.012 becomes 2.4 points below
    // the baseline. The underline offset changes sign for the same reason.
    if (get(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, value))
        m.descent = -value;
    if (get(HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, value))
        m.leading = value;
    if (get(HB_OT_METRICS_TAG_UNDERLINE_OFFSET, value))
        m.underlinePosition = -value;
    if (get(HB_OT_METRICS_TAG_UNDERLINE_SIZE, value))
        m.underlineThickness = value;
    // The height of the character's ink above the baseline, or 0 when the font has no glyph for
    // it.
    const auto inkTop = [&](char32_t c) {
        hb_codepoint_t glyph = 0;
        hb_glyph_extents_t extents{};
        if (hb_font_get_nominal_glyph(raw, c, &glyph) && hb_font_get_glyph_extents(raw, glyph, &extents))
            return extents.y_bearing * perUnit;
        return 0.0;
    };
    // advanceWidthMax: the big-endian 16-bit field at offset 10 of the horizontal header.
    hb_blob_t* hhea = hb_face_reference_table(face, HB_TAG('h', 'h', 'e', 'a'));
    unsigned int hheaLength = 0;
    const char* hheaData = hb_blob_get_data(hhea, &hheaLength);
    // Bytes 0x04 and 0xB0 make 1200 units, or 12 points at size 10 with 1000 units per em. The
    // length check covers a missing or short table, which leaves maxAdvance at 0.
    if (hheaData && hheaLength >= 12)
        m.maxAdvance =
            ((static_cast<unsigned char>(hheaData[10]) << 8) | static_cast<unsigned char>(hheaData[11])) * perUnit;
    hb_blob_destroy(hhea);
    // A table may be present and still hold 0, so a value that is not positive also falls back to
    // the ink. The call to get comes first because it fills the field being tested.
    if (!get(HB_OT_METRICS_TAG_CAP_HEIGHT, m.capHeight) || m.capHeight <= 0)
        m.capHeight = inkTop('H');
    if (!get(HB_OT_METRICS_TAG_X_HEIGHT, m.xHeight) || m.xHeight <= 0)
        m.xHeight = inkTop('x');
    hb_font_destroy(raw);
    return m;
}

UIFontChoice GetUIFont(UIFont which)
{
    const std::string family = MatchFamily("sans-serif");
    switch (which) {
    case UIFont::System:
        return {family, 13};
    case UIFont::SmallSystem:
        return {family, 11};
    case UIFont::MenuItem:
        return {family, 14};
    // Shares its branch with default, so a value outside the enum also gets 12 points.
    case UIFont::Application:
    default:
        return {family, 12};
    }
}

// ---- lines ----

struct TextLine::Impl {
    std::vector<TextRun> runs;  // sorted, gaps filled
    std::vector<int> offsets;  // byte offset of each UTF-16 index
    // Both layouts have the same text, fonts, underlines and shifts, so positions measured in one
    // hold for the other.
    PangoLayout* layout = nullptr;  // with the runs' colours
    PangoLayout* plain = nullptr;  // without them, for shadows
    ~Impl()
    {
        if (layout)
            g_object_unref(layout);
        if (plain)
            g_object_unref(plain);
    }

    PangoLayoutLine* Line(bool coloured) const { return pango_layout_get_line_readonly(coloured ? layout : plain, 0); }

    // The run that holds a UTF-16 index.
    const TextRun& RunAt(std::size_t index) const
    {
        for (const TextRun& run : runs)
            if (index >= run.start && index < run.start + run.length)
                return run;
        // Reached only when no run holds the index; Create makes sure there is a first run.
        return runs.front();
    }
};

std::unique_ptr<TextLine> TextLine::Create(const std::u16string& text, const std::vector<TextRun>& given)
{
    if (given.empty())
        return nullptr;
    std::vector<TextRun> runs = given;
    // The start is tested first so that the subtraction cannot wrap, and subtracting avoids an
    // overflow in start + length. With 5 units of text, start 3 and length 3 fail because 3 > 2.
    for (const TextRun& run : runs)
        if (!run.font || run.start > text.size() || run.length > text.size() - run.start)
            return nullptr;
    // Stable, so of two runs with the same start the one given first stays first and wins the
    // overlap below.
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) { return a.start < b.start; });
    // Fill the gaps with the attributes of the run before (the first run before the first).
    std::vector<TextRun> filled;
    // Everything before this index is already covered by filled.
    std::size_t at = 0;
    for (const TextRun& run : runs) {
        if (run.start > at) {
            TextRun gap = filled.empty() ? run : filled.back();
            gap.start = at;
            gap.length = run.start - at;
            filled.push_back(gap);
        }
        // Where runs overlap, the earlier one keeps its text: after 0 to 5, a run from 3 to 8 is
        // trimmed to 5 to 8, and one from 2 to 4 is dropped.
        if (run.start + run.length > at) {
            TextRun part = run;
            part.start = std::max(at, run.start);
            part.length = run.start + run.length - part.start;
            filled.push_back(part);
            at = part.start + part.length;
        }
    }
    // Covers the text after the last run. Empty text also comes here, with nothing in filled, and
    // gets one run of length 0 that supplies its font.
    if (at < text.size() || filled.empty()) {
        TextRun tail = filled.empty() ? runs.front() : filled.back();
        tail.start = at;
        tail.length = text.size() - at;
        filled.push_back(tail);
    }

    std::unique_ptr<TextLine> line(new TextLine);
    line->m_text = text;
    line->m_impl = std::make_unique<Impl>();
    Impl& impl = *line->m_impl;
    impl.runs = std::move(filled);
    const std::string utf8 = ToUtf8(text, impl.offsets);

    for (PangoLayout** target : {&impl.layout, &impl.plain}) {
        const bool coloured = target == &impl.layout;
        PangoLayout* layout = pango_layout_new(World().context);
        pango_layout_set_single_paragraph_mode(layout, TRUE);
        pango_layout_set_width(layout, -1);
        // Attributes are skipped for runs of length 0, so this is where an empty line gets its
        // font.
        pango_layout_set_font_description(layout, impl.runs.front().font->Internals().description);
        pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
        PangoAttrList* attributes = pango_attr_list_new();
        for (const TextRun& run : impl.runs) {
            if (run.length == 0)
                continue;
            // Pango attributes are placed by UTF-8 byte, not by UTF-16 unit. In "éab", a run over
            // units 1 to 3 covers bytes 2 to 4.
            const guint start = static_cast<guint>(impl.offsets[run.start]);
            const guint end = static_cast<guint>(impl.offsets[run.start + run.length]);
            const auto add = [&](PangoAttribute* attribute) {
                attribute->start_index = start;
                attribute->end_index = end;
                // The list takes ownership of the attribute.
                pango_attr_list_insert(attributes, attribute);
            };
            add(pango_attr_font_desc_new(run.font->Internals().description));
            if (run.underline)
                add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            // Rise is given in Pango units, so 1.5 points become 1536. The finite check is needed
            // because lround has no defined result for NaN or infinity.
            if (run.baselineShift != 0 && std::isfinite(run.baselineShift))
                add(pango_attr_rise_new(static_cast<int>(std::lround(run.baselineShift * PANGO_SCALE))));
            if (coloured && run.color) {
                const auto channel = [](double v) {
                    return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
                };
                add(pango_attr_foreground_new(channel(run.color->red), channel(run.color->green),
                                              channel(run.color->blue)));
                // Pango takes an alpha of 0 to mean that none is set, so a fully transparent
                // colour gets the smallest value above it.
                add(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(run.color->alpha))));
            }
        }
        pango_layout_set_attributes(layout, attributes);
        // The layout holds its own reference to the list.
        pango_attr_list_unref(attributes);
        *target = layout;
    }
    return line;
}

TextLine::~TextLine() = default;

TypographicBounds TextLine::GetTypographicBounds() const
{
    TypographicBounds bounds;
    bool any = false;
    for (const TextRun& run : m_impl->runs) {
        // Runs of length 0 do not count, except a first one, which gives an empty line its height.
        if (run.length == 0 && any)
            continue;
        const FontMetrics m = run.font->Metrics();
        const double shift = std::isfinite(run.baselineShift) ? run.baselineShift : 0;
        // The first run is compared with a huge negative number, not with 0, so that negative
        // results survive. A descent of 2 with a shift of 5 gives -3. Shifting up adds to the
        // ascent and takes the same amount from the descent.
        bounds.ascent = std::max(any ? bounds.ascent : -1e300, m.ascent + shift);
        bounds.descent = std::max(any ? bounds.descent : -1e300, m.descent - shift);
        bounds.leading = std::max(any ? bounds.leading : -1e300, m.leading);
        any = true;
        // Three units at size 10 add 0.6 * 10 * 3 = 18 points.
        if (gFixed)
            bounds.width += kFixedAdvance * run.font->Size() * static_cast<double>(run.length);
    }
    if (!gFixed) {
        PangoRectangle logical;
        pango_layout_line_get_extents(m_impl->Line(true), nullptr, &logical);
        bounds.width = FromPango(logical.width);
    }
    return bounds;
}

CGRect TextLine::GetImageBounds(CGContextRef context) const
{
    const CGPoint at = context ? CGContextGetTextPosition(context) : CGPoint{};
    if (gFixed) {
        double x = 0, left = 0, right = 0, top = 0;
        bool any = false;
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            const TextRun& run = m_impl->RunAt(i);
            const double s = run.font->Size();
            if (m_text[i] != u' ' && s > 0) {
                const double l = x + 0.1 * s;
                const double r = x + 0.5 * s;
                left = any ? std::min(left, l) : l;
                right = any ? std::max(right, r) : r;
                top = std::max(top, kFixedCapHeight * s);
                any = true;
            }
            // Spaces leave no ink but still advance, so the boxes after them land in the right
            // place.
            x += kFixedAdvance * s;
        }
        if (!any)
            return CGRectMake(at.x, at.y, 0, 0);
        return CGRectMake(at.x + left, at.y, right - left, top);
    }
    PangoRectangle ink;
    pango_layout_line_get_extents(m_impl->Line(true), &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0)
        return CGRectMake(at.x, at.y, 0, 0);
    // Pango's y runs down from the baseline and the result's runs up, so the lower edge is the
    // negated bottom of the ink. An ink y of -10 and height of 12 reach 2 below the baseline, and
    // the box starts at at.y - 2.
    return CGRectMake(at.x + FromPango(ink.x), at.y - FromPango(ink.y + ink.height), FromPango(ink.width),
                      FromPango(ink.height));
}

double TextLine::GetOffsetForIndex(std::size_t index) const
{
    // Clamped to the end, which has its own entry in offsets. An index on the second half of a
    // surrogate pair gives the position of the whole character in the Pango branch.
    index = std::min(index, m_text.size());
    if (gFixed) {
        double x = 0;
        for (std::size_t i = 0; i < index; ++i)
            x += kFixedAdvance * m_impl->RunAt(i).font->Size();
        return x;
    }
    int x = 0;
    pango_layout_line_index_to_x(m_impl->Line(true), m_impl->offsets[index], FALSE, &x);
    return FromPango(x);
}

std::size_t TextLine::GetIndexForPosition(double x) const
{
    if (!std::isfinite(x) || x <= 0)
        return 0;
    if (gFixed) {
        double at = 0;
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            const double advance = kFixedAdvance * m_impl->RunAt(i).font->Size();
            // The nearer edge wins. At size 10 the advance is 6, so an x of 7 is past the first
            // middle at 3 but before the second at 9, and gives index 1.
            if (x < at + advance / 2)
                return i;
            at += advance;
        }
        return m_text.size();
    }
    int index = 0, trailing = 0;
    // The limit keeps the product inside an int: 2e6 * 1024 is 2048000000, below 2147483647.
    pango_layout_line_x_to_index(m_impl->Line(true), static_cast<int>(std::min(x, 2e6) * PANGO_SCALE), &index,
                                 &trailing);
    // Back from bytes to UTF-16 units; a trailing edge counts the characters it passes.
    const auto it = std::lower_bound(m_impl->offsets.begin(), m_impl->offsets.end(), index);
    // Both halves of a pair share one offset and lower_bound finds the first, so the index never
    // lands inside a pair here.
    std::size_t unit = static_cast<std::size_t>(it - m_impl->offsets.begin());
    // Pango counts trailing in characters, and a surrogate pair is one character but two units.
    while (trailing-- > 0 && unit < m_text.size()) {
        const bool pair = m_text[unit] >= 0xD800 && m_text[unit] <= 0xDBFF && unit + 1 < m_text.size();
        unit += pair ? 2 : 1;
    }
    return std::min(unit, m_text.size());
}

void TextLine::Draw(CGContextRef context) const
{
    if (!context)
        return;
    const CGTextDrawingMode mode = CGContextGetTextDrawingMode(context);
    if (mode == kCGTextInvisible)
        return;
    const CGPoint at = CGContextGetTextPosition(context);
    const CGAffineTransform matrix = CGContextGetTextMatrix(context);
    const auto place = [&](cairo_t* cr) {
        // Later calls act on the coordinates first: the line is flipped, then goes through the
        // text matrix, then moves to the text position.
        cairo_translate(cr, at.x, at.y);
        cairo_matrix_t m;
        cairo_matrix_init(&m, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
        cairo_transform(cr, &m);
        // Pango lays out y down; the line stands upright in a y-up space.
        cairo_scale(cr, 1, -1);
    };
    const auto fixedPath = [&](cairo_t* cr) {
        double x = 0;
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            const double s = m_impl->RunAt(i).font->Size();
            const double shift = m_impl->RunAt(i).baselineShift;
            // Up is negative y here because place flips the axis, so the box starts at its top
            // edge, and a positive shift moves it further up. Its width of 0.4 s spans 0.1 to 0.5
            // s.
            if (m_text[i] != u' ' && s > 0)
                cairo_rectangle(cr, x + 0.1 * s, -kFixedCapHeight * s - shift, 0.4 * s, kFixedCapHeight * s);
            x += kFixedAdvance * s;
        }
    };
    const auto paint = [&](CGPaint which) {
        CGContextPaintWith(context, which, [&](cairo_t* cr, bool shadow) {
            // Saved and restored around each call so that the transform does not carry over into
            // the next one.
            cairo_save(cr);
            place(cr);
            if (gFixed) {
                fixedPath(cr);
                if (which == CGPaint::Fill)
                    cairo_fill(cr);
                else
                    cairo_stroke(cr);
            } else if (which == CGPaint::Fill) {
                cairo_move_to(cr, 0, 0);
                // The shadow pass uses the layout without run colours, so that a run's own colour
                // does not replace the shadow's. The current point is the start of the baseline.
                pango_cairo_show_layout_line(cr, m_impl->Line(!shadow));
            } else {
                cairo_move_to(cr, 0, 0);
                // A path carries no colours, so the plain layout serves here for every pass.
                pango_cairo_layout_line_path(cr, m_impl->Line(false));
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        });
    };
    // Fill comes before stroke, so that with both the outline lies on top.
    if (mode == kCGTextFill || mode == kCGTextFillStroke)
        paint(CGPaint::Fill);
    if (mode == kCGTextStroke || mode == kCGTextFillStroke)
        paint(CGPaint::Stroke);
}

}  // namespace compat::text
