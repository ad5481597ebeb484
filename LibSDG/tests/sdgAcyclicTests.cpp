// The acyclic layout: atom priorities, chains and their turns, the assembly with its seeds and
// queue, sequencing round a seed, placing atoms, the snaps and orientation rules, the fragment's
// orientation record, and the repair of double-bond configurations during placement.

#include "sdgTestSupport.h"

#include "sdgChainMgr.h"
#include "sdgPMM.h"

#include "vrAdj.h"
#include "vrGeometry.h"
#include "vrLogger.h"
#include "vrPercep.h"
#include "vrStereoModel.h"

#include <pthread.h>

namespace {

constexpr double kAcyclicDeg = std::numbers::pi / 180.0;

double AcyclicDirection(const vrMolecule& mol, int a, int b)
{
    const vrPoint3D& p = mol.GetAtom(a)->GetPos();
    const vrPoint3D& q = mol.GetAtom(b)->GetPos();
    return vrAngle::Normalize(std::atan2(q.y - p.y, q.x - p.x));
}

// The angle at b between a and c, 0 to pi.
double BondAngle(const vrMolecule& mol, int a, int b, int c)
{
    return vrSector::Separation(AcyclicDirection(mol, b, a), AcyclicDirection(mol, b, c));
}

double AcyclicDistance(const vrMolecule& mol, int a, int b)
{
    const vrPoint3D& p = mol.GetAtom(a)->GetPos();
    const vrPoint3D& q = mol.GetAtom(b)->GetPos();
    return std::hypot(q.x - p.x, q.y - p.y);
}

}  // namespace

class SdgAcyclic : public SdgTest {
protected:
    std::unique_ptr<vrMolecule> Laid(const std::string& smiles, unsigned mode = kN2S, double length = 1.4)
    {
        auto mol = Smiles(smiles);
        sdgException err(0, nullptr);
        EXPECT_TRUE(SDG_CleanUp(mol.get(), mode, nullptr, nullptr, length, nullptr, &m_unlimited, &err))
            << smiles << ": " << err.what();
        return mol;
    }

    // Moves the atoms of a molecule a state works on; the molecule drops its stereo
    // perception, so the state takes the new one.
    static void Redraw(SDG& sdg, vrMolecule& mol, const std::vector<vrPoint2D>& points)
    {
        Place(mol, points);
        sdg.m_stereo = mol.GetStereo();
    }

    // A state that has cleaned its first fragment, so that chains, priorities and sets are as
    // the assembly left them.
    std::unique_ptr<SDG> Cleaned(vrMolecule& mol, unsigned mode)
    {
        auto sdg = Prepared(mol, mode);
        sdg->CleanFragmentDeluxe(0);
        return sdg;
    }
};

// ---------------------------------------------------------------------------------------------
// What a chemist expects of a drawing

TEST_F(SdgAcyclic, OctaneIsARegularZigZag)
{
    auto mol = Laid("CCCCCCCC");
    for (int b = 0; b < mol->GetNB(); ++b) {
        EXPECT_NEAR(1.4, vrBondDist(*mol, b, k2Dimensions), 1e-9) << b;
        const double d = AcyclicDirection(*mol, mol->GetBond(b)->GetAtom1(), mol->GetBond(b)->GetAtom2());
        EXPECT_NEAR(30.0 * kAcyclicDeg, std::fabs(std::asin(std::sin(d))), 1e-9) << b;  // 30 degrees to the horizontal
    }
    for (int a = 1; a + 1 < mol->GetNA(); ++a)
        EXPECT_NEAR(120.0 * kAcyclicDeg, BondAngle(*mol, a - 1, a, a + 1), 1e-9) << a;
    // A zig-zag: every second atom on one line.
    for (int a = 2; a < mol->GetNA(); ++a)
        EXPECT_NEAR(mol->GetAtom(a - 2)->GetPos().y, mol->GetAtom(a)->GetPos().y, 1e-9) << a;
}

