/*
 * Puts test atoms into groups and fragments on a real page and checks how membership drives
 * lassoing, group lookup, deletion and bounds. Membership is made from the member's side, with
 * SetGroup, and groups nest the same way. Lassoing runs in both directions: a group's state
 * follows from its members, while an integral group passes one member's lasso on to the rest.
 * Every test starts with a fresh page and a newly installed graphics provider.
 */
#include "GroupLikeObjects.h"
#include "GraphicObjectServices.h"

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;

class GroupLikeObjects : public ::testing::Test {
protected:
    GroupLikeObjects()
        : m_previous(ZvServices::Graphics().Install(nullptr))
    {
        // The displaced provider is already saved in m_previous by now, so the destructor can put
        // it back.
        InstallGraphicObjectServices();
    }
    ~GroupLikeObjects() override { ZvServices::Graphics().Install(m_previous); }

    TestServices services;
    TestDocument document;
    // Refers into document, so it has to be declared after it.
    Page& page = document.NewPage();

private:
    std::shared_ptr<ZvGraphicService> m_previous;
};

TEST_F(GroupLikeObjects, AGroupIsLassoedExactlyWhenAllItsMembersAre)
{
    ZVGroupLikeThing* group = page.MakeZVGroup(-1);
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    a->SetLassoed(true);
    a->SetGroup(group);
    EXPECT_TRUE(group->IsAnythingLassoed());  // its only member is lassoed
    b->SetGroup(group);
    EXPECT_FALSE(group->IsAnythingLassoed());  // an unlassoed member joined
    b->SetLassoed(true);
    EXPECT_TRUE(group->IsAnythingLassoed());
    a->SetLassoed(false);
    EXPECT_FALSE(group->IsAnythingLassoed());
}

// The nesting is outer holding middle, middle holding c and inner, and inner holding a and b.
// Middle is not integral, yet lassoing a reaches c because outer is.
TEST_F(GroupLikeObjects, LassoingOneMemberOfAnIntegralGroupLassoesAllItHolds)
{
    ZVGroupLikeThing* outer = page.MakeZVGroup(-1);
    ZVGroupLikeThing* middle = page.MakeZVGroup(-1);
    ZVGroupLikeThing* inner = page.MakeZVGroup(-1);
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    auto* c = Make<TestAtom>(page);
    a->SetGroup(inner);
    b->SetGroup(inner);
    inner->SetGroup(middle);
    c->SetGroup(middle);
    middle->SetGroup(outer);
    inner->SetIntegral(true);
    outer->SetIntegral(true);

    a->SetLassoed(true);
    for (const ZVObject* object : std::initializer_list<const ZVObject*>{a, b, c, inner, middle})
        EXPECT_TRUE(object->IsAnythingLassoed());
    // The outermost integral group wins over inner, which is integral too and nearer.
    EXPECT_EQ(a->GetIntegralGroup(), outer);
    EXPECT_EQ(a->GetGroup(true), outer);
    EXPECT_EQ(a->GetGroup(false), inner);
    ZVObjectSet<ZVObject*> same;
    a->GetObjectsInSameGroup(&same, true);
    // The set includes the nested groups and outer itself, not just the atoms.
    EXPECT_EQ(same, (ZVObjectSet<ZVObject*>{a, b, c, inner, middle, outer}));
}

TEST_F(GroupLikeObjects, DeletingAGroupLeavesItsMembersOnThePage)
{
    ZVGroupLikeThing* group = page.MakeZVGroup(-1);
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    a->SetGroup(group);
    b->SetGroup(group);
    group->Delete();
    EXPECT_TRUE(group->IsDeleted());
    EXPECT_EQ(a->GetOwnGroup(), nullptr);
    EXPECT_EQ(b->GetOwnGroup(), nullptr);
    EXPECT_FALSE(a->IsDeleted());
    EXPECT_TRUE(page.Groups().empty());
}

TEST_F(GroupLikeObjects, AGroupWithoutVisibleMembersHasEmptyBoundsAndTheFragmentHoldsItsAtoms)
{
    ZVGroupLikeThing* group = page.MakeZVGroup(-1);
    auto* hidden = Make<TestAtom>(page);
    // Hidden before it joins, so the group never has a visible member to take bounds or a position
    // from.
    hidden->SetTemporarilyInvisible(true);
    hidden->SetGroup(group);
    const ZVObject::Rect bounds = group->GetBoundsWithoutTags();
    EXPECT_EQ(bounds.left + bounds.top + bounds.right + bounds.bottom, 0);
    EXPECT_EQ(group->GetPos().x + group->GetPos().y, 0);

    ZVFragment* fragment = page.MakeZVFragment(-1);
    auto* a = Make<TestAtom>(page);
    // Set before SetGroup, so the atom already qualifies when it joins the fragment.
    a->canBeInFragment = true;
    a->SetGroup(fragment);
    EXPECT_TRUE(fragment->IsFragment());
    EXPECT_EQ(fragment->GetMemberCount(), 1u);
    EXPECT_EQ(a->GetFragment(), fragment);
}

}  // namespace
