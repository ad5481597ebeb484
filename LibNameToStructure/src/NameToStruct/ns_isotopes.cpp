// Isotope labels: mass-number words ("32p", "125i"), the letters d and t after a locant or at
// the end of a name ("chloroform-d", "methane-d4"), and their counts. The labels standing after
// a finished token are put on its atoms: deuterium and tritium replace hydrogens, a specific
// isotope marks atoms of its element. A label that cannot be placed stays in the list, and the
// pipeline reports it as left over.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"
#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrMolecule.h"
#include "vrSymmetry.h"
#include "vrVal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsIsotopeLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsIsotopeMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsWholeNumber(const LigandNode* n, int* value)
{
    int v = 0;
    if (!IsIsotopeLocant(n) || !qk::IsInteger(n->name, &v))
        return false;
    *value = v;
    return true;
}

bool IsIsotopeDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// A mass number, an element symbol and an optional count: the element's atom with that mass
// number, or false. A sulfur nuclide ("35s") reads as one only where `sulfur` says the word
// stands as a label: elsewhere the same letters are an S descriptor at a locant.
bool ReadMassNumberWord(const std::string& text, int* element, int* mass, size_t* countAt, bool anyMass = false,
                        bool sulfur = false)
{
    if (!anyMass && (text.size() < 3 || !IsIsotopeDigit(text[0]) || !IsIsotopeDigit(text[1])))
        return false;
    // A number from 10 to 19 and a letter is a fusion locant ("11b"), not an isotope, unless
    // nothing can follow it as a locant would.
    if (!anyMass && !IsIsotopeDigit(text[2]) && text[0] < '2')
        return false;
    if (text.empty() || !IsIsotopeDigit(text[0]))
        return false;
    size_t i = 0;
    while (i < text.size() && IsIsotopeDigit(text[i]))
        ++i;
    const size_t digits = i;
    while (i < text.size() && IsAlpha(text[i]))
        ++i;
    const size_t letters = i - digits;
    const size_t count = i;
    while (i < text.size() && IsIsotopeDigit(text[i]))
        ++i;
    if (digits > 3 || letters < 1 || letters > 2 || i != text.size())
        return false;
    std::string symbol = text.substr(digits, letters);
    symbol[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0])));
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    const qk::qkElement* e = table ? table->LookupElement(symbol) : nullptr;
    if (!e || e->m_symbol != symbol || (e->m_atomicNumber == 16 && !sulfur))
        return false;
    const int m = qk::qkStrToInt(text.substr(0, digits).c_str());
    if (std::fabs(e->m_mass.GetValue() - m) > 10.0)
        return false;
    *element = e->m_atomicNumber;
    *mass = m;
    *countAt = count;
    return true;
}

bool IsHydrogenLabel(const LigandNode* n) { return n->subtype == kSubDeutero || n->subtype == kSubTritio; }

// Only labels, each with its locants, follow n to the end of the name ("-3-13C-18O",
// "-1,2-13C2-1,1-d2" after the first): a mass number word there is a label of its own, not a
// fusion locant. A hydrogen's letter counts only after its own locants ("-11b-d" is a fusion
// locant's deuterium). Labels that end their word before a salt word ("-1,1-d2 hydrochloride")
// end it as they would the name: a fusion locant never stands before a space.
bool nomLabelsEndTheName(const LigandNode* n)
{
    bool endsOnLabel = false;
    for (const LigandNode* x = n->next; x; x = x->next) {
        if (x->delimBefore == ' ')
            return endsOnLabel;
        const bool afterLocant = x->prev != n && IsIsotopeLocant(x->prev) && x->prev->BeginsWithDigit();
        if ((x->name == "d" || x->name == "t") && (IsIsotopeLocant(x) || x->type == kTypeIsotope) && afterLocant) {
            endsOnLabel = true;
            continue;
        }
        if (!IsIsotopeLocant(x) || x->HasAtoms())
            return false;
        int element = 0;
        int mass = 0;
        size_t countAt = 0;
        if (ReadMassNumberWord(x->name, &element, &mass, &countAt, true, nomIsSulfurNuclideWord(x)) && mass >= 10) {
            endsOnLabel = true;
            continue;
        }
        if (!x->BeginsWithDigit() || x->name.find_first_not_of("0123456789'") != std::string::npos)
            return false;
        // A hydrogen letter's count ("d2") ends the labels as the letter does.
        endsOnLabel =
            endsOnLabel && (x->prev->name == "d" || x->prev->name == "t") && (!x->next || x->next->delimBefore == ' ');
    }
    return endsOnLabel;
}

