// Atom numbers and residue ids: showing and hiding them for a selection, the next number after
// the reference, numbering by clicks on number tags.

#include "AtomNumbering.h"

#include "Document.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVXDrawingSettings.h"
#include "ZvGraphicService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

// The numbering reference, shared by the whole process: the last number given and its styles.
// GetNextAtNum counts on from it, and numbering a structure or clicking a tag moves it.
std::string gLastText;
std::vector<CaptionStyleElement> gLastStyles;

// The Symbol font's Greek letters in numbering order, lower case then upper case (no sigma).
constexpr std::string_view kGreekKey = "abgdezhqiklmnxoprtufcywABGDEZHQIKLMNXOPRTUFCYW";
constexpr std::int16_t kSymbolFont = 23;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A decimal number of digits only; false when it does not fit an int.
bool ReadInt(std::string_view digits, int& value)
{
    // The end must be reached as well, since from_chars stops quietly at the first non-digit.
    // Empty text is an error too.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

bool HasVisibleNumber(const ZVAtom* atom)
{
    const ZVObjectTag* tag = atom->GetTag("number");
    return tag != nullptr && tag->IsVisible();
}

bool ZOrderBefore(const ZVAtom* a, const ZVAtom* b) { return a->GetIndex() < b->GetIndex(); }

// The atoms of the structure of the atom, with those of its fragment.
std::vector<ZVAtom*> StructureOf(const ZVAtom* first)
{
    ZVObjectSet<ZVAtom*> atoms;
    first->GetAtomsInSameStructure(atoms, {}, {});
    // The start atom is put in whatever the search returned: ShowAtomnos removes the returned
    // atoms from its list and would loop forever if the first one stayed.
    atoms.insert(const_cast<ZVAtom*>(first));
    if (const ZVGroupLikeThing* fragment = first->GetFragment()) {
        ZVObjectSet<ZVObject*> members;
        fragment->GetAllContainedObjects(members);
        for (ZVObject* member : members)
            if (auto* atom = dynamic_cast<ZVAtom*>(member))
                atoms.insert(atom);
    }
    std::vector<ZVAtom*> ordered(atoms.begin(), atoms.end());
    // The set's own order is replaced by drawing order, so numbers follow the drawing.
    std::stable_sort(ordered.begin(), ordered.end(), ZOrderBefore);
    return ordered;
}

// Numbers the selected atoms of one structure. The flag c says whether to go on from the reference
// or to count from 1; it is passed by reference, so its last state carries over to the next
// structure.
void NumberStructure(const ZvSelection& selection, const std::vector<ZVAtom*>& atoms, bool keep, bool& c)
{
    std::set<std::string> shown;
    for (const ZVAtom* atom : atoms)
        if (HasVisibleNumber(atom))
            shown.insert(atom->GetTag("number")->GetText());
    // When the reference is not among this structure's visible numbers, the last visible one in
    // drawing order replaces it. With none visible, c turns false and counting starts afresh; when
    // the reference is present, the caller's choice stands.
    if (shown.count(gLastText) == 0) {
        c = false;
        for (auto it = atoms.rbegin(); it != atoms.rend(); ++it)
            if (HasVisibleNumber(*it)) {
                gLastText = (*it)->GetTag("number")->GetText();
                c = true;
                break;
            }
    }
    int n = 1;
    for (ZVAtom* atom : atoms) {
        const bool selected = selection.Contains(atom);
        // With keep, an existing number is only shown again; it neither changes nor uses up a
        // count.
        if (keep && selected && atom->GetTag("number") != nullptr) {
            atom->SetDrawSetting(kZVXProp_ShowAtomNumber, ZVVariant(true));
            continue;
        }
        // Going on renumbers: the old tag is dropped, so the branch below makes a new one. With
        // the reference at "4", the next two atoms get "5" and "6".
        if (c && selected && atom->GetTag("number") != nullptr)
            atom->SetTag("number", nullptr, false);
        if (!selected)
            continue;
        if (atom->GetTag("number") == nullptr) {
            std::string next = c ? GetNextAtNum() : std::string();
            // A residue keeps the number it already has instead of the next in line.
            if (atom->IsResidue())
                next = atom->GetAtomNum();
            if (!next.empty()) {
                atom->SetAtomNum(next);
            } else {
                // An atom that already has a number text keeps it. Otherwise the count skips
                // numbers visible in the structure: with "1" and "2" shown, the first atom gets
                // "3". The loop ends only once SetAtomNum has stored a text.
                while (atom->GetAtomNum().empty()) {
                    const std::string counted = std::to_string(n);
                    if (shown.count(counted) == 0)
                        atom->SetAtomNum(counted);
                    else
                        ++n;
                }
                // A counted number follows no reference, so it must not inherit the styles of one.
                gLastStyles.clear();
            }
            std::unique_ptr<ZVObjectTag> made = ZvServices::Graphics()->MakeObjectTag(atom->GetPage(), "number");
            // The smart pointer gives the tag up here, before the raw pointer is handed to the
            // atom, so it will not delete the tag at the end of the block.
            ZVObjectTag* tag = made.release();
            atom->SetTag("number", tag, false);
            tag->SetOwner(atom);
            tag->SetStyles(gLastStyles);
            // Moves the reference on, so that the next atom continues from this number.
            gLastText = atom->GetAtomNum();
        }
        atom->SetDrawSetting(kZVXProp_ShowAtomNumber, ZVVariant(true));
        atom->Validate();
        ++n;
    }
}

}  // namespace

