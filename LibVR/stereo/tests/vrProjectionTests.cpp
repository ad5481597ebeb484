// Centres drawn as Haworth rings, Fischer chains and chairs read as their wedged twins.

#include "vrCanonicalTestSupport.h"
#include "vrGraphicalStereo.h"
#include "vrMolBuilder.h"
#include "vrProjectionFixture.h"
#include "vrProjectionStereo.h"
#include "vrSmilesTestMolecule.h"
#include "vrStereoCIPTestSupport.h"
#include "vrStereoModel.h"
#include "vrStereoTestSupport.h"
#include "vrSymmetryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vrStereoCodes;
namespace interp = vrGStereoInterpretations;

namespace {

class ProjectionTest : public ::testing::Test {
protected:
    PerceptionsInstalled m_services;
    PerceptionSettingsGuard m_settings;
};

const ProjectionDrawing& Find(const std::vector<ProjectionDrawing>& all, const std::string& name)
{
    for (const ProjectionDrawing& d : all)
        if (d.name == name)
            return d;
    throw std::runtime_error("no drawing " + name);
}

// A fresh copy of a drawing's projection, open to edits.
std::unique_ptr<vrMolecule> Copy(const ProjectionDrawing& d) { return std::make_unique<vrMolecule>(*d.projection); }

void Mark(vrMolecule& mol, int narrow, int wide, vrGStereoCode code)
{
    mol.GetBond(mol.GetAdjInfo()->FindBond(narrow, wide))->SetGStereo(code, narrow);
    mol.Modified();
}

bool Defined(vrStereoCode c) { return c == P1 || c == P2; }

vrStereoCode Flipped(vrStereoCode c) { return c == P1 ? P2 : P1; }

}  // namespace

TEST_F(ProjectionTest, EveryProjectionReadsAsItsWedgedTwin)
{
    const std::vector<ProjectionDrawing> drawings = LoadProjectionDrawings();
    // The twins read by their wedges alone: a depiction whose plain substituents happen to
    // stand upright from a ring may otherwise pass for a Haworth ring.
    vrGlob().m_perceiveHaworth = vrGlob().m_perceivePerspective = vrGlob().m_perceiveFischer = false;
    const std::vector<ProjectionDrawing> twins = LoadProjectionDrawings();
    ASSERT_EQ(drawings.size(), twins.size());
    for (size_t i = 0; i < drawings.size(); ++i) {
        const ProjectionDrawing& d = drawings[i];
        SCOPED_TRACE(d.name);
        const vrGraphicalStereo& drawn = *d.projection->GetGraphicalStereo();
        const vrGraphicalStereo& wedged = *twins[i].wedged->GetGraphicalStereo();
        for (const ProjectionCentre& c : d.centres) {
            SCOPED_TRACE(c.atom);
            ASSERT_TRUE(Defined(wedged.Atoms().GetCode(c.atom)));
            EXPECT_EQ(c.interpretation, drawn.Atoms().GetInterpretation(c.atom));
            EXPECT_EQ(wedged.Atoms().GetCode(c.atom), drawn.Atoms().GetCode(c.atom));
            EXPECT_FALSE(drawn.GetAmbiguousAtoms().IsMem(c.atom));
        }
    }
}

