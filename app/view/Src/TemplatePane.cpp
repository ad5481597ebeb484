#include "TemplatePane.h"

#include "CwPict.h"
#include "CwPortBase.h"
#include "Document.h"
#include "DocumentWindowDraw.h"
#include "ZvFileTypeService.h"
#include "ZvTemplateService.h"

#include <algorithm>
#include <memory>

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
    return std::max(kMinTemplateCellSize, (offset + position + count / 2) / count);
}

void DrawTemplates(Document& document, CwPortBase*, const qk::RectTemplate<long>&)
{
    compat::CFDataRef pdf = ZvServices::FileTypes()->GetTemplateGridPDF(document);
    if (!pdf)
        return;
    auto picture = std::make_shared<CwPict>();
    picture->SetPDF(pdf);
    compat::CFRelease(pdf);
    document.SetTemplatePicture(std::move(picture));
}

void DrawRect(CwPortBase& port, const qk::RectTemplate<long>& rect)
{
    port.EraseRect(rect);
    port.FrameRect(rect);
}

void DrawAllComponents(Document& document, CwPortBase& port)
{
    ZvServices::Templates()->EnableDrawTplPalette(document, false);
    // The pane is drawn again whatever the window drawing does.
    struct Enable {
        Document& document;
        ~Enable() { ZvServices::Templates()->EnableDrawTplPalette(document, true); }
    } enable{document};
    DocWindow_Draw(&document, port);
}
