#include "vrOrbits.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <bit>
#include <optional>

vrSymCounter gvrSym_numPasses_soft, gvrSym_numPasses_hard, gvrSym_numRippleOps_soft, gvrSym_numRippleOps_hard,
    gvrSym_numSingletonDepartitions, gvrSym_numHardPassesActed, gvrSym_numHardPassesNotActed, gvrSym_numPasses_lean,
    gvrSym_numPasses_afterSplit;

namespace {

// Each counter in turn, named rather than read from a list of pointers: every perception
// starts and sums them.
template <class F>
void ForEachCounter(F f)
{
    f(gvrSym_numPasses_soft);
    f(gvrSym_numPasses_hard);
    f(gvrSym_numRippleOps_soft);
    f(gvrSym_numRippleOps_hard);
    f(gvrSym_numSingletonDepartitions);
    f(gvrSym_numHardPassesActed);
    f(gvrSym_numHardPassesNotActed);
    f(gvrSym_numPasses_lean);
    f(gvrSym_numPasses_afterSplit);
}

// Hard medleys compare as byte strings, each entry least significant byte first, so that the
// order does not depend on the host.
int CompareHard(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        for (int byte = 0; byte < 4; ++byte) {
            const unsigned x = (a[i] >> (8 * byte)) & 0xFF;
            const unsigned y = (b[i] >> (8 * byte)) & 0xFF;
            if (x != y)
                return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// vrOrbits

void vrOrbits::Initialize(const vrMolecule& mol, const vrSet* atoms, const vrSet* bonds)
{
    m_mol = &mol;
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    m_atoms.EmptyAndResize(na);
    m_bonds.EmptyAndResize(nb);
    if (!atoms) {
        if (na > 0)
            m_atoms.Fill(na);
        if (nb > 0)
            m_bonds.Fill(nb);
        m_allAtoms = m_allBonds = true;
    } else {
        // Subsets of the molecule's own sizes are copied word by word.
        if (atoms->Size() == na)
            m_atoms = *atoms;
        else
            for (int a = atoms->NextMem(-1); a >= 0 && a < na; a = atoms->NextMem(a))
                m_atoms.SetMem(a);
        if (bonds && bonds->Size() == nb) {
            m_bonds = *bonds;
        } else if (bonds) {
            for (int b = bonds->NextMem(-1); b >= 0 && b < nb; b = bonds->NextMem(b))
                m_bonds.SetMem(b);
        } else if (nb > 0) {
            m_bonds.Fill(nb);
        }
        m_allAtoms = m_atoms.Count() == na;
        m_allBonds = m_bonds.Count() == nb;
    }
    m_numSubsetAtoms = m_atoms.Count();
    m_lean = m_numSubsetAtoms >= s_leanFrom;
    m_leanState.Make(m_lean);
    m_colors.Empty();
    m_spentSingletons.EmptyAndResize(na);
    m_handleToPosition.reserve(static_cast<size_t>(m_numSubsetAtoms));
    m_positionToHandle.reserve(static_cast<size_t>(m_numSubsetAtoms));
    m_cells.reserve(static_cast<size_t>(m_numSubsetAtoms));
    if (m_lean)
        m_leanState->lineage.reserve(static_cast<size_t>(m_numSubsetAtoms));
    PlaceAllAtomsInOneOrbit();
}

void vrOrbits::PlaceAllAtomsInOneOrbit()
{
    const int na = m_mol ? m_mol->GetNA() : 0;
    m_handleToPosition.clear();
    m_positionToHandle.clear();
    m_touched.EmptyAndResize(std::max(na, 1));
    m_count = 0;
    m_atomToLabel.assign(static_cast<size_t>(na), -1);
    m_relabelled = false;
    m_cells.clear();
    m_anyUnsorted = false;
    if (m_lean) {
        m_leanState->labelToHandle.clear();
        m_leanState->handleToLabel.clear();
        m_leanState->lineage.clear();
        m_leanState->unsorted.clear();
        m_leanState->cellIndex.assign(static_cast<size_t>(na), -1);
    }
    std::fill(m_memberCache.valid.begin(), m_memberCache.valid.end(), uint8_t(0));
    if (m_atoms.IsEmpty()) {
        m_cellAtoms.clear();
        return;
    }
    m_handleToPosition.push_back(0);
    m_positionToHandle.push_back(0);
    if (m_lean) {
        m_leanState->lineage.push_back(0);
        m_leanState->unsorted.push_back(0);
    }
    m_count = 1;
    m_cellAtoms.resize(static_cast<size_t>(m_atoms.Count()));
    size_t k = 0;
    m_atoms.ForEachMember([&](int a) {
        m_atomToLabel[static_cast<size_t>(a)] = 0;
        m_cellAtoms[k++] = a;
    });
    if (m_lean)
        for (size_t i = 0; i < k; ++i)
            m_leanState->cellIndex[static_cast<size_t>(m_cellAtoms[i])] = static_cast<int>(i);
    m_cells.push_back(Cell{0, static_cast<int>(k)});
}

void vrOrbits::CreateOrbitsFromAtomCodes(const std::vector<unsigned long>& codes)
{
    // A partition still as Initialize left it (one class of every atom, nothing touched) need
    // not be laid out again.
    const bool fresh =
        m_count == 1 && m_cells.size() == 1 && m_touched.IsEmpty() && m_cells[0].size == m_numSubsetAtoms;
    if (!fresh)
        PlaceAllAtomsInOneOrbit();
    if (m_atoms.IsEmpty())
        return;
    // Scratch kept between calls.
    // Only the class's atoms (the subset's) are read, so only theirs are written.
    // One class of every atom: sorting (code, atom) pairs as one word each gives the order the
    // general repartition reaches (codes increasing, atoms in order within a code) with less work.
    thread_local std::vector<uint64_t> keyed;
    thread_local std::vector<int> members;
    const int* const cell = CellBegin(0);
    const int size = CellSize(0);
    // The scratch only grows (a resize to each molecule's size cost more than its writes).
    if (keyed.size() < static_cast<size_t>(size)) {
        keyed.resize(static_cast<size_t>(size));
        members.resize(static_cast<size_t>(size));
    }
    uint64_t* const words = keyed.data();
    for (int i = 0; i < size; ++i) {
        const size_t a = static_cast<size_t>(cell[i]);
        const uint64_t code = a < codes.size() ? static_cast<uint32_t>(codes[a]) : 0;
        words[i] = (code << 32) | static_cast<uint32_t>(cell[i]);
    }
    std::sort(words, words + size);
    int* const sorted = members.data();
    for (int i = 0; i < size; ++i)
        sorted[i] = static_cast<int>(words[i] & 0xFFFFFFFFu);
    m_touched.clear();
    // The runs of equal codes, read from the sorted words.
    thread_local std::vector<size_t> starts;
    starts.clear();
    for (int i = 1; i < size; ++i)
        if ((words[i] >> 32) != (words[i - 1] >> 32))
            starts.push_back(static_cast<size_t>(i));
    if (!starts.empty())
        LayOutRuns(sorted, static_cast<size_t>(size), starts, 0);
}

void vrOrbits::SplitOrbit(const vrSet& atoms, int position)
{
    if (atoms.IsEmpty())
        return;
    if (position < 0) {
        const int first = atoms.NextMem(-1);
        if (static_cast<size_t>(first) >= m_atomToLabel.size() || m_atomToLabel[static_cast<size_t>(first)] < 0)
            return;
        position = GetPosition(HandleOfAtom(first));
    }
    if (position >= m_count)
        return;
    const int oldHandle = GetHandle(position);
    // Only members of the class move, so a stray atom cannot break the partition.
    const int* const cell = CellBegin(oldHandle);
    const int size = CellSize(oldHandle);
    // Scratch kept between calls: the cell is rewritten by the move.
    thread_local std::vector<int> part;
    part.clear();
    for (int i = 0; i < size; ++i)
        if (atoms.IsMem(cell[i]))
            part.push_back(cell[i]);
    if (part.empty() || static_cast<int>(part.size()) == size)
        return;
    MoveOff(part.data(), static_cast<int>(part.size()), position);
}

void vrOrbits::SplitOffFirst(int position)
{
    if (position < 0 || position >= m_count)
        return;
    const int oldHandle = GetHandle(position);
    Cell& cell = m_cells[static_cast<size_t>(oldHandle)];
    if (cell.size < 2)
        return;
    // What MoveOff does with a part of the cell's first atom alone, without a set: the rest
    // moves up by one and the atom goes behind it.
    if (m_anyUnsorted)
        SortCell(oldHandle);
    const int newHandle = m_count;
    int* const atoms = m_cellAtoms.data() + cell.start;
    const int first = atoms[0];
    m_atomToLabel[static_cast<size_t>(first)] = NewLabel(newHandle);
    std::copy(atoms + 1, atoms + cell.size, atoms);
    atoms[cell.size - 1] = first;
    if (m_lean)
        for (int i = 0; i < cell.size; ++i)
            m_leanState->cellIndex[static_cast<size_t>(atoms[i])] = cell.start + i;
    --cell.size;
    const Cell moved{cell.start + cell.size, 1};
    ReserveClasses();
    m_cells.push_back(moved);
    PlaceNewClass(oldHandle, newHandle, position);
}

void vrOrbits::ReserveClasses()
{
    // A copied partition holds no spare room: growing it by doubling would move every class
    // set several times. There are never more classes than atoms.
    if (m_cells.size() == m_cells.capacity())
        m_cells.reserve(std::max(2 * m_cells.size(), static_cast<size_t>(m_numSubsetAtoms)));
}

void vrOrbits::MoveOff(const int* part, int count, int position)
{
    MoveOffFrom(part, count, GetHandle(position), position);
}

void vrOrbits::MoveOffFrom(const int* part, int count, int oldHandle, int position)
{
    const int newHandle = m_count;
    const int newLabel = NewLabel(newHandle);
    for (int k = 0; k < count; ++k)
        m_atomToLabel[static_cast<size_t>(part[k])] = newLabel;
    ReserveClasses();
    // The cell keeps the rest in front and the part behind it, each in increasing order.
    {
        Cell& cell = m_cells[static_cast<size_t>(oldHandle)];
        int* const atoms = m_cellAtoms.data() + cell.start;
        int kept = 0;
        for (int i = 0; i < cell.size; ++i)
            if (m_atomToLabel[static_cast<size_t>(atoms[i])] != newLabel)
                atoms[kept++] = atoms[i];
        std::copy(part, part + count, atoms + kept);
        if (m_lean)
            for (int i = 0; i < cell.size; ++i)
                m_leanState->cellIndex[static_cast<size_t>(atoms[i])] = cell.start + i;
        const Cell moved{cell.start + kept, cell.size - kept};
        cell.size = kept;
        m_cells.push_back(moved);
    }
    PlaceNewClass(oldHandle, newHandle, position);
}

void vrOrbits::StartRelabelling()
{
    // Until now every label was its class's handle.
    m_relabelled = true;
    m_leanState->labelToHandle.resize(static_cast<size_t>(m_count));
    m_leanState->handleToLabel.resize(static_cast<size_t>(m_count));
    for (int h = 0; h < m_count; ++h)
        m_leanState->labelToHandle[static_cast<size_t>(h)] = m_leanState->handleToLabel[static_cast<size_t>(h)] = h;
}

void vrOrbits::SortCell(int handle)
{
    if (!m_leanState->unsorted[static_cast<size_t>(handle)])
        return;
    m_leanState->unsorted[static_cast<size_t>(handle)] = 0;
    const Cell& cell = m_cells[static_cast<size_t>(handle)];
    int* const atoms = m_cellAtoms.data() + cell.start;
    std::sort(atoms, atoms + cell.size);
    for (int i = 0; i < cell.size; ++i)
        m_leanState->cellIndex[static_cast<size_t>(atoms[i])] = cell.start + i;
}

void vrOrbits::SettleCellsAndLabels()
{
    if (m_anyUnsorted) {
        m_anyUnsorted = false;
        for (int h = 0; h < m_count; ++h)
            SortCell(h);
    }
    if (m_relabelled) {
        for (int& label : m_atomToLabel)
            if (label >= 0)
                label = m_leanState->labelToHandle[static_cast<size_t>(label)];
        m_relabelled = false;
        m_leanState->labelToHandle.clear();
        m_leanState->handleToLabel.clear();
    }
}

void vrOrbits::PlaceWaiting()
{
    const int from = m_deferFrom;
    m_deferFrom = -1;
    if (m_leanState->placedAfter.empty())
        return;
    // The order as a list from the first position a new class went after: the classes there
    // before, then each new one linked in after its class as it came.
    int first = from;
    for (const uint64_t x : m_leanState->placedAfter)
        if (const int after = static_cast<int>(x >> 32); after < from)
            first = std::min(first, m_handleToPosition[static_cast<size_t>(after)]);
    thread_local std::vector<int> next;
    if (next.size() < static_cast<size_t>(m_count))
        next.resize(static_cast<size_t>(m_count));
    for (int p = first; p < from; ++p)
        next[static_cast<size_t>(m_positionToHandle[static_cast<size_t>(p)])] =
            p + 1 < from ? m_positionToHandle[static_cast<size_t>(p + 1)] : -1;
    for (const uint64_t x : m_leanState->placedAfter) {
        const size_t after = static_cast<size_t>(x >> 32);
        const int placed = static_cast<int>(x & 0xFFFFFFFFu);
        next[static_cast<size_t>(placed)] = next[after];
        next[after] = placed;
    }
    m_leanState->placedAfter.clear();
    int p = first;
    for (int h = m_positionToHandle[static_cast<size_t>(first)]; h >= 0; h = next[static_cast<size_t>(h)]) {
        m_positionToHandle[static_cast<size_t>(p)] = h;
        m_handleToPosition[static_cast<size_t>(h)] = p++;
    }
}

void vrOrbits::WaitRunsAfter(int h, int runs)
{
    for (int j = 1; j <= runs; ++j) {
        const int after = j == 1 ? h : m_count + runs - j + 1;
        m_leanState->placedAfter.push_back((static_cast<uint64_t>(after) << 32) |
                                           static_cast<uint32_t>(m_count + runs - j));
    }
}

void vrOrbits::PlaceNewClass(int oldHandle, int newHandle, int position)
{
    m_memberCache.Forget(oldHandle);
    NoteNewClasses(oldHandle, 1);
    if (m_deferFrom >= 0) {
        m_positionToHandle.push_back(-1);
        m_handleToPosition.push_back(-1);
        m_leanState->placedAfter.push_back((static_cast<uint64_t>(oldHandle) << 32) | static_cast<uint32_t>(newHandle));
        ++m_count;
        m_touched.SetMem(oldHandle);
        m_touched.SetMem(newHandle);
        return;
    }
    // The classes after the position move up one, their handles learning the new positions in
    // the same walk.
    m_positionToHandle.push_back(newHandle);
    m_handleToPosition.push_back(position + 1);
    for (int p = m_count; p >= position + 2; --p) {
        const int shifted = m_positionToHandle[static_cast<size_t>(p - 1)];
        m_positionToHandle[static_cast<size_t>(p)] = shifted;
        m_handleToPosition[static_cast<size_t>(shifted)] = p;
    }
    m_positionToHandle[static_cast<size_t>(position + 1)] = newHandle;
    ++m_count;
    m_touched.SetMem(oldHandle);
    m_touched.SetMem(newHandle);
}

template <class Key, class Same>
void vrOrbits::SplitOffRuns(const std::vector<int>& members, const std::vector<Key>& medleys, int h, Same same)
{
    // Where each run after the first begins. Scratch kept between calls.
    thread_local std::vector<size_t> starts;
    starts.clear();
    for (size_t k = 1; k < members.size(); ++k)
        if (!same(medleys[static_cast<size_t>(members[k - 1])], medleys[static_cast<size_t>(members[k])]))
            starts.push_back(k);
    if (starts.empty())
        return;
    LayOutRuns(members.data(), members.size(), starts, h);
}

void vrOrbits::LayOutRuns(const int* members, size_t count, std::vector<size_t>& starts, int h)
{
    // All runs move off at once, ending as one move per run would leave them (the last run
    // first, each landing right after the class): run j (1 = the second) takes handle
    // m_count + runs - j and position + j. Each is a proper part of the class by construction.
    const int position = m_deferFrom >= 0 ? -1 : GetPosition(h);
    const int runs = static_cast<int>(starts.size());
    starts.push_back(count);
    ReserveClasses();
    // The members, sorted by key and by atom within a key, are the cell's new layout: each run
    // a cell of its own.
    const int cellStart = m_cells[static_cast<size_t>(h)].start;
    std::copy(members, members + count, m_cellAtoms.begin() + cellStart);
    if (m_lean)
        for (size_t k = 0; k < count; ++k)
            m_leanState->cellIndex[static_cast<size_t>(members[k])] = cellStart + static_cast<int>(k);
    m_cells[static_cast<size_t>(h)].size = static_cast<int>(starts[0]);
    for (int j = runs; j >= 1; --j)
        m_cells.push_back(Cell{cellStart + static_cast<int>(starts[static_cast<size_t>(j - 1)]),
                               static_cast<int>(starts[static_cast<size_t>(j)] - starts[static_cast<size_t>(j - 1)])});
    for (int j = runs; j >= 1; --j) {
        const int handle = m_count + runs - j;
        const int label = NewLabel(handle);
        for (size_t k = starts[static_cast<size_t>(j - 1)]; k < starts[static_cast<size_t>(j)]; ++k)
            m_atomToLabel[static_cast<size_t>(members[k])] = label;
        m_handleToPosition.push_back(position + j);
        m_touched.SetMem(handle);
    }
    m_touched.SetMem(h);
    m_memberCache.Forget(h);
    NoteNewClasses(h, runs);
    if (m_deferFrom >= 0) {
        // Run j lands after run j - 1 (the class itself for the first).
        m_positionToHandle.resize(static_cast<size_t>(m_count + runs), -1);
        WaitRunsAfter(h, runs);
        m_count += runs;
        return;
    }
    // The classes after the position move up by the runs, their handles learning the new
    // positions in the same walk; the runs take the places opened.
    m_positionToHandle.resize(static_cast<size_t>(m_count + runs));
    for (int p = m_count + runs - 1; p >= position + runs + 1; --p) {
        const int moved = m_positionToHandle[static_cast<size_t>(p - runs)];
        m_positionToHandle[static_cast<size_t>(p)] = moved;
        m_handleToPosition[static_cast<size_t>(moved)] = p;
    }
    for (int j = 1; j <= runs; ++j)
        m_positionToHandle[static_cast<size_t>(position + j)] = m_count + runs - j;
    m_count += runs;
}

namespace {

// The handles of a set in increasing order (null: every handle).
auto HandlesOf(const vrSet* handles)
{
    return [handles](int h) { return handles ? handles->NextMem(h) : h + 1; };
}

}  // namespace

template <class Key, class Next, class Less>
void vrOrbits::Repartition(const std::vector<Key>& medleys, Next nextHandle, Less less)
{
    m_touched.clear();
    const WaitingPlaces waiting(*this);
    const int countAtEntry = m_count;
    auto same = [&](const Key& x, const Key& y) { return !less(x, y) && !less(y, x); };
    // Scratch kept between calls: the members of one class (at the end sorted by key, atoms in
    // order within a key), the group of each, the first member of each group, the groups in
    // key order and where each group's run begins.
    // One object, so that a call looks the thread's scratch up once.
    struct Scratch {
        std::vector<int> members, sorted, groupOf, firsts, order, rank, next;
    };
    thread_local Scratch scratch;
    auto& [members, sorted, groupOf, firsts, order, rank, next] = scratch;
    // Up to this many groups an atom finds its group by search, and the runs are laid out by
    // counting; more go through a sort.
    constexpr size_t kFewGroups = 16;
    constexpr int kSmallClass = 24;
    for (int h = nextHandle(-1); h >= 0 && h < countAtEntry; h = nextHandle(h)) {
        const int* const cell = CellBegin(h);
        const int size = CellSize(h);
        if (size < 2)
            continue;
        const Key& firstKey = medleys[static_cast<size_t>(cell[0])];
        int i = 1;
        while (i < size && same(medleys[static_cast<size_t>(cell[i])], firstKey))
            ++i;
        if (i == size)
            continue;
        members.clear();
        groupOf.clear();
        firsts.clear();
        if (size <= kSmallClass) {
            // A small class: a stable insertion sort on the keys, the atoms coming in order.
            for (const int* it = cell; it != cell + size; ++it) {
                const int m = *it;
                size_t j = members.size();
                members.push_back(m);
                const Key& key = medleys[static_cast<size_t>(m)];
                for (; j > 0 && less(key, medleys[static_cast<size_t>(members[j - 1])]); --j)
                    members[j] = members[j - 1];
                members[j] = m;
            }
            SplitOffRuns(members, medleys, h, same);
            continue;
        }
        bool few = true;
        size_t last = 0;
        for (const int* it = cell; it != cell + size; ++it) {
            const int m = *it;
            const Key& key = medleys[static_cast<size_t>(m)];
            size_t g = last;
            if (firsts.empty() || !same(medleys[static_cast<size_t>(firsts[g])], key)) {
                g = 0;
                while (g < firsts.size() && !same(medleys[static_cast<size_t>(firsts[g])], key))
                    ++g;
                if (g == firsts.size()) {
                    if (g == kFewGroups) {
                        few = false;
                        break;
                    }
                    firsts.push_back(m);
                }
                last = g;
            }
            members.push_back(m);
            groupOf.push_back(static_cast<int>(g));
        }
        if (few) {
            // Keys differ between groups, so any sort gives the one increasing order.
            order.resize(firsts.size());
            for (size_t g = 0; g < order.size(); ++g)
                order[g] = static_cast<int>(g);
            // A named reference: a lambda may not name a structured binding in every compiler.
            const std::vector<int>& groupFirsts = firsts;
            std::sort(order.begin(), order.end(), [&](int x, int y) {
                return less(medleys[static_cast<size_t>(groupFirsts[static_cast<size_t>(x)])],
                            medleys[static_cast<size_t>(groupFirsts[static_cast<size_t>(y)])]);
            });
            rank.resize(order.size());
            for (size_t d = 0; d < order.size(); ++d)
                rank[static_cast<size_t>(order[d])] = static_cast<int>(d);
            next.assign(order.size() + 1, 0);
            for (int g : groupOf)
                ++next[static_cast<size_t>(rank[static_cast<size_t>(g)]) + 1];
            for (size_t d = 1; d < next.size(); ++d)
                next[d] += next[d - 1];
            sorted.resize(members.size());
            for (size_t k = 0; k < members.size(); ++k)
                sorted[static_cast<size_t>(next[static_cast<size_t>(rank[static_cast<size_t>(groupOf[k])])]++)] =
                    members[k];
            members.swap(sorted);
        } else {
            members.assign(cell, cell + size);
            std::sort(members.begin(), members.end(), [&](int x, int y) {
                const Key& kx = medleys[static_cast<size_t>(x)];
                const Key& ky = medleys[static_cast<size_t>(y)];
                if (less(kx, ky))
                    return true;
                return !less(ky, kx) && x < y;
            });
        }
        SplitOffRuns(members, medleys, h, same);
    }
}

void vrOrbits::RepartitionFromMedleys_Soft(const std::vector<uint64_t>& medleys, const vrSet* handles)
{
    Repartition(medleys, HandlesOf(handles), [](uint64_t x, uint64_t y) { return x < y; });
}

void vrOrbits::RepartitionFromPassWords(const std::vector<uint64_t>& words, const uint64_t* marks, size_t numMarks)
{
    // The marked handles in increasing order.
    const auto marked = [marks, numMarks](int h) {
        const int start = h + 1;
        size_t w = static_cast<size_t>(start) >> 6;
        if (w >= numMarks)
            return -1;
        uint64_t bits = marks[w] & (~uint64_t(0) << (start & 63));
        while (bits == 0) {
            if (++w >= numMarks)
                return -1;
            bits = marks[w];
        }
        return static_cast<int>(w * 64) + std::countr_zero(bits);
    };
    // Shifted left the count leaves, and the entries compare as they would alone.
    Repartition(words, marked, [](uint64_t x, uint64_t y) { return (x << 4) < (y << 4); });
}

void vrOrbits::RepartitionFromReachedWords(const std::vector<uint64_t>& words, const uint64_t* reached,
                                           size_t numReached, const uint64_t* restWords)
{
    m_touched.clear();
    const WaitingPlaces waiting(*this);
    const int countAtEntry = m_count;
    // Scratch kept between calls: one class's reached members keyed as the pass words compare
    // (the arrival count shifted out), its new layout and where each run after the first begins.
    thread_local std::vector<std::pair<uint64_t, int>> keyed;
    thread_local std::vector<int> members, merged;
    thread_local std::vector<size_t> starts;
    thread_local std::vector<Cell> runCells;
    for (size_t i = 0; i < numReached;) {
        const int h = static_cast<int>(reached[i] >> 32);
        size_t end = i + 1;
        while (end < numReached && static_cast<int>(reached[end] >> 32) == h)
            ++end;
        const uint64_t* const first = reached + i;
        const size_t numHit = end - i;
        i = end;
        if (h < 0 || h >= countAtEntry)
            continue;
        const int size = CellSize(h);
        if (size < 2 || numHit > static_cast<size_t>(size))
            continue;
        const size_t rest = static_cast<size_t>(size) - numHit;
        keyed.clear();
        for (size_t k = 0; k < numHit; ++k) {
            const int atom = static_cast<int>(first[k] & 0xFFFFFFFFu);
            keyed.push_back({words[static_cast<size_t>(atom)] << 4, atom});
        }
        std::sort(keyed.begin(), keyed.end());
        const uint64_t restKey = rest ? restWords[h] << 4 : 0;
        if (rest == 0 ? keyed.front().first == keyed.back().first
                      : keyed.front().first == restKey && keyed.back().first == restKey)
            continue;
        if (rest > 0 && WaitingPlacesActive() &&
            !std::binary_search(keyed.begin(), keyed.end(), std::pair<uint64_t, int>(restKey, -1),
                                [](const std::pair<uint64_t, int>& x, const std::pair<uint64_t, int>& y) {
                                    return x.first < y.first;
                                })) {
            // The members nobody reached stay where they are: the reached ones swap places with
            // the last of the others, so that the rest fills the front of the cell (now out of
            // order) and the runs of reached members, in key order, its tail. The runs take
            // handles and places as LayOutRuns gives them; should the rest not be the first run,
            // its atoms keep their label, which is pointed at its new handle, and the few atoms
            // of the first run take a new label for the old handle.
            const int start = m_cells[static_cast<size_t>(h)].start;
            int tail = start + size;
            for (size_t k = 0; k < numHit; ++k) {
                const int atom = static_cast<int>(first[k] & 0xFFFFFFFFu);
                const int at = m_leanState->cellIndex[static_cast<size_t>(atom)];
                const int other = m_cellAtoms[static_cast<size_t>(--tail)];
                m_cellAtoms[static_cast<size_t>(at)] = other;
                m_leanState->cellIndex[static_cast<size_t>(other)] = at;
                m_cellAtoms[static_cast<size_t>(tail)] = atom;
                m_leanState->cellIndex[static_cast<size_t>(atom)] = tail;
            }
            // The runs in key order as (cell start, size), the rest's among them.
            runCells.clear();
            int restRun = -1;
            int at = tail;
            for (size_t k = 0; k < keyed.size();) {
                size_t next = k + 1;
                while (next < keyed.size() && keyed[next].first == keyed[k].first)
                    ++next;
                if (restRun < 0 && restKey < keyed[k].first) {
                    restRun = static_cast<int>(runCells.size());
                    runCells.push_back(Cell{start, static_cast<int>(rest)});
                }
                runCells.push_back(Cell{at, static_cast<int>(next - k)});
                for (; k < next; ++k) {
                    m_cellAtoms[static_cast<size_t>(at)] = keyed[k].second;
                    m_leanState->cellIndex[static_cast<size_t>(keyed[k].second)] = at++;
                }
            }
            if (restRun < 0) {
                restRun = static_cast<int>(runCells.size());
                runCells.push_back(Cell{start, static_cast<int>(rest)});
            }
            const int runs = static_cast<int>(runCells.size()) - 1;
            if (restRun > 0 && !m_relabelled)
                StartRelabelling();
            ReserveClasses();
            // Run j (1 = the second) takes handle m_count + runs - j, as in LayOutRuns.
            m_cells[static_cast<size_t>(h)] = runCells[0];
            for (int j = runs; j >= 1; --j)
                m_cells.push_back(runCells[static_cast<size_t>(j)]);
            const int keptLabel = LabelOf(h);
            NoteNewClasses(h, runs);
            for (int j = 0; j <= runs; ++j) {
                const int handle = j == 0 ? h : m_count + runs - j;
                if (j == restRun) {
                    if (j > 0) {
                        m_leanState->labelToHandle[static_cast<size_t>(keptLabel)] = handle;
                        m_leanState->handleToLabel[static_cast<size_t>(handle)] = keptLabel;
                    }
                    continue;
                }
                int label = LabelOf(handle);
                if (j == 0) {
                    // The old handle's atoms went with the rest: the first run takes a new label.
                    label = static_cast<int>(m_leanState->labelToHandle.size());
                    m_leanState->labelToHandle.push_back(h);
                    m_leanState->handleToLabel[static_cast<size_t>(h)] = label;
                }
                const Cell& run = runCells[static_cast<size_t>(j)];
                for (int k = run.start; k < run.start + run.size; ++k)
                    m_atomToLabel[static_cast<size_t>(m_cellAtoms[static_cast<size_t>(k)])] = label;
            }
            for (int j = 0; j <= runs; ++j)
                m_leanState->unsorted[static_cast<size_t>(j == 0 ? h : m_count + runs - j)] = j == restRun && rest > 1;
            m_anyUnsorted = m_anyUnsorted || rest > 1;
            m_handleToPosition.resize(static_cast<size_t>(m_count + runs), -1);
            m_positionToHandle.resize(static_cast<size_t>(m_count + runs), -1);
            WaitRunsAfter(h, runs);
            for (int j = 1; j <= runs; ++j)
                m_touched.SetMem(m_count + runs - j);
            m_touched.SetMem(h);
            m_memberCache.Forget(h);
            m_count += runs;
            continue;
        }
        // The members the pass did not reach, in increasing order: the cell without the reached
        // ones (both lists increasing), copied a stretch at a time; from a cell out of order, the
        // members without a word, in its order.
        const int* const cell = CellBegin(h);
        const bool inOrder = !m_leanState->unsorted[static_cast<size_t>(h)];
        const auto appendRest = [&](std::vector<int>& out) {
            if (!inOrder) {
                for (int k = 0; k < size; ++k)
                    if (words[static_cast<size_t>(cell[k])] == 0)
                        out.push_back(cell[k]);
                return;
            }
            const int* from = cell;
            const int* const stop = cell + size;
            for (size_t k = 0; k < numHit; ++k) {
                const int atom = static_cast<int>(first[k] & 0xFFFFFFFFu);
                const int* at = std::lower_bound(from, stop, atom);
                out.insert(out.end(), from, at);
                from = at < stop && *at == atom ? at + 1 : at;
            }
            out.insert(out.end(), from, stop);
        };
        members.clear();
        starts.clear();
        bool restPlaced = rest == 0;
        for (size_t k = 0; k < keyed.size();) {
            size_t next = k + 1;
            while (next < keyed.size() && keyed[next].first == keyed[k].first)
                ++next;
            if (!restPlaced && restKey <= keyed[k].first) {
                if (!members.empty())
                    starts.push_back(members.size());
                restPlaced = true;
                if (restKey == keyed[k].first) {
                    // Reached members with the rest's word join its run, in atom order.
                    merged.clear();
                    appendRest(merged);
                    for (size_t j = k; j < next; ++j)
                        merged.push_back(keyed[j].second);
                    std::inplace_merge(merged.begin(), merged.end() - static_cast<std::ptrdiff_t>(next - k),
                                       merged.end());
                    members.insert(members.end(), merged.begin(), merged.end());
                    k = next;
                    continue;
                }
                appendRest(members);
            }
            if (!members.empty())
                starts.push_back(members.size());
            for (size_t j = k; j < next; ++j)
                members.push_back(keyed[j].second);
            k = next;
        }
        if (!restPlaced) {
            starts.push_back(members.size());
            appendRest(members);
        }
        if (!starts.empty())
            LayOutRuns(members.data(), members.size(), starts, h);
    }
}

void vrOrbits::RepartitionFromMedleys_Hard(std::vector<std::vector<uint32_t>>& medleys, const vrSet* handles)
{
    const int countAtEntry = m_count;
    for (int h = 0; h < countAtEntry; ++h) {
        if (handles && !handles->IsMem(h))
            continue;
        const int* const cell = CellBegin(h);
        for (int i = 0; i < CellSize(h); ++i) {
            std::vector<uint32_t>& medley = medleys[static_cast<size_t>(cell[i])];
            if (medley.size() > 2)
                std::sort(medley.begin() + 1, medley.end());
        }
    }
    Repartition(medleys, HandlesOf(handles),
                [](const std::vector<uint32_t>& x, const std::vector<uint32_t>& y) { return CompareHard(x, y) < 0; });
}

int vrOrbits::PartitionFromSingletons(const vrMolecule& mol, bool touchedOnly,
                                      const std::vector<unsigned char>& bondCodes, vrSet* sources)
{
    if (sources)
        sources->clear();
    // First in, first out; the vector keeps its capacity between calls. It starts with the
    // unspent atoms standing alone among the candidate classes, in class order.
    thread_local std::vector<int> queue;
    queue.clear();
    if (touchedOnly) {
        // Only the touched classes that stand alone are ordered: (position, atom) in one word.
        thread_local std::vector<uint64_t> alone;
        alone.clear();
        for (int h = m_touched.NextMem(-1); h >= 0 && h < m_count; h = m_touched.NextMem(h))
            if (CellSize(h) == 1 && !m_spentSingletons.IsMem(CellBegin(h)[0]))
                alone.push_back((static_cast<uint64_t>(GetPosition(h)) << 32) | static_cast<uint32_t>(CellBegin(h)[0]));
        std::sort(alone.begin(), alone.end());
        for (const uint64_t x : alone)
            queue.push_back(static_cast<int>(x & 0xFFFFFFFFu));
    } else {
        for (int p = 0; p < m_count; ++p) {
            const int h = GetHandle(p);
            if (CellSize(h) == 1 && !m_spentSingletons.IsMem(CellBegin(h)[0]))
                queue.push_back(CellBegin(h)[0]);
        }
    }
    if (queue.empty())
        return 0;
    const WaitingPlaces waiting(*this);
    const vrAdj& adj = *mol.GetAdjInfo();
    int splits = 0;
    // Groups of one source's neighbours by (handle, bond code), in creation order.
    struct Group {
        int handle;
        unsigned char code;
        int size;
        int id;
    };
    // Per source, its attachments' groups, neighbours and the group of each: in place for an
    // atom of a few attachments, else in scratch kept between calls.
    constexpr int kFew = 8;
    Group fewGroups[kFew];
    int fewNeighbours[kFew], fewGroupOf[kFew], fewPart[kFew];
    thread_local std::vector<Group> manyGroups;
    thread_local std::vector<int> manyNeighbours, manyGroupOf, manyPart;
    // Whether labels name handles through the table (only a lean pass makes it so); the table
    // itself grows with the classes made here.
    const bool relabelled = m_relabelled;
    const auto handleOf = [&](int atom) {
        const int label = m_atomToLabel[static_cast<size_t>(atom)];
        return relabelled && label >= 0 ? m_leanState->labelToHandle[static_cast<size_t>(label)] : label;
    };
    for (size_t head = 0; head < queue.size(); ++head) {
        const int s = queue[head];
        m_spentSingletons.SetMem(s);
        if (sources)
            sources->SetMem(s);
        const vrAdj::Atchs& at = adj.GetAtchs(s);
        const int count = at.Count();
        Group* groups = fewGroups;
        int* neighbours = fewNeighbours;
        int* groupOf = fewGroupOf;
        int* part = fewPart;
        if (count > kFew) {
            manyGroups.resize(static_cast<size_t>(count));
            manyNeighbours.resize(static_cast<size_t>(count));
            manyGroupOf.resize(static_cast<size_t>(count));
            manyPart.resize(static_cast<size_t>(count));
            groups = manyGroups.data();
            neighbours = manyNeighbours.data();
            groupOf = manyGroupOf.data();
            part = manyPart.data();
        }
        int numGroups = 0;
        int numNeighbours = 0;
        for (int k = 0; k < count; ++k) {
            const int n = at.Atom(k);
            const int b = at.Bond(k);
            const int handle = handleOf(n);
            // A neighbour standing alone has nothing to split off: its group would be passed
            // over below (splits of other groups only shrink classes), and groups sort by
            // (handle, code) whatever else is among them. Asked first, as most neighbours
            // come to stand alone; every test here only passes the neighbour over.
            if (handle < 0 || CellSize(handle) <= 1)
                continue;
            if (m_spentSingletons.IsMem(n) || (!m_allBonds && !m_bonds.IsMem(b)))
                continue;
            const unsigned char code =
                static_cast<size_t>(b) < bondCodes.size() ? bondCodes[static_cast<size_t>(b)] : 0;
            int g = numGroups - 1;
            while (g >= 0 && !(groups[g].handle == handle && groups[g].code == code))
                --g;
            if (g < 0) {
                g = numGroups++;
                groups[g] = Group{handle, code, 0, g};
            }
            ++groups[g].size;
            neighbours[numNeighbours] = n;
            groupOf[numNeighbours++] = g;
        }
        // Groups of one class split it in the order of their bond codes: in the order they were
        // met, the classes split off would follow the connection table's numbering.
        // A stable insertion sort: an atom has few groups, and the library's stable sort takes a
        // buffer from the heap each time.
        for (int i = 1; i < numGroups; ++i) {
            const Group g = groups[i];
            int j = i;
            for (; j > 0 &&
                 (groups[j - 1].handle != g.handle ? g.handle < groups[j - 1].handle : g.code < groups[j - 1].code);
                 --j)
                groups[j] = groups[j - 1];
            groups[j] = g;
        }
        for (int g = 0; g < numGroups; ++g) {
            int firstMember = -1;
            for (int k = 0; k < numNeighbours && firstMember < 0; ++k)
                if (groupOf[k] == groups[g].id)
                    firstMember = neighbours[k];
            const int handle = handleOf(firstMember);
            const int m = CellSize(handle);
            const int size = groups[g].size;
            if (m <= 1 || size >= m)
                continue;
            // The group's atoms in increasing order (an atom is a neighbour once per bond).
            int partSize = 0;
            for (int k = 0; k < numNeighbours; ++k) {
                if (groupOf[k] != groups[g].id)
                    continue;
                const int n = neighbours[k];
                int j = partSize;
                for (; j > 0 && n < part[j - 1]; --j)
                    part[j] = part[j - 1];
                if (j > 0 && part[j - 1] == n) {
                    // Already listed: the shifted ones move back.
                    for (; j < partSize; ++j)
                        part[j] = part[j + 1];
                    continue;
                }
                part[j] = n;
                ++partSize;
            }
            if (size == 1)
                queue.push_back(firstMember);
            if (m == size + 1) {
                // The one atom of the class outside the part (the part is increasing; the cell
                // may not be, after a lean pass).
                const int* const cell = CellBegin(handle);
                int i = 0;
                if (!m_anyUnsorted) {
                    // Both lists increasing.
                    int j = 0;
                    while (i < m && j < partSize && cell[i] == part[j]) {
                        ++i;
                        ++j;
                    }
                } else {
                    while (i < m && std::binary_search(part, part + partSize, cell[i]))
                        ++i;
                }
                queue.push_back(i < m ? cell[i] : -1);
            }
            // The group's atoms are a proper part of their class by construction.
            MoveOffFrom(part, partSize, handle, m_deferFrom >= 0 ? -1 : GetPosition(handle));
            ++splits;
        }
    }
    return splits;
}

void vrOrbits::PartitionFromRingMembership(const vrMolecule& mol)
{
    vrRingInfo* rings = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    // The smallest set of rings lies among the perceived ones, whose set is read in place.
    if (!rings || rings->PerceivedRings().Count() < 3 || rings->RingsOfType(vrRingInfo::kSSSR).Count() < 3)
        return;
    const vrSet considered = (rings->RingAtoms() & m_atoms) - m_spentSingletons;
    // Scratch kept between calls.
    thread_local std::vector<uint32_t> codes;
    codes.assign(m_atomToLabel.size(), 0);
    const vrSet& perceived = rings->PerceivedRings();
    for (int r = perceived.NextMem(-1); r >= 0 && r < rings->GetNumRings(); r = perceived.NextMem(r)) {
        const vrRingInfo::vrRing& ring = rings->GetRing(r);
        if (!m_allBonds && !m_bonds.Contains(ring.bonds))
            continue;
        const int size = ring.Size();
        const uint32_t add = size < 32 ? (1u << size) : 0x80000000u;
        // The ring's atoms are read in place: a set of those considered was made per ring.
        for (int a = ring.atoms.NextMem(-1); a >= 0; a = ring.atoms.NextMem(a))
            if (considered.IsMem(a))
                codes[static_cast<size_t>(a)] += add;
    }
    // Group by (position, code) and split from the largest pair down, so that within a class
    // the groups end in increasing code order after what was not considered.
    // (position, code) packed in one word, which orders as the pair does.
    thread_local std::vector<std::pair<uint64_t, int>> keyed;
    thread_local std::vector<int> part;
    keyed.clear();
    for (int a = considered.NextMem(-1); a >= 0; a = considered.NextMem(a))
        keyed.push_back(
            {(static_cast<uint64_t>(GetPosition(HandleOfAtom(a))) << 32) | codes[static_cast<size_t>(a)], a});
    // The atoms come in increasing order, so keeping equal keys in arrival order sorts the pairs:
    // a few are put in place one by one, without the general sort's set-up.
    if (keyed.size() <= 32) {
        for (size_t i = 1; i < keyed.size(); ++i) {
            const std::pair<uint64_t, int> x = keyed[i];
            size_t j = i;
            for (; j > 0 && x.first < keyed[j - 1].first; --j)
                keyed[j] = keyed[j - 1];
            keyed[j] = x;
        }
    } else {
        std::sort(keyed.begin(), keyed.end(), [](const std::pair<uint64_t, int>& x, const std::pair<uint64_t, int>& y) {
            return x.first != y.first ? x.first < y.first : x.second < y.second;
        });
    }
    // Positions are read only for classes older than the splits.
    const WaitingPlaces waiting(*this);
    for (size_t end = keyed.size(); end > 0;) {
        size_t begin = end - 1;
        while (begin > 0 && keyed[begin - 1].first == keyed[end - 1].first)
            --begin;
        // The group lies in its class (splits from higher keys took other atoms), so it moves
        // off unless it is the whole class.
        const int position = static_cast<int>(keyed[end - 1].first >> 32);
        if (static_cast<int>(end - begin) < GetOrbitSize(position)) {
            // The group's atoms come in increasing order.
            part.clear();
            for (size_t i = begin; i < end; ++i)
                part.push_back(keyed[i].second);
            MoveOff(part.data(), static_cast<int>(part.size()), position);
        }
        end = begin;
    }
}

void vrOrbits::LiftFragment(const vrSet& atoms)
{
    const std::vector<int> handles = m_positionToHandle;
    for (int h : handles)
        SplitOrbit(atoms, GetPosition(h));
}

bool vrOrbits::ForceDistinct(const std::vector<int>& partners)
{
    if (partners.empty())
        return false;
    bool met = false;
    const int na = static_cast<int>(m_atomToLabel.size());
    for (int i = 0; i < m_count; ++i) {
        std::vector<int> concerned;
        const vrSet& members = GetOrbit(i);
        for (int m = members.NextMem(-1); m >= 0; m = members.NextMem(m))
            if (static_cast<size_t>(m) < partners.size() && partners[static_cast<size_t>(m)] != -1)
                concerned.push_back(m);
        vrSet visited(na);
        for (int c : concerned) {
            if (visited.IsMem(c))
                continue;
            met = true;
            vrSet part(na);
            part.SetMem(c);
            const int partner = partners[static_cast<size_t>(c)];
            if (partner != -2 && partner >= 0 && partner < na) {
                part.SetMem(partner);
                visited.SetMem(partner);
            }
            SplitOrbit(part, i);
        }
    }
    return met;
}

bool vrOrbits::ApplyColor(const vrMolecule& mol)
{
    m_colors.PrepareToApply(mol);
    if (!m_colors.HasColorData())
        return false;
    const int na = static_cast<int>(m_atomToLabel.size());
    const vrSet all = m_colors.AllWorkingMembers(na);
    bool split = false;
    const int n = m_count;
    for (int i = 0; i < n; ++i) {
        if (!GetOrbit(i).Intersects(all))
            continue;
        for (int j = 0; j < static_cast<int>(m_colors.WorkingRainbows().size());) {
            const vrSet orbit = GetOrbit(i);
            const vrSet x = orbit & m_colors.RainbowMembers(j, na);
            if (x.IsEmpty()) {
                ++j;
                continue;
            }
            bool removed = false;
            if (m_colors.WorkingRainbows()[static_cast<size_t>(j)].size() == 1)
                removed = m_colors.RemoveFromSingleColour(j, x);
            else
                m_colors.SplitElementsOutOfRainbow(j, x);
            if (x.Count() != orbit.Count()) {
                SplitOrbit(x, i);
                split = true;
                j = 0;
            } else if (!removed) {
                ++j;
            }
        }
    }
    return split;
}

void vrOrbits::AssignClasses(const vrOrbits& other)
{
    if (this == &other)
        return;
    m_memberCache = other.m_memberCache;
    m_handleToPosition = other.m_handleToPosition;
    m_positionToHandle = other.m_positionToHandle;
    m_atomToLabel = other.m_atomToLabel;
    m_cellAtoms = other.m_cellAtoms;
    m_cells = other.m_cells;
    // A small molecule's partitions have no lean state to copy.
    if (m_lean || other.m_lean) {
        m_leanState = other.m_leanState;
        m_relabelled = other.m_relabelled;
        m_lean = other.m_lean;
    }
    m_anyUnsorted = other.m_anyUnsorted;
    m_count = other.m_count;
    // Without colour data on either side both managers answer alike.
    if (other.m_colors.HasColorData() || m_colors.HasColorData())
        m_colors = other.m_colors;
    m_spentSingletons = other.m_spentSingletons;
    m_touched = other.m_touched;
}

void vrOrbits::SwapClasses(vrOrbits& other)
{
    if (this == &other)
        return;
    // Each side's member sets describe the classes it gives away.
    std::fill(m_memberCache.valid.begin(), m_memberCache.valid.end(), uint8_t(0));
    std::fill(other.m_memberCache.valid.begin(), other.m_memberCache.valid.end(), uint8_t(0));
    m_handleToPosition.swap(other.m_handleToPosition);
    m_positionToHandle.swap(other.m_positionToHandle);
    m_atomToLabel.swap(other.m_atomToLabel);
    m_cellAtoms.swap(other.m_cellAtoms);
    m_cells.swap(other.m_cells);
    if (m_lean || other.m_lean) {
        std::swap(m_leanState, other.m_leanState);
        std::swap(m_relabelled, other.m_relabelled);
        std::swap(m_lean, other.m_lean);
    }
    std::swap(m_anyUnsorted, other.m_anyUnsorted);
    std::swap(m_count, other.m_count);
    if (other.m_colors.HasColorData() || m_colors.HasColorData())
        std::swap(m_colors, other.m_colors);
    std::swap(m_spentSingletons, other.m_spentSingletons);
    std::swap(m_touched, other.m_touched);
}

vrSet vrOrbits::ConvertOrbitHandlesToOrbits(const vrSet& handles) const
{
    vrSet positions(std::max(m_count, 1));
    for (int h = handles.NextMem(-1); h >= 0 && h < m_count; h = handles.NextMem(h))
        positions.SetMem(GetPosition(h));
    return positions;
}

const vrSet& vrOrbits::Members(int handle) const
{
    // Room for as many sets as there can be classes is taken at once, so that a reference
    // handed out stays valid while other classes' sets are made.
    MemberCache& cache = m_memberCache;
    const size_t h = static_cast<size_t>(handle);
    const int na = static_cast<int>(m_atomToLabel.size());
    if (cache.sets.size() <= h) {
        cache.sets.reserve(static_cast<size_t>(std::max({m_numSubsetAtoms, m_count, handle + 1})));
        while (cache.sets.size() <= h)
            cache.sets.emplace_back(na);
        cache.valid.resize(cache.sets.size(), 0);
    }
    vrSet& set = cache.sets[h];
    if (!cache.valid[h]) {
        if (set.Size() == na)
            set.clear();
        else
            set.EmptyAndResize(na);
        const int* const cell = CellBegin(handle);
        for (int i = 0; i < CellSize(handle); ++i)
            set.SetMem(cell[i]);
        cache.valid[h] = 1;
    }
    return set;
}

// ---------------------------------------------------------------------------------------------
// vrRipplePool

void vrRipplePool::Construct(const vrMolecule& mol, const std::vector<unsigned char>& bondCodes, const vrSet* atoms,
                             const vrSet* bonds, const vrSet* leaveOut)
{
    ++m_generation;
    m_addedSinceBuilt = false;
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    m_spans.assign(static_cast<size_t>(na), Span{});
    m_buffer.clear();
    m_neighbourLimit = 0;
    // The subsets are read in place; only a missing atom subset is made.
    vrSet every(atoms ? 0 : na);
    if (!atoms && na > 0)
        every.Fill(na);
    const vrSet& inAtoms = atoms ? *atoms : every;
    m_bondSubsetComplete = !bonds || bonds->Count() >= nb || bonds->Contains(mol.Alpha_AB(inAtoms));
    if (na == 0)
        return;
    const vrAdj& adj = *mol.GetAdjInfo();
    // Each list gets room for its bonds and two more (the stereo steps add a few); the spans
    // are laid out in the same walk.
    Span* const spans = m_spans.data();
    uint32_t total = 0;
    for (int a = 0; a < na; ++a) {
        const uint32_t room = static_cast<uint32_t>(adj.GetAtchs(a).Count()) + 2;
        spans[a].offset = total;
        spans[a].room = room;
        total += room;
    }
    m_buffer.resize(total);
    Ripple* const buffer = m_buffer.data();
    // Bond and neighbour of each attachment, in bond order; left uninitialized, as each use
    // writes what it reads.
    struct Attachment {
        int bond;
        int neighbour;
    };
    Attachment attached[64];
    std::vector<Attachment> many;
    // A bond subset that holds every bond is not asked per attachment.
    const vrSet* const only =
        bonds && !(bonds->Count() == nb && (nb == 0 || bonds->NextMem(nb - 1) < 0)) ? bonds : nullptr;
    // Read once: the writes to the lists could alias the vector's and the pool's fields. A
    // list shorter than the bonds reads as zeros past its end: it is padded in scratch kept
    // with the thread, so that no attachment checks the length.
    const unsigned char* codes = bondCodes.data();
    if (bondCodes.size() < static_cast<size_t>(nb)) {
        thread_local std::vector<unsigned char> padded;
        padded.assign(bondCodes.begin(), bondCodes.end());
        padded.resize(static_cast<size_t>(nb), 0);
        codes = padded.data();
    }
    // One more than the largest neighbour, a negative one reading as large.
    uint64_t limit = 0;
    // The lists of the reduced atoms, made apart for a bond subset to be asked and for none.
    const auto build = [&]<bool kOnly, bool kEvery>() {
        for (int a = 0; a < na; ++a) {
            if (!kEvery && (!inAtoms.IsMem(a) || (leaveOut && leaveOut->IsMem(a))))
                continue;
            const vrAdj::Atchs& at = adj.GetAtchs(a);
            const int count = at.Count();
            const int* const neighbours = at.Atoms();
            const int* const attachedBonds = at.Bonds();
            Ripple* const out = buffer + spans[a].offset;
            // Attachments usually come in increasing bond order already: then they are written
            // as they are read, without the sort.
            {
                int n = 0;
                int last = -1;
                bool inOrder = true;
                for (int k = 0; k < count; ++k) {
                    const int b = attachedBonds[k];
                    if (kOnly && !only->IsMem(b))
                        continue;
                    if (b <= last) {
                        inOrder = false;
                        break;
                    }
                    last = b;
                    const int nbr = neighbours[k];
                    limit = std::max(limit, static_cast<uint64_t>(static_cast<uint32_t>(nbr)) + 1);
                    out[n].atom = nbr;
                    out[n].code = codes[static_cast<size_t>(b)];
                    ++n;
                }
                if (inOrder) {
                    spans[a].count = spans[a].built = static_cast<uint32_t>(n);
                    continue;
                }
            }
            Attachment* list = attached;
            if (count > 64) {
                many.resize(static_cast<size_t>(count));
                list = many.data();
            }
            int n = 0;
            for (int k = 0; k < count; ++k)
                if (!kOnly || only->IsMem(attachedBonds[k]))
                    list[n++] = {attachedBonds[k], neighbours[k]};
            const auto before = [](const Attachment& x, const Attachment& y) {
                return x.bond != y.bond ? x.bond < y.bond : x.neighbour < y.neighbour;
            };
            if (n <= 16) {
                // Few attachments: insertion, without the general sort's set-up.
                for (int i = 1; i < n; ++i) {
                    const Attachment x = list[i];
                    int j = i;
                    for (; j > 0 && before(x, list[j - 1]); --j)
                        list[j] = list[j - 1];
                    list[j] = x;
                }
            } else {
                std::sort(list, list + n, before);
            }
            for (int k = 0; k < n; ++k) {
                const auto [b, nbr] = list[k];
                limit = std::max(limit, static_cast<uint64_t>(static_cast<uint32_t>(nbr)) + 1);
                out[k] = Ripple{nbr, codes[static_cast<size_t>(b)]};
            }
            spans[a].count = spans[a].built = static_cast<uint32_t>(n);
        }
    };
    // Usually every atom is in and none is left out: then the atoms are counted, not asked.
    const bool allIn = inAtoms.Count() == na && inAtoms.NextMem(na - 1) < 0 && (!leaveOut || leaveOut->IsEmpty());
    if (only)
        allIn ? build.template operator()<true, true>() : build.template operator()<true, false>();
    else
        allIn ? build.template operator()<false, true>() : build.template operator()<false, false>();
    m_neighbourLimit = limit;
}

void vrRipplePool::AddRipple(int atom, int neighbour, uint8_t code, int index)
{
    ++m_generation;
    m_addedSinceBuilt = true;
    if (atom < 0)
        return;
    if (static_cast<size_t>(atom) >= m_spans.size())
        m_spans.resize(static_cast<size_t>(atom) + 1);
    Span& span = m_spans[static_cast<size_t>(atom)];
    if (span.count == span.room) {
        // Out of room: the list moves to the end of the buffer with twice the room.
        const uint32_t room = std::max<uint32_t>(4, span.room * 2);
        const size_t offset = m_buffer.size();
        m_buffer.resize(offset + room);
        std::copy(m_buffer.begin() + span.offset, m_buffer.begin() + span.offset + span.count,
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(offset));
        span.offset = static_cast<uint32_t>(offset);
        span.room = room;
    }
    NoteNeighbour(neighbour);
    Ripple* list = Begin(atom);
    const size_t at = index < 0 || static_cast<size_t>(index) >= span.count ? span.count : static_cast<size_t>(index);
    std::copy_backward(list + at, list + span.count, list + span.count + 1);
    list[at] = Ripple{neighbour, code};
    ++span.count;
}

void vrRipplePool::RemoveRippleByIndex(int atom, int index)
{
    ++m_generation;
    if (atom < 0 || static_cast<size_t>(atom) >= m_spans.size())
        return;
    Span& span = m_spans[static_cast<size_t>(atom)];
    if (index < 0 || static_cast<uint32_t>(index) >= span.count)
        return;
    Ripple* list = Begin(atom);
    std::copy(list + index + 1, list + span.count, list + index);
    --span.count;
}

void vrRipplePool::SetBondCodeByIndex(int atom, int index, uint8_t code)
{
    ++m_generation;
    if (atom < 0 || static_cast<size_t>(atom) >= m_spans.size())
        return;
    if (index >= 0 && static_cast<uint32_t>(index) < m_spans[static_cast<size_t>(atom)].count)
        Begin(atom)[index].code = code;
}

void vrRipplePool::RemoveRippleByAtom(int atom, int neighbour)
{
    ++m_generation;
    const int k = FindByAtom(atom, neighbour);
    if (k >= 0)
        RemoveRippleByIndex(atom, k);
}

void vrRipplePool::SetBondCodeByAtom(int atom, int neighbour, uint8_t code)
{
    ++m_generation;
    const int k = FindByAtom(atom, neighbour);
    if (k >= 0)
        SetBondCodeByIndex(atom, k, code);
}

// ---------------------------------------------------------------------------------------------
// vrIterativePartition

vrIterativePartition::vrIterativePartition(const vrMolecule& mol, const vrSet* atoms, const vrSet*,
                                           vrRipplePool& ripples, vrOrbits& orbits,
                                           const std::vector<unsigned char>& bondCodes, uint16_t version)
    : m_mol(mol)
    , m_orbits(orbits)
    , m_ripples(ripples)
    , m_numAtoms(atoms ? atoms->Count() : mol.GetNA())
    , m_version(version)
    , m_scratch(ThreadScratch())
    , m_bondCodes(bondCodes)
{
    // The bond subset is the partition's and the pool's: refinement reads it through them.
}

int vrOrbits::s_leanFrom = 48;

void vrIterativePartition::SetIncrementalFrom(int atoms) { vrOrbits::s_leanFrom = atoms; }

bool vrIterativePartition::s_touchedAfterSplit = true;
void vrIterativePartition::SetTouchedAfterSplit(bool allowed) { s_touchedAfterSplit = allowed; }
bool vrIterativePartition::TouchedAfterSplit() { return s_touchedAfterSplit; }

bool vrIterativePartition::RipplesMirroredAndFew() const
{
    // Within the refined atoms every ripple must have its mirror (same code, as often), and no
    // atom may hear more than five, so that a medley never drops an entry.
    const int na = m_mol.GetNA();
    for (int a = 0; a < na; ++a) {
        if (m_orbits.HandleOfAtom(a) < 0)
            continue;
        const vrRipplePool::List list = m_ripples.GetRipples(a);
        int heard = 0;
        for (const vrRipplePool::Ripple& r : list) {
            if (r.atom < 0 || r.atom >= na || m_orbits.HandleOfAtom(r.atom) < 0)
                continue;
            if (++heard > 5)
                return false;
            int here = 0;
            for (const vrRipplePool::Ripple& q : list)
                here += q.atom == r.atom && q.code == r.code;
            int there = 0;
            for (const vrRipplePool::Ripple& q : m_ripples.GetRipples(r.atom))
                there += q.atom == a && q.code == r.code;
            if (here != there)
                return false;
        }
    }
    return true;
}

vrIterativePartition::Scratch& vrIterativePartition::ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

void vrIterativePartition::InitializeCounters()
{
    ForEachCounter([](vrSymCounter& c) { c.current = 0; });
}

void vrIterativePartition::AccumulateCounters(bool reset)
{
    ForEachCounter([reset](vrSymCounter& c) {
        c.total += c.current;
        if (reset)
            c.current = 0;
    });
}

bool vrIterativePartition::PartitionFromSingletons(bool touchedOnly)
{
    if (m_version <= 23 || (!touchedOnly && m_numAtoms <= 100))
        return false;
    const int splits = m_orbits.PartitionFromSingletons(m_mol, touchedOnly, m_bondCodes, nullptr);
    gvrSym_numSingletonDepartitions.current += static_cast<uint64_t>(splits);
    return splits > 0;
}

bool vrIterativePartition::Execute_OneSoftPass(bool touchedOnly, bool& exact)
{
    // The sending classes' positions, in order; a pass from every class walks the positions
    // without a list.
    thread_local std::vector<int> sources;
    sources.clear();
    const int numOrbits = m_orbits.NumOrbits();
    if (touchedOnly) {
        const vrSet& touched = m_orbits.TouchedHandles();
        for (int h = touched.NextMem(-1); h >= 0 && h < numOrbits; h = touched.NextMem(h))
            sources.push_back(m_orbits.GetPosition(h));
        std::sort(sources.begin(), sources.end());
    }
    const size_t numSources = touchedOnly ? sources.size() : static_cast<size_t>(numOrbits);
    exact = numSources <= 256;
    if (m_orbits.IsDiscrete())
        return false;
    ++gvrSym_numPasses_soft.current;
    const size_t na = static_cast<size_t>(m_mol.GetNA());
    // A pass from the touched classes of a partition that is equitable towards every class it
    // had when the pass before began (see ExecuteToCompletion) need not hear the largest part of
    // each such class: what that part would send to an atom is what the whole class sends to
    // the atom's class, less what the other parts send. Every class the pass leaves out keeps
    // its rank in the medleys, where its entries are added from each reached atom's own
    // ripples; the members nobody else reached all read alike, and their word is worked out
    // once per class. So a pass costs what the small parts send, not the molecule's size.
    const bool equitableBefore = m_equitable;
    m_equitable = false;
    const bool incremental = touchedOnly && exact && equitableBefore && m_incrementalGraph;
    // Per handle, the rank of a class left out (-1 for one that sends); all -1 between passes.
    std::vector<int>& leftOut = m_scratch.leftOut;
    std::vector<int>& leftOutHandles = m_scratch.leftOutHandles;
    struct ClearLeftOut {
        std::vector<int>& leftOut;
        std::vector<int>& handles;
        ~ClearLeftOut()
        {
            for (const int h : handles)
                leftOut[static_cast<size_t>(h)] = -1;
            handles.clear();
        }
    };
    std::optional<ClearLeftOut> clearLeftOut;
    if (incremental) {
        clearLeftOut.emplace(ClearLeftOut{leftOut, leftOutHandles});
        if (leftOut.size() < static_cast<size_t>(numOrbits))
            leftOut.resize(static_cast<size_t>(numOrbits), -1);
        // Per origin, the source of the largest part met so far (all -1 between passes).
        std::vector<int>& largestOf = m_scratch.largestOf;
        std::vector<int>& origins = m_scratch.origins;
        if (largestOf.size() < static_cast<size_t>(numOrbits))
            largestOf.resize(static_cast<size_t>(numOrbits), -1);
        origins.clear();
        for (size_t k = 0; k < numSources; ++k) {
            const int h = m_orbits.GetHandle(sources[k]);
            const int origin = m_orbits.OriginOf(h);
            int& largest = largestOf[static_cast<size_t>(origin)];
            if (largest < 0)
                origins.push_back(origin);
            if (largest < 0 ||
                m_orbits.CellSize(h) > m_orbits.CellSize(m_orbits.GetHandle(sources[static_cast<size_t>(largest)])))
                largest = static_cast<int>(k);
        }
        for (const int origin : origins) {
            int& largest = largestOf[static_cast<size_t>(origin)];
            const int h = m_orbits.GetHandle(sources[static_cast<size_t>(largest)]);
            leftOut[static_cast<size_t>(h)] = largest;
            leftOutHandles.push_back(h);
            largest = -1;
        }
    }
    // The medleys are all zero between passes; a pass clears only the atoms it reached, so that
    // a pass costs what its sources send rather than the molecule's size. Each word holds the
    // sorted entries (five 12-bit digits, lowest first) and, in its top four bits, how many
    // entries arrived (up to six); ripple codes stay below 15, so an entry fits its digit.
    std::vector<uint64_t>& medleys = m_scratch.softMedleys;
    if (medleys.size() < na)
        medleys.resize(na, 0);
    // One place beyond the atoms: every entry that goes on top writes the next place, counted
    // only on a first reach.
    thread_local std::vector<int> reached;
    if (reached.size() < na + 1)
        reached.resize(na + 1);
    uint64_t* const words = medleys.data();
    int* const hit = reached.data();
    size_t numReached = 0;
    // Also when the repartition throws: the next refinement on this thread relies on zeros.
    struct ClearReached {
        uint64_t* words;
        const int* hit;
        const size_t& count;
        ~ClearReached()
        {
            for (size_t i = 0; i < count; ++i)
                words[static_cast<size_t>(hit[i])] = 0;
        }
    } clearReached{words, hit, numReached};
    constexpr uint64_t kEntries = (uint64_t(1) << 60) - 1;
    constexpr int kCountShift = 60;
    // Counted here and added once: the global counter, of the medleys' own type, could not stay
    // in a register across the medley writes.
    uint64_t rippleOps = 0;
    // The classes of the reached atoms that could split, marked in a bit list kept with the
    // thread (all zero between passes, like the medleys).
    const int before = m_orbits.NumOrbits();
    const size_t numMarks = (static_cast<size_t>(before) + 63) / 64;
    thread_local std::vector<uint64_t> handleMarks;
    if (handleMarks.size() < numMarks)
        handleMarks.resize(numMarks, 0);
    uint64_t* const marks = handleMarks.data();
    struct ClearMarks {
        uint64_t* marks;
        size_t count;
        ~ClearMarks() { std::fill(marks, marks + count, uint64_t(0)); }
    } clearMarks{marks, numMarks};
    // Neighbours outside the molecule are passed over; a pool whose neighbours all lie within
    // it (as built from the connection table) is sent without the check.
    // kLean: classes may be left out, and labels may name handles through the table.
    const auto send = [&]<bool kChecked, bool kLean>() {
        const int* const positions = sources.data();
        for (size_t k = 0; k < numSources; ++k) {
            const int p = touchedOnly ? positions[k] : static_cast<int>(k);
            const int handle = m_orbits.GetHandle(p);
            if (kLean && incremental && leftOut[static_cast<size_t>(handle)] >= 0)
                continue;
            const int* const cell = m_orbits.CellBegin(handle);
            const int size = m_orbits.CellSize(handle);
            const uint64_t classPart = (k % 256) << 4;
            for (int i = 0; i < size; ++i) {
                // Class members are atoms of the molecule, each with a list.
                const vrRipplePool::List list = m_ripples.RipplesOf(cell[i]);
                rippleOps += list.size();
                for (const vrRipplePool::Ripple& r : list) {
                    // A negative atom reads as a large one.
                    if (kChecked && static_cast<size_t>(static_cast<unsigned>(r.atom)) >= na)
                        continue;
                    const uint64_t e = (static_cast<uint64_t>(r.code) + 1) | classPart;
                    uint64_t& word = words[static_cast<size_t>(r.atom)];
                    const int n = static_cast<int>(word >> kCountShift);
                    const uint64_t medley = word & kEntries;
                    // The top entry; an empty medley reads 0, below every entry, whatever the
                    // shift (its count is masked to the machine's own range).
                    const uint64_t top = (medley >> ((12 * n - 12) & 63)) & 0xFFF;
                    // Sources come in class order, so an entry usually goes on top. The digit
                    // above the top one is empty, so adding sets it and counts the entry; a
                    // first reach is the same addition to an empty word. Whether a reach is the
                    // first follows the molecule's shape, which no branch predicts: the atom is
                    // written to the next place every time and counted only then.
                    if (n < 5 && e >= top) {
                        hit[numReached] = r.atom;
                        numReached += n == 0;
                        word += (e << (12 * n)) + (uint64_t(1) << kCountShift);
                        continue;
                    }
                    if (n >= 6 || (n == 5 && e >= top)) {
                        exact = false;
                        continue;
                    }
                    // Insert after the entries not larger than e; a fifth digit pushed out is lost.
                    int slot = 0;
                    while (slot < std::min(n, 5) && ((medley >> (12 * slot)) & 0xFFF) <= e)
                        ++slot;
                    const uint64_t low = slot == 0 ? 0 : medley & ((uint64_t(1) << (12 * slot)) - 1);
                    const uint64_t high = (medley >> (12 * slot)) << (12 * (slot + 1));
                    if (n == 5)
                        exact = false;
                    word =
                        ((low | (e << (12 * slot)) | high) & kEntries) | (static_cast<uint64_t>(n + 1) << kCountShift);
                }
            }
        }
    };
    const bool checked = m_ripples.NeighbourLimit() > na;
    if (m_orbits.Lean())
        checked ? send.template operator()<true, true>() : send.template operator()<false, true>();
    else
        checked ? send.template operator()<true, false>() : send.template operator()<false, false>();
    if (!incremental) {
        // The classes of the reached atoms are listed for the repartition unless they stand alone
        // (atoms standing alone for good among them), which the repartition would pass over;
        // without a branch on the class size, which follows the molecule's shape.
        const int* const labels = m_orbits.AtomLabels();
        const int* const labelHandles = m_orbits.Lean() ? m_orbits.LabelHandles() : nullptr;
        for (size_t i = 0; i < numReached; ++i) {
            int h = labels[static_cast<size_t>(hit[i])];
            if (labelHandles && h >= 0)
                h = labelHandles[static_cast<size_t>(h)];
            const int at = h < 0 ? 0 : h;
            const uint64_t listed = static_cast<uint64_t>(h >= 0) & static_cast<uint64_t>(m_orbits.CellSize(at) >= 2);
            marks[static_cast<unsigned>(at) >> 6] |= listed << (at & 63);
        }
    }
    gvrSym_numRippleOps_soft.current += rippleOps;
    if (!incremental) {
        m_orbits.StartLineage();
        m_orbits.RepartitionFromPassWords(medleys, marks, numMarks);
    } else {
        // What the classes left out send to an atom, added to its word (never more than five
        // entries: the graph was checked for that).
        const auto addLeftOut = [&](uint64_t word, int atom) {
            for (const vrRipplePool::Ripple& r : m_ripples.GetRipples(atom)) {
                if (static_cast<size_t>(static_cast<unsigned>(r.atom)) >= na)
                    continue;
                const int h = m_orbits.HandleOfAtom(r.atom);
                if (h < 0)
                    continue;
                const int rank = leftOut[static_cast<size_t>(h)];
                if (rank < 0)
                    continue;
                const uint64_t e = (static_cast<uint64_t>(r.code) + 1) | (static_cast<uint64_t>(rank % 256) << 4);
                const int n = static_cast<int>(word >> kCountShift);
                int slot = n;
                while (slot > 0 && ((word >> (12 * (slot - 1))) & 0xFFF) > e)
                    --slot;
                const uint64_t medley = word & kEntries;
                const uint64_t low = slot == 0 ? 0 : medley & ((uint64_t(1) << (12 * slot)) - 1);
                const uint64_t high = (medley >> (12 * slot)) << (12 * (slot + 1));
                word = ((low | (e << (12 * slot)) | high) & kEntries) | (static_cast<uint64_t>(n + 1) << kCountShift);
            }
            return word;
        };
        // The reached members of classes that could split, by class, and each such class's word
        // for its members nobody reached.
        std::vector<uint64_t>& reachedKeys = m_scratch.reachedKeys;
        std::vector<uint64_t>& restWords = m_scratch.restWords;
        reachedKeys.clear();
        if (restWords.size() < static_cast<size_t>(before))
            restWords.resize(static_cast<size_t>(before));
        for (size_t i = 0; i < numReached; ++i) {
            const int a = hit[i];
            const int h = m_orbits.HandleOfAtom(a);
            if (h < 0 || m_orbits.CellSize(h) < 2)
                continue;
            reachedKeys.push_back((static_cast<uint64_t>(h) << 32) | static_cast<uint32_t>(a));
        }
        std::sort(reachedKeys.begin(), reachedKeys.end());
        for (size_t i = 0; i < reachedKeys.size();) {
            const int h = static_cast<int>(reachedKeys[i] >> 32);
            size_t end = i + 1;
            while (end < reachedKeys.size() && static_cast<int>(reachedKeys[end] >> 32) == h)
                ++end;
            const int* const cell = m_orbits.CellBegin(h);
            const int size = m_orbits.CellSize(h);
            if (end - i < static_cast<size_t>(size)) {
                int j = 0;
                while (words[static_cast<size_t>(cell[j])] != 0)
                    ++j;
                restWords[static_cast<size_t>(h)] = addLeftOut(0, cell[j]);
            }
            i = end;
        }
        for (const uint64_t key : reachedKeys) {
            const size_t a = key & 0xFFFFFFFFu;
            words[a] = addLeftOut(words[a], static_cast<int>(a));
        }
        ++gvrSym_numPasses_lean.current;
        m_orbits.StartLineage();
        m_orbits.RepartitionFromReachedWords(medleys, reachedKeys.data(), reachedKeys.size(), restWords.data());
    }
    m_equitable = m_incrementalGraph && exact && (!touchedOnly || equitableBefore || m_passAfterSplit);
    return m_orbits.NumOrbits() > before;
}

bool vrIterativePartition::Execute_OneHardPass()
{
    m_equitable = false;
    if (m_orbits.IsDiscrete())
        return false;
    ++gvrSym_numPasses_hard.current;
    const size_t na = static_cast<size_t>(m_mol.GetNA());
    std::vector<std::vector<uint32_t>>& medleys = m_scratch.hardMedleys;
    if (medleys.size() < na)
        medleys.resize(na);
    const int count = m_orbits.NumOrbits();
    for (int j = 0; j < count; ++j) {
        const int handle = m_orbits.GetHandle(j);
        const int* const cell = m_orbits.CellBegin(handle);
        for (int i = 0; i < m_orbits.CellSize(handle); ++i)
            medleys[static_cast<size_t>(cell[i])].assign(1, static_cast<uint32_t>(j) & 0xFFFF);
    }
    // The classes of the reached atoms, atoms standing alone for good left out, are marked as
    // the atoms are reached.
    vrSet handles(std::max(count, 1));
    const vrSet& spent = m_orbits.SpentSingletons();
    for (int j = 0; j < count; ++j) {
        const int handle = m_orbits.GetHandle(j);
        const int* const cell = m_orbits.CellBegin(handle);
        for (int i = 0; i < m_orbits.CellSize(handle); ++i)
            for (const vrRipplePool::Ripple& r : m_ripples.GetRipples(cell[i])) {
                ++gvrSym_numRippleOps_hard.current;
                if (r.atom < 0 || static_cast<size_t>(r.atom) >= na)
                    continue;
                const int reached = m_orbits.HandleOfAtom(r.atom);
                if (reached < 0)
                    continue;
                medleys[static_cast<size_t>(r.atom)].push_back((static_cast<uint32_t>(j) & 0xFFFF) |
                                                               (static_cast<uint32_t>(r.code) << 16));
                if (!spent.IsMem(r.atom))
                    handles.SetMem(reached);
            }
    }
    m_orbits.RepartitionFromMedleys_Hard(medleys, &handles);
    return m_orbits.NumOrbits() > count;
}

bool vrIterativePartition::ExecuteToCompletion(PassType type, bool afterSplit)
{
    m_timedOut = false;
    m_equitable = false;
    m_passAfterSplit = false;
    if (m_orbits.IsDiscrete())
        return false;
    // Lean passes may leave cells out of order; whoever reads them next expects them in order.
    struct SortAtEnd {
        vrOrbits& orbits;
        ~SortAtEnd() { orbits.EndRefinement(); }
    } sortAtEnd{m_orbits};
    if (!m_orbits.Lean()) {
        m_incrementalGraph = false;
    } else if (m_checkedGeneration != m_ripples.Generation()) {
        m_incrementalGraph = RipplesMirroredAndFew();
        m_checkedGeneration = m_ripples.Generation();
    }
    const int before = m_orbits.NumOrbits();
    qkTimeout_Base* limit = m_mol.GetTimeout();
    bool touchedOnly = false;
    // After a split of an equitable partition the first pass needs to hear only the touched
    // classes (the split ones among them). Each atom of a class hears the same from every other
    // class, so what splits the class, and the order of its parts, is what it hears from the
    // touched classes: a pass from every class would add the same entries to each member's
    // word, which leaves their order as it was, as long as no word drops an entry (five
    // at most) and no class rank wraps (256 classes at most). Colours split classes of their
    // own accord, so they keep the full pass.
    bool afterSplitPass =
        afterSplit && s_touchedAfterSplit && m_orbits.NumOrbits() <= 256 && !m_orbits.GetColorManager().HasColorData();
    // The clock is read before the first pass and then before every fourth: on small molecules
    // reading it costs a fair share of a pass, and three passes more past the limit cost little.
    unsigned passes = 0;
    for (;;) {
        if (PartitionFromSingletons(touchedOnly) && m_orbits.IsDiscrete())
            break;
        bool exact = false;
        bool done = false;
        for (;;) {
            bool keepGoing = true;
            if (passes++ % 4 == 0) {
                try {
                    keepGoing = !limit || limit->KeepGoing(false);
                } catch (const qkTimer::Timeout&) {
                    keepGoing = false;
                }
            }
            if (!keepGoing) {
                m_timedOut = true;
                return false;
            }
            // Only a pass from the touched classes needs them back when it splits nothing (the
            // first after a split stands for a full pass, which leaves none).
            if (touchedOnly)
                m_keptTouched = m_orbits.TouchedHandles();
            m_passAfterSplit = afterSplitPass;
            gvrSym_numPasses_afterSplit.current += afterSplitPass;
            const bool split = Execute_OneSoftPass(touchedOnly || afterSplitPass, exact);
            m_passAfterSplit = afterSplitPass = false;
            if (!split) {
                if (touchedOnly)
                    m_orbits.TouchedHandles() = m_keptTouched;
                if (!m_orbits.ApplyColor(m_mol))
                    break;
            }
            if (m_orbits.IsDiscrete() || (PartitionFromSingletons(true) && m_orbits.IsDiscrete())) {
                done = true;
                break;
            }
            touchedOnly = true;
        }
        if (done || type == kSoftOnly || exact)
            break;
        if (!Execute_OneHardPass()) {
            ++gvrSym_numHardPassesNotActed.current;
            break;
        }
        ++gvrSym_numHardPassesActed.current;
        touchedOnly = true;
    }
    return m_orbits.NumOrbits() > before;
}

void vrIterativePartition::FreeExtraMemory()
{
    // A large molecule's medleys would stay with the thread: they go.
    if (m_scratch.softMedleys.size() + m_scratch.hardMedleys.size() <= 2 * 1024)
        return;
    std::vector<uint64_t>().swap(m_scratch.softMedleys);
    std::vector<std::vector<uint32_t>>().swap(m_scratch.hardMedleys);
}
