/*
 * Recognizes what begins at a given position of a chemical label: charges and radicals, an element
 * with its mass and hydrogens, a generic group, a dictionary nickname or an alternative group of
 * the document. Levels hold the script style by character index, and origins hold the positions
 * that attached charge records refer to. The Parse__Test functions return the number of characters
 * matched, 0 for none, while the Parse__Make functions return a new group object or null. Element
 * and generic matching collect charges written around the symbol, then add those attached to the
 * matched characters. A missing nickname dictionary counts as no match and is remembered for
 * ThrowMissingNicknameDictionary.
 */
#include "LabelRecognizers.h"

#include "GenericGroups.h"

#include "Document.h"
#include "ZVAltGroup.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "qkCharUtils.h"
#include "qkStringUtils.h"

#include <cctype>
#include <cstring>

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Past the end this yields 0, which is neither a digit nor a letter, so a look-ahead needs no
// bounds test against the label. Callers still compare with their own end, which may lie before
// the end of the label.
unsigned char At(const std::string& s, unsigned long i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; }

// A levels array shorter than the label is accepted: the characters beyond it count as level 0,
// which SymbolAt treats as plain.
unsigned char LevelAt(const LabelBytes& levels, unsigned long i) { return i < levels.size() ? levels[i] : 0; }

bool Superscript(const LabelBytes& levels, unsigned long i) { return LevelAt(levels, i) == kLevelSuperscript; }

bool Subscript(const LabelBytes& levels, unsigned long i) { return LevelAt(levels, i) == kLevelSubscript; }

// A count digit 1 to 9 that is not raised.
int CountDigitAt(const std::string& label, const LabelBytes& levels, unsigned long i, unsigned long end)
{
    // Takes one digit at most, so "12" gives 1 and leaves the 2 to the caller. The result 0 means
    // no count, and a written '0' gives the same result.
    const unsigned char c = At(label, i);
    if (i < end && c >= '1' && c <= '9' && !Superscript(levels, i))
        return c - '0';
    return 0;
}

// The active table is dereferenced without a test, so it must be set before an element is looked
// up.
const qk::qkPeriodicTable& Elements() { return *qk::qkPeriodicTable::m_pActiveTable; }

// The element record (not an isotope record) of an atomic number.
const qk::qkElement* ElementRecord(int z)
{
    const qk::qkPeriodicTable& table = Elements();
    return table.IsValid(z) ? &table.GetElements()[static_cast<std::size_t>(z)] : nullptr;
}

// The element whose symbol begins label[pos, end): a plain character followed by a styled one
// is a symbol alone, and so are two plain characters followed by a styled one.
const qk::qkElement* SymbolAt(const std::string& label, const LabelBytes& levels, unsigned long pos, unsigned long end)
{
    if (pos >= end)
        return nullptr;
    // Cutting the text keeps the lookup from joining characters of different style: for a plain
    // "C" followed by a raised "o" it sees "C" alone.
    unsigned long count = end - pos;
    if (LevelAt(levels, pos) == 0 && pos + 1 < end && LevelAt(levels, pos + 1) != 0)
        count = 1;
    else if (pos + 2 < end && LevelAt(levels, pos + 2) != 0)
        count = 2;
    return Elements().LookupElement(label.substr(pos, count));
}

// The first MissingService caught by LongestNicknameAt since the last reset. It is one slot shared
// by all callers in the program.
std::optional<MissingService> gMissingDictionary;

// Roman numerals I to VIII.
int RomanValue(const std::string& text)
{
    static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
    for (int i = 0; i < 8; ++i)
        if (text == numerals[i])
            return i + 1;
    return 0;
}

