// Reads a binary exchange tree of biological shapes, plates with their lanes and items, and
// plasmid maps with their regions and markers from arbitrary bytes.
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
#include "ZVXBioShape.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXGEPPlate.h"
#include "ZVXMLNames.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"
#include "ZVXObjectTag.h"
#include "ZVXPlasmidMap.h"
#include "ZVXTLCPlate.h"

namespace {

template <class T>
ZVXObject* Create(std::uint16_t, std::int32_t id)
{
    return new T(id);
}

ZVXObjectFactory MakeFactory()
{
    ZVXObjectFactory factory;
    factory.AddFactory(kZVXObj_BioShape, &Create<ZVXBioShape>);
    factory.AddFactory(kZVXObj_TLCPlate, &Create<ZVXTLCPlate>);
    factory.AddFactory(kZVXObj_TLCLane, &Create<ZVXTLCLane>);
    factory.AddFactory(kZVXObj_TLCSpot, &Create<ZVXTLCSpot>);
    factory.AddFactory(kZVXObj_GEPPlate, &Create<ZVXGEPPlate>);
    factory.AddFactory(kZVXObj_GEPLane, &Create<ZVXGEPLane>);
    factory.AddFactory(kZVXObj_GEPBand, &Create<ZVXGEPBand>);
    factory.AddFactory(kZVXObj_BandMarker, &Create<ZVXBandMarker>);
    factory.AddFactory(kZVXObj_PlasmidMap, &Create<ZVXPlasmidMap>);
    factory.AddFactory(kZVXObj_PlasmidRegion, &Create<ZVXPlasmidRegion>);
    factory.AddFactory(kZVXObj_PlasmidMarker, &Create<ZVXPlasmidMarker>);
    factory.AddFactory(kZVXObj_ObjectTag, &Create<ZVXObjectTag>);
    factory.AddFactory(kZVXObj_Arrow, &Create<ZVXArrow>);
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

// A spot whose Rf is negative writes none, and a spot read without one has the Rf 0 of a new
// spot, which is written: such trees settle after one cycle.
bool HasUnwrittenRf(const ZVXObject& object)
{
    if (const auto* spot = dynamic_cast<const ZVXTLCSpot*>(&object); spot && spot->Value < 0)
        return true;
    for (const auto& [tag, child] : object.Children())
        if (HasUnwrittenRf(*child))
            return true;
    return false;
}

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
    const auto reread = [&](const std::string& bytes) {
        std::istringstream in(bytes);
        ZVXistream source(in);
        return Write(*std::unique_ptr<ZVXObject>(factory.ReadOneObject(source)));
    };
    const std::string second = reread(first);
    if (second != first && !HasUnwrittenRf(*tree))
        std::abort();
    if (reread(second) != second)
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
