/*
 * Turns image bytes into CGImage objects, writes such images back out as PNG, and wraps poppler
 * documents behind reference-counted CGPDFDocument handles. Image input passes an empty check, a
 * header check and then Loader, whose size signal can refuse oversized pictures before their
 * pixels are decoded; the pixbuf is then converted to a cairo surface. PDF input is first scanned
 * as plain text for implausible counts and then handed to poppler. Page queries and drawing take
 * 1-based page numbers and fetch a fresh page object per call. Failures come back as null, empty
 * or zero results, and the image readers also report an ImageStatus.
 */
#include "compatImages.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <poppler.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace compat {

namespace {

// The type name selects the decoder. The return after the switch covers a value with no case of
// its own, which is then read as PNG.
const char* LoaderType(ImageFormat format)
{
    switch (format) {
    case ImageFormat::PNG:
        return "png";
    case ImageFormat::JPEG:
        return "jpeg";
    case ImageFormat::GIF:
        return "gif";
    case ImageFormat::TIFF:
        return "tiff";
    case ImageFormat::BMP:
        return "bmp";
    }
    return "png";
}

// Feeds bytes to a loader of the one format asked for (no guessing, so no other decoder sees
// them) in small pieces, so that the header's size is known before the bulk is decoded.
class Loader {
public:
    // Creation yields null when gdk-pixbuf has no loader for the type, which is why the other
    // members test m_loader. The signal handler receives this object's address.
    explicit Loader(ImageFormat format)
        : m_loader(gdk_pixbuf_loader_new_with_type(LoaderType(format), nullptr))
    {
        if (m_loader)
            g_signal_connect(m_loader, "size-prepared", G_CALLBACK(&Loader::SizePrepared), this);
    }
    ~Loader()
    {
        if (m_loader) {
            // A GdkPixbufLoader has to be closed before its last reference goes. Feed leaves it
            // open on its early returns, so the close happens here in those cases.
            if (!m_closed)
                gdk_pixbuf_loader_close(m_loader, nullptr);
            g_object_unref(m_loader);
        }
    }
    // A copy would unref the same loader twice, and the signal would still point at the first
    // object.
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    // Writes until the end, an error, a refused size or (headerOnly) a known size.
    ImageStatus Feed(std::string_view bytes, bool headerOnly)
    {
        if (!m_loader)
            return ImageStatus::Unreadable;
        constexpr std::size_t kPiece = 4096;
        for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
            // The last piece may be short: 10000 bytes go in as 4096, 4096 and 1808.
            const std::size_t n = std::min(kPiece, bytes.size() - at);
            const bool ok =
                gdk_pixbuf_loader_write(m_loader, reinterpret_cast<const guchar*>(bytes.data() + at), n, nullptr);
            // SizePrepared runs inside the write call, so its flags are current here. Refusing a
            // size can also make the write fail, so this test comes before ok to report TooLarge
            // rather than Unreadable.
            if (m_tooLarge)
                return ImageStatus::TooLarge;
            if (!ok)
                return ImageStatus::Unreadable;
            if (headerOnly && m_size)
                return ImageStatus::Ok;
        }
        // Set before closing so that the destructor does not close a second time.
        m_closed = true;
        const bool closed = gdk_pixbuf_loader_close(m_loader, nullptr);
        // Closing can still process buffered data and emit the size signal, so the refusal is
        // tested again.
        if (m_tooLarge)
            return ImageStatus::TooLarge;
        // A known size is enough here even if the close failed, for example because the pixel data
        // is cut short.
        if (headerOnly)
            return m_size ? ImageStatus::Ok : ImageStatus::Unreadable;
        return closed ? ImageStatus::Ok : ImageStatus::Unreadable;
    }

    std::optional<ImageSize> Size() const { return m_size; }
    // The pixbuf is borrowed from the loader: don't unref it, and don't use it after the Loader is
    // gone.
    GdkPixbuf* Pixbuf() const { return m_loader ? gdk_pixbuf_loader_get_pixbuf(m_loader) : nullptr; }

private:
    static void SizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer self)
    {
        auto* me = static_cast<Loader*>(self);
        // A zero or negative side is refused too, but without m_tooLarge. As m_size then stays
        // empty, a header-only Feed ends as Unreadable.
        if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
            me->m_tooLarge = width > kMaxImageSide || height > kMaxImageSide;
            // A size of 0 makes the decoder stop short of allocating pixels.
            gdk_pixbuf_loader_set_size(loader, 0, 0);
            return;
        }
        me->m_size = ImageSize{width, height};
    }

    GdkPixbufLoader* m_loader = nullptr;
    bool m_closed = false;
    bool m_tooLarge = false;
    std::optional<ImageSize> m_size;
};

