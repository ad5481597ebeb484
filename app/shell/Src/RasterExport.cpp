/*
 * Renders a selection to a bitmap and writes it as PNG, GIF, JPEG, BMP or TIFF, or as image data
 * inside a PostScript stream. The savers share one route: GrabImageRep rescales the page, draws
 * through a PDFSink onto a cairo surface, and CopyPixels converts the result to the bitmap's
 * layout. A scale here means document units per pixel, with 20 units to the point, so a smaller
 * scale gives more pixels. Results are status codes: 0 for success, kNotHandled for unusable
 * input, kMemoryFull when a bitmap can't be made, or whatever the page's drawing returned.
 */
#include "RasterExport.h"

#include "DrawingStateRestore.h"
#include "PDFSink.h"

#include "AppGlobals.h"
#include "Document.h"
#include "Page.h"
#include "PageDraw.h"
#include "PostScriptSink.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>

using compat::BitmapColorSpace;
using compat::BitmapFileType;
using compat::BitmapImageRep;
using compat::TIFFCompression;

namespace {

constexpr std::int16_t kNotHandled = -50;
constexpr std::int16_t kMemoryFull = -108;
constexpr int kPostScriptHexLine = 48;

long FloorLong(double v) { return SaturateToLong(std::floor(v)); }
long CeilLong(double v) { return SaturateToLong(std::ceil(v)); }

// White, or the document's own background when it is an explicit colour other than white.
void Background(const Page& page, double rgb[3])
{
    // White is set first so that each early return below leaves a usable colour.
    rgb[0] = rgb[1] = rgb[2] = 1;
    const Document* document = page.GetDocument();
    if (document == nullptr)
        return;
    const ZVColor color = document->GetBackgroundColor();
    // Channels are compared at 16 bits: once all three high bytes are 0xFF the colour counts as
    // white, whatever the low bytes hold.
    if (color.method != kColorMethodRGB || (color.red >= 0xFF00 && color.green >= 0xFF00 && color.blue >= 0xFF00))
        return;
    // The high byte alone is used: 0x8000 becomes 128 / 255, about 0.502.
    rgb[0] = (color.red >> 8) / 255.0;
    rgb[1] = (color.green >> 8) / 255.0;
    rgb[2] = (color.blue >> 8) / 255.0;
}

// The straight colour of a premultiplied ARGB pixel.
void Unpremultiplied(std::uint32_t pixel, std::uint8_t rgba[4])
{
    const std::uint32_t a = pixel >> 24;
    rgba[3] = static_cast<std::uint8_t>(a);
    for (int s = 0; s < 3; ++s) {
        // The shifts are 16, 8 and 0, which pick red, green and blue in that order.
        const std::uint32_t c = (pixel >> (16 - 8 * s)) & 0xFF;
        // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives (16320 + 64) / 128 = 128.
        // Alpha 0 is handled apart because it would divide by zero.
        rgba[s] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    }
}

// The rendered pixels in the bitmap's format.
void CopyPixels(cairo_surface_t* surface, BitmapImageRep& bitmap)
{
    // Cairo may hold back drawing; without the flush the bytes read directly below could be stale.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap.PixelsHigh(); ++y) {
        // Rows are found by cairo's stride, counted in bytes, hence the step on the byte pointer
        // before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < bitmap.PixelsWide(); ++x) {
            std::uint8_t rgba[4];
            Unpremultiplied(row[x], rgba);
            switch (bitmap.ColorSpace()) {
            case BitmapColorSpace::Grey:
                // The weights add up to 1000 and the 500 rounds, so white stays (255000 + 500) /
                // 1000 = 255. Alpha is dropped here and for CMYK; GrabImageRep paints an opaque
                // background first for those types.
                bitmap.Row(y)[x] =
                    static_cast<std::uint8_t>((299 * rgba[0] + 587 * rgba[1] + 114 * rgba[2] + 500) / 1000);
                break;
            case BitmapColorSpace::RGB:
                std::memcpy(bitmap.Row(y) + 4 * static_cast<std::size_t>(x), rgba, 4);
                break;
            case BitmapColorSpace::CMYK: {
                std::uint8_t cmyk[4];
                RGBToCMYK(rgba[0], rgba[1], rgba[2], cmyk);
                // A planar bitmap keeps each ink in a plane of its own, one byte per pixel;
                // otherwise the four inks of a pixel lie side by side.
                if (bitmap.IsPlanar()) {
                    for (int s = 0; s < 4; ++s)
                        bitmap.Row(y, s)[x] = cmyk[s];
                } else {
                    std::memcpy(bitmap.Row(y) + 4 * static_cast<std::size_t>(x), cmyk, 4);
                }
                break;
            }
            }
        }
    }
}

