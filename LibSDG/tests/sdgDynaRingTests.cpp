// Ring dynamics: the terms of the force field on small fixtures, the descent's undo, cap and
// time limit, and the coordinates the relaxation leaves behind.

#include "sdgRingSupport.h"

#include "compatTicks.h"
#include "qkTimer.h"
#include "sdgDynaRing.h"
#include "vrRingInfo.h"

using namespace sdgrings;

namespace {

class SdgDynaRing : public SdgRings {
protected:
    // Cyclohexane drawn as a squashed hexagon with a methyl on atom 0; length 1.
    std::unique_ptr<vrMolecule> Squashed()
    {
        auto mol = Smiles("CC1CCCCC1");
        std::vector<vrPoint2D> points = {{-1.0, 0.0}};
        for (const vrPoint2D& p : Polygon(6))
            points.emplace_back(p.x * 1.3, p.y * 0.7);
        Place(*mol, points);
        return mol;
    }

    std::unique_ptr<SDG> State(vrMolecule& mol)
    {
        auto sdg = Prepared(mol, kN2S, nullptr, nullptr, 1.0);
        sdg->m_bndLen_F = 1.0;
        sdg->m_asFrozen_F = vrSet(mol.GetNA());
        sdg->m_bsFrozen_F = vrSet(mol.GetNB());
        return sdg;
    }

