#include "ZVXGEPPlate.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

// Four bytes whatever the declared length: fewer fail in the attribute source, more are
// dropped there.
struct Int32
    : zvxcodec::Number<std::int32_t, ZVXBinaryInteger<4, ZVXPutWidth::Fixed, ZVXGetWidth::OwnWidth>, zvxtext::Integer> {
    static constexpr Value kSamples[] = {100, -7};
};

// The range is written when it is one, start below end.
struct Range : zvxwhen::NoFlag {
    template <class Value>
    static bool Present(const ZVXGEPPlate& plate, const Value&)
    {
        return plate.StartRange < plate.EndRange;
    }
};

// The axis width is written with the scale.
struct WithScale : zvxwhen::NoFlag {
    template <class Value>
    static bool Present(const ZVXGEPPlate& plate, const Value&)
    {
        return plate.ShowScale;
    }
    static void Prepare(ZVXGEPPlate& plate) { plate.ShowScale = true; }
};

template <class Owner, auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow GEPPlateRow(std::uint16_t tag)
{
    return ZVXRow<Owner, Member, Codec, When>(tag);
}

using Plate = ZVXGEPPlate;
using Band = ZVXGEPBand;
// Flags: their presence sets them, whatever bytes they carry.
using Flag = zvxcodec::Mark;

const ZVXAttributeTable kGEPPlateAttributes({
    GEPPlateRow<Plate, &Plate::UnitID, Int32>(kZVXProp_UnitID),
    GEPPlateRow<Plate, &Plate::StartRange, Int32, Range>(kZVXProp_StartRange),
    GEPPlateRow<Plate, &Plate::EndRange, Int32, Range>(kZVXProp_EndRange),
    GEPPlateRow<Plate, &Plate::ShowScale, Flag, zvxwhen::NotDefault<false>>(kZVXProp_ShowScale),
    GEPPlateRow<Plate, &Plate::AxisWidth, zvxcodec::Real, WithScale>(kZVXProp_AxisWidth),
    GEPPlateRow<Plate, &Plate::LabelsAngle, Int32>(kZVXProp_LabelsAngle),
});

const ZVXAttributeTable kGEPBandAttributes({
    GEPPlateRow<Band, &Band::BandValue, Int32, zvxwhen::Always>(kZVXProp_BandValue),
    GEPPlateRow<Band, &Band::ShowValue, Flag, zvxwhen::NotDefault<false>>(kZVXProp_ShowValue),
});

}  // namespace

// ---- ZVXGEPPlate ----

ZVXGEPPlate::ZVXGEPPlate(std::int32_t id)
    : ZVXPlateBase(kZVXObj_GEPPlate, id)
{
}

std::string ZVXGEPPlate::XMLObjectName() const { return "gepplate"; }

std::unique_ptr<ZVXObject> ZVXGEPPlate::Clone() const { return std::make_unique<ZVXGEPPlate>(*this); }

std::uint16_t ZVXGEPPlate::GetTag() const { return kZVXObj_GEPPlate; }

std::uint16_t ZVXGEPPlate::GetItemTypeID() const { return kZVXObj_GEPBand; }

std::vector<const ZVXAttributeTable*> ZVXGEPPlate::AttributeTables() const
{
    auto tables = ZVXPlateBase::AttributeTables();
    tables.push_back(&kGEPPlateAttributes);
    return tables;
}

void ZVXGEPPlate::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kGEPPlateAttributes.Read(*this, source, tag, length))
        ZVXPlateBase::StoreAttribute(source, tag, length);
}

void ZVXGEPPlate::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXPlateBase::WriteAttributesTo(sink);
    kGEPPlateAttributes.Write(*this, sink);
}

void ZVXGEPPlate::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXPlateBase::XMLWriteAttributes(sink);
    kGEPPlateAttributes.XMLWrite(*this, sink);
}

void ZVXGEPPlate::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kGEPPlateAttributes.XMLRead(*this, tag, value))
        ZVXPlateBase::XMLStoreAttribute(tag, value);
}

// ---- ZVXGEPLane ----

ZVXGEPLane::ZVXGEPLane(std::int32_t id)
    : ZVXPlateLane(kZVXObj_GEPLane, id)
{
}

std::string ZVXGEPLane::XMLObjectName() const { return "geplane"; }

std::unique_ptr<ZVXObject> ZVXGEPLane::Clone() const { return std::make_unique<ZVXGEPLane>(*this); }

std::uint16_t ZVXGEPLane::GetTag() const { return kZVXObj_GEPLane; }

// ---- ZVXGEPBand ----

ZVXGEPBand::ZVXGEPBand(std::int32_t id)
    : ZVXPlateItemBase(kZVXObj_GEPBand, id)
{
}

std::string ZVXGEPBand::XMLObjectName() const { return "gepband"; }

std::unique_ptr<ZVXObject> ZVXGEPBand::Clone() const { return std::make_unique<ZVXGEPBand>(*this); }

std::uint16_t ZVXGEPBand::GetTag() const { return kZVXObj_GEPBand; }

std::vector<const ZVXAttributeTable*> ZVXGEPBand::AttributeTables() const
{
    auto tables = ZVXPlateItemBase::AttributeTables();
    tables.push_back(&kGEPBandAttributes);
    return tables;
}

void ZVXGEPBand::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kGEPBandAttributes.Read(*this, source, tag, length))
        ZVXPlateItemBase::StoreAttribute(source, tag, length);
}

void ZVXGEPBand::WriteAttributesTo(ZVXDataSink& sink) const
{
    kGEPBandAttributes.Write(*this, sink);
    ZVXPlateItemBase::WriteAttributesTo(sink);
}

void ZVXGEPBand::XMLWriteAttributes(XMLDataSink& sink) const
{
    kGEPBandAttributes.XMLWrite(*this, sink);
    ZVXPlateItemBase::XMLWriteAttributes(sink);
}

void ZVXGEPBand::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kGEPBandAttributes.XMLRead(*this, tag, value))
        ZVXPlateItemBase::XMLStoreAttribute(tag, value);
}

// ---- ZVXBandMarker ----

ZVXBandMarker::ZVXBandMarker(std::int32_t id)
    : ZVXObjectTag(kZVXObj_BandMarker, id)
{
}

std::string ZVXBandMarker::XMLObjectName() const { return "marker"; }

std::unique_ptr<ZVXObject> ZVXBandMarker::Clone() const { return std::make_unique<ZVXBandMarker>(*this); }

std::uint16_t ZVXBandMarker::GetTag() const { return kZVXObj_BandMarker; }
