#include "RasterImageMac.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The inked pixels (row, column) of a surface that nothing draws into, kept with the surface, so
// that the copies sharing it share them: a bond meeting a label asks for its clip margin each
// time it is laid out, and each asking read every pixel of the label's bitmap.
using InkedPixels = std::vector<std::pair<long, long>>;
const cairo_user_data_key_t kInkedPixels{};

}  // namespace

RasterImagePort::RasterImagePort(RasterImageMac* image, cairo_surface_t* surface)
    : m_image(image)
    , m_surface(surface)
{
    SetOrigin(image->GetRect().left, image->GetRect().top);
}

compat::CGContextRef RasterImagePort::GetQuartzContext()
{
    if (compat::CGContextRef context = CwPortMacCarbon::GetQuartzContext())
        return context;
    compat::CGContextRef context = compat::CGContextCreateForSurface(m_surface, m_image->Height(), m_dontFlip);
    if (!m_dontFlip) {
        // Y down with the half-pixel offset under which the port's pixel rectangles cover whole
        // pixels, at the port's origin.
        compat::CGContextTranslateCTM(context, 0.5, -0.5);
        const LongPoint origin = GetOrigin();
        compat::CGContextTranslateCTM(context, -static_cast<double>(origin.x), -static_cast<double>(origin.y));
    }
    SetQuartzContext(context);
    compat::CGContextRelease(context);
    return context;
}

void RasterImagePort::FlushBuffer()
{
    if (compat::CGContextRef context = CwPortMacCarbon::GetQuartzContext())
        compat::CGContextFlush(context);
}

void RasterImagePort::SetDontFlip(bool dontFlip)
{
    m_dontFlip = dontFlip;
    FlushAndVoidQuartzContext();
}

CwPortBase::LongRect RasterImagePort::GetRect() { return m_image->GetRect(); }

RasterImageMac::RasterImageMac(const PixelRect& rect)
    : RasterImage(rect)
{
}

RasterImageMac::~RasterImageMac()
{
    m_port.reset();
    if (m_surface != nullptr)
        cairo_surface_destroy(m_surface);
}

cairo_surface_t* RasterImageMac::Surface()
{
    // A copy shares the pixels until one of the two draws: the one that draws first takes its own.
    // No port can hold shared pixels: a copy is made only of an image without one, and a port is
    // made through this call.
    if (m_surface != nullptr && !m_port && cairo_surface_get_reference_count(m_surface) > 1) {
        cairo_surface_t* shared = m_surface;
        m_surface = nullptr;
        cairo_t* cr = cairo_create(ReadSurface());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_surface_flush(shared);
        cairo_set_source_surface(cr, shared, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(shared);
    }
    cairo_surface_t* surface = ReadSurface();
    // Whoever asks for these pixels may draw into them.
    cairo_surface_set_user_data(surface, &kInkedPixels, nullptr, nullptr);
    return surface;
}

cairo_surface_t* RasterImageMac::ReadSurface()
{
    if (m_surface == nullptr) {
        // A rectangle of no pixels still gets a one-pixel surface, so that drawing has a target.
        const int w = static_cast<int>(std::clamp<long>(Width(), 1, 32767));
        const int h = static_cast<int>(std::clamp<long>(Height(), 1, 32767));
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    return m_surface;
}

std::shared_ptr<CwPortBase> RasterImageMac::GetPort()
{
    if (!m_port)
        m_port = std::make_shared<RasterImagePort>(this, Surface());
    return m_port;
}

std::shared_ptr<RasterImage> RasterImageMac::Clone()
{
    auto copy = std::make_shared<RasterImageMac>(GetRect());
    cairo_surface_flush(ReadSurface());
    if (!m_port) {
        // Nothing draws into these pixels while no port is made: the copy shares them. The drawn
        // labels' cache hands out a copy for each label laid out, and each copy of its pixels cost
        // an allocation and a paint.
        copy->m_surface = cairo_surface_reference(m_surface);
    } else {
        cairo_t* cr = cairo_create(copy->Surface());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, m_surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    copy->SetInternalRect(GetInternalRect());
    return copy;
}

void RasterImageMac::DrawIntoPort(CwPortBase* port, const PixelRect& source, const PixelRect& destination, bool)
{
    auto* target = dynamic_cast<CwPortMacCarbon*>(port);
    if (target == nullptr)
        return;
    cairo_surface_flush(ReadSurface());
    StQuartzContext guard(target);
    compat::CGContextRef context = guard.GetContext(true, 0, 0, false);
    if (context == nullptr)
        return;
    // Source pixel (source.left, source.top) lands on (destination.left, destination.top).
    const double x = destination.left - (source.left - GetRect().left);
    const double y = destination.top - (source.top - GetRect().top);
    const double w = static_cast<double>(destination.right - destination.left);
    const double h = static_cast<double>(destination.bottom - destination.top);
    // Pixels are copied whole: a raster port's half-pixel offset is taken back.
    const bool halfPixel = dynamic_cast<RasterImagePort*>(target) != nullptr;
    compat::CGContextPaintWith(context, compat::CGPaint::Fill, [&](cairo_t* cr, bool shadow) {
        if (shadow)
            return;
        cairo_save(cr);
        if (halfPixel)
            cairo_translate(cr, -0.5, 0.5);
        cairo_rectangle(cr, static_cast<double>(destination.left), static_cast<double>(destination.top), w, h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, ReadSurface(), x, y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    });
}

double RasterImageMac::GetMaxClipMargin(double dx, double dy, double step, const qk::RectTemplate<double>& internal,
                                        const qk::PointTemplate3D<double>& origin, double radius, double norm)
{
    if (m_surface == nullptr || !(norm != 0))
        return 0;
    double best = 0;
    const auto take = [&](long i, long j) {
        const double u = internal.left - origin.x + j * step;
        const double v = internal.top - origin.y + i * step;
        const double p = (u * dx + v * dy) / norm;
        if (radius * radius > u * u + v * v - p * p)
            best = std::max(best, p);
    };
    const auto eachInked = [this](const auto& visit) {
        for (long i = 0; i < Height(); ++i) {
            const std::uint32_t* row = GetRowPixels(i);
            if (row == nullptr)
                break;
            for (long j = 0; j < Width(); ++j)
                if ((row[j] >> 24) != 0)
                    visit(i, j);
        }
    };
    // With a port the pixels may change under any drawing: they are read afresh.
    auto* inked =
        m_port ? nullptr : static_cast<const InkedPixels*>(cairo_surface_get_user_data(m_surface, &kInkedPixels));
    if (!m_port && inked == nullptr) {
        auto found = std::make_unique<InkedPixels>();
        eachInked([&found](long i, long j) { found->emplace_back(i, j); });
        if (cairo_surface_set_user_data(m_surface, &kInkedPixels, found.get(), [](void* data) {
                delete static_cast<InkedPixels*>(data);
            }) == CAIRO_STATUS_SUCCESS)
            inked = found.release();
    }
    if (inked != nullptr) {
        for (const auto& [i, j] : *inked)
            take(i, j);
        return best;
    }
    eachInked(take);
    return best;
}

const std::uint32_t* RasterImageMac::GetRowPixels(long row)
{
    if (m_surface == nullptr || row < 0 || row >= Height() || row >= cairo_image_surface_get_height(m_surface))
        return nullptr;
    cairo_surface_flush(m_surface);
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                                  row * cairo_image_surface_get_stride(m_surface));
}

void RasterImageMac::Clear()
{
    cairo_t* cr = cairo_create(Surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(Surface());
}
