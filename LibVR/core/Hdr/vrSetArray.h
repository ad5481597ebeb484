#pragma once
// vrSetArray: an array of sets of one common size (partitions, per-ring atom lists, symmetry
// classes). Spare sets beyond the count in use stay allocated for reuse.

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