// A fixed valence after the symbol: "(III)" or "(iii)", or a superscript numeral. The
// characters taken, 0 for none.
unsigned long FixedValenceAt(const std::string& label, const LabelBytes& levels, unsigned long pos, unsigned long end,
                             int* valence)
{
    if (At(label, pos) == '(' && pos < end) {
        const std::size_t close = label.find(')', pos);
        if (close != std::string::npos && close < end) {
            const std::string inner = label.substr(pos + 1, close - pos - 1);
            std::string upper = inner;
            // The case must be uniform. "(III)" and "(iii)" pass, but "(Ii)" fails, and so does
            // "(CH3)", because a digit is neither upper nor lower case. Empty brackets start with
            // both flags false.
            bool allUpper = !inner.empty();
            bool allLower = !inner.empty();
            for (char& c : upper) {
                allUpper = allUpper && std::isupper(static_cast<unsigned char>(c));
                allLower = allLower && std::islower(static_cast<unsigned char>(c));
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            if ((allUpper || allLower) && RomanValue(upper) > 0) {
                *valence = RomanValue(upper);
                // Both brackets are counted: "(III)" takes 5 characters.
                return close + 1 - pos;
            }
        }
        // Brackets that hold no numeral are left untouched for the caller, and *valence keeps its
        // value.
        return 0;
    }
    unsigned long i = pos;
    std::string upper;
    while (i < end && Superscript(levels, i) && std::strchr("IVivx", At(label, i)) != nullptr && At(label, i) != 'x') {
        upper += static_cast<char>(std::toupper(At(label, i)));
        ++i;
    }
    if (upper.empty() || RomanValue(upper) == 0)
        return 0;
    // A lone raised "i" is not read as valence 1, while a raised "I" or "ii" is accepted.
    if (i - pos == 1 && At(label, pos) == 'i')
        return 0;
    *valence = RomanValue(upper);
    return i - pos;
}

}  // namespace

// ---- charges ----

void GetTextCharges(const std::string& label, const LabelBytes& levels, unsigned long start, unsigned long length,
                    unsigned long* consumed, int* charge, int* radicals)
{
    *consumed = 0;
    // charge and radicals are running totals that are added to and not cleared, so the caller must
    // set them to 0 before its first call. An empty range leaves both unchanged and consumes
    // nothing.
    const unsigned long end = std::min<unsigned long>(start + length, label.size());
    if (start >= end)
        return;
    // Number before sign, all raised: "2-" adds -2 and consumes 2 characters. Raised digits with
    // no raised sign after them, such as the 13 before a C, fall through unconsumed, which lets
    // Parse__FindElement read them as a mass.
    if (length >= 2 && IsDigit(At(label, start)) && Superscript(levels, start)) {
        unsigned long i = start;
        int number = 0;
        while (i < end && IsDigit(At(label, i)) && Superscript(levels, i))
            number = number * 10 + (At(label, i++) - '0');
        const unsigned char sign = At(label, i);
        if (i < end && (sign == '+' || qk::IsDashedChar(sign)) && Superscript(levels, i)) {
            *charge += sign == '+' ? number : -number;
            *consumed = i + 1 - start;
            return;
        }
    }
    // Finds the last letter of the range, or start - 1 when there is none. A dash that is not
    // raised counts as a minus only if no letter follows it, so the dash that opens "-CH3" is not
    // taken as a charge. Signed indexes let the loop and the start - 1 value work when start is 0.
    long last = static_cast<long>(start) - 1;
    for (long i = static_cast<long>(end) - 1; i >= static_cast<long>(start); --i)
        if (std::isalpha(At(label, static_cast<unsigned long>(i)))) {
            last = i;
            break;
        }
    int value = 0;
    int radical = 0;
    bool negative = false;
    unsigned long i = start;
    // Signs, colons and bullets may be mixed and repeated: "++" gives 2, "--" gives -2, and a
    // colon adds two radicals where a bullet adds one. Plus and minus both raise value, and a
    // single minus makes the whole sum negative.
    for (; i < end; ++i) {
        const unsigned char c = At(label, i);
        if (c == '+') {
            ++value;
        } else if (qk::IsDashedChar(c) && !Subscript(levels, i) &&
                   (Superscript(levels, i) || static_cast<long>(i) >= last)) {
            ++value;
            negative = true;
        } else if (c == ':') {
            radical += 2;
        } else if (qk::IsBulletChar(c)) {
            radical += 1;
        } else {
            break;
        }
    }
    // Sign before number, all raised: "+2" replaces the value 1 with 2. The character before the
    // digit must be raised too, and a repeated sign such as "++" does not take a number.
    if (value == 1 && i < end && At(label, i) >= '1' && At(label, i) <= '9' && Superscript(levels, i) && i > start &&
        Superscript(levels, i - 1)) {
        unsigned long j = i;
        int number = 0;
        while (j < end && j < i + 2 && IsDigit(At(label, j)) && Superscript(levels, j))
            number = number * 10 + (At(label, j++) - '0');
        // With a third raised digit the number is not taken at all; the digits stay unconsumed and
        // the sign counts as 1.
        if (!(j < end && IsDigit(At(label, j)) && Superscript(levels, j))) {
            value = number;
            i = j;
        }
    }
    *consumed = i - start;
    *charge += negative ? -value : value;
    *radicals += radical;
}

