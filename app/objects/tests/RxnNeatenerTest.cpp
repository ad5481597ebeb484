// Neatening drawn reactions on a test page: the structures are fragments with bounds of their own,
// moving moves them (and their atoms) by the offset, and the reading comes from the program's
// reaction interpreter. The document's bond length L is 600.

#include "RxnNeatener.h"
#include "RxnServices.h"

#include "AppModelTestBed.h"
#include "ZVAtom.h"
#include "ZvReactionService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// An arrow whose bounds follow its ends.
class LiveArrow : public TestArrow {
public:
    using TestArrow::TestArrow;
    // Takes the head first, then the tail. The bounds are rebuilt with a margin of 50 on each
    // side, so a level arrow at y 300 spans 250 to 350 and never has a box of zero height.
    void SetHeadAndTail(const Point& h, const Point& t) override
    {
        TestArrow::SetHeadAndTail(h, t);
        bounds = {std::min(h.y, t.y) - 50, std::min(h.x, t.x) - 50, std::max(h.y, t.y) + 50, std::max(h.x, t.x) + 50};
    }
};

// Moves bounds and position together, because the tests measure with both. Returns false without
// touching the object when it is not a T, which lets a caller try one type after another.
template <class T>
bool Shift(ZVObject* object, double dx, double dy)
{
    auto* shifted = dynamic_cast<T*>(object);
    if (shifted == nullptr)
        return false;
    shifted->bounds = {shifted->bounds.top + dy, shifted->bounds.left + dx, shifted->bounds.bottom + dy,
                       shifted->bounds.right + dx};
    shifted->position = shifted->position + Point(dx, dy, 0);
    return true;
}

// Moves test objects by the offset; a moved atom takes its fragment along once.
class MovingObjects : public TestTools {
public:
    // Stands in for the program's tool that moves objects. Fragments are collected in a set and
    // shifted after the loop, so a structure given by its two atoms moves once and not twice. A
    // fragment given without its atoms is shifted alone.
    void MoveStructure(const ZVObjectSet<ZVObject*>& objects, double dx, double dy, bool) override
    {
        ++moves;
        std::set<ZVObject*> fragments;
        for (ZVObject* object : objects) {
            if (auto* atom = dynamic_cast<ZVAtom*>(object)) {
                atom->SetPos(atom->GetPos() + Point(dx, dy, 0));
                // A fragment that is itself among the objects is added when the loop reaches it,
                // so its atoms need not bring it in.
                if (atom->GetOwnGroup() != nullptr && objects.count(atom->GetOwnGroup()) == 0)
                    fragments.insert(atom->GetOwnGroup());
            } else if (dynamic_cast<TestFragment*>(object) != nullptr) {
                fragments.insert(object);
            } else if (auto* arrow = dynamic_cast<LiveArrow*>(object)) {
                // Goes through the setter rather than shifting the bounds, so that ends and box
                // stay in step.
                arrow->SetHeadAndTail(arrow->head + Point(dx, dy, 0), arrow->tail + Point(dx, dy, 0));
            } else if (!Shift<TestText>(object, dx, dy)) {
                Shift<TestSymbol>(object, dx, dy);
            }
        }
        for (ZVObject* fragment : fragments)
            Shift<TestFragment>(fragment, dx, dy);
    }
    int moves = 0;
};

class RxnNeatenerTest : public ::testing::Test {
protected:
    // The member m_reactions is declared last, so the slot is emptied only after the test
    // services, tools and document are set up. The destructor puts the earlier service back before
    // those members are destroyed.
    RxnNeatenerTest()
        : m_reactions(ZvServices::Reactions().Install(nullptr))
    {
        InstallReactionServices();
        // Supplies the caption for an inserted plus sign. Its known width of 100 lets the tests
        // check the gaps on either side of it exactly.
        services.labels->makeCaption = [](Page* page, const ZVText*) {
            auto caption = std::make_unique<TestText>(page);
            caption->bounds = {-50, -50, 50, 50};  // a sign 100 wide round its position
            return caption;
        };
        page.SetInternRect({0, 0, 16000, 12000});  // one page 12000 wide across
    }
    ~RxnNeatenerTest() override { ZvServices::Reactions().Install(m_reactions); }

