/*
 * Classifies the atoms of a molecule held as a graph, where atoms refer to each other by index and
 * carry parallel lists of neighbors and bond orders. ClassifyMolecule is the driver: it derives a
 * bond class per atom, searches for rings, marks aromatic rings, then works out axial directions
 * and hydrogen positions for six-membered rings drawn as chairs. The stages share the atom fields
 * and one linked list of rings, and each relies on what earlier stages wrote. Nitro conversion and
 * neighbor sorting are separate operations on the same graph, not called by the driver.
 */
#include "NMRShiftMolecule.h"

#include <algorithm>
#include <cmath>

#include "NMREngine.h"
#include "NMRProton.h"
#include "NMRResources.h"

using Spinquill::RingType;

// The returned index is the atom's identity: neighbor lists and rings store it, so atoms must keep
// their position in the vector once bonds refer to them.
int NMRMolType::NewAtom()
{
    atoms.push_back(std::make_unique<NMRAtomType>());
    return nAtoms() - 1;
}

namespace {

// Changes only this atom's side of the bond. Both atoms store the order, so callers make a second
// call for the other end. If the neighbor is not listed, nothing happens.
void SetOrder(NMRAtomType& atom, int neighbor, int order)
{
    for (size_t j = 0; j < atom.neighbors.size(); ++j)
        if (atom.neighbors[j] == neighbor)
            atom.bondOrders[j] = order;
}

}  // namespace

// Rewrites the charge-separated form as a neutral one. A type 11 atom with one single bond to a
// type 15 atom and one double bond to a type 13 atom becomes type 10 with two double bonds to type
// 13 atoms, all charges zero.
void NMRMolType::ConvertNitro()
{
    for (int i = 0; i < nAtoms(); ++i) {
        NMRAtomType& nitrogen = *atoms[i];
        if (nitrogen.atomType != 11 || nitrogen.neighbors.empty())
            continue;
        int count = 0;
        int oxide = -1;
        for (size_t j = 0; j < nitrogen.neighbors.size(); ++j) {
            const NMRAtomType& other = *atoms[nitrogen.neighbors[j]];
            // Type 7 neighbors neither count towards the pair nor stop the scan.
            if (other.atomType == 7)
                continue;
            if (other.atomType == 15 && nitrogen.bondOrders[j] == 1) {
                ++count;
                oxide = nitrogen.neighbors[j];
            } else if (other.atomType == 13 && nitrogen.bondOrders[j] == 2) {
                ++count;
            } else {
                break;
            }
        }
        // Besides the count, a single-bonded type 15 atom must have been seen, because its index
        // is needed for the rewrite below.
        if (count != 2 || oxide < 0)
            continue;
        nitrogen.atomType = 10;
        nitrogen.charge = 0;
        SetOrder(nitrogen, oxide, 2);
        NMRAtomType& oxygen = *atoms[oxide];
        oxygen.atomType = 13;
        oxygen.charge = 0;
        SetOrder(oxygen, i, 2);
    }
}

// Bubble sort by neighbor index. The two lists are parallel, so both entries are swapped together;
// otherwise a bond order would end up on the wrong neighbor.
void NMRMolType::sortNeighborsAndBonds(NMRAtomType& atom)
{
    const size_t n = atom.neighbors.size();
    // Written as i + 1 < n because n is unsigned: n - 1 would wrap around for an atom without
    // neighbors.
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = 0; j + 1 < n - i; ++j)
            if (atom.neighbors[j] > atom.neighbors[j + 1]) {
                std::swap(atom.neighbors[j], atom.neighbors[j + 1]);
                std::swap(atom.bondOrders[j], atom.bondOrders[j + 1]);
            }
}

void NMRMolType::SortAtomNeighbors()
{
    for (auto& atom : atoms)
        sortNeighborsAndBonds(*atom);
}

// Dot product of the vectors from ring atom i to its two ring neighbors. It is not divided by the
// lengths, so only the sign is meaningful: positive for an angle below 90 degrees, zero at 90.
// Entries i - 1 and i + 1 must exist, so the caller wraps the ring first.
double GetCos(NMRMolType* molecule, RingType* ring, int i)
{
    const NMRAtomType& a = *molecule->atoms[ring->atoms[i]];
    const NMRAtomType& p = *molecule->atoms[ring->atoms[i - 1]];
    const NMRAtomType& n = *molecule->atoms[ring->atoms[i + 1]];
    return (p.x - a.x) * (n.x - a.x) + (p.y - a.y) * (n.y - a.y);
}

