// The writing half of the document and object settings models: pending values, committing them
// into the document and its objects, colour replacement and validation.

#include "DocumentSettingsDialogModel.h"

#include "CwPrint.h"
#include "DocSettings.h"
#include "Document.h"
#include "NumberText.h"
#include "Page.h"
#include "PlatformGlue.h"
#include "ResourceStrings.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"

#include "ZVXMLNames.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string kCommitDocument = "document.";
// This prefix itself begins with "document.", so a test against kCommitDocument matches selection
// paths too. The selection form has to be recognised and stripped before other paths are compared.
const std::string kCommitSelection = "document.selection.";

// These ids double as attribute tags: GetPathForTag turns one into a path, and the last branch of
// CommitAValue turns a path back into an id.
constexpr ZVXDatumID kCommitLineHeightLabel = ZVXDatumID(1798);
constexpr ZVXDatumID kCommitLineHeightCaption = ZVXDatumID(1799);
constexpr ZVXDatumID kBondLength = ZVXDatumID(2053);
constexpr ZVXDatumID kBoldWidth = ZVXDatumID(2054);
constexpr ZVXDatumID kLineWidth = ZVXDatumID(2055);
constexpr ZVXDatumID kMarginWidth = ZVXDatumID(2056);
constexpr ZVXDatumID kHashSpacing = ZVXDatumID(2057);
constexpr ZVXDatumID kCommitLabelFont = ZVXDatumID(2074);
constexpr ZVXDatumID kCommitCaptionFont = ZVXDatumID(2075);
constexpr ZVXDatumID kCommitLabelFace = ZVXDatumID(2078);
constexpr ZVXDatumID kCommitCaptionFace = ZVXDatumID(2079);

// Turns a list index into the stored justification, so index 2 is stored as -1. It is the inverse
// of kCaptionTextJustificationMapGet, and a change to one needs the matching change in the other.
constexpr int kCaptionTextJustificationMapSet[] = {0, 1, -1, 2};

struct CommitFaceWord {
    const char* word;
    std::uint8_t mask;
};
// The first word found in the path decides the mask. Formula is 96, the Subscript and Superscript
// bits together (32 + 64).
constexpr CommitFaceWord kCommitFaceWords[] = {{"Bold", 1},     {"Italic", 2},      {"Underline", 4},
                                               {"Outline", 8},  {"Shadow", 16},     {"Subscript", 32},
                                               {"Formula", 96}, {"Superscript", 64}};

bool CommitPathContains(const std::string& path, const char* word) { return path.find(word) != std::string::npos; }

bool IsEmptyCommitValue(const ZVVariant& value) { return value.GetKind() == kZVVariantEmpty; }

// "document.colors_12" gives 12, while the bare prefix or a non-digit gives -1. The limit on n is
// tested before the multiplication, so the largest result is 100000 * 10 + 9 = 1000009 and the int
// can't overflow.
int CommitColorPathIndex(const std::string& path)
{
    static const std::string prefix = "document.colors_";
    if (!PathHasPrefix(path, prefix) || path.size() == prefix.size())
        return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < path.size(); ++i) {
        if (path[i] < '0' || path[i] > '9' || n > 100000)
            return -1;
        n = n * 10 + (path[i] - '0');
    }
    return n;
}

// Differences under 0.1 count as equal, so ValidateDialog takes a line width of 0.05 for zero but
// accepts 0.1.
bool AreEqualInternCoord(double a, double b) { return std::fabs(a - b) < 0.1; }

}  // namespace

// Rewrites values that the dialog expresses as list positions into the form that is stored, then
// leaves the storing to DialogModelBase. saveAsDefault goes straight into its member, where
// SetSetting and ValueIsEnabled read it.
bool DocumentSettingsDialogModel::SetValueForPath(const ZVVariant& value, const std::string& path)
{
    if (path == "saveAsDefault") {
        m_saveAsDefault = value.AsBool();
        return true;
    }
    const bool background = PathHasPrefix(path, "document.bgcolor.index");
    if (background || PathHasPrefix(path, "document.color.index")) {
        const char* target = background ? "document.bgcolor" : "document.color";
        const int n = value.AsInt();
        // One special index per side copies the other side's colour: -1 for the background, -2 for
        // the foreground. The not-found values of ExtractValueForPath are the other way round, so
        // writing a not-found index back changes nothing.
        if (n == (background ? -1 : -2))
            DialogModelBase::SetValueForPath(GetValueForPath(background ? "document.color" : "document.bgcolor"),
                                             target);
        else if (n >= 1) {
            // Positions count from 1 and colour paths from 0, so index 3 reads
            // "document.colors_2". If no colour comes back, the target keeps its value.
            const ZVVariant colour = GetValueForPath("document.colors_" + std::to_string(n - 1));
            if (colour.GetKind() == kZVVariantColor)
                DialogModelBase::SetValueForPath(colour, target);
        }
        return true;
    }
    if (CommitPathContains(path, "CaptionJustification")) {
        const int index = value.AsInt();
        if (index < 0 || index > 3)
            return false;
        return DialogModelBase::SetValueForPath(ZVVariant(std::int32_t(kCaptionTextJustificationMapSet[index])), path);
    }
    return DialogModelBase::SetValueForPath(value, path);
}