std::int16_t Write(std::ostream* out, const std::string& bytes)
{
    // An empty representation counts as a failure and leaves the stream untouched. The callers
    // have already checked that out is not null.
    if (bytes.empty())
        return kNotHandled;
    out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return 0;
}

// NaN fails the first comparison and infinity the second test, so the divisions by a scale have a
// finite, positive divisor.
bool UsableScale(double scale) { return scale > 0 && std::isfinite(scale); }

// Grabbed at half the scale and brought down to one pixel per point, so that the antialiased
// drawing is sampled twice as finely as it is stored.
std::int16_t SaveReduced(const ZvSelection& selection, std::ostream* out, double scale, bool antialias,
                         bool transparent, BitmapFileType type)
{
    if (out == nullptr || !UsableScale(scale))
        return kNotHandled;
    std::int16_t status = 0;
    // At scale 20 the grab runs at 10: 2000 units become 200 pixels with a size of 200 * 10 / 20 =
    // 100 points, and the reduction then makes the picture 100 pixels wide.
    const auto grabbed = GrabImageRep(selection, scale / 2, kGrabRGBA, antialias, transparent, status);
    if (status != 0)
        return status;
    const auto reduced = CreateScaledBitmapImage(*grabbed);
    if (!reduced)
        return kMemoryFull;
    return Write(out, compat::BitmapImageRepRepresentation(*reduced, type));
}

}  // namespace

// Black is what the strongest channel lacks to 255; the other inks are each channel's shortfall
// from that strongest one, relative to it. For 200, 100, 50: k = 200, black 55, cyan 0, magenta
// (25500 + 127) / 200 = 128, yellow 191. Pure black would divide by zero and gets black ink alone.
void RGBToCMYK(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t cmyk[4])
{
    const int k = std::max({red, green, blue});
    cmyk[3] = static_cast<std::uint8_t>(255 - k);
    const std::uint8_t rgb[3] = {red, green, blue};
    for (int s = 0; s < 3; ++s)
        cmyk[s] = k == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, ((k - rgb[s]) * 255 + 127) / k));
}

