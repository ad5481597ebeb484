/*
 * Prints documents and keeps their page setup. Page setup and printing both open the document's
 * print record, run a dialog and end in a finishing function, which is called directly or, for a
 * sheet, from the dialog's callback. DoPrint then walks the sheets, and for each one
 * PrintDocumentContentsToPSSink lays out the page, draws the objects and adds trim marks, header
 * and footer. Layout changes the main page's scale and the document's page rectangle in place, so
 * SheetStateRestore has to be alive around it.
 */
#include "DocumentPrint.h"

#include "AppGlobals.h"
#include "CommandStash.h"
#include "CwAlert.h"
#include "CwPrint.h"
#include "Document.h"
#include "DocumentLayout.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "FontMetrics.h"
#include "HeaderFooter.h"
#include "Page.h"
#include "PageDraw.h"
#include "PostScriptSink.h"
#include "StackMachineGraphicSink.h"
#include "ZvDialogService.h"
#include "ZvFileTypeService.h"
#include "ZvFrontEndService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"

#include "ZVXDrawingSettings.h"
#include "qkStringUtils.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Whole pixels: halves away from zero.
long Rounded(double value) { return static_cast<long>(value >= 0 ? value + 0.5 : value - 0.5); }

// A printer scale or resolution of 0 leaves the value unscaled.
double DivideUnlessZero(double value, double by) { return by != 0 ? value / by : value; }

// Puts back the main page's scale and origins, the page rectangle and gAlwaysDraw on every exit.
class SheetStateRestore {
public:
    // Has to be made before the first change, since it puts back what it copies here. The scale is
    // copied whole, so its origins return with it. Document and page must outlive it.
    SheetStateRestore(Document& document, Page& main)
        : m_document(document)
        , m_main(main)
        , m_scale(*main.GetScale())
        , m_pageRect(document.GetPageRect())
        , m_alwaysDraw(gAlwaysDraw)
    {
    }
    ~SheetStateRestore()
    {
        *m_main.GetScale() = m_scale;
        // Sets the rectangle alone, matching the call by which LayOutSheet changed it.
        m_document.SetPageRectOnly(m_pageRect);
        gAlwaysDraw = m_alwaysDraw;
    }
    SheetStateRestore(const SheetStateRestore&) = delete;
    SheetStateRestore& operator=(const SheetStateRestore&) = delete;

private:
    Document& m_document;
    Page& m_main;
    DocScale m_scale;
    qk::RectTemplate<double> m_pageRect;
    bool m_alwaysDraw;
};

// The layout of one sheet: where the page's objects land and what the sheet prints.
struct SheetLayout {
    double pageScale = 1;
    double x0 = 0;  // poster centring offsets (document units)
    double y0 = 0;
    qk::RectTemplate<long> printed;  // pixels
};

// Works out where one sheet's content lands, and leaves the result in the main page's scale and
// the document's page rectangle as well as in the return value. Column and row count from 0.
// Callers need a SheetStateRestore in place first.
SheetLayout LayOutSheet(Document& document, Page& main, double pageScale, int column, int row)
{
    SheetLayout layout;
    layout.pageScale = pageScale;
    DocScale& scale = *main.GetScale();
    scale.scale = pageScale;
    scale.currentOrigin = {0, 0, 0};
    // Comes after the scale is set, so that the objects are validated at the scale they will be
    // printed with.
    if (document.AllObjects())
        document.AllObjects()->ValidateAllObjects();

    const CwPrint* record = document.GetPrintRecord();
    // Without a print record the paper is an empty rectangle, and the sums below go on with zeros.
    const qk::RectTemplate<double> paper = record ? record->GetPaperRect() : qk::RectTemplate<double>{};
    const double paperHeightPx = paper.bottom - paper.top;
    const double paperWidthPx = paper.right - paper.left;
    const double paperHeight = document.CurToPrintDistance(static_cast<long>(paperHeightPx));
    const double paperWidth = document.CurToPrintDistance(static_cast<long>(paperWidthPx));
    const qk::RectTemplate<double> page = document.GetPageRect();
    const double pageWidth = page.right - page.left;
    const double pageHeight = page.bottom - page.top;
    const double ps = document.GetPrinterScaleValue();

    // A count of 0 is taken as one sheet, which also keeps the divisions by across and down below
    // valid.
    const int across = std::max(document.GetPagesAcross(), 1);
    const int down = std::max(document.GetPagesDown(), 1);
    const double overlap = document.GetPageOverlap();
    // Neighbouring sheets share the overlap, so it counts once for each joint: three sheets of 100
    // with an overlap of 10 cover 3 * 90 + 10 = 280.
    const double totalHeight = down * (paperHeight - overlap) + overlap;
    const double totalWidth = across * (paperWidth - overlap) + overlap;
    // Half of what the sheets have to spare, which centres the poster on them. With 280 covered
    // and a poster 200 high, 40 stays free above and below.
    layout.y0 = DivideUnlessZero((totalHeight - document.GetPosterHeight()) / 2, ps);
    layout.x0 = DivideUnlessZero((totalWidth - document.GetPosterWidth()) / 2, ps);

    // A poster is one picture cut over overlapping sheets. In the other branch the page rectangle
    // is a row of separate pages, each with its own margins.
    if (!document.IsPages()) {
        const long o = document.PrintToCurDistance(overlap);
        const double x =
            column > 0 ? layout.x0 - column * (static_cast<long>(paperWidthPx) - o) * pageScale : layout.x0;
        // Each further row moves the origin by a paper height less the overlap: at scale 1, with
        // paper 800 pixels high and an overlap of 20, row 2 adds 1560 to documentOrigin.y.
        const double y = row > 0 ? layout.y0 - row * (static_cast<long>(paperHeightPx) - o) * pageScale : layout.y0;
        scale.documentOrigin.x = pageScale * std::trunc(-1 - paper.left) - x;
        scale.documentOrigin.y = std::trunc(-1 - paper.top) * pageScale - y;
        layout.printed.top = static_cast<long>(paper.top + 1 + Rounded(layout.y0 / pageScale));
        layout.printed.left = static_cast<long>(paper.left + 1 + Rounded(layout.x0 / pageScale));
        layout.printed.bottom = layout.printed.top + Rounded(pageHeight / pageScale);
        layout.printed.right = layout.printed.left + Rounded(pageWidth / pageScale);
    } else {
        const qk::RectTemplate<double>& margins = document.GetPrintMargins();
        const long mt = document.PrintToCurDistance(margins.top);
        const long ml = document.PrintToCurDistance(margins.left);
        // The page rectangle spans all sheets together: 1200 wide with two across gives 600 a
        // sheet, and column 1 starts 600 further in.
        const double sheetWidth = pageWidth / across;
        const double sheetHeight = pageHeight / down;
        scale.documentOrigin.x = pageScale * std::trunc(-1 - paper.left - ml) + column * sheetWidth;
        scale.documentOrigin.y = row * sheetHeight + std::trunc(-1 - paper.top - mt) * pageScale;
        layout.printed.top = static_cast<long>(paper.top + 1 + mt);
        layout.printed.left = static_cast<long>(paper.left + 1 + ml);
        layout.printed.bottom = layout.printed.top + Rounded(sheetHeight / pageScale);
        layout.printed.right = layout.printed.left + Rounded(sheetWidth / pageScale);
    }
    // Comes last, as the conversion needs the final origins and the whole page rectangle was read
    // above. From here until the guard restores it, GetPageRect() describes this one sheet, which
    // drawing and headers rely on.
    document.SetPageRectOnly(scale.CurToInternRect(layout.printed));
    return layout;
}

