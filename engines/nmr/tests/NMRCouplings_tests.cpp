// Coupling paths, their texts and constants, and the torsion correction of vicinal couplings.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "NMRCouplings.h"
#include "NMRExchange.h"
#include "NMRTestKit.h"

using nmrtest::TestMolecule;

namespace {

const char* const kProton = "methyl\n1 1 0\nC a90\n1 0 1\n*\n"
                            "methylene\n1 2 0\nC a120\n1 0 1\n1 0 1\n*\n"
                            "!benzene\n6 6 0 benzene\nC a726\nC a726\nC a726\nC a726\nC a726\nC a726\n"
                            "1 2 4\n2 3 4\n3 4 4\n4 5 4\n5 6 4\n6 1 4\n*\n"
                            "hydroxy\n1 1 0\nO a150\n1 0 1\n*\n"
                            "methane\n1 0 0\nC a23\n*\n";
// Typical magnitudes: vicinal in a free ethyl group, aromatic ortho, meta and para, geminal and
// two-bond H-F couplings.
// Hydrogens on a path atom that are not path entries stay in its text: an aromatic meta path
// passes a CH.
const char* const kCouplings = "XH-CH2-CH-H\t99\n"  // not at a line start for that path: never taken
                               "H-CH2-CH2-H\t8.0\n"
                               "H-CH2-CH-H\t7.0\n"
                               "H-CH-CH2-H\t7.1\n"
                               "H-C*C-H\t7.9\n"
                               "H-C*CH*C-H\t1.5\n"
                               "H-C*CH*CH*C-H\t0.7\n"
                               "H-C-H\t-12.4\n"
                               "H-CF-F\t49.5\n";

struct Entry {
    int partnerId;
    std::string path;
    double constant;
};

// Coupling lists by atom id, as the spectrum writer receives them.
using Lists = std::map<int, std::vector<Entry>>;

class NMRCouplings : public ::testing::Test {
protected:
    void SetUp() override
    {
        nmrtest::ResetEngine();
        folder.Write("substrkey0.h1", kProton);
        folder.Write("incremkey0.h1", "!version 1\n");
        folder.Write("couplkey.h1", kCouplings);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        LoadNMRData(folder.Path(), folder.Path());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        auto& stages = Spinquill::Stages();
        stages.searchSubstituents = [](NMRMolType*, SubstructureType*, int) { return 0; };
        auto nothing = [](NMRMolType*, ExchangeType*) {};
        stages.similarityVectors = nothing;
        stages.similarityCorrections = nothing;
        stages.createReverseSimVector = [](const std::string& v) { return v; };
        stages.diastereotopicSimVector = [](const std::string&) { return false; };
        stages.findExchangeHIndex = [](ExchangeType*, int) { return -1; };
        stages.convertToOssen2 = [this](ExchangeType* exchange, std::vector<std::string>& lines, double, double, double,
                                        int, double) {
            lists.clear();
            for (const auto& atom : exchange->a)
                for (const Coupling& c : atom->coupl) {
                    if (c.partner < 0)
                        break;
                    lists[atom->id].push_back({exchange->a[c.partner]->id, c.path, c.constant});
                }
            lines.clear();
        };
        stages.ossen = [](std::vector<std::string>&, Ossen_Plot*) { return 0; };
    }
    void TearDown() override { nmrtest::ResetEngine(); }

    void Predict(TestMolecule& molecule)
    {
        Spinquill::Results results;
        ASSERT_EQ(CalcNMR(&molecule, 0, &results, 400.0, 0, true, false, 0.0, 0.0, 1001, 1.0), "");
    }
    const Entry* Find(int owner, int partner)
    {
        for (const Entry& e : lists[owner])
            if (e.partnerId == partner)
                return &e;
        return nullptr;
    }

    nmrtest::DataFolder folder;
    Lists lists;
};

}  // namespace

