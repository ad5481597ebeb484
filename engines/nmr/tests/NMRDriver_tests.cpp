/*
 * Checks the engine's entry points and small helpers without loading usable shift data, so the
 * driver tests see only status texts and an empty shift table. The driver cases go through
 * CalcNMR, which hands failures back as text, while the helper cases build an ExchangeType by hand
 * and read the fields or return values. Engine state outlives a call, so the driver cases reset it
 * on both sides.
 */
#include <gtest/gtest.h>

#include "NMRExchange.h"
#include "NMRTestKit.h"

using nmrtest::TestMolecule;

namespace {

class NMRDriver : public ::testing::Test {
protected:
    void SetUp() override { nmrtest::ResetEngine(); }
    void TearDown() override { nmrtest::ResetEngine(); }
};

std::string Predict13C(Spinquill::Molecule* molecule, Spinquill::Results* results)
{
    return CalcNMR(molecule, 1, results, 400.0, 0, true, false, 0.0, 0.0, 5001, 0.8);
}

}  // namespace

TEST(NMRElements, LabelsGiveCodesAndHydrogens)
{
    // Two-letter elements must win over a leading H or C: Hg, He and Ho give no hydrogens, while
    // H2 is code 1 with two. An empty label also gives code 1, but with no hydrogens.
    struct Case {
        const char* label;
        int code, hydrogens;
    } const cases[] = {{"CH3", 7, 3}, {"NH4+", 11, 4}, {"Hg", 87, 0}, {"Cl", 24, 0},  {"Xx", 111, 0},
                       {"Np", 11, 0}, {"H", 1, 1},     {"H2", 1, 2},  {"OH", 13, 1},  {"CH2+", 8, 2},
                       {"He", 3, 0},  {"Ho", 74, 0},   {"R", 0, 0},   {"D", 2, 0},    {"Br", 42, 0},
                       {"I", 60, 0},  {"Si", 21, 0},   {"-O", 15, 0}, {"CX", 111, 0}, {"", 1, 0}};
    for (const Case& c : cases) {
        // Starting from -1 shows that the count is written even when it is zero or the label is
        // unknown.
        int hydrogens = -1;
        EXPECT_EQ(Convert_to_Symbol(c.label, &hydrogens), c.code) << c.label;
        EXPECT_EQ(hydrogens, c.hydrogens) << c.label;
    }
}

TEST(NMRElements, SymbolsAndAtomicNumbers)
{
    EXPECT_EQ(Convert_Symbol(14), "O");
    EXPECT_EQ(Convert_Symbol(9), "C");
    EXPECT_EQ(Convert_Symbol(42), "Br");
    EXPECT_EQ(Convert_Symbol(110), "Lr");
    EXPECT_EQ(Convert_Symbol(111), "?");
    EXPECT_EQ(Convert_Symbol(-1), "?");
    // Codes are not atomic numbers: code 12 maps to 7, nitrogen. Codes 0 and 2, the labels R and D
    // above, map to 106 and 104.
    EXPECT_EQ(Convert_Symbol_to_TGF(0), 106);
    EXPECT_EQ(Convert_Symbol_to_TGF(2), 104);
    EXPECT_EQ(Convert_Symbol_to_TGF(3), 2);
    EXPECT_EQ(Convert_Symbol_to_TGF(12), 7);
    EXPECT_EQ(Convert_Symbol_to_TGF(22), 15);
}

TEST_F(NMRDriver, StatusTextsOfBadCalls)
{
    TestMolecule empty;
    // The null check comes before the check for an empty molecule, which would give the other
    // text.
    EXPECT_EQ(CalcNMR(&empty, 1, nullptr, 400.0, 0, true, false, 0, 0, 5001, 0.8), "For programmer: Results is NULL!");
    Spinquill::Results results;
    EXPECT_EQ(Predict13C(&empty, &results), "Parameter error!");
    EXPECT_TRUE(results.shifts.empty());
    EXPECT_EQ(StatusMessage(), "Parameter error!");
}

