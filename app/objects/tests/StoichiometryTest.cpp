// Stoichiometry cells and columns: values shown with prefixed units, typed texts read back with
// their units and ranges, undo of a cell change and of the grid's moves and resizes, the cells of
// each column, hit testing, and the calculations of reactants and products from what the user
// entered.

#include "StoichiometryColumns.h"

#include "ChemistryTestKit.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVObjectTag.h"

#include "qkCharUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace testbed;

namespace {

// A grid holding the columns a test makes; a cell change runs as the grid's change handler does:
// the cell is marked entered, reads its text and its column recalculates.
class TestGrid : public TestObjectOf<ZVStoichiometryGrid> {
public:
    using TestObjectOf::TestObjectOf;

    // Returns null for an index that holds no column. The last check of the cell undo test depends
    // on this: a step for column 9 finds nothing and leaves the grid alone.
    CReactionComponent* GetComponent(long index) const override
    {
        const auto found = columns.find(index);
        return found == columns.end() ? nullptr : found->second.get();
    }
    // The map is keyed by column index, so the columns come out in ascending index order, whatever
    // order a test added them in.
    std::vector<CReactionComponent*> GetComponents() const override
    {
        std::vector<CReactionComponent*> all;
        for (const auto& [index, column] : columns)
            all.push_back(column.get());
        return all;
    }
    // Steps as well as typed texts arrive here; the undoing flag is recorded and has no other
    // effect. The id must name an existing column and a cell that column has, since both are used
    // without a check.
    void OnPropertyChange(int cellId, bool undoing) override
    {
        changes.emplace_back(cellId, undoing);
        CReactionComponent* column = GetComponent(StoichiometryColumnOf(cellId));
        const auto type = static_cast<PropertyType>(StoichiometryRowOf(cellId));
        CPropertyData* cell = column->GetCell(type);
        // Marked entered before the text is read, because Synchronize may clear the mark again: a
        // blank text returns the cell to calculated. Setting the mark afterwards would turn an
        // emptied cell back into an entered one.
        cell->SetEdited(true);
        cell->Synchronize();
        // Recalculation comes last, so that it works from the value just read. It covers this
        // column alone; a new limiting amount is not passed on to the other columns.
        column->OnPropertyChange(type);
    }
    // Recorded without hiding or showing the column, so tests can check which request a step sent.
    void SetColumnVisibility(int columnIndex, bool visible) override
    {
        columnVisibility.emplace_back(columnIndex, visible);
    }
    void SetPropertyTypeVisibility(PropertyType type, int columnIndex, bool visible) override
    {
        rowVisibility.push_back({type, columnIndex, visible});
    }

    // Passes the grid first and the index last to the column's constructor, with the test's own
    // arguments between them. The returned reference stays good until the same index is added
    // again or the columns are cleared.
    template <class Column, class... Args>
    Column& Add(long index, Args... args)
    {
        {
            // The old column is erased inside this scope. If the assignment below replaced it
            // instead, it would be destroyed after the scope had ended, with undo recording on
            // again.
            const UndoDisabler quiet(this);  // a replaced column frees its texts at once
            columns.erase(index);
        }
        auto column = std::make_unique<Column>(this, args..., index);
        Column& made = *column;
        columns[index] = std::move(column);
        return made;
    }

