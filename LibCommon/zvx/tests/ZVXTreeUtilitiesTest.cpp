#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXRLogic.h"
#include "ZVXText.h"
#include "ZVXTreeUtilities.h"
#include "ZVXUnknownObject.h"

namespace {

constexpr std::int32_t kFixed = 65536;

template <class T, class... Args>
T* Add(ZVXObject& parent, Args&&... args)
{
    auto* child = parent.AddChild(std::make_unique<T>(std::forward<Args>(args)...));
    return child;
}

ZVXBond* Bond(ZVXObject& parent, std::int32_t id, ZVXNode* begin, ZVXNode* end)
{
    auto* bond = Add<ZVXBond>(parent, id);
    bond->Connects(begin, end);
    return bond;
}

ZVXGraphic* Symbol(ZVXObject& parent, std::int32_t id, ZVXSymbolType symbol)
{
    auto* graphic = Add<ZVXGraphic>(parent, id);
    graphic->GraphicType = kZVXGraphicType_Symbol;
    graphic->SymbolType = symbol;
    return graphic;
}

// The ids of the children of one tag, in order.
std::vector<std::int32_t> IDs(const ZVXObject& object, std::uint16_t tag)
{
    std::vector<std::int32_t> ids;
    for (const auto& entry : object.ContainedObjects(ZVXDatumID(tag)))
        ids.push_back(entry.second->GetID());
    return ids;
}

}  // namespace

TEST(TreeUtilities, IsValid)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ZVXObject>()> build;
        bool valid;
    };
    const Case cases[] = {
        {"two nodes with one id",
         [] {
             auto f = std::make_unique<ZVXFragment>(1);
             Add<ZVXNode>(*f, 5);
             Add<ZVXNode>(*f, 5);
             return f;
         },
         false},
        {"a node and a text with one id",
         [] {
             auto f = std::make_unique<ZVXFragment>(1);
             Add<ZVXNode>(*f, 5);
             Add<ZVXText>(*f, 5);
             return f;
         },
         true},
        {"nodes without ids",
         [] {
             auto f = std::make_unique<ZVXFragment>(1);
             Add<ZVXNode>(*f, 0);
             Add<ZVXNode>(*f, 0);
             return f;
         },
         true},
        {"a negative id below",
         [] {
             auto page = std::make_unique<ZVXPage>(1);
             Add<ZVXNode>(*Add<ZVXFragment>(*page, 2), -3);
             return page;
         },
         false},
        {"a bond to a node that is not valid",
         [] {
             auto f = std::make_unique<ZVXFragment>(1);
             auto outside = std::make_unique<ZVXNode>(-4);
             Bond(*f, 3, Add<ZVXNode>(*f, 2), outside.get());
             f->AddChild(std::make_unique<ZVXPage>(9));
             Add<ZVXFragment>(*f->FindByID(9), 10)->AddChild(std::move(outside));
             return f;
         },
         false},
        {"a nickname whose inner bond ends at the nickname",
         [] {
             auto f = std::make_unique<ZVXFragment>(1);
             auto* nickname = Add<ZVXNode>(*f, 2);
             auto* inner = Add<ZVXFragment>(*nickname, 3);
             Bond(*inner, 5, Add<ZVXNode>(*inner, 4), nickname);
             return f;
         },
         true},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<ZVXObject> tree = c.build();
        EXPECT_EQ(ZVXIsValid(tree.get()), c.valid) << c.what;
    }
    EXPECT_FALSE(ZVXIsValid(nullptr));
    EXPECT_FALSE(ZVXIsValid(std::make_unique<ZVXNode>(-1).get()));
}

TEST(TreeUtilities, IsValidChecksParentsAndRemembers)
{
    ZVXFragment a(1), b(2);
    auto* node = Add<ZVXNode>(a, 3);
    a.TransferChildTo(node, &b);

    std::set<const ZVXObject*> valid;
    EXPECT_TRUE(ZVXIsValid(&b, &valid));
    EXPECT_EQ(valid.count(&b), 1u);
    EXPECT_EQ(valid.count(node), 1u);
    // What the set holds is not checked again.
    ZVXNode broken(-1);
    valid.insert(&broken);
    EXPECT_TRUE(ZVXIsValid(&broken, &valid));
}

