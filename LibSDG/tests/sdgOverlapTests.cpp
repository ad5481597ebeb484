// Overlap repair: the contact order and representatives, the path orders, the entry's switches
// and time limit, the moves' guards, and crowded molecules drawn from scratch.

#include "sdgFixOverlap.h"
#include "sdgRingSupport.h"

#include "vrAdj.h"
#include "vrFragInfo.h"
#include "vrGeometry.h"

using sdgrings::Distance;
using sdgrings::NearestContacts;

namespace {

constexpr double kL = 1.4;  // the bond length the states below are cleaned at

// Whether two bonds without a shared atom cross.
bool AnyCrossing(const vrMolecule& mol, const vrSet& atoms)
{
    for (int e = 0; e < mol.GetNB(); ++e)
        for (int f = e + 1; f < mol.GetNB(); ++f) {
            const vrBond* b = mol.GetBond(e);
            const vrBond* c = mol.GetBond(f);
            const int ends[4] = {b->GetAtom1(), b->GetAtom2(), c->GetAtom1(), c->GetAtom2()};
            if (!atoms.IsMem(ends[0]) || !atoms.IsMem(ends[2]) || ends[0] == ends[2] || ends[0] == ends[3] ||
                ends[1] == ends[2] || ends[1] == ends[3])
                continue;
            const vrPoint2D p = sdgrings::At(mol, ends[0]);
            const vrPoint2D q = sdgrings::At(mol, ends[2]);
            const vrPoint2D d(sdgrings::At(mol, ends[1]).x - p.x, sdgrings::At(mol, ends[1]).y - p.y);
            const vrPoint2D g(sdgrings::At(mol, ends[3]).x - q.x, sdgrings::At(mol, ends[3]).y - q.y);
            double t = 0.0;
            double u = 0.0;
            if (vrLinesIntersect2D(p, d, q, g, nullptr, &t, &u) && t > 0.01 && t < 0.99 && u > 0.01 && u < 0.99)
                return true;
        }
    return false;
}

// The nearest non-bonded approach within one set of atoms, in bond lengths.
double NearestPair(const vrMolecule& mol, const vrSet& atoms)
{
    double best = 1e300;
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        for (int b = atoms.NextMem(a); b >= 0; b = atoms.NextMem(b))
            if (adj.FindBond(a, b) < 0)
                best = std::min(best, Distance(mol, a, b) / kL);
    return best;
}

std::vector<vrPoint2D> Scaled(std::vector<vrPoint2D> points)
{
    for (vrPoint2D& p : points)
        p = vrPoint2D(p.x * kL, p.y * kL);
    return points;
}

}  // namespace

class SdgOverlap : public SdgRings {
protected:
    // A state that cleaned the molecule, its atoms then put where the test draws them (in bond
    // lengths).
    std::unique_ptr<SDG> Redrawn(vrMolecule& mol, const std::vector<vrPoint2D>& points)
    {
        auto sdg = Cleaned(mol, kN2S);
        Place(mol, Scaled(points));
        sdg->m_stereo = mol.GetStereo();
        return sdg;
    }

    static vrSet None(const SDG& sdg) { return vrSet(sdg.m_nAtoms); }

    // Pentane folded into a square, so that its last atom lies exactly on its first.
    static std::vector<vrPoint2D> FoldedPentane() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}; }
};

// ---------------------------------------------------------------------------------------------
// Contacts

