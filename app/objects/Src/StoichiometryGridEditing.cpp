// The spreadsheet side of the stoichiometry grid: limiting moles, the limiting reactant, hidden
// rows and columns, and what clicks, edits, Tabs and changes of chemistry do.

#include "StoichiometryGrid.h"

#include "Document.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

// Tab and the right arrow, Shift-Tab and the left arrow.
constexpr int kNextCell = 29;
constexpr int kPreviousCell = 28;

PropertyType RowOf(int code) { return static_cast<PropertyType>(StoichiometryRowOf(code)); }

// The factor of an optional "%Weight" cell: 1 for a column without one.
double WeightFraction(const CReactionComponent& column)
{
    // The value is used as a factor just as Value returns it, with no division by 100 here, so a
    // sample of 10 with a cell value of 0.9 counts as 9.
    return column.GetCell(kPercentWeight) != nullptr ? column.Value(kPercentWeight) : 1.0;
}

}  // namespace

bool ZVStoichiometryGridObject::IsReactantStructureColumn(long column) const
{
    // The range holds one column fewer than m_reactants has entries, since that list can also hold
    // a header: 4 entries give columns 3 to 5, and a single entry gives 3 to 2, which is empty.
    // The cast keeps the comparison signed.
    return column >= 3 && column <= static_cast<long>(m_reactants.size()) + 1;
}

void ZVStoichiometryGridObject::Unlasso()
{
    SetLassoed(false);
    if (Page* page = GetPage())
        page->ModifiedLasso();
}

// ---- limiting moles ----

double ZVStoichiometryGridObject::CalculateLimitingMoles(bool enteredOnly) const
{
    // The first column that yields a nonzero amount decides, so the order of m_components matters.
    // Each amount is divided by the column's equivalents, which makes figures from different
    // columns comparable: 0.1 moles entered at 2 equivalents give 0.05 limiting moles.
    double result = 0;
    for (const auto& [index, column] : m_components) {
        if (result != 0)
            break;
        const CReactionComponent& c = *column;
        if (c.m_isHeader)
            continue;
        const CPropertyData* limiting = c.GetCell(kLimiting);
        // A reactant counts only when marked as limiting, whereas a product needs no mark: an
        // expected amount typed there can set the scale of the whole reaction.
        if (c.IsReactant() && (limiting == nullptr || !limiting->m_value.AsBool()))
            continue;
        // The two passes split the columns between them: true takes those whose equivalents were
        // typed in, false takes the others.
        if (c.Edited(kEquivalents) != enteredOnly)
            continue;
        const double e = c.Value(kEquivalents);
        // Written as a negated comparison so that NaN is turned away along with zero and negative
        // equivalents, before anything is divided by them.
        if (!(e > 0))
            continue;
        const double mw = c.Value(kMW);
        if (c.IsReactant()) {
            // Only edited cells serve as sources, tried in a fixed order, so calculated figures do
            // not feed back into the result. Typed moles win over volume with molarity, and those
            // over the masses. The 1000 turns millilitres into litres: 25 at molarity 2 and 1
            // equivalent gives 25 / 1000 * 2 / 1 = 0.05. The branches that need a molecular weight
            // are passed over when it is not positive.
            if (c.Edited(kReactantMoles))
                result = c.Value(kReactantMoles) / e;
            else if (c.Edited(kVolume) && c.Edited(kMolarity))
                result = c.Value(kVolume) / 1000 * c.Value(kMolarity) / e;
            else if (c.Edited(kReactantMass) && mw > 0)
                result = c.Value(kReactantMass) / mw / e;
            else if (c.Edited(kSampleMass) && mw > 0)
                result = c.Value(kSampleMass) * WeightFraction(c) / mw / e;
            else if (c.Edited(kVolume) && c.Edited(kDensity) && mw > 0)
                result = c.Value(kVolume) * c.Value(kDensity) * WeightFraction(c) / mw / e;
        } else if (c.IsProduct()) {
            if (c.Edited(kExpectedMoles))
                result = c.Value(kExpectedMoles) / e;
            else if (c.Edited(kExpectedMass) && mw > 0)
                result = c.Value(kExpectedMass) / mw * WeightFraction(c) / e;
        }
    }
    // The second pass runs only when typed equivalents led to nothing. It passes false, so the
    // recursion is one level deep.
    if (result == 0 && enteredOnly)
        return CalculateLimitingMoles(false);
    return result;
}