// An anion word after a group with an open bond (its "yl" ending not yet joined to its stem),
// which makes it an ester's acid part.
bool IsEsterAcidWord(const LigandNode* t)
{
    // The word's first token, after the space ("methyl 2-chloroacetate").
    const LigandNode* start = t;
    while (!start->spacedAnion && start->delimBefore != ' ' && start->prev)
        start = start->prev;
    const LigandNode* group = start->prev;
    if (!start->spacedAnion && start->delimBefore != ' ')
        return false;
    // Past the alcohol word's own labels ("ethyl-1,1-d2 acetate-2-13c").
    while (group && (group->type == kTypeIsotope || IsIsotopeLocant(group)))
        group = group->prev;
    if (!group)
        return false;
    if (group->type == kTypeSuffix && group->subtype == kSubYl)
        return true;
    return group->IsRootLike() && group->HasAttachOut() && group->TotalCharge() == 0;
}

bool IsExplicitHydrogen(const nomToken& t, int a)
{
    const vrAtom* atom = t.mol.GetAtom(a);
    return atom->GetElement() == 1 && atom->GetMassNumber() == 0;
}

// Restores the flag and the root atoms of the receiving token on every way out.
struct RestoreOnExit {
    nomToken& token;
    vrSet rootAtoms;
    bool restoreRoots = false;
    ~RestoreOnExit()
    {
        if (restoreRoots)
            token.rootAtoms = rootAtoms;
    }
};

}  // namespace

bool nomIsSulfurNuclideWord(const LigandNode* n)
{
    // "35s" with a count at most: 32 to 36 are the sulfur nuclides a name cites.
    const std::string& t = n->name;
    if (t.size() < 3 || !IsIsotopeDigit(t[0]) || !IsIsotopeDigit(t[1]) || t[2] != 's' ||
        t.find_first_not_of("0123456789", 3) != std::string::npos)
        return false;
    const int mass = (t[0] - '0') * 10 + (t[1] - '0');
    if (mass < 32 || mass > 36)
        return false;
    // A label follows a hyphen after a word ("methanethiol-35s", "methylsulfonyl-35s)") or after
    // its own plain locants ("-1-34s", "-1,2-34s2"); a descriptor opens its bracket ("(35s)-") or
    // follows other descriptors there ("(2r,35s)").
    const LigandNode* p = n->prev;
    const auto opens = [](char c) { return c == '(' || c == '[' || c == '{' || c == ',' || c == ' '; };
    if (!p || opens(n->delimBefore) || p->delimAfter != '-' || n->subtype == kSubClosed || p->type == kTypeStereo)
        return false;
    if (!IsIsotopeLocant(p))
        return true;
    return p->BeginsWithDigit() && p->name.find_first_not_of("0123456789'") == std::string::npos && p->prev &&
        !opens(p->delimBefore);
}

