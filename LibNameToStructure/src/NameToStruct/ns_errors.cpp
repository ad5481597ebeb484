// Parse errors and their message texts.
#include "ChemNameException.h"

namespace {

const char* const kPlainTexts[] = {
    "Parse error",
    "Lexicon error",
    "Invalid multicyclic system",
    "Bad SMILES Input",
    "Not handled in this release",
    "Structure cannot be generated for biological macromolecules",
    "Structure cannot be generated for mixtures",
    "Structure cannot be generated for bulk solids",
    "Structure cannot be generated for laboratory equipment",
    "Structure cannot be generated for biologicals",
    "Color terms cannot be used to generate a structure",
    "Structure cannot currently be generated for polymers",
    "Structure cannot currently be generated for structure-based polymers",
    "Structure cannot currently be generated for inorganic complexes",
    "Structure cannot currently be generated for isotopes",
    "Fractional multipliers cannot be depicted",
    "Structure cannot currently be generated for fullerenes",
    "Structure cannot currently be generated for polyboranes",
    "Generic structure families cannot be depicted",
    "Stopword found",
    "failure",
};

const char* const kVerboseTexts[] = {
    "Program error", "Parse error", "No such locant", "Not handled in this release", "Invalid pericyclic system",
};

constexpr const char* kProgramError = "Program error";

}  // namespace

ChemNameException::ChemNameException(const std::string& detail, int32_t errorCode)
    : std::runtime_error(detail)
    , code(errorCode)
{
}

ChemNameException::~ChemNameException() = default;

const char* ChemNameException::CodeText(int32_t errorCode)
{
    if (errorCode < 0 || errorCode > 20)
        return kProgramError;
    return kPlainTexts[errorCode];
}

std::string ChemNameException::ErrMsg() const
{
    if (code < 0 || code > 19)
        return CodeText(code);
    return std::string(CodeText(code)) + ": " + what();
}

ChemNameExceptionVerbose::ChemNameExceptionVerbose(const std::string& detail, int32_t errorCode)
    : std::runtime_error(detail)
    , code(errorCode)
{
}

ChemNameExceptionVerbose::~ChemNameExceptionVerbose() = default;

const char* ChemNameExceptionVerbose::CodeText(int32_t errorCode)
{
    if (errorCode < 0 || errorCode > 4)
        return kProgramError;
    return kVerboseTexts[errorCode];
}

std::string ChemNameExceptionVerbose::ErrMsg() const
{
    if (code < 0 || code > 4)
        return kProgramError;
    return std::string(CodeText(code)) + ": " + what();
}

void nomNotBuilt(const char* step) { throw ChemNameExceptionVerbose(std::string(step) + " is not built", 0); }