TEST_F(NMRCouplings, EthaneVicinalOnceInEachList)
{
    TestMolecule ethane;
    const int c1 = ethane.Atom("C"), c2 = ethane.Atom("C", 1.0);
    ethane.Bond(c1, c2);
    Predict(ethane);
    for (auto [owner, partner] : {std::pair{c1, c2}, std::pair{c2, c1}}) {
        ASSERT_EQ(lists[owner].size(), 1u) << owner;
        EXPECT_EQ(lists[owner][0].partnerId, partner);
        EXPECT_EQ(lists[owner][0].path, "H-CH2-CH2-H");
        EXPECT_DOUBLE_EQ(lists[owner][0].constant, 8.0);
    }

    // The ethyl group of ethanol: each direction has its own text, found at a line start only.
    TestMolecule ethanol;
    const int o = ethanol.Atom("O"), methylene = ethanol.Atom("C"), methyl = ethanol.Atom("C");
    ethanol.Bond(o, methylene);
    ethanol.Bond(methylene, methyl);
    Predict(ethanol);
    const Entry* e = Find(methyl, methylene);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->path, "H-CH2-CH-H");
    EXPECT_DOUBLE_EQ(e->constant, 7.0);
    e = Find(methylene, methyl);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->path, "H-CH-CH2-H");
    EXPECT_DOUBLE_EQ(e->constant, 7.1);
}

TEST_F(NMRCouplings, BenzeneOrthoMetaPara)
{
    TestMolecule benzene;
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(benzene.Atom("C", std::cos(i * std::numbers::pi / 3), std::sin(i * std::numbers::pi / 3)));
    for (int i = 0; i < 6; ++i)
        benzene.Bond(ring[i], ring[(i + 1) % 6], 4);
    Predict(benzene);
    const int c = ring[0];
    // The para proton is reached both ways round; the ring walk keeps one entry per partner.
    ASSERT_EQ(lists[c].size(), 5u);
    const struct {
        int partner;
        const char* path;
        double constant;
    } expected[] = {{ring[1], "H-C*C-H", 7.9},
                    {ring[5], "H-C*C-H", 7.9},
                    {ring[2], "H-C*CH*C-H", 1.5},
                    {ring[4], "H-C*CH*C-H", 1.5},
                    {ring[3], "H-C*CH*CH*C-H", 0.7}};
    for (const auto& e : expected) {
        const Entry* found = Find(c, e.partner);
        ASSERT_NE(found, nullptr) << e.partner;
        EXPECT_EQ(found->path, e.path);
        EXPECT_DOUBLE_EQ(found->constant, e.constant);
    }
}

TEST_F(NMRCouplings, FluorinesAndUnknownTexts)
{
    // Difluoroethanol: each CHF2 proton couples to both fluorines (the other fluorine counted
    // on the carbon); the hydroxy paths are not in the table and keep 0.
    TestMolecule molecule;
    const int cf = molecule.Atom("C"), f1 = molecule.Atom("F"), f2 = molecule.Atom("F");
    const int ch2 = molecule.Atom("C"), o = molecule.Atom("O");
    molecule.Bond(cf, f1);
    molecule.Bond(cf, f2);
    molecule.Bond(cf, ch2);
    molecule.Bond(ch2, o);
    Predict(molecule);
    for (int f : {f1, f2}) {
        const Entry* e = Find(cf, f);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->path, "H-CF-F");
        EXPECT_DOUBLE_EQ(e->constant, 49.5);
    }
    const Entry* hydroxy = Find(ch2, o);
    ASSERT_NE(hydroxy, nullptr);
    EXPECT_EQ(hydroxy->path, "H-CH-O-H");
    EXPECT_DOUBLE_EQ(hydroxy->constant, 0.0);
    const Entry* vicinal = Find(cf, ch2);
    ASSERT_NE(vicinal, nullptr);
    EXPECT_EQ(vicinal->path, "H-C-CH-H");
}

