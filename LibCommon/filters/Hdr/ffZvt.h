#pragma once

// The legacy Zvt binary format: the document model both forms (file and clipboard) are read into
// and written from, and the code tables that map its records to and from the exchange tree.
//
// Lengths are twentieths of a point. Every record type is a plain structure.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ZVXBond.h"
#include "ZVXColorTable.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXString.h"

class ZVXObject;

// ------------------------------------------------------------------------------- code tables

// Atom display codes.
enum ZvtDisplayCode : std::uint8_t {
    kZvtCode_Invisible = 0,  // no atom object is made (a circle centre, for example)
    kZvtCode_Plain = 1,
    kZvtCode_Left = 7,
    kZvtCode_Center = 8,
    kZvtCode_Right = 9,
    kZvtCode_HDot = 10,
    kZvtCode_HDash = 11,
    kZvtCode_Above = 13,
    kZvtCode_Below = 14,
    kZvtCode_Auto = 15,
    kZvtCode_Unchanged = 16,
};

// Face bits of labels, captions and style runs.
enum ZvtFace : std::uint8_t {
    kZvtFace_Bold = 1,
    kZvtFace_Italic = 2,
    kZvtFace_Underline = 4,
    kZvtFace_Outline = 8,
    kZvtFace_Shadow = 16,
    kZvtFace_Subscript = 32,
    kZvtFace_Superscript = 64,
    kZvtFace_Formula = 96,
};

// Double-bond flag bits of a legacy order-2 bond's style byte.
enum ZvtDoubleFlag : std::uint8_t {
    kZvtDouble_Left = 1,
    kZvtDouble_Center = 2,
    kZvtDouble_Delocalised = 4,
    kZvtDouble_UserPlaced = 8,
    kZvtDouble_Bold = 16,
    kZvtDouble_Wavy = 32,
    kZvtDouble_DelocalisedDashed = 64,
};

// The legacy bond style that marks a bond without order.
inline constexpr int kZvtBondStyle_None = 255;

// Bond order and style as read: fills order, display and double position (defaults: single,
// solid, 0).
void GetZVXBondType(short legacyOrder, short legacyStyle, ZVXBondOrder& order, ZVXBondDisplay& display,
                    ZVXBondDoublePosition& position);

// Stores the converted order, display, Display2 and (when not 0) double position into the bond.
// With delocalised set the order is first raised by a half.
void ZvtToZVXBondType(ZVXBond* bond, short legacyOrder, short legacyStyle, bool delocalised);

// Bond order and style as written; both outputs start at 1. The exchange "any" order may be
// given as -1 or 0xFFFF.
void ZVXToZvtBondType(int order, ZVXBondDisplay display, ZVXBondDisplay display2, ZVXBondDoublePosition position,
                      short& legacyOrder, short& legacyStyle);

// One row of the arrow-record graphic table.
struct ZvtGraphicRow {
    ZVXGraphicType type;  // Undefined for the last row
    short angle;  // arcs: angular size in tenths of a degree
    std::uint16_t subtype;  // lines and arcs: arrow-type bits << 8 | line-type bits; others: the shape's type
    short extra;  // lines and arcs with a head: head size; brackets: lip size
};

// Rows indexed by the arrow record's type; the last row (129) ends the table.
inline constexpr int kZvtGraphicRows = 130;
extern const std::array<ZvtGraphicRow, kZvtGraphicRows> ZVT2ZVXGraphic;

// The arrow-record type of an exchange graphic: the first row equal to its key, or 42 (a plain
// rectangle) when none is.
short ZVXToZvtArrowType(const ZVXGraphic* graphic);

// The arrow-record type to write for an older version, or -1 when the record has no counterpart
// there (such a record is left out).
int TranslateArrowType(int type, unsigned char version);

// Windows code page 1252 to Mac OS Roman, for caption text of 1252 fonts.
extern const std::array<unsigned char, 256> asciiConversionMap;

// ----------------------------------------------------------------------------------- records

struct ZvtPoint {
    short x = 0;
    short y = 0;
    friend bool operator==(const ZvtPoint&, const ZvtPoint&) = default;
};

struct ZvtAtom;