void ZVStoichiometryGridObject::PropagatePropertyValue(const PropertyType& row, double value, bool toReactants,
                                                       bool toProducts)
{
    for (const auto& [index, column] : m_components) {
        if (column->m_isHeader || !((toReactants && column->IsReactant()) || (toProducts && column->IsProduct())))
            continue;
        const CPropertyData* cell = column->GetCell(row);
        if (cell == nullptr)
            continue;
        const double held = cell->m_value.AsDouble();
        // An unchanged value is skipped, which spares the column a recalculation. NaN equals
        // nothing, itself included, so it is written each time.
        if (held == value && !std::isnan(value))
            continue;
        column->SetPropertyValue(row, value);
        column->OnPropertyChange(row);
    }
}

void ZVStoichiometryGridObject::PropagateLimitMoles()
{
    // When no column yields an amount the result is 0, and that 0 is written too, replacing a
    // figure left from earlier input.
    PropagatePropertyValue(kLimitMoles, CalculateLimitingMoles(true), true, true);
}

// ---- the limiting reactant ----

void ZVStoichiometryGridObject::SetLimiting(CReactionComponent& column, bool limiting)
{
    // The value and the edited mark change together, so a cleared column does not keep the look of
    // one chosen by hand.
    column.SetPropertyValue(kLimiting, limiting);
    if (CPropertyData* cell = column.GetCell(kLimiting))
        cell->SetEdited(limiting);
}

void ZVStoichiometryGridObject::SetLimitingReactant(int code)
{
    const long chosenIndex = StoichiometryColumnOf(code);
    if (code < 256 || !IsReactantStructureColumn(chosenIndex))
        return;
    CReactionComponent* chosen = GetComponent(chosenIndex);
    if (chosen == nullptr)
        return;
    // The marks are cleared before the chosen one is set because the loop does not skip the chosen
    // column. Both steps must come before PropagateLimitMoles, whose calculation passes over
    // reactants that are not marked.
    for (CReactant* reactant : m_reactants)
        if (!reactant->m_isHeader)
            SetLimiting(*reactant, false);
    SetLimiting(*chosen, true);
    chosen->OnPropertyChange(kLimiting);
    PropagateLimitMoles();
    Invalidate();
}

// ---- hiding and showing ----

void ZVStoichiometryGridObject::SetPropertyTypeVisibility(PropertyType row, int column, bool visible)
{
    // The column serves only to tell which side is meant: the row changes in the whole list of
    // reactants or of products. Hiding a row from any one reactant column hides it in all reactant
    // columns and leaves the products alone.
    const CReactionComponent* given = GetComponent(column);
    if (given == nullptr)
        return;
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoChangeRowVisibility>(this, row, column, visible));
    if (given->IsReactant())
        for (CReactant* reactant : m_reactants)
            reactant->SetPropertyTypeVisibility(row, visible);
    else
        for (CProduct* product : m_products)
            product->SetPropertyTypeVisibility(row, visible);
    ModifiedBounds();
    Invalidate();
    Unlasso();
}

void ZVStoichiometryGridObject::HideRow(int code)
{
    if (code == -1 || StoichiometryRowOf(code) == 0)
        return;
    SetPropertyTypeVisibility(RowOf(code), StoichiometryColumnOf(code), false);
}

void ZVStoichiometryGridObject::HideColumn(int code)
{
    if (code == -1)
        return;
    SetColumnVisibility(StoichiometryColumnOf(code), false);
}

void ZVStoichiometryGridObject::SetColumnVisibility(int column, bool visible)
{
    CReactionComponent* found = GetComponent(column);
    // A column already in the wanted state is left alone, so no undo step is recorded for a change
    // that did nothing.
    if (found == nullptr || found->m_visible == visible)
        return;
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoChangeColumnVisibility>(this, column, visible));
    // Bounds are reported twice, once with the old layout still in place and once after the flag
    // has changed.
    ModifiedBounds();
    found->m_visible = visible;
    Invalidate();
    ModifiedBounds();
    Unlasso();
}

void ZVStoichiometryGridObject::ShowAll()
{
    // Holds the side and row pairs already queued. A row hidden in five reactant columns is queued
    // once, while the same row on the product side gets an entry of its own.
    std::set<std::pair<bool, PropertyType>> rows;
    std::vector<std::pair<PropertyType, long>> toShow;
    for (auto& [index, column] : m_components) {
        if (!column->m_visible) {
            column->m_visible = true;
            Invalidate();
        }
        // Rows show on one whole side at once; a cell that is never shown stays so.
        for (const CPropertyData* cell : column->m_cells)
            if (!cell->IsShown() && !cell->m_hidden && rows.emplace(column->IsReactant(), cell->m_type).second)
                toShow.emplace_back(cell->m_type, index);
    }
    // Rows are shown only after the walk is done, because each call alters cells across a whole
    // side and the walk has to read them as they were.
    for (const auto& [row, index] : toShow)
        SetPropertyTypeVisibility(row, static_cast<int>(index), true);
    Unlasso();
    Invalidate();
    ModifiedBounds();
}