// Callers must test status and not just the pointer: a failure before drawing returns null, but a
// nonzero status from the drawing itself still comes with a bitmap.
std::unique_ptr<BitmapImageRep> GrabImageRep(const ZvSelection& selection, double scale, int type, bool antialias,
                                             bool transparent, std::int16_t& status)
{
    status = 0;
    Page* page = selection.GetPage();
    if (page == nullptr || page->GetScale() == nullptr || !UsableScale(scale)) {
        status = kNotHandled;
        return nullptr;
    }
    // Constructed ahead of the changes to the scale, gAlwaysDraw and the origins, so that it meets
    // the page as it was before them.
    DrawingStateRestore restore(*page);
    page->ChangeScale(scale);
    selection.ValidateAllObjects();
    gAlwaysDraw = true;
    page->GetScale()->documentOrigin = {0, 0, 0};
    page->GetScale()->currentOrigin = {0, 0, 0};

    const qk::RectTemplate<double> area = selection.GetObjectsRectForGraphicsOutput();
    // Edges are rounded outward so that partly covered pixels are kept: at scale 10, 105 to 298
    // becomes left 10, right 30, width 20. An empty area still gets one pixel each way.
    const long left = FloorLong(area.left / scale), top = FloorLong(area.top / scale);
    const long width = std::max(1L, CeilLong(area.right / scale) - left);
    const long height = std::max(1L, CeilLong(area.bottom / scale) - top);
    std::unique_ptr<BitmapImageRep> bitmap;
    // A picture too large on either side leaves bitmap null, which ends as kMemoryFull below.
    if (width <= compat::kMaxBitmapSide && height <= compat::kMaxBitmapSide) {
        const int w = static_cast<int>(width), h = static_cast<int>(height);
        switch (type) {
        case kGrabGrey:
            bitmap = BitmapImageRep::Create(w, h, 8, 1, false, false, BitmapColorSpace::Grey);
            break;
        case kGrabPlanarCMYK:
            bitmap = BitmapImageRep::Create(w, h, 8, 4, false, true, BitmapColorSpace::CMYK);
            break;
        case kGrabCMYK:
            bitmap = BitmapImageRep::Create(w, h, 8, 4, false, false, BitmapColorSpace::CMYK);
            break;
        default:
            bitmap = BitmapImageRep::Create(w, h, 8, 4, true, false, BitmapColorSpace::RGB);
            break;
        }
    }
    cairo_surface_t* surface =
        bitmap ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap->PixelsWide(), bitmap->PixelsHigh()) : nullptr;
    // Cairo reports a failed creation through the surface's status, not a null pointer, so the
    // error surface is released as well.
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (surface != nullptr)
            cairo_surface_destroy(surface);
        status = kMemoryFull;
        return nullptr;
    }
    // Transparency is honoured only for the type created with an alpha channel, the default case
    // above; the others get the background.
    const bool clear = transparent && type != kGrabGrey && type != kGrabPlanarCMYK && type != kGrabCMYK;
    if (!clear) {
        double rgb[3];
        Background(*page, rgb);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    // A y-up context like the platform's bitmaps: the sink draws PostScript's coordinates.
    compat::CGContextRef context = compat::CGContextCreateForSurface(surface, static_cast<double>(height), true);
    compat::CGContextSaveGState(context);
    compat::CGContextSetShouldAntialias(context, antialias);
    {
        // The inner block ends the sink's life before the context it was given is flushed and
        // released.
        PDFSink sink(compat::CGRectMake(static_cast<double>(left), static_cast<double>(top), static_cast<double>(width),
                                        static_cast<double>(height)),
                     context);
        sink.SetDrawBackground(false);
        sink.SetNotifyUser(false);
        compat::CGContextClipToRect(context,
                                    compat::CGRectMake(0, 0, static_cast<double>(width), static_cast<double>(height)));
        // Moves the area to the bitmap's corner and turns y over: a drawn y lands at height + top
        // - y. With top 10 and height 20, y = 10 goes to 20, the upper edge of the y-up context,
        // and y = 30 goes to 0.
        compat::CGContextTranslateCTM(context, static_cast<double>(-left), static_cast<double>(height + top));
        compat::CGContextScaleCTM(context, 1, -1);
        // This is the number of pixels per point: 4 at scale 5.
        sink.SetTextScaling(20 / scale);
        // Over the bitmap's own area: the sink clips to what it is given, and objects off the
        // page still belong to the picture.
        const qk::RectTemplate<double> drawn(static_cast<double>(top) * scale, static_cast<double>(left) * scale,
                                             static_cast<double>(top + height) * scale,
                                             static_cast<double>(left + width) * scale);
        status = page->DrawManyObjects(nullptr, &sink, selection, &drawn, nullptr);
    }
    compat::CGContextFlush(context);
    compat::CGContextRestoreGState(context);
    compat::CGContextRelease(context);
    // Must come after the context is flushed and before the surface, which owns the pixels, is
    // destroyed.
    CopyPixels(surface, *bitmap);
    cairo_surface_destroy(surface);
    // At 20 units a pixel is one point, so no size is set. Elsewhere the size in points is rounded
    // down: 150 pixels at scale 5 give 37.5, stored as 37.
    if (scale != 20)
        bitmap->SetSize(std::floor(static_cast<double>(width) * scale / 20),
                        std::floor(static_cast<double>(height) * scale / 20));
    return bitmap;
}

