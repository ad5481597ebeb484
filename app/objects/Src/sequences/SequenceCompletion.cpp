// What a key or a partly typed name means as a residue: one-letter codes from the hot keys, the
// D and beta forms of amino acids, and completion of residue names as they are typed.

#include "SequenceEditor.h"

#include "CwAlert.h"
#include "Document.h"
#include "InputPolling.h"
#include "NicknameDictionary.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// Key numbers in the form KB_TestKeyDown takes them, unlike kBackspace, which is a character sent
// to the label as typed input.
constexpr std::int16_t kShiftKey = 19;
constexpr std::int16_t kOptionKey = 11;
constexpr char kBackspace = 8;

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// rfind with start position 0 can only match at the very front, so a mismatch ends at once instead
// of searching the rest of the text.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string Trimmed(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, as the length below would otherwise be computed from npos. For
    // "  Ala " begin is 2 and the last kept index 4, giving a length of 3.
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

std::optional<Hotkey> FindHotkey(const std::string& key, const std::string& kind)
{
    const std::vector<Hotkey> hotkeys = ZvServices::Preferences()->GetHotkeys(kind);
    // The spelling is the outer loop, so a hotkey defined for exactly this case wins over one that
    // matches only after changing case, whatever their order in the list. The result is a copy and
    // outlives the local vector.
    for (const std::string& k : {key, Upper(key), Lower(key)})
        for (const Hotkey& hotkey : hotkeys)
            if (hotkey.key == k)
                return hotkey;
    return std::nullopt;
}

// Whether the whole text is one nickname.
bool WhollyNickname(const std::string& text)
{
    // The longest match may cover only part of the text, so finding one is not enough; its length
    // must equal that of the whole text.
    const auto match = ZvServices::TextObjects()->GetLongestMatchingNickname(text);
    return match && match->first.size() == text.size();
}

int NicknameAttachments(CNickname* nickname)
{
    // GetContent is called for its effect on the nickname, not its result: the attachment count is
    // read only once there is content.
    if (!nickname->HasContent())
        nickname->GetContent();
    return nickname->GetAttachmentCount();
}

// What the user typed into the label being completed, across keys.
std::string gTypedText;

}  // namespace

// Expects the prefix already in upper case, since only the descriptions are converted here. The
// first hotkey in list order wins, so "GL" yields whichever matching description comes first.
std::string GetAminoAcidMatch(const std::string& prefix, const std::vector<Hotkey>& aminoAcids)
{
    if (prefix.empty())
        return {};
    for (const Hotkey& hotkey : aminoAcids)
        if (StartsWith(Upper(hotkey.description), prefix))
            return hotkey.description;
    return {};
}

// Expects an upper-case prefix. The count is written only when a name is found, so callers must
// initialise it themselves.
std::string GetNicknamesMatch(const std::string& prefix, int& count)
{
    if (prefix.empty())
        return {};
    for (CNickname* nickname : CNicknameParser::GetInstance()->GetNicknames())
        if (StartsWith(Upper(nickname->GetName()), prefix)) {
            count = NicknameAttachments(nickname);
            return nickname->GetName();
        }
    return {};
}

// Unlike the two lookups above, an empty prefix is not rejected and matches every name. The prefix
// is tested before the attachments, so content is loaded only for names that fit.
std::vector<std::string> GetNicknamesMatches(const std::string& prefix, int minimum)
{
    std::vector<std::string> names;
    for (CNickname* nickname : CNicknameParser::GetInstance()->GetNicknames())
        if (StartsWith(Upper(nickname->GetName()), prefix) && NicknameAttachments(nickname) >= minimum)
            names.push_back(nickname->GetName());
    return names;
}

bool SequenceEditor::GetSequenceData(char key, std::string& label, std::string& text, std::int32_t& type) const
{
    const std::string k(1, key);
    // Outside the biopolymer tool this succeeds without touching the output arguments, so their
    // earlier values stand.
    if (!IsBiopolymerTool())
        return true;
    const std::int16_t subtype = Subtype();
    if (subtype == kSeqFreeText) {
        type = kResidueAtomFree;
        label = text = k;
        return true;
    }
    const struct {
        std::int16_t subtype;
        const char* kind;
        std::int32_t type;
    } kinds[] = {{kSeqPeptide1, "AA1", kResidueAtomPeptide},
                 {kSeqDNA, "DNA", kResidueAtomDNA},
                 {kSeqRNA, "RNA", kResidueAtomRNA}};
    for (const auto& kind : kinds) {
        if (subtype != kind.subtype)
            continue;
        if (const auto hotkey = FindHotkey(k, kind.kind)) {
            type = kind.type;
            label = hotkey->description;
            text = hotkey->value;
            return true;
        }
    }
    // Reached both when the key has no hotkey and when the subtype is not in the table; the
    // outputs are still unchanged.
    ZvServices::Platform()->PlayAlertSound();
    const std::string texts[4] = {"Invalid hotkey, " + k, "", "", ""};
    ZvServices::Platform()->StringAlert(kCautionAlert, 0, m_document, texts);
    return false;
}

void SequenceEditor::GetAminoAcidLabels(std::string& label, std::string& text) const
{
    // Shift inverts the stereo setting rather than forcing D: with m_stereo at 1, holding Shift
    // gives the plain form. Gly is exempt because it has no stereocentre.
    const bool d = label != "Gly" && ((m_stereo == 1) != KB_TestKeyDown(kShiftKey));
    const bool beta = m_beta != KB_TestKeyDown(kOptionKey);
    // The "b" is added only if the result is a complete nickname; otherwise the label stays as it
    // was.
    const auto applyBeta = [&label] {
        if (WhollyNickname("b" + label))
            label = "b" + label;
    };
    if (Subtype() == kSeqPeptide1) {
        // Beta goes on before "D-", because the nickname lookup needs the bare name: Ala becomes
        // "bAla", then "D-bAla". A beta residue shows its full label, whereas a D residue alone
        // keeps the one-letter text in lower case, "A" turning into "a".
        if (beta) {
            applyBeta();
            if (d)
                label = "D-" + label;
            text = label;
        } else if (d) {
            text = Lower(text);
            label = "D-" + label;
        }
        return;
    }
    if (beta)
        applyBeta();
    if (d)
        label = "D-" + label;
    text = label;
}

