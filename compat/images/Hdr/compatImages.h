// Bitmap files and PDF documents for pictures: PNG, JPEG, GIF, TIFF and BMP bytes decode (with
// gdk-pixbuf) into compat/quartz images; PDF bytes become documents (poppler) whose pages draw
// into a drawing context the way images do.
//
// Both read outside data: malformed or truncated bytes give no image or document, never a crash,
// and a bitmap larger than kMaxImageSide pixels on a side is refused from its header, before its
// pixels are decoded. Main thread only.
#pragma once

#include "compatQuartz.h"

#include <optional>
#include <string_view>

namespace compat {

inline constexpr int kMaxImageSide = 16384;

enum class ImageFormat { PNG, JPEG, GIF, TIFF, BMP };

enum class ImageStatus {
    Ok,
    Empty,  // no bytes
    Unreadable,  // not a readable file of the format, or truncated
    TooLarge,  // a side above kMaxImageSide
};

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The pixel size from the file's header, without decoding the pixels.
std::optional<ImageSize> ImageDataSize(std::string_view bytes, ImageFormat format, ImageStatus* status = nullptr);
// The decoded image (the first frame of an animation); null on failure, the status says why.
CGImageRef CGImageCreateFromData(std::string_view bytes, ImageFormat format, ImageStatus* status = nullptr);
// PNG file bytes of an image (for tests and the clipboard); empty on failure.
std::string CGImageCopyPNGData(CGImageRef image);

// ---- PDF documents ----

struct CGPDFDocument;
using CGPDFDocumentRef = CGPDFDocument*;

// A document over a copy of the bytes, reference count 1; null when they are no readable PDF.
CGPDFDocumentRef CGPDFDocumentCreateWithData(std::string_view bytes);
CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document);
void CGPDFDocumentRelease(CGPDFDocumentRef document);
std::size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document);
// The media box of the page (numbered from 1) in PDF units with its origin at (0, 0); the zero
// rectangle for a page the document does not have.
CGRect CGPDFDocumentGetMediaBox(CGPDFDocumentRef document, std::size_t pageNumber);
// Draws the page upright in a y-up user space, its media box at (0, 0, width, height), with the
// context's transform and clip; nothing for a missing page.
void CGContextDrawPDFPage(CGContextRef context, CGPDFDocumentRef document, std::size_t pageNumber);

}  // namespace compat
