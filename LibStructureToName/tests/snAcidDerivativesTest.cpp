// Esters, carboxylate anions and salts, acid halides, amides and anhydrides, each named from its
// acid, and ammonium cations named from their amines: systematic and retained acid words, the
// groups on the oxygen or nitrogen, counter-ions, and refusals.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

struct Case {
    const char* smiles;
    const char* name;
};

class SNAcidDerivativesTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = false;
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
    template <size_t N>
    static void Expect(const Case (&cases)[N])
    {
        for (const Case& c : cases)
            EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
};

TEST_F(SNAcidDerivativesTest, Esters)
{
    // Alkyl words in alphabetical order before the anion word; identical ones multiplied. Two
    // different groups on two acid groups cite their locants where the acid tells the groups
    // apart ("ethyl methyl 2-methylbutanedioate" would name both isomers).
    const Case cases[] = {
        {"CC(=O)OCC", "ethyl ethanoate"},
        {"CC(=O)Oc1ccccc1", "phenyl ethanoate"},
        {"CC(C)OC(C)=O", "propan-2-yl ethanoate"},
        {"O=C(OC)C=C", "methyl prop-2-enoate"},
        {"CC(O)C(=O)OCC", "ethyl 2-hydroxypropanoate"},
        {"COC(=O)c1ccccc1", "methyl benzoate"},
        {"COC(=O)C1CCCCC1", "methyl cyclohexanecarboxylate"},
        {"CCOC(=O)CCC(=O)OCC", "diethyl butanedioate"},
        {"CCOC(=O)CCC(=O)OC", "ethyl methyl butanedioate"},
        {"CCOC(=O)CC(C)C(=O)OC", "4-ethyl 1-methyl 2-methylbutanedioate"},
        {"ClCCOC(=O)CCC(=O)OCCCl", "bis(2-chloroethyl) butanedioate"},
    };
    Expect(cases);
}

TEST_F(SNAcidDerivativesTest, AnionsAndSalts)
{
    const Case cases[] = {
        {"CC(=O)[O-]", "ethanoate"},
        {"CC(=O)[O-].[Na+]", "sodium ethanoate"},
        // A metal bound to the oxygen is the same salt.
        {"CC(=O)O[K]", "potassium ethanoate"},
        {"[O-]C(=O)CCC(=O)[O-].[Na+].[Na+]", "disodium butanedioate"},
        {"[O-]C(=O)c1ccccc1.[Li+]", "lithium benzoate"},
    };
    Expect(cases);
}

TEST_F(SNAcidDerivativesTest, AcidHalidesAmidesAndAnhydrides)
{
    const Case cases[] = {
        {"CC(=O)Cl", "ethanoyl chloride"},
        {"O=C(Br)c1ccccc1", "benzoyl bromide"},
        {"ClC(=O)C1CCCCC1", "cyclohexanecarbonyl chloride"},
        {"ClC(=O)CCC(=O)Cl", "butanedioyl dichloride"},
        {"FC(=O)CCC(=O)Cl", "butanedioyl chloride fluoride"},
        {"CC(=O)N", "ethanamide"},
        {"O=C(N)c1ccccc1", "benzamide"},
        {"NC(=O)C1CCCCC1", "cyclohexanecarboxamide"},
        {"NC(=O)CCC(N)=O", "butanediamide"},
        {"CC(=O)NC", "<i>N</i>-methylethanamide"},
        {"CN(C)C=O", "<i>N</i>,<i>N</i>-dimethylmethanamide"},
        {"CC(=O)N(C)CC", "<i>N</i>-ethyl-<i>N</i>-methylethanamide"},
        {"CC(=O)NC(C)C", "<i>N</i>-(propan-2-yl)ethanamide"},
        {"CC(=O)OC(C)=O", "ethanoic anhydride"},
        {"CCC(=O)OC(C)=O", "ethanoic propanoic anhydride"},
    };
    Expect(cases);
}

