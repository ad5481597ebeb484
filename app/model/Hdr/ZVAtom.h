#pragma once
// An atom of a structure on a page: a point with an optional label, its bonds, its query,
// stereo and numbering properties. The same class stands for hydrogen dots and dashes, external
// connection points (attachment points, polymer beads, residues, termini) and multi-centre nodes;
// the atom type tells them apart and holds the alignment of a label.
//
// Atoms are made by Page::MakeZVAtom; their deletion is the deletion code's (ObjectDeletion.cpp).

#include "ZVObject.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class AtomBondTable;
class CMultiCenterNode;
class LabelParserDerived;
class ZVChemicalProperty;
class ZVBond;
class ZVText;

// Kind of atom and label alignment in one code.
enum AtomTypeCode : std::int32_t {
    kAtomPlain = 1,
    kAtomLabelLeft = 7,
    kAtomLabelCentered = 8,
    kAtomLabelRight = 9,
    kAtomHydrogenDot = 10,
    kAtomHydrogenDash = 11,
    kAtomLabelAbove = 13,
    kAtomLabelBelow = 14,
    kAtomLabelAuto = 15,
    kAtomExternalConnection = 16,
    kAtomMultiCenter = 17,
    kAtomLabelBest = 126,
};

// The exchange format's kinds of external connection point.
enum ExternalConnectionCode : std::int32_t {
    kConnectionUnspecified = 0,
    kConnectionDiamond = 1,
    kConnectionStar = 2,
    kConnectionPolymerBead = 3,
    kConnectionWavy = 4,
    kConnectionResidue = 5,
    kConnectionPeptide = 6,
    kConnectionDNA = 7,
    kConnectionRNA = 8,
    kConnectionTerminus = 9,
    kConnectionResidueLike = 10,
    kConnectionNucleotideFromLabel = 11,
};

// Undo labels of the atom's steps.
inline constexpr std::int32_t kUndoLabelNothing = 200;
inline constexpr std::int32_t kUndoLabelLabelAndParser = 207;
inline constexpr std::int32_t kUndoLabelAtomType = 213;
inline constexpr std::int32_t kUndoLabelMultiCenterType = 248;

// The label display values of the exchange format to the type code (above 6: automatic).
std::int32_t ConvertZVXLabelDisplay(std::int32_t display);
// The type code to a label display value; every type that is no alignment gives 0 (automatic).
std::int32_t ConvertZelvaneAtomType(std::int32_t type);

class ZVAtom : public ZVObject {
public:
    explicit ZVAtom(Page* page);
    // Deletes the label unless it is marked deleted (an undo step then holds it).
    ~ZVAtom() override;

    // ---- the model ----

    // Its bonds, in the order they were attached.
    virtual const std::vector<ZVBond*>& GetBonds() const { return m_bonds; }
    std::vector<ZVBond*>& Bonds() { return m_bonds; }
    // The label text, or null.
    virtual ZVText* GetLabel() const { return m_label; }
    // Takes the label over (null drops the present one without deleting it).
    void AdoptLabel(ZVText* label) { m_label = label; }
    // The atom has a label with non-empty text.
    virtual bool IsLabeled() const;
    // 1 plain atom ... 16 external connection point, 17 multi-centre node (AtomTypeCode).
    virtual std::int32_t GetAtomType() const { return m_type; }
    // Stores the type without any of SetType's consequences.
    void StoreAtomType(std::int32_t type) { m_type = type; }
    // The kind of external connection point (ExternalConnectionCode).
    virtual std::int32_t GetExternalConnectionType() const { return m_connection; }
    void StoreExternalConnectionType(std::int32_t kind) { m_connection = kind; }
    // Type 16 of kind 0, 1, 2 or 4: a point numbered within its group.
    bool IsAttachmentPoint() const;

    // The atom carries a query property other than its default.
    virtual bool UsesProperties() const;
    // The query tag's text ("U3HR": substituents up to 3, no implicit hydrogens, ring bonds as
    // drawn); true when it is not empty.
    bool UsesProperties(std::string& text) const;
    // The query fields back to their defaults.
    void SetDefaultProperties();