    // Owns the columns; GetComponent and GetComponents hand out plain pointers into it.
    std::map<long, std::unique_ptr<CReactionComponent>> columns;
    // Cell id and undoing flag of each handler call, oldest first, so back() is the latest change.
    std::vector<std::pair<int, bool>> changes;
    std::vector<std::pair<int, bool>> columnVisibility;
    // Row type, column index and requested visibility, in call order.
    std::vector<std::tuple<int, int, bool>> rowVisibility;
};

// Top, left, bottom, right.
std::vector<double> Sides(const ZVObject::Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

// The text with the user's decimal point in place of '.'.
std::string StoichiometryLocal(std::string text)
{
    // Replaces each '.' in the text, so callers may use it as a decimal point and for nothing
    // else.
    std::replace(text.begin(), text.end(), '.', qk::GetDecimalPoint());
    return text;
}

// Numbers are typed and shown with the user's decimal point, so the whole suite is locale-bound.
struct StoichiometryLocale : ChemistryTest {
    StoichiometryLocale()
    {
        // Fixes the tolerance the edge test counts on, where a column may not shrink to 40 units
        // or less.
        services.preferences->values["tolerance"] = ZVVariant(2);
        grid = Make<TestGrid>(page);
    }
    // Runs before the base fixture is torn down, so the page and document still exist while the
    // columns let go of their texts.
    ~StoichiometryLocale() override
    {
        // The cell texts are freed at once, not kept for undo.
        const UndoDisabler quiet(&document);
        grid->columns.clear();
    }

    // Puts a fresh reactant at the index, replacing the one a previous loop pass left there. No
    // OnPropertyChange is called here, so a test that wants derived amounts has to trigger the
    // calculation itself.
    CReactant& Reactant(double mw, double limitMoles, bool limiting = false, long index = 3)
    {
        CReactant& column = grid->Add<CReactant>(index, static_cast<const ZVObject*>(nullptr));
        column.SetPropertyValue(kMW, mw);
        column.SetPropertyValue(kLimitMoles, limitMoles);
        column.SetPropertyValue(kLimiting, limiting);
        return column;
    }
    // Unlike Reactant, this ends with a recalculation for the limiting amount. Product(50, 0.02)
    // therefore already holds 0.02 expected moles and 1 g expected mass.
    CProduct& Product(double mw, double limitMoles, long index = 4)
    {
        CProduct& column = grid->Add<CProduct>(index, static_cast<const ZVObject*>(nullptr));
        column.SetPropertyValue(kMW, mw);
        column.SetPropertyValue(kLimitMoles, limitMoles);
        column.OnPropertyChange(kLimitMoles);
        return column;
    }
    // The user types the text (its '.' the user's decimal point) into the cell and ends editing.
    static void Type(CReactionComponent& column, PropertyType type, const std::string& text)
    {
        CPropertyData* cell = column.GetCell(type);
        // The text goes in first, because the handler called next reads the value back from it.
        // The column must have a cell of this type.
        cell->m_text->SetText(StoichiometryLocal(text), true);
        column.GetGrid()->OnPropertyChange(cell->m_id, false);
    }
    static std::string Shown(const CReactionComponent& column, PropertyType type)
    {
        const CPropertyData* cell = column.GetCell(type);
        // Tells a hidden text from a visible one: a blank cell reads "(empty)", whereas an entered
        // zero reads "0.00g".
        return cell->m_text->IsVisible() ? cell->m_text->GetText() : std::string("(empty)");
    }

    TestGrid* grid = nullptr;
};

// The prefix is chosen by size: 0.0005 g is less than 1 mg, so it shows as 500.00 micrograms,
// while 1500 g reaches the kilo prefix and shows as 1.50kg. The tiny 1e-9 g and the negative mass
// fall back to the plain unit.
TEST_F(StoichiometryLocale, ValuesShowTheLargestPrefixNotAboveThemAndPercentagesTimesAHundred)
{
    CReactant& column = Reactant(100, 0);
    const struct {
        PropertyType type;
        double value;
        std::string shown;
    } rows[] = {
        {kSampleMass, 0.0005, "500.00\xB5g"},
        {kSampleMass, 0.5, "500.00mg"},
        {kSampleMass, 2, "2.00g"},
        {kSampleMass, 1500, "1.50kg"},
        {kSampleMass, 1e-9, "0.00g"},
        {kSampleMass, -3, "-3.00g"},
        {kPercentWeight, 0.5, "50.00%"},
        {kMolarity, 0.25, "250.00mM"},
        {kEquivalents, 1.2, "1.20"},
        {kMW, 122.12, "122.12"},
        {kReactantMoles, 0.005, "5.00mmol"},
    };
    for (const auto& row : rows) {
        column.SetPropertyValue(row.type, row.value);
        EXPECT_EQ(Shown(column, row.type), StoichiometryLocal(row.shown)) << row.value;
        // Compared exactly: the prefix and the rounding to two decimals belong to the text and
        // must not reach the stored value.
        EXPECT_EQ(column.Value(row.type), row.value) << "the value stays in the kind's unit";
    }

    // Prefix and unit are drawn at three quarters of the number's size.
    const std::vector<CaptionStyleElement>& runs = column.GetCell(kSampleMass)->m_text->GetStyles();
    // The loop's last sample mass was -3, so the number takes characters 0 to 4 and the unit's run
    // starts at 5.
    ASSERT_EQ(runs.size(), 2u);  // "-3.00" and "g": no run after the last character
    EXPECT_EQ(runs[1].start, 5);
    EXPECT_EQ(runs[1].size, runs[0].size * 0.75);
    EXPECT_EQ(runs[0].size, page.GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble());

    // A number at its blank value shows nothing; a bool shows Yes or No.
    column.SetPropertyValue(kVolume, 0.0);
    // Volume's blank value is 0, so setting 0 hides the text instead of showing "0.00mL".
    EXPECT_EQ(Shown(column, kVolume), "(empty)");
    EXPECT_EQ(Shown(column, kLimiting), "No");
    column.SetPropertyValue(kLimiting, true);
    EXPECT_EQ(Shown(column, kLimiting), "Yes");
}

// A prefix scales the number into the cell's unit, and the text is then written anew from the
// value: "0.5 mM" is stored as 0.0005 and comes back as 500.00 with the micro prefix.
TEST_F(StoichiometryLocale, TypedNumbersAreReadWithTheirPrefixedUnits)
{
    const struct {
        PropertyType type;
        std::string typed;
        double value;
        std::string shown;
    } rows[] = {
        {kSampleMass, "5 mg", 0.005, "5.00mg"},
        {kSampleMass, "12 kg", 12000, "12.00kg"},
        {kSampleMass, "1.2 g", 1.2, "1.20g"},
        {kSampleMass, " 0.5g", 0.5, "500.00mg"},
        {kSampleMass, "3 lb", 3, "3.00g"},  // an unknown unit: the number in the cell's unit
        {kReactantMoles, "5 mmol", 0.005, "5.00mmol"},
        {kReactantMoles, "250 \xB5mol", 0.00025, "250.00\xB5mol"},
        {kMolarity, "0.5 mM", 0.0005, "500.00\xB5M"},
        {kVolume, "1.5 mL", 1.5, "1.50mL"},
        {kDensity, "0.8 g/mL", 0.8, "800.00mg/mL"},
        {kPercentWeight, "50", 0.5, "50.00%"},
        {kPercentWeight, "25 kg", 0.25, "25.00%"},  // a percentage takes no unit
        {kEquivalents, "3 mm", 3, "3.00"},  // nor does a fixed-unit kind
    };
    for (const auto& row : rows) {
        // A new column for each row, so that neither a unit nor an entered mark from one text
        // affects the next.
        CReactant& column = Reactant(100, 0.01);
        Type(column, row.type, row.typed);
        // The allowance is relative to the value, since the rows run from 0.00025 to 12000 and
        // scaling by a prefix may cost a last digit.
        EXPECT_NEAR(column.Value(row.type), row.value, row.value * 1e-12) << row.typed;
        EXPECT_EQ(Shown(column, row.type), StoichiometryLocal(row.shown)) << row.typed;
        EXPECT_TRUE(column.Edited(row.type)) << row.typed;
    }
    // No beep in the whole loop: even the unknown unit and the ignored units were accepted, not
    // refused.
    EXPECT_EQ(services.platform->beeps, 0);
}

// The value is held in the unit the cell currently has, so m_units must be read with it: after "2
// L" the value is 2, not 2000.
TEST_F(StoichiometryLocale, TypingTheAlternativeUnitSwitchesTheCellsUnit)
{
    CReactant& column = Reactant(100, 0.01);
    CPropertyData& volume = *column.GetCell(kVolume);
    Type(column, kVolume, "2 L");
    EXPECT_EQ(volume.m_units, "L");
    EXPECT_EQ(column.Value(kVolume), 2);
    EXPECT_EQ(Shown(column, kVolume), StoichiometryLocal("2.00L"));
    Type(column, kVolume, "250 \xB5L");
    EXPECT_EQ(volume.m_units, "L");
    // The cell stays in litres and the prefix alone scales the number: 250 * 0.000001 = 0.00025.
    EXPECT_NEAR(column.Value(kVolume), 0.00025, 1e-15);
    EXPECT_EQ(Shown(column, kVolume), StoichiometryLocal("250.00\xB5L"));
    // A prefixed first unit switches back.
    Type(column, kVolume, "5 mmL");
    EXPECT_EQ(volume.m_units, "mL");
    // Read as the prefix m in front of the unit mL: 5 * 0.001 = 0.005, now counted in mL.
    EXPECT_NEAR(column.Value(kVolume), 0.005, 1e-15);
}

TEST_F(StoichiometryLocale, OutOfRangeEntriesAreRefusedWithTheAlertAndThePreviousValueBack)
{
    const struct {
        PropertyType type;
        std::string typed;
    } rows[] = {
        {kPercentWeight, "150"},  // above 100 %
        {kSampleMass, "-2 g"},  // not above the minimum
        {kEquivalents, "0"},  // 0 where the blank value is 1
        {kEquivalents, "many"},  // no number reads as 0
        {kPurity, "101"},        {kSampleMass, "2e8"},  // above the maximum
    };
    // Runs on across the rows, so each refused entry must add exactly one beep.
    int beeps = 0;
    for (const auto& row : rows) {
        CReactant& column = Reactant(100, 0.01);
        CProduct& product = Product(100, 0.01);
        // Purity is a cell of products and not of reactants; a row whose type the reactant lacks
        // is typed into the product instead.
        CReactionComponent& target =
            column.GetCell(row.type) != nullptr ? static_cast<CReactionComponent&>(column) : product;
        const double before = target.Value(row.type);
        Type(target, row.type, row.typed);
        EXPECT_EQ(target.Value(row.type), before) << row.typed;
        EXPECT_EQ(services.platform->beeps, ++beeps) << row.typed;
        const CPropertyData& cell = *target.GetCell(row.type);
        // The entered mark outlives the refusal: the handler sets it before the text is read, and
        // putting the old value back does not clear it.
        EXPECT_TRUE(cell.m_edited);
        EXPECT_TRUE(cell.m_text->IsVisible()) << "the previous value's text comes back";
        EXPECT_EQ(cell.m_text->GetStyles().front().face & 3, 3) << "bold italic";
    }
}

// What counts as acceptable depends on the blank value. "abc" reads as 0, which sample mass takes
// because its blank value is 0, whereas equivalents, blank at 1, refuse the same 0.
TEST_F(StoichiometryLocale, ZeroTypedWhereZeroIsBlankIsAcceptedAndEmptyingReturnsToCalculated)
{
    CReactant& column = Reactant(100, 0.01);
    Type(column, kSampleMass, "abc");
    EXPECT_EQ(services.platform->beeps, 0);
    EXPECT_EQ(Shown(column, kSampleMass), StoichiometryLocal("0.00g"));
    EXPECT_EQ(column.GetCell(kSampleMass)->m_text->GetStyles().front().face & 3, 3);

    Type(column, kSampleMass, "2 g");
    // 2 g at 100 g per mole gives 0.02 moles.
    EXPECT_EQ(column.Value(kReactantMoles), 0.02);
    CPropertyData& cell = *column.GetCell(kSampleMass);
    // Synchronize is called directly instead of through Type, so the emptied cell can be checked
    // before a recalculation fills it again.
    cell.m_text->SetText("  ", true);
    cell.Synchronize();
    EXPECT_FALSE(cell.m_edited);
    EXPECT_EQ(cell.m_value.AsDouble(), 0);
    EXPECT_EQ(Shown(column, kSampleMass), "(empty)");
    // The face follows the state of the cell: both bits of 3 are set while it is entered, both
    // bits of 96 once it is calculated again.
    EXPECT_EQ(cell.m_text->GetStyles().front().face & 96, 96);
    // Calculated again: one equivalent of the limiting amount.
    column.OnPropertyChange(kSampleMass);
    EXPECT_NEAR(column.Value(kReactantMoles), 0.01, 1e-15);
    EXPECT_EQ(Shown(column, kSampleMass), StoichiometryLocal("1.00g"));
}

TEST_F(StoichiometryLocale, UndoingACellChangeShowsTheEarlierValueAgain)
{
    CReactant& column = Reactant(100, 0.01);
    CPropertyData& weight = *column.GetCell(kPercentWeight);
    // Built before the typing, because the step keeps the value and entered mark it is given here
    // and later puts them back.
    UndoPropertyChange undo(grid, weight.m_id, weight.m_value, weight.m_edited);
    EXPECT_EQ(undo.GetLabel(), 204);
    Type(column, kPercentWeight, "50");
    EXPECT_EQ(Shown(column, kPercentWeight), StoichiometryLocal("50.00%"));

    undo.Perform();
    EXPECT_EQ(column.Value(kPercentWeight), 1.0);
    EXPECT_EQ(Shown(column, kPercentWeight), StoichiometryLocal("100.00%"));
    // The step works through the grid's own change handler, with the undoing flag set, so the
    // column recalculates as it does after typing.
    EXPECT_EQ(grid->changes.back(), std::make_pair(weight.m_id, true));

    // Every digit comes back, with the user's decimal point.
    CPropertyData& mass = *column.GetCell(kSampleMass);
    Type(column, kSampleMass, "0.0123456789 g");
    // Holds the full value although the cell shows only "12.35mg". Were the shown text used for
    // the undo, 0.01235 would come back instead of 0.0123456789.
    UndoPropertyChange small(grid, mass.m_id, mass.m_value, mass.m_edited);
    Type(column, kSampleMass, "2 g");
    small.Perform();
    EXPECT_EQ(column.Value(kSampleMass), 0.0123456789);
    EXPECT_EQ(Shown(column, kSampleMass), StoichiometryLocal("12.35mg"));

    // A cell the grid does not have is left alone.
    UndoPropertyChange(grid, StoichiometryCellID(kPercentWeight, 9), ZVVariant(0.5), true).Perform();
    // Three typed texts and two performed steps make five; the step for the absent column added
    // none.
    EXPECT_EQ(grid->changes.size(), 5u);
}

TEST_F(StoichiometryLocale, GridStepsRecordTheirReverse)
{
    page.SetInternRect({0, 0, 10000, 8000});
    // Emptied so that the labels compared at the end come from this test's steps.
    document.undoSteps.clear();
    grid->SetPos({100, 200, 0});
    // The step takes the grid's position at construction, so it has to be made before the move it
    // is meant to undo.
    UndoMoveStoichiometryGrid move(grid);
    grid->SetPos({500, 700, 0});
    move.Perform();
    EXPECT_EQ(grid->GetPos(), ZVObject::Point(100, 200, 0));

    CReactant& column = Reactant(100, 0.01);
    column.SetWidth(1000);
    // Adding 2 to a cell's id names its right edge, the one that a resize drags.
    const int edge = StoichiometryCellID(kSampleMass, 3) + 2;
    UndoResizeStoichiometryGrid resize(grid, edge, 250.7);
    resize.Perform();
    // 250.7 loses its fraction, so 1000 - 250 = 750. The reverse step adds the same 250, which
    // brings the width back to exactly 1000.
    EXPECT_EQ(column.m_bounds.right - column.m_bounds.left, 750) << "the drag taken back, truncated";

    // The flag is the change that was made, here hiding; performing the step asks for the
    // opposite.
    UndoChangeColumnVisibility hide(grid, 3, false);
    hide.Perform();
    EXPECT_EQ(grid->columnVisibility.back(), std::make_pair(3, true));

    UndoChangeRowVisibility showRow(grid, kVolume, 3, true);
    showRow.Perform();
    EXPECT_EQ(grid->rowVisibility.back(), std::make_tuple(int(kVolume), 3, false));

    // Each Perform left one reverse step, in the order move, resize, column, row; the two
    // visibility steps share the label 250.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{203, 205, 250, 250}));
    // Undoes the undoing: position, width and both visibility requests return to what they were
    // before the four Perform calls.
    document.PerformUndoSteps();
    EXPECT_EQ(grid->GetPos(), ZVObject::Point(500, 700, 0));
    EXPECT_EQ(column.m_bounds.right - column.m_bounds.left, 1000);
    EXPECT_EQ(grid->columnVisibility.back(), std::make_pair(3, false));
    EXPECT_EQ(grid->rowVisibility.back(), std::make_tuple(int(kVolume), 3, true));
}

TEST_F(StoichiometryLocale, ADeletedGridComesBackFromItsStepOrDiesWithIt)
{
    auto* kept = Make<TestGrid>(page);
    kept->Delete();
    ASSERT_FALSE(page.IsOnPage(kept));
    // Leaves the step pushed below as the one that PerformUndoSteps runs.
    document.undoSteps.clear();
    services.tools->currentTool = 6;
    document.undoSteps.push_back(std::make_unique<UndoDeleteZVStoichiometryGrid>(kept));
    document.PerformUndoSteps();
    EXPECT_TRUE(page.IsOnPage(kept));
    EXPECT_FALSE(kept->IsDeleted());
    EXPECT_TRUE(kept->IsAnythingLassoed()) << "lassoed under the lasso tool";
    EXPECT_EQ(document.NewObjects().count(kept), 1u);
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{202})) << "undoing deletes it again";

