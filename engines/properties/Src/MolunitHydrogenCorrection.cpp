// Hydrogens added in 3D to a flat drawing may all point to one side of the plane; neighbouring
// flat atoms that carry one hydrogen each get theirs on alternate sides.

#include "Molunit.h"

#include <cmath>
#include <vector>

namespace PropertyEngine {

namespace {

using Common::Vec3;

constexpr int16_t kHydrogenTypeOfCorrection = 4;
// Distance from the plane, in coordinate units, below which an atom still counts as lying in it.
constexpr double kInPlane = 0.001;

size_t SlotOfHydrogenCorrection(int s) { return static_cast<size_t>(s); }

Vec3 AtomPoint(AtomRecord const& a) { return {a.X, a.Y, a.Z}; }
Vec3 Difference(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double DotProduct(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double VectorLength(Vec3 a) { return std::sqrt(DotProduct(a, a)); }

int16_t Hydrogens_connected(CMolUnit const& m, int16_t atom)
{
    AtomRecord const& a = m.Atom(atom);
    int16_t count = 0;
    for (int s = 1; s <= a.NeighbourCount; ++s)
        count += m.Atom(a.Neighbours[SlotOfHydrogenCorrection(s)]).AtomType == kHydrogenTypeOfCorrection;
    return count;
}

// Requires four neighbours, exactly one a hydrogen, and the atom itself in the plane of the other
// three. With those three at (1,0,0), (0,1,0) and (-1,-1,0), an atom at the origin passes, while
// one at (0,0,0.4) fails.
bool Atom_is_planar_and_has_hydrogen(CMolUnit const& m, int16_t atom)
{
    AtomRecord const& a = m.Atom(atom);
    if (a.NeighbourCount != 4 || Hydrogens_connected(m, atom) != 1)
        return false;
    std::vector<Vec3> heavy;
    for (int s = 1; s <= a.NeighbourCount && heavy.size() < 3; ++s) {
        AtomRecord const& n = m.Atom(a.Neighbours[SlotOfHydrogenCorrection(s)]);
        if (n.AtomType != kHydrogenTypeOfCorrection)
            heavy.push_back(AtomPoint(n));
    }
    if (heavy.size() < 3)
        return false;
    Vec3 const n = Common::Calculation_of_plane_that_is_getting_along_the_origin(Difference(heavy[1], heavy[0]),
                                                                                 Difference(heavy[2], heavy[0]));
    double const l = VectorLength(n);
    // Three neighbours in a line give a zero normal, so l > 0 has to be tested before the
    // division.
    return l > 0 && std::fabs(DotProduct(n, Difference(AtomPoint(a), heavy[0]))) / l < kInPlane;
}

double Angle_calculation(Vec3 u, Vec3 v)
{
    double const l = VectorLength(u) * VectorLength(v);
    if (l == 0)
        return 0;
    return Common::Arccos(DotProduct(u, v) / l);  // degrees
}

// Reflects d's hydrogen through d when it points less than 90 degrees away from x's hydrogen. With
// x at the origin, its hydrogen at (0,0,1), d at (1.5,0,0) and h at (1.5,0,1), the angle is 0 and
// h goes to (1.5,0,-1). The bond length is kept, and the saved coordinates stay as they were.
void Setup_hydrogen(CMolUnit& m, int16_t x, int16_t d)
{
    AtomRecord const& ax = m.Atom(x);
    Vec3 hx{};
    for (int s = 1; s <= ax.NeighbourCount; ++s)
        if (m.Atom(ax.Neighbours[SlotOfHydrogenCorrection(s)]).AtomType == kHydrogenTypeOfCorrection)
            hx = AtomPoint(m.Atom(ax.Neighbours[SlotOfHydrogenCorrection(s)]));
    AtomRecord const& ad = m.Atom(d);
    Vec3 const pd = AtomPoint(ad);
    for (int s = 1; s <= ad.NeighbourCount; ++s) {
        AtomRecord& h = m.Atom(ad.Neighbours[SlotOfHydrogenCorrection(s)]);
        if (h.AtomType != kHydrogenTypeOfCorrection)
            continue;
        if (Angle_calculation(Difference(hx, AtomPoint(ax)), Difference(AtomPoint(h), pd)) < 90) {
            h.X = 2 * pd.x - h.X;
            h.Y = 2 * pd.y - h.Y;
            h.Z = 2 * pd.z - h.Z;
        }
    }
}

// Walks breadth first over marked atoms, setting each one against the atom it was reached from.
// The start atom's hydrogen sets the side for its group.
void Through_molecular_graph_and_setup_h(CMolUnit& m, int16_t k, int16_t start)
{
    std::vector<int16_t> frontier{start};
    while (true) {
        std::vector<int16_t> next;
        for (int16_t x : frontier) {
            AtomRecord const& ax = m.Atom(x);
            for (int s = 1; s <= ax.NeighbourCount; ++s) {
                int16_t const d = ax.Neighbours[SlotOfHydrogenCorrection(s)];
                if (m.Atom(d).Mark) {
                    Setup_hydrogen(m, x, d);
                    next.push_back(d);
                }
            }
            // Cleared only after x has served its neighbours, so that a later atom does not turn
            // x's hydrogen again.
            m.Atom(x).Mark = 0;
        }
        if (next.empty()) {
            for (int16_t i = m.FirstAtom(k); i <= m.LastAtom(k); ++i)
                if (m.Atom(i).Mark)
                    next.push_back(i);
            if (next.empty())
                return;
            // One seed is enough for the next unconnected group; the walk reaches the rest of that
            // group through its bonds.
            next.resize(1);
        }
        frontier = std::move(next);
    }
}

}  // namespace

void CMolUnit::Correction_of_some_hydrogens(int16_t k)
{
    if (k < 1 || k > NumberOfMolecules)
        return;
    for (int16_t i = FirstAtom(k); i <= LastAtom(k); ++i)
        Atom(i).Mark = 0;
    for (int16_t i = FirstAtom(k); i <= LastAtom(k); ++i)
        Atom(i).Mark = Atom_is_planar_and_has_hydrogen(*this, i) ? 1 : 0;
    // The first call returns only when no mark is left in the molecule, so later turns of this
    // loop find nothing to do.
    for (int16_t i = FirstAtom(k); i <= LastAtom(k); ++i)
        if (Atom(i).Mark)
            Through_molecular_graph_and_setup_h(*this, k, i);
}

}  // namespace PropertyEngine
