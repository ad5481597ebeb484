/*
 * Rebuilds a molecule from a canonical code whose words are counted from 1. Counts at the head of
 * the code steer the reading of the body, which starts at word 31 with bond pairs and goes on with
 * atoms by element class and optional charge and element blocks. Reader puts all this into the
 * heavy-atom tables, and Creation_of_top_table_from_code stops there.
 * Preparestructurefromcanonicalcode goes on to fill atom records from the tables, and corrects
 * nitrogen-oxygen bonds only after all records exist, since that step changes both ends of a bond.
 */
#include "Basefunc.h"

#include "Tab.h"
#include "Wm01.h"

#include <array>

// Structure from canonical code: the inverse of the code writer for heavy atoms, bonds by code
// bond type, elements and charges.

namespace PropertyEngine {

namespace {

size_t SlotOfWm54CodeReader(int s) { return static_cast<size_t>(s); }

constexpr int kMaxCodeAtoms = 100;
constexpr int16_t kChargeMarker = 251;
constexpr int16_t kElementMarker = 252;
// Atom numbers up to 100, elements up to 104 and the charge marks 99 and 101 all stay below this
// limit, while both block markers lie above it. That is how a pair is told from the start of
// another block.
constexpr int16_t kLastPairWord = 249;
constexpr int16_t kPositive = 101;
constexpr int16_t kNegative = 99;
constexpr int kLastCodeElement = 104;

// Elements of the classes listed in the body (class 1, carbon, is never listed).
constexpr std::array<int16_t, 9> kClassElement{0, 6, 7, 8, 16, 35, 17, 9, 53};

// Keeps references to the molecule and the code, so both must outlive it. search_markers allows
// other words before a block's marker; without it the marker must be the very next word.
// clear_charges wipes old charge marks of the atoms before reading.
class Reader {
public:
    Reader(CBaseFunc& m, CanonicalCode const& code, bool search_markers, bool clear_charges)
        : m_(m)
        , code_(code)
        , search_(search_markers)
        , clearCharges_(clear_charges)
    {
    }

    // Writes into the tables as it reads, so after false they may hold part of a structure and
    // must not be used.
    bool Run()
    {
        int const n = code_[1];
        // Zero atoms pass, but then any listed bond or class member fails the atom check.
        if (n < 0 || n > kMaxCodeAtoms)
            return false;
        if (!m_.Heavy_neighbour)
            m_.Newarrayforcode();
        m_.Number_of_heavy_atoms = static_cast<int16_t>(n);
        m_.NumberOfBonds = static_cast<uint8_t>(code_[12]);
        for (int t = 1; t <= 8; ++t)
            m_.Bonds_of_type[SlotOfWm54CodeReader(t)] = code_[SlotOfWm54CodeReader(12 + t)];
        // Tables are reused between runs, so rows 1 to n are reset here; rows beyond n may still
        // hold an earlier structure. Carbon is the default that later sections overwrite.
        for (int a = 1; a <= n; ++a) {
            (*m_.Heavy_neighbour)[SlotOfWm54CodeReader(a)].fill(0);
            (*m_.Heavy_bond_type)[SlotOfWm54CodeReader(a)].fill(0);
            (*m_.Heavy_element)[SlotOfWm54CodeReader(a)] = 6;
            (*m_.Number_of_heavy_neighbours)[SlotOfWm54CodeReader(a)] = 0;
            if (clearCharges_)
                (*m_.Charge_mark)[SlotOfWm54CodeReader(a)] = 0;
        }
        n_ = n;
        // The position names the last word taken, so the first call of Next reads word 31.
        position_ = 30;

        // Words 13 to 20 tell how many pairs of each bond type follow. With 2 in word 13 and 1, 2,
        // 2, 3 in words 31 to 34, atoms 1-2 and 2-3 get type 1 bonds. Each pair is linked both
        // ways, so atom 2 ends with neighbours 1 and 3.
        for (int t = 1; t <= 8; ++t)
            for (int i = 0; i < code_[SlotOfWm54CodeReader(12 + t)]; ++i) {
                int16_t a = 0, b = 0;
                if (!Next(a) || !Next(b) || !Link(a, b, static_cast<int16_t>(t)) ||
                    !Link(b, a, static_cast<int16_t>(t)))
                    return false;
            }
        // The count of class k stands in word k + 1. A 2 in word 3 means that the next two body
        // words are the numbers of nitrogen atoms.
        for (int k = 2; k <= 8; ++k)
            for (int i = 0; i < code_[SlotOfWm54CodeReader(k + 1)]; ++i) {
                int16_t a = 0;
                if (!Next(a) || !Atom(a))
                    return false;
                (*m_.Heavy_element)[SlotOfWm54CodeReader(a)] = kClassElement[SlotOfWm54CodeReader(k)];
            }
        if (CBaseFunc::Charges_are_in_code(code_)) {
            m_.Number_of_charged_atoms = 0;
            bool const ok = Pairs(kChargeMarker, [&](int16_t mark, int16_t atom) {
                (*m_.Charge_mark)[SlotOfWm54CodeReader(atom)] = mark;
                ++m_.Number_of_charged_atoms;
                return true;
            });
            if (!ok)
                return false;
        }
        // Runs after the class lists, so an element given here replaces carbon or a class element.
        if (code_[11] > 0 && !Pairs(kElementMarker, [&](int16_t element, int16_t atom) {
                if (element < 0 || element > kLastCodeElement)
                    return false;
                (*m_.Heavy_element)[SlotOfWm54CodeReader(atom)] = element;
                return true;
            }))
            return false;
        return true;
    }

private:
    bool Next(int16_t& word)
    {
        if (position_ >= kCanonicalCodeLength)
            return false;
        word = code_[SlotOfWm54CodeReader(++position_)];
        return true;
    }

