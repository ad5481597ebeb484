/*
 * Reads and writes an object tag, a graphic object that carries a typed value, in binary and
 * ZVXML. Plain members go through kTagAttributes, while the type and the value are handled by hand
 * because the type decides how the value is laid out. Everything neither of them knows is passed
 * to ZVXGraphicObject. The held variant alternative follows m_tagType through SetTagType, and both
 * writers put the type first and the value last so that a reader knows the kind in time.
 */
#include "ZVXObjectTag.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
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
    // The type number itself serves as the variant index, so the enumerators and the alternatives
    // of m_value must stay in the same order: double, integer, string.
    return type >= kZVXObjectTagType_Double && type <= kZVXObjectTagType_String ? static_cast<std::size_t>(type) : 0;
}

// A fresh string is an empty optional, not an empty text, so a string tag that never got a value
// writes none. A fresh double or integer is 0 and is written as 0.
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

namespace {

// A flag read as an integer of its width (empty is set), written as one byte; ZVXML "yes" and
// nothing else is set.
struct Flag {
    using Value = bool;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return ZVXGetBooleanValue(source, length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value) { ZVXPutSizedInteger(sink, tag, value, 1); }
    static Value FromText(const std::string& text) { return text == "yes"; }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {true, false};
};

// A row that names no condition uses NotDefault<0>, which suits the positioning type and angle.
// Persistent has to name its own, since its default is true and false is the value worth writing.
template <auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow ObjectTagRow(std::uint16_t tag)
{
    return ZVXRow<ZVXObjectTag, Member, Codec, When>(tag);
}

// Integers are read signed in the width they were stored with (1, 2 or 4 bytes).
template <class T, unsigned Width, ZVXPutWidth Put, class Text>
using Signed = zvxcodec::Number<T, ZVXBinaryInteger<Width, Put, ZVXGetWidth::SignedIntegerWidth>, Text>;

// The type comes before the graphic base and the value last: the value's form follows the type.
const ZVXAttributeTable kTagAttributes(
    {
        ObjectTagRow<&ZVXObjectTag::PositioningType,
                     Signed<ZVXPositioningType, 1, ZVXPutWidth::GrowsSigned, zvxtext::Name>>(kZVXProp_PositioningType),
        ObjectTagRow<&ZVXObjectTag::PositioningAngle, Signed<std::int32_t, 4, ZVXPutWidth::Fixed, zvxtext::Degrees>>(
            kZVXProp_PositioningAngle),
        ObjectTagRow<&ZVXObjectTag::PositioningOffset, zvxcodec::Point2D, zvxwhen::NotOrigin>(
            kZVXProp_PositioningOffset),
        ObjectTagRow<&ZVXObjectTag::Tracking, Flag, zvxwhen::NotDefault<false>>(kZVXProp_ObjectTagTracking),
        ObjectTagRow<&ZVXObjectTag::Persistent, Flag, zvxwhen::NotDefault<true>>(kZVXProp_ObjectTagPersistent),
        ObjectTagRow<&ZVXObjectTag::Name, zvxcodec::String, zvxwhen::Always>(kZVXProp_Name),
    },
    // ZVXML names the tag before its flags.
    {kZVXProp_PositioningType, kZVXProp_PositioningAngle, kZVXProp_PositioningOffset, kZVXProp_Name,
     kZVXProp_ObjectTagTracking, kZVXProp_ObjectTagPersistent});

}  // namespace

ZVXObjectTag::ZVXObjectTag(std::int32_t id)
    : ZVXObjectTag(kZVXObj_ObjectTag, id)
{
}

ZVXObjectTag::ZVXObjectTag(std::uint16_t tag, std::int32_t id)
    : ZVXGraphicObject(tag, id)
{
}

std::string ZVXObjectTag::XMLObjectName() const { return "objecttag"; }

std::unique_ptr<ZVXObject> ZVXObjectTag::Clone() const { return std::make_unique<ZVXObjectTag>(*this); }

std::uint16_t ZVXObjectTag::GetTag() const { return kZVXObj_ObjectTag; }

