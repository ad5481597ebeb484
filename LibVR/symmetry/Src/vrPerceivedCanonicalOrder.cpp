#include "vrPerceivedCanonicalOrder.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrBond.h"
#include "vrLentVector.h"
#include "vrMolecule.h"
#include "vrOrbits.h"
#include "vrServices.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cstdint>

namespace {

// Room for an order's four lists, kept per thread from one order to the next: every code makes
// an order, and its lists would otherwise take four blocks of the allocator each time. Like a
// lent list: one spare per list, none past kKeep elements, none under the address sanitizer.
struct SpareOrderLists {
    std::vector<int> lists[4];
    ~SpareOrderLists();
};
// Set once the thread's spares are gone (an order may outlive them at the thread's end); a
// plain flag stays readable after that.
thread_local bool tSparesGone = false;
SpareOrderLists::~SpareOrderLists() { tSparesGone = true; }
SpareOrderLists& Spares()
{
    thread_local SpareOrderLists spares;
    return spares;
}
#ifdef VR_LENT_VECTOR_KEEPS_NOTHING
constexpr size_t kKeep = 0;
#else
constexpr size_t kKeep = 4096;
#endif

}  // namespace

vrPerceivedCanonicalOrder::vrPerceivedCanonicalOrder(const vrMolecule& mol, unsigned criteria, const vrSet* atoms,
                                                     const vrSet* bonds, unsigned short version, bool canonicalizeNow)
{
    m_symmetry = &m_ownedSymmetry.emplace(mol, criteria, atoms, bonds, version, static_cast<const vrSetArray*>(nullptr),
                                          nullptr);
    // Nobody else asks this symmetry for its partition: tie-breaking need not copy it.
    m_ownedSymmetry->LetTieBreakingUseThePartition();
    if (canonicalizeNow)
        Canonicalize();
}

vrPerceivedCanonicalOrder::vrPerceivedCanonicalOrder(vrSymmetry& symmetry, bool canonicalizeNow)
{
    m_symmetry = &symmetry;
    if (canonicalizeNow)
        Canonicalize();
}

vrPerceivedCanonicalOrder::~vrPerceivedCanonicalOrder()
{
    if (tSparesGone || kKeep == 0)
        return;
    SpareOrderLists& spares = Spares();
    std::vector<int>* const lists[4] = {&m_atomMap, &m_atomOrder, &m_bondOrder, &m_bondMap};
    for (int k = 0; k < 4; ++k) {
        const size_t room = lists[k]->capacity();
        if (room <= kKeep && room > spares.lists[k].capacity()) {
            lists[k]->clear();
            lists[k]->swap(spares.lists[k]);
        }
    }
}

bool vrPerceivedCanonicalOrder::Canonicalize()
{
    if (m_canonicalized)
        return true;
    if (!m_symmetry)
        return false;
    try {
        if (!ComputeVectors()) {
            m_atomOrder.clear();
            m_bondOrder.clear();
            m_atomMap.clear();
            m_bondMap.clear();
            return false;
        }
    } catch (const qkTimer::Timeout&) {
        // Past the time limit there is no order; any other error reaches the caller.
        m_atomOrder.clear();
        m_bondOrder.clear();
        m_atomMap.clear();
        m_bondMap.clear();
        m_canonicalized = false;
        return false;
    }
    return true;
}

