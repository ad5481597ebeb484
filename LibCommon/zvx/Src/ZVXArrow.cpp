#include "ZVXArrow.h"

#include "XMLDataSink.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"

namespace {

void PutInt16(ZVXDataSink& sink, std::uint16_t tag, std::int16_t value)
{
    ZVXPutSizedInteger(sink, tag, static_cast<std::uint16_t>(value), 2);
}

// A head position is written when it is neither Unspecified nor None.
bool HasHead(ZVXArrowHeadPosition position) { return static_cast<std::uint32_t>(position) > 1; }

}  // namespace

ZVXArrow::ZVXArrow(std::int32_t id)
    : ZVXArrow(kZVXObj_Arrow, id)
{
}

ZVXArrow::ZVXArrow(std::uint16_t tag, std::int32_t id)
    : ZVXGraphicObject(tag, id)
{
}

std::string ZVXArrow::XMLObjectName() const { return "arrow"; }

ZVXObject* ZVXArrow::Clone() const { return new ZVXArrow(*this); }

std::uint16_t ZVXArrow::GetTag() const { return kZVXObj_Arrow; }

void ZVXArrow::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    const auto point = [&](ZVXPoint3D& value, bool& present) {
        value = ZVXRead3DPoint(source, length, GetID(), GetTag(), tag);
        present = true;
    };
    const auto number = [&] { return source.GetUINT(length); };
    const auto int16 = [&] { return static_cast<std::int16_t>(number()); };
    switch (tag) {
    case kZVXProp_ArrowheadType:
        ArrowheadType = static_cast<ZVXArrowHeadType>(number());
        break;
    case kZVXProp_ArrowheadHead:
        ArrowheadHead = static_cast<ZVXArrowHeadPosition>(number());
        break;
    case kZVXProp_ArrowheadTail:
        ArrowheadTail = static_cast<ZVXArrowHeadPosition>(number());
        break;
    case kZVXProp_HeadSize:
        HeadSize = int16();
        break;
    case kZVXProp_ArrowheadCenterSize:
        ArrowheadCenterSize = int16();
        break;
    case kZVXProp_ArrowheadWidth:
        ArrowheadWidth = int16();
        break;
    case kZVXProp_AngularSize:
        AngularSize = int16();
        break;
    case kZVXProp_ArrowShaftSpacing:
        ArrowShaftSpacing = int16();
        break;
    case kZVXProp_ArrowEquilibriumRatio:
        ArrowEquilibriumRatio = int16();
        break;
    case kZVXProp_ArrowSource:
        ArrowSource = int16();
        break;
    case kZVXProp_ArrowTarget:
        ArrowTarget = int16();
        break;
    case kZVXProp_NoGo:
        NoGo = static_cast<ZVXNoGoType>(number());
        break;
    // Written empty; the presence alone sets it, and any bytes are passed over.
    case kZVXProp_Dipole:
        Dipole = true;
        break;
    case kZVXProp_Head3D:
        point(Head3D, hasHead3D);
        break;
    case kZVXProp_Tail3D:
        point(Tail3D, hasTail3D);
        break;
    case kZVXProp_Center3D:
        point(Center3D, hasCenter3D);
        break;
    case kZVXProp_MajorAxisEnd3D:
        point(MajorAxisEnd3D, hasMajorAxisEnd3D);
        break;
    case kZVXProp_MinorAxisEnd3D:
        point(MinorAxisEnd3D, hasMinorAxisEnd3D);
        break;
    case kZVXProp_FadePercent:
        FadePercent = int16();
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXArrow::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (ArrowheadType != 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_ArrowheadType, static_cast<std::uint32_t>(ArrowheadType), 2);
    if (HasHead(ArrowheadHead))
        ZVXPutUnsignedAttribute(sink, kZVXProp_ArrowheadHead, static_cast<std::uint32_t>(ArrowheadHead), 2);
    if (HasHead(ArrowheadTail))
        ZVXPutUnsignedAttribute(sink, kZVXProp_ArrowheadTail, static_cast<std::uint32_t>(ArrowheadTail), 2);
    if (HeadSize != 0)
        PutInt16(sink, kZVXProp_HeadSize, HeadSize);
    if (ArrowheadCenterSize != 0)
        PutInt16(sink, kZVXProp_ArrowheadCenterSize, ArrowheadCenterSize);
    if (ArrowheadWidth != 0)
        PutInt16(sink, kZVXProp_ArrowheadWidth, ArrowheadWidth);
    if (AngularSize != 0)
        PutInt16(sink, kZVXProp_AngularSize, AngularSize);
    if (ArrowShaftSpacing != 0)
        PutInt16(sink, kZVXProp_ArrowShaftSpacing, ArrowShaftSpacing);
    if (ArrowEquilibriumRatio != 100)
        PutInt16(sink, kZVXProp_ArrowEquilibriumRatio, ArrowEquilibriumRatio);
    if (ArrowSource != -1)
        PutInt16(sink, kZVXProp_ArrowSource, ArrowSource);
    if (ArrowTarget != -1)
        PutInt16(sink, kZVXProp_ArrowTarget, ArrowTarget);
    if (static_cast<std::uint32_t>(NoGo) > 1)
        ZVXPutUnsignedAttribute(sink, kZVXProp_NoGo, static_cast<std::uint32_t>(NoGo), 1);
    if (Dipole)
        sink.PutAttributeHeader(kZVXProp_Dipole, 0);
    if (hasHead3D)
        ZVXPut3DPoint(sink, kZVXProp_Head3D, Head3D);
    if (hasTail3D)
        ZVXPut3DPoint(sink, kZVXProp_Tail3D, Tail3D);
    if (hasCenter3D)
        ZVXPut3DPoint(sink, kZVXProp_Center3D, Center3D);
    if (hasMajorAxisEnd3D)
        ZVXPut3DPoint(sink, kZVXProp_MajorAxisEnd3D, MajorAxisEnd3D);
    if (hasMinorAxisEnd3D)
        ZVXPut3DPoint(sink, kZVXProp_MinorAxisEnd3D, MinorAxisEnd3D);
    if (FadePercent != 1000)
        PutInt16(sink, kZVXProp_FadePercent, FadePercent);
}

