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

// The code's text from a table, "Program error" outside it.
template <size_t N>
const char* TextOf(const char* const (&texts)[N], int32_t code)
{
    return code < 0 || static_cast<size_t>(code) >= N ? kProgramError : texts[code];
}

// The code's text, ": " and the detail for codes up to lastJoined; the text alone beyond.
template <size_t N>
std::string MessageOf(const char* const (&texts)[N], int32_t code, int32_t lastJoined, const char* detail)
{
    if (code < 0 || code > lastJoined)
        return TextOf(texts, code);
    return std::string(TextOf(texts, code)) + ": " + detail;
}

}  // namespace

ChemNameException::ChemNameException(const std::string& detail, int32_t errorCode)
    : std::runtime_error(detail)
    , code(errorCode)
{
}

ChemNameException::~ChemNameException() = default;

const char* ChemNameException::CodeText(int32_t errorCode) { return TextOf(kPlainTexts, errorCode); }

std::string ChemNameException::ErrMsg() const
{
    // "failure" (20) carries no detail.
    return MessageOf(kPlainTexts, code, 19, what());
}

ChemNameExceptionVerbose::ChemNameExceptionVerbose(const std::string& detail, int32_t errorCode)
    : std::runtime_error(detail)
    , code(errorCode)
{
}

ChemNameExceptionVerbose::~ChemNameExceptionVerbose() = default;

const char* ChemNameExceptionVerbose::CodeText(int32_t errorCode) { return TextOf(kVerboseTexts, errorCode); }

std::string ChemNameExceptionVerbose::ErrMsg() const { return MessageOf(kVerboseTexts, code, 4, what()); }

nomWordsContradict::~nomWordsContradict() = default;

// A construct the engine does not read is no fault of the program: it is reported as not handled.
void nomNotBuilt(const char* step) { throw ChemNameExceptionVerbose(std::string(step) + " is not built", 3); }
