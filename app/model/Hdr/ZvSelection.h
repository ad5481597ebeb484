#pragma once
// Selections: the argument of nearly every command, tracker and writer. A selection is a
// membership test over the drawing objects of one page (optionally also over the pages inside
// that page's tables) with caches that it builds on first request and owns: its objects sorted
// by kind, rectangles, counts and derived results. It never owns the objects; it must be told
// through its invalidation operations when they or their chemistry change, and a cache handed
// out stays valid only until the next invalidation that drops it.
//
// Every page keeps four: a ZvLassoedOnly and a ZvAllObjects over the page alone, and one of each
// that also takes in the pages of its tables. Commands get one of these, or a ZvSetSelection or
// ZvSpecificObject made for one operation.
//
// Every cache builder (RefreshCached...) returns the cache at once when it exists, else builds,
// stores and returns it. Sets of objects are ordered by object identity, the ordered-objects
// cache by drawing order. Cached numbers are -1 until computed.

#include "FinderFileType.h"
#include "ZVObject.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class BracketAnalyzer;
class CMultiCenterNode;
class ChargeEffects;
class DerivedAtomBondTable;
class MoleculeAnalyzer;
class Page;
class RxnInterpreter;
class Ter;
class ZVAltGroup;
class ZVArrow;
class ZVAtom;
class ZVBond;
class ZVBracket;
class ZVChemicalProperty;
class ZVConstraint;
class ZVFragment;
class ZVGEPPlate;
class ZVGeometry;
class ZVGraphic;
class ZVGroupLikeThing;
class ZVObjectTag;
class ZVPictLikeThing;
class ZVPlasmidMap;
class ZVRLogic;
class ZVSpline;
class ZVStoichiometryGrid;
class ZVSymbol;
class ZVTLCPlate;
class ZVTable;
class ZVText;
class ZVXDocument;
class ZvAllObjects;
class ZvSelection;
class vrMolecule;

// A font family with a face (style bits), as the used fonts of a selection list them.
class FontFamilyVariation {
public:
    FontFamilyVariation(std::int16_t family, std::uint8_t face)
        : m_family(family)
        , m_face(face)
    {
    }
    std::int16_t GetFontFamily() const { return m_family; }
    std::uint8_t GetFontFace() const { return m_face; }
    // By family, then face.
    bool operator<(const FontFamilyVariation& other) const
    {
        return m_family != other.m_family ? m_family < other.m_family : m_face < other.m_face;
    }
    bool operator==(const FontFamilyVariation& other) const
    {
        return m_family == other.m_family && m_face == other.m_face;
    }

private:
    std::int16_t m_family;
    std::uint8_t m_face;
};

// The per-platform hooks of selections; they do nothing on this platform.
class ZvSelectionUtilBase {
public:
    static std::shared_ptr<ZvSelectionUtilBase> SCreate(const ZvSelection& selection);
    explicit ZvSelectionUtilBase(const ZvSelection& selection)
        : m_selection(&selection)
    {
    }
    virtual ~ZvSelectionUtilBase() = default;
    virtual void Clear(Page*) { }

protected:
    const ZvSelection* m_selection;
};

class ZvAllObjectsUtilBase {
public:
    static std::shared_ptr<ZvAllObjectsUtilBase> SCreate(const ZvAllObjects& selection);
    explicit ZvAllObjectsUtilBase(const ZvAllObjects& selection)
        : m_selection(&selection)
    {
    }
    virtual ~ZvAllObjectsUtilBase() = default;
    // Adjusts the rectangle of graphics output.
    virtual void ObjectsRectForGraphicsOutputCalc(qk::RectTemplate<double>&) const { }

protected:
    const ZvAllObjects* m_selection;
};

class ZvSelection {
public:
    using Rect = qk::RectTemplate<double>;
    using Point = qk::PointTemplate3D<double>;
    using PixelRect = qk::RectTemplate<long>;

    // Over a page (null gives a selection of nothing); with withTablePages also over the pages
    // of the tables it holds.
    ZvSelection(const Page* page, bool withTablePages);
    ZvSelection(const ZvSelection&) = delete;
    ZvSelection& operator=(const ZvSelection&) = delete;
    virtual ~ZvSelection();

