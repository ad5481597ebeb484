/*
 * Runs one page of a document, with test services in the provider slots, through the work a page
 * does for its objects: giving ids and indexes, listing, detaching, killing, filing bonds by place
 * and converting coordinates. An object is known to its page in two ways, by the list of objects
 * on the page and by the registry of ids, and many checks turn on the gap between them: removal
 * ends the first, destruction the second. Cached selections are watched through their stamps,
 * which change when a cache is dropped. The last tests empty service slots to see what still works
 * without a provider.
 */
#include "AppModelTestBed.h"
#include "ModelServices.h"
#include "ZvModelService.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testbed;

namespace {

// Members are built in this order and destroyed in reverse: the services are there before the
// document and outlast it, and the page is asked for only once the document exists.
struct PageTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(PageTest, IdsAreUniqueInTheDocument)
{
    Make<TestObject>(page, 57);
    ASSERT_EQ(document.MaxID(), 57);
    // Pages and objects draw from one sequence. The largest id is 57, so the new page takes 58 and
    // the first object on it 59.
    Page& second = document.NewPage();
    EXPECT_EQ(second.GetPageID(), 58);
    EXPECT_EQ(Make<TestObject>(second)->GetID(), 59);

    // An asked id that any page holds, also through a detached object, gives the largest + 1;
    // a free one is used as it is.
    auto* detached = Make<TestObject>(page, 70);
    page.RemoveObject(detached);
    // The detached object still holds 70, on the other page, and the largest id is 70, so the
    // answer is 71. Next, 59 is held by the first object of this page and the largest is 71, which
    // gives 72. Nobody holds 100, so it is taken as asked.
    EXPECT_EQ(Make<TestObject>(second, 70)->GetID(), 71);
    EXPECT_EQ(Make<TestObject>(second, 59)->GetID(), 72);
    EXPECT_EQ(Make<TestObject>(second, 100)->GetID(), 100);
    delete detached;
    // Deleting the detached object released 70. It is given out again although 100 is now the
    // largest, because a free id need not lie above the others.
    EXPECT_EQ(Make<TestObject>(page, 70)->GetID(), 70);
}

TEST_F(PageTest, NoIdBeyondTheLargest)
{
    Make<TestObject>(page, std::numeric_limits<std::int32_t>::max());
    // The next id would be 2147483648, which does not fit in 32 bits. The throw has to come before
    // the object enters either container, or a half-added object would stay behind.
    EXPECT_THROW(Make<TestObject>(page), std::overflow_error);
    EXPECT_EQ(page.GetRegistry().size(), 1u);  // nothing was added
    EXPECT_EQ(page.GetObjects().size(), 1u);
}

TEST_F(PageTest, DetachedObjectsStayRegisteredUntilDestroyed)
{
    auto* object = Make<TestObject>(page);
    const std::int32_t id = object->GetID();
    page.RemoveObject(object);
    EXPECT_FALSE(page.IsOnPage(object));
    EXPECT_EQ(page.GetObjectByID(id), object);
    // A detached object still names its page and can be found there by id. Only its destruction,
    // below, ends the registration.
    EXPECT_EQ(object->GetPage(), &page);
    delete object;
    EXPECT_EQ(page.GetObjectByID(id), nullptr);
    EXPECT_TRUE(page.GetRegistry().empty());
}

TEST_F(PageTest, IndexesFollowTheHighestRegistered)
{
    EXPECT_EQ(page.GetMaxIndex().Get(), 0);
    auto* first = Make<TestObject>(page);
    auto* second = Make<TestObject>(page);
    EXPECT_EQ(first->GetIndex(), 1);
    EXPECT_EQ(second->GetIndex(), 2);
    page.RemoveObject(second);
    EXPECT_EQ(Make<TestObject>(page)->GetIndex(), 3);  // the detached one keeps 2
    // Indexes 1 and 3 are on the page, so the object with index 2 belongs between them, not at the
    // end.
    page.InsertObjectCommon(second);
    ASSERT_EQ(page.GetObjects().size(), 3u);
    EXPECT_EQ(*std::next(page.GetObjects().begin()), second);  // back at its old place
}

TEST_F(PageTest, AddObjectRecordsCreationUnlessUndoIsDisabled)
{
    // Taken as a baseline, so that the check below counts only what this one insertion adds.
    const int validations = services.view->validationRequests;
    // Reading the selection here makes it cache an empty set. Without this read, the later check
    // would pass on a first, fresh read and prove nothing about dropping the cache.
    EXPECT_TRUE(AllOf(page).GetObjects().empty());
    auto* object = Make<TestObject>(page);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{202});
    EXPECT_EQ(document.NewObjects().count(object), 1u);
    EXPECT_EQ(document.modifications, 1);
    EXPECT_EQ(services.view->validationRequests, validations + 1);
    EXPECT_EQ(AllOf(page).GetObjects().count(object), 1u);  // the selection's objects were dropped

