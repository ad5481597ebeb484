// Names every SMILES of a file through the naming engine and, for each molecule whose principal
// group is a carboxamide or a sulfonamide once the base-group finder files that kind, writes one tab-separated line:
// number, SMILES, the kind of amide, the name the program writes and the name the full-name
// assembly writes with the amide groups filed (empty where either gives none), "same" or
// "differs", and the assembly's refusal. The last lines count, by kind, the molecules and how
// many of them the two write alike.
//
//   compare_amides <file.smi> > amides.tsv

#include "naming_tool_start.h"
#include "sn.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"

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
    if (int exitCode = 0; !StartNamingTool(argc, argv, "compare_amides", in, exitCode))
        return exitCode;
    // The molecule as the engine prepared it, seen once per naming run.
    std::string assembled, written, refusal, kindWord;
    bool seen = false, amide = false;
    int groups = 0, onParent = 0;
    StructName::InstallNameAssembler([&](const vrMolecule& prepared) {
        if (!seen) {
            seen = true;
            try {
                // Carboxamides first, then sulfonamides: the first kind the assembly takes.
                for (const molecularBaseType filedKind :
                     {baseTypeCarboxylicAmide, baseTypeChalcogenAmide, baseTypeCarboxylicHydrazide})
                    if (!amide) {
                        kindWord = filedKind == baseTypeCarboxylicAmide ? "carboxamide, "
                            : filedKind == baseTypeChalcogenAmide       ? "sulfonamide, "
                                                                        : "hydrazide, ";
                        amide = SNNameAmideByAssembly(prepared, assembled, &groups, &onParent, false, false, filedKind);
                    }
            } catch (const SNException& e) {
                // A refusal by the assembly is what this tool counts: no name from it.
                amide = e.m_code != 1240;
                refusal = std::to_string(e.m_code) + " " + e.m_text;
                assembled.clear();
            }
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
        written.clear();
        refusal.clear();
        seen = false;
        amide = false;
        groups = 0;
        onParent = 0;
        try {
            const std::unique_ptr<vrMolecule> mol = vrMoleculeFromSmiles(smiles);
            written = StructureToName_GetName(*mol);
            if (written.rfind("%", 0) == 0)
                written.clear();
        } catch (const std::exception&) {
            // A refused or unreadable structure has no name to compare; the assembly's own answer
            // above was kept before the refusal.
        }
        if (!amide)
            continue;
        // Italics other than the N-locants' mark descriptors.
        auto marked = [](std::string text) {
            for (size_t at = text.find("<i>N</i>"); at != std::string::npos; at = text.find("<i>N</i>"))
                text.erase(at, 8);
            return text.find("<i>") != std::string::npos;
        };
        const bool stereo = marked(written) || marked(assembled);
        // N-substituted where the written or assembled name cites an N-locant.
        const bool substituted =
            written.find("<i>N</i>") != std::string::npos || assembled.find("<i>N</i>") != std::string::npos;
        const std::string kind = kindWord +
            std::string(groups == 1              ? "one group, "
                            : onParent == groups ? "several groups on the parent, "
                                                 : "several groups, ") +
            (substituted ? "N-substituted, " : "") + (stereo ? "stereo, " : "") +
            (written.empty() ? "refused" : "named");
        auto& [all, alike] = kinds[kind];
        ++all;
        alike += assembled == written ? 1 : 0;
        std::cout << number << '\t' << smiles << '\t' << kind << '\t' << written << '\t' << assembled << '\t'
                  << (assembled == written ? "same" : "differs") << '\t' << refusal << '\n';
    }
    for (const auto& [kind, counts] : kinds)
        std::cout << "kind\t" << kind << '\t' << counts.first << "\talike\t" << counts.second << '\n';
    StructureToName_Dispose();
    return 0;
}
