#pragma once
// vrPeriodicTable: the generic and pseudo atom types 220 to 245 ("A", "X", "R", superatoms,
// delocalized systems, variable attachments, geometry objects ...) on top of the element table
// of the base utilities, answering symbol, number and intended-valence questions for both.
// One instance, kvrPTable, exists per process.

#include <string>
#include <vector>

// The codes of the generic and pseudo atom types: the core names them here, never by number.
namespace vrGenericTypes {
enum : int {
    AnyNonH = 220,  // "A"
    List = 221,  // "L"
    Halogen = 222,  // "X"
    Heteroatom = 223,  // "Q"
    Metal = 224,  // "M"
    Deuterium = 225,  // "D"
    Tritium = 226,  // "T"
    Neutron = 227,  // "Neu"
    Superatom = 228,  // "Su"
    AnyAtomOrH = 229,  // "R"
    DelocalizedSystem = 230,  // "Del"
    Substituent = 231,  // "SubX"
    Text = 232,  // "Txt"
    VariableAttachment = 233,  // "Var"
    Cutoff = 234,  // "[*]"
    Alkyl = 235,  // "Alk"
    Aliphatic = 236,  // "Aliph"
    Aryl = 237,  // "Aryl"
    EWG = 238,  // "EWG"
    EDG = 239,  // "EDG"
    Geom = 240,  // "[#]"
    HydrogenBondAcceptor = 241,  // "HAcc"
    HydrogenBondDonor = 242,  // "HDon"
    ConnectionPoint = 243,  // "Icp"
    StaticBlob = 244,  // "[@]"
    Custom = 245,  // "Cus"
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
    // The highest oxidation state the name engines build for a metal ("osmium(VIII)"); 0 for a
    // nonmetal and for the main-group elements that are named by their hydrides (tin, lead).
    static int HighestMetalState(int code);

private:
    static bool IsGeneric(int code) { return code >= kFirstGeneric && code <= kLastGeneric; }

    std::vector<std::string> m_symbols;
    std::vector<std::string> m_names;
    std::vector<int> m_intendedValences;
};

extern const vrPeriodicTable kvrPTable;

// Loads the compiled-in element table when the current one is still empty.
void vrEnsureElementTable();
