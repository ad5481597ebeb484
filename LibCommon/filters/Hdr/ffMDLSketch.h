// MDL sketches: the record tree that the binary sketch (.skc, either byte order) and its text
// form (TGF) are read into and written from, the record identifiers and object types with their
// names, and the reader and writer of all three forms.
//
// A record has an identifier, a value whose shape depends on its class, and owned sub-records.
// Only "$Obj:" (3), "$BegSketch:" (19) and the file itself get sub-records from the reader.
// Coordinates are tenths of a point.
//
// Reading and writing keep their form with the file and the writer, not in process-wide state,
// so several sketches may be read and written at once on different threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ZVXDocument.h"
#include "ZVXTextEOL.h"
#include "ZVXValueTypes.h"

// ------------------------------------------------------------------ identifiers and types

// Record identifiers. Values without a name (86, 87, 90, ... and anything above 257) occur in
// binary files and are carried as plain records.
enum MDLSketchID : std::int32_t {
    kSketch_Unknown = 0,
    kSketch_Version = 1,
    kSketch_Totobjs = 2,
    kSketch_Obj = 3,
    kSketch_Locked = 4,
    kSketch_Pen_width = 5,
    kSketch_Pen_style = 6,
    kSketch_Pen_color = 7,
    kSketch_Transparent = 8,
    kSketch_Fill_style = 9,
    kSketch_Fill_color = 10,
    kSketch_Font = 11,
    kSketch_Parent = 12,
    kSketch_Obj_coords = 13,
    kSketch_Crop_coords = 14,
    kSketch_Roundrect_curve = 15,
    kSketch_Arc_endpts = 16,
    kSketch_Poly_points = 17,
    kSketch_Poly_smoothed = 18,
    kSketch_BegSketch = 19,
    kSketch_EndSketch = 20,
    kSketch_MDLEdittext = 21,
    kSketch_Atom_coords = 22,
    kSketch_Atom_type = 23,
    kSketch_Atom_list = 24,
    kSketch_Atom_alias = 25,
    kSketch_Atom_number = 26,
    kSketch_Atom_chg = 27,
    kSketch_Atom_rad = 28,
    kSketch_Atom_msdif = 29,
    kSketch_Atom_valence = 30,
    kSketch_Atom_rbcount = 31,
    kSketch_Atom_substcount = 32,
    kSketch_Atom_stereo_care = 33,
    kSketch_Atom_h0bit = 34,
    kSketch_Atom_unsat = 35,
    kSketch_Atom_value = 36,
    kSketch_Atom_dispflags = 37,
    kSketch_Atom_hpos = 38,
    kSketch_Bond_atoms = 39,
    kSketch_Bond_type = 40,
    kSketch_Bond_stereo_type = 41,
    kSketch_Bond_topo = 42,
    kSketch_Bond_qtopo = 43,
    kSketch_Bond_rxncenter = 44,
    kSketch_Bond_stereo_care = 45,
    kSketch_Bond_dbl_side = 46,
    kSketch_Bond_dbl_width = 47,
    kSketch_RxnAtch = 48,
    kSketch_RGroupNo = 49,
    kSketch_RLogic = 50,
    kSketch_SGroupAtch = 51,
    kSketch_SGroupName = 52,
    kSketch_Atom_rgroupAtch = 53,
    kSketch_SGroupType = 54,
    kSketch_SGroupLinkVal = 55,
    kSketch_ArrowDir = 56,
    kSketch_ArrowStyle = 57,
    kSketch_MetaData = 58,
    kSketch_Mol_type = 59,
    kSketch_Abbrev_atch = 60,
    kSketch_SGroupAtchPt = 61,
    kSketch_Atom_npos = 62,
    kSketch_Atom_aamapped = 63,
    kSketch_Name = 64,
    kSketch_Comments = 65,
    kSketch_Atom_fixed = 66,
    kSketch_3D_num_basis_objs = 67,
    kSketch_3D_basis_objs = 68,
    kSketch_3D_name = 69,
    kSketch_3D_minval = 70,
    kSketch_3D_maxval = 71,
    kSketch_3D_tolerance = 72,
    kSketch_3D_point_dist = 73,
    kSketch_3D_dihed_chiral = 74,
    kSketch_3D_exclus_radius = 75,
    kSketch_3D_point_dir = 76,
    kSketch_3D_atom_query = 77,
    kSketch_Atom_zcoord = 78,
    kSketch_Atom_exact_change = 79,
    kSketch_Atom_rxn_stereo = 80,
    kSketch_Bond_crossed = 81,
    kSketch_Bond_alt_stereo = 82,
    kSketch_3D_exclus_ignore = 83,
    kSketch_Pen_style_token = 84,
    kSketch_BigMetaData = 85,
    kSketch_Pen_RGB2Color = 88,
    kSketch_Fill_RGB2Color = 89,
    kSketch_Atom_tplatchpt = 91,
    kSketch_Is_A_Model = 92,
    kSketch_Atom_aamap_num = 96,
    kSketch_Atom_hshow = 98,
    kSketch_SGroupNewAtch = 164,
    kSketch_SGroupContext = 202,
    kSketch_Nostruct_label = 203,
    kSketch_Nostruct_regno = 204,
    kSketch_Circ_Arc_Points = 205,
    kSketch_Bond_hash_spacing = 206,
    kSketch_Bond_bond_spacing = 207,
    kSketch_Atom_marginwidth = 208,
    kSketch_ArrowType = 220,
    kSketch_Atom_Orig_coords = 223,
    kSketch_Atom_AttachLen = 224,
    kSketch_Atom_DotWidth = 225,
    kSketch_SGroupBracketLen = 226,
    kSketch_3D_marker_rf = 227,
    kSketch_Model_Rotated = 228,
    kSketch_ArrowSize = 229,
    kSketch_ArrowShaftSp = 230,
    kSketch_Pen_widthUnit = 231,
    kSketch_Atom_symbol = 232,
    kSketch_Atom_NumSize = 233,
    kSketch_3D_exclus_dradius = 234,
    kSketch_Atom_can_reverse = 235,
    kSketch_3D_point_ddist = 236,
    kSketch_SGroupConfig = 241,
    kSketch_SGroupBrackets = 242,
    kSketch_Circ_Arc_AsLine = 243,
    kSketch_SGroupRepeatCount = 244,
    kSketch_SGroupCompOrder = 245,
    kSketch_SGroupCorres = 246,
    kSketch_SGroupBracketStyl = 247,
    kSketch_SGroupSRULabel = 248,
    kSketch_SGroupBracketWid = 249,
    kSketch_Num_basis_objs = 250,
    kSketch_Basis_objs = 251,
    kSketch_DataSgrpFieldName = 252,
    kSketch_DataSgrpFieldType = 253,
    kSketch_DataSgrpUnits = 254,
    kSketch_DataSgrpTagAlign = 255,
    kSketch_SGroupNestLevel = 256,
    kSketch_Atom_rgroupAtLow = 257,
};

