#pragma once
// The container and owner of the drawing objects of one drawing surface: a page of a document,
// or the page of a table cell (pages nest). Each object is kept three ways: in the z-ordered
// set of the objects on the page now, in the list of its kind, and by id in a registry of every
// object the page issued that still exists, also while it is detached (held by an undo record).
// Ids are unique in the whole document; z-order indexes are never issued twice while their first
// holder exists.

#include "AnalysisError.h"
#include "BorderLineType.h"
#include "DocScale.h"
#include "Splitter.h"
#include "ZVColor.h"
#include "ZVObject.h"

#include "ZVXBioShape.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <vector>

class CMultiCenterNode;
namespace compat {
class Window;
}
class CwPict;
class CwPortBase;
class DrawStatusRec;
class PostScriptSink;
class Document;
class RxnMapList;
class Ter;
class ZVArrow;
class ZVAtom;
class ZVBond;
class ZVBioShapeBase;
class ZVBracket;
class ZVChemicalProperty;
class ZVConstraint;
class ZVCrossReference;
class ZVFragment;
class ZVGroup;
class ZVGEPPlate;
class ZVGeometry;
class ZVGraphic;
class ZVGraphicEllipse;
class ZVGraphicOrbital;
class ZVGraphicRectangle;
class ZVGroupLikeThing;
class ZVPictLikeThing;
class ZVPlasmidMap;
class ZVRLogic;
class ZVAltGroup;
class ZVSequence;
class ZVSpectrum;
class ZVObjectTag;
class ZVSpline;
class ZVStoichiometryGrid;
class ZVSymbol;
class ZVTLCPlate;
class ZVTable;
class ZVPictDesc;
class ZVText;
class ZvAllObjects;
class ZvLassoedOnly;
class ZvStatusStyle;
struct CaptionStyleElement;
class Spectrum;
class DragTrackingHandler;
class ResizeTracker;
class TextResizeTracker;

class Page {
public:
    // An empty page of the document; a table passes itself for its cell pages. The page's id
    // is the document's largest id plus 1, which the page keeps for itself. Its selections and
    // style summaries come from their subsystems' service slots.
    Page(Document* document, ZVTable* containingTable);
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    // Kills every object and clears the lasso.
    virtual ~Page();

    // ---- ids and drawing order ----

    // The largest id in use on the page: its own id, its objects', the pages of its tables and
    // the lanes and items of its plates.
    std::int32_t MaxID() const;
    // Also detached objects, objects of the cell pages of tables, and plates by the ids of their
    // lanes and items; null when none.
    ZVObject* GetObjectByID(std::int32_t id) const;
    // Gives an object coming onto the page an id of its own: it keeps its id when the id map gives
    // that id to it, otherwise it gets the document's largest id plus one, entered in the map.
    void EnsureOwnID(ZVObject* object);
    // The highest index issued (0 for an empty registry).
    ObjectIndex GetMaxIndex() const;

    // ---- adding, re-inserting, removing ----

    // Makes a new object a page object: its id from Document::ChooseID, the next index, an
    // undo step and the document's new objects (unless undo is disabled); marks the document
    // modified. The factory puts the object into its kind list first.
    void AddObject(ZVObject* object, std::int32_t askedID);
    // Puts back an object that this page issued and that was removed (undo of a deletion).
    void InsertObject(ZVAtom* object);
    void InsertObject(ZVBond* object);
    void InsertObject(ZVArrow* object);
    void InsertObject(ZVBracket* object);
    void InsertObject(ZVGraphic* object);
    void InsertObject(ZVSymbol* object);
    void InsertObject(ZVSpline* object);
    // A typed label's parser is dropped first so that the label is parsed again.
    void InsertObject(ZVText* object);
    void InsertObject(ZVPictLikeThing* object);
    void InsertObject(ZVTable* object);
    void InsertObject(ZVTLCPlate* object);
    void InsertObject(ZVGEPPlate* object);
    void InsertObject(ZVStoichiometryGrid* object);
    void InsertObject(ZVPlasmidMap* object);
    void InsertObject(ZVGroupLikeThing* object);
    void InsertObject(ZVGeometry* object);
    void InsertObject(ZVConstraint* object);
    // Back into the objects on the page (keeping its index) and into its group.
    void InsertObjectCommon(ZVObject* object);
    // Detaches an object without deleting it: it keeps its page, id and index and stays in the
    // registry until it is destroyed.
    void RemoveObject(ZVObject* object);
    // Drops a property text from the property list (nothing when it is not there).
    void RemoveProperty(ZVChemicalProperty* property);
    // Disposes of an atom that a tool made and did not use.
    void CleanUpUnusedAtom(bool deleteIt, ZVAtom* atom);
    // Deletes every object of the page, with undo disabled. Detached objects that undo records
    // hold stay registered. Returns 0.
    int KillAllObjects();

