#pragma once
// vrSet: the chemistry core's set of small non-negative integers (atom, bond, ring and element
// indices). Sets are passed and returned by value, so up to 256 members live inside the object
// and larger sets use one heap buffer. The highest non-zero word and a cached member count are
// kept, so that empty and sparse sets cost little. A set is a plain value (no vrObject root, no
// virtual members): molecules keep a hundred or more of them each.

#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class vrOutput;
class qkBinaryStream;
class vrSet;

// A read-only view of a set's words: a row of a vrSetRows block, or a vrSet that outlives it. It
// answers the membership questions itself and becomes a vrSet wherever a set is needed, so that
// code written for rows of set objects reads it unchanged.
class vrSetRow {
    friend class vrSet;

public:
    vrSetRow(const uint32_t* words, int size, int usedWords) noexcept
        : m_words(words)
        , m_size(size)
        , m_usedWords(usedWords)
    {
    }
    explicit vrSetRow(const vrSet& s) noexcept;

    int Size() const { return m_size; }
    [[gnu::always_inline]] bool IsMem(int i) const
    {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(m_size))
            return false;
        const int w = i >> 5;
        return w < m_usedWords && (m_words[w] >> (i & 31)) & 1u;
    }
    [[gnu::always_inline]] int NextMem(int i) const
    {
        const int start = i < -1 ? 0 : i + 1;
        if (start >= m_size)
            return -1;
        int w = start >> 5;
        if (w >= m_usedWords)
            return -1;
        const uint32_t word = m_words[w] >> (start & 31);
        if (word)
            return start + std::countr_zero(word);
        for (++w; w < m_usedWords; ++w)
            if (m_words[w])
                return (w << 5) + std::countr_zero(m_words[w]);
        return -1;
    }
    template <class F>
    void ForEachMember(F&& f) const
    {
        for (int i = NextMem(-1); i >= 0; i = NextMem(i))
            f(i);
    }
    int Count() const;
    bool IsEmpty() const { return HighestWord() < 0; }
    int LastMem() const;
    bool Intersects(const vrSet& s) const;
    int IntersectionSize(const vrSet& s) const;
    bool Contains(const vrSet& s) const;
    bool operator==(const vrSetRow& r) const;

    // The members as a set of the row's size.
    vrSet ToSet() const;
    operator vrSet() const;
    vrSet operator+(const vrSet& s) const;
    vrSet operator|(const vrSet& s) const;
    vrSet operator&(const vrSet& s) const;
    vrSet operator-(const vrSet& s) const;
    std::string SetToText() const;

    // The last word holding a member, -1 for none.
    int HighestWord() const
    {
        for (int w = m_usedWords - 1; w >= 0; --w)
            if (m_words[w])
                return w;
        return -1;
    }
    const uint32_t* Words() const { return m_words; }

private:
    const uint32_t* m_words;
    int32_t m_size;
    int32_t m_usedWords;
};

class vrSet {
    friend class vrSetArray;
    friend class vrSetRow;
    friend class vrSetRows;

public:
    static constexpr int m_limitOnSetAccess = 20000;  // the default of MaxSize()
    static int m_defaultSize;  // the size used for -1 (256)
    static constexpr int kMaxElement = 0x7FFFFFFE;  // largest representable member index
    static const vrSet kNullSet;  // shared empty set of size 0
    // A shared empty set of the size, never changed and kept for the process: objects that a
    // molecule keeps as long as it lives answer their sets that stayed empty with it.
    static const vrSet& EmptyOfSize(int size);

    // The process-wide largest set size, and largest number of sets in a vrSetArray: a size
    // beyond it throws 2210 "(Illegal set size)". It is m_limitOnSetAccess except while a step
    // that needs larger sets holds a MaxSizeRaise.
    static int MaxSize();
    class MaxSizeRaise {
    public:
        // Raises the maximum to at least size for the life of the object (a smaller size changes
        // nothing); beyond kMaxElement + 1, which no set can address, throws 2210 and raises nothing.
        explicit MaxSizeRaise(long long size);
        ~MaxSizeRaise();  // puts back the maximum it found, also when an exception unwinds
        MaxSizeRaise(const MaxSizeRaise&) = delete;
        MaxSizeRaise& operator=(const MaxSizeRaise&) = delete;

    private:
        int m_previous;
    };

