// Reaction steps: one arrow cell read as the arrow, its reactants and products in reading order,
// the conditions above and below the arrow and the plus sign after each component.

#include "RxnInterpreter.h"

#include "ZVArrow.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"

#include "qkGeometry.h"

#include <algorithm>

namespace {

double Closeness(const RxnPoint& point, const ZVObject* object)
{
    return RxnInterpreter::GetClosenessBetweenPointAndRect(point, RxnBounds(object));
}

// Drawn on the arrow: its centre beside the shaft and its bounds inside the arrow's box, widened
// by at least a median bond.
bool LiesOnArrow(const ZVObject* object, const ZVArrow& arrow, const RxnPoint& head, const RxnPoint& tail)
{
    const RxnRect r = RxnBounds(object);
    if (!qk::PointBetween(RxnCenter(r), head, tail))
        return false;
    const double h = std::max((r.bottom - r.top) / 2, gdMedianBondLength);
    const double w = std::max((r.right - r.left) / 2, gdMedianBondLength);
    RxnRect box = RxnBounds(&arrow);
    box.left -= h;
    box.right += h;
    box.top -= w;
    box.bottom += w;
    return r.IsWithin(box);
}

// A null or absent object gives -1, which MapPlus takes as "not on this side".
int IndexIn(const std::vector<ZVObject*>& list, const ZVObject* object)
{
    if (object == nullptr)
        return -1;
    const auto at = std::find(list.begin(), list.end(), object);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

// The plus sign goes after the first of two neighbouring components; true when both are in the
// list.
bool MapPlus(const std::vector<ZVObject*>& list, const RxnPlusCell& cell,
             std::map<const ZVObject*, std::vector<ZVObject*>>& plusses)
{
    // With the list A, B, C, a plus between A and B, named in either order, is stored under A. A
    // plus between A and C stores nothing but still returns true, so the caller does not go on to
    // the products. A later sign for the same component replaces the earlier one.
    const int i = IndexIn(list, cell.first);
    const int j = IndexIn(list, cell.second);
    if (i < 0 || j < 0)
        return false;
    if (j == i + 1)
        plusses[list[i]] = {cell.plus};
    else if (i == j + 1)
        plusses[list[j]] = {cell.plus};
    return true;
}

void RemoveFirst(std::vector<ZVObject*>& list, const ZVObject* object)
{
    const auto at = std::find(list.begin(), list.end(), object);
    if (at != list.end())
        list.erase(at);
}

}  // namespace

const std::vector<RxnReactionStep>& RxnInterpreter::GetAllRxnReactionStep() const
{
    // Built once from the arrow cells and kept. Building can also add to the conditions of a cell.
    if (steps.empty())
        for (const std::unique_ptr<RxnArrowCell>& cell : arrowCells)
            steps.push_back(BuildRxnReactionStep(cell.get()));
    return steps;
}

// Settles the two sides first, then takes the conditions out of them, then sorts the lists, and
// maps the plus signs last, since MapPlus needs neighbours in reading order. Objects found on the
// arrow are written back into the cell's conditions.
RxnReactionStep RxnInterpreter::BuildRxnReactionStep(RxnArrowCell* cell) const
{
    RxnReactionStep step;
    ZVArrow* arrow = cell->arrow;
    step.arrow = arrow;
    // A cell without an arrow gives a step with no roles filled; RxnScheme::GetType passes over
    // such a step by its null arrow.
    if (arrow == nullptr)
        return step;
    const RxnPoint head = arrow->GetHeadPoint();
    const RxnPoint tail = arrow->GetTailPoint();
    const bool straight = arrow->IsStraightWithHead();

    // Working copies: side walks the cell's own sets while it erases from and inserts into these,
    // so its iterators stay valid.
    ZVObjectSet<ZVObject*> reactants = cell->reactants;
    ZVObjectSet<ZVObject*> products = cell->products;
    // One side: drops captions not read chemically and objects on the arrow, takes in what plus
    // signs join, and leaves an object of both sides to the nearer end.
    const auto side = [&](const ZVObjectSet<ZVObject*>& own, const ZVObjectSet<ZVObject*>& other,
                          ZVObjectSet<ZVObject*>& kept, ZVObjectSet<ZVObject*>& keptOther, const RxnPoint& near,
                          const RxnPoint& far) {
        for (ZVObject* object : own) {
            if (const auto* text = dynamic_cast<const ZVText*>(object); text != nullptr && !text->IsParseable())
                kept.erase(object);
            if (LiesOnArrow(object, *arrow, head, tail)) {
                cell->conditions.insert(object);
                kept.erase(object);
            }
            if (straight)
                for (const std::unique_ptr<RxnPlusCell>& plus : plusCells) {
                    // A plus partner is taken in when neither side holds it yet. Arrows that are
                    // not straight skip this.
                    if (plus->second != nullptr && plus->first == object && kept.count(plus->second) == 0 &&
                        keptOther.count(plus->second) == 0)
                        kept.insert(plus->second);
                    if (plus->first != nullptr && plus->second == object && kept.count(plus->first) == 0 &&
                        keptOther.count(plus->first) == 0)
                        kept.insert(plus->first);
                }
            if (other.count(object) != 0 && Closeness(near, object) > Closeness(far, object))
                kept.erase(object);
        }
    };
    // The reactants go first, so a plus partner that both sides could claim falls to them. The
    // near end is the tail here and the head for the products.
    side(cell->reactants, cell->products, reactants, products, tail, head);
    side(cell->products, cell->reactants, products, reactants, head, tail);

    std::vector<ZVObject*> reactantList(reactants.begin(), reactants.end());
    std::vector<ZVObject*> productList(products.begin(), products.end());

    const RxnPoint s = arrow->GetApparentStartPoint();
    const RxnPoint t = arrow->GetApparentTailPoint();
    const RxnPoint d = arrow->GetApparentDirection();
    const int direction = FindArrowDirection(arrow);
    std::vector<ZVObject*> upper;
    std::vector<ZVObject*> lower;
    for (ZVObject* object : cell->conditions) {
        const RxnRect r = RxnBounds(object);
        const RxnPoint c = RxnCenter(r);
        if (!qk::PointBetween(c, head, tail))
            continue;
        // A slanted arrow keeps only what lies mostly beside its shaft.
        if (direction != 1 && direction != 2) {
            const RxnPoint corners[] = {
                {r.left, r.top, 0}, {r.right, r.top, 0}, {r.left, r.bottom, 0}, {r.right, r.bottom, 0}};
            const auto between = std::count_if(std::begin(corners), std::end(corners),
                                               [&](const RxnPoint& p) { return qk::PointBetween(p, head, tail); });
            // Three of the four corners must lie between the two ends; a box with two corners
            // beyond them is not a condition.
            if (between < 3)
                continue;
        }
        // Taken out of both lists, since a plus sign may have brought the object back in after
        // side dropped it.
        RemoveFirst(reactantList, object);
        RemoveFirst(productList, object);
        // The sign of the cross product tells the side of the line, and comparing s.x with t.x
        // turns it for arrows that run leftwards. With t = (0, 0), s = (10, 0), d = (1, 0) and a
        // centre at (5, -3), sideOf is 3, so the object is above, as y grows downwards. With t =
        // (10, 0), s = (0, 0) and d = (-1, 0) it is -3, and again above.
        const double sideOf = (t.y - c.y) * d.x - (t.x - c.x) * d.y;
        const bool above = s.x >= t.x ? sideOf >= 0 : sideOf < 0;
        (above ? upper : lower).push_back(object);
    }

    RxnSort(reactantList, CompareZvObjForRxnArrow(arrow, rows, false));
    RxnSort(productList, CompareZvObjForRxnArrow(arrow, rows, false));
    CheckConditions(arrow, upper, step.objectsAboveArrow);
    CheckConditions(arrow, lower, step.objectsBelowArrow);
    for (const std::unique_ptr<RxnPlusCell>& plus : plusCells)
        if (!MapPlus(reactantList, *plus, step.plusses))
            MapPlus(productList, *plus, step.plusses);
    step.reactants = std::move(reactantList);
    step.products = std::move(productList);
    return step;
}

void RxnInterpreter::CheckConditions(const ZVArrow* arrow, std::vector<ZVObject*> candidates,
                                     std::vector<ZVObject*>& accepted) const
{
    RxnSort(candidates, CompareZvObjForRxnArrow(arrow, rows, true));
    const double reach = 2 * gdMedianBondLength;
    const RxnPoint head = arrow->GetHeadPoint();
    const RxnPoint end = arrow->GetEndPoint();
    const bool straight = arrow->IsStraightWithHead();
    // Stacking is judged against conditions accepted in this call, not against ones the caller's
    // list already had.
    const std::size_t before = accepted.size();
    for (ZVObject* candidate : candidates) {
        const RxnRect r = RxnBounds(candidate);
        const double d = straight ? qk::DistRectToLine2D(r, qk::PointTemplate2D<double>(head.x, head.y),
                                                         qk::PointTemplate2D<double>(end.x, end.y), false)
                                  : RxnInterpreter::GetClosenessBetweenPointAndRect(arrow->GetMidPoint(), r);
        // Near the arrow, or stacked on a condition already taken.
        bool take = d < reach;
        // One pass in sorted order, so a candidate can lean on earlier ones but not on later ones.
        // With a median bond of 15 the reach is 30: text 20 away is taken, and text 45 away is
        // taken too if it overlaps the first one's box grown by 30 on all sides.
        for (std::size_t i = before; !take && i < accepted.size(); ++i) {
            RxnRect grown = RxnBounds(accepted[i]);
            grown.top -= reach;
            grown.left -= reach;
            grown.bottom += reach;
            grown.right += reach;
            take = r.Overlaps(grown);
        }
        if (take)
            accepted.push_back(candidate);
    }
}

// ---- what a step names ----

void RxnReactionStep::GetAllObjects(ZVObjectSet<ZVObject*>& objects) const
{
    std::vector<const ZVObject*> named;
    if (arrow != nullptr)
        named.push_back(arrow);
    for (const auto& [component, signs] : plusses)
        named.insert(named.end(), signs.begin(), signs.end());
    for (const auto* role : {&reactants, &products, &objectsAboveArrow, &objectsBelowArrow})
        named.insert(named.end(), role->begin(), role->end());
    for (const ZVObject* object : named) {
        if (object == nullptr)
            continue;
        objects.insert(const_cast<ZVObject*>(object));
        // A group brings in its contents, so the set holds the parts as well as the group itself.
        if (const auto* group = dynamic_cast<const ZVGroupLikeThing*>(object))
            group->GetAllContainedObjects(objects);
    }
}