TEST_F(ProjectionTest, PlainDepictionsAndSwitchedOffRecognisersReadNoProjection)
{
    auto noProjection = [](const vrMolecule& mol) {
        const vrGraphicalStereo& gs = *mol.GetGraphicalStereo();
        for (int a = 0; a < mol.GetNA(); ++a)
            if (vrIsOneOf(gs.Atoms().GetInterpretation(a), {interp::Haworth, interp::Perspective, interp::Fischer}))
                return false;
        return true;
    };
    // Regular hexagons and zigzag chains without marks: every centre unspecified (the
    // chair's twin, whose drawn ring hydrogens leave its hydroxyls upright, passes for a
    // Haworth ring).
    for (const ProjectionDrawing& d : LoadProjectionDrawings()) {
        SCOPED_TRACE(d.name);
        if (d.kind == "chair")
            continue;
        vrMolecule plain(*d.wedged);
        for (int b = 0; b < plain.GetNB(); ++b)
            plain.GetBond(b)->SetGStereo(vrGStereo::NoStereo);
        plain.Modified();
        EXPECT_TRUE(noProjection(plain));
        for (const ProjectionCentre& c : d.centres)
            EXPECT_EQ(Unspecified, plain.GetGraphicalStereo()->Atoms().GetCode(c.atom));
    }

    // Each switch turns its own recogniser off.
    vrGlobals& g = vrGlob();
    struct Case {
        bool* flag;
        const char* kind;
    } cases[] = {
        {&g.m_perceiveHaworth, "haworth"}, {&g.m_perceivePerspective, "chair"}, {&g.m_perceiveFischer, "fischer"}};
    for (const Case& c : cases) {
        *c.flag = false;
        for (const ProjectionDrawing& d : LoadProjectionDrawings()) {
            SCOPED_TRACE(d.name);
            EXPECT_EQ(d.kind == c.kind, noProjection(*d.projection));
        }
        *c.flag = true;
    }

    // A drawing with depth is read from its coordinates alone.
    for (const ProjectionDrawing& d : LoadProjectionDrawings()) {
        SCOPED_TRACE(d.name);
        d.projection->GetAtom(0)->GetPos().z = 0.5;
        d.projection->Modified();
        EXPECT_TRUE(noProjection(*d.projection));
    }

    // A ring laid out on one line has no shape to read, though its corners pass the angle
    // tests (straight in the middle, folded back at the ends).
    for (const char* line : {"OC1CC(O)C1", "OC1CCC(O)C1", "OC1CCC(O)CC1", "CC1(O)CCCC1O"}) {
        auto flat = MolFromLine(line);
        EXPECT_TRUE(noProjection(*flat)) << line;
    }
}

