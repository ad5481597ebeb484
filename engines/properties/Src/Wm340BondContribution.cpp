// Henry's law constant by bond contributions: a value per bond from the kinds of its two atoms
// and its working bond code, one correction chosen from the molecule's bond counts, and the
// standard error of the compound class those counts describe.

#include "Molunit.h"
#include "Wm01.h"
#include "Wm340.h"

#include <string>

namespace Wm340 {

// Counts of the latest calculation, kept at namespace level. The bond pass fills most of them, and
// the correction and the class choice read them.
int16_t N_bond = 0, N_cc = 0, N_ch = 0, N_cf = 0, N_ccl = 0, N_cbr = 0, N_ci = 0, N_co = 0, N_c_oh = 0,
        N_s_single_c_h_all = 0, N_hydroxy_aliphat = 0, N_c_single_c_all = 0, N_c_single_h_all = 0, N_c_single_n_all = 0,
        N_n_single_h_all = 0, N_c_hal_all = 0, N_c_double_c = 0, N_c_triple_c = 0, N_aromatic = 0, N_cococ = 0,
        N_epoxide = 0, N_carboxy = 0, N_estero = 0, N_keto = 0, N_aldehyde = 0;

namespace {

using PropertyEngine::AtomRecord;
using PropertyEngine::CMolUnit;

size_t SlotOfWm340(int s) { return static_cast<size_t>(s); }

void Up(int16_t& count) { ++count; }

bool Carbon_type(int16_t t) { return t == 1 || t == 5 || t == 6 || t == 7; }
// Type 5 is missing here but present in Carbon_type, so N_c_single_c_all skips bonds to such atoms
// while N_c_single_h_all includes their hydrogens.
bool Chain_carbon_type(int16_t t) { return t == 1 || t == 6 || t == 7; }
bool Hydrogen_type(int16_t t) { return t == 4; }
bool Amine_type(int16_t t) { return t == 3; }
bool Halogen_type(int16_t t) { return t >= 23 && t <= 26; }
bool Amino_nitrogen_type(int16_t t) { return t == 3 || t == 12 || t == 13; }

// Neighbour in slot s, 0 when the atom has fewer neighbours.
int16_t NeighbourInSlot(AtomRecord const& a, int s)
{
    return s <= a.NeighbourCount ? a.Neighbours[SlotOfWm340(s)] : int16_t{0};
}

// Atom 0 stands for no neighbour and gives type 0, which none of the type tests accept, so a
// missing slot simply fails.
int16_t Type_of(CMolUnit const& m, int16_t atom) { return atom ? m.Atom(atom).AtomType : int16_t{0}; }

bool Has_neighbour(AtomRecord const& a, int16_t atom)
{
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (a.Neighbours[SlotOfWm340(s)] == atom)
            return true;
    return false;
}

// Row of the bond table for the bond's forward or backward code, 0 when neither is held.
int Bond_row(std::string const& forward, std::string const& backward)
{
    // Either direction of the code may be in the table, since which atom comes first depends on
    // atom numbering. The first match wins; rows count from 1, which frees 0 for not found.
    Bond_contribution_table const& rows = *Bond_contributions_to_lh;
    for (int r = 1; r <= Number_of_bond_kinds; ++r)
        if (rows[SlotOfWm340(r)].Code == forward || rows[SlotOfWm340(r)].Code == backward)
            return r;
    return 0;
}

double C(int n) { return (*Correction)[SlotOfWm340(n)]; }

// Works on molecule k_ in a fixed order: Bond_pass fills the counts, Correction_of_counts picks a
// correction from them and may set ring_pass_count_, Carbonyl_pass adds the carbonyl counts, and
// Class_index reads the results of all three. Changing the order would let a step read counts that
// are still zero or stale.
class Bond_contribution_method {
public:
    Bond_contribution_method(CMolUnit& m, int16_t k)
        : m_(m)
        , k_(k)
        , rings_(m.NumberOfCycles)
    {
    }

