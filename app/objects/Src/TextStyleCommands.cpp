/*
 * Carries out the text style commands (face, font, size, colour, line height, justification) and
 * works out the marks their menu items show. A command turns its number, or the auxiliary data
 * attached to it, into a value and applies that to the selection through SetTitle and its
 * relatives. The marks come from the page's status style record, refreshed before each reading.
 * State is shared through globals: gCurrentStyle for the face, gRepeating and gLastParam1 for
 * repeated commands, and tagged GUI strings for sizes. RegisterTextStyleCommands ties it all
 * together and has to run before these commands can be dispatched.
 */
#include "TextStyleCommands.h"

#include "CommandDispatch.h"
#include "CwPortBase.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "FontManager.h"
#include "NumberText.h"
#include "Page.h"
#include "Ter.h"
#include "TextEnabling.h"
#include "TextStyleDialogs.h"
#include "TextStyles.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvGuiModelService.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvStatusStyleRecord.h"
#include "qkStringUtils.h"

#include "ZVXDrawingSettings.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

constexpr CommandNumber kPlainCommand = 128;
constexpr CommandNumber kSubscriptCommand = 134;
constexpr CommandNumber kFormulaCommand = 136;
constexpr CommandNumber kChooseFontFace = 159;
constexpr CommandNumber kChooseFontSize = 151;
constexpr CommandNumber kShowColorPicker = 209;
// Given back when a size dialog is dismissed and also when the document cannot be written.
constexpr CommandStatus kCancelled = -128;
// Given back for a size out of range, both after the dialog and in the final check of
// FontSizeMenu.
constexpr CommandStatus kSizeAlert = 640;
constexpr int kTextSource = 1;
constexpr int kListSource = 2;
// The size a size command without a readable size takes: 10 points, as the custom size's
// fallback, rather than half a point.
constexpr double kFallbackSize = 10 * kScreenScale;
// The upper limit in internal units, that is, after points have been multiplied by kScreenScale.
constexpr double kMaxSizeUnits = 19999;

// The last size typed in the size dialog (points); 0 until one is typed.
double sLastSizeTyped = 0;

Document* DocumentOfStyled(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    return page != nullptr ? page->GetDocument() : nullptr;
}

// A missing document counts as not writable, so handlers can use one test and then dereference the
// document.
bool Writable(const Document* document) { return document != nullptr && document->Writable(); }

std::optional<std::string> AuxProperty(CommandNumber command, const std::string& key)
{
    return ZvServices::GuiModel()->SGetAuxDataProperty(command, key);
}

// A tag without an installed source has number 0 and gives nullopt. That differs from an installed
// source whose text is empty, so callers test for both.
std::optional<std::string> SourcedString(const char* tag)
{
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    const int source = gui.SGetDataSourceFromTag(tag);
    if (source == 0)
        return std::nullopt;
    return gui.SGetSourcedString(source);
}

void SetSourcedString(const char* tag, const std::optional<std::string>& text)
{
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    // Text for a tag without a source is dropped silently. Passing nullopt hands the source an
    // absent value.
    if (const int source = gui.SGetDataSourceFromTag(tag); source != 0)
        gui.SSetSourcedString(source, text);
}

// Absent, empty and non-numeric text all give nullopt, so a caller needs only one fallback.
std::optional<double> Number(const std::optional<std::string>& text)
{
    double value = 0;
    if (!text || text->empty() || !qk::IsNumeric(*text, &value))
        return std::nullopt;
    return value;
}

// The page-wide lassoed style record of the page, brought up to date.
const ZvStatusStyleRecord* PageRecord(const Page* page)
{
    if (page == nullptr)
        return nullptr;
    // The cast gives null for a record of another type, and callers treat that like a missing
    // page. The record is validated on every call, because the sets read from it would otherwise
    // describe an earlier selection.
    const auto* record = dynamic_cast<const ZvStatusStyleRecord*>(&page->StatusStyle(false));
    if (record != nullptr)
        record->ValidateAllStyles();
    return record;
}

const ZvStatusStyleRecord* DocumentRecord(const Document* document)
{
    return PageRecord(document != nullptr ? document->GetMainPage() : nullptr);
}

// The record of the visitor's page, else of its document's main page.
const ZvStatusStyleRecord* StatusRecord(EnableVisitor* visitor)
{
    if (const Page* page = visitor->GetPage())
        return PageRecord(page);
    return DocumentRecord(visitor->GetDocument());
}