    // ---- virtual operations, in the order of the interface ----

    // The objects (the objects cache).
    virtual const ZVObjectSet<ZVObject*>& GetObjects() const;
    // Drops every cache and the used fonts; returns at once when nothing is cached.
    virtual void Invalidate() const;
    virtual void InvalidateParent() const { }
    // Drops the rectangles and the exchange results; returns at once when nothing is cached.
    virtual void InvalidateDocument() const;
    // Drops the chemical results and the counts; returns at once when nothing is cached.
    virtual void InvalidateChemistry() const;
    virtual void InvalidateParentChemistry() const { }
    // Drop the molecule and bracket analyzers, the selectable objects with their tags and texts,
    // and the charge bookkeeping; always, with a new stamp.
    virtual void InvalidateAnalyzer() const;
    virtual void InvalidateSelectableObjects() const;
    virtual void InvalidateChargeEffects() const;
    virtual void InvalidateMedianBond() const;
    virtual bool Contains(const ZVObject* object) const = 0;
    // Cached; all zeros for no object.
    virtual Rect GetActualObjectsRect() const;
    // The actual rectangle grown by the preference "graphicsOutputBorder".
    virtual Rect GetObjectsRectForGraphicsOutput() const;
    // Cached.
    virtual int Count() const;
    // Deletes every object of the selection.
    virtual void Clear(bool adjustNeighbours) const;
    virtual Page* GetObjectsPage() const;
    // GetObjects holds as many objects as the page's own all-objects selection.
    virtual bool ContainsAllObjects() const;
    virtual bool TreatAsIsolated() const { return false; }
    // True when Contains holds exactly for the objects GetObjects gives: nothing outside them,
    // such as a tag of a held object, counts as held.
    virtual bool HoldsOnlyItsObjects() const { return false; }
    virtual const std::vector<Page*>& RefreshCachedPages() const;
    virtual const ZVObjectSet<ZVAtom*>& RefreshCachedAtoms() const;
    virtual const ZVObjectSet<ZVBond*>& RefreshCachedBonds() const;
    virtual const ZVObjectSet<ZVObject*>& RefreshCachedObjects() const;
    virtual const ZVObjectSet<ZVObjectTag*>& RefreshCachedObjectTags() const;

    // ---- the other caches ----

    const ZVObjectSet<ZVTable*>& RefreshCachedTables() const;
    const ZVObjectSet<ZVArrow*>& RefreshCachedArrows() const;
    const ZVObjectSet<ZVBracket*>& RefreshCachedBrackets() const;
    const ZVObjectSet<ZVGraphic*>& RefreshCachedGraphics() const;
    const ZVObjectSet<ZVSymbol*>& RefreshCachedSymbols() const;
    const ZVObjectSet<ZVSpline*>& RefreshCachedSplines() const;
    const ZVObjectSet<ZVPictLikeThing*>& RefreshCachedPictures() const;
    // Groups and fragments.
    const ZVObjectSet<ZVGroupLikeThing*>& RefreshCachedGroups() const;
    const ZVObjectSet<ZVFragment*>& RefreshCachedFragments() const;
    const ZVObjectSet<ZVGeometry*>& RefreshCachedGeometries() const;
    const ZVObjectSet<ZVConstraint*>& RefreshCachedConstraints() const;
    const ZVObjectSet<ZVTLCPlate*>& RefreshCachedTLCPlates() const;
    const ZVObjectSet<ZVGEPPlate*>& RefreshCachedGEPPlates() const;
    const ZVObjectSet<ZVStoichiometryGrid*>& RefreshCachedStoichiometryGrids() const;
    const ZVObjectSet<ZVPlasmidMap*>& RefreshCachedPlasmidMaps() const;
    const ZVObjectSet<ZVRLogic*>& RefreshCachedRLogics() const;
    // Captions: the texts that are not atom labels.
    const ZVObjectSet<ZVText*>& RefreshCachedTitles() const;
    // The active (or unsupported) chemical properties whose basis lies within the selection.
    const ZVObjectSet<ZVChemicalProperty*>& RefreshCachedProperties() const;
    // The page's multi-centre nodes whose atom the selection holds, in page order.
    const std::vector<CMultiCenterNode*>& RefreshCachedMultiCenterNodes() const;
    // The objects in drawing order.
    const ZVOrderedObjects& RefreshCachedOrderedObjects() const;
    // The objects (validated first) and the tags the selection holds.
    const ZVObjectSet<ZVObject*>& RefreshCachedAllSelectableObjects() const;
    const ZVObjectSet<ZVText*>& RefreshCachedAtomLabels() const;
    // Labels, tags, selectable texts, and the selected markers and lane labels of plasmid maps
    // and gel plates.
    const ZVObjectSet<ZVText*>& RefreshCachedTextItems() const;
    // Both ends of every bond.
    const ZVObjectSet<ZVAtom*>& RefreshCachedAtomsFromBonds() const;
    // The held objects of each fragment that the selection holds only in part; empty when the
    // selection holds everything.
    const std::map<ZVFragment*, ZVObjectSet<ZVObject*>>& RefreshCachedPartialFragments() const;
    // The alternative-group captions, with the longest and shortest name length.
    const ZVObjectSet<ZVAltGroup*>& RefreshCachedAltGroups() const;
    std::int32_t GetLongestAltGroupNameLength() const { return m_longestAltGroupName; }
    std::int32_t GetShortestAltGroupNameLength() const { return m_shortestAltGroupName; }

