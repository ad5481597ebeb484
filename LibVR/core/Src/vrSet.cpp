/*
 * Implements a set of non-negative integers as bits packed 32 to a word, stored inside the object
 * up to 256 members and on the heap beyond that. m_highestWord marks the last non-zero word, or is
 * -1 for an empty set, and most loops stop there. Every change must therefore leave that word
 * non-zero and all words above it zero, up to the capacity. m_count caches the number of members,
 * with -1 for not known. Sizes are checked against a process-wide limit, and the binary form is
 * checked before it replaces a set. vrSetRow offers the same queries over words that carry no such
 * mark.
 */
#include "vrSet.h"

#include "qkDumpFormat.h"
#include "vrErr.h"
#include "vrOutput.h"

#include "qkBinaryStream.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

// Molecules keep a hundred or more sets each: a set grown past this is memory every molecule pays.
static_assert(sizeof(vrSet) == 56);

int vrSet::m_defaultSize = 256;
const vrSet vrSet::kNullSet(0);

const vrSet& vrSet::EmptyOfSize(int size)
{
    // Any thread may ask: a set is made under the lock and only read afterwards (an empty set's
    // count is known, so no read writes it). Sizes up to the default maximum are found without
    // the lock, as ring perception and the drawn stereo ask for a few per molecule.
    static std::atomic<const vrSet*> bySize[m_limitOnSetAccess + 1];
    static std::mutex lock;
    static std::map<int, std::unique_ptr<const vrSet>> larger;
    if (static_cast<unsigned>(size) <= static_cast<unsigned>(m_limitOnSetAccess)) {
        std::atomic<const vrSet*>& slot = bySize[size];
        if (const vrSet* set = slot.load(std::memory_order_acquire))
            return *set;
        const std::lock_guard<std::mutex> hold(lock);
        // Another thread may have filled the slot between the first look and the lock. The mutex
        // already orders this read, so relaxed is enough.
        if (const vrSet* set = slot.load(std::memory_order_relaxed))
            return *set;
        const vrSet* made = new vrSet(size);  // kept for the process, reachable through its slot
        slot.store(made, std::memory_order_release);
        return *made;
    }
    const std::lock_guard<std::mutex> hold(lock);
    // The map holds pointers, so a set keeps its address, and earlier references stay good, as
    // more sizes are added. If construction throws, the entry stays null and the next request
    // tries again.
    std::unique_ptr<const vrSet>& set = larger[size];
    if (!set)
        set = std::make_unique<const vrSet>(size);
    return *set;
}

namespace {

std::atomic<int>& CurrentMaxSize()
{
    // A function-local static is ready even when a set is built during the static initialisation
    // of another file.
    static std::atomic<int> size{vrSet::m_limitOnSetAccess};
    return size;
}

}  // namespace

int vrSet::MaxSize() { return CurrentMaxSize().load(std::memory_order_relaxed); }

// Raises the size limit for the lifetime of this object, for all threads. The destructor puts back
// the limit seen here, so nested raises must end in reverse order. A size at or below the current
// limit changes nothing.
vrSet::MaxSizeRaise::MaxSizeRaise(long long size)
    : m_previous(MaxSize())
{
    // The comparison is made in long long, so a huge request is refused before it is narrowed to
    // int.
    if (size > static_cast<long long>(kMaxElement) + 1)
        ThrowIllegalSize();
    if (size > m_previous)
        CurrentMaxSize().store(static_cast<int>(size), std::memory_order_relaxed);
}

vrSet::MaxSizeRaise::~MaxSizeRaise() { CurrentMaxSize().store(m_previous, std::memory_order_relaxed); }

