#include "Wm44.h"

#include <algorithm>

#include "Wm159.h"

namespace Wm44 {

namespace {

// Sum of the two covalent radii for one bond order, in Angstrom; 0 when either is undefined.
double Length(int16_t e1, int16_t e2, int order)
{
    auto radius = [order](int16_t e) {
        if (e < 0 || e > Wm159::kLastElement)
            return 0;
        return static_cast<int>(Wm159::Atom_inf[static_cast<size_t>(e)].Covalent_radius[static_cast<size_t>(order)]);
    };
    int const r1 = radius(e1), r2 = radius(e2);
    if (r1 < 1 || r2 < 1)
        return 0.0;
    return (r1 + r2) / 1000.0;
}

bool Monovalent(int16_t e)
{
    switch (e) {
    case 1:
    case 9:
    case 11:
    case 17:
    case 19:
    case 30:
    case 35:
    case 53:
        return true;
    default:
        return false;
    }
}

}  // namespace

int16_t Type_of_the_bond(int16_t e1, int16_t e2, double d)
{
    if (e1 > e2)
        std::swap(e1, e2);
    double const l1 = Length(e1, e2, 1), l2 = Length(e1, e2, 2), l3 = Length(e1, e2, 3);
    // A bond counts as the higher order while it is shorter than 45 % of the way to the next one.
    bool const doubleLength = d <= l2 + 0.45 * (l1 - l2);
    auto const cn = [](int16_t e) { return e == 6 || e == 7; };
    if (cn(e1) && cn(e2)) {
        if (d <= l3 + 0.45 * (l2 - l3))
            return 3;
        return doubleLength ? 2 : 1;
    }
    if (Monovalent(e1) || Monovalent(e2))
        return 1;
    return doubleLength ? 2 : 1;
}

int16_t Bond_type(int16_t e1, int16_t e2, double d) { return Type_of_the_bond(e1, e2, d); }

}  // namespace Wm44
