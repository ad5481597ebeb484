#pragma once
// The parser of a typed atom label or of a caption read chemically: the text is cleaned and
// annotated, the atom's bonds are attached to characters of the label, the text is cut into
// label groups which bond by valence and become an atom-bond table (outside bonds as bonds from
// negative atom indexes). Results: 0 parsed, else the code of the parse error (2 until parsed).

#include "CaptionStyleElement.h"
#include "LabelParser.h"
#include "LabelRecognizers.h"

#include "qkPointTemplate.h"

#include <set>
#include <string>
#include <vector>

class ZVAtom;
class ZVText;

// One bond (or repetition of a bond) that reaches the labelled atom from outside.
class AttachmentBond {
public:
    virtual ~AttachmentBond() = default;
    int order = 1;
    int pseudoCharge = 0;  // a dative bond's formal charge at this end
    int position = 0;  // text index of the label character it attaches to
    LabelGroupReal* group = nullptr;
    int connectionIndex = 0;
};

class LabelParserText : public LabelParserDerived {
public:
    // An atom label (atom given) or a caption read chemically.
    LabelParserText(const ZVText* text, const ZVAtom* atom, bool keptFlag);
    // A bare string: no styles, no atom.
    explicit LabelParserText(const std::string& label);
    // The text alone: its position, string and styles, the attachments of its atom.
    explicit LabelParserText(const ZVText* text);

    // ---- LabelParser ----
    const std::vector<LabelAtomEntry>& GetAtomTable() const override;
    const std::vector<LabelBondEntry>& GetBondTable() const override;
    std::vector<LabelBondEntry>& BondTableForEdit() override;
    int Classify() const override;
    int Result() const override;
    void CountElements(std::vector<LabelElementCount>& counts, int& charge, int& radicals) const override;
    void Transform(const qk::MatrixTemplate3D<double>& m) override;

    // ---- LabelParserDerived ----
    const std::string& GetParsedText() const override { return label; }
    int GetInvalidValencePosition(LabelAtomEntry& entry, int& needed) const override;
    int TotalAttachOut() const override { return static_cast<int>(attachments.size()); }
    void SetClassification(int value) override;
    std::string GetAtomText(std::size_t index) const override;
    void ParseElementList(bool& notList, std::vector<int>& elements, std::vector<std::string>& generics) override;
    int CountAlternatives() override;
    std::int16_t ParseOneAlternative(int index) override;
    void ParseLinkNode(int& low, int& high) override;
    const LabelAtomEntry* GetSingleEntry() const override;

    // ---- the parse ----
    int Parse();
    int ParsePortion(unsigned long start, unsigned long length);
    LabelGroupSuperGroup* MakeSubGroups(unsigned long start, unsigned long length);
    LabelGroup* MakeNextSubGroup(unsigned long start, unsigned long remaining, unsigned long* taken,
                                 unsigned long* copies);
    int NumAttachments(unsigned long from, unsigned long to) const;

    // ---- classification and alternatives ----
    void GetOneAlternative(int n, int& start, int& length);
    std::string GetOneAlternative(int n);
    bool ParseLinkNode(short* low, short* high);
    bool ParseElementList(bool& isNot, std::set<int>& elements, std::set<std::string>& generics) const;
    int GetInvalidValencePosition(AtomTabEntry* entry, int* count) const;
    bool CountFormula(std::vector<std::pair<AtomTabEntry, double>>& out, int& charge, int& radical) const;

    // What a transform changes, put back by its undo steps.
    const qk::PointTemplate3D<double>& Position() const { return position; }
    void RestoreGeometry(const qk::PointTemplate3D<double>& at, const double single[3]);
    void RestoreTable(const AtomBondTable& saved);

    // The table of atoms and bonds, with outside bonds from negative indexes.
    const AtomBondTable& Table() const { return table; }
    const AtomTabEntry& SingleAtom() const { return singleAtom; }
    const std::vector<AttachmentBond>& Attachments() const { return attachments; }
    const LabelBytes& Levels() const { return levels; }
    bool NeedsCleanFlag() const { return needsClean; }

private:
    int ClassifyOnce();
    void InitStyle(const ZVText& text, bool plainFormula);
    void GatherAttachments(const ZVAtom& atom);
    void MoveSaltCation();
    void RemoveCarriageReturns();
    void SyncTables() const;
    void BindAttachment(AttachmentBond& attachment, LabelGroupReal* group, preferredConnection kind);
    int BondCount() const;
    unsigned long DocumentlessTestGeneric(unsigned long start, unsigned long length, AtomTabEntry& entry) const;

    // The base state.
    mutable AtomBondTable table;
    mutable bool parsed = false;
    mutable int result = 2;
    bool needsClean = false;
    mutable int classification = 0;

    std::vector<AttachmentBond> attachments;
    bool extraBondTolerated = false;
    AttachedChargeList attachedCharges;
    bool keptFlag = false;
    std::string label;
    LabelBytes levels;
    LabelBytes origins;
    const ZVText* text = nullptr;
    const ZVAtom* atom = nullptr;
    int alternativeStart = 0;
    mutable bool classified = false;
    qk::PointTemplate3D<double> position{0, 0, 0};
    AtomTabEntry singleAtom;
    int substituentKind = 0;
    int substituentCount = 0;
    int errorPosition = -1;
    int errorValue = -1;

    // The table in the form the drawing-object model reads.
    mutable std::vector<LabelAtomEntry> m_atoms;
    mutable std::vector<LabelBondEntry> m_bonds;
    mutable bool m_synced = false;
    mutable LabelAtomEntry m_single;
    // Brackets nest at most this deep: a label from a file must not exhaust the stack.
    static constexpr int kMaxBracketDepth = 32;
    int m_bracketDepth = 0;
};

// Reads a formula label: element occurrences (and nickname atoms) with their counts, times the
// brackets' and the leading coefficients; the total charge and radical electrons are added.
bool ParseFormulaWithPossibleParens(double multiplier, const std::string& formula, int start,
                                    std::vector<std::pair<AtomTabEntry, double>>& out, const LabelBytes& origins,
                                    const LabelBytes& levels, const AttachedChargeList& charges, int& charge,
                                    int& radical);
bool ParseFormulaWithoutParens(double multiplier, const std::string& formula, int start,
                               std::vector<std::pair<AtomTabEntry, double>>& out, const LabelBytes& origins,
                               const LabelBytes& levels, const AttachedChargeList& charges, int& charge, int& radical);
double ParseRepetitionNumber(const std::string& s, int& pos, const LabelBytes& levels);
// The label length when the whole label is a list of elements and generic groups (Cl,Br,I;
// [N,O]; NOT [C,N]; -O), else how far it reads as one (or 0).
unsigned long Parse_ElementList(const std::string& label, const ZVText* text, bool* isNot, std::set<int>* elements,
                                std::set<std::string>* generics);

// Label orientation: the characters of the first atom of a label as displayed; a block of
// characters moved to the front with their runs and per-character data; the atoms of a label in
// reverse order (for a label attached on its right).
int ParseOneAtom(const unsigned char* s, int length, const std::vector<CaptionStyleElement>& runs, int bondCount,
                 bool takeHydrogen);
template <class Data>
void SwapStyles(std::string& s, std::vector<CaptionStyleElement>& runs, int from, int to, std::vector<Data>& data);
template <class Data, class Spare>
void SwapLabel(std::string& s, int length, std::vector<CaptionStyleElement>& runs, std::vector<Data>& data,
               std::vector<Spare>& spare, bool first);
