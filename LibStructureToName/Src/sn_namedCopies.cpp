// Stand-in copies: the naming roads for derivatives name a changed copy of the molecule that the
// assembly already numbers the same way, and rewrite its words.

#include "sn_namedObject.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrMolecule.h"

SNRetainedNamesOff::SNRetainedNamesOff()
    : m_before(StructName::Instance()->Config().useTrivialNames)
{
    StructName::Instance()->Config().useTrivialNames = false;
}

SNRetainedNamesOff::~SNRetainedNamesOff() { StructName::Instance()->Config().useTrivialNames = m_before; }

std::unique_ptr<vrMolecule> SNChangedCopy(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes,
                                          std::vector<int>* molToCopy)
{
    std::vector<int> molToSub, molToSubBonds, subToMol, subToMolBonds;
    const vrSet bonds = vrJoiningBonds(mol, kept);
    auto copy = std::make_unique<vrMolecule>(mol, kept, &bonds, &molToSub, &molToSubBonds, &subToMol, &subToMolBonds);
    for (const auto& [atom, element] : changes) {
        vrAtom* changed = copy->GetAtom(molToSub[static_cast<size_t>(atom)]);
        changed->SetElement(element);
        changed->SetCharge(0);
    }
    copy->Modified();
    if (molToCopy)
        *molToCopy = std::move(molToSub);
    return copy;
}

std::string SNNameCopy(const vrMolecule& copy, bool retainedNames)
{
    if (retainedNames)
        return SNAssembleName(copy).name;
    const SNRetainedNamesOff off;
    return SNAssembleName(copy).name;
}

std::string SNNameChangedCopy(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& changes,
                              bool retainedNames)
{
    return SNNameCopy(*SNChangedCopy(mol, kept, changes), retainedNames);
}
