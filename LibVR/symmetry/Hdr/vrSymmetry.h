#pragma once
// vrSymmetry: which atoms and bonds of a molecule are equivalent. Its classes come from a
// refined partition that starts from invariant atom codes and takes colourings, query
// features and ring membership into account; each atom and bond ends with a class number.
// It also gives the discrete partition that canonical order starts from.
//
// The object reads the molecule throughout its life, so it dies with the molecule's derived
// data. Construction perceives nothing; Perceive runs once, under the time limit running on the
// molecule, or 30 s when none runs.
//
// A molecule with delocalized (code 6) bonds is perceived in its Kekule form
// (vrIdentityForm), which the object shares with the molecule and GetStructure answers: a ring drawn
// delocalized and the same ring drawn with single and double bonds then get one partition and
// one canonical code.

#include "vrObject.h"
#include "vrSet.h"

#include <memory>
#include <vector>

class vrColoringData;
class vrMolecule;
class vrOrbits;
class vrSetArray;
class vrSymm_Imp;

// A copy of the molecule whose delocalized (code 6) systems have an explicit Kekule structure
// wherever they have one (no charge or radical made or moved), or null when nothing would
// change. Symmetry, canonical order and code and the CIP descriptors work on it: a Kekule
// drawing of a ring and a delocalized one then have one identity, since the core reads bonds
// that alternate around a ring as delocalized whichever Kekule structure is drawn, and the
// ones a Kekule structure fixes (a thiophene's, a pyridone's) as it fixes them.
std::unique_ptr<vrMolecule> vrKekuleFormForIdentity(const vrMolecule& mol);

// The same form, made once per state of the molecule and kept in its identity-form slot, so
// that the form's own derived data (rings, aromaticity, drawn stereo) serve every perception
// until the molecule changes; null when the molecule is its own form.
std::shared_ptr<const vrMolecule> vrIdentityForm(const vrMolecule& mol);

namespace vrSymCanVers {
constexpr unsigned short kDefaultVersion = 31;
}

class vrSymmetry : public vrObject {
public:
    // Null subsets: all atoms and bonds; when either is given, the atoms of the bond subset
    // join the atom subset. Null colourings: none. Colourings are copied and sized to the
    // atom (or bond) count.
    vrSymmetry(const vrMolecule& mol, const unsigned& criteria, const vrSet* atoms, const vrSet* bonds,
               unsigned short version, const vrColoringData* atomColouring, const vrColoringData* bondColouring);
    // Each array given becomes one rainbow.
    vrSymmetry(const vrMolecule& mol, const unsigned& criteria, const vrSet* atoms, const vrSet* bonds,
               unsigned short version, const vrSetArray* atomColours, const vrSetArray* bondColours);
    vrSymmetry(const vrSymmetry&) = delete;
    vrSymmetry& operator=(const vrSymmetry&) = delete;
    ~vrSymmetry() override;

    // The perceived symmetry a molecule keeps for these criteria and version (what the service
    // gives). A molecule with a Kekule form shares the one the form keeps, since every step of
    // the perception reads the form alone: the form's own stereo perception, which the code
    // writer asks for, then finds it made instead of perceiving it again.
    static std::unique_ptr<vrSymmetry> KeptFor(const vrMolecule& mol, unsigned criteria, unsigned short version);

    // True when perceived; false past the time limit (TimedOut tells) or on incomplete rings. A
    // core error (an empty service slot among them) is thrown to the caller.
    bool Perceive(bool unused = false) const;
    bool IsPerceived() const;
    bool TimedOut() const;
    bool IsAvailable() const { return IsPerceived() && !TimedOut(); }

