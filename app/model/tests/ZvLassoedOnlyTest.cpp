// The lassoed-objects selection: membership, tags, pages, the lasso rectangle, the centroid and
// the hit test.

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace testbed;

namespace {

struct LassoTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    TestCells cells{document};
    const ZvLassoedOnly& lasso = page.LassoedOnly();
    // Document units per lasso-margin pixel: the page's 20 units per pixel.
    const double m = 2 * 7 * kScreenScale;  // the lasso rectangle's margin

    LassoTest() { page.SetInternRect({0, 0, 10000, 10000}); }

    // An atom at a point with a box of 10 round it.
    TestAtom* AtomAt(double x, double y)
    {
        auto* atom = Make<TestAtom>(page);
        atom->position = {x, y, 0};
        atom->bounds = {y - 5, x - 5, y + 5, x + 5};
        return atom;
    }
    TestBond* BondOf(TestAtom* a, TestAtom* b)
    {
        auto* bond = Connect(page, *a, *b);
        const ZVObject::Point p = a->GetPos();
        const ZVObject::Point q = b->GetPos();
        bond->bounds = {std::min(p.y, q.y), std::min(p.x, q.x), std::max(p.y, q.y), std::max(p.x, q.x)};
        return bond;
    }
    static void Lasso(std::initializer_list<ZVObject*> objects)
    {
        for (ZVObject* object : objects)
            object->SetLassoed(true);
    }
};

TEST_F(LassoTest, NothingLassoedGivesNoRectangleAndNoPage)
{
    Make<TestObject>(page);
    EXPECT_EQ(lasso.GetNumItemsLassoed(), 0);
    const ZVObject::Rect r = lasso.GetLassoRect();
    EXPECT_TRUE(r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0);
    EXPECT_EQ(lasso.GetPageOfLasso(), nullptr);
    EXPECT_EQ(lasso.GetObjectsPage(), &page);
    EXPECT_FALSE(lasso.PointInLasso({5, 5, 0}));
}

TEST_F(LassoTest, PartlySelectedObjectsAreHeldWithoutTheirTags)
{
    auto* whole = Make<TestObject>(page);
    auto* part = Make<TestBond>(page);
    part->subselectable = true;
    auto* wholeTag = TestTag::Attach(*whole, "number");
    auto* partTag = TestTag::Attach(*part, "number");
    auto* untouched = Make<TestObject>(page);
    whole->SetLassoed(true);
    part->SetLassoed(SubIndex(1), true);

    EXPECT_TRUE(lasso.Contains(whole));
    EXPECT_TRUE(lasso.Contains(part));
    EXPECT_FALSE(lasso.Contains(untouched));
    EXPECT_EQ(lasso.RefreshCachedObjectTags(), ZVObjectSet<ZVObjectTag*>{wholeTag});
    EXPECT_EQ(page.AllObjects().RefreshCachedObjectTags(), (ZVObjectSet<ZVObjectTag*>{wholeTag, partTag}));
    EXPECT_EQ(lasso.GetNumItemsLassoed(), 2);
    EXPECT_EQ(lasso.GetPageOfLasso(), &page);

    // A lassoed tag is selectable in itself.
    wholeTag->ZVObjectTag::SetLassoed(true);
    lasso.InvalidateSelectableObjects();
    EXPECT_EQ(lasso.RefreshCachedAllSelectableObjects().count(wholeTag), 1u);
}

TEST_F(LassoTest, ACellPageJoinsWhenSomethingInItOrNestedInItIsLassoed)
{
    Page& quiet = cells.AddTable(page);
    Page& busy = cells.AddTable(page);
    Page& outer = cells.AddTable(page);
    Page& nested = cells.AddTable(outer);
    Make<TestObject>(quiet);
    Make<TestObject>(busy)->SetLassoed(true);
    Make<TestObject>(nested)->SetLassoed(true);
    const ZvLassoedOnly& wide = page.PageWideLassoedOnly();
    const std::vector<Page*>& pages = wide.RefreshCachedPages();
    EXPECT_EQ(std::set<Page*>(pages.begin(), pages.end()), (std::set<Page*>{&page, &busy, &nested}));
    EXPECT_EQ(wide.GetNumItemsLassoed(), 2);
    EXPECT_EQ(page.LassoedOnly().RefreshCachedPages(), std::vector<Page*>{&page});
    // The document's lasso is the main page's table-wide one.
    EXPECT_EQ(document.LassoedOnly(), &wide);
}

