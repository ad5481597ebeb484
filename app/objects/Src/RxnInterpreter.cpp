// The reaction interpreter: what it gathers from the selection, the rows, and their division
// into cells of objects.

#include "RxnInterpreter.h"

#include "ChargeEffects.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelection.h"

#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// A group holding just captions or graphics gives false and so does not count as a component.
bool ContainsAtom(const ZVGroupLikeThing& group)
{
    ZVObjectSet<ZVObject*> contained;
    group.GetAllContainedObjects(contained);
    return std::any_of(contained.begin(), contained.end(),
                       [](const ZVObject* object) { return dynamic_cast<const ZVAtom*>(object) != nullptr; });
}

bool IsFragment(const ZVObject* object)
{
    const auto* group = dynamic_cast<const ZVGroupLikeThing*>(object);
    return group != nullptr && group->IsFragment();
}

// The value lies in the point's closed band of the rectangle.
bool InClosedBand(const RxnRect& r, double y)
{
    // The edges belong to the band, and min and max keep the test right for a rectangle whose top
    // exceeds its bottom.
    return std::min(r.top, r.bottom) <= y && y <= std::max(r.top, r.bottom);
}

// Orders by a first key of the bounds, ties by a second.
template <double (*First)(const RxnRect&), double (*Second)(const RxnRect&)>
bool ByKeys(const ZVObject* a, const ZVObject* b)
{
    // Two objects equal in both keys compare false in either direction, as sorting requires. With
    // equal first keys of 5, second keys of 2 and 9 put the object with 2 first.
    const RxnRect ra = RxnBounds(a);
    const RxnRect rb = RxnBounds(b);
    return First(ra) < First(rb) || (First(ra) == First(rb) && Second(ra) < Second(rb));
}

double Top(const RxnRect& r) { return r.top; }
double Left(const RxnRect& r) { return r.left; }
double Right(const RxnRect& r) { return r.right; }
double CenterX(const RxnRect& r) { return (r.left + r.right) / 2; }

// The top-left order serves the building of rows, the centre order the division of a row into
// cells, the right-edge order the search for a row's last object, and the last one the arrows.
constexpr auto ByTopLeft = ByKeys<Top, Left>;
constexpr auto ByCenterXTop = ByKeys<CenterX, Top>;
constexpr auto ByRightTop = ByKeys<Right, Top>;
constexpr auto ArrowByLeftTop = ByKeys<Left, Top>;

// Plus-sign joins are followed at most this deep, whatever the drawing.
constexpr int kMaxJoinDepth = 10000;

}  // namespace

// ---- cells ----

void RxnObjCell::AddObj(ZVObject* object)
{
    // An object added twice is kept once and the order of adding is preserved.
    if (std::find(objects.begin(), objects.end(), object) != objects.end())
        return;
    objects.push_back(object);
    const RxnRect r = RxnBounds(object);
    bounds = bounds.IsEmpty() ? r : qk::operator|(bounds, r);
}

// ---- the interpreter ----

RxnInterpreter::RxnInterpreter(const ZvSelection& selection)
{
    // The order of these calls matters. Bounds must be valid before anything is measured,
    // GetAllFragments reads the plus cells, and Create needs signs, arrows and objects together.
    selection.ValidateAllObjects();
    // Create and RxnRow::BuildCells both measure gaps in units of this length, so it is set before
    // either runs.
    gdMedianBondLength = selection.FindMedianBond();
    GetAllPlusCell(selection);
    GetAllReactionArrows(selection);
    GetAllFragments(selection);
    Create(selection);
}

RxnInterpreter::~RxnInterpreter() = default;

