// The stoichiometry grid on a page: made for a drawn esterification, its columns and the amounts
// they compute from what the user types, undo, limiting moles, the limiting reactant, hidden rows
// and columns, Tab between cells, chemistry changes, layout and placement, the exchange node,
// the commands with their enabling, and the column-edge drag.

#include "StoichiometryGrid.h"
#include "StoichiometryGridCommands.h"
#include "ToolTrackers.h"

#include "ChemistryTestKit.h"
#include "EnableVisitor.h"
#include "ModelServices.h"
#include "Page.h"
#include "PasteTestKit.h"
#include "ReactionDrawingKit.h"
#include "RxnServices.h"
#include "ZVObjectTag.h"
#include "ZVXTestKit.h"
#include "ZvReactionService.h"

#include "ZVXDocument.h"
#include "ZVXPage.h"
#include "ZVXReader.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "qkCharUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace testbed;

namespace {

using Point = ZVObject::Point;

// Typed and expected texts are written with a dot in the tests and turned here to the decimal sign
// in force, so "1.2" becomes "1,2" where that sign is a comma. Each dot in the text is replaced,
// so a text with a full stop in another role must not pass through.
std::string Local(std::string text)
{
    std::replace(text.begin(), text.end(), '.', qk::GetDecimalPoint());
    return text;
}

// A block label whose bounds follow its position.
class BlockLabel : public TestText {
public:
    using TestText::TestText;
    // The box is worked out afresh from the position on each call, so a label that the layout
    // moves needs no second update. The order is top, left, bottom, right: at x 100, y 1000 it
    // runs from 750 to 1050 down and from 100 to 400 across.
    Rect GetBoundsWithoutTags() const override
    {
        const Point at = GetPos();
        return {at.y - 250, at.x, at.y + 50, at.x + 300};
    }
};

// A drawn reaction on a test page with the real reading of reactions and the grid.
struct StoichiometryGridLocale : ChemistryTest {
    // The member initializers have run by now, so previousReactions already holds the service that
    // was in place before InstallReactionServices puts in its own.
    StoichiometryGridLocale()
    {
        services.preferences->values["tolerance"] = ZVVariant(2);
        // The grid's cell texts come from this factory. Cell hits and clicks are tested by
        // position, so the texts need bounds that follow them.
        services.labels->makeCaption = [](Page* p, const ZVText*) { return std::make_unique<BlockLabel>(p); };
        services.tools->currentTool = 6;
        // The rectangle is top, left, bottom, right, so the page is 20000 high and 14000 wide. The
        // placement test near the bottom and the wrapping test count on this.
        page.SetInternRect({0, 0, 20000, 14000});
        InstallReactionServices();
        // The fixture is built anew for each test, while the registration should run once per
        // process; the static initializer sees to that.
        static const bool registered = [] {
            RegisterStoichiometryGridCommands();
            return true;
        }();
        (void)registered;
    }
    ~StoichiometryGridLocale() override
    {
        // The grids' cell texts go at once, not into undo steps.
        const UndoDisabler quiet(&document);
        // The loop walks a copy of the page's list, since deleting a grid may change the list it
        // stands in.
        for (ZVStoichiometryGrid* grid : std::vector<ZVStoichiometryGrid*>(page.StoichiometryGrids()))
            grid->Delete();
        // Puts back the service taken out when the fixture was built, so that later tests find the
        // slot as it was.
        ZvServices::Reactions().Install(previousReactions);
    }

