// Hydrogen completion in 3D: the new atoms are placed by the geometry of their atom's type,
// each position built twice by the same recipe, from the working and from the saved triple.

#include "Molunit.h"

#include "Tab.h"
#include "Wm01.h"
#include "Wm214.h"
#include "Wm44.h"

#include <cmath>

namespace PropertyEngine {

using Common::Vec3;
using FiveReals = CMolUnit::FiveReals;

namespace {

constexpr int16_t kHydrogen = 4;
constexpr int16_t kUndeterminedType3d = 15;
constexpr int16_t kMarker = 35;
constexpr double kDegenerate = 0.001;
// Degrees. Two neighbours seen under a wider angle are treated as lying opposite each other.
constexpr double kTrans = 135.0;

size_t SlotOfHydrogens3d(int s) { return static_cast<size_t>(s); }

Vec3 Plus(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Times(double f, Vec3 a) { return {f * a.x, f * a.y, f * a.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

// Guards the per-type tables, which are indexed directly by the type.
bool Typed(int16_t t) { return t >= 1 && t <= Wm214::kLastType; }

// Length of a bond from an atom of type t to an added atom; types outside the tables get 1.0.
double HBond(int16_t t) { return Typed(t) ? Wm214::H_x_bond[SlotOfHydrogens3d(t)] : 1.0; }

// Both coordinate triples of an atom: index 0 the working one, 1 the saved one.
Vec3 Point(AtomRecord const& a, int triple)
{
    return triple == 0 ? Vec3{a.X, a.Y, a.Z} : Vec3{a.SavedX, a.SavedY, a.SavedZ};
}

void SetPoint(AtomRecord& a, int triple, Vec3 p)
{
    if (triple == 0) {
        a.X = p.x;
        a.Y = p.y;
        a.Z = p.z;
    } else {
        a.SavedX = p.x;
        a.SavedY = p.y;
        a.SavedZ = p.z;
    }
}

// Mean of the unit vectors from p towards the neighbours; coincident neighbours add nothing.
Vec3 MeanDirection(CMolUnit const& m, AtomRecord const& a, int triple)
{
    Vec3 const p = Point(a, triple);
    Vec3 sum{};
    for (int s = 1; s <= a.NeighbourCount; ++s) {
        Vec3 const d = Minus(Point(m.Atom(a.Neighbours[SlotOfHydrogens3d(s)]), triple), p);
        double const l = Length(d);
        if (l > 0)
            sum = Plus(sum, Times(1.0 / l, d));
    }
    // The length of the mean shows how one-sided the neighbours are: two opposite ones or three at
    // 120 degrees cancel to 0, while a single one gives 1.
    return a.NeighbourCount > 0 ? Times(1.0 / a.NeighbourCount, sum) : sum;
}

// The point at distance h from p along the normal of the plane p, q1, q2.
Vec3 OnNormal(Vec3 p, Vec3 q1, Vec3 q2, double h)
{
    Vec3 const n = Common::Computation_of_perpendicular_to_plain({}, Minus(q1, p), Minus(q2, p));
    return Plus(p, Times(h / Length(n), n));
}

// Fills from slot 1, as the placing methods count their atoms from 1. Fill({90, 90}) sets slots 1
// and 2 and leaves the others 0; at most five values fit the readers' limit.
FiveReals Fill(std::initializer_list<double> values)
{
    FiveReals r{};
    size_t i = 1;
    for (double v : values)
        r[i++] = v;
    return r;
}

}  // namespace

// The bonding overload moves the molecule's end, so LastAtom(m) is the new atom when its two
// positions are written.
int16_t CMolUnit::Changes_in_matrix_of_conectivity(int16_t m, int16_t a, int16_t order, int16_t newType, Vec3 p,
                                                   Vec3 saved)
{
    Changes_in_matrix_of_conectivity(m, a, order, newType);
    int16_t const j = LastAtom(m);
    SetPoint(Atom(j), 0, p);
    SetPoint(Atom(j), 1, saved);
    return j;
}

// Finds a neighbour b of a and a further neighbour c of b, the reference for torsions. If no
// neighbour leads on, as in a two-atom molecule, b is the last neighbour and c equals a, which
// Vyp_sur_h_2 checks for. The atom needs at least one neighbour.
void CMolUnit::Gettor(int16_t a, int16_t& b, int16_t& c) const
{
    AtomRecord const& atom = Atom(a);
    for (int s = 1; s <= atom.NeighbourCount; ++s) {
        int16_t const p = atom.Neighbours[SlotOfHydrogens3d(s)];
        AtomRecord const& ap = Atom(p);
        for (int t = 1; t <= ap.NeighbourCount; ++t) {
            if (ap.Neighbours[SlotOfHydrogens3d(t)] != a) {
                b = p;
                c = ap.Neighbours[SlotOfHydrogens3d(t)];
                return;
            }
        }
    }
    b = atom.Neighbours[SlotOfHydrogens3d(atom.NeighbourCount)];
    c = a;
}

// Places two atoms on the side of x away from p1 and p2, in the plane that halves the angle
// p1-x-p2. p1, x and p2 must not lie in a line, since the bisector would then have no length;
// Complete_by_geometry sends angles above 175 degrees elsewhere.
void CMolUnit::Calculation_of_two_hydrogens(Vec3 p1, Vec3 x, Vec3 p2, double angle, double length, Vec3& h1, Vec3& h2)
{
    Vec3 const d1 = Minus(x, p1), d2 = Minus(x, p2);
    // u1 and u2 lie one unit beyond x, so neighbours at unequal distances weigh the same in the
    // bisector.
    Vec3 const u1 = Plus(x, Times(1.0 / Length(d1), d1));
    Vec3 const u2 = Plus(x, Times(1.0 / Length(d2), d2));
    Vec3 const mid = Times(0.5, Plus(u1, u2));
    Vec3 const bisector = Minus(mid, x);
    Vec3 h = Plus(x, Times(length / Length(bisector), bisector));
    Vec3 const normal = Plus(x, Common::Computation_of_perpendicular_to_plain({}, Minus(p1, x), Minus(p2, x)));
    // Tilts h by half the angle while still in the plane of p1, x and p2. The quarter turns about
    // the bisector then carry it out to both sides, so for 109.47 degrees each atom stands 54.735
    // from the bisector and the pair is 109.47 apart.
    h = Common::Rotation_of_point_around_vector(h, x, normal, angle / 2.0);
    h1 = Common::Rotation_of_point_around_vector(h, x, mid, 90);
    h2 = Common::Rotation_of_point_around_vector(h, x, mid, -90);
}

void CMolUnit::Add_two_hydrogens(int16_t m, int16_t b, int16_t c, int16_t x, double angle, double length,
                                 int16_t newType)
{
    std::array<Vec3, 2> h1, h2;
    for (int t = 0; t < 2; ++t)
        Calculation_of_two_hydrogens(Point(Atom(b), t), Point(Atom(x), t), Point(Atom(c), t), angle, length, h1[t],
                                     h2[t]);
    Changes_in_matrix_of_conectivity(m, x, 1, newType, h1[0], h1[1]);
    Changes_in_matrix_of_conectivity(m, x, 1, newType, h2[0], h2[1]);
}

// Turns c about the axis x-a by plus and minus the angle; with 120 degrees, c and the two new
// atoms are evenly spread around the axis. The new atoms keep c's distance from x, so the caller
// sets their bond lengths afterwards with Vyp_sur_h_5.
void CMolUnit::Add_two_hydrogens_p4_in_plane(int16_t m, int16_t c, int16_t a, int16_t x, double angle, int16_t newType)
{
    std::array<Vec3, 2> h1, h2;
    for (int t = 0; t < 2; ++t) {
        Vec3 const pc = Point(Atom(c), t), px = Point(Atom(x), t), pa = Point(Atom(a), t);
        h1[t] = Common::Rotation_of_point_around_vector(pc, px, pa, angle);
        h2[t] = Common::Rotation_of_point_around_vector(pc, px, pa, -angle);
    }
    Changes_in_matrix_of_conectivity(m, x, 1, newType, h1[0], h1[1]);
    Changes_in_matrix_of_conectivity(m, x, 1, newType, h2[0], h2[1]);
}

// Puts one atom on each side of the plane through x, b and c. The offset has the length of the
// computed perpendicular, not of a bond, so the caller rescales both atoms with Vyp_sur_h_5.
void CMolUnit::Add_two_hydrogens_p4_axial(int16_t m, int16_t b, int16_t c, int16_t x, int16_t newType)
{
    std::array<Vec3, 2> up, down;
    for (int t = 0; t < 2; ++t) {
        Vec3 const px = Point(Atom(x), t);
        Vec3 const w = Common::Computation_of_perpendicular_to_plain({}, Minus(Point(Atom(b), t), px),
                                                                     Minus(Point(Atom(c), t), px));
        up[t] = Plus(px, w);
        down[t] = Minus(px, w);
    }
    Changes_in_matrix_of_conectivity(m, x, 1, newType, up[0], up[1]);
    Changes_in_matrix_of_conectivity(m, x, 1, newType, down[0], down[1]);
}

// The first atom is c reflected through x: for x at the origin, c at (0,0,2) gives (0,0,-2). It
// must be bonded before Vyp_sur_h_1 runs, because there c and its opposite cancel and the second
// atom is placed against the remaining neighbours.
void CMolUnit::Add_two_hydrogens_p4_combined(int16_t m, int16_t c, int16_t x, int16_t newType)
{
    std::array<Vec3, 2> opposite;
    for (int t = 0; t < 2; ++t)
        opposite[t] = Minus(Times(2.0, Point(Atom(x), t)), Point(Atom(c), t));
    Changes_in_matrix_of_conectivity(m, x, 1, newType, opposite[0], opposite[1]);
    Vyp_sur_h_1(m, x, newType);
}

// Completes an atom without neighbours, which offers no direction to build on, from the geometry
// template named for its type. If no template matches, nothing is added.
void CMolUnit::Connection_h_to_x(int16_t t, int16_t m, int16_t x, int16_t newType)
{
    if (!Typed(t))
        return;
    if (Atom(x).NeighbourCount == 0) {
        std::string const& code = Wm01::Atomdef->Type_geometry[SlotOfHydrogens3d(t)];
        for (size_t g = 1; g < Wm01::Template.size(); ++g) {
            GeometryTemplate const* tp = Wm01::Template[g];
            if (tp == nullptr || tp->Template_name != code)
                continue;
            double const h = HBond(t);
            for (int k = 1; k <= tp->Number_of_positions; ++k) {
                Vec3 const offset = Times(h,
                                          {tp->Direction_x[SlotOfHydrogens3d(k)], tp->Direction_y[SlotOfHydrogens3d(k)],
                                           tp->Direction_z[SlotOfHydrogens3d(k)]});
                // Both triples receive the same offset, so the new atoms sit alike around the
                // working and the saved position.
                Changes_in_matrix_of_conectivity(m, x, 1, newType, Plus(Point(Atom(x), 0), offset),
                                                 Plus(Point(Atom(x), 1), offset));
            }
            break;
        }
    }
    // Read again after the template atoms were added. The first one or two become markers here,
    // and the raised bond orders keep Free_valence_markers from marking more for the types with
    // order 2 or 3 that test the sum of orders.
    int16_t const c = Atom(x).NeighbourCount;
    int16_t markers = 0;
    int16_t order = 0;
    switch (t) {
    case 5:
    case 11:
        markers = c >= 2 ? 2 : 0;
        order = 1;
        break;
    case 6:
    case 8:
    case 9:
    case 20:
    case 21:
    case 37:
    case 43:
        markers = c >= 1 ? 1 : 0;
        order = 2;
        break;
    case 7:
    case 10:
    case 44:
        markers = c >= 1 ? 1 : 0;
        order = 3;
        break;
    case 17:
    case 22:
    case 40:
    case 41:
        markers = c >= 2 ? 2 : 0;
        order = 2;
        break;
    default:
        break;
    }
    int16_t const p1 = Atom(x).Neighbours[1], p2 = Atom(x).Neighbours[2];
    if (markers >= 1)
        Bond_change(x, p1, t, kMarker, order);
    if (markers >= 2)
        Bond_change(x, p2, t, kMarker, order);
}

// Places one atom at bond length h, opposite to the mean direction of the neighbours: with a
// single neighbour at (1,0,0) and h = 1, it lands at (-1,0,0) from the atom.
void CMolUnit::Vyp_sur_h_1(int16_t m, int16_t a, int16_t newType)
{
    AtomRecord const& atom = Atom(a);
    if (atom.NeighbourCount < 1)
        return;
    double const h = HBond(atom.AtomType);
    std::array<Vec3, 2> at;
    for (int t = 0; t < 2; ++t) {
        Vec3 const p = Point(atom, t);
        Vec3 const u = MeanDirection(*this, atom, t);
        double const l = Length(u);
        // Neighbours that balance out leave a mean whose direction is only rounding noise, so the
        // plane's normal is used. The choice is made for each triple on its own.
        if (l < kDegenerate) {
            Vec3 const q1 = Point(Atom(atom.Neighbours[1]), t);
            Vec3 const q2 = atom.NeighbourCount >= 2 ? Point(Atom(atom.Neighbours[2]), t) : q1;
            at[SlotOfHydrogens3d(t)] = OnNormal(p, q1, q2, h);
        } else {
            at[SlotOfHydrogens3d(t)] = Minus(p, Times(h / l, u));
        }
    }
    Changes_in_matrix_of_conectivity(m, a, 1, newType, at[0], at[1]);
}

// Unlike Vyp_sur_h_1, this tests whether the atom lies in the plane of its first three neighbours.
// With neighbours at (1,0,0), (-1,0,0) and (0,1,0) the mean is 0.333 long and would put the new
// atom into the plane; here it goes along the normal.
void CMolUnit::Vyp_sur_h_1_in_plane(int16_t m, int16_t a, int16_t newType)
{
    AtomRecord const& atom = Atom(a);
    if (atom.NeighbourCount < 3) {
        Vyp_sur_h_1(m, a, newType);
        return;
    }
    double const h = HBond(atom.AtomType);
    std::array<Vec3, 2> at;
    for (int t = 0; t < 2; ++t) {
        Vec3 const p = Point(atom, t);
        Vec3 const r1 = Point(Atom(atom.Neighbours[1]), t);
        Vec3 const r2 = Point(Atom(atom.Neighbours[2]), t);
        Vec3 const r3 = Point(Atom(atom.Neighbours[3]), t);
        Vec3 const q = Common::Calculation_of_plane_that_is_getting_along_the_origin(Minus(r2, r1), Minus(r3, r1));
        double const lq = Length(q);
        // Three neighbours in a line span no plane: the atom counts as lying in it.
        double const distance = lq > 0 ? std::fabs(Dot(Minus(p, r1), q)) / lq : 0.0;
        Vec3 const u = MeanDirection(*this, atom, t);
        double const l = Length(u);
        if (distance < kDegenerate || l == 0)
            at[SlotOfHydrogens3d(t)] = OnNormal(p, r1, r2, h);
        else
            at[SlotOfHydrogens3d(t)] = Minus(p, Times(h / l, u));
    }
    Changes_in_matrix_of_conectivity(m, a, 1, newType, at[0], at[1]);
}

// Places up to five atoms from length, angle and torsion, measured along the chain g1-g2-a. The
// torsion is counted against g1, so 180 points away from it and 0 towards its side.
void CMolUnit::Vyp_sur_h_2(int16_t m, int16_t a, int16_t k, FiveReals lengths, FiveReals angles, FiveReals torsions,
                           int16_t newType)
{
    if (Atom(a).NeighbourCount < 1)
        return;
    int16_t g2 = 0, g1 = 0;
    // Looked up once, before anything is appended. In a two-atom molecule Gettor falls back to the
    // last neighbour, which after the first addition would be the new atom, and the torsions would
    // lose their common reference.
    Gettor(a, g2, g1);
    std::array<Vec3, 2> f, g, p;
    for (int t = 0; t < 2; ++t) {
        f[SlotOfHydrogens3d(t)] = Point(Atom(g1), t);
        // A torsion needs a third point apart from a, so a shifted copy of a stands in for the
        // absent atom.
        if (g1 == a)
            f[SlotOfHydrogens3d(t)] = Plus(f[SlotOfHydrogens3d(t)], {5.0, 5.0, 5.0});
        g[SlotOfHydrogens3d(t)] = Point(Atom(g2), t);
        p[SlotOfHydrogens3d(t)] = Point(Atom(a), t);
    }
    for (int i = 1; i <= k && i <= 5; ++i) {
        std::array<Vec3, 2> at;
        for (int t = 0; t < 2; ++t) {
            Vec3 const& F = f[SlotOfHydrogens3d(t)];
            Vec3 const& G = g[SlotOfHydrogens3d(t)];
            Vec3 const& P = p[SlotOfHydrogens3d(t)];
            Vec3& D = at[SlotOfHydrogens3d(t)];
            Wm44::Adatom(F.x, F.y, F.z, G.x, G.y, G.z, P.x, P.y, P.z, lengths[SlotOfHydrogens3d(i)],
                         angles[SlotOfHydrogens3d(i)], torsions[SlotOfHydrogens3d(i)], D.x, D.y, D.z);
        }
        Changes_in_matrix_of_conectivity(m, a, 1, newType, at[0], at[1]);
    }
}

// Turns c about the axis b-a by each listed angle and brings the result to bond length h. Turns of
// 120 and -120 fill the two other places around the axis.
void CMolUnit::Vyp_sur_h_3(int16_t m, int16_t b, int16_t c, int16_t a, int16_t k, FiveReals turns, int16_t newType)
{
    double const h = HBond(Atom(a).AtomType);
    for (int i = 1; i <= k && i <= 5; ++i) {
        // Turning about an axis through a keeps the distance, so r serves for every turn. It is
        // measured on the working triple and scales the saved one too. If c lies on a, nothing is
        // placed.
        double const r = Length(Minus(Point(Atom(a), 0), Point(Atom(c), 0)));
        if (r == 0)
            return;
        std::array<Vec3, 2> at;
        for (int t = 0; t < 2; ++t) {
            Vec3 const p = Point(Atom(a), t);
            Vec3 const turned = Common::Rotation_of_point_around_vector(Point(Atom(c), t), Point(Atom(b), t), p,
                                                                        turns[SlotOfHydrogens3d(i)]);
            at[SlotOfHydrogens3d(t)] = Plus(p, Times(h / r, Minus(turned, p)));
        }
        Changes_in_matrix_of_conectivity(m, a, 1, newType, at[0], at[1]);
    }
}

// Extends the line from b through a by h. With b and a 1.5 apart and h = 1.0, the factor is 2.5 /
// 1.5 and the new atom lies 2.5 from b, straight opposite it.
void CMolUnit::Vyp_sur_h_4(int16_t m, int16_t b, int16_t a, int16_t newType)
{
    double const h = HBond(Atom(a).AtomType);
    double const r = Length(Minus(Point(Atom(a), 0), Point(Atom(b), 0)));
    if (r == 0)
        return;
    std::array<Vec3, 2> at;
    for (int t = 0; t < 2; ++t) {
        Vec3 const pb = Point(Atom(b), t);
        at[SlotOfHydrogens3d(t)] = Plus(pb, Times((h + r) / r, Minus(Point(Atom(a), t), pb)));
    }
    Changes_in_matrix_of_conectivity(m, a, 1, newType, at[0], at[1]);
}

// Slides y along its line to a until the distance suits type t: at r = 2 and a table length of
// 1.0, the factor is 0.5. The factor comes from the working triple and is used for both.
void CMolUnit::Vyp_sur_h_5(int16_t a, int16_t y, int16_t t)
{
    double const r = Length(Minus(Point(Atom(y), 0), Point(Atom(a), 0)));
    if (r == 0)
        return;
    double const f = HBond(t) / r;
    for (int triple = 0; triple < 2; ++triple) {
        Vec3 const p = Point(Atom(a), triple);
        SetPoint(Atom(y), triple, Plus(p, Times(f, Minus(Point(Atom(y), triple), p))));
    }
}

// An upper limit on the final last index, since some geometries place fewer atoms than their type
// lacks. Addhydrogens_or_valencies_3d gives the surplus slots back.
int16_t CMolUnit::Number_of_atoms_after_h_addition_3d(int16_t m) const
{
    int sum = 0;
    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i) {
        AtomRecord const& a = Atom(i);
        if (Typed(a.AtomType) && a.AtomType != kUndeterminedType3d &&
            a.NeighbourCount <= Wm214::Max_bnd[SlotOfHydrogens3d(a.AtomType)])
            sum += Wm214::Max_bnd[SlotOfHydrogens3d(a.AtomType)] - a.NeighbourCount;
    }
    return static_cast<int16_t>(sum + LastAtom(m));
}

namespace {

enum class Geometry { None, Tetrahedral, Bent, Pyramidal, Trigonal, Linear, FiveCoordinate, SixCoordinate };

// Groups the types by placing recipe. A type under None gets no atoms from Complete_by_geometry,
// though one without neighbours can still be filled from a template.
Geometry GeometryOf(int16_t t)
{
    switch (t) {
    case 1:
    case 14:
    case 17:
    case 22:
    case 31:
    case 32:
    case 38:
    case 43:
    case 45:
    case 48:
    case 49:
    case 50:
        return Geometry::Tetrahedral;
    case 2:
    case 9:
    case 11:
    case 19:
    case 51:
    case 52:
        return Geometry::Bent;
    case 3:
    case 16:
    case 21:
    case 39:
    case 47:
        return Geometry::Pyramidal;
    case 5:
    case 6:
    case 12:
    case 13:
    case 37:
    case 46:
        return Geometry::Trigonal;
    case 7:
    case 33:
    case 40:
    case 41:
        return Geometry::Linear;
    case 18:
        return Geometry::FiveCoordinate;
    case 29:
        return Geometry::SixCoordinate;
    default:
        return Geometry::None;
    }
}

}  // namespace

// Reserves slots for the largest possible number of atoms, places what the geometry allows, then
// closes the unused gap. Returns the number of atoms really added, or -1.
int16_t CMolUnit::Addhydrogens_or_valencies_3d(int16_t m, int16_t newType)
{
    int16_t const e0 = m >= 1 && m <= NumberOfMolecules ? LastAtom(m) : 0;
    int const n = Reserve_completion_slots(m, &CMolUnit::Number_of_atoms_after_h_addition_3d);
    if (n < 0)
        return -1;

    for (int16_t i = FirstAtom(m); i <= e0; ++i) {
        int16_t const t = Atom(i).AtomType;
        // Undetermined atoms had no slots reserved, so they get nothing here either.
        if (!Typed(t) || t == kUndeterminedType3d || Atom(i).NeighbourCount > Wm214::Max_bnd[SlotOfHydrogens3d(t)])
            continue;
        if (newType == kHydrogen && t == kMarker) {
            int16_t const first = Atom(i).BondOrders[1];
            if (first == 1 || first == 4 || first == 5) {
                int16_t const p = Atom(i).Neighbours[1];
                // The marker is first moved to the bond length that its neighbour's type has for a
                // hydrogen, then retyped.
                Vyp_sur_h_5(p, i, Atom(p).AtomType);
                Atom(i).AtomType = kHydrogen;
                Atom(i).TypeValue = Wm01::Atomdef->Type_colour[SlotOfHydrogens3d(kHydrogen)];
            }
        }
        int const k = Wm214::Max_bnd[SlotOfHydrogens3d(t)] - Atom(i).NeighbourCount;
        if (k <= 0)
            continue;
        if (Atom(i).NeighbourCount == 0) {
            Connection_h_to_x(t, m, i, newType);
            continue;
        }
        Complete_by_geometry(m, i, t, static_cast<int16_t>(k), newType);
    }

    Free_valence_markers(m);

    // Reserved slots left unfilled: with e0 = 10, n = 4 and the molecule now ending at 13, one is
    // spare.
    int const spare = e0 + n - LastAtom(m);
    if (spare <= 0)
        return static_cast<int16_t>(n);
    auto& ends = *MoleculeEnds;
    int const lastUsed = ends[SlotOfHydrogens3d(NumberOfMolecules)];
    // Moves the atoms of later molecules down over the gap. Going upwards reads each atom before
    // its slot is overwritten, and the neighbour indices drop by the same amount because they
    // point to atoms that move too.
    for (int j = LastAtom(m) + 1 + spare; j <= lastUsed; ++j) {
        AtomRecord& target = Atom(j - spare);
        target = Atom(j);
        for (int s = 1; s <= target.NeighbourCount; ++s)
            target.Neighbours[SlotOfHydrogens3d(s)] =
                static_cast<int16_t>(target.Neighbours[SlotOfHydrogens3d(s)] - spare);
    }
    // Changed only after the move, which needed the old end of the last molecule. The surplus
    // behind the new end is then what Delatom is given.
    for (int k = m + 1; k <= NumberOfMolecules; ++k)
        ends[SlotOfHydrogens3d(k)] = static_cast<int16_t>(ends[SlotOfHydrogens3d(k)] - spare);
    Delatom(static_cast<int16_t>(NumberOfAtoms - ends[SlotOfHydrogens3d(NumberOfMolecules)]));
    return static_cast<int16_t>(n - spare);
}

int16_t CMolUnit::Addhydrogens_3d(int16_t m)
{
    int16_t const n = Addhydrogens_or_valencies_3d(m, kHydrogen);
    if (n < 0)
        return n;
    // This relies on the returned number leaving out the spare slots; otherwise atoms present
    // before would get this element too.
    for (int16_t i = static_cast<int16_t>(LastAtom(m) - n + 1); i <= LastAtom(m); ++i)
        Atom(i).Element = 1;
    return n;
}

// Chooses the recipe from the geometry of type t, the number k of atoms to add and the angles
// between the present neighbours. The caller ensures that the atom has a neighbour and that k is
// positive. Combinations without a branch place nothing, and their slots are given back later.
void CMolUnit::Complete_by_geometry(int16_t m, int16_t i, int16_t t, int16_t k, int16_t newType)
{
    double const h = Wm214::H_x_bond[SlotOfHydrogens3d(t)];
    double const hxy = Wm214::H_x_y_angle[SlotOfHydrogens3d(t)];
    double const hC3 = Wm214::H_x_bond[1];
    // Reads the live neighbour list, so slots beyond the original count name atoms added earlier
    // in the same recipe.
    auto b = [&](int s) { return Atom(i).Neighbours[SlotOfHydrogens3d(s)]; };
    auto angle = [&](int16_t p, int16_t q) { return Anglebetweenatoms(i, p, q); };
    auto trans = [&](int16_t p, int16_t q) { return angle(p, q) > kTrans; };
    auto within = [](double a, double low, double high) { return a > low && a < high; };

    switch (GeometryOf(t)) {
    case Geometry::Tetrahedral:
        if (k == 1) {
            Vyp_sur_h_1_in_plane(m, i, newType);
        } else if (k == 2) {
            // Nearly straight neighbours leave Add_two_hydrogens without a usable bisector, so the
            // atoms are set at right angles by torsion instead.
            if (angle(b(1), b(2)) > 175) {
                Vyp_sur_h_2(m, i, 2, Fill({hC3, hC3}), Fill({90, 90}), Fill({-109, 0}), newType);
            } else {
                int16_t const ring = _3_4_membered_cycles(i);
                // The smaller the ring, the wider the angle between the two added atoms: 115 in a
                // 3-ring, 112.45 in a 4-ring, 109.47 otherwise.
                double const hxh = ring == 3 ? 115.0 : ring == 4 ? 112.45 : 109.47;
                Add_two_hydrogens(m, b(1), b(2), i, hxh, h, newType);
            }
        } else if (k == 3) {
            // Torsions 60 degrees off the reference on both sides, plus the one opposite it, give
            // a staggered arrangement.
            Vyp_sur_h_2(m, i, 3, Fill({h, h, h}), Fill({hxy, hxy, hxy}), Fill({180, -60, 60}), newType);
        }
        break;
    case Geometry::Bent:
        Vyp_sur_h_2(m, i, k, Fill({h}), Fill({hxy}), Fill({180}), newType);
        break;
    case Geometry::Pyramidal:
        // Turns the second neighbour by 120 degrees about the bond to the first, which fills one
        // of the two remaining places around that bond.
        if (k == 1 && Atom(i).NeighbourCount >= 2)
            Vyp_sur_h_3(m, b(1), b(2), i, 1, Fill({120}), newType);
        else if (k == 2)
            Vyp_sur_h_2(m, i, 2, Fill({h, h}), Fill({hxy, hxy}), Fill({180, 60}), newType);
        break;
    case Geometry::Trigonal:
        if (k == 1)
            Vyp_sur_h_1(m, i, newType);
        else if (k == 2)
            Vyp_sur_h_2(m, i, 2, Fill({h, h}), Fill({hxy, hxy}), Fill({180, 0}), newType);
        break;
    case Geometry::Linear:
        // One atom is placed, whatever k is.
        Vyp_sur_h_1(m, i, newType);
        break;
    case Geometry::FiveCoordinate: {
        FiveReals const lengths = Fill({h, h, h});
        if (k == 4) {
            // The single neighbour takes one end of the axis: the first atom goes opposite, the
            // other three around the axis at right angles.
            Vyp_sur_h_1(m, i, newType);
            Vyp_sur_h_2(m, i, 3, lengths, Fill({90, 90, 90}), Fill({180, -60, 60}), newType);
        } else if (k == 3) {
            double const a = angle(b(1), b(2));
            // Three cases by the angle between the two neighbours: above 135 both are on the axis
            // and three atoms go around it; above 105 both are in the equatorial plane; otherwise
            // one is on the axis and one in the plane.
            if (a > kTrans) {
                Vyp_sur_h_2(m, i, 3, lengths, Fill({hxy, hxy, hxy}), Fill({180, -60, 60}), newType);
            } else if (a > 105) {
                Vyp_sur_h_1(m, i, newType);
                std::array<Vec3, 2> v;
                for (int tr = 0; tr < 2; ++tr) {
                    Vec3 const px = Point(Atom(i), tr);
                    v[SlotOfHydrogens3d(tr)] = Common::Computation_of_perpendicular_to_plain(
                        {}, Minus(Point(Atom(b(1)), tr), px), Minus(Point(Atom(b(2)), tr), px));
                }
                double const s = Length(v[0]);
                Changes_in_matrix_of_conectivity(m, i, 1, newType, Plus(Point(Atom(i), 0), Times(h / s, v[0])),
                                                 Plus(Point(Atom(i), 1), Times(h / s, v[1])));
                // Slot 3 holds the atom just placed in the plane and slot 4 the one on the normal,
                // so this fills the other end of the axis. Changing the order of the additions
                // would break the index.
                Vyp_sur_h_4(m, b(4), i, newType);
            } else {
                Vyp_sur_h_4(m, b(1), i, newType);
                Vyp_sur_h_3(m, b(1), b(2), i, 2, Fill({120, -120}), newType);
            }
        } else if (k == 2) {
            double const a12 = angle(b(1), b(2)), a13 = angle(b(1), b(3)), a23 = angle(b(2), b(3));
            // When an opposite pair exists, c1 is one end of it and c3 the neighbour off the axis.
            // If several pairs pass, the last test wins.
            int16_t c1 = 0, c3 = 0;
            if (a12 > kTrans)
                c1 = b(1), c3 = b(3);
            if (a13 > kTrans)
                c1 = b(1), c3 = b(2);
            if (a23 > kTrans)
                c1 = b(2), c3 = b(1);
            if (c1 != 0) {
                Add_two_hydrogens_p4_in_plane(m, c3, c1, i, 120, newType);
            } else {
                // Without an opposite pair, looks for one neighbour at right angles to two that
                // are about 120 apart. Angles of 120, 90 and 90 for a12, a13 and a23 make b(3) the
                // one on the axis, and its opposite place is filled first.
                if (within(a12, 110, 130) && within(a13, 80, 100) && within(a23, 80, 100))
                    c3 = b(3);
                if (within(a12, 80, 100) && within(a13, 110, 130) && within(a23, 80, 100))
                    c3 = b(2);
                if (within(a12, 80, 100) && within(a13, 80, 100) && within(a23, 110, 130))
                    c3 = b(1);
                if (c3 != 0)
                    Add_two_hydrogens_p4_combined(m, c3, i, newType);
                else
                    Add_two_hydrogens_p4_axial(m, b(1), b(2), i, newType);
            }
            // The recipes above take over a neighbour's distance or that of a perpendicular, so
            // both new atoms are brought to bond length now.
            if (Atom(i).NeighbourCount > 3)
                Vyp_sur_h_5(i, b(4), 18);
            if (Atom(i).NeighbourCount > 4)
                Vyp_sur_h_5(i, b(5), 18);
        } else if (k == 1) {
            Vyp_sur_h_1(m, i, newType);
        }
        break;
    }
    case Geometry::SixCoordinate: {
        FiveReals const lengths = Fill({hC3, hC3, hC3, hC3});
        FiveReals const right = Fill({hxy, hxy, hxy, hxy});
        FiveReals const torsions = Fill({90, 180, -90, 0});
        // Quarter turns that carry one neighbour to the three other places around an axis.
        FiveReals const turns = Fill({90, 180, -90});
        if (k == 5) {
            Vyp_sur_h_1(m, i, newType);
            Vyp_sur_h_2(m, i, 4, lengths, right, torsions, newType);
        } else if (k == 4) {
            if (trans(b(1), b(2))) {
                Vyp_sur_h_2(m, i, 4, lengths, right, torsions, newType);
            } else {
                // The two neighbours are at right angles: the place opposite the first is filled,
                // then the second is turned about that axis into the three others, which makes
                // six.
                Vyp_sur_h_4(m, b(1), i, newType);
                Vyp_sur_h_3(m, b(1), b(2), i, 3, turns, newType);
            }
        } else if (k == 3) {
            // With an opposite pair as the axis, the third neighbour is turned around it; with
            // none, each new atom goes opposite one of the three.
            if (trans(b(1), b(2))) {
                Vyp_sur_h_3(m, b(1), b(3), i, 3, turns, newType);
            } else if (trans(b(1), b(3))) {
                Vyp_sur_h_3(m, b(1), b(2), i, 3, turns, newType);
            } else if (trans(b(2), b(3))) {
                Vyp_sur_h_3(m, b(2), b(1), i, 3, turns, newType);
            } else {
                int16_t const n1 = b(1), n2 = b(2), n3 = b(3);
                Vyp_sur_h_4(m, n1, i, newType);
                Vyp_sur_h_4(m, n2, i, newType);
                Vyp_sur_h_4(m, n3, i, newType);
            }
        } else if (k == 2) {
            // Slots of the first opposite pair among the four neighbours; 0 means none was found,
            // and then nothing is placed.
            int pj = 0, pl = 0;
            for (int j = 1; j <= 4 && pj == 0; ++j)
                for (int l = 1; l <= 4 && pj == 0; ++l)
                    if (j != l && trans(b(j), b(l)))
                        pj = j, pl = l;
            if (pj == 0)
                break;
            int rest[2] = {0, 0}, r = 0;
            for (int s = 1; s <= 4; ++s)
                if (s != pj && s != pl)
                    rest[r++] = s;
            int16_t const bp = b(rest[0]), bq = b(rest[1]);
            if (trans(bp, bq)) {
                Add_two_hydrogens_p4_axial(m, b(1), b(2), i, newType);
                if (Atom(i).NeighbourCount >= 5)
                    Vyp_sur_h_5(i, b(5), 29);
                if (Atom(i).NeighbourCount >= 6)
                    Vyp_sur_h_5(i, b(6), 29);
            } else {
                // The other two neighbours are not opposite each other, so the free places are the
                // ones facing them.
                Vyp_sur_h_4(m, bp, i, newType);
                Vyp_sur_h_4(m, bq, i, newType);
            }
        } else if (k == 1) {
            Vyp_sur_h_1(m, i, newType);
        }
        break;
    }
    case Geometry::None:
        break;
    }
}

}  // namespace PropertyEngine
