// Small kinds of refusal named in a late round: each road with the neighbours it must leave alone.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNSmallKindsLateRoundTest : public snkit::AssembledNames { };

// A sulfenamide is the amine with a sulfanyl group on its nitrogen, on a ring nitrogen too; a
// sulfur between two nitrogens is no sulfanyl prefix.
TEST_F(SNSmallKindsLateRoundTest, SulfenamideIsSulfanylAmine)
{
    const Case cases[] = {
        {"C1CCC(CC1)NSc1ccccc1", "<i>N</i>-(phenylsulfanyl)cyclohexanamine"},
        {"C1CCC(CC1)NSC2=NC3=C(S2)C=CC=C3", "<i>N</i>-((1,3-benzothiazol-2-yl)sulfanyl)cyclohexanamine"},
        {"CN(C)Sc1ccccc1", "<i>N</i>-methyl-<i>N</i>-(phenylsulfanyl)methanamine"},
        {"C1CCN(CC1)SC2=CC=CC=C2", "1-(phenylsulfanyl)piperidine"},
    };
    Expect(cases);
    ExpectReadBack({"C1CCC(CC1)NSc1ccccc1", "C1CCC(CC1)NSC2=NC3=C(S2)C=CC=C3", "C1CCN(CC1)SC2=CC=CC=C2"});
    EXPECT_EQ(Name("CNSNC").rfind("%Failure%", 0), 0U) << Name("CNSNC");
}

// An oxime ether beside a senior group is an (ylideneamino)oxy prefix of its carbon's parent,
// the ylidene a ring's with multiple bonds too; alone it keeps its functional class name.
TEST_F(SNSmallKindsLateRoundTest, OximeEtherBesideSeniorGroupIsIminooxyPrefix)
{
    const Case cases[] = {
        {"CC(C)=NOCCC#N", "3-(((propan-2-ylidene)amino)oxy)propanenitrile"},
        {"CC(C)=NOCCC(=O)O", "3-(((propan-2-ylidene)amino)oxy)propanoic acid"},
        {"OC(=O)c1ccc(ON=Cc2ccccc2)cc1", "4-((benzylideneamino)oxy)benzoic acid"},
        {"CC(C)=NOCC", "propan-2-one <i>O</i>-ethyl oxime"},
        // The ylidene of a ring with multiple bonds, a fused one or a quinone's.
        {"OC(=O)c1ccc(ON=C2c3ccccc3CCc3ccccc32)cc1",
         "4-(((10,11-dihydro-5<i>H</i>-dibenzo[<i>a</i>,<i>d</i>][7]annulen-5-ylidene)amino)oxy)benzoic acid"},
        {"ON=C1C=CC(=NOCC(=O)O)C=C1", "2-(((4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)amino)oxy)ethanoic acid"},
        {"OC(=O)CO/N=C1/CCc2ccccc21", "(<i>Z</i>)-2-(((2,3-dihydro-1<i>H</i>-inden-1-ylidene)amino)oxy)ethanoic acid"},
        {"N#CCCON=C1C=CCCC1", "3-(((cyclohex-2-en-1-ylidene)amino)oxy)propanenitrile"},
    };
    Expect(cases);
    ExpectReadBack({"CC(C)=NOCCC#N", "CC(C)=NOCCC(=O)O", "OC(=O)c1ccc(ON=Cc2ccccc2)cc1",
                    "OC(=O)c1ccc(ON=C2c3ccccc3CCc3ccccc32)cc1", "ON=C1C=CC(=NOCC(=O)O)C=C1",
                    "OC(=O)CO/N=C1/CCc2ccccc21"});
}

