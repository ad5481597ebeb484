#pragma once
// The chemical reading of a selection: the molecular formula with charge and open valences
// (inherited from the formula properties), whether query features were met, and every chemical
// inconsistency as an AnalysisError. All the chemistry is done by the constructor; the checks of
// how things are drawn run once, when the errors are first asked for (CheckGraphicErrors).

#include "AnalysisError.h"

#include "qkFormulaProperties.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct AtomTabEntry;
class LabelParser;
class ZVAtom;
class ZVBond;
class ZVObject;
class ZVSymbol;
class ZVText;
class ZvSelection;

// The key of a bond crossing a bracket: the bond and the atom at its inside end.
using CrossingBond = std::pair<const ZVBond*, const ZVAtom*>;

// What the bracket analysis of a selection gives the formula.
struct BracketMultipliers {
    std::map<const ZVAtom*, double> atoms;  // repeat multiplier of each atom inside brackets
    std::map<CrossingBond, double> crossingBonds;  // multiplier of each bond crossing a bracket
    std::vector<const ZVObject*> unpaired;  // brackets that found no partner
};

// Error kinds (the numbering the label parser uses for its results).
enum AnalysisErrorKind : std::int32_t {
    kErrValence = 1,
    kErrNotParseable = 2,
    kErrBracketPartner = 3,
    kErrChargeInRing = 4,
    kErrStrayBond = 7,
    kErrAtomOnBond = 8,
    kErrUndefinedStereo = 10,
    kErrAmbiguousStereo = 11,
    kErrStereoBetweenCentres = 12,
    kErrStrayAtom = 13,
    kErrQuery = 14,
    kErrLinearAtom = 15,
    kErrDoubledBond = 16,
    kErrMultiAttachment = 17,
    kErrOverlappingSymbols = 18,
    kErrFreeSymbol = 19,
    kErrEnhancedStereoMark = 23,
    kErrHydrogenDot = 24,
};

class MoleculeAnalyzer : public qk::qkFormulaProperties {
public:
    // permitQuery 0 permits query features, 1 records the first one met (kind 14);
    // parseCaptions 1 silently skips captions that are no formula; parseReactions 0 leaves out
    // the plus signs of reaction steps; considerExternal 0 reads labels against the page's whole
    // selection.
    MoleculeAnalyzer(const ZvSelection& selection, int permitQuery, int parseCaptions, int parseReactions,
                     int considerExternal);
    ~MoleculeAnalyzer() override;

    // The checks of the drawing; the first call appends their errors, later calls do nothing.
    void CheckGraphicErrors() const;
    // After the graphic checks.
    int CountErrors() const;
    // After the graphic checks; throws std::out_of_range at or past CountErrors.
    AnalysisError GetError(int index) const;
    // At least one atom, and every error of an accepted kind.
    bool Success(const std::vector<std::int32_t>& accepted);

    // Totals one label or caption into the formula, reading its charge texts against the
    // label selection.
    void TotalUpAtoms(ZVText* label, double multiplier, int permitQuery, const ZvSelection& labelSelection);
    // Totals one atom entry of a label's table.
    void TotalOneAtom(const AtomTabEntry& entry, double multiplier);

    bool queryFound = false;
    bool errorDisplaySuppressed = false;
    mutable bool inError = false;
    mutable bool graphicErrorsChecked = false;
    mutable std::vector<AnalysisError> errors;
    const ZvSelection& selection;

    // Nicknames nested deeper than this inside one another add nothing.
    static constexpr int kMaxNicknameDepth = 8;

private:
    void Record(const ZVObject* object, std::int32_t kind, std::string message) const;
    void RecordItem(const ZVObject* object, std::int32_t kind, int item) const;
    void AnalyzeAtoms(const BracketMultipliers& brackets, int permitQuery, int considerExternal);
    void AnalyzeCarbon(ZVAtom* atom, double m, const BracketMultipliers& brackets);
    void AnalyzeMultiCenter(ZVAtom* atom, double m);
    void AnalyzeCaptions(int permitQuery, int parseCaptions, int considerExternal);
    void AnalyzeSymbols(int parseReactions);
    void CheckOddRings();
    void TotalByElementCounts(const LabelParser& parser, double multiplier);
    bool TotalNickname(const std::string& symbol, double multiplier, int depth);
    void CheckStereoMark(const ZVSymbol* symbol);
    const ZvSelection& LabelSelection(int considerExternal) const;

    // Charge symbols drawn inside ring drawings, and the free charges outside them.
    std::vector<const ZVObject*> m_plusInside;
    std::vector<const ZVObject*> m_minusInside;
    double m_plusCount = 0;
    double m_minusCount = 0;
};

// Reloads the elements table when its file changed (always while the table is empty); a file
// that cannot be parsed is reported and leaves the table as it was. Returns the reading's file
// error code.
std::int16_t CheckElementsTable();
// Forgets the kept modification time, so that the next check reads the file.
void ResetElementsTableTimeForTesting();

// The message of a chemical-warning item (string list 34).
std::string ChemicalWarning(int item);
