/*
 * Finds the rings of a molecule, groups them into blocks and answers questions about them. Build
 * drives the work: RingMaster finds the rings of each fragment, FindRBlocks joins those that share
 * bonds, and later passes mark necklaces, extended rings and bridged rings. A ring is known by its
 * position in m_rings, and the ring sets hold such positions, so reordering goes through
 * SwapRingsInSameFrag. Some const queries append composite rings or fill caches, and the ring
 * index has to be forgotten when existing rings change.
 */
#include "vrRingInfo.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrFragInfo.h"
#include "vrGaussianRingEliminator.h"
#include "vrMolecule.h"
#include "vrRingNetwork.h"
#include "vrServices.h"
#include "vrThreadScratch.h"

#include "qkTimer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The core's time limit for ring perception when the molecule has none running.
constexpr int kDefaultTimeLimitMs = 15000;
// Bounds the restarts in DeriveSSSR_FromWelch, each of which follows the replacement of a ring by
// a smaller one.
constexpr int kMaxWelchPasses = 100001;

// Number of independent rings in one connected fragment: naphthalene has 11 bonds between its 10
// carbons, so 11 - 10 + 1 = 2.
int Cyclomatic(int bonds, int atoms) { return bonds - atoms + 1; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifetime

vrRingInfo::vrRingInfo(const vrAdj& adj, PerceptionType type)
    : m_mol(adj.GetMolecule())
    , m_perceptionType(type)
    , m_numAtoms(adj.GetNumAtoms())
    , m_numBonds(adj.GetNumBonds())
    , m_adj(&adj)
{
    // Only sets up empty results; no ring is found until Build runs.
    Reset();
}

// Copies the results for a molecule that must number its atoms and bonds the same way. Ring
// objects and rare sets are cloned, as each object owns its own. The adjacency pointer starts null
// so that it comes from newParent, and the ring index and neighbour cache are left out to be
// filled again on demand.
vrRingInfo::vrRingInfo(const vrRingInfo& other, const vrMolecule* newParent)
    : vrObject(other)
    , m_mol(newParent)
    , m_perceptionType(other.m_perceptionType)
    , m_numAtoms(other.m_numAtoms)
    , m_numBonds(other.m_numBonds)
    , m_complete(other.m_complete)
    , m_adj(nullptr)
    , m_fragFirst(other.m_fragFirst)
    , m_fragLast(other.m_fragLast)
    , m_blocks(other.m_blocks)
    , m_ringBlock(other.m_ringBlock)
    , m_ringAtoms(other.m_ringAtoms)
    , m_ringBonds(other.m_ringBonds)
    , m_sssr(other.m_sssr)
    , m_extended(other.m_extended)
    , m_perceived(other.m_perceived)
    , m_composite(other.m_composite)
    , m_allRings(other.m_allRings)
    , m_composing(other.m_composing)
    , m_compositeLevel(other.m_compositeLevel)
    , m_chainLinkBonds(other.m_chainLinkBonds)
    , m_fusionBonds(other.m_fusionBonds)
    , m_rare(other.m_rare ? std::make_unique<RareSets>(*other.m_rare) : nullptr)
    , m_noAtoms(other.m_noAtoms)
    , m_noBonds(other.m_noBonds)
    , m_noRings(other.m_noRings)
    , m_necklaces(other.m_necklaces)
{
    m_rings.reserve(other.m_rings.size());
    for (const auto& ring : other.m_rings)
        m_rings.push_back(std::make_unique<vrRing>(*ring));
}

vrRingInfo::~vrRingInfo() = default;

std::unique_ptr<vrRingInfo> vrRingInfo::CopyFor(const vrMolecule* newParent) const
{
    return std::make_unique<vrRingInfo>(*this, newParent);
}

// A copy has no adjacency yet and fetches its molecule's on first use, so m_mol must be valid by
// then.
const vrAdj& vrRingInfo::Adj() const
{
    if (!m_adj)
        m_adj = m_mol->GetAdjInfo();
    return *m_adj;
}

void vrRingInfo::Reset()
{
    m_rings.clear();
    m_fragFirst.clear();
    m_fragLast.clear();
    m_blocks.clear();
    m_ringBlock.clear();
    m_ringAtoms = vrSet(m_numAtoms);
    m_ringBonds = vrSet(m_numBonds);
    m_sssr = vrSet();
    m_extended = vrSet();
    m_perceived = vrSet();
    m_composite = vrSet();
    m_allRings = vrSet();
    m_composing.clear();
    m_compositeLevel = 0;
    m_chainLinkBonds = vrSet(m_numBonds);
    m_fusionBonds = vrSet(m_numBonds);
    m_rare.reset();
    m_noAtoms = &vrSet::EmptyOfSize(m_numAtoms);
    m_noBonds = &vrSet::EmptyOfSize(m_numBonds);
    // The ring sets above start at the default set size, and the shared empty ring set has to
    // match it until FindBridgedRings sets the real ring count.
    m_noRings = &vrSet::EmptyOfSize(vrSet().Size());
    m_necklaces.clear();
    m_adjacentCache.clear();
    m_adjacentCached.clear();
    ForgetRingIndex();
    m_complete = false;
}

// ---------------------------------------------------------------------------------------------
// Build

void vrRingInfo::Build() { Build(nullptr); }

// Discards earlier results and perceives all rings anew. A time-out thrown by a pass leaves
// partial results behind, but m_complete is then still false: Reset clears it and only the end of
// this method sets it.
void vrRingInfo::Build(qkTimeout_Base* limit)
{
    // The molecule's running limit, or the given one, or the default installed for this build.
    vrMoleculeOrReaction::InstallTimeout guard;
    // Declared before the scope below, so it is destroyed only after m_limit, which may point to
    // it, has been set to null.
    qkTimeout fallback(kDefaultTimeLimitMs, false);
    struct LimitScope {
        qkTimeout_Base*& slot;
        ~LimitScope() { slot = nullptr; }
    } scope{m_limit};
    if (m_mol)
        m_limit = limit ? guard.Install(m_mol, limit, true) : guard.Install(m_mol, -1, false);
    else
        m_limit = limit ? limit : &fallback;

    Reset();
    m_allFragmentsComplete = true;
    // Drops the lists on every way out, exceptions included, because they serve only the passes
    // run from here.
    struct ListsScope {
        vrRingInfo& info;
        ~ListsScope()
        {
            info.m_listsKept = false;
            info.m_lists.clear();
            info.m_lists.shrink_to_fit();
        }
    } lists{*this};
    m_lists.clear();
    // Small sets live inside the object and are walked as fast as lists.
    m_listsKept = std::max(m_numAtoms, m_numBonds) > 256;
    RingMaster(kAutoAlgorithm);
    KeepListsUpTo(m_rings.size());
    if (!m_rings.empty()) {
        // Comes before the necklaces, whose sort by block reads the block numbers set here.
        FindRBlocks();
        if (m_perceptionType != kPerceiveBasic)
            IdentifyNecklaces();
        // This is the final order. A swap carries along the lists, types, blocks and necklaces,
        // but not m_composing or the bridged-ring sets, so both of those are worked out only after
        // this sort.
        Sort(kBySize);
        CharacterizeExtendedRings();
        if (m_perceptionType != kPerceiveBasic)
            FindBridgedRings();
        m_perceived = vrSet(GetNumRings());
        m_perceived.FillRange(0, GetNumRings() - 1);
        m_allRings = m_perceived;
    }
    m_complete = m_allFragmentsComplete;
    LetGoOfEmptyRareSets();
}

// Makes the seldom-filled sets on first use, with the sizes of the shared empty sets that stood
// for them until then. The initialiser goes by position, so the sizes must follow the order of the
// members of RareSets.
vrRingInfo::RareSets& vrRingInfo::Rare()
{
    if (!m_rare) {
        const int atoms = m_noAtoms->Size(), bonds = m_noBonds->Size(), rings = m_noRings->Size();
        m_rare = std::make_unique<RareSets>(
            RareSets{vrSet(atoms), vrSet(bonds), vrSet(rings), vrSet(bonds), vrSet(atoms), vrSet(atoms), vrSet(rings)});
    }
    return *m_rare;
}

void vrRingInfo::LetGoOfEmptyRareSets()
{
    if (!m_rare)
        return;
    const RareSets& r = *m_rare;
    // A single member, or one set larger than the present maximum size, is enough to keep the
    // whole group.
    for (const vrSet* s : {&r.spiroAtoms, &r.multiFusionBonds, &r.bridgedRings, &r.bridgeBonds, &r.bridgeheadAtoms,
                           &r.allBridgeheadAtoms, &r.allBridgedRings})
        if (!s->IsEmpty() || s->Size() > vrSet::MaxSize())
            return;
    // Each kind of set must have one size, which the shared empty sets then stand for.
    const int atoms = r.spiroAtoms.Size(), bonds = r.bridgeBonds.Size(), rings = r.bridgedRings.Size();
    if (r.bridgeheadAtoms.Size() != atoms || r.allBridgeheadAtoms.Size() != atoms ||
        r.multiFusionBonds.Size() != bonds || r.allBridgedRings.Size() != rings)
        return;
    m_noAtoms = &vrSet::EmptyOfSize(atoms);
    m_noBonds = &vrSet::EmptyOfSize(bonds);
    m_noRings = &vrSet::EmptyOfSize(rings);
    m_rare.reset();
}

vrSet vrRingInfo::AtomsOfBonds(const vrSet& bonds) const
{
    vrSet atoms(m_numAtoms);
    const vrMolecule& mol = *m_mol;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        atoms.SetMem(bond->GetAtom1());
        atoms.SetMem(bond->GetAtom2());
    }
    return atoms;
}