void Line(PostScriptSink& sink, long x1, long y1, long x2, long y2)
{
    sink.MovePenAbs(x1, y1);
    sink.DrawLineAbs(x2, y2);
}

// Two marks outside each corner of the whole poster, on the sheet holding that corner.
void DrawTrimMarks(Document& document, const DocScale& scale, PostScriptSink& sink, int column, int row)
{
    // The poster starts at 0, so its height and width are also the coordinates of its bottom and
    // right edges.
    const long b = scale.InternToCurYCoord(document.GetPosterHeight());
    const long w = scale.InternToCurXCoord(document.GetPosterWidth());
    const long left = scale.InternToCurXCoord(0);
    const long top = scale.InternToCurYCoord(0);
    // The marks run from 540 to 180 print units outside the corner, which leaves a gap between
    // mark and poster.
    const long d540 = document.PrintToCurDistance(540);
    const long d180 = document.PrintToCurDistance(180);
    const bool firstColumn = column == 0;
    // Uses the same minimum of one as the layout. On a single sheet the column is both first and
    // last, so all four corners get their marks there.
    const bool lastColumn = column == std::max(document.GetPagesAcross(), 1) - 1;
    const bool firstRow = row == 0;
    const bool lastRow = row == std::max(document.GetPagesDown(), 1) - 1;
    if (firstColumn && firstRow) {
        Line(sink, left - d540, top, left - d180, top);
        Line(sink, left, top - d540, left, top - d180);
    }
    if (firstColumn && lastRow) {
        Line(sink, left - d540, b, left - d180, b);
        Line(sink, left, b + d540, left, b + d180);
    }
    if (lastColumn && firstRow) {
        Line(sink, w + d540, top, w + d180, top);
        Line(sink, w, top - d540, w, top - d180);
    }
    if (lastColumn && lastRow) {
        Line(sink, w + d540, b, w + d180, b);
        Line(sink, w, b + d540, w, b + d180);
    }
}

void DrawHeaderOrFooter(Document& document, const DocScale& scale, PostScriptSink& sink,
                        const CaptionStyleElement& style, const std::string& templateText, int sheet, double left,
                        double right, double y)
{
    std::string parts[3];
    GetHeaderOrFooterStrings(document, templateText, qk::NumToStr(sheet), parts[0], parts[1], parts[2]);
    // Leaves before the first operator is written, so the saved and restored states in the sink
    // stay in balance.
    if (parts[0].empty() && parts[1].empty() && parts[2].empty())
        return;
    // The parts stand at the left edge, the middle and the right edge. An empty part is skipped
    // without moving the others, because the position goes by index.
    const double xs[3] = {left, (left + right) / 2, right};
    const long py = scale.InternToCurYCoord(y);
    sink.PSstrn(2);
    for (int i = 0; i < 3; ++i) {
        if (parts[i].empty())
            continue;
        sink.PSnum(0);
        sink.PSpoint(scale.InternToCurXCoord(xs[i]), py);
        sink.PSstrn(28);
        sink.PSchar(13);
        sink.PSTextStyle(style);
        sink.PSParenString(parts[i]);
        if (i == 2) {
            sink.PSstrn(68);
            sink.PSParenString(parts[i]);
        }
        sink.PSstrn(30);
        // Operator 28 saved the state for this part's text: give it back before the next one.
        sink.PSstrn(1);
    }
    // Balances the PSstrn(2) at the top, in addition to the one inside the loop for each part.
    sink.PSstrn(1);
}

