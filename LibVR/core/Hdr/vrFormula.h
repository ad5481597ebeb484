#pragma once
// vrFormula: the molecular formula of a core molecule, of a set of its atoms or of a reaction
// side. The counts, texts and masses are those of the base formula record; this class turns a
// molecule into counts (implicit hydrogens, stoichiometry, superatoms, amino-acid residues,
// variable attachments, deuterium and tritium), counts generic symbols and residues by their
// symbol, and assembles the text of a reaction formula with the differences between steps marked.

#include "qkFormulaProperties.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class vrMolecule;
class vrMoleculeOrReaction;
class vrProteinAnalyzer;
class vrSet;

// One element of an amino acid's formula.
struct AminoAcidMf {
    int m_element = 0;
    double m_count = 0;
};

class vrFormula : public qk::qkFormulaProperties {
public:
    using StyleVector = std::vector<unsigned char>;

    vrFormula();
    vrFormula(const vrFormula& other);
    // Counts the molecule, or only the given atoms of it (null: all).
    vrFormula(const vrMolecule& mol, const vrSet* atoms);
    vrFormula& operator=(const vrFormula& other);
    ~vrFormula() override;

    // Drops the protein analyzer and turns the three display options of the texts on.
    void Init();
    void Clear() override;
    void Invalidate() override;

    using qk::qkFormulaProperties::IncrementAtom;
    // Elements 1 to 112 by element and isotope; codes 128 to 218 and 220 to 229 by their
    // symbol; any other code is ignored (false).
    bool IncrementAtom(double n, int code, double charge, double radical, int isotope, int hydrogens,
                       bool keepZero) override;
    void IncrementRadical(double d) override;
    using qk::qkFormulaProperties::GetCount;
    // Elements 1 to 112 by element and isotope, any other code by its symbol.
    double GetCount(int code, int isotope) override;

    // Clears and counts the molecule (or the given atoms of it).
    void UseMol(const vrMolecule& mol, const vrSet* atoms);
    // One atom with its implicit hydrogens, each count times the factor.
    void DoOneAtomFromMol(double factor, int type, int charge, int radical, int isotope, int implicitHydrogens);
    // One amino-acid residue: its symbol and the elements of the free amino acid.
    void AddAminoAcid(int residueCode, double factor);
    // The elements of a residue's free amino acid; null for a code that is no known residue.
    static const std::vector<AminoAcidMf>* AminoAcidFormula(int residueCode);

    // With reactionText and a reaction-formula text, that text (and its styles); else the
    // formula text of the counts.
    const std::string& GetFormula(bool reactionText, StyleVector* styles);
    const std::string& GetFormula(StyleVector* styles = nullptr) override;
    const std::string& GetFormulaHTML() override;

    // Reaction-formula text pieces.
    void AppendPlainTextToRxnFormula(const std::string& text);
    // Text with its style bytes (missing ones plain).
    void AppendToRxnFormula(const std::string& text, const StyleVector* styles) { AppendRxn(text, styles); }
    // Removes trailing white space from the reaction-formula text and fits the styles to it.
    void TrimRxnFormula();
    // One step's difference: the added or the removed part, by the flag.
    void DepositOneStepDiff(const std::pair<std::string, std::string>& texts,
                            const std::pair<StyleVector, StyleVector>& styles, bool added);
    const std::string* GetRxnFormula() const { return m_rxnFormula.get(); }
    const StyleVector* GetRxnFormulaStyles() const { return m_rxnStyles.get(); }

    // The residue chains found by the last count; null without residues.
    const vrProteinAnalyzer* GetProteinAnalyzer() const { return m_proteinAnalyzer.get(); }

    // The counts, on vrOut.
    virtual void Dump();

protected:
    void DropRxnFormula();
    // Writes one count entry of a dump: [isotope] symbol.
    static std::string EntryName(const qk::AnalyzedElement& element);

private:
    void AppendRxn(const std::string& text, const StyleVector* styles);

    std::unique_ptr<std::string> m_rxnFormula;
    std::unique_ptr<StyleVector> m_rxnStyles;
    std::unique_ptr<vrProteinAnalyzer> m_proteinAnalyzer;
};

// A new formula of a molecule (all its atoms) or of a reaction (the sum of its components), with
// the two display options of the formula cache: option1 writes signs before their numbers,
// option2 writes radicals as "*".
std::shared_ptr<const vrFormula> vrBuildFormula(const vrMoleculeOrReaction& object, bool option1, bool option2);
// Makes vrBuildFormula the builder of every molecule's formula cache; called at start-up.
void vrInstallFormulaBuilder();
