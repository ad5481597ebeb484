#include "vrPerceivedAromaticity.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAromaticityPerceiver.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrDelocAtom.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrServices.h"
#include "vrSymmetry.h"

namespace {

// The atom and bond flags kept when the aromaticity is perceived; the others are derived from
// it and are set again by its users.
constexpr unsigned kAtomFlagsKept = 0xF97Fu;
constexpr unsigned kBondFlagsKept = 0x7FFFu;

// What a perception of the molecule clears before anything reads it, fresh or copied.
vrMolecule& ClearFlagsDerivedFromAromaticity(const vrAdj& adj)
{
    auto* mol = const_cast<vrMolecule*>(adj.GetMolecule());
    mol->GetFlags().ClearDerivedFlags();
    for (int a = 0; a < adj.GetNumAtoms(); ++a)
        if (vrAtom* atom = mol->GetAtom(a))
            atom->GetFlags().SetWord(atom->GetFlags().GetWord() & kAtomFlagsKept);
    for (int b = 0; b < adj.GetNumBonds(); ++b)
        if (vrBond* bond = mol->GetBond(b))
            bond->GetFlags().SetWord(bond->GetFlags().GetWord() & kBondFlagsKept);
    return *mol;
}

}  // namespace

vrPerceivedAromaticity::vrPerceivedAromaticity(const vrAdj& adj)
    : vrAromaticityInfo(adj)
    , m_adj(&adj)
    , m_alf(adj.GetMolecule()->GetAlphaSets())
    , m_graphicallyDeloc(adj.GetNumBonds())
{
    const vrMolecule& mol = ClearFlagsDerivedFromAromaticity(adj);
    for (int b = 0; b < adj.GetNumBonds(); ++b)
        if (const vrBond* bond = mol.GetBond(b); bond && bond->GetCode() == vrBondCodes::Deloc)
            m_graphicallyDeloc.SetMem(b);
    GatherDelocalizedSystems();
}

vrPerceivedAromaticity::vrPerceivedAromaticity(const vrPerceivedAromaticity& source, const vrAdj& adj)
    : vrAromaticityInfo(adj)
    , m_adj(&adj)
    , m_alf(adj.GetMolecule()->GetAlphaSets())
    , m_alternatingDone{source.m_alternatingDone[0], source.m_alternatingDone[1]}
    , m_alternating{source.m_alternating[0], source.m_alternating[1]}
    , m_aromaticOrDelocAtoms(source.m_aromaticOrDelocAtoms)
    , m_aromaticAtoms(source.m_aromaticAtoms)
    , m_aromaticOrDelocBonds(source.m_aromaticOrDelocBonds)
    , m_aromaticBonds(source.m_aromaticBonds)
    , m_aromaticKnown(source.m_aromaticKnown)
    , m_graphicallyDeloc(source.m_graphicallyDeloc)
    , m_firstError(source.m_firstError ? std::make_unique<vrErr>(*source.m_firstError) : nullptr)
    , m_alternatingOrDeloc(source.m_alternatingOrDeloc ? std::make_unique<vrSet>(*source.m_alternatingOrDeloc)
                                                       : nullptr)
{
    ClearFlagsDerivedFromAromaticity(adj);
    m_systems.reserve(source.m_systems.size());
    for (const auto& system : source.m_systems)
        m_systems.emplace_back(static_cast<vrDelocAtom*>(system->Clone()));
}

std::unique_ptr<vrAromaticityInfo> vrPerceivedAromaticity::CopyFor(const vrAdj& adj) const
{
    return std::unique_ptr<vrAromaticityInfo>(new vrPerceivedAromaticity(*this, adj));
}

