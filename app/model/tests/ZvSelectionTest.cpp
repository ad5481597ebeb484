// The selection kinds, their caches, invalidation and change stamps.

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace testbed;

namespace {

// Checks which objects each kind of selection holds, what it keeps between questions and when it
// lets go of it. A selection builds its lists when asked and can keep them until an invalidation,
// so the tests change the page, look at the kept answer, invalidate and look again. Change stamps
// tell readers that something may be out of date. Invalidations also travel, from a page's own
// selection to its page-wide one and from a table's cell page to the page holding the table. The
// last tests use null pages and bounds that are not finite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct SelectionTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    TestCells cells{document};
};

// Compares pages by membership, for selections that fix only which page comes first. A page listed
// twice would vanish in the set, so the number of pages needs a check of its own.
std::set<Page*> AsSet(const std::vector<Page*>& pages) { return std::set<Page*>(pages.begin(), pages.end()); }

std::vector<ZVObject*> Positions(const ZVObjectSet<ZVObject*>& objects, const Page& page)
{
    std::vector<ZVObject*> ordered;
    for (ZVObject* object : page.GetObjects())
        if (objects.count(object) != 0)
            ordered.push_back(object);
    return ordered;
}

// ---- the kinds ----

TEST_F(SelectionTest, OnAnEmptyPageEveryKindIsEmpty)
{
    const ZvSetSelection none(&page, ZVObjectSet<ZVObject*>{}, false);
    const ZvObjectsWithinRect within(&page, {0, 0, 100, 100});
    const ZvObjectsIntersectingRect meeting(&page, {0, 0, 100, 100});
    for (const ZvSelection* selection : std::vector<const ZvSelection*>{
             &page.AllObjects(), &page.PageWideAllObjects(), &page.LassoedOnly(), &none, &within, &meeting}) {
        EXPECT_EQ(selection->Count(), 0);
        EXPECT_TRUE(selection->GetObjects().empty());
        EXPECT_TRUE(selection->RefreshCachedAtoms().empty());
        EXPECT_TRUE(selection->RefreshCachedBonds().empty());
        EXPECT_TRUE(selection->RefreshCachedAllSelectableObjects().empty());
        EXPECT_TRUE(selection->RefreshCachedTextItems().empty());
        EXPECT_TRUE(selection->RefreshCachedPartialFragments().empty());
    }
}

TEST_F(SelectionTest, ARangeSelectionClampsItsPositions)
{
    std::vector<ZVObject*> objects;
    for (int i = 0; i < 10; ++i)
        objects.push_back(Make<TestObject>(page));
    // The range is half open: range(1, 4) holds positions 1, 2 and 3. Both ends are brought into 0
    // to 10, so -3 and 1000 give the whole page and 12 and 20 leave nothing. A first position
    // equal to or past the last gives nothing either.
    const auto range = [&](int first, int last) {
        return Positions(ZvSetSelection(&page, first, last, false).GetObjects(), page);
    };
    EXPECT_TRUE(range(5, 2).empty());
    EXPECT_TRUE(range(5, 5).empty());
    EXPECT_EQ(range(-3, 1000), objects);
    // Walked from the front and from the back.
    EXPECT_EQ(range(1, 4), std::vector<ZVObject*>(objects.begin() + 1, objects.begin() + 4));
    EXPECT_EQ(range(7, 9), std::vector<ZVObject*>(objects.begin() + 7, objects.begin() + 9));
    EXPECT_TRUE(range(12, 20).empty());
}