// Reads four bytes, lowest first: 10 02 00 00 gives 0x210, or 528. The caller must make sure that
// at + 3 is inside the view. Going through unsigned char keeps bytes from 0x80 up from being
// sign-extended into the higher bits.
std::uint32_t Little32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
        static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The BMP decoder sizes its buffers from the header's pixel offset and header length before it
// knows the image's size, so both are held to the bytes there are, and the size to the limit.
ImageStatus CheckBMPHeader(std::string_view b)
{
    // The fields read below end at byte 25, the last byte of a 32-bit height at offset 22, so 26
    // bytes cover them all.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return ImageStatus::Unreadable;
    const std::uint32_t offset = Little32(b, 10);
    const std::uint32_t header = Little32(b, 14);
    constexpr std::uint32_t kHeaders[] = {12, 16, 40, 52, 56, 64, 108, 124};
    // The list test comes before the addition: once header is known to be at most 124, 14 + header
    // cannot wrap around.
    if (offset > b.size() || std::find(std::begin(kHeaders), std::end(kHeaders), header) == std::end(kHeaders) ||
        14 + header > b.size())
        return ImageStatus::Unreadable;
    long width = 0, height = 0;
    // The 12-byte header stores its sides as unsigned 16-bit values, the longer ones as signed
    // 32-bit values.
    if (header == 12) {
        width = static_cast<unsigned char>(b[18]) | static_cast<unsigned char>(b[19]) << 8;
        height = static_cast<unsigned char>(b[20]) | static_cast<unsigned char>(b[21]) << 8;
    } else {
        width = static_cast<std::int32_t>(Little32(b, 18));
        height = static_cast<std::int32_t>(Little32(b, 22));
    }
    // A negative height marks rows stored top to bottom, so the magnitude is what counts: 38 FF FF
    // FF reads as -200 and is checked as 200.
    width = width < 0 ? -width : width;
    height = height < 0 ? -height : height;
    if (width > kMaxImageSide || height > kMaxImageSide)
        return ImageStatus::TooLarge;
    return width == 0 || height == 0 ? ImageStatus::Unreadable : ImageStatus::Ok;
}

ImageStatus CheckHeader(std::string_view bytes, ImageFormat format)
{
    // Formats other than BMP pass here and have their size checked in Loader::SizePrepared.
    return format == ImageFormat::BMP ? CheckBMPHeader(bytes) : ImageStatus::Ok;
}

// Callers may pass a null status when they don't need the reason.
void Report(ImageStatus* status, ImageStatus value)
{
    if (status)
        *status = value;
}

