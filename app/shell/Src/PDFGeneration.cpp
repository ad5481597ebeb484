/*
 * Turns a selection, or a document's templates, into PDF data by having the page draw into a
 * PDFSink. Page boxes are worked out in whole points while clips and drawing stay in document
 * units, and a factor of 1 / scale joins the two. Pages are opened on the sink, drawn and closed,
 * and the sink then goes to one helper that destroys it before the bytes are copied. The template
 * grid runs the selection export per template and places the result as an image in its cell. Both
 * exports switch on the global gAlwaysDraw.
 */
#include "PDFGeneration.h"

#include "DrawingStateRestore.h"
#include "PDFSink.h"

#include "AppGlobals.h"
#include "CwPict.h"
#include "Document.h"
#include "Page.h"
#include "PageDraw.h"
#include "SaveAndRestoreScale.h"
#include "ZVPictDesc.h"
#include "ZvSelection.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// The comparisons are negated so that a NaN edge also counts as empty, as does a rectangle with
// its edges swapped.
bool IsEmptyRect(const qk::RectTemplate<double>& r) { return !(r.bottom > r.top) || !(r.right > r.left); }

long Floor(double v) { return SaturateToLong(std::floor(v)); }
long Ceil(double v) { return SaturateToLong(std::ceil(v)); }

// The PDF a lone picture object already carries.
compat::CFDataRef PictureOwnPDF(const ZvSelection& selection)
{
    // Returns null unless exactly one object is selected and it is a picture with PDF data; the
    // caller then goes on to draw the selection. The result is a new data object that the caller
    // owns.
    const auto& objects = selection.GetObjects();
    if (objects.size() != 1)
        return nullptr;
    const auto* picture = dynamic_cast<const ZVPictDesc*>(*objects.begin());
    if (!picture || !picture->GetPicture() || !picture->GetPicture()->GetPDF())
        return nullptr;
    return compat::CFDataCreate(compat::CFDataGetBytes(picture->GetPicture()->GetPDF()));
}

compat::CFDataRef Finished(std::unique_ptr<PDFSink> sink, bool failed)
{
    // The shared pointer is taken first because it keeps the buffer alive once the sink is gone.
    // The sink's destructor writes the end of the document, so bytes copied before the reset would
    // be an incomplete PDF.
    const std::shared_ptr<std::string> pdf = sink->GetPDF();
    sink.reset();  // completes the data
    return failed || !pdf ? nullptr : compat::CFDataCreate(*pdf);
}

}  // namespace

compat::CFDataRef GetPDF(const ZvSelection& selection, bool transparent, bool quiet, bool paginate, double scale,
                         const qk::RectTemplate<double>& rect)
{
    Page* page = selection.GetPage();
    // The negated test turns away a NaN scale as well as zero and negative ones, since everything
    // below divides by it.
    if (!page || !page->GetScale() || !(scale > 0) || !std::isfinite(scale))
        return nullptr;
    // This shortcut comes before any page state is changed. It hands back the picture's data as it
    // is, so transparent, scale and rect have no effect on it.
    if (!paginate)
        if (compat::CFDataRef own = PictureOwnPDF(selection))
            return own;

    // The guard is made before the scale, gAlwaysDraw and the origins are touched, so it sees the
    // values from before the export.
    DrawingStateRestore restore(*page);
    page->ChangeScale(1);
    selection.ValidateAllObjects();
    gAlwaysDraw = true;
    DocScale& docScale = *page->GetScale();
    docScale.documentOrigin = {0, 0, 0};
    docScale.currentOrigin = {0, 0, 0};
    const auto makeSink = [&](double left, double top, double width, double height) {
        auto sink = std::make_unique<PDFSink>(compat::CGRectMake(left, top, width, height), nullptr);
        sink->SetDrawBackground(!transparent);
        sink->SetNotifyUser(!quiet);
        return sink;
    };
    // The scale counts document units per point: at 20, the factor is 0.05 and 1440 units become
    // 72 points.
    const float factor = static_cast<float>(1 / scale);

    if (!paginate) {
        const qk::RectTemplate<double> area = IsEmptyRect(rect) ? selection.GetObjectsRectForGraphicsOutput() : rect;
        // Rounding goes outward so that the page covers the whole area. With scale 20, a left edge
        // of 30 and a right edge of 50 give l = 1 and r = 3, and the clip below then spans 20 to
        // 60.
        const long t = Floor(area.top / scale), l = Floor(area.left / scale);
        const long b = Ceil(area.bottom / scale), r = Ceil(area.right / scale);
        auto sink = makeSink(static_cast<double>(l), static_cast<double>(t), static_cast<double>(r - l),
                             static_cast<double>(b - t));
        sink->StartPage({t, l, b, r}, factor);
        const qk::RectTemplate<double> clip(t * scale, l * scale, b * scale, r * scale);
        const std::int16_t status = page->DrawManyObjects(nullptr, sink.get(), selection, &clip, nullptr);
        sink->EndPage();
        // A non-zero status gives null, but the page has been closed first and the sink is still
        // taken down in the normal way.
        return Finished(std::move(sink), status != 0);
    }

    Document* document = page->GetDocument();
    const qk::RectTemplate<double> area = IsEmptyRect(rect) && document ? document->GetPageRect() : rect;
    const int down = document ? document->GetPagesDown() : 1;
    const int across = document ? document->GetPagesAcross() : 1;
    // The area is split evenly over the page grid. A count below one gives a size of zero instead
    // of a division by zero.
    const double h = down > 0 ? (area.bottom - area.top) / down : 0;
    const double w = across > 0 ? (area.right - area.left) / across : 0;
    const long t = Floor(area.top / scale), l = Floor(area.left / scale);
    const long ph = Ceil(h / scale), pw = Ceil(w / scale);
    auto sink =
        makeSink(static_cast<double>(l), static_cast<double>(t), static_cast<double>(pw), static_cast<double>(ph));
    if (across < 1)
        return Finished(std::move(sink), false);
    std::int16_t status = 0;
    const double s = docScale.scale;
    // Pages come out column by column: a 2 by 2 grid gives top left, bottom left, top right,
    // bottom right.
    for (int c = 0; c < across; ++c) {
        for (int r = 0; r < down; ++r) {
            sink->StartPage({t, l, t + ph, l + pw}, factor);
            const qk::PointTemplate3D<double> kept = docScale.documentOrigin;
            // StartPage gets the same rectangle for every tile, so the tile is picked by moving
            // the document origin by c * w and r * h. The clip below moves by the same amounts and
            // has to stay in step.
            docScale.documentOrigin = {(-1 - l * scale) * s + c * w, (-1 - t * scale) * s + r * h, kept.z};
            const qk::RectTemplate<double> clip(r * h + t * scale, c * w + l * scale, r * h + (t + ph) * scale,
                                                c * w + (l + pw) * scale);
            status = page->DrawManyObjects(nullptr, sink.get(), selection, &clip, nullptr);
            sink->EndPage();
            docScale.documentOrigin = kept;
        }
    }
    return Finished(std::move(sink), status != 0);
}