TEST_F(SelectionTest, RectangleKindsTestTheClampedIntersection)
{
    // Bounds are top, left, bottom, right, against a rectangle from 0 to 100. Within allows a
    // slack of 1e-10, so 5e-11 outside still counts and 1e-9 does not. Intersecting needs a shared
    // area above zero, so a top edge lying exactly on 100 fails.
    struct Case {
        const char* what;
        ZVObject::Rect bounds;
        bool visible;
        bool within;
        bool intersecting;
    };
    const Case cases[] = {
        {"inside", {10, 10, 20, 20}, true, true, true},
        {"inside up to 1e-10", {-5e-11, 0, 100 + 5e-11, 50}, true, true, true},
        {"out by 1e-9", {-1e-9, 0, 50, 50}, true, false, true},
        {"across an edge", {-5, 10, 5, 20}, true, false, true},
        {"on the bottom edge", {100, 10, 120, 20}, true, false, false},
        {"on the left edge", {10, -20, 20, 0}, true, false, false},
        {"hidden inside", {10, 10, 20, 20}, false, true, false},
        {"outside", {200, 200, 210, 210}, true, false, false},
        {"NaN bounds", {kNaN, 10, 20, 20}, true, false, false},
        {"infinite bounds", {-kInfinity, -kInfinity, kInfinity, kInfinity}, true, false, false},
    };
    // Hidden objects part the two kinds: within holds them, intersecting does not. Infinite bounds
    // would clamp to the full rectangle and seem to meet it, so they have to be turned away for
    // not being finite.
    const ZvObjectsWithinRect within(&page, {0, 0, 100, 100});
    const ZvObjectsIntersectingRect meeting(&page, {0, 0, 100, 100});
    for (const Case& c : cases) {
        auto* object = Make<TestObject>(page);
        object->bounds = c.bounds;
        object->SetVisible(c.visible);
        EXPECT_EQ(within.Contains(object), c.within) << c.what;
        EXPECT_EQ(meeting.Contains(object), c.intersecting) << c.what;
    }
    // One held object reaches down to 100 + 5e-11, but it must not push the edge out: the bottom
    // is exactly 100.
    EXPECT_EQ(within.GetActualObjectsRect().bottom, 100);

    // Objects of another page are not met.
    auto* elsewhere = Make<TestObject>(document.NewPage());
    elsewhere->bounds = {10, 10, 20, 20};
    EXPECT_FALSE(meeting.Contains(elsewhere));
}

TEST_F(SelectionTest, OnlyAllObjectsHoldsNull)
{
    auto* object = Make<TestObject>(page);
    const ZvSetSelection set(&page, {object}, false);
    const ZvSpecificObject specific(object);
    const ZvObjectsWithinRect within(&page, {0, 0, 100, 100});
    const ZvObjectsIntersectingRect meeting(&page, {0, 0, 100, 100});
    EXPECT_TRUE(page.AllObjects().Contains(nullptr));
    for (const ZvSelection* selection :
         std::vector<const ZvSelection*>{&page.LassoedOnly(), &set, &specific, &within, &meeting})
        EXPECT_FALSE(selection->Contains(nullptr));

    EXPECT_EQ(specific.Count(), 1);
    // A single-object selection counts 1 even for a null object, while its object list comes out
    // empty, so for this kind Count and GetObjects need not agree.
    EXPECT_EQ(ZvSpecificObject(nullptr).Count(), 1);
    EXPECT_TRUE(specific.Contains(object));
    EXPECT_EQ(specific.RefreshCachedObjects().size(), 1u);
    EXPECT_TRUE(set.TreatAsIsolated() == false && ZvSetSelection(&page, {object}, true).TreatAsIsolated());
}

TEST_F(SelectionTest, ASpecificObjectIsCachedByItsOwnRules)
{
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    auto* bond = Connect(page, *a, *b);
    const ZvSpecificObject atom(a);
    EXPECT_EQ(atom.RefreshCachedAtoms(), ZVObjectSet<ZVAtom*>{a});
    EXPECT_TRUE(atom.RefreshCachedBonds().empty());
    EXPECT_EQ(ZvSpecificObject(bond).RefreshCachedBonds(), ZVObjectSet<ZVBond*>{bond});
    EXPECT_EQ(atom.RefreshCachedPages(), std::vector<Page*>{&page});
    // Its own pages, atoms, bonds and objects leave it with nothing cached to drop.
    atom.RefreshCachedObjects();
    EXPECT_TRUE(atom.IsNothingCached());
    a->bounds = {1, 2, 3, 4};
    EXPECT_EQ(atom.GetActualObjectsRect().right, 4);
}

// ---- caches ----

