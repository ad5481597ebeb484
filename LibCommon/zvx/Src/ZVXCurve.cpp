#include "ZVXCurve.h"

#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

const char kBadPointsSize[] = "Incorrect size for Curve_Points";
const char kBadPoints3DSize[] = "Incorrect size for Curve_Points3D";
const char kTooManyPoints[] = "Too many points in a curve to write";

template <auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow CurveRow(std::uint16_t tag)
{
    return ZVXRow<ZVXCurve, Member, Codec, When>(tag);
}

using zvxcodec::Int16;
template <class T>
using Enum = zvxcodec::Enum<T, 2>;
// A head position is written when it is neither Unspecified nor None.
using Shown = zvxwhen::Above<1>;

// The point lists are not in the table: their binary form is a count and the points, with x and
// y swapped in 2D.
const ZVXAttributeTable kCurveAttributes(
    {
        CurveRow<&ZVXCurve::CurveType, Int16>(kZVXProp_CurveType),
        CurveRow<&ZVXCurve::ArrowheadType, Enum<ZVXArrowHeadType>>(kZVXProp_ArrowheadType),
        CurveRow<&ZVXCurve::ArrowheadHead, Enum<ZVXArrowHeadPosition>, Shown>(kZVXProp_ArrowheadHead),
        CurveRow<&ZVXCurve::ArrowheadTail, Enum<ZVXArrowHeadPosition>, Shown>(kZVXProp_ArrowheadTail),
        CurveRow<&ZVXCurve::HeadSize, Int16>(kZVXProp_HeadSize),
        CurveRow<&ZVXCurve::ArrowheadCenterSize, Int16>(kZVXProp_ArrowheadCenterSize),
        CurveRow<&ZVXCurve::ArrowheadWidth, Int16>(kZVXProp_ArrowheadWidth),
        CurveRow<&ZVXCurve::CurveSpacing, Int16>(kZVXProp_CurveSpacing),
        CurveRow<&ZVXCurve::FadePercent, Int16, zvxwhen::NotDefault<1000>>(kZVXProp_FadePercent),
        CurveRow<&ZVXCurve::Closed, zvxcodec::Mark, zvxwhen::NotDefault<false>>(kZVXProp_Closed),
    },
    // ZVXML names the heads before their type.
    {kZVXProp_CurveType, kZVXProp_ArrowheadHead, kZVXProp_ArrowheadTail, kZVXProp_ArrowheadType, kZVXProp_HeadSize,
     kZVXProp_ArrowheadCenterSize, kZVXProp_ArrowheadWidth, kZVXProp_CurveSpacing, kZVXProp_FadePercent,
     kZVXProp_Closed});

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

std::unique_ptr<ZVXObject> ZVXCurve::Clone() const { return std::make_unique<ZVXCurve>(*this); }

std::uint16_t ZVXCurve::GetTag() const { return kZVXObj_Curve; }

std::vector<const ZVXAttributeTable*> ZVXCurve::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kCurveAttributes);
    return tables;
}

void ZVXCurve::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (kCurveAttributes.Read(*this, source, tag, length))
        return;
    switch (tag) {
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
    kCurveAttributes.Write(*this, sink);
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
    kCurveAttributes.XMLWrite(*this, sink);
    if (!CurvePoints.empty())
        ZVXMLPutAttribute(sink, kZVXProp_CurvePoints, CurvePoints);
    if (!CurvePoints3D.empty())
        ZVXMLPutAttribute(sink, kZVXProp_CurvePoints3D, CurvePoints3D);
}

void ZVXCurve::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (kCurveAttributes.XMLRead(*this, tag, value))
        return;
    switch (tag) {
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