TEST_F(NMRCouplings, DrawnProtonOfADiastereotopicMethyleneCouplesToItsPartner)
{
    // 2-Chloropropan-1-ol with one of the CH2 protons drawn: the drawn one and the implicit one
    // are a geminal pair, stored in both lists.
    TestMolecule molecule;
    const int o = molecule.Atom("O"), c1 = molecule.Atom("C"), c2 = molecule.Atom("C");
    molecule.Bond(o, c1);
    molecule.Bond(c1, c2);
    molecule.Bond(c2, molecule.Atom("C"));
    molecule.Bond(c2, molecule.Atom("Cl"));
    const int h = molecule.Atom("H");
    molecule.Bond(c1, h);
    Predict(molecule);
    const Entry* fromDrawn = Find(h, c1);
    ASSERT_NE(fromDrawn, nullptr);
    EXPECT_EQ(fromDrawn->path, "H-C-H");
    EXPECT_DOUBLE_EQ(fromDrawn->constant, -12.4);
    const Entry* fromCarbon = Find(c1, h);
    ASSERT_NE(fromCarbon, nullptr);
    EXPECT_EQ(fromCarbon->path, "H-C-H");
}

TEST_F(NMRCouplings, DoubleBondMarks)
{
    // Ethene with one proton drawn on each carbon: cis and trans from the drawing.
    for (bool cis : {true, false}) {
        TestMolecule ethene;
        const int c1 = ethene.Atom("C", 0, 0), c2 = ethene.Atom("C", 1, 0);
        ethene.Bond(c1, c2, 2);
        const int h1 = ethene.Atom("H", -0.5, 0.8), h2 = ethene.Atom("H", 1.5, cis ? 0.8 : -0.8);
        ethene.Bond(c1, h1);
        ethene.Bond(c2, h2);
        Predict(ethene);
        const Entry* e = Find(h1, h2);
        ASSERT_NE(e, nullptr) << cis;
        EXPECT_EQ(e->path, cis ? "H>CH=CH<H" : "H>CH=CH>H");
    }
}

TEST_F(NMRCouplings, TorsionCorrectionAveragesThePairs)
{
    // Ethane drawn with one proton on each carbon: the drawn pair's dihedral angle decides
    // every coupling between the two groups, 14.43 Hz anti, 12.97 Hz syn and 3.06 Hz at 60
    // degrees (no substituents besides hydrogens).
    const struct {
        double y2, z2, expected;
    } cases[] = {{-1.0, 0.0, 14.43}, {1.0, 0.0, 12.97}, {0.5, std::sqrt(0.75), 3.06}};
    for (const auto& c : cases) {
        TestMolecule ethane;
        const int c1 = ethane.Atom3("C", 0, 0, 0), c2 = ethane.Atom3("C", 1.5, 0, 0);
        const int h1 = ethane.Atom3("H", -0.4, 1.0, 0), h2 = ethane.Atom3("H", 1.9, c.y2, c.z2);
        ethane.Bond(c1, c2);
        ethane.Bond(c1, h1);
        ethane.Bond(c2, h2);
        Predict(ethane);
        for (auto [a, b] : {std::pair{c1, c2}, std::pair{c1, h2}, std::pair{h1, c2}, std::pair{h1, h2}}) {
            const Entry* e = Find(a, b);
            ASSERT_NE(e, nullptr) << a << "-" << b;
            EXPECT_NEAR(e->constant, c.expected, 0.01) << a << "-" << b;
            ASSERT_NE(Find(b, a), nullptr);
            EXPECT_NEAR(Find(b, a)->constant, c.expected, 0.01);
        }
    }
}

TEST_F(NMRCouplings, NoCorrectionWithoutDrawnProtonsOrAcrossMultipleBonds)
{
    // Propene with a drawn proton on the methyl and the vinyl CH: the vinyl carbon has a double
    // bond, so the couplings keep the table value (0 for a text the table lacks). Ethane without
    // drawn protons (above) keeps its table value too.
    TestMolecule propene;
    const int c1 = propene.Atom("C"), c2 = propene.Atom("C", 1.0), c3 = propene.Atom("C", 2.0);
    propene.Bond(c1, c2);
    propene.Bond(c2, c3, 2);
    const int h1 = propene.Atom("H", -1.0, 0.5), h2 = propene.Atom("H", 1.0, 1.0);
    propene.Bond(c1, h1);
    propene.Bond(c2, h2);
    Predict(propene);
    for (auto [a, b] : {std::pair{c1, h2}, std::pair{h1, h2}}) {
        const Entry* e = Find(a, b);
        ASSERT_NE(e, nullptr) << a << "-" << b;
        EXPECT_DOUBLE_EQ(e->constant, 0.0);
    }
}