namespace {

// The bond order that the scores of ComputeVectors sort to, without the sort (a sort of a few
// dozen keys mispredicts about once a key), for an order of every atom: the atoms from the top
// rank down, each with its bonds to lower-ranked atoms, those by the other end's rank from the
// top down and a pair's bonds in bond order. Each bond is met at its higher-ranked end; false,
// leaving the order to the sort, when a bond is met nowhere (an undefined one, a loop) or an
// atom has more than a few bonds.
bool CanonicalBondOrderFromRanks(const vrMolecule& mol, int n, int nb, const std::vector<int>& atomOrder,
                                 const std::vector<int>& atomMap, std::vector<int>& bondOrder,
                                 std::vector<int>& bondMap)
{
    const vrAdj& adj = *mol.GetAdjInfo();
    bondOrder.resize(static_cast<size_t>(nb));
    bondMap.assign(static_cast<size_t>(nb), -1);
    constexpr int kFew = 8;
    int written = 0;
    for (int p = n - 1; p >= 0; --p) {
        const vrAdj::Atchs& at = adj.GetAtchs(atomOrder[static_cast<size_t>(p)]);
        const int count = at.Count();
        if (count > kFew)
            return false;
        // (rank from the top, bond) in one word; each neighbour is written, and counted only when
        // it ranks lower, without a branch on the ranks.
        uint64_t lower[kFew];
        int c = 0;
        for (int j = 0; j < count; ++j) {
            const int r = atomMap[static_cast<size_t>(at.Atom(j))];
            lower[c] =
                (static_cast<uint64_t>(static_cast<uint32_t>(n - 1 - r)) << 32) | static_cast<uint32_t>(at.Bond(j));
            c += r < p;
        }
        for (int i = 1; i < c; ++i) {
            const uint64_t x = lower[i];
            int j = i;
            for (; j > 0 && x < lower[j - 1]; --j)
                lower[j] = lower[j - 1];
            lower[j] = x;
        }
        if (written + c > nb)
            return false;
        for (int i = 0; i < c; ++i) {
            const int b = static_cast<int>(static_cast<uint32_t>(lower[i]));
            bondOrder[static_cast<size_t>(written)] = b;
            bondMap[static_cast<size_t>(b)] = written++;
        }
    }
    return written == nb;
}

}  // namespace

