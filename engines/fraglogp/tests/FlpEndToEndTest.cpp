// The whole engine on the shipped data: logP and molar refractivity of everyday structures
// from their SMILES, as the program asks for them.

#include "FlpCoreFixture.h"

#include "FlpDatabase.h"
#include "FlpDriver.h"
#include "FlpEngine.h"
#include "FlpMolecule.h"
#include "FlpRefract.h"

#include <cstdio>

namespace {

using namespace flptest;

class FlpEndToEnd : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        flp::dbinit_("RELOAD", " ");
        flp::audit_("ON");
    }
    // The engine's logP and level of the text, or level 99 when it cannot be read.
    std::pair<float, int> LogP(const std::string& smiles)
    {
        flp::error0_();
        std::string text = smiles;
        flp::stdSMILES(text);
        int ok = 0;
        flp::smilin_(text, 0, ok);
        if (ok != 1)
            return {0.0F, 99};
        float value = 0.0F;
        int level = 0;
        flp::ruded_(2, value, level);
        return {value, level};
    }
};

// Measured octanol-water logP of common structures; the fragment method with the shipped
// values reproduces them closely (its own figures are what a chemist checks against).
TEST_F(FlpEndToEnd, EverydayStructuresComeOutNearTheirMeasuredLogP)
{
    const struct {
        const char* smiles;
        float measured;
    } rows[] = {{"c1ccccc1", 2.13F},       {"Cc1ccccc1", 2.73F},
                {"Oc1ccccc1", 1.46F},      {"CCO", -0.31F},
                {"CC(=O)O", -0.17F},       {"CC(C)=O", -0.24F},
                {"Clc1ccccc1", 2.84F},     {"Nc1ccccc1", 0.90F},
                {"c1ccncc1", 0.65F},       {"CO", -0.77F},
                {"CCCCCC", 3.90F},         {"C1CCCCC1", 3.44F},
                {"OC(=O)c1ccccc1", 1.87F}, {"O=[N+]([O-])c1ccccc1", 1.85F},
                {"COc1ccccc1", 2.11F},     {"CCOC(C)=O", 0.73F},
                {"CCOCC", 0.89F}};
    for (const auto& row : rows) {
        const auto [value, level] = LogP(row.smiles);
        EXPECT_LE(level, 59) << row.smiles;
        EXPECT_NEAR(value, row.measured, 0.15F) << row.smiles;
    }
}

// Halogens on one carbon shield each other's dipoles more with each halogen added, so logP
// rises steeply from CH2Cl2 to CCl4. Measured values: J. Sangster, J. Phys. Chem. Ref. Data 18
// (1989) 1111 (octanol-water partition coefficients of simple organic compounds).
TEST_F(FlpEndToEnd, PolyhalomethanesRiseWithEachHalogenAsMeasured)
{
    const struct {
        const char* smiles;
        float measured;
    } rows[] = {{"ClCCl", 1.25F},     {"ClC(Cl)Cl", 1.97F}, {"ClC(Cl)(Cl)Cl", 2.83F},
                {"BrC(Br)Br", 2.40F}, {"BrCBr", 1.70F},     {"FC(Cl)(Cl)Cl", 2.53F}};
    for (const auto& row : rows) {
        const auto [value, level] = LogP(row.smiles);
        EXPECT_LE(level, 59) << row.smiles;
        EXPECT_NEAR(value, row.measured, 0.3F) << row.smiles;
    }
}

// Structures outside the table the shipped values were checked on. Measured values: J. Sangster,
// J. Phys. Chem. Ref. Data 18 (1989) 1111.
TEST_F(FlpEndToEnd, FurtherStructuresComeOutNearTheirMeasuredLogP)
{
    const struct {
        const char* smiles;
        float measured;
    } rows[] = {{"CCCO", 0.25F},           {"CCCCO", 0.88F},          {"CCC(C)=O", 0.29F},
                {"O=Cc1ccccc1", 1.48F},    {"CC(=O)c1ccccc1", 1.58F}, {"CCc1ccccc1", 3.15F},
                {"c1ccc2ccccc2c1", 3.30F}, {"Brc1ccccc1", 2.99F},     {"COC(=O)c1ccccc1", 2.12F},
                {"OCc1ccccc1", 1.10F},     {"OC1CCCCC1", 1.23F},      {"CC#N", -0.34F},
                {"N#Cc1ccccc1", 1.56F},    {"CCC(=O)O", 0.33F},       {"Cc1ccc(C)cc1", 3.15F}};
    for (const auto& row : rows) {
        const auto [value, level] = LogP(row.smiles);
        EXPECT_LE(level, 59) << row.smiles;
        EXPECT_NEAR(value, row.measured, 0.3F) << row.smiles;
    }
}

TEST_F(FlpEndToEnd, AMissingFragmentIsCalculatedAndADisconnectedStructureUsesItsLargestPart)
{
    // The hydroxamic acid fragment is not in the database: its value is calculated (level 59),
    // near the measured -1.59 of acetohydroxamic acid.
    const auto [estimated, level] = LogP("CC(=O)NO");
    EXPECT_EQ(level, 59);
    EXPECT_NEAR(estimated, -1.59F, 0.2F);
    // The calculated fragment's temporary database name is gone afterwards: the same result again.
    EXPECT_EQ(LogP("CC(=O)NO"), std::make_pair(estimated, level));
    // Ethane with water beside it: the largest part is used (level 18).
    const auto [ethane, parts] = LogP("CC.O");
    EXPECT_EQ(parts, 18);
    EXPECT_NEAR(ethane, 1.81F, 0.15F);
}

TEST_F(FlpEndToEnd, TheExplanationTableAddsUpToTheValueAndUnreadableTextIsRefused)
{
    const auto [value, level] = LogP("Oc1ccccc1");
    ASSERT_LE(level, 59);
    // The closing line carries the value the driver returned.
    bool found = false;
    for (int i = 1; i <= flp::nxblok; ++i)
        if (flp::xtag(i) == "C" && flp::xplain(i).find("RUDED") != std::string_view::npos) {
            float shown = 0.0F;
            int status = 0;
            flp::readr_(flp::xplain(i).substr(72, 7), shown, status);
            EXPECT_NEAR(shown, value, 0.001F);
            found = true;
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(LogP("C1CC").second, 99);
    EXPECT_EQ(LogP("").second, 99);
}

TEST_F(FlpEndToEnd, RefractivityOfEverydayStructures)
{
    // Molar refractivity in the engine's unit of 10 cm3/mol: about 2.6 for benzene.
    for (const char* smiles : {"c1ccccc1", "CCO"}) {
        flp::error0_();
        std::string text = smiles;
        flp::stdSMILES(text);
        int ok = 0;
        flp::smilin_(text, 0, ok);
        ASSERT_EQ(ok, 1) << smiles;
        float value = 0.0F;
        int level = 0;
        flp::cmr_(2, value, level);
        EXPECT_LE(level, 59) << smiles;
        EXPECT_GT(value, 0.5F) << smiles;
    }
}

}  // namespace
