#include "StructureCommands.h"

#include "StructureJoin.h"

#include "CwAlert.h"
#include "DeferralGuards.h"
#include "DocScale.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "GraphicShapes.h"
#include "LabelContractionCommands.h"
#include "LassoSubselections.h"
#include "Page.h"
#include "StructureMoves.h"
#include "TableObject.h"
#include "TextEnabling.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;
using Matrix2D = qk::MatrixTemplate2D<double>;

constexpr std::int32_t kUndoLabelJoin = 220;
constexpr std::int32_t kStructureUndoLabelGroup = 214;
constexpr std::int32_t kUndoLabelUngroup = 215;
constexpr std::int32_t kUndoLabelFlatten = 246;
constexpr CommandStatus kGroupNotMade = -108;

bool MayChange(const Page* page)
{
    const Document* document = page != nullptr ? page->GetDocument() : nullptr;
    return document != nullptr && document->Writable();
}

Page* PageOf(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    return page != nullptr ? page : selection.GetPage();
}

Matrix2D Translation(double dx, double dy) { return Matrix2D{1, 0, 0, 1, dx, dy}; }

// The selection's objects without the structures and groups that hold them: a wholly lassoed
// fragment is no object of its own to the join.
int CountWithoutGroups(const ZvSelection& selection)
{
    int n = 0;
    for (ZVObject* object : selection.GetObjects())
        n += dynamic_cast<ZVGroupLikeThing*>(object) == nullptr ? 1 : 0;
    return n;
}

}  // namespace

// ---- joining structures ----

namespace {

// The later-lassoed of two objects (the second in order on equal times).
template <class T>
std::pair<T*, T*> MoverAndTarget(T* first, T* second)
{
    if (first->GetLassoTime() > second->GetLassoTime())
        return {first, second};
    return {second, first};
}

// What moves with an object brought onto another: its structure, else its group's members,
// else itself.
ZVObjectSet<ZVObject*> SetToMove(ZVObject* mover, ZVObject* target, std::initializer_list<ZVObject*> alone)
{
    ZVObjectSet<ZVObject*> set = StructureSetContaining(mover);
    if (set.count(target) == 0)
        return set;
    set = GroupMembers(mover->GetOwnGroup());
    if (!set.empty() && set.count(target) == 0)
        return set;
    return ZVObjectSet<ZVObject*>(alone.begin(), alone.end());
}

void JoinTables(const ZvSelection& selection)
{
    const bool lassoedOnly = dynamic_cast<const ZvLassoedOnly*>(&selection) != nullptr;
    std::vector<ZVTableObject*> tables;
    for (ZVTable* table : selection.RefreshCachedTables())
        if (auto* object = dynamic_cast<ZVTableObject*>(table))
            if (!lassoedOnly || !object->GetSelectedSet().HasNumbers())
                tables.push_back(object);
    for (ZVTableObject* t1 : tables)
        for (ZVTableObject* t2 : tables) {
            if (t1 == t2 || t1->IsDeleted() || t2->IsDeleted())
                continue;
            bool joined = false;
            if (t1->GetIndex() < t2->GetIndex())
                joined = t1->CanJoin(t2, true);
            if (!joined && t2->GetIndex() < t1->GetIndex())
                t2->CanJoin(t1, true);
        }
}

// The end of a bond with the smaller y, on equal y the one with the larger x, first.
std::pair<ZVAtom*, ZVAtom*> OrderedEnds(const ZVBond* bond)
{
    ZVAtom* a = bond->GetAtom1();
    ZVAtom* b = bond->GetAtom2();
    const Point pa = a->GetPos(), pb = b->GetPos();
    if (pb.y < pa.y || (pb.y == pa.y && pb.x > pa.x))
        std::swap(a, b);
    return {a, b};
}

}  // namespace