// Writes one setting through a record that holds just that id. A selection path targets the
// lassoed objects, or all objects with m_applyToPreexisting, and reaches the document only with
// m_saveAsDefault. A document path writes the document, and existing objects follow only with
// m_applyToPreexisting.
void DocumentSettingsDialogModel::SetSetting(ZVXDatumID id, const ZVVariant& value, bool fromSelection,
                                             std::uint8_t faceMask)
{
    DocSettings record;
    record.settings[id] = value;
    bool forObjects = false;
    bool forDocument = false;
    const ZvSelection* objects = nullptr;
    if (fromSelection) {
        forObjects = true;
        forDocument = m_saveAsDefault;
        objects = m_applyToPreexisting ? static_cast<const ZvSelection*>(m_document.AllObjects())
                                       : static_cast<const ZvSelection*>(m_document.LassoedOnly());
    } else {
        forDocument = true;
        forObjects = m_applyToPreexisting;
        objects = m_document.AllObjects();
    }
    // ApplyParams takes the set by reference, so a null set ends the call here, before the
    // document is written as well.
    if (objects == nullptr)
        return;
    // The complement of the face bits being set: mask 2 gives 0xFD, and mask 0, passed for
    // settings that aren't faces, gives 0xFF.
    const auto keep = static_cast<std::uint8_t>(~faceMask);
    m_document.ApplyParams(*objects, &record, {}, forObjects, forDocument, keep, keep);
}

