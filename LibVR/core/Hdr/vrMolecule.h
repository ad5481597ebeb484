#pragma once
// vrMolecule: the core molecule. It owns its atoms and bonds (two lists addressed by 0-based
// index; a slot may be empty until the molecule is compressed) and the data derived from them
// (connection table, valences, perception data, aromaticity, stereo, tautomers), which are
// built on first request and dropped by the change notifications: Modified() drops them all,
// OnChangeBonding() all but the connection table, OnChangeCoords() only what depends on the
// coordinates. A pointer to derived data dies at the next notification. A molecule that is a component of a reaction
// names that reaction and tells it when it is renumbered or emptied.

#include "vrAtom.h"
#include "vrBond.h"
#include "vrConstraint.h"
#include "vrMoleculeOrReaction.h"
#include "vrMoleculeProperty.h"
#include "vrSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class vrAdj;
class vrAlf;
class vrAromaticityInfo;
class vrGraphicalStereo;
class vrDelocAtom;
class vrPercep;
class vrQueryAtom;
class vrQueryBond;
class vrRingInfo;
class vrStereo;
class vrSymmetry;
class vrTautomerAnalysis;
class vrVal;

class vrMolecule : public vrMoleculeOrReaction {
public:
    // Options of the connection-table analysis.
    using CtOptions = unsigned;
    static constexpr CtOptions kCtRepair = 0x1;  // mend missing atoms and unknown types
    static constexpr CtOptions kCtTolerateUndefined = 0x2;  // skip empty atom and bond slots
    static constexpr CtOptions kCtTolerateDuplicates = 0x20;  // a second bond between two atoms warns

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
    const vrMolecule* GetNextComponent(const vrMolecule* previous) const override { return previous ? nullptr : this; }
    bool IsRxn() const override { return false; }
    // Drops every derived datum, clears "Validated" and "Normalized" and the derived flags.
    void Modified() override;
    vrMoleculeOrReaction* CloneByTransfer() override;
    bool IsStructureViable(ViableFlags flags, vrErr** errors) const override;
    bool IsEmpty() const override { return m_atoms.empty(); }
    int GetNA() const override { return static_cast<int>(m_atoms.size()); }
    int GetNB() const override { return static_cast<int>(m_bonds.size()); }
    void Empty() override { Empty(true); }
    void Empty(bool notifyReaction);

    // Options of Clone and CloneDerivedInfo.
    static constexpr unsigned kCloneConnectionTable = 0x1;  // with its rings, when built
    // With the connection table: the drawn-stereo and final stereo perceptions, when built, so
    // that a prepared copy is not perceived again.
    static constexpr unsigned kCloneStereo = 0x2;
    // With the connection table and its rings: the valences, the perception data and the
    // aromaticity (not its symmetry perceptions), when built.
    static constexpr unsigned kClonePerception = 0x4;

    // A deep copy: every atom and bond is cloned through its own Clone, and the derived data
    // the options name come along.
    vrMolecule* Clone(unsigned options) const;
    // Gives this molecule, a copy of the source that nothing has changed since, copies of the
    // source's derived data that the options name, bound to this molecule.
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

    // Query atoms and bonds. The static makers return objects in no molecule yet; the
    // conversions replace the slot's object (deleting the old one) without marking the
    // molecule changed, which is the caller's business.
    static vrQueryAtom* MakeQueryAtom(int element);
    static vrQueryAtom* MakeQueryAtom(const vrAtom& atom);
    static vrQueryBond* MakeQueryBond();
    // An atom that is already a query atom comes back unchanged.
    vrQueryAtom* ConvertToQueryAtom(int atom);
    // A list atom becomes carbon and a flexible or any charge becomes 0.
    void ConvertToNonQueryAtom(int atom);
    vrQueryBond* ConvertToQueryBond(int bond);

    // Delocalized systems. The static maker returns an atom of charge 0 in no molecule yet.
    static vrDelocAtom* MakeDelocAtom(const vrSet& bonds);
    // Appends a delocalized-system atom over the bonds (the set sized to the bond count) and
    // returns its index; an empty set or a bond beyond the list reports "Bond list is out of
    // range" and gives -1. The molecule is not marked changed.
    int AddDelocalizedSystem(const vrSet& bonds, int charge, vrErr** errors);

    // The constraints, in the order they were added.
    const std::vector<vrConstraint>& GetConstraints() const { return m_constraints; }
    std::vector<vrConstraint>& GetConstraints() { return m_constraints; }
    void AddConstraint(const vrConstraint& c) { m_constraints.push_back(c); }

