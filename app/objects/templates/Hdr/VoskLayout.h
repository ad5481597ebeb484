#pragma once
// The publishing layout of a page: the top-level groups of every section between splitters are
// moved where the section's definition asks, their ID terms are lined up in a column beside
// them, the heading goes above the topmost group and the splitters are kept clear of groups.

#include "qkRectTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

class Page;
class ZVGroupLikeThing;
class ZVObject;
class ZVObjectTag;

// Status of a multi-column group too wide for its column (the message is the next error
// report's).
inline constexpr std::int16_t kVoskGroupTooWide = 941;
inline constexpr const char* kVoskGroupTooWideMessage = "Sorry, a multi-column group is too wide.";

// How the layout placed a group.
enum GroupColumnType : int {
    kColumnSingle = 0,
    kColumnTL4Left = 1,
    kColumnTL4Wide = 2,
    kColumnNonTL4Left = 3,
    kColumnNonTL4Wide = 4,
};

// The layout's order: top to bottom, and left to right among tops within one unit.
bool CompareGroups(const ZVGroupLikeThing* first, const ZVGroupLikeThing* second);

// The page's groups that belong to no other group, in the page's order.
std::vector<ZVGroupLikeThing*> TopLevelGroups(Page& page);
// Those groups in CompareGroups order (stable: equal groups keep the page's order).
std::vector<ZVGroupLikeThing*> SortedTopLevelGroups(Page& page);

// 0, or kVoskGroupTooWide with the message stored (groups moved so far stay moved).
std::int16_t VoskRepositionGroupsBetweenSplitters(Page& page);

// Takes the tag off its owner without deleting it; the caller attaches it elsewhere (or deletes
// it). Undo keeps the detachment when the document records undo.
void DetachTag(ZVObject& owner, ZVObjectTag* tag);
