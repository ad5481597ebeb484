// The fixed answers of the drawing-object kinds: what can be copied, flipped, rotated and
// scaled, where group-likes, symbols and distance constraints sit, what texts and range tags
// accept, and the codes and least bases of geometry and constraint kinds.

#include "AppModelTestBed.h"
#include "ObjectTags.h"

#include "qkStringUtils.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// The pure members every kind leaves to its own subsystem, answered with nothing.
template <class Base>
class Bare : public Base {
public:
    using Base::Base;
    // Tests set bounds directly; positions that are derived from an object's bounds can be checked
    // without any drawing.
    ZVObject::Rect GetBoundsWithoutTags() const override { return bounds; }
    void Delete() override { }
    void RemoveFromPage() override { }
    ZVObject::Rect bounds;
};

// A symbol whose type and two points come from the test. The flags and the position are not
// overridden here, so the checks reach the inherited answers.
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
    // Ignored on purpose of the checks: the position a symbol reports is to follow from its stored
    // points.
    void SetPos(const Point&) override { }
    bool Near(const Point&) const override { return false; }
    bool IsHitByTool(ToolID, const Point&, bool, bool) const override { return false; }
    void SetPaletteTool() const override { }
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection&, std::int32_t&) const override { return nullptr; }
    std::int32_t type;
    Point start;
    Point end;
};

// Member handling does nothing and the count is always 0. Position, hit testing and ZVX writing
// are left to the base class, because those are the answers under test.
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

// The end points are fixed at (0, 0, 10) and (100, 40, 30), far enough apart on every axis that a
// midpoint differs from both ends.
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
    int MinBasisObjects() const override { return 2; }
    bool Near(const Point&) const override { return false; }
    bool IsHitByTool(ToolID, const Point&, bool, bool) const override { return false; }
    void Select() override { }
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection&, std::int32_t&) const override { return nullptr; }
    std::vector<ZVObject*> basis;
};

// A geometry kind placed where the test says, as its own computation would place it.
template <class Kind>
class BareGeometry : public Bare<Kind> {
public:
    using Bare<Kind>::Bare;
    const std::vector<ZVObject*>& GetBasisObjects() const override { return basis; }
    void RemoveBasisObject(ZVObject*) override { }
    void AddBasisObject(ZVObject*) override { }
    bool Near(const Point&) const override { return false; }
    bool IsHitByTool(ToolID, const Point&, bool, bool) const override { return false; }
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection&, std::int32_t&) const override { return nullptr; }
    // Moves are ignored; derived kinds are placed through StorePoint or StoreEnds instead.
    void SetPos(const Point&) override { }
    std::vector<ZVObject*> basis;
};

// The using-declaration makes StorePoint callable from the test, which can then place the point
// without any basis objects.
class BarePoint : public BareGeometry<ZVGeometryCentroidFromPoints> {
public:
    using BareGeometry::BareGeometry;
    using ZVGeometryPoint::StorePoint;
};

// Opens StoreEnds in the same way, so the two ends of the line can be set directly.
class BareLine : public BareGeometry<ZVGeometryNormalFromPointPlane> {
public:
    using BareGeometry::BareGeometry;
    using ZVGeometryLine::StoreEnds;
};

// The services are declared first, so they exist before the document is built and outlive it. The
// page reference is valid as long as the document member is.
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

// Each row gives a type code with its expected charge signs and whether the symbol has one fixed
// size. A charge does not decide the size: 2 and 4 are both plus, but 4 alone is one-sized.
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
        // Names the type code in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.type);
        const BareSymbol symbol(&page, c.type, {0, 0, 0}, {10, 20, 0});
        EXPECT_EQ(symbol.IsPlusCharge(), c.plus);
        EXPECT_EQ(symbol.IsMinusCharge(), c.minus);
        EXPECT_EQ(symbol.IsOneSize(), c.oneSize);
        // Flipping is the exact opposite of being one-sized. The two checks below it hold for
        // every row, whatever its type.
        EXPECT_EQ(symbol.CanFlip(), !c.oneSize);
        EXPECT_FALSE(symbol.CanDistort());
        EXPECT_TRUE(symbol.CanBeInFragment());
    }
}

