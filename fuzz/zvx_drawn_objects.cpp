// Reads a binary exchange tree of documents, texts and plain drawn objects from arbitrary bytes.
// The first byte chooses the byte order (bit 0 set: big-endian); the rest is the object stream.
// Whatever reads without error must write well-formed ZVXML. With its font tables emptied (their
// names are converted on reading and on writing, with character sets that need not match, so
// they are not expected to come back byte for byte) it must write, read and write again to the
// same bytes, its copy must write the same bytes, and its ZVXML must read back to a text that
// settles after a cycle or two.
#include "ZVXDocument.h"
#include "ZVXGraphicObject.h"
#include "ZVXText.h"
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

namespace {

// A drawn object with nothing beyond the graphic base.
class Drawn : public ZVXGraphicObject {
public:
    Drawn(std::uint16_t tag, std::int32_t id)
        : ZVXGraphicObject(tag, id)
    {
    }
    std::string XMLObjectName() const override { return "graphic"; }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<Drawn>(*this); }
    std::uint16_t GetTag() const override { return 0x8007; }
};

ZVXObjectFactory MakeFactory()
{
    ZVXObjectFactory factory;
    factory.AddFactory(kZVXObj_Document, [](std::uint16_t, std::int32_t id) -> std::unique_ptr<ZVXObject> {
        return std::make_unique<ZVXDocument>(id);
    });
    factory.AddFactory(kZVXObj_Text, [](std::uint16_t, std::int32_t id) -> std::unique_ptr<ZVXObject> {
        return std::make_unique<ZVXText>(id);
    });
    factory.AddFactory(0x8007, [](std::uint16_t tag, std::int32_t id) -> std::unique_ptr<ZVXObject> {
        return std::make_unique<Drawn>(tag, id);
    });
    return factory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const ZVXObjectFactory factory = MakeFactory();
    const std::unique_ptr<ZVXObject> tree = TryReadBinary(factory, Split(data, size));
    if (!tree)
        return 0;
    // Whatever the fonts and their character sets, the texts give well-formed ZVXML.
    ReadWrittenXML(factory, WriteXML(*tree));

    ClearFontTables(*tree);
    CheckBinaryStable(factory, *tree);
    CheckXMLSettles(factory, WriteXML(*tree));
    tree->BoundsIncludingChildren();
    return 0;
}