void RxnInterpreter::GetAllPlusCell(const ZvSelection& selection)
{
    ZVObjectSet<ZVObject*> signs;
    // The caption must be exactly a plus sign; one with a space or further text is not taken.
    for (ZVText* caption : selection.RefreshCachedTitles())
        if (caption->GetText() == "+")
            signs.insert(caption);
    for (ZVSymbol* symbol : selection.RefreshCachedSymbols())
        if (symbol->GetSymbolType() == 8)
            signs.insert(symbol);
    if (signs.empty())
        return;
    const ChargeEffects& charges = selection.GetChargeEffects();
    for (ZVObject* sign : signs) {
        // A plus drawn as the charge of an atom joins nothing.
        if (const auto* text = dynamic_cast<const ZVText*>(sign); text != nullptr && charges.IsChargeText(text))
            continue;
        if (const auto* symbol = dynamic_cast<const ZVSymbol*>(sign);
            symbol != nullptr && charges.GetAssignedObject(symbol) != nullptr)
            continue;
        // Takes the sign out of a selected fragment, which changes the drawing's grouping. Without
        // this, GetAllFragments would climb from the sign to that fragment and drop it from the
        // components.
        if (ZVGroupLikeThing* group = sign->GetOwnGroup();
            group != nullptr && group->IsFragment() && selection.Contains(group))
            sign->SetGroup(nullptr);
        // The cell starts with its sign and bounds alone; its two neighbours are looked up later,
        // when the rows exist.
        auto cell = std::make_unique<RxnPlusCell>();
        cell->bounds = RxnBounds(sign);
        cell->plus = sign;
        plusCells.push_back(std::move(cell));
    }
}

int RxnInterpreter::GetAllReactionArrows(const ZvSelection& selection)
{
    const ZVObjectSet<ZVFragment*>& fragments = selection.RefreshCachedFragments();
    for (ZVArrow* arrow : selection.RefreshCachedArrows()) {
        // An arrow tied to a source or a target, or one with a head size of zero, is no reaction
        // arrow.
        if (arrow->GetArrowSource() != -1 || arrow->GetArrowTarget() != -1 || arrow->GetHeadSize() == 0)
            continue;
        if (!RxnDrawsHead(arrow->GetHeadPositionAtHead()) && !RxnDrawsHead(arrow->GetHeadPositionAtTail()))
            continue;
        // Written as a negated comparison, so 180 itself and a NaN are both turned away.
        if (!(arrow->GetArcAngle() < 180))
            continue;
        // An arrow drawn inside a structure belongs to the structure.
        const RxnRect bounds = RxnBounds(arrow);
        // The arrow must lie wholly within the fragment's bounds to be dropped; one that merely
        // crosses them stays.
        if (std::any_of(fragments.begin(), fragments.end(),
                        [&bounds](const ZVFragment* fragment) { return bounds.IsWithin(RxnBounds(fragment)); }))
            continue;
        arrows.insert(arrow);
    }
    return static_cast<int>(arrows.size());
}

int RxnInterpreter::GetAllFragments(const ZvSelection& selection)
{
    for (ZVGroupLikeThing* group : selection.RefreshCachedGroups())
        objects.insert(group);
    // Without any group the method ends here, so captions alone never become components.
    if (objects.empty())
        return 0;
    // A group around a plus sign is no component.
    for (const std::unique_ptr<RxnPlusCell>& cell : plusCells)
        for (ZVGroupLikeThing* group = cell->plus->GetOwnGroup(); group != nullptr; group = group->GetOwnGroup())
            objects.erase(group);
    // The loop erases from the member set, so both the walk and the owner test use this copy. A
    // nested group is thus recognised even when its owner has already been erased.
    const ZVObjectSet<ZVObject*> remaining = objects;
    for (ZVObject* object : remaining) {
        const auto* group = dynamic_cast<const ZVGroupLikeThing*>(object);
        // A group whose owner is also in the set is dropped, which leaves the outermost ones, and
        // so is a group without atoms.
        if (remaining.count(object->GetOwnGroup()) != 0 || group == nullptr || !ContainsAtom(*group))
            objects.erase(object);
    }
    for (ZVText* caption : selection.RefreshCachedTitles())
        if (caption->GetText() != "+" && caption->IsParseable())
            objects.insert(caption);
    return static_cast<int>(objects.size());
}

