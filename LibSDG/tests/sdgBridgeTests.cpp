// Bridged, caged and large ring systems: the bridge's guards and trial measures, and whole
// layouts judged by their close pairs, crossings and atoms lying on bonds.

#include "sdgRingSupport.h"

#include "sdgBridges.h"
#include "vrRingInfo.h"
#include "vrRingTransit.h"

using namespace sdgrings;

namespace {

// Bonds that cross another bond they share no atom with.
int Crossings(const vrMolecule& mol)
{
    const auto side = [](const vrPoint2D& a, const vrPoint2D& b, const vrPoint2D& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    int count = 0;
    for (int e = 0; e < mol.GetNB(); ++e)
        for (int f = e + 1; f < mol.GetNB(); ++f) {
            const int a = mol.GetBond(e)->GetAtom1();
            const int b = mol.GetBond(e)->GetAtom2();
            const int c = mol.GetBond(f)->GetAtom1();
            const int d = mol.GetBond(f)->GetAtom2();
            if (a == c || a == d || b == c || b == d)
                continue;
            const vrPoint2D pa = At(mol, a);
            const vrPoint2D pb = At(mol, b);
            const vrPoint2D pc = At(mol, c);
            const vrPoint2D pd = At(mol, d);
            if (side(pa, pb, pc) * side(pa, pb, pd) < 0 && side(pc, pd, pa) * side(pc, pd, pb) < 0)
                ++count;
        }
    return count;
}

// Carbon skeletons from their bond lists: dodecahedrane and the sixty-carbon cage (from the
// icosahedron: two atoms on each edge, a pentagon round each corner).
std::unique_ptr<vrMolecule> FromEdges(int n, const std::vector<std::pair<int, int>>& edges)
{
    auto mol = std::make_unique<vrMolecule>();
    for (int i = 0; i < n; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0.0));
    for (const auto& [a, b] : edges)
        mol->AddBond(vrMolecule::MakeBond(a, b, 1));
    mol->Modified();
    return mol;
}

std::unique_ptr<vrMolecule> Dodecahedrane()
{
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i < 5; ++i) {
        edges.push_back({i, (i + 1) % 5});
        edges.push_back({i, 5 + 2 * i});
        edges.push_back({15 + i, 15 + (i + 1) % 5});
        edges.push_back({15 + i, 6 + 2 * i});
    }
    for (int j = 0; j < 10; ++j)
        edges.push_back({5 + j, 5 + (j + 1) % 10});
    return FromEdges(20, edges);
}

std::unique_ptr<vrMolecule> Fullerene()
{
    const double phi = (1.0 + std::sqrt(5.0)) / 2.0;
    std::vector<vrPoint3D> corners;
    for (int s1 : {-1, 1})
        for (int s2 : {-1, 1}) {
            corners.push_back({0.0, double(s1), s2 * phi});
            corners.push_back({double(s1), s2 * phi, 0.0});
            corners.push_back({s2 * phi, 0.0, double(s1)});
        }
    std::vector<std::pair<int, int>> sides;
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b) {
            const double dx = corners[a].x - corners[b].x;
            const double dy = corners[a].y - corners[b].y;
            const double dz = corners[a].z - corners[b].z;
            if (std::fabs(dx * dx + dy * dy + dz * dz - 4.0) < 1e-9)
                sides.push_back({a, b});
        }
    const auto side = [&](int a, int b) {
        for (const auto& [x, y] : sides)
            if ((x == a && y == b) || (x == b && y == a))
                return true;
        return false;
    };
    // The atom on side a-b next to a.
    const auto near = [&](int a, int b) {
        for (size_t e = 0; e < sides.size(); ++e) {
            if (sides[e].first == a && sides[e].second == b)
                return static_cast<int>(2 * e);
            if (sides[e].second == a && sides[e].first == b)
                return static_cast<int>(2 * e + 1);
        }
        return -1;
    };
    std::vector<std::pair<int, int>> edges;
    for (size_t e = 0; e < sides.size(); ++e)
        edges.push_back({static_cast<int>(2 * e), static_cast<int>(2 * e + 1)});
    for (int v = 0; v < 12; ++v)
        for (int a = 0; a < 12; ++a)
            for (int b = a + 1; b < 12; ++b)
                if (side(v, a) && side(v, b) && side(a, b))
                    edges.push_back({near(v, a), near(v, b)});
    return FromEdges(60, edges);
}

class SdgBridges : public SdgRings {
protected:
    // The first ring of the smallest set that is not a six-ring of the unit's first step.
    static int RingOfSize(const vrMolecule& mol, int size)
    {
        const vrRingInfo& rings = *mol.GetRingInfo(0);
        for (int r = 0; r < rings.GetNumRings(); ++r)
            if (rings.GetRing(r).Size() == size)
                return r;
        return -1;
    }
};

