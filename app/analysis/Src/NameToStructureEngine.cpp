#include "NamingEngines.h"

#include "AbtBridge.h"
#include "AtomBondTable.h"
#include "NameToStruct.h"
#include "vrMolecule.h"

#include <memory>
#include <vector>

namespace {

// Names shorter than this are never typo-corrected: too many short words lie one letter apart.
constexpr int kTypoMinimumLength = 11;

// The one engine of the run, deleted when the process ends.
std::unique_ptr<NameToStruct>& Parser()
{
    static std::unique_ptr<NameToStruct> parser;
    return parser;
}

}  // namespace

bool NameToStructEngineLoaded() { return Parser() != nullptr; }

bool NameToStructEngineLoad(const std::string& lexiconPath, std::string* why)
{
    if (Parser() == nullptr) {
        auto parser = std::make_unique<NameToStruct>();
        if (parser->LoadLexiconFromBinaryFile(lexiconPath.c_str()))
            Parser() = std::move(parser);
        else if (why != nullptr)
            *why = parser->LexiconError();
    }
    return Parser() != nullptr;
}

NameConversion ConvertNameToTable(const std::string& name, double scale, AtomBondTable& table)
{
    NameConversion result;
    if (Parser() == nullptr)
        return result;
    NameToStruct& parser = *Parser();
    result.cleanedName = name;
    std::unique_ptr<vrMolecule> molecule(
        parser.NameToMolecule(name, result.cleanedName, result.message, true, false, true, &result.ambiguous));
    if (molecule == nullptr && result.cleanedName == name) {
        std::vector<std::string> corrections;
        std::string typoMessage;
        molecule.reset(parser.NameToMoleculeCorrectingTypos(name, corrections, typoMessage, true, false,
                                                            kTypoMinimumLength, nullptr, &result.ambiguous));
        if (molecule != nullptr && !corrections.empty()) {
            result.cleanedName = corrections.front();
            result.message = typoMessage;
        }
    }
    // Molecule properties (stereo groups, brackets ...) have no drawing here: refuse rather than
    // draw a structure that silently lost them.
    if (molecule != nullptr && !molecule->GetProperties().empty()) {
        molecule.reset();
        result.message = "failure";
    }
    if (molecule != nullptr) {
        VrMol2Abt(*molecule, table, nullptr, false, scale);
        result.structure = true;
    }
    return result;
}

void ResetNameToStructForTesting() { Parser().reset(); }
