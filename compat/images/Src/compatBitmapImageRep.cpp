/*
 * Holds a bitmap's samples in memory and turns them into the bytes of a PNG, JPEG, BMP, GIF or
 * TIFF file. Create checks the shape and allocates zeroed planes, callers fill them through Row,
 * and BitmapImageRepRepresentation picks the encoder. Most encoders read pixels through GetRGBA,
 * which hides colour space and planar layout, while TIFF and one-bit PNG copy the stored rows.
 * Failures in libpng and libjpeg come back by longjmp and those in libtiff by return value, and
 * they end as an empty string. The resolution comes from the pixel and point sizes and goes into
 * the formats other than GIF.
 */
#include "compatBitmapImageRep.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace compat {

std::unique_ptr<BitmapImageRep> BitmapImageRep::Create(int width, int height, int bitsPerSample, int samplesPerPixel,
                                                       bool hasAlpha, bool planar, BitmapColorSpace space)
{
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return nullptr;
    if ((bitsPerSample != 1 && bitsPerSample != 8) || samplesPerPixel < 1 || samplesPerPixel > 4)
        return nullptr;
    // One-bit samples are packed eight to a byte, and the row arithmetic handles that for a single
    // grey sample only.
    if (bitsPerSample == 1 && (samplesPerPixel != 1 || space != BitmapColorSpace::Grey))
        return nullptr;
    // The constructor is private, so make_unique could not reach it.
    std::unique_ptr<BitmapImageRep> rep(new BitmapImageRep);
    rep->m_width = width;
    rep->m_height = height;
    rep->m_bits = bitsPerSample;
    rep->m_samples = samplesPerPixel;
    rep->m_alpha = hasAlpha;
    // With one sample both layouts are the same, so the bitmap counts as interleaved and has one
    // plane.
    rep->m_planar = planar && samplesPerPixel > 1;
    rep->m_space = space;
    rep->m_pointsWide = width;
    rep->m_pointsHigh = height;
    // BytesPerRow and Planes read the fields set above, so this has to come after them.
    const std::size_t plane = rep->BytesPerRow() * static_cast<std::size_t>(height);
    // Tested before anything is allocated. 16384 by 16384 pixels of four samples is exactly 2^30
    // bytes and passes; 32767 by 32767 of four samples is refused although each side is allowed.
    if (plane * static_cast<std::size_t>(rep->Planes()) > kMaxBitmapBytes)
        return nullptr;
    rep->m_planes.assign(static_cast<std::size_t>(rep->Planes()), std::vector<std::uint8_t>(plane, 0));
    return rep;
}

// Rows follow each other without padding beyond the last whole byte. Ten one-bit pixels take (10 +
// 7) / 8 = 2 bytes; ten RGBA pixels take 40 interleaved, or 10 in each plane when planar.
std::size_t BitmapImageRep::BytesPerRow() const
{
    if (m_bits == 1)
        return (static_cast<std::size_t>(m_width) + 7) / 8;
    return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_planar ? 1 : m_samples);
}

// Neither argument is checked: the row must be below PixelsHigh and the plane below Planes, so the
// plane is 0 for an interleaved bitmap.
std::uint8_t* BitmapImageRep::Row(int row, int plane)
{
    return m_planes[static_cast<std::size_t>(plane)].data() + BytesPerRow() * static_cast<std::size_t>(row);
}

const std::uint8_t* BitmapImageRep::Row(int row, int plane) const
{
    return m_planes[static_cast<std::size_t>(plane)].data() + BytesPerRow() * static_cast<std::size_t>(row);
}

// Changes only the resolution the bitmap states; the samples stay as they are.
void BitmapImageRep::SetSize(double pointsWide, double pointsHigh)
{
    m_pointsWide = pointsWide;
    m_pointsHigh = pointsHigh;
}

// 600 pixels over 144 points give 72 * 600 / 144 = 300 dots per inch. A size of zero or less falls
// back to 72, which also avoids dividing by zero.
double BitmapImageRep::ResolutionX() const { return m_pointsWide > 0 ? 72.0 * m_width / m_pointsWide : 72.0; }
double BitmapImageRep::ResolutionY() const { return m_pointsHigh > 0 ? 72.0 * m_height / m_pointsHigh : 72.0; }

