/*
 * Lays out captions and atom labels. CalcTitle copies the text and its runs, sorts the bytes into
 * normal, lowered and raised ones, measures character boxes, breaks or reuses lines, and writes
 * line heights and bounds back to the text. The order matters, because each step reads what
 * earlier ones left in charKinds, charBytes, charBoxes and lineEnds. The first three run parallel
 * to the bytes of string, and lineEnds holds byte offsets. Measured boxes are shared by the
 * drawers through one cache, which is emptied when the font cache is reset.
 */
#include "TitleDrawer.h"

#include "Page.h"
#include "PageDraw.h"
#include "ResourceStrings.h"
#include "ScrapTextStyle.h"
#include "ZVAtom.h"

#include "qkCharUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

bool gHasOutlineFonts = true;

namespace {

// These helpers take unsigned char because the <cctype> functions are undefined for negative
// values other than EOF.
bool IsDigit(unsigned char c) { return std::isdigit(c) != 0; }
bool IsLetter(unsigned char c) { return std::isalpha(c) != 0; }
bool TitleIsWhite(unsigned char c) { return std::isspace(c) != 0; }
bool IsSign(unsigned char c) { return c == '+' || qk::IsDashedChar(c) || qk::IsBulletChar(c); }
// Only one of the subscript and superscript bits.
bool TitleOnlySubOrSuper(int face) { return (face & 0x60) == 32 || (face & 0x60) == 64; }

// The key of the width cache: font, nominal size, face and the bytes of a character followed by
// those of the next one.
class WidthCacheMember {
public:
    virtual ~WidthCacheMember() = default;
    std::int16_t font = 0;
    double size = 0;
    std::uint8_t face = 0;
    // Unused bytes stay 0, so a character at the end of a segment has a different key from the
    // same character with a neighbor.
    char chars[4] = {};

    // Sizes are compared exactly, without a tolerance. Any field that changes the measured boxes
    // has to take part here, or the cache would return the boxes of another style.
    friend bool operator<(const WidthCacheMember& a, const WidthCacheMember& b)
    {
        for (int i = 0; i < 4; ++i)
            if (a.chars[i] != b.chars[i])
                return static_cast<signed char>(a.chars[i]) < static_cast<signed char>(b.chars[i]);
        if (a.font != b.font)
            return a.font < b.font;
        if (a.size != b.size)
            return a.size < b.size;
        return static_cast<signed char>(a.face) < static_cast<signed char>(b.face);
    }
};

using WidthCache = std::map<WidthCacheMember, std::vector<qk::RectTemplate<double>>>;

long gWidthCacheMisses = 0;

WidthCache& TheWidthCache()
{
    // The map is never deleted, so the pointer held by the reset hook stays valid for the life of
    // the process.
    static WidthCache* cache = [] {
        auto* made = new WidthCache;
        // Boxes belong to the fonts they were measured with.
        AddFontCacheResetHook([made] { made->clear(); });
        return made;
    }();
    return *cache;
}

}  // namespace

long WidthCacheMissesForTesting() { return gWidthCacheMisses; }
std::size_t WidthCacheSizeForTesting() { return TheWidthCache().size(); }
void ClearWidthCacheForTesting() { TheWidthCache().clear(); }

