// Iodine between two halogens as a dihalo-lambda3-iodanyl radical, alone and drawn beside a
// cation (the iodine halide salts with the anion's charge left off), which is named as an adduct.

#include "snTestKit.h"

namespace {

using SNIodineAndPhosphorusWordsTest = snkit::AssembledNames;

TEST_F(SNIodineAndPhosphorusWordsTest, DihaloIodanylRadicalAloneAndBesideACation)
{
    StructureToName_GetConfig()->symbolFontMarkup = false;
    const snkit::NameCase cases[] = {
        {"Cl[I]Cl", "dichloro-lambda3-iodanyl"},
        {"Br[I]Br", "dibromo-lambda3-iodanyl"},
        {"C[N+]1=CC=CC=C1.Cl[I]Cl", "1-methylpyridin-1-ium compound with dichloro-lambda3-iodanyl (1:1)"},
        {"Cl[I]Cl.ClC(C[N+]1=CC=CC=C1)C2=CC=CC=C2",
         "1-(2-chloro-2-phenylethyl)pyridin-1-ium compound with dichloro-lambda3-iodanyl (1:1)"},
    };
    Expect(cases);
    ExpectReadBack({"Cl[I]Cl", "C[N+]1=CC=CC=C1.Cl[I]Cl", "C[N+]1=CC2=C(C=CC=C2)C=C1.Cl[I]Cl"});
    // Two cations, a halogen beside a carbon group, an anion beside the radical and a labelled
    // chlorine are not taken as this pair.
    for (const char* smiles :
         {"C[N+]1=CC=CC=C1.C[N+]1=CC=CC=C1.Cl[I]Cl", "c1ccccc1[I]Cl", "[Cl-].Cl[I]Cl", "C[N+]1=CC=CC=C1.[37Cl][I]Cl"})
        EXPECT_EQ(Name(smiles).find("compound with dichloro"), std::string::npos) << smiles << " as " << Name(smiles);
    StructureToName_GetConfig()->symbolFontMarkup = true;
}

}  // namespace
