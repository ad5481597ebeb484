// Stereo models: slot operations and parities, comparison, hydrogen symmetry, and which atoms
// qualify as tetrahedral centres.

#include "vrSmilesTestMolecule.h"
#include "vrStereoModel.h"
#include "vrStereoTestSupport.h"
#include "vrVal.h"

#include <gtest/gtest.h>

#include <string>

using namespace vrStereoCodes;

namespace {

// Models are compared as their callers hold them: through the family's base classes.
bool Equal(vrStereoModel_Tet& a, vrStereoModel_Tet& b) { return a == b; }

bool Equal(vrStereoModel_Dbd& a, vrStereoModel_Dbd& b) { return a == b; }

}  // namespace

TEST(vrStereoModel, Sp3NormalizeMovesTheEmptySlotLastAndSortsTheRest)
{
    vrStereo_sp3 m(0, 7, -1, 3, 5, 10, -1, 11, 12, P1);
    m.Normalize();
    EXPECT_EQ(3, m.GetAtom(0));
    EXPECT_EQ(5, m.GetAtom(1));
    EXPECT_EQ(7, m.GetAtom(2));
    EXPECT_EQ(-1, m.GetAtom(3));
    EXPECT_EQ(P1, m.GetCode());  // four exchanges
    EXPECT_EQ(11, m.GetBond(0));  // bonds travel with their atoms
    EXPECT_EQ(12, m.GetBond(1));
    EXPECT_EQ(10, m.GetBond(2));
}

TEST(vrStereoModel, ExchangesFlipOnlyTheTwoParities)
{
    vrStereo_sp3 m(0, 1, 2, 3, 4, 0, 1, 2, 3, P1);
    m.Swap(0, 1);
    EXPECT_EQ(P2, m.GetCode());
    m.Swap(2, 3);
    EXPECT_EQ(P1, m.GetCode());
    m.Swap(1, 1);
    EXPECT_EQ(P1, m.GetCode());

    vrStereo_sp3 u(0, 4, 3, 2, 1, 0, 1, 2, 3, Unspecified);
    u.Swap(0, 1);
    u.Cycle(0, 2);
    u.Normalize();
    EXPECT_EQ(Unspecified, u.GetCode());
}

TEST(vrStereoModel, Sp3ModelsOfOneCentreCompareThroughTheirSlotOrder)
{
    vrStereo_sp3 a(0, 1, 2, 3, 4, 0, 1, 2, 3, P1);
    vrStereo_sp3 b(0, 2, 1, 3, 4, 1, 0, 2, 3, P2);  // one exchange away: the same arrangement
    EXPECT_TRUE(Equal(a, b));
    vrStereo_sp3 c(0, 3, 4, 1, 2, 2, 3, 0, 1, P1);  // two exchanges away
    EXPECT_TRUE(Equal(a, c));
    vrStereo_sp3 d(0, 2, 1, 3, 4, 1, 0, 2, 3, P1);
    EXPECT_FALSE(Equal(a, d));
    // A missing neighbour is brought to the last slot before comparing.
    vrStereo_sp3 e(0, 1, 2, 3, -1, 0, 1, 2, -1, P1);
    vrStereo_sp3 f(0, -1, 2, 3, 1, -1, 1, 2, 0, P2);
    EXPECT_TRUE(Equal(e, f));
}

namespace {

// A double-bond model with given slots, for the slot tests.
class TestDbd : public vrStereoModel_Dbd {
public:
    TestDbd(int a0, int a1, int a2, int a3, vrStereoCode code)
        : vrStereoModel_Dbd(vrStereoTypes::Sp2, 0, code)
    {
        m_atoms[0] = a0;
        m_atoms[1] = a1;
        m_atoms[2] = a2;
        m_atoms[3] = a3;
        m_ends[0] = 10;
        m_ends[1] = 11;
    }
};

}  // namespace

