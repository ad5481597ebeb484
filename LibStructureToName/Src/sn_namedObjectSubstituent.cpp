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

// The carbon atoms of the molecule.
vrSet Carbons(const vrMolecule& mol)
{
    vrSet carbons;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetElement() == 6)
            carbons.SetMem(a);
    return carbons;
}

// The carbons on the path between two carbons of a carbon tree, in path order.
std::vector<int> CarbonPath(const vrMolecule& mol, const vrSet& carbons, int from, int to)
{
    std::vector<int> previous(static_cast<size_t>(mol.GetNA()), -2);
    std::vector<int> queue{from};
    previous[static_cast<size_t>(from)] = -1;
    for (size_t i = 0; i < queue.size() && queue[i] != to; ++i) {
        const vrSet next = vrAlpha_AA(mol, queue[i]) & carbons;
        for (int b = next.NextMem(-1); b >= 0; b = next.NextMem(b))
            if (previous[static_cast<size_t>(b)] == -2) {
                previous[static_cast<size_t>(b)] = queue[i];
                queue.push_back(b);
            }
    }
    std::vector<int> path;
    if (previous[static_cast<size_t>(to)] == -2)
        return path;
    for (int a = to; a != -1; a = previous[static_cast<size_t>(a)])
        path.push_back(a);
    return path;
}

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
                                                       const vrSetArray* lowLocantBonds,
                                                       SNFixedLocants* fixedLocants)
{
    if (!m_fullName.empty() && !m_baseName.empty())
        return m_fullName;
    if (NameOneAtomForm())
        return m_fullName;
    return SNNamedObject::GetStructureName(noIndicatedHydrogen, lowLocantAtoms, lowLocantBonds, fixedLocants);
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
    const vrRingInfo* rings = vrGetRingInfo(mol);
    if (rings->GetNumRings() > 0) {
        // A ring substituent carries its free valence on the ring.
        if (rings->GetNumRings() != 1 || !rings->GetRing(0).atoms.IsMem(attach))
            ThrowSNException(kUnsupported);
        m_baseChain.reset(MakeParentHydride(this, rings->GetRing(0).atoms, baseTypeNone));
        OptimizeLocants();
        return m_baseChain.release();
    }
    // The parent chain holds the atom with the free valence; of the chains through it, the
    // longest, then the one with the lowest free-valence locant, then the substituent rules.
    const vrSet carbons = Carbons(mol);
    std::vector<int> ends;
    for (int a = carbons.NextMem(-1); a >= 0; a = carbons.NextMem(a))
        if ((vrAlpha_AA(mol, a) & carbons).Count() <= 1 || a == attach)
            ends.push_back(a);
    std::vector<std::vector<int>> paths;
    size_t longest = 0;
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i; j < ends.size(); ++j) {
            std::vector<int> path = CarbonPath(mol, carbons, ends[i], ends[j]);
            if (path.empty() || std::find(path.begin(), path.end(), attach) == path.end() || path.size() < longest)
                continue;
            if (path.size() > longest) {
                longest = path.size();
                paths.clear();
            }
            paths.push_back(std::move(path));
        }
    std::unique_ptr<SNParentHydride> best;
    int bestAttachment = 0;
    int bestCount = -1;
    std::list<SNLocant> bestLocants;
    std::vector<std::string> bestNames;
    for (const std::vector<int>& path : paths) {
        CheckTimeout();
        vrSet atoms;
        for (int a : path)
            atoms.SetMem(a);
        m_baseChain.reset(MakeParentHydride(this, atoms, baseTypeNone));
        OptimizeLocants();
        const SNParentHydride& parent = *m_baseChain;
        const int attachmentLocant = parent.GetAtomLocant(attach).number;
        int count = 0;
        std::vector<SNLocant> locants;
        std::vector<std::string> names;
        for (const auto& [atom, list] : parent.GetSubstituents())
            for (const SNParentSubstituent* substituent : list) {
                locants.push_back(parent.GetAtomLocant(atom));
                names.push_back(substituent->GetAlphabetizationName());
                ++count;
            }
        std::sort(locants.begin(), locants.end());
        std::sort(names.begin(), names.end());
        const std::list<SNLocant> sorted(locants.begin(), locants.end());
        bool better = !best;
        if (!better && attachmentLocant != bestAttachment)
            better = attachmentLocant < bestAttachment;
        else if (!better && count != bestCount)
            better = count > bestCount;
        else if (!better && sorted != bestLocants)
            better = SNLocantListOrder()(sorted, bestLocants);
        else if (!better)
            better = names < bestNames;
        if (better) {
            best = std::move(m_baseChain);
            bestAttachment = attachmentLocant;
            bestCount = count;
            bestLocants = sorted;
            bestNames = names;
        }
        m_baseChain.reset();
    }
    return best.release();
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
