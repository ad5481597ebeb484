/*
 * Ties the members of the plate and the spot to attribute tags through one table each, which
 * serves binary and ZVXML in both directions. On reading, a class offers the tag to its own table
 * and passes it to the base class only when the table refuses it. On writing, the class's own
 * attributes come before the base's. The lane adds only its tag, element name and clone.
 */
#include "ZVXTLCPlate.h"

#include <charconv>
#include <string_view>

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

// Negative values mean "not given"; anything else is written, NaN included, so that what was
// read is written back.
struct Given : zvxwhen::NoFlag {
    // The test is a negated "less than" because every comparison with NaN is false: "value >= 0.0"
    // would drop a NaN. So 0.0 counts as given and -1.0 does not.
    template <class Owner>
    static bool Present(const Owner&, double value)
    {
        return !(value < 0.0);
    }
};

// The fractions keep 8 significant digits in ZVXML, where other reals keep 6.
struct Fraction : zvxcodec::Real {
    static void Put(XMLDataSink& sink, std::uint16_t tag, double value)
    {
        char buffer[40];
        // The general format drops trailing zeros: 0.5 stays "0.5", and 0.123456789 becomes
        // "0.12345679". Eight digits with sign, point and exponent fit well within 40 characters.
        // to_chars writes no terminating zero, so the length has to come from result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8);
        ZVXMLPutAttribute(sink, tag, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }
    static constexpr Value kSamples[] = {0.12345678};
};

// A row that names no condition is written only when its member differs from false, so a cleared
// flag leaves nothing in the output. The reals need Given instead, because 0.0 is a value worth
// writing.
template <class Owner, auto Member, class Codec, class When = zvxwhen::NotDefault<false>>
constexpr ZVXAttributeRow TLCPlateRow(std::uint16_t tag)
{
    return ZVXRow<Owner, Member, Codec, When>(tag);
}

using Plate = ZVXTLCPlate;
using Spot = ZVXTLCSpot;
// Flags: their presence sets them, whatever bytes they carry. Reals: eight bytes whatever the
// declared length, fewer failing in the attribute source and more dropped there.
using zvxcodec::Mark;

const ZVXAttributeTable kTLCPlateAttributes({
    TLCPlateRow<Plate, &Plate::OriginFraction, Fraction, Given>(kZVXProp_OriginFraction),
    TLCPlateRow<Plate, &Plate::SolventFrontFraction, Fraction, Given>(kZVXProp_SolventFrontFraction),
    TLCPlateRow<Plate, &Plate::ShowOrigin, Mark>(kZVXProp_ShowOrigin),
    TLCPlateRow<Plate, &Plate::ShowSolventFront, Mark>(kZVXProp_ShowSolventFront),
    TLCPlateRow<Plate, &Plate::ShowSideTicks, Mark>(kZVXProp_ShowSideTicks),
});

// The three rows differ in when they are written: the Rf unless it is negative, the flag only when
// set, and the tail for every spot, zero included.
const ZVXAttributeTable kTLCSpotAttributes({
    TLCPlateRow<Spot, &Spot::Value, zvxcodec::Real, Given>(kZVXProp_Rf),
    TLCPlateRow<Spot, &Spot::ShowValue, Mark>(kZVXProp_ShowRf),
    TLCPlateRow<Spot, &Spot::Tail, zvxcodec::Fixed<std::int32_t, 4>, zvxwhen::Always>(kZVXProp_Tail),
});

}  // namespace

// ---- ZVXTLCPlate ----

ZVXTLCPlate::ZVXTLCPlate(std::int32_t id)
    : ZVXPlateBase(kZVXObj_TLCPlate, id)
{
}

std::string ZVXTLCPlate::XMLObjectName() const { return "tlcplate"; }

std::unique_ptr<ZVXObject> ZVXTLCPlate::Clone() const { return std::make_unique<ZVXTLCPlate>(*this); }

std::uint16_t ZVXTLCPlate::GetTag() const { return kZVXObj_TLCPlate; }

std::uint16_t ZVXTLCPlate::GetItemTypeID() const { return kZVXObj_TLCSpot; }

std::vector<const ZVXAttributeTable*> ZVXTLCPlate::AttributeTables() const
{
    auto tables = ZVXPlateBase::AttributeTables();
    // The table has static storage, so the pointer stays good after this plate is gone.
    tables.push_back(&kTLCPlateAttributes);
    return tables;
}

void ZVXTLCPlate::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    // The base gets the same source and length after a refusal, so the table must not have
    // consumed any bytes by then.
    if (!kTLCPlateAttributes.Read(*this, source, tag, length))
        ZVXPlateBase::StoreAttribute(source, tag, length);
}

void ZVXTLCPlate::WriteAttributesTo(ZVXDataSink& sink) const
{
    // The order of these two calls is the order of the attributes in the output.
    kTLCPlateAttributes.Write(*this, sink);
    ZVXPlateBase::WriteAttributesTo(sink);
}

void ZVXTLCPlate::XMLWriteAttributes(XMLDataSink& sink) const
{
    kTLCPlateAttributes.XMLWrite(*this, sink);
    ZVXPlateBase::XMLWriteAttributes(sink);
}

void ZVXTLCPlate::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kTLCPlateAttributes.XMLRead(*this, tag, value))
        ZVXPlateBase::XMLStoreAttribute(tag, value);
}

// ---- ZVXTLCLane ----

ZVXTLCLane::ZVXTLCLane(std::int32_t id)
    : ZVXPlateLane(kZVXObj_TLCLane, id)
{
}

std::string ZVXTLCLane::XMLObjectName() const { return "tlclane"; }

std::unique_ptr<ZVXObject> ZVXTLCLane::Clone() const { return std::make_unique<ZVXTLCLane>(*this); }

std::uint16_t ZVXTLCLane::GetTag() const { return kZVXObj_TLCLane; }

// ---- ZVXTLCSpot ----

// A negative Rf is none: a spot read without one writes none back.

ZVXTLCSpot::ZVXTLCSpot(std::int32_t id)
    : ZVXPlateItemBase(kZVXObj_TLCSpot, id)
{
    // Zero passes the Given test and is written as an Rf of 0, so it could not stand for a missing
    // one.
    Value = -1.0;
}

std::string ZVXTLCSpot::XMLObjectName() const { return "tlcspot"; }

std::unique_ptr<ZVXObject> ZVXTLCSpot::Clone() const { return std::make_unique<ZVXTLCSpot>(*this); }

std::uint16_t ZVXTLCSpot::GetTag() const { return kZVXObj_TLCSpot; }

std::vector<const ZVXAttributeTable*> ZVXTLCSpot::AttributeTables() const
{
    auto tables = ZVXPlateItemBase::AttributeTables();
    tables.push_back(&kTLCSpotAttributes);
    return tables;
}

void ZVXTLCSpot::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kTLCSpotAttributes.Read(*this, source, tag, length))
        ZVXPlateItemBase::StoreAttribute(source, tag, length);
}

void ZVXTLCSpot::WriteAttributesTo(ZVXDataSink& sink) const
{
    kTLCSpotAttributes.Write(*this, sink);
    ZVXPlateItemBase::WriteAttributesTo(sink);
}

void ZVXTLCSpot::XMLWriteAttributes(XMLDataSink& sink) const
{
    kTLCSpotAttributes.XMLWrite(*this, sink);
    ZVXPlateItemBase::XMLWriteAttributes(sink);
}

void ZVXTLCSpot::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kTLCSpotAttributes.XMLRead(*this, tag, value))
        ZVXPlateItemBase::XMLStoreAttribute(tag, value);
}