    // ---- single objects ----

    // The one atom, when it is the only object besides group-like things and has a label.
    ZVAtom* OneLabel() const;
    // The label text of OneLabel; else the one object besides group-like things (an atom's
    // label text when it has one).
    ZVObject* OneObject() const;
    // The graphic when the selection holds exactly one and it is an orbital.
    ZVGraphic* OneOrbital() const;
    // The caption when it is the only object and the only selectable one besides groups.
    ZVText* OneTitle() const;
    // The text being edited on the first page that has one.
    ZVText* GetTitleBeingEdited() const;
    // The text editor of that text's page.
    Ter* GetTer() const;
    // The curve being drawn on the first page that has one.
    ZVSpline* GetCurSpline() const;
    // Every bond of the atom is held (true for an atom without bonds).
    bool ContainsAllBondsOfAtom(const ZVAtom* atom) const;
    // The bonds drawn as part of an aromatic ring (from the selection slot; kept until the
    // chemistry is invalidated).
    const ZVObjectSet<ZVBond*>& GetAromaticBonds() const;
    // Works out the aromatic bonds afresh: double bonds drawn aromatic, and the bonds of the rings
    // that the selection's ring circles and closed curves mark; with oddSystems given, the marks
    // of rings with an odd number of bonds are added there.
    void FindAllAromaticBonds(ZVObjectSet<ZVBond*>& bonds, ZVObjectSet<ZVObject*>* oddSystems) const;

    // ---- the chemistry of the selection (built on first request, kept until the chemistry
    // is invalidated) ----

    // Which charge and radical symbols belong to which objects (from the tools slot).
    const ChargeEffects& GetChargeEffects() const;
    // The flat atom-bond table with labels expanded, aromatic bonds as double bonds and the
    // hydrogens of H-dot carbons as atoms (flags 7).
    const DerivedAtomBondTable& GetDerivedAtomBondTable() const;
    // The selection as a core molecule: from the atom-bond table, or through the line-notation
    // reading of its exchange tree when it holds brackets (which that reading expands); none when
    // it cannot be made, reads as a reaction or fails the core's check.
    const vrMolecule* GetVrMolecule() const;
    // The selection written as an exchange tree (its page alone); none when writing failed.
    const ZVXDocument* GetZVXDocumentObject() const;
    // The chemical reading permitting query features, and the one forbidding them.
    const MoleculeAnalyzer& GetAnalyzer() const;
    const MoleculeAnalyzer& GetAnalyzerNoQuery() const;
    // The ring circles and curves whose rings have an odd number of atoms (selection slot).
    const ZVObjectSet<ZVObject*>& GetOddSystems() const;
    // The selection read as reactions (from the reactions slot; kept until the document-derived
    // results are dropped). Null while it is being made.
    const RxnInterpreter* GetRxnInterpreter() const;

