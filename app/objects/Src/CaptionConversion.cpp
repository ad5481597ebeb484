/*
 * Converts free captions into atom labels and back, driven by the setting that says whether a text
 * is read chemically. SetInterpretChemically writes the setting on the selected texts, then tries
 * to turn them into labels or, when switching off, turns labels of bondless atoms into captions.
 * The same ZVText serves in both roles: what changes is its link to an atom, its place on the
 * page, its justification and its line height. Each completed conversion files an
 * UndoCvtTitleToAtom, which relinks the same two objects instead of building new ones.
 */
#include "CaptionConversion.h"

#include "Document.h"
#include "LabelParser.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAltGroup.h"
#include "ZVAtom.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZVRLogic.h"
#include "ZVSequence.h"
#include "ZVText.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned char kFormulaFace = 96;

// Compares addresses, so only the very text object that a property uses as its display counts. A
// text without a page shows no property.
bool ShowsAProperty(const ZVText& text)
{
    Page* page = text.GetPage();
    if (page == nullptr)
        return false;
    const std::vector<ZVChemicalProperty*>& properties = page->ChemicalProperties();
    return std::any_of(properties.begin(), properties.end(),
                       [&text](const ZVChemicalProperty* p) { return p->GetDisplay() == &text; });
}

// The label alignment (an atom type code) that a caption's justification gives.
std::int32_t AlignmentOfCaption(int justification)
{
    // LabelToCaption maps the codes back. Justification 0 with "autoLabels" on becomes
    // kAtomLabelAuto, which falls in its default case and returns as 0, so the round trip keeps
    // the caption's justification.
    switch (justification) {
    case -1:
        return kAtomLabelRight;
    case 1:
        return kAtomLabelCentered;
    default:
        return ZvServices::Preferences()->GetPrefBool("autoLabels") ? kAtomLabelAuto : kAtomLabelLeft;
    }
}

// Undoes a conversion: direction 1 turns the label back into the caption it was, direction 0
// the caption into the label again; each files its inverse, so redo works.
class UndoCvtTitleToAtom : public UndoCommand {
public:
    UndoCvtTitleToAtom(int direction, ZVAtom* atom, ZVText* text, bool atomOnPage)
        : UndoCommand(DocumentOf(text), kUndoLabelCreateText)
        , m_direction(direction)
        , m_atom(atom)
        , m_text(text)
        , m_atomOnPage(atomOnPage)
    {
    }
    void Perform() override
    {
        Page* page = m_atom->GetPage();
        if (page == nullptr)
            return;
        // The atom link is held on both sides, so AdoptLabel and SetLabelAtom must change together
        // in either branch.
        if (m_direction == 1) {
            m_atom->AdoptLabel(nullptr);
            m_text->SetLabelAtom(nullptr);
            page->InsertObject(m_text);
            if (m_atomOnPage)
                page->RemoveObject(m_atom);
            // The inverse carries the same atom, text and m_atomOnPage with the direction flipped,
            // so undo and redo can alternate any number of times.
            m_text->UndoByObject(std::make_unique<UndoCvtTitleToAtom>(0, m_atom, m_text, m_atomOnPage));
        } else {
            m_atom->AdoptLabel(m_text);
            m_text->SetLabelAtom(m_atom);
            page->RemoveObject(m_text);
            if (m_atomOnPage)
                page->InsertObject(m_atom);
            m_atom->UndoByObject(std::make_unique<UndoCvtTitleToAtom>(1, m_atom, m_text, m_atomOnPage));
        }
        m_text->Invalidate();
        m_atom->ChemistryChanged();
    }

private:
    int m_direction;
    // Plain pointers that this class never deletes; both objects have to outlive the action.
    ZVAtom* m_atom;
    ZVText* m_text;
    // True when the conversion also took the atom off the page, as LabelToCaption does. When
    // false, Perform changes the link and the text's place but neither inserts nor removes the
    // atom.
    bool m_atomOnPage;
};

}  // namespace