    // A step that is never performed frees the grid it holds.
    auto* dropped = Make<TestGrid>(page);
    // The id is taken while the grid is alive. Once the step has freed the grid, the pointer may
    // no longer be used, so the last check looks it up by id.
    const std::int32_t id = dropped->GetID();
    dropped->Delete();
    {
        // Goes out of scope at once without Perform, and its destructor then has to free the grid.
        const UndoDeleteZVStoichiometryGrid step(dropped);
    }
    EXPECT_EQ(page.GetObjectByID(id), nullptr);
}

TEST_F(StoichiometryLocale, ColumnsHaveTheirSidesCellsInRowOrder)
{
    const auto kinds = [](const CReactionComponent& column) {
        std::vector<int> types;
        for (const CPropertyData* cell : column.m_cells)
            types.push_back(cell->m_type);
        return types;
    };
    CReactant& reactant = Reactant(100, 0, false, 3);
    CProduct& product = Product(100, 0, 4);
    EXPECT_EQ(kinds(reactant), (std::vector<int>{1, 2, 5, 4, 6, 7, 8, 10, 12, 9, 13, 14}));
    EXPECT_EQ(kinds(product), (std::vector<int>{1, 2, 5, 6, 22, 15, 16, 17, 18, 19, 20, 21}));
    // Limit moles has a cell like the others but stays hidden, which is why twelve cells give
    // eleven shown rows.
    EXPECT_TRUE(reactant.GetCell(kLimitMoles)->m_hidden);
    EXPECT_FALSE(reactant.CanSelect(kLimiting));
    EXPECT_TRUE(reactant.CanSelect(kSampleMass));
    // The product has this cell but it is read-only; the reactant tested below has no such cell,
    // and Select refuses there as well.
    EXPECT_FALSE(product.CanSelect(kPercentYield));
    EXPECT_EQ(Shown(reactant, kPercentWeight), "(empty)") << "a new cell shows nothing";
    // Editing shows the empty cell's text; read-only cells are not edited.
    EXPECT_FALSE(reactant.Select(kLimiting));
    EXPECT_FALSE(reactant.Select(kPercentYield));
    EXPECT_TRUE(reactant.Select(kPercentWeight));
    EXPECT_TRUE(reactant.GetCell(kPercentWeight)->m_text->IsVisible());

    // The text of each cell is named by its sub-index.
    EXPECT_EQ(reactant.GetCell(kSampleMass)->m_text->GetName(), "459520");
    CReactant& fourth = Reactant(100, 0, false, 4);
    EXPECT_EQ(fourth.GetCell(kReactantMoles)->m_text->GetName(), "852992");

    // Label columns hold the row names, all read-only.
    CReactant& labels = grid->Add<CReactant>(1);
    EXPECT_TRUE(labels.m_isHeader);
    EXPECT_EQ(kinds(labels), kinds(reactant));
    for (const CPropertyData* cell : labels.m_cells) {
        EXPECT_TRUE(cell->m_readOnly);
        EXPECT_EQ(cell->m_value.AsString(), PropertyTypeName(cell->m_type));
    }
    EXPECT_EQ(Shown(labels, kEquivalents), "Equivalents");
    // Hidden here as in the data columns, so the row names stay level with their values.
    EXPECT_FALSE(labels.GetCell(kLimitMoles)->m_text->IsVisible());
}