    // ---- capabilities ----

    bool CanRotate() const;
    bool CanResize() const;
    bool CanDistort() const;
    bool CanCopy() const;
    bool CanBeFlattened() const;

    // ---- counts and structure ----

    // An object belongs to a group proper. Cached.
    bool IsAnyObjectGrouped() const;
    // The top-level units: objects whose group is absent or not held. Cached.
    int GetNumGroups() const;
    // The distinct outermost held groups of the atoms, atoms without a group as one. Cached.
    int GetNumFragments() const;
    // Every partly held fragment's held atoms are connected among themselves; false without
    // atoms.
    bool IsContiguous() const;

    // ---- rectangles (document units unless Cur) ----

    Rect GetObjectsRect() const { return GetActualObjectsRect(); }
    PixelRect GetObjectsCurRect() const;
    PixelRect GetObjectsCurRectForGraphicsOutput() const;
    // The sub-selection bounds of the selectable objects that draw. Cached.
    Rect GetAllSelectableObjectsRect() const;
    PixelRect GetAllSelectableObjectsCurRect() const;

    // ---- validation and redrawing ----

    // Validates the objects, then the tags (not a text being edited).
    void ValidateAllObjects() const;
    // Validates objects until the tick budget runs out or events wait: 1 stopped early, -1 all
    // done with some validated, 0 nothing to do.
    int ValidateSomeObjects(long ticks, bool wholeArea) const;
    void InvalAllObjects() const;
    void InvalAllLabels() const;
    void InvalAllArrows() const;
    void InvalAllBonds() const;
    void InvalAllSplines() const;

    // ---- chemistry flags and measures ----

    // The median bond length; the page's BondLength setting without bonds. Cached.
    double FindMedianBond() const;
    bool HasQuadrupleBond() const;
    bool HasResidues() const;
    // Whether exported drawings need colour.
    bool ColorUsed() const;
    // The font families and faces in use. Cached.
    const std::set<FontFamilyVariation>& GetUsedFonts() const;
    // The version signature of the legacy format the selection needs: "Va" with queries, else
    // "VY".
    std::string ZvtSignature() const;

    // ---- change stamps ----

    // Taken anew by every invalidation that drops something (refCon) or the chemistry
    // (chemistryRefCon); callers compare stamps for difference only. A stamp once read is taken
    // anew by the next invalidation of its kind even when that has nothing to drop, so that the
    // reader sees every change after its reading.
    std::int32_t GetRefCon() const
    {
        m_refConRead = true;
        return m_refCon;
    }
    std::int32_t GetChemistryRefCon() const
    {
        m_chemistryRefConRead = true;
        return m_chemistryRefCon;
    }
    // The next stamp of the process-wide counter. It wraps round in 32 bits.
    static std::int32_t GetNewRefCon();
    static void SetRefConCounterForTesting(std::uint32_t value);

    // ---- plumbing ----

    Page* GetPage() const { return m_page; }
    bool WithTablePages() const { return m_withTablePages; }
    bool IsNothingCached() const { return m_nothingCached; }

protected:
    template <class T>
    using Cache = std::unique_ptr<T>;
    // Results whose classes live in other layers: shared pointers need only their declaration.
    template <class T>
    using Result = std::shared_ptr<T>;

    // Something was built: Invalidate has work to do.
    void NoteCached() const { m_nothingCached = false; }
    // Whether an invalidation of the exchange results or of the chemistry has anything to drop or
    // a stamp reader to tell.
    bool HoldsDocumentResults() const;
    bool HoldsChemistryResults() const;

