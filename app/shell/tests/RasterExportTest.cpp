// Bitmap export of a selection: pixel sizes following the scale and resolution, backgrounds and
// transparency, the TIFF colour models and compressions, the strip-by-strip TIFF writer, the
// export dispatcher's bitmap rows and bitmaps in PostScript. What is written is read back by
// gdk-pixbuf and libtiff.

#include "RasterExport.h"
#include "ExportDispatcher.h"
#include "FileTypeServices.h"
#include "TiffExport.h"

#include "ModelServices.h"

#include "AppModelTestBed.h"
#include "BitmapReadBack.h"

#include "CwPortBase.h"
#include "PostScriptSink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace testbed;
using bitmapreadback::Decode;
using bitmapreadback::Picture;
using bitmapreadback::TIFFFile;

namespace {

// A box that fills its bounds on ports as well as on PostScript sinks.
class PortBox : public FilledBox {
public:
    using FilledBox::FilledBox;
    // Takes the page's current scale when it is called, so the same box lands on different pixels
    // as an exporter changes the scale. The tests that compare the striped TIFF's pixels use this
    // class, because its colours have to arrive through a port.
    void DrawGraphicQD(CwPortBase*& port) const override
    {
        port->SetForeColor(GetColor());
        port->PaintRect(GetScale()->InternToCurRect(bounds));
    }
};

// A platform whose progress window the user stops.
class StoppingPlatform : public TestPlatform {
public:
    // The answer is yes from the first question on, so an export that asks is stopped at its
    // earliest check.
    bool StatusBarCancelled() override { return true; }
};

// Members are built before the constructor's body runs. The two service slots are therefore
// emptied first and then filled by the Install calls, and the page exists by the time a test
// starts.
struct RasterExportTest : ::testing::Test {
    RasterExportTest()
    {
        InstallFileTypeServices();
        InstallModelServices();
        // With no border the expected pixel sizes follow from the boxes' bounds alone.
        services.preferences->values["graphicsOutputBorder"] = ZVVariant(0.0);
    }

    // Bounds are in the order top, left, bottom, right, with 1440 units to the inch. {0, 0, 720,
    // 1440} is thus half an inch high and one inch wide. Without a page given, the box goes on the
    // fixture's own page.
    template <typename Box = FilledBox>
    Box* AddBox(const ZVObject::Rect& bounds, const RGBColor& color = RGBColor{0, 0, 0}, Page* on = nullptr)
    {
        Box* box = Make<Box>(on != nullptr ? *on : page);
        box->bounds = bounds;
        box->drawsGraphic = true;
        box->SetColor(ZVColor(color));
        return box;
    }
    void Prefer(const char* key, int value) { services.preferences->values[key] = ZVVariant(value); }
    // Needed beside the int overload so that true and false are stored as booleans and not as the
    // numbers 1 and 0.
    void Prefer(const char* key, bool value) { services.preferences->values[key] = ZVVariant(value); }

    // Runs the export dispatcher over the fixture's page and returns the bytes written. A test
    // that expects a failure must pass a status pointer; without one, a result other than 0 fails
    // the test here.
    std::string Convert(const char* type, double resolution = 0, std::int16_t* status = nullptr)
    {
        std::ostringstream out;
        FinderFileType code = 0;
        for (int i = 0; i < 4; ++i)
            code = (code << 8) | static_cast<unsigned char>(type[i]);
        // The code was packed with the first character in the highest byte: "PNGf" becomes
        // 0x504E4766. A resolution of 0 leaves the choice to the format or its preference.
        const std::int16_t s = ConvertTo(code, page.AllObjects(), &out, 0, resolution, 0);
        if (status != nullptr) {
            *status = s;
        } else {
            EXPECT_EQ(s, 0) << type;
        }
        return out.str();
    }

    TestServices services;
    ScopedService<ZvFileTypeService> fileTypes{ZvServices::FileTypes(), nullptr};
    ScopedService<ZvModelService> model{ZvServices::Model(), nullptr};
    TestDocument document;
    Page& page = document.NewPage();
};

}  // namespace