TEST_F(LassoTest, TheCentroidFollowsWhatHangsOnTheStructure)
{
    // A ring of six with a two-atom substituent on atom 0 and another on atom 3.
    std::vector<TestAtom*> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(AtomAt(1000 + 300 * std::cos(i * M_PI / 3), 1000 + 300 * std::sin(i * M_PI / 3)));
    for (int i = 0; i < 6; ++i)
        BondOf(ring[i], ring[(i + 1) % 6]);
    auto* s1 = AtomAt(1600, 1000);
    auto* s2 = AtomAt(1900, 1000);
    BondOf(ring[0], s1);
    auto* sBond = BondOf(s1, s2);
    auto* t1 = AtomAt(400, 1000);
    auto* t2 = AtomAt(100, 1000);
    BondOf(ring[3], t1);
    auto* tBond = BondOf(t1, t2);

    Lasso({s1, s2, sBond});
    EXPECT_EQ(lasso.GetCentroid().x, 1600);  // the atom carrying the joining bond

    Lasso({t1, t2, tBond});
    const ZVObject::Point centre = lasso.GetCentroid();
    EXPECT_EQ(centre.x, (95 + 1905) * 0.5);  // two joints: the centre of the lassoed bounds
    EXPECT_EQ(centre.y, 1000);

    // A lone labelled atom turns round itself.
    page.NothingLassoed();
    ring[1]->SetLabel("N");
    Lasso({ring[1]});
    EXPECT_EQ(lasso.GetCentroid().x, ring[1]->position.x);
}

TEST_F(LassoTest, ASetCentroidStaysInsideThePage)
{
    Lasso({AtomAt(500, 500), AtomAt(700, 500)});
    lasso.SetCentroid({-50, 20000, 3});
    ZVObject::Point c = lasso.GetCentroid();
    EXPECT_EQ(c.x, m);
    EXPECT_EQ(c.y, 10000 - m);
    EXPECT_EQ(c.z, 0);  // z keeps the unset centre's
    lasso.SetCentroid({4000, 5000, 0});
    EXPECT_EQ(lasso.GetCentroid().x, 4000);
    lasso.Invalidate();
    EXPECT_EQ(lasso.GetCentroid().x, 4000);  // it survives invalidation

    lasso.SetCentroid({0, 0, 0});
    c = lasso.GetCentroid();
    EXPECT_EQ(c.x, 600);
    EXPECT_EQ(c.y, 500);
}

TEST_F(LassoTest, TheLassoToolMakesRoomForTheRotationHandle)
{
    Lasso({AtomAt(500, 500), AtomAt(700, 500)});
    const ZVObject::Rect objects = lasso.GetAllSelectableObjectsRect();
    document.SetPort(TestPort());

    struct Case {
        std::int32_t tool;
        std::int16_t subtype;
        double extraTop;
    };
    for (const Case& c : {Case{3, 0, 0}, Case{6, 2, 0}, Case{6, 0, 1}, Case{6, 1, 1}}) {
        services.tools->currentTool = c.tool;
        services.tools->currentToolSubType = c.subtype;
        lasso.InvalidateLassoRect();
        const ZVObject::Rect r = lasso.GetLassoRect();
        EXPECT_EQ(r.top, objects.top - m - c.extraTop * m) << c.tool << " " << c.subtype;
        EXPECT_EQ(r.left, objects.left - m);
        EXPECT_EQ(r.bottom, objects.bottom + m);
    }

    // The square round the centroid is inside, and the lasso area was redrawn.
    lasso.SetCentroid({600, 3000, 0});
    lasso.InvalidateLassoRect();
    EXPECT_EQ(lasso.GetLassoRect().bottom, 3000 + m);
    EXPECT_FALSE(services.platform->invalidated.empty());
    EXPECT_FALSE(services.platform->highlightRedraws.empty());

    // A lone bond does not rotate: no handle.
    page.NothingLassoed();
    auto* bond = BondOf(AtomAt(100, 100), AtomAt(200, 100));
    Lasso({bond});
    EXPECT_EQ(lasso.GetLassoRect().top, 100 - m);
    document.SetPort(nullptr);
}