void DrawHeaderAndFooterToSink(Document& document, const DocScale& scale, const SheetLayout& layout,
                               PostScriptSink& sink, int column, int row)
{
    const bool drawFooter = ZvServices::Preferences()->GetPrefBool("drawFooter");
    // With the preference on, a footer is drawn even if the document has none of its own, so both
    // texts being empty is not enough to leave.
    if (!drawFooter && document.GetHeader().empty() && document.GetFooter().empty())
        return;
    CaptionStyleElement style;
    style.font = static_cast<std::int16_t>(document.GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
    long size = document.PrintToCurDistance(200);
    // A small distance can come out as 0 pixels, and the text needs a size of at least 1.
    if (size == 0)
        size = 1;
    style.size = static_cast<double>(size);
    style.face = 0;
    style.color = document.GetForegroundColor();
    // Sheets are numbered from 1 along the rows: with three across, column 1 of row 2 is 1 + 1 + 3
    // * 2 = 8.
    const int sheet = column + 1 + std::max(document.GetPagesAcross(), 1) * row;
    const double ps = document.GetPrinterScaleValue();
    const qk::RectTemplate<double>& margins = document.GetPrintMargins();
    double left = 0, right = 0, headerY = 0, footerY = 0;
    if (!document.IsPages()) {
        // On a poster the texts are placed against the whole poster, not the single sheet. Each
        // sheet then shows the part that falls on it.
        right = document.GetPosterWidth();
        headerY = DivideUnlessZero(document.GetHeaderPosition(), ps) - layout.y0;
        footerY = layout.y0 + document.GetPosterHeight() - DivideUnlessZero(document.GetFooterPosition(), ps);
    } else {
        // LayOutSheet has already cut this rectangle down to the current sheet, so each page gets
        // its own header and footer.
        const qk::RectTemplate<double>& page = document.GetPageRect();
        const FontMetricRec* metrics = Font_GetMetrics(style.font, style.size, 0);
        const double cap = std::trunc(metrics->capHeight) * layout.pageScale;
        const double descent = std::trunc(metrics->descent) * layout.pageScale;
        left = page.left;
        right = page.right;
        // The position counts from the paper's edge while the page rectangle starts inside the
        // margin, so the margin comes off. With page top 0, position 36, margin 72, cap height 7
        // and descent 2, at scales of 1, the line lands at 7 + 36 + 0 - 72 + 2 = -27, above the
        // page's content.
        headerY = cap + DivideUnlessZero(document.GetHeaderPosition(), ps) + page.top -
            DivideUnlessZero(margins.top, ps) + descent;
        footerY = page.bottom + DivideUnlessZero(margins.bottom, ps) -
            DivideUnlessZero(document.GetFooterPosition(), ps) - descent;
    }
    // The document's own footer wins over the standard one, which is used only when the preference
    // asks for it.
    if (!document.GetFooter().empty())
        DrawHeaderOrFooter(document, scale, sink, style, document.GetFooter(), sheet, left, right, std::trunc(footerY));
    else if (drawFooter)
        DrawHeaderOrFooter(document, scale, sink, style, kPrintFooterTemplate, sheet, left, right, std::trunc(footerY));
    if (!document.GetHeader().empty())
        DrawHeaderOrFooter(document, scale, sink, style, document.GetHeader(), sheet, left, right, std::trunc(headerY));
}

// The templates of a template document, each centred in its cell of the grid.
std::int16_t DrawTemplateGrid(Document& document, Page& main, PostScriptSink& sink, double pageScale)
{
    const int columns = document.GetTemplateColumns();
    const int rows = document.GetTemplateRows();
    const int cellWidth0 = document.GetTemplateCellWidth();
    const int cellHeight0 = document.GetTemplateCellHeight();
    // A grid a file describes with no cells, or cells too small to hold a template, is not
    // drawn: its layout would divide by zero.
    if (columns <= 0 || rows <= 0 || cellWidth0 <= 0 || cellHeight0 <= 0)
        return 0;
    const qk::RectTemplate<double> page = document.GetPageRect();
    // The smaller of the two ratios, so that the grid fits both ways. For a page of 600 by 800
    // pixels with 5 by 5 cells of 60 by 100, the ratios are 2 and 1.6, and the cells become 96 by
    // 160.
    const double ratio = std::min(Rounded((page.right - page.left) / pageScale) / double(cellWidth0 * columns),
                                  Rounded((page.bottom - page.top) / pageScale) / double(cellHeight0 * rows));
    const long cellWidth = static_cast<long>(cellWidth0 * ratio);
    const long cellHeight = static_cast<long>(cellHeight0 * ratio);
    // The fitting below divides by the cell size less one, so a cell one pixel wide or high cannot
    // be used. Answering 0 lets the print go on without a grid.
    if (cellWidth <= 1 || cellHeight <= 1)
        return 0;
    const qk::RectTemplate<long> origin = main.GetScale()->InternToCurRect(page);
    // Runs one past the count to draw the closing line: five columns need six lines.
    for (int i = 0; i <= columns; ++i)
        Line(sink, origin.left + i * cellWidth, origin.top, origin.left + i * cellWidth,
             origin.top + cellHeight * rows);
    for (int i = 0; i <= rows; ++i)
        Line(sink, origin.left, origin.top + i * cellHeight, origin.left + cellWidth * columns,
             origin.top + i * cellHeight);
    // Keeps the first error. The templates after a failed one are still drawn.
    std::int16_t result = 0;
    int index = 0;
    for (Page* tpl : document.GetTopLevelPages()) {
        sink.PSstrn(2);
        DocScale& scale = *tpl->GetScale();
        // The reference above leads into the template page itself, so its scale is copied here and
        // put back after the drawing.
        const DocScale saved = scale;
        scale.scale = pageScale;
        const double lineWidth = tpl->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
        // Measured with the print scale already set. The rectangle is then widened by two line
        // widths, because strokes reach beyond the objects' own bounds.
        qk::RectTemplate<long> objects = tpl->AllObjects().GetObjectsCurRect();
        const long grow = Rounded(2 * lineWidth / pageScale);
        objects = {objects.top - grow, objects.left - grow, objects.bottom + grow, objects.right + grow};
        const double h = static_cast<double>(objects.bottom - objects.top) * scale.scale;
        const double w = static_cast<double>(objects.right - objects.left) * scale.scale;
        // A larger scale value means a smaller drawing. Objects 300 units high in a cell of 101
        // pixels need 300 / 100 + 1 = 4 units a pixel and take up 75. The print scale is the least
        // value allowed, so small templates are not blown up to fill the cell.
        scale.scale = std::max({scale.scale, h / double(cellHeight - 1) + 1, w / double(cellWidth - 1) + 1});
        // Cells fill row by row: with five columns, index 7 goes to column 2 of row 1.
        const long cellLeft = origin.left + (index % columns) * cellWidth;
        const long cellTop = origin.top + (index / columns) * cellHeight;
        // Measured again, since the rectangle above belongs to the scale before fitting.
        const qk::RectTemplate<long> fitted = tpl->AllObjects().GetObjectsCurRect();
        const long cx = (fitted.left + fitted.right) / 2;
        const long cy = (fitted.top + fitted.bottom) / 2;
        // Moves the origin by the distance between the two centres, which puts the objects in the
        // middle of their cell.
        scale.currentOrigin.x += cellLeft + cellWidth / 2 - cx;
        scale.currentOrigin.y += cellTop + cellHeight / 2 - cy;
        // A thin line at a large scale would round to 0 pixels, so the pen is kept at 1 or more.
        sink.SetPenSize(static_cast<unsigned>(std::max<long>(Rounded(lineWidth / scale.scale), 1)));
        const qk::RectTemplate<double> clip = scale.CurToInternRect(fitted);
        const std::int16_t drawn = tpl->DrawAllObjects(nullptr, &sink, &clip, nullptr);
        scale = saved;
        if (drawn != 0 && result == 0)
            result = drawn;
        sink.PSstrn(1);
        ++index;
    }
    return result;
}

// Nothing sets it back, so after the first report only a call with force shows another printer
// error.
bool gPrintErrorReported = false;

// Holds the replacement for the standard output. While it is empty, DoPrint uses the PDF printer.
PrintJobOutputFactory& OutputFactory()
{
    static PrintJobOutputFactory factory;
    return factory;
}

// The print-to-PDF printer.
class PdfPrintJobOutput : public PrintJobOutput {
public:
    // Closes the PDF if the job is left early, by an exception for example. After a normal
    // EndDocument the surface is null and the call does nothing.
    ~PdfPrintJobOutput() override { EndDocument(); }
    std::int16_t BeginDocument(const PrintPageFormat& format, const PrintJobSettings& settings) override
    {
        if (settings.outputFile.empty())
            return -50;
        m_paper = format.paperRect;
        // A format without a resolution is read as 72 dots an inch, which makes one dot one PDF
        // point.
        m_resolution[0] = format.hRes > 0 ? format.hRes : 72;
        m_resolution[1] = format.vRes > 0 ? format.vRes : 72;
        // Cairo sizes PDF pages in points: 2550 dots at 300 an inch give 2550 * 72 / 300 = 612.
        const double width = (m_paper.right - m_paper.left) * 72 / m_resolution[0];
        const double height = (m_paper.bottom - m_paper.top) * 72 / m_resolution[1];
        m_surface = cairo_pdf_surface_create(settings.outputFile.c_str(), std::max(width, 1.0), std::max(height, 1.0));
        // Cairo reports failure through the surface's status, not by a null pointer, so a failed
        // surface still has to be destroyed. Setting the member to null keeps EndDocument from
        // touching it again.
        if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(m_surface);
            m_surface = nullptr;
            return -36;  // an I/O error
        }
        if (!settings.jobName.empty())
            cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, settings.jobName.c_str());
        m_context = compat::CGContextCreateForSurface(m_surface, height, false);
        return 0;
    }
    // Saves the graphics state that EndPage gives back, so the two have to be called in pairs.
    compat::CGContextRef BeginPage(std::int16_t& status) override
    {
        status = m_context ? 0 : -50;
        if (!m_context)
            return nullptr;
        compat::CGContextSaveGState(m_context);
        // Page rectangles are given from the printable area's corner, in printer dots.
        compat::CGContextScaleCTM(m_context, 72 / m_resolution[0], 72 / m_resolution[1]);
        // Follows the scaling, so the shift is in printer dots: with a paper rectangle starting at
        // -18, the point 0 lands 18 dots in from the paper's edge.
        compat::CGContextTranslateCTM(m_context, -m_paper.left, -m_paper.top);
        return m_context;
    }
    std::int16_t EndPage() override
    {
        if (!m_context)
            return -50;
        // Takes the page's scale and shift off again. Without it they would pile up from one page
        // to the next.
        compat::CGContextRestoreGState(m_context);
        cairo_surface_show_page(m_surface);
        return 0;
    }
    std::int16_t EndDocument() override
    {
        // A second call, or one after a failed BeginDocument, finds no surface and answers 0.
        if (!m_surface)
            return 0;
        compat::CGContextRelease(m_context);
        m_context = nullptr;
        // Finishing writes out the rest of the file, so write errors may show up only now. The
        // status is read after it and before the surface is destroyed.
        cairo_surface_finish(m_surface);
        const bool failed = cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        return failed ? -36 : 0;
    }

