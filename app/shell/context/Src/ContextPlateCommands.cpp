// TLC and gel plate context commands. Every plate, lane and item setter records its own undo
// step, so a command over several plates or items may leave several records.

#include "ContextPlateCommands.h"

#include "ContextCommands.h"
#include "CwModal.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "PlateKinds.h"
#include "ResourceStrings.h"
#include "UndoCommand.h"
#include "ZvContextMenuService.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "qkStringUtils.h"

#include <algorithm>
#include <cmath>

namespace contextmenu {

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// Runs the context menu commands for plates, their lanes and their spots or bands, and supplies
// the check marks and enable answers for the same items. A command collects plates from the
// selection, works out which lane or items it applies to, changes them through setters, and then
// reports the change so that bounds and lasso follow. Toggles act on all collected plates, while
// adding, duplicating or deleting works on the first plate at the point of the context click. Item
// commands and item marks share ChosenItems, so a mark describes the items that the command would
// change.
constexpr std::int32_t kUndoLabelAddLane = 261;
constexpr short kPlateValueDialogID = 321;
constexpr int kValueItem = 3;

enum : CommandNumber {
    kToggleOrigin = 1154,
    kToggleSolventFront = 1155,
    kToggleBorders = 1156,
    // On a TLC plate this command reads and writes the show-scale property, which a gel plate
    // switches through kToggleScale.
    kToggleSideTicks = 1157,
    kAddLane = 1158,
    kDuplicateLane = 1159,
    kDeleteLane = 1160,
    kItemSolid = 1169,
    kItemDashed = 1171,
    kItemBold = 1172,
    kItemDouble = 1174,
    kItemShowSize = 1175,
    kSpotSetRf = 1176,
    kAddSpot = 1177,
    kItemDelete = 1178,
    kItemCustom = 1179,
    kItemRemoveCustom = 1180,
    kToggleTransparency = 1181,
    kAddBand = 1182,
    kBandSetSize = 1184,
    // This command and the next two must stay consecutive and in this order:
    // SelectIfZVPlateShowingProperty derives the scale unit as command - kShowLog + 1, and
    // ContextGEPPlateMenu sets units 1, 2 and 3 to match.
    kShowLog = 1189,
    kShowMass = 1190,
    kShowDistance = 1191,
    kToggleScale = 1192,
    kToggleLaneLabels = 2304,
};

// Declared without a body, so only the two specialisations below can be used. Both walk the plates
// cached in the selection, not all plates of the page, and drop those whose cast fails.
template <class Kind>
std::vector<Kind*> PlatesOfKindOnPage(const ZvSelection& selection);

template <>
std::vector<ZVTLCPlateObject*> PlatesOfKindOnPage(const ZvSelection& selection)
{
    std::vector<ZVTLCPlateObject*> plates;
    for (ZVTLCPlate* plate : selection.RefreshCachedTLCPlates())
        if (auto* made = dynamic_cast<ZVTLCPlateObject*>(plate))
            plates.push_back(made);
    return plates;
}

template <>
std::vector<ZVGEPPlateObject*> PlatesOfKindOnPage(const ZvSelection& selection)
{
    std::vector<ZVGEPPlateObject*> plates;
    for (ZVGEPPlate* plate : selection.RefreshCachedGEPPlates())
        if (auto* made = dynamic_cast<ZVGEPPlateObject*>(plate))
            plates.push_back(made);
    return plates;
}

// The value a whole-plate toggle gives every plate: on, unless it is on for all of them already.
bool NewToggleValue(const ZvSelection& selection, PlateCore* first, CommandNumber command)
{
    // Marks 0 and 1 both give true, so a mixed set of plates is first switched on throughout; only
    // mark 2 gives false. A null first plate is passed on as null.
    Page* page = selection.GetObjectsPage();
    return CurrentMark(page, first != nullptr ? &first->Plate() : nullptr, command) != 2;
}

void RefreshLasso(PlateCore& plate)
{
    // Does nothing unless some part of the plate is lassoed and the plate is on a page.
    ZVPlateBase& object = plate.Plate();
    if (object.IsAnythingLassoed())
        if (Page* page = object.GetPage())
            page->ModifiedLasso();
}

void Changed(PlateCore& plate)
{
    // The bounds come first, so that the lasso is refreshed for the plate's new extent.
    plate.Plate().ModifiedBounds();
    RefreshLasso(plate);
}

// The lane under the context click, or -1.
int ClickedLane(const PlateCore& plate)
{
    // The range check makes any result other than -1 a valid index into Lanes(). Callers cast it
    // to an unsigned type, so they must test for a negative value first.
    const Point click = ZvServices::ContextMenus()->GetContextClickPoint();
    const int lane = plate.GetLaneNumFromSubIndex(plate.Plate().GetSubObjectHit(click));
    return lane >= 0 && lane < static_cast<int>(plate.Lanes().size()) ? lane : -1;
}

// Works on its own copy and moves all four sides outward: left 10 and right 20 grown by 2 become 8
// and 22.
Rect Grown(Rect r, double by)
{
    r.left -= by;
    r.top -= by;
    r.right += by;
    r.bottom += by;
    return r;
}

// Length in the x-y plane; z is ignored.
double PlaneLength(const Point& v) { return std::hypot(v.x, v.y); }

// Whether the item has the property an item style command sets.
bool ItemHas(const PlateItem& item, CommandNumber command)
{
    switch (command) {
    case kItemSolid:
        return item.IsFilled();
    case kItemDashed:
        return item.IsDashed();
    case kItemBold:
        return item.IsBold();
    // Double is not a flag: any non-zero spacing counts as on, and ContextPlateItemMenu writes 0
    // to switch it off.
    case kItemDouble:
        return item.GetSpacing() != 0;
    case kItemShowSize:
        return item.GetShowValue();
    default:
        return false;
    }
}

// The items that a plate's sub-selection names (lanes give all their items); every item without
// a sub-selection.
std::vector<PlateItem*> ChosenItems(const PlateCore& plate)
{
    std::vector<PlateItem*> items;
    const SubIndex& selected = plate.Plate().GetSelectedSet();
    // Skips null and keeps the first occurrence, so a lane selected together with one of its own
    // items yields that item once. Deleting depends on this, as each item may be visited only
    // once.
    auto add = [&](PlateItem* item) {
        if (item != nullptr && std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
    };
    // A sub-index is tried as an item first and as a lane only if that fails. One that is neither
    // adds nothing, so the result can be empty even though there is a sub-selection.
    if (selected.HasNumbers()) {
        for (const int s : selected.Numbers()) {
            if (PlateItem* item = plate.ItemFromSubIndex(s))
                add(item);
            else if (const PlateLaneBase* lane = plate.LaneFromSubIndex(s))
                for (PlateItem* each : lane->Items())
                    add(each);
        }
        return items;
    }
    for (const PlateLaneBase* lane : plate.Lanes())
        for (PlateItem* each : lane->Items())
            add(each);
    return items;
}

// An empty set and {false} both give 0, {true} gives 2 and {false, true} gives 1.
SelectionStatus StateOf(const std::set<bool>& values)
{
    if (values.count(true) == 0)
        return 0;
    return values.count(false) != 0 ? 1 : 2;
}

// A command not listed here adds nothing, so a plate it does not concern has no influence on the
// mark.
void InsertCommonProperty(const PlateCore& plate, CommandNumber command, std::set<bool>& values)
{
    if (command == kToggleScale)
        values.insert(plate.GetShowScale());
    else if (command == kToggleTransparency)
        values.insert(plate.GetTransparent());
    else if (command == kToggleBorders)
        values.insert(plate.GetShowBorders());
}

// The plate dialog with one number field; true on OK.
bool AskForValue(const std::string& title, const std::string& prompt, double& value, bool limitToFraction)
{
    CwModal dialog(kPlateValueDialogID);
    dialog.SetTitle(title);
    dialog.ParamText(prompt, "", "", "");
    // The dialog works on the caller's variable through its address, so the value passed in is
    // what the field starts from. Callers use the value only after a true result.
    dialog.AssignDouble(kValueItem, &value);
    if (limitToFraction)
        dialog.SetLimits(kValueItem, 0, 1);
    return dialog.DoModal(nullptr) == 1;
}

// The enable and check-mark tests see the plates of the visit's active selection.
const ZvSelection* Active(EnableVisitor* visitor)
{
    // A null visitor gives a null selection, so the tests that call this need only one check
    // before they answer kDisabled or mark 0.
    return visitor != nullptr ? visitor->GetActiveSelection(false) : nullptr;
}

// Stricter than ChosenItems: without a sub-selection the plate must be selected as a whole, and at
// least one of its lanes must hold an item.
bool IsSpotOrBandSelected(const PlateCore& plate)
{
    const SubIndex& selected = plate.Plate().GetSelectedSet();
    if (selected.HasNumbers()) {
        for (const int s : selected.Numbers()) {
            if (plate.GetItemNumberFromSubIndex(s) != -1 && plate.ItemFromSubIndex(s) != nullptr)
                return true;
            // A selected lane counts only if it has items, since an item command would find
            // nothing to change in an empty one.
            if (const PlateLaneBase* lane = plate.LaneFromSubIndex(s); lane != nullptr && !lane->Items().empty())
                return true;
        }
        return false;
    }
    if (!selected.IsAll())
        return false;
    return std::any_of(plate.Lanes().begin(), plate.Lanes().end(),
                       [](const PlateLaneBase* lane) { return !lane->Items().empty(); });
}

}  // namespace

// ---- collecting ----

std::vector<PlateCore*> GetZVPlateBaseSet(const ZvSelection& selection)
{
    // TLC plates come before gel plates. Lane commands use the front of this list, so with both
    // kinds selected they look for the clicked lane on a TLC plate.
    std::vector<PlateCore*> plates;
    for (ZVTLCPlateObject* plate : PlatesOfKindOnPage<ZVTLCPlateObject>(selection))
        plates.push_back(plate);
    for (ZVGEPPlateObject* plate : PlatesOfKindOnPage<ZVGEPPlateObject>(selection))
        plates.push_back(plate);
    return plates;
}

// Adds to the caller's containers without clearing them, so it can be called for one plate after
// another. The distances are a sorted set, which is why callers take its first element as the
// smallest.
void LoadItemsAndSizes(const PlateCore& plate, std::vector<PlateItem*>& items, std::set<double>& distances)
{
    for (PlateItem* item : ChosenItems(plate)) {
        if (std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
        distances.insert(item->GetDistanceToBase());
    }
}

// ---- whole plates and lanes ----

void ContextZVPlateCommonMenu(const ZvSelection& selection, CommandNumber command)
{
    const std::vector<PlateCore*> plates = GetZVPlateBaseSet(selection);
    if (plates.empty())
        return;
    if (command == kToggleBorders || command == kToggleTransparency) {
        // Worked out once, before the first plate changes. Asked again inside the loop, the mark
        // could already reflect plates switched a moment earlier.
        const bool value = NewToggleValue(selection, plates.front(), command);
        for (PlateCore* plate : plates) {
            if (command == kToggleBorders)
                plate->SetShowBorders(value);
            else
                plate->SetTransparent(value);
            Changed(*plate);
        }
        return;
    }
    PlateCore& plate = *plates.front();
    const int lane = ClickedLane(plate);
    if (lane < 0)
        return;
    ZVPlateBase& object = plate.Plate();
    switch (command) {
    case kDuplicateLane:
        // The copy goes directly after the clicked lane: lane 2 is duplicated to index 3.
        plate.DuplicateLane(lane, lane + 1);
        break;
    case kDeleteLane:
        // The old area is marked while the lane still exists, since the bounds may differ once it
        // is gone. The margin of one bold line width allows for lines drawn on the edge.
        if (Page* page = object.GetPage())
            page->ModifiedRect(Grown(object.GetBounds(), object.GetPropBoldWid()));
        plate.RemoveLane(plate.Lanes()[static_cast<std::size_t>(lane)]);
        break;
    case kAddLane: {
        // The undo step is created before the new lane goes in, so it starts from the plate as it
        // was. A plate with undo disabled skips it.
        if (!object.IsUndoDisabled())
            object.UndoByObject(plate.CreateUndoMoveObject(kUndoLabelAddLane));
        // Inserting at lane + 1 leaves the clicked lane at its own index, and this pointer is kept
        // as the model for the new item.
        const PlateLaneBase* clicked = plate.Lanes()[static_cast<std::size_t>(lane)];
        // The smart pointer gives up the lane here because InsertLane takes a plain pointer; the
        // same pointer is still needed afterwards to create and add the item.
        PlateLaneBase* added = plate.CreateLane(-1).release();
        plate.InsertLane(added, lane + 1);
        std::unique_ptr<PlateItem> item = plate.CreateItem(added, -1);
        // The new item takes its style from the first item of the clicked lane, but not its
        // position. If that lane is empty, the item keeps what CreateItem gave it.
        if (!clicked->Items().empty()) {
            const PlateItem& model = *clicked->Items().front();
            item->SetBold(model.IsBold());
            item->SetDashed(model.IsDashed());
            item->SetSpacing(model.GetSpacing());
            item->SetFilled(model.IsFilled());
            // The colour is copied only if the model has its own; otherwise the new item is left
            // without an explicit one.
            if (model.HasOwnColor())
                item->SetColor(model.GetColor());
            item->SetShowValue(model.GetShowValue());
        }
        added->AddItem(item.release());
        // Comes last, when the lane and its item are both in place, so that the minimum size takes
        // them into account.
        plate.ConstraintMinimumSize();
        break;
    }
    // An unknown command leaves here, before the lasso is refreshed.
    default:
        return;
    }
    RefreshLasso(plate);
}

void ContextTLCPlateMenu(const ZvSelection& selection, CommandNumber command)
{
    const std::vector<ZVTLCPlateObject*> plates = PlatesOfKindOnPage<ZVTLCPlateObject>(selection);
    if (plates.empty())
        return;
    // Everything except adding a spot is handled as a toggle over all selected TLC plates.
    if (command != kAddSpot) {
        const bool value = NewToggleValue(selection, plates.front(), command);
        for (ZVTLCPlateObject* plate : plates) {
            if (command == kToggleOrigin)
                plate->SetShowOrigin(value);
            else if (command == kToggleSolventFront)
                plate->SetShowSolventFront(value);
            else if (command == kToggleSideTicks)
                plate->SetShowScale(value);
            Changed(*plate);
        }
        return;
    }
    ZVTLCPlateObject& plate = *plates.front();
    const int laneNumber = ClickedLane(plate);
    if (laneNumber < 0)
        return;
    PlateLaneBase* lane = plate.Lanes()[static_cast<std::size_t>(laneNumber)];
    // The lane is treated as a line from its base along the vector from the bottom margin to the
    // top margin, so a position on it is a fraction of that vector: 0 at the base, 1 at the top.
    const Point base = plate.GetLaneBase(laneNumber);
    const Point axis = plate.TopMarginLeft() - plate.BottomMarginLeft();
    const double length = PlaneLength(axis);
    const Point click = ZvServices::ContextMenus()->GetContextClickPoint();
    // The click's nearest point on the lane, its ends included.
    double t = 0;
    // Projects the click onto the lane. With base (10, 100), axis (0, -80) and a click at (14,
    // 40), the product is 4800 and the squared length 6400, so t is 0.75 and the point is (10,
    // 40). A click at y = 10 gives 1.125 and is clamped to 1. The length test prevents a division
    // by zero; t then stays 0.
    if (length > 1e-10)
        t = std::clamp(((click.x - base.x) * axis.x + (click.y - base.y) * axis.y) / (length * length), 0.0, 1.0);
    const Point p = base + axis * t;
    std::unique_ptr<PlateItem> spot;
    if (lane->Items().empty()) {
        spot = plate.CreateItem(lane, -1);
    } else {
        // The spot closest to the new position serves as the model. Squared distances are enough
        // for comparing, and on a tie the earlier spot wins because the test is strictly less.
        const PlateItem* nearest = nullptr;
        double best = 0;
        for (const PlateItem* item : lane->Items()) {
            const Point at = base + axis * item->GetDistanceToBase();
            const double d = (at.x - p.x) * (at.x - p.x) + (at.y - p.y) * (at.y - p.y);
            if (nearest == nullptr || d < best) {
                nearest = item;
                best = d;
            }
        }
        spot = nearest->CloneItem();
    }
    // Must follow the cloning, or the new spot would lie exactly on its model. In the example
    // above, 60 / 80 gives 0.75 again.
    spot->Face().SetDistanceToBase(length > 1e-10 ? PlaneLength(p - base) / length : 0);
    lane->AddItem(spot.release());
    // Sorting has to wait until the spot has its distance and is in the lane.
    lane->SortItems();
    Changed(plate);
}

void ContextGEPPlateMenu(const ZvSelection& selection, CommandNumber command)
{
    const std::vector<ZVGEPPlateObject*> plates = PlatesOfKindOnPage<ZVGEPPlateObject>(selection);
    if (plates.empty())
        return;
    if (command != kAddBand) {
        // Used only by the scale and lane label toggles. The three unit commands set a fixed unit,
        // so choosing the current one again does not switch it off.
        const bool value = NewToggleValue(selection, plates.front(), command);
        for (ZVGEPPlateObject* plate : plates) {
            // The lasso is refreshed before the setters and again in Changed, which covers the
            // plate both as it was and as it becomes.
            RefreshLasso(*plate);
            if (command == kShowLog)
                plate->SetScaleUnit(1);
            else if (command == kShowMass)
                plate->SetScaleUnit(2);
            else if (command == kShowDistance)
                plate->SetScaleUnit(3);
            else if (command == kToggleScale)
                plate->SetShowScale(value);
            else if (command == kToggleLaneLabels)
                plate->SetShowLaneLabels(value, 0);
            Changed(*plate);
        }
        return;
    }
    ZVGEPPlateObject& plate = *plates.front();
    // Taken before any band is added, so that the old area can be marked as modified at the end
    // along with the new one.
    const Rect before = plate.GetBounds();
    const std::string prompt = "Enter one or more band positions in kDa, separated by spaces.\nValues outside of the "
                               "current display range [" +
        qk::NumToStr(plate.GetMinimum()) + " to " + qk::NumToStr(plate.GetMaximum()) + "] will be added but hidden.";
    // Any answer other than 1 leaves the plate untouched.
    std::vector<double> values;
    if (ZvServices::Dialogs()->AskForDoubleValues("Add Bands", prompt, values) != 1)
        return;
    // Each number adds one band, so a number entered twice adds two. The lane is found from the
    // same click each time, and a click outside the lanes adds nothing.
    for (const double value : values) {
        const int laneNumber = ClickedLane(plate);
        if (laneNumber < 0)
            continue;
        PlateLaneBase* lane = plate.Lanes()[static_cast<std::size_t>(laneNumber)];
        // A new band copies the last one in the lane. As the lane is sorted after each addition,
        // that can be a band added earlier in this same loop.
        std::unique_ptr<PlateItem> band =
            lane->Items().empty() ? plate.CreateItem(lane, -1) : lane->Items().back()->CloneItem();
        // Only a GelBand has a size to set. This comes before the band is added, so that SortItems
        // sees the entered value.
        if (auto* gel = dynamic_cast<GelBand*>(band.get()))
            gel->SetSize(value);
        lane->AddItem(band.release());
        lane->SortItems();
    }
    if (Page* page = plate.GetPage())
        page->ModifiedRect(Grown(before, plate.GetPropBoldWid()));
    Changed(plate);
}

// ---- items ----

void ContextPlateItemMenu(CommandNumber command, Page* page, const std::vector<PlateItem*>& items, double distance)
{
    bool value = false;
    // True as long as one item lacks the property: one solid and one open item both become solid,
    // and a second run clears both. An empty list gives false, but then there is nothing to set
    // either.
    if (command == kItemSolid || command == kItemDashed || command == kItemBold || command == kItemDouble ||
        command == kItemShowSize)
        value =
            std::any_of(items.begin(), items.end(), [&](const PlateItem* item) { return !ItemHas(*item, command); });
    for (PlateItem* item : items) {
        switch (command) {
        case kItemSolid:
            item->SetFilled(value);
            break;
        case kItemDashed:
            item->SetDashed(value);
            break;
        case kItemBold:
            item->SetBold(value);
            break;
        case kItemShowSize:
            item->SetShowValue(value);
            break;
        // Spacing is expressed in line widths: a bold width of 2 and a line width of 0.5 give 4.
        // An item without a plate, or a line width of 0, gets 1 and so avoids a division by zero.
        // Switching off stores 0, which ItemHas reads as not double.
        case kItemDouble: {
            double spacing = 0;
            if (value) {
                const PlateCore* plate = item->GetPlate();
                const double line = plate != nullptr ? plate->Plate().GetPropLineWid() : 0;
                spacing = line != 0 ? plate->Plate().GetPropBoldWid() / line : 1;
            }
            item->SetSpacing(spacing);
            break;
        }
        case kSpotSetRf:
            item->Face().SetDistanceToBase(distance);
            break;
        // The item is not touched again in this function after Delete, and ContextCommonItemMenu
        // goes on to use only the plates.
        case kItemDelete:
            item->Delete();
            break;
        case kItemRemoveCustom:
            item->SetCustomPict(nullptr);
            break;
        default:
            break;
        }
    }
    // Handled outside the loop because the dialog receives all the faces in a single call, and
    // only if there is a page to work on.
    if (command == kItemCustom && page != nullptr) {
        std::vector<PlateItemBase*> faces;
        for (PlateItem* item : items)
            faces.push_back(&item->Face());
        ZvServices::Dialogs()->GetPlateItemsCustomPict(*page, faces);
    }
}

void ContextCommonItemMenu(const ZvSelection& selection, CommandNumber command)
{
    const std::vector<PlateCore*> plates = GetZVPlateBaseSet(selection);
    std::vector<PlateItem*> items;
    std::set<double> distances;
    for (const PlateCore* plate : plates)
        LoadItemsAndSizes(*plate, items, distances);
    // The smallest distance is passed, or 0 without items; ContextPlateItemMenu reads it only for
    // kSpotSetRf.
    ContextPlateItemMenu(command, selection.GetObjectsPage(), items, distances.empty() ? 0 : *distances.begin());
    for (PlateCore* plate : plates)
        Changed(*plate);
}

void ContextTLCSpotMenu(const ZvSelection& selection, CommandNumber command)
{
    const std::vector<ZVTLCPlateObject*> plates = PlatesOfKindOnPage<ZVTLCPlateObject>(selection);
    std::vector<PlateItem*> items;
    std::set<double> distances;
    for (const ZVTLCPlateObject* plate : plates)
        LoadItemsAndSizes(*plate, items, distances);
    // The field opens with the lowest distance among the chosen spots: 0.2 for spots at 0.2 and
    // 0.5. On OK, all of them get the one value entered, which the dialog limits to 0 through 1.
    double value = distances.empty() ? 0 : *distances.begin();
    if (!AskForValue(Rsrc_GetString(106, "", "", "", ""), Rsrc_GetString(107, "", "", "", ""), value, true))
        return;
    ContextPlateItemMenu(command, selection.GetObjectsPage(), items, value);
    for (ZVTLCPlateObject* plate : plates)
        Changed(*plate);
}

void ContextGEPBandMenu(const ZvSelection& selection, CommandNumber)
{
    const std::vector<ZVGEPPlateObject*> plates = PlatesOfKindOnPage<ZVGEPPlateObject>(selection);
    std::vector<PlateItem*> items;
    std::set<double> distances;
    for (const ZVGEPPlateObject* plate : plates)
        LoadItemsAndSizes(*plate, items, distances);
    // With no bands chosen, the dialog is not shown at all.
    if (items.empty())
        return;
    double value = distances.empty() ? 0 : *distances.begin();
    // GetValue is read as a power of ten, so 2 is offered as 100 kDa. SetSize below takes the mass
    // itself, so the entry is not converted back. The distance from the line before remains only
    // if the first item is not a GelBand.
    if (const auto* band = dynamic_cast<const GelBand*>(items.front()))
        value = std::pow(10.0, band->GetValue());
    if (!AskForValue("Band size", "Enter the desired mass (kDa):", value, false))
        return;
    for (PlateItem* item : items)
        if (auto* band = dynamic_cast<GelBand*>(item))
            band->SetSize(value);
    for (ZVGEPPlateObject* plate : plates)
        Changed(*plate);
}

// ---- check marks ----

SelectionResult SelectIfZVPlateShowingProperty(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    const ZvSelection* selection = Active(visitor);
    if (selection == nullptr)
        return {status, 0};
    std::set<bool> values;
    for (const ZVGEPPlateObject* plate : PlatesOfKindOnPage<ZVGEPPlateObject>(*selection)) {
        // kShowMass gives 1190 - 1189 + 1 = 2, the unit that its command sets. One plate on unit 2
        // and another on unit 1 add both true and false, which yields mark 1.
        if (command == kShowLog || command == kShowMass || command == kShowDistance)
            values.insert(plate->GetScaleUnit() == static_cast<int>(command - kShowLog + 1));
        else if (command == kToggleLaneLabels)
            for (const PlateLaneBase* lane : plate->Lanes()) {
                // Labels are read lane by lane, so a single plate with labels on only some lanes
                // already gives the mixed mark.
                if (const auto* gel = dynamic_cast<const GEPLane*>(lane))
                    values.insert(gel->GetShowLabel());
            }
        else
            InsertCommonProperty(*plate, command, values);
    }
    // For the origin, solvent front and side tick commands only TLC plates add values, so gel
    // plates in the same selection do not turn a full mark into a mixed one.
    for (const ZVTLCPlateObject* plate : PlatesOfKindOnPage<ZVTLCPlateObject>(*selection)) {
        if (command == kToggleOrigin)
            values.insert(plate->GetShowOrigin());
        else if (command == kToggleSolventFront)
            values.insert(plate->GetShowSolventFront());
        else if (command == kToggleSideTicks)
            values.insert(plate->GetShowScale());
        else
            InsertCommonProperty(*plate, command, values);
    }
    return {status, StateOf(values)};
}

SelectionResult SelectIfSelectedPlateItemHasProperty(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    const ZvSelection* selection = Active(visitor);
    if (selection == nullptr)
        return {status, 0};
    // Stays empty for commands other than the five style toggles, which gives mark 0. Mark 2 is
    // the state in which ContextPlateItemMenu would switch the property off.
    std::set<bool> values;
    for (const PlateCore* plate : GetZVPlateBaseSet(*selection))
        for (const PlateItem* item : ChosenItems(*plate))
            if (command == kItemSolid || command == kItemDashed || command == kItemBold || command == kItemDouble ||
                command == kItemShowSize)
                values.insert(ItemHas(*item, command));
    return {status, StateOf(values)};
}

// ---- enable tests ----

EnableStatus EnableIfTLCPlateSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = Active(visitor);
    return selection != nullptr && !selection->RefreshCachedTLCPlates().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfGEPPlateSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = Active(visitor);
    return selection != nullptr && !selection->RefreshCachedGEPPlates().empty() ? kEnabled : kDisabled;
}

// Comparing with kEnabled alone is enough, as both tests called here return either kEnabled or
// kDisabled.
EnableStatus EnableIfPlateSelected(EnableVisitor* visitor)
{
    return EnableIfTLCPlateSelected(visitor) == kEnabled || EnableIfGEPPlateSelected(visitor) == kEnabled ? kEnabled
                                                                                                          : kDisabled;
}

EnableStatus EnableIfPlateItemSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = Active(visitor);
    if (selection == nullptr)
        return kDisabled;
    // One plate with a chosen spot or band is enough; the others need not have any.
    for (const PlateCore* plate : GetZVPlateBaseSet(*selection))
        if (IsSpotOrBandSelected(*plate))
            return kEnabled;
    return kDisabled;
}