bool vrPerceivedCanonicalOrder::ComputeVectors()
{
    vrSymmetry& symmetry = *m_symmetry;
    symmetry.Perceive();
    if (!symmetry.IsAvailable())
        return false;
    // The empty lists take the room a finished order of this thread left.
    if (!tSparesGone) {
        SpareOrderLists& spares = Spares();
        std::vector<int>* const lists[4] = {&m_atomMap, &m_atomOrder, &m_bondOrder, &m_bondMap};
        for (int k = 0; k < 4; ++k)
            if (lists[k]->capacity() == 0)
                lists[k]->swap(spares.lists[k]);
    }
    // A kept symmetry gives the same order from the same cells: read it as it was left.
    if (const vrSymmetry::KeptOrder* kept = m_ownedSymmetry ? nullptr : symmetry.GetKeptOrder()) {
        ++m_timesComputed;
        m_canonicalized = true;
        using L = vrSymmetry::KeptOrder;
        m_atomMap.assign(kept->Begin(L::kAtomMap), kept->End(L::kAtomMap));
        m_atomOrder.assign(kept->Begin(L::kAtomOrder), kept->End(L::kAtomOrder));
        m_bondOrder.assign(kept->Begin(L::kBondOrder), kept->End(L::kBondOrder));
        m_bondMap.assign(kept->Begin(L::kBondMap), kept->End(L::kBondMap));
        return true;
    }
    const vrMolecule& mol = symmetry.GetStructure();
    thread_local std::vector<int> positions;
    const int cells = symmetry.CanonicalPositions(positions);
    const vrSet& reduced = symmetry.ReducedAtoms();
    const vrSet& reducedBonds = symmetry.ReducedBonds();
    const int na = mol.GetNA(), nb = mol.GetNB();
    const int n = reduced.Count();
    // Every reduced atom must stand alone in its cell.
    if (cells != n)
        return false;
    ++m_timesComputed;
    m_canonicalized = true;

    // Usually every atom is reduced: then no atom or bond end needs the membership test.
    const bool everyAtom = n == na && (na == 0 || reduced.LastMem() == na - 1);
    int next = n;
    m_atomOrder.assign(static_cast<size_t>(n), -1);
    if (everyAtom) {
        // Each atom stands alone in its cell: map and order in one walk, every map entry written.
        m_atomMap.resize(static_cast<size_t>(na));
        int* const map = m_atomMap.data();
        int* const order = m_atomOrder.data();
        const int* const position = positions.data();
        for (int a = 0; a < na; ++a) {
            const int p = position[a] >= 0 ? position[a] : next++;
            map[a] = p;
            if (p < n)
                order[p] = a;
        }
    } else {
        m_atomMap.assign(static_cast<size_t>(na), -1);
        for (int a = 0; a < na; ++a) {
            if (reduced.IsMem(a) && positions[static_cast<size_t>(a)] >= 0)
                m_atomMap[static_cast<size_t>(a)] = positions[static_cast<size_t>(a)];
            else
                m_atomMap[static_cast<size_t>(a)] = next++;
        }
        reduced.ForEachMember([&](int a) { m_atomOrder[static_cast<size_t>(m_atomMap[static_cast<size_t>(a)])] = a; });
    }

    // Every bond reduced, as is usual: a plain count, and no bond is left to number after.
    const bool everyBond = reducedBonds.Count() == nb && (nb == 0 || reducedBonds.LastMem() == nb - 1);
    if (!everyAtom || !everyBond ||
        !CanonicalBondOrderFromRanks(mol, n, nb, m_atomOrder, m_atomMap, m_bondOrder, m_bondMap)) {
        // A bond scores by the ranks of its two atoms, the larger weighing most; a bond whose lower
        // atom is outside the reduced atoms (or an undefined bond) scores 0. Higher scores first,
        // equal scores in bond order: one key per bond, the score reversed above the bond, sorts
        // with a single comparison. Lent per thread: every code of a molecule asks for its order.
        struct KeyTag;
        vrLentVector<uint64_t, KeyTag> keyList;
        std::vector<uint64_t>& keys = *keyList;
        keys.resize(static_cast<size_t>(reducedBonds.Count()));
        uint64_t* key = keys.data();
        const auto keyBond = [&](int b) {
            int score = 0;
            if (const vrBond* bond = mol.GetBond(b)) {
                const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
                if (everyAtom || reduced.IsMem(std::min(a1, a2))) {
                    const int r1 = m_atomMap[static_cast<size_t>(a1)], r2 = m_atomMap[static_cast<size_t>(a2)];
                    score = std::max(r1, r2) * n + std::min(r1, r2);
                }
            }
            const uint32_t descending = ~(static_cast<uint32_t>(score) ^ 0x80000000u);
            *key++ = (static_cast<uint64_t>(descending) << 32) | static_cast<uint32_t>(b);
        };
        if (everyBond) {
            for (int b = 0; b < nb; ++b)
                keyBond(b);
        } else {
            reducedBonds.ForEachMember(keyBond);
        }
        std::sort(keys.begin(), keys.end());
        m_bondOrder.resize(keys.size());
        m_bondMap.assign(static_cast<size_t>(nb), -1);
        for (size_t k = 0; k < keys.size(); ++k) {
            const int b = static_cast<int>(static_cast<uint32_t>(keys[k]));
            m_bondOrder[k] = b;
            m_bondMap[static_cast<size_t>(b)] = static_cast<int>(k);
        }
        if (!everyBond) {
            int nextBond = static_cast<int>(keys.size());
            for (int b = 0; b < nb; ++b)
                if (m_bondMap[static_cast<size_t>(b)] < 0)
                    m_bondMap[static_cast<size_t>(b)] = nextBond++;
        }
    }
    // An owned symmetry goes with this order; a kept one serves the molecule's next code.
    if (!m_ownedSymmetry)
        symmetry.KeepOrder(m_atomMap, m_atomOrder, m_bondOrder, m_bondMap);
    return true;
}

void vrInstallCanonicalOrdering()
{
    vrServices::CanonicalOrder().Install([](const vrMolecule& mol, unsigned criteria, const vrSet* atoms,
                                            const vrSet* bonds, unsigned short version, bool now) {
        auto order = std::make_unique<vrPerceivedCanonicalOrder>(mol, criteria, atoms, bonds, version, now);
        if (now && !order->IsCanonicalized())
            vrErr::Throw(2210, "canonical order is not available");
        return order;
    });
}
