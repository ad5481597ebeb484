#pragma once
// A bond between two atoms on a page, in the order and display codes of the legacy format:
// order 1 single, 2 double, 3 triple, 4 quadruple; for a single bond the type is its display
// (0 and 1 plain, 2 dashed, 3 hashed, 4 and 5 hashed wedges, 6 bold, 7 and 8 wedges, 9 wavy,
// 10 and 11 hollow wedges, 12 and 13 dative, 14 to 17 query orders), for a double bond a set of
// flags (DoubleBondFlag).
//
// Bonds are made by Page::MakeZVBond; the page owns them, their atoms list them. Validation
// computes and caches what the bond draws (BondGeometry.h).

#include "BondPart.h"
#include "ZVObject.h"

#include <cstdint>
#include <vector>

class ZVAtom;

enum DoubleBondFlag : std::int8_t {
    kDoubleLeft = 1,
    kDoubleCentered = 2,
    kDoubleSecondDashed = 4,
    kDoubleUserPlaced = 8,
    kDoubleBold = 16,
    kDoubleWavy = 32,
    kDoubleBothDashed = 64,
};

// Bond connectivity between sequence residues.
enum BondConnectivity : std::int32_t {
    kConnectivityUnspecified = 0,
    kConnectivityLinear = 1,
    kConnectivityBridged = 2,
    kConnectivityStaggered = 3,
    kConnectivityCyclic = 4,
};

// Bridged, staggered and cyclic sequence bonds are drawn as curves along their outline.
inline bool IsSequenceCurve(std::int32_t connectivity)
{
    return connectivity == kConnectivityBridged || connectivity == kConnectivityStaggered ||
        connectivity == kConnectivityCyclic;
}

inline constexpr std::int32_t kUndoLabelBondProperties = 206;

// The stereo display of a single bond seen from the other face: dashed and hollow wedges,
// hashed and bold, hashed wedges and wedges trade places.
std::int8_t ReverseStereoBond(std::int8_t type);

class ZVBond;

// The first bond of atom1 to atom2 whose attachment characters match (-1 any, 0 also unset).
ZVBond* BondBetween(const ZVAtom* atom1, const ZVAtom* atom2, int charAt1, int charAt2);

class ZVBond : public ZVObject {
public:
    explicit ZVBond(Page* page);
    // Leaves every crossing relation.
    ~ZVBond() override;

    // ---- the model ----

    virtual ZVAtom* GetAtom1() const { return m_begin; }
    virtual ZVAtom* GetAtom2() const { return m_end; }
    void SetAtoms(ZVAtom* begin, ZVAtom* end)
    {
        m_begin = begin;
        m_end = end;
    }
    virtual std::int8_t GetOrder() const { return m_order; }
    std::int8_t GetType() const { return m_type; }
    // Without undo or notices (the factory and undo steps).
    void StoreTypeAndOrder(std::int8_t type, std::int8_t order)
    {
        m_type = type;
        m_order = order;
    }
    std::int8_t GetBeginAttachment() const { return m_beginChar; }
    std::int8_t GetEndAttachment() const { return m_endChar; }
    void SetBeginAttachment(std::int8_t c) { m_beginChar = c; }
    void SetEndAttachment(std::int8_t c) { m_endChar = c; }
    // The attachment character at the atom (-1 when the atom is neither end).
    int AttachmentAt(const ZVAtom* atom) const;
    void SetAttachmentAt(const ZVAtom* atom, std::int8_t c);
    ZVAtom* OtherAtom(const ZVAtom* atom) const;
    std::int8_t GetTopology() const { return m_topology; }
    std::int8_t GetReactionParticipation() const { return m_participation; }
    void SetTopology(std::int8_t topology) { m_topology = topology; }
    void SetReactionParticipation(std::int8_t participation) { m_participation = participation; }
    std::int32_t GetConnectivity() const { return m_connectivity; }
    void SetConnectivity(std::int32_t connectivity) { m_connectivity = connectivity; }
    std::int32_t GetCIPStereo() const { return m_cip; }
    void StoreCIPStereo(std::int32_t descriptor) { m_cip = descriptor; }
    // The bond carries a "query" tag.
    virtual bool GetBondQueryTag() const;
    // The bonds it crosses (each holds the other).
    virtual const ZVObjectSet<ZVBond*>& GetCrossings() const { return m_crossings; }