    // A Kekulé ring of radius 600 round (cx, cy), its first atom on the right; the other atoms of
    // the structure join the same fragment.
    std::vector<ZVAtom*> Ring(double cx, double cy)
    {
        // The first atom is placed without a fragment and so decides which one the ring belongs
        // to; the five others are handed that fragment.
        std::vector<ZVAtom*> atoms{AtomAt(cx + 600, cy)};
        for (int i = 1; i < 6; ++i) {
            // Atom i stands at i times 60 degrees. As y grows downwards, atom 1 lies below the
            // centre at (cx + 300, cy + 519.6) and atom 5 above it at (cx + 300, cy - 519.6).
            const double angle = std::numbers::pi / 3 * i;
            atoms.push_back(AtomAt(cx + 600 * std::cos(angle), cy + 600 * std::sin(angle), FragmentOf(atoms[0])));
        }
        // Bonds 0-1, 2-3 and 4-5 are double and the others single. The remainder by 6 joins atom 5
        // back to atom 0 and closes the ring.
        for (int i = 0; i < 6; ++i)
            Bond(atoms[i], atoms[(i + 1) % 6], i % 2 == 0 ? 2 : 1);
        return atoms;
    }
    // The atom is always an oxygen, with the element and hydrogen count scripted instead of read
    // from the text. Text and hydrogens therefore have to be passed in agreement: "OH" with 1, "O"
    // with 0.
    ZVAtom* Hetero(double x, double y, ZVGroupLikeThing* fragment, const std::string& text, int hydrogens)
    {
        ZVAtom* atom = AtomAt(x, y, fragment);
        Scripted(atom, text, Element(8, "O", hydrogens)).bounds = {y - 100, x - 100, y + 100, x + 100};
        return atom;
    }
    // Benzoic acid (ring centre at x) or, with methyl, methyl benzoate.
    TestFragment* Benzoate(double cx, double cy, bool methyl)
    {
        // Six ring carbons and the carboxyl carbon with two oxygens give C7H6O2 for the acid; the
        // methyl in place of the acid hydrogen makes it C8H8O2. The formula checks in the tests
        // rest on these atoms.
        const std::vector<ZVAtom*> ring = Ring(cx, cy);
        ZVGroupLikeThing* fragment = FragmentOf(ring[0]);
        ZVAtom* carbon = AtomAt(cx + 1200, cy, fragment);
        Bond(ring[0], carbon);
        Bond(carbon, Hetero(cx + 1500, cy - 520, fragment, "O", 0), 2);
        // The single-bonded oxygen carries the hydrogen in the acid and gives it up in the ester,
        // where the methyl carbon takes that place.
        ZVAtom* oxygen = Hetero(cx + 1500, cy + 520, fragment, methyl ? "O" : "OH", methyl ? 0 : 1);
        Bond(carbon, oxygen);
        if (methyl)
            Bond(oxygen, AtomAt(cx + 2100, cy + 520, fragment));
        TestFragment* made = FragmentOf(ring[0]);
        // The bounds are set by hand and must cover the drawn atoms. The methyl carbon at cx +
        // 2100 is why the ester reaches to cx + 2200 while the acid stops at cx + 1600.
        made->bounds = {cy - 620, cx - 600, cy + 620, cx + (methyl ? 2200 : 1600)};
        return made;
    }
    // The carbon is placed without a fragment, so each call starts a structure of its own and the
    // oxygen joins it.
    TestFragment* Methanol(double x, double y)
    {
        ZVAtom* carbon = AtomAt(x, y);
        Bond(carbon, Hetero(x + 600, y, FragmentOf(carbon), "OH", 1));
        TestFragment* made = FragmentOf(carbon);
        made->bounds = {y - 100, x - 100, y + 100, x + 700};
        return made;
    }
    TestArrow* Arrow(Point tail, Point head) { return DrawnArrow(page, tail, head); }
    TestSymbol* Plus(double x, double y) { return DrawnPlus(page, x, y); }
    // Benzoic acid + methanol -> methyl benzoate along y.
    void Esterification(double y = 3000)
    {
        // The pieces stand clear of one another from left to right: the acid spans x 900 to 3100,
        // the plus is at 3600, methanol spans 4000 to 4800, the arrow 5300 to 6500 and the ester
        // 7100 to 9900. New objects in a test should keep out of these ranges.
        acid = Benzoate(1500, y, false);
        Plus(3600, y);
        methanol = Methanol(4100, y);
        arrow = Arrow({5300, y, 0}, {6500, y, 0});
        ester = Benzoate(7700, y, true);
    }
    // The flags are set object by object, so the page's lassoed selection has to be invalidated
    // afterwards to be gathered again from them.
    void LassoAll()
    {
        for (ZVObject* object : page.GetObjects())
            object->SetLassoed(true);
        page.LassoedOnly().Invalidate();
    }
    // Takes the last grid in the page's list, which is the new one when a test makes several in a
    // row. The result is null when the page has no grid, so callers assert on it first.
    ZVStoichiometryGridObject* MakeGrid()
    {
        LassoAll();
        CreateStoichiometryGrid(page.LassoedOnly());
        return page.StoichiometryGrids().empty()
            ? nullptr
            : dynamic_cast<ZVStoichiometryGridObject*>(page.StoichiometryGrids().back());
    }
    // The user types the text into the cell and ends editing.
    static void Type(ZVStoichiometryGridObject& grid, long column, PropertyType row, const std::string& text)
    {
        // Setting the text alone changes only what is shown; the tag change with the cell's id is
        // what makes the grid read the text as an entry and recompute. The text may carry a unit,
        // as in "1.00 g".
        CPropertyData* cell = grid.GetComponent(column)->GetCell(row);
        cell->m_text->SetText(Local(text), true);
        grid.OnObjectTagChange(cell->m_id, true);
    }
    static double Value(const ZVStoichiometryGridObject& grid, long column, PropertyType row)
    {
        return grid.GetComponent(column)->Value(row);
    }
    // Gives the column numbers in the order of the grid's own list, so comparing them checks both
    // which columns exist and how they are ordered.
    static std::vector<long> Indices(const ZVStoichiometryGridObject& grid)
    {
        std::vector<long> indices;
        for (const CReactionComponent* column : grid.GetComponents())
            indices.push_back(column->m_index);
        return indices;
    }
    // The command's state in an enabling pass over the document.
    EnableStatus StateOf(CommandNumber command)
    {
        // Tests change lasso flags directly, so the cached selection is dropped before the pass;
        // otherwise the state could reflect an earlier selection.
        page.LassoedOnly().Invalidate();
        EnableVisitor visitor(&document, &page, nullptr);
        TempEnableable item(command);
        visitor.VisitEnableable(&item);
        return item.GetEnableStatus();
    }

    // This initializer empties the slot and keeps what was in it. It runs before the constructor
    // body, and the destructor installs the kept service again.
    std::shared_ptr<ZvReactionService> previousReactions = ZvServices::Reactions().Install(nullptr);
    // These stay null until Esterification or the test itself draws the structures.
    TestFragment* acid = nullptr;
    TestFragment* methanol = nullptr;
    TestFragment* ester = nullptr;
    TestArrow* arrow = nullptr;
};

TEST_F(StoichiometryGridLocale, AnEsterificationGetsAColumnPerStructureAndComputesTheWorkedAmounts)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(page.IsAnythingLassoed()) << "the reaction is no longer selected";
    // The grid is the one new object in the document; making it leaves no helper objects behind.
    EXPECT_EQ(document.NewObjects(), ZVObjectSet<ZVObject*>{grid});

