#pragma once
// vrPathEnumerator: the simple paths of a molecule with a given number of atoms, one at a time
// (every four-atom chain is every dihedral). A path follows bonds, visits no atom twice and is
// given in one direction only: its first atom is lower than its last.

#include <memory>
#include <vector>

class vrAdj;
class vrMolecule;

class vrPathEnumerator_Impl {
public:
    using Callback = bool (*)(const std::vector<int>& path, void* data);

    explicit vrPathEnumerator_Impl(const vrMolecule& mol);

    // Calls the callback for each path in order until it answers false.
    void Enumerate(int n, Callback callback, void* data);
    void Begin(int n);
    bool Next();
    const std::vector<int>& GetCurrentPath() const { return m_path; }
    int GetNumReported() const { return m_reported; }

private:
    // Moves to the next reportable path; false when there is none.
    bool Step();
    bool InPath(int atom, int depth) const;

    int m_n = 0;
    std::vector<int> m_path;
    int m_reported = 0;
    bool m_pending = false;
    Callback m_callback = nullptr;
    void* m_data = nullptr;
    const vrAdj* m_adj;
    int m_numAtoms;
    // Per position, the place in the previous atom's neighbour list of the atom in place: the
    // search and its resumption take neighbours in that one order.
    std::vector<int> m_choice;
    bool m_started = false;
};

class vrPathEnumerator {
public:
    explicit vrPathEnumerator(const vrMolecule& mol);
    virtual ~vrPathEnumerator();

    // Starts an enumeration of paths of n atoms; the first Next makes the first one current.
    void Begin(int n) { m_impl->Begin(n); }
    bool Next() { return m_impl->Next(); }
    const std::vector<int>& GetCurrentPath() const { return m_impl->GetCurrentPath(); }

private:
    std::unique_ptr<vrPathEnumerator_Impl> m_impl;
};
