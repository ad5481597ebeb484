// Phosphorus acid and ester groups under a senior carboxylic acid or ester: prefixes of the
// parent's name ("phosphono", "(phosphonooxy)", "(diethoxyphosphoryl)"), and the shapes still
// refused.

#include "snTestKit.h"
#include "sn_principalGroup.h"

namespace {

class SNPhosphorusRoundEightTest : public snkit::AssembledNames { };

// The free acid groups under a carboxylic acid: phosphono on carbon, phosphonooxy on an oxygen,
// a methylphosphinic acid group as hydroxy(methyl)phosphoryl; alike groups are multiplied and
// each prefix takes its place in the alphanumerical order ("2-methyl-3-(phosphonooxy)...").
TEST_F(SNPhosphorusRoundEightTest, AcidGroupsUnderACarboxylicAcid)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)CCP(=O)(O)O", "3-phosphonopropanoic acid"},
        {"OC(=O)CCOP(=O)(O)O", "3-(phosphonooxy)propanoic acid"},
        {"CC(OP(=O)(O)O)C(N)C(=O)O", "2-amino-3-(phosphonooxy)butanoic acid"},
        {"OC(=O)C(O)COP(=O)(O)O", "2-hydroxy-3-(phosphonooxy)propanoic acid"},
        {"CC(COP(=O)(O)O)C(=O)O", "2-methyl-3-(phosphonooxy)propanoic acid"},
        {"CC(CP(=O)(O)O)C(=O)O", "2-methyl-3-phosphonopropanoic acid"},
        {"OC(=O)c1ccc(OP(=O)(O)O)cc1", "4-(phosphonooxy)benzoic acid"},
        {"OC(=O)c1cc(OP(=O)(O)O)cc(OP(=O)(O)O)c1", "3,5-bis(phosphonooxy)benzoic acid"},
        {"OC(=O)CC(CP(=O)(O)O)CP(=O)(O)O", "4-phosphono-3-(phosphonomethyl)butanoic acid"},
        {"CC(=O)C(CCCCCC(=O)O)CP(C)(=O)O", "7-((hydroxy(methyl)phosphoryl)methyl)-8-oxononanoic acid"},
        // The amino acids' centres keep their descriptors: the copy's halogen ranks otherwise.
        {"N[C@@H](COP(=O)(O)O)C(=O)O", "<i>O</i>-phosphono-<i>L</i>-serine"},
        {"C[C@@H](OP(=O)(O)O)[C@H](N)C(=O)O", "<i>O</i>-phosphono-<i>L</i>-threonine"},
        {"N[C@@H](Cc1ccc(OP(=O)(O)O)cc1)C(=O)O", "<i>O</i>-phosphono-<i>L</i>-tyrosine"},
        // A phosphinic acid's phosphorus left unset is cited by no word.
        {"N[C@@H](CCP(C)(=O)O)C(=O)O", "(<i>S</i>)-2-amino-4-(hydroxy(methyl)phosphoryl)butanoic acid"},
    };
    ExpectNamesReadBack(cases);
    // A configuration drawn at the acid's phosphorus is none (its =O and -OH are one by
    // tautomerism): the carbon's descriptor alone is cited.
    EXPECT_EQ(Name("CC(=O)[C@@H](CCCCCC(=O)O)C[P@](C)(=O)O"),
              "(<i>R</i>)-7-((hydroxy(methyl)phosphoryl)methyl)-8-oxononanoic acid");
    ExpectReadBack({"CC(=O)[C@@H](CCCCCC(=O)O)C[P@](C)(=O)O"});
}