    // Sums the bonds; false when a bond has no atom code or no row.
    bool Bond_pass(double& value)
    {
        for (int16_t i = m_.FirstAtom(k_); i <= m_.LastAtom(k_); ++i) {
            AtomRecord const& a = m_.Atom(i);
            for (int s = 1; s <= a.NeighbourCount; ++s) {
                int16_t const j = a.Neighbours[SlotOfWm340(s)];
                // A bond is listed at both of its atoms; taking it from the lower-numbered one
                // counts it once.
                if (j <= i)
                    continue;
                if (!Bond(i, j, a.BondKinds[SlotOfWm340(s)], value))
                    return false;
            }
        }
        return true;
    }

    double Correction_of_counts()
    {
        // The tests run from top to bottom and the first that returns decides, so their order is
        // part of the method. They mostly compare N_bond with sums of bond kinds: with N_cc 1,
        // N_ch 6 and N_bond 7 there is no bond of another kind.
        int const saturated = N_cc + N_ch;
        if (N_bond == saturated)
            return rings_ == 0 ? C(1) : C(2);
        // Five extra bonds are as many as one C=C and the four further bonds of its two carbons.
        if (N_c_hal_all == 0 && N_bond == saturated + 5 && N_c_double_c == 1)
            return rings_ == 0 ? C(3) : C(4);
        // The two extra bonds are C-O and O-H of the single hydroxy group.
        if (N_aromatic == 0 && N_bond == saturated + 2 && N_hydroxy_aliphat == 1 && rings_ == 0)
            return C(5);
        // One C-O-C-O-C unit has four such bonds, so fewer cannot hold one. If none is found, the
        // later tests still apply.
        if (N_co >= 4) {
            Count_acetal_units();
            if (N_cococ >= 1)
                return N_cococ * C(6);
        }
        if (rings_ >= 1 && N_co == 2 && Has_cyclic_ether())
            return C(7);
        if (rings_ >= 1 && Has_three_membered_ring()) {
            Count_epoxides();
            if (N_epoxide >= 1)
                return N_epoxide * C(8);
        }
        // The first hydroxy group is free: three of them give 2 * C(9).
        if (N_hydroxy_aliphat >= 2)
            return (N_hydroxy_aliphat - 1) * C(9);

        double correction = 0.0;
        if (N_aromatic >= 1 && rings_ >= 1) {
            // A ring with several aromatic atoms that carry nothing but their ring bonds; the
            // last such ring decides.
            for (int r = 1; r <= rings_; ++r) {
                ring_pass_count_ = Bare_aromatic_atoms_in_ring(r);
                // Four bare atoms give 3 * C(10). A later ring with fewer than two leaves this
                // correction standing but still replaces ring_pass_count_, which Class_index
                // reads.
                if (ring_pass_count_ >= 2)
                    correction = (ring_pass_count_ - 1) * C(10);
            }
        }
        // Aromatic bonds belong to none of the sums compared from here on, so a correction set by
        // the rings above always reaches the final return.
        if (N_bond == saturated + 1 && N_cf == 1)
            return C(11);
        if (N_bond == saturated + 1 && N_ccl == 1)
            return C(12);
        if (N_bond == N_cc + N_ccl)
            return C(13);
        if (N_bond == N_cc + N_cf)
            return C(14);
        if (N_bond == N_cc + N_cf + N_ccl + N_cbr + N_ci && N_cf >= 1)
            return C(15);
        return correction;
    }

    void Carbonyl_pass()
    {
        N_carboxy = N_estero = N_keto = N_aldehyde = 0;
        for (int16_t i = m_.FirstAtom(k_); i <= m_.LastAtom(k_); ++i) {
            AtomRecord const& a = m_.Atom(i);
            if (a.AtomType != 6)
                continue;
            std::string s;
            m_.Atom_surroundings(k_, i, s);
            // Entries are a bond order and an element number: here single bonds to carbon and
            // oxygen and a double bond to oxygen, an acid or ester carbon.
            if (s == "1 61 82 8") {
                for (int t = 1; t <= a.NeighbourCount; ++t) {
                    int16_t const n = a.Neighbours[SlotOfWm340(t)];
                    // The hydroxy oxygen marks an acid. A type 1 neighbour counts for the ester in
                    // either case, so an acid with such a neighbour raises both counts;
                    // Class_index tests the acid first.
                    if (Type_of(m_, n) == 2 && m_.Oxygen_is_in_hydroxy(n))
                        Up(N_carboxy);
                    if (Type_of(m_, n) == 1)
                        Up(N_estero);
                }
            } else if (s == "1 61 62 8") {
                Up(N_keto);
            } else if (s == "1 11 62 8") {
                Up(N_aldehyde);
            }
        }
    }

