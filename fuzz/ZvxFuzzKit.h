// What the exchange-tree fuzz targets share: the input's first byte chooses the form (bit 0 big
// endian, bit 1 ZVXML text), the rest is read; whatever reads must write, read back and write
// again to the same bytes, and so must its deep copy. Any difference aborts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "XMLDataSink.h"
#include "XMLParser.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXMLNames.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"

namespace zvxfuzz {

template <class T>
std::unique_ptr<ZVXObject> Create(std::uint16_t, std::int32_t id)
{
    return std::make_unique<T>(id);
}

inline void Require(bool ok) { fuzzkit::Check(ok); }

struct Input {
    std::string bytes;  // everything after the first byte
    bool bigEndian = false;
    bool xml = false;
};

inline Input Split(const std::uint8_t* data, std::size_t size)
{
    Input input;
    input.bytes.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    input.bigEndian = (data[0] & 1) != 0;
    input.xml = (data[0] & 2) != 0;
    return input;
}

inline std::string WriteBinary(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

// A whole write leaves no font table on its output.
inline std::string WriteXML(const ZVXObject& object)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    object.XMLWrite(sink);
    Require(sink.CurrentFontTable() == nullptr);
    return out.str();
}

// Throws what the reader throws.
inline std::unique_ptr<ZVXObject> ReadBinary(const ZVXObjectFactory& factory, const std::string& bytes,
                                             bool bigEndian = false)
{
    ZVXMemorySource source(bytes.data(), bytes.size());
    source.SetBigEndian(bigEndian);
    return std::unique_ptr<ZVXObject>(factory.ReadOneObject(source));
}

// The same through the stream source, which buffers differently.
inline std::unique_ptr<ZVXObject> ReadBinaryStream(const ZVXObjectFactory& factory, const std::string& bytes,
                                                   bool bigEndian = false)
{
    std::istringstream in(bytes);
    ZVXistream source(in);
    source.SetBigEndian(bigEndian);
    return std::unique_ptr<ZVXObject>(factory.ReadOneObject(source));
}

// Null when a reader throws.
inline std::unique_ptr<ZVXObject> TryReadBinary(const ZVXObjectFactory& factory, const Input& input)
{
    try {
        return ReadBinaryStream(factory, input.bytes, input.bigEndian);
    } catch (const std::exception&) {
        return nullptr;
    }
}

class Parser : public XMLParser {
public:
    explicit Parser(const ZVXObjectFactory& factory)
        : XMLParser(&ZVXMLObjectIDTranslator::Get())
    {
        m_factory = factory;
    }
    std::uint16_t getAttributeID(const XML_Char* name) const override { return ZVXMLAttributeID(name); }
};

// Null when the text is not well-formed or its root is of no known kind; throws what a class
// reader throws.
inline std::unique_ptr<ZVXObject> ReadXML(const ZVXObjectFactory& factory, const std::string& text)
{
    Parser parser(factory);
    if (parser.parseString(text.c_str()) != 1)
        return nullptr;
    return std::unique_ptr<ZVXObject>(parser.TakeRoot());
}

// Null as well when a class reader throws.
inline std::unique_ptr<ZVXObject> TryReadXML(const ZVXObjectFactory& factory, const std::string& text)
{
    try {
        return ReadXML(factory, text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Writing, reading back and writing again gives the same bytes, and so does a deep copy.
inline void CheckBinaryStable(const ZVXObjectFactory& factory, const ZVXObject& tree)
{
    const std::string first = WriteBinary(tree);
    Require(WriteBinary(*ReadBinary(factory, first)) == first);
    const std::unique_ptr<ZVXObject> copy(tree.Clone());
    Require(WriteBinary(*copy) == first);
}

// The same for ZVXML text.
inline void CheckXMLStable(const ZVXObjectFactory& factory, const ZVXObject& tree)
{
    const std::string first = WriteXML(tree);
    const std::unique_ptr<ZVXObject> reread = ReadXML(factory, first);
    Require(reread && WriteXML(*reread) == first);
    const std::unique_ptr<ZVXObject> copy(tree.Clone());
    Require(WriteXML(*copy) == first);
}

// Text that our own writer wrote must be well-formed; its root may still be of no known kind
// (null).
inline std::unique_ptr<ZVXObject> ReadWrittenXML(const ZVXObjectFactory& factory, const std::string& text)
{
    Parser parser(factory);
    Require(parser.parseString(text.c_str()) == 1);
    return std::unique_ptr<ZVXObject>(parser.TakeRoot());
}

// Rounded numbers and objects of unknown kinds may change the text of the first cycles; after
// two, reading and writing must agree.
inline void CheckXMLSettles(const ZVXObjectFactory& factory, const std::string& firstXML)
{
    const std::unique_ptr<ZVXObject> fromXML = ReadWrittenXML(factory, firstXML);
    if (!fromXML)
        return;
    const std::string xml = WriteXML(*fromXML);
    const std::string xmlAgain = WriteXML(*ReadWrittenXML(factory, xml));
    Require(WriteXML(*ReadWrittenXML(factory, xmlAgain)) == xmlAgain);
}

// Font tables are shared through a global while a document is written; dropping them keeps
// the comparisons to what the objects themselves hold.
inline void ClearFontTables(ZVXObject& object)
{
    if (auto* document = dynamic_cast<ZVXDocument*>(&object))
        document->fontTable.Fonts().clear();
    for (const auto& child : object.Children())
        ClearFontTables(*child.second);
}

}  // namespace zvxfuzz
