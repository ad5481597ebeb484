#include "AlignDistribute.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "StructureMoves.h"
#include "TableObject.h"
#include "WatchCursorTimer.h"
#include "ZVGroupLikeThing.h"
#include "ZVPictLikeThing.h"
#include "ZvSelection.h"

#include <algorithm>
#include <optional>

namespace {

using Rect = ZVObject::Rect;
using Matrix2D = qk::MatrixTemplate2D<double>;

Page* PageOf(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    return page != nullptr ? page : selection.GetPage();
}

bool IsHorizontal(unsigned long kind) { return kind >= kAlignLeftEdges && kind <= kAlignRightEdges; }

ZVTableObject* SingleTable(const ZvSelection& selection)
{
    if (selection.RefreshCachedTables().size() != 1 || selection.Count() != 1)
        return nullptr;
    return dynamic_cast<ZVTableObject*>(*selection.RefreshCachedTables().begin());
}

void NoteLassoChanged(Page* page)
{
    if (page->LassoedOnly().Count() > 0)
        page->ModifiedLasso();
}

// Outermost groups first, each with all it holds; then the structure of each selected object left.
// Everything on the page inside the group, at any depth.
ZVObjectSet<ZVObject*> ContainedObjects(const Page& page, ZVGroupLikeThing* group)
{
    ZVObjectSet<ZVObject*> members;
    group->GetAllContainedObjects(members);
    for (ZVObject* object : page.GetObjects())
        for (ZVGroupLikeThing* up = object->GetOwnGroup(); up != nullptr; up = up->GetOwnGroup())
            if (up == group) {
                members.insert(object);
                break;
            }
    return members;
}

std::vector<AlignableEntity> BuildEntities(const ZvSelection& selection, const Page& page)
{
    ZVObjectSet<ZVObject*> pending = selection.GetObjects();
    ZVObjectSet<ZVGroupLikeThing*> groups;
    for (ZVObject* object : selection.GetObjects())
        for (ZVGroupLikeThing* group = object->GetOwnGroup(); group != nullptr; group = group->GetOwnGroup())
            groups.insert(group);
    std::vector<ZVGroupLikeThing*> outermost;
    for (ZVGroupLikeThing* group : groups) {
        bool inner = false;
        for (ZVGroupLikeThing* up = group->GetOwnGroup(); up != nullptr && !inner; up = up->GetOwnGroup())
            inner = groups.count(up) != 0;
        if (!inner)
            outermost.push_back(group);
    }
    std::vector<AlignableEntity> entities;
    for (ZVGroupLikeThing* group : outermost) {
        ZVObjectSet<ZVObject*> members = ContainedObjects(page, group);
        for (ZVObject* member : members)
            pending.erase(member);
        pending.erase(group);
        entities.emplace_back(members);
    }
    while (!pending.empty()) {
        ZVObject* first = *pending.begin();
        ZVObjectSet<ZVObject*> structure = StructureSetContaining(first);
        structure.insert(first);
        for (ZVObject* member : structure)
            pending.erase(member);
        entities.emplace_back(structure);
    }
    return entities;
}

}  // namespace

double AlignmentPt(const Rect& rect, unsigned long kind)
{
    switch (kind) {
    case kAlignLeftRightCentres:
        return (rect.left + rect.right) / 2;
    case kAlignRightEdges:
        return rect.right;
    case kAlignTopEdges:
        return rect.top;
    case kAlignTopBottomCentres:
        return (rect.top + rect.bottom) / 2;
    case kAlignBottomEdges:
        return rect.bottom;
    default:
        return rect.left;
    }
}

AlignableEntity::AlignableEntity(const ZVObjectSet<ZVObject*>& objects)
    : objects(objects)
{
}

void AlignableEntity::Measure(const ZvSelection& selection, unsigned long kind)
{
    std::optional<Rect> bounds;
    for (ZVObject* object : objects) {
        if (dynamic_cast<ZVGroupLikeThing*>(object) != nullptr || object->IsDeleted())
            continue;
        if (!selection.Contains(object) && !object->IsAnythingLassoed())
            continue;
        const Rect r = object->GetBounds();
        bounds = bounds ? qk::operator|(*bounds, r) : r;
    }
    box = bounds.value_or(Rect());
    const unsigned long pointKind = kind == kDistributeHorizontally
        ? kAlignLeftRightCentres
        : (kind == kDistributeVertically ? kAlignTopBottomCentres : kind);
    position = AlignmentPt(box, pointKind);
    size = kind == kDistributeHorizontally ? box.right - box.left : box.bottom - box.top;
}

