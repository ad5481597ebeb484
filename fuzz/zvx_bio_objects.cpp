// Reads a binary exchange tree of biological shapes, plates with their lanes and items, and
// plasmid maps with their regions and markers from arbitrary bytes.
// The first byte chooses the byte order (bit 0 set: big-endian); the rest is the object stream.
// Whatever reads without error must write, read and write again to the same bytes (a spot read
// without an Rf writes none), its copy must write the same bytes too, and its ZVXML, whatever
// its texts hold, must be well-formed and read back to a text that settles after a cycle or two.
#include "ZVXArrow.h"
#include "ZVXBioShape.h"
#include "ZVXGEPPlate.h"
#include "ZVXObjectTag.h"
#include "ZVXPlasmidMap.h"
#include "ZVXTLCPlate.h"
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

namespace {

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
