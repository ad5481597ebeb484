#include "vrMolecule.h"

#include "vrAdj.h"
#include "vrAromaticityInfo.h"
#include "vrGlobals.h"
#include "vrGraphicalStereo.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrTautomerAnalysis.h"
#include "vrVal.h"

namespace {

uint8_t PerceptionOptionsFromSettings()
{
    const vrGlobals& g = vrGlob();
    uint8_t options = 0;
    if (g.m_perceiveHaworth)
        options |= vrMolecule::kPerceiveHaworth;
    if (g.m_perceivePerspective)
        options |= vrMolecule::kPerceivePerspective;
    if (g.m_perceiveFischer)
        options |= vrMolecule::kPerceiveFischer;
    if (g.m_perceiveDoubleBondStereo)
        options |= vrMolecule::kPerceiveDoubleBondStereo;
    if (g.m_perceiveHinderedBiaryls)
        options |= vrMolecule::kPerceiveHinderedBiaryls;
    if (g.m_suppressWideStereo)
        options |= vrMolecule::kSuppressWideStereo;
    if (g.m_relativeStereoAndTidy)
        options |= vrMolecule::kRelativeStereoAndTidy;
    if (g.m_relativeTetStereo)
        options |= vrMolecule::kRelativeTetStereo;
    return options;
}

}  // namespace

const vrMolecule vrMolecule::kEmptyMol;

vrMolecule::vrMolecule()
    : m_perceptionOptions(PerceptionOptionsFromSettings())
{
}

// The copy takes the other's perception options: reading the settings for them would be undone
// at once.
vrMolecule::vrMolecule(const vrMolecule& other)
    : m_perceptionOptions(other.m_perceptionOptions)
{
    *this = other;
}

namespace {

// Makes the list the other's size with each of the other's objects cloned in its slot (atoms
// and bonds have subclasses). An empty list, as a new molecule has, is filled in one pass in
// place of being sized first and each slot then replaced.
template <class T>
void CopyList(std::vector<std::unique_ptr<T>>& list, const std::vector<std::unique_ptr<T>>& other, int n)
{
    if (list.empty() && static_cast<size_t>(n) == other.size()) {
        list.reserve(other.size());
        for (const std::unique_ptr<T>& item : other)
            list.emplace_back(item ? item->Clone() : nullptr);
        return;
    }
    list.resize(static_cast<size_t>(n));
    for (size_t i = 0; i < other.size(); ++i)
        if (other[i])
            list[i].reset(other[i]->Clone());
}

}  // namespace

vrMolecule& vrMolecule::operator=(const vrMolecule& other)
{
    if (this == &other)
        return *this;
    vrMoleculeOrReaction::operator=(other);
    m_perceptionOptions = other.m_perceptionOptions;
    // A list that changes size drops what was derived from the molecule, as resizing it does.
    const int na = other.GetNA();
    const bool atomsResized = na != GetNA();
    CopyList(m_atoms, other.m_atoms, na);
    if (atomsResized)
        Modified();
    const int nb = other.GetNB();
    const bool bondsResized = nb != GetNB();
    CopyList(m_bonds, other.m_bonds, nb);
    if (bondsResized)
        Modified();
    m_constraints = other.m_constraints;
    m_properties = vrCopyMoleculeProperties(other.m_properties);
    m_owningReaction = other.m_owningReaction;
    // Resizing the lists dropped the formula the base part copied.
    CopyFormula(other);
    return *this;
}

vrMolecule::~vrMolecule() { Empty(false); }

vrMoleculeOrReaction* vrMolecule::CloneByTransfer()
{
    auto* clone = new vrMolecule;
    clone->SwapBase(*this);
    return clone;
}

void vrMolecule::Empty(bool notifyReaction)
{
    const bool wasEmpty = IsEmpty();
    // Last to first, atoms before bonds, each list in one walk.
    while (!m_atoms.empty())
        m_atoms.pop_back();
    while (!m_bonds.empty())
        m_bonds.pop_back();
    m_constraints.clear();
    m_properties.clear();
    vrMoleculeOrReaction::Empty();
    if (notifyReaction && !wasEmpty && m_owningReaction) {
        const std::vector<int> noAtoms;
        m_owningReaction->UpdateRemappedComponent(this, &noAtoms, nullptr);
    }
}

vrMolecule* vrMolecule::Clone(unsigned options) const
{
    auto* copy = new vrMolecule(*this);
    copy->CloneDerivedInfo(*this, options);
    return copy;
}

void vrMolecule::CloneDerivedInfo(const vrMolecule& source, unsigned options)
{
    if (!(options & kCloneConnectionTable) || !source.m_adj)
        return;
    // Whatever this molecule derived from its own connection table points into it.
    DropBondingPerception();
    m_adj = std::make_unique<vrAdj>(*source.m_adj, this);
    const vrRingInfo* rings = source.m_adj->PeekRingInfo();
    if (rings)
        m_adj->CloneRingInfo(*rings);
    // The perceptions read the rings and depend on the perception options: without either
    // the copy perceives afresh.
    if (!rings || m_perceptionOptions != source.m_perceptionOptions)
        return;
    if (options & kClonePerception) {
        if (source.m_val)
            m_val = source.m_val->CopyFor(*m_adj);
        if (source.m_percep)
            m_percep = source.m_percep->CopyFor(*this);
        if (source.m_aromaticity)
            m_aromaticity = source.m_aromaticity->CopyFor(*m_adj);
    }
    if (!(options & kCloneStereo) || !source.m_graphicalStereo)
        return;
    m_graphicalStereo = source.m_graphicalStereo->CopyFor(*this);
    if (m_graphicalStereo && source.m_stereo)
        m_stereo = source.m_stereo->CopyFor(*this);
}

vrAtom* vrMolecule::MakeAtom(int element, double x, double y, double z) { return new vrAtom(element, x, y, z); }

vrBond* vrMolecule::MakeBond(int atom1, int atom2, vrBondCode code) { return new vrBond(atom1, atom2, code); }

// Room for a small molecule is made at once: growing from one slot cost a block per doubling.
constexpr size_t kFirstListRoom = 16;

int vrMolecule::AddAtom(vrAtom* atom)
{
    if (m_atoms.capacity() == 0)
        m_atoms.reserve(kFirstListRoom);
    m_atoms.emplace_back(atom);
    return static_cast<int>(m_atoms.size()) - 1;
}

int vrMolecule::AddBond(vrBond* bond)
{
    if (m_bonds.capacity() == 0)
        m_bonds.reserve(kFirstListRoom);
    m_bonds.emplace_back(bond);
    return static_cast<int>(m_bonds.size()) - 1;
}

void vrMolecule::ReplaceAtom(int i, vrAtom* atom) { m_atoms[static_cast<size_t>(i)].reset(atom); }

void vrMolecule::ReplaceBond(int i, vrBond* bond) { m_bonds[static_cast<size_t>(i)].reset(bond); }

void vrMolecule::SetAtomListSize(int n)
{
    if (n == GetNA())
        return;
    m_atoms.resize(static_cast<size_t>(n));
    Modified();
}

void vrMolecule::SetBondListSize(int n)
{
    if (n == GetNB())
        return;
    m_bonds.resize(static_cast<size_t>(n));
    Modified();
}
