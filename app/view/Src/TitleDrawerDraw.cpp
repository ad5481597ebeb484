// Drawing a laid-out text: line by line, run by run and stretch by stretch of equal position
// kind, to a port (recording every character's rectangles in the text) or to PostScript.

#include "TitleDrawer.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "ZvFileTypeService.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Picture comments around each drawn string.
constexpr short kCommentStringBegin = 152;
constexpr short kCommentStringEnd = 153;

// The cast matters because `isspace` is undefined for negative values, which a plain `char` holds
// for bytes above 127. Tabs and line ends count as white here too.
bool IsWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

ZVColor Gray() { return ZVColor(RGBColor{0x8888, 0x8888, 0x8888}); }
ZVColor Black() { return ZVColor(RGBColor{0, 0, 0}); }

// The upright bounds of points.
qk::RectTemplate<double> Around(std::initializer_list<qk::PointTemplate3D<double>> points)
{
    // The first point seeds the bounds, so the list must not be empty. Points (2, 5) and (7, 1) as
    // x and y give top 1, left 2, bottom 5, right 7.
    const qk::PointTemplate3D<double>& f = *points.begin();
    qk::RectTemplate<double> r(f.y, f.x, f.y, f.x);
    for (const auto& p : points) {
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
    }
    return r;
}

bool NearZero(const qk::RectTemplate<double>& r) { return r.IsNull(1e-10); }

// The port's page for a scope.
class PageSetter {
public:
    // The old page is read in the initializer list, before the body replaces it. Copying is
    // deleted because a second destructor would put the saved page back at the wrong moment.
    PageSetter(CwPortBase* port, const Page* page)
        : m_port(port)
        , m_saved(port->GetPage())
    {
        port->SetPage(page);
    }
    ~PageSetter() { m_port->SetPage(m_saved); }
    PageSetter(const PageSetter&) = delete;
    PageSetter& operator=(const PageSetter&) = delete;

private:
    CwPortBase* m_port;
    const Page* m_saved;
};

// A text without a scale of its own falls back to the screen scale, so callers need no null check.
double ScaleOf(const ZVText* text)
{
    const DocScale* scale = text->GetScale();
    return scale != nullptr ? scale->scale : kScreenScale;
}

}  // namespace

void DrawInternText(const Page* page, CwPortBase* port, const std::string& text,
                    const qk::PointTemplate3D<double>& point, double angle)
{
    PageSetter setter(port, page);
    port->InsertPictureComment(kCommentStringBegin, 0, nullptr);
    port->DrawText(text, point, angle);
    port->InsertPictureComment(kCommentStringEnd, 0, nullptr);
}

// Compares the runs with the first one. An empty list gives false, since `any_of` then never calls
// the lambda and `front()` is not reached.
bool MultiColored(CwPortBase* port, const std::vector<CaptionStyleElement>& runs)
{
    if (!port->IsColorPort())
        return false;
    return std::any_of(runs.begin(), runs.end(),
                       [&runs](const CaptionStyleElement& run) { return !(run.color == runs.front().color); });
}

// Takes the band from the "_" glyph and shifts it by the ascent to make it relative to the
// baseline. The top is set to the middle of that glyph's box: a box from 1 to 3 below the baseline
// yields a band from 2 to 3. With an empty character range the glyph's own left and right stay;
// otherwise the band runs from 0 to the measured width of the characters.
qk::RectTemplate<double> GetUnderlineStats(const std::string& text, const CaptionStyleElement& run, int first, int end)
{
    const FontMetricRec* record = Font_GetMetrics(run.font, run.size, static_cast<std::uint8_t>(run.face));
    const std::shared_ptr<CwFontMeasurerBase> measurer = CwFontMeasurerBase::SCreate(*record);
    qk::RectTemplate<double> box = measurer->MeasureTextBox("_");
    box.top -= record->ascent;
    box.bottom -= record->ascent;
    qk::RectTemplate<double> result((box.top + box.bottom) / 2, box.left, box.bottom, box.right);
    first = std::max(first, 0);
    end = std::min<int>(end, static_cast<int>(text.size()));
    if (first < end) {
        const qk::RectTemplate<double> stretch = measurer->MeasureTextBox(text.substr(first, end - first));
        result.left = 0;
        result.right = stretch.right - stretch.left;
    }
    return result;
}

