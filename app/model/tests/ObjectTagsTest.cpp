#include "AppModelTestBed.h"

#include "BondDirections.h"
#include "ObjectTags.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

using namespace testbed;

namespace {

constexpr double kPi = std::numbers::pi;

struct TagTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();

    TagTest() { TestTag::Alive() = 0; }

    // A tag of the kind attached to the owner, showing its text, valid and with a box of the size
    // whose top left is its position.
    template <class Owner>
    TestTag* Tag(Owner& owner, const std::string& kind, const std::string& text, double width = 20, double height = 10,
                 Point at = {})
    {
        TestTag* tag = TestTag::Attach(owner, kind, text);
        tag->position = at;
        tag->bounds = {at.y, at.x, at.y + height, at.x + width};
        tag->Validate();
        return tag;
    }
    static std::array<double, 4> Sides(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }
    static CaptionStyleElement Run(std::int32_t start, double size = 150)
    {
        CaptionStyleElement run;
        run.start = start;
        run.size = size;
        return run;
    }
};

// ---- texts ----

TEST_F(TagTest, ANewTextIsNeededForAMissingHiddenInvalidOrDifferentTag)
{
    auto* object = Make<TestObject>(page);
    TestTag* tag = Tag(*object, "number", "7");
    EXPECT_TRUE(NewTagTextNeeded(nullptr, "7"));
    EXPECT_FALSE(NewTagTextNeeded(tag, "7"));
    EXPECT_TRUE(NewTagTextNeeded(tag, "8"));
    tag->SetVisible(false);
    EXPECT_TRUE(NewTagTextNeeded(tag, "7"));
    tag->SetVisible(true);
    tag->Invalidate();
    EXPECT_TRUE(NewTagTextNeeded(tag, "7"));
}

TEST_F(TagTest, ANewTagTakesItsFirstRunFromTheLabelSettingsAndTheOwnersColour)
{
    const ZVColor red(RGBColor{0xFFFF, 0, 0});
    auto* object = Make<TestObject>(page);
    object->colour = red;
    document.Settings()[kZVXProp_LabelStyleFace] = ZVVariant(0x61);  // bold with sub- and superscript
    document.undoSteps.clear();

    ZVObjectTag* made = NewTagText(object, nullptr, "number", "12");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(object->GetTag("number"), made);
    EXPECT_EQ(made->GetOwner(), object);
    EXPECT_TRUE(made->IsVisible());
    EXPECT_EQ(made->GetText(), "12");
    auto* tag = static_cast<TestTag*>(made);
    EXPECT_EQ(tag->justification, 0);
    EXPECT_EQ(tag->wrapWidth, 0);
    EXPECT_EQ(tag->lineHeight, 0);
    ASSERT_EQ(tag->styles.size(), 1u);
    EXPECT_EQ(tag->styles[0].start, 0);
    EXPECT_EQ(tag->styles[0].font, 21);
    EXPECT_EQ(tag->styles[0].size, 150);  // three quarters of the label size of 200
    EXPECT_EQ(tag->styles[0].face, 0x01);
    EXPECT_EQ(tag->styles[0].color, red);
    EXPECT_EQ(tag->insertMasks, std::vector<unsigned char>{255});
    // The attachment is recorded, joining the latest step; the resetter is gone afterwards.
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{251});
    EXPECT_EQ(document.undoResetDepth, 0);
}

TEST_F(TagTest, AnEmptyTextRemovesOnlyAVisibleTag)
{
    auto* object = Make<TestObject>(page);
    EXPECT_EQ(NewTagText(object, nullptr, "number", ""), nullptr);
    EXPECT_EQ(services.factories->tagsMade, 0);

    TestTag* hidden = Tag(*object, "number", "3");
    hidden->SetVisible(false);
    EXPECT_EQ(NewTagText(object, hidden, "number", ""), nullptr);
    EXPECT_EQ(object->GetTag("number"), hidden);

    hidden->SetVisible(true);
    EXPECT_EQ(NewTagText(object, hidden, "number", ""), nullptr);
    EXPECT_EQ(object->GetTag("number"), nullptr);
    EXPECT_EQ(TestTag::Alive(), 1);  // kept by the undo step of its removal
    document.undoSteps.clear();
    EXPECT_EQ(TestTag::Alive(), 0);
}

