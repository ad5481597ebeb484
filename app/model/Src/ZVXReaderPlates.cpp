// TLC and gel plates from the exchange tree.

#include "ZVXReader.h"

#include "Page.h"
#include "UndoCommand.h"
#include "ZVPictDesc.h"
#include "ZVPlateBase.h"
#include "ZvBioObjectService.h"
#include "ZvServices.h"

#include "ZVXEmbeddedObject.h"
#include "ZVXGEPPlate.h"
#include "ZVXTLCPlate.h"

namespace {

constexpr double kUnitsPerFixed = 20.0 / 65536.0;

qk::PointTemplate3D<double> Corner(const ZVXPoint2D& p) { return {p.x * kUnitsPerFixed, p.y * kUnitsPerFixed, 0}; }

}  // namespace

void ZVXReader::ReadPlate(const ZVXPlateBase* tree, ZVObject* object, Page* page, bool placed)
{
    auto* plate = static_cast<ZVPlateBase*>(object);
    plate->SetGroup(CurrentGroup());
    {
        UndoDisabler noUndo(page->GetDocument());
        ZvServices::BioObjects()->SetPlateCorners(*plate, ApplyMatrix(Corner(tree->TopLeft), placed, false),
                                                  ApplyMatrix(Corner(tree->TopRight), placed, false),
                                                  ApplyMatrix(Corner(tree->BottomRight), placed, false),
                                                  ApplyMatrix(Corner(tree->BottomLeft), placed, false));
        SetColor(tree, plate);
    }
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, plate);
    const std::size_t lanesBefore = plate->GetLanes().size();
    plate->ReadZVX(tree, *fonts);
    ReadPlateItemPictures(tree, *plate, lanesBefore, page, placed);
    BuildZVTags(tree, plate, page, placed);
    plate->Invalidate();
}

// The plate read its lanes and items in tree order after the lanes it had; each item whose tree
// holds an embedded picture gets that picture as its custom picture.
void ZVXReader::ReadPlateItemPictures(const ZVXPlateBase* tree, ZVPlateBase& plate, std::size_t firstLane, Page* page,
                                      bool placed)
{
    const std::vector<PlateLane*>& lanes = plate.GetLanes();
    std::size_t laneIndex = firstLane;
    for (const auto& [laneTag, laneChild] : tree->Children()) {
        const auto* laneNode = dynamic_cast<const ZVXPlateLane*>(laneChild);
        if (!laneNode)
            continue;
        if (laneIndex >= lanes.size())
            return;
        const std::vector<PlateItemBase*>& items = lanes[laneIndex++]->GetItems();
        std::size_t itemIndex = 0;
        for (const auto& [itemTag, itemChild] : laneNode->Children()) {
            const auto* itemNode = dynamic_cast<const ZVXPlateItemBase*>(itemChild);
            if (!itemNode)
                continue;
            if (itemIndex >= items.size())
                break;
            PlateItemBase* item = items[itemIndex++];
            const ZVXEmbeddedObject* embedded = nullptr;
            for (const auto& [tag, child] : itemNode->Children())
                if ((embedded = dynamic_cast<const ZVXEmbeddedObject*>(child)) != nullptr)
                    break;
            if (!embedded)
                continue;
            // Off the page again at once, so it keeps no place in the page's order.
            std::unique_ptr<ZVXObject> copy = embedded->Clone();
            auto* unordered = static_cast<ZVXEmbeddedObject*>(copy.get());
            unordered->zOrder.present = false;
            UndoDisabler noUndo(&plate);
            ZVPictLikeThing* built = BuildZVPicture(unordered, page, placed);
            if (!built)
                continue;
            page->RemoveObject(built);
            if (auto* picture = dynamic_cast<ZVPictDesc*>(built))
                item->SetCustomPict(picture);
            else
                delete built;
        }
    }
}

ZVObject* ZVXReader::BuildZVTLCPlate(const ZVXTLCPlate* tree, Page* page, bool placed)
{
    ZVTLCPlate* plate = page->MakeZVTLCPlate(tree->GetID());
    if (plate)
        ReadPlate(tree, plate, page, placed);
    return plate;
}

ZVObject* ZVXReader::BuildZVGEPPlate(const ZVXGEPPlate* tree, Page* page, bool placed)
{
    ZVGEPPlate* plate = page->MakeZVGEPPlate(tree->GetID());
    if (plate)
        ReadPlate(tree, plate, page, placed);
    return plate;
}