// Type 0 reports the middle of its points, (10, 20, 4) halved to (5, 10, 2). Type 1 reports its
// start, and its far end has no influence.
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
    // The values run top, left, bottom, right: top 40 and left 10 give the position x = 10, y =
    // 40.
    fragment.bounds = {40, 10, 90, 70};
    EXPECT_EQ(fragment.GetPos(), Point(10, 40, 0));
    // The point (20, 50) lies inside the bounds, with x between 10 and 70 and y between 40 and 90,
    // so a hit test based on the bounds would have answered true.
    EXPECT_FALSE(fragment.Near(Point(20, 50, 0)));
    EXPECT_FALSE(fragment.IsHitByTool(static_cast<ToolID>(1), Point(20, 50, 0), false, false));
    std::int32_t next = 1;
    // A fragment writes no exchange object of its own through this call.
    EXPECT_EQ(fragment.WriteZVX(page.AllObjects(), next), nullptr);
    EXPECT_TRUE(fragment.IsFragment());
}

TEST_F(FixedCapabilitiesTest, ConstraintsAndGeometriesKeepTheirShape)
{
    BareDistance distance(&page);
    // Halfway between the two fixed points: 100 / 2, 40 / 2 and (10 + 30) / 2.
    EXPECT_EQ(distance.GetPos(), Point(50, 20, 20));
    BarePoint point(&page);
    point.StorePoint({7, 8, 9});
    EXPECT_EQ(point.GetPos(), Point(7, 8, 9));
    BareLine normal(&page);
    // The line's position is the middle of its ends: (0 + 20) / 2 = 10, (10 + 30) / 2 = 20 and (-4
    // + 4) / 2 = 0.
    normal.StoreEnds({0, 10, -4}, {20, 30, 4});
    EXPECT_EQ(normal.GetPos(), Point(10, 20, 0));
    auto* line = Make<TestFittedLine>(page);
    auto* sphere = Make<TestSphereConstraint>(page);
    // The casts give the three unrelated kinds one common pointer type, which the braced list
    // needs.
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
    // The request is ignored without an error, so a caller has to read GetOwnGroup to learn
    // whether the object joined.
    line->SetGroup(group);
    EXPECT_EQ(line->GetOwnGroup(), nullptr);
}

// A plain text accepts even an empty string and answers no to each of the special text kinds; the
// alternative group at the end shows that IsAltGroup can answer yes.
TEST_F(FixedCapabilitiesTest, TextsAreNotFlippedAndTakeAnyText)
{
    auto* text = Make<TestText>(page);
    EXPECT_FALSE(text->CanFlip());
    EXPECT_TRUE(text->IsLegalText(""));
    EXPECT_TRUE(text->IsLegalText("anything at all"));
    EXPECT_FALSE(text->IsRLogic());
    EXPECT_FALSE(text->IsCrossReference());
    EXPECT_FALSE(text->IsAltGroup());
    EXPECT_TRUE(Make<TestAltGroup>(page)->IsAltGroup());
}

