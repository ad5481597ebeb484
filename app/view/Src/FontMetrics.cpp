/*
 * Gives the metrics of a font at a size and face, and measures text set in it. Metrics, widths and
 * short strings' measures sit in three caches that every measurer shares, keyed by font, size and
 * face; one hook empties them together. A measurer serves one metric record: its boxes for byte
 * strings come from MeasureText and its widths from GetTextWidth, and on a cache miss both use the
 * single typeset line it keeps. Box coordinates run down from the top of the line, so the baseline
 * lies at the ascent.
 */
#include "FontMetrics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

std::set<FontMetricRec>& MetricCache()
{
    static std::set<FontMetricRec> cache;
    return cache;
}

std::map<std::string, std::map<FontMetricRec, double>>& WidthCache()
{
    static std::map<std::string, std::map<FontMetricRec, double>> cache;
    return cache;
}

// Goes up once for each line that is typeset; a measurement answered from a cache leaves it alone.
long gLinesTypeset = 0;

// What measuring a short string in one font gives: its ink box, typographic width and ascent,
// and the width of its trailing white space. Labels measure the same few strings over and over
// (every record of a structure file, every move of a structure), and typesetting is the cost.
struct LineMeasure {
    // Ink is measured upwards from the baseline. Storing these raw figures instead of a finished
    // Rect lets one entry serve every combination of MeasureText's flags.
    compat::CGRect ink;
    double width = 0;
    double ascent = 0;
    double trailing = 0;
};

constexpr std::size_t kMeasuredTextBytes = 32;
constexpr std::size_t kMeasureCacheEntries = 16384;

std::map<std::pair<FontMetricRec, std::string>, LineMeasure>& MeasureCache()
{
    static std::map<std::pair<FontMetricRec, std::string>, LineMeasure> cache;
    return cache;
}

// A size read from a file may be NaN or infinite; it must not key an ordered cache.
double CleanSize(double size) { return std::isfinite(size) ? size : 0.0; }

constexpr double kLargestMeasuredSize = 1000;

// The size a record asked for at this (clean) size holds, so that it keys the cache: sizes
// below 6 as they are, up to 1000 the whole size below, beyond it the 1000 record scaled.
double RecordedSize(double size)
{
    if (size < 6)
        return size;
    // Must agree with the size that SetFontMetric leaves in the record, or lookups would miss
    // records already stored: 12.7 gives 12, while 5.5 stays 5.5.
    if (size <= kLargestMeasuredSize)
        return static_cast<double>(static_cast<long>(size));
    // The same division and multiplication as in SetFontMetric, so that both round alike;
    // returning size itself could differ in the last bits.
    return kLargestMeasuredSize * (size / kLargestMeasuredSize);
}

// Initialised for its effect, which is to register the hook at start-up. Without the hook, lookups
// would go on finding figures measured with the earlier fonts.
[[maybe_unused]] const bool kCachesFollowFontSystem = [] {
    AddFontCacheResetHook([] {
        MetricCache().clear();
        WidthCache().clear();
        MeasureCache().clear();
    });
    return true;
}();

// The width of the trailing white space of a line (left-to-right text).
double TrailingWhitespace(const compat::text::TextLine& line, double width)
{
    const std::u16string& text = line.Text();
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\t' || text[end - 1] == u'\u00A0'))
        --end;
    if (end == text.size())
        return 0;
    // The first trailing blank starts where the visible text ends: a width of 30 with that offset
    // at 22 leaves 8. A line of blanks has end 0 and counts in full.
    return width - (end == 0 ? 0 : line.GetOffsetForIndex(end));
}

}  // namespace

// The metric fields take no part, so a key with only font, size and face set finds the filled
// record.
bool operator<(const FontMetricRec& a, const FontMetricRec& b)
{
    if (a.font != b.font)
        return a.font < b.font;
    if (a.size != b.size)
        return a.size < b.size;
    return a.face < b.face;
}

