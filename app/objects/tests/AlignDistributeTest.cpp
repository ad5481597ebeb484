// Aligning and distributing structures, groups and shapes with the program's own structure moves,
// and a single table taking the alignment for its cells.

#include "AlignDistribute.h"

#include "GraphicObjectServices.h"
#include "GraphicShapes.h"
#include "ShapeFrameKit.h"
#include "TableObject.h"
#include "TableObjectServices.h"
#include "ToolServices.h"

#include "AtomTestKit.h"
#include "EnableVisitor.h"
#include "ModelServices.h"
#include "ModelSlotKit.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace testbed;
using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

// Page fixture with the program's graphic, table and undo services installed. The graphics service
// found at the start is kept in previous and put back by the destructor, so that other tests get
// it again.
struct AlignDistribute : AtomPageTest {
    // The initialiser empties the slot and saves its old content before the body installs
    // anything. In the other order the new service would be saved as the previous one.
    AlignDistribute()
        : previous(ZvServices::Graphics().Install(nullptr))
    {
        InstallGraphicObjectServices();
        InstallTableObjectServices();
        InstallUndoServices();
        services.preferences->values["tolerance"] = ZVVariant(std::int32_t(3));
    }
    ~AlignDistribute() override { ZvServices::Graphics().Install(previous); }

    // A two-atom structure from (x, y) to (x + width, y).
    std::pair<ZVAtom*, ZVAtom*> Stick(double x, double y, double width = 600)
    {
        ZVAtom* a = AtomAt(x, y);
        // The second atom joins the first one's group, which makes the pair one structure that
        // moves as a unit.
        ZVAtom* b = AtomAt(x + width, y, a->GetOwnGroup());
        Bond(a, b);
        return {a, b};
    }
    // A rectangle of the width and height centred at (x, y).
    ZVObject* Box(double x, double y, double width, double height)
    {
        // Frame takes the centre and two half axes, hence the halving: a box 100 wide centred at
        // 50 reaches from 0 to 100.
        return Frame(page.MakeZVRectangle(-1), Point(x, y, 0), Point(width / 2, 0, 0), Point(0, height / 2, 0));
    }
    static double CentreX(const ZVObject* object)
    {
        const Rect r = object->GetBounds();
        return (r.left + r.right) / 2;
    }
    EnableStatus Enabled(EnableCallback callback)
    {
        EnableVisitor visitor(&document, &page, nullptr);
        return callback(&visitor);
    }

    std::shared_ptr<ZvGraphicService> previous;
    ModelSlot model;
};

TEST_F(AlignDistribute, LeftEdgesLineUpWhatIsLassoedAndEachStructureMovesWhole)
{
    // The left atoms stand at 10, 40 and 25. The smallest is the target, so the second structure
    // moves by -30 and the third by -15, which brings its right atom from 625 to 610.
    auto [a1, a2] = Stick(10, 0);
    auto [b1, b2] = Stick(40, 900);
    auto [c1, c2] = Stick(25, 1800);
    // Only the left atom of each structure is lassoed; the box is that atom.
    a1->SetLassoed(true);
    b1->SetLassoed(true);
    c1->SetLassoed(true);
    Align(page.LassoedOnly(), kAlignLeftEdges);

    EXPECT_DOUBLE_EQ(a1->GetBounds().left, b1->GetBounds().left);
    EXPECT_DOUBLE_EQ(a1->GetBounds().left, c1->GetBounds().left);
    EXPECT_DOUBLE_EQ(a1->GetPos().x, 10);
    EXPECT_DOUBLE_EQ(b2->GetPos().x - b1->GetPos().x, 600);  // moved as a whole
    EXPECT_DOUBLE_EQ(c2->GetPos().x, 610);
    EXPECT_DOUBLE_EQ(b1->GetPos().y, 900);  // no vertical move
    EXPECT_EQ(document.UndoLabel(), kUndoLabelAlign);
}