struct ZvtCaption {
    short groupNum = 0;
    ZvtAtom* atom = nullptr;  // the atom whose label this is; not owned; null for a free caption
    short rotation = 0;  // degrees
    short wrapWidth = 0;  // points
    short lineHeight = 0;  // 0 and 1 are special values
    short x = 0;  // first baseline
    short y = 0;
    signed char justification = 0;  // 0 left, 1 centre, -1 (255) right, else the exchange value
    short top = 0, left = 0, bottom = 0, right = 0;
    std::vector<std::uint16_t> lineStarts;
    std::vector<ZVXStyle> styles;  // runs start as first character 0, font none, colour 3
    std::string text;
    short z = 0;
};

struct ZvtAtom {
    short x = 0;
    short y = 0;
    std::uint8_t code = kZvtCode_Plain;
    short groupNum = 0;
    std::string label;
    std::unique_ptr<ZvtCaption> labelCaption;  // owned; its atom points back here
    short colorIndex = 3;
    short z = 0;
    short spareQuery = 0;
    std::uint8_t charge = 0;  // signed charge as a byte
    std::uint8_t radical = 0;
    std::uint8_t implicitHydrogens = 2;  // 2 means not set
    std::uint8_t unsaturation = 0;
    std::uint8_t spare = 0;
    std::uint8_t rxnChange = 0;
    std::uint8_t substituents = 0;
    std::uint8_t ringBondCount = 0;
    std::uint8_t rxnStereo = 0;
    std::uint8_t freeSites = 0;
    std::uint8_t abnormalValence = 0;

    // Whether the atom carries query properties (and so enters the query block).
    bool UsesProperties() const;
};

struct ZvtBond {
    short atom1 = 0;
    short atom2 = 0;
    std::uint8_t style = 1;
    std::uint8_t order = 1;
    std::uint8_t beginAttach = 0xFF;
    std::uint8_t endAttach = 0xFF;
    short colorIndex = 3;
    short z = 0;
    int topology = 0;
    int rxnParticipation = 0;
};

struct ZvtCircle {
    short x = 0;
    short y = 0;
    short radius = 0;
};

struct ZvtCutOut {
    short upper = 0;  // bond index drawn over the other
    short lower = 0;
};

struct ZvtArrow {
    int type = 0;
    short x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    short groupNum = 0;
    short colorIndex = 3;
    short z = 0;
};

struct ZvtSpline {
    short groupNum = 0;
    std::uint8_t flags = 0;  // the exchange curve type's low byte
    std::vector<ZvtPoint> points;
    short colorIndex = 3;
    short z = 0;
};

struct ZvtPicture {
    short groupNum = 0;
    short z = 0;
    short top = 0, left = 0, bottom = 0, right = 0;
    std::string data;  // the vector picture
    std::string embedded;  // clipboard-form data found inside it
};

struct ZvtPage {
    std::vector<std::unique_ptr<ZvtAtom>> atoms;
    std::vector<std::unique_ptr<ZvtBond>> bonds;
    std::vector<std::unique_ptr<ZvtCircle>> circles;
    std::vector<std::unique_ptr<ZvtCutOut>> cutOuts;
    std::vector<std::unique_ptr<ZvtArrow>> arrows;
    std::vector<std::unique_ptr<ZvtSpline>> splines;
    std::vector<std::unique_ptr<ZvtCaption>> captions;
    std::vector<std::unique_ptr<ZvtPicture>> pictures;
    short groupLimit = 0;
};

// ---------------------------------------------------------------------------------- document

class ZvtDoc {
public:
    static constexpr std::size_t kPrintRecordSize = 120;

    // Reads either form from the stream's current position; throws ffBinaryError.
    explicit ZvtDoc(std::istream& in);
    // Builds the records from an exchange document (any other object, or null: defaults and no
    // pages). The signature is left empty for the caller to set.
    explicit ZvtDoc(const ZVXObject* object);
    ZvtDoc(const ZvtDoc&) = delete;
    ZvtDoc& operator=(const ZvtDoc&) = delete;
    ~ZvtDoc();

    // A 4-byte signature beginning "STR", or "V" and a letter '1' to 'a' other than 'R' or 'S'.
    bool ValidSignature() const;
    // The last byte of the signature (0 when there is none).
    unsigned char Version() const { return signature.empty() ? 0 : static_cast<unsigned char>(signature.back()); }
    bool IsScrap() const { return signature.size() == 4; }

    // Every setting back to its default, with the built-in print record.
    void Init();

    // A new exchange document owned by the caller.
    std::unique_ptr<ZVXDocument> MakeDocument() const;

