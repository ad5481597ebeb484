// Lone metal parents with their ligands as prefixes, and their salts; fused ring systems and
// small kinds of structures the general assembly did not reach.

#include "snTestKit.h"

namespace {

class SNFusedAndSmallKindsTest : public snkit::AssembledNames { };

TEST_F(SNFusedAndSmallKindsTest, LoneMetalIsTheParentOfItsLigands)
{
    const snkit::NameCase cases[] = {
        {"N[Co](N)(N)(N)(N)N", "hexaaminocobalt"},
        {"N[Cu](N)(N)N", "tetraaminocopper"},
        {"N[Co](N)(N)(N)([N+]([O-])=O)[N+]([O-])=O", "tetraaminodinitrocobalt"},
        {"N[Cr](N)(SC#N)(SC#N)(SC#N)SC#N", "diaminotetrathiocyanatochromium"},
        // The halide leaves the metal as an ion: the cation carries the charge it gave.
        {"N[Co](N)(N)(N)(N)Cl", "pentaaminocobalt(1+) chloride"},
        {"N[Co+](N)(N)(N)N", "pentaaminocobalt(1+)"},
    };
    Expect(cases);
    ExpectReadBack({"N[Co](N)(N)(N)(N)N", "N[Co](N)(N)(N)([N+]([O-])=O)[N+]([O-])=O", "N[Cr](N)(SC#N)(SC#N)(SC#N)SC#N",
                    "N[Co+](N)(N)(N)N.[Cl-]", "N[Co+](N)(N)(N)N"});
}

TEST_F(SNFusedAndSmallKindsTest, MetalsOutsideTheLoneParentFormKeepTheirRefusals)
{
    // A metal on carbon is organometallic; two metals, or a metal in a ring, are complexes.
    EXPECT_EQ(Name("C[Co](N)(N)N"), snkit::Failure("Unable to name organometallic compounds; failed"));
    EXPECT_EQ(Name("N[Co](N)N[Ni](N)N"),
              snkit::Failure("This structure cannot be named yet: cobalt bound in this way"));
    EXPECT_EQ(Name("C1CN[Co]N1"), snkit::Failure("Unsupported inorganic complex; failed"));
    // Tin and germanium name hydride parents of their own, which these ligands do not take.
    for (const char* smiles : {"N[Sn](N)(N)N", "N[Ge](N)(N)N"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0U) << smiles;
    // A complex cation in a salt whose charges do not balance has no name of this form.
    EXPECT_EQ(Name("N[Co+3](N)(N)(N)(N)N.[O-][N+]([O-])=O").rfind("%Failure%", 0), 0U);
}

TEST_F(SNFusedAndSmallKindsTest, AlkoxyGroupsOnASilaneAreItsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"CCO[Si](OCC)(OCC)OCC", "tetraethoxysilane"},
        {"CO[Si](C)(C)C", "methoxytrimethylsilane"},
        {"CO[Si](C)(C)CCC(O)=O", "3-(methoxydimethylsilyl)propanoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CCO[Si](OCC)(OCC)OCC", "CCO[Si](C)(C)OCC", "CO[Si](C)(C)CCC(O)=O"});
}

TEST_F(SNFusedAndSmallKindsTest, HydroxyOnARingNitrogenIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        {"ON1C(=O)NC2=C(C=CC=C2)C1=O", "3-hydroxyquinazoline-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"ON1C(=O)C2=C(C=CC=C2)C1=O", "2-hydroxyisoindoline-1,3-dione"},
        {"ON1C(=O)CCC1=O", "1-hydroxypyrrolidine-2,5-dione"},
    };
    Expect(cases);
    ExpectReadBack({"ON1C(=O)NC2=C(C=CC=C2)C1=O", "ON1C(=O)C2=C(C=CC=C2)C1=O", "ON1C(=O)CCC1=O"});
}

TEST_F(SNFusedAndSmallKindsTest, EveryRingSulfurAlikeOxidizedCitesEachOxide)
{
    const snkit::NameCase cases[] = {
        {"O=S1(=O)CS(=O)(=O)CS(=O)(=O)C1", "1,3,5-trithiane 1,1,3,3,5,5-hexaoxide"},
        {"O=S1(=O)CCS(=O)(=O)CC1", "1,4-dithiane 1,1,4,4-tetraoxide"},
        {"O=S1C2=CC=CC=C2S(=O)C2=CC=CC=C12", "thianthrene 5,10-dioxide"},
        {"O=S1(=O)CCCC1", "thiolane 1,1-dioxide"},
        // A ring sulfur left bare: the oxidised one takes the lower locant the numbering leaves.
        {"O=S1CCSCC1", "1,4-dithiane 1-oxide"},
    };
    Expect(cases);
    ExpectReadBack({"O=S1(=O)CS(=O)(=O)CS(=O)(=O)C1", "O=S1C2=CC=CC=C2S(=O)C2=CC=CC=C12"});
    // Sulfurs oxidized unlike would leave the oxide term's numbering open: they take oxo
    // prefixes with their bonding numbers, the higher one first, however the ring is drawn.
    for (const char* smiles : {"O=S1CCS(=O)(=O)CC1", "O=S1(=O)CCS(=O)CC1", "C1CS(=O)CCS1(=O)=O"})
        EXPECT_EQ(WithoutMarks(Name(smiles)),
                  "1,1,4-trioxo-1\xce\xbb"
                  "6,4\xce\xbb"
                  "4-dithiane")
            << smiles;
    ExpectReadBack({"O=S1CCS(=O)(=O)CC1", "CC1CS(=O)(=O)CCS1=O"});
}