// Every change of type goes through here, from the setters and from both readers, which keeps the
// variant in step with the type.
void ZVXObjectTag::SetTagType(ZVXObjectTagType type)
{
    const std::size_t kind = KindOf(type);
    // A number without a kind is stored as it is, so the binary writer can put the same number
    // back.
    m_tagType = type;
    // The test is against the alternative held now, so setting the same kind again keeps the
    // value. A tag holding the integer 7 keeps it when set to Long, but holds 0.0 after being set
    // to Double.
    if (kind != m_value.index())
        m_value = EmptyValueOf(kind);
    // With a kind the value lives in m_value. A raw copy kept from a time without a kind has to
    // go, or the value attribute could be written twice.
    if (kind != 0)
        RemoveAttribute(kZVXProp_ObjectTagValue);
}

void ZVXObjectTag::SetDoubleValue(double value)
{
    // Besides choosing the alternative, this drops a raw value kept earlier, leaving the typed one
    // as the only value. The other two setters rely on it in the same way.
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
    // The optional is engaged even for an empty text, so a string set to "" is written, unlike one
    // never set.
    m_value = std::optional<std::string>(std::move(value));
}

// Each class appends its own table to the list of its base, so a ZVXPlasmidMarker reports the
// tables of the graphic object, then this one, then its own.
std::vector<const ZVXAttributeTable*> ZVXObjectTag::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kTagAttributes);
    return tables;
}

void ZVXObjectTag::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (kTagAttributes.Read(*this, source, tag, length))
        return;
    // The number formats have one valid length each, 8 bytes for a double and 4 for an integer. A
    // different length throws before any byte of the value is taken from the source.
    const auto requireLength = [&](std::uint32_t wanted) {
        if (length != wanted)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
    };
    switch (tag) {
    case kZVXProp_ObjectTagType:
        // Read in the width it was stored with (1, 2 or 4 bytes), never past it.
        SetTagType(static_cast<ZVXObjectTagType>(ZVXGetUnsignedValue(source, length)));
        break;
    case kZVXProp_ObjectTagValue:
        // The kind is the one known at this moment, so the type attribute has to arrive before the
        // value. A value that comes first is kept raw, and a later type with a kind removes it.
        switch (KindOf(m_tagType)) {
        case kZVXObjectTagType_Double:
            requireLength(8);
            m_value = source.GetFLOAT64();
            break;
        case kZVXObjectTagType_Long:
            requireLength(4);
            // The bits are read unsigned and reinterpreted, so FFFFFFFF comes back as -1, matching
            // the cast in WriteAttributesTo.
            m_value = static_cast<std::int32_t>(source.GetUINT32());
            break;
        case kZVXObjectTagType_String: {
            ZVXString text;
            // A string has no fixed length: the text reader is given the whole attribute length.
            text.Read(source, length);
            m_value = std::optional<std::string>(std::move(text.Text()));
            break;
        }
        default:
            // Without a kind the value cannot be read; it is kept as it stands.
            ZVXGraphicObject::StoreAttribute(source, tag, length);
        }
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXObjectTag::WriteAttributesTo(ZVXDataSink& sink) const
{
    // Written ahead of the base attributes and even when the type has no kind, since
    // StoreAttribute needs it to interpret the value.
    ZVXPutUnsignedAttribute(sink, kZVXProp_ObjectTagType, static_cast<std::uint32_t>(m_tagType), 2);
    ZVXGraphicObject::WriteAttributesTo(sink);
    kTagAttributes.Write(*this, sink);
    // Without a kind the variant holds monostate and no branch runs; a raw value is left to the
    // base class, which holds it.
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
    kTagAttributes.XMLWrite(*this, sink);
    if (const auto* value = std::get_if<double>(&m_value))
        ZVXMLPutAttribute(sink, kZVXProp_ObjectTagValue, *value);
    else if (const auto* number = std::get_if<std::int32_t>(&m_value))
        ZVXMLPutAttribute(sink, kZVXProp_ObjectTagValue, *number);
    else if (const auto* text = std::get_if<std::optional<std::string>>(&m_value); text && *text)
        ZVXMLPutPlainText(sink, kZVXProp_ObjectTagValue, **text);
}

// Follows the binary reader step by step: the table first, then type and value, then the base
// class. Here too the type must be stored before the value, or the text is kept raw.
void ZVXObjectTag::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (kTagAttributes.XMLRead(*this, tag, value))
        return;
    switch (tag) {
    case kZVXProp_ObjectTagType:
        SetTagType(ZVXNames<ZVXObjectTagType>().lookup(std::string_view(value)));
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
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
