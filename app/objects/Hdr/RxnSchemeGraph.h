#pragma once
// The graph that joins reaction steps into schemes: each side of an arrow is an entity, sides
// that share an object are one entity, and every arrow leads from its reactant entity to its
// product entity.

#include "ZVObjectSet.h"

#include "qkPointTemplate.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class ZVObject;

class RxnEntity {
public:
    RxnEntity() = default;
    RxnEntity(ZVObjectSet<ZVObject*> objects_, const qk::PointTemplate3D<double>& point_)
        : objects(std::move(objects_))
        , point(point_)
    {
    }
    virtual ~RxnEntity() = default;
    RxnEntity(const RxnEntity&) = default;
    RxnEntity& operator=(const RxnEntity&) = default;

    // This entity has objects and shares one with the other.
    bool Intersects(const RxnEntity& other) const;

    ZVObjectSet<ZVObject*> objects;
    // The arrow's apparent tail (a reactant side) or start point (a product side); not matched.
    qk::PointTemplate3D<double> point;
};

// The index of the first entity the given one intersects; else it is appended and its index
// answered. An entity without objects is always new.
int InsertEntity(std::vector<RxnEntity>& entities, const RxnEntity& entity);

class RxnGraph {
public:
    RxnGraph(const std::set<int>& nodes_, const std::map<int, std::set<int>>& edges_)
        : edges(edges_)
        , nodes(nodes_)
    {
    }
    virtual ~RxnGraph() = default;

    // Appends the fragments: everything reachable forward from each source, then from the
    // smallest node left; each in visiting order.
    void FindFragments(std::vector<std::vector<int>>& fragments) const;
    // The type code (RxnSchemeType) of a fragment.
    int GetGraphType(const std::vector<int>& fragment) const;

    std::map<int, std::set<int>> edges;
    std::set<int> nodes;
};
