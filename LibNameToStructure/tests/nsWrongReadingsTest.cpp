// Names that had been read to wrong structures without a word: each now gives the structure it
// means, is reported as a choice, or is refused with a message that names what is not read.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class WrongReadingsTest : public nomkit::NameTest<NameToStruct> { };

// The acyl groups of the phosphorus and arsenic acids carry the groups of their word on the
// central atom. "phosphonoyl" had read as phosphono + yl (a chlorine on an oxygen), and the
// phosphoryl group, without its valence of five, had lost its open end to a phenyl ring
// ("2-(diphenylphosphoryl)acetic acid" with the acid on the ring).
TEST_F(WrongReadingsTest, PhosphorusAndArsenicAcylGroupsTakeTheirGroupsOnTheCentralAtom)
{
    const ChoiceCase cases[] = {
        {"phenylphosphonoyl dichloride", "O=P(Cl)(Cl)c1ccccc1", false},
        {"methylphosphonoyl dichloride", "CP(=O)(Cl)Cl", false},
        {"phenylarsonoyl dichloride", "O=[As](Cl)(Cl)c1ccccc1", false},
        {"phenylphosphonothioyl dichloride", "S=P(Cl)(Cl)c1ccccc1", false},
        {"diphenylphosphinoyl chloride", "O=P(Cl)(c1ccccc1)c1ccccc1", false},
        {"diphenylphosphinyl chloride", "O=P(Cl)(c1ccccc1)c1ccccc1", false},
        {"diphenylphosphinothioyl chloride", "S=P(Cl)(c1ccccc1)c1ccccc1", false},
        {"phosphoryl chloride", "O=P(Cl)(Cl)Cl", false},
        {"(diphenylphosphinoyl)methanol", "OCP(=O)(c1ccccc1)c1ccccc1", false},
        {"(diphenylphosphoryl)methanol", "OCP(=O)(c1ccccc1)c1ccccc1", false},
        {"2-(diphenylphosphoryl)acetic acid", "OC(=O)CP(=O)(c1ccccc1)c1ccccc1", false},
        {"1-(diphenylphosphoryl)propan-2-one", "CC(=O)CP(=O)(c1ccccc1)c1ccccc1", false},
        {"ethyl (diethoxyphosphoryl)acetate", "CCOC(=O)CP(=O)(OCC)OCC", false},
        {"(diphenylphosphoryl)benzene", "O=P(c1ccccc1)(c1ccccc1)c1ccccc1", false},
        // The acids' own halide words, which had been refused.
        {"methylphosphonic difluoride", "CP(=O)(F)F", false},
        {"phenylphosphonic dibromide", "O=P(Br)(Br)c1ccccc1", false},
        {"diphenylphosphinic chloride", "O=P(Cl)(c1ccccc1)c1ccccc1", false},
        {"phenylarsonic dichloride", "O=[As](Cl)(Cl)c1ccccc1", false},
        {"phenylphosphonous dichloride", "ClP(Cl)c1ccccc1", false},
        {"diphenylphosphinous chloride", "ClP(c1ccccc1)c1ccccc1", false},
        {"phenylarsonous dichloride", "Cl[As](Cl)c1ccccc1", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
    // Run together with a later group, the groups before the word had gone to that group
    // ("diphenylphosphinoylmethyl chloride" as Ph2C(Cl)P(O)H2).
    for (const char* name : {"diphenylphosphinoylmethyl chloride", "diphenylphosphorylmethyl chloride",
                             "diphenylphosphinylmethyl chloride", "diphenylphosphinoylmethanol"})
        ExpectRefusedNaming(name, "which one they belong to is not read");
    EXPECT_EQ(Smiles("(diphenylphosphoryl)methyl chloride"), Expected("ClCP(=O)(c1ccccc1)c1ccccc1"));
}

// "diethylphosphoryl chloride" and its kind mostly name the esters ((EtO)2P(O)Cl), the words
// the groups on phosphorus: the words' reading, reported as a choice. The reagent
// "diphenylphosphoryl azide" is a stored name of the ester.
TEST_F(WrongReadingsTest, GroupsBeforePhosphorylWithAnAnionWordAreAChoice)
{
    const ChoiceCase cases[] = {
        {"diphenylphosphoryl chloride", "O=P(Cl)(c1ccccc1)c1ccccc1", true},
        {"diethylphosphoryl chloride", "CCP(=O)(Cl)CC", true},
        {"diethylphosphoryl cyanide", "CCP(=O)(C#N)CC", true},
        {"diphenylphosphoryl azide", "[N-]=[N+]=NP(=O)(Oc1ccccc1)Oc1ccccc1", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
}

// An ending that makes an atom of its parent the acid atom has no parent after a group word:
// "methylamide" had been formamide, "benzylamide" benzamide, "phosphoryl trimethylamide"
// OP(C(N)=O)3. Endings that bring their own carbon or bond still read after one.
TEST_F(WrongReadingsTest, AnAcidEndingAfterAGroupWordIsRefused)
{
    for (const char* name :
         {"phosphoryl trimethylamide", "methylamide", "benzylamide", "phenylamide", "ethylnitrile", "methyloic acid"})
        ExpectRefusedNaming(name, "names no parent");
    const Case cases[] = {
        {"methylcarboxamide", "CC(N)=O"},
        {"methylsulfonyl chloride", "CS(=O)(=O)Cl"},
        {"N-methylacetamide", "CNC(C)=O"},
        {"lithium dimethylamide", "C[N-]C.[Li+]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A halogen or a group before the "thio" of a phosphorus or carbon acid word names the thio acid
// (its P=S, its S-ester), which is not read: read as a linking sulfur it had made O-S and S-Cl
// bonds ("diethyl chlorothiophosphate" as (EtO)2P(O)OSCl, "ethyl chlorothioformate" as
// EtOC(O)SCl). A linking sulfur on a carbon of the acid still reads.
TEST_F(WrongReadingsTest, ThioWordsThatWouldMakeASulfenylEsterAreRefused)
{
    for (const char* name : {"diethyl chlorothiophosphate", "diethyl methylthiophosphate",
                             "diethyl (methylthio)phosphate", "methylthio acetate"})
        ExpectRefusedNaming(name, "(an O-S ester) is not read");
    for (const char* name : {"ethyl chlorothioformate", "diethyl chlorothiophosphonate"})
        ExpectRefusedNaming(name, "thio replacement");
    const Case cases[] = {
        {"ethyl methylthioacetate", "CCOC(=O)CSC"},
        {"diethyl chlorophosphorothioate", "CCOP(=S)(Cl)OCC"},
        {"diethyl chlorophosphate", "CCOP(=O)(Cl)OCC"},
        // A ring's own O-S bond is no sulfenyl ester.
        {"1,2-oxathiolan-5-one", "O=C1CCSO1"},
        {"3-imino-1,2,4-oxathiazolidin-5-one", "N=C1NC(=O)OS1"},
        {"3H-benzo[c][1,2]oxathiol-3-one", "O=C1OSc2ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Reagents named without locants whose groups chemists spread over the ring or chain atoms:
// stored names. "sulfurylbis(imidazole)" keeps the placement of groups without locants (the
// first ring atom that has room, a carbon), reported as a choice.
TEST_F(WrongReadingsTest, SiloxaneAndImidazoleReagentNames)
{
    const ChoiceCase cases[] = {
        {"tetramethyldisiloxane", "C[SiH](C)O[SiH](C)C", false},
        {"tetramethyldisilazane", "C[SiH](C)N[SiH](C)C", false},
        {"divinyltetramethyldisiloxane", "C=C[Si](C)(C)O[Si](C)(C)C=C", false},
        {"heptamethyltrisiloxane", "C[Si](C)(C)O[SiH](C)O[Si](C)(C)C", false},
        {"tetramethylcyclotetrasiloxane", "C[SiH]1O[SiH](C)O[SiH](C)O[SiH](C)O1", false},
        {"hexamethyltrisiloxane", "C[SiH](C)O[Si](C)(C)O[SiH](C)C", false},
        {"tetramethyldisilane", "C[SiH](C)[SiH](C)C", false},
        {"dichlorotetramethyldisiloxane", "Cl[Si](C)(C)O[Si](C)(C)Cl", false},
        {"tetramethyltetravinylcyclotetrasiloxane", "C=C[Si]1(C)O[Si](C)(C=C)O[Si](C)(C=C)O[Si](C)(C=C)O1", false},
        {"1,1,1,3-tetramethyldisiloxane", "C[Si](C)(C)O[SiH2]C", false},
        {"hexamethyldisiloxane", "C[Si](C)(C)O[Si](C)(C)C", false},
        {"carbonyldiimidazole", "O=C(n1ccnc1)n1ccnc1", false},
        {"thiocarbonyldiimidazole", "S=C(n1ccnc1)n1ccnc1", false},
        {"sulfuryldiimidazole", "O=S(=O)(n1ccnc1)n1ccnc1", false},
        {"thionyldiimidazole", "O=S(n1ccnc1)n1ccnc1", false},
        {"oxalyldiimidazole", "O=C(n1ccnc1)C(=O)n1ccnc1", false},
        {"carbonylditriazole", "O=C(n1cncn1)n1cncn1", false},
        {"1,1'-sulfuryldiimidazole", "O=S(=O)(n1ccnc1)n1ccnc1", false},
        {"sulfurylbis(imidazole)", "O=S(=O)(c1ncc[nH]1)c1ncc[nH]1", true},
    };
    CheckChoices(std::begin(cases), std::end(cases));
}

// Words that once read with atoms lost: an acyl word's carbonyl carbon (read as the ring's
// yl group, "2-furoyl chloride" as 2-chlorofuran) and the halogen of a phosphite or
// phosphonite ester (a stored "diethyl phosphite" took the name without it).
TEST_F(WrongReadingsTest, AcylAndHaloPhosphiteWordsKeepEveryAtom)
{
    const Case cases[] = {
        {"2-furoyl chloride", "O=C(Cl)c1ccco1"},
        {"3-furoyl chloride", "O=C(Cl)c1ccoc1"},
        {"N-(2-furoyl)glycine", "OC(=O)CNC(=O)c1ccco1"},
        {"5-methyl-2-furoyl chloride", "Cc1ccc(o1)C(Cl)=O"},
        {"2-furamide", "NC(=O)c1ccco1"},
        {"2-furoic acid", "OC(=O)c1ccco1"},
        // The thiophene and toluene acyls, the same way.
        {"2-thienoyl chloride", "O=C(Cl)c1cccs1"},
        {"2-thenoyl chloride", "O=C(Cl)c1cccs1"},
        {"3-thenoyl chloride", "O=C(Cl)c1ccsc1"},
        {"2-thenoic acid", "OC(=O)c1cccs1"},
        {"2-thienylacetic acid", "OC(=O)Cc1cccs1"},
        {"p-toluoyl chloride", "Cc1ccc(cc1)C(Cl)=O"},
        {"o-toluoyl chloride", "Cc1ccccc1C(Cl)=O"},
        {"N-(m-toluoyl)glycine", "Cc1cccc(c1)C(=O)NCC(O)=O"},
        {"p-anisoyl chloride", "COc1ccc(cc1)C(Cl)=O"},
        {"1-naphthoyl chloride", "O=C(Cl)c1cccc2ccccc12"},
        {"p-anisaldehyde", "COc1ccc(C=O)cc1"},
        // The locant before the parent's word places its carbonyl.
        {"2-thiophenecarbonyl chloride", "O=C(Cl)c1cccs1"},
        {"3-pyridinecarbonyl chloride", "O=C(Cl)c1cccnc1"},
        {"5-nitro-2-furancarbonyl chloride", "O=C(Cl)c1ccc(o1)[N+]([O-])=O"},
        {"diethyl chlorophosphite", "CCOP(Cl)OCC"},
        {"diethyl bromophosphite", "CCOP(Br)OCC"},
        {"ethyl dichlorophosphite", "CCOP(Cl)Cl"},
        {"diethyl chlorophosphonite", "CCOP(Cl)OCC"},
        {"diethyl chlorophosphonate", "CCOP(=O)(Cl)OCC"},
        {"diethyl phosphite", "CCOP(=O)OCC"},
        // Phosphinic acid itself keeps both hydrogens on its pentavalent centre.
        {"phosphinic acid", "O=[PH2]O"},
        {"phenylphosphinic acid", "O=[PH](O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // The stems name no ring outside an acyl word or yl group, a fusion prefix before "yl" is no
    // ring yl group ("pyridoyl"), and "thenyl" is thienylmethyl, never thienyl.
    // "anisyl" is methoxybenzyl, which the stem does not spell.
    for (const char* name :
         {"furazan", "furol", "2-pyridoyl chloride", "2-thenyl chloride", "thienol", "anisyl alcohol"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

// A number before "ethenyl" or "ethynyl" had been taken as the double or triple bond's own
// locant, which such a chain does not need, and the group lost its place: "1-ethenylpyrazole"
// as the 3-vinyl ring, "4-(propan-2-yl)-1-ethenylbenzene" with the propyl group on the vinyl.
TEST_F(WrongReadingsTest, ANumberBeforeEthenylOrEthynylIsTheGroupsPlace)
{
    const Case cases[] = {
        {"1-ethenylpyrazole", "C=Cn1cccn1"},
        {"1-ethynylpyrazole", "C#Cn1cccn1"},
        {"1-ethenylpyrrole", "C=Cn1cccc1"},
        {"1-ethenylindole", "C=Cn1ccc2ccccc21"},
        {"(1-ethenylpyrazol-5-yl)methanol", "OCc1ccnn1C=C"},
        {"4-(propan-2-yl)-1-ethenylbenzene", "CC(C)c1ccc(C=C)cc1"},
        {"3-(propan-2-yl)-1-ethenylbenzene", "CC(C)c1cccc(C=C)c1"},
        {"4-(tert-butyl)-1-ethenylbenzene", "CC(C)(C)c1ccc(C=C)cc1"},
        {"2-(2-methylpropan-2-yl)-1-ethynylbenzene", "CC(C)(C)c1ccccc1C#C"},
        {"4-(2-methylpropan-2-yl)-1-ethynylcyclohexan-1-ol", "CC(C)(C)C1CCC(O)(C#C)CC1"},
        {"4-(1,1-dimethylethyl)-1-ethynylcyclohexanol", "CC(C)(C)C1CCC(O)(C#C)CC1"},
        // Beside indicated hydrogen, and on a longer chain, the readings stay as they were.
        {"1-ethenyl-1H-pyrazole", "C=Cn1cccn1"},
        {"1-propenylbenzene", "CC=Cc1ccccc1"},
        {"2-propenylbenzene", "C=CCc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The namer's names as chemists also write them: nested enclosing marks, retained acyl and
// acid words, general-nomenclature group words and dropped locants all give the same structure.
TEST_F(WrongReadingsTest, OtherWaysOfWritingTheNamersNames)
{
    const Case cases[] = {
        {"2-{[(4-chlorophenyl)methyl]sulfanyl}acetic acid", "OC(=O)CSCc1ccc(Cl)cc1"},
        {"N-{2-[(2-phenylethanoyl)amino]ethyl}acetamide", "CC(=O)NCCNC(=O)Cc1ccccc1"},
        {"N-{2-[(phenylacetyl)amino]ethyl}acetamide", "CC(=O)NCCNC(=O)Cc1ccccc1"},
        {"trichloroacetyl chloride", "ClC(=O)C(Cl)(Cl)Cl"},
        {"4-methylbenzenesulfonamide", "Cc1ccc(cc1)S(N)(=O)=O"},
        {"N,N-dimethylbenzenamine", "CN(C)c1ccccc1"},
        {"4-(methylthio)phenol", "CSc1ccc(O)cc1"},
        {"2,2'-thiobis(ethan-1-ol)", "OCCSCCO"},
        {"1-(nitromethyl)benzene", "[O-][N+](=O)Cc1ccccc1"},
        {"N-(2-pyridyl)thiophene-2-carboxamide", "O=C(Nc1ccccn1)c1cccs1"},
        {"4-morpholinobenzaldehyde", "O=Cc1ccc(cc1)N1CCOCC1"},
        {"3-methyl-2-butanol", "CC(C)C(C)O"},
        {"1-phenylethanone", "CC(=O)c1ccccc1"},
        {"1-methylindol-3-ol", "Cn1cc(O)c2ccccc21"},
        // A chain's acyl group before "thio" (refused: "oyl" had not counted as a group).
        {"(butanoylthio)benzene", "CCCC(=O)Sc1ccccc1"},
        {"2-amino-3-(hexadecanoylthio)propanoic acid", "CCCCCCCCCCCCCCCC(=O)SCC(N)C(O)=O"},
        {"4-hydrazinobenzoic acid", "NNc1ccc(cc1)C(O)=O"},
        {"2-(2-phenylhydrazino)quinoline", "c1ccc(cc1)NNc1ccc2ccccc2n1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Names the namer writes for multiplied acyl halides, ring-assembly groups on their nitrogens,
// a primed element locant before a doubly primed number ("N'4''", once longer than an element
// locant was let be) and hydro words over a bridged ring's carbonyl. The bridge had taken each acyl copy at its acyl
// carbon, the halide going to the written locant ("4,4'-oxydibenzoyl dichloride" as an
// anhydride); the second phenothiazine of "[2,2'-biphenothiazine]-10,10'-diyl" had no hydrogen
// of its own for its yl, nor the first where the second's nitrogen holds the link; "hexahydro" over
// "...oxepine-8-carbonyl" had gone to the carbonyl.
TEST_F(WrongReadingsTest, MultipliedAcylHalidesAssemblyNitrogensAndHydroWordsBeforeACarbonyl)
{
    const Case cases[] = {
        {"4,4'-oxydibenzoyl dichloride", "O=C(Cl)c1ccc(Oc2ccc(C(Cl)=O)cc2)cc1"},
        {"4,4'-oxydibenzoyl dicyanide", "O=C(C#N)c1ccc(Oc2ccc(C(=O)C#N)cc2)cc1"},
        {"3,3'-(1,4-phenylene)dipropanoyl dichloride", "O=C(Cl)CCc1ccc(CCC(Cl)=O)cc1"},
        {"2,2'-oxydiacetyl dichloride", "O=C(Cl)COCC(Cl)=O"},
        {"4,4'-oxydibenzoic acid", "OC(=O)c1ccc(Oc2ccc(C(O)=O)cc2)cc1"},
        {"2,2'-(10H,10'H-[2,2'-biphenothiazine]-10,10'-diyl)diacetic acid",
         "OC(=O)CN1c2ccccc2Sc2ccc(-c3ccc4Sc5ccccc5N(CC(O)=O)c4c3)cc21"},
        {"1,1'-(10H,10'H-[2,10'-biphenothiazine]-2',10-diyl)di(cyclohexan-1-ol)",
         "OC1(CCCCC1)c1ccc2Sc3ccccc3N(c2c1)c1ccc2Sc3ccccc3N(C3(O)CCCCC3)c2c1"},
        {"2,2'-(9H,9'H-[2,2'-bicarbazole]-9,9'-diyl)diacetic acid",
         "OC(=O)Cn1c2ccccc2c2ccc(-c3ccc4c5ccccc5n(CC(O)=O)c4c3)cc21"},
        {"N'4,N'4''-dibenzylidene-[2,2':4',2''-terpyridine]-4,4''-dicarbohydrazide",
         "O=C(NN=Cc1ccccc1)c1ccnc(-c2cc(-c3cc(C(=O)NN=Cc4ccccc4)ccn3)ccn2)c1"},
        {"hexahydro-2H-4,7-epoxy[1,3]dioxolo[4,5-c]oxepine-8-carbonyl chloride", "O=C(Cl)C1C2OCOC2C2OCC1O2"},
        {"hexahydro-2H-4,7-methano[1,3]dioxolo[4,5-c]oxepine-8-carbonyl chloride", "O=C(Cl)C1C2OCOC2C2OCC1C2"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