void TitleDrawerMac::DrawTitleBitMap(CwPortBase* port, const std::shared_ptr<RasterImage>& raster) const
{
    const DocScale* scale = port->GetScale();
    if (raster == nullptr || scale == nullptr)
        return;
    const qk::RectTemplate<long> pixels = scale->InternToCurRect(text->GetBounds());
    // Skips the copy when the target and the port's rectangle share no area. Target columns 50 to
    // 90 against visible columns 0 to 50 give w = 0, so merely touching edges count as outside.
    // `gAlwaysDraw` bypasses the test.
    if (!gAlwaysDraw) {
        const qk::RectTemplate<long> visible = port->GetRect();
        const long w = std::min(pixels.right, visible.right) - std::max(pixels.left, visible.left);
        const long h = std::min(pixels.bottom, visible.bottom) - std::max(pixels.top, visible.top);
        if (w <= 0 || h <= 0)
            return;
    }
    raster->DrawIntoPort(port, raster->GetRect(), pixels, false);
}

// `upper` receives the area between the baseline and the top of the character, `full` the area
// from its top to its bottom. The corners are rotated first and then enclosed upright, so for
// slanted text the rectangles are larger than the character cell. The width is the caller's
// `advance`, not that of the segment box.
void TitleDrawer::StoreCharRects(int k, const Point& pen, double advance, std::vector<Rect>& upper,
                                 std::vector<Rect>& full) const
{
    const Rect box = CalcSegmentBox(k, k + 1);
    const Point a = pen;
    const Point b = OffsetConsideringRotation(pen, advance, 0);
    const Point top = OffsetConsideringRotation(pen, 0, box.top);
    const Point topRight = OffsetConsideringRotation(pen, advance, box.top);
    const Point bottom = OffsetConsideringRotation(pen, 0, box.bottom);
    const Point bottomRight = OffsetConsideringRotation(pen, advance, box.bottom);
    // A two-byte character needs slots for both bytes; the second byte receives a copy of the same
    // rectangles below, so either index finds the whole character.
    const std::size_t need =
        static_cast<std::size_t>(k) + (k < static_cast<int>(charBytes.size()) && charBytes[k] == 2 ? 2 : 1);
    if (upper.size() < need)
        upper.resize(need);
    if (full.size() < need)
        full.resize(need);
    upper[k] = Around({a, b, top, topRight});
    full[k] = Around({top, topRight, bottom, bottomRight});
    if (need == static_cast<std::size_t>(k) + 2) {
        upper[k + 1] = upper[k];
        full[k + 1] = full[k];
    }
}

