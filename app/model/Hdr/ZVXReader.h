#pragma once
// Reading an exchange document tree into a page: ReadZVX decides how the tree's settings meet
// the document's, how the read objects are scaled and where they go, and which page receives
// which tree page; a ZVXReader holds everything one read needs (the placement transforms, the
// maps from tree ids to the objects made, the lists finished after each page) and builds each
// tree page through its dispatch from tree classes to builders.
//
// Positions are document units (20 to the point); tree values are 16.16 points. Statuses are
// 16-bit codes: 0 success, negative platform codes, positive alert codes.

#include "Document.h"
#include "RxnScheme.h"
#include "ZVColor.h"
#include "ZVObjectSet.h"

#include "ZVXValueTypes.h"
#include "qkMatrixTemplate.h"
#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct DocSettings;
class FontConversionTable;
class Page;
class ZVAtom;
class ZVBond;
class ZVGroupLikeThing;
class ZVObject;
class ZVPictLikeThing;
class ZVText;
class ZVXDocument;
class ZVXEmbeddedObject;
class ZVXGraphicObject;
class ZVXObject;
class ZVXPage;
class ZVXBond;
class ZVXCurve;
class ZVXFragment;
class ZVXGraphic;
class ZVXGroup;
class ZVXGroupOrFragment;
class ZVXNamedAlternativeGroup;
class ZVXNode;
class ZVXObjectTag;
class ZVXRLogic;
class ZVXReactionStep;
class ZVXStoichiometryGrid;
class ZVXSpectrum;
class ZVXTable;
class ZVXBorder;
class ZVXTLCPlate;
class ZVXGEPPlate;
class ZVXPlasmidMap;
class ZVXPlateBase;
class ZVPlateBase;
class ZVXText;
class CwPict;
class ZVArrow;
class ZVXArrow;
class ZVObjectTag;
class ZVPictDesc;
class ZVSpectrum;

// Whether a tree is read as the document itself or into an existing one.
enum ZVXReadType : int {
    kZVXReadDocument = 0,
    kZVXReadInsert = 1,
};

// How read settings, scale and position meet the document: bit value 2 keeps the tree's
// positions; the rest is the effective preference (0 leave the settings, 1 adopt them, 3 adopt
// and keep positions, 4 ask the user).
using PastePreference = int;
inline constexpr PastePreference kPasteKeepPosition = 2;

// Tree node ids to the atoms made for them.
using ZVXAtomMap = std::map<std::int32_t, ZVAtom*>;

// One atom whose label is made from its element properties once its structure is built.
struct AtomInfoHolder {
    ZVAtom* atom = nullptr;
    std::int32_t nodeType = 1;
    std::int32_t element = 6;
    std::int32_t isotope = 0;
    // Whole charges.
    std::int32_t charge = 0;
    std::int32_t radical = 0;
    // -(n + 1) for n hydrogens, 0 when unspecified.
    std::int32_t hydrogens = 0;
    std::int32_t linkLow = 1;
    std::int32_t linkHigh = 1;
};

// How deep nicknames may nest inner structures that are built: each level costs a dispatch and
// a fragment build on the stack, so a deeper label stays uncontracted.
inline constexpr int kMaxInnerStructureDepth = 16;

// The largest template grid a document read makes pages for (rows times columns).
inline constexpr int kMaxTemplateGridCells = 256;

class ZVXReader : private Document::DestructionWatch {
public:
    using Matrix = qk::MatrixTemplate2D<double>;
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    // The platform reader of this build. `colors`, when given, seeds the colour table under the
    // entries' indexes.
    static std::shared_ptr<ZVXReader> SCreate(Page* page, FontConversionTable& fonts,
                                              const std::vector<ZVColor>* colors, const Matrix& geometry,
                                              bool geometryUnchanged, const Matrix& label, bool labelUnchanged,
                                              PastePreference preference, ZVXAtomMap& atoms, const Point& offset);
    ZVXReader(Page* page, FontConversionTable& fonts, const std::vector<ZVColor>* colors, const Matrix& geometry,
              bool geometryUnchanged, const Matrix& label, bool labelUnchanged, PastePreference preference,
              ZVXAtomMap& atoms, const Point& offset);
    ZVXReader(const ZVXReader&) = delete;
    ZVXReader& operator=(const ZVXReader&) = delete;
    virtual ~ZVXReader();