    auto* text = Make<TestText>(page);
    EXPECT_EQ(document.UndoLabels().back(), 210);
    {
        // Lasts to the end of the block. The silent object is neither listed as new nor given an
        // undo step, yet it counts as a modification: three insertions give two steps and three
        // modifications.
        UndoDisabler quiet(&document);
        auto* silent = Make<TestObject>(page);
        EXPECT_EQ(document.NewObjects().count(silent), 0u);
    }
    EXPECT_EQ(document.undoSteps.size(), 2u);
    EXPECT_EQ(document.modifications, 3);

    // Undoing the creation deletes the object again.
    document.undoSteps.pop_back();
    // The text's step was popped, so the only step left to run is the creation of the plain
    // object. That is why the text stays on the page.
    document.PerformUndoSteps();
    EXPECT_TRUE(object->IsDeleted());
    EXPECT_FALSE(page.IsOnPage(object));
    EXPECT_TRUE(page.IsOnPage(text));
    // Undo marks the object as deleted and takes it off the page but does not free it, so the test
    // has to.
    delete object;
}

TEST_F(PageTest, KillAllObjectsKeepsObjectsThatUndoHolds)
{
    auto* kept = Make<TestObject>(page);
    auto* killed = Make<TestObject>(page);
    const std::int32_t keptID = kept->GetID();
    TestTag::Attach(*killed, "number");
    page.RemoveObject(kept);  // as a deletion with undo does

    // The kill goes by what is on the page. The object taken off before it keeps its memory, its
    // registration and its id.
    EXPECT_EQ(page.KillAllObjects(), 0);
    EXPECT_TRUE(page.GetObjects().empty());
    EXPECT_EQ(page.GetRegistry().size(), 1u);
    EXPECT_EQ(page.GetObjectByID(keptID), kept);
    EXPECT_EQ(page.MaxID(), keptID);
    // A count left above zero would keep later edits from being recorded.
    EXPECT_EQ(document.GetUndoDisableCount(), 0);
    delete kept;
    // With no object registered, the page's own id is the largest one left.
    EXPECT_EQ(page.MaxID(), page.GetPageID());
}

