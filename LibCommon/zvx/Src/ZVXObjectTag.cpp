#include "ZVXObjectTag.h"

#include "XMLDataSink.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

const XMLPutEnum<ZVXObjectTagType>::Pair kTagTypeNames[] = {
    {kZVXObjectTagType_Unknown, "Unknown"},
    {kZVXObjectTagType_Double, "Double"},
    {kZVXObjectTagType_Long, "Long"},
    {kZVXObjectTagType_String, "String"},
};

const XMLPutEnum<ZVXPositioningType>::Pair kPositioningTypeNames[] = {
    {kZVXPositioningType_Auto, "auto"},
    {kZVXPositioningType_Angle, "angle"},
    {kZVXPositioningType_Offset, "offset"},
    {kZVXPositioningType_Absolute, "absolute"},
};

// The variant alternative of a type's kind; 0 (none) for a number without a kind.
std::size_t KindOf(std::int32_t type)
{
    return type >= kZVXObjectTagType_Double && type <= kZVXObjectTagType_String ? static_cast<std::size_t>(type) : 0;
}

ZVXObjectTagValue EmptyValueOf(std::size_t kind)
{
    switch (kind) {
    case 1:
        return 0.0;
    case 2:
        return std::int32_t(0);
    case 3:
        return std::optional<std::string>();
    default:
        return std::monostate();
    }
}

std::string ToXMLText(const std::string& text) { return StringToUnicode("", text, kZVXCharSetUnknown); }

}  // namespace

template <>
const XMLPutEnum<ZVXObjectTagType>& ZVXNames<ZVXObjectTagType>()
{
    static const XMLPutEnum<ZVXObjectTagType> names(kTagTypeNames, kZVXObjectTagType_Unknown);
    return names;
}

template <>
const XMLPutEnum<ZVXPositioningType>& ZVXNames<ZVXPositioningType>()
{
    static const XMLPutEnum<ZVXPositioningType> names(kPositioningTypeNames, kZVXPositioningType_Auto);
    return names;
}

std::int32_t ZVXPositioningAngleFromText(std::string_view text)
{
    // The same reading as a chain angle: one step into range however far below zero it is.
    return ZVXChainAngleFromText(text);
}

ZVXObjectTag::ZVXObjectTag(std::int32_t id)
    : ZVXObjectTag(kZVXObj_ObjectTag, id)
{
}

ZVXObjectTag::ZVXObjectTag(std::uint16_t tag, std::int32_t id)
    : ZVXGraphicObject(tag, id)
{
}

std::string ZVXObjectTag::XMLObjectName() const { return "objecttag"; }

ZVXObject* ZVXObjectTag::Clone() const { return new ZVXObjectTag(*this); }

std::uint16_t ZVXObjectTag::GetTag() const { return kZVXObj_ObjectTag; }

void ZVXObjectTag::SetTagType(ZVXObjectTagType type)
{
    const std::size_t kind = KindOf(type);
    m_tagType = type;
    if (kind != m_value.index())
        m_value = EmptyValueOf(kind);
    if (kind != 0)
        RemoveAttribute(kZVXProp_ObjectTagValue);
}

void ZVXObjectTag::SetDoubleValue(double value)
{
    SetTagType(kZVXObjectTagType_Double);
    m_value = value;
}

void ZVXObjectTag::SetLongValue(std::int32_t value)
{
    SetTagType(kZVXObjectTagType_Long);
    m_value = value;
}

void ZVXObjectTag::SetStringValue(std::string value)
{
    SetTagType(kZVXObjectTagType_String);
    m_value = std::optional<std::string>(std::move(value));
}

