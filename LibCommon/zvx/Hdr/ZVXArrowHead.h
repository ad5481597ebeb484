#pragma once

#include <cstdint>

#include "XMLPutEnum.h"
#include "ZVXDatumID.h"

class XMLDataSink;

// The arrowheads and shaft marks that arrows, curves and plasmid regions share.

inline constexpr ZVXDatumID kZVXProp_ArrowheadType = ZVXDatumID(0x0A2F);
// Hundredths.
inline constexpr ZVXDatumID kZVXProp_ArrowheadCenterSize = ZVXDatumID(0x0A30);
inline constexpr ZVXDatumID kZVXProp_ArrowheadWidth = ZVXDatumID(0x0A31);
inline constexpr ZVXDatumID kZVXProp_ArrowheadHead = ZVXDatumID(0x0A35);
inline constexpr ZVXDatumID kZVXProp_ArrowheadTail = ZVXDatumID(0x0A36);

// Each holds whatever number binary input gave; ZVXML writes a number without a name as the
// name of its table's default, and reads an unknown name (compared exactly) as the default.

enum ZVXArrowHeadType : std::int32_t {
    kZVXArrowHeadType_Unspecified = 0,
    kZVXArrowHeadType_Solid = 1,
    kZVXArrowHeadType_Hollow = 2,
    kZVXArrowHeadType_Angle = 3,
};
// Default Solid.
template <>
const XMLPutEnum<ZVXArrowHeadType>& ZVXNames<ZVXArrowHeadType>();

// Which head an end of the line has.
enum ZVXArrowHeadPosition : std::int32_t {
    kZVXArrowHeadPosition_Unspecified = 0,
    kZVXArrowHeadPosition_None = 1,
    kZVXArrowHeadPosition_Full = 2,
    kZVXArrowHeadPosition_HalfLeft = 3,
    kZVXArrowHeadPosition_HalfRight = 4,
};
// Default Unspecified.
template <>
const XMLPutEnum<ZVXArrowHeadPosition>& ZVXNames<ZVXArrowHeadPosition>();

// The mark across an arrow's shaft that says a reaction does not go.
enum ZVXNoGoType : std::int32_t {
    kZVXNoGoType_Unspecified = 0,
    kZVXNoGoType_None = 1,
    kZVXNoGoType_Cross = 2,
    kZVXNoGoType_Hash = 3,
};
// Default Unspecified.
template <>
const XMLPutEnum<ZVXNoGoType>& ZVXNames<ZVXNoGoType>();

// The value's ZVXML name, so that ZVXMLPutAttribute writes these types as names.
void XMLPut(XMLDataSink& sink, ZVXArrowHeadType value);
void XMLPut(XMLDataSink& sink, ZVXArrowHeadPosition value);
void XMLPut(XMLDataSink& sink, ZVXNoGoType value);
