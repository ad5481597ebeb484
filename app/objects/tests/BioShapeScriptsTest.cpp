// The shape-script interpreter: numbers, variables and the parameters that override them, the
// drawing words and their points, handles, and the outline helpers.

#include "BioShapeScripts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct ScriptRun {
    std::vector<ShapeDescr> outlines;
    std::vector<ZVPControl> controls;
};

ScriptRun Interpret(const std::string& script, const std::vector<ZVPParam>& params = {},
                    const ParamProvider* provider = nullptr)
{
    ScriptRun run;
    ProcessAlgorithm(script.c_str(), params, run.outlines, run.controls, provider);
    return run;
}

void ExpectPoints(const ShapeDescr& outline, const std::vector<std::pair<double, double>>& expected)
{
    ASSERT_EQ(outline.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(outline.points[i].x, expected[i].first, 1e-9) << "point " << i;
        EXPECT_NEAR(outline.points[i].y, expected[i].second, 1e-9) << "point " << i;
        EXPECT_EQ(outline.points[i].z, 0) << "point " << i;
    }
}

// The start point of the one outline a script makes.
BioPoint Start(const std::string& script)
{
    ScriptRun run = Interpret(script);
    EXPECT_EQ(run.outlines.size(), 1u) << script;
    return run.outlines.empty() ? BioPoint() : run.outlines[0].points[0];
}

TEST(ShapeScripts, ArithmeticWordsAndTokens)
{
    struct Case {
        const char* script;
        double x;
        double y;
    } cases[] = {
        {"7 3 sub 2 8 add moveto", 4, 10},
        {"6 4 mul 9 3 div moveto", 24, 3},
        {"30 sin 60 cos moveto", 0.5, 0.5},
        {"45 tan 0 neg moveto", 1, 0},
        {"3 4 dist 16 sqrt moveto", 5, 4},
        {"3 4 sinxy 3 4 cosxy moveto", 0.8, 0.6},
        // Leading-decimal conversion: trailing garbage is ignored; a bare sign is 0.
        {"1.5xyz -2 moveto", 1.5, -2},
        {"5 -x moveto", 5, 0},
        {"+ 9 moveto", 0, 9},
        // A leading point is no number: it names a variable taking the top of the stack.
        {"7 .5 3 moveto", 0, 3},
        {"7 .5 .5 .5 moveto", 7, 7},
        // A tab is part of a token: "w\t1" is one name, "1\tw" one number.
        {"4 w\t1 w\t1 w\t1 moveto", 4, 4},
        {"1\tw 2 moveto", 1, 2},
        // Missing operands read as 0.
        {"moveto", 0, 0},
    };
    for (const Case& c : cases) {
        const BioPoint p = Start(c.script);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.script;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.script;
    }
}

TEST(ShapeScripts, ParametersOverrideTheFirstVariablesAndTheProviderKeepsThemOrdered)
{
    const std::vector<ZVPParam> params{ZVPParam(700, 0, 1e100), ZVPParam(300, 0, 1e100)};
    const std::string script = "500 a 1000 b 9 c a b moveto c 0 moveto";
    ScriptRun plain = Interpret(script, params);
    ASSERT_EQ(plain.outlines.size(), 2u);
    ExpectPoints(plain.outlines[0], {{700, 300}});
    ExpectPoints(plain.outlines[1], {{9, 0}});  // no parameter: the script's default

    BioShape1SubstrateEnzymeParamProvider provider;
    ScriptRun ordered = Interpret(script, params, &provider);
    ExpectPoints(ordered.outlines[0], {{300, 700}});
    // Without parameters the defaults hold.
    ExpectPoints(Interpret(script).outlines[0], {{500, 1000}});
}

