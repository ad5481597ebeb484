// Atom codes and sphere codes: the descriptions by which the stereo routines rank the
// substituents of a centre, one breadth-first sphere at a time.

#include "Basefunc.h"

#include <algorithm>
#include <vector>

namespace PropertyEngine {

namespace {

constexpr int kTriples = 8;
constexpr int kRows = 20;

}  // namespace

// Describes an atom by its unmarked neighbours, grouped by element into triples from index 1:
// element, sum of the single-bond shares, sum of the multiple-bond shares. A carbon whose parent
// is marked and that holds one double and one single bond to oxygen gets 8, 20, 10. Marked
// neighbours are left out, so the code looks away from the atoms already reached.
void CBaseFunc::Code_of_atom(int16_t atom, AtomCode& code, int16_t flag) const
{
    code.fill(0);
    AtomRecord const& r = Atom(atom);
    int t = 0;
    for (int s = 1; s <= r.NeighbourCount; ++s) {
        AtomRecord const& n = Atom(r.Neighbours[static_cast<size_t>(s)]);
        if (n.Mark != 0)
            continue;
        int16_t const e = n.Element;
        int k = 1;
        // Looks for the triple of this element; k ends at t + 1 when the element is new.
        while (k <= t && code[static_cast<size_t>(3 * k - 2)] != e)
            ++k;
        if (k > t) {
            if (t == kTriples)
                continue;  // more distinct elements than a code has room for
            t = k;
        }
        auto const base = static_cast<size_t>(3 * k - 2);
        code[base] = e;
        // Orders 5 and 6 count like single and double. Order 4 gives 15, between one bond share
        // and two.
        switch (r.BondOrders[static_cast<size_t>(s)]) {
        case 1:
        case 5:
            code[base + 1] += 10;
            break;
        case 2:
        case 6:
            code[base + 1] += 10;
            code[base + 2] += 10;
            break;
        case 3:
            code[base + 1] += 10;
            code[base + 2] += 20;
            break;
        case 4:
            code[base + 1] += 15;
            break;
        default:
            break;
        }
    }
    // Sorts the triples in descending order, so the code does not depend on the order of the
    // neighbour slots. The elements differ, so the element number decides.
    if (t > 1) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int16_t j = 2; j <= t; ++j)
                if (Basefunc::First_is_smaller_than_second(static_cast<int16_t>(j - 1), j, code)) {
                    Basefunc::Exchange_first_by_second(static_cast<int16_t>(j - 1), j, code);
                    swapped = true;
                }
        }
    }
    // Codes are compared from index 1 up, so the chirality at 22 or 23 matters only when the
    // twenty-one numbers before it are equal.
    if (flag == 1) {
        if (r.Chirality == 2 || r.Chirality == 3)
            code[22] = r.Chirality;
        else if (r.Chirality == 6 || r.Chirality == 7)
            code[23] = r.Chirality;
    }
}

// Fills codes with the sorted atom codes of one sphere around start; sphere 1 is start itself and
// sphere 2 its unmarked neighbours. Marks set beforehand block a path, and the marks set here
// remain, so the caller has to clear them. count ends as the number of atoms reached, start
// included.
void CBaseFunc::Chirality_indication_of_atoms(int16_t sphere, int16_t start, SphereCodes& codes, int16_t& count,
                                              int16_t flag)
{
    // A zero at index 1 means an empty row to Codecomparison. When the walk runs out of atoms
    // before the wanted sphere, the table therefore counts as empty.
    for (int r = 1; r <= kRows; ++r)
        codes[static_cast<size_t>(r)][1] = 0;
    Atom(start).Mark = 1;
    count = 1;
    if (sphere == 1) {
        Code_of_atom(start, codes[1], flag);
        return;
    }
    std::vector<int16_t> layer{start};
    std::vector<int16_t> next;
    int16_t number = 1;
    while (number < sphere) {
        next.clear();
        for (int16_t a : layer) {
            AtomRecord const& r = Atom(a);
            for (int s = 1; s <= r.NeighbourCount; ++s) {
                int16_t const b = r.Neighbours[static_cast<size_t>(s)];
                if (Atom(b).Mark != 0)
                    continue;
                // Marked when found, not when expanded, so an atom reached along two sides of a
                // ring enters the layer once. It also means the whole layer is marked before its
                // codes are made, and bonds within the layer are left out.
                Atom(b).Mark = 1;
                ++count;
                next.push_back(b);
            }
        }
        if (next.empty())
            return;
        layer.swap(next);
        ++number;
    }
    // A sphere wider than the table keeps its first rows; the rest cannot be ranked.
    auto const size = static_cast<int16_t>(std::min<size_t>(layer.size(), kRows));
    for (int16_t f = 1; f <= size; ++f)
        Code_of_atom(layer[static_cast<size_t>(f - 1)], codes[static_cast<size_t>(f)], flag);
    Basefunc::Code_ordering(size, codes);
}

}  // namespace PropertyEngine

namespace Basefunc {

// Compares two triples of one code by element, then single-bond sum, then multiple-bond sum.
// Triples are numbered from 1: triple 2 starts at index 3 * 2 - 2 = 4.
bool First_is_smaller_than_second(int16_t a, int16_t b, AtomCode code)
{
    for (int i = 0; i < 3; ++i) {
        int16_t const x = code[static_cast<size_t>(3 * a - 2 + i)];
        int16_t const y = code[static_cast<size_t>(3 * b - 2 + i)];
        if (x != y)
            return x < y;
    }
    return false;
}

void Exchange_first_by_second(int16_t a, int16_t b, AtomCode& code)
{
    for (int i = 0; i < 3; ++i)
        std::swap(code[static_cast<size_t>(3 * a - 2 + i)], code[static_cast<size_t>(3 * b - 2 + i)]);
}

// Lexicographic over entries 1 to 24; entry 0 takes no part.
bool First_code_is_smaller_than_second_code(int16_t a, int16_t b, SphereCodeTable const& codes)
{
    auto const& x = codes[static_cast<size_t>(a)];
    auto const& y = codes[static_cast<size_t>(b)];
    for (size_t i = 1; i <= 24; ++i)
        if (x[i] != y[i])
            return x[i] < y[i];
    return false;
}

void Exchange_first_code_by_second_code(int16_t a, int16_t b, SphereCodeTable& codes)
{
    std::swap(codes[static_cast<size_t>(a)], codes[static_cast<size_t>(b)]);
}

// Puts the first n rows in descending order. Rows are swapped only when strictly smaller, so equal
// rows cannot keep the loop running.
void Code_ordering(int16_t n, SphereCodeTable& codes)
{
    if (n < 2)
        return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int16_t i = 2; i <= n; ++i)
            if (First_code_is_smaller_than_second_code(static_cast<int16_t>(i - 1), i, codes)) {
                Exchange_first_code_by_second_code(static_cast<int16_t>(i - 1), i, codes);
                swapped = true;
            }
    }
}

// Returns 1 when a ranks higher, 2 when b does and 0 for a tie. Both tables must be sorted by
// Code_ordering first, since row r is held against row r.
int16_t Codecomparison(SphereCodeTable const& a, SphereCodeTable const& b)
{
    for (size_t r = 1; r <= 20; ++r) {
        // Rows are in descending order, so once both start with 0 the rows after them do too. If
        // just one is 0, the first entry decides below.
        if (a[r][1] == 0 && b[r][1] == 0)
            return 0;
        for (size_t i = 1; i <= 24; ++i) {
            if (a[r][i] > b[r][i])
                return 1;
            if (a[r][i] < b[r][i])
                return 2;
        }
    }
    return 0;
}

}  // namespace Basefunc