// Object types of "$Obj:" records.
enum MDLSketchObjType : std::int32_t {
    kSketchObj_unknown = 0,
    kSketchObj_rect = 2,
    kSketchObj_rounded_rect = 3,
    kSketchObj_line = 4,
    kSketchObj_polygon = 5,
    kSketchObj_ellipse = 6,
    kSketchObj_arc = 7,
    kSketchObj_spline = 8,
    kSketchObj_text = 9,
    kSketchObj_subsketch = 10,
    kSketchObj_meta = 11,
    kSketchObj_mol = 12,
    kSketchObj_rxnplus = 13,
    kSketchObj_rxnarrow = 14,
    kSketchObj_ole = 15,
    kSketchObj_rgroupid = 17,
    kSketchObj_chiral = 19,
    kSketchObj_rlogic = 20,
    kSketchObj_bracket_rect = 21,
    kSketchObj_circ_arc = 24,
    kSketchObj_smooth_spline = 25,
    kSketchObj_nostruct = 26,
    kSketchObj_bond = 32,
    kSketchObj_atom = 33,
    kSketchObj_sgroup = 34,
    kSketchObj_datasgroup = 35,
    kSketchObj_3D_point_distance = 48,
    kSketchObj_3D_point_percent = 49,
    kSketchObj_3D_point_normal = 50,
    kSketchObj_3D_line = 51,
    kSketchObj_3D_plane_point = 52,
    kSketchObj_3D_plane_line = 53,
    kSketchObj_3D_centroid = 54,
    kSketchObj_3D_normal = 55,
    kSketchObj_3D_distance_point = 56,
    kSketchObj_3D_distance_line = 57,
    kSketchObj_3D_distance_plane = 58,
    kSketchObj_3D_angle_point = 59,
    kSketchObj_3D_angle_line = 60,
    kSketchObj_3D_angle_plane = 61,
    kSketchObj_3D_dihedral = 62,
    kSketchObj_3D_exclusion = 63,
    kSketchObj_3D_atom_data = 64,
    kSketchObj_3D_atompair_data = 65,
};