compat::CFDataRef GetTemplateGridPDF(Document& document)
{
    const long rows = document.GetTemplateRows(), columns = document.GetTemplateColumns();
    const long w = document.GetTemplateCellWidth(), h = document.GetTemplateCellHeight();
    // A grid a file gives no cells has no place for any template (and cell i / columns would
    // divide by zero).
    if (rows <= 0 || columns <= 0 || w <= 0 || h <= 0)
        return nullptr;
    const bool alwaysDraw = gAlwaysDraw;
    gAlwaysDraw = true;
    // Puts the flag back on every way out of the function, including an exception.
    struct Restore {
        bool value;
        ~Restore() { gAlwaysDraw = value; }
    } restore{alwaysDraw};

    // StartPage takes one row off the height, so the extra 1 leaves a page of exactly h * rows.
    const long width = w * columns, height = h * rows + 1;
    auto sink = std::make_unique<PDFSink>(
        compat::CGRectMake(0, 0, static_cast<double>(width), static_cast<double>(height)), nullptr);
    sink->SetDrawBackground(true);
    sink->SetNotifyUser(true);
    const PostScriptSink::PixelRect area{0, 0, height, width};
    sink->StartPage(area, 1);
    sink->PSInit(PSSettings(&document), area);
    long index = 0;
    for (Page* page : document.GetTopLevelPages()) {
        // The index also advances for a null page, so that page leaves its cell blank and the
        // later templates keep their places.
        const long i = index++;
        // Templates past the grid's last cell would lie outside the page.
        if (!page || i >= rows * columns)
            continue;
        sink->PSGSave();
        const compat::CFRef<compat::CFDataRef> pdf(GetPDF(page->AllObjects(), true, true, false, 20));
        if (pdf) {
            CwPict picture;
            picture.SetPDF(pdf.get());
            compat::CGImageRef image = picture.GetCGImageRef();
            if (image && compat::CGImageGetWidth(image) > 0 && compat::CGImageGetHeight(image) > 0) {
                // Cells fill row by row: with 5 columns, i = 7 lands in row 1, column 2.
                const long top = (i / columns) * h, left = (i % columns) * w;
                const qk::RectTemplate<long> cell{top + 1, left + 1, top + h - 2, left + w - 2};
                const qk::RectTemplate<long> fitted = picture.CalcScaledFrame(cell);
                sink->PSimage(image,
                              {static_cast<double>(fitted.top), static_cast<double>(fitted.left),
                               static_cast<double>(fitted.bottom), static_cast<double>(fitted.right)},
                              0);
            }
        }
        sink->PSGRestore();
    }
    sink->EndPage();
    // A template that gave no PDF or no usable image only leaves its cell blank; it does not fail
    // the whole grid.
    return Finished(std::move(sink), false);
}