    // How the page's own selections pass invalidations on (for ZvAllObjects and ZvLassoedOnly,
    // each to selections of its own kind). A kind is picked on a page by a function: the page's
    // own selection (false) or its table-wide one (true).
    using PageSelectionOf = const ZvSelection& (*)(const Page& page, bool tableWide);
    // To the document's selection (the main page's table-wide one) unless this is it.
    void ForwardToDocument(PageSelectionOf kind, void (ZvSelection::*invalidation)() const) const;
    // Invalidate: to the page's table-wide selection (from its own) and to the main page's own
    // selection (from another page's).
    void ForwardInvalidate(PageSelectionOf kind) const;
    // To the own selection of the page that holds the table whose cell page this is.
    void ForwardToHolderPage(PageSelectionOf kind, void (ZvSelection::*invalidation)() const) const;
    // Sends an invalidation to the page holding the table whose cell page this is: to its own
    // lassoed selection, then to its own all-objects selection.
    void ForwardToTablePage(void (ZvSelection::*invalidation)() const) const;
    // Walks each page's list of a kind and keeps what Contains accepts.
    template <class T, class List>
    const ZVObjectSet<T*>& BuildByKind(Cache<ZVObjectSet<T*>>& cache, List list) const;
    // The atoms or bonds: the whole list of a page whose every object is held, else a walk.
    template <class T, class List>
    const ZVObjectSet<T*>& BuildWholeListsWhenAllHeld(Cache<ZVObjectSet<T*>>& cache, List list) const;

    const bool m_withTablePages;
    mutable bool m_nothingCached = true;
    Page* const m_page;

    mutable Cache<std::vector<Page*>> m_pages;
    mutable Cache<ZVObjectSet<ZVAtom*>> m_atoms;
    mutable Cache<ZVObjectSet<ZVBond*>> m_bonds;
    mutable Cache<ZVObjectSet<ZVArrow*>> m_arrows;
    mutable Cache<ZVObjectSet<ZVBracket*>> m_brackets;
    mutable Cache<ZVObjectSet<ZVGraphic*>> m_graphics;
    mutable Cache<ZVObjectSet<ZVSymbol*>> m_symbols;
    mutable Cache<ZVObjectSet<ZVSpline*>> m_splines;
    mutable Cache<ZVObjectSet<ZVObject*>> m_objects;
    mutable Cache<ZVOrderedObjects> m_orderedObjects;
    mutable Cache<ZVObjectSet<ZVObject*>> m_allSelectable;
    mutable Cache<ZVObjectSet<ZVText*>> m_titles;
    mutable Cache<ZVObjectSet<ZVText*>> m_textItems;
    mutable Cache<ZVObjectSet<ZVObjectTag*>> m_objectTags;
    mutable Cache<ZVObjectSet<ZVPictLikeThing*>> m_pictures;
    mutable Cache<ZVObjectSet<ZVTable*>> m_tables;
    mutable Cache<ZVObjectSet<ZVGroupLikeThing*>> m_groups;
    mutable Cache<ZVObjectSet<ZVFragment*>> m_fragments;
    mutable Cache<ZVObjectSet<ZVText*>> m_atomLabels;
    mutable Cache<ZVObjectSet<ZVAtom*>> m_atomsFromBonds;
    mutable Cache<ZVObjectSet<ZVAltGroup*>> m_altGroups;
    mutable Cache<ZVObjectSet<ZVGeometry*>> m_geometries;
    mutable Cache<ZVObjectSet<ZVConstraint*>> m_constraints;
    mutable Cache<ZVObjectSet<ZVTLCPlate*>> m_tlcPlates;
    mutable Cache<ZVObjectSet<ZVGEPPlate*>> m_gepPlates;
    mutable Cache<ZVObjectSet<ZVChemicalProperty*>> m_properties;
    mutable Cache<std::map<ZVFragment*, ZVObjectSet<ZVObject*>>> m_partialFragments;
    mutable Cache<ZVObjectSet<ZVStoichiometryGrid*>> m_stoichiometryGrids;
    mutable Cache<ZVObjectSet<ZVPlasmidMap*>> m_plasmidMaps;
    mutable Cache<ZVObjectSet<ZVRLogic*>> m_rLogics;
    mutable Cache<std::vector<CMultiCenterNode*>> m_multiCenterNodes;

    mutable Cache<Rect> m_actualObjectsRect;
    mutable Cache<Rect> m_allSelectableObjectsRect;

