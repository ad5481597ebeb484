/*
 * Paints a plot's horizontal and vertical axes: line, ticks, tick labels and title. The data
 * source supplies the map; AbscissaTicks and OrdinateTicks turn its tick data into positions and
 * keep those that lie on the axis. RepaintTicks works when the context draws graphics and
 * RepaintLabels returns early in graphics-only mode, so the two can run as separate passes.
 * RepaintLabels also sets m_labelExtent, which is therefore up to date after it has painted and
 * not before.
 */
#include "SXAxis.h"

#include "SXDC.h"
#include "SXMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Ticks are found on the axis up to a rounding error of the map.
constexpr double kOnAxis = 1e-9;

bool OnAxis(double position, double start, double length)
{
    // The slack grows with the axis but never falls below 1e-9: a length of 5000 allows 5e-6.
    // Without it, a tick exactly on an end could be lost to rounding.
    const double slack = kOnAxis * std::max(1.0, std::fabs(length));
    return position >= start - slack && position <= start + length + slack;
}

// A horizontal tick at t is major when t lies on a multiple of the major step; steps added up
// in floating point may land just below a multiple, which counts as on it.
bool IsMajor(double t, double major)
{
    // Written as a negation so that NaN is turned away as well.
    if (!(major > 0))
        return false;
    // The remainder lies between 0 and major for negative t too. With major 100, t = 299.9999
    // leaves 99.9999, which is within 10 of the next multiple and so counts as major.
    const double r = t - major * std::floor(t / major);
    return r < major / 10 || major - r < major / 10;
}

// Tick positions are bounded, so that a map of a huge range cannot run without end.
constexpr int kMaxTicks = 100000;

struct Tick {
    double value;
    double position;
    bool major;
};

// The abscissa ticks that lie on the axis, by the map's 1-2-5 rule: from the first minor tick
// by the minor step while below the upper end. The decimals are the labels'.
std::vector<Tick> AbscissaTicks(const SXMap& map, double start, double length, int& decimals)
{
    double first = 0;
    double minor = 0;
    double major = 0;
    map.GetTickData(first, minor, decimals, major, -1);
    std::vector<Tick> ticks;
    if (!(minor > 0) || !std::isfinite(first))
        return ticks;
    // The logical low may be the greater one on a reversed axis, so the upper end is chosen by
    // size.
    const double upper = std::max(map.GetLogicalLow(), map.GetLogicalHigh());
    for (int i = 0; i < kMaxTicks; ++i) {
        // Multiplied out from the first tick each time, so rounding errors don't pile up over many
        // steps.
        const double t = first + i * minor;
        if (!(t < upper))
            break;
        const double x = map.LogicalToPhysical(t);
        if (OnAxis(x, start, length))
            ticks.push_back({t, x, IsMajor(t, major)});
    }
    return ticks;
}

// The ordinate ticks that lie on the axis, by nice numbers: m minor ticks between the nice
// steps, from m minor steps below the nice minimum up to the nice maximum. The step is the
// major one.
std::vector<Tick> OrdinateTicks(const SXMap& map, double start, double length, int m, double& spacing)
{
    double a = 0;
    double b = 0;
    map.GetTickData(a, spacing, b);
    std::vector<Tick> ticks;
    if (!(spacing > 0) || !std::isfinite(a) || !std::isfinite(b))
        return ticks;
    // m minor ticks cut a spacing into m + 1 parts. With a = 0, spacing 10 and m = 4 the step is
    // 2: i = 1 is at -8, and i = 5 and i = 10 fall on 0 and 10, the major ticks.
    const double step = spacing / (m + 1);
    for (int i = 1; i < kMaxTicks; ++i) {
        const double t = a - m * step + (i - 1) * step;
        // The small allowance keeps the tick at the nice maximum when rounding puts it just above
        // b.
        if (t > b + step * 1e-9)
            break;
        const double y = map.LogicalToPhysical(t);
        if (OnAxis(y, start, length))
            ticks.push_back({t, y, i % (m + 1) == 0});
    }
    return ticks;
}

}  // namespace

