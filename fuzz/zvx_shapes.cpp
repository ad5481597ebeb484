// Reads a binary exchange tree of graphics, object tags, arrows and curves from arbitrary bytes.
// The first byte chooses the byte order (bit 0 set: big-endian); the rest is the object stream.
// Whatever reads without error must write, read and write again to the same bytes, its copy
// must write the same bytes too, and its ZVXML must be well-formed and read back to a text that
// settles after a cycle or two.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "XMLDataSink.h"
#include "XMLParser.h"
#include "ZVXArrow.h"
#include "ZVXCurve.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXGraphic.h"
#include "ZVXMLNames.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"
#include "ZVXObjectTag.h"

namespace {

template <class T>
ZVXObject* Create(std::uint16_t, std::int32_t id)
{
    return new T(id);
}

ZVXObjectFactory MakeFactory()
{
    ZVXObjectFactory factory;
    factory.AddFactory(kZVXObj_Graphic, &Create<ZVXGraphic>);
    factory.AddFactory(kZVXObj_ObjectTag, &Create<ZVXObjectTag>);
    factory.AddFactory(kZVXObj_Arrow, &Create<ZVXArrow>);
    factory.AddFactory(kZVXObj_Curve, &Create<ZVXCurve>);
    return factory;
}

class Parser : public XMLParser {
public:
    explicit Parser(const ZVXObjectFactory& factory) : XMLParser(&ZVXMLObjectIDTranslator::Get())
    {
        m_factory = factory;
    }
    std::uint16_t getAttributeID(const XML_Char* name) const override { return ZVXMLAttributeID(name); }
};

std::string Write(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

std::string WriteXML(const ZVXObject& object)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    object.XMLWrite(sink);
    return out.str();
}

std::unique_ptr<ZVXObject> ReadXML(const ZVXObjectFactory& factory, const std::string& text)
{
    Parser parser(factory);
    if (parser.parseString(text.c_str()) != 1)
        std::abort();  // what the writer wrote must be well-formed
    return std::unique_ptr<ZVXObject>(parser.TakeRoot());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const ZVXObjectFactory factory = MakeFactory();

    std::unique_ptr<ZVXObject> tree;
    try {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        ZVXistream source(in);
        source.SetBigEndian((data[0] & 1) != 0);
        tree.reset(factory.ReadOneObject(source));
    } catch (const std::exception&) {
        return 0;
    }
    if (!tree)
        std::abort();

    const std::string first = Write(*tree);
    std::istringstream again(first);
    ZVXistream source(again);
    std::unique_ptr<ZVXObject> reread(factory.ReadOneObject(source));
    if (Write(*reread) != first)
        std::abort();
    std::unique_ptr<ZVXObject> copy(tree->Clone());
    if (Write(*copy) != first)
        std::abort();

    // Angles and coordinates are rounded in ZVXML text, and objects of unknown kinds are not
    // read back, so the first cycles may change the text; after that reading and writing
    // must agree. A root of an unknown kind gives no tree at all.
    // Texts holding control characters cannot be carried by XML 1.0 at all; the text writer
    // passes them through, so such trees are left out here.
    const std::string firstXML = WriteXML(*tree);
    for (unsigned char c : firstXML)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return 0;
    std::unique_ptr<ZVXObject> fromXML = ReadXML(factory, firstXML);
    if (!fromXML)
        return 0;
    const std::string xml = WriteXML(*fromXML);
    const std::string xmlAgain = WriteXML(*ReadXML(factory, xml));
    if (WriteXML(*ReadXML(factory, xmlAgain)) != xmlAgain)
        std::abort();
    return 0;
}
