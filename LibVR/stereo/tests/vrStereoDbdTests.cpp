// Double bonds, cumulenes and axial units read from drawings.

#include "vrSmilesTestMolecule.h"
#include "vrStereoModel.h"
#include "vrStereoTestSupport.h"

#include <gtest/gtest.h>

using namespace vrStereoCodes;
using namespace vrGStereo;

namespace {

int ErrorCode(const vrStereo_Base& m) { return m.GetError() ? m.GetError()->GetCode() : 0; }

vrSet Bonds(const vrMolecule& mol, std::initializer_list<int> bonds)
{
    vrSet s(mol.GetNB());
    for (int b : bonds)
        s.SetMem(b);
    return s;
}

}  // namespace

TEST(vrStereoDbd, ParityFollowsTheSlotsWhateverTheBondOrder)
{
    // Cl 0, C1 1, Br 2, C2 3, CH3 4: chlorine trans to the methyl.
    const std::vector<DrawnAtom> atoms = {{17, -0.5, 0.87}, {6, 0, 0}, {35, -0.5, -0.87}, {6, 1, 0}, {6, 1.5, -0.87}};
    const std::vector<DrawnBond> clFirst = {{1, 0}, {1, 2}, {1, 3, 2}, {3, 4}};
    const std::vector<DrawnBond> brFirst = {{1, 2}, {1, 0}, {1, 3, 2}, {3, 4}};
    for (const auto& bonds : {clFirst, brFirst}) {
        auto mol = Drawn(atoms, bonds);
        const int dbl = mol->GetAdjInfo()->FindBond(1, 3);
        vrStereo_sp2 m(*mol, dbl, nullptr);
        ASSERT_TRUE(m.GetCode() == P1 || m.GetCode() == P2);
        EXPECT_EQ(kvrTrans, m.Relationship(0, 4));
        EXPECT_EQ(kvrCis, m.Relationship(2, 4));
        EXPECT_EQ(kvrTrans, m.Relationship(4, 0));
        EXPECT_FALSE(m.IsDrawnAmbiguously());
    }
}

TEST(vrStereoDbd, SmallRingForcesCis)
{
    RingPerceptionInstalled rings;
    auto mol = MolFromLine("CC1=C(C)CCCC1");  // drawn on a line: the drawing could tell nothing
    const int dbl = mol->GetAdjInfo()->FindBond(1, 2);
    vrStereo_sp2 m(*mol, dbl, mol->GetRingInfo(0));
    EXPECT_EQ(P1, m.GetCode());
    EXPECT_TRUE(m.CisForcedBySmallRing());
    EXPECT_EQ(kvrCis, m.Relationship(7, 4));  // the ring atoms
}

TEST(vrStereoDbd, WithoutCoordinatesOnlyRingsBelowEightForceTheConfiguration)
{
    // A ring double bond with every atom on one spot, as read from a line notation: rings of up
    // to seven atoms force cis, an eight-ring holds either configuration and stays unspecified.
    RingPerceptionInstalled rings;
    const std::pair<const char*, vrStereoCode> cases[] = {
        {"C1=CCCCC1", P1}, {"C1=CCCCCC1", P1}, {"C1=CCCCCCC1", Unspecified}, {"C1=CCCCCCCC1", Unspecified}};
    for (const auto& [text, code] : cases) {
        auto mol = MolFromLine(text);
        for (int a = 0; a < mol->GetNA(); ++a)
            mol->GetAtom(a)->SetPos(vrPoint3D(0, 0, 0));
        mol->OnChangeCoords();
        vrStereo_sp2 m(*mol, 0, mol->GetRingInfo(0));
        EXPECT_EQ(code, m.GetCode()) << text;
        EXPECT_EQ(code == P1, m.CisForcedBySmallRing()) << text;
    }
}

