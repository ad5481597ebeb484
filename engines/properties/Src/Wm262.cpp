/*
 * Parses a molecular formula into counts per atomic number and rewrites the text in a fixed order:
 * carbon, hydrogen, then the other elements by symbol. The counts stay in Summary_from_new_code
 * until the next parse. Rebuild reads them back to build the text, after Wm266 has sorted
 * Index_for_mark262. Symbols come from Wm159::Atom_inf, so that table must be filled first.
 */
#include "Wm262.h"

#include "Common.h"
#include "Wm01.h"
#include "Wm159.h"
#include "Wm266.h"

namespace Wm262 {

std::array<int16_t, 105> Summary_from_database_code{};
std::array<int16_t, 105> Summary_from_new_code{};
std::array<int16_t, 105> Index_for_mark262{};

namespace {

constexpr size_t kFormulaCapacity262 = 255;
constexpr size_t kCountDigits = 3;
constexpr int16_t kMaxElementCount = 254;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The count is written even when it is 1, so "CH4" comes back as "C1 H4".
void Append(std::string& formula, int16_t number, bool blank)
{
    int16_t const count = Summary_from_new_code[static_cast<size_t>(number)];
    if (count <= 0)
        return;
    std::string piece = blank ? " " : "";
    piece += Wm159::Atom_inf[static_cast<size_t>(number)].Element_symbol + std::to_string(count);
    formula = Wm01::Capped(formula + piece, kFormulaCapacity262);
}

void Rebuild(std::string& formula)
{
    for (int16_t z = 1; z <= Wm159::kLastElement; ++z)
        Index_for_mark262[static_cast<size_t>(z)] = z;
    Shell2_atom_labels(Wm159::kLastElement);
    formula.clear();
    Append(formula, 6, false);
    Append(formula, 1, true);
    for (int i = 1; i <= Wm159::kLastElement; ++i) {
        int16_t const z = Index_for_mark262[static_cast<size_t>(i)];
        if (z != 1 && z != 6)
            Append(formula, z, true);
    }
}

}  // namespace

int16_t Atom_number(std::string const& symbol)
{
    if (symbol.empty() || symbol.size() > Wm159::AtomInformation::kSymbolCapacity)
        return 0;
    for (int16_t z = 1; z <= Wm159::kLastElement; ++z)
        if (Wm159::Atom_inf[static_cast<size_t>(z)].Element_symbol == symbol)
            return z;
    return 0;
}

void Shell2_atom_labels(int16_t n) { Wm266::Shell2_atom_labels(Index_for_mark262, n); }

// A character other than a letter, digit or blank is an error that leaves formula as it was. An
// unknown symbol is found later, when formula already holds the text without blanks and the counts
// read so far remain.
void Decomposition_and_adaptation_of_molecular_formula_as_string(std::string& formula, bool& error)
{
    error = false;
    Summary_from_new_code.fill(0);
    if (formula.empty())
        return;
    std::string compact;
    for (char const c : formula) {
        if (c == ' ')
            continue;
        if (!IsLetter(c) && !IsDigit(c)) {
            error = true;
            return;
        }
        compact += c;
    }
    formula = Wm01::Capped(compact, kFormulaCapacity262);
    size_t i = 0;
    while (i < formula.size()) {
        int16_t number = 0;
        // Two letters are tried before one, so "Cl" is not read as C followed by a stray l.
        if (i + 1 < formula.size() && IsLetter(formula[i + 1]))
            number = Atom_number(formula.substr(i, 2));
        if (number != 0) {
            i += 2;
        } else {
            number = Atom_number(formula.substr(i, 1));
            if (number == 0) {
                error = true;
                return;
            }
            ++i;
        }
        std::string digits;
        // Digits after the third are skipped, not kept: "C1234" counts 123. That keeps the number
        // within int16_t.
        for (; i < formula.size() && IsDigit(formula[i]); ++i)
            if (digits.size() < kCountDigits)
                digits += formula[i];
        int16_t count = 1;
        if (!digits.empty()) {
            int16_t failed = 0;
            Common::Strtoint(digits, count, failed);
        }
        int16_t& total = Summary_from_new_code[static_cast<size_t>(number)];
        // The sum is taken as int. A total above 254 ends the parse without an error, and the
        // formula is rebuilt from what was added before: "C200C100" leaves 200.
        if (total + count > kMaxElementCount)
            break;
        total = static_cast<int16_t>(total + count);
    }
    Rebuild(formula);
}

void init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Wm01::init();
    Wm159::init();
    Common::init();
}

}  // namespace Wm262
