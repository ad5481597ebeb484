/*
 * Draws the template grid and lets the mouse change the size of its cells. The grid's PDF becomes
 * a picture held by the document, and the window can be drawn with the template palette switched
 * off for the time being. During a resize, an image of the templates made once at the start is
 * stretched to each new cell size, and strips left over are filled with grey. The document's grid
 * is updated at every step, and the pane is marked for a proper redraw when the button is
 * released.
 */
#include "TemplatePane.h"

#include "Cursors.h"
#include "CwOffscreenPort.h"
#include "CwPict.h"
#include "CwPortBase.h"
#include "Document.h"
#include "DocumentWindowDraw.h"
#include "InputPolling.h"
#include "PortGuards.h"
#include "ZvFileTypeService.h"
#include "ZvFrontEndService.h"
#include "ZvTemplateService.h"

#include <algorithm>
#include <memory>

// The right and bottom edges lie outside the rectangle, so with right at 100 an x of 100 becomes
// 99. The rectangle must be at least one pixel wide and high for the result to lie inside it.
qk::PointTemplate2D<long> GetNearestPoint(const qk::RectTemplate<long>& rect, const qk::PointTemplate2D<long>& point)
{
    qk::PointTemplate2D<long> p = point;
    if (p.y < rect.top)
        p.y = rect.top;
    else if (p.y >= rect.bottom)
        p.y = rect.bottom - 1;
    if (p.x < rect.left)
        p.x = rect.left;
    else if (p.x >= rect.right)
        p.x = rect.right - 1;
    return p;
}

long TemplateCellSize(long offset, long position, long count)
{
    if (count <= 0)
        return kMinTemplateCellSize;
    // Adding half the count rounds to the nearest size: offset 10, position 200 and count 4 give
    // 212 / 4 = 53. Small or negative results are raised to the minimum.
    return std::max(kMinTemplateCellSize, (offset + position + count / 2) / count);
}

void DrawTemplates(Document& document, CwPortBase*, const qk::RectTemplate<long>&)
{
    compat::CFDataRef pdf = ZvServices::FileTypes()->GetTemplateGridPDF(document);
    if (!pdf)
        return;
    auto picture = std::make_shared<CwPict>();
    picture->SetPDF(pdf);
    // The reference that came with the PDF is given up here. Without a PDF the function has
    // already returned and the document keeps the picture it had.
    compat::CFRelease(pdf);
    document.SetTemplatePicture(std::move(picture));
}

void DrawRect(CwPortBase& port, const qk::RectTemplate<long>& rect)
{
    // Erasing has to come first, or it would wipe out the frame.
    port.EraseRect(rect);
    port.FrameRect(rect);
}

void DrawAllComponents(Document& document, CwPortBase& port)
{
    ZvServices::Templates()->EnableDrawTplPalette(document, false);
    // The pane is drawn again whatever the window drawing does.
    struct Enable {
        Document& document;
        // Runs on a normal return and also when the drawing throws.
        ~Enable() { ZvServices::Templates()->EnableDrawTplPalette(document, true); }
    } enable{document};
    DocWindow_Draw(&document, port);
}

void TrackResize(Document& document, CwPortBase& port, const qk::PointTemplate2D<long>& size,
                 const qk::RectTemplate<long>& pane, const qk::PointTemplate2D<long>& offset,
                 const qk::RectTemplate<long>& gridRect)
{
    CwPortBase* target = &port;
    ClipRegionRestore clip(target);
    CwPortBase* parent = target;
    CwOffscreenPort grid(parent, {0, 0, size.y, size.x});
    // Drawn once, before the loop, so a step of the drag needs only a copy and not a new drawing
    // of every template.
    ZvServices::Templates()->DrawAllTemplates(document, grid, true);
    port.ResetPenState();
    auto* frontEnd = &ZvServices::FrontEnd().Get();
    frontEnd->MouseSelectionTrackingStatistics_SUpdateSize(document.GetTemplateCellWidth(),
                                                           document.GetTemplateCellHeight());
    const long rows = document.GetTemplateRows();
    const long columns = document.GetTemplateColumns();
    const ZVColor lightGrey(RGBColor{0xDDDD, 0xDDDD, 0xDDDD});
    for (;;) {
        const std::uint16_t result = Mouse_TrackLocationWithTimeout(&port, 600);
        if (result == kMouseTrackingMouseUp)
            break;
        // A timeout or any other result just waits again; only the release of the button ends the
        // loop.
        if (result != kMouseTrackingMouseDragged)
            continue;
        const CwPortBase::LongPoint mouse = port.GetMousePos();
        // A mouse outside the pane counts as the nearest point within it, which also limits how
        // large a cell can get.
        const qk::PointTemplate2D<long> p = GetNearestPoint(pane, {mouse.x, mouse.y});
        const long height = TemplateCellSize(offset.y, p.y, rows);
        const long width = TemplateCellSize(offset.x, p.x, columns);
        const long oldWidth = document.GetTemplateCellWidth();
        const long oldHeight = document.GetTemplateCellHeight();
        if (width == oldWidth && height == oldHeight)
            continue;
        CwPortBase* source = &grid;
        // Each step stretches the untouched first image, so the blur of one step is not carried
        // into the next.
        BitMap_Copy(source, target, gridRect, {0, 0, rows * height, columns * width}, 8, nullptr);
        // A smaller grid leaves old pixels behind. Three columns going from 50 to 40 now end at
        // 120, so grey is painted from there to the pane's right edge.
        if (width < oldWidth) {
            PenStateRestore pen(target);
            port.SetForeColor(lightGrey);
            port.PaintRect(CwPortBase::LongRect{0, columns * width, rows * height, pane.right});
        }
        if (height < oldHeight) {
            PenStateRestore pen(target);
            port.SetForeColor(lightGrey);
            port.PaintRect(CwPortBase::LongRect{rows * height, 0, pane.bottom, pane.right});
        }
        // The grid takes 16-bit sizes, and a larger value would wrap round without this limit.
        const auto toShort = [](long v) { return static_cast<std::int16_t>(std::min<long>(v, 32767)); };
        document.SetTemplateGrid(document.GetTemplateRows(), document.GetTemplateColumns(), toShort(width),
                                 height != oldHeight ? toShort(height) : document.GetTemplateCellHeight());
        // The scroll range is worked out again only when the cell height changes, not for a change
        // in width.
        if (height != oldHeight)
            ZvServices::Templates()->SetTplScrollBarMax(document);
        frontEnd->MouseSelectionTrackingStatistics_SUpdateSize(width, height);
    }
    document.ClearModified();
    ZvServices::Templates()->InvalAllTemplates(document);
    port.InvalRect(pane);
    document.SetModified();
    Cursor_ShowCursor();
}
