#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXIDList.h"
#include "ZVXNumberText.h"
#include "ZVXObject.h"
#include "ZVXOwned.h"
#include "ZVXShapeAttributes.h"
#include "ZVXString.h"
#include "ZVXTextEncoding.h"
#include "invalid_zvx_error.h"

// Attribute tables: a class describes each of its regular attributes once (tag, member, value
// codec, when it is written) and the table reads and writes it in both forms. Attributes whose
// encoding fits no codec stay hand-written in the class, each with its reason.

// One attribute of a class, in both forms. The functions take the owning object, which must be
// of the class the row was made for.
struct ZVXAttributeRow {
    std::uint16_t tag;
    // The writers write nothing when the value is not present.
    void (*read)(ZVXObject& owner, ZVXDataSource& source, std::uint32_t length, std::uint16_t tag);
    void (*write)(const ZVXObject& owner, ZVXDataSink& sink, std::uint16_t tag);
    void (*xmlRead)(ZVXObject& owner, const std::string& value);
    void (*xmlWrite)(const ZVXObject& owner, XMLDataSink& sink, std::uint16_t tag);
    // Whether the value is written at all (it differs from its default, or its flag is set).
    bool (*present)(const ZVXObject& owner);
    // For tests made from the tables: give the attribute a value that is written and reads back
    // as it is, and compare the attribute of two objects.
    void (*setSample)(ZVXObject& owner);
    bool (*same)(const ZVXObject& a, const ZVXObject& b);
    // Written whatever its value, a new object's too.
    bool always = false;
};

inline bool ZVXReadAttribute(const ZVXAttributeRow* row, ZVXObject& owner, ZVXDataSource& source, std::uint16_t tag,
                             std::uint32_t length)
{
    if (!row)
        return false;
    row->read(owner, source, length, tag);
    return true;
}
inline bool ZVXMLReadAttribute(const ZVXAttributeRow* row, ZVXObject& owner, const std::string& value)
{
    if (!row)
        return false;
    row->xmlRead(owner, value);
    return true;
}

// The rows of one or more tables by tag.
class ZVXTagIndex {
public:
    // Throws std::logic_error when two rows have one tag.
    explicit ZVXTagIndex(std::vector<const ZVXAttributeRow*> rows);

    const ZVXAttributeRow* Find(std::uint16_t tag) const
    {
        if (m_direct.empty())
            return FindSorted(tag);
        const std::size_t offset = static_cast<std::size_t>(tag) - m_firstTag;
        if (offset >= m_direct.size() || m_direct[offset] == 0xFF)
            return nullptr;
        return m_rows[m_direct[offset]];
    }

private:
    static constexpr std::size_t kMaxDirectSpan = 0x1000;
    const ZVXAttributeRow* FindSorted(std::uint16_t tag) const;

    // Sorted by tag.
    std::vector<const ZVXAttributeRow*> m_rows;
    // Index into m_rows by tag - m_firstTag (0xFF none), when the tags span little enough: a row
    // is found without a search, as fast as the switch it replaces.
    std::uint16_t m_firstTag = 0;
    std::vector<std::uint8_t> m_direct;
};

// The reader of the row of a tag among rows known when compiling (a constexpr array), for a
// class that reads its most frequent attributes without the search through its tables.
template <const auto& Rows>
constexpr auto ZVXRowReader(std::uint16_t tag)
{
    for (const ZVXAttributeRow& row : Rows)
        if (row.tag == tag)
            return row.read;
    throw "no row has that tag";
}

// The ZVXML order of a fixed table that writes ZVXML in the binary order.
inline constexpr std::uint16_t kZVXBinaryOrder[1] = {0};

// The rows of one class, in the order the binary form writes them; ZVXML may write them in an
// order of its own.
class ZVXAttributeTable {
public:
    ZVXAttributeTable(std::initializer_list<ZVXAttributeRow> rows, std::initializer_list<std::uint16_t> xmlOrder = {});

    // A table of rows known when compiling (a constexpr array): its writers call each row
    // directly, so that an absent attribute costs the test of a hand-written writer and not a
    // call through the row. XmlOrder, when given, is an array of the tags in ZVXML order.
    template <const auto& Rows, const auto& XmlOrder = kZVXBinaryOrder>
    static ZVXAttributeTable Fixed();
    // The index points into the rows.
    ZVXAttributeTable(const ZVXAttributeTable&) = delete;
    ZVXAttributeTable& operator=(const ZVXAttributeTable&) = delete;