    // The picture of an embedded object, made by the platform reader.
    virtual ZVPictLikeThing* BuildZVPicture(const ZVXEmbeddedObject* object, Page* page, bool placed) = 0;

    // The point through the label transform (label) or the geometry transform, each in its placed
    // form (with the offset) when placed is set; z is copied.
    Point ApplyMatrix(const Point& point, bool placed, bool label) const;
    // A tree rectangle in document units, its (left, top) and (right, bottom) corners transformed
    // as by ApplyMatrix; not normalised.
    Rect ConvertToPageCoords(const ZVXRectangle& rect, bool placed, bool label) const;

    // Enters an object under its tree Z value for the stacking fix-up.
    void NoteZOrder(std::int32_t z, ZVObject* object);
    // Removes the first z-order entry of the object (an object deleted after it was entered).
    void ForgetIndex(ZVObject* object);
    // Brings the objects that carry Z to the front in Z order when their drawing order broke
    // it, from the first broken position on; empties the z-order map.
    void FixIndexes();

    // The tree colour of the index: the colour table's entry, else black.
    ZVColor TranslateColor(std::uint16_t index) const;
    // The object takes the tree object's colour (and alpha), else its document's foreground.
    void SetColor(const ZVXGraphicObject* tree, ZVObject* object) const;

    // Builds one tree object through the builder of its class; null for a null object, a border
    // met while pasting, an annotation (stored on the page) and any class without a builder.
    // What is made is entered in objectsByID under the tree id.
    ZVObject* BuildZVObject(const ZVXObject* object, Page* page, bool placed, bool pasting);
    // Builds one tree page onto the page and runs the page pass.
    void BuildZVPage(const ZVXPage* tree, Page* page, bool placed, bool pasting);

    // ---- builders of the skeleton (ZVXReaderAtoms.cpp) ----

    // Never null.
    ZVObject* BuildZVAtom(const ZVXNode* node, Page* page, bool placed);
    // Null for ends that name no built atom or the same atom, and for a bond the group check
    // refuses.
    ZVBond* BuildZVBond(const ZVXBond* bond, Page* page, bool placed);
    // Links the multi-centre nodes of the fragment to the atoms they attach to.
    void UpdateNodeReference(const ZVXGroupOrFragment* fragment, Page* page);

    // ---- texts (ZVXReaderTexts.cpp) ----

    // Into the existing text object when one is given, else a new label (a node's text) or
    // caption; null for an empty text.
    ZVText* BuildZVTitle(const ZVXText* text, Page* page, bool placed, ZVText* existing, bool);
    // Makes the labels of the pending atoms (those in `only` when given; the others stay
    // pending).
    void CreateZVTitlesFromScratch(const ZVXObject*, const ZVObjectSet<ZVAtom*>* only);

    // ---- structure (ZVXReaderGroups.cpp) ----