// Two alike acid units on the nitrogens of a urea are multiplied on its carbonyl; a urea whose
// units hold no senior group keeps its own name, unlike units their substitutive one.
TEST_F(SNSmallKindsLateRoundTest, UreaLinkBetweenAlikeAcidUnits)
{
    const Case cases[] = {
        {"OC(=O)C1=C(NC(=O)NC2=C(C=CC=C2)C(O)=O)C=CC=C1", "2,2'-(carbonylbis(azanediyl))dibenzoic acid"},
        {"OC(=O)c1ccc(NC(=O)Nc2ccc(C(=O)O)cc2)cc1", "4,4'-(carbonylbis(azanediyl))dibenzoic acid"},
        {"c1ccccc1NC(=O)Nc1ccccc1", "1,3-diphenylurea"},
        {"OC(=O)c1ccc(NC(=O)Nc2ccccc2)cc1", "4-((phenylcarbamoyl)amino)benzoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)C1=C(NC(=O)NC2=C(C=CC=C2)C(O)=O)C=CC=C1", "OC(=O)c1ccc(NC(=O)Nc2ccc(C(=O)O)cc2)cc1"});
}

// Alike sulfonic acids on the two ends of an ether between alike chains: the composite group
// before the multiplied anion word; chains of unlike length stay refused.
TEST_F(SNSmallKindsLateRoundTest, SulfonatesOfEtherDiols)
{
    const Case cases[] = {
        {"O=S(=O)(OCCOCCOS(=O)(=O)C1=CC=CC=C1)C2=CC=CC=C2", "oxybis(ethane-2,1-diyl) dibenzenesulfonate"},
        {"Cc1ccc(cc1)S(=O)(=O)OCCCOCCCOS(=O)(=O)c1ccc(C)cc1",
         "oxybis(propane-3,1-diyl) bis(4-methylbenzene-1-sulfonate)"},
        {"CS(=O)(=O)OCCOS(C)(=O)=O", "ethane-1,2-diyl dimethanesulfonate"},
        // Unlike chains: the longer one's ester names the alcohol word, the other is its prefix.
        {"CS(=O)(=O)OCCOCCCOS(C)(=O)=O", "3-(2-((methanesulfonyl)oxy)ethoxy)propyl methanesulfonate"},
    };
    Expect(cases);
    ExpectReadBack({"O=S(=O)(OCCOCCOS(=O)(=O)C1=CC=CC=C1)C2=CC=CC=C2",
                    "Cc1ccc(cc1)S(=O)(=O)OCCCOCCCOS(=O)(=O)c1ccc(C)cc1", "CS(=O)(=O)OCCOCCCOS(C)(=O)=O"});
    // Unlike chains of one length tie: not weighed further here.
    EXPECT_EQ(Name("CS(=O)(=O)OCCCOC(C)COS(C)(=O)=O").rfind("%Failure%", 0), 0U);
}

// Two alike triazenes on a ring group are multiplied on it, a group on the ring cited in the
// group's name; unlike ones stay refused.
TEST_F(SNSmallKindsLateRoundTest, AlikeTriazenesOnRingGroup)
{
    const Case cases[] = {
        {"CN(C)N=Nc1ccc(cc1)-c1ccc(cc1)N=NN(C)C", "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(3,3-dimethyltriaz-1-ene)"},
        {"CCN(CC)N=Nc1cccc(c1)N=NN(CC)CC", "1,1'-(1,3-phenylene)bis(3,3-diethyltriaz-1-ene)"},
        {"CN(C)N=Nc1ccc(cc1)-c1ccccc1", "1-([1,1'-biphenyl]-4-yl)-3,3-dimethyltriaz-1-ene"},
        {"CN(C)N=Nc1ccc(Cl)c(c1)N=NN(C)C", "1,1'-(4-chloro-1,3-phenylene)bis(3,3-dimethyltriaz-1-ene)"},
    };
    Expect(cases);
    ExpectReadBack(
        {"CN(C)N=Nc1ccc(cc1)-c1ccc(cc1)N=NN(C)C", "CCN(CC)N=Nc1cccc(c1)N=NN(CC)CC", "CN(C)N=Nc1ccc(Cl)c(c1)N=NN(C)C"});
    const std::string refused =
        snkit::Failure("This structure cannot be named yet: a hydrazine or hydrazide in this arrangement");
    EXPECT_EQ(Name("CN(C)N=Nc1ccc(cc1)N=NN(C)CC"), refused);
}

