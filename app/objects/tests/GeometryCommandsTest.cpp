// The 3-D property dialogs (typed values, initial ranges, what they make) and commands (enable
// rules, selection order, chains put in bond order).

#include "AltGroupObject.h"
#include "ArrowServices.h"
#include "GeometryDialogs.h"
#include "GeometryObjects.h"
#include "GraphicObjectServices.h"

#include "AtomTestKit.h"
#include "CommandStash.h"
#include "ZvSelection.h"

#include "qkGeometry.h"

#include "compatTicks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

constexpr double kBond = 600;

// Puts fresh services into the shared slots for the length of one test. The destructor puts the
// earlier ones back, so tests that run later in the same process are not affected.
struct Slots {
    Slots()
    {
        // The slots must be emptied and their old contents kept before the three Install functions
        // run. In the other order the saved pointers would be this test's own services, and the
        // destructor would restore those.
        queries = ZvServices::Queries().Install(nullptr);
        arrows = ZvServices::Arrows().Install(nullptr);
        graphics = ZvServices::Graphics().Install(nullptr);
        InstallAltGroupServices();
        InstallArrowServices();
        InstallGraphicObjectServices();
    }
    ~Slots()
    {
        ZvServices::Queries().Install(queries);
        ZvServices::Arrows().Install(arrows);
        ZvServices::Graphics().Install(graphics);
        // Drops the fixed tick that Click and Lasso leave behind, so it does not carry over into
        // later tests.
        compat::SetTickCountForTesting(std::nullopt);
    }
    std::shared_ptr<ZvQueryService> queries;
    std::shared_ptr<ZvArrowService> arrows;
    std::shared_ptr<ZvGraphicService> graphics;
};

struct GeometryCommands : AtomPageTest {
    ZVAtom* At(double x, double y, double z = 0) { return page.MakeZVAtom(Point(x, y, z), nullptr, -1); }
    // Selects the objects one after the other, each at its own tick.
    void Click(const std::vector<ZVObject*>& objects)
    {
        for (ZVObject* o : objects) {
            // Counts up before use, so the first click is at tick 101 and no two clicks of a test
            // share a tick. The selection order is read from these differences.
            compat::SetTickCountForTesting(++ticks);
            o->SetLassoed(true);
        }
    }
    // Selects the objects in one stroke.
    void Lasso(const std::vector<ZVObject*>& objects)
    {
        // One tick for the whole group: the time of selection then says nothing about order, which
        // is the condition for the chain ordering tested below.
        compat::SetTickCountForTesting(++ticks);
        for (ZVObject* o : objects)
            o->SetLassoed(true);
    }
    std::uint32_t ticks = 100;
    // As a member of the derived fixture this is built after the base and destroyed before it, so
    // the earlier services are back in place by the time the base fixture is torn down.
    Slots slots;
};

TEST(GeometryValueText, ANumberWithAnOptionalPercentSignIsAValue)
{
    // Blanks may stand before the number and before the percent sign, and one sign may lead.
    for (const char* legal : {"50", "50%", "50 %", " 2.5", "-1", "+3"})
        EXPECT_TRUE(IsLegalPointValue(legal)) << legal;
    // A percent sign or blanks without a number do not count, nor does anything left over after
    // the number, such as a unit or a second percent sign.
    for (const char* illegal : {"", "%", "   ", "x5", "5 nm", "5%%", "+-5"})
        EXPECT_FALSE(IsLegalPointValue(illegal)) << illegal;
}