TEST_F(RasterExportTest, GrabbedPixelsFollowTheScale)
{
    struct Case {
        // At 20 units per pixel the first box's left edge 10 falls at 0.5 and its right edge 30 at
        // 1.5. Rounding outwards gives pixels 0 to 2, hence two columns for a box one pixel wide.
        ZVObject::Rect bounds;
        double scale;
        int width;
    } cases[] = {
        {{0, 10, 20, 30}, 20, 2},  // floor 0 to ceiling 2
        {{0, 0, 20, 1440}, 4.8, 300},  // one inch at 300 dpi
        {{0, 0, 20, 1440}, 20, 72},
        {{0, 0, 20, 1440}, 5, 288},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // A page of its own for each case, because the export takes all objects of the page and
        // earlier boxes would widen the picture.
        Page& own = document.NewPage();
        AddBox(c.bounds, RGBColor{0, 0, 0}, &own);
        std::int16_t status = -1;
        const auto bitmap = GrabImageRep(own.AllObjects(), c.scale, kGrabRGBA, true, true, status);
        EXPECT_EQ(status, 0);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->PixelsWide(), c.width);
        // Rounding to whole pixels may shift the stated resolution, so the tolerance is one
        // pixel's share of it. For 72 dpi over 2 pixels that is 36, for 300 dpi over 300 pixels it
        // is 1.
        EXPECT_NEAR(bitmap->ResolutionX(), 72 * 20 / c.scale, 72 * 20 / c.scale / c.width);
        EXPECT_DOUBLE_EQ(own.GetScale()->scale, 20) << "the page's scale is put back";
    }
}

TEST_F(RasterExportTest, PNGStatesItsResolutionAndKeepsUntouchedPixelsClear)
{
    AddBox({0, 0, 720, 1440});
    // Covers the left half of the black box. At 300 dpi that is columns 0 to 149, so column 10 is
    // read as red and column 200 as black.
    AddBox({0, 0, 720, 720}, RGBColor{0xFFFF, 0, 0});
    std::ostringstream out;
    ASSERT_EQ(SavePNG(page.AllObjects(), &out, 300), 0);
    const Picture png = Decode(out.str());
    ASSERT_EQ(png.width, 300);
    ASSERT_EQ(png.height, 150);
    EXPECT_EQ(png.xdpi, "300");
    ASSERT_EQ(png.channels, 4);
    EXPECT_EQ(png.At(10, 10)[0], 255);
    EXPECT_EQ(png.At(10, 10)[1], 0);
    EXPECT_EQ(png.At(200, 10)[0], 0);
    EXPECT_EQ(png.At(200, 10)[3], 255);

    // Drawn boxes cover everything here: with only a frame, the middle stays clear.
    Page& framedPage = document.NewPage();
    AddBox({0, 0, 20, 1440}, RGBColor{0, 0, 0}, &framedPage);
    AddBox({700, 0, 720, 1440}, RGBColor{0, 0, 0}, &framedPage);
    std::ostringstream framed;
    ASSERT_EQ(SavePNG(framedPage.AllObjects(), &framed, 72), 0);
    const Picture clear = Decode(framed.str());
    ASSERT_EQ(clear.height, 36);
    // The two bars are one pixel high each, at rows 0 and 35 of 36. Row 18 lies between them,
    // where alpha must still be 0.
    EXPECT_EQ(clear.At(36, 18)[3], 0);
}

// The two bars leave the middle of the picture undrawn, so the pixel read there shows what each
// format puts behind the objects.
TEST_F(RasterExportTest, AnExplicitDocumentBackgroundShowsInOpaqueFormatsOnly)
{
    document.SetBackgroundColor(ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xC0C0}));
    AddBox({0, 0, 20, 1440});
    AddBox({700, 0, 720, 1440});
    const Picture jpeg = Decode(Convert("JPEG"));
    ASSERT_EQ(jpeg.width, 72);
    // JPEG is lossy, so the colour is compared within 8 levels. The BMP below must match exactly.
    EXPECT_NEAR(jpeg.At(36, 18)[2], 0xC0, 8);
    EXPECT_NEAR(jpeg.At(36, 18)[0], 0xFF, 8);
    const Picture bmp = Decode(Convert("BMP "));
    ASSERT_EQ(bmp.width, 288) << "BMP always renders at 5 units per pixel";
    EXPECT_EQ(bmp.At(144, 72)[2], 0xC0);
    const Picture png = Decode(Convert("PNGf", 72));
    ASSERT_EQ(png.channels, 4);
    // The document's colour is set here too, yet the PNG keeps the undrawn middle transparent.
    EXPECT_EQ(png.At(36, 18)[3], 0);
}