    // ---- factories of atoms, bonds, fragments and groups ----

    // An atom at the point. In a given fragment it joins it (lassoed when the fragment is
    // lassoed in whole or part); otherwise it gets a new fragment of its own.
    ZVAtom* MakeZVAtom(const qk::PointTemplate3D<double>& point, ZVGroupLikeThing* group, std::int32_t askedID);
    // A bond between two different atoms (null, and nothing changed, for a missing or repeated
    // atom). An attachment character is kept only at a labelled atom (else -1).
    ZVBond* MakeZVBond(ZVAtom* begin, ZVAtom* end, std::int8_t order, std::int8_t type, std::int8_t beginChar,
                       std::int8_t endChar, std::int32_t askedID);
    ZVFragment* MakeZVFragment(std::int32_t askedID);
    ZVGroup* MakeZVGroup(std::int32_t askedID);

    // ---- factories of the kinds other than atoms, bonds, fragments and groups ----
    //
    // Each makes an object of its kind on the page through the slot of the kind's subsystem,
    // puts it into the page's list of its kind and adds it with the asked id (-1 for a fresh one;
    // Page::AddObject). Arrows, brackets, graphics and symbols then report a chemistry change. A
    // kind that names no class gives null and uses no id; a construction that throws leaves the
    // page as it was.

    ZVArrow* MakeZVArrow(std::int32_t askedID);
    ZVBracket* MakeZVBracket(ZVXBracketType kind, std::int32_t askedID);
    ZVGraphicRectangle* MakeZVRectangle(std::int32_t askedID);
    ZVGraphicEllipse* MakeZVEllipse(std::int32_t askedID);
    // Orbital kinds 2 to 8 and their shaded (0x100) and filled (0x200) forms; null otherwise.
    ZVGraphicOrbital* MakeZVOrbital(ZVXOrbitalType kind, std::int32_t askedID);
    // Null for kind 0.
    ZVBioShapeBase* MakeZVBioShapeBase(ZVXBioShapeType kind, std::int32_t askedID);
    ZVSymbol* MakeZVSymbol(ZVXSymbolType kind, std::int32_t askedID);
    ZVSpectrum* MakeZVSpectrum(std::int32_t askedID);
    ZVTable* MakeZVTable(std::int32_t askedID);
    ZVTLCPlate* MakeZVTLCPlate(std::int32_t askedID);
    ZVGEPPlate* MakeZVGEPPlate(std::int32_t askedID);
    ZVStoichiometryGrid* MakeZVStoichiometryGrid(std::int32_t askedID);
    ZVPlasmidMap* MakeZVPlasmidMap(std::int32_t askedID);
    ZVRLogic* MakeZVRLogic(std::int32_t askedID);
    // An alternative group: a copy of the source when given, else empty with the label defaults;
    // or an empty one laid out with its frame's top-left corner at the point.
    ZVAltGroup* MakeAltGroup(const ZVAltGroup* source, std::int32_t askedID);
    ZVAltGroup* MakeAltGroup(const qk::PointTemplate3D<double>& point, std::int32_t askedID);
    ZVSequence* MakeZVSequence(std::int32_t askedID);
    ZVCrossReference* MakeZVCrossReference(std::int32_t askedID);
    // Null for a feature outside 1 to 8.
    ZVGeometry* MakeZVGeometry(ZVXGeometricFeature feature, std::int32_t askedID);
    // Null for a kind outside 1 to 3.
    ZVConstraint* MakeZVConstraint(ZVXConstraintType kind, std::int32_t askedID);
    // A chemical property of the kinds shown by a copy of the display's text (none: no display),
    // filed with the page's properties; null when none is made.
    ZVChemicalProperty* MakeZVChemicalProperty(const std::set<std::int32_t>& kinds, const ZVText* display);
    // The new curve takes the current curve style.
    ZVSpline* MakeZVSpline(std::int32_t askedID);
    // A caption, a copy of the model when one is given.
    ZVText* MakeZVTitle(const ZVText* model, std::int32_t askedID);
    // A picture object without a picture.
    ZVPictDesc* MakeZVPictDesc(std::int32_t askedID);

