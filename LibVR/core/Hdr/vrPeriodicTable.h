#pragma once
// vrPeriodicTable: the generic and pseudo atom types 220 to 245 ("A", "X", "R", superatoms,
// delocalized systems, variable attachments, geometry objects ...) on top of the element table
// of the base utilities, answering symbol, number and intended-valence questions for both.
// One instance, kvrPTable, exists per process.

#include <string>
#include <vector>

// Codes of the generic and pseudo atom types that code names often (the table has them all).
namespace vrGenericTypes {
enum : int {
    AnyNonH = 220,  // "A"
    List = 221,  // "L"
    Halogen = 222,  // "X"
    Heteroatom = 223,  // "Q"
    Metal = 224,  // "M"
    Superatom = 228,  // "Su"
    AnyAtomOrH = 229,  // "R"
    Text = 232,  // "Txt"
    Cutoff = 234,  // "[*]"
    Alkyl = 235,  // "Alk"
    Aliphatic = 236,  // "Aliph"
    Aryl = 237,  // "Aryl"
    EWG = 238,  // "EWG"
    EDG = 239,  // "EDG"
    Geom = 240,  // "[#]"
    ConnectionPoint = 243,  // "Icp"
    StaticBlob = 244,  // "[@]"
};
}

class vrPeriodicTable {
public:
    static constexpr int kFirstGeneric = 220;
    static constexpr int kLastGeneric = 245;

    vrPeriodicTable();

    // Stores the entries of a generic type; a null name stores the symbol as the name.
    void DefineSymbol(int intendedValence, int code, const char* symbol, const char* name);

    // A generic type's symbol, else the element table's.
    const std::string& GetSymbol(int code) const;
    // A generic type's code (exact, case-sensitive), else the element table's number (0 unknown).
    int GetAtomicNo(const std::string& symbol) const;
    bool ElementExists(int code) const;
    int GetIntendedValence(int code, int usedValence) const;
    static bool IsMetal(int code);

private:
    static bool IsGeneric(int code) { return code >= kFirstGeneric && code <= kLastGeneric; }

    std::vector<std::string> m_symbols;
    std::vector<std::string> m_names;
    std::vector<int> m_intendedValences;
};

extern const vrPeriodicTable kvrPTable;

// Loads the compiled-in element table when the current one is still empty.
void vrEnsureElementTable();