// The one place where the colour spaces and layouts are turned into RGBA. The coordinates are not
// checked and must lie inside the bitmap.
void BitmapImageRep::GetRGBA(int x, int y, std::uint8_t rgba[4]) const
{
    // Reads one 8-bit sample; one-bit pixels must not go through here. In an interleaved bitmap
    // with four samples, sample 1 of pixel 2 is byte 2 * 4 + 1 = 9 of the row.
    const auto sample = [&](int s) -> std::uint8_t {
        if (m_planar)
            return Row(y, s)[x];
        return Row(y)[static_cast<std::size_t>(x) * static_cast<std::size_t>(m_samples) + static_cast<std::size_t>(s)];
    };
    // Opaque unless a case below finds an alpha sample; CMYK leaves it so.
    rgba[3] = 255;
    switch (m_space) {
    case BitmapColorSpace::Grey: {
        std::uint8_t v = 0;
        // The leftmost pixel is the highest bit: pixel 10 is in byte 1 under the mask 0x80 >> 2 =
        // 0x20. A set bit is ink and so gives 0, black.
        if (m_bits == 1)
            v = (Row(y)[x / 8] & (0x80 >> (x % 8))) != 0 ? 0 : 255;
        else
            v = sample(0);
        rgba[0] = rgba[1] = rgba[2] = v;
        if (m_alpha && m_samples > 1)
            rgba[3] = sample(1);
        break;
    }
    case BitmapColorSpace::RGB:
        // With fewer than three samples the colour is black, so no sample beyond the pixel is
        // read.
        for (int s = 0; s < 3; ++s)
            rgba[s] = m_samples >= 3 ? sample(s) : 0;
        if (m_alpha && m_samples == 4)
            rgba[3] = sample(3);
        break;
    case BitmapColorSpace::CMYK: {
        // Here k is the light that black lets through. With cyan 0 and black 55 it is 200, and red
        // becomes (255 * 200 + 127) / 255 = 200; the 127 rounds to nearest.
        const int k = 255 - sample(3);
        for (int s = 0; s < 3; ++s)
            rgba[s] = static_cast<std::uint8_t>(((255 - sample(s)) * k + 127) / 255);
        break;
    }
    }
}

