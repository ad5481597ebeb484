/*
 * Checks an image grid through its public calls, with one object acting as both its data source
 * and its delegate. The fixture connects the two, sizes the view and reloads, so each test begins
 * with two rows of three cells. Tests then change the source's counts or items and reload, or send
 * mouse events at computed cell centres. Results are read back from the cell layers, the selected
 * indexes and a counter that the delegate call raises. Changes to the source are followed by a
 * reload before the cells are checked.
 */
#include "ImageGrid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using imagegrid::kNotFound;

// A grid item with fixed answers: it is loaded from the start and its version stays 0. One name
// serves as both identifier and title, which is why the tool tips checked below read "t1" and
// "t5".
class Item : public ZVGridImageItem {
public:
    explicit Item(std::string name, compat::CGImageRef picture = nullptr)
        : m_name(std::move(name))
        , m_picture(picture)
    {
    }
    std::string imageUID() override { return m_name; }
    compat::CGImageRef imageRepresentation() override { return m_picture; }
    unsigned imageVersion() const override { return 0; }
    std::optional<std::string> title() override { return m_name; }
    bool imageIsLoaded() override { return true; }

private:
    std::string m_name;
    // Held as a plain reference that this class neither retains nor releases, so the test that
    // makes a picture has to release it.
    compat::CGImageRef m_picture;
};

// The counts are public so that a test can change them between reloads. The items are built once
// from the starting counts and do not follow later changes.
class Source : public ZVImageGridDataSource, public ZVImageGridDelegate {
public:
    Source(unsigned long r, unsigned long c)
        : rows(r)
        , columns(c)
    {
        for (unsigned long i = 0; i < r * c; ++i)
            items.push_back(std::make_unique<Item>("t" + std::to_string(i)));
    }
    unsigned long numberOfRowsInImageGrid(ZVImageGrid&) override { return rows; }
    unsigned long numberOfColumnsInImageGrid(ZVImageGrid&) override { return columns; }
    ZVGridImageItem* itemAtRow(ZVImageGrid&, unsigned long row, unsigned long column) override
    {
        // Places are numbered row by row: with 3 columns, row 1 column 2 is 1 * 3 + 2 = 5. An
        // index past the last item gives null.
        const unsigned long index = row * columns + column;
        return index < items.size() ? items[index].get() : nullptr;
    }
    void imageGridSelected(ZVImageGrid&) override { ++selections; }

    unsigned long rows;
    unsigned long columns;
    std::vector<std::unique_ptr<Item>> items;
    int selections = 0;
};