// Cross product of the same two vectors, also unscaled. Its sign tells which way the ring turns at
// atom i, and it is zero when the three atoms lie on a line.
double GetSin(NMRMolType* molecule, RingType* ring, int i)
{
    const NMRAtomType& a = *molecule->atoms[ring->atoms[i]];
    const NMRAtomType& p = *molecule->atoms[ring->atoms[i - 1]];
    const NMRAtomType& n = *molecule->atoms[ring->atoms[i + 1]];
    return (p.x - a.x) * (n.y - a.y) - (p.y - a.y) * (n.x - a.x);
}

// Tests rings in list order and marks those that qualify with bond class 400 and order 4. Needs
// bondClass and minRing to be set. Marks made for one ring are visible to rings tested later, so
// the result of a single pass depends on list order.
void AromaticRings(NMRMolType* molecule, RingType* first)
{
    static const int kSizes[] = {5, 6, 9, 10, 12, 13, 14};
    for (RingType* ring = first; ring; ring = ring->next) {
        const int size = ring->size;
        // Closes the ring so that atoms[k + 1] is valid for the last atom. This uses one of the
        // spare slots allocated beyond size.
        ring->atoms[size] = ring->atoms[0];
        if (std::find(std::begin(kSizes), std::end(kSizes), size) == std::end(kSizes))
            continue;
        auto inRing = [&](int atom) {
            return std::find(ring->atoms.begin(), ring->atoms.begin() + size, atom) != ring->atoms.begin() + size;
        };
        bool qualifies = true;
        for (int k = 0; k < size && qualifies; ++k) {
            const NMRAtomType& atom = *molecule->atoms[ring->atoms[k]];
            // Already marked through another ring that shares this atom.
            if (atom.bondClass == 400)
                continue;
            // Bond class 207 means a highest order of 2 with a type 7 partner. Such an atom
            // qualifies only if its double bond stays within this ring; one pointing out of the
            // ring disqualifies the whole ring.
            if (atom.bondClass == 207 || atom.bondClass == 210 || atom.bondClass == 211) {
                int doubleBonded = -1;
                for (size_t j = 0; j < atom.neighbors.size() && doubleBonded < 0; ++j)
                    if (atom.bondOrders[j] == 2)
                        doubleBonded = atom.neighbors[j];
                qualifies = doubleBonded >= 0 && inRing(doubleBonded);
                continue;
            }
            // An atom with only single bonds is accepted if its smallest ring has five members and
            // it is type 10, 13 or 23. For example, four class 207 atoms paired inside the ring
            // plus one such type 13 atom make a qualifying five-membered ring.
            qualifies = atom.bondClass == 100 && atom.minRing == 5 &&
                (atom.atomType == 10 || atom.atomType == 13 || atom.atomType == 23);
        }
        if (!qualifies)
            continue;
        for (int k = 0; k < size; ++k) {
            NMRAtomType& atom = *molecule->atoms[ring->atoms[k]];
            atom.bondClass = 400;
            // Every ring atom updates its bonds to both ring neighbors, so each ring bond is
            // changed at both ends. Bonds leaving the ring keep their order.
            SetOrder(atom, ring->atoms[k + 1], 4);
            SetOrder(atom, ring->atoms[k == 0 ? size - 1 : k - 1], 4);
        }
    }
}