    // Reads the attribute when the table has its tag; false leaves it to the base class.
    bool Read(ZVXObject& owner, ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) const
    {
        return ZVXReadAttribute(m_index.Find(tag), owner, source, tag, length);
    }
    bool XMLRead(ZVXObject& owner, std::uint16_t tag, const std::string& value) const
    {
        return ZVXMLReadAttribute(m_index.Find(tag), owner, value);
    }
    // Writes every present attribute.
    void Write(const ZVXObject& owner, ZVXDataSink& sink) const
    {
        if (m_fixedWrite)
            m_fixedWrite(owner, sink);
        else
            WriteRows(owner, sink);
    }
    void XMLWrite(const ZVXObject& owner, XMLDataSink& sink) const
    {
        if (m_fixedXMLWrite)
            m_fixedXMLWrite(owner, sink);
        else
            XMLWriteRows(owner, sink);
    }

    const std::vector<ZVXAttributeRow>& Rows() const { return m_rows; }

private:
    using FixedWriter = void (*)(const ZVXObject&, ZVXDataSink&);
    using FixedXMLWriter = void (*)(const ZVXObject&, XMLDataSink&);
    ZVXAttributeTable(const ZVXAttributeRow* rows, std::size_t count, const std::uint16_t* xmlOrder,
                      std::size_t xmlCount, FixedWriter write, FixedXMLWriter xmlWrite);
    std::vector<const ZVXAttributeRow*> RowPointers() const;
    void OrderXML(const std::uint16_t* xmlOrder, std::size_t xmlCount);
    void WriteRows(const ZVXObject& owner, ZVXDataSink& sink) const;
    void XMLWriteRows(const ZVXObject& owner, XMLDataSink& sink) const;

    std::vector<ZVXAttributeRow> m_rows;
    std::vector<std::size_t> m_xmlOrder;
    ZVXTagIndex m_index;
    FixedWriter m_fixedWrite = nullptr;
    FixedXMLWriter m_fixedXMLWrite = nullptr;

    friend class ZVXAttributeReader;
};

// The tables of a class that reads several: one lookup finds a tag's row in any of them.
class ZVXAttributeReader {
public:
    explicit ZVXAttributeReader(std::initializer_list<const ZVXAttributeTable*> tables);

    // Reads the attribute when one of the tables has its tag; false leaves it to the base class.
    bool Read(ZVXObject& owner, ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) const
    {
        return ZVXReadAttribute(m_index.Find(tag), owner, source, tag, length);
    }
    bool XMLRead(ZVXObject& owner, std::uint16_t tag, const std::string& value) const
    {
        return ZVXMLReadAttribute(m_index.Find(tag), owner, value);
    }

private:
    ZVXTagIndex m_index;
};

namespace zvxfixed {

// Each row's function as a template argument: a direct call the compiler inlines.
template <auto Write>
void Put(const ZVXObject& owner, ZVXDataSink& sink, std::uint16_t tag)
{
    Write(owner, sink, tag);
}
template <auto XMLWrite>
void PutXML(const ZVXObject& owner, XMLDataSink& sink, std::uint16_t tag)
{
    XMLWrite(owner, sink, tag);
}

template <const auto& Rows, std::size_t... I>
void Write(const ZVXObject& owner, ZVXDataSink& sink, std::index_sequence<I...>)
{
    (Put<Rows[I].write>(owner, sink, Rows[I].tag), ...);
}

// The row of each tag of the ZVXML order, found when compiling.
template <const auto& Rows>
constexpr std::size_t RowOf(std::uint16_t tag)
{
    for (std::size_t i = 0; i < std::size(Rows); ++i)
        if (Rows[i].tag == tag)
            return i;
    throw "attribute table's ZVXML order names a tag it lacks";
}

template <const auto& Rows, const auto& XmlOrder, std::size_t... I>
void XMLWrite(const ZVXObject& owner, XMLDataSink& sink, std::index_sequence<I...>)
{
    if constexpr (static_cast<const void*>(&XmlOrder) == static_cast<const void*>(&kZVXBinaryOrder))
        (PutXML<Rows[I].xmlWrite>(owner, sink, Rows[I].tag), ...);
    else
        (PutXML<Rows[RowOf<Rows>(XmlOrder[I])].xmlWrite>(owner, sink, XmlOrder[I]), ...);
}

}  // namespace zvxfixed

