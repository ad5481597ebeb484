// Runs the exchange tree utilities over trees read from arbitrary bytes: structures, texts,
// graphics, object tags, brackets and reaction steps. The first byte chooses the byte order (bit
// 0 set: big-endian); the rest is the object stream. None of the utilities may crash or hang on
// what a reader accepts, and the edited tree must write back the same after a second reading.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ZVXAnnotation.h"
#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXObjectFactory.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ZVXTreeUtilities.h"
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

namespace {

ZVXObjectFactory MakeFactory()
{
    ZVXObjectFactory factory;
    factory.AddFactory(ZVXPage::kTag, &Create<ZVXPage>);
    factory.AddFactory(ZVXGroup::kTag, &Create<ZVXGroup>);
    factory.AddFactory(ZVXFragment::kTag, &Create<ZVXFragment>);
    factory.AddFactory(ZVXNode::kTag, &Create<ZVXNode>);
    factory.AddFactory(ZVXBond::kTag, &Create<ZVXBond>);
    factory.AddFactory(kZVXObj_Text, &Create<ZVXText>);
    factory.AddFactory(kZVXObj_Graphic, &Create<ZVXGraphic>);
    factory.AddFactory(kZVXObj_ObjectTag, &Create<ZVXObjectTag>);
    factory.AddFactory(kZVXObj_BracketedGroup, &Create<ZVXBracketedGroup>);
    factory.AddFactory(kZVXObj_BracketAttachment, &Create<ZVXBracketAttachment>);
    factory.AddFactory(kZVXObj_CrossingBond, &Create<ZVXCrossingBond>);
    factory.AddFactory(kZVXObj_ReactionScheme, &Create<ZVXReactionScheme>);
    factory.AddFactory(kZVXObj_ReactionStep, &Create<ZVXReactionStep>);
    factory.AddFactory(kZVXObj_Annotation, &Create<ZVXAnnotation>);
    return factory;
}

void Collect(ZVXObject& object, std::vector<ZVXObject*>& all)
{
    for (const auto& entry : object.Children()) {
        all.push_back(entry.second);
        Collect(*entry.second, all);
    }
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

    ZVXIsValid(tree.get());
    ZVXReadOrComputeBoundingBox(tree.get(), false, false);
    ZVXReadOrComputeBoundingBox(tree.get(), true, true);
    AnyChargeObjects(tree.get());
    bool absolute, racemic, relative;
    AnyAbsRacRelMarkers(tree.get(), absolute, racemic, relative);

    std::vector<ZVXObject*> all;
    Collect(*tree, all);
    ZVXInteriorNodeMap interior;
    ZVXNode* lastNode = nullptr;
    for (ZVXObject* object : all) {
        if (auto* node = dynamic_cast<ZVXNode*>(object)) {
            if (lastNode)
                interior[lastNode].push_back(node);
            lastNode = node;
        }
    }
    for (ZVXObject* object : all) {
        if (auto* bond = dynamic_cast<ZVXBond*>(object)) {
            ZVXBond* found = nullptr;
            GetIDOfExternalBond(bond, &found);
            GetInteriorConnectionForNode(interior, bond->beginNode, bond);
        }
    }

    std::vector<ZVXFragment*> fragments;
    for (ZVXObject* object : all)
        if (auto* fragment = dynamic_cast<ZVXFragment*>(object))
            fragments.push_back(fragment);
    std::int32_t nextID = 1 << 20;
    // Splitting deletes the fragment it splits, but no other: the rest stay usable.
    for (ZVXFragment* fragment : fragments)
        BreakDiscontinuousSetsIntoFragments(fragment, nextID);
    FixNestingOfBrackets(tree.get());

    ZVXIsValid(tree.get());
    const std::string first = WriteBinary(*tree);
    Require(WriteBinary(*ReadBinary(factory, first)) == first);
    return 0;
}
