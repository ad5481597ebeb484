#pragma once

// Reading SMILES (with the SMARTS query features and reaction SMILES) into a
// LineNotationMol, and turning a parsed molecule into an exchange tree.

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "ffLineNotation.h"

class ZVXBond;
class ZVXFragment;
class ZVXNode;
class ZVXPage;

// An open ring closure.
struct IndexedSeedAtom {
    int atom;  // the atom that opened the ring
    int bondType;  // the bond type pending at the opening
    int topology;  // the topology pending at the opening
    bool aromatic;  // the opening atom is aromatic
    int ringNumber;
    int slot;  // position in the opening atom's bond list kept for the closing bond
    bool written = false;  // the bond symbol was written at the opening
};

// Fills one molecule from one line of SMILES; lives for one parse. Every
// failure is an ffSMILESError.
class SMILESParser {
public:
    explicit SMILESParser(LineNotationMol* mol);

    // The text ends at its terminating zero.
    void Parse(const char* text);
    // Every byte of the text is read; a zero byte is an unexpected character.
    void Parse(const char* text, size_t length);

private:
    // One level per open parenthesis, plus the outer one.
    struct Level {
        int atom = -1;  // -1 = none yet
        int bondType = LineNotationBond::kSingle;
        int topology = LineNotationBond::kTopologyUnspecified;
        bool aromatic = false;
        bool written = false;  // the pending bond's symbol was written (an explicit "-" is single)
    };

    // The character ahead of the cursor, zero past the end.
    char Peek(size_t ahead = 0) const { return static_cast<size_t>(end - cursor) > ahead ? cursor[ahead] : '\0'; }
    void NewToken();
    void SpendRecord() const;
    void MoveUp();
    void MoveDown(bool advance);
    void ParseBond();
    void RingClosure();
    void Branching(int ringNumber);
    int ParseNumber();
    void ParseAtom();
    void ParseChiralSpec();
    void ParseHCount();
    void ParseCharge();
    void ParseAAMap();
    void ParseSubstituents();
    void ParseQuotedAtom();
    void CheckParseError() const;
    void AddBond(LineNotationBond& bond);
    int AddBranchingBond(LineNotationAtom& atom, int bond, int slot);
    void RecordPair(int atom1, int atom2);
    void MarkAromatic(int bond, bool implicit, bool marked);
    void EndComponent();
    void ResetLevel();
    void ReactionSeparator();
    void SetChiralityOrderings();
    void SetDoubleBondStereo();
    void SetChainBondsBetweenAromaticAtomsSingle();

    LineNotationMol* mol;
    std::vector<Level> levels;
    Level current;  // the working state: what the next atom bonds to
    LineNotationAtom pending;  // element -1 when no atom is being read
    std::vector<IndexedSeedAtom> openClosures;
    int atomCounter = 0;
    std::map<int, int> chirality;  // atom index -> 1 "@", 2 "@@"
    const char* cursor = nullptr;
    const char* start = nullptr;
    const char* end = nullptr;
    bool inBrackets = false;
    bool pendingAromatic = false;
    // The bonded atom pairs, (lower << 32 | higher) + 1, in an open-addressed table (0 free):
    // a tree node per bond cost more than the rest of the bond.
    std::vector<uint64_t> bondedPairs;
    size_t bondedPairCount = 0;
    int separatorCount = 0;
    // The chirality read in the bracket being parsed (0 none); recorded once the
    // bracket is known to be an atom.
    int pendingChirality = 0;
    // Stereocentres that start their component: nothing is written before them.
    std::set<int> chiralityFirst;
    // Per bond: made aromatic only because both atoms are (no ":" written), and marked "/" or
    // "\" between two aromatic atoms.
    static constexpr unsigned char kImplicitAromatic = 1;
    static constexpr unsigned char kMarkedAromatic = 2;
    std::vector<unsigned char> aromaticMarks;
};

// Makes the nodes and bonds of one fragment from a line-notation molecule. It
// keeps one slot per atom and bond of the whole molecule; node ids are the atom
// index + 1, bond ids the bond index + atomCount + 2, labels take ids from nextId.
class LineMoleculeGenerator {
public:
    LineMoleculeGenerator(const LineNotationMol& mol, ZVXFragment* fragment, ZVXPage* page, long& nextId, int atomFirst,
                          int atomCount, int bondFirst);

    void operator()(const LineNotationAtom& atom);
    void operator()(const LineNotationBond& bond);
    // Nitrogens with four bonds get one hydrogen, bonded halogens none.
    void ValidateHydrogenCounts();
    // A centre of two bonds, one hydrogen and a lone pair gets its hydrogen drawn.
    void DrawStereoHydrogens();

private:
    long BondId(int bondIndex) const;

    const LineNotationMol& mol;
    ZVXFragment* fragment;
    long& nextId;
    int atomCount;
    std::vector<ZVXNode*> nodes;
    std::vector<ZVXBond*> bonds;
};