TEST(vrStereoModel, DoubleBondTurnsRoundWithoutChangingItsCode)
{
    TestDbd m(1, 2, 3, 4, P1);
    m.Swap(0, 2);
    EXPECT_EQ(P1, m.GetCode());
    EXPECT_EQ(3, m.GetAtom(0));
    EXPECT_EQ(4, m.GetAtom(1));
    EXPECT_EQ(1, m.GetAtom(2));
    EXPECT_EQ(11, m.GetEnd(0));
    m.Swap(0, 1);
    EXPECT_EQ(P2, m.GetCode());

    for (auto [code, expected] : {std::pair{P1, kvrCis}, std::pair{P2, kvrTrans}}) {
        TestDbd r(1, 2, 3, 4, code);
        EXPECT_EQ(expected, r.Relationship(1, 3));
        EXPECT_EQ(expected, r.Relationship(3, 1));  // the model is turned round first
        EXPECT_EQ(expected == kvrCis ? kvrTrans : kvrCis, r.Relationship(2, 3));
    }

    TestDbd x(4, 3, 2, 1, P1), y(1, 2, 3, 4, P1);
    EXPECT_TRUE(Equal(x, y));  // normalizing exchanges within both ends: the parity survives
    TestDbd z(4, 3, 1, 2, P1);
    TestDbd w(1, 2, 3, 4, P1);
    EXPECT_FALSE(Equal(z, w));
}

TEST(vrStereoModel, AxialModelsAlignTheirEndsBeforeComparing)
{
    class TestAxial : public vrStereoModel_Axial {
    public:
        TestAxial(int a0, int a1, int a2, int a3, vrStereoCode code)
            : vrStereoModel_Axial(vrStereoTypes::TetCumulenyl, 5, code)
        {
            const int atoms[4] = {a0, a1, a2, a3};
            for (int i = 0; i < 4; ++i)
                m_atoms[i] = atoms[i];
        }
        bool LookForOrthoStereobonds() const override { return false; }
    };
    TestAxial a(1, 2, 3, 4, P1);
    TestAxial b(2, 1, 3, 4, P2);
    EXPECT_TRUE(Equal(a, b));
    TestAxial c(2, 1, 4, 3, P1);
    EXPECT_TRUE(Equal(a, c));
    TestAxial d(1, 2, 4, 3, P1);
    EXPECT_FALSE(Equal(a, d));

    TestAxial n(4, 3, 2, 1, P1);
    n.Normalize();  // 3,4 | 1,2 then the ends exchange: 1,2 | 3,4 after four exchanges
    EXPECT_EQ(1, n.GetAtom(0));
    EXPECT_EQ(3, n.GetAtom(2));
    EXPECT_EQ(P1, n.GetCode());
}

TEST(vrStereoModel, HydrogenSymmetry)
{
    struct Case {
        std::string line;
        int centre;
        int isotope1, isotope2;  // mass numbers of the explicit hydrogens (atoms from index 3)
        bool symmetric;
    };
    const Case cases[] = {
        {"CC(O)F", 1, 0, 0, false},         {"CCO", 1, 0, 0, true},  // two implicit hydrogens
        {"C[CH](O)", 1, 0, 0, true},  // one implicit, one explicit natural hydrogen
        {"FC(Cl)([H])[H]", 1, 1, 2, false},  // protium and deuterium
        {"FC(Cl)([H])[H]", 1, 0, 0, true},  {"FC(Cl)([H])[H]", 1, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " " + std::to_string(c.isotope1) + "/" + std::to_string(c.isotope2));
        auto mol = MolFromLine(c.line);
        int seen = 0;
        for (int i = 0; i < mol->GetNA(); ++i)
            if (mol->GetAtom(i)->GetElement() == 1)
                mol->GetAtom(i)->SetMassNumber(seen++ == 0 ? c.isotope1 : c.isotope2);
        mol->Modified();
        vrStereo_sp3 m(*mol, c.centre, Unspecified);
        m.CheckHydrogenSymmetry(c.centre, *mol, *mol->GetValenceInfo());
        EXPECT_EQ(c.symmetric, m.HasHydrogenSymmetry());
    }
}

