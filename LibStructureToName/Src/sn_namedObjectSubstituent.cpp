// Substituent names: one-atom forms, the parent chain through the attachment atom, and the
// bonding suffix that ends a substituent's base name.

#include "sn_namedObjectSubstituent.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_isotopes.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrRingInfo.h"

#include <algorithm>

namespace {

const char* const kUnsupported = "This structure cannot be named yet; too complex";

}  // namespace

SNNamedObjectSubstituent::SNNamedObjectSubstituent(const SNNamedObject* parent, const vrMolecule& subMolecule,
                                                   const vrSet& attachmentAtoms, const vrSet& parentAttachmentAtoms,
                                                   std::vector<int> molToSubAtoms, std::vector<int> molToSubBonds,
                                                   std::vector<int> subToMolAtoms, std::vector<int> subToMolBonds)
    : SNNamedObject(subMolecule, parent->GetOutermostMolecule(), nullptr)
    , SNParentSubstituent(subMolecule, attachmentAtoms, parentAttachmentAtoms, std::move(molToSubAtoms),
                          std::move(molToSubBonds), std::move(subToMolAtoms), std::move(subToMolBonds))
    , m_parent(parent)
{
}

qkTimeout_Base* SNNamedObjectSubstituent::GetTimeout() const
{
    if (qkTimeout_Base* limit = GetMolecule().GetTimeout())
        return limit;
    return m_parent->GetTimeout();
}

int SNNamedObjectSubstituent::GetBaseBondOrder(int atom) const
{
    const std::vector<int>& toParent = GetSubToMoleculeAtoms();
    if (atom < 0 || atom >= static_cast<int>(toParent.size()))
        ThrowSNException(1023);
    const vrMolecule& parentMol = m_parent->GetMolecule();
    const vrSet& parentAtoms = GetParentAttachmentAtoms();
    for (int p = parentAtoms.NextMem(-1); p >= 0; p = parentAtoms.NextMem(p)) {
        const int bond = SNFindBond(parentMol, toParent[static_cast<size_t>(atom)], p);
        if (bond >= 0)
            return SNBondOrder(parentMol, bond);
    }
    ThrowSNException(1023);
}

std::string SNNamedObjectSubstituent::GetStructureName() const
{
    return const_cast<SNNamedObjectSubstituent*>(this)->GetStructureName(false, nullptr, nullptr, nullptr);
}

std::string SNNamedObjectSubstituent::GetAlphabetizationName() const
{
    return const_cast<SNNamedObjectSubstituent*>(this)->SNNamedObject::GetAlphabetizationName();
}

bool SNNamedObjectSubstituent::NameOneAtomForm()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (mol.GetNA() != 1 || attachment.Count() != 1 || GetBaseBondOrder(attachment.NextMem(-1)) != 1)
        return false;
    const vrAtom* atom = mol.GetAtom(0);
    if (!IsHalogenElement(atom->GetElement()))
        return false;
    const int charge = atom->GetCharge();
    if (charge != 0 && charge != 1)
        ThrowSNException(1013);
    std::string name = GetHalogenSubstitutionName(atom->GetElement());
    if (charge == 1)
        name += "nium";
    m_oneAtomForm = true;
    m_fullName = m_baseName = m_namePrefix = name;
    m_initialized = m_prefixReady = true;
    return true;
}

std::string SNNamedObjectSubstituent::GetStructureName(bool noIndicatedHydrogen, const vrSetArray* lowLocantAtoms,
                                                       const vrSetArray* lowLocantBonds, SNFixedLocants* fixedLocants)
{
    if (!m_fullName.empty() && !m_baseName.empty())
        return m_fullName;
    if (NameOneAtomForm())
        return m_fullName;
    return SNNamedObject::GetStructureName(noIndicatedHydrogen, lowLocantAtoms, lowLocantBonds, fixedLocants);
}

bool SNNamedObjectSubstituent::TakesTrivialNames() const
{
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    return GetParentAttachmentAtoms().Count() == 1 && attachment.Count() >= 1 &&
        GetBaseBondOrder(attachment.NextMem(-1)) == 1;
}

int SNNamedObjectSubstituent::GetAtomCount()
{
    if (m_oneAtomForm)
        return GetMolecule().GetNA();
    return SNNamedObject::GetAtomCount();
}

SNParentHydride* SNNamedObjectSubstituent::ChooseBaseChain()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() != 1)
        ThrowSNException(kUnsupported);
    const int attach = attachment.NextMem(-1);
    if (mol.GetAtom(attach)->GetElement() != 6 || GetBaseBondOrder(attach) != 1)
        ThrowSNException(kUnsupported);
    // A ring holding the free valence is the parent; otherwise the longest chain through it,
    // then the lowest free-valence locant and the substituent rules.
    for (const vrSet& ring : GetMonocycles(mol))
        if (ring.IsMem(attach))
            return ChooseAmong({ring}, attach, false);
    return ChooseAmong(GetLongestChains(mol, attach), attach, false);
}

void SNNamedObjectSubstituent::OptimizeLocants()
{
    // The free valence takes the lowest locant before the substituents are considered.
    SNParentHydride& parent = GetParentBaseChain();
    std::map<int, int> counts;
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
        if (parent.GetChainAtoms().IsMem(a))
            counts[a] = 1;
    if (!counts.empty())
        parent.FindLowestAtomLocants(counts, false);
    SNNamedObject::OptimizeLocants();
}

std::string SNNamedObjectSubstituent::GetBondingSuffix()
{
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() != 1)
        ThrowSNException(kUnsupported);
    const int attach = attachment.NextMem(-1);
    if (GetBaseBondOrder(attach) != 1)
        ThrowSNException(kUnsupported);
    const SNLocant locant = GetAtomLocant(attach);
    // The free valence at locant 1 of a chain, or anywhere on a ring (where it is 1), is cited
    // without a locant.
    if (IsCyclic() || locant == 1 || GetNumAtoms() == 1)
        return "yl";
    return "-" + locant.Get() + "-yl";
}