TEST_F(SdgOverlap, PacketsOrderByTouchingThenPotentialThenBlocksThenSmallerId)
{
    auto packet = [](bool touch, double potent, int rb1, int rb2, int id1, int id2) {
        OverlapPacket p;
        p.intersects = touch;
        p.potent = potent;
        p.rblock1 = rb1;
        p.rblock2 = rb2;
        p.id1 = id1;
        p.id2 = id2;
        return p;
    };
    struct Case {
        OverlapPacket a;
        OverlapPacket b;
        bool greater;
    };
    const Case cases[] = {
        {packet(true, 0.1, -1, -1, 0, 1), packet(false, 9.0, -1, -1, 0, 1), true},
        {packet(false, 9.0, -1, -1, 0, 1), packet(true, 0.1, -1, -1, 0, 1), false},
        {packet(false, 1.002, -1, -1, 0, 1), packet(false, 1.0, -1, -1, 5, 6), true},
        // Within 0.001 the potentials tie: ring blocks decide, then the smaller id.
        {packet(false, 1.0005, -1, -1, 9, 9), packet(false, 1.0, 0, -1, 0, 1), false},
        {packet(false, 1.0, 2, -1, 0, 1), packet(false, 1.0, 1, 5, 0, 1), true},
        {packet(false, 1.0, 1, 3, 0, 1), packet(false, 1.0, 1, 2, 7, 8), true},
        {packet(false, 1.0, 1, 2, 9, 4), packet(false, 1.0, 1, 2, 3, 8), true},
        {packet(false, 1.0, 1, 2, 3, 8), packet(false, 1.0, 1, 2, 9, 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.greater, c.a > c.b) << c.a.potent << " " << c.a.rblock1 << " " << c.a.id1;
}

TEST_F(SdgOverlap, RepresentativesOfAContact)
{
    // Hexane: 0-1-2-3-4-5.
    auto mol = Smiles("CCCCCC");
    auto sdg = Redrawn(*mol, {{0, 0}, {1, 0}, {1.5, 0.8}, {2.5, 0.8}, {3, 0}, {4, 0}});
    struct Case {
        int type;
        int id1;
        int id2;
        int a1;
        int a2;
    };
    const int b01 = mol->GetAdjInfo()->FindBond(0, 1);
    const int b12 = mol->GetAdjInfo()->FindBond(1, 2);
    const int b34 = mol->GetAdjInfo()->FindBond(3, 4);
    const int b45 = mol->GetAdjInfo()->FindBond(4, 5);
    const Case cases[] = {
        {OverlapPacket::kAtomAtom, 4, 1, 1, 4},
        // Two bonds sharing atom 1: their far ends.
        {OverlapPacket::kBondBond, b01, b12, 0, 2},
        // An atom on a chain bond: the bond end farther along the graph.
        {OverlapPacket::kAtomBond, 0, b34, 0, 4},
        {OverlapPacket::kAtomBond, 5, b12, 1, 5},
    };
    for (const Case& c : cases) {
        OverlapPacket p;
        p.type = c.type;
        p.id1 = c.id1;
        p.id2 = c.id2;
        int a1 = -1;
        int a2 = -1;
        sdg->OverlapRepresentatives(p, a1, a2);
        EXPECT_EQ(c.a1, a1) << c.type << " " << c.id1 << " " << c.id2;
        EXPECT_EQ(c.a2, a2) << c.type << " " << c.id1 << " " << c.id2;
    }
    // Bonds a quarter bond length apart or closer: the closest pair of ends, whatever the graph.
    Place(*mol, Scaled({{0, 0}, {1, 0}, {1.5, 0.8}, {1.5, 1.8}, {1.2, 0.1}, {2.2, 0.1}}));
    OverlapPacket p;
    p.type = OverlapPacket::kBondBond;
    p.id1 = b01;
    p.id2 = b45;
    int a1 = -1;
    int a2 = -1;
    sdg->OverlapRepresentatives(p, a1, a2);
    EXPECT_EQ(1, a1);
    EXPECT_EQ(4, a2);
}

// ---------------------------------------------------------------------------------------------
// The path of a contact

TEST_F(SdgOverlap, PathOrdersRunMiddleOutFromTheLargerSide)
{
    // 2-methylhexane: 1 is the branch atom, 6 the methyl on it.
    auto mol = Smiles("CC(C)CCCC");
    auto sdg = Cleaned(*mol, kN2S);
    CFixO fix(*sdg, sdg->m_asFrag_F, None(*sdg), sdg->m_asFrozen_F, sdg->m_bsFrozen_F, false);
    OverlapPacket packet;
    // Five atoms from 6 to 1: the end at the branch atom 1 carries more, so it comes first.
    fix.InitializeTerminii(6, 1, packet);
    EXPECT_EQ((std::vector<int>{1, 3, 4, 5, 6}), fix.m_vPath);
    fix.InitializeTerminii(1, 6, packet);
    EXPECT_EQ((std::vector<int>{1, 3, 4, 5, 6}), fix.m_vPath);
    EXPECT_EQ((std::vector<int>{2, 1, 3, 0, 4}), fix.m_vAtomOrder);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), fix.m_vBondOrder);
    // The ends differ in degree: not symmetric.
    EXPECT_FALSE(fix.mf_symmetricPath);
    // Four atoms, equal sides: a1 stays first.
    fix.InitializeTerminii(3, 6, packet);
    EXPECT_EQ(4, fix.m_nPath);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), fix.m_vAtomOrder);
    EXPECT_EQ((std::vector<int>{1, 0, 2}), fix.m_vBondOrder);
    // Butane's ends from the middle: both ends terminal, symmetric.
    auto butane = Smiles("CCCC");
    auto sb = Cleaned(*butane, kN2S);
    CFixO fb(*sb, sb->m_asFrag_F, None(*sb), sb->m_asFrozen_F, sb->m_bsFrozen_F, false);
    fb.InitializeTerminii(3, 0, packet);
    EXPECT_EQ((std::vector<int>{3, 2, 1, 0}), fb.m_vPath);
    EXPECT_TRUE(fb.mf_symmetricPath);
    EXPECT_EQ(3, fb.m_nPathBonds);
}