void Segment::PrepIsotopes()
{
    for (LigandNode* n = first; n; n = n->next) {
        int element = 0;
        int mass = 0;
        size_t countAt = 0;
        const bool wordLike = IsIsotopeLocant(n) || (n->type == kTypeTert && n->name == "t");
        // A label ending the name ("methane-13c") is no fusion locant; nor is one after its
        // locants or an "yl" ending that ends a word before the next ("-triyl-7-13c triacetate",
        // "methyl-13c benzoate"): a fusion locant stands before a hyphen, a comma or a bracket.
        const bool endsWord = n->next && n->next->delimBefore == ' ' && n->prev &&
            ((IsIsotopeLocant(n->prev) && n->prev->BeginsWithDigit() && n->prev->delimBefore != ' ') ||
             (n->prev->type == kTypeSuffix && n->prev->subtype == kSubYl));
        const bool endsName =
            n->prev && n->delimBefore != ' ' && (!n->next || endsWord || (wordLike && nomLabelsEndTheName(n)));
        if (wordLike && !n->HasAtoms() &&
            ReadMassNumberWord(n->name, &element, &mass, &countAt, endsName, nomIsSulfurNuclideWord(n)) &&
            (mass >= 10 || !endsName)) {
            const int a = n->mol.AddAtom(vrMolecule::MakeAtom(element, 0.0, 0.0, 0.0));
            n->mol.GetAtom(a)->SetMassNumber(mass);
            n->mol.Modified();
            // A count after the symbol labels that many atoms ("ethane-13c2").
            // (Four digits at most: no molecule has that many atoms of one element to label.)
            const std::string digits = n->name.substr(countAt);
            const int count = digits.empty() ? 1 : digits.size() > 4 ? 10000 : qk::qkStrToInt(digits.c_str());
            n->multiplier = count > 1 ? count : 1;
            n->explicitMultiplier = count > 1;
            n->type = kTypeIsotope;
            n->subtype = kSubUnknown;
            n->name.resize(countAt);
            continue;
        }
        // A hydrogen letter right after a word with only labels after it ("amino-d-15N",
        // "methyl-d-13C") is the word's: the mass number word after it is not read yet, so the
        // look past it below would find no word to fit.
        if (wordLike && (n->name == "d" || n->name == "t") && n->prev && n->delimBefore != ' ' &&
            !IsIsotopeLocant(n->prev) && n->next && nomLabelsEndTheName(n)) {
            n->type = kTypeIsotope;
            n->subtype = n->name == "d" ? kSubDeutero : kSubTritio;
        } else if (wordLike && (n->name == "d" || n->name == "t") && n->prev && n->delimBefore != ' ') {
            LigandNode* x = FindNextNonOrdinal(n, false);
            if (IsIsotopeMultiplier(x))
                x = x->next;
            if (x) {
                const bool oneAtom = x->NumAtoms() == 1;
                const int t = x->type;
                bool fits = x->IsSuffixlike() || t == kTypeIsotope || t == kTypeImine;
                fits = fits ||
                    ((t == kTypeLoveracid || t == kTypeAminoacid || t == kTypeReqineaminoacid ||
                      t == kTypeAminodiacid) &&
                     oneAtom);
                fits = fits || (t == kTypeRoot && x->subtype != kSubHydroroot && oneAtom);
                fits = fits || (x->subtype == kSubAminoacid && oneAtom);
                const int s = x->subtype;
                if (fits && s != kSubYl && s != kSubAne && s != kSubIne && s != kSubOxide) {
                    n->type = kTypeIsotope;
                    n->subtype = n->name == "d" ? kSubDeutero : kSubTritio;
                }
            }
        }
        if (n->type != kTypeIsotope || n->multiplier != 1 || n->explicitMultiplier || (!n->prev && !n->next))
            continue;
        if (n->BeginsWithDigit() && n->next && n->next->delimBefore != ' ') {
            LigandNode* x = FindNextNonOrdinal(n, false);
            if (!x) {
                if (!FindPriorNonOrdinal(n, false)) {
                    n = ReplaceWithNextLexName(n);
                    continue;
                }
            } else if (IsIsotopeMultiplier(x)) {
                LigandNode* y = x->next;
                int ignored = 0;
                const bool keeps = (y && (y->IsSuffixlike() || (y->IsRootLike() && y->subtype == kSubHydrochloride))) ||
                    (IsWholeNumber(n->next, &ignored) && x->value == 2);
                if (!keeps && CountPrevOrdinals(x, true, false) + CountPrevOrdinals(n, true, false) + 1 >= x->value) {
                    // The number belongs to the multiplier, not to the isotope.
                    n = ReplaceWithNextLexName(n);
                    continue;
                }
            }
        }
        LigandNode* c = n->next;
        int count = 0;
        if (!IsWholeNumber(c, &count) || c->delimBefore == ' ' || count < 1)
            continue;
        const int h = CountPrevOrdinals(n, true, false);
        if (h != 0 && h != count)
            continue;
        bool leave = false;
        // A count that ends its word is the label's ("methyl-d3 (S)-2-bromo-3-methylbutanoate"):
        // the numbers of the next word are not weighed against it.
        const bool endsItsWord = c->next && c->next->delimBefore == ' ';
        if (h == 1 && !endsItsWord) {
            int i = 0;
            LigandNode* w = c;
            int v = 0;
            while (IsWholeNumber(w, &v)) {
                ++i;
                w = w->next;
            }
            if (w && w->type == kTypeIsotope && w->subtype == kSubTritio && IsWholeNumber(w->next, &v) && v == i)
                leave = true;
        }
        if (!leave && !endsItsWord) {
            LigandNode* x = FindNextNonOrdinal(c, false);
            if (x) {
                int t = IsIsotopeMultiplier(x) ? x->value : x->multiplier;
                int v = 0;
                if (t == 1 && IsWholeNumber(x->next, &v))
                    t = v == 0 ? 1 : v;
                if (t >= 2 && CountPrevOrdinals(x, true, false) == t)
                    leave = true;
            }
        }
        if (leave)
            continue;
        n->multiplier = count;
        n->explicitMultiplier = true;
        DeleteNode(c, true);
    }
    // A group word followed only by nuclides of several elements, without locants ("cyano-13c-15n"
    // in its brackets): the later labels follow a label, not a word, and no later pass would see
    // them as waiting for it. The word takes them all now, each on the first free atom of its
    // element, as the closing isotope step would.
    if (first && first->IsRootLike() && first->HasAtoms() && first->next && first->next->next) {
        bool labelsOnly = true;
        for (const LigandNode* x = first->next; x && labelsOnly; x = x->next)
            labelsOnly = x->type == kTypeIsotope && !IsHydrogenLabel(x) && x->delimBefore != ' ';
        if (labelsOnly)
            MaybeMergeIsotope(first, nullptr, true);
    }
}

