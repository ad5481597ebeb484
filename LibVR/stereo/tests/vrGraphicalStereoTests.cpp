// The drawn-stereo perception of whole molecules: tetrahedral centres, double bonds, cumulenes,
// hindered biaryls, non-graphical codes and the high-level queries.

#include "vrGraphicalStereo.h"
#include "vrJsonMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrProjectionFixture.h"
#include "vrSmilesTestMolecule.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrStereoTestSupport.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

using namespace vrStereoCodes;
using namespace vrGStereo;
namespace interp = vrGStereoInterpretations;

namespace {

// Installs ring, aromaticity and drawn-stereo perception and puts the previous factories back.
class GraphicalStereoTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so m_rings and m_settings are built before the
    // two Install(nullptr) calls run. Each call empties its slot and hands back the factory that
    // was there, which the destructor needs.
    GraphicalStereoTest()
        : m_aromaticity(vrServices::Aromaticity().Install(nullptr))
        , m_drawn(vrServices::GraphicalStereo().Install(nullptr))
    {
        vrInstallAromaticityPerception();
        vrInstallDrawnStereoPerception();
    }
    // Runs before m_settings and m_rings are destroyed, so ring perception is still in place while
    // the two saved factories go back.
    ~GraphicalStereoTest() override
    {
        vrServices::Aromaticity().Install(m_aromaticity);
        vrServices::GraphicalStereo().Install(m_drawn);
    }

    RingPerceptionInstalled m_rings;
    PerceptionSettingsGuard m_settings;

private:
    std::function<std::unique_ptr<vrAromaticityInfo>(const vrAdj&)> m_aromaticity;
    std::function<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)> m_drawn;
};

// A carbon (0) with F (1) down, Cl (2) up, Br (3) lower left and I (4) lower right.
std::unique_ptr<vrMolecule> Centre(vrGStereoCode onF)
{
    // Atoms are {element, x, y}; bonds are {from, to, order, mark}, with the narrow end of a mark
    // at the first atom. Bond numbers follow the list, so the marked C-F bond is bond 0. All four
    // neighbours are drawn, which leaves no implicit hydrogen to place.
    return Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}},
                 {{0, 1, 1, onF}, {0, 2}, {0, 3}, {0, 4}});
}

}  // namespace

TEST_F(GraphicalStereoTest, EveryAtomIsAnalysedEvenWithoutCoordinates)
{
    // Atom 1 carries a methyl, a hydroxyl, an ethyl and one hydrogen. It is the one atom here that
    // can be a centre, and with nothing drawn its code stays Unspecified.
    auto mol = MolFromLine("CC(O)CC");
    const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
    for (int a = 0; a < mol->GetNA(); ++a) {
        EXPECT_EQ(a == 1 ? Unspecified : Incapable, gs.Atoms().GetCode(a)) << a;
        // The interpretation says how an atom was read, not whether it can be a centre: the
        // incapable carbons and the oxygen are Tetrahedral too.
        EXPECT_EQ(interp::Tetrahedral, gs.Atoms().GetInterpretation(a)) << a;
    }
    EXPECT_TRUE(gs.Atoms().m_unspecified.IsMem(1));
    EXPECT_TRUE(gs.GetIncapableAtoms().IsMem(0));
    EXPECT_FALSE(gs.GetIncapableAtoms().IsMem(1));
}