TEST_F(SNAcidDerivativesTest, RetainedAcidWords)
{
    // Retained acids keep their stem where a derived word exists for it; pivalic acid has no
    // halide or amide word here and is named systematically.
    StructureToName_GetConfig()->useTrivialNames = true;
    const Case cases[] = {
        {"CC(=O)OCC", "ethyl acetate"},
        {"CC(=O)[O-].[Na+]", "sodium acetate"},
        {"CC(=O)Cl", "acetyl chloride"},
        {"O=C(Cl)c1ccccc1", "benzoyl chloride"},
        {"CC(=O)N", "acetamide"},
        {"CN(C)C=O", "<i>N</i>,<i>N</i>-dimethylformamide"},
        {"CC(=O)OC(C)=O", "acetic anhydride"},
        {"CC(C)(C)C(=O)Cl", "2,2-dimethylpropanoyl chloride"},
        // Amino acids: named whole, their esters, anions and amides from the whole name; acyl
        // halides systematically. A centre drawn without configuration is DL (the bare name is L).
        {"CC(N)C(O)=O", "<i>DL</i>-alanine"},
        {"OC(=O)C1CCCN1", "<i>DL</i>-proline"},
        {"NC(CC(O)=O)C(O)=O", "<i>DL</i>-aspartic acid"},
        {"CC(N)C=O", "<i>DL</i>-alaninal"},
        {"CC(N)C#N", "2-aminopropanenitrile"},
        {"CC(N)C(=O)OC", "methyl <i>DL</i>-alaninate"},
        {"CC(N)C(=O)[O-]", "<i>DL</i>-alaninate"},
        {"NCC(=O)N", "glycinamide"},
        {"NCC(=O)Cl", "2-aminoethanoyl chloride"},
    };
    Expect(cases);
    // The inner systematic run puts the option back.
    EXPECT_TRUE(StructureToName_GetConfig()->useTrivialNames);
}

