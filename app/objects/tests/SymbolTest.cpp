// Chemical symbols on a page: bounds from their size and line width, moves and flips with undo,
// the charge a plus sign gives its atom, and the exchange form read back.

#include "ChargeEffects.h"
#include "GraphicObjectServices.h"
#include "SymbolObject.h"

#include "AnalysisServices.h"
#include "AtomTestKit.h"
#include "ModelServices.h"
#include "MoleculeAnalyzer.h"
#include "ReadBackKit.h"
#include "TextObjectServices.h"
#include "ToolServices.h"
#include "ZVText.h"
#include "ZVXTestKit.h"
#include "qkPeriodicTable.h"
#include "vrStartup.h"

#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

using Point = ZVObject::Point;

// Builds chemical symbols on a page and checks their bounds, their hits, their undo steps and the
// charge they give to atoms. Make creates a symbol with its own line width and its two points, and
// the tests then question it directly or through the page's analysis. That analysis keeps its
// results, so tests that add or delete a symbol call Invalidate before reading a charge or a
// formula again. SymbolReadBack uses another fixture to write a page out and read it back as XML
// and as binary.
struct Symbols : AtomPageTest {
    static void SetUpTestSuite()
    {
        // The active table is shared by the whole process, so it is loaded just when it is still
        // empty.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        vrInstallCoreServices();
    }
    Symbols()
        : previous(ZvServices::Graphics().Install(nullptr))
    {
        InstallGraphicObjectServices();
        InstallUndoServices();
        InstallAnalysisServices();
        InstallTextObjectServices();
    }
    // The analysis slot is emptied, while the graphics slot gets back the service it held before
    // the test.
    ~Symbols() override
    {
        ZvServices::Analysis().Install(nullptr);
        ZvServices::Graphics().Install(previous);
    }
    ZVSymbol* Make(ZVXSymbolType kind, Point position, Point end, double lineWidth)
    {
        ZVSymbol* symbol = page.MakeZVSymbol(kind, -1);
        // The width is set on the symbol itself, so the bounds do not depend on the page's default
        // width.
        symbol->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(lineWidth));
        symbol->SetStartAndEnd(position, end);
        return symbol;
    }

    std::shared_ptr<ZvGraphicService> previous;
    ScopedService<ZvToolService> tools{ZvServices::Tools(), MakeToolServices()};
};

}  // namespace

TEST_F(Symbols, BoundsFollowSizeAndLineWidth)
{
    struct Case {
        ZVXSymbolType kind;
        Point end;
        double lineWidth;
        ZVObject::Rect bounds;  // about a symbol at the origin
    };
    // The bounds are given as top, left, bottom, right. The lone pair stretches along x to its end
    // point, 90 plus a margin of 20 making 110. The other three stay centred on the start point,
    // however far away the end is.
    const Case cases[] = {
        {kZVXSymbolType_Electron, Point(90, 0, 0), 9, {-11, -11, 11, 11}},
        {kZVXSymbolType_LonePair, Point(90, 0, 0), 0, {-20, -20, 20, 110}},
        {kZVXSymbolType_Plus, Point(90, 0, 0), 20, {-30, -30, 30, 30}},
        {kZVXSymbolType_Minus, Point(90, 0, 0), 20, {-20, -30, 20, 30}},
    };
    for (const Case& c : cases) {
        ZVSymbol* symbol = Make(c.kind, Point(0, 0, 0), c.end, c.lineWidth);
        const ZVObject::Rect b = symbol->GetBoundsWithoutTags();
        EXPECT_NEAR(b.top, c.bounds.top, 1e-9) << c.kind;
        EXPECT_NEAR(b.left, c.bounds.left, 1e-9) << c.kind;
        EXPECT_NEAR(b.bottom, c.bounds.bottom, 1e-9) << c.kind;
        EXPECT_NEAR(b.right, c.bounds.right, 1e-9) << c.kind;
    }
}

TEST_F(Symbols, ALonePairMovesByItsMiddleAndTheMoveUndoes)
{
    ZVSymbol* pair = Make(kZVXSymbolType_LonePair, Point(0, 0, 0), Point(90, 0, 0), 0);
    // The position is the middle of the two points. Moving it to 100 keeps the half length of 45,
    // which gives 55 and 145.
    EXPECT_EQ(pair->GetPos(), Point(45, 0, 0));
    // Drops the steps recorded while the symbol was made, so that the count below covers the move
    // alone.
    document.undoSteps.clear();
    pair->SetPos(Point(100, 0, 0));
    EXPECT_EQ(pair->GetStartPoint(), Point(55, 0, 0));
    EXPECT_EQ(pair->GetEndPoint(), Point(145, 0, 0));
    ASSERT_EQ(document.undoSteps.size(), 1u);
    // Moved out of the list before it runs, so the step stays alive even if performing it changes
    // the list.
    std::unique_ptr<UndoCommand> step = std::move(document.undoSteps.front());
    step->Perform();
    EXPECT_EQ(pair->GetStartPoint(), Point(0, 0, 0));
    EXPECT_EQ(pair->GetEndPoint(), Point(90, 0, 0));

    // Setting the same points records nothing.
    document.undoSteps.clear();
    pair->SetStartAndEnd(Point(0, 0, 0), Point(90, 0, 0));
    EXPECT_TRUE(document.undoSteps.empty());
}

