// The functional group record: a kind with its matches, the syntax object of the kind, the
// substituents on the group's own atoms and the cached texts of its name.

#include "sn_functionalGroups.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <algorithm>

SNFunctionalGroup::SNFunctionalGroup(molecularBaseType kind, const SNFunctionalGroupMatches& groupMatches)
    : baseType(kind)
    , matches(groupMatches)
{
    syntax = StructName::Instance()->GetFunctionalGroupImpl(kind);
    if (!syntax)
        ThrowSNException(1170);
    nameBaseChain = syntax->NameBaseChain();
}

SNFunctionalGroup::~SNFunctionalGroup() = default;

vrSet SNFunctionalGroup::GetMemberAtoms() const
{
    vrSet atoms;
    for (const SNFunctionalGroupMatch& match : matches)
        atoms += match.memberAtoms;
    if (atoms.LastMem() >= 0)
        atoms.Resize(atoms.LastMem() + 1);
    else
        atoms.Resize(0);
    return atoms;
}

std::vector<vrSet> SNFunctionalGroup::GetMatches() const
{
    std::vector<vrSet> sets;
    for (const SNFunctionalGroupMatch& match : matches)
        sets.push_back(match.memberAtoms);
    return sets;
}

int SNFunctionalGroup::GetMatchParentAtom(int match) const
{
    if (match < 0 || match >= static_cast<int>(matches.size()))
        return -1;
    return matches[static_cast<size_t>(match)].attachmentAtom;
}

void SNFunctionalGroup::FindSubstituents(const SNParentHydride& parent) const
{
    if (substituentsFound)
        return;
    substituentsFound = true;
    const SNParentOwner* owner = parent.GetOwner();
    if (!owner)
        return;
    const vrMolecule& mol = parent.GetMolecule();
    vrSet excluded;
    parent.GetAllChainAtoms(excluded);
    excluded += parent.GetAllPrincipalAtoms();
    const bool hydrogens = syntax->UseHydrogenSubstituents();
    vrSet hydrogenAtoms;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetElement() == 1)
            hydrogenAtoms.SetMem(a);
    for (const SNFunctionalGroupMatch& match : matches)
        for (int m = match.memberAtoms.NextMem(-1); m >= 0; m = match.memberAtoms.NextMem(m)) {
            const vrSet outside = vrAlpha_AA(mol, m) - excluded;
            if (hydrogens && (outside - hydrogenAtoms).Count() == 0)
                // Hydrogen substituents of esters belong to another kind of name.
                ThrowSNUnsupported("a characteristic group in this arrangement");
            for (int e = outside.NextMem(-1); e >= 0; e = outside.NextMem(e)) {
                // An atom bound to two of the group's atoms is one substituent.
                if (IsSubstituentAtom(e))
                    continue;
                substituents.emplace_back(
                    SNParentHydride::BuildSubstituentFromAtom(owner, e, excluded, SNFindBond(mol, m, e)));
            }
        }
}

int SNFunctionalGroup::GetSubstituentAtomCount() const
{
    // Counted afresh: a substituent counts its atoms once it is named.
    int count = 0;
    for (const auto& substituent : substituents)
        if (auto* named = dynamic_cast<SNNamedObjectSubstituent*>(substituent.get()))
            count += named->GetAtomCount();
    return count;
}

int SNFunctionalGroup::GetAtomCount()
{
    if (atomCount >= 0)
        return atomCount;
    int count = 0;
    for (const SNFunctionalGroupMatch& match : matches)
        count += match.memberAtoms.Count();
    atomCount = count + GetSubstituentAtomCount();
    return atomCount;
}

int SNFunctionalGroup::GetMultiplicitySubstituentAtomCount()
{
    if (multiplicitySubstituentAtomCount >= 0)
        return multiplicitySubstituentAtomCount;
    int count = 0;
    for (const auto& substituent : substituents)
        if (substituent->GetParentAttachmentAtoms().Count() >= 2)
            if (auto* named = dynamic_cast<SNNamedObjectSubstituent*>(substituent.get()))
                count += named->GetAtomCount();
    multiplicitySubstituentAtomCount = count;
    return count;
}

bool SNFunctionalGroup::IsSubstituentAtom(int atom) const
{
    for (const auto& substituent : substituents) {
        const std::vector<int>& toParent = substituent->GetSubToMoleculeAtoms();
        if (std::find(toParent.rbegin(), toParent.rend(), atom) != toParent.rend())
            return true;
    }
    return false;
}

namespace {

// The parent numbers one of the substituents' maps gives, over all substituents.
template <class Map>
vrSet ParentNumbersOfSubstituents(const std::vector<std::unique_ptr<SNParentSubstituent>>& substituents, Map map)
{
    vrSet numbers;
    for (const auto& substituent : substituents)
        for (int n : (substituent.get()->*map)())
            if (n >= 0)
                numbers.SetMem(n);
    return numbers;
}

}  // namespace

