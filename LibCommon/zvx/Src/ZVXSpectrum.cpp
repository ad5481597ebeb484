#include "ZVXSpectrum.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "ZVXTextEOL.h"
#include "ZVXTextEncoding.h"

namespace {

const XMLPutEnum<ZVXSpectrumXType>::Pair kXTypeNames[] = {
    {kZVXSpectrumXType_Unknown, "Unknown"},     {kZVXSpectrumXType_Wavenumbers, "Wavenumbers"},
    {kZVXSpectrumXType_Microns, "Microns"},     {kZVXSpectrumXType_Hertz, "Hertz"},
    {kZVXSpectrumXType_MassUnits, "MassUnits"}, {kZVXSpectrumXType_PartsPerMillion, "PartsPerMillion"},
    {kZVXSpectrumXType_Other, "Other"},
};

const XMLPutEnum<ZVXSpectrumYType>::Pair kYTypeNames[] = {
    {kZVXSpectrumYType_Unknown, "Unknown"},
    {kZVXSpectrumYType_Absorbance, "Absorbance"},
    {kZVXSpectrumYType_Transmittance, "Transmittance"},
    {kZVXSpectrumYType_PercentTransmittance, "PercentTransmittance"},
    {kZVXSpectrumYType_Other, "Other"},
    {kZVXSpectrumYType_ArbitraryUnits, "ArbitraryUnits"},
};

const XMLPutEnum<ZVXSpectrumClass>::Pair kClassNames[] = {
    {kZVXSpectrumClass_Unknown, "Unknown"},
    {kZVXSpectrumClass_Chromatogram, "Chromatogram"},
    {kZVXSpectrumClass_Infrared, "Infrared"},
    {kZVXSpectrumClass_UVVis, "UVVis"},
    {kZVXSpectrumClass_XRayDiffraction, "XRayDiffraction"},
    {kZVXSpectrumClass_MassSpectrum, "MassSpectrum"},
    {kZVXSpectrumClass_NMR, "NMR"},
    {kZVXSpectrumClass_Raman, "Raman"},
    {kZVXSpectrumClass_Fluorescence, "Fluorescence"},
    {kZVXSpectrumClass_Atomic, "Atomic"},
};

// Points per line of each content form.
constexpr std::size_t kPlainPerLine = 8;
constexpr std::size_t kScaledPerLine = 16;

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// General notation with the given significant digits, as the stream precision would give.
std::string RealText(double value, int digits)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

// A whole number in full, however large: the scaled form must not pass through a machine
// integer, which a huge point or a tiny YScale from a file would overflow.
std::string WholeNumberText(double value)
{
    if (std::isnan(value))
        return "nan";
    char buffer[400];  // the largest double has 309 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

void PutDouble(ZVXDataSink& sink, std::uint16_t tag, double value)
{
    sink.PutAttributeHeader(tag, 8);
    sink.Put(value);
}

std::string ToXMLText(const std::string& text) { return StringToUnicode("", text, kZVXCharSetUnknown); }

}  // namespace

template <>
const XMLPutEnum<ZVXSpectrumXType>& ZVXNames<ZVXSpectrumXType>()
{
    static const XMLPutEnum<ZVXSpectrumXType> names(kXTypeNames, kZVXSpectrumXType_Unknown);
    return names;
}

template <>
const XMLPutEnum<ZVXSpectrumYType>& ZVXNames<ZVXSpectrumYType>()
{
    static const XMLPutEnum<ZVXSpectrumYType> names(kYTypeNames, kZVXSpectrumYType_Unknown);
    return names;
}

template <>
const XMLPutEnum<ZVXSpectrumClass>& ZVXNames<ZVXSpectrumClass>()
{
    static const XMLPutEnum<ZVXSpectrumClass> names(kClassNames, kZVXSpectrumClass_Unknown);
    return names;
}

ZVXSpectrum::ZVXSpectrum(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Spectrum, id)
{
}

void ZVXSpectrum::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    m_pendingContent.clear();
    switch (tag) {
    case kZVXProp_Spectrum_XSpacing:
        XSpacing = source.GetFLOAT64();
        break;
    case kZVXProp_Spectrum_XLow:
        XLow = source.GetFLOAT64();
        break;
    case kZVXProp_Spectrum_XType:
        XType = static_cast<ZVXSpectrumXType>(source.GetUINT16());
        break;
    case kZVXProp_Spectrum_YType:
        YType = static_cast<ZVXSpectrumYType>(source.GetUINT16());
        break;
    case kZVXProp_Spectrum_Class:
        Class = static_cast<ZVXSpectrumClass>(source.GetUINT16());
        break;
    case kZVXProp_Spectrum_XAxisLabel:
        XAxisLabel.Read(source, length);
        break;
    case kZVXProp_Spectrum_YAxisLabel:
        YAxisLabel.Read(source, length);
        break;
    case kZVXProp_Spectrum_YLow:
        YLow = source.GetFLOAT64();
        break;
    case kZVXProp_Spectrum_YScale:
        YScale = source.GetFLOAT64();
        break;
    case kZVXProp_Spectrum_DataPoint: {
        const std::uint32_t count = length / 8;
        DataPoints.clear();
        DataPoints.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            DataPoints.push_back(source.GetFLOAT64());
        break;
    }
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXSpectrum::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    PutDouble(sink, kZVXProp_Spectrum_XSpacing, XSpacing);
    PutDouble(sink, kZVXProp_Spectrum_XLow, XLow);
    if (XType != 0)
        ZVXPutSizedInteger(sink, kZVXProp_Spectrum_XType, static_cast<std::uint32_t>(XType), 2);
    if (YType != 0)
        ZVXPutSizedInteger(sink, kZVXProp_Spectrum_YType, static_cast<std::uint32_t>(YType), 2);
    if (Class != 0)
        ZVXPutSizedInteger(sink, kZVXProp_Spectrum_Class, static_cast<std::uint32_t>(Class), 2);
    if (!XAxisLabel.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_Spectrum_XAxisLabel, XAxisLabel);
    if (!YAxisLabel.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_Spectrum_YAxisLabel, YAxisLabel);
    if (YLow != 0.0)
        PutDouble(sink, kZVXProp_Spectrum_YLow, YLow);
    if (YScale != 0.0)
        PutDouble(sink, kZVXProp_Spectrum_YScale, YScale);
    if (!DataPoints.empty()) {
        sink.PutAttributeHeader(kZVXProp_Spectrum_DataPoint, static_cast<std::uint32_t>(8 * DataPoints.size()));
        for (double point : DataPoints)
            sink.Put(point);
    }
}

void ZVXSpectrum::FinishReading()
{
    ParseContent(m_pendingContent);
    m_pendingContent.clear();
    ZVXGraphicObject::FinishReading();
}

std::string ZVXSpectrum::XMLObjectName() const { return "spectrum"; }

void ZVXSpectrum::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    ZVXMLPutAttribute(sink, kZVXProp_Spectrum_XSpacing, std::string_view(RealText(XSpacing, 8)));
    ZVXMLPutAttribute(sink, kZVXProp_Spectrum_XLow, std::string_view(RealText(XLow, 8)));
    ZVXMLPutAttribute(sink, kZVXProp_Spectrum_XType, std::string_view(ZVXNames<ZVXSpectrumXType>().lookup(XType)));
    ZVXMLPutAttribute(sink, kZVXProp_Spectrum_YType, std::string_view(ZVXNames<ZVXSpectrumYType>().lookup(YType)));
    ZVXMLPutAttribute(sink, kZVXProp_Spectrum_Class, std::string_view(ZVXNames<ZVXSpectrumClass>().lookup(Class)));
    if (!XAxisLabel.Text().empty())
        ZVXMLPutAttribute(sink, kZVXProp_Spectrum_XAxisLabel, std::string_view(ToXMLText(XAxisLabel.Text())));
    if (!YAxisLabel.Text().empty())
        ZVXMLPutAttribute(sink, kZVXProp_Spectrum_YAxisLabel, std::string_view(ToXMLText(YAxisLabel.Text())));
    if (YLow != 0.0)
        ZVXMLPutAttribute(sink, kZVXProp_Spectrum_YLow, YLow);
    if (YScale != 0.0)
        ZVXMLPutAttribute(sink, kZVXProp_Spectrum_YScale, YScale);
}

