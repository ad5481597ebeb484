// Decodes arbitrary bytes as a bitmap of the format the first byte names, or as a PDF document
// whose first page is measured and drawn into a small bitmap.
#include "FuzzCheck.h"
#include "compatImages.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The first byte modulo 6 picks the path: 11 gives 5 and opens the remaining bytes as a PDF
// document, while 0 to 4 are cast to a bitmap format. The bitmap path compares two readers of the
// same bytes, the size query and the full decode. The PDF path checks no result and just has to
// run to its end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const unsigned choice = data[0] % 6;
    if (choice == 5) {
        compat::CGPDFDocumentRef document = compat::CGPDFDocumentCreateWithData(bytes);
        if (!document)
            return 0;
        const compat::CGRect box = compat::CGPDFDocumentGetMediaBox(document, 1);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
        compat::CGContextRef context = compat::CGContextCreateForSurface(surface, 16, true);
        // A box with a zero or negative side is drawn unscaled, since dividing by it would give an
        // infinite or mirrored scale.
        if (box.size.width > 0 && box.size.height > 0)
            compat::CGContextScaleCTM(context, 16 / box.size.width, 16 / box.size.height);
        compat::CGContextDrawPDFPage(context, document, 1);
        compat::CGContextRelease(context);
        cairo_surface_destroy(surface);
        compat::CGPDFDocumentRelease(document);
        return 0;
    }
    const auto format = static_cast<compat::ImageFormat>(choice);
    const auto header = compat::ImageDataSize(bytes, format);
    compat::CGImageRef image = compat::CGImageCreateFromData(bytes, format);
    if (image) {
        // The check runs one way: a size may be read from data that then fails to decode.
        fuzzkit::Check(header.has_value());
        fuzzkit::Check(compat::CGImageGetWidth(image) <= compat::kMaxImageSide &&
                       compat::CGImageGetHeight(image) <= compat::kMaxImageSide);
        compat::CGImageRelease(image);
    }
    return 0;
}
