/*
 * Keeps a run of vrSet objects that share one size, plus a packed bit table with one row per set.
 * The array's vector may hold more sets than m_count: shrinking leaves the surplus in place, and
 * growing takes it up again. Code here therefore loops to m_count, not to the vector's size, and
 * Resize brings reused sets back to the common size. Construction and assignment to an array that
 * already has storage go through Resize, while Insert can widen the whole array by itself.
 */
#include "vrSetArray.h"

#include "vrOutput.h"

namespace {

vrSet& OutOfRangeSet()
{
    // Handed out afresh each time, so a caller that writes into it changes nothing for others.
    static vrSet shared;
    shared.EmptyAndResize(vrSet::m_defaultSize);
    return shared;
}

// Serves for both the number of sets and the size of a set; 0 and MaxSize() itself pass.
void CheckCount(int n)
{
    if (n < 0 || n > vrSet::MaxSize())
        vrErr::Throw(2210, "(Illegal set size)");
}

}  // namespace

vrSetArray::vrSetArray() = default;

vrSetArray::vrSetArray(int n, int size)
{
    // Must come before Resize, which reads m_setSize when size is -1.
    m_setSize = vrSet::m_defaultSize;
    Resize(n, size, true);
}

vrSetArray::vrSetArray(const vrSetArray& other)
    : vrObject(other)
{
    *this = other;
}

vrSetArray& vrSetArray::operator=(const vrSetArray& other)
{
    if (this == &other)
        return *this;
    if (m_storage.empty()) {
        // A new array copies each set whole instead of making it empty first and then
        // assigning it (connection tables copied for a molecule's Kekule form).
        CheckCount(other.m_count);
        CheckCount(other.m_setSize);
        m_storage.reserve(static_cast<size_t>(other.m_count));
        // Surplus sets of the source beyond its m_count are not copied.
        for (int i = 0; i < other.m_count; ++i) {
            const vrSet& s = other.m_storage[static_cast<size_t>(i)];
            if (s.m_size == other.m_setSize) {
                m_storage.emplace_back(s);
            } else {
                m_storage.emplace_back(other.m_setSize);
                m_storage.back().m_fixedSize = true;
                m_storage.back() = s;
            }
            m_storage.back().m_fixedSize = true;
        }
        m_count = other.m_count;
        m_setSize = other.m_setSize;
        return *this;
    }
    Resize(other.m_count, other.m_setSize, true);
    for (int i = 0; i < m_count; ++i) {
        m_storage[static_cast<size_t>(i)] = other.m_storage[static_cast<size_t>(i)];
        m_storage[static_cast<size_t>(i)].m_fixedSize = true;
    }
    return *this;
}

// A size of -1 keeps the present set size. With clearReused false, sets taken up again keep the
// members they had when the array shrank.
void vrSetArray::Resize(int n, int size, bool clearReused)
{
    if (size == -1)
        size = m_setSize;
    if (n == m_count && size == m_setSize)
        return;
    // Both checks run before any member changes, so a rejected request leaves the array as it was.
    CheckCount(n);
    CheckCount(size);
    int oldCount = m_count;
    // Sets made here start empty and of the size asked: only reused ones are cleared and resized.
    const size_t reused = m_storage.size();
    if (static_cast<int>(m_storage.size()) < n) {
        m_storage.reserve(static_cast<size_t>(n));
        while (static_cast<int>(m_storage.size()) < n)
            m_storage.emplace_back(size);
    }
    // After shrinking from 5 sets to 2, growing to 4 clears indexes 2, 3 and 4, the last one still
    // being surplus.
    if (clearReused && n > oldCount)
        for (size_t i = static_cast<size_t>(oldCount); i < reused; ++i)
            m_storage[i].clear();
    m_count = n;
    for (int i = 0; i < n; ++i) {
        vrSet& s = m_storage[static_cast<size_t>(i)];
        s.m_fixedSize = true;
        // A surplus set misses size changes made while it was out of use, so its size can differ
        // from its neighbours'.
        if (s.m_size != size)
            s.Resize(size);
    }
    m_setSize = size;
}

vrSet& vrSetArray::OutOfRange() { return OutOfRangeSet(); }

// Returns the lowest index whose set contains i, or -1 if none does.
int vrSetArray::LocateElement(int i) const
{
    for (int k = 0; k < m_count; ++k)
        if (m_storage[static_cast<size_t>(k)].IsMem(i))
            return k;
    return -1;
}