// Builds the layout in stages that each rely on the one before: rows of objects, the first and
// last items of each row, the neighbours of plus signs and arrows, the cells, and at last the
// components and conditions of each arrow.
void RxnInterpreter::Create(const ZvSelection& selection)
{
    const double median = gdMedianBondLength;
    std::vector<ZVObject*> list(objects.begin(), objects.end());
    RxnSort(list, ByTopLeft);
    while (!list.empty()) {
        auto row = std::make_unique<RxnRow>();
        for (ZVObject* object : list) {
            // Zero top and bottom stand for a row that has no object yet, so the topmost object
            // left over opens the row.
            if (row->bounds.top == 0 && row->bounds.bottom == 0) {
                row->AddObj(object);
                continue;
            }
            // The band is worked out again for each object because the row grows as objects join.
            // An object may therefore belong through one that was added just before it.
            double low = std::min(row->bounds.top, row->bounds.bottom);
            double high = std::max(row->bounds.top, row->bounds.bottom);
            // A flat row is widened so that small offsets do not split it. With a median of 30, a
            // band from 100 to 110 becomes 92.5 to 117.5.
            if (high - low < median) {
                low -= median / 4;
                high += median / 4;
            }
            const RxnRect r = RxnBounds(object);
            if (r.bottom >= low && r.top <= high)
                row->AddObj(object);
        }
        // Each pass takes the first object at least, so the loop ends.
        std::vector<ZVObject*> rest;
        rest.reserve(list.size());
        for (ZVObject* object : list)
            if (row->objects.count(object) == 0)
                rest.push_back(object);
        list.swap(rest);
        rows.push_back(std::move(row));
    }

    // Plus and arrow cells look for their neighbours through the rows, so the rows' first and last
    // items are set first.
    for (const std::unique_ptr<RxnRow>& row : rows)
        row->AssignFirstLastArrowPlus(arrows, plusCells);
    for (const std::unique_ptr<RxnPlusCell>& cell : plusCells)
        cell->Create(objects, rows);

    // With no rows there is nothing an arrow could lead from or to, and no arrow cells are made.
    if (!rows.empty())
        for (ZVArrow* arrow : arrows) {
            auto cell = std::make_unique<RxnArrowCell>(arrow);
            cell->AssignInitObjs(rows, arrows);
            arrowCells.push_back(std::move(cell));
        }
    // Without arrows the rows stay undivided and no components are gathered.
    if (arrows.empty())
        return;
    for (const std::unique_ptr<RxnRow>& row : rows)
        row->BuildCells(plusCells, rows, arrowCells);
    // Each arrow gets its product and reactant cell before any components are collected in the
    // next loop.
    for (const std::unique_ptr<RxnArrowCell>& cell : arrowCells) {
        cell->FindProductCell(rows);
        cell->FindReactantCell(rows);
    }
    for (const std::unique_ptr<RxnArrowCell>& cell : arrowCells) {
        cell->FindAllComponents(rows, plusCells, cell->reactantCell, cell->initReactant, cell->reactants);
        cell->FindAllComponents(rows, plusCells, cell->productCell, cell->initProduct, cell->products);
        cell->Validate(rows, plusCells);
    }
    AssignAllConditions(selection);
}

// ---- row lookups ----

int RxnInterpreter::FindInWhichRow(const ZVObject* object, const RxnRows& rows)
{
    // The cast only fits the set's key type; the object is not changed. An object in no row gives
    // -1.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->objects.count(const_cast<ZVObject*>(object)) != 0)
            return static_cast<int>(i);
    return -1;
}

int RxnInterpreter::FindInWhichRow(const RxnPoint& point, const RxnRows& rows)
{
    // Where the bands of two rows overlap, the earlier row wins.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (InClosedBand(rows[i]->bounds, point.y))
            return static_cast<int>(i);
    return -1;
}

// Finds nothing until BuildCells has run. The row owns the cell returned, so the pointer must not
// outlive the rows.
RxnObjCell* RxnInterpreter::FindObjCell(const ZVObject* object, const RxnRows& rows)
{
    for (const std::unique_ptr<RxnRow>& row : rows)
        for (const std::unique_ptr<RxnObjCell>& cell : row->objCells)
            if (std::find(cell->objects.begin(), cell->objects.end(), object) != cell->objects.end())
                return cell.get();
    return nullptr;
}

ZVObject* RxnInterpreter::FindLastObjInRow(const RxnRows& rows, int index)
{
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return nullptr;
    const RxnRow& row = *rows[index];
    if (row.objects.empty())
        return nullptr;
    // The stored object is preferred; the search by right edge is for a row where none was stored,
    // and on a tie it keeps the one met first.
    if (row.lastObj != nullptr)
        return row.lastObj;
    ZVObject* last = nullptr;
    for (ZVObject* object : row.objects)
        if (last == nullptr || RxnBounds(object).right > RxnBounds(last).right)
            last = object;
    return last;
}