void DoJoin(const ZvSelection& selection)
{
    Page* page = PageOf(selection);
    if (!MayChange(page))
        return;
    page->GetDocument()->SetUndoLabel(kUndoLabelJoin);
    if (!selection.RefreshCachedTables().empty())
        JoinTables(selection);
    if (selection.RefreshCachedSplines().size() >= 2) {
        JoinCurves(selection);
        return;
    }
    const auto& atoms = selection.RefreshCachedAtoms();
    const auto& bonds = selection.RefreshCachedBonds();
    if (CountWithoutGroups(selection) == 2 && atoms.size() == 2) {
        auto [mover, target] = MoverAndTarget(*atoms.begin(), *std::next(atoms.begin()));
        ZVObjectSet<ZVObject*> set = SetToMove(mover, target, {mover});
        const Point pm = mover->GetPos(), pt = target->GetPos();
        MoveStructure(Translation(pt.x - pm.x, pt.y - pm.y), set, true);
        JoinLassoedStructures(selection, selection);
        return;
    }
    if (bonds.size() == 2 && CountWithoutGroups(selection) <= static_cast<int>(bonds.size() + atoms.size())) {
        auto [moverBond, targetBond] = MoverAndTarget(*bonds.begin(), *std::next(bonds.begin()));
        auto [t1, t2] = OrderedEnds(targetBond);
        auto [m1, m2] = OrderedEnds(moverBond);
        for (ZVAtom* atom : atoms)
            if (atom != t1 && atom != t2 && atom != m1 && atom != m2) {
                JoinLassoedStructures(selection, selection);
                return;
            }
        ZVObjectSet<ZVObject*> set = SetToMove(moverBond, targetBond, {moverBond, m1, m2});
        const Point T1 = t1->GetPos(), T2 = t2->GetPos(), M1 = m1->GetPos(), M2 = m2->GetPos();
        const double lm = std::hypot(M2.x - M1.x, M2.y - M1.y);
        const double lt = std::hypot(T2.x - T1.x, T2.y - T1.y);
        const double s = lm > 0 ? lt / lm : 1.0;
        const double turn = std::atan2(T2.y - T1.y, T2.x - T1.x) - std::atan2(M2.y - M1.y, M2.x - M1.x);
        const double c = std::cos(turn) * s, n = std::sin(turn) * s;
        // x' = c(x - M1.x) - n(y - M1.y) + T1.x, y' = n(x - M1.x) + c(y - M1.y) + T1.y
        const Matrix2D m{c, n, -n, c, T1.x - c * M1.x + n * M1.y, T1.y - n * M1.x - c * M1.y};
        MoveStructure(m, set, true);
        JoinLassoedStructures(selection, selection);
        return;
    }
    JoinLassoedStructures(selection, selection);
}