    mutable std::int32_t m_anyObjectGrouped = -1;
    mutable std::int32_t m_groupCount = -1;
    mutable std::int32_t m_fragmentCount = -1;
    mutable std::int32_t m_objectCount = -1;
    mutable std::int32_t m_hasResidues = -1;
    mutable std::int32_t m_hasQuadrupleBond = -1;
    mutable double m_medianBondLength = -1.0;

    // The chemistry and exchange results, built by their own requests.
    mutable Result<MoleculeAnalyzer> m_analyzer;
    mutable Result<MoleculeAnalyzer> m_analyzerNoQuery;
    mutable Result<BracketAnalyzer> m_bracketAnalyzer;
    mutable Result<RxnInterpreter> m_rxnInterpreter;
    mutable bool m_makingRxnInterpreter = false;
    mutable Cache<ZVObjectSet<ZVBond*>> m_aromaticBonds;
    mutable Cache<ZVObjectSet<ZVObject*>> m_oddSystems;
    mutable Result<ChargeEffects> m_chargeEffects;
    mutable Cache<std::map<const ZVSymbol*, const ZVObject*>> m_closestObjects;
    mutable Cache<std::map<ZVBond*, ZVObject*>> m_aromaticMarkers;
    mutable Cache<std::set<FontFamilyVariation>> m_usedFonts;
    mutable Result<ZVXDocument> m_zvxDocument;
    mutable std::optional<std::string> m_base64;
    mutable std::map<FinderFileType, std::string> m_fileFormats;
    mutable Result<DerivedAtomBondTable> m_atomBondTable;
    mutable Result<vrMolecule> m_coreMolecule;

    mutable std::int32_t m_longestAltGroupName = -1;
    mutable std::int32_t m_shortestAltGroupName = -1;

    std::shared_ptr<ZvSelectionUtilBase> m_util;

    mutable std::int32_t m_refCon;
    mutable bool m_refConRead = false;
    mutable bool m_chemistryRefConRead = false;
    mutable std::int32_t m_chemistryRefCon;
};

// Every object of the page.
class ZvAllObjects : public ZvSelection {
public:
    ZvAllObjects(const Page* page, bool withTablePages);

    void Invalidate() const override;
    void InvalidateParent() const override;
    void InvalidateDocument() const override;
    void InvalidateChemistry() const override;
    void InvalidateParentChemistry() const override;
    void InvalidateAnalyzer() const override;
    void InvalidateSelectableObjects() const override;
    void InvalidateChargeEffects() const override;
    void InvalidateMedianBond() const override;
    bool Contains(const ZVObject*) const override { return true; }
    Rect GetObjectsRectForGraphicsOutput() const override;
    // Clears the whole document.
    void Clear(bool) const override;
    bool ContainsAllObjects() const override { return true; }
    bool TreatAsIsolated() const override { return true; }

private:
    std::shared_ptr<ZvAllObjectsUtilBase> m_allObjectsUtil;
};

// What the user has selected on a page: the objects that are lassoed whole or in part. Besides
// membership it keeps the lasso rectangle, the number of lassoed items and the rotation centre.
class ZvLassoedOnly : public ZvSelection {
public:
    ZvLassoedOnly(const Page* page, bool withTablePages);
    ~ZvLassoedOnly() override;

    void Invalidate() const override;
    void InvalidateParent() const override;
    void InvalidateDocument() const override;
    void InvalidateChemistry() const override;
    void InvalidateParentChemistry() const override;
    void InvalidateAnalyzer() const override;
    void InvalidateSelectableObjects() const override;
    void InvalidateChargeEffects() const override;
    void InvalidateMedianBond() const override;
    // Lassoed wholly, or with a sub-selection.
    bool Contains(const ZVObject* object) const override;
    // Deletes the lassoed objects and redraws.
    void Clear(bool) const override;
    // The page of the first selectable object, else the selection's own.
    Page* GetObjectsPage() const override;
    const std::vector<Page*>& RefreshCachedPages() const override;
    // The tags of the objects that are lassoed as a whole.
    const ZVObjectSet<ZVObjectTag*>& RefreshCachedObjectTags() const override;
    // Drops the cached lasso rectangle.
    virtual void InvalidateLassoRect() const;