    // ---- annotations, splitters, page definition ----

    // The value under the key, or a shared empty string (never inserts).
    const std::string& GetAnnotation(const std::string& key) const;
    // An empty value removes the key.
    void SetAnnotation(const std::string& key, const std::string& value);
    void RemoveAnnotation(const std::string& key) { m_annotations.erase(key); }
    const std::map<std::string, std::string>& GetAnnotations() const { return m_annotations; }
    // With the preference "splitters" on, a page without splitters first gets one at 0 with
    // its page definition.
    const std::vector<Splitter>& GetSplitters();
    // Appends and sorts by position.
    void AddSplitter(const Splitter& splitter);
    void SetSplitters(const std::vector<Splitter>& splitters) { m_splitters = splitters; }
    void SetVoskPageDefinition(PageDefinition definition) { m_pageDefinition = definition; }
    PageDefinition GetPageDefinition() const { return m_pageDefinition; }

    // ---- geometry ----

    // The pixel offset of the page from the origin of the outermost page.
    qk::PointTemplate3D<long> GetPagePosition() const;
    // The internal rectangle as stored (for a cell page, in its containing page's coordinates).
    qk::RectTemplate<double> GetPageInternRectInContainingCoords() const { return m_internRect; }
    // A cell page's rectangle from (0, 0) at its own scale.
    qk::RectTemplate<double> GetPageInternRectInOwnCoords() const;
    qk::RectTemplate<long> GetCurRect() const;
    // Nothing within 1e-10; else the bonds leave the bond index and are invalidated.
    void SetInternRect(const qk::RectTemplate<double>& rect);
    DocScale* GetScale() const { return m_scale.get(); }

    // ---- plumbing ----

    Document* GetDocument() const { return m_document; }
    ZVTable* GetContainingTable() const { return m_containingTable; }
    // The page the containing table lies on, or null.
    Page* GetContainingPage() const;
    std::int32_t GetPageID() const { return m_pageID; }
    void SetPageID(std::int32_t id) { m_pageID = id; }
    CwPortBase* GetPort() const;
    compat::Window* GetWindow() const;
    // The document's value, or an empty variant.
    const ZVVariant& GetDrawSetting(ZVXDatumID id) const;
    // Redraws a document-unit area (converted with the page's scale).
    void ModifiedRect(const qk::RectTemplate<double>& rect) const;
    // Invalidates a document-unit area of the window when the document has a port.
    void InvalWindow(const qk::RectTemplate<double>& rect) const;
    // The same for an area in window pixels.
    void InvalWindowPixels(const qk::RectTemplate<long>& rect) const;
    // When something of the page is lassoed: redraws the lasso rectangle with the lassoed objects
    // and the port's highlight layer.
    void InvalLasso() const;
    // Some object of the page is lassoed wholly or in part.
    bool IsAnythingLassoed() const;

    // ---- the members of the page that other subsystems provide ----

    // Clears the page's lasso; nothing when nothing of the page is lassoed.
    // The lasso tool is chosen and every object of the page not marked deleted is lassoed.
    void LassoAllObjects();
    void NothingLassoed();
    // Marks the lassoed objects and the lasso area changed.
    void ModifiedLasso();
    // ---- the spatial index of bonds ----

    // Puts a bond into, or takes it out of, every cell its present box reaches.
    void ChangeBondOnTree(ZVBond* bond, bool add);
    void ChangeBondOnTreeR(ZVBond* bond, bool add, int depth, int index, const qk::RectTemplate<double>& rect);
    // The indexed bonds of every cell the bond's box reaches (itself among them when indexed);
    // null for no bond.
    std::unique_ptr<ZVObjectSet<ZVBond*>> BuildHitSet(const ZVBond* bond) const;
    // The indexed bonds of every cell reached by the square of "tolerance" pixels round the point.
    ZVObjectSet<ZVBond*> FindNearBondSet(const qk::PointTemplate3D<double>& point) const;
    // Moves up to count bonds (0 or less: all) of the set into the cells, emptying it as it
    // goes; bonds no longer on the page are dropped. A pending purge first takes the set's
    // bonds out of every cell.
    void AddBondsToTreeFromSet(ZVObjectSet<ZVBond*>& bonds, int count);
    // Discards the page's reaction maps; nothing when it has none.
    void DisposeReactionMappings();