    // Columns 1 and 2 hold the row labels of the reactant and product sides. Structures count from
    // 3, reactants first, so the acid is 3, methanol 4 and the ester 5 throughout these tests.
    EXPECT_EQ(Indices(*grid), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(grid->GetComponent(1)->m_isHeader && grid->GetComponent(1)->IsReactant());
    EXPECT_TRUE(grid->GetComponent(2)->m_isHeader && grid->GetComponent(2)->IsProduct());
    EXPECT_EQ(grid->GetComponent(3)->m_objectId, acid->GetID());
    EXPECT_EQ(grid->GetComponent(4)->m_objectId, methanol->GetID());
    EXPECT_EQ(grid->GetComponent(5)->m_objectId, ester->GetID());
    EXPECT_TRUE(grid->GetComponent(5)->IsProduct());
    const struct {
        long column;
        const char* formula;
        double weight;
    } structures[] = {{3, "C7H6O2", 122.12}, {4, "CH4O", 32.04}, {5, "C8H8O2", 136.15}};
    for (const auto& s : structures) {
        EXPECT_EQ(grid->GetComponent(s.column)->GetCell(kFormula)->m_text->GetText(), s.formula);
        EXPECT_NEAR(Value(*grid, s.column, kMW), s.weight, 0.01) << s.formula;
    }
    // The first reactant starts as the limiting one, marked as the user's choice.
    const CPropertyData& limiting = *grid->GetComponent(3)->GetCell(kLimiting);
    EXPECT_TRUE(limiting.m_value.AsBool());
    EXPECT_TRUE(limiting.m_edited);
    EXPECT_FALSE(grid->GetComponent(4)->GetCell(kLimiting)->m_value.AsBool());

    // 1.00 g of the acid, 1.2 equivalents of methanol, 0.95 g of ester isolated.
    const double mwAcid = Value(*grid, 3, kMW);
    const double mwEster = Value(*grid, 5, kMW);
    // Forgets the step that made the grid, so the undo further down takes back only the three
    // typed entries.
    document.undoSteps.clear();
    Type(*grid, 3, kSampleMass, "1.00 g");
    Type(*grid, 4, kEquivalents, "1.2");
    Type(*grid, 5, kMeasuredMass, "0.95 g");
    // The limit moles are one amount shared by the whole reaction: 1.00 g / 122.12 = 0.00819 mol,
    // repeated in the reactant and product columns alike.
    for (long column : {3, 4, 5})
        EXPECT_NEAR(Value(*grid, column, kLimitMoles), 1.00 / mwAcid, 1e-12) << column;
    EXPECT_NEAR(Value(*grid, 3, kReactantMoles), 1.00 / mwAcid, 1e-12);
    // Methanol needs 1.2 times the limit moles, 1.2 x 8.19 = 9.83 mmol, and its sample mass
    // follows from that by its own weight.
    EXPECT_NEAR(Value(*grid, 4, kReactantMoles), 1.2 / mwAcid, 1e-12);
    EXPECT_NEAR(Value(*grid, 4, kSampleMass), 1.2 / mwAcid * Value(*grid, 4, kMW), 1e-12);
    EXPECT_NEAR(Value(*grid, 5, kExpectedMass), mwEster / mwAcid, 1e-12);
    // The yield is held as a fraction and shown as a percentage: 136.15 / 122.12 gives 1.115 g
    // expected, and 0.95 / 1.115 is 0.8521.
    EXPECT_NEAR(Value(*grid, 5, kPercentYield), 0.95 / (mwEster / mwAcid), 1e-12);
    // The figures a chemist works out by hand for this esterification.
    EXPECT_EQ(grid->GetComponent(3)->GetCell(kReactantMoles)->m_text->GetText(), Local("8.19mmol"));
    EXPECT_EQ(grid->GetComponent(4)->GetCell(kReactantMoles)->m_text->GetText(), Local("9.83mmol"));
    EXPECT_EQ(grid->GetComponent(5)->GetCell(kExpectedMass)->m_text->GetText(), Local("1.11g"));
    EXPECT_EQ(grid->GetComponent(5)->GetCell(kPercentYield)->m_text->GetText(), Local("85.21%"));

    // Undo takes the entries back: nothing drives the amounts any more.
    const std::vector<std::int32_t> labels = document.UndoLabels();
    // Each typed entry leaves one step labelled 204. Counting that label lets other steps stand
    // beside them.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), 204), 3);
    document.PerformUndoSteps();
    EXPECT_EQ(Value(*grid, 3, kSampleMass), 0);
    // Equivalents fall back to their starting value of 1, not to 0, whereas the masses return to
    // 0.
    EXPECT_EQ(Value(*grid, 4, kEquivalents), 1);
    EXPECT_EQ(Value(*grid, 5, kMeasuredMass), 0);
    for (long column : {3, 4, 5})
        EXPECT_EQ(Value(*grid, column, kLimitMoles), 0) << column;
}

TEST_F(StoichiometryGridLocale, ReactantColumnsComeFromTheReactantsThenWhatIsAboveAndBelowTheArrow)
{
    // Methanol is drawn last, after the ester, yet is expected in column 4 before it. The column
    // order therefore comes from the reading of the reaction and not from the order of drawing.
    acid = Benzoate(1500, 3000, false);
    arrow = Arrow({3500, 3000, 0}, {6500, 3000, 0});
    ester = Benzoate(7700, 3000, true);
    // Methanol drawn over the arrow, a reagent name under it.
    methanol = Methanol(4600, 2600);
    auto* reagent = Make<TestText>(page);
    reagent->text = "H2SO4";
    // The text can be read as chemistry and still gets no column, since it is not a drawn
    // structure; the grid below ends at five columns.
    reagent->parseable = true;
    reagent->bounds = {3200, 4600, 3400, 5400};
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Indices(*grid), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(grid->GetComponent(3)->m_objectId, acid->GetID());
    EXPECT_EQ(grid->GetComponent(4)->m_objectId, methanol->GetID());
    EXPECT_TRUE(grid->GetComponent(4)->IsReactant());
    EXPECT_EQ(grid->GetComponent(5)->m_objectId, ester->GetID());
}

TEST_F(StoichiometryGridLocale, WithoutAReactantStructureOnlyTheLabelColumnIsMadeAndProductsCountFromThree)
{
    // Nothing before the arrow; a reagent name over it is the step's only reactant candidate.
    arrow = Arrow({2600, 3000, 0}, {3800, 3000, 0});
    auto* reagent = Make<TestText>(page);
    reagent->text = "H2SO4";
    reagent->parseable = true;
    reagent->bounds = {2700, 2800, 2900, 3600};
    ester = Benzoate(4800, 3000, true);
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    // The reagent name takes no column and no number, so the first product moves up to 3, the
    // number a first reactant would have had.
    ASSERT_EQ(Indices(*grid), (std::vector<long>{1, 2, 3}));
    EXPECT_TRUE(grid->GetComponent(3)->IsProduct());
    EXPECT_EQ(grid->GetComponent(3)->m_objectId, ester->GetID());
    for (const CReactionComponent* column : grid->GetComponents()) {
        // A column may have no limiting cell at all, hence the test for null. Where there is one,
        // it must not be marked as the user's choice, as no reactant structure exists to be
        // chosen.
        if (const CPropertyData* limiting = column->GetCell(kLimiting)) {
            EXPECT_FALSE(limiting->m_edited);
        }
    }

    // Nothing lassoed: a grid without columns, centred three tolerances under the lasso.
    const UndoDisabler quiet(&document);
    page.NothingLassoed();
    auto* empty = static_cast<ZVStoichiometryGridObject*>(page.MakeZVStoichiometryGrid(-1));
    EXPECT_TRUE(empty->GetComponents().empty());
    EXPECT_EQ(empty->GetPos(), Point(0, 3 * empty->GetInternTolerance(), 0));
}

// Each case starts from a new grid of the esterification, with entries made as the user's.
TEST_F(StoichiometryGridLocale, LimitingMolesComeFromTheFirstLimitingColumnWithEnoughEntries)
{
    // One value to put into a cell as if the user had entered it, named by its column number and
    // row.
    struct Entry {
        long column;
        PropertyType row;
        double value;
    };
    // The expected figure is the limiting moles that result; acidLimiting tells whether the acid
    // keeps the limiting mark it gets when the grid is made.
    struct Case {
        const char* name;
        std::vector<Entry> entered;
        bool acidLimiting;
        double expected;
    };
    // The cases work out as 0.5 / 2 = 0.25 for moles, 50 x 2 / 1000 = 0.1 for a volume counted in
    // thousandths, and 0.3 / 2 = 0.15 where the product's entered equivalents beat the acid's
    // untouched ones. With the acid unmarked, the product's 0.3 stands over its default of 1. Half
    // of 10 g over the weight gives 0.0409. Zero equivalents give 0 and not an infinite amount.
    const Case cases[] = {
        {"moles and equivalents", {{3, kReactantMoles, 0.5}, {3, kEquivalents, 2}}, true, 0.25},
        {"volume and molarity", {{3, kVolume, 50}, {3, kMolarity, 2}}, true, 0.1},
        {"entered equivalents win",
         {{3, kReactantMoles, 0.5}, {5, kExpectedMoles, 0.3}, {5, kEquivalents, 2}},
         true,
         0.15},
        {"without a limiting reactant the product decides", {{5, kExpectedMoles, 0.3}}, false, 0.3},
        {"a weight fraction of the sample", {{3, kSampleMass, 10}, {3, kPercentWeight, 0.5}}, true, 5 / 122.123},
        {"nothing entered", {}, true, 0},
        {"no equivalents divides nothing", {{3, kReactantMoles, 0.5}, {3, kEquivalents, 0}}, true, 0},
    };
    Esterification();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier grids stay on the page until the fixture deletes them, so each case relies on
        // MakeGrid handing back the newest one.
        ZVStoichiometryGridObject* grid = MakeGrid();
        ASSERT_NE(grid, nullptr);
        if (!c.acidLimiting)
            grid->GetComponent(3)->SetPropertyValue(kLimiting, false);
        for (const Entry& e : c.entered) {
            CPropertyData* cell = grid->GetComponent(e.column)->GetCell(e.row);
            // The value and the edited mark are set separately, and both are needed: an amount
            // counts as an entry through its mark, as the case of the entered equivalents shows.
            cell->SetValue(ZVVariant(e.value), false);
            cell->SetEdited(true);
        }
        // The calculation is called directly because these entries bypass the end of editing. The
        // loose tolerance allows for the rounded weight of 122.123 in the table.
        EXPECT_NEAR(grid->CalculateLimitingMoles(true), c.expected, 1e-4);
        for (ZVObject* object : page.GetObjects())
            object->SetLassoed(false);
    }
}

