#include "ViewServices.h"

#include "FontMenu.h"
#include "FontMetrics.h"
#include "FontSubstitution.h"
#include "ZvTextLayoutService.h"
#include "compatTextEncoding.h"

namespace {

class TextLayoutServices : public ZvTextLayoutService {
public:
    std::unique_ptr<FontConversionTable> MakeFontConversionTable() override
    {
        return std::make_unique<SubstitutingFontConversionTable>();
    }
    void FontOfMetricRec(const FontMetricRec& record, short& family, double& size, unsigned char& face) override
    {
        family = record.font;
        size = record.size;
        face = record.face;
    }
    std::shared_ptr<CwFontMeasurerBase> MakeFontMeasurer(short family, double size, unsigned char face) override
    {
        return CwFontMeasurerBase::SCreate(*Font_GetMetrics(family, size, face));
    }
    double FontCapHeight(short font, double size, unsigned char face) override
    {
        return Font_GetMetrics(font, size, face)->capHeight;
    }
};

}  // namespace

void InstallTextLayoutServices()
{
    ZvServices::TextLayout().Install(std::make_shared<TextLayoutServices>());
    compat::SetFontFamilyEncodingLookup(FamilyTextEncoding);
    FontSubTable_Init();
    FontMgr_RegisterFontMenuSource();
}