ZVObject* RxnInterpreter::FindLastObjIsLastGraphInRow(const RxnRows& rows, int index)
{
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return nullptr;
    const RxnRow& row = *rows[index];
    // Objects whose centre lies within the arrow's span stand over or under it and do not count as
    // the row's end. With an arrow from 100 to 200 and centres at 50 and 150, the object at 150 is
    // passed over and the one at 50 is returned.
    if (row.lastArrow != nullptr) {
        std::vector<ZVObject*> sorted(row.objects.begin(), row.objects.end());
        RxnSort(sorted, ByRightTop);
        const double a = row.lastArrow->GetApparentStartPoint().x;
        const double b = row.lastArrow->GetApparentTailPoint().x;
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
            const double x = RxnCenter(*it).x;
            if (x < std::min(a, b) || x > std::max(a, b))
                return *it;
        }
        return nullptr;
    }
    ZVObject* last = FindLastObjInRow(rows, index);
    if (row.lastPlus == nullptr)
        return last;
    // With a plus but no arrow, the last object counts only if it reaches beyond the last plus.
    return last != nullptr && RxnBounds(last).right > row.lastPlus->bounds.right ? last : nullptr;
}

ZVObject* FindFirstObjIsFirstGraphInRow(const RxnRows& rows, int index)
{
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return nullptr;
    const RxnRow& row = *rows[index];
    if (row.objects.empty())
        return nullptr;
    ZVObject* first = row.firstObj;
    if (first == nullptr)
        for (ZVObject* object : row.objects)
            if (first == nullptr || RxnBounds(object).left < RxnBounds(first).left)
                first = object;
    // Collects the first arrow and the first plus into one box. The first object must begin left
    // of that box, and if the box stays empty the object has no rival.
    RxnRect before;
    if (row.firstArrow != nullptr)
        before = RxnBounds(row.firstArrow);
    if (row.firstPlus != nullptr)
        before = qk::operator|(before, row.firstPlus->bounds);
    if (before.IsEmpty())
        return first;
    return RxnBounds(first).left < before.left ? first : nullptr;
}

// ---- rows ----

void RxnRow::AddObj(ZVObject* object)
{
    // The bounds grow with each object, and Create reads them to decide whether the next one
    // belongs.
    const RxnRect r = RxnBounds(object);
    bounds = bounds.IsEmpty() ? r : qk::operator|(bounds, r);
    objects.insert(object);
}

bool RxnRow::InBand(double y) const
{
    const double low = std::min(bounds.top, bounds.bottom);
    const double high = std::max(bounds.top, bounds.bottom);
    const double fifth = (high - low) / 5;
    // The limits move with the row's height and are themselves excluded. A row from 100 to 150
    // takes values above 110 and below 160.
    return low + fifth < y && y < high + fifth;
}

void RxnRow::AssignFirstLastArrowPlus(const ZVObjectSet<ZVArrow*>& arrows, const RxnPlusCells& plusCells)
{
    // One pass per kind, each with its own running union.
    const auto pass = [](const RxnRect& r, RxnRect& running, auto* item, auto*& first, auto*& last) {
        // The first item met is both first and last. Later ones replace it only by reaching
        // strictly beyond the union so far, so a tie keeps the earlier item.
        if (running.IsEmpty()) {
            first = item;
            last = item;
        } else {
            if (r.right > running.right)
                last = item;
            if (r.left < running.left)
                first = item;
        }
        running = qk::operator|(running, r);
    };
    RxnRect running;
    for (ZVArrow* arrow : arrows) {
        const RxnRect r = RxnBounds(arrow);
        // Only arrows of direction 1, those GetArrowsToDivRow counts as horizontal, can open or
        // close a row.
        if (FindArrowDirection(arrow) == 1 && InBand(RxnCenter(r).y))
            pass(r, running, arrow, firstArrow, lastArrow);
    }
    running = RxnRect();
    for (const std::unique_ptr<RxnPlusCell>& cell : plusCells)
        if (InBand(RxnCenter(cell->bounds).y))
            pass(cell->bounds, running, cell.get(), firstPlus, lastPlus);
    // The row's own objects need no band test, since Create has already placed them here.
    running = RxnRect();
    for (ZVObject* object : objects)
        pass(RxnBounds(object), running, object, firstObj, lastObj);
}

bool RxnRow::IsArrowFirstGraph(const ZVArrow* arrow) const
{
    // Only the row's stored first arrow can qualify, so AssignFirstLastArrowPlus must have run
    // before.
    if (arrow == nullptr || arrow != firstArrow)
        return false;
    const RxnRect r = RxnBounds(arrow);
    if (firstObj != nullptr && !(r.left < RxnBounds(firstObj).right))
        return false;
    return firstPlus == nullptr || r.left < firstPlus->bounds.left;
}