namespace {

// A row of straight RGB, composited over white (for formats without transparency).
void RGBRowOverWhite(const BitmapImageRep& bitmap, int y, std::uint8_t* out)
{
    for (int x = 0; x < bitmap.PixelsWide(); ++x) {
        std::uint8_t p[4];
        bitmap.GetRGBA(x, y, p);
        for (int s = 0; s < 3; ++s)
            out[3 * x + s] = static_cast<std::uint8_t>((p[s] * p[3] + 255 * (255 - p[3]) + 127) / 255);
    }
}

// 72 dots per inch become 2835 per metre. The clamp keeps extreme resolutions within a 32-bit
// field and above zero.
long DotsPerMeter(double dpi) { return std::lround(std::clamp(dpi, 1.0, 1e6) / 0.0254); }

// ---- PNG ----

void PNGAppend(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void PNGFlush(png_structp) { }

// libpng requires that an error handler does not return, so this jumps to the setjmp in
// UnderPNGErrors.
void PNGError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PNGWarning(png_structp, png_const_charp) { }

// Runs the body with libpng's errors jumping back here; false when one did.
bool UnderPNGErrors(png_structp png, const std::function<void()>& body)
{
    // The setjmp has to sit in a function that is still running when the jump comes, which is why
    // the libpng calls are passed in as a body. The jump runs no destructors, so the body must not
    // own objects that need one.
    if (setjmp(png_jmpbuf(png)))
        return false;
    body();
    return true;
}

std::string EncodePNG(const BitmapImageRep& bitmap)
{
    const bool grey = bitmap.ColorSpace() == BitmapColorSpace::Grey;
    // Only RGB bitmaps keep their alpha in the file. Grey is written as its value alone, and CMYK
    // is converted to opaque RGB.
    const bool alpha = bitmap.ColorSpace() == BitmapColorSpace::RGB && bitmap.HasAlpha();
    const int channels = grey ? 1 : alpha ? 4 : 3;
    std::string out;
    // Allocated outside the guarded body, so an error that jumps out of it still leaves the vector
    // to be freed normally. Four bytes per pixel are enough for three or four channels.
    std::vector<std::uint8_t> row(grey ? bitmap.BytesPerRow() : static_cast<std::size_t>(bitmap.PixelsWide()) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGError, PNGWarning);
    if (png == nullptr)
        return {};
    png_infop info = png_create_info_struct(png);
    const bool ok =
        info != nullptr && UnderPNGErrors(png, [&] {
            png_set_write_fn(png, &out, PNGAppend, PNGFlush);
            const int colorType = grey ? PNG_COLOR_TYPE_GRAY : alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
            png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.PixelsWide()),
                         static_cast<png_uint_32>(bitmap.PixelsHigh()), bitmap.BitsPerSample() == 1 ? 1 : 8, colorType,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_set_pHYs(png, info, static_cast<png_uint_32>(DotsPerMeter(bitmap.ResolutionX())),
                         static_cast<png_uint_32>(DotsPerMeter(bitmap.ResolutionY())), PNG_RESOLUTION_METER);
            // The header and resolution set above go out here, so they have to be complete by now.
            png_write_info(png, info);
            // PNG's one-bit grey is 1 for white; ours is 1 for ink.
            if (bitmap.BitsPerSample() == 1)
                png_set_invert_mono(png);
            // One-bit rows are copied packed, as they are stored, and libpng inverts them on the
            // way out. For the others GetRGBA delivers four bytes, of which the first one, three
            // or four are kept.
            for (int y = 0; y < bitmap.PixelsHigh(); ++y) {
                if (grey && bitmap.BitsPerSample() == 1) {
                    std::memcpy(row.data(), bitmap.Row(y), bitmap.BytesPerRow());
                } else {
                    for (int x = 0; x < bitmap.PixelsWide(); ++x) {
                        std::uint8_t p[4];
                        bitmap.GetRGBA(x, y, p);
                        std::memcpy(&row[static_cast<std::size_t>(x) * static_cast<std::size_t>(channels)], p,
                                    static_cast<std::size_t>(channels));
                    }
                }
                png_write_row(png, row.data());
            }
            png_write_end(png, info);
        });
    // Reached after success and after an error alike, so the libpng structures are freed in both
    // cases. Bytes already written are dropped on failure.
    png_destroy_write_struct(&png, &info);
    return ok ? out : std::string();
}

// ---- JPEG ----

struct JPEGError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg expects error_exit not to return; this one lands in the setjmp of EncodeJPEG.
void JPEGFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JPEGError*>(info->err)->jump, 1); }
void JPEGMessage(j_common_ptr) { }

