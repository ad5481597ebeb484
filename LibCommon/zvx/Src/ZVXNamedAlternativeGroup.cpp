#include "ZVXNamedAlternativeGroup.h"

#include "XMLDataSink.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

ZVXNamedAlternativeGroup::ZVXNamedAlternativeGroup(std::int32_t id)
    : ZVXGraphicObject(kTag, id)
{
}

ZVXNamedAlternativeGroup::ZVXNamedAlternativeGroup(const ZVXNamedAlternativeGroup& other) = default;

ZVXNamedAlternativeGroup::~ZVXNamedAlternativeGroup() = default;

ZVXObject* ZVXNamedAlternativeGroup::Clone() const { return new ZVXNamedAlternativeGroup(*this); }

std::string ZVXNamedAlternativeGroup::XMLObjectName() const { return "altgroup"; }

void ZVXNamedAlternativeGroup::SetTextFrame(const ZVXRectangle& frame)
{
    TextFrame = frame;
    hasTextFrame = true;
}

void ZVXNamedAlternativeGroup::SetGroupFrame(const ZVXRectangle& frame)
{
    GroupFrame = frame;
    hasGroupFrame = true;
}

void ZVXNamedAlternativeGroup::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_NamedAlternativeGroup_TextFrame:
    case kZVXProp_NamedAlternativeGroup_GroupFrame: {
        if (length != 16)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
        const ZVXRectangle frame = ZVXGetRectangle(source);
        if (tag == kZVXProp_NamedAlternativeGroup_TextFrame)
            SetTextFrame(frame);
        else
            SetGroupFrame(frame);
        break;
    }
    case kZVXProp_NamedAlternativeGroup_Valence:
        Valence = static_cast<std::int16_t>(ZVXGetUnsignedValue(source, length));
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXNamedAlternativeGroup::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (hasTextFrame)
        sink.PutAttribute(kZVXProp_NamedAlternativeGroup_TextFrame, TextFrame);
    if (hasGroupFrame)
        sink.PutAttribute(kZVXProp_NamedAlternativeGroup_GroupFrame, GroupFrame);
    if (Valence != 0)
        ZVXPutSizedInteger(sink, kZVXProp_NamedAlternativeGroup_Valence, std::uint32_t(Valence), 2);
}

void ZVXNamedAlternativeGroup::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    if (hasTextFrame)
        ZVXMLPutAttribute(sink, kZVXProp_NamedAlternativeGroup_TextFrame, TextFrame);
    if (hasGroupFrame)
        ZVXMLPutAttribute(sink, kZVXProp_NamedAlternativeGroup_GroupFrame, GroupFrame);
    if (Valence != 0)
        ZVXMLPutAttribute(sink, kZVXProp_NamedAlternativeGroup_Valence, Valence);
}

void ZVXNamedAlternativeGroup::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_NamedAlternativeGroup_TextFrame:
        SetTextFrame(StringToZVXRectangle(value));
        break;
    case kZVXProp_NamedAlternativeGroup_GroupFrame:
        SetGroupFrame(StringToZVXRectangle(value));
        break;
    case kZVXProp_NamedAlternativeGroup_Valence:
        Valence = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