namespace {

// The search throws -41 when it would have to store ring number 500, so at most 499 are kept.
constexpr int kMaxShiftRings = 500;

// Encodes the highest bond order times 100, plus the partner's atom type for orders 2 and 3. A
// double bond to type 7 gives 207; two double bonds, to types 7 and 13, give 213 because the
// higher type wins. Single bonds give 100 and order 4 gives 400, with no type added.
void BondClasses(NMRMolType* molecule)
{
    for (auto& pointer : molecule->atoms) {
        NMRAtomType& atom = *pointer;
        if (atom.neighbors.empty()) {
            atom.bondClass = 100;
            continue;
        }
        int highest = 1;
        int partner = -1;
        for (size_t j = 0; j < atom.neighbors.size(); ++j) {
            const int order = atom.bondOrders[j];
            const int neighbor = atom.neighbors[j];
            if (order > highest) {
                highest = order;
                partner = neighbor;
            } else if (order == 2 && partner >= 0 &&
                       molecule->atoms[partner]->atomType < molecule->atoms[neighbor]->atomType) {
                partner = neighbor;
            }
        }
        atom.bondClass = highest * 100;
        if ((highest == 2 || highest == 3) && partner >= 0)
            atom.bondClass += molecule->atoms[partner]->atomType;
    }
}

// Every cycle of the graph reachable from the start atoms not yet in a ring; rings of one size
// and one atom set count once. The list is in order of discovery.
int FindAllRings(NMRMolType* molecule, RingType*& first)
{
    const int n = molecule->nAtoms();
    const int limit = 2 * n;
    // path holds the current walk, branch[level] the next neighbor index to try from path[level -
    // 1], and count how often an atom occurs on the walk. Together they replace recursion in a
    // depth-first search.
    std::vector<int> path(limit, 0), branch(limit, 0), count(n, 0);
    std::vector<char> inRing(n, 0);
    RingType* last = nullptr;
    int found = 0;
    auto neighborsOf = [&](int atom) -> const std::vector<int>& { return molecule->atoms[atom]->neighbors; };
    // Atoms in the tested stretch are distinct, so equal size plus containment means the same atom
    // set. This rejects a ring met again in the other direction or from another starting atom.
    auto isNew = [&](int start, int size) {
        for (RingType* ring = first; ring; ring = ring->next) {
            if (ring->size != size)
                continue;
            bool all = true;
            for (int i = start; i < start + size && all; ++i)
                all = std::find(ring->atoms.begin(), ring->atoms.begin() + size, path[i]) != ring->atoms.begin() + size;
            if (all)
                return false;
        }
        return true;
    };
    for (int s = 0; s < n; ++s) {
        if (inRing[s] || neighborsOf(s).empty())
            continue;
        std::fill(count.begin(), count.end(), 0);
        int level = 0;
        path[0] = s;
        branch[0] = 1;
        count[s] = 1;
        bool descend = true;
        for (;;) {
            if (descend) {
                const int c = path[level];
                const int p = level > 0 ? path[level - 1] : s;
                const auto& neighbors = neighborsOf(c);
                if (neighbors.empty()) {
                    descend = false;
                    continue;
                }
                if (level + 1 >= limit) {
                    Report_Error("For programmer: 'level' in FindAllRings exceeds arrays");
                    throw -100;
                }
                int next = neighbors[0];
                branch[level + 1] = 1;
                // Avoids stepping straight back to the parent when there is another choice. An
                // atom with one neighbor does step back, and the size test below discards that
                // two-atom loop.
                if (next == p && neighbors.size() >= 2) {
                    next = neighbors[1];
                    branch[level + 1] = 2;
                }
                path[++level] = next;
                ++count[next];
            } else {
                bool placed = false;
                // Backtracks: the last atom is replaced by the next untried neighbor of its
                // parent, or dropped with its counter reset if none is left. Reaching level 0 ends
                // the search from this start.
                while (level > 0) {
                    --count[path[level]];
                    const auto& neighbors = neighborsOf(path[level - 1]);
                    const int b = branch[level]++;
                    if (b < static_cast<int>(neighbors.size())) {
                        path[level] = neighbors[b];
                        ++count[path[level]];
                        placed = true;
                        break;
                    }
                    branch[level] = 1;
                    --level;
                }
                if (!placed)
                    break;
                descend = true;
            }
            const int atom = path[level];
            if (count[atom] >= 2) {
                // The newest atom is already on the walk, so the stretch between its two
                // occurrences is a cycle. In a triangle the walk 0, 1, 2, 0 has level 3 and k 0,
                // giving size 3.
                for (int k = level - 2; k >= 0; --k) {
                    if (path[k] != atom)
                        continue;
                    const int size = level - k;
                    if (size > 2 && isNew(k, size)) {
                        if (found >= kMaxShiftRings - 1)
                            throw -41;
                        auto* ring = new RingType;
                        // The four spare entries let later stages wrap the ring. The chair test
                        // reads up to index 9 of a six-membered ring.
                        ring->atoms.assign(static_cast<size_t>(size) + 4, 0);
                        std::copy(path.begin() + k, path.begin() + level, ring->atoms.begin());
                        ring->size = size;
                        (last ? last->next : first) = ring;
                        last = ring;
                        ++found;
                        for (int i = 0; i < size; ++i)
                            inRing[ring->atoms[i]] = 1;
                    }
                    break;
                }
                // A walk is never extended past a repeated atom, whether or not the ring was new;
                // this keeps the search finite.
                descend = false;
            }
        }
    }
    return found;
}

struct Vec {
    double x, y;
};

// Places hydrogens on a chair ring. Needs the wrapped ring entries and the axial points already
// set. The first loop handles equatorial places (kind 7), and the second gives axial places (kind
// 6) to records still at kind 0, so their order matters.
void ChairHydrogens(NMRMolType* molecule, RingType* ring)
{
    Spinquill::ResourceManager& resources = Spinquill::ResourceManager::GetInstance();
    auto atomAt = [&](int position) -> NMRAtomType& { return *molecule->atoms[ring->atoms[position]]; };
    for (int l = 2; l <= 7; ++l) {
        NMRAtomType& v = atomAt(l);
        const NMRAtomType& w = atomAt(l - 2);
        const NMRAtomType& x = atomAt(l - 1);
        ProtonType* record = v.proton;
        // A nonzero kind means the record was already placed, for instance through another chair
        // sharing the atom.
        if (!record || record->kind != 0)
            continue;
        // The equatorial bond is drawn parallel to the ring bond between the two preceding atoms.
        // With w at (0, 0), x at (1, 0.5) and v at (2, 0), the hydrogen goes to (3, 0.5).
        const double hx = v.x + (x.x - w.x), hy = v.y + (x.y - w.y);
        if (v.hCount == 2) {
            record->kind = 7;
            record->position[0] = hx;
            record->position[1] = hy;
            resources.NewProton(record, false);
        } else if (v.hCount == 1) {
            record->position[0] = hx;
            record->position[1] = hy;
            const int ringPrevious = ring->atoms[l - 1], ringNext = ring->atoms[l + 1];
            int substituent = -1;
            for (int neighbor : v.neighbors)
                if (neighbor != ringPrevious && neighbor != ringNext) {
                    substituent = neighbor;
                    break;
                }
            if (substituent < 0) {
                record->kind = 7;
                continue;
            }
            const NMRAtomType& s = *molecule->atoms[substituent];
            const Vec toSub{s.x - v.x, s.y - v.y}, toAxial{v.axialX - v.x, v.axialY - v.y}, toH{hx - v.x, hy - v.y};
            auto cosine = [](Vec a, Vec b) {
                const double norm = std::hypot(a.x, a.y) * std::hypot(b.x, b.y);
                return norm > 0 ? (a.x * b.x + a.y * b.y) / norm : 0.0;
            };
            // The substituent takes whichever direction it points along more closely, and the
            // hydrogen gets the other. If the substituent is equatorial, kind stays 0 so that the
            // second loop replaces this temporary position with the axial point.
            if (cosine(toSub, toH) > cosine(toSub, toAxial)) {
                record->position[0] = 5000.0;
                record->position[1] = 5000.0;
            } else {
                record->kind = 7;
            }
        }
    }
    for (int position = 0; position < 6; ++position) {
        NMRAtomType& v = atomAt(position);
        ProtonType* record = nullptr;
        if (v.hCount == 2 && v.proton && v.proton->nextProton && v.proton->nextProton->atom == v.proton->atom)
            record = v.proton->nextProton;
        else if (v.hCount == 1)
            record = v.proton;
        if (record && record->kind == 0) {
            record->kind = 6;
            record->position[0] = v.axialX;
            record->position[1] = v.axialY;
        }
    }
}

// Detects chair drawings from 2D coordinates. Must run after the aromatic passes, since their
// order 4 bonds exclude a ring here. The coordinate 5000.0 on the first ring's first atom skips
// the whole step.
void Chairs(NMRMolType* molecule, RingType* first)
{
    if (!first || molecule->atoms[first->atoms[0]]->x == 5000.0)
        return;
    const bool proton = Spinquill::ResourceManager::GetInstance().currentSettings != 7;
    for (RingType* ring = first; ring; ring = ring->next) {
        if (ring->size != 6)
            continue;
        bool plain = true;
        for (int k = 0; k < 6 && plain; ++k) {
            const NMRAtomType& atom = *molecule->atoms[ring->atoms[k]];
            const int next = ring->atoms[(k + 1) % 6];
            for (size_t j = 0; j < atom.neighbors.size(); ++j)
                if (atom.neighbors[j] == next && atom.bondOrders[j] != 1)
                    plain = false;
            if (atom.ringCount > 15)
                plain = false;
        }
        if (!plain)
            continue;
        // Repeats the first four atoms so that indices up to 9 can be read without a modulo.
        for (int k = 0; k < 4; ++k)
            ring->atoms[6 + k] = ring->atoms[k];
        bool chair = false;
        // A chair has two opposite corners that are not obtuse, while the turns at the other four
        // alternate in sign. Three values of t cover the three opposite pairs.
        for (int t = 1; t <= 3 && !chair; ++t) {
            if (GetCos(molecule, ring, t) < 0 || GetCos(molecule, ring, t + 3) <= 0)
                continue;
            const double s1 = GetSin(molecule, ring, t + 1), s2 = GetSin(molecule, ring, t + 2);
            const double s4 = GetSin(molecule, ring, t + 4), s5 = GetSin(molecule, ring, t + 5);
            chair = (s1 > 0 && s2 < 0 && s4 > 0 && s5 < 0) || (s1 < 0 && s2 > 0 && s4 < 0 && s5 > 0);
        }
        if (!chair)
            continue;
        auto atomAt = [&](int position) -> NMRAtomType& { return *molecule->atoms[ring->atoms[position]]; };
        int k = 1;
        double closest = 100000.0;
        // The opposite pair closest together sets the axial direction.
        for (int candidate = 1; candidate <= 3; ++candidate) {
            const NMRAtomType &p = atomAt(candidate), &q = atomAt(candidate + 3);
            const double distance = std::hypot(p.x - q.x, p.y - q.y);
            if (distance < closest) {
                closest = distance;
                k = candidate;
            }
        }
        const NMRAtomType &d = atomAt(k), &e = atomAt(k + 1), &f = atomAt(k - 1);
        // Perpendicular to the line joining the two neighbors of d, scaled to the length of bond
        // d-e and flipped if it points towards e. With f (0, 0), e (2, 0) and d (1, 1), it becomes
        // about (0, 1.41), away from the ring.
        Vec v{-(e.y - f.y), e.x - f.x};
        const double length = std::hypot(v.x, v.y);
        const double wanted = std::hypot(e.x - d.x, e.y - d.y);
        if (length > 0) {
            v.x *= wanted / length;
            v.y *= wanted / length;
        }
        if (v.x * (e.x - d.x) + v.y * (e.y - d.y) > 0) {
            v.x = -v.x;
            v.y = -v.y;
        }
        // Axial directions alternate up and down around the ring. Since k is at most 3, the
        // highest index used is 8.
        for (int step = 0; step < 6; ++step) {
            NMRAtomType& atom = atomAt(k + step);
            const double sign = step % 2 == 0 ? 1.0 : -1.0;
            atom.chair = 1;
            atom.axialX = atom.x + sign * v.x;
            atom.axialY = atom.y + sign * v.y;
        }
        if (proton)
            ChairHydrogens(molecule, ring);
    }
}

}  // namespace

