// The engine on the key files the program ships (made by tools/data/make_nmr_key_files.py):
// predicted 13C and 1H shifts of common small molecules against their textbook shifts in CDCl3
// (H. E. Gottlieb, V. Kotlyar, A. Nudelman, J. Org. Chem. 62 (1997) 7512; for anisole and
// acetophenone E. Pretsch et al., Structure Determination of Organic Compounds, 4th ed. 2009).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "NMRTestKit.h"

using nmrtest::TestMolecule;

namespace {

std::string ShippedFolder()
{
    const std::filesystem::path top =
        (std::filesystem::path(TOLVARINE_TEST_DATA) / ".." / ".." / ".." / "..").lexically_normal();
    return (top / "data" / "share" / "tolvarine" / "SpecialPurpose" / "NMR Data").string() + "/";
}

// A small SMILES reader for the test molecules: atoms C N O S F Cl Br, aromatic c n o, "=" and
// "#", branches and ring digits. Atom ids are the atoms' positions in the text, from 1.
struct Smiles {
    TestMolecule molecule;
    std::vector<int> ids;

    explicit Smiles(const std::string& text)
    {
        std::vector<int> branches;
        std::map<char, std::pair<int, int>> rings;
        int previous = -1, order = 1;
        std::vector<bool> aromatic;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '(') {
                branches.push_back(previous);
            } else if (c == ')') {
                previous = branches.back();
                branches.pop_back();
            } else if (c == '=') {
                order = 2;
            } else if (c == '#') {
                order = 3;
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                auto open = rings.find(c);
                if (open == rings.end()) {
                    rings[c] = {previous, order};
                } else {
                    const int other = open->second.first;
                    const bool both = aromatic[Index(other)] && aromatic[Index(previous)];
                    molecule.Bond(other, previous, both ? 4 : std::max(order, open->second.second));
                    rings.erase(open);
                }
                order = 1;
            } else {
                std::string symbol(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
                if ((c == 'C' && i + 1 < text.size() && text[i + 1] == 'l') ||
                    (c == 'B' && i + 1 < text.size() && text[i + 1] == 'r'))
                    symbol += text[++i];
                const bool isAromatic = std::islower(static_cast<unsigned char>(c)) != 0;
                const int id = molecule.Atom(symbol, static_cast<double>(ids.size()), 0.0);
                ids.push_back(id);
                aromatic.push_back(isAromatic);
                if (previous >= 0)
                    molecule.Bond(previous, id, isAromatic && aromatic[Index(previous)] ? 4 : order);
                previous = id;
                order = 1;
            }
        }
    }
    size_t Index(int id) const
    {
        for (size_t k = 0; k < ids.size(); ++k)
            if (ids[k] == id)
                return k;
        return 0;
    }
};

// A molecule and its textbook shifts: (atom position from 1 in the SMILES, ppm). Positions
// listed as parents are shifts that the key files take as a class's base value (benzene,
// acetone's carbonyl, ...), so they do not count as independent checks.
struct Case {
    const char* name;
    const char* smiles;
    std::vector<std::pair<int, double>> carbon;
    std::vector<std::pair<int, double>> proton;
    std::vector<int> carbonParents = {};
    std::vector<int> protonParents = {};
};

