/*
 * Supplies ring systems as plain graphs and turns them into molecules for ring perception. A
 * fixture function lists zero-based atom pairs, often through RingBonds and AddPath, and Build
 * makes carbons joined by single bonds from them, so the aromatic names carry no bond orders.
 * RingPerceptionInstalled keeps the ring service supplied while it lives, and Sizes reduces a
 * perceived ring set to a list that can be compared.
 */
#pragma once
// Ring systems for the ring perception tests, as atom counts and bond lists (single bonds).

#include "vrMolBuilder.h"
#include "vrRingInfo.h"
#include "vrServices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Bond ends must be below atoms, because Build creates exactly that many.
struct RingFixture {
    std::string name;
    int atoms;
    std::vector<std::pair<int, int>> bonds;
};

// Joins consecutive atoms of a path.
inline void AddPath(std::vector<std::pair<int, int>>& bonds, std::initializer_list<int> path)
{
    // A ring is closed by repeating its first atom at the end: {0, 1, 2, 0} gives 0-1, 1-2 and
    // 2-0. An empty or one-atom path adds nothing.
    const int* p = path.begin();
    for (size_t i = 0; i + 1 < path.size(); ++i)
        bonds.emplace_back(p[i], p[i + 1]);
}

inline RingFixture Naphthalene()
{
    return {
        "naphthalene", 10, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {4, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 5}}};
}

inline RingFixture Anthracene()
{
    RingFixture f{"anthracene", 14, RingBonds(6)};
    // The path runs from 3 round to 4, and the existing bond 3-4 closes the six-membered ring.
    AddPath(f.bonds, {3, 6, 7, 8, 9, 4});
    // Fusing at 7-8, the bond opposite 3-4, keeps the three rings in a line.
    AddPath(f.bonds, {7, 10, 11, 12, 13, 8});
    return f;
}

inline RingFixture Phenanthrene()
{
    RingFixture f{"phenanthrene", 14, RingBonds(6)};
    AddPath(f.bonds, {3, 6, 7, 8, 9, 4});
    // Fusing at 6-7 instead of 7-8 puts the third ring at an angle, the only difference from
    // anthracene.
    AddPath(f.bonds, {6, 10, 11, 12, 13, 7});
    return f;
}

inline RingFixture SpiroDecane()
{
    RingFixture f{"spiro[4.5]decane", 10, {}};
    AddPath(f.bonds, {0, 1, 2, 3, 4, 0});
    AddPath(f.bonds, {0, 5, 6, 7, 8, 9, 0});
    return f;
}

inline RingFixture Norbornane()
{
    RingFixture f{"norbornane", 7, {}};
    AddPath(f.bonds, {0, 1, 2, 3, 4, 5, 0});
    // Atoms 0 and 3 are the bridgeheads; 6 is the one-atom bridge between them.
    AddPath(f.bonds, {0, 6, 3});
    return f;
}

inline RingFixture Bicyclooctane()
{
    RingFixture f{"bicyclo[2.2.2]octane", 8, {}};
    // Any two of the three bridges between 0 and 1 form a six-membered ring, so there are three
    // equal rings although 9 bonds - 8 atoms + 1 = 2 are independent.
    AddPath(f.bonds, {0, 2, 3, 1});
    AddPath(f.bonds, {0, 4, 5, 1});
    AddPath(f.bonds, {0, 6, 7, 1});
    return f;
}

inline RingFixture Cubane()
{
    RingFixture f{"cubane", 8, {}};
    AddPath(f.bonds, {0, 1, 2, 3, 0});
    AddPath(f.bonds, {4, 5, 6, 7, 4});
    for (int i = 0; i < 4; ++i)
        f.bonds.emplace_back(i, i + 4);
    return f;
}

inline RingFixture Adamantane()
{
    // Methines 0-3, each pair bridged by one methylene.
    RingFixture f{"adamantane", 10, {}};
    // The six pairs take methylenes 4 to 9 in turn, which gives 10 atoms and 12 bonds.
    int m = 4;
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            f.bonds.emplace_back(a, m);
            f.bonds.emplace_back(m, b);
            ++m;
        }
    return f;
}

