// The context menu's entry: locating the click, adjusting the selection, choosing the usage,
// showing the menu and running the chosen command; and completing the menu afterwards.

#include "ContextMenus.h"

#include "CarbonMenus.h"
#include "CommandDispatch.h"
#include "ContextCommands.h"
#include "ContextSpelling.h"
#include "CwAlert.h"
#include "CwPortBase.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "GuiMenus.h"
#include "LassoSubselections.h"
#include "Page.h"
#include "SavedUndoRecord.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectSet.h"
#include "ZVObjectTag.h"
#include "ZVPlasmidMap.h"
#include "ZVPlateBase.h"
#include "ZVSpline.h"
#include "ZVStoichiometryGrid.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvContextMenuService.h"
#include "ZvGuiModelService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "compatMenus.h"

#include <map>
#include <memory>

namespace {

constexpr std::int16_t kUserCancelled = -128;
// With this tool current, HandleCompletedContextMenu leaves the selection and the undo record as
// they are.
constexpr std::int32_t kEntrySelectionTool = 6;
// Context menus nest their submenus this deep at most.
constexpr int kMenuLevels = 4;

// Set by PrepareContextClick and cleared by HandleCompletedContextMenu. In between, commands read
// it through GetContextMenuPage; the click point beside it is not cleared and keeps the last
// value.
Page* sPageClickedIn = nullptr;
qk::PointTemplate3D<double> sLastClickPoint;

// What the entry saved of a document's selection for the context menu it shows.
struct PendingMenu {
    ZVObjectSet<ZVObject*> lasso;
    SubselectionSet subselections;
};
// One entry per document, keyed by a pointer that is not owned. PrepareContextClick writes it and
// HandleCompletedContextMenu removes it, so its presence also says that a menu is still to be
// completed.
std::map<Document*, PendingMenu> sPending;

class GuiContextGuard {
public:
    // The initializer reads the current context before the body replaces it, and the destructor
    // puts it back on every way out of the scope. Copying is deleted because a copy would restore
    // it a second time.
    explicit GuiContextGuard(const std::shared_ptr<ToolbarContext::Context>& context)
        : m_previous(ZvServices::GuiModel()->SGetCurrentContext())
    {
        ZvServices::GuiModel()->SSetCurrentContext(context);
    }
    ~GuiContextGuard() { ZvServices::GuiModel()->SSetCurrentContext(m_previous); }
    GuiContextGuard(const GuiContextGuard&) = delete;
    GuiContextGuard& operator=(const GuiContextGuard&) = delete;

private:
    std::shared_ptr<ToolbarContext::Context> m_previous;
};

// All four edges count as inside, and z is ignored.
bool Inside(const ZVObject::Rect& rect, const qk::PointTemplate3D<double>& point)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

// Sub-objects above 255 of a plate are its spots and bands.
bool IsPlateItem(const SubIndex& selected) { return selected.HasNumbers() && *selected.Numbers().rbegin() > 255; }

bool Lassoed(const ZVObject* object) { return object->GetSelectedSet().IsAll(); }
bool HasSubselection(const ZVObject* object) { return object->GetSelectedSet().HasNumbers(); }
bool AnyLasso(const ZVObject* object) { return !object->GetSelectedSet().IsNothing(); }

// Prefers the hit the document already knows, then an atom at the point, then any object or tag. A
// known hit on another page is dropped, since the menu acts on the clicked page.
ZVObject* HitObject(Document& document, Page& page, const qk::PointTemplate3D<double>& point)
{
    ZVObject* candidate = document.GetObjectHit();
    if (candidate != nullptr && candidate->GetPage() != &page)
        candidate = nullptr;
    if (candidate == nullptr)
        candidate = page.FindZVAtom(point, nullptr);
    if (candidate == nullptr)
        return page.FindObjectOrTag(point, nullptr);
    // An object that prefers its tags gives way to a tag at the point, but only to one it owns; a
    // neighbour's tag lying there doesn't take the click.
    if (candidate->PreferToHitTags())
        if (auto* tag = dynamic_cast<ZVObjectTag*>(page.FindObjectOrTag(point, nullptr)))
            if (tag->GetOwner() == candidate)
                return tag;
    return candidate;
}

// Editing ends before the selection is cleared, so the text being edited is closed while it is
// still the page's current title.
void EndEditingAndClear(Document& document, Page& page)
{
    if (page.AllObjects().GetTitleBeingEdited() != nullptr)
        page.EndEditing();
    document.NothingLassoed();
}

// Rule by rule, the clicked thing becomes what the commands act on; false when the selection
// was replaced.
bool AdjustSelection(Document& document, Page& page, ZVObject* hit, const ZVText* edited)
{
    if (hit == nullptr)
        return true;
    ZVObject* target = nullptr;
    ZVSpline* current = page.AllObjects().GetCurSpline();
    // A click on a spline other than the current one makes it the target even if it has a
    // selection; a click on the current one changes nothing. Any other object becomes the target
    // only if no part of it is selected and it isn't the text being edited.
    if (current != nullptr && dynamic_cast<ZVSpline*>(hit) != nullptr) {
        if (hit == current)
            return true;
        current->ModifiedBounds();
        target = hit;
    } else if (!AnyLasso(hit) && hit != edited) {
        target = hit;
    } else {
        return true;
    }
    // A target that is already selected in whole or part is left so, which keeps a larger
    // selection intact when the user clicks inside it.
    if (target == current || Lassoed(target) || HasSubselection(target))
        return true;
    EndEditingAndClear(document, page);
    target->SetLassoed(true);
    page.ModifiedLasso();
    if (CwPortBase* port = document.GetPort())
        port->InvalAll();
    return false;
}

// Picks the menu by the first rule that matches, so the order is the priority: a document that
// can't be written, then groups and mixed selections, then the kind of object hit, and finally the
// empty page.
std::string UsageOf(Document& document, Page* page, ZVObject* hit, const ZVText* edited, bool hadLasso, bool kept)
{
    if (document.SetWritable(nullptr) != 0)
        return "moleculeClick";
    if (page != nullptr) {
        const ZvLassoedOnly& lassoed = page->LassoedOnly();
        for (ZVGroupLikeThing* group : lassoed.RefreshCachedGroups())
            if (group->IsGroup() && group->IsIntegral())
                return "mixedSelectionClick";
        // Needs a selection from before the click that AdjustSelection didn't replace. Groups are
        // taken off the count so that a group isn't counted as an item of its own: 3 items with 1
        // group leave 2 and qualify, 2 with 1 group leave 1 and don't. The click must also lie
        // within the lasso.
        if (hadLasso && kept && lassoed.OneLabel() == nullptr) {
            const int grouping = static_cast<int>(lassoed.RefreshCachedGroups().size());
            if (lassoed.GetNumItemsLassoed() - grouping >= 2 && lassoed.PointInLasso(sLastClickPoint))
                return "mixedSelectionClick";
        }
    }
    // The specific kinds are tested ahead of ZVGraphic near the end, so the general menu can't
    // take a click for which a specific one exists.
    if (dynamic_cast<ZVSpline*>(hit))
        return "splineClick";
    if (dynamic_cast<ZVArrow*>(hit))
        return "arrowClick";
    if (dynamic_cast<ZVBracket*>(hit))
        return "bracketClick";
    if (dynamic_cast<ZVTable*>(hit))
        return "tableClick";
    if (auto* plate = dynamic_cast<ZVTLCPlate*>(hit))
        return IsPlateItem(plate->GetSelectedSet()) ? "TLCSpot_Click" : "TLC_Click";
    if (auto* plate = dynamic_cast<ZVGEPPlate*>(hit)) {
        const SubIndex& selected = plate->GetSelectedSet();
        const int first = selected.HasNumbers() && !selected.IsAll() ? *selected.Numbers().begin() : -1;
        // If the first selected number belongs to a lane label, neither plate menu is returned and
        // the later tests decide.
        if (first < 0 || plate->GetLaneLabelFromSubIndex(first) == nullptr)
            return IsPlateItem(selected) ? "GEPBand_Click" : "GEP_Click";
    }
    if (dynamic_cast<ZVStoichiometryGrid*>(hit))
        return "stoichiometryGridClick";
    if (dynamic_cast<ZVPlasmidMap*>(hit))
        return "plasmidMapClick";
    if (dynamic_cast<ZVBond*>(hit))
        return "bondClick";
    if (auto* atom = dynamic_cast<ZVAtom*>(hit)) {
        // Residues are tested before labels, so a labelled residue still gets the biopolymer menu.
        if (atom->IsResidue())
            return "biopolymerClick";
        return atom->IsLabeled() ? "atomLabelClick" : "atomClick";
    }
    if (auto* text = dynamic_cast<ZVText*>(hit))
        return text == edited ? "editingTextClick" : "textClick";
    // While a text is being edited, a click within its bounds that hits no object still counts as
    // a click on the text.
    if (hit == nullptr && edited != nullptr && Inside(edited->GetBounds(), sLastClickPoint))
        return "editingTextClick";
    if (dynamic_cast<ZVGraphic*>(hit))
        return "drawObjectClick";
    return hit == nullptr ? "documentClick" : "objectClick";
}

// The provider of the context-menu slot.
class ContextMenuProvider : public ZvContextMenuService {
public:
    Page* GetContextMenuPage() override { return sPageClickedIn; }
    void HandleCompletedContextMenu(Document& document) override { ::HandleCompletedContextMenu(document); }
    std::int16_t ContextMenu(Document* document, std::int16_t x, std::int16_t y, void* toolbar, void* popper) override
    {
        // The void pointers must have been made from exactly ZvToolBar* and PopupMenuPopper*,
        // since static_cast can't check them.
        return ::ContextMenu(document, {x, y, 0}, static_cast<ZvToolBar*>(toolbar),
                             static_cast<PopupMenuPopper*>(popper));
    }
    short ContextMenu(Document& document, short x, short y) override
    {
        return ::ContextMenu(&document, {x, y, 0}, nullptr, nullptr);
    }
    // Builds the menu without showing it or running anything; the caller shows it and passes the
    // choice to RunContextCommand, which also completes the menu. A returned menu carries a
    // reference that the caller must release.
    compat::MenuRef ContextMenuToShow(Document& document, std::int16_t x, std::int16_t y) override
    {
        NSMenuPopupMenuPopper popper;
        if (::ContextMenu(&document, {x, y, 0}, nullptr, &popper) != 0)
            return nullptr;
        compat::MenuRef menu = popper.GetMenu();
        if (compat::CountMenuItems(menu) == 0) {
            // Gives back the reference that GetMenu added; the popper's destructor releases its
            // own.
            compat::ReleaseMenu(menu);
            return nullptr;
        }
        return menu;
    }
    void RunContextCommand(Document& document, CommandNumber command) override
    {
        ::RunContextCommand(document, command);
    }
    qk::PointTemplate3D<double> GetContextClickPoint() override { return sLastClickPoint; }
};

}  // namespace

