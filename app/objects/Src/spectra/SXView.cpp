/*
 * Draws one spectrum with four axes inside the bounds of its object, and finds the peak under a
 * point or the rectangle around an abscissa range. RecalculateSubwindowSizes gives the two maps
 * their physical ends and GenerateMaps their logical ends; painting, hit testing and bounds all go
 * through these maps. Map positions are relative to the top left corner of the object's bounds, so
 * drawing contexts take that corner as origin, hit testing subtracts it and returned bounds add
 * it. Each setup step has to be repeated when its source, the bounds or the data, changes.
 */
#include "SXView.h"

#include "GraphicPrimitive.h"
#include "NumberText.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "Spectrum.h"
#include "SpectrumAssignment.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"
#include "ZVSpectrum.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

using Rect = IAxisDataSource::Rect;

// Points drawn per path.
constexpr std::int32_t kChunk = 100;

// An index of the trace from an abscissa offset in steps, clamped to the points.
std::int32_t ClampedIndex(double steps, std::int32_t count)
{
    // The comparisons come before the cast because converting an out-of-range double to an integer
    // is undefined; the negated form also sends NaN to 0. The fraction is dropped, so callers that
    // want the nearest point add 0.5. The count must be at least 1.
    if (!(steps > 0))
        return 0;
    if (steps >= count - 1)
        return count - 1;
    return static_cast<std::int32_t>(steps);
}

Rect Union(const Rect& a, const Rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

}  // namespace

SXView::SXView(const ZVObject* object)
    : m_object(object)
    , m_bottom(this, true, true, false, true)
    , m_left(this, true, true, -1, 0, 1)
    , m_top(this, false, false, false, false)
    , m_right(this, false, true, -1, 0, 1, false)
{
    // Only the physical side of the maps can be set up here; the logical side waits until
    // AddObject brings a spectrum.
    RecalculateSubwindowSizes();
}

SXView::~SXView() = default;

void SXView::AddObject(std::unique_ptr<Spectrum> spectrum)
{
    // A null pointer leaves the present spectrum and titles as they are. Otherwise the view takes
    // ownership and the previous spectrum is destroyed, so references to its data or peaks must
    // not be kept across this call.
    if (!spectrum)
        return;
    m_spectrum = std::move(spectrum);
    GenerateMaps();
    m_bottom.SetTitle(m_spectrum->GetXAxisLabel().value_or(std::string()));
    if (m_spectrum->IsYAxisLabeled())
        m_left.SetTitle(m_spectrum->GetYAxisLabel().value_or(std::string()));
    else
        m_left.SetLabeled(false);
}

void SXView::GenerateMaps()
{
    if (!m_spectrum || m_spectrum->GetCount() == 0)
        return;
    const double first = m_spectrum->GetFirstX();
    // The range ends one step past the final point: 100 points from 400 with step 2 span 400 to
    // 600, although the last one lies at 598. RepaintSpectrum and GetSubselectionBounds use the
    // same end.
    const double last = first + m_spectrum->GetCount() * m_spectrum->GetStep();
    if (m_spectrum->IsXAxisLowToHigh())
        m_xMap.SetLogical(first, last);
    else
        m_xMap.SetLogical(last, first);
    const auto [low, high] = std::minmax_element(m_spectrum->GetData().begin(), m_spectrum->GetData().end());
    // Leaves 5 percent of the data's height free above and below, so ordinates from 0 to 10 are
    // shown on -0.5 to 10.5. The iterators are dereferenced here, which the check for an empty
    // spectrum at the top makes possible.
    const double margin = std::fabs(*high - *low) * 0.05;
    m_yMap.SetLogical(*low - margin, *high + margin);
}

void SXView::RecalculateSubwindowSizes()
{
    const Rect r = GetRect();
    const double bottom = m_bottom.AxisThickness();
    const double top = m_top.AxisThickness();
    // A vertical axis without a band of its own is as thick as its ticks are long, which
    // follows from its length: the length is settled first.
    m_left.SetLength((r.bottom - r.top) - bottom - top);
    m_right.SetLength((r.bottom - r.top) - bottom - top);
    const double left = m_left.AxisThickness();
    const double right = m_right.AxisThickness();
    // The area is what the four bands leave over, measured from the object's corner. Bounds 200
    // wide and 100 high with bands of 2 at the top, 15 left, 10 at the bottom and 3 right give top
    // 2, left 15, bottom 90 and right 197.
    m_area = Rect(top, left, (r.bottom - r.top) - bottom, (r.right - r.left) - right);
    m_bottom.SetOrigin(m_area.left, m_area.bottom);
    m_left.SetOrigin(m_area.left, m_area.top);
    m_top.SetOrigin(m_area.left, m_area.top);
    m_right.SetOrigin(m_area.right, m_area.top);
    const double width = m_area.right - m_area.left;
    const double height = m_area.bottom - m_area.top;
    m_bottom.SetLength(width);
    m_top.SetLength(width);
    m_left.SetLength(height);
    m_right.SetLength(height);
    m_xMap.SetPhysical(m_area.left, m_area.right);
    // Positions grow downwards, so the low ordinate is tied to the bottom and the high one to the
    // top.
    m_yMap.SetPhysical(m_area.bottom, m_area.top);
}

