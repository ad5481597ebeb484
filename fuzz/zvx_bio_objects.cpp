// Reads a binary exchange tree of biological shapes, plates with their lanes and items, and
// plasmid maps with their regions and markers from arbitrary bytes.
// The first byte chooses the byte order (bit 0 set: big-endian); the rest is the object stream.
// Whatever reads without error must write, read and write again to the same bytes, its copy
// must write the same bytes too, and its ZVXML must be well-formed and read back to a text that
// settles after a cycle or two.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const ZVXObjectFactory factory = MakeFactory();
    const std::unique_ptr<ZVXObject> tree = TryReadBinary(factory, Split(data, size));
    if (!tree)
        return 0;

    const std::string first = WriteBinary(*tree);
    const std::string second = WriteBinary(*ReadBinary(factory, first));
    Require(second == first || HasUnwrittenRf(*tree));
    Require(WriteBinary(*ReadBinary(factory, second)) == second);
    const std::unique_ptr<ZVXObject> copy(tree->Clone());
    Require(WriteBinary(*copy) == first);

    // Texts holding control characters cannot be carried by XML 1.0; the text writer passes
    // them through, so such trees are left out here.
    const std::string firstXML = WriteXML(*tree);
    if (!HasXMLControlCharacters(firstXML))
        CheckXMLSettles(factory, firstXML);
    return 0;
}