    // Sets that fit inside the object (no size limit can refuse them) are made inline: the
    // perceptions make and copy many small sets, and the search many of the default size.
    explicit vrSet(int size = -1)
    {
        const int made = size == -1 ? m_defaultSize : size;
        if (static_cast<unsigned>(made) <= 256u)
            InitInline(made);
        else
            InitChecked(size);
    }
    vrSet(const vrSet& s)
    {
        if (s.UsedWords() <= 8)
            CopyInline(s);
        else
            CopyChecked(s);
    }
    vrSet(vrSet&& s) noexcept;
    ~vrSet()
    {
        if (OwnsBuffer())
            delete[] m_words;
    }
    vrSet& operator=(const vrSet& s)
    {
        if (m_size != s.m_size || this == &s)
            return AssignResized(s);
        CopyMembersFrom(s);
        return *this;
    }
    vrSet& operator=(vrSet&& s);

    // Size
    void Resize(int size, bool fillNew = false);
    // Inline within the words in hand (the inline words among them): refinement empties and
    // resizes its working sets many times per perception.
    void EmptyAndResize(int size)
    {
        if (static_cast<unsigned>(size) <= 256u && WordsFor(size) <= m_capacityWords) {
            clear();
            m_size = size;
            return;
        }
        EmptyAndResizeChecked(size);
    }
    int Size() const { return m_size; }
    int Count() const { return m_count >= 0 ? m_count : (m_count = CountTotalBits()); }
    bool IsEmpty() const { return m_highestWord < 0; }

    // Membership (always inline: the perceptions' inner loops live on these, and a large
    // caller may otherwise get an out-of-line copy)
    [[gnu::always_inline]] int SetMem(int i, bool on = true)
    {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(m_size))
            return SetMemOutside(i, on);
        const int w = i >> 5;
        const uint32_t bit = 1u << (i & 31);
        if (on) {
            if (!(m_words[w] & bit)) {
                m_words[w] |= bit;
                if (m_count >= 0)
                    ++m_count;
                if (w > m_highestWord)
                    m_highestWord = w;
            }
        } else if (m_words[w] & bit) {
            m_words[w] &= ~bit;
            if (m_count >= 0)
                --m_count;
            if (w == m_highestWord && m_words[w] == 0)
                RecomputeHighest(w - 1);
        }
        return w;
    }
    [[gnu::always_inline]] bool IsMem(int i) const
    {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(m_size))
            return false;
        const int w = i >> 5;
        return w <= m_highestWord && (m_words[w] >> (i & 31)) & 1u;
    }
    int clear()
    {
        const int former = m_highestWord;
        for (int w = 0; w <= m_highestWord; ++w)
            m_words[w] = 0;
        m_highestWord = -1;
        m_count = 0;
        return former;
    }
    void Fill(int size = -1);
    void FillRange(int from, int to);
    void ClearRange(int from, int to);
    void ClearBeyond(int i, bool recomputeHighest);
    void ClearOutsideOfRange(int from, int to, bool shrink);
    void ShiftBits(int shift, int from, int to = -1);

    // Queries (always inline: out of line, the call costs as much as the search)
    [[gnu::always_inline]] int NextMem(int i) const
    {
        const int start = i < -1 ? 0 : i + 1;
        if (start >= m_size)
            return -1;
        int w = start >> 5;
        if (w > m_highestWord)
            return -1;
        const uint32_t word = m_words[w] >> (start & 31);
        if (word)
            return start + std::countr_zero(word);
        for (++w; w <= m_highestWord; ++w)
            if (m_words[w])
                return (w << 5) + std::countr_zero(m_words[w]);
        return -1;
    }
    // Calls f with each member in increasing order; a set holding every index below its size
    // is walked by counting, without the bit search.
    template <class F>
    void ForEachMember(F&& f) const
    {
        if (Count() == m_size) {
            for (int i = 0; i < m_size; ++i)
                f(i);
            return;
        }
        for (int i = NextMem(-1); i >= 0; i = NextMem(i))
            f(i);
    }
    int PrevMem(int i) const;
    int LastMem() const;
    int FirstClearMem(int i) const;
    int FindNthSetBit(int n) const;
    void Bits1234(int& a, int& b, int& c, int& d) const;
    int CountTotalBits() const;
    bool IsFilled() const;
    bool Contains(const vrSet& s) const;
    bool Intersects(const vrSet& s) const;
    int IntersectionSize(const vrSet& s) const;
    bool operator==(const vrSet& s) const;
    // The same with a row, read in place.
    bool Contains(const vrSetRow& r) const;
    bool Intersects(const vrSetRow& r) const;
    int IntersectionSize(const vrSetRow& r) const;

    // Set algebra
    vrSet& operator+=(const vrSet& s);
    vrSet& operator&=(const vrSet& s);
    vrSet& operator-=(const vrSet& s);
    vrSet& operator^=(const vrSet& s);
    vrSet& operator+=(const vrSetRow& r);
    vrSet& operator-=(const vrSetRow& r);
    vrSet operator~() const;
    vrSet operator+(const vrSet& s) const;
    vrSet operator|(const vrSet& s) const;
    vrSet operator&(const vrSet& s) const;
    vrSet operator-(const vrSet& s) const;
    vrSet operator^(const vrSet& s) const;

    // Ordering
    static int CompareFast(const vrSet& a, const vrSet& b);
    static int CompareLexicographically(const vrSet& a, const vrSet& b);

    // Text and dumps
    std::string SetToText() const;
    void Dump() const;
    void Dump(const char* title, int width) const;
    void WSNZ(const char* title, int width) const;

    // Binary form
    void Serialize(qkBinaryStream& stream, bool withSize);
    void SerializeOccupiedPortion_Out(std::vector<uint8_t>& bytes) const;
    void SerializeOccupiedPortion_In(const uint8_t* bytes, int n);

    // Storage facts, for callers that care about allocation.
    bool UsesInlineStorage() const { return !OwnsBuffer(); }
    int CapacityWords() const { return m_capacityWords; }
    bool IsFixedSize() const { return m_fixedSize; }

