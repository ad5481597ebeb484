// Ring systems laid out end to end: regular polygons sharing edges at the standard bond length,
// substituents on the outer bisectors, spiro rings back to back, no clashes in ordinary
// molecules, and drawings that keep their rings.

#include "sdgRingSupport.h"

#include "vrAdj.h"
#include "vrAlf.h"

using namespace sdgrings;

namespace {

struct Named {
    const char* name;
    const char* smiles;
};

// The atoms of the ring rotated about the origin and stretched, as an outside drawing might be.
void TurnAndStretch(vrMolecule& mol, double angle, double factor)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        vrPoint3D& p = mol.GetAtom(a)->GetPos();
        const double x = p.x;
        const double y = p.y;
        p.x = factor * (x * std::cos(angle) - y * std::sin(angle));
        p.y = factor * (x * std::sin(angle) + y * std::cos(angle));
    }
    mol.OnChangeCoords();
}

// Sheared sideways and squashed: every angle and most bonds of a ring are off.
void Skew(vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        vrPoint3D& p = mol.GetAtom(a)->GetPos();
        p.x += 0.4 * p.y;
        p.y *= 0.6;
    }
    mol.OnChangeCoords();
}

}  // namespace

TEST_F(SdgRings, EveryRingIsARegularPolygonAtTheStandardLength)
{
    const Named molecules[] = {
        {"benzene", "c1ccccc1"},
        {"naphthalene", "c1ccc2ccccc2c1"},
        {"indole", "c1ccc2[nH]ccc2c1"},
        {"azulene", "c1ccc2cccccc2c1"},
        {"anthracene", "c1ccc2cc3ccccc3cc2c1"},
        {"phenanthrene", "c1ccc2c(c1)ccc1ccccc12"},
        {"chrysene", "c1ccc2c(c1)ccc1c3ccccc3ccc21"},
        {"fluorene", "c1ccc2c(c1)Cc1ccccc1-2"},
        {"dibenzofuran", "c1ccc2c(c1)oc1ccccc12"},
        {"tetralin", "C1CCc2ccccc2C1"},
        {"cyclopropane", "C1CC1"},
        {"cyclooctane", "C1CCCCCCC1"},
        {"spiro[4.5]decane", "C1CCC2(CC1)CCCC2"},
        {"dispiro", "C1CCC2(C1)CCC1(CC2)CCCC1"},
        {"spiropentane", "C1CC11CC1"},
        {"steroid skeleton", "CC12CCC3C(CCC4CC(O)CCC34C)C1CCC2O"},
        {"caffeine", "CN1C=NC2=C1C(=O)N(C(=O)N2C)C"},
    };
    for (const Named& m : molecules) {
        SCOPED_TRACE(m.name);
        auto mol = Laid(m.smiles);
        const Regularity r = RingRegularity(*mol, 1.4);
        EXPECT_LT(r.bond, 1e-9);
        EXPECT_LT(r.angle, 1e-6);
        for (int b = 0; b < mol->GetNB(); ++b)
            EXPECT_NEAR(Distance(*mol, mol->GetBond(b)->GetAtom1(), mol->GetBond(b)->GetAtom2()), 1.4, 1e-9) << b;
    }
}

TEST_F(SdgRings, NaphthalenesFusionBondStandsVertical)
{
    auto mol = Laid("c1ccc2ccccc2c1");
    const vrSet& fusion = mol->GetRingInfo(0)->FusionBonds();
    ASSERT_EQ(fusion.Count(), 1);
    const vrBond* bond = mol->GetBond(fusion.NextMem(-1));
    EXPECT_NEAR(std::fabs(std::sin(Direction(*mol, bond->GetAtom1(), bond->GetAtom2()))), 1.0, 1e-12);
}

