#include "Wm214.h"

#include "Wm01.h"

namespace Wm214 {

std::array<double, kLastType + 1> H_x_bond{};
std::array<double, kLastType + 1> H_x_y_angle{};
std::array<int16_t, kLastType + 1> Max_bnd{};
std::array<int16_t, kLastType + 1> Max_n_bond{};
std::array<int16_t, kLastType + 1> Hyb{};
std::array<int16_t, kLastElement + 1> Max_bond_from_atom_with_atom_number{};
PropertyEngine::EngineSet Set_of_positive_charged_atoms;
PropertyEngine::EngineSet Set_of_negative_charged_atoms;

namespace {

struct TypeConstants {
    double H_bond;
    double H_angle;
    int16_t Saturated;
    int16_t Most;
    int16_t Hybridization;
};

// Types 1 to 52. Kept as they are where two columns disagree (type 27 saturates at 3 but keeps
// 1, the unidentified type 15 saturates at 0 but keeps 6): the typing relies on both.
constexpr std::array<TypeConstants, 52> kNamedTypes{{
    {1.09, 109.47, 4, 4, 3},  // C3
    {0.96, 104.0, 2, 2, 3},  // O3
    {1.02, 110.0, 3, 3, 3},  // N3
    {0.741, 0.0, 1, 1, 0},  // H
    {1.084, 120.0, 3, 3, 9},  // CAR
    {1.08, 120.0, 3, 3, 2},  // C2
    {1.056, 180.0, 2, 2, 1},  // C1
    {1.0, 0.0, 1, 1, 2},  // O2
    {1.02, 120.0, 2, 2, 2},  // N2
    {1.0, 0.0, 1, 1, 1},  // N1
    {1.0, 120.0, 2, 2, 9},  // NAR
    {1.02, 120.0, 3, 3, 5},  // NAM
    {1.02, 120.0, 3, 3, 7},  // NPL3
    {1.02, 109.47, 4, 4, 4},  // N3+
    {1.0, 0.0, 0, 6, 0},  // DU, no element
    {1.43, 95.0, 3, 3, 3},  // P3
    {1.43, 109.47, 4, 4, 8},  // P3D-
    {1.43, 90.0, 5, 5, 2},  // P4
    {1.33, 96.3, 2, 2, 3},  // S3
    {1.33, 0.0, 1, 1, 2},  // S2
    {1.33, 109.47, 3, 3, 10},  // SO
    {1.33, 109.47, 4, 4, 11},  // SO2
    {0.918, 0.0, 1, 1, 0},  // F
    {1.274, 0.0, 1, 1, 0},  // CL
    {1.408, 0.0, 1, 1, 0},  // BR
    {1.33, 0.0, 1, 1, 0},  // I
    {2.244, 120.0, 3, 1, 0},  // potassium
    {1.887, 0.0, 1, 1, 0},  // sodium
    {1.0, 90.0, 6, 6, 0},  // iron
    {1.595, 0.0, 1, 1, 0},  // lithium
    {1.64, 109.47, 4, 4, 0},  // aluminium
    {1.48, 109.47, 4, 4, 0},  // SI
    {2.002, 180.0, 2, 2, 0},  // calcium
    {1.0, 0.0, 1, 1, 0},  // LP
    {1.0, 0.0, 1, 1, 0},  // ~
    {1.0, 0.0, 1, 1, 0},  // *
    {1.02, 120.0, 3, 3, 12},  // N2+
    {1.02, 109.47, 4, 4, 0},  // B3
    {0.96, 120.0, 3, 3, 3},  // O3+
    {1.0, 0.0, 2, 2, 1},  // C22
    {1.0, 0.0, 2, 2, 14},  // N22+
    {1.0, 0.0, 1, 1, 3},  // O3-
    {1.43, 109.47, 4, 4, 13},  // P3D2
    {1.02, 180.0, 2, 2, 15},  // N1+
    {1.43, 109.47, 4, 4, 4},  // P3+
    {1.09, 120.0, 3, 3, 2},  // C3+
    {1.101, 109.47, 3, 3, 3},  // C3.
    {1.53, 109.47, 4, 4, 3},  // GE
    {1.696, 109.47, 4, 4, 3},  // SN
    {1.775, 109.47, 4, 4, 3},  // PB
    {1.472, 94.8, 2, 2, 3},  // SE
    {1.67, 95.05, 2, 2, 3},  // TE
}};

constexpr TypeConstants kPlaceholder{1.0, 0.0, 0, 4, 3};

// Bond to hydrogen of the generic type of elements 1 to 92.
constexpr std::array<double, 92> kGenericHydrogenBond{
    0.741, 1.0,   1.581, 1.241, 1.24,  1.111, 1.061, 1.071, 1.071, 1.651,  // 1-10
    1.921, 1.521, 1.601, 1.521, 1.451, 1.391, 1.241, 2.091, 2.381, 2.091,  // 11-20
    1.791, 1.671, 1.571, 1.521, 1.521, 1.511, 1.511, 1.501, 1.521, 1.601,  // 21-30
    1.601, 1.571, 1.561, 1.791, 1.491, 2.241, 2.511, 2.271, 1.971, 1.801,  // 31-40
    1.691, 1.641, 1.621, 1.591, 1.601, 1.631, 1.691, 1.761, 1.851, 1.751,  // 41-50
    1.761, 1.721, 1.681, 2.441, 2.701, 2.331, 2.041, 2.001, 2.001, 1.991,  // 51-60
    1.0,   2.011, 2.201, 1.961, 1.941, 1.941, 1.931, 1.921, 1.911, 2.051,  // 61-70
    1.911, 1.791, 1.691, 1.651, 1.631, 1.611, 1.611, 1.641, 1.691, 1.791,  // 71-80
    1.901, 1.891, 1.871, 1.881, 1.0,   1.0,   1.0,   1.0,   1.0,   1.0,  // 81-90
    1.0,   1.0,  // 91-92
};

struct ElementLimit {
    int16_t Value;
    std::array<int16_t, 11> Elements;  // 0 ends a shorter list
};

constexpr std::array<ElementLimit, 6> kElementLimits{{
    {1, {1, 2, 3, 9, 10, 11, 17, 18, 19, 35, 53}},
    {2, {4, 12, 20, 21, 25, 34, 52, 56}},
    {3, {8}},
    {4, {5, 6, 7, 13, 14, 16, 22, 32, 82}},
    {5, {15}},
    {6, {24, 27, 28, 29, 30, 48, 50}},
}};

void Put(int type, TypeConstants const& c)
{
    auto const t = static_cast<size_t>(type);
    H_x_bond[t] = c.H_bond;
    H_x_y_angle[t] = c.H_angle;
    Max_bnd[t] = c.Saturated;
    Max_n_bond[t] = c.Most;
    Hyb[t] = c.Hybridization;
}

PropertyEngine::EngineSet SetOf(std::initializer_list<int> members)
{
    PropertyEngine::EngineSet s;
    for (int m : members)
        s.Include(m);
    return s;
}

}  // namespace

void Initconstwm214()
{
    for (size_t i = 0; i < kNamedTypes.size(); ++i)
        Put(static_cast<int>(i) + 1, kNamedTypes[i]);
    for (int type = 53; type <= 100; ++type)
        Put(type, kPlaceholder);
    for (size_t z = 1; z <= kGenericHydrogenBond.size(); ++z)
        Put(static_cast<int>(z) + 100, {kGenericHydrogenBond[z - 1], 109.47, 4, 4, 3});

    Max_bond_from_atom_with_atom_number.fill(0);
    for (ElementLimit const& limit : kElementLimits)
        for (int16_t z : limit.Elements)
            if (z != 0)
                Max_bond_from_atom_with_atom_number[static_cast<size_t>(z)] = limit.Value;

    Set_of_positive_charged_atoms = SetOf({14, 37, 39, 41, 44, 45, 46});
    Set_of_negative_charged_atoms = SetOf({17, 42});
}

void init() { Wm01::init(); }
void fini() { }

}  // namespace Wm214
