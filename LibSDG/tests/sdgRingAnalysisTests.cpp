// Ring analysis: units and their strategy steps, the order of peeling, the texts of the
// strategies, ring junctions, and the analyses that end a run.

#include "sdgRingSupport.h"

#include "vrAlf.h"
#include "vrPercep.h"

using namespace sdgrings;

namespace {

// The rings of a unit's steps, first ring of each step.
std::vector<int> FirstRings(const SDG& sdg, int unit)
{
    std::vector<int> out;
    for (const vrSet& group : sdg.m_rdus.at(static_cast<size_t>(unit)).ringGroups)
        out.push_back(group.NextMem(-1));
    return out;
}

// The smallest-set ring that shares bonds with the most others (the middle of three).
int MostFusedRing(const vrRingInfo& rings)
{
    int best = -1;
    int bestCount = -1;
    const vrSet sssr = rings.RingsOfType(vrRingInfo::kSSSR);
    for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
        int n = 0;
        for (int q = sssr.NextMem(-1); q >= 0; q = sssr.NextMem(q))
            if (q != r && rings.GetRing(q).bonds.Intersects(rings.GetRing(r).bonds))
                ++n;
        if (n > bestCount) {
            best = r;
            bestCount = n;
        }
    }
    return best;
}

}  // namespace

