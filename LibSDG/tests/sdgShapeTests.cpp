// Outlines of large rings and the checker that fits them: the catalogue by size and neighbour
// rings, closure of every outline, and the checker's choices on small fixtures.

#include "sdgRingSupport.h"

#include "sdgConfigChecker.h"
#include "vrRingInfo.h"

namespace {

// The turns of an outline in degrees, in (-180, 180], entry 0 the closing corner.
std::vector<double> Turns(const SDGMacrocycle& s)
{
    std::vector<double> out;
    const size_t n = s.directions.size();
    for (size_t i = 0; i < n; ++i) {
        double t = (s.directions[i] - s.directions[(i + n - 1) % n]) * 180.0 / std::numbers::pi;
        t = std::remainder(t, 360.0);
        if (t <= -180.0)
            t += 360.0;
        out.push_back(t);
    }
    return out;
}

class SdgShapes : public SdgRings {
protected:
    // The largest ring of the smallest set.
    static int LargestRing(const vrMolecule& mol)
    {
        const vrRingInfo& rings = *mol.GetRingInfo(0);
        const vrSet sssr = rings.RingsOfType(vrRingInfo::kSSSR);
        int best = -1;
        for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r))
            if (best < 0 || rings.GetRing(r).Size() > rings.GetRing(best).Size())
                best = r;
        return best;
    }

    std::vector<SDGMacrocycle> Shapes(const std::string& smiles, bool upright = false)
    {
        auto mol = Smiles(smiles);
        std::vector<SDGMacrocycle> shapes;
        GetAnglesForRingBySize(*mol->GetRingInfo(0), LargestRing(*mol), 0.0, vrSet(mol->GetNB()), upright,
                               qk::CW_CounterClockwise, shapes);
        return shapes;
    }

    static std::string Ring(int n) { return "C1" + std::string(static_cast<size_t>(n - 1), 'C') + "1"; }

    static void ExpectTurns(const SDGMacrocycle& s, const std::vector<double>& expected, const char* what)
    {
        const std::vector<double> t = Turns(s);
        ASSERT_EQ(t.size(), expected.size()) << what;
        // Entry 0 is the closing corner and follows from the others.
        for (size_t i = 1; i < t.size(); ++i)
            EXPECT_NEAR(t[i], expected[i], 1e-6) << what << " turn " << i;
    }
};

TEST_F(SdgShapes, SmallRingsHaveNoShapeAndSevenRingsTwo)
{
    EXPECT_TRUE(Shapes("C1CCCCC1").empty());
    const auto seven = Shapes(Ring(7));
    ASSERT_EQ(seven.size(), 2u);
    ExpectTurns(seven[0], std::vector<double>(7, 360.0 / 7.0), "7a");
    ExpectTurns(seven[1], {-18, 90, 90, -18, 72, 72, 72}, "7b");
    EXPECT_TRUE(seven[0].flag);
}

TEST_F(SdgShapes, NineRingThroughMetaBenzeneGetsComputedShapeThatCloses)
{
    const auto shapes = Shapes("C1CCCCc2cccc(c2)C1");
    ASSERT_EQ(shapes.size(), 3u);
    ExpectTurns(shapes[0], {60, 60, 60, -48, 72, 72, 72, -48, 60}, "9a");
    ExpectTurns(shapes[2],
                {-60, 87.559227, 40.813591, 40.813591, 40.813591, 40.813591, 40.813591, 40.813591, 87.559227},
                "computed");
    EXPECT_FALSE(shapes[2].flag);
    EXPECT_LT(OutlineClosingGap(shapes[2]), 1e-5);
}

TEST_F(SdgShapes, ComputedNineRingShapesCloseForEverySmallRing)
{
    // Meta-linked four-, five- and six-membered rings.
    for (const char* smiles : {"C1CCCCC2CC(C2)C1", "C1CCCCC2CCC(C2)C1", "C1CCCCc2cccc(c2)C1"}) {
        const auto shapes = Shapes(smiles);
        ASSERT_EQ(shapes.size(), 3u) << smiles;
        const std::vector<double> t = Turns(shapes[2]);
        double sum = 0.0;
        for (double x : t)
            sum += x;
        EXPECT_NEAR(sum, 360.0, 1e-4) << smiles;
        EXPECT_LT(OutlineClosingGap(shapes[2]), 1e-5) << smiles;
    }
}