std::string EncodeJPEG(const BitmapImageRep& bitmap)
{
    const bool grey = bitmap.ColorSpace() == BitmapColorSpace::Grey;
    // Created before the setjmp, so a jump back does not skip its destructor. Three bytes per
    // pixel are enough for grey as well.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bitmap.PixelsWide()) * 3);
    jpeg_compress_struct info{};
    JPEGError error{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JPEGFail;
    error.manager.output_message = JPEGMessage;
    // Set before the first libjpeg call that can fail, because even creating the compressor may
    // end in JPEGFail.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(bitmap.PixelsWide());
    info.image_height = static_cast<JDIMENSION>(bitmap.PixelsHigh());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space and component count, so those come first. The
    // call also resets the density, so quality and density have to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.density_unit = 1;
    // The file holds whole dots per inch in 16 bits, so 72.4 is written as 72 and anything below 1
    // as 1.
    info.X_density = static_cast<UINT16>(std::clamp(std::lround(bitmap.ResolutionX()), 1L, 65535L));
    info.Y_density = static_cast<UINT16>(std::clamp(std::lround(bitmap.ResolutionY()), 1L, 65535L));
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < bitmap.PixelsHigh(); ++y) {
        // Grey takes the first colour byte without looking at alpha; the other colour spaces are
        // blended over white because JPEG has no transparency.
        if (grey) {
            for (int x = 0; x < bitmap.PixelsWide(); ++x) {
                std::uint8_t p[4];
                bitmap.GetRGBA(x, y, p);
                row[static_cast<std::size_t>(x)] = p[0];
            }
        } else {
            RGBRowOverWhite(bitmap, y, row.data());
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // The memory destination sets the final buffer and size only when compression finishes, so the
    // string is made after this call.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    // The buffer was allocated by libjpeg for the caller; destroying the compressor does not free
    // it.
    std::free(buffer);
    return out;
}

// ---- BMP ----

void PutLE(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// 24 bits per pixel, rows bottom up, each padded to four bytes.
std::string EncodeBMP(const BitmapImageRep& bitmap)
{
    const std::size_t w = static_cast<std::size_t>(bitmap.PixelsWide());
    // Five pixels are 15 bytes, and (15 + 3) / 4 * 4 = 16 gives one byte of padding.
    const std::size_t stride = (w * 3 + 3) / 4 * 4;
    const std::size_t pixels = stride * static_cast<std::size_t>(bitmap.PixelsHigh());
    // The file's size field has 32 bits. A one-bit bitmap grows 24-fold here, so its small size in
    // memory says little about the file.
    if (pixels + 54 > 0xFFFFFFFFu)
        return {};
    std::string out;
    out.reserve(54 + pixels);
    out += "BM";
    // The fields up to the pixel rows add up to 54 bytes, which is why 54 is both part of the file
    // size and the offset of the pixels. The 40 below covers the header from that field on.
    PutLE(out, static_cast<std::uint32_t>(54 + pixels), 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, static_cast<std::uint32_t>(w), 4);
    PutLE(out, static_cast<std::uint32_t>(bitmap.PixelsHigh()), 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);  // no compression
    PutLE(out, static_cast<std::uint32_t>(pixels), 4);
    PutLE(out, static_cast<std::uint32_t>(DotsPerMeter(bitmap.ResolutionX())), 4);
    PutLE(out, static_cast<std::uint32_t>(DotsPerMeter(bitmap.ResolutionY())), 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    std::vector<std::uint8_t> rgb(w * 3);
    // Only the first 3 * w bytes are overwritten for each row, so the padding stays zero.
    std::string row(stride, '\0');
    for (int y = bitmap.PixelsHigh() - 1; y >= 0; --y) {
        RGBRowOverWhite(bitmap, y, rgb.data());
        for (std::size_t x = 0; x < w; ++x) {
            // BMP stores blue, green, red, so the first and third bytes change places.
            row[3 * x] = static_cast<char>(rgb[3 * x + 2]);
            row[3 * x + 1] = static_cast<char>(rgb[3 * x + 1]);
            row[3 * x + 2] = static_cast<char>(rgb[3 * x]);
        }
        out += row;
    }
    return out;
}

// ---- GIF ----

struct Palette {
    std::vector<std::array<std::uint8_t, 3>> colors;
    int transparent = -1;
};

// The colours of the cube with six levels per channel, then the greys between its levels.
constexpr int kCubeLevels = 6;
// The cube has 6 * 6 * 6 = 216 colours; with 38 greys that makes 254, so a transparent entry still
// fits into 256.
constexpr int kExtraGreys = 38;

// Rounds a channel to one of the cube's levels 0 to 5, which stand 51 apart: 127 gives 762 / 255 =
// 2 and 128 gives 767 / 255 = 3.
int Nearest6(int v) { return (v * (kCubeLevels - 1) + 127) / 255; }

// Pixels as palette indexes: the exact colours when at most 255 are used (one index is kept
// for transparency), else the fixed cube and grey ramp, each pixel taking the nearer.
std::vector<std::uint8_t> Indexed(const BitmapImageRep& bitmap, Palette& palette)
{
    const int w = bitmap.PixelsWide(), h = bitmap.PixelsHigh();
    std::vector<std::uint32_t> colors(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // A packed colour never uses the top byte, so this mark cannot be mistaken for a pixel's
    // colour.
    constexpr std::uint32_t kClear = 0xFF000000u;
    bool clear = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t p[4];
            bitmap.GetRGBA(x, y, p);
            // GIF pixels are either opaque or clear. Alpha below 128 makes a pixel clear; from 128
            // up its colour is kept as it is, without blending.
            const std::uint32_t c =
                p[3] < 128 ? kClear : (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
            clear = clear || c == kClear;
            colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = c;
        }
    std::unordered_map<std::uint32_t, std::uint8_t> exact;
    bool usesExact = true;
    for (const std::uint32_t c : colors) {
        if (c == kClear || exact.count(c) != 0)
            continue;
        // The 256th distinct colour ends the exact attempt. Up to 255 fit indexes 0 to 254, and
        // 255 remains for transparency.
        if (exact.size() == 255) {
            usesExact = false;
            break;
        }
        // The size before insertion is the new index, so colours are numbered in the order in
        // which they first appear.
        exact.emplace(c, static_cast<std::uint8_t>(exact.size()));
    }
    std::vector<std::uint8_t> indexes(colors.size());
    if (usesExact) {
        palette.colors.resize(exact.size());
        for (const auto& [c, i] : exact)
            palette.colors[i] = {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                 static_cast<std::uint8_t>(c)};
        // Clear pixels get 0 only for now; the pass further down gives them the transparent index.
        for (std::size_t i = 0; i < colors.size(); ++i)
            indexes[i] = colors[i] == kClear ? 0 : exact[colors[i]];
    } else {
        // Red varies slowest and blue fastest. The index formula used below for the nearest cube
        // colour relies on this order.
        for (int r = 0; r < kCubeLevels; ++r)
            for (int g = 0; g < kCubeLevels; ++g)
                for (int b = 0; b < kCubeLevels; ++b)
                    palette.colors.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                                              static_cast<std::uint8_t>(b * 51)});
        std::vector<int> greys;
        for (int i = 1; i <= kExtraGreys + 5; ++i) {
            // The ramp steps by a little under six: 5, 11, 17 and so on. Values that are cube
            // levels are skipped, and the list stops at kExtraGreys entries.
            const int v = i * 255 / (kExtraGreys + 6);
            if (v % 51 != 0 && static_cast<int>(greys.size()) < kExtraGreys) {
                greys.push_back(v);
                palette.colors.push_back(
                    {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)});
            }
        }
        // Squared distance between a palette colour and the pixel; only the comparison matters, so
        // no root is taken.
        const auto error = [](const std::array<std::uint8_t, 3>& a, int r, int g, int b) {
            return (a[0] - r) * (a[0] - r) + (a[1] - g) * (a[1] - g) + (a[2] - b) * (a[2] - b);
        };
        for (std::size_t i = 0; i < colors.size(); ++i) {
            if (colors[i] == kClear)
                continue;
            const int r = static_cast<int>((colors[i] >> 16) & 0xFF), g = static_cast<int>((colors[i] >> 8) & 0xFF),
                      b = static_cast<int>(colors[i] & 0xFF);
            // The nearest cube colour comes straight from the rounded channels. For a grey of 128
            // that is 153 in each channel, with an error of 3 * 25 * 25 = 1875.
            int best = (Nearest6(r) * kCubeLevels + Nearest6(g)) * kCubeLevels + Nearest6(b);
            const int grey = (r + g + b) / 3;
            // Only ramp greys within 3 of the pixel's mean are tried, and one wins only if it is
            // strictly nearer. For the grey of 128 the ramp's 127, with an error of 3, takes over
            // as index 216 + 21 = 237.
            for (std::size_t k = 0; k < greys.size(); ++k) {
                const int candidate = kCubeLevels * kCubeLevels * kCubeLevels + static_cast<int>(k);
                if (std::abs(greys[k] - grey) < 4 &&
                    error(palette.colors[static_cast<std::size_t>(candidate)], r, g, b) <
                        error(palette.colors[static_cast<std::size_t>(best)], r, g, b))
                    best = candidate;
            }
            indexes[i] = static_cast<std::uint8_t>(best);
        }
    }
    // Added last, so the indexes already given stay valid. Without clear pixels no entry is spent.
    if (clear) {
        palette.transparent = static_cast<int>(palette.colors.size());
        palette.colors.push_back({255, 255, 255});
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == kClear)
                indexes[i] = static_cast<std::uint8_t>(palette.transparent);
    }
    if (palette.colors.empty())
        palette.colors.push_back({255, 255, 255});
    return indexes;
}

// LZW codes, least significant bit first, in sub-blocks of at most 255 bytes.
class GIFCodeWriter {
public:
    explicit GIFCodeWriter(std::string& out)
        : m_out(out)
    {
    }
    void Put(int code, int bits)
    {
        // Fewer than 8 bits are pending before each call and a code has at most 12, so 32 bits are
        // ample. Code 4 and then code 1 in 3 bits each leave 4 | 1 << 3 = 12 pending.
        m_bits |= static_cast<std::uint32_t>(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            Byte(static_cast<std::uint8_t>(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void Finish()
    {
        // The last bits go out as a whole byte with zeros above them, followed by the block that
        // is not yet full.
        if (m_count > 0)
            Byte(static_cast<std::uint8_t>(m_bits & 0xFF));
        if (!m_block.empty()) {
            m_out += static_cast<char>(m_block.size());
            m_out += m_block;
        }
        // A sub-block of length zero ends the image data.
        m_out += '\0';
    }

private:
    void Byte(std::uint8_t b)
    {
        m_block += static_cast<char>(b);
        // The length is known only once a block is complete, so bytes wait in m_block and the
        // length goes in front. 255 is the most that one length byte can state.
        if (m_block.size() == 255) {
            m_out += static_cast<char>(255);
            m_out += m_block;
            m_block.clear();
        }
    }
    std::string& m_out;
    std::string m_block;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

// Greedy LZW: the longest sequence already in the table is held as a prefix code and written once
// the next pixel no longer extends it. The indexes must be below 1 << minCodeSize, since those
// codes stand for single pixels.
void GIFCompress(const std::vector<std::uint8_t>& indexes, int minCodeSize, std::string& out)
{
    out += static_cast<char>(minCodeSize);
    GIFCodeWriter writer(out);
    // With a minimum size of 2, codes 0 to 3 are pixels, 4 clears, 5 ends, 6 is the first table
    // entry, and codes start 3 bits wide.
    const int clearCode = 1 << minCodeSize, endCode = clearCode + 1;
    int codeSize = minCodeSize + 1, next = endCode + 1;
    // Maps a prefix code and the pixel after it to the code of the longer sequence.
    std::unordered_map<std::uint32_t, int> table;
    writer.Put(clearCode, codeSize);
    if (indexes.empty()) {
        writer.Put(endCode, codeSize);
        writer.Finish();
        return;
    }
    int prefix = indexes[0];
    for (std::size_t i = 1; i < indexes.size(); ++i) {
        // The prefix is below 4096 and the pixel takes 8 bits, so the pair fits in 20 bits and
        // each pair has its own key.
        const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | indexes[i];
        if (const auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        writer.Put(prefix, codeSize);
        // Codes have at most 12 bits. At a minimum size of 2, adding entry 8 makes next 9, and 9 >
        // 8 widens the codes to 4 bits.
        if (next < 4096) {
            table.emplace(key, next++);
            // The reader adds its entries one code later: it widens its codes once the entry it
            // has just added no longer fits.
            if (next > (1 << codeSize) && codeSize < 12)
                ++codeSize;
        } else {
            // The table is full: the clear code goes out at the old width, and only then do both
            // sides start again with an empty table and short codes.
            writer.Put(clearCode, codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            next = endCode + 1;
        }
        // The pixel that did not fit was not part of the code just written, so it begins the next
        // sequence.
        prefix = indexes[i];
    }
    writer.Put(prefix, codeSize);
    // No entry was added for the last code, so the reader's table has now caught up. Hence >= here
    // against > in the loop: with next at 8 and 3-bit codes, the end code already takes 4 bits.
    if (next >= (1 << codeSize) && codeSize < 12)
        ++codeSize;
    writer.Put(endCode, codeSize);
    writer.Finish();
}

std::string EncodeGIF(const BitmapImageRep& bitmap)
{
    // Width and height are stored in two bytes each.
    if (bitmap.PixelsWide() > 65535 || bitmap.PixelsHigh() > 65535)
        return {};
    Palette palette;
    const std::vector<std::uint8_t> indexes = Indexed(bitmap, palette);
    // The table length must be a power of two: five colours need bits = 3 and so eight entries. At
    // most 256 colours come from Indexed, so bits never exceeds 8.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.colors.size()))
        ++bits;
    std::string out = "GIF89a";
    PutLE(out, static_cast<std::uint32_t>(bitmap.PixelsWide()), 2);
    PutLE(out, static_cast<std::uint32_t>(bitmap.PixelsHigh()), 2);
    out += static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1));  // global table, its size
    out += '\0';  // background colour index
    out += '\0';  // square pixels
    // The header has announced 1 << bits entries, so the rest is filled with black that no pixel
    // refers to.
    for (int i = 0; i < (1 << bits); ++i) {
        const auto c = i < static_cast<int>(palette.colors.size()) ? palette.colors[static_cast<std::size_t>(i)]
                                                                   : std::array<std::uint8_t, 3>{0, 0, 0};
        out.append(reinterpret_cast<const char*>(c.data()), 3);
    }
    if (palette.transparent >= 0) {
        out += "\x21\xF9\x04\x01";  // graphic control: transparency on
        // Zero bytes are appended one by one; inside the literal above they would end the string
        // early.
        PutLE(out, 0, 2);
        out += static_cast<char>(palette.transparent);
        out += '\0';
    }
    out += ',';
    PutLE(out, 0, 4);
    PutLE(out, static_cast<std::uint32_t>(bitmap.PixelsWide()), 2);
    PutLE(out, static_cast<std::uint32_t>(bitmap.PixelsHigh()), 2);
    out += '\0';
    // GIF does not allow a minimum code size below 2, so a two-colour image still uses 2 although
    // its table needs only one bit.
    GIFCompress(indexes, std::max(2, bits), out);
    out += ';';
    return out;
}

// ---- TIFF ----

struct MemoryTIFF {
    std::string buffer;
    std::uint64_t position = 0;
};

// Reports zero bytes read; the file is opened for writing only.
tsize_t TIFFReadNothing(thandle_t, tdata_t, tsize_t) { return 0; }
tsize_t TIFFWriteMemory(thandle_t handle, tdata_t data, tsize_t size)
{
    auto* file = static_cast<MemoryTIFF*>(handle);
    return static_cast<tsize_t>(MemoryTIFFWrite(file->buffer, file->position, data, static_cast<std::size_t>(size)));
}
// The offset arrives unsigned, so a step backwards looks like a huge number; the cast gives it
// back its sign.
toff_t TIFFSeekMemory(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryTIFF*>(handle);
    return MemoryTIFFSeek(file->buffer, file->position, static_cast<std::int64_t>(offset), whence);
}
// Nothing to close: the buffer belongs to EncodeTIFF and is still needed after TIFFClose.
int TIFFCloseNothing(thandle_t) { return 0; }
toff_t TIFFSizeMemory(thandle_t handle) { return static_cast<MemoryTIFF*>(handle)->buffer.size(); }
// Zero tells libtiff that the file cannot be mapped, so it stays with the read and write
// callbacks.
int TIFFMapNothing(thandle_t, tdata_t*, toff_t*) { return 0; }
void TIFFUnmapNothing(thandle_t, tdata_t, toff_t) { }

// Writes the samples as they are stored, without GetRGBA: CMYK stays CMYK, alpha is kept and
// planar bitmaps stay planar.
std::string EncodeTIFF(const BitmapImageRep& bitmap, TIFFCompression compression)
{
    // libtiff reports through process-wide handlers; a failure shows in the result instead.
    const TIFFErrorHandler oldError = TIFFSetErrorHandler(nullptr);
    const TIFFErrorHandler oldWarning = TIFFSetWarningHandler(nullptr);
    MemoryTIFF file;
    TIFF* tif = TIFFClientOpen("bitmap", "w", &file, TIFFReadNothing, TIFFWriteMemory, TIFFSeekMemory, TIFFCloseNothing,
                               TIFFSizeMemory, TIFFMapNothing, TIFFUnmapNothing);
    bool ok = tif != nullptr;
    if (ok) {
        const bool bilevel = bitmap.BitsPerSample() == 1;
        const int samples = bitmap.SamplesPerPixel();
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(bitmap.PixelsWide()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(bitmap.PixelsHigh()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(bitmap.BitsPerSample()));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(samples));
        // This has to match the loop below, which writes one whole plane after the other when the
        // bitmap is planar and a single plane otherwise.
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, bitmap.IsPlanar() ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(bitmap.ResolutionX()));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(bitmap.ResolutionY()));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        switch (bitmap.ColorSpace()) {
        case BitmapColorSpace::Grey:
            // Ink is 1 in a one-bit bitmap: white is zero.
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, bilevel ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);
            break;
        case BitmapColorSpace::RGB:
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            if (samples == 4) {
                // The alpha is straight, so it is declared as unassociated; readers would
                // otherwise take the colours as premultiplied.
                const std::uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
                TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
            }
            break;
        case BitmapColorSpace::CMYK:
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
            TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
            break;
        }
        std::uint16_t method = COMPRESSION_NONE;
        switch (compression) {
        case TIFFCompression::None:
            method = COMPRESSION_NONE;
            break;
        case TIFFCompression::PackBits:
            method = COMPRESSION_PACKBITS;
            break;
        case TIFFCompression::CCITTFax3:
            // The fax methods code black and white rows only, so other bitmaps are written
            // uncompressed instead of failing.
            method = bilevel ? COMPRESSION_CCITTFAX3 : COMPRESSION_NONE;
            break;
        case TIFFCompression::CCITTFax4:
            method = bilevel ? COMPRESSION_CCITTFAX4 : COMPRESSION_NONE;
            break;
        case TIFFCompression::LZW:
            method = COMPRESSION_LZW;
            break;
        case TIFFCompression::Deflate:
            method = COMPRESSION_ADOBE_DEFLATE;
            break;
        }
        TIFFSetField(tif, TIFFTAG_COMPRESSION, method);
        // The strip size is worked out from the row size and the compression method, so those tags
        // must be set before this.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, static_cast<std::uint32_t>(-1)));
        std::vector<std::uint8_t> row(bitmap.BytesPerRow());
        for (int plane = 0; ok && plane < bitmap.Planes(); ++plane)
            for (int y = 0; ok && y < bitmap.PixelsHigh(); ++y) {
                // TIFFWriteScanline takes a pointer that is not const, so it gets a copy and the
                // bitmap stays untouched.
                std::memcpy(row.data(), bitmap.Row(y, plane), row.size());
                ok = TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y),
                                       static_cast<std::uint16_t>(plane)) == 1;
            }
        // Closing flushes the last strip and writes the directory through the callbacks, so the
        // buffer is complete only after this. It also runs after a failed row, to free libtiff's
        // memory.
        TIFFClose(tif);
    }
    // The caller's handlers come back on success and failure alike, as both paths lead here.
    TIFFSetErrorHandler(oldError);
    TIFFSetWarningHandler(oldWarning);
    return ok ? file.buffer : std::string();
}

}  // namespace