TEST_F(RasterExportTest, GIFIsReducedToOnePixelPerPointAndHonoursItsPreferences)
{
    AddBox({0, 0, 720, 1440}, RGBColor{0, 0, 0xFFFF});
    // The page now spans 1000 units, which is 50 rows at 20 units each. The blue box fills rows 0
    // to 35 and this one rows 40 to 49, so row 38 is in the gap.
    AddBox({800, 0, 1000, 1440});
    Prefer("gifTransparent", true);
    Picture gif = Decode(Convert("GIFf"));
    ASSERT_EQ(gif.width, 72);
    ASSERT_EQ(gif.height, 50);
    EXPECT_EQ(gif.At(36, 10)[2], 255);
    ASSERT_EQ(gif.channels, 4);
    EXPECT_EQ(gif.At(36, 38)[3], 0) << "the gap between the boxes";
    Prefer("gifTransparent", false);
    // Nothing but the preference has changed since the first GIF. The gap is now filled, and with
    // white, as this document was given no background colour.
    gif = Decode(Convert("GIFf"));
    ASSERT_EQ(gif.width, 72);
    EXPECT_EQ(gif.At(36, 38)[0], 255) << "on white";
}

TEST_F(RasterExportTest, TIFFThroughThePlatformEncoderTakesColourAndCompressionFromThePreferences)
{
    AddBox({0, 0, 720, 1440}, RGBColor{0xFFFF, 0, 0});
    struct Case {
        // The preference numbers map onto libtiff's constants. Both 2 and 3 give PackBits, and 5
        // gives LZW here, while the striped writer turns the same 5 into Deflate. RGB carries four
        // samples, not three.
        int color, compression;
        std::uint16_t photometric, samples, planar, method;
    } cases[] = {
        {4, 5, PHOTOMETRIC_SEPARATED, 4, PLANARCONFIG_CONTIG, COMPRESSION_LZW},
        {2, 2, PHOTOMETRIC_RGB, 4, PLANARCONFIG_CONTIG, COMPRESSION_PACKBITS},
        {4, 3, PHOTOMETRIC_SEPARATED, 4, PLANARCONFIG_CONTIG, COMPRESSION_PACKBITS},
        {1, 4, PHOTOMETRIC_MINISWHITE, 1, PLANARCONFIG_CONTIG, COMPRESSION_CCITTFAX4},
        {1, 1, PHOTOMETRIC_MINISWHITE, 1, PLANARCONFIG_CONTIG, COMPRESSION_NONE},
    };
    for (const Case& c : cases) {
        // Joins both preferences into one number for the failure message: colour 4 with
        // compression 5 is traced as 45.
        SCOPED_TRACE(c.color * 10 + c.compression);
        Prefer("tiffColor", c.color);
        Prefer("tiffCompression", c.compression);
        std::ostringstream out;
        ASSERT_EQ(SaveTIFFOSX(page.AllObjects(), &out, 144), 0);
        TIFFFile t(out.str());
        ASSERT_NE(t.tif, nullptr);
        // The box is 1440 units wide, and 144 dpi means 10 units per pixel, so 144 pixels.
        EXPECT_EQ(t.Get<std::uint32_t>(TIFFTAG_IMAGEWIDTH), 144u);
        EXPECT_FLOAT_EQ(t.Get<float>(TIFFTAG_XRESOLUTION), 144);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_PHOTOMETRIC), c.photometric);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_SAMPLESPERPIXEL), c.samples);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_PLANARCONFIG), c.planar);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_COMPRESSION), c.method);
        std::vector<std::uint8_t> row;
        for (std::uint32_t r = 0; r <= 10; ++r)
            row = t.Row(r);  // in order: compressed strips are read from their start
        ASSERT_FALSE(row.empty());
        if (c.color == 4) {
            // Pure red in CMYK byte order: no cyan, full magenta, full yellow, no black.
            EXPECT_EQ(std::vector<std::uint8_t>(row.begin(), row.begin() + 4),
                      (std::vector<std::uint8_t>{0, 255, 255, 0}));
        }
        if (c.color == 1) {
            // With MINISWHITE a set bit is dark, so 0xFF says that the first eight pixels are all
            // ink.
            EXPECT_EQ(row[0], 0xFF) << "red is ink in one bit";
        }
    }
}