TEST_F(SdgShapes, ParaLinkedRingsChooseTheirRows)
{
    // Ten atoms through a para-linked benzene: no 10c.
    EXPECT_EQ(Shapes("C1CCCCc2ccc(cc2)C1").size(), 2u);
    // Two para-linked benzenes in a 12-ring: 12a, 12g and 12h with long edges, 12j-12n.
    const auto twelve = Shapes("c1cc2ccc1CCc1ccc(cc1)CC2");
    ASSERT_EQ(twelve.size(), 8u);
    ExpectTurns(twelve[1], {90, -60, 60, 60, -60, 90, 90, -60, 60, 60, -60, 90}, "12g");
    for (int i : {1, 2}) {
        EXPECT_EQ(twelve[static_cast<size_t>(i)].factors[0], 3.0);
        EXPECT_EQ(twelve[static_cast<size_t>(i)].factors[6], 3.0);
        EXPECT_EQ(twelve[static_cast<size_t>(i)].factors[1], 1.0);
        EXPECT_LT(OutlineClosingGap(twelve[static_cast<size_t>(i)]), 1e-6);
    }
    ExpectTurns(twelve[3], {72, 72, -48, 60, -48, 72, 72, 72, -48, 60, -48, 72}, "12j");
}

TEST_F(SdgShapes, PorphyrinRingGetsTheFourFoldShape)
{
    const auto shapes = Shapes("c1cc2cc3ccc(cc4ccc(cc5ccc(cc1n2)[nH]5)n4)[nH]3");
    ASSERT_EQ(shapes.size(), 2u);
    ExpectTurns(shapes[0], {54, 54, -72, 54, 54, 54, -72, 54, 54, 54, -72, 54, 54, 54, -72, 54}, "four-fold");
    ExpectTurns(shapes[1], {-30, 60, 60, -60, 90, -60, 60, 60, -30, 60, 60, -60, 90, -60, 60, 60}, "16d");
}

TEST_F(SdgShapes, EighteenRingsFromTheLattice)
{
    const auto plain = Shapes(Ring(18));
    // Three elongated hexagons, two alternating-side hexagons, 18a and 18b.
    ASSERT_EQ(plain.size(), 7u);
    ExpectTurns(plain[5], {-60, 60, 60, -60, 90, -60, 60, 60, -60, 60, 60, 60, -60, 30, -60, 60, 60, 60}, "18a");
    for (size_t i = 0; i < 5; ++i)
        EXPECT_LT(OutlineClosingGap(plain[i]), 1e-6) << i;
    // Meta and para benzenes would add 18c-18f, which do not close: they stay out.
    const auto linked = Shapes("C1Cc2cccc(c2)CCc2ccc(cc2)CCc2cccc(c2)CC1");
    EXPECT_EQ(linked.size(), plain.size());
}

TEST_F(SdgShapes, LargerRingsGrowAndEndWithTheirSpecialShapes)
{
    // 19 atoms: only outlines grown from the 18-atom lattice, one atom longer.
    const auto nineteen = Shapes(Ring(19));
    ASSERT_FALSE(nineteen.empty());
    for (const SDGMacrocycle& s : nineteen)
        EXPECT_EQ(s.directions.size(), 19u);
    // 34 atoms end with the two-half outline.
    const auto big = Shapes(Ring(34));
    ASSERT_FALSE(big.empty());
    std::vector<double> half = {-60};
    for (int i = 0; i < 5; ++i)
        half.insert(half.end(), {-60, 60, 60});
    half.push_back(-60);
    std::vector<double> whole = half;
    whole.insert(whole.end(), half.begin(), half.end());
    ExpectTurns(big.back(), whole, "two halves");
    // Every outline of every size closes with its factors.
    for (int n = 7; n <= 40; ++n)
        for (const SDGMacrocycle& s : Shapes(Ring(n))) {
            ASSERT_EQ(s.directions.size(), static_cast<size_t>(n));
            EXPECT_LT(std::fabs(OutlineClosingBond(s) - s.factors[0]), 0.2 + 1e-9) << n;
        }
}