private:
    qk::RectTemplate<double> m_paper;
    double m_resolution[2] = {72, 72};
    cairo_surface_t* m_surface = nullptr;
    compat::CGContextRef m_context = nullptr;
};

// Null when no listed document owns the window, in which case the dialog callbacks do nothing.
Document* DocumentOfWindow(compat::Window* window)
{
    for (Document* document : gDocumentList)
        if (document->GetWindow() == window)
            return document;
    return nullptr;
}

}  // namespace

// ---- one sheet ----

std::int16_t PrintDocumentContentsToPSSink(Document& document, PostScriptSink* sink, int column, int row)
{
    Page* main = document.GetMainPage();
    if (!main || !sink)
        return -50;
    // Stands before gAlwaysDraw and the layout are touched, so that the error return below also
    // puts everything back.
    SheetStateRestore restore(document, *main);
    gAlwaysDraw = true;
    const SheetLayout layout = LayOutSheet(document, *main, 1, column, row);
    // A reference, so it shows the origins that LayOutSheet has just set, and the marks and
    // headers below use them.
    const DocScale& scale = *main->GetScale();

    sink->PSstrn(2);
    std::int16_t result = 0;
    if (document.IsTemplate()) {
        result = DrawTemplateGrid(document, *main, *sink, layout.pageScale);
    } else {
        // The sheet's own rectangle, as set by the layout, which limits the drawing to what
        // belongs on this sheet.
        const qk::RectTemplate<double> area = document.GetPageRect();
        result = main->DrawAllObjects(nullptr, sink, &area, nullptr);
    }
    // Written before the error test, so that the sink's saved state is given back on failure too.
    sink->PSstrn(1);
    if (result != 0) {
        // An error already in the record is kept, as the first one tells the cause. DoPrint reads
        // it after each sheet.
        if (CwPrint* record = document.GetPrintRecord(); record && PrMgr_GetError(*record) == 0)
            PrMgr_SetError(*record, result);
        return result;
    }
    // Trim marks are for cutting a poster, so separate pages go without them.
    if (!document.IsPages() && document.GetPrintTrimMarks())
        DrawTrimMarks(document, scale, *sink, column, row);
    DrawHeaderAndFooterToSink(document, scale, layout, *sink, column, row);
    return result;
}

