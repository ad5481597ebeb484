/*
 * Answers a settings dialog's questions about a document or its selected objects, addressed by
 * string paths such as "document.X" and "document.selection.X". ExtractValueForPath works out
 * special paths itself and looks the others up as attribute names, ending in GetSetting, which
 * asks the lassoed objects before the document. Colours, font names and tab titles are copied in
 * by the constructor, so reads and table rows work from those copies. Table cells are mapped onto
 * the same paths, and reading a custom label cell sets a flag that RevertLabelsToDefault depends
 * on.
 */
#include "DocumentSettingsDialogModel.h"

#include "CwPrint.h"
#include "DocSettings.h"
#include "Document.h"
#include "NumberText.h"
#include "Page.h"
#include "PlatformGlue.h"
#include "ResourceStrings.h"
#include "ZVAtom.h"
#include "ZVObjectSet.h"
#include "ZVText.h"
#include "ZvGuiModelService.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"

#include "ZVXMLNames.h"

#include <cmath>
#include <cstdlib>

namespace {

const std::string kDocument = "document.";
// Paths with this prefix also match kDocument, so code that tells the two apart tests this one
// first or goes through DocumentForm.
const std::string kModelSelection = "document.selection.";

constexpr ZVXDatumID kLineHeightLabel = ZVXDatumID(1798);
constexpr ZVXDatumID kLineHeightCaption = ZVXDatumID(1799);
constexpr ZVXDatumID kLabelFont = ZVXDatumID(2074);
constexpr ZVXDatumID kCaptionFont = ZVXDatumID(2075);
constexpr ZVXDatumID kLabelSize = ZVXDatumID(2076);
constexpr ZVXDatumID kCaptionSize = ZVXDatumID(2077);
constexpr ZVXDatumID kLabelFace = ZVXDatumID(2078);
constexpr ZVXDatumID kCaptionFace = ZVXDatumID(2079);

constexpr int kAnalysisKinds = 6;  // 2996 to 3001
constexpr int kPropertyKinds = 13;  // 3002 to 3014
// The ids in a group are consecutive, so row 2 of the analysis table is 2998. The argument isn't
// checked here; callers keep it below kAnalysisKinds.
ZVXDatumID AnalysisKind(int i) { return ZVXDatumID(2996 + i); }
ZVXDatumID PropertyKind(int i) { return ZVXDatumID(3002 + i); }

// Settings hold 20 times these numbers, so entry 12 stands for a stored 240. The count below has
// to follow the length of this list, since it bounds the loops and lookups.
constexpr int kListOfFontSizes[] = {5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 24};
constexpr int kFontSizeCount = 11;

// Caption justification (left, centre, right, full) to list index.
const std::map<int, int> kCaptionTextJustificationMapGet = {{0, 0}, {1, 1}, {-1, 2}, {2, 3}};

struct FaceWord {
    const char* word;
    std::uint8_t mask;
};
// Tested in this order: "Subscript" before "Formula", "Formula" before "Superscript".
constexpr FaceWord kFaceWords[] = {{"Bold", 1},    {"Italic", 2},     {"Underline", 4}, {"Outline", 8},
                                   {"Shadow", 16}, {"Subscript", 32}, {"Formula", 96},  {"Superscript", 64}};
// Bits 32 and 64 are read as one field with four states: none, 32, 64 or both.
constexpr std::uint8_t kLevelMask = 96;

bool Contains(const std::string& path, const char* word) { return path.find(word) != std::string::npos; }

// Returns 0 when no face word occurs in the path; masking with that leaves no bits, so the flag
// reads as off.
std::uint8_t FaceMaskOf(const std::string& path)
{
    for (const FaceWord& face : kFaceWords)
        if (Contains(path, face.word))
            return face.mask;
    return 0;
}

bool IsEmpty(const ZVVariant& value) { return value.GetKind() == kZVVariantEmpty; }

ZVVariant UserText(const std::string& text)
{
    compat::CFRef<compat::CFStringRef> string(UserStringFromString(text));
    return ZVVariant(string.get());
}

// "document.selection.X" read as "document.X"; whether it was the selection form.
std::string DocumentForm(const std::string& path, bool* fromSelection)
{
    *fromSelection = PathHasPrefix(path, kModelSelection);
    // "document.selection.LabelFace.Bold" becomes "document.LabelFace.Bold" with fromSelection
    // true; other paths come back unchanged with false.
    return *fromSelection ? kDocument + path.substr(kModelSelection.size()) : path;
}

bool IsMarginPath(const std::string& path)
{
    return path == "document.PrintMargins.Left" || path == "document.PrintMargins.Right" ||
        path == "document.PrintMargins.Top" || path == "document.PrintMargins.Bottom";
}

// Returns a reference into the caller's rectangle, which must outlive it. Whatever isn't left,
// right or top ends up as bottom, so callers test IsMarginPath first.
double& MarginOf(qk::RectTemplate<double>& margins, const std::string& path)
{
    if (path == "document.PrintMargins.Left")
        return margins.left;
    if (path == "document.PrintMargins.Right")
        return margins.right;
    if (path == "document.PrintMargins.Top")
        return margins.top;
    return margins.bottom;
}

// The n of "document.colors_<n>", or -1.
int ColorPathIndex(const std::string& path)
{
    static const std::string prefix = "document.colors_";
    if (!PathHasPrefix(path, prefix) || path.size() == prefix.size())
        return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < path.size(); ++i) {
        // Testing n before it grows keeps the multiplication within int range however many digits
        // the path has.
        if (path[i] < '0' || path[i] > '9' || n > 100000)
            return -1;
        n = n * 10 + (path[i] - '0');
    }
    return n;
}