TEST_F(SdgShapes, VeryLargeRingsKeepABoundedListOfOutlines)
{
    // A 185-atom ring grows its lattice outlines by three atoms, one new outline per corner run at
    // each step: over half a million outlines, gigabytes of turns, if none were left out.
    auto mol = Smiles(Ring(185));
    std::vector<SDGMacrocycle> shapes;
    MakeRingOutlines(*mol->GetRingInfo(0), LargestRing(*mol), 0.0, vrSet(mol->GetNB()), false, qk::CW_CounterClockwise,
                     shapes);
    ASSERT_GT(shapes.size(), 1000u);
    size_t turns = 0;
    for (const SDGMacrocycle& s : shapes) {
        EXPECT_EQ(185u, s.directions.size());
        turns += s.directions.size();
    }
    EXPECT_LE(turns, size_t{5} << 20);
}

// ---------------------------------------------------------------------------------------------
// The checker

class SdgChecker : public SdgShapes {
protected:
    struct Fit {
        bool perfect = false;
        bool valid = false;
        size_t shape = 0;
        int offset = -1;
    };

    Fit Check(const vrMolecule& mol, const vrSet& cis, const vrSet& trans, const vrSet& linear)
    {
        const int ring = LargestRing(mol);
        ConfigurationChecker c(mol, ring, vrPoint2D(0, 0), vrPoint2D(1, 0), qk::CW_CounterClockwise, true, cis, trans,
                               linear);
        std::vector<int> order;
        vrCCW_Ring(mol, ring, order, kvrAtoms, qk::CW_CounterClockwise);
        std::vector<vrPoint2D> points(order.size());
        c.Init(-1, points, order);
        Fit f;
        f.perfect = c.CheckAllShapes();
        f.valid = c.FoundValidShape();
        f.shape = static_cast<size_t>(c.m_bestShape - c.m_shapes.data());
        f.offset = c.m_bestOffset;
        return f;
    }
};

TEST_F(SdgChecker, UnconstrainedRingTakesTheFirstShapeAtRotationZero)
{
    auto mol = Smiles(Ring(12));
    const vrSet none(mol->GetNB());
    const Fit f = Check(*mol, none, none, vrSet(mol->GetNA()));
    EXPECT_FALSE(f.perfect);
    EXPECT_TRUE(f.valid);
    EXPECT_EQ(f.shape, 0u);
    EXPECT_EQ(f.offset, 0);
}

TEST_F(SdgChecker, CycloheptaneIsAPerfectHeptagon)
{
    auto mol = Smiles(Ring(7));
    const vrSet none(mol->GetNB());
    const Fit f = Check(*mol, none, none, vrSet(mol->GetNA()));
    EXPECT_TRUE(f.perfect);
    EXPECT_EQ(f.shape, 0u);
    EXPECT_EQ(f.offset, 0);
}

TEST_F(SdgChecker, LinearAtomsTakeAnOutlineThatClosesOnceStraight)
{
    // Cyclododecyne: both alkyne carbons straight.
    auto mol = Smiles("C1CCCCC#CCCCCC1");
    vrSet linear(mol->GetNA());
    linear.SetMem(5);
    linear.SetMem(6);
    const vrSet none(mol->GetNB());
    const int ring = LargestRing(*mol);
    ConfigurationChecker c(*mol, ring, vrPoint2D(0, 0), vrPoint2D(1, 0), qk::CW_CounterClockwise, true, none, none,
                           linear);
    std::vector<int> order;
    vrCCW_Ring(*mol, ring, order, kvrAtoms, qk::CW_CounterClockwise);
    std::vector<vrPoint2D> points(order.size());
    c.Init(-1, points, order);
    c.CheckAllShapes();
    const auto gap = [&] { return std::hypot(c.m_bestClosure[0], c.m_bestClosure[1]); };
    ASSERT_NE(c.m_bestOffset, -1);
    EXPECT_LT(gap(), 1e-2);
    EXPECT_TRUE(c.FoundValidShape());

    // A best that leaves a gap, however good its other scores, gives way to any trial that
    // closes.
    c.m_bestClosure[0] = 1.0;
    c.m_bestMismatches = c.m_bestClashes = c.m_bestStrain = c.m_bestInward = 0;
    c.m_bestDeviation = 0.0;
    EXPECT_FALSE(c.FoundValidShape());
    bool replaced = false;
    for (int o = 0; o < 12 && !replaced; ++o) {
        c.CheckOneOffset(o);
        replaced = gap() < 1e-2;
    }
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(c.FoundValidShape());
}