TEST_F(LassoTest, PointsOnTheEdgesHitOnTheirLowSides)
{
    auto* object = Make<TestObject>(page);
    object->bounds = {0, 0, 10, 10};
    object->SetLassoed(true);
    struct Case {
        ZVObject::Point point;
        bool hits;
    };
    const Case cases[] = {
        {{5, 5, 0}, true},      {{10, 5, 0}, true},          {{5, 10, 0}, true},
        {{0, 0, 0}, true},      {{10 + 1e-10, 5, 0}, false}, {{5, 10 + 1e-10, 0}, false},
        {{-1e-10, 5, 0}, true}, {{5, -1e-10, 0}, true},      {{-1e-9, 5, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lasso.PointInLasso(c.point), c.hits) << c.point.x << ", " << c.point.y;

    // In the custom installation kind object boxes get a margin too.
    services.tools->marginOtherwise = 1;
    EXPECT_TRUE(lasso.PointInLasso({25, 5, 0}));
    EXPECT_FALSE(lasso.PointInLasso({35, 5, 0}));
}

TEST_F(LassoTest, APartlyHeldFragmentIsHitAcrossItsHeldMembers)
{
    auto* fragment = Make<TestFragment>(page);
    auto* a = AtomAt(0, 0);
    auto* b = AtomAt(100, 0);
    auto* c = AtomAt(200, 0);
    for (TestAtom* atom : {a, b, c}) {
        atom->canBeInFragment = true;
        atom->SetGroup(fragment);
    }
    Lasso({a, b});
    EXPECT_TRUE(lasso.PointInLasso({50, 0, 0}));  // between the two held atoms
    EXPECT_FALSE(lasso.PointInLasso({150, 0, 0}));

    // A held group is tested as a whole, not through its members.
    auto* group = Make<TestGroup>(page);
    group->bounds = {1000, 1000, 1010, 1010};
    auto* member = Make<TestObject>(page);
    member->bounds = {2000, 2000, 2010, 2010};
    member->SetGroup(group);
    Lasso({group, member});
    EXPECT_TRUE(lasso.PointInLasso({1005, 1005, 0}));
    EXPECT_FALSE(lasso.PointInLasso({2005, 2005, 0}));
}

TEST_F(LassoTest, InvalidatingDropsTheRectangleAndTheCount)
{
    auto* object = Make<TestObject>(page);
    object->SetLassoed(true);
    document.SetPort(TestPort());
    EXPECT_EQ(lasso.GetNumItemsLassoed(), 1);
    lasso.GetLassoRect();
    const std::size_t redraws = services.platform->highlightRedraws.size();

    Make<TestObject>(page)->SetLassoed(true);
    EXPECT_EQ(lasso.GetNumItemsLassoed(), 2);
    EXPECT_EQ(services.platform->highlightRedraws.size(), redraws + 1);

    // Computing the rectangle redraws the lasso area; dropping it redraws the highlight layer,
    // and a second drop has nothing to redraw.
    lasso.GetLassoRect();
    EXPECT_EQ(services.platform->highlightRedraws.size(), redraws + 2);
    lasso.InvalidateLassoRect();
    lasso.InvalidateLassoRect();
    EXPECT_EQ(services.platform->highlightRedraws.size(), redraws + 3);
    EXPECT_EQ(lasso.GetNumItemsLassoed(), 2);
    document.SetPort(nullptr);
}

}  // namespace
