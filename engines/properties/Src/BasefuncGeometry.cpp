/*
 * Measures distances, angles and torsions between numbered atoms, turns a molecule into the plane
 * z = 0, and works out which atoms lie on one side of a bond. The side walks return no list: they
 * write their result into the Mark field of the atom records, so marks left from an earlier walk
 * act as walls and must be cleared, or set on purpose, first. Rotation_around_virtual_bond builds
 * on Rotation_posibility, and both on Signification_of_atoms, so neither keeps the caller's marks
 * for a valid pair of atoms. Atom number 0 stands for no atom, and neighbour slots run from 1 to
 * NeighbourCount.
 */
#include "Basefunc.h"

#include "BasefuncFlood.h"

#include "Common.h"

#include <cmath>
#include <vector>

namespace PropertyEngine {

namespace {

size_t SlotOfGeometry(int s) { return static_cast<size_t>(s); }

Common::Vec3 AtomPosition(AtomRecord const& a) { return {a.X, a.Y, a.Z}; }

void SetPosition(AtomRecord& a, Common::Vec3 p)
{
    a.X = p.x;
    a.Y = p.y;
    a.Z = p.z;
}

void SetMarks(CBaseFunc& m, int16_t k, uint8_t mark)
{
    for (int i = m.FirstAtom(k); i <= m.LastAtom(k); ++i)
        m.Atom(i).Mark = mark;
}

// Any nonzero mark becomes 0 and 0 becomes 1, so the marked side and the rest of the molecule
// change places.
void InvertMarks(CBaseFunc& m, int16_t k)
{
    for (int i = m.FirstAtom(k); i <= m.LastAtom(k); ++i)
        m.Atom(i).Mark = m.Atom(i).Mark ? 0 : 1;
}

int MarkedCount(CBaseFunc const& m, int16_t k)
{
    int n = 0;
    for (int i = m.FirstAtom(k); i <= m.LastAtom(k); ++i)
        if (m.Atom(i).Mark)
            ++n;
    return n;
}

// Planar within 0.1 degree of 0, 180 or 360.
bool Flat(double torsion)
{
    return std::fabs(torsion) < 0.1 || std::fabs(torsion - 180) < 0.1 || std::fabs(torsion - 360) < 0.1;
}

double Torsion360(Common::Vec3 p1, Common::Vec3 p2, Common::Vec3 p3, Common::Vec3 p4)
{
    return Common::Torsion_angle_input_through_coordinates(p1, p2, p3, p4);
}

}  // namespace

double CBaseFunc::Distancebetweenatoms(int16_t a, int16_t b) const
{
    // Returning here keeps number 0 out of the atom lookup. The 0.0 also lets
    // Molecule_into_xy_plane reject a missing or repeated atom through its minimum-distance test.
    if (a == 0 || b == 0 || a == b)
        return 0.0;
    return Common::Distancebetweenpoints(AtomPosition(Atom(a)), AtomPosition(Atom(b)));
}

double CBaseFunc::Anglebetweenatoms(int16_t a, int16_t b, int16_t c) const
{
    return Common::Anglebetweenpoints(AtomPosition(Atom(a)), AtomPosition(Atom(b)), AtomPosition(Atom(c)));
}

double CBaseFunc::Torsionanglebertweenatoms(int16_t a, int16_t b, int16_t c, int16_t d) const
{
    return Torsion360(AtomPosition(Atom(a)), AtomPosition(Atom(b)), AtomPosition(Atom(c)), AtomPosition(Atom(d)));
}

// Marks and counts start and what it reaches without the direct bond to stop. Only that first step
// is barred: in a ring the walk comes round and counts stop too, which is how callers detect a
// ring. In a chain 1-2-3-4, start 2 and stop 3 give a count of 2; with an extra bond 4-1 the count
// is 4. Marks must be clear beforehand, except on atoms meant to block.
void CBaseFunc::Signification_of_atoms(int16_t start, int16_t stop, int16_t& count)
{
    Atom(start).Mark = 1;
    count = 1;
    std::vector<int16_t> level;
    AtomRecord const& first = Atom(start);
    for (int s = 1; s <= first.NeighbourCount; ++s) {
        int16_t const x = first.Neighbours[SlotOfGeometry(s)];
        if (x != stop && !Atom(x).Mark) {
            Atom(x).Mark = 1;
            ++count;
            level.push_back(x);
        }
    }
    FloodUnmarked(*this, level, count);
}

// Reads BondOrders, not BondKinds. Values outside 1 to 4 are skipped, so the four counts can add
// up to less than NeighbourCount.
void CBaseFunc::Bond_types_on_atom(int16_t atom, int16_t& single, int16_t& double_, int16_t& triple,
                                   int16_t& aromatic) const
{
    single = double_ = triple = aromatic = 0;
    AtomRecord const& a = Atom(atom);
    for (int s = 1; s <= a.NeighbourCount; ++s) {
        switch (a.BondOrders[SlotOfGeometry(s)]) {
        case 1:
            ++single;
            break;
        case 2:
            ++double_;
            break;
        case 3:
            ++triple;
            break;
        case 4:
            ++aromatic;
            break;
        default:
            break;
        }
    }
}

// The order is written into the records of both atoms, because each holds its own copy. A pair
// that is not bonded stays unchanged: no bond is created here.
void CBaseFunc::Setup_bond_between_atoms(int16_t a, int16_t b, int16_t order)
{
    auto set = [&](int16_t from, int16_t to) {
        AtomRecord& r = Atom(from);
        for (int s = 1; s <= r.NeighbourCount; ++s)
            if (r.Neighbours[SlotOfGeometry(s)] == to) {
                r.BondOrders[SlotOfGeometry(s)] = order;
                return true;
            }
        return false;
    };
    if (set(a, b))
        set(b, a);
}

void CBaseFunc::Molecule_into_xy_plane(int16_t k, int16_t k2, int16_t k3, int16_t a, int16_t b, int16_t c)
{
    if (k != k2 && k2 != k3)
        return;
    if (Distancebetweenatoms(a, b) < 0.01 || Distancebetweenatoms(a, c) < 0.01 || Distancebetweenatoms(b, c) < 0.01)
        return;
    // Three points on one line define no plane, so an angle within 0.1 degree of 0 or 180 ends the
    // call before any atom has moved.
    double const vertex = Anglebetweenatoms(b, a, c);
    if (vertex < 0.1 || vertex > 179.9)
        return;

    Common::Vec3 const origin{};
    // Copied before the loop because the loop also moves atom a; reading its coordinates there
    // would give zero for the atoms after it.
    double const ax = Atom(a).X, ay = Atom(a).Y, az = Atom(a).Z;
    for (int i = FirstAtom(k); i <= LastAtom(k); ++i) {
        Atom(i).X -= ax;
        Atom(i).Y -= ay;
        Atom(i).Z -= az;
    }
    // The axis runs through the origin, where atom a now sits, so a stays in place during both
    // turns.
    auto rotateAll = [&](Common::Vec3 axis, double angle) {
        for (int i = FirstAtom(k); i <= LastAtom(k); ++i)
            SetPosition(Atom(i), Common::Rotation_of_point_around_vector(AtomPosition(Atom(i)), origin, axis, angle));
    };

    // Bring B down into the plane z = 0 about the normal of the plane through the origin, B and
    // its projection.
    Common::Vec3 const pb = AtomPosition(Atom(b));
    Common::Vec3 const bp{pb.x, pb.y, 0};
    Common::Vec3 const n = Common::Computation_of_perpendicular_to_plain(origin, pb, bp);
    double phi = Common::Anglebetweenpoints(origin, pb, bp);
    // The angle carries no direction, so it is tried on B alone. If the turned B is more than 0.1
    // degree off its projection, the molecule is turned the other way.
    if (Common::Anglebetweenpoints(origin, Common::Rotation_of_point_around_vector(pb, origin, n, phi), bp) > 0.1)
        phi = -phi;
    rotateAll(n, phi);

    // Then turn C about the line A-B until the plane A, B, C is z = 0.
    Common::Vec3 const axis = AtomPosition(Atom(b));
    Common::Vec3 const reference{1, 1, 0};
    // Torsion of C about A-B, measured from a point at z = 0. Both 0 and 180 put C into the plane,
    // so the steps below fold the value to the shorter turn: 150 becomes 30, 200 becomes 20, and
    // -60 becomes 300 and then 60.
    double v = Common::Tangle(reference, AtomPosition(Atom(a)), axis, AtomPosition(Atom(c)));
    if (v < 0)
        v += 360;
    if (v > 90 && v <= 180)
        v = 180 - v;
    if (v > 180 && v <= 270)
        v -= 180;
    if (v > 270)
        v = 360 - v;
    // Folding dropped the direction, so the turn is tried on C alone. Unless the torsion comes out
    // near 0, 180 or 360, the sign is reversed.
    Common::Vec3 const turned = Common::Rotation_of_point_around_vector(AtomPosition(Atom(c)), origin, axis, v);
    double const check = Torsion360(reference, AtomPosition(Atom(a)), axis, turned);
    if (!(check < 0.1 || (check > 179.9 && check < 180.1) || check > 359.9))
        v = -v;
    rotateAll(axis, v);

    // Z stays as it is: the plane of A, B and C is z = 0.
    for (int i = FirstAtom(k); i <= LastAtom(k); ++i) {
        Atom(i).X += ax;
        Atom(i).Y += ay;
    }
}

// Compares two walks from a1, one over all bonds and one without the bond a1-a2. Equal counts mean
// a ring. On success in the general case the marks show the side of a1, and t1 and t2 are outer
// neighbours of a1 and a2 that can define a torsion.
bool CBaseFunc::Rotation_posibility(int16_t k1, int16_t k2, int16_t a1, int16_t a2, int16_t& t1, int16_t& t2)
{
    auto refuse = [&] {
        t1 = 0;
        t2 = 0;
        return false;
    };
    if (k1 == 0 || k2 == 0 || a1 == 0 || a2 == 0)
        return refuse();
    SetMarks(*this, k1, 0);
    int16_t reachable = 0;
    // With stop equal to start no neighbour is barred, so this counts the whole connected piece.
    Signification_of_atoms(a1, a1, reachable);
    SetMarks(*this, k1, 0);
    if (k1 != k2 || a1 == a2)
        return refuse();

    AtomRecord const& first = Atom(a1);
    Atom(a1).Mark = 1;
    int visited = 1;
    std::vector<int16_t> level;
    for (int s = 1; s <= first.NeighbourCount; ++s) {
        int16_t const x = first.Neighbours[SlotOfGeometry(s)];
        if (x != a2) {
            Atom(x).Mark = 1;
            ++visited;
            level.push_back(x);
        }
    }
    // A neighbour a2 would have been left out of level, so a full level means that a1 and a2 are
    // not bonded.
    if (static_cast<int>(level.size()) == first.NeighbourCount) {
        SetMarks(*this, k1, 0);
        return refuse();
    }

    AtomRecord const& second = Atom(a2);
    // An end atom has no outer neighbour, so it serves as its own reference and is left unmarked
    // while the rest is marked. If only one of the two is an end atom, the other output is not
    // written.
    if (first.NeighbourCount == 1 || second.NeighbourCount == 1) {
        SetMarks(*this, k1, 1);
        if (first.NeighbourCount == 1) {
            t1 = a1;
            Atom(a1).Mark = 0;
        }
        if (second.NeighbourCount == 1) {
            t2 = a2;
            Atom(a2).Mark = 0;
        }
        return true;
    }

    for (int s = 1; s <= first.NeighbourCount; ++s)
        if (first.Neighbours[SlotOfGeometry(s)] != a2) {
            t1 = first.Neighbours[SlotOfGeometry(s)];
            break;
        }
    for (int s = 1; s <= second.NeighbourCount; ++s)
        if (second.Neighbours[SlotOfGeometry(s)] != a1) {
            t2 = second.Neighbours[SlotOfGeometry(s)];
            break;
        }
    FloodUnmarked(*this, level, visited);
    if (visited == reachable) {  // the walk came round to a2: a ring bond
        SetMarks(*this, k1, 0);
        return false;
    }
    return true;
}

// Splits the molecule by marks into two sides about the axis b-c. Status 0 means an open bond, 1 a
// ring bond with a side chosen, and 3 that nothing could be chosen. The 2 set inside is a working
// value for b and c joined through a shared neighbour and is replaced before the method returns.
void CBaseFunc::Rotation_around_virtual_bond(int16_t k1, int16_t k2, int16_t a, int16_t b, int16_t c, int16_t d,
                                             int16_t& status, int16_t& o1, int16_t& o2)
{
    status = 3;
    if (k1 == 0 || k2 == 0 || b == 0 || c == 0 || k1 != k2 || b == c) {
        o1 = o2 = 0;
        return;
    }
    int const size = LastAtom(k1) - FirstAtom(k1) + 1;
    // Keeps the smaller part marked. With 9 atoms the limit is 4, so 5 marked atoms are inverted
    // to the other 4; with 8 atoms an even split stays as it is.
    auto invertWhenLarger = [&](int marked) {
        if (size / 2 < marked)
            InvertMarks(*this, k1);
    };
    // The side of x blocking y, from cleared marks except those given.
    auto side = [&](int16_t x, int16_t y) {
        int16_t n = 0;
        Signification_of_atoms(x, y, n);
        return static_cast<int>(n);
    };

    SetMarks(*this, k1, 0);
    int16_t x = 0;
    if (!Are_connected(b, c)) {
        AtomRecord const& rb = Atom(b);
        AtomRecord const& rc = Atom(c);
        // There is no early exit, so of several shared neighbours the last one found becomes x.
        for (int s = 1; s <= rb.NeighbourCount; ++s)
            for (int t = 1; t <= rc.NeighbourCount; ++t)
                if (rb.Neighbours[SlotOfGeometry(s)] == rc.Neighbours[SlotOfGeometry(t)])
                    x = rb.Neighbours[SlotOfGeometry(s)];
        if (x == 0) {
            SetMarks(*this, k1, 0);
            o1 = o2 = 0;
            return;
        }
        status = 2;
    }

    o1 = a;
    o2 = d;
    int total = 0;
    if (status == 2) {
        // The mark makes x a wall, since side bars only the direct step to it. The added 1 stands
        // for x, which the walk does not count.
        Atom(x).Mark = 1;
        total = 1 + side(b, x);
    } else {
        total = side(b, c);
    }

    // A smaller total means that the walk from b did not come round, so a directly bonded pair can
    // be split here.
    if (total != size) {
        if (status == 2) {
            status = 3;
            SetMarks(*this, k1, 1);
            return;
        }
        status = 0;
        Atom(b).Mark = 1;
        invertWhenLarger(total);
        return;
    }

    // The bond lies in a ring. Without both outer atoms nothing can be chosen.
    if (a == 0 || d == 0) {
        status = 3;
        SetMarks(*this, k1, 1);
        return;
    }
    int16_t t1 = 0, t2 = 0;
    // Only the answers matter, that is, whether a-b and c-d lie outside a ring. Both calls
    // overwrite the marks, so the branches below start by clearing them.
    bool const r1 = Rotation_posibility(k1, k1, a, b, t1, t2);
    bool const r2 = Rotation_posibility(k1, k1, c, d, t1, t2);

    if (r1 && r2) {
        // The blocker is marked during the walk so that no path can enter it, then cleared so that
        // it belongs to its own branch.
        auto blockedSide = [&](int16_t from, int16_t blocker) {
            SetMarks(*this, k1, 0);
            Atom(blocker).Mark = 1;
            int const n = side(from, blocker);
            Atom(blocker).Mark = 0;
            return n;
        };
        int const c1 = blockedSide(b, a);
        int const c2 = blockedSide(c, d);
        // The marks present are those of the second walk. If that one marked more atoms, the first
        // is repeated to bring the smaller set back.
        if (c2 > c1)
            blockedSide(b, a);
        invertWhenLarger(MarkedCount(*this, k1));
        status = 1;
        return;
    }

    SetMarks(*this, k1, 0);
    Atom(b).Mark = Atom(c).Mark = 1;
    if (status == 2)
        Atom(x).Mark = 1;
    int const count = 2 + side(a, b);
    invertWhenLarger(count);
    // With b and c as walls, equal marks mean that a and d stay joined another way round, so
    // turning one without the other is impossible.
    if (Atom(a).Mark == Atom(d).Mark) {
        status = 3;
        SetMarks(*this, k1, 1);
        return;
    }
    // The neighbours of c on the far side from a start the final walks. Atom b carries the same
    // mark as a, so it is not among them.
    std::vector<int16_t> other;
    AtomRecord const& rc = Atom(c);
    for (int s = 1; s <= rc.NeighbourCount; ++s)
        if (Atom(rc.Neighbours[SlotOfGeometry(s)]).Mark != Atom(a).Mark)
            other.push_back(rc.Neighbours[SlotOfGeometry(s)]);
    SetMarks(*this, k1, 0);
    Atom(b).Mark = Atom(c).Mark = 1;
    for (int16_t y : other)
        side(y, c);
    invertWhenLarger(MarkedCount(*this, k1));
    status = 1;
}

// With three neighbours, the atom must lie in their plane. With four, two overlapping torsions are
// tested, so the atom and all four neighbours must share one plane. Any other neighbour count
// gives false.
bool CBaseFunc::Atom_is_planar(int16_t atom) const
{
    AtomRecord const& a = Atom(atom);
    auto const& n = a.Neighbours;
    if (a.NeighbourCount == 3)
        return Flat(Torsionanglebertweenatoms(n[1], n[2], n[3], atom));
    if (a.NeighbourCount == 4)
        return Flat(Torsionanglebertweenatoms(n[1], n[2], n[3], atom)) &&
            Flat(Torsionanglebertweenatoms(n[2], n[3], n[4], atom));
    return false;
}

}  // namespace PropertyEngine
