// A label read as a formula (element counts with multipliers) or as an element list.

#include "LabelParserText.h"

#include "GenericGroups.h"
#include "ResourceStrings.h"
#include "ZVAtom.h"
#include "ZVText.h"

#include "qkCharUtils.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool IsFormulaDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A position past the end of levels counts as level 0, so an empty or short list makes the rest of
// the text read as plain.
unsigned char LevelOf(const LabelBytes& levels, std::size_t i) { return i < levels.size() ? levels[i] : 0; }

// Past the end it gives 0, which no digit test accepts. The result is unsigned because
// std::isspace must not be handed a negative char.
unsigned char At(const std::string& s, std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; }

char DecimalPoint() { return IU_GetIntlChar(0); }

// Counts past this are refused anyway; reading stops growing them so that they stay finite.
constexpr double kCountCeiling = 1e7;

double MoreDigits(double number, unsigned char digit) { return std::min(number * 10 + (digit - '0'), kCountCeiling); }

// Brackets (and blank-separated parts) of a formula nest at most this deep.
constexpr int kMaxFormulaDepth = 32;
// Shared by both formula functions below, so the limit covers their nested calls taken together.
// It is changed through Nesting alone.
int gFormulaDepth = 0;

// Counts one level of bracket nesting while it lives.
class Nesting {
public:
    Nesting() { ++gFormulaDepth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    // The destructor runs on every return and also when an exception passes through, so a refused
    // label leaves the depth as it found it.
    ~Nesting() { --gFormulaDepth; }
    // The object has already counted itself here: 32 nested levels pass and the 33rd is refused.
    bool TooDeep() const { return gFormulaDepth > kMaxFormulaDepth; }
};

// Digits that are not superscript, with a fraction after a subscript decimal point.
double ReadCount(const std::string& s, std::size_t& pos, std::size_t end, const LabelBytes& levels)
{
    // Returns 0 both for no digits and for a written 0; the callers turn either into 1. pos ends
    // behind what was read.
    double count = 0;
    std::size_t digits = 0;
    while (pos < end && IsFormulaDigit(At(s, pos)) && LevelOf(levels, pos) != kLevelSuperscript) {
        count = MoreDigits(count, At(s, pos++));
        ++digits;
    }
    // The point counts when a digit stands on both sides of it, so a trailing point stays unread.
    // For "1.5" with a subscript point the result is 1 + 0.1 * 5.
    if (digits > 0 && pos + 1 < end && At(s, pos) == static_cast<unsigned char>(DecimalPoint()) &&
        LevelOf(levels, pos) == kLevelSubscript && IsFormulaDigit(At(s, pos + 1)) &&
        LevelOf(levels, pos + 1) != kLevelSuperscript) {
        ++pos;
        double scale = 0.1;
        while (pos < end && IsFormulaDigit(At(s, pos)) && LevelOf(levels, pos) != kLevelSuperscript) {
            count += scale * (At(s, pos++) - '0');
            scale /= 10;
        }
    }
    return count;
}

bool HasBracketPair(const std::string& s, std::size_t from)
{
    // The start is capped at the length because substr throws when it begins past the end.
    const std::string rest = s.substr(std::min(from, s.size()));
    const char* open = qk::StartOfFirstParen(rest.c_str());
    return open != nullptr && qk::CloseForFirstParen(open) != nullptr;
}

}  // namespace

// Reads a leading multiplier at level 0 and skips blanks on both sides, so "2 H2O" gives 2 and
// leaves pos on the H. A subscript or superscript digit ends the number. pos moves past blanks
// even when there is no number.
double ParseRepetitionNumber(const std::string& s, int& pos, const LabelBytes& levels)
{
    std::size_t at = static_cast<std::size_t>(std::max(pos, 0));
    while (at < s.size() && std::isspace(At(s, at)))
        ++at;
    double number = 0;
    while (at < s.size() && IsFormulaDigit(At(s, at)) && LevelOf(levels, at) == 0)
        number = MoreDigits(number, At(s, at++));
    if (at + 1 < s.size() && At(s, at) == static_cast<unsigned char>(DecimalPoint()) && LevelOf(levels, at) == 0 &&
        IsFormulaDigit(At(s, at + 1)) && LevelOf(levels, at + 1) == 0) {
        ++at;
        double scale = 0.1;
        while (at < s.size() && IsFormulaDigit(At(s, at)) && LevelOf(levels, at) == 0) {
            number += scale * (At(s, at++) - '0');
            scale /= 10;
        }
    }
    while (at < s.size() && std::isspace(At(s, at)))
        ++at;
    pos = static_cast<int>(at);
    // A missing number and a written 0 both mean one repetition.
    return number == 0 ? 1 : number;
}