TEST_F(SdgChecker, SmallRingWithThreeInwardAtomsIsRefusedUnlessItHasATransBond)
{
    auto mol = Smiles("C1CCCC=CCCCC1");
    const vrSet none(mol->GetNB());
    vrSet trans(mol->GetNB());
    trans.SetMem(mol->GetAdjInfo()->FindBond(4, 5));
    // The checker keeps the sets it is given: each outlives it.
    const vrSet noAtoms(mol->GetNA());
    for (const vrSet* t : {static_cast<const vrSet*>(&none), static_cast<const vrSet*>(&trans)}) {
        ConfigurationChecker c(*mol, LargestRing(*mol), vrPoint2D(0, 0), vrPoint2D(1, 0), qk::CW_CounterClockwise, true,
                               none, *t, noAtoms);
        c.m_noBestYet = 0;
        c.m_bestMismatches = 0;
        c.m_bestClashes = 0;
        c.m_bestInward = 3;
        EXPECT_EQ(c.FoundValidShape(), t == &trans);
        c.m_bestInward = 2;
        EXPECT_TRUE(c.FoundValidShape());
    }
}

TEST_F(SdgChecker, OutlinesTestedAsReachedAreTheOnesThatClose)
{
    // The checker tests an outline for closing only when its search reaches it. It must reach
    // the outlines the eager list keeps, in that order, up to a perfect fit if it finds one.
    const auto everyAtom = [](int n) {
        std::string s = "C1(C)";
        for (int i = 1; i < n - 1; ++i)
            s += "C(C)";
        return s + "C1(C)";
    };
    const std::vector<std::string> cases = {
        Ring(8),  // nothing to check: the first that closes only
        "C1(C)CC(C)CC(C)CC(C)C1",  // a perfect fit on the first outline
        Ring(12),
        everyAtom(12),  // no perfect fit: every outline is reached
        "C1OCOCOCOCOCO1",
        "C1(C)C(C)OC(C)C(C)OC(C)C(C)OC(C)C(C)O1",  // a perfect fit on the second
        "c1cc2ccc1CCc1ccc(cc1)CC2",  // long edges across the benzenes
        Ring(16),
        "C1(C)CC(C)CC(C)CC(C)CC(C)CC(C)CC(C)C1",  // a perfect fit on the third
        "C1(C)OC(C)OC(C)OC(C)OC(C)OC(C)OC(C)OC(C)O1",
        Ring(18),
        everyAtom(18),
        "O1COCOCOCOCOCOCOCOC1",
        "C1Cc2cccc(c2)CCc2ccc(cc2)CCc2cccc(c2)CC1",  // lattice outlines that do not close
        "c1ccc2c(c1)CC(C)CCCCC(C)CCCCC(C)CCC2",  // a fused benzene
        everyAtom(20),
    };
    for (const std::string& smiles : cases) {
        auto mol = Smiles(smiles);
        const int ring = LargestRing(*mol);
        const vrSet none(mol->GetNB());
        const vrSet noAtoms(mol->GetNA());
        ConfigurationChecker c(*mol, ring, vrPoint2D(0, 0), vrPoint2D(1, 0), qk::CW_CounterClockwise, true, none, none,
                               noAtoms, false);
        std::vector<int> order;
        vrCCW_Ring(*mol, ring, order, kvrAtoms, qk::CW_CounterClockwise);
        std::vector<vrPoint2D> points(order.size());
        c.Init(-1, points, order);
        c.MakeShapes();
        // Between outlines the poll sees the one just tried (none before the first); the search
        // ends on the last it tried.
        std::vector<const SDGMacrocycle*> reached;
        c.m_poll = [&] {
            if (c.m_shape)
                reached.push_back(c.m_shape);
        };
        const bool perfect = c.CheckAllShapes();
        if (c.m_shape)
            reached.push_back(c.m_shape);
        if (!c.AnythingToCheck() && c.m_bestShape)
            reached.push_back(c.m_bestShape);

        std::vector<SDGMacrocycle> eager;
        GetAnglesForRingBySize(*mol->GetRingInfo(0), ring, c.m_start, none, true, qk::CW_CounterClockwise, eager);
        ASSERT_FALSE(reached.empty()) << smiles;
        if (perfect) {
            ASSERT_LE(reached.size(), eager.size()) << smiles;
            EXPECT_EQ(reached.back(), c.m_bestShape) << smiles;
        } else {
            ASSERT_EQ(reached.size(), c.AnythingToCheck() ? eager.size() : 1u) << smiles;
        }
        for (size_t i = 0; i < reached.size(); ++i) {
            EXPECT_EQ(reached[i]->directions, eager[i].directions) << smiles << " outline " << i;
            EXPECT_EQ(reached[i]->factors, eager[i].factors) << smiles << " outline " << i;
            EXPECT_EQ(reached[i]->flag, eager[i].flag) << smiles << " outline " << i;
        }
    }
}

}  // namespace