    // The number of selectable objects. Cached.
    int GetNumItemsLassoed() const;
    // The page of the first selectable object, or null.
    Page* GetPageOfLasso() const;
    // The selectable objects' rectangle grown by the lasso margin (room for the rotation handle
    // with the lasso tool); all zeros with nothing lassoed. Cached.
    Rect GetLassoRect() const;
    // The rotation centre: the one set, else a lone labelled atom, else the one atom that joins
    // the lassoed part to the rest, else the centre of the selectable objects.
    Point GetCentroid() const;
    // Sets the centre, pulled inside the page by the lasso margin; (0, 0, 0) unsets it.
    void SetCentroid(const Point& centroid) const;
    // Whether a point hits an object (or partly held fragment) grown by the lasso margin.
    bool PointInLasso(const Point& point) const;

private:
    mutable Cache<Rect> m_lassoRect;
    mutable std::int32_t m_numItemsLassoed = -1;
    mutable Point m_centroid{0, 0, 0};
};

// An explicit set of objects (copied), or a range of the page's objects in drawing order.
class ZvSetSelection : public ZvSelection {
public:
    ZvSetSelection(const Page* page, const ZVObjectSet<ZVObject*>& objects, bool treatAsIsolated);
    // Takes the set over instead of copying it.
    ZvSetSelection(const Page* page, ZVObjectSet<ZVObject*>&& objects, bool treatAsIsolated);
    // The objects at positions first to last - 1 in drawing order: first below 0 counts as 0,
    // last is lowered to the number of objects, and last below first holds nothing.
    ZvSetSelection(const Page* page, int first, int last, bool treatAsIsolated);

    const ZVObjectSet<ZVObject*>& GetObjects() const override { return m_set; }
    bool Contains(const ZVObject* object) const override;
    bool HoldsOnlyItsObjects() const override { return true; }
    Rect GetActualObjectsRect() const override;
    bool TreatAsIsolated() const override { return m_treatAsIsolated; }
    const ZVObjectSet<ZVAtom*>& RefreshCachedAtoms() const override;
    const ZVObjectSet<ZVBond*>& RefreshCachedBonds() const override;
    const ZVObjectSet<ZVObject*>& RefreshCachedObjects() const override;

private:
    ZVObjectSet<ZVObject*> m_set;
    bool m_treatAsIsolated;
};

// Exactly one object.
class ZvSpecificObject : public ZvSelection {
public:
    explicit ZvSpecificObject(const ZVObject* object);

    bool Contains(const ZVObject* object) const override;
    Rect GetActualObjectsRect() const override;
    int Count() const override { return 1; }
    const std::vector<Page*>& RefreshCachedPages() const override;
    const ZVObjectSet<ZVAtom*>& RefreshCachedAtoms() const override;
    const ZVObjectSet<ZVBond*>& RefreshCachedBonds() const override;
    const ZVObjectSet<ZVObject*>& RefreshCachedObjects() const override;

private:
    const ZVObject* m_object;
};

// The objects of a page chosen by a rectangle (document units, top, left, bottom, right).
class ZvObjectsByRect : public ZvSelection {
public:
    ZvObjectsByRect(const Page* page, const Rect& rect);

    // The stored rectangle.
    Rect GetActualObjectsRect() const override { return m_rect; }

protected:
    // The object's bounds clipped to the rectangle, each edge kept inside; null for an object
    // whose bounds or the rectangle are not finite.
    std::optional<Rect> ClampedIntersection(const ZVObject& object) const;

private:
    Rect m_rect;
};

// The objects whose bounds lie inside the rectangle (within 1e-10).
class ZvObjectsWithinRect : public ZvObjectsByRect {
public:
    using ZvObjectsByRect::ZvObjectsByRect;
    bool Contains(const ZVObject* object) const override;
};

// The drawn objects whose bounds overlap the rectangle with positive width and height.
class ZvObjectsIntersectingRect : public ZvObjectsByRect {
public:
    using ZvObjectsByRect::ZvObjectsByRect;
    bool Contains(const ZVObject* object) const override;
};
