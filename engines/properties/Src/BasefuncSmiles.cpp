/*
 * Turns a molecule's atom records into SMILES text in the shared string Basefunc::Lincode.
 * Smiles_code drives it: it clears the text and old ring marks, lets Ring_closure number the bonds
 * that close rings, then starts Generate_smiles once per connected fragment and puts a dot between
 * fragments. The first walk tracks atoms in Mark and the second in SmilesVisited, and the second
 * depends on the BondKinds numbers left by the first. Smiles_code_for_molecule runs this and
 * returns a copy of the text.
 */
#include "Basefunc.h"

#include "Common.h"
#include "Wm01.h"
#include "Wm159.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The SMILES writer: a depth-first walk numbers the ring-closure bonds (kept in BondKinds), a
// second walk writes atoms, bonds, branches and closures. The text follows the atom numbering
// and slot order; it is not canonical.

namespace Basefunc {

// Output buffer shared by the whole writer. Smiles_code empties it at the start, so a text stays
// here until the next molecule is written; keep a copy, as Smiles_code_for_molecule does.
std::string Lincode;

}  // namespace Basefunc

namespace PropertyEngine {

namespace {

size_t SlotOfBasefuncSmiles(int s) { return static_cast<size_t>(s); }

// Two-digit ring-closure numbers are all the text can carry.
constexpr int16_t kMaxRingClosures = 99;

// A piece that crosses kLincodeCapacity is cut to what still fits, and later pieces are dropped
// without an error. The size test also keeps the unsigned subtraction from wrapping.
void Append(std::string const& piece)
{
    std::string& code = Basefunc::Lincode;
    if (code.size() < Basefunc::kLincodeCapacity)
        code += piece.substr(0, Basefunc::kLincodeCapacity - code.size());
}

std::string Digits(int value, size_t capacity) { return Wm01::Capped(std::to_string(value), capacity); }

// B, C, N, O, F, P, S, Cl, Br and I: the elements SMILES lets stand without brackets.
bool InOrganicSubset(int16_t element)
{
    switch (element) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 15:
    case 16:
    case 17:
    case 35:
    case 53:
        return true;
    default:
        return false;
    }
}

std::string ChargeText(int16_t charge)
{
    switch (charge) {
    case -3:
        return "-3";
    case -2:
        return "-2";
    case -1:
        return "-";
    case 1:
        return "+";
    case 2:
        return "+2";
    case 3:
        return "+3";
    default:
        return "";
    }
}

}  // namespace

