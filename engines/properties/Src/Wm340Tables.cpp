/*
 * Supplies the numbers for the Henry's law estimation and copies them into tables reached through
 * global pointers. The constants stay in read-only arrays counted from 0, while the tables are
 * filled from index 1. Filling_up_data_field must run after the pointers are set and before a
 * method reads the tables. The bond count table has no constants and is not filled here.
 */
#include "Wm340.h"

#include "Wm01.h"

namespace Wm340 {

// These pointers do not own their tables: Method_tables sets them, frees what they point to and
// makes them null again, so they are usable only during its lifetime.
Bond_contribution_table* Bond_contributions_to_lh = nullptr;
Correction_table* Correction = nullptr;
Class_error_table* Class_standard_error = nullptr;
Bond_count_table* Number_of_bond = nullptr;

namespace {

// A code has seven characters: a three-character atom type, one bond digit and another
// three-character type, each type padded with blanks. "CAR1Cl " splits into CAR, 1 and Cl, so a
// dropped blank would spoil the match.
struct Row {
    char const* code;
    double value;
};

// Each bond kind is held in one orientation only; the method tries the reversed code itself.
// Rows of value 0 are bond kinds the method accepts without a contribution.
constexpr Row kBonds[73] = {
    {"C  1H  ", -0.1197},  // 1
    {"C  1C  ", 0.1163},  // 2
    {"C  1CAR", 0.1619},  // 3
    {"C  1COL", 0.0635},  // 4
    {"C  1CTR", 0.5375},  // 5
    {"C  1CO ", 1.7057},  // 6
    {"C  1N  ", 1.3001},  // 7
    {"C  1O  ", 1.0855},  // 8
    {"C  1S  ", 1.1056},  // 9
    {"C  1Cl ", 0.3335},  // 10
    {"C  1Br ", 0.8187},  // 11
    {"C  1F  ", -0.4184},  // 12
    {"C  1I  ", 1.0074},  // 13
    {"C  1NO2", 3.1231},  // 14
    {"C  1CN ", 3.2624},  // 15
    {"C  1P  ", 0.7786},  // 16
    {"C  2S  ", -0.046},  // 17
    {"COL1H  ", -0.1005},  // 18
    {"COL2COL", 0},  // 19
    {"COL1COL", 0.0997},  // 20
    {"COL1CO ", 1.926},  // 21
    {"COL1Cl ", 0.0426},  // 22
    {"COL1CN ", 2.5514},  // 23
    {"COL1O  ", 0.2051},  // 24
    {"COL1F  ", -0.3824},  // 25
    {"CTR1H  ", 0.004},  // 26
    {"CTR1CTR", 0},  // 27
    {"CAR1H  ", -0.1543},  // 28
    {"CAR4CAR", 0.2638},  // 29
    {"CAR1CAR", 0.149},  // 30
    {"CAR1Cl ", -0.0241},  // 31
    {"CAR1OH ", 0.5967},  // 32
    {"CAR1O  ", 0.3473},  // 33
    {"CAR4NAR", 1.6282},  // 34
    {"CAR5SAR", 0.3739},  // 35
    {"CAR5OAR", 0.2419},  // 36
    {"CAR1S  ", 0.6345},  // 37
    {"CAR1N  ", 0.7304},  // 38
    {"CAR1I  ", 0.4806},  // 39
    {"CAR1F  ", -0.2214},  // 40
    {"CAR1COL", 0.4391},  // 41
    {"CAR1CN ", 1.8606},  // 42
    {"CAR1CO ", 1.2387},  // 43
    {"CAR1Br ", 0.2454},  // 44
    {"CAR1NO2", 2.2496},  // 45
    {"CO 1H  ", 1.2102},  // 46
    {"CO 1O  ", 0.0714},  // 47
    {"CO 1N  ", 2.4261},  // 48
    {"CO 1CO ", 2.4},  // 49
    {"OH 1H  ", 3.2318},  // 50
    {"O  1P  ", 0.393},  // 51
    {"O  1O  ", -0.4036},  // 52
    {"O  2P  ", 1.6334},  // 53
    {"N  1H  ", 1.2835},  // 54
    {"NIT1NIT", 1.0956},  // 55
    {"NIT2O  ", 1.0956},  // 56
    {"N  2N  ", 0.1374},  // 57
    {"S  1H  ", 0.2247},  // 58
    {"S  1S  ", -0.1891},  // 59
    {"S  1P  ", 0.6334},  // 60
    {"S  2P  ", -1.0317},  // 61
    {"CO 2O  ", 0},  // 62
    {"CN 3N  ", 0},  // 63
    {"NO26O  ", 0},  // 64
    {"C  2C  ", 0},  // 65
    {"CTR3CTR", 0},  // 66
    {"C  1OH ", 1.0855},  // 67
    {"CO 1OH ", 0.0714},  // 68
    {"COL1OH ", 0.2051},  // 69
    {"O  1OH ", -0.4036},  // 70
    {"P  1OH ", 0.393},  // 71
    {"CAR5NAR", 0.7304},  // 72
    {"NAR1H  ", 1.2835},  // 73
};

// Position is the only key: the ninth number, -3.0, becomes correction 9, so inserting or
// reordering numbers reassigns the ones behind.
constexpr double kCorrections[15] = {-0.75, -0.28, -0.2, 0.25, -0.2,  -0.7, 0.9, 0.5,
                                     -3.0,  -2.5,  0.95, 0.5,  -1.35, -0.6, -0.9};

constexpr double kClassErrors[31] = {0.062, 0.132, 0.08,  0.33,  0.061, 0.294, 0.157, 0.236, 0.17,  0.073, 0.272,
                                     0.384, 0.429, 0.343, 0.478, 0.636, 0.425, 0.108, 0.021, 0.228, 0.177, 0.099,
                                     0.117, 0.063, 0.085, 0.038, 0.336, 0.167, 0.155, 0.182, 0.34};

}  // namespace

// Each table is filled on its own, and a null pointer skips it. Repeated calls write the same
// numbers.
void Filling_up_data_field()
{
    if (Bond_contributions_to_lh != nullptr) {
        // Row i comes from kBonds[i - 1]: row 29 gets CAR4CAR with 0.2638. The OH rows 67 to 71
        // repeat the values of the matching O rows, as 67 and 8 do with 1.0855, so a change to one
        // leaves its partner behind.
        for (int i = 1; i <= Number_of_bond_kinds; ++i) {
            auto& row = (*Bond_contributions_to_lh)[static_cast<size_t>(i)];
            row.Code = Wm01::Capped(kBonds[i - 1].code, Bond_code_capacity);
            row.Value = kBonds[i - 1].value;
        }
    }
    if (Correction != nullptr) {
        for (int i = 1; i <= Number_of_corrections; ++i)
            (*Correction)[static_cast<size_t>(i)] = kCorrections[i - 1];
    }
    if (Class_standard_error != nullptr) {
        for (int i = 1; i <= Number_of_classes; ++i)
            (*Class_standard_error)[static_cast<size_t>(i)] = kClassErrors[i - 1];
    }
}

}  // namespace Wm340
