/*
 * Checks the report text and result tables that Spinquill::Results builds from hand-filled
 * ExchangeType objects. A test adds its atoms, adjusts further fields through the returned
 * references, and only then calls FillValues, which produces the text and the tables together. The
 * expected strings include their padding, so a change in rounding or column width fails here. The
 * engine is reset around each test because settings such as solvent and frequency live in a shared
 * ResourceManager instance.
 */
#include <gtest/gtest.h>

#include "NMRExchange.h"
#include "NMRTestKit.h"

namespace {

class NMRResultsText : public ::testing::Test {
protected:
    void SetUp() override { nmrtest::ResetEngine(); }
    void TearDown() override { nmrtest::ResetEngine(); }

    // The reference is to the atom itself, not to its slot in exchange.a, so a caller can still
    // fill in one atom after adding the next.
    AtomExchangeType& Add(ExchangeType& exchange, int id, const char* label, int nNuclei, double shift, int quality)
    {
        AtomExchangeType& atom = *exchange.a[exchange.NewAtom()];
        atom.id = id;
        atom.s = label;
        atom.nNuclei = nNuclei;
        atom.shift = shift;
        atom.quality = quality;
        // A short marker that shows where the atom's own protocol text lands in the report.
        atom.protocol = "<p>";
        return atom;
    }
};

}  // namespace

TEST_F(NMRResultsText, CarbonProtocol)
{
    ExchangeType exchange(7);
    Add(exchange, 4, "C", 1, 128.46, 0).nH = 1;
    // With no nuclei to observe, the oxygen must produce neither a report line nor an entry in
    // shifts.
    Add(exchange, 5, "O", 0, 5000, 0);
    Add(exchange, 6, "C", 1, 30.0, 1).nH = 3;
    Spinquill::Results results;
    results.FillValues(&exchange, 3, 7);
    // Quality sets the precision: 128.46 at quality 0 becomes 128.5, while 30.0 at quality 1 loses
    // its decimals.
    EXPECT_EQ(results.protocolText,
              "Protocol of the C-13 NMR Prediction: (Lib=S)\n"
              "\n\nNode     Shift    Base + Inc.   Comment (ppm rel. to TMS)\n"
              "\nCH  128.5     <p>"
              "\nCH3 30        <p>");
    // The size is tested before the lookups, since indexing a map with a missing key would add an
    // entry.
    ASSERT_EQ(results.shifts.size(), 2u);
    EXPECT_DOUBLE_EQ(results.shifts[4].shift1, 128.46);
    EXPECT_EQ(results.shifts[4].shift2, 5000.0);
    EXPECT_EQ(results.shifts[6].quality, 1);
    EXPECT_TRUE(results.sproutedAtoms.empty());
    EXPECT_EQ(results.plot->nPoints, 0);
    EXPECT_EQ(results.plot->nPeaks, 0);
}

TEST_F(NMRResultsText, ProtonProtocolAndCouplingTable)
{
    auto& resources = Spinquill::ResourceManager::GetInstance();
    resources.useSystemData = false;
    resources.useUserData = true;
    resources.solventSet = 1;
    resources.frequency = 400.0;
    ExchangeType exchange(1);
    AtomExchangeType& methyl = Add(exchange, 1, "C", 3, 1.234, 0);
    methyl.nH = 3;
    AtomExchangeType& methylene = Add(exchange, 2, "C", 2, 2.0, 1);
    methylene.nH = 2;
    // Half the distance between the two shifts: 2.0 plus and minus 0.125 gives 2.125 and 1.875,
    // printed as 2.1;1.9 at quality 1.
    methylene.diaDelta = 0.125;
    // Partner 1 is a zero-based index and appears as 2 in the table; 7.04 is rounded to 7.0.
    methyl.coupl[0] = {1, "H-C-C-H", 7.04};
    Add(exchange, 3, "OH", 1, 2.5, 4);
    AtomExchangeType& added = Add(exchange, 9, "H", 1, 7.26, 0);
    added.neighbors = {1};
    added.x = 1.5;
    added.y = 2.5;
    added.z = 0.0;
    Spinquill::Results results;
    // Four atoms against a count of 3 make the last one sprouted. Position decides, not id: the
    // carbon test passes ids 4 to 6 with the same count and gets none.
    results.FillValues(&exchange, 3, 1);
    const std::string expected = "Protocol of the H-1 NMR Prediction (Lib=-U Solvent=DMSO 400 MHz):\n"
                                 "\n\nNode     Shift    Base + Inc.   Comment (ppm rel. to TMS)\n"
                                 "\nCH3 1.23      <p>"
                                 "\nCH2 2.1;1.9   <p>"
                                 "\nOH  ?         <p>"
                                 "\nH   7.26      <p>"
                                 "\n\n1H NMR Coupling Constant Prediction\n\n"
                                 "shift   atom index  coupling partner, constant and vector\n\n"
                                 "1.23\t       1\n"
                                 "\t                   2\t  7.0\t\tH-C-C-H\n"
                                 "2.0\t       2 diastereotopic\t-12.4\t\tH-C-H\n"
                                 "0\t       3\n"
                                 "7.26\t       9\n";
    EXPECT_EQ(results.protocolText, expected);
    EXPECT_DOUBLE_EQ(results.shifts[2].shift1, 2.125);
    EXPECT_DOUBLE_EQ(results.shifts[2].shift2, 1.875);
    EXPECT_EQ(results.shifts[3].quality, 0);
    ASSERT_EQ(results.sproutedAtoms.size(), 1u);
    EXPECT_EQ(results.sproutedAtoms.front().id, 9);
    EXPECT_EQ(results.sproutedAtoms.front().base, 2);
    EXPECT_EQ(results.sproutedAtoms.front().loc.x, 1.5);

    // Quality 0 keeps two decimals on both sides of a diastereotopic pair.
    ExchangeType pair(1);
    AtomExchangeType& ch2 = Add(pair, 1, "C", 2, 2.40, 0);
    ch2.nH = 2;
    ch2.diaDelta = 0.05;
    results.CreateProtocol(&pair, 1);
    EXPECT_NE(results.protocolText.find("\nCH2 2.45;2.35 <p>"), std::string::npos);
}

TEST_F(NMRResultsText, NoObservedNuclei)
{
    ExchangeType exchange(1);
    Add(exchange, 1, "O", 0, 5000, 0);
    Spinquill::Results results;
    results.FillValues(&exchange, 1, 1);
    // Comparison starts after the heading line, so the library and solvent settings printed there
    // don't matter.
    EXPECT_EQ(results.protocolText.substr(results.protocolText.find(":\n") + 2),
              "\n\nNo such nuclei found in structure.\n"
              "\n\n1H NMR Coupling Constant Prediction\n\n"
              "shift   atom index  coupling partner, constant and vector\n\n");
    EXPECT_TRUE(results.shifts.empty());
}
