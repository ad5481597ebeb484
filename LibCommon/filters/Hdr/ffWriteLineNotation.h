#pragma once

// Writing line-notation molecules as SMILES or SLN, and reading exchange trees into them.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ffBracketExpander.h"
#include "ffLineNotation.h"

class LineNotationMol;
class Linearizer;
class ZVXFragment;
class ZVXNode;
class ZVXReactionStep;

// Sets a node's valence (bond-order sum with its hydrogens) and hydrogen count in the atom. A
// plain carbon without stated hydrogens gets the count it lacks as valence - 5 (-1 for none),
// which only SLN writes, unless it is mapped or has a bond ordering; a radical's electrons are
// taken from both when the hydrogens are not stated.
void ZvxToLN_NumHydrogens(LineNotationAtom& atom, const ZVXNode* node, const std::map<long, long>& reactionMap);

// The roles of a reaction step's fragments (only while all three lists are empty, so the first
// step with content sets them) and its atom-map pairs, both ways, into reactionMap.
void ReadStepInfo(const ZVXReactionStep* step, int& pairCount, const ZVXObject* page,
                  std::vector<const ZVXFragment*>& reactants, std::vector<const ZVXFragment*>& agents,
                  std::vector<const ZVXFragment*>& products, std::map<long, long>& reactionMap);

// Spells out multiple-group brackets in the line-notation model of one top-level fragment: the
// node map and bond map hold that fragment's node and bond ids. Copies of atoms and bonds are
// appended to the model; the atoms' bond lists are rebuilt from the bond list at the end.
// Groups that cannot be expanded are left as they are.
class ZVXBracketExpanderForLineNotation : public ZVXBracketExpander {
public:
    ZVXBracketExpanderForLineNotation(const ZVXObject* root, std::map<long, int>& nodeIndex, LineNotationMol& mol,
                                      std::map<long, int>& bondIndex);

    int DuplicateAtom(int atom) override;
    void DuplicateBond(long bondID, int atom1, int atom2) override;
    void DuplicateBonds(const std::map<int, int>& copies) override;
    void GetAtoms(long bondID, int& atom1, int& atom2) override;
    void SetAtoms(long bondID, int atom1, int atom2) override;
    void CleanupAfterExpansionFinal() override;

private:
    // The bond with that id, or null.
    LineNotationBond* FindBond(long bondID);
    // Appends a copy of the bond between the two atoms and points their orderings at it.
    void AppendCopy(int bond, int atom1, int atom2);

    LineNotationMol& mMol;
    std::map<long, int>& mBondIndex;
};

// In the bond orderings of both atoms, every entry oldBond becomes newBond.
void UpdateBondOrderingForAtoms(LineNotationMol& mol, int atom1, int atom2, int oldBond, int newBond);

// One piece of the written text: an atom, a bond, a ring-closure number, a branch or a
// separator. Pieces are owned by the linearizer or by the branch that holds them.
class LinearFrag {
public:
    // What a piece is, so that the linearizer's passes can tell pieces apart cheaply.
    enum class Kind { Atom, Bond, Closure, ClosureStart, ClosureEnd, Branch, Separator };

    LinearFrag(const Linearizer& linearizer, Kind kind)
        : kind(kind)
        , m_linearizer(linearizer)
    {
    }
    LinearFrag(const LinearFrag&) = delete;
    LinearFrag& operator=(const LinearFrag&) = delete;
    virtual ~LinearFrag() = default;

    virtual void AppendString(LineNotationType type, std::string& out) const = 0;
    // The atom the piece writes; -1 for pieces that write none.
    virtual int GetAtomNum() const { return -1; }

    const Kind kind;

protected:
    const Linearizer& m_linearizer;
};

class LinearFragAtom : public LinearFrag {
public:
    LinearFragAtom(const Linearizer& linearizer, int atom)
        : LinearFrag(linearizer, Kind::Atom)
        , atom(atom)
    {
    }
    void AppendString(LineNotationType type, std::string& out) const override;
    int GetAtomNum() const override { return atom; }

    int atom;
    bool opensRing = false;
};

class LinearFragBond : public LinearFrag {
public:
    LinearFragBond(const Linearizer& linearizer, int bond, bool nextIsHydrogen)
        : LinearFrag(linearizer, Kind::Bond)
        , bond(bond)
        , nextIsHydrogen(nextIsHydrogen)
    {
    }
    void AppendString(LineNotationType type, std::string& out) const override;

    int bond;
    bool nextIsHydrogen;
    std::string slnStereo;
};

class LinearFragClosure : public LinearFrag {
public:
    LinearFragClosure(const Linearizer& linearizer, int number, int bond, int atomA, int atomB)
        : LinearFrag(linearizer, Kind::Closure)
        , number(number)
        , bond(bond)
        , atomA(atomA)
        , atomB(atomB)
    {
    }
    void AppendString(LineNotationType type, std::string& out) const override;

    // The closure serial, and once ordered the ring number written.
    int number;
    int bond;
    // The atom already placed when the ring was found, and the atom being placed; once ordered,
    // atom A is the one written first.
    int atomA;
    int atomB;
    bool opener = false;
};

// The parentheses around a ring bond that SLN writes where a ring closes.
class LinearFragClosureStart : public LinearFrag {
public:
    explicit LinearFragClosureStart(const Linearizer& linearizer)
        : LinearFrag(linearizer, Kind::ClosureStart)
    {
    }
    void AppendString(LineNotationType type, std::string& out) const override;
};