bool CompareBoxes(const AlignableEntity& a, const AlignableEntity& b) { return a.position < b.position; }

void Align(const ZvSelection& selection, unsigned long command)
{
    Page* page = PageOf(selection);
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document == nullptr || !document->Writable())
        return;
    if (ZVTableObject* table = SingleTable(selection)) {
        table->SetAlign(static_cast<int>(command));
        table->Align();
        NoteLassoChanged(page);
        table->ModifiedBounds();
        return;
    }
    const bool distributing = command == kDistributeHorizontally || command == kDistributeVertically;
    const unsigned long kind = command == kDistributeHorizontally
        ? kAlignLeftRightCentres
        : (command == kDistributeVertically ? kAlignTopBottomCentres : command);
    const WatchCursorTimer watch(1);
    document->SetUndoLabel(distributing ? kUndoLabelDistribute : kUndoLabelAlign);

    std::vector<AlignableEntity> entities = BuildEntities(selection, *page);
    for (AlignableEntity& entity : entities)
        entity.Measure(selection, command);

    double common = 0;
    if (!distributing && !entities.empty()) {
        const auto [low, high] = std::minmax_element(entities.begin(), entities.end(), CompareBoxes);
        if (kind == kAlignRightEdges || kind == kAlignBottomEdges)
            common = high->position;
        else if (kind == kAlignLeftRightCentres || kind == kAlignTopBottomCentres)
            common = (low->position + high->position) / 2;
        else
            common = low->position;
    }
    if (distributing) {
        if (entities.size() < 3) {
            NoteLassoChanged(page);
            page->ModifiedRect(selection.GetObjectsRect());
            return;
        }
        double sum = 0;
        for (const AlignableEntity& entity : entities)
            sum += entity.size;
        std::stable_sort(entities.begin(), entities.end(), CompareBoxes);
        AlignableEntity& first = entities.front();
        AlignableEntity& last = entities.back();
        const double gap = (last.position - first.position - sum + (first.size + last.size) / 2) /
            static_cast<double>(entities.size() - 1);
        first.target = first.position;
        last.target = last.position;
        for (std::size_t i = 1; i + 1 < entities.size(); ++i) {
            const AlignableEntity& previous = entities[i - 1];
            entities[i].target = previous.target + previous.size / 2 + gap + entities[i].size / 2;
        }
    }

    const Rect before = selection.GetObjectsRect();
    for (AlignableEntity& entity : entities) {
        const double shift = (distributing ? entity.target : common) - entity.position;
        if (shift == 0)
            continue;
        const Matrix2D m = IsHorizontal(kind) ? Matrix2D{1, 0, 0, 1, shift, 0} : Matrix2D{1, 0, 0, 1, 0, shift};
        MoveStructure(m, entity.objects, true);
    }
    NoteLassoChanged(page);
    page->ModifiedRect(qk::operator|(before, selection.GetObjectsRect()));
}

EnableStatus EnableIfMultipleUngroupedObjectsAnd3GroupsSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(false) : nullptr;
    if (selection == nullptr)
        return kDisabled;
    if (selection->Count() > 1 && selection->OneLabel() == nullptr)
        return selection->GetNumGroups() >= 3 ? kEnabled : kDisabled;
    return kDisabled;
}

EnableStatus EnableIfMultipleUngroupedObjectsOrSingleTableSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(false) : nullptr;
    if (selection == nullptr)
        return kDisabled;
    if (selection->RefreshCachedTables().size() == 1 && selection->Count() == 1)
        return kEnabled;
    if (selection->Count() > 1 && selection->OneLabel() == nullptr && selection->GetNumGroups() >= 2)
        return kEnabled;
    return kDisabled;
}

