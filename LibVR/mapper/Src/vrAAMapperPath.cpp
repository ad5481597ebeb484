/*
 * Keeps an atom map as a growing list of entries, backed by two atom sets and two partner tables.
 * Add updates all of them together, and the lookups read just the tables, where -1 means unmapped.
 * A caller can take a PathFreezeStruct, add entries and go back with UnwindTo. The freeze holds
 * the entry count and not the entries, so older entries must stay untouched in between.
 */
#include "vrAAMapperPath.h"

#include <algorithm>

namespace {

// Growth fills the gap with -1: storing atom 5 in an empty table leaves atoms 0 to 4 unmapped.
void Store(std::vector<int>& partners, int atom, int partner)
{
    if (atom < 0)
        return;
    if (static_cast<size_t>(atom) >= partners.size())
        partners.resize(static_cast<size_t>(atom) + 1, -1);
    partners[static_cast<size_t>(atom)] = partner;
}

int Lookup(const std::vector<int>& partners, int atom)
{
    if (atom < 0 || static_cast<size_t>(atom) >= partners.size())
        return -1;
    return partners[static_cast<size_t>(atom)];
}

}  // namespace

vrAAMapper_Path::PathFreezeStruct::PathFreezeStruct(const vrAAMapper_Path& path)
    : m_entryCount(path.Count())
    , m_reactantAtoms(path.m_reactantAtoms)
    , m_productAtoms(path.m_productAtoms)
    , m_reactantToProduct(path.m_reactantToProduct)
    , m_productToReactant(path.m_productToReactant)
{
}

vrAAMapper_Path::vrAAMapper_Path(int reactantAtomCount, int productAtomCount, int initialEntryCount)
    : m_reactantAtoms(reactantAtomCount)
    , m_productAtoms(productAtomCount)
{
    // A negative count cast to size_t would become a huge reservation.
    m_entries.reserve(static_cast<size_t>(initialEntryCount > 0 ? initialEntryCount : 0));
}

void vrAAMapper_Path::Add(const PathEntry& entry)
{
    m_entries.push_back(entry);
    if (entry.m_reactantAtom >= 0) {
        // Atoms beyond the counts given to the constructor are accepted, so the set has to grow
        // before SetMem.
        if (entry.m_reactantAtom >= m_reactantAtoms.Size())
            m_reactantAtoms.Resize(entry.m_reactantAtom + 1);
        m_reactantAtoms.SetMem(entry.m_reactantAtom);
    }
    if (entry.m_productAtom >= 0) {
        if (entry.m_productAtom >= m_productAtoms.Size())
            m_productAtoms.Resize(entry.m_productAtom + 1);
        m_productAtoms.SetMem(entry.m_productAtom);
    }
    Store(m_reactantToProduct, entry.m_reactantAtom, entry.m_productAtom);
    Store(m_productToReactant, entry.m_productAtom, entry.m_reactantAtom);
}

void vrAAMapper_Path::Empty()
{
    m_entries.clear();
    std::fill(m_reactantToProduct.begin(), m_reactantToProduct.end(), -1);
    std::fill(m_productToReactant.begin(), m_productToReactant.end(), -1);
    m_reactantAtoms.clear();
    m_productAtoms.clear();
}

// A negative last means up to the final entry: with five entries, Subrange(3, -1) holds entries 3
// and 4. Add rebuilds the sets and tables for just that range.
vrAAMapper_Path vrAAMapper_Path::Subrange(int first, int last) const
{
    vrAAMapper_Path part(m_reactantAtoms.Size(), m_productAtoms.Size());
    if (last < 0)
        last = Count() - 1;
    if (first < 0)
        first = 0;
    for (int i = first; i <= last && i < Count(); ++i)
        part.Add(m_entries[static_cast<size_t>(i)]);
    return part;
}

vrSet vrAAMapper_Path::AtomsInPathFrag_P() const
{
    vrSet atoms(m_productAtoms.Size());
    for (int i = m_fragmentStart < 0 ? 0 : m_fragmentStart; i < Count(); ++i)
        if (m_entries[static_cast<size_t>(i)].m_productAtom >= 0)
            atoms.SetMem(m_entries[static_cast<size_t>(i)].m_productAtom);
    return atoms;
}

bool vrAAMapper_Path::Intersects(const vrAAMapper_Path& other) const
{
    return m_reactantAtoms.Intersects(other.m_reactantAtoms) || m_productAtoms.Intersects(other.m_productAtoms);
}

void vrAAMapper_Path::UnwindTo(const PathFreezeStruct& snapshot)
{
    // Going back only shortens the list, so the snapshot must come from an earlier state of this
    // same path. The tables are restored whole because Add may have overwritten an older partner.
    if (snapshot.m_entryCount < Count())
        m_entries.resize(static_cast<size_t>(snapshot.m_entryCount));
    m_reactantAtoms = snapshot.m_reactantAtoms;
    m_productAtoms = snapshot.m_productAtoms;
    m_reactantToProduct = snapshot.m_reactantToProduct;
    m_productToReactant = snapshot.m_productToReactant;
}

int vrAAMapper_Path::ProductOf(int reactantAtom) const { return Lookup(m_reactantToProduct, reactantAtom); }

int vrAAMapper_Path::ReactantOf(int productAtom) const { return Lookup(m_productToReactant, productAtom); }