// Sizes 12.2 and 12.9 share the record for 12. The pointer belongs to the cache: adding records
// does not move it, but the reset hook ends its life, so callers must neither free it nor keep it
// across a reset.
const FontMetricRec* Font_GetMetrics(FontID font, double size, std::uint8_t face)
{
    FontMetricRec key;
    key.font = font;
    key.size = RecordedSize(CleanSize(size));
    key.face = face;
    std::set<FontMetricRec>& cache = MetricCache();
    if (const auto found = cache.find(key); found != cache.end())
        return &*found;
    SetFontMetric(key, font, CleanSize(size), face);
    return &*cache.insert(key).first;
}

void SetFontMetric(FontMetricRec& record, FontID font, double size, std::uint8_t face)
{
    size = CleanSize(size);
    record.font = font;
    record.face = face;
    record.size = size;
    // No font is asked below 6; the figures come from the size alone, so 5 gives an ascent of 5,
    // an x-height of 2.5 and no descent. Zero, negative and non-finite sizes end here too.
    if (size < 6) {
        record.capHeight = size;
        record.xHeight = 0.5 * size;
        record.ascent = size;
        record.descent = 0;
        record.leading = 0;
        return;
    }
    if (size <= kLargestMeasuredSize) {
        FillFontMetricRecord(font, static_cast<long>(size), face, record);
        return;
    }
    FillFontMetricRecord(font, static_cast<long>(kLargestMeasuredSize), face, record);
    // Metrics are taken to grow in step with the size: for 2500, the record filled at 1000 is
    // multiplied by 2.5, its size included.
    const double k = size / kLargestMeasuredSize;
    if (k != 1) {
        record.size *= k;
        for (double* metric :
             {&record.capHeight, &record.xHeight, &record.ascent, &record.descent, &record.leading, &record.maxAdvance})
            *metric *= k;
    }
}

void FillFontMetricRecord(FontID font, long size, std::uint8_t face, FontMetricRec& record)
{
    record.face = face;
    record.size = static_cast<double>(size);
    PlatformFontRef platform = GetNSFontFromQuickDraw(font, face, static_cast<float>(size));
    // Helvetica's figures stand in for a font that cannot be made, though the record keeps the id
    // asked for. If Helvetica fails too, the metrics stay as they came in.
    if (!platform && font != kHelveticaFontID)
        platform = GetNSFontFromQuickDraw(kHelveticaFontID, face, static_cast<float>(size));
    if (!platform || !platform->font)
        return;
    const compat::text::FontMetrics m = platform->font->Metrics();
    record.ascent = m.ascent;
    record.descent = m.descent;
    record.leading = m.leading;
    record.capHeight = m.capHeight;
    record.xHeight = m.xHeight;
    record.maxAdvance = m.maxAdvance;
}

// ---- measurers ----

std::shared_ptr<CwFontMeasurerBase> CwFontMeasurerBase::SCreate(const FontMetricRec& record)
{
    return std::make_shared<CwFontMeasurerCarbon>(record);
}

// Keeping the current measurer also keeps its typeset line and its table of units per byte. A null
// current leads to a new one.
std::shared_ptr<CwFontMeasurerBase> CwFontMeasurerBase::SUpdate(const std::shared_ptr<CwFontMeasurerBase>& current,
                                                                const FontMetricRec& record)
{
    if (current && current->GetFontMetrics().SameFont(record))
        return current;
    return SCreate(record);
}

CwFontMeasurerCarbon::CwFontMeasurerCarbon(const FontMetricRec& record)
    : m_record(record)
    , m_fontID(record.font)
{
    CaptionStyleElement style;
    style.font = record.font;
    style.size = record.size;
    style.face = record.face;
    style.color = ZVColor(kColorMethodForeground);
    m_attributes = GetFontAttributesDictionary(style);
    // Marks a byte as not converted yet; 0 cannot do so, because it is the answer for a byte whose
    // conversion fails.
    m_unitsOfByte.fill(-1);
}