    static vrSet RingAtoms(const vrMolecule& mol) { return mol.GetRingInfo(0)->GetRing(0).atoms; }
    static vrSet RingBonds(const vrMolecule& mol) { return mol.GetRingInfo(0)->GetRing(0).bonds; }
};

TEST_F(SdgDynaRing, ModeSetsWeightsAndStopDistance)
{
    auto mol = Squashed();
    auto sdg = State(*mol);
    DynaRing dyna(*sdg, RingAtoms(*mol), RingBonds(*mol));
    dyna.SetMode(63, false);
    EXPECT_NEAR(DynaRing::weightScale, 9.8, 1e-12);
    EXPECT_DOUBLE_EQ(dyna.m_minMove, 0.0025);
    dyna.SetMode(0x21, true);
    EXPECT_DOUBLE_EQ(DynaRing::weightScale, 5.0);
    EXPECT_DOUBLE_EQ(dyna.m_minMove, 1.0);
}

TEST_F(SdgDynaRing, CloseAtomsRepelAndCoincidentOnesDoNot)
{
    auto mol = Smiles("C1CCCCC1");
    std::vector<vrPoint2D> points = Polygon(6);
    points[3] = vrPoint2D(points[0].x + 0.1, points[0].y);  // D/10 from atom 0
    Place(*mol, points);
    auto sdg = State(*mol);
    DynaRing dyna(*sdg, RingAtoms(*mol), RingBonds(*mol));
    dyna.Perceive();
    dyna.SetMode(0x20, false);
    DynaRing::SystemState s;
    dyna.CalculateForcesAndTotalEnergy(s);
    const vrPoint2D& f0 = s.atoms[0].terms[5];
    const vrPoint2D& f3 = s.atoms[3].terms[5];
    EXPECT_LT(f0.x, 0.0);  // atom 0 pushed away from atom 3, which lies to its right
    EXPECT_GT(f3.x, 0.0);
    EXPECT_NEAR(f0.y, 0.0, 1e-12);

    points[3] = points[0];
    Place(*mol, points);
    DynaRing::SystemState c;
    dyna.CalculateForcesAndTotalEnergy(c);
    EXPECT_EQ(c.atoms[0].terms[5].x, 0.0);
    EXPECT_EQ(c.atoms[0].terms[5].y, 0.0);
}

TEST_F(SdgDynaRing, AnglesBelowOneDegreeCountAsOneDegree)
{
    auto mol = Squashed();
    auto sdg = State(*mol);
    DynaRing dyna(*sdg, RingAtoms(*mol), RingBonds(*mol));
    dyna.Perceive();
    DynaRing::SystemState tiny;
    DynaRing::SystemState one;
    tiny.Initialize(dyna.m_atoms);
    one.Initialize(dyna.m_atoms);
    dyna.ComputeAtomGeometries();
    const double degree = std::numbers::pi / 180.0;
    dyna.RegisterDesiredAngle(tiny, 2, 1, 3, 2.0, 0.1 * degree, 1.0);
    dyna.RegisterDesiredAngle(one, 2, 1, 3, 2.0, degree, 1.0);
    EXPECT_EQ(tiny.atoms[2].terms[3].x, one.atoms[2].terms[3].x);
    EXPECT_EQ(tiny.atoms[2].terms[3].y, one.atoms[2].terms[3].y);
    EXPECT_GT(std::hypot(one.atoms[2].terms[3].x, one.atoms[2].terms[3].y), 0.0);
}

TEST_F(SdgDynaRing, AllFrozenGroupDoesNotMove)
{
    auto mol = Squashed();
    auto sdg = State(*mol);
    const auto before = Coordinates(*mol);
    DynaRing dyna(*sdg, vrSet(mol->GetNA()), vrSet(mol->GetNB()));
    dyna.Perceive();
    dyna.SetMode(63, false);
    dyna.Execute();
    EXPECT_EQ(Coordinates(*mol), before);
    EXPECT_EQ(dyna.m_steps, 0);
}

TEST_F(SdgDynaRing, WorseStepIsUndoneAndTheStepQuartered)
{
    auto mol = Squashed();
    auto sdg = State(*mol);
    const auto before = Coordinates(*mol);
    DynaRing dyna(*sdg, RingAtoms(*mol), RingBonds(*mol));
    dyna.Perceive();
    dyna.SetMode(63, false);
    dyna.m_step = 1000.0;  // overshoots by far
    dyna.m_maxSteps = 1;
    dyna.Execute();
    EXPECT_EQ(Coordinates(*mol), before);
    EXPECT_DOUBLE_EQ(dyna.m_step, 250.0);
}

TEST_F(SdgDynaRing, DescentRelaxesWithinItsCapAndLimit)
{
    auto mol = Squashed();
    auto sdg = State(*mol);
    {
        DynaRing dyna(*sdg, RingAtoms(*mol), RingBonds(*mol));
        dyna.Perceive();
        dyna.SetMode(63, false);
        dyna.m_maxSteps = 3;
        dyna.Execute();
        EXPECT_EQ(dyna.m_steps, 3);
    }
    {
        DynaRing dyna(*sdg, RingAtoms(*mol), RingBonds(*mol));
        dyna.Perceive();
        dyna.SetMode(63, false);
        dyna.Execute();
        EXPECT_LT(dyna.m_steps, DynaRing::kMaxSteps);
        EXPECT_LT(RingRegularity(*mol, 1.0).bond, 0.1);  // from 0.3
    }
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(100, false);
    sdg->m_timeout = &limit;
    compat::SetTickCountForTesting(1000 + 60);
    DynaRing late(*sdg, RingAtoms(*mol), RingBonds(*mol));
    late.Perceive();
    late.SetMode(63, false);
    EXPECT_THROW(late.Execute(), qkTimer::Timeout);
}

TEST_F(SdgDynaRing, DesignStepPutsEveryAtomBack)
{
    auto mol = Squashed();
    auto sdg = State(*mol);
    const auto before = Coordinates(*mol);
    vrSet group(mol->GetRingInfo(0)->GetNumRings());
    group.SetMem(0);
    sdg->RD_Dynamics(group);
    // The methyl the descent dragged along is back too, bit for bit.
    EXPECT_EQ(Coordinates(*mol), before);
    // The relaxed ring is the ring's local drawing.
    const vrSet ring = RingAtoms(*mol);
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a)) {
        const int b = ring.NextMem(a) >= 0 ? ring.NextMem(a) : ring.NextMem(-1);
        if (mol->GetAdjInfo()->FindBond(a, b) >= 0) {
            const vrPoint2D p = sdg->GetVXY(a);
            const vrPoint2D q = sdg->GetVXY(b);
            EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), 1.0, 0.1);
        }
    }
}

TEST_F(SdgDynaRing, LargeRingSearchStopsAtTheLimit)
{
    std::string smiles = "C1(C)";
    for (int i = 1; i < 60; ++i)
        smiles += i % 7 == 0 ? "C(C)" : "C";
    smiles += "1";
    auto mol = Smiles(smiles);
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(100, false);
    auto sdg = Prepared(*mol, kN2S, nullptr, nullptr, 1.0);
    sdg->m_bndLen_F = 1.0;
    sdg->m_timeout = &limit;
    compat::SetTickCountForTesting(1000 + 60);
    int ring = 0;
    while (mol->GetRingInfo(0)->GetRing(ring).Size() != 60)
        ++ring;
    std::vector<int> order;
    vrCCW_Ring(*mol, ring, order, kvrAtoms, qk::CW_CounterClockwise);
    std::vector<vrPoint2D> points(order.size());
    EXPECT_THROW(sdg->RD_Macrocycle(ring, vrPoint2D(0, 0), vrPoint2D(0, 1), points, &order, qk::CW_CounterClockwise,
                                    nullptr, -1),
                 qkTimer::Timeout);
}

}  // namespace