const std::string& NumberingReferenceText() { return gLastText; }
const std::vector<CaptionStyleElement>& NumberingReferenceStyles() { return gLastStyles; }

void SetNumberingReference(const std::string& text, const std::vector<CaptionStyleElement>& styles)
{
    gLastText = text;
    gLastStyles = styles;
}

// Shows or hides the numbers of the selected atoms, one structure at a time. Unselected atoms of a
// structure are not numbered, but their visible numbers still count as taken.
void ShowAtomnos(const ZvSelection& selection, bool show, bool keep, bool continueNumbering)
{
    const ZVObjectSet<ZVAtom*>& cached = selection.RefreshCachedAtoms();
    std::vector<ZVAtom*> remaining(cached.begin(), cached.end());
    if (!show) {
        for (ZVAtom* atom : remaining)
            if (ZVObjectTag* tag = atom->GetTag("number")) {
                // Hiding keeps the tag and its text, so the same number can be shown again later.
                atom->SetDrawSetting(kZVXProp_ShowAtomNumber, ZVVariant(false));
                tag->SetVisible(false);
                atom->Invalidate();
            }
        return;
    }
    // Structures go in the drawing order of their first atoms, so that a run repeats.
    std::stable_sort(remaining.begin(), remaining.end(), ZOrderBefore);
    bool c = continueNumbering;
    while (!remaining.empty()) {
        const std::vector<ZVAtom*> structure = StructureOf(remaining.front());
        NumberStructure(selection, structure, keep, c);
        const std::set<ZVAtom*> done(structure.begin(), structure.end());
        // Drops the whole structure at once, so that none is numbered twice however many of its
        // atoms are selected.
        std::erase_if(remaining, [&done](ZVAtom* atom) { return done.count(atom) != 0; });
    }
}

// Works out the successor of the reference without moving it; the callers do that. Empty means
// there is none, for example when no reference is set.
std::string GetNextAtNum()
{
    const std::string& s = gLastText;
    if (s.empty())
        return {};
    if (IsDigit(s.front())) {
        std::size_t end = 0;
        while (end < s.size() && IsDigit(s[end]))
            ++end;
        int k = 0;
        // The largest int is turned away before one is added, as the sum would overflow.
        if (!ReadInt(std::string_view(s).substr(0, end), k) || k == std::numeric_limits<int>::max())
            return {};
        // The blank-separated word that follows the number.
        std::size_t begin = end;
        while (begin < s.size() && std::isspace(static_cast<unsigned char>(s[begin])))
            ++begin;
        std::size_t stop = begin;
        while (stop < s.size() && !std::isspace(static_cast<unsigned char>(s[stop])))
            ++stop;
        // "7a" becomes "8a".
        return std::to_string(k + 1) + s.substr(begin, stop - begin);
    }
    if (IsDigit(s.back())) {
        // Only the digits at the end count up: "C9" becomes "C10".
        std::size_t begin = s.size();
        while (begin > 0 && IsDigit(s[begin - 1]))
            --begin;
        int k = 0;
        if (!ReadInt(std::string_view(s).substr(begin), k) || k == std::numeric_limits<int>::max())
            return {};
        return s.substr(0, begin) + std::to_string(k + 1);
    }
    // Outside the Symbol font a lone letter moves on and keeps what follows it: "a'" gives "b'".
    // Two letters in a row, as in "ab", have no successor.
    if (gLastStyles.empty() || gLastStyles.front().font != kSymbolFont) {
        if (!IsLetter(s.front()) || (s.size() > 1 && IsLetter(s[1])))
            return {};
        // Nothing follows z and Z.
        if (s.front() == 'z' || s.front() == 'Z')
            return {};
        return static_cast<char>(s.front() + 1) + s.substr(1);
    }
    // The key's order replaces the alphabet here: "b" is followed by "g", and "w" by "A". The
    // final "W" has no successor.
    const std::size_t at = kGreekKey.find(s.front());
    if (at == std::string_view::npos || at + 1 >= kGreekKey.size())
        return {};
    return kGreekKey[at + 1] + s.substr(1);
}