// Answers whether the text would read as a label, without converting it. The cheap refusals come
// first, before the styles are touched, so those early returns have nothing to restore.
bool CanConvertToAtom(ZVText& text, MoleculeAnalyzer&, bool allowFinalReturn)
{
    if (text.GetLabelAtom() != nullptr || !text.GetDrawSetting(kZVXProp_InterpretChemically).AsBool() ||
        ShowsAProperty(text))
        return false;
    const std::string& characters = text.GetText();
    if (characters.empty())
        return false;
    // A caption must be a single line. With allowFinalReturn, "OH\r" passes because the return is
    // at 2 and 2 + 1 equals the size 3; "O\rH" fails since 1 + 1 is not 3.
    const std::size_t line = characters.find('\r');
    if (line != std::string::npos && !(allowFinalReturn && line + 1 == characters.size()))
        return false;

    // The test reads the text as a formula: one run, the first one's, in the formula face.
    const std::vector<CaptionStyleElement> saved = text.GetStyles();
    // Starting from the first run keeps its other attributes; only the start and the face are
    // replaced.
    CaptionStyleElement formula = saved.empty() ? CaptionStyleElement() : saved.front();
    formula.start = 0;
    formula.face = kFormulaFace;
    text.SetStyles({formula});
    bool qualifies = false;
    {
        const UndoDisabler quiet(&text);
        // A parse made with the caption's own runs does not answer for the formula reading.
        std::unique_ptr<LabelParser> earlier;
        // Swapping in an empty pointer leaves the text without a parser, so ParseCaption has to
        // read the temporary style. The earlier parser is not put back.
        text.SwapParser(earlier);
        if (const LabelParser* parser = ZvServices::TextObjects()->ParseCaption(text)) {
            const int result = parser->Result();
            if (result == 0) {
                qualifies = true;
            } else if (result == 1) {
                // Result 1 is accepted on either of two grounds: the caption was already one run
                // in the formula face, or the parse counted at least one element. Results other
                // than 0 and 1 are refused.
                const bool formulaOnly = saved.size() == 1 && saved.front().face == kFormulaFace;
                std::vector<LabelElementCount> counts;
                int charge = 0;
                int radicals = 0;
                parser->CountElements(counts, charge, radicals);
                qualifies = formulaOnly || !counts.empty();
            }
        }
    }
    // Reached whether or not the text qualified, so the caller gets the caption's own runs back.
    text.SetStyles(saved);
    return qualifies;
}

bool TryToConvertToAtom(ZVText& text, MoleculeAnalyzer& analyzer)
{
    Page* page = text.GetPage();
    if (page == nullptr || !CanConvertToAtom(text, analyzer, false))
        return false;
    text.Invalidate();
    // The caption's position is kept now because both the new atom and the correction after layout
    // are worked out from it.
    const ZVObject::Point at = text.GetPos();
    ZVAtom* atom = page->MakeZVAtom(at, nullptr, -1);
    if (atom == nullptr)
        return false;
    const std::int32_t alignment = AlignmentOfCaption(text.GetJustificationSetting());
    // Read while the text is still a caption on the page; the group is needed again at the end,
    // after the text has been removed.
    ZVGroupLikeThing* group = text.GetOwnGroup();

    atom->AdoptLabel(&text);
    text.SetLabelAtom(atom);
    // The label takes the atom's own settings; its line height keeps the caption's.
    text.SetDrawSettings(atom->GetOwnDrawSettings());
    text.SetDrawSetting(kZVXProp_LabelLineHeight, text.GetDrawSetting(kZVXProp_CaptionLineHeight));
    // After the settings: the alignment is kept in the label's justification.
    atom->StoreAtomType(alignment);
    text.SetJust(static_cast<char>(alignment));

    page->RemoveObject(&text);
    text.UndoByObject(std::make_unique<UndoCvtTitleToAtom>(1, atom, &text, false));

    // Laid out as a label the text may move; the atom moves back by as much, so that the label
    // stays where the caption was.
    text.Validate();
    const ZVObject::Point moved = text.GetPos();
    const ZVObject::Point position = atom->GetPos();
    // For example, with the caption at x = 100 and the atom at 100, a layout that moves the label
    // to 104 puts the atom at 100 + 100 - 104 = 96.
    atom->SetRawPosition(
        ZVObject::Point(position.x + at.x - moved.x, position.y + at.y - moved.y, position.z + at.z - moved.z));
    text.Invalidate();
    if (!text.GetStyles().empty() && text.GetStyles().front().face == kFormulaFace)
        text.ClearParser();
    if (group != nullptr && group->IsGroup()) {
        // If the atom already belongs to a group, that whole group is placed in the caption's
        // former group, not the atom by itself.
        ZVObject* member = atom->GetOwnGroup() != nullptr ? static_cast<ZVObject*>(atom->GetOwnGroup()) : atom;
        member->SetGroup(group);
    }
    return true;
}

