#include "ZVXCurve.h"

#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

const char kBadPointsSize[] = "Incorrect size for Curve_Points";
const char kBadPoints3DSize[] = "Incorrect size for Curve_Points3D";
const char kTooManyPoints[] = "Too many points in a curve to write";

void PutInt16(ZVXDataSink& sink, std::uint16_t tag, std::int16_t value)
{
    ZVXPutSizedInteger(sink, tag, static_cast<std::uint16_t>(value), 2);
}

bool HasHead(ZVXArrowHeadPosition position) { return static_cast<std::uint32_t>(position) > 1; }

// The numbers at the start of the text as fixed-point coordinates, in groups of `width`; an
// incomplete group at the end is dropped.
template <class Each>
void ReadCoordinates(std::string_view text, std::size_t width, Each each)
{
    const std::vector<double> numbers = ZVXMLTextToNumberList(text);
    ZVXCoordinate group[3];
    for (std::size_t i = 0; i + width <= numbers.size(); i += width) {
        for (std::size_t k = 0; k < width; ++k)
            group[k] = ZVXSaturate<ZVXCoordinate>(numbers[i + k] * 65536.0);
        each(group);
    }
}

// The count of a binary point list, checked against the attribute's length.
std::uint32_t ReadPointCount(ZVXDataSource& source, std::uint32_t length, std::uint32_t pointSize, const char* error)
{
    if (length < 2)
        throw std::runtime_error(error);
    const std::uint32_t count = source.GetUINT16();
    if (length != pointSize * count + 2)
        throw std::runtime_error(error);
    return count;
}

// Long lists take the length escape; the count itself was checked to fit 16 bits.
void PutPointCount(ZVXDataSink& sink, std::uint16_t tag, std::size_t count, std::uint32_t pointSize)
{
    const auto n = static_cast<std::uint32_t>(count);
    sink.PutAttributeHeader(tag, pointSize * n + 2);
    sink.Put(static_cast<std::uint16_t>(n));
}

}  // namespace

void ZVXAppendPoints(std::string_view text, std::vector<ZVXPoint2D>& points)
{
    ReadCoordinates(text, 2, [&](const ZVXCoordinate* c) { points.push_back({c[0], c[1]}); });
}

void ZVXAppendPoints(std::string_view text, std::vector<ZVXPoint3D>& points)
{
    ReadCoordinates(text, 3, [&](const ZVXCoordinate* c) { points.push_back({c[0], c[1], c[2]}); });
}

ZVXCurve::ZVXCurve(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Curve, id)
{
}

std::string ZVXCurve::XMLObjectName() const { return "curve"; }

ZVXObject* ZVXCurve::Clone() const { return new ZVXCurve(*this); }

std::uint16_t ZVXCurve::GetTag() const { return kZVXObj_Curve; }

void ZVXCurve::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    const auto number = [&] { return source.GetUINT(length); };
    const auto int16 = [&] { return static_cast<std::int16_t>(number()); };
    switch (tag) {
    case kZVXProp_CurveType:
        CurveType = int16();
        break;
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
    case kZVXProp_CurveSpacing:
        CurveSpacing = int16();
        break;
    case kZVXProp_FadePercent:
        FadePercent = int16();
        break;
    // Written empty; the presence alone sets it, and any bytes are passed over.
    case kZVXProp_Closed:
        Closed = true;
        break;
    case kZVXProp_CurvePoints: {
        const std::uint32_t count = ReadPointCount(source, length, 8, kBadPointsSize);
        CurvePoints.reserve(CurvePoints.size() + count);
        for (std::uint32_t i = 0; i < count; ++i) {
            ZVXPoint2D point;
            point.y = static_cast<std::int32_t>(source.GetUINT32());
            point.x = static_cast<std::int32_t>(source.GetUINT32());
            CurvePoints.push_back(point);
        }
        break;
    }
    case kZVXProp_CurvePoints3D: {
        const std::uint32_t count = ReadPointCount(source, length, 12, kBadPoints3DSize);
        CurvePoints3D.reserve(CurvePoints3D.size() + count);
        for (std::uint32_t i = 0; i < count; ++i) {
            ZVXPoint3D point;
            point.x = static_cast<std::int32_t>(source.GetUINT32());
            point.y = static_cast<std::int32_t>(source.GetUINT32());
            point.z = static_cast<std::int32_t>(source.GetUINT32());
            CurvePoints3D.push_back(point);
        }
        break;
    }
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXCurve::WriteAttributesTo(ZVXDataSink& sink) const
{
    // Refused before any attribute is written: a count that does not fit would misread.
    if (CurvePoints.size() > kMaxBinaryPoints || CurvePoints3D.size() > kMaxBinaryPoints)
        throw std::runtime_error(kTooManyPoints);
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (CurveType != 0)
        PutInt16(sink, kZVXProp_CurveType, CurveType);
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
    if (CurveSpacing != 0)
        PutInt16(sink, kZVXProp_CurveSpacing, CurveSpacing);
    if (FadePercent != 1000)
        PutInt16(sink, kZVXProp_FadePercent, FadePercent);
    if (Closed)
        sink.PutAttributeHeader(kZVXProp_Closed, 0);
    if (!CurvePoints.empty()) {
        PutPointCount(sink, kZVXProp_CurvePoints, CurvePoints.size(), 8);
        for (const ZVXPoint2D& point : CurvePoints) {
            sink.Put(static_cast<std::uint32_t>(point.y));
            sink.Put(static_cast<std::uint32_t>(point.x));
        }
    }
    if (!CurvePoints3D.empty()) {
        PutPointCount(sink, kZVXProp_CurvePoints3D, CurvePoints3D.size(), 12);
        for (const ZVXPoint3D& point : CurvePoints3D)
            sink.Put(point);
    }
}

void ZVXCurve::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    if (CurveType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_CurveType, CurveType);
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
    if (CurveSpacing != 0)
        ZVXMLPutAttribute(sink, kZVXProp_CurveSpacing, CurveSpacing);
    if (FadePercent != 1000)
        ZVXMLPutAttribute(sink, kZVXProp_FadePercent, FadePercent);
    if (Closed)
        ZVXMLPutAttribute(sink, kZVXProp_Closed, true);
    if (!CurvePoints.empty())
        ZVXMLPutAttribute(sink, kZVXProp_CurvePoints, CurvePoints);
    if (!CurvePoints3D.empty())
        ZVXMLPutAttribute(sink, kZVXProp_CurvePoints3D, CurvePoints3D);
}

void ZVXCurve::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_CurveType:
        CurveType = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_ArrowheadType:
        ArrowheadType = ZVXNames<ZVXArrowHeadType>().lookup(std::string_view(value));
        break;
    case kZVXProp_ArrowheadHead:
        ArrowheadHead = ZVXNames<ZVXArrowHeadPosition>().lookup(std::string_view(value));
        break;
    case kZVXProp_ArrowheadTail:
        ArrowheadTail = ZVXNames<ZVXArrowHeadPosition>().lookup(std::string_view(value));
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
    case kZVXProp_CurveSpacing:
        CurveSpacing = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_FadePercent:
        FadePercent = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_Closed:
        Closed = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_CurvePoints:
        ZVXAppendPoints(value, CurvePoints);
        break;
    case kZVXProp_CurvePoints3D:
        ZVXAppendPoints(value, CurvePoints3D);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