// The marks used below: 0 for not in use, 1 for used in part of the selection, 2 for used
// throughout.
SelectionResult Mark(EnableStatus status, SelectionStatus mark) { return {status, mark}; }

// The font in use for the font dialog: the edited text's selected style when it is one run, else
// the one font of the selected captions; -1 for several, 0 with no caption.
std::int16_t FontInUse(const ZvSelection& selection)
{
    if (const Ter* editor = selection.GetTer()) {
        const std::vector<ScrapTextStyle> runs = editor->GetStyleHandlesOfSelection();
        // More than one run gives -1 even if the runs share a font, because runs are counted here
        // and not fonts.
        return runs.size() == 1 ? runs.front().font : std::int16_t(-1);
    }
    std::optional<std::int16_t> font;
    for (const ZVText* caption : selection.RefreshCachedTitles())
        for (const CaptionStyleElement& run : caption->GetStyles()) {
            // Stops at the first font that differs: runs in fonts 3, 3 and 7 give -1 at the third.
            if (font && *font != run.font)
                return -1;
            font = run.font;
        }
    return font.value_or(0);
}

}  // namespace

// Collects the face bits named in the command's space-separated word list: "Bold Italic" gives 1 |
// 2 = 3. Matching is case-sensitive and unknown words add nothing. A missing list gives 0, the
// same answer as for plain.
std::uint8_t GetTextFaceStyleFromCommandAuxData(std::uint32_t command)
{
    const std::optional<std::string> list = AuxProperty(command, "textPropertyList");
    if (!list)
        return 0;
    static const std::pair<const char*, std::uint8_t> kWords[] = {
        {"Bold", 1},      {"Italic", 2},     {"Underlined", 4},   {"Outlined", 8},
        {"Shadowed", 16}, {"Subscript", 32}, {"Superscript", 64}, {"Formula", 96},
    };
    std::uint8_t face = 0;
    std::istringstream words(*list);
    std::string word;
    while (words >> word)
        for (const auto& [name, bits] : kWords)
            if (word == name)
                face = static_cast<std::uint8_t>(face | bits);
    return face;
}

// Looks in three places in turn: the fixed command numbers, the specific style menu, then the
// auxiliary data. The result 0 means plain, but a command without any face ends up there too.
std::uint8_t FaceOfCommand(std::uint32_t command)
{
    switch (command) {
    case 128:
        return 0;
    case 129:
        return 1;
    case 130:
        return 2;
    case 131:
        return 4;
    case 134:
        return 32;
    case 135:
        return 64;
    case 136:
        return 96;
    default:
        break;
    }
    std::uint8_t face = 0;
    // The menu lookup fills face only when it succeeds; otherwise the auxiliary data decides.
    if (GetSpecificStyleMenu(command, face))
        return face;
    return GetTextFaceStyleFromCommandAuxData(command);
}

// Finds the font a command stands for: a number in "fondID", or, when that is present but empty, a
// default font named by "specialName". The answer 0 means that no font was found, and
// SelectIfGivenFontSelected relies on that.
std::int16_t ExtractFontFamilyID(std::uint32_t command)
{
    const std::optional<std::string> fond = AuxProperty(command, "fondID");
    if (!fond)
        return 0;
    if (!fond->empty()) {
        // Strictly a decimal 16-bit integer, as a lexical cast reads it.
        std::int16_t id = 0;
        const char* end = fond->data() + fond->size();
        const auto [stop, error] = std::from_chars(fond->data(), end, id);
        // Both tests are needed: 40000 fails as out of range, while "12x" parses as 12 and fails
        // only because reading stopped before the end.
        if (error != std::errc() || stop != end)
            throw std::invalid_argument("The font number \"" + *fond + "\" is not a 16-bit integer.");
        return id;
    }
    const std::string special = AuxProperty(command, "specialName").value_or(std::string());
    // The special name only chooses a GUI string; the font name itself is read from that source,
    // so it follows the current settings.
    const char* tag = special == "Symbol" ? "defaultSymbolFont"
        : special == "SanSerif"           ? "defaultSanSerifFont"
        : special == "Serif"              ? "defaultSerifFont"
        : special == "Current"            ? "currentFontFace"
                                          : nullptr;
    if (tag == nullptr)
        return 0;
    const std::optional<std::string> name = SourcedString(tag);
    if (!name || name->empty())
        return 0;
    const FontID id = Font_NameToID(*name);
    // An unknown font name gives a negative ID, which is turned into the 0 for "no font".
    return id < 0 ? std::int16_t(0) : static_cast<std::int16_t>(id);
}

