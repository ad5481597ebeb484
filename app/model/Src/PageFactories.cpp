// The page's factories of every kind but atoms, bonds, fragments and groups: the page chooses
// the class from the kind, the kind's subsystem constructs it, and the page files and adds it.

#include "Page.h"

#include "ZVAltGroup.h"
#include "ZVArrow.h"
#include "ZVBracket.h"
#include "ZVCrossReference.h"
#include "ZVGeometry.h"
#include "ZVGraphic.h"
#include "ZVPictDesc.h"
#include "ZVPlasmidMap.h"
#include "ZVPlateBase.h"
#include "ZVRLogic.h"
#include "ZVSequence.h"
#include "ZVSpectrum.h"
#include "ZVSpline.h"
#include "ZVStoichiometryGrid.h"
#include "ZVSymbol.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvArrowService.h"
#include "ZvBioObjectService.h"
#include "ZvGraphicService.h"
#include "ZvObjectClasses.h"
#include "ZvQueryService.h"
#include "ZvReactionService.h"
#include "ZvTableService.h"
#include "ZvTextObjectService.h"

#include <algorithm>
#include <type_traits>

template <class T, class List>
T* Page::AddMade(std::unique_ptr<T> made, List& list, std::int32_t askedID, bool chemistry)
{
    if (!made)
        return nullptr;
    T* object = made.get();
    list.push_back(object);
    if constexpr (std::is_base_of_v<ZVSymbol, T>)
        FileChargeSymbol(object);
    try {
        AddObject(object, askedID);
    } catch (...) {
        list.erase(std::find(list.begin(), list.end(), object));
        if constexpr (std::is_base_of_v<ZVSymbol, T>)
            m_chargeSymbolsStale = true;
        throw;
    }
    made.release();
    if (chemistry)
        object->ChemistryChanged();
    return object;
}

ZVArrow* Page::MakeZVArrow(std::int32_t askedID)
{
    return AddMade(ZvServices::Arrows()->MakeArrow(this), m_arrows, askedID, true);
}

ZVBracket* Page::MakeZVBracket(ZVXBracketType kind, std::int32_t askedID)
{
    return AddMade(ZvServices::Graphics()->MakeBracket(this, kind), m_brackets, askedID, true);
}

ZVGraphicRectangle* Page::MakeZVRectangle(std::int32_t askedID)
{
    return AddMade(ZvServices::Graphics()->MakeRectangle(this), m_graphics, askedID, true);
}

ZVGraphicEllipse* Page::MakeZVEllipse(std::int32_t askedID)
{
    return AddMade(ZvServices::Graphics()->MakeEllipse(this), m_graphics, askedID, true);
}

ZVGraphicOrbital* Page::MakeZVOrbital(ZVXOrbitalType kind, std::int32_t askedID)
{
    const std::optional<OrbitalClass> orbital = OrbitalClassFor(kind);
    if (!orbital)
        return nullptr;
    return AddMade(ZvServices::Graphics()->MakeOrbital(this, *orbital, kind), m_graphics, askedID, true);
}

ZVBioShapeBase* Page::MakeZVBioShapeBase(ZVXBioShapeType kind, std::int32_t askedID)
{
    const std::optional<BioShapeClass> shape = BioShapeClassFor(kind);
    if (!shape)
        return nullptr;
    return AddMade(ZvServices::BioObjects()->MakeBioShape(this, *shape, kind), m_graphics, askedID, true);
}

ZVSymbol* Page::MakeZVSymbol(ZVXSymbolType kind, std::int32_t askedID)
{
    return AddMade(ZvServices::Graphics()->MakeSymbol(this, SymbolClassFor(kind), kind), m_symbols, askedID, true);
}

ZVSpectrum* Page::MakeZVSpectrum(std::int32_t askedID)
{
    return AddMade(ZvServices::Tables()->MakeSpectrum(this), m_pictLikeThings, askedID, false);
}

ZVTable* Page::MakeZVTable(std::int32_t askedID)
{
    return AddMade(ZvServices::Tables()->MakeTable(this), m_tables, askedID, false);
}

