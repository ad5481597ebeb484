/*
 * Turns the element and hybridization code of each atom into an atom type, then repairs types and
 * bond orders that contradict each other. The type numbers are rows of the table that Tab fills,
 * for instance 6 for C2 and 37 for N2+. Assignment_of_atom_type writes types only;
 * Contol_of_assignation_of_types_and_bonds reads them together with bond orders, distances and
 * angles, so both types and bonds must be set before it runs. Repairs are made in place in atom
 * order, so later atoms see what earlier ones changed.
 */
#include "Wm111.h"

namespace Wm111 {

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace {

size_t SlotOfWm111Types(int i) { return static_cast<size_t>(i); }

// Cannot clash with a type, since table rows start at 0.
constexpr int16_t kKeep = -1;
// Row 34 of the type table, labelled LP.
constexpr int16_t kLonePair = 34;

// Type by hybridization code for the elements whose type depends on it; kKeep where the code is
// not one the element takes.
int16_t Coded_type(int element, int code)
{
    // The same code means a different row for each element: code 9 gives 5 (CAR) for carbon, 11
    // (NAR) for nitrogen, 8 (O2) for oxygen and 20 (S2) for sulphur.
    switch (element) {
    case 6:
        switch (code) {
        case 1:
            return 7;
        case 2:
            return 6;
        case 3:
            return 1;
        case 9:
            return 5;
        case 16:
            return 40;
        default:
            return kKeep;
        }
    case 7:
        switch (code) {
        case 1:
            return 10;
        case 2:
            return 9;
        case 3:
            return 3;
        case 4:
            return 14;
        case 5:
            return 12;
        case 6:
        case 7:
            return 13;
        case 9:
            return 11;
        case 12:
            return 37;
        case 14:
            return 41;
        case 15:
            return 44;
        default:
            return kKeep;
        }
    case 8:
        switch (code) {
        case 2:
        case 9:
            return 8;
        case 3:
            return 2;
        case 4:
            return 42;
        case 5:
            return 39;
        default:
            return kKeep;
        }
    case 15:
        switch (code) {
        case 2:
            return 18;
        case 3:
            return 16;
        case 4:
            return 45;
        case 8:
            return 17;
        case 13:
            return 43;
        default:
            return kKeep;
        }
    case 16:
        switch (code) {
        case 2:
        case 9:
            return 20;
        case 3:
            return 19;
        case 10:
            return 21;
        case 11:
            return 22;
        default:
            return kKeep;
        }
    default:
        return kKeep;
    }
}

// Covers the elements whose type does not depend on the code. Anything not listed gets 15, the DU
// row, and not its generic row above 100: element 12 returns 15, not 112.
int16_t Element_type(int element)
{
    switch (element) {
    case 1:
        return 4;
    case 5:
        return 38;
    case 9:
        return 23;
    case 11:
        return 28;
    case 13:
        return 31;
    case 14:
        return 32;
    case 17:
        return 24;
    case 19:
        return 27;
    case 20:
        return 33;
    case 26:
        return 29;
    case 32:
        return 48;
    case 34:
        return 51;
    case 35:
        return 25;
    case 50:
        return 49;
    case 52:
        return 52;
    case 53:
        return 26;
    case 82:
        return 50;
    default:
        return 15;
    }
}

// Must name the same elements as the cases of Coded_type. One left out here would go to
// Element_type and end as 15.
bool Coded_element(int e) { return e == 6 || e == 7 || e == 8 || e == 15 || e == 16; }

// Position in x's neighbour list that holds y; 0 when none does.
int Position(AtomRecord const& x, int y)
{
    for (int i = 1; i <= x.NeighbourCount; ++i)
        if (x.Neighbours[SlotOfWm111Types(i)] == y)
            return i;
    return 0;
}

// Keeps both ends of a bond in step. The caller knows the slot in a; the slot in b is looked up,
// and if b does not list a, only a's side is written.
void Set_bond(CBaseFunc& object, int16_t a, int posInA, int16_t b, int16_t order)
{
    object.Atom(a).BondOrders[SlotOfWm111Types(posInA)] = order;
    if (int const q = Position(object.Atom(b), a); q > 0)
        object.Atom(b).BondOrders[SlotOfWm111Types(q)] = order;
}

}  // namespace

void Assignment_of_atom_type(CBaseFunc& object, int16_t molecule)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        AtomRecord& a = object.Atom(i);
        // Without this skip, a lone pair with element 0 would be turned into type 15.
        if (a.AtomType == kLonePair)
            continue;
        if (!Coded_element(a.TypeElement)) {
            a.AtomType = Element_type(a.TypeElement);
            continue;
        }
        // A code the element does not take leaves the earlier type in place: carbon with code 3
        // becomes 1, carbon with code 4 keeps what it had.
        if (int16_t const t = Coded_type(a.TypeElement, a.Hybridization); t != kKeep)
            a.AtomType = t;
    }
}