void Segment::MaybeMergeIsotope(LigandNode* t, LigandNode* after, bool force)
{
    if (!t || !t->HasAtoms())
        return;
    LigandNode* l = (after ? after : t)->next;
    while (l && IsIsotopeLocant(l) && l->name != "d" && l->name != "t")
        l = l->next;
    if (l && l->type == kTypeSuffix && (l->subtype == kSubAne || l->subtype == kSubIne))
        l = FindNextNonOrdinal(l, false);
    if (l && l->type == kTypeAcid && (l->subtype == kSubIc || l->subtype == kSubOus) && l->TotalAttachOut() == 3 &&
        l->FindAtomType(1) < 0)
        l = FindNextNonOrdinal(l, false);
    if (!l)
        return;
    if (IsIsotopeLocant(l) && (l->name == "d" || l->name == "t") && IsIsotopeLocant(l->prev) &&
        l->prev->BeginsWithDigit()) {
        l->type = kTypeIsotope;
        l->subtype = l->name == "d" ? kSubDeutero : kSubTritio;
    }
    if (l->type != kTypeIsotope)
        return;
    const bool located = IsIsotopeLocant(l->prev) && l->prev != t;
    if (located && !CheckPrevOrdinals(l->multiplier, l, *t, 0))
        return;
    if (!IsHydrogenLabel(l))
        force = true;

    RestoreOnExit restore{*t, t->rootAtoms};
    int count = l->multiplier;
    if (IsHydrogenLabel(l)) {
        restore.restoreRoots = true;
        nomToken* label =
            lexicon ? lexicon->LookForFirstLigand(l->subtype == kSubDeutero ? "deutero" : "tritio") : nullptr;
        if (!label)
            return;
        int explicitHydrogens = 0;
        vrSet bearers;
        for (int a = 0; a < t->NumAtoms(); ++a) {
            if (!IsExplicitHydrogen(*t, a))
                continue;
            ++explicitHydrogens;
            if (t->Natch(a) == 1)
                bearers.SetMem(t->Aatch(a, 0));
        }
        if (!located) {
            vrSet candidates;
            int room = t->TotalFreeValences(false, &candidates, 1);
            if (count > room && explicitHydrogens > 0) {
                candidates += bearers;
                t->rootAtoms += bearers;
                room += explicitHydrogens;
            }
            if (count > room && !t->functionalGroupAtoms.IsEmpty())
                room = t->TotalFreeValences(true, &candidates, 1);
            if (count > room && t->multiplier > 1 && count % t->multiplier == 0)
                count /= t->multiplier;
            if (count > room && t->rootAtoms.Count() < t->NumAtoms()) {
                t->rootAtoms.FillRange(0, t->NumAtoms() - 1);
                room = t->TotalFreeValences(false, &candidates, 1) + explicitHydrogens;
            }
            if (count > room)
                return;
            if (count != 1 && count != room - 1 && candidates.Count() != 1) {
                if (count != room)
                    t->arbitraryChoice = true;
            } else if (candidates.Count() > 1 && !t->AtomsAreEquivalent(candidates, count, 1)) {
                const int one = t->LocantToAtomNum("1", false, false, nullptr);
                if (!(count == 1 && t->IsSimpleMonoelementalRing(false)) || one < 0 ||
                    t->FreeValences(one, false, false) == 0)
                    t->arbitraryChoice = true;
            }
        }
        if (t->NumAtoms() == 1 && IsExplicitHydrogen(*t, 0)) {
            t->mol.GetAtom(0)->SetMassNumber(label->mol.GetAtom(0)->GetMassNumber());
            t->mol.Modified();
            t->name += "-" + l->name;
            DeleteNode(l, true);
            return;
        }
        MaybeRemoveNAlkanePrefix(t, nullptr);
        for (int k = 0; k < count; ++k) {
            LigandNode* c = IsIsotopeLocant(l->prev) && l->prev != t ? l->prev : nullptr;
            const int at = c ? t->LocantToAtomNum(c->name, false, false, nullptr) : -1;
            if (explicitHydrogens > 0) {
                int gone = -1;
                for (int a = 0; a < t->NumAtoms() && gone < 0; ++a)
                    if (IsExplicitHydrogen(*t, a) && (!c || (t->Natch(a) == 1 && t->Aatch(a, 0) == at)))
                        gone = a;
                if (gone >= 0) {
                    t->DeleteAtom(gone, false);
                    --explicitHydrogens;
                }
            }
            nomToken one(*label);
            t->MergeLigand(one, c ? c->name : std::string(), false, true, false, false);
            if (c) {
                l->name = c->name + (k == 0 ? "-" : ",") + l->name;
                DeleteNode(c, true);
            }
        }
    } else {
        // An ester's acid word ("methyl acetate-1-13C") takes its located label while its own
        // numbering stands; merged with the alcohol's group, "1" would be the methyl's.
        const bool esterAcid = IsEsterAcidWord(t);
        if (located && (t->type == kTypeCounterion || t->subtype == kSubCounterion) && !esterAcid)
            return;
        const vrAtom* labelAtom = l->HasAtoms() ? l->mol.GetAtom(0) : nullptr;
        if (!labelAtom)
            return;
        const int element = labelAtom->GetElement();
        vrSet atoms;
        int same = 0;
        for (int a = 0; a < t->NumAtoms(); ++a) {
            if (t->mol.GetAtom(a)->GetElement() != element)
                continue;
            ++same;
            if (t->mol.GetAtom(a)->GetMassNumber() == 0)
                atoms.SetMem(a);
        }
        if (same < count && t->multiplier > 1 && count % t->multiplier == 0)
            count /= t->multiplier;
        if (same < count || atoms.Count() < count)
            return;
        if (!located && !t->AtomsAreEquivalent(atoms, count, 1))
            t->arbitraryChoice = true;
        MaybeRemoveNAlkanePrefix(t, nullptr);
        for (int k = 0; k < count; ++k) {
            LigandNode* c = IsIsotopeLocant(l->prev) && l->prev != t ? l->prev : nullptr;
            int a = -1;
            if (c) {
                a = t->LocantToAtomNum(c->name, false, false, nullptr);
                // An ester's acid word numbers its acid oxygen for the alcohol's group; the
                // label's locant is the carbon that holds it.
                if (a >= 0 && esterAcid && t->mol.GetAtom(a)->GetElement() != element)
                    for (int i = 0; i < t->Natch(a); ++i)
                        if (atoms.IsMem(t->Aatch(a, i)) && t->Natch(a) == 1)
                            a = t->Aatch(a, i);
                if (a < 0 || !atoms.IsMem(a))
                    return;
            } else {
                for (int b = 0; b < t->NumAtoms() && a < 0; ++b)
                    if (atoms.IsMem(b))
                        a = b;
            }
            atoms.SetMem(a, false);
            t->mol.GetAtom(a)->SetMassNumber(labelAtom->GetMassNumber());
            t->mol.Modified();
            if (c) {
                l->name = c->name + (k == 0 ? "-" : ",") + l->name;
                DeleteNode(c, true);
            }
        }
    }
    t->name += "-" + l->name + std::to_string(l->multiplier);
    DeleteNode(l, true);
    MaybeMergeIsotope(t, after, force);
}

