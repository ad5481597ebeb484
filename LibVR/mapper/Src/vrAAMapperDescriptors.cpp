/*
 * Works out tables of a molecule's geometry and surroundings once, so that later comparisons of
 * atoms and bonds are mere lookups. Each constructor walks the molecule and fills vectors or sets
 * indexed by bond, atom or type, and the lookups answer a neutral value for an index outside them.
 * The tables describe the molecule as it was when they were built.
 */
#include "vrAAMapperDescriptors.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrPathEnumerator.h"

#include <algorithm>
#include <cmath>

namespace {

// Anything but carbon and hydrogen counts, metals included.
bool IsHeteroType(int type) { return type != 6 && type != 1; }

}  // namespace

// The entry at index b runs from the first to the second atom of bond b, so a bond stored the
// other way round has the opposite sign.
BondVectors::BondVectors(const vrMolecule& mol)
{
    m_vectors.reserve(static_cast<size_t>(mol.GetNB()));
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        const vrPoint3D& p1 = mol.GetAtom(bond->GetAtom1())->GetPos();
        const vrPoint3D& p2 = mol.GetAtom(bond->GetAtom2())->GetPos();
        m_vectors.emplace_back(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z);
    }
}

// Angles in radians between -pi and pi, in the plane of the drawing; z is ignored.
BondDirections::BondDirections(const BondVectors& vectors)
{
    m_directions.reserve(vectors.m_vectors.size());
    for (const auto& v : vectors.m_vectors)
        m_directions.push_back(std::atan2(v.y, v.x));
}

Dihedrals::Dihedrals(const vrMolecule& mol)
{
    const vrAdj* adj = mol.GetAdjInfo();
    const int numBonds = mol.GetNB();
    int setSize = m_containing.SetSize() > 0 ? m_containing.SetSize() : 256;
    m_containing.Resize(numBonds, setSize, true);
    m_middle.Resize(numBonds, setSize, true);

    vrPathEnumerator paths(mol);
    paths.Begin(4);
    while (paths.Next()) {
        const std::vector<int>& path = paths.GetCurrentPath();
        // Torsions that end in an explicit hydrogen are left out.
        if (path.size() != 4 || adj->IsExplicitHydrogen(path[0]) || adj->IsExplicitHydrogen(path[3]))
            continue;
        BondTrio trio{};
        for (int k = 0; k < 3; ++k)
            trio.m_bonds[k] = adj->FindBond(path[static_cast<size_t>(k)], path[static_cast<size_t>(k) + 1]);
        vrDihedral(mol.GetAtom(path[0])->GetPos(), mol.GetAtom(path[1])->GetPos(), mol.GetAtom(path[2])->GetPos(),
                   mol.GetAtom(path[3])->GetPos(), trio.m_angle);
        // The index is the position the trio will take in m_trios, so the sets have to be large
        // enough before it is entered. At index 256 with sets of 256 they grow to 512.
        const int index = static_cast<int>(m_trios.size());
        if (index >= setSize) {
            setSize *= 2;
            m_containing.Resize(numBonds, setSize, false);
            m_middle.Resize(numBonds, setSize, false);
        }
        for (int bond : trio.m_bonds)
            if (bond >= 0)
                m_containing[bond].SetMem(index);
        if (trio.m_bonds[1] >= 0)
            m_middle[trio.m_bonds[1]].SetMem(index);
        m_trios.push_back(trio);
    }
}

// Intersects the sets of dihedrals containing each bond, so the order of the three bonds does not
// matter. With {2, 5, 9}, {5, 9} and {1, 5} the answer is 5; if several remain, the lowest is
// returned, and -1 if there are none or a bond index is out of range.
int Dihedrals::GetIndexOfDihedral(int bond1, int bond2, int bond3) const
{
    const int numBonds = m_containing.Count();
    for (int b : {bond1, bond2, bond3})
        if (b < 0 || b >= numBonds)
            return -1;
    vrSet common = m_containing[bond1] & m_containing[bond2];
    common &= m_containing[bond3];
    return common.IsEmpty() ? -1 : common.NextMem(-1);
}