TEST_F(StoichiometryLocale, CellsStackUnderTheColumnAndHitsNameTheCellAndItsEdge)
{
    // Comes to 360 units, so the eleven rows are 3960 high and the column ends at 5960.
    const double row = 12 * 30;  // a 12-point caption size
    CReactant& column = Reactant(100, 0);
    column.SetWidth(1200);
    column.SetPos({1000, 2000, 0});
    // Eleven shown rows ("Limit Moles" never shows).
    EXPECT_EQ(Sides(column.m_bounds), (std::vector<double>{2000, 1000, 2000 + 11 * row, 2200}));
    const CPropertyData& mass = *column.GetCell(kSampleMass);
    // Sample mass is the fifth shown row, hence four rows below the top: 3440 to 3800.
    EXPECT_EQ(Sides(mass.m_bounds), (std::vector<double>{2000 + 4 * row, 1000, 2000 + 5 * row, 2200}));
    // The text starts half a row in from the left edge and sits three quarters of the way down its
    // row: 1180, 3710.
    EXPECT_EQ(mass.m_text->GetPos(), ZVObject::Point(1000 + row / 2, 2000 + 4.75 * row, 0));

    const double middle = 2000 + 4.5 * row;
    const int id = mass.m_id;
    EXPECT_EQ(column.GetSubIndexOfHit({1600, middle, 0}), id);
    // 30 units inside the right edge still counts as the edge and adds 2; the next check, 10 units
    // inside the left edge, adds 8.
    EXPECT_EQ(column.GetSubIndexOfHit({2200 - 30, middle, 0}), id + 2);
    EXPECT_EQ(column.GetSubIndexOfHit({1010, middle, 0}), id + 8);
    EXPECT_EQ(column.GetSubIndexOfHit({3000, middle, 0}), -1);
    EXPECT_EQ(Sides(column.GetSubSelectionBounds(kSampleMass)), Sides(mass.m_bounds));
    // A type this column has no cell for yields the bounds of the whole column.
    EXPECT_EQ(Sides(column.GetSubSelectionBounds(kPercentYield)), Sides(column.m_bounds));
    column.SetVisible(false);
    EXPECT_EQ(column.GetSubIndexOfHit({1600, middle, 0}), -1);
}