// The three forms of a sketch.
enum MDLSketchFormat : std::int32_t {
    kMDLSketchBigEndian = 0,  // binary, numbers most significant byte first (the .skc file)
    kMDLSketchLittleEndian = 1,  // binary, least significant byte first
    kMDLSketchTGF = 2,  // text
};

// Record names to identifiers and back. Names compare as byte strings, case and trailing colon
// included; "$Begsketch:" and "$Endsketch:" are second names of 19 and 20.
class MDLSketchObjectIDTranslator {
public:
    static const MDLSketchObjectIDTranslator& GetTranslator();
    // 0 for a name that is not in the table.
    static MDLSketchID SketchID(const std::string& name);
    // "$Unknown:" for an identifier without a name.
    static std::string SketchName(const MDLSketchID& id);

private:
    MDLSketchObjectIDTranslator();
    std::map<std::string, MDLSketchID> mIDs;
    std::map<MDLSketchID, std::string> mNames;
};

// Object type names to types and back.
class MDLSketchObjectTypeTranslator {
public:
    static const MDLSketchObjectTypeTranslator& GetTranslator();
    // 0 for a name that is not in the table.
    static MDLSketchObjType SketchObjType(const std::string& name);
    // "unknown" for a type without a name.
    static std::string SketchObjName(const MDLSketchObjType& type);

private:
    MDLSketchObjectTypeTranslator();
    std::map<std::string, MDLSketchObjType> mTypes;
    std::map<MDLSketchObjType, std::string> mNames;
};

// ------------------------------------------------------------------------------ writing

// The largest payload a binary record can carry: its length word counts two more bytes and
// must stay a positive 16-bit number.
inline constexpr std::size_t kMDLSketchMaxPayload = 32765;

// The form a sketch is being written in, its value separator (one blank in TGF, none in the
// binary forms) and the text form's line end; with the encoders of single values.
class MDLSketchWriter {
public:
    MDLSketchWriter(MDLSketchFormat format, std::string eol);

    MDLSketchFormat Format() const { return mFormat; }
    bool IsText() const { return mFormat == kMDLSketchTGF; }
    const std::string& Pad() const { return mPad; }
    const std::string& EOL() const { return mEOL; }

    // v reduced to 8 bits (truncating remainder): one byte, or its decimal text.
    std::string WriteByte(int v) const;
    // v reduced to 16 bits: two bytes in the form's order, or the decimal text of the remainder.
    std::string WriteWord(int v) const;
    // Binary: a length byte and at most 255 bytes. Text: the bytes between double quotes, with
    // the characters that the text reader cannot carry inside a string replaced by "?".
    std::string WriteString(std::string s) const;
    // Binary: an IEEE single in the form's order. Text: fixed point with five decimals.
    std::string WriteFloat(double d) const;

private:
    MDLSketchFormat mFormat;
    std::string mPad;
    std::string mEOL;
};