TEST(TreeUtilities, TextExtent)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> runs;  // first character, size
        std::int32_t width, height;
    };
    const Case cases[] = {
        {"five characters without runs", "CH3OH", {}, 600, 200},
        {"runs at 0 (240) and 4 (no size)", "0123456789", {{0, 240}, {4, 0}}, 1440, 240},
        {"a run after the start in the default size", "abcd", {{2, 100}}, 240 + 120, 200},
        {"a run size of 0xFFFF keeps the size", "ab", {{0, 0xFFFF}}, 240, 200},
        {"empty", "", {}, 0, 0},
        {"runs beyond the text", "a", {{0, 300}, {4, 100}}, 720, 300},
    };
    for (const Case& c : cases) {
        ZVXString text(c.text);
        for (auto [start, size] : c.runs) {
            ZVXStyle run;
            run.startChar = start;
            run.size = size;
            text.Styles().push_back(run);
        }
        const ZVXPoint2D extent = ZVXGetTextExtent(text);
        EXPECT_EQ(extent.x, c.width * 65535) << c.what;
        EXPECT_EQ(extent.y, c.height * 65535) << c.what;
    }
    // Long texts in large sizes reach the edge of the coordinate range and stay there.
    ZVXString huge(std::string(60000, 'x'));
    ZVXStyle big;
    big.size = 60000;
    huge.Styles().push_back(big);
    EXPECT_EQ(ZVXGetTextExtent(huge).x, INT32_MAX);
}

TEST(TreeUtilities, BoundingBox)
{
    ZVXPage page(1);
    auto* fragment = Add<ZVXFragment>(page, 2);
    auto* node = Add<ZVXNode>(*fragment, 3);
    node->position2D.Set({10 * kFixed, 20 * kFixed});
    auto* graphic = Add<ZVXGraphic>(page, 4);
    graphic->boundingBox.Set({0, 0, 5 * kFixed, 5 * kFixed});
    graphic->position2D.Set({-7 * kFixed, -7 * kFixed});
    EXPECT_EQ(ZVXReadOrComputeBoundingBox(&page, false, false), (ZVXRectangle{0, 0, 20 * kFixed, 10 * kFixed}));
    // Ignoring stored boxes, the graphic counts by its position.
    EXPECT_EQ(ZVXReadOrComputeBoundingBox(&page, true, false),
              (ZVXRectangle{-7 * kFixed, -7 * kFixed, 20 * kFixed, 10 * kFixed}));

    // Below a node only object tags count; they can be left out.
    auto* label = Add<ZVXText>(*node, 5, "OH");
    label->position2D.Set({100 * kFixed, 100 * kFixed});
    auto* tag = Add<ZVXObjectTag>(*node, 6);
    tag->position2D.Set({30 * kFixed, 40 * kFixed});
    EXPECT_EQ(ZVXReadOrComputeBoundingBox(&page, false, false), (ZVXRectangle{0, 0, 40 * kFixed, 30 * kFixed}));
    EXPECT_EQ(ZVXReadOrComputeBoundingBox(&page, false, true), (ZVXRectangle{0, 0, 20 * kFixed, 10 * kFixed}));

    // A text reaches as far as its estimated extent.
    ZVXPage captions(7);
    auto* caption = Add<ZVXText>(captions, 8, "CH3OH");
    caption->position2D.Set({kFixed, 2 * kFixed});
    EXPECT_EQ(ZVXReadOrComputeBoundingBox(&captions, false, false),
              (ZVXRectangle{2 * kFixed, kFixed, 2 * kFixed + 200 * 65535, kFixed + 600 * 65535}));

    EXPECT_EQ(ZVXReadOrComputeBoundingBox(std::make_unique<ZVXPage>(9).get(), false, false), ZVXRectangle{});
}

