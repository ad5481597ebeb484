// The bitmap encoders judged by readers that are not ours: gdk-pixbuf decodes PNG, GIF, BMP and
// JPEG, libtiff reads TIFF back with its tags.

#include "compatBitmapImageRep.h"

#include "BitmapReadBack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace compat;
using bitmapreadback::Decode;
using bitmapreadback::TIFFFile;

namespace {

// A 3 x 2 RGBA bitmap: red, green, blue / white, clear, half-grey.
std::unique_ptr<BitmapImageRep> Sample()
{
    // The arguments run width, height, bits per sample, samples per pixel, alpha, planar, colour
    // space, so this is an interleaved bitmap with four bytes to a pixel.
    auto rep = BitmapImageRep::Create(3, 2, 8, 4, true, false, BitmapColorSpace::RGB);
    const std::uint8_t rows[2][12] = {{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255},
                                      {255, 255, 255, 255, 0, 0, 0, 0, 128, 128, 128, 255}};
    // Each row goes in through Row(y), 12 bytes for 3 pixels of 4 samples, so nothing here depends
    // on the distance between rows.
    for (int y = 0; y < 2; ++y)
        std::memcpy(rep->Row(y), rows[y], 12);
    return rep;
}

}  // namespace

// Checks row sizes, the default and derived resolution, and the arguments for which Create returns
// null.
TEST(BitmapImageRep, SizesRowsAndRefusals)
{
    auto one = BitmapImageRep::Create(33, 2, 1, 1, false, false, BitmapColorSpace::Grey);
    ASSERT_TRUE(one);
    // One-bit rows round up to whole bytes: 33 pixels need 4 bytes and one bit more, hence 5.
    EXPECT_EQ(one->BytesPerRow(), 5u);
    auto planar = BitmapImageRep::Create(15, 1, 8, 4, false, true, BitmapColorSpace::CMYK);
    ASSERT_TRUE(planar);
    // In a planar bitmap the row size counts one plane: 15 one-byte samples, not the 60 bytes of
    // all four.
    EXPECT_EQ(planar->BytesPerRow(), 15u);
    EXPECT_EQ(planar->Planes(), 4);
    EXPECT_DOUBLE_EQ(planar->ResolutionX(), 72);
    // The size is in points, 72 to the inch, so 15 pixels over 3.6 points give 15 * 72 / 3.6 =
    // 300. Until a size is set, one pixel counts as one point.
    planar->SetSize(3.6, 0.2);
    EXPECT_DOUBLE_EQ(planar->ResolutionX(), 300);
    EXPECT_FALSE(BitmapImageRep::Create(0, 1, 8, 4, true, false, BitmapColorSpace::RGB));
    EXPECT_FALSE(BitmapImageRep::Create(kMaxBitmapSide + 1, 1, 8, 4, true, false, BitmapColorSpace::RGB));
    EXPECT_FALSE(BitmapImageRep::Create(30000, 30000, 8, 4, true, false, BitmapColorSpace::RGB)) << "over 1 GB";
    EXPECT_FALSE(BitmapImageRep::Create(4, 4, 1, 3, false, false, BitmapColorSpace::RGB));
}

TEST(BitmapImageRep, LosslessFormatsKeepEveryPixel)
{
    auto rep = Sample();
    rep->SetSize(0.72, 0.48);  // 300 dpi
    for (const BitmapFileType type : {BitmapFileType::PNG, BitmapFileType::GIF, BitmapFileType::BMP}) {
        SCOPED_TRACE(static_cast<int>(type));
        const bitmapreadback::Picture d = Decode(BitmapImageRepRepresentation(*rep, type));
        ASSERT_EQ(d.width, 3);
        ASSERT_EQ(d.height, 2);
        // Listed row by row. Entry 4 is the clear pixel; its colours are never compared, so it
        // stays empty.
        const std::uint8_t expected[6][3] = {{255, 0, 0},     {0, 255, 0}, {0, 0, 255},
                                             {255, 255, 255}, {},          {128, 128, 128}};
        for (int i = 0; i < 6; ++i) {
            // Index i maps to column i % 3 and row i / 3, so the clear pixel, 4, is at (1, 1).
            const std::uint8_t* p = d.At(i % 3, i / 3);
            const bool clear = i == 4;
            if (type == BitmapFileType::BMP && clear) {
                EXPECT_EQ(p[0], 255) << "no transparency: over white";
                continue;
            }
            if (clear) {
                // Must hold before p[3] is read: with three channels that byte would belong to the
                // next pixel.
                ASSERT_EQ(d.channels, 4);
                EXPECT_EQ(p[3], 0);
                continue;
            }
            EXPECT_EQ(p[0], expected[i][0]) << i;
            EXPECT_EQ(p[1], expected[i][1]) << i;
            EXPECT_EQ(p[2], expected[i][2]) << i;
        }
        if (type == BitmapFileType::PNG) {
            EXPECT_EQ(d.xdpi, "300");
        }
    }
}

