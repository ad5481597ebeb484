/*
 * Checks how CwPict loads, measures, draws and converts pictures held as bitmap bytes, PDF or a
 * native picture handle, and how the pict functions walk the native byte stream. Sources are built
 * in memory: cairo paints the PNG and PDF data, and byte lists spell out native pictures opcode by
 * opcode. Bitmap bytes are stored undecoded until a frame, a drawing or a native handle is asked
 * for, so the order of calls matters in several tests. Expected rectangles are written top, left,
 * bottom, right.
 */
#include "CwPict.h"
#include "PictData.h"
#include "PortTestKit.h"

#include "compatHandles.h"

#include <cairo-pdf.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace compat;
using porttest::PixelPort;

namespace {

// Cairo hands over its output in pieces, so this adds to what is already there. The closure must
// point to a std::string that lives until the surface has finished writing.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string BlackPNG(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    // A new cairo context has opaque black as its source, so painting without setting a colour
    // fills the image black.
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(s, &Append, &out);
    cairo_surface_destroy(s);
    return out;
}

// A one-page PDF, black all over.
std::string BlackPDF(double width, double height)
{
    std::string out;
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(&Append, &out, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Finishing writes the rest of the PDF through Append, so the string is not complete before
    // this.
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    return out;
}

// Takes ints so that values such as 0xFF can be listed without a narrowing error; each is reduced
// to one byte.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// A version-2 picture: size, frame, version, the extended header, then `body` and the end.
std::string Version2(const std::string& body, int bottom = 100, int right = 200)
{
    // Numbers are stored high byte first: a right edge of 200 becomes 00 C8. These 16 bytes and
    // the 24 that follow put the body at offset 40, which the CheckPICT test relies on when it
    // cuts the string. The leading size field stays 0.
    std::string p = Bytes(
        {0, 0, 0, 0, 0, 0, bottom >> 8, bottom & 0xFF, right >> 8, right & 0xFF, 0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00});
    p += Bytes({0xFF, 0xFE, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0});
    p += std::string(12, '\0');
    return p + body + Bytes({0x00, 0xFF});
}

// The caller gets a new handle and has to dispose of it or pass it on.
Handle HandleOf(const std::string& bytes)
{
    Handle h = NewHandle(bytes.size());
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// Uses the handle's size instead of looking for a terminator, since pictures are full of zero
// bytes.
std::string ContentsOf(Handle h) { return std::string(*h, GetHandleSize(h)); }

// A long comment of that kind and data (padded to a word).
std::string LongComment(int kind, const std::string& data)
{
    // Kind 498 is written as 01 F2. With "xyz" the comment has 6 + 3 = 9 bytes and gets one pad
    // byte, while its length field still says 3, because version-2 opcodes start on even offsets.
    std::string c = Bytes({0x00, 0xA1, kind >> 8, kind & 0xFF, static_cast<int>(data.size()) >> 8,
                           static_cast<int>(data.size()) & 0xFF}) +
        data;
    if (c.size() % 2)
        c += '\0';
    return c;
}

using LRect = qk::RectTemplate<long>;

// Turns a rectangle into an array, which gtest can compare and print value by value.
std::array<long, 4> E(const LRect& r) { return {r.top, r.left, r.bottom, r.right}; }

class CwPictTest : public porttest::PortTest { };

}  // namespace

TEST_F(CwPictTest, BitmapDataGivesItsPixelSizeOnlyWhenAFrameIsAsked)
{
    const std::string png = BlackPNG(30, 20);
    CwPict picture;
    LRect frame(-1, -1, -1, -1);
    EXPECT_EQ(picture.SetPNGData(png), 0);
    EXPECT_EQ(E(picture.GetFrame()), E(LRect(0, 0, 0, 0)));  // nothing decoded yet
    EXPECT_EQ(picture.SetPNGData(png, &frame), 0);
    EXPECT_EQ(E(frame), E(LRect(0, 0, 20, 30)));
    EXPECT_EQ(picture.SetPNGData("", &frame), 0);  // empty bytes change nothing
    EXPECT_EQ(picture.GetPNGData(), png);

    // The last format set is the only one kept.
    EXPECT_EQ(picture.SetGIFData("GIF89a", nullptr), 0);
    // The GIF data set above is just a six-byte signature, yet it was accepted: no frame was asked
    // for, so nothing was decoded. It still displaced the PNG.
    EXPECT_TRUE(picture.GetPNGData().empty());

    // A PNG cut off after 30 bytes, text that is no image, and a valid PNG refused for its size,
    // 16385 wide and 2 high.
    const struct {
        std::string bytes;
        short status;
    } bad[] = {
        {png.substr(0, 30), kPictBadData},
        {"not an image at all", kPictBadData},
        {BlackPNG(16385, 2), kPictTooLarge},
    };
    for (const auto& c : bad) {
        CwPict broken;
        // Starts with odd values to show that a failed load does not write to the caller's frame.
        LRect untouched(7, 7, 7, 7);
        EXPECT_EQ(broken.SetPNGData(c.bytes, &untouched), c.status);
        EXPECT_EQ(E(untouched), E(LRect(7, 7, 7, 7)));
        EXPECT_EQ(broken.GetCGImageRef(), nullptr);
        EXPECT_EQ(broken.GetNative(), nullptr);
    }
    // The bytes are a good PNG, so the refusal comes from the type code alone.
    EXPECT_EQ(CwPict().LoadBitmap(png, 0x58585858, &frame), kPictNoImporter);
}

TEST_F(CwPictTest, ScaledFrameFitsAndCentresInTheBox)
{
    CwPict picture(HandleOf(Version2("", 100, 200)), true, false);
    ASSERT_EQ(E(picture.GetFrame()), E(LRect(0, 0, 100, 200)));
    // The frame is 200 wide and 100 high. In the first box, 150 wide and 50 high, the height
    // allows a factor of 0.5 and the width 0.75; the smaller wins, giving 100 by 50 with (150 -
    // 100) / 2 = 25 left free on each side. The factor does not exceed 1, so the second box merely
    // centres the frame.
    const struct {
        LRect box, expected;
    } cases[] = {
        {LRect(0, 0, 50, 150), LRect(0, 25, 50, 125)},  // wider box: fits the height
        {LRect(0, 0, 400, 400), LRect(150, 100, 250, 300)},  // large enough: the frame itself
        {LRect(0, 0, 400, 100), LRect(175, 0, 225, 100)},  // narrow box: fits the width
        {LRect(10, 10, 110, 210), LRect(10, 10, 110, 210)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(E(picture.CalcScaledFrame(c.box)), E(c.expected));
    EXPECT_EQ(E(CwPict().CalcScaledFrame(LRect(0, 0, 50, 50))), E(LRect(0, 0, 0, 0)));
}

TEST_F(CwPictTest, PdfWinsOverTheNativePictureForFrameAndDrawing)
{
    CwPict picture(HandleOf(Version2("", 10, 10)), true, false);
    CFDataRef pdf = CFDataCreate(BlackPDF(40, 20));
    picture.SetPDF(pdf);
    // The picture keeps its own reference, so the test can let go of the PDF and still measure and
    // draw it.
    CFRelease(pdf);
    EXPECT_EQ(E(picture.GetFrame()), E(LRect(0, 0, 20, 40)));

    PixelPort port(60, 40);
    picture.Draw(port.Base(), qk::RectTemplate<short>(10, 10, 30, 50), 0);
    EXPECT_EQ(E(port.Ink()), E(LRect(10, 10, 30, 50)));
    EXPECT_EQ(port.At(30, 20), 0xFF000000u);  // filled, not the frame of a legacy picture

    // A copy shares the PDF and owns a duplicate of the native picture.
    CwPict copy(picture);
    EXPECT_EQ(copy.GetPDF(), picture.GetPDF());
    ASSERT_NE(copy.GetNative(), picture.GetNative());
    EXPECT_EQ(ContentsOf(copy.GetNative()), ContentsOf(picture.GetNative()));
    // Self-assignment must not free the contents before copying them.
    copy = copy;
    EXPECT_EQ(E(copy.GetFrame()), E(LRect(0, 0, 20, 40)));

    // Without PDF the legacy picture draws as its frame.
    picture.SetPDF(nullptr);
    PixelPort legacy(60, 40);
    picture.Draw(legacy.Base(), LRect(10, 10, 30, 50), {}, 0);
    EXPECT_EQ(E(legacy.Ink()), E(LRect(10, 10, 30, 50)));
    // The ink bounds are the same as for the PDF, so the white pixel in the middle is what shows
    // that just the outline was drawn.
    EXPECT_EQ(legacy.At(30, 20), 0xFFFFFFFFu);
}

TEST_F(CwPictTest, ImagesDrawTurnedAboutTheirCentre)
{
    CwPict picture;
    ASSERT_EQ(picture.SetPNGData(BlackPNG(20, 4)), 0);
    PixelPort port(40, 40);
    // The box is 20 wide and 4 high around the point 20, 20. A quarter turn swaps the sides about
    // that point: 4 wide from 18 to 22 and 20 high from 10 to 30, whichever way it turns.
    picture.Draw(port.Base(), qk::RectTemplate<short>(18, 10, 22, 30), 3.14159265358979 / 2);
    EXPECT_EQ(E(port.Ink()), E(LRect(10, 18, 30, 22)));
    EXPECT_EQ(E(picture.GetFrame()), E(LRect(0, 0, 4, 20)));  // the image now exists
}

TEST_F(CwPictTest, NativeFromABitmapIsAVersionTwoDirectPixelPicture)
{
    CwPict picture;
    ASSERT_EQ(picture.SetPNGData(BlackPNG(3, 2)), 0);
    const Handle native = picture.GetNative();
    ASSERT_NE(native, nullptr);
    const std::string bytes = ContentsOf(native);
    EXPECT_EQ(pict::Version(bytes), 2);
    EXPECT_EQ(picture.GetSize(), static_cast<long>(bytes.size()));
    EXPECT_EQ(pict::WalkComments(bytes, nullptr), pict::WalkEnd::EndOfPicture);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), Bytes({0x00, 0xFF}));
    // The first pixel: pad, then black.
    const std::size_t pixels = bytes.size() - 2 - 3 * 2 * 4;
    // The offset is counted from the end: 2 bytes for the end opcode and 3 * 2 pixels of 4 bytes,
    // so the pixel data is the 24 bytes just before that opcode.
    EXPECT_EQ(bytes.substr(pixels, 4), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(picture.GetNative(), native);  // kept
    ASSERT_NE(picture.GetPictRef(), nullptr);
    EXPECT_EQ(picture.GetPictRef()->frame.right, 3);

    // A PDF converts through a rendered page.
    CwPict fromPdf;
    // The page is 8 wide and 5 high and becomes a frame of the same numbers, one pixel to a point.
    CFDataRef pdf = CFDataCreate(BlackPDF(8, 5));
    fromPdf.SetPDF(pdf);
    CFRelease(pdf);
    ASSERT_NE(fromPdf.GetNative(), nullptr);
    pict::Frame frame;
    ASSERT_TRUE(pict::ReadFrame(ContentsOf(fromPdf.GetNative()), frame));
    EXPECT_EQ(frame.bottom, 5);
    EXPECT_EQ(frame.right, 8);
    EXPECT_EQ(CwPict().GetNative(), nullptr);
}

TEST_F(CwPictTest, SignatureCommentMarksOurPictures)
{
    const std::string ours = "ZVTD" + std::string(18, '\x01');
    // The signature counts when it opens the data of a complete comment of kind 498, even after
    // other opcodes. In the sixth case the length claims 0x1000 = 4096 bytes, far more than
    // follow. In the last, the rectangle opcode needs 8 bytes but has 2, so it swallows the next
    // comment's opcode, kind and length as coordinates.
    const struct {
        std::string body;
        bool expected;
    } cases[] = {
        {LongComment(498, ours), true},
        {Bytes({0x00, 0x07, 0, 1, 0, 1}) + Bytes({0x00, 0xA0, 0, 5}) + LongComment(498, ours), true},
        {LongComment(498, "ZVT"), false},  // three data bytes
        {LongComment(497, ours), false},
        {LongComment(498, "ABCD"), false},
        {Bytes({0x00, 0xA1, 0x01, 0xF2, 0x10, 0x00}) + "ZVTD", false},  // data longer than the picture
        {Bytes({0x00, 0x30, 0, 0}) + LongComment(498, ours), false},  // truncated rectangle
    };
    for (const auto& c : cases) {
        CwPict picture(HandleOf(Version2(c.body)), true, false);
        EXPECT_EQ(picture.WasGeneratedByZelvane(), c.expected) << c.body.size();
    }
    EXPECT_FALSE(CwPict().WasGeneratedByZelvane());
}

TEST_F(CwPictTest, WalkerPassesEveryCommentInOrderPastOtherOpcodes)
{
    // A rectangle, a text, a region, a short comment, a pen pattern, a long comment, a reserved
    // opcode with its length, and a 16-byte-per-row packed bit map.
    std::string body = Bytes({0x00, 0x31, 0, 0, 0, 0, 0, 10, 0, 10});
    body += Bytes({0x00, 0x28, 0, 5, 0, 5, 3}) + "abc";
    // A region's size counts its own two bytes: 10 means the size and one rectangle of 8 bytes.
    body += Bytes({0x00, 0x01, 0, 10, 0, 0, 0, 0, 0, 5, 0, 5});
    body += Bytes({0x00, 0xA0, 0, 130});
    body += Bytes({0x00, 0x09, 1, 2, 3, 4, 5, 6, 7, 8});
    body += LongComment(100, "xyz");
    // The length of 3 leaves out the pad byte, which the walker must skip as well to reach the
    // next opcode on an even offset.
    body += Bytes({0x00, 0x92, 0, 3, 1, 2, 3, 0});
    body += Bytes({0x00, 0x98, 0, 16, 0, 0, 0, 0, 0, 2, 0, 128});  // bit map of 2 rows
    // Two rectangles of 8 bytes and a mode of 2.
    body += std::string(18, '\0');  // source, destination, mode
    // Each row begins with its packed length, here 2, so a row takes 3 bytes and both together 6,
    // which needs no padding.
    body += Bytes({2, 1, 0xAA}) + Bytes({2, 1, 0x55});
    std::vector<std::pair<int, std::string>> seen;
    // Clears the list on each walk so that results do not mix. A short comment has no data and
    // arrives with a null pointer, recorded as an empty string.
    const auto walk = [&seen](const std::string& picture) {
        seen.clear();
        return pict::WalkComments(picture, [&seen](std::int16_t kind, std::int16_t size, const unsigned char* data) {
            seen.emplace_back(kind, data ? std::string(reinterpret_cast<const char*>(data), size) : "");
        });
    };
    EXPECT_EQ(walk(Version2(body)), pict::WalkEnd::EndOfPicture);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{130, ""}, {100, "xyz"}}));

    // Every cut of the picture ends the walk without reading past it.
    const std::string whole = Version2(body);
    // n runs up to size - 2, the prefix that lacks just the two-byte end opcode.
    for (std::size_t n = 0; n < whole.size() - 1; ++n)
        EXPECT_EQ(walk(whole.substr(0, n)), pict::WalkEnd::Malformed) << n;

    // Version 1: one-byte opcodes, no alignment.
    const std::string v1 = Bytes(
        {0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0x11, 0x01, 0x07, 0, 1, 0, 1, 0xA1, 0, 7, 0, 2, 'h', 'i', 0xA0, 0, 9, 0xFF});
    EXPECT_EQ(walk(v1), pict::WalkEnd::EndOfPicture);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{7, "hi"}, {9, ""}}));
    // 0xC0 stops the walk as malformed although the end opcode comes right after it.
    EXPECT_EQ(walk(Bytes({0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0x11, 0x01, 0xC0, 0xFF})), pict::WalkEnd::Malformed);
    EXPECT_EQ(walk("short"), pict::WalkEnd::Malformed);
}