EnableStatus EnableIfSelectionJoinable(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection == nullptr)
        return kDisabled;
    int joinableCurves = 0;
    for (ZVSpline* curve : selection->RefreshCachedSplines())
        if (!curve->IsClosed() && !curve->IsShaded() && curve->GetIntegralGroup() == nullptr)
            ++joinableCurves;
    if (joinableCurves >= 2)
        return kEnabled;
    const auto& atoms = selection->RefreshCachedAtoms();
    const auto& bonds = selection->RefreshCachedBonds();
    if (CountWithoutGroups(*selection) == 2 && (atoms.size() == 2 || bonds.size() == 2))
        return kEnabled;
    if (bonds.size() == 2 && CountWithoutGroups(*selection) == static_cast<int>(bonds.size() + atoms.size())) {
        std::size_t ends = 0;
        for (ZVBond* bond : bonds)
            ends += (selection->Contains(bond->GetAtom1()) ? 1 : 0) + (selection->Contains(bond->GetAtom2()) ? 1 : 0);
        if (atoms.size() == ends)
            return kEnabled;
    }
    double tol = 0;
    if (!bonds.empty())
        tol = (*bonds.begin())->GetInternTolerance();
    else if (!atoms.empty())
        tol = (*atoms.begin())->GetInternTolerance();
    if (tol != 0) {
        auto close = [tol](const ZVAtom* a, const ZVAtom* b) {
            const Point pa = a->GetPos(), pb = b->GetPos();
            return a != b && std::fabs(pa.x - pb.x) < tol && std::fabs(pa.y - pb.y) < tol;
        };
        Page* page = selection->GetObjectsPage();
        for (ZVBond* b : bonds) {
            if (page == nullptr)
                break;
            std::unique_ptr<ZVObjectSet<ZVBond*>> hits = page->BuildHitSet(b);
            if (!hits)
                continue;
            for (ZVBond* c : *hits)
                if (b->GetIndex() < c->GetIndex() && b->GetIntegralGroup() == c->GetIntegralGroup() &&
                    (close(b->GetAtom1(), c->GetAtom1()) || close(b->GetAtom1(), c->GetAtom2()) ||
                     close(b->GetAtom2(), c->GetAtom1()) || close(b->GetAtom2(), c->GetAtom2())))
                    return kEnabled;
        }
        bool anyMultipleOutside = false;
        for (ZVAtom* a : atoms)
            for (ZVBond* bond : a->GetBonds())
                if (!selection->Contains(bond) && bond->GetOrder() > 1)
                    anyMultipleOutside = true;
        if (selection->Count() > 0 && !anyMultipleOutside)
            for (ZVAtom* a : atoms) {
                if (a->AnyBondLassoed())
                    continue;
                for (ZVAtom* b : atoms)
                    if (b != a && a->GetIntegralGroup() == b->GetIntegralGroup() && close(a, b))
                        return kEnabled;
            }
    }
    std::vector<ZVTableObject*> tables;
    for (ZVTable* table : selection->RefreshCachedTables())
        if (auto* object = dynamic_cast<ZVTableObject*>(table))
            if (!object->GetSelectedSet().HasNumbers())
                tables.push_back(object);
    for (ZVTableObject* t1 : tables)
        for (ZVTableObject* t2 : tables)
            if (t1 != t2 && t1->CanJoin(t2, false))
                return kEnabled;
    return kDisabled;
}

// ---- grouping, flattening, stacking order ----

void SetGrouping(const ZvSelection& selection, ZVGroup* group)
{
    Page* page = PageOf(selection);
    if (!MayChange(page))
        return;
    std::vector<ZVObject*> top;
    ZVObjectSet<ZVObject*> seen;
    auto add = [&](ZVObject* object) {
        if (seen.insert(object).second)
            top.push_back(object);
    };
    for (ZVObject* object : selection.GetObjects()) {
        ZVGroupLikeThing* parent = object->GetOwnGroup();
        if (parent != nullptr && parent->IsAnythingLassoed() && parent->IsGroup())
            continue;
        if (dynamic_cast<ZVGroupLikeThing*>(object) != nullptr)
            add(object);
        else if (parent != nullptr && parent->IsFragment())
            add(parent);
        else
            add(object);
    }
    Document* document = page->GetDocument();
    if (group != nullptr) {
        document->SetUndoLabel(kStructureUndoLabelGroup);
        for (ZVObject* object : top)
            if (object != group)
                object->SetGroupWithUndo(group);
        group->ChemistryChanged();
    } else {
        document->SetUndoLabel(kUndoLabelUngroup);
        std::vector<ZVGroupLikeThing*> former;
        for (ZVObject* object : top) {
            if (ZVGroupLikeThing* parent = object->GetOwnGroup())
                if (std::find(former.begin(), former.end(), parent) == former.end())
                    former.push_back(parent);
            object->SetGroupWithUndo(nullptr);
            auto* inner = dynamic_cast<ZVGroup*>(object);
            if (inner != nullptr && !inner->IsIntegral())
                for (ZVObject* member : GroupMembers(inner))
                    member->SetGroupWithUndo(nullptr);
        }
        for (ZVGroupLikeThing* parent : former) {
            const ZVObjectSet<ZVObject*> members = GroupMembers(parent);
            if (parent->IsGroup() && members.size() == 1)
                (*members.begin())->SetGroupWithUndo(nullptr);
        }
        for (ZVAtom* atom : selection.RefreshCachedAtoms())
            atom->ChemistryChanged();
        for (ZVBond* bond : selection.RefreshCachedBonds())
            bond->ChemistryChanged();
    }
    document->SetModified();
    page->InvalLasso();
}