TEST_F(PageTest, KillAllObjectsEmptiesEveryList)
{
    auto* atom = Make<TestAtom>(page);
    auto* bond = Make<TestBond>(page);
    auto* group = Make<TestGroup>(page);
    atom->SetGroup(group);
    atom->SetLassoed(true);
    // Raised and lowered by the node itself, so zero after the kill shows that the page deleted
    // the node and did not merely forget it.
    int nodesAlive = 0;
    page.MultiCenterNodes().push_back(new TestMultiCenterNode(nodesAlive));
    TestChemicalProperty property;
    page.ChemicalProperties().push_back(&property);
    // The address is only a non-null value. It belongs to a local int, so nothing may read a
    // mapping through it or free it; the test looks at the count of disposals instead.
    page.SetReactionMappings(reinterpret_cast<RxnMapList*>(&nodesAlive));
    // The slot holds a set made with new. After the kill the slot must be null, not a pointer to
    // an empty or freed set.
    page.BondIndex()[7] = new ZVObjectSet<ZVBond*>{bond};
    page.BondsAwaitingIndex().insert(bond);
    page.ChangedChemistry().insert(atom);
    page.AnalysisErrors().emplace_back(atom, 1, "valence");
    page.AddSplitter(Splitter(10, PageDefinition{1}));
    bool pictureFreed = false;
    // The custom deleter sets a flag instead of deleting, since the address is that of a local.
    // The flag turns true only when the last reference is gone.
    page.SetTemplatePict(std::shared_ptr<CwPict>(reinterpret_cast<CwPict*>(&nodesAlive),
                                                 [&pictureFreed](CwPict*) { pictureFreed = true; }));
    page.SetCurrentSpline(reinterpret_cast<ZVSpline*>(bond));
    // The plain pointer is kept because ownership moves to the document on the next line. The
    // reference taken from it is good as long as the document keeps this handler.
    auto* handler = new TestSequenceHandler;
    document.SetSequenceHandler(std::unique_ptr<SequenceHandler>(handler));
    TestSequenceHandler& sequences = *handler;
    sequences.active = atom;
    document.SetHotKeyObject(atom);
    document.SetObjectHit(bond, 2);

    page.KillAllObjects();

    EXPECT_EQ(services.tools->lassoClears, 1);
    EXPECT_EQ(nodesAlive, 0);
    EXPECT_TRUE(page.MultiCenterNodes().empty());
    EXPECT_EQ(property.disposals, 1);
    EXPECT_TRUE(page.ChemicalProperties().empty());
    EXPECT_EQ(services.reactions->disposals, 1);
    EXPECT_EQ(page.BondIndex()[7], nullptr);
    EXPECT_TRUE(page.BondsAwaitingIndex().empty());
    EXPECT_TRUE(page.ChangedChemistry().empty());
    EXPECT_TRUE(page.GetAnalysisErrors().empty());
    EXPECT_TRUE(pictureFreed);
    EXPECT_EQ(page.GetCurrentSpline(), nullptr);
    EXPECT_EQ(sequences.active, nullptr);
    EXPECT_EQ(document.GetHotKeyObject(), nullptr);
    EXPECT_EQ(document.GetObjectHit(), nullptr);
    // The sub-index was 2. It has to go back to -1 along with the object, or it would describe a
    // part of something no longer there.
    EXPECT_EQ(document.GetObjectHitSubIndex(), -1);
    EXPECT_TRUE(page.Atoms().empty() && page.Bonds().empty() && page.Groups().empty());
    EXPECT_TRUE(page.GetRegistry().empty() && page.GetIDMap().empty());
}

TEST_F(PageTest, SplittersStartAtTheTopWhenThePreferenceAsks)
{
    EXPECT_TRUE(page.GetSplitters().empty());
    services.preferences->values["splitters"] = ZVVariant(true);
    // With the preference on, setting the page definition also makes a first splitter at position
    // 0 that carries the same definition.
    page.SetVoskPageDefinition(PageDefinition{3});
    ASSERT_EQ(page.GetSplitters().size(), 1u);
    EXPECT_EQ(page.GetSplitters().front().position, 0);
    EXPECT_EQ(page.GetSplitters().front().definition, PageDefinition{3});

    page.SetSplitters({Splitter(50, PageDefinition{1}), Splitter(200, PageDefinition{1})});
    // Position 100 is added last but must be listed between 50 and 200: adding keeps the list
    // ordered by position.
    page.AddSplitter(Splitter(100, PageDefinition{2}));
    std::vector<double> positions;
    for (const Splitter& splitter : page.GetSplitters())
        positions.push_back(splitter.position);
    EXPECT_EQ(positions, (std::vector<double>{50, 100, 200}));
}

TEST_F(PageTest, SetInternRectIgnoresDifferencesBelowATenBillionth)
{
    // A bond without atoms has its box at the origin: the first cell.
    auto* bond = Make<TestBond>(page);
    // Rects are written top, left, bottom, right, so 100 is the bottom edge and 300 the right one.
    page.SetInternRect({0, 0, 100, 300});
    page.ChangeBondOnTree(bond, true);
    ASSERT_NE(page.BondIndex()[0], nullptr);
    bond->Validate();
    // The bottom edge moves from 100 to 200, a real change, so filed bonds leave their cells and
    // wait in the set of bonds to be filed again.
    page.SetInternRect({0, 0, 200, 300});
    EXPECT_EQ(page.BondIndex()[0]->count(bond), 0u);
    // Filed anew, and still drawn as it was: the page's size changes no bond's look.
    EXPECT_TRUE(bond->IsValid());
    EXPECT_EQ(page.BondsAwaitingIndex().count(bond), 1u);

    page.ChangeBondOnTree(bond, true);
    bond->Validate();
    // The edges differ by 1e-11, 1e-11 and 5e-11, all below 1e-10, so the call counts as no
    // change: the bond stays filed and the bottom edge stays 200.
    page.SetInternRect({1e-11, -1e-11, 200 + 5e-11, 300});
    EXPECT_EQ(page.BondIndex()[0]->count(bond), 1u);
    EXPECT_TRUE(bond->IsValid());
    EXPECT_EQ(page.GetPageInternRectInContainingCoords().bottom, 200);
}

