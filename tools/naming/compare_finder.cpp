// Names every SMILES of a file through the naming engine and, for each whole named object whose
// parent the named object chooses itself, asks the base-group finder for its parent too. Each
// distinct object (by its canonical SMILES; of several objects of one structure, the last one
// made, on which the name stands) where the two differ gives one tab-separated line:
// number, the object's SMILES, the kind of difference, the finder's parent and the namer's
// ("atoms 1,2,3 kind 92 matches 1 copies 0", or the finder's refusal). The last lines count the
// distinct objects, those alike, and the differences by kind.
//
//   compare_finder <file.smi> > finder.tsv

#include "naming_tool_start.h"
#include "sn.h"
#include "sn_baseGroupFinder.h"
#include "sn_exception.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_parentHydride.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Describe(const SNParentHydride* base)
{
    if (!base)
        return "none";
    std::string text = "atoms ";
    const vrSet& atoms = base->GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        text += std::to_string(a) + (atoms.NextMem(a) >= 0 ? "," : "");
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(base->GetPrincipalGroup());
    text += " kind " + std::to_string(group ? group->GetBaseType() : baseTypeNone);
    text += " matches " + std::to_string(group ? group->GetNumMatches() : 0);
    text += " copies " + std::to_string(base->GetDuplicateChains().size());
    return text;
}

int Element(const vrMolecule& mol, int a) { return mol.GetAtom(a)->GetElement(); }

// A carbon with a double bond to oxygen and a single bond to an oxygen that bonds on to carbon:
// the acyl carbon of an ester or a carbonate.
bool IsEsterCarbon(const vrMolecule& mol, int a)
{
    if (Element(mol, a) != 6)
        return false;
    bool oxo = false, ether = false;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k);
        if (Element(mol, x) != 8)
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (order == 2)
            oxo = true;
        else if (order == 1)
            for (int j = 0; j < vrNatch(mol, x); ++j)
                ether = ether || (vrAatch(mol, x, j) != a && Element(mol, vrAatch(mol, x, j)) == 6);
    }
    return oxo && ether;
}

// The kind of a difference, from the first test that fits.
std::string KindOf(const vrMolecule& mol, const SNParentHydride* finder, const SNParentHydride& namer)
{
    if (!finder->GetDuplicateChains().empty() && !namer.GetDuplicateChains().empty()) {
        vrSet fAll, nAll;
        finder->GetAllChainAtoms(fAll);
        namer.GetAllChainAtoms(nAll);
        if (fAll == nAll && finder->GetDuplicateChains().size() == namer.GetDuplicateChains().size())
            return finder->GetPrincipalGroup() && !namer.GetPrincipalGroup()
                ? "multiplied alike, groups on the finder's units only"
                : "multiplied alike, units in another order";
        return "multiplied, other units";
    }
    if (!finder->GetDuplicateChains().empty())
        return "multiplied by the finder only";
    if (!namer.GetDuplicateChains().empty())
        return "multiplied by the namer only";
    const vrSet& f = finder->GetChainAtoms();
    const vrSet& n = namer.GetChainAtoms();
    if (f == n)
        return "same atoms, other group";
    auto heteroSmall = [&](const vrSet& atoms) {
        if (atoms.Count() == 0 || atoms.Count() > 2)
            return false;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (Element(mol, a) == 6)
                return false;
        return true;
    };
    if (heteroSmall(f) || heteroSmall(n))
        return "one- or two-atom heteroatom parent";
    auto esterChain = [&](const vrSet& atoms) {
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (IsEsterCarbon(mol, a))
                return true;
        return false;
    };
    if (esterChain(f) || esterChain(n))
        return "chain through an ester or carbonate carbon";
    if (!finder->IsRing() && namer.IsRing())
        return "chain where the namer takes a ring";
    if (finder->IsRing() && !namer.IsRing())
        return "ring where the namer takes a chain";
    if (f.Count() == n.Count())
        return "alike parent elsewhere";
    return "other";
}

}  // namespace

int main(int argc, char** argv)
{
    std::ifstream in;
    if (int exitCode = 0; !StartNamingTool(argc, argv, "compare_finder", in, exitCode))
        return exitCode;
    int number = 0;
    // Per distinct object, in the order first met: the line of its difference, empty where alike.
    // A later object of the same structure replaces an earlier one: the units a multiplied name
    // is proved on come before the object that names them, and a road that gives up leaves its
    // structure to the next.
    std::vector<std::string> order;
    std::map<std::string, std::pair<std::string, std::string>> byCode;
    bool inside = false;
    SNNamedObject::InstallBaseChainProbe([&](SNNamedObject& named, const SNParentHydride* parent) {
        if (inside || !parent)
            return;
        const vrMolecule& mol = named.GetMolecule();
        vrMolecule copy(mol);
        const std::string code = vrGetSmilesForMolecule_Priv(&copy, nullptr, kvrSmilesCanonical);
        if (!byCode.count(code))
            order.push_back(code);
        inside = true;
        std::string kind, found;
        try {
            SNNamedObject fresh(mol, named.GetOutermostMolecule(), nullptr);
            bool peptides = false;
            const std::unique_ptr<SNParentHydride> base =
                SNNamedObjectFinder::IdentifyBaseGroup(&fresh, peptides, false);
            found = Describe(base.get());
            if (!base)
                kind = "finder gives none";
            else if (found != Describe(parent))
                kind = KindOf(mol, base.get(), *parent);
        } catch (const SNException& e) {
            found = "error " + std::to_string(e.m_code) + " " + e.m_text;
            kind = "finder refuses";
        } catch (...) {
            // Any other failure of the finder is what this tool counts: listed as a refusal.
            found = "error";
            kind = "finder refuses";
        }
        inside = false;
        std::string text;
        if (!kind.empty())
            text = std::to_string(number) + '\t' + code + '\t' + kind + '\t' + found + '\t' + Describe(parent) + '\n';
        byCode[code] = {kind, text};
    });
    std::string line;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string smiles;
        fields >> smiles;
        if (smiles.empty())
            continue;
        try {
            const std::unique_ptr<vrMolecule> mol = vrMoleculeFromSmiles(smiles);
            StructureToName_GetName(*mol);
        } catch (...) {
            // A refused or unreadable structure: its objects were compared as they came.
        }
    }
    int alike = 0;
    std::map<std::string, int> kinds;
    for (const std::string& code : order) {
        const auto& [kind, text] = byCode[code];
        if (kind.empty()) {
            ++alike;
            continue;
        }
        ++kinds[kind];
        std::cout << text;
    }
    std::cout << "distinct\t" << order.size() << "\talike\t" << alike << '\n';
    for (const auto& [kind, count] : kinds)
        std::cout << "kind\t" << kind << '\t' << count << '\n';
    SNNamedObject::InstallBaseChainProbe(nullptr);
    StructureToName_Dispose();
    return 0;
}