CommandStatus DoGroup(const ZvSelection& selection)
{
    Page* page = PageOf(selection);
    if (!MayChange(page) || selection.GetNumGroups() < 2)
        return 0;
    ZVGroup* group = page->MakeZVGroup(-1);
    if (group == nullptr)
        return kGroupNotMade;
    SetGrouping(selection, group);
    return 0;
}

void DoUngroup(const ZvSelection& selection) { SetGrouping(selection, nullptr); }

CommandStatus Flatten(const ZvSelection& selection, bool wholeGroups)
{
    Page* page = PageOf(selection);
    if (!MayChange(page))
        return 0;
    ZVObjectSet<ZVObject*> flat;
    auto addWithGroup = [&](ZVObject* object) {
        if (flat.count(object) != 0)
            return;
        ZVObjectSet<ZVObject*> same;
        object->GetObjectsInSameGroup(&same, true);
        flat.insert(object);
        flat.Union(same);
    };
    for (ZVAtom* atom : selection.RefreshCachedAtoms()) {
        if (wholeGroups)
            addWithGroup(atom);
        else
            flat.insert(atom);
    }
    for (ZVBond* bond : selection.RefreshCachedBonds()) {
        if (wholeGroups)
            addWithGroup(bond);
        else {
            flat.insert(bond->GetAtom1());
            flat.insert(bond->GetAtom2());
        }
    }
    flat.Union(selection.GetObjects());
    for (ZVObject* object : flat)
        object->Flatten();
    page->GetDocument()->SetUndoLabel(kUndoLabelFlatten);
    return 0;
}

void DoFlatten(const ZvSelection& selection) { Flatten(selection, false); }

void BringLassoedToFront(Page* page, BringToEndFlag flag)
{
    if (page == nullptr)
        return;
    ZvLassoedOnly& lassoed = page->LassoedOnly();
    if (lassoed.CanBeFlattened()) {
        if (StringAlert(2, 956, nullptr) == 1)
            Flatten(lassoed, true);
    }
    std::vector<ZVObject*> ordered(lassoed.RefreshCachedOrderedObjects().begin(),
                                   lassoed.RefreshCachedOrderedObjects().end());
    ZVObjectSet<ZVAtom*> ends;
    AtomsAdjacentToBondSet(lassoed.RefreshCachedBonds(), ends);
    std::vector<ZVObject*> unlabelled;
    ZVObjectSet<ZVObject*> unlabelledSet;
    for (ZVObject* object : page->GetObjects())
        if (auto* atom = dynamic_cast<ZVAtom*>(object); atom != nullptr && ends.count(atom) != 0) {
            atom->InvalidateRank();
            if (!atom->IsLabeled()) {
                unlabelled.push_back(atom);
                unlabelledSet.insert(atom);
            }
        }
    if (flag == kSendToBack) {
        std::vector<ZVObject*> others;
        for (ZVObject* object : page->GetObjects())
            if (!lassoed.Contains(object) && unlabelledSet.count(object) == 0)
                others.push_back(object);
        ordered = std::move(others);
    }
    for (ZVObject* atom : unlabelled)
        atom->BringToFront();
    for (ZVObject* object : ordered)
        object->BringToFront();
    page->ModifiedLasso();
}

namespace {
Page* LassoPage(Document* document)
{
    return document != nullptr && document->LassoedOnly() != nullptr ? document->LassoedOnly()->GetPageOfLasso()
                                                                     : nullptr;
}
}  // namespace