// Adds up bond orders and stated hydrogens and compares the sum with the usual valences. Order 4
// bonds count as a group (one gives 1, two give 3, three give 4), while order 5 bonds give 1
// apiece. A carbon with two order 4 bonds and one single bond gets 3 + 1 = 4 and passes.
bool CBaseFunc::Atom_in_normal_valence(int16_t atom) const
{
    AtomRecord const& a = Atom(atom);
    int v = 0, aromatic4 = 0, aromatic5 = 0;
    bool onlySingleOrDouble = true;
    for (int s = 1; s <= a.NeighbourCount; ++s) {
        int16_t const o = a.BondOrders[SlotOfBasefuncSmiles(s)];
        if (o <= 3)
            v += o;
        else if (o == 4)
            ++aromatic4;
        else if (o == 5)
            ++aromatic5;
        if (o != 1 && o != 2)
            onlySingleOrDouble = false;
    }
    v += a.HydrogenCount;
    v += aromatic4 == 1 ? 1 : aromatic4 == 2 ? 3 : aromatic4 == 3 ? 4 : 0;
    v += aromatic5;
    // An atom with no bonds and no hydrogens is refused, which makes Generate_smiles put a lone
    // atom in brackets.
    if (v == 0)
        return false;
    // With stated hydrogens the sum must hit a valence exactly; without them a lower sum also
    // passes, since a reader fills in the missing hydrogens.
    bool const exact = a.HydrogenCount > 0;
    switch (a.Element) {
    case 5:
        return exact ? v == 3 : v <= 3;
    case 6:
        return exact ? v == 4 : v <= 4;
    case 7:
    case 15:
        if (exact)
            return v == 3 || v == 5;
        // Five is accepted without aromatic or triple bonds: a nitro nitrogen drawn with two
        // double bonds and one single gives 2 + 2 + 1 = 5.
        return (v >= 1 && v <= 3) || (v == 5 && onlySingleOrDouble);
    case 8:
        return exact ? v == 2 : v <= 2;
    case 16: {
        if (exact)
            return v == 2 || v == 4 || v == 6;
        auto aromaticSlot = [&](int s) {
            return a.BondOrders[SlotOfBasefuncSmiles(s)] == 4 || a.BondOrders[SlotOfBasefuncSmiles(s)] == 5;
        };
        // Two order 5 bonds give 1 + 1 = 2, and so does one of order 4 with one of order 5. They
        // must be accepted here, because the next test refuses aromatic orders. Two order 4 bonds
        // sum to 3 and are settled further down.
        if (v == 2 && a.NeighbourCount == 2 && aromaticSlot(1) && aromaticSlot(2))
            return true;
        if (v == 1 || v == 2 || v == 4 || v == 5 || v == 6)
            return onlySingleOrDouble;
        if (v == 3) {
            int singles = 0;
            for (int s = 1; s <= a.NeighbourCount; ++s)
                singles += a.BondOrders[SlotOfBasefuncSmiles(s)] == 1 ? 1 : 0;
            // A sum of 3 from three single bonds is refused, while a double plus a single bond
            // passes.
            return singles != 3;
        }
        return false;
    }
    case 9:
    case 17:
    case 35:
    case 53:
        return v == 1;
    default:
        return false;
    }
}

std::string CBaseFunc::Smiles_code_for_molecule(int16_t molecule)
{
    Smiles_code(molecule);
    return Wm01::Capped(Basefunc::Lincode, Basefunc::kLincodeCapacity);
}

// Leaves Lincode empty when the tables are absent, the molecule number is out of range or the
// molecule has no atoms.
void CBaseFunc::Smiles_code(int16_t molecule)
{
    Basefunc::Lincode.clear();
    if (!Atoms || !MoleculeEnds || molecule < 1 || molecule > NumberOfMolecules || molecule > kMaxMolecules)
        return;
    int16_t const first = FirstAtom(molecule);
    int16_t const last = LastAtom(molecule);
    if (last < first)
        return;
    // Both walks read BondKinds: a leftover number would make Ring_closure skip a bond and
    // Generate_smiles write a closure that does not exist.
    for (int16_t i = first; i <= last; ++i) {
        Atom(i).Mark = 0;
        Atom(i).BondKinds.fill(0);
    }

    // Starts at the first atom with one neighbour if there is one, otherwise at the first atom.
    // The counter runs on through the other fragments below, so a closure number is not reused
    // within the molecule.
    int16_t counter = 0;
    int16_t root = first;
    for (int16_t i = first; i <= last; ++i)
        if (Atom(i).NeighbourCount == 1) {
            root = i;
            break;
        }
    Ring_closure(0, root, counter);
    for (int16_t i = first; i <= last; ++i)
        if (Atom(i).Mark == 0)
            Ring_closure(0, i, counter);

    // Mark has to be cleared before writing because the sphere codes use the same field and skip
    // marked atoms.
    for (int16_t i = first; i <= last; ++i) {
        Atom(i).Mark = 0;
        Atom(i).SmilesVisited = 0;
    }
    // More closures than two digits can number: no text rather than a wrong one.
    if (counter > kMaxRingClosures)
        return;

    // Bonds of an atom that are not ring closures. In a plain six-membered ring one bond is a
    // closure, so its two ends have one tree bond and the other four atoms have two; such an end
    // is a good place to start writing.
    auto treeBonds = [&](int16_t i) {
        AtomRecord const& a = Atom(i);
        int n = a.NeighbourCount;
        for (int s = 1; s <= a.NeighbourCount; ++s)
            n -= a.BondKinds[SlotOfBasefuncSmiles(s)] != 0 ? 1 : 0;
        return n;
    };
    // One pass per fragment. Chain ends and lone atoms anywhere in the molecule are taken first,
    // then atoms with a single tree bond, so fragments that have a chain end come before pure
    // rings.
    for (;;) {
        int16_t start = 0;
        for (int16_t i = first; i <= last && start == 0; ++i)
            if (Atom(i).SmilesVisited == 0 && Atom(i).NeighbourCount <= 1)
                start = i;
        for (int16_t i = first; i <= last && start == 0; ++i)
            if (Atom(i).SmilesVisited == 0 && treeBonds(i) == 1)
                start = i;
        // Neighbour lists that do not agree could leave no such atom; every atom is still written.
        for (int16_t i = first; i <= last && start == 0; ++i)
            if (Atom(i).SmilesVisited == 0)
                start = i;
        if (start == 0)
            break;
        Generate_smiles(molecule, 0, start);
        bool unwritten = false;
        for (int16_t i = first; i <= last && !unwritten; ++i)
            unwritten = Atom(i).SmilesVisited == 0;
        if (!unwritten)
            break;
        Append(".");
    }
    for (int16_t i = first; i <= last; ++i)
        Atom(i).SmilesVisited = 0;
}