TEST_F(PageTest, DocumentPageRectReachesTheMainPage)
{
    document.SetPageRect({0, 0, 800, 600});
    EXPECT_EQ(page.GetPageInternRectInOwnCoords().bottom, 800);
    EXPECT_EQ(document.resizes, 1);
}

TEST_F(PageTest, CellPagesMeasureInTheirOwnScale)
{
    auto* table = Make<TestTable>(page);
    page.GetScale()->currentOrigin = {5, 7, 0};
    Page cell(&document, table);
    cell.GetScale()->scale = 2 * kScreenScale;
    cell.SetInternRect({40, 60, 140, 360});
    // In the containing page the cell is 100 high and 300 wide. Its own scale is twice as large,
    // so its own coordinates run from 0 to 200 and to 600.
    const auto own = cell.GetPageInternRectInOwnCoords();
    EXPECT_EQ(own.top, 0);
    EXPECT_EQ(own.left, 0);
    EXPECT_EQ(own.bottom, 200);
    EXPECT_EQ(own.right, 600);
    EXPECT_EQ(cell.GetPageInternRectInContainingCoords().right, 360);

    const auto position = cell.GetPagePosition();
    EXPECT_EQ(position.x, 3);  // 60 / 20 in the containing page, without its origin
    EXPECT_EQ(position.y, 2);
    // The left edge is 60 / 20 = 3 plus the origin's 5, and the bottom edge 140 / 20 = 7 plus the
    // origin's 7. Unlike the page position above, the pixel rect includes the origin.
    const auto pixels = cell.GetCurRect();  // through the containing page's scale
    EXPECT_EQ(pixels.left, 5 + 3);
    EXPECT_EQ(pixels.bottom, 7 + 7);
}

TEST_F(PageTest, ACellPageMarkedToDieGoesWithItsLastObject)
{
    auto* table = Make<TestTable>(page);
    auto* cell = new Page(&document, table);
    table->cellPages = {cell};
    // Once the page has deleted itself it can't be asked anything. The picture it holds reports
    // its end instead, through the deleter below.
    bool freed = false;
    cell->SetTemplatePict(
        std::shared_ptr<CwPict>(reinterpret_cast<CwPict*>(cell), [&freed](CwPict*) { freed = true; }));
    auto* first = Make<TestObject>(*cell);
    auto* last = Make<TestObject>(*cell);
    cell->RemoveObject(first);
    cell->RemoveObject(last);
    cell->SetDeleteWhenEmpty(true);
    // Both objects are off the page but still registered. Deleting the first leaves one
    // registration, and that keeps the page alive.
    delete first;
    EXPECT_FALSE(freed);
    // This has to come before the last delete, which destroys the page and would leave the table
    // with a dangling pointer.
    table->cellPages.clear();  // the table gave the page up
    delete last;
    EXPECT_TRUE(freed);
}

TEST_F(PageTest, ACellPageMarkedToDieSurvivesKillingItsObjects)
{
    auto* table = Make<TestTable>(page);
    // This page lives on the stack, so it must not delete itself when the kill takes its last
    // object. The check after the kill also still reads it.
    Page cell(&document, table);
    Make<TestObject>(cell);
    cell.SetDeleteWhenEmpty(true);
    cell.KillAllObjects();
    EXPECT_TRUE(cell.GetIDMap().empty());
}

