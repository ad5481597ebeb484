#pragma once
// The two errors of the name engine. The parse driver turns them into the message the user
// sees; the detail (what()) is usually the offending word or locant.

#include <cstdint>
#include <stdexcept>
#include <string>

class ChemNameException : public std::runtime_error {
public:
    explicit ChemNameException(const std::string& detail, int32_t errorCode = 0);
    ~ChemNameException() override;

    // Codes 0 to 19: the code's text, ": " and the detail; 20: "failure"; others "Program error".
    std::string ErrMsg() const;
    // The text of a code alone, "Program error" outside the table.
    static const char* CodeText(int32_t errorCode);

    int32_t code;
};

class ChemNameExceptionVerbose : public std::runtime_error {
public:
    explicit ChemNameExceptionVerbose(const std::string& detail, int32_t errorCode = 0);
    ~ChemNameExceptionVerbose() override;

    // Codes 0 to 4: the code's text, ": " and the detail; others "Program error".
    std::string ErrMsg() const;
    static const char* CodeText(int32_t errorCode);

    int32_t code;
};

// A refusal the words force whatever chunks they are read in ("1,1'-oxybis(propane-2,1-diyl)":
// the locants name another end than the unit's own): the steps that try another grouping after an
// error let it through, since the other grouping would build a structure the words contradict.
class nomWordsContradict : public ChemNameException {
public:
    using ChemNameException::ChemNameException;
    ~nomWordsContradict() override;
};

// Thrown by a step of the engine that this build does not hold yet, so that a name needing it
// fails with the engine's own error instead of a made-up structure.
[[noreturn]] void nomNotBuilt(const char* step);
