// Geminal, cis and trans increments of substituents on a double bond, with the hydrogen
// positions the model places.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "NMRProton.h"
#include "NMRShiftMolecule.h"
#include "NMRSimilarity.h"
#include "NMRSubstituents.h"
#include "NMRTestKit.h"

using nmrtest::TestMolecule;

namespace {

// Ethylene's protons at 5.25 ppm. "1-ethylene" is a double bond with one attachment at its
// lettered a carbon; "1,1-ethylene" has two at
// that carbon; "ethylene" also lets the other carbon carry a substituent of its own.
const char* const kNMREthyleneProton = "1-ethylene\n2 2 0 cis\nC a525\nC b525\n1 2 2\n1 0 1\n*\n"
                                       "ethylene\n2 3 0 cis\nC b525\nC a525\n1 2 2\n1 0 1\n2 0 1\n*\n"
                                       "1,1-ethylene\n2 3 0 cis\nC a525\nC b525\n1 2 2\n1 0 1\n1 0 1\n*\n"
                                       "methyl\n1 1 0\nC a90\n1 0 1\n*\n"
                                       "methane\n1 0 0\nC a23\n*\n";

// Alkyl: +0.45 geminal, -0.22 cis, -0.28 trans. The phenyl line's values only tell its columns
// apart: plain 100/200/300, conjugated 10/20/30; the vinyl line has no conjugated columns;
// the chlorine line lacks its trans value.
const char* const kIncrements = "!version 1\n"
                                "1-ethylene\n6\n1C=CC=CC=C-1\t100\t200\t300\t10\t20\t30\n"
                                "C=C\t100\t9\t-23\t_\t_\t_\nC\t45\t-22\t-28\t_\t_\t_\n"
                                "Cl\t108\t18\t_\t_\t_\t_\n*\n"
                                "1,1-ethylene\n6\nC\t45\t-22\t-28\t_\t_\t_\nCl\t108\t18\t_\t_\t_\t_\n*\n"
                                "ethylene\n6\nC\t45\t-22\t-28\t_\t_\t_\n*\n";

struct Record {
    double atomX, atomY;
    int kind;
    int estimate;
    int missing;
    double x, y;
    std::vector<std::string> entries;
};

class NMREthylene : public ::testing::Test {
protected:
    void SetUp() override
    {
        nmrtest::ResetEngine();
        folder.Write("substrkey.c13", "methane\n1 0 0\nC a-23\n*\n");
        folder.Write("incremkey.c13", "!version 1\n");
        folder.Write("substrkey0.h1", kNMREthyleneProton);
        folder.Write("incremkey0.h1", kIncrements);
        folder.Write("couplkey.h1", "couplings\n");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        LoadNMRData(folder.Path(), folder.Path());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        // The records as the increments leave them, before the estimates are handed out.
        Spinquill::Stages().similarityVectors = [this](NMRMolType* molecule, ExchangeType* exchange) {
            records.clear();
            auto& resources = Spinquill::ResourceManager::GetInstance();
            for (ProtonType* p = resources.protonList; p; p = p->nextProton) {
                const NMRAtomType& atom = *molecule->atoms[p->atom];
                Record r{atom.x, atom.y, p->kind, p->estimate, p->missingAlpha, p->position[0], p->position[1], {}};
                for (int k = 1; k < 15 && p->increments[k].entryId >= 0; ++k)
                    r.entries.push_back(resources.xNameList[p->increments[k].entryId].text);
                records.push_back(r);
            }
            SimilarityVectors(molecule, exchange);
        };
    }
    void TearDown() override { nmrtest::ResetEngine(); }

    std::string Predict(TestMolecule& molecule)
    {
        return CalcNMR(&molecule, 0, &results, 400.0, 0, true, false, 0, 0, 1001, 1.0);
    }
    // The records of the shift atom drawn at id's place.
    std::vector<Record> Of(const TestMolecule& molecule, int id) const
    {
        const Spinquill::Point2 at = molecule.ById(id)->GetXy();
        std::vector<Record> out;
        for (const Record& r : records)
            if (std::hypot(r.atomX - at.x, r.atomY - at.y) < 1e-6)
                out.push_back(r);
        return out;
    }