TEST_F(SdgBridges, BridgeWithFewerThanTwoDrawnBorderAtomsBailsOut)
{
    auto mol = Smiles("C1CC2CCC1C2");
    auto sdg = Cleaned(*mol, kN2S);
    const int ring = RingOfSize(*mol, 5);
    ASSERT_GE(ring, 0);
    sdg->m_asDesignedRDU = vrSet(mol->GetNA());
    sdg->m_asDesignedRDU.SetMem(mol->GetRingInfo(0)->GetRing(ring).atoms.NextMem(-1));
    try {
        sdg->RD_AttachPeeledBridge(ring, true);
        ADD_FAILURE() << "no exception";
    } catch (const sdgException& e) {
        EXPECT_EQ(e.type, sdgException::kPreemptiveBailout);
        EXPECT_STREQ(e.what(), "Preemptive bailout to avoid memory corruption: RD_AttachPeeledBridge");
    }
}

TEST_F(SdgBridges, TrialMeasuresOfABridge)
{
    // Bicyclo[2.2.2]octane after layout: bridge the two bridgeheads over a drawn six-ring.
    auto mol = Smiles("C1CC2CCC1CC2");
    auto sdg = Cleaned(*mol, kN2S);
    const vrRingInfo& rings = *mol->GetRingInfo(0);
    const int ring = RingOfSize(*mol, 6);
    const vrSet heads = rings.BridgeheadAtoms();
    const int a1 = heads.NextMem(-1);
    const int a2 = heads.NextMem(a1);
    ASSERT_GE(a2, 0);
    for (int a = 0; a < mol->GetNA(); ++a)
        sdg->SetVXY(a, At(*mol, a));
    vrRingTransit walk(*mol, ring, kvrAtoms, qk::CW_CounterClockwise);
    const vrSet bridge = rings.GetRing(ring).atoms - heads;
    vrSet context(mol->GetNA());
    for (int a = 0; a < mol->GetNA(); ++a)
        if (!bridge.IsMem(a))
            context.SetMem(a);
    RD_BridgeCongestionEnvironment env(*sdg, ring, walk, a1, a2, bridge, context, 1.4, 0.0);
    int overlaps = 0;
    EXPECT_GE(env.ComputeCongestion(overlaps), 0.0);
    // Congestion exactly 20 is not congested; just above it a short bridge is.
    env.m_congestion = 20.0;
    EXPECT_FALSE(env.IsCongested());
    env.m_congestion = 20.000001;
    EXPECT_TRUE(env.IsCongested());
    // Bonded bridgeheads are symmetric whatever the angles.
    auto ethane = Smiles("C1CC2CC1C2");
    auto small = Cleaned(*ethane, kN2S);
    const vrSet h2 = ethane->GetRingInfo(0)->BridgeheadAtoms();
    const int b1 = h2.NextMem(-1);
    int b2 = -1;
    for (int a = 0; a < ethane->GetNA(); ++a)
        if (a != b1 && ethane->GetAdjInfo()->FindBond(b1, a) >= 0 && ethane->GetAdjInfo()->GetAtchs(a).Count() == 3)
            b2 = a;
    if (b2 >= 0) {
        const int r4 = RingOfSize(*ethane, 4);
        vrRingTransit w(*ethane, r4, kvrAtoms, qk::CW_CounterClockwise);
        RD_BridgeCongestionEnvironment bonded(*small, r4, w, b1, b2, vrSet(ethane->GetNA()), vrSet(ethane->GetNA()),
                                              1.4, 0.0);
        EXPECT_TRUE(bonded.IsSymmetric());
    }
}

TEST_F(SdgBridges, CagesAndLargeRingsDeNovoWithoutCollisions)
{
    struct Case {
        const char* name;
        const char* smiles;
        bool crossingFree;
    };
    const Case cases[] = {
        {"norbornane", "C1CC2CCC1C2", true},
        {"bicyclooctane", "C1CC2CCC1CC2", true},
        {"cyclododecane", "C1CCCCCCCCCCC1", true},
        {"cyclohexadecane", "C1CCCCCCCCCCCCCCC1", true},
        {"18-crown-6", "C1COCCOCCOCCOCCOCCO1", true},
        {"porphine", "c1cc2cc3ccc(cc4ccc(cc5ccc(cc1n2)[nH]5)n4)[nH]3", true},
        {"33-ring lactam", "C1CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC(=O)N1", true},
        {"[2.2.2]cryptand", "C1CN2CCOCCOCCN1CCOCCOCCOCC2", true},
        {"cubane", "C12C3C4C1C5C2C3C45", false},
        {"adamantane", "C1C2CC3CC1CC(C2)C3", false},
    };
    const double bl = 1.4;
    for (const Case& c : cases) {
        auto mol = Laid(c.smiles, kDeNovo, bl);
        const Contacts near = NearestContacts(*mol);
        EXPECT_GT(near.atomAtom, 0.25 * bl) << c.name;
        if (c.crossingFree) {
            EXPECT_EQ(Crossings(*mol), 0) << c.name;
            EXPECT_GT(near.atomBond, 0.25 * bl) << c.name;
        }
    }
}

