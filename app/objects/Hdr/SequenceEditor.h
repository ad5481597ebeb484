#pragma once
// Typing biopolymers: the document's sequence handler turns keys and typed names into residue
// atoms of a chain between two termini, and reads drawn chains back as backbones, residues,
// side chains, cross-links and rings.

#include "SequenceHandler.h"
#include "ShortestBondPath.h"
#include "ZVObjectSet.h"
#include "ZvPreferenceService.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Document;
class Page;
class ZVAtom;
class ZVBond;
class ZVObject;
class ZVText;
class ZVGroupLikeThing;
class ZVChemicalProperty;
class TrackingHandlerBase;

// Results of the key entries: handled, handled quietly, not the biopolymer tool, refused.
constexpr short kSeqHandled = 0;
constexpr short kSeqHandledQuietly = -128;
constexpr short kSeqNotBiopolymerTool = -50;
constexpr short kSeqRefused = -1;

// The biopolymer tool and its subtypes (the fragment's sequence types use the same numbers).
constexpr std::int32_t kBiopolymerTool = 38;
enum SequenceSubtype : std::int16_t {
    kSeqPeptide1 = 1,
    kSeqPeptide3 = 2,
    kSeqDNA = 3,
    kSeqRNA = 4,
    kSeqFreeText = 5,
};
constexpr std::int32_t kSeqTypeBiopolymer = 5;

// Atom types that make residue atoms: no exchange name, amino acid, DNA, RNA.
constexpr std::int32_t kResidueAtomFree = 120;
constexpr std::int32_t kResidueAtomPeptide = 121;
constexpr std::int32_t kResidueAtomDNA = 122;
constexpr std::int32_t kResidueAtomRNA = 123;

// ---- name lookup (free) ----

// The first "AA1" name, in hot key order, that begins (upper-cased) with the prefix.
std::string GetAminoAcidMatch(const std::string& prefix, const std::vector<Hotkey>& aminoAcids);
// The first nickname (dictionary order) that begins with the prefix and its attachment count;
// count is left alone when none does.
std::string GetNicknamesMatch(const std::string& prefix, int& count);
// Every nickname beginning with the prefix that has at least minimum attachment points.
std::vector<std::string> GetNicknamesMatches(const std::string& prefix, int minimum);

// ---- backbone perception helpers (free) ----

std::vector<ZVAtom*> GetOrderedSequenceTermini(ZVObjectSet<ZVAtom*>& candidates);
void FindTerminalAtoms(ZVObjectSet<ZVAtom*>& termini, const ZVObjectSet<ZVBond*>& excluded,
                       const std::vector<ZVObjectSet<ZVObject*>>& residues);
void GetTermini(ZVAtom* atom, const ZVAtom* internal, std::vector<ZVAtom*>& pair);
bool CompareObjectSets(const ZVObjectSet<ZVObject*>& a, const ZVObjectSet<ZVObject*>& b);
int NumAdjacentBondsInSet(const ZVAtom* atom, const ZVObjectSet<ZVBond*>& bonds);
bool CompareAtomsByTopLeft(const ZVAtom* a, const ZVAtom* b);

// Inverts the stereo bonds among the objects (hashed wedges and wedges trade places, hollow
// wedges become wedges); true when any bond changed.
bool InvertChirality(const ZVObjectSet<ZVObject*>& objects);
// The selection's groups and atoms, the groups completed with the fragments of the atoms.
void GetAtomsAndGroups(const ZvSelection& selection, ZVObjectSet<ZVGroupLikeThing*>& groups,
                       ZVObjectSet<ZVAtom*>& atoms);
// The command bodies: switch the selected residues between one- and three-letter names, or
// between their L and D forms.
void SwitchAminoAcidType(const ZvSelection& selection);
void SwitchAminoAcidStereo(const ZvSelection& selection);
// Registers commands 2055 "switchAminoAcidType" and 2066 "switchAminoAcidStereo" (start-up).
void RegisterSequenceCommands();
// Registers the factories of the sequence toolbars' residue, L/D, beta and edit-mode buttons
// (start-up, before the GUI description is read).
void RegisterResidueButtonFactories();