TEST_F(SelectionTest, EachBuilderAsksOncePerObjectUntilInvalidated)
{
    for (int i = 0; i < 3; ++i)
        Make<TestObject>(page);
    Make<TestArrow>(page);
    // The predicate refuses everything, so each list built is empty. A builder that took an empty
    // list for one not yet built would ask again at each call, and the counts below would rise.
    const TestSelection selection(&page, [](const ZVObject*) { return false; });

    selection.RefreshCachedObjects();
    // The page holds three plain objects and an arrow, so one pass over the objects asks 4 times.
    // The arrow builder looks at arrows only and adds a single question, which makes 5.
    EXPECT_EQ(selection.containsCalls, 4);
    selection.RefreshCachedObjects();
    selection.Count();
    EXPECT_EQ(selection.containsCalls, 4);
    selection.RefreshCachedArrows();
    selection.RefreshCachedArrows();
    EXPECT_EQ(selection.containsCalls, 5);

    selection.Invalidate();
    selection.RefreshCachedArrows();
    // Only the arrows are asked for after the invalidation, so one question is added. Rebuilding
    // the objects as well would bring the count to 10.
    EXPECT_EQ(selection.containsCalls, 6);
}

TEST_F(SelectionTest, HoldingEverythingCopiesTheAtomAndBondListsUntested)
{
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    auto* c = Make<TestAtom>(page);
    Connect(page, *a, *b);
    Connect(page, *b, *c);
    const TestSelection all(&page, [](const ZVObject*) { return true; });
    EXPECT_EQ(all.RefreshCachedAtoms().size(), 3u);
    // Three atoms and two bonds make the five objects. Once all are known to be held, the page's
    // atom and bond lists can be taken over whole, and the count stays at 5.
    EXPECT_EQ(all.containsCalls, 5);  // the objects, once each, to learn that all are held
    EXPECT_EQ(all.RefreshCachedBonds().size(), 2u);
    EXPECT_EQ(all.containsCalls, 5);

    const TestSelection some(&page, [c](const ZVObject* o) { return o != c; });
    EXPECT_EQ(some.RefreshCachedAtoms().size(), 2u);
    // Leaving out c rules out the copy: 5 questions go to the objects and show that not all are
    // held, then 3 go to the atoms one by one.
    EXPECT_EQ(some.containsCalls, 5 + 3);
}

TEST_F(SelectionTest, CachesOfTheKindsFollowTheirRules)
{
    auto* group = Make<TestGroup>(page);
    auto* fragment = Make<TestFragment>(page);
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    a->canBeInFragment = b->canBeInFragment = true;
    a->SetGroup(fragment);
    b->SetGroup(fragment);
    auto* bond = Connect(page, *a, *b);
    bond->canBeInFragment = true;
    bond->SetGroup(fragment);
    a->SetLabel("OH");
    auto* bracket = Make<TestBracket>(page);
    page.Brackets().insert(page.Brackets().begin(), nullptr);
    auto* caption = Make<TestText>(page);
    auto* altGroup = Make<TestAltGroup>(page);
    altGroup->text = "R12";
    auto* shortName = Make<TestAltGroup>(page);
    shortName->text = "R";
    int alive = 0;
    auto* node = new TestMultiCenterNode(alive, a);
    // The first node has no atom, so neither selection below lists it. The second counts as held
    // through its atom a, which is why the selection of a alone finds it too.
    page.MultiCenterNodes() = {new TestMultiCenterNode(alive, nullptr), node};  // the page owns them

    const ZvAllObjects& all = page.AllObjects();
    EXPECT_EQ(all.RefreshCachedBrackets(), ZVObjectSet<ZVBracket*>{bracket});  // the null entry is skipped
    EXPECT_EQ(all.RefreshCachedGroups().size(), 2u);
    EXPECT_EQ(all.RefreshCachedFragments(), ZVObjectSet<ZVFragment*>{fragment});
    EXPECT_EQ(all.RefreshCachedTitles().size(), 3u);
    EXPECT_EQ(all.RefreshCachedTitles().count(caption), 1u);
    EXPECT_EQ(all.RefreshCachedAltGroups(), (ZVObjectSet<ZVAltGroup*>{altGroup, shortName}));
    EXPECT_EQ(all.GetLongestAltGroupNameLength(), 3);
    EXPECT_EQ(all.GetShortestAltGroupNameLength(), 1);
    EXPECT_EQ(all.RefreshCachedAtomLabels(), ZVObjectSet<ZVText*>{a->label.get()});
    EXPECT_EQ(all.RefreshCachedAtomsFromBonds(), (ZVObjectSet<ZVAtom*>{a, b}));
    EXPECT_EQ(all.RefreshCachedMultiCenterNodes(), std::vector<CMultiCenterNode*>{node});
    EXPECT_EQ(all.RefreshCachedOrderedObjects().size(), static_cast<std::size_t>(all.Count()));
    EXPECT_EQ(*all.RefreshCachedOrderedObjects().begin(), group);  // drawing order
    EXPECT_TRUE(all.RefreshCachedPartialFragments().empty());

    // Holding part of the fragment: its held members are listed under it.
    const TestSelection part(&page, [a](const ZVObject* o) { return o == a; });
    const auto& partial = part.RefreshCachedPartialFragments();
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial.at(fragment), ZVObjectSet<ZVObject*>{a});
    EXPECT_EQ(part.RefreshCachedMultiCenterNodes(), std::vector<CMultiCenterNode*>{node});
}

