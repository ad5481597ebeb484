#pragma once
// Reading an exchange document tree into a page: ReadZVX decides how the tree's settings meet
// the document's, how the read objects are scaled and where they go, and which page receives
// which tree page; a ZVXReader holds everything one read needs (the placement transforms, the
// maps from tree ids to the objects made, the lists finished after each page) and builds each
// tree page through its dispatch from tree classes to builders.
//
// Positions are document units (20 to the point); tree values are 16.16 points. Statuses are
// 16-bit codes: 0 success, negative platform codes, positive alert codes.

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

// The largest template grid a document read makes pages for (rows times columns).
inline constexpr int kMaxTemplateGridCells = 256;

class ZVXReader {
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

private:
    // The steps of the page pass (PageRead.cpp).
    void ReadPageColors(const ZVXPage* tree, Page* page, bool pasting);
    void ReadPageLayout(const ZVXPage* tree, Page* page);
    void ResizeLabels(bool placed);
    void LayOutUnplacedAtoms(Page* page);
    void ChooseBestLabelPositions();
    void LayOutAltGroupSets(Page* page);
    void AddSplitters(const ZVXPage* tree, Page* page, bool placed);
    void TranslateArrowReferences(Page* page);
    void KeepDoubleBondPositions(Page* page);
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

// ---- stereo parity codes of atoms laid out without coordinates (1 or 2) ----

// Drawing-order values of a tetrahedral atom's listed neighbours: 1 for an even permutation of
// the sorted order, 2 for an odd one (counted by a selection sort's swaps). More than 4 values
// give no code.
std::optional<int> TetrahedralParityCode(const std::vector<std::int32_t>& values);
// The four values of a cumulated centre's ends: 2 when exactly one pair descends.
int CumulatedParityCode(const std::array<std::int32_t, 4>& values);
// The four values of a bond's circular ordering: 2 when exactly one of w >= x and z >= y holds.
int CircularParityCode(const std::array<std::int32_t, 4>& values);