// Diester groups under a carboxylic acid or ester, which outranks the phosphorus esters:
// dialkoxyphosphoryl on carbon, (dialkoxyphosphoryl)oxy on an oxygen, and their thio forms.
TEST_F(SNPhosphorusRoundEightTest, DiesterGroupsUnderACarboxylicAcidOrEster)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=O)(CCC(=O)OC)OCC", "methyl 3-(diethoxyphosphoryl)propanoate"},
        {"CCOC(=O)C(C)P(=O)(OCC)OCC", "ethyl 2-(diethoxyphosphoryl)propanoate"},
        {"CCOP(=O)(COC(=O)C)OCC", "(diethoxyphosphoryl)methyl acetate"},
        {"COP(=O)(OC)OC(C)C(=O)OC", "methyl 2-((dimethoxyphosphoryl)oxy)propanoate"},
        {"CCOP(=O)(OCC)OCC(=O)O", "2-((diethoxyphosphoryl)oxy)ethanoic acid"},
        // The thio analogues: phosphorothioyl, and a sulfur link as sulfanyl.
        {"CCOC(=O)CC(SP(=S)(OC)OC)C(=O)OCC", "diethyl 2-((dimethoxyphosphorothioyl)sulfanyl)butanedioate"},
        {"COP(=O)(OC)SCC(=O)OC", "methyl 2-((dimethoxyphosphoryl)sulfanyl)ethanoate"},
        {"COP(=S)(OC)OCC(=O)OC", "methyl 2-((dimethoxyphosphorothioyl)oxy)ethanoate"},
        {"COP(=S)(OC)CC(=O)O", "2-(dimethoxyphosphorothioyl)ethanoic acid"},
        // The parent's ending after its locants is no prefix.
        {"COP(=O)(OC)OCC=C(Cl)C(=O)O", "2-chloro-4-((dimethoxyphosphoryl)oxy)but-2-enoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// Where the names nest their enclosing marks, each mark around a compound phosphorus prefix is
// raised above the prefix's own.
TEST_F(SNPhosphorusRoundEightTest, NestedMarksAroundThePrefixes)
{
    StructureToName_GetConfig()->nestedEnclosingMarks = true;
    const snkit::NameCase cases[] = {
        {"N[C@@H](Cc1ccc(OP(=O)(O)O)cc1)C(=O)O", "<i>O</i>-phosphono-<i>L</i>-tyrosine"},
        {"CC(=O)C(CCCCCC(=O)O)CP(C)(=O)O", "7-{[hydroxy(methyl)phosphoryl]methyl}-8-oxononanoic acid"},
        {"COP(=O)(OC)OC(C)C(=O)OC", "methyl 2-[(dimethoxyphosphoryl)oxy]propanoate"},
        // The ester and oxide roads' own groups nest their marks only here.
        {"CCOP(=O)(OCC)CS(=O)(=O)c1ccccc1", "diethyl [(benzenesulfonyl)methyl]phosphonate"},
        {"CC(C)(c1ccc(cc1)P(=O)(c1ccccc1)c1ccccc1)c1ccc(cc1)P(=O)(c1ccccc1)c1ccccc1",
         "[(propane-2,2-diyl)bis(4,1-phenylene)]bis(diphenylphosphane oxide)"},
    };
    ExpectNamesReadBack(cases);
    StructureToName_GetConfig()->nestedEnclosingMarks = false;
}

// A free phosphorus acid outranks a carboxylic ester or amide, and an acyl carbon on the
// phosphorus group makes an anhydride or acyl phosphonate: none of these is named by prefixes.
// The free acid is the ester road's, the ester and amide prefixes of its groups. Nor are the
// phosphorus groups of the acid a road names in place of an amide, acid halide or salt, which
// they outrank.
TEST_F(SNPhosphorusRoundEightTest, ShapesLeftToTheOtherRoads)
{
    for (const char* smiles :
         {"OC(=O)CCOP(=O)(O)OC(C)=O", "COP(=S)(OC)SCC(N)=O", "ClC(=O)CCP(=O)(OCC)OCC", "[Na+].[O-]C(=O)CCP(=O)(O)O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
    const snkit::NameCase before[] = {
        {"OP(=O)(O)Oc1ccccc1", "phenyl dihydrogen phosphate"},
        {"CCOP(=O)(CC#N)OCC", "diethyl (cyanomethyl)phosphonate"},
        {"CCOC(=O)CP(=O)(O)O", "(2-ethoxy-2-oxoethyl)phosphonic acid"},
        {"NC(=O)CC(C)OP(=O)(O)O", "4-amino-4-oxobutan-2-yl dihydrogen phosphate"},
    };
    Expect(before);
}

}  // namespace

namespace {

class SNPhosphorusCyanidateTest : public snkit::AssembledNames { };

// A cyanide, isocyanate or isothiocyanate on phosphorus is a pseudohalide of the acid, in an
// oxygen's place: the esters and ester salts of phosphorocyanidic acid and, beside an amide
// nitrogen, of phosphoramidocyanidic acid; those of phosphorisocyanatidic and
// phosphorisothiocyanatidic acid. The acid esters with a hydrogen left have no word the reader
// knows and stay refused.
TEST_F(SNPhosphorusCyanidateTest, EstersOfPhosphorocyanidicAcids)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=O)([O-])C#N.[K+]", "potassium ethyl phosphorocyanidate"},
        {"CCOP(=O)(OCC)C#N", "diethyl phosphorocyanidate"},
        {"CC(C)OP(N)(=O)C#N", "isopropyl phosphoramidocyanidate"},
        {"CCOP(=O)(N(C)C)C#N", "ethyl <i>N</i>,<i>N</i>-dimethylphosphoramidocyanidate"},
        // An isocyanate or isothiocyanate on phosphorus: the stem's vowel goes before the infix's.
        {"O=P(N=C=S)(Oc1ccccc1)Oc1ccccc1", "diphenyl phosphorisothiocyanatidate"},
        {"CCOP(=O)(N=C=O)OCC", "diethyl phosphorisocyanatidate"},
        {"CCOP(=O)([O-])N=C=S.[Na+]", "sodium ethyl phosphorisothiocyanatidate"},
    };
    ExpectNamesReadBack(cases);
    for (const char* smiles : {"CCOP(=O)(O)C#N", "N#CP(=O)([O-])N1CCCC1.[K+]"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

}  // namespace

namespace {

class SNPhosphorusThioEsterTest : public snkit::AssembledNames { };

// The S-esters of the phosphorus thio acids: the acid word counts every sulfur on the centre,
// the O and S locants of the ester groups place them, and alike groups share one multiplier.
// A charge-separated P-O drawn as P+ O- is the same ester; sulfides in a group are its sulfanyl
// prefixes.
TEST_F(SNPhosphorusThioEsterTest, SEstersOfPhosphorusThioAcids)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=S)(OCC)SC", "<i>O</i>,<i>O</i>-diethyl <i>S</i>-methyl phosphorodithioate"},
        {"CCOP(=O)(OCC)SC", "<i>O</i>,<i>O</i>-diethyl <i>S</i>-methyl phosphorothioate"},
        {"CCSP(=O)(OCC)OCC", "<i>O</i>,<i>O</i>,<i>S</i>-triethyl phosphorothioate"},
        {"CCOP(=O)(SCCC)SCCC", "<i>O</i>-ethyl <i>S</i>,<i>S</i>-dipropyl phosphorodithioate"},
        {"CCOP(=S)(SCCC)SCCC", "<i>O</i>-ethyl <i>S</i>,<i>S</i>-dipropyl phosphorotrithioate"},
        {"CCCCSP(=O)(SCCCC)SCCCC", "<i>S</i>,<i>S</i>,<i>S</i>-tributyl phosphorotrithioate"},
        {"CCSP(=S)(SCC)SCC", "<i>S</i>,<i>S</i>,<i>S</i>-triethyl phosphorotetrathioate"},
        {"CCOP(=S)(Oc1ccc(Cl)cc1Cl)SCCC",
         "<i>O</i>-(2,4-dichlorophenyl) <i>O</i>-ethyl <i>S</i>-propyl phosphorodithioate"},
        {"CCOP(=S)(OCC)SCSCC", "<i>O</i>,<i>O</i>-diethyl <i>S</i>-((ethylsulfanyl)methyl) phosphorodithioate"},
        // A stereogenic phosphorus is cited in front.
        {"CCO[P@](=O)(Oc1ccc(Br)cc1Cl)SCCC",
         "(<i>R</i>)-<i>O</i>-(4-bromo-2-chlorophenyl) <i>O</i>-ethyl <i>S</i>-propyl phosphorothioate"},
    };
    ExpectNamesReadBack(cases);
    // The reader gives the P=O form back.
    const snkit::NameCase separated[] = {
        {"CCO[P+]([O-])(OCC)SCC(=O)C=C(C)C",
         "<i>O</i>,<i>O</i>-diethyl <i>S</i>-(4-methyl-2-oxopent-3-en-1-yl) phosphorothioate"},
    };
    Expect(separated);
    ExpectReadBack({"CCOP(=O)(OCC)SCC(=O)C=C(C)C"});
    // An amide nitrogen in an oxygen's place: its groups take the italic N.
    const snkit::NameCase amides[] = {
        {"CCOP(N)(=S)OCC", "<i>O</i>,<i>O</i>-diethyl phosphoramidothioate"},
        {"CCOP(=S)(OCC)N(C)C", "<i>O</i>,<i>O</i>-diethyl <i>N</i>,<i>N</i>-dimethylphosphoramidothioate"},
        {"COP(=S)(Oc1ccc([N+](=O)[O-])cc1)NC",
         "<i>O</i>-methyl <i>O</i>-(4-nitrophenyl) <i>N</i>-methylphosphoramidothioate"},
        {"CCOP(=S)(SC)N(C)C", "<i>O</i>-ethyl <i>S</i>-methyl <i>N</i>,<i>N</i>-dimethylphosphoramidodithioate"},
        // A group on the sulfur moves the acid word's double bond to the oxygen.
        {"CCOP(=O)(SC)NC", "<i>O</i>-ethyl <i>S</i>-methyl <i>N</i>-methylphosphoramidothioate"},
        {"COP(=O)(N)SCC", "<i>S</i>-ethyl <i>O</i>-methyl phosphoramidothioate"},
    };
    ExpectNamesReadBack(amides);
    // Hydrogens left on the acid are cited as "hydrogen" with the letter of the atom each sits
    // on, as the ester groups are: the O-H and S-H forms take names of their own.
    const snkit::NameCase hydrogens[] = {
        {"CCOP(=S)(S)S", "<i>O</i>-ethyl <i>S</i>,<i>S</i>-dihydrogen phosphorotrithioate"},
        {"CCOP(=S)(O)O", "<i>O</i>-ethyl <i>O</i>,<i>O</i>-dihydrogen phosphorothioate"},
        {"CSP(=O)(O)O", "<i>S</i>-methyl <i>O</i>,<i>O</i>-dihydrogen phosphorothioate"},
        {"CCOP(=S)(OCC)O", "<i>O</i>,<i>O</i>-diethyl <i>O</i>-hydrogen phosphorothioate"},
        {"CCOP(=S)(N)O", "<i>O</i>-ethyl <i>O</i>-hydrogen phosphoramidothioate"},
        {"OP(=S)(O)O", "phosphorothioic acid"},
        {"OP(=S)(O)S", "phosphorodithioic acid"},
    };
    ExpectNamesReadBack(hydrogens);
    EXPECT_EQ(Name("CCOP(=O)(OCC)S"), "<i>O</i>,<i>O</i>-diethyl <i>S</i>-hydrogen phosphorothioate");
    // The full assembly writes them: the acid pass files the phosphorus ester, on a parent
    // without atoms, and the ester locants cite each group and hydrogen at its letter. The words
    // cite their own descriptors, which the whole name has no locant for.
    const snkit::NameCase assembled[] = {
        {"CCOP(=S)(S)OCC", "<i>O</i>,<i>O</i>-diethyl <i>S</i>-hydrogen phosphorodithioate"},
        {"CCOP(=S)(S)S", "<i>O</i>-ethyl <i>S</i>,<i>S</i>-dihydrogen phosphorotrithioate"},
        {"CC(C)C[C@H](C)OP(=S)(S)O[C@@H](C)CC(C)C",
         "<i>O</i>,<i>O</i>-bis((<i>S</i>)-4-methylpentan-2-yl) <i>S</i>-hydrogen phosphorodithioate"},
        {"CC(C)C[C@H](C)OP(=S)(S)O[C@H](C)CC(C)C",
         "<i>O</i>-((<i>R</i>)-4-methylpentan-2-yl) <i>O</i>-((<i>S</i>)-4-methylpentan-2-yl) <i>S</i>-hydrogen "
         "phosphorodithioate"},
    };
    for (const snkit::NameCase& c : assembled) {
        EXPECT_EQ(SNCarbonAcidByAssembly(*snkit::Smiles(c.smiles), baseTypePhosphorusEster, nullptr), c.name)
            << c.smiles;
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
    // A ring ester and an ester group with an amide, which this name has no place for, stay
    // refused; so do the amides with two S-esters or one group on an O and an S ("O,S-dimethyl"),
    // and the free trithio and amido thio acids, which our reader cannot place or read.
    for (const char* smiles :
         {"C#CC1CSP(=S)(SC)SC1", "COP(=S)(OC)SCC(N)=O", "COP(N)(=O)SC", "CSP(N)(=O)SC", "OP(=S)(S)S", "NP(=S)(O)O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// A carbon or ring nitrogen on the centre makes the thio acids of phosphonic acid: the group is
// cited before the acid word, the O and S letters place the ester groups (a group on the
// sulfur moving the double bond to the oxygen), and a stereogenic centre is cited beside the
// groups' own descriptors.
TEST_F(SNPhosphorusThioEsterTest, EstersOfPhosphonothioicAcids)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=S)(CC)OCC", "<i>O</i>,<i>O</i>-diethyl ethylphosphonothioate"},
        {"CCOP(=O)(CC)SCC", "<i>O</i>,<i>S</i>-diethyl ethylphosphonothioate"},
        {"CCCCSP(=S)(CC)OCC", "<i>S</i>-butyl <i>O</i>-ethyl ethylphosphonodithioate"},
        {"CCSP(=S)(SCC)CC", "<i>S</i>,<i>S</i>-diethyl ethylphosphonotrithioate"},
        {"COP(=S)(OC)c1ccc(cc1)[N+](=O)[O-]", "<i>O</i>,<i>O</i>-dimethyl (4-nitrophenyl)phosphonothioate"},
        {"CCOP(=O)(N1CCCC1)SCC", "<i>O</i>,<i>S</i>-diethyl (pyrrolidin-1-yl)phosphonothioate"},
        {"CCOP(=S)(SC(C)CC)N1CCOC1=O",
         "<i>S</i>-(<i>sec</i>-butyl) <i>O</i>-ethyl (2-oxooxazolidin-3-yl)phosphonodithioate"},
        {"CCOP(=S)(S)N1CCOCC1", "<i>O</i>-ethyl <i>S</i>-hydrogen morpholinophosphonodithioate"},
        {"CCP(=S)(O)S", "ethylphosphonodithioic acid"},
        {"CCO[P@@](=S)(S[C@H](C)CC)N1CCOC1=O",
         "<i>S</i>-((<i>R</i>)-<i>sec</i>-butyl) <i>O</i>-ethyl (<i>S</i>)-(2-oxooxazolidin-3-yl)phosphonodithioate"},
    };
    ExpectNamesReadBack(cases);
    // An amide nitrogen beside the group on the centre, and the free trithio acid, which our
    // reader does not read, stay refused.
    for (const char* smiles : {"CCOP(=S)(CC)NC", "CCP(=S)(S)S"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

}  // namespace

namespace {

class SNPhosphorusHydroxyEsterTest : public snkit::AssembledNames { };

// Hydroxy groups and sulfides rank below the phosphorus acids and their esters: prefixes of the
// ester groups, which names the glycerol phosphates and the nucleoside monophosphates.
TEST_F(SNPhosphorusHydroxyEsterTest, HydroxyAndSulfanylGroupsOfEsterGroups)
{
    const snkit::NameCase cases[] = {
        {"OCC(O)COP(=O)(O)O", "2,3-dihydroxypropyl dihydrogen phosphate"},
        {"CCOP(=O)(OCC)OCCO", "diethyl 2-hydroxyethyl phosphate"},
        {"Oc1ccc(OP(=O)(OCC)OCC)cc1", "diethyl 4-hydroxyphenyl phosphate"},
        // Sulfides of the ester groups are their sulfanyl prefixes.
        {"CSCCOP(=O)(O)O", "2-(methylsulfanyl)ethyl dihydrogen phosphate"},
        {"COP(=S)(OC)Oc1ccc(SC)c(C)c1",
         "<i>O</i>,<i>O</i>-dimethyl <i>O</i>-(3-methyl-4-(methylsulfanyl)phenyl) phosphorothioate"},
        {"Nc1ncnc2c1ncn2[C@@H]1O[C@H](COP(=O)(O)O)[C@@H](O)[C@H]1O",
         "((2<i>R</i>,3<i>S</i>,4<i>R</i>,5<i>R</i>)-5-(6-amino-9<i>H</i>-purin-9-yl)-3,4-dihydroxyoxolan-2-yl)methyl "
         "dihydrogen phosphate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