namespace {

// The descriptor of a bracket in front of a word: "2,2,2-2h3" gives its locants, the element, the
// mass number and the count; false for any other text ("(2h)" alone is indicated hydrogen).
bool ReadFrontDescriptor(std::string inside, std::vector<std::string>& locants, int& element, int& mass, int& count,
                         size_t& symbolEnd)
{
    locants.clear();
    const size_t dash = inside.find('-');
    if (dash != std::string::npos) {
        const std::string list = inside.substr(0, dash);
        size_t from = 0;
        while (from <= list.size()) {
            const size_t comma = std::min(list.find(',', from), list.size());
            const std::string one = list.substr(from, comma - from);
            if (one.empty() || !std::all_of(one.begin(), one.end(), IsIsotopeDigit))
                return false;
            locants.push_back(one);
            from = comma + 1;
        }
        inside = inside.substr(dash + 1);
    }
    size_t countAt = 0;
    // The bracket stands right before a letter, where an S descriptor would take a hyphen.
    if (!ReadMassNumberWord(inside, &element, &mass, &countAt, true, true))
        return false;
    const std::string countText = inside.substr(countAt);
    if (element == 1 && (countText.empty() || (mass != 2 && mass != 3)))
        return false;
    count = countText.empty() ? 1 : qk::qkStrToInt(countText.c_str());
    if (count < 1 || count > 99 || (!locants.empty() && static_cast<int>(locants.size()) != count))
        return false;
    symbolEnd = (dash == std::string::npos ? 0 : dash + 1) + countAt;
    return true;
}

// A bracketed descriptor in front of one word of a name of several ("methyl (2,2,2-2h3)acetate",
// "(1-13c)ethyl acetate") labels that word, not the whole compound: it moves after the word, in
// the form the label steps read there ("methyl acetate-2,2,2-d3", "ethyl-1-13c acetate"). A
// descriptor in front of a first word that is no group ("(2h3)acetic acid") stays, for the whole.
bool MoveWordFrontDescriptors(std::string& name)
{
    if (name.find(' ') == std::string::npos)
        return false;
    bool moved = false;
    for (size_t at = 0; at < name.size(); at = std::min(name.find(' ', at), name.size() - 1) + 1) {
        if (name[at] != '(')
            continue;
        const size_t close = name.find(')', at);
        if (close == std::string::npos || close + 1 >= name.size() || !IsAlpha(name[close + 1]))
            continue;
        const size_t wordEnd = std::min(name.find(' ', close), name.size());
        const std::string word = name.substr(close + 1, wordEnd - close - 1);
        if (word.find_first_of("()[]") != std::string::npos)
            continue;
        if (at == 0 && (wordEnd == name.size() || word.size() < 3 || word.compare(word.size() - 2, 2, "yl") != 0))
            continue;
        std::vector<std::string> locants;
        int element = 0, mass = 0, count = 0;
        size_t symbolEnd = 0;
        const std::string inside = name.substr(at + 1, close - at - 1);
        if (!ReadFrontDescriptor(inside, locants, element, mass, count, symbolEnd))
            continue;
        std::string descriptor = "-";
        for (size_t k = 0; k < locants.size(); ++k)
            descriptor += (k ? "," : "") + locants[k];
        if (!locants.empty())
            descriptor += "-";
        const size_t dash = inside.find('-');
        descriptor += element == 1 ? std::string(mass == 2 ? "d" : "t")
                                   : inside.substr(dash == std::string::npos ? 0 : dash + 1,
                                                   symbolEnd - (dash == std::string::npos ? 0 : dash + 1));
        if (count > 1)
            descriptor += std::to_string(count);
        name = name.substr(0, at) + word + descriptor + name.substr(wordEnd);
        moved = true;
    }
    return moved;
}

}  // namespace

