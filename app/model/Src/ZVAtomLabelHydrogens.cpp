// Keeping a label's hydrogens in step with the bonds drawn at its atom, hiding them on request,
// the automatic carbon labels, and the unconnected attachment points of residues.

#include "Document.h"
#include "LabelParser.h"
#include "ObjectTags.h"
#include "Page.h"
#include "UndoTitleText.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "qkSaveAndRestore.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace {

// "H2" for 2, "H" for 1, nothing for none.
std::string HydrogenText(int n)
{
    // An empty result for zero lets AdjustHydrogensInLabel treat adding, changing and removing
    // hydrogens as one text replacement.
    if (n <= 0)
        return {};
    return n == 1 ? "H" : "H" + std::to_string(n);
}

// Returns a copy, and a default entry when the table is empty, so callers need not test for that.
LabelAtomEntry FirstEntry(const LabelParser& parser)
{
    const std::vector<LabelAtomEntry>& table = parser.GetAtomTable();
    return table.empty() ? LabelAtomEntry{} : table.front();
}

}  // namespace

LabelParserDerived* ZVAtom::ParseLabelForHydrogens()
{
    Document* document = DocumentOf(this);
    // A parser replacing another joins the latest undo step; a first parser records nothing.
    std::optional<UndoResetter> joinLatest;
    // The guards are declared outside the branches so that whichever one is made stays in force
    // during the parse below.
    std::optional<UndoDisabler> noUndo;
    if (m_label->GetParser() != nullptr) {
        if (IsUndoDisabled())
            joinLatest.emplace(document);
    } else {
        noUndo.emplace(this);
    }
    // A parser of another kind becomes null here, which AdjustHydrogensInLabel takes as a reason
    // to stop.
    return dynamic_cast<LabelParserDerived*>(ZvServices::TextObjects()->ParseLabel(*m_label, *this));
}

// Corrects one hydrogen count per pass, parsing the new text again until nothing is wrong or a
// text repeats. A positive count replaces the computed need and ends after one edit. A non-null
// attachment leaves the text alone and only shifts that character index. The result is true when
// the loop stops at a label that does not parse to result 1, at an existing parser with an
// abnormal valence set, or after writing a requested count; otherwise it is false.
bool ZVAtom::AdjustHydrogensInLabel(std::int8_t* attachment, int count, const ZvSelection*)
{
    if (IsResidue() || (m_connection == kConnectionTerminus && GetDrawSetting(kZVXProp_AminoAcidTermini).AsInt() == 2))
        return false;
    if (m_label == nullptr) {
        ChemistryChanged();
        return false;
    }
    {
        // The notice must not drop the parser we are about to read.
        qk::SaveAndRestore<bool> detached(m_parserDetached);
        // The inner braces restore the old flag value right after the notice, before any parsing.
        m_parserDetached = true;
        ChemistryChanged();
    }
    if (m_label->GetText().empty() || !ZvServices::Preferences()->GetPrefBool("rectifyHydrogens"))
        return false;

    // Holds the texts already tried, so corrections that lead back to an earlier label end the
    // loop instead of cycling.
    std::set<std::string> seen;
    LabelParserDerived* parser = dynamic_cast<LabelParserDerived*>(m_label->GetParser());
    bool shown = !GetBonds().empty() || GetDrawSetting(kZVXProp_HideImplicitHydrogens).AsBool();
    bool reductionAllowed = true;
    bool result = false;
    for (;;) {
        if (parser != nullptr) {
            result = true;
            if (parser->Result() != 1 || m_query.abnormalValence != 0)
                break;
        }
        std::string text = m_label->GetText();
        seen.insert(text);
        if (parser == nullptr) {
            parser = ParseLabelForHydrogens();
            result = true;
            if (parser == nullptr || parser->Result() != 1)
                break;
        }
        LabelAtomEntry entry;
        int needed = 0;
        const int at = parser->GetInvalidValencePosition(entry, needed);
        if (count > 0) {
            if (entry.element == 1) {
                result = false;
                break;
            }
            needed = count;
        }
        result = false;
        if (at < 0)
            break;
        if (at == 0 && parser->TotalAttachOut() == 1)
            entry = FirstEntry(*parser);
        const int have = entry.hydrogens;
        // On an unbonded atom, with the hide setting off, wrong hydrogens are first taken out
        // whole and counted anew on the next pass: "CH3" becomes "C" before a new count is added.
        // Setting shown makes this happen once.
        if (!shown && have != 0 && count <= 0) {
            needed = 0;
            shown = true;
        }
        if (have == needed)
            break;
        bool reduced = false;
        // An element with several valences is first tried with two hydrogens fewer. If 4 are
        // needed and none are there, "H2" is written; should the next parse still ask for 4,
        // reductionAllowed is false and the full count goes in.
        if (reductionAllowed && (needed > 2 || (needed == 2 && have != 0)) &&
            ZvServices::TextObjects()->CountValences(entry.element, entry.charge) > 1) {
            needed -= 2;
            reduced = true;
        }
        reductionAllowed = !reduced;
        std::string fresh = HydrogenText(needed);
        std::string old = HydrogenText(have);
        const std::string symbol = ZvServices::TextObjects()->ElementSymbol(entry.element);

        const auto from = static_cast<std::size_t>(at);
        std::size_t place = std::string::npos;
        if (have != 0) {
            // In "HgH" the search for "H" first finds the start of the symbol at 0; the second
            // search, from 1, finds the real hydrogen at 2.
            place = text.find(old, from);
            // A symbol beginning with H is the element itself, not its hydrogens.
            if (place != std::string::npos && place == text.find(symbol, from))
                place = text.find(old, place + 1);
        } else {
            place = text.find(symbol, from);
            // New hydrogens go right behind the symbol. The test keeps a failed search at npos,
            // which adding the size would turn into a bogus index.
            if (place != std::string::npos)
                place += symbol.size();
        }
        if (place == std::string::npos)
            break;

        if (attachment != nullptr) {
            // A stored -1 counts as character 0, and a result of 0 is stored as -1 again. When
            // "CH2N" is to become "CHN", an index of 3 on the N moves to 3 + 1 - 2 = 2.
            const int index = std::max<int>(0, *attachment);
            if (index >= static_cast<int>(place)) {
                const int moved = index + static_cast<int>(fresh.size()) - static_cast<int>(old.size());
                *attachment = static_cast<std::int8_t>(moved == 0 ? -1 : moved);
            }
            break;
        }

        // Drops the common start so that the edit covers only what differs: from "H2" to "H3" just
        // the digit is replaced, and from "H" to "H2" a "2" is inserted.
        std::size_t shared = 0;
        while (shared < old.size() && shared < fresh.size() && old[shared] == fresh[shared])
            ++shared;
        place += shared;
        old.erase(0, shared);
        fresh.erase(0, shared);
        text.replace(place, old.size(), fresh);

        const bool mark = !IsUndoing() && !IsUndoDisabled();
        if (mark)
            Modified();
        // The undo record is made before the label changes, so it must stay ahead of both calls
        // below.
        UndoByObject(std::make_unique<UndoTitleText>(m_label));
        m_label->AdjustTextLength(static_cast<int>(place), static_cast<int>(old.size()),
                                  static_cast<int>(fresh.size()));
        m_label->SetText(text, false);
        if (mark)
            Modified();

        if (count > 0) {
            result = true;
            break;
        }
        if (seen.count(text) != 0)
            break;
        // The parser described the old text; clearing the pointer forces a new parse on the next
        // pass.
        parser = nullptr;
    }
    return result;
}