// Gives the command's size in internal units, not points: "12" becomes 12 * kScreenScale. A
// command without a size, or with one that is not a number, gets the fallback.
double GetSizeMenuValue(std::uint32_t command)
{
    std::optional<std::string> value = AuxProperty(command, "fontSize");
    if (!value)
        return kFallbackSize;
    // An empty size means that the menu item's visible text is the size.
    if (value->empty())
        value = ZvServices::GuiModel()->SGetUserViewableString(command).value_or(AuxProperty(command, "").value_or(""));
    // "-1" stands for the custom size. It is looked up in the custom source, then in the current
    // size, and ends at 10 points if both are absent or empty.
    if (*value == "-1") {
        value = SourcedString(kCustomFontSizeTag);
        if (!value || value->empty())
            value = SourcedString(kCurrentFontSizeTag);
        if (!value || value->empty())
            value = "10";
    }
    const std::optional<double> points = Number(value);
    return points ? *points * kScreenScale : kFallbackSize;
}

void StyleMenu(const ZvSelection& selection, CommandNumber command)
{
    Document* document = DocumentOfStyled(selection);
    if (!Writable(document))
        return;
    Page* page = selection.GetPage();
    SelectionStatus state = 0;
    {
        EnableVisitor visitor(document, page, nullptr);
        TempEnableable item(command);
        // The command's own menu mark, asked for before anything changes: 2 means the whole
        // selection already has the face and the command turns it off. The inner block ends the
        // visitor's life before the text is altered.
        state = visitor.FindStatus(&item).selection;
    }
    const std::uint8_t face = FaceOfCommand(command);
    std::uint8_t target = gCurrentStyle;
    if (face == 0) {
        target = 0;
    } else if (face == kFaceFormula) {
        // Formula sets or clears both script bits together. From bold formula, 97, with state 2:
        // 97 ^ 96 = 1, leaving bold; from bold alone, 1 | 96 = 97.
        target = state == 2 ? static_cast<std::uint8_t>((target ^ face) & ~kFaceFormula)
                            : static_cast<std::uint8_t>(target | face | kFaceFormula);
    } else {
        // Subscript and superscript exclude each other, so the opposite bit goes first: subscript
        // (32) on bold superscript (65) gives 65 & ~64 = 1, then 1 | 32 = 33.
        if ((face & kFaceFormula) == kFaceSubscript)
            target = static_cast<std::uint8_t>(target & ~kFaceSuperscript);
        else if ((face & kFaceFormula) == kFaceSuperscript)
            target = static_cast<std::uint8_t>(target & ~kFaceSubscript);
        target = state == 2 ? static_cast<std::uint8_t>(target ^ face) : static_cast<std::uint8_t>(target | face);
    }
    gCurrentStyle = target;
    // The command's own face is passed on here, while the combined result stays in gCurrentStyle.
    SetTitle(selection, stylechange::kFace, 0, face, 0, document->GetForegroundColor(), true);

    // A script command at a caret that left the typing style plain takes the text's default face.
    if (command < kSubscriptCommand || command > kFormulaCommand)
        return;
    ZVText* edited = selection.GetTitleBeingEdited();
    Ter* editor = selection.GetTer();
    // Goes on only for a caret in an edited text whose style is plain. A highlighted range has
    // already been changed by SetTitle and needs no typing style.
    if (edited == nullptr || editor == nullptr || editor->highlight.IsHighlighted() ||
        editor->GetSelectedStyle().face != 0)
        return;
    // A text with a label atom follows the label setting, any other text the caption setting.
    const ZVXDatumID setting = edited->GetLabelAtom() != nullptr ? kZVXProp_LabelStyleFace : kZVXProp_CaptionStyleFace;
    const Page* editedPage = edited->GetPage();
    const auto defaultFace =
        static_cast<std::uint8_t>(editedPage != nullptr ? editedPage->GetDrawSetting(setting).AsInt() : 0);
    if (defaultFace != 0) {
        editor->nullStyle.face = defaultFace;
        // The mask bit marks the face as part of the pending typing style; or-ing it in keeps
        // whatever other attributes are pending.
        editor->nullStyleMask |= stylechange::kFace;
    }
}

