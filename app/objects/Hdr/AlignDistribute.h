#pragma once
// Aligning the selected objects by an edge or a centre line, and distributing them with equal
// gaps. Each structure, and each outermost group, moves as one unit; a single selected table
// takes the alignment for its cells instead.

#include "CommandStash.h"
#include "ZVObject.h"
#include "ZVObjectSet.h"

#include <cstdint>
#include <vector>

class EnableVisitor;
class Page;
class ZvSelection;

inline constexpr CommandNumber kAlignLeftEdges = 176;
inline constexpr CommandNumber kAlignLeftRightCentres = 177;
inline constexpr CommandNumber kAlignRightEdges = 178;
inline constexpr CommandNumber kAlignTopEdges = 179;
inline constexpr CommandNumber kAlignTopBottomCentres = 180;
inline constexpr CommandNumber kAlignBottomEdges = 181;
inline constexpr CommandNumber kDistributeHorizontally = 304;
inline constexpr CommandNumber kDistributeVertically = 305;
inline constexpr std::int32_t kUndoLabelAlign = 216;
inline constexpr std::int32_t kUndoLabelDistribute = 226;

// The coordinate of the rectangle that the alignment kind lines up (left for unknown kinds).
double AlignmentPt(const ZVObject::Rect& rect, unsigned long kind);

// One unit that moves as a whole: a structure or an outermost group.
struct AlignableEntity {
    explicit AlignableEntity(const ZVObjectSet<ZVObject*>& objects);
    // Box, position and size for the kind; the box is what the selection holds of the unit.
    void Measure(const ZvSelection& selection, unsigned long kind);

    ZVObjectSet<ZVObject*> objects;
    ZVObject::Rect box;
    double position = 0;
    double size = 0;
    double target = 0;
};

bool CompareBoxes(const AlignableEntity& a, const AlignableEntity& b);

// Aligns (176 to 181) or distributes (304, 305) the selection.
void Align(const ZvSelection& selection, unsigned long command);
EnableStatus EnableIfMultipleUngroupedObjectsAnd3GroupsSelected(EnableVisitor* visitor);
EnableStatus EnableIfMultipleUngroupedObjectsOrSingleTableSelected(EnableVisitor* visitor);
SelectionResult SelectIfSelectedTableHasAlignment(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
// Stacks the objects (a page's pictures and spectra) one below another down the page and centres
// them on a common vertical line.
void DistributePictLikeThingsVertically(Page& page, const std::vector<ZVObject*>& objects);

void RegisterAlignCommands();