TEST_F(RasterExportTest, StriperScaleStripsAndRowBytes)
{
    struct Case {
        // The scale is 1440 divided by the resolution, held between 1 and 40 in these cases. 300
        // dpi gives 4.8; 20 dpi would give 72 but yields 40, and 2000 dpi would give 0.72 but
        // yields 1.
        double resolution;
        bool colour;
        ZVObject::Rect bounds;
        double scale;
        // Rows are padded to a multiple of four bytes: 10 colour pixels take 12 bytes, and 33
        // one-bit pixels need 5 bytes and take 8. A strip holds as many rows as fit the buffer,
        // 2097152 / 1000 = 2097, or the image's full height where that is less, as in the three
        // cases with 10.
        long width, bytesPerRow, rowsPerStrip;
    } cases[] = {
        {300, true, {0, 0, 48, 4800}, 4.8, 1000, 1000, 10},
        {20, true, {0, 0, 400, 400}, 40, 10, 12, 10},
        {2000, true, {0, 0, 3000, 1000}, 1, 1000, 1000, 2097},
        {1440, false, {0, 0, 10, 33}, 1, 33, 8, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        Page& own = document.NewPage();
        AddBox(c.bounds, RGBColor{0, 0, 0}, &own);
        {
            // The striper lives in a block of its own because it changes the page's scale while it
            // exists. The check after the block sees the scale once the striper is gone.
            const auto striper = ImageStriper::SCreate(nullptr, c.resolution, 2097152, c.colour, own.AllObjects());
            EXPECT_DOUBLE_EQ(striper->Scale(), c.scale);
            EXPECT_EQ(striper->Width(), c.width);
            EXPECT_EQ(striper->BytesPerRow(), c.bytesPerRow);
            EXPECT_EQ(striper->RowsPerStrip(), c.rowsPerStrip);
            EXPECT_EQ(striper->PaletteSize(), c.colour ? 256 : 2);
        }
        EXPECT_DOUBLE_EQ(own.GetScale()->scale, 20);
    }
}

TEST_F(RasterExportTest, StripedTIFFInSeparatePlanesAndInOneBit)
{
    // Five squares stacked from top to bottom, 100 units each. At 1440 dpi a unit is a pixel, so
    // the image is 100 wide and 500 high, and row / 100 names the square.
    AddBox<PortBox>({0, 0, 100, 100}, RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    AddBox<PortBox>({100, 0, 200, 100}, RGBColor{0xFFFF, 0, 0});
    AddBox<PortBox>({200, 0, 300, 100}, RGBColor{0, 0, 0});
    // This square and the next are looked at in the one-bit half alone, where they lie on either
    // side of the ink threshold.
    AddBox<PortBox>({300, 0, 400, 100}, RGBColor{0xCCCC, 0xCCCC, 0xCCCC});
    AddBox<PortBox>({400, 0, 500, 100}, RGBColor{0, 0, 0x8888});

    Prefer("tiffColor", 3);
    Prefer("tiffCompression", 5);
    const std::string separate = Convert("TIFF", 1440);
    {
        TIFFFile t(separate);
        ASSERT_NE(t.tif, nullptr);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_PLANARCONFIG), PLANARCONFIG_SEPARATE);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_COMPRESSION), COMPRESSION_DEFLATE);
        EXPECT_EQ(t.Get<std::uint32_t>(TIFFTAG_IMAGELENGTH), 500u);
        EXPECT_EQ(t.Get<std::uint32_t>(TIFFTAG_ROWSPERSTRIP), 1u);
        // White (0, 0, 0, 0), red (0, 255, 255, 0), black (0, 0, 0, 255), pixel 50 of rows 50 to
        // 250, plane by plane.
        const std::uint8_t expected[3][4] = {{0, 0, 0, 0}, {0, 255, 255, 0}, {0, 0, 0, 255}};
        for (std::uint16_t plane = 0; plane < 4; ++plane)
            for (std::uint32_t r = 0; r < 300; ++r) {
                const auto row = t.Row(r, plane);
                // One byte per pixel, since a separate plane holds a single ink. An interleaved
                // row would have 400 bytes.
                ASSERT_EQ(row.size(), 100u);
                // Looks at the middle row of each square, away from the edges between colours.
                if (r % 100 == 50) {
                    EXPECT_EQ(row[50], expected[r / 100][plane]) << "row " << r << " plane " << plane;
                }
            }
    }

    // The same page is exported a second time, now as one-bit fax data. The preferences are read
    // anew by each export.
    Prefer("tiffColor", 1);
    Prefer("tiffCompression", 4);
    TIFFFile t(Convert("TIFF", 1440));
    ASSERT_NE(t.tif, nullptr);
    EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_BITSPERSAMPLE), 1);
    EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_PHOTOMETRIC), PHOTOMETRIC_MINISWHITE);
    EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_COMPRESSION), COMPRESSION_CCITTFAX4);
    const bool ink[5] = {false, true, true, false, true};  // white, red, black, light grey, dark blue
    for (std::uint32_t r = 0; r < 500; ++r) {
        const auto row = t.Row(r);
        // 100 pixels at one bit each need 12.5 bytes, rounded up to 13.
        ASSERT_EQ(row.size(), 13u);
        if (r % 100 == 50) {
            // Byte 6 holds pixels 48 to 55. Counted from the high bit, mask 0x02 is pixel 54, well
            // inside the square.
            EXPECT_EQ((row[6] & 0x02) != 0, ink[r / 100]) << "row " << r;
        }
    }
}