bool ZVXSpectrum::XMLNeedToWriteContent() const { return true; }

void ZVXSpectrum::XMLWriteContent(XMLDataSink& sink) const
{
    const std::string& eol = sink.EOL();
    if (YScale == 0.0 || YScale == 1.0) {
        for (std::size_t i = 0; i < DataPoints.size(); ++i) {
            if (i % kPlainPerLine == 0)
                sink << eol;
            else
                sink << ' ';
            sink << DataPoints[i] - YLow;
        }
        return;
    }
    for (std::size_t i = 0; i < DataPoints.size(); ++i) {
        if (i % kScaledPerLine != 0)
            sink << ' ';
        sink << WholeNumberText(std::floor((DataPoints[i] - YLow) / YScale + 0.5));
        if (i % kScaledPerLine == kScaledPerLine - 1 || i + 1 == DataPoints.size())
            sink << eol;
    }
}

ZVXObject* ZVXSpectrum::Clone() const { return new ZVXSpectrum(*this); }

std::uint16_t ZVXSpectrum::GetTag() const { return kZVXObj_Spectrum; }

void ZVXSpectrum::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    m_pendingContent.clear();
    switch (tag) {
    case kZVXProp_Spectrum_XSpacing:
        XSpacing = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_Spectrum_XLow:
        XLow = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_Spectrum_XType:
        XType = ZVXNames<ZVXSpectrumXType>().lookup(std::string_view(value));
        break;
    case kZVXProp_Spectrum_YType:
        YType = ZVXNames<ZVXSpectrumYType>().lookup(std::string_view(value));
        break;
    case kZVXProp_Spectrum_Class:
        Class = ZVXNames<ZVXSpectrumClass>().lookup(std::string_view(value));
        break;
    case kZVXProp_Spectrum_XAxisLabel:
        XAxisLabel = ZVXString(UnicodeToString(value));
        break;
    case kZVXProp_Spectrum_YAxisLabel:
        YAxisLabel = ZVXString(UnicodeToString(value));
        break;
    case kZVXProp_Spectrum_YLow:
        YLow = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_Spectrum_YScale:
        YScale = ZVXMLTextToDouble(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}

void ZVXSpectrum::XMLStoreCharacterData(const std::string& text)
{
    // Only the new piece can move the last space; looking there alone keeps content without
    // spaces from costing a scan of everything pending per piece.
    const std::size_t spaceInPiece = text.rfind(' ');
    m_pendingContent += text;
    if (spaceInPiece == std::string::npos)
        return;
    const std::size_t lastSpace = m_pendingContent.size() - text.size() + spaceInPiece;
    ParseContent(std::string_view(m_pendingContent).substr(0, lastSpace));
    m_pendingContent.erase(0, lastSpace);
}

void ZVXSpectrum::ParseContent(std::string_view text)
{
    const std::string part(text);  // the C library wants a terminated text
    const bool scaled = YScale != 0.0 && YScale != 1.0;
    const char* p = part.c_str();
    for (;;) {
        char* end = nullptr;
        double point = strtod_l(p, &end, CLocale());
        if (end == p)
            break;  // not a number: the rest of this part is dropped
        p = end;
        if (scaled)
            point *= YScale;
        if (YLow != 0.0)
            point += YLow;
        DataPoints.push_back(point);
    }
}
