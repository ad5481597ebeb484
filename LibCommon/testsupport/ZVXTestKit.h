#pragma once

// What the tests of every exchange object class share: writing an object in both forms, reading
// it back through a factory, records built by hand, and the round trip and deep clone that every
// class must survive. The per-area kits add only their own factories and helpers.

#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "XMLDataSink.h"
#include "XMLParser.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXMLParser.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"
#include "ZVXStandardRegistry.h"
#include "ZVXTextEOL.h"

namespace zvxkit {

// Every standard class, as readers of whole documents know them.
inline const ZVXObjectFactory& StandardFactory()
{
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        ZVXAddStandardFactories(f);
        return f;
    }();
    return factory;
}

template <class T = ZVXObject>
std::unique_ptr<T> Typed(std::unique_ptr<ZVXObject> object)
{
    auto* typed = dynamic_cast<T*>(object.get());
    if (!typed)
        throw std::logic_error("object of an unexpected class");
    object.release();
    return std::unique_ptr<T>(typed);
}

inline std::string WriteBinary(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

// The attribute records of an object written alone (after its tag and id, before its end).
inline std::string BinaryAttributes(const ZVXObject& object)
{
    const std::string bytes = WriteBinary(object);
    return bytes.substr(6, bytes.size() - 8);
}

inline std::string WriteXML(const ZVXObject& object, EOLIndex eol = kDefaultEOL)
{
    std::ostringstream out;
    XMLDataSink sink(out, eol);
    object.XMLWrite(sink);
    return out.str();
}

// A little-endian object record of the tag and id holding the given content bytes.
inline std::string Record(std::uint16_t tag, std::int32_t id, const std::string& content)
{
    std::string bytes;
    bytes += static_cast<char>(tag & 0xFF);
    bytes += static_cast<char>(tag >> 8);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((static_cast<std::uint32_t>(id) >> shift) & 0xFF);
    bytes += content;
    bytes += std::string(2, '\0');
    return bytes;
}

template <class T = ZVXObject>
std::unique_ptr<T> ReadBinary(const std::string& bytes, const ZVXObjectFactory& factory)
{
    ZVXMemorySource source(bytes.data(), bytes.size());
    return Typed<T>(std::unique_ptr<ZVXObject>(factory.ReadOneObject(source)));
}

// The ZVXML parser with the given classes.
class Parser : public ZVXMLParser {
public:
    explicit Parser(const ZVXObjectFactory& factory) { m_factory = factory; }
};

// The root that the parser builds from the text.
template <class T = ZVXObject>
std::unique_ptr<T> ParseRoot(XMLParser& parser, const std::string& text)
{
    if (parser.parseString(text.c_str()) != 1)
        throw std::runtime_error("malformed test XML: " + text);
    return Typed<T>(std::unique_ptr<ZVXObject>(parser.TakeRoot()));
}

template <class T = ZVXObject>
std::unique_ptr<T> ReadXML(const std::string& text, const ZVXObjectFactory& factory)
{
    Parser parser(factory);
    return ParseRoot<T>(parser, text);
}

// The message of what reading the bytes throws ("" when nothing is thrown).
template <class T>
std::string ReadError(const std::string& bytes, const ZVXObjectFactory& factory)
{
    try {
        ReadBinary<T>(bytes, factory);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// How ZVXML must come back: the same text at once, or the same from the second cycle on (when
// the first may round numbers).
enum class XMLCycle { Exact, AfterFirst };

// Writing what was read writes the same again, in both forms, and a clone is of the same class,
// writes what its original does, children and raw attributes included, and shares no child.
// The parser P is made from the factory.
template <class T, class P = Parser>
void ExpectRoundTrips(const T& object, const ZVXObjectFactory& factory, XMLCycle cycle, const std::string& what = "")
{
    const auto readXML = [&factory](const std::string& text) {
        P parser(factory);
        return ParseRoot<T>(parser, text);
    };
    const std::string binary = WriteBinary(object);
    EXPECT_EQ(ToHex(WriteBinary(*ReadBinary<T>(binary, factory))), ToHex(binary)) << what;
    const std::string xml = WriteXML(object);
    const std::string xmlAgain = WriteXML(*readXML(xml));
    if (cycle == XMLCycle::Exact)
        EXPECT_EQ(xmlAgain, xml) << what;
    else
        EXPECT_EQ(WriteXML(*readXML(xmlAgain)), xmlAgain) << what;

    std::unique_ptr<ZVXObject> clone(object.Clone());
    const ZVXObject& cloned = *clone;
    ASSERT_EQ(typeid(cloned), typeid(object)) << what;
    EXPECT_EQ(ToHex(WriteBinary(*clone)), ToHex(binary)) << what;
    EXPECT_EQ(WriteXML(*clone), xml) << what;
    if (object.HasChildren()) {
        EXPECT_NE(clone->Children().begin()->second, object.Children().begin()->second) << what;
        EXPECT_EQ(clone->Children().begin()->second->GetParent(), clone.get()) << what;
    }
}

// ZVXML is written with the default LF line ends in these tests, so that expected texts read
// plainly.
class LFTest : public ::testing::Test { };

}  // namespace zvxkit