TEST_F(StoichiometryGridLocale, OnlyAReactantStructureColumnCanBecomeLimiting)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    Type(*grid, 4, kSampleMass, "0.64 g");  // 20 mmol of methanol
    // A product cell, a cell from each label column and the bare code 200 are all turned down
    // without touching the acid's mark.
    for (const int code : {StoichiometryCellID(kMW, 5), StoichiometryCellID(kMW, 1), StoichiometryCellID(kMW, 2), 200})
        grid->SetLimitingReactant(code);
    EXPECT_TRUE(grid->GetComponent(3)->GetCell(kLimiting)->m_value.AsBool());
    EXPECT_FALSE(grid->GetComponent(4)->GetCell(kLimiting)->m_value.AsBool());

    // The code names a cell, but only its column matters here: a click on the weight makes the
    // whole methanol column limiting.
    grid->SetLimitingReactant(StoichiometryCellID(kMW, 4));
    const CPropertyData& was = *grid->GetComponent(3)->GetCell(kLimiting);
    const CPropertyData& now = *grid->GetComponent(4)->GetCell(kLimiting);
    // The old column loses the edited mark together with the value, so a single column at a time
    // counts as the user's choice.
    EXPECT_FALSE(was.m_value.AsBool());
    EXPECT_FALSE(was.m_edited);
    EXPECT_TRUE(now.m_value.AsBool());
    EXPECT_TRUE(now.m_edited);
    // The amount now starts from methanol's own typed mass, 0.64 / 32.04 = 0.01997 mol, and
    // spreads to the other columns. The ester's expected moles equal it because its equivalents
    // are still 1.
    const double moles = 0.64 / Value(*grid, 4, kMW);
    for (long column : {3, 4, 5})
        EXPECT_NEAR(Value(*grid, column, kLimitMoles), moles, 1e-12) << column;
    EXPECT_NEAR(Value(*grid, 5, kExpectedMoles), moles, 1e-12);
}

TEST_F(StoichiometryGridLocale, RowsHideOnOneSideColumnsAloneAndShowAllBringsThemBack)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    const auto shown = [grid](long column, PropertyType row) {
        return grid->GetComponent(column)->GetCell(row)->IsShown();
    };
    // Clears the step of making the grid, so the labels compared below belong to the hiding alone.
    document.undoSteps.clear();
    // Naming a cell in column 4 hides the row in the reactant labels and both reactants; the
    // product labels and the ester keep theirs.
    grid->HideRow(StoichiometryCellID(kEquivalents, 4));
    for (long column : {1, 3, 4})
        EXPECT_FALSE(shown(column, kEquivalents)) << column;
    for (long column : {2, 5})
        EXPECT_TRUE(shown(column, kEquivalents)) << column;
    // Noted before the column is hidden, to show afterwards that the product block moves left into
    // the freed space.
    const double productsAt = grid->GetComponent(2)->m_bounds.left;
    grid->HideColumn(StoichiometryCellID(kMW, 4));
    grid->HideColumn(StoichiometryCellID(kMW, 4));
    EXPECT_FALSE(grid->GetComponent(4)->m_visible);
    // One step comes from hiding the row and one from the first hiding of the column.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{250, 250})) << "hiding it again records nothing";
    // A hidden column gives way in the layout.
    grid->Validate();
    EXPECT_LT(grid->GetComponent(2)->m_bounds.left, productsAt);

    // From here only ShowAll is on the undo list, so undoing brings back the state just before it
    // as far as that call recorded it.
    document.undoSteps.clear();
    grid->ShowAll();
    EXPECT_TRUE(grid->GetComponent(4)->m_visible);
    for (long column : {1, 3, 4})
        EXPECT_TRUE(shown(column, kEquivalents)) << column;
    EXPECT_FALSE(shown(3, kLimitMoles)) << "a row that is never shown stays so";
    document.PerformUndoSteps();
    EXPECT_FALSE(shown(3, kEquivalents)) << "undo hides the rows again";
    EXPECT_TRUE(grid->GetComponent(4)->m_visible) << "but not the columns";
}