// Positions outside 0 to m_count are clamped, so a negative one inserts at the front and a large
// one appends.
void vrSetArray::Insert(int pos, const vrSet& s)
{
    CheckCount(m_count + 1);
    if (pos < 0)
        pos = 0;
    if (pos > m_count)
        pos = m_count;
    // Appending a set of the array's size: copied in place, nothing to resize or move.
    if (pos == m_count && m_count == static_cast<int>(m_storage.size()) && s.Size() == m_setSize) {
        m_storage.emplace_back(s);
        ++m_count;
        for (int k = 0; k < m_count; ++k)
            m_storage[static_cast<size_t>(k)].m_fixedSize = true;
        return;
    }
    // Copied before anything changes, since s may be an element of this array that the insertion
    // would shift.
    vrSet copy(s);
    // The larger size wins: with sets of size 10, inserting one of 16 resizes all to 16, while one
    // of 6 is itself resized to 10.
    if (s.Size() > m_setSize) {
        for (int k = 0; k < m_count; ++k)
            m_storage[static_cast<size_t>(k)].Resize(s.Size());
        m_setSize = s.Size();
    } else if (s.Size() < m_setSize) {
        copy.Resize(m_setSize);
    }
    copy.m_fixedSize = true;
    // Surplus sets move back one place too, so they stay behind the sets in use.
    m_storage.insert(m_storage.begin() + pos, std::move(copy));
    ++m_count;
    for (int k = 0; k < m_count; ++k)
        m_storage[static_cast<size_t>(k)].m_fixedSize = true;
}

bool vrSetArray::IsEmpty() const
{
    for (int k = 0; k < m_count; ++k)
        if (!m_storage[static_cast<size_t>(k)].IsEmpty())
            return false;
    return true;
}

void vrSetArray::swap(vrSetArray& other)
{
    m_storage.swap(other.m_storage);
    std::swap(m_count, other.m_count);
    std::swap(m_setSize, other.m_setSize);
}

// The set size drops to 0 as well, so a later Resize with size -1 makes sets of size 0, not of the
// default size.
void vrSetArray::FreeSets()
{
    m_storage.clear();
    m_count = 0;
    m_setSize = 0;
}

vrSet vrSetArray::UnionOfSets() const
{
    vrSet u(m_setSize);
    for (int k = 0; k < m_count; ++k)
        u += m_storage[static_cast<size_t>(k)];
    return u;
}

vrSet vrSetArray::UnionOfSets(const vrSet& positions) const
{
    vrSet u(m_setSize);
    // Stops at the first position that is negative or not below m_count; an empty selection gives
    // an empty union.
    for (int k = positions.NextMem(-1); k >= 0 && k < m_count; k = positions.NextMem(k))
        u += m_storage[static_cast<size_t>(k)];
    return u;
}

void vrSetArray::Dump() const { DumpImpl(nullptr, nullptr); }

void vrSetArray::Dump(const char* header, const char* lineFormat) const { DumpImpl(header, lineFormat); }

void vrSetArray::DumpImpl(const char* header, const char* lineFormat) const
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // A null header prints the standard line and an empty one prints nothing; other text is a
    // format that receives m_count, just as lineFormat receives the set's index.
    if (!header)
        vrOut.Format("There are %d sets in the set array:", m_count) << "\n";
    else if (*header)
        vrOut.Format(header, m_count) << "\n";
    for (int k = 0; k < m_count; ++k) {
        vrOut.Format(lineFormat ? lineFormat : " %3d: ", k);
        m_storage[static_cast<size_t>(k)].Dump();
    }
#pragma GCC diagnostic pop
}

vrSetRows::vrSetRows(int n, int size)
{
    CheckCount(n);
    CheckCount(size);
    m_count = n;
    m_setSize = size;
    // Rounds up to whole 32-bit words: size 40 gives 71 >> 5 = 2, size 32 gives 1, and size 0
    // gives none.
    m_rowWords = (size + 31) >> 5;
    // Widened before multiplying so that the product is not computed in int.
    m_words.assign(static_cast<size_t>(n) * static_cast<size_t>(m_rowWords), 0u);
}

void vrSetRows::AddMembers(int row, const vrSet& s)
{
    // The cast turns a negative row into a huge value, so one comparison rejects both ends of the
    // range.
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(m_count))
        return;
    // Members at or beyond the row size are dropped, as the rows do not grow.
    for (int m = s.NextMem(-1); m >= 0 && m < m_setSize; m = s.NextMem(m))
        SetMem(row, m);
}

void vrSetRows::swap(vrSetRows& other) noexcept
{
    m_words.swap(other.m_words);
    std::swap(m_count, other.m_count);
    std::swap(m_setSize, other.m_setSize);
    std::swap(m_rowWords, other.m_rowWords);
}

vrSetRow vrSetRows::OutOfRange()
{
    // Static, so the pointer handed to the row stays valid after the return.
    static const uint32_t none[1] = {0};
    return vrSetRow(none, vrSet::m_defaultSize, 0);
}
