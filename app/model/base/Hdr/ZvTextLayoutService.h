#pragma once
// Text layout and editing: the style summaries (ZvStatusStyle) that each page keeps, and the
// fonts, conversions and text lines with which the drawing ports draw text.

#include "CaptionStyleElement.h"
#include "StyledString.h"
#include "ZvServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CwFontMeasurerBase;
class FontConversionTable;
class FontMetricRec;
class Page;
class ZvStatusStyle;

namespace compat::text {
class TextLine;
}

// The attributes a text is drawn in (font, colour, underline ...), as the text layer builds them
// from a style; the ports only hold and hand them back.
class TextAttributes {
public:
    virtual ~TextAttributes() = default;
};

// Font_GetMetrics' record in the size's units; descent is positive below the baseline.
struct FontMetricValues {
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    double capHeight = 0;
};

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

    // Font_GetMetrics of the font at the size and face.
    virtual FontMetricValues GetFontMetrics(short font, double size, unsigned char face)
    {
        (void)font, (void)size, (void)face;
        throw MissingService(kName, "Font_GetMetrics");
    }
    // The width of the text measured by the font's measurer (CwFontMeasurerBase::GetTextWidth).
    virtual double GetTextWidth(short font, double size, unsigned char face, const std::string& text)
    {
        (void)font, (void)size, (void)face, (void)text;
        throw MissingService(kName, "CwFontMeasurerBase::GetTextWidth");
    }
    // The family name of a font id (empty for none), and the id of a family name (0 for none).
    virtual std::string FontIDToName(short font)
    {
        (void)font;
        throw MissingService(kName, "Font_IDToName");
    }
    // The character set of a font id (Font_GetCharSet).
    virtual int FontGetCharSet(short font)
    {
        (void)font;
        throw MissingService(kName, "Font_GetCharSet");
    }
    virtual short FontNameToID(const std::string& name)
    {
        (void)name;
        throw MissingService(kName, "Font_NameToID");
    }
    // GetFontAttributesDictionary of the style; null when its font does not exist.
    virtual std::shared_ptr<const TextAttributes> GetFontAttributesDictionary(const CaptionStyleElement& style)
    {
        (void)style;
        throw MissingService(kName, "GetFontAttributesDictionary");
    }
    // The byte text in the attributes' font, else the font id (SConvertSTDStringWithFontOrFontID).
    virtual std::optional<std::u16string> ConvertForAttributes(const std::string& bytes,
                                                               const TextAttributes& attributes, short font)
    {
        (void)bytes, (void)attributes, (void)font;
        throw MissingService(kName, "SConvertSTDStringWithFontOrFontID");
    }
    // Bytes of a text encoding as Unicode (ConvertUsingQuickDrawEncoding); none when they do not
    // convert.
    virtual std::optional<std::u16string> ConvertUsingQuickDrawEncoding(const std::string& bytes,
                                                                        std::uint32_t encoding)
    {
        (void)bytes, (void)encoding;
        throw MissingService(kName, "ConvertUsingQuickDrawEncoding");
    }
    // A line of the text in the attributes (GetAttributedString, then the line); null when none.
    virtual std::unique_ptr<compat::text::TextLine> MakeTextLine(const std::u16string& text,
                                                                 const TextAttributes& attributes)
    {
        (void)text, (void)attributes;
        throw MissingService(kName, "GetAttributedString");
    }
    // A line of a styled text at the scale factor (GetAttributedStringFromStyleString); null for
    // an empty text.
    virtual std::unique_ptr<compat::text::TextLine> MakeStyledTextLine(const StyledString<char>& text, double scale)
    {
        (void)text, (void)scale;
        throw MissingService(kName, "GetAttributedStringFromStyleString");
    }

    // Page::TitleTab: ends the editing of the page's caption and edits the neighbour in the
    // direction (28 left, 29 right, 30 up, 31 down), making one where the next belongs.
    virtual short TitleTab(Page&, int) { throw MissingService(kName, "Page::TitleTab"); }
};