void ZVXArrow::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    if (HasHead(ArrowheadHead))
        ZVXMLPutAttribute(sink, kZVXProp_ArrowheadHead, ArrowheadHead);
    if (HasHead(ArrowheadTail))
        ZVXMLPutAttribute(sink, kZVXProp_ArrowheadTail, ArrowheadTail);
    if (ArrowheadType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_ArrowheadType, ArrowheadType);
    if (HeadSize != 0)
        ZVXMLPutAttribute(sink, kZVXProp_HeadSize, HeadSize);
    if (ArrowheadCenterSize != 0)
        ZVXMLPutAttribute(sink, kZVXProp_ArrowheadCenterSize, ArrowheadCenterSize);
    if (ArrowheadWidth != 0)
        ZVXMLPutAttribute(sink, kZVXProp_ArrowheadWidth, ArrowheadWidth);
    if (AngularSize != 0)
        ZVXMLPutTenths(sink, kZVXProp_AngularSize, AngularSize);
    if (ArrowShaftSpacing != 0)
        ZVXMLPutAttribute(sink, kZVXProp_ArrowShaftSpacing, ArrowShaftSpacing);
    if (ArrowEquilibriumRatio != 100)
        ZVXMLPutAttribute(sink, kZVXProp_ArrowEquilibriumRatio, ArrowEquilibriumRatio);
    if (ArrowSource != -1)
        ZVXMLPutAttribute(sink, kZVXProp_ArrowSource, ArrowSource);
    if (ArrowTarget != -1)
        ZVXMLPutAttribute(sink, kZVXProp_ArrowTarget, ArrowTarget);
    if (static_cast<std::uint32_t>(NoGo) > 1)
        ZVXMLPutAttribute(sink, kZVXProp_NoGo, NoGo);
    if (Dipole)
        ZVXMLPutAttribute(sink, kZVXProp_Dipole, true);
    if (hasHead3D)
        ZVXMLPutAttribute(sink, kZVXProp_Head3D, Head3D);
    if (hasTail3D)
        ZVXMLPutAttribute(sink, kZVXProp_Tail3D, Tail3D);
    if (hasCenter3D)
        ZVXMLPutAttribute(sink, kZVXProp_Center3D, Center3D);
    if (hasMajorAxisEnd3D)
        ZVXMLPutAttribute(sink, kZVXProp_MajorAxisEnd3D, MajorAxisEnd3D);
    if (hasMinorAxisEnd3D)
        ZVXMLPutAttribute(sink, kZVXProp_MinorAxisEnd3D, MinorAxisEnd3D);
    if (FadePercent != 1000)
        ZVXMLPutAttribute(sink, kZVXProp_FadePercent, FadePercent);
}

void ZVXArrow::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    const auto point = [&](ZVXPoint3D& field, bool& present) {
        field = StringToZVXPoint3D(value);
        present = true;
    };
    switch (tag) {
    case kZVXProp_ArrowheadType:
        ArrowheadType = ZVXArrowHeadTypeNames().lookup(std::string_view(value));
        break;
    case kZVXProp_ArrowheadHead:
        ArrowheadHead = ZVXArrowHeadPositionNames().lookup(std::string_view(value));
        break;
    case kZVXProp_ArrowheadTail:
        ArrowheadTail = ZVXArrowHeadPositionNames().lookup(std::string_view(value));
        break;
    case kZVXProp_HeadSize:
        HeadSize = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_ArrowheadCenterSize:
        ArrowheadCenterSize = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_ArrowheadWidth:
        ArrowheadWidth = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_AngularSize:
        AngularSize = ZVXMLTenthsFromText(value);
        break;
    case kZVXProp_ArrowShaftSpacing:
        ArrowShaftSpacing = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_ArrowEquilibriumRatio:
        ArrowEquilibriumRatio = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_ArrowSource:
        ArrowSource = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_ArrowTarget:
        ArrowTarget = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_NoGo:
        NoGo = ZVXNoGoTypeNames().lookup(std::string_view(value));
        break;
    case kZVXProp_Dipole:
        Dipole = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_Head3D:
        point(Head3D, hasHead3D);
        break;
    case kZVXProp_Tail3D:
        point(Tail3D, hasTail3D);
        break;
    case kZVXProp_Center3D:
        point(Center3D, hasCenter3D);
        break;
    case kZVXProp_MajorAxisEnd3D:
        point(MajorAxisEnd3D, hasMajorAxisEnd3D);
        break;
    case kZVXProp_MinorAxisEnd3D:
        point(MinorAxisEnd3D, hasMinorAxisEnd3D);
        break;
    case kZVXProp_FadePercent:
        FadePercent = ZVXMLTextToInt16(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