TEST_F(CwPictTest, CheckPictInsertsAPenSizeWhereOneIsMissing)
{
    const std::string v2 = Version2(Bytes({0x00, 0x1E}));
    const std::string v2WithPen = Version2(Bytes({0x00, 0x07, 0, 2, 0, 2}));
    const std::string v1 = Bytes({0x00, 0x0E, 0, 0, 0, 0, 0, 10, 0, 10, 0x11, 0x01, 0xA0, 0, 1, 0xFF});
    const std::string v1WithPen = Bytes({0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0x11, 0x01, 0x07, 0, 1, 0, 1, 0xFF});
    // The pen size goes in right after the header: at offset 40 in version 2, six bytes with a
    // two-byte opcode, and at offset 12 in version 1, five bytes with a one-byte opcode. The size
    // field grows by that amount and is not recomputed from the handle: 0 becomes 6, and 0x0E
    // becomes 0x13 (14 + 5 = 19).
    const struct {
        std::string in, out;
    } cases[] = {
        {v2, Bytes({0x00, 0x06}) + v2.substr(2, 38) + Bytes({0x00, 0x07, 0, 1, 0, 1}) + v2.substr(40)},
        {v2WithPen, v2WithPen},
        {v1, Bytes({0x00, 0x13}) + v1.substr(2, 10) + Bytes({0x07, 0, 1, 0, 1}) + v1.substr(12)},
        {v1WithPen, v1WithPen},
        {v2.substr(0, 41), v2.substr(0, 41)},  // too short for version 2
        {v1.substr(0, 12), v1.substr(0, 12)},
        {std::string(50, 'x'), std::string(50, 'x')},  // neither version
    };
    for (const auto& c : cases) {
        Handle h = HandleOf(c.in);
        // Changes the picture in place; the same handle stays valid, may have grown, and still
        // belongs to the caller.
        CwPict::CheckPICT(h);
        EXPECT_EQ(ContentsOf(h), c.out);
        DisposeHandle(h);
    }
    // A null handle must be tolerated.
    CwPict::CheckPICT(nullptr);
}