    // A structure 600 high (and as wide as asked) with its top left corner at (x, y), atoms at
    // two opposite corners.
    TestFragment* Structure(double x, double y, double width = 600)
    {
        auto* fragment = Make<TestFragment>(page);
        fragment->bounds = {y, x, y + 600, x + width};
        fragment->position = {x, y, 0};
        // Atoms at the top left and bottom right corners span exactly the fragment's bounds, so
        // measuring by atoms or by bounds gives the same box.
        page.MakeZVAtom(Point(x, y, 0), fragment, -1);
        page.MakeZVAtom(Point(x + width, y + 600, 0), fragment, -1);
        return fragment;
    }
    LiveArrow* Arrow(Point tail, Point head)
    {
        auto* arrow = Make<LiveArrow>(page);
        arrow->SetHeadAndTail(head, tail);
        return arrow;
    }
    TestSymbol* PlusSign(double cx, double cy)
    {
        auto* symbol = Make<TestSymbol>(page);
        symbol->madeKind = 8;
        symbol->bounds = {cy - 50, cx - 50, cy + 50, cx + 50};
        return symbol;
    }
    TestText* Caption(double top, double left, double bottom, double right)
    {
        auto* caption = Make<TestText>(page);
        // Any text other than a plus will do here: NewPlusSigns() finds inserted signs by their
        // text and must not count these captions.
        caption->text = "1";
        caption->bounds = {top, left, bottom, right};
        caption->position = {left, top, 0};
        return caption;
    }
    static double MidY(const ZVObject* object)
    {
        const Rect b = object->GetBounds();
        return (b.top + b.bottom) / 2;
    }
    // The new "+" captions on the page.
    std::vector<TestText*> NewPlusSigns()
    {
        std::vector<TestText*> signs;
        for (ZVText* text : page.Texts())
            if (auto* sign = dynamic_cast<TestText*>(text); sign != nullptr && sign->text == "+")
                signs.push_back(sign);
        return signs;
    }

    TestServices services;
    std::shared_ptr<MovingObjects> moving = std::make_shared<MovingObjects>();
    // Declared after services, so the moving tools take the slot once the general test services
    // are in place.
    ScopedService<ZvToolService> tools{ZvServices::Tools(), moving};
    TestDocument document;
    Page& page = document.NewPage();
    UndoDisabler noUndo{&document};
    const double L = 600;

private:
    std::shared_ptr<ZvReactionService> m_reactions;
};

TEST_F(RxnNeatenerTest, TwoReactantsAndAProductStandOneBondLengthApartOnTheArrowLine)
{
    // The expected distances are written in terms of L, so they hold only while the document's
    // bond length really is 600.
    ASSERT_EQ(page.GetDrawSetting(kZVXProp_BondLength).AsDouble(), L);
    // With a sign the row is 600 of structure, a gap of 600, the sign's 100 and another gap of
    // 600, so b starts at x 1900. Without it b starts at 1200. The arrow then starts one L after b
    // and is two L long in both runs.
    for (const bool insertPlus : {true, false}) {
        SCOPED_TRACE(insertPlus ? "plus inserted" : "no plus");
        page.KillAllObjects();
        TestFragment* a = Structure(0, 0);
        TestFragment* b = Structure(1100, 100);
        LiveArrow* arrow = Arrow({2000, 400, 0}, {3500, 400, 0});
        TestFragment* c = Structure(4000, -200, 900);
        ASSERT_TRUE(NeatenReaction(page.AllObjects(), insertPlus, false));

        const Point head = arrow->GetHeadPoint();
        const Point tail = arrow->GetEndPoint();
        EXPECT_DOUBLE_EQ(head.x - tail.x, 2 * L);
        EXPECT_DOUBLE_EQ(head.y, tail.y);
        EXPECT_DOUBLE_EQ(tail.x - b->GetBounds().right, L);
        EXPECT_DOUBLE_EQ(c->GetBounds().left - head.x, L);
        const std::vector<TestText*> signs = NewPlusSigns();
        if (insertPlus) {
            ASSERT_EQ(signs.size(), 1u);
            EXPECT_DOUBLE_EQ(b->GetBounds().left - signs[0]->GetBounds().right, L);
            EXPECT_DOUBLE_EQ(signs[0]->GetBounds().left - a->GetBounds().right, L);
            EXPECT_DOUBLE_EQ(MidY(signs[0]), head.y);
        } else {
            EXPECT_TRUE(signs.empty());
            EXPECT_DOUBLE_EQ(b->GetBounds().left - a->GetBounds().right, L);
        }
        for (const ZVObject* component :
             {static_cast<ZVObject*>(a), static_cast<ZVObject*>(b), static_cast<ZVObject*>(c)})
            EXPECT_DOUBLE_EQ(MidY(component), head.y);
        // Put back where the reaction stood: its top and left.
        EXPECT_DOUBLE_EQ(a->GetBounds().left, 0);
        // The structures are all 600 high and centred on one line, so they share the highest
        // original top, -200, and the arrow line comes to y 100.
        EXPECT_DOUBLE_EQ(c->GetBounds().top, -200);
    }
}