// ------------------------------------------------------------------------------ records

class MDLSketchRect;
class MDLSketchObjObj;
class ZVXObject;

// A record: identifier and owned sub-records. Derived classes add the decoded value.
class MDLSketchObj {
public:
    explicit MDLSketchObj(MDLSketchID recordID = kSketch_Unknown)
        : id(recordID)
    {
    }
    MDLSketchObj(const MDLSketchObj&) = delete;
    MDLSketchObj& operator=(const MDLSketchObj&) = delete;
    MDLSketchObj(MDLSketchObj&&) = default;
    MDLSketchObj& operator=(MDLSketchObj&&) = default;
    virtual ~MDLSketchObj();

    // The whole record in the writer's form: header, payload, then the sub-records.
    virtual std::string Write(const MDLSketchWriter& writer) const;
    // Moves the coordinates by dx, dy (integer coordinates truncate the sum toward zero); a
    // record without coordinates of its own passes the offset to its sub-records.
    virtual void Offset(double dx, double dy);

    // The first direct sub-record with the identifier, or null.
    MDLSketchObj* HasSubObj(MDLSketchID subID) const;
    // The first direct "$Obj:" sub-record of the object type, or null.
    MDLSketchObjObj* HasSubObjObj(MDLSketchObjType type) const;
    // A new rectangle (identifier 13) around this record's coordinates or, for a record without
    // coordinates of its own, around those of its sub-records; null when there are none or the
    // record is in the exclusion set.
    std::unique_ptr<MDLSketchRect>
    BoundsIncludingChildren(const std::set<const MDLSketchObj*>* excluded = nullptr) const;

    MDLSketchObj* AddSubObj(std::unique_ptr<MDLSketchObj> sub);

    // Builds the record of the class that the identifier selects from its payload.
    static std::unique_ptr<MDLSketchObj> Make(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);

    // Reading primitives over a payload in the given form. Each first throws ffBinaryError
    // "Unexpected end of file." when an earlier read of the stream ran into its end; a read that
    // itself runs into the end returns -1 (a failed text number does the same). Text numbers are
    // reduced to 8 or 16 bits as the binary forms are.
    static int GetByte(std::istream& in, MDLSketchFormat form);
    static int GetWord(std::istream& in, MDLSketchFormat form);
    static double GetFloat(std::istream& in, MDLSketchFormat form);
    static std::string GetString(std::istream& in, MDLSketchFormat form);
    // Exactly n raw bytes, padded with zero bytes where the stream ends.
    static void GetBytes(std::istream& in, std::string& target, unsigned long n);
    // Up to n raw bytes into the buffer; the number read.
    static std::size_t GetBytes(std::istream& in, char* buffer, unsigned long n);
    // Text form: white space and one pair of enclosing double quotes removed.
    static std::string TrimPtr(std::string s, MDLSketchFormat form);

    MDLSketchID id;
    std::vector<std::unique_ptr<MDLSketchObj>> subObjs;

protected:
    // Frames a payload as this record and appends the sub-records.
    std::string Frame(const MDLSketchWriter& writer, const std::string& payload) const;
    // The rectangle around this record's own coordinates, for records that have them.
    virtual std::unique_ptr<MDLSketchRect> OwnBounds() const;
};