TEST_F(StoichiometryGridLocale, TabMovesToTheSameRowOfTheNeighbouringColumnOnly)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    const auto text = [grid](long column, PropertyType row) {
        return grid->GetComponent(column)->GetCell(row)->m_text;
    };
    // A cell's text object is visible only while the cell is being edited, which is how this test
    // tells where editing went. The cell must start out closed for the later check to mean
    // anything.
    ASSERT_FALSE(text(4, kSampleMass)->IsVisible());
    // Code 29 moves to the next column and 28 to the previous one, in the same row. The second
    // argument is the cell being left.
    grid->OnTabEntered(29, StoichiometryCellID(kSampleMass, 3));
    EXPECT_TRUE(grid->GetComponent(3)->Edited(kSampleMass)) << "Tab enters the cell's value";
    EXPECT_TRUE(text(4, kSampleMass)->IsVisible()) << "the next column edits its cell";
    // Shift-Tab from the first reactant reaches the product labels, which are read-only; Tab from
    // the last column starts nothing.
    ASSERT_FALSE(text(4, kVolume)->IsVisible());
    grid->OnTabEntered(28, StoichiometryCellID(kVolume, 3));
    grid->OnTabEntered(29, StoichiometryCellID(kMeasuredMass, 5));
    // With code 30 the neighbour's volume cell has to stay closed as well.
    grid->OnTabEntered(30, StoichiometryCellID(kVolume, 3));
    EXPECT_FALSE(text(4, kVolume)->IsVisible());
}

TEST_F(StoichiometryGridLocale, AChangedStructureRecalculatesItsColumnOnlyInAModifiedDocument)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    Type(*grid, 3, kSampleMass, "1.00 g");
    // A methyl on the ring: toluic acid.
    ZVAtom* ringAtom = nullptr;
    // Looks for ring atom 5, at x 1500 + 300 and y 3000 - 519.6. Atom 1 has the same x but lies
    // below the centre, so the test on y tells them apart; the x is compared with a margin because
    // it comes from a cosine.
    for (ZVAtom* atom : page.Atoms())
        if (atom->GetOwnGroup() == acid && std::abs(atom->GetPos().x - 1800) < 1 && atom->GetPos().y < 3000)
            ringAtom = atom;
    ASSERT_NE(ringAtom, nullptr);
    ZVAtom* methyl = AtomAt(ringAtom->GetPos().x, ringAtom->GetPos().y - 600, acid);
    Bond(ringAtom, methyl);

    // With the document unmodified the call must leave the column alone, although the structure
    // has already changed; the old formula proves that it did.
    document.ClearModified();
    grid->OnChemistryChange(methyl);
    EXPECT_EQ(grid->GetComponent(3)->GetCell(kFormula)->m_text->GetText(), "C7H6O2");
    document.SetModified();
    // The same call with the same atom now recalculates, so the modified flag is the only
    // difference between the two outcomes.
    grid->OnChemistryChange(methyl);
    EXPECT_EQ(grid->GetComponent(3)->GetCell(kFormula)->m_text->GetText(), "C8H8O2");
    const double weight = Value(*grid, 3, kMW);
    EXPECT_NEAR(weight, 136.15, 0.01);
    // The typed 1.00 g is kept and divided by the new weight, 1.00 / 136.15 = 0.00734 mol, which
    // reaches the columns whose structures did not change too.
    for (long column : {3, 4, 5})
        EXPECT_NEAR(Value(*grid, column, kLimitMoles), 1.00 / weight, 1e-12) << column;
    EXPECT_EQ(grid->GetComponent(5)->GetCell(kFormula)->m_text->GetText(), "C8H8O2");
}

TEST_F(StoichiometryGridLocale, TheExchangeNodeReadsBackToAGridThatWritesItAgain)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    Type(*grid, 3, kSampleMass, "1.00 g");
    Type(*grid, 4, kEquivalents, "1.2");
    grid->HideRow(StoichiometryCellID(kDensity, 3));
    grid->HideColumn(StoichiometryCellID(kMW, 4));
    // The value is chosen to overflow 16 bits: 0x10000 + 77 is written as 77, while the acid's
    // small id comes through unchanged.
    grid->GetComponent(5)->m_objectId = 0x10000 + 77;  // only the low 16 bits are stored

    std::int32_t lastId = 100;
    const std::unique_ptr<ZVXObject> written = grid->WriteZVX(page.AllObjects(), lastId);
    auto* node = dynamic_cast<ZVXStoichiometryGrid*>(written.get());
    ASSERT_NE(node, nullptr);
    // The tag limits the walk to column nodes, and the casts here and for the data below depend on
    // it.
    std::vector<const ZVXSGComponent*> components;
    for (const auto& [tag, child] : node->ContainedObjects(kZVXObj_SGComponent))
        components.push_back(static_cast<const ZVXSGComponent*>(child));
    ASSERT_EQ(components.size(), 5u);
    // The list counts from 0 and the columns from 1, so components[3] is column 4, the hidden one.
    EXPECT_EQ(components[3]->GetID(), 4);
    EXPECT_FALSE(components[3]->visible) << "a hidden column";
    EXPECT_TRUE(components[2]->IsReactant);
    EXPECT_TRUE(components[0]->IsHeader);
    EXPECT_EQ(components[4]->ReferenceID, 77);
    EXPECT_EQ(components[2]->ReferenceID, acid->GetID());
    int hiddenData = 0;
    for (const auto& [tag, child] : components[2]->ContainedObjects(kZVXObj_SGDatum)) {
        const auto* datum = static_cast<const ZVXSGDatum*>(child);
        hiddenData += datum->visible ? 0 : 1;
        if (datum->PropertyType == kSampleMass) {
            EXPECT_EQ(datum->GetID(), StoichiometryCellID(kSampleMass, 3));
            EXPECT_EQ(datum->DataType, kZVXSGDataType_Real);
            // The number is stored in the base unit, without the text "1.00 g" the user typed.
            EXPECT_EQ(datum->RealValue, 1.0);
            EXPECT_TRUE(datum->IsEdited);
        }
        if (datum->PropertyType == kFormula) {
            // The formula is the text's; the value stays the empty text.
            EXPECT_EQ(datum->DataType, kZVXSGDataType_Text);
        }
    }
    // Only the density row was hidden by the test; the limit moles are a row that is not shown in
    // the first place.
    EXPECT_EQ(hiddenData, 2) << "the hidden row and the limit moles";

    TestFontConversion fonts;
    std::unique_ptr<ZVStoichiometryGridObject> read = ReadStoichiometryGrid(&page, *node, fonts);
    // The position in 16.16 points.
    EXPECT_NEAR(read->GetPos().x, grid->GetPos().x, 20.0 / 65536);
    EXPECT_NEAR(read->GetPos().y, grid->GetPos().y, 20.0 / 65536);
    // Starts from the same number as the first writing, so ids handed out on the way come out
    // equal and the two nodes can be compared whole.
    std::int32_t againId = 100;
    const std::unique_ptr<ZVXObject> again = read->WriteZVX(page.AllObjects(), againId);
    // The read grid is on no page yet: it has no id or drawing order of its own.
    node->SetID(0);
    node->zOrder = {};
    EXPECT_EQ(zvxkit::WriteXML(*again), zvxkit::WriteXML(*node));
    EXPECT_EQ(zvxkit::WriteBinary(*again), zvxkit::WriteBinary(*node));
    const UndoDisabler quiet(&document);
    // The grid is released by hand while undo is off. Left to the end of the scope it would go
    // after quiet, which is declared later and destroyed earlier, and its removal would meet an
    // enabled undo.
    read.reset();
}

