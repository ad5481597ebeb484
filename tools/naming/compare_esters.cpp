// Names every SMILES of a file through the naming engine and, for each molecule whose principal
// group is a carboxylic ester once the base-group finder files esters, writes one tab-separated
// line: number, SMILES, the kind of ester, the name the program writes and the name the full-name
// assembly writes with the ester groups filed (empty where either gives none), then "same" or
// "differs". The last lines count, by kind, the molecules and how many of them the two write
// alike.
//
//   compare_esters <file.smi> > esters.tsv

#include "naming_tool_start.h"
#include "sn.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

int main(int argc, char** argv)
{
    std::ifstream in;
    if (int exitCode = 0; !StartNamingTool(argc, argv, "compare_esters", in, exitCode))
        return exitCode;
    // The molecule as the engine prepared it, seen once per naming run.
    std::string assembled, written, refusal, general;
    bool seen = false, ester = false;
    int groups = 0, onParent = 0, words = 0;
    bool polyol = false;
    StructName::InstallNameAssembler([&](const vrMolecule& prepared) {
        if (!seen) {
            seen = true;
            // A polyol's esters of alike acids are named as a multiplied parent, before and apart
            // from the one ester the assembly would choose, as the program tries them.
            std::string multiplied;
            try {
                polyol = SNNamePolyolEsterByAssembly(prepared, multiplied);
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
                polyol = true;
                refusal = std::to_string(e.m_code) + " " + e.m_text;
            }
            try {
                ester = SNNameEsterByAssembly(prepared, assembled, &groups, 0, &onParent, &words) || polyol;
            } catch (const SNException& e) {
                // A refusal by the assembly is what this tool counts: no name from it.
                ester = e.m_code != 1240;
                refusal += (refusal.empty() ? "" : " / ") + std::to_string(e.m_code) + " " + e.m_text;
                assembled.clear();
            }
            general = assembled;
            if (polyol)
                assembled = multiplied;
        }
        return SNAssembleName(prepared);
    });
    std::map<std::string, std::pair<int, int>> kinds;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string smiles;
        fields >> smiles;
        if (smiles.empty())
            continue;
        assembled.clear();
        general.clear();
        written.clear();
        refusal.clear();
        seen = false;
        ester = false;
        polyol = false;
        groups = 0;
        onParent = 0;
        words = 0;
        try {
            const std::unique_ptr<vrMolecule> mol = vrMoleculeFromSmiles(smiles);
            written = StructureToName_GetName(*mol);
            if (written.rfind("%", 0) == 0)
                written.clear();
        } catch (const std::exception&) {
            // A refused or unreadable structure has no name to compare; the assembly's own answer
            // above was kept before the refusal.
        }
        if (!ester)
            continue;
        const bool stereo = written.find("<i>") != std::string::npos || assembled.find("<i>") != std::string::npos;
        const std::string kind =
            std::string(groups == 1              ? "one group, "
                            : polyol             ? "polyol of alike acids, "
                            : onParent == groups ? (words == 1 ? "several groups on the parent, one word, "
                                                               : "several groups on the parent, ")
                                                 : "several groups, ") +
            (stereo ? "stereo, " : "") + (written.empty() ? "refused" : "named");
        auto& [all, alike] = kinds[kind];
        ++all;
        alike += assembled == written ? 1 : 0;
        std::cout << number << '\t' << smiles << '\t' << kind << '\t' << written << '\t' << assembled << '\t'
                  << (assembled == written ? "same" : "differs") << '\t' << refusal << '\t' << general << '\n';
    }
    for (const auto& [kind, counts] : kinds)
        std::cout << "kind\t" << kind << '\t' << counts.first << "\talike\t" << counts.second << '\n';
    StructureToName_Dispose();
    return 0;
}