// Draws one stretch in a single style and leaves `pen` after it, moved by the layout's widths in
// `charBoxes`. Text too small to read becomes a gray bar. A non-empty `upper` asks for the
// character rectangles to be recorded as well.
void TitleDrawer::DrawTextMaybeGreeked(const Page* page, CwPortBase* port, Point& pen, int first, int count,
                                       const CaptionStyleElement&, std::vector<Rect>& upper,
                                       std::vector<Rect>& full) const
{
    // The range is cut to what has both a byte and a box, then line ends are trimmed so that they
    // are neither drawn nor counted in the width.
    int end = std::min<int>(first + count, static_cast<int>(std::min(string.size(), charBoxes.size())));
    while (end > first && (string[end - 1] == '\r' || string[end - 1] == '\n'))
        --end;
    while (first < end && string[first] == '\n')
        ++first;
    const double s = ScaleOf(text);
    const double S = port->GetFontSize();
    // With s = 10, a size of 30 is replaced by a bar, as 30 < 40; under `gAlwaysDraw` the limit
    // drops to 20 and the same text is drawn as characters.
    const bool greeked = gAlwaysDraw ? S < 2 * s : S < 4 * s;
    const auto advance = [this](int k) { return charBoxes[k].right - charBoxes[k].left; };
    if (greeked) {
        double W = 0;
        for (int k = first; k < end; ++k)
            W += advance(k);
        if (!upper.empty()) {
            Point at = pen;
            for (int k = first; k < end; ++k) {
                StoreCharRects(k, at, advance(k), upper, full);
                at = OffsetConsideringRotation(at, advance(k), 0);
            }
        }
        const double pixel = std::trunc(s);
        const double cap = port->GetFontCapHeight();
        double descent = port->GetFontDescent();
        if ((cap + descent) * kScreenScale <= 2 * s)
            descent += pixel;
        // Widens a very narrow bar by one truncated scale unit: with s = 10, a W of 15 paints 25
        // wide. The pen below still moves by the plain W, so the widening does not shift the text
        // that follows.
        const double width = W <= 2 * s ? W + pixel : W;
        {
            PenStateRestore restore(port);
            port->SetForeColor(Gray());
            // Runs from cap height above the baseline to the descent below it, turned with the
            // text. The fifth point repeats the first to close the outline.
            const CwPoly bar({OffsetConsideringRotation(pen, 0, -cap), OffsetConsideringRotation(pen, width, -cap),
                              OffsetConsideringRotation(pen, width, descent),
                              OffsetConsideringRotation(pen, 0, descent), OffsetConsideringRotation(pen, 0, -cap)},
                             port->GetScale());
            CwPortBase* target = port;
            bar.Paint(target);
        }
        pen = OffsetConsideringRotation(pen, W, 0);
        return;
    }
    if (first >= end)
        return;
    const double rounded = s != 0 ? RoundAwayFromZero(S / s, S / s) : S;
    // Without recording, the characters go out one at a time and the pen is set from the layout
    // widths after each, so differences between the port's widths and the layout's cannot add up
    // along the line.
    if (upper.empty()) {
        port->SetFontSize(rounded);
        for (int k = first; k < end;) {
            // A lead byte whose second byte falls outside the range is drawn as a single byte,
            // which keeps `substr` and the width sum within the stretch.
            const int n = k + 1 < end && charBytes[k] == 2 ? 2 : 1;
            if (n == 1) {
                PageSetter setter(port, page);
                port->InsertPictureComment(kCommentStringBegin, 0, nullptr);
                port->DrawChar(string[k], pen, angle);
                port->InsertPictureComment(kCommentStringEnd, 0, nullptr);
            } else {
                DrawInternText(page, port, string.substr(k, 2), pen, angle);
            }
            double a = 0;
            for (int j = k; j < k + n; ++j)
                a += advance(j);
            pen = OffsetConsideringRotation(pen, a, 0);
            k += n;
        }
    } else {
        port->SetFontSize(s > 0 ? S / s : rounded);
        // The loop moves `pen` to the end of the stretch while recording, but the string is drawn
        // afterwards in one call, so its starting point has to be kept.
        const Point start = pen;
        for (int k = first; k < end; ++k) {
            if (k > first && charBytes[k - 1] == 2)
                continue;
            const double a = advance(k) + (charBytes[k] == 2 && k + 1 < end ? advance(k + 1) : 0);
            StoreCharRects(k, pen, a, upper, full);
            pen = OffsetConsideringRotation(pen, a, 0);
        }
        DrawInternText(page, port, string.substr(first, end - first), start, angle);
    }
    // Puts back the size found on entry; DrawStretch reads it again for its next part. The earlier
    // returns leave before the size is changed.
    port->SetFontSize(S);
}