TEST(vrStereoDbd, CollinearAndFoldedSubstituents)
{
    // C1 0 = C2 1 along x; the second end has one substituent up.
    auto drawn = [](std::vector<DrawnAtom> firstEnd) {
        std::vector<DrawnAtom> atoms = {{6, 0, 0}, {6, 1, 0}, {9, 1.5, 0.87}};
        std::vector<DrawnBond> bonds = {{0, 1, 2}, {1, 2}};
        for (const DrawnAtom& a : firstEnd) {
            bonds.push_back({0, static_cast<int>(atoms.size())});
            atoms.push_back(a);
        }
        return Drawn(atoms, bonds);
    };
    {
        auto mol = drawn({{17, -1, 0}, {35, -0.5, 0.87}});  // Cl continues the bond's line
        vrStereo_sp2 m(*mol, 0, nullptr);
        EXPECT_EQ(kvrCis, m.Relationship(4, 2));
        EXPECT_TRUE(m.GeminalCollinear());
        EXPECT_TRUE(m.CollinearSingleBonded());
    }
    {
        auto mol = drawn({{17, -1, 0}});
        vrStereo_sp2 m(*mol, 0, nullptr);
        EXPECT_EQ(Unspecified, m.GetCode());
        EXPECT_FALSE(m.GeminalCollinear());
    }
    {
        auto mol = drawn({{17, 0.5, 0}, {35, -0.5, 0.87}});  // folds back over the double bond
        vrStereo_sp2 m(*mol, 0, nullptr);
        EXPECT_EQ(Unspecified, m.GetCode());
        EXPECT_TRUE(m.IsDrawnAmbiguously());
    }
    {
        auto mol = Drawn({{6, 0, 0}, {6, 0, 0}, {9, 0.5, 0.87}, {17, -0.5, 0.87}}, {{0, 1, 2}, {1, 2}, {0, 3}});
        vrStereo_sp2 m(*mol, 0, nullptr);  // both ends on one spot
        EXPECT_EQ(Unspecified, m.GetCode());
        EXPECT_TRUE(m.IsDrawnAmbiguously());
    }
}

TEST(vrStereoDbd, APyramidalSulfurEndGivesNoCisOrTrans)
{
    // C0 methyl, S1, C2 methyl, N3, C4 acyl carbon: a sulfilimine drawn flat, S=N between S1 and
    // N3. Its sulfur holds a lone pair, so the bond has no cis or trans however it is drawn; the
    // same drawing with a carbon for the sulfur has one.
    const std::vector<DrawnAtom> atoms = {{6, -0.5, 0.87}, {16, 0, 0}, {6, -0.5, -0.87}, {7, 1, 0}, {6, 1.5, 0.87}};
    const std::vector<DrawnBond> bonds = {{0, 1}, {1, 2}, {1, 3, 2}, {3, 4}};
    auto sulfilimine = Drawn(atoms, bonds);
    EXPECT_EQ(Incapable, vrStereo_sp2(*sulfilimine, 2, nullptr).GetCode());
    std::vector<DrawnAtom> carbon = atoms;
    carbon[1].element = 6;
    const vrStereoCode imine = vrStereo_sp2(*Drawn(carbon, bonds), 2, nullptr).GetCode();
    EXPECT_TRUE(imine == P1 || imine == P2);
}

TEST(vrStereoDbd, WavyBondToASubstituentLeavesTheDoubleBondOpen)
{
    // A wave to a CH with two more neighbours; the same wave to a quaternary carbon wedged from
    // outside belongs to that carbon.
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {9, 1.5, 0.87}, {6, -0.5, 0.87}, {6, -1.5, 0.87}, {6, -0.5, 1.87}},
                     {{0, 1, 2}, {1, 2}, {0, 3, 1, Either}, {3, 4}, {3, 5}});
    EXPECT_EQ(Unspecified, vrStereo_sp2(*mol, 0, nullptr).GetCode());
    auto quaternary =
        Drawn({{6, 0, 0}, {6, 1, 0}, {9, 1.5, 0.87}, {6, -0.5, 0.87}, {6, -1.5, 0.87}, {6, -0.5, 1.87}, {17, 0.2, 1.5}},
              {{0, 1, 2}, {1, 2}, {0, 3, 1, Either}, {3, 4}, {5, 3, 1, Up}, {3, 6}});
    const vrStereoCode c = vrStereo_sp2(*quaternary, 0, nullptr).GetCode();
    EXPECT_TRUE(c == P1 || c == P2);
}