TEST_F(ProjectionTest, DirectedStereoTypeReadsMarksFromEitherEnd)
{
    // Bond 0 joins atoms 0 and 1 with the narrow end at 0; atom 2 is not bonded to atom 1.
    struct Case {
        vrGStereoCode mark;
        int fromNarrow, fromWide;
    } cases[] = {
        {vrGStereo::NoStereo, 0, 0},    {vrGStereo::Up, 1, 2},          {vrGStereo::Down, 2, 2},
        {vrGStereo::Either, 3, 3},      {vrGStereo::RectangHash, 2, 2}, {vrGStereo::RectangSolid, 1, 1},
        {vrGStereo::WedgeHollow, 1, 1}, {vrGStereo::LineDash, 2, 2},    {vrGStereo::SchematicDash, 0, 0},
        {vrGStereo::WavyCut, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        auto mol = Drawn({{6, 0, 0}, {8, 1, 0}, {6, -1, 0}}, {{0, 1, 1, c.mark}, {0, 2}});
        EXPECT_EQ(c.fromNarrow, DirectedStereoType(*mol, 0, 1));
        EXPECT_EQ(c.fromWide, DirectedStereoType(*mol, 1, 0));
        EXPECT_EQ(0, DirectedStereoType(*mol, 1, 2));
        EXPECT_EQ(0, DirectedStereoType(*mol, 1, 7));
    }
}

TEST_F(ProjectionTest, HaworthFrontEdgeWavyBondsAndShape)
{
    const auto all = LoadProjectionDrawings();
    const ProjectionDrawing& glucose = Find(all, "beta-D-glucopyranose Haworth");
    const int ring[] = {2, 4, 6, 8, 10};
    const vrGraphicalStereo& asDrawn = *glucose.projection->GetGraphicalStereo();

    // Without the bold front edge the ring reads the same; drawn with its narrow ends at the
    // front it is seen from below, a mirror image.
    auto plain = Copy(glucose);
    auto mirrored = Copy(glucose);
    for (int b = 0; b < plain->GetNB(); ++b) {
        plain->GetBond(b)->SetGStereo(vrGStereo::NoStereo);
        vrBond& bond = *mirrored->GetBond(b);
        if (bond.GetGStereo() == vrGStereo::Up)
            bond.SetGStereo(vrGStereo::Up, bond.GetAtom2());
    }
    plain->Modified();
    mirrored->Modified();
    for (int a : ring) {
        SCOPED_TRACE(a);
        EXPECT_EQ(asDrawn.Atoms().GetCode(a), plain->GetGraphicalStereo()->Atoms().GetCode(a));
        EXPECT_EQ(Flipped(asDrawn.Atoms().GetCode(a)), mirrored->GetGraphicalStereo()->Atoms().GetCode(a));
        EXPECT_FALSE(mirrored->GetGraphicalStereo()->GetAmbiguousAtoms().IsMem(a));
    }

    // One front-edge wedge turned round: the front edge contradicts itself.
    auto torn = Copy(glucose);
    Mark(*torn, 6, 4, vrGStereo::Up);
    for (int a : ring) {
        EXPECT_EQ(interp::Haworth, torn->GetGraphicalStereo()->Atoms().GetInterpretation(a)) << a;
        EXPECT_TRUE(torn->GetGraphicalStereo()->GetAmbiguousAtoms().IsMem(a)) << a;
    }

    // A wavy substituent leaves its centre open and the others as they were.
    auto wavy = Copy(glucose);
    Mark(*wavy, 8, 9, vrGStereo::Either);
    EXPECT_EQ(Unspecified, wavy->GetGraphicalStereo()->Atoms().GetCode(8));
    EXPECT_EQ(interp::Haworth, wavy->GetGraphicalStereo()->Atoms().GetInterpretation(8));
    EXPECT_EQ(asDrawn.Atoms().GetCode(6), wavy->GetGraphicalStereo()->Atoms().GetCode(6));

    // A ring bent inward is no Haworth ring.
    auto concave = Copy(glucose);
    concave->GetAtom(6)->SetPos(vrPoint3D(0.8, 0.2, 0.0));
    concave->GetAtom(7)->SetPos(vrPoint3D(0.8, -0.5, 0.0));
    concave->Modified();
    for (int a : ring)
        EXPECT_NE(interp::Haworth, concave->GetGraphicalStereo()->Atoms().GetInterpretation(a)) << a;
}

TEST_F(ProjectionTest, HaworthRingNeedsTwoUprightSubstituentsAndNoUprightRingBond)
{
    // A flattened six-ring (atoms 0 to 5) with hydroxyls (6, 7) down from the two front atoms,
    // drawn away from the ring's inner side; planar: the second hydroxyl's atom has a ring double
    // bond, so its hydroxyl lies in the ring's plane whatever the drawing.
    auto diol = [](bool second, bool tilted, bool planar = false) {
        std::vector<DrawnAtom> atoms = {{6, -0.8, 0.5},  {6, 0.8, 0.5}, {6, 1.5, 0},    {6, 0.8, -0.5},
                                        {6, -0.8, -0.5}, {6, -1.5, 0},  {8, 0.8, -1.2}, {8, -0.8, -1.2}};
        if (tilted) {  // the right-hand ring bonds drawn upright
            atoms[2] = {6, 0.8, 0};
            atoms[1] = {6, 0.8, 0.7};
            atoms[3] = {6, 0.8, -0.5};
        }
        std::vector<DrawnBond> bonds = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5, planar ? 2 : 1}, {5, 0}, {3, 6}};
        if (second)
            bonds.push_back({4, 7});
        return Drawn(atoms, bonds);
    };
    auto two = diol(true, false);
    EXPECT_EQ(interp::Haworth, two->GetGraphicalStereo()->Atoms().GetInterpretation(3));
    EXPECT_TRUE(Defined(two->GetGraphicalStereo()->Atoms().GetCode(3)));
    EXPECT_NE(interp::Haworth, diol(false, false)->GetGraphicalStereo()->Atoms().GetInterpretation(3));
    EXPECT_NE(interp::Haworth, diol(true, true)->GetGraphicalStereo()->Atoms().GetInterpretation(4));
    EXPECT_NE(interp::Haworth, diol(true, false, true)->GetGraphicalStereo()->Atoms().GetInterpretation(3));
}

