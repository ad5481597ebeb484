// Names every SMILES of a file through the naming engine and, for each molecule the engine hands
// to its multiplicative names, writes one tab-separated line: number, SMILES, the name of units on
// a linking group as the multiplicative namer writes it, and as the full-name assembly writes the
// same layout taken as a multiplied parent (empty where either gives none), "same" or
// "differs", and the kind of the linking group ("bivalent", "ring", "carbon chain",
// "composite"). Then a line for each kind: molecules of the kind and how many the assembly
// names alike; the last line counts the distinct names of the multiplicative namer and how many
// of them the assembly writes alike.
//
//   compare_multiplied <file.smi> > multiplied.tsv

#include "naming_tool_start.h"
#include "sn.h"
#include "sn_namedObject.h"
#include "sn_structname.h"

#include "vrMolecule.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    std::ifstream in;
    if (int exitCode = 0; !StartNamingTool(argc, argv, "compare_multiplied", in, exitCode))
        return exitCode;
    // The molecule as the engine prepared it, seen once per naming run.
    std::string separate, assembled, kind;
    bool seen = false;
    StructName::InstallNameAssembler([&](const vrMolecule& prepared) {
        if (!seen) {
            seen = true;
            try {
                if (!SNNameMultiplicative(prepared, separate, false, false))
                    separate.clear();
                if (!separate.empty() && !SNNameMultipliedParent(prepared, assembled))
                    assembled.clear();
                if (!separate.empty())
                    kind = SNMultipliedLinkKind(prepared);
            } catch (const std::exception&) {
                // A refusal by the general road is what this tool counts: no name from it.
                assembled.clear();
            }
        }
        return SNAssembleName(prepared);
    });
    std::set<std::string> distinct, alike;
    std::map<std::string, std::pair<int, int>> kinds;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string smiles;
        fields >> smiles;
        if (smiles.empty())
            continue;
        separate.clear();
        assembled.clear();
        kind.clear();
        seen = false;
        try {
            const std::unique_ptr<vrMolecule> mol = vrMoleculeFromSmiles(smiles);
            StructureToName_GetName(*mol);
        } catch (const std::exception&) {
            // A refused or unreadable structure has no name to compare; the roads' own answers
            // above were kept before the refusal.
        }
        if (separate.empty())
            continue;
        distinct.insert(separate);
        if (assembled == separate)
            alike.insert(separate);
        std::cout << number << '\t' << smiles << '\t' << separate << '\t' << assembled << '\t'
                  << (assembled == separate ? "same" : "differs") << '\t' << kind << '\n';
        ++kinds[kind].first;
        kinds[kind].second += assembled == separate ? 1 : 0;
    }
    for (const auto& [word, counts] : kinds)
        std::cout << "kind\t" << word << '\t' << counts.first << "\talike\t" << counts.second << '\n';
    std::cout << "distinct\t" << distinct.size() << "\talike\t" << alike.size() << '\n';
    StructureToName_Dispose();
    return 0;
}
