// Reaction schemes: the steps of one interpretation joined through the structures they share,
// typed by the shape of their graph.

#include "RxnInterpreter.h"
#include "RxnSchemeGraph.h"

#include "ZVArrow.h"

#include <algorithm>

// ---- entities and the graph ----

bool RxnEntity::Intersects(const RxnEntity& other) const
{
    // An entity without objects matches nothing, not even another empty one.
    return !objects.empty() && std::any_of(objects.begin(), objects.end(), [&other](ZVObject* object) {
        return other.objects.count(object) != 0;
    });
}

// Gives the index of the first entity that shares an object with the new one, or appends it. A
// match leaves the stored entity as it was: with {A, B} at 0, {B, C} also gives 0, but C is not
// added. Indexes do not shift, so they serve as node numbers in RxnGraph.
int InsertEntity(std::vector<RxnEntity>& entities, const RxnEntity& entity)
{
    for (std::size_t i = 0; i < entities.size(); ++i)
        if (entities[i].Intersects(entity))
            return static_cast<int>(i);
    entities.push_back(entity);
    return static_cast<int>(entities.size()) - 1;
}

// Nodes that no edge enters are the first seeds, lowest number first. What they do not reach lies
// on or behind a cycle and starts from its lowest node. Edges are followed forwards, so a node can
// be in several fragments: edges 0 to 2 and 1 to 2 give {0, 2} and {1, 2}.
void RxnGraph::FindFragments(std::vector<std::vector<int>>& fragments) const
{
    std::set<int> entered;
    for (const auto& [from, to] : edges)
        entered.insert(to.begin(), to.end());
    std::set<int> unseeded;
    for (const int node : nodes)
        if (entered.count(node) == 0)
            unseeded.insert(node);
    std::set<int> remaining = nodes;
    while (!remaining.empty()) {
        int seed = 0;
        if (!unseeded.empty()) {
            seed = *unseeded.begin();
            unseeded.erase(unseeded.begin());
        } else {
            seed = *remaining.begin();
        }
        std::vector<int> fragment;
        std::set<int> inFragment;
        std::set<int> pending{seed};
        while (!pending.empty()) {
            const int x = *pending.begin();
            pending.erase(pending.begin());
            fragment.push_back(x);
            inFragment.insert(x);
            remaining.erase(x);
            if (const auto out = edges.find(x); out != edges.end())
                for (const int y : out->second)
                    if (inFragment.count(y) == 0)
                        pending.insert(y);
        }
        fragments.push_back(std::move(fragment));
    }
}

// Judges one fragment by the edges of the whole graph. With edges 0 to 2 and 1 to 2, the fragment
// {0, 2} is converging although it holds one of the two sources. 0 to 1 to 2 is linear, as 0 has
// no predecessor; 0 to 1 to 0 is cyclic.
int RxnGraph::GetGraphType(const std::vector<int>& fragment) const
{
    if (fragment.empty())
        return kRxnSchemeEmpty;
    if (nodes.size() == 1)
        return kRxnSchemeSingleEntity;
    bool anySource = false;
    for (const int entity : fragment) {
        int predecessors = 0;
        for (const auto& [from, to] : edges)
            predecessors += to.count(entity) != 0 ? 1 : 0;
        if (predecessors >= 2)
            return kRxnSchemeConverging;
        anySource = anySource || predecessors == 0;
    }
    return anySource ? kRxnSchemeLinear : kRxnSchemeCyclic;
}

// ---- schemes of an interpretation ----

void RxnInterpreter::GetAllSingleStepReaction(std::vector<RxnArrowCell*>& cells) const
{
    // A cell listed by several rows, or on both sides, is taken once, where first met. The order
    // matters to GetSchemes, which numbers entities by it and lets later cells replace earlier
    // ones.
    std::set<const RxnArrowCell*> listed;
    for (const std::unique_ptr<RxnRow>& row : rows)
        for (RxnArrowCell* cell : row->reactantArrowCells)
            if (listed.insert(cell).second)
                cells.push_back(cell);
    for (const std::unique_ptr<RxnRow>& row : rows)
        for (RxnArrowCell* cell : row->productArrowCells)
            if (listed.insert(cell).second)
                cells.push_back(cell);
}

const std::vector<RxnScheme>& RxnInterpreter::GetSchemes() const
{
    // The list is built on the first call and handed out by reference afterwards. An
    // interpretation without arrow cells leaves it empty, so the work is then repeated at the next
    // call.
    if (!schemes.empty())
        return schemes;
    std::vector<RxnArrowCell*> cells;
    GetAllSingleStepReaction(cells);
    std::vector<RxnEntity> entities;
    std::set<int> nodes;
    std::map<int, std::set<int>> edges;
    // Two arrows between the same two entities give one step: the later one's.
    std::map<std::pair<int, int>, RxnArrowCell*> cellOfEdge;
    for (RxnArrowCell* cell : cells) {
        const int a = InsertEntity(entities, RxnEntity(cell->reactants, cell->arrow->GetApparentTailPoint()));
        const int b = InsertEntity(entities, RxnEntity(cell->products, cell->arrow->GetApparentStartPoint()));
        nodes.insert(a);
        nodes.insert(b);
        edges[a].insert(b);
        cellOfEdge[{a, b}] = cell;
    }
    const RxnGraph graph(nodes, edges);
    std::vector<std::vector<int>> fragments;
    graph.FindFragments(fragments);
    for (const std::vector<int>& fragment : fragments) {
        RxnScheme scheme;
        scheme.type = graph.GetGraphType(fragment);
        for (const int x : fragment)
            if (const auto out = edges.find(x); out != edges.end())
                for (const int y : out->second)
                    scheme.steps.push_back(std::make_unique<RxnReactionStep>(BuildRxnReactionStep(cellOfEdge[{x, y}])));
        schemes.push_back(std::move(scheme));
    }
    return schemes;
}

// ---- schemes put together elsewhere ----

int RxnScheme::GetType()
{
    // A type set by GetSchemes is returned as it is. Otherwise the graph is rebuilt from the
    // reactants and products of the steps, and the result is kept.
    if (type != kRxnSchemeUnknown)
        return type;
    std::vector<RxnEntity> entities;
    std::set<int> nodes;
    std::map<int, std::set<int>> edges;
    for (const std::unique_ptr<RxnReactionStep>& step : steps) {
        if (!step || step->arrow == nullptr)
            continue;
        const int a = InsertEntity(
            entities, RxnEntity(ZVObjectSet<ZVObject*>(step->reactants.begin(), step->reactants.end()), {}));
        const int b =
            InsertEntity(entities, RxnEntity(ZVObjectSet<ZVObject*>(step->products.begin(), step->products.end()), {}));
        nodes.insert(a);
        nodes.insert(b);
        edges[a].insert(b);
    }
    const RxnGraph graph(nodes, edges);
    std::vector<std::vector<int>> fragments;
    graph.FindFragments(fragments);
    // The first fragment decides for the whole scheme. Without a step that has an arrow there is
    // no fragment, and the type stays unknown.
    if (!fragments.empty())
        type = graph.GetGraphType(fragments.front());
    return type;
}

void RxnScheme::GetAllObjects(ZVObjectSet<ZVObject*>& objects) const
{
    for (const std::unique_ptr<RxnReactionStep>& step : steps)
        if (step)
            step->GetAllObjects(objects);
}
