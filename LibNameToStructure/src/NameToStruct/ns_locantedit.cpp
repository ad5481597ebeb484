// Edits of a token's locant map for merges and renamings: priming, element letters, omega and
// ortho locants, acid numbering, moving locants to another atom.
#include "nomToken.h"

#include "vrAtom.h"
#include "vrPeriodicTable.h"

#include <cctype>
#include <map>

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool EndsInAcid(const std::string& text) { return text.size() > 4 && text.compare(text.size() - 4, 4, "acid") == 0; }

}  // namespace

// Gives a locant only to an element other than carbon that occurs once in the molecule. With atoms
// C, N, O, O the counts are N 1 and O 2, so "n" is assigned and oxygen gets nothing, since "o"
// would be ambiguous.
void nomToken::AssignHeteroLocants()
{
    std::map<int, int> count;
    std::map<int, int> atomOf;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = mol.GetAtom(a)->GetElement();
        if (e == 6)
            continue;
        ++count[e];
        // Later atoms of the same element overwrite this entry, which does no harm because it is
        // read only where the count is 1.
        atomOf[e] = a;
    }
    for (const auto& [e, n] : count) {
        if (n != 1)
            continue;
        std::string symbol = kvrPTable.GetSymbol(e);
        for (char& c : symbol)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // emplace leaves a locant of the same text that is already in the map untouched.
        locants.emplace(symbol, atomOf[e]);
    }
}

// Each locant of atom from goes to atom to, and from stays reachable under the same text plus
// "hydro": "2" on from becomes "2" on to and "2hydro" on from. "prefhydro" keeps its atom.
void nomToken::MigrateLocants(int from, int to)
{
    const std::map<std::string, int32_t> old = locants;
    locants.clear();
    for (const auto& [text, atom] : old) {
        if (atom == from && text != "prefhydro") {
            locants.emplace(text, to);
            locants.emplace(text + "hydro", from);
        } else {
            locants.emplace(text, atom);
        }
    }
}

// Makes the acid numbering the plain one: {"1": 4, "1acid": 7, "2": 5} becomes {"1": 7, "2": 5}.
void nomToken::ActivateAcidLocants()
{
    std::map<std::string, int32_t> rebuilt;
    for (const auto& [text, atom] : locants)
        if (EndsInAcid(text))
            rebuilt.emplace(text.substr(0, text.size() - 4), atom);
    // Without an acid locant the ordinary numbering must stay as it is.
    if (rebuilt.empty())
        return;
    // Plain locants only fill the texts that the acid numbering left open.
    for (const auto& [text, atom] : locants)
        if (!rebuilt.count(text) && !EndsInAcid(text))
            rebuilt.emplace(text, atom);
    locants = rebuilt;
}

void nomToken::ClearNonNumericLocants()
{
    for (auto it = locants.begin(); it != locants.end();) {
        const std::string& t = it->first;
        // Besides texts that begin with a digit, those with a hyphen and "prefhydro" survive.
        if (!(!t.empty() && IsAsciiDigit(t[0])) && t.find('-') == std::string::npos && t != "prefhydro")
            it = locants.erase(it);
        else
            ++it;
    }
}

void nomToken::ClearNumericLocants()
{
    // Only the first character counts, so "3a" and "2'" go as well.
    for (auto it = locants.begin(); it != locants.end();)
        it = !it->first.empty() && IsAsciiDigit(it->first[0]) ? locants.erase(it) : std::next(it);
}

void nomToken::AssignOmegaLocants(int atom)
{
    if (atom == -1)
        atom = mol.GetNA() - 1;
    locants["w"] = atom;
    locants["omega"] = atom;
}

void nomToken::RemoveOmegaLocants()
{
    locants.erase("w");
    locants.erase("omega");
}

void nomToken::RemoveOrthoLocants()
{
    // Walks "o", "o'", "o''" and so on, and stops at the first one missing.
    for (std::string text = "o"; locants.erase(text) > 0; text += '\'') { }
}

void nomToken::PrimifyLocants()
{
    const std::map<std::string, int32_t> old = locants;
    locants.clear();
    for (const auto& [text, atom] : old) {
        const char first = text.empty() ? '\0' : text[0];
        // Texts with a capital first letter, such as "N", stay unprimed, as do those beginning
        // with neither a letter nor a digit.
        if (!(IsAsciiLetter(first) || IsAsciiDigit(first)) || (first >= 'A' && first <= 'Z')) {
            locants.emplace(text, atom);
            continue;
        }
        locants.emplace(text + "'", atom);
        // A single letter after the digits allows the prime in either place: "3a" yields both
        // "3a'" and "3'a", while "4aa" yields "4aa'" alone.
        if (text.size() >= 2 && IsAsciiDigit(first) && IsAsciiLetter(text.back()) &&
            !IsAsciiLetter(text[text.size() - 2]))
            locants.emplace(text.substr(0, text.size() - 1) + "'" + text.back(), atom);
    }
}

namespace {

// The Greek-letter locants, short and long form; zeta has no one-letter form.
const char* const kGreekLocants[][2] = {{"a", "alpha"}, {"b", "beta"},    {"g", "gamma"},
                                        {"d", "delta"}, {"e", "epsilon"}, {"", "zeta"}};

}  // namespace

void nomToken::ClearGreekLocants()
{
    for (const auto& row : kGreekLocants)
        for (const char* text : row)
            locants.erase(text);
}

// Letters follow the numeric locants if atom first has one, otherwise the atom order. The bound
// last applies to the atom order only.
void nomToken::AssignAlphabeticLocants(int first, int last, const std::string& suffix)
{
    auto assign = [this, &suffix](int row, int atom) {
        for (const char* text : kGreekLocants[row]) {
            locants[text] = atom;
            if (!suffix.empty())
                locants[std::string(text) + suffix] = atom;
        }
    };
    const int na = mol.GetNA();
    if (first < 0 || first >= na)
        return;
    const int number = AtomNumToNumericLocant(first);
    if (number < 0) {
        // With first 3 and last 5, alpha, beta and gamma go to atoms 3, 4 and 5.
        for (int row = 0; row < 6 && first + row <= last && first + row < na; ++row)
            assign(row, first + row);
        return;
    }
    assign(0, first);
    for (int row = 1; row < 6; ++row) {
        const int atom = LocantToAtomNum(std::to_string(number + row), false, false, nullptr);
        // A gap in the numbering ends the series, so no letter is given to an atom beyond it.
        if (atom == -1)
            break;
        assign(row, atom);
    }
}