// ---- elements ----

void Parse__FindElement(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                        unsigned long start, unsigned long length, unsigned long& matched,
                        const AttachedChargeList& charges, AtomTabEntry& entry, int* valence, bool hydrogenPrefix)
{
    // The parts are read in a fixed order: charge, mass, symbol, fixed valence, hydrogens, charge,
    // spaces. When no element is found, matched stays 0 and entry is not written, so callers must
    // test matched first.
    matched = 0;
    if (valence != nullptr)
        *valence = -1;
    const unsigned long end = std::min<unsigned long>(start + length, label.size());
    int charge = 0;
    int radicals = 0;
    unsigned long q = 0;
    // A charge is tried before the mass because both may start with raised digits; the sign after
    // them decides. Taking the smaller of start and end keeps the unsigned subtraction from
    // wrapping when start lies past the end.
    GetTextCharges(label, levels, start, end - std::min(start, end), &q, &charge, &radicals);
    unsigned long pos = start + q;

    // Reads raised digits and moves the given position past them, returning 0 when there are none.
    // A raised "m" after the number is skipped and not recorded, so a raised "99m" gives 99.
    const auto readMass = [&](unsigned long& at) {
        int mass = 0;
        while (at < end && IsDigit(At(label, at)) && Superscript(levels, at))
            mass = mass * 10 + (At(label, at++) - '0');
        if (mass > 0 && at < end && At(label, at) == 'm' && Superscript(levels, at))
            ++at;
        return mass;
    };
    int mass = readMass(pos);
    if (pos >= end)
        return;
    const qk::qkElement* record = SymbolAt(label, levels, pos, end);
    if (record == nullptr)
        return;
    // Without a written mass, the mass of the found record is used, which keeps the isotope of a
    // symbol that has its own record. A written mass must be a known isotope of the element,
    // otherwise the parse ends with a ParseError at start.
    const auto checkMass = [&](const qk::qkElement* found, int& isotope) {
        if (isotope == 0) {
            isotope = found->m_isotopeMassNumber;
            return;
        }
        // The record found may itself be an isotope record, so the isotope is looked up through
        // the element record of its atomic number.
        const qk::qkElement* element = ElementRecord(found->m_atomicNumber);
        if (element == nullptr || element->GetIsotope(isotope) == nullptr)
            throw ParseError(label, static_cast<int>(start), 6);
    };
    checkMass(record, mass);
    pos += record->m_symbol.size();
    int fixed = -1;
    pos += FixedValenceAt(label, levels, pos, end, &fixed);

    int hydrogens = 0;
    bool prefixed = false;
    // Handles hydrogens written before their atom: in "H2N" the count is 2 and the record becomes
    // N with 2 hydrogens. A hydrogen that carries a mass is excluded, since its isotope would be
    // lost in a plain hydrogen count.
    if (hydrogenPrefix && record->m_atomicNumber == 1 && mass == 0 && pos < end) {
        const unsigned long afterH = pos;
        unsigned long at = pos;
        int count = 1;
        if (const int digit = CountDigitAt(label, levels, at, end)) {
            count = digit;
            ++at;
        }
        // The following atom may have its own raised mass, which comes after the hydrogen count
        // and before the symbol.
        int nextMass = readMass(at);
        const qk::qkElement* next =
            !NicknameBeginsAt(label.substr(0, end), at) ? SymbolAt(label, levels, at, end) : nullptr;
        // A count after the second symbol cancels this reading: "H2N2" matches the H alone here
        // and leaves "2N2". The digit test adds the case of '0', which CountDigitAt does not
        // report; raised digits are allowed because they may belong to a charge.
        if (next != nullptr && CountDigitAt(label, levels, at + next->m_symbol.size(), end) == 0 &&
            !(IsDigit(At(label, at + next->m_symbol.size())) && at + next->m_symbol.size() < end &&
              !Superscript(levels, at + next->m_symbol.size()))) {
            checkMass(next, nextMass);
            record = next;
            mass = nextMass;
            hydrogens = count;
            prefixed = true;
            pos = at + next->m_symbol.size();
        } else {
            pos = afterH;
        }
    }

    unsigned long taken = 0;
    GetTextCharges(label, levels, pos, end - std::min(pos, end), &taken, &charge, &radicals);
    pos += taken;
    // Hydrogens after the symbol, as in "CH3". They are taken only directly after it, so in "N+H3"
    // the match ends after the sign. The nickname test comes first so that a nickname beginning
    // with H is not split; the label is cut at end so that it cannot match beyond the range.
    if (!prefixed && taken == 0 && pos < end && !NicknameBeginsAt(label.substr(0, end), pos)) {
        const qk::qkElement* h = SymbolAt(label, levels, pos, end);
        // An isotope of hydrogen is not folded into the count, and neither is an H after another
        // hydrogen.
        if (h != nullptr && h->m_atomicNumber == 1 && h->m_isotopeMassNumber == 0 && h->m_symbol == "H" &&
            record->m_atomicNumber != 1) {
            ++pos;
            hydrogens = 1;
            if (const int digit = CountDigitAt(label, levels, pos, end)) {
                hydrogens = digit;
                ++pos;
            }
        }
    }
    taken = 0;
    // A second reading picks up a charge written after the hydrogens, as in "NH4+", and adds it to
    // the same totals.
    GetTextCharges(label, levels, pos, end - std::min(pos, end), &taken, &charge, &radicals);
    pos += taken;
    // Trailing spaces belong to the match, so Parse__MakeElement still sees the full length
    // matched for "CH3 ".
    while (pos < end && std::isspace(At(label, pos)))
        ++pos;

    matched = pos - start;
    int attachedCharge = 0;
    int attachedRadical = 0;
    // This must follow the computation of matched, since records attached to any matched
    // character, including hydrogens and spaces, are added to the written charge.
    charges.GetCharges(origins, start, matched, &attachedCharge, &attachedRadical);
    // The symbol is taken from the atomic number and not from the label, so an isotope with its
    // own symbol is stored as the element plus a mass.
    entry.symbol = Elements().GetSymbol(record->m_atomicNumber);
    entry.element = static_cast<std::int16_t>(record->m_atomicNumber);
    entry.isotope = static_cast<std::int16_t>(mass);
    entry.hydrogens = static_cast<std::int16_t>(hydrogens);
    entry.radicals = static_cast<std::uint8_t>(radicals + attachedRadical);
    entry.charge = static_cast<std::int8_t>(charge + attachedCharge);
    entry.bonds.clear();
    if (valence != nullptr)
        *valence = fixed;
}