// A stop by the user is reported as a status, but unlike the drawing failure in the next test it
// leaves a file that libtiff can open.
TEST_F(RasterExportTest, StoppingTheStripedTIFFWritesTheRowsSoFar)
{
    AddBox<PortBox>({0, 0, 100, 100});
    ScopedService<ZvPlatformService> platform{ZvServices::Platform(), std::make_shared<StoppingPlatform>()};
    Prefer("tiffColor", 3);
    std::int16_t status = 0;
    // The status pointer is needed, as Convert would otherwise count the -128 as a test failure.
    const std::string bytes = Convert("TIFF", 1440, &status);
    EXPECT_EQ(status, -128);
    TIFFFile t(bytes);
    ASSERT_NE(t.tif, nullptr) << "a file of the rows written";
}

TEST_F(RasterExportTest, ADrawingFailureWritesNothing)
{
    AddBox<PortBox>({0, 0, 100, 100});
    // Set after the box exists, so that it is the export that fails and not the building of the
    // page.
    services.platform->memoryLevel = 1;
    for (const char* type : {"PNGf", "GIFf", "JPEG", "BMP "}) {
        std::int16_t status = 0;
        // Two things are required together: an error status and an empty stream. Half a header
        // left behind would fail the comparison with "".
        EXPECT_EQ(Convert(type, 0, &status), "") << type;
        EXPECT_NE(status, 0) << type;
    }
    for (const int color : {1, 3}) {
        Prefer("tiffColor", color);
        std::int16_t status = 0;
        EXPECT_EQ(Convert("TIFF", 0, &status), "");
        EXPECT_NE(status, 0);
    }
}

TEST_F(RasterExportTest, TheDispatchersBitmapRows)
{
    // One inch wide, so the expected width in pixels equals the effective resolution: 144 from the
    // preference, 36 when asked for, 288 for BMP's fixed 5 units per pixel.
    AddBox({0, 0, 200, 1440});
    Prefer("pngResolution", 144);
    Prefer("tiffResolution", 144);
    struct Row {
        const char* type;
        double resolution;
        std::string magic;
        int width;
    } rows[] = {
        {"PNGf", 0, "\x89PNG", 144},  // the preference
        {"PNGf", 36, "\x89PNG", 36},     {"GIFf", 0, "GIF89a", 72},
        {"GIFf", 144, "GIF89a", 72},  // finer sampling, the same one pixel per point
        {"JPEG", 0, "\xFF\xD8\xFF", 72}, {"BMP ", 600, "BM", 288},  // the resolution is not used
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + std::to_string(row.resolution));
        const std::string bytes = Convert(row.type, row.resolution);
        // Compares the leading bytes first, which tells a wrong format apart from a wrong size.
        EXPECT_EQ(bytes.substr(0, row.magic.size()), row.magic);
        EXPECT_EQ(Decode(bytes).width, row.width);
    }
    // TIFF: the platform encoder writes one plane for 2 and 4, libtiff separate planes for 3.
    for (const int color : {2, 3, 4}) {
        Prefer("tiffColor", color);
        TIFFFile t(Convert("TIFF"));
        ASSERT_NE(t.tif, nullptr);
        EXPECT_EQ(t.Get<std::uint32_t>(TIFFTAG_IMAGEWIDTH), 144u);
        EXPECT_EQ(t.Get<std::uint16_t>(TIFFTAG_PLANARCONFIG), color == 3 ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    }
    std::ostringstream out;
    // A type that is not exported this way gets the error -50 as its result. The stream is not
    // examined.
    EXPECT_EQ(ConvertTo(FileTypeCode("PICT"), page.AllObjects(), &out, 0, 0, 0), -50);
}