// ---- the printer and the record ----

std::int16_t CheckValidPrinter()
{
    std::unique_ptr<PrintSession> probe;
    const short status = ZvServices::Platform()->CreatePrintSession(probe);
    // The platform's own status is replaced by 592, whatever it was.
    if (status != 0)
        return 592;
    CwPrint record;
    // The trial is made with a record of its own, so no document's record is opened. It is closed
    // again whatever the answer, and the answer to the opening is what is returned.
    const std::int16_t open = record.MyPrOpen();
    record.MyPrClose();
    return open;
}

std::int16_t MyPrintDefault(Document& document)
{
    document.SetPrintMargins({720, 720, 720, 720});
    if (!document.GetPrintRecord())
        document.SetPrintRecord(std::make_unique<CwPrint>());
    CwPrint& record = *document.GetPrintRecord();
    // On failure the new margins and the record stay in the document, without the defaults below.
    if (const std::int16_t status = record.MyPrOpen(); status != 0)
        return status;
    record.SetDefaults();
    // The return value is dropped. The call is made for its effect on the document after the
    // record has changed.
    document.GetPrinterScale();
    return record.MyPrClose();
}

// Returns 0 at once if a printer answers. Otherwise the record falls back to defaults, and the old
// one returns if its page was practically the same size. Apart from the page setup run on answer
// 3, the result is then not 0, even where the document has ended up with a usable record.
std::int16_t MyPrValidate(Document& document, bool)
{
    if (!document.GetPrintRecord())
        DoPgSetUp(&document, true);
    const std::int16_t status = CheckValidPrinter();
    if (status == 0)
        return 0;
    if (!document.GetPrintRecord())
        return status;
    // Copied before the defaults overwrite it, both for the comparison and to put it back.
    auto copy = std::make_unique<CwPrint>(*document.GetPrintRecord());
    document.GetPrintRecord()->SetDefaults();
    document.GetPrintRecord()->Validate();
    if (document.IsTemplate())
        return status;
    const CwPrint& reset = *document.GetPrintRecord();
    const auto inches = [](const CwPrint& r, bool across) {
        const qk::RectTemplate<double> page = r.GetPageRect();
        const double extent = across ? page.right - page.left : page.bottom - page.top;
        // Dividing by the resolution gives a size that can be compared between records: 2550 dots
        // at 300 and 612 at 72 are both 8.5.
        return DivideUnlessZero(extent, across ? r.GetHRes() : r.GetVRes());
    };
    const double w = inches(reset, true), h = inches(reset, false);
    // Within one percent counts as the same page: against 8.5 the limit is 0.085, so 8.45 passes
    // while 8.27 does not.
    if (std::fabs(inches(*copy, true) - w) <= 0.01 * std::fabs(w) &&
        std::fabs(inches(*copy, false) - h) <= 0.01 * std::fabs(h)) {
        document.SetPrintRecord(std::move(copy));
        return status;
    }
    const qk::RectTemplate<double> page = reset.GetPageRect();
    const qk::RectTemplate<long> objects =
        document.AllObjects() ? document.AllObjects()->GetObjectsCurRect() : qk::RectTemplate<long>{};
    // The user is asked only when objects would fall off the default page to the right or at the
    // bottom.
    if (objects.right > page.right || objects.bottom > page.bottom) {
        const std::string none[4];
        const short answer = ZvServices::Platform()->StringAlert(kCautionAlert, 302, &document, none);
        if (answer == 2) {
            // Answer 2 takes the reset back. Answer 3 goes on to page setup, and other answers
            // keep the defaults.
            document.SetPrintRecord(std::move(copy));
            return -128;
        }
        if (answer == 3)
            return DoPgSetUp(&document, true);
    }
    return status;
}

void MyPrReportError(std::int16_t code, bool force)
{
    if (gPrintErrorReported && !force)
        return;
    gPrintErrorReported = true;
    ReportError(kCautionAlert, code, nullptr);
}

// ---- page setup ----

