/*
 * Splits the atoms and bonds of an adjacency into connected fragments and answers which fragment
 * holds a given atom or bond. The constructor does the heavy work: it walks the neighbour lists,
 * stores one atom set and one bond set per fragment under the same index, and tallies a factor per
 * fragment if the molecule has stoichiometry. The queries search those sets in order, so a
 * fragment number is a position valid in both arrays.
 */
#include "vrFragInfo.h"

#include "vrAdj.h"
#include "vrMolecule.h"
#include "vrMoleculeProperty.h"

namespace {

// Each fragment a multiple group touches is multiplied once by its count; nested groups
// multiply theirs in too.
void TallyStoichiometry(const vrMoleculePropertyList& properties, const vrSetArray& fragAtoms,
                        const vrSetArray& fragBonds, std::vector<double>& factors)
{
    auto fragmentOf = [](const vrSetArray& sets, int item) {
        for (int f = 0; f < sets.Count(); ++f)
            if (sets[f].IsMem(item))
                return f;
        return -1;
    };
    for (const auto& p : properties) {
        // Recursing before the check lets nested groups count even when p itself is not a
        // stoichiometry group. A fragment in a group of count 2 nested in one of count 3 ends with
        // 1 * 2 * 3 = 6.
        TallyStoichiometry(p->GetNested(), fragAtoms, fragBonds, factors);
        if (!p->IsStoichiometry())
            continue;
        vrSet atoms = p->GetAtoms();
        vrSet bonds = p->GetBonds();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(-1)) {
            const int f = fragmentOf(fragAtoms, a);
            // Cleared before the test because the search restarts at -1 each time: an atom in no
            // fragment would otherwise be found forever.
            atoms.SetMem(a, false);
            if (f < 0)
                continue;
            factors[static_cast<size_t>(f)] *= p->GetCount();
            atoms -= fragAtoms[f];
            // Taking out the fragment's bonds as well keeps the bond loop below from multiplying
            // it again; that loop is left with fragments the group touches through bonds alone.
            bonds -= fragBonds[f];
        }
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(-1)) {
            const int f = fragmentOf(fragBonds, b);
            bonds.SetMem(b, false);
            if (f < 0)
                continue;
            factors[static_cast<size_t>(f)] *= p->GetCount();
            bonds -= fragBonds[f];
        }
    }
}

}  // namespace

vrFragInfo::vrFragInfo(const vrAdj& adj)
{
    const int numAtoms = adj.GetNumAtoms();
    const int numBonds = adj.GetNumBonds();
    std::vector<vrSet> atomSets;
    std::vector<vrSet> bondSets;
    // Each fragment is the connected piece of its lowest atom not yet in one, found by a walk
    // over the neighbour lists with one flag per atom (set-based growth cost a pass over the
    // whole set per atom reached).
    std::vector<char> assigned(static_cast<size_t>(numAtoms), 0);
    std::vector<int> stack;
    stack.reserve(static_cast<size_t>(numAtoms));
    // Ascending order numbers the fragments by their lowest atom: with 4 atoms and bonds 0-2 and
    // 1-3, fragment 0 is {0, 2} and fragment 1 is {1, 3}. An atom without neighbours forms a
    // fragment with no bonds.
    for (int a = 0; a < numAtoms; ++a) {
        if (assigned[static_cast<size_t>(a)])
            continue;
        vrSet atoms(numAtoms);
        vrSet bonds(numBonds);
        assigned[static_cast<size_t>(a)] = 1;
        stack.assign(1, a);
        while (!stack.empty()) {
            const int m = stack.back();
            stack.pop_back();
            atoms.SetMem(m);
            const vrAdj::Atchs& list = adj.GetAtchs(m);
            for (int k = 0; k < list.Count(); ++k) {
                bonds.SetMem(list.Bond(k));
                const int n = list.Atom(k);
                if (n >= 0 && n < numAtoms && !assigned[static_cast<size_t>(n)]) {
                    // Flagged when pushed, not when popped, so a ring cannot push an atom twice
                    // and the stack stays within its reserved size.
                    assigned[static_cast<size_t>(n)] = 1;
                    stack.push_back(n);
                }
            }
        }
        atomSets.push_back(std::move(atoms));
        bondSets.push_back(std::move(bonds));
    }
    const int count = static_cast<int>(atomSets.size());
    m_atoms.Resize(count, numAtoms, true);
    m_bonds.Resize(count, numBonds, true);
    for (int f = 0; f < count; ++f) {
        m_atoms[f] = atomSets[static_cast<size_t>(f)];
        m_bonds[f] = bondSets[static_cast<size_t>(f)];
    }
    const vrMolecule* mol = adj.GetMolecule();
    // Without stoichiometry m_factors stays null, which GetAtomsStoichiometry reads as 1.0 for
    // every atom.
    if (mol && mol->HasStoichiometry()) {
        m_factors = std::make_unique<std::vector<double>>(static_cast<size_t>(count), 1.0);
        TallyStoichiometry(mol->GetProperties(), m_atoms, m_bonds, *m_factors);
    }
}

// The factors are held by a unique pointer, so the copy gets a vector of its own, or null if the
// source has none.
vrFragInfo::vrFragInfo(const vrFragInfo& other)
    : vrObject(other)
    , m_atoms(other.m_atoms)
    , m_bonds(other.m_bonds)
    , m_factors(other.m_factors ? std::make_unique<std::vector<double>>(*other.m_factors) : nullptr)
{
}

vrFragInfo::~vrFragInfo() = default;

int vrFragInfo::GetAtomsFragNum(int atom) const
{
    for (int f = 0; f < m_atoms.Count(); ++f)
        if (m_atoms[f].IsMem(atom))
            return f;
    return -1;
}

int vrFragInfo::GetBondsFragNum(int bond) const
{
    for (int f = 0; f < m_bonds.Count(); ++f)
        if (m_bonds[f].IsMem(bond))
            return f;
    return -1;
}

// An atom in no fragment yields the shared null set; otherwise the reference points into m_atoms
// and lives no longer than this object.
const vrSet& vrFragInfo::GetAtomsInAtomsFrag(int atom) const
{
    const int f = GetAtomsFragNum(atom);
    return f < 0 ? vrSet::kNullSet : m_atoms[f];
}

double vrFragInfo::GetAtomsStoichiometry(int atom) const
{
    const int f = GetAtomsFragNum(atom);
    if (!m_factors || f < 0 || static_cast<size_t>(f) >= m_factors->size())
        return 1.0;
    return (*m_factors)[static_cast<size_t>(f)];
}

vrSet vrFragInfo::GetAtomsFragNums(const vrSet& atoms) const
{
    vrSet result(m_atoms.Count());
    for (int f = 0; f < m_atoms.Count(); ++f)
        if (m_atoms[f].Intersects(atoms))
            result.SetMem(f);
    return result;
}

vrSet vrFragInfo::GetBondsFragNums(const vrSet& bonds) const
{
    vrSet result(m_bonds.Count());
    for (int f = 0; f < m_bonds.Count(); ++f)
        if (m_bonds[f].Intersects(bonds))
            result.SetMem(f);
    return result;
}
