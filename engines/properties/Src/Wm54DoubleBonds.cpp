#include "Basefunc.h"

#include <cstddef>

// Double-bond completion: atoms of types that need one double bond are marked, and alternating
// paths of double and single bonds are searched from them until no marked atom can be reached.

namespace PropertyEngine {

namespace {

size_t SlotOfWm54DoubleBonds(int s) { return static_cast<size_t>(s); }

bool Needs_double_bond(int16_t type)
{
    switch (type) {
    case 5:
    case 6:
    case 8:
    case 9:
    case 11:
    case 20:
    case 21:
    case 37:
        return true;
    default:
        return false;
    }
}

bool Satisfies_partner(int16_t type)
{
    switch (type) {
    case 13:
    case 17:
    case 22:
    case 40:
    case 41:
    case 43:
        return true;
    default:
        return false;
    }
}

// The needing types whose bonds are reset or respected; the sulfoxide sulphur keeps its own.
bool Is_prepared(int16_t type) { return Needs_double_bond(type) && type != 21; }

class Completion {
public:
    Completion(CBaseFunc& m, int16_t molecule)
        : m_(m)
        , first_(m.FirstAtom(molecule))
        , last_(m.LastAtom(molecule))
    {
    }

    void Run(bool keep)
    {
        Prepare(keep);
        while (Scan_once()) { }
    }

private:
    AtomRecord& A(int i) { return m_.Atom(i); }

    int Position_of(int a, int b)
    {
        AtomRecord const& r = A(a);
        for (int s = 1; s <= r.NeighbourCount; ++s)
            if (r.Neighbours[SlotOfWm54DoubleBonds(s)] == b)
                return s;
        return 0;
    }

    void Bond_change(int a, int b, int16_t code)
    {
        if (code < 0)
            return;
        if (int const s = Position_of(a, b))
            A(a).BondOrders[SlotOfWm54DoubleBonds(s)] = code;
        if (int const s = Position_of(b, a))
            A(b).BondOrders[SlotOfWm54DoubleBonds(s)] = code;
    }

    bool Atom_has_doublebond(int a)
    {
        AtomRecord const& r = A(a);
        for (int s = 1; s <= r.NeighbourCount; ++s)
            if (r.BondOrders[SlotOfWm54DoubleBonds(s)] == 2 || r.BondOrders[SlotOfWm54DoubleBonds(s)] == 3)
                return true;
        return false;
    }

    int16_t Bond_between_atoms(int a, int b)
    {
        int const s = Position_of(a, b);
        return s ? A(a).BondOrders[SlotOfWm54DoubleBonds(s)] : int16_t{0};
    }

    bool Marked(int a) { return A(a).Mark != 0; }

    void Prepare(bool keep)
    {
        for (int i = first_; i <= last_; ++i)
            A(i).Mark = 0;
        for (int i = first_; i <= last_; ++i) {
            AtomRecord& r = A(i);
            if (!Needs_double_bond(r.AtomType))
                continue;
            r.Mark = 1;
            bool satisfied = false;
            for (int s = 1; s <= r.NeighbourCount && !satisfied; ++s)
                if (Satisfies_partner(A(r.Neighbours[SlotOfWm54DoubleBonds(s)]).AtomType) &&
                    r.BondOrders[SlotOfWm54DoubleBonds(s)] == 2)
                    satisfied = true;
            if (satisfied) {
                r.Mark = 0;
                continue;
            }
            if (!Is_prepared(r.AtomType))
                continue;
            for (int s = 1; s <= r.NeighbourCount; ++s) {
                if (r.BondOrders[SlotOfWm54DoubleBonds(s)] == 1)
                    continue;
                int const n = r.Neighbours[SlotOfWm54DoubleBonds(s)];
                if (keep) {
                    r.Mark = 0;
                    A(n).Mark = 0;
                } else
                    Bond_change(i, n, 1);
            }
            if (r.AtomType == 5)
                r.AtomType = 6;
            else if (r.AtomType == 11)
                r.AtomType = 9;
        }
    }

    // One pass of the scan; true when a search or a direct pairing was made.
    bool Scan_once()
    {
        for (int i = first_; i <= last_; ++i) {
            if (!Marked(i) || Atom_has_doublebond(i))
                continue;
            AtomRecord const& r = A(i);
            int marked = 0, unmarked = 0;
            for (int s = 1; s <= r.NeighbourCount; ++s) {
                int const n = r.Neighbours[SlotOfWm54DoubleBonds(s)];
                if (Marked(n))
                    ++marked;
                else
                    unmarked = n;
            }
            if (marked > 0 && unmarked != 0) {
                Search(i, unmarked);
                return true;
            }
            if (marked == 2 && unmarked == 0) {
                Search(i, 0);
                return true;
            }
            if (marked == 1 && unmarked == 0) {
                int const n = r.Neighbours[1];
                if (Marked(n))
                    Bond_change(i, n, 2);
                A(i).Mark = 0;
                A(n).Mark = 0;
                return true;
            }
        }
        return false;
    }