// Gives a kind to each byte. Runs with face bit 32 or 64 are lowered or raised throughout; runs
// with both bits (96) are read as chemical formulas, and other runs stay normal. In a formula run
// "H2O" lowers the 2, "SO42-" lowers 42 and raises the dash, and "Ca+2" raises both the sign and
// the 2. Without text or runs, kinds comes back empty.
void CalcCharPositions(const std::string& text, const std::vector<CaptionStyleElement>& runs,
                       std::vector<std::uint8_t>& kinds)
{
    kinds.clear();
    if (text.empty() || runs.empty())
        return;
    const int n = static_cast<int>(text.size());
    kinds.assign(text.size(), kCharNormal);
    // Dashes are counted over the whole text, since several of them hint at hyphens rather than a
    // charge.
    int dashes = static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return qk::IsDashedChar(static_cast<unsigned char>(c)); }));
    // Reading the locale costs: only formula runs need its decimal separator.
    const bool formula =
        std::any_of(runs.begin(), runs.end(), [](const CaptionStyleElement& run) { return (run.face & 0x60) == 96; });
    const unsigned char decimal = formula ? static_cast<unsigned char>(IU_GetIntlChar(0)) : '.';
    const auto at = [&text, n](int i) { return i >= 0 && i < n ? static_cast<unsigned char>(text[i]) : 0; };
    std::size_t r = 0;
    // Looks just one run ahead, so it has to be called for each byte index, including the second
    // byte of a two-byte character; a skipped index could miss a run's start for good.
    const auto step = [&runs, &r](int i) {
        if (r + 1 < runs.size() && runs[r + 1].start == i)
            ++r;
    };
    for (int i = 0; i < n; ++i) {
        step(i);
        const int face = runs[r].face & 0x60;
        const unsigned char c = at(i);
        if (face == 64) {
            kinds[i] = kCharRaised;
            continue;
        }
        if (face == 32) {
            kinds[i] = kCharLowered;
            continue;
        }
        if (i + 1 < n && IsDoubleByte(&text[i], runs[r].font)) {
            ++i;
            step(i);
            continue;
        }
        if (face != 96)
            continue;
        const unsigned char prev = at(i - 1);
        const bool firstOfRun = r == 0 ? i == 0 : i == runs[r].start;
        if (firstOfRun) {
            // The first character of the text has nothing to attach to, so the 2 in "2H2O" stays a
            // full-size coefficient.
            if (r == 0)
                continue;
            // After a plain run the formula goes on only behind a letter or a closing bracket: a
            // plain "H" followed by a formula run "2" lowers the 2, while a plain "5 " leaves it
            // normal.
            if ((runs[r - 1].face & 0x60) == 0 && !IsLetter(prev) && std::strchr(")]}", prev) == nullptr)
                continue;
        }
        bool before = false;
        if (i >= 1) {
            // Digits behind the decimal separator share its kind, so all of 1.5 in "C1.5" is
            // lowered.
            if (IsDigit(c) && prev == decimal) {
                kinds[i] = kinds[i - 1];
                continue;
            }
            if (IsDigit(c) || IsSign(c)) {
                // Behind white space, a separator or an opening bracket, a digit or sign starts a
                // new term and stays normal.
                if (TitleIsWhite(prev) || prev == decimal || (prev != 0 && std::strchr("(,.:;[{", prev) != nullptr))
                    continue;
            }
            before = true;
        }
        if (IsSign(c)) {
            const unsigned char next = at(i + 1);
            // A sign before a letter is a bond or hyphen unless the opposite sign follows later:
            // the dash in "Na-Cl" stays normal, while the plus in "Na+Cl-" is raised.
            if (i + 1 < n && IsLetter(next)) {
                bool opposite = false;
                for (int j = i + 1; j < n && !opposite; ++j) {
                    const unsigned char o = at(j);
                    opposite = (qk::IsDashedChar(c) && o == '+') || (c == '+' && qk::IsDashedChar(o));
                }
                if (!opposite)
                    continue;
            }
            if (i + 1 < n && IsDigit(next) && r + 1 < runs.size() && runs[r + 1].start == i + 1 &&
                (runs[r + 1].face & 0x60) != 96)
                continue;
            // Tells a range from a charge. The dash in "C6-10" is lowered because two digits
            // follow, and in "C6-8" because 6 is less than 8. In "C6-2" neither holds, so the dash
            // is raised and the 2 follows it.
            if (before && qk::IsDashedChar(c) && IsDigit(prev) && kinds[i - 1] == kCharLowered && i + 1 < n &&
                IsDigit(next)) {
                if ((i + 2 < n && IsDigit(at(i + 2))) ||
                    static_cast<signed char>(prev) < static_cast<signed char>(next)) {
                    kinds[i] = kCharLowered;
                    // A dash used up as a range no longer counts as a hyphen, so a later charge
                    // can still be raised.
                    --dashes;
                    continue;
                }
            }
            if (qk::IsDashedChar(c) && dashes > 1)
                continue;
            kinds[i] = kCharRaised;
            continue;
        }
        // A digit behind another digit or a sign copies its kind; behind anything else it is a
        // lowered count.
        if (before && IsDigit(c))
            kinds[i] = IsDigit(prev) || IsSign(prev) ? kinds[i - 1] : kCharLowered;
        else if (before && c == decimal && IsDigit(prev))
            kinds[i] = kinds[i - 1];
    }
}

std::shared_ptr<TitleDrawer> TitleDrawer::SCreate(const ZVText* text, bool rotateInPort)
{
    return std::make_shared<TitleDrawerMac>(text, rotateInPort);
}

TitleDrawer::TitleDrawer(const ZVText* text, bool rotateInPort)
    : text(text)
    , rotateInPort(rotateInPort)
{
}

// Scans to the end instead of stopping at the first later start, so among runs with the same start
// the last one wins. Offsets before the second run belong to run 0, whatever its own start is.
std::size_t TitleDrawer::RunAt(int offset) const
{
    std::size_t r = 0;
    for (std::size_t i = 1; i < runs.size(); ++i)
        if (runs[i].start <= offset)
            r = i;
    return r;
}