// The grid under or over the reaction drawn at y, centred on it.
void ExpectGridPlaced(StoichiometryGridLocale& test, double y, bool below)
{
    // The helper draws the reaction itself, so the calling test must start from an empty page.
    test.Esterification(y);
    test.LassoAll();
    // The rectangle has to be taken before the grid is made, because making it clears the
    // selection.
    const ZVObject::Rect reaction = test.page.LassoedOnly().GetLassoRect();
    ZVStoichiometryGridObject* grid = test.MakeGrid();
    ASSERT_NE(grid, nullptr);
    const ZVObject::Rect r = grid->GetBounds();
    if (below)
        EXPECT_DOUBLE_EQ(r.top, reaction.bottom);
    else
        EXPECT_DOUBLE_EQ(r.bottom, reaction.top);
    EXPECT_NEAR((r.left + r.right) / 2, (reaction.left + reaction.right) / 2, 1e-9);
}

TEST_F(StoichiometryGridLocale, TheGridGoesBelowAHorizontalReaction) { ExpectGridPlaced(*this, 3000, true); }

// The structures reach down to 19000 + 620 = 19620, which leaves 380 units above the page end at
// 20000, too little for the grid.
TEST_F(StoichiometryGridLocale, NearThePageBottomTheGridGoesAboveTheReaction) { ExpectGridPlaced(*this, 19000, false); }

TEST_F(StoichiometryGridLocale, ColumnsWrapAtThePageWidthKeepingTheProductLabelsWithTheFirstProduct)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    const auto left = [grid](long column) { return grid->GetComponent(column)->m_bounds.left; };
    const auto top = [grid](long column) { return grid->GetComponent(column)->m_bounds.top; };
    // The strip of this height lies above the columns in each line of the grid, so a column's top
    // is the line's top plus this.
    const double row = StoichiometryRowHeight(*grid);
    const double gap = grid->GetInternTolerance();
    // One line: reactant labels, the reactants, a tolerance, product labels, the product.
    EXPECT_EQ(left(1), grid->GetPos().x);
    EXPECT_EQ(top(1), grid->GetPos().y + row);
    EXPECT_EQ(left(3), grid->GetComponent(1)->m_bounds.right);
    // The reactant columns touch one another; the single gap of one tolerance separates the
    // reactant block from the product block.
    EXPECT_EQ(left(2), grid->GetComponent(4)->m_bounds.right + gap);
    EXPECT_EQ(top(5), top(1));

    // A page that ends inside the product block: the labels go to the next line with the product.
    const double width = grid->GetComponent(2)->m_bounds.right - grid->GetComponent(2)->m_bounds.left;
    // The right edge is put 10 units past the product labels, so the labels alone would still fit
    // and only the ester does not. The test thus shows that the labels move along and are not left
    // at the end of the first line.
    page.SetInternRect({0, 0, 20000, grid->GetComponent(2)->m_bounds.left + width + 10});
    // Changing the page size does not by itself serve as a request for a new layout here, so the
    // grid is invalidated and validated before its columns are read.
    grid->Invalidate();
    grid->Validate();
    EXPECT_EQ(left(2), grid->GetPos().x);
    // The second line begins after the first label strip, the tallest column and one tolerance;
    // its own label strip then pushes the column down by another row.
    EXPECT_EQ(top(2), grid->GetPos().y + row + grid->GetMaxComponentHeight() + gap + row);
    EXPECT_EQ(top(5), top(2));
    EXPECT_EQ(left(5), grid->GetComponent(2)->m_bounds.right);
}

TEST_F(StoichiometryGridLocale, HitsNameCellsAndEdgesAndOnlyTheSelectionAndTextToolsHit)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    const ZVObject::Rect bounds = grid->GetBounds();
    const CPropertyData& mass = *grid->GetComponent(4)->GetCell(kSampleMass);
    const Point inCell((mass.m_bounds.left + mass.m_bounds.right) / 2, (mass.m_bounds.top + mass.m_bounds.bottom) / 2,
                       0);
    const Point onLabelRow((bounds.left + bounds.right) / 2, bounds.top + StoichiometryRowHeight(*grid) / 2, 0);
    // A hit inside a cell gives the cell's id as it is, a hit on nothing gives -1, and edges give
    // codes of their own.
    EXPECT_EQ(grid->GetSubObjectHit(inCell), mass.m_id);
    EXPECT_EQ(grid->GetSubObjectHit(onLabelRow), -1) << "the label row away from cells and edges";
    EXPECT_EQ(grid->GetSubObjectHit(Point(bounds.right + 100, inCell.y, 0)), -1);
    EXPECT_EQ(grid->GetSubObjectHit(Point(bounds.left + 2, bounds.top + 2, 0)), 1) << "the top edge";
    // Tools 6 and 11 reach the cell while tool 1 passes over it, at the same point.
    for (const int tool : {6, 11})
        EXPECT_TRUE(grid->IsHitByTool(ToolID(tool), inCell, false, false)) << tool;
    EXPECT_FALSE(grid->IsHitByTool(ToolID(1), inCell, false, false));
    short cursor = 0;
    grid->UpdateCursor(cursor, ToolID(6), inCell, false, false);
    EXPECT_EQ(cursor, 304);
    // One unit inside the cell's right border counts as the column edge, and the cursor changes
    // from 304 to 311 there.
    const Point onEdge(mass.m_bounds.right - 1, inCell.y, 0);
    grid->UpdateCursor(cursor, ToolID(6), onEdge, false, false);
    EXPECT_EQ(cursor, 311);

    // A click on an editable cell edits it; a read-only cell leaves the click to the page.
    const CPropertyData& formula = *grid->GetComponent(4)->GetCell(kFormula);
    // The point keeps the same x and moves to the formula row, so only the kind of cell differs
    // from the click that follows.
    EXPECT_FALSE(grid->OnMouseClick(Point(inCell.x, (formula.m_bounds.top + formula.m_bounds.bottom) / 2, 0), false));
    EXPECT_TRUE(grid->OnMouseClick(inCell, false));
    EXPECT_TRUE(mass.m_text->IsVisible());
}