// The biopolymer tool's click on an atom, or with none on the atom under the point (empty space
// when there is none either).
std::shared_ptr<TrackingHandlerBase> TrackSequenceClick(Page* page, ZVAtom* atom,
                                                        const qk::PointTemplate3D<double>& point, int clicks,
                                                        bool shift, bool option, bool command, bool stillDown,
                                                        bool& handled);

// Takes cross-links and ring closures out of their atoms' bond lists for as long as it lives,
// so that a walk along the chain cannot take a short cut through them; they go back into the
// same places.
class DeleteAndRestoreBridgedBonds {
public:
    explicit DeleteAndRestoreBridgedBonds(const ZVObjectSet<ZVBond*>& bonds);
    virtual ~DeleteAndRestoreBridgedBonds();
    DeleteAndRestoreBridgedBonds(const DeleteAndRestoreBridgedBonds&) = delete;
    DeleteAndRestoreBridgedBonds& operator=(const DeleteAndRestoreBridgedBonds&) = delete;
    void RestoreBridges();

private:
    struct Taken {
        ZVBond* bond;
        int first;
        int second;
    };
    std::vector<Taken> m_taken;
};

class SequenceEditor : public SequenceHandler {
public:
    enum BiopolymerEditMode { kInsert = 0, kReplace = 1 };

    explicit SequenceEditor(Document* document);
    ~SequenceEditor() override;

    // ---- state ----
    ZVAtom* GetActiveSequenceResidue() const override { return m_active; }
    void SetActiveSequenceResidue(ZVAtom* residue) override;
    int GetBiopolymerEditMode() const override { return m_editMode; }
    void SetBiopolymerEditMode(int mode);
    Page* GetPage() const { return m_page; }
    void SetPage(Page* page) { m_page = page; }
    bool GetBeta() const { return m_beta; }
    void SetBeta(bool beta) { m_beta = beta; }
    int GetStereo() const { return m_stereo; }
    void SetStereo(int stereo) { m_stereo = stereo; }
    void InvalidateHotKeySequence() const;
    qk::RectTemplate<double> GetBounds() const;

    // ---- keys and residues ----
    short DoHotKey(char ch);
    short ProcessSpecialKeys(char ch);
    short EditBiopolymer(char ch);
    void UpdateBiopolymerResidueLabel(ZVAtom* residue, char ch);
    short ProcessResidue(std::string label, std::string text, std::int32_t type);
    short InsertResidue(const std::string& label, std::int32_t type);
    bool MoveToNextResidue();
    void MoveToNextResidueToReplace();
    short OnDeleteKey();
    void DeleteSequenceAtom(ZVAtom* residue) override;
    void EndBiopolymerEditing(ZVAtom* atom);
    void GetTerminiLabels(std::vector<std::string>& aliases, std::vector<std::string>& labels, bool& flag) const;
    void CreateSequenceTermini(const qk::PointTemplate3D<double>& point);
    void CheckIfTerminiShouldBeReplaced(ZVAtom* atom, int tokens);
    short WrapSequence();

    // ---- lookup and completion ----
    bool GetSequenceData(char key, std::string& label, std::string& text, std::int32_t& type) const;
    void GetAminoAcidLabels(std::string& label, std::string& text) const;
    void AutoComplete(ZVText* label, bool first);
    void UpdateLabel(const std::string& current, const std::string& completion);