TEST_F(Symbols, ARadicalCationIsHitAtItsSignAndToolsPickTheirKinds)
{
    ZVSymbol* cation = Make(kZVXSymbolType_RadicalCation, Point(0, 0, 0), Point(90, 0, 0), 0);
    // The sign is drawn round the end point, not the dot.
    EXPECT_TRUE(cation->Near(Point(90, 38, 0)));
    EXPECT_TRUE(cation->Near(Point(128, 0, 0)));
    EXPECT_FALSE(cation->Near(Point(90, 400, 0)));
    ZVSymbol* dagger = Make(kZVXSymbolType_Dagger, Point(500, 0, 0), Point(590, 0, 0), 0);
    ZVSymbol* plus = Make(kZVXSymbolType_Plus, Point(900, 0, 0), Point(990, 0, 0), 0);
    // The same default point is passed throughout, so the answers differ by tool and kind of
    // symbol: 28 picks the dagger, 29 the plus, and 40 the plus but not the dagger.
    EXPECT_TRUE(dagger->IsHitByTool(ToolID(28), Point(), true, false));
    EXPECT_FALSE(plus->IsHitByTool(ToolID(28), Point(), true, false));
    EXPECT_TRUE(plus->IsHitByTool(ToolID(29), Point(), true, false));
    EXPECT_TRUE(plus->IsHitByTool(ToolID(40), Point(), false, false));
    EXPECT_FALSE(dagger->IsHitByTool(ToolID(40), Point(), false, false));
}

TEST_F(Symbols, APlusOnACarbonTakesAHydrogenAndGivesTheCharge)
{
    AtomAt(0, 0);
    // A carbon without a label is filled up with four hydrogens; the plus then costs it one of
    // them.
    EXPECT_EQ(MoleculeAnalyzer(page.AllObjects(), 0, 0, 0, 0).GetFormula(), "CH4");
    Make(kZVXSymbolType_Plus, Point(150, -150, 0), Point(240, -150, 0), 0);
    // Discards what was worked out for the first formula, so that the new symbol is taken into
    // account.
    page.AllObjects().Invalidate();
    EXPECT_EQ(MoleculeAnalyzer(page.AllObjects(), 0, 0, 0, 0).GetFormula(), "CH3+");
}

TEST_F(Symbols, APlusBesideNitrogenMakesAmmonium)
{
    // The label shows its hydrogens; the symbol's charge reaches the formula through the atom.
    ZVAtom* nitrogen = AtomAt(0, 0);
    nitrogen->MakeLabel(nullptr)->SetText("NH4", false);
    ZVSymbol* plus = Make(kZVXSymbolType_Plus, Point(150, -150, 0), Point(240, -150, 0), 0);
    page.AllObjects().Invalidate();
    EXPECT_EQ(page.AllObjects().GetChargeEffects().GetObjectCharge(nitrogen), 1);
    // The charge belongs to the symbol, not the atom: once the symbol is deleted, the nitrogen is
    // back to 0.
    plus->Delete();
    page.AllObjects().Invalidate();
    EXPECT_EQ(page.AllObjects().GetChargeEffects().GetObjectCharge(nitrogen), 0);
}

namespace {

// Adds the graphics services to the read-back fixture, so that the pages it reads can hold
// symbols.
class SymbolReadBack : public ReadBackTest {
protected:
    SymbolReadBack() { InstallGraphicObjectServices(); }
};

}  // namespace

TEST_F(SymbolReadBack, KindAndPointsSurviveXMLAndBinary)
{
    Page& source = NewPage();
    source.MakeZVSymbol(kZVXSymbolType_RadicalAnion, -1)->SetStartAndEnd(Point(100, 50, 0), Point(160, 50, 0));
    // Gives the two points different z values, so a form that dropped the third coordinate would
    // be noticed.
    source.MakeZVSymbol(kZVXSymbolType_LonePairBar, -1)->SetStartAndEnd(Point(0, 0, 5), Point(0, 40, -5));
    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    // Runs the same checks on both forms. The loop takes a reference because the trees are held by
    // unique_ptr, which cannot be copied.
    for (const std::unique_ptr<ZVXDocument>& tree :
         {zvxkit::ReadXML<ZVXDocument>(xml, zvxkit::StandardFactory()),
          zvxkit::ReadBinary<ZVXDocument>(zvxkit::WriteBinary(*first), zvxkit::StandardFactory())}) {
        ASSERT_TRUE(tree);
        Page& read = Read(*tree);
        // The symbols come back in the order they were made, so index 0 is the anion and index 1
        // the bar.
        ASSERT_EQ(read.Symbols().size(), 2u);
        const ZVSymbol* anion = read.Symbols()[0];
        EXPECT_EQ(anion->GetSymbolType(), kZVXSymbolType_RadicalAnion);
        EXPECT_NEAR(anion->GetStartPoint().x, 100, 1e-3);
        EXPECT_NEAR(anion->GetEndPoint().x, 160, 1e-3);
        const ZVSymbol* bar = read.Symbols()[1];
        EXPECT_EQ(bar->GetSymbolType(), kZVXSymbolType_LonePairBar);
        EXPECT_NEAR(bar->GetStartPoint().z, 5, 1e-3);
        EXPECT_NEAR(bar->GetEndPoint().y, 40, 1e-3);
        const std::unique_ptr<ZVXDocument> again = Written(read);
        ASSERT_TRUE(again);
        // Writing the page that was read has to give the same XML text, also when it came from the
        // binary form. This covers what the point checks above leave out.
        EXPECT_EQ(zvxkit::WriteXML(*again), xml);
    }
}
