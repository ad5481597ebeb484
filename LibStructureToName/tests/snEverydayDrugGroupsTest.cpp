// Groups of everyday drugs that were refused: an amino group on a ring phosphorus (the ring's
// amine, with the ring oxide term where the phosphorus carries its oxygen), a sulfonylurea beside
// the amide or acid that outranks it (its "(carbamoyl)sulfamoyl" prefix), a sulfonyl or
// sulfamoyl group on an amidine's imino nitrogen (its N'-prefix), and a urea on a ring nitrogen beside
// a senior group (the ring's carbamoyl prefix); and what stays refused.

#include "snTestKit.h"

namespace {

class SNEverydayDrugGroupsTest : public snkit::AssembledNames { };

TEST_F(SNEverydayDrugGroupsTest, AminesOnRingPhosphorus)
{
    const snkit::NameCase cases[] = {
        // Cyclophosphamide and its isomer ifosfamide.
        {"ClCCN(CCCl)P1(=O)NCCCO1", "<i>N</i>,<i>N</i>-bis(2-chloroethyl)-1,3,2-oxazaphosphinan-2-amine 2-oxide"},
        {"O=P1(NCCCl)OCCCN1CCCl", "<i>N</i>,3-bis(2-chloroethyl)-1,3,2-oxazaphosphinan-2-amine 2-oxide"},
        // The phosphorus the oxygen makes a centre cites its descriptor in front.
        {"ClCCN(CCCl)[P@]1(=O)NCCCO1",
         "(<i>S</i>)-<i>N</i>,<i>N</i>-bis(2-chloroethyl)-1,3,2-oxazaphosphinan-2-amine 2-oxide"},
        {"CN(C)P1(=S)OCCO1", "<i>N</i>,<i>N</i>-dimethyl-1,3,2-dioxaphospholan-2-amine 2-sulfide"},
        {"CCN(CC)P1(=O)OCCCO1", "<i>N</i>,<i>N</i>-diethyl-1,3,2-dioxaphosphinan-2-amine 2-oxide"},
        {"O=P1(Nc2ccccc2)OCCO1", "<i>N</i>-phenyl-1,3,2-dioxaphospholan-2-amine 2-oxide"},
        {"CN(C)P1(=O)CCCC1", "<i>N</i>,<i>N</i>-dimethylphospholan-1-amine 1-oxide"},
        // The trivalent rings.
        {"CN(C)P1OCCO1", "<i>N</i>,<i>N</i>-dimethyl-1,3,2-dioxaphospholan-2-amine"},
        {"NP1NCCCO1", "1,3,2-oxazaphosphinan-2-amine"},
        // Chains of trivalent phosphorus: the phosphane's amines, as a silane's.
        {"CCN(CC)P(c1ccccc1)c1ccccc1", "<i>N</i>,<i>N</i>-diethyl-1,1-diphenylphosphanamine"},
        {"CN(C)P(C)C", "<i>N</i>,<i>N</i>,1,1-tetramethylphosphanamine"},
        {"CN(C)P(C)P(N(C)C)C",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>,<i>N</i><sup>2</"
         "sup>,1,2-hexamethyldiphosphane-1,2-"
         "diamine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEverydayDrugGroupsTest, SulfonylureasBesideSeniorGroups)
{
    const snkit::NameCase cases[] = {
        // Glibenclamide: the benzamide is the parent.
        {"COc1ccc(Cl)cc1C(=O)NCCc1ccc(cc1)S(=O)(=O)NC(=O)NC1CCCCC1",
         "5-chloro-<i>N</i>-(2-(4-((cyclohexylcarbamoyl)sulfamoyl)phenyl)ethyl)-2-methoxybenzamide"},
        {"NC(=O)c1ccc(cc1)S(=O)(=O)NC(=O)N", "4-(carbamoylsulfamoyl)benzamide"},
        {"OC(=O)c1ccc(cc1)S(=O)(=O)NC(=O)NC1CCCCC1", "4-((cyclohexylcarbamoyl)sulfamoyl)benzoic acid"},
        {"CC(=O)Nc1ccc(cc1)S(=O)(=O)NC(=O)NC1CCCCC1", "<i>N</i>-(4-((cyclohexylcarbamoyl)sulfamoyl)phenyl)acetamide"},
        // Alone the sulfonylurea is the sulfonamide, as before.
        {"CCCCNC(=O)NS(=O)(=O)c1ccc(C)cc1", "<i>N</i>-(butylcarbamoyl)-4-methylbenzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEverydayDrugGroupsTest, SulfonylGroupsOnAmidineIminoNitrogens)
{
    const snkit::NameCase cases[] = {
        {"CC(N)=NS(N)(=O)=O", "<i>N</i>'-sulfamoylethanimidamide"},
        {"CC(N)=NS(=O)(=O)N(C)C", "<i>N</i>'-(dimethylsulfamoyl)ethanimidamide"},
        {"NC(=NS(N)(=O)=O)c1ccccc1", "<i>N</i>'-sulfamoylbenzenecarboximidamide"},
        {"CN(C)C(C)=NS(N)(=O)=O", "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-sulfamoylethanimidamide"},
        {"CCSCCC(N)=NS(=O)(=O)C", "3-(ethylsulfanyl)-<i>N</i>'-(methanesulfonyl)propanimidamide"},
        {"CCSCCC(N)=NS(=O)(=O)c1ccccc1", "<i>N</i>'-(benzenesulfonyl)-3-(ethylsulfanyl)propanimidamide"},
        // Famotidine's amidine half, flat and with its C=N descriptor.
        {"NC(=NS(N)(=O)=O)CCSCc1csc(N)n1",
         "3-(((2-aminothiazol-4-yl)methyl)sulfanyl)-<i>N</i>'-sulfamoylpropanimidamide"},
        {"N/C(=N\\S(N)(=O)=O)CCSCC", "(<i>Z</i>)-3-(ethylsulfanyl)-<i>N</i>'-sulfamoylpropanimidamide"},
        // Famotidine: the amidine outranks the guanidine on the thiazole, its prefix.
        {"NC(N)=Nc1nc(CSCCC(N)=NS(N)(=O)=O)cs1",
         "3-(((2-((diaminomethylene)amino)thiazol-4-yl)methyl)sulfanyl)-<i>N</i>'-sulfamoylpropanimidamide"},
    };
    ExpectNamesReadBack(cases);
}

// An amidine outranks a urea, thiourea or guanidine beside it (amides of carbonic acid): they are
// its carbamoylamino prefixes, not a methanone named on the urea's carbon.
TEST_F(SNEverydayDrugGroupsTest, CarbonicAmidesBesideAmidines)
{
    const snkit::NameCase cases[] = {
        {"NC(=N)CCNC(N)=O", "3-(carbamoylamino)propanimidamide"},
        {"NC(=N)c1ccc(NC(N)=O)cc1", "4-(carbamoylamino)benzene-1-carboximidamide"},
        {"CNC(=O)NCCC(=N)N", "3-((methylcarbamoyl)amino)propanimidamide"},
        {"NC(=N)CCNC(N)=S", "3-(carbamothioylamino)propanimidamide"},
        {"NC(=N)CCNC(=N)N", "3-(carbamimidoylamino)propanimidamide"},
        {"NC=NCCNC(N)=O", "<i>N</i>'-(2-(carbamoylamino)ethyl)methanimidamide"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfamide on an amine nitrogen beside a carboxylic acid or ester, which outrank it: the
// amine's sulfamoyl group; alone, or beside junior groups, the sulfuric diamide names it.
TEST_F(SNEverydayDrugGroupsTest, SulfamidesBesideSeniorGroups)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)c1ccc(NS(N)(=O)=O)cc1", "4-(sulfamoylamino)benzoic acid"},
        {"COC(=O)CNS(=O)(=O)Nc1ccccc1", "methyl <i>N</i>-(phenylsulfamoyl)glycinate"},
        {"OCCNS(N)(=O)=O", "<i>N</i>-(2-hydroxyethyl)sulfuric diamide"},
    };
    ExpectNamesReadBack(cases);
}

// A urea on a ring nitrogen beside a carboxylic acid, ester or amide, which outrank it: the
// ring's carbamoyl prefix.
TEST_F(SNEverydayDrugGroupsTest, UreasOnRingNitrogensBesideSeniorGroups)
{
    const snkit::NameCase cases[] = {
        {"NC(=O)N1CCC(CC1)C(=O)O", "1-carbamoylpiperidine-4-carboxylic acid"},
        {"CN(C)C(=O)N1CCC(CC1)C(=O)OC", "methyl 1-(dimethylcarbamoyl)piperidine-4-carboxylate"},
        {"CCN(CC)C(=O)N1CCN(CC1)C(=O)O", "4-(diethylcarbamoyl)piperazine-1-carboxylic acid"},
        {"CN(C)C(=O)n1ccc(C(=O)O)c1", "1-(dimethylcarbamoyl)-1<i>H</i>-pyrrole-3-carboxylic acid"},
        {"CN(C)C(=O)N1CCC(C(=O)NCc2cccs2)CC1",
         "1-(dimethylcarbamoyl)-<i>N</i>-((thiophen-2-yl)methyl)piperidine-4-carboxamide"},
        // Alone it is the ring's carboxamide, as before.
        {"CN(C)C(=O)N1CCC(O)CC1", "4-hydroxy-<i>N</i>,<i>N</i>-dimethylpiperidine-1-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

// Where the ring phosphorus amine would be a prefix of a senior group, its prefix is not named,
// and the refusal says so.
TEST_F(SNEverydayDrugGroupsTest, RefusedArrangementsSayWhatStopped)
{
    for (const char* smiles : {"OCCNP1(=O)OCCO1", "OC(=O)CNP1OCCO1"})
        EXPECT_EQ(Name(smiles), snkit::Refused("a nitrogen on phosphorus here")) << smiles;
    // Three amines on one phosphorus (the reader takes no "phosphanetriamine"), and alike
    // phosphanamine units on a link, which want a multiplicative name.
    for (const char* smiles : {"CN(C)P(N(C)C)N(C)C", "CN(C)Pc1ccc(cc1)PN(C)C"})
        EXPECT_EQ(Name(smiles), snkit::Refused("an amine on phosphorus in this arrangement")) << smiles;
}

}  // namespace
