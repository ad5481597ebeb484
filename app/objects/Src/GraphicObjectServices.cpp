#include "GraphicObjectServices.h"

#include "GroupLikeObjects.h"
#include "ZvGraphicService.h"

namespace {

class GraphicObjectServices : public ZvGraphicService {
public:
    std::unique_ptr<ZVFragment> MakeFragment(Page* page) override { return std::make_unique<ZVFragmentObject>(page); }
    std::unique_ptr<ZVGroup> MakeGroup(Page* page) override { return std::make_unique<ZVGroupObject>(page); }
};

}  // namespace

void InstallGraphicObjectServices() { ZvServices::Graphics().Install(std::make_shared<GraphicObjectServices>()); }