unsigned long Parse__TestElement(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                 unsigned long start, unsigned long length, const AttachedChargeList& charges,
                                 AtomTabEntry& entry, bool hydrogenPrefix)
{
    unsigned long matched = 0;
    Parse__FindElement(label, origins, levels, start, length, matched, charges, entry, nullptr, hydrogenPrefix);
    return matched;
}

// Hydrogens in front of the atom are accepted here. The caller receives a new object, or null with
// *matched at 0, and a ParseError for an unknown isotope passes through.
LabelGroupElement* Parse__MakeElement(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                      unsigned long start, unsigned long length, unsigned long* matched,
                                      const AttachedChargeList& charges, int substituents, int substituentCount)
{
    AtomTabEntry entry;
    int valence = -1;
    Parse__FindElement(label, origins, levels, start, length, *matched, charges, entry, &valence, true);
    if (*matched == 0)
        return nullptr;
    int freeSites = 0;
    bool exact = false;
    // Free sites are given only when the element fills the whole requested length; a partial match
    // gets 0. Mode 3 also marks the number as exact, and modes other than 1 to 3 leave it at 0.
    if (*matched == length) {
        if (substituents == 1 || substituents == 2)
            freeSites = substituentCount;
        else if (substituents == 3) {
            freeSites = substituentCount;
            exact = true;
        }
    }
    return new LabelGroupElement(entry.element, entry.hydrogens, entry.charge, entry.radicals,
                                 charges.GetLonePairs(origins, start, *matched), entry.isotope, freeSites, valence,
                                 exact, static_cast<int>(start));
}

// ---- generic groups ----

