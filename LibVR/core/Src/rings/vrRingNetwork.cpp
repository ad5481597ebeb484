/*
 * Searches a fragment for rings by sending messages along its bonds and testing where two paths
 * meet. ProcessFragment first cuts off rings that hang on a single atom, then starts messages at
 * seed atoms and repeats transmitting and receiving until enough independent rings are known or
 * the limit stops it. FoundARing checks a closed ring against m_eliminator and files it in
 * m_found, whose positions double as the eliminator's ring numbers, and ChewUpFundamentalRing
 * shrinks the fragment meanwhile. RunMessagePassing copies the outcome into vrRingInfo.
 */
#include "vrRingNetwork.h"

#include "vrAdj.h"
#include "vrBond.h"
#include "vrErr.h"
#include "vrLogger.h"
#include "vrRingInfo.h"

#include "qkTimer.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kMessagesPerBlock = 400;
constexpr int kPollSlots = 800;
constexpr int kPollEvery = 10000;

// Binary search needs a rising list. InsertMember keeps that order but does not look for
// duplicates; for atoms, TransmitMessages rules them out with this test first.
bool HasMember(const std::vector<int>& list, int x) { return std::binary_search(list.begin(), list.end(), x); }

void InsertMember(std::vector<int>& list, int x) { list.insert(std::upper_bound(list.begin(), list.end(), x), x); }

// Members the two rising lists share.
int CommonCount(const std::vector<int>& a, const std::vector<int>& b)
{
    int n = 0;
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] < b[j]) {
            ++i;
        } else if (b[j] < a[i]) {
            ++j;
        } else {
            ++n;
            ++i;
            ++j;
        }
    }
    return n;
}

bool Disjoint(const std::vector<int>& a, const std::vector<int>& b)
{
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] < b[j])
            ++i;
        else if (b[j] < a[i])
            ++j;
        else
            return false;
    }
    return true;
}

std::vector<int> Members(const vrSet& s)
{
    std::vector<int> out;
    for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m))
        out.push_back(m);
    return out;
}

}  // namespace

int& vrRingNetwork::MaxMessageSlots()
{
    static int cap = kDefaultMaxMessageSlots;
    return cap;
}

vrRingNetwork::vrRingNetwork(const vrAdj& adj, qkTimeout_Base* limit)
    : m_adj(adj)
    , m_limit(limit)
    , m_numAtoms(adj.GetNumAtoms())
    , m_numBonds(adj.GetNumBonds())
{
}

vrRingNetwork::~vrRingNetwork() = default;

// ---------------------------------------------------------------------------------------------
// Messages

vrRingNetwork::RingMessage* vrRingNetwork::NewMessage()
{
    if (m_inUse >= MaxMessageSlots())
        vrErr::Throw(2150);
    // Slots live in fixed blocks owned by m_blocks, so the raw pointers in m_slots and m_free stay
    // valid when blocks are added. Filling from the back lets pop_back hand out a block's first
    // slot first.
    if (m_free.empty()) {
        m_blocks.push_back(std::make_unique<RingMessage[]>(kMessagesPerBlock));
        RingMessage* block = m_blocks.back().get();
        for (int k = kMessagesPerBlock; k-- > 0;)
            m_free.push_back(block + k);
    }
    RingMessage* m = m_free.back();
    m_free.pop_back();
    m->alive = true;
    m->doomed = false;
    m_slots.push_back(m);
    ++m_inUse;
    return m;
}

// Puts the slot back on the free list but leaves its pointer in m_slots, so loops that index
// m_slots can release messages as they go; Compact drops dead pointers later. Without the alive
// test a second release would list the slot as free twice and lower m_inUse too far.
void vrRingNetwork::Release(RingMessage* m)
{
    if (!m->alive)
        return;
    m->alive = false;
    m->pathBonds.clear();
    m->pathAtoms.clear();
    m_free.push_back(m);
    --m_inUse;
}

void vrRingNetwork::Compact()
{
    m_slots.erase(std::remove_if(m_slots.begin(), m_slots.end(), [](RingMessage* m) { return !m->alive; }),
                  m_slots.end());
}

