/*
 * Derives element counts from a canonical code and makes a molecular formula or a molecular weight
 * of them. Both results go through Wm262::Summary_from_database_code, which is refilled from the
 * code before it is read, so it holds the counts of the latest calculation. The formula also sorts
 * Index_for_mark by symbol, to put the elements after carbon and hydrogen in alphabetical order.
 */
#include "Wm266.h"

#include <utility>

#include "Db0.h"
#include "Wm01.h"
#include "Wm159.h"
#include "Wm262.h"

namespace Wm266 {

std::array<int16_t, 105> Index_for_mark{};

namespace {

constexpr size_t kFormulaCapacity = 255;
constexpr int kOthersPosition = 11;

// Code positions of the elements counted in the code's head.
struct Counted {
    int16_t Number;
    size_t Position;
};
constexpr Counted kCounted[] = {{6, 2}, {7, 3}, {8, 4}, {16, 5}, {35, 6}, {17, 7}, {9, 8}, {53, 9}, {1, 10}};

// A count of 1 is left out: one carbon and four hydrogens give "C H4".
void Add(std::string& formula, int16_t number, bool blank)
{
    int16_t const count = Wm262::Summary_from_database_code[static_cast<size_t>(number)];
    if (count <= 0)
        return;
    std::string piece = blank ? " " : "";
    piece += Wm159::Atom_inf[static_cast<size_t>(number)].Element_symbol;
    if (count > 1)
        piece += std::to_string(count);
    formula = Wm01::Capped(formula + piece, kFormulaCapacity);
}

}  // namespace

int16_t Number_of_atoms_with_atom_number_from_code(int16_t, int16_t number, PropertyEngine::CanonicalCode const& code)
{
    for (Counted const& c : kCounted)
        if (c.Number == number)
            return code[c.Position];
    // Elements without a fixed position are listed as pairs after the marker 252, and position 11
    // tells how many pairs to read.
    int16_t const others = code[kOthersPosition];
    if (others <= 0)
        return 0;
    size_t at = kOthersPosition;
    while (at < PropertyEngine::kCanonicalCodeLength && code[at] != 252 && code[at] != 255)
        ++at;
    if (code[at] != 252)
        return 0;
    int16_t found = 0;
    for (size_t pair = 0; pair < static_cast<size_t>(others); ++pair) {
        // The atomic number is the first of the two values: with the marker at 40, it is read at
        // 41, 43 and so on.
        size_t const p = at + 1 + 2 * pair;
        if (p > PropertyEngine::kCanonicalCodeLength)
            break;
        if (code[p] == number)
            ++found;
    }
    return found;
}

void Fill_of_array_sumar_2(int16_t mode, PropertyEngine::CanonicalCode const& code)
{
    for (int16_t z = 1; z <= 104; ++z)
        Wm262::Summary_from_database_code[static_cast<size_t>(z)] =
            Number_of_atoms_with_atom_number_from_code(mode, z, code);
}

void Shell2_atom_labels(std::array<int16_t, 105>& index, int16_t n)
{
    n = std::min<int16_t>(n, 104);
    auto symbol = [&index](int j) -> std::string const& {
        return Wm159::Atom_inf[static_cast<size_t>(index[static_cast<size_t>(j)])].Element_symbol;
    };
    // Shell sort over positions 1 to n; for 104 the gaps are 52, 26, 13, 6, 3 and 1. The last pass
    // is a plain insertion sort, which guarantees the order. i stops at n - gap, so j + gap stays
    // within n.
    for (int gap = n / 2; gap > 0; gap /= 2)
        for (int i = 1; i <= n - gap; ++i)
            for (int j = i; j > 0 && symbol(j + gap) < symbol(j); j -= gap)
                std::swap(index[static_cast<size_t>(j)], index[static_cast<size_t>(j + gap)]);
}

void Shell2_atom_labels(int16_t n) { Shell2_atom_labels(Index_for_mark, n); }

std::string Summaryformulafromcode(PropertyEngine::CanonicalCode const& code)
{
    // The sort permutes whatever the array holds, so it has to start from the atomic numbers
    // themselves.
    for (int16_t z = 1; z <= 104; ++z)
        Index_for_mark[static_cast<size_t>(z)] = z;
    Fill_of_array_sumar_2(2, code);
    Shell2_atom_labels(104);
    std::string formula;
    Add(formula, 6, false);
    Add(formula, 1, true);
    for (int i = 1; i <= 104; ++i) {
        int16_t const z = Index_for_mark[static_cast<size_t>(i)];
        if (z != 1 && z != 6)
            Add(formula, z, true);
    }
    return formula;
}

double Molweightfromcode(PropertyEngine::CanonicalCode const& code)
{
    Fill_of_array_sumar_2(2, code);
    double weight = 0.0;
    for (size_t z = 1; z <= 104; ++z) {
        int16_t const count = Wm262::Summary_from_database_code[z];
        if (count > 0)
            weight += count * Wm159::Atom_inf[z].Atomic_mass;
    }
    return weight;
}

void init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Db0::init();
    Wm01::init();
    Wm159::init();
    Wm262::init();
}

}  // namespace Wm266