// A ring atom with one exocyclic neighbour carries it on the outer bisector of its ring angle.
TEST_F(SdgRings, SubstituentsPointOutwardsOnTheBisector)
{
    for (const char* smiles : {"Cc1ccccc1", "Cc1ccc(C)cc1", "Cc1ccc2ccccc2c1", "CC(=O)Nc1ccc(O)cc1", "OC1CCCC1",
                               "CC(C)Cc1ccc(cc1)C(C)C(=O)O"}) {
        SCOPED_TRACE(smiles);
        auto mol = Laid(smiles);
        const vrRingInfo& rings = *mol->GetRingInfo(0);
        const vrAlf& alf = *mol->GetAlphaSets();
        int checked = 0;
        for (int a = rings.RingAtoms().NextMem(-1); a >= 0; a = rings.RingAtoms().NextMem(a)) {
            const vrSet around = alf.AtomsOfAtoms()[a];
            const vrSet inRing = around & rings.RingAtoms();
            const vrSet exo = around - rings.RingAtoms();
            if (around.Count() != 3 || inRing.Count() != 2 || exo.Count() != 1)
                continue;
            const int x = exo.NextMem(-1);
            const int p = inRing.NextMem(-1);
            const int q = inRing.NextMem(p);
            const double toP = vrSector::Separation(Direction(*mol, a, x), Direction(*mol, a, p));
            const double toQ = vrSector::Separation(Direction(*mol, a, x), Direction(*mol, a, q));
            EXPECT_NEAR(toP, toQ, 1e-9) << "atom " << a;
            EXPECT_GT(toP, std::numbers::pi / 2) << "atom " << a;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

TEST_F(SdgRings, SpiroRingsStandBackToBack)
{
    for (const char* smiles : {"C1CCC2(CC1)CCCC2", "C1CC2(C1)CCOCC2", "C1CCC2(C1)CCC1(CC2)CCCC1"}) {
        SCOPED_TRACE(smiles);
        auto mol = Laid(smiles);
        const vrRingInfo& rings = *mol->GetRingInfo(0);
        const vrSet& spiros = rings.SpiroAtoms();
        ASSERT_FALSE(spiros.IsEmpty());
        for (int s = spiros.NextMem(-1); s >= 0; s = spiros.NextMem(s)) {
            const vrSet held = rings.GetAtomsRings(s, vrRingInfo::kSSSR);
            ASSERT_EQ(held.Count(), 2);
            std::vector<double> towards;
            for (int r = held.NextMem(-1); r >= 0; r = held.NextMem(r)) {
                double cx = 0.0;
                double cy = 0.0;
                const vrSet& atoms = rings.GetRing(r).atoms;
                for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
                    cx += At(*mol, a).x / atoms.Count();
                    cy += At(*mol, a).y / atoms.Count();
                }
                towards.push_back(std::atan2(cy - At(*mol, s).y, cx - At(*mol, s).x));
            }
            EXPECT_NEAR(vrSector::Separation(towards[0], towards[1]), std::numbers::pi, 1e-9);
        }
        EXPECT_LT(RingRegularity(*mol, 1.4).angle, 1e-6);
    }
}

// Ordinary molecules whose crowding the placement alone resolves: no atom comes within half a
// bond length of another atom or of a bond not its own.
TEST_F(SdgRings, OrdinaryMoleculesHaveNoClashes)
{
    const Named molecules[] = {
        {"paracetamol", "CC(=O)Nc1ccc(O)cc1"},
        {"ibuprofen", "CC(C)Cc1ccc(cc1)C(C)C(=O)O"},
        {"caffeine", "CN1C=NC2=C1C(=O)N(C(=O)N2C)C"},
        {"nicotine", "CN1CCCC1c1cccnc1"},
        {"diphenhydramine", "CN(C)CCOC(c1ccccc1)c1ccccc1"},
        {"propranolol", "CC(C)NCC(O)COc1cccc2ccccc12"},
        {"a tryptamine", "COc1ccc2[nH]cc(CCN(C)C)c2c1"},
        {"cetirizine", "Clc1ccc(cc1)C(c1ccccc1)N1CCN(CC1)CCOCC(=O)O"},
        {"a fluoroquinolone", "OC(=O)C1=CN(C2CC2)c2cc(N3CCNCC3)c(F)cc2C1=O"},
        {"diazepam", "CN1C(=O)CN=C(c2ccccc2)c2cc(Cl)ccc21"},
        {"anthraquinone", "O=C1c2ccccc2C(=O)c2ccccc12"},
        {"a penicillin", "CC1(C)SC2C(NC(=O)Cc3ccccc3)C(=O)N2C1C(=O)O"},
        {"a spiro ketal", "C1CC2(CCN1)OCCO2"},
    };
    for (const Named& m : molecules) {
        SCOPED_TRACE(m.name);
        auto mol = Laid(m.smiles);
        const Contacts c = NearestContacts(*mol);
        EXPECT_GE(c.atomAtom, 0.5 * 1.4);
        EXPECT_GE(c.atomBond, 0.5 * 1.4);
        const Regularity r = RingRegularity(*mol, 1.4);
        EXPECT_LT(r.bond, 1e-9);
        EXPECT_LT(r.angle, 1e-6);
    }
}

// Tidying keeps a ring drawn as a regular hexagon where it is and puts its methyl one bond
// length out on the outer bisector.
TEST_F(SdgRings, TidyKeepsTheRingAndShortensTheSubstituent)
{
    const double l = 1.5;
    auto mol = Smiles("Cc1ccccc1");
    // Ring atoms 1..6 of a hexagon with a vertical bond from atom 1 to atom 2.
    const double r = l;
    std::vector<vrPoint2D> points(7);
    for (int k = 0; k < 6; ++k) {
        const double t = (150.0 + 60.0 * k) * kDeg;
        points[static_cast<size_t>(k + 1)] = vrPoint2D(3.0 + r * std::cos(t), 2.0 + r * std::sin(t));
    }
    // Atom 1 sits at 150 degrees from the centre: its outer bisector points that way.
    const double out = 150.0 * kDeg;
    points[0] = vrPoint2D(points[1].x + 1.3 * l * std::cos(out), points[1].y + 1.3 * l * std::sin(out));
    Place(*mol, points);
    ASSERT_NEAR(std::fabs(std::cos(Direction(*mol, 1, 2))), 0.0, 1e-12) << "a vertical ring bond";

    sdgException err(0, nullptr);
    ASSERT_TRUE(SDG_CleanUp(mol.get(), kTidy, nullptr, nullptr, 0.0, nullptr, &m_unlimited, &err)) << err.what();
    for (int a = 1; a <= 6; ++a) {
        EXPECT_NEAR(At(*mol, a).x, points[static_cast<size_t>(a)].x, 1e-9 * l) << a;
        EXPECT_NEAR(At(*mol, a).y, points[static_cast<size_t>(a)].y, 1e-9 * l) << a;
    }
    EXPECT_NEAR(At(*mol, 0).x, points[1].x + l * std::cos(out), 1e-9 * l);
    EXPECT_NEAR(At(*mol, 0).y, points[1].y + l * std::sin(out), 1e-9 * l);
}

// Tidying ring systems with nothing else to place keeps them exactly: every ring is kept as
// drawn, no bond is placed, and so nothing may be rescaled.
TEST_F(SdgRings, TidyOfBareRingSystemsChangesNothing)
{
    for (const char* smiles : {"c1ccc2c(c1)ccc1ccccc12", "c1ccc2c(c1)[nH]c1ccccc12", "c1ccc2ccccc2c1"}) {
        SCOPED_TRACE(smiles);
        auto mol = Smiles(smiles);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr));
        const std::vector<vrPoint2D> before = Coordinates(*mol);
        sdgException err(0, nullptr);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kTidy, nullptr, nullptr, 0.0, nullptr, &m_unlimited, &err)) << err.what();
        for (int a = 0; a < mol->GetNA(); ++a) {
            EXPECT_NEAR(At(*mol, a).x, before[static_cast<size_t>(a)].x, 1e-9) << a;
            EXPECT_NEAR(At(*mol, a).y, before[static_cast<size_t>(a)].y, 1e-9) << a;
        }
    }
}