std::unique_ptr<BitmapImageRep> CreateScaledBitmapImage(const BitmapImageRep& bitmap)
{
    // The target's pixel count comes from the source's size in points, so the result holds about
    // one pixel per point, and at least one each way.
    const int w = static_cast<int>(std::clamp(std::lround(bitmap.PointsWide()), 1L, long{compat::kMaxBitmapSide}));
    const int h = static_cast<int>(std::clamp(std::lround(bitmap.PointsHigh()), 1L, long{compat::kMaxBitmapSide}));
    auto scaled = BitmapImageRep::Create(w, h, 8, 4, true, false, BitmapColorSpace::RGB);
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.PixelsWide(), bitmap.PixelsHigh());
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const bool made = scaled && cairo_surface_status(source) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_status(target) == CAIRO_STATUS_SUCCESS;
    if (made) {
        cairo_surface_flush(source);
        unsigned char* data = cairo_image_surface_get_data(source);
        const int stride = cairo_image_surface_get_stride(source);
        for (int y = 0; y < bitmap.PixelsHigh(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < bitmap.PixelsWide(); ++x) {
                std::uint8_t p[4];
                bitmap.GetRGBA(x, y, p);
                // Cairo's ARGB32 holds colour multiplied by alpha: 200 at alpha 128 is stored as
                // (25600 + 127) / 255 = 100. CopyPixels undoes this on the way out.
                const auto pre = [&](int s) { return (std::uint32_t{p[s]} * p[3] + 127) / 255; };
                row[x] = (std::uint32_t{p[3]} << 24) | (pre(0) << 16) | (pre(1) << 8) | pre(2);
            }
        }
        // Tells cairo that the pixels were changed behind its back, before it reads them as a
        // source.
        cairo_surface_mark_dirty(source);
        cairo_t* cr = cairo_create(target);
        cairo_scale(cr, static_cast<double>(w) / bitmap.PixelsWide(), static_cast<double>(h) / bitmap.PixelsHigh());
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // Replaces the target's pixels, alpha included, instead of blending over them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        CopyPixels(target, *scaled);
        scaled->SetSize(bitmap.PointsWide(), bitmap.PointsHigh());
    }
    // Both surfaces are released whether or not the scaling took place; cairo accepts its error
    // surfaces here too.
    cairo_surface_destroy(source);
    cairo_surface_destroy(target);
    return made ? std::move(scaled) : nullptr;
}

// Expects one byte per pixel. There is no halftoning: any value other than 255 sets the pixel's
// bit, so even 254 does. Returns null when the one-bit bitmap can't be created.
std::unique_ptr<BitmapImageRep> MakeImageRepBlackAndWhite(const BitmapImageRep& grey)
{
    auto mono =
        BitmapImageRep::Create(grey.PixelsWide(), grey.PixelsHigh(), 1, 1, false, false, BitmapColorSpace::Grey);
    if (!mono)
        return nullptr;
    for (int y = 0; y < grey.PixelsHigh(); ++y) {
        const std::uint8_t* in = grey.Row(y);
        std::uint8_t* out = mono->Row(y);
        // Bits fill each byte from the high end: x = 10 sets 0x80 >> 2 = 0x20 in byte 1. They are
        // only ever added, so the rows have to start out as zeros.
        for (int x = 0; x < grey.PixelsWide(); ++x)
            if (in[x] != 255)
                out[x / 8] = static_cast<std::uint8_t>(out[x / 8] | (0x80 >> (x % 8)));
    }
    mono->SetSize(grey.PointsWide(), grey.PointsHigh());
    return mono;
}

