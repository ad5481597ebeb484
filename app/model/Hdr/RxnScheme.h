#pragma once
// A reaction as the reaction interpreter finds it on a page: schemes of steps, each naming the
// objects that play each part. The objects belong to their page; a step only points at them.

#include <map>
#include <memory>
#include <vector>

class ZVObject;
template <class T>
class ZVObjectSet;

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

    // Adds the arrow, the plus signs, every object of the four roles and what the groups among
    // them contain. (Reaction interpretation fills this in.)
    void GetAllObjects(ZVObjectSet<ZVObject*>& objects) const;
};

// The shape of a scheme's step graph.
enum RxnSchemeType : int {
    kRxnSchemeUnknown = 0,
    kRxnSchemeEmpty = 1,
    kRxnSchemeSingleEntity = 2,
    kRxnSchemeLinear = 4,
    kRxnSchemeConverging = 8,
    kRxnSchemeCyclic = 16,
};

class RxnScheme {
public:
    RxnScheme() = default;
    RxnScheme(RxnScheme&&) = default;
    RxnScheme& operator=(RxnScheme&&) = default;
    // A copy has steps of its own.
    RxnScheme(const RxnScheme& other) { *this = other; }
    RxnScheme& operator=(const RxnScheme& other)
    {
        if (this != &other) {
            type = other.type;
            steps.clear();
            for (const std::unique_ptr<RxnReactionStep>& step : other.steps)
                steps.push_back(step ? std::make_unique<RxnReactionStep>(*step) : nullptr);
        }
        return *this;
    }
    virtual ~RxnScheme() = default;

    // The type, worked out from the steps with arrows when it is not known yet; it stays
    // unknown when no step has an arrow. (Reaction interpretation fills this in.)
    int GetType();
    // RxnReactionStep::GetAllObjects of every step.
    void GetAllObjects(ZVObjectSet<ZVObject*>& objects) const;

    // kRxnSchemeUnknown until worked out.
    int type = kRxnSchemeUnknown;
    // The scheme owns its steps.
    std::vector<std::unique_ptr<RxnReactionStep>> steps;
};
