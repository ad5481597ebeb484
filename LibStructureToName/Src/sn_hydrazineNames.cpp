// Hydrazine as the parent: its carbon groups, and a hydrazone's ylidene group, are prefixes with
// the locants 1 and 2 of its nitrogens ("phenylhydrazine", "1,2-diphenylhydrazine",
// "(propan-2-ylidene)hydrazine"). It is the parent only where no suffix group and no
// nitrogenous ring outranks it.

#include "sn_atomHelpers.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;

struct Group {
    std::string alphabetization;
    std::string word;
    int end;  // 0 or 1: which nitrogen of the pair carries it
};

// The two nitrogens of the molecule's one unit that `partnerOf` pairs; false where it holds none
// or a senior group makes hydrazine a prefix. Two units, or other heteroatom groups that would
// need their own seniority, are not written here; the general assembly refuses them.
bool FindUnit(const vrMolecule& mol, int (*partnerOf)(const vrMolecule&, int), std::array<int, 2>& ends)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int units = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const int partner = partnerOf(mol, a); partner > a) {
            ends = {a, partner};
            ++units;
        }
    if (units == 0 || SNHydrazineIsPrefix(mol))
        return false;
    if (units > 1)
        ThrowSNException("This structure cannot be named yet; too complex");
    return true;
}

// The group on the unit's nitrogen n across its k-th bond, as (ordering letters, cited word); a
// group with groups of its own is a compound prefix: "(diphenylmethylene)".
std::pair<std::string, std::string> GroupOnUnit(const SNNamedObject& root, const vrMolecule& mol, int n, int k,
                                                const vrSet& core)
{
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, vrAatch(mol, n, k), core, vrBatch(mol, n, k)));
    const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
    const std::string word = group->GetStructureName();
    const bool compound = SNNeedsEnclosing(word) || (named && named->HasSubstituents());
    return {group->GetAlphabetizationName(), compound ? "(" + word + ")" : word};
}

// The multiplier of a group word cited count times; an italic descriptor keeps its hyphen after
// it ("di-<i>tert</i>-butyl").
std::string MultiplierFor(const std::string& word, int count)
{
    return word[0] == '(' ? GetKisMultiplicityPrefix(count)
                          : GetMultiplicityPrefix(count, false) + (word[0] == '<' ? "-" : "");
}

}  // namespace

bool SNNameHydrazine(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    std::array<int, 2> ends{-1, -1};
    if (!FindUnit(mol, SNHydrazinePartner, ends))
        return false;
    vrSet core;
    core.SetMem(ends[0]);
    core.SetMem(ends[1]);
    std::vector<Group> groups;
    SNNamedObject root(mol, &mol, nullptr);
    for (int e = 0; e < 2; ++e) {
        const int n = ends[static_cast<size_t>(e)];
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            auto [letters, word] = GroupOnUnit(root, mol, n, k, core);
            groups.push_back({std::move(letters), std::move(word), e});
        }
    }
    // Nitrogen 1 carries more groups; with as many on each, the group cited first.
    std::array<int, 2> counts{0, 0};
    for (const Group& g : groups)
        ++counts[static_cast<size_t>(g.end)];
    int first = counts[0] >= counts[1] ? 0 : 1;
    if (counts[0] == counts[1]) {
        std::map<std::pair<std::string, std::string>, std::array<int, 2>> byName;
        for (const Group& g : groups)
            ++byName[{g.alphabetization, g.word}][static_cast<size_t>(g.end)];
        for (const auto& [key, perEnd] : byName)
            if (perEnd[0] != perEnd[1]) {
                first = perEnd[0] > perEnd[1] ? 0 : 1;
                break;
            }
    }
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (const Group& g : groups)
        cited[{g.alphabetization, g.word}].push_back(g.end == first ? 1 : 2);
    const bool withLocants = groups.size() > 1;
    std::string text;
    for (auto& [key, locants] : cited) {
        const std::string& word = key.second;
        std::sort(locants.begin(), locants.end());
        const int count = static_cast<int>(locants.size());
        std::string part;
        if (withLocants) {
            for (size_t i = 0; i < locants.size(); ++i)
                part += (i ? "," : "") + std::to_string(locants[i]);
            part += "-";
        }
        if (count > 1)
            part += MultiplierFor(word, count);
        part += word;
        if (!text.empty() && withLocants)
            text += "-";
        text += part;
    }
    name = text + "hydrazine";
    return true;
}

bool SNNameDiazene(const vrMolecule& prepared, std::string& name)
{
    // Diazene as the parent: the group on each nitrogen, alphabetical, the second in marks when
    // they differ ("diphenyldiazene", "methyl(phenyl)diazene").
    const vrMolecule& mol = prepared;
    std::array<int, 2> ends{-1, -1};
    if (!FindUnit(mol, SNDiazenePartner, ends))
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != ends[0] && a != ends[1] && SNHydrazinePartner(mol, a) >= 0)
            ThrowSNException("This structure cannot be named yet; too complex");
    vrSet core;
    core.SetMem(ends[0]);
    core.SetMem(ends[1]);
    std::vector<std::pair<std::string, std::string>> groups;  // (letters, cited word)
    SNNamedObject root(mol, &mol, nullptr);
    for (const int n : ends)
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (core.IsMem(b) || ElementOf(mol, b) == 1)
                continue;
            groups.push_back(GroupOnUnit(root, mol, n, k, core));
        }
    std::sort(groups.begin(), groups.end());
    if (groups.size() == 1)
        name = groups[0].second + "diazene";
    else if (groups[0] == groups[1])
        name = MultiplierFor(groups[0].second, 2) + groups[0].second + "diazene";
    else
        name = groups[0].second + (groups[1].second[0] == '(' ? groups[1].second : "(" + groups[1].second + ")") +
            "diazene";
    return true;
}

bool SNNameNitrogenParentWithStereo(const vrMolecule& prepared, std::string& name)
{
    // The one stereo element of a hydrazone's C=N or an azo group's N=N is cited in front of the
    // name of the molecule drawn without it ("(E)-diphenyldiazene"); where other stereo elements
    // are drawn, or another double bond could take a descriptor, locants would be needed.
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
    std::string flatName;
    if (!SNNameHydrazine(*flat, flatName) && !SNNameDiazene(*flat, flatName))
        return false;
    SNNamedObject root(prepared, &prepared, nullptr);
    vrStereoCIP& cip = root.GetOrigCIP();
    for (int a = 0; a < prepared.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        if (code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
            ThrowSNException("This structure cannot be named yet; too complex");
    }
    int elements = 0;
    char letter = 0;
    for (int b = 0; b < prepared.GetNB(); ++b) {
        if (!SNBondTakesDescriptor(prepared, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        const bool given = code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
        const bool potential =
            code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding;
        elements += given || potential ? 1 : 0;
        if (!given)
            continue;
        const vrBond* bond = prepared.GetBond(b);
        const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
        const bool unitBond = (ElementOf(prepared, a1) == 7 &&
                               (SNHydrazinePartner(prepared, a1) >= 0 || SNDiazenePartner(prepared, a1) >= 0)) ||
            (ElementOf(prepared, a2) == 7 &&
             (SNHydrazinePartner(prepared, a2) >= 0 || SNDiazenePartner(prepared, a2) >= 0));
        if (!unitBond || letter)
            ThrowSNException("This structure cannot be named yet; too complex");
        letter = code == vrCIPBondTypes::E ? 'E' : 'Z';
    }
    if (!letter || elements != 1)
        ThrowSNException("This structure cannot be named yet; too complex");
    name = std::string("(<i>") + letter + "</i>)-" + flatName;
    return true;
}