namespace {

// The procedure the image operators call for data. readhexstring leaves the string and a boolean
// on the stack, and pop removes the boolean, as the operators expect the string alone.
const std::string kReadHex = "{currentfile picstr readhexstring pop}";

// PostScript text collected whole; operators by number.
class TextSink : public PostScriptSink {
public:
    void SendBuffer(const std::string& line) override { text += line; }
    // Writes the operator's number in place of its name, so the expected headers can state exactly
    // which one was sent, such as op61.
    void PSstrn(int n) override { PSstring("op" + std::to_string(n)); }
    void PSGSave() override { PSstring("gsave"); }
    void PSGRestore() override { PSstring("grestore"); }
    std::vector<std::string> Lines()
    {
        // Text the sink still holds has to reach SendBuffer before the split, or the last lines
        // would be missing.
        Flush();
        std::vector<std::string> lines;
        std::string line;
        for (const char c : text) {
            if (c == '\r' || c == '\n') {
                // Empty lines are dropped, so a CR followed by LF counts as one line end.
                if (!line.empty())
                    lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    }
    std::string text;
};

}  // namespace

// Each box is drawn at 20 units per pixel, so 40 by 200 units become 2 rows of 10 pixels. The
// target rectangle and position are the same in all cases, which is why "7 9 op61 200 40 op62"
// stays fixed while the pixel counts and the matrix follow the box.
TEST_F(RasterExportTest, BitmapsInPostScriptInEachColourModel)
{
    EXPECT_EQ(char2hex(171), "ab");
    // Small values keep their leading zero. Without it the hex data would slip by one digit.
    EXPECT_EQ(char2hex(9), "09");
    struct Case {
        int model;
        ZVObject::Rect bounds;
        std::string header;  // from the row bytes to the operator
        // Bytes per row times two. In model 4, 15 pixels of 4 bytes make 120 digits, split into
        // lines of 48, 48 and 24.
        std::vector<std::size_t> rowPieces;  // hex digits per line of the first row
        // In model 1 ten pixels are ten set bits plus six of padding, 1111111111000000, which is
        // ffc0. In model 4 a black pixel is 000000ff, black ink alone, and six of them fill a
        // 48-digit line.
        std::string firstPiece;
    } cases[] = {
        {1,
         {0, 0, 40, 200},
         "2 string def 7 9 op61 200 40 op62 10 2 1 [10 0 0 2 0 0 ] " + kReadHex + " image",
         {4},
         "ffc0"},
        {2,
         {0, 0, 40, 200},
         "10 string def 7 9 op61 200 40 op62 10 2 8 [10 0 0 2 0 0 ] " + kReadHex + " image",
         {20},
         "00000000000000000000"},
        {3,
         {0, 0, 40, 40},
         "6 string def 7 9 op61 200 40 op62 2 2 8 [2 0 0 2 0 0 ] " + kReadHex + " op66 3 colorimage",
         {12},
         "000000000000"},
        {4,
         {0, 0, 40, 300},
         "60 string def 7 9 op61 200 40 op62 15 2 8 [15 0 0 2 0 0 ] " + kReadHex + " op66 4 colorimage",
         {48, 48, 24},
         "000000ff000000ff000000ff000000ff000000ff000000ff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Prefer("epsColor", c.model);
        Page& own = document.NewPage();
        AddBox(c.bounds, RGBColor{0, 0, 0}, &own);
        TextSink sink;
        ASSERT_EQ(AddPostscriptImage(&sink, own.AllObjects(), {0, 0, 40, 200}, {7, 9, 0}), 0);
        const auto lines = sink.Lines();
        std::string words;
        std::vector<std::string> hex;
        for (const std::string& line : lines) {
            // A line made up of hex digits alone is taken as image data, the rest as program text.
            // A lone number on its own line would land among the data and upset the count below.
            if (line.find_first_not_of("0123456789abcdef") == std::string::npos)
                hex.push_back(line);
            else
                words += line + " ";
        }
        // The sink's own spacing, blanks collapsed.
        std::string collapsed;
        for (const char ch : words)
            if (ch != ' ' || (!collapsed.empty() && collapsed.back() != ' '))
                collapsed += ch;
        EXPECT_EQ(collapsed, "gsave/picstr " + c.header + " grestore ");
        // Both rows must be split alike in number. The lengths are then compared for the first
        // row.
        ASSERT_EQ(hex.size(), 2 * c.rowPieces.size()) << "two rows";
        for (std::size_t i = 0; i < c.rowPieces.size(); ++i)
            EXPECT_EQ(hex[i].size(), c.rowPieces[i]);
        EXPECT_EQ(hex[0], c.firstPiece);
    }
}
