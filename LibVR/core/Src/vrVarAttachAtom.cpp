/*
 * Keeps a set of atom numbers on an atom of its own type and rewrites that set when atoms are
 * renumbered. Copying, assignment and Clone carry the set along with the base atom's state.
 */
#include "vrVarAttachAtom.h"

vrVarAttachAtom::vrVarAttachAtom()
    : vrAtom(kType, 0.0, 0.0, 0.0)
{
}

vrVarAttachAtom::vrVarAttachAtom(const vrVarAttachAtom& other)
    : vrAtom(other)
    , m_atoms(other.m_atoms)
{
}

vrVarAttachAtom& vrVarAttachAtom::operator=(const vrVarAttachAtom& other)
{
    if (this == &other)
        return *this;
    vrAtom::operator=(other);
    m_atoms = other.m_atoms;
    return *this;
}

vrVarAttachAtom::~vrVarAttachAtom() = default;

vrAtom* vrVarAttachAtom::Clone() const { return new vrVarAttachAtom(*this); }

bool vrVarAttachAtom::OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew)
{
    vrSet mapped = vrApplyMapToSet(m_atoms, oldToNew);
    const bool changed = !(mapped == m_atoms);
    m_atoms = std::move(mapped);
    return changed;
}

bool vrVarAttachAtom::OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew)
{
    vrSet mapped(m_atoms.Size());
    for (int m = m_atoms.NextMem(-1); m >= 0; m = m_atoms.NextMem(m)) {
        auto it = oldToNew.find(m);
        // Numbers that the map omits or maps to -1 stay as they are: with {3:0, 4:-1}, the set
        // {2,3,4} becomes {0,2,4}.
        mapped.SetMem(it != oldToNew.end() && it->second != -1 ? it->second : m);
    }
    const bool changed = !(mapped == m_atoms);
    m_atoms = std::move(mapped);
    return changed;
}

bool vrVarAttachAtom::OnChangeExternalAtomNumbering(int atom, const vrSet& replacement)
{
    if (!m_atoms.IsMem(atom))
        return false;
    // Removing before adding lets a replacement that contains atom keep it. The result is true
    // even then.
    m_atoms.SetMem(atom, false);
    m_atoms += replacement;
    return true;
}
