#include "TemplateServices.h"

#include "Splitters.h"
#include "ZvServices.h"
#include "Page.h"
#include "ZvTemplateService.h"

namespace {

class TemplateServices : public ZvTemplateService {
public:
    void DrawSplitters(Page& page, CwPortBase& port) override { ::DrawSplitters(port, page); }
    bool HittingSplitter(Page& page, const qk::PointTemplate3D<double>& point) override
    {
        return ::HittingSplitter(page, point) < page.GetSplitters().size();
    }
    std::shared_ptr<TrackingHandlerBase> TrackSplitter(Page& page, const qk::PointTemplate3D<double>& point) override
    {
        return ::TrackSplitter(&page, point);
    }
};

}  // namespace

void InstallTemplateServices()
{
    ZvServices::Templates().Install(std::make_shared<TemplateServices>());
    RegisterSplitterCommands();
}