    // Query fields (their meanings are those of the exchange format's atom).
    struct QueryFields {
        std::int32_t substituentKind = 0;
        std::int8_t substituentCount = 0;
        bool implicitHydrogensAllowed = true;
        std::int8_t ringBondCount = -1;
        std::int8_t unsaturation = 0;
        std::int8_t reactionChange = 0;
        std::int8_t reactionStereo = 0;
        std::int8_t translation = 0;
        std::int8_t isotopicAbundance = 0;
        std::int8_t abnormalValence = 0;
        ZVText* altGroup = nullptr;
        std::int32_t enhancedStereoType = 0;
        std::int16_t enhancedStereoGroup = 0;
        bool operator==(const QueryFields&) const = default;
    };
    const QueryFields& GetQueryFields() const { return m_query; }
    QueryFields& QueryFieldsForEdit() { return m_query; }

    std::int32_t GetCIPStereo() const { return m_cip; }
    // Stores a newly perceived descriptor; redraws only when the shown text changes.
    void SetCIPStereo(std::int32_t descriptor);
    // Without undo or redraw (undo steps put it back).
    void StoreCIPStereo(std::int32_t descriptor) { m_cip = descriptor; }
    bool GetStereoDefinedByDrawing() const { return m_stereoDefinedByDrawing; }
    void SetStereoDefinedByDrawing(bool defined) { m_stereoDefinedByDrawing = defined; }
    CMultiCenterNode* GetMultiCenterNode() const { return m_node; }
    void SetMultiCenterNode(CMultiCenterNode* node) { m_node = node; }

    // The number text and the residue id text; setting either records the old text.
    virtual const std::string& GetAtomNum() const { return m_atomNum; }
    virtual void SetAtomNum(const std::string& text);
    virtual const std::string& GetResidueID() const { return m_residueID; }
    virtual void SetResidueID(const std::string& text);
    // Mirrors the structure inside the label: the hashed and solid wedges of the parser's bond
    // table and of a contracted label's hidden bonds swap, hollow wedges become solid ones. The
    // atom's own bonds stay as drawn. Records the step; true when some bond changed.
    virtual bool InvertChirality();

    // Changes the type (116 to 125 ask for a connection point of kind 1 to 10), with undo.
    void SetType(std::int32_t type, std::int32_t connection);
    void SetColor(const ZVColor& color) override;
    bool SurvivesWithNoBonds() const;
    void SurvivesWithNoBonds(bool survives) { m_survivesWithoutBonds = survives; }
    // Puts both atoms into one group: the smaller group joins the larger.
    void MergeGroups(ZVAtom* other);
    void SetGroupWithUndo(ZVGroupLikeThing* group) override;
    bool CanBeInFragment() const override { return true; }
    // The settings an atom takes depend on its type and on its being a residue.
    bool ValidSetting(ZVXDatumID id) const override;
    bool IsSubselectable(const SubIndex&) const override { return IsLabeled(); }

    // ---- labels and structure ----

    // The label names exactly one element symbol.
    bool LabelHasSingleElement() const;
    // The atom is that element: unlabelled atoms are carbon; a label must parse to one heavy
    // atom of the element (with hydrides, hydrogens around it are allowed).
    bool IsElement(int element, bool allowHydrides) const;
    // No label, or a label that says nothing but carbon.
    // Not const: it may parse the label.
    bool IsPlainCarbon();
    // The point of the label character a bond attaches to (the atom's position without a label
    // or for a null bond).
    Point CharPoint(int charIndex) const;
    Point CharPoint(const ZVBond* bond) const;
    // The attachment character of the bond at this atom (-1 when the bond is not its).
    int AttachmentCharOf(const ZVBond* bond) const;
    // The hidden atom of a contracted label that an outside bond attaches to.
    ZVAtom* GetInternalAtomForExternalBond(const ZVBond* bond) const;
    ZVAtom* GetInternalAtomForExternalBondWithoutMap(const ZVBond* bond) const;

    // ---- making and aligning labels (ZVAtomLabelMaking.cpp) ----