bool SXView::IsYAxisLabeled() const { return m_spectrum && m_spectrum->IsYAxisLabeled(); }

Rect SXView::GetRect() const { return m_object ? m_object->GetBoundsWithoutTags() : Rect(); }

double SXView::ScaleFactor() const
{
    const DocScale* scale = m_object ? m_object->GetScale() : nullptr;
    return scale ? scale->scale : kScreenScale;
}

void SXView::GetTickText(char* buffer, int size, double value, int decimals) const
{
    if (!buffer || size <= 0)
        return;
    // Negative zero compares as not less than zero, and fabs drops its sign, so the label does not
    // read as -0.
    if (value >= 0)
        value = std::fabs(value);
    int width = 1;
    if (std::fabs(value) > 1)
        width = static_cast<int>(std::ceil(std::log10(std::fabs(value))));
    // This is a minimum field width for printf, not a limit: 250 gives 3, and a number with more
    // characters is still written in full. The lower bound of 0 matters for tiny buffers, where
    // size - 3 is negative. Cutting to the buffer happens after the text has been localised.
    width = std::max(0, std::min(width, size - 3));
    char text[64] = {};
    std::snprintf(text, sizeof text, "%*.*f", width, std::clamp(decimals, 0, 10), value);
    const std::string shown = Internationalize(text, true, false, false);
    const std::size_t n = std::min(shown.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, shown.data(), n);
    buffer[n] = '\0';
}

// Dereferences m_object, so callers check it first. The origin is the corner of the bounds, which
// lets the axes and the trace be drawn with area coordinates as they stand.
SXDC SXView::MakeContext(CwPortBase* port, PostScriptSink* sink, int mode) const
{
    const Rect r = GetRect();
    const SXLabelFont label(*m_object);
    return SXDC(m_object->GetPage(), port, SXDC::Point(r.left, r.top, 0), sink, mode, label.font, label.size,
                label.face);
}

void SXView::Repaint(CwPortBase* port, const SubIndex& subselection, PostScriptSink* sink, int mode)
{
    if (!m_object)
        return;
    SXDC dc = MakeContext(port, sink, mode);
    Repaint(dc, subselection);
}

void SXView::Repaint(SXDC& dc, const SubIndex& subselection)
{
    const ZVColor color = m_object ? m_object->GetColor() : ZVColor();
    if (dc.DrawsGraphics()) {
        dc.PSGSave();
        dc.SetPenSize(dc.IsPostScript() ? 5 : 1);
        dc.SetForeColor(color);
        m_bottom.RepaintTicks(dc);
        m_top.RepaintTicks(dc);
        m_top.RepaintLabels(dc);
        m_left.RepaintTicks(dc);
        m_right.RepaintTicks(dc);
        m_right.RepaintLabels(dc);
        RepaintSpectrum(dc, subselection);
        dc.PSGRestore();
    }
    // Bottom and left labels belong to the text pass, so that graphics and text can be painted in
    // separate calls. Pen and colour are set again because a text-only mode may have skipped the
    // block above.
    if (dc.Mode() == kSXDrawText || dc.Mode() == kSXDrawBoth) {
        dc.SetPenSize(1);
        dc.SetForeColor(color);
        m_bottom.RepaintLabels(dc);
        m_left.RepaintLabels(dc);
    }
}

