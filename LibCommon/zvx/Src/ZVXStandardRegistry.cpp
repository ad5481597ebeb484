#include "ZVXStandardRegistry.h"

#include <array>
#include <iterator>
#include <stdexcept>

#include "ZVXAnnotation.h"
#include "ZVXArrow.h"
#include "ZVXBioShape.h"
#include "ZVXBond.h"
#include "ZVXBorder.h"
#include "ZVXBracketedGroup.h"
#include "ZVXChemicalProperty.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGEPPlate.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXObjectDefinition.h"
#include "ZVXObjectFactory.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXPlasmidMap.h"
#include "ZVXRLogic.h"
#include "ZVXReactionStep.h"
#include "ZVXSequence.h"
#include "ZVXSpectrum.h"
#include "ZVXSplitter.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXTLCPlate.h"
#include "ZVXTable.h"
#include "ZVXTemplateGrid.h"
#include "ZVXText.h"

namespace {

template <class T>
std::unique_ptr<ZVXObject> Make(std::uint16_t, std::int32_t id)
{
    return std::make_unique<T>(id);
}

struct StandardClass {
    std::uint16_t tag;
    ZVXObjectCreator create;
};

// The standard classes, one line each, in the order they are registered: 0x8000 ... 0x800B,
// 0x800E, 0x800D, 0x800F, 0x8010, 0x8011, 0x8013 ... 0x801D, 0x802C, 0x801E, 0x802F, 0x801F,
// 0x802D, 0x802E, 0x8020 ... 0x802B. A class whose constructor needs more than the id gets a
// creator of its own here. Tags 0x800C and 0x8012 have no class: objects of those tags are read
// as unknown objects.
constexpr StandardClass kStandardClasses[] = {
    {0x8000, &Make<ZVXDocument>},       {0x8001, &Make<ZVXPage>},
    {0x8002, &Make<ZVXGroup>},          {0x8003, &Make<ZVXFragment>},
    {0x8004, &Make<ZVXNode>},           {0x8005, &Make<ZVXBond>},
    {0x8006, &Make<ZVXText>},  // with an empty text
    {0x8007, &Make<ZVXGraphic>},        {0x8008, &Make<ZVXCurve>},
    {0x8009, &Make<ZVXEmbeddedObject>}, {0x800A, &Make<ZVXNamedAlternativeGroup>},
    {0x800B, &Make<ZVXTemplateGrid>},   {0x800E, &Make<ZVXReactionStep>},
    {0x800D, &Make<ZVXReactionScheme>}, {0x800F, &Make<ZVXObjectDefinition>},
    {0x8010, &Make<ZVXSpectrum>},       {0x8011, &Make<ZVXObjectTag>},
    {0x8013, &Make<ZVXSequence>},       {0x8014, &Make<ZVXCrossReference>},
    {0x8015, &Make<ZVXSplitter>},       {0x8016, &Make<ZVXTable>},
    {0x8017, &Make<ZVXBracketedGroup>}, {0x8018, &Make<ZVXBracketAttachment>},
    {0x8019, &Make<ZVXCrossingBond>},   {0x801A, &Make<ZVXBorder>},
    {0x801B, &Make<ZVXGeometry>},       {0x801C, &Make<ZVXConstraint>},
    {0x801D, &Make<ZVXTLCPlate>},       {0x802C, &Make<ZVXGEPPlate>},
    {0x801E, &Make<ZVXTLCLane>},        {0x802F, &Make<ZVXGEPLane>},
    {0x801F, &Make<ZVXTLCSpot>},        {0x802D, &Make<ZVXGEPBand>},
    {0x802E, &Make<ZVXBandMarker>},     {0x8020, &Make<ZVXChemicalProperty>},
    {0x8021, &Make<ZVXArrow>},          {0x8022, &Make<ZVXStoichiometryGrid>},
    {0x8023, &Make<ZVXSGComponent>},    {0x8024, &Make<ZVXSGDatum>},
    {0x8025, &Make<ZVXBioShape>},       {0x8026, &Make<ZVXPlasmidMap>},
    {0x8027, &Make<ZVXPlasmidMarker>},  {0x8028, &Make<ZVXPlasmidRegion>},
    {0x8029, &Make<ZVXRLogic>},         {0x802A, &Make<ZVXRLogicItem>},
    {0x802B, &Make<ZVXAnnotation>},
};

// The standard tags all lie in 0x8000 ... 0x80FF: creators are looked up by the low byte.
constexpr std::uint16_t kFirstTag = 0x8000;
constexpr std::size_t kTagRange = 0x100;

constexpr bool IsInRange(std::uint16_t tag) { return tag >= kFirstTag && tag < kFirstTag + kTagRange; }

constexpr bool TagsAreInRangeAndDistinct()
{
    for (std::size_t i = 0; i < std::size(kStandardClasses); ++i) {
        const std::uint16_t tag = kStandardClasses[i].tag;
        if (!IsInRange(tag))
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kStandardClasses[j].tag == tag)
                return false;
    }
    return true;
}
static_assert(TagsAreInRangeAndDistinct(), "each standard tag lies in 0x8000 ... 0x80FF, once");

constexpr std::array<ZVXObjectCreator, kTagRange> kCreatorsByTag = [] {
    std::array<ZVXObjectCreator, kTagRange> byTag{};
    for (const StandardClass& entry : kStandardClasses)
        byTag[entry.tag - kFirstTag] = entry.create;
    return byTag;
}();

}  // namespace

void ZVXAddStandardFactories(ZVXObjectFactory& factory)
{
    // Each class's own creator, not ZVXCreateStandardObject, which would look it up again for
    // every object read.
    for (const StandardClass& entry : kStandardClasses)
        factory.AddFactory(entry.tag, entry.create);
}

std::unique_ptr<ZVXObject> ZVXCreateStandardObject(std::uint16_t tag, std::int32_t id)
{
    if (IsInRange(tag))
        if (ZVXObjectCreator create = kCreatorsByTag[tag - kFirstTag])
            return create(tag, id);
    throw std::logic_error("Unrecognized tag in ZVXCreateStandardObject");
}
