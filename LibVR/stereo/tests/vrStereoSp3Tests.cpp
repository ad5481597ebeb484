// Tetrahedral centres read from wedges, hashes and wavy bonds in 2D and from 3D coordinates.

#include "vrStereoModel.h"
#include "vrStereoTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace vrStereoCodes;
using namespace vrGStereo;

namespace {

// A carbon (0) with F (1) drawn down, Cl (2) up, Br (3) lower left and I (4) lower right; the
// mark goes on the bond to the fluorine, from the atom given first.
std::unique_ptr<vrMolecule> Sp3Centre(int first, int second, vrGStereoCode mark, double zF = 0.0)
{
    const double z = zF != 0.0 ? -0.33 : 0.0;
    return Drawn({{6, 0, 0}, {9, 0, -1, zF}, {17, 0, 1, z}, {35, -0.87, -0.5, z}, {53, 0.87, -0.5, z}},
                 {{first, second, 1, mark}, {0, 2}, {0, 3}, {0, 4}});
}

vrStereo_sp3 Perceive(const vrMolecule& mol, int atom = 0) { return vrStereo_sp3(mol, atom, nullptr); }

int Sp3ErrorCode(const vrStereo_Base& m) { return m.GetError() ? m.GetError()->GetCode() : 0; }

}  // namespace

TEST(vrStereoSp3, OneMarkGivesACodeAndItsHashTheOther)
{
    struct Case {
        const char* what;
        vrGStereoCode mark;
        vrStereoCode code;
    };
    const Case cases[] = {
        {"wedge", Up, P2},
        {"hash", Down, P1},
        {"wavy", Either, Unspecified},
        {"hollow", WedgeHollow, P2},
        {"bold", RectangSolid, P2},
        {"hashed bar", RectangHash, P1},
        {"dashes", LineDash, P1},
        {"schematic", SchematicDash, Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mol = Sp3Centre(0, 1, c.mark);
        vrStereo_sp3 m = Perceive(*mol);
        EXPECT_EQ(c.code, m.GetCode());
        EXPECT_FALSE(m.IsDrawnAmbiguously());
        EXPECT_EQ(0, Sp3ErrorCode(m));
    }
    // A wave anywhere at the centre leaves it unspecified, whatever the other marks say.
    auto mol = Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}},
                     {{0, 1, 1, Up}, {0, 2}, {0, 3, 1, Either}, {0, 4}});
    EXPECT_EQ(Unspecified, Perceive(*mol).GetCode());
}

TEST(vrStereoSp3, HashReadFromItsWideEndDependsOnTheNarrowEndsNeighbours)
{
    // Narrow end on a methyl: a drawing habit, read as a hash at the centre.
    auto methyl = Drawn({{6, 0, 0}, {6, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}},
                        {{1, 0, 1, Down}, {0, 2}, {0, 3}, {0, 4}});
    EXPECT_EQ(P1, Perceive(*methyl).GetCode());
    // Narrow end on a carbon with three heavy neighbours: a real wedge seen from its wide end.
    auto branched =
        Drawn({{6, 0, 0}, {6, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}, {6, -0.8, -1.6}, {6, 0.8, -1.6}},
              {{1, 0, 1, Down}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}});
    EXPECT_EQ(P2, Perceive(*branched).GetCode());
}

TEST(vrStereoSp3, SuppressingWideEndStereoIgnoresAWedgeDrawnFromOutside)
{
    {
        auto mol = Sp3Centre(1, 0, Up);
        EXPECT_EQ(P1, Perceive(*mol).GetCode());  // reversed: its sense turns round
    }
    PerceptionSettingsGuard guard;
    vrGlob().m_suppressWideStereo = true;
    auto mol = Sp3Centre(1, 0, Up);
    EXPECT_EQ(Unspecified, Perceive(*mol).GetCode());
    auto narrow = Sp3Centre(0, 1, Up);
    EXPECT_EQ(P2, Perceive(*narrow).GetCode());
}

TEST(vrStereoSp3, ConflictingMarksAreAmbiguous)
{
    // Neighbours on a cross: F down, I right, Cl up, Br left.
    auto cross = [](vrGStereoCode m1, vrGStereoCode m2, vrGStereoCode m3, vrGStereoCode m4) {
        return Drawn({{6, 0, 0}, {9, 0, -1}, {53, 1, 0}, {17, 0, 1}, {35, -1, 0}},
                     {{0, 1, 1, m1}, {0, 2, 1, m2}, {0, 3, 1, m3}, {0, 4, 1, m4}});
    };
    for (vrGStereoCode all : {Up, Down}) {
        auto mol = cross(all, all, all, all);
        vrStereo_sp3 m = Perceive(*mol);
        EXPECT_EQ(Unspecified, m.GetCode());
        EXPECT_TRUE(m.IsDrawnAmbiguously());
        EXPECT_EQ(2056, Sp3ErrorCode(m));
        EXPECT_EQ("Stereocenter atom 0 has conflicting stereobonds.", m.GetError()->GetText());
    }
    auto adjacent = cross(Up, Up, 0, 0);
    vrStereo_sp3 a = Perceive(*adjacent);
    EXPECT_EQ(Unspecified, a.GetCode());
    EXPECT_TRUE(a.IsDrawnAmbiguously());

    auto opposite = cross(Up, 0, Up, 0);
    vrStereo_sp3 o = Perceive(*opposite);
    EXPECT_EQ(P2, o.GetCode());
    EXPECT_FALSE(o.IsDrawnAmbiguously());
    // The two plain neighbours drawn down say the same.
    auto downs = cross(0, Down, 0, Down);
    EXPECT_EQ(P2, Perceive(*downs).GetCode());
}