TEST_F(StoichiometryGridLocale, TransformsMoveOnlyTheTopLeftCornerAndNotWithSubselectedCells)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    const ZVObject::Rect before = grid->GetBounds();
    // With these values a point (x, y) goes to (-y, x). The top left corner therefore lands at
    // left = -top and top = left, while the width stays as it was instead of turning into the
    // height.
    qk::MatrixTemplate2D<double> turn;  // a quarter turn about the origin
    turn.a = 0;
    turn.b = 1;
    turn.c = -1;
    turn.d = 0;
    document.undoSteps.clear();
    grid->Transform(turn);
    const ZVObject::Rect after = grid->GetBounds();
    EXPECT_NEAR(after.left, -before.top, 1e-9);
    EXPECT_NEAR(after.top, before.left, 1e-9);
    EXPECT_NEAR(after.right - after.left, before.right - before.left, 1e-9);
    EXPECT_TRUE(grid->WrapsToPage());

    // A sub-selected cell makes the next transform leave the grid where it is.
    grid->AddSelected(StoichiometryCellID(kMW, 3));
    qk::MatrixTemplate2D<double> shift;
    // Only the shift in x is set; the rest of the matrix keeps its default, under which nothing
    // else would change.
    shift.e = 500;
    grid->Transform(shift);
    EXPECT_EQ(grid->GetPos(), Point(after.left, after.top, 0));
    // Both transforms record a step, the one that moved nothing included, and undoing the two
    // brings back the first position.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{203, 203}));
    document.PerformUndoSteps();
    EXPECT_EQ(grid->GetPos(), Point(before.left, before.top, 0));
}

TEST_F(StoichiometryGridLocale, CommandsAreEnabledByWhatIsSelected)
{
    // The enabling pass finds the document's selections through the model's own slot.
    const ScopedService<ZvModelService> model(ZvServices::Model(), nullptr);
    InstallModelServices();
    Esterification();
    LassoAll();
    EXPECT_EQ(StateOf(367), kEnabled);
    // Taking the ester out of the selection leaves arrow and reactants, which is not enough to
    // make a grid.
    ester->SetLassoed(false);
    EXPECT_EQ(StateOf(367), kDisabled) << "a step without products";
    for (ZVObject* object : page.GetObjects())
        object->SetLassoed(false);
    acid->SetLassoed(true);
    EXPECT_EQ(StateOf(367), kDisabled) << "no arrow";

    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    const auto states = [this] {
        std::vector<EnableStatus> all;
        // The answers come in the order of the command numbers 1536 to 1540, and the expected
        // lists below are read by that position.
        for (CommandNumber command : {1536, 1537, 1538, 1539, 1540})
            all.push_back(StateOf(command));
        return all;
    };
    const EnableStatus on = kEnabled;
    const EnableStatus off = kDisabled;
    EXPECT_EQ(states(), (std::vector<EnableStatus>{off, off, off, off, off})) << "nothing selected";
    grid->SetLassoed(true);
    // With the grid selected as a whole there is no cell to act on, and only 1538 remains
    // available.
    EXPECT_EQ(states(), (std::vector<EnableStatus>{off, off, on, off, off})) << "the grid whole";
    const struct {
        long column;
        std::vector<EnableStatus> expected;
    } cells[] = {
        {1, {on, on, on, off, off}},  // a label cell
        {5, {on, on, on, off, on}},  // a product
        {4, {on, on, on, on, on}},  // a reactant
    };
    for (const auto& c : cells) {
        // Clears the sub-selection of the round before; without this the cells would add up and
        // the states would describe several columns.
        grid->SetLassoed(false);
        grid->AddSelected(StoichiometryCellID(kMW, c.column));
        page.LassoedOnly().Invalidate();
        EXPECT_EQ(states(), c.expected) << c.column;
    }
    // The methanol cell is still sub-selected, but a second lassoed object turns off the commands
    // that need a single grid.
    acid->SetLassoed(true);
    EXPECT_EQ(states(), (std::vector<EnableStatus>{off, off, on, off, off})) << "the grid and another object";
    acid->SetLassoed(false);
    page.LassoedOnly().Invalidate();

    // The command runs on the sub-selected cell of the one lassoed grid.
    ContextStoichiometryGridMenu(page.LassoedOnly(), 1539);
    EXPECT_TRUE(grid->GetComponent(4)->GetCell(kLimiting)->m_value.AsBool());
    ContextStoichiometryGridMenu(page.LassoedOnly(), 1540);
    EXPECT_TRUE(methanol->IsAnythingLassoed());
    EXPECT_FALSE(grid->IsAnythingLassoed());
}

TEST_F(StoichiometryGridLocale, DraggingAColumnEdgeIsOneUndoStep)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    CReactionComponent& column = *grid->GetComponent(3);
    const double width = column.m_bounds.right - column.m_bounds.left;
    const CPropertyData& mass = *column.GetCell(kSampleMass);
    Point at(mass.m_bounds.right - 1, (mass.m_bounds.top + mass.m_bounds.bottom) / 2, 0);
    // A hit on the right edge is the cell's id plus 2, which confirms that the drag starts on an
    // edge and not in the cell.
    ASSERT_EQ(grid->GetSubObjectHit(at), mass.m_id + 2);
    document.undoSteps.clear();
    {
        // The block ends the tracker's life before the undo state is checked again. Undo is off
        // while it tracks, so the moves in between record nothing.
        StoichiometryGridTracker tracker(grid, at);
        EXPECT_TRUE(document.IsUndoDisabled());
        for (int move = 0; move < 3; ++move) {
            // The current point must become the previous one before a new one is set, as the
            // tracker works from the two together.
            tracker.SetPreviousPoint(tracker.GetCurrentPoint());
            at.x += 10.4;
            tracker.SetNewPoint(at);
            tracker.OnMouseMove();
        }
        EXPECT_EQ(tracker.FinishTracking(), 0);
    }
    EXPECT_FALSE(document.IsUndoDisabled());
    // Each move of 10.4 widens the column by 10 whole units, so three moves make 30 and not 31.2.
    EXPECT_EQ(column.m_bounds.right - column.m_bounds.left, width + 30);
    // The one step covers the whole drag, and undoing it goes straight back to the width before
    // the first move.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{205}));
    document.PerformUndoSteps();
    EXPECT_EQ(column.m_bounds.right - column.m_bounds.left, width);

    // A drag that starts inside a cell moves no edge.
    StoichiometryGridTracker inside(grid, Point(at.x - 200, at.y, 0));
    inside.SetNewPoint(Point(at.x + 300, at.y, 0));
    inside.OnMouseMove();
    EXPECT_EQ(column.m_bounds.right - column.m_bounds.left, width);
}

