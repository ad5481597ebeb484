/*
 * Runs the image decoder, the PNG writer and the PDF page functions on inputs built in memory.
 * Cairo draws a small PNG and a one-page PDF, and gdk-pixbuf turns the PNG into the other formats,
 * apart from a GIF kept as bytes. The tests decode these or damaged copies of them, then compare
 * sizes, status codes and single pixels. Pixels are read straight from cairo surfaces as 32-bit
 * words, so a surface has to be flushed before it is read. Images, documents and contexts are
 * reference counted and released by the test that made them.
 */
#include "compatImages.h"

#include <cairo-pdf.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace compat;

namespace {

// Cairo's write callback for both the PNG and the PDF helper. The output may arrive in several
// pieces, so each is appended to the string passed as closure.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A width x height PNG: opaque red, its top-left pixel blue.
std::string RedPNG(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    // The one blue pixel makes a flipped picture or swapped red and blue channels show up in the
    // tests.
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(s, &Append, &out);
    cairo_surface_destroy(s);
    return out;
}

// The same picture saved by gdk-pixbuf in another format.
std::string Saved(const std::string& png, const char* type)
{
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr);
    // Closing the loader ends the decoding, so the pixbuf taken from it below is complete.
    gdk_pixbuf_loader_close(loader, nullptr);
    gchar* buffer = nullptr;
    gsize size = 0;
    std::string out;
    // When saving fails the result stays empty, which the format test asserts against before
    // decoding.
    if (gdk_pixbuf_save_to_buffer(gdk_pixbuf_loader_get_pixbuf(loader), &buffer, &size, type, nullptr, nullptr))
        out.assign(buffer, size);
    g_free(buffer);
    // The pixbuf belongs to the loader, so the loader is let go only after the save.
    g_object_unref(loader);
    return out;
}

// A one-page PDF of 200 x 100 points, black in its left half.
std::string HalfBlackPDF()
{
    std::string out;
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(&Append, &out, 200, 100);
    cairo_t* cr = cairo_create(s);
    // No colour is set because a new cairo context paints in opaque black.
    cairo_rectangle(cr, 0, 0, 100, 100);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Finishing the surface writes the rest of the PDF through Append, so it must come before out
    // is returned.
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    return out;
}

// Reads one pixel as premultiplied 0xAARRGGBB, so opaque blue is 0xFF0000FF. The image must have a
// 32-bit cairo image surface, and x and y must lie inside it, as nothing checks them.
std::uint32_t PixelOf(CGImageRef image, int x, int y)
{
    cairo_surface_t* s = CGImageGetSurface(image);
    cairo_surface_flush(s);
    return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                   y * cairo_image_surface_get_stride(s) + x * 4);
}

// The classic 1 x 1 transparent GIF.
const std::string kGIF("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00\x21\xf9\x04\x01\x00\x00\x00\x00"
                       "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                       43);

}  // namespace

TEST(CompatImages, EachFormatDecodesWithItsSizeFromTheHeader)
{
    const std::string png = RedPNG(3, 2);
    // exactColours is false for JPEG, whose compression alters colours, and for the GIF, which has
    // no pixel at (2, 1).
    const struct {
        ImageFormat format;
        std::string bytes;
        int width, height;
        bool exactColours;
    } cases[] = {
        {ImageFormat::PNG, png, 3, 2, true},
        {ImageFormat::BMP, Saved(png, "bmp"), 3, 2, true},
        {ImageFormat::TIFF, Saved(png, "tiff"), 3, 2, true},
        {ImageFormat::JPEG, Saved(png, "jpeg"), 3, 2, false},
        {ImageFormat::GIF, kGIF, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        ASSERT_FALSE(c.bytes.empty());
        const auto size = ImageDataSize(c.bytes, c.format);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
        // Starts at a value other than Ok, so the check below proves that the call wrote it.
        ImageStatus status = ImageStatus::Empty;
        CGImageRef image = CGImageCreateFromData(c.bytes, c.format, &status);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(status, ImageStatus::Ok);
        EXPECT_EQ(CGImageGetWidth(image), static_cast<std::size_t>(c.width));
        if (c.exactColours) {
            // Opposite corners are read: the blue mark at the top left and plain red at the bottom
            // right.
            EXPECT_EQ(PixelOf(image, 0, 0), 0xFF0000FFu);
            EXPECT_EQ(PixelOf(image, 2, 1), 0xFFFF0000u);
        }
        CGImageRelease(image);
    }
    // A transparent pixel comes out premultiplied: all zero.
    CGImageRef gif = CGImageCreateFromData(kGIF, ImageFormat::GIF);
    EXPECT_EQ(PixelOf(gif, 0, 0), 0u);
    CGImageRelease(gif);
}

TEST(CompatImages, BadBytesGiveNoImageAndTheReason)
{
    const std::string png = RedPNG(3, 2);
    // A BMP whose pixel offset lies far past its end, and one that claims 20000 rows.
    std::string lyingOffset = Saved(png, "bmp");
    lyingOffset.replace(10, 4, "\x91\x91\x91\x91");
    std::string tallBMP = Saved(png, "bmp");
    // Bytes 22 to 25 of a BMP hold its height, lowest byte first: 0x4E20 is 20000, above the 16384
    // allowed. The explicit length keeps the two zero bytes; without it only two bytes would
    // replace four and the rest of the file would shift.
    tallBMP.replace(22, 4, std::string("\x20\x4E\0\0", 4));
    // The PNG cut to 20 bytes ends inside its header: 8 bytes of signature, 8 of chunk length and
    // type, then the width but no height. The 16385 pixel cases test the side limit in each
    // direction, one pixel over.
    const struct {
        std::string bytes;
        ImageFormat format;
        ImageStatus status;
    } cases[] = {
        {lyingOffset, ImageFormat::BMP, ImageStatus::Unreadable},
        {tallBMP, ImageFormat::BMP, ImageStatus::TooLarge},
        {"", ImageFormat::PNG, ImageStatus::Empty},
        {png.substr(0, png.size() / 2), ImageFormat::PNG, ImageStatus::Unreadable},
        {png.substr(0, 20), ImageFormat::PNG, ImageStatus::Unreadable},
        {png, ImageFormat::JPEG, ImageStatus::Unreadable},  // only the named format is tried
        {std::string(100, '\xFF'), ImageFormat::BMP, ImageStatus::Unreadable},
        {RedPNG(16385, 1), ImageFormat::PNG, ImageStatus::TooLarge},
        {RedPNG(1, 16385), ImageFormat::PNG, ImageStatus::TooLarge},
    };
    for (const auto& c : cases) {
        // Starts at Ok, so a refusal that left the status unwritten would fail the test.
        ImageStatus status = ImageStatus::Ok;
        EXPECT_EQ(CGImageCreateFromData(c.bytes, c.format, &status), nullptr);
        EXPECT_EQ(status, c.status);
    }
    // The largest allowed side still decodes.
    CGImageRef edge = CGImageCreateFromData(RedPNG(16384, 1), ImageFormat::PNG);
    EXPECT_NE(edge, nullptr);
    CGImageRelease(edge);
    // Round trip through our own PNG writer.
    CGImageRef image = CGImageCreateFromData(png, ImageFormat::PNG);
    // Decoding what the writer produced checks both directions; the blue corner must survive
    // unchanged.
    CGImageRef again = CGImageCreateFromData(CGImageCopyPNGData(image), ImageFormat::PNG);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PixelOf(again, 0, 0), 0xFF0000FFu);
    CGImageRelease(again);
    CGImageRelease(image);
}