// ---- clicks, edits, Tab and chemistry ----

bool ZVStoichiometryGridObject::OnMouseClick(const Point& point, bool)
{
    const int code = GetSubObjectHit(point);
    CReactionComponent* column = GetComponent(StoichiometryColumnOf(code));
    // False goes back through TrackStoichiometryGridObject as an unhandled click. The test comes
    // before the lasso is dropped, so a click on a cell that cannot be selected changes nothing.
    if (column == nullptr || !column->CanSelect(RowOf(code)))
        return false;
    SetLassoed(false);
    column->Select(RowOf(code));
    return true;
}

void ZVStoichiometryGridObject::OnObjectTagChange(int code, bool changed)
{
    ModifiedBounds();
    OnPropertyChange(code, changed);
    ModifiedBounds();
}

// Stores a changed cell and works out what follows from it. A change that does not come from the
// user stops after Synchronize: it sets no edited mark, records no undo step and starts no
// recalculation.
void ZVStoichiometryGridObject::OnPropertyChange(int code, bool userEdit)
{
    const long index = StoichiometryColumnOf(code);
    CReactionComponent* column = GetComponent(index);
    CPropertyData* cell = column != nullptr ? column->GetCell(RowOf(code)) : nullptr;
    if (cell == nullptr)
        return;
    if (userEdit) {
        // The undo step must take the value and the edited mark before the lines below touch the
        // cell, or undoing would restore the new state.
        if (!IsUndoDisabled())
            UndoByObject(std::make_unique<UndoPropertyChange>(this, code, cell->m_value, cell->m_edited));
        cell->SetEdited(true);
    }
    cell->Synchronize();
    if (!userEdit)
        return;
    if (!column->m_isHeader) {
        const CPropertyData* limiting = column->GetCell(kLimiting);
        // Only an edit in the limiting reactant's column spreads to the other columns; an edit
        // elsewhere is worked out within its own column. The shared figure goes first, so the
        // column's own handler below already finds the new limiting moles.
        if (IsReactantStructureColumn(index) && limiting != nullptr && limiting->m_value.AsBool())
            PropagateLimitMoles();
        column->OnPropertyChange(RowOf(code));
    }
    Invalidate();
}

void ZVStoichiometryGridObject::OnTabEntered(int direction, int code)
{
    const long index = StoichiometryColumnOf(code);
    if (CReactionComponent* column = GetComponent(index))
        if (CPropertyData* cell = column->GetCell(RowOf(code)))
            cell->SetEdited(true);
    // Only the index and the code are kept across the end of editing; the column to move to is
    // looked up afresh afterwards.
    if (Page* page = GetPage())
        page->EndEditing();
    if (m_components.empty())
        return;
    long next = 0;
    if (direction == kNextCell)
        next = index + 1;
    else if (direction == kPreviousCell)
        next = index - 1;
    else
        return;
    // The move stays in the same row and does not wrap: when there is no column at the next index,
    // editing has ended and nothing new is selected.
    if (CReactionComponent* column = GetComponent(next))
        column->Select(RowOf(code));
}

void ZVStoichiometryGridObject::OnChemistryChange(const ZVObject* changed)
{
    const Page* page = GetPage();
    const Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (changed == nullptr || document == nullptr || !document->IsModified())
        return;
    // A column names its top-level structure; an atom or bond reaches it through its groups.
    std::set<long> ids{changed->GetID()};
    for (const ZVGroupLikeThing* group = changed->GetOwnGroup(); group != nullptr; group = group->GetOwnGroup())
        ids.insert(group->GetID());
    for (const auto& [index, column] : m_components) {
        // An id of -1 marks a column without a linked object. For an atom 12 in a group 7 inside a
        // group 3 the set is {12, 7, 3}, so a column that names 7 matches.
        if (column->m_objectId == -1 || ids.count(column->m_objectId) == 0)
            continue;
        column->Update();
        // The update may change figures that the limiting moles rest on, so they are worked out
        // again. The walk ends here: the first matching column is the only one updated.
        PropagateLimitMoles();
        ModifiedBounds();
        Invalidate();
        ModifiedBounds();
        return;
    }
}

void ZVStoichiometryGridObject::SelectLinkedObject(int code)
{
    if (code == -1)
        return;
    const CReactionComponent* column = GetComponent(StoichiometryColumnOf(code));
    Page* page = GetPage();
    if (column == nullptr || page == nullptr || column->m_objectId == -1)
        return;
    ZVObject* basis = page->GetObjectByID(static_cast<std::int32_t>(column->m_objectId));
    // The object is looked up before the lasso is cleared, so when its id no longer leads to
    // anything the user's selection stays as it was.
    if (basis == nullptr)
        return;
    page->NothingLassoed();
    basis->SetLassoed(true);
}
