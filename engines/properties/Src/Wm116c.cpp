// Working bond codes of the atom-contribution methods and the routines every coder stands on.

#include "Wm116c.h"

#include "Scrunit.h"
#include "Tab.h"
#include "Wm01.h"
#include "Wm159.h"

namespace Wm116c {

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace {

size_t SlotOfWm116c(int s) { return static_cast<size_t>(s); }

// Calls visit(bond code) for every neighbour slot of the atoms of molecule k.
template <class Visit>
void EachBondCode(CBaseFunc& molecule, int16_t k, Visit visit)
{
    // A bond listed by both of its atoms is visited from each end, so both copies of its code
    // change alike.
    for (int a = molecule.FirstAtom(k); a <= molecule.LastAtom(k); ++a) {
        AtomRecord& atom = molecule.Atom(a);
        for (int s = 1; s <= atom.NeighbourCount; ++s)
            visit(atom.BondKinds[SlotOfWm116c(s)], atom.BondOrders[SlotOfWm116c(s)]);
    }
}

}  // namespace

// A type outside the definition table gives 0, which matches no element case in the coders,
// instead of indexing past the table.
int16_t Element_of(CBaseFunc const& molecule, int16_t atom)
{
    int16_t const type = molecule.Atom(atom).AtomType;
    if (type < 0 || type > PropertyEngine::AtomTypeDefinition::kLastLabelRow)
        return 0;
    return Wm01::Atomdef->Type_element[SlotOfWm116c(type)];
}

// One-letter symbols get a trailing blank ("N" becomes "N ", "Cl" stays), so what follows starts
// at the same column. An element out of range gives an empty string.
std::string Padded_symbol(int16_t element)
{
    std::string s = element >= 0 && element <= Wm159::kLastElement
        ? Wm159::Atom_inf[SlotOfWm116c(element)].Element_symbol
        : std::string();
    if (s.size() == 1)
        s += ' ';
    return s;
}

// Codes are rebuilt from the bond types, which stay unchanged: 4 becomes 1, 5 becomes 4, others
// are copied. This overwrites any nitro code 6, so No2_groups has to run afterwards.
void Refinement_connectivity_matrix(CBaseFunc& molecule, int16_t k)
{
    EachBondCode(molecule, k, [](int16_t& code, int16_t type) {
        code = type == 4 ? int16_t{1} : type == 5 ? int16_t{4} : type;
    });
}

void No2_groups(CBaseFunc& molecule, int16_t k)
{
    for (int a = molecule.FirstAtom(k); a <= molecule.LastAtom(k); ++a) {
        AtomRecord& n = molecule.Atom(a);
        if (Element_of(molecule, static_cast<int16_t>(a)) != 7 || n.NeighbourCount != 3)
            continue;
        // Two double bonds and one single give 2 + 2 + 1 = 5. A sum of 5 from 3 + 1 + 1 also
        // passes but has no double bond to recode below.
        if (n.BondOrders[1] + n.BondOrders[2] + n.BondOrders[3] != 5)
            continue;
        for (int s = 1; s <= 3; ++s) {
            int16_t const o = n.Neighbours[SlotOfWm116c(s)];
            if (n.BondOrders[SlotOfWm116c(s)] != 2 || Element_of(molecule, o) != 8)
                continue;
            n.BondKinds[SlotOfWm116c(s)] = 6;
            // The oxygen's own slot back to the nitrogen, found rather than assumed to be the
            // first, so that an oxygen with further neighbours keeps its other codes.
            AtomRecord& oxygen = molecule.Atom(o);
            for (int t = 1; t <= oxygen.NeighbourCount; ++t)
                if (oxygen.Neighbours[SlotOfWm116c(t)] == a) {
                    oxygen.BondKinds[SlotOfWm116c(t)] = 6;
                    break;
                }
        }
    }
}

// Works on the codes, not the types, so it needs the 4s that Refinement_connectivity_matrix
// writes.
void Refinement_connectivity_matrix_for_broto(CBaseFunc& molecule, int16_t k)
{
    EachBondCode(molecule, k, [](int16_t& code, int16_t) {
        if (code == 4)
            code = 5;
    });
}

void Chain_sequence(int16_t n, Parts& parts) { CBaseFunc::Chain_sequence(n, parts); }

// Adds the bond codes from a carbon to its heteroatoms; other elements give 0. A carboxyl carbon
// has 2 for =O and 1 for -OH, so 3.
int16_t Oxnumber(CBaseFunc const& molecule, int16_t, int16_t atom)
{
    if (Element_of(molecule, atom) != 6)
        return 0;
    AtomRecord const& c = molecule.Atom(atom);
    int sum = 0;
    int aromatic = 0;
    for (int s = 1; s <= c.NeighbourCount; ++s) {
        switch (Element_of(molecule, c.Neighbours[SlotOfWm116c(s)])) {
        case 7:
        case 8:
        case 9:
        case 15:
        case 16:
        case 17:
        case 35:
        case 53:
            if (c.BondKinds[SlotOfWm116c(s)] > 3)
                ++aromatic;
            else
                sum += c.BondKinds[SlotOfWm116c(s)];
            break;
        default:
            break;
        }
    }
    // Codes above 3 are counted rather than added: one such bond gives 2, two give 3, three give
    // 4. A pyridine carbon next to the nitrogen thus gets 2 from that bond.
    if (aromatic >= 1 && aromatic <= 3)
        sum += aromatic + 1;
    return static_cast<int16_t>(sum);
}

void init()
{
    static bool started = false;
    if (started)
        return;
    // Set before the calls, so a call that comes back here during start-up returns at once.
    started = true;
    Wm01::init();
    Wm159::init();
    Scrunit::init();
}

void fini() { }

}  // namespace Wm116c