// Every bond at the standard length, the angles at two-connected atoms 120 degrees (180 at
// linear atoms, 150 at the cis bond of a long chain), no two bonds at an atom closer than 60
// degrees, and no atom nearer than half a bond length to another atom or to a bond not its own.
TEST_F(SdgAcyclic, OrdinaryMoleculesLookAsAChemistDrawsThem)
{
    const char* molecules[] = {
        "CCCCCCCC",  // octane
        "CC(C)CC(C)(C)C",  // 2,2,4-trimethylpentane
        "CCCCCC(=O)O",  // hexanoic acid
        "CC(C)CC(N)C(=O)O",  // leucine
        "OC(=O)/C=C/C=C\\C",  // (2E,4Z)-hexa-2,4-dienoic acid
        "CCCCCCCC/C=C\\CCCCCCCC(=O)O",  // oleic acid
        "CS(=O)(=O)CCC",  // a sulfone
        "CCOC(=O)CC(=O)OCC",  // diethyl malonate
        "CCN(CC)CC",  // triethylamine
        "CC#CCC",  // pent-2-yne
        "OCC(O)C(O)C(O)C(O)C=O",  // an open-chain sugar
        "CC(C)(C)OC(=O)NC(C)C(=O)O",  // Boc-alanine
    };
    for (const char* smiles : molecules) {
        auto mol = Laid(smiles);
        const vrMolecule& m = *mol;
        const double l = 1.4;
        for (int b = 0; b < m.GetNB(); ++b)
            EXPECT_NEAR(l, vrBondDist(m, b, k2Dimensions), 1e-9) << smiles << " bond " << b;
        const vrAdj& adj = *mol->GetAdjInfo();
        for (int a = 0; a < m.GetNA(); ++a) {
            const vrAdj::Atchs& around = adj.GetAtchs(a);
            for (int i = 0; i < around.Count(); ++i)
                for (int j = i + 1; j < around.Count(); ++j)
                    EXPECT_GE(BondAngle(m, around.Atom(i), a, around.Atom(j)), 60.0 * kAcyclicDeg - 1e-9)
                        << smiles << " at " << a;
            if (around.Count() == 2) {
                const double angle = BondAngle(m, around.Atom(0), a, around.Atom(1)) / kAcyclicDeg;
                const bool linear = std::fabs(angle - 180.0) < 1e-6;
                const bool bent = std::fabs(angle - 120.0) < 1e-6 || std::fabs(angle - 150.0) < 1e-6;
                EXPECT_TRUE(linear || bent) << smiles << " at " << a << ": " << angle;
            }
            for (int c = a + 1; c < m.GetNA(); ++c)
                EXPECT_GT(AcyclicDistance(m, a, c), 0.5 * l) << smiles << ": atoms " << a << ", " << c;
            for (int b = 0; b < m.GetNB(); ++b) {
                const vrBond* bond = m.GetBond(b);
                if (bond->GetAtom1() == a || bond->GetAtom2() == a)
                    continue;
                const vrPoint3D& p = m.GetAtom(a)->GetPos();
                const vrPoint3D& u = m.GetAtom(bond->GetAtom1())->GetPos();
                const vrPoint3D& v = m.GetAtom(bond->GetAtom2())->GetPos();
                const double t =
                    std::clamp(((p.x - u.x) * (v.x - u.x) + (p.y - u.y) * (v.y - u.y)) / (l * l), 0.0, 1.0);
                EXPECT_GT(std::hypot(p.x - u.x - t * (v.x - u.x), p.y - u.y - t * (v.y - u.y)), 0.5 * l)
                    << smiles << ": atom " << a << " on bond " << b;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Atom priorities

TEST_F(SdgAcyclic, ConnectivityValuesAndRanks)
{
    auto propane = Smiles("CCC");
    auto sdg = Cleaned(*propane, kN2S);
    const std::vector<int64_t> v = sdg->ConnectivityValues(sdg->m_asFrag_F);
    EXPECT_EQ((std::vector<int64_t>{2021, 2864, 2021}), v);
    EXPECT_EQ((std::vector<int>{1, 0, 1}), sdg->m_atomPriority);
    EXPECT_EQ((std::vector<int>{1, 0, 2}), sdg->m_atomsByPriority);  // no chain: by value alone

    // A lone atom has nothing to place, so the test hands it to the priorities itself.
    auto lone = Smiles("C");
    auto single = Cleaned(*lone, kN2S);
    single->m_asFrag_F = Members(1, {0});
    single->m_atomsToPlace_F = Members(1, {0});
    single->AssignAtomPriorities();
    EXPECT_EQ((std::vector<int64_t>{0}), single->ConnectivityValues(single->m_asFrag_F));
    EXPECT_EQ((std::vector<int>{0}), single->m_atomPriority);
    EXPECT_EQ((std::vector<int>{0}), single->m_atomsByPriority);
}

TEST_F(SdgAcyclic, SeedCandidatesStayInFrontOfLargerValues)
{
    // 2,2-Dimethylbutane: the quaternary carbon has the largest value, but a chain seed has
    // fewer than four neighbours and a methyl on it is no seed either.
    auto mol = Smiles("CC(C)(C)CC");
    auto sdg = Cleaned(*mol, kN2S);
    const std::vector<int64_t> v = sdg->ConnectivityValues(sdg->m_asFrag_F);
    EXPECT_EQ((std::vector<int>{4, 5, 1, 3, 0, 2}), sdg->m_atomsByPriority);
    EXPECT_GT(v[1], v[4]);
    EXPECT_EQ(0, sdg->m_atomPriority[1]);
}

// ---------------------------------------------------------------------------------------------
// Chains

TEST_F(SdgAcyclic, WithoutChainsEveryQueryAnswersNone)
{
    auto mol = Smiles("CCCCCC");
    auto sdg = Cleaned(*mol, kN2S | kIgnoreChains);
    EXPECT_EQ(-1, sdg->m_pChainMgr->LongestChain());
    EXPECT_EQ(0, sdg->m_pChainMgr->ChainLength(0));
    EXPECT_TRUE(sdg->m_pChainMgr->mas_chainCoreAtoms.IsEmpty());
}

TEST_F(SdgAcyclic, HexaneChainDump)
{
    auto mol = Smiles("CCCCCC");
    SdgCaptureOut out;
    SDG_CleanUp(mol.get(), kDeNovo | kTraceDump, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
    EXPECT_NE(std::string::npos,
              out.Text().find("--------  Chains  -------\n"
                              "Chain #0: #atoms in chain =  6; mf_isAbsolute = F\n"
                              "  atoms:   0  1  2  3  4  5\n"
                              "  turns:   -  R  L  R  L  -\n"))
        << out.Text();
    // The first bonds from the chain seed go to its from and to atoms at 30 and 150 degrees.
    EXPECT_NE(std::string::npos,
              out.Text().find("PlaceOneAtom: placed atom  3 at angle  30\n"
                              "PlaceOneAtom: placed atom  1 at angle 150\n"));
}

TEST_F(SdgAcyclic, TwoAtomChainWithoutCoordinatesTurnsLeftThenRight)
{
    auto mol = Smiles("CCCC");
    auto sdg = Cleaned(*mol, kN2S);
    ASSERT_EQ(1u, sdg->m_pChainMgr->m_chains.size());
    const sdgChain& chain = sdg->m_pChainMgr->m_chains[0];
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), chain.m_atoms);
    EXPECT_EQ((std::vector<ChainTurn>{0, -1, 1, 0}), chain.m_turns);
}

TEST_F(SdgAcyclic, ChainOrder)
{
    // Triglycine (3 peptide units), diglycine (2) and alanine-like (1) backbones beside long
    // alkanes, all in one molecule so that one layout state knows them.
    auto mol = Smiles("NCC(=O)NCC(=O)NCC(=O)O.CCCCCCCCCCCCCCCCCCCC.NCC(=O)NCC(=O)O.NCC(=O)NCCCCCCCCCCCCCC");
    auto sdg = Prepared(*mol, kN2S);
    const auto chain = [&](std::vector<int> atoms) {
        sdgChain c(sdg.get());
        c.m_atoms = std::move(atoms);
        c.m_turns.assign(c.m_atoms.size(), 0);
        return c;
    };
    const sdgChain tri = chain({-1, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12});  // 11 entries
    std::vector<int> alkane;
    for (int a = 13; a <= 32; ++a)
        alkane.push_back(a);
    const sdgChain longer = chain(alkane);  // 20 entries
    const sdgChain di = chain({-1, 33, 34, 35, 37, 38, 39, 41});  // 8 entries
    const sdgChain one = chain({-1, 42, 43, 44, 46, 47, 48, 49, 50, 51, 52});  // 11 entries
    EXPECT_EQ(3, tri.NumPeptides());
    EXPECT_EQ(0, longer.NumPeptides());
    EXPECT_EQ(2, di.NumPeptides());
    EXPECT_EQ(1, one.NumPeptides());

    EXPECT_TRUE(longer < tri) << "three peptide units outrank length";
    EXPECT_FALSE(tri < longer);
    EXPECT_TRUE(di < one) << "two against one: the longer chain wins";
    EXPECT_FALSE(one < di);
    EXPECT_FALSE(tri < tri);
    const sdgChain same = tri;
    EXPECT_FALSE(same < tri);
}

TEST_F(SdgAcyclic, CapsAndToggling)
{
    auto mol = Smiles("CCCCCCC");
    auto sdg = Cleaned(*mol, kN2S);
    sdgChainMgr& chains = *sdg->m_pChainMgr;
    ASSERT_EQ(1u, chains.m_chains.size());
    sdgChain& chain = chains.m_chains[0];
    ASSERT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), chain.m_atoms);
    const std::vector<ChainTurn> turns = chain.m_turns;
    EXPECT_EQ((std::vector<ChainTurn>{0, 1, -1, 1, -1, 1, 0}), turns);

    // A terminal core atom with one cap candidate takes it at priority 0.
    sdgChain capped = chain;
    capped.m_atoms.front() = -1;
    int other = -1;
    EXPECT_EQ(0, capped.CapOneEnd(1, -1, -1, other));
    EXPECT_EQ(0, capped.m_atoms.front());
    EXPECT_EQ(0, other);

    const auto negated = [&](std::initializer_list<int> positions) {
        std::vector<ChainTurn> t = turns;
        for (int k : positions)
            t[static_cast<size_t>(k)] = -t[static_cast<size_t>(k)];
        return t;
    };
    chain.ToggleTurns(1, 0);  // at the first core atom from the first cap: the whole chain
    EXPECT_EQ(negated({1, 2, 3, 4, 5}), chain.m_turns);
    chain.m_turns = turns;
    chain.ToggleTurns(3, 2);  // at an inner atom from the atom before: it and all later ones
    EXPECT_EQ(negated({3, 4, 5}), chain.m_turns);
    chain.m_turns = turns;
    chain.ToggleTurns(3, 4);  // from the atom after: it and all earlier ones
    EXPECT_EQ(negated({1, 2, 3}), chain.m_turns);
    chain.m_turns = turns;
    chains.ToggleTurnsExact(vrSet(mol->GetNA()));
    EXPECT_EQ(turns, chain.m_turns);
    chains.ToggleTurnsExact(Members(mol->GetNA(), {2, 5}));
    EXPECT_EQ(negated({2, 5}), chain.m_turns);
    chains.ToggleTurns(Members(mol->GetNA(), {0, 2, 5}));
    EXPECT_EQ(turns, chain.m_turns);
}

namespace {

// The growth as a recursion, as the chain order was first defined; the library's explicit
// stack must give the same chain.
void GrowRecursively(sdgChain& chain, vrSet available)
{
    for (;;) {
        chain.FixTurnBeforeLast();
        const std::vector<int> candidates = chain.GrowthCandidates(available);
        if (candidates.empty())
            return;
        if (candidates.size() == 1) {
            chain.m_atoms.push_back(candidates.front());
            chain.m_turns.push_back(0);
            available.SetMem(candidates.front(), false);
            continue;
        }
        chain.BeforeBranching();
        std::optional<sdgChain> best;
        for (int c : candidates) {
            sdgChain copy = chain;
            copy.m_atoms.push_back(c);
            copy.m_turns.push_back(0);
            vrSet rest = available;
            rest.SetMem(c, false);
            GrowRecursively(copy, rest);
            if (!best || *best < copy)
                best = copy;
        }
        chain = *best;
        return;
    }
}

}  // namespace

TEST_F(SdgAcyclic, ExplicitStackGrowsTheChainsTheRecursionGrows)
{
    struct AcyclicCase {
        const char* smiles;
        unsigned mode;
    };
    const AcyclicCase cases[] = {
        {"CC(CC)CC(CCC)CC(C)CCC", kN2S},
        {"CCC(CC)(CC)CCC(C(C)C)CC(=O)NCC(=O)NCC(=O)NC", kN2S},
        {"CC(CC)CC(CC)CC(CC)CC(CC)CC(CC)C", kN2S},
        {"CC(CC)CC(CCC)CC(C)CCC", kPreserveZigZags},  // as drawn: the flanking neighbours
    };
    for (const AcyclicCase& c : cases) {
        auto mol = Smiles(c.smiles);
        if (c.mode == kPreserveZigZags)
            SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
        auto sdg = Cleaned(*mol, c.mode);
        const vrSet& core = sdg->m_pChainMgr->mas_chainCoreAtoms;
        for (int s = core.NextMem(-1); s >= 0; s = core.NextMem(s)) {
            vrSet available = core;
            available.SetMem(s, false);
            sdgChain explicitStack(sdg.get());
            explicitStack.mf_isAbsolute = c.mode == kPreserveZigZags;
            explicitStack.m_atoms = {-1, s};
            explicitStack.m_turns = {0, 0};
            sdgChain recursive = explicitStack;
            explicitStack.LongestCoreLength(available);
            GrowRecursively(recursive, available);
            EXPECT_EQ(recursive.m_atoms, explicitStack.m_atoms) << c.smiles << " from " << s;
            EXPECT_EQ(recursive.m_turns, explicitStack.m_turns) << c.smiles << " from " << s;
            EXPECT_EQ(recursive.m_turnSum, explicitStack.m_turnSum) << c.smiles << " from " << s;
        }
    }
}

namespace {

struct AnalyzeJob {
    SDG* sdg;
};

void* RunAnalyze(void* job)
{
    static_cast<AnalyzeJob*>(job)->sdg->m_pChainMgr->Analyze();
    return nullptr;
}

}  // namespace

TEST_F(SdgAcyclic, ChainsOfALongBranchedPolymerNeedLittleStack)
{
    // Poly(1-butene), 9001 atoms: an ethyl branch on every second backbone atom.
    std::string smiles = "C";
    for (int k = 0; k < 2250; ++k)
        smiles += "C(CC)C";
    auto mol = Smiles(smiles);
    auto sdg = Prepared(*mol, kN2S);
    sdg->m_iFrag = 0;
    sdg->m_asFrag_F = sdg->m_adj->GetAtomsInFrag(0);
    sdg->m_asFringe_F = vrSet(sdg->m_nAtoms);
    sdg->m_asFrozen_F = vrSet(sdg->m_nAtoms);
    sdg->mf_deNovo_F = true;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, 256 * 1024));
    AnalyzeJob job{sdg.get()};
    pthread_t thread;
    ASSERT_EQ(0, pthread_create(&thread, &attributes, RunAnalyze, &job));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);

    const sdgChainMgr& chains = *sdg->m_pChainMgr;
    const int longest = chains.LongestChain();
    ASSERT_GE(longest, 0);
    EXPECT_GE(chains.ChainLength(longest), 4501);  // the whole backbone
}