// Spreads justified text by drawing the words and stepping over the blanks without drawing them.
// With a space 3 wide and `extra` 1.5, the pen moves 4.5 per blank. A zero `extra` passes the
// whole stretch on unsplit.
void TitleDrawer::DrawTextWithSpace(const Page* page, CwPortBase* port, Point& pen, int first, int count,
                                    const CaptionStyleElement& run, double extra, std::vector<Rect>& upper,
                                    std::vector<Rect>& full) const
{
    if (extra == 0) {
        DrawTextMaybeGreeked(page, port, pen, first, count, run, upper, full);
        return;
    }
    const double f = port->GetTextWidth(" ") + extra;
    const int end = first + count;
    int i = first;
    while (i < end) {
        int j = i;
        while (j < end && !IsWhite(string[j]))
            ++j;
        if (j > i)
            DrawTextMaybeGreeked(page, port, pen, i, j - i, run, upper, full);
        for (; j < end && IsWhite(string[j]); ++j) {
            if (!upper.empty()) {
                const double cap = port->GetFontCapHeight();
                if (upper.size() <= static_cast<std::size_t>(j))
                    upper.resize(j + 1);
                // Blanks get an `upper` rectangle here, from the baseline up to cap height. Their
                // `full` entry stays null until DrawTitleInPlace fills the gaps.
                upper[j] = Around({pen, OffsetConsideringRotation(pen, f, 0), OffsetConsideringRotation(pen, 0, -cap),
                                   OffsetConsideringRotation(pen, f, -cap)});
            }
            pen = OffsetConsideringRotation(pen, f, 0);
        }
        i = j;
    }
}

// Splits the range of one run into pieces of equal position kind and sends each to the sink if
// there is one, otherwise to the port. Exactly one of the two targets is used per piece, and `pen`
// moves on the port path alone.
void TitleDrawer::DrawStretch(CwPortBase* port, PostScriptSink* sink, Point& pen, const CaptionStyleElement& run,
                              int first, int end, double extra, std::vector<Rect>& upper, std::vector<Rect>& full) const
{
    const Page* page = text->GetPage();
    const auto kindAt = [this](int i) { return i < static_cast<int>(charKinds.size()) ? charKinds[i] : kCharNormal; };
    double cap = 0;
    double descent = 0;
    if (port != nullptr) {
        SetTextStyle(port, run, true, false);
        port->SetFontSize(run.size);
        cap = port->GetFontCapHeight();
        descent = port->GetFontDescent();
    }
    // The style has to be prepared before the tab width is read from `measurer`; the comma
    // operator fixes that order.
    const double tab = sink != nullptr ? (PrepareNewStyle(run), measurer->GetTabWidth()) : 0;
    const auto part = [&](std::uint8_t kind, int& at) {
        const int from = at;
        // A piece ends at a change of kind or just after a white character, so it holds at most
        // one word with its following blank.
        while (at < end && kindAt(at) == kind) {
            ++at;
            if (IsWhite(string[at - 1]))
                break;
        }
        if (at == from)
            return;
        if (sink != nullptr) {
            CaptionStyleElement shown = run;
            // Bits 0x60 of the face carry the position kind. The run's own are cleared first so
            // that kinds cannot mix; PSShowString tests the same bits for its underline.
            shown.face = static_cast<std::int16_t>((run.face & ~0x60) | kind);
            PSShowString(sink, shown, from, at, kind == kCharNormal ? extra : 0, tab);
            return;
        }
        if (kind == kCharNormal) {
            DrawTextWithSpace(page, port, pen, from, at - from, run, extra, upper, full);
            return;
        }
        const double size = port->GetFontSize();
        port->SetFontSize(size * 0.75);
        // Lowered text moves down by the descent; raised text moves up by half the cap height, so
        // a cap of 8 gives -4. Both measures were taken at full size, before the reduction to
        // 0.75.
        const double dy = kind == kCharLowered ? descent : cap / 2 - cap;
        pen = OffsetConsideringRotation(pen, 0, dy);
        DrawTextMaybeGreeked(page, port, pen, from, at - from, run, upper, full);
        pen = OffsetConsideringRotation(pen, 0, -dy);
        port->SetFontSize(size);
    };
    int at = first;
    while (at < end) {
        const int before = at;
        part(kCharLowered, at);
        part(kCharNormal, at);
        part(kCharRaised, at);
        // A character matching none of the three kinds is stepped over, as the loop would
        // otherwise not end.
        if (at == before)
            ++at;
    }
}