    // ---- editing state ----

    void InvalidateTemplatePict() { m_templatePict.reset(); }
    bool HasTemplatePict() const { return static_cast<bool>(m_templatePict); }
    // The cached picture of the page as a template. Whoever makes it hands over its deleter.
    void SetTemplatePict(std::shared_ptr<CwPict> picture) { m_templatePict = std::move(picture); }
    // The cached picture of the page as a template (PDF of all its objects), made on first use;
    // null while none can be made.
    CwPict* GetTemplatePict() const;
    // The resolution argument of a template picture: 40 for objects 2000 document units (100
    // points) wide or more, else 20 (small drawings are rendered finer).
    static int TemplatePictureResolution(double objectsWidth) { return objectsWidth < 2000 ? 20 : 40; }
    void SetCurrentSpline(ZVSpline* spline) { m_currentSpline = spline; }
    ZVSpline* GetCurrentSpline() const { return m_currentSpline; }
    Ter* GetTextEditor() const { return m_textEditor; }
    ZVText* GetEditedText() const { return m_editedText; }
    // The text being edited on the page and its editor (null for none).
    void SetEditedText(ZVText* text, Ter* editor)
    {
        m_editedText = text;
        m_textEditor = editor;
    }
    // Ends the editing of the edited text, if any: the text is committed and turned into what it
    // means (atoms, tag values), an emptied text deletes what it labelled; the page has no editor
    // afterwards, whatever happened (PageEndEditing.cpp).
    void EndEditing();
    // An Edit command ('clea', 'copy', 'cut ', 'past', 'sall') on the text being edited.
    void EditTitle(std::uint32_t command);
    // A system drag of the lassoed objects from the press point (window pixels): kind 0 for
    // objects, 1 for a lone label or caption; a drop in the same window moves or copies them.
    // Done when it returns (the view's, PageDragDrop.cpp).
    void DoDragDrop(int kind, const qk::PointTemplate3D<long>& press, bool copy);

    // ---- editing operations (PageEditing.cpp) ----

    // Moves every object of a table-cell page to the page's alignment codes.
    void AlignObjects();
    // A caption of pasted text (with its style runs, when given), centred on the point and kept
    // on the page; wider than the pane it wraps there.
    void PasteText(const std::string& text, const std::vector<CaptionStyleElement>* styles,
                   const qk::PointTemplate3D<double>& point);
    // Pastes the structure a picture carries, or else the picture itself as a picture object at
    // the resolution (dots per inch, 0: 72); the page takes the picture over (PictureScrapData.cpp).
    void PastePicture(std::unique_ptr<CwPict> picture, int preference, double resolution);
    // A spectrum object for the spectrum (which it takes over), centred on the visible page;
    // nothing for null.
    void PasteSpectrum(Spectrum* spectrum, int preference);
    // Where pasted or dropped data goes: the drop point of the drag, else the pane's centre.
    qk::PointTemplate3D<double> GetDropPoint() const;
    // The tracker that resizes the lasso, fixed at a lone labelled atom, orbital or scalable
    // atom's position.
    std::shared_ptr<ResizeTracker> ResizeLasso(const qk::PointTemplate3D<double>& point);
    // The drag tracker of the window's port for the lassoed objects (a copy only when they may
    // be copied); empty without a port.
    std::shared_ptr<DragTrackingHandler> DragLasso(const qk::PointTemplate3D<long>& pixel, bool copy, int count);
    // Moves the lassoed objects while the arrow key (28 left to 31 down) is held: a pixel per
    // repeat, ten with the option key, in one undo step at the release; the key went down at
    // the tick (PageNudge.cpp).
    void NudgeStructure(std::int16_t key, bool option, std::uint32_t keyTick);
    // On a page holding a nickname's definition: rebuilds the structure behind the atom's
    // contracted label (on its own page) from the definition, scaled to the atom's fragment, its
    // outside bonds moved onto the definition's attachment atoms (PageLabelParser.cpp).
    void UpdateLabelParser(ZVAtom& atom);
    // A tool became current, or stopped being current.
    void EnterTool(ToolID tool);
    void ExitTool(ToolID tool);

    // ---- changed chemistry and errors ----