ZVTLCPlate* Page::MakeZVTLCPlate(std::int32_t askedID)
{
    return AddMade(ZvServices::BioObjects()->MakeTLCPlate(this), m_tlcPlates, askedID, false);
}

ZVGEPPlate* Page::MakeZVGEPPlate(std::int32_t askedID)
{
    return AddMade(ZvServices::BioObjects()->MakeGEPPlate(this), m_gepPlates, askedID, false);
}

ZVStoichiometryGrid* Page::MakeZVStoichiometryGrid(std::int32_t askedID)
{
    return AddMade(ZvServices::Reactions()->MakeStoichiometryGrid(this), m_stoichiometryGrids, askedID, false);
}

ZVPlasmidMap* Page::MakeZVPlasmidMap(std::int32_t askedID)
{
    return AddMade(ZvServices::BioObjects()->MakePlasmidMap(this), m_plasmidMaps, askedID, false);
}

ZVRLogic* Page::MakeZVRLogic(std::int32_t askedID)
{
    return AddMade(ZvServices::Queries()->MakeRLogic(this), m_rLogicTexts, askedID, false);
}

ZVAltGroup* Page::MakeAltGroup(const ZVAltGroup* source, std::int32_t askedID)
{
    return AddMade(ZvServices::Queries()->MakeAltGroup(this, source), m_texts, askedID, false);
}

ZVAltGroup* Page::MakeAltGroup(const qk::PointTemplate3D<double>& point, std::int32_t askedID)
{
    std::unique_ptr<ZVAltGroup> made = ZvServices::Queries()->MakeAltGroup(this, nullptr);
    if (made)
        ZvServices::Queries()->PlaceAltGroup(*made, point);
    return AddMade(std::move(made), m_texts, askedID, false);
}

ZVSequence* Page::MakeZVSequence(std::int32_t askedID)
{
    return AddMade(ZvServices::BioObjects()->MakeSequence(this), m_sequences, askedID, false);
}

ZVCrossReference* Page::MakeZVCrossReference(std::int32_t askedID)
{
    return AddMade(ZvServices::Graphics()->MakeCrossReference(this), m_crossReferences, askedID, false);
}

ZVGeometry* Page::MakeZVGeometry(ZVXGeometricFeature feature, std::int32_t askedID)
{
    const std::optional<GeometryClass> geometry = GeometryClassFor(feature);
    if (!geometry)
        return nullptr;
    return AddMade(ZvServices::Queries()->MakeGeometry(this, *geometry, feature), m_geometries, askedID, false);
}

ZVConstraint* Page::MakeZVConstraint(ZVXConstraintType kind, std::int32_t askedID)
{
    const std::optional<ConstraintClass> constraint = ConstraintClassFor(kind);
    if (!constraint)
        return nullptr;
    return AddMade(ZvServices::Queries()->MakeConstraint(this, *constraint, kind), m_constraints, askedID, false);
}

ZVChemicalProperty* Page::MakeZVChemicalProperty(const std::set<std::int32_t>& kinds, const ZVText* display)
{
    ZVChemicalProperty* property = ZvServices::Analysis()->MakeChemicalProperty(*this, kinds, display);
    if (property != nullptr &&
        std::find(m_chemicalProperties.begin(), m_chemicalProperties.end(), property) == m_chemicalProperties.end())
        m_chemicalProperties.push_back(property);
    return property;
}

ZVSpline* Page::MakeZVSpline(std::int32_t askedID)
{
    std::unique_ptr<ZVSpline> spline = ZvServices::Arrows()->MakeSpline(this);
    if (spline)
        spline->SetDefaults();
    return AddMade(std::move(spline), m_splines, askedID, false);
}

ZVText* Page::MakeZVTitle(const ZVText* model, std::int32_t askedID)
{
    return AddMade(ZvServices::TextObjects()->MakeCaptionText(this, model), m_texts, askedID, false);
}

ZVPictDesc* Page::MakeZVPictDesc(std::int32_t askedID)
{
    return AddMade(std::make_unique<ZVPictDesc>(this), m_pictLikeThings, askedID, false);
}
