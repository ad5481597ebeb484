// Stand-in copies that lose or re-rank stereo elements: a hydrazone's N' group named on a copy
// without its C=N, an acyl prefix whose acid copy ranks its centres otherwise, and a sulfonic
// acid copy without its ester group. The groups' words cite the molecule's descriptors, and the
// name reads back as drawn.

#include "snTestKit.h"

#include <string>

namespace {

class SNStereoCopiesLateTest : public snkit::AssembledNames { };

TEST_F(SNStereoCopiesLateTest, HydrazoneGroupsCiteTheirCentresAndTheDoubleBondStandsInFront)
{
    const snkit::NameCase cases[] = {
        {"Cc1ccc(S(=O)(=O)N/N=C/[C@H](O)[C@@H](O)[C@@H](O)[C@@H](O)CO)cc1",
         "(<i>E</i>)-4-methyl-<i>N</i>'-((2<i>S</i>,3<i>R</i>,4<i>S</i>,5<i>S</i>)-2,3,4,5,6-pentahydroxyhexylidene)"
         "benzene-1-sulfonohydrazide"},
        {"Cc1ccc(S(=O)(=O)N/N=C\\[C@H](O)[C@@H](O)CO)cc1",
         "(<i>Z</i>)-4-methyl-<i>N</i>'-((2<i>S</i>,3<i>S</i>)-2,3,4-trihydroxybutylidene)benzene-1-sulfonohydrazide"},
        {"c1ccccc1C(=O)N/N=C/[C@H](O)[C@@H](O)CO",
         "(<i>E</i>)-<i>N</i>'-((2<i>S</i>,3<i>S</i>)-2,3,4-trihydroxybutylidene)benzohydrazide"},
        // A lone centre beside the C=N keeps the one marker in front, as before.
        {"Cc1ccc(S(=O)(=O)N/N=C/[C@H](O)C)cc1",
         "(<i>R</i>,<i>E</i>)-<i>N</i>'-(2-hydroxypropylidene)-4-methylbenzene-1-sulfonohydrazide"},
        {"Cc1ccc(S(=O)(=O)N/N=C/c2ccccc2)cc1", "(<i>E</i>)-<i>N</i>'-benzylidene-4-methylbenzene-1-sulfonohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1ccc(S(=O)(=O)N/N=C/[C@H](O)[C@@H](O)[C@@H](O)[C@@H](O)CO)cc1",
                    "Cc1ccc(S(=O)(=O)N/N=C\\[C@H](O)[C@@H](O)CO)cc1", "c1ccccc1C(=O)N/N=C/[C@H](O)[C@@H](O)CO"});
}

TEST_F(SNStereoCopiesLateTest, AcylPrefixesTakeTheirCentresFromTheAlignedAcid)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)Nc1ccc(C(=O)[C@@H]([C@H](c2ccccc2)N2CCOCC2)N2CCOCC2)cc1",
         "ethyl (4-((2<i>R</i>,3<i>S</i>)-2,3-dimorpholino-3-phenylpropanoyl)phenyl)carbamate"},
        {"CCOC(=O)Nc1ccc(C(=O)[C@H]([C@H](c2ccccc2)N2CCOCC2)N2CCOCC2)cc1",
         "ethyl (4-((2<i>S</i>,3<i>S</i>)-2,3-dimorpholino-3-phenylpropanoyl)phenyl)carbamate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)Nc1ccc(C(=O)[C@@H]([C@H](c2ccccc2)N2CCOCC2)N2CCOCC2)cc1",
                    "CCOC(=O)Nc1ccc(C(=O)[C@H]([C@H](c2ccccc2)N2CCOCC2)N2CCOCC2)cc1"});
}