TEST(CouplingGeometry, TorsionAngles)
{
    const Vector3D origin{0, 0, 0}, x{1, 0, 0};
    EXPECT_EQ(CalcTorsionAngle(origin, x, Vector3D{2, 0, 0}, Vector3D{3, 0, 0}, true), 0.0);  // collinear
    EXPECT_EQ(CalcTorsionAngle(origin, Vector3D{0, 1, 0}, origin, Vector3D{1, 1, 0}, true), 0.0);  // degenerate
    // (c1, h1, c2, h2) about the c1-c2 axis.
    const Vector3D c2{0, 0, 1.5};
    EXPECT_NEAR(std::fabs(CalcTorsionAngle(origin, x, c2, Vector3D{-1, 0, 1.5}, true)), 180.0, 1e-9);
    EXPECT_NEAR(CalcTorsionAngle(origin, x, c2, Vector3D{1, 0, 1.5}, true), 0.0, 1e-9);
    const double gauche = CalcTorsionAngle(origin, x, c2, Vector3D{0.5, std::sqrt(0.75), 1.5}, true);
    EXPECT_NEAR(std::fabs(gauche), 60.0, 1e-9);
    EXPECT_NEAR(CalcTorsionAngle(origin, x, c2, Vector3D{0.5, -std::sqrt(0.75), 1.5}, true), -gauche, 1e-9);
    EXPECT_NEAR(std::fabs(CalcTorsionAngle(origin, x, c2, Vector3D{-1, 0, 1.5}, false)), std::numbers::pi, 1e-9);
}

TEST(CouplingGeometry, ElectronegativeSubstituentLowersTheAntiCoupling)
{
    // H-C-C-H anti with a chlorine on one carbon: the substituent term of the generalised
    // equation pulls the constant below the 14.43 Hz of the plain fragment.
    MolCT_t table;
    auto atom = [&](int id, Vector3D p, int element) {
        table.atoms.push_back(new Atom_t{id, p, element, {}});
        return table.atoms.back();
    };
    auto bond = [&](Atom_t* a, Atom_t* b) {
        table.bonds.push_back(new Bond_t{a, b, 1, 0});
        a->bonds.push_back(table.bonds.back());
        b->bonds.push_back(table.bonds.back());
    };
    Atom_t* c1 = atom(1, {0, 0, 0}, 6);
    Atom_t* c2 = atom(2, {0, 0, 1.5}, 6);
    Atom_t* h1 = atom(3, {1, 0, 0}, 1);
    Atom_t* h2 = atom(4, {-1, 0, 1.5}, 1);
    bond(c1, c2);
    bond(c1, h1);
    bond(c2, h2);
    EXPECT_NEAR(VicinalCoupling(h1, c1, c2, h2), 14.43, 1e-9);
    Atom_t* cl = atom(5, {-0.5, 0.8, -0.3}, CouplingElement("Cl"));
    bond(c1, cl);
    EXPECT_NEAR(ElectronegativityDifference(cl->element), 1.06, 1e-9);
    const double j = VicinalCoupling(h1, c1, c2, h2);
    EXPECT_LT(j, 14.43);
    EXPECT_GT(j, 10.0);
    EXPECT_NEAR(ElectronegativityDifference(CouplingElement("Xx")), -3.1, 1e-12);
}

TEST(CouplingText, LastBondSign)
{
    const struct {
        const char* text;
        int type;
    } cases[] = {{"H-C*C", 4}, {"H-C=C", 2}, {"H-C+C", 3}, {"H-CH2", 1}, {"-H", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FindLastBondtype(c.text), c.type) << c.text;
}