// ---------------------------------------------------------------------------------------------
// The entry

TEST_F(SdgOverlap, SwitchesAndAnExpiredLimitLeaveTheDrawingAlone)
{
    enum Switch { kDebugBit, kPolygons, kExpired, kNone };
    for (Switch s : {kDebugBit, kPolygons, kExpired, kNone}) {
        auto mol = Smiles("CCCCC");
        auto sdg = Redrawn(*mol, FoldedPentane());
        compat::SetTickCountForTesting(1000);
        qkTimeout limit(100, false);
        if (s == kDebugBit)
            SDG::s_dbgFlags |= SDG::kDbgNoOverlapFix;
        if (s == kPolygons)
            sdg->mf_polygonsOnly = true;
        if (s == kExpired)
            sdg->m_timeout = &limit;
        compat::SetTickCountForTesting(1000 + 60);
        const auto before = Coordinates(*mol);
        sdg->Fix_Overlap(-1, -1, sdg->m_asFrag_F, None(*sdg), false);
        if (s == kNone) {
            EXPECT_GT(Distance(*mol, 0, 4), 0.9 * kL);
            EXPECT_FALSE(sdg->m_asMovedByOverlapFix_W.IsEmpty());
            for (int b = 0; b < mol->GetNB(); ++b)
                EXPECT_NEAR(kL, vrBondDist(*mol, b, k2Dimensions), 1e-9);
        } else {
            EXPECT_EQ(before, Coordinates(*mol)) << s;
            EXPECT_TRUE(sdg->m_asMovedByOverlapFix_W.IsEmpty()) << s;
        }
        SDG::s_dbgFlags &= static_cast<uint16_t>(~SDG::kDbgNoOverlapFix);
        compat::SetTickCountForTesting(std::nullopt);
    }
}

TEST_F(SdgOverlap, AContactNothingMayMoveIsTreatedOnceAndTheCallEnds)
{
    auto mol = Smiles("CCCCC");
    auto sdg = Redrawn(*mol, FoldedPentane());
    vrSet all(sdg->m_nAtoms);
    all.Fill(sdg->m_nAtoms);
    const auto before = Coordinates(*mol);
    CFixO fix(*sdg, sdg->m_asFrag_F, None(*sdg), all, vrSet(sdg->m_nBonds), false);
    fix.Execute(-1, -1, sdg->m_asFrag_F);
    EXPECT_EQ(before, Coordinates(*mol));
    ASSERT_EQ(1u, fix.m_triedPairs.size());
    EXPECT_EQ((std::set<int>{4}), fix.m_triedPairs.at(0));
}

TEST_F(SdgOverlap, QuickFormMakesOnePassOfFlipsAndReflections)
{
    // Butane folded back on itself; atom 1 may not move, so no bond next to it is reflected
    // and nothing at all helps in the quick form.
    for (bool quick : {true, false}) {
        auto mol = Smiles("CCCC");
        auto sdg = Redrawn(*mol, {{0, 0}, {1, 0}, {1, 1}, {0.05, 0.05}});
        vrSet atoms = sdg->m_asFrag_F;
        atoms.SetMem(1, false);
        SDG::s_dbgFlags |= SDG::kDbgTrace;
        SdgCaptureOut out;
        const auto before = Coordinates(*mol);
        sdg->Fix_Overlap(-1, -1, atoms, None(*sdg), quick);
        const std::string text = out.Text();
        EXPECT_NE(std::string::npos, text.find("Starting pass #1.  fSym=T")) << text;
        EXPECT_NE(std::string::npos, text.find("Done trying to improve pair [0,3].  fSatisfactory = ")) << text;
        if (quick) {
            EXPECT_EQ(before, Coordinates(*mol));
        }
        if (quick) {
            EXPECT_EQ(std::string::npos, text.find("Starting pass #2")) << text;
            EXPECT_EQ(std::string::npos, text.find("Stretched")) << text;
        }
        EXPECT_EQ(std::string::npos, text.find("Starting pass #7")) << text;
        SDG::s_dbgFlags &= static_cast<uint16_t>(~SDG::kDbgTrace);
    }
}