// ---------------------------------------------------------------------------------------------
// Placing atoms

TEST_F(SdgAcyclic, TwoAtomFragmentsPutCationsHydrogenAndMetalsLeft)
{
    // Each pair in both atom orders, so that either atom is the seed.
    const char* pairs[][2] = {{"[Na+][Cl-]", "[Cl-][Na+]"}, {"[H]Cl", "Cl[H]"}, {"[Na]Cl", "Cl[Na]"}, {"CO", "OC"}};
    const int left[] = {11, 1, 11, 6};
    for (size_t k = 0; k < std::size(pairs); ++k)
        for (const char* smiles : pairs[k]) {
            auto mol = Laid(smiles);
            ASSERT_EQ(2, mol->GetNA()) << smiles;
            const int l = mol->GetAtom(0)->GetPos().x < mol->GetAtom(1)->GetPos().x ? 0 : 1;
            EXPECT_EQ(left[k], mol->GetAtom(l)->GetElement()) << smiles;
            EXPECT_NEAR(mol->GetAtom(0)->GetPos().y, mol->GetAtom(1)->GetPos().y, 1e-12) << smiles;
            EXPECT_NEAR(1.4, AcyclicDistance(*mol, 0, 1), 1e-9) << smiles;
        }
}

namespace {

// The direction in degrees of the first bond that an assembly draws from the seed to x.
double FirstBond(SDG& sdg, int seed, int x)
{
    sdg.m_asAlreadyPlaced_F = vrSet(sdg.m_nAtoms);
    sdg.m_asAlreadyPlaced_F.SetMem(seed);
    sdg.m_bsAlreadyPlaced_F = vrSet(sdg.m_nBonds);
    std::fill(sdg.m_cfsDefined.begin(), sdg.m_cfsDefined.end(), false);
    sdg.m_aSeedAtom = seed;
    sdg.mf_firstAtomOfPass = true;
    const vrPoint3D& p = sdg.m_mol->GetAtom(seed)->GetPos();
    sdg.m_seedXY = vrPoint2D(p.x, p.y);
    sdg.m_placeQueue.clear();
    sdg.PlaceOneAtom(x);
    EXPECT_FALSE(sdg.mf_firstAtomOfPass);
    // The bond as drawn: a glob laid down with it narrows the seed's free sector.
    return std::round(AcyclicDirection(*sdg.m_mol, seed, x) / kAcyclicDeg * 1e6) / 1e6;
}

}  // namespace