// A ring the caller keeps (its atoms outside the atom set) is a kept piece: it stays exactly
// where it is, at its own scale, and the substituent is placed round it.
TEST_F(SdgRings, CallerKeptRingStaysWhereItIs)
{
    auto mol = Laid("Cc1ccccc1");
    TurnAndStretch(*mol, 0.3, 1.1);
    const std::vector<vrPoint2D> before = Coordinates(*mol);
    const vrSet atoms = Members(7, {0, 1});
    sdgException err(0, nullptr);
    ASSERT_TRUE(SDG_CleanUp(mol.get(), kCleanup, &atoms, nullptr, 0.0, nullptr, &m_unlimited, &err)) << err.what();
    for (int a = 1; a <= 6; ++a) {
        EXPECT_NEAR(At(*mol, a).x, before[static_cast<size_t>(a)].x, 1e-9) << a;
        EXPECT_NEAR(At(*mol, a).y, before[static_cast<size_t>(a)].y, 1e-9) << a;
    }
    EXPECT_NEAR(Distance(*mol, 0, 1), 1.4 * 1.1, 1e-9);
    const double toA = vrSector::Separation(Direction(*mol, 1, 0), Direction(*mol, 1, 2));
    const double toB = vrSector::Separation(Direction(*mol, 1, 0), Direction(*mol, 1, 6));
    EXPECT_NEAR(toA, toB, 1e-9);
}