TEST_F(SelectionTest, PropertiesComeFromTheirBasis)
{
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    TestChemicalProperty live, dead, unsupported, elsewhere;
    // The whole basis has to be held, and elsewhere also needs b, which is not. Of the rest, dead
    // is dropped as inactive, while unsupported is just as inactive but stays: inactivity counts
    // only against a supported property.
    live.basis = dead.basis = unsupported.basis = {a};
    dead.active = false;
    unsupported.active = false;
    unsupported.supported = false;
    elsewhere.basis = {a, b};
    page.ChemicalProperties() = {&live, &dead, &unsupported, &elsewhere};
    const ZvSetSelection selection(&page, {a}, false);
    EXPECT_EQ(selection.RefreshCachedProperties(), (ZVObjectSet<ZVChemicalProperty*>{&live, &unsupported}));
    // The properties are locals that die with this test, before the fixture's document does, so
    // the page must not go on pointing to them.
    page.ChemicalProperties().clear();
}

TEST_F(SelectionTest, TablesInsideTableCellsAreFound)
{
    TestTable* outer = nullptr;
    TestTable* inner = nullptr;
    // The second table sits on the cell page of the first, so reaching deep takes two steps down.
    // A search that stopped after one level would miss inner and its cell.
    Page& outerCell = cells.AddTable(page, &outer);
    Page& innerCell = cells.AddTable(outerCell, &inner);
    auto* deep = Make<TestAtom>(innerCell);
    auto* top = Make<TestAtom>(page);

    const ZvAllObjects& wide = page.PageWideAllObjects();
    EXPECT_EQ(wide.RefreshCachedTables(), (ZVObjectSet<ZVTable*>{outer, inner}));
    EXPECT_EQ(wide.RefreshCachedPages().front(), &page);
    EXPECT_EQ(AsSet(wide.RefreshCachedPages()), (std::set<Page*>{&page, &outerCell, &innerCell}));
    EXPECT_EQ(wide.RefreshCachedAtoms(), (ZVObjectSet<ZVAtom*>{deep, top}));

    const ZvAllObjects& own = page.AllObjects();
    EXPECT_EQ(own.RefreshCachedTables(), ZVObjectSet<ZVTable*>{outer});
    EXPECT_EQ(own.RefreshCachedPages(), std::vector<Page*>{&page});
    EXPECT_EQ(own.RefreshCachedAtoms(), ZVObjectSet<ZVAtom*>{top});

    // A table whose cell list is shorter than its edges say is read only as far as it goes.
    outer->columnEdges = {0, 10, 20, 30};
    // The reference wide names this same selection, whose pages are cached. Without dropping them
    // the check below would get the old three pages, and the altered edges would never be read.
    page.PageWideAllObjects().Invalidate();
    EXPECT_EQ(wide.RefreshCachedPages().size(), 3u);
}