TEST_F(TagTest, TheCaptionBeingEditedIsNeverTouched)
{
    auto* object = Make<TestObject>(page);
    TestTag* tag = Tag(*object, "number", "3");
    page.SetEditedText(tag, nullptr);
    EXPECT_EQ(NewTagText(object, tag, "number", ""), tag);
    EXPECT_EQ(NewTagText(object, tag, "number", "45"), tag);
    EXPECT_EQ(tag->text, "3");
    EXPECT_EQ(object->GetTag("number"), tag);
    page.SetEditedText(nullptr, nullptr);
}

// A text of another length drops the runs that would start at or beyond its end; the first run
// always stays.
TEST_F(TagTest, ShorteningATextDropsTheRunsBeyondItsEnd)
{
    struct Case {
        std::string text;
        std::vector<std::int32_t> starts;
    };
    const Case cases[] = {
        {"abc", {0, 2}},         {"ab", {0}},           {"", {0, 2, 4}},  // removes the tag; runs untouched
        {"abcdefgh", {0, 2, 4}}, {"abcdef", {0, 2, 4}},  // the same length
    };
    for (const Case& c : cases) {
        auto* object = Make<TestObject>(page);
        TestTag* tag = Tag(*object, "number", "abcdef");
        tag->styles = {Run(0), Run(2), Run(4)};
        NewTagText(object, tag, "number", c.text);
        std::vector<std::int32_t> starts;
        for (const CaptionStyleElement& run : tag->styles)
            starts.push_back(run.start);
        EXPECT_EQ(starts, c.starts) << c.text;
    }
}

// ---- directions and rectangles ----

TEST_F(TagTest, TheTagDirectionIsTheGivenAngleOrTheWidestGap)
{
    double angle = -kPi / 2;
    EXPECT_DOUBLE_EQ(GetTagTheta({}, &angle, nullptr, nullptr), 3 * kPi / 2);
    angle = 7;  // beyond a turn: as given
    EXPECT_DOUBLE_EQ(GetTagTheta({}, &angle, nullptr, nullptr), 7);
    EXPECT_EQ(GetTagTheta({}, nullptr, nullptr, nullptr), 0);
    std::vector<double> angles{0, kPi};
    EXPECT_DOUBLE_EQ(GetTagTheta({}, nullptr, &angles, nullptr), 3 * kPi / 2);
    EXPECT_EQ(angles.size(), 2u);  // the caller's list is left alone

    // A text straight below the centre leaves the gap round the top.
    auto* object = Make<TestObject>(page);
    TestTag* below = Tag(*object, "number", "1", 20, 10, {-10, 50, 0});
    std::vector<ZVText*> placed{below};
    EXPECT_NEAR(GetTagTheta({0, 0, 0}, nullptr, nullptr, &placed), 3 * kPi / 2, 1e-12);
}

TEST_F(TagTest, TheTagRectangleStandsFivePointsOutsideInItsDirection)
{
    auto* object = Make<TestObject>(page);
    services.textLayout->capHeight = 100;
    const Rect r = object->GetTagRect(60, Rect{0, 0, 100, 100}, 0);
    EXPECT_DOUBLE_EQ(r.top, -20);
    EXPECT_DOUBLE_EQ(r.left, 200);
    EXPECT_DOUBLE_EQ(r.bottom, 120);
    EXPECT_DOUBLE_EQ(r.right, 260);
    ASSERT_EQ(services.textLayout->capHeightRequests.size(), 1u);
    EXPECT_EQ(services.textLayout->capHeightRequests[0].font, 21);
    EXPECT_EQ(services.textLayout->capHeightRequests[0].size, 150);
    EXPECT_EQ(services.textLayout->capHeightRequests[0].face, 96 & 0x9F);

    const Rect below = object->GetTagRect(60, Rect{0, 0, 100, 100}, kPi / 2);
    EXPECT_NEAR((below.left + below.right) / 2, 50, 1e-9);
    EXPECT_NEAR(below.top, 100 + 5 * kScreenScale, 1e-9);
}