// Reduces a selection path to its document form so the branches compare one spelling, while
// fromSelection carries the difference on to SetSetting. True means the path was handled, even if
// the value was ignored. The special paths must be tested before the general attribute lookup at
// the end.
bool DocumentSettingsDialogModel::CommitAValue(const ZVVariant& value, const std::string& given)
{
    const bool fromSelection = PathHasPrefix(given, kCommitSelection);
    const std::string path = fromSelection ? kCommitDocument + given.substr(kCommitSelection.size()) : given;
    const std::string prefix = fromSelection ? kCommitSelection : kCommitDocument;

    if (path == "document.PrintMargins.Left" || path == "document.PrintMargins.Right" ||
        path == "document.PrintMargins.Top" || path == "document.PrintMargins.Bottom") {
        // The rectangle is read whole, changed at one edge and set whole, so the other three
        // margins keep their values.
        qk::RectTemplate<double> margins = m_document.GetPrintMargins();
        (path == "document.PrintMargins.Left"        ? margins.left
             : path == "document.PrintMargins.Right" ? margins.right
             : path == "document.PrintMargins.Top"   ? margins.top
                                                     : margins.bottom) = value.AsDouble();
        m_document.SetPrintMargins(margins);
        return true;
    }
    // Notes the old and new colour in m_replacements and updates m_colors. The document's table
    // and objects change later, in CommitColors.
    if (const int n = CommitColorPathIndex(path); n >= 0) {
        const ZVColor fresh = value.GetColor();
        const auto at = static_cast<std::size_t>(n);
        ZVColor old;
        const std::vector<ZVColor>& table = m_document.DocumentColors();
        // The two-place offset below exists because m_colors leaves out the table's first two
        // entries: "document.colors_3" is m_colors[3] but table[5].
        if (at < m_colors.size())
            old = m_colors[at];
        // The document's own table is what objects are drawn in.
        if (at + 2 < table.size())
            old = table[at + 2];
        m_replacements[old] = fresh;
        // An index past the list, or an old colour without a method, appends the new colour, so
        // its position can differ from n.
        if (old.method != kColorMethodNone && at < m_colors.size())
            m_colors[at] = fresh;
        else
            m_colors.push_back(fresh);
        return true;
    }
    if (path == "document.labelFontIndex" || path == "document.captionFontIndex") {
        const int i = value.AsInt();
        // The index becomes a name that is committed again under the original prefix, which keeps
        // a selection path a selection path. Index 0 and indexes past the list leave the font as
        // it is.
        if (i >= 1 && static_cast<std::size_t>(i) < GetFontNames().size())
            return CommitAValue(ZVVariant(GetFontNames()[std::size_t(i)]),
                                prefix + (path == "document.labelFontIndex" ? "labelFontName" : "captionFontName"));
        return true;
    }
    if (path == "document.labelFontName" || path == "document.captionFontName") {
        // A negative id from the lookup is stored as 0.
        const short id = ZvServices::TextLayout()->FontNameToID(value.AsString());
        SetSetting(path == "document.labelFontName" ? kCommitLabelFont : kCommitCaptionFont,
                   ZVVariant(std::int32_t(id < 0 ? 0 : id)), fromSelection, 0);
        return true;
    }
    if (PathHasPrefix(path, "document.LabelFace.") || PathHasPrefix(path, "document.CaptionFace.")) {
        const ZVXDatumID id = CommitPathContains(given, "Label") ? kCommitLabelFace : kCommitCaptionFace;
        std::uint8_t mask = 0;
        for (const CommitFaceWord& face : kCommitFaceWords)
            if (CommitPathContains(path, face.word)) {
                mask = face.mask;
                break;
            }
        const int current = GetSetting(id, fromSelection).AsInt();
        // With a current face of 3, clearing Italic gives 3 & ~2 = 1 and setting Underline gives 3
        // | 4 = 7. The same mask goes to SetSetting to mark which bits are meant.
        const int fresh = (value.AsBool() ? current | mask : current & ~mask) & 0xFF;
        SetSetting(id, ZVVariant(std::int32_t(fresh)), fromSelection, mask);
        return true;
    }
    if (path == "document.LabelLevelIndex" || path == "document.CaptionLevelIndex") {
        const ZVXDatumID id = path == "document.LabelLevelIndex" ? kCommitLabelFace : kCommitCaptionFace;
        const int v = value.AsInt();
        const int level = v == 1 ? 32 : v == 2 ? 64 : v == 3 ? 96 : 0;
        // The level replaces bits 32 and 64 together and keeps the style bits: face 65 with index
        // 1 becomes (65 & ~96) | 32 = 33.
        const int fresh = level | (GetSetting(id, fromSelection).AsInt() & ~96 & 0xFF);
        SetSetting(id, ZVVariant(std::int32_t(fresh)), fromSelection, 96);
        return true;
    }
    if (path == "document.LabelLineHeight.Index" || path == "document.CaptionLineHeight.Index") {
        const bool label = PathHasPrefix(path, "document.LabelLineHeight.");
        const int v = value.AsInt();
        // The first two list positions are stored swapped, index 0 as 1 and index 1 as 0;
        // ExtractValueForPath swaps them back.
        const std::int32_t stored = v == 0 ? 1
            : v == 1
            ? 0
            : GetValueForPath(label ? "document.LabelLineHeight.Custom" : "document.CaptionLineHeight.Custom").AsInt();
        SetSetting(label ? kCommitLineHeightLabel : kCommitLineHeightCaption, ZVVariant(stored), fromSelection, 0);
        return true;
    }
    if (path == "document.LabelLineHeight.Custom" || path == "document.CaptionLineHeight.Custom") {
        double length = 0;
        const char unit = static_cast<char>(GetValueForPath("prefs.prefUnit").AsInt());
        // Text that can't be parsed in the preferred unit leaves the setting untouched. A parsed
        // length loses its fraction, so 240.9 is stored as 240.
        if (StringToUnit(value.AsString(), unit, &length))
            SetSetting(PathHasPrefix(path, "document.LabelLineHeight.") ? kCommitLineHeightLabel
                                                                        : kCommitLineHeightCaption,
                       ZVVariant(std::int32_t(std::trunc(length))), fromSelection, 0);
        return true;
    }
    if (PathHasPrefix(path, kCommitDocument)) {
        // What follows "document." is looked up as an attribute name. Tag 0 means no such
        // attribute, and the path then goes on to PreferenceModel in its original spelling.
        const std::uint16_t tag = ZVXMLAttributeID(std::string_view(path).substr(kCommitDocument.size()));
        if (tag != 0) {
            SetSetting(ZVXDatumID(tag), value, fromSelection, 0);
            return true;
        }
    }
    return PreferenceModel::CommitAValue(value, given);
}

