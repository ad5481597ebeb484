#include "ZVXSplitter.h"

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"

ZVXSplitter::ZVXSplitter(std::int32_t id)
    : ZVXObject(kZVXObj_Splitter, id)
{
}

void ZVXSplitter::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_Splitter_Position:
        if (length != 8)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
        Position.y = static_cast<std::int32_t>(source.GetUINT32());
        Position.x = static_cast<std::int32_t>(source.GetUINT32());
        break;
    case kZVXProp_Splitter_PageDefinition: {
        std::uint8_t byte = 0;
        source.GetBytes(&byte, 1);
        PageDefinition = static_cast<ZVXPageDefinition>(byte);
        break;
    }
    default:
        ZVXObject::StoreAttribute(source, tag, length);
    }
}

void ZVXSplitter::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    sink.PutAttribute(kZVXProp_Splitter_Position, Position);
    if (PageDefinition != kZVXPageDefinition_Undefined)
        ZVXPutSizedInteger(sink, kZVXProp_Splitter_PageDefinition, static_cast<std::uint32_t>(PageDefinition), 1);
}

std::string ZVXSplitter::XMLObjectName() const { return "splitter"; }

void ZVXSplitter::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    ZVXMLPutAttribute(sink, kZVXProp_Splitter_Position, Position);
    if (PageDefinition != kZVXPageDefinition_Undefined)
        ZVXMLPutAttribute(sink, kZVXProp_Splitter_PageDefinition,
                          std::string_view(ZVXNames<ZVXPageDefinition>().lookup(PageDefinition)));
}

ZVXObject* ZVXSplitter::Clone() const { return new ZVXSplitter(*this); }

std::uint16_t ZVXSplitter::GetTag() const { return kZVXObj_Splitter; }

void ZVXSplitter::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_Splitter_Position:
        Position = StringToZVXPoint2D(value);
        break;
    case kZVXProp_Splitter_PageDefinition:
        PageDefinition = ZVXNames<ZVXPageDefinition>().lookup(std::string_view(value));
        break;
    default:
        ZVXObject::XMLStoreAttribute(tag, value);
    }
}