bool RxnRow::IsArrowLastGraph(const ZVArrow* arrow) const
{
    if (arrow == nullptr || arrow != lastArrow)
        return false;
    const RxnRect r = RxnBounds(arrow);
    // The arrow must reach strictly beyond the last object, and below beyond the last plus. A row
    // without either does not hold it back.
    if (lastObj != nullptr && !(r.right > RxnBounds(lastObj).right))
        return false;
    return lastPlus == nullptr || r.right > lastPlus->bounds.right;
}

bool RxnRow::IsRightOfAllObjArrowInRow(const RxnRect& rect) const
{
    // Equal edges pass, so the rectangle may be that of an object in this very row.
    for (const ZVObject* object : objects)
        if (RxnBounds(object).right > rect.right)
            return false;
    for (const RxnArrowCell* cell : reactantArrowCells)
        if (FindArrowDirection(cell->arrow) == 1 && cell->bounds.right > rect.right)
            return false;
    return true;
}

bool RxnRow::IsLeftOfAllObjArrowInRow(const RxnRect& rect) const
{
    for (const ZVObject* object : objects)
        if (RxnBounds(object).left < rect.left)
            return false;
    for (const RxnArrowCell* cell : reactantArrowCells)
        if (FindArrowDirection(cell->arrow) == 1 && cell->bounds.left < rect.left)
            return false;
    return true;
}

// ---- dividing a row into cells ----

RxnObjCell* RxnRow::NewCell(ZVObject* object)
{
    // The cell is held through its own pointer, so the address returned stays good when the list
    // of cells grows. The overlap code keeps such addresses while it makes more cells.
    auto cell = std::make_unique<RxnObjCell>();
    cell->AddObj(object);
    objCells.push_back(std::move(cell));
    return objCells.back().get();
}

// Divides the row by one of three routes: a lone object becomes one cell, a row with overlapping
// arrows goes to its own method, and any other row is cut at x positions taken from arrows, wide
// gaps and the last object.
void RxnRow::BuildCells(const RxnPlusCells& plusCells, const RxnRows&, const RxnArrowCells& arrowCells)
{
    if (objects.empty())
        return;
    ZVObjectSet<ZVArrow*> arrows;
    for (const std::unique_ptr<RxnArrowCell>& cell : arrowCells)
        arrows.insert(cell->arrow);
    if (objects.size() == 1) {
        NewCell(*objects.begin());
        return;
    }
    std::vector<ZVObject*> sorted(objects.begin(), objects.end());
    RxnSort(sorted, ByCenterXTop);

    std::vector<ZVArrow*> overlapping;
    // The call also fills the arrow-to-cell lookup that the overlap route reads, so it cannot be
    // replaced by a bare test.
    if (HasOverLappedArrow(arrowCells, overlapping)) {
        BuildCellsForOverlapArrowRow(overlapping);
        return;
    }

    std::vector<double> positions;
    std::vector<ZVArrow*> dividers;
    bool horizontal = false;
    GetArrowsToDivRow(arrows, dividers, horizontal);
    // Both ends of an arrow become cuts, so objects over it are kept apart from those beside it.
    // With an arrow from 100 to 200, centres at 50, 150 and 250 fall into three cells.
    for (const ZVArrow* arrow : dividers) {
        positions.push_back(arrow->GetApparentStartPoint().x);
        positions.push_back(arrow->GetApparentTailPoint().x);
    }
    // Wide gaps part components, unless a plus sign stands in the gap.
    if (!horizontal) {
        double previousRight = RxnBounds(sorted.front()).right;
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            const RxnRect r = RxnBounds(sorted[i]);
            // Measured from the right edge of the object before it in centre order. With a median
            // of 30 the gap must exceed 75.
            if (std::fabs(r.left - previousRight) > 2.5 * gdMedianBondLength) {
                const RxnRect both = qk::operator|(RxnBounds(sorted[i - 1]), r);
                // The sign's centre is looked for in the box around both neighbours, widened by a
                // tiny margin against rounding.
                const bool plusInGap = std::any_of(plusCells.begin(), plusCells.end(), [&both](const auto& cell) {
                    const RxnPoint c = RxnCenter(cell->bounds);
                    return both.left - 1e-10 <= c.x && c.x < both.right + 1e-10 && both.top - 1e-10 <= c.y &&
                        c.y < both.bottom + 1e-10;
                });
                if (!plusInGap)
                    positions.push_back(previousRight);
            }
            previousRight = r.right;
        }
    }
    // The last object has the greatest centre, and its right edge lies no further left, so this
    // closing cut takes in whatever the earlier ones left.
    positions.push_back(RxnBounds(sorted.back()).right);
    // DivideRowToCellsByX moves through objects and cuts once, side by side, and needs the cuts in
    // rising order.
    std::sort(positions.begin(), positions.end());
    DivideRowToCells(horizontal, plusCells, sorted, positions);
}