    nmrtest::DataFolder folder;
    Spinquill::Results results;
    std::vector<Record> records;
};

// Which side of the line from p to q the point r lies on.
double Side(double px, double py, double qx, double qy, double rx, double ry)
{
    return (qx - px) * (ry - py) - (qy - py) * (rx - px);
}

}  // namespace

TEST_F(NMREthylene, MonosubstitutedEthyleneGetsGemCisAndTrans)
{
    // Propene, drawn in the plane: methyl (0, 0), CH (1.3, 0.75), CH2 (2.6, 0).
    TestMolecule propene;
    const double dx = 1.5 * std::sqrt(3.0) / 2.0;
    const int methyl = propene.Atom("C", 0, 0), ch = propene.Atom("C", dx, 0.75), ch2 = propene.Atom("C", 2 * dx, 0);
    propene.Bond(methyl, ch);
    propene.Bond(ch, ch2, 2);
    ASSERT_EQ(Predict(propene), "");

    const auto gem = Of(propene, ch);
    ASSERT_EQ(gem.size(), 1u);
    EXPECT_EQ(gem[0].estimate, 525 + 45);
    EXPECT_EQ(gem[0].entries, std::vector<std::string>{"1 C gem"});
    // The geminal hydrogen points away from the methyl, 120 degrees from the double bond.
    EXPECT_NEAR(gem[0].x, dx, 1e-9);
    EXPECT_NEAR(gem[0].y, 2.25, 1e-9);

    const auto terminal = Of(propene, ch2);
    ASSERT_EQ(terminal.size(), 2u);
    EXPECT_EQ(terminal[0].kind, 4);
    EXPECT_EQ(terminal[0].estimate, 525 - 22);
    EXPECT_EQ(terminal[0].entries, std::vector<std::string>{"1 C cis"});
    EXPECT_EQ(terminal[1].kind, 5);
    EXPECT_EQ(terminal[1].estimate, 525 - 28);
    EXPECT_EQ(terminal[1].entries, std::vector<std::string>{"1 C trans"});
    // The cis hydrogen lies on the methyl's side of the double bond, the trans one opposite;
    // both a bond length from their carbon at 120 degrees to the double bond.
    const double methylSide = Side(dx, 0.75, 2 * dx, 0, 0, 0);
    EXPECT_GT(Side(dx, 0.75, 2 * dx, 0, terminal[0].x, terminal[0].y) * methylSide, 0);
    EXPECT_LT(Side(dx, 0.75, 2 * dx, 0, terminal[1].x, terminal[1].y) * methylSide, 0);
    for (const Record& r : terminal) {
        EXPECT_NEAR(std::hypot(r.x - 2 * dx, r.y), 1.5, 1e-9);
        const double cosine = ((r.x - 2 * dx) * dx + r.y * (-0.75)) / (1.5 * 1.5);
        EXPECT_NEAR(cosine, 0.5, 1e-9);  // 120 degrees from the bond to CH
    }

    // The placed hydrogens come out as added atoms of the carbon, each with its own shift.
    std::vector<double> terminalShifts;
    for (const Spinquill::SproutedAtom& h : results.sproutedAtoms)
        if (h.base == ch2)
            terminalShifts.push_back(results.shifts[h.id].shift1);
    std::sort(terminalShifts.begin(), terminalShifts.end());
    EXPECT_EQ(terminalShifts, (std::vector<double>{4.97, 5.03}));
    EXPECT_NE(results.protocolText.find("C trans"), std::string::npos) << results.protocolText;
}