// Decides between sticks and a connected curve; a spectrum must be present. Mass spectra are
// sticks without a look at the data. Others qualify with at least one nonzero point between two
// zeros and fewer than two longer nonzero runs: 0, 1, 2, 3, 0, 4, 0 has one run and one isolated
// point, so it is drawn as sticks.
bool SXView::IsLineSpectrum() const
{
    if (m_spectrum->GetXUnits() == kSpectrumXMass)
        return true;
    const std::vector<double>& y = m_spectrum->GetData();
    const std::int32_t count = m_spectrum->GetCount();
    int isolated = 0;
    int runs = 0;
    for (std::int32_t i = 1; i + 1 < count; ++i) {
        if (y[i] == 0)
            continue;
        if (y[i - 1] == 0 && y[i + 1] == 0) {
            ++isolated;
        } else if (y[i - 1] == 0 && y[i + 1] != 0) {
            ++runs;
            // Skips to the end of the run so that its remaining points are not examined again.
            while (i + 1 < count && y[i + 1] != 0)
                ++i;
        }
    }
    return runs < 2 && isolated >= 1;
}

void SXView::RepaintSpectrum(SXDC& dc, const SubIndex& subselection) const
{
    if (!m_spectrum || m_spectrum->GetCount() == 0)
        return;
    const std::vector<double>& y = m_spectrum->GetData();
    const std::int32_t count = m_spectrum->GetCount();
    const double first = m_spectrum->GetFirstX();
    const double step = m_spectrum->GetStep();
    const bool sticks = IsLineSpectrum();
    auto px = [&](std::int32_t i) { return m_xMap.LogicalToPhysical(first + i * step); };
    auto py = [&](double v) { return m_yMap.LogicalToPhysical(v); };
    const double zero = py(0);

    dc.PSGSave();
    // An empty subselection draws the whole trace just as a full one does; only explicit peak
    // numbers restrict the drawing.
    if (subselection.IsAll() || subselection.IsNothing()) {
        if (sticks) {
            dc.MoveTo(px(0), zero);
            dc.LineTo(m_xMap.LogicalToPhysical(first + count * step), zero, false);
        }
        for (std::int32_t k = 0; k < count; k += kChunk) {
            dc.PSstrn(17);
            // Each piece after the first starts from the last point of the piece before it,
            // otherwise a gap would show between them. With 250 points the pieces cover 0 to 99,
            // 100 to 199 and 200 to 249, and the second starts its line at point 99.
            const std::int32_t before = k > 0 ? k - 1 : 0;
            dc.MoveTo(px(before), sticks ? zero : py(y[before]));
            const std::int32_t end = std::min(count, k + kChunk);
            for (std::int32_t i = k; i < end; ++i) {
                if (sticks && y[i] != 0) {
                    // A stick goes along the baseline to its abscissa, up to the value and back
                    // down, so the path can carry on along the baseline to the next point.
                    dc.LineTo(px(i), zero, true);
                    dc.LineTo(px(i), py(y[i]), true);
                    dc.LineTo(px(i), zero, true);
                } else {
                    dc.LineTo(px(i), sticks ? zero : py(y[i]), true);
                }
            }
            if (sticks && y[end - 1] == 0)
                dc.LineTo(px(end - 1), zero, true);
            dc.PSstrn(16);
        }
    } else {
        const std::vector<SpectrumPeak>& peaks = m_spectrum->GetPeaks();
        for (int n : subselection.Numbers()) {
            // Peak numbers that do not exist in this spectrum are passed over, and a zero step
            // would make the index divisions below meaningless.
            if (n < 0 || n >= static_cast<int>(peaks.size()) || step == 0)
                continue;
            // Adding 0.5 picks the nearest point: with first 400 and step 2, an edge at 411.5 is
            // 5.75 steps in and becomes index 6.
            const std::int32_t a = ClampedIndex((peaks[n].low - first) / step + 0.5, count);
            const std::int32_t b = ClampedIndex((peaks[n].high - first) / step + 0.5, count);
            // With a negative step the lower abscissa has the higher index, so the two are put in
            // order before the loop.
            const std::int32_t from = std::min(a, b);
            const std::int32_t to = std::max(a, b);
            for (std::int32_t k = from; k <= to; k += kChunk) {
                dc.PSstrn(17);
                const std::int32_t before = k > 0 ? k - 1 : 0;
                dc.MoveTo(px(before), sticks ? zero : py(y[before]));
                const std::int32_t end = std::min(to, k + kChunk - 1);
                for (std::int32_t i = k; i <= end; ++i) {
                    if (sticks && i > from) {
                        dc.MoveTo(px(i), zero);
                        dc.LineTo(px(i), py(y[i]), true);
                    } else if (!sticks) {
                        dc.LineTo(px(i), py(y[i]), true);
                    }
                }
                dc.PSstrn(16);
            }
        }
    }
    dc.PSGRestore();
}

