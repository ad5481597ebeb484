// Reads query geometry, property displays, indicator texts, spectra, tables, grids, splitters
// and embedded objects from arbitrary bytes. The first byte chooses the form: bit 1 set, the rest
// is ZVXML text; otherwise it is a binary object stream, big-endian when bit 0 is set. Whatever
// reads without error must, after one round that fits values to the widths and texts they are
// written in, write and read back to the same bytes or text, and so must its copy.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "XMLDataSink.h"
#include "XMLParser.h"
#include "ZVXChemicalProperty.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGeometry.h"
#include "ZVXMLNames.h"
#include "ZVXObjectFactory.h"
#include "ZVXSequence.h"
#include "ZVXSpectrum.h"
#include "ZVXSplitter.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXTable.h"
#include "ZVXTemplateGrid.h"

namespace {

template <class T> ZVXObject* Create(std::uint16_t, std::int32_t id) { return new T(id); }

const ZVXObjectFactory& Factory()
{
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        f.AddFactory(kZVXObj_Geometry, &Create<ZVXGeometry>);
        f.AddFactory(kZVXObj_Constraint, &Create<ZVXConstraint>);
        f.AddFactory(kZVXObj_ChemicalProperty, &Create<ZVXChemicalProperty>);
        f.AddFactory(kZVXObj_Sequence, &Create<ZVXSequence>);
        f.AddFactory(kZVXObj_CrossReference, &Create<ZVXCrossReference>);
        f.AddFactory(kZVXObj_Spectrum, &Create<ZVXSpectrum>);
        f.AddFactory(kZVXObj_Table, &Create<ZVXTable>);
        f.AddFactory(kZVXObj_TemplateGrid, &Create<ZVXTemplateGrid>);
        f.AddFactory(kZVXObj_Splitter, &Create<ZVXSplitter>);
        f.AddFactory(kZVXObj_StoichiometryGrid, &Create<ZVXStoichiometryGrid>);
        f.AddFactory(kZVXObj_SGComponent, &Create<ZVXSGComponent>);
        f.AddFactory(kZVXObj_SGDatum, &Create<ZVXSGDatum>);
        f.AddFactory(kZVXObj_EmbeddedObject, &Create<ZVXEmbeddedObject>);
        return f;
    }();
    return factory;
}

class Parser : public XMLParser {
public:
    Parser() : XMLParser(&ZVXMLObjectIDTranslator::Get()) { m_factory = Factory(); }
    std::uint16_t getAttributeID(const XML_Char* name) const override
    {
        return ZVXMLAttributeID(name);
    }
};

std::string WriteBinary(const ZVXObject& object)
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

std::unique_ptr<ZVXObject> ReadBinary(const std::string& bytes, bool bigEndian)
{
    ZVXMemorySource source(bytes.data(), bytes.size());
    source.SetBigEndian(bigEndian);
    return std::unique_ptr<ZVXObject>(Factory().ReadOneObject(source));
}

std::unique_ptr<ZVXObject> ReadXML(const std::string& text)
{
    Parser parser;
    if (parser.parseString(text.c_str()) != 1)
        return nullptr;
    return std::unique_ptr<ZVXObject>(parser.TakeRoot());
}

void CheckBinary(const std::string& input, bool bigEndian)
{
    std::unique_ptr<ZVXObject> tree;
    try {
        tree = ReadBinary(input, bigEndian);
    } catch (const std::exception&) {
        return;
    }
    // One round first: integers read wider than they are written lose their high bits once.
    tree = ReadBinary(WriteBinary(*tree), false);
    const std::string first = WriteBinary(*tree);
    if (WriteBinary(*ReadBinary(first, false)) != first)
        std::abort();
    std::unique_ptr<ZVXObject> copy(tree->Clone());
    if (WriteBinary(*copy) != first)
        std::abort();
}

void CheckXML(const std::string& input)
{
    std::unique_ptr<ZVXObject> tree;
    try {
        tree = ReadXML(input);
    } catch (const std::exception&) {
        return;
    }
    if (!tree)
        return;
    // One round first: numbers take the digits they are written with, names missing from
    // their tables become the defaults, line breaks inside values become spaces.
    tree = ReadXML(WriteXML(*tree));
    if (!tree)
        std::abort();
    const std::string first = WriteXML(*tree);
    std::unique_ptr<ZVXObject> reread = ReadXML(first);
    if (!reread || WriteXML(*reread) != first)
        std::abort();
    std::unique_ptr<ZVXObject> copy(tree->Clone());
    if (WriteXML(*copy) != first)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 2)
        CheckXML(input);
    else
        CheckBinary(input, (data[0] & 1) != 0);
    return 0;
}