    // Makes the atom's label, a copy of the model when given (the model's atom type comes
    // along), else with the document's label defaults.
    ZVText* MakeLabel(const ZVText* model);
    // Sets the label text, making a label when the atom has none or an empty one.
    void SetLabel(const std::string& text);
    // Parses the label afresh; what is no element, nickname, generic nickname or anonymous
    // alternative group is taken as a fragment.
    void RegenerateDerivedParser() const;
    // Gives the atom the label of the page's last labelled atom (beeps when there is none).
    void RepeatLabel();
    // Keeps the bonds' attachment characters within a label of the length: a residue's first
    // bond at the first character, its second at the last, others in the middle.
    void CheckBondAttachments(int length);
    // The automatic alignment for the label (AtomTypeCode), stored in the label when no bond
    // attaches at a particular character.
    std::int32_t SetupPositionForLabel(ZVText* label) const;
    std::int32_t GetBestLabelPosition() const;
    // Where the label is anchored: beside the atom towards the middle of a lone double bond.
    Point GetLabelPoint() const;
    // Sets the label from a nickname or other text and shows the alias instead when it differs;
    // a "D-" prefix asks for the mirror image of the nickname's structure.
    void SetAlias(std::string text, std::string alias, bool display);

    // ---- contracted labels (ZVAtomContracted.cpp) ----

    // Hidden atom of the label to the outside bond that leaves the label there.
    using ECMap = std::vector<std::pair<ZVAtom*, ZVBond*>>;
    // Folds the page's objects from the z-position to the end into the label's hidden
    // structure.
    void IntegrateIntoContractedLabel(Page& page, std::size_t firstIndex, const AtomBondTable* table);
    // Matches the attachment points with the atom's bonds: a residue's nitrogen and carbonyl
    // (a nucleotide's phosphate and oxygen) take the bonds to its neighbours, the others the
    // remaining bonds in order.
    ECMap ConstructEcMap(const std::vector<ZVAtom*>& points) const;
    // Maps the point to the bond (kept in drawing order), takes the bond out of the unassigned
    // ones and clears it.
    static void AddExternalConnection(ECMap& map, ZVAtom* point, ZVBond*& bond, std::vector<ZVBond*>& unassigned);
    // A wedge among the label's parsed bonds, its hidden bonds or the atom's own bonds.
    bool HasStereoBonds() const;
    // After an outside bond of a residue went: its unconnected attachment points become "OH" on
    // carbonyl carbons or leave the hidden structure.
    void AdjustAttachmentsInLabel();
    // The label's hidden structure has groups that leave as termini when it bonds (never on a
    // terminus itself).
    bool ContainsLeavingGroup() const;
    // Moves each leaving group out as a terminus bonded to the atom; the hidden atom becomes an
    // attachment point mapped to the new bond. Nothing on an atom with exactly two bonds. True
    // when a group moved.
    bool ReplaceLeavingGroups();
    // A terminus with one bond, unless that bond comes from an attachment point.
    bool IsLeavingGroup() const;
    // Sprouts red attachment points (or, with useLabel, one atom labelled label) until the atom
    // has as many new neighbours as the model has bonds, when its free valences allow the model's
    // bond orders less count. True when an atom was added.
    bool AddTentativeAttachmentPoint(const ZVAtom& model, int count, const std::string& label, bool useLabel);

    // ---- label hydrogens and settings (ZVAtomLabelHydrogens.cpp, ZVAtomSettings.cpp) ----

    // Rewrites the hydrogens written in the label to what the valence asks for (count > 0 forces
    // a count). With an attachment index the label stays and only the index is moved to where
    // its character will be. True when the label is unusable or a forced count was written.
    bool AdjustHydrogensInLabel(std::int8_t* attachment, int count, const ZvSelection* selection);
    // Adds or removes the automatic "C" label after the carbon-label settings.
    void AdjustTerminalCarbonDisplay();
    void SetDrawSetting(ZVXDatumID id, const ZVVariant& value) override;

    // ---- new-bond directions (ZVAtomNewBond.cpp) ----

    // Some bond attaches to a label character above 0; zeroAttached is set when one attaches
    // to character 0.
    bool HasMultiAttachedLabel(bool* zeroAttached) const;
    // The label character under the point (-1 for none or for the character that stands for
    // the atom) and its centre, else the atom's position.
    void GetHitAtomPos(const Point& point, int& charIndex, Point* hitPoint) const;
    // The middle of the widest free sector round the atom among its bonds and the extra angles,
    // avoiding the opposites of its multiple bonds; gap receives its width.
    double FindLargestAngle(double* gap, const std::vector<double>* extraAngles) const;
    // Where a new bond (or other object) of the length goes from the atom when the user points
    // at point: straight down from a lone atom, the zigzag from a chain end, the free side of a
    // label character, else the widest gap.
    void CalcBestPosition(const Point& point, double length, int& charIndex, Point& position, int order,
                          const std::vector<double>* extraAngles) const;
    // The same snapped to the nearest axis direction.
    void CalcLonePairBestPosition(const Point& point, double length, int& charIndex, Point& position, int order,
                                  const std::vector<double>* extraAngles) const;

