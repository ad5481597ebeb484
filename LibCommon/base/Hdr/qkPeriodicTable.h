#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qkRealNum.h"

namespace qk {

// The integer type in which formula code passes atomic numbers.
using ElementNumber = int;

// Default valences for atomic numbers 1 to 103 (index 0 unused), independent
// of any loaded table.
extern const int kDefaultValence[104];

// The compiled-in default element table: 401 lines joined by single line
// feeds, no line feed at the end.
extern const char kDefaultElementTableText[];

// The allowed valences of an element, sorted ascending, with the preferred
// one (the first as listed in the source, 0 for none).
class qkValenceList {
public:
    qkValenceList() = default;
    explicit qkValenceList(const std::vector<int>& valences);

    const std::vector<int>& GetValues() const { return m_values; }
    int GetPreferred() const { return m_preferred; }
    bool empty() const { return m_values.empty(); }

    // The valence an atom with this bonding is meant to have.
    int GetIntendedValence(int bonding) const;
    // The smallest listed valence that is at least the bonding, or -1.
    int FindSmallest(int bonding) const;

private:
    std::vector<int> m_values;
    int m_preferred = 0;
};

// One isotope: exact mass (u), natural abundance (percent) and an optional
// symbol of its own ("D", "T").
class qkIsotope {
public:
    qkIsotope(const qkRealNum& mass, const qkRealNum& abundance, const char* symbol);
    qkIsotope(const qkIsotope& other);
    qkIsotope& operator=(const qkIsotope& other);
    ~qkIsotope() = default;

    // Null when the isotope has no symbol of its own.
    const std::string* GetSymbol() const { return m_symbol.get(); }

    qkRealNum m_mass;
    qkRealNum m_abundance;
    int m_massNumber;  // floor(mass + 0.5)

private:
    std::unique_ptr<std::string> m_symbol;
};

// One element record, or an isotope record (an element copy carrying the
// isotope's symbol, mass and mass number).
class qkElement {
public:
    qkElement() = default;
    qkElement(int atomicNumber, const std::string& symbol, const std::string& name, const std::vector<int>& valences,
              const qkRealNum& mass, const qkRealNum& meltingPoint, const qkRealNum& boilingPoint,
              const qkRealNum& density, const qkRealNum& ionizationEnergy, int period, int group, const char* discovery,
              const qkRealNum& electronegativity, int atomicRadius);
    // The isotope record of an element for an isotope with a symbol of its own.
    qkElement(const qkElement& element, const std::string& symbol, const qkIsotope& isotope);
    qkElement(const qkElement&) = default;
    qkElement& operator=(const qkElement&) = default;

    // The first isotope with that mass number, or null.
    const qkIsotope* GetIsotope(int massNumber) const;
    // The most abundant isotope (earliest on ties), or null without a natural one.
    const qkIsotope* GetMostCommonIsotope() const;
    // Monoisotopic mass: that of the most common isotope, else the average mass.
    qkRealNum GetExactMass() const;
    // The valences of a charged atom are those of the element with the same
    // electron count, looked up in the active table.
    const qkValenceList& GetValences(int charge) const;

    qkRealNum m_mass;  // average mass (u); exact mass for an isotope record
    std::vector<qkIsotope> m_isotopes;
    int m_atomicNumber = 0;
    short m_isotopeMassNumber = 0;  // 0 for an element record
    std::string m_symbol;
    qkValenceList m_valences;
    std::string m_name;
    qkRealNum m_density;
    qkRealNum m_meltingPoint;  // degrees Celsius
    qkRealNum m_boilingPoint;  // degrees Celsius
    qkRealNum m_ionizationEnergy;  // first ionization energy, kJ/mol
    qkRealNum m_electronegativity;  // Pauling scale
    int m_atomicRadius = 0;  // pm
    int m_period = 0;
    int m_group = 0;
    std::string m_discovery;
};

// The element table. One table is active process-wide; everything that needs
// element data reads the active one.
class qkPeriodicTable {
public:
    // Atomic numbers above this are refused when reading table text, so that
    // one line cannot make the table allocate without bound.
    static constexpr int kMaxLoadedAtomicNumber = 999;

    qkPeriodicTable();
    virtual ~qkPeriodicTable();
    qkPeriodicTable(const qkPeriodicTable&) = default;
    qkPeriodicTable& operator=(const qkPeriodicTable&) = default;

    // Loads the compiled-in default table into this table.
    void LoadDefault();
    // Reads element table text into this table. False at the first rejected
    // line, which is copied into errorText; earlier lines stay loaded.
    // outNumber is always set to 0.
    bool LoadElementsTable(const std::string& text, int& outNumber, std::string& errorText);
    void Clear();
    void SetElement(int n, const qkElement& element);

    // "?" for a number without a record.
    const std::string& GetSymbol(int n) const;
    // Exact, case-sensitive match; isotope symbols give their element; 0 when unknown.
    int GetAtomicNo(const std::string& symbol) const;
    // The record whose symbol is the text, else the one with the longest
    // symbol that begins the text; null when none.
    const qkElement* LookupElement(const std::string& text) const;
    int FindElement(const std::string& text, int* matchedLength, bool acceptIsotopes, short* isotopeOut) const;
    int GetIntendedValence(int n, int bonding) const;
    qkRealNum GetMass(int n) const;

    // 1 <= n < size of the element list and the record has a symbol.
    bool IsValid(int n) const;
    const std::vector<qkElement>& GetElements() const { return m_elements; }
    const std::vector<qkElement>& GetIsotopeElements() const { return m_isotopeElements; }
    const std::map<std::string, int>& GetSymbolMap() const { return m_symbols; }

    // Makes the table active and returns the one that was; the table is not owned.
    static qkPeriodicTable* SetPTable(qkPeriodicTable& table);
    // Inline: valence code asks it per atom.
    static int DefaultValence(int n) { return n >= 1 && n <= 103 ? kDefaultValence[n] : 0; }
    static bool IsAlkaliOrAlkalineEarthOrTransitionMetal(int n);
    // Li, Be, Na to Al, K to Ge, Rb to Sb, Cs to Po and everything from Fr on.
    static bool IsMetal(int n);
    // The d- and f-block metals: Sc to Zn, Y to Cd, La to Hg, Ac to Cn.
    static bool IsTransitionOrInnerTransitionMetal(int n);
    // O, S, Se, Te, Po.
    static bool IsChalcogen(int n);

    static qkPeriodicTable m_defaultTable;
    static qkPeriodicTable* m_pActiveTable;

private:
    const qkElement* RecordForMapValue(int value) const;
    bool LoadLine(const std::string& line, int& currentElement);

    std::vector<qkElement> m_elements;  // indexed by atomic number; empty symbol = gap
    std::vector<qkElement> m_isotopeElements;  // isotope records in loading order
    std::map<std::string, int> m_symbols;  // n > 0: atomic number; -n: n-th isotope record
};

}  // namespace qk