NSMenuPopupMenuPopper::NSMenuPopupMenuPopper()
{
    compat::CreateNewMenu(0, compat::kMenuAttrCondenseSeparators, m_menu);
}

NSMenuPopupMenuPopper::~NSMenuPopupMenuPopper()
{
    if (m_menu)
        compat::ReleaseMenu(m_menu);
}

// Adds a reference for the caller, so the menu outlives the popper, whose destructor releases the
// one it holds.
compat::MenuRef NSMenuPopupMenuPopper::GetMenu() const
{
    if (m_menu)
        compat::RetainMenu(m_menu);
    return m_menu;
}

CommandNumber NSMenuPopupMenuPopper::PopUpMenuSelect(GUIVisitor* visitor, const std::string& usage, bool& runCommand)
{
    // Set before the early returns, so ContextMenu runs no command even when there is no menu
    // description. The 0 returned here is no choice by the user; the menu has only been filled.
    runCommand = false;
    auto* enabler = dynamic_cast<EnableVisitor*>(visitor);
    const std::shared_ptr<ToolbarContext::XMLMenu> description = ToolbarContext::XMLMenu::SGetMenuForUsage(usage);
    if (!description || !m_menu || !enabler)
        return 0;
    ToolbarContext::CarbonMenuWrapper wrapper(m_menu, description, 0, false);
    wrapper.Build(enabler);
    wrapper.Accept(*enabler, kMenuLevels);
    return 0;
}

