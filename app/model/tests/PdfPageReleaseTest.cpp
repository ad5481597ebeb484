// The PDF library has a class Page of its own, as the drawing model has: freeing a PDF document
// must run the library's destructor, not ours (a program that exported our Page crashed here).
#include "compatImages.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <string>

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string TwoPagePDF()
{
    std::string out;
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(&Append, &out, 100, 100);
    cairo_t* cr = cairo_create(s);
    for (int page = 0; page < 2; ++page) {
        cairo_rectangle(cr, 10, 10, 50, 50);
        cairo_fill(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return out;
}

}  // namespace

// This test program holds the drawing model's Page.
TEST(PdfPageRelease, APdfDocumentDrawnAndFreedBesideOurPages)
{
    for (int round = 0; round < 3; ++round) {
        compat::CGPDFDocumentRef document = compat::CGPDFDocumentCreateWithData(TwoPagePDF());
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(compat::CGPDFDocumentGetNumberOfPages(document), 2u);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
        compat::CGContextRef context = compat::CGContextCreateForSurface(surface, 100, true);
        compat::CGContextDrawPDFPage(context, document, 1);
        compat::CGContextDrawPDFPage(context, document, 2);
        compat::CGContextRelease(context);
        cairo_surface_destroy(surface);
        compat::CGPDFDocumentRelease(document);
    }
}