// Reads the text up to the first blank, item by item, then calls itself for the rest. Entries are
// appended to out, and charge and radical are added to, so results build up over several calls. On
// false, out may still hold entries from before the failure.
bool ParseFormulaWithoutParens(double multiplier, const std::string& s, int start,
                               std::vector<std::pair<AtomTabEntry, double>>& out, const LabelBytes& origins,
                               const LabelBytes& levels, const AttachedChargeList& charges, int& charge, int& radical)
{
    const Nesting nesting;
    std::size_t pos = static_cast<std::size_t>(std::max(start, 0));
    // A bracket pair from here on is refused, since this function has no way to apply the count
    // behind it; the caller cuts the text before the bracket.
    if (nesting.TooDeep() || HasBracketPair(s, pos))
        return false;
    std::size_t end = s.find(' ', pos);
    if (end == std::string::npos)
        end = s.size();
    while (pos < end) {
        const AtomBondTable* nickname = nullptr;
        AtomTabEntry entry;
        // A nickname is tried before an element. The text is cut at end, so a nickname cannot
        // reach across the blank, while pos keeps its meaning for the full string.
        std::size_t taken = Parse__TestShortCut(s.substr(0, end), &nickname, pos);
        if (taken == 0)
            taken = Parse__TestElement(s, origins, levels, pos, end - pos, charges, entry, false);
        else if (nickname == nullptr)
            return false;
        if (taken == 0) {
            unsigned long consumed = 0;
            int c = 0;
            int r = 0;
            GetTextCharges(s, levels, pos, end - pos, &consumed, &c, &r);
            // What is neither nickname nor element must be a charge or radical mark, and it needs
            // at least one entry before it.
            if (consumed == 0 || out.empty())
                return false;
            // The product is clamped before the cast, because converting a double outside the
            // range of int is undefined.
            charge += static_cast<int>(std::clamp(c * multiplier, -kCountCeiling, kCountCeiling));
            radical += static_cast<int>(std::clamp(r * multiplier, -kCountCeiling, kCountCeiling));
            pos += consumed;
            continue;
        }
        pos += taken;
        double h = ReadCount(s, pos, end, levels);
        if (h == 0)
            h = 1;
        // A bond sign such as the one in C=O is stepped over and adds nothing to the counts, but
        // an element must follow. A sign at the very end is left for the charge test in the next
        // round.
        if (nickname == nullptr && h <= 1 && pos + 1 < end && (At(s, pos) == '=' || At(s, pos) == '-')) {
            AtomTabEntry scratch;
            if (Parse__TestElement(s, origins, levels, pos + 1, end - pos - 1, charges, scratch, false) == 0)
                return false;
            ++pos;
        }
        // The limit applies to the written count before the multiplier: 500 under a multiplier of
        // 10 passes as 5000, while 1000 fails. Clearing out also drops what earlier calls
        // collected.
        if (h > 999) {
            out.clear();
            return false;
        }
        h *= multiplier;
        if (nickname != nullptr) {
            // Each atom of the nickname gets the same count, so with a count of 2 a nickname of
            // four atoms adds four entries of 2.
            for (const AtomTabEntry& atom : nickname->atoms)
                out.emplace_back(atom, h);
        } else {
            out.emplace_back(entry, h);
        }
    }
    if (end < s.size()) {
        // The part behind the blank starts with its own number, cut to a whole one: for "5H2O" it
        // is read with multiplier 5, giving H 10 and O 5. A blank at the end leaves an empty rest,
        // which succeeds.
        int at = static_cast<int>(end + 1);
        const double n = ParseRepetitionNumber(s, at, levels);
        return ParseFormulaWithoutParens(static_cast<double>(static_cast<long>(n)), s, at, out, origins, levels,
                                         charges, charge, radical);
    }
    return true;
}

bool ParseFormulaWithPossibleParens(double multiplier, const std::string& formula, int start,
                                    std::vector<std::pair<AtomTabEntry, double>>& out, const LabelBytes& origins,
                                    const LabelBytes& levels, const AttachedChargeList& charges, int& charge,
                                    int& radical)
{
    const Nesting nesting;
    if (nesting.TooDeep())
        return false;
    // Unwanted characters become blanks instead of being removed, so each position still matches
    // origins and levels.
    std::string copy = formula;
    const char decimal = DecimalPoint();
    for (char& c : copy) {
        const unsigned char u = static_cast<unsigned char>(c);
        // The test for 0 is needed because strchr also finds the terminating zero of its list.
        const bool keep = std::isalnum(u) || c == decimal || std::isspace(u) || qk::IsDashedChar(u) ||
            (c != 0 && std::strchr("(){}[]=+:", c) != nullptr);
        if (!keep)
            c = ' ';
    }
    double coefficient = 1;
    int pos = start;
    // A leading number multiplies the whole formula. Nested calls start behind a bracket, at 1 or
    // later, and so skip this step.
    if (start == 0)
        coefficient = ParseRepetitionNumber(copy, pos, levels);
    while (pos < static_cast<int>(copy.size())) {
        const char* base = copy.c_str();
        const char* open = qk::StartOfFirstParen(base + pos);
        if (open == nullptr) {
            int at = pos;
            const double n = ParseRepetitionNumber(copy, at, levels);
            return ParseFormulaWithoutParens(multiplier * coefficient * n, copy, at, out, origins, levels, charges,
                                             charge, radical);
        }
        const char* close = qk::CloseForFirstParen(open);
        if (close == nullptr)
            return false;
        const int openAt = static_cast<int>(open - base);
        const int closeAt = static_cast<int>(close - base);
        // The prefix is cut before the bracket, and cutting at the end keeps positions unchanged.
        // In Ca(OH)2 this call adds Ca once.
        if (openAt > pos &&
            !ParseFormulaWithoutParens(multiplier * coefficient, copy.substr(0, openAt), pos, out, origins, levels,
                                       charges, charge, radical))
            return false;
        std::size_t after = static_cast<std::size_t>(closeAt) + 1;
        double count = ReadCount(copy, after, copy.size(), levels);
        if (count == 0)
            count = 1;
        // For Ca(OH)2 the count is 2, so the nested call over "OH" adds O 2 and H 2. Nested
        // brackets multiply their counts together.
        count *= coefficient;
        if (!ParseFormulaWithPossibleParens(count * multiplier, copy.substr(0, closeAt), openAt + 1, out, origins,
                                            levels, charges, charge, radical))
            return false;
        pos = static_cast<int>(after);
    }
    return true;
}

