// Carbodiimides, R-N=C=N-R': the two imine groups of methanediimine, their carbon groups
// N-prefixes with N and N' locants ("N,N'-dicyclohexylmethanediimine"); cyanamides, R2N-C#N,
// with the groups of their amino nitrogen ("N,N-dimethylcyanamide").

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
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;

// What stops this road, for the refusal text.
const char* const kUnsupported = "a carbodiimide in this arrangement";

// Only carbon, hydrogen and halogens: a group with a characteristic group of its own would
// outrank or join the imines.
bool IsPlainGroup(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (e != 1 && e != 6 && e != 9 && e != 17 && e != 35 && e != 53)
            return false;
        if (mol.GetAtom(a)->GetCharge() != 0)
            return false;
    }
    return true;
}

// (alphabetization, word) of the carbon group on nitrogen `n` through its k-th bond, a compound
// prefix in marks ("(diphenylmethyl)"); throws where the group is not plain.
std::pair<std::string, std::string> NitrogenGroupWord(const SNNamedObject& root, const vrMolecule& mol, int n, int k,
                                                      const vrSet& core, const char* unsupported)
{
    const int b = vrAatch(mol, n, k);
    if (ElementOf(mol, b) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1 ||
        !IsPlainGroup(mol, vrPath_AA(mol, b, core)))
        ThrowSNUnsupported(unsupported);
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(const_cast<SNNamedObject*>(&root), b, core, vrBatch(mol, n, k)));
    const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
    const std::string word = group->GetStructureName();
    const bool compound = SNNeedsEnclosing(word) || (named && named->HasSubstituents());
    return {group->GetAlphabetizationName(), compound ? "(" + word + ")" : word};
}

// Two alike words on the nitrogen(s) with their locants: "bis" before a word in marks.
std::string TwiceCited(const std::string& locants, const std::string& word)
{
    return locants +
        (word[0] == '(' ? GetKisMultiplicityPrefix(2) : GetMultiplicityPrefix(2, false) + (word[0] == '<' ? "-" : "")) +
        word;
}

}  // namespace

bool SNNameCyanamide(const vrMolecule& prepared, std::string& name)
{
    // Cyanamide, H2N-C#N, whose amino nitrogen carries the carbon groups as N-prefixes
    // ("N,N-dimethylcyanamide"); only plain groups, so that nothing outranks it.
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int carbon = -1, amino = -1, nitrile = -1;
    for (int c = 0; c < mol.GetNA() && carbon < 0; ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
            vrNatch(mol, c) != 2)
            continue;
        int n3 = -1, n1 = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, x) != 7 || mol.GetAtom(x)->GetCharge() != 0 || vrIsAtomInRing(mol, x))
                continue;
            if (order == 3 && vrNatch(mol, x) == 1)
                n3 = x;
            else if (order == 1 && vrValence(mol, x) == 3)
                n1 = x;
        }
        if (n3 >= 0 && n1 >= 0) {
            carbon = c;
            amino = n1;
            nitrile = n3;
        }
    }
    if (carbon < 0)
        return false;
    vrSet core;
    core.SetMem(carbon);
    core.SetMem(amino);
    core.SetMem(nitrile);
    const char* const unsupported = "a cyanamide in this arrangement";
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::pair<std::string, std::string>> groups;
    for (int k = 0; k < vrNatch(mol, amino); ++k)
        if (const int b = vrAatch(mol, amino, k); b != carbon && ElementOf(mol, b) != 1)
            groups.push_back(NitrogenGroupWord(root, mol, amino, k, core, unsupported));
    if (groups.empty())
        return false;
    if (groups.size() == 1)
        name = "<i>N</i>-" + groups[0].second;
    else if (groups[0] == groups[1])
        name = TwiceCited("<i>N</i>,<i>N</i>-", groups[0].second);
    else {
        std::sort(groups.begin(), groups.end());
        name = "<i>N</i>-" + groups[0].second + "-<i>N</i>-" + groups[1].second;
    }
    name += "cyanamide";
    return true;
}

bool SNNameCarbodiimide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    int centre = -1;
    std::vector<int> nitrogens;
    for (int c = 0; c < mol.GetNA() && centre < 0; ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        std::vector<int> doubles;
        int others = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (ElementOf(mol, x) == 7 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2 && !vrIsAtomInRing(mol, x) &&
                mol.GetAtom(x)->GetCharge() == 0)
                doubles.push_back(x);
            else
                ++others;
        }
        if (doubles.size() == 2 && others == 0) {
            centre = c;
            nitrogens = doubles;
        }
    }
    if (centre < 0)
        return false;
    vrSet core;
    core.SetMem(centre);
    for (const int n : nitrogens)
        core.SetMem(n);
    // (alphabetization, word) of each nitrogen's group.
    std::vector<std::pair<std::string, std::string>> groups;
    SNNamedObject root(mol, &mol, nullptr);
    for (const int n : nitrogens) {
        if (vrValence(mol, n) != 3)
            ThrowSNUnsupported(kUnsupported);
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int b = vrAatch(mol, n, k);
            if (b == centre || ElementOf(mol, b) == 1)
                continue;
            groups.push_back(NitrogenGroupWord(root, mol, n, k, core, kUnsupported));
        }
    }
    if (groups.empty())
        return false;
    const std::string parent = "methanediimine";
    if (groups.size() == 1) {
        name = "<i>N</i>-" + groups[0].second + parent;
    } else if (groups[0] == groups[1]) {
        name = TwiceCited("<i>N</i>,<i>N</i>'-", groups[0].second) + parent;
    } else {
        // The group cited first takes the unprimed locant.
        std::sort(groups.begin(), groups.end());
        name = "<i>N</i>-" + groups[0].second + "-<i>N</i>'-" + groups[1].second + parent;
    }
    return true;
}