TEST(vrStereoDbd, CumulenesGetTheirModels)
{
    // Allene: Cl, Br on C0; F, I on C2.
    auto allene = [](vrGStereoCode onF, vrGStereoCode onCl, vrGStereoCode onBr, double z = 0.0) {
        return Drawn({{6, 0, 0},
                      {6, 1, 0},
                      {6, 2, 0},
                      {17, -0.5, 0.87},
                      {35, -0.5, -0.87},
                      {9, 2.5, 0.87, z},
                      {53, 2.5, -0.87, -z}},
                     {{0, 1, 2}, {1, 2, 2}, {0, 3, 1, onCl}, {0, 4, 1, onBr}, {2, 5, 1, onF}, {2, 6}});
    };
    auto mol = allene(Up, 0, 0);
    vrStereo_Tet_Cumulenyl wedged(*mol, Bonds(*mol, {0, 1}), nullptr);
    EXPECT_EQ(1, wedged.GetCentre());
    EXPECT_EQ(3, wedged.GetAtom(0));
    EXPECT_EQ(5, wedged.GetAtom(2));
    const vrStereoCode up = wedged.GetCode();
    ASSERT_TRUE(up == P1 || up == P2);
    auto hashedMol = allene(Down, 0, 0);
    EXPECT_EQ(up == P1 ? P2 : P1, vrStereo_Tet_Cumulenyl(*hashedMol, Bonds(*hashedMol, {0, 1}), nullptr).GetCode());

    auto opposite = allene(Down, Up, 0);  // slots 0 and 2, opposite kinds
    vrStereo_Tet_Cumulenyl o(*opposite, Bonds(*opposite, {0, 1}), nullptr);
    EXPECT_EQ(Unspecified, o.GetCode());
    EXPECT_EQ(2056, ErrorCode(o));
    auto sameEnd = allene(0, Up, Up);
    vrStereo_Tet_Cumulenyl s(*sameEnd, Bonds(*sameEnd, {0, 1}), nullptr);
    EXPECT_EQ(Unspecified, s.GetCode());
    EXPECT_TRUE(s.IsDrawnAmbiguously());

    // In 3D: twisted gives a code, eclipsed is planar.
    auto eclipsed = allene(0, 0, 0, 0.001);
    vrStereo_Tet_Cumulenyl e(*eclipsed, Bonds(*eclipsed, {0, 1}), nullptr);
    EXPECT_EQ(Unspecified, e.GetCode());
    EXPECT_EQ(2052, ErrorCode(e));
    EXPECT_EQ("sp3 stereoatom 1 has a planar environment -- no stereo possible.", e.GetError()->GetText());
    auto twisted = Drawn(
        {{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {17, -0.5, 0.87}, {35, -0.5, -0.87}, {9, 2.5, 0, 0.87}, {53, 2.5, 0, -0.87}},
        {{0, 1, 2}, {1, 2, 2}, {0, 3}, {0, 4}, {2, 5}, {2, 6}});
    vrStereo_Tet_Cumulenyl t(*twisted, Bonds(*twisted, {0, 1}), nullptr);
    EXPECT_TRUE(t.GetCode() == P1 || t.GetCode() == P2);
    EXPECT_TRUE(t.GetOutcome3D());

    // The same axis from its middle atom with a known code.
    vrStereo_Tet_Cumulenyl known(*mol, 1, P2, nullptr);
    EXPECT_EQ(P2, known.GetCode());
    EXPECT_EQ(3, known.GetAtom(0));

    // Butatriene: a planar model on the middle bond, ends at the outer atoms.
    auto triene = Drawn({{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 3, 0}, {17, -0.5, 0.87}, {9, 3.5, 0.87}},
                        {{0, 1, 2}, {1, 2, 2}, {2, 3, 2}, {0, 4}, {3, 5}});
    vrStereo_Planar_Cumulenyl p(*triene, Bonds(*triene, {0, 1, 2}), Unspecified);
    EXPECT_EQ(1, p.GetCentre());
    EXPECT_EQ(0, p.GetEnd(0));
    EXPECT_EQ(3, p.GetEnd(1));
    EXPECT_EQ(4, p.GetAtom(0));
    EXPECT_EQ(P1, p.GetCode());  // Cl and F cis
    // The environment of any of its bonds moves out to the same ends and middle bond.
    vrDbStereoEnv env(*triene, 0);
    EXPECT_EQ(1, env.m_bond);
    EXPECT_EQ(0, env.m_ends[0]);
    EXPECT_EQ(3, env.m_ends[1]);
}

TEST(vrStereoAxial, WedgeDrawingAndThreeDimensionsAgree)
{
    // Allene with F (5) wedged toward the viewer on the far end; the same in 3D with F in front
    // and I behind.
    auto drawn =
        Drawn({{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {17, -0.5, 0.87}, {35, -0.5, -0.87}, {9, 2.5, 0.87}, {53, 2.5, -0.87}},
              {{0, 1, 2}, {1, 2, 2}, {0, 3}, {0, 4}, {2, 5, 1, Up}, {2, 6}});
    auto solid = Drawn({{6, 0, 0},
                        {6, 1, 0},
                        {6, 2, 0},
                        {17, -0.5, 0.87},
                        {35, -0.5, -0.87},
                        {9, 2.5, 0.3, 0.8},
                        {53, 2.5, -0.3, -0.8}},
                       {{0, 1, 2}, {1, 2, 2}, {0, 3}, {0, 4}, {2, 5}, {2, 6}});
    vrStereo_Tet_Cumulenyl d(*drawn, Bonds(*drawn, {0, 1}), nullptr);
    vrStereo_Tet_Cumulenyl s(*solid, Bonds(*solid, {0, 1}), nullptr);
    EXPECT_EQ(d.GetCode(), s.GetCode());
}