int TitleDrawer::RunEnd(std::size_t r) const
{
    const int n = static_cast<int>(string.size());
    if (r + 1 < runs.size())
        return std::clamp<int>(runs[r + 1].start, 0, n);
    return n;
}

// The range is cut to the measured boxes, so an empty or reversed range gives 0.
double TitleDrawer::Width(int a, int b) const
{
    double w = 0;
    b = std::min<int>(b, static_cast<int>(charBoxes.size()));
    for (int k = std::max(a, 0); k < b; ++k)
        w += charBoxes[k].right - charBoxes[k].left;
    return w;
}

// Moves p by (dx, dy), turned by the text's angle when the port is rotated. With y growing
// downward, a cosine of 0 and a sine of 1 turn a step of 10 to the right into 10 down.
TitleDrawer::Point TitleDrawer::OffsetConsideringRotation(const Point& p, double dx, double dy) const
{
    if (rotateInPort && angle != 0)
        return Point(p.x + cosAngle * dx - sinAngle * dy, p.y + cosAngle * dy + sinAngle * dx, p.z);
    return Point(p.x + dx, p.y + dy, p.z);
}

void TitleDrawer::CalcTitle()
{
    runs = text->GetStyles();
    // Line ends are stored as std::uint16_t, so the laid-out length has to stay within that range.
    string = text->GetText().substr(0, kMaxLaidOutBytes);
    justification = static_cast<std::int16_t>(text->GetJustificationSetting());
    charMap.clear();
    if (!runs.empty()) {
        CalcCharPositions(string, runs, charKinds);
        PlaceLabel();
        CalcCharBytes();
        CalcCharWidths();
    } else {
        charKinds.clear();
        charBytes.clear();
        charBoxes.clear();
    }
    const auto* atom = dynamic_cast<const ZVAtom*>(text->GetLabelAtom());
    const std::vector<std::uint16_t>& stored = text->GetLineStarts();
    // Stored line starts are reused if they reach the end of the text. Labels of type
    // kAtomLabelAuto are broken afresh unless gAlwaysDraw is set.
    if (stored.empty() || (!gAlwaysDraw && atom != nullptr && atom->GetAtomType() == kAtomLabelAuto) ||
        stored.back() < string.size())
        CalcLineBreaks();
    else
        CalcLineLengths();
    CalcTitleLineHeight();

    const std::vector<HeightAscent>& heights = text->LineHeights();
    const double a = heights.empty() ? 0 : heights.front().ascent;
    double H = 0;
    for (const HeightAscent& line : heights)
        H += line.height;
    const double W = maxLineWidth;
    // The origin is on the first baseline, at the left, center or right according to the
    // justification. A centered text with W 100, H 24 and a first ascent of 10 gets top -10, left
    // -50, bottom 14 and right 50.
    const double dx = justification == 1 ? -W / 2 : justification == -1 ? -W : 0;
    const Point c = OffsetConsideringRotation(Point(0, 0, 0), dx, -a);
    Rect bounds(c.y, c.x, c.y + H, c.x + W);
    text->SetTextBounds(bounds);
    if (rotateInPort && angle != 0) {
        // The turned box is replaced by the upright rectangle around its four corners.
        const Point corners[] = {c, OffsetConsideringRotation(c, W, 0), OffsetConsideringRotation(c, W, H),
                                 OffsetConsideringRotation(c, 0, H)};
        bounds = Rect(c.y, c.x, c.y, c.x);
        for (const Point& p : corners) {
            bounds.top = std::min(bounds.top, p.y);
            bounds.bottom = std::max(bounds.bottom, p.y);
            bounds.left = std::min(bounds.left, p.x);
            bounds.right = std::max(bounds.right, p.x);
        }
        text->SetTextBounds(bounds);
    }
    // Runs while the bounds are still relative to the text's position. They are read back
    // afterwards and only then moved to the page.
    if (atom != nullptr)
        CalcLabelClickPt();
    const Point pos = text->GetPos();
    bounds = text->GetTextBounds();
    text->SetTextBounds(Rect(bounds.top + pos.y, bounds.left + pos.x, bounds.bottom + pos.y, bounds.right + pos.x));
}

// Marks the first byte of a two-byte character with 2 and leaves its second byte at 1. A pair is
// recognized only if both bytes lie in the same run.
void TitleDrawer::CalcCharBytes()
{
    const int n = static_cast<int>(string.size());
    charBytes.assign(string.size(), 1);
    const std::vector<std::uint16_t>& stored = text->GetLineStarts();
    // A two-byte character never reaches over a stored line start.
    std::vector<int> limits;
    if (stored.size() >= 2)
        for (const std::uint16_t s : stored) {
            // A line start lies behind its carriage return, so the limit steps back in front of
            // it: a start of 4 with '\r' at 3 gives 3.
            int limit = std::min<int>(s, n);
            if (limit > 0 && string[limit - 1] == '\r')
                --limit;
            limits.push_back(limit);
        }
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const int start = r == 0 ? 0 : std::clamp<int>(runs[r].start, 0, n);
        int end = std::max(start, RunEnd(r));
        for (const int limit : limits)
            if (limit > start && limit < end)
                end = limit;
        for (int i = start; i < end; ++i)
            if (i + 1 < end && IsDoubleByte(&string[i], runs[r].font)) {
                charBytes[i] = 2;
                ++i;
            }
    }
}