// Removes the chains that hang off the cyclic part, leaving ring atoms and the links between
// ring systems; returns the pruned bonds.
vrSet vrRingInfo::PruneFragment(vrSet& atoms, vrSet& bonds) const
{
    // Starts at each atom with one neighbour and walks inwards, removing atoms that have a single
    // neighbour left. At a branch with more left it stops; when the other side chains are gone,
    // the walk along the last one passes through. RingMaster leaves out fragments without a cycle,
    // so a walk ends at a ring atom or at such a branch.
    const vrAdj& adj = Adj();
    const vrSet all = atoms;
    for (int a = all.NextMem(-1); a >= 0; a = all.NextMem(a)) {
        if (adj.GetAtchs(a).Count() != 1)
            continue;
        int current = a;
        for (;;) {
            const vrAdj::Atchs& at = adj.GetAtchs(current);
            int next = -1, bond = -1, left = 0;
            for (int k = 0; k < at.Count(); ++k)
                if (atoms.IsMem(at.Atom(k))) {
                    ++left;
                    next = at.Atom(k);
                    bond = at.Bond(k);
                }
            if (left != 1 || !atoms.IsMem(current))
                break;
            atoms.SetMem(current, false);
            bonds.SetMem(bond, false);
            current = next;
        }
    }
    return bonds;
}

void vrRingInfo::RingMaster(RingAlgorithm algorithm)
{
    const vrAdj& adj = Adj();
    const vrFragInfo& frags = *adj.GetFragInfo();
    const int numFrags = frags.GetNumFrags();
    // Bonds plus fragments minus atoms is the number of independent rings in the whole molecule.
    // At zero there are none, and the sets stay as Reset left them, with no fragment ranges.
    if (m_numBonds + numFrags - m_numAtoms <= 0)
        return;

    m_fragFirst.assign(static_cast<size_t>(numFrags), 0);
    m_fragLast.assign(static_cast<size_t>(numFrags), -1);
    vrSet extendedFlags;
    vrSet prunedBonds(m_numBonds);
    std::unique_ptr<vrRingNetwork> network;
    for (int f = 0; f < numFrags; ++f) {
        const int first = GetNumRings();
        m_fragFirst[static_cast<size_t>(f)] = first;
        vrSet atoms = frags.AtomsOfFrags()[f];
        vrSet bonds = frags.BondsOfFrags()[f];
        atoms.Resize(m_numAtoms);
        bonds.Resize(m_numBonds);
        const int nA = atoms.Count(), nB = bonds.Count();
        // A connected fragment without a cycle has one atom more than it has bonds. Storing first
        // - 1 as its last ring marks an empty range.
        if (nB - nA < 0) {
            m_fragLast[static_cast<size_t>(f)] = first - 1;
            continue;
        }
        PruneFragment(atoms, bonds);
        prunedBonds += bonds;
        const int cyclomatic = Cyclomatic(bonds.Count(), atoms.Count());
        bool passing = algorithm == kMessagePassing;
        // The Welch route tries every subset of the independent rings, so each further ring
        // doubles its work.
        if (algorithm == kAutoAlgorithm)
            passing = cyclomatic > kMaxWelchRings;
        if (!passing) {
            DoWelch(atoms, bonds);
            // Only the rings just added for this fragment are reduced; those numbered below first
            // belong to earlier fragments.
            vrSet fundamental(GetNumRings());
            if (GetNumRings() > first)
                fundamental.FillRange(first, GetNumRings() - 1);
            DeriveSSSR_FromWelch(fundamental);
        } else {
            if (!network)
                network = std::make_unique<vrRingNetwork>(adj, m_limit);
            RunMessagePassing(*network, atoms, bonds, first);
        }
        int sssrCount = 0;
        for (int r = first; r < GetNumRings(); ++r)
            if (!m_extended.IsMem(r))
                ++sssrCount;
        // Extended rings are alternatives and do not count here. If the smallest set has another
        // number of rings than the fragment must have, Build reports the perception as incomplete.
        if (sssrCount != cyclomatic)
            m_allFragmentsComplete = false;
        m_fragLast[static_cast<size_t>(f)] = GetNumRings() - 1;
    }

    for (const auto& ring : m_rings) {
        m_ringAtoms += ring->atoms;
        m_ringBonds += ring->bonds;
    }
    // These bonds survived the pruning but lie in no ring, like the one between the two rings of
    // biphenyl.
    m_chainLinkBonds = prunedBonds - m_ringBonds;
    m_chainLinkBonds.Resize(m_numBonds);
    // Sized to the ring count first, so that the complement on the next line covers exactly the
    // rings found.
    m_extended.Resize(GetNumRings());
    m_sssr = ~m_extended;
    m_composing.assign(m_rings.size(), vrSet());
    m_ringBlock.assign(m_rings.size(), -1);
}