// The widest free direction round a point: {angles, avoid, io in} -> direction, io out.
TEST(FindLargestAngleAroundPoint, ChoosesTheMiddleOfTheWidestGap)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> angles;
        std::vector<double> avoid;
        std::optional<double> io;
        double expected;
        std::optional<double> ioAfter;
    };
    const Case cases[] = {
        {"two thirds", {0, 2 * kPi / 3}, {}, 10.0, 4 * kPi / 3, 4 * kPi / 3},
        {"up wins a tie", {kPi, 0}, {}, std::nullopt, 3 * kPi / 2, std::nullopt},
        {"avoiding down", {0, kPi}, {kPi / 2}, std::nullopt, 3 * kPi / 2, std::nullopt},
        {"avoiding up", {0, kPi}, {3 * kPi / 2}, std::nullopt, kPi / 2, std::nullopt},
        {"one direction with io", {0}, {}, 1.0, 1.0, 2 * kPi},
        {"none", {}, {}, 1.0, 0, 1.0},
        {"not finite dropped", {nan, 0, kPi}, {}, std::nullopt, 3 * kPi / 2, std::nullopt},
        // Two equal gaps, to the right and to the left: a horizontal best is not given up.
        {"right before left", {-kPi / 2, kPi / 2}, {}, std::nullopt, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<double> angles = c.angles;
        double io = c.io.value_or(0);
        const double found =
            FindLargestAngleAroundPoint(c.io ? &io : nullptr, angles, c.avoid.empty() ? nullptr : &c.avoid);
        EXPECT_NEAR(found, c.expected, 1e-12) << c.name;
        if (c.ioAfter) {
            EXPECT_NEAR(io, *c.ioAfter, 1e-12) << c.name;
        }
    }
}

// ---- placement ----

struct PlacementTest : TagTest {
    TestObject* owner = nullptr;
    PlacementTest()
    {
        // A tag box of the cap height and two points is 140 high, as the tags below.
        services.textLayout->capHeight = 100;
        owner = Make<TestObject>(page);
        owner->position = {50, 50, 0};
        owner->bounds = {40, 40, 60, 60};
    }
};

TEST_F(PlacementTest, AutomaticTagsAroundAPointAvoidEachOther)
{
    TestTag* first = Tag(*owner, "number", "1", 20, 140);
    TestTag* second = Tag(*owner, "stereo", "R", 20, 140);
    PositionOtherTagsNearPoint(owner, owner->position, {first, second}, nullptr);
    // The first goes right of the bounds, five points out; its corners leave the left free.
    const double out = 10 + 10 + 5 * kScreenScale;
    EXPECT_NEAR(first->bounds.left, 50 + out - 10, 1e-9);
    EXPECT_NEAR(first->bounds.top, -20, 1e-9);
    EXPECT_NEAR(second->bounds.left, 50 - out - 10, 1e-9);
    EXPECT_NEAR(second->bounds.top, -20, 1e-9);

    // Given directions count too: with the right taken, the first goes left.
    first->SetPos({0, 0, 0});
    std::vector<double> angles{-0.1, 0.1};
    PositionOtherTagsNearPoint(owner, owner->position, {first}, &angles);
    EXPECT_NEAR(first->bounds.left, 50 - out - 10, 1e-9);
}