    const vrMolecule& GetStructure() const;
    const vrSet& ReducedAtoms() const;
    const vrSet& ReducedBonds() const;
    // -1 for an index out of range or without a number.
    int AtomsOrbitNumber(int atom) const;
    int BondsOrbitNumber(int bond) const;
    // The classes of two or more members.
    const vrSetArray& EquivalentAtoms() const;
    const vrSetArray& EquivalentBonds() const;
    const vrSet& AllEquivalentAtoms() const;
    const vrSet& AllEquivalentBonds() const;
    // The class holding it, or the empty set.
    const vrSet& AtomsEquivalentTo(int atom) const;
    const vrSet& BondsEquivalentTo(int bond) const;
    vrSet UniqueAtoms() const;
    const vrSet& FalseTetrahedralStereoAtoms() const;
    const vrSet& UnspecifiedButCapableStereoAtoms() const;
    const vrSet& FalseStereoDoubleBonds() const;
    // Overall: every class member but the lowest; else the same per fragment.
    const vrSet& ComputeRedundantAtoms(bool overall) const;
    // Fills the argument with a discrete partition; the object's classes stay.
    void CanonicalizeBySymmetry(vrOrbits& out);
    // The same discrete partition as positions: per atom the position of its cell, -1 for an
    // atom outside the partition; returns the number of cells. The object's classes stay.
    int CanonicalPositions(std::vector<int>& positions);
    // Tie-breaking works on the classes' own partition. A kept symmetry sets a copy of the
    // classes aside, so that a time limit that stops tie-breaking can put them back, and so
    // that classes nobody has asked for yet need not be composed first: the partition gets them
    // back once its cells are read, and a later question breaks the ties again (when tie-breaking
    // orders centres, the classes are composed first and the discrete partition stays for later
    // questions). One made for one canonical order and dropped with it calls this to keep no
    // copy, and such a time limit then leaves it no cells to answer; its classes, read from the
    // partition only when asked, are refused once its ties are broken (one perceived before the
    // call composes them now).
    void LetTieBreakingUseThePartition();
    // The canonical order last read from the cells above (atom map, atom order, bond order and
    // bond map), kept with them: a symmetry kept with its molecule is asked for it again for
    // every code. Null until kept, and while the cells are not at hand.
    // The four lists lie one after another in one block: one allocation per kept order.
    struct KeptOrder {
        enum List { kAtomMap, kAtomOrder, kBondOrder, kBondMap };
        std::vector<int> lists;
        size_t ends[4] = {};
        const int* Begin(List k) const { return lists.data() + (k == kAtomMap ? 0 : ends[k - 1]); }
        const int* End(List k) const { return lists.data() + ends[k]; }
    };
    const KeptOrder* GetKeptOrder() const;
    void KeepOrder(const std::vector<int>& atomMap, const std::vector<int>& atomOrder,
                   const std::vector<int>& bondOrder, const std::vector<int>& bondMap);

private:
    vrSymmetry(std::shared_ptr<vrSymm_Imp> imp, std::shared_ptr<const vrMolecule> form, const vrMolecule& mol);

    // A symmetry shared with a Kekule form keeps the form alive while it reads it, and runs the
    // molecule's time limit on the form when it is perceived again.
    std::shared_ptr<const vrMolecule> m_form;
    const vrMolecule* m_limitOf = nullptr;
    std::shared_ptr<vrSymm_Imp> m_imp;
};

// Fills the symmetry slot of vrServices: objects perceived at once, as the molecule caches
// them. Call it at start-up next to the ring and aromaticity installers.
void vrInstallSymmetryPerception();

// One stereocentre's four substituent slots seen against a partition: each slot's atom (-1
// empty) and the position of its class (-1 for an empty slot). Sequencing sorts the slots by
// class, highest first, with moves that keep the parity of the arrangement, so that the order
// still describes the centre's configuration; degeneracy counts the ties left and tied says
// whether there are any. Axial centres (a cumulene axis, a hindered biaryl) keep their ends:
// slots 0 and 1 hang on one end, 2 and 3 on the other. count is the number of slots holding
// an atom.
struct vrTetSequence {
    int slots[4] = {-1, -1, -1, -1};
    int classes[4] = {-1, -1, -1, -1};
    int degeneracy = 0;
    bool tied = false;
};
void vrSequenceTetSlots(vrTetSequence& sequence, bool axial, int count);

// Per bond of the molecule, the sum over the perceived rings holding it (all of whose bonds lie
// in the subset) of 2 to the ring size (0x80000000 from 32 on); 0 for a chain bond.
std::vector<unsigned> vrComputeRingMembershipCodes_Bonds(const vrMolecule& mol, const vrSet* bonds);