// Entry point for a single text. It turns away special kinds of text that the other overload does
// not test for, then builds an analyzer over this text alone.
bool TryToConvertToAtom(ZVText& text)
{
    if (text.GetLabelAtom() != nullptr || text.IsAltGroup() || dynamic_cast<ZVSequence*>(&text) != nullptr ||
        text.IsCrossReference() || text.IsObjectTag() || text.IsRLogic())
        return false;
    const ZvSpecificObject alone(&text);
    MoleculeAnalyzer analyzer(alone, 0, 0, 0, 0);
    return TryToConvertToAtom(text, analyzer);
}

namespace {

// The label of an atom without bonds turned back into the caption it reads as.
void LabelToCaption(ZVText& text, ZVAtom& atom)
{
    Page* page = atom.GetPage();
    if (page == nullptr)
        return;
    // The page was fetched from the atom above, before the atom is removed, and is used for the
    // rest of the exchange.
    text.Invalidate();
    atom.AdoptLabel(nullptr);
    text.SetLabelAtom(nullptr);
    // An automatic alignment on an atom without bonds reads from the left.
    switch (atom.GetAtomType()) {
    case kAtomLabelCentered:
        text.SetJust(1);
        break;
    case kAtomLabelRight:
        text.SetJust(-1);
        break;
    default:
        text.SetJust(0);
        break;
    }
    ZVGroupLikeThing* group = nullptr;
    // The atom's direct owner may not be a real group; then the owner one level up is tried, and
    // checked again before the caption joins it.
    if (ZVGroupLikeThing* own = atom.GetOwnGroup())
        group = own->IsGroup() ? own : own->GetOwnGroup();
    // Mirror of the step in TryToConvertToAtom: the line height moves from the label setting to
    // the caption setting, so the spacing carries over.
    text.SetDrawSetting(kZVXProp_CaptionLineHeight, text.GetDrawSetting(kZVXProp_LabelLineHeight));
    page->RemoveObject(&atom);
    page->EnsureOwnID(&text);
    // The caption takes over the atom's index before it is inserted in the atom's stead.
    text.SetIndex(atom.GetIndex());
    page->InsertObject(&text);
    if (group != nullptr && group->IsGroup())
        text.SetGroup(group);
    text.UndoByObject(std::make_unique<UndoCvtTitleToAtom>(0, &atom, &text, true));
    text.ClearParser();
}

}  // namespace

void SetInterpretChemically(const ZvSelection& selection, bool on)
{
    // Texts are gathered before any is converted, since converting inserts and removes page
    // objects. Those already at the wanted value are skipped and get no conversion attempt.
    std::vector<ZVText*> texts;
    for (const auto* set : {&selection.RefreshCachedTitles(), &selection.RefreshCachedAtomLabels()})
        for (ZVText* text : *set)
            if (text->ValidSetting(kZVXProp_InterpretChemically) &&
                text->GetDrawSetting(kZVXProp_InterpretChemically).AsBool() != on)
                texts.push_back(text);
    for (ZVText* text : texts) {
        // The setting has to be written first: CanConvertToAtom refuses a text whose setting is
        // off.
        text->SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(on));
        text->ClearParser();
        // A failed attempt is not an error; the text stays a caption with the setting on.
        // Likewise, switching off leaves the label of a bonded atom in place and changes only its
        // setting.
        if (on)
            TryToConvertToAtom(*text);
        else if (auto* atom = dynamic_cast<ZVAtom*>(text->GetLabelAtom()); atom != nullptr && atom->GetBonds().empty())
            LabelToCaption(*text, *atom);
    }
    // Done once after the loop for the whole page, even if no text was changed.
    if (Page* page = selection.GetPage()) {
        page->AllObjects().InvalidateChemistry();
        page->LassoedOnly().InvalidateChemistry();
        page->SetTimeToCheckForErrors(true);
    }
}
