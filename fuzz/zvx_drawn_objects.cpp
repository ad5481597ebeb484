// Reads a binary exchange tree of documents, texts and plain drawn objects from arbitrary bytes.
// The first byte chooses the byte order (bit 0 set: big-endian); the rest is the object stream.
// Whatever reads without error must write, read and write again to the same bytes, its copy
// must write the same bytes, and its ZVXML must be written without error. Font tables are
// emptied first: their names are converted on reading and on writing, with character sets that
// need not match, so they are not expected to come back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXGraphicObject.h"
#include "ZVXObjectFactory.h"
#include "ZVXText.h"

namespace {

// A drawn object with nothing beyond the graphic base.
class Drawn : public ZVXGraphicObject {
public:
    Drawn(std::uint16_t tag, std::int32_t id) : ZVXGraphicObject(tag, id) {}
    std::string XMLObjectName() const override { return "graphic"; }
    ZVXObject* Clone() const override { return new Drawn(*this); }
    std::uint16_t GetTag() const override { return 0x8007; }
};

void ClearFontTables(ZVXObject& object)
{
    if (auto* document = dynamic_cast<ZVXDocument*>(&object))
        document->fontTable.Fonts().clear();
    for (const auto& child : object.Children())
        ClearFontTables(*child.second);
}

std::string Write(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    ZVXObjectFactory factory;
    factory.AddFactory(kZVXObj_Document,
                       [](std::uint16_t, std::int32_t id) -> ZVXObject* { return new ZVXDocument(id); });
    factory.AddFactory(kZVXObj_Text, [](std::uint16_t, std::int32_t id) -> ZVXObject* { return new ZVXText(id); });
    factory.AddFactory(0x8007, [](std::uint16_t tag, std::int32_t id) -> ZVXObject* { return new Drawn(tag, id); });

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
    ClearFontTables(*tree);

    const std::string first = Write(*tree);
    std::istringstream again(first);
    ZVXistream source(again);
    std::unique_ptr<ZVXObject> reread(factory.ReadOneObject(source));
    if (Write(*reread) != first)
        std::abort();
    std::unique_ptr<ZVXObject> copy(tree->Clone());
    if (Write(*copy) != first)
        std::abort();

    std::ostringstream xml;
    XMLDataSink sink(xml);
    tree->XMLWrite(sink);
    if (ZVXCurrentFontTable() != nullptr)
        std::abort();
    tree->BoundsIncludingChildren();
    return 0;
}