TEST_F(PageTest, FindsIdsInTableCellsAndPlates)
{
    auto* table = Make<TestTable>(page);
    Page cellA(&document, table);
    // Each cell page is listed in the table before the next id is asked for, because the search
    // for the largest id goes through that list.
    table->cellPages = {&cellA};
    Page cellB(&document, table);
    table->cellPages = {&cellA, &cellB};
    auto* inA = Make<TestObject>(cellA);
    auto* inB = Make<TestObject>(cellB);
    EXPECT_NE(inA->GetID(), inB->GetID());
    // Three column and three row edges make four cells, but the list read from a file holds two:
    // only existing entries are walked, and a cell without a page is skipped.
    table->columnEdges = {0, 10, 20};
    table->rowEdges = {0, 10, 20};
    table->cellPages = {nullptr, &cellB};
    EXPECT_EQ(page.GetObjectByID(inB->GetID()), inB);
    EXPECT_EQ(page.GetObjectByID(inA->GetID()), nullptr);
    // Two edges each make one cell: the second entry of the list is not a cell.
    table->columnEdges = {0, 10};
    table->rowEdges = {0, 10};
    table->cellPages = {&cellA, &cellB};
    EXPECT_EQ(page.GetObjectByID(inA->GetID()), inA);
    EXPECT_EQ(page.GetObjectByID(inB->GetID()), nullptr);
    // Without column edges there are no cells at all, whatever the row edges and the page list
    // hold.
    table->columnEdges.clear();
    EXPECT_EQ(page.GetObjectByID(inA->GetID()), nullptr);
    EXPECT_EQ(page.MaxID(), inB->GetID());  // MaxID takes every cell page of the list

    auto* plate = Make<TestPlate>(page);
    TestLane lane(500);
    TestPlateItem item(501);
    lane.items.push_back(&item);
    plate->lanes.push_back(&lane);
    // Lanes and their items have ids but are not objects of the page, so the answer is the plate
    // that carries them.
    EXPECT_EQ(page.GetObjectByID(500), plate);
    EXPECT_EQ(page.GetObjectByID(501), plate);
    EXPECT_EQ(page.MaxID(), 501);
    // With -1 no particular id is asked for, and the largest, 501, gives 502. Choosing an id does
    // not register it, so the lookup that follows finds nothing.
    EXPECT_EQ(document.ChooseID(-1), 502);
    EXPECT_EQ(page.GetObjectByID(502), nullptr);
    // The cell pages are locals and end before the table does, so the table must not keep pointers
    // to them.
    table->cellPages.clear();
}

TEST_F(PageTest, RemoveObjectPassesRereadTheListSize)
{
    auto* object = Make<TestObject>(page);
    TestChemicalProperty first, second, third;
    auto& list = page.ChemicalProperties();
    list = {&first, &second, &third};
    // In the first pass this erases the third property, then the second is told. The size went
    // from 3 to 2, so the pass runs again and both remaining ones are told twice. A size read only
    // once would lead past the end of the list.
    first.onRemove = [&list, &third] { list.erase(std::remove(list.begin(), list.end(), &third), list.end()); };
    auto* geometry = Make<TestGeometry>(page);
    geometry->basis = {object};

    page.RemoveObject(object);
    EXPECT_EQ(first.removed.size(), 2u);  // the pass ran again after the list shrank
    EXPECT_EQ(second.removed.size(), 2u);
    EXPECT_TRUE(third.removed.empty());
    EXPECT_TRUE(geometry->basis.empty());
    // The object itself is told once, however often the pass over the properties is repeated.
    EXPECT_EQ(object->removalsFromPage, 1);
    EXPECT_TRUE(page.IsTimeToCheckForErrors());
    list.clear();
    delete object;
}