// A diazo group drawn C=[N+]=[N-] is the "diazo" prefix of its carbon, in an acyl prefix too, as
// an azido group is.
TEST_F(SNSmallKindsLateRoundTest, DiazoGroupIsPrefix)
{
    const Case cases[] = {
        {"N[CH](COC(=O)C=[N+]=[N-])C(O)=O", "2-amino-3-((2-diazoethanoyl)oxy)propanoic acid"},
        {"[N-]=[N+]=CC(=O)OC", "methyl 2-diazoethanoate"},
        {"CC(=[N+]=[N-])C(=O)c1ccccc1", "2-diazo-1-phenylpropan-1-one"},
        {"[N-]=[N+]=C1CCCCC1", "diazocyclohexane"},
        {"OC(=O)CCOC(=O)CN=[N+]=[N-]", "3-((2-azidoethanoyl)oxy)propanoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"N[CH](COC(=O)C=[N+]=[N-])C(O)=O", "[N-]=[N+]=CC(=O)OC", "CC(=[N+]=[N-])C(=O)c1ccccc1",
                    "[N-]=[N+]=C1CCCCC1", "OC(=O)CCOC(=O)CN=[N+]=[N-]"});
}

// A carbonohydrazone whose carbonyl compound holds a senior group is its hydrazinylidene prefix
// with the bare hydrazinyl end on the carbonyl; alone it keeps the carbonohydrazide name.
TEST_F(SNSmallKindsLateRoundTest, CarbonohydrazoneBesideSeniorGroupIsPrefix)
{
    const Case cases[] = {
        {"CC(=O)NC1=CC=C(C=C1)C=NNC(=S)NN",
         "<i>N</i>-(4-((2-(hydrazinylcarbonothioyl)hydrazinylidene)methyl)phenyl)acetamide"},
        {"OC(=O)c1ccc(C=NNC(=O)NN)cc1", "4-((2-(hydrazinylcarbonyl)hydrazinylidene)methyl)benzoic acid"},
        {"CC=NNC(=S)NN", "1-ethylidenethiocarbonohydrazide"},
        {"CC(=O)NC1=CC=C(C=C1)C=NNC(=S)N", "<i>N</i>-(4-((2-carbamothioylhydrazinylidene)methyl)phenyl)acetamide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)NC1=CC=C(C=C1)C=NNC(=S)NN", "OC(=O)c1ccc(C=NNC(=O)NN)cc1"});
}