TEST_F(SdgAcyclic, FirstBondFromScratch)
{
    struct AcyclicCase {
        const char* smiles;
        int seed;
        int x;
        double degrees;
    };
    const AcyclicCase cases[] = {
        {"CCCCCC", 2, 3, 30},  // chain seed to its from atom
        {"CCCCCC", 2, 1, 150},  // and to its to atom
        {"CC(C)=O", 3, 1, 270},  // from an upright carbonyl oxygen: down
        {"CC(C)=O", 1, 3, 90},  // to it: up
        {"FP(F)(F)(F)F", 1, 0, 306},  // five neighbours: 90 - 72 - 72
        {"FS(F)(F)(F)(F)F", 1, 0, 330},  // six: 90 - 60 - 60
        {"C(F)(F)(F)(F)(F)(F)(F)F", 0, 1, 0},  // eight: 90 - 45 - 45
        {"CC(C)(C)C", 1, 0, 0},  // four: straight right
        {"CC(C)C", 1, 0, 30},  // three: half the chain angle's complement
    };
    for (const AcyclicCase& c : cases) {
        auto mol = Smiles(c.smiles);
        auto sdg = Cleaned(*mol, kN2S);
        EXPECT_DOUBLE_EQ(c.degrees, FirstBond(*sdg, c.seed, c.x)) << c.smiles << " from " << c.seed;
        EXPECT_NEAR(sdg->m_bndLen_F, AcyclicDistance(*mol, c.seed, c.x), 1e-9);
    }
}

TEST_F(SdgAcyclic, KeptFirstRingBondSnapsToTheGridItsRingsSuit)
{
    struct AcyclicCase {
        const char* smiles;
        double degrees;
    };
    const AcyclicCase cases[] = {
        {"C1CCCC1C1CCCCC1", 30},  // beside a six-membered ring: the 30-degree grid
        {"C1CCCC1C1CCCC1", 54},  // five-membered rings only: 90 + a multiple of 36
    };
    for (const AcyclicCase& c : cases) {
        auto mol = Smiles(c.smiles);
        std::vector<vrPoint2D> points = Polygon(mol->GetNA());
        points[0] = vrPoint2D(0, 0);
        points[4] = vrPoint2D(std::cos(40 * kAcyclicDeg), std::sin(40 * kAcyclicDeg));
        Place(*mol, points);
        // Rings redesigned (as kept rings their bonds would keep the drawn direction), and not
        // turned afterwards.
        auto sdg = Cleaned(*mol, kSimpleRings | kPreserveZigZags);
        ASSERT_FALSE(sdg->mf_deNovo_F);
        Redraw(*sdg, *mol, points);
        EXPECT_DOUBLE_EQ(c.degrees, FirstBond(*sdg, 0, 4)) << c.smiles;

        // Without snapping the drawn direction stays.
        SDG::s_dbgFlags = SDG::kDbgNoSnapping;
        Redraw(*sdg, *mol, points);
        EXPECT_DOUBLE_EQ(40, FirstBond(*sdg, 0, 4)) << c.smiles;
        SDG::s_dbgFlags = 0;
    }
}

TEST_F(SdgAcyclic, Snaps)
{
    double out = 0.0;
    EXPECT_TRUE(SDG::AAligned(-10 * kAcyclicDeg, 30, 15, &out));
    EXPECT_NEAR(0.0, std::sin(out), 1e-12);  // 360 degrees, reduced
    EXPECT_TRUE(out < 1e-12 || out > 2 * std::numbers::pi - 1e-12);
    EXPECT_TRUE(SDG::HVD30_Aligned(40 * kAcyclicDeg, 15, &out));
    EXPECT_NEAR(30 * kAcyclicDeg, out, 1e-12);  // the 30-degree grid wins over the nearer 45
    EXPECT_FALSE(SDG::HVD30_Aligned(50 * kAcyclicDeg, 3, &out));
    EXPECT_NEAR(50 * kAcyclicDeg, out, 1e-12);
    EXPECT_TRUE(SDG::HVD30_Aligned(44 * kAcyclicDeg, 3, &out));
    EXPECT_NEAR(45 * kAcyclicDeg, out, 1e-12);
    EXPECT_TRUE(SDG::AAligned(80 * kAcyclicDeg, 30, 25, &out));  // downwards first, though 90 is nearer
    EXPECT_NEAR(60 * kAcyclicDeg, out, 1e-12);
    EXPECT_TRUE(SDG::AAligned(0.0, 30, 5, &out));
    EXPECT_EQ(0.0, out);

    SDG::s_dbgFlags = SDG::kDbgNoSnapping;
    EXPECT_TRUE(SDG::AAligned(0.0, 30, 5, &out));  // already on the grid
    EXPECT_FALSE(SDG::AAligned(-10 * kAcyclicDeg, 30, 15, &out));
    EXPECT_NEAR(350 * kAcyclicDeg, out, 1e-12);
    EXPECT_FALSE(SDG::HVD30_Aligned(0.0, 15, &out));
    EXPECT_FALSE(SDG::HVD30_Aligned(-40 * kAcyclicDeg, 15, &out));
    EXPECT_EQ(-40 * kAcyclicDeg, out);  // not even reduced
}

TEST_F(SdgAcyclic, ChainAngleWidensAtTheCisBondOfALongChain)
{
    struct AcyclicCase {
        const char* smiles;
        double degrees;  // at the atoms of the cis bond
    };
    const AcyclicCase cases[] = {
        {"CCCCC/C=C\\CCCCCC", 150},  // 13 entries
        {"CCCC/C=C\\CCCCCC", 120},  // 12 entries
        {"CCCCC/C=C/CCCCCC", 120},  // trans: the turns alternate
    };
    for (const AcyclicCase& c : cases) {
        auto mol = Smiles(c.smiles);
        auto sdg = Cleaned(*mol, kN2S);
        int db = -1;
        for (int b = 0; b < mol->GetNB(); ++b)
            if (mol->GetBond(b)->GetCode() == vrBondCodes::Double)
                db = b;
        for (int a : {mol->GetBond(db)->GetAtom1(), mol->GetBond(db)->GetAtom2()})
            EXPECT_NEAR(c.degrees * kAcyclicDeg, sdg->GetChainAngle(a), 1e-12) << c.smiles << " at " << a;
        EXPECT_NEAR(120 * kAcyclicDeg, sdg->GetChainAngle(2), 1e-12) << c.smiles;
        EXPECT_EQ(std::numbers::pi, [&] {
            sdg->m_asLinearAtoms.SetMem(2);
            return sdg->GetChainAngle(2);
        }());
    }
}

// ---------------------------------------------------------------------------------------------
// The assembly loop

namespace {

// Runs the assembly again on a cleaned state and returns the first seed it took.
int FirstSeed(SDG& sdg)
{
    sdg.m_asAlreadyPlaced_F = vrSet(sdg.m_nAtoms);
    sdg.m_bsAlreadyPlaced_F = vrSet(sdg.m_nBonds);
    std::fill(sdg.m_cfsDefined.begin(), sdg.m_cfsDefined.end(), false);
    sdg.m_iLastChain = -1;
    SDG::s_dbgFlags = SDG::kDbgTraceDump;
    SdgCaptureOut out;
    sdg.Assemble();
    SDG::s_dbgFlags = 0;
    const std::string text = out.Text();
    const std::string key = "Start pass on m_aSeedAtom=";
    const size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + key.size()));
}

}  // namespace