TEST_F(PageTest, RemoveObjectOffThePageOnlyUnhooksIt)
{
    auto* object = Make<TestObject>(page);
    auto* group = Make<TestGroup>(page);
    page.RemoveObject(object);
    // From here on the object is hooked up again while off the page: group, lasso, last hit,
    // changed chemistry and new objects. The second removal has to undo all of these.
    object->SetGroup(group);
    object->SetLassoed(true);
    page.SetLastHit(object, {1, 2, 0});
    page.ChangedChemistry().insert(object);
    document.NewObjects().insert(object);
    AllOf(page).GetObjects();
    const std::int32_t stamp = AllOf(page).GetRefCon();

    page.RemoveObject(object);
    EXPECT_EQ(object->removalsFromPage, 1);  // not again
    EXPECT_EQ(page.GetLastHitObject(), nullptr);
    // The largest double in x marks that there is no last hit point, as zero would be a valid
    // place.
    EXPECT_EQ(page.GetLastHitPoint().x, std::numeric_limits<double>::max());
    EXPECT_EQ(object->GetOwnGroup(), nullptr);
    EXPECT_FALSE(object->IsAnythingLassoed());
    EXPECT_EQ(page.ChangedChemistry().count(object), 0u);
    EXPECT_EQ(document.NewObjects().count(object), 0u);
    EXPECT_NE(AllOf(page).GetRefCon(), stamp);  // the all-objects selection was invalidated
    delete object;
}

TEST_F(PageTest, RemovePropertyOfAnAbsentPropertyDoesNothing)
{
    TestChemicalProperty kept, absent;
    page.ChemicalProperties().push_back(&kept);
    AllOf(page).GetObjects();
    Lassoed(page).GetObjects();
    const std::int32_t allStamp = AllOf(page).GetRefCon();
    const std::int32_t lassoStamp = Lassoed(page).GetRefCon();
    // Removing a property that is not listed must leave the caches alone, which shows as an
    // unchanged stamp.
    page.RemoveProperty(&absent);
    EXPECT_EQ(AllOf(page).GetRefCon(), allStamp);
    page.RemoveProperty(&kept);
    EXPECT_TRUE(page.ChemicalProperties().empty());
    EXPECT_NE(AllOf(page).GetRefCon(), allStamp);
    EXPECT_NE(Lassoed(page).GetRefCon(), lassoStamp);
}

TEST_F(PageTest, AMissingAnnotationIsTheSharedEmptyString)
{
    // The addresses are compared, not the text: both missing keys give a reference to the same
    // empty string.
    EXPECT_EQ(&page.GetAnnotation("a"), &page.GetAnnotation("b"));
    EXPECT_EQ(page.GetAnnotation("a"), "");
    page.SetAnnotation("a", "x");
    EXPECT_EQ(page.GetAnnotation("a"), "x");
    page.SetAnnotation("a", "");
    EXPECT_EQ(page.GetAnnotation("a"), "");

    auto* object = Make<TestObject>(page);
    EXPECT_EQ(&object->GetAnnotation("k"), &object->GetAnnotation("other"));
    object->SetAnnotation("k", "v");
    EXPECT_EQ(object->GetAnnotation("k"), "v");
    // Setting an empty value removes the entry, so no keys without a value pile up.
    object->SetAnnotation("k", "");
    EXPECT_TRUE(object->GetAnnotations().empty());
}

TEST_F(PageTest, InsertingATypedLabelDropsItsParser)
{
    auto* label = Make<TestText>(page);
    auto* caption = Make<TestText>(page);
    label->parser = std::make_unique<TestDerivedLabel>();
    caption->parser = std::make_unique<TestContractedLabel>();
    page.RemoveObject(label);
    page.RemoveObject(caption);
    // The cast picks the overload for texts. Both texts go through it, but only the parser of the
    // first kind is cleared; the contracted label keeps its own.
    page.InsertObject(static_cast<ZVText*>(label));
    page.InsertObject(static_cast<ZVText*>(caption));
    EXPECT_EQ(label->parserClears, 1);
    EXPECT_EQ(caption->parserClears, 0);
    EXPECT_EQ(page.Texts().size(), 2u);
    EXPECT_TRUE(page.IsOnPage(label));
}

