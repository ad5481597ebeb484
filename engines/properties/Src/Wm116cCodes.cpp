// The atom coders of the atom-contribution methods: carbon, nitrogen, oxygen, hydrogen and the
// halogens, phosphorus, sulphur and selenium.

#include "Wm116c.h"

#include "Wm01.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Wm116c {

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace {

constexpr int16_t kHydrogenType = 4;

size_t SlotOfWm116cCodes(int s) { return static_cast<size_t>(s); }

// One neighbour part: the bond code's digits and a class character, cut to two characters.
std::string Part(int16_t code, char cls) { return Wm01::Capped(std::to_string(code) + cls, kPartCapacity); }

void Append(std::string& code, std::string_view text) { code = Wm01::Capped(code + std::string(text), kCodeCapacity); }

// Head, then parts 1..count in order.
std::string Assemble(std::string head, Parts const& parts, int count)
{
    for (int s = 1; s <= count; ++s)
        Append(head, parts[SlotOfWm116cCodes(s)]);
    return head;
}

struct Coder {
    CBaseFunc const& m;
    int16_t a;

    AtomRecord const& Rec(int16_t atom) const { return m.Atom(atom); }
    int16_t Elem(int16_t atom) const { return Element_of(m, atom); }
    bool IsHydrogen(int16_t atom) const { return Rec(atom).AtomType == kHydrogenType; }
    int Count() const { return std::min<int>(Rec(a).NeighbourCount, PropertyEngine::kMaxNeighbours); }
    int16_t Neighbour(int s) const { return Rec(a).Neighbours[SlotOfWm116cCodes(s)]; }
    int16_t BondCode(int s) const { return Rec(a).BondKinds[SlotOfWm116cCodes(s)]; }

    // The bond to x is single and x carries an aromatic bond (necessarily another one).
    bool AromaticNeighbour(int16_t b, int16_t x) const
    {
        if (b != 1)
            return false;
        AtomRecord const& r = Rec(x);
        for (int t = 1; t <= r.NeighbourCount; ++t)
            if (r.BondKinds[SlotOfWm116cCodes(t)] > 3)
                return true;
        return false;
    }

    // x is a nitrogen whose working codes add up to 11: two ring bonds of code 5 and one single.
    bool PyrroleNitrogen(int16_t x) const
    {
        if (Elem(x) != 7)
            return false;
        AtomRecord const& r = Rec(x);
        int sum = 0;
        for (int t = 1; t <= r.NeighbourCount; ++t)
            sum += r.BondKinds[SlotOfWm116cCodes(t)];
        return sum == 11;
    }

    // x is a four-connected carbon whose other neighbours are hydrogens or four-connected carbons.
    bool SaturatedCarbon(int16_t x) const
    {
        AtomRecord const& r = Rec(x);
        if (Elem(x) != 6 || r.NeighbourCount != 4)
            return false;
        for (int t = 1; t <= 4; ++t) {
            int16_t const y = r.Neighbours[SlotOfWm116cCodes(t)];
            if (y == a || IsHydrogen(y))
                continue;
            if (Elem(y) != 6 || Rec(y).NeighbourCount != 4)
                return false;
        }
        return true;
    }

    // x has a bond of the given code to an atom of the element.
    bool Carries(int16_t x, int16_t element, int16_t code) const
    {
        AtomRecord const& r = Rec(x);
        for (int t = 1; t <= r.NeighbourCount; ++t)
            if (r.BondKinds[SlotOfWm116cCodes(t)] == code && Elem(r.Neighbours[SlotOfWm116cCodes(t)]) == element)
                return true;
        return false;
    }
};

// Parts of a carbon with other than four neighbours, and of a neighbour of a nitrogen or an
// oxygen up to the carbon rules: hydrogen, aromatic, saturated carbon. Returns false when none
// of them applies. pyrrole marks a pyrrole-type nitrogen neighbour "1%" (nitrogen and oxygen).
bool CommonPart(Coder const& c, int s, bool pyrrole, std::string& part)
{
    int16_t const x = c.Neighbour(s);
    int16_t const b = c.BondCode(s);
    if (c.IsHydrogen(x))
        part = "1H";
    else if (pyrrole && c.PyrroleNitrogen(x))
        part = "1%";
    else if (c.Elem(x) != 7 && c.AromaticNeighbour(b, x))
        part = "1%";
    else if (c.SaturatedCarbon(x))
        part = "1&";
    else
        return false;
    return true;
}

// Bond digits and a class character for each neighbour: the family of phosphorus, sulphur and
// selenium, whose parts know no more than that.
template <class Class>
std::string ClassCode(Coder const& c, std::string head, Class cls)
{
    Parts parts;
    int const n = c.Count();
    for (int s = 1; s <= n; ++s)
        parts[SlotOfWm116cCodes(s)] = Part(c.BondCode(s), cls(c.Neighbour(s)));
    Chain_sequence(static_cast<int16_t>(n), parts);
    return Assemble(std::move(head), parts, n);
}

}  // namespace