CommandNumber PopUpUsageMenu(EnableVisitor& visitor, const std::string& usage, qk::PointTemplate3D<short> global)
{
    const std::shared_ptr<ToolbarContext::XMLMenu> description = ToolbarContext::XMLMenu::SGetMenuForUsage(usage);
    if (!description)
        return 0;
    compat::MenuRef menu = nullptr;
    if (compat::CreateNewMenu(0, compat::kMenuAttrCondenseSeparators, menu) != compat::noErr || menu == nullptr)
        return 0;
    CommandNumber command = 0;
    {
        ToolbarContext::CarbonMenuWrapper wrapper(menu, description, 0, false);
        wrapper.Build(&visitor);
        wrapper.Accept(visitor, kMenuLevels);
        // The vertical coordinate comes before the horizontal one in this call.
        command = compat::PopUpMenuCommand(menu, global.y, global.x, 1);
    }
    compat::ReleaseMenu(menu);
    return command;
}

Page* GetContextMenuPage() { return sPageClickedIn; }
const qk::PointTemplate3D<double>* GetContextClickPoint() { return &sLastClickPoint; }

// Records the click, finds the object, saves the selection, adjusts it and picks the usage. The
// order matters: saving after AdjustSelection would store the new selection instead of the one the
// user had.
ContextClick PrepareContextClick(Document& document, const qk::PointTemplate3D<double>& pagePoint)
{
    sPageClickedIn = document.GetMainPage();
    sLastClickPoint = {pagePoint.x, pagePoint.y, 0};
    Page* page = sPageClickedIn;
    ZVObject* hit = nullptr;
    // Fetched before AdjustSelection, which may end the editing. UsageOf still needs to know which
    // text was being edited at the time of the click.
    const ZVText* edited = page != nullptr ? page->AllObjects().GetTitleBeingEdited() : nullptr;
    if (!document.IsViewOnly() && page != nullptr) {
        hit = HitObject(document, *page, sLastClickPoint);
        // A click into the label being edited counts as a click on that text.
        if (auto* atom = dynamic_cast<ZVAtom*>(hit); atom != nullptr && atom->GetLabel() != nullptr &&
            atom->GetLabel() == edited && Inside(edited->GetBounds(), sLastClickPoint))
            hit = atom->GetLabel();
    }
    bool hadLasso = false;
    if (page != nullptr) {
        PendingMenu& pending = sPending[&document];
        // Clears anything left from an earlier menu that was never completed. The entry exists
        // even when nothing was selected, so HandleCompletedContextMenu still finds it and cleans
        // up.
        pending = {};
        if (page->LassoedOnly().GetNumItemsLassoed() > 0) {
            pending.lasso = page->LassoedOnly().RefreshCachedAllSelectableObjects();
            SaveLassoedSubselections(pending.subselections, *page, false);
            hadLasso = true;
        }
    }
    bool kept = true;
    if (page != nullptr && hit != nullptr)
        kept = AdjustSelection(document, *page, hit, edited);
    ContextClick click{UsageOf(document, page, hit, edited, hadLasso, kept), hit};
    // These usages offer the generic labels, so the list has to be published before the menu is
    // built from it. The spelling suggestions below follow the same order.
    if (click.usage == "atomClick" || click.usage == "atomLabelClick" || click.usage == "mixedSelectionClick")
        contextmenu::SetContextGenericsMenu(&document);
    if (click.usage == "editingTextClick" && page != nullptr)
        contextmenu::UpdateSuggestedSpellingsArray(page->GetTextEditor());
    return click;
}