// "$Version:", pen width, charges, bond types and the other one-byte values. In TGF the bond
// records 40 to 44 and "$Pen_style_token:" (84) hold names.
class MDLSketchByte : public MDLSketchObj {
public:
    MDLSketchByte(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchByte(MDLSketchID recordID, int v)
        : MDLSketchObj(recordID)
        , value(v)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    int value = 0;
};

class MDLSketchByteQuint : public MDLSketchObj {
public:
    MDLSketchByteQuint(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchByteQuint(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    std::array<int, 5> values{};
};

// One word. "$Atom_type:" 275 (an R-group atom) carries its group number as value / 1000.
class MDLSketchWord : public MDLSketchObj {
public:
    MDLSketchWord(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchWord(MDLSketchID recordID, int v)
        : MDLSketchObj(recordID)
        , value(v)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    int value = 0;
};

class MDLSketchWordPair : public MDLSketchObj {
public:
    MDLSketchWordPair(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchWordPair(MDLSketchID recordID, int v1, int v2)
        : MDLSketchObj(recordID)
        , value1(v1)
        , value2(v2)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    int value1 = 0;
    int value2 = 0;
};

// A byte count, then the words (at most 255 are written).
class MDLSketchCountedWords : public MDLSketchObj {
public:
    MDLSketchCountedWords(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchCountedWords(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    std::vector<int> values;
};

// Words up to the end of the payload.
class MDLSketchWords : public MDLSketchObj {
public:
    MDLSketchWords(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchWords(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    std::vector<int> values;
};

class MDLSketchString : public MDLSketchObj {
public:
    MDLSketchString(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    // The text as it is (the flag only selects this constructor).
    MDLSketchString(bool, MDLSketchID recordID, const std::string& value)
        : MDLSketchObj(recordID)
        , text(value)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    std::string text;
};

// Raw payload bytes: "$BigMetaData:" and, when read, "$MDLEdittext:".
class MDLSketchPtr : public MDLSketchObj {
public:
    MDLSketchPtr(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    std::string Write(const MDLSketchWriter& writer) const override;
    std::string data;
};

class MDLSketchFont : public MDLSketchObj {
public:
    MDLSketchFont(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchFont(MDLSketchID recordID, const std::string& fontName, double fontSize, int fontStyle)
        : MDLSketchObj(recordID)
        , name(fontName)
        , size(fontSize)
        , style(fontStyle)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    std::string name;
    double size = 0;
    int style = 0;
};

// Colour components 0 to 255.
class MDLSketchColor : public MDLSketchObj {
public:
    MDLSketchColor(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchColor(MDLSketchID recordID, int r, int g, int b)
        : MDLSketchObj(recordID)
        , red(r)
        , green(g)
        , blue(b)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    void GetColor(std::istream& in, MDLSketchFormat form);
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Stored top, left, bottom, right; written left, top, right, bottom.
class MDLSketchRect : public MDLSketchObj {
public:
    MDLSketchRect(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchRect(MDLSketchID recordID, int t, int l, int b, int r)
        : MDLSketchObj(recordID)
        , top(t)
        , left(l)
        , bottom(b)
        , right(r)
    {
    }
    // Normalised, in tenths of a point (truncated toward zero).
    MDLSketchRect(MDLSketchID recordID, const ZVXRectangle& rect);
    std::string Write(const MDLSketchWriter& writer) const override;
    void Offset(double dx, double dy) override;
    // In exchange units (1/65536 point), not swapped.
    ZVXRectangle AsZVXRect() const;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

protected:
    std::unique_ptr<MDLSketchRect> OwnBounds() const override;
};

class MDLSketchPoint : public MDLSketchObj {
public:
    MDLSketchPoint(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchPoint(MDLSketchID recordID, int px, int py)
        : MDLSketchObj(recordID)
        , x(px)
        , y(py)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    void Offset(double dx, double dy) override;
    int x = 0;
    int y = 0;
};

class MDLSketchPointPair : public MDLSketchObj {
public:
    MDLSketchPointPair(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchPointPair(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    void Offset(double dx, double dy) override;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// Four points: x1, y1, ... x4, y4.
class MDLSketchPointQuad : public MDLSketchObj {
public:
    MDLSketchPointQuad(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchPointQuad(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    void Offset(double dx, double dy) override;
    std::array<int, 8> coords{};
};

// "$Poly_points:": x and y alternating. Form 0 stores each point y first.
class MDLSketchCountedPoints : public MDLSketchObj {
public:
    MDLSketchCountedPoints(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchCountedPoints(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    void Offset(double dx, double dy) override;
    std::vector<int> points;

protected:
    std::unique_ptr<MDLSketchRect> OwnBounds() const override;
};

// x1, y1, x2, y2 repeating; a byte count (at most 255 pairs are written).
class MDLSketchCountedPointPairs : public MDLSketchObj {
public:
    MDLSketchCountedPointPairs(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchCountedPointPairs(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    void Offset(double dx, double dy) override;
    std::vector<int> segments;
};

class MDLSketchFloat : public MDLSketchObj {
public:
    MDLSketchFloat(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchFloat(MDLSketchID recordID, double v)
        : MDLSketchObj(recordID)
        , value(v)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    double value = 0;
};

// "$Atom_coords:".
class MDLSketchFloatPair : public MDLSketchObj {
public:
    MDLSketchFloatPair(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchFloatPair(MDLSketchID recordID, double px, double py)
        : MDLSketchObj(recordID)
        , x(px)
        , y(py)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    void Offset(double dx, double dy) override;
    double x = 0;
    double y = 0;

protected:
    std::unique_ptr<MDLSketchRect> OwnBounds() const override;
};

class MDLSketchFloatTriple : public MDLSketchObj {
public:
    MDLSketchFloatTriple(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchFloatTriple(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    std::array<double, 3> values{};
};

// Word, word, byte, byte.
class MDLSketchArrowSize : public MDLSketchObj {
public:
    MDLSketchArrowSize(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchArrowSize(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    std::array<int, 4> values{};
};

// Float, byte.
class MDLSketchArrowShaftSize : public MDLSketchObj {
public:
    MDLSketchArrowShaftSize(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchArrowShaftSize(MDLSketchID recordID, double v, int v2)
        : MDLSketchObj(recordID)
        , value(v)
        , value2(v2)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    double value = 0;
    int value2 = 0;
};

// One attachment of "$SGroupNewAtch:": word, word, signed byte, byte, byte. A list element,
// never a record of its own; it carries its parent's identifier and has no sub-records.
class MDLSketchSGroupAtchData : public MDLSketchObj {
public:
    MDLSketchSGroupAtchData(MDLSketchID recordID, std::istream& in, MDLSketchFormat form);
    explicit MDLSketchSGroupAtchData(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    MDLSketchSGroupAtchData(const MDLSketchSGroupAtchData& other);
    MDLSketchSGroupAtchData& operator=(const MDLSketchSGroupAtchData& other);
    // The item's bytes, without a header.
    std::string Payload(const MDLSketchWriter& writer) const;
    int value1 = 0;
    int value2 = 0;
    std::int8_t value3 = 0;
    int value4 = 0;
    int value5 = 0;
};

class MDLSketchSGroupNewAtch : public MDLSketchObj {
public:
    MDLSketchSGroupNewAtch(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchSGroupNewAtch(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    int value1 = 0;
    int value2 = 0;
    std::vector<MDLSketchSGroupAtchData> attachments;
};

// One item of "$RLogic:": byte, string, byte, byte. A list element like the attachment above.
class MDLSketchRLogicData : public MDLSketchObj {
public:
    // A stream with no byte left gives an item of zeros and an empty text.
    MDLSketchRLogicData(MDLSketchID recordID, std::istream& in, MDLSketchFormat form);
    explicit MDLSketchRLogicData(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    MDLSketchRLogicData(const MDLSketchRLogicData& other);
    MDLSketchRLogicData& operator=(const MDLSketchRLogicData& other);
    std::string Payload(const MDLSketchWriter& writer) const;
    int value1 = 0;
    std::string text;
    int value2 = 0;
    int value3 = 0;
};

// A byte count, then the items (at most 255 are written); no count at all when empty.
class MDLSketchRLogic : public MDLSketchObj {
public:
    // An empty payload gives an empty list, as the builders make it before they fill it.
    MDLSketchRLogic(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    explicit MDLSketchRLogic(MDLSketchID recordID)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    std::vector<MDLSketchRLogicData> items;
};

// "$Obj:": the object type (a byte, or a type name in TGF).
class MDLSketchObjObj : public MDLSketchObj {
public:
    MDLSketchObjObj(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form);
    MDLSketchObjObj(MDLSketchID recordID, MDLSketchObjType type)
        : MDLSketchObj(recordID)
        , objType(type)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;
    MDLSketchObjType objType = kSketchObj_unknown;
};

// "$MDLEdittext:" as the writer builds it: the text of a text object with its style runs,
// written as a styled-text block (binary forms) or as lines of a small RTF subset (TGF). Read
// sketches hold the payload raw in an MDLSketchPtr.
class MDLSketchEditText : public MDLSketchObj {
public:
    // One style run; it lasts up to the next run's start or the end of the text.
    struct StyleStruct {
        int start = 0;
        std::string font;
        int face = 0;  // 1 bold, 2 italic, 4 underline, 8 superscript, 16 subscript, 32 formula
        int size = 0;  // tenths of a point
        int red = 0;  // 16-bit components
        int green = 0;
        int blue = 0;
    };
    enum FaceBits : int {
        kBold = 1,
        kItalic = 2,
        kUnderline = 4,
        kSuperscript = 8,
        kSubscript = 16,
        kFormula = 32,
    };

    explicit MDLSketchEditText(MDLSketchID recordID = kSketch_MDLEdittext)
        : MDLSketchObj(recordID)
    {
    }
    std::string Write(const MDLSketchWriter& writer) const override;

    std::string text;  // line ends as carriage returns or line feeds
    bool wrapped = false;
    int justification = 0;  // 0 left, 1 centred, -1 right; any other code is written as left
    std::vector<StyleStruct> runs;

private:
    std::string BigEndianPayload(const MDLSketchWriter& writer) const;
    std::string LittleEndianPayload(const MDLSketchWriter& writer) const;
    std::string TextPayload(const MDLSketchWriter& writer) const;
};

// ------------------------------------------------------------------------------ the file

// A whole sketch: its sub-records are the top-level records.
class MDLSketchFile : public MDLSketchObj {
public:
    // Deeper nesting of "$BegSketch:" records is refused when reading.
    static constexpr int kMaxSketchDepth = 64;

    MDLSketchFile() = default;
    // Reads a whole sketch from the stream's position, in the form its first three bytes show.
    // Throws ffBinaryError for a record cut short ("Unexpected end of file.") or nested too
    // deeply; a stream shorter than three bytes gives no records.
    explicit MDLSketchFile(std::istream& in);
    // The sketch of an exchange tree's first page; a tree that is not a document gives no
    // records. Throws ffTextError for what the sketch cannot hold (an attachment point joined to
    // a contracted label, a 3D feature on objects of another level).
    explicit MDLSketchFile(const ZVXObject* tree);

    // The form that data beginning with these three bytes is read in (the bytes as
    // unsigned char values).
    static MDLSketchFormat FormatOf(int first, int second, int third);

    // The form the sketch was read in (TGF for one that was built, not read).
    MDLSketchFormat Format() const { return mFormat; }

    // The sketch as a new exchange document with one page, which the caller owns. An exception
    // of the conversion passes on, and nothing built is kept.
    std::unique_ptr<ZVXDocument> MakeDocument() const;

    // The whole sketch in the form; TGF lines end with eol.
    std::string str(MDLSketchFormat format, EOLIndex eol = kDefaultEOL) const;

    // One record with its sub-records, or null at the end of a list. objects: "$Obj:" records
    // read at this level take sub-records; insideSketch: the level is a "$BegSketch:".
    std::unique_ptr<MDLSketchObj> ReadAnObj(std::istream& in, bool objects, bool insideSketch);
    // Appends sub-records to the parent until its list ends.
    void ReadSubObjs(std::istream& in, MDLSketchObj& parent, bool objects);

private:
    // Reads one record's identifier and payload; false at the end of the data.
    bool ReadRecord(std::istream& in, MDLSketchID& recordID, std::string& payload);

    MDLSketchFormat mFormat = kMDLSketchTGF;
    // A record that was read but belongs to an enclosing level.
    std::unique_ptr<MDLSketchObj> mPending;
    int mDepth = 0;
};
