// Bitmap image representations and their file encoders: an uncompressed bitmap of grey, RGB(A)
// or CMYK samples (8 bits, or 1 bit for grey) with a size in points that states its resolution,
// and its bytes as PNG (libpng), JPEG (libjpeg), TIFF (libtiff), GIF (our own LZW) and BMP.
//
// A one-bit grey bitmap stores 1 for ink (a dark pixel) and 0 for paper, whatever the file
// format's own convention; the encoders translate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace compat {

enum class BitmapColorSpace { Grey, RGB, CMYK };

enum class BitmapFileType { PNG, GIF, JPEG, BMP, TIFF };

enum class TIFFCompression { None, PackBits, CCITTFax3, CCITTFax4, LZW, Deflate };

// Bitmaps above this many pixels on a side, or of more than kMaxBitmapBytes of samples, are not
// made: a drawing at a high resolution fails with a clear status instead of exhausting memory.
inline constexpr int kMaxBitmapSide = 32767;
inline constexpr std::size_t kMaxBitmapBytes = std::size_t{1} << 30;

class BitmapImageRep {
public:
    // Null when the size is not positive or too large. Samples start at 0 (transparent black,
    // or ink for one bit).
    static std::unique_ptr<BitmapImageRep> Create(int width, int height, int bitsPerSample, int samplesPerPixel,
                                                  bool hasAlpha, bool planar, BitmapColorSpace space);

    int PixelsWide() const { return m_width; }
    int PixelsHigh() const { return m_height; }
    int BitsPerSample() const { return m_bits; }
    int SamplesPerPixel() const { return m_samples; }
    bool HasAlpha() const { return m_alpha; }
    bool IsPlanar() const { return m_planar; }
    BitmapColorSpace ColorSpace() const { return m_space; }
    // Bytes of one row of one plane (packed bits for one bit per sample).
    std::size_t BytesPerRow() const;
    int Planes() const { return m_planar ? m_samples : 1; }
    std::uint8_t* Row(int row, int plane = 0);
    const std::uint8_t* Row(int row, int plane = 0) const;

    // The size in points; a new bitmap is one point per pixel (72 dots per inch).
    double PointsWide() const { return m_pointsWide; }
    double PointsHigh() const { return m_pointsHigh; }
    void SetSize(double pointsWide, double pointsHigh);
    // Dots per inch across and down, from the pixel and point sizes.
    double ResolutionX() const;
    double ResolutionY() const;

    // The pixel (x, y) as straight (not premultiplied) red, green, blue and alpha.
    void GetRGBA(int x, int y, std::uint8_t rgba[4]) const;

private:
    BitmapImageRep() = default;

    int m_width = 0;
    int m_height = 0;
    int m_bits = 8;
    int m_samples = 4;
    bool m_alpha = true;
    bool m_planar = false;
    BitmapColorSpace m_space = BitmapColorSpace::RGB;
    double m_pointsWide = 0;
    double m_pointsHigh = 0;
    std::vector<std::vector<std::uint8_t>> m_planes;
};

// The bitmap's file bytes; empty when the format cannot hold it or the encoder fails. The
// compression is TIFF's (fax only for one bit per pixel); the other formats ignore it.
std::string BitmapImageRepRepresentation(const BitmapImageRep& bitmap, BitmapFileType type,
                                         TIFFCompression compression = TIFFCompression::None);

// The write and seek rules of a TIFF output held in memory: writing past the end pads with zero
// bytes, writing inside overwrites (and extends); seek whence 0 sets, 1 adds, 2 counts from the
// end, any other value leaves the position. Both answer what libtiff's client callbacks do.
std::size_t MemoryTIFFWrite(std::string& buffer, std::uint64_t& position, const void* data, std::size_t size);
std::uint64_t MemoryTIFFSeek(const std::string& buffer, std::uint64_t& position, std::int64_t offset, int whence);

}  // namespace compat