// Depth-first search in which 0 as from means there is no parent. In a three-ring 1-2-3 the walk
// goes 1, 2, 3; atom 3 finds atom 1 marked and gives that bond number 1 at both ends. Back at atom
// 1 the bond to 3 already has a number and is skipped.
void CBaseFunc::Ring_closure(int16_t from, int16_t atom, int16_t& counter)
{
    AtomRecord& a = Atom(atom);
    if (a.Mark != 0)
        return;
    a.Mark = 1;
    // Multiple bonds first, so that they tend to become tree bonds; aromatic orders count as single.
    std::array<int, kMaxNeighbours> order{};
    int const n = std::clamp<int>(a.NeighbourCount, 0, kMaxNeighbours);
    for (int s = 0; s < n; ++s)
        order[SlotOfBasefuncSmiles(s)] = s + 1;
    auto key = [&](int s) {
        int16_t const o = a.BondOrders[SlotOfBasefuncSmiles(s)];
        return o > 3 ? 1 : o;
    };
    // Generate_smiles writes "=" and "#" for tree bonds, while a closure appears as its number
    // alone, so the higher orders are walked first. Equal orders keep their slot order.
    std::stable_sort(order.begin(), order.begin() + n, [&](int l, int r) { return key(l) > key(r); });
    for (int i = 0; i < n; ++i) {
        int const s = order[SlotOfBasefuncSmiles(i)];
        int16_t const b = a.Neighbours[SlotOfBasefuncSmiles(s)];
        if (b == from)
            continue;
        AtomRecord& nb = Atom(b);
        if (nb.Mark != 0) {
            if (a.BondKinds[SlotOfBasefuncSmiles(s)] != 0)
                continue;
            ++counter;
            a.BondKinds[SlotOfBasefuncSmiles(s)] = counter;
            for (int t = 1; t <= nb.NeighbourCount; ++t)
                if (nb.Neighbours[SlotOfBasefuncSmiles(t)] == atom)
                    nb.BondKinds[SlotOfBasefuncSmiles(t)] = counter;
        } else {
            Ring_closure(atom, b, counter);
        }
    }
}