namespace {

// The record each document had when its page setup dialog opened (null: it had none).
std::map<const Document*, std::unique_ptr<CwPrint>>& SavedPrintRecs()
{
    // Entries go in when DoPgSetUp starts and come out in FinishPageSetupAccepted. The key is the
    // document's address.
    static std::map<const Document*, std::unique_ptr<CwPrint>> saved;
    return saved;
}

// The main page's objects reach right of or below the page rectangle.
bool ObjectsOutside(Document& document)
{
    if (!document.AllObjects() || !document.GetMainPage())
        return false;
    const qk::RectTemplate<long> objects = document.AllObjects()->GetObjectsCurRect();
    const qk::RectTemplate<long> page = document.GetMainPage()->GetScale()->InternToCurRect(document.GetPageRect());
    return objects.right > page.right || objects.bottom > page.bottom;
}

// Declared ahead because DoPgSetUp and this function call each other: an accepted setup may lead
// straight to another dialog.
void FinishPageSetupAccepted(Document& document, bool accepted);
void FinishPrintJobAccepted(Document& document, bool accepted);

// Only looks the pointer up and never follows it, so it can be asked about a document that has
// been closed.
bool IsOpen(const Document* document) { return gDocumentList.count(const_cast<Document*>(document)) != 0; }

}  // namespace

// Remembers the current record, opens it and runs the dialog. For an ordinary dialog the outcome
// is handled before returning. For a sheet the function returns while it is still up, and the
// callback finishes the work.
std::int16_t DoPgSetUp(Document* document, bool sheetAllowed)
{
    if (!document)
        return 0;
    std::unique_ptr<CwPrint> saved;
    if (CwPrint* record = document->GetPrintRecord()) {
        // A document without a record leaves this null, so that cancelling also removes the
        // default record made below.
        saved = std::make_unique<CwPrint>(*record);
        record->Validate();
    } else {
        MyPrintDefault(*document);
    }
    SavedPrintRecs()[document] = std::move(saved);
    CwPrint* record = document->GetPrintRecord();
    if (!record)
        return -108;
    // Keeps the record open for as long as the dialog is up, which is what disables the print
    // command meanwhile. FinishPageSetupAccepted closes it.
    if (const std::int16_t status = record->MyPrOpen(); status != 0) {
        FinishPageSetupAccepted(*document, false);
        return status;
    }
    bool isSheet = false;
    bool accepted = false;
    PrintPageFormat format = record->GetPageFormat();
    const auto install = [document](const PrintPageFormat& chosen) {
        if (CwPrint* r = document->GetPrintRecord())
            r->SetPageFormat(chosen);
    };
    // Shared with the callback, because a sheet answers after this function has returned and its
    // locals are gone.
    auto shared = std::make_shared<PrintPageFormat>(format);
    const std::int16_t status = ZvServices::Dialogs()->RunPageSetupDialog(
        *document, *shared, sheetAllowed,
        [document, shared, install](bool ok) {
            // The document may have been closed while its sheet was up.
            if (!IsOpen(document) && !SavedPrintRecs().count(document))
                return;
            if (ok)
                install(*shared);
            FinishPageSetupAccepted(*document, ok);
        },
        isSheet, accepted);
    if (status != 0) {
        FinishPageSetupAccepted(*document, false);
        return status;
    }
    // A sheet is finished by the callback alone. Finishing it here too would take the saved record
    // away while the user is still choosing.
    if (!isSheet) {
        if (accepted)
            install(*shared);
        FinishPageSetupAccepted(*document, accepted);
    }
    document->ModifiedWindow();
    return 0;
}

void DoPgSetupMenu(Document* document) { DoPgSetUp(document, true); }

namespace {

void FinishPageSetupAccepted(Document& document, bool accepted)
{
    auto found = SavedPrintRecs().find(&document);
    // Taken out of the map before anything else, since the nested DoPgSetUp below makes a new
    // entry under the same key.
    std::unique_ptr<CwPrint> saved = found != SavedPrintRecs().end() ? std::move(found->second) : nullptr;
    if (found != SavedPrintRecs().end())
        SavedPrintRecs().erase(found);
    const qk::RectTemplate<double> pageBefore = document.GetPageRect();
    // Closes as often as the record was opened, so that the count is back at 0 and printing is
    // enabled again.
    if (CwPrint* record = document.GetPrintRecord())
        while (record->GetOpenCount() > 0)
            record->MyPrClose();
    if (!accepted) {
        // A null saved record is meant: the document then has no record again, as before the
        // dialog.
        document.SetPrintRecord(std::move(saved));
        document.GetPrinterScale();
        return;
    }
    document.GetPrinterScale();
    ZvServices::Selection()->EndRecordUndo(document);
    // The undo step keeps the page setup as it was before the dialog.
    std::unique_ptr<CwPrint> edited =
        document.GetPrintRecord() ? std::make_unique<CwPrint>(*document.GetPrintRecord()) : nullptr;
    // A second copy, because saved itself may be needed further down to take the change back.
    std::unique_ptr<CwPrint> before = saved ? std::make_unique<CwPrint>(*saved) : nullptr;
    document.SetPrintRecord(std::move(before));
    // The old record has to be in place at this moment, as the undo step is taken from the
    // document's current state. The edited one goes back in right after it.
    document.SaveSettingsForUndo();
    document.SetUndoLabel(225);
    document.SetPrintRecord(std::move(edited));
    document.GetPrinterScale();
    // Comes after the new record and scale are in. The page rectangle read below is compared with
    // the one from before.
    document.InstallPageSetup();
    const qk::RectTemplate<double> pageAfter = document.GetPageRect();
    const auto differs = [](double a, double b) { return std::fabs(a - b) > 1e-10; };
    const bool changed = differs(pageBefore.top, pageAfter.top) || differs(pageBefore.left, pageAfter.left) ||
        differs(pageBefore.bottom, pageAfter.bottom) || differs(pageBefore.right, pageAfter.right);
    bool restore = false;
    // No question if the page kept its size or the objects still fit.
    if (changed && ObjectsOutside(document)) {
        const std::string none[4];
        const short answer = ZvServices::Platform()->StringAlert(kCautionAlert, 302, &document, none);
        if (answer == 2)
            restore = true;
        else if (answer == 3 && DoPgSetUp(&document, true) == -128)
            restore = true;
    }
    if (restore) {
        document.SetPrintRecord(std::move(saved));
        document.GetPrinterScale();
        document.InstallPageSetup();
    } else if (CwPrint* record = document.GetPrintRecord()) {
        record->InvalidateExternalFormat();
    }
    document.SetModified();
}

void FinishPrintJobAccepted(Document& document, bool accepted)
{
    if (accepted)
        DoPrint(document);
    // Pairs with the MyPrOpen in MyJobDialog, whether the user printed or cancelled.
    if (CwPrint* record = document.GetPrintRecord())
        record->MyPrClose();
}

}  // namespace