void SXView::HighlightObject(const ObjectHighlighterBase& highlighter)
{
    if (!m_object)
        return;
    const Rect r = GetRect();
    const SXLabelFont label(*m_object);
    SXDC dc(&highlighter, SXDC::Point(r.left, r.top, 0), kSXDrawGraphics, label.font, label.size, label.face);
    // Uses the same painting code as normal drawing, restricted to the hit part, so the highlight
    // falls on the lines already drawn.
    Repaint(dc, SubIndex(m_object->GetSubIndexOfHit()));
}

// Outlines the abscissa ranges held in assignment tags. A given tag counts only if the object has
// a tag with the same name and a matching value. The outline is widened by 2 scaled units on each
// side, except for mass spectra.
void SXView::DrawAssignmentFlag(const ObjectHighlighterBase& highlighter, const std::set<ZVObjectTag*>& tags) const
{
    if (!m_object || !m_spectrum)
        return;
    const double grow = m_spectrum->GetXUnits() == kSpectrumXMass ? 0 : 2 * ScaleFactor();
    RGBColor green;
    green.green = 0xFFFF;
    for (const ZVObjectTag* given : tags) {
        if (!given || given->GetName().find(kSpectrumAssignTag) == std::string::npos)
            continue;
        for (const ZVObjectTag* own : m_object->GetTags()) {
            if (!own || own->GetName() != given->GetName() || !own->ValueMatches(*given))
                continue;
            for (const auto& [low, high] : ZVSpectrum::ExtractTagPairs(TagValueText(*given))) {
                Rect r = GetSubselectionBounds(low, high);
                // Ranges without a drawable extent come back as an empty rectangle and get no
                // outline; the negated comparisons also reject NaN.
                if (!(r.right - r.left > 1e-10) || !(r.bottom - r.top > 1e-10))
                    continue;
                r = Rect(r.top - grow, r.left - grow, r.bottom + grow, r.right + grow);
                highlighter.AddPrimitive(GraphicPrimitive(GraphicPrimitive::kSaveState));
                highlighter.AddPrimitive(GraphicPrimitive(ZVColor(green), GraphicPrimitive::kSetStrokeColor));
                highlighter.AddPrimitive(
                    GraphicPrimitive(r, GraphicPrimitive::kStroke, 1, GraphicPrimitive::kRectangle, 0));
                highlighter.AddPrimitive(GraphicPrimitive(GraphicPrimitive::kRestoreState));
            }
        }
    }
}

// Returns the index of the peak under a point, or -1. The point must lie in the plot area and
// within 5 scaled units of the curve; the nearest place on the curve is then turned into an
// abscissa and looked up in the peak ranges. Only segments near the point's x are measured, which
// keeps long spectra quick.
int SXView::GetSubObjectHit(const qk::PointTemplate3D<double>& point) const
{
    if (!m_spectrum || m_spectrum->GetCount() == 0 || !m_object || m_spectrum->GetStep() == 0)
        return -1;
    const double s = ScaleFactor();
    const Rect r = GetRect();
    const double x = point.x - r.left;
    const double y = point.y - r.top;
    constexpr double e = 1e-10;
    if (!(m_area.left - e <= x && x < m_area.right + e && m_area.top - e <= y && y < m_area.bottom + e))
        return -1;
    const std::int32_t count = m_spectrum->GetCount();
    const double first = m_spectrum->GetFirstX();
    const double step = m_spectrum->GetStep();
    auto index = [&](double px) { return ClampedIndex((m_xMap.PhysicaltoLogical(px) - first) / step, count); };
    const std::int32_t i0 = index(x - 5 * s);
    const std::int32_t i1 = index(x + 5 * s);
    // On a reversed x axis the left edge of the search window has the higher index.
    const std::int32_t m = std::min(i0, i1);
    const std::int32_t M = std::max(i0, i1);
    const std::vector<double>& data = m_spectrum->GetData();
    auto at = [&](std::int32_t i) {
        return SXDC::Point(m_xMap.LogicalToPhysical(first + i * step), m_yMap.LogicalToPhysical(data[i]), 0);
    };
    double best = -1;
    double bestX = 0;
    for (std::int32_t j = m; j + 1 <= M - 1; ++j) {
        const SXDC::Point a = at(j);
        const SXDC::Point b = at(j + 1);
        const double toEnd = std::hypot(x - b.x, y - b.y);
        if (best < 0 || toEnd < best) {
            best = toEnd;
            bestX = b.x;
        }
        const double ex = a.x - b.x;
        const double ey = a.y - b.y;
        const double length = std::hypot(ex, ey);
        if (length > 0) {
            // How far from the end point back towards the start the foot of the perpendicular lies.
            const double along = ((x - b.x) * ex + (y - b.y) * ey) / length;
            if (along > 0 && along < length) {
                const double across = std::fabs((x - b.x) * ey - (y - b.y) * ex) / length;
                if (across < best) {
                    best = across;
                    bestX = b.x + along / length * ex;
                }
            }
        }
    }
    // A negative best means that no segment was measured at all.
    if (best < 0 || best > 5 * s)
        return -1;
    const double abscissa = m_xMap.PhysicaltoLogical(bestX);
    const std::vector<SpectrumPeak>& peaks = m_spectrum->GetPeaks();
    // Both limits are exclusive, and where peaks overlap the one with the lower index wins.
    for (std::size_t i = 0; i < peaks.size(); ++i)
        if (peaks[i].low < abscissa && abscissa < peaks[i].high)
            return static_cast<int>(i);
    return -1;
}