std::string BitmapImageRepRepresentation(const BitmapImageRep& bitmap, BitmapFileType type, TIFFCompression compression)
{
    switch (type) {
    case BitmapFileType::PNG:
        return EncodePNG(bitmap);
    case BitmapFileType::JPEG:
        return EncodeJPEG(bitmap);
    case BitmapFileType::BMP:
        return EncodeBMP(bitmap);
    case BitmapFileType::GIF:
        return EncodeGIF(bitmap);
    case BitmapFileType::TIFF:
        return EncodeTIFF(bitmap, compression);
    }
    return {};
}

std::size_t MemoryTIFFWrite(std::string& buffer, std::uint64_t& position, const void* data, std::size_t size)
{
    // Beyond 2 GiB nothing is written and the 0 counts as a failed write, so a stray seek cannot
    // make the padding below fill memory.
    if (position > kMaxBitmapBytes * 2)
        return 0;
    const std::size_t at = static_cast<std::size_t>(position);
    // With 4 bytes in the buffer, position 6 and 2 bytes to write, this pads to 6, the next step
    // extends to 8, and the position ends at 8.
    if (buffer.size() < at)
        buffer.resize(at, '\0');
    if (at + size > buffer.size())
        buffer.resize(at + size);
    // The pointer may be null when there is nothing to copy. Even then the buffer has already been
    // padded up to the position.
    if (size > 0)
        std::memcpy(buffer.data() + at, data, size);
    position += size;
    return size;
}

// Moves only the position; a gap past the end is filled by the next write.
std::uint64_t MemoryTIFFSeek(const std::string& buffer, std::uint64_t& position, std::int64_t offset, int whence)
{
    switch (whence) {
    case SEEK_SET:
        position = static_cast<std::uint64_t>(offset);
        break;
    case SEEK_CUR:
        // Unsigned addition wraps, so a negative offset moves back: from 10 by -2 gives 8. The
        // same holds from the end, where 100 bytes and -4 give 96.
        position += static_cast<std::uint64_t>(offset);
        break;
    case SEEK_END:
        position = buffer.size() + static_cast<std::uint64_t>(offset);
        break;
    default:
        break;
    }
    return position;
}

}  // namespace compat
