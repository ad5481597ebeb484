#pragma once
// Reading a selection as reactions. The interpreter cuts the selection's structures, captions,
// plus signs and reaction arrows into rows (horizontal bands, top to bottom), divides each row
// into cells of objects, tells every plus sign which two objects it joins and gives every arrow
// a cell with its reactants, products and conditions. The reaction steps and the schemes that
// join them are derived from those cells on request and kept.
//
// Everything is worked out when the interpreter is made; it points at the page's objects and
// owns none of them. The selection that made it keeps it until its document-derived results go.

#include "RxnScheme.h"
#include "ZVObjectSet.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class ZVArrow;
class ZVObject;
class ZvSelection;

using RxnRect = qk::RectTemplate<double>;
using RxnPoint = qk::PointTemplate3D<double>;

// The median bond length of the selection read last; the tolerances of the reading scale with it.
extern double gdMedianBondLength;
// An arrow whose slope is within 5 degrees of an axis lies along it.
inline constexpr double dHorizontalTan = 0.08748866352592402;
// An arrow that starts or ends a row may take its reactant or product from the neighbouring row.
inline constexpr bool CONSIDERARROWWRAPUP = true;

// How an arrow reads: 1 horizontal, 2 vertical, 3 slanting down the page, 4 slanting up, 0 of no
// use (null, curved, without heads).
int FindArrowDirection(const ZVArrow* arrow);
// The head position (ZVXArrowHeadPosition) draws a head: full or half.
bool RxnDrawsHead(std::int32_t position);

class RxnRow;
class RxnObjCell;
class RxnArrowCell;
class RxnPlusCell;
using RxnRows = std::vector<std::unique_ptr<RxnRow>>;
using RxnPlusCells = std::vector<std::unique_ptr<RxnPlusCell>>;
using RxnArrowCells = std::vector<std::unique_ptr<RxnArrowCell>>;

class RxnCell {
public:
    virtual ~RxnCell() = default;
    virtual bool IsEmpty() const = 0;
    virtual bool IsObjCell() const { return false; }
    virtual bool IsArrowCell() const { return false; }
    virtual bool IsPlusCell() const { return false; }

    RxnRect bounds;
};

// Objects of a row between two dividers: one component group.
class RxnObjCell : public RxnCell {
public:
    bool IsEmpty() const override { return objects.empty(); }
    bool IsObjCell() const override { return true; }
    // Appends an object not held yet and grows the bounds by it.
    void AddObj(ZVObject* object);

    std::vector<ZVObject*> objects;
};

enum ePlusConnectType : int {
    kPlusConnectNone = 0,
    kPlusConnectHorizontal = 1,
    kPlusConnectVertical = 2,
    // The end of one row to the start of the next.
    kPlusConnectWrap = 3,
};

// A plus sign and the two objects it joins.
class RxnPlusCell : public RxnCell {
public:
    bool IsEmpty() const override { return first == nullptr && second == nullptr; }
    bool IsPlusCell() const override { return true; }
    // Finds the joined objects among the candidates.
    void Create(const ZVObjectSet<ZVObject*>& objects, const RxnRows& rows);

    ePlusConnectType kind = kPlusConnectNone;
    ZVObject* first = nullptr;
    ZVObject* second = nullptr;
    // The caption "+" or plus symbol.
    ZVObject* plus = nullptr;
};

// One reaction arrow with what belongs to it.
class RxnArrowCell : public RxnCell {
public:
    explicit RxnArrowCell(ZVArrow* arrow);
    bool IsEmpty() const override { return arrow == nullptr; }
    bool IsArrowCell() const override { return true; }
    // The three sets are pairwise disjoint.
    bool IsValid() const;

    // The initial reactant and product, found before the rows are divided into cells.
    void AssignInitObjs(const RxnRows& rows, const ZVObjectSet<ZVArrow*>& arrows);
    ZVObject* FindInitReactant(const RxnRows& rows, int row);
    ZVObject* FindInitProduct(const RxnRows& rows, int row);
    // Another horizontal arrow stands between the object and this arrow.
    bool hasNonOverlapHorizontalArrowBetween(const ZVObject* object, const RxnRow& row,
                                             const ZVObjectSet<ZVArrow*>& arrows) const;
    // The closed x-ranges of the two arrows meet.
    static bool IsOverlap(const ZVArrow* a, const ZVArrow* b);
    void FindReactantCell(const RxnRows& rows);
    void FindProductCell(const RxnRows& rows);
    // Grows one side from its initial object: its cell and whatever plus signs join to it.
    void FindAllComponents(const RxnRows& rows, const RxnPlusCells& plusCells, const RxnObjCell* cell, ZVObject* init,
                           ZVObjectSet<ZVObject*>& out) const;
    // Removes plus joins that reach across a row break into the other side.
    void Validate(const RxnRows& rows, const RxnPlusCells& plusCells);