// Second half of a click, after PrepareContextClick has set the page. The completion at the end
// runs whether or not a command could be carried out.
void RunContextCommand(Document& document, CommandNumber command)
{
    Page* page = sPageClickedIn;
    if (page != nullptr && ZvServices::View()->DocumentExists(document)) {
        CommandStatus status = 0;
        // While a text is being edited the command acts on that text alone; otherwise it acts on
        // the page's selection.
        if (ZVText* edited = page->AllObjects().GetTitleBeingEdited()) {
            const ZvSpecificObject caption(edited);
            status = HandleCommand(command, caption);
        } else {
            status = HandleCommand(command, page->LassoedOnly());
        }
        ErrCheck(kStopAlert, status, &document);
    }
    HandleCompletedContextMenu(document);
}

std::int16_t ContextMenu(Document* document, qk::PointTemplate3D<short> global, ZvToolBar* toolbar,
                         PopupMenuPopper* popper)
{
    if (document == nullptr && toolbar == nullptr)
        return kUserCancelled;
    if (document == nullptr) {
        // Palettes show their own menu; the click starts no context menu here.
        sPageClickedIn = nullptr;
        ZvServices::Shell()->App_InvalMenus();
        return 0;
    }
    // Stays in force until the function returns, so the menu and the command both run in this
    // document's context.
    const GuiContextGuard guard(ZvServices::GuiModel()->GetAssociatedGUIContext(*document));
    CwPortBase* port = document->GetPort();
    qk::PointTemplate3D<double> pagePoint;
    if (port != nullptr) {
        // The point is converted in two steps, from global to port coordinates and then by the
        // page's scale to the internal coordinates used for hit testing.
        const qk::PointTemplate3D<long> local = port->GlobalToCurPoint({global.x, global.y, 0});
        const Page* main = document->GetMainPage();
        if (main != nullptr && main->GetScale() != nullptr)
            pagePoint = {main->GetScale()->CurToInternXCoord(local.x), main->GetScale()->CurToInternYCoord(local.y), 0};
    }
    const ContextClick click = PrepareContextClick(*document, pagePoint);
    // Running the command is the default; a popper can switch it off, as NSMenuPopupMenuPopper
    // does, and the menu then stays pending.
    bool run = true;
    CommandNumber command = 0;
    {
        // The block ends the visitor's life before the command runs, since the command may change
        // or remove the objects the visitor refers to.
        EnableVisitor visitor(document, sPageClickedIn, click.hit, sLastClickPoint);
        if (popper != nullptr)
            command = popper->PopUpMenuSelect(&visitor, click.usage, run);
        else if (port != nullptr)
            command = PopUpUsageMenu(visitor, click.usage, global);
    }
    if (run)
        RunContextCommand(*document, command);
    return 0;
}