namespace {

// Which side of the line a-b the point c lies on.
double Side(const vrMolecule& mol, int a, int b, int c)
{
    const vrPoint2D p = sdgrings::At(mol, a);
    const vrPoint2D q = sdgrings::At(mol, b);
    const vrPoint2D r = sdgrings::At(mol, c);
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

TEST_F(SdgShapes, MacrocyclesKeepDoubleBondConfigurations)
{
    // (E)-cyclooctene takes an outline with concave corners; (Z)-cyclododecene a plain one.
    struct Case {
        const char* smiles;
        int c1, c2, n1, n2;
        bool trans;
    };
    for (const Case& c : {Case{"C1CCC/C=C/CC1", 4, 5, 3, 6, true}, Case{"C1CCCC/C=C\\CCCCC1", 5, 6, 4, 7, false}}) {
        auto mol = Laid(c.smiles, kDeNovo);
        const double s1 = Side(*mol, c.c1, c.c2, c.n1);
        const double s2 = Side(*mol, c.c1, c.c2, c.n2);
        EXPECT_EQ(s1 * s2 < 0, c.trans) << c.smiles;
        EXPECT_GT(sdgrings::NearestContacts(*mol).atomAtom, 0.5 * 1.4) << c.smiles;
    }
}

// Rings whose cis and trans double bonds no outline of the catalogue shows at once: the drawing
// alone (stored codes dropped, as a page or a file keeps it) must still show every configuration,
// with every bond at length and no two atoms close.
TEST_F(SdgShapes, RingDoubleBondsNoCatalogueOutlineShowsAreDrawnAsGiven)
{
    for (const char* smiles : {
             "C1=C\\CC/C=C/CC/1",  // (1Z,5E)-cycloocta-1,5-diene: trans opposite cis
             "C1=C/CC/C=C/CC/1",  // (1E,5E)
             "C1=C/CCCC/C=C/1",  // (1E,3E)-cycloocta-1,3-diene: two trans bonds side by side
             "C[C@@H]1/C=C\\C=C\\C=C\\C1",  // a triene with two trans bonds
             "O=C1/C=C/CC/C=C\\C1",  // (2E,6Z)-cycloocta-2,6-dien-1-one
             "O=C1/C=C\\CC/C=C/C1",  // (2Z,6E)
             "COC1(OC)/C(N(C)C)=C(\\Cl)C(=O)C/C=C\\[C@H]1Cl",  // its substituted trans/cis form
             "C1#C/C=C/C#CCCCC1",  // (E)-cyclodec-3-ene-1,5-diyne: a trans bond between triple bonds
             "C1#C/C=C/C#CCCCCCC1",
             "O=C1/C=C/C=C/C=C/CCC1",  // three trans bonds in a row
             "C1=C\\c2ccccc2CC/C=C/C/1",  // a trans bond at a benzo ring, whose corners stay convex
             // the same enediyne bridged (bicyclo[7.3.1]): no outline with straight triple bonds
             // shows the trans bond, one that bends them does
             "C12CC#C/C=C/C#CC(CCC1)C2",
         }) {
        auto mol = Smiles(smiles);
        const SdgStereoCodes wanted = SdgPerceivedCodes(*mol);
        sdgException err(0, nullptr);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.4, nullptr, &m_unlimited, &err))
            << smiles << ": " << err.what();
        for (int b = 0; b < mol->GetNB(); ++b)
            mol->GetBond(b)->GetFlags().SetStereoNG(0);
        for (int a = 0; a < mol->GetNA(); ++a)
            mol->GetAtom(a)->GetFlags().SetStereoNG(0);
        mol->Modified();
        const SdgStereoCodes drawn = SdgPerceivedCodes(*mol);
        EXPECT_EQ(wanted.bonds, drawn.bonds) << smiles;
        EXPECT_EQ(wanted.atoms, drawn.atoms) << smiles;
        for (int b = 0; b < mol->GetNB(); ++b)
            EXPECT_NEAR(sdgrings::Distance(*mol, mol->GetBond(b)->GetAtom1(), mol->GetBond(b)->GetAtom2()), 1.4, 0.1)
                << smiles << " bond " << b;
        EXPECT_GT(sdgrings::NearestContacts(*mol).atomAtom, 0.5 * 1.4) << smiles;
    }
}

