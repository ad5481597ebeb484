// Ring perception of one molecule: chain atoms are peeled, the bonds left are numbered, an
// elimination over the atom-bond incidence sets gives one fundamental cycle per chord, ring sums
// shrink each ring block's cycles to smallest rings, and every simple cycle of a block is tested
// for aromaticity by its electron count.

#include "Basefunc.h"
#include "Common.h"
#include "Wm01.h"

#include <algorithm>
#include <vector>

namespace Basefunc {

int16_t N1_temp = 0;
int16_t N2_temp = 0;
uint8_t Step = 0;
PropertyEngine::EngineSet At_set_temp;
uint8_t Error_temp = 0;

int16_t Cnt(PropertyEngine::EngineSet const& s, int16_t limit)
{
    int16_t n = 0;
    for (int m = 1; m <= std::min<int>(limit, 255); ++m)
        if (s.Has(m))
            ++n;
    return n;
}

}  // namespace Basefunc

namespace PropertyEngine {

namespace {

constexpr int kMaxBlockCycles = 20;
constexpr int kMaxRingAtoms = 100;
constexpr int kMaxSetMember = 255;
constexpr uint8_t kLastSum = 255;  // the ring-sum store is full when its next entry reaches this

size_t SlotOfRings(int s) { return static_cast<size_t>(s); }

EngineSet RingSum(EngineSet const& a, EngineSet const& b) { return (a - b) + (b - a); }

bool IsSubset(EngineSet const& a, EngineSet const& b) { return (a - b).Empty(); }

int Position(int atom) { return atom - Basefunc::N1_temp; }

// Numbers the bonds between unmarked atoms of the molecule in hand: atoms in index order, each
// bond once at the slot of its lower-index atom. Every use of a ring-bond number repeats this
// walk, so the marks must stay as peeling left them. Returns the number of bonds met.
template <class Visit>
int WalkRingBonds(CBaseFunc const& m, Visit visit)
{
    int number = 0;
    for (int a = Basefunc::N1_temp + 1; a <= Basefunc::N2_temp; ++a) {
        AtomRecord const& atom = m.Atom(a);
        if (atom.Mark)
            continue;
        for (int s = 1; s <= atom.NeighbourCount; ++s) {
            int const b = atom.Neighbours[SlotOfRings(s)];
            if (a < b && !m.Atom(b).Mark)
                visit(++number, a, s, b);
        }
    }
    return number;
}

void SetKindOneWay(AtomRecord& from, int to, int16_t kind)
{
    for (int s = 1; s <= from.NeighbourCount; ++s)
        if (from.Neighbours[SlotOfRings(s)] == to) {
            from.BondKinds[SlotOfRings(s)] = kind;
            return;
        }
}

void SetKind(CBaseFunc& m, int a, int b, int16_t kind)
{
    SetKindOneWay(m.Atom(a), b, kind);
    SetKindOneWay(m.Atom(b), a, kind);
}

bool DoubleOrAromaticBondBetween(CBaseFunc const& m, int atom, int neighbour)
{
    AtomRecord const& a = m.Atom(atom);
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (a.Neighbours[SlotOfRings(s)] == neighbour &&
            (a.BondKinds[SlotOfRings(s)] == 2 || a.BondKinds[SlotOfRings(s)] == 4))
            return true;
    return false;
}

bool IsRingCarbonIon(AtomRecord const& a, int16_t charge)
{
    return a.Label == "C" && a.Charge == charge && (a.HydrogenCount == 1 || a.NeighbourCount == 3);
}

// 4n + 2 for n = 1..10.
bool IsHueckelCount(int electrons) { return electrons >= 6 && electrons <= 42 && (electrons - 2) % 4 == 0; }

}  // namespace

void CBaseFunc::Indication_of_atoms_in_cycles(int16_t molecule)
{
    std::vector<int16_t> level, next;
    for (int a = FirstAtom(molecule); a <= LastAtom(molecule); ++a) {
        AtomRecord& atom = Atom(a);
        atom.Mark = 0;
        if (atom.NeighbourCount == 1) {
            level.push_back(static_cast<int16_t>(a));
            atom.Mark = 1;
        }
    }
    while (!level.empty()) {
        next.clear();
        for (int16_t q : level) {
            AtomRecord const& leaf = Atom(q);
            for (int s = 1; s <= leaf.NeighbourCount; ++s) {
                int16_t const c = leaf.Neighbours[SlotOfRings(s)];
                AtomRecord& inner = Atom(c);
                if (inner.Mark)
                    continue;
                int unmarked = 0;
                for (int t = 1; t <= inner.NeighbourCount; ++t)
                    if (!Atom(inner.Neighbours[SlotOfRings(t)]).Mark)
                        ++unmarked;
                if (unmarked == 1) {
                    next.push_back(c);
                    inner.Mark = 1;
                }
            }
        }
        level.swap(next);
    }
}

void CBaseFunc::Analysis_of_smallest_cycles(int16_t molecule, uint8_t& failed, int16_t mode)
{
    using Basefunc::Error_temp;
    Createphyschem();
    NumberOfRingBlocks = 0;
    NumberOfFusionBonds = 0;
    Error_temp = 0;
    Basefunc::N1_temp = (*MoleculeEnds)[SlotOfRings(molecule - 1)];
    Basefunc::N2_temp = (*MoleculeEnds)[SlotOfRings(molecule)];
    NumberOfBonds = static_cast<uint8_t>(std::min<int>(Number_of_bonds_in_molecule(molecule), kMaxSetMember));
    int const n = Basefunc::N2_temp - Basefunc::N1_temp;
    failed = 0;

    // No ring data survives a failure: the ring count is cleared so that later ring tests see
    // no rings rather than the tables of an analysis that stopped half way.
    auto fail = [&] {
        for (int a = FirstAtom(molecule); a <= LastAtom(molecule); ++a)
            Atom(a).Mark = 0;
        failed = 1;
        Wm01::Ferror = 12;
        NumberOfCycles = 0;
    };
    if (n > kMaxRingAtoms) {
        fail();
        return;
    }

    Indication_of_atoms_in_cycles(molecule);
    RingBondCounter = 0;
    RingAtomCount = 0;
    RingAtoms.Clear();
    RingBonds.Clear();
    SimpleCycles.Clear();
    for (int a = FirstAtom(molecule); a <= LastAtom(molecule); ++a)
        if (!Atom(a).Mark) {
            Basefunc::Step = static_cast<uint8_t>(Position(a));
            RingAtoms.Include(Basefunc::Step);
            ++RingAtomCount;
        }
    for (int p = 1; p <= n; ++p)
        (*Physchem1)[SlotOfRings(p)].Clear();
    int const ringBonds = WalkRingBonds(*this, [&](int number, int a, int, int b) {
        RingBonds.Include(number);
        (*Physchem1)[SlotOfRings(Position(a))].Include(number);
        (*Physchem1)[SlotOfRings(Position(b))].Include(number);
    });
    for (EngineSet& sum : *Physchem6)
        sum.Clear();
    // Numbers above the sets' range mean at least 256 - 100 + 1 independent cycles, far over the
    // ring limit, so the search would fail on them anyway.
    if (ringBonds > kMaxSetMember)
        Error_temp = 1;
    else {
        RingBondCounter = static_cast<uint8_t>(ringBonds);
        Ringsearch(mode, static_cast<int16_t>(n));
    }

    if (Error_temp) {
        fail();
        return;
    }
    for (int k = 1; k <= NumberOfCycles; ++k) {
        EngineSet& atoms = Basefunc::At_set_temp;
        atoms.Clear();
        int16_t& size = CycleSizes[SlotOfRings(k)];
        size = 0;
        WalkRingBonds(*this, [&](int number, int a, int, int b) {
            if (!(*Cycles)[SlotOfRings(k)].Has(number))
                return;
            for (int x : {a, b})
                if (!atoms.Has(Position(x))) {
                    atoms.Include(Position(x));
                    ++size;
                }
        });
        (*Cycles)[SlotOfRings(k)] = atoms;
    }
}

int16_t CBaseFunc::Max_ring() const
{
    int16_t largest = CycleSizes[1];
    for (int k = 2; k <= NumberOfCycles; ++k)
        largest = std::max(largest, CycleSizes[SlotOfRings(k)]);
    return largest;
}

void CBaseFunc::Ringsearch(int16_t mode, int16_t atom_count)
{
    using Basefunc::Error_temp;
    auto& incidence = *Physchem1;
    auto& fundamental = *Physchem2;
    int const atomLimit = std::min<int>(atom_count, kMaxRingAtoms);
    int const bondLimit = NumberOfBonds;
    for (int c = 1; c <= kMaxCycles; ++c)
        fundamental[SlotOfRings(c)].Clear();

    // Elimination over the two-element field: each bond becomes the pivot of the first atom
    // still free whose incidence set holds it; the bonds that find none are the chords.
    EngineSet freeAtoms = RingAtoms;
    EngineSet chords = RingBonds;
    std::array<uint8_t, kMaxRingAtoms + 1> pivot{};
    for (int e = Common::Nxm(RingBonds, 0, static_cast<uint8_t>(bondLimit)); e;
         e = Common::Nxm(RingBonds, static_cast<uint8_t>(e), static_cast<uint8_t>(bondLimit))) {
        int v = 0;
        for (int p = 1; p <= atomLimit && !v; ++p)
            if (freeAtoms.Has(p) && incidence[SlotOfRings(p)].Has(e))
                v = p;
        if (!v)
            continue;
        pivot[SlotOfRings(v)] = static_cast<uint8_t>(e);
        freeAtoms.Exclude(v);
        chords.Exclude(e);
        for (int w = 1; w <= atomLimit; ++w)
            if (w != v && RingAtoms.Has(w) && incidence[SlotOfRings(w)].Has(e))
                incidence[SlotOfRings(w)] = RingSum(incidence[SlotOfRings(w)], incidence[SlotOfRings(v)]);
    }

    NumberOfCycles = 0;
    for (int e = Common::Nxm(chords, 0, static_cast<uint8_t>(bondLimit)); e;
         e = Common::Nxm(chords, static_cast<uint8_t>(e), static_cast<uint8_t>(bondLimit))) {
        if (NumberOfCycles == kMaxCycles) {
            Error_temp = 1;
            return;
        }
        EngineSet& cycle = fundamental[SlotOfRings(++NumberOfCycles)];
        cycle.Include(e);
        for (int p = 1; p <= atomLimit; ++p)
            if (RingAtoms.Has(p) && pivot[SlotOfRings(p)] && incidence[SlotOfRings(p)].Has(e))
                cycle.Include(pivot[SlotOfRings(p)]);
    }

    // Ring blocks: cycles that share bonds, directly or through other cycles of the block.
    auto& blocks = *Physchem5;
    for (EngineSet& b : blocks)
        b.Clear();
    EngineSet unplaced;
    for (int c = 1; c <= NumberOfCycles; ++c)
        unplaced.Include(c);
    NumberOfRingBlocks = 0;
    for (int c = 1; c <= NumberOfCycles; ++c) {
        if (!unplaced.Has(c))
            continue;
        EngineSet& block = blocks[SlotOfRings(++NumberOfRingBlocks)];
        block.Include(c);
        EngineSet bonds = fundamental[SlotOfRings(c)];
        for (bool grew = true; grew;) {
            grew = false;
            for (int c2 = c + 1; c2 <= NumberOfCycles; ++c2)
                if (unplaced.Has(c2) && !(fundamental[SlotOfRings(c2)] * bonds).Empty()) {
                    block.Include(c2);
                    unplaced.Exclude(c2);
                    bonds += fundamental[SlotOfRings(c2)];
                    grew = true;
                }
        }
    }

    int stored = 0;
    for (int j = 1; j <= NumberOfRingBlocks; ++j) {
        auto& w = *Physchem3;
        for (int i = 1; i <= kMaxBlockCycles; ++i)
            w[SlotOfRings(i)].Clear();
        int const members = Basefunc::Cnt(blocks[SlotOfRings(j)], static_cast<int16_t>(bondLimit));
        BlockCycleCount = static_cast<uint8_t>(members);
        if (members > kMaxCycles || members > kMaxBlockCycles) {
            Error_temp = 1;
            return;
        }
        int const k = members;
        for (int c = 1, i = 0; c <= NumberOfCycles; ++c)
            if (blocks[SlotOfRings(j)].Has(c))
                w[SlotOfRings(++i)] = fundamental[SlotOfRings(c)];

        // Replace cycles by strictly smaller ring sums until no pair improves; each change
        // lowers the list's total size, so this ends.
        for (bool changed = k >= 2; changed;) {
            changed = false;
            for (int i = 1; i <= k - 1; ++i) {
                int si = Basefunc::Cnt(w[SlotOfRings(i)], static_cast<int16_t>(bondLimit));
                for (int jj = i + 1; jj <= k; ++jj) {
                    int sj = Basefunc::Cnt(w[SlotOfRings(jj)], static_cast<int16_t>(bondLimit));
                    EngineSet x = RingSum(w[SlotOfRings(i)], w[SlotOfRings(jj)]);
                    int sx = Basefunc::Cnt(x, static_cast<int16_t>(bondLimit));
                    if (sx < sj) {
                        std::swap(w[SlotOfRings(jj)], x);
                        std::swap(sx, sj);
                        changed = true;
                    }
                    if (sx < si) {
                        w[SlotOfRings(i)] = x;
                        si = sx;
                        changed = true;
                    }
                }
            }
        }

        for (int i = 1; i <= k; ++i)
            (*Cycles)[SlotOfRings(++stored)] = w[SlotOfRings(i)];
        if (k >= 2) {
            EngineSet shared;
            for (int i = 1; i < k; ++i)
                for (int jj = i + 1; jj <= k; ++jj)
                    shared += w[SlotOfRings(i)] * w[SlotOfRings(jj)];
            NumberOfFusionBonds =
                static_cast<int16_t>(NumberOfFusionBonds + Basefunc::Cnt(shared, static_cast<int16_t>(bondLimit)));
        }

        if (Wm01::Analysis_of_each_cycle) {
            Gibs(Error_temp);
            // A second pass decides rings whose electron count rests on bonds that the first
            // pass marked aromatic in a neighbouring ring.
            int const passes = NumberOfCycles > 2 ? 2 : 1;
            for (int pass = 1; pass <= passes; ++pass)
                for (int q = 1; q <= kMaxSetMember; ++q)
                    if (SimpleCycles.Has(q))
                        Analysis_of_cycle((*Physchem6)[SlotOfRings(q)], mode);
        }
    }
}

void CBaseFunc::Gibs(uint8_t& failed)
{
    auto& w = *Physchem3;
    auto& sums = *Physchem6;
    SimpleCycles.Clear();
    int const k = BlockCycleCount;
    int n = 1;
    auto store = [&](EngineSet const& s) {
        sums[SlotOfRings(n)] = s;
        if (++n >= kLastSum) {
            Wm01::Ferror = 12;
            failed = 1;
            return false;
        }
        return true;
    };
    for (int i = 1; i <= k; ++i) {
        if (i > 1) {
            int const made = n - 1;
            for (int t = 1; t <= made; ++t) {
                EngineSet const u = RingSum(sums[SlotOfRings(t)], w[SlotOfRings(i)]);
                // A sum is a simple cycle when the two share bonds and no cycle made with this
                // basis cycle lies inside it; cycles that lie inside the sum's complement go.
                bool cycle = !(w[SlotOfRings(i)] * sums[SlotOfRings(t)]).Empty();
                if (cycle)
                    for (int q = made + 1; q < n; ++q) {
                        if (!SimpleCycles.Has(q))
                            continue;
                        if (IsSubset(sums[SlotOfRings(q)], u)) {
                            cycle = false;
                            break;
                        }
                        if (IsSubset(u, sums[SlotOfRings(q)]))
                            SimpleCycles.Exclude(q);
                    }
                if (cycle)
                    SimpleCycles.Include(n);
                if ((cycle || i != k) && !store(u))
                    return;
            }
        }
        SimpleCycles.Include(n);
        if (!store(w[SlotOfRings(i)]))
            return;
    }
}

void CBaseFunc::Analysis_of_cycle(EngineSet const& cycle, int16_t mode)
{
    EngineSet ring, given;
    int electrons = 0;
    WalkRingBonds(*this, [&](int number, int a, int, int b) {
        if (!cycle.Has(number))
            return;
        ring.Include(Position(a));
        ring.Include(Position(b));
        if (!DoubleOrAromaticBondBetween(*this, a, b))
            return;
        for (int x : {a, b})
            if (!given.Has(Position(x)) && !IsRingCarbonIon(Atom(x), +1)) {
                given.Include(Position(x));
                ++electrons;
            }
    });
    EngineSet rest = ring - given;

    if (rest.Empty()) {
        if (mode == 0 && !IsHueckelCount(electrons))
            return;
        WalkRingBonds(*this, [&](int number, int a, int, int b) {
            if (cycle.Has(number))
                SetKind(*this, a, b, 4);
        });
        return;
    }

    // Only the molecule's last atom may give two electrons or none: an atom off the double-bond
    // pattern anywhere else leaves the ring non-aromatic.
    int const last = Basefunc::N2_temp;
    int listed = 0;
    if (rest.Has(Position(last))) {
        AtomRecord const& atom = Atom(last);
        bool const lonePairHetero =
            ((atom.Element == 8 || atom.Element == 16) && atom.Charge == 0 && atom.NeighbourCount == 2) ||
            (atom.Element == 7 && atom.Charge == 0 && atom.NeighbourCount <= 3);
        if (lonePairHetero || IsRingCarbonIon(atom, -1)) {
            electrons += 2;
            listed = last;
        } else if (IsRingCarbonIon(atom, +1))
            listed = last;
        if (listed)
            rest.Exclude(Position(last));
    }
    if (!rest.Empty())
        return;
    if (mode == 0 && !IsHueckelCount(electrons))
        return;
    AtomRecord const& donor = Atom(listed);
    for (int s = 1; s <= donor.NeighbourCount; ++s) {
        int const x = donor.Neighbours[SlotOfRings(s)];
        if (ring.Has(Position(x)))
            SetKind(*this, listed, x, 5);
    }
    WalkRingBonds(*this, [&](int number, int a, int slot, int b) {
        if (cycle.Has(number) && Atom(a).BondKinds[SlotOfRings(slot)] != 5)
            SetKind(*this, a, b, 4);
    });
}

}  // namespace PropertyEngine
