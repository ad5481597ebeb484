// Reaction schemes and steps with their atom-to-atom maps in the exchange tree.

#include "ZVXWriter.h"

#include "Page.h"
#include "RxnScheme.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZvReactionService.h"
#include "ZvServices.h"

#include "ZVXPage.h"
#include "ZVXReactionStep.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

namespace {

// Per map number, each pair once under the lower id: lower id -> higher ids.
using MapPairs = std::map<int, std::map<std::int32_t, std::set<std::int32_t>>>;

// Keeps the order of the objects and skips null entries, so the result can be shorter than the
// input.
std::vector<std::int32_t> IdsOf(const std::vector<ZVObject*>& objects)
{
    std::vector<std::int32_t> ids;
    for (const ZVObject* object : objects)
        if (object != nullptr)
            ids.push_back(object->GetID());
    return ids;
}

// Writes the pairs of every map number whose atoms pass the test, and takes them out of the
// record so that no other step writes them.
template <class Holds>
void WritePairs(ZVXReactionStep& step, MapPairs& pairs, const std::map<std::int32_t, ZVAtom*>& atoms, int manualMaps,
                Holds holds)
{
    ZvReactionService& reactions = ZvServices::Reactions().Get();
    for (auto& [map, byLower] : pairs)
        for (auto& [x, partners] : byLower) {
            if (!holds(x))
                continue;
            for (auto y = partners.begin(); y != partners.end();) {
                // Distinct atoms that share an id pass the pointer test in WriteReactionSteps; the
                // id comparison here keeps an atom from being mapped to itself.
                if (*y == x || !holds(*y)) {
                    ++y;
                    continue;
                }
                const ZVXIDPair pair(x, *y);
                step.ReactionStepAtomMap.push_back(pair);
                // Manual map numbers come first: with manualMaps at 2, a pair numbered 2 is listed
                // as manual and one numbered 3 as automatic. Either way the pair is also in the
                // full list.
                if (reactions.GetAtomMapNumber(*atoms.at(x)) > manualMaps)
                    step.ReactionStepAtomMapAuto.push_back(pair);
                else
                    step.ReactionStepAtomMapManual.push_back(pair);
                // Erasing makes the pair unavailable to later steps, and the returned iterator is
                // the only valid way to go on through the set.
                y = partners.erase(y);
            }
        }
}

}  // namespace

// Works in three passes: collect the mapped pairs among the given objects, let each scheme step
// claim the pairs that lie inside its components, then put what is left into a closing step. The
// order of schemes and steps matters, since a pair that fits two steps goes to the earlier one.
void WriteReactionSteps(ZVXPage* node, const std::vector<ZVObject*>& objects,
                        const std::vector<std::shared_ptr<const RxnScheme>>& schemes, std::int32_t& nextID)
{
    if (objects.empty())
        return;
    const Page* page = objects.front()->GetPage();
    const std::unordered_set<const ZVObject*> inSet(objects.begin(), objects.end());
    ZvReactionService& reactions = ZvServices::Reactions().Get();
    // Without mappings both counts stay 0 and no pair is collected, but the schemes and their
    // steps are still written.
    const bool mapped = page != nullptr && page->GetReactionMappings() != nullptr;
    const int maps = mapped ? reactions.NumReactionMaps(*page) : 0;
    const int manualMaps = mapped ? reactions.NumManualReactionMaps(*page) : 0;

    MapPairs pairs;
    std::map<std::int32_t, ZVAtom*> atoms;
    bool anyPair = false;
    // Map numbers start at 1, so the last one equals the count.
    for (int i = 1; i <= maps; ++i) {
        ZVAtom* first = reactions.GetFirstMappedAtom(*page, i);
        if (first == nullptr)
            continue;
        std::vector<ZVAtom*> set = reactions.GetMappedAtoms(*first);
        // The first atom is added when the service's list lacks it; otherwise its pairs would be
        // lost.
        if (std::find(set.begin(), set.end(), first) == set.end())
            set.insert(set.begin(), first);
        for (const ZVAtom* x : set)
            for (const ZVAtom* y : set) {
                // Both atoms must be among the objects being written. The double loop meets each
                // pair in both directions, and the id test keeps one: atoms 3, 5 and 9 give 3 ->
                // {5, 9} and 5 -> {9}.
                if (x == y || x == nullptr || y == nullptr || inSet.count(x) == 0 || inSet.count(y) == 0 ||
                    x->GetID() > y->GetID())
                    continue;
                if (pairs[i][x->GetID()].insert(y->GetID()).second)
                    anyPair = true;
                atoms[x->GetID()] = const_cast<ZVAtom*>(x);
                atoms[y->GetID()] = const_cast<ZVAtom*>(y);
            }
    }

    for (const std::shared_ptr<const RxnScheme>& scheme : schemes) {
        if (!scheme)
            continue;
        auto schemeNode = std::make_unique<ZVXReactionScheme>(++nextID);
        for (const std::unique_ptr<RxnReactionStep>& step : scheme->steps) {
            if (!step)
                continue;
            auto stepNode = std::make_unique<ZVXReactionStep>(++nextID);
            stepNode->ReactionStepReactants = IdsOf(step->reactants);
            stepNode->ReactionStepProducts = IdsOf(step->products);
            stepNode->ReactionStepObjectsAboveArrow = IdsOf(step->objectsAboveArrow);
            stepNode->ReactionStepObjectsBelowArrow = IdsOf(step->objectsBelowArrow);
            if (step->arrow != nullptr)
                stepNode->ReactionStepArrows = {step->arrow->GetID()};
            // The atoms of the step's components.
            std::set<std::int32_t> components;
            // Ids come from the members of group-like objects; an object of another kind listed in
            // a role adds nothing here, although IdsOf still lists it.
            for (const auto* role :
                 {&step->reactants, &step->products, &step->objectsAboveArrow, &step->objectsBelowArrow})
                for (const ZVObject* object : *role)
                    if (const auto* group = dynamic_cast<const ZVGroupLikeThing*>(object)) {
                        ZVObjectSet<ZVObject*> members;
                        group->GetAllContainedObjects(members);
                        for (const ZVObject* member : members)
                            components.insert(member->GetID());
                    }
            WritePairs(*stepNode, pairs, atoms, manualMaps,
                       [&components](std::int32_t id) { return components.count(id) != 0; });
            schemeNode->AddChild(std::move(stepNode));
        }
        node->AddChild(std::move(schemeNode));
    }
    // anyPair tells that pairs were collected, not that some remain, so this step is added even
    // when the scheme steps claimed them all. It hangs directly on the page node, outside any
    // scheme.
    if (anyPair) {
        auto rest = std::make_unique<ZVXReactionStep>(++nextID);
        WritePairs(*rest, pairs, atoms, manualMaps, [](std::int32_t) { return true; });
        node->AddChild(std::move(rest));
    }
}