// Every concrete kind answers its exchange code and the fewest basis objects it lives with, the
// latter also when asked as a basis; fitted lines and planes are lines and planes.
TEST_F(FixedCapabilitiesTest, GeometryAndConstraintKindsByCode)
{
    // Codes are unique within geometries and within constraints but not across them: 1 is both a
    // point kind and the distance constraint. The category tells such rows apart.
    struct Case {
        ZVObject* object;
        std::int32_t code;
        int minimum;
        const char* category;
    };
    const Case cases[] = {
        {Make<TestBasisOf<ZVGeometryPointFromPointPointDistance>>(page), 1, 2, "point"},
        {Make<TestBasisOf<ZVGeometryPointFromPointPointPercentage>>(page), 2, 2, "point"},
        {Make<TestBasisOf<ZVGeometryPointFromPointNormalDistance>>(page), 3, 2, "point"},
        {Make<TestFittedLine>(page), 4, 2, "line"},
        {Make<TestFittedPlane>(page), 5, 3, "plane"},
        {Make<TestBasisOf<ZVGeometryPlaneFromPointLine>>(page), 6, 2, "plane"},
        {Make<TestBasisOf<ZVGeometryCentroidFromPoints>>(page), 7, 1, "point"},
        {Make<TestBasisOf<ZVGeometryNormalFromPointPlane>>(page), 8, 2, "line"},
        {Make<TestDistanceConstraint>(page), 1, 2, "constraint"},
        {Make<TestAngleConstraint>(page), 2, 2, "constraint"},
        {Make<TestSphereConstraint>(page), 3, 1, "constraint"},
    };
    for (const Case& c : cases) {
        // Each row is either a geometry or a constraint, so one of the two casts gives null. The
        // code is then read from whichever is set.
        const auto* geometry = dynamic_cast<const ZVGeometry*>(c.object);
        const auto* constraint = dynamic_cast<const ZVConstraint*>(c.object);
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.code));
        const std::int32_t code =
            geometry ? std::int32_t{geometry->GetFeatureType()} : std::int32_t{constraint->GetConstraintType()};
        EXPECT_EQ(code, c.code);
        // A cast sideways to the basis interface. The assertion stops the test before a null
        // pointer would be used in the checks that follow.
        const auto* basis = dynamic_cast<const ZVBasisVector*>(c.object);
        ASSERT_NE(basis, nullptr);
        EXPECT_EQ(basis->MinBasisObjects(), c.minimum);
        // The basis view has to lead back to the very object it was obtained from.
        EXPECT_EQ(basis->GetParentObj(), c.object);
        EXPECT_FALSE(basis->CanAddBasisObject(nullptr));
        // Null is refused, but the object itself is accepted, so CanAddBasisObject does not guard
        // against an object becoming its own basis.
        EXPECT_TRUE(basis->CanAddBasisObject(c.object));
        // Tries point, line and plane before falling back to constraint. This is how the fitted
        // kinds, codes 4 and 5, are shown to derive from the line and plane classes.
        const std::string category = dynamic_cast<const ZVGeometryPoint*>(c.object) ? "point"
            : dynamic_cast<const ZVGeometryLine*>(c.object)                         ? "line"
            : dynamic_cast<const ZVGeometryPlane*>(c.object)                        ? "plane"
            : constraint                                                            ? "constraint"
                                                                                    : "none";
        EXPECT_EQ(category, c.category);
    }
}

// The kinds with a relation value keep it; the others answer 0 whatever they are given.
TEST_F(FixedCapabilitiesTest, OnlyKindsWithARelationValueKeepIt)
{
    // The flag says whether the kind stores the value. Among the planes the fitted one does and
    // the one from a point and a line does not, so the answer follows the concrete kind and not
    // its shape.
    const std::pair<ZVGeometry*, bool> kinds[] = {
        {Make<TestBasisOf<ZVGeometryPointFromPointPointDistance>>(page), true},
        {Make<TestBasisOf<ZVGeometryPointFromPointPointPercentage>>(page), true},
        {Make<TestBasisOf<ZVGeometryPointFromPointNormalDistance>>(page), true},
        {Make<TestFittedPlane>(page), true},
        {Make<TestBasisOf<ZVGeometryPlaneFromPointLine>>(page), false},
        {Make<TestBasisOf<ZVGeometryCentroidFromPoints>>(page), false},
        {Make<TestBasisOf<ZVGeometryNormalFromPointPlane>>(page), false},
    };
    for (const auto& [geometry, keeps] : kinds) {
        // Setting a value on a kind without one is allowed and has no effect: 0.75 goes in and 0
        // comes out.
        geometry->SetRelationValue(0.75);
        EXPECT_DOUBLE_EQ(geometry->GetRelationValue(), keeps ? 0.75 : 0) << geometry->GetFeatureType();
    }
}