TEST_F(StoichiometryLocale, ColumnEdgesMoveOnlyWithinTheToleranceAndHalfThePage)
{
    page.SetInternRect({0, 0, 10000, 8000});
    CReactant& column = Reactant(100, 0);
    CReactant& other = Reactant(100, 0, false, 4);
    column.SetWidth(1000);
    other.SetWidth(1000);
    column.SetPos({0, 0, 0});
    other.SetPos({1000, 0, 0});
    other.SetPropertyTypeVisibility(kVolume, false);
    const int edge = StoichiometryCellID(kVolume, 3) + 2;
    // The rows build on each other, since an accepted width stays for the next. From 1500, a shift
    // of -1470 would leave 30 and is refused; 2500 would reach 4000, half of the 8000 page width,
    // and is refused too, while 2400 gives 3900.
    const struct {
        int subIndex;
        int delta;
        double width;
    } rows[] = {
        {edge, 500, 1500},  {edge, -1470, 1500},  // not above the tolerance (40)
        {edge, 2500, 1500},  // not below half the page
        {edge, 2400, 3900}, {edge - 2, -100, 3900},  // no right-edge bit
        {-1, -100, 3900},   {StoichiometryCellID(kVolume, 7) + 2, -100, 3900},  // no such column
    };
    for (const auto& r : rows) {
        grid->ShiftColumnEdge(r.subIndex, r.delta);
        EXPECT_EQ(column.m_bounds.right - column.m_bounds.left, r.width) << r.subIndex << " " << r.delta;
    }
    // Widening a column leaves its neighbour's width alone.
    EXPECT_EQ(other.m_bounds.right - other.m_bounds.left, 1000);
    // Placed again before its height is read: with the volume row hidden, ten rows of 360 remain.
    other.SetPos({1000, 0, 0});
    EXPECT_EQ(other.m_bounds.bottom - other.m_bounds.top, 10 * 12 * 30);
    EXPECT_EQ(grid->GetMaxComponentHeight(), 11 * 12 * 30) << "the taller column";
}

