#pragma once
// Every atom's neighbours in counterclockwise order, kept in one buffer for the whole molecule
// (an atom's room is its degree): a run lists them for every atom it places, and a list per
// atom cost an allocation each. An atom's list is empty until it is opened, then as long as
// the atom's degree; the stages reorder it in place.

#include <cstddef>
#include <vector>

class vrAdj;

class sdgNeighbourOrders {
public:
    // One atom's list, a view into the buffer.
    class List {
    public:
        List(int* first, int* last)
            : m_first(first)
            , m_last(last)
        {
        }
        int* begin() const { return m_first; }
        int* end() const { return m_last; }
        int* data() const { return m_first; }
        size_t size() const { return static_cast<size_t>(m_last - m_first); }
        bool empty() const { return m_first == m_last; }
        int& operator[](size_t k) const { return m_first[k]; }
        int& front() const { return *m_first; }
        int& back() const { return m_last[-1]; }
        std::vector<int> ToVector() const { return std::vector<int>(m_first, m_last); }

    private:
        int* m_first;
        int* m_last;
    };

    // Room for every atom of the table, every list empty.
    void Reset(const vrAdj& adj, int nAtoms);
    void clear();
    // Number of atoms with room (0 before Reset).
    size_t size() const { return m_length.size(); }
    List operator[](size_t atom)
    {
        int* first = m_buffer.data() + m_start[atom];
        return List(first, first + m_length[atom]);
    }
    // The atom's list at its full length, each place -1 when it was empty.
    List Open(size_t atom);

private:
    std::vector<int> m_buffer;
    std::vector<int> m_start;  // one more than the atoms: the end of the last atom's room
    std::vector<int> m_length;
};