    // The bracket properties (polymers, mixtures, multiple groups ...), owned.
    const vrMoleculePropertyList& GetProperties() const { return m_properties; }
    vrMoleculePropertyList& GetProperties() { return m_properties; }
    void AddProperty(vrMoleculeProperty* property) { m_properties.emplace_back(property); }
    // A multiple group with a count other than 1, at the top or directly nested.
    bool HasStoichiometry() const;
    bool HasNonStoichiometryMoleculeProperty() const;
    // Removes the multiple groups at the top with what they hold; nested ones go when empty and
    // else count 1.
    void ClearStoichiometry();

    // Bond codes changed but not which atoms are bonded: all derived data but the connection
    // table go; the "Validated" and "Normalized" flags stay.
    void OnChangeBonding();
    // Only coordinates changed: the stereo perceptions and symmetry go, and the connection
    // table answers its coordinate questions afresh.
    void OnChangeCoords();

    // Derived data, built on first request and cached. The connection table reports through
    // the two sinks; every other getter asks for it with kvrErrThrow and kvrErrDiscard, so a
    // molecule that makes no sense throws. A table that cannot be built gives null.
    vrAdj* GetAdjInfo(vrErr** errors = kvrErrThrow, vrErr** warnings = kvrErrDiscard, CtOptions options = 0,
                      bool* changed = nullptr) const
    {
        if (m_adj) [[likely]]
            return m_adj.get();
        return BuildAdjInfo(errors, warnings, options, changed);
    }
    // The connection table when it is built, else null; builds nothing.
    const vrAdj* PeekAdjInfo() const { return m_adj.get(); }
    // The other derived data as held, else null; build nothing (used by the text dump).
    const vrVal* PeekValenceInfo() const { return m_val.get(); }
    const vrAromaticityInfo* PeekAromaticityInfo() const { return m_aromaticity.get(); }
    const vrGraphicalStereo* PeekGraphicalStereo() const { return m_graphicalStereo.get(); }
    const vrStereo* PeekStereo() const { return m_stereo.get(); }
    const vrTautomerAnalysis* PeekTautomerAnalysis() const { return m_tautomers.get(); }
    // The explained text dump on vrOut in the C numeric locale (flags of vrStrDump_Mol), then a
    // line of dashes; nothing while dumps are switched off.
    using vrMoleculeOrReaction::Dump;
    void Dump(unsigned flags, int rgroupArgument) const override;
    vrRingInfo* GetRingInfo(int perceptionType) const;
    bool HasRingInfo() const;
    vrAlf* GetAlphaInfo(bool expanded) const;
    vrAlf* GetAlphaSets() const { return GetAlphaInfo(false); }
    bool HasAlphaInfo() const;
    vrVal* GetValenceInfo() const { return m_val ? m_val.get() : BuildValenceInfo(); }
    vrPercep* GetPD() const;
    vrGraphicalStereo* GetGraphicalStereo() const
    {
        return m_graphicalStereo ? m_graphicalStereo.get() : BuildGraphicalStereo();
    }
    // A request made while the datum is being built throws error 2020.
    vrAromaticityInfo* GetAromaticityInfo() const
    {
        return m_aromaticity ? m_aromaticity.get() : BuildAromaticityInfo();
    }
    // As GetAromaticityInfo, but an error goes to the sink and the answer is null.
    vrAromaticityInfo* GetAromaticityInfo_Safe(vrErr** errors) const;
    // Builds the drawn-stereo perception first.
    vrStereo* GetStereo() const { return m_stereo ? m_stereo.get() : BuildStereo(); }
    vrSymmetry* GetSymmetry(unsigned options, unsigned short version) const;
    // The slot of the form in which symmetry, canonical order and CIP perceive the molecule
    // (vrIdentityForm, vrSymmetry.h, fills it): derived data like the rest, dropped by every
    // notification, so that the form's own perceptions are made once per state of the molecule.
    // Holders share the form, which outlives the slot while they keep it.
    struct IdentityFormSlot {
        std::shared_ptr<const vrMolecule> form;  // null: the molecule is its own form
        bool made = false;
    };
    IdentityFormSlot& GetIdentityFormSlot() const { return m_identityForm; }
    // Without keep, an analysis made under other tautomer settings is rebuilt and the molecule
    // is no longer "Normalized".
    vrTautomerAnalysis* GetTautomerAnalysis(bool keep) const;