TEST(CompatImages, PdfPagesMeasureAndDrawUprightInAYUpSpace)
{
    CGPDFDocumentRef document = CGPDFDocumentCreateWithData(HalfBlackPDF());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document), 1u);
    const CGRect box = CGPDFDocumentGetMediaBox(document, 1);
    EXPECT_EQ(box.size.width, 200);
    EXPECT_EQ(box.size.height, 100);
    // Pages count from 1, so in this one-page document both 0 and 2 are missing and give a box of
    // zero width.
    for (std::size_t missing : {0u, 2u})
        EXPECT_EQ(CGPDFDocumentGetMediaBox(document, missing).size.width, 0);

    // Drawn at half size into a y-up context: black on the left, nothing on the right.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 50);
    CGContextRef c = CGContextCreateForSurface(s, 50, true);
    // Half scale fits the 200 x 100 point page onto the 100 x 50 pixel surface, so the black half
    // covers columns 0 to 49.
    CGContextScaleCTM(c, 0.5, 0.5);
    CGContextDrawPDFPage(c, document, 1);
    CGContextDrawPDFPage(c, document, 2);  // nothing
    CGContextRelease(c);
    cairo_surface_flush(s);
    const auto at = [s](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                       y * cairo_image_surface_get_stride(s) + x * 4);
    };
    // Samples near the top and the bottom show that the black reaches over the full height.
    EXPECT_EQ(at(10, 5), 0xFF000000u);
    EXPECT_EQ(at(10, 45), 0xFF000000u);
    // Shifting by 24 leaves the alpha: the page's empty half must stay transparent, with no white
    // paper painted under it.
    EXPECT_EQ(at(90, 25) >> 24, 0u);
    cairo_surface_destroy(s);

    // Retaining adds an owner, so the document must still answer after the first release; the
    // second release gives up the last reference.
    CGPDFDocumentRef shared = CGPDFDocumentRetain(document);
    CGPDFDocumentRelease(document);
    EXPECT_EQ(CGPDFDocumentGetNumberOfPages(shared), 1u);
    CGPDFDocumentRelease(shared);

    // A good document is the base for the bad ones: cut short, stripped of its 8-byte version
    // header, or followed by an xref, Size or object number far too large. Each must give null,
    // even where the whole valid file comes first.
    const std::string pdf = HalfBlackPDF();
    // Counts no file of that length can hold are refused before parsing (the reader would size
    // its tables by them).
    for (const std::string& bad : {std::string(), std::string("%PDF-1.4\n%%EOF\n"), pdf.substr(0, 40),
                                   pdf + "xref\n0 5444444\n", pdf + "<< /Size 99999999 >>", pdf.substr(8),
                                   pdf + "1000000003 0 obj\n<< >>\nendobj\n", pdf + "xref\n999999999 1\n"})
        EXPECT_EQ(CGPDFDocumentCreateWithData(bad), nullptr);
}