// Loads the run's font into measurer and returns its cap height. Wholly raised or lowered runs are
// measured at three quarters of their size; formula runs are measured at full size, because only
// some of their characters shrink. The font must have a metrics record.
double TitleDrawer::PrepareNewStyle(const CaptionStyleElement& run) const
{
    const double size = TitleOnlySubOrSuper(run.face) ? run.size * 0.75 : run.size;
    const auto face = static_cast<std::uint8_t>(run.face & ~0x60);
    const FontMetricRec* record = Font_GetMetrics(run.font, size, face);
    measurer = CwFontMeasurerBase::SUpdate(measurer, *record);
    return record->capHeight;
}

void TitleDrawer::SetTextStyle(CwPortBase* port, const CaptionStyleElement& run, bool setColor, bool flag) const
{
    const double size = TitleOnlySubOrSuper(run.face) ? run.size * 0.75 : run.size;
    SetTextStyleFont(port, run, setColor, flag, size, static_cast<std::int16_t>(run.face & ~0x60));
}

// Measures the characters from first to end and returns their boxes relative to the baseline,
// scaled back to the run's nominal size. Line breaks at either end get no box. Boxes come from the
// cache where possible, so the result may depend on nothing outside the key.
std::vector<TitleDrawer::Rect> TitleDrawer::CurSegmentBounds(const std::shared_ptr<CwFontMeasurerBase>& m, double size,
                                                             int first, int end, const CaptionStyleElement& run) const
{
    std::vector<Rect> boxes;
    end = std::min<int>(end, static_cast<int>(std::min(string.size(), charBytes.size())));
    while (end > first && (string[end - 1] == '\n' || string[end - 1] == '\r'))
        --end;
    while (first < end && string[first] == '\n')
        ++first;
    // A lowered run of nominal size 12 is measured at 9, so g is 12/9. A width of 6 is cached as
    // 8, and the factor 0.75 in CalcCharWidths brings it back to 6.
    const double g = size != 0 ? run.size / size : 1;
    WidthCache& cache = TheWidthCache();
    for (int i = first; i < end;) {
        const int n = std::min(charBytes[i] == 2 ? 2 : 1, end - i);
        WidthCacheMember key;
        key.font = run.font;
        key.size = run.size;
        key.face = static_cast<std::uint8_t>(run.face);
        std::string pair = string.substr(i, n);
        // The next character is measured along with this one, because it can affect the spacing.
        // Two characters of at most two bytes fill the four bytes of the key.
        if (i + n < end) {
            const int m2 = std::min(charBytes[i + n] == 2 ? 2 : 1, end - i - n);
            pair += string.substr(i + n, m2);
        }
        std::memcpy(key.chars, pair.data(), std::min<std::size_t>(pair.size(), 4));
        auto found = cache.find(key);
        if (found == cache.end()) {
            ++gWidthCacheMisses;
            const double a = m->GetFontMetrics().ascent;
            // Cutting at the tab leaves a tab itself with an empty token, which gets the tab width
            // below, and measures a character in front of a tab alone.
            const std::string token = pair.substr(0, pair.find('\t'));
            std::vector<Rect> measured;
            if (!token.empty()) {
                std::vector<Rect> rects = m->MeasureTextRectsWithTrailingSpaces(token);
                // The neighbor's boxes are dropped; it gets its own turn in the loop.
                rects.resize(std::min<std::size_t>(rects.size(), n));
                measured = std::move(rects);
            } else {
                measured.push_back(Rect(a, 0, a, m->GetTabWidth()));
            }
            // Subtracting the ascent puts the baseline at 0 before scaling, so the scaling does
            // not move it.
            for (Rect& box : measured)
                box = Rect((box.top - a) * g, box.left * g, (box.bottom - a) * g, box.right * g);
            found = cache.emplace(key, std::move(measured)).first;
        }
        boxes.insert(boxes.end(), found->second.begin(), found->second.end());
        i += n;
    }
    return boxes;
}