// Holding every object of its own page is not holding the pages of its tables, nor is holding
// as many objects in all.
TEST_F(SelectionTest, TableWideSelectionsCopyOnlyWholeOwnPages)
{
    TestTable* table = nullptr;
    Page& cell = cells.AddTable(page, &table);
    auto* top = Make<TestAtom>(page);
    auto* inCell = Make<TestAtom>(cell);
    // A curve being drawn makes the cell a page of the lasso though nothing in it is lassoed.
    cell.SetCurrentSpline(Make<TestSpline>(cell));
    table->SetLassoed(true);
    top->SetLassoed(true);
    const ZvLassoedOnly& lasso = page.PageWideLassoedOnly();
    ASSERT_EQ(AsSet(lasso.RefreshCachedPages()), (std::set<Page*>{&page, &cell}));
    // The table and top are lassoed, and they are all that the page itself holds. Copying the atom
    // lists of both pages on that ground would bring in inCell, which is not lassoed yet.
    EXPECT_TRUE(lasso.ContainsAllObjects());
    EXPECT_EQ(lasso.RefreshCachedAtoms(), ZVObjectSet<ZVAtom*>{top});

    auto* unlassoed = Make<TestAtom>(page);
    inCell->SetLassoed(true);
    lasso.Invalidate();
    EXPECT_TRUE(lasso.ContainsAllObjects());  // three objects held, three on the page
    // The numbers agree although the objects do not: table, top and inCell are held, while the
    // page has table, top and unlassoed. Each atom has to be tested, or unlassoed would slip in.
    EXPECT_EQ(lasso.RefreshCachedAtoms(), (ZVObjectSet<ZVAtom*>{top, inCell}));
    EXPECT_EQ(lasso.RefreshCachedAtoms().count(unlassoed), 0u);
    cell.SetCurrentSpline(nullptr);
}

// ---- stamps and invalidation ----

TEST_F(SelectionTest, InvalidatingWhatBuiltNothingTakesNoStampButIsPassedOn)
{
    Make<TestObject>(page);
    for (bool lassoed : {false, true}) {
        // The cast gives both branches of the conditional a common base type, which the language
        // requires. Both are lvalues, so the result refers to the page's selection and is not a
        // copy.
        const ZvSelection& own = lassoed ? static_cast<const ZvSelection&>(page.LassoedOnly()) : page.AllObjects();
        const ZvSelection& wide =
            lassoed ? static_cast<const ZvSelection&>(page.PageWideLassoedOnly()) : page.PageWideAllObjects();
        // Builds the page-wide selection while own stays unbuilt, which separates two effects: own
        // has nothing to drop and keeps its stamp, but it must still hand the invalidation on to
        // the one that has.
        wide.GetObjects();
        ASSERT_TRUE(own.IsNothingCached());
        const std::int32_t ownStamp = own.GetRefCon();
        const std::int32_t wideStamp = wide.GetRefCon();
        const int guiUpdates = services.guiModel->guiInvalidations;
        own.Invalidate();
        EXPECT_EQ(own.GetRefCon(), ownStamp);
        EXPECT_NE(wide.GetRefCon(), wideStamp);
        EXPECT_TRUE(wide.IsNothingCached());
        EXPECT_GT(services.guiModel->guiInvalidations, guiUpdates);
    }
}

TEST_F(SelectionTest, SomeInvalidationsAlwaysTakeANewStamp)
{
    using Invalidation = void (ZvSelection::*)() const;
    for (Invalidation invalidation : {&ZvSelection::InvalidateAnalyzer, &ZvSelection::InvalidateSelectableObjects,
                                      &ZvSelection::InvalidateChargeEffects}) {
        const TestSelection selection(&page, [](const ZVObject*) { return true; });
        const std::int32_t stamp = selection.GetRefCon();
        (selection.*invalidation)();
        EXPECT_NE(selection.GetRefCon(), stamp);
    }
    // The others wait for something cached.
    for (Invalidation invalidation :
         {&ZvSelection::Invalidate, &ZvSelection::InvalidateDocument, &ZvSelection::InvalidateChemistry}) {
        const TestSelection selection(&page, [](const ZVObject*) { return true; });
        const std::int32_t stamp = selection.GetRefCon();
        const std::int32_t chemistry = selection.GetChemistryRefCon();
        (selection.*invalidation)();
        EXPECT_EQ(selection.GetRefCon(), stamp);
        EXPECT_EQ(selection.GetChemistryRefCon(), chemistry);
    }
}