// ---------------------------------------------------------------------------------------------
// Moves

TEST_F(SdgOverlap, KeptReflectionIsTracedAndRemovesTheContact)
{
    auto mol = Smiles("CCCCC");
    auto sdg = Redrawn(*mol, FoldedPentane());
    SDG::s_dbgFlags |= SDG::kDbgTrace;
    SdgCaptureOut out;
    sdg->Fix_Overlap(-1, -1, sdg->m_asFrag_F, None(*sdg), true);
    SDG::s_dbgFlags &= static_cast<uint16_t>(~SDG::kDbgTrace);
    EXPECT_NE(std::string::npos, out.Text().find("****** Reflecting across bond ")) << out.Text();
    EXPECT_NE(std::string::npos, out.Text().find("Still Ovlp=F; fSatisf=T\n")) << out.Text();
    EXPECT_GT(NearestPair(*mol, sdg->m_asFrag_F), 0.9);
}

TEST_F(SdgOverlap, MirroringTwoEqualTerminalSubstituentsChangesNothing)
{
    // 2-methylbutane: 1 carries the methyls 0 and 4 and the chain 2-3.
    auto mol = Smiles("CC(CC)C");
    auto sdg = Redrawn(*mol, {{-0.5, 0.866}, {0, 0}, {1, 0}, {1.5, 0.866}, {-0.5, -0.866}});
    CFixO fix(*sdg, sdg->m_asFrag_F, None(*sdg), sdg->m_asFrozen_F, sdg->m_bsFrozen_F, false);
    EXPECT_FALSE(fix.AtomChangesWithReflection(1, 2));  // two methyls, equal priority
    EXPECT_TRUE(fix.AtomChangesWithReflection(2, 3));  // two neighbours
    EXPECT_TRUE(fix.AtomChangesWithReflection(1, 0));  // the ethyl is off the axis
    EXPECT_FALSE(fix.AtomChangesWithReflection(3, 2));  // terminal
}

TEST_F(SdgOverlap, TerminalAtomTurnsIntoTheFirstFarGapOnlyBetweenNarrowGaps)
{
    // 3,3-diethylpentane: t = 0 on the hub 1; the ethyl 2-3 lies with its methyl on t.
    for (double side : {60.0, 80.0}) {
        auto mol = Smiles("CC(CC)(CC)CC");
        const double r = side * sdgrings::kDeg;
        const vrPoint2D e(std::cos(-r), std::sin(-r));
        auto sdg = Redrawn(*mol,
                           {{1, 0},
                            {0, 0},
                            e,
                            {1, 0},
                            {std::cos(r), std::sin(r)},
                            {std::cos(r) - 0.5, std::sin(r) + 0.866},
                            {-1, 0},
                            {-1.5, 0.866}});
        CFixO fix(*sdg, sdg->m_asFrag_F, None(*sdg), sdg->m_asFrozen_F, sdg->m_bsFrozen_F, false);
        OverlapPacket packet;
        fix.InitializeTerminii(0, 3, packet);
        const vrPoint2D before = sdgrings::At(*mol, 0);
        const bool satisfied = fix.Rotate(false, sdg->m_asFrag_F, sdg->m_asFrag_F);
        const vrPoint2D after = sdgrings::At(*mol, 0);
        if (side == 80.0) {
            EXPECT_FALSE(satisfied);
            EXPECT_EQ(before.x, after.x);
            EXPECT_EQ(before.y, after.y);
        } else {
            EXPECT_TRUE(satisfied);
            // The first far gap clockwise from t runs from -60 to 180 degrees: its bisector.
            EXPECT_NEAR(std::cos(-120.0 * sdgrings::kDeg) * kL, after.x, 1e-9);
            EXPECT_NEAR(std::sin(-120.0 * sdgrings::kDeg) * kL, after.y, 1e-9);
            EXPECT_TRUE(fix.m_asMoved.IsMem(0));
        }
        // The first stage never turns anything.
        EXPECT_FALSE(fix.Rotate(true, sdg->m_asFrag_F, sdg->m_asFrag_F));
    }
}

