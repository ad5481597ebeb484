#include "ZVXPlateBase.h"

#include "XMLDataSink.h"
#include "ZVXCurve.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"
#include "ZVXShapeAttributes.h"

void ZVXPutFlagAttribute(ZVXDataSink& sink, std::uint16_t tag, bool value)
{
    if (value)
        sink.PutAttributeHeader(tag, 0);
}

void ZVXMLPutFlagAttribute(XMLDataSink& sink, std::uint16_t tag, bool value)
{
    if (value)
        ZVXMLPutAttribute(sink, tag, true);
}

void ZVXPutRealAttribute(ZVXDataSink& sink, std::uint16_t tag, double value)
{
    sink.PutAttributeHeader(tag, 8);
    sink.Put(value);
}

// ---- ZVXPlateBase ----

ZVXPlateBase::ZVXPlateBase(std::uint16_t tag, std::int32_t id)
    : ZVXGraphicObject(tag, id)
{
}

void ZVXPlateBase::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    ZVXPoint2D* corner = nullptr;
    switch (tag) {
    case kZVXProp_TopLeft:
        corner = &TopLeft;
        break;
    case kZVXProp_TopRight:
        corner = &TopRight;
        break;
    case kZVXProp_BottomRight:
        corner = &BottomRight;
        break;
    case kZVXProp_BottomLeft:
        corner = &BottomLeft;
        break;
    // Flags: their presence sets them, whatever bytes they carry.
    case kZVXProp_ShowBorders:
        ShowBorders = true;
        return;
    case kZVXProp_Transparent:
        Transparent = true;
        TransparentGiven = true;
        return;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
        return;
    }
    // Checked before reading, so that a bad corner leaves the one held as it was.
    if (length != 8)
        throw invalid_zvx_error(GetID(), GetTag(), tag);
    ZVXPoint2D point;
    point.y = static_cast<std::int32_t>(source.GetUINT32());
    point.x = static_cast<std::int32_t>(source.GetUINT32());
    *corner = point;
}

void ZVXPlateBase::WriteAttributesTo(ZVXDataSink& sink) const
{
    sink.PutAttribute(kZVXProp_TopLeft, TopLeft);
    sink.PutAttribute(kZVXProp_TopRight, TopRight);
    sink.PutAttribute(kZVXProp_BottomRight, BottomRight);
    sink.PutAttribute(kZVXProp_BottomLeft, BottomLeft);
    ZVXPutFlagAttribute(sink, kZVXProp_ShowBorders, ShowBorders);
    ZVXPutFlagAttribute(sink, kZVXProp_Transparent, Transparent && TransparentGiven);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

void ZVXPlateBase::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXMLPutAttribute(sink, kZVXProp_TopLeft, TopLeft);
    ZVXMLPutAttribute(sink, kZVXProp_TopRight, TopRight);
    ZVXMLPutAttribute(sink, kZVXProp_BottomRight, BottomRight);
    ZVXMLPutAttribute(sink, kZVXProp_BottomLeft, BottomLeft);
    ZVXMLPutFlagAttribute(sink, kZVXProp_ShowBorders, ShowBorders);
    ZVXMLPutFlagAttribute(sink, kZVXProp_Transparent, Transparent && TransparentGiven);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

void ZVXPlateBase::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_TopLeft:
        TopLeft = StringToZVXPoint2D(value);
        break;
    case kZVXProp_TopRight:
        TopRight = StringToZVXPoint2D(value);
        break;
    case kZVXProp_BottomRight:
        BottomRight = StringToZVXPoint2D(value);
        break;
    case kZVXProp_BottomLeft:
        BottomLeft = StringToZVXPoint2D(value);
        break;
    case kZVXProp_ShowBorders:
        ShowBorders = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_Transparent:
        Transparent = ZVXMLTextIsTrue(value);
        TransparentGiven = true;
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}

// ---- ZVXPlateItemBase ----

ZVXPlateItemBase::ZVXPlateItemBase(std::uint16_t tag, std::int32_t id)
    : ZVXGraphicObject(tag, id)
{
}

void ZVXPlateItemBase::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_PlateItem_Width:
        Width = static_cast<std::int32_t>(source.GetUINT(length));
        break;
    case kZVXProp_PlateItem_Height:
        Height = static_cast<std::int32_t>(source.GetUINT(length));
        break;
    case kZVXProp_CurveType:
        CurveType = static_cast<std::int16_t>(source.GetUINT(length));
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXPlateItemBase::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXPutSizedInteger(sink, kZVXProp_PlateItem_Width, static_cast<std::uint32_t>(Width), 4);
    ZVXPutSizedInteger(sink, kZVXProp_PlateItem_Height, static_cast<std::uint32_t>(Height), 4);
    if (CurveType != 0)
        ZVXPutSizedInteger(sink, kZVXProp_CurveType, static_cast<std::uint16_t>(CurveType), 2);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

void ZVXPlateItemBase::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXMLPutAttribute(sink, kZVXProp_PlateItem_Width, Width);
    ZVXMLPutAttribute(sink, kZVXProp_PlateItem_Height, Height);
    if (CurveType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_CurveType, CurveType);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

void ZVXPlateItemBase::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_PlateItem_Width:
        Width = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_PlateItem_Height:
        Height = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_CurveType:
        CurveType = ZVXMLTextToInt16(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
