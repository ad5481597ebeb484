// Words the structure namer holds back because the reader did not read them: the S-esters of
// hydrazonothioic acids, carbazones and carbodiazones, the free phosphorohydrazidic acid, the
// thioacyl ending of a chain, the diacyl words of malonic, succinic and glutaric acid, a plain
// count of a first component before its addend words and an uncounted singly charged cation
// before counted anions.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NamerRefusalWordsTest : public nomkit::NameTest<NameToStruct> { };

// Sulfur takes the hydroxy place of a hydrazonic acid; the ester group goes on it with or
// without its S letter, the hydrazone's own groups on N'. A ring's acid brings its carbon.
TEST_F(NamerRefusalWordsTest, HydrazonothioicAcidsAndTheirSEsters)
{
    const Case cases[] = {
        {"ethyl N'-(4-methylphenyl)-2-oxopropanehydrazonothioate", "CCSC(C(C)=O)=NNc1ccc(C)cc1"},
        {"S-ethyl N'-(4-methylphenyl)-2-oxopropanehydrazonothioate", "CCSC(C(C)=O)=NNc1ccc(C)cc1"},
        {"methyl N'-phenylethanehydrazonothioate", "CC(=NNc1ccccc1)SC"},
        {"methyl benzenecarbohydrazonothioate", "CSC(c1ccccc1)=NN"},
        {"benzenecarbohydrazonothioic acid", "SC(c1ccccc1)=NN"},
        // The descriptor is the C=N bond's, before the letters or the whole name.
        {"ethyl (E)-N'-(4-methylphenyl)-2-oxopropanehydrazonothioate", "CCS/C(C(C)=O)=N/Nc1ccc(C)cc1"},
        {"(Z)-S-ethyl N'-(4-methylphenyl)-2-oxopropanehydrazonothioate", "CCS/C(C(C)=O)=N\\Nc1ccc(C)cc1"},
        // Carbonohydrazonodithioic acid: the ester groups on both sulfurs.
        {"dimethyl N'-[(3,4-dimethoxyphenyl)acetyl]carbonohydrazonodithioate", "COc1ccc(CC(=O)NN=C(SC)SC)cc1OC"},
        {"dimethyl N'-phenylcarbonohydrazonodithioate", "CSC(=NNc1ccccc1)SC"},
        {"methyl carbonohydrazonodithioate", "CSC(=NN)S"},
        {"carbonohydrazonodithioic acid", "NN=C(S)S"},
        // The oxygen acid and its S-free imido analogue keep their words.
        {"methyl benzenecarbohydrazonate", "COC(c1ccccc1)=NN"},
        {"methyl ethanimidothioate", "CC(=N)SC"},
    };
    Check(std::begin(cases), std::end(cases));
}