TEST_F(GraphicalStereoTest, WedgedCentreAndItsHighLevelCode)
{
    auto mol = Centre(Up);
    const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
    EXPECT_EQ(P2, gs.Atoms().GetCode(0));
    EXPECT_EQ(P2, gs.GetAtomsStereo_HighLevel(0));
    EXPECT_TRUE(gs.GetNarrowEndAtoms().IsMem(0));
    EXPECT_TRUE(gs.GetStereoMarkedBonds().IsMem(0));
    EXPECT_EQ(P2, gs.GetTetModelForAtom(0)->GetCode());

    // A wedged CH2 (one hydrogen drawn, one implicit): two alike hydrogens.
    auto ch2 = Drawn({{6, 0, 0}, {6, 0, -1}, {17, 0, 1}, {1, -0.87, -0.5}}, {{0, 1, 1, Up}, {0, 2}, {0, 3}});
    const vrGraphicalStereo& g2 = *ch2->GetGraphicalStereo();
    EXPECT_TRUE(g2.GetHydrogenSymmetryAtoms().IsMem(0));
    // The plain code judges the drawing and is not Incapable here; the two hydrogens count only in
    // the high-level queries. A caller that wants real centres must therefore ask the high-level
    // ones.
    EXPECT_NE(Incapable, g2.Atoms().GetCode(0));
    EXPECT_EQ(Incapable, g2.GetAtomsStereo_HighLevel(0));
    EXPECT_TRUE(g2.GetIncapableAtoms_HighLevel().IsMem(0));
    // The high-level sets have to agree with the high-level code: an atom found incapable there is
    // in neither the specified nor the unspecified set.
    EXPECT_FALSE(g2.GetSpecifiedAtoms_HighLevel().IsMem(0));
    EXPECT_FALSE(g2.GetUnspecifiedAtoms_HighLevel().IsMem(0));
}

TEST_F(GraphicalStereoTest, HashFromAPlainCarbonIsReadAgainFromItsWideEnd)
{
    // F wedged; the hash to the CH2 (4) has its narrow end there and its wide end at the centre.
    auto mol = Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {6, 0.87, -0.5}, {6, 1.8, 0}},
                     {{0, 1, 1, Up}, {0, 2}, {0, 3}, {4, 0, 1, Down}, {4, 5}});
    const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
    // Bond 3 is listed as {4, 0}, so its narrow end is at the CH2 and the centre sees the wide
    // end.
    EXPECT_TRUE(gs.GetReversedHashedWedges().IsMem(3));
    const vrStereoCode c = gs.Atoms().GetCode(0);
    // The test asks for a definite code, not for a particular one; what matters is that the
    // reversed hash neither blocks the reading nor, below, makes the centre ambiguous.
    EXPECT_TRUE(c == P1 || c == P2);
    EXPECT_EQ(interp::Tetrahedral, gs.Atoms().GetInterpretation(0));
    EXPECT_FALSE(gs.GetAmbiguousAtoms().IsMem(0));
}

