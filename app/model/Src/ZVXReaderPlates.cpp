// TLC and gel plates from the exchange tree.

#include "ZVXReader.h"

#include "Page.h"
#include "UndoCommand.h"
#include "ZVPlateBase.h"
#include "ZvBioObjectService.h"
#include "ZvServices.h"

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
    plate->ReadZVX(tree, *fonts);
    BuildZVTags(tree, plate, page, placed);
    plate->Invalidate();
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
