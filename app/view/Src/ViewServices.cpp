/*
 * Connects the text layout service interface to the view layer's fonts, text lines and caption
 * editor. InstallTextLayoutServices registers one shared, stateless object, and callers reach it
 * through ZvServices::TextLayout(). Most methods only forward to a free function or to the Ter
 * they are given. The clipboard methods do more: they convert style records in place inside memory
 * handles and copy the bytes out to strings.
 */
#include "ViewServices.h"

#include "AttributedString.h"
#include "CaptionNavigation.h"
#include "FontManager.h"
#include "FontMenu.h"
#include "FontMetrics.h"
#include "FontSubstitution.h"
#include "LabelParser.h"
#include "Page.h"
#include "PlatformGlue.h"
#include "ScrapTextStyle.h"
#include "Ter.h"
#include "TitleDrawer.h"
#include "ZVText.h"
#include "ZvServices.h"
#include "ZvStatusStyleRecord.h"
#include "ZvTextLayoutService.h"
#include "compatHandles.h"
#include "compatTextEncoding.h"

#include <cstring>

namespace {

// The attributes the drawing ports hold: the text layer's own.
class ViewTextAttributes : public TextAttributes {
public:
    // Held by value, so the attributes live as long as the shared object that
    // GetFontAttributesDictionary returns.
    FontAttributes attributes;
};

// The cast is unchecked. It holds only for objects that are really ViewTextAttributes, as those
// made by GetFontAttributesDictionary below are; another subclass of TextAttributes would be
// undefined behaviour.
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
    // The metrics pointer is dereferenced at once, here and in the methods below, so
    // Font_GetMetrics has to return a record for whatever font is asked for.
    std::shared_ptr<CwFontMeasurerBase> MakeFontMeasurer(short family, double size, unsigned char face) override
    {
        return CwFontMeasurerBase::SCreate(*Font_GetMetrics(family, size, face));
    }
    double FontCapHeight(short font, double size, unsigned char face) override
    {
        return Font_GetMetrics(font, size, face)->capHeight;
    }
    // Copies the four values out, so the caller does not depend on how long the metrics record
    // lives.
    FontMetricValues GetFontMetrics(short font, double size, unsigned char face) override
    {
        const FontMetricRec* m = Font_GetMetrics(font, size, face);
        return FontMetricValues{m->ascent, m->descent, m->leading, m->capHeight};
    }
    // Builds a measurer for a single string. A caller measuring many strings in one font can keep
    // the one from MakeFontMeasurer instead.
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
        // The leading :: is required: inside the class the plain name finds the member function,
        // which hides the free one. The same holds for the other calls written this way.
        made->attributes = ::GetFontAttributesDictionary(style);
        return made;
    }
    std::optional<std::u16string> ConvertForAttributes(const std::string& bytes, const TextAttributes& attributes,
                                                       short font) override
    {
        // Passes on both the font held in the attributes and the font ID. The result may be empty,
        // so callers must test it.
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
        // The scale is applied while the attributed string is built. Empty text gives a null line,
        // which callers have to allow for.
        const AttributedString string = GetAttributedStringFromStyleString(text, scale);
        return string.text.empty() ? nullptr : ::MakeTextLine(string);
    }
    short TitleTab(Page& page, int direction) override { return ::TitleTab(page, direction); }
    std::unique_ptr<ZvStatusStyle> MakeStatusStyle(const Page& page, bool withTablePages, bool allObjects) override
    {
        return std::make_unique<ZvStatusStyleRecord>(page, withTablePages, allObjects);
    }

    // ---- the caption editor, for the page's end of editing ----
    bool IsEditorModified(Ter& ter) override { return ter.GetTextAsMBCS() != ter.initialText; }
    // The same text that IsEditorModified compares with the current one. As only text is compared
    // there, a change that leaves the characters as they were does not count as a modification.
    std::string GetEditorStartingText(Ter& ter) override { return ter.initialText; }
    qk::RectTemplate<long> GetEditorBoundsWithResizeHandle(Ter& ter) override
    {
        return ter.GetInflatedBoundsWithResizeHandle();
    }
    qk::RectTemplate<long> GetEditorTextRect(Ter& ter) override { return ter.PixelBounds(); }
    void DeleteTrailingWhitespace(Ter& ter) override { ter.DeleteTrailingWhitespace(); }
    std::string GetEditorTextAsMBCS(Ter& ter) override { return ter.GetTextAsMBCS(); }
    void RevertEditor(Ter& ter) override { ter.Revert(); }
    // Moves the parser out of the editor, so the caller owns it and a second call returns null
    // unless a new one was saved meanwhile.
    std::unique_ptr<LabelParser> TakeSavedParser(Ter& ter) override { return std::move(ter.savedParser); }
    // Leaves `position` untouched when there is no saved position, so the result must be checked
    // before it is used.
    bool GetEditorSavedPosition(Ter& ter, qk::PointTemplate3D<double>& position) override
    {
        if (ter.hasSavedPosition)
            position = ter.savedPosition;
        return ter.hasSavedPosition;
    }
    // Produces the styles in three forms: the record as built, the record after conversion to
    // screen values, and RTF. Returns false, with the outputs untouched, only if the record cannot
    // be made. A failed RTF conversion still returns true and leaves `rtf` as the caller passed
    // it.
    bool MakeClipboardTextStyles(const DocScale& scale, const std::string& text,
                                 const std::vector<CaptionStyleElement>& runs, std::string& points, std::string& units,
                                 std::string& rtf) override
    {
        const std::vector<ScrapTextStyle> styles = CaptionStyleToScrapTextStyle(scale, runs);
        compat::Handle record = ScrapTextStyleToScrapTextStyleHandle(styles);
        if (!record)
            return false;
        // Copied before the next call, which converts the same record in place. The length is
        // given explicitly because the record is binary and may contain zero bytes.
        units.assign(*record, compat::GetHandleSize(record));
        InternToScreenStyleScrap(record);
        points.assign(*record, compat::GetHandleSize(record));
        compat::DisposeHandle(record);
        std::vector<std::uint8_t> kinds;
        CalcCharPositions(text, runs, kinds);
        // The RTF is built from `styles`, which the in-place conversion of the record did not
        // touch.
        if (compat::Handle made = StrapTextStyleToRTFHandle(text, styles, kinds)) {
            rtf.assign(*made, compat::GetHandleSize(made));
            compat::DisposeHandle(made);
        }
        return true;
    }
    // The reverse direction: screen values become document units. The string goes through a handle
    // because the conversion works on one, and it stays unchanged if the handle cannot be
    // allocated.
    void ClipboardStylesToDocumentUnits(std::string& records) override
    {
        compat::Handle record = compat::NewHandle(records.size());
        if (!record)
            return;
        // An empty string has nothing to copy, so memcpy is skipped.
        if (!records.empty())
            std::memcpy(*record, records.data(), records.size());
        ScreenToInternStyleScrap(record);
        // The size is read back from the handle instead of reusing the old length, so the string
        // matches what the handle holds after conversion.
        records.assign(*record, compat::GetHandleSize(record));
        compat::DisposeHandle(record);
    }
    // False means that the editor has no style runs, and `styles` is then left alone. Otherwise
    // its contents are replaced by the simplified runs.
    bool GetEditorStyles(Ter& ter, std::vector<CaptionStyleElement>& styles) override
    {
        const std::vector<ScrapTextStyle> runs = ter.GetStyleHandlesOfAll();
        if (runs.empty())
            return false;
        styles = Ter::SCalcSimplifiedStyles(runs);
        return true;
    }
    std::vector<std::uint16_t> GetEditorLineStarts(Ter& ter) override { return ter.BuildLineStarts(); }
    // Ends the editor's life: the pointer and references to it must not be used afterwards. A null
    // pointer is harmless to delete.
    void DeleteEditor(Ter* ter) override { delete ter; }
    int GetEditorSelStart(Ter& ter) override { return ter.GetSelStart(); }
    int GetEditorSelEnd(Ter& ter) override { return ter.GetSelEnd(); }
    void SetEditorSelect(Ter& ter, int start, int end) override { ter.SetSelect(start, end); }
    // The port is reached through the edited text and its page. If one of these links is missing
    // nothing is drawn.
    void FrameEditorTitle(Ter& ter) override
    {
        Page* page = ter.GetZVText() != nullptr ? ter.GetZVText()->GetPage() : nullptr;
        CwPortBase* port = page != nullptr ? page->GetPort() : nullptr;
        if (port != nullptr)
            ter.FrameTitle(port);
    }
    void NotifyUserNotEditable(Ter& ter) override { ter.NotifyUserNotEditable(); }
    void EditorDoChar(Ter& ter, std::uint16_t key) override { ter.TerDoChar(key, false, false); }
    void EditorCopyToClipboard(Ter& ter, bool cut) override { ter.CopyToClipboard(cut); }
    void EditorCopyFromClipboard(Ter& ter) override { ter.CopyFromClipboard(); }
    // Cursors are left alone while an application-modal window runs.
    bool IsRunningMocalCocoaWindow() override { return ::IsRunningMocalCocoaWindow(); }
};

}  // namespace

// Call this before code that relies on these services. Besides the service object it gives the
// compat layer its lookup from font family to text encoding, sets up the font substitution table
// and registers the source of the font menu.
void InstallTextLayoutServices()
{
    ZvServices::TextLayout().Install(std::make_shared<TextLayoutServices>());
    compat::SetFontFamilyEncodingLookup(FamilyTextEncoding);
    FontSubTable_Init();
    FontMgr_RegisterFontMenuSource();
}