TEST_F(PlacementTest, ATagOutsideItsBoxIsPlacedWithTheBoxGrownAboutItsPosition)
{
    TestTag* tag = Tag(*owner, "number", "1", 20, 140);
    tag->position = {30, 70, 0};  // 10 right of its box, half way down
    PositionOtherTagsNearPoint(owner, owner->position, {tag}, nullptr);
    // The box counts as 40 wide (-10 to 30), so the tag's rectangle starts at 50 + 10 + 20 + 100 - 20.
    EXPECT_NEAR(tag->position.x, 160 + 30 + 10, 1e-9);
    EXPECT_NEAR(tag->position.y, -20 + 70, 1e-9);
}

TEST_F(PlacementTest, FixedTagsGoWhereTheirPositioningSays)
{
    TestTag* angled = Tag(*owner, "a", "1", 20, 140);
    angled->positioning = kPositioningAngle;
    angled->positioningAngle = kPi / 2;
    TestTag* absolute = Tag(*owner, "b", "2");
    absolute->positioning = kPositioningAbsolute;
    absolute->positioningOffset = {300, 400, 0};
    TestTag* offset = Tag(*owner, "c", "3");
    offset->positioning = kPositioningOffset;
    offset->positioningOffset = {5, -5, 0};
    PositionOtherTagsNearPoint(owner, {100, 100, 0}, {angled, absolute, offset}, nullptr);
    EXPECT_NEAR(angled->bounds.left, 40, 1e-9);  // centred below the bounds
    EXPECT_NEAR(angled->bounds.top, 60 + 5 * kScreenScale, 1e-9);
    EXPECT_EQ(absolute->position, Point(300, 400, 0));
    EXPECT_EQ(offset->position, Point(105, 95, 0));

    // Along a line, an offset is taken from the owner's position.
    PositionOtherTagsNearLine(owner, {0, 0, 0}, {100, 0, 0}, {0, 1, 0}, {offset});
    EXPECT_EQ(offset->position, Point(55, 45, 0));
}

// The side of the anchor a tag goes to follows the offset; ties between right and below go right.
TEST_F(PlacementTest, ATagBesideALineStandsOnTheSideOfItsOffset)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* side;
        Point offset;
        Rect expected;  // the tag's box (20 wide, 10 high) afterwards
    };
    // The anchor is the middle of (0, 0)-(100, 0) moved by the offset.
    const Case cases[] = {
        {"right", {10, 0, 0}, {-5, 60, 5, 80}},
        {"below", {0, 10, 0}, {10, 40, 20, 60}},
        {"left", {-10, 0, 0}, {-5, 20, 5, 40}},
        {"above", {0, -10, 0}, {-20, 40, -10, 60}},
        {"tie right and below", {5, 5, 0}, {0, 55, 10, 75}},
        {"not finite", {nan, 0, 0}, {7, 7, 17, 27}},
    };
    for (const Case& c : cases) {
        TestTag* tag = Tag(*owner, c.side, "x", 20, 10, {7, 7, 0});
        PositionTagNearLine(tag, {0, 0, 0}, {100, 0, 0}, 0.5, c.offset);
        EXPECT_EQ(Sides(tag->bounds), Sides(c.expected)) << c.side;
    }
}

TEST_F(PlacementTest, AutomaticTagsAlongALineStandInTheOrderOfTheirKinds)
{
    std::vector<ZVObjectTag*> tags;
    for (const char* kind : {"query", "distance", "marker"}) {
        TestTag* tag = Tag(*owner, kind, kind);
        tag->styles = {Run(0, 20)};
        tags.push_back(tag);
    }
    PositionOtherTagsNearLine(owner, {0, 0, 0}, {300, 0, 0}, {0, 1, 0}, tags);
    // Below the line, ten units off (half the first run's size), centred at 1/3, 2/3 and the end.
    const std::map<std::string, double> centres = {{"distance", 100}, {"marker", 200}, {"query", 300}};
    for (ZVObjectTag* tag : tags) {
        const Rect b = static_cast<TestTag*>(tag)->bounds;
        EXPECT_NEAR((b.left + b.right) / 2, centres.at(tag->GetName()), 1e-9) << tag->GetName();
        EXPECT_NEAR(b.top, 10, 1e-9) << tag->GetName();
    }
}

