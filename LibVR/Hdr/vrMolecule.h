#pragma once
// vrMolecule: the core molecule. It owns its atoms and bonds (two lists addressed by 0-based
// index; a slot may be empty until the molecule is compressed) and the data derived from them
// (connection table, aromaticity, stereo, tautomers), which are built on first request and
// dropped by every change notification. A molecule that is a component of a reaction names
// that reaction and tells it when it is renumbered or emptied.

#include "vrAtom.h"
#include "vrBond.h"
#include "vrMoleculeOrReaction.h"

#include <cstdint>
#include <memory>
#include <vector>

class vrAdj;
class vrAromaticityInfo;
class vrGraphicalStereo;
class vrStereo;
class vrTautomerAnalysis;

class vrMolecule : public vrMoleculeOrReaction
{
public:
    // Options of the connection-table analysis.
    using CtOptions = unsigned;
    static constexpr CtOptions kCtRepair = 0x1;             // mend missing atoms and unknown types
    static constexpr CtOptions kCtTolerateUndefined = 0x2;  // skip empty atom and bond slots
    static constexpr CtOptions kCtTolerateDuplicates = 0x20; // a second bond between two atoms warns

    // Perception options (one byte), taken from the settings when a molecule is made.
    enum : uint8_t {
        kPerceiveHaworth = 0x01,
        kPerceivePerspective = 0x02,
        kPerceiveFischer = 0x04,
        kPerceiveDoubleBondStereo = 0x08,
        kPerceiveHinderedBiaryls = 0x10,
        kSuppressWideStereo = 0x20,
        kRelativeStereoAndTidy = 0x40,
        kRelativeTetStereo = 0x80,
    };

    static const vrMolecule kEmptyMol;

    vrMolecule();
    vrMolecule(const vrMolecule& other);
    vrMolecule& operator=(const vrMolecule& other);
    ~vrMolecule() override;

    int ObjType() const override { return 7; }
    bool IsRxn() const override { return false; }
    void Modified() override;
    vrMoleculeOrReaction* CloneByTransfer() override;
    bool IsEmpty() const override { return m_atoms.empty(); }
    int GetNA() const override { return static_cast<int>(m_atoms.size()); }
    int GetNB() const override { return static_cast<int>(m_bonds.size()); }
    void Empty() override { Empty(true); }
    void Empty(bool notifyReaction);

    // A deep copy: every atom and bond is cloned through its own Clone. With options bit 0 the
    // connection table (and its rings, when built) comes along.
    vrMolecule* Clone(unsigned options) const;
    void CloneDerivedInfo(const vrMolecule& source, unsigned options);

    // The slot's object, or null for an empty slot; the index is not checked.
    vrAtom* GetAtom(int i) { return m_atoms[static_cast<size_t>(i)].get(); }
    const vrAtom* GetAtom(int i) const { return m_atoms[static_cast<size_t>(i)].get(); }
    vrBond* GetBond(int i) { return m_bonds[static_cast<size_t>(i)].get(); }
    const vrBond* GetBond(int i) const { return m_bonds[static_cast<size_t>(i)].get(); }

    static vrAtom* MakeAtom(int element, double x, double y, double z);
    static vrBond* MakeBond(int atom1, int atom2, vrBondCode code);
    // Appending takes ownership and returns the new index; call Modified() after the batch.
    int AddAtom(vrAtom* atom);
    int AddBond(vrBond* bond);
    // Deletes the slot's object and stores the given one; no notification.
    void ReplaceAtom(int i, vrAtom* atom);
    void ReplaceBond(int i, vrBond* bond);
    // New slots are empty; cut slots delete what they hold. Marks the molecule modified when
    // the length changes.
    void SetAtomListSize(int n);
    void SetBondListSize(int n);

    uint8_t GetPerceptionOptions() const { return m_perceptionOptions; }
    vrMoleculeOrReaction* GetOwningReaction() const { return m_owningReaction; }
    void SetOwningReaction(vrMoleculeOrReaction* reaction) { m_owningReaction = reaction; }

private:
    std::unique_ptr<vrAdj> m_adj;
    std::unique_ptr<vrAromaticityInfo> m_aromaticity;
    std::unique_ptr<vrGraphicalStereo> m_graphicalStereo;
    std::unique_ptr<vrStereo> m_stereo;
    std::unique_ptr<vrTautomerAnalysis> m_tautomers;
    vrMoleculeOrReaction* m_owningReaction = nullptr;
    uint8_t m_perceptionOptions = 0;
    std::vector<std::unique_ptr<vrAtom>> m_atoms;
    std::vector<std::unique_ptr<vrBond>> m_bonds;
};