TEST_F(SdgOverlap, NearlyStraightChainAtomIsNeverBent)
{
    auto mol = Smiles("CCCCC");
    auto sdg = Redrawn(*mol, {{0, 0}, {1, 0}, {2, 0.1}, {3, 0.1}, {4, 0}});
    CFixO fix(*sdg, sdg->m_asFrag_F, None(*sdg), sdg->m_asFrozen_F, sdg->m_bsFrozen_F, false);
    OverlapPacket packet;
    fix.InitializeTerminii(0, 4, packet);
    EXPECT_FALSE(AtomBender(fix, 2).CanBend());  // within 25 degrees of straight
    Place(*mol, Scaled({{0, 0}, {1, 0}, {1.5, 0.866}, {2.5, 0.866}, {3, 0}}));
    EXPECT_TRUE(AtomBender(fix, 2).CanBend());
    // Without spiro atoms on the path the spiro moves have nothing to do.
    EXPECT_FALSE(fix.StretchSpiro(true));
    EXPECT_FALSE(fix.BendSpiro());
}

// ---------------------------------------------------------------------------------------------
// Whole layouts

TEST_F(SdgOverlap, CrowdedCentresComeOutWithoutContacts)
{
    const char* cases[] = {
        "C(c1ccccc1)(c1ccccc1)(c1ccccc1)c1ccccc1",  // tetraphenylmethane
        "FS(F)(F)(F)(F)F",  // hexacoordinate
        "CCCC[N+](CCCC)(CCCC)CCCC.[Br-]",  // quaternary ammonium
        "Nc1ncnc2c1ncn2C1OC(COP(=O)(O)OP(=O)(O)OP(=O)(O)O)C(O)C1O",  // ATP
        "CC(C)(C)C(C(C)(C)C)(C(C)(C)C)C(C)(C)C",
        "c1ccc(cc1)C(c1ccccc1)(c1ccccc1)C(c1ccccc1)(c1ccccc1)c1ccccc1",  // hexaphenylethane
    };
    for (const char* smiles : cases) {
        auto mol = Laid(smiles);
        // Each fragment on its own: placing fragments apart is another stage's work.
        const vrSet atoms = mol->GetAdjInfo()->GetAtomsInFrag(0);
        EXPECT_GT(NearestPair(*mol, atoms), 0.75) << smiles;
        EXPECT_FALSE(AnyCrossing(*mol, atoms)) << smiles;
    }
}

TEST_F(SdgOverlap, CrowdedPhenylCentresAreClearedWithoutStretchingBonds)
{
    // Phenyls crowded on one or two chain centres: the repair first clears them by stretching
    // chain bonds, then puts those bonds back and turns or mirrors substituents instead.
    const char* cases[] = {
        "O=C(O)c1ccccc1-c1c2ccc(=O)c(Br)c-2oc2c(Br)c(O)ccc12", "c1ccc(C(=NC(c2ccccc2)c2ccccc2)c2ccccc2)cc1",
        "c1ccc(C(NC(c2ccccc2)c2ccccc2)c2ccccc2)cc1",           "CC(=O)C(Cc1ccccc1)(c1ccccc1)c1ccccc1",
        "O=C(c1ccccc1)C(c1ccccc1)(c1ccccc1)c1ccccc1",
    };
    for (const char* smiles : cases) {
        auto mol = Laid(smiles, kDeNovo);
        for (int b = 0; b < mol->GetNB(); ++b) {
            const vrBond* bond = mol->GetBond(b);
            EXPECT_NEAR(kL, Distance(*mol, bond->GetAtom1(), bond->GetAtom2()), 0.05 * kL) << smiles << " bond " << b;
        }
        const vrSet atoms = mol->GetAdjInfo()->GetAtomsInFrag(0);
        EXPECT_GT(NearestPair(*mol, atoms), 0.6) << smiles;
        EXPECT_FALSE(AnyCrossing(*mol, atoms)) << smiles;
    }
}

