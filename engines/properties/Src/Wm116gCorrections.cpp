/*
 * Picks a correction number for one carbon, nitrogen or oxygen atom of a molecule, or 0 when no
 * rule fits. Klopman_correction first has the atom's neighbourhood spelled as a short text code,
 * then hands that code to the rule function for the atom's element, which combines text
 * comparisons with group predicates asked through Rules. Within a rule function a later match
 * replaces an earlier one, so the order of the rules is their precedence. Building a code
 * overwrites the shared Code and Codex, which therefore describe only the atom coded last.
 */
#include "Wm116g.h"

#include "Wm01.h"
#include "Wm116c.h"
#include "Wm159.h"

#include <algorithm>
#include <initializer_list>

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace Wm116g {

namespace {

size_t SlotOfWm116gCorrections(int s) { return static_cast<size_t>(s); }

// Neighbour slots run from 1 to this count, so the clamp keeps the loops inside the record's
// arrays; a negative count becomes 0 and the loops make no pass.
int Neighbour_count_of(AtomRecord const& a)
{
    return std::clamp<int>(a.NeighbourCount, 0, PropertyEngine::kMaxNeighbours);
}

// The symbols come from Wm159::Atom_inf, so Wm159::Atominfsetup has to run before an atom is
// coded; until then the codes cannot carry the element letters the rules compare.
std::string Symbol(int16_t element)
{
    if (element < 0 || static_cast<size_t>(element) >= Wm159::Atom_inf.size())
        return std::string();
    return Wm159::Atom_inf[SlotOfWm116gCorrections(element)].Element_symbol;
}

bool CodeHolds(std::string const& code, char const* part) { return code.find(part) != std::string::npos; }

// Compares whole codes, so the blanks and the order of the parts must agree exactly; CodeHolds, in
// contrast, accepts a part anywhere and does not care how often it occurs.
bool One_of(std::string const& code, std::initializer_list<char const*> codes)
{
    return std::any_of(codes.begin(), codes.end(), [&](char const* c) { return code == c; });
}

// The rules' view of the molecule: every predicate with m, counts compared as the rules state.
class Rules {
public:
    Rules(CBaseFunc const& molecule, int16_t k)
        : m_(molecule)
        , k_(k)
    {
    }

    // The one-argument forms drop the atom the predicate reports; the forms with an output
    // argument pass it on, for rules that go on asking about that atom.
    int16_t Hydroxy(int16_t a) const
    {
        int16_t o = 0;
        return m_.Hydroxy_group_is_connected(k_, a, o);
    }
    int16_t Carbonyl(int16_t a, int16_t& c) const { return m_.Carbonyl_group_is_connected(k_, a, c); }
    int16_t Carbonyl(int16_t a) const
    {
        int16_t c = 0;
        return Carbonyl(a, c);
    }
    int16_t Cooh(int16_t a) const { return m_.Cooh_is_connected(k_, a); }
    int16_t Nh(int16_t a, int16_t& n) const { return m_.Nh_group_is_connected(k_, a, n); }
    int16_t Nh(int16_t a) const
    {
        int16_t n = 0;
        return Nh(a, n);
    }
    int16_t Nh2(int16_t a) const
    {
        int16_t n = 0;
        return m_.Nh2_group_is_connected(k_, a, n);
    }
    int16_t N_sp3(int16_t a) const
    {
        int16_t n = 0;
        return m_.N_sp3_is_connected(k_, a, n);
    }
    int16_t N_sp2(int16_t a) const
    {
        int16_t n = 0;
        return m_.N_sp2_is_connected(k_, a, n);
    }
    int16_t C_sp3(int16_t a) const
    {
        int16_t c = 0;
        return m_.C_sp3_is_connected(k_, a, c);
    }
    int16_t O_sp3(int16_t a) const
    {
        int16_t o = 0;
        return m_.O_sp3_is_connected(k_, a, o);
    }
    int16_t C_double_bond_n(int16_t a) const
    {
        int16_t c = 0;
        return m_.C_double_bond_n_group_is_connected(k_, a, c);
    }
    int16_t C_aromatic_n(int16_t a) const
    {
        int16_t c = 0;
        return m_.C_aromatic_n_group_is_connected(k_, a, c);
    }
    int16_t Vinyl(int16_t a, int16_t& v) const { return m_.Vinyl_is_connected(k_, a, v); }
    int16_t No2(int16_t a) const
    {
        int16_t n = 0;
        return m_.No2_group_is_connected(k_, a, n);
    }
    int16_t So2(int16_t a, int16_t& s) const { return m_.So2_group_is_connected(k_, a, s); }
    int16_t Nitroso(int16_t a) const
    {
        int16_t n = 0;
        return m_.Nitroso_group_is_connected(k_, a, n);
    }

    // Whether some neighbour of a, reached by a bond of one of the given types, passes test.
    template <class Test>
    bool Some_bond(int16_t a, std::initializer_list<int16_t> types, Test test) const
    {
        AtomRecord const& r = m_.Atom(a);
        for (int s = 1; s <= Neighbour_count_of(r); ++s) {
            // This reads BondOrders, while the digits in the text codes come from BondKinds, so a
            // rule that uses both tests two separate fields.
            int16_t const t = r.BondOrders[SlotOfWm116gCorrections(s)];
            if (std::find(types.begin(), types.end(), t) != types.end() &&
                test(r.Neighbours[SlotOfWm116gCorrections(s)]))
                return true;
        }
        return false;
    }

    template <class Test>
    bool Some_neighbour(int16_t a, Test test) const
    {
        AtomRecord const& r = m_.Atom(a);
        for (int s = 1; s <= Neighbour_count_of(r); ++s)
            if (test(r.Neighbours[SlotOfWm116gCorrections(s)]))
                return true;
        return false;
    }

    // A walk along CH2 groups from a: the fixed steps must each find the expected number of CH2
    // neighbours; then, with more_twos, steps expecting 2 go on while they succeed. last is the
    // last CH2 group the walk reached.
    bool Ch2_walk(int16_t a, std::initializer_list<int16_t> steps, bool more_twos, int16_t& last) const
    {
        // No atom precedes a, so the first step passes a as both the previous and the current
        // atom; later steps pass the atom just left.
        int16_t previous = a, current = a, next = 0;
        auto step = [&](int16_t expected) {
            if (m_.Ch2_is_connected(k_, previous, current, next) != expected)
                return false;
            // The position moves only after a successful step, so a failed one leaves current on
            // the last group reached. That is how the open-ended run below ends normally.
            previous = current;
            current = next;
            return true;
        };
        // A failed fixed step returns before last is written. With {1, 1, 2} and more_twos the
        // walk covers at least three groups, and last is the third or a later one.
        for (int16_t expected : steps)
            if (!step(expected))
                return false;
        // A run of CH2 groups is a path, so it is never longer than the atom table.
        for (int guard = 0; more_twos && guard < PropertyEngine::kMaxAtoms && step(2); ++guard) { }
        last = current;
        return true;
    }

    // The run of CH2 groups ends at a pyridine ring: an atom of a pyridine ring is bound to the
    // last CH2 group of the run.
    bool Run_ends_at_pyridine(int16_t last) const
    {
        return last > 0 && Some_neighbour(last, [&](int16_t x) { return m_.Atom_is_in_pyridine(k_, x); });
    }

    // Held by reference: the molecule must outlive the Rules object.
    CBaseFunc const& m_;
    int16_t k_;
};

// The rules run from top to bottom and overwrite result, so moving one can change the number of an
// atom that fits several.
int16_t Carbon_correction(Rules const& r, int16_t a, std::string const& g)
{
    int16_t result = 0;
    if (CodeHolds(g, "1O") && (CodeHolds(g, "2N") || CodeHolds(g, "5N")) && r.Hydroxy(a) > 0)
        result = 69;
    if (g == "C   1C1O2O" && r.Hydroxy(a) > 0 && (r.C_double_bond_n(a) > 0 || r.C_aromatic_n(a) > 0))
        result = 70;
    if (One_of(g, {"C   1H1X2N", "C   1H1O2N", "C   1H1N2N", "C   1C1H2N"}) &&
        !r.Some_bond(a, {1}, [&](int16_t x) { return r.m_.Atom(x).AtomType == 9; }) &&
        r.Some_bond(a, {2}, [&](int16_t x) { return r.Nh(x) > 0; }))
        result = 71;
    if (One_of(g, {"C   1H1X2O", "C   1H1O2O", "C   1H1N2O"})) {
        // 72 is the general answer for these three codes. A "C   1H1N2O" atom with one NH2, at
        // least two CH2 groups in a row and a pyridine ring at their end is raised to 96.
        result = 72;
        int16_t last = 0;
        if (g == "C   1H1N2O" && r.Nh2(a) == 1 && r.Ch2_walk(a, {1, 1}, true, last) && r.Run_ends_at_pyridine(last))
            result = 96;
    }
    if (g == "C   1N1N2O" && r.N_sp3(a) == 2) {
        result = 73;
        // Refines 73: it is tested only after the two sp3 nitrogens have been found, and then
        // replaces that number.
        if (r.Some_neighbour(a, [&](int16_t x) { return r.Nitroso(x) > 0; }))
            result = 86;
    }
    if (g == "C   1N1O2O" && r.N_sp3(a) == 1)
        result = 74;
    if (One_of(g, {"C   1N1N2N", "C   1N5N5N"}) && (r.Nh2(a) == 1 || r.Nh(a) == 1) && r.N_sp2(a) == 1)
        result = 78;

    // Needs a carbon neighbour by kind 1 and another by kind 2, or just one by kind 5. The
    // carbonyl, acid and C=N rules inside can all hold at once; the last of them wins.
    if ((CodeHolds(g, "1C") && CodeHolds(g, "2C")) || CodeHolds(g, "5C")) {
        auto hydroxy_across = [&] { return r.Some_bond(a, {2, 5}, [&](int16_t x) { return r.Hydroxy(x) == 1; }); };
        if (r.Cooh(a) == 1 && hydroxy_across())
            result = 79;
        if (r.Carbonyl(a) == 1 && hydroxy_across())
            result = 80;
        if ((r.C_double_bond_n(a) == 1 || r.C_aromatic_n(a) > 0) && hydroxy_across())
            result = 87;

        // Donor and acceptor at the two ends of a conjugated C=C path: U doubly bound to the
        // vinyl neighbour V, W doubly bound to the atom.
        int16_t v = 0;
        if (r.Vinyl(a, v) == 1) {
            // Calls w_visit for each W doubly bound to a, once for each U that passes u_test. Only
            // order 2 counts here, unlike hydroxy_across, which also takes 5. Repeated visits do
            // no harm because they assign the same number again.
            auto pairs = [&](auto u_test, auto w_visit) {
                AtomRecord const& rv = r.m_.Atom(v);
                AtomRecord const& ra = r.m_.Atom(a);
                for (int s = 1; s <= Neighbour_count_of(rv); ++s) {
                    if (rv.BondOrders[SlotOfWm116gCorrections(s)] != 2 ||
                        !u_test(rv.Neighbours[SlotOfWm116gCorrections(s)]))
                        continue;
                    for (int j = 1; j <= Neighbour_count_of(ra); ++j)
                        if (ra.BondOrders[SlotOfWm116gCorrections(j)] == 2)
                            w_visit(ra.Neighbours[SlotOfWm116gCorrections(j)]);
                }
            };
            // The four calls go from 88 to 92, and later ones win: a W with both one hydroxy and
            // one NH2 opposite a nitro U ends as 89, not 88.
            pairs([&](int16_t u) { return r.No2(u) == 1; },
                  [&](int16_t w) {
                      if (r.Hydroxy(w) == 1)
                          result = 88;
                      if (r.Nh2(w) == 1)
                          result = 89;
                  });
            pairs([&](int16_t u) { return r.Nh2(u) == 1; },
                  [&](int16_t w) {
                      if (r.Cooh(w) == 1)
                          result = 90;
                  });
            pairs([&](int16_t u) { return r.Nh2(u) == 1 || r.Nh(u) == 1; },
                  [&](int16_t w) {
                      int16_t s = 0;
                      // So2 must be asked first, as it fills s, the atom on which the amine tests
                      // are then made; the rule for 92 hands n from Nh to Carbonyl in the same
                      // way.
                      if (r.So2(w, s) == 1 && (r.Nh2(s) == 1 || r.Nh(s) == 1))
                          result = 91;
                  });
            pairs([&](int16_t u) { return r.Hydroxy(u) == 1; },
                  [&](int16_t w) {
                      int16_t n = 0;
                      if (r.Nh(w, n) == 1 && r.Carbonyl(n) == 1)
                          result = 92;
                  });
        }
    }

    if (CodeHolds(g, "1H") && CodeHolds(g, "1N") && CodeHolds(g, "1C") && (r.Nh2(a) == 1 || r.Nh(a) == 1) &&
        r.Cooh(a) == 1)
        result = 81;
    if (g == "C   1C1H1H1O" && r.Cooh(a) == 1 && r.O_sp3(a) == 1)
        result = 84;
    if (g == "C   1C1H1H1N" && r.Nh2(a) == 1) {
        int16_t c = 0;
        // Passing a twice is the same start as in Ch2_walk. The hydroxy is looked for on the CH2
        // found, so the pattern is N-CH2-CH2-OH with a as the carbon next to nitrogen.
        if (r.m_.Ch2_is_connected(r.k_, a, a, c) == 1 && r.Hydroxy(c) == 1)
            result = 85;
    }
    // For an alkane only the last rule is skipped; a number found above is still returned.
    if (Molecule_is_alkane)
        return result;
    int16_t last = 0;
    // A methyl carbon followed by four successful CH2 steps. The walk does not go on after them,
    // so longer chains also get 93, and last is not used.
    if (g == "C   1C1H1H1H" && r.Ch2_walk(a, {1, 1, 2, 2}, false, last))
        result = 93;
    return result;
}

int16_t Nitrogen_correction(Rules const& r, int16_t a, std::string const& g)
{
    int16_t result = 0;
    if (g == "N   1C1C1H" && r.Carbonyl(a) == 2)
        result = 75;
    // Shares its code with the rule for 75 and comes second, so 76 wins if both hold.
    if (g == "N   1C1C1H" && r.C_sp3(a) == 2)
        result = 76;
    if (One_of(g, {"N   1N2N", "N   5N5N"}) && r.N_sp2(a) == 2 &&
        r.Some_bond(a, {2, 5}, [&](int16_t x) { return r.N_sp2(x) == 2; }))
        result = 82;
    // The hydrogens in the code are neighbours too, so the element check picks out the nitrogen
    // before the carbon predicates are asked.
    if (g == "N   1H1H1N" && r.Some_neighbour(a, [&](int16_t x) {
            return Wm116c::Element_of(r.m_, x) == 7 && r.C_sp3(x) == 1 &&
                (r.C_double_bond_n(x) == 1 || r.C_aromatic_n(x) > 0);
        }))
        result = 83;
    int16_t last = 0;
    // Asks for three fixed steps where the rule for 96 asks for two, so the shortest chain
    // accepted here is one CH2 longer.
    if (g == "N   1C1H1H" && r.Ch2_walk(a, {1, 1, 2}, true, last) && r.Run_ends_at_pyridine(last))
        result = 95;
    return result;
}

int16_t Oxygen_correction(Rules const& r, int16_t a, std::string const& g)
{
    int16_t result = 0;
    if (g == "O   1C1C" && r.C_sp3(a) == 2)
        result = 77;
    int16_t last = 0;
    if (g == "O   1C1H" && r.Ch2_walk(a, {1, 1, 2}, true, last) && r.Run_ends_at_pyridine(last))
        result = 94;
    return result;
}

}  // namespace

// Spells the element, three blanks and then one part per neighbour, bond kind before symbol. A
// carbon with kinds 2 to O, 1 to O and 1 to C has the parts 2O, 1O and 1C, which the rules expect
// in the order "C   1C1O2O".
std::string Code_klop_general(CBaseFunc const& m, int16_t, int16_t a)
{
    // Clears what the previous atom left, so that slots beyond this atom's count hold no old parts
    // when the list is put in order.
    for (std::string& p : Codex)
        p.clear();
    Code = kNoCode;
    AtomRecord const& r = m.Atom(a);
    int const n = Neighbour_count_of(r);
    for (int s = 1; s <= n; ++s) {
        int16_t const e = Wm116c::Element_of(m, r.Neighbours[SlotOfWm116gCorrections(s)]);
        // Fluorine, phosphorus, chlorine, bromine and iodine share the letter X, so one code such
        // as "C   1H1X2O" covers them all.
        bool const other = e == 9 || e == 15 || e == 17 || e == 35 || e == 53;
        std::string const part =
            std::to_string(r.BondKinds[SlotOfWm116gCorrections(s)]) + (other ? std::string("X") : Symbol(e));
        Codex[SlotOfWm116gCorrections(s)] = Wm01::Capped(part, kPartCapacity);
    }
    // Ordering the parts makes the code independent of the order in which the molecule stores its
    // neighbours; without it the exact comparisons would fail.
    CBaseFunc::Chain_sequence(static_cast<int16_t>(n), Codex);
    Code = Wm01::Capped(Symbol(Wm116c::Element_of(m, a)) + "   ", kCodeCapacity);
    for (int s = 1; s <= n; ++s)
        Code = Wm01::Capped(Code + Codex[SlotOfWm116gCorrections(s)], kCodeCapacity);
    return Code;
}

int16_t Klopman_correction(CBaseFunc const& m, int16_t k, int16_t a)
{
    int16_t const e = Wm116c::Element_of(m, a);
    // Leaves before a code is built, so Code and Codex keep the values of an earlier atom. The 0
    // returned is the same as for an atom that no rule fits.
    if (e != 6 && e != 7 && e != 8)
        return 0;
    std::string const g = Code_klop_general(m, k, a);
    Rules const rules(m, k);
    if (e == 6)
        return Carbon_correction(rules, a, g);
    if (e == 7)
        return Nitrogen_correction(rules, a, g);
    return Oxygen_correction(rules, a, g);
}

}  // namespace Wm116g