TEST_F(NMREthylene, ConjugatedSystemUsesTheConjugatedColumns)
{
    // Styrene: vinyl CH, its CH2 and the six ring carbons make a conjugated system of more
    // than five atoms, so the phenyl line's second set of columns applies.
    TestMolecule styrene;
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i) {
        const double angle = M_PI / 3 * i;
        ring.push_back(styrene.Atom("C", 1.5 * std::cos(angle), 1.5 * std::sin(angle)));
    }
    for (int i = 0; i < 6; ++i)
        styrene.Bond(ring[i], ring[(i + 1) % 6], i % 2 ? 1 : 2);
    const int ch = styrene.Atom("C", 3.0, 0), ch2 = styrene.Atom("C", 3.75, 1.3);
    styrene.Bond(ring[0], ch);
    styrene.Bond(ch, ch2, 2);
    ASSERT_EQ(Predict(styrene), "");
    ASSERT_EQ(Of(styrene, ch).size(), 1u);
    EXPECT_EQ(Of(styrene, ch)[0].estimate, 525 + 10);
    const auto terminal = Of(styrene, ch2);
    ASSERT_EQ(terminal.size(), 2u);
    EXPECT_EQ(terminal[0].estimate, 525 + 20);
    EXPECT_EQ(terminal[1].estimate, 525 + 30);

    // Buta-1,3-diene reaches four atoms only; besides, the vinyl line has no conjugated
    // columns: the plain ones apply.
    TestMolecule diene;
    const int c1 = diene.Atom("C", 0, 0), c2 = diene.Atom("C", 1.3, 0.75), c3 = diene.Atom("C", 2.6, 0),
              c4 = diene.Atom("C", 3.9, 0.75);
    diene.Bond(c1, c2, 2);
    diene.Bond(c2, c3);
    diene.Bond(c3, c4, 2);
    ASSERT_EQ(Predict(diene), "");
    ASSERT_EQ(Of(diene, c2).size(), 1u);
    EXPECT_EQ(Of(diene, c2)[0].estimate, 525 + 100);
}

TEST_F(NMREthylene, TwoEqualSubstituentsGiveCisPlusTrans)
{
    // 2-Methylpropene: each terminal hydrogen is cis to one methyl and trans to the other.
    // 1,1-Dichloroethene: without a trans value the sum has no value either.
    struct NMREthyleneCase {
        const char* substituent;
        int estimate;
        int missing;
        const char* entry;
    } const cases[] = {
        {"C", 525 - 22 - 28, 0, "2 C c + t"},
        {"Cl", 525, 1, "2 Cl c + t"},
    };
    for (const NMREthyleneCase& c : cases) {
        SCOPED_TRACE(c.substituent);
        TestMolecule molecule;
        const int a = molecule.Atom("C", 1.3, 0), b = molecule.Atom("C", 2.6, 0);
        molecule.Bond(a, b, 2);
        molecule.Bond(a, molecule.Atom(c.substituent, 0.65, 1.125));
        molecule.Bond(a, molecule.Atom(c.substituent, 0.65, -1.125));
        ASSERT_EQ(Predict(molecule), "");
        const auto terminal = Of(molecule, b);
        ASSERT_EQ(terminal.size(), 2u);
        EXPECT_EQ(terminal[0].kind, 4);
        EXPECT_EQ(terminal[1].kind, 5);
        for (const Record& r : terminal) {
            EXPECT_EQ(r.estimate, c.estimate);
            EXPECT_EQ(r.missing, c.missing);
            EXPECT_EQ(r.entries, std::vector<std::string>{c.entry});
        }
    }
}

