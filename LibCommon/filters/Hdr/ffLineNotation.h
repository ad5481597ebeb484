#pragma once

// The line-notation molecule: flat lists of atoms and bonds in text order,
// shared by the SMILES reader, the reader of exchange trees and the SMILES and
// SLN writers, and read directly by the chemistry core.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZVXDocument.h"

class ZVXNode;
class ZVXObject;
class ZVXPage;

enum LineNotationType { SMILES = 0, SLN = 1 };

// The atoms and bonds one parse may make unless its caller says otherwise: far more than any
// real structure, few enough that a long line cannot exhaust memory.
constexpr long kLineNotationDefaultRecordBudget = 1000000;

class LineNotationAtom {
public:
    LineNotationAtom() { Init(); }

    // Resets every field but bonds and bondRings to its initial value.
    void Init()
    {
        index = -1;
        isotope = 0;
        element = -1;
        label.clear();
        hCount = -1;
        charge = 0;
        valence = 0;
        aaMap = -1;
        geometry = 0;
        bondOrdering.clear();
        substituents = -1;
        ringBondCount = -1;
        elementList.clear();
        elementListIsNot = false;
        textPosition = -1;
    }

    int index;  // position in the molecule's atom list
    int isotope;  // mass number; 0 = none
    int element;  // atomic number; 0 any atom, atom list or text atom; -1 no atom
    std::string label;  // "A" for "*", a text atom's bracket text, "CH4"/"C"; writer: node label
    int hCount;  // -1 not stated; a bracket atom without "H" has 0
    int charge;
    int valence;  // writer side: bond-order sum with hydrogens; -1 abnormal; 0 unknown
    int aaMap;  // atom-atom map number; -1 none
    int geometry;  // writer side: the node's geometry code (7 tetrahedral)
    std::vector<int> bondOrdering;  // stereocentre neighbour bonds; -1 implicit H or lone pair
    int substituents;  // ";D" count; -1 none
    int ringBondCount;  // writer side: ring-bond-count query; -1 none
    std::vector<int16_t> elementList;  // atomic numbers of an atom list
    bool elementListIsNot;  // writer side: a NOT list
    std::vector<int> bonds;  // bond indices in written order
    std::map<int, int> bondRings;  // bond index -> ring number (canonical output)
    int textPosition;  // byte offset of the symbol in the parsed text
};

class LineNotationBond {
public:
    // Bond type codes.
    enum {
        kSingle = 1,
        kDouble = 2,
        kTriple = 3,
        kUp = 4,  // "/"
        kDown = 5,  // "\"
        kUpOrUnspecified = 6,  // "/?"
        kDownOrUnspecified = 7,  // "\?"
        kSingleOrDouble = 8,
        kSingleOrAromatic = 9,
        kDoubleOrAromatic = 10,
        kAromatic = 11,
        kAny = 12,
        kDoubleEither = 13  // made from exchange trees only
    };
    // Topology codes.
    enum { kTopologyUnspecified = 0, kTopologyRing = 1, kTopologyChain = 2 };

    int index = -1;
    int type = kSingle;
    int atom1 = -1;  // the atom written first; for a ring closure the one that opened it
    int atom2 = -1;
    // Of a stereo double bond: two bonds at atom1, then two at atom2 (-1 implicit
    // hydrogen), the first and the third trans.
    std::vector<int> neighbours;
    int topology = kTopologyUnspecified;
    bool ringClosure = false;
};

class LineNotationMol {
public:
    // Reads one line of the stream (ending with eol) and parses it.
    LineNotationMol(std::istream& stream, LineNotationType type, char eol);
    LineNotationMol(const std::string& text, LineNotationType type);
    // A parse that refuses, as too large, a text holding more than recordBudget atoms and bonds.
    LineNotationMol(const std::string& text, LineNotationType type, long recordBudget);
    // Reads an exchange tree (document, page or fragment); keeps nothing of it.
    explicit LineNotationMol(const ZVXObject* tree);

    // An empty model, for Reparse.
    LineNotationMol() = default;

    // Parses (SMILES only) and sets the labels of implicit carbons. Runs once.
    void Init(const std::string& text, LineNotationType type);
    // Empties the model, keeping the room of its lists, and parses the text as a new model of
    // the default budget does: a reader of many lines makes no new lists for each.
    void Reparse(const std::string& text, LineNotationType type);
    void ParseSMILES(const std::string& text);

    // The record at i, or a shared record in its initial state outside the list.
    const LineNotationAtom& Atom(int i) const;
    const LineNotationBond& Bond(int i) const;

    bool IsReaction() const { return reactantEnd >= 0 || productStart >= 0; }

    // An atom with exactly two bonds, both double: an allene centre or an inner cumulene atom.
    bool IsCumulated(int atom) const;
    // Walks from atom along bond over cumulated atoms and gives the atom where the chain
    // ends; bond becomes the last bond walked. A cumulated ring stops back at atom.
    int CumulatedChainEnd(int atom, int& bond) const;

    // A new document (owned by the caller) holding the molecule or reaction.
    std::unique_ptr<ZVXDocument> MakeDocument() const;
    // Adds to the page one fragment of atoms [atomFirst, atomEnd) and bonds
    // [bondFirst, bondEnd); ids come from nextId.
    void GenerateZVXTree(ZVXPage* page, long& nextId, int atomFirst, int atomEnd, int bondFirst, int bondEnd) const;

    // Appends a fragment of an exchange tree; owner is the node whose inner
    // fragment this is (null at the top level).
    void ReadFragment(const ZVXObject* page, const ZVXObject* fragment, std::map<long, int>& nodeIndex,
                      std::map<long, int>& bondIndex, std::map<long, int>& spare,
                      const std::map<long, long>& reactionMap,
                      std::map<const ZVXNode*, std::vector<ZVXNode*>>& connections, const ZVXObject* owner);

    std::string AsSMILES(bool canonical, std::string (*symbolFor)(int)) const;
    std::string AsSLN() const;

    std::vector<LineNotationAtom> atoms;
    std::vector<LineNotationBond> bonds;
    int reactantEnd = -1;  // atoms before the first reaction separator; -1 for "A>>B"
    int reactantBondEnd = -1;
    int productStart = -1;  // atoms before the second separator
    int productBondStart = -1;
    std::vector<int> componentAtomStarts;  // 0, the count at each "." and ">", the total
    std::vector<int> componentBondStarts;
    // The atoms and bonds a parse may make; the parse fails beyond it.
    long recordBudget = kLineNotationDefaultRecordBudget;
};