void FontMenu(const ZvSelection& selection, CommandNumber command)
{
    Document* document = DocumentOfStyled(selection);
    std::int16_t font = 0;
    if (command == kChooseFontFace) {
        const std::int16_t inUse = FontInUse(selection);
        // Several fonts in use (-1) open the dialog with an empty name, so none of them is
        // suggested.
        FontNameDialog dialog(inUse >= 0 ? Font_IDToName(inUse) : std::string());
        if (dialog.DoModal(nullptr) != 1)
            return;
        // Only an installed family is applied.
        const FontID id = Font_NameToID(dialog.GetName());
        if (id < 0)
            return;
        font = static_cast<std::int16_t>(id);
    } else {
        font = ExtractFontFamilyID(command);
    }
    if (!Writable(document))
        return;
    // A "fondID" of "-1" can reach this point. It leaves the text alone, but ChangeFontName is
    // still called.
    if (font != -1)
        SetTitle(selection, stylechange::kFont, font, 0, 0, document->GetForegroundColor(), true);
    ChangeFontName(font, "");
}

// Takes the size from the last command when repeating, from the dialog for kChooseFontSize, and
// otherwise from the command's own data. All three paths meet in one range check before the text
// is changed, and the answer is 0 on success.
CommandStatus FontSizeMenu(const ZvSelection& selection, CommandNumber command)
{
    Document* document = DocumentOfStyled(selection);
    if (!Writable(document))
        return kCancelled;
    double size = 0;
    if (gRepeating) {
        size = gLastParam1;
    } else {
        if (command == kChooseFontSize) {
            // The weakest suggestion comes first: 12, or the last typed size if there is one. It
            // is replaced by the current size, or failing that by the custom size, when one of
            // those reads as a number.
            double start = sLastSizeTyped > 0 ? sLastSizeTyped : 12;
            std::optional<double> inUse = Number(SourcedString(kCurrentFontSizeTag));
            if (!inUse)
                inUse = Number(SourcedString(kCustomFontSizeTag));
            if (inUse)
                start = *inUse;
            FontSizeDialog dialog(FormatFloatingPoint(3, start, false));
            if (dialog.DoModal(nullptr) != 1)
                return kCancelled;
            const std::optional<double> points = dialog.GetPoints();
            // The lower limit applies to the scaled size, the upper one to points. Written as a
            // negated condition so that a NaN is refused as well.
            if (!points || !(kScreenScale * *points >= 1 && *points < 1000))
                return kSizeAlert;
            sLastSizeTyped = *points;
            // Stores the typed size where GetSizeMenuValue looks for "-1", so the custom size item
            // takes it up from now on.
            SetSourcedString(kCustomFontSizeTag, FormatFloatingPoint(3, *points, true));
            size = *points * kScreenScale;
        } else {
            size = GetSizeMenuValue(command);
        }
        // Kept in internal units, so a repeat must not scale it again.
        gLastParam1 = size;
    }
    // Menu sizes and repeated sizes have not been through the dialog's check, so the limits are
    // tested again for every path.
    if (!(size >= 1 && size <= kMaxSizeUnits))
        return kSizeAlert;
    SetTitle(selection, stylechange::kSize, 0, 0, size, document->GetForegroundColor(), true);
    return 0;
}

void ColorMenu(Document* document, CommandNumber command)
{
    if (command != kShowColorPicker || !Writable(document))
        return;
    ZVColor color = document->GetForegroundColor();
    color.method = kColorMethodForeground;
    // The picker opens on a colour used in the selection if there is one. With several, it is the
    // first in the set's sort order, not the first in the text.
    if (const ZvStatusStyleRecord* record = DocumentRecord(document))
        if (const std::set<ZVColor>* colors = record->Colors(); colors != nullptr && !colors->empty())
            color = *colors->begin();
    CwPortBase* port = document->GetPort();
    if (port == nullptr)
        return;
    // Only a confirmed choice gets applied; a false answer leaves the document as it was.
    if (port->GetPointColor(CwPortBase::LongPoint(-1, -1, 0), color, {}))
        ColorMenuID(document, color);
}

int SetTextLineHeight(const ZvSelection& selection)
{
    Document* document = DocumentOfStyled(selection);
    if (!Writable(document))
        return 0;
    // A repeat skips the dialog and takes the value from gLastParam1, the same global in which
    // FontSizeMenu keeps its size. The cast drops any fraction.
    if (gRepeating)
        return SetLineHeight(selection, static_cast<long>(gLastParam1));
    ZvServices::Dialogs()->RunLineHeightDialog(*document);
    return 0;
}

