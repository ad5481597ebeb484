#include "ZVXTemplateGrid.h"

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

ZVXTemplateGrid::ZVXTemplateGrid(std::int32_t id)
    : ZVXObject(kZVXObj_TemplateGrid, id)
{
}

void ZVXTemplateGrid::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_TemplateGrid_PaneHeight:
        PaneHeight = static_cast<std::int32_t>(source.GetUINT(length));
        break;
    case kZVXProp_TemplateGrid_NumRows:
        NumRows = static_cast<std::int16_t>(source.GetUINT(length));
        break;
    case kZVXProp_TemplateGrid_NumColumns:
        NumColumns = static_cast<std::int16_t>(source.GetUINT(length));
        break;
    case kZVXProp_TemplateGrid_Extent:
        if (length != 8)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
        Extent.y = static_cast<std::int32_t>(source.GetUINT32());
        Extent.x = static_cast<std::int32_t>(source.GetUINT32());
        break;
    default:
        ZVXObject::StoreAttribute(source, tag, length);
    }
}

void ZVXTemplateGrid::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    ZVXPutSizedInteger(sink, kZVXProp_TemplateGrid_PaneHeight, static_cast<std::uint32_t>(PaneHeight), 4);
    ZVXPutSizedInteger(sink, kZVXProp_TemplateGrid_NumRows, static_cast<std::uint16_t>(NumRows), 2);
    ZVXPutSizedInteger(sink, kZVXProp_TemplateGrid_NumColumns, static_cast<std::uint16_t>(NumColumns), 2);
    sink.PutAttribute(kZVXProp_TemplateGrid_Extent, Extent);
}

std::string ZVXTemplateGrid::XMLObjectName() const { return "templategrid"; }

void ZVXTemplateGrid::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    ZVXMLPutAttribute(sink, kZVXProp_TemplateGrid_PaneHeight, PaneHeight);
    ZVXMLPutAttribute(sink, kZVXProp_TemplateGrid_NumRows, NumRows);
    ZVXMLPutAttribute(sink, kZVXProp_TemplateGrid_NumColumns, NumColumns);
    ZVXMLPutAttribute(sink, kZVXProp_TemplateGrid_Extent, Extent);
}

ZVXObject* ZVXTemplateGrid::Clone() const { return new ZVXTemplateGrid(*this); }

std::uint16_t ZVXTemplateGrid::GetTag() const { return kZVXObj_TemplateGrid; }

void ZVXTemplateGrid::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_TemplateGrid_PaneHeight:
        PaneHeight = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_TemplateGrid_NumRows:
        NumRows = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    case kZVXProp_TemplateGrid_NumColumns:
        NumColumns = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    case kZVXProp_TemplateGrid_Extent:
        Extent = StringToZVXPoint2D(value);
        break;
    default:
        ZVXObject::XMLStoreAttribute(tag, value);
    }
}