    // Works through the changed set one whole structure per pass (arrows told, attachment ranks,
    // CIP, property texts, stoichiometry grids) until 200 objects are done or the set is empty;
    // then, when a check is due and "showChemicalWarnings" is on, rebuilds the analysis errors
    // and redraws their marks when they changed (PageChemistry.cpp).
    void ProcessSomeChangedChemistry();
    // Until the changed set is empty.
    void ProcessAllChangedChemistry();
    // The errors of the all-objects analyzer about objects on the page; a kind-2 error about a
    // text counts only for the label of a bonded atom.
    void UpdateAnalysisErrors();
    // Mass spectra are not recomputed when chemistry changes.
    static void UpdateMassSpectrum() { }
    // With true, the molecule analyzers of the all-objects and lassoed selections go first.
    void SetTimeToCheckForErrors(bool due);
    bool IsTimeToCheckForErrors() const { return m_timeToCheckForErrors; }
    // Drops the charge bookkeeping of the lassoed and the all-objects selection.
    void ResetChargedObjects();
    ZVObjectSet<ZVObject*>& ChangedChemistry() { return m_changedChemistry; }
    const std::vector<AnalysisError>& GetAnalysisErrors() const { return m_analysisErrors; }
    std::vector<AnalysisError>& AnalysisErrors() { return m_analysisErrors; }

    // ---- collections ----

    // The objects on the page, back to front.
    const ZVOrderedObjects& GetObjects() const { return m_objects; }
    // The visible atom near the point, from the front, labelled atoms first; attachment points
    // of kinds 0, 1, 2 and 4 are passed over.
    ZVAtom* FindZVAtom(const qk::PointTemplate3D<double>& point, const ZVAtom* skip) const;

    // ---- finding (PageFind.cpp) ----

    // The frontmost visible object near the point other than skip. The answer is cached for the
    // point (misses too); a walk in which the skipped object was hit leaves nothing cached.
    ZVObject* FindObject(const qk::PointTemplate3D<double>& point, const ZVObject* skip);
    ZVText* FindTitle(const qk::PointTemplate3D<double>& point) const;
    ZVSpline* FindSpline(const qk::PointTemplate3D<double>& point) const;
    // The first visible tag near the point, objects taken from the front.
    ZVObjectTag* FindObjectTag(const qk::PointTemplate3D<double>& point) const;
    ZVTable* FindTable(const qk::PointTemplate3D<double>& point);
    // The object the tool may act on: the front one, else the one behind it; null when both
    // refuse.
    ZVObject* FindObjectForTool(const qk::PointTemplate3D<double>& point, ToolID tool, bool flag1, bool flag2);
    // The same, or the found object's tag under the point when the object prefers its tags.
    ZVObject* FindObjectOrTag(const qk::PointTemplate3D<double>& point, const ZVObject* skip);
    ZVObject* FindObjectOrTagForTool(const qk::PointTemplate3D<double>& point, ToolID tool, bool flag1, bool flag2);
    // The objects carrying a tag whose value matches the tag.
    ZVObjectSet<ZVObject*> GetMatchingTagSet(const ZVObjectTag& tag) const;
    // The point a view centres on: the edited text, the lassoed objects, the new objects, the
    // objects within the page, else the page.
    qk::PointTemplate3D<double> FindInterestingCenter() const;
    // The scale at which the page fits its window (the current scale without a window).
    double ShowPageScale() const;
    // Set while a sequence is being built on the page, from the start of building to the end of
    // the read.
    bool IsBuildingSequence() const { return m_buildingSequence; }
    void SetBuildingSequence(bool building) { m_buildingSequence = building; }

    // ---- drawing (PageDraw.cpp) ----