// Carbon-bound protons only: OH and NH shifts follow concentration and water content.
const Case kCases[] = {
    {"ethanol", "CCO", {{1, 18.4}, {2, 58.3}}, {{1, 1.25}, {2, 3.72}}},
    {"methanol", "CO", {{1, 50.4}}, {{1, 3.49}}},
    {"2-propanol", "CC(C)O", {{1, 25.1}, {2, 64.5}}, {{1, 1.22}, {2, 4.04}}},
    {"diethyl ether", "CCOCC", {{1, 15.2}, {2, 65.9}}, {{1, 1.21}, {2, 3.48}}},
    {"acetone", "CC(C)=O", {{1, 30.9}, {2, 207.1}}, {{1, 2.17}}, {2}},
    {"acetic acid", "CC(=O)O", {{1, 20.8}, {2, 176.0}}, {{1, 2.10}}, {2}},
    {"ethyl acetate",
     "CC(=O)OCC",
     {{1, 21.0}, {2, 171.4}, {5, 60.5}, {6, 14.2}},
     {{1, 2.05}, {5, 4.12}, {6, 1.26}},
     {2}},
    {"acetonitrile", "CC#N", {{1, 1.9}, {2, 116.4}}, {{1, 2.10}}, {2}},
    {"hexane", "CCCCCC", {{1, 14.1}, {2, 22.7}, {3, 31.6}}, {{1, 0.88}, {2, 1.26}}},
    {"cyclohexane", "C1CCCCC1", {{1, 26.9}}, {{1, 1.43}}, {1}, {1}},
    {"benzene", "c1ccccc1", {{1, 128.4}}, {{1, 7.36}}, {1}, {1}},
    {"toluene",
     "Cc1ccccc1",
     {{1, 21.5}, {2, 137.9}, {3, 129.1}, {4, 128.3}, {5, 125.3}},
     {{1, 2.36}, {3, 7.17}, {4, 7.25}, {5, 7.17}}},
    {"anisole",
     "COc1ccccc1",
     {{1, 55.1}, {3, 159.6}, {4, 113.9}, {5, 129.5}, {6, 120.7}},
     {{1, 3.80}, {4, 6.90}, {5, 7.29}, {6, 6.94}}},
    {"acetophenone",
     "CC(=O)c1ccccc1",
     {{1, 26.6}, {2, 198.1}, {4, 137.1}, {5, 128.3}, {6, 128.6}, {7, 133.1}},
     {{1, 2.61}, {5, 7.96}, {6, 7.46}, {7, 7.56}},
     {2}},
    {"pyridine",
     "n1ccccc1",
     {{2, 149.9}, {3, 123.8}, {4, 136.0}},
     {{2, 8.62}, {3, 7.29}, {4, 7.68}},
     {2, 3, 4},
     {2, 3, 4}},
    // Beyond the fifteen: two substituents on one ring, branching, nitrogen and chlorine.
    {"2-butanone", "CC(=O)CC", {{1, 29.5}, {2, 209.6}, {4, 36.9}, {5, 7.9}}, {{1, 2.14}, {4, 2.45}, {5, 1.06}}},
    {"p-xylene", "Cc1ccc(C)cc1", {{1, 21.0}, {2, 134.7}, {3, 129.1}}, {{1, 2.30}, {3, 7.07}}},
    {"tert-butanol", "CC(C)(C)O", {{1, 31.3}, {2, 69.2}}, {{1, 1.28}}},
    {"triethylamine", "CCN(CC)CC", {{1, 11.6}, {2, 46.3}}, {{1, 1.03}, {2, 2.53}}},
    {"1,2-dichloroethane", "ClCCCl", {{2, 43.5}}, {{2, 3.73}}},
};

class NMRShippedData : public ::testing::Test {
protected:
    void SetUp() override
    {
        nmrtest::ResetEngine();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        loaded = LoadNMRData(ShippedFolder(), ShippedFolder());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override { nmrtest::ResetEngine(); }

    // The predicted shift of each listed atom, NAN where the engine gave none.
    std::vector<double> Predict(const Case& c, int nucleus, const std::vector<std::pair<int, double>>& atoms,
                                std::string& status)
    {
        Smiles smiles(c.smiles);
        Spinquill::Results results;
        status = CalcNMR(&smiles.molecule, nucleus, &results, 400.0, 0, true, false, 0.0, 0.0, 2001, 1.0);
        std::vector<double> found;
        for (const auto& [position, expected] : atoms) {
            auto at = results.shifts.find(smiles.ids[position - 1]);
            found.push_back(at == results.shifts.end() || std::fabs(at->second.shift1) > 999 ? NAN : at->second.shift1);
        }
        return found;
    }

    bool loaded = false;
};

}  // namespace

TEST_F(NMRShippedData, TheSevenKeyFilesShipAndLoad)
{
    EXPECT_TRUE(HasNMRDataFiles(ShippedFolder()));
    EXPECT_TRUE(loaded);
}