TEST_F(SNAcidDerivativesTest, SulfurAnaloguesOfAcidsAmidesAndAldehydes)
{
    // Functional replacement: "thio" before the ending, the atom holding the acid hydrogen
    // cited when both chalcogens are present. The retained oxygen names (acetic acid, benzamide)
    // give way to the systematic ones, also with retained names on, and the option is kept.
    StructureToName_GetConfig()->useTrivialNames = true;
    const Case cases[] = {
        {"CC(=O)S", "ethanethioic <i>S</i>-acid"},
        {"CC(=S)O", "ethanethioic <i>O</i>-acid"},
        {"CC(=S)S", "ethanedithioic acid"},
        {"SC(=O)C1CCCCC1", "cyclohexanecarbothioic <i>S</i>-acid"},
        {"OC(=S)c1ccccc1", "benzenecarbothioic <i>O</i>-acid"},
        {"SC(=S)c1ccccc1", "benzenecarbodithioic acid"},
        {"NCC(=S)O", "2-aminoethanethioic <i>O</i>-acid"},
        {"CC(=O)CC(S)=O", "3-oxobutanethioic <i>S</i>-acid"},
        {"CC(N)=S", "ethanethioamide"},
        {"C=CC(=S)N", "prop-2-enethioamide"},
        {"NC(=S)C1CCCCC1", "cyclohexanecarbothioamide"},
        {"NC(=S)c1ccccc1", "benzenecarbothioamide"},
        {"NC(=S)c1ccc(N)cc1", "4-aminobenzene-1-carbothioamide"},
        {"NC(=S)c1cccnc1", "pyridine-3-carbothioamide"},
        {"CNC(C)=S", "<i>N</i>-methylethanethioamide"},
        {"CC(=S)Nc1ccccc1", "<i>N</i>-phenylethanethioamide"},
        {"N#CCC(N)=S", "2-cyanoethanethioamide"},
        {"O=CCC(N)=S", "3-oxopropanethioamide"},
        {"C=S", "methanethial"},
        {"CC=S", "ethanethial"},
        {"CC(=O)CCC=S", "4-oxopentanethial"},
        {"S=Cc1ccccc1", "benzenecarbothialdehyde"},
        // Esters take the letter of the chalcogen their group sits on when both are there;
        // the salts' charge is shared by both chalcogens and cites none.
        {"CC(=O)SC", "<i>S</i>-methyl ethanethioate"},
        {"CC(=S)OC", "<i>O</i>-methyl ethanethioate"},
        // A perhalogenated group stands in marks after the letter ("O-perfluorophenyl" would
        // read as ortho).
        {"Fc1c(F)c(F)c(OC(=S)CCC)c(F)c1F", "<i>O</i>-(perfluorophenyl) butanethioate"},
        {"CC(=S)SC", "methyl ethanedithioate"},
        {"CCCC(=O)SCC(C)C", "<i>S</i>-(2-methylpropyl) butanethioate"},
        {"O=C(SCC)c1ccccc1", "<i>S</i>-ethyl benzenecarbothioate"},
        {"O=C(SC)C1CCCCC1", "<i>S</i>-methyl cyclohexanecarbothioate"},
        {"CC(=O)[S-].[Na+]", "sodium ethanethioate"},
        {"CC(=S)[S-].[K+]", "potassium ethanedithioate"},
        // Two thioamide groups are multiplied with "bis", which keeps them apart from "dithio".
        {"NC(=S)CCC(N)=S", "butanebis(thioamide)"},
        {"NC(=S)c1ccc(cc1)C(N)=S", "benzene-1,4-bis(carbothioamide)"},
        {"NC(=S)CC(Cl)CC(N)=S", "3-chloropentanebis(thioamide)"},
        // The amide outranks the thioamide beside it, which is its amino and thioxo prefixes.
        {"NC(=O)CCC(N)=S", "4-amino-4-thioxobutanamide"},
        // An imide of a thioamide and an amide: the amide is the parent, the thioacyl group its N-prefix.
        {"CC(=O)NC(C)=S", "<i>N</i>-(ethanethioyl)acetamide"},
        // Further out on the amide's group, or on its parent, as the one prefix there: its
        // acylamino word, the chain between kept.
        {"CCC(=S)NCCNC(=O)c1ccccc1", "<i>N</i>-(2-((propanethioyl)amino)ethyl)benzamide"},
        {"CCCC(=O)Nc1ccc(NC(=S)CCC)cc1", "<i>N</i>-(4-((butanethioyl)amino)phenyl)butanamide"},
        {"CC(C)CC(=O)NC(C)CNC(=S)CC(C)C", "<i>N</i>-(1-((3-methylbutanethioyl)amino)propan-2-yl)-3-methylbutanamide"},
        {"CC(=S)Nc1ccc(C(N)=O)cc1", "4-((ethanethioyl)amino)benzamide"},
        {"CC(=O)NCCNC(=S)c1ccccc1", "<i>N</i>-(2-((benzenecarbothioyl)amino)ethyl)acetamide"},
    };
    Expect(cases);
    EXPECT_TRUE(StructureToName_GetConfig()->useTrivialNames);
    // N-substituted thioamide pairs, a senior or alike group beside one (which would rank
    // against the oxygen copy differently) and a dithioimide are not named.
    for (const char* smiles : {"CNC(=S)CCC(=S)NC", "OC(=O)CC(N)=S", "N#CCC=S", "O=CCC=S", "CC(=S)NC(C)=S",
                               // a thioanhydride (two alike thioesters on one group are
                               // its multiplied ester, tested with the thioester names)
                               "CC(=O)SC(C)=O",
                               // a thioacylamino group among other prefixes of its group
                               "CC(=S)NCC(C)(C)CNC(=O)c1ccccc1",
                               // a thioacyl group on a ring nitrogen beside a sulfonamide, whose
                               // "sulfonamide" took the infix ("...sulfonethioamide")
                               "CCC(=S)N1CCC(CC1)S(=O)(=O)N=S(C)(C)=O",
                               // a thiobenzamido group beside a ring's carbamoyl and an ester,
                               // whose "carbamoyl" took the sulfur
                               "Cc1c(C(N)=O)sc(NC(=S)c2ccccc2)c1C(=O)OC",
                               // a thioamide whose own acid side holds an amide: its acyl word
                               // was sought again within its search until the stack ran out
                               "CC(=O)Nc1ccccc1C(=O)C(=S)NCc1ccc(Cl)cc1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

TEST_F(SNAcidDerivativesTest, AmmoniumCationsAndTheirSalts)
{
    const Case cases[] = {
        {"CC[NH3+]", "ethanaminium"},
        {"CC[NH3+].[Cl-]", "ethanaminium chloride"},
        {"[NH3+]CCCC[NH3+].[Cl-].[Cl-]", "butane-1,4-diaminium dichloride"},
        {"C[NH2+]C.[Br-]", "<i>N</i>-methylmethanaminium bromide"},
        {"[NH3+]c1ccccc1", "benzenaminium"},
        {"CC(=O)[O-].[NH4+]", "ammonium ethanoate"},
        // Charged ring nitrogens take the "ium" ending on the ring's name, its locant cited
        // beside the multiple bonds; the cationic centre is numbered with the suffixes.
        {"C[n+]1ccccc1", "1-methylpyridin-1-ium"},
        {"C[n+]1ccccc1.[I-]", "1-methylpyridin-1-ium iodide"},
        {"c1cc[nH+]cc1.[Cl-]", "pyridin-1-ium chloride"},
        {"C[n+]1cccc(Cl)c1", "3-chloro-1-methylpyridin-1-ium"},
        {"Cn1cc[nH+]c1", "1-methyl-1<i>H</i>-imidazol-3-ium"},
        {"C[n+]1cc[nH]c1", "1-methyl-1<i>H</i>-imidazol-3-ium"},
        // Either drawing of an imidazolium gives one name: lowest locants to the substituents,
        // then to the prefix cited first.
        {"CCn1cc[n+](C)c1", "1-ethyl-3-methyl-1<i>H</i>-imidazol-3-ium"},
        {"CC[n+]1ccn(C)c1", "1-ethyl-3-methyl-1<i>H</i>-imidazol-3-ium"},
        {"CCCCn1cc[n+](C)c1.[Cl-]", "1-butyl-3-methyl-1<i>H</i>-imidazol-3-ium chloride"},
        {"Cn1cc(Cl)[n+](C)c1", "4-chloro-1,3-dimethyl-1<i>H</i>-imidazol-3-ium"},
        {"C[n+]1cc(Cl)n(C)c1", "4-chloro-1,3-dimethyl-1<i>H</i>-imidazol-3-ium"},
        {"CC[n+]1cn(C)c2ccccc12", "1-ethyl-3-methyl-1<i>H</i>-benzimidazol-3-ium"},
        // The charge ending's locant comes first: the protonated ring nitrogen keeps the charge
        // drawn on it rather than giving it to the ring-fusion nitrogen with lower hydro locants
        // ("1',3'-dihydrospiro[...]-4'-ium", which reads back with the hydron elsewhere).
        {"N#CC1=CN=C(N)N2NC3(CCCC3)[NH+]=C12",
         "5'-amino-8'-cyano-3'<i>H</i>-spiro[cyclopentane-1,2'-[1,2,4]triazolo[1,5-<i>c</i>]pyrimidin]-1'-ium"},
        {"N#CC1=CN=C(N)N2NC(C)(C)[NH+]=C12",
         "5-amino-8-cyano-2,2-dimethyl-2,3-dihydro[1,2,4]triazolo[1,5-<i>c</i>]pyrimidin-1-ium"},
        {"c1ccc2[nH+]cccc2c1", "quinolin-1-ium"},
        {"C[N+]1(C)CCCCC1.[Br-]", "1,1-dimethylpiperidin-1-ium bromide"},
        {"C[n+]1ccc(cc1)-c1cc[n+](C)cc1.[Cl-].[Cl-]", "1,1'-dimethyl-[4,4'-bipyridine]-1,1'-diium dichloride"},
    };
    Expect(cases);
    // Protonated amines whose amine names one of them as an amino prefix are refused: the
    // prefix would drop its charge ("2-(4-(2-aminoethyl)phenyl)ethan-1-aminium" was written).
    // Alike ones are a multiplied parent.
    EXPECT_EQ(Name("[NH3+]CCc1ccc(cc1)CC[NH3+]"), "2,2'-(1,4-phenylene)di(ethan-1-aminium)");
    EXPECT_EQ(Name("C[NH2+]CCc1ccc(CC[NH3+])cc1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNAcidDerivativesTest, InnerSaltsNameTheAnionWithAnAmmonioPrefix)
{
    // The anion is senior to the cation of the same molecule: the carboxylate names the parent
    // and the ammonium nitrogen is its ammonio prefix, with its groups inside the marks.
    const Case cases[] = {
        {"[NH3+]CC(=O)[O-]", "2-ammonioethanoate"},
        {"CC([NH3+])C(=O)[O-]", "2-ammoniopropanoate"},
        {"C[N+](C)(C)CC(=O)[O-]", "2-(trimethylammonio)ethanoate"},
        {"C[NH2+]CC(=O)[O-]", "2-(methylammonio)ethanoate"},
        {"CC[N+](C)(C)CCC(=O)[O-]", "3-[ethyl(dimethyl)ammonio]propanoate"},
        {"[NH3+]c1ccc(cc1)C(=O)[O-]", "4-ammoniobenzoate"},
        // The nitrogen's groups are named with their own prefixes and heteroatoms, a substituted
        // one enclosed so that "(cyanomethyl)" never reads as two groups; a halogen or nitro
        // group among them is no stand-in's business.
        {"[O-]C(=O)CC[N+](C)(C)CCCl", "3-[(2-chloroethyl)(dimethyl)ammonio]propanoate"},
        {"C[NH+](CC(=O)[O-])Cc1c[nH]c2ccccc12", "2-[((1<i>H</i>-indol-3-yl)methyl)(methyl)ammonio]ethanoate"},
        {"OCC[NH+](CCO)CC(=O)[O-]", "2-[bis(2-hydroxyethyl)ammonio]ethanoate"},
        {"N#CC[NH+](CCO)CC(=O)[O-]", "2-[(cyanomethyl)(2-hydroxyethyl)ammonio]ethanoate"},
        {"C[NH+](CC(=O)[O-])Cc1ccc([N+](=O)[O-])cc1", "2-[methyl((4-nitrophenyl)methyl)ammonio]ethanoate"},
        // A ring cation on the chain is its "ium-yl" prefix, the charge on the attachment atom.
        {"[O-]C(=O)C[n+]1ccccc1", "2-(pyridin-1-ium-1-yl)ethanoate"},
        {"[O-]C(=O)CC[n+]1ccccc1", "3-(pyridin-1-ium-1-yl)propanoate"},
        {"[O-]C(=O)C[n+]1ccc(C)cc1", "2-(4-methylpyridin-1-ium-1-yl)ethanoate"},
        {"[O-]C(=O)C[n+]1cccc2ccccc12", "2-(quinolin-1-ium-1-yl)ethanoate"},
        {"[O-]C(=O)c1ccc(cc1)[n+]1ccccc1", "4-(pyridin-1-ium-1-yl)benzoate"},
        {"[O-]C(=O)c1ccc(C[n+]2ccccc2)cc1", "4-[(pyridin-1-ium-1-yl)methyl]benzoate"},
        // A second, uncharged carboxy group is a prefix, not a second carboxylate (which would
        // read as an anion), cited in alphabetical order with the cation's prefix.
        {"[NH3+][C@@H](CC(=O)O)C(=O)[O-]", "(<i>S</i>)-2-ammonio-3-carboxypropanoate"},
        {"[NH3+][C@@H](CCC(=O)O)C(=O)[O-]", "(<i>S</i>)-2-ammonio-4-carboxybutanoate"},
        {"[NH3+][C@H](C(=O)O)CC(=O)[O-]", "(<i>S</i>)-3-ammonio-3-carboxypropanoate"},
        {"C[N+](C)(C)CC(C(=O)O)C(=O)[O-]", "2-carboxy-3-(trimethylammonio)propanoate"},
        // A ring acid's own "-carboxylate" is no carboxy prefix to order the cation's prefix with.
        {"C[N+](C)(C)C1CCC(CC1)C(=O)[O-]", "4-(trimethylammonio)cyclohexane-1-carboxylate"},
        {"[O-]C(=O)C1CCC(CC1)[n+]1ccccc1", "4-(pyridin-1-ium-1-yl)cyclohexane-1-carboxylate"},
    };
    Expect(cases);
    // Where the stand-ins would rank otherwise around a centre than the groups do, or the
    // carboxy group is not the one other prefix, the inner salt is refused, never named as a
    // dianion.
    for (const char* smiles :
         {"[NH3+]CC[C@](CO)(C(=O)O)CC(=O)[O-]", "OC(=O)CC([NH3+])(CC(=O)O)C(=O)[O-]", "[NH3+]C(CC(=O)O)C(C)C(=O)[O-]"})
        EXPECT_EQ(Name(smiles),
                  snkit::Refused("an inner salt with carboxy groups beside its carboxylate in this arrangement"))
            << smiles;
}

// An anion of carboxylates, some of which its acid names as carboxy prefixes: those are its
// carboxylato prefixes, in the same alphabetical place.
TEST_F(SNAcidDerivativesTest, CarboxylatesThatAreNoSuffixAreCarboxylatoPrefixes)
{
    const Case cases[] = {
        {"O=C([O-])Cc1ccc(C(=O)[O-])cc1.[Na+].[Na+]", "disodium 4-(carboxylatomethyl)benzoate"},
        {"O=C([O-])CC1CCCC1C(=O)[O-]", "2-(carboxylatomethyl)cyclopentane-1-carboxylate"},
        {"O=C([O-])/C=C1\\CCCC1C(=O)[O-].[K+].[K+]",
         "dipotassium (<i>E</i>)-2-(carboxylatomethylene)cyclopentane-1-carboxylate"},
    };
    Expect(cases);
    // A free carboxy group beside them would read as one of them.
    EXPECT_EQ(Name("O=C([O-])C=C1CCCC1C(=O)O").rfind("%Failure%", 0), 0u);
}

TEST_F(SNAcidDerivativesTest, FormsNotWrittenFail)
{
    // With retained names on, which hide prefixes in an acid's name.
    StructureToName_GetConfig()->useTrivialNames = true;
    const char* unsupported[] = {
        "CC(C)C([NH3+])C(=O)[O-]",  // a zwitterion whose ammonio prefix has a prefix beside it
        "ClCC([NH3+])C(=O)[O-]",  // a halogen beside the chlorine that stands in for the cation
        "CC(=O)[O-].[Na+].[K+]",  // counter-ions that do not balance
        "C[n+]1ccccc1.[I-].[I-]",  // nor do these
        "[O-]C(=O)C[n+]1ccn(C)c1",  // which imidazolium nitrogen is charged is not settled for a prefix
    };
    for (const char* smiles : unsupported) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

TEST_F(SNAcidDerivativesTest, PlainTextDropsTheItalics)
{
    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ(Name("CC(=O)NC"), "N-methylethanamide");
}

}  // namespace