TEST_F(StoichiometryLocale, EveryColumnFrameIsAsTallAsTheTallestColumn)
{
    CReactant& tall = Reactant(100, 0, false, 3);
    CProduct& shorter = Product(100, 0, 4);
    // Two hidden rows make this column shorter than the reactant; without that the frame check
    // below would prove nothing.
    shorter.SetPropertyTypeVisibility(kPurity, false);
    shorter.SetPropertyTypeVisibility(kProductMass, false);
    tall.SetWidth(1000);
    shorter.SetWidth(800);
    tall.SetPos({0, 0, 0});
    shorter.SetPos({1000, 0, 0});
    ASSERT_LT(shorter.m_bounds.bottom, tall.m_bounds.bottom);

    RecordingPsSink sink;
    CwPortBase* port = nullptr;
    shorter.Draw(port, &sink);
    ASSERT_EQ(sink.polygons.size(), 2u);  // filled, then outlined
    // Starting values beyond the reach of any coordinate, so the first point replaces both.
    double top = 1e300, bottom = -1e300;
    for (const ZVObject::Point& p : sink.polygons[1]) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The outline takes the height of the tallest column and not that of the column's own bounds,
    // so frames drawn side by side end level.
    EXPECT_EQ(bottom - top, tall.m_bounds.bottom - tall.m_bounds.top);
    const auto fill = std::find(sink.log.begin(), sink.log.end(), "fill");
    EXPECT_NE(std::find(fill, sink.log.end(), "stroke"), sink.log.end());

    shorter.SetVisible(false);
    RecordingPsSink nothing;
    shorter.Draw(port, &nothing);
    EXPECT_TRUE(nothing.polygons.empty());
}

TEST_F(StoichiometryLocale, AStoredTextTakesTheCellsPlace)
{
    CReactant& column = Reactant(100, 0);
    CPropertyData& cell = *column.GetCell(kSampleMass);
    auto* stored = new TestTag(&page, std::to_string(cell.m_id));
    // Counted after the stored text is made, so it includes both that text and the cell's own.
    const int alive = TestTag::Alive();
    {
        const UndoDisabler quiet(&document);
        // Null is ignored: the cell keeps its own text and nothing is freed.
        cell.SetText(nullptr);
        EXPECT_EQ(TestTag::Alive(), alive);
        cell.SetText(stored);
    }
    EXPECT_EQ(cell.m_text, stored);
    // The text was made on the page; taking it into the cell also hands it to the grid.
    EXPECT_EQ(stored->GetOwner(), grid);
    EXPECT_EQ(TestTag::Alive(), alive - 1) << "the cell's own text is deleted";
}

// ---- calculations ----

struct StoichiometryEntry {
    PropertyType type;
    double value;
};