TEST_F(GraphicalStereoTest, CumulenesAndTheDoubleBondSwitch)
{
    auto allene = [] {
        return Drawn(
            {{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {17, -0.5, 0.87}, {35, -0.5, -0.87}, {9, 2.5, 0.87}, {53, 2.5, -0.87}},
            {{0, 1, 2}, {1, 2, 2}, {0, 3}, {0, 4}, {2, 5, 1, Up}, {2, 6}});
    };
    // With three double bonds in a row the end groups lie in one plane again, so no mark is
    // needed. Cl and F are both drawn above the chain.
    auto triene = [] {
        return Drawn({{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 3, 0}, {17, -0.5, 0.87}, {9, 3.5, 0.87}},
                     {{0, 1, 2}, {1, 2, 2}, {2, 3, 2}, {0, 4}, {3, 5}});
    };
    {
        auto mol = allene();
        const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
        // An allene's stereo belongs to its middle atom, so the code is looked for on atom 1 and
        // its double bonds stay Incapable.
        EXPECT_EQ(interp::Cumulene, gs.Atoms().GetInterpretation(1));
        const vrStereoCode c = gs.Atoms().GetCode(1);
        EXPECT_TRUE(c == P1 || c == P2);
        EXPECT_TRUE(gs.IsNonSp3Tetrahedral(1));
        EXPECT_EQ(vrStereoTypes::TetCumulenyl, gs.GetTetModelForAtom(1)->GetType());
        EXPECT_EQ(Incapable, gs.Bonds().GetCode(0));

        auto t = triene();
        const vrGraphicalStereo& g3 = *t->GetGraphicalStereo();
        EXPECT_EQ(interp::Cumulene, g3.Bonds().GetInterpretation(1));
        // The chain of three carries its code on the middle bond: Cl and F on the same side give
        // P1, and the outer double bonds get none.
        EXPECT_EQ(P1, g3.Bonds().GetCode(1));
        EXPECT_EQ(Incapable, g3.Bonds().GetCode(0));
    }
    // The molecules below are drawn after the switch is cleared, so their perception runs with it
    // off. It governs the allene's middle atom as well as the double bonds.
    vrGlob().m_perceiveDoubleBondStereo = false;
    auto mol = allene();
    const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
    EXPECT_EQ(Incapable, gs.Atoms().GetCode(1));  // what the sp3 reading gave the middle carbon
    EXPECT_EQ(interp::Tetrahedral, gs.Atoms().GetInterpretation(1));
    auto t = triene();
    // Not even the middle bond, which read P1 above, keeps a code.
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(Incapable, t->GetGraphicalStereo()->Bonds().GetCode(b));
}

TEST_F(GraphicalStereoTest, HinderedBiarylAxes)
{
    struct Case {
        const char* line;
        bool axis;
    };
    // The rows pin down the rule: at least three substituted ortho positions, both rings aromatic,
    // and the axis not inside a six-membered ring. Rows three and four both have three ortho
    // substituents and differ by one CH2 in the bridge, which makes the ring through the axis
    // seven-membered or six-membered.
    const Case cases[] = {
        {"Cc1cccc(C)c1-c1ccccc1C", true},  // three ortho substituents
        {"Cc1ccccc1-c1ccccc1C", false},  // two
        {"Cc1cccc2c1-c1ccccc1CCC2", true},  // the axis in a seven-membered ring
        {"Cc1cccc2c1-c1ccccc1CC2", false},  // in a six-membered ring
        {"Cc1ccc2ccccc2c1-c1cccc2ccccc12", true},  // ortho fusion atoms count as substituted
        {"c1ccc2ccccc2c1-c1cccc2ccccc12", false},  // two fusion atoms alone
        {"CC1=CCCC(C)=C1c1c(C)cccc1", false},  // three substituents, one ring not aromatic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto mol = MolFromLine(c.line);
        const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
        // Stays -1 when no axis is found. The loop keeps the last match, which is enough because
        // each line has a single bond joining two separate rings.
        int axis = -1;
        for (int b = 0; b < mol->GetNB(); ++b)
            if (gs.GetHinderedBiarylBonds().IsMem(b))
                axis = b;
        EXPECT_EQ(c.axis, axis >= 0);
        if (axis < 0)
            continue;
        const int end = mol->GetBond(axis)->GetAtom1();
        // The axis is reported on its end atoms, in the tetrahedral data, not as a bond code.
        // Without a drawing the axis is recognised but its code is Unspecified.
        EXPECT_EQ(interp::HinderedBiaryl, gs.Atoms().GetInterpretation(end));
        EXPECT_EQ(Unspecified, gs.Atoms().GetCode(end));
        EXPECT_EQ(vrStereoTypes::HinderedBiaryl, gs.GetTetModelForAtom(end)->GetType());
        const vrSet contributing = gs.GetBondsPossiblyContributingToHinderedBiarylStereo();
        EXPECT_TRUE(contributing.Contains(mol->Alpha_BB(axis)));
        // Every line expected to have an axis begins with "Cc1", so atoms 0 and 1 are the methyl
        // and its ortho atom. A new line with an axis must begin the same way for this check to
        // hold.
        EXPECT_TRUE(contributing.IsMem(mol->GetAdjInfo()->FindBond(0, 1)));  // the methyl on an ortho atom
    }
}

TEST_F(GraphicalStereoTest, NonGraphicalCodesOverrideTheDrawing)
{
    auto mol = Centre(Up);
    // The codes are set before the first call of GetGraphicalStereo, so the perception meets them.
    // P1 is chosen because the same drawing alone reads P2, which makes the override visible.
    mol->GetAtom(0)->GetFlags().SetStereoNG(vrStereoCodesNG::P1);
    mol->GetAtom(1)->GetFlags().SetStereoNG(vrStereoCodesNG::P2);  // incapable: stays 0
    const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
    EXPECT_EQ(P1, gs.Atoms().GetCode(0));
    EXPECT_EQ(interp::Tetrahedral, gs.Atoms().GetInterpretation(0));
    // The reading of the drawing is kept beside the override, so callers can still tell the two
    // apart.
    EXPECT_EQ(P2, gs.GetDrawingOnlyAtomCodes()[0]);
    EXPECT_EQ(Incapable, gs.Atoms().GetCode(1));
}

TEST_F(GraphicalStereoTest, WavyDoubleBondKeepsTheModelsCodeAsRaw)
{
    auto mol = Drawn({{17, -0.5, 0.87}, {6, 0, 0}, {35, -0.5, -0.87}, {6, 1, 0}, {6, 1.5, -0.87}},
                     {{1, 0}, {1, 2}, {1, 3, 2, Either}, {3, 4}});
    const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
    EXPECT_EQ(Unspecified, gs.Bonds().GetCode(2));
    // The positions still define a geometry under the wavy mark. The raw code keeps it, while the
    // ordinary code reports Unspecified.
    const vrStereoCode raw = gs.GetRawDoubleBondCode(2);
    EXPECT_TRUE(raw == P1 || raw == P2);
    EXPECT_EQ(interp::DoubleBond, gs.Bonds().GetInterpretation(2));
    // The last argument picks the reading: with 2 the wavy mark counts and the bond is
    // Unspecified, with 0 the raw code comes back.
    EXPECT_EQ(Unspecified, vrGetBondsStereo(*mol, 2, 2));
    EXPECT_EQ(raw, vrGetBondsStereo(*mol, 2, 0));
    // Cl (0) and the methyl (4) are drawn on opposite sides, yet the wavy bond gives no
    // relationship between them.
    EXPECT_EQ(0, gs.DoubleBondRelationship(2, 0, 4));
}

TEST_F(GraphicalStereoTest, TransDoubleBondInsideARing)
{
    // Cyclooctene, C0=C1 trans: C7 above the left end, C2 below the right end.
    auto mol = Drawn({{6, 0, 0},
                      {6, 1, 0},
                      {6, 1.5, -0.87},
                      {6, 2.5, -0.87},
                      {6, 2.5, 1.5},
                      {6, 1.5, 2.2},
                      {6, 0.0, 2.0},
                      {6, -0.5, 0.87}},
                     {{0, 1, 2}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 0}});
    vrStereoCodeNG code = vrStereoCodesNG::Unspecified;
    // Returns 1 and fills in the code for a trans bond in this eight-membered ring. The code
    // handed back is the opposite of the bond's own drawn code, so the two must not be compared
    // directly.
    EXPECT_EQ(1, vrIsRingTransDoubleBond(*mol, 0, 2, 8, -1, &code));
    EXPECT_EQ(mol->GetGraphicalStereo()->Bonds().GetCode(0) == P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1, code);
    EXPECT_EQ(kvrTrans, mol->GetGraphicalStereo()->DoubleBondRelationship(0, 7, 2));
    // The same call with 8 lowered to 7 gives -1: the ring has eight atoms.
    EXPECT_EQ(-1, vrIsRingTransDoubleBond(*mol, 0, 2, 7, -1, &code));
    EXPECT_EQ(0, vrIsRingTransDoubleBond(*mol, 1, 2, 8, -1, &code));  // a single bond
    // A call that finds no trans bond does not leave the code of the earlier success behind.
    EXPECT_EQ(vrStereoCodesNG::NoValue, code);
    const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
    // The transit exists for the ring double bond; the single bond 1 gets a null pointer, so
    // callers have to check.
    ASSERT_NE(nullptr, gs.GetRingTransitWithAngles(0));
    EXPECT_EQ(gs.GetRingTransitWithAngles(0), gs.GetRingTransitWithAngles(0));  // kept
    EXPECT_EQ(nullptr, gs.GetRingTransitWithAngles(1));
}