SXAxis::SXAxis(const IAxisDataSource* source, bool thick, bool labelled, bool innerTicks, bool outerTicks,
               int orientation)
    : m_source(source)
    , m_thick(thick)
    , m_labelled(labelled)
    , m_innerTicks(innerTicks)
    , m_outerTicks(outerTicks)
    , m_orientation(orientation)
{
}

// The steps join without a jump: 400 / 40 + 15 = 25 and 4000 / 40 + 15 = 115. A secondary axis
// gets a negative length, which turns its ticks to the other side.
double SXAxis::TickLengthLong() const
{
    const double length = AxisLength();
    double tick = 115;
    if (length < 400)
        tick = 25;
    else if (length < 4000)
        tick = length / 40 + 15;
    return IsSecondaryAxis() ? -tick : tick;
}

// Tested before a map is asked for tick data, so an undefined map yields an axis line without
// ticks.
bool SXAxis::WantsTicks() const { return IsLabeled() && (m_innerTicks || m_outerTicks) && GetMap().IsDefined(); }

// ---- horizontal ----

const SXMap& SXAxisXBase::GetMap() const { return m_source->GetXMap(); }

double SXAxisXBase::AxisThickness() const
{
    if (IsThick()) {
        const IAxisDataSource::Rect r = m_source->GetRect();
        const double h = r.bottom - r.top;
        double band = 600;
        if (h < 750)
            band = 150;
        else if (h < 1500)
            band = 250;
        else if (h < 3000)
            band = 550;
        // The untitled band is narrower, for instance 420 in place of 600.
        return m_title.empty() ? band * 0.7 : band;
    }
    // The floor of 20 also holds when a secondary axis makes the tick length negative.
    return std::max(TickLengthLong() + TickGap(), 20.0);
}

void SXAxisXBase::RepaintTicks(SXDC& dc) const
{
    if (!dc.DrawsGraphics())
        return;
    // The axis line is drawn even if no ticks are wanted.
    dc.MoveTo(m_x, m_y);
    dc.LineTo(m_x + m_length, m_y, false);
    if (!WantsTicks())
        return;
    int decimals = 0;
    for (const Tick& tick : AbscissaTicks(GetMap(), m_x, m_length, decimals)) {
        const double length = tick.major ? TickLengthLong() : TickLengthShort();
        const double from = m_y - TickOffset(length);
        dc.MoveTo(tick.position, from);
        dc.LineTo(tick.position, from + TickSpan(length), false);
    }
}

void SXAxisXBase::RepaintLabels(SXDC& dc)
{
    // Returning here leaves m_labelExtent at its former value.
    if (dc.Mode() == kSXDrawGraphics || !IsLabeled() || !GetMap().IsDefined())
        return;
    dc.SetTextSize(0);
    const double longTick = TickLengthLong();
    const double gap = TickGap();
    const int vAlign = IsSecondaryAxis() ? 5 : 4;
    const ZVColor color = dc.GetForeColor();
    int decimals = 0;
    for (const Tick& tick : AbscissaTicks(GetMap(), m_x, m_length, decimals)) {
        if (!tick.major)
            continue;
        // The buffer is zeroed and one character shorter is offered, so a text that fills all 31
        // still ends in a zero.
        char text[32] = {};
        m_source->GetTickText(text, 31, tick.value, decimals);
        dc.DrawText(tick.position, 2, m_y + longTick + gap, vAlign, text, 0, color);
    }
    // Ticks, a gap, one line of labels and a second gap: the title starts at this distance from
    // the axis line, and its own height is not included.
    m_labelExtent = longTick + 2 * gap + dc.GetFontHeight();
    if (!m_title.empty())
        dc.DrawText(m_x + m_length / 2, 2, m_y + m_labelExtent, vAlign, m_title, 0, color);
}

