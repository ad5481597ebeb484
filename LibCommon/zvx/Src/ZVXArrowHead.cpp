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

const XMLPutEnum<ZVXArrowHeadType>& ZVXArrowHeadTypeNames()
{
    static const XMLPutEnum<ZVXArrowHeadType> sXMLArrowHeadType(kArrowHeadTypeNames, kZVXArrowHeadType_Solid);
    return sXMLArrowHeadType;
}

const XMLPutEnum<ZVXArrowHeadPosition>& ZVXArrowHeadPositionNames()
{
    static const XMLPutEnum<ZVXArrowHeadPosition> sXMLArrowHeadPositionType(kArrowHeadPositionNames,
                                                                            kZVXArrowHeadPosition_Unspecified);
    return sXMLArrowHeadPositionType;
}

const XMLPutEnum<ZVXNoGoType>& ZVXNoGoTypeNames()
{
    static const XMLPutEnum<ZVXNoGoType> sXMLNoGoType(kNoGoNames, kZVXNoGoType_Unspecified);
    return sXMLNoGoType;
}

void XMLPut(XMLDataSink& sink, ZVXArrowHeadType value)
{
    XMLPut(sink, std::string_view(ZVXArrowHeadTypeNames().lookup(value)));
}

void XMLPut(XMLDataSink& sink, ZVXArrowHeadPosition value)
{
    XMLPut(sink, std::string_view(ZVXArrowHeadPositionNames().lookup(value)));
}

void XMLPut(XMLDataSink& sink, ZVXNoGoType value) { XMLPut(sink, std::string_view(ZVXNoGoTypeNames().lookup(value))); }
