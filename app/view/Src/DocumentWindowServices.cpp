#include "CwPict.h"
#include "Document.h"
#include "DocumentList.h"
#include "DocumentRulers.h"
#include "DocumentWindowDraw.h"
#include "DocumentWindowLife.h"
#include "DocumentZoom.h"
#include "HoverCursor.h"
#include "ViewServices.h"
#include "ZvStatusStyleRecord.h"
#include "ZvViewService.h"

namespace {

class DocumentWindowView : public ZvViewService {
public:
    void DocWindow_Draw(Document& document) override
    {
        if (CwPortBase* port = document.GetPort())
            ::DocWindow_Draw(&document, *port);
    }
    void DrawXHair(Document& document, CwPortBase* port, const qk::RectTemplate<double>* rect) override
    {
        if (port)
            ::DrawXHair(document, *port, rect);
    }
    void DrawGuides(Document& document, CwPortBase* port) override
    {
        if (port)
            ::DrawGuides(document, *port);
    }
    void SetSelectedZoom(Document& document, double scale) override { ::SetSelectedZoom(document, scale); }
    std::int16_t NewDocWindow(Document** out, const qk::RectTemplate<short>* frame, short kind, int viewType,
                              std::uint32_t fileType) override
    {
        return ::NewDocWindow(out, frame, kind, viewType, fileType);
    }
    std::int16_t CloseDocWindow(Document* document) override { return ::CloseDocWindow(document); }
    void HandleDocumentListChange() override { ::HandleDocumentListChange(); }
    bool SIsDocumentAssociatedWithWindow(const Document* document, const compat::Window* window) override
    {
        return CwDocument::SIsDocumentAssociatedWithWindow(document, window);
    }
    void KillStructure(Document& document) override { ::KillStructure(&document); }
    // Pictures are recorded at the screen scale whatever was asked.
    bool CalculateNewScale(double, double& scale) override
    {
        scale = kScreenScale;
        return true;
    }
    std::unique_ptr<CwPict> CreatePicture(CwPortBase*, const qk::RectTemplate<long>&, double,
                                          const qk::RectTemplate<double>&, bool, bool) override
    {
        return std::make_unique<CwPict>();
    }
    void UpdateObjectHit(Document& document, ZVObject* object, bool shift, bool option) override
    {
        ::UpdateObjectHit(document, object, shift, option);
    }
    void DocWindow_AdjustCursor(Document& document, const qk::PointTemplate3D<short>& point, bool shift, bool option,
                                bool command, bool shift2) override
    {
        ::DocWindow_AdjustCursor(document, point, shift, option, command, shift2);
    }
};

}  // namespace

void InstallDocumentWindowServices()
{
    ZvServices::View().Install(std::make_shared<DocumentWindowView>());
    RegisterZoomCommands();
    RegisterSpecificStyleCommands();
    InstallOpenDocumentsSource();
}
