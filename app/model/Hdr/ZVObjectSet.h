#pragma once
// A set of drawing objects ordered by object identity (their addresses).

#include "ZVRects.h"

#include "qkRectTemplate.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

template <class T>
class ZVObjectSet : public std::set<T> {
public:
    using std::set<T>::set;

    // The union of GetBounds of the members that are not null, will draw and are not deleted;
    // all zeros when there is none. Bounds that are not finite are left out.
    qk::RectTemplate<double> GetRect() const
    {
        qk::RectTemplate<double> rect;
        bool first = true;
        for (const T& object : *this) {
            if (object == nullptr || !object->WillDraw() || object->IsDeleted())
                continue;
            const qk::RectTemplate<double> bounds = object->GetBounds();
            if (!IsFiniteRect(bounds))
                continue;
            rect = first ? bounds : UnionRect(rect, bounds);
            first = false;
        }
        return rect;
    }

    // The members in id order: where a result must not follow their places in memory.
    std::vector<T> InIDOrder() const
    {
        std::vector<T> ordered(this->begin(), this->end());
        std::sort(ordered.begin(), ordered.end(), [](const T& a, const T& b) { return a->GetID() < b->GetID(); });
        return ordered;
    }
    // Takes in every member of the other set.
    void Union(const ZVObjectSet& other) { this->insert(other.begin(), other.end()); }
    // Keeps only the members that the other set also holds.
    void Intersection(const ZVObjectSet& other)
    {
        for (auto it = this->begin(); it != this->end();)
            it = other.count(*it) != 0 ? std::next(it) : this->erase(it);
    }
    // Removes the object when it is a member.
    void remove(const T& object) { this->erase(object); }

    // Removes every member that is also in the other set; both are walked once in address order.
    template <class U>
    void Subtract(const ZVObjectSet<U>& other)
    {
        const std::less<const void*> before;
        auto mine = this->begin();
        auto theirs = other.begin();
        while (mine != this->end() && theirs != other.end()) {
            const void* a = Address(*mine);
            const void* b = Address(*theirs);
            if (before(a, b)) {
                ++mine;
            } else if (before(b, a)) {
                ++theirs;
            } else {
                mine = this->erase(mine);
                ++theirs;
            }
        }
    }

private:
    // Object pointers of any kind compare as the address of their object.
    template <class P>
    static const void* Address(P pointer)
    {
        return static_cast<const void*>(pointer);
    }
};