TEST_F(SdgAcyclic, FirstSeed)
{
    // Without frozen atoms: the head of the priority order.
    auto octane = Smiles("CCCCCCCC");
    auto sdg = Cleaned(*octane, kN2S);
    EXPECT_EQ(sdg->m_atomsByPriority.front(), FirstSeed(*sdg));

    // Two frozen pieces: {10, 11} (the ethyl branch) and {4} on the longest chain. The piece
    // the longest chain touches wins although it is smaller; without chains the larger one
    // does (less its terminal atom).
    auto mol = Laid("CCCCCCCCCC(CC)CCCCCCCC");
    for (const bool chains : {true, false}) {
        auto state = Cleaned(*mol, kPreserveZigZags | (chains ? 0 : kIgnoreChains));
        const int longest = state->m_pChainMgr->LongestChain();
        if (chains) {
            ASSERT_GE(longest, 0);
            ASSERT_TRUE(state->m_pChainMgr->ChainContains(longest, 4, false));
            ASSERT_FALSE(state->m_pChainMgr->ChainContains(longest, 10, false));
        }
        state->m_asFrozen_F = Members(mol->GetNA(), {4, 10, 11});
        EXPECT_EQ(chains ? 4 : 10, FirstSeed(*state)) << chains;

        // Only linear frozen atoms: no piece is looked at, but the seed is still frozen.
        state->m_asLinearAtoms = Members(mol->GetNA(), {4, 10, 11});
        const auto first = std::find_if(state->m_atomsByPriority.begin(), state->m_atomsByPriority.end(),
                                        [](int a) { return a == 4 || a == 10 || a == 11; });
        EXPECT_EQ(*first, FirstSeed(*state));
    }
}

TEST_F(SdgAcyclic, RepairStopsWhenPlacementFallsBehindTheClock)
{
    struct AcyclicCase {
        int limit;  // ms
        int elapsed;  // ticks since the limit started
        bool stops;
    };
    const AcyclicCase cases[] = {
        {1000, 54, true},  // 90 % of the time gone, 3 of 8 atoms placed after the first step
        {1000, 6, false},  // 10 %: the pace is fine
        {1000, 2, false},  // within the first 5 %
        {0, 100000, false},  // no limit: no time check
    };
    for (const AcyclicCase& c : cases) {
        compat::SetTickCountForTesting(5000);
        qkTimeout limit(c.limit, false);
        auto mol = Smiles("CCCCCCCC");
        auto sdg = Prepared(*mol, kN2S, nullptr, nullptr, 1.4);
        sdg->m_timeout = &limit;
        compat::SetTickCountForTesting(5000 + c.elapsed);
        sdg->CleanFragmentDeluxe(0);
        EXPECT_EQ(c.stops, sdg->mf_repairBailedOut) << c.limit << " " << c.elapsed;
        // Placement finishes all the same.
        EXPECT_EQ(sdg->m_asFrag_F, sdg->m_asAlreadyPlaced_F);
        for (int b = 0; b < mol->GetNB(); ++b)
            EXPECT_NEAR(1.4, vrBondDist(*mol, b, k2Dimensions), 1e-9);
    }
}

TEST_F(SdgAcyclic, UnreachedAtomsKeepTheirCoordinates)
{
    auto mol = Smiles("CCCCC");
    auto sdg = Cleaned(*mol, kN2S);
    const std::vector<vrPoint2D> drawn = ZigZag(5);
    Redraw(*sdg, *mol, drawn);
    // Atom 2 counts as placed already: the assembly from atom 0 stops at it.
    sdg->m_asAlreadyPlaced_F = Members(5, {2});
    sdg->m_bsAlreadyPlaced_F = vrSet(4);
    std::fill(sdg->m_cfsDefined.begin(), sdg->m_cfsDefined.end(), false);
    sdg->m_atomsByPriority = {0, 1, 2, 3, 4};
    sdg->m_iLastChain = -1;
    sdg->Assemble();
    EXPECT_TRUE(sdg->m_placeQueue.empty());
    EXPECT_EQ(Members(5, {0, 1, 2}), sdg->m_asAlreadyPlaced_F);
    for (int a : {2, 3, 4}) {
        EXPECT_EQ(drawn[static_cast<size_t>(a)].x, mol->GetAtom(a)->GetPos().x) << a;
        EXPECT_EQ(drawn[static_cast<size_t>(a)].y, mol->GetAtom(a)->GetPos().y) << a;
    }
    EXPECT_NEAR(sdg->m_bndLen_F, AcyclicDistance(*mol, 0, 1), 1e-9);
}

TEST_F(SdgAcyclic, RestoreOriginalFragmentPutsRecordsBack)
{
    // A mode that restores (it reads the coordinates and keeps no lost configuration): only
    // such a state keeps the molecule as it came in.
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {8, 1, 1}, {6, 5, 5}, {6, 6, 5}}, {{0, 1}, {1, 2}, {3, 4}});
    mol->GetBond(1)->SetGStereo(vrGStereo::Up);
    const auto before = Coordinates(*mol);
    auto sdg = Cleaned(*mol, kCleanup);
    ASSERT_NE(before[2].x, mol->GetAtom(2)->GetPos().x);
    mol->GetBond(1)->SetGStereo(vrGStereo::NoStereo);
    mol->GetAtom(4)->GetPos().x = 9;  // another fragment
    sdg->RestoreOriginalFragment();
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(before[static_cast<size_t>(a)].x, mol->GetAtom(a)->GetPos().x) << a;
        EXPECT_EQ(before[static_cast<size_t>(a)].y, mol->GetAtom(a)->GetPos().y) << a;
    }
    EXPECT_EQ(vrGStereo::Up, mol->GetBond(1)->GetGStereo());
    EXPECT_EQ(9, mol->GetAtom(4)->GetPos().x);
}

// ---------------------------------------------------------------------------------------------
// Sequencing round a seed

namespace {

// Makes the seed's placed neighbours placed, with the seed's free sector the full circle
// starting at the first of them, and sequences its other neighbours; a seed without placed
// neighbours is the first of the assembly.
void Sequence(SDG& sdg, int seed, std::initializer_list<int> placed, std::vector<int>& order,
              std::vector<double>& steps)
{
    sdg.m_asAlreadyPlaced_F = vrSet(sdg.m_nAtoms);
    sdg.m_bsAlreadyPlaced_F = vrSet(sdg.m_nBonds);
    sdg.m_asAlreadyPlaced_F.SetMem(seed);
    for (int p : placed) {
        sdg.m_asAlreadyPlaced_F.SetMem(p);
        sdg.m_bsAlreadyPlaced_F.SetMem(sdg.m_adj->FindBond(seed, p));
    }
    const size_t s = static_cast<size_t>(seed);
    const double start = placed.size() ? sdg.AtoA_Angle(seed, *placed.begin()) : 0.0;
    sdg.m_cfs[s] = vrSector(start, start);
    sdg.m_cfsDefined[s] = placed.size() > 0;
    sdg.mf_firstAtomOfPass = placed.size() == 0;
    order.clear();
    steps.clear();
    sdg.SequenceSubstituents(seed, order, steps);
}

std::vector<double> Degrees(const std::vector<double>& steps)
{
    std::vector<double> out;
    for (double s : steps)
        out.push_back(std::round(s / kAcyclicDeg * 1e6) / 1e6);
    return out;
}

}  // namespace