CwFontMeasurerCarbon::~CwFontMeasurerCarbon() = default;

// The measurer owns the returned line, and typesetting another text replaces it, so use the
// pointer before the next call. Text that cannot be converted is set as an empty line.
const compat::text::TextLine* CwFontMeasurerCarbon::UpdateLineRefForString(const std::string& text)
{
    if (m_hasLine && text == m_lineText)
        return m_line.get();
    const PlatformFont* font = m_attributes.font.get();
    const std::u16string unicode = SConvertSTDStringWithFontOrFontID(text, font, m_fontID).value_or(u"");
    ++gLinesTypeset;
    m_line = MakeTextLine(GetAttributedString(m_attributes, unicode));
    m_lineText = text;
    m_hasLine = true;
    return m_line.get();
}

Rect CwFontMeasurerCarbon::MeasureText(const std::string& text, bool withTrailingSpaces, bool withDescent,
                                       bool fromOrigin)
{
    Rect box;
    LineMeasure measure;
    const bool cached = text.size() <= kMeasuredTextBytes;
    auto& cache = MeasureCache();
    const auto found = cached ? cache.find({m_record, text}) : cache.end();
    if (found != cache.end()) {
        measure = found->second;
    } else {
        const compat::text::TextLine* line = UpdateLineRefForString(text);
        if (!line)
            return box;
        measure.ink = line->GetImageBounds(nullptr);
        const compat::text::TypographicBounds bounds = line->GetTypographicBounds();
        measure.width = bounds.width;
        measure.ascent = bounds.ascent;
        measure.trailing = TrailingWhitespace(*line, bounds.width);
        if (cached) {
            if (cache.size() >= kMeasureCacheEntries)
                cache.clear();
            cache.emplace(std::make_pair(m_record, text), measure);
        }
    }
    const compat::CGRect& ink = measure.ink;
    const double T = measure.width;
    const double A = measure.ascent;
    const double S = measure.trailing;
    // Blank text has no ink and gets a flat box on the baseline: a width of 30 with 8 of trailing
    // blanks ends at 30 or at 22.
    if (ink.size.width <= 0 || ink.size.height <= 0) {
        box.top = A;
        box.bottom = A;
        box.left = 0;
        box.right = withTrailingSpaces ? T : T - S;
        return box;
    }
    const double x0 = ink.origin.x, y0 = ink.origin.y, w = ink.size.width, h = ink.size.height;
    // Turns the y axis over: with an ascent of 10, ink from -2 up to 7 gives a top of 3 and, with
    // descent, a bottom of 12.
    box.top = A - (y0 + h);
    box.left = fromOrigin ? 0 : x0;
    if (withDescent) {
        box.bottom = A - y0;
    } else {
        box.bottom = A;
        // Ink wholly under the baseline, say from -2 to -1 with an ascent of 10, would put the top
        // at 11, below the bottom at 10.
        if (box.top > A)
            box.top = A;
    }
    box.right = x0 + w + (withTrailingSpaces ? S : 0);
    return box;
}

std::vector<Rect> CwFontMeasurerCarbon::MeasureTextRects(const std::string& text, bool withTrailingSpaces,
                                                         bool withDescent, bool fromOrigin)
{
    const Rect box = MeasureText(text, withTrailingSpaces, withDescent, fromOrigin);
    // Asked for separately because MeasureText may have answered from the cache, leaving some
    // other text in the kept line.
    const compat::text::TextLine* line = UpdateLineRefForString(text);
    if (!line || text.empty())
        return {box};
    // One box per byte: the advance of the characters that byte became (the encodings of this
    // platform's fonts give every byte a character of its own).
    std::vector<Rect> rects;
    std::size_t unit = 0;
    for (const char byte : text) {
        const std::size_t count = UnitsOfByte(static_cast<unsigned char>(byte));
        const double left = line->GetOffsetForIndex(unit);
        // Counts UTF-16 units, so a byte that became two units moves it by 2. The clamp keeps the
        // offset inside the line if the bytes converted singly add up to more than the whole
        // string did.
        unit = std::min(unit + count, line->Text().size());
        rects.push_back(Rect(box.top, 0, box.bottom, line->GetOffsetForIndex(unit) - left));
    }
    return rects;
}