// ---- tags of fitted geometries and constraints ----

struct ComputedTagTest : TagTest {
    std::vector<ZVObject*> Basis(int count)
    {
        std::vector<ZVObject*> basis;
        for (int i = 0; i < count; ++i)
            basis.push_back(Make<TestObject>(page));
        return basis;
    }
    static std::string TextOf(const ZVObject& owner, const std::string& kind)
    {
        const ZVObjectTag* tag = owner.GetTag(kind);
        return tag ? tag->GetText() : "<none>";
    }
};

TEST_F(ComputedTagTest, ConstraintsShowTheirRangeAndUnit)
{
    struct Case {
        double lower, upper;
        std::string distance;
    };
    const Case cases[] = {
        {1.5, 2, "1.5-2 \x81"},
        {-2, -1, "-2 - -1 \x81"},
        {3, 3, "3 \x81"},
    };
    for (const Case& c : cases) {
        auto* distance = Make<TestDistanceConstraint>(page);
        distance->basis = Basis(2);
        distance->lower = c.lower;
        distance->upper = c.upper;
        distance->CalcTags();
        EXPECT_EQ(TextOf(*distance, "distance"), c.distance);
    }

    auto* angle = Make<TestAngleConstraint>(page);
    angle->lower = angle->upper = 90;
    angle->CalcTags();
    EXPECT_EQ(TextOf(*angle, "angle"), "90 \xA1");

    auto* sphere = Make<TestSphereConstraint>(page);
    sphere->lower = 1;
    sphere->upper = 4;
    sphere->CalcTags();
    EXPECT_EQ(TextOf(*sphere, "distance"), "1-4 \x81");

    // A distance over three objects is not brought up to date.
    auto* three = Make<TestDistanceConstraint>(page);
    three->basis = Basis(3);
    three->lower = three->upper = 2;
    three->CalcTags();
    EXPECT_EQ(three->GetTag("distance"), nullptr);
    // Computing tags records no undo.
    EXPECT_TRUE(std::none_of(document.undoSteps.begin(), document.undoSteps.end(),
                             [](const auto& step) { return step->GetLabel() == kUndoLabelTags; }));
}

TEST_F(ComputedTagTest, ADistanceTagStandsBesideTheMeasuredSegment)
{
    services.textLayout->capHeight = 100;
    auto* distance = Make<TestDistanceConstraint>(page);
    distance->basis = Basis(2);
    distance->point1 = {0, 0, 0};
    distance->point2 = {200, 0, 0};
    distance->lower = distance->upper = 2;
    // Round the midpoint a square of half-side the larger of the line width (20) and the
    // tolerance (5 pixels, of 20 units at first).
    for (const double factor : {20.0, 1.0}) {
        page.GetScale()->scale = factor;
        const double half = std::max(20.0, 5 * factor);
        const Rect right = distance->GetTagRect("", 30, nullptr, nullptr, nullptr);
        EXPECT_NEAR((right.left + right.right) / 2, 100 + half + 15 + 5 * kScreenScale, 1e-9);
        EXPECT_NEAR((right.top + right.bottom) / 2, 0, 1e-9);
    }

    distance->CalcTags();
    // Both ways along the segment are taken; of the two free sides, up wins. The new tag's box
    // (10 square at its position) goes centred above, five points beyond the square.
    auto* tag = static_cast<TestTag*>(distance->GetTag("distance"));
    ASSERT_NE(tag, nullptr);
    EXPECT_NEAR(tag->position.x, 95, 1e-9);
    EXPECT_NEAR(tag->position.y, -(20 + 140 + 5 * kScreenScale), 1e-9);
}