// Handles three kinds of atom: type 6 with nothing but single bonds, type 9 with one neighbour and
// a single bond, and type 10 with one neighbour and no triple bond. Other atoms are changed only
// as partners of these.
void Contol_of_assignation_of_types_and_bonds(CBaseFunc& object, int16_t molecule)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        auto const ai = static_cast<int16_t>(i);
        AtomRecord& a = object.Atom(i);
        // These hold positions in a's neighbour list, not atom numbers. They fill from index 1 and
        // keep at most four entries.
        int nitrogens[5]{}, terminals[5]{};
        int nN = 0, nT = 0, carbons = 0, singles = 0;
        for (int k = 1; k <= a.NeighbourCount; ++k) {
            AtomRecord const& n = object.Atom(a.Neighbours[SlotOfWm111Types(k)]);
            if (n.TypeElement == 7 && nN < 4)
                nitrogens[++nN] = k;
            if (n.TypeElement == 6)
                ++carbons;
            if (a.BondOrders[SlotOfWm111Types(k)] == 1)
                ++singles;
            if (n.NeighbourCount == 1 && nT < 4)
                terminals[++nT] = k;
        }
        if (a.AtomType == 6 && singles == a.NeighbourCount) {
            if (nT == 1) {
                int16_t const t = a.Neighbours[SlotOfWm111Types(terminals[1])];
                // A single terminal S3 on such a carbon is made S2 with a double bond. Slot 1 is
                // enough on the sulphur side because the sulphur has just one neighbour.
                if (object.Atom(t).AtomType == 19) {
                    object.Atom(t).AtomType = 20;
                    a.BondOrders[SlotOfWm111Types(terminals[1])] = 2;
                    object.Atom(t).BondOrders[1] = 2;
                }
            }
            if (nN == 2 && carbons == 1) {
                int16_t const n1 = a.Neighbours[SlotOfWm111Types(nitrogens[1])],
                              n2 = a.Neighbours[SlotOfWm111Types(nitrogens[2])];
                if (object.Atom(n1).AtomType == 13 && object.Atom(n2).AtomType == 13) {
                    // The nearer nitrogen carries the double bond; a tie goes to the second.
                    bool const first = object.Distancebetweenatoms(ai, n2) > object.Distancebetweenatoms(ai, n1);
                    // With n1 at 1.32 and n2 at 1.36, first is true, so n1 becomes type 37 and
                    // gets order 2, while n2 stays type 13.
                    int const pos = first ? nitrogens[1] : nitrogens[2];
                    int16_t const n = first ? n1 : n2;
                    object.Atom(n).AtomType = 37;
                    Set_bond(object, ai, pos, n, 2);
                }
            }
        } else if (a.AtomType == 9 && a.NeighbourCount == 1 && a.BondOrders[1] == 1) {
            int16_t const b = a.Neighbours[1];
            AtomRecord const& rb = object.Atom(b);
            if (rb.AtomType != 6 && rb.AtomType != 9)
                continue;
            int doubles = 0;
            for (int k = 1; k <= rb.NeighbourCount; ++k)
                doubles += rb.BondOrders[SlotOfWm111Types(k)] == 2;
            // A partner without a double bond takes one to this nitrogen. A partner with exactly
            // one has no room for another, so the nitrogen becomes type 3 instead; with two or
            // more nothing changes.
            if (doubles == 0)
                Set_bond(object, ai, 1, b, 2);
            else if (doubles == 1)
                a.AtomType = 3;
        } else if (a.AtomType == 10 && a.NeighbourCount == 1 && a.BondOrders[1] != 3) {
            int16_t const b = a.Neighbours[1];
            AtomRecord& rb = object.Atom(b);
            if (rb.AtomType == 7 || rb.AtomType == 10)
                continue;
            // A partner with three neighbours cannot carry a triple bond, so the nitrogen gives
            // way and becomes type 3.
            if (rb.NeighbourCount == 3) {
                a.AtomType = 3;
            } else if (rb.NeighbourCount == 2) {
                int const p = Position(rb, ai);
                // The partner has two neighbours here, so q is the slot of the one that is not the
                // nitrogen.
                int const q = p == 1 ? 2 : 1;
                int16_t const c = rb.Neighbours[SlotOfWm111Types(q)];
                // Below 170 degrees the group counts as bent, which rules out a triple bond.
                // Otherwise the partner's other bond decides: order 1 lets the triple bond be
                // written on both sides, order 3 means it is already used up, and order 2 leaves
                // everything as it is.
                if (object.Anglebetweenatoms(b, ai, c) < 170) {
                    a.AtomType = 3;
                } else if (rb.BondOrders[SlotOfWm111Types(q)] == 1) {
                    if (rb.TypeElement == 6)
                        rb.AtomType = 7;
                    else if (rb.TypeElement == 7)
                        rb.AtomType = 44;
                    a.BondOrders[1] = 3;
                    rb.BondOrders[SlotOfWm111Types(p)] = 3;
                } else if (rb.BondOrders[SlotOfWm111Types(q)] == 3) {
                    a.AtomType = 3;
                }
            }
        }
    }
}

}  // namespace Wm111