// A cyanamide on an acylguanidine's carbon is its cyanoamino prefix, the amide the parent; a
// cyanoguanidine with plain groups keeps its own name.
TEST_F(SNSmallKindsLateRoundTest, CyanoaminoOnAcylGuanidine)
{
    const Case cases[] = {
        {"CC(=O)NC(=N)NC#N", "<i>N</i>-((cyanoamino)(imino)methyl)acetamide"},
        {"ClC1=CC=C(C=CC=CC(=O)NC(=N)NC#N)C=C1",
         "5-(4-chlorophenyl)-<i>N</i>-((cyanoamino)(imino)methyl)penta-2,4-dienamide"},
        {"N#CNC(=N)NC", "1-cyano-3-methylguanidine"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)NC(=N)NC#N", "ClC1=CC=C(C=CC=CC(=O)NC(=N)NC#N)C=C1"});
}

// Two xanthates joined by their sulfurs: one's ester with the other's group on its sulfur,
// the ester groups in alphabetical order; of unlike ones the name first in order.
TEST_F(SNSmallKindsLateRoundTest, XanthateDisulfides)
{
    const Case cases[] = {
        {"CC(C)OC(=S)SSC(=S)OC(C)C",
         "<i>S</i>-((isopropoxycarbonothioyl)sulfanyl) <i>O</i>-isopropyl carbonodithioate"},
        {"CCOC(=S)SSC(=S)OCC", "<i>S</i>-((ethoxycarbonothioyl)sulfanyl) <i>O</i>-ethyl carbonodithioate"},
        {"CC(C)OC(=S)SC", "<i>O</i>-isopropyl <i>S</i>-methyl carbonodithioate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(C)OC(=S)SSC(=S)OC(C)C", "CCOC(=S)SSC(=S)OCC"});
    const Case unlike[] = {
        {"CCOC(=S)SSC(=S)OC", "<i>O</i>-ethyl <i>S</i>-((methoxycarbonothioyl)sulfanyl) carbonodithioate"},
        // Groups below the ester are the halves' prefixes, ring heteroatoms and thiones among them.
        {"N#CC1(OC(=S)SSC(=S)OCCO)CCCSC1",
         "<i>O</i>-(3-cyanothian-3-yl) <i>S</i>-(((2-hydroxyethoxy)carbonothioyl)sulfanyl) carbonodithioate"},
        {"N#CC1(OC(=S)SSC(=S)Oc2cc(N)[nH]c(=S)n2)CCCSC1",
         "<i>O</i>-(6-amino-2-thioxo-1,2-dihydropyrimidin-4-yl) "
         "<i>S</i>-((((3-cyanothian-3-yl)oxy)carbonothioyl)sulfanyl) carbonodithioate"},
    };
    ExpectNamesReadBack(unlike);
    // Groups no prefix walk of the half knows (a hydrazine, an aminopyridine, a ring imine, a
    // silyl group) are the half's prefixes where the half alone is named as its O-ester.
    const Case beyondTheWalk[] = {
        {"CCOC(=S)SSC(=S)OCCNN",
         "<i>O</i>-ethyl <i>S</i>-(((2-hydrazinylethoxy)carbonothioyl)sulfanyl) carbonodithioate"},
        {"Nc1ncccc1OC(=S)SSC(=S)Oc1cccnc1N",
         "<i>O</i>-(2-aminopyridin-3-yl) <i>S</i>-((((2-aminopyridin-3-yl)oxy)carbonothioyl)sulfanyl) "
         "carbonodithioate"},
        {"C[Si](C)(C)c1ccccc1OC(=S)SSC(=S)Oc1cccnc1N",
         "<i>O</i>-(2-aminopyridin-3-yl) <i>S</i>-(((2-(trimethylsilyl)phenoxy)carbonothioyl)sulfanyl) "
         "carbonodithioate"},
        {"N=C1Nc2cc(OC(=S)SSC(=S)OCC)ccc2Sc2ccccc21",
         "<i>O</i>-ethyl <i>S</i>-((((11-imino-10,11-dihydrodibenzo[<i>b</i>,<i>f</i>][1,4]thiazepin-8-yl)oxy)"
         "carbonothioyl)sulfanyl) carbonodithioate"},
    };
    ExpectNamesReadBack(beyondTheWalk);
}

// Alike boron rings on the two ether oxygens of a carbon group are multiplied on it, as they are
// on one oxygen.
TEST_F(SNSmallKindsLateRoundTest, BoronRingsOnEtherOxygensOfCarbonGroup)
{
    const Case cases[] = {
        {"B1(OCCCO1)OCCOB1OCCCO1", "2,2'-(ethane-1,2-diylbis(oxy))bis(1,3,2-dioxaborinane)"},
        {"CC1CC(C)(C)OB(O1)OC(C)CC(C)(C)OB2OC(C)CC(C)(C)O2",
         "2,2'-((2-methylpentane-2,4-diyl)bis(oxy))bis(4,4,6-trimethyl-1,3,2-dioxaborinane)"},
        {"B1(OCCCO1)OB1OCCCO1", "2,2'-oxybis(1,3,2-dioxaborinane)"},
    };
    Expect(cases);
    ExpectReadBack({"B1(OCCCO1)OCCOB1OCCCO1", "CC1CC(C)(C)OB(O1)OC(C)CC(C)(C)OB2OC(C)CC(C)(C)O2"});
}

// A fusion component's heteroatom locants follow its prefixes, the senior element's first: the
// rings below had been written [1,2,3], which reads as O-O or O-N bonds.
TEST_F(SNSmallKindsLateRoundTest, FusionComponentLocantsFollowPrefixOrder)
{
    const Case cases[] = {
        {"c1ccc2OSOc2c1", "benzo[<i>d</i>][1,3,2]dioxathiole"},
        {"c1ccc2O[Si](C)(C)Oc2c1", "2,2-dimethyl-2<i>H</i>-benzo[<i>d</i>][1,3,2]dioxasilole"},
        {"c1ccc2OB(C)Nc2c1", "2-methyl-2,3-dihydrobenzo[<i>d</i>][1,3,2]oxazaborole"},
        {"c1ccc2OCOc2c1", "2<i>H</i>-benzo[<i>d</i>][1,3]dioxole"},
    };
    Expect(cases);
    ExpectReadBack({"c1ccc2OSOc2c1", "c1ccc2O[Si](C)(C)Oc2c1", "c1ccc2OB(C)Nc2c1"});
}

// An ether between a ring boron and a carbon: an aryloxy prefix of the boron ring, or the ring's
// oxy prefix beside a senior group.
TEST_F(SNSmallKindsLateRoundTest, EthersOnRingBoron)
{
    const Case cases[] = {
        {"c1ccccc1OB1OCCO1", "2-phenoxy-1,3,2-dioxaborolane"},
        {"Oc1ccccc1OB1OCCO1", "2-((1,3,2-dioxaborolan-2-yl)oxy)phenol"},
        {"OC3=C(OB4OC5=CC=CC=C5O4)C=CC=C3", "2-((2<i>H</i>-benzo[<i>d</i>][1,3,2]dioxaborol-2-yl)oxy)phenol"},
    };
    Expect(cases);
    ExpectReadBack({"c1ccccc1OB1OCCO1", "Oc1ccccc1OB1OCCO1", "OC3=C(OB4OC5=CC=CC=C5O4)C=CC=C3",
                    "CC1=C(NC(=N)NC2=C(C)C=CC=C2)C=CC=C1.OC3=C(OB4OC5=CC=CC=C5O4)C=CC=C3"});
}

// Esters of a hypohalous acid take the ester name, the groups the ester outranks (hydroxy,
// amino, oxo, ring heteroatoms) its group's prefixes; beside a senior acid the group is a halooxy
// prefix.
TEST_F(SNSmallKindsLateRoundTest, HypohaliteEsters)
{
    const Case cases[] = {
        {"c1ccccc1OCl", "phenyl hypochlorite"},
        {"ClCCOCl", "2-chloroethyl hypochlorite"},
        {"ClOCCOCl", "ethane-1,2-diyl dihypochlorite"},
        {"CC(C)C1=CC(=C(C)C=C1OI)C2=C(C)C=C(OI)C(=C2)C(C)C",
         "2,2'-dimethyl-5,5'-di(propan-2-yl)-[1,1'-biphenyl]-4,4'-diyl dihypoiodite"},
        {"OC(=O)c1ccc(OBr)cc1", "4-(bromooxy)benzoic acid"},
        {"Nc1ccc(OCl)cc1", "4-aminophenyl hypochlorite"},
        {"Cc1ccc(O)c(OI)c1", "2-hydroxy-5-methylphenyl hypoiodite"},
        {"IOc1nccc2ccccc12", "isoquinolin-1-yl hypoiodite"},
        {"O=C1c2ccccc2C(=O)c2c(OI)cc(OI)cc21", "9,10-dioxo-9,10-dihydroanthracene-1,3-diyl dihypoiodite"},
        // On an acyl group, a mixed anhydride named as the acid halide is.
        {"CC(=O)OI", "acetyl hypoiodite"},
        {"O=C(CC(=O)OI)OI", "propanedioyl dihypoiodite"},
        {"CC(C)(CO)[C@@H](O)C(=O)OI", "(<i>R</i>)-2,4-dihydroxy-3,3-dimethylbutanoyl hypoiodite"},
    };
    Expect(cases);
    ExpectReadBack({"c1ccccc1OCl", "ClOCCOCl", "CC(C)C1=CC(=C(C)C=C1OI)C2=C(C)C=C(OI)C(=C2)C(C)C",
                    "OC(=O)c1ccc(OBr)cc1", "Nc1ccc(OCl)cc1", "Cc1ccc(O)c(OI)c1", "IOc1nccc2ccccc12",
                    "O=C1c2ccccc2C(=O)c2c(OI)cc(OI)cc21", "CC(=O)OI", "O=C(CC(=O)OI)OI", "CC(C)(CO)[C@@H](O)C(=O)OI"});
    // A senior acid, ester or acyl chloride of the acyl group's own leaves it to the other roads.
    for (const char* smiles : {"O=C(O)CC(=O)OI", "ClC(=O)CC(=O)OI", "CCOC(=O)CC(=O)OI"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0U) << smiles;
}

// A xanthate whose oxygen leads to a senior acid or ester is its "((alkylsulfanyl)carbonothioyl)oxy"
// prefix; alone it keeps its ester name, and on its sulfide's side it stays refused.
TEST_F(SNSmallKindsLateRoundTest, XanthateOxygenBesideSeniorAcid)
{
    const Case cases[] = {
        {"CSC(=S)Oc1ccccc1C(=O)O", "2-(((methylsulfanyl)carbonothioyl)oxy)benzoic acid"},
        {"CCSC(=S)OCCC(=O)OCC", "ethyl 3-(((ethylsulfanyl)carbonothioyl)oxy)propanoate"},
        {"CSC(=S)OC[C@H](C)C(=O)O", "(<i>S</i>)-2-methyl-3-(((methylsulfanyl)carbonothioyl)oxy)propanoic acid"},
        {"CSC(=S)Oc1ccccc1", "<i>S</i>-methyl <i>O</i>-phenyl carbonodithioate"},
    };
    Expect(cases);
    ExpectReadBack({"CSC(=S)Oc1ccccc1C(=O)O", "CCSC(=S)OCCC(=O)OCC", "CSC(=S)OC[C@H](C)C(=O)O"});
    EXPECT_EQ(Name("COC(=S)Sc1ccccc1C(=O)O").rfind("%Failure%", 0), 0U);
}

// Bare oximes beside O-substituted ones name the compound, the others its alkoxyimino prefixes;
// unlike O-substituents alone stay refused.
TEST_F(SNSmallKindsLateRoundTest, BareOximesBesideOximeEthers)
{
    const Case cases[] = {
        {"ON=C1CCC(=NOC)CC1", "4-(methoxyimino)cyclohexan-1-one oxime"},
        {"ON=C1C=CC(=NOc2cnsc2)C=C1", "4-(((isothiazol-4-yl)oxy)imino)cyclohexa-2,5-dien-1-one oxime"},
        {"C/C(CC/C(C)=N/O)=N/Oc1ccccc1", "(2<i>E</i>,5<i>Z</i>)-5-(phenoxyimino)hexan-2-one oxime"},
    };
    Expect(cases);
    ExpectReadBack({"ON=C1CCC(=NOC)CC1", "ON=C1C=CC(=NOc2cnsc2)C=C1", "C/C(CC/C(C)=N/O)=N/Oc1ccccc1"});
    EXPECT_EQ(Name("CON=C1CCC(=NOCC)CC1").rfind("%Failure%", 0), 0U) << Name("CON=C1CCC(=NOCC)CC1");
}

}  // namespace
