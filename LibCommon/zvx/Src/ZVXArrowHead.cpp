#include "ZVXArrowHead.h"

#include <string_view>

#include "XMLDataSink.h"

namespace {

const XMLPutEnum<ZVXArrowHeadType>::Pair kArrowHeadTypeNames[] = {
    {kZVXArrowHeadType_Unspecified, "Unspecified"},
    {kZVXArrowHeadType_Solid, "Solid"},
    {kZVXArrowHeadType_Hollow, "Hollow"},
    {kZVXArrowHeadType_Angle, "Angle"},
};

const XMLPutEnum<ZVXArrowHeadPosition>::Pair kArrowHeadPositionNames[] = {
    {kZVXArrowHeadPosition_Unspecified, "Unspecified"},
    {kZVXArrowHeadPosition_None, "None"},
    {kZVXArrowHeadPosition_Full, "Full"},
    {kZVXArrowHeadPosition_HalfLeft, "HalfLeft"},
    {kZVXArrowHeadPosition_HalfRight, "HalfRight"},
};

const XMLPutEnum<ZVXNoGoType>::Pair kNoGoNames[] = {
    {kZVXNoGoType_Unspecified, "Unspecified"},
    {kZVXNoGoType_None, "None"},
    {kZVXNoGoType_Cross, "Cross"},
    {kZVXNoGoType_Hash, "Hash"},
};

}  // namespace

template <>
const XMLPutEnum<ZVXArrowHeadType>& ZVXNames<ZVXArrowHeadType>()
{
    static const XMLPutEnum<ZVXArrowHeadType> sXMLArrowHeadType(kArrowHeadTypeNames, kZVXArrowHeadType_Solid);
    return sXMLArrowHeadType;
}

template <>
const XMLPutEnum<ZVXArrowHeadPosition>& ZVXNames<ZVXArrowHeadPosition>()
{
    static const XMLPutEnum<ZVXArrowHeadPosition> sXMLArrowHeadPositionType(kArrowHeadPositionNames,
                                                                            kZVXArrowHeadPosition_Unspecified);
    return sXMLArrowHeadPositionType;
}

template <>
const XMLPutEnum<ZVXNoGoType>& ZVXNames<ZVXNoGoType>()
{
    static const XMLPutEnum<ZVXNoGoType> sXMLNoGoType(kNoGoNames, kZVXNoGoType_Unspecified);
    return sXMLNoGoType;
}

void XMLPut(XMLDataSink& sink, ZVXArrowHeadType value)
{
    XMLPut(sink, std::string_view(ZVXNames<ZVXArrowHeadType>().lookup(value)));
}

void XMLPut(XMLDataSink& sink, ZVXArrowHeadPosition value)
{
    XMLPut(sink, std::string_view(ZVXNames<ZVXArrowHeadPosition>().lookup(value)));
}

void XMLPut(XMLDataSink& sink, ZVXNoGoType value)
{
    XMLPut(sink, std::string_view(ZVXNames<ZVXNoGoType>().lookup(value)));
}