EnableStatus EnableIfGEPPlateItemSelected(EnableVisitor* visitor)
{
    // Needed because TestCallback is called on the visitor directly, without the null check that
    // Active would provide.
    if (visitor == nullptr)
        return kDisabled;
    return visitor->TestCallback(EnableIfGEPPlateSelected) == kEnabled &&
            visitor->TestCallback(EnableIfPlateItemSelected) == kEnabled
        ? kEnabled
        : kDisabled;
}

namespace {
bool EnabledAnswer(EnableStatus status) { return status == kEnabled || status == kEnabledUncached; }
}  // namespace

EnableStatus EnableIfPlateIsOnlySelection(EnableVisitor* visitor)
{
    // A non-null selection also proves that the visitor is not null, so the TestCallback calls
    // below need no check of their own.
    const ZvSelection* selection = Active(visitor);
    if (selection == nullptr)
        return kDisabled;
    // The selection must hold one object in total and that object must be the plate. A plate with
    // a text beside it has a count of 2 and is refused.
    if (EnabledAnswer(visitor->TestCallback(EnableIfTLCPlateSelected)) &&
        selection->RefreshCachedTLCPlates().size() == 1 && selection->Count() == 1)
        return kEnabled;
    if (EnabledAnswer(visitor->TestCallback(EnableIfGEPPlateSelected)) &&
        selection->RefreshCachedGEPPlates().size() == 1 && selection->Count() == 1)
        return kEnabled;
    return kDisabled;
}