bool RxnRow::HasOverLappedArrow(const RxnArrowCells& arrowCells, std::vector<ZVArrow*>& overlapping)
{
    for (const std::unique_ptr<RxnArrowCell>& cell : arrowCells)
        if (InBand(cell->arrow->GetMidPoint().y)) {
            overlapping.push_back(cell->arrow);
            arrowCellsByArrow[cell->arrow] = cell.get();
        }
    // A single arrow cannot overlap another, but its entry in the lookup has been made all the
    // same.
    if (overlapping.size() < 2)
        return false;
    std::vector<ZVArrow*> sorted = overlapping;
    RxnSort(sorted, ArrowByLeftTop);
    // Comparing neighbours is enough. If an arrow overlaps any later one in left-edge order, the
    // arrow directly after it begins no further right and so overlaps it too.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const RxnRect earlier = RxnBounds(sorted[i - 1]);
        const double left = RxnBounds(sorted[i]).left;
        if (earlier.left <= left && left <= earlier.right)
            return true;
    }
    return false;
}

bool RxnRow::GetArrowsToDivRow(const ZVObjectSet<ZVArrow*>& arrows, std::vector<ZVArrow*>& dividers,
                               bool& horizontal) const
{
    for (ZVArrow* arrow : arrows)
        if (InBand(arrow->GetMidPoint().y)) {
            dividers.push_back(arrow);
            horizontal = horizontal || FindArrowDirection(arrow) == 1;
        }
    // When no horizontal arrow crosses the row, the arrows linked to it also cut it. An arrow may
    // be listed twice; the repeated positions merge in DivideRowToCells.
    if (!horizontal)
        for (const auto* list : {&reactantArrowCells, &productArrowCells, &passingArrowCells})
            for (const RxnArrowCell* cell : *list)
                dividers.push_back(cell->arrow);
    return !dividers.empty();
}

void RxnRow::FindAllObjConnectedByPlusHorizontal(ZVObject* object, const RxnPlusCells& plusCells,
                                                 ZVObjectSet<ZVObject*>& group, int depth) const
{
    // Entered before the recursion, so signs that join objects in a ring do not lead round it
    // again.
    group.insert(object);
    if (depth > kMaxJoinDepth)
        return;
    for (const std::unique_ptr<RxnPlusCell>& cell : plusCells) {
        // A sign counts only if both its neighbours are in this row; joins across rows are left
        // out.
        if (objects.count(cell->first) == 0 || objects.count(cell->second) == 0)
            continue;
        ZVObject* partner = nullptr;
        if (cell->first == object && group.count(cell->second) == 0)
            partner = cell->second;
        else if (cell->second == object && group.count(cell->first) == 0)
            partner = cell->first;
        if (partner != nullptr)
            FindAllObjConnectedByPlusHorizontal(partner, plusCells, group, depth + 1);
    }
}

void RxnRow::DivideRowToCells(bool horizontal, const RxnPlusCells& plusCells, const std::vector<ZVObject*>& sorted,
                              const std::vector<double>& positions)
{
    // Cuts from horizontal arrows are used as they are, without regard to plus-joined groups.
    if (horizontal) {
        DivideRowToCellsByX(sorted, positions);
        return;
    }
    // The plus-joined groups of the row, as their left and right edges.
    std::set<std::pair<double, double>> groups;
    ZVObjectSet<ZVObject*> remaining = objects;
    // Each group contains at least the object it was started from, so the set shrinks and the loop
    // ends.
    while (!remaining.empty()) {
        ZVObjectSet<ZVObject*> group;
        FindAllObjConnectedByPlusHorizontal(*remaining.begin(), plusCells, group, 0);
        const RxnRect r = group.GetRect();
        groups.insert({r.left, r.right});
        remaining.Subtract(group);
    }
    // A split inside a group moves to the group's right edge, so the group stays in one cell.
    std::set<double> moved;
    for (const double x : positions) {
        double at = x;
        // With a group from 10 to 80 a cut at 40 moves to 80, while a cut at 90 stays. Cuts that
        // land on the same place merge in the set, which also keeps them in order.
        for (const auto& [left, right] : groups)
            if (left <= x && x <= right) {
                at = right;
                break;
            }
        moved.insert(at);
    }
    DivideRowToCellsByX(sorted, std::vector<double>(moved.begin(), moved.end()));
}