// Replaces the first "^0" only. With no marker, or an empty replacement, the text is returned as
// it came.
std::string FormatLocalized(std::string text, const std::string& first)
{
    const std::size_t at = text.find("^0");
    if (at != std::string::npos && !first.empty())
        text.replace(at, 2, first);
    return text;
}

// The list used when a document's table is too short. Black and white stand at positions 0 and 1,
// the two that ValueIsEnabled reports as disabled.
const std::vector<ZVColor>& StandardColors()
{
    static const std::vector<ZVColor> colors = {
        ZVColor(0, 0, 0, 1), ZVColor(1, 1, 1, 1), ZVColor(1, 0, 0, 1), ZVColor(1, 1, 0, 1),
        ZVColor(0, 1, 0, 1), ZVColor(0, 1, 1, 1), ZVColor(0, 0, 1, 1), ZVColor(1, 0, 1, 1),
    };
    return colors;
}

}  // namespace

// The same class serves both dialogs: documentSettings adds the tabs that make sense for a whole
// document. The reference to the document is kept, so the document must outlive the model.
DocumentSettingsDialogModel::DocumentSettingsDialogModel(Document& document, bool documentSettings)
    : m_documentSettings(documentSettings)
    , m_document(document)
{
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    // A source of 0 means the font list isn't available; m_fontNames then stays empty and font
    // lookups by name give -1.
    if (const int source = gui.SGetDataSourceFromTag("availableFonts"); source != 0)
        for (const auto& entry : gui.SGetSourcedStringArray(source))
            m_fontNames.push_back(entry.text);

    const std::vector<ZVColor>& table = document.DocumentColors();
    // The first two table entries are left out, so a table of 10 gives 8 colours and m_colors[i]
    // is table[i + 2]. Fewer than three remaining colours brings in the standard list instead.
    if (table.size() < 5)
        m_colors = StandardColors();
    else
        m_colors.assign(table.begin() + 2, table.end());

    if (documentSettings) {
        m_tabTitles.push_back("Layout");
        m_tabTitles.push_back("Header/Footer");
    }
    // Five tabs are common to both dialogs. The document dialog puts two before them and one
    // after, eight in all, so a tab's row number depends on the kind of dialog.
    for (const char* title : {"Drawing", "Text Captions", "Atom Labels", "Property Labels", "Biopolymer Display"})
        m_tabTitles.push_back(title);
    if (documentSettings)
        m_tabTitles.push_back("Colors");
}

