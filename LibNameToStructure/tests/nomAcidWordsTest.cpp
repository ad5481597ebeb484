// The words of the acids of phosphorus, sulfur and carbon that the structure namer writes: each
// reads to the acid, amide or ester it names.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class AcidWordsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(AcidWordsTest, HalidicThioAndHydrogenAnionWords)
{
    const Case cases[] = {
        {"phosphorofluoridic acid", "OP(O)(F)=O"},
        {"phosphorodichloridic acid", "OP(Cl)(Cl)=O"},
        {"diethyl phosphorochloridate", "CCOP(=O)(Cl)OCC"},
        {"phenyl phosphorodichloridate", "ClP(Cl)(=O)Oc1ccccc1"},
        // The isocyanate and isothiocyanate in an oxygen's place, the ester groups on the oxygens.
        {"diphenyl phosphorisothiocyanatidate", "O=P(N=C=S)(Oc1ccccc1)Oc1ccccc1"},
        {"sodium ethyl phosphorisothiocyanatidate", "CCOP(=O)([O-])N=C=S.[Na+]"},
        {"diethyl phosphorisocyanatidate", "CCOP(=O)(N=C=O)OCC"},
        {"diphenyl phosphorohydrazidate", "NNP(=O)(Oc1ccccc1)Oc1ccccc1"},
        {"diphenyl N'-(propan-2-ylidene)phosphorohydrazidate", "CC(C)=NNP(=O)(Oc1ccccc1)Oc1ccccc1"},
        {"diethyl N',N'-dimethylphosphorohydrazidate", "CN(C)NP(=O)(OCC)OCC"},
        {"diethyl N'-phenylphosphorohydrazidate", "c1ccccc1NNP(=O)(OCC)OCC"},
        {"sulfurofluoridic acid", "OS(F)(=O)=O"},
        {"ethyl sulfurofluoridate", "CCOS(F)(=O)=O"},
        {"phenyl sulfurochloridate", "ClS(=O)(=O)Oc1ccccc1"},
        {"phosphorothioic acid", "OP(O)(O)=S"},
        {"triethyl phosphorothioate", "CCOP(=S)(OCC)OCC"},
        {"dimethyl hydrogen phosphite", "COP(O)OC"},
        {"methyl dihydrogen phosphite", "COP(O)O"},
        {"dimethyl carbonotrithioate", "CSC(=S)SC"},
        // The groups before phosphinic and phosphonous acid go on the phosphorus.
        {"bis(4-nitrophenyl)phosphinic acid", "OP(=O)(c1ccc(cc1)[N+]([O-])=O)c1ccc(cc1)[N+]([O-])=O"},
        {"methylphosphinic acid", "CP(O)=O"},
        {"(4-aminophenyl)phosphonous acid", "Nc1ccc(cc1)P(O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The letter before "acid" names the chalcogen that bears the hydrogen of a thio acid; the
// doubly bonded one changes places with it when needed.
TEST_F(AcidWordsTest, ChalcogenLettersOfThioAcids)
{
    const Case cases[] = {
        {"ethanethioic S-acid", "CC(S)=O"},   {"ethanethioic O-acid", "CC(O)=S"},
        {"thioacetic S-acid", "CC(S)=O"},     {"benzenecarbothioic O-acid", "OC(=S)c1ccccc1"},
        {"butanethioic S-acid", "CCCC(S)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The thio acids of phosphonic acid keep a bond of the centre for the group before them; the O
// and S letters of their esters are the ester step's, never configurations of the groups. The
// sulfamates' groups go on the nitrogen.
TEST_F(AcidWordsTest, PhosphonothioicAcidsSulfamatesAndTheirEsterLetters)
{
    const Case cases[] = {
        {"ethylphosphonothioic acid", "CCP(O)(O)=S"},
        {"ethylphosphonodithioic acid", "CCP(O)(S)=S"},
        {"O,O-diethyl phenylphosphonothioate", "CCOP(=S)(OCC)c1ccccc1"},
        {"O,S-diethyl ethylphosphonothioate", "CCOP(=O)(CC)SCC"},
        {"O-ethyl S-methyl phenylphosphonothioate", "CCOP(=O)(SC)c1ccccc1"},
        {"S-butyl O-ethyl ethylphosphonodithioate", "CCCCSP(=S)(CC)OCC"},
        {"S,S-diethyl ethylphosphonotrithioate", "CCSP(=S)(CC)SCC"},
        {"S-[(2R)-butan-2-yl] O-ethyl (2-oxo-1,3-oxazolidin-3-yl)phosphonodithioate", "CCOP(=S)(S[C@H](C)CC)N1CCOC1=O"},
        // Sulfamic acid's ester and salt words put the groups before them on the nitrogen.
        {"methyl sulfamate", "COS(N)(=O)=O"},
        {"sodium N-cyclohexylsulfamate", "[O-]S(=O)(=O)NC1CCCCC1.[Na+]"},
        {"phenyl N,N-dimethylsulfamate", "CN(C)S(=O)(=O)Oc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Imidic, hydrazonic and hydroximic acids put an imino, hydrazinylidene or hydroxyimino group
// in the oxo place; their anion words make imidate esters and salts.
TEST_F(AcidWordsTest, ImidicHydrazonicAndHydroximicAcids)
{
    const Case cases[] = {
        {"ethanimidic acid", "CC(O)=N"},
        {"N-phenylethanimidic acid", "CC(O)=Nc1ccccc1"},
        {"methyl benzenecarboximidate", "COC(=N)c1ccccc1"},
        {"sodium ethanimidate", "CC([O-])=N.[Na+]"},
        {"ethanimidothioic acid", "CC(S)=N"},
        {"butanediimidic acid", "N=C(O)CCC(O)=N"},
        {"benzohydrazonic acid", "NN=C(O)c1ccccc1"},
        {"N'-phenylbenzenecarbohydrazonic acid", "OC(=NNc1ccccc1)c1ccccc1"},
        {"acetohydroximic acid", "CC(O)=NO"},
        {"benzenecarbohydroximic acid", "ON=C(O)c1ccccc1"},
        {"pyridine-3-carboximidic acid", "OC(=N)c1cccnc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// "peroxy" before the parent and "perox" before the ending put O-O-H in the hydroxy place;
// "carboperoxoic" brings its own carbon.
TEST_F(AcidWordsTest, PeroxyAcids)
{
    const Case cases[] = {
        {"peroxybenzoic acid", "OOC(=O)c1ccccc1"},
        {"4-nitroperoxybenzoic acid", "OOC(=O)c1ccc(cc1)[N+]([O-])=O"},
        {"peroxyformic acid", "OOC=O"},
        {"trifluoroperoxyacetic acid", "OOC(=O)C(F)(F)F"},
        {"ethaneperoxoic acid", "CC(=O)OO"},
        {"3-chlorobenzenecarboperoxoic acid", "OOC(=O)c1cccc(Cl)c1"},
        // Before an anion of one site the peroxy group takes the ester group or the charge on its
        // far oxygen; beside another site it stays the acid.
        {"tert-butyl peroxybenzoate", "CC(C)(C)OOC(=O)c1ccccc1"},
        {"tert-butyl ethaneperoxoate", "CC(C)(C)OOC(C)=O"},
        {"sodium peroxybenzoate", "[Na+].[O-]OC(=O)c1ccccc1"},
        // Magnesium takes two of the half-acid anions.
        {"magnesium monoperoxyphthalate", "[Mg+2].OOC(=O)c1ccccc1C([O-])=O.OOC(=O)c1ccccc1C([O-])=O"},
        // "diperoxo" before a chain's ending counts its acid groups, each ester group or charge on
        // its own chain's far oxygen ("hexanedithioic acid" stays the one thio acid group).
        {"hexanediperoxoic acid", "OOC(=O)CCCCC(=O)OO"},
        {"di-tert-butyl (2E)-but-2-enediperoxoate", "CC(C)(C)OOC(=O)/C=C/C(=O)OOC(C)(C)C"},
        {"dimethyl 2-methylbutanediperoxoate", "COOC(=O)CC(C)C(=O)OOC"},
        {"hexanediperoxoate", "[O-]OC(=O)CCCCC(=O)O[O-]"},
        {"hexanedithioic acid", "CCCCCC(=S)S"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Each nitrogen of an amide of an inorganic acid takes its own letter (N, N', N'').
TEST_F(AcidWordsTest, AmidesOfInorganicAcidsAndTheirNitrogenLetters)
{
    const Case cases[] = {
        {"sulfuric diamide", "NS(N)(=O)=O"},
        {"N,N'-diethylsulfuric diamide", "CCNS(=O)(=O)NCC"},
        {"N,N-dimethylsulfuric diamide", "CN(C)S(N)(=O)=O"},
        {"sulfamic acid", "NS(=O)(=O)O"},
        {"N-methylsulfamic acid", "CNS(=O)(=O)O"},
        {"phosphoramidic acid", "NP(O)(O)=O"},
        {"phosphoric triamide", "NP(N)(N)=O"},
        {"N,N',N''-triphenylphosphoric triamide", "O=P(Nc1ccccc1)(Nc1ccccc1)Nc1ccccc1"},
        {"N,N',N''-trimethylphosphorothioic triamide", "S=P(NC)(NC)NC"},
        {"hexamethylphosphoric triamide", "CN(C)P(=O)(N(C)C)N(C)C"},
        {"benzenesulfonohydrazide", "NNS(=O)(=O)c1ccccc1"},
        {"N'-phenylbenzenesulfonohydrazide", "O=S(=O)(NNc1ccccc1)c1ccccc1"},
        {"N,N'-dimethyloxamide", "CNC(=O)C(=O)NC"},
        {"oxamide", "NC(=O)C(N)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Thio hydrazides: the sulfur stands for the oxo oxygen of the hydrazide.
TEST_F(AcidWordsTest, ThioHydrazides)
{
    const Case cases[] = {
        {"ethanethiohydrazide", "CC(=S)NN"},
        {"N'-phenylethanethiohydrazide", "CC(=S)NNc1ccccc1"},
        {"benzenecarbothiohydrazide", "NNC(=S)c1ccccc1"},
        {"cyclohexanecarbothiohydrazide", "NNC(=S)C1CCCCC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Links of multiplicative names: a sulfonyl alone in brackets is the SO2 link, and the ester
// groups of a bis(phosphonate) go two to each phosphorus, which holds the link. Without its ester
// groups the bis(phosphonate) is refused: read, it put the link on an oxygen.
TEST_F(AcidWordsTest, SulfonylAndPhosphonateLinks)
{
    const Case cases[] = {
        {"1,1'-(ethane-1,2-diylbis(sulfonyl))dibenzene", "O=S(=O)(CCS(=O)(=O)c1ccccc1)c1ccccc1"},
        {"1,1'-[methylenebis(sulfonyl)]dibenzene", "O=S(=O)(CS(=O)(=O)c1ccccc1)c1ccccc1"},
        {"tetraethyl ethane-1,2-diylbis(phosphonate)", "CCOP(=O)(OCC)CCP(=O)(OCC)OCC"},
        {"tetrakis(2-chloroethyl) methylenebis(phosphonate)", "ClCCOP(=O)(OCCCl)CP(=O)(OCCCl)OCCCl"},
        {"(methylsulfonyl)benzene", "CS(=O)(=O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("ethane-1,2-diylbis(phosphonate)").substr(0, 1), "!");
}

// The C=S and C=NH links and acyl words, the phosphonic and phosphoramidic amides and
// chlorides, the ring peroxy ester ending and the peroxy link, further anion and ligand words and
// the acetyl group's own locant.
TEST_F(AcidWordsTest, ThiocarbonylLinksPhosphonicHalidesPeroxyEsters)
{
    const Case cases[] = {
        {"piperidine-1-carbothioyl chloride", "ClC(=S)N1CCCCC1"},
        {"2-(piperidine-1-carbothioyl)benzoic acid", "OC(=O)c1ccccc1C(=S)N1CCCCC1"},
        {"1,1'-carbonothioylbis(1H-imidazole)", "S=C(n1ccnc1)n1ccnc1"},
        {"1,1'-carbonimidoylbis(1H-imidazole)", "N=C(n1ccnc1)n1ccnc1"},
        {"phenylphosphonic diamide", "NP(N)(=O)c1ccccc1"},
        {"N,N'-diethyl-P-phenylphosphonic diamide", "CCNP(=O)(NCC)c1ccccc1"},
        {"phenylphosphonic dichloride", "ClP(Cl)(=O)c1ccccc1"},
        // The thio diamide and the dihydrazides take their groups the same way; phosphinic amide
        // keeps two bonds of the centre, its groups with P and N.
        {"phenylphosphonothioic diamide", "NP(N)(=S)c1ccccc1"},
        {"phenylphosphonothioic dihydrazide", "NNP(=S)(NN)c1ccccc1"},
        {"methylphosphonic dihydrazide", "NNP(=O)(NN)C"},
        {"P,P-diphenylphosphinic amide", "NP(=O)(c1ccccc1)c1ccccc1"},
        {"P,N,N-trimethyl-P-phenylphosphinic amide", "CN(C)P(=O)(C)c1ccccc1"},
        {"N,N-dimethylphosphoramidic dichloride", "CN(C)P(Cl)(Cl)=O"},
        {"N-heptylphosphoramidothioic dichloride", "CCCCCCCNP(Cl)(Cl)=S"},
        {"tert-butyl benzenecarboperoxoate", "CC(C)(C)OOC(=O)c1ccccc1"},
        {"di-tert-butyl benzene-1,4-dicarboperoxoate", "CC(C)(C)OOC(=O)c1ccc(cc1)C(=O)OOC(C)(C)C"},
        {"4,4'-peroxybis(4-oxobutanoic acid)", "OC(=O)CCC(=O)OOC(=O)CCC(O)=O"},
        {"disodium hexafluorosilicate", "F[Si-2](F)(F)(F)(F)F.[Na+].[Na+]"},
        {"ethyl P-methyl-N-phenylphosphonamidate", "CCOP(C)(=O)Nc1ccccc1"},
        {"ethyl N,N,N',N'-tetramethylphosphorodiamidate", "CCOP(=O)(N(C)C)N(C)C"},
        {"ethyl N,N-dimethylphosphorodiamidate", "CCOP(=O)(N)N(C)C"},
        {"O,O-diethyl hydrogen phosphorodithioate", "CCOP(=S)(S)OCC"},
        // Two or three acid hydrogens after the ester groups of a thio acid.
        {"O-ethyl dihydrogen phosphorothioate", "CCOP(=S)(O)O"},
        {"S-methyl dihydrogen phosphorothioate", "CSP(=O)(O)O"},
        {"O-ethyl dihydrogen phosphorotrithioate", "CCOP(=S)(S)S"},
        // "hydrogen" joins its anion inside the brackets of a multiplied one too.
        {"azanediyldi(ethane-2,1-diyl) bis(hydrogen sulfate)", "OS(=O)(=O)OCCNCCOS(O)(=O)=O"},
        // A polyol's xanthic acids: the hydrogen's sulfur named by its letter.
        {"1,3-phenylene bis(S-hydrogen carbonodithioate)", "SC(=S)Oc1cccc(OC(S)=S)c1"},
        {"acetato(phenyl)mercury", "CC(=O)O[Hg]c1ccccc1"},
        {"ethyl [(2-diazoacetyl)oxy]acetate", "CCOC(=O)COC(=O)C=[N+]=[N-]"},
        {"2-chloroacetyl chloride", "ClCC(Cl)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bonding number ("lambda", the Greek letter or the parser's "l") gives its atom that valence,
// on a ring, a retained ring, a hydride parent or a group word; one the atom's element never
// takes is refused.
TEST_F(AcidWordsTest, BondingNumbersOnRingsHydridesAndGroups)
{
    const Case cases[] = {
        {"1lambda6-thiolane-1,1-dione", "O=S1(=O)CCCC1"},
        {"1\u03bb6-thiolane-1,1-dione", "O=S1(=O)CCCC1"},
        {"1l6-thiolane-1,1-dione", "O=S1(=O)CCCC1"},
        {"1lambda4-thiane", "C1CC[SH2]CC1"},
        {"1lambda6,2-thiazolidine-1,1-dione", "O=S1(=O)CCCN1"},
        {"trifluoro-lambda5-phosphane", "F[PH2](F)F"},
        {"(pentafluoro-lambda6-sulfanyl)benzene", "FS(F)(F)(F)(F)c1ccccc1"},
        {"[bis(acetyloxy)-lambda3-iodanyl]benzene", "CC(=O)OI(OC(C)=O)c1ccccc1"},
        {"(dichloro-\u03bb3-iodanyl)benzene", "ClI(Cl)c1ccccc1"},
        {"iodanylbenzene", "Ic1ccccc1"},
        {"4-(dichlorostibanyl)benzoic acid", "OC(=O)c1ccc(cc1)[Sb](Cl)Cl"},
        {"4-(tetrachloro-lambda5-stibanyl)benzoic acid", "OC(=O)c1ccc(cc1)[Sb](Cl)(Cl)(Cl)Cl"},
        // Ring iodine as its iodonium cation; uncharged it is refused (it had taken double bonds).
        {"dibenzo[b,d]iodol-5-ium chloride", "[Cl-].c1ccc2c(c1)-c1ccccc1[I+]2"},
        {"1lambda6-thiomorpholine-1,1-dione", "O=S1(=O)CCNCC1"},
        {"tetrahydro-1lambda6-thiophene-1,1-dione", "O=S1(=O)CCCC1"},
        {"1lambda4-thiophen-1-one", "O=S1C=CC=C1"},
        // After the locants of a counted replacement prefix, with its own locant.
        {"2-oxo-1,3,2\u03bb4-dioxathiolane", "O=S1OCCO1"},
        {"2,2-dioxo-1,3,2lambda6-dioxathiolane", "O=S1(=O)OCCO1"},
        {"N4,N4,N5,N5-tetramethyl-2-oxo-1,3,2\u03bb4-dioxathiolane-4,5-dicarboxamide",
         "CN(C)C(=O)C1OS(=O)OC1C(=O)N(C)C"},
        // A sulfilimine or sulfoximine sulfur on the nitrogen it is double bonded to.
        {"4-chloro-N-(methyl(phenyl)-lambda4-sulfanylidene)benzenesulfonamide", "Clc1ccc(cc1)S(=O)(=O)N=S(C)c1ccccc1"},
        {"N-(dimethyl(oxo)-\u03bb6-sulfanylidene)-4-methylbenzenesulfonamide", "Cc1ccc(cc1)S(=O)(=O)N=S(C)(C)=O"},
        {"imino(dimethyl)-lambda6-sulfanone", "CS(C)(=N)=O"},
        {"(4-chlorophenyl)(imino)(thiophen-2-yl)-\u03bb6-sulfanone", "Clc1ccc(cc1)S(=N)(=O)c1cccs1"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("dibenzo[b,d]iodole"), "!Parse error: Uncharged iodine in a ring is not read");
    EXPECT_EQ(Smiles("4lambda6-thiomorpholine-1,1-dione"),
              "!Parse error: Bonding number not taken by the atom it names: 4lambda6");
}

// Sulfenamides and the dithio acid of hydrazine with its esters.
TEST_F(AcidWordsTest, SulfenamidesAndHydrazinecarbodithioicAcid)
{
    const Case cases[] = {
        {"benzenesulfenamide", "NSc1ccccc1"},
        {"N,N-dimethylbenzenesulfenamide", "CN(C)Sc1ccccc1"},
        {"hydrazinecarbodithioic acid", "NNC(S)=S"},
        {"2-methylhydrazinecarbodithioic acid", "CNNC(S)=S"},
        {"methyl 2-(propan-2-ylidene)hydrazinecarbodithioate", "CSC(=S)NN=C(C)C"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Nitrogen words: a primed element locant with a number counts out along the chain from the
// atom the number names (N'1 is the outer nitrogen of the hydrazide on carbon 1; it had been
// read as N1), the hydrazine stem before "ium", a suffix multiplied in brackets, the diamine of
// silane and of methane with their groups on the silicon or carbon.
TEST_F(AcidWordsTest, PrimedNumberedLocantsHydraziniumAminiumAndSilanediamine)
{
    const Case cases[] = {
        {"N'1,N'2-dimethylethanedihydrazide", "CNNC(=O)C(=O)NNC"},
        {"N1,N2-dimethylethanedihydrazide", "CN(N)C(=O)C(=O)N(C)N"},
        {"2-acetyl-1,1,1-trimethylhydrazin-1-ium", "CC(=O)N[N+](C)(C)C"},
        {"N1,N1,N1,N3,N3,N3-hexamethylpropane-1,3-bis(aminium) dibromide", "C[N+](C)(C)CCC[N+](C)(C)C.[Br-].[Br-]"},
        {"di-tert-butoxysilanediamine", "CC(C)(C)O[Si](N)(N)OC(C)(C)C"},
        {"N,N,N',N'-tetramethylsilanediamine", "CN(C)[SiH2]N(C)C"},
        // So is methane's, the groups with the carbon's locant on the carbon.
        {"methanediamine", "NCN"},
        {"N,N'-dimethyl-1-phenylmethanediamine", "CNC(NC)c1ccccc1"},
        {"1-(phenylsulfanyl)methanediamine", "NC(N)Sc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Porphyrin as its 21H,23H tautomer, numbered round the periphery.
TEST_F(AcidWordsTest, PorphyrinAndItsMesoPositions)
{
    const Case cases[] = {
        {"porphyrin", "C1=CC2=NC1=CC1=CC=C(N1)C=C1C=CC(=N1)C=C1C=CC(N1)=C2"},
        {"5,10,15,20-tetraphenylporphyrin",
         "C1=CC2=NC1=C(c1ccccc1)C1=CC=C(N1)C(c1ccccc1)=C1C=CC(=N1)C(c1ccccc1)=C1C=CC(N1)=C2c1ccccc1"},
        // Phthalocyanine as its 29H,31H tautomer (the hydrogens on opposite inner nitrogens): benzo
        // positions 1-4, 8-11, 15-18, 22-25, the inner nitrogens 29-32.
        {"phthalocyanine", "C1(C2=CC=CC=C2C(N1)=N3)=NC4=NC(C5=CC=CC=C54)=NC(N6)=C7C=CC=CC7=C6N=C8C9=CC=CC=C9C3=N8"},
        {"1-methylphthalocyanine",
         "CC(C=CC=C1C(N2)=N3)=C1C2=NC4=NC(C5=CC=CC=C54)=NC(N6)=C7C=CC=CC7=C6N=C8C9=CC=CC=C9C3=N8"},
        {"phthalocyanin-2-ol",
         "OC1=CC=C(C(N2)=N3)C(C2=NC4=NC(C5=CC=CC=C54)=NC(N6)=C7C=CC=CC7=C6N=C8C9=CC=CC=C9C3=N8)=C1"},
        {"29-methylphthalocyanine",
         "CN(C(C1=CC=CC=C12)=NC3=NC(C4=CC=CC=C43)=N5)C2=NC(C6=CC=CC=C67)=NC7=NC8=C9C=CC=CC9=C5N8"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