    ZVArrow* arrow = nullptr;
    RxnObjCell* reactantCell = nullptr;
    RxnObjCell* productCell = nullptr;
    ZVObject* initReactant = nullptr;
    ZVObject* initProduct = nullptr;
    int reactantRow = -1;
    int productRow = -1;
    ZVObjectSet<ZVObject*> reactants;
    ZVObjectSet<ZVObject*> products;
    ZVObjectSet<ZVObject*> conditions;

private:
    void AssignInitObjsForHArrow(const RxnRows& rows, const ZVObjectSet<ZVArrow*>& arrows);
    void AssignInitObjsForNonHArrow(const RxnRows& rows);
    void FindAllBoundedObjs(const RxnRows& rows, const RxnPlusCells& plusCells, ZVObject* object,
                            ZVObjectSet<ZVObject*>& set) const;
    bool ValidateProduct(const RxnPlusCells& plusCells);
    bool ValidateReactant(const RxnPlusCells& plusCells);
};

// The plus cells that list the object as one end while the other end is not collected yet, with
// that other end; a filter other than kPlusConnectNone keeps only cells of its kind.
std::vector<std::pair<RxnPlusCell*, ZVObject*>> FindPlusCell(const ZVObject* object, const RxnPlusCells& plusCells,
                                                             const ZVObjectSet<ZVObject*>& collected,
                                                             ePlusConnectType filter);

// One horizontal band of objects.
class RxnRow {
public:
    virtual ~RxnRow() = default;

    void AddObj(ZVObject* object);
    // The value lies in the band moved down by a fifth of its height.
    bool InBand(double y) const;
    void AssignFirstLastArrowPlus(const ZVObjectSet<ZVArrow*>& arrows, const RxnPlusCells& plusCells);
    void BuildCells(const RxnPlusCells& plusCells, const RxnRows& rows, const RxnArrowCells& arrowCells);

    // The arrow starts (ends) the row: nothing of the row lies before (after) it.
    bool IsArrowFirstGraph(const ZVArrow* arrow) const;
    bool IsArrowLastGraph(const ZVArrow* arrow) const;
    // No object or horizontal reactant arrow of the row reaches beyond the rectangle's right
    // (left) edge.
    bool IsRightOfAllObjArrowInRow(const RxnRect& rect) const;
    bool IsLeftOfAllObjArrowInRow(const RxnRect& rect) const;

    std::vector<RxnArrowCell*> passingArrowCells;
    RxnRect bounds;
    ZVObjectSet<ZVObject*> objects;
    std::vector<RxnArrowCell*> reactantArrowCells;
    std::vector<RxnArrowCell*> productArrowCells;
    std::vector<std::unique_ptr<RxnObjCell>> objCells;
    ZVArrow* firstArrow = nullptr;
    ZVArrow* lastArrow = nullptr;
    RxnPlusCell* lastPlus = nullptr;
    RxnPlusCell* firstPlus = nullptr;
    ZVObject* firstObj = nullptr;
    ZVObject* lastObj = nullptr;
    std::map<ZVArrow*, RxnArrowCell*> arrowCellsByArrow;

private:
    bool HasOverLappedArrow(const RxnArrowCells& arrowCells, std::vector<ZVArrow*>& overlapping);
    void BuildCellsForOverlapArrowRow(const std::vector<ZVArrow*>& arrows);
    bool GetArrowsToDivRow(const ZVObjectSet<ZVArrow*>& arrows, std::vector<ZVArrow*>& dividers,
                           bool& horizontal) const;
    void DivideRowToCells(bool horizontal, const RxnPlusCells& plusCells, const std::vector<ZVObject*>& sorted,
                          const std::vector<double>& positions);
    void DivideRowToCellsByX(const std::vector<ZVObject*>& sorted, const std::vector<double>& positions);
    void FindAllObjConnectedByPlusHorizontal(ZVObject* object, const RxnPlusCells& plusCells,
                                             ZVObjectSet<ZVObject*>& group, int depth) const;
    std::set<ZVObject*> AssignObjsForOverLappedArrowSet(std::vector<ZVObject*>& items,
                                                        const std::vector<ZVArrow*>& previous,
                                                        const std::vector<ZVArrow*>& current);
    bool IsAssignedToObjCell(const ZVObject* object) const;
    RxnObjCell* NewCell(ZVObject* object);
};

class RxnInterpreter {
public:
    explicit RxnInterpreter(const ZvSelection& selection);
    RxnInterpreter(const RxnInterpreter&) = delete;
    RxnInterpreter& operator=(const RxnInterpreter&) = delete;
    virtual ~RxnInterpreter();

