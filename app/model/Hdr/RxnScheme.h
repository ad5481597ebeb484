#pragma once
// A reaction as the reaction interpreter finds it on a page: schemes of steps, each naming the
// objects that play each part. The objects belong to their page; a step only points at them.

#include <map>
#include <memory>
#include <vector>

class ZVObject;

class RxnReactionStep {
public:
    RxnReactionStep() = default;
    // Copies every role, the plus map and the arrow.
    RxnReactionStep(const RxnReactionStep& other) = default;
    RxnReactionStep& operator=(const RxnReactionStep& other) = default;

    std::vector<ZVObject*> reactants;
    std::vector<ZVObject*> products;
    std::vector<ZVObject*> objectsAboveArrow;
    std::vector<ZVObject*> objectsBelowArrow;
    // The plus signs between the components they stand between.
    std::map<const ZVObject*, std::vector<ZVObject*>> plusses;
    ZVObject* arrow = nullptr;
};

class RxnScheme {
public:
    // The scheme owns its steps.
    std::vector<std::unique_ptr<RxnReactionStep>> steps;
};