TEST_F(SdgAcyclic, FourConnectedCentres)
{
    std::vector<int> order;
    std::vector<double> steps;

    // Three double bonds: a cross.
    auto cross = Smiles("C=S(=O)(=O)C");
    auto sdg = Cleaned(*cross, kN2S);
    Sequence(*sdg, 1, {4}, order, steps);
    EXPECT_EQ((std::vector<double>{90, 90, 90}), Degrees(steps));

    // A sulfonyl centre under kVertCarbonyl: single and double bonds alternate round it.
    auto sulfone = Smiles("CS(=O)(=O)C");
    for (const bool vertical : {true, false}) {
        auto s = Cleaned(*sulfone, vertical ? kN2S : kN2S & ~kVertCarbonyl);
        for (const bool onePlaced : {true, false}) {
            if (onePlaced)
                Sequence(*s, 1, {0}, order, steps);
            else
                Sequence(*s, 1, {}, order, steps);
            ASSERT_EQ(onePlaced ? 3u : 4u, order.size());
            EXPECT_EQ(std::vector<double>(order.size(), 90.0), Degrees(steps));
            std::vector<int> codes;
            for (int x : order)
                codes.push_back(sulfone->GetBond(sulfone->GetAdjInfo()->FindBond(1, x))->GetCode());
            bool alternates = true;
            for (size_t k = 1; k < codes.size(); ++k)
                alternates = alternates && codes[k] != codes[k - 1];
            if (onePlaced)
                alternates = alternates && codes.front() == vrBondCodes::Double;  // after the placed single bond
            if (vertical) {
                EXPECT_TRUE(alternates) << onePlaced;
            }
        }
    }

    // Even spacing: a full sector and three single bonds still to place.
    auto neopentane = Smiles("CC(C)(C)C");
    auto n = Cleaned(*neopentane, kN2S);
    Sequence(*n, 1, {0}, order, steps);
    EXPECT_DOUBLE_EQ(90.0, std::round(n->GetSubstituentSpacing(1) / kAcyclicDeg * 1e9) / 1e9);
}

TEST_F(SdgAcyclic, LargeAndSmallSubstituentsAlternate)
{
    std::vector<int> order;
    std::vector<double> steps;
    // Four different branches on an acyclic centre, no chains: ranked by priority, then
    // interleaved (largest, smallest, second, third).
    auto mol = Smiles("CCC(CC)(CCC)CCCC");
    auto sdg = Cleaned(*mol, kN2S | kIgnoreChains);
    Sequence(*sdg, 2, {}, order, steps);
    ASSERT_EQ(4u, order.size());
    std::vector<int> ranked;
    vrSet pool = Members(mol->GetNA(), {1, 3, 5, 8});
    while (!pool.IsEmpty()) {
        ranked.push_back(sdg->LowestCongestionAtom(2, pool));
        pool.SetMem(ranked.back(), false);
    }
    ASSERT_NE(sdg->m_atomPriority[static_cast<size_t>(ranked.front())],
              sdg->m_atomPriority[static_cast<size_t>(ranked.back())]);
    EXPECT_EQ((std::vector<int>{ranked[0], ranked[3], ranked[1], ranked[2]}), order);

    // Equal priorities at the ends: neither interleaving nor mirroring.
    auto neopentane = Smiles("CC(C)(C)C");
    auto n = Cleaned(*neopentane, kN2S | kIgnoreChains);
    Sequence(*n, 1, {}, order, steps);
    EXPECT_EQ((std::vector<int>{4, 3, 2, 0}), order);  // the lowest-congestion order as it comes
    EXPECT_EQ((std::vector<double>{90, 90, 90, 90}), Degrees(steps));
}

// ---------------------------------------------------------------------------------------------
// Orientation rules

namespace {

// Atoms without bonds at the given heights (x apart), plus a terminal oxygen double bonded to a
// carbon at the origin when dy is not 0, pointing up (dy > 0) or down.
std::unique_ptr<vrMolecule> Heights(const std::vector<double>& ys, double dy)
{
    auto mol = std::make_unique<vrMolecule>();
    for (size_t k = 0; k < ys.size(); ++k)
        mol->AddAtom(vrMolecule::MakeAtom(6, 2.0 + static_cast<double>(k), ys[k], 0.0));
    if (dy != 0) {
        const int c = mol->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
        const int o = mol->AddAtom(vrMolecule::MakeAtom(8, 0.0, dy, 0.0));
        mol->AddBond(vrMolecule::MakeBond(c, o, 2));
    }
    mol->Modified();
    return mol;
}

}  // namespace

TEST_F(SdgAcyclic, SubstituentsTowardsTheBottom)
{
    struct AcyclicCase {
        const char* name;
        std::vector<double> ys;
        double oxygen;  // direction of a terminal =O, 0 for none
        bool turned;
    };
    const AcyclicCase cases[] = {
        {"as many above as below", {1, -1, 1, -1}, 0, false},
        {"one more above", {1, -1, 1, -1, 1}, 0, true},
        {"level atoms count in neither", {1, -1, 0, 0, 0}, 0, false},
        {"=O up: six above against one below and five", {0.5, 0.5, 0.5, 0.5, 0.5, -1}, 1, false},
        {"=O up: seven above against six", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, -1}, 1, true},
        {"=O down: four below with the oxygen, less five", {-0.5, -0.5, -0.5, 1}, -1, true},
        {"=O down: six below outnumber one by five", {-0.5, -0.5, -0.5, -0.5, -0.5, 1}, -1, false},
    };
    for (const AcyclicCase& c : cases) {
        auto mol = Heights(c.ys, c.oxygen);
        auto sdg = Prepared(*mol, kBigRotationsOK);
        sdg->m_asFrag_F = vrSet(mol->GetNA());
        sdg->m_asFrag_F.Fill();
        const auto before = Coordinates(*mol);
        EXPECT_EQ(c.turned, sdg->FrgSubstitutentsTowardsBottom(sdg->m_asFrag_F)) << c.name;
        EXPECT_EQ(c.turned, before != Coordinates(*mol)) << c.name;
        if (c.turned) {
            // A half turn about the centre of the bounding box.
            vrPoint2D lo;
            vrPoint2D hi;
            sdg->SmallestBoundingRect(lo, hi, sdg->m_asFrag_F);
            const double cx = (lo.x + hi.x) / 2;
            const double cy = (lo.y + hi.y) / 2;
            for (int a = 0; a < mol->GetNA(); ++a) {
                EXPECT_NEAR(2 * cx - before[static_cast<size_t>(a)].x, mol->GetAtom(a)->GetPos().x, 1e-12) << c.name;
                EXPECT_NEAR(2 * cy - before[static_cast<size_t>(a)].y, mol->GetAtom(a)->GetPos().y, 1e-12) << c.name;
            }
        }
    }
}