// One calculation: the column's starting values, the entries made in order, and the cells to check
// afterwards. Values are in each cell's own unit, with percentages as fractions.
struct ReactantCase {
    const char* name;
    double mw;
    double limitMoles;
    bool limiting;
    std::vector<StoichiometryEntry> entered;
    std::vector<StoichiometryEntry> expected;
};

TEST_F(StoichiometryLocale, ReactantsComputeTheirAmountsFromWhatWasEntered)
{
    // Some cases traced: 10 mL at 2 M hold 0.02 moles, or 2 g at weight 100. For 5 g at density
    // 1.25 the volume is 4 mL, which at 2 M holds 0.008 moles, 0.8 equivalents. A litre at density
    // 1.2 weighs 1200 g and holds 200 g at 2 M, a weight fraction of 1/6.
    const ReactantCase cases[] = {
        {"sample mass",
         100,
         0.01,
         false,
         {{kSampleMass, 2}},
         {{kEquivalents, 2}, {kReactantMoles, 0.02}, {kReactantMass, 2}, {kPercentWeight, 1}}},
        {"volume and molarity",
         100,
         0.01,
         false,
         {{kVolume, 10}, {kMolarity, 2}},
         {{kReactantMoles, 0.02}, {kEquivalents, 2}, {kReactantMass, 2}, {kSampleMass, 2}, {kVolume, 10}}},
        {"mass, molarity and density",
         100,
         0.01,
         false,
         {{kSampleMass, 5}, {kMolarity, 2}, {kDensity, 1.25}},
         {{kEquivalents, (5 * 2 / 1250.0) / 0.01}, {kVolume, 4}}},
        {"limiting",
         100,
         0.01,
         true,
         {},
         {{kEquivalents, 1}, {kReactantMoles, 0.01}, {kSampleMass, 1}, {kReactantMass, 1}}},
        {"molarity and density give the weight fraction",
         100,
         0.01,
         false,
         {{kMolarity, 2}, {kDensity, 1.2}},
         {{kPercentWeight, 100 / (1200 / 2.0)}}},
        // Entered moles or mass leave the sample mass and volume to be entered.
        {"reactant moles",
         50,
         0.01,
         false,
         {{kReactantMoles, 0.03}},
         {{kEquivalents, 3}, {kReactantMass, 1.5}, {kSampleMass, 0}}},
        {"no limiting amount divides nothing",
         100,
         0,
         false,
         {{kSampleMass, 2}},
         {{kEquivalents, 1}, {kReactantMoles, 0.02}}},
        {"no weight divides nothing",
         0,
         0.01,
         false,
         {{kReactantMass, 2}},
         {{kEquivalents, 1}, {kReactantMoles, 0.01}, {kSampleMass, 0}, {kReactantMass, 2}}},
        {"mass of a solution",
         100,
         0.01,
         false,
         {{kPercentWeight, 0.5}, {kSampleMass, 4}},
         {{kReactantMoles, 0.02}, {kReactantMass, 2}, {kEquivalents, 2}}},
    };
    for (const ReactantCase& c : cases) {
        SCOPED_TRACE(c.name);
        CReactant& column = Reactant(c.mw, c.limitMoles, c.limiting);
        // Starts the calculation before anything is entered, so the column with no entries also
        // has amounts to check.
        column.OnPropertyChange(c.limiting ? kLimiting : kLimitMoles);
        for (const StoichiometryEntry& e : c.entered) {
            CPropertyData& cell = *column.GetCell(e.type);
            cell.SetEdited(true);
            // Values are set directly, without going through typed text, so units and prefixes
            // play no part in these cases.
            cell.SetValue(ZVVariant(e.value), false);
            // Recalculates after each entry, as successive typing would; later entries meet the
            // results of earlier ones.
            column.OnPropertyChange(e.type);
        }
        for (const StoichiometryEntry& e : c.expected)
            EXPECT_NEAR(column.Value(e.type), e.value, 1e-9) << PropertyTypeName(e.type);
    }
}

// Equivalents typed last win over amounts entered before: mass and volume lose their entered marks
// and are worked out anew, 3 * 0.01 = 0.03 moles and 3 g.
TEST_F(StoichiometryLocale, NewEquivalentsRecalculateEnteredAmounts)
{
    CReactant& column = Reactant(100, 0.01);
    Type(column, kSampleMass, "2 g");
    Type(column, kVolume, "5 mL");
    Type(column, kEquivalents, "3");
    EXPECT_FALSE(column.Edited(kSampleMass));
    EXPECT_FALSE(column.Edited(kVolume));
    EXPECT_NEAR(column.Value(kReactantMoles), 0.03, 1e-15);
    EXPECT_NEAR(column.Value(kSampleMass), 3, 1e-12);
    EXPECT_EQ(column.Value(kEquivalents), 3);
}