// Defined in this file, where CwPrint.h is included, because deleting the print record needs the
// complete type.
DocumentSettingsDialogModel::~DocumentSettingsDialogModel() = default;

std::string DocumentSettingsDialogModel::GetPathPrefix() const { return kDocument; }

std::string ObjectSettingsDialogModel::GetPathPrefix() const { return kModelSelection; }

std::string DocumentSettingsDialogModel::GetPathForTag(ZVXDatumID id) const
{
    return GetPathPrefix() + ZVXMLAttributeName(static_cast<std::uint16_t>(id));
}

// Gives -1 for a path outside "document." and 0 for a name without an attribute, so callers must
// treat both as no tag. Selection paths need DocumentForm first, or "selection." would be looked
// up as part of the name.
int DocumentSettingsDialogModel::GetTagForPath(const std::string& path) const
{
    if (!PathHasPrefix(path, kDocument))
        return -1;
    return ZVXMLAttributeID(std::string_view(path).substr(kDocument.size()));
}

// The first call copies the document's print record, or makes a default one, and later calls
// return that same copy. Edits stay in the model until Commit moves the copy into the document, so
// the pointer shouldn't be held past that.
CwPrint* DocumentSettingsDialogModel::GetPrintSettings()
{
    if (!m_print) {
        const CwPrint* own = m_document.GetPrintRecord();
        m_print = own ? std::make_unique<CwPrint>(*own) : std::make_unique<CwPrint>();
    }
    return m_print.get();
}

bool DocumentSettingsDialogModel::CanPathBeHandled(const std::string& path)
{
    return PreferenceModel::CanPathBeHandled(path) || PathHasPrefix(path, kDocument) || path == "saveAsDefault" ||
        path == "saveAsDefaultTitle";
}

// Converts a stored caption justification to its list position on the way out: -1 becomes 2, and a
// value missing from the map becomes 0. Empty values pass through, so an undecided selection isn't
// shown as position 0.
ZVVariant DocumentSettingsDialogModel::GetValueForPath(const std::string& path)
{
    // The colour positions end in the list-index suffix but are values of their own.
    if (PathHasPrefix(path, "document.bgcolor.index") || PathHasPrefix(path, "document.color.index"))
        return ExtractValueForPath(path);
    ZVVariant value = DialogModelBase::GetValueForPath(path);
    if (Contains(path, "CaptionJustification") && !IsEmpty(value)) {
        const auto found = kCaptionTextJustificationMapGet.find(value.AsInt());
        return ZVVariant(std::int32_t(found == kCaptionTextJustificationMapGet.end() ? 0 : found->second));
    }
    return value;
}

// Positions count from 1, which is why SetValueForPath subtracts 1 before it builds a colour path.
// The caller chooses the not-found value, as -1 and -2 have different meanings for the two
// colours.
int DocumentSettingsDialogModel::ColorIndexOf(const ZVColor& color, int notFound) const
{
    int found = notFound;
    for (std::size_t i = 0; i < m_colors.size(); ++i)
        if (m_colors[i] == color)
            found = static_cast<int>(i) + 1;  // the last position when it stands more than once
    return found;
}

