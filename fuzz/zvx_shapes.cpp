// Reads a binary exchange tree of graphics, object tags, arrows and curves from arbitrary bytes.
// The first byte chooses the byte order (bit 0 set: big-endian); the rest is the object stream.
// Whatever reads without error must write, read and write again to the same bytes, its copy
// must write the same bytes too, and its ZVXML, whatever its texts hold, must be well-formed and
// read back to a text that settles after a cycle or two.
#include "ZVXArrow.h"
#include "ZVXCurve.h"
#include "ZVXGraphic.h"
#include "ZVXObjectTag.h"
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

namespace {

ZVXObjectFactory MakeFactory()
{
    ZVXObjectFactory factory;
    factory.AddFactory(kZVXObj_Graphic, &Create<ZVXGraphic>);
    factory.AddFactory(kZVXObj_ObjectTag, &Create<ZVXObjectTag>);
    factory.AddFactory(kZVXObj_Arrow, &Create<ZVXArrow>);
    factory.AddFactory(kZVXObj_Curve, &Create<ZVXCurve>);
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
    CheckBinaryStable(factory, *tree);

    CheckXMLSettles(factory, WriteXML(*tree));
    return 0;
}