void vrRingInfo::KeepListsUpTo(size_t rings)
{
    if (!m_listsKept)
        return;
    // Lists are added in ring order, so that m_lists matches the front part of m_rings. Their
    // numbers rise, which the comparison of bond lists in SortRangeWithoutTies relies on.
    while (m_lists.size() < rings) {
        const vrRing& ring = *m_rings[m_lists.size()];
        RingLists lists;
        for (int a = ring.atoms.NextMem(-1); a >= 0; a = ring.atoms.NextMem(a))
            lists.atoms.push_back(a);
        for (int b = ring.bonds.NextMem(-1); b >= 0; b = ring.bonds.NextMem(b))
            lists.bonds.push_back(b);
        m_lists.push_back(std::move(lists));
    }
}

int vrRingInfo::AddRing(std::unique_ptr<vrRing> ring)
{
    ring->atoms.Resize(m_numAtoms);
    ring->bonds.Resize(m_numBonds);
    m_rings.push_back(std::move(ring));
    return GetNumRings() - 1;
}

int vrRingInfo::AddExtended(const vrSet& bonds, const vrSet& atoms)
{
    auto ring = std::make_unique<vrRing>();
    ring->atoms = atoms;
    ring->bonds = bonds;
    const int index = AddRing(std::move(ring));
    // The set may be smaller than the ring list, because rings of the smallest set are added
    // without touching it.
    if (m_extended.Size() <= index)
        m_extended.Resize(index + 1);
    m_extended.SetMem(index);
    return index;
}

// ---------------------------------------------------------------------------------------------
// Welch's method

void vrRingInfo::DoWelch(const vrSet& atoms, const vrSet& bonds)
{
    // As many bonds as atoms means one independent ring, and after pruning nothing but that ring
    // is left.
    if (bonds.Count() == atoms.Count()) {
        auto ring = std::make_unique<vrRing>();
        ring->atoms = atoms;
        ring->bonds = bonds;
        AddRing(std::move(ring));
        return;
    }
    const vrAlf& alf = *Adj().GetAlpha(false);
    std::vector<int> atomList;
    vrSetToVector(atoms, atomList);
    if (bonds.LastMem() < 64) {
        DoWelchInWords(alf, atomList, bonds);
        return;
    }
    std::vector<vrSet> rows;
    std::vector<int> pivot(atomList.size(), -1);
    rows.reserve(atomList.size());
    for (int a : atomList)
        rows.push_back(alf.BondsOfAtoms()[a] & bonds);

    vrSet chords = bonds;
    // Eliminates over exclusive or, with one row per atom holding its bonds. For a triangle with
    // bonds 0 = AB, 1 = BC, 2 = AC, row A takes pivot 0, row B becomes {1,2} and takes pivot 1,
    // and row C becomes empty. Bond 2 then finds no free row and stays a chord.
    for (int d = bonds.NextMem(-1); d >= 0; d = bonds.NextMem(d)) {
        size_t e = 0;
        while (e < rows.size() && !(pivot[e] < 0 && rows[e].IsMem(d)))
            ++e;
        if (e == rows.size())
            continue;
        pivot[e] = d;
        chords.SetMem(d, false);
        // The pivot bond is cleared from all other rows, also from those that already have a
        // pivot. The loop over the chords needs this, as it reads each ring straight from the
        // rows.
        for (size_t o = 0; o < rows.size(); ++o)
            if (o != e && rows[o].IsMem(d))
                rows[o] ^= rows[e];
    }
    // Each chord closes one ring together with the pivots of the rows that contain it. In the
    // triangle, chord 2 is in the rows of A and B, which add bonds 0 and 1.
    for (int f = chords.NextMem(-1); f >= 0; f = chords.NextMem(f)) {
        auto ring = std::make_unique<vrRing>();
        ring->bonds = vrSet(m_numBonds);
        ring->bonds.SetMem(f);
        for (size_t e = 0; e < rows.size(); ++e)
            if (pivot[e] >= 0 && rows[e].IsMem(f))
                ring->bonds.SetMem(pivot[e]);
        ring->atoms = AtomsOfBonds(ring->bonds);
        AddRing(std::move(ring));
    }
}

// The same elimination with each row in one word, for fragments whose bonds all number below
// 64: the pivots, chords and rings come out as the set rows give them.
void vrRingInfo::DoWelchInWords(const vrAlf& alf, const std::vector<int>& atomList, const vrSet& bonds)
{
    auto bit = [](int b) { return uint64_t{1} << b; };
    uint64_t all = 0;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        all |= bit(b);
    const size_t n = atomList.size();
    thread_local std::vector<uint64_t> rows;
    thread_local std::vector<int> pivot;
    rows.assign(n, 0);
    pivot.assign(n, -1);
    for (size_t e = 0; e < n; ++e) {
        const vrSet& row = alf.BondsOfAtoms()[atomList[e]];
        uint64_t word = 0;
        // Bonds from 64 upwards do not fit the word, and the caller has made sure that none of
        // them belongs to the fragment. Masking with all then drops the bonds pruned from it.
        for (int b = row.NextMem(-1); b >= 0 && b < 64; b = row.NextMem(b))
            word |= bit(b);
        rows[e] = word & all;
    }
    uint64_t chords = all;
    // Clearing the lowest set bit each time takes the bonds in rising order, as the set version
    // does.
    for (uint64_t rest = all; rest; rest &= rest - 1) {
        const int d = std::countr_zero(rest);
        const uint64_t m = bit(d);
        size_t e = 0;
        while (e < n && !(pivot[e] < 0 && (rows[e] & m)))
            ++e;
        if (e == n)
            continue;
        pivot[e] = d;
        chords &= ~m;
        const uint64_t pivotRow = rows[e];
        for (size_t o = 0; o < n; ++o)
            if (o != e && (rows[o] & m))
                rows[o] ^= pivotRow;
    }
    for (; chords; chords &= chords - 1) {
        const int f = std::countr_zero(chords);
        auto ring = std::make_unique<vrRing>();
        ring->bonds = vrSet(m_numBonds);
        ring->bonds.SetMem(f);
        for (size_t e = 0; e < n; ++e)
            if (pivot[e] >= 0 && (rows[e] & bit(f)))
                ring->bonds.SetMem(pivot[e]);
        ring->atoms = AtomsOfBonds(ring->bonds);
        AddRing(std::move(ring));
    }
}

