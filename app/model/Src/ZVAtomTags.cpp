// The atom's tags (query, CIP descriptor, enhanced-stereo group, number, residue id), their
// switches and places, and the lines of its tool tip.

#include "AtomNumbering.h"
#include "BondDirections.h"
#include "Document.h"
#include "ObjectTags.h"
#include "Page.h"
#include "StereoDescriptor.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVObjectUndo.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <map>
#include <numbers>

namespace {

// Font number given to the star's run in the query tag, and looked for again to tell whether the
// tag's first run still carries it.
constexpr std::int16_t kSymbolFont = 23;
// The free-site star is drawn 6 points larger (run sizes are in document units).
constexpr double kStarEnlargement = 6 * 20;

// Sets the query tag's text; a star that appears is drawn larger, in the Symbol font.
void SetQueryTag(const ZVAtom& atom, const std::string& text)
{
    // Does nothing when NewTagTextNeeded finds the tag already in line with the text, so runs the
    // tag has keep their styling between layouts.
    ZVObjectTag* tag = atom.GetTag("query");
    if (!NewTagTextNeeded(tag, text))
        return;
    // Read before NewTagText replaces the text. A tag that already had a star keeps the runs it
    // has, so the star is not enlarged a second time.
    const bool hadStar = tag != nullptr && !tag->GetStyles().empty() && tag->GetText().find('*') != std::string::npos;
    tag = NewTagText(&atom, tag, "query", text);
    if (tag == nullptr)
        return;
    const auto labelFont = static_cast<std::int16_t>(atom.GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    const std::size_t star = text.find('*');
    if (!hadStar && star != std::string::npos && !tag->GetStyles().empty()) {
        // A copy, because the runs may be cleared below while both new runs are still built from
        // this one.
        const CaptionStyleElement copied = tag->GetStyles().front();
        CaptionStyleElement big = copied;
        big.size += kStarEnlargement;
        big.start = static_cast<std::int16_t>(star);
        big.font = kSymbolFont;
        // With the star in front, the old first run would start at the same character as the
        // star's run, so the runs are cleared first. For "*2H" the star's run starts at 0 and the
        // run after it at 1, back in the label font.
        if (star == 0)
            tag->SetStyles({});
        tag->InsertStyle(big, 255);
        if (star + 1 < text.size()) {
            CaptionStyleElement after = copied;
            after.start = static_cast<std::int16_t>(star + 1);
            after.font = labelFont;
            tag->InsertStyle(after, 255);
        }
    } else if (!tag->GetStyles().empty() && tag->GetStyles().front().font == kSymbolFont && text.front() != '*') {
        // The text no longer starts with a star but its first run is still in the star's font, so
        // letters such as "U2" would be drawn in that font. The label font is put back.
        std::vector<CaptionStyleElement> styles = tag->GetStyles();
        styles.front().font = labelFont;
        tag->SetStyles(styles);
    }
}

// For tags that need no styling of their own. An empty text is passed on like any other, which is
// how a value no longer shown reaches its tag.
void SetPlainTag(const ZVAtom& atom, const std::string& kind, const std::string& text)
{
    if (ZVObjectTag* tag = atom.GetTag(kind); NewTagTextNeeded(tag, text))
        NewTagText(&atom, tag, kind, text);
}

}  // namespace

// Builds the query tag's text, one mark for each field that differs from its default, and returns
// whether there is any. Substituent kind 1 with count 2 and implicit hydrogens disallowed gives
// "*2H". Abnormal valence has no mark here and appears only in the tool tip.
bool ZVAtom::UsesProperties(std::string& text) const
{
    text.clear();
    static const char* const kSubstituents[] = {"*", "U", "X"};
    if (m_query.substituentKind >= 1 && m_query.substituentKind <= 3) {
        text += kSubstituents[m_query.substituentKind - 1];
        // A count of 1 is left unwritten: kind 3 gives "X" for one and "X3" for three.
        if (m_query.substituentCount != 1)
            text += std::to_string(m_query.substituentCount);
    }
    if (!m_query.implicitHydrogensAllowed)
        text += 'H';
    if (m_query.unsaturation != 0)
        text += 'S';
    // Unset is -1 here, not 0, because 0 is a real value: no ring bonds.
    if (m_query.ringBondCount != -1)
        text += 'R';
    if (m_query.reactionChange != 0)
        text += 'C';
    if (m_query.reactionStereo != 0)
        text += 'T';
    if (m_query.translation != 0)
        text += 'L';
    if (m_query.isotopicAbundance != 0)
        text += 'I';
    return !text.empty();
}

// In a view-only document the preference decides in place of the atom's own setting, though the
// setting must still be valid for the atom.
bool ZVAtom::StereoShowing() const
{
    if (!ValidSetting(kZVXProp_ShowAtomStereo))
        return false;
    const Page* page = GetPage();
    const Document* document = page ? page->GetDocument() : nullptr;
    if (document != nullptr && document->IsViewOnly())
        return ZvServices::Preferences()->GetPrefBool("showStereoViewOnly");
    return GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool();
}

// An atom without tags whose settings show none has no tag to make, drop or place: most atoms of
// a page, laid out again after every move.
bool ZVAtom::ShowsNoTags() const
{
    // The number switch alone is enough, whether or not the atom has a number, because CalcTags
    // has an unnumbered atom numbered. These tests must stay in step with CalcTags: a tag added
    // there but not tested here would never be made on an atom without other tags.
    if (!GetTags().empty() || GetDrawSetting(kZVXProp_ShowAtomNumber).AsBool())
        return false;
    std::string query;
    if (GetDrawSetting(kZVXProp_ShowAtomQuery).AsBool() && UsesProperties(query))
        return false;
    if (StereoShowing() && !StereoDescriptor(static_cast<CIPAtomType>(m_cip)).empty())
        return false;
    // Types 2 to 4 are the ones CalcTags has a text for; other values leave the tag empty.
    if (GetDrawSetting(kZVXProp_ShowAtomEnhancedStereo).AsBool() && m_query.enhancedStereoType >= 2 &&
        m_query.enhancedStereoType <= 4)
        return false;
    return !GetDrawSetting(kZVXProp_ShowResidueID).AsBool() || GetResidueID().empty();
}

// Brings the text of the five built-in tags in line with the atom's values and switches, then
// places the visible tags around the atom. It is const because Validate calls it, yet it changes
// tags, which are derived from the atom.
void ZVAtom::CalcTags() const
{
    if (ShowsNoTags())
        return;
    auto* self = const_cast<ZVAtom*>(this);
    // Tags made or changed here follow from the atom's values, so undo stays disabled until the
    // function returns and they leave no undo steps.
    UndoDisabler noUndo(self);

    std::string query;
    if (GetDrawSetting(kZVXProp_ShowAtomQuery).AsBool())
        UsesProperties(query);
    // Called with an empty text too, so that a tag left from an earlier setting is also dealt
    // with.
    SetQueryTag(*this, query);

    const std::string stereo = StereoShowing() ? StereoDescriptor(static_cast<CIPAtomType>(m_cip)) : std::string();
    if (ZVObjectTag* tag = GetTag("stereo"); NewTagTextNeeded(tag, stereo)) {
        // The face bit is added only when the tag had no runs before; a tag that already had
        // styling keeps it.
        const bool hadRuns = tag != nullptr && !tag->GetStyles().empty();
        tag = NewTagText(this, tag, "stereo", stereo);
        if (tag != nullptr && !hadRuns && !tag->GetStyles().empty()) {
            std::vector<CaptionStyleElement> styles = tag->GetStyles();
            styles.front().face |= 2;
            tag->SetStyles(styles);
        }
    }

    std::string enhanced;
    if (GetDrawSetting(kZVXProp_ShowAtomEnhancedStereo).AsBool()) {
        // Type 4 in group 1 reads "&1" and type 3 in group 2 reads "or2". Type 2 reads "abs" and
        // carries no group number.
        const std::string group = std::to_string(m_query.enhancedStereoGroup);
        if (m_query.enhancedStereoType == 4)
            enhanced = "&" + group;
        else if (m_query.enhancedStereoType == 3)
            enhanced = "or" + group;
        else if (m_query.enhancedStereoType == 2)
            enhanced = "abs";
    }
    SetPlainTag(*this, "enhancedstereo", enhanced);

    const bool showNumber = GetDrawSetting(kZVXProp_ShowAtomNumber).AsBool();
    // Done before the number is read for the tag below, so that a number assigned here is shown in
    // the same pass.
    if (GetAtomNum().empty() && showNumber && GetPage() != nullptr)
        ShowAtomnos(ZvSpecificObject(this), true, true, true);
    SetPlainTag(*this, "number", showNumber ? GetAtomNum() : std::string());

    const std::string residue = GetDrawSetting(kZVXProp_ShowResidueID).AsBool() ? GetResidueID() : std::string();
    if (ZVObjectTag* tag = GetTag("residueID"); NewTagTextNeeded(tag, residue)) {
        NewTagText(this, tag, "residueID", residue);
        // Looked up again, since an empty text may leave no tag. Colour and offset are set only
        // when the text changes; the offset is -1.25 times the label size, so a size of 10 gives
        // -12.5.
        if (ZVObjectTag* made = GetTag("residueID")) {
            made->SetColor(ZVColor(RGBColor{0x8888, 0x8888, 0x8888}));
            made->SetPositioning(kPositioningOffset);
            made->SetPositioningOffset({0, -1.25 * GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble(), 0});
            made->Invalidate();
        }
    }

    // The built-in tags go into the list in a fixed order, with the query tag last of them, and
    // the other tags follow. Hidden tags are left out and take up no room.
    std::vector<ZVObjectTag*> shown;
    for (const char* kind : {"stereo", "enhancedstereo", "number", "residueID", "query"})
        if (ZVObjectTag* tag = GetTag(kind); tag != nullptr && tag->IsVisible())
            shown.push_back(tag);
    for (ZVObjectTag* tag : GetTags()) {
        const std::string& kind = tag->GetName();
        // The five kinds were listed above; without this test they would be placed twice.
        if (tag->IsVisible() && kind != "stereo" && kind != "enhancedstereo" && kind != "number" &&
            kind != "residueID" && kind != "query")
            shown.push_back(tag);
    }
    if (!shown.empty())
        PositionOtherTagsNearPoint(this, GetPos(), shown, nullptr);
}

void ZVAtom::Validate() const
{
    // While undo replays, its steps put the tags back; the atom is validated afterwards.
    if (IsValid() || IsUndoing())
        return;
    if (GetLabel() != nullptr)
        GetLabel()->Validate();
    // An atom on no page gets no tag layout, but the base class still validates it.
    if (GetPage() != nullptr)
        CalcTags();
    ZVObject::Validate();
}

// Removing a built-in tag also clears the values it shows, as the next layout would otherwise make
// the tag again from them. While undo replays, the values are left alone. A residue id tag has no
// branch here, so its removal clears nothing on the atom.
void ZVAtom::SetTag(const std::string& kind, ZVObjectTag* tag, bool add)
{
    if (tag == nullptr && GetTag(kind) != nullptr && !IsUndoing()) {
        // The record has to be made before the fields are cleared, while the old values are still
        // there.
        if (!IsUndoDisabled())
            UndoByObject(std::make_unique<UndoAtomProperties>(this));
        // These tags show the atom's own values: removing one removes what it shows.
        if (kind == "query") {
            const std::int8_t abnormal = m_query.abnormalValence;
            // These are the values for which UsesProperties writes nothing: ring bond count -1,
            // implicit hydrogens allowed, the rest 0. Abnormal valence is kept, as the tag never
            // showed it.
            m_query.substituentKind = 0;
            m_query.substituentCount = 0;
            m_query.implicitHydrogensAllowed = true;
            m_query.ringBondCount = -1;
            m_query.unsaturation = 0;
            m_query.reactionChange = 0;
            m_query.reactionStereo = 0;
            m_query.translation = 0;
            m_query.isotopicAbundance = 0;
            m_query.abnormalValence = abnormal;
        } else if (kind == "stereo") {
            SetCIPStereo(0);
            // Switches the enhanced-stereo tag off along with the descriptor; its type and group
            // stay stored.
            SetDrawSetting(kZVXProp_ShowAtomEnhancedStereo, ZVVariant(false));
        } else if (kind == "enhancedstereo") {
            m_query.enhancedStereoType = 0;
            m_query.enhancedStereoGroup = 0;
            ChemistryChanged();
        } else if (kind == "number") {
            SetAtomNum(std::string());
        }
    }
    ZVObject::SetTag(kind, tag, add);
}

// Hides a tag without losing what it shows, unlike SetTag with null. Built-in kinds go through
// their switch, so the setting and the tag agree; other kinds have no switch and are hidden
// directly.
void ZVAtom::HideTag(ZVObjectTag* tag)
{
    if (tag == nullptr)
        return;
    static const std::map<std::string, ZVXDatumID> kSwitches = {
        {"query", kZVXProp_ShowAtomQuery},
        {"stereo", kZVXProp_ShowAtomStereo},
        {"enhancedstereo", kZVXProp_ShowAtomEnhancedStereo},
        {"number", kZVXProp_ShowAtomNumber},
        {"residueID", kZVXProp_ShowResidueID},
    };
    if (const auto found = kSwitches.find(tag->GetName()); found != kSwitches.end())
        SetDrawSetting(found->second, ZVVariant(false));
    else
        tag->SetVisible(false);
}

ZVObject::Rect ZVAtom::GetTagRect(const std::string&, double width, double* angle, std::vector<double>* angles,
                                  std::vector<ZVText*>* placed) const
{
    double direction = 0;
    if (angle != nullptr) {
        direction = *angle;
        // Brings a negative angle into the positive range: -π/2 becomes 3π/2.
        if (direction < 0)
            direction = std::fmod(direction, 2 * std::numbers::pi) + 2 * std::numbers::pi;
    } else {
        std::vector<double> directions;
        // Works on a copy, so the directions of tags already placed are added without changing the
        // caller's list.
        if (angles != nullptr)
            directions = *angles;
        if (placed != nullptr)
            GetAnglesFromTags(GetPos(), directions, *placed);
        direction = FindLargestAngle(nullptr, &directions);
    }
    // The bounds leave tags out, so tags already there do not push this one further away.
    return ZVObject::GetTagRect(width, GetBoundsWithoutTags(), direction);
}

void ZVAtom::GetTipStrings(std::vector<std::string>& lines) const
{
    ZVObject::GetTipStrings(lines);
    // The tip gives the count even when it is 1, where the tag leaves it out. Kind 2 with count 3
    // reads "Up to: 3" here and "U3" in the tag.
    const std::string count = std::to_string(m_query.substituentCount);
    if (m_query.substituentKind == 3)
        lines.push_back("Substituents: Exactly: " + count);
    else if (m_query.substituentKind == 2)
        lines.push_back("Substituents: Up to: " + count);
    else if (m_query.substituentKind == 1)
        lines.push_back("Free sites: " + count);
    if (!m_query.implicitHydrogensAllowed)
        lines.emplace_back("Implicit hydrogens not allowed");
    if (m_query.unsaturation == 2)
        lines.emplace_back("Unsaturation must be present");
    else if (m_query.unsaturation == 1)
        lines.emplace_back("Unsaturation must be absent");
    static const char* const kRingBonds[] = {"Ring bonds: none", "Ring bonds: as drawn", "Ring bonds: 2 (simple ring)",
                                             "Ring bonds: 3 (fusion)", "Ring bonds: 4 (spiro) or more"};
    // The range test guards the array index and also skips -1, the unset value.
    if (m_query.ringBondCount >= 0 && m_query.ringBondCount <= 4)
        lines.emplace_back(kRingBonds[m_query.ringBondCount]);
    if (m_query.reactionChange == 1)
        lines.emplace_back("Reaction change must be as specified");
    if (m_query.reactionStereo == 2)
        lines.emplace_back("Stereochemistry must be retained during the reaction");
    else if (m_query.reactionStereo == 1)
        lines.emplace_back("Stereochemistry must be inverted during the reaction");
    static const char* const kTranslations[] = {"Translation is broad", "Translation is narrow",
                                                "Translation is allowed to be anything"};
    if (m_query.translation >= 1 && m_query.translation <= 3)
        lines.emplace_back(kTranslations[m_query.translation - 1]);
    static const char* const kAbundances[] = {"Isotopic abundance is allowed to be anything",
                                              "Isotopic abundance is natural", "Isotopic abundance is enriched",
                                              "Isotopic abundance is deficient", "Isotopic abundance is non-natural"};
    if (m_query.isotopicAbundance >= 1 && m_query.isotopicAbundance <= 5)
        lines.emplace_back(kAbundances[m_query.isotopicAbundance - 1]);
    if (m_query.abnormalValence == 1)
        lines.emplace_back("Abnormal valence is allowed");

    std::map<std::string, std::string> annotations = GetAnnotations();
    if (const ZVGroupLikeThing* fragment = GetFragment())
        for (const auto& [name, value] : fragment->GetAnnotations())
            annotations.emplace(name, value);
    for (const auto& [name, value] : annotations)
        if (name != "GUID" && !value.empty())
            lines.push_back(name + ": " + value);
}