    // ---- backbone perception ----
    std::vector<ZVAtom*> FindTermini(const ZVObjectSet<ZVObject*>& objects) const;
    void GetBackboneAtomsAndBonds(const ZVObjectSet<ZVBond*>& bridgedOrCyclic, const ZVObjectSet<ZVObject*>& objects,
                                  std::vector<ZVAtom*>& atoms, std::vector<ZVBond*>& bonds) const;
    void FindShortestPathBetweenTermini(const ZVObjectSet<ZVObject*>& objects, const ZVObjectSet<ZVAtom*>* avoid,
                                        std::vector<ZVAtom*>& atoms, std::vector<ZVBond*>& bonds) const;
    void GetDisconnectedSequenceSections(const ZVObjectSet<ZVObject*>& objects,
                                         std::vector<ZVObjectSet<ZVObject*>>& sections) const;
    // The bonds among the objects that bridge residues or close a cyclic sequence.
    static ZVObjectSet<ZVBond*> GetBridgedOrCyclicBonds(const ZVObjectSet<ZVObject*>& objects);
    // The sections of the objects without those bonds (all of them as one when there are none);
    // the bonds must be out of their atoms' lists meanwhile (DeleteAndRestoreBridgedBonds).
    std::vector<ZVObjectSet<ZVObject*>> GetSectionsWithout(const ZVObjectSet<ZVObject*>& objects,
                                                           const ZVObjectSet<ZVBond*>& taken) const;
    void GetObjectsInResidue(const std::vector<ZVAtom*>& backbone, ZVAtom* atom, ZVObjectSet<ZVObject*>& objects) const;
    void AddObjectsInResidue(std::vector<ZVObjectSet<ZVObject*>>& residues, ZVAtom* atom,
                             ZVObjectSet<ZVObject*>& objects) const;
    void GetBackboneAtomsWithinResidue(const std::vector<ZVAtom*>& backbone, const ZVObjectSet<ZVObject*>& objects,
                                       ZVObjectSet<ZVAtom*>& atoms, std::vector<ZVAtom*>& backboneWithin) const;
    std::vector<ZVObjectSet<ZVObject*>> GetSideChains(ZVObjectSet<ZVObject*>& objects,
                                                      const std::vector<ZVAtom*>& backbone,
                                                      const ZVObjectSet<ZVBond*>& barrierBonds) const;
    void CleanUpBridges(ZVFragment* fragment) override;
    void PerceiveBridgedBonds(const ZVObjectSet<ZVAtom*>& atoms) const;
    void PerceiveCyclicBonds(const ZVObjectSet<ZVAtom*>& atoms) const;

    // ---- residue commands ----
    void GetSingleAndTripleLetterMaps(std::map<std::string, std::string>& oneToThree,
                                      std::map<std::string, std::string>& threeToOne) const;
    void GetDAndLMaps(std::map<std::string, std::string>& lToD, std::map<std::string, std::string>& dToL) const;
    bool IsAminoAcidNameChangeable(const ZVAtom* atom) const;
    void SwitchAminoAcidType(ZVFragment* fragment, const ZVObjectSet<ZVAtom*>& atoms);
    void SwitchAminoAcidStereo(ZVFragment* fragment, const ZVObjectSet<ZVAtom*>& atoms);
    void GetBiopolymerBackboneSet(const ZvSelection& selection, ZVObjectSet<ZVObject*>& backbone);
    void SelectSequenceBackbone(const ZvSelection& selection);
    void MergeResidue(const ZvSelection& selection);

    // ---- layout ----
    // Lays the fragment's chain out along a line, wrapping and blocking by its residue counts;
    // 0 done, -1 when a section has no backbone. A backbone given is the first section's; the
    // vectors are empty on return.
    short CleanUp(ZVFragment* fragment, std::vector<ZVAtom*>& backbone, std::vector<ZVBond*>& bonds, bool zigZag,
                  bool keepInView);
    short CleanUp(ZVFragment* fragment, bool zigZag, bool keepInView);
    // The active residue's fragment, unless a caption is being edited on its page.
    short CleanUp(bool keepInView);
    void CleanUp(const ZvSelection& selection, bool zigZag, bool useFragmentStyle, bool keepInView) override;

    // The median bond length, the pitch of one-letter residues and of expanded ones.
    void DetermineSpacing(ZVFragment* fragment, double& L, double& gap, double& pitch) const;
    void UpdateFragmentBounds(ZVFragment* fragment) const;
    // An atom of an expanded residue: the residue's property stops following its atoms.
    void GetPropertiesToUpdate(std::set<ZVChemicalProperty*>& properties, ZVAtom* atom) const;
    // The atoms turned so that a to b lies along +x from the target, keeping its length.
    static void AlignResidueAlongBackbone(const qk::PointTemplate3D<double>& a, const qk::PointTemplate3D<double>& b,
                                          const qk::PointTemplate3D<double>& target, const ZVObjectSet<ZVAtom*>& atoms);
    // The oxygen of a carbonyl stands straight away from the line (below it when level).
    void CleanUpCarbonyl(ZVAtom* atom, const qk::PointTemplate3D<double>& baseline) const;
    void CleanUpPhosphate(ZVAtom* atom, const ZVObjectSet<ZVAtom*>& atoms) const;
    void CleanupTerminiAndSidechains(const std::vector<ZVAtom*>& backbone, bool zigZag) const;