// H2N(1)-NH(2)-C(3)(=O)-N(4)=NH(5) and the bis-diazene form, with their thio forms; a group
// without a locant takes the lowest; the descriptor is the N=N bond's.
TEST_F(NamerRefusalWordsTest, CarbazonesAndCarbodiazones)
{
    const Case cases[] = {
        {"carbazone", "NNC(=O)N=N"},
        {"1,5-diphenylcarbazone", "O=C(N=Nc1ccccc1)NNc1ccccc1"},
        {"1,5-diphenylthiocarbazone", "S=C(N=Nc1ccccc1)NNc1ccccc1"},
        {"(E)-1,5-diphenylthiocarbazone", "S=C(/N=N/c1ccccc1)NNc1ccccc1"},
        {"phenylcarbazone", "O=C(N=N)NNc1ccccc1"},
        {"carbodiazone", "N=NC(=O)N=N"},
        {"1,5-diphenylcarbodiazone", "O=C(N=Nc1ccccc1)N=Nc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NamerRefusalWordsTest, PhosphorohydrazidicAcidAndItsEsters)
{
    const Case cases[] = {
        {"phosphorohydrazidic acid", "NNP(=O)(O)O"},
        {"N',N'-dimethylphosphorohydrazidic acid", "CN(C)NP(=O)(O)O"},
        {"diphenyl phosphorohydrazidate", "NNP(=O)(Oc1ccccc1)Oc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// "thioyl" is "oyl" with sulfur for the oxo oxygen, on the chain's own first carbon (the sulfur
// had been left apart as a second component).
TEST_F(NamerRefusalWordsTest, ThioacylEndingsOfChains)
{
    const Case cases[] = {
        {"ethanethioyl chloride", "CC(=S)Cl"},
        {"propanethioyl chloride", "CCC(=S)Cl"},
        {"N-ethanethioylaniline", "CC(=S)Nc1ccccc1"},
        {"methyl 2-[(ethanethioyl)sulfanyl]acetate", "CC(=S)SCC(=O)OC"},
        {"S-(ethanethioyl) ethanethioate", "CC(=S)SC(C)=O"},
        {"N-benzenecarbothioylaniline", "S=C(Nc1ccccc1)c1ccccc1"},
        {"2-methylpropanoyl chloride", "CC(C)C(=O)Cl"},
    };
    Check(std::begin(cases), std::end(cases));
}

// "imidoyl" is "oyl" with a lone imino nitrogen for the oxo oxygen: the hydroximoyl halides.
TEST_F(NamerRefusalWordsTest, ImidoylEndingsOfChains)
{
    const Case cases[] = {
        {"ethanimidoyl chloride", "CC(Cl)=N"},
        {"N-hydroxyethanimidoyl bromide", "CC(Br)=NO"},
        {"(Z)-N-hydroxy-2-(4-methylphenyl)-2-oxoethanimidoyl chloride", "Cc1ccc(C(=O)/C(Cl)=N/O)cc1"},
        {"N-hydroxybenzenecarboximidoyl chloride", "ON=C(Cl)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A group on each carbonyl, as on oxalyl; the stems keep their acid words.
TEST_F(NamerRefusalWordsTest, DiacylWordsOfMalonicSuccinicAndGlutaricAcid)
{
    const Case cases[] = {
        {"malonyl dicyanide", "N#CC(=O)CC(=O)C#N"},
        {"succinyl dicyanide", "N#CC(=O)CCC(=O)C#N"},
        {"glutaryl dicyanide", "N#CC(=O)CCCC(=O)C#N"},
        {"malonyl dichloride", "ClC(=O)CC(=O)Cl"},
        {"2,2-dimethylmalonyl dichloride", "CC(C)(C(=O)Cl)C(=O)Cl"},
        {"2-methylsuccinyl dicyanide", "CC(CC(=O)C#N)C(=O)C#N"},
        {"oxalyl dicyanide", "N#CC(=O)C(=O)C#N"},
        {"diethyl malonate", "CCOC(=O)CC(=O)OCC"},
        {"succinic anhydride", "O=C1CCC(=O)O1"},
        {"dimethyl succinate", "COC(=O)CCC(=O)OC"},
    };
    Check(std::begin(cases), std::end(cases));
}

// "tri" before a one-word first component that it cannot count within counts its copies, as
// "tris(...)" does; a word whose count counts its own groups keeps its reading, and a count
// before a word alone still says why it is refused.
TEST_F(NamerRefusalWordsTest, APlainCountOfAFirstComponentBeforeItsAddendWords)
{
    const Case cases[] = {
        {"triethanol dihydrate", "CCO.CCO.CCO.O.O"},
        {"tris(ethanol) dihydrate", "CCO.CCO.CCO.O.O"},
        {"dipyridine hydrochloride", "c1ccncc1.c1ccncc1.Cl"},
        {"tetramethanol trihydrate", "CO.CO.CO.CO.O.O.O"},
        {"dimethylamine hydrochloride", "CNC.Cl"},
        {"triethylamine hydrochloride", "CCN(CC)CC.Cl"},
        {"dioxane hydrate", "C1COCCO1.O"},
    };
    Check(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("diethanol", "has nothing to count");
    ExpectRefusedNaming("tridimethylamine", "has nothing to count");
}

// An uncounted cation takes as many copies as the counted anions' charge asks for, whatever its
// own charge (a sodium had stayed one beside two anions, a charged whole); "mono" states one, as
// the namer writes it for a drawing whose charges do not balance.
TEST_F(NamerRefusalWordsTest, AnUncountedCationBeforeCountedAnionsBalancesThem)
{
    const Case cases[] = {
        {"sodium bis(dihydrogen phosphate)", "[Na+].[Na+].OP(O)(=O)[O-].OP(O)(=O)[O-]"},
        {"potassium bis(hydrogen carbonate)", "[K+].[K+].OC(=O)[O-].OC(=O)[O-]"},
        {"pyridinium bis(hydrogen sulfate)", "c1cc[nH+]cc1.c1cc[nH+]cc1.OS(=O)(=O)[O-].OS(=O)(=O)[O-]"},
        {"monosodium bis(dihydrogen phosphate)", "[Na+].OP(O)(=O)[O-].OP(O)(=O)[O-]"},
        {"calcium bis(dihydrogen phosphate)", "[Ca+2].OP(O)(=O)[O-].OP(O)(=O)[O-]"},
        {"calcium bis(phosphate)", "[Ca+2].[Ca+2].[Ca+2].[O-]P([O-])(=O)[O-].[O-]P([O-])(=O)[O-]"},
        {"sodium dihydrogen phosphate", "[Na+].OP(O)(=O)[O-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
