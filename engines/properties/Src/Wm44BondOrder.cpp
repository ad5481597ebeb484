#include "Wm44.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Wm159.h"

namespace Wm44 {

namespace {

// Sum of the two covalent radii for one bond order, in Angstrom; 0 when either is undefined.
double Length(int16_t e1, int16_t e2, int order, double correction = 0.0)
{
    auto radius = [order](int16_t e) {
        if (e < 0 || e > Wm159::kLastElement)
            return 0;
        return static_cast<int>(Wm159::Atom_inf[static_cast<size_t>(e)].Covalent_radius[static_cast<size_t>(order)]);
    };
    int const r1 = radius(e1), r2 = radius(e2);
    if (r1 < 1 || r2 < 1)
        return 0.0;
    return (r1 + r2) / 1000.0 - correction;
}

// Order from the three reference lengths; triple bonds only between carbon and nitrogen.
int16_t OrderFromLengths(int16_t e1, int16_t e2, double d, double l1, double l2, double l3, bool (*single)(int16_t))
{
    auto const cn = [](int16_t e) { return e == 6 || e == 7; };
    if (cn(e1) && cn(e2)) {
        if (d <= l3 + (l2 - l3) * 0.9 / 2)
            return 3;
        return d <= l2 + (l1 - l2) * 0.9 / 2 ? 2 : 1;
    }
    if (single(e1) || single(e2))
        return 1;
    return d <= l2 + (l1 - l2) * 0.9 / 2 ? 2 : 1;
}

// Period of the element; 0 for the lone-pair entry and numbers outside the table, so that no
// correction rule takes them up.
int Period(int16_t e)
{
    if (e < 1 || e > 104)
        return 0;
    if (e <= 2)
        return 1;
    if (e <= 10)
        return 2;
    if (e <= 18)
        return 3;
    if (e <= 36)
        return 4;
    if (e <= 54)
        return 5;
    if (e <= 86)
        return 6;
    return 7;
}

bool WithinRange(int16_t e, int lo, int hi) { return e >= lo && e <= hi; }

bool Listed(int16_t e, std::initializer_list<int16_t> list)
{
    return std::find(list.begin(), list.end(), e) != list.end();
}

// Elements whose bonds are single whatever their length.
bool Single_corrected(int16_t e) { return Listed(e, {1, 9, 11, 17, 19, 35, 37, 53, 55, 87}); }

bool Monovalent(int16_t e) { return Listed(e, {1, 9, 11, 17, 19, 30, 35, 53}); }

}  // namespace

int16_t Type_of_the_bond(int16_t e1, int16_t e2, double d)
{
    if (e1 > e2)
        std::swap(e1, e2);
    return OrderFromLengths(e1, e2, d, Length(e1, e2, 1), Length(e1, e2, 2), Length(e1, e2, 3), Monovalent);
}

// The radius sums shortened by the electronegativity difference of the two atoms.
int16_t Type_of_the_bond_from_covalent_radii(int16_t a, int16_t b, double d)
{
    int pa = Period(a), pb = Period(b);
    if (pb == 2 || WithinRange(b, 14, 16) || WithinRange(b, 32, 34) || WithinRange(b, 50, 52)) {
        std::swap(a, b);
        std::swap(pa, pb);
    }
    auto const chi = [](int16_t e) {
        return (e < 0 || e > Wm159::kLastElement) ? 0.0
                                                  : Wm159::Atom_inf[static_cast<size_t>(e)].Electronegativity / 10.0;
    };
    double const xa = chi(a), xb = chi(b);
    bool const bLater = pb >= 3 && pb <= 7;
    double c = 0.0;
    if (pa == 2 && pb == 2)
        c = 0.08;
    if (pa == 2 && a != 6 && bLater)
        c = 0.08;
    if (a == 6 && bLater &&
        !(WithinRange(b, 15, 17) || WithinRange(b, 33, 35) || WithinRange(b, 51, 53) || WithinRange(b, 83, 85)))
        c = 0.08;
    bool const moreNegative = pb != 2 && xb > xa;
    if (WithinRange(a, 14, 16) && moreNegative)
        c = 0.06;
    if (WithinRange(a, 32, 34) && moreNegative)
        c = 0.04;
    if (WithinRange(a, 50, 52) && moreNegative)
        c = 0.02;
    double const k = std::fabs(xa - xb) * c;
    return OrderFromLengths(a, b, d, Length(a, b, 1, k), Length(a, b, 2, k), Length(a, b, 3, k), Single_corrected);
}

int16_t Bond_type(int16_t e1, int16_t e2, double d) { return Type_of_the_bond(e1, e2, d); }

}  // namespace Wm44