    void Search(int start, int previous)
    {
        for (int i = first_; i <= last_; ++i)
            A(i).TypeElement = 0;
        top_ = 0;
        Double_bond(previous, start);
        for (int i = first_; i <= last_; ++i) {
            int const x = A(i).TypeElement;
            if (x > 0 && x <= m_.NumberOfAtoms)
                A(x).Mark = 0;
        }
        // A search that could not log its first bond (the start met a neighbour that already
        // carries a double bond, or has four neighbours) would find the same start again.
        A(start).Mark = 0;
    }

    // The log lives in the TypeElement fields of the molecule's records, two per entry.
    bool Log(int a, int b)
    {
        int const base = first_ - 1 + 2 * (top_ + 1);
        if (base > last_)
            return false;
        ++top_;
        A(base - 1).TypeElement = static_cast<int16_t>(a);
        A(base).TypeElement = static_cast<int16_t>(b);
        return true;
    }

    void Erasing_two_bonds(int p)
    {
        for (int k = p + 1; k <= top_; ++k) {
            int const base = first_ - 1 + 2 * k;
            Bond_change(A(base - 1).TypeElement, A(base).TypeElement, 1);
        }
    }

    void Undo_to(int saved)
    {
        Erasing_two_bonds(saved);
        top_ = saved;
    }

    // Makes a-x double, logs it and follows the path; a full log ends the path as failed.
    void Extend(int a, int x)
    {
        Bond_change(a, x, 2);
        if (!Log(a, x)) {
            Bond_change(a, x, 1);
            ok_ = false;
            return;
        }
        Double_bond(a, x);
    }

    void Double_bond(int p, int a)
    {
        int const saved = top_;
        int n = 0, limit = 0;
        int16_t code = 0;
        if (p == 0) {
            n = 3;
            code = 1;
            limit = 2;
        } else {
            n = A(a).NeighbourCount;
            code = Bond_between_atoms(p, a);
            limit = n;
        }

        if (n == 1) {
            if (code == 1)
                ok_ = false;
            else if (code == 2)
                ok_ = true;
        } else if (n == 2 && (code == 1 || code == 2)) {
            int x = 0;
            for (int s = 1; s <= 2 && x == 0; ++s)
                if (A(a).Neighbours[SlotOfWm54DoubleBonds(s)] != p)
                    x = A(a).Neighbours[SlotOfWm54DoubleBonds(s)];
            bool const single = code == 1;
            if (!Marked(x))
                ok_ = !single;
            else if (Bond_between_atoms(a, x) == 2)
                ok_ = single;
            else if (Atom_has_doublebond(x))
                ok_ = !single;
            else
                Follow(a, x, single);
        } else if (n == 3 && (code == 1 || code == 2)) {
            int c[2] = {0, 0};
            int count = 0;
            for (int s = 1; s <= limit && count < 2; ++s) {
                int const x = A(a).Neighbours[SlotOfWm54DoubleBonds(s)];
                if (x != p && Marked(x))
                    c[count++] = x;
            }
            Branch(a, c[0], c[1], count, saved, code == 1);
        }

        if (!ok_ && top_ > saved)
            Undo_to(saved);
    }

    // Reached by a single bond the path continues through a bond made double, reached by a
    // double bond through one left single; the outcomes of the two cases are each other's opposite.
    void Follow(int a, int x, bool single)
    {
        if (single)
            Extend(a, x);
        else
            Double_bond(a, x);
    }

    // A three-neighbour atom with up to two marked candidates to continue through.
    void Branch(int a, int c1, int c2, int count, int saved, bool single)
    {
        if (count == 0) {
            ok_ = !single;
            return;
        }
        if (count == 1) {
            if (Bond_between_atoms(a, c1) == 2)
                ok_ = single;
            else if (Atom_has_doublebond(c1))
                ok_ = !single;
            else
                Follow(a, c1, single);
            return;
        }
        if (Bond_between_atoms(a, c1) == 2 || Bond_between_atoms(a, c2) == 2) {
            ok_ = single;
            return;
        }
        bool const d1 = Atom_has_doublebond(c1), d2 = Atom_has_doublebond(c2);
        if (d1 && d2)
            ok_ = !single;
        else if (d2)
            Follow(a, c1, single);
        else if (d1)
            Follow(a, c2, single);
        else {
            Follow(a, c1, single);
            if (ok_)
                Double_bond(a, c2);
            else {
                Undo_to(saved);
                Follow(a, c2, single);
                if (ok_)
                    Double_bond(a, c1);
            }
        }
    }

    CBaseFunc& m_;
    int first_, last_;
    int top_ = 0;
    // Carried from one search to the next; a search that meets no outcome before its first
    // four-neighbour atom reads the start value.
    bool ok_ = false;
};

}  // namespace

void CBaseFunc::Doublebondscomplement(int16_t m, bool keep)
{
    if (m < 1 || m > NumberOfMolecules)
        return;
    Completion(*this, m).Run(keep);
}

}  // namespace PropertyEngine