TEST(vrCommonStereoAnalysis, PacketsAndTheirSets)
{
    vrCommonStereoAnalysis_Packet p(5);
    p.m_codes = {Incapable, P1, P2, Unspecified, Unperceived};
    // Assigning m_codes does not touch the sets; they are filled only by this call.
    p.DeriveConvenienceSets();
    EXPECT_EQ(MakeSet(5, {1, 2, 4}), p.m_specified);  // unperceived counts as specified
    EXPECT_EQ(MakeSet(5, {3}), p.m_unspecified);
    EXPECT_EQ(MakeSet(5, {0}), p.m_incapable);
    // Capable is the union of specified and unspecified, that is, everything but Incapable.
    EXPECT_EQ(MakeSet(5, {1, 2, 3, 4}), p.m_capable);
    p.m_interpretations[1] = interp::Tetrahedral;
    // Conversion updates the code, the interpretation and all four sets at once, with no second
    // DeriveConvenienceSets. Index 1 leaves the specified set and index 3 the unspecified one, so
    // {2, 4} remain capable.
    p.ConvertToIncapable(1);
    p.ConvertToIncapable(3);
    p.ConvertToIncapable(7);  // outside: nothing
    EXPECT_EQ(MakeSet(5, {2, 4}), p.m_specified);
    EXPECT_TRUE(p.m_unspecified.IsEmpty());
    EXPECT_EQ(MakeSet(5, {0, 1, 3}), p.m_incapable);
    EXPECT_EQ(MakeSet(5, {2, 4}), p.m_capable);
    EXPECT_EQ(Incapable, p.GetCode(1));
    EXPECT_EQ(interp::None, p.GetInterpretation(1));
    // Index 5 is the first past the end of a packet of five. Reads out of range answer with
    // neutral values instead of failing.
    for (int bad : {-1, 5, 1000}) {
        EXPECT_EQ(Unperceived, p.GetCode(bad));
        EXPECT_EQ(interp::None, p.GetInterpretation(bad));
    }
    vrCommonStereoAnalysis_Interface i(3, 2);
    EXPECT_FALSE(i.IsNonSp3Tetrahedral(-1));
    EXPECT_FALSE(i.IsNonSp3Tetrahedral(3));
}