// Inserting is switched on, but the drawn sign already separates the reactants and no second one
// appears. Structure c ends the first step and begins the second, so the second arrow is placed
// from its right edge and the whole row shares one line.
TEST_F(RxnNeatenerTest, AnExistingPlusSignIsKeptAndASecondArrowFollowsTheFirstProduct)
{
    TestFragment* a = Structure(0, 0);
    TestSymbol* plus = PlusSign(850, 300);
    TestFragment* b = Structure(1100, 0);
    LiveArrow* first = Arrow({2000, 300, 0}, {3500, 500, 0});  // slanted
    TestFragment* c = Structure(4000, 0);
    LiveArrow* second = Arrow({5000, 350, 0}, {6500, 350, 0});
    TestFragment* d = Structure(7000, 0);
    ASSERT_TRUE(NeatenReaction(page.AllObjects(), true, false));

    EXPECT_TRUE(NewPlusSigns().empty());
    EXPECT_DOUBLE_EQ(b->GetBounds().left - plus->GetBounds().right, L);
    EXPECT_DOUBLE_EQ(plus->GetBounds().left - a->GetBounds().right, L);
    EXPECT_DOUBLE_EQ(first->GetHeadPoint().y, first->GetEndPoint().y);
    EXPECT_DOUBLE_EQ(second->GetHeadPoint().y, first->GetHeadPoint().y);
    EXPECT_DOUBLE_EQ(second->GetEndPoint().x - c->GetBounds().right, L);
    EXPECT_DOUBLE_EQ(second->GetHeadPoint().x - second->GetEndPoint().x, 2 * L);
    EXPECT_DOUBLE_EQ(d->GetBounds().left - second->GetHeadPoint().x, L);
    EXPECT_DOUBLE_EQ(MidY(d), first->GetHeadPoint().y);
}

TEST_F(RxnNeatenerTest, ConditionsStackOnTheArrowWhichSpansThem)
{
    Structure(0, 0);
    LiveArrow* arrow = Arrow({1000, 300, 0}, {4000, 300, 0});
    TestText* above = Caption(-200, 2000, 200, 3200);  // 1200 wide, two lines of 200
    // The first number of each pair is the one that sets the gap: half of 200 gives the 100
    // expected between the caption and the arrow.
    above->LineHeights() = {{200, 150}, {200, 150}};
    TestFragment* below = Structure(2300, 500, 800);
    Structure(5000, 0);
    ASSERT_TRUE(NeatenReaction(page.AllObjects(), false, false));

    const double y = arrow->GetHeadPoint().y;
    const double mid = (arrow->GetHeadPoint().x + arrow->GetEndPoint().x) / 2;
    // The widest condition sets the length: 1200 plus one L at each end is 2400, where an arrow
    // without conditions is 1200 long. The structure below is only 800 wide and has no say.
    EXPECT_DOUBLE_EQ(arrow->GetHeadPoint().x - arrow->GetEndPoint().x, 1200 + 2 * L);
    EXPECT_DOUBLE_EQ(y - above->GetBounds().bottom, 100);  // half its last line
    // A structure used as a condition keeps a quarter bond length, 150, from the line instead of a
    // gap taken from line heights.
    EXPECT_DOUBLE_EQ(below->GetBounds().top - y, L / 4);
    EXPECT_DOUBLE_EQ((above->GetBounds().left + above->GetBounds().right) / 2, mid);
    EXPECT_DOUBLE_EQ((below->GetBounds().left + below->GetBounds().right) / 2, mid);
}

