// Reads reaction schemes and steps, R-logic tables, bracketed groups, borders and annotations
// from arbitrary bytes. The first byte chooses the byte order (bit 0 set: big-endian); the rest
// is the object stream. Whatever reads without error must write, read and write again to the
// same bytes, and its copy must write the same bytes too.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "ZVXAnnotation.h"
#include "ZVXBorder.h"
#include "ZVXBracketedGroup.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXObjectFactory.h"
#include "ZVXRLogic.h"
#include "ZVXReactionStep.h"

namespace {

template <class T>
ZVXObject* Create(std::uint16_t, std::int32_t id)
{
    return new T(id);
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
    factory.AddFactory(kZVXObj_ReactionScheme, &Create<ZVXReactionScheme>);
    factory.AddFactory(kZVXObj_ReactionStep, &Create<ZVXReactionStep>);
    factory.AddFactory(kZVXObj_RLogic, &Create<ZVXRLogic>);
    factory.AddFactory(kZVXObj_RLogicItem, &Create<ZVXRLogicItem>);
    factory.AddFactory(kZVXObj_BracketedGroup, &Create<ZVXBracketedGroup>);
    factory.AddFactory(kZVXObj_BracketAttachment, &Create<ZVXBracketAttachment>);
    factory.AddFactory(kZVXObj_CrossingBond, &Create<ZVXCrossingBond>);
    factory.AddFactory(kZVXObj_Border, &Create<ZVXBorder>);
    factory.AddFactory(kZVXObj_Annotation, &Create<ZVXAnnotation>);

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
    return 0;
}