    void SetDefaultProperties();
    // Changes type and order with one undo step; a no-op when both are the present ones.
    void SetTypeAndOrder(std::int8_t type, std::int8_t order, bool adjustHydrogens);
    void SetCIPStereo(std::int32_t descriptor);
    bool StereoShowing() const;
    bool ValidSetting(ZVXDatumID id) const override;
    void SetDrawSetting(ZVXDatumID id, const ZVVariant& value) override;
    double GetPropBondSpacing() const override;
    virtual double GetPropAromaticityDistance() const;
    // The drawn widths at the two ends (order and type).
    // The drawn widths at the two ends, stored while the bond is not valid.
    void CompBondWidths() const;
    double GetBeginWidth() const { return m_beginWidth; }
    double GetEndWidth() const { return m_endWidth; }
    // The widths the bond occupies as a whole (all its lines).
    void GetLogicalWidths(double& beginWidth, double& endWidth) const;
    bool IsSequenceBond() const;
    bool LooksLikeHydrogenBond() const;

    // ---- change propagation and geometry ----

    void Invalidate() const override;
    void Modified() const;
    void ModifiedBounds() const override;
    bool WillDraw() const override;
    bool DrawWithGraphic() const override { return true; }
    // ---- drawing (ZVBondDraw.cpp) ----
    bool DrawWithNonGraphic() const override;
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawNonGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void DrawNonGraphicPS(PostScriptSink* sink) const override;
    // The outline parts: thin parts as round-ended lines, curves stroked, polygons painted
    // (hollow wedges framed); several parts bracketed by picture comments 140 and 141.
    void DrawBondPoly(CwPortBase*& port) const;
    // The framed diamond of the atom's rank at this bond, with "showAttachRank" on.
    void DrawBondRankGraphicQD(CwPortBase*& port, const ZVAtom* atom) const;
    void ChemistryChanged() override;
    Point GetPos() const override;
    void SetPos(const Point&) override;
    Rect GetBoundsWithoutTags() const override;
    Rect GetBounds() const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool shiftDown, bool optionDown) const override;
    void UpdateCursor(short& cursor, ToolID tool, const Point& point, bool, bool) const override;
    void Flip(FlipType kind, const Point& centre, bool reverseStereo) override;
    void Flatten() override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    void Transform(const qk::MatrixTemplate3D<double>& m) override;
    bool CanFlip() const override { return false; }
    bool CanRotate() const override { return false; }
    bool CanScale() const override { return false; }
    bool CanBeFlattened() const override;
    bool CanBeInFragment() const override { return true; }
    bool CanRotate3D() const override { return true; }

    // ---- crossings and page membership ----

    void AddBondCrossing(ZVBond* other);
    void RemoveBondCrossing(ZVBond* other);
    // Records the crossing when the two bonds' drawn segments cross (bonds meeting at one
    // attachment character of a shared atom never do).
    void CrossCheck(ZVBond* other);

    // ---- moving an end to another atom (ZVBondConnections.cpp) ----

    // Moves the end at from to to (nothing when from is neither atom or to already is one), with
    // undo; the bond goes into to's list before the reference bond, at the end without one, and
    // at the front while undo is performed.
    void TransferConnection(ZVAtom* from, ZVAtom* to, ZVBond* reference);
    // Takes the bond out of the atom's bond list and out of its contracted label's map.
    void RemoveConnectionsFromAtom(ZVAtom* atom);
    // After the bond was attached to a labelled atom: a contracted label maps it to the slot of
    // the reference bond (or of a bond gone), else to a free attachment point; any other label
    // is parsed again.
    void FixConnectionsToAtom(ZVAtom* atom, ZVBond* reference);
    void RemoveFromPage() override;
    void AddToPage(Page& page) override;
    void Select() override { }
    void SetPaletteTool() const override;
    bool Near(const Point& point) const override;
    void Delete() override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

    // ---- geometry (ZVBondGeometry*.cpp) ----

    // Computes the ends, the outline parts and the clipping; nothing without both atoms.
    void Validate() const override;
    // The visible ends: stopped short of label ink, met at their midpoint when they overlap.
    void CompBondEnds() const;
    Point GetVisibleBegin() const { return m_visibleBegin; }
    Point GetVisibleEnd() const { return m_visibleEnd; }
    void StoreVisibleEnds(const Point& begin, const Point& end) const
    {
        m_visibleBegin = begin;
        m_visibleEnd = end;
    }
    const std::vector<BondPart>& GetParts() const { return m_parts; }
    std::vector<BondPart>& PartsForEdit() const { return m_parts; }
    // The automatic side of a double bond's second line follows the drawing: no undo, no notice.
    void StoreAutomaticDisplay(std::int8_t type) const { const_cast<ZVBond*>(this)->m_type = type; }
    int GetSubObjectHit(const Point& point) const override;
    void GetTipStrings(std::vector<std::string>& lines) const override;
    // The middle half of the bond widened by the tolerance on both sides.
    CwPoly GetPickRegion() const override;
    // Rebuilds the "query" and "stereo" tags and places the bond's tags (validation calls it).
    void CalcTags() const;
    using ZVObject::GetTagRect;
    // Beside the bond's middle, away from its lines and from the side where its neighbours are.
    Rect GetTagRect(const std::string& text, double width, double* angle, std::vector<double>* angles,
                    std::vector<ZVText*>* placed) const override;

    // ---- highlights and tags ----

    // With the mass-spectrometry tool the fragment's analyzer shows the pieces; with the
    // mapping tool the bonds mapped to this one light up too.
    void OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const override;
    void OnExit(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) override;
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override;
    void HighlightError(const ObjectHighlighterBase& highlighter) const override;
    void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const override;
    void InvalidateHighlighting() override;
    void InvalidateSelectionHighlights() override { InvalidateHighlighting(); }
    // Not for the bond just drawn, nor while a label of one of its atoms is being edited.
    bool ShouldHighlightErrorImpl(const AnalysisError& error) const override;
    // Removing the "query" tag clears topology and participation, removing the "stereo" tag
    // hides the descriptor; the tags themselves are rebuilt from the bond.
    void SetTag(const std::string& kind, ZVObjectTag* tag, bool add) override;
    void HideTag(ZVObjectTag* tag) override;

