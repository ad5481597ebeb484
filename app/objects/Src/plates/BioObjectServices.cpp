#include "BioObjectServices.h"

#include "PlateKinds.h"
#include "ZVText.h"
#include "ZvBioObjectService.h"

namespace {

class BioObjectServices : public ZvBioObjectService {
public:
    std::unique_ptr<ZVTLCPlate> MakeTLCPlate(Page* page) override { return NewTLCPlate(page); }
    std::unique_ptr<ZVGEPPlate> MakeGEPPlate(Page* page) override { return NewGEPPlate(page); }
    void RemoveLaneLabel(ZVGEPPlate& plate, ZVText& label) override
    {
        if (auto* gel = dynamic_cast<ZVGEPPlateObject*>(&plate))
            gel->RemoveLaneLabel(label);
    }
    void SetPlateCorners(ZVPlateBase& plate, const Point& tl, const Point& tr, const Point& br,
                         const Point& bl) override
    {
        if (auto* core = dynamic_cast<PlateCore*>(&plate))
            core->SetCorners(tl, tr, br, bl);
    }
};

}  // namespace

void InstallBioObjectServices() { ZvServices::BioObjects().Install(std::make_shared<BioObjectServices>()); }
