#include "GraphicObjectServices.h"

#include "GroupLikeObjects.h"
#include "ZvGraphicService.h"

namespace {

class GraphicObjectServices : public ZvGraphicService {
public:
    std::unique_ptr<ZVFragment> MakeFragment(Page* page) override { return std::make_unique<ZVFragmentObject>(page); }
    std::unique_ptr<ZVGroup> MakeGroup(Page* page) override { return std::make_unique<ZVGroupObject>(page); }
    // The group's own cached chemistry.
    const vrMolecule* GetVrMolecule(const ZVGroupLikeThing& group) override { return group.GetVrMolecule(); }
    const DerivedAtomBondTable* GetDerivedAtomBondTable(const ZVGroupLikeThing& group) override
    {
        return &group.GetDerivedAtomBondTable();
    }
};

}  // namespace

void InstallGraphicObjectServices() { ZvServices::Graphics().Install(std::make_shared<GraphicObjectServices>()); }