TEST(BitmapImageRep, GIFCompressionSurvivesTableResetsAndManyColours)
{
    // 64 colours in a pattern long enough to fill the code table several times over.
    auto rep = BitmapImageRep::Create(300, 200, 8, 4, true, false, BitmapColorSpace::RGB);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            std::uint8_t* p = rep->Row(y) + 4 * x;
            // c stays within 0 to 63 and is split into three two-bit fields, each scaled by 85 to
            // 0, 85, 170 or 255. For c = 27 the fields are 3, 2 and 1, giving the colour 255, 170,
            // 85. GIF's palette holds 256 entries, so all 64 colours fit and the comparison below
            // can be exact.
            const int c = (x * 7 + y * 13 + (x * y) % 11) % 64;
            p[0] = static_cast<std::uint8_t>((c & 3) * 85);
            p[1] = static_cast<std::uint8_t>(((c >> 2) & 3) * 85);
            p[2] = static_cast<std::uint8_t>((c >> 4) * 85);
            p[3] = 255;
        }
    bitmapreadback::Picture d = Decode(BitmapImageRepRepresentation(*rep, BitmapFileType::GIF));
    ASSERT_EQ(d.width, 300);
    ASSERT_EQ(d.height, 200);
    // Mismatches are counted and checked once, so a broken encoder gives one failure instead of up
    // to 60000. The three compared bytes leave alpha out.
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            wrong += std::memcmp(d.At(x, y), rep->Row(y) + 4 * x, 3) != 0;
    EXPECT_EQ(wrong, 0);

    // A smooth ramp of far more than 256 colours comes out close to each pixel.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            // The same bitmap is reused; alpha is not written again and keeps the 255 from the
            // first pattern.
            std::uint8_t* p = rep->Row(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(x * 255 / 299);
            p[1] = static_cast<std::uint8_t>(y * 255 / 199);
            p[2] = static_cast<std::uint8_t>((x + y) % 256);
        }
    d = Decode(BitmapImageRepRepresentation(*rep, BitmapFileType::GIF));
    ASSERT_EQ(d.width, 300);
    // Within the colour cube's half step (25.5) on each channel.
    int far = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            int e = 0;
            for (int s = 0; s < 3; ++s)
                e += (d.At(x, y)[s] - rep->Row(y)[4 * x + s]) * (d.At(x, y)[s] - rep->Row(y)[4 * x + s]);
            // The limit is on the summed squares of the three channels, 3 * 26 * 26 = 2028, with
            // 25.5 rounded up. A single channel may thus be off by up to 45 (2025) if the other
            // two are nearly exact.
            far += e > 3 * 26 * 26;
        }
    EXPECT_EQ(far, 0);
}

TEST(BitmapImageRep, JPEGIsCloseAndStatesItsResolution)
{
    // One flat colour leaves no edges for the lossy compression to smear, so a small tolerance is
    // enough at the pixel read below.
    auto rep = BitmapImageRep::Create(16, 16, 8, 4, true, false, BitmapColorSpace::RGB);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = rep->Row(y) + 4 * x;
            p[0] = 200, p[1] = 40, p[2] = 40, p[3] = 255;
        }
    // 16 pixels over 8 points give 16 * 72 / 8 = 144.
    rep->SetSize(8, 8);  // 144 dpi
    const bitmapreadback::Picture d = Decode(BitmapImageRepRepresentation(*rep, BitmapFileType::JPEG));
    ASSERT_EQ(d.width, 16);
    EXPECT_NEAR(d.At(8, 8)[0], 200, 6);
    EXPECT_NEAR(d.At(8, 8)[1], 40, 6);
    EXPECT_EQ(d.xdpi, "144");
}