// When the caller keeps atoms of a fused system, the rings that reach them join the unit and
// keep their drawing; the other rings are attached to them as regular polygons.
TEST_F(SdgRings, RingsFusedToAKeptRingAreAttachedToIt)
{
    auto mol = Laid("c1ccc2cc3ccccc3cc2c1");
    TurnAndStretch(*mol, 0.2, 1.5 / 1.4);
    const std::vector<vrPoint2D> before = Coordinates(*mol);
    // The middle ring's two CH atoms stay.
    const vrRingInfo& rings = *mol->GetRingInfo(0);
    const vrSet fusionAtoms = rings.FusionAtoms();
    int middle = -1;
    for (int r = 0; r < rings.GetNumRings(); ++r)
        if (rings.GetRing(r).atoms.IntersectionSize(fusionAtoms) == 4)
            middle = r;
    ASSERT_GE(middle, 0);
    const vrSet kept = rings.GetRing(middle).atoms - fusionAtoms;
    vrSet atoms(mol->GetNA());
    atoms.Fill();
    atoms -= kept;
    sdgException err(0, nullptr);
    ASSERT_TRUE(SDG_CleanUp(mol.get(), kCleanup | kSimpleRings | kComplexRings, &atoms, nullptr, 0.0, nullptr,
                            &m_unlimited, &err))
        << err.what();
    const vrSet& middleAtoms = rings.GetRing(middle).atoms;
    for (int a = middleAtoms.NextMem(-1); a >= 0; a = middleAtoms.NextMem(a)) {
        EXPECT_NEAR(At(*mol, a).x, before[static_cast<size_t>(a)].x, 1e-9) << a;
        EXPECT_NEAR(At(*mol, a).y, before[static_cast<size_t>(a)].y, 1e-9) << a;
    }
    const Regularity r = RingRegularity(*mol, 1.5);
    EXPECT_LT(r.bond, 1e-9);
    EXPECT_LT(r.angle, 1e-6);
}

// Clean-up keeps drawn rings on its first attempt and redesigns them only when that attempt
// changed nothing visible (up to a translation). A distorted ring at the drawing's own bond
// length comes out regular at once; asked for another bond length, the first attempt only
// rescales it, and with a substituent it turns the substituent to the distorted ring: either
// counts as a change, and the next clean-up makes the ring regular. A clean drawing stays
// where it is.
TEST_F(SdgRings, CleanupRedesignsADistortedRingWhenItsFirstAttemptChangesNothing)
{
    for (const char* smiles : {"c1ccccc1", "C1CCCCC1"}) {
        auto mol = Laid(smiles);
        Skew(*mol);
        ASSERT_GT(RingRegularity(*mol, 1.4).angle, 30.0) << smiles;
        sdgException err(0, nullptr);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kCleanup, nullptr, nullptr, 0.0, nullptr, &m_unlimited, &err)) << err.what();
        const double length = Distance(*mol, 0, 1);
        EXPECT_LT(RingRegularity(*mol, length).bond, 1e-9) << smiles;
        EXPECT_LT(RingRegularity(*mol, length).angle, 1e-6) << smiles;

        auto asked = Laid(smiles);
        Skew(*asked);
        ASSERT_TRUE(SDG_CleanUp(asked.get(), kCleanup, nullptr, nullptr, 1.5, nullptr, &m_unlimited, &err));
        EXPECT_GT(RingRegularity(*asked, 1.5).angle, 30.0) << smiles;
        ASSERT_TRUE(SDG_CleanUp(asked.get(), kCleanup, nullptr, nullptr, 1.5, nullptr, &m_unlimited, &err));
        EXPECT_LT(RingRegularity(*asked, 1.5).bond, 1e-9) << smiles;
        EXPECT_LT(RingRegularity(*asked, 1.5).angle, 1e-6) << smiles;
    }
    {
        // Toluene with one ring atom dragged aside.
        auto mol = Laid("Cc1ccccc1");
        vrPoint3D& dragged = mol->GetAtom(2)->GetPos();
        dragged.x += 0.5;
        dragged.y += 0.3;
        mol->OnChangeCoords();
        sdgException err(0, nullptr);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kCleanup, nullptr, nullptr, 1.4, nullptr, &m_unlimited, &err));
        EXPECT_GT(RingRegularity(*mol, 1.4).angle, 20.0);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kCleanup, nullptr, nullptr, 1.4, nullptr, &m_unlimited, &err));
        EXPECT_LT(RingRegularity(*mol, 1.4).bond, 1e-9);
        EXPECT_LT(RingRegularity(*mol, 1.4).angle, 1e-6);
    }
    for (double length : {0.0, 1.4}) {
        auto mol = Laid("CC(=O)Oc1ccccc1C(=O)O");
        const std::vector<vrPoint2D> before = Coordinates(*mol);
        sdgException err(0, nullptr);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kCleanup, nullptr, nullptr, length, nullptr, &m_unlimited, &err));
        for (int a = 0; a < mol->GetNA(); ++a) {
            EXPECT_NEAR(At(*mol, a).x - At(*mol, 0).x, before[static_cast<size_t>(a)].x - before[0].x, 1e-9) << a;
            EXPECT_NEAR(At(*mol, a).y - At(*mol, 0).y, before[static_cast<size_t>(a)].y - before[0].y, 1e-9) << a;
        }
    }
}