    // Class standard error, index into the class table; 0 when no class holds.
    int Class_index() const
    {
        int const single = N_c_single_c_all + N_c_single_h_all;
        int const halogens = N_cf + N_ccl + N_cbr + N_ci;
        // Bond_pass counts bonds per table row, so these two numbers depend on the row order of
        // the bond table.
        int const vinyl_halides = (*Number_of_bond)[22] + (*Number_of_bond)[25];
        bool const benzene_like = rings_ == 1 && N_aromatic == 6;
        int const halogenated = N_cc + N_ch + halogens;
        struct Class {
            bool holds;
            int index;
        };
        // Most tests ask whether the listed kinds make up all bonds. An acid or ester group adds
        // three bonds that are not in single: C=O, C-O and the O-H or O-C. An alcohol adds two,
        // C-O and O-H, hence N_c_oh on both sides. The first entry that holds wins, so moving one
        // can change the class.
        Class const classes[] = {
            {N_bond == N_cc + N_ch, 1},
            {N_c_double_c >= 1 && N_bond == N_c_double_c + single, 2},
            {N_c_triple_c >= 1 && N_bond == N_c_triple_c + single, 3},
            {N_bond - 3 * N_carboxy == single, 4},
            {N_bond - N_c_oh == single + N_c_oh, 5},
            {N_bond == N_aldehyde + single, 6},
            {N_bond - 3 * N_estero == single, 7},
            {N_bond == N_co + single, 8},
            {N_bond == N_keto + single, 10},
            {halogens >= 1 && N_bond == N_ch + halogens, 11},
            {halogens >= 1 && N_bond == halogenated && N_cc == 1, 12},
            {halogens >= 1 && N_bond == halogenated && N_cc == 2, 13},
            {halogens >= 1 && N_bond == halogenated && N_cc == 3, 14},
            {halogens >= 1 && N_bond == halogenated && N_cc >= 4, 15},
            {N_c_oh >= 1 && halogens >= 1 && N_bond == halogenated + 2 * N_c_oh, 16},
            {N_c_double_c >= 1 && halogens + vinyl_halides >= 1 &&
                 N_bond == single + N_c_double_c + halogens + vinyl_halides,
             17},
            {N_bond == N_cc + N_ch + N_c_single_n_all + N_n_single_h_all, 18},
            {N_bond == N_cc + N_ch + N_s_single_c_h_all, 21},
            {benzene_like && ring_pass_count_ == 1, 23},
            {benzene_like && ring_pass_count_ == 0 && N_bond == N_aromatic + single, 24},
            {N_c_hal_all >= 1 && benzene_like && ring_pass_count_ == 0 && N_bond == N_aromatic + N_c_hal_all, 25},
        };
        for (Class const& c : classes)
            if (c.holds)
                return c.index;
        return 0;
    }

private:
    bool Bond(int16_t i, int16_t j, int16_t kind, double& value)
    {
        Up(N_bond);
        std::string code_i, code_j;
        m_.Assign_code_of_atom(i, code_i);
        m_.Assign_code_of_atom(j, code_j);
        int16_t const type_i = m_.Atom(i).AtomType, type_j = m_.Atom(j).AtomType;
        // The amino nitrogen of an N-nitroso group is counted with the nitroso nitrogen.
        if (code_i == "NIT" && Amino_nitrogen_type(type_j))
            code_j = "NIT";
        if (code_j == "NIT" && Amino_nitrogen_type(type_i))
            code_i = "NIT";
        if (code_i == "XXX" || code_j == "XXX")
            return false;
        std::string const digit = std::to_string(kind);
        std::string const forward = Wm01::Capped(code_i + digit + code_j, Bond_code_capacity);
        std::string const backward = Wm01::Capped(code_j + digit + code_i, Bond_code_capacity);
        int const row = Bond_row(forward, backward);
        if (row == 0)
            return false;
        value += (*Bond_contributions_to_lh)[SlotOfWm340(row)].Value;
        Up((*Number_of_bond)[SlotOfWm340(row)]);

        auto coded = [&](char const* code) { return forward == code || backward == code; };
        for (auto [count, code] :
             {std::pair{&N_cc, "C  1C  "}, std::pair{&N_ch, "C  1H  "}, std::pair{&N_cf, "C  1F  "},
              std::pair{&N_ccl, "C  1Cl "}, std::pair{&N_cbr, "C  1Br "}, std::pair{&N_ci, "C  1I  "}})
            if (coded(code))
                Up(*count);
        // The type 2 end is passed as the oxygen and the other as the hydrogen. The oxygen is 0
        // when neither end has type 2, and then nothing is counted.
        if (coded("OH 1H  "))
            Count_aliphatic_hydroxy(type_i == 2 ? i : type_j == 2 ? j : int16_t{0}, type_i == 2 ? j : i);
        if (coded("C  1O  "))
            Up(N_co);
        if (coded("C  1OH "))
            Up(N_c_oh);
        if (coded("C  1S  ") || coded("S  1H  "))
            Up(N_s_single_c_h_all);

        // Either atom may take either role of a pair.
        auto pair = [&](auto first, auto second) {
            return (first(type_i) && second(type_j)) || (first(type_j) && second(type_i));
        };
        switch (kind) {
        case 1:
            if (pair(Chain_carbon_type, Chain_carbon_type))
                Up(N_c_single_c_all);
            if (pair(Carbon_type, Hydrogen_type))
                Up(N_c_single_h_all);
            if (pair(Amine_type, Carbon_type))
                Up(N_c_single_n_all);
            if (pair(Amine_type, Hydrogen_type))
                Up(N_n_single_h_all);
            if (pair(Carbon_type, Halogen_type))
                Up(N_c_hal_all);
            break;
        case 2:
            // Both ends carry the same code, so comparing the forward string is enough.
            if (forward == "COL2COL")
                Up(N_c_double_c);
            break;
        case 3:
            if (forward == "CTR3CTR")
                Up(N_c_triple_c);
            break;
        case 4:
            Up(N_aromatic);
            break;
        default:
            break;
        }
        return true;
    }

