// The fixed answers of the drawing-object kinds: what can be copied, flipped, rotated and
// scaled, where group-likes, symbols and distance constraints sit, and what texts accept.

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// The pure members every kind leaves to its own subsystem, answered with nothing.
template <class Base>
class Bare : public Base {
public:
    using Base::Base;
    ZVObject::Rect GetBoundsWithoutTags() const override { return bounds; }
    void Delete() override { }
    void RemoveFromPage() override { }
    ZVObject::Rect bounds;
};

class BareSymbol : public Bare<ZVSymbol> {
public:
    BareSymbol(Page* page, std::int32_t type, Point start, Point end)
        : Bare(page)
        , type(type)
        , start(start)
        , end(end)
    {
    }
    std::int32_t GetSymbolType() const override { return type; }
    Point GetStartPoint() const override { return start; }
    Point GetEndPoint() const override { return end; }
    void SetStartAndEnd(const Point& s, const Point& e) override
    {
        start = s;
        end = e;
    }
    void SetPos(const Point&) override { }
    bool Near(const Point&) const override { return false; }
    bool IsHitByTool(ToolID, const Point&, bool, bool) const override { return false; }
    void SetPaletteTool() const override { }
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection&, std::int32_t&) const override { return nullptr; }
    std::int32_t type;
    Point start;
    Point end;
};

class BareFragment : public Bare<ZVFragment> {
public:
    using Bare::Bare;
    void InsertObject(ZVObject*) override { }
    void RemoveObject(ZVObject*) override { }
    void ClearMembers() override { }
    void SetObjectLassoed(ZVObject*, bool) override { }
    void GetAllContainedObjects(ZVObjectSet<ZVObject*>&) const override { }
    std::size_t GetMemberCount() const override { return 0; }
    void SetPos(const Point&) override { }
    void SetPaletteTool() const override { }
    void AddToPage(Page&) override { }
};

class BareDistance : public Bare<ZVConstraintDistance> {
public:
    using Bare::Bare;
    Point GetPoint1() const override { return {0, 0, 10}; }
    Point GetPoint2() const override { return {100, 40, 30}; }
    double GetLowerValue() const override { return 0; }
    double GetUpperValue() const override { return 0; }
    void SetLowerValue(double) override { }
    void SetUpperValue(double) override { }
    const std::vector<ZVObject*>& GetBasisObjects() const override { return basis; }
    void RemoveBasisObject(ZVObject*) override { }
    void AddBasisObject(ZVObject*) override { }
    std::size_t MinBasisObjects() const override { return 2; }
    bool Near(const Point&) const override { return false; }
    bool IsHitByTool(ToolID, const Point&, bool, bool) const override { return false; }
    void Select() override { }
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection&, std::int32_t&) const override { return nullptr; }
    std::vector<ZVObject*> basis;
};

struct FixedCapabilitiesTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(FixedCapabilitiesTest, ASelectedSubObjectForbidsCopyingTheWhole)
{
    auto* object = Make<TestObject>(page);
    EXPECT_TRUE(object->CanCopy());
    object->AddSelected(2);
    EXPECT_FALSE(object->CanCopy());
}

TEST_F(FixedCapabilitiesTest, SymbolsByKind)
{
    struct Case {
        std::int32_t type;
        bool plus;
        bool minus;
        bool oneSize;
    };
    const Case cases[] = {
        {0, false, false, false},  // lone pair
        {1, false, false, true},  // electron
        {2, true, false, false},  // radical cation: a charge, so not one-sized
        {3, false, true, false},  // radical anion
        {4, true, false, true},   {5, false, true, true}, {6, false, false, true},
        {8, true, false, true},   {9, false, true, true}, {13, false, false, false},  // lone-pair bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const BareSymbol symbol(&page, c.type, {0, 0, 0}, {10, 20, 0});
        EXPECT_EQ(symbol.IsPlusCharge(), c.plus);
        EXPECT_EQ(symbol.IsMinusCharge(), c.minus);
        EXPECT_EQ(symbol.IsOneSize(), c.oneSize);
        EXPECT_EQ(symbol.CanFlip(), !c.oneSize);
        EXPECT_FALSE(symbol.CanDistort());
        EXPECT_TRUE(symbol.CanBeInFragment());
    }
}