// Applies the gathered replacements to the objects first, then rebuilds the document's colour
// table from m_colors. Without replacements the table isn't touched.
void DocumentSettingsDialogModel::CommitColors()
{
    if (m_replacements.empty())
        return;
    if (const ZvAllObjects* all = m_document.AllObjects()) {
        DocSettings record;
        m_document.ApplyParams(*all, &record, m_replacements, m_applyToPreexisting, true, 0, 0);
    }
    std::vector<ZVColor> table = m_document.DocumentColors();
    if (table.empty()) {
        table.push_back(ZVColor(0, 0, 0, 1));
        table.push_back(ZVColor(1, 1, 1, 1));
    }
    // The first two entries are carried over unchanged because the constructor skips them when it
    // fills m_colors. Repeats within m_colors are dropped in order of first appearance: red, blue,
    // red adds red, blue.
    std::vector<ZVColor> fresh(table.begin(), table.begin() + std::min<std::size_t>(2, table.size()));
    std::vector<ZVColor> seen;
    for (const ZVColor& colour : m_colors)
        if (std::find(seen.begin(), seen.end(), colour) == seen.end()) {
            seen.push_back(colour);
            fresh.push_back(colour);
        }
    m_document.DocumentColors() = fresh;
}

// The base commit must come first, since CommitColors works from the replacements that
// CommitAValue records.
void DocumentSettingsDialogModel::Commit()
{
    DialogModelBase::Commit();
    CommitColors();
    if (m_print)
        m_document.SetPrintRecord(std::move(m_print));
    m_document.InstallPageSetup();
    if (Page* page = m_document.GetMainPage())
        page->SetTimeToCheckForErrors(true);
}

bool DocumentSettingsDialogModel::CouldChangesBeAppliedToPreexistingObjects()
{
    const Page* page = m_document.GetMainPage();
    if (page == nullptr || page->GetObjects().empty() || !HasOutstandingChanges())
        return false;
    // One pending path outside the selection form is enough, because selection changes already
    // have objects as their target.
    for (const auto& [path, value] : PendingValues())
        if (!PathHasPrefix(path, kCommitSelection))
            return true;
    return false;
}

// Returns the first failure together with the path of its field, or an empty record. Empty values
// skip their checks; GetSetting gives one when selected objects disagree on a number. Bond and
// line come first because the later limits are computed from them.
ValidationRecord DocumentSettingsDialogModel::ValidateDialog()
{
    auto read = [&](ZVXDatumID id) { return GetValueForPath(GetPathForTag(id)); };
    auto fail = [&](std::int16_t alert, ZVXDatumID id) {
        compat::CFRef<compat::CFStringRef> message(UserStringFromString(Rsrc_GetString(alert, "", "", "", "")));
        return ValidationRecord(message.get(), GetPathForTag(id));
    };
    const ZVVariant bond = read(kBondLength);
    const ZVVariant line = read(kLineWidth);
    const ZVVariant bold = read(kBoldWidth);
    const ZVVariant margin = read(kMarginWidth);
    const ZVVariant hash = read(kHashSpacing);
    // Testing for "not within range" rather than "outside range" also rejects NaN, which fails
    // both comparisons.
    if (!IsEmptyCommitValue(bond) && !(bond.AsDouble() >= 80 && bond.AsDouble() <= 14400))
        return fail(643, kBondLength);
    if (!IsEmptyCommitValue(line) &&
        !(!AreEqualInternCoord(line.AsDouble(), 0) && line.AsDouble() >= 0 && line.AsDouble() <= 1440))
        return fail(642, kLineWidth);
    if (!IsEmptyCommitValue(line) && !IsEmptyCommitValue(bold) &&
        !(bold.AsDouble() >= line.AsDouble() && bold.AsDouble() <= 1440))
        return fail(639, kBoldWidth);
    // The margin may be at most a quarter of the bond length: a bond of 600 allows up to 150.
    // Without a bond value there is no limit to compare with, so the check is skipped.
    if (!IsEmptyCommitValue(bond) && !IsEmptyCommitValue(margin) &&
        !(margin.AsDouble() >= 0 && margin.AsDouble() <= bond.AsDouble() * 0.25))
        return fail(649, kMarginWidth);
    if (!IsEmptyCommitValue(bond) && !IsEmptyCommitValue(hash) &&
        !(!AreEqualInternCoord(hash.AsDouble(), 0) && hash.AsDouble() >= 1 && hash.AsDouble() <= bond.AsDouble()))
        return fail(641, kHashSpacing);
    return {};
}