// A structure being built invalidates the same selections once for each atom and bond: with
// nothing dropped and no stamp read since, no stamp is taken and the GUI is not told; a stamp once
// read changes at the next invalidation all the same.
TEST_F(SelectionTest, RepeatedInvalidationsTakeAStampOnlyForAReaderOrAResult)
{
    Make<TestAtom>(page);
    const TestSelection selection(&page, [](const ZVObject*) { return true; });
    selection.GetObjects();
    // Reading a stamp matters: the next invalidation then has to give a new one, or the reader
    // could not tell that something changed.
    const std::int32_t stamp = selection.GetRefCon();
    const std::int32_t chemistry = selection.GetChemistryRefCon();
    selection.InvalidateChemistry();
    EXPECT_NE(selection.GetRefCon(), stamp);
    EXPECT_NE(selection.GetChemistryRefCon(), chemistry);
    selection.InvalidateChemistry();  // the stamps were read again

    const int guiUpdates = services.guiModel->guiInvalidations;
    // Taking a stamp is also the way to measure. GetNewRefCon hands out the next number, so if the
    // six invalidations in the loop take none, the following call gives exactly before + 1.
    const std::int32_t before = ZvSelection::GetNewRefCon();
    for (int i = 0; i < 3; ++i) {
        selection.InvalidateChemistry();
        selection.InvalidateDocument();
    }
    EXPECT_EQ(ZvSelection::GetNewRefCon(), before + 1);  // nobody took a stamp meanwhile
    EXPECT_EQ(services.guiModel->guiInvalidations, guiUpdates);
    EXPECT_FALSE(selection.IsNothingCached());

    const std::int32_t quiet = selection.GetChemistryRefCon();
    Make<TestAtom>(page);
    selection.InvalidateChemistry();
    EXPECT_NE(selection.GetChemistryRefCon(), quiet);
    // The page has two atoms by now, but the kept object list still has one, so the unit count is
    // 1. Only the Invalidate further down drops that list, and then all three atoms are counted.
    EXPECT_EQ(selection.GetNumGroups(), 1);  // the objects stay cached
    Make<TestAtom>(page);
    selection.Invalidate();
    EXPECT_EQ(selection.GetNumGroups(), 3);
}

TEST_F(SelectionTest, InvalidatingTheChemistryResetsTheChemicalCounts)
{
    auto* group = Make<TestGroup>(page);
    auto* member = Make<TestObject>(page);
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    auto* bond = Connect(page, *a, *b);
    a->SetLabel("Gly");
    const TestSelection selection(&page, [](const ZVObject*) { return true; });
    // The group, member, two atoms and the bond have no group yet and make five units. Once member
    // belongs to the group those two count as one, which gives the 4 further down.
    EXPECT_EQ(selection.GetNumGroups(), 5);
    EXPECT_FALSE(selection.IsAnyObjectGrouped());
    EXPECT_FALSE(selection.HasResidues());
    EXPECT_FALSE(selection.HasQuadrupleBond());
    EXPECT_EQ(selection.GetNumFragments(), 1);

    // Changes the selection is not told of keep the cached answers ...
    member->SetGroup(group);
    a->residue = true;
    bond->order = 4;
    EXPECT_EQ(selection.GetNumGroups(), 5);
    EXPECT_FALSE(selection.HasResidues());
    const int count = selection.Count();
    const std::int32_t stamp = selection.GetChemistryRefCon();

    // ... until the chemistry is invalidated; the objects stay cached.
    selection.InvalidateChemistry();
    EXPECT_NE(selection.GetChemistryRefCon(), stamp);
    EXPECT_EQ(selection.GetNumGroups(), 4);
    EXPECT_TRUE(selection.IsAnyObjectGrouped());
    EXPECT_TRUE(selection.HasResidues());
    EXPECT_TRUE(selection.HasQuadrupleBond());
    EXPECT_EQ(selection.Count(), count);
    const int asked = selection.containsCalls;
    selection.GetObjects();
    EXPECT_EQ(selection.containsCalls, asked);
}