void StlDialogDone(PrintSession*, compat::Window* window, bool accepted)
{
    if (Document* document = DocumentOfWindow(window))
        FinishPageSetupAccepted(*document, accepted);
}

std::unique_ptr<CwPrint> CreatePrint(bool& created, const std::string& clipboardData)
{
    created = true;
    constexpr std::size_t kRecordOffset = 6;
    // The record begins after the first six bytes. Shorter data holds none and gives a record made
    // from nothing, while exactly six bytes give one of length 0.
    if (clipboardData.size() < kRecordOffset)
        return std::make_unique<CwPrint>(nullptr, 0);
    return std::make_unique<CwPrint>(clipboardData.data() + kRecordOffset, clipboardData.size() - kRecordOffset);
}

std::unique_ptr<CwPrint> CreatePrint(const Document& document)
{
    const CwPrint* record = document.GetPrintRecord();
    // The caller owns the copy. Null means that the document has no record.
    return record ? std::make_unique<CwPrint>(*record) : nullptr;
}

// Without a record nothing is copied, not even the margins.
void CopyPreferences(Document& document, const CwPrint* record, const qk::RectTemplate<double>* margins)
{
    if (!record)
        return;
    // The document gets a copy of its own, so the caller's record stays the caller's.
    document.SetPrintRecord(std::make_unique<CwPrint>(*record));
    if (CheckValidPrinter() != 0) {
        // With no working printer MyPrValidate has the say, and a result other than 0 leaves the
        // document without a record.
        if (MyPrValidate(document, true) != 0)
            document.SetPrintRecord(nullptr);
        else
            document.GetPrinterScale();
    } else {
        document.GetPrinterScale();
    }
    if (margins)
        document.SetPrintMargins(*margins);
    // Needs the record and the margins in place, so it comes after both.
    CalcPageRect(&document);
    if (CwDocument::SIsDocumentVisible(&document))
        document.SetControls();
}

// ---- printing ----

std::int16_t MenuPrint(Document* document) { return document ? PrintDocument(*document, true) : -50; }

namespace {

CommandStatus PageSetupCommand(Document* document) { return DoPgSetUp(document, true); }
CommandStatus PrintCommand(Document* document) { return MenuPrint(document); }

EnableStatus EnableWithDocument(EnableVisitor* visitor)
{
    return visitor && visitor->GetDocument() ? kEnabled : kDisabled;
}

// A page setup or print dialog holds the document's print session open: a second one waits.
EnableStatus EnableIfFrontDocumentIsNotPrinting(EnableVisitor* visitor)
{
    Document* document = visitor ? visitor->GetDocument() : nullptr;
    const CwPrint* record = document ? document->GetPrintRecord() : nullptr;
    // A missing document or record does not count as printing, so the command stays enabled and
    // can lead to page setup.
    return record && record->GetOpenCount() > 0 ? kDisabled : kEnabled;
}

}  // namespace

void RegisterPrintCommands()
{
    (new OSErrCommandHandlerDoc(kShowPrintSetupCommand, "showPrintSetup", PageSetupCommand, EnableWithDocument,
                                nullptr))
        ->SetOwned(true);
    (new OSErrCommandHandlerDoc(kPrintCommand, "print", PrintCommand, EnableIfFrontDocumentIsNotPrinting, nullptr))
        ->SetOwned(true);
}

std::int16_t PrintDocument(Document& document, bool sheetAllowed)
{
    document.NothingLassoed();
    if (!document.GetPrintRecord()) {
        const std::int16_t status = DoPgSetUp(&document, sheetAllowed);
        // The record decides, not the status: page setup may have ended with an error and still
        // left one to print with.
        if (!document.GetPrintRecord())
            return status != 0 ? status : ResOrMemError(-108);
    }
    if (const std::int16_t status = MyPrValidate(document, true); status != 0)
        return status;
    MyJobDialog(document, sheetAllowed);
    // Tells that the dialog step was reached. It says nothing about whether sheets were printed.
    return 0;
}

void MyJobDialog(Document& document, bool sheetAllowed)
{
    // The greeting window must not stand over the print dialog; without a front end there is none.
    if (ZvServices::FrontEnd().IsInstalled())
        ZvServices::FrontEnd()->App_CloseGreeting();
    CwPrint* record = document.GetPrintRecord();
    if (!record)
        return;
    // A reference into the record, so the user's choices in the dialog are what DoPrint reads
    // later.
    PrintJobSettings& settings = record->PrintSettings();
    // Sheets count from 1, so a first page of 0 takes in the whole range up to the last.
    settings.firstPage = 0;
    settings.lastPage = static_cast<std::uint32_t>(document.GetPagesAcross() * document.GetPagesDown());
    record->MyPrOpen();
    std::string title = CwDocument::SGetUserVisibleTitle(&document);
    if (!title.empty()) {
        const std::size_t dot = title.rfind('.');
        // Only the last extension goes: "plan.v2.txt" becomes "plan.v2". A title such as ".txt",
        // with its one dot at the front, is kept whole.
        const std::string stem = dot != std::string::npos && dot > 0 ? title.substr(0, dot) : title;
        if (!stem.empty())
            settings.jobName = stem;
    }
    bool isSheet = false;
    bool accepted = false;
    Document* target = &document;
    const std::int16_t status = ZvServices::Dialogs()->RunPrintDialog(
        document, settings, sheetAllowed,
        [target](bool ok) {
            // A sheet may answer after its document was closed, so the pointer is looked up before
            // it is used.
            if (IsOpen(target))
                FinishPrintJobAccepted(*target, ok);
        },
        isSheet, accepted);
    if (status != 0) {
        // The dialog did not run, so no finishing function will close the record that was opened
        // above.
        record->MyPrClose();
        return;
    }
    if (!isSheet)
        FinishPrintJobAccepted(document, accepted);
}