// Straight RGB(A) rows into a premultiplied ARGB32 surface.
cairo_surface_t* SurfaceFromPixbuf(GdkPixbuf* pixbuf)
{
    // The returned surface holds its own copy of the pixels and belongs to the caller; null means
    // an unsupported layout or a failed allocation.
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // The loop reads in[3] when there is alpha and in[0] to in[2] otherwise, so fewer channels
    // would run past the pixel.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        channels < (alpha ? 4 : 3))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* out = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Both images may pad their rows, so each row start comes from its own stride rather than
        // from width. The ptrdiff_t cast keeps the product from overflowing int.
        const guchar* in = pixels + static_cast<std::ptrdiff_t>(y) * rowstride;
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x, in += channels) {
            const unsigned a = alpha ? in[3] : 255;
            // Adding 127 rounds to nearest: c = 200 with a = 128 gives 25727 / 255 = 100. Alpha
            // 255 leaves c unchanged, alpha 0 gives 0, and the result never exceeds a, as
            // premultiplied pixels require.
            const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            // ARGB32 is defined as a native-endian 32-bit word, so building it with shifts works
            // for either byte order.
            row[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    // Cairo has to be told about pixels written behind its back, or it may use stale cached
    // contents.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Cairo calls this repeatedly with successive pieces of the PNG; closure is the string that
// collects them.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<ImageSize> ImageDataSize(std::string_view bytes, ImageFormat format, ImageStatus* status)
{
    if (bytes.empty()) {
        Report(status, ImageStatus::Empty);
        return std::nullopt;
    }
    if (const ImageStatus header = CheckHeader(bytes, format); header != ImageStatus::Ok) {
        Report(status, header);
        return std::nullopt;
    }
    Loader loader(format);
    // Stops as soon as the size is known, so success says nothing about whether the pixel data is
    // intact.
    const ImageStatus result = loader.Feed(bytes, true);
    Report(status, result);
    return result == ImageStatus::Ok ? loader.Size() : std::nullopt;
}

CGImageRef CGImageCreateFromData(std::string_view bytes, ImageFormat format, ImageStatus* status)
{
    if (bytes.empty()) {
        Report(status, ImageStatus::Empty);
        return nullptr;
    }
    if (const ImageStatus header = CheckHeader(bytes, format); header != ImageStatus::Ok) {
        Report(status, header);
        return nullptr;
    }
    Loader loader(format);
    ImageStatus result = loader.Feed(bytes, false);
    GdkPixbuf* pixbuf = result == ImageStatus::Ok ? loader.Pixbuf() : nullptr;
    // The pixels must be copied while loader is alive, since it owns the pixbuf.
    cairo_surface_t* surface = pixbuf ? SurfaceFromPixbuf(pixbuf) : nullptr;
    CGImageRef image = surface ? CGImageCreateWithSurface(surface) : nullptr;
    if (surface)
        cairo_surface_destroy(surface);
    // Decoding may succeed while the conversion or the image creation fails; without this, a null
    // image would be reported as Ok.
    if (!image && result == ImageStatus::Ok)
        result = ImageStatus::Unreadable;
    Report(status, result);
    return image;
}

std::string CGImageCopyPNGData(CGImageRef image)
{
    std::string out;
    cairo_surface_t* surface = image ? CGImageGetSurface(image) : nullptr;
    // A failure midway leaves part of a PNG in out, so an empty string is returned instead.
    if (!surface || cairo_surface_write_to_png_stream(surface, &AppendBytes, &out) != CAIRO_STATUS_SUCCESS)
        return {};
    return out;
}

// ---- PDF documents ----

struct CGPDFDocument {
    // The creator holds the first reference; CGPDFDocumentRelease deletes the object when the
    // count reaches zero.
    int references = 1;
    PopplerDocument* document = nullptr;
    ~CGPDFDocument()
    {
        if (document)
            g_object_unref(document);
    }
};

namespace {

bool PdfSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// The unsigned number after `at` (white space first); none when there is no digit.
std::optional<std::uint64_t> NumberAfter(std::string_view b, std::size_t& at)
{
    while (at < b.size() && PdfSpace(b[at]))
        ++at;
    std::uint64_t n = 0;
    const std::size_t start = at;
    // Stopping at 19 digits keeps n within 64 bits. The position is left after the last digit
    // read, so repeated calls walk through a list of numbers.
    while (at < b.size() && b[at] >= '0' && b[at] <= '9' && at - start < 19)
        n = n * 10 + static_cast<std::uint64_t>(b[at++] - '0');
    return at > start ? std::optional<std::uint64_t>(n) : std::nullopt;
}

// The PDF reader sizes its tables from the counts a file claims (cross-reference sections,
// trailer and stream sizes, object streams) and rebuilds a broken table by scanning, so a small
// file claiming millions of objects costs seconds. No count can honestly exceed the bytes there
// are; a file that claims more is refused before it is parsed.
bool PlausiblePDF(std::string_view b)
{
    if (b.substr(0, 1024).find("%PDF-") == std::string_view::npos)
        return false;
    const std::uint64_t size = b.size();
    // Checks the numbers after each occurrence of key. With pairs set it reads up to 64 of them:
    // "/Index [0 10 20 5]" yields 0, 10, 20 and 5, then the bracket ends the run.
    const auto countsFit = [&](std::string_view key, bool pairs) {
        for (std::size_t at = b.find(key); at != std::string_view::npos; at = b.find(key, at + 1)) {
            std::size_t p = at + key.size();
            // Without this test "/N" would also match the start of names such as "/Names".
            if (p < b.size() && !PdfSpace(b[p]) && b[p] != '[' && !(b[p] >= '0' && b[p] <= '9'))
                continue;  // a longer name
            while (p < b.size() && (PdfSpace(b[p]) || b[p] == '['))
                ++p;
            for (int i = 0; i < (pairs ? 64 : 1); ++i) {
                const auto n = NumberAfter(b, p);
                if (!n)
                    break;
                if (*n > size)
                    return false;
            }
        }
        return true;
    };
    if (!countsFit("/Size", false) || !countsFit("/N", false) || !countsFit("/Index", true) ||
        !countsFit("/Count", false))
        return false;
    for (std::size_t at = b.find("xref"); at != std::string_view::npos; at = b.find("xref", at + 1)) {
        std::size_t p = at + 4;
        // The "xref" inside "startxref" matches as well. Its number is a byte offset, which must
        // also fit the file, and the "%%EOF" that normally follows leaves count empty.
        const auto first = NumberAfter(b, p);
        if (!first)
            continue;  // "startxref" and the like
        const auto count = NumberAfter(b, p);
        // An entry of a classic cross-reference table takes 20 bytes, so a section claiming 100
        // entries needs a file of at least 2000 bytes.
        if (*first > size || (count && *count * 20 > size))
            return false;
    }
    // Rebuilding a broken table sizes it by the object numbers of the "N G obj" headers it finds.
    for (std::size_t at = b.find("obj"); at != std::string_view::npos; at = b.find("obj", at + 3)) {
        // Walks backwards from the keyword. For "12 0 obj" it passes the space, the 0 and another
        // space, then finds where 12 begins.
        std::size_t p = at;
        while (p > 0 && PdfSpace(b[p - 1]))
            --p;
        while (p > 0 && b[p - 1] >= '0' && b[p - 1] <= '9')
            --p;  // the generation
        const std::size_t generationStart = p;
        while (p > 0 && PdfSpace(b[p - 1]))
            --p;
        // No white space before the generation means there is no separate object number; "endobj"
        // ends here.
        if (p == generationStart)
            continue;
        std::size_t digits = p;
        while (digits > 0 && b[digits - 1] >= '0' && b[digits - 1] <= '9')
            --digits;
        if (digits == p)
            continue;
        const auto number = NumberAfter(b, digits);
        if (number && *number > size)
            return false;
    }
    return true;
}

}  // namespace

CGPDFDocumentRef CGPDFDocumentCreateWithData(std::string_view bytes)
{
    if (bytes.empty() || !PlausiblePDF(bytes))
        return nullptr;
    // g_bytes_new copies the data, so the caller's buffer need not outlive this call. The document
    // keeps its own reference, which allows the unref right after opening.
    GBytes* data = g_bytes_new(bytes.data(), bytes.size());
    PopplerDocument* document = poppler_document_new_from_bytes(data, nullptr, nullptr);
    g_bytes_unref(data);
    if (!document)
        return nullptr;
    auto* out = new CGPDFDocument;
    out->document = document;
    return out;
}

CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document)
{
    if (document)
        ++document->references;
    return document;
}

void CGPDFDocumentRelease(CGPDFDocumentRef document)
{
    if (document && --document->references == 0)
        delete document;
}

std::size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document)
{
    if (!document)
        return 0;
    const int n = poppler_document_get_n_pages(document->document);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

namespace {

// Page numbers start at 1 and poppler's indexes at 0, so page 1 becomes index 0. The range test
// also ensures that the cast to int fits. The caller must unref the returned page.
PopplerPage* Page(CGPDFDocumentRef document, std::size_t pageNumber)
{
    if (!document || pageNumber == 0 || pageNumber > CGPDFDocumentGetNumberOfPages(document))
        return nullptr;
    return poppler_document_get_page(document->document, static_cast<int>(pageNumber - 1));
}

}  // namespace

CGRect CGPDFDocumentGetMediaBox(CGPDFDocumentRef document, std::size_t pageNumber)
{
    PopplerPage* page = Page(document, pageNumber);
    if (!page)
        return CGRect{};
    double width = 0, height = 0;
    poppler_page_get_size(page, &width, &height);
    g_object_unref(page);
    // Written as a negated comparison so that a NaN side is rejected along with zero and negative
    // ones.
    if (!(width > 0) || !(height > 0))
        return CGRect{};
    return CGRectMake(0, 0, width, height);
}

void CGContextDrawPDFPage(CGContextRef context, CGPDFDocumentRef document, std::size_t pageNumber)
{
    PopplerPage* page = Page(document, pageNumber);
    if (!page)
        return;
    double width = 0, height = 0;
    poppler_page_get_size(page, &width, &height);
    if (width > 0 && height > 0) {
        // The lambda captures locals by reference and uses page, which is released below, so it
        // must not be kept beyond this call.
        CGContextPaintWith(context, CGPaint::Fill, [&](cairo_t* cr, bool shadow) {
            if (shadow)
                return;
            // The page renders y-down from its top left; the caller's space is y-up.
            cairo_save(cr);
            // Translating before scaling maps y to height - y: on a page 792 high, 0 goes to 792
            // and 792 to 0. The reverse order would give -(y + height) and put the page outside
            // its box.
            cairo_translate(cr, 0, height);
            cairo_scale(cr, 1, -1);
            cairo_rectangle(cr, 0, 0, width, height);
            cairo_clip(cr);
            poppler_page_render(page, cr);
            cairo_restore(cr);
        });
    }
    g_object_unref(page);
}

}  // namespace compat
