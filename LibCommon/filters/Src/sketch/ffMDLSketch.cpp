/*
 * Turns the records of an MDL sketch, as text (TGF) or as binary in either byte order, into a tree
 * of typed objects. Make looks up the class for a record identifier and hands the payload to that
 * class's constructor, which draws its fields in order from a private stream through GetByte,
 * GetWord, GetFloat and GetString. Those primitives share one convention: the first read that
 * finds nothing marks the stream as failed, and the next one throws ffBinaryError. Once built, the
 * tree can be searched, moved and measured through its sub-objects. Two translators, built once
 * from constant tables, map record and object type names to numbers and back.
 */
#include "ffMDLSketch.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <istream>
#include <locale>
#include <mutex>
#include <sstream>
#include <string_view>
#include <utility>

#include "ffUtils.h"

namespace {

// ------------------------------------------------------------------ the two vocabularies

struct NamedID {
    std::int32_t number;
    std::string_view name;
};

// Every record name, in identifier order; 19 and 20 have a second name that only the reader
// accepts.
constexpr NamedID kRecordNames[] = {
    {0, "$Unknown:"},
    {1, "$Version:"},
    {2, "$Totobjs:"},
    {3, "$Obj:"},
    {4, "$Locked:"},
    {5, "$Pen_width:"},
    {6, "$Pen_style:"},
    {7, "$Pen_color:"},
    {8, "$Transparent:"},
    {9, "$Fill_style:"},
    {10, "$Fill_color:"},
    {11, "$Font:"},
    {12, "$Parent:"},
    {13, "$Obj_coords:"},
    {14, "$Crop_coords:"},
    {15, "$Roundrect_curve:"},
    {16, "$Arc_endpts:"},
    {17, "$Poly_points:"},
    {18, "$Poly_smoothed:"},
    {19, "$BegSketch:"},
    {19, "$Begsketch:"},
    {20, "$EndSketch:"},
    {20, "$Endsketch:"},
    {21, "$MDLEdittext:"},
    {22, "$Atom_coords:"},
    {23, "$Atom_type:"},
    {24, "$Atom_list:"},
    {25, "$Atom_alias:"},
    {26, "$Atom_number:"},
    {27, "$Atom_chg:"},
    {28, "$Atom_rad:"},
    {29, "$Atom_msdif:"},
    {30, "$Atom_valence:"},
    {31, "$Atom_rbcount:"},
    {32, "$Atom_substcount:"},
    {33, "$Atom_stereo_care:"},
    {34, "$Atom_h0bit:"},
    {35, "$Atom_unsat:"},
    {36, "$Atom_value:"},
    {37, "$Atom_dispflags:"},
    {38, "$Atom_hpos:"},
    {39, "$Bond_atoms:"},
    {40, "$Bond_type:"},
    {41, "$Bond_stereo_type:"},
    {42, "$Bond_topo:"},
    {43, "$Bond_qtopo:"},
    {44, "$Bond_rxncenter:"},
    {45, "$Bond_stereo_care:"},
    {46, "$Bond_dbl_side:"},
    {47, "$Bond_dbl_width:"},
    {48, "$RxnAtch:"},
    {49, "$RGroupNo:"},
    {50, "$RLogic:"},
    {51, "$SGroupAtch:"},
    {52, "$SGroupName:"},
    {53, "$Atom_rgroupAtch:"},
    {54, "$SGroupType:"},
    {55, "$SGroupLinkVal:"},
    {56, "$ArrowDir:"},
    {57, "$ArrowStyle:"},
    {58, "$MetaData:"},
    {59, "$Mol_type:"},
    {60, "$Abbrev_atch:"},
    {61, "$SGroupAtchPt:"},
    {62, "$Atom_npos:"},
    {63, "$Atom_aamapped:"},
    {64, "$Name:"},
    {65, "$Comments:"},
    {66, "$Atom_fixed:"},
    {67, "$3D_num_basis_objs:"},
    {68, "$3D_basis_objs:"},
    {69, "$3D_name:"},
    {70, "$3D_minval:"},
    {71, "$3D_maxval:"},
    {72, "$3D_tolerance:"},
    {73, "$3D_point_dist:"},
    {74, "$3D_dihed_chiral:"},
    {75, "$3D_exclus_radius:"},
    {76, "$3D_point_dir:"},
    {77, "$3D_atom_query:"},
    {78, "$Atom_zcoord:"},
    {79, "$Atom_exact_change"},
    {80, "$Atom_rxn_stereo"},
    {81, "$Bond_crossed:"},
    {82, "$Bond_alt_stereo:"},
    {83, "$3D_exclus_ignore:"},
    {84, "$Pen_style_token:"},
    {85, "$BigMetaData:"},
    {88, "$Pen_RGB2Color:"},
    {89, "$Fill_RGB2Color:"},
    {91, "$Atom_tplatchpt:"},
    {92, "$Is_A_Model:"},
    {96, "$Atom_aamap_num:"},
    {98, "$Atom_hshow:"},
    {164, "$SGroupNewAtch:"},
    {202, "$SGroupContext:"},
    {203, "$Nostruct_label:"},
    {204, "$Nostruct_regno:"},
    {205, "$Circ_Arc_Points:"},
    {206, "$Bond_hash_spacing:"},
    {207, "$Bond_bond_spacing:"},
    {208, "$Atom_marginwidth:"},
    {220, "$ArrowType:"},
    {223, "$Atom_Orig_coords:"},
    {224, "$Atom_AttachLen:"},
    {225, "$Atom_DotWidth:"},
    {226, "$SGroupBracketLen:"},
    {227, "$3D_marker_rf:"},
    {228, "$Model_Rotated:"},
    {229, "$ArrowSize:"},
    {230, "$ArrowShaftSp:"},
    {231, "$Pen_widthUnit:"},
    {232, "$Atom_symbol:"},
    {233, "$Atom_NumSize:"},
    {234, "$3D_exclus_dradius:"},
    {235, "$Atom_can_reverse"},
    {236, "$3D_point_ddist:"},
    {241, "$SGroupConfig:"},
    {242, "$SGroupBrackets:"},
    {243, "$Circ_Arc_AsLine:"},
    {244, "$SGroupRepeatCount:"},
    {245, "$SGroupCompOrder:"},
    {246, "$SGroupCorres:"},
    {247, "$SGroupBracketStyl:"},
    {248, "$SGroupSRULabel:"},
    {249, "$SGroupBracketWid:"},
    {250, "$Num_basis_objs:"},
    {251, "$Basis_objs:"},
    {252, "$DataSgrpFieldName:"},
    {253, "$DataSgrpFieldType:"},
    {254, "$DataSgrpUnits:"},
    {255, "$DataSgrpTagAlign:"},
    {256, "$SGroupNestLevel:"},
    {257, "$Atom_rgroupAtLow:"},
};

// Names are matched byte for byte. In the text form this table decides an object's type, while in
// the binary form the number is stored directly.
constexpr NamedID kObjectTypeNames[] = {
    {0, "unknown"},
    {2, "rect"},
    {3, "rounded_rect"},
    {4, "line"},
    {5, "polygon"},
    {6, "ellipse"},
    {7, "arc"},
    {8, "spline"},
    {9, "text"},
    {10, "subsketch"},
    {11, "meta"},
    {12, "mol"},
    {13, "rxnplus"},
    {14, "rxnarrow"},
    {15, "ole"},
    {17, "rgroupid"},
    {19, "chiral"},
    {20, "rlogic"},
    {21, "bracket_rect"},
    {24, "circ_arc"},
    {25, "smooth_spline"},
    {26, "nostruct"},
    {32, "bond"},
    {33, "atom"},
    {34, "sgroup"},
    {35, "datasgroup"},
    {48, "3D_point_distance"},
    {49, "3D_point_percent"},
    {50, "3D_point_normal"},
    {51, "3D_line"},
    {52, "3D_plane_point"},
    {53, "3D_plane_line"},
    {54, "3D_centroid"},
    {55, "3D_normal"},
    {56, "3D_distance_point"},
    {57, "3D_distance_line"},
    {58, "3D_distance_plane"},
    {59, "3D_angle_point"},
    {60, "3D_angle_line"},
    {61, "3D_angle_plane"},
    {62, "3D_dihedral"},
    {63, "3D_exclusion"},
    {64, "3D_atom_data"},
    {65, "3D_atompair_data"},
};

// Fills both maps: every name to its number, then each number to the byte-wise smallest of its
// names.
template <typename Number>
void FillMaps(const NamedID* first, const NamedID* last, std::map<std::string, Number>& byName,
              std::map<Number, std::string>& byNumber)
{
    // emplace keeps what is already there, so the first entry wins for a repeated name. The second
    // loop walks the names in sorted order, so 19 maps back to "$BegSketch:" and not
    // "$Begsketch:", because 'S' sorts before 's'.
    for (const NamedID* entry = first; entry != last; ++entry)
        byName.emplace(std::string(entry->name), static_cast<Number>(entry->number));
    for (const auto& [name, number] : byName)
        byNumber.emplace(number, name);
}

// ---------------------------------------------------------------------------- helpers

constexpr char kAsciiSpace[] = " \t\n\v\f\r";

// Trims a fixed ASCII set, so the result does not depend on the locale. A string of nothing but
// white space becomes empty.
std::string TrimSketchAscii(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(kAsciiSpace);
    if (first == std::string::npos)
        return {};
    const std::size_t last = s.find_last_not_of(kAsciiSpace);
    return s.substr(first, last - first + 1);
}

// Removes one pair of quotes at most. The size check keeps a lone quote character, which is both
// front and back, from being taken for a pair.
std::string StripEnclosingQuotes(std::string s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

[[noreturn]] void ThrowEndOfFile() { throw ffBinaryError("Unexpected end of file."); }

// A stream over one payload. Text numbers are read in the classic form whatever the global
// locale.
class PayloadStream : public std::istringstream {
public:
    explicit PayloadStream(const std::string& payload)
        : std::istringstream(payload)
    {
        imbue(std::locale::classic());
    }
};

// A stream that has already failed also counts as ended, which stops the reading loops after a
// number that could not be parsed.
bool AtEnd(std::istream& in) { return in.peek() == std::char_traits<char>::eof(); }

// Brings a number into 0 to 255, also when it is negative: 300 gives 44 and -1 gives 255. The
// second modulo is needed because % keeps the sign of its left operand.
int Reduce8(int v) { return (v % 256 + 256) % 256; }

// Wraps a number into the signed 16-bit range, as a binary word would hold it: 40000 gives -25536
// and 65535 gives -1.
int Reduce16(int v)
{
    int r = v % 65536;
    if (r < 0)
        r += 65536;
    return r > 32767 ? r - 65536 : r;
}

// Truncates toward zero into the int range; NaN gives 0.
int SaturatingInt(double v)
{
    // The tests come before the cast because converting NaN or an out-of-range double to int is
    // undefined.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// Rounds toward zero on every call, so fractions do not add up: 10 moved by 0.4 stays 10 however
// often it is repeated, while 10 moved by 2.7 becomes 12.
void Move(int& coordinate, double delta) { coordinate = SaturatingInt(static_cast<double>(coordinate) + delta); }

// Exchange coordinates have 65536 steps to the unit and sketch coordinates have ten, so 15 tenths
// become 98304. The product is formed in 64 bits and clamped, since about 327680 tenths already
// reach the 32-bit limit.
ZVXCoordinate ToExchange(int tenths)
{
    const long long value = static_cast<long long>(tenths) * 65536 / 10;
    return static_cast<ZVXCoordinate>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// The inverse scale, truncating toward zero: 98304 gives 15. The product needs 64 bits, as ten
// times a coordinate can exceed 32.
int ToTenths(ZVXCoordinate exchange) { return static_cast<int>(static_cast<long long>(exchange) * 10 / 65536); }

// --------------------------------------------------------------- names of byte values

struct ValueName {
    int value;
    std::string_view name;
};

// The names one record may hold in text. readDefault is the value taken for a payload that matches
// none of them.
struct ByteNames {
    MDLSketchID id;
    std::vector<ValueName> names;
    int readDefault;
};

// What the text reader accepts for the byte records that hold names.
const std::vector<ByteNames>& ReaderByteNames()
{
    static const std::vector<ByteNames> table = {
        {kSketch_Bond_type,
         {{1, "single"},
          {2, "double"},
          {3, "triple"},
          {4, "aromatic"},
          {5, "sgl/dbl"},
          {6, "sgl/arom"},
          {7, "dbl/arom"},
          {8, "any"}},
         1},
        {kSketch_Bond_stereo_type, {{1, "up"}, {6, "down"}, {4, "either"}, {3, "dbleither"}}, 4},
        {kSketch_Bond_topo, {{0, "chain"}, {1, "arom"}, {2, "ring"}}, 0},
        {kSketch_Bond_qtopo, {{1, "ring"}}, 2},
        {kSketch_Bond_rxncenter,
         {{1, "center"},
          {2, "nochange"},
          {4, "make/break"},
          {8, "change"},
          {13, "make/break&change"},
          {15, "notcenter"}},
         1},
        {kSketch_Pen_style_token, {{1, "SOLID"}, {2, "DASH"}, {3, "DOT"}, {4, "DASH_DOT"}}, 1},
    };
    return table;
}

// A null result means that the record holds a plain number in text too, and MDLSketchByte then
// reads it with GetByte.
const ByteNames* FindByteNames(MDLSketchID id)
{
    for (const ByteNames& entry : ReaderByteNames())
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// ------------------------------------------------------------ identifier to record class

enum class RecordClass {
    Plain,
    Byte,
    ByteQuint,
    Word,
    WordPair,
    CountedWords,
    Words,
    String,
    Ptr,
    Font,
    Color,
    Rect,
    Point,
    PointPair,
    PointQuad,
    CountedPoints,
    CountedPointPairs,
    Float,
    FloatPair,
    FloatTriple,
    ArrowSize,
    ArrowShaftSize,
    SGroupNewAtch,
    RLogic,
    ObjObj,
};

struct ClassIDs {
    RecordClass recordClass;
    std::vector<int> ids;
};

// Chooses the payload layout for an identifier. The map is built on the first call and kept. An
// identifier in no row is Plain, and Make then keeps the record but drops its payload.
RecordClass ClassOf(MDLSketchID id)
{
    static const std::map<int, RecordClass> classes = [] {
        const ClassIDs table[] = {
            {RecordClass::Byte,
             {1,  5,  9,  27, 28, 29, 30, 31, 32, 38, 40, 41,  42,  43,  44,  46,  49,  53,  54,  56,  57,
              59, 62, 66, 74, 76, 80, 82, 83, 84, 92, 98, 220, 228, 231, 233, 241, 243, 247, 253, 255, 257}},
            {RecordClass::Word, {2, 12, 23, 26, 37, 67, 96, 204, 206, 207, 208, 224, 225, 244, 245, 249, 250, 256}},
            {RecordClass::ObjObj, {3}},
            {RecordClass::Font, {11}},
            {RecordClass::Rect, {13, 14}},
            {RecordClass::Point, {15}},
            {RecordClass::PointPair, {16}},
            {RecordClass::CountedPoints, {17}},
            {RecordClass::Ptr, {21, 85}},
            {RecordClass::FloatPair, {22}},
            {RecordClass::CountedWords, {24, 51, 60}},
            {RecordClass::String, {25, 36, 52, 64, 65, 69, 77, 202, 203, 232, 248, 252, 254}},
            {RecordClass::WordPair, {39, 48}},
            {RecordClass::RLogic, {50}},
            {RecordClass::Words, {68, 251}},
            {RecordClass::Float, {70, 71, 72, 73, 75, 78, 227, 234, 236}},
            {RecordClass::Color, {88, 89}},
            {RecordClass::SGroupNewAtch, {164}},
            {RecordClass::PointQuad, {205}},
            {RecordClass::FloatTriple, {223}},
            {RecordClass::ArrowSize, {229}},
            {RecordClass::ArrowShaftSize, {230}},
            {RecordClass::CountedPointPairs, {242}},
            {RecordClass::ByteQuint, {246}},
        };
        std::map<int, RecordClass> byID;
        for (const ClassIDs& row : table)
            for (int id : row.ids)
                byID.emplace(id, row.recordClass);
        return byID;
    }();
    const auto found = classes.find(id);
    return found == classes.end() ? RecordClass::Plain : found->second;
}

}  // namespace

// ------------------------------------------------------------------------- translators

MDLSketchObjectIDTranslator::MDLSketchObjectIDTranslator()
{
    FillMaps(std::begin(kRecordNames), std::end(kRecordNames), mIDs, mNames);
}

// The static is built on first use, and its initialization is thread-safe. The maps are not
// changed afterwards.
const MDLSketchObjectIDTranslator& MDLSketchObjectIDTranslator::GetTranslator()
{
    static const MDLSketchObjectIDTranslator translator;
    return translator;
}

// The lookup is exact, so the dollar sign, the case and any colon are part of the name. An
// unlisted name gives kSketch_Unknown and no error.
MDLSketchID MDLSketchObjectIDTranslator::SketchID(const std::string& name)
{
    const auto& ids = GetTranslator().mIDs;
    const auto found = ids.find(name);
    return found == ids.end() ? kSketch_Unknown : found->second;
}

// Where an identifier has two names, this returns the one FillMaps kept, so reading "$Endsketch:"
// and naming it again gives "$EndSketch:".
std::string MDLSketchObjectIDTranslator::SketchName(const MDLSketchID& id)
{
    const auto& names = GetTranslator().mNames;
    const auto found = names.find(id);
    return found == names.end() ? std::string("$Unknown:") : found->second;
}

MDLSketchObjectTypeTranslator::MDLSketchObjectTypeTranslator()
{
    FillMaps(std::begin(kObjectTypeNames), std::end(kObjectTypeNames), mTypes, mNames);
}

const MDLSketchObjectTypeTranslator& MDLSketchObjectTypeTranslator::GetTranslator()
{
    static const MDLSketchObjectTypeTranslator translator;
    return translator;
}

MDLSketchObjType MDLSketchObjectTypeTranslator::SketchObjType(const std::string& name)
{
    const auto& types = GetTranslator().mTypes;
    const auto found = types.find(name);
    return found == types.end() ? kSketchObj_unknown : found->second;
}

// A type number outside the table is named "unknown", the same name as type 0, so the number can't
// be recovered from the name.
std::string MDLSketchObjectTypeTranslator::SketchObjName(const MDLSketchObjType& type)
{
    const auto& names = GetTranslator().mNames;
    const auto found = names.find(type);
    return found == names.end() ? std::string("unknown") : found->second;
}

// -------------------------------------------------------------------- reading primitives

int MDLSketchObj::GetByte(std::istream& in, MDLSketchFormat form)
{
    if (in.fail())
        ThrowEndOfFile();
    if (form != kMDLSketchTGF) {
        const int c = in.get();
        return c == std::char_traits<char>::eof() ? -1 : c;
    }
    int v = 0;
    if (!(in >> v))
        return -1;
    return Reduce8(v);
}

// Reads a signed 16-bit number. The two bytes are taken in separate statements because their order
// matters: 01 02 is 258 in big-endian form and 513 otherwise, and FF FE in big-endian form is -2.
int MDLSketchObj::GetWord(std::istream& in, MDLSketchFormat form)
{
    if (form != kMDLSketchTGF) {
        const int a = GetByte(in, form);
        const int b = GetByte(in, form);
        const int v = form == kMDLSketchBigEndian ? a * 256 + b : b * 256 + a;
        return v > 32767 ? v - 65536 : v;
    }
    if (in.fail())
        ThrowEndOfFile();
    int v = 0;
    // A number that is missing, malformed or too large for int gives -1, which looks the same as a
    // stored -1. The failed stream shows only at the next read.
    if (!(in >> v))
        return -1;
    return Reduce16(v);
}

// The binary form is a 32-bit IEEE float assembled from its bytes, so big-endian 3F C0 00 00 gives
// 1.5 whatever the byte order of the machine.
double MDLSketchObj::GetFloat(std::istream& in, MDLSketchFormat form)
{
    if (form != kMDLSketchTGF) {
        std::uint32_t bytes[4];
        // The mask keeps the -1 of a missing byte down to eight bits; without it the shifts would
        // set bits belonging to the other bytes.
        for (std::uint32_t& b : bytes)
            b = static_cast<std::uint32_t>(GetByte(in, form)) & 0xFF;
        const std::uint32_t pattern = form == kMDLSketchBigEndian
            ? bytes[0] << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3]
            : bytes[3] << 24 | bytes[2] << 16 | bytes[1] << 8 | bytes[0];
        return static_cast<double>(std::bit_cast<float>(pattern));
    }
    if (in.fail())
        ThrowEndOfFile();
    double v = 0;
    if (!(in >> v))
        return -1;
    return v;
}

// The binary form is a length byte and that many characters, trimmed but with quotes kept. The
// text form is a quoted string and stops right after the closing quote, so from "Helv" 10 0 it
// takes Helv and leaves the numbers for the next reads.
std::string MDLSketchObj::GetString(std::istream& in, MDLSketchFormat form)
{
    if (in.fail())
        ThrowEndOfFile();
    std::string s;
    if (form != kMDLSketchTGF) {
        const int n = GetByte(in, form);
        if (n < 0)
            ThrowEndOfFile();
        GetBytes(in, s, static_cast<unsigned long>(n));
        return TrimSketchAscii(s);
    }
    constexpr int eof = std::char_traits<char>::eof();
    // Only spaces are skipped ahead of the string. If nothing follows, the result is empty and the
    // stream is left failed, so a further read throws.
    int c = in.get();
    while (c == ' ')
        c = in.get();
    if (c != eof) {
        // A backslash after a backslash is dropped, and a quote that no backslash precedes ends
        // the string; the first character (the opening quote) never does.
        s += static_cast<char>(c);
        int previous = c;
        while ((c = in.get()) != eof) {
            // previous stays a backslash here, so a run of backslashes leaves one. The backslash
            // in front of an escaped quote is kept in the result too.
            if (c == '\\' && previous == '\\')
                continue;
            s += static_cast<char>(c);
            if (c == '"' && previous != '\\')
                break;
            previous = c;
        }
    }
    return StripEnclosingQuotes(TrimSketchAscii(s));
}

// target always gets n bytes. If the payload ends early, the rest stay zero and the stream is left
// failed, so the shortfall surfaces at the next read.
void MDLSketchObj::GetBytes(std::istream& in, std::string& target, unsigned long n)
{
    if (in.fail())
        ThrowEndOfFile();
    std::string bytes(n, '\0');
    if (n > 0)
        in.read(bytes.data(), static_cast<std::streamsize>(n));
    target = std::move(bytes);
}

// Returns how many bytes arrived, which may be fewer than n. The buffer beyond that count is left
// untouched.
std::size_t MDLSketchObj::GetBytes(std::istream& in, char* buffer, unsigned long n)
{
    if (in.fail())
        ThrowEndOfFile();
    if (n == 0)
        return 0;
    in.read(buffer, static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount());
}

// Binary data is returned verbatim, because spaces and quotes at its ends may be data. In text
// they are only wrapping.
std::string MDLSketchObj::TrimPtr(std::string s, MDLSketchFormat form)
{
    if (form != kMDLSketchTGF)
        return s;
    return StripEnclosingQuotes(TrimSketchAscii(s));
}

// ------------------------------------------------------------------------ the base record

MDLSketchObj::~MDLSketchObj() = default;

// The parent takes ownership. The returned pointer survives later additions, because the list
// holds pointers and growing it does not move the objects. sub must not be null, as the searches
// below dereference every entry.
MDLSketchObj* MDLSketchObj::AddSubObj(std::unique_ptr<MDLSketchObj> sub)
{
    subObjs.push_back(std::move(sub));
    return subObjs.back().get();
}

// Looks at direct children only and returns the first match, still owned by this record, or null.
MDLSketchObj* MDLSketchObj::HasSubObj(MDLSketchID subID) const
{
    for (const auto& sub : subObjs)
        if (sub->id == subID)
            return sub.get();
    return nullptr;
}

// Several children may be $Obj: records, so both the identifier and the object type have to match.
// As in HasSubObj, deeper levels are not searched.
MDLSketchObjObj* MDLSketchObj::HasSubObjObj(MDLSketchObjType type) const
{
    for (const auto& sub : subObjs)
        if (sub->id == kSketch_Obj)
            if (auto* object = dynamic_cast<MDLSketchObjObj*>(sub.get()); object && object->objType == type)
                return object;
    return nullptr;
}

// Null stands for a record without an extent of its own, which makes BoundsIncludingChildren go on
// to its children.
std::unique_ptr<MDLSketchRect> MDLSketchObj::OwnBounds() const { return nullptr; }

// Exclusion is tested first and so drops a whole subtree. A record with bounds of its own answers
// with those alone, and only one without them joins its children's boxes. Null means that nothing
// below has an extent.
std::unique_ptr<MDLSketchRect>
MDLSketchObj::BoundsIncludingChildren(const std::set<const MDLSketchObj*>* excluded) const
{
    if (excluded && excluded->count(this))
        return nullptr;
    if (auto own = OwnBounds())
        return own;
    std::unique_ptr<MDLSketchRect> all;
    for (const auto& sub : subObjs) {
        auto bounds = sub->BoundsIncludingChildren(excluded);
        if (!bounds)
            continue;
        if (!all) {
            all = std::move(bounds);
            continue;
        }
        // Takes the smaller left and top and the larger right and bottom, so (10, 10, 20, 20) and
        // (5, 15, 12, 30), given as left, top, right, bottom, join to (5, 10, 20, 30).
        all->left = std::min(all->left, bounds->left);
        all->top = std::min(all->top, bounds->top);
        all->right = std::max(all->right, bounds->right);
        all->bottom = std::max(all->bottom, bounds->bottom);
    }
    return all;
}

// A record without coordinates just passes the move on. The overrides below move their own numbers
// and do not call this one, so they do not reach any sub-objects.
void MDLSketchObj::Offset(double dx, double dy)
{
    for (const auto& sub : subObjs)
        sub->Offset(dx, dy);
}

// The only place where a layout is tied to a class. The caller owns the result. Most constructors
// read from the payload at once, so one that ends too early can throw ffBinaryError from here.
std::unique_ptr<MDLSketchObj> MDLSketchObj::Make(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
{
    switch (ClassOf(recordID)) {
    case RecordClass::Plain:
        return std::make_unique<MDLSketchObj>(recordID);
    case RecordClass::Byte:
        return std::make_unique<MDLSketchByte>(recordID, payload, form);
    case RecordClass::ByteQuint:
        return std::make_unique<MDLSketchByteQuint>(recordID, payload, form);
    case RecordClass::Word:
        return std::make_unique<MDLSketchWord>(recordID, payload, form);
    case RecordClass::WordPair:
        return std::make_unique<MDLSketchWordPair>(recordID, payload, form);
    case RecordClass::CountedWords:
        return std::make_unique<MDLSketchCountedWords>(recordID, payload, form);
    case RecordClass::Words:
        return std::make_unique<MDLSketchWords>(recordID, payload, form);
    case RecordClass::String:
        return std::make_unique<MDLSketchString>(recordID, payload, form);
    case RecordClass::Ptr:
        return std::make_unique<MDLSketchPtr>(recordID, payload, form);
    case RecordClass::Font:
        return std::make_unique<MDLSketchFont>(recordID, payload, form);
    case RecordClass::Color:
        return std::make_unique<MDLSketchColor>(recordID, payload, form);
    case RecordClass::Rect:
        return std::make_unique<MDLSketchRect>(recordID, payload, form);
    case RecordClass::Point:
        return std::make_unique<MDLSketchPoint>(recordID, payload, form);
    case RecordClass::PointPair:
        return std::make_unique<MDLSketchPointPair>(recordID, payload, form);
    case RecordClass::PointQuad:
        return std::make_unique<MDLSketchPointQuad>(recordID, payload, form);
    case RecordClass::CountedPoints:
        return std::make_unique<MDLSketchCountedPoints>(recordID, payload, form);
    case RecordClass::CountedPointPairs:
        return std::make_unique<MDLSketchCountedPointPairs>(recordID, payload, form);
    case RecordClass::Float:
        return std::make_unique<MDLSketchFloat>(recordID, payload, form);
    case RecordClass::FloatPair:
        return std::make_unique<MDLSketchFloatPair>(recordID, payload, form);
    case RecordClass::FloatTriple:
        return std::make_unique<MDLSketchFloatTriple>(recordID, payload, form);
    case RecordClass::ArrowSize:
        return std::make_unique<MDLSketchArrowSize>(recordID, payload, form);
    case RecordClass::ArrowShaftSize:
        return std::make_unique<MDLSketchArrowShaftSize>(recordID, payload, form);
    case RecordClass::SGroupNewAtch:
        return std::make_unique<MDLSketchSGroupNewAtch>(recordID, payload, form);
    case RecordClass::RLogic:
        return std::make_unique<MDLSketchRLogic>(recordID, payload, form);
    case RecordClass::ObjObj:
        return std::make_unique<MDLSketchObjObj>(recordID, payload, form);
    }
    return std::make_unique<MDLSketchObj>(recordID);
}

// ------------------------------------------------------------------- records from payloads

MDLSketchByte::MDLSketchByte(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    // In text some byte records hold a word: "double" as a bond type gives 2. The comparison is
    // exact, and anything unlisted takes the default, so an unknown bond type reads as 1. The
    // binary form holds the number and goes on to GetByte.
    if (form == kMDLSketchTGF)
        if (const ByteNames* names = FindByteNames(recordID)) {
            value = names->readDefault;
            for (const ValueName& entry : names->names)
                if (payload == entry.name)
                    value = entry.value;
            return;
        }
    PayloadStream in(payload);
    value = GetByte(in, form);
}

MDLSketchByteQuint::MDLSketchByteQuint(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    // There is no count in the payload. The size of values decides how many bytes are read, and
    // running more than one short throws.
    PayloadStream in(payload);
    for (int& v : values)
        v = GetByte(in, form);
}

MDLSketchWord::MDLSketchWord(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    value = GetWord(in, form);
    // Packs the group number above the type: 275 2 1 3 has two words, the last is 3, and the value
    // becomes 3275. Dividing by 1000 gives the group back, and the remainder is 275. Without a
    // positive count the value stays 275.
    if (recordID == kSketch_Atom_type && value == 275) {
        // An R-group atom: a count of words follows, the last of which is the group number.
        const int n = GetWord(in, form);
        int last = 0;
        for (int i = 0; i < n; ++i)
            last = GetWord(in, form);
        if (n > 0)
            value = 275 + 1000 * last;
    }
    // Replaces the number read above: "001A" gives 26. A payload of another length, or one that
    // does not start with 0, keeps what GetWord returned.
    if (recordID == kSketch_Atom_dispflags && payload.size() == 4 && payload[0] == '0') {
        // Four hexadecimal digits; anything but 0-9 and A-F counts 0 and keeps its place.
        value = 0;
        for (char c : payload) {
            int digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            value = value * 16 + digit;
        }
    }
}

MDLSketchWordPair::MDLSketchWordPair(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    value1 = GetWord(in, form);
    value2 = GetWord(in, form);
}

MDLSketchCountedWords::MDLSketchCountedWords(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    // The count is a byte although the values are words: 2 7 9 in text gives {7, 9}. An empty
    // payload reads a count of -1 and leaves the list empty.
    const int n = GetByte(in, form);
    for (int i = 0; i < n; ++i)
        values.push_back(GetWord(in, form));
}

MDLSketchWords::MDLSketchWords(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    // No count is stored here, so the end of the payload ends the list, and an empty payload gives
    // an empty one.
    while (!AtEnd(in)) {
        int v = 0;
        try {
            v = GetWord(in, form);
        } catch (const ffBinaryError&) {
            break;
        }
        values.push_back(v);
    }
}

MDLSketchString::MDLSketchString(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    text = GetString(in, form);
}

MDLSketchPtr::MDLSketchPtr(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
    , data(TrimPtr(payload, form))
{
}

MDLSketchFont::MDLSketchFont(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    // The name has to be read first. Reading it stops at its closing quote in text, or after its
    // counted length in binary, which leaves the stream at the size.
    name = GetString(in, form);
    size = GetWord(in, form);
    style = GetByte(in, form);
}

MDLSketchColor::MDLSketchColor(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    GetColor(in, form);
}

// Red, green and blue in that order in every format; the byte order affects words and floats, not
// single bytes.
void MDLSketchColor::GetColor(std::istream& in, MDLSketchFormat form)
{
    red = GetByte(in, form);
    green = GetByte(in, form);
    blue = GetByte(in, form);
}

MDLSketchRect::MDLSketchRect(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    // The payload runs left, top, right, bottom, unlike the constructor used in OwnBounds, which
    // takes top, left, bottom, right. Mixing the two orders transposes the rectangle without any
    // error.
    left = GetWord(in, form);
    top = GetWord(in, form);
    right = GetWord(in, form);
    bottom = GetWord(in, form);
}

// Puts the edges in order, since an exchange rectangle may have them reversed: a top of 131072 and
// a bottom of 65536 become 10 and 20 tenths.
MDLSketchRect::MDLSketchRect(MDLSketchID recordID, const ZVXRectangle& rect)
    : MDLSketchObj(recordID)
    , top(ToTenths(std::min(rect.top, rect.bottom)))
    , left(ToTenths(std::min(rect.left, rect.right)))
    , bottom(ToTenths(std::max(rect.top, rect.bottom)))
    , right(ToTenths(std::max(rect.left, rect.right)))
{
}

// Scales tenths back to exchange units, and values beyond the 32-bit range are clamped. The edges
// are passed on as they are, without being put in order.
ZVXRectangle MDLSketchRect::AsZVXRect() const
{
    return {ToExchange(top), ToExchange(left), ToExchange(bottom), ToExchange(right)};
}

void MDLSketchRect::Offset(double dx, double dy)
{
    Move(left, dx);
    Move(right, dx);
    Move(top, dy);
    Move(bottom, dy);
}

// Returns a new box under the coordinates identifier, whatever the identifier of this record, so
// callers may change it without touching the record.
std::unique_ptr<MDLSketchRect> MDLSketchRect::OwnBounds() const
{
    return std::make_unique<MDLSketchRect>(kSketch_Obj_coords, top, left, bottom, right);
}

MDLSketchPoint::MDLSketchPoint(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    x = GetWord(in, form);
    y = GetWord(in, form);
}

void MDLSketchPoint::Offset(double dx, double dy)
{
    Move(x, dx);
    Move(y, dy);
}

MDLSketchPointPair::MDLSketchPointPair(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    x1 = GetWord(in, form);
    y1 = GetWord(in, form);
    x2 = GetWord(in, form);
    y2 = GetWord(in, form);
}

void MDLSketchPointPair::Offset(double dx, double dy)
{
    Move(x1, dx);
    Move(y1, dy);
    Move(x2, dx);
    Move(y2, dy);
}

MDLSketchPointQuad::MDLSketchPointQuad(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    for (int& v : coords)
        v = GetWord(in, form);
}

void MDLSketchPointQuad::Offset(double dx, double dy)
{
    // coords alternates x and y, so the even places move by dx and the odd ones by dy.
    for (std::size_t i = 0; i < coords.size(); i += 2) {
        Move(coords[i], dx);
        Move(coords[i + 1], dy);
    }
}

MDLSketchCountedPoints::MDLSketchCountedPoints(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    const int n = GetWord(in, form);
    for (int i = 0; i < n; ++i) {
        const int first = GetWord(in, form);
        const int second = GetWord(in, form);
        // Big-endian payloads store each point as y, x. Swapping here keeps points in x, y order
        // for every format, which Offset and OwnBounds rely on.
        if (form == kMDLSketchBigEndian) {
            points.push_back(second);
            points.push_back(first);
        } else {
            points.push_back(first);
            points.push_back(second);
        }
    }
}

void MDLSketchCountedPoints::Offset(double dx, double dy)
{
    // Testing i + 1 keeps a list of odd length from being read past its end.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        Move(points[i], dx);
        Move(points[i + 1], dy);
    }
}

std::unique_ptr<MDLSketchRect> MDLSketchCountedPoints::OwnBounds() const
{
    // Without one whole point there is nothing to start the box from, and null lets the caller
    // pass over this record.
    if (points.size() < 2)
        return nullptr;
    // Starts as an empty box at the first point, with the arguments in top, left, bottom, right
    // order. Points (10, 20) and (5, 40) end as left 5, top 20, right 10, bottom 40.
    auto bounds = std::make_unique<MDLSketchRect>(kSketch_Obj_coords, points[1], points[0], points[1], points[0]);
    for (std::size_t i = 2; i + 1 < points.size(); i += 2) {
        bounds->left = std::min(bounds->left, points[i]);
        bounds->right = std::max(bounds->right, points[i]);
        bounds->top = std::min(bounds->top, points[i + 1]);
        bounds->bottom = std::max(bounds->bottom, points[i + 1]);
    }
    return bounds;
}

MDLSketchCountedPointPairs::MDLSketchCountedPointPairs(MDLSketchID recordID, const std::string& payload,
                                                       MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    if (payload.empty())
        return;
    PayloadStream in(payload);
    const int n = GetByte(in, form);
    // Each segment is two points, that is four words, so a count of 2 reads 8 words. The list
    // stays flat, with x and y alternating.
    for (int i = 0; i < n * 4; ++i)
        segments.push_back(GetWord(in, form));
}

void MDLSketchCountedPointPairs::Offset(double dx, double dy)
{
    for (std::size_t i = 0; i + 1 < segments.size(); i += 2) {
        Move(segments[i], dx);
        Move(segments[i + 1], dy);
    }
}

MDLSketchFloat::MDLSketchFloat(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    value = GetFloat(in, form);
}

MDLSketchFloatPair::MDLSketchFloatPair(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    x = GetFloat(in, form);
    y = GetFloat(in, form);
}

// Keeps fractions, unlike the records with whole coordinates, so repeated small moves do add up
// here.
void MDLSketchFloatPair::Offset(double dx, double dy)
{
    x += dx;
    y += dy;
}

// A point gives a box of zero size, its coordinates cut toward zero: (12.7, -3.2) gives left and
// right 12, top and bottom -3.
std::unique_ptr<MDLSketchRect> MDLSketchFloatPair::OwnBounds() const
{
    const int px = SaturatingInt(x);
    const int py = SaturatingInt(y);
    return std::make_unique<MDLSketchRect>(kSketch_Obj_coords, py, px, py, px);
}

MDLSketchFloatTriple::MDLSketchFloatTriple(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    for (double& v : values)
        v = GetFloat(in, form);
}

MDLSketchArrowSize::MDLSketchArrowSize(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    // The first two fields are words and the last two are bytes, six bytes in binary. Reading them
    // all at one width would shift what follows.
    values[0] = GetWord(in, form);
    values[1] = GetWord(in, form);
    values[2] = GetByte(in, form);
    values[3] = GetByte(in, form);
}

MDLSketchArrowShaftSize::MDLSketchArrowShaftSize(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    value = GetFloat(in, form);
    value2 = GetByte(in, form);
}

// Reads from the caller's stream and leaves it at the next attachment, so the number and width of
// the reads matter: two words and three bytes, seven bytes in binary.
MDLSketchSGroupAtchData::MDLSketchSGroupAtchData(MDLSketchID recordID, std::istream& in, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    value1 = GetWord(in, form);
    value2 = GetWord(in, form);
    // This byte is signed. GetByte gives 255 for a -1 in text as well as for FF in binary, and the
    // cast turns both back into -1.
    value3 = static_cast<std::int8_t>(GetByte(in, form));
    value4 = GetByte(in, form);
    value5 = GetByte(in, form);
}

// Written out because the base owns its sub-objects through unique_ptr and so can't be copied by
// default. The identifier and the values are copied; sub-objects are not.
MDLSketchSGroupAtchData::MDLSketchSGroupAtchData(const MDLSketchSGroupAtchData& other)
    : MDLSketchObj(other.id)
    , value1(other.value1)
    , value2(other.value2)
    , value3(other.value3)
    , value4(other.value4)
    , value5(other.value5)
{
}

// Like the copy constructor, this takes the identifier and the values. Sub-objects already held by
// the target stay in place.
MDLSketchSGroupAtchData& MDLSketchSGroupAtchData::operator=(const MDLSketchSGroupAtchData& other)
{
    id = other.id;
    value1 = other.value1;
    value2 = other.value2;
    value3 = other.value3;
    value4 = other.value4;
    value5 = other.value5;
    return *this;
}

MDLSketchSGroupNewAtch::MDLSketchSGroupNewAtch(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    PayloadStream in(payload);
    // These two bytes are read outside the try below, so an empty payload throws out of this
    // constructor.
    value1 = GetByte(in, form);
    value2 = GetByte(in, form);
    while (!AtEnd(in)) {
        try {
            // If a read throws inside an attachment, emplace_back adds nothing, so the complete
            // ones before it are kept. This also absorbs trailing spaces in text, which AtEnd does
            // not take for the end.
            attachments.emplace_back(recordID, in, form);
        } catch (const ffBinaryError&) {
            break;
        }
    }
}

MDLSketchRLogicData::MDLSketchRLogicData(MDLSketchID recordID, std::istream& in, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    // At the end of the payload the item keeps its default values instead of throwing, so a count
    // larger than the items present is filled up with default ones.
    if (AtEnd(in))
        return;
    value1 = GetByte(in, form);
    // The text sits between two byte fields, so the later ones are read correctly only because
    // GetString stops at the closing quote or the stored length.
    text = GetString(in, form);
    value2 = GetByte(in, form);
    value3 = GetByte(in, form);
}

// Needed for the same reason as in MDLSketchSGroupAtchData: the sub-objects held by the base can't
// be copied, and they are left out.
MDLSketchRLogicData::MDLSketchRLogicData(const MDLSketchRLogicData& other)
    : MDLSketchObj(other.id)
    , value1(other.value1)
    , text(other.text)
    , value2(other.value2)
    , value3(other.value3)
{
}

MDLSketchRLogicData& MDLSketchRLogicData::operator=(const MDLSketchRLogicData& other)
{
    id = other.id;
    value1 = other.value1;
    text = other.text;
    value2 = other.value2;
    value3 = other.value3;
    return *this;
}

MDLSketchRLogic::MDLSketchRLogic(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    if (payload.empty())
        return;
    PayloadStream in(payload);
    const int n = GetByte(in, form);
    // The items share one stream, each starting where the one before stopped, so they have to be
    // read in order.
    for (int i = 0; i < n; ++i)
        items.emplace_back(recordID, in, form);
}

MDLSketchObjObj::MDLSketchObjObj(MDLSketchID recordID, const std::string& payload, MDLSketchFormat form)
    : MDLSketchObj(recordID)
{
    if (form == kMDLSketchTGF) {
        // Only spaces are trimmed, not tabs or line ends, and the rest has to match a type name
        // exactly. An empty or unlisted name gives kSketchObj_unknown.
        const std::size_t first = payload.find_first_not_of(' ');
        const std::string name = first == std::string::npos
            ? std::string()
            : payload.substr(first, payload.find_last_not_of(' ') - first + 1);
        objType = MDLSketchObjectTypeTranslator::SketchObjType(name);
        return;
    }
    PayloadStream in(payload);
    // The number is taken without looking it up in the table, so objType can hold a value that
    // SketchObjName calls "unknown".
    objType = static_cast<MDLSketchObjType>(GetByte(in, form));
}