TEST(TreeUtilities, ChargeObjects)
{
    struct Case {
        const char* what;
        std::function<void(ZVXPage&)> fill;
        bool charge;
    };
    const Case cases[] = {
        {"plus text", [](ZVXPage& p) { Add<ZVXText>(p, 1, "+"); }, true},
        {"plus text marked as plain text",
         [](ZVXPage& p) { Add<ZVXText>(p, 1, "+")->settings.interpretChemically.Set(false); }, false},
        {"plus text marked as chemical",
         [](ZVXPage& p) { Add<ZVXText>(p, 1, "+")->settings.interpretChemically.Set(true); }, true},
        {"en dash text", [](ZVXPage& p) { Add<ZVXText>(p, 1, "\xD0"); }, true},
        {"two characters", [](ZVXPage& p) { Add<ZVXText>(p, 1, "2+"); }, false},
        {"minus symbol in a group", [](ZVXPage& p) { Symbol(*Add<ZVXGroup>(p, 1), 2, kZVXSymbolType_Minus); }, true},
        {"radical cation", [](ZVXPage& p) { Symbol(p, 1, kZVXSymbolType_RadicalCation); }, true},
        {"dagger", [](ZVXPage& p) { Symbol(p, 1, kZVXSymbolType_Dagger); }, false},
        {"plus shape that is not a symbol", [](ZVXPage& p) { Add<ZVXGraphic>(p, 1)->SymbolType = kZVXSymbolType_Plus; },
         false},
        {"a node's own charge label",
         [](ZVXPage& p) { Add<ZVXText>(*Add<ZVXNode>(*Add<ZVXFragment>(p, 1), 2), 3, "+"); }, false},
        // Read by a factory without their classes: the tags alone are no texts or symbols.
        {"unknown objects of the text, logic and shape tags",
         [](ZVXPage& p) {
             for (const ZVXDatumID tag : {kZVXObj_Text, kZVXObj_RLogic, kZVXObj_Graphic})
                 p.AddChild(std::make_unique<ZVXUnknownObject>(tag, 1));
         },
         false},
    };
    for (const Case& c : cases) {
        ZVXPage page(0);
        c.fill(page);
        EXPECT_EQ(AnyChargeObjects(&page), c.charge) << c.what;
    }
    EXPECT_FALSE(AnyChargeObjects(nullptr));
}

TEST(TreeUtilities, StereoMarkers)
{
    struct Case {
        std::vector<ZVXSymbolType> symbols;
        bool answer, absolute, racemic, relative;
    };
    const Case cases[] = {
        {{kZVXSymbolType_Absolute}, true, true, false, false},
        {{kZVXSymbolType_Relative, kZVXSymbolType_Relative}, true, false, false, true},
        {{kZVXSymbolType_Absolute, kZVXSymbolType_Racemic}, false, false, false, false},
        {{kZVXSymbolType_Plus}, false, false, false, false},
        {{}, false, false, false, false},
    };
    for (const Case& c : cases) {
        ZVXPage page(0);
        // Markers count also inside groups and fragments.
        auto* fragment = Add<ZVXFragment>(*Add<ZVXGroup>(page, 1), 2);
        std::int32_t id = 10;
        for (ZVXSymbolType symbol : c.symbols) {
            Symbol(id % 2 ? page : static_cast<ZVXObject&>(*fragment), id, symbol);
            ++id;
        }
        bool absolute = true, racemic = true, relative = true;
        EXPECT_EQ(AnyAbsRacRelMarkers(&page, absolute, racemic, relative), c.answer);
        EXPECT_EQ(absolute, c.absolute);
        EXPECT_EQ(racemic, c.racemic);
        EXPECT_EQ(relative, c.relative);
    }
}