    // Negative inside the rectangle (deeper is smaller), else the distance to it.
    static double GetClosenessBetweenPointAndRect(const RxnPoint& point, const RxnRect& rect);
    // The first row holding the object, or whose band holds the point's y; -1 for none.
    static int FindInWhichRow(const ZVObject* object, const RxnRows& rows);
    static int FindInWhichRow(const RxnPoint& point, const RxnRows& rows);
    static RxnObjCell* FindObjCell(const ZVObject* object, const RxnRows& rows);
    static ZVObject* FindLastObjInRow(const RxnRows& rows, int row);
    static ZVObject* FindLastObjIsLastGraphInRow(const RxnRows& rows, int row);
    // The rows of an arrow's tail end and head end.
    static int FindEstimateBeginRow(const RxnRows& rows, const ZVArrow* arrow);
    static int FindEstimateEndRow(const RxnRows& rows, const ZVArrow* arrow);

    // One step per arrow cell, built on the first call.
    const std::vector<RxnReactionStep>& GetAllRxnReactionStep() const;
    // The step of one cell; objects found on the arrow join the cell's conditions.
    RxnReactionStep BuildRxnReactionStep(RxnArrowCell* cell) const;
    // Appends the candidates that belong to the arrow as its conditions.
    void CheckConditions(const ZVArrow* arrow, std::vector<ZVObject*> candidates,
                         std::vector<ZVObject*>& accepted) const;
    // The steps joined through shared structures, built on the first call.
    const std::vector<RxnScheme>& GetSchemes() const;
    // The arrow cells that schemes are built from.
    void GetAllSingleStepReaction(std::vector<RxnArrowCell*>& cells) const;

    const ZVObjectSet<ZVObject*>& Objects() const { return objects; }
    const ZVObjectSet<ZVArrow*>& Arrows() const { return arrows; }
    const RxnArrowCells& ArrowCells() const { return arrowCells; }
    const RxnPlusCells& PlusCells() const { return plusCells; }
    const RxnRows& Rows() const { return rows; }

private:
    void GetAllPlusCell(const ZvSelection& selection);
    int GetAllReactionArrows(const ZvSelection& selection);
    int GetAllFragments(const ZvSelection& selection);
    void Create(const ZvSelection& selection);
    void AssignAllConditions(const ZvSelection& selection);
    static RxnArrowCell* FindCellForCondition(const ZVObject* object, const ZVObjectSet<ZVArrow*>& arrows,
                                              const std::map<ZVArrow*, RxnArrowCell*>& cells);

    ZVObjectSet<ZVObject*> objects;
    ZVObjectSet<ZVArrow*> arrows;
    RxnArrowCells arrowCells;
    RxnPlusCells plusCells;
    RxnRows rows;
    mutable std::vector<RxnScheme> schemes;
    mutable std::vector<RxnReactionStep> steps;
};

// The first object of the row when nothing (arrow or plus sign) comes before it; null else.
ZVObject* FindFirstObjIsFirstGraphInRow(const RxnRows& rows, int row);

// Orders objects along an arrow: by nearness to its midpoint, or in reading order (rows, then
// the arrow's direction); without an arrow by left edge, then top.
class CompareZvObjForRxnArrow {
public:
    CompareZvObjForRxnArrow(const ZVArrow* arrow, const RxnRows& rows, bool byCloseness)
        : m_arrow(arrow)
        , m_rows(&rows)
        , m_byCloseness(byCloseness)
    {
    }
    virtual ~CompareZvObjForRxnArrow() = default;
    bool operator()(const ZVObject* a, const ZVObject* b) const;

private:
    const ZVArrow* m_arrow;
    const RxnRows* m_rows;
    bool m_byCloseness;
};

// The object's bounds and their centre (z 0).
RxnRect RxnBounds(const ZVObject* object);
RxnPoint RxnCenter(const RxnRect& rect);
RxnPoint RxnCenter(const ZVObject* object);

// A stable merge sort that stays within the range whatever the ordering answers (the orderings
// along an arrow are not strict weak orders when objects lie outside every row).
template <class T, class Compare>
void RxnSort(std::vector<T>& items, Compare less)
{
    if (items.size() < 2)
        return;
    std::vector<T> buffer(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t low = 0; low < items.size(); low += 2 * width) {
            const std::size_t mid = std::min(low + width, items.size());
            const std::size_t high = std::min(low + 2 * width, items.size());
            std::size_t i = low;
            std::size_t j = mid;
            std::size_t k = low;
            while (i < mid && j < high)
                buffer[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
            while (i < mid)
                buffer[k++] = items[i++];
            while (j < high)
                buffer[k++] = items[j++];
        }
        items.swap(buffer);
    }
}