TEST_F(ComputedTagTest, FittedLinesShowTheirDeviationFromThreePointsOn)
{
    auto* line = Make<TestFittedLine>(page);
    line->end1 = {0, 0, 0};
    line->end2 = {100, 0, 0};
    line->rms = 0.25;
    line->basis = Basis(2);
    line->CalcTags();
    EXPECT_EQ(line->GetTag("deviation"), nullptr);

    line->basis = Basis(3);
    line->CalcTags();
    auto* tag = static_cast<TestTag*>(line->GetTag("deviation"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->text, "0.25 RMS");
    // Beside the second end, on the normal's side (above), half the run's size (75) away: the
    // tag's box (10 square at its position) stands with its bottom centre there.
    EXPECT_NEAR(tag->position.x, 95, 1e-9);
    EXPECT_NEAR(tag->position.y, -85, 1e-9);

    // Back to two points: the visible tag goes (undo is not recorded while tags are computed).
    line->basis = Basis(2);
    line->CalcTags();
    EXPECT_EQ(line->GetTag("deviation"), nullptr);
    EXPECT_EQ(TestTag::Alive(), 0);
}

TEST_F(ComputedTagTest, ALineOfNoLengthLeavesItsTagsInPlace)
{
    auto* line = Make<TestFittedLine>(page);
    line->end1 = line->end2 = {40, 40, 0};
    line->basis = Basis(3);
    TestTag* other = Tag(*line, "marker", "m", 20, 10, {5, 5, 0});
    line->CalcTags();
    auto* deviation = static_cast<TestTag*>(line->GetTag("deviation"));
    ASSERT_NE(deviation, nullptr);
    EXPECT_EQ(deviation->position, Point());
    EXPECT_EQ(other->position, Point(5, 5, 0));
}

TEST_F(ComputedTagTest, FittedPlanesShowTheirDeviationFromFourPointsOn)
{
    auto* plane = Make<TestFittedPlane>(page);
    plane->corners = {Point(0, 0, 0), Point(100, 0, 0), Point(100, 100, 0), Point(0, 100, 0)};
    plane->rms = 1.5;
    plane->basis = Basis(3);
    TestTag* other = Tag(*plane, "marker", "m", 20, 10, {5, 5, 0});
    plane->CalcTags();
    EXPECT_EQ(plane->GetTag("deviation"), nullptr);
    EXPECT_EQ(other->position, Point(5, 5, 0));  // without a deviation the others stay

    plane->basis = Basis(4);
    plane->CalcTags();
    auto* tag = static_cast<TestTag*>(plane->GetTag("deviation"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->text, "1.5 RMS");
    // Placed above the second of the two corners kept, (100, 0).
    EXPECT_NEAR(tag->position.x, 95, 1e-9);
    EXPECT_NEAR(tag->position.y, -85, 1e-9);
    EXPECT_NE(other->position, Point(5, 5, 0));
}

// ---- attaching and removing with undo ----

TEST_F(TagTest, RemovingATagDeletesItOrHandsItToTheUndoStep)
{
    auto* object = Make<TestObject>(page);
    TestTag* tag = Tag(*object, "number", "1");
    {
        UndoDisabler noUndo(&document);
        object->RemoveTag(tag);
    }
    EXPECT_EQ(TestTag::Alive(), 0);
    EXPECT_TRUE(object->GetTags().empty());

    tag = Tag(*object, "number", "1");
    document.undoSteps.clear();
    object->RemoveTag(tag);
    EXPECT_EQ(TestTag::Alive(), 1);
    EXPECT_EQ(tag->GetOwner(), nullptr);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{251});
    object->RemoveTag(tag);  // no longer the object's: nothing
    EXPECT_EQ(document.undoSteps.size(), 1u);

    // Undo puts it back; the step that would take it out again does not own it.
    tag->SetDeleted(true);
    document.PerformUndoSteps();
    EXPECT_EQ(object->GetTag("number"), tag);
    EXPECT_EQ(tag->GetOwner(), object);
    EXPECT_FALSE(tag->IsDeleted());
    document.undoSteps.clear();
    EXPECT_EQ(TestTag::Alive(), 1);
}

// A removed tag belongs to the step that can put it back: discarding that step deletes it.
TEST_F(TagTest, DiscardedStepsDeleteTheDetachedTagsTheyHold)
{
    auto* object = Make<TestObject>(page);
    TestTag* tag = Tag(*object, "number", "1");
    document.undoSteps.clear();
    object->RemoveTag(tag);
    document.undoSteps.clear();
    EXPECT_EQ(TestTag::Alive(), 0);

    // Undoing an insertion detaches the tag; the redo step then holds it.
    auto* added = new TestTag(&page, "marker");
    object->SetTag("marker", added, true);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{251});
    document.PerformUndoSteps();
    EXPECT_TRUE(object->GetTags().empty());
    EXPECT_EQ(TestTag::Alive(), 1);
    document.PerformUndoSteps();  // redo: back on the object
    EXPECT_EQ(object->GetTag("marker"), added);
    document.PerformUndoSteps();  // undo again, then forget it
    document.undoSteps.clear();
    EXPECT_EQ(TestTag::Alive(), 0);
}