private:
    // The outline parts by order and display, from the points and half-width vectors.
    void BuildOutline(const Point& p1, const Point& p2, const Point& d1, const Point& d2) const;
    // The box of every point of every part; curves grow by half a line width.
    Rect PartsBounds() const;
    // The bonds between the atoms mapped to this bond's atoms (mapping tool, no end hit).
    std::vector<ZVBond*> MappedBonds() const;

    std::int8_t m_type = 1;
    ZVAtom* m_begin = nullptr;
    ZVAtom* m_end = nullptr;
    std::int8_t m_beginChar = -1;
    std::int8_t m_endChar = -1;
    mutable Point m_visibleBegin;
    mutable Point m_visibleEnd;
    mutable double m_beginWidth = 0;
    mutable double m_endWidth = 0;
    std::int8_t m_order = 1;
    std::int8_t m_topology = 0;
    std::int8_t m_participation = 0;
    std::int32_t m_cip = 0;
    ZVObjectSet<ZVBond*> m_crossings;
    std::int32_t m_connectivity = kConnectivityUnspecified;
    mutable std::vector<BondPart> m_parts;
    // The box the page's bond index filed the bond under, while it does: the bond leaves exactly
    // those cells, even after its atoms moved, and a bond both of whose atoms move leaves once.
    friend class Page;
    bool m_indexed = false;
    Rect m_indexedBox;
};