TEST_F(SdgBridges, CagesDeNovoKeepAtomsApart)
{
    std::vector<std::pair<const char*, std::unique_ptr<vrMolecule>>> cages;
    cages.emplace_back("adamantane", Smiles("C1C2CC3CC1CC(C2)C3"));
    cages.emplace_back("twistane", Smiles("C12CC3CCC2CC3CC1"));
    cages.emplace_back("cubane", Smiles("C12C3C4C1C5C2C3C45"));
    cages.emplace_back("[2.2.2]cryptand", Smiles("C1CN2CCOCCOCCN1CCOCCOCCOCC2"));
    cages.emplace_back("dodecahedrane", Dodecahedrane());
    cages.emplace_back("C60", Fullerene());
    for (auto& [name, mol] : cages) {
        sdgException err(0, nullptr);
        EXPECT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.0, nullptr, &m_unlimited, &err))
            << name << ": " << err.what();
        EXPECT_GT(NearestContacts(*mol).atomAtom, 0.25) << name;
    }
}

TEST_F(SdgBridges, FreshStartSpreadsAUnitOutAndLeavesTheMoleculeAlone)
{
    std::vector<std::pair<const char*, std::unique_ptr<vrMolecule>>> cages;
    cages.emplace_back("adamantane", Smiles("C1C2CC3CC1CC(C2)C3"));
    cages.emplace_back("cubane", Smiles("C12C3C4C1C5C2C3C45"));
    cages.emplace_back("dodecahedrane", Dodecahedrane());
    cages.emplace_back("C60", Fullerene());
    for (auto& [name, mol] : cages) {
        auto sdg = Prepared(*mol, kDeNovo, nullptr, nullptr, 1.0);
        sdg->m_bndLen_F = 1.0;
        sdg->m_asFrozen_F = vrSet(mol->GetNA());
        sdg->m_bsFrozen_F = vrSet(mol->GetNB());
        const auto before = Coordinates(*mol);
        const vrRingInfo& rings = *mol->GetRingInfo(0);
        sdg->RD_StartUnitAfresh(rings.GetRBlocksRings(0, vrRingInfo::kSSSR));
        EXPECT_EQ(Coordinates(*mol), before) << name;
        double nearest = 1e300;
        for (int a = 0; a < mol->GetNA(); ++a)
            for (int b = a + 1; b < mol->GetNA(); ++b) {
                const vrPoint2D p = sdg->GetVXY(a);
                const vrPoint2D q = sdg->GetVXY(b);
                nearest = std::min(nearest, std::hypot(q.x - p.x, q.y - p.y));
            }
        EXPECT_GT(nearest, 0.25) << name;
    }
}

// A ring fused on one bond that meets the drawn core at one more atom has no two-atom junction
// to be drawn on; the unit is laid out afresh instead of failing with every atom at the origin
// (the name reader lays out "octahydro-1,5:4,7a-dimethanoindene" this way).
TEST_F(SdgBridges, ACageWithoutATwoAtomJunctionIsLaidOutAfresh)
{
    // Two atom orders: the second (the name reader's) peels bridged rings that hang on the ring
    // without a junction, so the whole unit has to start afresh.
    for (const char* smiles : {"C1CC23CC4C1CC2CCC43", "C1(C2)CCC3C4C2CCC13C4"})
        for (const unsigned mode : {kN2S, kDeNovo}) {
            auto mol = Smiles(smiles);
            sdgException err(0, nullptr);
            ASSERT_TRUE(SDG_CleanUp(mol.get(), mode, nullptr, nullptr, 1.4, nullptr, &m_unlimited, &err)) << err.what();
            EXPECT_GT(NearestContacts(*mol).atomAtom, 0.25 * 1.4) << smiles << " " << mode;
            for (int b = 0; b < mol->GetNB(); ++b) {
                const vrPoint2D p = At(*mol, mol->GetBond(b)->GetAtom1());
                const vrPoint2D q = At(*mol, mol->GetBond(b)->GetAtom2());
                EXPECT_GT(std::hypot(q.x - p.x, q.y - p.y), 0.5 * 1.4) << smiles << " bond " << b;
            }
        }
}

}  // namespace