TEST_F(TagTest, ReplacingATagKeepsTheOldOneInTheUndoStep)
{
    auto* object = Make<TestObject>(page);
    TestTag* old = Tag(*object, "number", "1");
    document.undoSteps.clear();
    auto* replacement = new TestTag(&page, "number");
    object->SetTag("number", replacement, false);
    EXPECT_EQ(object->GetTag("number"), replacement);
    EXPECT_EQ(object->GetTags().size(), 1u);
    ASSERT_EQ(document.undoSteps.size(), 1u);
    auto* step = dynamic_cast<UndoAssignTag*>(document.undoSteps[0].get());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetLabel(), 251);
    EXPECT_EQ(step->GetHeldTag(), old);
    EXPECT_EQ(old->GetOwner(), nullptr);

    // Undo puts the old tag back and the next step holds the replacement.
    document.PerformUndoSteps();
    EXPECT_EQ(object->GetTag("number"), old);
    EXPECT_EQ(old->GetOwner(), object);
    ASSERT_EQ(document.undoSteps.size(), 1u);
    EXPECT_EQ(static_cast<UndoAssignTag*>(document.undoSteps[0].get())->GetHeldTag(), replacement);
    EXPECT_EQ(TestTag::Alive(), 2);
    document.undoSteps.clear();
    EXPECT_EQ(TestTag::Alive(), 1);

    // Without undo the replaced tag is deleted at once.
    {
        UndoDisabler noUndo(&document);
        object->SetTag("number", new TestTag(&page, "number"), false);
    }
    EXPECT_EQ(TestTag::Alive(), 1);
    // Setting the tag that is there replaces nothing.
    ZVObjectTag* present = object->GetTag("number");
    object->SetTag("number", present, false);
    EXPECT_EQ(object->GetTag("number"), present);
    document.undoSteps.clear();
    EXPECT_EQ(TestTag::Alive(), 1);
}

// Taking an atom's number tag away clears its number text while numbers show, except in undo.
TEST_F(TagTest, RemovingTheNumberTagClearsTheAtomNumber)
{
    for (const bool replaying : {false, true}) {
        auto* atom = Make<TestAtom>(page);
        atom->takesAllSettings = true;
        atom->SetDrawSetting(kZVXProp_ShowAtomNumber, ZVVariant(true));
        atom->atomNum = "5";
        Tag(*atom, "number", "5");
        document.SetReplayingUndo(replaying);
        atom->SetTag("number", nullptr, false);
        document.SetReplayingUndo(false);
        EXPECT_EQ(atom->GetTag("number"), nullptr);
        EXPECT_EQ(atom->atomNum, replaying ? "5" : "") << replaying;
    }
}

}  // namespace
