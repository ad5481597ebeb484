// The stoichiometry grid on a page: made for a drawn esterification, its columns and the amounts
// they compute from what the user types, undo, limiting moles, the limiting reactant, hidden rows
// and columns, Tab between cells, chemistry changes, layout and placement, the exchange node,
// the commands with their enabling, and the column-edge drag.

#include "StoichiometryGrid.h"
#include "StoichiometryGridCommands.h"

#include "ChemistryTestKit.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "RxnServices.h"
#include "ZVObjectTag.h"
#include "ZVXTestKit.h"
#include "ZvReactionService.h"

#include "ZVXStoichiometryGrid.h"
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

std::string Local(std::string text)
{
    std::replace(text.begin(), text.end(), '.', qk::GetDecimalPoint());
    return text;
}

// A drawn reaction on a test page with the real reading of reactions and the grid.
struct StoichiometryGridTest : ChemistryTest {
    StoichiometryGridTest()
    {
        services.preferences->values["tolerance"] = ZVVariant(2);
        services.labels->makeCaption = [](Page* p, const ZVText*) {
            auto caption = std::make_unique<TestText>(p);
            caption->bounds = {0, 0, 300, 1200};
            return caption;
        };
        services.tools->currentTool = 6;
        page.SetInternRect({0, 0, 20000, 14000});
        InstallReactionServices();
        static const bool registered = [] {
            RegisterStoichiometryGridCommands();
            return true;
        }();
        (void)registered;
    }
    ~StoichiometryGridTest() override
    {
        // The grids' cell texts go at once, not into undo steps.
        const UndoDisabler quiet(&document);
        for (ZVStoichiometryGrid* grid : std::vector<ZVStoichiometryGrid*>(page.StoichiometryGrids()))
            grid->Delete();
        ZvServices::Reactions().Install(previousReactions);
    }

    // A Kekulé ring of radius 600 round (cx, cy), its first atom on the right; the other atoms of
    // the structure join the same fragment.
    std::vector<ZVAtom*> Ring(double cx, double cy)
    {
        std::vector<ZVAtom*> atoms{AtomAt(cx + 600, cy)};
        for (int i = 1; i < 6; ++i) {
            const double angle = std::numbers::pi / 3 * i;
            atoms.push_back(AtomAt(cx + 600 * std::cos(angle), cy + 600 * std::sin(angle), FragmentOf(atoms[0])));
        }
        for (int i = 0; i < 6; ++i)
            Bond(atoms[i], atoms[(i + 1) % 6], i % 2 == 0 ? 2 : 1);
        return atoms;
    }
    ZVAtom* Hetero(double x, double y, ZVGroupLikeThing* fragment, const std::string& text, int hydrogens)
    {
        ZVAtom* atom = AtomAt(x, y, fragment);
        Scripted(atom, text, Element(8, "O", hydrogens));
        return atom;
    }
    // Benzoic acid (ring centre at x) or, with methyl, methyl benzoate.
    TestFragment* Benzoate(double cx, double cy, bool methyl)
    {
        const std::vector<ZVAtom*> ring = Ring(cx, cy);
        ZVGroupLikeThing* fragment = FragmentOf(ring[0]);
        ZVAtom* carbon = AtomAt(cx + 1200, cy, fragment);
        Bond(ring[0], carbon);
        Bond(carbon, Hetero(cx + 1500, cy - 520, fragment, "O", 0), 2);
        ZVAtom* oxygen = Hetero(cx + 1500, cy + 520, fragment, methyl ? "O" : "OH", methyl ? 0 : 1);
        Bond(carbon, oxygen);
        if (methyl)
            Bond(oxygen, AtomAt(cx + 2100, cy + 520, fragment));
        TestFragment* made = FragmentOf(ring[0]);
        made->bounds = {cy - 620, cx - 600, cy + 620, cx + (methyl ? 2200 : 1600)};
        return made;
    }
    TestFragment* Methanol(double x, double y)
    {
        ZVAtom* carbon = AtomAt(x, y);
        Bond(carbon, Hetero(x + 600, y, FragmentOf(carbon), "OH", 1));
        TestFragment* made = FragmentOf(carbon);
        made->bounds = {y - 100, x - 100, y + 100, x + 700};
        return made;
    }
    TestArrow* Arrow(Point tail, Point head)
    {
        auto* arrow = Make<TestArrow>(page);
        arrow->tail = tail;
        arrow->head = head;
        arrow->bounds = {std::min(tail.y, head.y) - 50, std::min(tail.x, head.x) - 50, std::max(tail.y, head.y) + 50,
                         std::max(tail.x, head.x) + 50};
        return arrow;
    }
    TestSymbol* Plus(double x, double y)
    {
        auto* symbol = Make<TestSymbol>(page);
        symbol->madeKind = 8;
        symbol->bounds = {y - 50, x - 50, y + 50, x + 50};
        return symbol;
    }
    // Benzoic acid + methanol -> methyl benzoate along y.
    void Esterification(double y = 3000)
    {
        acid = Benzoate(1500, y, false);
        Plus(3600, y);
        methanol = Methanol(4100, y);
        arrow = Arrow({5300, y, 0}, {6500, y, 0});
        ester = Benzoate(7700, y, true);
    }
    void LassoAll()
    {
        for (ZVObject* object : page.GetObjects())
            object->SetLassoed(true);
        page.LassoedOnly().Invalidate();
    }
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
        CPropertyData* cell = grid.GetComponent(column)->GetCell(row);
        cell->m_text->SetText(Local(text), true);
        grid.OnObjectTagChange(cell->m_id, true);
    }
    static double Value(const ZVStoichiometryGridObject& grid, long column, PropertyType row)
    {
        return grid.GetComponent(column)->Value(row);
    }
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
        page.LassoedOnly().Invalidate();
        EnableVisitor visitor(&document, &page, nullptr);
        TempEnableable item(command);
        visitor.VisitEnableable(&item);
        return item.GetEnableStatus();
    }

    std::shared_ptr<ZvReactionService> previousReactions = ZvServices::Reactions().Install(nullptr);
    TestFragment* acid = nullptr;
    TestFragment* methanol = nullptr;
    TestFragment* ester = nullptr;
    TestArrow* arrow = nullptr;
};