// Walks the text by line and, within a line, by run, placing the start of each line from the
// justification setting. Both exits return 0.
int TitleDrawer::DrawTitleInPlace(CwPortBase* port, PostScriptSink* sink, bool black) const
{
    if (lineWidths.empty())
        return 0;
    const int n = static_cast<int>(std::min(string.size(), charBoxes.size()));
    const int J = text->GetJustificationSetting();
    const auto L = [this, J](std::size_t i) {
        if (i >= lineWidths.size())
            return 0.0;
        // How far a line starts before the text's position: for a width of 100 that is 50 with
        // setting 1, 100 with setting -1 and 0 otherwise.
        return J == 1 ? lineWidths[i] / 2 : J == -1 ? lineWidths[i] : 0.0;
    };
    const Point position = text->GetPos();
    const auto shift = [sink](double offset) {
        const double scaled = sink->ScaleTextCoordinate(offset);
        if (scaled != 0) {
            sink->PSnum(-scaled);
            sink->PSnum(0);
            sink->PSstrn(18);
        }
    };
    Point pen = OffsetConsideringRotation(position, -L(0), 0);
    if (sink != nullptr)
        shift(L(0));
    else
        port->MovePenAbs(pen.x, pen.y);
    std::vector<Rect>& upper = text->CharRects();
    std::vector<Rect>& full = text->LineCharRects();
    // Sizing the lists up front also switches on recording, since the drawing methods test whether
    // `upper` is empty.
    upper.assign(string.size(), Rect());
    full.assign(string.size(), Rect());
    // A value of -1 marks the extra blank width as not yet worked out for the line; setting 2 is
    // the one that stretches lines.
    double E = J == 2 ? -1 : 0;
    const std::vector<HeightAscent>& heights = text->LineHeights();
    const auto height = [&heights](std::size_t i) { return i < heights.size() ? heights[i].height : 0.0; };
    const auto ascent = [&heights](std::size_t i) { return i < heights.size() ? heights[i].ascent : 0.0; };
    std::size_t line = 0;
    std::size_t r = 0;
    int offset = 0;
    double advance = 0;
    while (offset < n && line < lineEnds.size()) {
        // Moves to the last run starting at or before `offset`, which needs runs sorted by start.
        // With starts 0, 5 and 9, offset 6 selects the second run.
        while (r + 1 < runs.size() && runs[r + 1].start <= offset)
            ++r;
        const int lineEnd = std::clamp<int>(lineEnds[line], offset, n);
        const int runEnd = RunEnd(r);
        // A run end that does not lie past `offset` is ignored in favor of the text's end, so the
        // stretch can still advance.
        int end = std::min({runEnd > offset ? runEnd : n, lineEnd, n});
        if (E < 0) {
            int blanks = 0;
            for (int k = offset; k < lineEnd; ++k)
                blanks += IsWhite(string[k]) ? 1 : 0;
            // Trailing blanks do not take part: "ab cd ef " has 3 blanks, of which 2 count. If the
            // line is 180 wide and the widest 200, each gets 10 extra. The last line and lines
            // without inner blanks get 0.
            for (int k = lineEnd; k > offset && IsWhite(string[k - 1]); --k)
                --blanks;
            const bool last = line + 1 >= lineEnds.size() || lineEnd >= n;
            E = blanks < 1 || last ? 0 : (maxLineWidth - lineWidths[std::min(line, lineWidths.size() - 1)]) / blanks;
        }
        if (end > offset) {
            CaptionStyleElement run = runs[r];
            if (black)
                run.color = Black();
            DrawStretch(port, sink, pen, run, offset, end, E, upper, full);
        }
        // The run ended inside the line, so the next run continues at the current pen with the
        // same line and the same extra width.
        if (end < lineEnd && end == runEnd) {
            offset = end;
            continue;
        }
        offset = std::max(end, lineEnd);
        // Baseline to baseline: what this line has below its baseline plus the next line's ascent.
        // Height 14, ascent 11 and a next ascent of 12 give 3 + 12 = 15.
        const double t = height(line) - ascent(line) + ascent(line + 1);
        advance += t;
        if (offset < n) {
            if (sink != nullptr) {
                sink->PSnum(t);
                sink->PSstrn(29);
                shift(L(line + 1));
            } else {
                // Computed from the text's position and the summed advance rather than from the
                // last pen, which by now stands at the end of the drawn line.
                pen = OffsetConsideringRotation(position, -L(line + 1), advance);
                port->MovePenAbs(pen.x, pen.y);
            }
            // Swallows a return sitting right at the break so it does not open the next line. If
            // the character before it is a return too, it stays, as it then stands for an empty
            // line.
            if (string[offset] == '\r' && offset == lineEnd && offset > 0 && string[offset - 1] != '\r')
                ++offset;
        }
        ++line;
        if (J == 2)
            E = -1;
    }
    // Entries left null, such as those of trimmed line ends, become zero-width rectangles at the
    // right edge of their predecessor. Going upward lets a series of them inherit the same edge.
    for (std::vector<Rect>* list : {&upper, &full})
        for (std::size_t k = 1; k < list->size(); ++k)
            if (NearZero((*list)[k])) {
                const Rect& p = (*list)[k - 1];
                (*list)[k] = Rect(p.top, p.right, p.bottom, p.right);
            }
    // Rectangles were recorded by position in the drawn string; this moves them to positions in
    // the stored text and drops inserted bytes. It must follow the gap filling, which relies on
    // neighbors in drawn order.
    if (!charMap.empty()) {
        const std::size_t stored = text->GetText().size();
        std::vector<Rect> u(stored);
        std::vector<Rect> f(stored);
        for (std::size_t k = 0; k < charMap.size() && k < upper.size(); ++k)
            if (charMap[k] != kInsertedByte && charMap[k] < stored) {
                u[charMap[k]] = upper[k];
                f[charMap[k]] = full[k];
            }
        upper = std::move(u);
        full = std::move(f);
    }
    return 0;
}