// Needs a label, since m_label is used without a test. Showing drops a parser of class 1 so that
// the adjustment starts from a new parse; hiding cuts the first hydrogen group out of the text.
void ZVAtom::HideLabelHydrogens(bool hide)
{
    if (!hide) {
        if (LabelParser* parser = m_label->GetParser(); parser != nullptr && parser->Classify() == 1)
            m_label->ClearParser();
        AdjustHydrogensInLabel(nullptr, 0, nullptr);
        return;
    }
    LabelParser* parser = m_label->GetParser();
    if (parser == nullptr || dynamic_cast<LabelParserContracted*>(parser) != nullptr)
        return;
    if (auto* derived = dynamic_cast<LabelParserDerived*>(parser);
        derived != nullptr && derived->GetParsedText() == m_label->GetText()) {
        m_label->ClearParser();
        // The pointer is taken anew because the parser it referred to has just been cleared.
        parser = ZvServices::TextObjects()->ParseLabel(*m_label, *this);
    }
    if (parser != nullptr && parser->Classify() == 1 && FirstEntry(*parser).hydrogens > 0) {
        std::string text = m_label->GetText();
        // The first H that is no longer symbol's start (He, Hg ...), with its count.
        std::size_t at = 0;
        // In "HgH2" the H at 0 is passed over because a lower-case letter follows, and the one at
        // 2 is taken. The end-of-text test comes first so that no character past the end is
        // compared.
        for (; at < text.size(); ++at)
            if (text[at] == 'H' && (at + 1 == text.size() || !std::islower(static_cast<unsigned char>(text[at + 1]))))
                break;
        if (at < text.size()) {
            // Takes in the digits after the H, so "CH3" loses two characters and becomes "C".
            std::size_t end = at + 1;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            m_label->AdjustTextLength(static_cast<int>(at), static_cast<int>(end - at), 0);
            text.erase(at, end - at);
            m_label->SetText(text, false);
        }
    }
    AdjustHydrogensInLabel(nullptr, 0, nullptr);
}

void ZVAtom::AdjustTerminalCarbonDisplay()
{
    const bool terminal = GetDrawSetting(kZVXProp_ShowTerminalCarbonLabels).AsBool();
    const bool nonTerminal = GetDrawSetting(kZVXProp_ShowNonTerminalCarbonLabels).AsBool();
    if (IsLabeled()) {
        // The settings first: telling a plain carbon parses the label.
        if (GetBonds().size() >= 2 && terminal && !nonTerminal && IsPlainCarbon())
            SetType(kAtomPlain, 0);
        return;
    }
    if (m_type == kAtomHydrogenDot || m_type == kAtomHydrogenDash || m_type == kAtomExternalConnection ||
        m_type == kAtomMultiCenter)
        return;
    // An atom without bonds counts as terminal too. With only the terminal setting on, one bond
    // brings a label and three bonds do not.
    const bool few = GetBonds().size() < 2;
    if ((few && terminal) || (!few && nonTerminal)) {
        // A label object that exists but does not count as labelled is reused; a new one is made
        // only when there is none.
        ZVText* label = GetLabel() != nullptr ? GetLabel() : MakeLabel(nullptr);
        label->SetText("C", false);
        AdjustHydrogensInLabel(nullptr, 0, nullptr);
    }
}