TEST_F(NMRDriver, AtomLimitCountsAllButHydrogen)
{
    auto build = [](int heavy, const char* label, int hydrogens) {
        auto molecule = std::make_unique<TestMolecule>();
        for (int i = 0; i < heavy; ++i)
            molecule->Atom(label);
        for (int i = 0; i < hydrogens; ++i)
            molecule->Atom("H");
        return molecule;
    };
    ExchangeType exchange(7);
    // 555 atoms pass because the 300 hydrogens are not counted; 255 others is the highest count
    // allowed. Deuterium does count.
    EXPECT_NO_THROW(CheckNumAtomsRestriction(build(255, "C", 300).get(), &exchange));
    EXPECT_THROW(CheckNumAtomsRestriction(build(256, "C", 0).get(), &exchange), int);
    EXPECT_THROW(CheckNumAtomsRestriction(build(256, "D", 0).get(), &exchange), int);
    Spinquill::Results results;
    // No data is loaded here, so the atom limit must be reported ahead of missing data.
    EXPECT_EQ(Predict13C(build(256, "C", 0).get(), &results), "Too many atoms!");
}

TEST_F(NMRDriver, MissingDataIsReportedWithTheFileName)
{
    nmrtest::DataFolder folder;
    // The folder is empty. The load only returns false; the file name surfaces at the next
    // prediction.
    EXPECT_FALSE(LoadNMRData(folder.Path(), folder.Path()));
    TestMolecule methane;
    methane.Atom("C");
    Spinquill::Results results;
    EXPECT_EQ(Predict13C(&methane, &results), "Not possible to read 'substrkey.c13'!");
    EXPECT_TRUE(results.shifts.empty());
    EXPECT_EQ(CalcNMR(&methane, 0, &results, 400.0, 1, true, false, 0, 0, 5001, 0.8),
              "Not possible to read 'substrkey.h1'!");
}

TEST(NMRPeakRange, WidthFromCouplings)
{
    ExchangeType exchange(1);
    for (int i = 0; i < 3; ++i)
        exchange.NewAtom();
    exchange.a[0]->atomicNumber = 1;
    exchange.a[0]->nNuclei = 1;
    EXPECT_EQ(CalcPeakRange(&exchange, 0), 0.0);
    exchange.a[1]->atomicNumber = 6;
    exchange.a[1]->nNuclei = 3;
    exchange.a[0]->coupl[0] = {1, "H-C-C-H", 7.0};
    // Coupling times the partner's nuclei, plus 10: 7.0 * 3 + 10 = 31. With no couplings the range
    // is 0, without the 10.
    EXPECT_DOUBLE_EQ(CalcPeakRange(&exchange, 0), 31.0);
    // A diastereotopic methylene adds its geminal coupling.
    exchange.a[2]->atomicNumber = 6;
    exchange.a[2]->nNuclei = 2;
    exchange.a[2]->diaDelta = 0.05;
    exchange.a[2]->coupl[0] = {0, "H-C-C-H", -2.0};
    // The coupling counts by magnitude, so -2.0 to one nucleus adds 2.0; 12.4 is the geminal part.
    EXPECT_DOUBLE_EQ(CalcPeakRange(&exchange, 2), 2.0 + 12.4 + 10.0);
    EXPECT_TRUE(IsDiastereotopicMethylene(exchange.a[2].get()));
}

TEST(NMRDiastereotopic, OffsetByDistance)
{
    ExchangeType exchange(1);
    exchange.NewAtom();
    exchange.NewAtom();
    // Indexed by distance minus one. The offset does not fall steadily: it is zero at 4 and 5, yet
    // 0.0001 at 6.
    const double expected[] = {0.125, 0.05, 0.015, 0.0, 0.0, 0.0001, 0.0};
    for (int d = 1; d <= 7; ++d) {
        AdjustDiastereotopicCH2Shifts(&exchange, 0, -1, d);
        EXPECT_DOUBLE_EQ(exchange.a[0]->diaDelta, expected[d - 1]) << d;
    }
    exchange.a[0]->shift = 2.0;
    exchange.a[1]->shift = 2.0;
    // With a partner index instead of -1, the two shifts move apart by the offset each way, 0.05
    // at distance 2.
    AdjustDiastereotopicCH2Shifts(&exchange, 0, 1, 2);
    EXPECT_DOUBLE_EQ(exchange.a[0]->shift, 2.05);
    EXPECT_DOUBLE_EQ(exchange.a[1]->shift, 1.95);
}