TEST_F(SdgRings, StrategyTextsFollowTheTable)
{
    const struct {
        int code;
        const char* text;
    } rows[] = {
        {1, "CORE_TOUGH"},     {2, "TEMPLATE"},          {3, "CORE_POLYGON"},
        {5, "PEELED_POLYGON"}, {6, "PEELED_BRIDGED"},    {7, "CORE_DYNAMIC"},
        {8, "PEELED_DYNAMIC"}, {4, "<Ring Strategy 4>"}, {9, "<Ring Strategy 9>"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SDG::RingStrategyString(static_cast<R_STRATEGY>(row.code)), row.text) << row.code;
}

// De novo, every ring is a candidate: a lone ring is the core polygon, fused rings are peeled off
// and the last one is the core, drawn first.
TEST_F(SdgRings, FusedRingsArePeeledAndTheLastIsTheCore)
{
    const struct {
        const char* smiles;
        std::vector<int> steps;
    } cases[] = {
        {"c1ccccc1", {CORE_POLYGON}},
        {"c1ccc2ccccc2c1", {PEELED_POLYGON, CORE_POLYGON}},
        {"c1ccc2[nH]ccc2c1", {PEELED_POLYGON, CORE_POLYGON}},
        {"c1ccc2cc3ccccc3cc2c1", {PEELED_POLYGON, PEELED_POLYGON, CORE_POLYGON}},
        {"c1ccc2c(c1)ccc1ccccc12", {PEELED_POLYGON, PEELED_POLYGON, CORE_POLYGON}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smiles);
        auto mol = Smiles(c.smiles);
        auto sdg = Cleaned(*mol, kN2S);
        ASSERT_EQ(sdg->m_rdus.size(), 1u);
        EXPECT_EQ(Strategies(*sdg, 0), c.steps);
    }
}

// Equal ratings peel the lower-numbered ring; a middle ring is never peeled first, since that
// would split the system.
TEST_F(SdgRings, PeelingOrder)
{
    {
        auto mol = Smiles("c1ccc2ccccc2c1");
        auto sdg = Cleaned(*mol, kN2S);
        EXPECT_EQ(FirstRings(*sdg, 0), (std::vector<int>{0, 1}));
    }
    for (const char* smiles : {"c1ccc2cc3ccccc3cc2c1", "c1ccc2c(c1)ccc1ccccc12"}) {
        SCOPED_TRACE(smiles);
        auto mol = Smiles(smiles);
        auto sdg = Cleaned(*mol, kN2S);
        const int middle = MostFusedRing(*mol->GetRingInfo(0));
        const std::vector<int> order = FirstRings(*sdg, 0);
        ASSERT_EQ(order.size(), 3u);
        EXPECT_NE(order[0], middle);
        // Then the lower-numbered of the two left.
        std::vector<int> left;
        for (int r = 0; r < 3; ++r)
            if (r != order[0])
                left.push_back(r);
        EXPECT_EQ(order[1], left[0]);
    }
}

// With the polygons-only style every ring is small and a ring of any other size goes before a
// six-membered one; otherwise a nine-membered ring comes after it.
TEST_F(SdgRings, PolygonsOnlyPeelsTheOddRingFirst)
{
    for (bool polygonsOnly : {false, true}) {
        SCOPED_TRACE(polygonsOnly);
        auto mol = Smiles("c1ccc2c(c1)CCCCCCC2");
        SdgStyles styles;
        styles.polygonsOnly = polygonsOnly;
        auto sdg = Cleaned(*mol, kN2S, nullptr, 1.4, &styles);
        const std::vector<int> order = FirstRings(*sdg, 0);
        ASSERT_EQ(order.size(), 2u);
        EXPECT_EQ(mol->GetRingInfo(0)->GetRing(order[0]).Size() == 9, polygonsOnly);
    }
}

// Without the simple-rings mode a ring system keeps its drawing: one core step, its bonds no
// longer to place. With ring dynamics a drawing that turns one way only is relaxed instead.
TEST_F(SdgRings, KeptDrawingsAreToughOrDynamicCores)
{
    auto mol = Smiles("c1ccc2ccccc2c1");
    SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
    {
        auto sdg = Cleaned(*mol, kTidy);
        ASSERT_EQ(sdg->m_rdus.size(), 1u);
        EXPECT_EQ(Strategies(*sdg, 0), std::vector<int>{CORE_TOUGH});
        EXPECT_EQ(sdg->m_rdus[0].ringGroups[0].Count(), 2);
        EXPECT_FALSE(sdg->m_bondsToPlace_F.Intersects(mol->GetRingInfo(0)->RingBonds()));
    }
    {
        auto sdg = Cleaned(*mol, kTidy | kRing_Dynamic);
        EXPECT_EQ(Strategies(*sdg, 0), std::vector<int>{CORE_DYNAMIC});
    }
    // A dent in the drawing: kept as drawn.
    auto dented = Smiles("C1CCCCC1");
    std::vector<vrPoint2D> points = Polygon(6, {}, 1.4);
    points[0] = vrPoint2D(0.3 * points[0].x, 0.3 * points[0].y);
    Place(*dented, points);
    auto sdg = Cleaned(*dented, kTidy | kRing_Dynamic);
    EXPECT_EQ(Strategies(*sdg, 0), std::vector<int>{CORE_TOUGH});
}

// A ring system outside what is to be placed gets no unit; the trace lists its rings.
TEST_F(SdgRings, FrozenRingsGetNoUnit)
{
    auto mol = Smiles("Cc1ccccc1");
    SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
    const vrSet atoms = Members(7, {0, 1});
    SdgCaptureOut out;
    SDG::s_dbgFlags |= SDG::kDbgTrace;
    auto sdg = Prepared(*mol, kCleanup, &atoms);
    sdg->CleanFragmentDeluxe(0);
    EXPECT_TRUE(sdg->m_rdus.empty());
    EXPECT_NE(out.Text().find("Rings previously frozen"), std::string::npos);
}

// Ring systems joined at a spiro atom are analysed one after the other along the spiro chain.
TEST_F(SdgRings, SpiroSystemsFollowTheirChain)
{
    auto mol = Smiles("C1CCC2(C1)CCC1(CC2)CCCC1");
    auto sdg = Cleaned(*mol, kN2S);
    ASSERT_EQ(sdg->m_rdus.size(), 3u);
    const vrRingInfo& rings = *mol->GetRingInfo(0);
    for (size_t u = 1; u < sdg->m_rdus.size(); ++u) {
        const vrSet before = rings.GetAtoms(sdg->m_rdus[u - 1].ringGroups[0]);
        const vrSet now = rings.GetAtoms(sdg->m_rdus[u].ringGroups[0]);
        EXPECT_TRUE(before.Intersects(now & rings.SpiroAtoms())) << u;
    }
}

// Where a ring meets rings already designed: at once 2 with the atoms of a shared bond, else
// the size of the last junction met.
TEST_F(SdgRings, RingJunctions)
{
    {
        auto mol = Smiles("c1ccc2ccccc2c1");
        auto sdg = Prepared(*mol, kN2S);
        int j1 = -1;
        int j2 = -1;
        EXPECT_EQ(sdg->RA_GetRingJunction(1, vrMakeSet(0), j1, j2), 2);
        EXPECT_TRUE(mol->GetAdjInfo()->FindBond(j1, j2) >= 0);
        EXPECT_TRUE(mol->GetRingInfo(0)->FusionBonds().IsMem(mol->GetAdjInfo()->FindBond(j1, j2)));
        EXPECT_LT(j1, j2);
    }
    // Benzonorbornene: its bridged five-ring meets the other five-ring in three atoms and the
    // benzene ring in a bond.
    auto mol = Smiles("C1CC2CC1c1ccccc12");
    auto sdg = Prepared(*mol, kN2S);
    const vrRingInfo& rings = *mol->GetRingInfo(0);
    int target = -1;
    int five = -1;
    int benzene = -1;
    const vrSet sssr = rings.RingsOfType(vrRingInfo::kSSSR);
    for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
        if (rings.GetRing(r).Size() == 6)
            benzene = r;
        else if (rings.GetRing(r).atoms.IsMem(5))
            target = r;
        else
            five = r;
    }
    ASSERT_TRUE(target >= 0 && five >= 0 && benzene >= 0);
    int j1 = -1;
    int j2 = -1;
    EXPECT_EQ(sdg->RA_GetRingJunction(target, vrMakeSet(five), j1, j2), 3);
    vrSet both = vrMakeSet(five, benzene);
    both.Resize(rings.GetNumRings());
    EXPECT_EQ(sdg->RA_GetRingJunction(target, both, j1, j2), 2);
    EXPECT_EQ(std::make_pair(j1, j2), std::make_pair(5, 10));
}

