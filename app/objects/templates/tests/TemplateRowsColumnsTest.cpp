/*
 * Exercises adding and deleting rows and columns in a template document's grid, checking the grid
 * size, the current template's index and what undo and redo leave behind. A test builds a document
 * with one page per cell, stored row by row, chooses a current cell, calls a Tpl command and
 * compares page pointers, so a page that was recreated instead of kept would fail.
 * PerformUndoSteps serves for undo and redo alike, because undoing records the opposite step.
 * Clearing undoSteps stands for the moment when nothing can bring the pages back.
 */
#include "TemplateRowsColumns.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "TemplateTestKit.h"

#include <gtest/gtest.h>

namespace {

using tpltest::TemplateDocument;

// Tells the test when it dies, so that deleting a removed template's objects shows.
class Watched : public testbed::TestObject {
public:
    using testbed::TestObject::TestObject;
    // The flag is attached after the object has been made, so the pointer can still be null here.
    ~Watched() override
    {
        if (died)
            *died = true;
    }

    bool* died = nullptr;
};

class TemplateRowsColumnsTest : public ::testing::Test {
protected:
    static std::vector<std::int16_t> Grid(const Document& d) { return {d.GetTemplateRows(), d.GetTemplateColumns()}; }

    // The fixture owns the flag and the object only points at it, which lets a test read the
    // result after the object is gone.
    bool* Watch(Page& page)
    {
        auto flag = std::make_unique<bool>(false);
        bool* raw = flag.get();
        flags.push_back(std::move(flag));
        testbed::Make<Watched>(page)->died = raw;
        return raw;
    }

    testbed::TestServices services;
    // Each bool has its own allocation, so growing the vector leaves the pointers held by objects
    // valid. The fixture also outlives the documents, which are locals of the test bodies.
    std::vector<std::unique_ptr<bool>> flags;
};

TEST_F(TemplateRowsColumnsTest, OneByOneGridAllowsOnlyAdding)
{
    TemplateDocument document(1, 1);
    Page* only = document.At(0);
    EnableVisitor visitor(&document, only, nullptr);
    EXPECT_EQ(EnableIfDocumentIsTemplate(&visitor), kEnabled);
    EXPECT_EQ(EnableIfDocumentIsTemplateAndHasRow(&visitor), kHidden);
    EXPECT_EQ(EnableIfDocumentIsTemplateAndHasColumn(&visitor), kHidden);

    // The new row takes index 0 and pushes the only page to index 1; the current template stays
    // the same page, so its index has to follow.
    TplAddRow(&document, kAddTemplateRowBefore);
    EXPECT_EQ(Grid(document), (std::vector<std::int16_t>{2, 1}));
    EXPECT_EQ(document.GetMainPageIndex(), 1);
    EXPECT_EQ(document.GetMainPage(), only);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{kUndoAddTemplateRowLabel});
}

TEST_F(TemplateRowsColumnsTest, NonTemplateDocumentsHideTheCommands)
{
    testbed::TestDocument plain;
    Page& page = plain.NewPage();
    EnableVisitor visitor(&plain, &page, nullptr);
    EXPECT_EQ(EnableIfDocumentIsTemplate(&visitor), kHidden);
    EXPECT_EQ(EnableIfDocumentIsTemplate(nullptr), kHidden);
}

TEST_F(TemplateRowsColumnsTest, AddingAColumnAfterKeepsTheCurrentTemplatesRowAndColumn)
{
    TemplateDocument document(2, 2);
    const std::vector<Page*> before = document.GetTopLevelPages();
    document.SetMainPageIndex(3);
    // Index 3 in two columns is row 1, column 1. With three columns that cell is 1 * 3 + 1 = 4,
    // and the new column's cells are 2 and 5.
    TplAddColumn(&document, kAddTemplateColumnAfter);
    EXPECT_EQ(Grid(document), (std::vector<std::int16_t>{2, 3}));
    EXPECT_EQ(document.GetMainPageIndex(), 4);
    const std::vector<Page*>& after = document.GetTopLevelPages();
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ((std::vector<Page*>{after[0], after[1], after[3], after[4]}), before);
    EXPECT_TRUE(after[2]->GetObjects().empty());
    EXPECT_TRUE(after[5]->GetObjects().empty());

    // Undo puts the old grid back; the redo step adds the column again.
    document.PerformUndoSteps();
    EXPECT_EQ(document.GetTopLevelPages(), before);
    EXPECT_EQ(document.GetMainPageIndex(), 3);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{kUndoAddTemplateColumnLabel});
}

