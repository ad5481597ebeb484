#include "RasterImageMac.h"

#include "Clipboard.h"
#include "ClipboardPaste.h"
#include "CopyCommand.h"
#include "ExportDispatcher.h"
#include "PDFGeneration.h"
#include "PDFSink.h"
#include "PostScriptStreamSinkMac.h"
#include "SDFilePages.h"

#include "CwPict.h"
#include "ZVText.h"

#include <algorithm>
#include <cmath>

namespace {

class FileTypeServices : public ZvFileTypeService {
public:
    std::optional<double> GetMaxClipMargin(const ZVText& label, const qk::PointTemplate3D<double>& p,
                                           const qk::PointTemplate3D<double>& direction, double length, double halfBand,
                                           double pixelSize) const override
    {
        const std::shared_ptr<RasterImage>& raster = label.GetRasterImage();
        if (raster == nullptr)
            return std::nullopt;
        return raster->GetMaxClipMargin(direction.x, direction.y, pixelSize, raster->GetInternalRect(), p, halfBand,
                                        length);
    }
    std::shared_ptr<RasterImage> MakeRasterImage(const qk::RectTemplate<long>& rect) override
    {
        return std::make_shared<RasterImageMac>(rect);
    }
    std::shared_ptr<PostScriptStreamSink> MakePostScriptStreamSink() override
    {
        return std::make_shared<PostScriptStreamSinkMac>();
    }
    std::shared_ptr<StackMachineGraphicSink> MakePDFSink(const qk::RectTemplate<double>& rect,
                                                         compat::CGContext* context) override
    {
        return std::make_shared<PDFSink>(
            compat::CGRectMake(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), context);
    }
    compat::CFDataRef GetPDF(const ZvSelection& selection, bool transparent, bool quiet, bool paginate,
                             double scale) override
    {
        return ::GetPDF(selection, transparent, quiet, paginate, scale);
    }
    compat::CFDataRef GetTemplateGridPDF(Document& document) override { return ::GetTemplateGridPDF(document); }
    std::int16_t ConvertTo(std::uint32_t type, const ZvSelection& selection, std::ostream* out, long flags, double r1,
                           double r2) override
    {
        return ::ConvertTo(type, selection, out, flags, r1, r2);
    }
    void SaveEPSFStreamImpl(const ZvSelection& selection, std::ostream* out, std::uint32_t type, std::int16_t& status,
                            const std::string& text, const qk::RectTemplate<double>& drawRect,
                            const qk::RectTemplate<double>& rect) override
    {
        ::SaveEPSFStreamImpl(selection, out, type, status, text, drawRect, rect);
    }
    void SaveEPSFRectImpl(Page& page, CwFile* file, std::uint32_t type, const qk::RectTemplate<double>& area,
                          std::int16_t& status, const ZvSelection& selection) override
    {
        ::SaveEPSFRectImpl(page, file, type, area, status, selection);
    }
    void SaveSpecifiedTypeImpl(const ZvSelection& selection, std::uint32_t type, CwFile* file, int warn, double r1,
                               double r2, bool copy, Document* document) override
    {
        ::SaveSpecifiedTypeImpl(selection, type, file, warn, r1, r2, copy, document);
    }
    // No metafiles on this platform: nothing is pasted.
    std::int16_t PasteMetafileOrEnhMetafile(Page&, std::istream&, bool, int, std::uint32_t) override { return 0; }
    std::int16_t ReadSDFile(Page& page, std::istream& in, bool lasso, int preference) override
    {
        return ::ReadSDFile(page, in, lasso, preference);
    }
    std::int16_t ClpBd_BeginPut() override { return ::ClpBd_BeginPut(); }
    std::int16_t ClpBd_Put(long length, std::uint32_t flavour, const void* bytes) override
    {
        return ::ClpBd_Put(length, flavour, bytes);
    }
    std::int16_t ClpBd_EndPut() override { return ::ClpBd_EndPut(); }
    bool ClpBd_IsAvailable(std::uint32_t flavour) override { return ::ClpBd_IsAvailable(flavour); }
    std::string ClpBd_Get(std::uint32_t flavour) override { return ::ClpBd_Get(flavour); }
    std::int16_t ClpBd_PutPict(const CwPict& picture) override { return ::ClpBd_PutPict(picture); }
    std::unique_ptr<CwPict> ClpBd_GetPict() override
    {
        long length = 0;
        return ::ClpBd_GetPict(length);
    }
    std::int16_t GetClipboardFlavours(std::vector<std::uint32_t>& flavours) override
    {
        return ::GetClipboardFlavours(flavours);
    }
    std::int16_t Copy(const ZvSelection& selection) override { return ::Copy(selection); }
    std::int16_t MakePICT(const ZvSelection& selection, std::unique_ptr<CwPict>& picture, ZvScrapDataList& list,
                          bool delay, double resolution, bool flag) override
    {
        return ::MakePICT(selection, picture, list, delay, resolution, flag);
    }
    std::string MakeClipboardPDF(const ZvSelection& selection, bool quiet) override
    {
        return SelectionPDFWithZVXML(selection, quiet);
    }
    bool PasteFromClipboard(Page& page, int preference) override { return ::PasteFromClipboard(page, preference); }
    bool PastePictureStructureData(Page& page, const CwPict& picture, int preference) override
    {
        return ::PastePictureStructureData(page, picture, preference);
    }
    bool PasteImage(Page& page, int preference, bool flag, double resolution) override
    {
        return PasteClipboardPicture(page, preference, flag, resolution);
    }
    std::int16_t OpenPictFile(Page& page, CwFile& file) override { return ::OpenPictFile(page, file); }
};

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
    cairo_surface_flush(Surface());
    cairo_t* cr = cairo_create(copy->Surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, Surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    copy->SetInternalRect(GetInternalRect());
    return copy;
}

void RasterImageMac::DrawIntoPort(CwPortBase* port, const PixelRect& source, const PixelRect& destination, bool)
{
    auto* target = dynamic_cast<CwPortMacCarbon*>(port);
    if (target == nullptr)
        return;
    cairo_surface_flush(Surface());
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
        cairo_set_source_surface(cr, Surface(), x, y);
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
    for (long i = 0; i < Height(); ++i) {
        const std::uint32_t* row = GetRowPixels(i);
        if (row == nullptr)
            break;
        for (long j = 0; j < Width(); ++j) {
            if ((row[j] >> 24) == 0)
                continue;
            const double u = internal.left - origin.x + j * step;
            const double v = internal.top - origin.y + i * step;
            const double p = (u * dx + v * dy) / norm;
            if (radius * radius > u * u + v * v - p * p)
                best = std::max(best, p);
        }
    }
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

void InstallFileTypeServices() { ZvServices::FileTypes().Install(std::make_shared<FileTypeServices>()); }
