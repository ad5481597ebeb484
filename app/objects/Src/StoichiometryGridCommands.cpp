/*
 * Connects the stoichiometry grid to menus, mouse and reactions service.
 * RegisterStoichiometryGridCommands pairs command numbers with enable tests and handlers; the
 * tests read the visitor's active selection, while the context handler reads the page's lassoed
 * objects and passes one cell code to the grid object. A code combines a row and a column, taken
 * apart by StoichiometryRowOf and StoichiometryColumnOf, and -1 stands for no cell. A press or
 * drag yields a StoichiometryGridTracker, which resizes a column with undo off and records one
 * undo step at the end. The service methods forward to ZVStoichiometryGridObject or to free
 * functions.
 */
#include "StoichiometryGridCommands.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "InputPolling.h"
#include "Page.h"
#include "RxnInterpreter.h"
#include "StoichiometryGrid.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <cmath>

namespace {

constexpr std::int32_t kGridSelectionTool = 6;

enum : CommandNumber {
    kAnalyzeStoichiometry = 367,
    kHideRow = 1536,
    kHideColumn = 1537,
    kShowAll = 1538,
    kSetLimiting = 1539,
    kSelectBasis = 1540,
};

// Two statuses count as enabled, so a test built on another compares through this and not with
// kEnabled alone.
bool IsEnabled(EnableStatus status) { return status == kEnabled || status == kEnabledUncached; }

ZVStoichiometryGridObject* GridObject(ZVStoichiometryGrid* grid)
{
    // The cast gives null both for a null pointer and for a grid of another class, so callers need
    // one check for the two cases.
    return dynamic_cast<ZVStoichiometryGridObject*>(grid);
}

// The one grid of the selection, or null.
ZVStoichiometryGridObject* OnlyGrid(const ZvSelection& selection)
{
    const ZVObjectSet<ZVStoichiometryGrid*>& grids = selection.RefreshCachedStoichiometryGrids();
    // Two or more grids give null just as none does, because the callers act on a single grid and
    // have no rule for choosing among several.
    return grids.size() == 1 ? GridObject(*grids.begin()) : nullptr;
}

// The tests built on another: its answer, and the active selection when that answer enables.
struct FirstAnswer {
    EnableStatus status;
    const ZvSelection* selection;
};

FirstAnswer AskFirst(EnableVisitor* visitor, EnableCallback first)
{
    if (visitor == nullptr)
        return {kDisabled, nullptr};
    const EnableStatus status = visitor->TestCallback(first);
    // A refusal leaves the selection null, so callers look at the status before they look at the
    // pointer.
    return {status, IsEnabled(status) ? visitor->GetActiveSelection(true) : nullptr};
}

}  // namespace

// ---- enable tests ----

EnableStatus EnableIfAStoichiometryGridSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection == nullptr)
        return kDisabled;
    return selection->RefreshCachedStoichiometryGrids().empty() ? kDisabled : kEnabled;
}

EnableStatus EnableIfASingleStepReactionSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    // Without a selected arrow there is no reaction to read, so the interpreter is not asked for.
    if (selection == nullptr || selection->RefreshCachedArrows().empty())
        return kDisabled;
    const RxnInterpreter* interpreter = selection->GetRxnInterpreter();
    if (interpreter == nullptr)
        return kDisabled;
    const std::vector<RxnScheme>& schemes = interpreter->GetSchemes();
    // One scheme with one step is required: a scheme of two steps, or two schemes of one step
    // each, disables the command. The check also makes the front() calls below valid, since
    // front() on an empty vector is undefined.
    if (schemes.size() != 1 || schemes.front().steps.size() != 1)
        return kDisabled;
    const RxnReactionStep& step = *schemes.front().steps.front();
    return step.reactants.empty() || step.products.empty() ? kDisabled : kEnabled;
}

EnableStatus EnableIfAStoichiometryItemSelected(EnableVisitor* visitor)
{
    const auto [first, selection] = AskFirst(visitor, EnableIfAStoichiometryGridSelected);
    if (!IsEnabled(first))
        return first;
    if (selection == nullptr || selection->Count() != 1)
        return kDisabled;
    const ZVStoichiometryGridObject* grid = OnlyGrid(*selection);
    if (grid == nullptr)
        return kDisabled;
    // One qualifying code is enough. Codes below 256 and codes with row 0 do not count as an item;
    // HideRow refuses row 0 as well.
    for (const int code : grid->GetSelectedSet().Numbers())
        if (code >= 256 && StoichiometryRowOf(code) != 0)
            return kEnabled;
    return kDisabled;
}