TEST_F(SdgShapes, LinearAtomsInLargeRingsComeOutStraight)
{
    // Each straight atom's two ring bonds are collinear, the outline closes with every bond at
    // length, and the other corners keep their room.
    struct Case {
        const char* smiles;
        std::vector<int> straight;
    };
    for (const Case& c : {Case{"C1CCCCC#CCCCCC1", {5, 6}},  // cyclododecyne
                          Case{"C1CCCC#CCCCCCC#CC1", {4, 5, 11, 12}},  // cyclotetradeca-1,8-diyne
                          Case{"C1CCCC#CCCCCCCC#C1", {4, 5, 12, 13}},  // cyclotetradeca-1,7-diyne
                          Case{"C1CCCCCCCCC#CCCCCCCCC#C1", {9, 10, 18, 19}},  // cycloicosa-1,11-diyne
                          Case{"C1CCCCCC=C=CCCCC1", {7}}}) {  // cyclotrideca-1,2-diene
        auto mol = Laid(c.smiles, kDeNovo);
        for (int b = 0; b < mol->GetNB(); ++b)
            EXPECT_NEAR(sdgrings::Distance(*mol, mol->GetBond(b)->GetAtom1(), mol->GetBond(b)->GetAtom2()), 1.4, 1e-6)
                << c.smiles << " bond " << b;
        for (int a : c.straight) {
            const vrAdj::Atchs& nb = mol->GetAdjInfo()->GetAtchs(a);
            ASSERT_EQ(nb.Count(), 2) << c.smiles;
            const int x = nb.Atom(0);
            const int y = nb.Atom(1);
            const double angle =
                vrSector::Separation(sdgrings::Direction(*mol, a, x), sdgrings::Direction(*mol, a, y)) / sdgrings::kDeg;
            EXPECT_NEAR(angle, 180.0, 3.0) << c.smiles << " atom " << a;
        }
        EXPECT_GT(sdgrings::NearestContacts(*mol).atomAtom, 0.5 * 1.4) << c.smiles;
    }
}

}  // namespace