// The blocks stay allocated for the next fragment. Emptying m_found makes the eliminator's ring
// numbers meaningless, which is why ProcessFragment has the eliminator replaced as well.
void vrRingNetwork::ResetState(bool keepEliminator)
{
    for (RingMessage* m : m_slots)
        Release(m);
    m_slots.clear();
    m_found.clear();
    m_foundMembers.clear();
    m_foundIndex.clear();
    m_flagged = vrSet();
    if (!keepEliminator)
        m_eliminator = vrGaussianRingEliminator(false);
}

bool vrRingNetwork::PollStop() { return m_limit && !m_limit->KeepGoing(false); }

// Counts against the current m_atoms, so a caller that wants the degree after a cut has to shrink
// m_atoms first.
int vrRingNetwork::FragmentNeighbours(int atom) const
{
    const vrAdj::Atchs& at = m_adj.GetAtchs(atom);
    int n = 0;
    for (int k = 0; k < at.Count(); ++k)
        if (m_atoms.IsMem(at.Atom(k)))
            ++n;
    return n;
}

void vrRingNetwork::RecordFundamental(const vrSet& bonds)
{
    // The number given to the eliminator must equal the position PutFound appends to, because
    // Gauge looks up composing rings in m_found by that number.
    const int index = static_cast<int>(m_found.size());
    m_eliminator.AddRing(index, bonds);
    PutFound(m_found.size(), bonds, Members(bonds));
    ++m_fundamental;
}

// ---------------------------------------------------------------------------------------------
// One fragment

void vrRingNetwork::ProcessFragment(const vrSet& atoms, const vrSet& bonds)
{
    const int nA = atoms.Count(), nB = bonds.Count();
    // The number of independent rings in a connected fragment: 11 bonds on 10 atoms, as in two
    // fused six-membered rings, give 2. The search ends once m_fundamental reaches it.
    m_expected = nB - nA + 1;
    if (nB - nA == -1)
        return;
    m_atoms = atoms;
    m_bonds = bonds;
    if (!m_fresh)
        ResetState(false);
    m_fresh = false;
    m_fundamental = 0;

    m_twoConnected = vrSet(m_numAtoms);
    m_branch = vrSet(m_numAtoms);
    for (int a = m_atoms.NextMem(-1); a >= 0; a = m_atoms.NextMem(a))
        (FragmentNeighbours(a) == 2 ? m_twoConnected : m_branch).SetMem(a);

    FindSecondarySegmentsAndHarvestSingleAccessRings();
    if (m_atoms.IsEmpty())
        return;
    if (m_branch.IsEmpty()) {
        RecordFundamental(m_bonds);
        return;
    }
    if (m_fundamental >= m_expected)
        return;

    ComputeSeedAtoms();
    // Each seed sends a message along each of its fragment bonds. The seed (aOrigin) and that
    // first bond (bOrigin) are the keys by which the receiving passes pair messages. The two atoms
    // go in smaller first because path lists must be rising.
    for (int s = m_seeds.NextMem(-1); s >= 0; s = m_seeds.NextMem(s)) {
        const vrAdj::Atchs& at = m_adj.GetAtchs(s);
        for (int k = 0; k < at.Count(); ++k) {
            const int n = at.Atom(k);
            if (!m_atoms.IsMem(n))
                continue;
            RingMessage* m = NewMessage();
            m->aOrigin = s;
            m->previous = s;
            m->current = n;
            m->bOrigin = m->lastBond = at.Bond(k);
            m->pathBonds.assign(1, at.Bond(k));
            m->pathAtoms.assign({std::min(s, n), std::max(s, n)});
        }
    }

    // Paths and found rings are indexed freely while the search runs; the raise ends with the
    // step, however it ends.
    const vrSet::MaxSizeRaise unbounded(static_cast<long long>(vrSet::kMaxElement) + 1);
    for (;;) {
        // The count is tested only after the whole step, so equally short rings that close in the
        // same step are still collected. A stop by the limit also just leaves the loop, keeping
        // the rings found so far.
        TransmitMessages();
        ReceiveMessagesAtAtoms();
        ReceiveMessagesAtBonds();
        if (m_fundamental >= m_expected)
            break;
        if (m_inUse >= kPollSlots && PollStop())
            break;
    }
    if (m_regauge)
        Regauge();
}

namespace {

void AddNeighbour(std::vector<int>& list, int atom)
{
    if (std::find(list.begin(), list.end(), atom) == list.end())
        list.push_back(atom);
}

bool IsNeighbour(const std::vector<int>& list, int atom)
{
    return std::find(list.begin(), list.end(), atom) != list.end();
}

}  // namespace