TEST_F(GraphicalStereoTest, BiarylIsReadThroughTheOrthoSubstituentsBonds)
{
    // Two rings joined by the axis 0-6; methyls on the ortho atoms 1 and 5, chlorine on 7. The
    // mark sits on the bond from ortho atom 1 to its methyl.
    auto biaryl = [](vrGStereoCode mark) {
        std::vector<DrawnAtom> atoms = {{6, 0, 0},       {6, -0.7, 1.2}, {6, -2.1, 1.2}, {6, -2.8, 0},  {6, -2.1, -1.2},
                                        {6, -0.7, -1.2}, {6, 1.4, 0},    {6, 2.1, 1.2},  {6, 3.5, 1.2}, {6, 4.2, 0},
                                        {6, 3.5, -1.2},  {6, 2.1, -1.2}, {6, 0, 2.4},    {6, 0, -2.4},  {17, 1.4, 2.4}};
        // The axis comes first and so is bond 0. The mark's narrow end is at ortho atom 1, not at
        // an axis atom, so the perception has to look one bond beyond the axis to find it.
        std::vector<DrawnBond> bonds = {{0, 6}, {1, 12, 1, mark}, {5, 13}, {7, 14}};
        for (int r : {0, 6})
            for (int k = 0; k < 6; ++k)
                bonds.push_back({r + k, r + (k + 1) % 6, 6});
        return Drawn(atoms, bonds);
    };
    auto up = biaryl(Up);
    auto down = biaryl(Down);
    const vrGraphicalStereo& gu = *up->GetGraphicalStereo();
    // Two methyls and the chlorine give the three ortho substituents an axis needs; without the
    // axis the code checks below would mean nothing.
    ASSERT_TRUE(gu.GetHinderedBiarylBonds().IsMem(0));
    const vrStereoCode cu = gu.Atoms().GetCode(0);
    EXPECT_TRUE(cu == P1 || cu == P2);
    // Both ends of the axis carry the same code, and turning the mark from Up to Down inverts it.
    EXPECT_EQ(cu, gu.Atoms().GetCode(6));
    EXPECT_EQ(cu == P1 ? P2 : P1, down->GetGraphicalStereo()->Atoms().GetCode(0));
    auto plain = biaryl(0);
    EXPECT_EQ(Unspecified, plain->GetGraphicalStereo()->Atoms().GetCode(0));
}