    // Aromaticity, answered by the aromaticity data.
    bool IsBondAromatic(int bond) const;
    bool IsBondAromaticOrGraphicallyDeloc(int bond) const;
    bool IsBondCyclicallyAlternating(int bond) const;
    bool IsBondCyclicallyAlternatingOrGraphicallyDeloc(int bond) const;
    const vrSet& GetAromaticBonds() const;
    const vrSet& GetAromaticOrGraphicallyDelocBonds() const;
    const vrSet& GetCyclicallyAlternatingBonds(bool realBondsOnly) const;
    const vrSet& GetCyclicallyAlternatingOrGraphicallyDelocBonds() const;

    // Neighbours, as new sets. Once the alpha sets exist they answer; before, the bond list is
    // scanned, so these are safe while the molecule is still being put together.
    vrSet Alpha_AA(int atom) const;
    vrSet Alpha_AB(int atom) const;
    vrSet Alpha_BA(int bond) const;
    vrSet Alpha_BB(int bond) const;
    vrSet Alpha_AA(const vrSet& atoms) const;
    vrSet Alpha_AB(const vrSet& atoms) const;
    vrSet Alpha_BA(const vrSet& bonds) const;

    // ---- Structural editing and renumbering (vrMoleculeEdit.cpp) ----
    // Index maps are old-to-new vectors with -1 for a removed item. A caller that passes a map
    // already holding entries to DeleteAB or Compress gets it composed with the new one.
    using MoveDirective = int;
    static constexpr MoveDirective kMoveAtoms = 1;  // any other value copies
    using MergeOptions = unsigned;
    static constexpr MergeOptions kMergeKeepUnmodified = 0x1;  // no Modified() at the end
    static constexpr MergeOptions kMergeRescale = 0x2;  // to this molecule's bond length

    // The given atoms of the source (in ascending order) and the given bonds, or without bonds
    // the bonds joining the atoms; the perception options come along, name, flags, R-groups and
    // constraints do not. Old-to-new maps have the source's lengths; new-to-old maps one entry
    // per copied item.
    vrMolecule(const vrMolecule& source, const vrSet& atoms, const vrSet* bonds = nullptr,
               std::vector<int>* atomMap = nullptr, std::vector<int>* bondMap = nullptr,
               std::vector<int>* newToOldAtoms = nullptr, std::vector<int>* newToOldBonds = nullptr);
    // As above; with transfer the atoms and bonds are moved out of the source, whose slots are
    // left empty for the caller to compress.
    vrMolecule(vrMolecule& source, const vrSet& atoms, const vrSet* bonds, std::vector<int>* atomMap,
               std::vector<int>* bondMap, std::vector<int>* newToOldAtoms, std::vector<int>* newToOldBonds,
               bool transfer);

    // Appends the other molecule's atoms (all, or the subset) and its bonds (all, or those
    // joining the subset); the maps are the other molecule's old-to-new maps.
    void Merge(vrMolecule& other, MoveDirective move, std::vector<int>* atomMap = nullptr,
               std::vector<int>* bondMap = nullptr, const vrSet* subset = nullptr, MergeOptions options = 0);
    // Deletes the bonds (with adjacentBonds also every bond at a deleted atom) and the atoms;
    // with compress the empty slots go.
    void DeleteAB(const vrSet& atoms, const vrSet& bonds, AdjacentBondsDirective adjacentBonds,
                  CompressionDirective compress, std::vector<int>* atomMap = nullptr,
                  std::vector<int>* bondMap = nullptr);
    // Removes empty slots and bonds that name an empty atom slot; true when something went.
    bool Compress(std::vector<int>* atomMap = nullptr, std::vector<int>* bondMap = nullptr);
    // Moves every atom and bond to its new index and tells everything that holds indices. The
    // maps send distinct slots to distinct indices. With keepStereo the non-graphical stereo
    // codes are adjusted to the new neighbour order.
    void RemapAb(const std::vector<int>& atomMap, const std::vector<int>* bondMap, bool keepStereo);
    // Exchanges the base parts, atoms, bonds, properties, constraints and every derived datum;
    // the perception options and the owning reaction stay.
    void Swap(vrMolecule& other);
    // Multiplies the coordinates of the atoms (null: all) by the factor; no notification.
    void Scale(double factor, const vrSet* atoms);
    using vrMoleculeOrReaction::Scale;

    // Atoms whose element is the type (or in the set of types), list atoms allowing it, and,
    // with includeSuperatoms, superatoms holding a match. With a result set it is filled with
    // every match; without, the answer comes at the first match.
    bool GetAtomsOfType(int type, vrSet* result, bool includeSuperatoms) const;
    bool GetAtomsOfType(const vrSet& types, vrSet* result, bool includeSuperatoms) const;
    vrSet GetAtomsOfType(int type, bool includeSuperatoms) const;
    vrSet GetAtomsOfType(const vrSet& types, bool includeSuperatoms) const;

