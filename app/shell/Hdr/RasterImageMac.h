#pragma once
// The raster image of this platform: a Cairo ARGB32 image surface (transparent when made) with a
// drawing port over it.

#include "CwPortMacCarbon.h"
#include "ZvFileTypeService.h"

#include <cairo.h>

class RasterImageMac;

// The port that draws into a raster image: y down, pixel (left, top) of the image's rectangle at
// the bitmap's first pixel.
class RasterImagePort : public CwPortMacCarbon {
public:
    RasterImagePort(RasterImageMac* image, cairo_surface_t* surface);
    LongRect GetRect() override;
    // Made on first use: y down with the half-pixel offset and the port's origin, or, with the
    // don't-flip flag, the bitmap's own y-up context untouched.
    compat::CGContextRef GetQuartzContext() override;
    compat::CGContextRef GetRawQuartzContext() override { return GetQuartzContext(); }
    void FlushBuffer() override;
    // A change drops the context (flushed first), so that the next request makes a fresh one.
    void SetDontFlip(bool dontFlip);
    bool GetDontFlip() const { return m_dontFlip; }

private:
    RasterImageMac* m_image;
    cairo_surface_t* m_surface;
    bool m_dontFlip = false;
};

class RasterImageMac : public RasterImage {
public:
    explicit RasterImageMac(const PixelRect& rect);
    ~RasterImageMac() override;

    std::shared_ptr<CwPortBase> GetPort() override;
    std::shared_ptr<RasterImage> Clone() override;
    void DrawIntoPort(CwPortBase* port, const PixelRect& source, const PixelRect& destination, bool noFlip) override;
    double GetMaxClipMargin(double dx, double dy, double step, const qk::RectTemplate<double>& internal,
                            const qk::PointTemplate3D<double>& origin, double radius, double norm) override;
    const std::uint32_t* GetRowPixels(long row) override;
    void Clear() override;
    // The bitmap's height in pixels.
    long GetBitsRows() const { return Height(); }
    // The pixels to draw into: made on first use, and this image's own (no longer shared with a
    // copy) from then on.
    cairo_surface_t* Surface();

private:
    // The pixels to read, shared or not.
    cairo_surface_t* ReadSurface();

    cairo_surface_t* m_surface = nullptr;
    std::shared_ptr<RasterImagePort> m_port;
};