TEST_F(GeometryCommands, TheValueDialogMakesAPercentageADistanceOrAPointAlongANormal)
{
    ZVAtom* a = At(0, 0);
    ZVAtom* b = At(600, 0);
    struct Case {
        const char* text;
        // How many normals are selected along with the two atoms. With one, the percent sign no
        // longer matters: "50%" gives a distance of 50, where without a normal it gives the
        // fraction 0.5.
        int normals;
        ZVXGeometricFeature made;
        double value;
    } cases[] = {
        {"50%", 0, kZVXGeometricFeature_PointFromPointPointPercentage, 0.5},
        {"50 %", 0, kZVXGeometricFeature_PointFromPointPointPercentage, 0.5},
        {"50", 0, kZVXGeometricFeature_PointFromPointPointDistance, 50},
        {"50%", 1, kZVXGeometricFeature_PointFromPointNormalDistance, 50},
    };
    for (const Case& c : cases) {
        GeometryValueDialog dialog(&page, {a, b}, c.normals, "");
        dialog.SetValueText(c.text);
        ZVGeometry* made = dialog.CreateGeometry();
        ASSERT_NE(made, nullptr) << c.text;
        EXPECT_EQ(made->GetFeatureType(), c.made) << c.text;
        EXPECT_EQ(made->GetRelationValue(), c.value) << c.text;
        EXPECT_EQ(made->GetBasisObjects(), (std::vector<ZVObject*>{a, b}));
        EXPECT_EQ(made->GetColor(), ZVColor(RGBColor{65535, 0, 65535}));
    }
}

TEST_F(GeometryCommands, InitialRangesComeFromTheMeasuredFigure)
{
    // Right angle at the middle atom; one bond length apart (15 tenths of an angstrom).
    ZVAtom* a = At(600, 0);
    ZVAtom* b = At(0, 0);
    ZVAtom* c = At(0, 600);
    // The measured 90 degrees, less and plus 5.
    EXPECT_EQ(ConstraintAngleDialog(&page, {a, b, c}).GetRangeText(), "85-95");
    // 15 tenths less and plus 5 tenths gives 10 and 20 tenths, written without decimals.
    EXPECT_EQ(ConstraintDistanceDialog(&page, {a, b}).GetRangeText(), "1-2");
    // 3.04 angstroms: 2.5 to 3.5.
    EXPECT_EQ(ConstraintDistanceDialog(&page, {b, At(0, 3.04 / 1.523 * kBond + 1e-6)}).GetRangeText(), "2.5-3.5");
    // 2 degrees: the low end stops at 0.
    ZVAtom* near = At(600 * std::cos(2 * M_PI / 180), 600 * std::sin(2 * M_PI / 180));
    // 2 - 5 would be -3 and is raised to 0, while the high end stays 2 + 5 = 7.
    EXPECT_EQ(ConstraintAngleDialog(&page, {a, b, near}).GetRangeText(), "0-7");
    // A dihedral of -60 degrees rounds towards zero: 54 to 64.
    const double t = -60 * M_PI / 180;
    // The axis d1-d2 runs along x. d0 stands straight up in y, and d3 is the same offset turned
    // about the axis by t.
    ZVAtom* d0 = At(0, 600, 0);
    ZVAtom* d1 = At(0, 0, 0);
    ZVAtom* d2 = At(600, 0, 0);
    ZVAtom* d3 = At(600, 600 * std::cos(t), 600 * std::sin(t));
    // Confirms the signed angle first, so that the 54-64 below is down to the dialog's rounding
    // and not to misplaced atoms. The sign is dropped and 59, not 60, is the middle of the range.
    EXPECT_NEAR(qk::GetDihedral3D(d0->GetPos(), d1->GetPos(), d2->GetPos(), d3->GetPos()), t, 1e-9);
    EXPECT_EQ(ConstraintAngleDialog(&page, {d0, d1, d2, d3}).GetRangeText(), "54-64");
}

TEST_F(GeometryCommands, TheConstraintDialogsMakeTheirConstraintsFromTheirInitialValues)
{
    ZVAtom* a = At(0, 0);
    ZVAtom* b = At(600, 0);
    // Nothing is typed here, so the limits come from the initial text "1-2".
    ZVConstraint* distance = ConstraintDistanceDialog(&page, {a, b}).CreateDistance();
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->GetConstraintType(), kZVXConstraintType_Distance);
    EXPECT_EQ(distance->GetLowerValue(), 1);
    EXPECT_EQ(distance->GetUpperValue(), 2);
    EXPECT_EQ(distance->GetColor(), ZVColor(RGBColor{0, 65535, 0}));

    ZVConstraint* sphere = ConstraintExclusionDialog(&page, {a}).CreateExclusion();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->GetLowerValue(), 0);
    EXPECT_EQ(sphere->GetUpperValue(), 1);
    EXPECT_EQ(sphere->GetColor(), ZVColor(RGBColor{0, 65535, 65535}));

    // A typed range is taken as it reads, a single number as both ends.
    ConstraintAngleDialog angle(&page, {a, b, At(0, 600)});
    // The figure measures 45 degrees at b, so a 100 at both ends can come only from the typed
    // text.
    angle.SetRangeText("100");
    ZVConstraint* made = angle.CreateAngle();
    EXPECT_EQ(made->GetLowerValue(), 100);
    EXPECT_EQ(made->GetUpperValue(), 100);
}