// Reduces the fundamental rings to a smallest set by trying the sum of every subset. A sum smaller
// than a ring in it replaces that ring, and the rings stay independent because the replaced one is
// part of the sum. Take naphthalene's 10-bond perimeter and one 6-bond ring: they share 5 bonds,
// so the sum has 10 + 6 - 10 = 6 and replaces the perimeter.
void vrRingInfo::DeriveSSSR_FromWelch(const vrSet& ringSet)
{
    std::vector<int> fundamental;
    vrSetToVector(ringSet, fundamental);
    const size_t k = fundamental.size();
    if (k == 0)
        return;
    // The subset count grows as 2^k: callers send larger fragments to message passing.
    if (k > 30)
        vrErr::Throw(2210, "(Illegal set size)");
    // With k at most 30, the shift and the subset counter stay within 32 bits.
    const uint32_t subsets = (uint32_t{1} << k) - 1;
    std::vector<vrSet> candidates;
    for (int pass = 0; pass < kMaxWelchPasses; ++pass) {
        // Candidates were matched against the rings as they stood, so a replacement makes them
        // stale and the next pass collects them afresh.
        candidates.clear();
        bool replaced = false;
        for (uint32_t number = 1; number <= subsets && !replaced; ++number) {
            vrSet sum(m_numBonds);
            int members = 0;
            // The highest bit in use stands for the first ring: with k = 3, number 1 picks only
            // the third ring and number 6 the first two.
            for (size_t i = 0; i < k; ++i)
                if (number & (uint32_t{1} << (k - 1 - i))) {
                    sum ^= m_rings[static_cast<size_t>(fundamental[i])]->bonds;
                    ++members;
                }
            const int sumSize = sum.Count();
            for (size_t i = 0; i < k; ++i) {
                if (!(number & (uint32_t{1} << (k - 1 - i))))
                    continue;
                vrRing& m = *m_rings[static_cast<size_t>(fundamental[i])];
                const int size = m.Size();
                if (sumSize < size) {
                    m.bonds = sum;
                    m.atoms = AtomsOfBonds(sum);
                    // The number of rings stays the same, so IndexRings could not notice this
                    // change by itself.
                    ForgetRingIndex();
                    replaced = true;
                    break;
                }
                // A sum as large as a ring in it is an equally good choice and becomes an extended
                // ring. In bicyclo[2.2.2]octane two six-membered rings share 3 bonds, and 6 + 6 -
                // 6 = 6 gives the third. A subset of one ring is that ring itself and is left out.
                if (sumSize == size && members > 1 &&
                    std::find(candidates.begin(), candidates.end(), sum) == candidates.end())
                    candidates.push_back(sum);
            }
        }
        if (!replaced)
            break;
    }
    for (const vrSet& bonds : candidates)
        AddExtended(bonds, AtomsOfBonds(bonds));
}