TEST_F(SNStereoCopiesLateTest, SulfonateEsterGroupsCiteTheirOwnCentres)
{
    const snkit::NameCase cases[] = {
        {"Cc1ccc(S(=O)(=O)O[C@@H]2[C@H]3OC(C)(C)O[C@H]3[C@@H]3OC[C@@H]2O3)cc1",
         "(3a<i>R</i>,4<i>R</i>,7<i>S</i>,8<i>S</i>,8a<i>S</i>)-2,2-dimethylhexahydro-2<i>H</i>-4,7-epoxy[1,3]dioxolo"
         "[4,5-<i>c</i>]oxepin-8-yl 4-methylbenzene-1-sulfonate"},
        {"Cc1ccc(S(=O)(=O)O[C@@H](C)[C@@H](C)CC)cc1",
         "(2<i>S</i>,3<i>S</i>)-3-methylpentan-2-yl 4-methylbenzene-1-sulfonate"},
        // A lone centre stays in front, as before.
        {"Cc1ccc(S(=O)(=O)O[C@@H](C)CC)cc1", "(<i>S</i>)-<i>sec</i>-butyl 4-methylbenzene-1-sulfonate"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1ccc(S(=O)(=O)O[C@@H]2[C@H]3OC(C)(C)O[C@H]3[C@@H]3OC[C@@H]2O3)cc1",
                    "Cc1ccc(S(=O)(=O)O[C@@H](C)[C@@H](C)CC)cc1"});
}

// A sulfonyl prefix word is named from its sulfonic acid, and that acid from its alcohol, where a
// centre beside the sulfur ranks apart: the CH2-S arm of the ring carbon outranks its CH(OH) arm,
// the CH2-OH arm does not. Named from the alcohol unaligned, the word turned that centre.
TEST_F(SNStereoCopiesLateTest, SulfonylPrefixWordsKeepTheCentreBesideTheSulfur)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)CNS(=O)(=O)C[C@]1(C)CCC[C@H]1O",
         "2-((((1<i>R</i>,2<i>R</i>)-2-hydroxy-1-methylcyclopentyl)methanesulfonyl)amino)ethanoic acid"},
        {"CCN(C(C)C(=O)O)S(=O)(=O)C[C@@]12CC[C@H](C[C@H]1O)C2(C)C",
         "2-(ethyl(((1<i>R</i>,2<i>R</i>,4<i>R</i>)-2-hydroxy-7,7-dimethylbicyclo[2.2.1]heptan-1-yl)"
         "methanesulfonyl)amino)propanoic acid"},
        // Beside an acyloxy group of the same ring, whose word the acid copy names too.
        {"CCN(C(C)C(=O)O)S(=O)(=O)C[C@@]12CC[C@H](C[C@H]1OC(=O)[C@@]1(Sc3ccccc3)CN1)C2(C)C",
         "2-((((1<i>R</i>,2<i>R</i>,4<i>R</i>)-7,7-dimethyl-2-(((<i>S</i>)-2-(phenylsulfanyl)aziridine-2-carbonyl)oxy)"
         "bicyclo[2.2.1]heptan-1-yl)methanesulfonyl)(ethyl)amino)propanoic acid"},
        {"OC(=O)c1ccccc1S(=O)(=O)C[C@]1(C)CCC[C@H]1O",
         "2-(((1<i>R</i>,2<i>R</i>)-2-hydroxy-1-methylcyclopentyl)methanesulfonyl)benzoic acid"},
        {"CC(=O)NS(=O)(=O)C[C@]1(C)CCC[C@H]1O",
         "<i>N</i>-(((1<i>R</i>,2<i>R</i>)-2-hydroxy-1-methylcyclopentyl)methanesulfonyl)acetamide"},
        // The acid itself, named as the whole molecule, as before.
        {"OS(=O)(=O)C[C@]1(C)CCC[C@H]1O", "((1<i>R</i>,2<i>R</i>)-2-hydroxy-1-methylcyclopentyl)methanesulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)CNS(=O)(=O)C[C@]1(C)CCC[C@H]1O", "CCN(C(C)C(=O)O)S(=O)(=O)C[C@@]12CC[C@H](C[C@H]1O)C2(C)C",
                    "CC(=O)NS(=O)(=O)C[C@]1(C)CCC[C@H]1O",
                    "CCN(C(C)C(=O)O)S(=O)(=O)C[C@@]12CC[C@H](C[C@H]1OC(=O)[C@@]1(Sc3ccccc3)CN1)C2(C)C"});
}

}  // namespace
