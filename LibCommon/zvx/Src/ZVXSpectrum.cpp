#include "ZVXSpectrum.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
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

// The x axis reals keep 8 significant digits in ZVXML, where other reals keep 6.
struct AxisReal : zvxcodec::Real {
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(RealText(value, 8)));
    }
    static constexpr Value kSamples[] = {1234.5};
};

template <auto Member, class Codec, class When>
constexpr ZVXAttributeRow SpectrumRow(std::uint16_t tag)
{
    return ZVXRow<ZVXSpectrum, Member, Codec, When>(tag);
}

// The kinds of axis and spectrum lie between the two tables: binary writes them when known,
// ZVXML always. The data points are binary only: ZVXML carries them as the content.
const ZVXAttributeTable kAxisAttributes({
    SpectrumRow<&ZVXSpectrum::XSpacing, AxisReal, zvxwhen::Always>(kZVXProp_Spectrum_XSpacing),
    SpectrumRow<&ZVXSpectrum::XLow, AxisReal, zvxwhen::Always>(kZVXProp_Spectrum_XLow),
});

const ZVXAttributeTable kLabelAttributes({
    SpectrumRow<&ZVXSpectrum::XAxisLabel, zvxcodec::PlainText, zvxwhen::NotEmpty>(kZVXProp_Spectrum_XAxisLabel),
    SpectrumRow<&ZVXSpectrum::YAxisLabel, zvxcodec::PlainText, zvxwhen::NotEmpty>(kZVXProp_Spectrum_YAxisLabel),
    SpectrumRow<&ZVXSpectrum::YLow, zvxcodec::Real, zvxwhen::NotZero>(kZVXProp_Spectrum_YLow),
    SpectrumRow<&ZVXSpectrum::YScale, zvxcodec::Real, zvxwhen::NotZero>(kZVXProp_Spectrum_YScale),
});

const ZVXAttributeTable* const kSpectrumTables[] = {&kAxisAttributes, &kLabelAttributes};

template <class T>
void PutKind(ZVXDataSink& sink, std::uint16_t tag, T kind)
{
    if (kind != 0)
        ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(kind), 2);
}

template <class T>
void PutKind(XMLDataSink& sink, std::uint16_t tag, T kind)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(ZVXNames<T>().lookup(kind)));
}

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

std::vector<const ZVXAttributeTable*> ZVXSpectrum::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.insert(tables.end(), std::begin(kSpectrumTables), std::end(kSpectrumTables));
    return tables;
}

void ZVXSpectrum::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    m_pendingContent.clear();
    for (const ZVXAttributeTable* table : kSpectrumTables)
        if (table->Read(*this, source, tag, length))
            return;
    switch (tag) {
    // Two bytes whatever the declared length.
    case kZVXProp_Spectrum_XType:
        XType = static_cast<ZVXSpectrumXType>(source.GetUINT16());
        break;
    case kZVXProp_Spectrum_YType:
        YType = static_cast<ZVXSpectrumYType>(source.GetUINT16());
        break;
    case kZVXProp_Spectrum_Class:
        Class = static_cast<ZVXSpectrumClass>(source.GetUINT16());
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
    kAxisAttributes.Write(*this, sink);
    PutKind(sink, kZVXProp_Spectrum_XType, XType);
    PutKind(sink, kZVXProp_Spectrum_YType, YType);
    PutKind(sink, kZVXProp_Spectrum_Class, Class);
    kLabelAttributes.Write(*this, sink);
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
    kAxisAttributes.XMLWrite(*this, sink);
    PutKind(sink, kZVXProp_Spectrum_XType, XType);
    PutKind(sink, kZVXProp_Spectrum_YType, YType);
    PutKind(sink, kZVXProp_Spectrum_Class, Class);
    kLabelAttributes.XMLWrite(*this, sink);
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

std::unique_ptr<ZVXObject> ZVXSpectrum::Clone() const { return std::make_unique<ZVXSpectrum>(*this); }

std::uint16_t ZVXSpectrum::GetTag() const { return kZVXObj_Spectrum; }

void ZVXSpectrum::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    m_pendingContent.clear();
    for (const ZVXAttributeTable* table : kSpectrumTables)
        if (table->XMLRead(*this, tag, value))
            return;
    switch (tag) {
    case kZVXProp_Spectrum_XType:
        XType = ZVXNames<ZVXSpectrumXType>().lookup(std::string_view(value));
        break;
    case kZVXProp_Spectrum_YType:
        YType = ZVXNames<ZVXSpectrumYType>().lookup(std::string_view(value));
        break;
    case kZVXProp_Spectrum_Class:
        Class = ZVXNames<ZVXSpectrumClass>().lookup(std::string_view(value));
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
