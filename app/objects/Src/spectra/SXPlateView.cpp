/*
 * Draws a left and a right vertical axis for a plate, in the plate's own frame. Axis lengths and
 * the physical side of the value map come from the plate's margin corners, the logical side from
 * its range, so new geometry calls for RecalculateSubwindowSizes and a new range for GenerateMaps.
 * Without a plate the axes exist, but measuring, mapping and drawing are skipped.
 */
#include "SXPlateView.h"

#include "CwPortBase.h"
#include "NumericScale.h"
#include "Page.h"
#include "ZVObject.h"
#include "ZVPlateBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

double Distance(const ZVObject::Point& a, const ZVObject::Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A direction of the plate's frame made a unit vector; one too short to have a direction is
// used as it is.
ZVObject::Point Normalised(const ZVObject::Point& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated comparison so that a NaN length also takes this branch instead of being
    // divided by.
    if (!(length > 1e-10))
        return v;
    return ZVObject::Point(v.x / length, v.y / length, v.z / length);
}

}  // namespace

SXPlateView::SXPlateView(const ZVPlateBase* plate, const NumericScale* scale, bool flag, double value,
                         bool rightLabelled, int d, int minorTicks, bool outerTicks, bool innerTicks)
    : m_plate(plate)
    , m_flag(flag)
    , m_value(value)
    , m_rightLabelled(rightLabelled)
    , m_d(d)
{
    // This creates the axis objects, so the title can only be set afterwards. Calling InitAxis
    // again replaces both axes, and a title set on the old left one goes with it.
    InitAxis(rightLabelled, d, minorTicks, outerTicks, innerTicks);
    if (plate && scale)
        m_left->SetTitle(scale->GetName());
}

SXPlateView::~SXPlateView() = default;

void SXPlateView::InitAxis(bool rightLabelled, int d, int minorTicks, bool outerTicks, bool innerTicks)
{
    m_rightLabelled = rightLabelled;
    m_d = d;
    m_left = std::make_unique<SXAxisY>(this, false, false, 1, d, minorTicks);
    m_right = std::make_unique<SXAxisRightY>(this, false, false, 1, d, minorTicks, rightLabelled);
    m_left->SetTicks(innerTicks, outerTicks);
    m_right->SetTicks(innerTicks, outerTicks);
    if (!m_plate)
        return;
    RecalculateSubwindowSizes();
    GenerateMaps();
}

void SXPlateView::RecalculateSubwindowSizes()
{
    if (!m_plate)
        return;
    const double h = Distance(m_plate->BottomMarginLeft(), m_plate->TopMarginLeft());
    m_left->SetOrigin(0, 0);
    m_left->SetLength(h);
    m_right->SetOrigin(Distance(m_plate->TopMarginRight(), m_plate->TopMarginLeft()), 0);
    m_right->SetLength(h);
    // The low end of the range sits at h and the high end at 0, so larger values come out nearer
    // the origin of the axes.
    m_yMap.SetPhysical(h, 0);
    const Page* page = m_plate->GetPage();
    // Runs the ordinary repaint path in measure mode, which needs the origins and lengths set
    // above.
    Repaint(page ? page->GetPort() : nullptr, SubIndex(-1), nullptr, kSXDrawMeasure);
}

void SXPlateView::GenerateMaps()
{
    if (!m_plate)
        return;
    double low = 0;
    double high = 0;
    m_plate->GetRange(low, high);
    m_yMap.SetLogical(low, high);
}

void SXPlateView::ChangeScale(const NumericScale* scale)
{
    if (!scale)
        return;
    m_left->SetTitle(scale->GetName());
    GenerateMaps();
}

IAxisDataSource::Rect SXPlateView::GetRect() const { return m_plate ? m_plate->GetViewRect() : Rect(); }

void SXPlateView::GetTickText(char* buffer, int size, double value, int) const
{
    if (!buffer || size <= 0)
        return;
    std::string text;
    if (const auto* gel = dynamic_cast<const ZVGEPPlate*>(m_plate))
        if (const NumericScale* scale = gel->GetScaleByUnit(gel->GetScaleUnit()))
            text = scale->GetTextAtPosition(std::pow(10.0, value));
    // Keeps one byte for the terminator; a longer text is cut, and a size of 1 yields an empty
    // string.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

void SXPlateView::Repaint(CwPortBase* port, const SubIndex&, PostScriptSink* sink, int mode)
{
    if (!m_plate)
        return;
    const SXLabelFont label(*m_plate);
    SXDC dc(m_plate->GetPage(), port, m_plate->GetViewOrigin(), sink, mode, label.font, label.size, label.face);
    // Unit vectors keep the plate's axes from stretching the lengths, which were already measured
    // between its corners.
    dc.SetAxes(Normalised(m_plate->GetViewXAxis()), Normalised(m_plate->GetViewYAxis()));
    Repaint(dc);
}

// Uses m_plate unchecked, so a caller must have made sure there is one, as the other overload
// does.
void SXPlateView::Repaint(SXDC& dc)
{
    dc.PSGSave();
    const double width = m_plate->GetPropLineWid() / dc.ScaleFactor();
    dc.SetPenSize(RoundAwayFromZero(width, width));
    dc.SetForeColor(m_plate->GetColor());
    if (dc.DrawsGraphics()) {
        m_left->RepaintTicks(dc);
        m_right->RepaintTicks(dc);
        m_right->RepaintLabels(dc);
    }
    // The left labels are drawn in whatever mode the context has, unlike the ticks and the right
    // labels, which need a mode that draws graphics.
    m_left->RepaintLabels(dc);
    dc.PSGRestore();
}