void RxnRow::DivideRowToCellsByX(const std::vector<ZVObject*>& sorted, const std::vector<double>& positions)
{
    if (sorted.empty() || positions.empty())
        return;
    // A caption overlapping a structure in x and reaching below it is the structure's label.
    const auto isLabelUnder = [](const ZVObject* caption, const ZVObject* fragment) {
        const RxnRect c = RxnBounds(caption);
        const RxnRect f = RxnBounds(fragment);
        return f.left < c.right && f.right > c.left && c.bottom > f.bottom;
    };
    // The cursor is never set back, so an object enters one cell at most. Objects must come in
    // centre order and positions in rising order.
    std::size_t cursor = 0;
    for (const double x : positions) {
        auto cell = std::make_unique<RxnObjCell>();
        while (cursor < sorted.size()) {
            ZVObject* object = sorted[cursor];
            // Only the direct neighbours in centre order are tried as the labelled structure. A
            // label is stepped over and gets no cell.
            if (dynamic_cast<const ZVText*>(object) != nullptr &&
                ((cursor > 0 && IsFragment(sorted[cursor - 1]) && isLabelUnder(object, sorted[cursor - 1])) ||
                 (cursor + 1 < sorted.size() && IsFragment(sorted[cursor + 1]) &&
                  isLabelUnder(object, sorted[cursor + 1])))) {
                ++cursor;
                continue;
            }
            // An object whose centre lies beyond the cut waits for the next one; a centre exactly
            // on the cut still belongs here.
            if (x < RxnCenter(object).x)
                break;
            cell->AddObj(object);
            ++cursor;
        }
        // Two cuts with no object between them leave no empty cell behind.
        if (!cell->IsEmpty())
            objCells.push_back(std::move(cell));
    }
}

bool RxnRow::IsAssignedToObjCell(const ZVObject* object) const
{
    return std::any_of(objCells.begin(), objCells.end(), [object](const auto& cell) {
        return std::find(cell->objects.begin(), cell->objects.end(), object) != cell->objects.end();
    });
}

// Works through the arrows from left to right in groups that overlap, and at each group places the
// objects lying before and within it.
void RxnRow::BuildCellsForOverlapArrowRow(const std::vector<ZVArrow*>& overlapping)
{
    std::vector<ZVObject*> items(objects.begin(), objects.end());
    RxnSort(items, ByCenterXTop);
    std::vector<ZVArrow*> sorted = overlapping;
    RxnSort(sorted, ArrowByLeftTop);
    std::vector<ZVArrow*> remaining = sorted;
    std::vector<ZVArrow*> previous;
    while (!remaining.empty()) {
        const ZVArrow* seed = remaining.front();
        std::vector<ZVArrow*> group;
        // Arrows are compared with the seed alone and drawn from the full list. If A overlaps B
        // and B overlaps C but A does not overlap C, the groups are {A, B} and then {B, C}.
        for (ZVArrow* arrow : sorted)
            if (arrow == seed || RxnArrowCell::IsOverlap(arrow, seed))
                group.push_back(arrow);
        const std::set<ZVObject*> placed = AssignObjsForOverLappedArrowSet(items, previous, group);
        // Placed objects leave the list so that the next group does not place them again.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&placed](ZVObject* object) { return placed.count(object) != 0; }),
                    items.end());
        // The seed is in its own group, so at least one arrow goes each time and the loop ends.
        remaining.erase(std::remove_if(remaining.begin(), remaining.end(),
                                       [&group](ZVArrow* arrow) {
                                           return std::find(group.begin(), group.end(), arrow) != group.end();
                                       }),
                        remaining.end());
        previous = group;
    }
    if (!items.empty())
        AssignObjsForOverLappedArrowSet(items, previous, {});
}