    // ---- display styles ----
    // The expanded residues of a section for the style: straightened with perpendicular side
    // chains and explicit carbons (linear), or without those carbon labels (zig-zag). The
    // backbone bonds in rings are returned.
    void ModifySequenceDisplay(const ZVObjectSet<ZVObject*>& objects, bool zigZag, const std::vector<ZVAtom*>& backbone,
                               const std::vector<ZVBond*>& backboneBonds,
                               const std::set<ZVChemicalProperty*>& properties, ZVObjectSet<ZVBond*>& ringBonds);
    static void StoreOriginalBondTypeAndOrder(const ZVObjectSet<ZVBond*>& bonds);
    void CreateLinearDisplay(const std::vector<ZVAtom*>& backbone, const ZVObjectSet<ZVBond*>& ringBonds,
                             const ZVObjectSet<ZVObject*>& objects);
    static void AlignResiduesAlongBackbone(const std::vector<ZVAtom*>& backbone);
    static void MakeSidechainsPerpendicular(const std::vector<ZVAtom*>& backbone, const ZVObjectSet<ZVAtom*>& ringAtoms,
                                            double L);
    static void LabelExplicitCarbons(const ZVObjectSet<ZVAtom*>& ringAtoms, const ZVObjectSet<ZVAtom*>& atoms);
    static void UnlabelExplicitCarbons(const ZVObjectSet<ZVObject*>& objects);

    // ---- residue ends, numbers ----
    std::vector<ZVAtom*> FindResidueEndAtoms(const ZVChemicalProperty& residue) const override;
    void AssignResidueID(ZVFragment* fragment) override;
    void ShowBlockNumbers(ZVFragment* fragment, bool selectedOnly) override;
    void ShowBlockNumbers(const std::vector<ZVAtom*>& backbone, bool selectedOnly);

private:
    struct LayoutState;
    void IncrementCountsAndOffsets(LayoutState& s, ZVAtom* first, ZVAtom* last) const;
    void AlternateResidues(LayoutState& s, const ZVObjectSet<ZVObject*>& objects, const ZVObjectSet<ZVAtom*>& atoms,
                           ZVAtom* first, ZVAtom* last, ZVBond* firstBond, ZVBond* lastBond) const;
    void AdjustOverlaps(const ZVObjectSet<ZVObject*>& current, const ZVObjectSet<ZVObject*>& previous,
                        const std::vector<ZVAtom*>& within, const ZVObjectSet<ZVBond*>& ringBonds) const;
    void CleanUpBackboneRings(const ZVObjectSet<ZVObject*>& objects, const ZVObjectSet<ZVBond*>& ringBonds,
                              const std::vector<ZVAtom*>& backbone, const qk::PointTemplate3D<double>& baseline) const;
    void SetPositionOfLabel(const ZVObjectSet<ZVAtom*>& atoms, ZVAtom* first, ZVAtom* last) const;
    void PlaceExpandedResidue(LayoutState& s, const ZVObjectSet<ZVObject*>& objects, const ZVObjectSet<ZVAtom*>& atoms,
                              const std::vector<ZVAtom*>& within, const std::vector<ZVAtom*>& backbone);
    void AlignSequenceAtom(LayoutState& s, ZVAtom* atom, const ZVObjectSet<ZVAtom*>& atoms) const;
    void CleanSingleResidue(LayoutState& s, ZVAtom* atom, const ZVObjectSet<ZVAtom*>& atoms) const;
    void RepositionFragment(ZVFragment* fragment, ZVAtom* reference, const qk::PointTemplate3D<double>& referencePos,
                            const std::set<ZVChemicalProperty*>& properties, bool keepInView) const;
    // The index past the residue's backbone atoms from at (at least one further).
    static std::size_t NextResidueIndex(const std::vector<ZVAtom*>& backbone, std::size_t at,
                                        const std::vector<ZVAtom*>& within);

    bool IsBiopolymerTool() const;
    std::int16_t Subtype() const;
    Document* m_document = nullptr;
    Page* m_page = nullptr;
    ZVAtom* m_active = nullptr;
    int m_editMode = kInsert;
    bool m_beta = false;
    int m_stereo = 0;
};