    void Count_aliphatic_hydroxy(int16_t oxygen, int16_t hydrogen)
    {
        if (oxygen == 0)
            return;
        AtomRecord const& o = m_.Atom(oxygen);
        for (int s = 1; s <= o.NeighbourCount; ++s) {
            int16_t const n = o.Neighbours[SlotOfWm340(s)];
            // Type 1 on the far side is what makes the group aliphatic; hydroxy groups on types 5
            // or 6 are passed over.
            if (n != hydrogen && Type_of(m_, n) == 1)
                Up(N_hydroxy_aliphat);
        }
    }

    // Sp3 carbons bearing two sp3 oxygens in their first two slots, each oxygen bound to a
    // further sp3 carbon: one unit per pair of such carbons.
    void Count_acetal_units()
    {
        for (int16_t i = m_.FirstAtom(k_); i <= m_.LastAtom(k_); ++i) {
            AtomRecord const& c = m_.Atom(i);
            if (c.AtomType != 1 || c.NeighbourCount < 2)
                continue;
            int16_t const a = c.Neighbours[1], b = c.Neighbours[2];
            if (Type_of(m_, a) != 2 || Type_of(m_, b) != 2)
                continue;
            AtomRecord const& oa = m_.Atom(a);
            AtomRecord const& ob = m_.Atom(b);
            for (int s = 1; s <= oa.NeighbourCount; ++s) {
                int16_t const x = oa.Neighbours[SlotOfWm340(s)];
                if (x == i || Type_of(m_, x) != 1)
                    continue;
                for (int t = 1; t <= ob.NeighbourCount; ++t) {
                    int16_t const y = ob.Neighbours[SlotOfWm340(t)];
                    // y != x leaves out a carbon shared by both oxygens. A central carbon whose
                    // two oxygens lead to one other carbon each adds 1. N_cococ is not zeroed
                    // here; the entry function does that.
                    if (y != i && y != x && Type_of(m_, y) == 1)
                        Up(N_cococ);
                }
            }
        }
    }