    // The fragment made, or null when it merged into another group or came out empty.
    ZVGroupLikeThing* BuildZVMolecule(const ZVXGroupOrFragment* tree, Page* page, bool placed);
    // The group made, or null when it came out empty (its own atoms then stay a fragment).
    ZVGroupLikeThing* BuildZVGroup(const ZVXGroup* tree, Page* page, bool placed);
    // A rectangle, oval or orbital; null for other graphic types and for what the page cannot
    // make.
    ZVObject* BuildZVGraphic(const ZVXGraphic* tree, Page* page, bool placed);
    // One bracket, or the two of a pair kind.
    ZVObject* BuildZVBracket(const ZVXGraphic* tree, Page* page, bool placed);
    ZVObject* BuildZVSymbol(const ZVXGraphic* tree, Page* page, bool placed);
    // A stoichiometry grid with its columns and cells (ZVXReaderStoichiometry.cpp).
    ZVObject* BuildZVStoichiometryGrid(const ZVXStoichiometryGrid* tree, Page* page, bool placed);
    // A curve with its points in page coordinates; null when the page makes no curves.
    ZVObject* BuildZVCurve(const ZVXCurve* tree, Page* page, bool placed);
    ZVObject* BuildZVArrow(const ZVXArrow* tree, Page* page, bool placed);
    // A spectrum object showing the tree's spectrum; null only when the page cannot make one.
    ZVSpectrum* BuildZVSpectrum(const ZVXSpectrum* tree, Page* page, bool placed);
    // A table with its cell pages (ZVXReaderTables.cpp); null only when the page makes none.
    ZVObject* BuildZVTable(const ZVXTable* tree, Page* page, bool placed);
    // One border line of a (cell) page; makes no object.
    void BuildBorder(const ZVXBorder* tree, Page* page);
    // Plates with their lanes and items (ZVXReaderPlates.cpp); null when the page makes none.
    ZVObject* BuildZVTLCPlate(const ZVXTLCPlate* tree, Page* page, bool placed);
    ZVObject* BuildZVGEPPlate(const ZVXGEPPlate* tree, Page* page, bool placed);
    ZVObject* BuildZVPlasmidMap(const ZVXPlasmidMap* tree, Page* page, bool placed);
    // An alternative group with its name, members and frames, and an R-logic text with its rows
    // (ZVXReaderAltGroups.cpp); null when the page makes none.
    ZVObject* BuildZVAltGroup(const ZVXNamedAlternativeGroup* tree, Page* page, bool placed);
    ZVObject* BuildZVRLogic(const ZVXRLogic* tree, Page* page, bool placed);
    // The corners, colour, z-order, tags and the plate's own reading.
    void ReadPlate(const ZVXPlateBase* tree, ZVObject* plate, Page* page, bool placed);
    void ReadPlateItemPictures(const ZVXPlateBase* tree, ZVPlateBase& plate, std::size_t firstLane, Page* page,
                               bool placed);
    // Applies the step's atom maps; true when the step needs an arrow of its own, and the
    // record was filled with its roles and a new arrow.
    bool BuildZVReactionStep(const ZVXReactionStep* step, Page* page, RxnReactionStep& record);
    // Attaches the tree object's tags and annotations to the object.
    void BuildZVTags(const ZVXObject* tree, ZVObject* object, Page* page, bool placed);
    // A new tag of the tree tag's kind, not attached to an owner.
    ZVObjectTag* BuildOneTag(const ZVXObjectTag* tree, Page* page, bool placed);

    // ---- pictures (ZVXReaderPictures.cpp) ----

    // A picture object for bitmap data, else null.
    ZVPictLikeThing* CreatePictLikeThing(const ZVXEmbeddedObject* tree, Page* page);
    // The object joins the current group and takes the node's rectangle (normalised).
    Rect GetInternalRectangle(const ZVXEmbeddedObject* tree, ZVPictLikeThing* object, bool placed);
    // Attaches the node's bitmap forms to the picture and hands it to the object.
    void SetPicture(const ZVXEmbeddedObject* tree, std::unique_ptr<CwPict> picture, ZVPictDesc* object);
    // Z order, rotation, tags and common attributes.
    void DoReadZVX(const ZVXEmbeddedObject* tree, ZVPictLikeThing* object, Page* page, bool placed);

    // ---- the record of the read, filled by the builders ----