    // Each atom number taken from the code passes this check before it is used as a table index.
    bool Atom(int16_t a) const { return a >= 1 && a <= n_; }

    bool Link(int16_t a, int16_t b, int16_t type)
    {
        if (!Atom(a) || !Atom(b))
            return false;
        int16_t& count = (*m_.Number_of_heavy_neighbours)[SlotOfWm54CodeReader(a)];
        if (count >= kMaxNeighbours)
            return false;
        ++count;
        (*m_.Heavy_neighbour)[SlotOfWm54CodeReader(a)][SlotOfWm54CodeReader(count)] = b;
        (*m_.Heavy_bond_type)[SlotOfWm54CodeReader(a)][SlotOfWm54CodeReader(count)] = type;
        return true;
    }

    // The block after marker: pairs until a first word above 249. The read position stays on the
    // last word taken, so that the word that ended the block is examined next. A missing marker
    // means the block is absent.
    template <class Take>
    bool Pairs(int16_t marker, Take take)
    {
        // For the words 251, 101, 3, 252 the first call marks atom 3 as positive and stops with
        // the position on the 3, so the next call finds 252 directly behind it.
        int at = position_ + 1;
        if (search_)
            while (at <= kCanonicalCodeLength && code_[SlotOfWm54CodeReader(at)] != marker)
                ++at;
        if (at > kCanonicalCodeLength || code_[SlotOfWm54CodeReader(at)] != marker)
            return true;
        position_ = at;
        // A block has to end with a word above 249 or with the end of the code. Zeros after the
        // last pair would be read as a pair for atom 0 and make the reading fail.
        while (position_ + 1 <= kCanonicalCodeLength && code_[SlotOfWm54CodeReader(position_ + 1)] <= kLastPairWord) {
            if (position_ + 2 > kCanonicalCodeLength)
                return false;
            int16_t const first = code_[SlotOfWm54CodeReader(position_ + 1)];
            int16_t const atom = code_[SlotOfWm54CodeReader(position_ + 2)];
            if (!Atom(atom) || !take(first, atom))
                return false;
            position_ += 2;
        }
        return true;
    }

