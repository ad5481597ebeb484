#include "TemplateServices.h"

#include "Page.h"
#include "PageDefinitions.h"
#include "Splitters.h"
#include "TemplateGridPane.h"
#include "TemplateRowsColumns.h"
#include "TemplateSelection.h"
#include "ZvServices.h"
#include "ZvTemplateService.h"

namespace {

class TemplateServices : public ZvTemplateService {
public:
    Document* GetSelectedTemplateDocument() override { return ::GetSelectedTemplateDocument(); }
    std::int16_t GetSelectedTemplateIndex() override { return ::GetSelectedTemplateIndex(); }
    void DrawSplitters(Page& page, CwPortBase& port) override { ::DrawSplitters(port, page); }
    bool HittingSplitter(Page& page, const qk::PointTemplate3D<double>& point) override
    {
        return ::HittingSplitter(page, point) < page.GetSplitters().size();
    }
    std::shared_ptr<TrackingHandlerBase> TrackSplitter(Page& page, const qk::PointTemplate3D<double>& point) override
    {
        return ::TrackSplitter(&page, point);
    }

    void DrawAllTemplateBits(Document& document, CwPortBase&) override { ::DrawAllTemplateBits(document); }
    void DrawSplitBar(Document& document, CwPortBase& port) override { ::DrawSplitBar(document, port); }
    void DrawTplPalette(Document& document, CwPortBase& port) override { ::DrawTplPalette(document, port); }
    void EnableDrawTplPalette(Document&, bool on) override { ::EnableDrawTplPalette(on); }
    void DrawAllTemplates(Document& document, CwPortBase& port, bool highlight) override
    {
        ::DrawAllTemplates(document, port, highlight);
    }
    void InvalAllTemplates(Document& document) override { ::InvalAllTemplates(document); }
    void SetTplScrollBarMax(Document& document) override { ::SetTplScrollBarMax(document); }
    void TrackTplPane(Document& document, long x, long y) override { ::TrackTplPane(document, {x, y, 0}); }
    short TplCursor(Document& document, const qk::PointTemplate3D<long>& point, bool shift) override
    {
        return ::TplCursor(document, point, shift);
    }
    void SelectTemplate(Document& document, std::int32_t index) override { ::SelectTemplate(document, index); }
    void MakeTemplatePict(Document& document, CwPortBase* port) override { ::MakeTemplatePict(document, port); }
    void SetSelectedTemplate(Document* document, std::int16_t index) override
    {
        ::SetSelectedTemplate(document, index);
    }
};

}  // namespace

void InstallTemplateServices()
{
    ZvServices::Templates().Install(std::make_shared<TemplateServices>());
    RegisterSplitterCommands();
    RegisterPageDefinitionCommands();
    RegisterTemplateRowColumnCommands();
}
