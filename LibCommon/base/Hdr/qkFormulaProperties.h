#pragma once

#include <map>
#include <string>
#include <vector>

#include "qkPeriodicTable.h"
#include "qkRealNum.h"

namespace qk {

// Key of a formula's element counts: an element, or one isotope of it.
// It keeps the atomic number, the isotope and the element's symbol, and reads
// the element's record from the active table whenever it needs it, so it
// never points into a table that has since grown or been swapped.
class AnalyzedElement {
public:
    AnalyzedElement(int atomicNumber, int isotope);
    virtual ~AnalyzedElement() = default;
    AnalyzedElement(const AnalyzedElement&) = default;
    AnalyzedElement& operator=(const AnalyzedElement&) = default;

    int GetAtomicNumber() const { return m_atomicNumber; }
    int GetIsotope() const { return m_isotope; }
    // The element's symbol as it was when the key was made.
    const std::string& GetSymbol() const { return m_symbol; }
    // The active table's record for the atomic number, or null when it has none.
    const qkElement* GetElement() const;

    // The isotope's mass when an isotope is set and known, else the average mass.
    qkRealNum TotalMass() const;
    // The isotope's mass when an isotope is set and known, else the monoisotopic mass.
    qkRealNum TotalExactMass() const;
    // Writes this entry (symbol and count) with its style bytes.
    void PutOneElement(std::string& text, std::vector<unsigned char>& styles, double count, int minimumDigits,
                       bool bracketIsotopes) const;

    // Same element: by isotope; otherwise by symbol.
    bool operator<(const AnalyzedElement& other) const;

private:
    int m_atomicNumber;
    int m_isotope;
    std::string m_symbol;
};

// A molecular formula (element and isotope counts, counts of labels that are
// not elements, charge and radicals) and everything derived from it: the
// styled formula text, HTML, molecular weight, exact mass, elemental analysis,
// m/z text and isotope distribution. Derived results are computed on first
// request and kept until the formula changes.
class qkFormulaProperties {
public:
    // Style bytes of the formula text.
    static constexpr unsigned char kStylePlain = 0;
    static constexpr unsigned char kStyleSubscript = 32;
    static constexpr unsigned char kStyleSuperscript = 64;
    // Mass removed per unit of positive charge (one electron).
    static constexpr double kElectronMass = 0.00054858;

    using ElementCounts = std::map<AnalyzedElement, double>;
    using LabelCounts = std::map<std::string, double>;
    using Distribution = std::map<double, double>;

    // The separators are kept as pointers (only their first characters count);
    // the caller keeps them alive. Null leaves output texts as they are.
    explicit qkFormulaProperties(const char* decimalPoint = nullptr, const char* thousandsSeparator = nullptr,
                                 const char* listSeparator = nullptr);
    qkFormulaProperties(const qkFormulaProperties& other);
    virtual ~qkFormulaProperties();
    // Copies the formula, separators and options, not the cached results.
    qkFormulaProperties& operator=(const qkFormulaProperties& other);

    virtual void Clear();
    // Adds n atoms of element atomicNumber (of one isotope when isotope > 0),
    // each with the given charge, radicals and attached hydrogens. False,
    // changing nothing, for an invalid element or negative radicals, isotope
    // or hydrogens. With keepZero an entry whose count drops to zero or below
    // stays in the formula.
    virtual bool IncrementAtom(double n, int atomicNumber, double charge, double radical, int isotope, int hydrogens,
                               bool keepZero);
    // The same for a label that is not an element; the isotope is ignored.
    virtual bool IncrementAtom(double n, const std::string& label, double charge, double radical, int isotope,
                               int hydrogens, bool keepZero);
    virtual void IncrementCharge(double d);
    virtual void IncrementRadical(double d);
    // The formula text; styles, when given, receives one style byte per character.
    virtual const std::string& GetFormula(std::vector<unsigned char>* styles = nullptr);
    virtual const std::string& GetFormulaHTML();
    // Count of one isotope of an element (isotope 0: the natural element; -1: all).
    virtual double GetCount(int atomicNumber, int isotope);
    virtual void Invalidate();

    double GetCount(const std::string& label) const;
    void AddFormula(const qkFormulaProperties& f, double factor);
    qkFormulaProperties& operator-=(const qkFormulaProperties& f);
    bool operator==(const qkFormulaProperties& other) const;

    const qkRealNum& GetMolWeight();
    const qkRealNum& GetExactMass();
    qkRealNum GetFractionalWeightOfElement(ElementNumber n);
    void AddAnalysisElement(ElementNumber n, double fraction);
    const std::string& GetAnalysis();
    // Main isotope peaks as "m/z (relative %)" texts, with the given decimals.
    const std::string& GetMOverZ(int decimals);
    // Isotope distribution: mass, binned at the resolution, to probability.
    const Distribution& GetMWMap(double resolution);
    double GetNumAtoms();
    double GetNumHeavyAtoms();

    const ElementCounts& GetElementCounts() const { return m_elements; }
    const LabelCounts& GetLabelCounts() const { return m_labels; }
    double GetCharge() const { return m_charge; }
    double GetRadicalCount() const { return m_radicals; }

    bool GetAsteriskRadical() const { return m_asteriskRadical; }
    bool GetSignFirst() const { return m_signFirst; }
    bool GetBracketedIsotopes() const { return m_bracketedIsotopes; }
    int GetMinimumCountDigits() const { return m_minimumCountDigits; }
    // Radical symbol "*" rather than the bullet 0xA5.
    void SetAsteriskRadical(bool on);
    // Sign or radical symbol before its number ("+2") rather than after ("2+").
    void SetSignFirst(bool on);
    // Isotope mass numbers, and charge and radical in some cases, in parentheses.
    void SetBracketedIsotopes(bool on);
    // Counts are zero-padded to at least this many digits.
    void SetMinimumCountDigits(int digits);

protected:
    ElementCounts m_elements;
    LabelCounts m_labels;
    double m_charge = 0;
    double m_radicals = 0;

private:
    void CopyFormula(const qkFormulaProperties& other);
    void BuildFormula();

    qkRealNum* m_exactMass = nullptr;
    qkRealNum* m_molWeight = nullptr;
    std::string* m_formula = nullptr;
    std::vector<unsigned char>* m_formulaStyles = nullptr;
    std::string* m_html = nullptr;
    std::string* m_analysis = nullptr;
    std::map<int, std::string> m_mOverZ;
    std::map<double, Distribution> m_distributions;
    double m_numAtoms = -1;
    double m_numHeavyAtoms = -1;
    const char* m_decimalPoint;
    const char* m_thousandsSeparator;
    const char* m_listSeparator;
    bool m_asteriskRadical = false;
    bool m_signFirst = false;
    bool m_bracketedIsotopes = false;
    int m_minimumCountDigits = 0;
};

}  // namespace qk