bool nomSplitIsotopeDescriptor(const std::string& name, Lexicon& lexicon, std::string& rest, Segment& labels)
{
    {
        std::string moved = name;
        if (MoveWordFrontDescriptors(moved)) {
            rest = moved;
            return true;
        }
    }
    // "(13c)methane", "(2h3)methanol", "(1,1-2h2)ethanol": a bracket of locants, a mass number,
    // a symbol and a count in front of the name.
    if (name.size() < 5 || name[0] != '(')
        return false;
    const size_t close = name.find(')');
    if (close == std::string::npos || close + 1 >= name.size() || !IsAlpha(name[close + 1]))
        return false;
    const std::string inside = name.substr(1, close - 1);
    std::vector<std::string> locants;
    int element = 0;
    int mass = 0;
    int count = 0;
    size_t symbolEnd = 0;
    if (!ReadFrontDescriptor(inside, locants, element, mass, count, symbolEnd))
        return false;
    LigandNode* label = nullptr;
    if (element == 1) {
        const nomToken* word = lexicon.LookForFirstLigand(mass == 2 ? "deutero" : "tritio");
        if (!word)
            return false;
        label = new LigandNode(*word);
        label->name = mass == 2 ? "d" : "t";
    } else {
        const size_t dash = inside.find('-');
        const size_t from = dash == std::string::npos ? 0 : dash + 1;
        label = new LigandNode(inside.substr(from, symbolEnd - from), kTypeIsotope, kSubUnknown);
        const int a = label->mol.AddAtom(vrMolecule::MakeAtom(element, 0.0, 0.0, 0.0));
        label->mol.GetAtom(a)->SetMassNumber(mass);
        label->mol.Modified();
    }
    label->multiplier = count;
    label->explicitMultiplier = count > 1;
    for (const std::string& l : locants) {
        auto* node = new LigandNode(l, kTypeUnknown, kSubUnknown);
        node->delimBefore = labels.first ? ',' : '-';
        labels.Append(node);
    }
    label->delimBefore = '-';
    labels.Append(label);
    rest = name.substr(close + 1);
    return true;
}

namespace {

// "d", "t" or a mass number and a symbol, with a count after it: "d3", "13c2", "18o".
bool IsAcidWordNuclide(const std::string& token)
{
    size_t i = 0;
    if (!token.empty() && (token[0] == 'd' || token[0] == 't')) {
        i = 1;
    } else {
        while (i < token.size() && i < 3 && IsIsotopeDigit(token[i]))
            ++i;
        const size_t letters = i;
        while (i < token.size() && std::isalpha(static_cast<unsigned char>(token[i])) && i - letters < 2)
            ++i;
        if (letters == 0 || i == letters)
            return false;
    }
    while (i < token.size() && IsIsotopeDigit(token[i]))
        ++i;
    return i == token.size();
}

bool IsAcidWordLocants(const std::string& token)
{
    if (token.empty() || !IsIsotopeDigit(token[0]))
        return false;
    for (const char c : token)
        if (!IsIsotopeDigit(c) && !std::isalpha(static_cast<unsigned char>(c)) && c != ',' && c != '\'')
            return false;
    return true;
}

// Hyphen-led groups of locants and nuclides, a nuclide last: "-3,3,3-d3", "-2-13c".
bool IsWordDescriptor(const std::string& descriptor)
{
    bool fits = descriptor.size() > 1;
    std::string last;
    for (size_t from = 1; fits && from <= descriptor.size();) {
        const size_t dash = std::min(descriptor.find('-', from), descriptor.size());
        last = descriptor.substr(from, dash - from);
        fits = IsAcidWordNuclide(last) || IsAcidWordLocants(last);
        from = dash + 1;
    }
    return fits && IsAcidWordNuclide(last);
}

}  // namespace

bool nomMoveAcidWordIsotopeDescriptor(std::string& name)
{
    bool moved = false;
    for (size_t at = name.find("ic-"); at != std::string::npos; at = name.find("ic-", at + 2)) {
        const size_t word = name.find(" acid", at);
        if (word == std::string::npos)
            break;
        const size_t end = word + 5;
        if (end < name.size() && std::isalpha(static_cast<unsigned char>(name[end])))
            continue;
        const std::string descriptor = name.substr(at + 2, word - at - 2);
        if (descriptor.find(' ') != std::string::npos || !IsWordDescriptor(descriptor))
            continue;
        name = name.substr(0, at + 2) + " acid" + descriptor + name.substr(end);
        moved = true;
    }
    return moved;
}