    // what bit 0: the "Highlighted" marks, bit 1: the "Colored" marks of the atoms and bonds.
    virtual void SetColors(const vrSet* atoms, const vrSet* bonds, unsigned what, bool on);

    // Passed to every atom, property and constraint; they do not move atoms or bonds.
    bool MightChangeExternalAtomNumbering() const;
    bool MightChangeExternalBondNumbering() const;
    bool OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew);
    bool OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew);
    bool OnChangeExternalAtomNumbering(int atom, const vrSet& replacement);
    bool OnChangeExternalBondNumbering(const std::vector<int>& oldToNew);
    // ---- end of structural editing ----

    // Checks the molecule (flags of vrValidationPacket) and, with the repair flag, patches it
    // pass after pass; repairs are noted in the notes sink. "Validated" is set by a clean
    // check with flags 0 and makes the next call return at once.
    bool Validate(unsigned flags, vrErr** errors, vrErr** notes, bool* modified = nullptr) override;

    // The SMILES text; a failure of the writer goes to the sink and gives "".
    std::string GetSMILES(unsigned options, vrErr** errors) const override;
    // The formula text (from the formula cache); with bracket properties other than multiple
    // groups, each bracket's formula in "[" "]" with its display text, left to right, then the
    // atoms in no bracket. The first flag has no effect; the short form has both options on.
    std::string GetFormulaString(bool unused, std::vector<unsigned char>* styles, bool option1,
                                 bool option2) const override;
    std::string GetFormulaString(std::vector<unsigned char>* styles) const;

    uint8_t GetPerceptionOptions() const { return m_perceptionOptions; }
    vrMoleculeOrReaction* GetOwningReaction() const { return m_owningReaction; }
    void SetOwningReaction(vrMoleculeOrReaction* reaction) { m_owningReaction = reaction; }

private:
    // Keeps the non-graphical stereo codes of atoms and bonds right under a renumbering.
    void AdjustStereoForRemap(const std::vector<int>& atomMap);
    // Drops what was perceived from the bonds (valences, aromaticity, perception, stereo,
    // tautomers, the identity form); the connection table itself stays.
    void DropBondingPerception();
    // Builds the connection table GetAdjInfo gives (reports as it says).
    vrAdj* BuildAdjInfo(vrErr** errors, vrErr** warnings, CtOptions options, bool* changed) const;
    // Build what the getters of the same names give once it is not held (the held datum comes
    // back in line: the identity roads ask for it per atom and bond).
    vrVal* BuildValenceInfo() const;
    vrGraphicalStereo* BuildGraphicalStereo() const;
    vrAromaticityInfo* BuildAromaticityInfo() const;
    vrStereo* BuildStereo() const;

    // The derived data are a cache: the read-only getters fill them.
    mutable std::unique_ptr<vrAdj> m_adj;
    mutable std::unique_ptr<vrVal> m_val;
    mutable std::unique_ptr<vrAromaticityInfo> m_aromaticity;
    mutable std::unique_ptr<vrPercep> m_percep;
    mutable std::unique_ptr<vrGraphicalStereo> m_graphicalStereo;
    mutable std::unique_ptr<vrStereo> m_stereo;
    mutable IdentityFormSlot m_identityForm;
    mutable bool m_buildingAromaticity = false;
    mutable bool m_buildingStereo = false;
    mutable std::unique_ptr<vrTautomerAnalysis> m_tautomers;
    mutable int m_tautomerFlagsAndVersion = 0;  // the settings word the analysis was made under
    vrMoleculeOrReaction* m_owningReaction = nullptr;
    uint8_t m_perceptionOptions = 0;
    std::vector<std::unique_ptr<vrAtom>> m_atoms;
    std::vector<std::unique_ptr<vrBond>> m_bonds;
    std::vector<vrConstraint> m_constraints;
    vrMoleculePropertyList m_properties;
};

// The index of a bond joining a and b in either direction, or -1.
int vrFindBond(const vrMolecule& mol, int a, int b);
// Moves the bond's end from oldAtom to newAtom. With markDoubleBonds (and a partner atom) the
// double bonds at the new atom and the partner are drawn as Either and the answer is null;
// otherwise the bond. An empty slot gives null. The molecule is not marked modified.
vrBond* vrChangeBondedAtom(vrMolecule& mol, int bond, int oldAtom, int newAtom, bool markDoubleBonds);