// Records which smallest-set rings add up to each extended ring. One eliminator per block is
// loaded with the block's smallest set and then serves all its extended rings; a ring for which it
// finds no sum keeps an empty set.
void vrRingInfo::CharacterizeExtendedRings()
{
    m_composing.assign(m_rings.size(), vrSet());
    if (m_extended.IsEmpty())
        return;
    for (size_t block = 0; block < m_blocks.size(); ++block) {
        const vrSet extended = m_blocks[block] & m_extended;
        if (extended.IsEmpty())
            continue;
        const vrSet sssr = m_blocks[block] & m_sssr;
        vrGaussianRingEliminator eliminator(*this, &sssr, false);
        for (int r = extended.NextMem(-1); r >= 0; r = extended.NextMem(r)) {
            vrSet composing;
            if (eliminator.FindComposingRings(m_rings[static_cast<size_t>(r)]->bonds, composing)) {
                composing.Resize(GetNumRings());
                m_composing[static_cast<size_t>(r)] = composing;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Blocks and order

void vrRingInfo::FindRBlocks()
{
    if (AllListed())
        FindRBlocksWith<true>();
    else
        FindRBlocksWith<false>();
}

// Joins the smallest-set rings that share a bond into blocks by union-find, one fragment at a
// time, and then places the extended rings. Atoms where two rings meet without a common bond are
// only noted as spiro candidates, since the blocks must be final before they can be judged.
template <bool kListed>
void vrRingInfo::FindRBlocksWith()
{
    const int n = GetNumRings();
    m_ringBlock.assign(static_cast<size_t>(n), -1);
    m_blocks.clear();
    vrSet candidates(m_numAtoms);
    // Rings that meet are found through the rings of each atom and the first smallest-set ring
    // of each bond, not by trying every pair: a long fused strip would otherwise cost the square
    // of its length. Pairs are still met in the order of a pairwise pass, so the same pairs join
    // and the same atoms become spiro candidates.
    // The lists stay with the thread between calls: made anew they were most of this pass's
    // allocations. Every list is emptied here, since a time-out may have left them filled.
    thread_local std::vector<std::vector<int>> ringsOfAtom;
    thread_local std::vector<int> firstRingOfBond, neighbours, root, blockOfRoot;
    const vrThreadScratchRelease release(std::max(m_numAtoms, m_numBonds), ringsOfAtom, firstRingOfBond, neighbours,
                                         root, blockOfRoot);
    if (ringsOfAtom.size() < static_cast<size_t>(m_numAtoms))
        ringsOfAtom.resize(static_cast<size_t>(m_numAtoms));
    for (int a = 0; a < m_numAtoms; ++a)
        ringsOfAtom[static_cast<size_t>(a)].clear();
    firstRingOfBond.assign(static_cast<size_t>(m_numBonds), -1);
    for (size_t f = 0; f < m_fragFirst.size(); ++f) {
        const int first = m_fragFirst[f], last = m_fragLast[f];
        if (last < first)
            continue;
        // Brings the smallest-set rings to the front of the range, so that they run from first to
        // s and root can be indexed by i - first.
        SortRange(first, last, kSSSRFirst);
        int s = first - 1;
        while (s + 1 <= last && !m_extended.IsMem(s + 1))
            ++s;
        root.resize(static_cast<size_t>(s - first + 1));
        for (int i = first; i <= s; ++i)
            root[static_cast<size_t>(i - first)] = i;
        // Returns the ring that represents i's group, and points each ring on the way straight at
        // it to shorten later searches. root is thread_local, so the lambda reaches it without a
        // capture.
        const auto find = [first](int i) {
            int r = i;
            while (root[static_cast<size_t>(r - first)] != r)
                r = root[static_cast<size_t>(r - first)];
            while (root[static_cast<size_t>(i - first)] != r)
                i = std::exchange(root[static_cast<size_t>(i - first)], r);
            return r;
        };
        for (int i = first; i <= s; ++i) {
            EachMember<kListed>(i, false, [&](int a) {
                if (a < m_numAtoms)
                    ringsOfAtom[static_cast<size_t>(a)].push_back(i);
            });
            // Rings come in rising order and only an empty slot is filled, so the slot ends up
            // with the lowest-numbered ring of the bond.
            EachMember<kListed>(i, true, [&](int b) {
                if (b < m_numBonds && firstRingOfBond[static_cast<size_t>(b)] < 0)
                    firstRingOfBond[static_cast<size_t>(b)] = i;
            });
        }
        for (int i = first; i <= s; ++i) {
            const vrRing& ri = *m_rings[static_cast<size_t>(i)];
            const std::vector<int>* bondsI = kListed ? KeptList(i, true) : nullptr;
            neighbours.clear();
            EachMember<kListed>(i, false, [&](int a) {
                if (a < m_numAtoms)
                    for (int j : ringsOfAtom[static_cast<size_t>(a)])
                        if (j > i)
                            neighbours.push_back(j);
            });
            // A ring that shares several atoms with ring i was entered once for each of them.
            // Sorting also makes the partners come up in rising order.
            std::sort(neighbours.begin(), neighbours.end());
            neighbours.erase(std::unique(neighbours.begin(), neighbours.end()), neighbours.end());
            for (int j : neighbours) {
                // Rings already in one group need no join, and the atom where they meet cannot
                // separate two blocks.
                const int li = find(i), lj = find(j);
                if (li == lj)
                    continue;
                const vrRing& rj = *m_rings[static_cast<size_t>(j)];
                const bool shareBond = kListed
                    ? std::any_of(bondsI->begin(), bondsI->end(), [&rj](int b) { return rj.bonds.IsMem(b); })
                    : ri.bonds.Intersects(rj.bonds);
                if (shareBond) {
                    root[static_cast<size_t>(lj - first)] = li;
                } else if (const std::vector<int>* atomsI = kListed ? KeptList(i, false) : nullptr) {
                    // The lowest shared atom (the rings meet at one at least).
                    for (int a : *atomsI)
                        if (rj.atoms.IsMem(a)) {
                            candidates.SetMem(a);
                            break;
                        }
                } else {
                    candidates.SetMem((ri.atoms & rj.atoms).NextMem(-1));
                }
            }
        }
        // Blocks are numbered in the order of their lowest ring, counting on from the fragments
        // before.
        blockOfRoot.assign(static_cast<size_t>(s - first + 1), -1);
        for (int i = first; i <= s; ++i) {
            int& block = blockOfRoot[static_cast<size_t>(find(i) - first)];
            if (block < 0) {
                block = static_cast<int>(m_blocks.size());
                m_blocks.emplace_back(n);
            }
            m_blocks[static_cast<size_t>(block)].SetMem(i);
            m_ringBlock[static_cast<size_t>(i)] = block;
        }
        // An extended ring joins the block of the first smallest-set ring it shares a bond with.
        for (int e = last; e > s; --e) {
            int joined = -1;
            EachMember<kListed>(e, true, [&](int b) {
                if (b >= m_numBonds)
                    return;
                const int i = firstRingOfBond[static_cast<size_t>(b)];
                if (i >= 0 && (joined < 0 || i < joined))
                    joined = i;
            });
            // An extended ring that has no bond in common with the smallest set stays outside the
            // blocks, with -1 as its block number.
            if (joined >= 0) {
                const int block = m_ringBlock[static_cast<size_t>(joined)];
                m_ringBlock[static_cast<size_t>(e)] = block;
                m_blocks[static_cast<size_t>(block)].SetMem(e);
            }
        }
        // Empties only the entries this fragment has used, so that a molecule of many fragments
        // does not pay for all its atoms each time.
        for (int i = first; i <= s; ++i) {
            EachMember<kListed>(i, false, [&](int a) {
                if (a < m_numAtoms)
                    ringsOfAtom[static_cast<size_t>(a)].clear();
            });
            EachMember<kListed>(i, true, [&](int b) {
                if (b < m_numBonds)
                    firstRingOfBond[static_cast<size_t>(b)] = -1;
            });
        }
    }
    for (int a = candidates.NextMem(-1); a >= 0; a = candidates.NextMem(a)) {
        // Two rings that touched at this atom may have come into one block later through other
        // rings. The atom is spiro only if no single block contains all the smallest-set rings
        // that hold it.
        vrSet holding = GetAtomsRings(a, kSSSR);
        bool oneBlock = false;
        for (const vrSet& block : m_blocks)
            if (block.Contains(holding))
                oneBlock = true;
        if (!oneBlock)
            Rare().spiroAtoms.SetMem(a);
    }
}

// Each fragment's range is sorted by itself, so the first and last ring numbers of the fragments
// stay valid.
void vrRingInfo::Sort(SortType order)
{
    for (size_t f = m_fragFirst.size(); f-- > 0;)
        if (m_fragLast[f] > m_fragFirst[f])
            SortRange(m_fragFirst[f], m_fragLast[f], order);
}

// A strict order, in which tied rings precede each other in neither direction. By size, equal
// sizes are decided by the bond sets; by block, smallest-set rings come before extended ones, and
// then smaller before larger.
bool vrRingInfo::Precedes(int i, int a, SortType order) const
{
    const vrRing& ri = *m_rings[static_cast<size_t>(i)];
    const vrRing& ra = *m_rings[static_cast<size_t>(a)];
    switch (order) {
    case kSSSRFirst:
        return m_extended.IsMem(a) && !m_extended.IsMem(i);
    case kBySize: {
        const int si = ri.Size(), sa = ra.Size();
        return si < sa || (si == sa && vrSet::CompareLexicographically(ri.bonds, ra.bonds) < 0);
    }
    case kByRBlock: {
        const int bi = m_ringBlock[static_cast<size_t>(i)], ba = m_ringBlock[static_cast<size_t>(a)];
        if (bi != ba)
            return bi < ba;
        const bool ei = m_extended.IsMem(i), ea = m_extended.IsMem(a);
        if (ei != ea)
            return ea;
        return ri.Size() < ra.Size();
    }
    }
    return false;
}

// The order is that of an exchange pass (each place in turn swapped with every later ring that
// precedes it), which callers and stored ring numbers rely on where rings tie. Without ties that
// is the sorted order, reached here in n log n; smallest-set rings first keeps the exchange
// pass's swaps but finds each in one sweep.
void vrRingInfo::SortRange(int first, int last, SortType order)
{
    if (order == kSSSRFirst) {
        int next = first;
        // With E for extended and S for the others, E S E S becomes S E E S and then S S E E.
        // Since next does not move back, the range is swept once.
        for (int a = first; a < last; ++a) {
            if (!m_extended.IsMem(a))
                continue;
            next = std::max(next, a + 1);
            while (next <= last && m_extended.IsMem(next))
                ++next;
            if (next > last)
                return;
            SwapRingsInSameFrag(a, next);
        }
        return;
    }
    // A false answer means that nothing has been moved yet, so the exchange pass still starts from
    // the original order.
    if (order == kBySize && SortRangeWithoutTies(first, last, order))
        return;
    static int timeoutThrottle = 0;
    if (order == kByRBlock)
        timeoutThrottle = 0;
    for (int a = first; a < last; ++a)
        for (int i = a + 1; i <= last; ++i) {
            // The block sort asks the limit at its first comparison and then at every
            // ten-thousandth, if there is a limit.
            if (order == kByRBlock && timeoutThrottle++ % 10000 == 0 && m_limit && !m_limit->KeepGoing(false))
                throw qkTimer::Timeout();
            if (Precedes(i, a, order))
                SwapRingsInSameFrag(a, i);
        }
}

bool vrRingInfo::SortRangeWithoutTies(int first, int last, SortType order)
{
    std::vector<int> sorted(static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i)
        sorted[static_cast<size_t>(i - first)] = i;
    // By size, each ring's size and rising bond list are read once: on a large molecule a set
    // comparison costs the molecule's size, a list comparison the ring's.
    struct SizeKey {
        int size = 0;
        const std::vector<int>* bonds = nullptr;
    };
    std::vector<SizeKey> keys;
    const bool listed = order == kBySize && KeptList(last, true) && KeptList(first, true);
    if (listed) {
        keys.resize(sorted.size());
        for (int i = first; i <= last; ++i) {
            SizeKey& key = keys[static_cast<size_t>(i - first)];
            key.size = static_cast<int>(KeptList(i, false)->size());
            key.bonds = KeptList(i, true);
        }
    }
    const auto precedes = [&](int i, int a) {
        if (!listed)
            return Precedes(i, a, order);
        const SizeKey& ki = keys[static_cast<size_t>(i - first)];
        const SizeKey& ka = keys[static_cast<size_t>(a - first)];
        return ki.size < ka.size || (ki.size == ka.size && *ki.bonds < *ka.bonds);
    };
    std::sort(sorted.begin(), sorted.end(), precedes);
    // The sort leaves tied rings in no defined order. A neighbour that does not strictly precede
    // the next shows a tie, and the caller then falls back on the exchange pass.
    for (size_t k = 1; k < sorted.size(); ++k)
        if (!precedes(sorted[k - 1], sorted[k]))
            return false;
    // place[r]: where ring r (numbered as before the sort) is now; held[p]: which ring is at p.
    std::vector<int> place(sorted.size()), held(sorted.size());
    for (size_t k = 0; k < sorted.size(); ++k)
        place[k] = held[k] = static_cast<int>(k);
    // Reaches the sorted order through swaps, so that all data about the rings moves along. For
    // first = 0 and sorted = {2,0,1}, swapping places 0 and 2 gives 2 1 0, swapping 1 and 2 gives
    // 2 0 1, and the last ring is already in place.
    for (size_t k = 0; k < sorted.size(); ++k) {
        const int wanted = sorted[k] - first;
        const int from = place[static_cast<size_t>(wanted)];
        if (from == static_cast<int>(k))
            continue;
        SwapRingsInSameFrag(first + static_cast<int>(k), first + from);
        const int moved = held[k];
        held[static_cast<size_t>(from)] = moved;
        place[static_cast<size_t>(moved)] = from;
        held[k] = wanted;
        place[static_cast<size_t>(wanted)] = static_cast<int>(k);
    }
    return true;
}

namespace {

void SwapMembers(vrSet& s, int a, int b)
{
    // If both or neither are members, the set looks the same after the swap. Otherwise it first
    // grows to hold the higher index.
    const bool inA = s.IsMem(a), inB = s.IsMem(b);
    if (inA == inB)
        return;
    if (s.Size() <= std::max(a, b))
        s.Resize(std::max(a, b) + 1);
    s.SetMem(a, inB);
    s.SetMem(b, inA);
}

}  // namespace

// Exchanges two rings together with their lists, types, blocks and necklace entries. Both must
// belong to one fragment, because the fragment ranges are left as they are.
void vrRingInfo::SwapRingsInSameFrag(int a, int b)
{
    ForgetRingIndex();
    std::swap(m_rings[static_cast<size_t>(a)], m_rings[static_cast<size_t>(b)]);
    // If only the lower of the two has a list, the lists are cut back to that point, so that those
    // left still match their rings.
    if (static_cast<size_t>(std::max(a, b)) < m_lists.size())
        std::swap(m_lists[static_cast<size_t>(a)], m_lists[static_cast<size_t>(b)]);
    else if (static_cast<size_t>(std::min(a, b)) < m_lists.size())
        m_lists.resize(static_cast<size_t>(std::min(a, b)));
    SwapMembers(m_extended, a, b);
    SwapMembers(m_sssr, a, b);
    int& ba = m_ringBlock[static_cast<size_t>(a)];
    int& bb = m_ringBlock[static_cast<size_t>(b)];
    // Two rings of one block are both members before and after, so only different blocks need a
    // change.
    if (ba != bb) {
        if (ba >= 0)
            SwapMembers(m_blocks[static_cast<size_t>(ba)], a, b);
        if (bb >= 0)
            SwapMembers(m_blocks[static_cast<size_t>(bb)], a, b);
        std::swap(ba, bb);
    }
    for (Necklace& necklace : m_necklaces) {
        if (necklace.largeRing == a)
            necklace.largeRing = b;
        else if (necklace.largeRing == b)
            necklace.largeRing = a;
        for (int g = 0; g < necklace.beadGroups.Count(); ++g)
            SwapMembers(necklace.beadGroups[g], a, b);
    }
}

void vrRingInfo::GetFragsRingRange(int frag, int& first, int& last) const
{
    // An unknown fragment number gets the empty range 0 to -1, over which a loop from first to
    // last does nothing. So does every fragment of a molecule without rings.
    if (frag < 0 || static_cast<size_t>(frag) >= m_fragFirst.size()) {
        first = 0;
        last = -1;
        return;
    }
    first = m_fragFirst[static_cast<size_t>(frag)];
    last = m_fragLast[static_cast<size_t>(frag)];
}

// ---------------------------------------------------------------------------------------------
// Queries

vrSet vrRingInfo::RingsOfType(int type) const
{
    // Any type not named below, kSSSR included, gives the smallest set.
    vrSet result;
    switch (type) {
    case kSSSRAndExtended:
        result = m_perceived;
        break;
    case kExtended:
        result = m_extended;
        break;
    case kComposite:
        EnsureComposites();
        result = m_composite;
        break;
    case kAllRings:
        EnsureComposites();
        result = m_perceived + m_composite;
        break;
    default:
        result = m_sssr;
        break;
    }
    // The count is read only now, because EnsureComposites may have appended rings.
    result.Resize(GetNumRings());
    return result;
}

vrSet vrRingInfo::RingsOfSize(int n, int type) const
{
    vrSet result = RingsOfType(type);
    for (int r = result.NextMem(-1); r >= 0; r = result.NextMem(r))
        if (m_rings[static_cast<size_t>(r)]->Size() != n)
            result.SetMem(r, false);
    return result;
}

void vrRingInfo::ForgetRingIndex() const
{
    m_ringsOfAtom.clear();
    m_ringsOfBond.clear();
    m_indexedRings = 0;
}

// Rings added since the last call join the index; a per-item question then costs the rings of
// that item rather than every ring of the molecule.
void vrRingInfo::IndexRings() const
{
    if (m_indexedRings > m_rings.size())
        ForgetRingIndex();
    m_ringsOfAtom.resize(static_cast<size_t>(m_numAtoms));
    m_ringsOfBond.resize(static_cast<size_t>(m_numBonds));
    if (m_indexedRings == m_rings.size())
        return;
    // Only appended rings are noticed here, by the count. Code that alters or swaps rings while
    // the count stays the same must call ForgetRingIndex itself.
    for (size_t r = m_indexedRings; r < m_rings.size(); ++r) {
        const vrRing& ring = *m_rings[r];
        for (int a = ring.atoms.NextMem(-1); a >= 0 && a < m_numAtoms; a = ring.atoms.NextMem(a))
            m_ringsOfAtom[static_cast<size_t>(a)].push_back(static_cast<int>(r));
        for (int b = ring.bonds.NextMem(-1); b >= 0 && b < m_numBonds; b = ring.bonds.NextMem(b))
            m_ringsOfBond[static_cast<size_t>(b)].push_back(static_cast<int>(r));
    }
    m_indexedRings = m_rings.size();
}

namespace {

// Below this many rings, testing each ring costs less than building the index.
constexpr int kIndexedFrom = 32;

// The rings of the given type among those holding an item, as a set over all rings.
vrSet HoldingRings(const vrSet& ofType, const std::vector<int>& holding)
{
    vrSet result(ofType.Size());
    for (int r : holding)
        if (ofType.IsMem(r))
            result.SetMem(r);
    return result;
}

}  // namespace

// Serves atoms and bonds alike through member pointers; items and index must both be for atoms or
// both for bonds. Small ring lists are tested ring by ring and larger ones go through the index.
vrSet vrRingInfo::ItemsRings(int item, int type, int itemCount, RingItems items, RingIndex index) const
{
    if (GetNumRings() < kIndexedFrom) {
        vrSet result = RingsOfType(type);
        for (int r = result.NextMem(-1); r >= 0; r = result.NextMem(r))
            if (!((*m_rings[static_cast<size_t>(r)]).*items).IsMem(item))
                result.SetMem(r, false);
        return result;
    }
    // Asked before the index is brought up to date, as it may append composite rings that the
    // index has to include.
    const vrSet ofType = RingsOfType(type);
    // An item outside the range is in no ring, and it must not reach the index below, which is
    // read without a bounds check.
    if (item < 0 || item >= itemCount)
        return vrSet(ofType.Size());
    IndexRings();
    return HoldingRings(ofType, (this->*index)[static_cast<size_t>(item)]);
}

vrSet vrRingInfo::GetAtomsRings(int atom, int type) const
{
    return ItemsRings(atom, type, m_numAtoms, &vrRing::atoms, &vrRingInfo::m_ringsOfAtom);
}

vrSet vrRingInfo::GetBondsRings(int bond, int type) const
{
    return ItemsRings(bond, type, m_numBonds, &vrRing::bonds, &vrRingInfo::m_ringsOfBond);
}

namespace {

// Rings of a candidate set kept by how their items relate to the given items.
template <class Items>
vrSet FilterRings(vrSet candidates, const vrSet& items, int mode, Items itemsOf)
{
    for (int r = candidates.NextMem(-1); r >= 0; r = candidates.NextMem(r)) {
        const vrSet& own = itemsOf(r);
        bool keep = false;
        // Mode 0 keeps rings that share an item with the given ones, mode 1 rings that hold all of
        // them, and mode 2 rings that lie wholly inside them. Other modes keep none.
        switch (mode) {
        case 0:
            keep = own.Intersects(items);
            break;
        case 1:
            keep = own.Contains(items);
            break;
        case 2:
            keep = items.Contains(own);
            break;
        default:
            keep = false;
            break;
        }
        if (!keep)
            candidates.SetMem(r, false);
    }
    return candidates;
}

}  // namespace

vrSet vrRingInfo::GetAtomsRings(const vrSet& atoms, int mode, int type) const
{
    return FilterRings(RingsOfType(type), atoms, mode,
                       [this](int r) -> const vrSet& { return m_rings[static_cast<size_t>(r)]->atoms; });
}

vrSet vrRingInfo::GetBondsRings(const vrSet& bonds, int mode, int type) const
{
    return FilterRings(RingsOfType(type), bonds, mode,
                       [this](int r) -> const vrSet& { return m_rings[static_cast<size_t>(r)]->bonds; });
}

vrSet vrRingInfo::GetAtoms(const vrSet& rings) const
{
    vrSet result(m_numAtoms);
    // Members beyond the ring list are ignored, so a set sized for more rings can be passed.
    for (int r = rings.NextMem(-1); r >= 0 && r < GetNumRings(); r = rings.NextMem(r))
        result += m_rings[static_cast<size_t>(r)]->atoms;
    return result;
}

vrSet vrRingInfo::GetBonds(const vrSet& rings) const
{
    vrSet result(m_numBonds);
    for (int r = rings.NextMem(-1); r >= 0 && r < GetNumRings(); r = rings.NextMem(r))
        result += m_rings[static_cast<size_t>(r)]->bonds;
    return result;
}

vrSet vrRingInfo::GetRBlocksRings(int block, int type) const
{
    vrSet result = m_blocks[static_cast<size_t>(block)];
    if (type != kAllRings)
        result &= RingsOfType(type);
    result.Resize(GetNumRings());
    return result;
}

vrSet vrRingInfo::GetRBlocksAtoms(int block) const { return GetAtoms(m_blocks[static_cast<size_t>(block)]); }

vrSet vrRingInfo::GetRBlocksBonds(int block) const { return GetBonds(m_blocks[static_cast<size_t>(block)]); }

// Takes the block of the first smallest-set ring that holds the item, or -1 if there is none. The
// callers first check that the item lies in a ring, which the unchecked read of the index depends
// on.
int vrRingInfo::ItemsRBlock(int item, RingItems items, RingIndex index) const
{
    if (GetNumRings() < kIndexedFrom) {
        for (int r = m_sssr.NextMem(-1); r >= 0; r = m_sssr.NextMem(r))
            if (((*m_rings[static_cast<size_t>(r)]).*items).IsMem(item))
                return m_ringBlock[static_cast<size_t>(r)];
        return -1;
    }
    IndexRings();
    for (int r : (this->*index)[static_cast<size_t>(item)])
        if (m_sssr.IsMem(r))
            return m_ringBlock[static_cast<size_t>(r)];
    return -1;
}

int vrRingInfo::GetAtomsRBlock(int atom) const
{
    return m_ringAtoms.IsMem(atom) ? ItemsRBlock(atom, &vrRing::atoms, &vrRingInfo::m_ringsOfAtom) : -1;
}

int vrRingInfo::GetBondsRBlock(int bond) const
{
    return m_ringBonds.IsMem(bond) ? ItemsRBlock(bond, &vrRing::bonds, &vrRingInfo::m_ringsOfBond) : -1;
}

// Gives every block that holds the atom, where GetAtomsRBlock gives one: a spiro atom between two
// blocks yields both.
vrSet vrRingInfo::GetAtomsRBlocks(int atom) const
{
    vrSet result(GetNumRBlocks());
    for (int b = 0; b < GetNumRBlocks(); ++b)
        if (GetAtoms(m_blocks[static_cast<size_t>(b)]).IsMem(atom))
            result.SetMem(b);
    return result;
}

vrSet vrRingInfo::FusionAtoms() const { return AtomsOfBonds(m_fusionBonds); }

vrSet vrRingInfo::GetAdjacentRings(int ring, int type, AtomsOrBonds share, bool sameBlock) const
{
    const size_t index = static_cast<size_t>(ring);
    // Only one form of the question is cached: neighbours by shared bond among the perceived
    // rings, asked for a perceived ring. sameBlock need not be part of the key, since for shared
    // bonds the search stays in the block either way.
    const bool cacheable = share == kShareBonds && type == kSSSRAndExtended && m_perceived.IsMem(ring);
    if (cacheable && index < m_adjacentCached.size() && m_adjacentCached[index])
        return m_adjacentCache[index];

    const int block = m_ringBlock.size() > index ? m_ringBlock[index] : -1;
    vrSet candidates;
    // Smallest-set rings that share a bond are in one block, so searching the block is enough.
    // Rings that share just an atom may be in different blocks, so without sameBlock all rings of
    // the type are tried.
    if (share == kShareBonds || sameBlock)
        candidates = block >= 0 ? GetRBlocksRings(block, type) : vrSet(GetNumRings());
    else
        candidates = RingsOfType(type);
    const vrRing& own = *m_rings[index];
    vrSet result(GetNumRings());
    for (int r = candidates.NextMem(-1); r >= 0; r = candidates.NextMem(r)) {
        if (r == ring)
            continue;
        const vrRing& other = *m_rings[static_cast<size_t>(r)];
        if (share == kShareBonds ? other.bonds.Intersects(own.bonds) : other.atoms.Intersects(own.atoms))
            result.SetMem(r);
    }
    if (type != kAllRings)
        result &= RingsOfType(type);
    result.Resize(GetNumRings());
    if (cacheable) {
        if (m_adjacentCached.size() < m_rings.size()) {
            m_adjacentCached.resize(m_rings.size(), 0);
            m_adjacentCache.resize(m_rings.size());
        }
        m_adjacentCache[index] = result;
        m_adjacentCached[index] = 1;
    }
    return result;
}

// Tells whether the other rings fall apart once this one is left out. Without anthracene's middle
// ring, the group grown from one outer ring has 1 member where n - 1 = 2, so the middle ring is
// central; without an outer ring the group reaches 2. The ring is expected to be among those
// considered.
bool vrRingInfo::IsCentralRing(int ring, const vrSet* rings) const
{
    vrSet considered;
    if (rings) {
        considered = *rings;
    } else {
        const int block = m_ringBlock[static_cast<size_t>(ring)];
        considered = block >= 0 ? GetRBlocksRings(block, kSSSR) : vrSet();
    }
    const int n = considered.Count();
    if (n < 3)
        return false;
    vrSet rest = considered;
    rest.SetMem(ring, false);
    const int first = rest.NextMem(-1);
    vrSet group = vrMakeSet(first);
    vrSet groupBonds = m_rings[static_cast<size_t>(first)]->bonds;
    // Repeats until a pass adds nothing, since a ring skipped early may touch one added later.
    for (bool grown = true; grown;) {
        grown = false;
        for (int r = rest.NextMem(-1); r >= 0; r = rest.NextMem(r))
            if (!group.IsMem(r) && m_rings[static_cast<size_t>(r)]->bonds.Intersects(groupBonds)) {
                group.SetMem(r);
                groupBonds += m_rings[static_cast<size_t>(r)]->bonds;
                grown = true;
            }
    }
    return group.Count() < n - 1;
}

// Gives each ring its own label and merges labels when rings touch, so a chain of touching rings
// ends in one group. If of rings 4, 7 and 9 only 4 and 9 touch, the labels 0 1 2 become 0 1 0 and
// the groups are {4,9} and {7}.
void vrRingInfo::PartitionAdjacentRings(const vrSet& rings, vrSetArray& groups, AtomsOrBonds share) const
{
    std::vector<int> list;
    vrSetToVector(rings, list);
    std::vector<size_t> label(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        label[i] = i;
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (label[i] == label[j])
                continue;
            const vrRing& ri = *m_rings[static_cast<size_t>(list[i])];
            const vrRing& rj = *m_rings[static_cast<size_t>(list[j])];
            const bool touch = share == kShareBonds ? ri.bonds.Intersects(rj.bonds) : ri.atoms.Intersects(rj.atoms);
            if (!touch)
                continue;
            const size_t from = label[j], to = label[i];
            for (size_t& l : label)
                if (l == from)
                    l = to;
        }
    // Labels are collected in the order of the ring list, so the groups come in the order of their
    // first rings.
    std::vector<size_t> order;
    for (size_t i = 0; i < list.size(); ++i)
        if (std::find(order.begin(), order.end(), label[i]) == order.end())
            order.push_back(label[i]);
    groups.Resize(static_cast<int>(order.size()), GetNumRings(), true);
    for (size_t g = 0; g < order.size(); ++g) {
        groups[static_cast<int>(g)].EmptyAndResize(GetNumRings());
        for (size_t i = 0; i < list.size(); ++i)
            if (label[i] == order[g])
                groups[static_cast<int>(g)].SetMem(list[i]);
    }
}

// Follows the bonds from one atom until it is back there, and accepts only if it has crossed them
// all. Two separate triangles fail because the walk returns after 3 of 6 bonds. An empty set is no
// ring.
bool vrRingInfo::GroupFormsSingleRing(const vrSet& bonds) const
{
    if (bonds.IsEmpty())
        return false;
    const vrAdj& adj = Adj();
    const int firstBond = bonds.NextMem(-1);
    const int start = m_mol->GetBond(firstBond)->GetAtom1();
    int current = start, previous = -1, crossed = 0;
    const int total = bonds.Count();
    do {
        const vrAdj::Atchs& at = adj.GetAtchs(current);
        int next = -1, via = -1, found = 0;
        for (int k = 0; k < at.Count(); ++k) {
            const int b = at.Bond(k);
            if (b == previous || !bonds.IsMem(b))
                continue;
            if (found++ == 0) {
                next = at.Atom(k);
                via = b;
            }
        }
        // On the first step a ring offers two ways out of the start, so a choice is allowed there
        // and nowhere else. A figure of eight that crosses at the start gets past this test but
        // comes back too early and fails on the count.
        if (found == 0 || (found > 1 && current != start) || crossed > total)
            return false;
        previous = via;
        current = next;
        ++crossed;
    } while (current != start);
    return crossed == total;
}

// On equal sizes the lowest-numbered ring wins, because only a larger one replaces it. An empty
// set gives -1.
int vrRingInfo::LargestRing(const vrSet& rings) const
{
    int best = -1, bestSize = -1;
    for (int r = rings.NextMem(-1); r >= 0 && r < GetNumRings(); r = rings.NextMem(r)) {
        const int size = m_rings[static_cast<size_t>(r)]->Size();
        if (size > bestSize) {
            best = r;
            bestSize = size;
        }
    }
    return best;
}

// Looks at the smallest set only: two atoms in different six-membered rings of naphthalene give
// false, although the ten-membered perimeter holds both.
bool vrAtomsAreInSameRing(const vrRingInfo& info, int a, int b)
{
    const vrSet sssr = info.RingsOfType(vrRingInfo::kSSSR);
    for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
        const vrSet& atoms = info.GetRing(r).atoms;
        if (atoms.IsMem(a) && atoms.IsMem(b))
            return true;
    }
    return false;
}

// Registers the factory for ring information. What it returns has no rings yet, because the
// constructor does not call Build.
void vrInstallRingPerception()
{
    vrServices::Rings().Install([](const vrAdj& adj, int type) { return std::make_unique<vrRingInfo>(adj, type); });
}