// Mean absolute errors over the table; each shift within a bound that marks a broken table
// rather than the method's own spread (additivity misses short chains by a few ppm).
TEST_F(NMRShippedData, CommonMoleculesComeOutNearTheirTextbookShifts)
{
    ASSERT_TRUE(loaded);
    for (const int nucleus : {1, 0}) {
        const bool carbon = nucleus == 1;
        double sum = 0, independentSum = 0;
        int count = 0, independent = 0;
        for (const Case& c : kCases) {
            const auto& atoms = carbon ? c.carbon : c.proton;
            std::string status;
            const std::vector<double> found = Predict(c, nucleus, atoms, status);
            EXPECT_EQ(status, "") << c.name;
            for (size_t k = 0; k < atoms.size(); ++k) {
                ASSERT_FALSE(std::isnan(found[k])) << c.name << " atom " << atoms[k].first;
                const double error = std::fabs(found[k] - atoms[k].second);
                std::printf("%-3s %-14s %2d %8.2f %8.2f\n", carbon ? "13C" : "1H", c.name, atoms[k].first, found[k],
                            atoms[k].second);
                EXPECT_LE(error, carbon ? 6.0 : 0.5)
                    << c.name << " atom " << atoms[k].first << ": " << found[k] << " for " << atoms[k].second;
                sum += error;
                ++count;
                const auto& parents = carbon ? c.carbonParents : c.protonParents;
                if (std::find(parents.begin(), parents.end(), atoms[k].first) == parents.end()) {
                    independentSum += error;
                    ++independent;
                }
            }
        }
        const double mae = sum / count, independentMae = independentSum / independent;
        std::printf("%s: mean absolute error %.2f ppm over %d shifts, %.2f over the %d that set no base value\n",
                    carbon ? "13C" : "1H", mae, count, independentMae, independent);
        EXPECT_LT(independentMae, carbon ? 4.0 : 0.3);
    }
}

TEST_F(NMRShippedData, TheSolventSetsDifferInTheExchangeableProtons)
{
    // Ethanol's hydroxy proton: about 1.3 ppm in CDCl3 and 4.3 in DMSO-d6; its methylene the
    // same in both sets. Solvent index 1 is DMSO; 0 goes back to CDCl3.
    ASSERT_TRUE(loaded);
    auto hydroxyAndMethylene = [](int solvent) {
        Smiles ethanol("CCO");
        Spinquill::Results results;
        EXPECT_EQ(CalcNMR(&ethanol.molecule, 0, &results, 400.0, solvent, true, false, 0.0, 0.0, 2001, 1.0), "");
        return std::make_pair(results.shifts[ethanol.ids[2]].shift1, results.shifts[ethanol.ids[1]].shift1);
    };
    const auto dmso = hydroxyAndMethylene(1);
    const auto chloroform = hydroxyAndMethylene(0);
    EXPECT_NEAR(chloroform.first, 1.3, 0.01);
    EXPECT_NEAR(dmso.first, 4.3, 0.01);
    EXPECT_DOUBLE_EQ(dmso.second, chloroform.second);
}

TEST_F(NMRShippedData, TheCouplingTableGivesTheEthylGroupItsSplitting)
{
    // Ethyl acetate: the O-CH2 couples with its methyl by 7.0 Hz, a quartet 3 x 7 Hz wide (plus
    // the 10 Hz the peak list adds); the acetyl methyl has no partner and no peak.
    ASSERT_TRUE(loaded);
    Smiles ester("CC(=O)OCC");
    Spinquill::Results results;
    ASSERT_EQ(CalcNMR(&ester.molecule, 0, &results, 400.0, 0, true, false, 0.0, 0.0, 4001, 1.0), "");
    ASSERT_NE(results.plot, nullptr);
    std::map<int, double> ranges;
    for (int k = 0; k < results.plot->nPeaks; ++k)
        ranges[results.plot->peakIds[k]] = results.plot->peakRanges[k];
    EXPECT_DOUBLE_EQ(ranges[ester.ids[4]], 7.0 * 3 + 10);
    EXPECT_DOUBLE_EQ(ranges[ester.ids[5]], 7.0 * 2 + 10);
    EXPECT_EQ(ranges.count(ester.ids[0]), 0u);
}