// Unlike colour positions this counts from 0, and the first match wins. The comparison is exact,
// including case.
int DocumentSettingsDialogModel::GetIndexForFont(const std::string& name) const
{
    for (std::size_t i = 0; i < m_fontNames.size(); ++i)
        if (m_fontNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

bool DocumentSettingsDialogModel::SIsPathForFontFaceFlags(const std::string& path)
{
    bool fromSelection = false;
    const std::string form = DocumentForm(path, &fromSelection);
    return PathHasPrefix(form, "document.LabelFace.") || PathHasPrefix(form, "document.CaptionFace.") ||
        PathHasPrefix(form, "document.LabelLevelIndex") || PathHasPrefix(form, "document.CaptionLevelIndex");
}

// Tests run from special to general: composed paths such as font names, faces and line heights
// have to be caught before the attribute lookup near the end. Paths that match nothing here go to
// PreferenceModel.
ZVVariant DocumentSettingsDialogModel::ExtractValueForPath(const std::string& path)
{
    if (IsMarginPath(path)) {
        qk::RectTemplate<double> margins = m_document.GetPrintMargins();
        return ZVVariant(MarginOf(margins, path));
    }
    // The not-found values are -2 for the background and -1 for the foreground. Neither is the
    // index that makes SetValueForPath copy the opposite colour for that side.
    if (PathHasPrefix(path, "document.bgcolor.index"))
        return ZVVariant(std::int32_t(ColorIndexOf(GetValueForPath("document.bgcolor").GetColor(), -2)));
    if (PathHasPrefix(path, "document.color.index"))
        return ZVVariant(std::int32_t(ColorIndexOf(GetValueForPath("document.color").GetColor(), -1)));
    // An index past the list gives an empty value, which SetValueForPath recognises by its kind
    // and ignores.
    if (const int n = ColorPathIndex(path); n >= 0)
        return static_cast<std::size_t>(n) < m_colors.size() ? ZVVariant(m_colors[std::size_t(n)]) : ZVVariant();
    if (path == "saveAsDefault")
        return ZVVariant(m_saveAsDefault);
    if (path == "saveAsDefaultTitle") {
        const auto format = ZvServices::GuiModel()->SGetLocalizedText("ALERT_STRING_645");
        return UserText(FormatLocalized(format.value_or(""), m_document.GetName()));
    }

    bool fromSelection = false;
    const std::string form = DocumentForm(path, &fromSelection);
    const std::string prefix = fromSelection ? kModelSelection : kDocument;
    if (form == "document.labelFontIndex" || form == "document.captionFontIndex") {
        const std::string name = form == "document.labelFontIndex" ? "labelFontName" : "captionFontName";
        // The name is read under the original prefix, so the index describes the selection or the
        // document, whichever was asked for. A name that isn't in the list gives -1.
        return ZVVariant(std::int32_t(GetIndexForFont(GetValueForPath(prefix + name).AsString())));
    }
    if (form == "document.labelFontName" || form == "document.captionFontName") {
        const ZVVariant id = GetSetting(form == "document.labelFontName" ? kLabelFont : kCaptionFont, fromSelection);
        // Selected objects with different fonts leave the id empty; returning empty here avoids
        // showing a font name for an id that isn't there.
        if (IsEmpty(id))
            return {};
        return UserText(ZvServices::TextLayout()->FontIDToName(static_cast<short>(id.AsInt())));
    }
    if (SIsPathForFontFaceFlags(path))
        return ExtractFontFaceFlagValueForPath(path);
    if (PathHasPrefix(form, "document.LabelLineHeight.Index") ||
        PathHasPrefix(form, "document.CaptionLineHeight.Index")) {
        const ZVVariant setting =
            GetSetting(Contains(form, "LabelLineHeight") ? kLineHeightLabel : kLineHeightCaption, fromSelection);
        if (IsEmpty(setting))
            return {};
        const int value = setting.AsInt();
        // Stored 1 is list position 0 and stored 0 is position 1. Other values count as a custom
        // height at position 2, so 240 gives 2.
        return ZVVariant(std::int32_t(value == 1 ? 0 : value == 0 ? 1 : 2));
    }
    if (PathHasPrefix(form, "document.LabelLineHeight.Custom") ||
        PathHasPrefix(form, "document.CaptionLineHeight.Custom")) {
        const ZVVariant setting =
            GetSetting(Contains(form, "LabelLineHeight") ? kLineHeightLabel : kLineHeightCaption, fromSelection);
        // Stored 0 and 1 are the two fixed choices of the index path, so only larger values are
        // lengths to be formatted in the preferred unit.
        if (setting.AsDouble() > 1) {
            const char unit = static_cast<char>(GetValueForPath("prefs.prefUnit").AsInt());
            return ZVVariant(InternCoordToString(unit, setting.AsDouble()));
        }
        return ZVVariant(true);
    }
    if (PathHasPrefix(form, kDocument)) {
        const std::uint16_t tag = ZVXMLAttributeID(std::string_view(form).substr(kDocument.size()));
        if (tag != 0)
            return GetSetting(ZVXDatumID(tag), fromSelection);
    }
    return PreferenceModel::ExtractValueForPath(path);
}

// For a selection, gathers the value from objects that accept the setting and have one. Agreement
// returns that value; a difference returns kTristateNotSet for a bool and empty for other kinds.
// The document's setting is the answer for document paths and when no selected object supplied a
// value.
ZVVariant DocumentSettingsDialogModel::GetSetting(ZVXDatumID id, bool fromSelection)
{
    if (fromSelection) {
        ZVVariant kept;
        bool mixed = false;
        if (const ZvLassoedOnly* lassoed = m_document.LassoedOnly())
            for (ZVObject* object : lassoed->RefreshCachedAllSelectableObjects()) {
                // Objects without this setting are passed over rather than counted as different,
                // so a mixed lasso can still give one clear value.
                if (!object->ValidSetting(id))
                    continue;
                const ZVVariant& value = object->GetDrawSetting(id);
                if (IsEmpty(value))
                    continue;
                if (IsEmpty(kept))
                    kept = value;
                else if (!(kept == value)) {
                    mixed = true;
                    // One difference settles the result, so the remaining objects needn't be read.
                    break;
                }
            }
        if (mixed)
            return kept.GetKind() == kZVVariantBool ? ZVVariant(kTristateNotSet) : ZVVariant();
        if (!IsEmpty(kept))
            return kept;
    }
    return m_document.GetSetting(id);
}

// Reads a face flag or level from the selection's own settings and from the styles within its
// text, since one text can carry several faces. The document's face is used when nothing in the
// selection contributed.
ZVVariant DocumentSettingsDialogModel::ExtractFontFaceFlagValueForPath(const std::string& path)
{
    const bool label = Contains(path, "Label");
    const ZVXDatumID id = label ? kLabelFace : kCaptionFace;
    const bool level = Contains(path, "LevelIndex");
    const std::uint8_t mask = level ? kLevelMask : FaceMaskOf(path);
    int face = 0;
    bool found = false;
    if (PathHasPrefix(path, kModelSelection)) {
        bool mixed = false;
        auto take = [&](int value) {
            // Masking before the comparison keeps unrelated bits from counting as a difference:
            // faces 1 and 3 agree on Bold (1 and 1) but not on Italic (0 and 2).
            value &= mask;
            if (!found) {
                face = value;
                found = true;
            } else if (value != face)
                mixed = true;
        };
        if (const ZvLassoedOnly* lassoed = m_document.LassoedOnly())
            for (ZVObject* object : lassoed->RefreshCachedAllSelectableObjects()) {
                if (object->ValidSetting(id)) {
                    const ZVVariant& value = object->GetDrawSetting(id);
                    if (!IsEmpty(value))
                        take(value.AsInt());
                }
                const ZVText* text = nullptr;
                // For labels the text belongs to an atom, so the atom is asked for it and may have
                // none. For captions the object itself has to be the text.
                if (label) {
                    if (const auto* atom = dynamic_cast<const ZVAtom*>(object))
                        text = atom->GetLabel();
                } else
                    text = dynamic_cast<const ZVText*>(object);
                if (text != nullptr)
                    for (const CaptionStyleElement& style : text->GetStyles())
                        take(style.face);
                // Checked after both the object's setting and its styles, so a disagreement inside
                // a single object is found too.
                if (mixed)
                    return ZVVariant(kTristateNotSet);
            }
    }
    if (!found)
        face = m_document.GetSetting(id).AsInt() & mask;
    // Both bits must be tested first: a face of 96 also contains 64 and 32 and would otherwise
    // come out as 2 instead of 3.
    if (level)
        return ZVVariant(std::int32_t((face & 96) == 96 ? 3 : (face & 64) ? 2 : (face & 32) ? 1 : 0));
    return ZVVariant(face != 0);
}

// A selection setting is enabled if one lassoed object accepts it. Failing that, a title being
// edited decides, and without one the answer is false. With m_saveAsDefault on, this test is
// skipped because the value can also go to the document.
bool DocumentSettingsDialogModel::ValueIsEnabled(const std::string& path)
{
    if (PathHasPrefix(path, kModelSelection) && !m_saveAsDefault) {
        bool fromSelection = false;
        const int tag = GetTagForPath(DocumentForm(path, &fromSelection));
        // Paths without an attribute tag, such as composed font paths, can't be checked with
        // ValidSetting and count as enabled.
        if (tag <= 0)
            return true;
        const ZVXDatumID id = ZVXDatumID(tag);
        if (const ZvLassoedOnly* lassoed = m_document.LassoedOnly())
            for (ZVObject* object : lassoed->RefreshCachedAllSelectableObjects())
                if (object->ValidSetting(id))
                    return true;
        if (const ZvAllObjects* all = m_document.AllObjects())
            if (const ZVText* title = all->GetTitleBeingEdited())
                return title->ValidSetting(id);
        return false;
    }
    // Colour positions 0 and 1 are disabled; from 2 upwards they are enabled, whether or not the
    // list reaches that far.
    if (const int n = ColorPathIndex(path); n >= 0)
        return n > 1;
    return DialogModelBase::ValueIsEnabled(path);
}

// Turns a row of the size list into the stored size: row 6 is 12, giving 240. Rows outside the
// list give an empty value, and paths other than the two sizes go to the base class.
ZVVariant DocumentSettingsDialogModel::GetValueForListIndex(const std::string& path, const ZVVariant& index)
{
    bool fromSelection = false;
    const int tag = GetTagForPath(DocumentForm(path, &fromSelection));
    if (tag == int(kLabelSize) || tag == int(kCaptionSize)) {
        const int i = index.AsInt();
        if (i < 0 || i >= kFontSizeCount)
            return {};
        return ZVVariant(std::int32_t(kListOfFontSizes[i] * 20));
    }
    return DialogModelBase::GetValueForListIndex(path, index);
}

// The reverse of GetValueForListIndex: 240 gives row 6. A size the list doesn't have, such as 220
// for 11, gives -1.
ZVVariant DocumentSettingsDialogModel::GetListIndexForPath(const std::string& path, const ZVVariant& value)
{
    bool fromSelection = false;
    const int tag = GetTagForPath(DocumentForm(path, &fromSelection));
    if (tag == int(kLabelSize) || tag == int(kCaptionSize)) {
        for (int i = 0; i < kFontSizeCount; ++i)
            if (kListOfFontSizes[i] * 20 == value.AsInt())
                return ZVVariant(std::int32_t(i));
        return ZVVariant(std::int32_t(-1));
    }
    return DialogModelBase::GetListIndexForPath(path, value);
}

// Unknown table names have 0 rows. GetTableCellValue and SetTableCellValue rely on this count for
// their bounds, so a new table needs an entry here before its cells can be reached.
int DocumentSettingsDialogModel::GetTableRowsCount(const std::string& path)
{
    if (path == "tabLabels")
        return static_cast<int>(m_tabTitles.size());
    if (path == "analysisLabel" || path == "document.customAnalysisLabel" ||
        path == "document.selection.customAnalysisLabel")
        return kAnalysisKinds;
    if (path == "chemicalPropertyLabel" || path == "document.customChemicalPropertyLabel" ||
        path == "document.selection.customChemicalPropertyLabel")
        return kPropertyKinds;
    if (path == "availableFonts")
        return static_cast<int>(m_fontNames.size());
    if (path == "standardFontSizes")
        return kFontSizeCount;
    return 0;
}

ZVVariant DocumentSettingsDialogModel::GetTableCellValue(const std::string& path, int row)
{
    // This check comes first because the branches below index vectors and arrays without testing
    // the row again.
    if (row < 0 || row >= GetTableRowsCount(path))
        return {};
    const auto i = static_cast<std::size_t>(row);
    if (path == "tabLabels")
        return UserText(m_tabTitles[i]);
    if (path == "analysisLabel")
        return Document::SGetDefaultLabelForProperty(AnalysisKind(row));
    if (path == "chemicalPropertyLabel")
        return Document::SGetDefaultLabelForProperty(PropertyKind(row));
    if (path == "availableFonts")
        return UserText(m_fontNames[i]);
    if (path == "standardFontSizes")
        return ZVVariant(std::int32_t(kListOfFontSizes[i]));
    const bool selection = PathHasPrefix(path, kModelSelection);
    // The fixed tables have returned by now, so only the custom label tables get here. Row 0 of
    // "document.customAnalysisLabel" is id 2996; without "Analysis" in the path it would be 3002.
    const ZVXDatumID kind = Contains(path, "Analysis") ? AnalysisKind(row) : PropertyKind(row);
    (selection ? m_selectionLabelsRead : m_documentLabelsRead) = true;
    return GetValueForPath((selection ? kModelSelection : kDocument) + ZVXMLAttributeName(std::uint16_t(kind)));
}

// Only the four custom label tables can be written; other names and rows out of range are ignored.
// The value goes through SetValueForPath under the label's attribute path, the same path
// GetTableCellValue reads.
void DocumentSettingsDialogModel::SetTableCellValue(const std::string& path, int row, const ZVVariant& value)
{
    const bool custom = path == "document.customAnalysisLabel" || path == "document.selection.customAnalysisLabel" ||
        path == "document.customChemicalPropertyLabel" || path == "document.selection.customChemicalPropertyLabel";
    if (!custom || row < 0 || row >= GetTableRowsCount(path))
        return;
    const bool selection = PathHasPrefix(path, kModelSelection);
    const ZVXDatumID kind = Contains(path, "Analysis") ? AnalysisKind(row) : PropertyKind(row);
    SetValueForPath(value, (selection ? kModelSelection : kDocument) + ZVXMLAttributeName(std::uint16_t(kind)));
}

// Sets the custom labels back to their default text followed by a colon, but only for a form,
// document or selection, that GetTableCellValue has read from. That way labels the dialog didn't
// show gain no changes.
void DocumentSettingsDialogModel::RevertLabelsToDefault()
{
    auto revert = [&](const char* table, int count, ZVXDatumID (*kind)(int)) {
        for (int i = 0; i < count; ++i) {
            const ZVVariant text(Document::SGetDefaultLabelForProperty(kind(i)).AsString() + ":");
            // The flags stand for a form and not for a single table: reading one analysis label of
            // the document makes all 19 document labels (13 + 6) revert.
            if (m_documentLabelsRead)
                SetTableCellValue(kDocument + table, i, text);
            if (m_selectionLabelsRead)
                SetTableCellValue(kModelSelection + table, i, text);
        }
    };
    revert("customChemicalPropertyLabel", kPropertyKinds, PropertyKind);
    revert("customAnalysisLabel", kAnalysisKinds, AnalysisKind);
}