// Range and deviation texts as a user types them into the tags (numbers without a decimal point,
// which would depend on the user's locale).
TEST_F(FixedCapabilitiesTest, RangeAndDeviationTexts)
{
    struct Case {
        std::string text;
        bool distance;
        bool angle;
        bool deviation;
    };
    // Each text is tried as distance, angle and deviation. A bare number suits all three, while a
    // unit ties the text to one of them. Units match as whole words in either case: "3 ANGSTROMS"
    // and "2 RMS" pass, "3 angstromss" and "2 rmsd" do not. Short forms are not guessed either,
    // since "90 D" passes but "90 deg" fails.
    const Case cases[] = {
        {"", false, false, false},
        {"  ", false, false, false},
        {"2", true, true, true},
        {"1-2", true, true, false},  // a range is no deviation
        {"2-1", true, true, false},  // the reader puts the two in order
        {"5 \xb1 -1", false, false, false},  // a negative spread leaves the low end above the high one
        {"1-2 \x81", true, false, false},
        {"3 A", true, false, false},
        {"3 ANGSTROMS", true, false, false},
        {"3 angstrom", true, false, false},
        {"angstrom", true, false, false},  // no number reads as 0
        {"3 angstromss", false, false, false},
        {"3 nm", false, false, false},
        {"90 degrees", false, true, false},
        {"90 Degrees", false, true, false},
        {"90 D", false, true, false},
        {"90-120 \xa1", false, true, false},
        {"90 deg", false, false, false},
        {"2 rms", false, false, true},
        {"2 RMS", false, false, true},
        {"rms", false, false, true},
        {"2 rmsd", false, false, false},
    };
    for (const Case& c : cases) {
        // The three checks are static, so the texts are judged without any constraint or geometry
        // object.
        EXPECT_EQ(ZVConstraintDistance::IsLegalRange(c.text), c.distance) << c.text;
        EXPECT_EQ(ZVConstraintAngle::IsLegalRange(c.text), c.angle) << c.text;
        EXPECT_EQ(ZVGeometry::IsLegalDeviation(c.text), c.deviation) << c.text;
    }
    // What the range tags show reads back.
    EXPECT_TRUE(ZVConstraintDistance::IsLegalRange(qk::BuildNumericRange(0, 1, kDistanceUnit)));
    // Equal ends are tried as well as a true range, because the text built for 4 to 4 has to be
    // readable too.
    EXPECT_TRUE(ZVConstraintDistance::IsLegalRange(qk::BuildNumericRange(4, 4, kDistanceUnit)));
    EXPECT_TRUE(ZVConstraintAngle::IsLegalRange(qk::BuildNumericRange(90, 120, kAngleUnit)));
}

// Each kind checks its own range tag and takes any text in the others; the sphere's radius tag
// takes any text.
TEST_F(FixedCapabilitiesTest, EachKindChecksOnlyItsOwnTag)
{
    const auto* distance = Make<TestDistanceConstraint>(page);
    const auto* angle = Make<TestAngleConstraint>(page);
    const auto* sphere = Make<TestSphereConstraint>(page);
    const auto* line = Make<TestFittedLine>(page);
    const auto* plane = Make<TestFittedPlane>(page);
    EXPECT_FALSE(distance->IsLegalTagText("distance", "3 nm"));
    EXPECT_TRUE(distance->IsLegalTagText("angle", "3 nm"));
    EXPECT_FALSE(angle->IsLegalTagText("angle", "90 nm"));
    EXPECT_TRUE(angle->IsLegalTagText("distance", "90 nm"));
    EXPECT_TRUE(sphere->IsLegalTagText("distance", "3 nm"));
    // Fitted lines and planes share the deviation rule: a range such as "1-2" is refused there but
    // passes in a tag they do not check.
    for (const ZVGeometry* fitted : {static_cast<const ZVGeometry*>(line), static_cast<const ZVGeometry*>(plane)}) {
        EXPECT_FALSE(fitted->IsLegalTagText("deviation", "1-2"));
        EXPECT_TRUE(fitted->IsLegalTagText("deviation", "2 RMS"));
        EXPECT_TRUE(fitted->IsLegalTagText("distance", "1-2"));
        EXPECT_TRUE(fitted->IsEditableTag("deviation"));
    }
    EXPECT_TRUE(distance->IsEditableTag("distance"));
    EXPECT_TRUE(angle->IsEditableTag("angle"));
    EXPECT_FALSE(angle->IsEditableTag("distance"));
}