void ClassifyMolecule(NMRMolType* molecule)
{
    BondClasses(molecule);
    RingType* first = nullptr;
    // The list is owned here. The search appends through a reference to first, so rings found
    // before an exception are still reachable and get freed before the rethrow.
    auto freeRings = [&first] {
        while (first) {
            RingType* next = first->next;
            delete first;
            first = next;
        }
    };
    try {
        molecule->nRings = FindAllRings(molecule, first);
        if (molecule->nRings > 0) {
            for (int i = 0; i < molecule->nAtoms(); ++i) {
                NMRAtomType& atom = *molecule->atoms[i];
                atom.ringCount = 0;
                atom.minRing = 0;
                for (RingType* ring = first; ring; ring = ring->next)
                    if (std::find(ring->atoms.begin(), ring->atoms.begin() + ring->size, i) !=
                        ring->atoms.begin() + ring->size) {
                        ++atom.ringCount;
                        if (atom.minRing == 0 || ring->size < atom.minRing)
                            atom.minRing = ring->size;
                    }
            }
            AromaticRings(molecule, first);
            // A ring rejected in the first pass may qualify now that a ring later in the list has
            // given shared atoms class 400.
            AromaticRings(molecule, first);
            Chairs(molecule, first);
        }
    } catch (...) {
        freeRings();
        throw;
    }
    freeRings();
}