bool nomSplitAcidHydrogenDescriptor(std::string& name, int& massNumber, int& count)
{
    // "... acid-d", "... acid-t", "... acid-d2" at the end of the name: the acid word's own
    // hydrogens, which take no locants.
    const size_t dash = name.rfind(" acid-");
    if (dash == std::string::npos)
        return false;
    const size_t letter = dash + 6;
    if (letter >= name.size() || (name[letter] != 'd' && name[letter] != 't'))
        return false;
    const std::string digits = name.substr(letter + 1);
    if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos ||
        (!digits.empty() && digits[0] == '0'))
        return false;
    massNumber = name[letter] == 'd' ? 2 : 3;
    count = digits.empty() ? 1 : std::stoi(digits);
    name.erase(dash + 5);
    return true;
}

namespace {

bool IsChalcogen(int element) { return element == 8 || element == 16 || element == 34 || element == 52; }

// Whether the chalcogen `o` is an acid's hydroxy-like atom: one neighbour besides hydrogens,
// by a single bond, which carries a double bond to a chalcogen.
bool IsAcidHydroxy(const vrMolecule& mol, int o)
{
    const vrAtom* atom = mol.GetAtom(o);
    if (!IsChalcogen(atom->GetElement()) || atom->GetCharge() != 0)
        return false;
    int centre = -1;
    const vrSet bonds = mol.Alpha_AB(o);
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        const int other = bond->GetAtom1() == o ? bond->GetAtom2() : bond->GetAtom1();
        if (mol.GetAtom(other)->GetElement() == 1)
            continue;
        if (centre >= 0 || bond->GetCode() != vrBondCodes::Single)
            return false;
        centre = other;
    }
    // Only a carbon acid's: a descriptor after " acid" speaks for the acid the word names, not
    // for a sulfo or phosphono group among its prefixes.
    if (centre < 0 || mol.GetAtom(centre)->GetElement() != 6)
        return false;
    const vrSet around = mol.Alpha_AB(centre);
    for (int b = around.NextMem(-1); b >= 0; b = around.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        const int other = bond->GetAtom1() == centre ? bond->GetAtom2() : bond->GetAtom1();
        if (other != o && bond->GetCode() == vrBondCodes::Double && IsChalcogen(mol.GetAtom(other)->GetElement()))
            return true;
    }
    return false;
}

}  // namespace

bool nomLabelAcidHydrogens(vrMolecule& mol, int massNumber, int count)
{
    std::vector<int> places;
    const int atoms = mol.GetNA();
    for (int o = 0; o < atoms; ++o) {
        if (!IsAcidHydroxy(mol, o))
            continue;
        for (int h = mol.GetValenceInfo()->NumImplicitHydrogens(o); h > 0; --h)
            places.push_back(o);
    }
    // The descriptor stands for every acid hydrogen: with fewer, which ones it means is unsaid.
    if (static_cast<int>(places.size()) != count)
        return false;
    for (int k = 0; k < count; ++k) {
        const int o = places[static_cast<size_t>(k)];
        const vrPoint3D& at = mol.GetAtom(o)->GetPos();
        vrAtom* hydrogen = vrMolecule::MakeAtom(1, at.x + 0.5, at.y + 0.5, at.z);
        hydrogen->SetMassNumber(massNumber);
        const int added = mol.AddAtom(hydrogen);
        mol.AddBond(vrMolecule::MakeBond(o, added, vrBondCodes::Single));
    }
    mol.Modified();
    return true;
}

bool nomSplitAcidGroupDescriptor(std::string& name, int& element, int& massNumber)
{
    // "...ic-18o acid" or "...ic-carboxy-13c acid" ending the name: one nuclide, no count.
    static const std::string word = " acid";
    if (name.size() < word.size() + 6 || name.compare(name.size() - word.size(), word.size(), word) != 0)
        return false;
    size_t end = name.size() - word.size();
    char symbol = name[end - 1];
    if (symbol != 'o' && symbol != 'c')
        return false;
    --end;
    size_t start = end;
    while (start > 0 && IsIsotopeDigit(name[start - 1]))
        --start;
    if (end - start != 2 || start < 1 || name[start - 1] != '-')
        return false;
    const int mass = qk::qkStrToInt(name.substr(start, end - start).c_str());
    size_t from = start - 1;
    // The carboxy carbon is named by its group ("benzoic-carboxy-13c acid"); an oxygen of the
    // acid needs no locant.
    static const std::string carboxy = "-carboxy";
    if (symbol == 'c') {
        if (from < carboxy.size() || name.compare(from - carboxy.size(), carboxy.size(), carboxy) != 0 || mass < 11 ||
            mass > 14 || mass == 12)
            return false;
        from -= carboxy.size();
    } else if (mass < 14 || mass > 20 || mass == 16) {
        return false;
    }
    if (from < 2 || name.compare(from - 2, 2, "ic") != 0) {
        // Other labels of the acid's word before it ("butanedioic-2-13c-18o acid"): the oxygen
        // label is still the one acid's, and of several acids they may make any one unlike.
        const size_t ic = name.rfind("ic-", from);
        if (symbol != 'o' || ic == std::string::npos || ic + 2 >= from ||
            !IsWordDescriptor(name.substr(ic + 2, from - ic - 2)))
            return false;
    }
    element = symbol == 'o' ? 8 : 6;
    massNumber = mass;
    name.erase(from, end + 1 - from);
    return true;
}

