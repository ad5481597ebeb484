#include "ZVXTLCPlate.h"

#include <charconv>
#include <string_view>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

// Negative values mean "not given"; anything else is written, NaN included, so that what was
// read is written back.
bool IsGiven(double value) { return !(value < 0.0); }

// The fractions keep 8 significant digits in ZVXML, where other reals keep 6.
void XMLPutFraction(XMLDataSink& sink, std::uint16_t tag, double value)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8);
    ZVXMLPutAttribute(sink, tag, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

}  // namespace

// ---- ZVXTLCPlate ----

ZVXTLCPlate::ZVXTLCPlate(std::int32_t id)
    : ZVXPlateBase(kZVXObj_TLCPlate, id)
{
}

std::string ZVXTLCPlate::XMLObjectName() const { return "tlcplate"; }

ZVXObject* ZVXTLCPlate::Clone() const { return new ZVXTLCPlate(*this); }

std::uint16_t ZVXTLCPlate::GetTag() const { return kZVXObj_TLCPlate; }

std::uint16_t ZVXTLCPlate::GetItemTypeID() const { return kZVXObj_TLCSpot; }

void ZVXTLCPlate::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    // Eight bytes whatever the declared length: fewer fail in the attribute source, more are
    // dropped there.
    case kZVXProp_OriginFraction:
        OriginFraction = source.GetFLOAT64();
        break;
    case kZVXProp_SolventFrontFraction:
        SolventFrontFraction = source.GetFLOAT64();
        break;
    case kZVXProp_ShowOrigin:
        ShowOrigin = true;
        break;
    case kZVXProp_ShowSolventFront:
        ShowSolventFront = true;
        break;
    case kZVXProp_ShowSideTicks:
        ShowSideTicks = true;
        break;
    default:
        ZVXPlateBase::StoreAttribute(source, tag, length);
    }
}

void ZVXTLCPlate::WriteAttributesTo(ZVXDataSink& sink) const
{
    if (IsGiven(OriginFraction))
        ZVXPutRealAttribute(sink, kZVXProp_OriginFraction, OriginFraction);
    if (IsGiven(SolventFrontFraction))
        ZVXPutRealAttribute(sink, kZVXProp_SolventFrontFraction, SolventFrontFraction);
    ZVXPutFlagAttribute(sink, kZVXProp_ShowOrigin, ShowOrigin);
    ZVXPutFlagAttribute(sink, kZVXProp_ShowSolventFront, ShowSolventFront);
    ZVXPutFlagAttribute(sink, kZVXProp_ShowSideTicks, ShowSideTicks);
    ZVXPlateBase::WriteAttributesTo(sink);
}

void ZVXTLCPlate::XMLWriteAttributes(XMLDataSink& sink) const
{
    if (IsGiven(OriginFraction))
        XMLPutFraction(sink, kZVXProp_OriginFraction, OriginFraction);
    if (IsGiven(SolventFrontFraction))
        XMLPutFraction(sink, kZVXProp_SolventFrontFraction, SolventFrontFraction);
    ZVXMLPutFlagAttribute(sink, kZVXProp_ShowOrigin, ShowOrigin);
    ZVXMLPutFlagAttribute(sink, kZVXProp_ShowSolventFront, ShowSolventFront);
    ZVXMLPutFlagAttribute(sink, kZVXProp_ShowSideTicks, ShowSideTicks);
    ZVXPlateBase::XMLWriteAttributes(sink);
}

void ZVXTLCPlate::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_OriginFraction:
        OriginFraction = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_SolventFrontFraction:
        SolventFrontFraction = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_ShowOrigin:
        ShowOrigin = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_ShowSolventFront:
        ShowSolventFront = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_ShowSideTicks:
        ShowSideTicks = ZVXMLTextIsTrue(value);
        break;
    default:
        ZVXPlateBase::XMLStoreAttribute(tag, value);
    }
}

// ---- ZVXTLCLane ----

ZVXTLCLane::ZVXTLCLane(std::int32_t id)
    : ZVXPlateLane(kZVXObj_TLCLane, id)
{
}

std::string ZVXTLCLane::XMLObjectName() const { return "tlclane"; }

ZVXObject* ZVXTLCLane::Clone() const { return new ZVXTLCLane(*this); }

std::uint16_t ZVXTLCLane::GetTag() const { return kZVXObj_TLCLane; }

// ---- ZVXTLCSpot ----

// A negative Rf is none: a spot read without one writes none back.
ZVXTLCSpot::ZVXTLCSpot(std::int32_t id)
    : ZVXPlateItemBase(kZVXObj_TLCSpot, id)
{
    Value = -1.0;
}

std::string ZVXTLCSpot::XMLObjectName() const { return "tlcspot"; }

ZVXObject* ZVXTLCSpot::Clone() const { return new ZVXTLCSpot(*this); }

std::uint16_t ZVXTLCSpot::GetTag() const { return kZVXObj_TLCSpot; }

void ZVXTLCSpot::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_Rf:
        Value = source.GetFLOAT64();
        break;
    case kZVXProp_ShowRf:
        ShowValue = true;
        break;
    case kZVXProp_Tail:
        Tail = static_cast<std::int32_t>(source.GetUINT(length));
        break;
    default:
        ZVXPlateItemBase::StoreAttribute(source, tag, length);
    }
}

void ZVXTLCSpot::WriteAttributesTo(ZVXDataSink& sink) const
{
    if (IsGiven(Value))
        ZVXPutRealAttribute(sink, kZVXProp_Rf, Value);
    ZVXPutFlagAttribute(sink, kZVXProp_ShowRf, ShowValue);
    ZVXPutSizedInteger(sink, kZVXProp_Tail, static_cast<std::uint32_t>(Tail), 4);
    ZVXPlateItemBase::WriteAttributesTo(sink);
}

void ZVXTLCSpot::XMLWriteAttributes(XMLDataSink& sink) const
{
    if (IsGiven(Value))
        ZVXMLPutAttribute(sink, kZVXProp_Rf, Value);
    ZVXMLPutFlagAttribute(sink, kZVXProp_ShowRf, ShowValue);
    ZVXMLPutAttribute(sink, kZVXProp_Tail, Tail);
    ZVXPlateItemBase::XMLWriteAttributes(sink);
}

void ZVXTLCSpot::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_Rf:
        Value = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_ShowRf:
        ShowValue = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_Tail:
        Tail = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    default:
        ZVXPlateItemBase::XMLStoreAttribute(tag, value);
    }
}