TEST_F(SdgOverlap, RelaxingSearchJudgesTrialsByBoundsTheExactTermsKeep)
{
    // The search first judges a trial by its atom pairs against a bound of the move's terms:
    // the bound must never fall below the terms, and a trial it rejects must be one the exact
    // terms reject too, or the screening would change drawings. Crowded centres (trityls, a
    // perfluorinated amine, a diphosphonate with four isopropyls) give searches of many rounds.
    const char* cases[] = {
        "c1ccc(C(=NC(c2ccccc2)c2ccccc2)c2ccccc2)cc1",
        "O=C(c1ccccc1)C(c1ccccc1)(c1ccccc1)c1ccccc1",
        "FC(F)(F)C(F)(F)C(F)(F)C(F)(F)N(C(F)(F)C(F)(F)C(F)(F)C(F)(F)F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)F",
        "CC(C)N(C(C)C)P(=O)(OP(=O)(N(C(C)C)C(C)C)C1=CC=C(C=C1)[N+]([O-])=O)C2=CC=C(C=C2)[N+]([O-])=O",
    };
    SDG::s_dbgFlags |= SDG::kDbgCheckRelaxBounds;
    SDG::s_relaxMovesChecked = 0;
    SDG::s_relaxBoundsShort = 0;
    SDG::s_relaxSweepsChecked = 0;
    SDG::s_relaxSweepsDiffering = 0;
    for (const char* smiles : cases)
        Laid(smiles, kDeNovo);
    EXPECT_GT(SDG::s_relaxMovesChecked, 100);
    EXPECT_EQ(0, SDG::s_relaxBoundsShort);
    // The whole drawing's contacts of these fragments come from the sweep: the same bits and
    // the same contact list as the plain loops.
    EXPECT_GT(SDG::s_relaxSweepsChecked, 10);
    EXPECT_EQ(0, SDG::s_relaxSweepsDiffering);
}

TEST_F(SdgOverlap, ContactsLeftInRingSystemsAreClearedByFlipsAndSpreading)
{
    // The cryptand's third bridge leaves each nitrogen outwards and crosses the outline; the
    // taxane core leaves its gem-dimethyl on the bridge. Both come out without contacts.
    for (const char* smiles :
         {"C1COCCOCCN2CCOCCOCCN1CCOCCOCC2",
          "CC1=C2[C@@]([C@]([C@H]([C@@H]3[C@]4([C@H](OC4)C[C@@H]([C@]3(C(=O)[C@@H]2OC(=O)C)C)O)OC(=O)"
          "C)OC(=O)c5ccccc5)(C[C@@H]1OC(=O)[C@H](O)[C@@H](NC(=O)c6ccccc6)c7ccccc7)O)(C)C"}) {
        auto mol = Laid(smiles, kDeNovo);
        const vrSet atoms = mol->GetAdjInfo()->GetAtomsInFrag(0);
        EXPECT_GT(NearestPair(*mol, atoms), 0.5) << smiles;
        EXPECT_FALSE(AnyCrossing(*mol, atoms)) << smiles;
    }
}

TEST_F(SdgOverlap, RepairOpensWhatAssemblyLeftCrowded)
{
    // Three rings on one atom and six phenyls on two: assembly alone leaves atoms close.
    for (const char* smiles :
         {"C1CCCCCCC1(C2CCCCCCC2)C3CCCCCCC3", "c1ccc(cc1)C(c1ccccc1)(c1ccccc1)C(c1ccccc1)(c1ccccc1)c1ccccc1"}) {
        SDG::s_dbgFlags |= SDG::kDbgNoOverlapFix;
        auto bare = Laid(smiles);
        SDG::s_dbgFlags &= static_cast<uint16_t>(~SDG::kDbgNoOverlapFix);
        auto repaired = Laid(smiles);
        const vrSet all = bare->GetAdjInfo()->GetAtomsInFrag(0);
        EXPECT_GT(NearestPair(*repaired, all), NearestPair(*bare, all) + 0.2) << smiles;
        EXPECT_GT(NearestContacts(*repaired).atomBond, NearestContacts(*bare).atomBond) << smiles;
    }
}