TEST_F(RxnNeatenerTest, ACaptionUnderAStructureKeepsItsPlaceBesideIt)
{
    Structure(0, 400);
    Arrow({1000, 700, 0}, {2500, 700, 0});
    TestFragment* c = Structure(3000, 1000);
    // Starts 100 below the structure's bottom edge and lies within its width. It is neither a
    // component nor a condition of the arrow, so it travels with the structure, keeping its offset
    // of 100 across and 700 down.
    TestText* label = Caption(1700, 3100, 1900, 3500);
    const double dx = label->GetPos().x - c->GetPos().x;
    const double dy = label->GetPos().y - c->GetPos().y;
    ASSERT_TRUE(NeatenReaction(page.AllObjects(), false, false));
    // Without this check the offsets below would also hold if nothing had moved at all.
    EXPECT_NE(c->GetPos().y, 1000);  // the structure did move
    EXPECT_DOUBLE_EQ(label->GetPos().x - c->GetPos().x, dx);
    EXPECT_DOUBLE_EQ(label->GetPos().y - c->GetPos().y, dy);
}

// Each case adds one thing to a reaction that could otherwise be neatened. The refusal has to come
// before anything is moved, which is why the first structure's place is compared as well as the
// result.
TEST_F(RxnNeatenerTest, WhatIsNotAReactionIsLeftAlone)
{
    struct Case {
        const char* name;
        std::function<void()> add;
    };
    const Case cases[] = {
        {"a stray caption", [this] { Caption(5000, 9000, 5200, 9400); }},
        {"an unrelated object", [this] { Make<TestObject>(page); }},
        {"a second scheme",
         [this] {
             Structure(0, 3000);
             Arrow({1000, 3300, 0}, {2500, 3300, 0});
             Structure(3000, 3000);
         }},
    };
    for (const Case& c : cases) {
        page.KillAllObjects();
        TestFragment* a = Structure(0, 0);
        Arrow({1000, 300, 0}, {2500, 300, 0});
        Structure(3000, 0);
        c.add();
        // Taken after the extra objects are drawn and before the call, so a difference can only
        // come from neatening.
        const double left = a->GetBounds().left;
        const double top = a->GetBounds().top;
        EXPECT_FALSE(IsNeatenableSelection(page.AllObjects())) << c.name;
        EXPECT_FALSE(NeatenReaction(page.AllObjects(), true, false)) << c.name;
        EXPECT_EQ(a->GetBounds().left, left) << c.name;
        EXPECT_EQ(a->GetBounds().top, top) << c.name;
    }
    page.KillAllObjects();
    Structure(0, 0);
    EXPECT_FALSE(MightBeAReaction(page.AllObjects()));  // the page holds no arrow
}

TEST_F(RxnNeatenerTest, ALongRowWrapsIntoCentredLinesTwoBondLengthsApart)
{
    // Ten reactants in a row are wider than the page layout.
    std::vector<TestFragment*> reactants;
    // One bond length apart the ten need 10 * 1200 + 9 * 600 = 17400, well over the 12000 the page
    // is wide, so they cannot stay on a single line.
    for (int i = 0; i < 10; ++i)
        reactants.push_back(Structure(1800.0 * i, 0, 1200));
    Arrow({18000, 300, 0}, {19500, 300, 0});
    Structure(20000, 0);
    const Rect p = page.GetPageInternRectInContainingCoords();
    // The width serves as the limit in the last check, which would mean little if the page were
    // empty.
    ASSERT_GT(p.right - p.left, 0);
    ASSERT_TRUE(NeatenReaction(page.AllObjects(), false, false));

    // Reactants on one line must have exactly equal tops, since the set keeps each different value
    // as a line of its own. It is sorted, so the loop goes down the page, and every structure
    // being 600 high gives each line's bottom as its top plus 600.
    std::set<double> lineTops;
    for (TestFragment* reactant : reactants)
        lineTops.insert(reactant->GetBounds().top);
    ASSERT_GE(lineTops.size(), 2u);
    double previousBottom = *lineTops.begin() + 600;
    for (auto it = std::next(lineTops.begin()); it != lineTops.end(); ++it) {
        EXPECT_DOUBLE_EQ(*it - previousBottom, 2 * L);
        previousBottom = *it + 600;
    }
    // Measured from the left of the first reactant rather than from the page edge, with a small
    // allowance for rounding.
    for (TestFragment* reactant : reactants)
        EXPECT_LE(reactant->GetBounds().right - reactants.front()->GetBounds().left, p.right - p.left + 1e-6);
}

}  // namespace