void TextJustCommand(const ZvSelection& selection, CommandNumber command) { TextJust(selection, command); }

// Brings the custom size text in line with the selection: no sizes clear it, exactly one replaces
// it, and several leave the earlier text standing.
void SetCustomFontSizeText(Document* document)
{
    const ZvStatusStyleRecord* record = DocumentRecord(document);
    const std::set<double>* sizes = record != nullptr ? record->Sizes() : nullptr;
    if (sizes == nullptr || sizes->empty()) {
        SetSourcedString(kCustomFontSizeTag, std::nullopt);
        return;
    }
    if (sizes->size() != 1)
        return;
    // Cut, not rounded, to hundredths of a point: 12.3456 points become 1234 and then 12.34.
    const double hundredths = std::trunc(*sizes->begin() * 100 / kScreenScale);
    std::ostringstream text;
    // The classic locale keeps the decimal sign a dot and leaves out digit grouping, whatever the
    // user's settings.
    text.imbue(std::locale::classic());
    text << hundredths / 100;
    SetSourcedString(kCustomFontSizeTag, text.str());
}

SelectionResult SelectIfTextJustificationInUse(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    if (visitor->GetDocument() == nullptr)
        return Mark(status, 0);
    // A command outside 259 to 264 is compared as justification 0.
    const std::int16_t mine = command >= 259 && command <= 264 ? JustificationOfCommand(command) : std::int16_t(0);
    const ZvStatusStyleRecord* record = StatusRecord(visitor);
    const std::set<std::int16_t>* used = record != nullptr ? record->Justifications() : nullptr;
    if (used == nullptr)
        return Mark(status, 0);
    // With one justification in use the mark is all or nothing; "partly", 1, is possible only when
    // the set holds several.
    if (used->size() == 1)
        return Mark(status, *used->begin() == mine ? 2 : 0);
    return Mark(status, used->count(mine) != 0 ? 1 : 0);
}

SelectionResult SelectIfTextStyleInUse(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    // Only enabled items are looked up; a disabled one goes back unmarked with its status
    // unchanged.
    if (visitor->GetDocument() == nullptr || (status != kEnabled && status != kEnabledUncached))
        return Mark(status, 0);
    std::int16_t mask = 0;
    switch (command) {
    case kPlainCommand:
        // Plain and formula have record bits of their own. Plain's face is 0 and would match
        // nothing, and formula's 96 would also match text that is only subscript or only
        // superscript.
        mask = 256;
        break;
    case kFormulaCommand:
        mask = 512;
        break;
    default:
        mask = FaceOfCommand(command);
        break;
    }
    const ZvStatusStyleRecord* record = StatusRecord(visitor);
    // Without any runs there is nothing to mark. A face missing from FacesInAny is used nowhere,
    // so FacesInAll is worth asking only after this test.
    if (record == nullptr || record->Runs() == nullptr || record->Runs()->empty() || (record->FacesInAny() & mask) == 0)
        return Mark(status, 0);
    return Mark(status, (record->FacesInAll() & mask) != 0 ? 2 : 1);
}

SelectionResult SelectIfGivenFontSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    if (visitor->GetDocument() == nullptr)
        return Mark(status, 0);
    const std::int16_t font = ExtractFontFamilyID(command);
    // Font 0 means that the command names no font, so the record is not even fetched and the item
    // stays unmarked.
    const ZvStatusStyleRecord* record = font != 0 ? StatusRecord(visitor) : nullptr;
    const std::set<std::int16_t>* fonts = record != nullptr ? record->Fonts() : nullptr;
    if (fonts == nullptr || fonts->count(font) == 0)
        return Mark(status, 0);
    return Mark(status, fonts->size() == 1 ? 2 : 1);
}

SelectionResult SelectIfGivenHasCurrentTextSize(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    // A command without "fontSize" must stop here, because GetSizeMenuValue would give it the
    // 10-point fallback and the item would be marked for text of that size.
    if (visitor->GetDocument() == nullptr || !AuxProperty(command, "fontSize"))
        return Mark(status, 0);
    const ZvStatusStyleRecord* record = StatusRecord(visitor);
    const std::set<double>* sizes = record != nullptr ? record->Sizes() : nullptr;
    // The sizes are compared exactly as doubles, and in internal units on both sides.
    if (sizes == nullptr || sizes->empty() || sizes->count(GetSizeMenuValue(command)) == 0)
        return Mark(status, 0);
    return Mark(status, sizes->size() == 1 ? 2 : 1);
}