private:
    static int WordsFor(int size) { return size <= 0 ? 0 : ((size - 1) >> 5) + 1; }
    void EmptyAndResizeChecked(int size);
    [[noreturn]] static void ThrowIllegalSize();
    static void CheckSize(int size);
    void InitStorage(int size);
    void InitChecked(int size);
    void CopyChecked(const vrSet& s);
    void InitInline(int size)
    {
        for (uint32_t& w : m_inline)
            w = 0;
        m_words = m_inline;
        m_capacityWords = 8;
        m_fixedSize = false;
        m_size = size;
        m_highestWord = -1;
        m_count = 0;
    }
    void CopyInline(const vrSet& s)
    {
        for (uint32_t& w : m_inline)
            w = 0;
        for (int w = 0; w <= s.m_highestWord; ++w)
            m_inline[w] = s.m_words[w];
        m_words = m_inline;
        m_capacityWords = 8;
        m_fixedSize = false;
        m_size = s.m_size;
        m_highestWord = s.m_highestWord;
        m_count = s.m_count;
    }
    int SetMemOutside(int i, bool on);  // i outside the size: grows the set or refuses
    vrSet& AssignResized(const vrSet& s);
    void CopyMembersFrom(const vrSet& s)
    {
        for (int w = 0; w <= s.m_highestWord; ++w)
            m_words[w] = s.m_words[w];
        for (int w = s.m_highestWord + 1; w <= m_highestWord; ++w)
            m_words[w] = 0;
        m_highestWord = s.m_highestWord;
        m_count = s.m_count;
    }
    void TakeMembersBelow(const vrSet& s, int limit);
    void RecomputeHighest(int fromWord);
    void SetBitsInRange(int from, int to);
    void ResetToEmptyInline();
    int HighestBit() const;

    // A heap buffer is the only storage other than the inline words, and the words in use
    // follow from the size: neither is stored, and the fixed-size flag shares a word with the
    // capacity, so that a set takes 56 bytes (molecules keep many per atom and bond).
    bool OwnsBuffer() const { return m_words != m_inline; }
    int UsedWords() const { return (m_size + 31) >> 5; }

    uint32_t m_inline[8];
    uint32_t* m_words;
    int32_t m_size;
    int32_t m_highestWord;
    mutable int32_t m_count;
    int32_t m_capacityWords : 31;  // at most 2^26 words address every member
    uint32_t m_fixedSize : 1;
};

inline vrSetRow::vrSetRow(const vrSet& s) noexcept
    : m_words(s.m_words)
    , m_size(s.m_size)
    , m_usedWords(s.m_highestWord + 1)
{
}
inline vrSetRow::operator vrSet() const { return ToSet(); }

vrOutput& operator<<(vrOutput& out, const vrSet& s);
qkBinaryStream& operator<<(qkBinaryStream& stream, const vrSet& s);
qkBinaryStream& operator>>(qkBinaryStream& stream, vrSet& s);

// A set of size i + 1 holding i.
vrSet vrMakeSet(int i);
// A set of the default size holding i and j (growing when needed).
vrSet vrMakeSet(int i, int j);
// A set of the default size holding every element of the vector except -1.
vrSet vrContainer_To_Set(const std::vector<int>& v);
// The image of the members that are keys of the map; members without a key are dropped.
vrSet vrApplyMapToSet(const vrSet& s, const std::map<int, int>& map);
// map[m] for each member m, skipping -1 entries; stops at the first member beyond the map.
vrSet vrApplyMapToSet(const vrSet& s, const std::vector<int>& map, int size = -1);

// The members in increasing order.
template <class T>
void vrSetToVector(const vrSet& s, std::vector<T>& out)
{
    out.resize(static_cast<size_t>(s.Count()));
    size_t k = 0;
    for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m))
        out[k++] = static_cast<T>(m);
}