// A ring attached to designed rings it meets in other than a shared bond would corrupt the
// design: the run ends with a bailout.
TEST_F(SdgRings, AttachingWithoutAJunctionBailsOut)
{
    auto mol = Smiles("c1ccc2ccccc2c1");
    auto sdg = Cleaned(*mol, kN2S);
    sdg->m_rsDesigned_F = vrSet(sdg->m_nRings);
    sdg->m_asDesignedRDU = vrSet(sdg->m_nAtoms);
    try {
        sdg->RD_AttachSimpleRing(0);
        FAIL() << "no exception";
    } catch (const sdgException& e) {
        EXPECT_EQ(e.type, sdgException::kPreemptiveBailout);
        EXPECT_STREQ(e.what(), "Preemptive bailout to avoid memory corruption: RD_AttachSimpleRing");
    }
}

// Analyses that cannot proceed end the run.
TEST_F(SdgRings, AnalysesThatCannotProceed)
{
    // Anthracene whose middle ring is no candidate and is not widened into the unit (a bond
    // left out, the rings not completed for redrawing): the end rings share no bond.
    {
        auto mol = Smiles("c1ccc2cc3ccccc3cc2c1");
        auto sdg = Prepared(*mol, kN2S);
        sdg->m_iFrag = 0;
        sdg->m_asFrag_F = mol->GetAdjInfo()->GetAtomsInFrag(0);
        sdg->m_bsFrag_F = mol->GetAdjInfo()->GetBondsInFrag(0);
        sdg->mf_deNovo_F = true;
        const vrRingInfo& rings = *mol->GetRingInfo(0);
        const int middle = MostFusedRing(rings);
        const vrSet own = rings.GetRing(middle).bonds - rings.FusionBonds();
        sdg->m_bondsToPlace_F = sdg->m_bsFrag_F;
        sdg->m_bondsToPlace_F.SetMem(own.NextMem(-1), false);
        try {
            sdg->RA_AssignRingStrategies();
            FAIL() << "no exception";
        } catch (const sdgException& e) {
            EXPECT_EQ(e.type, sdgException::kOtherError);
            EXPECT_STREQ(e.what(), "Could not perceive ring to peel");
        }
    }
    // A drawn ring holding a triple bond, fused to a middle ring whose other atoms the caller
    // keeps: when the ring beyond is peeled, the one candidate left can be neither peeled nor
    // drawn as a polygon, beside a kept ring. The run ends with the error record.
    {
        auto mol = Smiles("C1#CC2=CC3=CC=CC=C3C=C2C=C1");
        SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
        vrSet atoms(mol->GetNA());
        atoms.Fill();
        atoms.SetMem(3, false);
        atoms.SetMem(10, false);
        sdgException err(0, nullptr);
        EXPECT_FALSE(SDG_CleanUp(mol.get(), kTidy | kSimpleRings, &atoms, nullptr, 0.0, nullptr, &m_unlimited, &err));
        EXPECT_EQ(err.type, sdgException::kOtherError);
        EXPECT_STREQ(err.what(), "Faulty ring analysis");
    }
}