TEST_F(StoichiometryGridLocale, TheDocumentReaderFilesAReadGridOnItsPage)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    Type(*grid, 3, kSampleMass, "1.00 g");
    std::int32_t lastId = 500;
    std::unique_ptr<ZVXObject> node = grid->WriteZVX(page.AllObjects(), lastId);
    ZVXDocument tree(1);
    // AddChild hands back the child it was given, which lets the grid's node go under the page
    // node in the same statement. The node is moved into the tree and must not be used afterwards.
    tree.AddChild(std::make_unique<ZVXPage>(2))->AddChild(std::move(node));

    // Reading needs text layout, a view and the document service. The three scopes put the earlier
    // services back at the end, after the second document, declared later, is gone.
    const ScopedService<ZvTextLayoutService> layout(ZvServices::TextLayout(), std::make_shared<PasteLayout>());
    const ScopedService<ZvViewService> view(ZvServices::View(), std::make_shared<PasteView>());
    const ScopedService<ZvDocumentIOService> io(ZvServices::DocumentIO(), MakeDocumentWriter());
    TestDocument other;
    Page& into = other.NewPage();
    ZvServices::DocumentIO()->ReadZVX(into, tree, kZVXReadInsert, 0, nullptr, Point());
    ASSERT_EQ(into.StoichiometryGrids().size(), 1u);
    auto* read = dynamic_cast<ZVStoichiometryGridObject*>(into.StoichiometryGrids().front());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(into.IsOnPage(read));
    EXPECT_EQ(Indices(*read), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Value(*read, 3, kSampleMass), 1.0);
    EXPECT_TRUE(read->GetComponent(3)->Edited(kSampleMass));
    // The read grid must arrive at the same amounts as the one it was written from, not only carry
    // the typed mass.
    EXPECT_NEAR(Value(*read, 5, kLimitMoles), Value(*grid, 5, kLimitMoles), 1e-15);
    // The text is formatted without the typed space, but keeps the two decimals the user gave.
    EXPECT_EQ(read->GetComponent(3)->GetCell(kSampleMass)->m_text->GetText(), Local("1.00g"));
    const UndoDisabler quiet(&other);
    // The fixture clears only its own page, so the grid in the second document is deleted here
    // with that document's undo turned off.
    read->Delete();
}

TEST_F(StoichiometryGridLocale, PostScriptPaintsTheGridsAreaThenFramesEveryShownColumn)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->DrawWithGraphic());
    EXPECT_TRUE(grid->DrawWithNonGraphic());
    // One of the five columns is hidden so that the polygon count shows whether hidden columns are
    // skipped.
    grid->HideColumn(StoichiometryCellID(kMW, 4));
    RecordingPsSink sink;
    grid->DrawNonGraphicPS(&sink);
    // The grid's area in the background, inside a saved state; then fill and frame of the four
    // shown columns.
    ASSERT_EQ(sink.polygons.size(), 1u + 2 * 4);
    ASSERT_GE(sink.log.size(), 3u);
    EXPECT_EQ(sink.log.front(), "gsave");
    const auto restore = std::find(sink.log.begin(), sink.log.end(), "grestore");
    ASSERT_NE(restore, sink.log.end());
    // Looks for the fill only up to the first grestore, so the background has to be painted before
    // the saved state is given back.
    EXPECT_NE(std::find(sink.log.begin(), restore, "fill"), restore);
    // The corners are reduced to their extremes, so the check does not depend on the corner at
    // which the polygon starts or on its direction.
    double top = 1e300, left = 1e300, bottom = -1e300, right = -1e300;
    for (const Point& p : sink.polygons.front()) {
        top = std::min(top, p.y);
        left = std::min(left, p.x);
        bottom = std::max(bottom, p.y);
        right = std::max(right, p.x);
    }
    const ZVObject::Rect bounds = grid->GetBounds();
    EXPECT_EQ((std::vector<double>{top, left, bottom, right}),
              (std::vector<double>{bounds.top, bounds.left, bounds.bottom, bounds.right}));

    // An invisible grid writes nothing at all, not even the saving and restoring of the state.
    grid->SetVisible(false);
    RecordingPsSink nothing;
    grid->DrawNonGraphicPS(&nothing);
    EXPECT_TRUE(nothing.log.empty());
}

TEST_F(StoichiometryGridLocale, AClickEditsACellADoubleClickSelectsTheGridAndADragTracksIt)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    const CPropertyData& mass = *grid->GetComponent(4)->GetCell(kSampleMass);
    const Point inCell((mass.m_bounds.left + mass.m_bounds.right) / 2, (mass.m_bounds.top + mass.m_bounds.bottom) / 2,
                       0);
    bool handled = false;
    // Through the view's dispatch, which reaches the grid by the reactions slot.
    EXPECT_EQ(TrackStoichiometryGrid(&page, grid, inCell, 0, false, false, false, false, handled), nullptr);
    // A null result means that there is nothing to track, not that the click was missed; the
    // handled flag tells the two apart.
    EXPECT_TRUE(handled);
    EXPECT_TRUE(mass.m_text->IsVisible()) << "editing the cell";
    EXPECT_FALSE(grid->IsAnythingLassoed());

    // The 1 in place of the 0 marks the double click, which selects the whole grid where the
    // single click only opened the cell.
    EXPECT_EQ(TrackStoichiometryGrid(&page, grid, inCell, 1, false, false, false, false, handled), nullptr);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(grid->GetSelectedSet().IsAll()) << "a double click with the selection tool";

    grid->SetLassoed(false);
    // The last flag before handled asks for a drag; the same point that opened a cell now yields a
    // tracker.
    EXPECT_NE(TrackStoichiometryGrid(&page, grid, inCell, 0, false, false, false, true, handled), nullptr);
    EXPECT_TRUE(handled);
    EXPECT_EQ(TrackStoichiometryGrid(&page, grid, Point(-5000, -5000, 0), 0, false, false, false, true, handled),
              nullptr);
    // The flag was still true from the call before, so the false here was written by this call.
    EXPECT_FALSE(handled) << "away from the grid";
}

}  // namespace