void DoBringToFront(Document* document)
{
    if (document == nullptr || !document->Writable())
        return;
    if (ZVSpline* curve = document->AllObjects()->GetCurSpline()) {
        curve->BringToFront();
        curve->Modified();
        return;
    }
    BringLassoedToFront(LassoPage(document), kBringToFront);
}

void DoSendToBack(Document* document)
{
    if (document == nullptr || !document->Writable())
        return;
    if (ZVSpline* curve = document->AllObjects()->GetCurSpline()) {
        if (Page* page = curve->GetPage()) {
            const std::vector<ZVObject*> others(page->GetObjects().begin(), page->GetObjects().end());
            for (ZVObject* object : others)
                if (object != curve)
                    object->BringToFront();
        }
        curve->Modified();
        return;
    }
    BringLassoedToFront(LassoPage(document), kSendToBack);
}

EnableStatus EnableIfNonIntegralGroupSelected(EnableVisitor* visitor)
{
    const EnableStatus inner = visitor->TestCallback(EnableIfGroupSelected);
    if (inner != kEnabled && inner != kEnabledUncached)
        return inner;
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    if (selection == nullptr)
        return kDisabled;
    for (ZVGroupLikeThing* group : selection->RefreshCachedGroups())
        if (group->IsGroup() && !group->IsIntegral())
            return kEnabled;
    if (!selection->IsAnyObjectGrouped())
        return kDisabled;
    for (ZVObject* object : selection->GetObjects())
        for (ZVGroupLikeThing* group = object->GetOwnGroup(); group != nullptr; group = group->GetOwnGroup())
            if (group->IsGroup()) {
                if (!group->IsIntegral())
                    return kEnabled;
                break;
            }
    return kDisabled;
}

EnableStatus EnableIfSelectionCanBeFlattened(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    return selection != nullptr && selection->CanBeFlattened() ? kEnabled : kDisabled;
}

namespace {
EnableStatus EnableIfNotAtEnd(EnableVisitor* visitor, bool front)
{
    const EnableStatus inner = visitor->TestCallback(EnableIfSelectionButIncomplete);
    if (inner != kEnabled && inner != kEnabledUncached)
        return inner;
    Page* page = visitor->GetPage();
    if (page == nullptr)
        page = LassoPage(visitor->GetDocument());
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    if (page == nullptr || selection == nullptr)
        return kDisabled;
    const std::vector<ZVObject*> objects(page->GetObjects().begin(), page->GetObjects().end());
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(selection->Count()), objects.size());
    for (std::size_t k = 0; k < n; ++k) {
        const ZVObject* object = front ? objects[objects.size() - 1 - k] : objects[k];
        if (!selection->Contains(object))
            return kEnabled;
    }
    return kDisabled;
}
}  // namespace

EnableStatus EnableIfSelectionButIncompleteAndNotFrontmost(EnableVisitor* visitor)
{
    return EnableIfNotAtEnd(visitor, true);
}

EnableStatus EnableIfSelectionButIncompleteAndNotRearmost(EnableVisitor* visitor)
{
    return EnableIfNotAtEnd(visitor, false);
}

// ---- frames and attached data ----