// In these checks 1 is the answer for a selection that fits the command and 2 for one that does
// not.
TEST(GeometryEnableRules, CountsOfPointsLinesAndPlanesDecide)
{
    // (points, lines, planes): distance for a point and a plane or two points, not a point and
    // a line.
    EXPECT_EQ(EnableIf3DDistance(1, 0, 1), 1);
    EXPECT_EQ(EnableIf3DDistance(2, 0, 0), 1);
    EXPECT_EQ(EnableIf3DDistance(1, 1, 0), 2);
    // Two lines: a dihedral, not an angle.
    EXPECT_EQ(EnableIf3DAngle(0, 2, 0), 2);
    EXPECT_EQ(EnableIf3DDihedral(0, 2, 0), 1);
    EXPECT_EQ(EnableIf3DDihedral(4, 0, 0), 1);
    EXPECT_EQ(EnableIf3DDihedral(0, 0, 2), 1);
    // A point and a normal: a plane and a point; two points and a line: no plane.
    EXPECT_EQ(EnableIf3DPlane(1, 1), 1);
    EXPECT_EQ(EnableIf3DPlane(2, 1), 2);
    EXPECT_EQ(EnableIf3DPoint(1, 1, 1, 0), 1);
    EXPECT_EQ(EnableIf3DPoint(1, 1, 0, 0), 2);
    EXPECT_EQ(EnableIf3DCentroidOrLine(1), 2);
    EXPECT_EQ(EnableIf3DNormal(1, 0, 1), 1);
}

TEST_F(GeometryCommands, ObjectsClickedInTurnKeepTheOrderOfTheClicks)
{
    ZVAtom* a = At(0, 0);
    ZVAtom* b = At(600, 0);
    // b is clicked first although a was made first, so the expected order {b, a} cannot come from
    // the order of creation.
    Click({b, a});
    DoMakeDistance(page.LassoedOnly());
    ASSERT_EQ(page.Constraints().size(), 1u);
    EXPECT_EQ(page.Constraints().back()->GetBasisObjects(), (std::vector<ZVObject*>{b, a}));
    // The new constraint is selected as its first basis object was, and the atoms no longer.
    EXPECT_TRUE(page.Constraints().back()->IsAnythingLassoed());
    EXPECT_FALSE(a->IsAnythingLassoed());

    // The new constraint is still selected and would otherwise be part of the next command's
    // selection.
    page.NothingLassoed();
    Click({a, b});
    DoMakeLine(page.LassoedOnly());
    ASSERT_EQ(page.Geometries().size(), 1u);
    EXPECT_EQ(page.Geometries().back()->GetBasisObjects(), (std::vector<ZVObject*>{a, b}));
    EXPECT_EQ(page.Geometries().back()->GetColor(), ZVColor(RGBColor{0, 0, 65535}));
}