TEST(ShapeScripts, DrawingWordsAppendTheirSegments)
{
    struct Case {
        const char* script;
        std::vector<std::pair<double, double>> points;
    } cases[] = {
        // Drawing before any moveto starts at the origin.
        {"1 2 lineto", {{0, 0}, {0, 0}, {1, 2}, {1, 2}}},
        {"5 5 moveto 1 2 line 3 hline -4 vline",
         {{5, 5}, {5, 5}, {6, 7}, {6, 7}, {6, 7}, {9, 7}, {9, 7}, {9, 7}, {9, 3}, {9, 3}}},
        {"1 1 moveto 1 0 2 1 3 1 curve", {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"1 1 moveto 1 0 2 1 3 1 curveto", {{1, 1}, {1, 0}, {2, 1}, {3, 1}}},
        {"0 0 moveto 10 20 gxcurve", {{0, 0}, {5, 0}, {10, 10}, {10, 20}}},
        {"2 2 moveto 10 20 gycurveto", {{2, 2}, {2, 11}, {6, 20}, {10, 20}}},
        {"0 0 moveto 1 0 1 1 2 1 curveto finishx", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {-1, 1}, {-1, 0}, {0, 0}}},
        {"0 1 moveto 2 1 lineto finishy", {{0, 1}, {0, 1}, {2, 1}, {2, 1}, {2, -1}, {0, -1}, {0, -1}}},
        // A rounded end after a straight run continues the run by one radius.
        {"0 0 moveto 10 0 line 0 10 cap", {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}}},
        // With no segment yet the tangent is the point itself: the controls fall on it.
        {"0 0 moveto 0 5 cap", {{0, 0}, {0, 0}, {0, 5}, {0, 5}}},
        {"1 2 3 4 5 6 7 8 curvepoints", {{3, 4}, {5, 6}, {7, 8}, {1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        ScriptRun run = Interpret(c.script);
        ASSERT_EQ(run.outlines.size(), 1u) << c.script;
        SCOPED_TRACE(c.script);
        ExpectPoints(run.outlines[0], c.points);
    }
}

TEST(ShapeScripts, MirrorsCopyEveryOutlinePresent)
{
    ScriptRun run = Interpret("1 2 moveto 3 4 moveto flipx 5 6 moveto flipy");
    ASSERT_EQ(run.outlines.size(), 10u);
    ExpectPoints(run.outlines[2], {{-1, 2}});
    ExpectPoints(run.outlines[3], {{-3, 4}});
    ExpectPoints(run.outlines[4], {{5, 6}});
    ExpectPoints(run.outlines[9], {{5, -6}});
}

TEST(ShapeScripts, ControlsKeepTheStackAndOffsetsMoveOnlyEarlierOnes)
{
    ScriptRun run = Interpret("7 2 10 20 5 control 0 moveto 1 1 1 0 control 100 200 offsetpoints 3 0 0 1 control");
    ASSERT_EQ(run.controls.size(), 3u);
    // The 7 below the control's operands is still there for the moveto.
    ExpectPoints(run.outlines[0], {{107, 200}});
    EXPECT_EQ(run.controls[0].param, 2);
    EXPECT_EQ(run.controls[0].direction, 5);
    EXPECT_EQ(run.controls[0].position, BioPoint(110, 220, 0));
    EXPECT_EQ(run.controls[1].position, BioPoint(101, 201, 0));
    EXPECT_EQ(run.controls[2].position, BioPoint(0, 0, 0));
    // Fractions are truncated.
    ScriptRun truncated = Interpret("2.9 0 0 -1.5 control");
    EXPECT_EQ(truncated.controls[0].param, 2);
    EXPECT_EQ(truncated.controls[0].direction, -1);
}

TEST(ShapeScripts, ParametersAreClampedOnEveryWrite)
{
    ZVPParam p(-5, 0, 10);
    EXPECT_EQ(p.value, 0);
    p.Set(12);
    EXPECT_EQ(p.value, 10);
    p.Set(4);
    EXPECT_EQ(p.value, 4);
    EXPECT_EQ(ZVPParam().max, 1e100);
}

TEST(ShapeScripts, CircleAndLineMeetInNoneOneOrTwoPoints)
{
    BioPoint a, b;
    EXPECT_EQ(CircleIntersectsLine2D(BioPoint(0, 0, 0), 1, BioPoint(-5, 2, 0), BioPoint(5, 2, 0), &a, &b), 0);
    EXPECT_EQ(CircleIntersectsLine2D(BioPoint(0, 0, 0), 2, BioPoint(-5, 2, 0), BioPoint(5, 2, 0), &a, &b), 1);
    EXPECT_EQ(a, BioPoint(0, 2, 0));
    ASSERT_EQ(CircleIntersectsLine2D(BioPoint(0, 0, 0), 5, BioPoint(-1, 3, 0), BioPoint(1, 3, 0), &a, nullptr), 2);
    EXPECT_NEAR(a.x, 4, 1e-12);
    EXPECT_NEAR(a.y, 3, 1e-12);
}

TEST(ShapeScripts, OutlineFramesAndFlips)
{
    ShapeDescr outline;
    EXPECT_TRUE(outline.Frame().IsNull(0));
    outline.points = {BioPoint(1, 2, 0), BioPoint(5, 3, 0), BioPoint(2, 8, 0)};
    const qk::RectTemplate<double> frame = outline.Frame();
    EXPECT_EQ(frame.top, 2);
    EXPECT_EQ(frame.left, 1);
    EXPECT_EQ(frame.bottom, 8);
    EXPECT_EQ(frame.right, 5);
    outline.Flip(true, true);
    EXPECT_EQ(outline.points[0], BioPoint(5, 8, 0));
    EXPECT_EQ(outline.points[2], BioPoint(4, 2, 0));
}

TEST(ShapeScripts, BuiltInScriptsMakeWellFormedOutlines)
{
    struct Case {
        ZVXBioShapeType kind;
        std::vector<std::size_t> sizes;  // points per curvepoints outline, when given
    } cases[] = {
        {kZVXBioShapeType_1SubstrateEnzyme, {}},
        {kZVXBioShapeType_2SubstrateEnzyme, {}},
        {kZVXBioShapeType_Receptor, {}},
        {kZVXBioShapeType_GProteinAlpha, {}},
        {kZVXBioShapeType_GProteinBeta, {}},
        {kZVXBioShapeType_GProteinGamma, {}},
        {kZVXBioShapeType_IonChannel, {}},
        {kZVXBioShapeType_DNA, {}},
        {kZVXBioShapeType_Immunoglobin, {27, 27, 12, 12}},
        {kZVXBioShapeType_Golgi, {30, 30, 36, 39, 24, 30}},
        {kZVXBioShapeType_Cloud, {42}},
        {kZVXBioShapeType_RibosomeA, {12}},
        {kZVXBioShapeType_RibosomeB, {24}},
    };
    for (const Case& c : cases) {
        ScriptRun run = Interpret(BioShapeScript(c.kind));
        ASSERT_FALSE(run.outlines.empty()) << c.kind;
        for (const ShapeDescr& outline : run.outlines)
            EXPECT_EQ(outline.points.size() % 3, 1u) << c.kind;
        if (!c.sizes.empty()) {
            ASSERT_EQ(run.outlines.size(), c.sizes.size()) << c.kind;
            for (std::size_t i = 0; i < c.sizes.size(); ++i)
                EXPECT_EQ(run.outlines[i].points.size(), c.sizes[i] + 1) << c.kind << " outline " << i;
        }
    }
    // The reticulum: five sacs of 36 points, each with six 12-point blobs.
    ScriptRun reticulum = Interpret(BioShapeScript(kZVXBioShapeType_EndoplasmicReticulum));
    ASSERT_EQ(reticulum.outlines.size(), 35u);
    for (std::size_t i = 0; i < 35; ++i)
        EXPECT_EQ(reticulum.outlines[i].points.size(), i % 7 == 0 ? 37u : 13u);
    // The ribosome's outline starts and closes on its second listed point.
    ScriptRun ribosome = Interpret(BioShapeScript(kZVXBioShapeType_RibosomeA));
    EXPECT_EQ(ribosome.outlines[0].points.front(), BioPoint(199.69, 169.02, 0));
    EXPECT_EQ(ribosome.outlines[0].points.back(), BioPoint(199.69, 169.02, 0));
    // The antibody's two long outlines mirror each other about x = 184.61.
    ScriptRun antibody = Interpret(BioShapeScript(kZVXBioShapeType_Immunoglobin));
    const auto f0 = antibody.outlines[0].Frame();
    const auto f1 = antibody.outlines[1].Frame();
    EXPECT_NEAR(f0.left + f1.right, 2 * 184.61, 0.02);
    // The tRNA's outline B differs from A only by 1 in the y of its first and last three points.
    ScriptRun trna = Interpret(TRNAScript());
    ASSERT_EQ(trna.outlines.size(), 22u);
    const ShapeDescr& a = trna.outlines.front();
    const ShapeDescr& b = trna.outlines.back();
    ASSERT_EQ(a.points.size(), 70u);
    for (std::size_t i = 0; i < 69; ++i) {
        // Outline point i + 1 is listed point i + 2 (the run starts on the second listed point).
        const std::size_t listed = (i + 1) % 69;
        const bool shifted = listed < 3 || listed >= 66;
        EXPECT_NEAR(b.points[i].y - a.points[i].y, shifted ? 1 : 0, 1e-9) << i;
        EXPECT_EQ(b.points[i].x, a.points[i].x) << i;
    }
    EXPECT_EQ(Interpret(MitochondrionOuterScript()).outlines[0].points.size(), 13u);
    EXPECT_EQ(Interpret(MitochondrionCristaeScript()).outlines[0].points.size(), 109u);
}

TEST(ShapeScripts, UnknownKindsDrawTheFallback)
{
    ScriptRun run = Interpret(BioShapeScript(ZVXBioShapeType(99)));
    ASSERT_EQ(run.outlines.size(), 1u);
    ExpectPoints(run.outlines[0], {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
}

}  // namespace
