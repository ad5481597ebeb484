// Amides and ureas whose nitrogen is double bonded to a sulfilimine, sulfoximine or phosphazene
// centre (its ylidene prefix with the bonding number) or to an azo nitrogen (an imino prefix),
// ureas whose nitrogen holds an R-N=N- group (the triazene carboxamide), and amides whose nitrogen
// holds a quaternary nitrogen (the hydrazinium cation).

#include "snTestKit.h"

namespace {

class SNYlideneNitrogenGroupsTest : public snkit::AssembledNames { };

TEST_F(SNYlideneNitrogenGroupsTest, AnAmideNitrogenDoublyBondedToAHeteroatomCitesItsYlideneGroup)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)N=S(C)C", "<i>N</i>-(dimethyl-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)acetamide"},
        {"CC(=O)N=S(=O)(CC)c1ccccc1",
         "<i>N</i>-(ethyl(oxo)(phenyl)-<font face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)acetamide"},
        {"CC(=O)N=P(c1ccccc1)(c1ccccc1)c1ccccc1",
         "<i>N</i>-(triphenyl-<font face=\"Symbol\">l</font><sup>5</sup>-phosphanylidene)acetamide"},
        // A saturated ring's sulfur cites its bonding number at its locant, in a spiro or von
        // Baeyer name too.
        {"CC(=O)N=S1CCCC1", "<i>N</i>-(1<font face=\"Symbol\">l</font><sup>4</sup>-thiolan-1-ylidene)acetamide"},
        {"CC(=O)N=S1CCC2(C1)OCCO2",
         "<i>N</i>-(1,4-dioxa-7<font face=\"Symbol\">l</font><sup>4</sup>-thiaspiro[4.4]nonan-7-ylidene)acetamide"},
        {"CC(=O)N=S1CC2CCC1C2",
         "<i>N</i>-(2<font face=\"Symbol\">l</font><sup>4</sup>-thiabicyclo[2.2.1]heptan-2-ylidene)acetamide"},
        // An azo nitrogen on the amide nitrogen is its imino group, as a carbon ylidene is.
        // Beside another stereo element the sulfur's configuration is the group's own; its
        // double bond, marked in the SMILES, has no E or Z.
        {"C/[S@@](=N/C(=O)[C@@H]1CCCCN1)c1ccccc1",
         "(<i>S</i>)-<i>N</i>-((<i>R</i>)-methyl(phenyl)-<font "
         "face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)"
         "piperidine-2-carboxamide"},
        {"CC(=O)N=Nc1ccccc1", "<i>N</i>-(phenylimino)acetamide"},
        {"Cn1c(O)c(/N=N/C(=O)C(C)(C)O)c2ccccc21",
         "(<i>E</i>)-2-hydroxy-<i>N</i>-((2-hydroxy-1-methyl-1<i>H</i>-indol-3-yl)imino)-2-methylpropanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNYlideneNitrogenGroupsTest, VonBaeyerAndSpiroReplacementNamesCiteBondingNumbers)
{
    const snkit::NameCase cases[] = {
        {"CP1(C)(C)CC2CCC1C2",
         "2,2,2-trimethyl-2<font face=\"Symbol\">l</font><sup>5</sup>-phosphabicyclo[2.2.1]heptane"},
        {"FS1(F)(F)(F)CC2CCC1C2",
         "2,2,2,2-tetrafluoro-2<font face=\"Symbol\">l</font><sup>6</sup>-thiabicyclo[2.2.1]heptane"},
        {"CP1(C)(C)CCC2(CCCCC2)CC1",
         "3,3,3-trimethyl-3<font face=\"Symbol\">l</font><sup>5</sup>-phosphaspiro[5.5]undecane"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNYlideneNitrogenGroupsTest, AUreaNitrogenDoublyBondedToAHeteroatomCitesItsYlideneGroup)
{
    const snkit::NameCase cases[] = {
        {"NC(=O)N=S(C)C", "(dimethyl-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)urea"},
        {"O=C(Nc1ccccc1)N=S1CCCC1", "1-phenyl-3-(1<font face=\"Symbol\">l</font><sup>4</sup>-thiolan-1-ylidene)urea"},
        {"S=C(NC)N=S(C)c1ccccc1",
         "1-methyl-3-(methyl(phenyl)-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)thiourea"},
        {"O=C(NC)N=P(c1ccccc1)(c1ccccc1)c1ccccc1",
         "1-methyl-3-(triphenyl-<font face=\"Symbol\">l</font><sup>5</sup>-phosphanylidene)urea"},
        // The sulfilimine sulfur is a stereocentre; its S=N bond has no E or Z.
        {"O=C(/N=[S@@]1/CCC2(C1)OCCO2)Nc1ccc(OC(F)(F)F)cc1",
         "(<i>R</i>)-1-(1,4-dioxa-7<font "
         "face=\"Symbol\">l</font><sup>4</sup>-thiaspiro[4.4]nonan-7-ylidene)-3-(4-"
         "(trifluoromethoxy)phenyl)urea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNYlideneNitrogenGroupsTest, ATriazeneOnAUreaNitrogenIsTheCarboxamidesParent)
{
    const snkit::NameCase cases[] = {
        {"NC(=O)NN=NC1CCCCC1", "3-cyclohexyltriaz-2-ene-1-carboxamide"},
        {"NC(=O)N(C)N=NC1CCCCC1", "3-cyclohexyl-1-methyltriaz-2-ene-1-carboxamide"},
        {"NC(=S)NN=NC1CCCCC1", "3-cyclohexyltriaz-2-ene-1-carbothioamide"},
        {"NC(=O)N/N=N/[C@@H]1CCCCCCC=CCCCCCCC1",
         "(<i>E</i>)-3-((<i>S</i>)-cyclohexadec-8-en-1-yl)triaz-2-ene-1-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNYlideneNitrogenGroupsTest, AnAcylHydraziniumIsTheCationWithItsAcylPrefix)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)N[N+](C)(C)C", "2-acetyl-1,1,1-trimethylhydrazin-1-ium"},
        {"C[N+](C)(C)N(C)C(=O)CC", "1,1,1,2-tetramethyl-2-propanoylhydrazin-1-ium"},
        {"C[N+](C)(C)NC(=O)c1ccccc1", "2-benzoyl-1,1,1-trimethylhydrazin-1-ium"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