int TitleDrawer::PSShowString(PostScriptSink* sink, const CaptionStyleElement& run, int first, int end, double spacing,
                              double tab) const
{
    end = std::min<int>(end, static_cast<int>(string.size()));
    if (end > first && string[end - 1] == '\r')
        --end;
    CaptionStyleElement shown = run;
    shown.font = sink->GetSubstituteFont(run.font);
    sink->PSTextStyle(shown.font, shown.size, static_cast<unsigned char>(shown.face));
    const double s = ScaleOf(text);
    const auto pixels = [s](double value) { return s != 0 ? RoundAwayFromZero(value / s, value / s) : value; };
    // Sends the pieces between tabs as strings and each tab as a horizontal move. Two tabs in a
    // row produce two moves and no empty string between them.
    for (int a = first; a < end;) {
        int b = a;
        while (b < end && string[b] != '\t')
            ++b;
        if (b > a) {
            sink->PSParenString(string.substr(a, b - a));
            if (spacing != 0) {
                sink->PSnum(pixels(spacing));
                sink->PSstrn(37);
            } else {
                sink->PSstrn(30);
            }
        }
        if (b < end) {
            sink->PSnum(pixels(tab));
            sink->PSnum(0);
            sink->PSstrn(56);
        }
        a = b + 1;
    }
    if ((shown.face & 4) && !sink->HasTextUnderlining()) {
        // The band of the run's own face: a lowered or raised stretch takes 0.75 of it.
        CaptionStyleElement nominal = shown;
        nominal.face = static_cast<std::int16_t>(shown.face & ~0x60);
        // Measured with the substitute font, since that is the one the sink was told to use for
        // the characters. The band's height becomes the line width and its top the offset from the
        // baseline.
        const Rect u = GetUnderlineStats(string, nominal, first, end);
        double w = u.bottom - u.top;
        double y = u.top;
        double l = u.right;
        if (shown.face & 0x60) {
            w *= 0.75;
            y *= 0.75;
            l *= 0.75;
        }
        sink->PSGSave();
        sink->PSnum(w);
        sink->PSstrn(35);
        sink->PSpoint(text->GetScale(), Point(0, y, 0));
        sink->PSstrn(56);
        sink->PSpoint(text->GetScale(), Point(-l, 0, 0));
        sink->PSstrn(57);
        sink->Stroke();
        sink->PSGRestore();
    }
    return 0;
}
