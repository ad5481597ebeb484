/*
 * Turns one atom into a short text code made of a four-character head for the element and ring
 * state and one piece per neighbour. The general coders go through FromNeighbours, which collects
 * the pieces in Codex, sorts them and joins them in Code, so the order of the neighbour list does
 * not show in the text. Oxygen and halogens choose among fixed texts instead. Code and Codex are
 * shared by the whole namespace, so a coder's returned text has to be used rather than Code, which
 * the next call overwrites.
 */
#include "Wm159.h"
#include "Wm373.h"
#include "Wm373Atoms.h"

namespace Wm373 {

using detail::AppendCode;
using detail::ClearCodex;
using detail::Degree;
using detail::Element;
using detail::Kind;
using detail::Neighbour;
using detail::Result;
using detail::SetCode;
using detail::SetCodex;
using detail::Slot;

std::string Code;
// Slot 0 stays unused because neighbours are numbered from 1.
std::array<std::string, PropertyEngine::kMaxNeighbours + 1> Codex;

bool Atom_in_cycle(CBaseFunc const& m, int16_t k, int16_t atom)
{
    // The cycle count is tested first, so the cycle tables are not consulted for a molecule
    // without cycles.
    return m.NumberOfCycles > 0 && m.Atom_in_cycle(k, atom);
}

bool Atom_is_in_hydroxy_group(CBaseFunc const& m, int16_t k, int16_t atom)
{
    return m.Atom_is_in_hydroxy_group(k, atom);
}

// Forwards to the same member as the hydroxy test, so a change to that member reaches the sulfur
// groups too.
bool Atom_is_in_tiol_group(CBaseFunc const& m, int16_t k, int16_t atom) { return m.Atom_is_in_hydroxy_group(k, atom); }

int16_t Number_of_connected_hydrogens(CBaseFunc const& m, int16_t k, int16_t atom)
{
    return m.Number_of_connected_hydrogens(k, atom);
}

bool Atom_is_aromatic(CBaseFunc const& m, int16_t, int16_t atom) { return m.Atom_is_aromatic(atom); }

bool Carbon_is_in_carbonyl_group(CBaseFunc const& m, int16_t k, int16_t atom, int16_t& oxygen)
{
    return m.Carbon_is_in_carbonyl_group(k, atom, oxygen);
}

int16_t Nitroso_group_is_connected(CBaseFunc const& m, int16_t k, int16_t atom, int16_t& nitrogen)
{
    return m.Nitroso_group_is_connected(k, atom, nitrogen);
}

int16_t Hydroxy_group_is_connected(CBaseFunc const& m, int16_t k, int16_t atom, int16_t& oxygen)
{
    return m.Hydroxy_group_is_connected(k, atom, oxygen);
}

// Sorts entries 1 to n in place by plain string comparison; n of 0 or 1 changes nothing. "4A",
// "1H", "4A" becomes "1H", "4A", "4A".
void Chain_sequence(int16_t n, std::array<std::string, PropertyEngine::kMaxNeighbours + 1>& codes)
{
    // The clamp keeps the index inside the array, whose last slot is kMaxNeighbours.
    int const last = std::min<int>(n, PropertyEngine::kMaxNeighbours);
    for (int i = 1; i < last; ++i)
        for (int j = i + 1; j <= last; ++j)
            if (codes[Slot(j)] < codes[Slot(i)])
                std::swap(codes[Slot(i)], codes[Slot(j)]);
}

namespace {

std::string Digit(int16_t kind) { return std::to_string(kind); }

// Neighbour codes by the coder's rule, sorted, behind the head.
template <class Rule>
std::string FromNeighbours(CBaseFunc const& m, int16_t atom, std::string const& head, Rule rule)
{
    SetCode(kNoCode);
    // Codex still holds the pieces of the previous atom, which may have had more neighbours.
    ClearCodex();
    int const n = Degree(m, atom);
    for (int s = 1; s <= n; ++s)
        SetCodex(s, rule(Neighbour(m, atom, s), Kind(m, atom, s)));
    Chain_sequence(static_cast<int16_t>(n), Codex);
    SetCode(head);
    for (int s = 1; s <= n; ++s)
        AppendCode(Codex[Slot(s)]);
    return Result();
}

// Both heads must be four characters wide, so that the neighbour pieces start at the same column
// with and without a ring.
std::string RingHead(CBaseFunc const& m, int16_t k, int16_t atom, char const* plain, char const* ring)
{
    return Atom_in_cycle(m, k, atom) ? ring : plain;
}

// "1H" for a hydrogen neighbour, otherwise the bond digit and "A".
auto HydrogenOrAny(CBaseFunc const& m)
{
    return [&m](int16_t n, int16_t kind) { return Element(m, n) == 1 ? std::string("1H") : Digit(kind) + "A"; };
}

}  // namespace

// Bond kinds 4 and 5 are written alike. A ring carbon with neighbours of kind 4 and 5 and one
// hydrogen yields "4A", "4A" and "1H", joined as "C  *1H4A4A".
std::string Code_c(CBaseFunc const& m, int16_t k, int16_t atom)
{
    return FromNeighbours(m, atom, RingHead(m, k, atom, "C   ", "C  *"), [&m](int16_t n, int16_t kind) {
        if (Element(m, n) == 1)
            return std::string("1H");
        return kind == 4 || kind == 5 ? std::string("4A") : Digit(kind) + "A";
    });
}

std::string Code_n(CBaseFunc const& m, int16_t k, int16_t atom)
{
    return FromNeighbours(m, atom, RingHead(m, k, atom, "N   ", "N  *"), [&m](int16_t n, int16_t kind) {
        if (Element(m, n) == 1)
            return std::string("1H");
        // Only kind 5 is folded into 4 here; a bond of kind 6 keeps its digit and gives "6A".
        return Digit(kind == 5 ? 4 : kind) + "A";
    });
}

std::string Code_p(CBaseFunc const& m, int16_t, int16_t atom)
{
    return FromNeighbours(m, atom, "P   ", HydrogenOrAny(m));
}

std::string Code_si(CBaseFunc const& m, int16_t k, int16_t atom)
{
    return FromNeighbours(m, atom, RingHead(m, k, atom, "Si  ", "Si *"), HydrogenOrAny(m));
}

std::string Code_others(CBaseFunc const& m, int16_t, int16_t atom)
{
    int16_t const e = Element(m, atom);
    // An element number outside the table gives an empty symbol, which the resize below turns into
    // four blanks, so the head keeps its width.
    std::string head = e >= 0 && e <= Wm159::kLastElement ? Wm159::Atom_inf[Slot(e)].Element_symbol : std::string();
    head.resize(4, ' ');
    return FromNeighbours(m, atom, head, [](int16_t, int16_t kind) { return Digit(kind) + "A"; });
}

std::string Code_o(CBaseFunc const& m, int16_t k, int16_t atom)
{
    SetCode(Atom_in_cycle(m, k, atom) ? "O  *1A1A" : "O   1A1A");
    if (Atom_is_in_hydroxy_group(m, k, atom)) {
        // Stays in place when the hydroxy oxygen sits on something other than carbon, or on a
        // carbon that the cases below do not take.
        SetCode("O   1A1H");
        for (int s = 1; s <= Degree(m, atom); ++s) {
            int16_t const c = Neighbour(m, atom, s);
            if (Element(m, c) != 6)
                continue;
            // The count includes hydrogens, so 4 means a saturated carbon. In ethanol that carbon
            // carries two hydrogens and the code is "O   1H1CP"; in methanol it carries three, no
            // case applies and "O   1A1H" remains.
            int const degree = m.Atom(c).NeighbourCount;
            if (degree == 3 && Atom_is_aromatic(m, k, c)) {
                SetCode("O   1%1H");
            } else if (degree == 4) {
                switch (Number_of_connected_hydrogens(m, k, c)) {
                case 0:
                    SetCode("O   1H1CT");
                    break;
                case 1:
                    SetCode("O   1H1CS");
                    break;
                case 2:
                    SetCode("O   1H1CP");
                    break;
                default:
                    break;
                }
            }
        }
    }
    return Result();
}

std::string Code_halogens(CBaseFunc const& m, int16_t k, int16_t atom)
{
    SetCode(kNoCode);
    // A halide without a bond is no group of the table; it is reported as missing.
    if (m.Atom(atom).NeighbourCount < 1)
        return Result();
    int16_t const n = Neighbour(m, atom, 1);
    int16_t const e = Element(m, atom);
    if (!Atom_is_aromatic(m, k, n)) {
        switch (e) {
        case 17:
            SetCode("Cl  1A");
            // Chlorine alone is graded by the hydrogens on its saturated carbon: 1-chloropropane
            // gives "Cl  1CP", while chloromethane with three hydrogens keeps "Cl  1A".
            if (Element(m, n) == 6 && m.Atom(n).NeighbourCount == 4) {
                switch (Number_of_connected_hydrogens(m, k, n)) {
                case 0:
                    SetCode("Cl  1CT");
                    break;
                case 1:
                    SetCode("Cl  1CS");
                    break;
                case 2:
                    SetCode("Cl  1CP");
                    break;
                default:
                    break;
                }
            }
            break;
        case 9:
            SetCode("F   1A");
            break;
        case 35:
            SetCode("Br  1A");
            break;
        case 53:
            SetCode("I   1A");
            break;
        default:
            break;
        }
    } else {
        switch (e) {
        case 17:
            SetCode("Cl  1%");
            break;
        case 9:
            SetCode("F   1%");
            break;
        case 35:
            SetCode("Br  1%");
            break;
        case 53:
            SetCode("I   1%");
            break;
        default:
            break;
        }
    }
    return Result();
}

}  // namespace Wm373
