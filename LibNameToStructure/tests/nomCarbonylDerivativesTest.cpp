// Derivatives of carbonyl compounds and acids named by their own words: oximes, imines,
// carbamates, acylamino prefixes and the phosphorus and boron acids.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class CarbonylDerivativesTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(CarbonylDerivativesTest, OximeWordReplacesCarbonylOxygen)
{
    const Case cases[] = {
        {"(E)-4-hydroxybenzaldehyde oxime", "O/N=C/c1ccc(O)cc1"},
        {"(E)-4-chlorobenzaldehyde oxime", "O/N=C/c1ccc(Cl)cc1"},
        {"(E)-4-methoxybenzaldehyde oxime", "O/N=C/c1ccc(OC)cc1"},
        {"(E)-3-nitrobenzaldehyde oxime", "O/N=C/c1cccc([N+](=O)[O-])c1"},
        {"(E)-2H-benzo[d][1,3]dioxole-5-carbaldehyde oxime", "O/N=C/c1ccc2OCOc2c1"},
        {"acetone oxime", "CC(C)=NO"},
        {"cyclohexanone oxime", "ON=C1CCCCC1"},
        // A counted oxime word takes every carbonyl group, each with its own configuration.
        {"butane-2,3-dione dioxime", "CC(=NO)C(C)=NO"},
        {"(2E,3E)-butane-2,3-dione dioxime", "C/C(=N\\O)/C(C)=N/O"},
        {"cyclohexane-1,4-dione dioxime", "ON=C1CCC(=NO)CC1"},
        // A locant picks the carbonyl group; the other stays a ketone.
        {"pentane-2,4-dione 2-oxime", "CC(=NO)CC(C)=O"},
        {"(E)-pentane-2,4-dione 2-oxime", "C/C(=N\\O)CC(C)=O"},
        {"(Z)-butan-2-one oxime", "CC/C(C)=N\\O"},
        // The prefix form of the same group.
        {"(Z)-3-(hydroxyimino)-2,4-diphenylbutanenitrile", "N#CC(c1ccccc1)/C(=N\\O)Cc1ccccc1"},
        {"ethyl 2-(hydroxyimino)propanoate", "CCOC(=O)C(C)=NO"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(CarbonylDerivativesTest, OximeWordWithoutItsCarbonylFails)
{
    // Nothing to replace, or a locant on a carbon without a carbonyl group: never a made-up
    // structure.
    for (const char* name :
         {"oxime", "benzene oxime", "pentane-2,4-dione 3-oxime", "pentane-2,4-dione 2,4-oxime", "acetone dioxime"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(CarbonylDerivativesTest, OSubstitutedOximeGroupGoesOnTheOximeOxygen)
{
    const Case cases[] = {
        {"propan-2-one O-methyl oxime", "CON=C(C)C"},
        {"cyclohexanone O-acetyl oxime", "CC(=O)ON=C1CCCCC1"},
        {"acetone O-(4-nitrobenzyl) oxime", "CC(C)=NOCc1ccc(cc1)[N+]([O-])=O"},
        {"(E)-benzaldehyde O-methyl oxime", "CO/N=C/c1ccccc1"},
        // The locant still picks the carbonyl group that becomes the oxime.
        {"butane-2,3-dione O-methyl 2-oxime", "CON=C(C)C(C)=O"},
        {"diphenylethane-1,2-dione O-benzyl 2-oxime", "O=C(c1ccccc1)C(=NOCc1ccccc1)c1ccccc1"},
        // A counted group with an "O" for each oxime goes on each oxime's oxygen.
        {"butane-2,3-dione O,O-dimethyl dioxime", "CON=C(C)C(C)=NOC"},
        {"butane-2,3-dione O,O'-diethyl dioxime", "CCON=C(C)C(C)=NOCC"},
    };
    Check(std::begin(cases), std::end(cases));
    // One group cannot stand for the oxygens of two oximes, nor a double bond on one.
    for (const char* name : {"butane-2,3-dione O-methyl dioxime", "acetone O-methylene oxime", "acetone O-methyl",
                             "butane-2,3-dione O,O'-dimethyl oxime"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(CarbonylDerivativesTest, SemicarbazoneAndHydrazoneWordsReplaceCarbonylOxygen)
{
    const Case cases[] = {
        {"acetone semicarbazone", "CC(C)=NNC(N)=O"},
        {"(E)-benzaldehyde thiosemicarbazone", "NC(=S)N/N=C/c1ccccc1"},
        {"cyclohexanone hydrazone", "NN=C1CCCCC1"},
        {"butane-2,3-dione dihydrazone", "CC(=NN)C(C)=NN"},
    };
    Check(std::begin(cases), std::end(cases));
    for (const char* name : {"benzene semicarbazone", "semicarbazone", "acetone O-methyl semicarbazone"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(CarbonylDerivativesTest, ThioacidsAreSAcidsAndTheirEstersSEsters)
{
    const Case cases[] = {
        {"ethanethioic acid", "CC(=O)S"},
        {"ethanedithioic acid", "CC(=S)S"},
        {"benzenecarbothioic acid", "O=C(S)c1ccccc1"},
        {"methyl ethanethioate", "CSC(C)=O"},
        {"S-phenyl ethanethioate", "CC(=O)Sc1ccccc1"},
        {"2-methylpropyl ethanedithioate", "CC(C)CSC(C)=S"},
        {"methyl benzenecarbodithioate", "CSC(=S)c1ccccc1"},
        // The ester's "S" is its sulfur, not a configuration; a bracketed one still is.
        {"S-(3-amino-2-bromo-3-oxopropyl) ethanethioate", "CC(=O)SCC(Br)C(N)=O"},
        {"S-(2-((4-chlorophenyl)amino)-2-oxoethyl) ethanethioate", "CC(=O)SCC(=O)Nc1ccc(Cl)cc1"},
        {"(S)-S-(2-bromopropyl) ethanethioate", "CC(=O)SC[C@H](C)Br"},
        // The retained names of the acetic and benzoic thioacids, as whole words.
        {"thioacetic acid", "CC(=O)S"},
        {"potassium thioacetate", "CC(=O)[S-].[K+]"},
        {"S-ethyl thioacetate", "CCSC(C)=O"},
        {"S-methyl thiobenzoate", "CSC(=O)c1ccccc1"},
        {"thioacetamide", "CC(N)=S"},
        {"thiobenzamide", "NC(=S)c1ccccc1"},
        // Inside a word the "thio" links a group ((methylsulfanyl)acetic acid).
        {"methylthioacetic acid", "CSCC(=O)O"},
        // The sulfur aldehyde endings, on the chain's carbon or on a new carbon of a ring.
        {"methanethial", "C=S"},
        {"4-oxopentanethial", "CC(=O)CCC=S"},
        {"hexanedithial", "S=CCCCCC=S"},
        {"benzenecarbothialdehyde", "S=Cc1ccccc1"},
        {"cyclohexanecarbothialdehyde", "S=CC1CCCCC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(CarbonylDerivativesTest, ImineEndingAndItsNitrogenLocant)
{
    const Case cases[] = {
        {"propan-2-imine", "CC(C)=N"},
        {"N-methylpropan-2-imine", "CC(C)=NC"},
        {"N,1,1-triphenylmethanimine", "c1ccc(N=C(c2ccccc2)c2ccccc2)cc1"},
        {"N-benzhydryl-1,1-diphenylmethanimine", "C(N=C(c1ccccc1)c1ccccc1)(c1ccccc1)c1ccccc1"},
        {"(E)-N-(4-methylpyridin-2-yl)-1-phenylmethanimine", "Cc1ccnc(/N=C/c2ccccc2)c1"},
        // On a ring the added hydrogen goes on the ring nitrogen.
        {"5-nitrothiazol-2(3H)-imine", "N=c1[nH]cc([N+](=O)[O-])s1"},
        {"pyridin-4(1H)-imine", "N=c1cc[nH]cc1"},
        // The charged twin: the nitrogen keeps its double bond and takes the charge.
        {"propan-2-iminium", "CC(C)=[NH2+]"},
        {"N,N-dimethylpropan-2-iminium", "CC(C)=[N+](C)C"},
        {"cyclohexaniminium chloride", "[NH2+]=C1CCCCC1.[Cl-]"},
        {"4-[bis(4-dimethylaminophenyl)methylene]-2,5-cyclohexadien-1-iminium",
         "CN(C)c1ccc(cc1)C(c1ccc(cc1)N(C)C)=C1C=CC(=[NH2+])C=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(CarbonylDerivativesTest, CarbamatesPutTheirOwnWordsGroupsOnNitrogen)
{
    const Case cases[] = {
        {"ethyl carbamate", "CCOC(N)=O"},
        {"butyl carbamate", "CCCCOC(N)=O"},
        {"2-ethyl-1,2-diphenylbutyl carbamate", "CCC(CC)(c1ccccc1)C(OC(N)=O)c1ccccc1"},
        // A group in the anion's word goes on the nitrogen, the spaced word on the oxygen.
        {"ethyl (prop-2-en-1-yl)carbamate", "C=CCNC(=O)OCC"},
        {"2-chloroethyl phenylcarbamate", "ClCCOC(=O)Nc1ccccc1"},
        {"2-chloroethyl (o-tolyl)carbamate", "ClCCOC(=O)Nc1ccccc1C"},
        {"naphthalen-1-yl methylcarbamate", "CNC(=O)Oc1cccc2ccccc12"},
        {"ethyl N-methylcarbamate", "CNC(=O)OCC"},
        {"ethyl dimethylcarbamate", "CN(C)C(=O)OCC"},
        {"carbamic acid", "NC(=O)O"},
        {"sodium carbamate", "NC(=O)[O-].[Na+]"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(CarbonylDerivativesTest, AcylaminoPrefixes)
{
    const Case cases[] = {
        {"4-acetamido-2-chlorobenzoic acid", "CC(=O)Nc1ccc(C(=O)O)c(Cl)c1"},
        {"(2S,3R)-2-acetamido-3-methylpentanoic acid", "CC[C@@H](C)[C@H](NC(C)=O)C(=O)O"},
        {"(R)-2-acetamido-3-sulfanylpropanoic acid", "CC(=O)N[C@@H](CS)C(=O)O"},
        {"diethyl 2-benzamidopropanedioate", "CCOC(=O)C(NC(=O)c1ccccc1)C(=O)OCC"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(CarbonylDerivativesTest, PhosphorusAndBoronAcids)
{
    const Case cases[] = {
        {"phenylphosphonic acid", "O=P(O)(O)c1ccccc1"},
        {"phenylboronic acid", "OB(O)c1ccccc1"},
        {"dimethyl phenyl phosphate", "COP(=O)(OC)Oc1ccccc1"},
        {"triethyl phosphate", "CCOP(=O)(OCC)OCC"},
        {"diethyl phosphoramidate", "CCOP(N)(=O)OCC"},
        // The amidate's own word puts its groups on the nitrogen, the spaced words on oxygen.
        {"diethyl N-(3-chlorophenyl)phosphoramidate", "CCOP(=O)(Nc1cccc(Cl)c1)OCC"},
        {"diethyl phenylphosphoramidate", "CCOP(=O)(Nc1ccccc1)OCC"},
        {"diethyl N,N-dimethylphosphoramidate", "CCOP(=O)(N(C)C)OCC"},
        {"diphenyl N-methylphosphoramidate", "CNP(=O)(Oc1ccccc1)Oc1ccccc1"},
        // A phosphate keeps taking the group of its word as an ester group.
        {"diethyl phenylphosphate", "CCOP(=O)(OCC)Oc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // More ester groups than the amidate's oxygens, or a locant it does not have.
    for (const char* name : {"triethyl phosphoramidate", "diethyl 4-phenylphosphoramidate"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(CarbonylDerivativesTest, HalogensInAnOxoAnionsWordReplaceItsOxygens)
{
    // The halogen takes an oxygen's place on the central atom; it is never an O-halo ester.
    const Case cases[] = {
        {"diethyl chlorophosphate", "CCOP(=O)(Cl)OCC"},
        {"dimethyl chlorophosphate", "COP(=O)(Cl)OC"},
        {"diisopropyl fluorophosphate", "CC(C)OP(=O)(F)OC(C)C"},
        {"phenyl dichlorophosphate", "O=P(Cl)(Cl)Oc1ccccc1"},
        {"methyl chlorosulfate", "COS(=O)(=O)Cl"},
        {"ethyl chlorosulfite", "CCOS(=O)Cl"},
        {"sodium chlorosulfate", "O=S(=O)([O-])Cl.[Na+]"},
        // The everyday oxidant's anion, never a chlorine on a bare chromium.
        {"pyridinium chlorochromate", "O=[Cr](=O)([O-])Cl.c1cc[nH+]cc1"},
        // Halogens of the ester groups stay there.
        {"tris(2-chloroethyl) phosphate", "ClCCOP(=O)(OCCCl)OCCCl"},
    };
    Check(std::begin(cases), std::end(cases));
    // More ester groups than oxygens left, or no oxygen left for any.
    for (const char* name : {"triethyl chlorophosphate", "trichlorophosphate"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(CarbonylDerivativesTest, ReplacementPrefixesInAnEstersAnionWord)
{
    // The aza prefixes of a naphthyridine belong to the anion the ester step has already made,
    // also when groups of the same word stand before them.
    const Case cases[] = {
        {"ethyl 1,8-naphthyridine-3-carboxylate", "CCOC(=O)c1cnc2ncccc2c1"},
        {"ethyl 1,5-naphthyridine-2-carboxylate", "CCOC(=O)c1ccc2ncccc2n1"},
        {"ethyl 4-methyl-1,8-naphthyridine-3-carboxylate", "CCOC(=O)c1cnc2ncccc2c1C"},
        {"ethyl 7-amino-4-hydroxy-1,8-naphthyridine-3-carboxylate", "CCOC(=O)c1cnc2nc(N)ccc2c1O"},
        {"sodium 1,8-naphthyridine-3-carboxylate", "[O-]C(=O)c1cnc2ncccc2c1.[Na+]"},
        {"methyl 2-oxacyclohexane-1-carboxylate", "COC(=O)C1CCCCO1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