void JobDialogDone(PrintSession*, compat::Window* window, bool accepted)
{
    if (Document* document = DocumentOfWindow(window))
        FinishPrintJobAccepted(*document, accepted);
}

// Prints the chosen sheets through the installed output and returns the first error. The loops go
// along each row, left to right, and pass over sheets outside the range.
std::int16_t DoPrint(Document& document)
{
    document.NothingLassoed();
    CwPrint* record = document.GetPrintRecord();
    Page* main = document.GetMainPage();
    if (!record || !main)
        return -50;
    PrintJobSettings& settings = record->PrintSettings();
    const std::uint32_t across = static_cast<std::uint32_t>(std::max(document.GetPagesAcross(), 1));
    const std::uint32_t down = static_cast<std::uint32_t>(std::max(document.GetPagesDown(), 1));
    const std::uint32_t n = across * down;
    std::uint32_t first = settings.firstPage;
    std::uint32_t last = settings.lastPage;
    // A first page beyond the end starts over at 1: with four sheets, 6 becomes 1. The corrected
    // value is also written to the settings, as the output gets them next.
    if (n < first)
        first = settings.firstPage = 1;
    if (n < last) {
        last = n;
        // The loop uses the real count, while the settings handed to the output say that all pages
        // are wanted.
        settings.lastPage = kPrintAllPages;
    }

    // Asked for anew for each job, so that a factory set between two jobs takes effect.
    std::unique_ptr<PrintJobOutput> output = OutputFactory() ? OutputFactory()() : MakePdfPrintJobOutput();
    std::int16_t error = output->BeginDocument(record->GetPageFormat(), settings);
    if (error == 0) {
        // Each sheet has guards of its own. This one covers the whole loop, including an exit by
        // exception.
        SheetStateRestore restore(document, *main);
        const qk::RectTemplate<double> page = main->GetPageInternRectInOwnCoords();
        const qk::RectTemplate<double>& margins = document.GetPrintMargins();
        // The sheet's full width in document units, with the margins added back that the page
        // rectangle leaves out.
        const double sheetWidth = (page.right - page.left) / across + margins.left + margins.right;
        const double sheetHeight = (page.bottom - page.top) / down + margins.top + margins.bottom;
        if (document.AllObjects())
            document.AllObjects()->ValidateAllObjects();
        for (std::uint32_t r = 0; r < down && error == 0; ++r) {
            for (std::uint32_t c = 1; c <= across; ++c) {
                // Numbered from 1 along the rows: with three across, r = 1 and c = 2 give sheet 5.
                const std::uint32_t sheet = r * across + c;
                if (sheet < first || sheet > last)
                    continue;
                std::int16_t status = 0;
                compat::CGContextRef context = output->BeginPage(status);
                if (status != 0 || !context) {
                    // Called even though the page did not begin, and the error is kept for the end
                    // of the job.
                    output->EndPage();
                    error = status != 0 ? status : -50;
                    break;
                }
                compat::CGContextSaveGState(context);
                const DocScale kept = *main->GetScale();
                main->GetScale()->currentOrigin = {0, 0, 0};
                main->GetScale()->documentOrigin = {0, 0, 0};
                const qk::RectTemplate<double> printable = record->GetPageRect();
                // Fits the sheet to the printable area: 2400 dots for 600 units give a factor of
                // 4. Width and height are fitted separately.
                const float sx = static_cast<float>((printable.right - printable.left) / sheetWidth);
                const float sy = static_cast<float>((printable.bottom - printable.top) / sheetHeight);
                compat::CGContextScaleCTM(context, sx, sy);
                compat::CGContextTranslateCTM(context, sx * margins.left, 0);
                // The output's y already runs down from the sheet's top: no flip.
                std::int16_t drawn = 0;
                {
                    // The sink lives only in this block, so it is gone before the context it draws
                    // into gets its state back.
                    auto sink = ZvServices::FileTypes()->MakePDFSink({}, context);
                    sink->SetDrawBackground(true);
                    main->GetScale()->scale = 1;
                    // The loop counts columns from 1, the layout from 0.
                    drawn = PrintDocumentContentsToPSSink(document, sink.get(), static_cast<int>(c - 1),
                                                          static_cast<int>(r));
                }
                compat::CGContextRestoreGState(context);
                *main->GetScale() = kept;
                output->EndPage();
                if (drawn != 0) {
                    error = drawn;
                    // Leaves the row only. The error test in the outer loop then stops the
                    // remaining rows.
                    break;
                }
                // Also catches an error that was put into the record without being returned by the
                // drawing.
                if ((error = PrMgr_GetError(*record)) != 0)
                    break;
            }
        }
    }
    // Runs after failures too, so that the output is closed in any case. Its own error counts only
    // if there was none before.
    const std::int16_t ended = output->EndDocument();
    if (error == 0)
        error = ended != 0 ? ended : PrMgr_GetError(*record);
    // A positive 128 is turned into -128, the value that page setup above uses for backing out.
    return error == 128 ? -128 : error;
}

std::unique_ptr<PrintJobOutput> MakePdfPrintJobOutput() { return std::make_unique<PdfPrintJobOutput>(); }

PrintJobOutputFactory SetPrintJobOutputFactory(PrintJobOutputFactory factory)
{
    // Handing back the previous factory lets the caller reinstall it later. Passing an empty one
    // selects the PDF printer.
    PrintJobOutputFactory previous = std::move(OutputFactory());
    OutputFactory() = std::move(factory);
    return previous;
}
