#include "ZVXShapeAttributes.h"

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "invalid_zvx_error.h"

ZVXPoint3D ZVXRead3DPoint(ZVXDataSource& source, std::uint32_t length, std::int32_t objectID, std::uint16_t objectTag,
                          std::uint16_t attributeTag)
{
    if (length != 12)
        throw invalid_zvx_error(objectID, objectTag, attributeTag);
    ZVXPoint3D point;
    point.x = static_cast<std::int32_t>(source.GetUINT32());
    point.y = static_cast<std::int32_t>(source.GetUINT32());
    point.z = static_cast<std::int32_t>(source.GetUINT32());
    return point;
}

void ZVXPut3DPoint(ZVXDataSink& sink, std::uint16_t tag, const ZVXPoint3D& point)
{
    sink.PutAttributeHeader(tag, 12);
    sink.Put(point);
}

std::int16_t ZVXMLTextToInt16(std::string_view text)
{
    return static_cast<std::int16_t>(ZVXMLTextToInteger<std::int32_t>(text));
}

std::int16_t ZVXMLTenthsFromText(std::string_view text)
{
    return static_cast<std::int16_t>(ZVXMLTextToScaled<std::int32_t>(text, 10.0));
}

void ZVXMLPutTenths(XMLDataSink& sink, std::uint16_t tag, std::int16_t tenths)
{
    ZVXMLPutAttribute(sink, tag, tenths / 10.0);
}