    // DrawManyObjects of the page's objects.
    std::int16_t DrawAllObjects(CwPortBase* port, PostScriptSink* sink, const qk::RectTemplate<double>* clip,
                                DrawStatusRec* status);
    // Sets up the port's pen and starts and closes the PostScript output around DrawSomeObjects;
    // 0 without drawing for an empty selection or a page without a scale.
    std::int16_t DrawManyObjects(CwPortBase* port, PostScriptSink* sink, const ZvSelection& selection,
                                 const qk::RectTemplate<double>* clip, DrawStatusRec* status);
    // Draws the selection's objects back to front that will draw and overlap the clip; 0, or
    // -108 while memory is short. Nothing while updates are deferred. A draw status resumes
    // where it stopped and stops when its slice is over.
    std::int16_t DrawSomeObjects(CwPortBase* port, PostScriptSink* sink, const ZvSelection& selection,
                                 const qk::RectTemplate<double>* clip, DrawStatusRec* status);
    // Redraws the dirty part of the document's offscreen map (grown by 5 pixels): cross-hair,
    // guides, then the selection. Makes the map when there is none and drops one of the wrong
    // size. Sets gCurRedraw when the map was drawn.
    void DrawOffscreen(const ZvSelection& selection);
    // Opens a picture of the selection for the clipboard at the picture scale for the requested
    // one; `rect` (when given) receives the selection's rectangle. The page is left at the picture
    // scale, also when no picture opens (null): the caller closes the picture and restores it.
    std::unique_ptr<CwPict> MyOpenPicture(const ZvSelection& selection, qk::RectTemplate<double>* rect,
                                          double requestedScale, bool flag);
    // A new scale (nothing when unchanged): the scale's document origin follows it, the objects,
    // the lasso and the selections' caches are invalidated, the tables follow, and the document
    // shows it as its zoom.
    void ChangeScale(double scale);
    bool IsOnPage(const ZVObject* object) const;
    // Every object issued and not destroyed, also detached ones.
    const ZVOrderedObjects& GetRegistry() const { return m_registry; }
    const std::pmr::map<std::int32_t, ZVObject*>& GetIDMap() const { return m_idMap; }

    std::vector<ZVAtom*>& Atoms() { return m_atoms; }
    std::vector<ZVBond*>& Bonds() { return m_bonds; }
    std::vector<ZVArrow*>& Arrows() { return m_arrows; }
    std::vector<ZVBracket*>& Brackets() { return m_brackets; }
    std::vector<ZVGraphic*>& Graphics() { return m_graphics; }
    // Handed out for change, the list may lose or gain charges: the charge list is then rebuilt
    // when next asked for.
    std::vector<ZVSymbol*>& Symbols()
    {
        m_chargeSymbolsStale = true;
        return m_symbols;
    }
    const std::vector<ZVSymbol*>& Symbols() const { return m_symbols; }
    // The charge and radical symbols among them, in the same order, kept as symbols are filed and
    // removed: a long file gives each structure a stereo mark, and picking the charges out of
    // every symbol for each move and each read cost what the page held.
    const std::vector<ZVSymbol*>& ChargeSymbols() const;
    // Out of the symbol list and the charge list.
    void RemoveSymbol(ZVSymbol* symbol);
    std::vector<ZVSpline*>& Splines() { return m_splines; }
    std::vector<ZVText*>& Texts() { return m_texts; }
    std::vector<ZVPictLikeThing*>& PictLikeThings() { return m_pictLikeThings; }
    std::vector<ZVTable*>& Tables() { return m_tables; }
    std::vector<ZVTLCPlate*>& TLCPlates() { return m_tlcPlates; }
    std::vector<ZVGEPPlate*>& GEPPlates() { return m_gepPlates; }
    std::vector<ZVSequence*>& Sequences() { return m_sequences; }
    std::vector<ZVCrossReference*>& CrossReferences() { return m_crossReferences; }
    std::vector<ZVGeometry*>& Geometries() { return m_geometries; }
    std::vector<ZVConstraint*>& Constraints() { return m_constraints; }
    std::vector<ZVGroupLikeThing*>& Groups() { return m_groups; }
    std::vector<ZVStoichiometryGrid*>& StoichiometryGrids() { return m_stoichiometryGrids; }
    std::vector<ZVPlasmidMap*>& PlasmidMaps() { return m_plasmidMaps; }
    std::vector<ZVRLogic*>& RLogicTexts() { return m_rLogicTexts; }
    std::vector<ZVChemicalProperty*>& ChemicalProperties() { return m_chemicalProperties; }
    std::vector<CMultiCenterNode*>& MultiCenterNodes() { return m_multiCenterNodes; }
    const std::vector<ZVArrow*>& Arrows() const { return m_arrows; }
    const std::vector<ZVGeometry*>& Geometries() const { return m_geometries; }
    const std::vector<ZVConstraint*>& Constraints() const { return m_constraints; }
    const std::vector<ZVTable*>& Tables() const { return m_tables; }
    const std::vector<ZVTLCPlate*>& TLCPlates() const { return m_tlcPlates; }
    const std::vector<ZVGEPPlate*>& GEPPlates() const { return m_gepPlates; }

    // ---- selections and style summaries ----