TEST_F(PageTest, DrawingPlumbingGoesThroughTheDocument)
{
    page.InvalWindow({0, 0, 40, 40});
    EXPECT_TRUE(services.platform->invalidated.empty());  // no port, nothing to invalidate
    document.SetPort(TestPort());
    page.InvalWindow({0, 20, 40, 60});
    ASSERT_EQ(services.platform->invalidated.size(), 1u);
    EXPECT_EQ(services.platform->invalidated[0].first, TestPort());
    // The rect's left edge is 20 and its bottom 40. Divided by 20 they reach the platform as
    // pixels 1 and 2.
    EXPECT_EQ(services.platform->invalidated[0].second.left, 1);
    EXPECT_EQ(services.platform->invalidated[0].second.bottom, 2);
    document.SetPort(nullptr);

    // This road needs no port: the document notes the rect in pixels even after the port was taken
    // away.
    page.ModifiedRect({0, 0, 20, 20});
    ASSERT_EQ(document.modifiedRects.size(), 1u);
    EXPECT_EQ(document.modifiedRects[0].right, 1);
    EXPECT_EQ(page.GetDrawSetting(kZVXProp_LineWidth).AsDouble(), 20);
    EXPECT_EQ(page.BorderLines()[0]->width, 20);
    EXPECT_EQ(page.GetPageColor().method, kColorMethodBackground);
}

TEST_F(PageTest, ChemistryBookkeepingDropsTheSelectionCaches)
{
    // Dropping the analyzers or the charge bookkeeping always takes a new stamp.
    std::int32_t all = AllOf(page).GetRefCon();
    std::int32_t lassoed = Lassoed(page).GetRefCon();
    page.SetTimeToCheckForErrors(true);
    EXPECT_NE(AllOf(page).GetRefCon(), all);
    EXPECT_NE(Lassoed(page).GetRefCon(), lassoed);
    all = AllOf(page).GetRefCon();
    // Only asking for a check drops the caches. Withdrawing the request leaves the stamp as it is.
    page.SetTimeToCheckForErrors(false);
    EXPECT_FALSE(page.IsTimeToCheckForErrors());
    EXPECT_EQ(AllOf(page).GetRefCon(), all);
    lassoed = Lassoed(page).GetRefCon();
    page.ResetChargedObjects();
    EXPECT_NE(AllOf(page).GetRefCon(), all);
    EXPECT_NE(Lassoed(page).GetRefCon(), lassoed);
}

TEST_F(PageTest, EndingEditingWithNothingEditedDoesNothing)
{
    page.EndEditing();
    EXPECT_EQ(page.GetEditedText(), nullptr);
    EXPECT_FALSE(page.IsTimeToCheckForErrors());
}

// Without the neighbours' providers a page answers only where there is nothing to ask.
TEST(PageWithoutServices, EmptySlotsAnswerNoneOrSaySo)
{
    {
        // No test services exist yet in this block, so the page's constructor finds no text layout
        // provider. The exception has to name that service.
        TestDocument document;
        try {
            Page page(&document, nullptr);
            FAIL() << "a page was made without its style summaries";
        } catch (const MissingService& missing) {
            EXPECT_EQ(missing.Service(), ZvTextLayoutService::kName);
        }
    }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    auto* object = Make<TestObject>(page);
    // These two are declared after the document and so end before it. The slots are empty only for
    // the checks below.
    ScopedService<ZvToolService> noTools(ZvServices::Tools(), nullptr);
    ScopedService<ZvReactionService> noReactions(ZvServices::Reactions(), nullptr);
    page.NothingLassoed();  // nothing lassoed: nothing to clear
    page.DisposeReactionMappings();  // no maps: nothing to discard
    object->SetLassoed(true);
    EXPECT_THROW(page.NothingLassoed(), MissingService);
    // Taking the lasso off again leaves nothing that would need the tools when the page goes.
    object->SetLassoed(false);
}

}  // namespace

namespace {

// The ports below the model reach pages and documents through the model slot.
TEST(ModelServicesTest, AnswerForPagesAndDocuments)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    // The slot is emptied first, so that the answers below can only come from what
    // InstallModelServices puts there.
    const auto previous = ZvServices::Model().Install(nullptr);
    InstallModelServices();
    EXPECT_EQ(ZvServices::Model()->PageScale(page), page.GetScale());
    EXPECT_EQ(ZvServices::Model()->MainPageScale(document), document.GetMainPage()->GetScale());
    EXPECT_EQ(ZvServices::Model()->DocumentPort(document), nullptr);
    EXPECT_EQ(ZvServices::Model()->PagePort(page), nullptr);
    // Later tests in the same program use this slot too. The checks above are EXPECT and not
    // ASSERT, so a failed one still reaches this line.
    ZvServices::Model().Install(previous);
}

}  // namespace