namespace {

// The word must not be 0: countr_zero would then give 32, which is no bit of the word.
int LowestBit(uint32_t w) { return std::countr_zero(w); }
int HighestBitOf(uint32_t w) { return 31 - std::countl_zero(w); }

// Bits of the last used word that lie below the size (all bits when the size is a multiple of 32).
uint32_t LastWordMask(int size)
{
    // Size 40 leaves r = 8 and the mask 0xFF. Size 0 gives all bits, so callers first make sure
    // that there is a last word.
    int r = size & 31;
    return r == 0 ? 0xFFFFFFFFu : ((1u << r) - 1u);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and size

void vrSet::ThrowIllegalSize() { vrErr::Throw(2210, "(Illegal set size)"); }

void vrSet::CheckSize(int size)
{
    // No limit refuses a set that fits inside the object: the atomic read is spared.
    if (static_cast<unsigned>(size) <= 256u)
        return;
    if (size < 0 || size > MaxSize())
        ThrowIllegalSize();
}

void vrSet::InitStorage(int size)
{
    std::memset(m_inline, 0, sizeof m_inline);
    m_fixedSize = false;
    // Must be set before UsedWords is called, which depends on it.
    m_size = size;
    m_highestWord = -1;
    m_count = 0;
    if (UsedWords() <= 8) {
        m_words = m_inline;
        m_capacityWords = 8;
    } else {
        // The trailing parentheses zero the buffer, as the rule about words above the mark
        // requires.
        m_words = new uint32_t[static_cast<size_t>(UsedWords())]();
        m_capacityWords = UsedWords();
    }
}

void vrSet::InitChecked(int size)
{
    // -1 asks for the default size.
    if (size == -1)
        size = m_defaultSize;
    CheckSize(size);
    InitStorage(size);
}

void vrSet::CopyChecked(const vrSet& s)
{
    // The check uses the limit in force now, so a large set built under a MaxSizeRaise can no
    // longer be copied once the raise has ended.
    CheckSize(s.m_size);
    std::memset(m_inline, 0, sizeof m_inline);
    m_fixedSize = false;
    m_size = s.m_size;
    m_highestWord = s.m_highestWord;
    m_count = s.m_count;
    if (UsedWords() <= 8) {
        // A small set never touches the heap, whatever storage the source uses.
        m_words = m_inline;
        m_capacityWords = 8;
    } else {
        m_capacityWords = s.m_capacityWords;
        m_words = new uint32_t[static_cast<size_t>(m_capacityWords)]();
    }
    // Only words up to the mark are copied; the rest are zero on both sides.
    if (m_highestWord >= 0)
        std::memcpy(m_words, s.m_words, sizeof(uint32_t) * static_cast<size_t>(m_highestWord + 1));
}

// A heap buffer changes hands and leaves the source an empty set of size 0. An inline set has to
// be copied, so its source keeps its members. No size check is made, as nothing here may throw.
vrSet::vrSet(vrSet&& s) noexcept
{
    m_fixedSize = false;
    m_size = s.m_size;
    m_highestWord = s.m_highestWord;
    m_count = s.m_count;
    if (s.OwnsBuffer()) {
        std::memset(m_inline, 0, sizeof m_inline);
        m_words = s.m_words;
        m_capacityWords = s.m_capacityWords;
        s.ResetToEmptyInline();
    } else {
        std::memcpy(m_inline, s.m_inline, sizeof m_inline);
        m_words = m_inline;
        m_capacityWords = 8;
    }
}

// Leaves a set whose heap buffer was handed over as an empty set of size 0.
void vrSet::ResetToEmptyInline()
{
    std::memset(m_inline, 0, sizeof m_inline);
    m_words = m_inline;
    m_capacityWords = 8;
    m_size = 0;
    m_highestWord = -1;
    m_count = 0;
}

// Copies the members of a set of the same size (the size itself is not touched).
// Replaces the members by those of s below the limit (limit <= this set's size).
void vrSet::TakeMembersBelow(const vrSet& s, int limit)
{
    // With limit 40 there are two words to consider. From {3, 39, 41} the first is copied whole,
    // and the mask 0xFF on the second keeps 39 and drops 41.
    int limitWords = WordsFor(limit);
    int top = std::min(s.m_highestWord, limitWords - 1);
    for (int w = 0; w <= top; ++w)
        m_words[w] = s.m_words[w];
    for (int w = std::max(top + 1, 0); w <= m_highestWord; ++w)
        m_words[w] = 0;
    // The mask matters only if the copy reached the word that holds the limit; otherwise all
    // copied members lie below it already.
    if (top >= 0 && top == limitWords - 1)
        m_words[top] &= LastWordMask(limit);
    RecomputeHighest(top);
    m_count = -1;
}

vrSet& vrSet::AssignResized(const vrSet& s)
{
    if (this == &s)
        return *this;
    // A set of fixed size keeps its own size and drops the members that do not fit, while others
    // take the size of the source.
    if (m_size == s.m_size) {
        CopyMembersFrom(s);
    } else if (!m_fixedSize) {
        Resize(s.m_size);
        CopyMembersFrom(s);
    } else {
        TakeMembersBelow(s, std::min(m_size, s.m_size));
    }
    return *this;
}

vrSet& vrSet::operator=(vrSet&& s)
{
    if (this == &s)
        return *this;
    // The buffer is taken only if a fixed size is respected and a larger buffer of our own would
    // not be given up for a smaller one. Otherwise this is a plain copy and the source stays as it
    // was.
    bool canTake = s.OwnsBuffer() && (!m_fixedSize || m_size == s.m_size) &&
        (!OwnsBuffer() || m_capacityWords <= s.m_capacityWords);
    if (!canTake)
        return *this = s;
    if (OwnsBuffer())
        delete[] m_words;
    else
        std::memset(m_inline, 0, sizeof m_inline);
    m_words = s.m_words;
    m_capacityWords = s.m_capacityWords;
    m_size = s.m_size;
    m_highestWord = s.m_highestWord;
    m_count = s.m_count;
    s.ResetToEmptyInline();
    return *this;
}

int vrSet::HighestBit() const
{
    // Relies on the marked word being non-zero, which LastMem, in contrast, checks.
    if (m_highestWord < 0)
        return -1;
    return (m_highestWord << 5) + HighestBitOf(m_words[m_highestWord]);
}

void vrSet::RecomputeHighest(int fromWord)
{
    // Walks down from a word that must be at or above the last non-zero one. A start of -1 gives
    // an empty set.
    int w = fromWord;
    while (w >= 0 && m_words[w] == 0)
        --w;
    m_highestWord = w;
}

void vrSet::Resize(int size, bool fillNew)
{
    if (size == m_size)
        return;
    // Throws before anything changes, so a refused size leaves the set intact.
    CheckSize(size);
    int oldSize = m_size;
    int newWords = WordsFor(size);
    if (size > oldSize) {
        // Growth within the capacity needs no clearing, because the words and bits beyond the old
        // size are already zero.
        if (newWords > m_capacityWords) {
            uint32_t* buffer = new uint32_t[static_cast<size_t>(newWords)]();
            if (m_highestWord >= 0)
                std::memcpy(buffer, m_words, sizeof(uint32_t) * static_cast<size_t>(m_highestWord + 1));
            if (OwnsBuffer())
                delete[] m_words;
            else
                std::memset(m_inline, 0, sizeof m_inline);
            m_words = buffer;
            m_capacityWords = newWords;
        }
        m_size = size;
        if (fillNew) {
            // The new members are exactly oldSize to size - 1, so a known count can be carried on;
            // an unknown one stays unknown.
            SetBitsInRange(oldSize, size - 1);
            if (m_count >= 0)
                m_count += size - oldSize;
        }
        return;
    }
    // Shrinking keeps the buffer.
    bool loses = HighestBit() >= size;
    int oldHighest = m_highestWord;
    m_size = size;
    if (oldHighest < 0)
        return;
    // Shrinking {3, 70} to size 64 leaves two words: word 2 is cleared, the mark drops to word 0
    // and the count becomes unknown.
    if (newWords > 0 && newWords - 1 <= oldHighest)
        m_words[newWords - 1] &= LastWordMask(size);
    for (int w = newWords; w <= oldHighest; ++w)
        m_words[w] = 0;
    RecomputeHighest(std::min(oldHighest, newWords - 1));
    if (loses)
        m_count = -1;
}

void vrSet::EmptyAndResizeChecked(int size)
{
    CheckSize(size);
    // Clearing first means that Resize has no members to copy or cut.
    clear();
    if (size != m_size)
        Resize(size);
}

// ---------------------------------------------------------------------------------------------
// Membership

int vrSet::SetMemOutside(int i, bool on)
{
    // -1 stands for no member and is ignored, while anything lower throws.
    if (i == -1)
        return 0;
    if (i < -1)
        vrErr::Throw(".e.Memory overflow (in sets)");
    // Tested before i + 1 is formed, so the addition cannot overflow. After the Resize the member
    // lies inside the set.
    if (i >= MaxSize())
        ThrowIllegalSize();
    Resize(i + 1);
    return SetMem(i, on);
}

void vrSet::Fill(int size)
{
    if (size != -1)
        Resize(size);
    for (int w = 0; w < UsedWords(); ++w)
        m_words[w] = 0xFFFFFFFFu;
    // Bits beyond the size must stay zero, or a later growth would turn them into members.
    if (UsedWords() > 0)
        m_words[UsedWords() - 1] = LastWordMask(m_size);
    m_highestWord = UsedWords() - 1;
    m_count = m_size;
}

// Sets the bits from..to (both within the size) and raises the highest word; the count is the
// caller's business.
void vrSet::SetBitsInRange(int from, int to)
{
    if (to < from)
        return;
    // The range 30 to 33 takes the mask 0xC0000000 in word 0 and 0x3 in word 1. When both ends
    // fall in the same word, the two masks are combined.
    int fw = from >> 5, tw = to >> 5;
    for (int w = fw; w <= tw; ++w) {
        uint32_t mask = 0xFFFFFFFFu;
        if (w == fw)
            mask &= 0xFFFFFFFFu << (from & 31);
        if (w == tw)
            mask &= 0xFFFFFFFFu >> (31 - (to & 31));
        m_words[w] |= mask;
    }
    if (tw > m_highestWord)
        m_highestWord = tw;
}

void vrSet::FillRange(int from, int to)
{
    // Comes first, so an empty range is accepted whatever its bounds. Otherwise a start of -1
    // counts as 0 and a lower one throws.
    if (to < from)
        return;
    if (from < 0) {
        if (from < -1)
            vrErr::Throw(".e.Memory overflow (in sets)");
        from = 0;
    }
    if (to >= m_size) {
        if (to >= MaxSize())
            ThrowIllegalSize();
        Resize(to + 1);
    }
    SetBitsInRange(from, to);
    m_count = -1;
}

void vrSet::ClearRange(int from, int to)
{
    // Clearing never grows the set: the range is cut to the size and then to the marked word.
    from = std::max(from, 0);
    to = std::min(to, m_size - 1);
    if (to < from || m_highestWord < 0)
        return;
    int fw = from >> 5, tw = std::min(to >> 5, m_highestWord);
    if (fw > m_highestWord)
        return;
    for (int w = fw; w <= tw; ++w) {
        uint32_t mask = 0xFFFFFFFFu;
        if (w == fw)
            mask &= 0xFFFFFFFFu << (from & 31);
        // Compared with the true end of the range, not with tw. If the mark cut the range short,
        // the last word visited must be cleared up to its top bit.
        if (w == (to >> 5))
            mask &= 0xFFFFFFFFu >> (31 - (to & 31));
        m_words[w] &= ~mask;
    }
    // The mark can move only if its own word was touched.
    if (tw == m_highestWord)
        RecomputeHighest(m_highestWord);
    m_count = -1;
}

void vrSet::ClearBeyond(int i, bool /*recomputeHighest*/)
{
    // The highest word is always brought up to date: a stale mark would break LastMem and IsEmpty.
    if (i < 0)
        i = 0;
    if (i >= 32 * m_capacityWords)
        return;
    int w = i >> 5;
    if (w <= m_highestWord) {
        // Clears member i and everything above it. For i = 35 the mask is 7, which keeps 32 to 34;
        // for i = 32 the whole word goes, and the separate case avoids a shift by 32.
        m_words[w] &= (i & 31) ? (0xFFFFFFFFu >> (32 - (i & 31))) : 0u;
        for (int k = w + 1; k <= m_highestWord; ++k)
            m_words[k] = 0;
        RecomputeHighest(std::min(w, m_highestWord));
    }
    m_count = -1;
}

void vrSet::ClearOutsideOfRange(int from, int to, bool shrink)
{
    if (to + 1 < m_size)
        ClearBeyond(std::max(to + 1, 0), true);
    if (from > 0)
        ClearRange(0, from - 1);
    // Sets the size to exactly to + 1, with 0 as the lowest value.
    if (shrink)
        Resize(std::max(to + 1, 0));
}

void vrSet::ShiftBits(int shift, int from, int to)
{
    if (IsEmpty() || shift == 0)
        return;
    if (from < 0)
        from = 0;
    // Moving up works on a copy. In place, with shift 1 on {1, 2}, member 1 would land on 2 and be
    // met again by the same loop.
    if (shift > 0) {
        vrSet copy(*this);
        int last = to == -1 ? LastMem() : to;
        copy.ClearRange(from, last);
        for (int m = NextMem(from - 1); m >= 0 && m <= last; m = NextMem(m))
            copy.SetMem(m + shift);
        *this = copy;
        return;
    }
    // Downward: the members in the gap are overwritten, then each member moves down in order.
    ClearRange(from + shift, from - 1);
    int last = to == -1 ? LastMem() : to;
    for (int m = NextMem(from - 1); m >= 0 && m <= last; m = NextMem(m)) {
        SetMem(m, false);
        // Members that would fall below 0 are dropped.
        if (m + shift >= 0)
            SetMem(m + shift);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

int vrSet::PrevMem(int i) const
{
    // -1 starts a downward walk and is also returned at its end, so a loop can begin with
    // PrevMem(-1) and run while the result is not negative.
    if (i == -1)
        return LastMem();
    if (i <= 0 || m_highestWord < 0)
        return -1;
    int start = std::min(i - 1, m_size - 1);
    if (start < 0)
        return -1;
    int w = start >> 5;
    uint32_t word;
    if (w > m_highestWord) {
        w = m_highestWord;
        word = m_words[w];
    } else {
        // Keeps the bits up to start: for start = 34 the shift is 29, which leaves bits 0 to 2,
        // the members 32 to 34.
        word = m_words[w] & (0xFFFFFFFFu >> (31 - (start & 31)));
    }
    for (;;) {
        if (word)
            return (w << 5) + HighestBitOf(word);
        if (--w < 0)
            return -1;
        word = m_words[w];
    }
}

int vrSet::LastMem() const
{
    if (m_highestWord < 0)
        return -1;
    uint32_t word = m_words[m_highestWord];
    if (m_highestWord == UsedWords() - 1)
        word &= LastWordMask(m_size);
    // A marked word without valid bits means that some change failed to update the mark.
    if (word == 0)
        throw std::runtime_error("Prog err (LastMem)");
    return (m_highestWord << 5) + HighestBitOf(word);
}

int vrSet::FirstClearMem(int i) const
{
    if (i < 0)
        i = 0;
    if (i >= m_size)
        return -1;
    for (int w = i >> 5; w < UsedWords(); ++w) {
        // Words above the mark are zero and so count as wholly free, which is why the loop runs
        // over all used words.
        uint32_t free = ~m_words[w];
        if (w == (i >> 5))
            free &= 0xFFFFFFFFu << (i & 31);
        if (free) {
            int m = (w << 5) + LowestBit(free);
            // Unused bits of the last word look free as well. A full set of size 40 finds 40 here,
            // which is not below the size, so the answer is -1.
            return m < m_size ? m : -1;
        }
    }
    return -1;
}

// n counts from 1. For {3, 8, 40} and n = 3, word 0 holds two members, which leaves n = 1, and the
// lowest bit of word 1 gives 40.
int vrSet::FindNthSetBit(int n) const
{
    if (n < 1)
        return -1;
    for (int w = 0; w <= m_highestWord; ++w) {
        uint32_t word = m_words[w];
        int c = std::popcount(word);
        if (c < n) {
            n -= c;
            continue;
        }
        // Each pass removes the lowest bit, so after n - 1 passes the wanted one is the lowest
        // left.
        while (--n > 0)
            word &= word - 1;
        return (w << 5) + LowestBit(word);
    }
    return -1;
}

void vrSet::Bits1234(int& a, int& b, int& c, int& d) const
{
    a = NextMem(-1);
    // The guards are needed because NextMem(-1) would start again at the first member.
    b = a < 0 ? -1 : NextMem(a);
    c = b < 0 ? -1 : NextMem(b);
    d = c < 0 ? -1 : NextMem(c);
}

namespace {

// Bits set in two words at once, without a call: built for any x86-64, std::popcount becomes a
// library call per word, and counting is a large part of partition refinement.
inline int CountBits64(uint64_t x)
{
    // Adds up bits in groups of 2, then 4, then 8. The multiplication sums the eight byte counts
    // into the top byte, where the maximum of 64 fits.
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

}  // namespace

int vrSet::CountTotalBits() const
{
    int n = 0;
    int w = 0;
    // Takes words in pairs, and w + 1 never passes the mark. With the mark on word 2, words 0 and
    // 1 go together and word 2 is left for the step below.
    for (; w < m_highestWord; w += 2)
        n += CountBits64(m_words[w] | (static_cast<uint64_t>(m_words[w + 1]) << 32));
    if (w == m_highestWord)
        n += CountBits64(m_words[w]);
    return n;
}

bool vrSet::IsFilled() const
{
    // A set of size 0 has nothing missing, so it is both filled and empty.
    if (m_size == 0)
        return true;
    if (m_count >= 0)
        return m_count == m_size;
    if (m_highestWord != UsedWords() - 1)
        return false;
    for (int w = 0; w < UsedWords() - 1; ++w)
        if (m_words[w] != 0xFFFFFFFFu)
            return false;
    if (m_words[UsedWords() - 1] != LastWordMask(m_size))
        return false;
    // Stores the count although the method is const, so this call can write to the object.
    m_count = m_size;
    return true;
}

bool vrSet::Contains(const vrSet& s) const
{
    // The marked word of s is non-zero, so a higher mark means a member that is not here. The
    // sizes play no part.
    if (s.m_highestWord > m_highestWord)
        return false;
    for (int w = 0; w <= s.m_highestWord; ++w)
        if (s.m_words[w] & ~m_words[w])
            return false;
    return true;
}

bool vrSet::Intersects(const vrSet& s) const
{
    int top = std::min(m_highestWord, s.m_highestWord);
    for (int w = 0; w <= top; ++w)
        if (m_words[w] & s.m_words[w])
            return true;
    return false;
}

int vrSet::IntersectionSize(const vrSet& s) const
{
    int top = std::min(m_highestWord, s.m_highestWord);
    int n = 0;
    for (int w = 0; w <= top; ++w)
        n += CountBits64(m_words[w] & s.m_words[w]);
    return n;
}

// Compares members only: sets of different sizes are equal if they hold the same members.
bool vrSet::operator==(const vrSet& s) const
{
    if (m_highestWord != s.m_highestWord)
        return false;
    if (m_count >= 0 && s.m_count >= 0 && m_count != s.m_count)
        return false;
    for (int w = 0; w <= m_highestWord; ++w)
        if (m_words[w] != s.m_words[w])
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Set algebra

vrSet& vrSet::operator+=(const vrSet& s)
{
    // An empty s changes nothing, not even the size, however large s is.
    if (s.IsEmpty())
        return *this;
    if (s.m_size > m_size)
        Resize(s.m_size);
    for (int w = 0; w <= s.m_highestWord; ++w)
        m_words[w] |= s.m_words[w];
    m_highestWord = std::max(m_highestWord, s.m_highestWord);
    m_count = -1;
    return *this;
}

vrSet& vrSet::operator&=(const vrSet& s)
{
    if (IsEmpty())
        return *this;
    int top = std::min(m_highestWord, s.m_highestWord);
    for (int w = 0; w <= top; ++w)
        m_words[w] &= s.m_words[w];
    // Words beyond the top of s have nothing to meet there and must be cleared by hand.
    for (int w = std::max(top + 1, 0); w <= m_highestWord; ++w)
        m_words[w] = 0;
    RecomputeHighest(top);
    m_count = -1;
    return *this;
}

vrSet& vrSet::operator-=(const vrSet& s)
{
    if (s.IsEmpty() || IsEmpty())
        return *this;
    int top = std::min(m_highestWord, s.m_highestWord);
    for (int w = 0; w <= top; ++w)
        m_words[w] &= ~s.m_words[w];
    // If s ends below our marked word, that word is untouched and the mark stays right.
    if (s.m_highestWord >= m_highestWord)
        RecomputeHighest(m_highestWord);
    m_count = -1;
    return *this;
}

vrSet& vrSet::operator^=(const vrSet& s)
{
    if (s.IsEmpty())
        return *this;
    if (IsEmpty())
        return *this = s;
    if (s.m_size > m_size)
        Resize(s.m_size);
    for (int w = 0; w <= s.m_highestWord; ++w)
        m_words[w] ^= s.m_words[w];
    // Equal top words cancel out, so the mark may drop: {1, 40} ^ {40} leaves only word 0.
    RecomputeHighest(std::max(m_highestWord, s.m_highestWord));
    m_count = -1;
    return *this;
}

vrSet vrSet::operator~() const
{
    vrSet r(*this);
    for (int w = 0; w < r.UsedWords(); ++w)
        r.m_words[w] = ~r.m_words[w];
    // The complement is taken within the size, so bits past it are masked off again. For size 40,
    // a set of 0 to 38 becomes {39}.
    if (r.UsedWords() > 0)
        r.m_words[r.UsedWords() - 1] &= LastWordMask(r.m_size);
    r.RecomputeHighest(r.UsedWords() - 1);
    r.m_count = m_count >= 0 ? m_size - m_count : -1;
    return r;
}

vrSet vrSet::operator+(const vrSet& s) const
{
    vrSet r(*this);
    r += s;
    return r;
}
vrSet vrSet::operator|(const vrSet& s) const
{
    vrSet r(*this);
    r += s;
    return r;
}
vrSet vrSet::operator&(const vrSet& s) const
{
    vrSet r(*this);
    r &= s;
    return r;
}
vrSet vrSet::operator-(const vrSet& s) const
{
    vrSet r(*this);
    r -= s;
    return r;
}
vrSet vrSet::operator^(const vrSet& s) const
{
    vrSet r(*this);
    r ^= s;
    return r;
}

// ---------------------------------------------------------------------------------------------
// Ordering

int vrSet::CompareFast(const vrSet& a, const vrSet& b)
{
    if (a.m_highestWord != b.m_highestWord)
        return a.m_highestWord < b.m_highestWord ? -1 : 1;
    for (int w = 0; w <= a.m_highestWord; ++w)
        if (a.m_words[w] != b.m_words[w])
            return a.m_words[w] < b.m_words[w] ? -1 : 1;
    return 0;
}

int vrSet::CompareLexicographically(const vrSet& a, const vrSet& b)
{
    int i = a.NextMem(-1), j = b.NextMem(-1);
    while (i >= 0) {
        // A set that runs out first is the smaller one, so {1, 2} comes before {1, 2, 7} and the
        // empty set before all others.
        if (i != j)
            return j < 0 ? 1 : (i < j ? -1 : 1);
        i = a.NextMem(i);
        j = b.NextMem(j);
    }
    return j < 0 ? 0 : -1;
}

// ---------------------------------------------------------------------------------------------
// Text and dumps

std::string vrSet::SetToText() const
{
    static const qkDumpFormat plain;
    return qkSetToText(*this, plain);
}

void vrSet::Dump() const { vrOut << SetToText() << "\n"; }

void vrSet::Dump(const char* title, int width) const
{
    if (title) {
        vrOut << title << ": ";
        int len = static_cast<int>(std::strlen(title));
        if (len < width)
            vrOut << std::string(static_cast<size_t>(width - len), ' ');
    }
    Dump();
}

void vrSet::WSNZ(const char* title, int width) const
{
    // An empty set prints nothing at all, not even its title.
    if (IsEmpty())
        return;
    if (title)
        Dump(title, width);
    else
        Dump();
}

vrOutput& operator<<(vrOutput& out, const vrSet& s) { return out << s.SetToText(); }

// ---------------------------------------------------------------------------------------------
// Binary form

void vrSet::SerializeOccupiedPortion_Out(std::vector<uint8_t>& bytes) const
{
    bytes.clear();
    // Bytes are taken by shifting, lowest first, so the form does not depend on the machine's byte
    // order. The set {0, 9} becomes 01 02, and trailing zero bytes are dropped.
    for (int w = 0; w <= m_highestWord; ++w)
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<uint8_t>(m_words[w] >> (8 * k)));
    while (!bytes.empty() && bytes.back() == 0)
        bytes.pop_back();
}

// The set must already have its final size, because the bytes are checked against it and it is not
// grown here.
void vrSet::SerializeOccupiedPortion_In(const uint8_t* bytes, int n)
{
    if (n <= 0) {
        if (n < 0)
            ThrowIllegalSize();
        clear();
        return;
    }
    // Outside data: refuse a bitmap that reaches beyond the set before touching anything.
    if (n > (m_size + 7) / 8)
        ThrowIllegalSize();
    // With size 12 at most two bytes are allowed, and the upper four bits of the second must be
    // zero.
    if (m_size % 8 != 0 && n == (m_size + 7) / 8 && (bytes[n - 1] >> (m_size % 8)) != 0)
        ThrowIllegalSize();
    int words = (n + 3) / 4;
    // Covers the old words as well as the incoming ones, since the bytes are then combined by OR.
    for (int w = 0; w < std::max(words, m_highestWord + 1); ++w)
        m_words[w] = 0;
    for (int i = 0; i < n; ++i)
        m_words[i >> 2] |= static_cast<uint32_t>(bytes[i]) << (8 * (i & 3));
    // Trailing zero bytes must not leave the mark on a zero word.
    RecomputeHighest(words - 1);
    m_count = -1;
}

// ---------------------------------------------------------------------------------------------
// Building sets from containers and maps

vrSet vrMakeSet(int i)
{
    vrSet s(i + 1);
    s.SetMem(i);
    return s;
}

vrSet vrMakeSet(int i, int j)
{
    vrSet s;
    s.SetMem(i);
    s.SetMem(j);
    return s;
}

vrSet vrContainer_To_Set(const std::vector<int>& v)
{
    vrSet s;
    // -1 entries stand for nothing and are skipped.
    for (int x : v)
        if (x != -1)
            s.SetMem(x);
    return s;
}

vrSet vrApplyMapToSet(const vrSet& s, const std::map<int, int>& map)
{
    vrSet r(s.Size());
    for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m)) {
        // Members without an entry are dropped, and members that map to the same value merge into
        // one.
        auto it = map.find(m);
        if (it != map.end())
            r.SetMem(it->second);
    }
    return r;
}

vrSet vrApplyMapToSet(const vrSet& s, const std::vector<int>& map, int size)
{
    vrSet r(size == -1 ? s.Size() : size);
    // Members come in ascending order, so the first one past the end of the map ends the loop; it
    // and the rest are dropped.
    for (int m = s.NextMem(-1); m >= 0 && m < static_cast<int>(map.size()); m = s.NextMem(m))
        if (map[static_cast<size_t>(m)] != -1)
            r.SetMem(map[static_cast<size_t>(m)]);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Serialized form: [size int32] byte count uint16, then the bitmap bytes. Serialized connection
// tables carry it, so it is read as outside data: everything is checked before the set changes.

namespace {

// Refuses a bitmap that holds more bytes than a set of the size covers, or a member at or
// beyond the size.
void CheckBitmap(const uint8_t* bytes, int n, int size)
{
    // A free function with its own size argument, so that it can test incoming bytes against the
    // incoming size while the set still has its old one.
    if (n > (size + 7) / 8)
        vrErr::Throw(2210, "(Illegal set size)");
    if (n > 0 && size % 8 != 0 && n == (size + 7) / 8 && (bytes[n - 1] >> (size % 8)) != 0)
        vrErr::Throw(2210, "(Illegal set size)");
}

}  // namespace

void vrSet::Serialize(qkBinaryStream& stream, bool withSize)
{
    // The stream decides the direction. Without the size in the stream, the reader must already
    // have a size that covers the written members.
    if (stream.IsWriting()) {
        if (withSize) {
            int32_t size = m_size;
            stream.Write_Endian(&size, sizeof size);
        }
        std::vector<uint8_t> bytes;
        SerializeOccupiedPortion_Out(bytes);
        // Only a set beyond the default maximum can need more bytes than the count field holds.
        if (bytes.size() > 0xFFFF)
            ThrowIllegalSize();
        uint16_t n = static_cast<uint16_t>(bytes.size());
        stream.Write_Endian(&n, sizeof n);
        if (n > 0)
            stream.Write(bytes.data(), n);
        return;
    }

    int32_t size = m_size;
    if (withSize) {
        stream.Read_Endian(&size, sizeof size);
        // Checked before the size is used in any arithmetic or allocation.
        CheckSize(size);
    }
    uint16_t n = 0;
    stream.Read_Endian(&n, sizeof n);
    if (n > (size + 7) / 8)
        ThrowIllegalSize();
    // The bytes are taken from the stream's buffer when it offers them, else read (a read past
    // the end of the stream throws there).
    // Up to 5000 bytes fit here; a set beyond the default maximum may need more.
    uint8_t local[5000];
    std::vector<uint8_t> heap;
    const uint8_t* bytes = nullptr;
    bool raw = false;
    if (n > 0) {
        // Bytes used in place are not consumed by looking at them, hence the Skip once the set has
        // been filled.
        if (stream.GetRawBytes() && stream.BytesLeft() >= n) {
            bytes = stream.GetRawBytes();
            raw = true;
        } else {
            uint8_t* scratch = local;
            if (n > sizeof local) {
                heap.resize(n);
                scratch = heap.data();
            }
            stream.Read(scratch, n);
            bytes = scratch;
        }
        CheckBitmap(bytes, n, size);
    }
    // First change to the set: all refusals above leave it as it was.
    Resize(size);
    if (n == 0) {
        clear();
        return;
    }
    SerializeOccupiedPortion_In(bytes, n);
    if (raw)
        stream.Skip(n);
}

qkBinaryStream& operator<<(qkBinaryStream& stream, const vrSet& s)
{
    // Serialize is not const because it also reads, but while the stream is writing it leaves the
    // set unchanged.
    const_cast<vrSet&>(s).Serialize(stream, true);
    return stream;
}

qkBinaryStream& operator>>(qkBinaryStream& stream, vrSet& s)
{
    s.Serialize(stream, true);
    return stream;
}

// ---------------------------------------------------------------------------------------------
// Rows

vrSet vrSetRow::ToSet() const
{
    vrSet r(m_size);
    int top = -1;
    // Fills the words directly, so the mark has to be found on the way; SetMem is never called to
    // keep it.
    for (int w = 0; w < m_usedWords; ++w)
        if ((r.m_words[w] = m_words[w]) != 0)
            top = w;
    r.m_highestWord = top;
    r.m_count = -1;
    return r;
}

int vrSetRow::Count() const
{
    int n = 0;
    for (int w = 0; w < m_usedWords; ++w)
        n += CountBits64(m_words[w]);
    return n;
}

int vrSetRow::LastMem() const
{
    const int w = HighestWord();
    return w < 0 ? -1 : (w << 5) + 31 - std::countl_zero(m_words[w]);
}

bool vrSetRow::Intersects(const vrSet& s) const { return s.Intersects(*this); }

int vrSetRow::IntersectionSize(const vrSet& s) const { return s.IntersectionSize(*this); }

bool vrSetRow::Contains(const vrSet& s) const
{
    // Words past the end of the row count as zero, so any member of s there makes the answer
    // false.
    for (int w = 0; w <= s.m_highestWord; ++w)
        if (s.m_words[w] & ~(w < m_usedWords ? m_words[w] : 0u))
            return false;
    return true;
}

bool vrSetRow::operator==(const vrSetRow& r) const
{
    // Rows have no stored mark, so the last non-zero word is looked up on each side; rows of
    // different length can still be equal.
    const int top = HighestWord();
    if (top != r.HighestWord())
        return false;
    for (int w = 0; w <= top; ++w)
        if (m_words[w] != r.m_words[w])
            return false;
    return true;
}

vrSet vrSetRow::operator+(const vrSet& s) const
{
    vrSet r = ToSet();
    r += s;
    return r;
}
vrSet vrSetRow::operator|(const vrSet& s) const
{
    vrSet r = ToSet();
    r += s;
    return r;
}
vrSet vrSetRow::operator&(const vrSet& s) const
{
    vrSet r = ToSet();
    r &= s;
    return r;
}
vrSet vrSetRow::operator-(const vrSet& s) const
{
    vrSet r = ToSet();
    r -= s;
    return r;
}
std::string vrSetRow::SetToText() const { return ToSet().SetToText(); }

bool vrSet::Contains(const vrSetRow& r) const
{
    // Found by search, so zero words at the end of a row do not count against a set with fewer
    // words.
    const int top = r.HighestWord();
    if (top > m_highestWord)
        return false;
    for (int w = 0; w <= top; ++w)
        if (r.m_words[w] & ~m_words[w])
            return false;
    return true;
}

bool vrSet::Intersects(const vrSetRow& r) const
{
    const int top = std::min(m_highestWord, r.m_usedWords - 1);
    for (int w = 0; w <= top; ++w)
        if (m_words[w] & r.m_words[w])
            return true;
    return false;
}

int vrSet::IntersectionSize(const vrSetRow& r) const
{
    const int top = std::min(m_highestWord, r.m_usedWords - 1);
    int n = 0;
    for (int w = 0; w <= top; ++w)
        n += CountBits64(m_words[w] & r.m_words[w]);
    return n;
}

vrSet& vrSet::operator+=(const vrSetRow& r)
{
    const int top = r.HighestWord();
    if (top < 0)
        return *this;
    // Grows only when the row has members, as the return above has already dealt with an empty
    // row.
    if (r.m_size > m_size)
        Resize(r.m_size);
    for (int w = 0; w <= top; ++w)
        m_words[w] |= r.m_words[w];
    m_highestWord = std::max(m_highestWord, top);
    m_count = -1;
    return *this;
}

vrSet& vrSet::operator-=(const vrSetRow& r)
{
    const int rTop = r.HighestWord();
    if (rTop < 0 || IsEmpty())
        return *this;
    const int top = std::min(m_highestWord, rTop);
    for (int w = 0; w <= top; ++w)
        m_words[w] &= ~r.m_words[w];
    if (rTop >= m_highestWord)
        RecomputeHighest(m_highestWord);
    m_count = -1;
    return *this;
}
