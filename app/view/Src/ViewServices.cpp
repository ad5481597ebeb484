#include "ViewServices.h"

#include "AttributedString.h"
#include "CaptionNavigation.h"
#include "FontManager.h"
#include "FontMenu.h"
#include "FontMetrics.h"
#include "FontSubstitution.h"
#include "ZvServices.h"
#include "ZvStatusStyleRecord.h"
#include "ZvTextLayoutService.h"
#include "compatTextEncoding.h"

namespace {

// The attributes the drawing ports hold: the text layer's own.
class ViewTextAttributes : public TextAttributes {
public:
    FontAttributes attributes;
};

const FontAttributes& Of(const TextAttributes& attributes)
{
    return static_cast<const ViewTextAttributes&>(attributes).attributes;
}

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
    FontMetricValues GetFontMetrics(short font, double size, unsigned char face) override
    {
        const FontMetricRec* m = Font_GetMetrics(font, size, face);
        return FontMetricValues{m->ascent, m->descent, m->leading, m->capHeight};
    }
    double GetTextWidth(short font, double size, unsigned char face, const std::string& text) override
    {
        return CwFontMeasurerBase::SCreate(*Font_GetMetrics(font, size, face))->GetTextWidth(text);
    }
    std::string FontIDToName(short font) override { return Font_IDToName(font); }
    int FontGetCharSet(short font) override { return Font_GetCharSet(font); }
    short FontNameToID(const std::string& name) override { return Font_NameToID(name); }
    std::shared_ptr<const TextAttributes> GetFontAttributesDictionary(const CaptionStyleElement& style) override
    {
        auto made = std::make_shared<ViewTextAttributes>();
        made->attributes = ::GetFontAttributesDictionary(style);
        return made;
    }
    std::optional<std::u16string> ConvertForAttributes(const std::string& bytes, const TextAttributes& attributes,
                                                       short font) override
    {
        return SConvertSTDStringWithFontOrFontID(bytes, Of(attributes).font.get(), font);
    }
    std::optional<std::u16string> ConvertUsingQuickDrawEncoding(const std::string& bytes,
                                                                std::uint32_t encoding) override
    {
        return ::ConvertUsingQuickDrawEncoding(bytes, encoding);
    }
    std::unique_ptr<compat::text::TextLine> MakeTextLine(const std::u16string& text,
                                                         const TextAttributes& attributes) override
    {
        return ::MakeTextLine(GetAttributedString(Of(attributes), text));
    }
    std::unique_ptr<compat::text::TextLine> MakeStyledTextLine(const StyledString<char>& text, double scale) override
    {
        const AttributedString string = GetAttributedStringFromStyleString(text, scale);
        return string.text.empty() ? nullptr : ::MakeTextLine(string);
    }
    short TitleTab(Page& page, int direction) override { return ::TitleTab(page, direction); }
    std::unique_ptr<ZvStatusStyle> MakeStatusStyle(const Page& page, bool withTablePages, bool allObjects) override
    {
        return std::make_unique<ZvStatusStyleRecord>(page, withTablePages, allObjects);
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