TEST_F(AlignDistribute, EachKindLinesUpItsEdgeOrCentre)
{
    for (const CommandNumber kind : {kAlignLeftEdges, kAlignLeftRightCentres, kAlignRightEdges, kAlignTopEdges,
                                     kAlignTopBottomCentres, kAlignBottomEdges}) {
        // Boxes from the pass before are still lassoed and would take part in the next alignment,
        // so the page is emptied first.
        page.KillAllObjects();
        // A small box centred at 0 and a large one centred at 50, apart on both axes.
        ZVObject* small = Box(0, 0, 20, 20);
        ZVObject* large = Box(50, 50, 100, 100);
        const double s0 = AlignmentPt(small->GetBounds(), kind);
        const double l0 = AlignmentPt(large->GetBounds(), kind);
        const bool high = kind == kAlignRightEdges || kind == kAlignBottomEdges;
        const bool middle = kind == kAlignLeftRightCentres || kind == kAlignTopBottomCentres;
        // Centres meet halfway, while edges go to the outermost one. Leaving line width aside, the
        // boxes span -10 to 10 and 0 to 100, which gives -10 for left, 25 for centre and 100 for
        // right.
        const double expected = middle ? (s0 + l0) / 2 : (high ? std::max(s0, l0) : std::min(s0, l0));
        small->SetLassoed(true);
        large->SetLassoed(true);
        // Kept for the axis check at the end of the pass, which relies on the horizontal kinds
        // being numbered up to kAlignRightEdges and the vertical ones above it.
        const Rect before = small->GetBounds();
        Align(page.LassoedOnly(), kind);
        EXPECT_NEAR(AlignmentPt(small->GetBounds(), kind), expected, 1e-9) << kind;
        EXPECT_NEAR(AlignmentPt(large->GetBounds(), kind), expected, 1e-9) << kind;
        // Only along the kind's axis.
        if (kind <= kAlignRightEdges)
            EXPECT_DOUBLE_EQ(small->GetBounds().top, before.top) << kind;
        else
            EXPECT_DOUBLE_EQ(small->GetBounds().left, before.left) << kind;
    }
}

TEST_F(AlignDistribute, AGroupIsOneUnit)
{
    auto [a1, a2] = Stick(0, 0);
    auto [b1, b2] = Stick(300, 900);
    auto [c1, c2] = Stick(100, 1800);
    ZVGroupLikeThing* group = page.MakeZVGroup(-1);
    // Two structures go into one outer group, which then spans 0 to 900. The third, ending at 700,
    // must move by 200 to reach that edge.
    a1->GetOwnGroup()->SetGroupWithUndo(group);
    b1->GetOwnGroup()->SetGroupWithUndo(group);
    for (ZVObject* object : {a1, a2, b1, b2, c1, c2})
        object->SetLassoed(true);
    Align(page.LassoedOnly(), kAlignRightEdges);
    // Aligned one by one, both would end at 900 and their left atoms would share one x. The
    // distance of 300 shows that the group moved as one.
    EXPECT_DOUBLE_EQ(b1->GetPos().x - a1->GetPos().x, 300);  // together, apart as before
    EXPECT_DOUBLE_EQ(b2->GetPos().x, 900);  // the rightmost unit stays
    EXPECT_DOUBLE_EQ(c2->GetPos().x, 900);
}

TEST_F(AlignDistribute, DistributingGivesEqualGapsAndKeepsTheEnds)
{
    ZVObject* left = Box(0, 0, 10, 10);
    ZVObject* right = Box(100, 0, 10, 10);
    left->SetLassoed(true);
    right->SetLassoed(true);
    // Both objects are ends, and ends stay put, so there is nothing between them to place.
    Align(page.LassoedOnly(), kDistributeHorizontally);  // two objects: nothing moves
    EXPECT_DOUBLE_EQ(CentreX(left), 0);
    EXPECT_DOUBLE_EQ(CentreX(right), 100);

    // This box is made last but lies between the others, so the order must come from the
    // positions. The span from -5 to 105 less the widths 10, 20 and 10 leaves 70, or 35 for each
    // gap. The box then reaches from 40 to 60, with its centre at 50.
    ZVObject* middle = Box(15, 0, 20, 10);
    middle->SetLassoed(true);
    Align(page.LassoedOnly(), kDistributeHorizontally);
    EXPECT_DOUBLE_EQ(CentreX(left), 0);
    EXPECT_DOUBLE_EQ(CentreX(middle), 50);
    EXPECT_DOUBLE_EQ(CentreX(right), 100);
    EXPECT_EQ(document.UndoLabel(), kUndoLabelDistribute);
}