TEST(vrStereoModel, WhichAtomsQualifyAsTetrahedralCentres)
{
    RingPerceptionInstalled rings;
    struct Case {
        std::string line;
        int atom;
        bool withRings;
        vrStereoCode code;
        int valence = 0;  // a valence override for the atom
        bool delocalised = false;  // the atom's bonds delocalised, as a document's aromatic bonds read
    };
    const Case cases[] = {
        {"CC(O)CC", 1, false, Unspecified},
        {"CC(C)(C)C", 1, false, Unspecified},
        {"C[C-](C)C", 1, true, Incapable},  // three-coordinate carbon, no bridgehead
        {"CN(C)CC", 1, true, Incapable},  // amine nitrogen inverts
        {"N12CCC(CC1)CC2", 0, true, Unspecified},  // bridgehead nitrogen of a bicycle
        {"N12CCC(CC1)CC2", 0, false, Incapable},  // ... only known with ring information
        {"CS(=O)CC", 1, false, Unspecified},  // sulfoxide
        {"CS(C)C", 1, false, Incapable, 3},  // neutral, three-coordinate, no double bond
        {"CS(C)C", 1, false, Unspecified},  // with its implicit hydrogen: four-coordinate
        {"C[S+](C)CC", 1, false, Unspecified},  // sulfonium
        {"CP(C)CC", 1, false, Unspecified},  // phosphine
        {"C[N+](C)(CC)CCC", 1, false, Unspecified},
        {"C=C(C)C", 1, false, Incapable},  // double bond at carbon
        {"CC", 1, false, Incapable},  // one neighbour
        {"COC", 1, false, Incapable},  // two neighbours, not P/S/Se/Te
        // a bridgehead nitrogen of a bridged aromatic ring: single bonds in every Kekule form
        {"O=C1CCCC2=CN1C1=CC=CC=C12", 7, true, Unspecified, 0, true},
        {"CN1C=CC=C1", 1, true, Incapable, 0, true},  // a pyrrole's nitrogen is no bridgehead
        {"C[N+]1=CC=CC=C1", 1, true, Incapable, 0, true},  // a pyridinium nitrogen is planar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto mol = MolFromLine(c.line);
        if (c.valence) {
            mol->GetAtom(c.atom)->SetValenceOverride(c.valence + 1);
            mol->Modified();
        }
        if (c.delocalised) {
            const vrAdj::Atchs& around = mol->GetAdjInfo()->GetAtchs(c.atom);
            std::vector<int> bonds;
            for (int k = 0; k < around.Count(); ++k)
                bonds.push_back(around.Bond(k));
            for (const int b : bonds)
                mol->GetBond(b)->SetCode(vrBondCodes::Deloc);
            mol->Modified();
        }
        const vrRingInfo* info = c.withRings ? mol->GetRingInfo(0) : nullptr;
        vrStereo_sp3 m(*mol, c.atom, info);
        EXPECT_EQ(c.code, m.GetCode());
        EXPECT_EQ(nullptr, m.GetError());
    }
}

TEST(vrStereoModel, AcidCentresWithTautomericLigandsAreAlike)
{
    struct Case {
        std::string line;
        int centre;
        bool alike;
    };
    const Case cases[] = {
        {"CCOP(=O)(O)Cl", 3, true},  // P(=O)OH: the hydrogen moves between the oxygens
        {"CCOP(=O)([O-])Cl", 3, true},  // its anion: resonance
        {"CP(=O)([OH])CC", 1, true},  // the hydrogen drawn as an atom
        {"CCOP(=S)([S-])Cl", 3, true}, {"CS(=O)O", 1, true},  // sulfinic acid
        {"C[Se](=O)[O-]", 1, true},    {"C[As](=O)(O)CC", 1, true},
        {"CCOP(=O)(OC)Cl", 3, false},  // diester: a real centre
        {"CCOP(=S)(O)Cl", 3, false},  // unlike chalcogens stay apart
        {"CCOP(=O)(N)Cl", 3, false},   {"CS(=O)OC", 1, false},  // sulfinate ester
        {"CS(=O)CC", 1, false},  // sulfoxide
        {"CC(=O)O", 1, false},  // carbon is never such a centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto mol = MolFromLine(c.line);
        EXPECT_EQ(c.alike, vrIsTautomericAcidCentre(*mol, *mol->GetValenceInfo(), c.centre));
        if (mol->GetAtom(c.centre)->GetElement() != 6) {
            vrStereo_sp3 m(*mol, c.centre, nullptr);
            EXPECT_EQ(c.alike, m.HasHydrogenSymmetry());
        }
    }
}