// ---- vertical ----

SXAxisYBase::SXAxisYBase(const IAxisDataSource* source, bool thick, bool axisLine, int c, int d, int minorTicks)
    : SXAxis(source, thick, c != 0, false, c != 0, 2)
    , m_axisLine(axisLine)
    , m_c(c)
    , m_d(d)
    , m_minorTicks(minorTicks)
{
}

const SXMap& SXAxisYBase::GetMap() const { return m_source->GetYMap(); }

double SXAxisYBase::AxisThickness() const
{
    // A thick axis without labels is sized like a thin one.
    if (IsThick() && m_source->IsYAxisLabeled()) {
        const IAxisDataSource::Rect r = m_source->GetRect();
        const double w = r.right - r.left;
        if (w < 750)
            return 100;
        if (w < 1500)
            return 200;
        if (w < 3000)
            return 450;
        return 800;
    }
    return std::max(TickLengthLong() + TickGap(), 20.0);
}

void SXAxisYBase::RepaintTicks(SXDC& dc) const
{
    if (!dc.DrawsGraphics())
        return;
    if (m_axisLine) {
        dc.MoveTo(m_x, m_y);
        dc.LineTo(m_x, m_y + m_length, false);
    }
    // A minor tick count of -1 suppresses all ticks, but RepaintLabels doesn't test it, so labels
    // can still appear.
    if (!WantsTicks() || m_minorTicks == -1)
        return;
    double spacing = 0;
    for (const Tick& tick : OrdinateTicks(GetMap(), m_y, m_length, std::max(m_minorTicks, 0), spacing)) {
        const double length = tick.major ? TickLengthLong() : TickLengthShort();
        // The signs are opposite to those of the horizontal axis: a positive tick span runs
        // towards smaller x.
        const double from = m_x + TickOffset(length);
        dc.MoveTo(from, tick.position);
        dc.LineTo(from - TickSpan(length), tick.position, false);
    }
}

void SXAxisYBase::RepaintLabels(SXDC& dc)
{
    if (dc.Mode() == kSXDrawGraphics || !IsLabeled() || !GetMap().IsDefined())
        return;
    dc.SetTextSize(0);
    const double longTick = TickLengthLong();
    const double gap = TickGap();
    const bool right = IsSecondaryAxis();
    const ZVColor color = dc.GetForeColor();
    double widest = 0;
    double spacing = 0;
    // With no minor ticks each tick is major, since i % 1 is 0, so all of them get a label.
    const std::vector<Tick> ticks = OrdinateTicks(GetMap(), m_y, m_length, 0, spacing);
    // Uses the natural logarithm: spacing 0.5 gives 0.69 + 1, cut to 1 decimal, and 0.1 gives 2.30
    // + 1, cut to 3. A spacing of 1 or more needs none.
    const int decimals = spacing > 0 && spacing < 1 ? static_cast<int>(std::fabs(std::log(spacing)) + 1) : 0;
    for (const Tick& tick : ticks) {
        char text[32] = {};
        m_source->GetTickText(text, 31, tick.value, decimals);
        const SXTextExtent drawn = dc.DrawText(m_x - (longTick + gap), right ? 1 : 3, tick.position, 2, text, 0, color);
        // The title must clear the widest label, so the labels have to be drawn before it.
        widest = std::max(widest, drawn.width);
    }
    double titleHeight = 0;
    if (!m_title.empty()) {
        // Added up from magnitudes, because tick length and gap carry the side in their signs; the
        // next line puts the side back.
        const double away = std::fabs(longTick) + std::fabs(gap) + widest + 50;
        const double x = m_x - (longTick < 0 ? -away : away);
        titleHeight = dc.DrawText(x, 2, m_y + m_length / 2, 5, m_title, right ? 90 : -90, color).height;
    }
    m_labelExtent = widest + std::fabs(longTick) + std::fabs(gap) + 50 + titleHeight;
}
