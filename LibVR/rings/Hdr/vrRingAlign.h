#pragma once
// Orientation and peripheral numbering of fused ring systems.
//
// A fused ring system (one ring block) is drawn with its longest straight row of ortho-fused
// rings horizontal and as many further rings as possible in the upper right, and numbered
// clockwise along its periphery from the most counterclockwise non-fusion atom of the
// upper-right ring. OuterAtomsList gathers the candidate orientations (OuterAtoms: periphery
// atoms in numbering order, the chain of rings used, the transform of that orientation); the
// numbering rules of fused-ring nomenclature then narrow them. Above means greater y, right
// greater x, clockwise with y pointing up; angles are radians.

#include "vrSet.h"

#include "qkMatrixTemplate.h"

#include <cstdint>
#include <vector>

class vrAdj;
class vrMolecule;
class vrRingInfo;

using vrMatrix2D = qk::MatrixTemplate2D<double>;

// Transforms applied after the matrix's own map (x' = a*x + c*y + e, y' = b*x + d*y + f).
void vrMatrixTranslate(vrMatrix2D& m, double dx, double dy);
void vrMatrixRotate(vrMatrix2D& m, double angle);  // counterclockwise about the origin
void vrMatrixMirrorX(vrMatrix2D& m);  // x' := -x'
void vrMatrixMirrorY(vrMatrix2D& m);  // y' := -y'
void vrMatrixApply(const vrMatrix2D& m, double x, double y, double& outX, double& outY);

// One candidate numbering: a value type.
class OuterAtoms {
public:
    static constexpr int noAtom = -1;

    std::vector<int32_t> atoms;  // position k holds the atom of the (k+1)-th place
    std::vector<int> chainBonds;  // the chain of rings of this orientation
    vrMatrix2D matrix;  // identity unless an orientation set it

    OuterAtoms() = default;
    // The periphery walk of all perceived rings of the molecule.
    explicit OuterAtoms(const vrMolecule& mol);
    OuterAtoms(std::vector<int32_t> sequence, std::vector<int> chain, const vrMatrix2D& transform);

    int Size() const { return static_cast<int>(atoms.size()); }
    // The atom at a position, or noAtom outside the sequence.
    int operator[](int position) const;
    int FindAtom(int atom) const;
    // Rotates the sequence to begin with the atom; a missing atom leaves it unchanged.
    bool SetStartAtom(int atom);
    // Also makes the walk run towards `next` (reversing when it lies behind); false and
    // unchanged when either atom is missing.
    bool SetStartAtom(int atom, int next);

    bool operator==(const OuterAtoms& other) const { return atoms == other.atoms; }
    bool operator!=(const OuterAtoms& other) const { return atoms != other.atoms; }
    bool operator<(const OuterAtoms& other) const { return atoms < other.atoms; }
};

// The candidates of one ring system of a molecule, which must not change while the list lives.
class OuterAtomsList {
public:
    // More chains than this give no candidates; extension stops after kMaxPasses passes.
    static constexpr int kMaxChains = 10000;
    static constexpr int kMaxPasses = 1001;

    OuterAtomsList(const vrMolecule& mol, int ringBlock, const vrSet* rings = nullptr, bool ignoreSmallRings = false);

    const vrMolecule& molecule;
    int ringBlock;
    vrSet systemAtoms;
    vrSet systemBonds;
    vrSet systemRings;
    std::vector<OuterAtoms> candidates;
    std::vector<bool> heteroMaskKey;
    std::vector<int> heteroPriorityKey;
    std::vector<int> fusionCarbonKey;
    std::vector<int> fusionAtomKey;
    std::vector<int> hydrogenKey;
    std::vector<int> substituentKey;

    // Candidates of every longest chain of rings in its four mirror orientations.
    void GetAllOuterAtomsFromLongestChainsOfRings();
    void Sort();
    void RemoveDuplicates();
    // Drops three- and four-rings hanging on one bond when at least two rings remain.
    void IgnoreSmallRingsIfPossible();

    vrSet GetBondsRings(int bond) const;
    vrSet GetBondsRings(const vrSet& bonds) const;
    vrSet GetAtomsRings(int atom) const;
    vrSet GetAtomsRings(const vrSet& atoms) const;
    bool IsFusionAtom(int atom) const;

    // Numbering rules: each keeps the best candidates and those tied with them and records
    // its key once. They need a candidate (std::out_of_range otherwise).
    void DetermineHeteroAtomPriority();
    void DetermineSharedAtomsPriority(bool anyElement);
    void DetermineHydrogenAtomPriority();
    void DetermineSubstituentsPriority();
    // Drawing rules: they keep no key.
    void DetermineExistingCoordinatesPriority();
    void DetermineTwoRingFusionOrientation();
    // Ranks two ring systems by their keys, running the rules on both as far as the first key
    // that differs.
    bool operator<(OuterAtomsList& other);
    // Traditional numberings of anthracene-, phenanthrene- and carbazole-type skeletons and
    // two polycyclic hydrocarbons.
    void CheckForSpecialNumberingCases();
    void BuildOuterAtomListFromTheseStartingPoints(const vrSet& startAtoms);

    double GetSteroidRotation() const;
    double GetBondAngleWithMatrix(int bond) const;
    double GetSpecialAlignmentRotation() const;

    const vrRingInfo& RingInfo() const;

private:
    // The molecule's rings and connection table, asked for at every fusion test: the molecule
    // does not change while the list lives, so they are looked up once.
    const vrRingInfo* m_rings = nullptr;
    const vrAdj* m_adj = nullptr;
    // Fusion of each atom (-1 not yet asked) for the numbering rules, which all walk the same
    // periphery; valid for the system rings it was found with.
    std::vector<signed char> m_fusionKnown;
    vrSet m_fusionRings;

    // Clears what is known when the system rings changed; each rule calls it once.
    void KeepFusionAtoms();
    bool IsFusionAtomKnown(int atom);

    // cx and cy (ring centres by ring) are scratch: a later step may rotate them.
    int FindTopRightRing(const vrSet& row, const vrSet& available, std::vector<double>& cx, std::vector<double>& cy,
                         bool firstCall) const;
    std::vector<int> SystemNeighbours(int atom) const;
};

// Periphery bonds and atoms of a ring set and its longest chains of ortho-fused rings, each a
// sequence of fusion bonds. The atom set is left untouched when the rings share no bond.
void vrGetLongestChainOfRings(const vrMolecule& mol, const vrSet& rings, vrSet& atoms, vrSet& bonds,
                              std::vector<std::vector<int>>& chains);

// Priority of an element for fused-ring numbering (0 for carbon and codes that are no
// hetero element, -1 for code 0).
int vrHeteroPriority(int element);