vrSet SNFunctionalGroup::GetSubstituentAtomsAsParentAtomNumbers() const
{
    return ParentNumbersOfSubstituents(substituents, &SNParentSubstituent::GetSubToMoleculeAtoms);
}

vrSet SNFunctionalGroup::GetSubstituentBondsAsParentBondNumbers() const
{
    return ParentNumbersOfSubstituents(substituents, &SNParentSubstituent::GetSubToMoleculeBonds);
}

bool SNFunctionalGroup::HasSubstituents() const
{
    return static_cast<int>(substituents.size()) - symmetrySubstituentCount > 0;
}

bool SNFunctionalGroup::GroupIsSubstituted(int match) const
{
    if (match < 0 || match >= static_cast<int>(matches.size()))
        return false;
    for (const auto& substituent : substituents)
        if (substituent->GetParentAttachmentAtoms().Intersects(matches[static_cast<size_t>(match)].memberAtoms))
            return true;
    return false;
}

std::vector<const SNParentSubstituent*> SNFunctionalGroup::GetSubstituents() const
{
    std::vector<const SNParentSubstituent*> list;
    for (const auto& substituent : substituents)
        list.push_back(substituent.get());
    return list;
}

bool SNFunctionalGroup::SubstituentNamesOutFront() const { return syntax->SubstituentNamesOutFront(); }

bool SNFunctionalGroup::IsEster() const { return syntax->IsEster(); }

bool SNFunctionalGroup::NameBaseGroupAsSubstituent(const SNNamedObject& named) const
{
    if (syntax->GetBaseType() == baseTypeNone)
        return named.IsSubstituent();
    return syntax->NameBaseGroupAsSubstituent(named);
}

std::string SNFunctionalGroup::GetTrivialName(const SNNamedObject& named)
{
    bool parentNamed = nameBaseChain;
    const std::string trivial = syntax->GetTrivialName(named, matches, parentNamed);
    if (trivial.empty())
        return {};
    hasTrivialName = true;
    nameBaseChain = parentNamed;
    baseName = trivial;
    return trivial;
}

std::string SNFunctionalGroup::GetSymmetryName(const SNNamedObject& named, bool& handled)
{
    const SNParentHydride& parent = named.GetParentBaseChain();
    FindSubstituents(parent);
    SNFunctionalGroupMatches all = matches;
    const bool oxime = baseType == baseTypeAldehydeOxime || baseType == baseTypeKetoneOxime;
    if (oxime)
        for (const SNParentHydride* copy : parent.GetDuplicateChains())
            if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(copy->GetPrincipalGroup()))
                all.insert(all.end(), group->matches.begin(), group->matches.end());
    const std::string text = syntax->GetSymmetryName(named, all, handled);
    // An empty answer leaves the base name as it was.
    if (text.empty())
        return text;
    // An oxime whose first substituent bridges two oxime oxygens keeps it as its own.
    if (!oxime || substituents.empty() || substituents.front()->GetParentAttachmentAtoms().Count() == 1) {
        nameBaseChain = false;
        symmetrySubstituentCount = static_cast<int>(substituents.size());
    }
    baseName = text;
    return text;
}

std::string SNFunctionalGroup::GetBaseName(const SNNamedObject& named)
{
    if (syntaxName.empty()) {
        syntaxName = syntax->GetName(named, matches);
        baseName = syntaxName;
    }
    return baseName;
}

std::string SNFunctionalGroup::GetName(const SNNamedObject& named)
{
    if (!name.empty())
        return name;
    if (!GetTrivialName(named).empty()) {
        name = baseName;
        return name;
    }
    FindSubstituents(named.GetParentBaseChain());
    // Substituents on the group's own atoms take forms (ester words, O-locants) not built yet;
    // those of amine, ammonium and imine nitrogens are cited with N-locants (several take
    // N<sup>1</sup>, N<sup>4</sup>), those of one imine nitrogen with N.
    if (!substituents.empty() && baseType != baseTypeAmine && baseType != baseTypeAmmonium && baseType != baseTypeImine)
        ThrowSNUnsupported("a characteristic group in this arrangement");
    name = GetBaseName(named);
    return name;
}

std::string SNFunctionalGroup::GetAlphabetizationName(const SNNamedObject& named)
{
    if (alphabetizationName.empty())
        alphabetizationName = GetName(named);
    return alphabetizationName;
}

SNLocant SNFunctionalGroup::GetAtomLocant(const SNNamedObject& named, int atom) const
{
    for (const auto& substituent : substituents)
        if (substituent->GetParentAttachmentAtoms().IsMem(atom))
            return named.GetAtomLocant(atom);
    return {};
}