std::string Kodc(CBaseFunc const& molecule, int16_t, int16_t atom)
{
    Coder const c{molecule, atom};
    Parts parts;
    int const n = c.Count();
    for (int s = 1; s <= n; ++s) {
        int16_t const x = c.Neighbour(s);
        std::string& part = parts[SlotOfWm116cCodes(s)];
        // A four-connected carbon is told only by its neighbours' elements.
        if (n == 4)
            part = c.Elem(x) == 6 ? "1R" : c.IsHydrogen(x) ? "1H" : "1X";
        else if (!CommonPart(c, s, false, part))
            part = Part(c.BondCode(s), c.Elem(x) == 6 ? 'R' : 'X');
    }
    Chain_sequence(static_cast<int16_t>(n), parts);
    return Assemble("C ", parts, std::min(n, 4));
}

std::string Kodn(CBaseFunc const& molecule, int16_t k, int16_t atom)
{
    Coder const c{molecule, atom};
    Parts parts;
    int const n = c.Count();
    for (int s = 1; s <= n; ++s) {
        int16_t const x = c.Neighbour(s);
        int16_t const b = c.BondCode(s);
        std::string& part = parts[SlotOfWm116cCodes(s)];
        if (CommonPart(c, s, true, part))
            continue;
        int16_t const element = c.Elem(x);
        if (element == 6) {
            // A carbonyl carbon at oxidation level three or more: amides, carbamates, ureas.
            bool const carbonyl = Oxnumber(molecule, k, x) > 2 && c.Carries(x, 8, 2);
            part = carbonyl ? "1+" : Part(b, 'R');
            continue;
        }
        part = Part(b, 'X');
        // A two-connected nitrogen leading on to a heteroatom (N-nitroso, triazene).
        AtomRecord const& r = c.Rec(x);
        if (element == 7 && b == 1 && r.NeighbourCount == 2)
            for (int t = 1; t <= 2; ++t) {
                int16_t const y = r.Neighbours[SlotOfWm116cCodes(t)];
                if (y != atom && c.Elem(y) != 6)
                    part = "1@";
            }
    }
    Chain_sequence(static_cast<int16_t>(n), parts);
    return Assemble("N ", parts, n);
}

