// Peroxides of two groups that both hold characteristic groups, named by the junior group's
// peroxy prefix on the senior one's name; the sulfanyl, thioxo, imino and hydroxyimino groups
// that the groups of an inorganic acid ester hold as prefixes; hydrazine carboxylates whose
// groups hold hydrazones, and whose alcohol is an oxime, an N-hydroxy ring or a bare amino
// group; ring carbamates beside acylhydrazones; thioesters and phosphorus esters beside ureas and
// semicarbazones.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNPeroxyAndEsterGroupPrefixesTest : public snkit::AssembledNames { };

TEST_F(SNPeroxyAndEsterGroupPrefixesTest, PeroxyPrefixOnTheSeniorSide)
{
    const Case cases[] = {
        // The parent is the side an ether's would be: the amide before the ketone, the acid
        // before the alcohol, the phenol before the nitrile's ring ...
        {"CC(=O)CC(C)(C)OOC(C)C(N)=O", "2-((2-methyl-4-oxopentan-2-yl)peroxy)propanamide"},
        {"O=C1CCC(OOC(C)C(N)=O)CC1", "2-((4-oxocyclohexyl)peroxy)propanamide"},
        {"OC1CCCCC1OOc1ccccc1C(=O)O", "2-((2-hydroxycyclohexyl)peroxy)benzoic acid"},
        {"CS(=O)(=O)c1cccc(OOc2ccc(O)cc2)c1", "4-((3-(methanesulfonyl)phenyl)peroxy)phenol"},
        // ... whichever side the molecule draws first.
        {"O=C(O)c1ccccc1OOC1CCCCC1O", "2-((2-hydroxycyclohexyl)peroxy)benzoic acid"},
        // A group of one part only: its word needs no marks of its own.
        {"CC(=O)N1CCCC(OOc2cccnc2)C1", "1-(3-((pyridin-3-yl)peroxy)piperidin-1-yl)ethan-1-one"},
        // A prefix that sorts after the parent's other prefixes, and one before.
        {"Cn1c(OOc2ccc(S(C)(=O)=O)cc2)cc2c(=O)n(C)c3ccccc3c21",
         "2-((4-(methanesulfonyl)phenyl)peroxy)-1,5-dimethyl-1,5-dihydro-4<i>H</i>-pyrrolo[3,2-<i>c</"
         "i>]quinolin-4-one"},
        {"Cn1ccnc1COOc1cc2c(=O)n(C)c3ccccc3c2n1C",
         "1,5-dimethyl-2-(((1-methyl-1<i>H</i>-imidazol-2-yl)methyl)peroxy)-1,5-dihydro-4<i>H</i>-pyrrolo[3,2-<i>c</i>]"
         "quinolin-4-one"},
        // Alike units are multiplied through the link as an ether's are.
        {"OCCOOCCO", "2,2'-peroxydi(ethan-1-ol)"},
        {"N#Cc1ccc(OOc2ccc(C#N)cc2)cc1", "4,4'-peroxydibenzonitrile"},
        // A stand-in inside a compound prefix beside hydro prefixes and indicated hydrogen, which
        // are cited with the parent, not sorted among the prefixes.
        {"Cc1c(C#N)c(=O)ncn1-c1cccc2c1C(=O)N1CCCC1c1c(OO)ncn1-2",
         "1-(1-hydroperoxy-9-oxo-11,12,13,13a-tetrahydro-9<i>H</i>-benzo[<i>e</i>]imidazo[5,1-<i>c</"
         "i>]pyrrolo[1,2-<i>a</i>]"
         "[1,4]diazepin-8-yl)-6-methyl-4-oxo-1,4-dihydropyrimidine-5-carbonitrile"},
        // Stereo: the prefix's centres in its own word.
        {"Oc1ccc(OO[C@H]2CCC[C@H]2O)cc1", "4-(((1<i>S</i>,2<i>R</i>)-2-hydroxycyclopentyl)peroxy)phenol"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPeroxyAndEsterGroupPrefixesTest, InorganicEsterGroupsWithJuniorSulfurAndIminoGroups)
{
    const Case cases[] = {
        // Sulfanyl links, beside a hydroxy group of a sulfuric ester's group.
        {"Cc1n[nH]c(C)c1SCc1ccc(O)c(OS(=O)(=O)O)c1",
         "5-(((3,5-dimethyl-1<i>H</i>-pyrazol-4-yl)sulfanyl)methyl)-2-hydroxyphenyl hydrogen sulfate"},
        {"COS(=O)(=O)Oc1ccc(SCc2ccccc2)cc1", "4-(benzylsulfanyl)phenyl methyl sulfate"},
        // A ring's thioxo and imino groups.
        {"Cc1cc(=S)[nH]c(OP(O)OC2CCCCC2Cl)n1",
         "2-chlorocyclohexyl 4-methyl-6-thioxo-1,6-dihydropyrimidin-2-yl hydrogen phosphite"},
        {"N=c1ccn(-c2cc(I)ccc2OP(c2ccccc2)c2ccccc2)cc1",
         "2-(4-imino-1,4-dihydropyridin-1-yl)-4-iodophenyl diphenylphosphinite"},
        {"O=S(=O)(O)OCCCC1CCC(=S)CC1", "3-(4-thioxocyclohexyl)propyl hydrogen sulfate"},
        // Oximes: hydroxyimino prefixes, also where the ester is a phosphorodiamidate's, which only
        // its own road names.
        {"COS(=O)(=O)Oc1ccc(C=NO)cc1", "4-((hydroxyimino)methyl)phenyl methyl sulfate"},
        {"CN(C)P(=O)(N(C)C)Oc1ccc(C=NO)cc1",
         "4-((hydroxyimino)methyl)phenyl <i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPeroxyAndEsterGroupPrefixesTest, HydrazineCarboxylatesBesideHydrazonesAndOnOximes)
{
    const Case cases[] = {
        // The pair that holds the ester carbonyl is the parent's; a hydrazone, semicarbazone or
        // hydrazide elsewhere is a prefix of a group.
        {"NC(=O)NN=Cc1ccc(OC(=O)NNC)cc1",
         "4-((2-carbamoylhydrazinylidene)methyl)phenyl 2-methylhydrazine-1-carboxylate"},
        {"CNC(=S)NNC(=O)Oc1ccc(C=NNC(=O)N)cc1",
         "4-((2-carbamoylhydrazinylidene)methyl)phenyl 2-(methylcarbamothioyl)hydrazine-1-carboxylate"},
        {"CC(C=NNc1ccccc1)CC(=O)NNC(=O)OC",
         "methyl 2-(3-methyl-4-(2-phenylhydrazinylidene)butanoyl)hydrazine-1-carboxylate"},
        // An oxime's nitrogen as the ester's alcohol atom.
        {"CC(=NOC(=O)NNC(C)=O)C", "(propan-2-ylidene)amino 2-acetylhydrazine-1-carboxylate"},
        {"NC(=NOC(=O)NNC(=O)C)c1ccncc1", "(amino(pyridin-4-yl)methylene)amino 2-acetylhydrazine-1-carboxylate"},
        // And an N-hydroxy ring's.
        {"CC(=O)NNC(=O)ON1C(=O)CCC1=O", "2,5-dioxopyrrolidin-1-yl 2-acetylhydrazine-1-carboxylate"},
        // So is a bare amino group: an O-acylhydroxylamine, as its N-substituted forms.
        {"CC(=O)ON", "amino acetate"},
        {"CC(Oc1ccc(Br)c([N+](=O)[O-])c1)C(=O)ON", "amino 2-(4-bromo-3-nitrophenoxy)propanoate"},
        // A ring nitrogen's carbamate and its dithio analogue beside an acylhydrazone.
        {"O=C(CNc1ncc(Cl)s1)NN=Cc1ccc(SC(=S)N2CCOCC2)cc1",
         "4-((2-(2-((5-chlorothiazol-2-yl)amino)ethanoyl)hydrazinylidene)methyl)phenyl "
         "morpholine-4-carbodithioate"},
        {"CC(=O)NN=Cc1ccc(OC(=O)N2CCOCC2)cc1", "4-((2-acetylhydrazinylidene)methyl)phenyl morpholine-4-carboxylate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPeroxyAndEsterGroupPrefixesTest, EstersOutrankTheUreasAndSemicarbazonesBesideThem)
{
    // An ester outranks an amide, a thioester or a phosphorus acid's ester as much: the urea,
    // thiourea or semicarbazone on either side is a prefix of the ester's name.
    const Case cases[] = {
        {"CC(=O)Sc1ccc(C=NNC(N)=O)cc1", "<i>S</i>-(4-((2-carbamoylhydrazinylidene)methyl)phenyl) ethanethioate"},
        {"CC(=O)Sc1ccc(C=NNC(N)=S)cc1", "<i>S</i>-(4-((2-carbamothioylhydrazinylidene)methyl)phenyl) ethanethioate"},
        {"CC(=S)Oc1ccc(C=NNC(N)=O)cc1", "<i>O</i>-(4-((2-carbamoylhydrazinylidene)methyl)phenyl) ethanethioate"},
        {"CC(=O)SCCNC(N)=O", "<i>S</i>-(2-(carbamoylamino)ethyl) ethanethioate"},
        {"CCSC(=O)c1ccc(NC(N)=O)cc1", "<i>S</i>-ethyl 4-(carbamoylamino)benzene-1-carbothioate"},
        {"CC(=NNC(N)=S)c1ccc(OP(=O)(O)Oc2ccc(C(C)=NNC(N)=S)cc2)cc1",
         "bis(4-(1-(2-carbamothioylhydrazinylidene)ethyl)phenyl) hydrogen phosphate"},
        {"CCCCCCCCCCCCCCCCOP(=O)(Oc1ccc(C=NC(=S)NC(N)=S)cc1)c1ccccc1",
         "4-(((carbamothioylcarbamothioyl)imino)methyl)phenyl hexadecyl phenylphosphonate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