Rect SXView::GetSubselectionBounds(double low, double high) const
{
    if (!m_spectrum || m_spectrum->GetCount() == 0 || m_spectrum->GetStep() == 0)
        return {};
    const std::int32_t count = m_spectrum->GetCount();
    const double first = m_spectrum->GetFirstX();
    const double step = m_spectrum->GetStep();
    const double last = first + count * step;
    low = std::clamp(low, std::min(first, last), std::max(first, last));
    high = std::clamp(high, std::min(first, last), std::max(first, last));
    // Rounds outwards to whole points: with first 400 and step 2, the range 405 to 411 gives 2 and
    // 6, so points 2 to 5 are searched for their extremes.
    const double lowSteps = std::floor((low - first) / step);
    const double highSteps = std::ceil((high - first) / step);
    if (highSteps < lowSteps || lowSteps < 0 || lowSteps > count - 1)
        return {};
    const auto i0 = static_cast<std::int32_t>(lowSteps);
    const auto n = static_cast<std::int32_t>(std::min<double>(highSteps - lowSteps, count - i0));
    const std::vector<double>& y = m_spectrum->GetData();
    const auto begin = y.begin() + i0;
    // Keeps at least one point in the search, since minmax_element on an empty range returns an
    // iterator that must not be dereferenced. A single point has no height and so ends in the
    // empty result below.
    const auto end = n < 2 ? begin + 1 : begin + n;
    const auto [smallest, largest] = std::minmax_element(begin, end);
    if (*largest - *smallest < 1e-8)
        return {};
    const double scale = ScaleFactor();
    const Rect r = GetRect();
    const double xa = m_xMap.LogicalToPhysical(low);
    const double xb = m_xMap.LogicalToPhysical(high);
    // The largest ordinate gives the top because positions grow downwards. The rectangle is padded
    // by 2 scaled units and moved from area to object coordinates.
    return {m_yMap.LogicalToPhysical(*largest) - 2 * scale + r.top, std::min(xa, xb) - 2 * scale + r.left,
            m_yMap.LogicalToPhysical(*smallest) + 2 * scale + r.top, std::max(xa, xb) + 2 * scale + r.left};
}

Rect SXView::GetSubselectionBounds(int peak) const
{
    if (!m_spectrum || peak < 0 || peak >= static_cast<int>(m_spectrum->GetPeaks().size()))
        return {};
    const SpectrumPeak& p = m_spectrum->GetPeaks()[peak];
    return GetSubselectionBounds(p.low, p.high);
}

// With no spectrum or no selected peaks the whole object counts as the selection.
Rect SXView::GetSubselectionBounds() const
{
    if (!m_object)
        return {};
    const std::set<int>& selected = m_object->GetSelectedSet().Numbers();
    if (!m_spectrum || selected.empty())
        return GetRect();
    bool any = false;
    Rect bounds;
    for (int n : selected) {
        const Rect r = GetSubselectionBounds(n);
        bounds = any ? Union(bounds, r) : r;
        any = true;
    }
    return bounds;
}

std::string SXView::GetSelectionString() const
{
    if (!m_object || !m_spectrum)
        return {};
    std::ostringstream out;
    // The classic locale keeps a point as the decimal sign, so that a decimal comma cannot be
    // mistaken for the separator. Peaks 1.5 to 2 and 3 to 4.25 give "1.5-2,3-4.25," with a comma
    // after the last one too.
    out.imbue(std::locale::classic());
    const std::vector<SpectrumPeak>& peaks = m_spectrum->GetPeaks();
    for (int n : m_object->GetSelectedSet().Numbers())
        if (n >= 0 && n < static_cast<int>(peaks.size()))
            out << peaks[n].low << '-' << peaks[n].high << ',';
    return out.str();
}