TEST(vrStereoSp3, ThreeDimensionsAgreeWithTheWedgeDrawing)
{
    auto plain3D = Sp3Centre(0, 1, 0, 0.8);
    vrStereo_sp3 m = Perceive(*plain3D);
    EXPECT_EQ(P2, m.GetCode());
    EXPECT_TRUE(m.GetOutcome3D());

    auto agreeing = Sp3Centre(0, 1, Up, 0.8);
    EXPECT_EQ(P2, Perceive(*agreeing).GetCode());
    EXPECT_EQ(0, Sp3ErrorCode(Perceive(*agreeing)));

    auto contradicting = Sp3Centre(0, 1, Down, 0.8);
    vrStereo_sp3 c = Perceive(*contradicting);
    EXPECT_EQ(Unspecified, c.GetCode());
    EXPECT_EQ(2056, Sp3ErrorCode(c));

    // The mirror image in 3D.
    auto mirrored = Sp3Centre(0, 1, 0, -0.8);
    EXPECT_EQ(P1, Perceive(*mirrored).GetCode());
}

TEST(vrStereoSp3, DegenerateGeometryLeavesTheCodeWithoutWarning)
{
    // A planar phosphine in 3D: no apex, no code.
    auto planar = Drawn({{15, 0, 0, 0.01}, {6, 1, 0, 0.01}, {6, -0.5, 0.87, 0.01}, {7, -0.5, -0.87, 0.01}},
                        {{0, 1}, {0, 2}, {0, 3}});
    vrStereo_sp3 p = Perceive(*planar);
    EXPECT_EQ(Unspecified, p.GetCode());
    EXPECT_FALSE(p.GetOutcome3D());
    EXPECT_EQ(0, Sp3ErrorCode(p));

    // A wedged neighbour lying on its centre.
    auto onCentre = Drawn({{6, 0, 0}, {9, 0, 0}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}},
                          {{0, 1, 1, Up}, {0, 2}, {0, 3}, {0, 4}});
    vrStereo_sp3 o = Perceive(*onCentre);
    EXPECT_EQ(Unspecified, o.GetCode());
    EXPECT_FALSE(o.IsDrawnAmbiguously());
    EXPECT_EQ(0, Sp3ErrorCode(o));
}

TEST(vrStereoSp3, ThreeSubstituentsWithTheLonePairBehind)
{
    // A phosphine: methyl (1) down with a wedge, ethyl carbons (2) upper left, nitrogen (3) upper right.
    auto phosphine = [](vrGStereoCode mark) {
        return Drawn({{15, 0, 0}, {6, 0, -1}, {6, -0.87, 0.5}, {7, 0.87, 0.5}}, {{0, 1, 1, mark}, {0, 2}, {0, 3}});
    };
    auto up = phosphine(Up);
    auto down = phosphine(Down);
    const vrStereoCode cu = Perceive(*up).GetCode();
    const vrStereoCode cd = Perceive(*down).GetCode();
    EXPECT_TRUE(cu == P1 || cu == P2);
    EXPECT_EQ(cu == P1 ? P2 : P1, cd);
    // The same pyramid in 3D, the methyl toward the viewer and the lone pair behind.
    auto up3D = Drawn({{15, 0, 0}, {6, 0, -1, 1.2}, {6, -0.87, 0.5}, {7, 0.87, 0.5}}, {{0, 1}, {0, 2}, {0, 3}});
    EXPECT_EQ(cu, Perceive(*up3D).GetCode());
}

TEST(vrStereoSp3, ImaginedWedgeTellsWhichWayABondMustPoint)
{
    RingPerceptionInstalled rings;
    auto mol = Sp3Centre(0, 1, 0);
    vrStereo_sp3 m(*mol, 0, P2);
    EXPECT_EQ(1, m.IsSubstitUpDown(*mol, 1, true));
    vrStereo_sp3 other(*mol, 0, P1);
    EXPECT_EQ(2, other.IsSubstitUpDown(*mol, 1, true));
}