bool nomLabelAcidGroup(vrMolecule& mol, int element, int massNumber)
{
    int found = -1;
    // Several acids alike ("butanedioic-18o acid"): any of them is the one the label names, where
    // no other atom is labelled (the symmetry sees no mass numbers).
    std::vector<int> alike;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (mol.GetAtom(o)->GetElement() != 8 || !IsAcidHydroxy(mol, o))
            continue;
        // The hydroxy oxygen of the acid: an ester's or an anion's is no acid oxygen.
        bool hydrogen = mol.GetValenceInfo()->NumImplicitHydrogens(o) > 0;
        const vrSet around = mol.Alpha_AA(o);
        for (int h = around.NextMem(-1); h >= 0; h = around.NextMem(h))
            hydrogen = hydrogen || mol.GetAtom(h)->GetElement() == 1;
        if (!hydrogen)
            continue;
        alike.push_back(o);
        if (found < 0)
            found = o;
    }
    if (alike.size() > 1) {
        for (int a = 0; a < mol.GetNA(); ++a)
            if (mol.GetAtom(a)->GetMassNumber() != 0)
                return false;
        const vrSymmetry* symmetry = mol.GetSymmetry(8, 0);
        for (const int o : alike)
            if (!symmetry || symmetry->AtomsOrbitNumber(o) != symmetry->AtomsOrbitNumber(found))
                return false;
    }
    if (found >= 0 && element == 6) {
        // The acid's carbon: the oxygen's one neighbour that is no hydrogen.
        const vrSet around = mol.Alpha_AA(found);
        const int oxygen = found;
        found = -1;
        for (int c = around.NextMem(-1); c >= 0; c = around.NextMem(c))
            if (mol.GetAtom(c)->GetElement() == 6)
                found = c;
        if (found < 0 || mol.GetAtom(oxygen)->GetMassNumber() != 0)
            return false;
    }
    if (found < 0 || mol.GetAtom(found)->GetMassNumber() != 0)
        return false;
    mol.GetAtom(found)->SetMassNumber(massNumber);
    mol.Modified();
    return true;
}

namespace {

struct HalideWord {
    const char* word;
    const char* symbol;
    int element;
};
constexpr HalideWord kHalideWords[] = {
    {" fluoride", "f", 9}, {" chloride", "cl", 17}, {" bromide", "br", 35}, {" iodide", "i", 53}};

}  // namespace

bool nomSplitHalideIsotopeDescriptor(std::string& name, int& element, int& massNumber)
{
    for (const HalideWord& halide : kHalideWords) {
        const std::string word = std::string(halide.word) + "-";
        const size_t at = name.rfind(word);
        if (at == std::string::npos)
            continue;
        const std::string nuclide = name.substr(at + word.size());
        const size_t digits = nuclide.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string::npos || digits > 3 || nuclide.substr(digits) != halide.symbol)
            continue;
        element = halide.element;
        massNumber = std::stoi(nuclide.substr(0, digits));
        name.erase(at + word.size() - 1);
        return true;
    }
    return false;
}

bool nomMoveHalideWordIsotopeDescriptor(std::string& name)
{
    for (const HalideWord& halide : kHalideWords) {
        const size_t word = name.rfind(halide.word);
        if (word == std::string::npos || word + std::char_traits<char>::length(halide.word) != name.size())
            continue;
        const size_t stem = name.rfind("yl-", word);
        if (stem == std::string::npos || name.find(' ', stem) != word)
            continue;
        const std::string descriptor = name.substr(stem + 2, word - stem - 2);
        if (!IsWordDescriptor(descriptor))
            return false;
        name = name.substr(0, stem + 2) + halide.word + descriptor;
        return true;
    }
    return false;
}

bool nomLabelAcylHalogen(vrMolecule& mol, int element, int massNumber)
{
    int found = -1;
    for (int x = 0; x < mol.GetNA(); ++x) {
        if (mol.GetAtom(x)->GetElement() != element || mol.GetAtom(x)->GetMassNumber() != 0)
            continue;
        const vrSet around = mol.Alpha_AA(x);
        if (around.Count() != 1)
            continue;
        const int carbon = around.NextMem(-1);
        bool acyl = false;
        const vrSet bonds = mol.Alpha_AB(carbon);
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
            const vrBond* bond = mol.GetBond(b);
            const int other = bond->GetAtom1() == carbon ? bond->GetAtom2() : bond->GetAtom1();
            acyl = acyl || (bond->GetCode() == vrBondCodes::Double && IsChalcogen(mol.GetAtom(other)->GetElement()));
        }
        if (!acyl || mol.GetAtom(carbon)->GetElement() != 6)
            continue;
        if (found >= 0)
            return false;
        found = x;
    }
    if (found < 0)
        return false;
    mol.GetAtom(found)->SetMassNumber(massNumber);
    mol.Modified();
    return true;
}