    // The bytes of the form the signature's length selects, or "" when the signature is not
    // valid or there is no page.
    std::string str() const;
    std::string PutFile() const;
    std::string PutScrap() const;
    void WritePageToFile(std::ostream& out, const ZvtPage* page) const;
    void WritePageToScrap(std::ostream& out, const ZvtPage* page) const;
    void WritePicturesToFile(std::ostream& out, const ZvtPage* page) const;
    void WriteAtomColors(std::ostream& out, const ZvtPage* page) const;
    void WriteBondColors(std::ostream& out, const ZvtPage* page) const;
    void WriteArrowColors(std::ostream& out, const ZvtPage* page) const;
    void WriteSplineColors(std::ostream& out, const ZvtPage* page) const;
    void PutINT32(std::ostream& out, long value) const;

    // ---- settings (lengths in twentieths of a point)
    std::string signature;
    short bounds[4] = {0, 0, 0, 0};  // clipboard form: top, left, bottom, right
    int paneHeight = 0;  // above 0: a template grid
    int rows = 1;
    int columns = 1;
    int paneWidth = 0;
    int paneExtentHeight = 0;
    std::vector<std::unique_ptr<ZvtPage>> pages;
    std::map<int, std::string> fonts;
    std::array<unsigned char, kPrintRecordSize> printRecord{};
    short printMargins[4] = {0, 0, 0, 0};
    std::vector<ZVXColor> colors;  // index 0 black, 1 white when present
    int bondLength = 600;
    int boldWidth = 80;
    int labelFont = 3;
    int labelFace = kZvtFace_Formula;
    int labelSize = 200;
    int chainAngle = 120;
    int captionFont = 3;
    int captionFace = 0;
    int captionSize = 240;
    int lineWidth = 20;
    int bondSpacing = 12;
    int marginWidth = 40;
    int fractionalWidths = 0;
    int windowZoomed = 0;
    int hashSpacing = 54;
    short windowPosition[2] = {0, 0};  // x, y
    int windowSize[2] = {0, 0};  // height, width
    int viewScale = 20;  // 20 is 100 %
    int spareScale = 20;
    int spareSetting = 5;
    int captionJustification = 0;
    bool littleEndian = false;
    // Writer: font numbers whose character set is Windows Latin 1.
    std::set<int> cp1252Fonts;

    // ---- reading
    int GetByte(std::istream& in);
    int GetINT16(std::istream& in);
    void ParseFile(std::istream& in);
    void ParseScrap(std::istream& in);
    void ReadPages(std::istream& in);
    void ReadAtomsFromFile(std::istream& in, ZvtPage* page);
    void ReadAtomsFromScrap(std::istream& in, ZvtPage* page);
    void ReadAtomColors(std::istream& in, ZvtPage* page);
    void ReadBondColors(std::istream& in, ZvtPage* page);
    void ReadArrowColors(std::istream& in, ZvtPage* page);
    void ReadSplineColors(std::istream& in, ZvtPage* page);
    void ReadObjectColors(std::istream& in, ZvtPage* page);
    void ReadBondsFromFile(std::istream& in, ZvtPage* page);
    void ReadBondsFromScrap(std::istream& in, ZvtPage* page);
    void ReadCirclesFromFile(std::istream& in, ZvtPage* page);
    void ReadCirclesFromScrap(std::istream& in, ZvtPage* page);
    void ReadCutOutsFromFile(std::istream& in, ZvtPage* page);
    void ReadCutOutsFromScrap(std::istream& in, ZvtPage* page);
    void ReadArrowsFromFile(std::istream& in, ZvtPage* page);
    void ReadArrowsFromScrap(std::istream& in, ZvtPage* page);
    void ReadSplinesFromFile(std::istream& in, ZvtPage* page);
    void ReadSplinesFromScrap(std::istream& in, ZvtPage* page);
    void ReadLabelsFromScrap(std::istream& in, ZvtPage* page);
    void ReadCaptionsFromFile(std::istream& in, ZvtPage* page);
    void ReadCaptionsFromScrap(std::istream& in, ZvtPage* page);
    void ReadPictures(std::istream& in, ZvtPage* page);
    void ReadFonts(std::istream& in);
    void ReadColors(std::istream& in);

private:
    // Drawing orders of pictures saved per page until the pictures are read.
    std::map<const ZvtPage*, std::vector<short>> m_pictureOrders;
};

// Repairs one atom label of a file up to version 'V': justification by display code, stacked and
// broken labels, and the inline control codes turned into style runs.
void FixOneLabel(ZvtDoc* doc, ZvtCaption* caption);
