// Inversion of stereo elements by moving atoms: mirroring the molecule, exchanging two branches
// of a centre, turning a spiro ring or the substituents of a double-bond end. Every inversion
// perceives the molecule's descriptors again.

#include "Basefunc.h"
#include "Common.h"

#include <array>

namespace PropertyEngine {

namespace {

// Returned by value, so a caller can keep the old position while the atom itself is being moved.
Common::Vec3 PositionOf(CBaseFunc const& m, int16_t a)
{
    AtomRecord const& r = m.Atom(a);
    return {r.X, r.Y, r.Z};
}

void MoveTo(CBaseFunc& m, int16_t a, Common::Vec3 p)
{
    AtomRecord& r = m.Atom(a);
    r.X = p.x;
    r.Y = p.y;
    r.Z = p.z;
}

// Marks s and everything reachable from it without passing through c (c itself stays marked).
int16_t MarkBranch(CBaseFunc& m, int16_t k, int16_t c, int16_t s)
{
    // Mark is one field shared by all branch walks, so each call wipes the previous branch. A
    // caller has to use the marks before it asks for another branch.
    for (int16_t a = m.FirstAtom(k); a <= m.LastAtom(k); ++a)
        m.Atom(a).Mark = 0;
    m.Atom(c).Mark = 1;
    int16_t count = 0;
    m.Signification_of_atoms(s, c, count);
    return count;
}

// Turns the marked atoms by angle degrees about the line from-to. The axis points come in as
// copies, so the line stays put even while the atoms it was read from are moved.
void TurnMarked(CBaseFunc& m, int16_t k, Common::Vec3 from, Common::Vec3 to, double angle)
{
    for (int16_t a = m.FirstAtom(k); a <= m.LastAtom(k); ++a)
        if (m.Atom(a).Mark != 0)
            MoveTo(m, a, Common::Rotation_of_point_around_vector(PositionOf(m, a), from, to, angle));
}

double SquaredDistance(Common::Vec3 a, Common::Vec3 b)
{
    double const dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// Mirrors the molecule in the plane y = mean, which reverses its handedness throughout. Y values
// 1, 2 and 6 have mean 3 and become 5, 4 and 0, whose mean is 3 again, so the molecule stays where
// it was.
void CBaseFunc::Inversion_of_all_chiral_centre_rs_type(int16_t m)
{
    int16_t const first = FirstAtom(m), last = LastAtom(m);
    if (last >= first) {
        double sum = 0.0;
        for (int16_t a = first; a <= last; ++a)
            sum += Atom(a).Y;
        double const mean = sum / (last - first + 1);
        for (int16_t a = first; a <= last; ++a)
            Atom(a).Y = 2.0 * mean - Atom(a).Y;
    }
    Chirality_centers(m);
}

// Exchanges the branches at p and q by turning them in opposite directions about the line c-r,
// which inverts c. Neither branch may reach the other or r except through c, or atoms would be
// turned twice or r's side dragged along.
void CBaseFunc::Interchanging(int16_t m, int16_t c, int16_t p, int16_t q, int16_t r)
{
    double t = Torsionanglebertweenatoms(p, c, r, q);
    Common::Vec3 const axisFrom = PositionOf(*this, c), axisTo = PositionOf(*this, r);
    Common::Vec3 const plus = Common::Rotation_of_point_around_vector(PositionOf(*this, p), axisFrom, axisTo, t);
    Common::Vec3 const minus = Common::Rotation_of_point_around_vector(PositionOf(*this, p), axisFrom, axisTo, -t);
    Common::Vec3 const target = PositionOf(*this, q);
    // The sign is settled by trial: p is turned both ways, and the end position nearer to q
    // decides.
    if (SquaredDistance(minus, target) < SquaredDistance(plus, target))
        t = -t;
    // c is marked too, but it lies on the axis and keeps its place. The second marking replaces
    // the first, so p's branch is not turned back.
    MarkBranch(*this, m, c, p);
    TurnMarked(*this, m, axisFrom, axisTo, t);
    MarkBranch(*this, m, c, q);
    TurnMarked(*this, m, axisFrom, axisTo, -t);
}

// Gives p's branch a half turn about the line from c through the midpoint of p and q. With c at
// the origin, p at (1, 1, 0) and q at (1, -1, 0), the axis is x and p lands on q's old place.
void CBaseFunc::Rotation_in_spiro(int16_t m, int16_t c, int16_t p, int16_t q)
{
    MarkBranch(*this, m, c, p);
    Atom(c).Mark = 0;
    Common::Vec3 const a = PositionOf(*this, p), b = PositionOf(*this, q);
    Common::Vec3 const mid{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
    TurnMarked(*this, m, PositionOf(*this, c), mid, 180.0);
}

// Mirrors p's branch by negating z once Molecule_into_xy_plane has set the frame from c and its
// two other neighbours. The molecule keeps that new frame, and perceiving the descriptors is left
// to the caller.
void CBaseFunc::Reflexion_in_spiro(int16_t m, int16_t c, int16_t p, int16_t q)
{
    MarkBranch(*this, m, c, p);
    Atom(c).Mark = 0;
    std::array<int16_t, 2> others{};
    size_t found = 0;
    AtomRecord const& centre = Atom(c);
    for (int s = 1; s <= centre.NeighbourCount && found < 2; ++s) {
        int16_t const x = centre.Neighbours[static_cast<size_t>(s)];
        if (x != p && x != q)
            others[found++] = x;
    }
    if (found < 2)
        return;
    Molecule_into_xy_plane(m, m, m, c, others[0], others[1]);
    for (int16_t a = FirstAtom(m); a <= LastAtom(m); ++a)
        if (Atom(a).Mark != 0)
            Atom(a).Z = -Atom(a).Z;
}

void CBaseFunc::Inversion_chiral_centre_rs_type(int16_t m, int16_t c)
{
    AtomRecord const& centre = Atom(c);
    int const n = centre.NeighbourCount;
    if (n == 3 || n == 4) {
        std::array<int16_t, kMaxNeighbours + 1> contacts{}, sizes{}, neighbours{}, positions{};
        for (int i = 1; i <= n; ++i) {
            sizes[static_cast<size_t>(i)] = MarkBranch(*this, m, c, centre.Neighbours[static_cast<size_t>(i)]);
            // A later neighbour found in i's branch is joined to it by a path that avoids c, so
            // both share a ring with c. Testing only j > i counts each pair once.
            for (int j = i + 1; j <= n; ++j)
                if (Atom(centre.Neighbours[static_cast<size_t>(j)]).Mark != 0) {
                    ++contacts[static_cast<size_t>(i)];
                    ++contacts[static_cast<size_t>(j)];
                }
            neighbours[static_cast<size_t>(i)] = centre.Neighbours[static_cast<size_t>(i)];
            positions[static_cast<size_t>(i)] = static_cast<int16_t>(i);
        }
        Substituents_arrangement(static_cast<int16_t>(n), positions, sizes, neighbours);
        // contacts stays in slot order while neighbours is sorted by branch size, so a sorted
        // place goes through positions to find its count.
        auto k = [&](int sorted) { return contacts[static_cast<size_t>(positions[static_cast<size_t>(sorted)])]; };
        auto s = [&](int sorted) { return neighbours[static_cast<size_t>(sorted)]; };
        // Three zeros clear a fourth neighbour as well, since a contact raises both counts. The
        // two smallest branches are the ones moved.
        if (contacts[1] == 0 && contacts[2] == 0 && contacts[3] == 0) {
            Interchanging(m, c, s(1), s(2), s(3));
        } else if (n == 4) {
            bool done = false;
            for (int i = 1; i <= 3 && !done; ++i)
                for (int j = i + 1; j <= 4 && !done; ++j)
                    if (k(i) == 0 && k(j) == 0) {
                        // Sizes 1, 5, 5, 1 with contacts 0, 1, 1, 0 sort to slots 1, 4, 2, 3, so i
                        // = 1, j = 2 and l = 3: the ring stays still and one of its atoms gives
                        // the axis.
                        int l = 1;
                        while (l == i || l == j)
                            ++l;
                        Interchanging(m, c, s(i), s(j), s(l));
                        done = true;
                    }
            if (!done && contacts[1] == 1 && contacts[2] == 1 && contacts[3] == 1 && contacts[4] == 1)
                Rotation_in_spiro(m, c, s(1), s(2));
        }
    }
    Chirality_centers(m);
}

// Bubble sort by branch size that carries positions and neighbours along; sizes is a copy, so the
// caller's array stays unsorted. The strict comparison keeps ties in order and lets the loop end.
// Sizes 5, 1, 3 give positions 2, 3, 1.
void CBaseFunc::Substituents_arrangement(int16_t n, std::array<int16_t, kMaxNeighbours + 1>& positions,
                                         std::array<int16_t, kMaxNeighbours + 1> sizes,
                                         std::array<int16_t, kMaxNeighbours + 1>& neighbours)
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t i = 2; i <= static_cast<size_t>(n); ++i)
            if (sizes[i - 1] > sizes[i]) {
                std::swap(sizes[i - 1], sizes[i]);
                std::swap(positions[i - 1], positions[i]);
                std::swap(neighbours[i - 1], neighbours[i]);
                swapped = true;
            }
    }
}

void CBaseFunc::Inversion_chiral_centre_ze_type(int16_t m, int16_t a)
{
    AtomRecord const& end = Atom(a);
    int16_t b = 0;
    std::array<int16_t, kMaxNeighbours + 1> substituents{};
    int count = 0;
    for (int s = 1; s <= end.NeighbourCount; ++s) {
        int16_t const x = end.Neighbours[static_cast<size_t>(s)];
        if (end.BondOrders[static_cast<size_t>(s)] == 2)
            b = x;
        else
            substituents[static_cast<size_t>(++count)] = x;
    }
    if (b == 0 && end.NeighbourCount > 0)
        b = end.Neighbours[static_cast<size_t>(end.NeighbourCount)];  // stays a substituent too
    if (b != 0)
        for (int i = 1; i <= count; ++i) {
            MarkBranch(*this, m, a, substituents[static_cast<size_t>(i)]);
            Atom(a).Mark = 0;
            TurnMarked(*this, m, PositionOf(*this, a), PositionOf(*this, b), 180.0);
        }
    Chirality_centers(m);
}

}  // namespace PropertyEngine