// Completes a menu at most once: the entry is erased early, so a second call finds nothing and
// returns without touching the selection or the page.
void HandleCompletedContextMenu(Document& document)
{
    const auto found = sPending.find(&document);
    if (found == sPending.end())
        return;
    // Moved out before the erase, which destroys the stored entry while its contents are still
    // needed below.
    PendingMenu pending = std::move(found->second);
    sPending.erase(found);
    // The document is looked up again because the command may have closed it.
    if (ZvServices::Tools()->GetCurrentTool() != kEntrySelectionTool && ZvServices::View()->DocumentExists(document)) {
        document.NothingLassoed();
        if (SavedUndoRecord* record = document.GetUndoRecord()) {
            // Undoing the command lassoes again what was lassoed before the click.
            const_cast<ZVObjectSet<ZVObject*>&>(record->LassoedObjects()) = pending.lasso;
            RestoreLassoedSubselections(pending.subselections);
        }
        if (CwPortBase* port = document.GetPort())
            port->InvalRect(document.GetDrawingPaneRect());
    }
    sPageClickedIn = nullptr;
    ZvServices::Shell()->App_InvalMenus();
    if (document.GetObjectHit() != nullptr)
        ZvServices::View()->UpdateObjectHit(document, nullptr, false, false);
}

std::shared_ptr<ZvContextMenuService> MakeContextMenuProvider() { return std::make_shared<ContextMenuProvider>(); }