TEST_F(GraphicalStereoTest, DoubleBondModelOfACumuleneTakesItsParityFromTheDrawing)
{
    // A stand-in for the stereo perception that reads bond 1 as a cumulene's middle bond.
    struct CumuleneStereo : vrStereo {
        explicit CumuleneStereo(const vrMolecule& m)
            : vrStereo(m)
        {
            m_bonds.m_interpretations[1] = interp::Cumulene;
        }
    };
    // Installed before the molecule is drawn and put back by hand further down, because the
    // fixture restores only the aromaticity and drawn-stereo factories.
    auto previous = vrServices::Stereo().Install(
        [](const vrMolecule& m) { return std::unique_ptr<vrStereo>(new CumuleneStereo(m)); });
    auto triene = Drawn({{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 3, 0}, {17, -0.5, 0.87}, {9, 3.5, 0.87}},
                        {{0, 1, 2}, {1, 2, 2}, {2, 3, 2}, {0, 4}, {3, 5}});
    // P2 is requested on purpose: Cl and F are drawn on the same side, which reads as P1, so the
    // result shows which source won.
    std::unique_ptr<vrStereoModel_Dbd> cumulene = GetDbdModelForBond(*triene, 1, P2);
    EXPECT_EQ(vrStereoTypes::PlanarCumulenyl, cumulene->GetType());
    EXPECT_EQ(P1, cumulene->GetCode());  // from the drawing, not the request
    // Bond 0 is not marked as a cumulene's middle bond, so its model is an ordinary one and takes
    // the requested code.
    std::unique_ptr<vrStereoModel_Dbd> plain = GetDbdModelForBond(*triene, 0, P2);
    EXPECT_EQ(vrStereoTypes::Sp2, plain->GetType());
    EXPECT_EQ(P2, plain->GetCode());
    vrServices::Stereo().Install(previous);

    const vrGraphicalStereo& gs = *triene->GetGraphicalStereo();
    // The triene has six atoms and five bonds, so 6 is out of range for both.
    for (int bad : {-1, 6, 100}) {
        EXPECT_EQ(Unperceived, gs.GetAtomsStereo_HighLevel(bad));
        EXPECT_EQ(Unperceived, gs.GetBondsStereo_HighLevel(bad));
        EXPECT_EQ(Unperceived, vrGetBondsStereo(*triene, bad, 2));
        EXPECT_EQ(nullptr, gs.GetRingTransitWithAngles(bad));
    }
    // An atom out of range still yields a usable Sp3 model, not a null pointer.
    EXPECT_EQ(vrStereoTypes::Sp3, GetTetModelForAtom(*triene, -1, Unspecified)->GetType());
}

