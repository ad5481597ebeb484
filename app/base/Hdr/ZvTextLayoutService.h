#pragma once
// Text layout and editing: the style summaries (ZvStatusStyle) that each page keeps, and the
// fonts, conversions and text lines with which the drawing ports draw text.

#include "CaptionStyleElement.h"
#include "StyledString.h"
#include "ZvServices.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LabelParser;
class Ter;
class CwFontMeasurerBase;
class DocScale;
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

    // ---- the caption editor (Ter) a page holds while one of its texts is edited ----

    // The editor's text differs from the text it began with.
    virtual bool IsEditorModified(Ter&) { throw MissingService(kName, "Ter::IsModified"); }
    // The text as it was when editing began.
    virtual std::string GetEditorStartingText(Ter&) { throw MissingService(kName, "Ter::initialText"); }
    // The frame with its resize handle, and the text's frame, in window pixels.
    virtual qk::RectTemplate<long> GetEditorBoundsWithResizeHandle(Ter&)
    {
        throw MissingService(kName, "Ter::GetInflatedBoundsWithResizeHandle");
    }
    virtual qk::RectTemplate<long> GetEditorTextRect(Ter&) { throw MissingService(kName, "Ter::bounds"); }
    virtual void DeleteTrailingWhitespace(Ter&) { throw MissingService(kName, "Ter::DeleteTrailingWhitespace"); }
    // The text in the edited object's encoding.
    virtual std::string GetEditorTextAsMBCS(Ter&) { throw MissingService(kName, "Ter::GetTextAsMBCS"); }
    // Ter::Revert: back to the starting text with the style runs and line starts it had then.
    virtual void RevertEditor(Ter&) { throw MissingService(kName, "Ter::Revert"); }
    // The label parser swapped out of the text when editing began; null when there was none or
    // it was used up.
    virtual std::unique_ptr<LabelParser> TakeSavedParser(Ter&) { throw MissingService(kName, "Ter::savedParser"); }
    // Whether the editor moved the text when editing began, with the position it had then.
    virtual bool GetEditorSavedPosition(Ter&, qk::PointTemplate3D<double>&)
    {
        throw MissingService(kName, "Ter::savedPosition");
    }
    // A caption's text and style runs as the clipboard carries them beside its plain text
    // (ZvTextScrapDataImpl::DoCopyDirectTo): the classic style record with its sizes in points, the
    // same record in document units at the scale, and the RTF; false when none could be made.
    virtual bool MakeClipboardTextStyles(const DocScale&, const std::string& /*text*/,
                                         const std::vector<CaptionStyleElement>& /*runs*/, std::string& /*points*/,
                                         std::string& /*units*/, std::string& /*rtf*/)
    {
        throw MissingService(kName, "ZvTextScrapDataImpl::DoCopyDirectTo");
    }
    // A classic style record read from the clipboard, its sizes from points to document units in
    // place (ZvTextScrapDataImpl::ConvertSizeToScreenStyle).
    virtual void ClipboardStylesToDocumentUnits(std::string& /*records*/)
    {
        throw MissingService(kName, "ZvTextScrapDataImpl::ConvertSizeToScreenStyle");
    }
    // The editor's style runs as caption styles (ScrpStyleToCaptionStyle); false when it holds none.
    virtual bool GetEditorStyles(Ter&, std::vector<CaptionStyleElement>&)
    {
        throw MissingService(kName, "Ter::GetStyleHandlesOfAll");
    }
    virtual std::vector<std::uint16_t> GetEditorLineStarts(Ter&)
    {
        throw MissingService(kName, "Ter::BuildLineStarts");
    }
    // Deletes the editor (it is the page's no longer).
    virtual void DeleteEditor(Ter*) { throw MissingService(kName, "Ter::~Ter"); }
    virtual int GetEditorSelStart(Ter&) { throw MissingService(kName, "Ter::GetSelStart"); }
    virtual int GetEditorSelEnd(Ter&) { throw MissingService(kName, "Ter::GetSelEnd"); }
    virtual void SetEditorSelect(Ter&, int, int) { throw MissingService(kName, "Ter::SetSelect"); }
    // FrameTitle: the frame drawn in pen mode 11, the pen mode set back to 8.
    virtual void FrameEditorTitle(Ter&) { throw MissingService(kName, "Ter::FrameTitle"); }
    virtual void NotifyUserNotEditable(Ter&) { throw MissingService(kName, "Ter::NotifyUserNotEditable"); }
    // TerDoChar: the editor types the key.
    virtual void EditorDoChar(Ter&, std::uint16_t) { throw MissingService(kName, "Ter::TerDoChar"); }
    virtual void EditorCopyToClipboard(Ter&, bool /*cut*/) { throw MissingService(kName, "Ter::CopyToClipboard"); }
    virtual void EditorCopyFromClipboard(Ter&) { throw MissingService(kName, "Ter::CopyFromClipboard"); }
    // Page::TitleTab: ends the editing of the page's caption and edits the neighbour in the
    // direction (28 left, 29 right, 30 up, 31 down), making one where the next belongs.
    virtual short TitleTab(Page&, int) { throw MissingService(kName, "Page::TitleTab"); }
};