EnableStatus EnableIfStoiciometryGridBasisEnableable(EnableVisitor* visitor)
{
    const auto [first, selection] = AskFirst(visitor, EnableIfAStoichiometryGridSelected);
    if (!IsEnabled(first) || selection == nullptr)
        return first;
    const ZVStoichiometryGridObject* grid = OnlyGrid(*selection);
    // Exactly one object and one cell, because SelectLinkedObject takes a single code. The size
    // test also ensures that begin() below can be dereferenced.
    if (grid == nullptr || selection->Count() != 1 || grid->GetSelectedSet().Numbers().size() != 1)
        return kDisabled;
    const CReactionComponent* column =
        grid->GetComponent(StoichiometryColumnOf(*grid->GetSelectedSet().Numbers().begin()));
    if (column == nullptr || column->m_isHeader)
        return kDisabled;
    // Handing on the first answer, and not a plain kEnabled, keeps kEnabledUncached from turning
    // into kEnabled on the way up.
    return first;
}

// Narrows the basis test, which itself narrows the grid test, so a refusal at either level comes
// back unchanged. What is added is that each selected cell must lie in a reactant column: a cell
// in a product column disables the command.
EnableStatus EnableIfStoichiometryGridSetLimitingEnableable(EnableVisitor* visitor)
{
    const auto [first, selection] = AskFirst(visitor, EnableIfStoiciometryGridBasisEnableable);
    if (!IsEnabled(first) || selection == nullptr)
        return first;
    const ZVObjectSet<ZVStoichiometryGrid*>& grids = selection->RefreshCachedStoichiometryGrids();
    const ZVStoichiometryGridObject* grid = grids.empty() ? nullptr : GridObject(*grids.begin());
    if (grid == nullptr)
        return kDisabled;
    for (const int code : grid->GetSelectedSet().Numbers()) {
        const CReactionComponent* column = grid->GetComponent(StoichiometryColumnOf(code));
        if (column == nullptr || !column->IsReactant())
            return kDisabled;
    }
    return first;
}

// ---- commands ----

void CreateStoichiometryGrid(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    if (page == nullptr)
        return;
    ZVStoichiometryGrid* grid = page->MakeZVStoichiometryGrid(-1);
    if (grid == nullptr)
        return;
    // The old lasso is dropped and the list of new objects emptied first, so that the grid ends up
    // as the only entry in that list.
    page->NothingLassoed();
    if (Document* document = page->GetDocument()) {
        document->NewObjects().clear();
        document->AddNewObject(grid);
    }
    grid->ModifiedBounds();
}

void ContextStoichiometryGridMenu(const ZvSelection& selection, CommandNumber command)
{
    Page* page = selection.GetPage();
    if (page == nullptr)
        return;
    const ZvLassoedOnly& lassoed = page->LassoedOnly();
    ZVStoichiometryGridObject* grid = OnlyGrid(lassoed);
    // The item count is checked too, since one grid lassoed beside other objects would still give
    // OnlyGrid a result.
    if (grid == nullptr || lassoed.GetNumItemsLassoed() != 1)
        return;
    const std::set<int>& codes = grid->GetSelectedSet().Numbers();
    // The set is ordered, so with several cells selected the lowest code is used. An empty set
    // gives -1, which HideRow, HideColumn and SelectLinkedObject ignore and SetLimitingReactant
    // refuses as below 256; ShowAll needs no code.
    const int code = codes.empty() ? -1 : *codes.begin();
    switch (command) {
    case kHideRow:
        grid->HideRow(code);
        break;
    case kHideColumn:
        grid->HideColumn(code);
        break;
    case kShowAll:
        grid->ShowAll();
        break;
    case kSetLimiting:
        grid->SetLimitingReactant(code);
        break;
    case kSelectBasis:
        grid->SelectLinkedObject(code);
        break;
    default:
        break;
    }
}

void RegisterStoichiometryGridCommands()
{
    CommandStash& stash = CommandStash::Instance();
    // Listed, so that the tests built on them ask each once per enabling pass.
    for (EnableCallback callback : {EnableIfAStoichiometryGridSelected, EnableIfStoiciometryGridBasisEnableable})
        stash.Add(callback);
    // Each handler registers itself and lives as long as the program.
    new VoidCommandHandlerWhichobj(kAnalyzeStoichiometry, "analyzeStoichiometry", CreateStoichiometryGrid,
                                   EnableIfASingleStepReactionSelected, nullptr);
    // These commands share one handler, which tells them apart by number: a row added here needs a
    // case in ContextStoichiometryGridMenu, or the command does nothing.
    const struct {
        CommandNumber command;
        const char* name;
        EnableCallback enable;
    } context[] = {
        {kHideRow, "hideStoichiometryGridRow", EnableIfAStoichiometryItemSelected},
        {kHideColumn, "hideStoichiometryGridColumn", EnableIfAStoichiometryItemSelected},
        {kShowAll, "showAllStoichiometryGrid", EnableIfAStoichiometryGridSelected},
        {kSetLimiting, "setStoichiometryGridLimiting", EnableIfStoichiometryGridSetLimitingEnableable},
        {kSelectBasis, "selectStoichiometryGridBasis", EnableIfStoiciometryGridBasisEnableable},
    };
    for (const auto& c : context)
        new VoidCommandHandlerWhichobjCmd(c.command, c.name, ContextStoichiometryGridMenu, c.enable, nullptr);
}