    CBaseFunc& m_;
    CanonicalCode const& code_;
    bool search_;
    bool clearCharges_;
    int n_ = 0;
    int position_ = 30;
};

int Bonds_of(CBaseFunc const& m, int a, int16_t type)
{
    int n = 0;
    for (int i = 1; i <= (*m.Number_of_heavy_neighbours)[SlotOfWm54CodeReader(a)]; ++i)
        if ((*m.Heavy_bond_type)[SlotOfWm54CodeReader(a)][SlotOfWm54CodeReader(i)] == type)
            ++n;
    return n;
}

// Double bonds to oxygen of the neighbours joined to a by code single bonds.
int Co_group_is_connected_to_atom(CBaseFunc const& m, int a)
{
    // The element of the middle atom is not tested: an amide nitrogen gives 1, a sulfonamide
    // nitrogen gives 2 through its sulphur.
    int n = 0;
    for (int i = 1; i <= (*m.Number_of_heavy_neighbours)[SlotOfWm54CodeReader(a)]; ++i) {
        if ((*m.Heavy_bond_type)[SlotOfWm54CodeReader(a)][SlotOfWm54CodeReader(i)] != 1)
            continue;
        int const x = (*m.Heavy_neighbour)[SlotOfWm54CodeReader(a)][SlotOfWm54CodeReader(i)];
        for (int j = 1; j <= (*m.Number_of_heavy_neighbours)[SlotOfWm54CodeReader(x)]; ++j)
            if ((*m.Heavy_bond_type)[SlotOfWm54CodeReader(x)][SlotOfWm54CodeReader(j)] == 2 &&
                (*m.Heavy_element)[SlotOfWm54CodeReader(
                    (*m.Heavy_neighbour)[SlotOfWm54CodeReader(x)][SlotOfWm54CodeReader(j)])] == 8)
                ++n;
    }
    return n;
}

int16_t Type_from_code(CBaseFunc const& m, int a)
{
    // Bond types 7 and 8 are not counted and so have no influence on the atom type.
    int const s = Bonds_of(m, a, 1), d = Bonds_of(m, a, 2), t = Bonds_of(m, a, 3), ar = Bonds_of(m, a, 4),
              h = Bonds_of(m, a, 5), l = Bonds_of(m, a, 6);
    int16_t const mark = (*m.Charge_mark)[SlotOfWm54CodeReader(a)];
    bool const positive = mark == kPositive, negative = mark == kNegative;
    int16_t type = 0;
    // Each rule that holds replaces the type so far: the last one wins.
    auto rule = [&](bool holds, int16_t value) {
        if (holds)
            type = value;
    };
    switch ((*m.Heavy_element)[SlotOfWm54CodeReader(a)]) {
    case 6:
        type = 1;
        rule(d == 1, 6);
        rule(t == 1, 7);
        rule(ar > 0, 6);
        rule(d == 2, 40);
        break;
    case 7:
        // The order carries meaning: general rules come first and refinements follow. A positive
        // nitrogen with one double bond goes through 3, 9 and 14 and ends as 37. The last rule
        // stands above the charge, so two type 6 bonds with one single bond give 13 either way.
        type = 3;
        rule(Co_group_is_connected_to_atom(m, a) > 0, 12);
        rule(d == 1, 9);
        rule(ar == 1 && h == 1, 9);
        rule(ar > 1, 9);
        rule(h == 2, 13);
        rule(t == 1, 10);
        rule(positive, 14);
        rule(d == 1 && positive, 37);
        rule(d == 2 && positive, 41);
        rule(t == 1 && positive, 44);
        rule(l == 2 && s == 1, 13);
        break;
    case 8:
        type = 2;
        rule(d == 1, 8);
        rule(positive, 39);
        rule(negative, 42);
        break;
    case 15:
        type = 16;
        rule(d == 2, 17);
        rule(s == 5, 18);
        rule(d == 1, 43);
        break;
    case 16:
        type = 19;
        rule(d == 1 && s == 0, 20);
        rule(d == 1 && s > 0, 21);
        rule(d == 2, 22);
        break;
    case 5:
        return 38;
    case 9:
        return 23;
    case 13:
        return 31;
    case 14:
        return 32;
    case 17:
        return 24;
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
        break;
    }
    return type;
}

// The nitrogen-oxygen bonds of a nitro group back to the bond types its form needs.
void Nitro_bonds(CBaseFunc& m, int a, int16_t bond, int16_t oxygen_type)
{
    // Slot i is used for both the record and the heavy-atom tables, which works because the
    // records were filled slot by slot from those tables.
    AtomRecord& n = m.Atom(a);
    for (int i = 1; i <= n.NeighbourCount; ++i) {
        int const o = n.Neighbours[SlotOfWm54CodeReader(i)];
        if ((*m.Heavy_bond_type)[SlotOfWm54CodeReader(a)][SlotOfWm54CodeReader(i)] != 6 ||
            (*m.Heavy_element)[SlotOfWm54CodeReader(o)] != 8)
            continue;
        n.BondOrders[SlotOfWm54CodeReader(i)] = bond;
        AtomRecord& r = m.Atom(o);
        // The oxygen's own entry back to the nitrogen, found rather than assumed to be its first.
        for (int j = 1; j <= r.NeighbourCount; ++j)
            if (r.Neighbours[SlotOfWm54CodeReader(j)] == a) {
                // Both ends must carry the same order, or later code would see a different bond
                // from each side.
                r.BondOrders[SlotOfWm54CodeReader(j)] = bond;
                break;
            }
        r.AtomType = oxygen_type;
    }
}

}  // namespace

// Only the lowest bit counts: 1 and 3 announce charges, 2 does not.
bool CBaseFunc::Charges_are_in_code(CanonicalCode const& code) { return (code[29] & 1) != 0; }

bool CBaseFunc::Creation_of_top_table_from_code(CanonicalCode const& code)
{
    // Markers must follow directly here, and charge marks that the code does not set keep their
    // earlier values.
    return Reader(*this, code, false, false).Run();
}

bool CBaseFunc::Preparestructurefromcanonicalcode(CanonicalCode const& code)
{
    // The storage must exist and hold no atoms, because the structure becomes molecule 1 with
    // records numbered as in the code.
    if (!Atoms || !MoleculeEnds || NumberOfAtoms != 0)
        return false;
    if (!Reader(*this, code, true, true).Run())
        return false;
    int const n = Number_of_heavy_atoms;
    NumberOfMolecules = 1;
    (*MoleculeEnds)[1] = static_cast<int16_t>(n);
    Basefunc::Newatom_error = Newatom(static_cast<int16_t>(n));
    for (int a = 1; a <= n; ++a) {
        AtomRecord& r = Atom(a);
        r.AtomType = Type_from_code(*this, a);
        r.TypeValue = Wm01::Atomdef->Type_colour[SlotOfWm54CodeReader(r.AtomType)];
        r.Element = (*Heavy_element)[SlotOfWm54CodeReader(a)];
        r.X = r.Y = r.Z = 0.0;
        r.SavedX = r.SavedY = r.SavedZ = 0.0;
        r.NeighbourCount = (*Number_of_heavy_neighbours)[SlotOfWm54CodeReader(a)];
        // Copying all slots, not just the used ones, sets the unused ones to 0.
        for (int i = 1; i <= kMaxNeighbours; ++i) {
            r.Neighbours[SlotOfWm54CodeReader(i)] =
                (*Heavy_neighbour)[SlotOfWm54CodeReader(a)][SlotOfWm54CodeReader(i)];
            int16_t const t = (*Heavy_bond_type)[SlotOfWm54CodeReader(a)][SlotOfWm54CodeReader(i)];
            // Types 4 and 5 become single bonds here. Placing double bonds among them is a
            // separate step, such as Doublebondscomplement, which looks for atom types like 6 and
            // 9. Type 6 becomes 0 until the loop below treats it.
            r.BondOrders[SlotOfWm54CodeReader(i)] = (t >= 1 && t <= 3) ? t
                : (t == 4 || t == 5)                                   ? int16_t{1}
                                                                       : int16_t{0};
        }
    }
    for (int a = 1; a <= (*MoleculeEnds)[1]; ++a) {
        if ((*Heavy_element)[SlotOfWm54CodeReader(a)] != 7)
            continue;
        // Two type 6 bonds on an unmarked nitrogen give the form with two N=O bonds and oxygens of
        // type 8. A positive nitrogen with one such bond gets a single bond to an oxygen of type
        // 42.
        int const delocalized = Bonds_of(*this, a, 6);
        if (delocalized == 2 && (*Charge_mark)[SlotOfWm54CodeReader(a)] == 0)
            Nitro_bonds(*this, a, 2, 8);
        if (Bonds_of(*this, a, 6) == 1 && (*Charge_mark)[SlotOfWm54CodeReader(a)] == kPositive)
            Nitro_bonds(*this, a, 1, 42);
    }
    return true;
}

}  // namespace PropertyEngine