std::int16_t SavePNG(const ZvSelection& selection, std::ostream* out, double resolution)
{
    if (out == nullptr || !UsableScale(resolution))
        return kNotHandled;
    std::int16_t status = 0;
    // Turns pixels per inch into units per pixel: 72 points of 20 units make an inch, so 144 gives
    // 10.
    const auto bitmap = GrabImageRep(selection, 72 / resolution * 20, kGrabRGBA, true, true, status);
    if (status != 0)
        return status;
    return Write(out, compat::BitmapImageRepRepresentation(*bitmap, BitmapFileType::PNG));
}

std::int16_t SaveGIF(const ZvSelection& selection, std::ostream* out, double scale)
{
    auto& preferences = ZvServices::Preferences();
    return SaveReduced(selection, out, scale, preferences->GetPrefBool("gifAntialiased"),
                       preferences->GetPrefBool("gifTransparent"), BitmapFileType::GIF);
}

std::int16_t SaveJPEG(const ZvSelection& selection, std::ostream* out, double scale)
{
    // JPEG has no alpha channel, so the picture is grabbed over the background.
    return SaveReduced(selection, out, scale, true, false, BitmapFileType::JPEG);
}

std::int16_t SaveBMP(const ZvSelection& selection, std::ostream* out, double)
{
    if (out == nullptr)
        return kNotHandled;
    std::int16_t status = 0;
    // The scale passed in goes unused: 5 units a pixel is fixed, which makes four pixels per
    // point.
    const auto bitmap = GrabImageRep(selection, 5, kGrabCMYK, true, false, status);
    if (status != 0)
        return status;
    return Write(out, compat::BitmapImageRepRepresentation(*bitmap, BitmapFileType::BMP));
}

std::int16_t SaveTIFFOSX(const ZvSelection& selection, std::ostream* out, double resolution)
{
    if (out == nullptr || !UsableScale(resolution))
        return kNotHandled;
    auto& preferences = ZvServices::Preferences();
    const int color = preferences->GetPrefInteger("tiffColor");
    const int compression = preferences->GetPrefInteger("tiffCompression");
    const bool monochrome = color == 1;
    // Setting 1 grabs grey, to be cut to one bit below, and 2 grabs RGBA. Other values are used
    // directly as the grab type, where an unlisted one falls to GrabImageRep's RGBA default.
    const int type = monochrome ? kGrabGrey : color == 2 ? kGrabRGBA : color;
    std::int16_t status = 0;
    auto bitmap = GrabImageRep(selection, 72 / resolution * 20, type, true, false, status);
    if (status != 0)
        return status;
    if (monochrome) {
        bitmap = MakeImageRepBlackAndWhite(*bitmap);
        if (!bitmap)
            return kMemoryFull;
    }
    TIFFCompression method = TIFFCompression::None;
    switch (compression) {
    case 2:
        method = TIFFCompression::PackBits;
        break;
    case 3:
        // The CCITT fax methods encode one-bit images only, so colour pictures asking for 3 or 4
        // get PackBits instead.
        method = monochrome ? TIFFCompression::CCITTFax3 : TIFFCompression::PackBits;
        break;
    case 4:
        method = monochrome ? TIFFCompression::CCITTFax4 : TIFFCompression::PackBits;
        break;
    case 5:
        method = TIFFCompression::LZW;
        break;
    default:
        break;
    }
    return Write(out, compat::BitmapImageRepRepresentation(*bitmap, BitmapFileType::TIFF, method));
}

// Gives two lower-case digits, high half first: 0xA5 becomes "a5".
std::string char2hex(std::uint8_t byte)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