EnableStatus EnableIfPlateLaneIsOnlySelection(EnableVisitor* visitor)
{
    if (visitor == nullptr)
        return kDisabled;
    // A refusal is passed on exactly as the callback gave it, not replaced by kDisabled.
    const EnableStatus only = visitor->TestCallback(EnableIfPlateIsOnlySelection);
    if (!EnabledAnswer(only))
        return only;
    const ZvSelection* selection = Active(visitor);
    if (selection == nullptr)
        return kDisabled;
    const std::vector<PlateCore*> plates = GetZVPlateBaseSet(*selection);
    // The list can be empty even after the test above, because it drops plates whose cast fails;
    // front() depends on this check.
    if (plates.size() != 1 || selection->Count() != 1)
        return kDisabled;
    const PlateCore& plate = *plates.front();
    const SubIndex& selected = plate.Plate().GetSelectedSet();
    if (!selected.HasNumbers())
        return kDisabled;
    // Every selected sub-index must belong to a lane; a single one without a lane number disables
    // the command.
    for (const int s : selected.Numbers())
        if (plate.GetLaneNumFromSubIndex(s) < 0)
            return kDisabled;
    return kEnabled;
}

// Sub-selected lanes do not count: only sub-selected items, or every item of a plate without a
// sub-selection.
EnableStatus EnableIfCustomPlateItemSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = Active(visitor);
    if (selection == nullptr)
        return kDisabled;
    for (const PlateCore* plate : GetZVPlateBaseSet(*selection)) {
        const SubIndex& selected = plate->Plate().GetSelectedSet();
        if (selected.HasNumbers()) {
            for (const int s : selected.Numbers())
                if (const PlateItem* item = plate->ItemFromSubIndex(s); item && item->GetCustomPict())
                    return kEnabled;
            // A plate with a sub-selection is judged by that alone. Without this step, a custom
            // picture on an item that is not selected would enable the command.
            continue;
        }
        for (const PlateLaneBase* lane : plate->Lanes())
            for (const PlateItem* item : lane->Items())
                if (item->GetCustomPict())
                    return kEnabled;
    }
    return kDisabled;
}

}  // namespace contextmenu