TEST_F(ProjectionTest, FischerMarksInEitherConvention)
{
    const auto all = LoadProjectionDrawings();
    // C2 (2) with the aldehyde carbon (1) above, C3 (5) below, H (3) left and OH (4) right.
    const ProjectionDrawing& d = Find(all, "D-glyceraldehyde Fischer with H");
    const vrStereoCode plain = d.projection->GetGraphicalStereo()->Atoms().GetCode(2);
    ASSERT_TRUE(Defined(plain));

    struct Mark_ {
        int narrow, wide;
        vrGStereoCode code;
    };
    struct Case {
        const char* what;
        std::vector<Mark_> marks;
        int interpretation;
        vrStereoCode code;  // 0: the plain reading; 5: its mirror image; 4: not checked
        int ambiguous;  // -1: not checked
    } cases[] = {
        {"horizontal bonds toward the viewer, vertical ones away",
         {{2, 3, vrGStereo::Up}, {2, 4, vrGStereo::Up}, {2, 1, vrGStereo::Down}, {2, 5, vrGStereo::Down}},
         interp::Fischer,
         0,
         false},
        {"horizontal bonds hashed: the projection turned over",
         {{2, 3, vrGStereo::Down}, {2, 4, vrGStereo::Down}},
         interp::Fischer,
         5,
         false},
        {"one horizontal wedge, one hash: read as wedges",
         {{2, 3, vrGStereo::Up}, {2, 4, vrGStereo::Down}},
         interp::Tetrahedral,
         4,
         -1},
        {"a horizontal and a vertical wedge", {{2, 4, vrGStereo::Up}, {2, 1, vrGStereo::Up}}, interp::Fischer, 0, true},
        {"a wavy horizontal bond", {{2, 4, vrGStereo::Either}}, interp::Fischer, Unspecified, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mol = Copy(d);
        for (const Mark_& m : c.marks)
            Mark(*mol, m.narrow, m.wide, m.code);
        const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
        EXPECT_EQ(c.interpretation, gs.Atoms().GetInterpretation(2));
        if (c.code != 4) {
            const vrStereoCode expected = c.code == 0 ? plain : c.code == 5 ? Flipped(plain) : c.code;
            EXPECT_EQ(expected, gs.Atoms().GetCode(2));
        }
        if (c.ambiguous >= 0) {
            EXPECT_EQ(c.ambiguous == 1, gs.GetAmbiguousAtoms().IsMem(2));
        }
    }
}

TEST_F(ProjectionTest, FischerCentresNeedAHeteroNeighbourAndNoRing)
{
    // A centre (0) with CH2Cl above, CH3 below, CH2OH right, and left a CH2F or a hydroxyl.
    auto cross = [](int left) {
        std::vector<DrawnAtom> atoms = {{6, 0, 0}, {6, 0, 1},  {6, 0, -1},     {left, -1, 0},
                                        {6, 1, 0}, {17, 1, 1}, {8, 1.7, -0.7}, {9, -1.7, -0.7}};
        std::vector<DrawnBond> bonds = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {4, 6}};
        if (left == 6)
            bonds.push_back({3, 7});
        return Drawn(atoms, bonds);
    };
    EXPECT_NE(interp::Fischer, cross(6)->GetGraphicalStereo()->Atoms().GetInterpretation(0));
    EXPECT_EQ(interp::Fischer, cross(8)->GetGraphicalStereo()->Atoms().GetInterpretation(0));
    // A ring atom drawn with upright and level bonds is not a Fischer centre.
    auto ring = Drawn({{6, 0, 0}, {6, 0, 1}, {6, 1, 1}, {6, 1, 0}, {8, -1, 0}, {6, 0, -1}, {17, 0, -2}},
                      {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {0, 5}, {5, 6}});
    EXPECT_NE(interp::Fischer, ring->GetGraphicalStereo()->Atoms().GetInterpretation(0));
}