// Returns the full length when the whole label is a list, and 0 when nothing marks it as one, it
// has no items or it ends in a comma. At an item it cannot read it returns the length less the
// unread part; isNot is then left unset, though the sets may already hold earlier items.
unsigned long Parse_ElementList(const std::string& label, const ZVText* text, bool* isNot, std::set<int>* elements,
                                std::set<std::string>* generics)
{
    bool notList = false;
    bool marked = false;
    const unsigned long total = label.size();
    unsigned long a = total;
    unsigned long pos = 0;
    if (a >= 2 && qk::IsDashedChar(At(label, 0))) {
        notList = marked = true;
        pos = 1;
        a -= 1;
    } else if (a >= 5 && label.compare(0, 4, "NOT ") == 0) {
        notList = marked = true;
        pos = 4;
        a -= 4;
    } else if (a >= 5 && label.compare(0, 4, "NOT[") == 0) {
        notList = marked = true;
        pos = 3;
        a -= 3;
    }
    // The length test keeps a single "[" from serving as both opening and closing bracket.
    if (At(label, pos) == '[' && !label.empty() && label.back() == ']' && a >= 2) {
        marked = true;
        pos += 1;
        a -= 2;
    }
    if (a > 1) {
        if (qk::IsDashedChar(At(label, pos))) {
            notList = marked = true;
            pos += 1;
            a -= 1;
        } else if (a > 4 && label.compare(pos, 4, "NOT ") == 0) {
            notList = marked = true;
            pos += 4;
            a -= 4;
        }
    }
    int bonds = 0;
    if (text != nullptr)
        if (const auto* owner = dynamic_cast<const ZVAtom*>(text->GetLabelAtom()))
            bonds = static_cast<int>(owner->GetBonds().size());
    // The list is read as plain text: all levels and origins are 0 and there are no attached
    // charges.
    const LabelBytes flat(label.size(), 0);
    const AttachedChargeList none;
    int items = 0;
    bool afterComma = true;
    bool endsAfterComma = false;
    const unsigned long stop = pos + a;
    while (pos < stop) {
        while (pos < stop && At(label, pos) == ' ')
            ++pos;
        if (pos >= stop)
            break;
        // Items need a comma between them, and it must follow the item directly: in "N , O" the
        // blank after N ends the reading here.
        if (!afterComma)
            return total - (stop - pos);
        AtomTabEntry scratch;
        const unsigned long g =
            Parse__TestGeneric(label, flat, flat, pos, stop - pos, none, bonds, label.size(), scratch);
        const unsigned long e = Parse__TestElement(label, flat, flat, pos, stop - pos, none, scratch, true);
        unsigned long length = 0;
        // The generic wins when it is strictly longer; on a tie the text is taken as an element.
        if (e < g) {
            length = g;
            if (generics != nullptr)
                generics->insert(label.substr(pos, g));
        } else {
            int matched = 0;
            const int z = qk::qkPeriodicTable::m_pActiveTable->FindElement(label.substr(pos, stop - pos), &matched,
                                                                           false, nullptr);
            if (z == 0 || matched == 0)
                return total - (stop - pos);
            length = static_cast<unsigned long>(matched);
            if (elements != nullptr)
                elements->insert(z);
        }
        ++items;
        pos += length;
        afterComma = false;
        endsAfterComma = false;
        if (pos < stop && At(label, pos) == ',') {
            ++pos;
            marked = true;
            afterComma = true;
            endsAfterComma = true;
        }
    }
    if (isNot != nullptr)
        *isNot = notList;
    // A lone "N" has no comma, bracket or negation, so it gives 0 and can remain an ordinary atom
    // label. "N,O" and "[N]" give their full length.
    return marked && items > 0 && !endsAfterComma ? total : 0;
}
