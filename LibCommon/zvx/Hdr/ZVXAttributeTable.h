#pragma once

#include <cstdint>
#include <initializer_list>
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
#include "ZVXObject.h"
#include "ZVXShapeAttributes.h"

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
};

// The rows of one class, in the order the binary form writes them; ZVXML may write them in an
// order of its own.
class ZVXAttributeTable {
public:
    ZVXAttributeTable(std::initializer_list<ZVXAttributeRow> rows, std::initializer_list<std::uint16_t> xmlOrder = {});

    // Reads the attribute when the table has its tag; false leaves it to the base class.
    bool Read(ZVXObject& owner, ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) const
    {
        const ZVXAttributeRow* row = Find(tag);
        if (!row)
            return false;
        row->read(owner, source, length, tag);
        return true;
    }
    bool XMLRead(ZVXObject& owner, std::uint16_t tag, const std::string& value) const
    {
        const ZVXAttributeRow* row = Find(tag);
        if (!row)
            return false;
        row->xmlRead(owner, value);
        return true;
    }
    // Writes every present attribute.
    void Write(const ZVXObject& owner, ZVXDataSink& sink) const;
    void XMLWrite(const ZVXObject& owner, XMLDataSink& sink) const;

    const std::vector<ZVXAttributeRow>& Rows() const { return m_rows; }

private:
    static constexpr std::size_t kMaxDirectSpan = 0x1000;

    const ZVXAttributeRow* Find(std::uint16_t tag) const
    {
        if (m_direct.empty())
            return FindSorted(tag);
        const std::size_t offset = static_cast<std::size_t>(tag) - m_firstTag;
        if (offset >= m_direct.size() || m_direct[offset] == 0xFF)
            return nullptr;
        return &m_rows[m_direct[offset]];
    }
    const ZVXAttributeRow* FindSorted(std::uint16_t tag) const;

    std::vector<ZVXAttributeRow> m_rows;
    std::vector<std::size_t> m_xmlOrder;
    // (tag, row index), sorted by tag.
    std::vector<std::pair<std::uint16_t, std::size_t>> m_byTag;
    // Row index by tag - m_firstTag (0xFF none), when the tags span little enough.
    std::uint16_t m_firstTag = 0;
    std::vector<std::uint8_t> m_direct;
};

// ---- value codecs: one kind of value in both forms, and sample values for tests ----

