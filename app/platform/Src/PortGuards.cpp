#include "PortGuards.h"

#include "CwPortMacCarbon.h"

#include "compatColors.h"

#include <algorithm>
#include <cmath>

PenStateRestore::PenStateRestore(CwPortBase* port)
    : PenStateRestore(dynamic_cast<CwPortMacCarbon*>(port))
{
}

PenStateRestore::PenStateRestore(CwPortMacCarbon* port)
    : m_port(port)
{
    if (!m_port)
        return;
    m_dash = m_port->GetDashLength();
    m_roundEnds = m_port->GetRoundLineEnds();
    m_fore = m_port->GetForeColor();
}

PenStateRestore::~PenStateRestore()
{
    if (!m_port)
        return;
    m_port->UseDashedLine(m_dash);
    m_port->UseRoundLineEnds(m_roundEnds);
    m_port->SetForeColor(m_fore);
}

ClipRegionRestore::ClipRegionRestore(CwPortBase* port)
{
    auto* quartz = dynamic_cast<CwPortMacCarbon*>(port);
    if (!quartz)
        return;
    m_context = compat::CGContextRetain(quartz->GetRawQuartzContext());
    compat::CGContextSaveGState(m_context);
}

ClipRegionRestore::~ClipRegionRestore()
{
    compat::CGContextRestoreGState(m_context);
    compat::CGContextRelease(m_context);
}

void MyPenSize(CwPortBase*& port, double width, double dx, double dy)
{
    if (!port)
        return;
    if (port->IsPictureBeingDefined())
        width -= 0.0001;
    const DocScale* scale = port->GetScale();
    const double s = scale ? scale->scale : 0;
    if (s * 8 / 5 > width) {
        port->SetPenSize(1);
        return;
    }
    if (dx != 0 && dy != 0) {
        const double theta = std::atan2(std::min(std::fabs(dx), std::fabs(dy)), std::max(std::fabs(dx), std::fabs(dy)));
        width /= std::sin(theta) + std::cos(theta);
    }
    if (s != 0)
        width /= s;
    const double rounded = std::trunc(width >= 0 ? width + 0.5 : width - 0.5);
    // A width that is not a number, or beyond any pen, keeps the pen at the nearest possible size.
    port->SetPenSize(std::isfinite(rounded) ? static_cast<unsigned>(std::clamp(rounded, 0.0, 65535.0)) : 1u);
}

qk::PointTemplate3D<double>& TakePixelOff(const qk::PointTemplate3D<double>& p1, const qk::PointTemplate3D<double>& p2,
                                          double amount, qk::PointTemplate3D<double>& end)
{
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    if (dx > std::fabs(dy) / 2 && dx > amount)
        end.x -= amount;
    if (dy > std::fabs(dx) / 2 && dy > amount)
        end.y -= amount;
    return end;
}

RGBColor SystemColors::grayPixel{0xBBBB, 0xBBBB, 0xBBBB};
RGBColor SystemColors::darkPixel{0x9000, 0x9000, 0x9000};
RGBColor SystemColors::whitePixel{0xFFFF, 0xFFFF, 0xFFFF};
RGBColor SystemColors::blackPixel{0, 0, 0};

void SystemColors::Update()
{
    const compat::ThemeColors theme = compat::GetThemeColors();
    const auto rgb = [](const compat::RGBColor16& c) { return RGBColor{c.red, c.green, c.blue}; };
    const auto notWhite = [&](const compat::RGBColor16& c) {
        const bool white = c.red == 0xFFFF && c.green == 0xFFFF && c.blue == 0xFFFF;
        return white ? RGBColor{0xBBBB, 0xBBBB, 0xBBBB} : rgb(c);
    };
    grayPixel = notWhite(theme.control);
    darkPixel = notWhite(theme.shadow);
    whitePixel = rgb(theme.lightHighlight);
}
