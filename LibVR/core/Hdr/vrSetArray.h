#pragma once
// vrSetArray: an array of sets of one common size (partitions, per-ring atom lists, symmetry
// classes). Spare sets beyond the count in use stay allocated for reuse.
// vrSetRows: rows of one common size kept as one block of words, for rows a molecule keeps per
// atom or bond (a row of a 30-atom molecule takes 4 bytes, where a set object takes 56).

#include "vrErr.h"
#include "vrObject.h"
#include "vrSet.h"

#include <algorithm>
#include <vector>

class vrSetArray : public vrObject {
public:
    vrSetArray();
    vrSetArray(int n, int size);
    vrSetArray(const vrSetArray& other);
    vrSetArray& operator=(const vrSetArray& other);

    void Resize(int n, int size, bool clearReused);
    int Count() const { return m_count; }
    int SetSize() const { return m_setSize; }

    // The set at a position of the storage; outside it, a shared empty set of the default size.
    // Inline: the alpha rows and partitions are read through here many times per molecule.
    vrSet& operator[](int i)
    {
        if (static_cast<size_t>(static_cast<unsigned>(i)) >= m_storage.size())
            return OutOfRange();
        return m_storage[static_cast<size_t>(i)];
    }
    const vrSet& operator[](int i) const
    {
        if (static_cast<size_t>(static_cast<unsigned>(i)) >= m_storage.size())
            return OutOfRange();
        return m_storage[static_cast<size_t>(i)];
    }

    int LocateElement(int i) const;
    void Insert(int pos, const vrSet& s);
    // Room for n sets in all, so that inserting up to there moves no set.
    void Reserve(int n) { m_storage.reserve(static_cast<size_t>(std::max(n, 0))); }
    bool IsEmpty() const;
    void swap(vrSetArray& other);
    void FreeSets();
    vrSet UnionOfSets() const;
    vrSet UnionOfSets(const vrSet& positions) const;

    // Writes "There are N sets in the set array:", then each set after its position.
    void Dump() const;
    // header: a printf format given the count (null: as above, empty: no header line);
    // lineFormat: a printf format given each position (null: " %3d: ").
    void Dump(const char* header, const char* lineFormat = nullptr) const VR_PRINTF_FORMAT(2, 0);

private:
    static vrSet& OutOfRange();
    void DumpImpl(const char* header, const char* lineFormat) const;

    std::vector<vrSet> m_storage;
    int m_count = 0;
    int m_setSize = 0;
};

class vrSetRows {
public:
    vrSetRows() = default;
    // n empty rows of the given size; beyond the set size limit, 2210 "(Illegal set size)".
    vrSetRows(int n, int size);

    int Count() const { return m_count; }
    int SetSize() const { return m_setSize; }

    // The row at a position; outside them, an empty row of the default size.
    vrSetRow operator[](int i) const
    {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(m_count))
            return OutOfRange();
        return vrSetRow(m_words.data() + static_cast<size_t>(i) * static_cast<size_t>(m_rowWords), m_setSize,
                        m_rowWords);
    }

    // Members outside the row's size are left out.
    void SetMem(int row, int member)
    {
        if (static_cast<unsigned>(row) < static_cast<unsigned>(m_count) &&
            static_cast<unsigned>(member) < static_cast<unsigned>(m_setSize)) {
            const size_t word =
                static_cast<size_t>(row) * static_cast<size_t>(m_rowWords) + static_cast<size_t>(member >> 5);
            m_words[word] |= 1u << (member & 31);
        }
    }
    void AddMembers(int row, const vrSet& s);
    void swap(vrSetRows& other) noexcept;

private:
    static vrSetRow OutOfRange();

    std::vector<uint32_t> m_words;
    int m_count = 0;
    int m_setSize = 0;
    int m_rowWords = 0;
};