    // The page's own lassoed and all-objects selections (the page alone) ...
    ZvLassoedOnly& LassoedOnly() const { return *m_lassoed; }
    ZvAllObjects& AllObjects() const { return *m_allObjects; }
    // ... and those that also take in the pages of its tables.
    ZvLassoedOnly& PageWideLassoedOnly() const { return *m_pageWideLassoed; }
    ZvAllObjects& PageWideAllObjects() const { return *m_pageWideAllObjects; }
    ZvStatusStyle& LassoedStatusStyle() const { return *m_lassoedStatusStyle; }
    // The record that Document::StatusStyle returns for the page: with true the page's own,
    // with false the one that takes in the pages of its tables.
    ZvStatusStyle& StatusStyle(bool pageOnly) const { return pageOnly ? *m_statusStyle : *m_pageWideStatusStyle; }

    // ---- the rest ----

    const std::array<std::unique_ptr<BorderLineType>, 4>& BorderLines() const { return m_borderLines; }
    std::array<std::unique_ptr<BorderLineType>, 4>& BorderLines() { return m_borderLines; }
    const ZVColor& GetPageColor() const { return m_pageColor; }
    std::int32_t GetVerticalAlignment() const { return m_verticalAlignment; }
    std::int32_t GetHorizontalAlignment() const { return m_horizontalAlignment; }
    // A cell page's alignment codes (vertical 179 to 181, horizontal 176 to 178; others: none).
    void SetAlignment(std::int32_t vertical, std::int32_t horizontal)
    {
        m_verticalAlignment = vertical;
        m_horizontalAlignment = horizontal;
    }
    RxnMapList* GetReactionMappings() const { return m_reactionMappings; }
    void SetReactionMappings(RxnMapList* mappings) { m_reactionMappings = mappings; }
    // A table that gives up this cell page while undo records still hold its objects marks it:
    // the page then deletes itself when its registry runs empty.
    void SetDeleteWhenEmpty(bool deleteWhenEmpty) { m_deleteWhenEmpty = deleteWhenEmpty; }
    bool GetDeleteWhenEmpty() const { return m_deleteWhenEmpty; }
    bool GetBulkChange() const { return m_bulkChange; }
    void SetBulkChange(bool bulkChange) { m_bulkChange = bulkChange; }
    ZVAtom* GetLastLabelledAtom() const { return m_lastLabelledAtom; }
    void SetLastLabelledAtom(ZVAtom* atom) { m_lastLabelledAtom = atom; }
    // The cache of the last hit (object and point; the largest double marks no point).
    ZVObject* GetLastHitObject() const { return m_lastHitObject; }
    const qk::PointTemplate3D<double>& GetLastHitPoint() const { return m_lastHitPoint; }
    void SetLastHit(ZVObject* object, const qk::PointTemplate3D<double>& point);
    void ResetHitCache();
    // Bonds made since the bond index was last brought up to date.
    ZVObjectSet<ZVBond*>& BondsAwaitingIndex() { return m_bondsAwaitingIndex; }
    // The 256 buckets of the spatial index of bonds (null or owned).
    std::array<ZVObjectSet<ZVBond*>*, 256>& BondIndex() { return m_bondIndex; }
    // Set after whole structures moved: the next flush first clears its bonds from every cell.
    bool& IndexRefreshFlag() { return m_indexRefresh; }

private:
    friend class ZVObject;

    // The scale record alone at a new scale: its document origin multiplied by new / old.
    void RescaleDocScale(double scale);

    // The object, or its tag under the point when it prefers tags; without an object the tag.
    ZVObject* PreferTag(ZVObject* object, const qk::PointTemplate3D<double>& point) const;

    // Files a made object in its list and adds it; null stays null.
    template <class T, class List>
    T* AddMade(std::unique_ptr<T> made, List& list, std::int32_t askedID, bool chemistry);
    // A symbol just filed in the symbol list goes into the charge list when it is a charge.
    void FileChargeSymbol(ZVSymbol* symbol);

    void ForgetBondIndex();
    // A cell page that deletes itself when its last object goes must not do so while it is
    // itself killing or destroying its objects.
    bool MayDeleteItselfWhenEmpty() const { return m_deleteWhenEmpty && m_selfDeleteBlocked == 0; }
    // The z-ordered sets hold an object under its index: these take it out and file it again
    // around an index change.
    void EraseIndexed(ZVObject* object, bool& onPage, bool& registered);
    void FileIndexed(ZVObject* object, bool onPage, bool registered);
    void Unregister(ZVObject* object);