std::int16_t AddPostscriptImage(PostScriptSink* sink, const ZvSelection& selection,
                                const qk::RectTemplate<double>& rect, const qk::PointTemplate3D<long>& point)
{
    if (sink == nullptr)
        return kNotHandled;
    // The clamp keeps model - 1 within the two four-entry tables. Model 1 is one bit, 2 grey, 3
    // RGB and 4 CMYK.
    const int model = std::clamp(ZvServices::Preferences()->GetPrefInteger("epsColor"), 1, 4);
    static constexpr int kGrabType[] = {kGrabGrey, kGrabGrey, kGrabRGBA, kGrabCMYK};
    static constexpr int kSamples[] = {1, 1, 3, 4};
    std::int16_t status = 0;
    auto bitmap = GrabImageRep(selection, 20, kGrabType[model - 1], true, true, status);
    if (status != 0 || !bitmap)
        return status;
    if (model == 1 && !(bitmap = MakeImageRepBlackAndWhite(*bitmap)))
        return kMemoryFull;
    const int samples = kSamples[model - 1];
    const long w = bitmap->PixelsWide(), h = bitmap->PixelsHigh();
    // One-bit rows are padded to whole bytes: 10 pixels take 2 bytes, while 10 RGB pixels take 30.
    const long rowBytes = model == 1 ? (w + 7) / 8 : samples * w;

    // The failure returns all lie above this call, so a failed grab writes nothing and the save is
    // always paired with the restore at the end.
    sink->PSGSave();
    sink->PSstring("/picstr");
    // The string must be exactly one row long, since each call of the reading procedure below
    // fills it once.
    sink->PSnum(static_cast<double>(rowBytes));
    sink->PSstring("string def");
    sink->PSchar(13);
    sink->PSpoint(point.x, point.y);
    sink->PSstrn(61);
    sink->PSchar(13);
    // Only the size is taken from rect; the position written above comes from point.
    sink->PSnum(rect.right - rect.left);
    sink->PSnum(rect.bottom - rect.top);
    sink->PSstrn(62);
    sink->PSchar(13);
    sink->PSnum(static_cast<double>(w));
    sink->PSnum(static_cast<double>(h));
    sink->PSnum(model == 1 ? 1 : 8);
    sink->PSchar(13);
    sink->PSstring("[");
    // This matrix maps the unit square onto w by h samples without a flip, so the first row
    // written lies at y = 0.
    for (const long v : {w, 0L, 0L, h, 0L, 0L})
        sink->PSnum(static_cast<double>(v));
    sink->PSstring("]");
    sink->PSchar(13);
    // The samples are read from the program text itself, so the hex digits must follow straight
    // after the image operator. The pop drops the flag that readhexstring leaves above the string.
    sink->PSstring("{currentfile picstr readhexstring pop}");
    sink->PSchar(13);
    if (samples == 1) {
        sink->PSstring("image");
    } else {
        // False tells colorimage that a single source supplies the components interleaved, as the
        // rows below are written.
        sink->PSbool(false);
        sink->PSnum(samples);
        sink->PSchar(13);
        sink->PSstring("colorimage");
    }
    sink->PSchar(13);
    std::string hex;
    for (long y = 0; y < h; ++y) {
        hex.clear();
        const std::uint8_t* row = bitmap->Row(static_cast<int>(y));
        if (model == 3) {
            // The fourth byte of each pixel (alpha) is not written.
            for (long x = 0; x < w; ++x)
                for (int s = 0; s < 3; ++s)
                    hex += char2hex(row[4 * x + s]);
        } else {
            for (long i = 0; i < rowBytes; ++i)
                hex += char2hex(row[i]);
        }
        // Digits are broken into lines of at most 48: a 30-byte row has 60 digits and gives lines
        // of 48 and 12. The line ends do no harm because readhexstring skips characters that
        // aren't hex digits.
        for (std::size_t at = 0; at < hex.size(); at += kPostScriptHexLine) {
            sink->PSstring(hex.substr(at, kPostScriptHexLine));
            sink->PSchar(13);
        }
    }
    sink->PSGRestore();
    return 0;
}