TEST_F(StoichiometryGridTest, AnEsterificationGetsAColumnPerStructureAndComputesTheWorkedAmounts)
{
    Esterification();
    ZVStoichiometryGridObject* grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(page.IsAnythingLassoed()) << "the reaction is no longer selected";
    EXPECT_EQ(document.NewObjects(), ZVObjectSet<ZVObject*>{grid});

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
    document.undoSteps.clear();
    Type(*grid, 3, kSampleMass, "1.00 g");
    Type(*grid, 4, kEquivalents, "1.2");
    Type(*grid, 5, kMeasuredMass, "0.95 g");
    for (long column : {3, 4, 5})
        EXPECT_NEAR(Value(*grid, column, kLimitMoles), 1.00 / mwAcid, 1e-12) << column;
    EXPECT_NEAR(Value(*grid, 3, kReactantMoles), 1.00 / mwAcid, 1e-12);
    EXPECT_NEAR(Value(*grid, 4, kReactantMoles), 1.2 / mwAcid, 1e-12);
    EXPECT_NEAR(Value(*grid, 4, kSampleMass), 1.2 / mwAcid * Value(*grid, 4, kMW), 1e-12);
    EXPECT_NEAR(Value(*grid, 5, kExpectedMass), mwEster / mwAcid, 1e-12);
    EXPECT_NEAR(Value(*grid, 5, kPercentYield), 0.95 / (mwEster / mwAcid), 1e-12);
    // The figures a chemist works out by hand for this esterification.
    EXPECT_EQ(grid->GetComponent(3)->GetCell(kReactantMoles)->m_text->GetText(), Local("8.19mmol"));
    EXPECT_EQ(grid->GetComponent(4)->GetCell(kReactantMoles)->m_text->GetText(), Local("9.83mmol"));
    EXPECT_EQ(grid->GetComponent(5)->GetCell(kExpectedMass)->m_text->GetText(), Local("1.11g"));
    EXPECT_EQ(grid->GetComponent(5)->GetCell(kPercentYield)->m_text->GetText(), Local("85.21%"));

    // Undo takes the entries back: nothing drives the amounts any more.
    const std::vector<std::int32_t> labels = document.UndoLabels();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), 204), 3);
    document.PerformUndoSteps();
    EXPECT_EQ(Value(*grid, 3, kSampleMass), 0);
    EXPECT_EQ(Value(*grid, 4, kEquivalents), 1);
    EXPECT_EQ(Value(*grid, 5, kMeasuredMass), 0);
    for (long column : {3, 4, 5})
        EXPECT_EQ(Value(*grid, column, kLimitMoles), 0) << column;
}

}  // namespace