TEST(TreeUtilities, BreakDiscontinuousSets)
{
    ZVXPage page(1);
    auto* fragment = Add<ZVXFragment>(page, 7);
    fragment->position2D.Set({kFixed, kFixed});
    auto* n1 = Add<ZVXNode>(*fragment, 11);
    auto* n2 = Add<ZVXNode>(*fragment, 12);
    Add<ZVXNode>(*fragment, 13);
    Bond(*fragment, 14, n1, n2);
    Add<ZVXText>(*fragment, 15, "caption");
    std::int32_t nextID = 100;
    BreakDiscontinuousSetsIntoFragments(fragment, nextID);

    EXPECT_EQ(nextID, 102);
    EXPECT_TRUE(IDs(page, ZVXFragment::kTag).empty());
    ASSERT_EQ(IDs(page, ZVXGroup::kTag), std::vector<std::int32_t>{7});
    const auto* group = static_cast<const ZVXGroup*>(page.FindByID(7));
    EXPECT_TRUE(group->position2D.present);
    EXPECT_EQ(IDs(*group, ZVXFragment::kTag), (std::vector<std::int32_t>{101, 102}));
    EXPECT_EQ(IDs(*group, kZVXObj_Text), std::vector<std::int32_t>{15});
    const ZVXObject* first = group->FindByID(101);
    EXPECT_EQ(IDs(*first, ZVXNode::kTag), (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(IDs(*first, ZVXBond::kTag), std::vector<std::int32_t>{14});
    EXPECT_EQ(IDs(*group->FindByID(102), ZVXNode::kTag), std::vector<std::int32_t>{13});
    EXPECT_TRUE(ZVXIsValid(&page));

    // In a group the new fragments join the group itself.
    ZVXGroup holder(2);
    auto* inGroup = Add<ZVXFragment>(holder, 3);
    Add<ZVXNode>(*inGroup, 4);
    Add<ZVXNode>(*inGroup, 5);
    nextID = 10;
    BreakDiscontinuousSetsIntoFragments(inGroup, nextID);
    EXPECT_EQ(IDs(holder, ZVXFragment::kTag), (std::vector<std::int32_t>{11, 12}));
    EXPECT_TRUE(IDs(holder, ZVXGroup::kTag).empty());
}

TEST(TreeUtilities, OneConnectedSetStaysAsItIs)
{
    // A long chain: flooding it must not depend on the depth of the call stack.
    ZVXPage page(1);
    auto* fragment = Add<ZVXFragment>(page, 2);
    constexpr int kNodes = 100000;
    ZVXNode* previous = Add<ZVXNode>(*fragment, 10);
    for (int i = 1; i < kNodes; ++i) {
        ZVXNode* node = Add<ZVXNode>(*fragment, 10 + i);
        Bond(*fragment, 10 + kNodes + i, previous, node);
        previous = node;
    }
    std::int32_t nextID = 500000;
    BreakDiscontinuousSetsIntoFragments(fragment, nextID);
    EXPECT_EQ(nextID, 500000);
    EXPECT_EQ(page.FindByID(2), fragment);
    EXPECT_EQ(fragment->ContainedObjects(ZVXDatumID(ZVXNode::kTag)).size(), std::size_t(kNodes));

    // A lone node besides the chain splits it off.
    Add<ZVXNode>(*fragment, 9);
    BreakDiscontinuousSetsIntoFragments(fragment, nextID);
    EXPECT_EQ(nextID, 500002);
    const ZVXObject* group = page.FindByID(2);
    EXPECT_EQ(group->FindByID(500001)->ContainedObjects(ZVXDatumID(ZVXNode::kTag)).size(), std::size_t(kNodes));
    EXPECT_EQ(IDs(*group->FindByID(500002), ZVXNode::kTag), std::vector<std::int32_t>{9});

    // No nodes, and a fragment without a parent: nothing changes.
    ZVXFragment alone(3);
    Add<ZVXNode>(alone, 4);
    Add<ZVXNode>(alone, 5);
    ZVXFragment empty(6);
    for (ZVXFragment* f : {&alone, &empty}) {
        nextID = 20;
        BreakDiscontinuousSetsIntoFragments(f, nextID);
        EXPECT_EQ(nextID, 20);
    }
    EXPECT_EQ(alone.ContainedObjects(ZVXDatumID(ZVXNode::kTag)).size(), 2u);
}

TEST(TreeUtilities, NestingOfBrackets)
{
    using Ids = std::vector<std::int32_t>;
    struct Case {
        std::vector<std::pair<std::int32_t, Ids>> brackets;  // id and bracketed ids, in page order
        std::vector<std::pair<std::int32_t, std::int32_t>> parents;  // bracket, expected parent
    };
    const Case cases[] = {
        {{{1, {1, 2}}, {2, {1, 2, 3}}, {3, {1, 2, 3, 4}}}, {{1, 2}, {2, 3}, {3, 0}}},
        {{{2, {1, 2, 3}}, {1, {1, 2}}, {3, {1, 2, 3, 4}}}, {{2, 3}, {1, 3}, {3, 0}}},
        {{{1, {1, 5}}, {2, {1, 2, 3}}}, {{1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        ZVXPage page(0);
        std::map<std::int32_t, ZVXBracketedGroup*> made;
        for (const auto& [id, ids] : c.brackets) {
            auto* bracket = Add<ZVXBracketedGroup>(page, id);
            bracket->BracketedObjectIDs = ids;
            made[id] = bracket;
        }
        FixNestingOfBrackets(&page);
        for (const auto& [id, parent] : c.parents) {
            const ZVXObject* expected = parent == 0 ? static_cast<ZVXObject*>(&page) : made[parent];
            EXPECT_EQ(made[id]->GetParent(), expected) << "bracket " << id;
        }
    }

    // Brackets inside groups are found and moved out of them.
    ZVXPage page(0);
    auto* inner = Add<ZVXBracketedGroup>(*Add<ZVXGroup>(page, 50), 1);
    inner->BracketedObjectIDs = {7};
    auto* outer = Add<ZVXBracketedGroup>(page, 2);
    outer->BracketedObjectIDs = {6, 7};
    FixNestingOfBrackets(&page);
    EXPECT_EQ(inner->GetParent(), outer);
}

namespace {

// A nickname node N standing for a fragment with two external connection points X1 and X2,
// bonded outside to C1 and C2:
//   outer fragment 1: N (2), C1 (3), C2 (4), bonds N-C1 (5), N-C2 (6)
//   inner fragment 10 under N: X1 (11), A1 (12), X2 (14), A2 (15), bonds X1-A1 (13), X2-A2 (16)
struct Nickname {
    ZVXPage page{0};
    ZVXNode* n;
    ZVXBond *b1, *b2, *inner1, *inner2;
    ZVXNode *x1, *x2;
    ZVXFragment* inner;

    Nickname()
    {
        auto* outer = Add<ZVXFragment>(page, 1);
        n = Add<ZVXNode>(*outer, 2);
        n->NodeType = kZVXNodeType_Nickname;
        b1 = Bond(*outer, 5, n, Add<ZVXNode>(*outer, 3));
        b2 = Bond(*outer, 6, n, Add<ZVXNode>(*outer, 4));
        inner = Add<ZVXFragment>(*n, 10);
        x1 = Add<ZVXNode>(*inner, 11);
        x2 = Add<ZVXNode>(*inner, 14);
        x1->NodeType = x2->NodeType = kZVXNodeType_ExternalConnectionPoint;
        inner1 = Bond(*inner, 13, x1, Add<ZVXNode>(*inner, 12));
        inner2 = Bond(*inner, 16, x2, Add<ZVXNode>(*inner, 15));
    }
};

}  // namespace

TEST(TreeUtilities, ExternalBonds)
{
    struct Case {
        const char* what;
        std::function<void(Nickname&)> set;
        std::int32_t first, second;  // the outer bonds of the inner bonds 13 and 16
    };
    const Case cases[] = {
        {"attachments in the order of the inner bonds", [](Nickname&) {}, 5, 6},
        {"connection order",
         [](Nickname& t) {
             t.inner->ConnectionOrder = {14, 11};
         },
         6, 5},
        {"connection order of another length is not used", [](Nickname& t) { t.inner->ConnectionOrder = {14}; }, 5, 6},
        {"bond ordering of the nickname",
         [](Nickname& t) {
             t.n->BondOrdering = std::make_unique<std::vector<std::int32_t>>(std::vector{6, 5});
         },
         6, 5},
    };
    for (const Case& c : cases) {
        Nickname t;
        c.set(t);
        ZVXBond* found = nullptr;
        EXPECT_EQ(GetIDOfExternalBond(t.inner1, &found), c.first) << c.what;
        EXPECT_EQ(found->GetID(), c.first) << c.what;
        EXPECT_EQ(GetIDOfExternalBond(t.inner2), c.second) << c.what;
    }

    // A bond without an external point, or whose fragment is not under a node, is its own answer.
    Nickname t;
    EXPECT_EQ(GetIDOfExternalBond(t.b1), 5);
    t.x1->NodeType = kZVXNodeType_Element;
    EXPECT_EQ(GetIDOfExternalBond(t.inner1), 13);
    // A connection order naming no point of the bond: the bond stays.
    Nickname unmatched;
    unmatched.inner->ConnectionOrder = {14, 99};
    EXPECT_EQ(GetIDOfExternalBond(unmatched.inner1), 13);
}

TEST(TreeUtilities, InteriorConnections)
{
    Nickname t;
    ZVXInteriorNodeMap interior{{t.n, {t.x1, t.x2}}};
    EXPECT_EQ(GetInteriorConnectionForNode(interior, t.n, t.b1), t.x1);
    EXPECT_EQ(GetInteriorConnectionForNode(interior, t.n, t.b2), t.x2);
    // A node the map does not hold, and a bond that is not one of the node's.
    EXPECT_EQ(GetInteriorConnectionForNode(interior, t.x1, t.inner1), t.x1);
    EXPECT_EQ(GetInteriorConnectionForNode(interior, t.n, t.inner1), t.n);

    t.n->BondOrdering = std::make_unique<std::vector<std::int32_t>>(std::vector{6, 5});
    EXPECT_EQ(GetInteriorConnectionForNode(interior, t.n, t.b1), t.x2);
    EXPECT_EQ(GetInteriorConnectionForNode(interior, t.n, t.b2), t.x1);
    EXPECT_EQ(GetInteriorConnectionForNode(interior, t.n, t.inner2), t.n);

    // A map that leads back to the node ends there.
    ZVXInteriorNodeMap loop{{t.n, {t.n, t.n}}};
    t.n->BondOrdering.reset();
    EXPECT_EQ(GetInteriorConnectionForNode(loop, t.n, t.b1), t.n);
}