TEST_F(SelectionTest, InvalidatingTheMedianBondResetsOnlyTheMedian)
{
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    Connect(page, *a, *b);
    // The length follows from the atoms' positions, so moving b is enough to change it. The later
    // move from 30 to 40 goes unnoticed until the median is dropped.
    b->position = {30, 0, 0};
    const TestSelection selection(&page, [](const ZVObject*) { return true; });
    EXPECT_EQ(selection.FindMedianBond(), 30);
    b->position = {40, 0, 0};
    EXPECT_EQ(selection.FindMedianBond(), 30);
    const std::int32_t stamp = selection.GetRefCon();
    const int asked = selection.containsCalls;
    selection.InvalidateMedianBond();
    EXPECT_EQ(selection.FindMedianBond(), 40);
    // The stamp stays, so a reader that watches stamps is not told of this change. What was built
    // from Contains stays too, as the unchanged number of questions shows.
    EXPECT_EQ(selection.GetRefCon(), stamp);
    EXPECT_EQ(selection.containsCalls, asked);
}

// Main page M, a second page Q holding a table whose cell page is C.
TEST_F(SelectionTest, InvalidationTravelsUpThroughTablePages)
{
    Page& holder = document.NewPage();
    Page* cell = &cells.AddTable(holder);
    Make<TestObject>(*cell);
    Make<TestObject>(page);
    Make<TestObject>(holder);
    // One invalidation on the cell has to reach six selections: its own pair, the pair of the page
    // holding the table, and the main page's pair.
    const std::vector<const ZvSelection*> reached = {&cell->AllObjects(),  &cell->PageWideAllObjects(),
                                                     &page.AllObjects(),   &page.PageWideAllObjects(),
                                                     &holder.AllObjects(), &holder.PageWideAllObjects()};
    std::vector<std::int32_t> stamps;
    for (const ZvSelection* selection : reached) {
        // Each selection builds something and has its stamp read, because one with nothing cached
        // takes no new stamp on a plain Invalidate, and the check below would then fail.
        selection->GetObjects();
        stamps.push_back(selection->GetRefCon());
    }
    cell->AllObjects().Invalidate();
    for (std::size_t i = 0; i < reached.size(); ++i)
        EXPECT_NE(reached[i]->GetRefCon(), stamps[i]) << i;

    // The always-stamping ones go to the holder page's own lassoed and all-objects selections.
    const std::int32_t lassoed = holder.LassoedOnly().GetRefCon();
    const std::int32_t all = holder.AllObjects().GetRefCon();
    cell->AllObjects().InvalidateAnalyzer();
    EXPECT_NE(holder.LassoedOnly().GetRefCon(), lassoed);
    EXPECT_NE(holder.AllObjects().GetRefCon(), all);
    // And the page's own selections pass them to the document's first.
    const std::int32_t documents = document.AllObjects()->GetRefCon();
    holder.AllObjects().InvalidateChargeEffects();
    EXPECT_NE(document.AllObjects()->GetRefCon(), documents);
}

TEST_F(SelectionTest, StampsWrapRoundInsteadOfOverflowing)
{
    // The counter is set with unsigned values, for which running past the largest one is well
    // defined: 2147483646 is followed by 2147483647 and then, read as signed, by -2147483648. The
    // same step in signed arithmetic would be undefined behaviour.
    ZvSelection::SetRefConCounterForTesting(std::numeric_limits<std::int32_t>::max() - 1u);
    EXPECT_EQ(ZvSelection::GetNewRefCon(), std::numeric_limits<std::int32_t>::max());
    const std::int32_t past = ZvSelection::GetNewRefCon();
    EXPECT_EQ(past, std::numeric_limits<std::int32_t>::min());
    const TestSelection selection(&page, [](const ZVObject*) { return true; });
    EXPECT_NE(selection.GetRefCon(), past);
    EXPECT_NE(selection.GetRefCon(), selection.GetChemistryRefCon());
    ZvSelection::SetRefConCounterForTesting(std::numeric_limits<std::uint32_t>::max());
    // After the wrap 0 turns up as an ordinary stamp, so it cannot stand for having no stamp.
    // Stamps can be compared for equality only, as a larger one need not be later.
    EXPECT_EQ(ZvSelection::GetNewRefCon(), 0);
}

// ---- clearing ----

TEST_F(SelectionTest, ClearingAllObjectsClearsTheDocumentThenValidates)
{
    auto* object = Make<TestObject>(page);
    object->onValidate = [this] { document.calls.push_back("Validate"); };
    page.AllObjects().Clear(false);
    EXPECT_EQ(document.calls,
              (std::vector<std::string>{"NothingLassoed", "KillStructure", "DisposeOffscreen", "Validate"}));
    // The clearing above left object in place, so a set can still clear it. It is marked as
    // deleted and not freed at once, since the next line reads its flag.
    ZvSetSelection(&page, {object}, false).Clear(true);
    EXPECT_TRUE(object->IsDeleted());
}