// A caption that records its own destruction.
class CountedText : public TestText {
public:
    CountedText(Page* page, bool& gone)
        : TestText(page)
        , m_gone(gone)
    {
    }
    ~CountedText() override { m_gone = true; }

private:
    bool& m_gone;
};

// Follows ownership through two captions: replacing the first destroys it, and destroying the mark
// destroys the second.
TEST_F(FixedCapabilitiesTest, ARelativeStereoMarkOwnsItsCaptionInARoundFrame)
{
    auto mark = std::make_unique<TestSymbolOf<ZVSymbolRelStereo>>(&page);
    EXPECT_TRUE(mark->IsRelStereo());
    EXPECT_EQ(mark->GetFrameType(), kZVXFrameType_RoundEdge);
    EXPECT_EQ(mark->GetText(), nullptr);

    bool firstGone = false;
    bool secondGone = false;
    auto first = std::make_unique<CountedText>(&page, firstGone);
    // The plain pointer is taken before the move, since first is empty afterwards and the test
    // still has to compare the address and the parent.
    ZVText* firstText = first.get();
    mark->SetText(std::move(first));
    EXPECT_EQ(mark->GetText(), firstText);
    EXPECT_EQ(firstText->GetParent(), mark.get());
    auto second = std::make_unique<CountedText>(&page, secondGone);
    ZVText* secondText = second.get();
    mark->SetText(std::move(second));
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(mark->GetText(), secondText);
    EXPECT_EQ(secondText->GetParent(), mark.get());
    // Destroys the mark while secondGone still exists. The flags are declared after the mark, so
    // leaving this to the end of the scope would let the caption write to a flag that is already
    // gone.
    mark.reset();
    EXPECT_TRUE(secondGone);

    auto* plain = Make<TestSymbol>(page);
    bool plainGone = false;
    // The caption is handed over and destroyed at once, so a caller must not keep a pointer to a
    // text given to a plain symbol.
    plain->SetText(std::make_unique<CountedText>(&page, plainGone));
    EXPECT_TRUE(plainGone) << "a plain symbol keeps no caption";
    EXPECT_EQ(plain->GetText(), nullptr);
    EXPECT_EQ(plain->GetFrameType(), kZVXFrameType_Unspecified);
    EXPECT_FALSE(plain->IsRelStereo());
}

// Only a fragment holds a biopolymer kind; a plain group answers none.
TEST_F(FixedCapabilitiesTest, OnlyAFragmentKeepsASequenceType)
{
    ZVGroup* group = page.MakeZVGroup(-1);
    BareFragment fragment(&page);
    // The same call is made on both objects. The group drops the value silently and answers 0, the
    // fragment returns what it was given.
    group->SetSequenceType(kZVXSeqType_Peptide3);
    fragment.SetSequenceType(kZVXSeqType_Peptide3);
    EXPECT_EQ(group->GetSequenceType(), 0);
    EXPECT_EQ(fragment.GetSequenceType(), kZVXSeqType_Peptide3);
}

}  // namespace

// Each kind answers to two codes, and the pairs follow no common mask: 3 goes with 0x203, but 4
// goes with 0x205 and 7 with 0x206. Comparing the low byte alone would be wrong, as 0x103, 0x104
// and 0x107 belong to none of the three.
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
        // The code is set directly on a fresh orbital for each row, so no answer can carry over
        // from the row before.
        orbital.orbitalType = c.type;
        EXPECT_EQ(orbital.IsPOrbital(), c.p) << c.type;
        EXPECT_EQ(orbital.IsSPOrbital(), c.sp) << c.type;
        EXPECT_EQ(orbital.IsDZ2Orbital(), c.dz2) << c.type;
    }
    // The biological shape base refuses flipping and distortion, uses a minor axis and keeps its
    // coordinates in the order in which they were drawn.
    TestGraphicOf<ZVBioShapeBase> shape(&page);
    EXPECT_FALSE(shape.CanFlip());
    EXPECT_FALSE(shape.CanDistort());
    EXPECT_TRUE(shape.UseMinorAxis());
    EXPECT_FALSE(shape.SwapCoordinatesWhenCreated());
}