inline RingFixture Prismane()
{
    RingFixture f{"prismane", 6, {}};
    AddPath(f.bonds, {0, 1, 2, 0});
    AddPath(f.bonds, {3, 4, 5, 3});
    for (int i = 0; i < 3; ++i)
        f.bonds.emplace_back(i, i + 3);
    return f;
}

inline RingFixture Cuneane()
{
    // Bicyclo[3.3.0]octane with three more cross-ring bonds.
    RingFixture f{"cuneane", 8, RingBonds(8)};
    // Each atom occurs once in this list, so all eight end with three bonds.
    for (auto bond : {std::make_pair(0, 4), {1, 3}, {2, 6}, {5, 7}})
        f.bonds.push_back(bond);
    return f;
}

inline RingFixture Paracyclophane()
{
    RingFixture f{"[2.2]paracyclophane", 16, RingBonds(6)};
    AddPath(f.bonds, {6, 7, 8, 9, 10, 11, 6});
    // The bridges leave from para positions, 0 and 3 on one ring, 6 and 9 on the other.
    AddPath(f.bonds, {0, 12, 13, 6});
    AddPath(f.bonds, {3, 14, 15, 9});
    return f;
}

// The truncated icosahedron: one atom per directed edge of an icosahedron.
inline RingFixture Fullerene60()
{
    const double phi = (1.0 + std::sqrt(5.0)) / 2.0;
    std::vector<std::array<double, 3>> v;
    // The sign choices give 4 x 3 = 12 vertices, with neighbours at distance 2. The adjacency test
    // therefore looks for a squared distance of 4, with a tolerance for the rounding in phi.
    for (double s1 : {-1.0, 1.0})
        for (double s2 : {-phi, phi}) {
            v.push_back({0.0, s1, s2});
            v.push_back({s1, s2, 0.0});
            v.push_back({s2, 0.0, s1});
        }
    auto adjacent = [&](size_t a, size_t b) {
        double d = 0.0;
        for (int k = 0; k < 3; ++k)
            d += (v[a][k] - v[b][k]) * (v[a][k] - v[b][k]);
        return a != b && std::abs(d - 4.0) < 1e-9;
    };
    // Atom (a, b) sits on edge a-b at the end near a. The 30 edges, taken in both directions, give
    // 60 atoms.
    std::map<std::pair<size_t, size_t>, int> id;
    for (size_t a = 0; a < v.size(); ++a)
        for (size_t b = 0; b < v.size(); ++b)
            if (adjacent(a, b))
                id.emplace(std::make_pair(a, b), static_cast<int>(id.size()));
    RingFixture f{"C60", static_cast<int>(id.size()), {}};
    for (const auto& [edge, atom] : id) {
        const auto [a, b] = edge;
        // Both directions of an edge are visited, so a < b adds the bond along it once: 30 bonds.
        if (a < b)
            f.bonds.emplace_back(atom, id.at({b, a}));
        // Atoms around the same vertex a are joined when their edges share a triangle, which forms
        // a pentagon. Starting at b + 1 adds each such bond once: 12 x 5 = 60, making 90 in all.
        for (size_t c = b + 1; c < v.size(); ++c)
            if (adjacent(a, c) && adjacent(b, c))
                f.bonds.emplace_back(atom, id.at({a, c}));
    }
    return f;
}

inline std::unique_ptr<vrMolecule> Build(const RingFixture& f)
{
    vrEnsureElementTable();
    return MakeMol(f.atoms, f.bonds);
}

// Installs ring perception for the life of the object and puts the previous factory back.
class RingPerceptionInstalled {
public:
    RingPerceptionInstalled()
        : m_previous(vrServices::Rings().Install(nullptr))
    {
        vrInstallRingPerception();
    }
    // Nested objects must go in reverse order of creation, or an outer one's factory is replaced
    // too early.
    ~RingPerceptionInstalled() { vrServices::Rings().Install(m_previous); }

private:
    std::function<std::unique_ptr<vrRingInfo>(const vrAdj&, int)> m_previous;
};

// Sorted sizes of the rings of a set.
inline std::vector<int> Sizes(const vrRingInfo& info, const vrSet& rings)
{
    std::vector<int> sizes;
    // The walk starts before the first member and stops at a negative result, so an empty set
    // yields an empty list.
    for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r))
        sizes.push_back(info.GetRing(r).Size());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}