    // ---- residues and termini ----

    virtual bool IsResidue() const;
    bool IsPeptide() const;
    bool IsNucleotide() const;
    bool IsCys() const;
    bool IsSingleLetterResidue() const;
    // Joining atoms of expanded residues.
    bool IsCarbonyl() const;
    bool IsPhosphate() const;
    bool IsTerminus() const;
    ZVAtom* GetAdjacentTerminus() const;
    bool IsAdjacentToTerminus() const { return GetAdjacentTerminus() != nullptr; }
    ZVBond* GetBondToAdjacentHead() const;
    ZVBond* GetBondToAdjacentTail() const;
    // The "Residue" property whose basis holds the atom, or null.
    ZVChemicalProperty* GetExpandedResidue() const;
    bool IsInExpandedPeptide() const;
    bool IsInExpandedNucleotide() const;
    bool HasAtomNumber() const;
    bool HasResidueID() const;
    bool ShouldShowTerminus() const;
    bool WillDraw() const override;
    // Rewrites the text of a peptide terminus after the setting "AminoAcidTermini".
    void AdjustSequenceTerminiDisplay();

    // ---- tags and tips (ZVAtomTags.cpp) ----

    // Recomputes the query, stereo, enhanced-stereo, number and residue-id tags and places every
    // shown tag round the atom.
    void CalcTags() const;
    // No tag to make, drop or place: the atom has none and its settings show none.
    bool ShowsNoTags() const;
    // The CIP descriptor is shown (never on a residue; by preference in a view-only document).
    bool StereoShowing() const;
    // Removing a query, stereo, enhanced-stereo or number tag clears what it showed.
    void SetTag(const std::string& kind, ZVObjectTag* tag, bool add) override;
    // The five computed tags are hidden by switching their settings off.
    void HideTag(ZVObjectTag* tag) override;
    Rect GetTagRect(const std::string& text, double width, double* angle, std::vector<double>* angles,
                    std::vector<ZVText*>* placed) const override;
    void GetTipStrings(std::vector<std::string>& lines) const override;

    // ---- change propagation, position and transforms ----

    void Invalidate() const override;
    // Validates the label and recomputes the tags.
    void Validate() const override;
    void InvalAlphaBonds() const;
    void ValidateAlphaBonds() const;
    void InvalBetaBonds() const;
    void ValidateBetaBonds() const;
    void Modified() const;
    void ModifiedAttachment() const;
    void ModifiedBonds(const ZVBond* except) const;
    // The whole structure's area redrawn.
    void ModifiedStructure() const;
    void ChemistryChanged() override;
    Point GetPos() const override { return m_position; }
    void SetPos(const Point& position) override;
    // Stores the position when it differs; nothing else.
    virtual void SetRawPosition(const Point& position);
    void Flip(FlipType kind, const Point& centre, bool flipZ) override;
    void Flatten() override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    void Transform(const qk::MatrixTemplate3D<double>& m) override;
    bool CanFlip() const override { return false; }
    bool CanRotate() const override { return false; }
    bool CanScale() const override { return m_connection == kConnectionPolymerBead; }
    bool CanBeFlattened() const override { return m_position.z != 0; }
    bool CanRotate3D() const override { return true; }
    // The atoms reached over bonds that are neither excluded nor bridged or cyclic.
    ZVObjectSet<ZVAtom*>* GetAtomsConnectedTo(ZVObjectSet<ZVAtom*>* atoms, const ZVObjectSet<ZVAtom*>* stopAtoms,
                                              const ZVObjectSet<ZVBond*>* excludedBonds) const;
    virtual void GetAtomsInSameStructure(ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVAtom*>& barrier,
                                         const ZVObjectSet<ZVBond*>& skipped) const;
    bool AnyBondLassoed() const;

    // ---- drawing (ZVAtomDraw.cpp) ----