// Walks the text in segments, measures each with CurSegmentBounds and shrinks the raised and
// lowered characters. Bytes without a measured box, such as line breaks at the ends of a segment,
// keep a width of 0.
void TitleDrawer::CalcCharWidths()
{
    const int n = static_cast<int>(string.size());
    charBoxes.assign(string.size(), Rect());
    if (n == 0)
        return;
    const int limit = std::min<int>(n, static_cast<int>(charBytes.size()));
    int s = 0;
    while (s < limit) {
        std::size_t p = RunAt(s);
        const auto kindAt = [this](int i) {
            return i >= 0 && i < static_cast<int>(charKinds.size()) ? charKinds[i] : kCharNormal;
        };
        while (p + 1 < runs.size()) {
            const CaptionStyleElement& a = runs[p];
            const CaptionStyleElement& b = runs[p + 1];
            // Neighboring runs are measured as one if font, size, face bits 0x1B and character
            // kind agree, so spacing across their border is kept. They stay apart if the border
            // would split a two-byte character.
            const bool joins = b.start == s ||
                ((a.face & 0x1B) == (b.face & 0x1B) && a.font == b.font && a.size == b.size && b.start > s &&
                 b.start < static_cast<int>(charKinds.size()) &&
                 charKinds[b.start] == kindAt(std::max(s, int(a.start))) &&
                 !(b.start > 0 && IsDoubleByte(&string[b.start - 1], a.font)));
            if (!joins)
                break;
            ++p;
        }
        // Starts out of order never hold the walk back.
        const int end = std::clamp(RunEnd(p), s + 1, limit);
        const CaptionStyleElement& run = runs[p];
        const double size = TitleOnlySubOrSuper(run.face) ? run.size * 0.75 : run.size;
        const double cap = PrepareNewStyle(run);
        int first = s;
        // CurSegmentBounds skips the same leading line breaks; without this the boxes would land
        // on the wrong bytes.
        while (first < end && string[first] == '\n')
            ++first;
        const std::vector<Rect> boxes = CurSegmentBounds(measurer, size, s, end, run);
        for (std::size_t k = 0; k < boxes.size() && first + static_cast<int>(k) < n; ++k) {
            charBoxes[first + k] = boxes[k];
            // Characters of a segment share the cap height as their top, whatever their own shape.
            charBoxes[first + k].top = -cap;
        }
        for (int k = s; k < end; ++k) {
            // Boxes arrive at nominal size, so raised and lowered characters are brought to three
            // quarters here, whether the run or the formula rules made them so.
            if (charKinds.size() > static_cast<std::size_t>(k) && charKinds[k] != kCharNormal) {
                if (charBytes[k] == 2 && k + 1 >= end)
                    break;
                Rect& box = charBoxes[k];
                box = Rect(box.top * 0.75, box.left * 0.75, box.bottom * 0.75, box.right * 0.75);
            }
        }
        s = end;
    }
}

// Works out ascent and height from the glyphs in the range instead of the font's general metrics.
// Bytes are grouped by kind, and the highest top and lowest bottom win; values below the baseline
// are negative. An empty range gives 1 for both.
void TitleDrawer::GetFormulaHeightAscent(const CaptionStyleElement& run, int first, int end, double& ascent,
                                         double& height) const
{
    const FontMetricRec* record = Font_GetMetrics(run.font, run.size, static_cast<std::uint8_t>(run.face & ~0x60));
    measurer = CwFontMeasurerBase::SUpdate(measurer, *record);
    std::string normal, lowered, raised;
    const int n = static_cast<int>(string.size());
    for (int i = std::max(first, 0); i < std::min(end, n); ++i) {
        const std::uint8_t kind = i < static_cast<int>(charKinds.size()) ? charKinds[i] : kCharNormal;
        (kind == kCharLowered ? lowered : kind == kCharRaised ? raised : normal) += string[i];
    }
    const auto top = [this](const std::string& s) { return std::trunc(measurer->GetTopRelativeToBaseline(s)); };
    const auto bottom = [this](const std::string& s) { return std::trunc(measurer->GetBottomRelativeToBaseline(s)); };
    double T = 0;
    double B = 0;
    if (!normal.empty()) {
        T = top(normal);
        B = bottom(normal);
    }
    if (!lowered.empty()) {
        const double d = record->descent;
        const double t = top(lowered);
        const double b = bottom(lowered);
        // Lowered glyphs are three quarters high and sit one descent further down: a bottom of 0
        // with a descent of 4 gives -4.
        B = std::trunc(std::min(B, b * 0.75 - d));
        T = std::trunc(std::max(T, t * 0.75 - d));
    }
    if (!raised.empty()) {
        const double t = top(raised);
        // Raised glyphs reach 1.375 times their full-size top, so a top of 8 becomes 11.
        T = std::trunc(std::max(T, t + 3 * t * 0.125));
    }
    if (run.face & 4)
        B = std::trunc(std::min(B, bottom("p")));
    // Adds a sixth of the top as space above, but at least 1: T 9 and B -3 give an ascent of 10
    // and a height of 13.
    ascent = T + std::max(1.0, std::trunc(T / 6));
    height = ascent - B;
}

