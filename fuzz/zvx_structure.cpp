// Reads structure objects (pages, groups, fragments, nodes, bonds, alternative groups) from
// arbitrary bytes. The first byte chooses the form: bit 1 set, the rest is ZVXML text;
// otherwise it is a binary object stream, big-endian when bit 0 is set. Whatever reads without
// error must write and read back to the same bytes or text (ZVXML after one round that drops
// what the text form cannot hold), and so must its copy.
#include "ZVXBond.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

namespace {

const ZVXObjectFactory& Factory()
{
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        f.AddFactory(ZVXPage::kTag, &Create<ZVXPage>);
        f.AddFactory(ZVXGroup::kTag, &Create<ZVXGroup>);
        f.AddFactory(ZVXFragment::kTag, &Create<ZVXFragment>);
        f.AddFactory(ZVXNode::kTag, &Create<ZVXNode>);
        f.AddFactory(ZVXBond::kTag, &Create<ZVXBond>);
        f.AddFactory(ZVXNamedAlternativeGroup::kTag, &Create<ZVXNamedAlternativeGroup>);
        return f;
    }();
    return factory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const Input input = Split(data, size);
    if (!input.xml) {
        if (const auto tree = TryReadBinary(Factory(), input))
            CheckBinaryStable(Factory(), *tree);
        return 0;
    }
    std::unique_ptr<ZVXObject> tree = TryReadXML(Factory(), input.bytes);
    if (!tree)
        return 0;
    // One round first: objects of classes outside this set, attribute names without a tag and
    // line breaks inside values are dropped or changed by writing and reading back, once.
    tree = ReadXML(Factory(), WriteXML(*tree));
    Require(tree != nullptr);
    CheckXMLStable(Factory(), *tree);
    return 0;
}