// ---- the mouse ----

StoichiometryGridTracker::StoichiometryGridTracker(ZVStoichiometryGrid* grid, const qk::PointTemplate3D<double>& point)
    : OneObjectTrackingHandler(grid, point, false, false)
    , UndoDisabler(grid)
    , m_grid(grid)
    , m_code(grid->GetSubObjectHit(point))
    , m_startWidth(Width())
{
}

// Gives 0 where the press hit no cell or the column is not found. The constructor calls this to
// fill m_startWidth, so m_grid and m_code must be declared before that member, as members are
// initialised in order of declaration.
double StoichiometryGridTracker::Width() const
{
    const CReactionComponent* column = m_code == -1 ? nullptr : m_grid->GetComponent(StoichiometryColumnOf(m_code));
    return column != nullptr ? column->m_bounds.right - column->m_bounds.left : 0;
}

// Covers a drag that ends without FinishTracking, which would otherwise leave undo off. The
// m_undoOn flag keeps EnableUndo from being called a second time.
StoichiometryGridTracker::~StoichiometryGridTracker()
{
    if (!m_undoOn)
        EnableUndo();
}

void StoichiometryGridTracker::OnMouseMove()
{
    // Truncation goes toward zero in both directions: a move of 2.7 shifts the edge by 2, and one
    // of -2.7 by -2.
    const int delta = static_cast<int>(std::trunc(GetCurrentPoint().x - GetPreviousPoint().x));
    m_grid->ShiftColumnEdge(m_code, delta);
    CwPortBase* port = GetPort();
    m_grid->Draw(port, nullptr);
}

std::int16_t StoichiometryGridTracker::FinishTracking()
{
    // Undo is turned on before the step is recorded. That step holds the net change from press to
    // release: a column that went from 60 to 85 is stored as 25, whatever happened between.
    if (!m_undoOn) {
        EnableUndo();
        m_undoOn = true;
    }
    m_grid->UndoByObject(std::make_unique<UndoResizeStoichiometryGrid>(m_grid, m_code, Width() - m_startWidth));
    return 0;
}

TrackerHandle TrackStoichiometryGridObject(Page*, ZVStoichiometryGrid* grid, const qk::PointTemplate3D<double>& point,
                                           int clicks, bool shift, bool option, bool command, bool drag, bool& handled)
{
    handled = false;
    auto* object = GridObject(grid);
    if (object == nullptr || !object->WillTrack(point, clicks, shift, option, command, drag))
        return nullptr;
    handled = true;
    // A button still down, or a drag, needs a tracker to follow it. Below this the click is
    // already over and is settled at once, so null is returned and handled alone tells the caller
    // whether the click was used.
    if (Mouse_IsDown() || drag)
        return std::make_shared<StoichiometryGridTracker>(grid, point);
    if (clicks != 0 && ZvServices::Tools()->GetCurrentTool() == kGridSelectionTool) {
        object->SetLassoed(true);
        return nullptr;
    }
    handled = object->OnMouseClick(point, option);
    return nullptr;
}

// ---- the reactions slot ----

std::unique_ptr<ZVStoichiometryGrid> StoichiometryGridServices::MakeStoichiometryGrid(Page* page)
{
    return std::make_unique<ZVStoichiometryGridObject>(page);
}

void StoichiometryGridServices::OnTabEntered(ZVStoichiometryGrid& grid, int direction, int cell)
{
    if (auto* object = GridObject(&grid))
        object->OnTabEntered(direction, cell);
}

void StoichiometryGridServices::OnGridChemistryChange(ZVStoichiometryGrid& grid, ZVObject* object)
{
    if (auto* target = GridObject(&grid))
        target->OnChemistryChange(object);
}

void StoichiometryGridServices::OnGridObjectTagChange(ZVStoichiometryGrid& grid, int entry, bool changed)
{
    if (auto* object = GridObject(&grid))
        object->OnObjectTagChange(entry, changed);
}

std::shared_ptr<TrackingHandlerBase>
StoichiometryGridServices::TrackStoichiometryGrid(Page* page, ZVStoichiometryGrid* grid,
                                                  const qk::PointTemplate3D<double>& point, int clicks, bool shift,
                                                  bool option, bool command, bool drag, bool& handled)
{
    return TrackStoichiometryGridObject(page, grid, point, clicks, shift, option, command, drag, handled);
}

std::unique_ptr<ZVStoichiometryGrid> StoichiometryGridServices::ReadStoichiometryGrid(Page* page,
                                                                                      const ZVXStoichiometryGrid& node,
                                                                                      FontConversionTable& fonts)
{
    // The leading :: picks the free function. Without it the name would find this method, which
    // takes the same arguments, and the call would recurse without end.
    return ::ReadStoichiometryGrid(page, node, fonts);
}