// The trace of a ring system's analysis, design and laying down.
TEST_F(SdgRings, RingStagesTrace)
{
    auto mol = Smiles("c1ccc2ccccc2c1");
    SdgCaptureOut out;
    ASSERT_TRUE(SDG_CleanUp(mol.get(), kN2S | kTraceDump, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr));
    const std::string text = out.Text();
    for (const char* line :
         {"RDU# 0 assigned.\n", "   Index 0, strategy PEELED_POLYGON; Rings = 0       Atoms = ",
          "   Index 1, strategy   CORE_POLYGON; Rings = 1       Atoms = ", "RD_AttachSimpleRing: Ring = 0, atoms ",
          "\nAll rings designed.  Here is a summary.\n", "RDU# 0 designed. (Housed in Glob# 0)\n",
          "     Atom  0: VTmpl = (", "------  Globs  ------\n", "all glob bds: ", "# 0: bds=", "\n    CFS:",
          "\n    V X:", "\n   Hash:", "LayDownGlob: bOrigin=", "Placed atom"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The kept central rings agree with asking ring by ring after every removal: of a ring at the
// edge, as peeling removes them, or of a central one, which splits its system.
TEST_F(SdgRings, CentralRingsFollowRemovals)
{
    const char* systems[] = {
        "c1ccc2c(c1)ccc1ccccc12",  // phenanthrene
        "c1ccc2c(c1)c1ccccc1c1ccccc21",  // triphenylene
        "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61",  // coronene: a ring of rings round the core
        "C1C2CC3CC1CC(C2)C3",  // adamantane
        "C12C3C4C1C5C2C3C45",  // cubane
        "c1ccc2ccccc2c1.c1ccc2cc3ccccc3cc2c1",  // two systems
        "C1CC2(C1)CCC1(CC1)C2",  // spiro rings, sharing atoms but no bond
    };
    for (const char* smiles : systems) {
        auto mol = Smiles(smiles);
        const vrRingInfo& info = *mol->GetRingInfo(vrRingInfo::kPerceiveAll);
        for (const bool edgeFirst : {true, false}) {
            vrSet rings(info.GetNumRings());
            rings.Fill();
            RA_CentralRings central;
            central.Build(info, rings);
            while (!rings.IsEmpty()) {
                int next = -1;
                const vrSet all = central.Central();
                for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
                    const bool expected = info.IsCentralRing(r, &rings);
                    EXPECT_EQ(expected, central.IsCentral(r)) << smiles << " ring " << r << " of " << rings.SetToText();
                    EXPECT_EQ(expected, all.IsMem(r)) << smiles << " ring " << r << " of " << rings.SetToText();
                    if (next < 0 && expected != edgeFirst)
                        next = r;
                }
                if (next < 0)
                    next = rings.NextMem(-1);
                rings.SetMem(next, false);
                central.Remove(next);
                EXPECT_TRUE(central.Rings() == rings) << smiles;
            }
        }
    }
}