void SequenceEditor::AutoComplete(ZVText* label, bool first)
{
    if (label == nullptr || m_page == nullptr || m_page->GetTextEditor() == nullptr)
        return;
    const std::string text = Trimmed(ZvServices::TextLayout()->GetEditorTextAsMBCS(*m_page->GetTextEditor()));
    // The first call starts the typed text afresh; later calls append only what lies beyond its
    // length, so "A" followed by "Al" adds "l". Text that has not grown leaves it alone.
    if (first)
        gTypedText = text;
    else if (text.size() > gTypedText.size())
        gTypedText += text.substr(gTypedText.size());

    std::string t1;
    std::string t2;
    {
        // Splits at either parenthesis and drops blank pieces, so "Ser(tBu" gives t1 "Ser" and t2
        // "tBu", while an unclosed parenthesis does no harm to the split.
        std::vector<std::string> tokens;
        std::string token;
        for (const char c : text) {
            if (c == '(' || c == ')') {
                if (!Trimmed(token).empty())
                    tokens.push_back(Trimmed(token));
                token.clear();
            } else {
                token += c;
            }
        }
        if (!Trimmed(token).empty())
            tokens.push_back(Trimmed(token));
        t1 = tokens.empty() ? std::string() : tokens[0];
        t2 = tokens.size() > 1 ? tokens[1] : std::string();
    }
    if (!t2.empty()) {
        // A protecting group after the residue name; an "O" before it belongs to the residue.
        std::string prefix = t1 + "(";
        // For "Ser(OtB" the prefix becomes "Ser(O" and only "tB" is looked up. If nothing follows
        // the "O", the empty lookup finds no match and the label is left alone.
        if (t2[0] == 'O') {
            prefix += 'O';
            t2.erase(0, 1);
        }
        int count = 0;
        const std::string match = GetNicknamesMatch(Upper(t2), count);
        if (!match.empty())
            UpdateLabel(text, prefix + match);
        return;
    }
    const std::vector<Hotkey> aminoAcids = ZvServices::Preferences()->GetHotkeys("AA1");
    std::string s = Upper(text);
    bool dForm = false;
    if (!first && StartsWith(s, "D-")) {
        s.erase(0, 2);
        dForm = true;
    }
    // Amino acids take precedence; nicknames are consulted only when none of them fits.
    std::string match = GetAminoAcidMatch(s, aminoAcids);
    if (match.empty()) {
        int count = 0;
        match = GetNicknamesMatch(s, count);
    }
    if (!match.empty()) {
        if (dForm)
            match = "D-" + match;
        UpdateLabel(text, match);
        ZvServices::TextObjects()->SetStylesForAminoAcids(*label);
    } else {
        // Retries without the last key. "AlaG" matches nothing, but "ALA" gives "Ala", so that
        // residue is finished and "G" is replayed as a hot key. The local copy in text keeps that
        // key available after editing has ended.
        const std::string shorter = s.empty() ? std::string() : s.substr(0, s.size() - 1);
        const std::string known = shorter.empty() ? std::string() : GetAminoAcidMatch(shorter, aminoAcids);
        if (!known.empty()) {
            // The last key began the next residue.
            UpdateLabel(text, known);
            ZvServices::TextObjects()->SetStylesForAminoAcids(*label);
            EndBiopolymerEditing(dynamic_cast<ZVAtom*>(label->GetLabelAtom()));
            DoHotKey(text.back());
            return;
        }
        UpdateLabel(text, gTypedText);
    }
    // Editing ends by itself only when the name is fully typed and exactly one nickname with an
    // attachment begins with it; a longer name with the same start keeps the label open. The sizes
    // compared both include any "D-", while s does not.
    if (!first && match.size() == text.size() && GetNicknamesMatches(s, 1).size() == 1)
        EndBiopolymerEditing(dynamic_cast<ZVAtom*>(label->GetLabelAtom()));
}

void SequenceEditor::UpdateLabel(const std::string& current, const std::string& completion)
{
    if (m_document == nullptr || m_page == nullptr || m_page->GetTextEditor() == nullptr)
        return;
    ZvTextObjectService& texts = ZvServices::TextObjects().Get();
    // The replacement is made as keystrokes: one backspace per character of the old text, then the
    // completion character by character.
    if (!completion.empty()) {
        for (std::size_t i = 0; i < current.size(); ++i)
            texts.TitleKey(*m_document, static_cast<unsigned char>(kBackspace), false, false);
        for (const char c : completion)
            texts.TitleKey(*m_document, static_cast<unsigned char>(c), false, false);
    }
    // Selects the part the user did not type, so the next key replaces it: "Al" completed to "Ala"
    // selects from 2 to 3. With an empty completion the whole text is selected, or nothing if it
    // contains a parenthesis.
    const int begin = static_cast<int>(current.size());
    const int end = !completion.empty()          ? static_cast<int>(completion.size())
        : current.find('(') != std::string::npos ? begin
                                                 : 0;
    if (Ter* editor = m_page->GetTextEditor())
        ZvServices::TextLayout()->SetEditorSelect(*editor, std::min(begin, end), std::max(begin, end));
}