namespace zvxcodec {

// A signed 16-bit number: binary in two bytes (a declared width of 1 or 4 is read too), ZVXML
// as a decimal integer.
struct Int16 {
    using Value = std::int16_t;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return static_cast<Value>(source.GetUINT(length));
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXPutSizedInteger(sink, tag, static_cast<std::uint16_t>(value), 2);
    }
    static Value FromText(const std::string& text) { return ZVXMLTextToInt16(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {1234, -7};
};

// Tenths as Int16 in binary, a decimal number of whole units in ZVXML (450 is "45").
struct Tenths : Int16 {
    static Value FromText(const std::string& text) { return ZVXMLTenthsFromText(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { ZVXMLPutTenths(sink, tag, value); }
    static constexpr Value kSamples[] = {455, -30};
};

// An enumeration: binary an unsigned integer of the width (wider when the value needs it),
// ZVXML the value's name from the registry of names.
template <class T, unsigned Width>
struct Enum {
    using Value = T;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return static_cast<Value>(source.GetUINT(length));
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXPutUnsignedAttribute(sink, tag, static_cast<std::uint32_t>(value), Width);
    }
    static Value FromText(const std::string& text) { return ZVXNames<T>().lookup(std::string_view(text)); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(ZVXNames<T>().lookup(value)));
    }
};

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

// A mark: present or not. Binary writes it empty and reads any value as set; ZVXML "yes".
struct Mark {
    using Value = bool;
    static Value Read(ZVXDataSource&, std::uint32_t, const ZVXObject&, std::uint16_t) { return true; }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value) { sink.PutAttributeHeader(tag, 0); }
    static Value FromText(const std::string& text) { return ZVXMLTextIsTrue(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value) { ZVXMLPutAttribute(sink, tag, true); }
    static constexpr Value kSamples[] = {true};
};

// Sample values of a codec; an enumeration takes its named values.
template <class Codec>
std::vector<typename Codec::Value> Samples()
{
    if constexpr (requires { Codec::kSamples; })
        return std::vector<typename Codec::Value>(std::begin(Codec::kSamples), std::end(Codec::kSamples));
    else {
        const auto& names = ZVXNames<typename Codec::Value>();
        std::vector<typename Codec::Value> values;
        for (std::size_t i = 0; i < names.Count(); ++i)
            values.push_back(names.ValueAt(i));
        return values;
    }
}

}  // namespace zvxcodec

// ---- when a value is written ----

namespace zvxwhen {

// Written when it differs from its default.
template <auto Default>
struct NotDefault {
    template <class Owner, class Value>
    static bool Present(const Owner&, const Value& value)
    {
        return value != Default;
    }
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

// Written when its integer value is above the floor (values up to it mean "none").
template <std::uint32_t Floor>
struct Above {
    template <class Owner, class Value>
    static bool Present(const Owner&, const Value& value)
    {
        return static_cast<std::uint32_t>(value) > Floor;
    }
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

// Written when its presence flag is set; reading sets the flag.
template <auto Flag>
struct Flagged {
    template <class Owner, class Value>
    static bool Present(const Owner& owner, const Value&)
    {
        return owner.*Flag;
    }
    template <class Owner>
    static void Mark(Owner& owner)
    {
        owner.*Flag = true;
    }
    template <class Owner>
    static bool Same(const Owner& a, const Owner& b)
    {
        return a.*Flag == b.*Flag;
    }
};

}  // namespace zvxwhen

// The row of the member of Owner, written with Codec when When says so.
template <class Owner, auto Member, class Codec, class When>
struct ZVXMemberAttribute {
    using Value = std::remove_cvref_t<decltype(std::declval<Owner&>().*Member)>;
    static_assert(std::is_same_v<Value, typename Codec::Value>, "the codec does not fit the member");

    static Owner& Self(ZVXObject& object) { return static_cast<Owner&>(object); }
    static const Owner& Self(const ZVXObject& object) { return static_cast<const Owner&>(object); }

    static void Read(ZVXObject& object, ZVXDataSource& source, std::uint32_t length, std::uint16_t tag)
    {
        Owner& owner = Self(object);
        owner.*Member = Codec::Read(source, length, owner, tag);
        When::Mark(owner);
    }
    static void Write(const ZVXObject& object, ZVXDataSink& sink, std::uint16_t tag)
    {
        if (Present(object))
            Codec::Write(sink, tag, Self(object).*Member);
    }
    static void XMLRead(ZVXObject& object, const std::string& value)
    {
        Owner& owner = Self(object);
        owner.*Member = Codec::FromText(value);
        When::Mark(owner);
    }
    static void XMLWrite(const ZVXObject& object, XMLDataSink& sink, std::uint16_t tag)
    {
        if (Present(object))
            Codec::Put(sink, tag, Self(object).*Member);
    }
    static bool Present(const ZVXObject& object)
    {
        const Owner& owner = Self(object);
        return When::Present(owner, owner.*Member);
    }
    static void SetSample(ZVXObject& object)
    {
        Owner& owner = Self(object);
        When::Mark(owner);
        for (const Value& value : zvxcodec::Samples<Codec>()) {
            owner.*Member = value;
            if (When::Present(owner, value))
                return;
        }
    }
    static bool Same(const ZVXObject& a, const ZVXObject& b)
    {
        return Self(a).*Member == Self(b).*Member && When::Same(Self(a), Self(b));
    }

    static constexpr ZVXAttributeRow Row(std::uint16_t tag)
    {
        return {tag, &Read, &Write, &XMLRead, &XMLWrite, &Present, &SetSample, &Same};
    }
};

template <class Owner, auto Member, class Codec, class When>
constexpr ZVXAttributeRow ZVXRow(std::uint16_t tag)
{
    return ZVXMemberAttribute<Owner, Member, Codec, When>::Row(tag);
}
