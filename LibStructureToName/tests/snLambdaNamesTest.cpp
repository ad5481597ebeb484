// Parent atoms of a non-standard bonding number, cited with the lambda convention: one-atom
// heteroatom parents ("dichlorotriphenyl-lambda5-stibane") and Hantzsch-Widman rings
// ("1,3,5,2lambda5,4lambda5,6lambda5-triazatriphosphinine"), with and without the Symbol-font
// markup, and the atoms the convention leaves to other roads; the phosphorus amides and thio
// acids named by functional class around their pentavalent centre; alternating chains as
// substituents and the ring chalcogen cations of fused parents.

#include "snTestKit.h"

#include <string>

namespace {

class SNLambdaNamesTest : public snkit::AssembledNames {
protected:
    static void SetMarkup(bool on) { StructureToName_GetConfig()->symbolFontMarkup = on; }
};

const char* const kLambda = "<font face=\"Symbol\">l</font>";

std::string Lambda(int bondingNumber)
{
    return kLambda + std::string("<sup>") + std::to_string(bondingNumber) + "</sup>";
}

TEST_F(SNLambdaNamesTest, PlainTextSpellsTheLambdaOut)
{
    SetMarkup(false);
    const snkit::NameCase cases[] = {
        // A one-atom parent cites its bonding number without a locant; prefixes end in a hyphen.
        {"Cl[Sb](Cl)(c1ccccc1)(c1ccccc1)c1ccccc1", "dichlorotriphenyl-lambda5-stibane"},
        {"ClP(Cl)(Cl)(Cl)Cl", "pentachloro-lambda5-phosphane"},
        {"FP(F)(F)(F)c1ccccc1", "tetrafluoro(phenyl)-lambda5-phosphane"},
        {"C=P(c1ccccc1)(c1ccccc1)c1ccccc1", "methylenetriphenyl-lambda5-phosphane"},
        // Ring members: the descriptor follows each locant, and a lone heteroatom keeps its 1.
        {"C1CCP(Cl)(Cl)(Cl)C1", "1,1,1-trichloro-1lambda5-phospholane"},
        {"ClP1(=NP(=NP(=N1)(Cl)Cl)(Cl)Cl)Cl", "hexachloro-1,3,5,2lambda5,4lambda5,6lambda5-triazatriphosphinine"},
        // Prefixes take the bonding number the whole molecule gives their atom.
        {"OC1=CC(=C(O)C=C1)P(c1ccccc1)(c1ccccc1)c1ccccc1", "2-(triphenyl-lambda5-phosphanyl)benzene-1,4-diol"},
        {"Cl[Sb](Cl)(Cl)(Cl)c1ccc(cc1)C(=O)O", "4-(tetrachloro-lambda5-stibanyl)benzoic acid"},
        {"OC(=O)c1ccc(cc1)C1CCP(Cl)(Cl)(Cl)CC1", "4-(1,1,1-trichloro-1lambda5-phosphinan-4-yl)benzoic acid"},
        // A ring of heteroatoms alone, of standard bonding numbers.
        {"B1NBNBN1", "1,3,5,2,4,6-triazatriborinane"},
    };
    Expect(cases);
}

TEST_F(SNLambdaNamesTest, MarkupWritesTheSymbolFontLetterAndASuperscript)
{
    EXPECT_EQ(Name("Cl[Sb](Cl)(c1ccccc1)(c1ccccc1)c1ccccc1"), "dichlorotriphenyl-" + Lambda(5) + "-stibane");
    EXPECT_EQ(Name("ClP1(=NP(=NP(=N1)(Cl)Cl)(Cl)Cl)Cl"),
              "hexachloro-1,3,5,2" + Lambda(5) + ",4" + Lambda(5) + ",6" + Lambda(5) + "-triazatriphosphinine");
}

TEST_F(SNLambdaNamesTest, TheNamesReadBack)
{
    SetMarkup(false);
    ExpectReadBack({"Cl[Sb](Cl)(c1ccccc1)(c1ccccc1)c1ccccc1", "ClP(Cl)(Cl)(Cl)Cl", "FP(F)(F)(F)c1ccccc1",
                    "C=P(c1ccccc1)(c1ccccc1)c1ccccc1", "C1CCP(Cl)(Cl)(Cl)C1", "ClP1(=NP(=NP(=N1)(Cl)Cl)(Cl)Cl)Cl",
                    "CP1(C)=NP(C)(C)=NP(C)(C)=N1", "B1NBNBN1", "OC1=CC(=C(O)C=C1)P(c1ccccc1)(c1ccccc1)c1ccccc1",
                    "Cl[Sb](Cl)(Cl)(Cl)c1ccc(cc1)C(=O)O", "OC(=O)c1ccc(cc1)C1CCP(Cl)(Cl)(Cl)CC1"});
}

// As the program shows them, with the Symbol-font letter and superscripts, copied as plain text.
TEST_F(SNLambdaNamesTest, TheMarkedUpNamesReadBack)
{
    ExpectReadBack({"Cl[Sb](Cl)(c1ccccc1)(c1ccccc1)c1ccccc1", "ClP1(=NP(=NP(=N1)(Cl)Cl)(Cl)Cl)Cl",
                    "OC(=O)c1ccc(cc1)C1CCP(Cl)(Cl)(Cl)CC1", "O=S1(=O)CCCC1", "[13CH3]C(=O)O"});
}

TEST_F(SNLambdaNamesTest, OtherNonStandardAtomsStayWithTheirOwnRoadsOrAreRefused)
{
    SetMarkup(false);
    const std::string tooComplex =
        snkit::Failure("Naming atoms in non-standard valence states is not yet supported; too complex");
    // Oxygen on the atom makes it an oxide, acid or ester centre, named as before.
    EXPECT_EQ(Name("O=S1(=O)CCCC1"), "thiolane 1,1-dioxide");
    EXPECT_EQ(Name("O=P(c1ccccc1)(c1ccccc1)c1ccccc1"), "triphenylphosphane oxide");
    // An odd step from the standard bonding number, a chain of several lambda atoms and a
    // hexavalent silicon.
    // The refusal names the element and its valence.
    auto nonStandard = [](const std::string& type) {
        return snkit::Failure("Naming atoms in non-standard valence states is not supported for type: " + type +
                              "; failed");
    };
    EXPECT_EQ(Name("FP(F)(F)(F)(F)c1ccccc1"), nonStandard("phosphorus of valence 6"));
    EXPECT_EQ(Name("ClP(Cl)(Cl)(Cl)P(Cl)(Cl)(Cl)Cl"), tooComplex);
    EXPECT_EQ(Name("C1CC[Si](Cl)(Cl)(Cl)(Cl)CC1"), nonStandard("silicon of valence 6"));
}

TEST_F(SNLambdaNamesTest, PhosphorusAmidesChloridesAndDithioAcidsTakeFunctionalClassNames)
{
    const snkit::NameCase cases[] = {
        {"NP(N)(=O)c1ccccc1", "phenylphosphonic diamide"},
        {"CCOP(N)(=O)c1ccccc1", "ethyl <i>P</i>-phenylphosphonamidate"},
        // Alike ester groups share their locants; unlike ones are cited in alphabetical order.
        {"CC(C)CC(C)OP(S)(=S)OC(C)CC(C)C",
         "<i>O</i>,<i>O</i>-bis(4-methylpentan-2-yl) <i>S</i>-hydrogen phosphorodithioate"},
        {"CCOP(S)(=S)OC", "<i>O</i>-ethyl <i>O</i>-methyl <i>S</i>-hydrogen phosphorodithioate"},
        // Groups on the amide nitrogens take N locants, and then the group on phosphorus a P.
        {"CCNP(=O)(NCC)c1ccccc1", "<i>N</i>,<i>N</i>'-diethyl-<i>P</i>-phenylphosphonic diamide"},
        {"CNP(=O)(N)c1ccccc1", "<i>N</i>-methyl-<i>P</i>-phenylphosphonic diamide"},
        {"CN(C)P(=O)(N(C)C)c1ccccc1",
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethyl-<i>P</i>-phenylphosphonic diamide"},
        {"CCOP(C)(=O)Nc1ccccc1", "ethyl <i>P</i>-methyl-<i>N</i>-phenylphosphonamidate"},
        {"ClP(Cl)(=O)c1ccccc1", "phenylphosphonic dichloride"},
        // The thio diamide, and dihydrazides whose NH2 ends hold nothing.
        {"NP(N)(=S)c1ccccc1", "phenylphosphonothioic diamide"},
        {"CNP(=S)(NC)c1ccccc1", "<i>N</i>,<i>N</i>'-dimethyl-<i>P</i>-phenylphosphonothioic diamide"},
        {"NNP(=S)(NN)c1ccccc1", "phenylphosphonothioic dihydrazide"},
        {"NNP(=O)(NN)C", "methylphosphonic dihydrazide"},
        {"CN(C)P(Cl)(Cl)=O", "<i>N</i>,<i>N</i>-dimethylphosphoramidic dichloride"},
        {"CCCCCCCNP(Cl)(Cl)=S", "<i>N</i>-heptylphosphoramidothioic dichloride"},
        // Amino and hydroxy groups rank below the diamide: prefixes of its groups.
        {"CN(C)P(=O)(N(C)C)c1ccc(N)cc1",
         "<i>P</i>-(4-aminophenyl)-<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphonic diamide"},
        {"OCCNP(=O)(NCCO)c1ccccc1", "<i>N</i>,<i>N</i>'-bis(2-hydroxyethyl)-<i>P</i>-phenylphosphonic diamide"},
        {"CCN(CC)[P+]([O-])(CNCO)N(CC)CC",
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetraethyl-<i>P</i>-(((hydroxymethyl)amino)methyl)phosphonic diamide"},
        // So are nitriles, aldehydes and sulfides in the carbon group on the centre.
        {"CN(C)P(=O)(N(C)C)c1ccc(C#N)cc1",
         "<i>P</i>-(4-cyanophenyl)-<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphonic diamide"},
        {"CSc1cccc(P(=O)(N(C)C)N(C)C)c1",
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethyl-<i>P</i>-(3-(methylsulfanyl)phenyl)phosphonic diamide"},
        // The ester group of a phosphinate on ring nitrogens holds what the ester outranks.
        {"NCCCOP(=O)(N1CCCCC1)N1CCCCC1", "(3-aminopropyl) bis(piperidin-1-yl)phosphinate"},
    };
    Expect(cases);
    ExpectReadBack({"CN(C)P(=O)(N(C)C)c1ccc(C#N)cc1", "CSc1cccc(P(=O)(N(C)C)N(C)C)c1", "NCCCOP(=O)(N1CCCCC1)N1CCCCC1"});
    ExpectReadBack({"CN(C)P(=O)(N(C)C)c1ccc(N)cc1", "OCCNP(=O)(NCCO)c1ccccc1", "CCN(CC)P(=O)(CNCO)N(CC)CC"});
    ExpectReadBack({"NP(N)(=O)c1ccccc1", "CCOP(N)(=O)c1ccccc1", "CCNP(=O)(NCC)c1ccccc1", "CNP(=O)(N)c1ccccc1",
                    "CN(C)P(=O)(N(C)C)c1ccccc1", "CCOP(C)(=O)Nc1ccccc1", "ClP(Cl)(=O)c1ccccc1", "CN(C)P(Cl)(Cl)=O",
                    "CCCCCCCNP(Cl)(Cl)=S", "CC(C)CC(C)OP(S)(=S)OC(C)CC(C)C", "CCOP(S)(=S)OC",
                    "Cc1ccc(c(c1)OP(S)(=S)Oc1cc(C)ccc1C(C)(C)C)C(C)(C)C", "NP(N)(=S)c1ccccc1", "CNP(=S)(NC)c1ccccc1",
                    "NNP(=S)(NN)c1ccccc1", "NNP(=O)(NN)C"});
    // A group that outranks the acid or needs a prefix the class name has no place for, and unlike
    // groups on two amide nitrogens, leave the molecule to the later roads, which refuse its
    // phosphorus.
    // A hydrazide beside an amide, or with a group on its NH2, is no dihydrazide either.
    for (const char* smiles : {"CNP(=O)(NCC)c1ccccc1", "NNP(=S)(N)c1ccccc1", "CNNP(=S)(NN)c1ccccc1"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: a phosphorus acid, ester or amide "
                                 "group in this arrangement"))
            << smiles;
}

TEST_F(SNLambdaNamesTest, PhosphonicAndPhosphinicHalidesTakeTheirHalogenWords)
{
    const snkit::NameCase cases[] = {
        // Every halogen of a dihalide, not chlorine alone; a compound group is enclosed.
        {"CP(=O)(F)F", "methylphosphonic difluoride"},
        {"BrP(Br)(=O)CCC", "propylphosphonic dibromide"},
        {"ClCCP(=O)(Cl)Cl", "(2-chloroethyl)phosphonic dichloride"},
        {"CP(C)(=O)F", "dimethylphosphinic fluoride"},
        {"CP(=O)(Cl)c1ccccc1", "methyl(phenyl)phosphinic chloride"},
        // One halogen beside an ester group or the acid hydrogen: phosphonohalidic acid.
        {"CC(C)OP(C)(=O)F", "isopropyl methylphosphonofluoridate"},
        {"CP(=O)(O)Cl", "methylphosphonochloridic acid"},
        {"CCOP(=O)(Br)c1ccccc1", "ethyl phenylphosphonobromidate"},
        // Beside an amide nitrogen, phosphoramidohalidic acid.
        {"CCN(CC)P(=O)(F)OC", "methyl <i>N</i>,<i>N</i>-diethylphosphoramidofluoridate"},
        {"COP(N)(=O)Cl", "methyl phosphoramidochloridate"},
        // The amidate's free acid, and the thio analogue's O-ester.
        {"CCNP(C)(=O)O", "<i>N</i>-ethyl-<i>P</i>-methylphosphonamidic acid"},
        {"CCOP(=S)(Cl)c1ccccc1", "<i>O</i>-ethyl phenylphosphonochloridothioate"},
        // The stereogenic phosphorus beside another centre cites its descriptor before its acid word.
        {"C[P@@](=O)(F)OC[C@@H](C)CC", "(<i>S</i>)-2-methylbutyl (<i>S</i>)-methylphosphonofluoridate"},
    };
    Expect(cases);
    ExpectReadBack({"CP(=O)(F)F", "BrP(Br)(=O)CCC", "ClCCP(=O)(Cl)Cl", "CP(C)(=O)F", "CP(=O)(Cl)c1ccccc1",
                    "CC(C)OP(C)(=O)F", "CP(=O)(O)Cl", "CCOP(=O)(Br)c1ccccc1", "CCN(CC)P(=O)(F)OC", "COP(N)(=O)Cl",
                    "C[P@@](=O)(F)OC[C@@H](C)CC", "C[P@](=O)(F)OC(C)C(C)(C)C", "CCNP(C)(=O)O", "CCOP(=S)(Cl)c1ccccc1",
                    "C[P@@](=S)(F)OC[C@@H](C)CC"});
    // Unlike halogens on one centre have no word here yet.
    for (const char* smiles : {"CP(=O)(F)Cl"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: a phosphorus acid, ester or amide "
                                 "group in this arrangement"))
            << smiles;
}

// A pentavalent phosphorus that no road names says what stops it where its arms tell: a peroxy or
// hypohalite arm, or six halogens on an uncharged centre (a hexahalide anion drawn without its
// charge, kept refused as the drawing it is).
TEST_F(SNLambdaNamesTest, UnnamedHypervalentCentresSayWhatStopsThem)
{
    const snkit::NameCase cases[] = {
        {"CCOOP(=O)(OOCC)C", "a peroxy group on phosphorus, which its acid words have no place for"},
        {"O=P(OCl)(OCl)OC",
         "a hypohalite group (oxygen and halogen) on phosphorus, which its acid words have no place for"},
        {"CCCCCCCCCCCCCCCC[N+](C)(C)Cc1ccccc1.F[P](F)(F)(F)(F)F",
         "a phosphorus of six halogens drawn uncharged (a hexahalide anion without its charge)"},
        {"CCCCNCCCC.F[Si](F)(F)(F)(F)F",
         "a silicon of six halogens drawn uncharged (a hexahalide anion without its charge)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Name(c.smiles), snkit::Refused(c.name)) << c.smiles;
    // Drawn with its charge, the anion is named.
    EXPECT_EQ(Name("CCCCCCCCCCCCCCCC[N+](C)(C)Cc1ccccc1.F[P-](F)(F)(F)(F)F"),
              "<i>N</i>-benzyl-<i>N</i>,<i>N</i>-dimethylhexadecan-1-aminium hexafluorophosphate");
}

// The esters of phosphorodiamidic acid: the N groups before the N' groups, the ester group a word
// of its own, which may hold the groups the ester outranks as prefixes. Unlike groups on the two
// nitrogens are left to the later roads.
TEST_F(SNLambdaNamesTest, PhosphorodiamidicAcidEsters)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=O)(N(C)C)N(C)C", "ethyl <i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
        {"COP(=O)(Nc1ccccc1)Nc1ccccc1", "methyl <i>N</i>,<i>N</i>'-diphenylphosphorodiamidate"},
        {"CCOP(=O)(N)N", "ethyl phosphorodiamidate"},
        {"CCOP(=O)(NC)N(C)C", "ethyl <i>N</i>,<i>N</i>,<i>N</i>'-trimethylphosphorodiamidate"},
        {"CC1CCCC(C)(OP(=O)(N(C)C)N(C)C)C1=O",
         "1,3-dimethyl-2-oxocyclohexyl <i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
        // Drawn with the charges apart, the phosphoryl is the same compound.
        {"CCO[P+]([O-])(N(C)C)N(C)C", "ethyl <i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
        // Amines, hydroxy groups and nitriles, which the ester outranks, are prefixes of its group;
        // labels there are cited in its word.
        {"Nc1ccc(O[P+]([O-])(N(C)C)N(C)C)cc1",
         "4-aminophenyl <i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
        {"OCCOP(=O)(N(C)C)N(C)C", "2-hydroxyethyl <i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
        {"N#Cc1ccc(OP(=O)(NC)NC)cc1", "4-cyanophenyl <i>N</i>,<i>N</i>'-dimethylphosphorodiamidate"},
        {"[2H]C([2H])([2H])Oc1ccc(OP(=O)(N(C)C)N(C)C)cn1",
         "6-((methyl-<i>d</i><sub>3</sub>)oxy)pyridin-3-yl "
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
        // A carboxylic acid, or a carboxylic ester, outranks it: the phosphoryl is a prefix.
        {"OC(=O)c1ccc(O[P+]([O-])(N(C)C)N(C)C)cc1", "4-((bis(dimethylamino)phosphoryl)oxy)benzoic acid"},
        {"COC(=O)COP(=O)(NCC)NCC", "methyl 2-((bis(ethylamino)phosphoryl)oxy)ethanoate"},
        {"NP(N)(=O)c1ccc(cc1)C(=O)O", "4-(diaminophosphoryl)benzoic acid"},
        // So does a carboxamide beside a phosphorus amide.
        {"CN(C)P(=O)(N(C)C)c1ccc(C(N)=O)cc1", "4-(bis(dimethylamino)phosphoryl)benzamide"},
        // Alike ones on one group of carbons: the group before the multiplied anion word.
        {"CN(C)P(=O)(Oc1ccc(OP(=O)(N(C)C)N(C)C)cc1)N(C)C",
         "1,4-phenylene bis(<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate)"},
        {"NP(=O)(N)OCCOP(N)(N)=O", "ethane-1,2-diyl bis(phosphorodiamidate)"},
        // Ring sulfur oxides in the ester group are its prefixes with their bonding numbers.
        {"CN(C)P(=O)(Oc1ccc(N2C(=O)c3ccccc3S2(=O)=O)cc1)N(C)C",
         "4-(1,1,3-trioxo-2,3-dihydro-1<font "
         "face=\"Symbol\">l</font><sup>6</sup>-benzo[<i>d</i>]isothiazol-2-yl)phenyl "
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
        {"COP(=O)(OC)OC1CCS(=O)CC1", "dimethyl 1-oxo-1<font face=\"Symbol\">l</font><sup>4</sup>-thian-4-yl phosphate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOP(=O)(N(C)C)N(C)C", "COP(=O)(Nc1ccccc1)Nc1ccccc1", "CCOP(=O)(N)N", "CCOP(=O)(NC)N(C)C",
                    "CC1CCCC(C)(OP(=O)(N(C)C)N(C)C)C1=O", "Nc1ccc(OP(=O)(N(C)C)N(C)C)cc1", "OCCOP(=O)(N(C)C)N(C)C",
                    "N#Cc1ccc(OP(=O)(NC)NC)cc1", "OC(=O)c1ccc(OP(=O)(N(C)C)N(C)C)cc1", "COC(=O)COP(=O)(NCC)NCC",
                    "NP(N)(=O)c1ccc(cc1)C(=O)O", "CN(C)P(=O)(Oc1ccc(OP(=O)(N(C)C)N(C)C)cc1)N(C)C",
                    "NP(=O)(N)OCCOP(N)(N)=O", "CN(C)P(=O)(Oc1ccc(N2C(=O)c3ccccc3S2(=O)=O)cc1)N(C)C",
                    "COP(=O)(OC)OC1CCS(=O)CC1", "CN(C)P(=O)(N(C)C)c1ccc(C(N)=O)cc1"});
    // Two nitrogens with the same groups are alike whichever order the groups were drawn in.
    const char* const drawnOrders[][2] = {
        {"CCN(C)P(=O)(N(CC)C)Oc1ccccc1", "CCN(C)P(=O)(N(C)CC)Oc1ccccc1"},
        {"CCN(C)P(=O)(N(CC)C)Oc1ccc(OP(=O)(N(CC)C)N(CC)C)cc1", "CN(CC)P(=O)(N(CC)C)Oc1ccc(OP(=O)(N(C)CC)N(C)CC)cc1"},
    };
    const char* const alikeNames[] = {
        "phenyl <i>N</i>,<i>N</i>'-diethyl-<i>N</i>,<i>N</i>'-dimethylphosphorodiamidate",
        "1,4-phenylene bis(<i>N</i>,<i>N</i>'-diethyl-<i>N</i>,<i>N</i>'-dimethylphosphorodiamidate)",
    };
    for (size_t i = 0; i < std::size(drawnOrders); ++i)
        for (const char* smiles : drawnOrders[i])
            EXPECT_EQ(Name(smiles), alikeNames[i]) << smiles;
    ExpectReadBack({drawnOrders[0][1], drawnOrders[1][1]});
    // Unlike groups on two nitrogens, and two centres whose amide groups differ, stay refused.
    for (const char* smiles : {"CCOP(=O)(NC)NCC", "CN(C)P(=O)(OCCOP(=O)(NC)NC)N(C)C", "CCOP(=O)(N(C)CC)N(C)CCC"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: a phosphorus acid, ester or amide "
                                 "group in this arrangement"))
            << smiles;
}

// The ester groups of a phosphonamidate and of a phosphorodithioic acid hold what the ester
// outranks (hydroxy, oxo, amino, nitro groups); alike phosphonamidates and ring-nitrogen
// phosphinates on one group of carbons take the multiplied anion word, the group's hydroxy groups
// among its prefixes.
TEST_F(SNLambdaNamesTest, PhosphorusEstersWithJuniorGroupsAndAlikeCentres)
{
    SetMarkup(false);
    const snkit::NameCase cases[] = {
        {"NP(=O)(Oc1ccccc1O)c1ccccc1", "(2-hydroxyphenyl) P-phenylphosphonamidate"},
        {"CC(=O)COP(N)(=O)c1ccccc1", "(2-oxopropyl) P-phenylphosphonamidate"},
        {"NP(=O)(Oc1cc([N+](=O)[O-])ccc1Cl)c1ccccc1", "(2-chloro-5-nitrophenyl) P-phenylphosphonamidate"},
        {"CC(O)(CN)OP(=S)(S)OC(C)(O)CN", "O,O-bis(1-amino-2-hydroxypropan-2-yl) S-hydrogen phosphorodithioate"},
        {"CCC(OP(N)(=O)c1ccccc1)OP(N)(=O)c1ccccc1", "propane-1,1-diyl bis(P-phenylphosphonamidate)"},
        {"NP(=O)(Oc1cc(O)cc(OP(N)(=O)c2ccccc2)c1O)c1ccccc1",
         "2,5-dihydroxy-1,3-phenylene bis(P-phenylphosphonamidate)"},
        {"O=[N+]([O-])c1cc(OP(=O)(N2CCOCC2)N2CCOCC2)ccc1OP(=O)(N1CCOCC1)N1CCOCC1",
         "2-nitro-1,4-phenylene bis(dimorpholinophosphinate)"},
        {"O=P(OCC(O)C(O)C(O)COP(=O)(N1CCOCC1)N1CCOCC1)(N1CCOCC1)N1CCOCC1",
         "2,3,4-trihydroxypentane-1,5-diyl bis(dimorpholinophosphinate)"},
    };
    ExpectNamesReadBack(cases);
    // A sulfonic acid on a ring outranks the phosphorus groups: they are its prefixes; a second
    // sulfonic acid the parent does not hold is a sulfo prefix, which the copy with carboxylic
    // acids in their place gives.
    const snkit::NameCase sulfonic[] = {
        {"Nc1ccc(OP(=O)(O)O)cc1S(=O)(=O)O", "2-amino-5-(phosphonooxy)benzene-1-sulfonic acid"},
        {"Nc1c(OP(N)(=O)c2ccccc2)ccc2cc(S(=O)(=O)O)ccc12",
         "5-amino-6-((amino(phenyl)phosphoryl)oxy)naphthalene-2-sulfonic acid"},
        {"Cc1cc(O)c(OP(N)(=O)OC2C(C)CCCC2c2cc(S(=O)(=O)O)c(C)cc2O)cc1S(=O)(=O)O",
         "5-(2-((amino(2-hydroxy-4-methyl-5-sulfophenoxy)phosphoryl)oxy)-3-methylcyclohexyl)-4-hydroxy-2-"
         "methylbenzene-1-sulfonic acid"},
    };
    ExpectNamesReadBack(sulfonic);
    // Unlike centres on one group, and alike stereogenic ones beside a given centre of the group,
    // which its word does not cite, are refused by what stops them.
    for (const char* refused :
         {"CCC(OP(N)(=O)c1ccccc1)OP(N)(=O)c1ccccc1C", "C[C@H](CCCO[P@](N)(=O)c1ccccc1)O[P@](N)(=O)c1ccccc1"})
        EXPECT_EQ(Name(refused).rfind("%Failure%", 0), 0u) << refused;
}

// Phosphinic amides cite both carbon groups with P, as their groups on nitrogen take N; the
// sulfides of tertiary phosphanes and arsanes are named as their oxides are.
TEST_F(SNLambdaNamesTest, PhosphinicAmidesAndPhosphaneSulfidesTakeFunctionalClassNames)
{
    const snkit::NameCase cases[] = {
        {"NP(=O)(c1ccccc1)c1ccccc1", "<i>P</i>,<i>P</i>-diphenylphosphinic amide"},
        {"NP(=O)(C)c1ccccc1", "<i>P</i>-methyl-<i>P</i>-phenylphosphinic amide"},
        {"CNP(=O)(CC)CC", "<i>P</i>,<i>P</i>-diethyl-<i>N</i>-methylphosphinic amide"},
        {"CN(C)P(=O)(C)c1ccccc1", "<i>P</i>,<i>N</i>,<i>N</i>-trimethyl-<i>P</i>-phenylphosphinic amide"},
        {"O=P(Nc1nccs1)(c1ccccc1)c1nc2ccccc2s1",
         "<i>P</i>-(1,3-benzothiazol-2-yl)-<i>P</i>-phenyl-<i>N</i>-(thiazol-2-yl)phosphinic amide"},
        // A stereogenic centre cites its descriptor in front.
        {"O=[P@](N)(C)c1ccccc1", "(<i>R</i>)-<i>P</i>-methyl-<i>P</i>-phenylphosphinic amide"},
        {"S=P(C)(C)C", "trimethylphosphane sulfide"},
        {"S=P(C)(c1ccccc1)c1ccccc1", "methyldiphenylphosphane sulfide"},
        {"S=P(CC)(CC)c1ccc(Cl)cc1", "(4-chlorophenyl)diethylphosphane sulfide"},
        {"S=[As](c1ccccc1)(c1ccccc1)c1ccccc1", "triphenylarsane sulfide"},
    };
    Expect(cases);
    ExpectReadBack({"NP(=O)(c1ccccc1)c1ccccc1", "NP(=O)(C)c1ccccc1", "CNP(=O)(CC)CC", "CN(C)P(=O)(C)c1ccccc1",
                    "O=P(Nc1nccs1)(c1ccccc1)c1nc2ccccc2s1", "O=[P@](N)(C)c1ccccc1", "S=P(C)(C)C",
                    "S=P(C)(c1ccccc1)c1ccccc1", "S=P(CC)(CC)c1ccc(Cl)cc1", "S=[As](c1ccccc1)(c1ccccc1)c1ccccc1"});
    // A phosphane sulfide on a cation's ring has no functional class name here: the refusal names
    // the charged group, not the bonding number. A sulfide with a hydrogen or an oxygen on the
    // centre is a thio acid, none of these.
    EXPECT_EQ(
        Name("Cc1c(P(=S)(c2ccccc2)c2ccccc2)n2ccccc2[n+]1C"),
        snkit::Failure("This structure cannot be named yet: a charged atom in a group of an inorganic acid ester"));
    for (const char* smiles : {"S=P(C)(C)O", "S=P(C)(C)OC", "S=[PH](C)C"})
        EXPECT_EQ(Name(smiles).find("sulfide"), std::string::npos) << smiles << " as " << Name(smiles);
}

// Not a matter of bonding numbers, but of the same heteroatom parents: a chain alternating with
// oxygen is a substituent as it is a parent, where nothing but carbon groups hangs on it.
TEST_F(SNLambdaNamesTest, AlternatingChainsAreSubstituentsToo)
{
    const snkit::NameCase cases[] = {
        {"C[Si](C)(C)O[Si](C)(C)CCC(O)=O", "3-(1,1,3,3,3-pentamethyldisiloxanyl)propanoic acid"},
        {"C[Si](C)(C)O[Si](C)(C)O[Si](C)(C)CCO", "2-(1,1,3,3,5,5,5-heptamethyltrisiloxanyl)ethan-1-ol"},
        {"c1ccncc1[Si](C)(C)O[Si](C)(C)C", "3-(1,1,3,3,3-pentamethyldisiloxanyl)pyridine"},
    };
    Expect(cases);
    // Alike halves take a multiplicative name; unlike ones are still refused.
    EXPECT_EQ(Name("C[Si](C)(CCC(O)=O)O[Si](C)(C)CCC(O)=O"),
              "3,3'-(1,1,3,3-tetramethyldisiloxane-1,3-diyl)dipropanoic acid");
    EXPECT_EQ(Name("OC(=O)CC(C)[Si](C)(C)O[Si](C)(C)CCC(O)=O"),
              snkit::Failure("This structure cannot be named yet: a substituent of this kind"));
    ExpectReadBack(
        {"C[Si](C)(C)O[Si](C)(C)CCC(O)=O", "C[Si](C)(C)O[Si](C)(C)c1ccc(cc1)C(O)=O", "c1ccncc1[Si](C)(C)O[Si](C)(C)C"});
}

// A ring chalcogen cation of a fused mancude parent: the charge ending as written, no
// indicated hydrogen; a monocycle keeps its pyrylium name.
TEST_F(SNLambdaNamesTest, FusedRingChalcogenCationsTakeTheIumEnding)
{
    const snkit::NameCase cases[] = {
        {"c1ccc2c(c1)[o+]c1ccccc1n2", "phenoxazin-5-ium"},
        {"CN(C)C1=CC2=C(C=C1)N=C3C=CC(=CC3=[S+]2)N(C)C", "3,7-bis(dimethylamino)phenothiazin-5-ium"},
        {"CCN(CC)C1=CC2=[O+]C3=CC(=C4C=CC=CC4=C3N=C2C=C1)N.OS([O-])(=O)=O",
         "5-amino-9-(diethylamino)benzo[<i>a</i>]phenoxazin-7-ium hydrogen sulfate"},
        {"c1cc[o+]cc1", "pyrylium"},
    };
    Expect(cases);
    ExpectReadBack({"c1ccc2c(c1)[o+]c1ccccc1n2", "CN(C)C1=CC2=C(C=C1)N=C3C=CC(=CC3=[S+]2)N(C)C",
                    "CCN(CC)C1=CC2=[O+]C3=CC(=C4C=CC=CC4=C3N=C2C=C1)N.OS([O-])(=O)=O"});
}

}  // namespace
