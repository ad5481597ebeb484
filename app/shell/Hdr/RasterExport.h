#pragma once
// A selection rendered into a bitmap of its own and saved as PNG, GIF, JPEG, BMP or TIFF, and as
// an inline hexadecimal image in PostScript output.
//
// Every save function returns 0, the drawing's status when it is not 0, -108 when the bitmap
// would be too large to make, or -50 when the encoder gives no bytes (or there is no stream);
// nothing is written on a failure.

#include "compatBitmapImageRep.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class PostScriptSink;
class ZvSelection;

// Pixel formats of GrabImageRep, all 8 bits per sample.
enum GrabImageType : int {
    kGrabGrey = 1,  // one sample, never transparent
    kGrabRGBA = 2,  // and every value not listed
    kGrabPlanarCMYK = 3,  // four planes, never transparent
    kGrabCMYK = 4,  // four samples in one plane, never transparent
};

// The selection at scale document units per pixel; the caller owns the bitmap. status receives
// the drawing's status (-108 when the bitmap cannot be made, -50 without a page). When scale is
// not 20, the bitmap's size in points states 72 x 20 / scale dots per inch.
std::unique_ptr<compat::BitmapImageRep> GrabImageRep(const ZvSelection& selection, double scale, int type,
                                                     bool antialias, bool transparent, std::int16_t& status);

// One pixel per point of the source's size in points (at least one), drawn from the source;
// its size in points is the source's.
std::unique_ptr<compat::BitmapImageRep> CreateScaledBitmapImage(const compat::BitmapImageRep& bitmap);
// One bit per pixel: set (ink) where the grey byte is not 255.
std::unique_ptr<compat::BitmapImageRep> MakeImageRepBlackAndWhite(const compat::BitmapImageRep& grey);

// The naive separation: black from the brightest channel, the inks from what the others lack.
void RGBToCMYK(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t cmyk[4]);

// resolution in dots per inch.
std::int16_t SavePNG(const ZvSelection& selection, std::ostream* out, double resolution);
std::int16_t SaveTIFFOSX(const ZvSelection& selection, std::ostream* out, double resolution);
// scale: 72 / the requested resolution, or 20 for the default; grabbed at half of it.
std::int16_t SaveGIF(const ZvSelection& selection, std::ostream* out, double scale);
std::int16_t SaveJPEG(const ZvSelection& selection, std::ostream* out, double scale);
// Always 5 document units per pixel; the value is not used.
std::int16_t SaveBMP(const ZvSelection& selection, std::ostream* out, double value);

// The selection as a bitmap over rect (document units) at point (the sink's coordinates), in
// the colour model of the preference "epsColor"; the grab's status, nothing written on failure.
std::int16_t AddPostscriptImage(PostScriptSink* sink, const ZvSelection& selection,
                                const qk::RectTemplate<double>& rect, const qk::PointTemplate3D<long>& point);
// Two lowercase hexadecimal digits.
std::string char2hex(std::uint8_t byte);