unsigned long Parse__TestGeneric(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                 unsigned long start, unsigned long length, const AttachedChargeList& charges,
                                 int bondCount, unsigned long minimumLength, AtomTabEntry& entry)
{
    const unsigned long end = std::min<unsigned long>(start + length, label.size());
    if (start >= end)
        return 0;
    int charge = 0;
    int radicals = 0;
    unsigned long q = 0;
    GetTextCharges(label, levels, start, end - start, &q, &charge, &radicals);
    int index = -1;
    unsigned long matched = 0;
    bool numbered = false;
    // The fourth argument tells whether the name stands at the very start of the label with no
    // charge before it.
    Parse__FindGeneric(label.substr(start + q, end - start - q), &index, &matched, start == 0 && q == 0, &numbered);
    if (index < 0 || matched == 0)
        return 0;
    const std::string& name = GenericNames()[static_cast<std::size_t>(index)];
    // A name of several letters without a number needs at least minimumLength matched characters
    // and fewer than two bonds. One-letter and numbered names are exempt.
    if (!numbered && name.size() != 1 && !(matched >= minimumLength && bondCount < 2))
        return 0;
    std::string symbol = label.substr(start + q, matched);
    unsigned long pos = start + q + matched;
    unsigned long taken = 0;
    GetTextCharges(label, levels, pos, end - pos, &taken, &charge, &radicals);
    pos += taken;
    int hydrogens = 0;
    // One or two digits that are not raised become part of the symbol, also when a charge stands
    // between name and digits. Three or more reject the whole match: "12" is appended, "123"
    // returns 0.
    if (pos < end && IsDigit(At(label, pos)) && !Superscript(levels, pos)) {
        unsigned long digits = 0;
        while (pos + digits < end && IsDigit(At(label, pos + digits)) && !Superscript(levels, pos + digits))
            ++digits;
        if (digits > 2)
            return 0;
        symbol += label.substr(pos, digits);
        // Otherwise hydrogens may follow directly, with one count digit, under the same nickname
        // test as for elements.
        pos += digits;
    } else if (taken == 0 && pos < end && !NicknameBeginsAt(label.substr(0, end), pos)) {
        const qk::qkElement* h = Elements().LookupElement(label.substr(pos, end - pos));
        if (h != nullptr && h->m_atomicNumber == 1 && h->m_symbol == "H") {
            ++pos;
            hydrogens = 1;
            if (const int digit = CountDigitAt(label, levels, pos, end)) {
                hydrogens = digit;
                ++pos;
            }
        }
    }
    int attachedCharge = 0;
    int attachedRadical = 0;
    charges.GetCharges(origins, start, pos - start, &attachedCharge, &attachedRadical);
    // Starting from a fresh entry drops values the caller left in it. The early returns above
    // happen before this, so a failed test leaves entry unchanged.
    entry = AtomTabEntry();
    entry.symbol = symbol;
    entry.element = 200;
    entry.hydrogens = static_cast<std::int16_t>(hydrogens);
    entry.radicals = static_cast<std::uint8_t>(radicals + attachedRadical);
    entry.charge = static_cast<std::int8_t>(charge + attachedCharge);
    return pos - start;
}

LabelGroupGeneric* Parse__MakeGeneric(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                      unsigned long start, unsigned long length, unsigned long* matched,
                                      const AttachedChargeList& charges)
{
    AtomTabEntry entry;
    *matched = Parse__TestGeneric(label, origins, levels, start, length, charges, 1, label.size(), entry);
    // With the label size as minimum length, an unnumbered name of several letters is accepted
    // only if it covers the whole label: 3 characters matched in a label of 5 give null.
    return *matched != 0 ? new LabelGroupGeneric(entry) : nullptr;
}

// ---- nicknames ----

std::optional<std::pair<std::string, const AtomBondTable*>> LongestNicknameAt(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // Nothing is returned unless the dictionary both finds a name and can supply its entry. The
    // table pointer is passed on as received, may be null and is not freed here.
    ZvTextObjectService& dictionary = ZvServices::TextObjects().Get();
    try {
        const auto found = dictionary.GetLongestMatchingNickname(text);
        if (!found || found->first.empty())
            return std::nullopt;
        const ZVXDocument* content = nullptr;
        const AtomBondTable* table = nullptr;
        if (!dictionary.GetNickname(found->first, &content, &table))
            return std::nullopt;
        return std::make_pair(found->first, table);
    } catch (const MissingService& missing) {
        // Keeping the first failure lets matching go on as if there were no nickname, so labels
        // that need none can still be recognized. Later failures do not overwrite it.
        if (!gMissingDictionary)
            gMissingDictionary = missing;
        return std::nullopt;
    }
}

bool NicknameBeginsAt(const std::string& text, std::size_t position)
{
    return position < text.size() && LongestNicknameAt(text.substr(position)).has_value();
}

// Call this before a new parse; otherwise a failure recorded earlier could be thrown for a label
// that had nothing to do with it.
void ResetMissingNicknameDictionary() { gMissingDictionary.reset(); }