TEST_F(FixedCapabilitiesTest, ALonePairSitsBetweenItsPointsAnElectronAtItsFirst)
{
    const BareSymbol lonePair(&page, 0, {0, 0, 0}, {10, 20, 4});
    const BareSymbol electron(&page, 1, {3, 7, 0}, {10, 20, 0});
    EXPECT_EQ(lonePair.GetPos(), Point(5, 10, 2));
    EXPECT_EQ(electron.GetPos(), Point(3, 7, 0));
}

TEST_F(FixedCapabilitiesTest, GroupLikesAreNeverHitAndSitAtTheirBoundsTopLeft)
{
    BareFragment fragment(&page);
    fragment.bounds = {40, 10, 90, 70};
    EXPECT_EQ(fragment.GetPos(), Point(10, 40, 0));
    EXPECT_FALSE(fragment.Near(Point(20, 50, 0)));
    EXPECT_FALSE(fragment.IsHitByTool(static_cast<ToolID>(1), Point(20, 50, 0), false, false));
    std::int32_t next = 1;
    EXPECT_EQ(fragment.WriteZVX(page.AllObjects(), next), nullptr);
    EXPECT_TRUE(fragment.IsFragment());
}

TEST_F(FixedCapabilitiesTest, ConstraintsAndGeometriesKeepTheirShape)
{
    BareDistance distance(&page);
    EXPECT_EQ(distance.GetPos(), Point(50, 20, 20));
    auto* line = Make<TestFittedLine>(page);
    auto* sphere = Make<TestSphereConstraint>(page);
    for (const ZVObject* object : {static_cast<const ZVObject*>(&distance), static_cast<const ZVObject*>(line),
                                   static_cast<const ZVObject*>(sphere)}) {
        EXPECT_FALSE(object->CanFlip());
        EXPECT_FALSE(object->CanRotate());
        EXPECT_FALSE(object->CanScale());
    }
    EXPECT_TRUE(line->IsEditableTag("deviation"));
    EXPECT_FALSE(line->IsEditableTag("distance"));
    EXPECT_TRUE(sphere->IsEditableTag("distance"));
    line->SetRelationValue(0.4);
    EXPECT_DOUBLE_EQ(line->GetRelationValue(), 0.4);
    // A geometry object never joins a group.
    ZVGroup* group = page.MakeZVGroup(-1);
    line->SetGroup(group);
    EXPECT_EQ(line->GetOwnGroup(), nullptr);
}

TEST_F(FixedCapabilitiesTest, TextsAreNotFlippedAndTakeAnyText)
{
    auto* text = Make<TestText>(page);
    EXPECT_FALSE(text->CanFlip());
    EXPECT_TRUE(text->IsLegalText(""));
    EXPECT_TRUE(text->IsLegalText("anything at all"));
    EXPECT_FALSE(text->IsRLogic());
    EXPECT_FALSE(text->IsCrossReference());
}

}  // namespace

TEST_F(FixedCapabilitiesTest, OrbitalKindsByTypeCodeAndBioShapesKeepTheirShape)
{
    struct Case {
        std::int32_t type;
        bool p;
        bool sp;
        bool dz2;
    };
    const Case cases[] = {
        {3, true, false, false},  {0x203, true, false, false}, {0x103, false, false, false},
        {4, false, true, false},  {0x205, false, true, false}, {0x104, false, false, false},
        {7, false, false, true},  {0x206, false, false, true}, {0x107, false, false, false},
        {0, false, false, false}, {8, false, false, false},
    };
    for (const Case& c : cases) {
        TestOrbital orbital(&page);
        orbital.orbitalType = c.type;
        EXPECT_EQ(orbital.IsPOrbital(), c.p) << c.type;
        EXPECT_EQ(orbital.IsSPOrbital(), c.sp) << c.type;
        EXPECT_EQ(orbital.IsDZ2Orbital(), c.dz2) << c.type;
    }
    TestGraphicOf<ZVBioShapeBase> shape(&page);
    EXPECT_FALSE(shape.CanFlip());
    EXPECT_FALSE(shape.CanDistort());
    EXPECT_TRUE(shape.UseMinorAxis());
    EXPECT_FALSE(shape.SwapCoordinatesWhenCreated());
}