template <const auto& Rows, const auto& XmlOrder>
ZVXAttributeTable ZVXAttributeTable::Fixed()
{
    constexpr bool kOwnOrder = static_cast<const void*>(&XmlOrder) != static_cast<const void*>(&kZVXBinaryOrder);
    static_assert(!kOwnOrder || std::size(XmlOrder) == std::size(Rows), "the ZVXML order names every tag once");
    constexpr std::size_t kRows = std::size(Rows);
    return ZVXAttributeTable(
        Rows, kRows, kOwnOrder ? XmlOrder : nullptr, kOwnOrder ? kRows : 0,
        [](const ZVXObject& owner, ZVXDataSink& sink) {
            zvxfixed::Write<Rows>(owner, sink, std::make_index_sequence<kRows>());
        },
        [](const ZVXObject& owner, XMLDataSink& sink) {
            zvxfixed::XMLWrite<Rows, XmlOrder>(owner, sink, std::make_index_sequence<kRows>());
        });
}

// ---- value codecs: one kind of value in both forms, and sample values for tests ----

// How an integer attribute is laid out in binary: its usual width; written in exactly that width
// (cut to it), wider when the value needs it (signed or not), or in the fewest bytes that hold
// it (signed or not); read from any declared length (leading groups of four bytes dropped), only
// from 1, 2 or 4 bytes (anything else being an invalid integer size; signed or not), from the
// first byte whatever the length, from any length with its sign extended, or in its own width
// whatever the declared length (fewer bytes fail in the attribute source, more are dropped).
enum class ZVXPutWidth { Fixed, Grows, GrowsSigned, CompactSigned, CompactUnsigned };
enum class ZVXGetWidth { AnyLength, IntegerWidth, SignedIntegerWidth, FirstByte, SignedAnyLength, OwnWidth };

template <unsigned Width, ZVXPutWidth Put, ZVXGetWidth Get>
struct ZVXBinaryInteger {
    static std::uint32_t Read(ZVXDataSource& source, std::uint32_t length)
    {
        if constexpr (Get == ZVXGetWidth::IntegerWidth)
            return ZVXGetUnsignedValue(source, length);
        else if constexpr (Get == ZVXGetWidth::SignedIntegerWidth)
            return static_cast<std::uint32_t>(ZVXGetSignedValue(source, length));
        else if constexpr (Get == ZVXGetWidth::FirstByte) {
            std::uint8_t byte = 0;
            source.GetBytes(&byte, 1);
            return byte;
        } else if constexpr (Get == ZVXGetWidth::OwnWidth)
            return source.GetUINT(Width);
        else if constexpr (Get == ZVXGetWidth::SignedAnyLength)
            return static_cast<std::uint32_t>(source.GetINT(length));
        else
            return source.GetUINT(length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, std::uint32_t value)
    {
        if constexpr (Put == ZVXPutWidth::Fixed)
            ZVXPutSizedInteger(sink, tag, value, Width);
        else if constexpr (Put == ZVXPutWidth::GrowsSigned)
            ZVXPutSignedAttribute(sink, tag, static_cast<std::int32_t>(value), Width);
        else if constexpr (Put == ZVXPutWidth::CompactSigned)
            ZVXPutCompactSigned(sink, tag, static_cast<std::int32_t>(value));
        else if constexpr (Put == ZVXPutWidth::CompactUnsigned)
            ZVXPutCompactUnsigned(sink, tag, value);
        else
            ZVXPutUnsignedAttribute(sink, tag, value, Width);
    }
};

// ZVXML forms of integer values.
namespace zvxtext {

// A decimal integer; text beyond the type's range takes the nearest bound.
struct Integer {
    template <class T>
    static T From(const std::string& text)
    {
        return ZVXMLTextToInteger<T>(text);
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        ZVXMLPutAttribute(sink, tag, value);
    }
    static constexpr int kSamples[] = {100, 7};
};

// A decimal integer read as 32 bits and cut to 16, as the shape classes always read theirs.
struct Int16 : Integer {
    template <class T>
    static T From(const std::string& text)
    {
        return static_cast<T>(ZVXMLTextToInt16(text));
    }
    static constexpr int kSamples[] = {1234, -7};
};

// Tenths written as a decimal number of whole units (450 is "45").
struct Tenths {
    template <class T>
    static T From(const std::string& text)
    {
        return static_cast<T>(ZVXMLTenthsFromText(text));
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        ZVXMLPutTenths(sink, tag, value);
    }
    static constexpr int kSamples[] = {455, -30};
};

// The value divided by Unit, with Decimals decimals at most (a fixed-point length is
// Scaled<65536, 2>).
template <int Unit, int Decimals>
struct Scaled {
    template <class T>
    static T From(const std::string& text)
    {
        return ZVXMLTextToScaled<T>(text, Unit);
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(ZVXValueToString(static_cast<double>(value) / Unit, Decimals)));
    }
    static constexpr int kSamples[] = {Unit, Unit / 2 * 3};
};

// Fixed-point degrees written as plain degrees, brought into 0 to 360 on reading.
struct Degrees {
    template <class T>
    static T From(const std::string& text)
    {
        return static_cast<T>(ZVXChainAngleFromText(text));
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        ZVXMLPutAttribute(sink, tag, value / 65536.0);
    }
    static constexpr int kSamples[] = {90 * 65536};
};

// An opacity from 0 to 65535, written as a fraction of 1 with four decimals.
struct Alpha : Scaled<65535, 4> {
    static constexpr int kSamples[] = {65535};
};

// An enumeration by the name from the registry of names.
struct Name {
    template <class T>
    static T From(const std::string& text)
    {
        return ZVXNames<T>().lookup(std::string_view(text));
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(ZVXNames<T>().lookup(value)));
    }
};