void ZVXObjectTag::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    const auto requireLength = [&](std::uint32_t wanted) {
        if (length != wanted)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
    };
    switch (tag) {
    case kZVXProp_ObjectTagType:
        // Read in the width it was stored with (1, 2 or 4 bytes), never past it.
        SetTagType(static_cast<ZVXObjectTagType>(ZVXGetUnsignedValue(source, length)));
        break;
    case kZVXProp_Name:
        Name = source.GetString(length);
        break;
    case kZVXProp_ObjectTagTracking:
        Tracking = ZVXGetBooleanValue(source, length);
        break;
    case kZVXProp_ObjectTagPersistent:
        Persistent = ZVXGetBooleanValue(source, length);
        break;
    case kZVXProp_ObjectTagValue:
        switch (KindOf(m_tagType)) {
        case kZVXObjectTagType_Double:
            requireLength(8);
            m_value = source.GetFLOAT64();
            break;
        case kZVXObjectTagType_Long:
            requireLength(4);
            m_value = static_cast<std::int32_t>(source.GetUINT32());
            break;
        case kZVXObjectTagType_String: {
            ZVXString text;
            text.Read(source, length);
            m_value = std::optional<std::string>(std::move(text.Text()));
            break;
        }
        default:
            // Without a kind the value cannot be read; it is kept as it stands.
            ZVXGraphicObject::StoreAttribute(source, tag, length);
        }
        break;
    case kZVXProp_PositioningType:
        PositioningType = static_cast<ZVXPositioningType>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_PositioningAngle:
        PositioningAngle = ZVXGetSignedValue(source, length);
        break;
    case kZVXProp_PositioningOffset: {
        requireLength(8);
        ZVXPoint2D offset;
        offset.y = static_cast<std::int32_t>(source.GetUINT32());
        offset.x = static_cast<std::int32_t>(source.GetUINT32());
        PositioningOffset = offset;
        break;
    }
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXObjectTag::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXPutUnsignedAttribute(sink, kZVXProp_ObjectTagType, static_cast<std::uint32_t>(m_tagType), 2);
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (PositioningType != 0)
        ZVXPutSignedAttribute(sink, kZVXProp_PositioningType, PositioningType, 1);
    if (PositioningAngle != 0)
        ZVXPutSizedInteger(sink, kZVXProp_PositioningAngle, static_cast<std::uint32_t>(PositioningAngle), 4);
    if (PositioningOffset.x != 0 || PositioningOffset.y != 0)
        sink.PutAttribute(kZVXProp_PositioningOffset, PositioningOffset);
    if (Tracking)
        ZVXPutSizedInteger(sink, kZVXProp_ObjectTagTracking, 1, 1);
    if (!Persistent)
        ZVXPutSizedInteger(sink, kZVXProp_ObjectTagPersistent, 0, 1);
    sink.PutAttributeString(kZVXProp_Name, Name);
    if (const auto* value = std::get_if<double>(&m_value)) {
        sink.PutAttributeHeader(kZVXProp_ObjectTagValue, 8);
        sink.Put(*value);
    } else if (const auto* number = std::get_if<std::int32_t>(&m_value)) {
        ZVXPutSizedInteger(sink, kZVXProp_ObjectTagValue, static_cast<std::uint32_t>(*number), 4);
    } else if (const auto* text = std::get_if<std::optional<std::string>>(&m_value); text && *text) {
        sink.PutAttributeZVXString(kZVXProp_ObjectTagValue, ZVXString(**text));
    }
}

void ZVXObjectTag::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXMLPutAttribute(sink, kZVXProp_ObjectTagType, std::string_view(ZVXNames<ZVXObjectTagType>().lookup(m_tagType)));
    ZVXGraphicObject::XMLWriteAttributes(sink);
    if (PositioningType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_PositioningType,
                          std::string_view(ZVXNames<ZVXPositioningType>().lookup(PositioningType)));
    if (PositioningAngle != 0)
        ZVXMLPutAttribute(sink, kZVXProp_PositioningAngle, PositioningAngle / 65536.0);
    if (PositioningOffset.x != 0 || PositioningOffset.y != 0)
        ZVXMLPutAttribute(sink, kZVXProp_PositioningOffset, PositioningOffset);
    ZVXMLPutAttribute(sink, kZVXProp_Name, std::string_view(ToXMLText(Name)));
    if (Tracking)
        ZVXMLPutAttribute(sink, kZVXProp_ObjectTagTracking, true);
    if (!Persistent)
        ZVXMLPutAttribute(sink, kZVXProp_ObjectTagPersistent, false);
    if (const auto* value = std::get_if<double>(&m_value))
        ZVXMLPutAttribute(sink, kZVXProp_ObjectTagValue, *value);
    else if (const auto* number = std::get_if<std::int32_t>(&m_value))
        ZVXMLPutAttribute(sink, kZVXProp_ObjectTagValue, *number);
    else if (const auto* text = std::get_if<std::optional<std::string>>(&m_value); text && *text)
        ZVXMLPutAttribute(sink, kZVXProp_ObjectTagValue, std::string_view(ToXMLText(**text)));
}

void ZVXObjectTag::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_ObjectTagType:
        SetTagType(ZVXNames<ZVXObjectTagType>().lookup(std::string_view(value)));
        break;
    case kZVXProp_Name:
        Name = UnicodeToString(value);
        break;
    case kZVXProp_ObjectTagTracking:
        Tracking = value == "yes";
        break;
    case kZVXProp_ObjectTagPersistent:
        Persistent = value == "yes";
        break;
    case kZVXProp_ObjectTagValue:
        // A value without a kind is kept raw, as the binary reader keeps it, and written back so.
        switch (KindOf(m_tagType)) {
        case kZVXObjectTagType_Double:
            m_value = ZVXMLTextToDouble(value);
            break;
        case kZVXObjectTagType_Long:
            m_value = ZVXMLTextToInteger<std::int32_t>(value);
            break;
        case kZVXObjectTagType_String:
            m_value = std::optional<std::string>(UnicodeToString(value));
            break;
        default:
            ZVXGraphicObject::XMLStoreAttribute(tag, value);
            break;
        }
        break;
    case kZVXProp_PositioningType:
        PositioningType = ZVXNames<ZVXPositioningType>().lookup(std::string_view(value));
        break;
    case kZVXProp_PositioningAngle:
        PositioningAngle = ZVXPositioningAngleFromText(value);
        break;
    case kZVXProp_PositioningOffset:
        PositioningOffset = StringToZVXPoint2D(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