    // The nodes of the z-ordered sets and the id map, kept together: lookups in a page of many
    // objects then stay in a compact part of memory. Declared first, so that it goes last.
    std::pmr::unsynchronized_pool_resource m_nodePool;
    Document* m_document;
    ZVTable* m_containingTable;
    std::int32_t m_pageID;
    std::vector<ZVAtom*> m_atoms;
    std::vector<ZVBond*> m_bonds;
    std::vector<ZVArrow*> m_arrows;
    std::vector<ZVBracket*> m_brackets;
    std::vector<ZVGraphic*> m_graphics;
    std::vector<ZVSymbol*> m_symbols;
    mutable std::vector<ZVSymbol*> m_chargeSymbols;
    mutable bool m_chargeSymbolsStale = false;
    std::vector<ZVSpline*> m_splines;
    ZVOrderedObjects m_objects{&m_nodePool};
    ZVOrderedObjects m_registry{&m_nodePool};
    std::pmr::map<std::int32_t, ZVObject*> m_idMap{&m_nodePool};
    std::vector<ZVText*> m_texts;
    std::vector<ZVPictLikeThing*> m_pictLikeThings;
    std::vector<ZVTable*> m_tables;
    std::vector<ZVTLCPlate*> m_tlcPlates;
    std::vector<ZVGEPPlate*> m_gepPlates;
    std::vector<ZVSequence*> m_sequences;
    std::vector<ZVCrossReference*> m_crossReferences;
    std::vector<ZVGeometry*> m_geometries;
    std::vector<ZVConstraint*> m_constraints;
    std::vector<ZVGroupLikeThing*> m_groups;
    std::vector<ZVStoichiometryGrid*> m_stoichiometryGrids;
    std::vector<ZVPlasmidMap*> m_plasmidMaps;
    std::map<std::string, std::string> m_annotations;
    std::vector<ZVRLogic*> m_rLogicTexts;
    std::int32_t m_verticalAlignment = 0;
    std::int32_t m_horizontalAlignment = 0;
    qk::RectTemplate<double> m_internRect;
    std::unique_ptr<DocScale> m_scale;
    std::unique_ptr<ZvLassoedOnly> m_lassoed;
    std::unique_ptr<ZvAllObjects> m_allObjects;
    std::unique_ptr<ZvStatusStyle> m_lassoedStatusStyle;
    std::unique_ptr<ZvStatusStyle> m_statusStyle;
    std::unique_ptr<ZvLassoedOnly> m_pageWideLassoed;
    std::unique_ptr<ZvAllObjects> m_pageWideAllObjects;
    std::unique_ptr<ZvStatusStyle> m_pageWideStatusStyle;
    Ter* m_textEditor = nullptr;
    ZVText* m_editedText = nullptr;
    ZVColor m_pageColor{kColorMethodBackground};
    std::array<std::unique_ptr<BorderLineType>, 4> m_borderLines;
    ZVObjectSet<ZVObject*> m_changedChemistry;
    std::vector<AnalysisError> m_analysisErrors;
    bool m_timeToCheckForErrors = false;
    std::array<ZVObjectSet<ZVBond*>*, 256> m_bondIndex{};
    ZVObjectSet<ZVBond*> m_bondsAwaitingIndex;
    bool m_indexRefresh = false;
    std::vector<ZVChemicalProperty*> m_chemicalProperties;
    std::vector<CMultiCenterNode*> m_multiCenterNodes;
    RxnMapList* m_reactionMappings = nullptr;
    bool m_deleteWhenEmpty = false;
    ZVSpline* m_currentSpline = nullptr;
    mutable std::shared_ptr<CwPict> m_templatePict;
    std::vector<Splitter> m_splitters;
    PageDefinition m_pageDefinition{1};
    bool m_bulkChange = false;
    bool m_buildingSequence = false;
    ZVAtom* m_lastLabelledAtom = nullptr;
    ZVObject* m_lastHitObject = nullptr;
    qk::PointTemplate3D<double> m_lastHitPoint;
    int m_selfDeleteBlocked = 0;
};

// The tracker that resizes the caption's frame, from the pixel point in the caption's scale.
std::shared_ptr<TextResizeTracker> TrackCaptionResizeRect(const qk::PointTemplate3D<long>& pixel, ZVText& caption);

// The scale (document units per pixel) at which a page of the rectangle fits a window of the
// pixel rectangle with its borders and scroll bar; a window or page too small counts as 1 pixel.
double PageFitScale(const qk::RectTemplate<long>& window, const qk::RectTemplate<double>& page);