TEST_F(GraphicalStereoTest, UnreasonableDoubleBondsAreIncapableAtHighLevel)
{
    struct Case {
        const char* line;
        int end1, end2;
        int twoCoordinate;  // an end held to valence 3, so that it carries no hydrogen; -1 none
        bool reasonable;
    };
    const Case cases[] = {
        {"CC=NO", 1, 2, -1, true},  // oxime nitrogen, two-coordinate
        {"CC=PC", 1, 2, -1, true},  // phosphorus, two-coordinate
        {"CC=[Si]C", 1, 2, 2, false},  // two-coordinate silicon on an open chain
        {"C1CC=[Si]C1", 2, 3, 3, true},  // ... in a small ring
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto mol = MolFromLine(c.line);
        if (c.twoCoordinate >= 0) {
            // The override takes the valence plus one, so 4 means valence 3. Modified() follows so
            // that the perception sees the change.
            mol->GetAtom(c.twoCoordinate)->SetValenceOverride(3 + 1);
            mol->Modified();
        }
        const int bond = mol->GetAdjInfo()->FindBond(c.end1, c.end2);
        const vrGraphicalStereo& gs = *mol->GetGraphicalStereo();
        // The raw code is not Incapable in any row, so an Incapable answer below comes from the
        // high-level judgement of the bond and not from its geometry.
        EXPECT_NE(Incapable, gs.GetRawDoubleBondCode(bond));
        EXPECT_EQ(!c.reasonable, gs.GetUnreasonableDoubleBonds().IsMem(bond));
        EXPECT_EQ(!c.reasonable, gs.IsIncapableBond_JustFromHighLevel(bond));
        EXPECT_EQ(!c.reasonable, gs.GetBondsStereo_HighLevel(bond) == Incapable);
    }
}

// A caller that reads no aromatic bond may leave their models out: every atom and every other
// bond reads as in the whole perception, over real drawings in 2D and 3D and projections.
TEST_F(GraphicalStereoTest, UnreadDoubleBondsChangeNothingElse)
{
    std::vector<std::unique_ptr<vrMolecule>> molecules;
    for (const char* set : {"rings_first200.json", "rings_cdk2.json"})
        for (JsonMolecule& m : LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/" + set))
            molecules.push_back(std::move(m.mol));
    // Only the projections are taken; their wedged twins are not part of this comparison.
    for (ProjectionDrawing& p : LoadProjectionDrawings())
        molecules.push_back(std::move(p.projection));
    molecules.push_back(MolFromLine("Cc1cccc(C)c1-c1ccccc1C"));  // a hindered biaryl axis
    int left = 0;
    for (const auto& mol : molecules) {
        const vrSet& unread = mol->GetAromaticOrGraphicallyDelocBonds();
        const vrGraphicalStereo& whole = *mol->GetGraphicalStereo();
        // Built directly with the set of bonds to skip, while the whole perception comes from the
        // molecule itself.
        const vrGraphicalStereo partial(*mol, unread);
        EXPECT_EQ(whole.Atoms().m_codes, partial.Atoms().m_codes);
        EXPECT_EQ(whole.Atoms().m_interpretations, partial.Atoms().m_interpretations);
        EXPECT_EQ(whole.GetHinderedBiarylBonds(), partial.GetHinderedBiarylBonds());
        for (int b = 0; b < mol->GetNB(); ++b) {
            if (unread.IsMem(b)) {
                // A skipped bond reads as Incapable, which looks the same as a bond that truly has
                // no stereo. A caller must know which bonds it left out.
                EXPECT_EQ(Incapable, partial.Bonds().GetCode(b)) << b;
                // Counts the skipped bonds that do have a code in the whole perception. If there
                // were none, the two perceptions would agree trivially and the test would prove
                // nothing.
                left += whole.Bonds().GetCode(b) != Incapable ? 1 : 0;
                continue;
            }
            EXPECT_EQ(whole.Bonds().GetCode(b), partial.Bonds().GetCode(b)) << b;
            EXPECT_EQ(whole.Bonds().GetInterpretation(b), partial.Bonds().GetInterpretation(b)) << b;
        }
    }
    EXPECT_GT(left, 0) << "some aromatic bond has a drawn code the partial perception leaves out";
}