// ---- bad input ----

TEST_F(SelectionTest, ASelectionOverNoPageHoldsNothing)
{
    const TestSelection all(nullptr, [](const ZVObject*) { return true; });
    const ZvAllObjects allObjects(nullptr, true);
    const ZvLassoedOnly lassoed(nullptr, true);
    const ZvSetSelection range(nullptr, 0, 10, false);
    const ZvSpecificObject none(nullptr);
    for (const ZvSelection* selection : std::vector<const ZvSelection*>{&all, &allObjects, &lassoed, &range, &none}) {
        EXPECT_TRUE(selection->RefreshCachedPages().empty());
        EXPECT_TRUE(selection->GetObjects().empty());
        EXPECT_TRUE(selection->RefreshCachedAtoms().empty());
        EXPECT_TRUE(selection->RefreshCachedTables().empty());
        EXPECT_TRUE(selection->RefreshCachedAllSelectableObjects().empty());
        EXPECT_TRUE(selection->RefreshCachedProperties().empty());
        EXPECT_TRUE(selection->GetUsedFonts().empty());
        EXPECT_EQ(selection->GetActualObjectsRect().right, 0);
        EXPECT_EQ(selection->GetObjectsCurRect().right, 0);
        // With no page there is no document to take a bond length from, so the median is 0 rather
        // than a default length.
        EXPECT_EQ(selection->FindMedianBond(), 0);
        EXPECT_EQ(selection->ValidateSomeObjects(5, true), 0);
        EXPECT_EQ(selection->OneObject(), nullptr);
        EXPECT_FALSE(selection->IsContiguous());
        EXPECT_FALSE(selection->CanCopy());
        // Invalidations are passed on to other selections by way of the page, so a selection
        // without one has to stop there.
        selection->Invalidate();
        selection->InvalidateAnalyzer();
    }
    EXPECT_EQ(lassoed.GetLassoRect().bottom, 0);
    EXPECT_FALSE(lassoed.PointInLasso({0, 0, 0}));
    EXPECT_EQ(lassoed.GetPageOfLasso(), nullptr);
    // Count is asked outside the loop because the single-object selection in it gives 1 even for
    // null.
    EXPECT_EQ(all.Count(), 0);
}

TEST_F(SelectionTest, BoundsThatAreNotFiniteStayOutOfRectangles)
{
    auto* good = Make<TestObject>(page);
    good->bounds = {10, 20, 30, 40};
    // Each bad rectangle also has finite sides that would do harm: the second one's top of 0 would
    // pull the joint top from 10 to 0. The whole rectangle has to be dropped, not just the side
    // that is not finite.
    for (const ZVObject::Rect& bad : {ZVObject::Rect{kNaN, 0, 5, 5}, ZVObject::Rect{0, -kInfinity, 5, 5}}) {
        auto* spoilt = Make<TestObject>(page);
        spoilt->bounds = bad;
    }
    const auto expectGood = [](const ZVObject::Rect& r) {
        EXPECT_EQ(r.top, 10);
        EXPECT_EQ(r.left, 20);
        EXPECT_EQ(r.bottom, 30);
        EXPECT_EQ(r.right, 40);
    };
    expectGood(page.AllObjects().GetActualObjectsRect());
    expectGood(page.AllObjects().GetAllSelectableObjectsRect());
    expectGood(ZvSetSelection(&page, page.AllObjects().GetObjects(), false).GetActualObjectsRect());

    // A bond of NaN length is left out of the median.
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    auto* c = Make<TestAtom>(page);
    Connect(page, *a, *b);
    Connect(page, *b, *c);
    b->position = {12, 0, 0};
    // This makes the length of the second bond NaN. Left in, it would upset any sorting of the
    // lengths, as NaN has no place in their order; without it the only length is 12.
    c->position = {kNaN, 0, 0};
    EXPECT_EQ(page.AllObjects().FindMedianBond(), 12);
}

}  // namespace