// The fragment's atoms adjacent to the atom, rising and without repeats.
std::vector<int> vrRingNetwork::FragmentNeighbourList(int atom) const
{
    std::vector<int> out;
    const vrAdj::Atchs& at = m_adj.GetAtchs(atom);
    for (int k = 0; k < at.Count(); ++k)
        if (m_atoms.IsMem(at.Atom(k)))
            out.push_back(at.Atom(k));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Splits the fragment into branch atoms and the chains between them. A chain with two branch ends
// becomes a Segment, and m_branchGraph links branch atoms that are adjacent or joined by a chain.
// A chain with a single branch end closes a ring by itself, which is recorded and cut out here and
// needs no messages.
void vrRingNetwork::FindSecondarySegmentsAndHarvestSingleAccessRings()
{
    m_branchGraph.assign(static_cast<size_t>(m_numAtoms), std::vector<int>());
    m_segments.clear();
    m_segmentsAt.assign(static_cast<size_t>(m_numAtoms), std::vector<int>());
    if (m_twoConnected.IsEmpty()) {
        for (int a = m_atoms.NextMem(-1); a >= 0; a = m_atoms.NextMem(a))
            m_branchGraph[static_cast<size_t>(a)] = FragmentNeighbourList(a);
        return;
    }
    std::vector<int> stack;
restart:
    // Cutting a ring away can turn a branch atom into a chain atom and so join chains listed as
    // separate; the tables are therefore rebuilt from nothing. Rings already recorded stay in
    // m_found, and with their chains gone from m_atoms they do not turn up again.
    m_segments.clear();
    for (std::vector<int>& s : m_branchGraph)
        s.clear();
    for (std::vector<int>& s : m_segmentsAt)
        s.clear();
    {
        // Begins as everything outside the chains and grows by each chain handled. It stops the
        // walk at the branch ends and keeps a chain from being taken again from its other end.
        vrSet blocked = ~m_twoConnected;
        std::vector<int> branchStart;
        for (int c = m_branch.NextMem(-1); c >= 0; c = m_branch.NextMem(c))
            branchStart.push_back(c);
        // The branch atoms stay as they were at the start of each turn unless a single-access
        // ring takes some away, and then the search starts again: within a turn the chains'
        // ends are read from m_branch itself.
        for (const int c : branchStart) {
            if (!m_branch.IsMem(c))
                continue;
            const std::vector<int> neighbours = FragmentNeighbourList(c);
            std::vector<int>& graph = m_branchGraph[static_cast<size_t>(c)];
            for (int n : neighbours)
                if (m_branch.IsMem(n))
                    AddNeighbour(graph, n);
            for (;;) {
                int h = -1;
                for (int n : neighbours)
                    if (m_atoms.IsMem(n) && !IsNeighbour(m_branchGraph[static_cast<size_t>(c)], n) &&
                        !blocked.IsMem(n)) {
                        h = n;
                        break;
                    }
                if (h < 0)
                    break;
                // The chain: every atom reached from h through atoms that are not blocked.
                vrSet chain(m_numAtoms);
                std::vector<int> chainList;
                chain.SetMem(h);
                stack.assign(1, h);
                while (!stack.empty()) {
                    const int a = stack.back();
                    stack.pop_back();
                    chainList.push_back(a);
                    const vrAdj::Atchs& at = m_adj.GetAtchs(a);
                    for (int k = 0; k < at.Count(); ++k) {
                        const int n = at.Atom(k);
                        if (!chain.IsMem(n) && !blocked.IsMem(n)) {
                            chain.SetMem(n);
                            stack.push_back(n);
                        }
                    }
                }
                std::sort(chainList.begin(), chainList.end());
                // These become the lowest and second lowest branch atoms next to the chain:
                // meeting 9 and then 4 leaves r = 4 and t = 9. If both chain ends touch the same
                // branch atom, t stays -1.
                int r = -1, t = -1;
                for (int a : chainList) {
                    const vrAdj::Atchs& at = m_adj.GetAtchs(a);
                    for (int k = 0; k < at.Count(); ++k) {
                        const int n = at.Atom(k);
                        if (!m_branch.IsMem(n) || n == r || n == t)
                            continue;
                        if (r < 0 || n < r) {
                            t = r;
                            r = n;
                        } else if (t < 0 || n < t) {
                            t = n;
                        }
                    }
                }
                if (t < 0) {
                    // The chain leaves and re-enters one atom: a ring with a single access.
                    vrSet ringAtoms = chain;
                    if (r >= 0)
                        ringAtoms.SetMem(r);
                    RecordFundamental(m_adj.JoiningBonds(ringAtoms) & m_bonds);
                    // Only the chain is cut, as the access atom may belong to other rings. If no
                    // branch atom was lost, the recorded chain ends still hold and the search goes
                    // on from the same c.
                    const vrSet changed = ExciseAtoms(chain);
                    if (!changed.IsEmpty())
                        goto restart;
                    blocked += ~m_atoms;
                    blocked.Resize(m_numAtoms);
                    continue;
                }
                for (int a : chainList)
                    blocked.SetMem(a);
                const int index = static_cast<int>(m_segments.size());
                m_segments.push_back(Segment{std::move(chain), std::move(chainList), r, t, true});
                m_segmentsAt[static_cast<size_t>(r)].push_back(index);
                m_segmentsAt[static_cast<size_t>(t)].push_back(index);
                AddNeighbour(m_branchGraph[static_cast<size_t>(r)], t);
                AddNeighbour(m_branchGraph[static_cast<size_t>(t)], r);
            }
        }
    }
}

// Removes the atoms and then, round by round, neighbours of the cut left with at most one
// neighbour, so a link that led only to the ring goes too. Returns the branch atoms lost. An
// access atom with four neighbours loses two to the ring and becomes a chain atom; one with three
// keeps a single neighbour and is stripped.
vrSet vrRingNetwork::ExciseAtoms(const vrSet& atoms)
{
    const vrSet branchBefore = m_branch;
    vrSet removed = atoms;
    m_atoms -= atoms;
    m_branch -= atoms;
    for (bool more = true; more;) {
        more = false;
        vrSet around(m_numAtoms);
        for (int a = removed.NextMem(-1); a >= 0; a = removed.NextMem(a))
            around += m_adj.Alpha_AA(a);
        around &= m_atoms;
        for (int a = around.NextMem(-1); a >= 0; a = around.NextMem(a))
            if (FragmentNeighbours(a) <= 1) {
                m_atoms.SetMem(a, false);
                removed.SetMem(a);
                more = true;
            }
    }
    m_branch -= removed;
    vrSet around(m_numAtoms);
    for (int a = removed.NextMem(-1); a >= 0; a = removed.NextMem(a))
        around += m_adj.Alpha_AA(a);
    around &= m_branch;
    for (int a = around.NextMem(-1); a >= 0; a = around.NextMem(a))
        if (FragmentNeighbours(a) <= 2)
            m_branch.SetMem(a, false);
    for (int a = removed.NextMem(-1); a >= 0; a = removed.NextMem(a))
        m_bonds -= m_adj.Alpha_AB(a);
    m_twoConnected = m_atoms - m_branch;
    m_twoConnected.Resize(m_numAtoms);
    vrSet lost = branchBefore - m_branch;
    return lost;
}

// Drops a branch atom whose graph neighbours are all still seeds. Two neighbours cannot both go,
// so each link keeps a seed on at least one end. For links 1-2 and 2-3, atom 1 is dropped, 2 stays
// because 1 is gone, and 3 is dropped. An atom without links stays a seed.
void vrRingNetwork::ComputeSeedAtoms()
{
    m_seeds = m_branch;
    for (int a = m_branch.NextMem(-1); a >= 0; a = m_branch.NextMem(a)) {
        const std::vector<int>& around = m_branchGraph[static_cast<size_t>(a)];
        if (!around.empty() && std::all_of(around.begin(), around.end(), [this](int n) { return m_seeds.IsMem(n); }))
            m_seeds.SetMem(a, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Steps

void vrRingNetwork::TransmitMessages()
{
    if (m_inUse == 0)
        vrErr::Throw("Ring perception error");
    // NewMessage appends to m_slots and may reallocate it, so the loop walks a copy.
    const std::vector<RingMessage*> present = m_slots;
    for (RingMessage* m : present) {
        if (!m->alive)
            continue;
        const vrAdj::Atchs& at = m_adj.GetAtchs(m->current);
        for (int k = 0; k < at.Count(); ++k) {
            const int b = at.Atom(k);
            // Paths neither turn back nor revisit an atom. The receiving passes rely on this when
            // they judge a ring by counts of shared atoms.
            if (b == m->previous || !m_atoms.IsMem(b) || HasMember(m->pathAtoms, b))
                continue;
            RingMessage* n = NewMessage();
            n->aOrigin = m->aOrigin;
            n->bOrigin = m->bOrigin;
            n->previous = m->current;
            n->current = b;
            n->lastBond = at.Bond(k);
            n->pathBonds = m->pathBonds;
            InsertMember(n->pathBonds, at.Bond(k));
            n->pathAtoms = m->pathAtoms;
            InsertMember(n->pathAtoms, b);
        }
        // Released only after the longer copies are made: Release clears the paths they are copied
        // from and frees the slot for reuse.
        Release(m);
    }
    Compact();
}

// Pairs messages that reached the same atom over different bonds. Pass 1 takes one start atom:
// paths that share no bond and only the start and meeting atoms close a ring, so 3 + 3 bonds give
// six. Pass 2 takes one first bond walked from opposite ends: that bond, its two atoms and the
// meeting atom are shared, so 3 + 3 - 1 gives five. Sorting puts partners side by side, so the
// inner loop can stop at the first different key.
void vrRingNetwork::ReceiveMessagesAtAtoms()
{
    Compact();
    static int timeoutThrottle = 0;
    timeoutThrottle = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        std::stable_sort(m_slots.begin(), m_slots.end(), [pass](const RingMessage* a, const RingMessage* b) {
            if (a->current != b->current)
                return a->current < b->current;
            return pass == 1 ? a->aOrigin < b->aOrigin : a->bOrigin < b->bOrigin;
        });
        const size_t n = m_slots.size();
        for (size_t i = 0; i < n; ++i) {
            RingMessage* m = m_slots[i];
            for (size_t j = i + 1; j < n && m->alive; ++j) {
                RingMessage* m2 = m_slots[j];
                if (m2->current != m->current)
                    break;
                if (pass == 1 ? m2->aOrigin != m->aOrigin : m2->bOrigin != m->bOrigin)
                    break;
                if (!m2->alive || m2->lastBond == m->lastBond)
                    continue;
                if (pass == 2 && m2->aOrigin == m->aOrigin)
                    continue;
                // Asks the limit at the first pair of a call and then once in 10000 pairs, over
                // both passes together. Unlike the poll in ProcessFragment, a stop here is thrown.
                if (timeoutThrottle++ % kPollEvery == 0 && PollStop())
                    throw qkTimer::Timeout();
                if (pass == 1) {
                    if (m->bOrigin != m2->bOrigin && Disjoint(m->pathBonds, m2->pathBonds) &&
                        CommonCount(m->pathAtoms, m2->pathAtoms) == 2)
                        FoundARing(*m, *m2);
                } else if (CommonCount(m->pathBonds, m2->pathBonds) == 1 &&
                           CommonCount(m->pathAtoms, m2->pathAtoms) == 3) {
                    FoundARing(*m, *m2);
                }
                // On a chain atom each message could only go on along the bond the other came by,
                // so both end. They are marked first and released after the pass because m may
                // still meet other partners in its group.
                if (!m_branch.IsMem(m->current)) {
                    m->doomed = true;
                    m2->doomed = true;
                }
            }
        }
        for (RingMessage* m : m_slots)
            if (m->alive && m->doomed)
                Release(m);
        Compact();
    }
}

// Pairs messages that crossed the same bond in opposite directions. In pass 1 the paths may share
// just that bond, its two atoms and the start, so 3 + 3 - 1 bonds give a five-membered ring. Pass
// 2 records no ring. Pairs that are not skipped end in both passes, whether or not a ring came of
// them.
void vrRingNetwork::ReceiveMessagesAtBonds()
{
    for (int pass = 1; pass <= 2; ++pass) {
        std::stable_sort(m_slots.begin(), m_slots.end(), [pass](const RingMessage* a, const RingMessage* b) {
            if (a->lastBond != b->lastBond)
                return a->lastBond < b->lastBond;
            return pass == 1 ? a->aOrigin < b->aOrigin : a->bOrigin < b->bOrigin;
        });
        const size_t n = m_slots.size();
        for (size_t i = 0; i < n; ++i) {
            RingMessage* m = m_slots[i];
            for (size_t j = i + 1; j < n && m->alive; ++j) {
                RingMessage* m2 = m_slots[j];
                if (m2->lastBond != m->lastBond)
                    break;
                if (pass == 1 ? m2->aOrigin != m->aOrigin : m2->bOrigin != m->bOrigin)
                    break;
                if (!m2->alive || m2->current == m->current)
                    continue;
                if (pass == 1) {
                    if (m->bOrigin == m2->bOrigin)
                        continue;
                    if (CommonCount(m->pathBonds, m2->pathBonds) == 1 && CommonCount(m->pathAtoms, m2->pathAtoms) == 3)
                        FoundARing(*m, *m2);
                } else if (m2->aOrigin == m->aOrigin) {
                    continue;
                }
                m->doomed = true;
                m2->doomed = true;
            }
        }
        for (RingMessage* m : m_slots)
            if (m->alive && m->doomed)
                Release(m);
        Compact();
    }
}

// ---------------------------------------------------------------------------------------------
// Found rings

int vrRingNetwork::Gauge(int size, const vrSet& composing, const std::vector<vrSet>& found, int& largest)
{
    // Weighs a ring against its longest composing ring: 4 if the new ring is longer, 3 if equal, 1
    // if a single composing ring is the longest and exceeds it, 2 if several tie for that. Size 6
    // against 5, 7 and 7 gives 2, with largest naming the first 7. An empty set leaves c at -1 and
    // gives 4.
    int c = -1;
    bool tie = false;
    largest = -1;
    for (int r = composing.NextMem(-1); r >= 0; r = composing.NextMem(r)) {
        const int count = found[static_cast<size_t>(r)].Count();
        if (count > c) {
            c = count;
            largest = r;
            tie = false;
        } else if (count == c) {
            tie = true;
        }
    }
    if (c < size)
        return 4;
    if (c == size)
        return 3;
    return tie ? 2 : 1;
}

namespace {

size_t MembersHash(const std::vector<int>& members)
{
    size_t h = 0x9e3779b97f4a7c15u;
    for (int m : members)
        h = (h ^ static_cast<size_t>(m)) * 0x100000001b3u;
    return h;
}

}  // namespace

// The hash only picks candidates, and the rising bond lists decide. This also deals with entries
// left behind when PutFound replaces a ring: the old hash still leads to the index, but the
// members there now differ.
bool vrRingNetwork::AlreadyFound(const std::vector<int>& ring) const
{
    const auto [from, to] = m_foundIndex.equal_range(MembersHash(ring));
    for (auto it = from; it != to; ++it)
        if (it->second < m_foundMembers.size() && m_foundMembers[it->second] == ring)
            return true;
    return false;
}

void vrRingNetwork::IndexFound(size_t index) { m_foundIndex.emplace(MembersHash(m_foundMembers[index]), index); }

// Stores a found ring at the index (the end or a replaced place) and indexes it.
void vrRingNetwork::PutFound(size_t index, const vrSet& ring, std::vector<int> members)
{
    if (index == m_found.size()) {
        m_found.push_back(ring);
        m_foundMembers.push_back(std::move(members));
    } else {
        m_found[index] = ring;
        m_foundMembers[index] = std::move(members);
    }
    IndexFound(index);
}

// Joins the two paths into a ring and asks the eliminator whether it is independent of those held.
// If not, Gauge decides whether it replaces a longer ring, is kept beside an equal one or is
// dropped. m_fundamental grows only for independent rings, since a swap leaves their number
// unchanged.
void vrRingNetwork::FoundARing(const RingMessage& m, const RingMessage& m2)
{
    std::vector<int> members;
    members.reserve(m.pathBonds.size() + m2.pathBonds.size());
    std::set_union(m.pathBonds.begin(), m.pathBonds.end(), m2.pathBonds.begin(), m2.pathBonds.end(),
                   std::back_inserter(members));
    if (AlreadyFound(members))
        return;
    // A molecule-sized set only for a ring that is new.
    vrSet ring(m_numBonds);
    for (int b : members)
        ring.SetMem(b);
    const int index = static_cast<int>(m_found.size());
    vrSet composing;
    if (m_eliminator.FindOrAddRing(index, ring, composing)) {
        PutFound(m_found.size(), ring, members);
        ++m_fundamental;
    } else {
        int largest = -1;
        switch (Gauge(ring.Count(), composing, m_found, largest)) {
        case 1:
            // The new ring takes over the number of the one longest ring, in the eliminator and in
            // m_found alike. Other flagged rings were judged against the former set, so they need
            // gauging again.
            m_eliminator.RemoveRing(largest, m_found[static_cast<size_t>(largest)]);
            m_eliminator.AddRing(largest, ring);
            PutFound(static_cast<size_t>(largest), ring, members);
            if (m_flagged.IsMem(largest))
                m_flagged.SetMem(largest, false);
            if (!m_flagged.IsEmpty())
                m_regauge = true;
            break;
        case 2:
            // Here several composing rings share the greatest length. The new ring replaces one of
            // them in the eliminator, yet that one stays in m_found, flagged, until Regauge judges
            // it.
            m_eliminator.RemoveRing(largest, m_found[static_cast<size_t>(largest)]);
            m_eliminator.AddRing(index, ring);
            if (m_flagged.Size() <= largest)
                m_flagged.Resize(largest + 1);
            m_flagged.SetMem(largest);
            PutFound(m_found.size(), ring, members);
            m_regauge = true;
            break;
        case 3:
            // An equally long alternative is kept and flagged without an AddRing. Doubling keeps
            // resizes rare: size 10 and index 10 give 20.
            if (m_flagged.Size() <= index)
                m_flagged.Resize(std::max(index + 1, 2 * m_flagged.Size()));
            m_flagged.SetMem(index);
            PutFound(m_found.size(), ring, members);
            break;
        default:
            return;
        }
    }
    vrSet atoms(m_numAtoms);
    for (int a : m.pathAtoms)
        atoms.SetMem(a);
    for (int a : m2.pathAtoms)
        atoms.SetMem(a);
    std::vector<int> atomList;
    atomList.reserve(m.pathAtoms.size() + m2.pathAtoms.size());
    std::set_union(m.pathAtoms.begin(), m.pathAtoms.end(), m2.pathAtoms.begin(), m2.pathAtoms.end(),
                   std::back_inserter(atomList));
    // Must come last: it may release m and m2 themselves, which empties the paths read above.
    ChewUpFundamentalRing(atoms, atomList, static_cast<int>(members.size()));
}

void vrRingNetwork::ChewUpFundamentalRing(const vrSet& ringAtoms, const std::vector<int>& atomList, int ringSize)
{
    // The largest segment of the ring, first found in the order of its branch ends and then of
    // the segments' making; chewed segments stay in the table, marked gone.
    int best = -1, bestSize = 0;
    for (const int e : atomList) {
        if (!m_branch.IsMem(e))
            continue;
        for (const int s : m_segmentsAt[static_cast<size_t>(e)]) {
            const Segment& segment = m_segments[static_cast<size_t>(s)];
            if (!segment.alive)
                continue;
            const int size = static_cast<int>(segment.list.size());
            if (size > bestSize && std::all_of(segment.list.begin(), segment.list.end(), [&ringAtoms](int a) {
                    return ringAtoms.IsMem(a);
                })) {
                best = s;
                bestSize = size;
            }
        }
    }
    // A chain of k atoms spans k + 1 bonds and is cut only if that is more than half the ring.
    // With six bonds, 3 atoms span 4 against 2 the other way round and go; 2 atoms span 3 against
    // 3 and stay.
    if (best < 0 || bestSize <= ringSize / 2 - 1)
        return;
    Segment& chewed = m_segments[static_cast<size_t>(best)];
    for (RingMessage* m : m_slots)
        if (m->alive &&
            std::any_of(m->pathAtoms.begin(), m->pathAtoms.end(), [&chewed](int a) { return chewed.atoms.IsMem(a); }))
            Release(m);
    // The atoms leave before the ends are tested, since FragmentNeighbours counts only what
    // remains. An end down to two neighbours is a chain atom from now on.
    m_atoms -= chewed.atoms;
    for (int a : chewed.list)
        m_bonds -= m_adj.Alpha_AB(a);
    for (int end : {chewed.end1, chewed.end2})
        if (m_branch.IsMem(end) && FragmentNeighbours(end) <= 2)
            m_branch.SetMem(end, false);
    m_twoConnected = m_atoms - m_branch;
    chewed.alive = false;
}

// Judges the flagged rings again after swaps and keeps those still as long as their longest
// composing ring. A ring the eliminator cannot compose gets an empty set, which Gauge answers with
// 4, so it is dropped too.
void vrRingNetwork::Regauge()
{
    vrSet drop;
    for (int r = m_flagged.NextMem(-1); r >= 0; r = m_flagged.NextMem(r)) {
        if (static_cast<size_t>(r) >= m_found.size())
            break;
        vrSet composing;
        const vrSet& ring = m_found[static_cast<size_t>(r)];
        if (!m_eliminator.FindComposingRings(ring, composing))
            composing.clear();
        int largest = -1;
        if (Gauge(ring.Count(), composing, m_found, largest) != 3) {
            if (drop.Size() <= r)
                drop.Resize(r + 1);
            drop.SetMem(r);
        }
    }
    if (drop.IsEmpty())
        return;
    std::vector<vrSet> kept;
    std::vector<std::vector<int>> keptMembers;
    vrSet flagged;
    // Places close up, so flags are renumbered: of rings 0 to 3 with 1 and 3 flagged and 1
    // dropped, ring 3 and its flag move to place 2. The eliminator keeps the old numbers, so this
    // has to follow the search.
    for (size_t r = 0; r < m_found.size(); ++r) {
        if (drop.IsMem(static_cast<int>(r)))
            continue;
        if (m_flagged.IsMem(static_cast<int>(r))) {
            if (flagged.Size() <= static_cast<int>(kept.size()))
                flagged.Resize(static_cast<int>(kept.size()) + 1);
            flagged.SetMem(static_cast<int>(kept.size()));
        }
        kept.push_back(m_found[r]);
        keptMembers.push_back(std::move(m_foundMembers[r]));
    }
    m_found = std::move(kept);
    m_foundMembers = std::move(keptMembers);
    m_flagged = std::move(flagged);
    m_foundIndex.clear();
    for (size_t r = 0; r < m_found.size(); ++r)
        IndexFound(r);
}

// ---------------------------------------------------------------------------------------------
// The ring information's side

void vrRingInfo::RunMessagePassing(vrRingNetwork& network, const vrSet& atoms, const vrSet& bonds, int first)
{
    // An exception ends only this fragment's search: the result is marked incomplete, and the
    // rings the network holds are still copied below.
    try {
        network.ProcessFragment(atoms, bonds);
    } catch (const std::exception& e) {
        // The library log keeps the message to itself; its stream lets a listener see it.
        vrLogger.Error("Ring perception error: %s", e.what());
        vrLogger << "Ring perception error: " << e.what() << std::endl;
        m_allFragmentsComplete = false;
    }
    const std::vector<vrSet>& found = network.FoundRings();
    const std::vector<std::vector<int>>& members = network.FoundMembers();
    for (size_t k = 0; k < found.size(); ++k) {
        auto ring = std::make_unique<vrRing>();
        ring->bonds = found[k];
        // The atoms come from the bond list (the set's walk costs the molecule's size).
        RingLists lists;
        lists.bonds = members[k];
        ring->atoms = vrSet(m_numAtoms);
        // Each ring atom ends two of the bonds, so six bonds push twelve atoms, which the sort and
        // unique below reduce to six.
        for (int b : lists.bonds) {
            const vrBond* bond = m_mol->GetBond(b);
            for (int a : {bond->GetAtom1(), bond->GetAtom2()}) {
                ring->atoms.SetMem(a);
                lists.atoms.push_back(a);
            }
        }
        std::sort(lists.atoms.begin(), lists.atoms.end());
        lists.atoms.erase(std::unique(lists.atoms.begin(), lists.atoms.end()), lists.atoms.end());
        // Rings of Welch's method are listed after the search (it changes them in place).
        if (m_listsKept && m_lists.size() == m_rings.size())
            m_lists.push_back(std::move(lists));
        const int index = AddRing(std::move(ring));
        if (network.Flagged().IsMem(static_cast<int>(k))) {
            if (m_extended.Size() <= index)
                m_extended.Resize(index + 1);
            m_extended.SetMem(index);
        }
    }
    (void)first;
}