CountOfNeighborsByType::CountOfNeighborsByType(const vrMolecule& mol, const std::map<long, vrSet>& atomsByType)
{
    const vrAdj* adj = mol.GetAdjInfo();
    if (atomsByType.empty())
        return;
    const long largest = atomsByType.rbegin()->first;
    if (largest < 0)
        return;
    // The map is sorted, so its last key sizes the table. Types that do not occur keep an empty
    // row, which GetCount reads as 0.
    m_counts.resize(static_cast<size_t>(largest) + 1);
    for (const auto& [type, atoms] : atomsByType) {
        if (type < 0)
            continue;
        auto& counts = m_counts[static_cast<size_t>(type)];
        counts.assign(static_cast<size_t>(mol.GetNA()), 0);
        // Goes through the atoms of the type and credits each of their neighbours, which visits
        // only the bonds of those atoms.
        for (int b = atoms.NextMem(-1); b >= 0; b = atoms.NextMem(b)) {
            if (b >= adj->GetNumAtoms())
                break;
            const auto& atchs = adj->GetAtchs(b);
            for (int k = 0; k < atchs.Count(); ++k)
                ++counts[static_cast<size_t>(atchs.Atom(k))];
        }
    }
}

int CountOfNeighborsByType::GetCount(int atom, long type) const
{
    if (type < 0 || type >= static_cast<long>(m_counts.size()) || atom < 0)
        return 0;
    const auto& counts = m_counts[static_cast<size_t>(type)];
    return atom < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(atom)] : 0;
}

// Packs four bytes into a code for each atom. The lowest is its number of neighbours without
// explicit hydrogens, and each higher byte is the sum of the neighbours' next lower bytes, modulo
// 256. In a chain of three atoms an end atom gets 1, 2, 2, 4 from the lowest byte up and the
// middle one 2, 2, 4, 4.
SimpleTopology::SimpleTopology(const vrMolecule& mol)
{
    const vrAdj* adj = mol.GetAdjInfo();
    const int n = adj->GetNumAtoms();
    std::vector<int> degree(static_cast<size_t>(n));
    for (int a = 0; a < n; ++a)
        degree[static_cast<size_t>(a)] = adj->GetAtchs(a).Count();
    for (int a = 0; a < n; ++a)
        if (adj->IsExplicitHydrogen(a) && adj->GetAtchs(a).Count() > 0) {
            int& d = degree[static_cast<size_t>(adj->GetAtchs(a).Atom(0))];
            d = std::max(0, d - 1);
        }
    m_codes.assign(static_cast<size_t>(n), 0);
    for (int a = 0; a < n; ++a)
        m_codes[static_cast<size_t>(a)] = static_cast<unsigned>(degree[static_cast<size_t>(a)]) & 0xFFu;
    for (int k = 1; k <= 3; ++k)
        for (int j = 0; j < n; ++j) {
            unsigned sum = 0;
            const auto& atchs = adj->GetAtchs(j);
            for (int q = 0; q < atchs.Count(); ++q)
                if (!adj->IsExplicitHydrogen(atchs.Atom(q)))
                    sum += (m_codes[static_cast<size_t>(atchs.Atom(q))] >> (8 * (k - 1))) & 0xFFu;
            auto& code = m_codes[static_cast<size_t>(j)];
            // Round k reads only byte k-1 and writes only byte k, so the codes can be updated in
            // place whatever the order of the atoms.
            code = (code & ~(0xFFu << (8 * k))) | ((sum & 0xFFu) << (8 * k));
        }
}

const HeteroatomDistances::Surroundings HeteroatomDistances::kNoNeighbors;