void ThrowMissingNicknameDictionary()
{
    if (gMissingDictionary) {
        // The slot is cleared before the throw, so a failure is reported once and a second call
        // does nothing.
        const MissingService missing = *gMissingDictionary;
        gMissingDictionary.reset();
        throw missing;
    }
}

unsigned long Parse__TestShortCut(const std::string& text, const AtomBondTable** table, unsigned long position)
{
    if (position >= text.size())
        return 0;
    const auto found = LongestNicknameAt(text.substr(position));
    if (!found)
        return 0;
    const std::string& name = found->first;
    // The smaller size keeps the start of substr within the text even if the dictionary name is
    // longer than what remains.
    const std::string rest = text.substr(position + std::min(name.size(), text.size() - position));
    double number = 0;
    // These limits apply when everything after the nickname is a number. A name that ends in a
    // digit is refused because its own digits would run into the count.
    if (!rest.empty() && qk::IsNumeric(rest, &number)) {
        if (IsDigit(static_cast<unsigned char>(name.back())))
            return 0;
        const double atoms = found->second != nullptr ? static_cast<double>(found->second->atoms.size()) : 0;
        // Limits the expanded size to 256 atoms: with 12 atoms a count of 21 gives 252 and passes,
        // 22 gives 264 and is refused. Without a table the atoms count as 0, so no limit applies.
        if (number * atoms > 256)
            return 0;
    }
    if (table != nullptr)
        *table = found->second;
    // The number is checked but not included in the length, and *table is written only on success.
    return name.size();
}

// Takes the longest nickname at the start of text without the count checks of Parse__TestShortCut.
// The caller receives a new object, or null with *length at 0.
LabelGroupReal* Parse__MakeShortCut(const std::string& text, unsigned long* length, const ZVText*)
{
    const auto found = LongestNicknameAt(text);
    if (!found) {
        *length = 0;
        return nullptr;
    }
    *length = found->first.size();
    return new LabelGroupNickname(found->first, found->second);
}

// ---- alternative groups ----

namespace {

std::string LongestAltGroupName(const Document* document, const std::string& text)
{
    std::string best;
    if (document == nullptr || document->AllObjects() == nullptr)
        return best;
    for (const ZVAltGroup* group : document->AllObjects()->RefreshCachedAltGroups()) {
        const std::string& name = group->GetText();
        // The name must be a prefix of the text, and a longer one wins whatever the order of the
        // groups. Empty names are skipped, and among equal names the first is kept.
        if (!name.empty() && name.size() > best.size() && text.compare(0, name.size(), name) == 0)
            best = name;
    }
    return best;
}

}  // namespace

unsigned long Parse__TestAltGroup(const Document* document, const std::string& text)
{
    return LongestAltGroupName(document, text).size();
}

LabelGroupAltGroup* Parse__MakeAltGroup(const Document* document, const std::string& text, unsigned long* length)
{
    const std::string name = LongestAltGroupName(document, text);
    *length = name.size();
    return name.empty() ? nullptr : new LabelGroupAltGroup(name);
}

// ---- attached charges ----

void AttachedChargeList::GetCharges(const std::vector<unsigned char>& origins, unsigned long start,
                                    unsigned long length, int* charge, int* radical) const
{
    *charge = 0;
    *radical = 0;
    // Records are matched by origin value, not by label index: with origins 0, 1, 4 a record at
    // position 4 belongs to index 2. Two label characters with the same origin count the record
    // twice. Unlike GetTextCharges, the outputs start at 0 here.
    for (unsigned long i = start; i < start + length && i < origins.size(); ++i)
        for (const Record& record : records)
            if (record.position == origins[i]) {
                if (record.kind == kAttachedRadical)
                    *radical += record.value;
                else if (record.kind == kAttachedCharge)
                    *charge += record.value;
            }
}

// A radical record with value 0 stands for a lone pair. GetCharges adds nothing for it, so the two
// methods do not count the same record twice.
int AttachedChargeList::GetLonePairs(const std::vector<unsigned char>& origins, unsigned long start,
                                     unsigned long length) const
{
    int pairs = 0;
    for (unsigned long i = start; i < start + length && i < origins.size(); ++i)
        for (const Record& record : records)
            if (record.position == origins[i] && record.kind == kAttachedRadical && record.value == 0)
                ++pairs;
    return pairs;
}
