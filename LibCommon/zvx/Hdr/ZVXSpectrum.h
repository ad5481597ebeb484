#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXGraphicObject.h"
#include "ZVXString.h"

inline constexpr ZVXDatumID kZVXObj_Spectrum = ZVXDatumID(0x8010);

inline constexpr ZVXDatumID kZVXProp_Spectrum_XSpacing = ZVXDatumID(0x0A80);
inline constexpr ZVXDatumID kZVXProp_Spectrum_XLow = ZVXDatumID(0x0A81);
inline constexpr ZVXDatumID kZVXProp_Spectrum_XType = ZVXDatumID(0x0A82);
inline constexpr ZVXDatumID kZVXProp_Spectrum_YType = ZVXDatumID(0x0A83);
inline constexpr ZVXDatumID kZVXProp_Spectrum_XAxisLabel = ZVXDatumID(0x0A84);
inline constexpr ZVXDatumID kZVXProp_Spectrum_YAxisLabel = ZVXDatumID(0x0A85);
inline constexpr ZVXDatumID kZVXProp_Spectrum_DataPoint = ZVXDatumID(0x0A86);
inline constexpr ZVXDatumID kZVXProp_Spectrum_Class = ZVXDatumID(0x0A87);
inline constexpr ZVXDatumID kZVXProp_Spectrum_YLow = ZVXDatumID(0x0A88);
inline constexpr ZVXDatumID kZVXProp_Spectrum_YScale = ZVXDatumID(0x0A89);

enum ZVXSpectrumXType : std::int32_t {
    kZVXSpectrumXType_Unknown = 0,
    kZVXSpectrumXType_Wavenumbers = 1,
    kZVXSpectrumXType_Microns = 2,
    kZVXSpectrumXType_Hertz = 3,
    kZVXSpectrumXType_MassUnits = 4,
    kZVXSpectrumXType_PartsPerMillion = 5,
    kZVXSpectrumXType_Other = 6,
};
// Default Unknown.
template <>
const XMLPutEnum<ZVXSpectrumXType>& ZVXNames<ZVXSpectrumXType>();

enum ZVXSpectrumYType : std::int32_t {
    kZVXSpectrumYType_Unknown = 0,
    kZVXSpectrumYType_Absorbance = 1,
    kZVXSpectrumYType_Transmittance = 2,
    kZVXSpectrumYType_PercentTransmittance = 3,
    kZVXSpectrumYType_Other = 4,
    kZVXSpectrumYType_ArbitraryUnits = 5,
};
// Default Unknown.
template <>
const XMLPutEnum<ZVXSpectrumYType>& ZVXNames<ZVXSpectrumYType>();

enum ZVXSpectrumClass : std::int32_t {
    kZVXSpectrumClass_Unknown = 0,
    kZVXSpectrumClass_Chromatogram = 1,
    kZVXSpectrumClass_Infrared = 2,
    kZVXSpectrumClass_UVVis = 3,
    kZVXSpectrumClass_XRayDiffraction = 4,
    kZVXSpectrumClass_MassSpectrum = 5,
    kZVXSpectrumClass_NMR = 6,
    kZVXSpectrumClass_Raman = 7,
    kZVXSpectrumClass_Fluorescence = 8,
    kZVXSpectrumClass_Atomic = 9,
};
// Default Unknown.
template <>
const XMLPutEnum<ZVXSpectrumClass>& ZVXNames<ZVXSpectrumClass>();

// One spectrum: evenly spaced y values (point i lies at x = XLow + i * XSpacing), the kinds and
// labels of its axes. In ZVXML the points are the element's content, written as they are
// (less YLow) when YScale is 0 or 1, and otherwise as whole numbers of YScale above YLow.
class ZVXSpectrum : public ZVXGraphicObject {
public:
    explicit ZVXSpectrum(std::int32_t id);
    ZVXSpectrum(const ZVXSpectrum& other) = default;

    // Points read from binary leave YLow and YScale as they are: a spectrum without a YScale
    // keeps none (and its points their digits in ZVXML) however often it goes round.
    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    // Reads the content still pending.
    void FinishReading() override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    // The points are the content, always written (the base's represented properties are not).
    bool XMLNeedToWriteContent() const override;
    void XMLWriteContent(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;
    // Numbers of the content; one cut between two pieces is read whole.
    void XMLStoreCharacterData(const std::string& text) override;

    double XSpacing = 0.0;
    double XLow = 0.0;
    ZVXSpectrumXType XType = kZVXSpectrumXType_Unknown;
    ZVXSpectrumYType YType = kZVXSpectrumYType_Unknown;
    ZVXSpectrumClass Class = kZVXSpectrumClass_Unknown;
    ZVXString XAxisLabel;
    ZVXString YAxisLabel;
    double YLow = 0.0;
    double YScale = 0.0;
    std::vector<double> DataPoints;

private:
    void ParseContent(std::string_view text);

    // Content read but not parsed yet: what follows its last space.
    std::string m_pendingContent;
};