    std::map<std::int32_t, ZVObject*> objectsByID;
    // The caller's map, or ReadZVX's own.
    ZVXAtomMap* atoms;
    std::map<std::int32_t, ZVBond*> bonds;
    std::map<std::int32_t, ZVText*> texts;
    std::map<std::int32_t, ZVGroupLikeThing*> groups;
    // Objects made from older graphic arrows, under the id their SupersededBy names.
    std::map<std::int32_t, ZVObject*> superseded;
    // Contents of named alternative groups built beside the drawing.
    std::vector<ZVObjectSet<ZVObject*>> altGroupSets;
    // Atoms whose label alignment is chosen after the page is built.
    std::vector<ZVAtom*> bestLabelAtoms;
    // Atom labels with explicit run sizes, resized once by the label transform.
    ZVObjectSet<ZVText*> labelsToResize;
    // Contracted labels with their map from inner connection node id to outer bond id.
    std::vector<std::pair<ZVText*, std::map<std::int32_t, std::int32_t>>> nicknameConnections;
    std::map<std::uint16_t, ZVColor> colorTable;
    // BondOrdering lists of tetrahedral atoms, BondCircularOrdering lists of bonds.
    std::map<ZVAtom*, std::vector<std::int32_t>> bondOrderings;
    std::map<ZVBond*, std::vector<std::int32_t>> circularOrderings;
    std::map<std::int32_t, ZVObject*> zOrder;
    // The fragments and groups being built, innermost last.
    std::vector<ZVGroupLikeThing*> groupStack;
    Matrix geometry;
    Matrix placedGeometry;
    bool geometryUnchanged;
    Matrix label;
    Matrix placedLabel;
    bool labelUnchanged;
    PastePreference preference;
    Point offset;
    bool atomsBuilt = false;
    // Atoms whose node had no position.
    ZVObjectSet<ZVAtom*> unplacedAtoms;
    // The page's object count when the reader was made: the objects from there on are this read's.
    std::int32_t firstNewObjectIndex;
    // The tree page being read holds charge marks as objects of their own.
    bool separateCharges = false;
    bool zSeen = false;
    FontConversionTable* fonts;
    // Atoms whose label is made from their element properties.
    std::vector<AtomInfoHolder> pendingLabels;
    // Texts whose runs carry sizes of their own.
    ZVObjectSet<ZVText*> textsWithSizes;
    // Nickname inner structures being built, outermost first.
    int innerStructureDepth = 0;

private:
    // An object destroyed while the read goes on (a group emptied by its last member leaving the
    // page, a caption turned into a label) leaves every record of the read.
    void ObjectDestroyed(const ZVObject* object) override;

    // The document whose objects the records point to.
    Document* m_document;

    // The steps of the page pass (PageRead.cpp).
    void ReadPageColors(const ZVXPage* tree, Page* page, bool pasting);
    void ReadPageLayout(const ZVXPage* tree, Page* page);
    // 3-D geometries and constraints on the atoms and geometries they name (PageReadSteps.cpp).
    void BuildGeometries(const ZVXPage* tree, Page* page, bool placed);
    // This page's contracted labels take their hidden structure off the page and connect to the
    // outer bonds; pairs of other pages are kept for them.
    void ConnectContractedLabels(Page* page);
    // The labels still queued.
    void MakeQueuedLabels();
    // New atoms' labels with their own run sizes take the label transform, once per read.
    void ResizeLabels(Page* page, bool placed);
    // Charge and radical symbols find their atoms; a plain label is parsed again with them.
    void AttachChargeSymbols(Page* page);
    // The bridges of new sequence fragments are tidied.
    void CleanUpSequences(Page* page);
    // Chemical-property texts on the objects they describe.
    void BuildChemicalProperties(const ZVXPage* tree, Page* page, bool placed);
    // Crossings of the page's bonds and the file's double-bond sides, live properties held off.
    void CheckCrossingsAndDoubleBonds(Page* page);
    // Each of the two takes the read's new bonds when the caller has them (the page's own: a
    // table's cell page is checked whole) and gathers them itself otherwise.
    void CheckCrossings(Page* page, const ZVObjectSet<ZVBond*>* made = nullptr);
    void LayOutUnplacedAtoms(Page* page);
    void ChooseBestLabelPositions();
    void LayOutAltGroupSets(Page* page);
    void AddSplitters(const ZVXPage* tree, Page* page, bool placed);
    void TranslateArrowReferences(Page* page);
    void KeepDoubleBondPositions(Page* page, const ZVObjectSet<ZVBond*>* made = nullptr);
    // Captions of the new objects that stand for atoms become atom labels (PageReadCaptions.cpp).
    void ConvertCaptionsToAtoms(const ZVXPage* tree, Page* page);
    // Contracted labels of the new atoms give their leaving groups atoms of their own.
    void ReplaceLeavingGroups(Page* page);
    // The hidden structure of a nickname or fragment node, contracted into its label.
    void BuildInnerStructure(const ZVXNode* node, ZVAtom* atom, Page* page, bool placed);
    // The current group, or null.
    ZVGroupLikeThing* CurrentGroup() const { return groupStack.empty() ? nullptr : groupStack.back(); }
};

