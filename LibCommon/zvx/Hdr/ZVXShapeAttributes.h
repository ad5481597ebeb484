#pragma once

#include <cstdint>
#include <string_view>

#include "ZVXDatumID.h"
#include "ZVXValueTypes.h"

class XMLDataSink;
class ZVXDataSink;
class ZVXDataSource;

// Attributes that graphics, arrows and curves share, and the value forms they have in common.

// ---- attribute tags ----

// The ends of a line or arc, and the centre and axis ends of the ellipse an arc, oval or
// orbital follows.
inline constexpr ZVXDatumID kZVXProp_Head3D = ZVXDatumID(0x0207);
inline constexpr ZVXDatumID kZVXProp_Tail3D = ZVXDatumID(0x0208);
inline constexpr ZVXDatumID kZVXProp_Center3D = ZVXDatumID(0x020D);
inline constexpr ZVXDatumID kZVXProp_MajorAxisEnd3D = ZVXDatumID(0x020E);
inline constexpr ZVXDatumID kZVXProp_MinorAxisEnd3D = ZVXDatumID(0x020F);
// Tenths of a percent; 1000 is no fade.
inline constexpr ZVXDatumID kZVXProp_FadePercent = ZVXDatumID(0x0303);
inline constexpr ZVXDatumID kZVXProp_HeadSize = ZVXDatumID(0x0A20);
// Tenths of a degree.
inline constexpr ZVXDatumID kZVXProp_AngularSize = ZVXDatumID(0x0A21);

// ---- binary values ----

// A 3D point attribute (x, y, z): its length must be 12, else invalid_zvx_error names the
// object and the attribute before anything is read.
ZVXPoint3D ZVXRead3DPoint(ZVXDataSource& source, std::uint32_t length, std::int32_t objectID, std::uint16_t objectTag,
                          std::uint16_t attributeTag);
void ZVXPut3DPoint(ZVXDataSink& sink, std::uint16_t tag, const ZVXPoint3D& point);

// ---- ZVXML values ----

// A 16-bit field from ZVXML: the leading decimal integer, its low 16 bits.
std::int16_t ZVXMLTextToInt16(std::string_view text);
// Tenths (of a degree) from ZVXML: the number times 10, truncated toward zero, low 16 bits.
std::int16_t ZVXMLTenthsFromText(std::string_view text);
// Tenths written as the plain number (900 as "90").
void ZVXMLPutTenths(XMLDataSink& sink, std::uint16_t tag, std::int16_t tenths);