TEST_F(SdgOverlap, SqueezedJunctionsBridgeheadsAndMetalsComeOutClear)
{
    // Drug-like molecules whose drawings once had two neighbours of one atom under half a bond
    // length apart (an angle under 29 degrees at a bridgehead, a ring junction or a chelating
    // metal) or, for the nitro cobalt complex, a crossing. None is left with such a pair; those
    // marked crossing-free have no crossing either (the lactone-bridged terpenoids keep one).
    struct Case {
        const char* smiles;
        bool crossingFree;
    };
    const Case cases[] = {
        {"COC1=CC2=C(C=C1OC)[C]34CCN5CC6=CCO[CH]7CC(=O)N2[CH]3[CH]7[CH]6C[CH]45.OS(O)(=O)=O", true},  // brucine
        {"COC1=CC2=C(C=C1OC)[C]34CCN5C[CH]3[CH]6[CH]7[CH](CC(=O)N2[CH]47)OCC=C6C5."
         "OC[CH](O)[CH](O)[CH](O)[CH](O)[CH](O)C(O)=O",
         true},
        {"CCC(C(O)=O)C1=CC=C(C=C1)[N+]([O-])=O.COC2=CC3=C(C=C2OC)C45CCN6CC7=CCOC8CC(=O)N3C4C8C7C6C5", true},
        {"CCC(C(O)=O)C1=CC=C(C=C1)[N+]([O-])=O.COC2=CC3=C(C=C2OC)C45CCN6CC7=CCOC8CC(=O)N3C4C8C7CC56", true},
        {"CCC(C)OC(=O)C1=C(C=CC=C1)C(O)=O.COC2=CC3=C(C=C2OC)C45CCN6CC7=CCOC8CC(=O)N3C4C8C7C6C5", true},
        {"COC1=CC2=C(C=C1OC)C34CCN5CC6=CCOC7CC(=O)N2C3C7C6CC45.CC(C)CC(NC=O)C(O)=O", true},
        {"CCOC(=O)[CH]1C2CCC(CC2)[CH]1C(=O)OCC", true},  // bicyclo[2.2.2]octane diester
        {"C1C[S+]2CC[S+]1CC2", true},
        {"O=C1OC(=O)[CH]2[CH]3CC[CH](C=C3)[CH]12", true},
        {"CC1(C)[CH]2CC[C]1(C)C(=O)OC2=O", true},  // camphoric anhydride
        {"C1C[N+]2=CC3=CC=CC=C3O[Cu]24OC5=CC=CC=C5C=[N+]14", true},  // salen complexes
        {"C1C[N+]2=CC3=CC=CC=C3O[Ni]24OC5=CC=CC=C5C=[N+]14", true},
        {"C1C[N+]2=CC3=CC=CC=C3O[Zn]24OC5=CC=CC=C5C=[N+]14", true},
        {"CC(C)C1CCC2(C)C(CCC3C4(C)CCCC23OC4=O)C1", false},
        {"CCC1(C)CCC2(C)C(CCC3C4(C)CCCC23OC4=O)C1", false},
        {"CC(C)C1=C[C]23CC[CH]4[C](C)(CCC[C]4(C)C(O)=O)[CH]2C[CH]1[CH]5[CH]3C(=O)C=CC5=O", false},
        {"CC(=O)OC1CCC2(C)C3(C1)C=CC4(C5CCC(C(C)=O)C5(C)CC6OC246)C7C3C(=O)OC7=O", true},
        {"CC(=O)O[CH]1CC[C]2(C)C3=CC[C]4(C)[CH](CC[CH]4[C]35C=C[C]2(C1)[CH]6[CH]5C(=O)OC6=O)C(C)=O", true},
        {"N[Co](N)([N+]([O-])=O)([N+]([O-])=O)([N+]([O-])=O)[N+]([O-])=O", true},
    };
    for (const Case& c : cases) {
        auto mol = Laid(c.smiles, kDeNovo);
        const vrAdj& adj = *mol->GetAdjInfo();
        for (int frag = 0; frag < adj.GetFragInfo()->GetNumFrags(); ++frag) {
            const vrSet atoms = adj.GetAtomsInFrag(frag);
            EXPECT_GT(NearestPair(*mol, atoms), 0.5) << c.smiles << " fragment " << frag;
            if (c.crossingFree) {
                EXPECT_FALSE(AnyCrossing(*mol, atoms)) << c.smiles << " fragment " << frag;
            }
        }
    }
}