TEST_F(TemplateRowsColumnsTest, DeletingTheFirstRowKeepsTheIndexAndShowsTheTemplateBelow)
{
    TemplateDocument document(2, 2);
    // Row 1, column 1, at index 3. Once row 0 is gone the same page sits at 0 * 2 + 1 = 1.
    Page* below = document.At(1 * 2 + 1);
    document.SetMainPageIndex(1);
    TplDelRow(&document);
    EXPECT_EQ(Grid(document), (std::vector<std::int16_t>{1, 2}));
    EXPECT_EQ(document.GetMainPageIndex(), 1);
    EXPECT_EQ(document.GetMainPage(), below);
    EXPECT_EQ(document.calls, std::vector<std::string>{"NothingLassoed"});
}

TEST_F(TemplateRowsColumnsTest, DeletingTheLastColumnMovesTheCurrentTemplateLeft)
{
    TemplateDocument document(2, 3);
    // Index 4 is row 1, column 1 of three columns, the left neighbour of index 5. After the
    // deletion it is at 1 * 2 + 1 = 3.
    Page* left = document.At(4);
    document.SetMainPageIndex(5);
    TplDelColumn(&document);
    EXPECT_EQ(Grid(document), (std::vector<std::int16_t>{2, 2}));
    EXPECT_EQ(document.GetMainPageIndex(), 3);
    EXPECT_EQ(document.GetMainPage(), left);
}

TEST_F(TemplateRowsColumnsTest, UndoneDeletionRestoresThePagesAndAFinalOneDeletesTheirObjects)
{
    TemplateDocument document(2, 1);
    bool* died = Watch(*document.At(1));
    // Drops the step recorded by making the watched object, so that the undo below reverses the
    // deletion alone.
    document.undoSteps.clear();
    const std::vector<Page*> before = document.GetTopLevelPages();
    document.SetMainPageIndex(1);
    TplDelRow(&document);
    EXPECT_FALSE(*died);
    document.PerformUndoSteps();
    EXPECT_EQ(document.GetTopLevelPages(), before);
    EXPECT_EQ(document.At(1)->GetObjects().size(), 1u);

    // The redo deletes the row again; once nothing can bring it back its objects die.
    document.PerformUndoSteps();
    EXPECT_EQ(document.GetTopLevelPages().size(), 1u);
    EXPECT_FALSE(*died);
    document.undoSteps.clear();
    EXPECT_TRUE(*died);
}

TEST_F(TemplateRowsColumnsTest, WithUndoDisabledADeletionDeletesTheObjectsAtOnce)
{
    TemplateDocument document(1, 2);
    bool* died = Watch(*document.At(1));
    document.undoSteps.clear();
    document.SetMainPageIndex(1);
    // Stays in force to the end of the test body, so no step exists that could hold the deleted
    // page.
    UndoDisabler noUndo(&document);
    TplDelColumn(&document);
    EXPECT_TRUE(*died);
    EXPECT_EQ(document.GetMainPageIndex(), 0);
    EXPECT_TRUE(document.undoSteps.empty());
}

TEST_F(TemplateRowsColumnsTest, UndoingAnAddedRowInTheMiddleFreesItsPagesWhenFinal)
{
    TemplateDocument document(2, 1);
    TplAddRow(&document, kAddTemplateRowAfter);  // after row 0: a new page at 1
    Page* added = document.At(1);
    bool* died = Watch(*added);
    // Clearing the whole list here would also drop the added row's step and leave nothing to undo.
    document.undoSteps.pop_back();  // the object's own creation step
    document.PerformUndoSteps();
    EXPECT_EQ(document.GetTopLevelPages().size(), 2u);
    // After the undo, the step that could add the row again still holds its page; dropping that
    // step lets the page's objects die.
    document.undoSteps.clear();
    EXPECT_TRUE(*died);
}

}  // namespace
