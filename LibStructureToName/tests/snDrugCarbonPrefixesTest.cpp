// Carbon groups with several heteroatoms as drug-like molecules carry them: ureas and thioureas
// with one nitrogen in a ring (carboxamides and carbothioamides of the ring nitrogen), the
// groups below the amide on their far nitrogen (a lactam's among them), thiourea carbons cited
// as carbamothioyl prefixes, carbamoyl prefixes with heteroring groups, and ring carboxamides
// as amido prefixes.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNDrugCarbonPrefixesTest : public snkit::AssembledNames { };

TEST_F(SNDrugCarbonPrefixesTest, RingNitrogenThioureasAreCarbothioamides)
{
    // The thioxo sulfur takes the oxo oxygen's place: the ring's locant and the N-prefixes alike.
    const Case cases[] = {
        {"NC(=S)N1CCCCC1", "piperidine-1-carbothioamide"},
        {"S=C(Nc1ccccc1)N1CCCCC1", "<i>N</i>-phenylpiperidine-1-carbothioamide"},
        {"S=C(NC)N1CCOCC1", "<i>N</i>-methylmorpholine-4-carbothioamide"},
        {"Brc1ccccc1NC(=S)N1CCC(C)CC1", "<i>N</i>-(2-bromophenyl)-4-methylpiperidine-1-carbothioamide"},
        {"S=C(N(C)C)N1CCSCC1", "<i>N</i>,<i>N</i>-dimethylthiomorpholine-4-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugCarbonPrefixesTest, RingNamesLedByLocantsTakeTheirCarboxamide)
{
    // Hydro prefixes, indicated hydrogen and replacement locants lead the ring's name, which
    // then stands after a hyphen.
    const Case cases[] = {
        {"NC(=O)N1CC=CC1", "2,5-dihydro-1<i>H</i>-pyrrole-1-carboxamide"},
        {"S=C(Nc1ccccc1Cl)N1CCc2ccccc2C1", "<i>N</i>-(2-chlorophenyl)-1,2,3,4-tetrahydroisoquinoline-2-carbothioamide"},
        {"O=C(NCCCCC)N1CCC2(OCCO2)CC1", "<i>N</i>-pentyl-1,4-dioxa-8-azaspiro[4.5]decane-8-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugCarbonPrefixesTest, RingCarboxamidesTakeJuniorGroupsOnTheirAmideNitrogen)
{
    // Ethers, sulfides, nitriles, ketones and lactams rank below the amide and are prefixes.
    const Case cases[] = {
        {"COc1ccccc1NC(=O)N1CCOCC1", "<i>N</i>-(2-methoxyphenyl)morpholine-4-carboxamide"},
        {"CSc1ccc(cc1)NC(=S)N1CCCC1", "<i>N</i>-(4-(methylsulfanyl)phenyl)pyrrolidine-1-carbothioamide"},
        {"N#Cc1ccc(cc1)NC(=O)N1CCCCC1", "<i>N</i>-(4-cyanophenyl)piperidine-1-carboxamide"},
        {"CC(=O)c1ccc(cc1)NC(=O)N1CCCCC1", "<i>N</i>-(4-acetylphenyl)piperidine-1-carboxamide"},
        {"O=C1CCCN1CCCNC(=S)N1CCCCC1", "<i>N</i>-(3-(2-oxopyrrolidin-1-yl)propyl)piperidine-1-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugCarbonPrefixesTest, SeniorGroupsOnTheAmideNitrogenLeaveTheRingCarboxamide)
{
    // An acid or ester on the far nitrogen's group outranks the amide, and so does a sulfonic
    // acid: none of them is named as a carboxamide of the ring, which is then a prefix at most.
    for (const char* smiles :
         {"OC(=O)c1ccccc1NC(=O)N1CCCCC1", "COC(=O)c1ccccc1NC(=S)N1CCCCC1", "OS(=O)(=O)c1ccc(cc1)NC(=O)N1CCCCC1"}) {
        const std::string name = Name(smiles);
        EXPECT_FALSE(name.size() > 5 && name.compare(name.size() - 5, 5, "amide") == 0) << smiles << ": " << name;
    }
}

TEST_F(SNDrugCarbonPrefixesTest, ThioureaCarbonsBesideASeniorGroupAreCarbamothioylPrefixes)
{
    // An acylthiourea is the N-carbamothioyl amide of its acid, as an acylurea is the
    // N-carbamoyl one; on a ring nitrogen the group is the ring's carbothioyl.
    const Case cases[] = {
        {"NC(=S)NC(C)=O", "<i>N</i>-carbamothioylacetamide"},
        {"S=C(NC(=O)c1ccccc1)Nc1ccccc1", "<i>N</i>-(phenylcarbamothioyl)benzamide"},
        {"S=C(Nc1ccc(OC)cc1)NC(=O)c1ccccc1", "<i>N</i>-((4-methoxyphenyl)carbamothioyl)benzamide"},
        {"S=C(N(C)CC)NC(=O)c1ccccc1", "<i>N</i>-(ethyl(methyl)carbamothioyl)benzamide"},
        {"S=C(NC(C)=O)N1CCCCC1", "<i>N</i>-(piperidine-1-carbothioyl)acetamide"},
        {"S=C(NC(=O)c1ccccc1I)N1CCC(C)CC1", "2-iodo-<i>N</i>-(4-methylpiperidine-1-carbothioyl)benzamide"},
        {"S=C(N1CCCC1)c1ccc(cc1)C(=O)OCC", "ethyl 4-(pyrrolidine-1-carbothioyl)benzoate"},
        // A urea's carbonyl on a ring nitrogen of the acid's parent: that nitrogen's carbamoyl.
        {"O=C(Nc1ccccc1)N1CCC(CC1)C(=O)O", "1-(phenylcarbamoyl)piperidine-4-carboxylic acid"},
        {"COc1ccccc1NC(=O)N1CCC(CC1)C(=O)OCC", "ethyl 1-((2-methoxyphenyl)carbamoyl)piperidine-4-carboxylate"},
        {"S=C(Nc1ccccc1)N1CCC(CC1)C(=O)O", "1-(phenylcarbamothioyl)piperidine-4-carboxylic acid"},
        // A ring whose sulfonamide outranks the amine its ring nitrogen would make: the ring's
        // substituent word names the carbothioyl group (no "(thioxo)methyl").
        {"OC(=O)CNC(=S)N1CCC(NS(=O)(=O)c2ccccc2)CC1",
         "<i>N</i>-(4-((benzenesulfonyl)amino)piperidine-1-carbothioyl)glycine"},
        {"S=C(NS(=O)(=O)c1cccc2cccnc12)N1CCC(CC1)Nc1ccccc1O",
         "<i>N</i>-(4-((2-hydroxyphenyl)amino)piperidine-1-carbothioyl)quinoline-8-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugCarbonPrefixesTest, LactamsOnAUreaNitrogenAreRingKetones)
{
    // A lactam's oxo group is a prefix of its ring, below the urea, as a ring ketone's is.
    const Case cases[] = {
        {"S=C(NCCN1CCCC1=O)Nc1ccccc1", "1-(2-(2-oxopyrrolidin-1-yl)ethyl)-3-phenylthiourea"},
        {"Clc1ccc(cc1)NC(=O)NC1CCCCNC1=O", "1-(4-chlorophenyl)-3-(2-oxoazepan-3-yl)urea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugCarbonPrefixesTest, CarbamoylPrefixesBesideAnAcidTakeHeteroringGroups)
{
    // Ring heteroatoms and nitriles name no group of their own; the nitrogen's groups stand in
    // the order of their letters, not of their locants.
    const Case cases[] = {
        {"OC(=O)C1CCCCC1C(=O)Nc1ccc(C)cn1", "2-((5-methylpyridin-2-yl)carbamoyl)cyclohexane-1-carboxylic acid"},
        {"OC(=O)c1nccnc1C(=O)N(C)CCc1ccccn1", "3-(methyl(2-(pyridin-2-yl)ethyl)carbamoyl)pyrazine-2-carboxylic acid"},
        {"OC(=O)c1ccccc1C(=O)NCc1ccco1", "2-(((furan-2-yl)methyl)carbamoyl)benzoic acid"},
        // Hydroxy, ether, sulfide and amine groups there are prefixes of the nitrogen's group.
        {"COc1ccccc1NC(=O)c2ccccc2C(=O)O", "2-((2-methoxyphenyl)carbamoyl)benzoic acid"},
        {"N(CC(O)c1ccccc1)C(=O)c2c(cccc2)C(=O)O", "2-((2-hydroxy-2-phenylethyl)carbamoyl)benzoic acid"},
        {"CN(C)c1ccc(cc1)NC(=O)c2c(nccc2)C(=O)O", "3-((4-(dimethylamino)phenyl)carbamoyl)pyridine-2-carboxylic acid"},
        {"s1c(nc2c1cc(cc2)NC(=O)C3C(CCCC3)C(=O)O)SC",
         "2-((2-(methylsulfanyl)-1,3-benzothiazol-6-yl)carbamoyl)cyclohexane-1-carboxylic acid"},
        {"ClC1=CCC(C(C1)C(=O)Nc2c(cccc2)OC)C(=O)O",
         "4-chloro-6-((2-methoxyphenyl)carbamoyl)cyclohex-3-ene-1-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugCarbonPrefixesTest, RingCarboxamidesOnTheNitrogenOfAGroupBesideAnAcidAreAmidoPrefixes)
{
    // The ring nitrogen's carboxamide or carbothioamide cited as "-amido", with the ring's own
    // groups inside the word; beside an ester as beside the free acid.
    const Case cases[] = {
        {"O=C(O)c1ccccc1NC(=O)N1CCCCC1", "2-(piperidine-1-carboxamido)benzoic acid"},
        {"O=C(O)c1ccccc1NC(=S)N1CCCCC1", "2-(piperidine-1-carbothioamido)benzoic acid"},
        {"O=C(O)c1ccccc1NC(=O)N1CCN(C)CC1", "2-(4-methylpiperazine-1-carboxamido)benzoic acid"},
        {"O=C(O)CCCCCNC(=O)N1CCOCC1", "6-(morpholine-4-carboxamido)hexanoic acid"},
        {"COC(=O)c1ccccc1NC(=S)N1CCCCC1", "methyl 2-(piperidine-1-carbothioamido)benzoate"},
    };
    ExpectNamesReadBack(cases);
    // An oxidised ring nitrogen there took the amine copy's locant ("1-methyl-1-oxidopiperazine-
    // 1-carboxamido"): the ring is no amine stand-in, and the ester is refused or named another way.
    EXPECT_EQ(Name("CCOC(=O)c1ccccc1NC(=O)N1CC[N+]([O-])(C)CC1").rfind("%Failure%", 0), 0u);
    ExpectReadBack({"COC(=O)CC(NC(=S)N1CCC[N+]([O-])(Cc2nccn2C)CC1)C(=O)OC"});
}

TEST_F(SNDrugCarbonPrefixesTest, RingCarboxamidesWhoseRingHoldsGroupsAboveAnAmine)
{
    // Acyl groups on the ring's other nitrogen, nitriles, ketones and hydroxy groups outrank an
    // amine but not the carboxamide: the ring is numbered as its substituent on that nitrogen
    // and its prefixes are cited in one order with the amide nitrogen's.
    const Case cases[] = {
        {"Clc1cc(c(cc1)C)NC(=O)N2CCN(CC2)C(=O)C",
         "4-acetyl-<i>N</i>-(5-chloro-2-methylphenyl)piperazine-1-carboxamide"},
        {"S=C(N1CCN(CC1)C(=O)c2occc2)Nc1ccccc1Br",
         "<i>N</i>-(2-bromophenyl)-4-(furan-2-carbonyl)piperazine-1-carbothioamide"},
        {"Clc1c(cccc1)NC(=S)N2CCC(CC2)(c3ccccc3)C#N",
         "<i>N</i>-(2-chlorophenyl)-4-cyano-4-phenylpiperidine-1-carbothioamide"},
        {"Fc1c(ccc(c1)NC(=O)N2CCN(CC2)c3ncc(cc3)C#N)C",
         "4-(5-cyanopyridin-2-yl)-<i>N</i>-(3-fluoro-4-methylphenyl)piperazine-1-carboxamide"},
        {"Clc1c(ccc(c1)NC(=O)N2CCC(CC2)O)Cl", "<i>N</i>-(3,4-dichlorophenyl)-4-hydroxypiperidine-1-carboxamide"},
        {"N1(N(CCC1)C(=O)C2CCC2)C(=O)Nc1ccccc1", "2-(cyclobutanecarbonyl)-<i>N</i>-phenylpyrazolidine-1-carboxamide"},
        {"N1(CCN(CCC1)C(=O)C)C(=O)NCCCC", "4-acetyl-<i>N</i>-butyl-1,4-diazepane-1-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugCarbonPrefixesTest, RingCarboxamidesOfLactamsAndCyclicUreasTakeOxoPrefixes)
{
    // A ring carbon's oxo group beside the ring nitrogen or elsewhere is the ring's oxo prefix.
    const Case cases[] = {
        {"Clc1cc(ccc1)NC(=O)N2CCNC2=O", "<i>N</i>-(3-chlorophenyl)-2-oxoimidazolidine-1-carboxamide"},
        {"O=C(Nc1ccccc1)N1CCCC1=O", "2-oxo-<i>N</i>-phenylpyrrolidine-1-carboxamide"},
        {"S=C(N1C(=O)CCC1=O)Nc2ccc(cc2)C#N", "<i>N</i>-(4-cyanophenyl)-2,5-dioxopyrrolidine-1-carbothioamide"},
        {"S=C(N1N=C(CC1=O)C)N", "3-methyl-5-oxo-4,5-dihydro-1<i>H</i>-pyrazole-1-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugCarbonPrefixesTest, RingCarboxamidesLeaveEstersAndCarbamoylsOnTheirRing)
{
    // An ester outranks the amide and a second urea rivals it: neither ring is named here as a
    // carboxamide with the other group as its prefix.
    for (const char* smiles : {"S=C(N1CCN(CC1)C(=O)OCC)NC(C)(C)C", "O=C(Nc1ccccc1)N1CCN(CC1)C(=O)N(C)C"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("carbonyl)piperazine-1-carbo"), std::string::npos) << smiles << ": " << name;
        EXPECT_EQ(name.find("carbamoyl)piperazine-1-carbo"), std::string::npos) << smiles << ": " << name;
    }
}

TEST_F(SNDrugCarbonPrefixesTest, AmidinesWithGroupsOnBothNitrogensCiteThemInOneOrder)
{
    // The bare amide copy gives the parent; the amino nitrogen's groups take N, the imino
    // nitrogen's N', alphabetized together.
    const Case cases[] = {
        {"CN(C)C=Nc1ccccc1", "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-phenylmethanimidamide"},
        {"CN(C)C=Nc1ccc(cc1)C#N", "<i>N</i>'-(4-cyanophenyl)-<i>N</i>,<i>N</i>-dimethylmethanimidamide"},
        {"CNC=Nc1ccccc1", "<i>N</i>-methyl-<i>N</i>'-phenylmethanimidamide"},
        {"CN(C)C=NC", "<i>N</i>,<i>N</i>,<i>N</i>'-trimethylmethanimidamide"},
        {"CN(C)C(C)=Nc1ccccc1", "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-phenylethanimidamide"},
        {"Clc1c(ccc(c1)-c2nc(sc2C)N=CN(C)C)C",
         "<i>N</i>'-(4-(3-chloro-4-methylphenyl)-5-methylthiazol-2-yl)-<i>N</i>,<i>N</i>-dimethylmethanimidamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugCarbonPrefixesTest, DiacylHydrazinesCiteTheNPrimeAcylAmongTheHydrazidesPrefixes)
{
    // The hydrazide on the senior parent keeps its own prefixes; the other acid's group joins
    // them in alphabetical order, whatever their multipliers and marks.
    const Case cases[] = {
        {"Clc1ncc(cc1)C(=O)NNC(=O)c2occc2", "6-chloro-<i>N</i>'-(furan-2-carbonyl)pyridine-3-carbohydrazide"},
        {"Clc1c(ccc(c1)Cl)C(=O)NNC(=O)Cn2nnnc2",
         "2,4-dichloro-<i>N</i>'-(2-(1<i>H</i>-tetrazol-1-yl)ethanoyl)benzohydrazide"},
        {"Clc1cc(ccc1)C(=O)NNC(=O)c2c(noc2C)C", "<i>N</i>'-(3-chlorobenzoyl)-3,5-dimethylisoxazole-4-carbohydrazide"},
        {"Clc1c(n(nc1CC)C)C(=O)NNC(=O)c2ccccc2",
         "<i>N</i>'-benzoyl-4-chloro-3-ethyl-1-methyl-1<i>H</i>-pyrazole-5-carbohydrazide"},
        {"FC(F)(F)c1cc(ccc1)C(=O)NNC(=O)c2cscc2OC",
         "4-methoxy-<i>N</i>'-(3-(trifluoromethyl)benzoyl)thiophene-3-carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
    // A senior group on the other acid's side names the molecule from that group instead.
    EXPECT_EQ(Name("Brc1cc(ccc1)C(=O)NNC(=O)CC(CC(=O)O)C"),
              "5-(2-(3-bromobenzoyl)hydrazinyl)-3-methyl-5-oxopentanoic acid");
}

TEST_F(SNDrugCarbonPrefixesTest, FormamidinesBesideASeniorGroupAreAminomethyleneAminoPrefixes)
{
    // Cited from the imino nitrogen on the parent, the amino nitrogen's groups inside.
    const Case cases[] = {
        {"CCOC(=O)c1ccc(N=CN(C)C)cc1", "ethyl 4-(((dimethylamino)methylene)amino)benzoate"},
        {"s1c(nc2c1cc(cc2)C(=O)OCC)N=CN(C)C",
         "ethyl 2-(((dimethylamino)methylene)amino)-1,3-benzothiazole-6-carboxylate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