TEST_F(ProjectionTest, AStraightChainThroughACentreDrawnAtTheUsualAnglesIsNoFischerCentre)
{
    // Centres as the layout draws them: an alkyne straight up from the centre, the oxygen
    // straight down, the two other bonds slanting up at 30 degrees. Upright bonds and a chain
    // going on make no projection without level side bonds: plain lines give no configuration.
    struct Case {
        const char* what;
        std::vector<DrawnAtom> atoms;
        std::vector<DrawnBond> bonds;
        int centre;
        vrStereoCode perceived;
    } cases[] = {
        {"CC(C)(O)C#C: two methyls",
         {{6, 1.299, -2.25}, {6, 0, -1.5}, {6, -1.299, -2.25}, {8, 0, -3}, {6, 0, 0}, {6, 0, 1.5}},
         {{0, 1}, {1, 2}, {1, 3}, {1, 4, 3}, {4, 5}},
         1,
         Incapable},
        {"CCCCC(O)(CC)C#C: a real centre drawn flat",
         {{6, 3.897, 0.75},
          {6, 2.598, 0},
          {6, 1.299, 0.75},
          {6, 0, 0},
          {6, -1.299, 0.75},
          {8, -1.299, -0.75},
          {6, -2.598, 0},
          {6, -3.897, 0.75},
          {6, -1.299, 2.25},
          {6, -1.299, 3.75}},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {6, 7}, {4, 8, 3}, {8, 9}},
         4,
         Unspecified},
    };
    const CodePerceptionsInstalled withSymmetry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mol = Drawn(c.atoms, c.bonds);
        const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
        EXPECT_EQ(interp::Tetrahedral, gs.Atoms().GetInterpretation(c.centre));
        EXPECT_EQ(Unspecified, gs.Atoms().GetCode(c.centre));
        EXPECT_EQ(c.perceived, mol->GetStereo()->Atoms().GetCode(c.centre));
    }
    // Level side bonds on the same upright chain still make a projection.
    auto level =
        Drawn({{6, 1.5, -1.5}, {6, 0, -1.5}, {6, -1.5, -1.5}, {8, 0, -3}, {6, 0, 0}, {6, 0, 1.5}, {9, 2.5, -2.5}},
              {{0, 1}, {1, 2}, {1, 3}, {1, 4, 3}, {4, 5}, {0, 6}});
    EXPECT_EQ(interp::Fischer, level->GetGraphicalStereo()->Atoms().GetInterpretation(1));
}

TEST_F(ProjectionTest, ChairWithAWavyBond)
{
    const auto all = LoadProjectionDrawings();
    const ProjectionDrawing& chair = Find(all, "beta-D-glucopyranose chair");
    auto wavy = Copy(chair);
    Mark(*wavy, 8, 9, vrGStereo::Either);
    const vrGraphicalStereo& gs = *wavy->GetGraphicalStereo();
    EXPECT_EQ(Unspecified, gs.Atoms().GetCode(8));
    EXPECT_EQ(interp::Perspective, gs.Atoms().GetInterpretation(8));
    EXPECT_EQ(chair.projection->GetGraphicalStereo()->Atoms().GetCode(6), gs.Atoms().GetCode(6));
}

TEST_F(ProjectionTest, ProjectionsCarryTheLabelsOfTheirSmiles)
{
    for (const ProjectionDrawing& d : LoadProjectionDrawings()) {
        SCOPED_TRACE(d.name);
        auto cip = EditorCIP(*d.projection);
        for (const ProjectionCentre& c : d.centres)
            EXPECT_EQ(c.cip, AtomLabel(cip->GetAtomStereo(c.atom, true))) << c.atom;
    }
}