TEST_F(AlignDistribute, TheCommandsNeedEnoughUnitsOrOneTable)
{
    EXPECT_EQ(Enabled(EnableIfMultipleUngroupedObjectsOrSingleTableSelected), kDisabled);
    ZVObject* first = Box(0, 0, 10, 10);
    ZVObject* second = Box(100, 0, 10, 10);
    first->SetLassoed(true);
    second->SetLassoed(true);
    EXPECT_EQ(Enabled(EnableIfMultipleUngroupedObjectsOrSingleTableSelected), kEnabled);
    // Two units are enough for aligning but not for distributing, which becomes enabled with the
    // third box.
    EXPECT_EQ(Enabled(EnableIfMultipleUngroupedObjectsAnd3GroupsSelected), kDisabled);
    Box(200, 0, 10, 10)->SetLassoed(true);
    EXPECT_EQ(Enabled(EnableIfMultipleUngroupedObjectsAnd3GroupsSelected), kEnabled);

    // One table alone: the align commands set its cells' alignment and move nothing.
    for (ZVObject* object : page.GetObjects())
        object->SetLassoed(false);
    // The cast to a reference throws if the page made something else, so the test cannot go on
    // with a null table.
    auto& table = dynamic_cast<ZVTableObject&>(*page.MakeZVTable(-1));
    table.SetPos(Point(500, 500, 0));
    table.SetLassoed(true);
    EXPECT_EQ(Enabled(EnableIfMultipleUngroupedObjectsOrSingleTableSelected), kEnabled);
    EXPECT_EQ(Enabled(EnableIfMultipleUngroupedObjectsAnd3GroupsSelected), kDisabled);
    // For a lone table the command number itself is stored as the horizontal alignment of each
    // cell, and the table's position stays as it was.
    Align(page.LassoedOnly(), kAlignRightEdges);
    EXPECT_EQ(table.GetPos(), Point(500, 500, 0));
    for (int row = 0; row < table.Rows(); ++row)
        for (int column = 0; column < table.Columns(); ++column)
            EXPECT_EQ(table.GetCellHAlignment(column, row), static_cast<int>(kAlignRightEdges));

    // The context menu's check mark: every cell matches one command, none the other.
    EnableVisitor visitor(&document, &page, &table, Point(-1e6, -1e6, 0));
    // The selection is 2 when the cells carry the asked alignment and 0 when none does. The point
    // given to the visitor lies far away from the table at (500, 500).
    EXPECT_EQ(SelectIfSelectedTableHasAlignment(&visitor, kAlignRightEdges, kEnabled).selection, 2);
    EXPECT_EQ(SelectIfSelectedTableHasAlignment(&visitor, kAlignLeftEdges, kEnabled).selection, 0);
    // The enable state handed in comes back unchanged even when there is no check mark.
    EXPECT_EQ(SelectIfSelectedTableHasAlignment(&visitor, kAlignLeftEdges, kEnabled).enable, kEnabled);
}

TEST_F(AlignDistribute, PicturesAreStackedDownThePageAndCentred)
{
    // The sides are in the order top, left, bottom, right, so the page is 1000 high and 2000 wide.
    // Five pictures share the height, which puts their tops 200 apart.
    page.SetInternRect(Rect(0, 0, 1000, 2000));
    std::vector<ZVObject*> pictures;
    // The boxes start out overlapping, 30 apart with a height of 100, and differ in width from 50
    // to 90. Lining up left edges would therefore not pass for centring.
    for (int i = 0; i < 5; ++i)
        pictures.push_back(Box(100.0 * i, 30.0 * i, 50.0 + 10 * i, 100));
    // The road a file of spectra takes: the tools slot hands the work to the graphic objects.
    const auto tools = ZvServices::Tools().Install(MakeToolServices());
    ZvServices::Tools()->DistributePictLikeThingsVertically(page, pictures);
    // The earlier tools service goes back by hand, since this fixture's destructor restores the
    // graphics slot alone.
    ZvServices::Tools().Install(tools);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(pictures[static_cast<std::size_t>(i)]->GetBounds().top, 200.0 * i, 1e-9) << i;
        EXPECT_NEAR(CentreX(pictures[static_cast<std::size_t>(i)]), CentreX(pictures[0]), 1e-9) << i;
    }
}

}  // namespace