    // Only hydrogen dots and dashes, connection points, multi-centre nodes and shown map
    // numbers draw shapes; labels, ranks, stars and tags draw in the text pass.
    bool DrawWithGraphic() const override;
    bool DrawWithNonGraphic() const override;
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawNonGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void DrawNonGraphicPS(PostScriptSink* sink) const override;
    void DrawHDot(CwPortBase*& port) const;
    // Two bars under the atom, or above it when the dash size is negative; whole pixels.
    void DrawHDash(CwPortBase*& port) const;
    void DrawAttachGraphicQD(CwPortBase*& port) const;
    void DrawAttachNonGraphicQD(CwPortBase*& port) const;
    // A diamond of the size centred on c: framed (invert 0) or filled (invert 1).
    static void DrawRankIndicatorGraphicQD(const Page* page, CwPortBase* port, double size, const Point& c,
                                           const ZVColor& colour, int rank, int invert);
    // The rank number centred on c, with "showAttachRank" on; on a port through the view's
    // DrawRankIndicator (invert 0: background colour), into a sink in the colour.
    void DrawRankIndicatorNonGraphic(CwPortBase* port, PostScriptSink* sink, const Point& c, const ZVColor& colour,
                                     int rank, int invert) const;

    // ---- bounds, hit testing and ranks ----

    double CalcRankIndicator() const;
    double CalcHDot() const;
    Rect GetBoundsWithoutTags() const override;
    Rect GetBounds() const override;
    bool Near(const Point& point) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool shiftDown, bool optionDown) const override;
    bool WillTrack(const Point& point, int, bool shiftDown, bool optionDown, bool, bool) const override;
    void UpdateCursor(short& cursor, ToolID tool, const Point&, bool, bool) const override;
    int GetSubObjectHit(const Point& point) const override;
    // The label learns which of its characters is hit too.
    void SetSubIndexOfHit(const SubIndex& hit) override;
    int GetAttachmentRank() const;
    void InvalidateRank() const;

    // ---- reaction maps (a page without maps shows no numbers and maps nothing) ----

    bool IsMapNumberVisible() const;
    Rect GetMapNumberRect() const;
    std::vector<ZVAtom*> GetMappedAtoms() const;

    // ---- highlights ----

    // With the mass-spectrometry tool the fragment's analyzer shows the pieces; with the
    // mapping tool the mapped atoms light up too.
    void OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const override;
    void OnExit(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) override;
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override;
    void HighlightError(const ObjectHighlighterBase& highlighter) const override;
    // Not while the atom's own label is being edited.
    bool ShouldHighlightErrorImpl(const AnalysisError& error) const override;
    void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const override;
    void InvalidateSelectionHighlights() override;
    // A green frame round the atom (and its label) for a spectrum peak assigned to it.
    void DrawAssignmentFlag(const ObjectHighlighterBase& highlighter,
                            const std::set<ZVObjectTag*>& tags) const override;
    // The area a highlight of the atom or of one label character covers (negative: the atom).
    Rect GetHiliteRect(int charIndex) const;
    void Hilite(const ObjectHighlighterBase& highlighter, int index) const;

    // ---- page membership ----

    void RemoveFromPage() override;
    void AddToPage(Page& page) override;
    void Select() override { }
    void SetPaletteTool() const override;
    void Delete() override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

private:
    // The other atom of one of this atom's bonds.
    ZVAtom* OtherAtom(const ZVBond* bond) const;
    bool IsUndoingOrReplaying() const { return IsUndoing(); }
    // The label goes when the atom becomes plain, a hydrogen mark or a connection point.
    void DropLabelForType();
    // SetPos that leaves the label parser's hidden structure where it is.
    void MoveKeepingParser(const Point& p);
    // A new derived parser for the label, attached with the undo handling of hydrogen passes.
    LabelParserDerived* ParseLabelForHydrogens();
    // Takes the written hydrogens out of the label (or lets them come back).
    void HideLabelHydrogens(bool hide);

    bool m_survivesWithoutBonds = false;
    std::int32_t m_type = kAtomPlain;
    ZVText* m_label = nullptr;
    QueryFields m_query;
    std::int32_t m_cip = 0;
    std::string m_atomNum;
    std::string m_residueID;
    std::int32_t m_connection = kConnectionUnspecified;
    std::vector<ZVBond*> m_bonds;
    CMultiCenterNode* m_node = nullptr;
    bool m_stereoDefinedByDrawing = false;
    Point m_position;
    bool m_parserDetached = false;
};