void SaveLastTag(const ZVObjectTag* tag)
{
    if (tag == nullptr)
        return;
    gLastText = tag->GetText();
    gLastStyles = tag->GetStyles();
}

// Gives a clicked number tag the successor of the reference and then makes that tag the new
// reference: after "3", two clicks give "4" and "5". Other tags, and tags not owned by an atom,
// are left alone.
void SetNextAtNum(ZVObjectTag* tag)
{
    if (gLastText.empty() || tag == nullptr || tag->GetName() != "number")
        return;
    auto* atom = dynamic_cast<ZVAtom*>(tag->GetOwner());
    if (atom == nullptr)
        return;
    // Called before the text changes and again after it, so that both the old and the new extent
    // are reported.
    atom->ModifiedBounds();
    const std::string next = GetNextAtNum();
    if (next.empty())
        return;
    tag->SetText(next, false);
    tag->SetStyles(gLastStyles);
    // The atom takes its number from the tag, so that the two texts agree.
    atom->SetAtomNum(tag->GetText());
    atom->RecalculateTag("number", false);
    atom->ModifiedBounds();
    // Must come last: until here the successor is still computed from the previous tag.
    SaveLastTag(tag);
}

void SetAtomResidueID(bool show, ZVAtom* atom)
{
    if (atom == nullptr)
        return;
    // The setting goes on before CalcTags runs, and the tag is looked up again afterwards. If
    // there is still none, or there was none to hide, nothing more is done.
    if (show && atom->GetTag("residueID") == nullptr) {
        atom->SetDrawSetting(kZVXProp_ShowResidueID, ZVVariant(true));
        atom->CalcTags();
    }
    ZVObjectTag* tag = atom->GetTag("residueID");
    if (tag == nullptr)
        return;
    tag->SetColor(ZVColor(RGBColor{0x8888, 0x8888, 0x8888}));
    tag->SetPositioning(kPositioningAngle);
    tag->SetPositioningAngle(3 * M_PI / 2);
    atom->SetDrawSetting(kZVXProp_ShowResidueID, ZVVariant(show));
    tag->Invalidate();
}

void ShowResidueID(const ZvSelection& selection, bool show, bool blocks)
{
    const Page* page = selection.GetPage();
    const Document* document = page ? page->GetDocument() : nullptr;
    // Without a page, document or handler no ids are assigned, but the atoms' tags are still
    // switched below.
    SequenceHandler* handler = document ? document->GetSequenceHandler() : nullptr;
    // Fragments come from the selected groups and from the selected atoms; the set keeps one
    // reached both ways from being handled twice.
    ZVObjectSet<ZVFragment*> fragments;
    for (ZVGroupLikeThing* group : selection.RefreshCachedGroups())
        if (auto* fragment = dynamic_cast<ZVFragment*>(group))
            fragments.insert(fragment);
    const ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
    for (const ZVAtom* atom : atoms)
        if (ZVFragment* fragment = atom->GetFragment())
            fragments.insert(fragment);
    // Ids are assigned before the tags are shown, so that the tags are computed from the current
    // ids.
    if (handler != nullptr)
        for (ZVFragment* fragment : fragments) {
            handler->AssignResidueID(fragment);
            if (blocks)
                handler->ShowBlockNumbers(fragment, true);
        }
    // With block numbers the tags of single atoms are left as they are.
    if (!blocks)
        for (ZVAtom* atom : atoms)
            SetAtomResidueID(show, atom);
}