std::size_t CwFontMeasurerCarbon::UnitsOfByte(unsigned char byte)
{
    std::int8_t& units = m_unitsOfByte[byte];
    if (units < 0) {
        const auto converted = SConvertSTDStringWithFontOrFontID(std::string(1, static_cast<char>(byte)),
                                                                 m_attributes.font.get(), m_fontID);
        units = static_cast<std::int8_t>(converted ? std::min<std::size_t>(converted->size(), 127) : 0);
    }
    return static_cast<std::size_t>(units);
}

Rect CwFontMeasurerCarbon::MeasureTextBoxWithTrailingSpaces(const std::string& text)
{
    return MeasureText(text, true, true, false);
}

std::vector<Rect> CwFontMeasurerCarbon::MeasureTextRectsWithTrailingSpaces(const std::string& text)
{
    return MeasureTextRects(text, true, true, false);
}

Rect CwFontMeasurerCarbon::MeasureTextBox(const std::string& text) { return MeasureText(text, false, true, true); }

Rect CwFontMeasurerCarbon::MeasureAboveBaselineBox(const std::string& text)
{
    return MeasureText(text, false, false, false);
}

// UTF-16 text needs no conversion, and it leaves the line kept for byte strings alone. The
// baseline sits at the record's ascent: with 10 there, bounds of 9 up and 3 down run from 1 to 13.
Rect CwFontMeasurerCarbon::MeasureWideTextBox(const std::u16string& text)
{
    ++gLinesTypeset;
    const auto line = MakeTextLine(GetAttributedString(m_attributes, text));
    if (!line)
        return {};
    const compat::text::TypographicBounds bounds = line->GetTypographicBounds();
    const double S = TrailingWhitespace(*line, bounds.width);
    const double R = m_record.ascent;
    return Rect(R - bounds.ascent, 0, R + bounds.descent, bounds.width + S);
}

double CwFontMeasurerCarbon::GetTextWidth(const std::string& text)
{
    if (text.empty())
        return 0;
    const bool cached = text.size() <= 2;
    if (cached) {
        auto& widths = WidthCache()[text];
        // A stored 0 counts as no answer, so a text that came out at 0 is measured again.
        if (const auto found = widths.find(m_record); found != widths.end() && found->second != 0)
            return found->second;
    }
    double width = 0;
    if (const compat::text::TextLine* line = UpdateLineRefForString(text)) {
        const double T = line->GetTypographicBounds().width;
        width = T + TrailingWhitespace(*line, T);
    }
    if (cached)
        WidthCache()[text][m_record] = width;
    return width;
}

double CwFontMeasurerCarbon::GetTextAdvance(const std::string& text) { return GetTextWidth(text); }

double CwFontMeasurerCarbon::GetTextStart(const std::string& text) { return MeasureText(text, true, true, true).left; }

double CwFontMeasurerCarbon::GetCharWidth(char c) { return GetTextWidth(std::string(1, c)); }

double CwFontMeasurerCarbon::GetTabWidth() { return GetCharWidth('K'); }

double CwFontMeasurerCarbon::GetTopRelativeToBaseline(const std::string& text)
{
    return m_record.ascent - MeasureText(text, false, true, false).top;
}

// Negative below the baseline: an ascent of 10 and a bottom of 12 give -2.
double CwFontMeasurerCarbon::GetBottomRelativeToBaseline(const std::string& text)
{
    return m_record.ascent - MeasureText(text, false, true, false).bottom;
}

long LinesTypesetForTesting() { return gLinesTypeset; }