    // Ring sets number atoms from the start of the molecule: if the previous molecule ends at atom
    // 12, atom 15 is looked up as 3.
    bool In_ring(int r, int16_t atom) const { return (*m_.Cycles)[SlotOfWm340(r)].Has(atom - m_.LastAtom(k_ - 1)); }

    // An sp3 oxygen between two sp3 carbons in a ring of four or more atoms.
    bool Has_cyclic_ether() const
    {
        for (int16_t i = m_.FirstAtom(k_); i <= m_.LastAtom(k_); ++i) {
            AtomRecord const& o = m_.Atom(i);
            if (o.AtomType != 2)
                continue;
            for (int r = 1; r <= rings_; ++r)
                if (m_.CycleSizes[SlotOfWm340(r)] >= 4 && In_ring(r, i) && Type_of(m_, NeighbourInSlot(o, 1)) == 1 &&
                    Type_of(m_, NeighbourInSlot(o, 2)) == 1)
                    return true;
        }
        return false;
    }

    bool Has_three_membered_ring() const
    {
        for (int r = 1; r <= rings_; ++r)
            if (m_.CycleSizes[SlotOfWm340(r)] == 3)
                return true;
        return false;
    }

    void Count_epoxides()
    {
        N_epoxide = 0;
        for (int16_t i = m_.FirstAtom(k_); i <= m_.LastAtom(k_); ++i) {
            AtomRecord const& o = m_.Atom(i);
            if (o.AtomType != 2 || o.NeighbourCount != 2)
                continue;
            int16_t const a = o.Neighbours[1], b = o.Neighbours[2];
            // A bond between the oxygen's two carbons closes the ring of three, so no ring data is
            // needed.
            if (Type_of(m_, a) == 1 && Type_of(m_, b) == 1 && Has_neighbour(m_.Atom(a), b))
                Up(N_epoxide);
        }
    }

    int Bare_aromatic_atoms_in_ring(int r) const
    {
        int count = 0;
        for (int16_t i = m_.FirstAtom(k_); i <= m_.LastAtom(k_); ++i) {
            AtomRecord const& a = m_.Atom(i);
            // A third neighbour, be it a substituent or an explicit hydrogen, rules the atom out,
            // as does a bond of another kind.
            if (a.NeighbourCount == 2 && a.BondKinds[1] == 4 && a.BondKinds[2] == 4 && In_ring(r, i))
                ++count;
        }
        return count;
    }

    CMolUnit& m_;
    int16_t k_;
    int rings_;
    // Count from the last ring examined. It stays 0 when Correction_of_counts returns before its
    // ring loop, and Class_index then works with 0.
    int ring_pass_count_ = 0;
};

}  // namespace

// The tables behind Bond_contributions_to_lh, Correction, Number_of_bond and Class_standard_error
// must exist before the call, as they are dereferenced directly. On a bond without a code or row,
// status becomes Status_not_usable and value keeps the partial sum, so callers must read status
// first.
void Syracuse_method_bond_contribution(CMolUnit& m, int16_t k, double& value, double& error, int16_t& status)
{
    value = 0.0;
    error = 0.34;
    status = Status_computed;
    // The four carbonyl counts are absent because Carbonyl_pass zeroes them itself.
    for (int16_t* count : {&N_bond,
                           &N_cc,
                           &N_ch,
                           &N_cf,
                           &N_ccl,
                           &N_cbr,
                           &N_ci,
                           &N_co,
                           &N_c_oh,
                           &N_s_single_c_h_all,
                           &N_hydroxy_aliphat,
                           &N_c_single_c_all,
                           &N_c_single_h_all,
                           &N_c_single_n_all,
                           &N_n_single_h_all,
                           &N_c_hal_all,
                           &N_c_double_c,
                           &N_c_triple_c,
                           &N_aromatic,
                           &N_cococ,
                           &N_epoxide})
        *count = 0;
    Number_of_bond->fill(0);

    Bond_contribution_method method(m, k);
    if (!method.Bond_pass(value)) {
        status = Status_not_usable;
        return;
    }
    value += method.Correction_of_counts();
    method.Carbonyl_pass();
    if (int const index = method.Class_index())
        error = (*Class_standard_error)[SlotOfWm340(index)];
}

}  // namespace Wm340