HeteroatomDistances::HeteroatomDistances(const vrMolecule& mol, int maxDistance, const vrSet& excludedAtoms)
    : m_mol(&mol)
    , m_maxDistance(maxDistance)
{
    const vrAdj* adj = mol.GetAdjInfo();
    const int n = adj->GetNumAtoms();
    m_bits.assign(static_cast<size_t>(n), 0);
    m_lists.assign(static_cast<size_t>(n), {});
    auto type = [&](int a) { return mol.GetAtom(a)->GetElement(); };
    for (int a = 0; a < n; ++a)
        if (IsHeteroType(type(a))) {
            m_bits[static_cast<size_t>(a)] |= 1u;
            m_hasHeteroatoms = true;
        }
    if (!m_hasHeteroatoms)
        return;
    // Bit c of an atom says that a heteroatom can be reached in c bonds, and each round carries it
    // one bond further. In C-C-O the oxygen has bit 0, the middle carbon receives bit 1 and the
    // end carbon bit 2. The bound of 31 keeps the shift within the 32 bits.
    for (int c = 0; c < maxDistance && c < 31; ++c)
        for (int d = 0; d < n; ++d)
            if (m_bits[static_cast<size_t>(d)] & (1u << c)) {
                const auto& atchs = adj->GetAtchs(d);
                for (int k = 0; k < atchs.Count(); ++k)
                    if (!adj->IsExplicitHydrogen(atchs.Atom(k)))
                        m_bits[static_cast<size_t>(atchs.Atom(k))] |= 1u << (c + 1);
            }

    // Walks outward from each atom in shells of equal distance and counts the atoms met by element
    // and distance. Direct neighbours are not counted, so the list covers distances from 2 to
    // maxDistance - 1.
    for (int a = 0; a < n; ++a) {
        std::map<long, int> counts;
        long multiplier = 1;
        unsigned allowance = 2;
        vrSet visited(n);
        visited.SetMem(a);
        vrSet shell(n);
        const auto& first = adj->GetAtchs(a);
        for (int k = 0; k < first.Count(); ++k)
            shell.SetMem(first.Atom(k));
        for (int e = 1; e <= maxDistance - 1; ++e) {
            vrSet next(n);
            if (e + 1 < maxDistance)
                for (int g = shell.NextMem(-1); g >= 0; g = shell.NextMem(g)) {
                    // A branch is followed only while a heteroatom lies near enough, within 2
                    // bonds at first, then 1, then 0.
                    if (!HasHetWithinDistance(g, allowance))
                        continue;
                    const auto& atchs = adj->GetAtchs(g);
                    for (int k = 0; k < atchs.Count(); ++k) {
                        const int q = atchs.Atom(k);
                        if (!visited.IsMem(q) && !shell.IsMem(q))
                            next.SetMem(q);
                    }
                }
            if (e >= 2)
                for (int f = shell.NextMem(-1); f >= 0; f = shell.NextMem(f))
                    if (!visited.IsMem(f) && !(f < excludedAtoms.Size() && excludedAtoms.IsMem(f)) &&
                        !adj->IsExplicitHydrogen(f))
                        ++counts[static_cast<long>(type(f)) * multiplier];
            if (e + 1 < maxDistance) {
                visited += shell;
                shell = next;
            }
            multiplier *= 1000;
            if (allowance > 0)
                --allowance;
        }
        m_lists[static_cast<size_t>(a)].assign(counts.begin(), counts.end());
    }
}

bool HeteroatomDistances::HasHetWithinDistance(int atom, unsigned distance) const
{
    // The bits are not filled that far, so a heteroatom cannot be ruled out.
    if (static_cast<long>(distance) >= m_maxDistance)
        return true;
    if (atom < 0 || atom >= static_cast<int>(m_bits.size()))
        return false;
    // Distance 2 gives the mask 0b111. From 31 on the shift would reach the width of the type,
    // which is undefined, so all bits are taken.
    const unsigned mask = distance >= 31 ? ~0u : ((1u << (distance + 1)) - 1u);
    return (m_bits[static_cast<size_t>(atom)] & mask) != 0;
}

const HeteroatomDistances::Surroundings& HeteroatomDistances::GetSurroundings(int atom) const
{
    if (atom < 0 || atom >= static_cast<int>(m_lists.size()))
        return kNoNeighbors;
    return m_lists[static_cast<size_t>(atom)];
}

// Merges two lists sorted by key, as the constructor leaves them, and adds the smaller count for
// each key in common. With {8000: 2, 7000000: 1} against {8000: 1, 16000: 3} the result is 1.
int HeteroatomDistances::CountMatchingHeteroNeighbors(int atom, const Surroundings& other) const
{
    const Surroundings& mine = GetSurroundings(atom);
    int matched = 0;
    auto i = mine.begin();
    auto j = other.begin();
    while (i != mine.end() && j != other.end()) {
        if (i->first < j->first)
            ++i;
        else if (j->first < i->first)
            ++j;
        else {
            matched += std::min(i->second, j->second);
            ++i;
            ++j;
        }
    }
    return matched;
}