TEST_F(SdgAcyclic, OrientationRulesNeedFreedom)
{
    // One more atom above (bottom rule) and an acid opening to the left (acid rule).
    struct AcyclicCase {
        const char* name;
        unsigned mode;
        bool fixedAtom;
        bool polygons;
        bool aligned;
    };
    const AcyclicCase cases[] = {
        {"free", kBigRotationsOK, false, false, false},
        {"no big rotations", 0, false, false, false},
        {"a caller-fixed atom", kBigRotationsOK, true, false, false},
        {"polygons only", kBigRotationsOK, false, true, false},
        {"primary block aligned", kBigRotationsOK, false, false, true},
    };
    for (const AcyclicCase& c : cases) {
        auto mol = Heights({1, -1, 1, -1, 1}, 0);
        // Acetic acid drawn with its hydroxyl left of the carboxyl carbon and the methyl right.
        auto acid = Drawn({{6, 1, 0}, {6, 0, 0}, {8, 0, 1}, {8, -1, 0}}, {{0, 1}, {1, 2, 2}, {1, 3}});
        for (vrMolecule* m : {mol.get(), acid.get()}) {
            const vrSet all = [m] {
                vrSet s(m->GetNA());
                s.Fill();
                return s;
            }();
            const vrSet fixed = Members(m->GetNA(), {0, 1, 2});
            SdgStyles styles;
            styles.polygonsOnly = c.polygons;
            auto sdg = Prepared(*m, c.mode, c.fixedAtom ? &fixed : nullptr, nullptr, 0.0, &styles);
            sdg->m_asFrag_F = all;
            sdg->m_bndLen_F = 1.0;
            sdg->mf_primaryBlockAligned = c.aligned;
            const bool free = c.mode == kBigRotationsOK && !c.fixedAtom && !c.polygons && !c.aligned;
            if (m == mol.get()) {
                EXPECT_EQ(free, sdg->FrgSubstitutentsTowardsBottom(all)) << c.name;
            } else {
                EXPECT_EQ(free, sdg->FrgAcidsTowardsRight(all)) << c.name;
                if (free) {
                    // Mirrored about the vertical through atom 0: the hydroxyl now right.
                    EXPECT_DOUBLE_EQ(3.0, m->GetAtom(3)->GetPos().x);
                    EXPECT_DOUBLE_EQ(2.0, m->GetAtom(1)->GetPos().x);
                }
            }
        }
    }
}

TEST_F(SdgAcyclic, AcidsOpenToTheRight)
{
    // Drawn from scratch the hydroxyl oxygen is not left of the carboxyl carbon.
    for (const char* smiles : {"CCCCCC(=O)O", "OC(=O)CCCCC", "CC(C)CC(=O)O", "NCC(=O)O"}) {
        auto mol = Laid(smiles, kDeNovo);
        for (int c = 0; c < mol->GetNA(); ++c) {
            const vrAdj::Atchs& around = mol->GetAdjInfo()->GetAtchs(c);
            if (mol->GetAtom(c)->GetElement() != 6 || around.Count() != 3)
                continue;
            for (int k = 0; k < 3; ++k) {
                const int o = around.Atom(k);
                if (mol->GetAtom(o)->GetElement() == 8 &&
                    mol->GetBond(around.Bond(k))->GetCode() == vrBondCodes::Single) {
                    EXPECT_GE(mol->GetAtom(o)->GetPos().x, mol->GetAtom(c)->GetPos().x - 1.4 / 10) << smiles;
                }
            }
        }
    }
    // A nitro group on carbon is no acid centre, whatever side it opens to.
    auto nitro = Drawn({{6, 1, 0}, {7, 0, 0}, {8, 0, 1}, {8, -1, 0}}, {{0, 1}, {1, 2, 2}, {1, 3}});
    auto sdg = Prepared(*nitro, kBigRotationsOK);
    sdg->m_asFrag_F = Members(4, {0, 1, 2, 3});
    sdg->m_bndLen_F = 1.0;
    EXPECT_FALSE(sdg->FrgAcidsTowardsRight(sdg->m_asFrag_F));
}

// ---------------------------------------------------------------------------------------------
// The orientation record

namespace {

// A prepared state whose first fragment is the fragment in hand, as the orientation record
// finds it before ring design.
std::unique_ptr<SDG> RecordState(vrMolecule& mol, std::unique_ptr<SDG> sdg)
{
    sdg->m_iFrag = 0;
    sdg->m_asFrag_F = sdg->m_adj->GetAtomsInFrag(0);
    sdg->m_bsFrag_F = sdg->m_adj->GetBondsInFrag(0);
    sdg->m_asFrozen_F = vrSet(mol.GetNA());
    sdg->m_bsFrozen_F = vrSet(mol.GetNB());
    sdg->m_bndLen_F = 1.0;
    return sdg;
}

void ExpectCoordinates(const std::vector<vrPoint2D>& expected, const vrMolecule& mol, const char* what)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        EXPECT_NEAR(expected[static_cast<size_t>(a)].x, mol.GetAtom(a)->GetPos().x, 1e-9) << what << " atom " << a;
        EXPECT_NEAR(expected[static_cast<size_t>(a)].y, mol.GetAtom(a)->GetPos().y, 1e-9) << what << " atom " << a;
    }
}

}  // namespace

TEST_F(SdgAcyclic, OrientationRecordTurnsAndMovesBack)
{
    struct AcyclicCase {
        const char* name;
        double turn;  // degrees the "layout" turns the drawing by
        vrPoint2D about;
    };
    const AcyclicCase cases[] = {
        {"a quarter turn", 90, {3, -2}},
        {"most bonds off by more than 90 degrees: the half-turn sweep", 150, {0, 0}},
        {"an exact half turn", 180, {1, 1}},
        {"a sixth of a turn", -60, {0, 5}},
    };
    for (const AcyclicCase& c : cases) {
        auto mol = Smiles("CCCCCCCC");
        const std::vector<vrPoint2D> drawn = ZigZag(8);
        Place(*mol, drawn);
        auto sdg = RecordState(*mol, Prepared(*mol, 0));
        SDG::PMM pmm(sdg.get());
        EXPECT_EQ(sdg->m_asFrag_F, pmm.PMM_Ats);
        sdg->Rotate_Z(c.about, c.turn * kAcyclicDeg, sdg->m_asFrag_F);
        pmm.RestoreRotation();
        EXPECT_FALSE(pmm.mf_chaos) << c.name;
        pmm.Recenter();
        ExpectCoordinates(drawn, *mol, c.name);
    }
}

TEST_F(SdgAcyclic, OrientationRecordLeavesAgreeingDrawingsAlone)
{
    auto mol = Smiles("CCCCCC");
    const std::vector<vrPoint2D> drawn = ZigZag(6);
    Place(*mol, drawn);
    auto sdg = RecordState(*mol, Prepared(*mol, 0));
    SDG::PMM pmm(sdg.get());
    SDG::s_dbgFlags = SDG::kDbgTraceDump;
    SdgCaptureOut out;
    pmm.RestoreRotation();
    SDG::s_dbgFlags = 0;
    EXPECT_FALSE(pmm.mf_chaos);
    EXPECT_EQ(std::string::npos, out.Text().find("Rotating frg"));
    ExpectCoordinates(drawn, *mol, "exact agreement");

    // A shift under a two-hundredth of the bond length is not made; a larger one is.
    for (int a = 0; a < 6; ++a)
        mol->GetAtom(a)->GetPos().x += 0.004;
    pmm.Recenter();
    EXPECT_NEAR(drawn[0].x + 0.004, mol->GetAtom(0)->GetPos().x, 1e-12);
    for (int a = 0; a < 6; ++a)
        mol->GetAtom(a)->GetPos().y += 0.002;
    pmm.Recenter();
    EXPECT_NEAR(drawn[0].x + 0.004, mol->GetAtom(0)->GetPos().x, 1e-12);
    for (int a = 0; a < 6; ++a)
        mol->GetAtom(a)->GetPos().x += 0.002;
    pmm.Recenter();
    ExpectCoordinates(drawn, *mol, "recentred");
}