// Places the objects between two neighbouring arrow groups and returns those it has dealt with.
// Initial objects of the arrows open cells, and the others join the cell of the arrow nearest in
// height.
std::set<ZVObject*> RxnRow::AssignObjsForOverLappedArrowSet(std::vector<ZVObject*>& items,
                                                            const std::vector<ZVArrow*>& previous,
                                                            const std::vector<ZVArrow*>& current)
{
    if (previous.empty() && current.empty())
        return {};
    struct Choice {
        ZVObject* object;
        ZVArrow* arrow;
    };
    // For each arrow the initial object on the side facing the other group.
    const auto choose = [this](const std::vector<ZVArrow*>& arrows, bool currentSide, std::vector<Choice>& chosen) {
        for (ZVArrow* arrow : arrows) {
            const auto found = arrowCellsByArrow.find(arrow);
            if (found == arrowCellsByArrow.end())
                continue;
            const RxnArrowCell& cell = *found->second;
            const double mid = arrow->GetMidPoint().x;
            // The initial product is the fallback. The initial reactant takes its place when it
            // lies left of a current arrow's middle or right of a previous arrow's middle.
            ZVObject* object = cell.initProduct;
            if (cell.initReactant != nullptr) {
                const double x = RxnCenter(cell.initReactant).x;
                if (currentSide ? x < mid : x > mid)
                    object = cell.initReactant;
            }
            if (object != nullptr)
                chosen.push_back({object, arrow});
        }
    };
    std::vector<Choice> fromCurrent;
    std::vector<Choice> fromPrevious;
    choose(current, true, fromCurrent);
    choose(previous, false, fromPrevious);
    RxnRect united;
    for (const ZVArrow* arrow : current)
        united = qk::operator|(united, RxnBounds(arrow));

    // The group offering more initial objects decides the cells; with equal numbers it is the
    // previous one.
    const bool useCurrent = fromCurrent.size() > fromPrevious.size();
    const std::vector<Choice>& chosen = useCurrent ? fromCurrent : fromPrevious;
    // A copy, because arrows without a cell are struck from it below.
    std::vector<ZVArrow*> sideArrows = useCurrent ? current : previous;
    std::map<ZVArrow*, RxnObjCell*> cellOfArrow;
    // An object that already has a cell opens no second one, and its arrow then has no entry in
    // the lookup.
    for (const Choice& choice : chosen)
        if (!IsAssignedToObjCell(choice.object))
            cellOfArrow[choice.arrow] = NewCell(choice.object);

    std::vector<ZVObject*> left;
    std::set<ZVObject*> result;
    if (!united.IsEmpty())
        for (ZVObject* item : items) {
            // With current arrows spanning 100 to 200, a centre at 60 goes to the left list, one
            // at 150 gets a cell of its own, and one at 260 is left for the next group.
            const double x = RxnCenter(item).x;
            if (x < united.left) {
                left.push_back(item);
                result.insert(item);
            } else if (x < united.right) {
                NewCell(item);
                result.insert(item);
            }
        }
    const auto nearestArrow = [](const std::vector<ZVArrow*>& arrows, const ZVObject* object) -> ZVArrow* {
        ZVArrow* best = nullptr;
        double bestDistance = 0;
        const double y = RxnCenter(object).y;
        for (ZVArrow* arrow : arrows) {
            // Only the height counts, since the arrows of a group lie over one another. On a tie
            // the arrow listed first is kept.
            const double distance = std::fabs(y - arrow->GetMidPoint().y);
            if (best == nullptr || distance < bestDistance) {
                best = arrow;
                bestDistance = distance;
            }
        }
        return best;
    };
    for (ZVObject* object : left) {
        // Initial objects were given their cells above and must not be added to another.
        if (std::any_of(chosen.begin(), chosen.end(), [object](const Choice& c) { return c.object == object; }))
            continue;
        ZVArrow* arrow = nearestArrow(sideArrows, object);
        // If the nearest arrow has no cell, the next nearest is tried once. The arrow struck out
        // stays out for the objects that follow as well.
        if (arrow != nullptr && cellOfArrow.count(arrow) == 0) {
            sideArrows.erase(std::find(sideArrows.begin(), sideArrows.end(), arrow));
            arrow = nearestArrow(sideArrows, object);
        }
        if (arrow != nullptr && cellOfArrow.count(arrow) != 0)
            cellOfArrow[arrow]->AddObj(object);
    }
    return result;
}
