/*
 * Turns an atom and its surroundings into the text keys used to search the Klopman table. The
 * fragment routines recognise groups of several atoms and mark the atoms they cover, while the
 * one-atom coders only read the molecule. Neighbour parts gather in Codex, are sorted, and are
 * joined behind a four-character head into Code; fragments answer through Final_code. All three
 * are shared and overwritten by later calls, so calls must not overlap in time. Bond digits come
 * from the working codes in BondKinds, which must be prepared beforehand, nitro code 6 included.
 */
#include "Wm116g.h"

#include "Scrunit.h"
#include "Wm01.h"
#include "Wm116c.h"
#include "Wm159.h"

#include <algorithm>

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace Wm116g {

// Position 0 is unused; the part for neighbour slot s is written to position s and may move when
// the parts are sorted.
std::array<std::string, PropertyEngine::kMaxNeighbours + 1> Codex;
std::string Code;
std::string Final_code;
// Both flags describe a whole molecule and are set by Sum_logp_klopman before it codes any atom,
// so they hold for the molecule last summed.
bool Molecule_is_alkane = false;
bool Molecule_is_unsaturated_hydrocarbon = false;

namespace {

size_t SlotOfWm116g(int s) { return static_cast<size_t>(s); }

// Keeps loops over the fixed neighbour arrays and Codex in range, also for a negative or too large
// count.
int Neighbours_of(AtomRecord const& a) { return std::clamp<int>(a.NeighbourCount, 0, PropertyEngine::kMaxNeighbours); }

int16_t Elem(CBaseFunc const& m, int16_t atom) { return Wm116c::Element_of(m, atom); }

void Clear_parts()
{
    for (std::string& p : Codex)
        p.clear();
}

// Code := head, then the parts 1..n after sorting them.
void Assemble(std::string const& head, int n)
{
    // Sorting comes first because the table search and the rewrites compare whole strings; the
    // order in which an atom lists its neighbours must not show.
    CBaseFunc::Chain_sequence(static_cast<int16_t>(n), Codex);
    Code = head;
    for (int k = 1; k <= n; ++k)
        Code = Wm01::Capped(Code + Codex[SlotOfWm116g(k)], kCodeCapacity);
}

// The symbol is filled to three characters and the fourth tells ring membership: "C" becomes "C
// *" in a ring and "C" with three blanks outside one.
std::string Head(CBaseFunc const& m, int16_t k, int16_t atom, char const* symbol)
{
    std::string head = symbol;
    head.resize(3, ' ');
    return head + (m.Atom_in_cycle(k, atom) ? "*" : " ");
}

bool Holds(std::string const& code, char const* part) { return code.find(part) != std::string::npos; }

// Element parts ("1H", then the bond digit with C, N or O) or any-atom parts ("1H", "5A" for an
// aromatic bond, the bond digit with "A").
enum class Parts { ElementAtom, AnyAtom };

// Fills Codex and returns the number of parts for Assemble. With ElementAtom, a neighbour other
// than H, C, N or O leaves an empty part, so it does not show in the code. The carbonyl carbon of
// acetic acid gives the parts "1C", "1O" and "2O".
int Make_parts(CBaseFunc const& m, int16_t atom, Parts kind)
{
    Clear_parts();
    AtomRecord const& a = m.Atom(atom);
    int const n = Neighbours_of(a);
    for (int k = 1; k <= n; ++k) {
        int16_t const x = a.Neighbours[SlotOfWm116g(k)];
        int16_t const e = Elem(m, x);
        int16_t const b = a.BondKinds[SlotOfWm116g(k)];
        std::string const d = std::to_string(b);
        std::string part;
        if (e == 1)
            part = "1H";
        else if (kind == Parts::ElementAtom)
            part = e == 6 ? d + "C" : e == 7 ? d + "N" : e == 8 ? d + "O" : std::string();
        else
            part = (b == 4 || b == 5) ? std::string("5A") : d + "A";
        Codex[SlotOfWm116g(k)] = Wm01::Capped(part, kPartCapacity);
    }
    return n;
}

void MarkAtom(CBaseFunc& m, int16_t atom)
{
    // Searches that hand back an atom number may leave it at 0, and such a number is ignored.
    if (atom > 0)
        m.Atom(atom).Mark = 1;
}

// Exact rewrites of assembled codes, tried in order.
struct Rewrite {
    char const* from;
    char const* to;
};

template <size_t N>
void Apply(std::array<Rewrite, N> const& rows)
{
    // The loop does not stop at a match, so a rewritten code is compared with the rows after it.
    // No target equals a source in the present tables; a new row has to keep it so.
    for (Rewrite const& r : rows)
        if (Code == r.from)
            Code = r.to;
}

// The carbonyl carbon's amide searches between two three-connected nitrogens: each looks at the
// nitrogen neighbours that bear exactly one carbonyl group.
bool Amide_between_two_nitrogens(CBaseFunc& m, int16_t k, int16_t a, int16_t oxygen)
{
    // Picks which of two nitrogens goes with this carbonyl group. The first one accepted is marked
    // and ends the search; the other stays unmarked here and is left to the later coding.
    AtomRecord const& r = m.Atom(a);
    auto search = [&](auto take) {
        for (int s = 1; s <= Neighbours_of(r); ++s) {
            int16_t const x = r.Neighbours[SlotOfWm116g(s)];
            int16_t carbon = 0;
            if (Elem(m, x) == 7 && m.Carbonyl_group_is_connected(k, x, carbon) == 1 && take(x)) {
                MarkAtom(m, x);
                return true;
            }
        }
        // With no nitrogen accepted, carbon and oxygen lose the marks set by Carbonyl_fragment and
        // are open to one-atom coding again.
        m.Atom(a).Mark = 0;
        m.Atom(oxygen).Mark = 0;
        return false;
    };
    int16_t found = 0;
    if (m.Nh_group_is_connected(k, a, found) == 2 && search([&](int16_t) {
            Final_code = "-(C=O)-NH-";
            return true;
        }))
        return true;
    if (m.N_group_is_connected(k, a, found) == 2 && search([&](int16_t) {
            Final_code = "-(C=O)-N<";
            return true;
        }))
        return true;
    if (m.N_group_is_connected(k, a, found) == 1 && m.Nh_group_is_connected(k, a, found) == 1 && search([&](int16_t x) {
            int16_t const h = m.Number_of_connected_hydrogens(k, x);
            if (h == 0)
                Final_code = "-(C=O)-N<";
            else if (h == 1)
                Final_code = "-(C=O)-NH";
            // Any other hydrogen count rejects this nitrogen, and the search goes on with the next
            // neighbour.
            return h == 0 || h == 1;
        }))
        return true;
    return false;
}

// Rule 2 of the carbon fragments; true when the fragment is final.
bool Carbonyl_fragment(CBaseFunc& m, int16_t k, int16_t a, int16_t oxygen)
{
    // Carbon and oxygen are marked at once, as the fragments below contain both. The tests then
    // run in a fixed order: hydrogen, single-bonded oxygen, nitrogen, and last the plain carbonyl.
    // Code must still hold the element parts of this carbon, since the tests search it for "1H",
    // "1O" and "1N".
    MarkAtom(m, a);
    MarkAtom(m, oxygen);
    if (Holds(Code, "1H")) {
        Final_code = "-(C=O)-H";
        return true;
    }
    AtomRecord const& r = m.Atom(a);
    if (Holds(Code, "1O")) {
        for (int s = 1; s <= Neighbours_of(r); ++s) {
            int16_t const x = r.Neighbours[SlotOfWm116g(s)];
            if (m.Atom(x).AtomType != 2)
                continue;
            // A hydroxyl makes it an acid, written with "%" when the carbon is attached to an
            // aromatic ring. Otherwise it is an ester type, with the starred form only when carbon
            // and oxygen are both ring atoms, as in a lactone.
            if (m.Atom_is_in_hydroxy_group(k, x))
                Final_code = m.Atom_is_connected_to_aromatic_cycle(k, a) ? "%-(C=O)-O-H" : "-(C=O)-O-H";
            else
                Final_code = m.Atom_in_cycle(k, a) && m.Atom_in_cycle(k, x) ? "-(C*=O)-O*-" : "-(C=O)-O-";
            // The single-bonded oxygen is part of the fragment too and would be counted again if
            // left unmarked.
            MarkAtom(m, x);
            return true;
        }
    }
    if (Holds(Code, "1N")) {
        int16_t n = 0;
        if (m.N_sp2_is_connected(k, a, n) > 0) {
            Final_code = "-(C=O)-N=";
            MarkAtom(m, n);
            return true;
        }
        if (m.Nh2_group_is_connected(k, a, n) == 1) {
            Final_code = "-(C=O)-NH2";
            MarkAtom(m, n);
            return true;
        }
        // Reached only when neither the sp2 search nor the NH2 search has settled the matter. With
        // one sp3 nitrogen, the NH search decides between the two amide forms.
        int const sp3 = m.N_sp3_is_connected(k, a, n);
        if (sp3 == 1) {
            int16_t nh = 0;
            if (m.Nh_group_is_connected(k, a, nh) == 1) {
                Final_code = "-(C=O)-NH-";
                MarkAtom(m, nh);
            } else {
                Final_code = "-(C=O)-N<";
                MarkAtom(m, n);
            }
            return true;
        }
        if (sp3 == 2 && Amide_between_two_nitrogens(m, k, a, oxygen))
            return true;
    }
    // Ketones end here, and so do carbons whose oxygen or nitrogen fitted no rule above. Returning
    // false only lets the caller go on to its triple bond test; the fragment set here is kept.
    Final_code = m.Atom_in_cycle(k, a) ? ">C*=O" : ">C=O";
    return false;
}

}  // namespace

// Tries the thio group, then the carbonyl group, then a terminal triple bond; the first two can
// end the search early. The result is kNoCode when nothing fits.
std::string Fragment_klop_c(CBaseFunc& m, int16_t k, int16_t a)
{
    Code = kNoCode;
    Final_code = kNoCode;
    int const n = Make_parts(m, a, Parts::ElementAtom);
    Assemble(Head(m, k, a, "C"), n);

    int16_t sulphur = 0;
    if (m.Carbon_is_in_thio_group(k, a, sulphur)) {
        MarkAtom(m, a);
        MarkAtom(m, sulphur);
        Final_code = "-CS-";
        return Final_code;
    }
    int16_t oxygen = 0;
    if (m.Carbon_is_in_carbonyl_group(k, a, oxygen) && Carbonyl_fragment(m, k, a, oxygen))
        return Final_code;
    if (Holds(Code, "3C")) {
        AtomRecord const& r = m.Atom(a);
        for (int s = 1; s <= Neighbours_of(r); ++s) {
            int16_t const x = r.Neighbours[SlotOfWm116g(s)];
            // The match is made from the inner carbon: in propyne the middle carbon sees a CH
            // across the triple bond, while the CH end sees a carbon without hydrogen. The group
            // is therefore taken once there.
            if (r.BondOrders[SlotOfWm116g(s)] == 3 && m.Number_of_connected_hydrogens(k, x) == 1) {
                MarkAtom(m, a);
                MarkAtom(m, x);
                Final_code = "-C:::CH";
                break;
            }
        }
    }
    return Final_code;
}

// Aromatic bonds first become "5A" and are then rewritten to a pattern of single and double bonds.
// A benzene CH assembles to "C  *1H5A5A" and leaves as "C  *1A1H2A".
std::string Code_klop_c(CBaseFunc const& m, int16_t k, int16_t a)
{
    int const n = Make_parts(m, a, Parts::AnyAtom);
    Assemble(Head(m, k, a, "C"), n);
    static std::array<Rewrite, 3> const kAromatic{{
        {"C  *1A5A5A", "C  *1A1A2A"},
        {"C  *1H5A5A", "C  *1A1H2A"},
        {"C  *5A5A5A", "C  *1A1A2A"},
    }};
    Apply(kAromatic);
    return Code;
}

// The number of neighbours selects the groups to try: two for nitroso, one for nitrile, three for
// primary amine or nitro. Unlike the carbon routine, it works on the atom records directly and
// leaves Code alone.
std::string Fragment_klop_n(CBaseFunc& m, int16_t k, int16_t a)
{
    Final_code = kNoCode;
    AtomRecord const& r = m.Atom(a);
    int const n = Neighbours_of(r);
    auto neighbour = [&](int s) { return r.Neighbours[SlotOfWm116g(s)]; };
    if (n == 2) {
        for (int s = 1; s <= n; ++s)
            if (r.BondOrders[SlotOfWm116g(s)] == 2 && m.Atom(neighbour(s)).AtomType == 8) {
                Final_code = "-NO";
                MarkAtom(m, a);
                MarkAtom(m, neighbour(s));
                break;
            }
    } else if (n == 1) {
        int16_t const x = neighbour(1);
        // Both atoms of the nitrile are marked, so its carbon gets no code of its own in the
        // second pass.
        if (r.BondOrders[1] == 3 && Elem(m, x) == 6) {
            Final_code = m.Atom_is_connected_to_aromatic_cycle(k, x) ? "%C:::N" : "-C:::N";
            MarkAtom(m, a);
            MarkAtom(m, x);
        }
    } else if (n == 3) {
        if (m.Number_of_connected_hydrogens(k, a) == 2) {
            // An aromatic carbon is looked for among all neighbours before a saturated one is
            // considered.
            for (int s = 1; s <= n; ++s)
                if (Elem(m, neighbour(s)) == 6 && m.Atom_is_aromatic(neighbour(s))) {
                    Final_code = "N   1%1H1H";
                    MarkAtom(m, a);
                    return Final_code;
                }
            for (int s = 1; s <= n; ++s) {
                int16_t const x = neighbour(s);
                if (Elem(m, x) == 6 && m.Atom(x).NeighbourCount == 4) {
                    // Hydrogens on the attached carbon grade the amine: ethylamine has 2 and gives
                    // "-NH2(p)", isopropylamine has 1 and gives "-NH2(s,t)".
                    int16_t const h = m.Number_of_connected_hydrogens(k, x);
                    if (h == 0 || h == 1)
                        Final_code = "-NH2(s,t)";
                    else if (h == 2 || h == 3)
                        Final_code = "-NH2(p)";
                    MarkAtom(m, a);
                    return Final_code;
                }
            }
        }
        int nitro = 0;
        for (int s = 1; s <= n; ++s)
            if (r.BondKinds[SlotOfWm116g(s)] == 6) {
                ++nitro;
                MarkAtom(m, neighbour(s));
            }
        // The fragment needs both oxygens. Nitrobenzene gives "N   1%6O6O", nitromethane "N
        // 1A6O6O".
        if (nitro == 2) {
            MarkAtom(m, a);
            Final_code = m.Atom_is_connected_to_aromatic_cycle(k, a) ? "N   1%6O6O" : "N   1A6O6O";
        }
    }
    return Final_code;
}

std::string Code_klop_n(CBaseFunc const& m, int16_t k, int16_t a)
{
    int const n = Make_parts(m, a, Parts::AnyAtom);
    Assemble(Head(m, k, a, "N"), n);
    static std::array<Rewrite, 3> const kAromatic{{
        {"N  *5A5A", "N  *1A2A"},
        {"N  *1H5A5A", "N  *1A1A1H"},
        {"N  *1A5A5A", "N  *1A1A1A"},
    }};
    // The nitrogen of pyridine goes from "N  *5A5A" to "N  *1A2A", that of pyrrole from "N
    // *1H5A5A" to "N  *1A1A1H".
    Apply(kAromatic);
    AtomRecord const& r = m.Atom(a);
    // A nitrile nitrogen coded alone gets the same text as the nitrile fragment, so both lead to
    // the same table record.
    if (Code == "N   3A" && r.NeighbourCount == 1 && Elem(m, r.Neighbours[1]) == 6)
        Code = m.Atom_is_connected_to_aromatic_cycle(k, r.Neighbours[1]) ? "%C:::N" : "-C:::N";
    return Code;
}

// Outside a hydroxyl group only ring membership counts; neighbours and bond codes are not looked
// at.
std::string Code_klop_o(CBaseFunc const& m, int16_t k, int16_t a)
{
    Clear_parts();
    Code = m.Atom_in_cycle(k, a) ? "O  *1A1A" : "O   1A1A";
    if (!m.Atom_is_in_hydroxy_group(k, a))
        return Code;
    // Stays in force for a hydroxyl on anything but carbon, and for a carbon that fits none of the
    // cases below.
    Code = "O   1A1H";
    AtomRecord const& r = m.Atom(a);
    for (int s = 1; s <= Neighbours_of(r); ++s) {
        int16_t const x = r.Neighbours[SlotOfWm116g(s)];
        if (Elem(m, x) != 6)
            continue;
        int16_t const h = m.Number_of_connected_hydrogens(k, x);
        int16_t const n = m.Atom(x).NeighbourCount;
        if (n == 3) {
            if (h == 1)
                Code = "O   1H1CS";
            // Tested after the hydrogen count so that the aromatic form wins when both apply.
            if (m.Atom_is_aromatic(x))
                Code = "O   1%1H";
        } else if (n == 4) {
            // No hydrogen on the carbon gives CT, one gives CS, two or three give CP; ethanol,
            // with two, becomes "O   1H1CP".
            if (h == 0)
                Code = "O   1H1CT";
            else if (h == 1)
                Code = "O   1H1CS";
            else if (h == 2 || h == 3)
                Code = "O   1H1CP";
        }
    }
    return Code;
}

std::string Code_klop_halogens(CBaseFunc const& m, int16_t, int16_t a)
{
    Clear_parts();
    Code = kNoCode;
    AtomRecord const& r = m.Atom(a);
    // An isolated halogen has no neighbour to describe it by.
    if (r.NeighbourCount < 1)
        return Code;
    char const* symbol = nullptr;
    switch (Elem(m, a)) {
    case 9:
        symbol = "F   1";
        break;
    case 17:
        symbol = "Cl  1";
        break;
    case 35:
        symbol = "Br  1";
        break;
    case 53:
        symbol = "I   1";
        break;
    default:
        return Code;
    }
    // Only the first neighbour is looked at, and only for being aromatic: chlorobenzene gives "Cl
    // 1%", chloromethane "Cl  1A".
    Code = std::string(symbol) + (m.Atom_is_aromatic(r.Neighbours[1]) ? "%" : "A");
    return Code;
}

// Bond codes 4 and 5 are written like a single bond, so the sulphur of thiophene becomes "S
// *1A1A". A double bond keeps oxygen apart from other atoms: dimethyl sulphoxide gives "S
// 1A1A2O".
std::string Code_klop_s(CBaseFunc const& m, int16_t k, int16_t a)
{
    Clear_parts();
    Code = kNoCode;
    bool const ring = m.Atom_in_cycle(k, a);
    AtomRecord const& r = m.Atom(a);
    int const n = Neighbours_of(r);
    for (int s = 1; s <= n; ++s) {
        int16_t const x = r.Neighbours[SlotOfWm116g(s)];
        int16_t const b = r.BondKinds[SlotOfWm116g(s)];
        std::string part;
        if (Elem(m, x) == 1)
            part = "1H";
        else if (b == 2)
            part = Elem(m, x) == 8 ? "2O" : "2A";
        else if (b == 1 || b == 4 || b == 5)
            part = "1A";
        else
            part = std::to_string(b) + "A";
        Codex[SlotOfWm116g(s)] = Wm01::Capped(part, kPartCapacity);
    }
    Assemble(ring ? "S  *" : "S   ", n);
    // The sulphur of S=C=N- belongs to an isothiocyanate group that has no one-atom code.
    if (Code == "S   2A" && n == 1) {
        // Slot 1 is certain to exist because n is 1 here.
        int16_t const c = r.Neighbours[1];
        AtomRecord const& carbon = m.Atom(c);
        if (carbon.AtomType == 40)
            for (int s = 1; s <= Neighbours_of(carbon); ++s)
                if (Elem(m, carbon.Neighbours[SlotOfWm116g(s)]) == 7)
                    Code = kNoCode;
    }
    return Code;
}

// Each neighbour, hydrogen included, is told by its bond digit and "A", and the head carries no
// ring star. Trimethylphosphine gives "P   1A1A1A".
std::string Code_klop_p(CBaseFunc const& m, int16_t, int16_t a)
{
    Clear_parts();
    AtomRecord const& r = m.Atom(a);
    int const n = Neighbours_of(r);
    for (int s = 1; s <= n; ++s)
        Codex[SlotOfWm116g(s)] = Wm01::Capped(std::to_string(r.BondKinds[SlotOfWm116g(s)]) + "A", kPartCapacity);
    Assemble("P   ", n);
    return Code;
}

void init()
{
    static bool done = false;
    if (done)
        return;
    // Set before the other modules start, so repeated or nested calls do nothing.
    done = true;
    Wm01::init();
    Wm159::init();
    Scrunit::init();
    Code.reserve(kCodeCapacity);
    Final_code.reserve(kCodeCapacity);
}

void fini() { }

}  // namespace Wm116g