TEST_F(GeometryCommands, APlaneFromFourPointsGetsTheInitialDeviation)
{
    ZVAtom* a = At(0, 0);
    ZVAtom* b = At(600, 0);
    ZVAtom* c = At(0, 600);
    // Lifted 10 units out of the plane of the other three, so the four points are not exactly
    // coplanar.
    ZVAtom* d = At(600, 600, 10);
    Lasso({a, b, c, d});
    DoMakePlane(page.LassoedOnly());
    ASSERT_EQ(page.Geometries().size(), 1u);
    ZVGeometry* plane = page.Geometries().front();
    EXPECT_EQ(plane->GetFeatureType(), kZVXGeometricFeature_PlaneFromPoints);
    EXPECT_EQ(plane->GetRelationValue(), 0.5);
    EXPECT_EQ(plane->GetColor(), ZVColor(RGBColor{65535, 0, 0}));
    // An unfit selection makes nothing.
    page.NothingLassoed();
    Lasso({a});
    DoMakePlane(page.LassoedOnly());
    // Still only the plane made above.
    EXPECT_EQ(page.Geometries().size(), 1u);
}

TEST_F(GeometryCommands, AChainSelectedTogetherIsPutInBondOrder)
{
    ZVAtom* a = At(0, 0);
    ZVAtom* b = At(600, 0);
    ZVAtom* c = At(1200, 0);
    Bond(a, b);
    Bond(b, c);
    Lasso({a, b, c});
    // Deliberately not in bond order: the middle atom comes first.
    std::vector<ZVObject*> list{b, c, a};
    EXPECT_TRUE(TryToOrderLinearlyBondedAtoms(list, 3));
    // The chain is read from c, the end that comes before a in the list passed in.
    EXPECT_EQ(list, (std::vector<ZVObject*>{c, b, a}));

    // Picked one by one: the order stays.
    page.NothingLassoed();
    Click({b, c, a});
    list = {b, c, a};
    // The clicks have different ticks, so the user's order wins: the function returns false and
    // leaves the list alone.
    EXPECT_FALSE(TryToOrderLinearlyBondedAtoms(list, 3));
    EXPECT_EQ(list, (std::vector<ZVObject*>{b, c, a}));

    // A branch has no chain order.
    ZVAtom* d = At(600, 600);
    // b now has three neighbours, a, c and d, so the four atoms cannot be read as one line.
    Bond(b, d);
    page.NothingLassoed();
    Lasso({a, b, c, d});
    list = {a, b, c, d};
    EXPECT_FALSE(TryToOrderLinearlyBondedAtoms(list, 4));

    // The angle command measures at the middle atom whatever order the atoms come in.
    page.NothingLassoed();
    // b is named first here, yet it must end up second in the basis, because the angle is measured
    // there.
    Lasso({b, c, a});
    DoMakeAngle(page.LassoedOnly());
    ASSERT_FALSE(page.Constraints().empty());
    EXPECT_EQ(page.Constraints().back()->GetBasisObjects()[1], b);
}

TEST_F(GeometryCommands, TheCommandsAreRegisteredUnderTheirNumbersAndRunOnTheSelection)
{
    // Must come before the lookups, which find handlers by number in the shared stash.
    RegisterGeometryCommands();
    // The numbers do not follow the order of the list, so each pair has to be kept together when a
    // command is added or changed.
    const std::pair<CommandNumber, const char*> names[] = {
        {1144, "add3DProperty_Point"},  {1145, "add3DProperty_Centroid"}, {1140, "add3DProperty_Line"},
        {1143, "add3DProperty_Normal"}, {1141, "add3DProperty_Plane"},    {1139, "add3DProperty_Distance"},
        {1137, "add3DProperty_Angle"},  {1138, "add3DProperty_Dihedral"}, {1142, "add3DProperty_ExclusionSphere"},
    };
    for (const auto& [number, name] : names) {
        const CommandHandler* handler = CommandStash::Instance().GetHandler(number);
        // Stops the test here, since the next check dereferences the handler.
        ASSERT_NE(handler, nullptr) << name;
        EXPECT_EQ(handler->GetName(), name);
    }
    ZVAtom* a = At(0, 0);
    Lasso({a});
    // Goes through the registered handler instead of calling the function directly, which shows
    // that the number leads to the right action. One atom is enough for an exclusion sphere.
    CommandStash::Instance().GetHandler(1142)->Execute(page.LassoedOnly());
    ASSERT_EQ(page.Constraints().size(), 1u);
    EXPECT_EQ(page.Constraints().front()->GetConstraintType(), kZVXConstraintType_ExclusionSphere);
}

}  // namespace
