// Reads reaction schemes and steps, R-logic tables, bracketed groups, borders and annotations
// from arbitrary bytes. The first byte chooses the byte order (bit 0 set: big-endian); the rest
// is the object stream. Whatever reads without error must write, read and write again to the
// same bytes, its copy must write the same bytes too, and its ZVXML, whatever its texts hold,
// must be well-formed and read back to a text that settles after a cycle or two.
#include "ZVXAnnotation.h"
#include "ZVXBorder.h"
#include "ZVXBracketedGroup.h"
#include "ZVXRLogic.h"
#include "ZVXReactionStep.h"
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

namespace {

ZVXObjectFactory MakeFactory()
{
    ZVXObjectFactory factory;
    factory.AddFactory(kZVXObj_ReactionScheme, &Create<ZVXReactionScheme>);
    factory.AddFactory(kZVXObj_ReactionStep, &Create<ZVXReactionStep>);
    factory.AddFactory(kZVXObj_RLogic, &Create<ZVXRLogic>);
    factory.AddFactory(kZVXObj_RLogicItem, &Create<ZVXRLogicItem>);
    factory.AddFactory(kZVXObj_BracketedGroup, &Create<ZVXBracketedGroup>);
    factory.AddFactory(kZVXObj_BracketAttachment, &Create<ZVXBracketAttachment>);
    factory.AddFactory(kZVXObj_CrossingBond, &Create<ZVXCrossingBond>);
    factory.AddFactory(kZVXObj_Border, &Create<ZVXBorder>);
    factory.AddFactory(kZVXObj_Annotation, &Create<ZVXAnnotation>);
    return factory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const ZVXObjectFactory factory = MakeFactory();
    const auto tree = TryReadBinary(factory, Split(data, size));
    if (!tree)
        return 0;
    CheckBinaryStable(factory, *tree);
    CheckXMLSettles(factory, WriteXML(*tree));
    return 0;
}
