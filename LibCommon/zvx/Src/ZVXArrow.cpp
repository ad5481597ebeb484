#include "ZVXArrow.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"

namespace {

template <auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow ArrowRow(std::uint16_t tag)
{
    return ZVXRow<ZVXArrow, Member, Codec, When>(tag);
}

using zvxcodec::Int16;
using zvxcodec::Point3D;
template <class T, unsigned Width>
using Enum = zvxcodec::Enum<T, Width>;
// A head position or no-go mark is written when it is neither Unspecified nor None.
using Shown = zvxwhen::Above<1>;

const ZVXAttributeTable kArrowAttributes(
    {
        ArrowRow<&ZVXArrow::ArrowheadType, Enum<ZVXArrowHeadType, 2>>(kZVXProp_ArrowheadType),
        ArrowRow<&ZVXArrow::ArrowheadHead, Enum<ZVXArrowHeadPosition, 2>, Shown>(kZVXProp_ArrowheadHead),
        ArrowRow<&ZVXArrow::ArrowheadTail, Enum<ZVXArrowHeadPosition, 2>, Shown>(kZVXProp_ArrowheadTail),
        ArrowRow<&ZVXArrow::HeadSize, Int16>(kZVXProp_HeadSize),
        ArrowRow<&ZVXArrow::ArrowheadCenterSize, Int16>(kZVXProp_ArrowheadCenterSize),
        ArrowRow<&ZVXArrow::ArrowheadWidth, Int16>(kZVXProp_ArrowheadWidth),
        ArrowRow<&ZVXArrow::AngularSize, zvxcodec::Tenths>(kZVXProp_AngularSize),
        ArrowRow<&ZVXArrow::ArrowShaftSpacing, Int16>(kZVXProp_ArrowShaftSpacing),
        ArrowRow<&ZVXArrow::ArrowEquilibriumRatio, Int16, zvxwhen::NotDefault<100>>(kZVXProp_ArrowEquilibriumRatio),
        ArrowRow<&ZVXArrow::ArrowSource, Int16, zvxwhen::NotDefault<-1>>(kZVXProp_ArrowSource),
        ArrowRow<&ZVXArrow::ArrowTarget, Int16, zvxwhen::NotDefault<-1>>(kZVXProp_ArrowTarget),
        ArrowRow<&ZVXArrow::NoGo, Enum<ZVXNoGoType, 1>, Shown>(kZVXProp_NoGo),
        ArrowRow<&ZVXArrow::Dipole, zvxcodec::Mark, zvxwhen::NotDefault<false>>(kZVXProp_Dipole),
        ArrowRow<&ZVXArrow::Head3D, Point3D, zvxwhen::Set>(kZVXProp_Head3D),
        ArrowRow<&ZVXArrow::Tail3D, Point3D, zvxwhen::Set>(kZVXProp_Tail3D),
        ArrowRow<&ZVXArrow::Center3D, Point3D, zvxwhen::Set>(kZVXProp_Center3D),
        ArrowRow<&ZVXArrow::MajorAxisEnd3D, Point3D, zvxwhen::Set>(kZVXProp_MajorAxisEnd3D),
        ArrowRow<&ZVXArrow::MinorAxisEnd3D, Point3D, zvxwhen::Set>(kZVXProp_MinorAxisEnd3D),
        ArrowRow<&ZVXArrow::FadePercent, Int16, zvxwhen::NotDefault<1000>>(kZVXProp_FadePercent),
    },
    // ZVXML names the heads before their type.
    {kZVXProp_ArrowheadHead, kZVXProp_ArrowheadTail, kZVXProp_ArrowheadType, kZVXProp_HeadSize,
     kZVXProp_ArrowheadCenterSize, kZVXProp_ArrowheadWidth, kZVXProp_AngularSize, kZVXProp_ArrowShaftSpacing,
     kZVXProp_ArrowEquilibriumRatio, kZVXProp_ArrowSource, kZVXProp_ArrowTarget, kZVXProp_NoGo, kZVXProp_Dipole,
     kZVXProp_Head3D, kZVXProp_Tail3D, kZVXProp_Center3D, kZVXProp_MajorAxisEnd3D, kZVXProp_MinorAxisEnd3D,
     kZVXProp_FadePercent});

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

std::unique_ptr<ZVXObject> ZVXArrow::Clone() const { return std::make_unique<ZVXArrow>(*this); }

std::uint16_t ZVXArrow::GetTag() const { return kZVXObj_Arrow; }

std::vector<const ZVXAttributeTable*> ZVXArrow::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kArrowAttributes);
    return tables;
}

void ZVXArrow::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kArrowAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXArrow::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kArrowAttributes.Write(*this, sink);
}

void ZVXArrow::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kArrowAttributes.XMLWrite(*this, sink);
}

void ZVXArrow::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kArrowAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
