// R-groups from alternative groups: one member table per fragment of the group, each named
// group at the position of its number.

#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include <algorithm>

#include "ffMDL.h"
#include "ffMDLWriterInternal.h"

using namespace mdlwrite;

MDLConnTabRGroup::MDLConnTabRGroup(const ZVXObject* group, MDLIdNumbers& altGroupNumbers,
                                   std::vector<MDLConnTabRGroup>* rgroups, bool hideAtomNumbers)
{
    if (group == nullptr)
        return;
    MDLIdNumbers bondNumbers;
    MDLIdAtomSets crossingAtoms;
    for (const ZVXObject* fragment : ChildrenOfType(group, ZVXFragment::kTag)) {
        MDLConnTab member(true);
        member.ReadFragment(fragment, bondNumbers, crossingAtoms, altGroupNumbers, rgroups, nullptr, hideAtomNumbers);
        members.push_back(std::move(member));
    }
}

void MDLMolFile::ReadAltGroups(const ZVXObject* page, MDLIdNumbers& altGroupNumbers, bool hideAtomNumbers)
{
    for (const ZVXObject* group : ChildrenOfType(page, ZVXNamedAlternativeGroup::kTag)) {
        if (altGroupNumbers.find(group->GetID()) == altGroupNumbers.end()) {
            int used = 0;
            for (const auto& [id, number] : altGroupNumbers)
                used = std::max(used, number);
            altGroupNumbers[group->GetID()] = used + 1;
        }
        const int n = altGroupNumbers[group->GetID()];
        // Long element lists and anonymous groups inside the members become R-groups of this
        // file too, rather than atom lists cut short.
        MDLConnTabRGroup read(group, altGroupNumbers, &rgroups, hideAtomNumbers);
        if (rgroups.size() < static_cast<std::size_t>(n) + 1)
            rgroups.resize(static_cast<std::size_t>(n) + 1);
        read.number = n;
        rgroups[static_cast<std::size_t>(n)] = std::move(read);
    }
}