std::string Kodo(CBaseFunc const& molecule, int16_t k, int16_t atom)
{
    Coder const c{molecule, atom};
    Parts parts;
    int const n = c.Count();
    if (n == 0)
        return "O ";
    if (n == 1) {
        parts[1] = Part(c.BondCode(1), c.Elem(c.Neighbour(1)) == 6 ? 'R' : 'X');
        return Assemble("O ", parts, 1);
    }
    // Only the first two neighbour positions are coded, also when there are more.
    bool const hydrogenSecond = c.IsHydrogen(c.Neighbour(2));
    for (int s = 1; s <= 2; ++s) {
        int16_t const x = c.Neighbour(s);
        std::string& part = parts[SlotOfWm116cCodes(s)];
        if (CommonPart(c, s, true, part))
            continue;
        if (c.Elem(x) != 6) {
            part = Part(c.BondCode(s), 'X');
            continue;
        }
        // Acid hydroxyl ("1+") or ester and anhydride oxygen ("1@"); the last bond of the carbon
        // that qualifies decides.
        part = Part(c.BondCode(s), 'R');
        AtomRecord const& r = c.Rec(x);
        int16_t const oxidation = Oxnumber(molecule, k, x);
        for (int t = 1; t <= r.NeighbourCount; ++t) {
            int16_t const y = c.Elem(r.Neighbours[SlotOfWm116cCodes(t)]);
            int16_t const code = r.BondKinds[SlotOfWm116cCodes(t)];
            if (y == 8 && oxidation > 2 && code == 2 && hydrogenSecond)
                part = "1+";
            else if (code == 2 && (y == 8 || y == 7))
                part = "1@";
        }
    }
    if (!(parts[1] < parts[2]))
        std::swap(parts[1], parts[2]);
    return Assemble("O ", parts, 2);
}

std::string Code_hal_and_hydrogen(CBaseFunc const& molecule, int16_t k, int16_t atom)
{
    Coder const c{molecule, atom};
    std::string code = Padded_symbol(c.Elem(atom));
    // An unbound atom is coded by its symbol alone, which no table row holds.
    if (c.Count() == 0)
        return code;
    int16_t const carbon = c.Neighbour(1);
    if (c.Elem(carbon) != 6) {
        Append(code, "X");
        return code;
    }
    AtomRecord const& r = c.Rec(carbon);
    if (code == "H ") {
        // Alpha to a multiple bond to a heteroatom: C-C=O, C-C=N, C-C#N, C-C=S, C-S=O.
        bool alpha = false;
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            int16_t const x = r.Neighbours[SlotOfWm116cCodes(s)];
            if (r.BondKinds[SlotOfWm116cCodes(s)] != 1)
                continue;
            int16_t const element = c.Elem(x);
            if (element == 6)
                alpha = alpha || c.Carries(x, 8, 2) || c.Carries(x, 7, 2) || c.Carries(x, 7, 3) || c.Carries(x, 16, 2);
            else if (element == 16)
                alpha = alpha || c.Carries(x, 8, 2);
        }
        if (alpha) {
            Append(code, "&");
            return code;
        }
    }
    Append(code, std::to_string(r.NeighbourCount));
    Append(code, std::to_string(Oxnumber(molecule, k, carbon)));
    if (code == "H 40") {
        // Heteroatoms one bond beyond the carbon's neighbours, each bond to one counted.
        int count = 0;
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            AtomRecord const& x = c.Rec(r.Neighbours[SlotOfWm116cCodes(s)]);
            for (int t = 1; t <= x.NeighbourCount; ++t)
                switch (c.Elem(x.Neighbours[SlotOfWm116cCodes(t)])) {
                case 7:
                case 8:
                case 9:
                case 16:
                case 17:
                case 35:
                case 53:
                    ++count;
                    break;
                default:
                    break;
                }
        }
        if (count >= 1)
            Append(code, std::to_string(std::min(count, 4)));
    }
    return code;
}

std::string Kodp(CBaseFunc const& molecule, int16_t, int16_t atom)
{
    Coder const c{molecule, atom};
    return ClassCode(c, Padded_symbol(c.Elem(atom)), [&](int16_t x) {
        int16_t const e = c.Elem(x);
        return e == 1 ? 'H' : e == 6 ? 'R' : 'X';
    });
}

std::string Kods(CBaseFunc const& molecule, int16_t, int16_t atom)
{
    Coder const c{molecule, atom};
    return ClassCode(c, "S ", [&](int16_t x) {
        int16_t const e = c.Elem(x);
        return e == 6 ? 'R' : e == 8 ? 'O' : c.IsHydrogen(x) ? 'H' : 'R';
    });
}

std::string Kodse(CBaseFunc const& molecule, int16_t, int16_t atom)
{
    Coder const c{molecule, atom};
    return ClassCode(c, Padded_symbol(c.Elem(atom)), [](int16_t) { return 'A'; });
}

}  // namespace Wm116c