// The reader of this build.
class ZVXReaderMac : public ZVXReader {
public:
    using ZVXReader::ZVXReader;
    ZVPictLikeThing* BuildZVPicture(const ZVXEmbeddedObject* object, Page* page, bool placed) override;
};

// How a tree read into an existing document is scaled and placed, and the preference the reader
// keeps: the geometry transform maps tree positions to the page (scaled to the page's bond
// length unless the preference is 0, centred on the drop point or the window unless the
// objects keep their position, pushed inside the page), the label transform sizes labels.
struct ZVXPlacement {
    qk::MatrixTemplate2D<double> geometry;
    bool geometryUnchanged = true;
    qk::MatrixTemplate2D<double> label;
    bool labelUnchanged = true;
    PastePreference preference = 0;
};
// Offers the settings to the document (Document::SetDocSetting) and settles the placement of an
// insert; `preference` is the caller's, with its keep-position bit.
ZVXPlacement SettleInsert(Page& page, const ZVXDocument& tree, const DocSettings& settings, PastePreference preference);

// Reads a binary exchange document from the stream and builds it as the tree form does. No tree
// throws -108 (a thrown std::int16_t); a reader's exception returns 941 with its text.
std::int16_t ReadZVX(Page* page, std::istream* stream, ZVXReadType readType, PastePreference preference,
                     ZVXAtomMap* atoms, const qk::PointTemplate3D<double>& offset);
// Builds a tree on the page (and, for a template document read as a document, on its pages):
// settles the settings, the transforms and the placement, then builds every tree page. A thrown
// status is returned (the objects built so far stay), any other exception gives -50.
std::int16_t ReadZVX(Page* page, const ZVXDocument* tree, ZVXReadType readType, PastePreference preference,
                     ZVXAtomMap* atoms, const qk::PointTemplate3D<double>& offset);

// Sets a residue's alias again from its label when the label's parser classifies it as an
// anonymous alternative group.
void ReconstructAnonymousAlternativeGroup(ZVAtom* atom);

// ---- stereo parity codes of atoms laid out without coordinates (1 or 2) ----

// Drawing-order values of a tetrahedral atom's listed neighbours: 1 for an even permutation of
// the sorted order, 2 for an odd one (counted by a selection sort's swaps). More than 4 values
// give no code.
std::optional<int> TetrahedralParityCode(const std::vector<std::int32_t>& values);
// The four values of a cumulated centre's ends: 2 when exactly one pair descends.
int CumulatedParityCode(const std::array<std::int32_t, 4>& values);
// The four values of a bond's circular ordering: 2 when exactly one of w >= x and z >= y holds.
int CircularParityCode(const std::array<std::int32_t, 4>& values);
