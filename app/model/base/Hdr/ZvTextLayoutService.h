#pragma once
// Text layout and editing: the style summaries (ZvStatusStyle) that each page keeps.

#include "ZvServices.h"

#include <memory>

class CwFontMeasurerBase;
class FontConversionTable;
class FontMetricRec;
class Page;
class ZvStatusStyle;

class ZvTextLayoutService {
public:
    static constexpr const char* kName = "text layout and editing";
    virtual ~ZvTextLayoutService() = default;

    // A new, empty font conversion table for reading one document.
    virtual std::unique_ptr<FontConversionTable> MakeFontConversionTable()
    {
        throw MissingService(kName, "FontConversionTable::FontConversionTable");
    }
    // A page's record of the styles in use, built from the page with two flags.
    virtual std::unique_ptr<ZvStatusStyle> MakeStatusStyle(const Page&, bool, bool)
    {
        throw MissingService(kName, "ZvStatusStyle::ZvStatusStyle");
    }
    // The family, size and face of a font metric record.
    virtual void FontOfMetricRec(const FontMetricRec&, short& family, double& size, unsigned char& face)
    {
        (void)family, (void)size, (void)face;
        throw MissingService(kName, "FontMetricRec");
    }
    // CwFontMeasurerBase::SCreate from the Font_GetMetrics record of the font.
    virtual std::shared_ptr<CwFontMeasurerBase> MakeFontMeasurer(short family, double size, unsigned char face)
    {
        (void)family, (void)size, (void)face;
        throw MissingService(kName, "CwFontMeasurerBase::SCreate");
    }
    // The cap height of Font_GetMetrics of the font at the size and face (the size's units).
    virtual double FontCapHeight(short font, double size, unsigned char face)
    {
        (void)font, (void)size, (void)face;
        throw MissingService(kName, "Font_GetMetrics");
    }
    // IsRunningMocalCocoaWindow: an application-modal window of the text and dialog layer runs.
    virtual bool IsRunningMocalCocoaWindow() { throw MissingService(kName, "IsRunningMocalCocoaWindow"); }
};