void vrPerceivedAromaticity::GatherDelocalizedSystems()
{
    const int nb = m_adj->GetNumBonds();
    if (nb == 0)
        return;
    m_systems.clear();
    const vrMolecule& mol = *GetMolecule();
    vrSet remaining = m_graphicallyDeloc;
    // Problems stop the gathering but are not thrown: the records made so far stay.
    for (int a = 0; a < m_adj->GetNumAtoms(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (!atom || !atom->IsDelocNode())
            continue;
        const vrSet& bonds = static_cast<const vrDelocAtom*>(atom)->GetBonds();
        if (bonds.LastMem() >= nb) {
            m_firstError = std::make_unique<vrErr>(
                "Delocalized system characterized by dummy atom %d contains non-existent atoms/bonds", a);
            return;
        }
        if (!m_adj->BondsAreConnected(bonds)) {
            m_firstError =
                std::make_unique<vrErr>("Delocalized system characterized by dummy atom %d contains disjoint bonds", a);
            return;
        }
        m_systems.emplace_back(static_cast<vrDelocAtom*>(atom->Clone()));
        vrSet sized = bonds;
        sized.Resize(nb);
        remaining -= sized;
        m_graphicallyDeloc += sized;
    }
    while (!remaining.IsEmpty()) {
        const vrSet system = m_adj->Path_BB(remaining.NextMem(-1), ~m_graphicallyDeloc);
        m_systems.push_back(std::make_unique<vrDelocAtom>(system, 0, 0.0, 0.0));
        remaining -= system;
    }
}

vrPerceivedAromaticity::~vrPerceivedAromaticity() = default;

void vrPerceivedAromaticity::FindAromaticSystems() const
{
    if (m_aromaticKnown)
        return;
    vrSet bonds(m_adj->GetNumBonds());
    if (m_adj->GetNumBonds() > 0)
        vrFindAromaticOrAntiaromaticSystems(*GetMolecule(), bonds, false, m_graphicallyDeloc);
    m_aromaticAtoms = m_alf->Alpha_BA(bonds);
    m_aromaticOrDelocBonds = m_graphicallyDeloc + bonds;
    // Drawn-delocalized bonds that are all aromatic (or none at all) add no atoms.
    if (m_aromaticOrDelocBonds == bonds)
        m_aromaticOrDelocAtoms = m_aromaticAtoms;
    else
        m_aromaticOrDelocAtoms = m_alf->Alpha_BA(m_aromaticOrDelocBonds);
    m_aromaticBonds = std::move(bonds);
    m_aromaticKnown = true;
}

bool vrPerceivedAromaticity::IsAtomAromatic(int atom) const { return GetAromaticAtoms().IsMem(atom); }
bool vrPerceivedAromaticity::IsBondAromatic(int bond) const { return GetAromaticBonds().IsMem(bond); }
bool vrPerceivedAromaticity::IsAtomAromaticOrGraphicallyDeloc(int atom) const
{
    return GetAromaticOrGraphicallyDelocAtoms().IsMem(atom);
}
bool vrPerceivedAromaticity::IsBondAromaticOrGraphicallyDeloc(int bond) const
{
    return GetAromaticOrGraphicallyDelocBonds().IsMem(bond);
}

const vrSet& vrPerceivedAromaticity::GetAromaticAtoms() const
{
    FindAromaticSystems();
    return m_aromaticAtoms;
}
const vrSet& vrPerceivedAromaticity::GetAromaticBonds() const
{
    FindAromaticSystems();
    return m_aromaticBonds;
}
const vrSet& vrPerceivedAromaticity::GetAromaticOrGraphicallyDelocAtoms() const
{
    FindAromaticSystems();
    return m_aromaticOrDelocAtoms;
}
const vrSet& vrPerceivedAromaticity::GetAromaticOrGraphicallyDelocBonds() const
{
    FindAromaticSystems();
    return m_aromaticOrDelocBonds;
}

const vrSet& vrPerceivedAromaticity::GetCyclicallyAlternatingBonds(bool realBondsOnly) const
{
    const vrMolecule& mol = *GetMolecule();
    const int nb = m_adj->GetNumBonds();
    if (!realBondsOnly) {
        bool anyOrQuery = false;
        for (int b = 0; b < nb && !anyOrQuery; ++b) {
            const int code = mol.GetBond(b)->GetCode();
            anyOrQuery = code == vrBondCodes::Any || code == vrBondCodes::List;
        }
        if (!anyOrQuery)
            realBondsOnly = true;
    }
    const int slot = realBondsOnly ? 0 : 1;
    if (m_alternatingDone[slot])
        return m_alternating[slot];
    vrSet& out = m_alternating[slot];
    out.EmptyAndResize(nb);
    mol.GetAdjInfo();
    const bool known = m_aromaticKnown;
    vrSet atoms(m_adj->GetNumAtoms()), bonds(nb);
    if (known) {
        atoms = m_aromaticAtoms;
        bonds = m_aromaticBonds;
    } else {
        atoms.Fill();
        bonds.Fill();
    }
    if (nb > 0) {
        vrAromaticityPerceiver p(mol, m_graphicallyDeloc, true, false);
        p.FindPossiblyCabAB(atoms, bonds, realBondsOnly);
        p.RemoveChains(atoms, bonds);
        if (!known)
            p.RemoveNonAromaticAtomsByType(atoms, bonds);
        p.FindAromaticSystems(atoms, bonds, out);
    }
    m_alternatingDone[slot] = true;
    return out;
}

const vrSet& vrPerceivedAromaticity::GetCyclicallyAlternatingOrGraphicallyDelocBonds() const
{
    if (!m_alternatingOrDeloc)
        m_alternatingOrDeloc = std::make_unique<vrSet>(GetCyclicallyAlternatingBonds(true) + m_graphicallyDeloc);
    return *m_alternatingOrDeloc;
}

vrSymmetry* vrPerceivedAromaticity::GetSymmetry(unsigned options, unsigned short version) const
{
    const vrMolecule& mol = *m_adj->GetMolecule();
    // Reaction centres mean nothing outside a reaction, so both requests share one object.
    if ((options & vrEquivalence::kReactionCenters) && !mol.GetOwningReaction())
        options &= ~vrEquivalence::kReactionCenters;
    // Version 0 is the default version: one perception serves both.
    if (version == 0)
        version = vrSymCanVers::kDefaultVersion;
    const auto key = std::make_pair(options, version);
    auto it = m_symmetry.find(key);
    if (it != m_symmetry.end())
        return it->second.get();
    // Kept whether or not the perception succeeded: a timed-out object says so itself.
    std::unique_ptr<vrSymmetry> built = vrServices::Symmetry()(mol, options, version);
    return m_symmetry.emplace(key, std::move(built)).first->second.get();
}

void vrPerceivedAromaticity::DeleteSymmetry() const { m_symmetry.clear(); }

void vrInstallAromaticityPerception()
{
    vrServices::Aromaticity().Install([](const vrAdj& adj) -> std::unique_ptr<vrAromaticityInfo> {
        return std::make_unique<vrPerceivedAromaticity>(adj);
    });
}