TEST_F(SNFusedAndSmallKindsTest, KetonesInPairsOnABridgedFusedParentAreItsSuffix)
{
    const snkit::NameCase cases[] = {
        {"O=C1OC(=O)C2C3CC(C=C3)C12", "3a,4,7,7a-tetrahydro-4,7-methano-2-benzofuran-1,3-dione"},
        {"O=C1OC(=O)C2C3CCC(C=C3)C12", "3a,4,7,7a-tetrahydro-4,7-ethano-2-benzofuran-1,3-dione"},
        {"O=C1OC(=O)C2C3OC(C=C3)C12", "3a,4,7,7a-tetrahydro-4,7-epoxy-2-benzofuran-1,3-dione"},
        {"O=C1OC(=O)C2C3CC(CC3)C12", "hexahydro-4,7-methano-2-benzofuran-1,3-dione"},
        {"O=C1C=CC(=O)C2C3CC(C=C3)C12", "1,4,4a,8a-tetrahydro-1,4-methanonaphthalene-5,8-dione"},
        {"O=C1C2=C(C=CC=C2)C(=O)C3=C1C4C5=C(C=CC=C5)C3C6=C4C=CC=C6",
         "5,12-dihydro-5,12-[1,2]benzenotetracene-6,11-dione"},
    };
    Expect(cases);
    ExpectReadBack({"O=C1OC(=O)C2C3CC(C=C3)C12", "O=C1C=CC(=O)C2C3CC(C=C3)C12",
                    "O=C1C2=C(C=CC=C2)C(=O)C3=C1C4C5=C(C=CC=C5)C3C6=C4C=CC=C6"});
    // As oxo prefixes beside a senior group the ketone positions belong to the hydro parent; an
    // imide's ketone takes the indicated hydrogen, its nitrogen the other ketone's added hydrogen.
    const snkit::NameCase more[] = {
        {"O=C1C=CC(=O)C2C3CC(C(O)=O)(C=C3)C12",
         "5,8-dioxo-1,4,4a,5,8,8a-hexahydro-1,4-methanonaphthalene-1-carboxylic acid"},
        {"O=C1NC(=O)C2C3CC(C=C3)C12", "3a,4,7,7a-tetrahydro-1<i>H</i>-4,7-methanoisoindole-1,3(2<i>H</i>)-dione"},
    };
    ExpectNamesReadBack(more);
}

TEST_F(SNFusedAndSmallKindsTest, ACarbonBetweenTwoRingOxygensTakesNoIndicatedHydrogen)
{
    const snkit::NameCase cases[] = {
        {"CC1=CC(=O)OC(C)(C)O1", "2,2,6-trimethyl-4<i>H</i>-1,3-dioxin-4-one"},
        {"C1=COCOC1", "4<i>H</i>-1,3-dioxine"},
        // Alone the carbon between the oxygens still takes it.
        {"C1=COCO1", "2<i>H</i>-1,3-dioxole"},
    };
    Expect(cases);
    ExpectReadBack({"CC1=CC(=O)OC(C)(C)O1", "C1=COCOC1"});
}

TEST_F(SNFusedAndSmallKindsTest, OxoOnAnArsaneParentIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        {"NC1=CC(=CC=C1O)[As]=O", "2-amino-4-(oxoarsanyl)phenol"},
        {"O=[As]C1=CC=CC=C1", "oxo(phenyl)arsane"},
    };
    Expect(cases);
    ExpectReadBack({"NC1=CC(=CC=C1O)[As]=O", "O=[As]C1=CC=CC=C1", "NC(=O)CNCC1=CC=C(C=C1)[As]=O"});
}

TEST_F(SNFusedAndSmallKindsTest, AMonocycleCationInASubstituentCitesItsCharge)
{
    const snkit::NameCase cases[] = {
        {"C[N+]1=C(C[N+]2=CC=CC=C2)C=CC=C1", "1-methyl-2-((pyridin-1-ium-1-yl)methyl)pyridin-1-ium"},
        {"C[N+]1(CCC[CH]1C2=C[N+](=CC=C2)CC3=CC(=C(Cl)C=C3)Cl)CC4=CC(=C(Cl)C=C4)Cl",
         "1-(3,4-dichlorobenzyl)-3-(1-(3,4-dichlorobenzyl)-1-methylpyrrolidin-1-ium-2-yl)pyridin-1-ium"},
        // Inner salts keep their prefixes, fused ones among them.
        {"[O-]C(=O)C[n+]1ccccc1", "2-(pyridin-1-ium-1-yl)ethanoate"},
        {"[O-]C(=O)C[n+]1cccc2ccccc12", "2-(quinolin-1-ium-1-yl)ethanoate"},
        // The senior cation is the parent, the other the prefix.
        {"C[N+]1=CC=CC=C1C[N+]1=CC=CC2=CC=CC=C12", "1-((1-methylpyridin-1-ium-2-yl)methyl)quinolin-1-ium"},
    };
    Expect(cases);
    ExpectReadBack({"C[N+]1=C(C[N+]2=CC=CC=C2)C=CC=C1",
                    "C[N+]1(CCC[CH]1C2=C[N+](=CC=C2)CC3=CC(=C(Cl)C=C3)Cl)CC4=CC(=C(Cl)C=C4)Cl"});
}

}  // namespace