SelectionResult SelectIfSelectedTableHasAlignment(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    SelectionResult result{status, 0};
    if (visitor == nullptr || visitor->GetClickedObject() == nullptr)
        return result;
    const ZvSelection* selection = visitor->GetActiveSelection(false);
    const ZVTableObject* table = selection != nullptr ? SingleTable(*selection) : nullptr;
    if (table == nullptr)
        return result;
    const int alignment = static_cast<int>(command);
    if (!table->HasSelectedCells()) {
        const int row = table->HittingRow(visitor->GetClickPoint());
        const int column = table->HittingCol(visitor->GetClickPoint());
        if (row >= 0 && column < 0) {
            result.selection = table->GetRowAlignment(row, alignment) == 1 ? 2 : 0;
            return result;
        }
        if (column >= 0 && row < 0) {
            result.selection = table->GetColAlignment(column, alignment) == 1 ? 2 : 0;
            return result;
        }
        if (row >= 0 && column >= 0)
            return result;
    }
    const bool horizontal = ZVTableObject::SIsAlignmentHorizontal(alignment);
    const bool onlySelected = table->HasSelectedCells();
    bool match = false;
    bool mismatch = false;
    for (int row = 0; row < table->Rows() && !(match && mismatch); ++row)
        for (int column = 0; column < table->Columns() && !(match && mismatch); ++column) {
            if (onlySelected && table->GetSelectedSet().Numbers().count(row * table->Columns() + column) == 0)
                continue;
            const int cell = horizontal ? table->GetCellHAlignment(column, row) : table->GetCellVAlignment(column, row);
            (cell == alignment ? match : mismatch) = true;
        }
    if (match)
        result.selection = mismatch ? 1 : 2;
    return result;
}

void DistributePictLikeThingsVertically(Page& page, const std::vector<ZVObject*>& objects)
{
    if (objects.empty())
        return;
    double total = 0;
    for (const ZVObject* object : objects) {
        const Rect r = object->GetBounds();
        total += r.bottom - r.top;
    }
    const Rect pageRect = page.GetPageInternRectInOwnCoords();
    const double free = (pageRect.bottom - pageRect.top) - total;
    const double n = static_cast<double>(objects.size());
    const double gap = std::clamp(free / n, 0.0, 1000.0);
    double y = std::max(0.0, (free - n * gap) / 2);
    for (ZVObject* object : objects) {
        const Rect r = object->GetBounds();
        object->Transform(Matrix2D{1, 0, 0, 1, 0, y - r.top});
        y += (r.bottom - r.top) + gap;
    }
    if (objects.size() > 1)
        Align(ZvSetSelection(&page, ZVObjectSet<ZVObject*>(objects.begin(), objects.end()), false),
              kAlignLeftRightCentres);
}

namespace {

void RunAlign(const ZvSelection& selection, CommandNumber command) { Align(selection, command); }

}  // namespace

void RegisterAlignCommands()
{
    CommandStash& stash = CommandStash::Instance();
    const struct {
        CommandNumber id;
        const char* name;
    } aligns[] = {{kAlignLeftEdges, "alignLeftEdges"},
                  {kAlignLeftRightCentres, "alignLeftRightCenters"},
                  {kAlignRightEdges, "alignRightEdges"},
                  {kAlignTopEdges, "alignTopEdges"},
                  {kAlignTopBottomCentres, "alignTopBottomCenters"},
                  {kAlignBottomEdges, "alignBottomEdges"}};
    for (const auto& align : aligns)
        if (stash.GetHandler(align.id) == nullptr)
            new VoidCommandHandlerWhichobjCmd(align.id, align.name, RunAlign,
                                              EnableIfMultipleUngroupedObjectsOrSingleTableSelected,
                                              SelectIfSelectedTableHasAlignment);
    if (stash.GetHandler(kDistributeHorizontally) == nullptr)
        new VoidCommandHandlerWhichobjCmd(kDistributeHorizontally, "distributeObjectsHorizontally", RunAlign,
                                          EnableIfMultipleUngroupedObjectsAnd3GroupsSelected, nullptr);
    if (stash.GetHandler(kDistributeVertically) == nullptr)
        new VoidCommandHandlerWhichobjCmd(kDistributeVertically, "distributeObjectsVertically", RunAlign,
                                          EnableIfMultipleUngroupedObjectsAnd3GroupsSelected, nullptr);
}