class ImageGridTest : public ::testing::Test {
protected:
    explicit ImageGridTest(unsigned long rows = 2, unsigned long columns = 3)
        : source(rows, columns)
    {
        grid.setDataSource(&source);
        grid.setDelegate(&source);
        // Exactly the size that 2 rows of 3 cells need: 3 * 50 + 4 gaps = 154 wide and 2 * 50 + 3
        // gaps = 103 high.
        grid.setFrame({{0, 0}, {154, 103}});
        // Comes after the source is set, since the cells are made from what the source returns.
        grid.reloadData();
    }
    // The middle of the cell at the place, in the view's coordinates (y up).
    compat::CGPoint Centre(unsigned long index) const
    {
        // at() throws for an index without a cell, so a wrong index fails the test instead of
        // reading past the end.
        const compat::CGRect& f = grid.cellSubLayers().at(index)->frame();
        return {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
    }

    // Declared before the grid, so it is destroyed after it and the grid's pointers to it stay
    // valid for the grid's whole life.
    Source source;
    ZVImageGrid grid;
};

TEST_F(ImageGridTest, CellsAreLaidOutRowByRowFromTheTopLeftWithOnePointGaps)
{
    EXPECT_EQ(grid.preferredSize().width, 154);
    EXPECT_EQ(grid.preferredSize().height, 103);
    const std::vector<ZVImageGridCellLayer*> cells = grid.cellSubLayers();
    ASSERT_EQ(cells.size(), 6u);
    const compat::CGRect& last = cells[5]->frame();
    EXPECT_EQ(cells[5]->row(), 1u);
    EXPECT_EQ(cells[5]->column(), 2u);
    // Two cells and three gaps lie to the left of the third column: 2 * 50 + 3 = 103.
    EXPECT_EQ(last.origin.x, 103);
    // With y up, the second row starts 1 + 50 + 1 = 52 below the top edge, and its origin is a
    // further 50 down, at 1.
    EXPECT_EQ(last.origin.y, 103 - 52 - 50);
    EXPECT_EQ(cells[0]->frame().origin.y, 103 - 1 - 50);
    EXPECT_EQ(last.size.width, 50);

    // Index 7 would fall in a third row (7 / 3 = 2), which a grid of two rows does not have. Index
    // 6 below is the first one past the end.
    EXPECT_EQ(grid.rowForIndex(7), kNotFound);
    EXPECT_EQ(grid.columnForIndex(5), 2u);
    EXPECT_EQ(grid.rowForIndex(4), 1u);
    EXPECT_EQ(grid.columnForIndex(6), kNotFound);
}

TEST_F(ImageGridTest, NoRowsOrColumnsEmptiesTheGrid)
{
    for (const auto& [rows, columns] : {std::pair{0UL, 3UL}, std::pair{2UL, 0UL}, std::pair{kNotFound, 3UL}}) {
        // Each case starts from a full grid again, so the empty result comes from the counts under
        // test and not from the case before.
        source.rows = 2;
        source.columns = 3;
        grid.reloadData();
        ASSERT_EQ(grid.cellSubLayers().size(), 6u);
        source.rows = rows;
        source.columns = columns;
        grid.reloadData();
        EXPECT_TRUE(grid.cellSubLayers().empty()) << rows << " x " << columns;
        // A row count of kNotFound also leaves no cells, yet index 0 still maps to row 0. A count
        // of 0 in either direction gives kNotFound.
        EXPECT_EQ(grid.rowForIndex(0), rows == kNotFound ? 0u : kNotFound);
    }
}

TEST_F(ImageGridTest, ClicksChooseACellAndTellTheDelegate)
{
    grid.mouseDown({0.5, 0.5}, 1);  // the edge below the cells
    // The first column covers x 1 to 51 and the second starts at 52, so 51.5 hits neither.
    grid.mouseDown({51.5, 60}, 1);  // the gap between two columns
    EXPECT_TRUE(grid.selectionIndexes().empty());
    EXPECT_EQ(source.selections, 0);

    grid.mouseDown(Centre(4), 1);
    EXPECT_EQ(grid.selectionIndexes(), (std::vector<unsigned long>{4}));
    EXPECT_EQ(source.selections, 1);
    // Selection alone gives 0.5 and rollover alone 0.25. The rollover test below expects their
    // sum, 0.75, for a cell that has both.
    EXPECT_EQ(grid.cellSubLayers()[4]->selectionOpacity(), 0.5);
    grid.mouseDown(Centre(4), 1);  // chosen again: told again
    EXPECT_EQ(source.selections, 2);
    grid.mouseDown(Centre(1), 2);  // a double click does nothing
    EXPECT_EQ(grid.selectionIndexes(), (std::vector<unsigned long>{4}));
    EXPECT_EQ(source.selections, 2);
    // A release outside a menu does nothing either.
    grid.mouseUp(Centre(1));
    EXPECT_EQ(grid.selectionIndexes(), (std::vector<unsigned long>{4}));
}

TEST_F(ImageGridTest, InsideAMenuTheReleaseChoosesOrClosesTheMenu)
{
    int cancelled = 0;
    grid.setInMenu(true, [&] { ++cancelled; });
    // Released in a gap, the mouse runs the cancel callback and selects nothing. The release on a
    // cell further down selects it, tells the delegate and leaves the callback alone.
    grid.mouseUp({51.5, 60});
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(grid.selectionIndexes().empty());
    grid.mouseUp(Centre(2));
    EXPECT_EQ(grid.selectionIndexes(), (std::vector<unsigned long>{2}));
    EXPECT_EQ(source.selections, 1);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(ImageGridTest, RolloverAndSelectionShowInTheOverlayAndSurviveReloads)
{
    grid.setSelectionIndexes({1});
    grid.mouseMoved(Centre(1));
    EXPECT_EQ(grid.toolTip(), "t1");
    EXPECT_EQ(grid.cellSubLayers()[1]->selectionOpacity(), 0.75);
    grid.mouseMoved(Centre(3));
    EXPECT_EQ(grid.cellSubLayers()[1]->selectionOpacity(), 0.5);
    EXPECT_EQ(grid.cellSubLayers()[3]->selectionOpacity(), 0.25);
    EXPECT_EQ(grid.toolTipForPoint(Centre(5)), "t5");

    // Kept across the reload to compare identity: the cell must be reused, not replaced by an
    // equal one.
    ZVImageGridCellLayer* kept = grid.cellSubLayers()[3];
    grid.reloadData();
    EXPECT_EQ(grid.cellSubLayers()[3], kept);  // same item, same cell
    EXPECT_TRUE(kept->isRolloverHighlighted());
    EXPECT_EQ(grid.selectionIndexes(), (std::vector<unsigned long>{1}));

    grid.mouseExited();
    EXPECT_FALSE(grid.toolTip());
    for (ZVImageGridCellLayer* cell : grid.cellSubLayers())
        EXPECT_FALSE(cell->isRolloverHighlighted());

    // The selected place is gone: nothing is selected.
    source.rows = 1;
    // Index 1 has no cell in a 1 by 1 grid, and the selection must not slide to the cell that
    // remains.
    source.columns = 1;
    grid.reloadData();
    EXPECT_FALSE(grid.cellSubLayers()[0]->isSelected());
}

TEST_F(ImageGridTest, SmallPicturesAreCentredAndLargeOnesScaledDown)
{
    // A picture is centred when it is smaller than the 50-point cell both ways. 60 x 30 is too
    // wide, and 20 x 50 already fills the height, so neither is centred.
    struct Case {
        int width;
        int height;
        bool centred;
    };
    for (const Case& c : {Case{20, 30, true}, Case{60, 30, false}, Case{20, 50, false}}) {
        compat::CGContextRef context = compat::CGBitmapContextCreate(c.width, c.height);
        compat::CGImageRef picture = compat::CGBitmapContextCreateImage(context);
        source.items[0] = std::make_unique<Item>("p", picture);
        grid.reloadData();
        ZVImageGridCellLayer* cell = grid.cellSubLayers()[0];
        EXPECT_EQ(cell->contents(), picture);
        EXPECT_EQ(cell->contentsCentered(), c.centred) << c.width << " x " << c.height;
        EXPECT_FALSE(cell->syncImage());  // the same picture is not set again
        // An item without a picture takes the place of the old one, and the grid reloads, before
        // the picture is released below.
        source.items[0] = std::make_unique<Item>("none");
        grid.reloadData();
        compat::CGImageRelease(picture);
        compat::CGContextRelease(context);
    }
}

}  // namespace