// A set of bits by the names of its bits.
struct Tokens {
    template <class T>
    static T From(const std::string& text)
    {
        return ZVXNames<T>().lookupTokens(text);
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(ZVXNames<T>().asTokens(value)));
    }
};

}  // namespace zvxtext

namespace zvxcodec {

// An integer or enumeration of type T, binary by the width policy, ZVXML by the text form.
template <class T, class Binary, class Text>
struct Number {
    using Value = T;
    using TextForm = Text;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return static_cast<Value>(Binary::Read(source, length));
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        using Unsigned = std::make_unsigned_t<
            typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type>;
        Binary::Write(sink, tag, static_cast<std::uint32_t>(static_cast<Unsigned>(value)));
    }
    static Value FromText(const std::string& text) { return Text::template From<Value>(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { Text::template Put<Value>(sink, tag, value); }
};

// An integer or enumeration written in exactly Width bytes and read from any declared length.
template <class T, unsigned Width, class Text = zvxtext::Integer>
using Fixed = Number<T, ZVXBinaryInteger<Width, ZVXPutWidth::Fixed, ZVXGetWidth::AnyLength>, Text>;

// The shape classes' 16-bit numbers: two bytes cut to 16 bits, any declared length read.
using Int16 = Number<std::int16_t, ZVXBinaryInteger<2, ZVXPutWidth::Fixed, ZVXGetWidth::AnyLength>, zvxtext::Int16>;
using Tenths = Number<std::int16_t, ZVXBinaryInteger<2, ZVXPutWidth::Fixed, ZVXGetWidth::AnyLength>, zvxtext::Tenths>;
// The shape classes' enumerations: the width, wider when needed, any declared length read.
template <class T, unsigned Width>
using Enum = Number<T, ZVXBinaryInteger<Width, ZVXPutWidth::Grows, ZVXGetWidth::AnyLength>, zvxtext::Name>;

// A 3D point: twelve bytes exactly (any other length is an invalid attribute), ZVXML "x y z".
struct Point3D {
    using Value = ZVXPoint3D;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject& owner, std::uint16_t tag)
    {
        return ZVXRead3DPoint(source, length, owner.GetID(), owner.GetTag(), tag);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value) { ZVXPut3DPoint(sink, tag, value); }
    static Value FromText(const std::string& text) { return StringToZVXPoint3D(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {{65536, -131072, 196608}};
};

// A 2D point: eight bytes exactly, y before x (any other length is an invalid attribute);
// ZVXML "x y".
struct Point2D {
    using Value = ZVXPoint2D;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject& owner, std::uint16_t tag)
    {
        if (length != 8)
            throw invalid_zvx_error(owner.GetID(), owner.GetTag(), tag);
        Value point;
        point.y = static_cast<std::int32_t>(source.GetUINT32());
        point.x = static_cast<std::int32_t>(source.GetUINT32());
        return point;
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value) { sink.PutAttribute(tag, value); }
    static Value FromText(const std::string& text) { return StringToZVXPoint2D(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {{65536, -131072}};
};

// A text of the legacy encoding without styles: binary as the tree's strings, ZVXML in UTF-8.
struct PlainText {
    using Value = ZVXString;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        Value text;
        text.Read(source, length);
        return text;
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value)
    {
        sink.PutAttributeZVXString(tag, value);
    }
    static Value FromText(const std::string& text) { return ZVXString(UnicodeToString(text)); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(StringToUnicode("", value.Text(), kZVXCharSetUnknown)));
    }
    static inline const Value kSamples[] = {ZVXString("Rf 0.35 (hexane)")};
};

// A text of the legacy encoding without styles that may be absent, in both forms as PlainText;
// a value read replaces the one held.
struct OwnedPlainText {
    using Value = ZVXOwned<ZVXString>;
    static void ReadInto(Value& value, ZVXDataSource& source, std::uint32_t length, const ZVXObject& owner,
                         std::uint16_t tag)
    {
        value.Made() = PlainText::Read(source, length, owner, tag);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value) { PlainText::Write(sink, tag, *value); }
    static Value FromText(const std::string& text) { return Value(PlainText::FromText(text)); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value) { PlainText::Put(sink, tag, *value); }
    static inline const Value kSamples[] = {Value(PlainText::kSamples[0])};
};

// A rectangle: sixteen bytes exactly, top, left, bottom, right (any other length is an invalid
// attribute); ZVXML "left top right bottom" as the tree's rectangles are written.
struct Rectangle {
    using Value = ZVXRectangle;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject& owner, std::uint16_t tag)
    {
        if (length != 16)
            throw invalid_zvx_error(owner.GetID(), owner.GetTag(), tag);
        return ZVXGetRectangle(source);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value) { sink.PutAttribute(tag, value); }
    static Value FromText(const std::string& text) { return StringToZVXRectangle(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {{65536, -131072, 196608, 262144}};
};

// A switch written only when on: binary empty, any value read as an integer (empty is on);
// ZVXML "yes".
struct Switch {
    using Value = bool;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return ZVXReadBoolean(source, length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value) { sink.PutAttributeHeader(tag, 0); }
    static Value FromText(const std::string& text) { return ZVXMLTextIsTrue(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {true};
};

// A text of the legacy encoding as its bare bytes, ZVXML in UTF-8.
struct String {
    using Value = std::string;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return source.GetString(length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value) { sink.PutAttributeString(tag, value); }
    static Value FromText(const std::string& text) { return UnicodeToString(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value) { ZVXMLPutPlainText(sink, tag, value); }
    static inline const Value kSamples[] = {"R1 > 0"};
};

// Object ids: binary four bytes each (bytes after the last whole id dropped), a second record
// adding to the first; ZVXML decimal ids apart by spaces.
struct IDList {
    using Value = std::vector<std::int32_t>;
    static void ReadInto(Value& value, ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        ZVXGetIDs(source, length, value);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value)
    {
        ZVXPutIDsAttribute(sink, tag, value);
    }
    static Value FromText(const std::string& text) { return ZVXMLTextToIDList(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value) { ZVXMLPutAttribute(sink, tag, value); }
    static inline const Value kSamples[] = {{3, -4, 70000}};
};

// An eight-byte real, read whatever the declared length; ZVXML a decimal number.
struct Real {
    using Value = double;
    static Value Read(ZVXDataSource& source, std::uint32_t, const ZVXObject&, std::uint16_t)
    {
        return source.GetFLOAT64();
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        sink.PutAttributeHeader(tag, 8);
        sink.Put(value);
    }
    static Value FromText(const std::string& text) { return ZVXMLTextToDouble(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {2.5};
};

// A mark: present or not. Binary writes it empty and reads any value as set; ZVXML "yes".
struct Mark {
    using Value = bool;
    static Value Read(ZVXDataSource&, std::uint32_t, const ZVXObject&, std::uint16_t) { return true; }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value) { sink.PutAttributeHeader(tag, 0); }
    static Value FromText(const std::string& text) { return ZVXMLTextIsTrue(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value) { ZVXMLPutAttribute(sink, tag, true); }
    static constexpr Value kSamples[] = {true};
};

// Sample values of a codec: its own, its text form's, or the named values of an enumeration.
template <class Codec>
std::vector<typename Codec::Value> Samples()
{
    using Value = typename Codec::Value;
    std::vector<Value> values;
    if constexpr (requires { Codec::kSamples; }) {
        for (const auto& sample : Codec::kSamples)
            values.push_back(sample);
    } else if constexpr (requires { Codec::TextForm::kSamples; }) {
        for (int sample : Codec::TextForm::kSamples)
            values.push_back(static_cast<Value>(sample));
    } else {
        const auto& names = ZVXNames<Value>();
        for (std::size_t i = 0; i < names.Count(); ++i)
            values.push_back(names.ValueAt(i));
    }
    return values;
}

}  // namespace zvxcodec

// ---- when a value is written ----

namespace zvxwhen {

// The rules that keep no presence flag: reading marks nothing, and two objects never differ in one.
struct NoFlag {
    template <class Owner>
    static void Mark(Owner&)
    {
    }
    template <class Owner>
    static bool Same(const Owner&, const Owner&)
    {
        return true;
    }
};

// Written when it differs from its default.
template <auto Default>
struct NotDefault : NoFlag {
    template <class Owner, class Value>
    static bool Present(const Owner&, const Value& value)
    {
        return value != Default;
    }
};

// Written when the real is not zero (a NaN is not zero and is written). Reals cannot be
// template arguments on every compiler we build with, hence the rule of its own.
struct NotZero : NoFlag {
    template <class Owner, class Value>
    static bool Present(const Owner&, const Value& value)
    {
        return value != 0;
    }
};

// Always written.
struct Always : NoFlag {
    static constexpr bool kAlways = true;
    template <class Owner, class Value>
    static bool Present(const Owner&, const Value&)
    {
        return true;
    }
};

// Written when the text is not empty.
struct NotEmpty : NoFlag {
    template <class Owner, class Value>
    static bool Present(const Owner&, const Value& value)
    {
        if constexpr (requires { value->Text(); })
            return value && !value->Text().empty();
        else if constexpr (requires { value.Text(); })
            return !value.Text().empty();
        else
            return !value.empty();
    }
};

// Written when the point is not the origin.
struct NotOrigin : NoFlag {
    template <class Owner, class Value>
    static bool Present(const Owner&, const Value& value)
    {
        return value.x != 0 || value.y != 0;
    }
};

// Written when its integer value is above the floor (values up to it mean "none").
template <std::uint32_t Floor>
struct Above : NoFlag {
    template <class Owner, class Value>
    static bool Present(const Owner&, const Value& value)
    {
        return static_cast<std::uint32_t>(value) > Floor;
    }
};

// Written when the member, an optional value (ZVXFlagged), holds one; reading sets it.
struct Set {
    template <class Value>
    static bool Written(const Value&)
    {
        return true;
    }
};

// Written when the member holds a value and it is not Unwritten (which reads back as it is, but
// the writers leave it out).
template <auto Unwritten>
struct SetAndNot : Set {
    template <class Value>
    static bool Written(const Value& value)
    {
        return value != Unwritten;
    }
};

}  // namespace zvxwhen

// A member of a member of the owner (the owner's drawing settings).
template <auto Outer, auto Inner>
struct ZVXNestedMember {
    static constexpr auto kOuter = Outer;
    static constexpr auto kInner = Inner;
};

template <auto Member, class Owner>
constexpr auto& ZVXMemberOf(Owner& owner)
{
    if constexpr (requires { decltype(Member)::kOuter; })
        return (owner.*decltype(Member)::kOuter).*decltype(Member)::kInner;
    else
        return owner.*Member;
}

template <class T>
struct ZVXIsFlagged : std::false_type {
};
template <class T>
struct ZVXIsFlagged<ZVXFlagged<T>> : std::true_type {
};

// The row of the member of Owner, written with Codec when When says so.
template <class Owner, auto Member, class Codec, class When>
struct ZVXMemberAttribute {
    using Field = std::remove_cvref_t<decltype(ZVXMemberOf<Member>(std::declval<Owner&>()))>;
    static constexpr bool kOptional = ZVXIsFlagged<Field>::value;
    static_assert(kOptional == std::is_base_of_v<zvxwhen::Set, When>, "an optional member is written when it is set");
    using Value = typename std::conditional_t<kOptional, std::type_identity<typename Codec::Value>,
                                              std::type_identity<Field>>::type;
    static_assert(std::is_same_v<Value, typename Codec::Value>, "the codec does not fit the member");

    static Value& Get(Owner& owner)
    {
        if constexpr (kOptional)
            return ZVXMemberOf<Member>(owner).value;
        else
            return ZVXMemberOf<Member>(owner);
    }
    static const Value& Get(const Owner& owner)
    {
        if constexpr (kOptional)
            return ZVXMemberOf<Member>(owner).value;
        else
            return ZVXMemberOf<Member>(owner);
    }
    static void Mark(Owner& owner)
    {
        if constexpr (kOptional)
            ZVXMemberOf<Member>(owner).present = true;
        else
            When::Mark(owner);
    }
    static bool IsPresent(const Owner& owner)
    {
        if constexpr (kOptional)
            return ZVXMemberOf<Member>(owner).present && When::Written(ZVXMemberOf<Member>(owner).value);
        else
            return When::Present(owner, ZVXMemberOf<Member>(owner));
    }

    static Owner& Self(ZVXObject& object) { return static_cast<Owner&>(object); }
    static const Owner& Self(const ZVXObject& object) { return static_cast<const Owner&>(object); }

    static void Read(ZVXObject& object, ZVXDataSource& source, std::uint32_t length, std::uint16_t tag)
    {
        Owner& owner = Self(object);
        if constexpr (requires { &Codec::ReadInto; })
            Codec::ReadInto(Get(owner), source, length, owner, tag);
        else
            Get(owner) = Codec::Read(source, length, owner, tag);
        Mark(owner);
    }
    static void Write(const ZVXObject& object, ZVXDataSink& sink, std::uint16_t tag)
    {
        if (Present(object))
            Codec::Write(sink, tag, Get(Self(object)));
    }
    static void XMLRead(ZVXObject& object, const std::string& value)
    {
        Owner& owner = Self(object);
        Get(owner) = Codec::FromText(value);
        Mark(owner);
    }
    static void XMLWrite(const ZVXObject& object, XMLDataSink& sink, std::uint16_t tag)
    {
        if (Present(object))
            Codec::Put(sink, tag, Get(Self(object)));
    }
    static bool Present(const ZVXObject& object) { return IsPresent(Self(object)); }
    static void SetSample(ZVXObject& object)
    {
        Owner& owner = Self(object);
        Mark(owner);
        if constexpr (requires { When::Prepare(owner); })
            When::Prepare(owner);
        for (const Value& value : zvxcodec::Samples<Codec>()) {
            Get(owner) = value;
            if (IsPresent(owner))
                return;
        }
    }
    static bool Same(const ZVXObject& a, const ZVXObject& b)
    {
        if constexpr (kOptional)
            return ZVXMemberOf<Member>(Self(a)) == ZVXMemberOf<Member>(Self(b));
        else
            return ZVXMemberOf<Member>(Self(a)) == ZVXMemberOf<Member>(Self(b)) && When::Same(Self(a), Self(b));
    }

    static constexpr ZVXAttributeRow Row(std::uint16_t tag)
    {
        bool always = false;
        if constexpr (requires { When::kAlways; })
            always = When::kAlways;
        return {tag, &Read, &Write, &XMLRead, &XMLWrite, &Present, &SetSample, &Same, always};
    }
};

template <class Owner, auto Member, class Codec, class When>
constexpr ZVXAttributeRow ZVXRow(std::uint16_t tag)
{
    return ZVXMemberAttribute<Owner, Member, Codec, When>::Row(tag);
}