class LinearFragClosureEnd : public LinearFrag {
public:
    explicit LinearFragClosureEnd(const Linearizer& linearizer)
        : LinearFrag(linearizer, Kind::ClosureEnd)
    {
    }
    void AppendString(LineNotationType type, std::string& out) const override;
};

// A branch: its own pieces, written in parentheses.
class LinearFragFrag : public LinearFrag {
public:
    explicit LinearFragFrag(const Linearizer& linearizer)
        : LinearFrag(linearizer, Kind::Branch)
    {
    }
    ~LinearFragFrag() override;
    void AppendString(LineNotationType type, std::string& out) const override;

    std::vector<LinearFrag*> frags;
};

class LinearFragDisconnect : public LinearFrag {
public:
    explicit LinearFragDisconnect(const Linearizer& linearizer)
        : LinearFrag(linearizer, Kind::Separator)
    {
    }
    void AppendString(LineNotationType type, std::string& out) const override;
};

class LinearFragProductDisconnect : public LinearFrag {
public:
    explicit LinearFragProductDisconnect(const Linearizer& linearizer)
        : LinearFrag(linearizer, Kind::Separator)
    {
    }
    void AppendString(LineNotationType type, std::string& out) const override;
};

class LinearFragAgentDisconnect : public LinearFrag {
public:
    explicit LinearFragAgentDisconnect(const Linearizer& linearizer)
        : LinearFrag(linearizer, Kind::Separator)
    {
    }
    void AppendString(LineNotationType type, std::string& out) const override;
};

class LinearFragAgentAndProductDisconnect : public LinearFrag {
public:
    explicit LinearFragAgentAndProductDisconnect(const Linearizer& linearizer)
        : LinearFrag(linearizer, Kind::Separator)
    {
    }
    void AppendString(LineNotationType type, std::string& out) const override;
};

// Walks a line-notation molecule into an ordered list of pieces, numbers the ring closures and
// sets the stereo marks from the final order. The constructor does all the work; str gives the
// text. Double-bond stereo gives the single bonds that carry the marks the types 4 and 5 in the
// linearizer's own copy of the bond types; the molecule is left as it was, so that every write
// of it gives the same text. Marks that the molecule already has are kept.
class Linearizer {
public:
    using SymbolFunction = std::string (*)(int);

    // Throws ffTextError (line -1) when the SMILES needs a ring number above 99.
    Linearizer(const LineNotationMol* mol, LineNotationType notation, bool canonical, SymbolFunction symbolFor);
    Linearizer(const Linearizer&) = delete;
    Linearizer& operator=(const Linearizer&) = delete;
    ~Linearizer();

    std::string str(LineNotationType notation) const;

    // The size of the smallest ring that holds the bond; the largest int when it is in none.
    int IsRingBond(int bond) const;
    bool IsBondAdjacentToStereoSpecifiedDB(int bond, int atom) const;

    const LineNotationMol& Mol() const { return *m_mol; }
    // The bond's type as written, stereo marks included.
    int BondType(int bond) const { return m_bondTypes[static_cast<std::size_t>(bond)]; }
    LineNotationType Notation() const { return m_notation; }
    SymbolFunction SymbolFor() const { return m_symbolFor; }
    // Output positions; -1 for what has none.
    int AtomPosition(int atom) const;
    int BondPosition(int bond) const;
    const std::set<int>* ClosurePositions(int bond) const;

private:
    void DeletePieces();
    void DoAtoms();
    bool FindStartingAtom(int& atom, int& bond, int& from);
    bool FindNext(int& atom, bool inBranch);
    void DoPushBacks(std::vector<LinearFrag*>& list);
    void DeterminePositions(const std::vector<LinearFrag*>& list, int& counter);
    void SetClosureOrdering();
    void MarkAtomsWithClosures();
    void SetDBStereo(const std::vector<LinearFrag*>& list);
    void SetStereoOfBond(LinearFragBond& piece);
    bool IsStereoDB(int bond) const;
    int MarkRank(int bond, int atom) const;
    bool MarkPointsBack(int bond, int atom) const;
    int RequiredMark(int bond) const;

    bool ValidAtom(int atom) const;
    bool ValidBond(int bond) const;
    // The bond's atom other than the given one; -1 when the bond is not usable.
    int OtherAtom(int bond, int atom) const;
    // For valid indices only.
    bool IsPlaced(int atom) const { return m_visited[static_cast<std::size_t>(atom)] != 0; }
    bool IsUsed(int bond) const { return m_usedBonds[static_cast<std::size_t>(bond)] != 0; }

    const LineNotationMol* m_mol;
    bool m_canonical;
    // Atoms placed and bonds used, by index.
    std::vector<char> m_visited;
    std::vector<char> m_usedBonds;
    std::vector<LinearFrag*> m_frags;
    std::multimap<int, LinearFrag*> m_pendingFrags;
    int m_closureSerial = 1;
    bool m_agentSeparatorDone = false;
    bool m_productSeparatorDone = false;
    LineNotationType m_notation;
    std::map<int, int> m_atomPositions;
    std::map<int, int> m_bondPositions;
    std::map<int, std::set<int>> m_closurePositions;
    SymbolFunction m_symbolFor;
    std::set<int> m_ringOpeningAtoms;
    std::vector<int> m_bondTypes;
};
