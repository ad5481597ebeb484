// Thiols and sulfides beside other groups, sulfonyl halides, and the esters and salts of the oxo
// acids of sulfur, phosphorus and boron.

#include "snTestKit.h"
#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"

#include <string>

namespace {

using snkit::Smiles;

using Case = snkit::NameCase;

class SNSulfurAndInorganicEstersTest : public snkit::AssembledNames { };

TEST_F(SNSulfurAndInorganicEstersTest, ThiolsAndSulfides)
{
    const Case cases[] = {
        // The thiol is principal beside amines, ethers, sulfides and halogens.
        {"CS", "methanethiol"},
        {"Cc1ccc(S)cc1", "4-methylbenzene-1-thiol"},
        {"SCCS", "ethane-1,2-dithiol"},
        {"NCCS", "2-aminoethane-1-thiol"},
        // Thiols the parent cannot hold are its sulfanyl prefixes, in their own alphabetical place;
        // alike thiol units on a link are multiplied on it (NCI 4711).
        {"SCCSCCS", "2,2'-sulfanediyldi(ethane-1-thiol)"},
        {"SCC(CS)CS", "2-(sulfanylmethyl)propane-1,3-dithiol"},
        {"SCCN(C)CCS", "2,2'-(methylazanediyl)di(ethane-1-thiol)"},
        {"Sc1ccc(S)cc1", "benzene-1,4-dithiol"},
        // Imines are junior to it: their ylideneamino prefixes, on a chain or ring nitrogen, with
        // the C=N descriptor.
        {"SCCN=C1CCCCC1", "2-(cyclohexylideneamino)ethane-1-thiol"},
        {"Cc1cc([nH]n1)c2nnc(S)n2/N=C/c3ccc(Br)s3",
         "(<i>E</i>)-4-(((5-bromothiophen-2-yl)methylene)amino)-5-(3-methyl-1<i>H</i>-pyrazol-5-yl)-4<i>H</i>-1,2,4-"
         "triazole-3-thiol"},
        // Beside a senior group it is a sulfanyl prefix, never a second hydroxy group.
        {"Oc1ccc(S)cc1", "4-sulfanylphenol"},
        {"OCCS", "2-sulfanylethan-1-ol"},
        {"OC(=O)c1ccc(S)cc1", "4-sulfanylbenzoic acid"},
        // Sulfides are compound prefixes of the senior side.
        {"CCCCSCC", "1-(ethylsulfanyl)butane"},
        {"CSc1ccccc1", "(methylsulfanyl)benzene"},
        {"CC(=O)CCSC", "4-(methylsulfanyl)butan-2-one"},
        {"CC(=O)Nc1ncc(SC)s1", "<i>N</i>-(5-(methylsulfanyl)thiazol-2-yl)acetamide"},
        // A compound prefix inside another stands under its first letter, not its marks.
        {"CCc1cc(CSC)ccc1C(=O)O", "2-ethyl-4-((methylsulfanyl)methyl)benzoic acid"},
        {"CNCc1ccc(C(=O)O)c(CC)c1", "2-ethyl-4-((methylamino)methyl)benzoic acid"},
        {"CCc1cnc(CSC)o1", "5-ethyl-2-((methylsulfanyl)methyl)oxazole"},
        // Disulfides: the far group with "disulfanyl".
        {"CSSC", "(methyldisulfanyl)methane"},
        {"CCSSCCC", "1-(ethyldisulfanyl)propane"},
        {"OC(=O)CCSSC", "3-(methyldisulfanyl)propanoic acid"},
        // A sulfoxide of hydrocarbon groups keeps its sulfinyl prefix.
        {"CS(C)=O", "(methanesulfinyl)methane"},
    };
    Expect(cases);
    ExpectReadBack({"SCCSCCS", "SCC(CS)CS", "SCCN(C)CCS", "SCCN=C1CCCCC1", "Cc1cc([nH]n1)c2nnc(S)n2/N=C/c3ccc(Br)s3"});
    // A heteroatom on the imine's carbon makes an amidine or imidate, senior to the thiol.
    for (const char* smiles : {"SCCN=C(C)N", "SCCN=C(C)OC"})
        EXPECT_EQ(Name(smiles).find("ethane-1-thiol"), std::string::npos) << smiles;
}

// Chains of three and four sulfurs between carbons are named as the disulfide is: the far group
// on "trisulfanyl" or "tetrasulfanyl" as a prefix, the chain as the link of alike units. A chain
// that is not plain (a thiol end, five sulfurs, an oxidised sulfur) keeps its refusal.
TEST_F(SNSulfurAndInorganicEstersTest, SulfurChainsOfThreeAndFour)
{
    const Case cases[] = {
        {"CSSSC", "(methyltrisulfanyl)methane"},
        {"CSSSSC", "(methyltetrasulfanyl)methane"},
        {"CCCCSSSSCC", "1-(ethyltetrasulfanyl)butane"},
        {"CSSSc1ccc(C(=O)O)cc1", "4-(methyltrisulfanyl)benzoic acid"},
        {"NCCSSSc1ccc(cc1)[N+](=O)[O-]", "2-((4-nitrophenyl)trisulfanyl)ethan-1-amine"},
        {"CSSSCCSSSC", "1,2-bis(methyltrisulfanyl)ethane"},
        {"c1ccc(cc1)SSSc1ccccc1", "1,1'-trisulfanediyldibenzene"},
        {"Clc1ccc(SSSSc2ccc(Cl)cc2)cc1", "1,1'-tetrasulfanediylbis(4-chlorobenzene)"},
        {"OC(=O)CSSSSCC(=O)O", "2,2'-tetrasulfanediyldiethanoic acid"},
        {"NC(CSSSCC(N)C(=O)O)C(=O)O", "3,3'-trisulfanediylbis(2-aminopropanoic acid)"},
    };
    ExpectNamesReadBack(cases);
    for (const char* smiles : {"CSSS", "CSSSSSC", "CS(=O)SSC"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNSulfurAndInorganicEstersTest, SulfinylAndSulfonylPrefixesBesideOtherGroups)
{
    // Named from the acid of the far group, which may carry prefixes of its own.
    const Case cases[] = {
        {"CS(=O)(=O)c1ccc(C(=O)O)cc1", "4-(methanesulfonyl)benzoic acid"},
        {"CS(=O)(=O)c1ccc(Cl)cc1", "1-chloro-4-(methanesulfonyl)benzene"},
        {"CS(=O)(=O)CCN", "2-(methanesulfonyl)ethan-1-amine"},
        {"Cc1ccc(S(=O)(=O)c2ccc(O)cc2)cc1", "4-(4-methylbenzene-1-sulfonyl)phenol"},
        {"CS(=O)CCC(=O)O", "3-(methanesulfinyl)propanoic acid"},
        // On a ring nitrogen, which makes the ring the parent.
        {"CS(=O)(=O)N1CCC(C(=O)O)CC1", "1-(methanesulfonyl)piperidine-4-carboxylic acid"},
        {"Cc1ccc(S(=O)(=O)N2CCOCC2)cc1", "4-(4-methylbenzene-1-sulfonyl)morpholine"},
        // The sulfur of a sulfoxide is a stereocentre of the whole name.
        {"C[S@@](=O)CCC(=O)O", "(<i>R</i>)-3-(methanesulfinyl)propanoic acid"},
    };
    Expect(cases);
}

TEST_F(SNSulfurAndInorganicEstersTest, RingSulfurOxidesTakeTheOxideTerm)
{
    const Case cases[] = {
        {"O=S1CCCCC1", "thiane 1-oxide"},
        {"CC1CCS(=O)(=O)C1", "3-methylthiolane 1,1-dioxide"},
        {"O=S1(=O)c2ccccc2C=C1", "1-benzothiophene 1,1-dioxide"},
        {"CN1c2ccccc2S(=O)c2ccccc21", "10-methyl-10<i>H</i>-phenothiazine 5-oxide"},
        // Two ring sulfurs that could trade places in the numbering: the oxidised one takes 1.
        {"O=S1(=O)CCSCC1", "1,4-dithiane 1,1-dioxide"},
    };
    Expect(cases);
    // A name of several words has no place for the term: there the oxo groups are prefixes
    // (snRingLeftoversTest.cpp).
}

TEST_F(SNSulfurAndInorganicEstersTest, SulfonylHalidesAndSulfonicAcidsBesideNitroGroups)
{
    const Case cases[] = {
        {"CS(=O)(=O)Cl", "methanesulfonyl chloride"},
        {"ClS(=O)(=O)c1ccccc1", "benzenesulfonyl chloride"},
        {"ClS(=O)(=O)c1cccc(S(Cl)(=O)=O)c1", "benzene-1,3-disulfonyl dichloride"},
        {"O=[N+]([O-])c1cc(S(=O)(=O)O)cc([N+](=O)[O-])c1Cl", "4-chloro-3,5-dinitrobenzene-1-sulfonic acid"},
        // Beside the carboxylic acid groups that outrank them: sulfo and sulfamoyl prefixes.
        {"OC(=O)c1ccc(S(=O)(=O)O)cc1", "4-sulfobenzoic acid"},
        {"NS(=O)(=O)c1ccc(Cl)c(C(=O)O)c1", "2-chloro-5-sulfamoylbenzoic acid"},
        {"NC(=O)c1ccc(S(=O)(=O)N)cc1", "4-sulfamoylbenzamide"},
        {"OC(=O)c1ccc(S(=O)(=O)N(C)CC)cc1", "4-(ethyl(methyl)sulfamoyl)benzoic acid"},
        {"CCOC(=O)c1ccc(S(=O)(=O)N(CC)CC)cc1", "ethyl 4-(diethylsulfamoyl)benzoate"},
        // Groups on the nitrogen of a principal sulfonamide are its N-prefixes.
        {"CS(=O)(=O)Nc1ccccc1", "<i>N</i>-phenylmethanesulfonamide"},
        {"CN(C)S(=O)(=O)C", "<i>N</i>,<i>N</i>-dimethylmethanesulfonamide"},
        {"CCN(C)S(=O)(=O)c1cccnc1", "<i>N</i>-ethyl-<i>N</i>-methylpyridine-3-sulfonamide"},
        {"CS(=O)(=O)N(C)c1ccc(Cl)cc1", "<i>N</i>-(4-chlorophenyl)-<i>N</i>-methylmethanesulfonamide"},
        // The acid's own prefixes and the N-prefixes in one alphabetical order, one group on
        // both sharing a multiplier.
        {"Nc1ccc(S(=O)(=O)Nc2ncccn2)cc1", "4-amino-<i>N</i>-(pyrimidin-2-yl)benzene-1-sulfonamide"},
        {"CNS(=O)(=O)CC(C)C", "<i>N</i>,2-dimethylpropane-1-sulfonamide"},
        {"CNS(=O)(=O)c1ccc(Cl)cc1", "4-chloro-<i>N</i>-methylbenzene-1-sulfonamide"},
        {"Cc1ccc(S(=O)(=O)N(C)C)cc1", "<i>N</i>,<i>N</i>,4-trimethylbenzene-1-sulfonamide"},
    };
    Expect(cases);
}

TEST_F(SNSulfurAndInorganicEstersTest, EstersAndSaltsOfSulfurPhosphorusAndBoronAcids)
{
    const Case cases[] = {
        {"COS(=O)(=O)OC", "dimethyl sulfate"},
        {"CCOS(=O)(=O)OC", "ethyl methyl sulfate"},
        {"ClCCOS(=O)(=O)OCCCl", "bis(2-chloroethyl) sulfate"},
        // Cations first, then the ester groups, then the acid hydrogens left.
        {"CCCCCCCCCCCCOS(=O)(=O)[O-].[Na+]", "sodium dodecyl sulfate"},
        {"COS(=O)(=O)O", "methyl hydrogen sulfate"},
        {"CCOP(=O)(OCC)OCC", "triethyl phosphate"},
        {"CCOP(=O)(O)OCC", "diethyl hydrogen phosphate"},
        {"[O-]P(=O)([O-])OCC.[Na+].[Na+]", "disodium ethyl phosphate"},
        {"COB(OC)OC", "trimethyl borate"},
        // Sulfonates: the free acid's name gives the anion word.
        {"COS(C)(=O)=O", "methyl methanesulfonate"},
        {"Cc1ccc(S(=O)(=O)OCCCl)cc1", "2-chloroethyl 4-methylbenzene-1-sulfonate"},
        // A C-nitroso group in the alcohol part is its nitroso prefix.
        {"O=Nc1ccc(OS(=O)(=O)C)cc1", "4-nitrosophenyl methanesulfonate"},
        {"CNC(SC)=C(N=O)OS(=O)(=O)C(F)(F)F",
         "2-(methylamino)-2-(methylsulfanyl)-1-nitrosoethenyl trifluoromethanesulfonate"},
        {"CS(=O)(=O)[O-].[Na+]", "sodium methanesulfonate"},
        {"NCCS(=O)(=O)[O-].[Na+]", "sodium 2-aminoethane-1-sulfonate"},
        // A carbon group on the centre is a prefix of the acid word.
        {"O=P(O)(O)c1ccccc1", "phenylphosphonic acid"},
        {"ClCCP(=O)(O)O", "(2-chloroethyl)phosphonic acid"},
        {"CCOP(=O)(c1ccccc1)OCC", "diethyl phenylphosphonate"},
        {"[O-]P(=O)([O-])c1ccccc1.[Na+].[Na+]", "disodium phenylphosphonate"},
        {"OB(O)c1ccccc1", "phenylboronic acid"},
        {"CCOP(=O)(OCC)C(F)(F)F", "diethyl (trifluoromethyl)phosphonate"},
        // Small rings are not the branched chains of the same size.
        {"OB(O)C1CC1", "cyclopropylboronic acid"},
        {"CC(=O)OC1CC1", "cyclopropyl acetate"},
        {"OC(=O)c1ccc(C2CCC2)cc1", "4-cyclobutylbenzoic acid"},
        // Groups on the amide nitrogen take the italic N-locant.
        {"CCOP(N)(=O)OCC", "diethyl phosphoramidate"},
        {"CCOP(=O)(Nc1cccc(Cl)c1)OCC", "diethyl <i>N</i>-(3-chlorophenyl)phosphoramidate"},
        {"CCOP(=O)(N(C)C)OCC", "diethyl <i>N</i>,<i>N</i>-dimethylphosphoramidate"},
    };
    Expect(cases);
    ExpectReadBack({"O=Nc1ccc(OS(=O)(=O)C)cc1", "CNC(SC)=C(N=O)OS(=O)(=O)C(F)(F)F"});
}

TEST_F(SNSulfurAndInorganicEstersTest, ArsonicAcidsAndJuniorGroupsInTheAcidsGroups)
{
    // Arsenic takes phosphorus's words; the acid outranks a hydroxy group on its carbon group,
    // which is one more prefix there (molecules of the NCI set).
    const Case cases[] = {
        {"CC[As](O)(O)=O", "ethylarsonic acid"},
        {"NC1=CC=C(C=C1)[As](O)(O)=O", "(4-aminophenyl)arsonic acid"},
        {"OC1=CC=C(C=C1[N+]([O-])=O)[As](O)(O)=O", "(4-hydroxy-3-nitrophenyl)arsonic acid"},
        {"O[As](O)(=O)C1=CC(=CC=C1)[N+]([O-])=O", "(3-nitrophenyl)arsonic acid"},
        {"OC1=CC=C(C=C1)P(O)(O)=O", "(4-hydroxyphenyl)phosphonic acid"},
        {"OCCP(O)(O)=O", "(2-hydroxyethyl)phosphonic acid"},
        {"CN(C)C1=CC=C(C=C1)N=NC2=CC=C(C=C2)[As](O)(O)=O", "(4-((4-(dimethylamino)phenyl)diazenyl)phenyl)arsonic acid"},
        // So does an amide there, an amido or amino prefix.
        {"CC(=O)NC1=CC(=CC=C1O)[As](O)(O)=O", "(3-acetamido-4-hydroxyphenyl)arsonic acid"},
        {"NC(=O)CNC1=CC=C(C=C1)[As](O)(O)=O", "(4-((2-amino-2-oxoethyl)amino)phenyl)arsonic acid"},
        // Ether links are prefixes of any group, ester groups too.
        {"COc1ccc(cc1)P(O)(O)=O", "(4-methoxyphenyl)phosphonic acid"},
        {"CCCCOCCOP(=O)(OCCOCCCC)OCCOCCCC", "tris(2-butoxyethyl) phosphate"},
        {"COCCOS(=O)(=O)OCCOC", "bis(2-methoxyethyl) sulfate"},
        // Two alike carbon groups make the arsinic acid (NCI 1898).
        {"C[As](C)(O)=O", "dimethylarsinic acid"},
        {"O[As](=O)(c1ccccc1)c1ccccc1", "diphenylarsinic acid"},
        // The free acid outranks a sulfonamide, a sulfamoyl prefix (NCI 3508, 3511); a sulfonic
        // acid outranks it.
        {"NS(=O)(=O)C1=CC=C(C=C1)[As](O)(O)=O", "(4-sulfamoylphenyl)arsonic acid"},
        {"O[As](O)(=O)C1=CC=C(C=C1)S(=O)(=O)NC2=CC=C(C=C2)C3=CC=CC=C3",
         "(4-(([1,1'-biphenyl]-4-yl)sulfamoyl)phenyl)arsonic acid"},
        {"NS(=O)(=O)c1ccc(P(=O)(O)O)cc1", "(4-sulfamoylphenyl)phosphonic acid"},
    };
    Expect(cases);
    // Arsinates and arsonate esters and salts have no words the name reader knows (the arsonic
    // acid beside a senior sulfonic acid is an arsono prefix: snDyesAndLinksLeftoversTest.cpp).
    for (const char* smiles : {"C[As](C)(=O)OC", "CCO[As](=O)(OCC)C1=CC=CC=C1", "[Na+].[O-][As](=O)(O)C1=CC=CC=C1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
    ExpectReadBack({"OC1=CC=C(C=C1)[As](O)(O)=O", "CC[As](O)(O)=O", "OCCP(O)(O)=O",
                    "CN(C)C1=CC=C(C=C1)N=NC2=CC=C(C=C2)[As](O)(O)=O", "CCCCOCCOP(=O)(OCCOCCCC)OCCOCCCC",
                    "CC(=O)NC1=CC(=CC=C1O)[As](O)(O)=O", "NC(=O)CNC1=CC=C(C=C1)[As](O)(O)=O", "C[As](C)(O)=O",
                    "NS(=O)(=O)C1=CC=C(C=C1)[As](O)(O)=O",
                    "O[As](O)(=O)C1=CC=C(C=C1)S(=O)(=O)NC2=CC=C(C=C2)C3=CC=CC=C3", "NS(=O)(=O)c1ccc(P(=O)(O)O)cc1"});
}

TEST_F(SNSulfurAndInorganicEstersTest, LowerAcidsPhosphinicAcidsAndPhosphaneOxides)
{
    const Case cases[] = {
        // Without the oxo atom: sulfites, phosphites and phosphonous acids.
        {"CCCCOS(=O)OCCCC", "dibutyl sulfite"},
        {"CCCCOP(OCCCC)OCCCC", "tributyl phosphite"},
        {"CCCOP(O)OCCC", "dipropyl hydrogen phosphite"},
        {"Nc1ccc(cc1)P(O)O", "(4-aminophenyl)phosphonous acid"},
        // A hydrogen on the phosphorus: esters of phosphonic acid.
        {"CCOP(=O)OCC", "diethyl phosphonate"},
        {"CCCCC(CC)COP(=O)OCC(CC)CCCC", "bis(2-ethylhexyl) phosphonate"},
        // With one carbon group: the free phosphinic acid (an NCI molecule); its esters and salts
        // have no word the name reader knows.
        {"OP(=O)C1=CC=CC=C1", "phenylphosphinic acid"},
        // Two or three alike carbon groups share one multiplier.
        {"OP(=O)(c1ccccc1)c1ccccc1", "diphenylphosphinic acid"},
        {"OP(=O)(c1ccc(cc1)[N+]([O-])=O)c1ccc(cc1)[N+]([O-])=O", "bis(4-nitrophenyl)phosphinic acid"},
        {"O=P(c1ccccc1)(c1ccccc1)c1ccccc1", "triphenylphosphane oxide"},
        // Nitro and amino groups are prefixes inside the group words.
        {"OP(O)(=O)c1ccc(cc1)[N+]([O-])=O", "(4-nitrophenyl)phosphonic acid"},
        {"OP(O)(=O)c1ccc(N)cc1", "(4-aminophenyl)phosphonic acid"},
        {"CCOP(=O)(OCC)Oc1ccc(cc1)[N+]([O-])=O", "diethyl 4-nitrophenyl phosphate"},
        {"NCCOP(O)(O)=O", "2-aminoethyl dihydrogen phosphate"},
        {"NCCOS(O)(=O)=O", "2-aminoethyl hydrogen sulfate"},
        // Ketones are junior too: an acyl group on phosphorus and oxo groups in the group words.
        {"CCOP(=O)(OCC)C(=O)c1ccccc1", "diethyl benzoylphosphonate"},
        {"CCOP(=O)(OCC)CC(=O)C", "diethyl (2-oxopropyl)phosphonate"},
        {"CC(=O)COP(=O)(OC)OC", "dimethyl 2-oxopropyl phosphate"},
    };
    Expect(cases);
    EXPECT_EQ(Name("[O-]P(=O)c1ccccc1.[Na+]").rfind("%Failure%", 0), 0u);
    ExpectReadBack({"CCCCOS(=O)OCCCC", "CCCCOP(OCCCC)OCCCC", "CCOP(=O)OCC", "O=P(c1ccccc1)(c1ccccc1)c1ccccc1",
                    "OP(=O)C1=CC=CC=C1", "OP(O)(=O)c1ccc(N)cc1", "CCOP(=O)(OCC)Oc1ccc(cc1)[N+]([O-])=O",
                    "NCCOS(O)(=O)=O", "CCOP(=O)(OCC)C(=O)c1ccccc1", "CCOP(=O)(OCC)CC(=O)C"});
    // A lone sulfite ester and a hydrogen on phosphorus beside a carbon group but in the free
    // acid are not written (a hydroxy group on a phosphate's ester group is its prefix).
    for (const char* smiles : {"COS(=O)O", "CCOP(=O)c1ccccc1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// Phosphinous acid's esters and salts (two carbon groups and one oxygen on a trivalent
// phosphorus); alike ones on one group share its diyl name, or, where no one group holds every
// link, one ester is the name's and the others are its phosphanyloxy prefixes. The free acid is
// "phosphinous acid", the reader's word as "phosphenous acid" is for HO-P=O.
TEST_F(SNSulfurAndInorganicEstersTest, PhosphinitesAndTheirDiesters)
{
    const Case cases[] = {
        {"COP(c1ccccc1)c1ccccc1", "methyl diphenylphosphinite"},
        {"COP(CC)c1ccccc1", "methyl ethyl(phenyl)phosphinite"},
        {"[O-]P(c1ccccc1)c1ccccc1.[Na+]", "sodium diphenylphosphinite"},
        {"OCCOP(c1ccccc1)c1ccccc1", "2-hydroxyethyl diphenylphosphinite"},
        {"OP(c1ccccc1)c1ccccc1", "diphenylphosphinous acid"},
        {"OP(C)c1ccccc1", "methyl(phenyl)phosphinous acid"},
        {"OP=O", "phosphenous acid"},
        {"c1ccccc1P(c1ccccc1)OCCOP(c1ccccc1)c1ccccc1", "ethane-1,2-diyl bis(diphenylphosphinite)"},
        {"CC(=O)CC(OP(C)C)COP(C)C", "4-oxopentane-1,2-diyl bis(dimethylphosphinite)"},
        // The ester on the ring takes the name, whichever ester is drawn first.
        {"C1=C(COP(c2ccccc2)c2ccccc2)C(OP(c2ccccc2)c2ccccc2)CCC1",
         "2-(((diphenylphosphanyl)oxy)methyl)cyclohex-2-en-1-yl diphenylphosphinite"},
        {"c1c(cccc1)P(c1ccccc1)OC1C(COP(c2ccccc2)c2ccccc2)=CCCC1",
         "2-(((diphenylphosphanyl)oxy)methyl)cyclohex-2-en-1-yl diphenylphosphinite"},
        {"C1=C(COP(c2ccccc2)c2ccccc2)[C@H](OP(c2ccccc2)c2ccccc2)CCC1",
         "(<i>R</i>)-2-(((diphenylphosphanyl)oxy)methyl)cyclohex-2-en-1-yl diphenylphosphinite"},
    };
    Expect(cases);
    ExpectReadBack({"COP(c1ccccc1)c1ccccc1", "[O-]P(c1ccccc1)c1ccccc1.[Na+]", "OP(c1ccccc1)c1ccccc1", "OP=O",
                    "c1ccccc1P(c1ccccc1)OCCOP(c1ccccc1)c1ccccc1",
                    "C1=C(COP(c2ccccc2)c2ccccc2)C(OP(c2ccccc2)c2ccccc2)CCC1"});
    // Unlike carbon groups on the centres of a diester leave it to the other roads, which refuse
    // it; a hydroxy group, which the ester outranks, is a prefix of the linking group.
    EXPECT_EQ(Name("CP(C)OCCOP(C)CC").rfind("%Failure%", 0), 0u);
    Expect({{"OCC(OP(C)C)COP(C)C", "3-hydroxypropane-1,2-diyl bis(dimethylphosphinite)"}});
    ExpectReadBack({"OCC(OP(C)C)COP(C)C"});
}

// A peroxy arm of a phosphoryl prefix is its carbon group's word before "peroxy"; an O-halogen
// arm on phosphoric acid's centre stands in the place of phosphonic acid's hydrogen, a
// (halogenooxy) prefix. HO-As=O, whose acid word would be that of As(OH)3, is the oxoarsane.
TEST_F(SNSulfurAndInorganicEstersTest, PeroxyAndHalogenooxyArmsOnPhosphorus)
{
    const Case cases[] = {
        {"C=C(C(=O)OCC)P(=O)(OOCC)OOCC", "ethyl 2-(bis(ethylperoxy)phosphoryl)prop-2-enoate"},
        {"C=C(C(=O)OCC)P(=O)(OOCC)OCC", "ethyl 2-(ethoxy(ethylperoxy)phosphoryl)prop-2-enoate"},
        {"OC(=O)CP(=O)(OOC(C)C)OOC(C)C", "2-(bis(isopropylperoxy)phosphoryl)ethanoic acid"},
        // One peroxy arm beside a free acid: the peroxide's own road leaves it to the prefix.
        {"CCOP(=O)(CC(=O)O)OOC", "2-(ethoxy(methylperoxy)phosphoryl)ethanoic acid"},
        {"O=P(O)(OCl)OCCO", "2-hydroxyethyl hydrogen (chlorooxy)phosphonate"},
        {"O=P(O)(O)OCl", "(chlorooxy)phosphonic acid"},
        {"O=P(OC)(OC)OBr", "dimethyl (bromooxy)phosphonate"},
        {"O=P([O-])([O-])OCl.[Na+].[Na+]", "disodium (chlorooxy)phosphonate"},
        {"O[As]=O", "hydroxy(oxo)arsane"},
        // A trivalent phosphorus's oxo group is its prefix, as on arsenic.
        {"N#CP=O", "(oxophosphanyl)methanenitrile"},
        {"O=Pc1ccccc1", "oxo(phenyl)phosphane"},
        {"Oc1ccc(P=O)cc1", "4-(oxophosphanyl)phenol"},
    };
    Expect(cases);
    ExpectReadBack({"C=C(C(=O)OCC)P(=O)(OOCC)OOCC", "C=C(C(=O)OCC)P(=O)(OOCC)OCC", "OC(=O)CP(=O)(OOC(C)C)OOC(C)C",
                    "CCOP(=O)(CC(=O)O)OOC", "O=P(O)(OCl)OCCO", "O=P(O)(O)OCl", "O=P(OC)(OC)OBr", "O[As]=O", "N#CP=O",
                    "O=Pc1ccccc1", "Oc1ccc(P=O)cc1"});
    // A peroxy ester's carbonyl on the far oxygen is no peroxy prefix's group.
    EXPECT_EQ(Name("C=C(C(=O)OCC)P(=O)(OOC(C)=O)OOC(C)=O").rfind("%Failure%", 0), 0u);
}

// A phenolate or alkoxide anion outranks a hydrogen sulfate ester, its "(sulfooxy)" prefix, as a
// free carboxylic acid does; the same ester beside a neutral phenol is the ester's name.
TEST_F(SNSulfurAndInorganicEstersTest, HydrogenSulfatesBesideAnOlateAreSulfooxyPrefixes)
{
    const Case cases[] = {
        {"[O-]c1ccc(OS(=O)(=O)O)cc1.[K+]", "potassium 4-(sulfooxy)phenolate"},
        {"[O-]c1ccc(CCOS(=O)(=O)O)cc1.[K+]", "potassium 4-(2-(sulfooxy)ethyl)phenolate"},
        {"Oc1ccc(OS(=O)(=O)O)cc1", "4-hydroxyphenyl hydrogen sulfate"},
    };
    Expect(cases);
    ExpectReadBack({"[O-]c1ccc(OS(=O)(=O)O)cc1.[K+]", "[O-]c1ccc(CCOS(=O)(=O)O)cc1.[K+]"});
    // A cation balanced by an anion in an ester group rather than on the acid: the refusal says
    // where the charge sits.
    EXPECT_EQ(
        Name("CCOP(=O)(O)OCCN=C([O-])C.[Na+]"),
        snkit::Failure("This structure cannot be named yet: a charged atom in a group of an inorganic acid ester"));
}

// Labels on a phosphate's oxygens are cited after its anion word where all of them bear one
// ("phosphate-17O4"), the one reading the reader gives such a count; a label on some of them only
// has no place there and stays refused. The ester groups cite their own labels.
TEST_F(SNSulfurAndInorganicEstersTest, PhosphatesWithEveryOxygenLabelled)
{
    const Case cases[] = {
        {"CC[17O]P(=[17O])([17O]CC)[17O]CC", "triethyl phosphate-<sup>17</sup><i>O</i><sub>4</sub>"},
        {"CC[17O]P(=[17O])([17OH])[17O]CC", "diethyl hydrogen phosphate-<sup>17</sup><i>O</i><sub>4</sub>"},
        {"C[N+](C)(C)CC[17O]P(=[17O])([17O-])[17O]CC(O)CO",
         "2,3-dihydroxypropyl 2-(trimethylammonio)ethyl phosphate-<sup>17</sup><i>O</i><sub>4</sub>"},
        // Labels in the ester groups are their words' own, a multiplied prefix's counted with it.
        {"CCOP(=O)(OCC)OCC[18OH]", "diethyl 2-(hydroxy-<sup>18</sup><i>O</i>)ethyl phosphate"},
        {"CCOP(=O)(OCC)OCC([17OH])C[17OH]", "2,3-di(hydroxy-<sup>17</sup><i>O</i>)propyl diethyl phosphate"},
        {"C[N+](C)(C)CC[17O]P(=[17O])([17O-])[17O]CC([17OH])C[17OH]",
         "2,3-di(hydroxy-<sup>17</sup><i>O</i>)propyl 2-(trimethylammonio)ethyl "
         "phosphate-<sup>17</sup><i>O</i><sub>4</sub>"},
    };
    Expect(cases);
    ExpectReadBack({"CC[17O]P(=[17O])([17O]CC)[17O]CC", "C[N+](C)(C)CC[17O]P(=[17O])([17O-])[17O]CC(O)CO",
                    "CCOP(=O)(OCC)OCC[18OH]", "CCOP(=O)(OCC)OCC([17OH])C[17OH]",
                    "C[N+](C)(C)CC[17O]P(=[17O])([17O-])[17O]CC([17OH])C[17OH]"});
    for (const char* smiles : {"CC[18O]P(=O)(OCC)OCC", "CC[17O]P(=[18O])([17O]CC)[17O]CC"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: an isotope label on an oxygen of a phosphorus "
                                 "acid group"))
            << smiles;
}

// A phosphane oxide between alike units that hold a carboxylic acid or ester is their link, named
// by its carbon group before "phosphoryl" and enclosed; without such groups the units are the
// oxide's carbon groups.
TEST_F(SNSulfurAndInorganicEstersTest, PhosphorylLinksBetweenAlikeSeniorUnits)
{
    const Case cases[] = {
        {"COC(=O)c1ccc(P(=O)(c2ccccc2)c2ccc(C(=O)OC)cc2)cc1", "dimethyl 4,4'-(phenylphosphoryl)dibenzoate"},
        {"OC(=O)c1ccc(P(=O)(C)c2ccc(C(=O)O)cc2)cc1", "4,4'-(methylphosphoryl)dibenzoic acid"},
        {"COC(=O)c1ccc(P(=S)(c2ccccc2)c2ccc(C(=O)OC)cc2)cc1", "dimethyl 4,4'-(phenylphosphorothioyl)dibenzoate"},
        {"C=C(C)C(=O)OCCOC(=O)c1ccc(P(=O)(c2ccccc2)c2ccc(C(=O)OCCOC(=O)C(=C)C)cc2)cc1",
         "bis(2-((2-methylprop-2-enoyl)oxy)ethyl) 4,4'-(phenylphosphoryl)dibenzoate"},
        {"Nc1ccc(P(=O)(c2ccccc2)c2ccc(N)cc2)cc1", "bis(4-aminophenyl)(phenyl)phosphane oxide"},
    };
    Expect(cases);
    ExpectReadBack({"COC(=O)c1ccc(P(=O)(c2ccccc2)c2ccc(C(=O)OC)cc2)cc1", "OC(=O)c1ccc(P(=O)(C)c2ccc(C(=O)O)cc2)cc1",
                    "COC(=O)c1ccc(P(=S)(c2ccccc2)c2ccc(C(=O)OC)cc2)cc1"});
}

// A hydrazine unit on a trivalent ring phosphorus: a hydrazinyl prefix of a ring that holds
// nitrogen (the senior parent of the two), the hydrazine's own parent beside one that does not;
// the sulfide drawn with separated charges is the same compound.
TEST_F(SNSulfurAndInorganicEstersTest, HydrazinesOnARingPhosphorus)
{
    const Case cases[] = {
        {"CN(N=Cc1ccccc1)P1(=S)N2CCCNCCNCCCN1CC2",
         "15-(2-benzylidene-1-methylhydrazinyl)-1,5,8,12-tetraaza-15-phosphabicyclo[10.2.1]pentadecane 15-sulfide"},
        {"CN(N=Cc1ccccc1)[P+]1([S-])N2CCCNCCNCCCN1CC2",
         "15-(2-benzylidene-1-methylhydrazinyl)-1,5,8,12-tetraaza-15-phosphabicyclo[10.2.1]pentadecane 15-sulfide"},
        {"CN(N=Cc1ccccc1)P1CCCCC1", "2-benzylidene-1-methyl-1-(phosphinan-1-yl)hydrazine"},
        {"NNP1CCCCC1", "(phosphinan-1-yl)hydrazine"},
    };
    Expect(cases);
    ExpectReadBack({"CN(N=Cc1ccccc1)P1(=S)N2CCCNCCNCCCN1CC2", "CN(N=Cc1ccccc1)P1CCCCC1", "NNP1CCCCC1"});
}

// A ring nitrogen on a phosphoryl centre beside an acid hydrogen or anionic oxygen: its ring is
// the group on the centre, a prefix of the acid word as a carbon group is. Without an acid
// oxygen the phosphoryl road names it, as before.
TEST_F(SNSulfurAndInorganicEstersTest, RingNitrogenOnAPhosphonicAcidCentre)
{
    const Case cases[] = {
        {"COP(=O)(O)N1CCCC1", "methyl hydrogen (pyrrolidin-1-yl)phosphonate"},
        {"OP(=O)(O)N1CCOCC1", "morpholinophosphonic acid"},
        {"OP(=O)(O)n1cccc1", "(1<i>H</i>-pyrrol-1-yl)phosphonic acid"},
        {"[O-]P(=O)(OC)N1CCOCC1.[Na+]", "sodium methyl morpholinophosphonate"},
        {"Cc1nccn1P(=O)(O)OCc1ccccc1", "benzyl hydrogen (2-methyl-1<i>H</i>-imidazol-1-yl)phosphonate"},
        {"COP(=O)(OC)N1CCOCC1", "dimethyl morpholinophosphonate"},
    };
    ExpectNamesReadBack(cases);
    // A ring nitrogen beside a carbon group or a second nitrogen has no acid word here.
    for (const char* smiles : {"OP(=O)(C)N1CCOCC1", "OP(=O)(N1CCOCC1)N1CCOCC1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNSulfurAndInorganicEstersTest, PhosphorothioatesAndPhosphoricTriamides)
{
    const Case cases[] = {
        // The ester groups' O locants tell where the sulfur is not.
        {"CCOP(=S)(OCC)OCC", "<i>O</i>,<i>O</i>,<i>O</i>-triethyl phosphorothioate"},
        {"CCOP(=S)(OCC)Oc1ccc(cc1)[N+]([O-])=O", "<i>O</i>,<i>O</i>-diethyl <i>O</i>-(4-nitrophenyl) phosphorothioate"},
        {"CCOP(=S)(OCC)OC", "<i>O</i>,<i>O</i>-diethyl <i>O</i>-methyl phosphorothioate"},
        {"ClCCOP(=S)(OCCCl)OCCCl", "<i>O</i>,<i>O</i>,<i>O</i>-tris(2-chloroethyl) phosphorothioate"},
        // One alike group on each nitrogen, each nitrogen with its own primed locant.
        {"O=P(Nc1ccccc1)(Nc1ccccc1)Nc1ccccc1", "<i>N</i>,<i>N</i>',<i>N</i>''-triphenylphosphoric triamide"},
        {"CCCNP(=S)(NCCC)NCCC", "<i>N</i>,<i>N</i>',<i>N</i>''-tripropylphosphorothioic triamide"},
        {"S=P(NC1CCCCC1)(NC1CCCCC1)NC1CCCCC1", "<i>N</i>,<i>N</i>',<i>N</i>''-tricyclohexylphosphorothioic triamide"},
    };
    Expect(cases);
    // Unlike groups on the nitrogens need more locants.
    for (const char* smiles : {"CCCNP(=S)(NCC)NCCC"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNSulfurAndInorganicEstersTest, PolyolEstersOfAlikeSulfonicAcids)
{
    const Case cases[] = {
        {"CS(=O)(=O)OCCOS(C)(=O)=O", "ethane-1,2-diyl dimethanesulfonate"},
        {"CS(=O)(=O)OCCCCOS(C)(=O)=O", "butane-1,4-diyl dimethanesulfonate"},
        {"CS(=O)(=O)OCC(OS(C)(=O)=O)COS(C)(=O)=O", "propane-1,2,3-triyl trimethanesulfonate"},
        // A word with locants takes "bis" and marks.
        {"Cc1ccc(cc1)S(=O)(=O)OCCOS(=O)(=O)c1ccc(C)cc1", "ethane-1,2-diyl bis(4-methylbenzene-1-sulfonate)"},
        // The ester groups' own groups junior to the ester are their prefixes (NCI 3715, 1364).
        {"CS(=O)(=O)OCC(O)COS(C)(=O)=O", "2-hydroxypropane-1,3-diyl dimethanesulfonate"},
        {"CC1=CC=C(C=C1)S(=O)(=O)OC2=CC(=C3CCCC3=N2)N",
         "4-amino-6,7-dihydro-5<i>H</i>-cyclopenta[<i>b</i>]pyridin-2-yl 4-methylbenzene-1-sulfonate"},
        {"CC1=CC=C(C=C1)S(=O)(=O)OCCOC", "2-methoxyethyl 4-methylbenzene-1-sulfonate"},
        {"CS(=O)(=O)OCCN(C)C", "2-(dimethylamino)ethyl methanesulfonate"},
        {"CS(=O)(=O)Oc1ccc(O)cc1", "4-hydroxyphenyl methanesulfonate"},
    };
    Expect(cases);
    ExpectReadBack({"CS(=O)(=O)OCCCCOS(C)(=O)=O", "O=S(=O)(OCCOS(=O)(=O)c1ccccc1)c1ccccc1",
                    "CS(=O)(=O)OCC(O)COS(C)(=O)=O", "CC1=CC=C(C=C1)S(=O)(=O)OC2=CC(=C3CCCC3=N2)N",
                    "CC1=CC=C(C=C1)S(=O)(=O)O[CH]2[CH]3CO[CH](O3)[CH]4OC(C)(C)O[CH]24"});
    // An acid in the alcohol part is the principal group: the ester is then its prefix, never
    // named as an ester.
    EXPECT_EQ(Name("CS(=O)(=O)OCC(=O)O"), "2-((methanesulfonyl)oxy)ethanoic acid");
}

// Sulfonate esters of a polyol on rings and on chains: no one group holds every ester, so the
// esters of one unit name the alcohol word and the others are its sulfonyloxy prefixes.
TEST_F(SNSulfurAndInorganicEstersTest, PolyolSulfonatesOnRingsAndChains)
{
    const Case cases[] = {
        // The ring holds two esters, the chain one.
        {"Cc1ccc(S(=O)(=O)OCC2OCOC(C)C(OS(=O)(=O)c3ccc(C)cc3)C2OS(=O)(=O)c2ccc(C)cc2)cc1",
         "4-methyl-7-(((4-methylbenzene-1-sulfonyl)oxy)methyl)-1,3-dioxepane-5,6-diyl "
         "bis(4-methylbenzene-1-sulfonate)"},
        {"CS(=O)(=O)OCC2OCOC(C)C(OS(C)(=O)=O)C2OS(C)(=O)=O",
         "4-(((methanesulfonyl)oxy)methyl)-7-methyl-1,3-dioxepane-5,6-diyl dimethanesulfonate"},
        // One each: the ring's.
        {"CS(=O)(=O)OCC1CCCCC1OS(C)(=O)=O", "2-(((methanesulfonyl)oxy)methyl)cyclohexyl methanesulfonate"},
        // Alike rings about the chain carbon take their esters together in one multiplied word.
        {"Cc1ccc(S(=O)(=O)OC2COCOC2C(OS(=O)(=O)c2ccc(C)cc2)C2OCOCC2OS(=O)(=O)c2ccc(C)cc2)cc1",
         "(((4-methylbenzene-1-sulfonyl)oxy)methylene)bis(1,3-dioxane-4,5-diyl) "
         "bis(4-methylbenzene-1-sulfonate)"},
        // A substituted acid word without locants is multiplied with "bis" and marks too.
        {"O=S(=O)(OCc1ccccc1COS(=O)(=O)C(F)(F)F)C(F)(F)F",
         "(1,2-phenylene)bis(methylene) bis(trifluoromethanesulfonate)"},
        {"O=S(=O)(OCC1CC(OS(=O)(=O)C(F)(F)F)CC(OS(=O)(=O)C(F)(F)F)C1)C(F)(F)F",
         "5-(((trifluoromethanesulfonyl)oxy)methyl)cyclohexane-1,3-diyl bis(trifluoromethanesulfonate)"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1ccc(S(=O)(=O)OC[C@@H]2OCO[C@H](C)[C@@H](OS(=O)(=O)c3ccc(C)cc3)[C@@H]2OS(=O)(=O)c2ccc(C)cc2)cc1",
                    "O=S(=O)(OC[C@H]1O[C@H](OS(=O)(=O)C(F)(F)F)[C@@H](OS(=O)(=O)C(F)(F)F)[C@@H](OS(=O)(=O)"
                    "C(F)(F)F)[C@H]1OS(=O)(=O)C(F)(F)F)C(F)(F)F",
                    "CS(=O)(=O)OCC1CCCCC1OS(C)(=O)=O"});
    // Alike rings that differ only in their descriptors tie: they are not weighed further here.
    EXPECT_EQ(
        Name("Cc1ccc(S(=O)(=O)OC([C@H]2OCOC[C@H]2OS(=O)(=O)c2ccc(C)cc2)[C@@H]2OCOC[C@H]2OS(=O)(=O)c2ccc(C)cc2)cc1")
            .rfind("%Failure%", 0),
        0U);
}

// Esters of nitric and nitrous acid name the group before the acid's ester word, counted on a
// polyol; beside a senior acid, ester or salt they are "nitrooxy" and "nitrosooxy" prefixes.
TEST_F(SNSulfurAndInorganicEstersTest, NitricAndNitrousAcidEsters)
{
    const Case cases[] = {
        {"CCCCO[N+](=O)[O-]", "butyl nitrate"},
        {"CC(C)CCON=O", "isopentyl nitrite"},
        {"c1ccccc1O[N+](=O)[O-]", "phenyl nitrate"},
        {"C(C(CO[N+](=O)[O-])O[N+](=O)[O-])O[N+](=O)[O-]", "propane-1,2,3-triyl trinitrate"},
        {"[O-][N+](=O)OCCO[N+](=O)[O-]", "ethane-1,2-diyl dinitrate"},
        {"C1C(C2C(O1)C(CO2)O[N+](=O)[O-])O[N+](=O)[O-]", "hexahydrofuro[3,2-<i>b</i>]furan-3,6-diyl dinitrate"},
        {"O=[N+]([O-])O[C@@H]1CO[C@@H]2[C@H](CO[C@H]12)O[N+](=O)[O-]",
         "(3<i>R</i>,3a<i>S</i>,6<i>S</i>,6a<i>S</i>)-hexahydrofuro[3,2-<i>b</i>]furan-3,6-diyl dinitrate"},
        // Groups the ester outranks are prefixes of its group.
        {"OCC(O)CO[N+](=O)[O-]", "2,3-dihydroxypropyl nitrate"},
        {"CC(=O)CCO[N+](=O)[O-]", "3-oxobutyl nitrate"},
        {"N#CCCO[N+](=O)[O-]", "2-cyanoethyl nitrate"},
        // The ester outranks an amide on the group's nitrogen or chain.
        {"CC(=O)NCCO[N+](=O)[O-]", "2-acetamidoethyl nitrate"},
        {"O=C(NCCO[N+](=O)[O-])c1cccnc1", "2-(pyridine-3-carboxamido)ethyl nitrate"},
        {"O=C(NCCON=O)c1ccccc1", "2-benzamidoethyl nitrite"},
        {"CC(=O)N(C)CCO[N+](=O)[O-]", "2-(acetyl(methyl)amino)ethyl nitrate"},
        // More esters than the group's name takes free valences: the rest are prefixes of the
        // group, whichever of the alike esters they are.
        {"C(C(CO[N+](=O)[O-])(CO[N+](=O)[O-])CO[N+](=O)[O-])O[N+](=O)[O-]",
         "2,2-bis((nitrooxy)methyl)propane-1,3-diyl dinitrate"},
        {"CC(CO[N+](=O)[O-])(CO[N+](=O)[O-])CO[N+](=O)[O-]", "2-methyl-2-((nitrooxy)methyl)propane-1,3-diyl dinitrate"},
        {"O=NOCC(CON=O)(CON=O)CON=O", "2,2-bis((nitrosooxy)methyl)propane-1,3-diyl dinitrite"},
        // Beside nitric acid esters, which outrank them, nitrous acid esters are prefixes.
        {"[O-][N+](=O)OCCON=O", "2-(nitrosooxy)ethyl nitrate"},
        {"O=NOCC(CON=O)O[N+](=O)[O-]", "1,3-bis(nitrosooxy)propan-2-yl nitrate"},
        {"O[N+](=O)[O-]", "nitric acid"},
        {"ON=O", "nitrous acid"},
        {"OC(=O)CCO[N+](=O)[O-]", "3-(nitrooxy)propanoic acid"},
        {"OC(=O)CCON=O", "3-(nitrosooxy)propanoic acid"},
        {"CCOC(=O)CCO[N+](=O)[O-]", "ethyl 3-(nitrooxy)propanoate"},
        {"C(C(=O)[O-])O[N+](=O)[O-].[Na+]", "sodium 2-(nitrooxy)ethanoate"},
    };
    ExpectNamesReadBack(cases);
    // A nitrous acid ester beside several nitric acid esters has no name here.
    for (const char* smiles : {"[O-][N+](=O)OCC(O[N+](=O)[O-])CON=O"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

// One acid centre alone with its oxo, hydroxy, halogen and amino arms is named by the acid words
// of its kind, its stem in full where the acid is the named object itself ("phosphoric", not the
// "phosph" of "phosphate"). Forms our reader does not read stay refused.
TEST_F(SNSulfurAndInorganicEstersTest, LoneAcidCentresTakeTheWordsOfTheirAcidKind)
{
    const Case cases[] = {
        {"OS(=O)(=O)O", "sulfuric acid"},
        {"OS(O)=O", "sulfurous acid"},
        {"OP(=O)(O)O", "phosphoric acid"},
        {"OP(O)O", "phosphorous acid"},
        {"O=[PH](O)O", "phosphonic acid"},
        {"OB(O)O", "boric acid"},
        {"OCl", "hypochlorous acid"},
        {"OCl=O", "chlorous acid"},
        {"OCl(=O)=O", "chloric acid"},
        {"OCl(=O)(=O)=O", "perchloric acid"},
        {"OBr(=O)=O", "bromic acid"},
        {"OI(=O)(=O)=O", "periodic acid"},
        // Halides: halogen words in alphabetical order, each counted.
        {"O=S(=O)(Cl)Cl", "sulfuryl dichloride"},
        {"O=S(=O)(F)Cl", "sulfuryl chloride fluoride"},
        {"O=P(Cl)(Cl)Cl", "phosphoryl trichloride"},
        {"O=P(Cl)(Cl)F", "phosphoryl dichloride fluoride"},
        {"O=[PH](Cl)Cl", "phosphonic dichloride"},
        {"O=S(Cl)Cl", "sulfurous dichloride"},
        {"O=S(Br)Br", "sulfurous dibromide"},
        {"O=[PH2]O", "phosphinic acid"},
        // Amides and the mixed arms keep the words of their own roads.
        {"NS(=O)(=O)N", "sulfuric diamide"},
        {"OS(=O)(=O)Cl", "sulfurochloridic acid"},
        {"NS(=O)(=O)O", "sulfamic acid"},
        // Halides without an oxo arm are substituted hydrides.
        {"ClP(Cl)Cl", "trichlorophosphane"},
    };
    ExpectNamesReadBack(cases);
    for (const char* smiles : {"O=S(Cl)F", "O=BO", "OI(O)(O)(O)(O)=O", "O[Se](=O)(=O)O", "[2H]OS(=O)(=O)O"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

// An inorganic acid that keeps an acid hydrogen or an anionic oxygen outranks carboxylic esters
// and amides, which are prefixes of its groups (on its oxygens, its carbon or its nitrogen); a full triester ranks
// below the carboxylic ester and is its prefix, and a free carboxylic acid outranks both.
TEST_F(SNSulfurAndInorganicEstersTest, InorganicAcidsOutrankTheCarboxylicEstersOfTheirGroups)
{
    const Case cases[] = {
        {"CCOC(=O)COP(=O)(O)OCC", "2-ethoxy-2-oxoethyl ethyl hydrogen phosphate"},
        {"CC(=O)OCCOP(=O)(O)O", "2-(acetyloxy)ethyl dihydrogen phosphate"},
        {"CCCCOP(=O)(O)OCCNC(C)=O", "2-acetamidoethyl butyl hydrogen phosphate"},
        {"CCCCOP(=O)(O)OCCNS(=O)(=O)C", "butyl 2-((methanesulfonyl)amino)ethyl hydrogen phosphate"},
        {"CCOC(=O)COP(=O)([O-])OCC.[Na+]", "sodium 2-ethoxy-2-oxoethyl ethyl phosphate"},
        {"CCOC(=O)CCP(=O)(O)OCC", "ethyl hydrogen (3-ethoxy-3-oxopropyl)phosphonate"},
        // Sulfuric and boric acid esters that keep an acid hydrogen or anionic oxygen alike.
        {"CC(=O)OCCOS(=O)(=O)O", "2-(acetyloxy)ethyl hydrogen sulfate"},
        {"CC(=O)NCCOS(=O)(=O)[O-].[Na+]", "sodium 2-acetamidoethyl sulfate"},
        {"CC(=O)OCCOB(O)O", "2-(acetyloxy)ethyl dihydrogen borate"},
        {"CCOC(=O)c1ccc(cc1)P(=O)(O)OCC", "ethyl hydrogen (4-(ethoxycarbonyl)phenyl)phosphonate"},
        // A carbamoyl group on the phosphorus is a prefix of the acid word, as every phosphorus
        // acid and ester outranks amides.
        {"OP(=O)(O)C(=O)Nc1ccccc1", "(phenylcarbamoyl)phosphonic acid"},
        {"CCOP(=O)(OCC)C(=O)N(C)C", "diethyl (dimethylcarbamoyl)phosphonate"},
        {"CCN(CC)CC.OP(=O)(C(=O)Nc1ccc(Cl)cc1)c1ccccc1",
         "((4-chlorophenyl)carbamoyl)(phenyl)phosphinic acid compound with <i>N</i>,<i>N</i>-diethylethanamine (1:1)"},
        // The groups on a phosphoramidate's nitrogen alike; hydroxy groups rank below every
        // phosphorus acid and ester.
        {"CCOP(=O)(O)NCC(=O)OCC", "ethyl hydrogen <i>N</i>-(2-ethoxy-2-oxoethyl)phosphoramidate"},
        {"CCOP(=O)(OCC)NCCO", "diethyl <i>N</i>-(2-hydroxyethyl)phosphoramidate"},
        // Glycerophospholipids: the inner salt of a phosphocholine and an ethanolamine ester.
        {"CC(=O)OC[C@H](COP(=O)([O-])OCC[N+](C)(C)C)OC(C)=O",
         "(<i>R</i>)-2,3-bis(acetyloxy)propyl 2-(trimethylammonio)ethyl phosphate"},
        {"CCCC(=O)OCC(COP(=O)(O)OCCN)OC(=O)CCC", "2-aminoethyl 2,3-bis(butanoyloxy)propyl hydrogen phosphate"},
        {"CCOC(=O)COP(=O)(OCC)OCC", "ethyl 2-((diethoxyphosphoryl)oxy)ethanoate"},
        {"OC(=O)CCOP(=O)(O)OCC", "3-((ethoxy(hydroxy)phosphoryl)oxy)propanoic acid"},
        // Hydrazones rank below every phosphorus acid and ester: hydrazinylidene prefixes.
        {"CCOP(=O)(OCC)C(C)=NNc1ccccc1", "diethyl (1-(2-phenylhydrazinylidene)ethyl)phosphonate"},
        {"CCOP(=O)(OCC)OCC(C)=NN(C)C", "2-(2,2-dimethylhydrazinylidene)propyl diethyl phosphate"},
        {"CCOP(=O)(OCC)/C(C)=N/Nc1ccccc1", "diethyl (<i>E</i>)-(1-(2-phenylhydrazinylidene)ethyl)phosphonate"},
        // A carbonate ranks below the acid that keeps its hydrogen, as the carboxylic esters do.
        {"CCOC(=O)OCCOP(=O)(O)OCC", "2-((ethoxycarbonyl)oxy)ethyl ethyl hydrogen phosphate"},
    };
    ExpectNamesReadBack(cases);
    // What stays refused says what stopped it: a group whose prefix is not written (an acyl
    // hydrazone), a hydrazide whose first nitrogen holds a group, two copies of the acid.
    const struct {
        const char* smiles;
        const char* text;
    } refused[] = {
        {"CCOP(=O)(OCC)C(C)=NNC(C)=O", "a group bonded through nitrogen that has no prefix name here"},
        {"CCOP(=O)(OCC)N(C)N", "a heteroatom on the amide nitrogen of a phosphorus acid"},
        {"CCOP(=O)(C#N)N(C)C.CCOP(=O)(C#N)N(C)C", "counted or repeated units in this form"},
    };
    for (const auto& row : refused)
        EXPECT_EQ(Name(row.smiles), snkit::Failure(std::string("This structure cannot be named yet: ") + row.text))
            << row.smiles;
}

// An acid or a charged centre senior to an acetate beside an acetamido group, and a sulfonate
// made from its free acid, keep the words the free acid's name has ("acetyloxy", not
// "ethanoyloxy"); an acetate that is the senior group still takes the acetamido prefix.
TEST_F(SNSulfurAndInorganicEstersTest, AcidsSeniorToAnAcetateKeepTheRetainedAcylWords)
{
    const Case cases[] = {
        {"CC(=O)Nc1ccc(S(=O)(=O)O)c(OC(C)=O)c1", "4-acetamido-2-(acetyloxy)benzene-1-sulfonic acid"},
        {"CC(=O)Nc1ccc(P(=O)(O)O)c(OC(C)=O)c1", "(4-acetamido-2-(acetyloxy)phenyl)phosphonic acid"},
        {"CC(=O)Nc1ccc([NH3+])c(OC(C)=O)c1", "4-acetamido-2-(acetyloxy)benzenaminium"},
        {"[Na+].[O-]S(=O)(=O)CC(OC(C)=O)COC(C)=O", "sodium 2,3-bis(acetyloxy)propane-1-sulfonate"},
        {"CC(=O)Nc1ccc(OC(C)=O)c([N+](=O)[O-])c1", "4-acetamido-2-nitrophenyl acetate"},
    };
    ExpectNamesReadBack(cases);
}

// A second nitrogen on phosphoric acid's amide nitrogen makes its hydrazide: the groups of the
// second nitrogen take the letter N', an ylidene group among them with its descriptor.
TEST_F(SNSulfurAndInorganicEstersTest, PhosphorohydrazidatesCiteTheGroupsOfTheSecondNitrogen)
{
    const Case cases[] = {
        {"NNP(=O)(Oc1ccccc1)Oc1ccccc1", "diphenyl phosphorohydrazidate"},
        {"CC(C)=NNP(=O)(Oc1ccccc1)Oc1ccccc1", "diphenyl <i>N</i>'-(propan-2-ylidene)phosphorohydrazidate"},
        {"CN(C)NP(=O)(OCC)OCC", "diethyl <i>N</i>',<i>N</i>'-dimethylphosphorohydrazidate"},
        {"c1ccccc1NNP(=O)(OCC)OCC", "diethyl <i>N</i>'-phenylphosphorohydrazidate"},
        {"CCOP(=O)(O)NN", "ethyl hydrogen phosphorohydrazidate"},
        {"C/C(=N\\NP(=O)(Oc1ccccc1)Oc1ccccc1)c1ccc(Cl)cc1",
         "diphenyl (<i>E</i>)-<i>N</i>'-(1-(4-chlorophenyl)ethylidene)phosphorohydrazidate"},
    };
    ExpectNamesReadBack(cases);
    // The free acid has no word the reader knows.
    EXPECT_EQ(Name("NNP(=O)(O)O").rfind("%Failure%", 0), 0u);
}

TEST_F(SNSulfurAndInorganicEstersTest, PhosphorohalidicAcidsAndTheirEsters)
{
    const Case cases[] = {
        {"OP(O)(F)=O", "phosphorofluoridic acid"},
        {"CCCCOP(Cl)(=O)OCCCC", "dibutyl phosphorochloridate"},
        {"CC(C)OP(=O)(F)OC(C)C", "diisopropyl phosphorofluoridate"},
        {"ClP(Cl)(=O)Oc1ccccc1", "phenyl phosphorodichloridate"},
        {"[O-]P([O-])(F)=O.[Na+].[Na+]", "disodium phosphorofluoridate"},
    };
    Expect(cases);
    // Unlike halogens are left to other roads; the trihalide, which is no acid, is phosphoryl
    // trichloride.
    EXPECT_EQ(Name("CCOP(=O)(F)Cl").rfind("%Failure%", 0), 0u);
    EXPECT_EQ(Name("ClP(Cl)(Cl)=O"), "phosphoryl trichloride");
}

TEST_F(SNSulfurAndInorganicEstersTest, HydrogenSulfatesBesideACarboxylicAcidAreSulfooxyPrefixes)
{
    const Case cases[] = {
        {"OC(=O)CCOS(=O)(=O)O", "3-(sulfooxy)propanoic acid"},
        {"OC(=O)c1ccc(OS(=O)(=O)O)cc1", "4-(sulfooxy)benzoic acid"},
        {"OC(=O)C(O)COS(=O)(=O)O", "2-hydroxy-3-(sulfooxy)propanoic acid"},
        {"CC(=O)NC1C(O)OC(COS(=O)(=O)O)C(OS(=O)(=O)O)C1OC1OC(C(=O)O)=CC(O)C1OS(=O)(=O)O",
         "2-((3-acetamido-2-hydroxy-5-(sulfooxy)-6-((sulfooxy)methyl)oxan-4-yl)oxy)-4-hydroxy-3-(sulfooxy)-3,4-"
         "dihydro-2<i>H</i>-pyran-6-carboxylic acid"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)CCOS(=O)(=O)O", "OC(=O)c1ccc(OS(=O)(=O)O)cc1", "OC(=O)C(O)COS(=O)(=O)O"});
    // Without the senior acid the ester's own name stands.
    EXPECT_EQ(Name("OCCOS(=O)(=O)O"), "2-hydroxyethyl hydrogen sulfate");
}

TEST_F(SNSulfurAndInorganicEstersTest, SulfurohalidicAcidsAndTheirEsters)
{
    // One halogen in place of a hydroxy group of sulfuric acid; the ester outranks a ketone of its
    // group, an oxo prefix there.
    const Case cases[] = {
        {"OS(=O)(=O)F", "sulfurofluoridic acid"},
        {"OS(=O)(=O)Cl", "sulfurochloridic acid"},
        {"CCOS(=O)(=O)F", "ethyl sulfurofluoridate"},
        {"ClS(=O)(=O)Oc1ccccc1", "phenyl sulfurochloridate"},
        {"[Na+].[O-]S(=O)(=O)F", "sodium sulfurofluoridate"},
        {"CC(=O)CCOS(=O)(=O)F", "3-oxobutyl sulfurofluoridate"},
        {"O=C(C(F)(C(F)(F)F)C(F)(F)F)C(OS(=O)(=O)F)(C(F)(F)F)C(F)(F)C(F)(F)C(F)(F)F",
         "1,1,1,2,2,3,3,6,7,7,7-undecafluoro-5-oxo-4,6-bis(trifluoromethyl)heptan-4-yl sulfurofluoridate"},
    };
    Expect(cases);
    ExpectReadBack(
        {"OS(=O)(=O)F", "CCOS(=O)(=O)F", "ClS(=O)(=O)Oc1ccccc1", "[Na+].[O-]S(=O)(=O)F", "CC(=O)CCOS(=O)(=O)F"});
    // Two halogens leave no acid: the acid halide's words ("sulfuryl dichloride"). A halogen on
    // an ester oxygen is a hypohalite: another road.
    EXPECT_EQ(Name("ClS(Cl)(=O)=O"), "sulfuryl dichloride");
    EXPECT_EQ(Name("CCOS(=O)(=O)OF").rfind("%Failure%", 0), 0u);
}

TEST_F(SNSulfurAndInorganicEstersTest, SulfurocyanidicAcidItsSaltsAndEsters)
{
    // A cyanide in place of a hydroxy group of sulfuric acid is a pseudohalide of the acid.
    const Case cases[] = {
        {"N#CS(=O)(=O)O", "sulfurocyanidic acid"},
        {"N#CS(=O)(=O)[O-].[Li+]", "lithium sulfurocyanidate"},
        {"N#CS(=O)(=O)OC", "methyl sulfurocyanidate"},
    };
    Expect(cases);
    ExpectReadBack({"N#CS(=O)(=O)O", "N#CS(=O)(=O)[O-].[Li+]", "N#CS(=O)(=O)OC"});
    // A sulfonyl cyanide on carbon keeps its acyl word.
    EXPECT_EQ(Name("CS(=O)(=O)C#N"), "methanesulfonyl cyanide");
}

TEST_F(SNSulfurAndInorganicEstersTest, SulfamicAcidAndSulfuricDiamides)
{
    // Either nitrogen may be the unprimed one: the lower locant set, then the prefix cited first.
    const Case cases[] = {
        {"NS(O)(=O)=O", "sulfamic acid"},
        {"OS(=O)(=O)NC1CCCCC1", "<i>N</i>-cyclohexylsulfamic acid"},
        {"NS(N)(=O)=O", "sulfuric diamide"},
        {"CCNS(=O)(=O)NCC", "<i>N</i>,<i>N</i>'-diethylsulfuric diamide"},
        {"CN(C)S(=O)(=O)N(C)C", "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylsulfuric diamide"},
        {"NS(=O)(=O)NC", "<i>N</i>-methylsulfuric diamide"},
        {"CNS(=O)(=O)N(C)CC", "<i>N</i>-ethyl-<i>N</i>,<i>N</i>'-dimethylsulfuric diamide"},
        {"CCNS(=O)(=O)N(C)C", "<i>N</i>'-ethyl-<i>N</i>,<i>N</i>-dimethylsulfuric diamide"},
        // Three sulfonic acids on one nitrogen: one with the nitrogen is the parent acid.
        {"OS(=O)(=O)N(S(O)(=O)=O)S(O)(=O)=O", "<i>N</i>,<i>N</i>-disulfosulfamic acid"},
    };
    Expect(cases);
    ExpectReadBack({"OS(=O)(=O)N(S(O)(=O)=O)S(O)(=O)=O"});
    // Its salts, and a carbon group in place of a hydroxy group, are other roads' forms.
    for (const char* smiles :
         {"[O-]S(=O)(=O)N(S([O-])(=O)=O)S([O-])(=O)=O.[K+].[K+].[K+]", "CS(=O)(=O)N(S(O)(=O)=O)S(O)(=O)=O"})
        EXPECT_NE(Name(smiles), "<i>N</i>,<i>N</i>-disulfosulfamic acid") << smiles;
}

// The esters and salts of sulfamic acid take the acid syntax's stem ("sulfam") and the ester
// ending; the groups on its nitrogen are cited with N. A heteroatom there is refused by name.
TEST_F(SNSulfurAndInorganicEstersTest, EstersAndSaltsOfSulfamicAcid)
{
    const Case cases[] = {
        {"COS(N)(=O)=O", "methyl sulfamate"},
        {"CN(C)S(=O)(=O)Oc1ccccc1", "phenyl <i>N</i>,<i>N</i>-dimethylsulfamate"},
        {"C1CCC(CC1)NS(=O)(=O)[O-].[Na+]", "sodium <i>N</i>-cyclohexylsulfamate"},
        {"NS(=O)(=O)[O-].[NH4+]", "ammonium sulfamate"},
        // The salt's anion outranks the amide of its group, as a phosphate's does.
        {"CC(=O)NCCNS(=O)(=O)[O-].[Na+]", "sodium <i>N</i>-(2-acetamidoethyl)sulfamate"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(
        Name("NP(=O)(N)NS(=O)(=O)[O-].[Na+]"),
        snkit::Failure("This structure cannot be named yet: a heteroatom on the amide nitrogen of a sulfur acid"));
}

// A sulfur acid with no acid oxygen left (a sulfamate ester, a sulfate diester) outranks
// carboxamides, hydrazides, carbamates and nitriles: they are prefixes of its ester groups. A
// carboxylic acid or ester outranks the sulfur ester, which is then never its parent.
TEST_F(SNSulfurAndInorganicEstersTest, SulfurEstersBesideJuniorCarbonDerivatives)
{
    const Case cases[] = {
        {"NS(=O)(=O)Oc1ccc(C(N)=O)cc1", "4-carbamoylphenyl sulfamate"},
        {"NS(=O)(=O)Oc1ccc(C#N)cc1", "4-cyanophenyl sulfamate"},
        {"COS(=O)(=O)Oc1ccc(C(N)=O)cc1", "4-carbamoylphenyl methyl sulfate"},
        {"NS(=O)(=O)Oc1ccc(C(=O)NNC(C)=O)cc1", "4-(2-acetylhydrazine-1-carbonyl)phenyl sulfamate"},
        {"NS(=O)(=O)Oc1ccc(CCC(=O)NNC(C)=O)cc1", "4-(3-(2-acetylhydrazinyl)-3-oxopropyl)phenyl sulfamate"},
        {"NS(=O)(=O)OCCSC", "2-(methylsulfanyl)ethyl sulfamate"},
        // A carbamate O-ester there is a (carbamoyl)oxy prefix, as under a phosphorus acid that
        // keeps an acid hydrogen.
        {"CN(C)C(=O)Oc1ccc(OS(N)(=O)=O)cc1", "4-((dimethylcarbamoyl)oxy)phenyl sulfamate"},
        {"NC(=O)OCCOP(=O)(O)O", "2-(carbamoyloxy)ethyl dihydrogen phosphate"},
        {"NC(=O)OCCOP(=O)(O)OC", "2-(carbamoyloxy)ethyl methyl hydrogen phosphate"},
        // So does a sulfonate ester: carboxamides, hydrazides and nitriles are prefixes of its
        // group, carboxylic esters outrank it.
        {"CS(=O)(=O)Oc1ccc(C(N)=O)cc1", "4-carbamoylphenyl methanesulfonate"},
        {"CS(=O)(=O)Oc1ccc(C#N)cc1", "4-cyanophenyl methanesulfonate"},
        {"CS(=O)(=O)OCCC(=O)OC", "methyl 3-((methanesulfonyl)oxy)propanoate"},
    };
    ExpectNamesReadBack(cases);
    for (const char* smiles : {"NS(=O)(=O)Oc1ccc(C(=O)OC)cc1", "NS(=O)(=O)Oc1ccc(CCC(=O)O)cc1"}) {
        const std::string name = Name(smiles);
        EXPECT_TRUE(name.rfind("%Failure%", 0) == 0 || name.find(" sulfamate") == std::string::npos)
            << smiles << " gave " << name;
    }
}

TEST_F(SNSulfurAndInorganicEstersTest, TwoPhosphonicAcidsOnOneCarbonGroup)
{
    const Case cases[] = {
        {"OP(O)(=O)CCCCP(O)(O)=O", "butane-1,4-diylbis(phosphonic acid)"},
        {"OP(O)(=O)CP(O)(O)=O", "methylenebis(phosphonic acid)"},
        {"CCOP(=O)(CCCCCCP(=O)(OCC)OCC)OCC", "tetraethyl hexane-1,6-diylbis(phosphonate)"},
        {"CCCCOP(=O)(CCP(=O)(OCCCC)OCCCC)OCCCC", "tetrabutyl ethane-1,2-diylbis(phosphonate)"},
    };
    Expect(cases);
    ExpectReadBack({"OP(O)(=O)CCCCP(O)(O)=O", "OP(O)(=O)CP(O)(O)=O"});
    // Unlike ester groups would need locants to place them.
    EXPECT_EQ(Name("CCOP(=O)(CP(=O)(OC)OC)OCC").rfind("%Failure%", 0), 0u);
}

// Acids of several phosphorus or sulfur centres in one chain, with their esters and salts, and
// the carbon acids whose hydroxy group a cyanide or a halogen replaces: each takes the acid word
// of its syntax class and reads back.
TEST_F(SNSulfurAndInorganicEstersTest, PolynuclearAcidsAndCarbonAcidAnalogues)
{
    const Case cases[] = {
        {"OP(=O)(O)OP(=O)(O)O", "diphosphoric acid"},
        {"OP(=O)(O)OP(=O)(O)OP(=O)(O)O", "triphosphoric acid"},
        {"CCOP(=O)(OCC)OP(=O)(OCC)OCC", "tetraethyl diphosphate"},
        {"CCOP(=O)(O)OP(=O)(OCC)OCC", "triethyl hydrogen diphosphate"},
        {"COP(=O)(O)OP(=O)(O)O", "methyl trihydrogen diphosphate"},
        {"COP(=O)(O)OP(=O)(O)OP(=O)(O)O", "methyl tetrahydrogen triphosphate"},
        {"[O-]P(=O)([O-])OP(=O)([O-])[O-].[Na+].[Na+].[Na+].[Na+]", "tetrasodium diphosphate"},
        {"[O-]P(=O)([O-])OP(=O)([O-])OP(=O)([O-])[O-].[Na+].[Na+].[Na+].[Na+].[Na+]", "pentasodium triphosphate"},
        // Nucleoside di- and triphosphates: the one ester group on an end centre.
        {"Nc1ncnc2c1ncn2[C@@H]1O[C@H](COP(=O)(O)OP(=O)(O)O)[C@@H](O)[C@H]1O",
         "((2<i>R</i>,3<i>S</i>,4<i>R</i>,5<i>R</i>)-5-(6-amino-9<i>H</i>-purin-9-yl)-3,4-dihydroxyoxolan-2-yl)methyl "
         "trihydrogen diphosphate"},
        {"Nc1ncnc2c1ncn2[C@@H]1O[C@H](COP(=O)(O)OP(=O)(O)OP(=O)(O)O)[C@@H](O)[C@H]1O",
         "((2<i>R</i>,3<i>S</i>,4<i>R</i>,5<i>R</i>)-5-(6-amino-9<i>H</i>-purin-9-yl)-3,4-dihydroxyoxolan-2-yl)methyl "
         "tetrahydrogen triphosphate"},
        {"OS(=O)(=O)OS(=O)(=O)O", "disulfuric acid"},
        {"COS(=O)(=O)OS(=O)(=O)OC", "dimethyl disulfate"},
        {"OS(=O)(=O)S(=O)(=O)O", "dithionic acid"},
        {"[O-]S(=O)(=O)S(=O)(=O)[O-].[Na+].[Na+]", "disodium dithionate"},
        // Two phosphonic or arsonic units joined by oxygen: the carbon group on each centre is a
        // prefix of the acid word, one on each, so that no locant is needed.
        {"O[As](=O)(O[As](O)(=O)c1ccccc1)c1ccccc1", "diphenyldiarsonic acid"},
        {"OP(=O)(OP(O)(=O)CC)CC", "diethyldiphosphonic acid"},
        {"OP(=O)(OP(O)(=O)C)c1ccccc1", "methyl(phenyl)diphosphonic acid"},
        {"O[As](=O)(O[As](O)(=O)c1ccc(N)cc1)c1ccc(N)cc1", "bis(4-aminophenyl)diarsonic acid"},
        // The acid outranks the cyanide, a pseudohalide of carbonic acid, not a nitrile.
        {"N#CC(=O)O", "carbonocyanidic acid"},
        {"N#CC(=O)OCC", "ethyl carbonocyanidate"},
        {"N#CC(=O)OCc1ccccc1", "benzyl carbonocyanidate"},
        {"N#CC(=O)[O-].[Na+]", "sodium carbonocyanidate"},
        {"ClC(=O)O", "carbonochloridic acid"},
        {"FC(=O)O", "carbonofluoridic acid"},
        {"ClC(=O)[O-].[Na+]", "sodium carbonochloridate"},
        {"ClC(=O)OCC", "ethyl carbonochloridate"},
        {"FC(=O)OCC", "ethyl carbonofluoridate"},
        // The iodide infix keeps the stem's vowel, as the ester road writes it.
        {"IC(=O)O", "carbonoiodidic acid"},
        {"IC(=O)[O-].[Na+]", "sodium carbonoiodidate"},
        // The free carbon acids of no replacement and of an amino group.
        {"OC(=O)O", "carbonic acid"},
        {"NC(=O)O", "carbamic acid"},
    };
    ExpectNamesReadBack(cases);
    // Where the name cannot tell which centre holds a group: two esters beside two acid hydrogens
    // (the acid's own refusal), unlike groups, a middle centre's group, a salt's hydrogens; and a
    // thio analogue, which the acid word refuses.
    const Case refused[] = {
        {"CCOP(=O)(O)OP(=O)(O)OCC", "Unable to name multiply esterified polynuclear acids; failed"},
        {"CCOP(=O)(OC)OP(=O)(OCC)OCC",
         "This structure cannot be named yet: an ester of a polynuclear acid whose groups the name cannot place"},
        {"OP(=O)(O)OP(=O)(OC)OP(=O)(O)O",
         "This structure cannot be named yet: an ester of a polynuclear acid whose groups the name cannot place"},
        {"OP(=O)(O)OP(=O)([O-])O.[Na+]",
         "This structure cannot be named yet: an ester of a polynuclear acid whose groups the name cannot place"},
        {"CCCOP(=S)(OCCC)OP(=S)(OCCC)OCCC", "Unable to name analogs of polynuclear acids; failed"},
        // Esters and salts of the condensed phosphonic acids have no anion word here.
        {"CCOP(=O)(C)OP(=O)(C)OCC",
         "This structure cannot be named yet: an ester or salt of two phosphonic or arsonic units joined by oxygen"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(Name(c.smiles), snkit::Failure(c.name)) << c.smiles;
    // Four centres or more have no counted acid word the reader reads.
    EXPECT_EQ(Name("OP(=O)(O)OP(=O)(O)OP(=O)(O)OP(=O)(O)O").rfind("%Failure%", 0), 0u);
}

// The condensed acid refuses its esters only where at least two ester groups stand beside at
// least two acid hydrogens or anionic oxygens, counted over all its centres: one group fewer or
// one hydrogen fewer is named.
TEST_F(SNSulfurAndInorganicEstersTest, MultiplyEsterifiedCondensedAcidsAtTheLimit)
{
    const Case named[] = {
        {"COP(=O)(O)OP(=O)(O)O", "methyl trihydrogen diphosphate"},
        {"COP(=O)(OC)OP(=O)(O)OC", "trimethyl hydrogen diphosphate"},
        {"COP(=O)(OC)OP(=O)(OC)OC", "tetramethyl diphosphate"},
    };
    ExpectNamesReadBack(named);
    for (const char* smiles : {"COP(=O)(O)OP(=O)(O)OC", "COP(=O)(OC)OP(=O)(O)O",
                               "COP(=O)([O-])OP(=O)([O-])OC.[Na+].[Na+]", "COP(=O)(O)OP(=O)(O)OP(=O)(O)OC"})
        EXPECT_EQ(Name(smiles), snkit::Failure("Unable to name multiply esterified polynuclear acids; failed"))
            << smiles;
}

// Metal ions of charge two and three beside the condensed anions: balanced, one kind of cation
// takes no count and several kinds are counted; the anion is never counted. The counted anion
// word straight after such a metal's word names the one condensed anion, as after any cation.
TEST_F(SNSulfurAndInorganicEstersTest, PolyvalentCationsOfPolynuclearAcids)
{
    const Case cases[] = {
        {"[Ca+2].[O-]S(=O)(=O)S([O-])(=O)=O", "calcium dithionate"},
        {"[Mn+2].[O-]S(=O)(=O)S([O-])(=O)=O", "manganese(II) dithionate"},
        {"[O-]S(=O)(=O)S([O-])(=O)=O", "dithionate"},
        {"[Ca+2].[Na+].[Na+].[O-]P([O-])(=O)OP([O-])([O-])=O", "calcium disodium diphosphate"},
        {"[Fe+3].[Na+].[O-]P([O-])(=O)OP([O-])([O-])=O", "iron(III) sodium diphosphate"},
        {"[Ca+2].[Ca+2].[Na+].[O-]P([O-])(=O)OP([O-])(=O)OP([O-])([O-])=O", "dicalcium sodium triphosphate"},
        {"[Ca+2].[Na+].[O-]P([O-])(=O)OP([O-])(=O)OCC", "calcium sodium ethyl diphosphate"},
        // Several copies of the anion, which the charges count.
        {"[Al+3].[Al+3].[O-]S(=O)(=O)S([O-])(=O)=O.[O-]S(=O)(=O)S([O-])(=O)=O.[O-]S(=O)(=O)S([O-])(=O)=O",
         "aluminium(III) dithionate"},
        {"[Ca+2].[Na+].[Na+].[O-]S(=O)(=O)OS([O-])(=O)=O.[O-]S(=O)(=O)OS([O-])(=O)=O", "calcium disodium disulfate"},
        {"[Ca+2].[Ca+2].[O-]P([O-])(=O)OP([O-])([O-])=O", "calcium diphosphate"},
        {"[Mg+2].[O-]S(=O)(=O)OS([O-])(=O)=O", "magnesium disulfate"},
        {"[Zn+2].[O-]S(=O)(=O)OS([O-])(=O)=O", "zinc(II) disulfate"},
        {"[NH4+].[NH4+].[Ca+2].[O-]P([O-])(=O)OP([O-])([O-])=O", "diammonium calcium diphosphate"},
        {"[Ca+2].[Ca+2].[Ca+2].[Ca+2].[Ca+2].[O-]P([O-])(=O)OP([O-])(=O)OP([O-])([O-])=O."
         "[O-]P([O-])(=O)OP([O-])(=O)OP([O-])([O-])=O",
         "calcium triphosphate"},
        {"[Al+3].[Al+3].[Al+3].[Al+3].[O-]P([O-])(=O)OP([O-])([O-])=O.[O-]P([O-])(=O)OP([O-])([O-])=O."
         "[O-]P([O-])(=O)OP([O-])([O-])=O",
         "aluminium(III) diphosphate"},
    };
    ExpectNamesReadBack(cases);
    // Drawn with the metals bonded to the acid's oxygens, the salts take the same names.
    EXPECT_EQ(Name("O=S1(=O)O[Ca]OS1(=O)=O"), "calcium dithionate");
    EXPECT_EQ(Name("[Na]OP(=O)(O[Na])OP(=O)(O[Ca]1)O1"), "calcium disodium diphosphate");
    // The anion alone has only dithionate's own word, once: the counted words would read as
    // several anions or as an acid's esters. Two dithionates are refused as any copies are.
    for (const char* smiles :
         {"[O-]P([O-])(=O)OP([O-])([O-])=O", "COP(=O)([O-])OP(=O)([O-])[O-]", "OS(=O)(=O)S([O-])(=O)=O"})
        EXPECT_EQ(
            Name(smiles),
            snkit::Failure("This structure cannot be named yet: the anion of a polynuclear acid without its cations"))
            << smiles;
}

// Carbon acids are the assembly's principal groups where the acid words name them: the acid
// pass's most senior kind, on a parent without atoms that the acid words name alone. They are
// filed on every road, not only on the roads that ask for them.
TEST_F(SNSulfurAndInorganicEstersTest, CarbonAcidsAreNamedByTheAssemblyOnAParentWithoutAtoms)
{
    struct Filed {
        const char* smiles;
        molecularBaseType kind;
        int centre;
    };
    for (const Filed& f :
         {Filed{"NC(=O)O", baseTypeCarbonAcid, 1}, Filed{"N#CC(=O)O", baseTypeCarbonAcid, 2},
          Filed{"N#CC(=O)OCC", baseTypeCarbonEster, 2}, Filed{"CNC(=O)C#N", baseTypeCarbonPseudoHalide, 2},
          Filed{"CN(C)C(=O)Cl", baseTypeCarbonAcidHalide, 3}, Filed{"N#CC(=O)[O-]", baseTypeCarbonAcidAnion, 2}}) {
        auto mol = Smiles(f.smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        root.Initialize();
        const SNParentHydride& parent = root.GetParentBaseChain();
        EXPECT_EQ(parent.GetChainAtoms().Count(), 0) << f.smiles;
        ASSERT_NE(parent.GetPrincipalGroup(), nullptr) << f.smiles;
        EXPECT_EQ(root.GetBaseType(), f.kind) << f.smiles;
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
        ASSERT_NE(group, nullptr) << f.smiles;
        ASSERT_EQ(group->GetFunctionalMatches().size(), 1u) << f.smiles;
        EXPECT_EQ(group->GetFunctionalMatches().front().centralAtom, f.centre) << f.smiles;
        EXPECT_TRUE(group->GetFunctionalMatches().front().memberAtoms.IsMem(f.centre)) << f.smiles;
    }
    // Carbonic and carbamic acid's esters, amides and analogues keep their roads: no carbon acid
    // is filed for a carbamate, a urea or an isocyanate.
    for (const char* smiles : {"CCOC(=O)NC", "CNC(=O)NC", "CCN=C=O", "COC(=O)OC"}) {
        auto mol = Smiles(smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        root.Initialize();
        EXPECT_FALSE(SNIsCarbonAcidKind(root.GetBaseType())) << smiles;
    }
    // The esters' groups are the assembly's words in front, with their own prefixes; several
    // esters of one polyol take its word once ("ethane-1,2-diyl"), where the nitrile road took
    // the senior ester's cyanide for its parent.
    const Case polyolEsters[] = {
        {"N#CC(=O)OCCOC(=O)C#N", "ethane-1,2-diyl dicarbonocyanidate"},
        {"N#CC(=O)Oc1ccc(OC(=O)C#N)cc1", "1,4-phenylene dicarbonocyanidate"},
        {"N#CC(=O)OCC(OC(=O)C#N)COC(=O)C#N", "propane-1,2,3-triyl tricarbonocyanidate"},
        {"N#CC(=O)OC[C@H](C)OC(=O)C#N", "(<i>S</i>)-propane-1,2-diyl dicarbonocyanidate"},
    };
    ExpectNamesReadBack(polyolEsters);
    // The anion alone takes its charge in the acid word; its salts keep the cations' road.
    const Case anions[] = {
        {"N#CC(=O)[O-]", "carbonocyanidate"},
        {"ClC(=O)[O-]", "carbonochloridate"},
        {"N#CC(=O)[O-].[Na+]", "sodium carbonocyanidate"},
    };
    ExpectNamesReadBack(anions);
    const Case esters[] = {
        {"N#CC(=O)OCCCl", "2-chloroethyl carbonocyanidate"},
        {"N#CC(=O)OCCO", "2-hydroxyethyl carbonocyanidate"},
        {"N#CC(=O)O[C@@H](C)CC", "(<i>S</i>)-<i>sec</i>-butyl carbonocyanidate"},
    };
    ExpectNamesReadBack(esters);
    // Carbamoyl cyanides (cyanoformamides): the pseudohalide of carbamic acid ranks before the
    // amide of carbonocyanidic acid, and the nitrogen's groups are the carbamoyl group's prefixes.
    const Case cases[] = {
        {"NC(=O)C#N", "carbamoyl cyanide"},
        {"CNC(=O)C#N", "methylcarbamoyl cyanide"},
        {"CN(C)C(=O)C#N", "dimethylcarbamoyl cyanide"},
        {"C1CC(C1)NC(=O)C#N", "cyclobutylcarbamoyl cyanide"},
        {"N#CC(=O)N(C)c1ccccc1", "methyl(phenyl)carbamoyl cyanide"},
        {"N#CC(=O)NCCO", "(2-hydroxyethyl)carbamoyl cyanide"},
        {"N#CC(=O)Nc1ccccc1", "phenylcarbamoyl cyanide"},
        // The one centre's descriptor stands in front, as for any lone descriptor.
        {"C[C@H](NC(=O)C#N)c1ccccc1", "(<i>S</i>)-(1-phenylethyl)carbamoyl cyanide"},
    };
    ExpectNamesReadBack(cases);
    // A senior acid on the nitrogen's group is the acid pass's principal group: the carbamoyl
    // cyanide is not filed, and the older road keeps the molecule (it refuses it).
    EXPECT_EQ(Name("N#CC(=O)NC(C)C(=O)O"),
              snkit::Failure("This structure cannot be named yet: an acid whose name gives no ester, amide or acyl "
                             "word"));
    // Carbamoyl halides alike, from carbamic acid's acyl word; on a ring nitrogen the ring is the
    // parent and the group its carbonyl halide or cyanide, numbered as its carboxylic acid.
    const Case halides[] = {
        {"NC(=O)Cl", "carbamoyl chloride"},
        {"CN(C)C(=O)Cl", "dimethylcarbamoyl chloride"},
        {"CN(C)C(=O)F", "dimethylcarbamoyl fluoride"},
        {"ClC(=O)N(c1ccccc1)c1ccccc1", "diphenylcarbamoyl chloride"},
        {"N#CC(=O)N1CCCC1", "pyrrolidine-1-carbonyl cyanide"},
        {"N#CC(=O)N1CCOCC1", "morpholine-4-carbonyl cyanide"},
        {"ClC(=O)N1CCCC1", "pyrrolidine-1-carbonyl chloride"},
        {"ClC(=O)N1CCN(C)CC1", "4-methylpiperazine-1-carbonyl chloride"},
        {"ClC(=O)n1ccnc1", "1<i>H</i>-imidazole-1-carbonyl chloride"},
        // Thioyl halides and cyanides of carbamic acid's thio analogue alike.
        {"ClC(=S)N(C)C", "dimethylcarbamothioyl chloride"},
        {"N#CC(=S)N(C)C", "dimethylcarbamothioyl cyanide"},
        {"ClC(=S)N1CCCC1", "pyrrolidine-1-carbothioyl chloride"},
        {"C[C@@H]1CCCN1C(=O)Cl", "(<i>R</i>)-2-methylpyrrolidine-1-carbonyl chloride"},
    };
    ExpectNamesReadBack(halides);
    // An acyl group beside the carbamoyl group on one nitrogen makes an imide of two acids, which
    // the carbamoyl word cannot hold ("methylcarbamoyl dicyanide" would read as nothing).
    EXPECT_EQ(Name("N#CC(=O)N(C)C(=O)C#N").rfind("%Failure%", 0), 0u);
}

// Carbamic acid with groups on its nitrogen is the carbon acid the acid pass files: the groups
// are its prefixes without a locant, as on the carbamoyl halides, where the prefix check took the
// acid's carbon for a prefix carbon with heteroatoms. Beside a senior carboxylic acid it is a
// carboxy prefix of its amine.
TEST_F(SNSulfurAndInorganicEstersTest, CarbamicAcidsWithGroupsOnTheNitrogen)
{
    const Case cases[] = {
        {"CNC(=O)O", "methylcarbamic acid"},
        {"CN(C)C(=O)O", "dimethylcarbamic acid"},
        {"c1ccccc1NC(=O)O", "phenylcarbamic acid"},
        {"CN(c1ccccc1)C(=O)O", "methyl(phenyl)carbamic acid"},
        {"OCCN(C)C(=O)O", "(2-hydroxyethyl)(methyl)carbamic acid"},
        // The acid outranks the amine of its group's prefix.
        {"NCCNC(=O)O", "(2-aminoethyl)carbamic acid"},
        {"C[C@H](NC(=O)O)c1ccccc1", "(<i>S</i>)-(1-phenylethyl)carbamic acid"},
    };
    ExpectNamesReadBack(cases);
    auto mol = Smiles("CN(C)C(=O)O");
    SNNamedObject root(*mol, mol.get(), nullptr);
    root.Initialize();
    EXPECT_EQ(root.GetBaseType(), baseTypeCarbonAcid);
    EXPECT_EQ(root.GetParentBaseChain().GetChainAtoms().Count(), 0);
    // Beside a senior carboxylic acid the carbamic acid is its amine's carboxy prefix.
    const Case besideAcid[] = {
        {"OC(=O)NCC(=O)O", "<i>N</i>-carboxyglycine"},
        {"OC(=O)N(C)CCC(=O)O", "3-(carboxy(methyl)amino)propanoic acid"},
        {"OC(=O)N(Cc1ccccc1)CC(C(=O)O)c1ccccc1", "3-(benzyl(carboxy)amino)-2-phenylpropanoic acid"},
    };
    ExpectNamesReadBack(besideAcid);
    // A second carbamic acid leaves the carbon a prefix that is not written; an acyl group on the
    // nitrogen makes an imide of two acids.
    for (const char* smiles : {"OC(=O)NCCNC(=O)O", "OC(=O)NC(=O)C"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// An acyl cyanide is the acid pseudohalide, which outranks the nitrile its cyanide would make:
// the acyl word and the class word, the cyanide's carbon no chain atom; a ring that holds groups
// of its own is still the parent. Several are filed where each stands on a ring.
TEST_F(SNSulfurAndInorganicEstersTest, AcylCyanidesOutrankTheNitrile)
{
    const Case cases[] = {
        {"O=C(C#N)c1ccccc1", "benzoyl cyanide"},
        {"O=C(C#N)c1ccc(Cl)cc1", "4-chlorobenzoyl cyanide"},
        {"O=C(C#N)C1CCCCC1", "cyclohexanecarbonyl cyanide"},
        {"CC(=O)C#N", "acetyl cyanide"},
        {"CCCC(=O)C#N", "butyryl cyanide"},
        {"C[C@H](Cl)C(=O)C#N", "(<i>S</i>)-2-chloropropanoyl cyanide"},
        {"CCCCCCCC/C=C\\CCCCCCCC(=O)C#N", "(<i>Z</i>)-octadec-9-enoyl cyanide"},
        {"N#CC(=O)N1CCC(O)CC1", "4-hydroxypiperidine-1-carbonyl cyanide"},
        {"N#CC(=O)N1CCN(C(=O)C#N)CC1", "piperazine-1,4-dicarbonyl dicyanide"},
        {"O=C(C#N)c1ccc(C(=O)C#N)cc1", "terephthaloyl dicyanide"},
    };
    ExpectNamesReadBack(cases);
    // On chains several keep the nitrile's name; a senior acid takes the acyl cyanide as a prefix.
    EXPECT_EQ(Name("N#CC(=O)CCCCC(=O)C#N"), "2,7-dioxooctanedinitrile");
    EXPECT_EQ(Name("N#CC(=O)CCC(=O)O"), "4-cyano-4-oxobutanoic acid");
}

TEST_F(SNSulfurAndInorganicEstersTest, PhosphorusGroupsBelowTheCarboxylicAnalogue)
{
    // Groups the element walk does not know are prefixes where the carboxylic acid or formate in
    // the phosphorus's place names them so: a primary amide, a thiol beside a ring amide.
    const Case cases[] = {
        {"NC(=O)COP(=O)(C)OC", "2-amino-2-oxoethyl methyl methylphosphonate"},
        {"CP(=O)(O)CCN1OC(C)(SCCS)CC1=O",
         "methyl(2-(5-methyl-3-oxo-5-((2-sulfanylethyl)sulfanyl)isoxazolidin-2-yl)ethyl)phosphinic acid"},
    };
    ExpectNamesReadBack(cases);
    // A carboxylic acid there outranks the phosphorus ester: its formate is no formate's name.
    EXPECT_EQ(Name("OC(=O)CCOP(=O)(C)OC").find("phosphonate"), std::string::npos);
}

TEST_F(SNSulfurAndInorganicEstersTest, AcylGroupsOnTheAcidOxygensAreEsterGroups)
{
    // The mixed anhydride of a carboxylic acid with an oxo acid of phosphorus or sulfur is named
    // as the acyl ester; ten-carbon words multiplied by three keep their marks ("tridecyl" is C13).
    const Case cases[] = {
        {"CC(=O)OP(=O)(O)O", "acetyl dihydrogen phosphate"},
        {"COP(=O)(OC)OC(=O)C", "acetyl dimethyl phosphate"},
        {"CCCC(=O)OS(=O)(=O)O", "butanoyl hydrogen sulfate"},
        {"CCC(=O)OP(=O)(OC(=O)CC)c1ccccc1", "dipropanoyl phenylphosphonate"},
        {"CC(C)(O)C(=O)OP(=O)(NC1CCCCC1)OC(=O)C(C)(C)O",
         "bis(2-hydroxy-2-methylpropanoyl) <i>N</i>-cyclohexylphosphoramidate"},
        {"CCCCCCCCCC(=O)OP(OC(=O)CCCCCCCCC)OC(=O)CCCCCCCCC", "tris(decanoyl) phosphite"},
        {"CCCCCCCCCCOP(=O)(OCCCCCCCCCC)OCCCCCCCCCC", "tris(decyl) phosphate"},
        {"CCCCCCCCCCOP(=O)(O)OCCCCCCCCCC", "didecyl hydrogen phosphate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurAndInorganicEstersTest, EsterGroupsHoldAzoSulfonylAndCyanoPrefixes)
{
    // Azo and sulfonyl groups between carbons are never principal: prefixes of the ester group,
    // also of a nitrate beside an amide, which the ester outranks.
    const Case cases[] = {
        {"CCP(=O)(OCC(Br)CS(=O)(=O)c1ccccc1)OCC(Br)CS(=O)(=O)c1ccccc1",
         "bis(3-(benzenesulfonyl)-2-bromopropyl) ethylphosphonate"},
        {"O=P(N=C=S)(Oc1ccc(N=Nc2ccccc2)cc1)Oc1ccc(N=Nc2ccccc2)cc1",
         "bis(4-(phenyldiazenyl)phenyl) phosphorisothiocyanatidate"},
        {"CC(=O)NCCCS(=O)(=O)CCO[N+](=O)[O-]", "2-(3-acetamidopropane-1-sulfonyl)ethyl nitrate"},
        // A sulfur acid that keeps its hydrogen or anion outranks nitriles: cyano prefixes.
        {"N#CCCOS(=O)(=O)O", "2-cyanoethyl hydrogen sulfate"},
        {"N#Cc1ccc(OS(=O)(=O)O)cc1", "4-cyanophenyl hydrogen sulfate"},
        {"N#CCCOS(=O)(=O)[O-].[Na+]", "sodium 2-cyanoethyl sulfate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurAndInorganicEstersTest, SulfonateAnionsBesideFreeSulfonicAcidsCiteThemAsSulfo)
{
    // Without a counter-ion the anion is the senior group, the free acids its prefixes; a salt
    // cites the acid hydrogens as the salts do.
    const Case cases[] = {
        {"O=S(=O)([O-])c1ccc(S(=O)(=O)O)cc1", "4-sulfobenzene-1-sulfonate"},
        {"Oc1ccc(S(=O)(=O)O)c(S(=O)(=O)[O-])c1", "5-hydroxy-2-sulfobenzene-1-sulfonate"},
        {"O=S(=O)([O-])c1cc(S(=O)(=O)O)c(O)cc1-c1cc(O)c(S(=O)(=O)O)cc1S(=O)(=O)[O-]",
         "5,5'-dihydroxy-4,4'-disulfo-[1,1'-biphenyl]-2,2'-disulfonate"},
        {"OS(=O)(=O)c1ccc(cc1)S(=O)(=O)[O-].[Na+]", "sodium hydrogen benzene-1,4-disulfonate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurAndInorganicEstersTest, SulfonicAcidUnitsOnAPhosphonateLinkAreMultiplied)
{
    // The phosphoryl oxygen is no carbonyl group: the acids outrank the esters, whose centre and
    // oxygens link the units.
    const Case cases[] = {
        {"O=P(Oc1cc(S(=O)(=O)O)ccc1Cl)(Oc1cc(S(=O)(=O)O)ccc1Cl)c1ccccc1",
         "3,3'-((phenylphosphoryl)bis(oxy))bis(4-chlorobenzene-1-sulfonic acid)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurAndInorganicEstersTest, AlikeUnitsOfOneThiolEachTakeAMultiplicativeName)
{
    const Case cases[] = {
        {"Sc1ncnc2c1ncn2CCn1cnc2c(S)ncnc21", "9,9'-(ethane-1,2-diyl)bis(9<i>H</i>-purine-6-thiol)"},
        {"Sc1ccccc1C1CCCCC1c1ccccc1S", "2,2'-(cyclohexane-1,2-diyl)di(benzene-1-thiol)"},
        {"Cc1nc(S)c2cnn(Cn3ncc4c(S)nc(C)nc43)c2n1",
         "1,1'-methylenebis(6-methyl-1<i>H</i>-pyrazolo[3,4-<i>d</i>]pyrimidine-4-thiol)"},
    };
    ExpectNamesReadBack(cases);
    // A cation outranks the thiol, which is its sulfanyl prefix.
    const Case besideCations[] = {
        {"C[n+]1ccc(CCS)c2ccccc21", "1-methyl-4-(2-sulfanylethyl)quinolin-1-ium"},
        {"C[N+]1(C)CCCC(CCS)C1", "1,1-dimethyl-3-(2-sulfanylethyl)piperidin-1-ium"},
    };
    ExpectNamesReadBack(besideCations);
}

TEST_F(SNSulfurAndInorganicEstersTest, GroupsWithoutANameYetAreRefused)
{
    // A wrong name is worse than none: each of these needs words the roads do not write.
    for (const char* smiles : {
             "CSSSSSC",  // a chain of five sulfurs
             "CS(=O)(=O)OCCOS(=O)(=O)c1ccccc1",  // one alkyl group esterifying two unlike acids
         }) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

TEST_F(SNSulfurAndInorganicEstersTest, NamesReadBackToTheirStructures)
{
    ExpectReadBack({"Cc1ccc(S)cc1",
                    "Nc1ccc(S(=O)(=O)Nc2ncccn2)cc1",
                    "CNS(=O)(=O)CC(C)C",
                    "SCCS",
                    "NCCS",
                    "Oc1ccc(S)cc1",
                    "OC(=O)c1ccc(S)cc1",
                    "CCCCSCC",
                    "CSc1ccccc1",
                    "CC(=O)CCSC",
                    "CCc1cc(CSC)ccc1C(=O)O",
                    "CCc1cnc(CSc2cnc(NC(=O)C)s2)o1",
                    "COS(=O)(=O)OC",
                    "CCOP(=O)(OCC)OCC",
                    "CCOP(=O)(O)OCC",
                    "COS(C)(=O)=O",
                    "CS(=O)(=O)[O-].[Na+]",
                    "Cc1ccc(S(=O)(=O)OC)cc1",
                    "CNS(=O)(=O)c1ccccc1",
                    "O=S1CCCCC1",
                    "CC1CCS(=O)(=O)C1",
                    "CN1c2ccccc2S(=O)c2ccccc21",
                    "O=[N+]([O-])c1cc(S(=O)(=O)O)cc([N+](=O)[O-])c1Cl"});
}

}  // namespace