// Cages laid out with their two short bridges as one bent ring (bicyclo[6.2.2]dodecane and
// 1-methylbicyclo[6.3.2]tridecane): the ring reads as a perspective drawing, but a bridgehead's
// bend is forced by its other bridges, and a wedge from it along a ring bond says which isomer it
// is, with or without a group of its own.
TEST_F(ProjectionTest, ABridgeheadReadsItsWedgeAlongARingBondInABentCage)
{
    const struct {
        const char* name;
        std::vector<DrawnAtom> atoms;
        std::vector<std::pair<int, int>> bonds;
        std::pair<int, int> marked[2];  // narrow end at a bridgehead
    } cages[] = {
        {"bicyclo[6.2.2]dodecane",
         {{6, -0.575, -0.644},
          {6, 0.545, 0.015},
          {6, 0.545, 1.315},
          {6, -1.526, -0.953},
          {6, -2.477, -0.644},
          {6, -3.065, 0.165},
          {6, -3.065, 1.165},
          {6, -2.477, 1.974},
          {6, -1.526, 2.283},
          {6, -0.575, 1.974},
          {6, -1.163, 1.165},
          {6, -0.575, 0.356}},
         {{0, 1}, {1, 2}, {0, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {2, 9}, {10, 11}},
         {{0, 11}, {9, 10}}},
        {"1-methylbicyclo[6.3.2]tridecane",
         {{6, -0.452, -1.457},
          {6, -0.676, -0.482},
          {6, -1.627, -0.791},
          {6, -2.578, -0.482},
          {6, -3.166, 0.327},
          {6, -3.166, 1.327},
          {6, -2.578, 2.136},
          {6, -1.627, 2.445},
          {6, -0.676, 2.136},
          {6, 0.586, 1.960},
          {6, 1.172, 0.827},
          {6, 0.586, -0.305},
          {6, -0.089, 1.327},
          {6, -0.089, 0.327}},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}, {1, 11}, {12, 13}},
         {{1, 13}, {8, 12}}},
    };
    using Marks = std::pair<vrGStereoCode, vrGStereoCode>;
    for (const auto& cage : cages) {
        SCOPED_TRACE(cage.name);
        const auto drawn = [&](Marks marks) {
            std::vector<DrawnBond> bonds;
            for (const auto& [a, b] : cage.bonds)
                bonds.push_back({a, b});
            bonds.push_back({cage.marked[0].first, cage.marked[0].second, 1, marks.first});
            bonds.push_back({cage.marked[1].first, cage.marked[1].second, 1, marks.second});
            return Drawn(cage.atoms, bonds);
        };
        const int ends[2] = {cage.marked[0].first, cage.marked[1].first};
        const auto plain = drawn({vrGStereo::NoStereo, vrGStereo::NoStereo});
        EXPECT_EQ(interp::Perspective, plain->GetGraphicalStereo()->Atoms().GetInterpretation(ends[0]));
        for (const Marks& marks : {Marks{vrGStereo::Up, vrGStereo::Up}, Marks{vrGStereo::Up, vrGStereo::Down},
                                   Marks{vrGStereo::Down, vrGStereo::Down}, Marks{vrGStereo::Down, vrGStereo::Up}}) {
            SCOPED_TRACE(testing::Message() << int(marks.first) << int(marks.second));
            const auto mol = drawn(marks);
            vrGlob().m_perceivePerspective = false;
            const auto twin = drawn(marks);
            vrGlob().m_perceivePerspective = true;
            const vrGraphicalStereo& wedged = *twin->GetGraphicalStereo();
            const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
            for (int bridgehead : ends) {
                ASSERT_TRUE(Defined(wedged.Atoms().GetCode(bridgehead))) << bridgehead;
                EXPECT_EQ(wedged.Atoms().GetCode(bridgehead), gs.Atoms().GetCode(bridgehead)) << bridgehead;
                EXPECT_EQ(interp::Tetrahedral, gs.Atoms().GetInterpretation(bridgehead)) << bridgehead;
            }
        }
    }
}