// Writes one atom and then everything below it in the tree. The pieces must come in this order:
// bond to the parent, atom, closure numbers, branches.
void CBaseFunc::Generate_smiles(int16_t molecule, int16_t from, int16_t atom)
{
    AtomRecord& a = Atom(atom);
    if (a.SmilesVisited == 1)
        return;
    a.SmilesVisited = 1;
    bool const stereo = Wm01::Chiralcentresintosmilescode;

    if (from != 0)
        for (int s = 1; s <= a.NeighbourCount; ++s)
            if (a.Neighbours[SlotOfBasefuncSmiles(s)] == from) {
                int16_t const o = a.BondOrders[SlotOfBasefuncSmiles(s)];
                Append(o == 2 ? "=" : o == 3 ? "#" : "");
                break;
            }

    bool const doubleBondEnd = stereo && (a.Chirality == 6 || a.Chirality == 7);
    bool const otherEndWritten = doubleBondEnd && Connected_chiral_atom(atom);
    if (doubleBondEnd && !otherEndWritten)
        Append("/");

    bool const tetrahedral = stereo && (a.Chirality == 2 || a.Chirality == 3);
    // A bare symbol cannot carry charge, hydrogens, mass or a chirality mark, so one of these is
    // enough to require brackets.
    bool const plain = InOrganicSubset(a.Element) && a.Charge == 0 && !tetrahedral && Atom_in_normal_valence(atom) &&
        a.HydrogenCount == 0 && a.MassDifference == 0;

    bool const inTable = a.Element >= 1 && a.Element <= Wm159::kLastElement;
    std::string symbol;
    if (inTable)
        symbol = Wm159::Atom_inf[SlotOfBasefuncSmiles(a.Element)].Element_symbol.substr(0, 2);
    else if (a.Label == "NAR")
        symbol = "N";
    else if (a.Label == "CAR")
        symbol = "C";
    else
        symbol = a.Label.substr(0, 2);
    bool aromatic = a.AtomType == 5 || a.AtomType == 11;
    for (int s = 1; s <= a.NeighbourCount; ++s)
        aromatic = aromatic || a.BondOrders[SlotOfBasefuncSmiles(s)] == 4 || a.BondOrders[SlotOfBasefuncSmiles(s)] == 5;
    // Lower case is how SMILES shows an aromatic atom, which is why orders 4 and 5 got no bond
    // sign above.
    if (aromatic)
        symbol = Common::Lowercase(symbol);

    if (plain) {
        Append(symbol);
    } else {
        // SMILES fixes the order inside brackets: mass, symbol, chirality, hydrogens, charge.
        Append("[");
        if (a.MassDifference > 0) {
            double const mass = inTable ? Wm159::Atom_inf[SlotOfBasefuncSmiles(a.Element)].Atomic_mass : 0.0;
            // The mass is the rounded table mass plus the difference: 12.011 with a difference of
            // 1 gives 13.
            Append(Digits(static_cast<int>(std::round(mass)) + a.MassDifference, 3));
        }
        Append(symbol);
        if (stereo) {
            // The sense depends on from, because SMILES reads "@" and "@@" looking from the
            // preceding atom. The call goes through Smiles_links so that a replaced routine takes
            // effect.
            int16_t const sense =
                Basefunc::Smiles_links.Tetrahedral_chirality_for_smiles(*this, molecule, from, atom, 1);
            if (tetrahedral)
                Append(sense == 2 ? "@@" : sense == 3 ? "@" : "");
        }
        if (a.HydrogenCount > 0)
            Append(a.HydrogenCount > 1 ? "H" + Digits(a.HydrogenCount, 2) : "H");
        Append(ChargeText(a.Charge));
        Append("]");
    }

    if (otherEndWritten)
        Append(a.Chirality == 6 ? "/" : "\\");

    for (int s = 1; s <= a.NeighbourCount; ++s) {
        int16_t const n = a.BondKinds[SlotOfBasefuncSmiles(s)];
        // Closure 7 is written "7" and closure 12 "%12"; without the percent sign "12" would read
        // as closures 1 and 2.
        if (n > 0)
            Append((n > 9 ? "%" : "") + Digits(n, 2));
    }

    // Collected before writing so that the last child is known: it continues the chain without
    // parentheses, as in A(B)C for an atom A with children B and C.
    std::vector<int16_t> children;
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (a.Neighbours[SlotOfBasefuncSmiles(s)] != from && a.BondKinds[SlotOfBasefuncSmiles(s)] == 0)
            children.push_back(a.Neighbours[SlotOfBasefuncSmiles(s)]);
    for (size_t i = 0; i < children.size(); ++i) {
        bool const last = i + 1 == children.size();
        if (!last)
            Append("(");
        Generate_smiles(molecule, atom, children[i]);
        if (!last)
            Append(")");
    }
}

void CBaseFunc::Generate_smiles_for_one_atom(int16_t) { }

}  // namespace PropertyEngine