// Fills the text's line heights according to its line height setting M. Below 1, a line gets the
// height of its own glyphs; 1 gives the lines the largest height found in the runs; larger values
// are used as the height itself. It needs lineEnds, so the lines have to be broken first.
void TitleDrawer::CalcTitleLineHeight() const
{
    std::vector<HeightAscent>& heights = text->LineHeights();
    heights.clear();
    const int n = static_cast<int>(string.size());
    // An empty string counts as blank too.
    const bool blank = std::all_of(string.begin(), string.end(),
                                   [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    const long M = text->GetLineHeight();
    double largestHeight = 0;
    double largestAscent = 0;
    std::size_t k = 0;
    int from = 0;
    double lineAscent = 0;
    double lineDescent = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const int start = r == 0 ? 0 : std::clamp<int>(runs[r].start, 0, n);
        if (start >= n && !heights.empty())
            break;
        const int e = std::max(start, RunEnd(r));
        double height = 0;
        double ascent = 0;
        if (M != 0 || blank)
            GetFontHeightAndAscent(text->GetScale(), runs.begin() + static_cast<std::ptrdiff_t>(r), height, ascent);
        double fa = 0;
        double fh = 0;
        GetFormulaHeightAscent(runs[r], start, e, fa, fh);
        ascent = std::max(ascent, fa);
        height = std::max(height, fh);
        if (M == 1 || blank) {
            largestHeight = std::max(largestHeight, height);
            largestAscent = std::max(largestAscent, ascent);
        } else if (M < 1) {
            // Runs and lines are walked together. If the run ends inside the line, the loop stops
            // and the next run adds to the same lineAscent and lineDescent; a finished line is
            // stored and the run goes on with the next one.
            while (k < lineEnds.size()) {
                const int lineEnd = std::min<int>(lineEnds[k], n);
                const int stop = std::min(lineEnd, e);
                GetFormulaHeightAscent(runs[r], from, stop, fa, fh);
                lineAscent = std::max(lineAscent, fa);
                lineDescent = std::max(lineDescent, fh - fa);
                if (e < lineEnd) {
                    from = std::max(from, e);
                    break;
                }
                const int lineStart = k == 0 ? 0 : std::min<int>(lineEnds[k - 1], n);
                // An empty last line at the end of the text has no glyphs to measure, so it
                // repeats the height of the line before.
                if (k + 1 == lineEnds.size() && lineStart >= lineEnd && lineEnd == n && !heights.empty())
                    heights.push_back(heights.back());
                else
                    heights.push_back({lineDescent + lineAscent, lineAscent});
                from = lineEnd;
                while (from < n && (string[from] == '\n' || string[from] == '\r'))
                    ++from;
                lineAscent = lineDescent = 0;
                ++k;
            }
        } else if (r == 0) {
            // The ascent is scaled in proportion to the first run: M 20 with a height of 16 and an
            // ascent of 12 gives 15.
            heights.resize(lineEnds.size(),
                           {static_cast<double>(M), height != 0 ? static_cast<double>(M) * ascent / height : 0});
        }
    }
    if (M == 1)
        heights.assign(lineEnds.size(), {largestHeight, largestAscent});
    else if (blank)
        heights.assign(lineEnds.size(), {largestAscent, largestAscent});
}

// The width covers the characters from first to end, but top and bottom cover the whole line that
// holds them, so segments of one line share the same height. An empty or invalid range gives an
// empty box.
TitleDrawer::Rect TitleDrawer::CalcSegmentBox(int first, int end) const
{
    end = std::min<int>(end, static_cast<int>(charBoxes.size()));
    if (first < 0 || first >= end)
        return Rect();
    int L = 0;
    int E = 0;
    for (const std::uint16_t e : lineEnds)
        if (e <= first)
            L = e;
    for (const std::uint16_t e : lineEnds)
        if (e >= end) {
            E = e;
            break;
        }
    Rect box = charBoxes[first];
    if (L < E) {
        for (int k = first + 1; k < end; ++k)
            box.right += charBoxes[k].right;
        const int stop = std::min<int>(E, static_cast<int>(charBoxes.size()));
        for (int k = L; k < stop; ++k) {
            box.top = std::min(box.top, charBoxes[k].top);
            box.bottom = std::max(box.bottom, charBoxes[k].bottom);
        }
    }
    return box;
}

// Finds how wide a line may get before it leaves the page, measured from the text's position along
// its direction. If the text, or the atom it labels, lies outside the page, the page diagonal is
// used instead.
double TitleDrawer::WrapLimit() const
{
    const Page* page = text->GetPage();
    const Point pos = text->GetPos();
    const int J = text->GetJustificationSetting();
    // Left-justified text runs forward from its position, right-justified text backward, and
    // centered text both ways, so for the last the nearer edge counts.
    const bool forward = J != -1;
    const bool backward = J != 0 && J != 2;
    Rect P = page != nullptr ? page->GetPageInternRectInOwnCoords() : Rect();
    double limit = std::sqrt((P.bottom - P.top) * (P.bottom - P.top) + (P.right - P.left) * (P.right - P.left));
    const Rect Q(P.top + 1, P.left + 1, P.bottom - 1, P.right - 1);
    const auto inside = [&Q](const Point& p) {
        return Q.left - 1e-10 <= p.x && p.x < Q.right + 1e-10 && Q.top - 1e-10 <= p.y && p.y < Q.bottom + 1e-10;
    };
    const auto* atom = dynamic_cast<const ZVAtom*>(text->GetLabelAtom());
    if (page != nullptr && inside(pos) && (atom == nullptr || inside(atom->GetPos()))) {
        int a = angle % 360;
        if (a < 0)
            a += 360;
        const double theta = a * kDegreesToRadians;
        const auto toX = [&](double e) { return std::fabs((e - pos.x) / std::cos(theta)); };
        const auto toY = [&](double e) { return std::fabs((e - pos.y) / std::sin(theta)); };
        const auto lower = [&limit](double d) { limit = std::min(limit, d); };
        // The bounds keep the divisions above away from a zero cosine or sine: 90 and 270 use just
        // the top and bottom edges, 0 and 180 just the sides.
        const bool horizontal = a < 90 || a > 270;
        const bool down = a >= 1 && a <= 179;
        const bool left = a >= 91 && a <= 269;
        const bool up = a >= 181;
        // Right, bottom, left, top.
        if ((horizontal && forward) || (left && backward))
            lower(toX(Q.right));
        if ((down && forward) || (up && backward))
            lower(toY(Q.bottom));
        if ((left && forward) || (horizontal && backward))
            lower(toX(Q.left));
        if ((up && forward) || (down && backward))
            lower(toY(Q.top));
    }
    // Half of a centered line lies on either side. On a page from 0 to 600 with the text at 200
    // and no rotation, the nearer side is 199 away, which gives 398.
    if (J == 1)
        limit *= 2;
    limit += text->GetScale() != nullptr ? text->GetScale()->scale : 0;
    if (limit < 0)
        limit = P.right - P.left;
    // Object tags and texts with a parent are in effect not wrapped at the page edge.
    if (text->IsObjectTag() || text->GetParent() != nullptr)
        limit = std::max(limit, 9999999.0);
    return limit;
}

// Fills lines greedily: it walks the runs, remembers the last place where a break would fit and
// returns there when the width is exceeded. Breaks go behind white space, normal dashes and next
// to two-byte characters, or inside a word if the line has no such place. The results go to
// lineEnds, lineWidths and maxLineWidth, and the line starts back to the text.
void TitleDrawer::CalcLineBreaks()
{
    lineEnds.clear();
    lineWidths.clear();
    const int n = static_cast<int>(string.size());
    const double limit = WrapLimit();
    // A negative width from a file wraps nothing.
    const double wrap = std::max(0.0, text->GetWrapWidth());
    // A wrap width of 0, or one beyond the page limit, leaves the limit in force.
    const double W = wrap != 0 && wrap < limit ? wrap : limit;
    const int J = text->GetJustificationSetting();
    maxLineWidth = J == 2 && W != 0 ? W : 0;
    const int count = std::min<int>(n, static_cast<int>(charBytes.size()));

    // A break can lie in an earlier run than the one being walked, so the segment's start and the
    // width in front of it are kept along with the end.
    struct Candidate {
        int end = 0;
        int segmentStart = 0;
        double w0 = 0;
    };
    int offset = 0;
    double w0 = 0;
    Candidate candidate;
    bool seen = false;
    bool forced = false;
    bool twoByte = false;
    const auto closeLine = [&](double width) {
        lineWidths.push_back(width);
        maxLineWidth = std::max(maxLineWidth, width);
        // The carriage return belongs to the line it ends: "ab\rcd" gives the line ends 3 and 5.
        if (offset < n && string[offset] == '\r')
            ++offset;
        lineEnds.push_back(static_cast<std::uint16_t>(offset));
        w0 = 0;
        candidate = Candidate();
        seen = forced = false;
    };
    while (offset < n) {
        const int before = offset;
        const std::size_t r = RunAt(offset);
        const int segmentEnd = std::clamp(RunEnd(r), offset + 1, std::max(count, offset + 1));
        int s = offset;
        int i = offset;
        bool broke = false;
        for (; i < segmentEnd && i < count;) {
            if (string[i] == '\r')
                break;
            const int nb = charBytes[i] == 2 ? 2 : 1;
            if (W == 0) {
                i += nb;
                continue;
            }
            bool opportunity = false;
            bool t = twoByte;
            if (nb == 2 || (i + nb < count && charBytes[i + nb] == 2)) {
                opportunity = true;
                t = true;
            } else {
                const unsigned char c = static_cast<unsigned char>(string[i]);
                const std::uint8_t kind = i < static_cast<int>(charKinds.size()) ? charKinds[i] : kCharNormal;
                // A raised dash is a charge and must stay with its formula, so only a normal one
                // allows a break.
                opportunity = TitleIsWhite(c) || (qk::IsDashedChar(c) && kind == kCharNormal);
            }
            if (opportunity && forced && !lineEnds.empty() && !t) {
                twoByte = t;
                i += nb;
                s = i;
                lineEnds.back() = static_cast<std::uint16_t>(s);
                continue;
            }
            twoByte = t;
            // Once the line has a proper break, the letters of a word are passed over and measured
            // together at the next opportunity. Before that, each character is a candidate, which
            // lets an overlong word be split.
            if (!opportunity && seen) {
                forced = false;
                i += nb;
                continue;
            }
            const double w = Width(s, i + nb);
            // Right-justified lines may run over by half the width of their last character.
            const double h = justification == -1 ? (charBoxes[i].right - charBoxes[i].left) / 2 : 0;
            // With W 50 and characters 10 wide, "ab cde fg" is too wide at the second space (70),
            // so the line goes back to the candidate at 3. Requiring a candidate puts at least one
            // character on a line, even if it is wider than W.
            if (w0 + w > W + h && candidate.end != 0) {
                offset = candidate.end;
                s = candidate.segmentStart;
                w0 = candidate.w0;
                forced = true;
                broke = true;
                break;
            }
            candidate = {i + nb, s, w0};
            if (opportunity)
                seen = true;
            else
                forced = false;
            i += nb;
        }
        double width = 0;
        if (broke) {
            width = w0 + Width(s, offset);
        } else {
            width = w0 + Width(s, i);
            offset = i;
            // The last word may have been passed over without a check, so its width is tested
            // here: "ab cdefg" ends at 80 with W 50 and goes back to 3.
            if ((offset >= n || string[offset] == '\r') && W != 0 && width >= W && candidate.end != 0 &&
                candidate.end < offset) {
                offset = candidate.end;
                width = candidate.w0 + Width(candidate.segmentStart, offset);
                forced = true;
            }
        }
        if (offset >= n || string[offset] == '\r' || (forced && width != 0)) {
            closeLine(width);
        } else {
            // The run ended in the middle of a line, so its width is carried into the next run.
            w0 = width;
            // A walk that cannot move on (no boxes, a width that fits nothing) ends here.
            if (offset <= before)
                break;
        }
    }
    if (J == 2 && !lineWidths.empty())
        maxLineWidth = *std::max_element(lineWidths.begin(), lineWidths.end());
    if (!lineEnds.empty()) {
        // The text gets just the line ends found by the walk; the end added next closes the
        // drawer's own list when the walk stopped early.
        text->SetLineStarts(lineEnds);
        if (lineEnds.back() < n)
            lineEnds.push_back(static_cast<std::uint16_t>(n));
    } else {
        lineEnds.push_back(static_cast<std::uint16_t>(n));
    }
}

// Measures lines whose starts the text already holds, without moving them. White space at the end
// of a line is left out, so a centered or right-justified line is placed by its visible part.
void TitleDrawer::CalcLineLengths()
{
    lineEnds = text->GetLineStarts();
    maxLineWidth = 0;
    lineWidths.clear();
    const int n = static_cast<int>(string.size());
    if (const Page* page = text->GetPage())
        if (CwPortBase* port = page->GetPort())
            for (const CaptionStyleElement& run : runs)
                SetTextStyle(port, run, false, false);
    int b = 0;
    for (std::uint16_t& end : lineEnds) {
        // Starts beyond the text, for example after it was cut to kMaxLaidOutBytes, are pulled
        // back to its end.
        if (end > n)
            end = static_cast<std::uint16_t>(n);
        // Out-of-order starts measure as empty lines.
        const int e = std::max<int>(end, b);
        int u = e;
        while (u > b && TitleIsWhite(static_cast<unsigned char>(string[u - 1])))
            --u;
        const double width = Width(b, u);
        lineWidths.push_back(width);
        maxLineWidth = std::max(maxLineWidth, width);
        b = e;
    }
}