TEST_F(NMREthylene, ASecondSubstituentAtTheCarbonTakesTheOppositeColumn)
{
    // 2-Chloropropene: the methyl's line comes first and sorts the terminal hydrogens into cis
    // and trans to it; the chlorine then stands trans to the first and cis to the second.
    TestMolecule molecule;
    const int a = molecule.Atom("C", 1.3, 0), b = molecule.Atom("C", 2.6, 0);
    molecule.Bond(a, b, 2);
    molecule.Bond(a, molecule.Atom("C", 0.65, 1.125));
    molecule.Bond(a, molecule.Atom("Cl", 0.65, -1.125));
    ASSERT_EQ(Predict(molecule), "");
    const auto terminal = Of(molecule, b);
    ASSERT_EQ(terminal.size(), 2u);
    EXPECT_EQ(terminal[0].entries, (std::vector<std::string>{"1 C cis", "1 Cl trans"}));
    EXPECT_EQ(terminal[0].estimate, 525 - 22);  // the chlorine line has no trans value
    EXPECT_EQ(terminal[0].missing, 1);
    EXPECT_EQ(terminal[1].entries, (std::vector<std::string>{"1 C trans", "1 Cl cis"}));
    EXPECT_EQ(terminal[1].estimate, 525 - 28 + 18);
    EXPECT_EQ(terminal[1].missing, 0);
}

TEST_F(NMREthylene, OtherCarbonHydrogenIsCisOrTransByTheDrawing)
{
    // But-2-ene: the hydrogen on the far carbon of the double bond sees the attachment
    // carbon's methyl cis (trans isomer) or trans (cis isomer); the attachment carbon's own
    // hydrogen takes the geminal increment.
    struct NMREthyleneCase {
        const char* what;
        double farMethylY;  // the near methyl sits below the double bond
        int kind;
        int estimate;
        const char* entry;
    } const cases[] = {
        {"trans isomer", 0.75, 4, 525 - 22, "1 C cis"},
        {"cis isomer", -0.75, 5, 525 - 28, "1 C trans"},
    };
    for (const NMREthyleneCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestMolecule butene;
        const int m1 = butene.Atom("C", 0, -0.75), a = butene.Atom("C", 1.3, 0), b = butene.Atom("C", 2.6, 0),
                  m2 = butene.Atom("C", 3.9, c.farMethylY);
        butene.Bond(m1, a);
        butene.Bond(a, b, 2);
        butene.Bond(b, m2);
        ASSERT_EQ(Predict(butene), "");
        std::vector<Record> ends = Of(butene, a);
        const std::vector<Record> other = Of(butene, b);
        ends.insert(ends.end(), other.begin(), other.end());
        ASSERT_EQ(ends.size(), 2u);
        const Record& far = ends[0].kind == 0 ? ends[1] : ends[0];
        const Record& near = ends[0].kind == 0 ? ends[0] : ends[1];
        EXPECT_EQ(far.kind, c.kind);
        EXPECT_EQ(far.estimate, c.estimate);
        EXPECT_EQ(far.entries, std::vector<std::string>{c.entry});
        EXPECT_EQ(near.estimate, 525 + 45);
        EXPECT_EQ(near.entries, std::vector<std::string>{"1 C gem"});
    }
}

TEST_F(NMREthylene, CollinearAtomsWarnAndCountAsCis)
{
    // But-2-ene drawn on one line: the side of the methyls cannot be told.
    TestMolecule butene;
    const int m1 = butene.Atom("C", 0, 0), a = butene.Atom("C", 1.5, 0), b = butene.Atom("C", 3.0, 0),
              m2 = butene.Atom("C", 4.5, 0);
    butene.Bond(m1, a);
    butene.Bond(a, b, 2);
    butene.Bond(b, m2);
    EXPECT_EQ(Predict(butene), "The configuration at the double bond is not clear! The result may be wrong!");
    std::vector<Record> ends = Of(butene, a);
    const std::vector<Record> other = Of(butene, b);
    ends.insert(ends.end(), other.begin(), other.end());
    ASSERT_EQ(ends.size(), 2u);
    const Record& far = ends[0].kind == 0 ? ends[1] : ends[0];
    EXPECT_EQ(far.kind, 4);
    EXPECT_EQ(far.estimate, 525 - 22);
    EXPECT_EQ(far.entries, std::vector<std::string>{"1 C cis"});
}