TEST(BitmapImageRep, TIFFCarriesItsColourModelCompressionAndResolution)
{
    auto mono = BitmapImageRep::Create(10, 3, 1, 1, false, false, BitmapColorSpace::Grey);
    // The highest bit of a byte is the leftmost pixel, and a set bit is ink, which is why the file
    // must say MINISWHITE.
    mono->Row(1)[0] = 0x80;  // one ink pixel
    mono->SetSize(2.4, 0.72);  // 300 dpi
    {
        // The block closes and removes this file before the next TIFFFile opens; both use the same
        // path, which differs only by process.
        TIFFFile t(BitmapImageRepRepresentation(*mono, BitmapFileType::TIFF, TIFFCompression::CCITTFax4));
        ASSERT_NE(t.tif, nullptr);
        EXPECT_EQ(t.Get<std::uint32_t>(TIFFTAG_IMAGEWIDTH), 10u);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_PHOTOMETRIC), PHOTOMETRIC_MINISWHITE);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_COMPRESSION), COMPRESSION_CCITTFAX4);
        EXPECT_FLOAT_EQ(t.Get<float>(TIFFTAG_XRESOLUTION), 300);
        EXPECT_EQ(t.Row(0)[0], 0);
        // The mask keeps the first two pixels: 0x80 means the first is ink and the second is not.
        EXPECT_EQ(t.Row(1)[0] & 0xC0, 0x80);
    }
    auto cmyk = BitmapImageRep::Create(2, 1, 8, 4, false, true, BitmapColorSpace::CMYK);
    // The second argument of Row picks the plane, in the order C, M, Y, K. Only two samples are
    // written; the zeros expected below rely on Create clearing the rest.
    cmyk->Row(0, 3)[1] = 255;  // the second pixel black
    cmyk->Row(0, 0)[0] = 255;  // the first cyan
    {
        // Fax compression is asked for on an eight-bit bitmap, and the file is expected to come
        // out uncompressed rather than fail.
        TIFFFile t(BitmapImageRepRepresentation(*cmyk, BitmapFileType::TIFF, TIFFCompression::CCITTFax3));
        ASSERT_NE(t.tif, nullptr);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_PHOTOMETRIC), PHOTOMETRIC_SEPARATED);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_PLANARCONFIG), PLANARCONFIG_SEPARATE);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_COMPRESSION), COMPRESSION_NONE) << "fax is for one bit only";
        EXPECT_EQ(t.Row(0, 0), (std::vector<std::uint8_t>{255, 0}));
        EXPECT_EQ(t.Row(0, 3), (std::vector<std::uint8_t>{0, 255}));
    }
    std::uint8_t rgba[4];
    // Full cyan takes away red and leaves green at 255; full black, in the next pixel, takes every
    // colour to 0.
    cmyk->GetRGBA(0, 0, rgba);
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[1], 255);
    cmyk->GetRGBA(1, 0, rgba);
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[2], 0);
}

// Runs one buffer and one position p through a chain of seeks and writes; each expected value
// depends on the steps before it.
TEST(BitmapImageRep, MemoryTIFFWritePadsOverwritesAndSeeks)
{
    std::string buffer;
    std::uint64_t p = 0;
    // Seeking past the end moves only the position. The write that follows fills the gap of four
    // bytes with zeros.
    EXPECT_EQ(MemoryTIFFSeek(buffer, p, 4, SEEK_SET), 4u);
    EXPECT_EQ(MemoryTIFFWrite(buffer, p, "ab", 2), 2u);
    // The length is given because the text starts with a zero byte, at which a plain literal would
    // end.
    EXPECT_EQ(buffer, std::string("\0\0\0\0ab", 6));
    // The last write left p at 6, so 6 - 5 = 1. The three bytes written there replace 1 to 3 and
    // the length stays 6.
    EXPECT_EQ(MemoryTIFFSeek(buffer, p, -5, SEEK_CUR), 1u);
    MemoryTIFFWrite(buffer, p, "XYZ", 3);
    EXPECT_EQ(buffer, std::string("\0XYZab", 6));
    // Counted from the end, 6 - 1 = 5: the next write replaces the last byte and adds one, growing
    // the buffer to 7.
    EXPECT_EQ(MemoryTIFFSeek(buffer, p, -1, SEEK_END), 5u);
    MemoryTIFFWrite(buffer, p, "12", 2);
    EXPECT_EQ(buffer, std::string("\0XYZa12", 7));
    // The expected 7 is the position after the last write; that the whence is also 7 is a
    // coincidence.
    EXPECT_EQ(MemoryTIFFSeek(buffer, p, 100, 7), 7u) << "an unknown whence leaves the position";
}