TEST_F(StoichiometryLocale, ProductsExpectOneEquivalentAndYieldWhatWasMeasured)
{
    CProduct& product = Product(50, 0.02);
    EXPECT_NEAR(product.Value(kExpectedMoles), 0.02, 1e-15);
    EXPECT_NEAR(product.Value(kExpectedMass), 1, 1e-12);
    // No unit is typed, so the number is taken in the cell's own unit, grams. Against 1 g expected
    // this gives 0.8 / 50 = 0.016 moles and a yield of 0.8.
    Type(product, kMeasuredMass, "0.8");
    EXPECT_NEAR(product.Value(kProductMass), 0.8, 1e-12);
    EXPECT_NEAR(product.Value(kProductMoles), 0.016, 1e-15);
    EXPECT_NEAR(product.Value(kPercentYield), 0.8, 1e-12);
    EXPECT_EQ(Shown(product, kPercentYield), StoichiometryLocal("80.00%"));

    Type(product, kPurity, "90");
    // Purity scales what was measured: 0.8 * 0.9 = 0.72 g of product against 1 g.
    EXPECT_NEAR(product.Value(kPercentYield), 0.72, 1e-12);
    Type(product, kPercentCompletion, "50");
    EXPECT_NEAR(product.Value(kExpectedMoles), 0.01, 1e-15);
    // Half completion halves the expected mass to 0.5 g, and 0.72 / 0.5 = 1.44. The 100 % limit
    // that refuses typed percentages does not cap this calculated one.
    EXPECT_NEAR(product.Value(kPercentYield), 1.44, 1e-12) << "a yield above 100 % is shown as computed";
}

TEST_F(StoichiometryLocale, WorkedEsterification)
{
    // 1.00 g of benzoic acid (limiting), 1.2 equivalents of methanol, 0.95 g of methyl benzoate.
    CReactant& acid = Reactant(122.12, 0, true, 3);
    CReactant& methanol = Reactant(32.04, 0, false, 4);
    CProduct& ester = Product(136.15, 0, 5);
    Type(acid, kSampleMass, "1.00 g");
    // The grid hands every column the moles of one equivalent.
    const double limit = acid.Value(kReactantMoles);
    // Done by hand because TestGrid recalculates just the changed column. It must come before the
    // entries below, which need the limit for the methanol's moles and the ester's yield.
    for (CReactionComponent* column :
         {static_cast<CReactionComponent*>(&methanol), static_cast<CReactionComponent*>(&ester)}) {
        column->SetPropertyValue(kLimitMoles, limit);
        column->OnPropertyChange(kLimitMoles);
    }
    Type(methanol, kEquivalents, "1.2");
    Type(ester, kMeasuredMass, "0.95 g");

    const struct {
        const CReactionComponent* column;
        PropertyType type;
        double value;
        std::string shown;
    } rows[] = {
        {&acid, kReactantMoles, 1.00 / 122.12, "8.19mmol"},
        {&acid, kEquivalents, 1, "(empty)"},  // its blank value, not entered
        {&methanol, kReactantMoles, 1.2 / 122.12, "9.83mmol"},
        {&methanol, kSampleMass, 1.2 / 122.12 * 32.04, "314.84mg"},
        {&ester, kExpectedMoles, 1.00 / 122.12, "8.19mmol"},
        {&ester, kExpectedMass, 136.15 / 122.12, "1.11g"},
        {&ester, kProductMoles, 0.95 / 136.15, "6.98mmol"},
        {&ester, kPercentYield, 0.95 / (136.15 / 122.12), "85.21%"},
    };
    // The value is checked almost exactly and the text to its two decimals: 0.95 g over the
    // expected 1.1149 g is 0.8521, shown as 85.21%.
    for (const auto& row : rows) {
        EXPECT_NEAR(row.column->Value(row.type), row.value, 1e-12) << row.shown;
        EXPECT_EQ(Shown(*row.column, row.type), row.shown == "(empty)" ? row.shown : StoichiometryLocal(row.shown));
    }
}

// ---- the structure ----

TEST_F(StoichiometryLocale, AColumnFollowsTheFormulaAndWeightOfItsStructure)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVGroupLikeThing* structure = a->GetOwnGroup();
    ASSERT_NE(structure, nullptr);
    // The second atom joins the first one's group, so the formula counts both carbons along with
    // the hydrogens that fill their bonds.
    Bond(a, AtomAt(600, 0, structure));
    CReactant& column = grid->Add<CReactant>(3, static_cast<const ZVObject*>(structure));
    // The column remembers the structure by id, not by pointer, which lets Update notice later
    // that the object is gone.
    EXPECT_EQ(column.m_objectId, structure->GetID());
    const ZVObjectTag& formula = *column.GetCell(kFormula)->m_text;
    EXPECT_EQ(formula.GetText(), "C2H6");
    // One run each for C, 2, H and 6; run 1 is therefore the first digit.
    ASSERT_EQ(formula.GetStyles().size(), 4u);
    EXPECT_EQ(formula.GetStyles()[1].face, 33) << "bold subscript digits";
    EXPECT_NEAR(column.Value(kMW), 30.07, 0.01);

    Type(column, kSampleMass, "3.007 g");
    Bond(a, AtomAt(-300, 500, structure));
    // Rereads the formula and weight, then recalculates: the entered 3.007 g stays, and the moles
    // fall from 0.1 to about 0.068 with the heavier molecule.
    column.Update();
    EXPECT_EQ(formula.GetText(), "C3H8");
    EXPECT_NEAR(column.Value(kMW), 44.10, 0.01);
    EXPECT_NEAR(column.Value(kReactantMoles), 3.007 / column.Value(kMW), 1e-12) << "recalculated";

    // A structure that is gone leaves the column as it was.
    column.m_objectId = 9999;
    column.Update();
    EXPECT_EQ(formula.GetText(), "C3H8");
}

}  // namespace