TEST_F(SdgAcyclic, OrientationRecordOfARootedFragment)
{
    struct AcyclicCase {
        const char* name;
        std::vector<int> left;  // the piece drawn leftmost
        std::vector<int> right;
        bool leftTaken;
    };
    // A zig-zag of 25 atoms runs left to right.
    const auto range = [](int from, int to) {
        std::vector<int> r;
        for (int a = from; a <= to; ++a)
            r.push_back(a);
        return r;
    };
    const AcyclicCase cases[] = {
        {"10 against 4: the larger", range(0, 3), range(10, 19), false},
        {"10 against 8: the leftmost", range(0, 7), range(10, 19), true},
        {"10 against 2: the leftmost is too small", range(0, 1), range(10, 19), false},
    };
    for (const AcyclicCase& c : cases) {
        auto mol = Smiles(std::string(25, 'C'));
        Place(*mol, ZigZag(25));
        auto sdg = RecordState(*mol, Prepared(*mol, 0));
        sdg->m_isRooted_F = true;
        vrSet left(25);
        vrSet right(25);
        for (int a : c.left)
            left.SetMem(a);
        for (int a : c.right)
            right.SetMem(a);
        sdg->m_asFrozen_F = left + right;
        SDG::PMM pmm(sdg.get());
        EXPECT_EQ(c.leftTaken ? left : right, pmm.PMM_Ats) << c.name;
    }

    // Redrawn from scratch and moved to the origin: nothing is recorded or moved back.
    auto mol = Smiles("CCCC");
    Place(*mol, ZigZag(4));
    auto sdg = RecordState(*mol, Prepared(*mol, kIgnoreCoordinates | kTranslateToOrigin));
    SDG::PMM pmm(sdg.get());
    EXPECT_TRUE(pmm.PMM_Ats.IsEmpty());
    EXPECT_EQ(0.0, pmm.PMM_Avg.x);
    EXPECT_EQ(0.0, pmm.PMM_Avg.y);
    sdg->Rotate_Z(vrPoint2D(5, 5), 1.0, sdg->m_asFrag_F);
    const auto turned = Coordinates(*mol);
    pmm.RestoreRotation();
    EXPECT_TRUE(pmm.mf_chaos);
    pmm.Recenter();
    ExpectCoordinates(turned, *mol, "not recorded");

    // Keeping the coordinates, kTranslateToOrigin moves the smallest x and y to 0.
    auto kept = RecordState(*mol, Prepared(*mol, kTranslateToOrigin));
    SDG::PMM record(kept.get());
    record.Recenter();
    vrPoint2D lo;
    vrPoint2D hi;
    kept->SmallestBoundingRect(lo, hi, kept->m_asFrag_F);
    EXPECT_NEAR(0.0, lo.x, 1e-12);
    EXPECT_NEAR(0.0, lo.y, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Double bonds

TEST_F(SdgAcyclic, DoubleBondsKeepTheirConfiguration)
{
    for (const char* smiles : {"CC/C=C/CC", "CC/C=C\\CC", "OC(=O)/C=C/C=C\\C", "CCCC/C=C\\C/C=C/C=C\\CCCC",
                               "C/C(Cl)=C(\\F)CC", "CC/C=C\\CC(C)(C)/C=C/C"}) {
        auto input = Smiles(smiles);
        std::vector<int> wanted(static_cast<size_t>(input->GetNB()), 0);
        int configured = 0;
        for (int b = 0; b < input->GetNB(); ++b) {
            const int code = input->GetStereo()->Bonds().GetCode(b);
            if (input->GetBond(b)->GetCode() == vrBondCodes::Double && (code == 1 || code == 2)) {
                wanted[static_cast<size_t>(b)] = code;
                ++configured;
            }
        }
        ASSERT_GT(configured, 0) << smiles;
        for (unsigned mode : {kN2S, kDeNovo}) {
            auto mol = Laid(smiles, mode);
            for (int b = 0; b < mol->GetNB(); ++b) {
                if (!wanted[static_cast<size_t>(b)])
                    continue;
                const vrStereo_sp2 drawn(*mol, b, nullptr);  // from the coordinates alone
                EXPECT_EQ(wanted[static_cast<size_t>(b)], drawn.GetCode())
                    << smiles << " bond " << b << " mode " << std::hex << mode;
            }
        }
    }
}

TEST_F(SdgAcyclic, DoubleBondRepairMirrorsOneSideOncePlaced)
{
    // (E)-hex-3-ene drawn, then wanted as (Z).
    auto mol = Smiles("CC/C=C/CC");
    auto sdg = Cleaned(*mol, kN2S);
    int db = -1;
    for (int b = 0; b < mol->GetNB(); ++b)
        if (mol->GetBond(b)->GetCode() == vrBondCodes::Double)
            db = b;
    ASSERT_EQ(2, vrStereo_sp2(*mol, db, nullptr).GetCode());
    sdg->m_bondStereoNG_W[static_cast<size_t>(db)] = 1;
    const auto before = Coordinates(*mol);

    // A neighbour still unplaced: nothing happens yet.
    sdg->m_asAlreadyPlaced_F = Members(6, {0, 1, 2, 3, 5});
    sdg->Sp2StereoFix(db);
    EXPECT_EQ(before, Coordinates(*mol));

    // The repair can be switched off.
    sdg->m_asAlreadyPlaced_F.Fill();
    SDG::s_dbgFlags = SDG::kDbgNoDoubleBondRepair;
    sdg->Sp2StereoFix(db);
    EXPECT_EQ(before, Coordinates(*mol));
    SDG::s_dbgFlags = 0;

    const std::vector<ChainTurn> turns = sdg->m_pChainMgr->m_chains[0].m_turns;
    sdg->Sp2StereoFix(db);
    EXPECT_EQ(1, vrStereo_sp2(*mol, db, nullptr).GetCode());
    for (int b = 0; b < mol->GetNB(); ++b)
        EXPECT_NEAR(sdg->m_bndLen_F, vrBondDist(*mol, b, k2Dimensions), 1e-9);
    // The mirrored side's chain turns follow it.
    EXPECT_NE(turns, sdg->m_pChainMgr->m_chains[0].m_turns);

    // An unspecified double bond drawn with a configuration is marked "either".
    sdg->m_bondStereoNG_W[static_cast<size_t>(db)] = 3;
    sdg->m_mode &= ~kAssumeTransChain;
    sdg->Sp2StereoFix(db);
    EXPECT_EQ(vrGStereo::Either, mol->GetBond(db)->GetGStereo());
}

TEST_F(SdgAcyclic, DoubleBondRepairCannotMirrorInsideARing)
{
    auto mol = Smiles("C1CC/C=C\\CCC1");
    Place(*mol, Polygon(8));
    auto sdg = Prepared(*mol, 0);
    int db = -1;
    for (int b = 0; b < mol->GetNB(); ++b)
        if (mol->GetBond(b)->GetCode() == vrBondCodes::Double)
            db = b;
    const int drawn = vrStereo_sp2(*mol, db, nullptr).GetCode();
    ASSERT_TRUE(drawn == 1 || drawn == 2);
    sdg->m_bondStereoNG_W[static_cast<size_t>(db)] = 3 - drawn;
    sdg->m_asAlreadyPlaced_F.Fill();
    const auto before = Coordinates(*mol);

    std::stringbuf log;
    vrLogger.GetForkBuffer().ConnectStream(&log);
    SDG::s_dbgFlags = SDG::kDbgTraceDump;
    {
        SdgCaptureOut out;
        sdg->Sp2StereoFix(db);
        EXPECT_NE(std::string::npos,
                  out.Text().find("Sp2StereoFix: Toggling stereo of bond " + std::to_string(db) + "\n"));
    }
    SDG::s_dbgFlags = 0;
    vrLogger.flush();
    vrLogger.GetForkBuffer().DisconnectStream(&log);
    EXPECT_NE(std::string::npos, log.str().find("Sp2StereoFix failed")) << log.str();
    EXPECT_EQ(before, Coordinates(*mol));
}