// Meant to run once: each call makes a fresh set of handlers.
void RegisterTextStyleCommands()
{
    CommandStash& stash = CommandStash::Instance();
    // Listed, so that the composite callbacks ask each of them once per enabling pass.
    for (EnableCallback callback : {EnableIfSelection, EnableIfTextObjectSelected, EnableIfTextBeingEdited,
                                    EnableIfTextSelected, EnableIfTextIncludesCaption, EnableIfTextIncludesAtomLabel,
                                    EnableIfTextOrAtomLabelSelected, EnableIfTextOrObjectsSelected})
        stash.Add(callback);

    // Each handler registers itself and lives as long as the program.
    const struct {
        CommandNumber command;
        const char* name;
        EnableCallback enable;
    } alignments[] = {
        {259, "textAlignLeft", EnableIfTextOrAtomLabelSelected},
        {260, "textAlignCenter", EnableIfTextOrAtomLabelSelected},
        {261, "textAlignRight", EnableIfTextOrAtomLabelSelected},
        {262, "textAlignFull", EnableIfTextIncludesCaption},
        {263, "textAlignStacked", EnableIfTextIncludesAtomLabel},
        {264, "textAlignAutomatic", EnableIfTextIncludesAtomLabel},
    };
    for (const auto& a : alignments)
        new VoidCommandHandlerWhichobjCmd(a.command, a.name, TextJustCommand, a.enable, SelectIfTextJustificationInUse);
    // The lambda drops the integer result, since this kind of handler returns nothing. The item
    // has no mark callback and so shows no mark.
    new VoidCommandHandlerWhichobj(
        265, "showTextLineSpacingDialog", [](const ZvSelection& selection) { SetTextLineHeight(selection); },
        EnableIfTextOrAtomLabelSelected, nullptr);

    const struct {
        CommandNumber command;
        const char* name;
    } faces[] = {
        {128, "textStylePlain"},     {129, "textStyleBold"},      {130, "textStyleItal"},
        {131, "textStyleUnderline"}, {134, "textStyleSubscript"}, {135, "textStyleSuperscript"},
        {136, "textStyleFormula"},
    };
    // One handler serves all seven faces; FaceOfCommand tells them apart by number.
    for (const auto& f : faces)
        new VoidCommandHandlerWhichobjCmd(f.command, f.name, StyleMenu, EnableIfTextSelected, SelectIfTextStyleInUse);
    new VoidCommandHandlerWhichobjCmd(kChooseFontFace, "chooseFontFace", FontMenu, EnableIfTextSelected, nullptr);
    new OSErrCommandHandlerWhichobjCmd(kChooseFontSize, "chooseFontSize", FontSizeMenu, EnableIfTextSelected, nullptr);
    // Shares FontSizeMenu with the dialog command, but having another number it takes its size
    // from the command's data and can show a mark.
    new OSErrCommandHandlerWhichobjCmd(153, "setFontSize", FontSizeMenu, EnableIfTextSelected,
                                       SelectIfGivenHasCurrentTextSize);
    new VoidCommandHandlerDocCmd(kShowColorPicker, "showColorPicker", ColorMenu, EnableIfTextOrObjectsSelected,
                                 nullptr);

    // The factories are registered by name and not by number, for commands that carry their face,
    // font or size in auxiliary data.
    new VoidCommandHandlerWhichobjCmdFactory("textStyleHandler", StyleMenu, EnableIfTextSelected,
                                             SelectIfTextStyleInUse, nullptr);
    new VoidCommandHandlerWhichobjCmdFactory("setFontFaceHandler", FontMenu, EnableIfTextSelected,
                                             SelectIfGivenFontSelected, nullptr);
    new OSErrCommandHandlerWhichobjCmdFactory("setFontSizeHandler", FontSizeMenu, EnableIfTextSelected,
                                              SelectIfGivenHasCurrentTextSize, nullptr);

    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    // Until these sources are installed, SourcedString finds nothing for the tags and
    // SetSourcedString drops its text.
    gui.InstallDataSource(0, kTextSource, kCustomFontSizeTag);
    gui.InstallDataSource(0, kTextSource, kCurrentFontSizeTag);
    gui.InstallDataSource(0, kListSource, kCurrentFontFacesTag);
}