void AddFrameMenu(Document* document, CommandNumber command)
{
    if (document == nullptr || !document->Writable())
        return;
    Page* page = LassoPage(document);
    if (page == nullptr || page->LassoedOnly().GetNumItemsLassoed() == 0)
        return;
    Rect r = page->LassoedOnly().GetAllSelectableObjectsRect();
    document->NothingLassoed();
    const double w = page->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    double top = r.top, left = r.left, bottom = r.bottom, right = r.right;
    if (ZvServices::Preferences()->IsVoskVersion()) {
        const double m = ZvServices::Tools()->GetLassoMargin(false) * kScreenScale * 0.25;
        top -= m;
        bottom += m;
        left -= m + w / 2;
        right += m + w / 2;
    } else {
        const double m = (ZvServices::Preferences()->GetPrefInteger("tolerance") / 2) * kScreenScale;
        top -= m + w;
        bottom += m + w;
        left -= m + w;
        right += m + w;
    }
    if (command >= 896 && command <= 898) {
        const ZVXBracketType kind = command == 896 ? kZVXBracketType_Square
            : command == 897                       ? kZVXBracketType_Round
                                                   : kZVXBracketType_Curly;
        if (command != 897) {
            const double widen = (bottom - top) / 16;
            left -= widen;
            right += widen;
        }
        const std::pair<Point, Point> sides[] = {{Point(left, bottom, 0), Point(left, top, 0)},
                                                 {Point(right, top, 0), Point(right, bottom, 0)}};
        for (const auto& [start, end] : sides) {
            ZVBracket* bracket = page->MakeZVBracket(kind, -1);
            if (bracket == nullptr)
                continue;
            bracket->SetStartAndEnd(start, end);
            bracket->ChemistryChanged();
            bracket->ModifiedBounds();
            bracket->SetLassoed(true);
        }
        return;
    }
    if (command < 899 || command > 902)
        return;
    ZVGraphicRectangle* frame = page->MakeZVRectangle(-1);
    if (frame == nullptr)
        return;
    if (command == 900 || command == 902)
        frame->SetCornerRadius(6.0);
    if (command == 901 || command == 902)
        if (auto* shape = dynamic_cast<ZVGraphicShape*>(frame))
            shape->SetShadowed(true);
    const Point centre((left + right) / 2, (top + bottom) / 2, 0);
    frame->SetPos(centre);
    frame->SetMajorAxisEnd(Point(right, centre.y, 0));
    frame->SetMinorAxisEnd(Point(centre.x, bottom, 0));
    frame->Invalidate();
    frame->ModifiedBounds();
    frame->SetLassoed(true);
}

// ---- registration ----

namespace {

void RunDoJoin(const ZvSelection& selection) { DoJoin(selection); }
void RunCenter(const ZvSelection& selection) { CenterStructure(selection); }

}  // namespace

void RegisterStructureCommands()
{
    CommandStash& stash = CommandStash::Instance();
    auto fresh = [&stash](CommandNumber id) { return stash.GetHandler(id) == nullptr; };
    if (fresh(236))
        new VoidCommandHandlerWhichobj(236, "joinObjectToGroup", RunDoJoin, EnableIfSelectionJoinable, nullptr);
    if (fresh(234))
        new OSErrCommandHandlerWhichobj(234, "group", DoGroup, EnableIfMultipleGroupsSelected, nullptr);
    if (fresh(235))
        new VoidCommandHandlerWhichobj(235, "ungroup", DoUngroup, EnableIfNonIntegralGroupSelected, nullptr);
    if (fresh(245))
        new VoidCommandHandlerWhichobj(245, "flattenObjects", DoFlatten, EnableIfSelectionCanBeFlattened, nullptr);
    if (fresh(237))
        new VoidCommandHandlerDoc(237, "bringToFront", DoBringToFront, EnableIfSelectionButIncompleteAndNotFrontmost,
                                  nullptr);
    if (fresh(238))
        new VoidCommandHandlerDoc(238, "sendToBack", DoSendToBack, EnableIfSelectionButIncompleteAndNotRearmost,
                                  nullptr);
    if (fresh(230))
        new VoidCommandHandlerWhichobj(230, "centerObjectOnPage", RunCenter, EnableIfSelection, nullptr);
    const struct {
        CommandNumber id;
        const char* name;
    } frames[] = {{896, "addFrame_Brackets"},
                  {897, "addFrame_Parenthesis"},
                  {898, "addFrame_Braces"},
                  {899, "addFrame_Rectangle"},
                  {900, "addFrame_RoundedRectangle"},
                  {901, "addFrame_ShadowedRectangle"},
                  {902, "addFrame_ShadowedRoundRectangle"}};
    for (const auto& frame : frames)
        if (fresh(frame.id))
            new VoidCommandHandlerDocCmd(frame.id, frame.name, AddFrameMenu, EnableIfSelection, nullptr);
    RegisterLabelContractionCommands();
}
