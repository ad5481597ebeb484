// Oximes of ketones whose two sides are alike but for their configuration, and descriptors that
// must stand at the same words whatever order the atoms are drawn in.

#include "snTestKit.h"

namespace {

class SNOximeStereoRoundEightTest : public snkit::AssembledNames { };

// The C=N of a meso ketone's oxime is a stereo unit (its two forms are enantiomers), ranked
// only by the R and S of its two sides: its letter stands at the carbon's locant, where the
// reader ranks it by the full rules ("(1R,3E,5S)"); bare, it would read back to no structure.
// Drawn without its C=N, or with sides unlike in constitution, the oxime names as before.
TEST_F(SNOximeStereoRoundEightTest, OximesRankedOnlyByTheSidesConfigurationCiteTheirLetterAtItsLocant)
{
    const snkit::NameCase cases[] = {
        {"O/N=C1/C[C@H]2CCC[C@@H](C1)N2", "(1<i>R</i>,3<i>E</i>,5<i>S</i>)-9-azabicyclo[3.3.1]nonan-3-one oxime"},
        {"O/N=C1\\C[C@H]2CCC[C@@H](C1)N2", "(1<i>R</i>,3<i>Z</i>,5<i>S</i>)-9-azabicyclo[3.3.1]nonan-3-one oxime"},
        {"C[C@H]1CCC[C@@H](C)/C1=N/O", "(1<i>E</i>,2<i>R</i>,6<i>S</i>)-2,6-dimethylcyclohexan-1-one oxime"},
        {"C[C@H]1CCC[C@@H](C)/C1=N\\OC",
         "(1<i>Z</i>,2<i>R</i>,6<i>S</i>)-2,6-dimethylcyclohexan-1-one <i>O</i>-methyl oxime"},
        {"O=C(Nc1ccccc1)O/N=C1\\C[C@H]2CCC[C@@H](C1)N2Cc1ccccc1",
         "(1<i>R</i>,3<i>Z</i>,5<i>S</i>)-9-(phenylmethyl)-9-azabicyclo[3.3.1]nonan-3-one <i>O</i>-(phenylcarbamoyl) "
         "oxime"},
        {"ON=C1C[C@H]2CCC[C@@H](C1)N2", "(1<i>R</i>,5<i>S</i>)-9-azabicyclo[3.3.1]nonan-3-one oxime"},
        {"C[C@H]1CCC[C@H](C)/C1=N/O", "(2<i>S</i>,6<i>S</i>)-2,6-dimethylcyclohexan-1-one oxime"},
        {"CC1(C)[C@@H]2CC[C@@]1(C)/C(=N\\O)C2",
         "(1<i>R</i>,4<i>R</i>,<i>Z</i>)-1,7,7-trimethylbicyclo[2.2.1]heptan-2-one oxime"},
    };
    ExpectNamesReadBack(cases);
}

// The same holds for the other double bonds the substitutive names cite: an imine, a
// hydrazinylidene group and an alkylidene on a meso ring cite their letter at its locant. Roads
// that would cite it bare (a semicarbazone, an ylideneamino ester) still refuse.
TEST_F(SNOximeStereoRoundEightTest, DoubleBondsRankedOnlyByTheSidesConfigurationCiteTheirLetterAtItsLocant)
{
    const snkit::NameCase cases[] = {
        {"C/N=C1/C[C@H]2CCC[C@@H](C1)N2C",
         "(1<i>R</i>,3<i>E</i>,5<i>S</i>)-<i>N</i>,9-dimethyl-9-azabicyclo[3.3.1]nonan-3-imine"},
        {"CN/N=C1/C[C@H]2CCC[C@@H](C1)N2C",
         "(1<i>R</i>,3<i>E</i>,5<i>S</i>)-9-methyl-3-(2-methylhydrazinylidene)-9-azabicyclo[3.3.1]nonane"},
        {"C[C@H]1CCC[C@@H](C)/C1=C/C", "(1<i>R</i>,2<i>E</i>,3<i>S</i>)-2-ethylidene-1,3-dimethylcyclohexane"},
        {"C[C@@H]1C/C(=N\\Nc2ccccc2)C[C@H](C)C1",
         "(1<i>E</i>)-1-((3<i>R</i>,5<i>S</i>)-3,5-dimethylcyclohexylidene)-2-phenylhydrazine"},
        {"C[C@H]1CCC[C@@H](CC)/C1=C/C", "(1<i>R</i>,2<i>E</i>,3<i>S</i>)-1-ethyl-2-ethylidene-3-methylcyclohexane"},
        {"CN1[C@@H]2CCC[C@H]1CC(=NNC(N)=O)C2",
         "1-((1<i>R</i>,5<i>S</i>)-9-methyl-9-azabicyclo[3.3.1]nonan-3-ylidene)semicarbazide"},
    };
    ExpectNamesReadBack(cases);
    const std::string refusal = snkit::Failure(
        "This structure cannot be named yet: a double bond's E or Z ranked only by the configuration of an end's "
        "two alike sides");
    for (const char* smiles :
         {"CN1[C@@H]2CCC[C@H]1C/C(=N/NC(N)=O)C2", "CN1[C@@H]2CC[C@H]1C/C(=N/OC(=O)c1cccc3ccccc13)C2"})
        EXPECT_EQ(Name(smiles), refusal) << smiles;
}

// A hindered biaryl axis drawn without configuration is reported at one of its ends in some atom
// orders and at neither in others; counted alike, the amide's two descriptors stand at their
// words in every order (cited in front without locants they would not read back).
TEST_F(SNOximeStereoRoundEightTest, DescriptorsBesideAHinderedAxisStandAtTheirWordsInEveryOrder)
{
    const char* const name =
        "3-(2-amino-3-cyano-1<i>H</i>-pyrrolo[2,3-<i>b</i>]quinoxalin-1-yl)-4-methyl-<i>N</i>-(3-((<i>E</"
        "i>)-((<i>S</i>)-2-(methylamino)propylidene)amino)-5-(trifluoromethyl)phenyl)benzamide";
    const snkit::NameCase cases[] = {
        {"CN[C@@H](C)/C=N/c1cc(NC(=O)c2ccc(C)c(-n3c(N)c(C#N)c4nc5ccccc5nc43)c2)cc(C(F)(F)F)c1", name},
        {"c12ccccc2nc2c(c(N)n(c2n1)-c1cc(ccc1C)C(Nc1cc(cc(C(F)(F)F)c1)/N=C/[C@@H](NC)C)=O)C#N", name},
    };
    ExpectNamesReadBack(cases);
    // Without the axis the two descriptors are cited in front, in either order.
    EXPECT_EQ(Name("CN[C@@H](C)/C=N/c1ccc(NC(=O)C)cc1"), Name("CC(=O)Nc1ccc(cc1)/N=C/[C@@H](NC)C"));
}

// Other imines beside the oximes: an acyl group's imine is an amide, which outranks them; an
// imine of a ring carbon or of a chain carbon without other heteroatoms and an oxime ether
// holding the parent are prefixes of the carbonyl copy, the oximes its principal groups.
TEST_F(SNOximeStereoRoundEightTest, OximesBesideOtherImines)
{
    const snkit::NameCase cases[] = {
        {"CC(C)=NOC1CCC(=NO)CC1", "4-(((propan-2-ylidene)amino)oxy)cyclohexan-1-one oxime"},
        {"ON=Cc1ccc(ON=C2CCCC2)cc1", "4-((cyclopentylideneamino)oxy)benzaldehyde oxime"},
        {"C=CCN=c1scc(-c2ccc(C=NO)cc2)n1C",
         "4-(3-methyl-2-((prop-2-en-1-yl)imino)-2,3-dihydrothiazol-4-yl)benzaldehyde oxime"},
        {"CC(=O)N=C1NC(=O)C(Cc2ccc3c(c2)CCCC3=NO)S1",
         "<i>N</i>-(5-((5-(hydroxyimino)-5,6,7,8-tetrahydronaphthalen-2-yl)methyl)-4-oxothiazolidin-2-ylidene)"
         "acetamide"},
    };
    ExpectNamesReadBack(cases);
    // An open-chain acid derivative (a hydroxamic acid, an amidoxime) outranks the oximes, which
    // are its hydroxyimino prefixes; an acyl group on a ring nitrogen is a ketone's and does not.
    const snkit::NameCase senior[] = {
        {"CC(=NO)c1ccc(C(=O)NO)cc1", "<i>N</i>-hydroxy-4-(1-(hydroxyimino)ethyl)benzamide"},
        {"CC(=NO)c1ccc(C(N)=NO)cc1", "<i>N</i>'-hydroxy-4-(1-(hydroxyimino)ethyl)benzene-1-carboximidamide"},
        {"CN=C(N)c1ccc(C=NO)cc1", "4-((hydroxyimino)methyl)-<i>N</i>'-methylbenzene-1-carboximidamide"},
        {"ON=C1CCC(OCCC(=O)n2ccnc2)CC1", "4-(3-(1<i>H</i>-imidazol-1-yl)-3-oxopropoxy)cyclohexan-1-one oxime"},
    };
    ExpectNamesReadBack(senior);
    // Imines of chain carbons that hold no other heteroatom, bare ring imines and isocyanates
    // are prefixes as well; the ketone beside a hydroximoyl halide keeps its road with centres left open.
    const snkit::NameCase prefixes[] = {
        {"CCN=C(C)c1ccc(C=NO)cc1", "4-(1-(ethylimino)ethyl)benzaldehyde oxime"},
        {"N=c1[nH]c(C(=O)C(=NO)c2ccccc2)cs1", "1-(2-imino-2,3-dihydrothiazol-4-yl)-2-phenylethane-1,2-dione 2-oxime"},
        {"O=C(C(=NO)c1ccccc1)c1ccc(N=Cc2ccccc2)cc1",
         "1-phenyl-2-(4-((phenylmethylene)amino)phenyl)ethane-1,2-dione 1-oxime"},
        {"CC1(C(=O)C(Cl)=NO)NC(=O)NC1=O",
         "<i>N</i>-hydroxy-2-(4-methyl-2,5-dioxoimidazolidin-4-yl)-2-oxoethanimidoyl chloride"},
        // Isocyanates and isothiocyanates are the copy's isocyanato prefixes.
        {"O=C=Nc1ccc(C(C)=NO)cc1", "1-(4-isocyanatophenyl)ethan-1-one oxime"},
        {"S=C=NCCC(=O)C(C)=NO", "5-isothiocyanatopentane-2,3-dione 2-oxime"},
    };
    ExpectNamesReadBack(prefixes);
}

}  // namespace
